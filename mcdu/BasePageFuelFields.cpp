// Base page: the EFOB, reserve, alternate, final, extra, fuel-on-board and minimum destination fuel fields.
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "simdata/WaypointRecord.h"

namespace {
// A field's item: text, colour, large, row, column on the data line, dashes placeholders.
void Fill(McduTextItem& item, const char* text, uint8_t colour, bool large, int row, int column, bool label = false)
{
    // Sets every listed property on each call, so nothing of the previous field remains when the
    // shared item is used again. Callers send the item before they fill it for the next field.
    CopyText(item.Text, text, sizeof item.Text);
    item.Colour = colour;
    item.Large = large ? 1 : 0;
    item.Row = row;
    item.Column = column;
    item.IsLabel = label ? 1 : 0;
    item.Dashes = 1;
}
} // namespace

void CMcduBasePage::ShowEfobField(int row, int column, bool isLabel, const waypoint& w)
{
    CWayPoint* wpt = m_routeManager ? m_routeManager->AcquireWayPoint(w.UniqueId) : nullptr;
    if (!wpt)
        return;
    const bool temporary = IsTemporaryWaypoint(w);
    // The first match wins: slot 1 is white even when its waypoint is temporary, and a temporary
    // waypoint is amber even on a secondary page.
    uint8_t colour = kMcduGreen;
    if (w.Slot == 1)
        colour = kMcduWhite;
    else if (temporary)
        colour = kMcduAmber;
    else if (m_isSec)
        colour = kMcduWhite;
    char text[25];
    // The temporary test comes first because such a waypoint shows dashes, while a climb or
    // descent marker leaves the field unsent.
    if (temporary) {
        CopyText(text, "---.-", sizeof text);
    } else if (IsClimbDescentMarker(w)) {
        return;
    } else {
        double tonnes = wpt->GetPredFuel() / 1000.0 * s_weightUnitFactor;
        // Held between 0 and 999.9 so that the text fits its five places. Above 9.9 the decimals
        // are cut, not rounded: with a unit factor of 1, a prediction of 12800 shows 12 and one of
        // 8300 shows 8.3.
        tonnes = tonnes < 0.0 ? 0.0 : (tonnes > 999.9 ? 999.9 : tonnes);
        if (tonnes > 9.9)
            FormatText(text, sizeof text, "%-5d", static_cast<int>(tonnes));
        else
            FormatText(text, sizeof text, "%-5.1f", tonnes);
    }
    Fill(m_fieldItem, text, colour, false, row, column, isLabel);
    SendText(m_fieldItem);
}

void CMcduBasePage::ShowReserveFuelPercent(int row)
{
    if (!m_fmcSharedData)
        return;
    const double reserve = m_fmcSharedData->RouteReserve * s_weightUnitFactor / 1000.0;
    const double percent = m_fmcSharedData->RouteReservePercent;
    char text[25];
    // Each half falls back to dashes by itself. With a unit factor of 1, a reserve of 1200 and 5
    // percent give "  1.2/5.0"; the reserve alone gives "  1.2/-.-".
    if (reserve > 0.0 && percent > 0.0)
        FormatText(text, sizeof text, "%5.1f/%3.1f", reserve, percent);
    else if (reserve > 0.0)
        FormatText(text, sizeof text, "%5.1f/-.-", reserve);
    else if (percent > 0.0)
        FormatText(text, sizeof text, "---.-/%3.1f", percent);
    else
        CopyText(text, "---.-/-.-", sizeof text);
    Fill(m_fieldItem, text, kMcduCyan, true, row, 0);
    SendText(m_fieldItem);
}

// Sends two items for one row, so fuel and time can differ in size and colour. The fuel starts at
// column 0 and takes six characters from 100.0 upwards, because the format keeps a place for the
// sign; that ends just before the slash at column 6.
void CMcduBasePage::ShowFuelAndTime(int colour, int row, double fuel, bool fuelLarge, int time, bool timeLarge)
{
    char text[25];
    if (fuel > 0.0)
        FormatText(text, sizeof text, "% 5.1f", fuel * s_weightUnitFactor / 1000.0);
    else
        CopyText(text, "---.-", sizeof text);
    Fill(m_fieldItem, text, static_cast<uint8_t>(colour), fuelLarge, row, 0);
    SendText(m_fieldItem);
    // No time yet is white whatever the field's colour.
    if (time < 1) {
        Fill(m_fieldItem, "/----", kMcduWhite, timeLarge, row, 6);
    } else {
        // The number is printed as it stands, padded with zeros: 45 gives "/0045". Nothing is
        // converted here.
        FormatText(text, sizeof text, "/%04d", time);
        Fill(m_fieldItem, text, static_cast<uint8_t>(colour), timeLarge, row, 6);
    }
    SendText(m_fieldItem);
}

void CMcduBasePage::ShowAlternateFuel(int row)
{
    // The fuel is large only while its entered flag is set; the time is small in either case.
    if (m_fmcSharedData)
        ShowFuelAndTime(kMcduCyan, row, m_fmcSharedData->AlternateFuel, m_fmcSharedData->AlternateFuelEntered,
                        m_fmcSharedData->AlternateTime, false);
}

void CMcduBasePage::ShowFinalFuel(int row)
{
    // Fuel and time carry separate entered flags, so the half that was typed shows large and the
    // other small.
    if (m_fmcSharedData)
        ShowFuelAndTime(kMcduCyan, row, m_fmcSharedData->FinalReserve, m_fmcSharedData->FinalEnteredAsFuel,
                        m_fmcSharedData->FinalTime, m_fmcSharedData->FinalEnteredAsTime);
}

void CMcduBasePage::ShowExtraFuel(int row)
{
    if (m_fmcSharedData)
        ShowFuelAndTime(kMcduGreen, row, m_fmcSharedData->ExtraFuel, false, m_fmcSharedData->ExtraTime, false);
}

void CMcduBasePage::ShowFuelValue(const char* label, int row, int column)
{
    if (!m_fmcSharedData)
        return;
    const double tonnes = m_fmcSharedData->FuelOnBoard / 1000.0;
    char text[25];
    // Tested before the unit factor is applied, so dashes appear at the same real quantity in
    // either unit: 100 or less in the stored figure.
    if (tonnes > 0.1)
        FormatText(text, sizeof text, "% 5.1f", tonnes * s_weightUnitFactor);
    else
        CopyText(text, "-----", sizeof text);
    Fill(m_fieldItem, text, kMcduGreen, true, row, column);
    SendText(m_fieldItem);
    FormatText(text, sizeof text, "%s", label ? label : "");
    // The value takes five places from the column, the slash the sixth, and the label starts
    // behind it.
    Fill(m_fieldItem, text, kMcduGreen, true, row, column + 6);
    SendText(m_fieldItem);
    Fill(m_fieldItem, "/", kMcduWhite, true, row, column + 5);
    SendText(m_fieldItem);
}

void CMcduBasePage::ShowMinDestFob(int row)
{
    if (!m_fmcSharedData)
        return;
    char text[25];
    // Has no dashes form: with both parts at zero the field reads 0.0. Five characters from column
    // 19 end at column 23.
    FormatText(text, sizeof text, "% 5.1f",
               (m_fmcSharedData->AlternateFuel + m_fmcSharedData->FinalReserve) / 1000.0 * s_weightUnitFactor);
    Fill(m_fieldItem, text, kMcduGreen, false, row, 19);
    SendText(m_fieldItem);
}

// ------------------------------------------------------------------ waypoint kinds

bool CMcduBasePage::IsTemporaryWaypoint(const waypoint& w)
{
    // A temporary type added to the enumeration must be listed here too, or ShowEfobField prints a
    // fuel prediction for it instead of dashes.
    switch (w.Type) {
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
    case TEMP_PPOS_WAYPOINT:
    case TEMP_ALTN_WAYPOINT:
    case TEMP_DEST_WAYPOINT: return true;
    default: return false;
    }
}

bool CMcduBasePage::IsClimbDescentMarker(const waypoint& w)
{
    return w.Type == TOD_WAYPOINT || w.Type == TOC_WAYPOINT || w.Type == DES_DECCEL_WAYPOINT ||
           w.Type == CLB_ACCELL_WAYPOINT;
}
