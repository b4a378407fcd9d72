/*
 * Draws the fuel figures of the MCDU pages, from the predicted fuel at a waypoint to the reserves,
 * the fuel on board and the minimum at destination. Stored amounts are scaled by 1000 and by the
 * weight unit factor on their way to the text, and several fields show dashes for a missing value.
 * One member item serves the texts in turn, so it has to be sent before it is filled again.
 * Without the shared data or the waypoint a field needs, nothing is drawn.
 */
#include "mcdu/McduFuelFields.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "simdata/WaypointRecord.h"

namespace {
// A field's item: text, colour, large, row, column on the data line, dashes placeholders.
void Fill(McduTextItem& item, const char* text, uint8_t colour, bool large, int row, int column, bool label = false)
{
    // The item still holds the previous field, so its attributes are set anew here; one left out
    // would carry over.
    CopyText(item.Text, text, sizeof item.Text);
    item.Colour = colour;
    item.Large = large ? 1 : 0;
    item.Row = row;
    item.Column = column;
    item.IsLabel = label ? 1 : 0;
    item.Dashes = 1;
}
} // namespace

McduFuelFields::McduFuelFields(CMcduBasePage& page) : m_page(page) {}

void McduFuelFields::ShowEfobField(int row, int column, bool isLabel, const waypoint& w)
{
    CWayPoint* wpt = m_page.GetRouteManager() ? m_page.GetRouteManager()->AcquireWayPoint(w.UniqueId) : nullptr;
    if (!wpt)
        return;
    const bool temporary = m_page.IsTemporaryWaypoint(w);
    uint8_t colour = kMcduGreen;
    // The first match wins: slot 1 is white even when temporary, and a temporary waypoint is amber
    // on the secondary plan too.
    if (w.Slot == 1)
        colour = kMcduWhite;
    else if (temporary)
        colour = kMcduAmber;
    else if (m_page.IsSec())
        colour = kMcduWhite;
    char text[25];
    // Tested before the climb and descent markers, so a temporary marker still gets dashes while
    // other markers draw nothing.
    if (temporary) {
        CopyText(text, "---.-", sizeof text);
    } else if (m_page.IsClimbDescentMarker(w)) {
        return;
    } else {
        double tonnes = wpt->GetPredFuel() / 1000.0 * CMcduBasePage::GetWeightUnitFactor();
        // Held within 0 to 999.9 to stay inside the five-character field. Below, 12.7 shows as 12
        // with its fraction cut, and 8.46 as 8.5.
        tonnes = tonnes < 0.0 ? 0.0 : (tonnes > 999.9 ? 999.9 : tonnes);
        if (tonnes > 9.9)
            FormatText(text, sizeof text, "%-5d", static_cast<int>(tonnes));
        else
            FormatText(text, sizeof text, "%-5.1f", tonnes);
    }
    Fill(m_fieldItem, text, colour, false, row, column, isLabel);
    m_page.SendText(m_fieldItem);
}

void McduFuelFields::ShowReserveFuelPercent(int row)
{
    if (!m_page.GetFmcSharedData())
        return;
    const double reserve = m_page.GetFmcSharedData()->RouteReserve * CMcduBasePage::GetWeightUnitFactor() / 1000.0;
    const double percent = m_page.GetFmcSharedData()->RouteReservePercent;
    char text[25];
    // Each half turns to dashes by itself when it is not above zero. With a unit factor of 1, a
    // reserve of 1200 and 5 percent show 1.2/5.0.
    if (reserve > 0.0 && percent > 0.0)
        FormatText(text, sizeof text, "%5.1f/%3.1f", reserve, percent);
    else if (reserve > 0.0)
        FormatText(text, sizeof text, "%5.1f/-.-", reserve);
    else if (percent > 0.0)
        FormatText(text, sizeof text, "---.-/%3.1f", percent);
    else
        CopyText(text, "---.-/-.-", sizeof text);
    Fill(m_fieldItem, text, kMcduCyan, true, row, 0);
    m_page.SendText(m_fieldItem);
}

void McduFuelFields::ShowFuelAndTime(int colour, int row, double fuel, bool fuelLarge, int time, bool timeLarge)
{
    char text[25];
    if (fuel > 0.0)
        FormatText(text, sizeof text, "% 5.1f", fuel * CMcduBasePage::GetWeightUnitFactor() / 1000.0);
    else
        CopyText(text, "---.-", sizeof text);
    // Fuel and time go out as two items because their size, and without a time their colour, can
    // differ.
    Fill(m_fieldItem, text, static_cast<uint8_t>(colour), fuelLarge, row, 0);
    m_page.SendText(m_fieldItem);
    // No time yet is white whatever the field's colour.
    if (time < 1) {
        Fill(m_fieldItem, "/----", kMcduWhite, timeLarge, row, 6);
    } else {
        // Zero-padded to four digits, so 45 shows as /0045 and takes the same width as the dashes.
        FormatText(text, sizeof text, "/%04d", time);
        Fill(m_fieldItem, text, static_cast<uint8_t>(colour), timeLarge, row, 6);
    }
    m_page.SendText(m_fieldItem);
}

void McduFuelFields::ShowAlternateFuel(int row)
{
    if (m_page.GetFmcSharedData())
        ShowFuelAndTime(kMcduCyan, row, m_page.GetFmcSharedData()->AlternateFuel,
                        m_page.GetFmcSharedData()->AlternateFuelEntered, m_page.GetFmcSharedData()->AlternateTime,
                        false);
}

// Fuel and time have separate entered marks, and the half whose mark is set is drawn large.
void McduFuelFields::ShowFinalFuel(int row)
{
    if (m_page.GetFmcSharedData())
        ShowFuelAndTime(kMcduCyan, row, m_page.GetFmcSharedData()->FinalReserve,
                        m_page.GetFmcSharedData()->FinalEnteredAsFuel, m_page.GetFmcSharedData()->FinalTime,
                        m_page.GetFmcSharedData()->FinalEnteredAsTime);
}

void McduFuelFields::ShowExtraFuel(int row)
{
    if (m_page.GetFmcSharedData())
        ShowFuelAndTime(kMcduGreen, row, m_page.GetFmcSharedData()->ExtraFuel, false,
                        m_page.GetFmcSharedData()->ExtraTime, false);
}

void McduFuelFields::ShowFuelValue(const char* label, int row, int column)
{
    if (!m_page.GetFmcSharedData())
        return;
    const double tonnes = m_page.GetFmcSharedData()->FuelOnBoard / 1000.0;
    char text[25];
    // Compared before the unit factor, so the change to dashes comes at the same stored amount
    // whatever unit is displayed.
    if (tonnes > 0.1)
        FormatText(text, sizeof text, "% 5.1f", tonnes * CMcduBasePage::GetWeightUnitFactor());
    else
        CopyText(text, "-----", sizeof text);
    Fill(m_fieldItem, text, kMcduGreen, true, row, column);
    m_page.SendText(m_fieldItem);
    FormatText(text, sizeof text, "%s", label ? label : "");
    // The value takes five characters, the slash sits at offset 5 and the label starts at offset
    // 6. The slash is sent separately because it is white.
    Fill(m_fieldItem, text, kMcduGreen, true, row, column + 6);
    m_page.SendText(m_fieldItem);
    Fill(m_fieldItem, "/", kMcduWhite, true, row, column + 5);
    m_page.SendText(m_fieldItem);
}

void McduFuelFields::ShowMinDestFob(int row)
{
    if (!m_page.GetFmcSharedData())
        return;
    char text[25];
    // The two amounts are added before scaling: 1500 and 1100 with a factor of 1 show 2.6. There
    // is no dashes case, so a zero sum shows 0.0.
    FormatText(text, sizeof text, "% 5.1f",
               (m_page.GetFmcSharedData()->AlternateFuel + m_page.GetFmcSharedData()->FinalReserve) / 1000.0 *
                   CMcduBasePage::GetWeightUnitFactor());
    Fill(m_fieldItem, text, kMcduGreen, false, row, 19);
    m_page.SendText(m_fieldItem);
}
