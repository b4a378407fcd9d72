/*
 * Draws the lines and fields that several MCDU pages have in common: prompts, the destination
 * line, runway lines, weight and CG fields, speeds and waypoint entry fields. The methods read the
 * shared data and the route manager through the page, format a short text and hand it to the
 * page's SendText with colour, row and column. Values not yet entered go through ShowMissingEntry,
 * and the speed methods through ShowSpeedOfSet. Besides the page reference, the state used here is
 * the last runway name and the flight level text.
 */
#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduCommonLines.h"
#include "navdb/RunwayManager.h"

namespace {
// A null text counts as length 0, so callers treat it like an empty one. The scan stops at size,
// so a text without a terminator is not read beyond that.
size_t BoundedLength(const char* text, size_t size)
{
    return text ? strnlen(text, size) : 0;
}
} // namespace

// ------------------------------------------------------------------ common prompts and fields

McduCommonLines::McduCommonLines(CMcduBasePage& page) : m_page(page) {}

void McduCommonLines::ShowReturnInsertPrompt()
{
    m_page.SendText(McduScreenText::Item("<RETURN          INSERT*", kMcduWhite, true, 5, 0));
}

void McduCommonLines::ShowReturnAndInsertPrompts()
{
    // Sent as two items because an item carries one colour. Column 17 plus the seven characters of
    // INSERT* ends at column 24, as in the one-piece prompt above.
    m_page.SendText(McduScreenText::Item("<RETURN", kMcduWhite, true, 5, 0));
    m_page.SendText(McduScreenText::Item("INSERT*", kMcduAmber, true, 5, 17));
}

void McduCommonLines::ShowEraseInsertPrompt()
{
    m_page.SendText(McduScreenText::Item("<-ERASE          INSERT*", kMcduAmber, true, 5, 0));
}

void McduCommonLines::ShowErasePrompt()
{
    char text[25];
    FormatText(text, sizeof text, "%cERASE", '{');
    m_page.SendText(McduScreenText::Item(text, kMcduAmber, true, 5, 0));
}

void McduCommonLines::ShowInsertPrompt()
{
    m_page.SendText(McduScreenText::Item("INSERT*", kMcduAmber, true, 5, 17));
}

void McduCommonLines::ShowFixInfoPrompt()
{
    m_page.SendText(McduScreenText::Item("FIX INFO>", kMcduWhite, true, 0, 15));
}

void McduCommonLines::ShowDestinationHeader(int row)
{
    m_page.SendText(McduScreenText::Item("DEST    TIME  DIST  EFOB", kMcduWhite, false, row, 0, true));
}

void McduCommonLines::ShowDestinationLine()
{
    // The header goes out before the checks, so it stands alone when there is no route data or the
    // end waypoint has no name.
    ShowDestinationHeader(5);
    if (!m_page.GetRouteManager() || !m_page.GetFmcSharedData())
        return;
    waypoint end{};
    m_page.GetRouteManager()->GetEndWayPointData(end);
    if (end.Name[0] == '\0')
        return;
    char name[11];
    CopyText(name, end.Name, sizeof name);
    DestinationLineValues values;
    values.name = name;
    values.metres = m_page.GetFmcSharedData()->DistanceToDestination;
    // Beyond a discontinuity the predictions end: no time or fuel is one for the destination.
    const bool predicted = !m_page.GetRouteManager()->IsDestinationBeyondDiscontinuity();
    // The time is requested only when a destination waypoint exists. An eta of 0 stands for "no
    // prediction" and is printed as dashes by ShowDestinationValues.
    if (const CWayPoint* destination = m_page.GetRouteManager()->GetDestinationWaypoint()) {
        values.timeShown = true;
        values.eta = predicted ? destination->GetEta() : 0;
    }
    values.efobPredicted = predicted;
    values.efobKg = m_page.GetFmcSharedData()->EfobAtDestination;
    ShowDestinationValues(5, values);
}

// Prints the values below a DEST header without looking anything up, so the caller decides what is
// known. Distance comes in metres, fuel in kilograms and eta in seconds.
void McduCommonLines::ShowDestinationValues(int row, const DestinationLineValues& values)
{
    m_page.SendText(McduScreenText::Item(values.name, kMcduWhite, true, row, 0));
    char text[25];
    if (values.timeShown) {
        if (values.eta == 0)
            CopyText(text, "-----", sizeof text);
        else
            FormatText(text, sizeof text, "%02d:%02d", (values.eta / 3600) % 24, (values.eta / 60) % 60);
        m_page.SendText(McduScreenText::Item(text, kMcduWhite, true, row, 8));
    }

    const double miles = values.metres * kNauticalMilesPerMetre;
    // Held to what the four cells show before it becomes an int: a restored
    // plan may carry any figure.
    const int whole = ClampToInt(miles, 0, 9999, 0);
    // The column moves with the digit count so that the number always ends just before NM at
    // column 18: four cells from 14, three from 15, two from 16.
    int column = 14;
    // Written as a negated comparison so that NaN, which fails every comparison, gets dashes along
    // with negative distances.
    if (!(miles >= 0.0)) {
        CopyText(text, "----", sizeof text);
    } else if (miles < 99.9) {
        FormatText(text, sizeof text, "%2d", whole);
        column = 16;
    } else if (miles < 999.9) {
        FormatText(text, sizeof text, "%3d", whole);
        column = 15;
    } else {
        FormatText(text, sizeof text, "%4d", whole);
    }
    m_page.SendText(McduScreenText::Item(text, kMcduWhite, true, row, column));
    m_page.SendText(McduScreenText::Item("NM", m_page.IsSec() ? kMcduWhite : kMcduGreen, false, row, 18));

    // Decided on the value as shown: 9.96 prints as 10.0, which no longer
    // fits its four cells, so it goes the way of 10 and above.
    const double raw = values.efobKg / 1000.0 * m_page.GetWeightUnitFactor();
    // Rounds to tenths after limiting the value to what four cells can hold: 5.26 becomes 52.6,
    // then 53.1, floored to 53 and shown as 5.3. The lower limit of -9.9 leaves room for the sign.
    const double efob = std::floor(LimitValue(-9.9, raw, 999.0) * 10.0 + 0.5) / 10.0;
    // The order matters: a missing prediction wins over the figure, and the finite test uses raw
    // because the limited value could hide an infinity.
    if (!values.efobPredicted)
        CopyText(text, " ---", sizeof text);
    else if (!std::isfinite(raw))
        CopyText(text, "----", sizeof text);
    else if (efob >= 10.0)
        FormatText(text, sizeof text, "% 4d", ClampToInt(efob, 0, 999, 0));
    else
        FormatText(text, sizeof text, "% 4.1f", efob);
    m_page.SendText(McduScreenText::Item(text, kMcduWhite, true, row, 20));
}

// Fills two rows: name and length on the given row, course and any ILS data on the next. The
// composed name stays in m_runwayName until the next call overwrites it.
void McduCommonLines::ShowRunwayLine(const RunwayRecord& runway, const char* selectedName, int row)
{
    char runwayName[5];
    CopyText(runwayName, runway.runway, sizeof runwayName);
    char ils[6];
    CopyText(ils, runway.ilsIdent, sizeof ils);
    // A frequency above 1.0 marks a runway with an ILS. It is tested first, so the RNV ident
    // counts only where there is no such frequency.
    if (runway.ilsFrequency > 1.0)
        FormatText(m_runwayName, sizeof m_runwayName, "ILS%s", runwayName);
    else if (CompareIgnoringSpaces(ils, "RNV"))
        FormatText(m_runwayName, sizeof m_runwayName, "RNV%s", runwayName);
    else
        CopyText(m_runwayName, runwayName, sizeof m_runwayName);
    // The comparison uses the name with its prefix, so selectedName must carry it too: ILS26L
    // matches, a bare 26L does not when the runway has an ILS. A null selection leaves the line
    // cyan.
    const uint8_t colour = selectedName && CompareIgnoringSpaces(m_runwayName, selectedName) ? kMcduGreen : kMcduCyan;
    char text[25];
    FormatText(text, sizeof text, "%c%-6s", '{', m_runwayName);
    m_page.SendText(McduScreenText::Item(text, colour, true, row, 0));
    FormatText(text, sizeof text, "% 5dm", static_cast<int>(runway.length));
    m_page.SendText(McduScreenText::Item(text, colour, true, row, 8));
    FormatText(text, sizeof text, "%03d", static_cast<int>(runway.course));
    m_page.SendText(McduScreenText::Item(text, kMcduCyan, false, row + 1, 3, true));
    // Uses the same threshold as the name prefix, so ident and frequency appear exactly on the
    // lines named ILS.
    if (runway.ilsFrequency > 1.0) {
        FormatText(text, sizeof text, "%4s/%6.2f", ils, runway.ilsFrequency);
        m_page.SendText(McduScreenText::Item(text, kMcduCyan, true, row + 1, 9, true));
    }
}

// The prompt appears only once an alternate has been inserted; before that nothing is sent to
// these cells.
void McduCommonLines::ShowAlternateEnablePrompt()
{
    if (!m_page.GetFmcSharedData() || !m_page.GetFmcSharedData()->Alternate.Inserted)
        return;
    m_page.SendText(McduScreenText::Item("ENABLE", kMcduCyan, false, 3, 1, true));
    char text[25];
    FormatText(text, sizeof text, "%cALTN", '{');
    m_page.SendText(McduScreenText::Item(text, kMcduCyan, true, 3, 0));
}

// Callers pass both placeholders, as their widths differ from field to field. For weights, the
// brackets and the amber boxes fill the same five cells as the printed value.
void McduCommonLines::ShowMissingEntry(const char* secBoxes, const char* amberPrompt, int row, int column)
{
    // The secondary plan shows cyan brackets where the active one asks for
    // the entry in amber.
    m_page.SendText(m_page.IsSec() ? McduScreenText::Item(secBoxes, kMcduCyan, true, row, column)
                                   : McduScreenText::Item(amberPrompt, kMcduAmber, true, row, column));
}

void McduCommonLines::ShowWeightField(int row, int column)
{
    if (!m_page.GetFmcSharedData())
        return;
    char text[25];
    if (m_page.GetFmcSharedData()->ZfwEntered) {
        // ZfwEntry is already in thousands, so only the unit factor is applied; GrossWeight
        // further down also needs the division by 1000.
        FormatText(text, sizeof text, "% 5.1f", m_page.GetFmcSharedData()->ZfwEntry * m_page.GetWeightUnitFactor());
        m_page.SendText(McduScreenText::Item(text, kMcduCyan, true, row, column));
    } else {
        ShowMissingEntry("[   ]", "@@@.@", row, column);
    }
}

void McduCommonLines::ShowCgField(int row, int column)
{
    if (!m_page.GetFmcSharedData())
        return;
    char text[25];
    if (m_page.GetFmcSharedData()->ZfwCgEntered) {
        FormatText(text, sizeof text, "% 5.1f", m_page.GetFmcSharedData()->ZfwCgEntry);
        m_page.SendText(McduScreenText::Item(text, kMcduCyan, true, row, column));
    } else {
        ShowMissingEntry("[  ]", "@@.@", row, column);
    }
}

void McduCommonLines::ShowGrossWeightField(int row, int column, uint8_t colour)
{
    if (!m_page.GetFmcSharedData())
        return;
    char text[25];
    // Whether a gross weight is shown depends on the zero fuel weight being entered.
    // GrossWeightEntered only sets the item flag that the neighbouring fields pass as true.
    if (m_page.GetFmcSharedData()->ZfwEntered) {
        FormatText(text, sizeof text, "% 5.1f",
                   m_page.GetFmcSharedData()->GrossWeight / 1000.0 * m_page.GetWeightUnitFactor());
        m_page.SendText(McduScreenText::Item(text, colour, m_page.GetFmcSharedData()->GrossWeightEntered, row, column));
    } else {
        ShowMissingEntry("[   ]", "@@@.@", row, column);
    }
}

void McduCommonLines::ShowGrossWeightCgField(int row, int column, uint8_t colour)
{
    if (!m_page.GetFmcSharedData())
        return;
    char text[25];
    if (m_page.GetFmcSharedData()->ZfwCgEntered) {
        // The slash belongs to the text, and the placeholders below carry it too, so all three
        // forms take five cells.
        FormatText(text, sizeof text, "/% 4.1f", m_page.GetFmcSharedData()->CentreOfGravity);
        m_page.SendText(
            McduScreenText::Item(text, colour, m_page.GetFmcSharedData()->CentreOfGravityEntered, row, column));
    } else {
        ShowMissingEntry("/[  ]", "/@@.@", row, column);
    }
}

void McduCommonLines::ShowFlightLevel(int row, int column, double altitude)
{
    // The altitude is in metres and is cut, not rounded, to whole hundreds of feet: 3000 m is
    // about 9842 ft and shows as FL098.
    const char* text = m_flightLevel.Format("FL%03d", static_cast<int>(altitude * kFeetPerMetre / 100.0));
    m_page.SendText(McduScreenText::Item(text, kMcduGreen, true, row, column));
}

namespace {
// Knots, truncated; a speed of no whole knot shows blanks.
void FormatSpeed(char* text, int size, double speed)
{
    // Converts from metres per second: 70 m/s is about 136.07 kt and shows as 136, while 0.5 m/s
    // is under one knot and gives blanks.
    const int knots = static_cast<int>(speed * kKnotsPerMetrePerSecond);
    if (knots > 0)
        FormatText(text, size, "%3d", knots);
    else
        CopyText(text, "   ", size);
}

// Phase 1 selects approach and 2 go-around; any other number falls back to the take-off speeds.
// The result points into the shared data, so it is valid only as long as that is.
const double* SpeedSet(const FmcSharedData& data, int phase)
{
    switch (phase) {
    case 1: return data.ApproachSpeeds;
    case 2: return data.GoAroundSpeeds;
    default: return data.TakeOffSpeeds;
    }
}
} // namespace

// The index serves twice, as position in the speed set and as screen row, so F, S and green dot
// land on rows 0, 1 and 2. It is not range-checked; the callers below pass fixed values.
void McduCommonLines::ShowSpeedOfSet(int phase, int index)
{
    if (!m_page.GetFmcSharedData())
        return;
    const double speed = SpeedSet(*m_page.GetFmcSharedData(), phase)[index];
    char text[25];
    FormatSpeed(text, sizeof text, speed);
    m_page.SendText(McduScreenText::Item(text, kMcduGreen, true, index, 9));
}

void McduCommonLines::ShowFSpeed(int phase)
{
    ShowSpeedOfSet(phase, 0);
}

void McduCommonLines::ShowSSpeed(int phase)
{
    ShowSpeedOfSet(phase, 1);
}

void McduCommonLines::ShowGreenDotSpeed(int phase)
{
    ShowSpeedOfSet(phase, 2);
}

// A text under four characters, or null, counts as no entry and shows the brackets. A longer one
// is shown only for a number above 0; otherwise nothing is sent.
void McduCommonLines::ShowNewDestField(int number, const char* text)
{
    const size_t length = BoundedLength(text, 25);
    if (length < 4)
        m_page.SendText(McduScreenText::Item("[    ]", kMcduCyan, true, 3, 18));
    else if (number > 0)
        m_page.SendText(McduScreenText::Item(text, kMcduGreen, true, 3, 18));
}

void McduCommonLines::ShowNextWptField(int row, const char* text)
{
    const int length = static_cast<int>(BoundedLength(text, 25));
    // Right-aligned so that the text ends just before column 23: five characters start at column
    // 18. Texts of up to 23 characters keep the column at 0 or above.
    if (length > 3)
        m_page.SendText(McduScreenText::Item(text, kMcduGreen, true, row, 23 - length));
    else
        m_page.SendText(McduScreenText::Item("[     ]", kMcduCyan, true, row, 17));
}
