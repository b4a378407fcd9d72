/*
 * Draws a window of the flight plan, one waypoint per row, from a list of slot numbers the calling
 * page supplies. ShowLines and ShowLineRange both lead to ShowRows, which resets the state shared
 * between rows and calls ShowRow from top to bottom; ShowRow reads the waypoint and picks a
 * drawing method by its type. A row uses its own line for ident and predictions and the label line
 * below it for the leg. The order of the rows matters, because the speed and altitude columns
 * depend on the waypoint drawn before. Initialise must have succeeded first, or nothing is drawn.
 */
#include "mcdu/pages_fplan/ShowFlightPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/IntegerText.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/WaypointRecord.h"

namespace {

double Normalise360(double a)
{
    // fmod keeps the sign of its argument, so a negative angle needs one more turn: -10 becomes
    // 350, and 725 becomes 5.
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

} // namespace

CShowFlightPlan::CShowFlightPlan()
    : CMcduBasePage("%Z% CShowFlightPlan Zelk_P_0010_93 ShowFlightPlan.cpp $Revision: 1.0 $",
                    "%Z% CShowFlightPlan Zelk_P_0010_93 ShowFlightPlan.h $Revision: 1.0 $")
{}

CShowFlightPlan::~CShowFlightPlan() = default;

bool CShowFlightPlan::Initialise(int side, FmcSharedData* shared, CRouteManager* route, SimBlock* sim, bool sec)
{
    // Only the first missing pointer is reported, in the order simulator, shared data, route
    // manager.
    const char* missing = !sim      ? "Shared Memory is NULL"
                          : !shared ? "FMC Shared pointer NULL"
                          : !route  ? "Route Manager ptr is NULL"
                                    : nullptr;
    if (missing) {
        ReportError("CMcduBasePage::Initialise", missing);
        return false;
    }
    if (!CMcduBasePage::Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_isSec = sec;
    return true;
}

// Draws five rows and leaves the sixth to the destination line. The array must still hold six
// entries, because ShowRows copies them all.
void CShowFlightPlan::ShowLines(const int slots[6], bool efobMode)
{
    ShowRows(slots, efobMode, 0, 4);
}

void CShowFlightPlan::ShowLineRange(const int slots[6], bool efobMode, int firstRow, int lastRow)
{
    // A range that does not fit is refused as a whole, not trimmed. The simulator block is needed
    // for the unit option read next; ShowLines does not set that factor and works with the one in
    // force.
    if (firstRow < 0 || lastRow > 5 || lastRow < firstRow || !m_simBlock)
        return;
    SetWeightUnitFactor(m_simBlock->Get(OptUnitsKg) != 0 ? 1.0 : kPoundsPerKilogram);
    // The rows above the range are the calling page's own: it has drawn them, its header among them.
    ShowRows(slots, efobMode, firstRow, lastRow);
}

void CShowFlightPlan::ShowRows(const int slots[6], bool efobMode, int firstRow, int lastRow)
{
    if (!m_routeManager || !m_fmcSharedData)
        return;
    for (int i = 0; i < 6; ++i)
        m_slots[i] = slots[i];
    m_efobMode = efobMode;
    if (m_headerFlag)
        SendText(Item(efobMode ? "         EFOB   WIND   " : "         TIME   SPD/ALT", kMcduWhite, false, 0, 0, true));
    // Cleared so that the first row is not compared with the last row of the previous drawing.
    // Zero also rules out the ditto mark, which needs a previous speed above zero.
    m_previousSpeed = 0.0;
    m_previousAltitude = 0.0;
    // Looked up once for all rows. Later tests treat only a positive slot as a gap.
    m_gapSlot = m_routeManager->FindWayPointOfType(DISC_WAYPOINT);
    for (int row = firstRow; row <= lastRow; ++row)
        ShowRow(row, m_slots[row], row == firstRow);
}

// The label line below a row holds its leg: none below the last row, nor below the F-PLN's fifth waypoint row,
// where the destination line is.
bool CShowFlightPlan::HasLegRow(int row) const
{
    // Row 4 loses its label line only while the header flag is set; other pages can use all but
    // the last row.
    return row < 5 && !(row == 4 && m_headerFlag);
}

// Only row 0 tells the route manager which slot heads the page on this side, with -1 when that row
// has no waypoint. A range starting lower down leaves the value alone. A row without a waypoint is
// skipped undrawn.
void CShowFlightPlan::ShowRow(int row, int slot, bool firstRow)
{
    waypoint w{};
    if (slot < 0 || !m_routeManager->GetWayPointData(slot, w)) {
        if (row == 0)
            m_routeManager->SetPageSlot(-1, GetSide());
        return;
    }
    if (row == 0)
        m_routeManager->SetPageSlot(slot, GetSide());
    // The colour, gap and FROM tests further on all read the slot from the waypoint, so the copy
    // is given the slot it was fetched with.
    w.Slot = static_cast<uint16_t>(slot);
    // Slot 0 is the FROM waypoint, but only at the top of the range. In row 0 of the DIR TO page
    // it is left undrawn.
    if (slot == 0 && firstRow) {
        if (row > 0 || FromUnderlying<McduPageId>(m_fmcSharedData->CurrentPage[GetSide()]) != McduPageId::kDirTo)
            ShowFromLine(row, w);
    } else {
        switch (w.Type) {
        case DISC_WAYPOINT: SendText(Item("---F-PLN DISCONTINUITY--", kMcduWhite, true, row, 0)); break;
        case END_OF_ROUTE_WAYPOINT: SendText(Item("---- END OF F-PLN ----", kMcduWhite, true, row, 0)); break;
        case END_OF_ALTN_RTE_WPT: SendText(Item("-- END OF ALTN F-PLN --", kMcduWhite, true, row, 0)); break;
        case ALTERNATE_WAYPOINT:
        case ALTN_ORIGIN_WAYPOINT:
        case ALTN_ROUTE_WAYPOINT:
            // The alternate route: its idents in cyan and its legs' distances, nothing predicted.
            SendText(Item(w.Name, kMcduCyan, true, row, 0));
            if (HasLegRow(row))
                ShowDistance(row, w, w.Type == ALTN_ORIGIN_WAYPOINT ? LineColour(w) : static_cast<uint8_t>(kMcduCyan));
            break;
        case MAPP_WAYPOINT:
        case MAPP_HOLD_WAYPOINT:
        case MAPP_FIX_WAYPOINT: ShowMissedApproachLine(row, w); break;
        default: ShowStandardLine(row, w, slot == 1); break;
        }
    }
    // Carried to the next row after every type, discontinuities included. Moving this above the
    // switch would compare each waypoint with itself.
    m_previousAltitude = m_routeManager->GetWayPointValueById(w.UniqueId);
    m_previousSpeed = w.TgtIASSpd;
}

// The order of the tests is the priority: the secondary plan is white throughout, then temporary
// waypoints are amber even in the missed approach or in slot 1. The missed approach test is a
// range, so its types must stay next to each other in the enumeration.
uint8_t CShowFlightPlan::LineColour(const waypoint& w) const
{
    if (m_isSec)
        return kMcduWhite;
    if (IsTemporaryWaypoint(w))
        return kMcduAmber;
    if (w.Type >= MAPP_WAYPOINT && w.Type <= MAPP_FIX_WAYPOINT)
        return kMcduCyan;
    if (w.Slot == 1)
        return kMcduWhite;
    return kMcduGreen;
}

void CShowFlightPlan::ShowFromLine(int row, const waypoint& w)
{
    const uint8_t colour = m_isSec ? kMcduWhite : kMcduGreen;
    // The title names the FROM waypoint only while no temporary waypoint, new destination or
    // offset is pending or active.
    const bool plain = !m_routeManager->HasTemporaryWaypoints() && !m_routeManager->GetNewDestination().Pending &&
                       !m_fmcSharedData->OffsetActive;
    if (m_headerFlag && plain) {
        SendTitleText(Item(w.Name, colour, false, 0, 9));
    }
    SendText(Item(w.Name, colour, true, row, 0));
    // The time the FROM was passed (or left), not its ETA: that is the
    // present time the predictions start from, and would run on with the clock.
    const int fromTime = m_routeManager->GetFromTime(w.UniqueId);
    // Zero stands for no time in both values, so the ETA fills in for a missing passing time and
    // dashes appear when both are zero.
    const int time = fromTime != 0 ? fromTime : w.Eta;
    char field[6];
    FormatTimeIntoField(field, time);
    SendText(Item(time == 0 ? "-----" : field, colour, false, row, 8));
    if (w.Airway[0] != '\0' && std::strlen(w.Airway) < 10 && row < 5)
        SendText(Item(w.Airway, kMcduWhite, false, row + 1, 0, true));
}

void CShowFlightPlan::ShowStandardLine(int row, const waypoint& w, bool firstLine)
{
    const uint8_t colour = LineColour(w);
    char text[32];
    const bool hold = IsHold(w);
    CWayPoint* wpt = m_routeManager->AcquireWayPoint(w.UniqueId);
    // The turn direction is added to a hold except in slot 1, and needs the waypoint object;
    // without it the bare name is shown.
    if (hold && !firstLine && wpt)
        std::snprintf(text, sizeof text, "%s %c", w.Name, wpt->IsHoldTurnLeft() ? 'L' : 'R');
    else
        CopyText(text, w.Name, sizeof text);
    SendText(Item(text, colour, true, row, 0));
    if (w.Overfly && w.Type != V2_WAYPOINT)
        SendText(Item(";", kMcduWhite, true, row, 7));
    // Predictions do not carry across a discontinuity. With the gap in slot 5, slot 7 gets dashes
    // for fuel and time while slot 3 keeps its figures.
    const bool beyondTheGap = m_gapSlot > 0 && w.Slot > m_gapSlot;
    if (m_efobMode) {
        if (beyondTheGap)
            SendText(Item("---.-", colour, false, row, 11));
        else
            ShowEfobField(row, 11, false, w);
        ShowWind(row, w, wpt, colour);
    } else {
        ShowTimeColumn(row, w, colour);
        if (w.Type != END_OF_ROUTE_WAYPOINT && w.Type != END_RWY_WAYPOINT && w.Type != END_OF_ALTN_RTE_WPT)
            ShowSpeedColumn(row, w, colour);
        // The EXIT* or HOLD* prompt starts at column 19, where the altitude would be, so a hold
        // gets one or the other.
        if (hold) {
            ShowHoldPrompt(row, wpt);
        } else {
            // The speed-limit lines show the limit's own altitude.
            double altitude = m_previousAltitude;
            if (w.Type == CLB_ACCELL_WAYPOINT)
                altitude = m_fmcSharedData->ClimbSpeedLimitAltitude;
            else if (w.Type == DES_DECCEL_WAYPOINT)
                altitude = m_fmcSharedData->DescentSpeedLimitAltitude;
            FplnLineDescription line{row, 19, altitude};
            FormatSpeedAltitudeColumn(line, w);
        }
    }
    if (HasLegRow(row))
        ShowLeg(row, w, colour);
    // The ILS intercept point: the approach's glide path below it.
    if (w.Type == ILS_INCPT_WAYPOINT && m_fmcSharedData->GlidePathAngle > 0.0 && HasLegRow(row)) {
        // An angle of 3.0 gives -3.0 followed by the caret, on the label line under the intercept
        // point.
        std::snprintf(text, sizeof text, "-%3.1f%c", m_fmcSharedData->GlidePathAngle, '^');
        SendText(Item(text, m_isSec ? kMcduWhite : kMcduGreen, false, row + 1, 19, true));
    }
}

bool CShowFlightPlan::IsHold(const waypoint& w)
{
    return w.Type == HOLD_WAYPOINT || w.Type == DATABASE_HOLD_WYPT;
}

// EXIT* while the hold is flown, HOLD* once its exit is asked for: the key of the line switches between them.
void CShowFlightPlan::ShowHoldPrompt(int row, const CWayPoint* hold)
{
    if (!hold)
        return;
    const int state = hold->GetHoldState();
    // Any other state draws no prompt.
    const char* text = state == 1 || state == 2 ? "EXIT*" : (state == 3 ? "HOLD*" : nullptr);
    if (text)
        SendText(Item(text, m_isSec ? kMcduWhite : kMcduAmber, true, row, 19));
}

void CShowFlightPlan::ShowTimeColumn(int row, const waypoint& w, uint8_t colour)
{
    const uint8_t c = w.Slot == 1 ? static_cast<uint8_t>(kMcduWhite) : colour;
    // Tested before the gap, so a hold keeps its SPD heading even beyond a discontinuity.
    if (w.Type == HOLD_WAYPOINT || w.Type == DATABASE_HOLD_WYPT) {
        SendText(Item(" SPD", c, false, row, 8));
        return;
    }
    char field[6];
    if (m_gapSlot > 0 && w.Slot > m_gapSlot) {
        SendText(Item("-----", c, false, row, 8));
        return;
    }
    // The object is fetched only for a waypoint with a time constraint. If there is none to fetch,
    // the line falls back to the plain ETA.
    CWayPoint* wpt = w.RtaSet ? m_routeManager->AcquireWayPoint(w.UniqueId) : nullptr;
    if (!wpt) {
        FormatTimeIntoField(field, w.Eta);
        SendText(Item(w.Eta == 0 ? "-----" : field, c, false, row, 8));
        return;
    }
    // A time constraint shows its time; entered with the constraint in magenta with its sign, otherwise
    // marked by whether the predictions meet it.
    FormatTimeIntoField(field, wpt->GetRtaTime());
    char text[8];
    if (w.CstrEntered) {
        const int kind = wpt->GetRtaKind();
        // The sign always takes one place, blank if need be, and the text starts at column 7, so
        // the digits line up with the unsigned times at column 8.
        std::snprintf(text, sizeof text, "%c%s", kind == 4 ? '+' : (kind == 3 ? '-' : ' '), field);
        SendText(Item(text, kMcduMagenta, false, row, 7));
        return;
    }
    SendText(Item(field, c, false, row, 8));
    SendText(Item("*", wpt->IsRtaMet() ? kMcduMagenta : kMcduAmber, true, row, 7));
}

// The wind the predictions give the waypoint, as the direction it comes from and its speed in knots.
void CShowFlightPlan::ShowWind(int row, const waypoint& w, CWayPoint* wpt, uint8_t colour)
{
    const uint8_t c = w.Slot == 1 ? static_cast<uint8_t>(kMcduWhite) : colour;
    char text[16];
    if (IsTemporaryWaypoint(w) || !wpt) {
        CopyText(text, "---/---", sizeof text);
    } else {
        // The stored direction is turned round to give where the wind comes from. The clamps hold
        // both figures to three digits, so the field keeps its width up to the right edge; 10 m/s
        // is 19.4 kt and reads 019.
        const int direction = std::clamp(static_cast<int>(ReciprocalCourse(wpt->GetWindDirection())), 0, 359);
        const int knots = std::clamp(static_cast<int>(wpt->GetWindSpeed() * kKnotsPerMetrePerSecond + 0.5), 0, 500);
        std::snprintf(text, sizeof text, "%03d%c/%03d", direction, '^', knots);
    }
    SendText(Item(text, c, false, row, 16));
}

// The missed approach after the runway: cyan, with no predictions of its own.
void CShowFlightPlan::ShowMissedApproachLine(int row, const waypoint& w)
{
    CWayPoint* wpt = m_routeManager->AcquireWayPoint(w.UniqueId);
    char text[16];
    if (w.Type == MAPP_HOLD_WAYPOINT && wpt)
        std::snprintf(text, sizeof text, "%s %c", w.Name, wpt->IsHoldTurnLeft() ? 'L' : 'R');
    else
        std::snprintf(text, sizeof text, "%s", w.Name);
    SendText(Item(text, kMcduCyan, true, row, 0));
    if (w.Type == MAPP_HOLD_WAYPOINT) {
        SendText(Item(" SPD", kMcduWhite, false, row, 8));
    } else if (w.Type == MAPP_FIX_WAYPOINT) {
        // The dashes stand where a predicted time and speed would be, so they appear only in the
        // time and speed view; with fuel and wind shown the line has just its ident.
        SendText(Item("HOLD", kMcduWhite, false, row, 8));
    } else if (!m_efobMode) {
        SendText(Item("----", kMcduWhite, false, row, 8));
        SendText(Item("--- / ", kMcduWhite, false, row, 14));
        FplnLineDescription line{row, 19, m_previousAltitude};
        FormatSpeedAltitudeColumn(line, w);
    }
    // Unlike ShowLeg, this writes only the airway: a missed approach leg shows neither track nor
    // distance.
    if (w.Type != MAPP_FIX_WAYPOINT && w.Airway[0] != '\0' && std::strlen(w.Airway) < 10 && HasLegRow(row))
        SendText(Item(w.Airway, kMcduWhite, false, row + 1, 0, true));
}

// The cases are tried in order: speed limit, speed constraint, ditto mark for the same target as
// the row above, dashes for no target, then the figure itself. The ditto test compares exactly, so
// two speeds that merely round to the same knots are both written out. An entered constraint turns
// the field magenta, ahead of the white of slot 1.
void CShowFlightPlan::ShowSpeedColumn(int row, const waypoint& w, uint8_t colour)
{
    const bool constraint = w.CstrEntered != 0;
    const uint8_t c =
        constraint ? static_cast<uint8_t>(kMcduMagenta) : (w.Slot == 1 ? static_cast<uint8_t>(kMcduWhite) : colour);
    const bool large = constraint || w.ProcedureSpeed != 0;
    if (w.Type == CLB_ACCELL_WAYPOINT || w.Type == DES_DECCEL_WAYPOINT) {
        const double limit = w.Type == CLB_ACCELL_WAYPOINT ? m_fmcSharedData->ClimbSpeedLimitSpeed
                                                           : m_fmcSharedData->DescentSpeedLimitSpeed;
        char text[8];
        // Rounded: the limit is kept in m/s and 250 kt would otherwise read 249.
        std::snprintf(text, sizeof text, "%3d", static_cast<int>(limit * kKnotsPerMetrePerSecond + 0.5));
        SendText(Item(text, c, large, row, 14));
    } else if (w.AltCstrType >= CSTR_SPD_ABOVE && w.AltCstrType <= CSTR_SPD_ONLY) {
        // A speed constraint shows its own speed, marked as a constraint.
        const CWayPoint* wpt = m_routeManager->AcquireWayPoint(w.UniqueId);
        if (!wpt)
            return;
        const double value = wpt->GetSpdCstr();
        char text[8];
        // One field holds either kind of speed: above 1.0 it is in metres per second, otherwise a
        // Mach number. 128.6 reads 250 and 0.78 reads 0.780.
        if (value > 1.0)
            std::snprintf(text, sizeof text, "%3d", static_cast<int>(value * kKnotsPerMetrePerSecond + 0.5));
        else
            std::snprintf(text, sizeof text, "%0.3f", value);
        SendText(Item(text, c, large, row, 14));
        SendText(Item("*", kMcduMagenta, large, row, 13));
    } else if (w.TgtIASSpd == m_previousSpeed && m_previousSpeed > 0.0)
        SendText(Item(" \" /", c, large, row, 14));
    else if (w.TgtIASSpd == 0.0)
        SendText(Item("---/", c, large, row, 14));
    else
        SendText(Item(SpeedText(w), c, large, row, 14));
}

// The speed field is a CAS or a Mach chosen at the waypoint's own altitude, so the text is made from the target TAS at
// that altitude: a knots figure below the Mach altitude, a Mach above it. A speed that was never turned into a TAS
// (copied with the waypoint, not predicted) is a CAS and shown as it stands.
const char* CShowFlightPlan::SpeedText(const waypoint& w)
{
    if (w.TgtVtas < 0.1)
        return FormatSpeedOrMach(w.TgtIASSpd, 0.0);
    return FormatSpeedOrMach(w.TgtVtas, m_routeManager->GetWayPointValueById(w.UniqueId));
}

// Writes to the line below the row without checking that it exists, so callers ask HasLegRow
// first.
void CShowFlightPlan::ShowLeg(int row, const waypoint& w, uint8_t colour)
{
    const int label = row + 1;
    const uint8_t c = w.Slot == 1 ? static_cast<uint8_t>(kMcduWhite) : colour;
    char text[16];
    if (w.Type != END_OF_ROUTE_WAYPOINT && w.Type != END_RWY_WAYPOINT && w.Type != END_OF_ALTN_RTE_WPT) {
        const bool procedure = w.Type == SID_WAYPOINT || w.Type == STAR_WAYPOINT;
        // Stays null for other waypoints, and also for a hold whose object cannot be had; that
        // hold then falls back to TRK or CRS by type and the leg's own course.
        const CWayPoint* hold = IsHold(w) ? m_routeManager->AcquireWayPoint(w.UniqueId) : nullptr;
        if (w.Type == TEMP_DECCEL_WAYPOINT || w.Type == DECCEL_WAYPOINT) {
            CopyText(text, "HOLD", sizeof text);
        } else {
            // The three letters are copied without a terminator, so the text is not to be read
            // until PutInt has added its digits. The course is cut, not rounded: 45.7 gives
            // TRK045.
            std::memcpy(text, hold || procedure ? "CRS" : "TRK", 3);
            PutInt(text + 3, hold ? hold->GetHoldInboundCourse() : static_cast<int>(Normalise360(w.Course)), 3,
                   IntPad::kZeros);
        }
        SendText(Item(text, c, false, label, 8, true));
    }
    ShowDistance(row, w, colour);
    if (w.Airway[0] != '\0' && std::strlen(w.Airway) < 10)
        SendText(Item(w.Airway, IsTemporaryWaypoint(w) ? kMcduAmber : kMcduWhite, false, label, 0, true));
}

void CShowFlightPlan::ShowDistance(int row, const waypoint& w, uint8_t colour)
{
    // These types end a route or stand for a hold, and show no distance to a next waypoint.
    const bool noDistance = w.Type == HOLD_WAYPOINT || w.Type == END_OF_ROUTE_WAYPOINT || w.Type == END_RWY_WAYPOINT ||
                            w.Type == TEMP_HOLD_WAYPOINT || w.Type == DATABASE_HOLD_WYPT ||
                            w.Type == END_OF_ALTN_RTE_WPT;
    if (noDistance)
        return;
    // The leg that follows the waypoint, the leg whose track is beside it.
    const int nm = static_cast<int>(w.NextLegDistance * kNauticalMilesPerMetre);
    char text[16];
    // Whole miles are cut, not rounded, so a leg under one mile shows dashes: 1000 m is 0.54 NM
    // and gives 0, while 10000 m gives 5.
    if (nm == 0)
        CopyText(text, "----", sizeof text);
    else
        PutInt(text, nm, 5, IntPad::kLeft);
    const uint8_t c = w.Slot == 1 ? static_cast<uint8_t>(kMcduWhite) : colour;
    SendText(Item(text, c, false, row + 1, 15, true));
}
