// The navigation display's area: the TO waypoint, the route trickle of both plans, hold entry and profile symbols.
#include <cmath>
#include <cstring>

#include "fmgc/DualFmc.h"
#include "foundation/IntegerText.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/FmgcFields.h"

namespace {
constexpr int kDirectToFrames = 50;
// Beyond this distance to the TO waypoint the lateral distance is not refreshed.
constexpr double kMaxLateralDistance = 350000.0; // m
constexpr int kNotInHold = 8;
constexpr int kTearDropEntry = 6;
constexpr int kParallelEntry = 7;

bool IsOneOf(int value, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == value)
            return true;
    return false;
}

// The kinds come in three groups, marked plus, minus or blank. The same groups are tested again on
// the previous constraint type in SendNdWaypoint, so a new kind must be added in both places.
char MarkerOf(int kind)
{
    if (IsOneOf(kind, {2, 8, 13}))
        return '+';
    if (IsOneOf(kind, {4, 10, 15}))
        return '-';
    return ' ';
}

// Secondary-plan code of a waypoint: first, last, holds, pseudo points, runway end.
int32_t SecondaryCode(int index, int active, int secondary, int type)
{
    // The index counts through both plans, the active one first. With 5 active and 3 secondary,
    // index 5 is the first secondary waypoint and index 8 the last. Position is tested before
    // type, so a hold at either end is still coded as an end; if the secondary count is 0, the
    // last-waypoint code wins.
    if (index - active == secondary)
        return SEC_END_WAYPOINT;
    if (index == active)
        return SEC_STAR_WAYPOINT;
    if (IsOneOf(type, {HOLD_WAYPOINT, TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT}))
        return SEC_HOLD_WAYPOINT;
    if (IsOneOf(type, {13, 14, 16, 17, 20, 22, 24, 25, 29, 31}))
        return SEC_PSEUDO_WAYPOINT;
    if (type == END_RWY_WAYPOINT)
        return SEC_RUNWAY_WAYPOINT;
    return SEC_WAYPOINT;
}
} // namespace

void CDualFmc::FormatNdAltitude(char* text, int width, char marker, double altitude) const
{
    // Without a managed profile, or in expedite, the marker is swapped for its second form: plus
    // becomes '^', minus becomes '&' and the rest become '!'.
    const FmsInputBlock& in = m_active.FmsInputs;
    if (!in.ManagedProfile || in.Expedite) {
        switch (marker) {
        case '+': marker = '^'; break;
        case '-': marker = '&'; break;
        default: marker = '!'; break;
        }
    }
    // "%cFL%03d" above the transition altitude, "%c% 6d" below: written every
    // step, so without the format parser.
    const int feet = static_cast<int>(altitude * kFeetPerMetre + 0.5);
    char formatted[24];
    formatted[0] = marker;
    int length = 1;
    // The altitude and the transition altitude are both compared in metres, before conversion. An
    // altitude of 3000 m rounds to 9843 ft; above the transition altitude the division drops the
    // last two digits and gives FL098.
    if (altitude > m_active.TransitionAltitude) {
        formatted[length++] = 'F';
        formatted[length++] = 'L';
        length += PutInt(formatted + length, feet / 100, 3, IntPad::kZeros);
    } else {
        length += PutInt(formatted + length, feet, 6, IntPad::kSpaceSign);
    }
    PutFormatted(text, width, formatted, length);
}

void CDualFmc::FormatNdSpeed(char* text, int width, double value) const
{
    const char marker = m_active.FmsInputs.ManagedSpeed ? ' ' : '!';
    // No speed (0, or the -1 of a deleted constraint) shows dashes, not a Mach
    // number; knots as "%c%03d", a Mach number as "%c.%2d".
    if (value <= 0.0) {
        PutFormatted(text, width, "---", 3);
        return;
    }
    char formatted[24];
    formatted[0] = marker;
    int length = 1;
    // The size of the value picks the unit: above 1 it is metres per second, otherwise a Mach
    // number. So 128.6 is shown as 250 knots, while 0.785 is cut, not rounded, to .78.
    if (value > 1.0) {
        length +=
            PutInt(formatted + length, static_cast<int>(value * kKnotsPerMetrePerSecond + 0.5), 3, IntPad::kZeros);
    } else {
        formatted[length++] = '.';
        length += PutInt(formatted + length, static_cast<int>(value * 100.0), 2);
    }
    PutFormatted(text, width, formatted, length);
}

int CDualFmc::NextNdIndex(int count)
{
    // Each index is returned on two calls in a row before the next one, so a full pass takes twice
    // as many calls as there are indices. The index runs from 0 to count inclusive. It is checked
    // against the count only when it advances, so after the plans shrink one call may still return
    // an index beyond the new count.
    if (m_ndHoldCounter < 1) {
        ++m_ndHoldCounter;
        return m_ndIndex;
    }
    m_ndHoldCounter = 0;
    ++m_ndIndex;
    if (m_ndIndex > count)
        m_ndIndex = 0;
    return m_ndIndex;
}

// The TO waypoint and one route record go out on each call, whatever the slot; the slot picks
// which of the other data are refreshed with them. Slots without a case send nothing more.
void CDualFmc::UpdateNdData(int slot)
{
    if (!m_sim)
        return;
    NdFmsData& nd = m_sim->Record(NdFmsArea);
    SendNdToWaypoint(nd);
    const int active = m_activeRoute.WayPointCount();
    const int secondary = m_secondaryRoute.WayPointCount();
    const int index = NextNdIndex(active + secondary);
    // The change counter moves only while index 0 is sent, so a route change in the middle of a
    // pass does not give its remaining records a new stamp. The change is picked up when the index
    // returns to 0.
    if (index == 0 && m_activeRoute.GetUpdateCycleCount() != m_ndLastCycleCount) {
        m_ndLastCycleCount = m_activeRoute.GetUpdateCycleCount();
        ++nd.ChangeCounter;
    }
    nd.WaypointCount = static_cast<int16_t>(active + secondary);
    SendNdWaypoint(nd, active, secondary, index);
    nd.Reserved1Flag = 0;
    nd.Reserved2Flag = 0;

    auto lateralAndPages = [&] {
        SendNdLateralDistance(nd);
        SendNdPageWaypoints(nd);
        SendDirToUpdate(nd);
    };
    switch (slot) {
    case 0:
    case 1:
        lateralAndPages();
        SendNdHoldData(nd);
        SendNdProfileSymbol(nd);
        nd.LeftSecPage = SecPageByte(0);
        break;
    case 2:
        // The FIX INFO results are not kept as records yet: nothing to send.
        m_fixInfoCounter = m_fixInfoCounter >= 24 ? 0 : m_fixInfoCounter + 1;
        break;
    case 3:
    case 4:
        SendNdGroundIntercept(nd);
        SendNdDescentIntercept(nd);
        nd.RightSecPage = SecPageByte(1);
        break;
    case 5:
    case 10:
        lateralAndPages();
        SendNdGroundIntercept(nd);
        break;
    default: break;
    }
}

uint8_t CDualFmc::SecPageByte(int side) const
{
    // The SEC pages but SEC AIRWAYS.
    const auto page = FromUnderlying<McduPageId>(m_active.CurrentPage[side == 1 ? 1 : 0]);
    // This range test relies on the order of McduPageId: a page placed between these two values is
    // reported as a secondary page.
    return page >= McduPageId::kSecInitA && page <= McduPageId::kSecFromLatRev ? 1 : 0;
}

void CDualFmc::SendNdToWaypoint(NdFmsData& nd)
{
    CWayPoint* to = m_activeRoute.GetToWaypoint();
    CWayPoint* from = m_activeRoute.GetFromWaypoint();
    // Without both ends of the leg the block keeps its previous contents.
    if (!to || !from)
        return;
    waypoint toRecord{};
    waypoint fromRecord{};
    m_activeRoute.GetToWaypointData(toRecord);
    m_activeRoute.GetFromWaypointData(fromRecord);
    const double variation = from->GetMagVar();
    NdWaypointRecord& block = nd.ToWaypoint;
    const uint8_t trueReference = m_active.FmsInputs.TrueReference;
    block.TrueReference = trueReference;
    block.Id = toRecord.UniqueId;
    // A discontinuity has no position to fly to, so the block gets placeholder text and zeros. The
    // speed of 0 makes FormatNdSpeed write dashes.
    if (toRecord.Type == DISC_WAYPOINT) {
        CopyText(block.Name, "PPOS", sizeof block.Name);
        CopyText(block.EtaText, "----", sizeof block.EtaText);
        block.Course = 0;
        block.CumulativeDistance = 0;
        FormatNdAltitude(block.AltitudeText, sizeof block.AltitudeText, ' ', 0.0);
        FormatNdSpeed(block.SpeedText, 5, 0.0);
        return;
    }
    CopyText(block.Name, toRecord.Name, sizeof block.Name);
    CopyText(block.EtaText, toRecord.EtaText, sizeof block.EtaText);
    // The course comes from the FROM waypoint, and the variation is subtracted for a magnetic
    // reference. A course of 3 with a variation of 5 gives -2, normalised to 358.
    const double bearing = NormaliseAngle360(trueReference ? fromRecord.Course : fromRecord.Course - variation);
    block.Course = static_cast<uint16_t>(static_cast<int>(bearing) % 360);
    // Metres become tenths of a nautical mile: 18600 m is 10.04 NM and is stored as 100. The limit
    // keeps a long distance at 65535, where the 16-bit cast alone would wrap it to a small one.
    const double tenths = m_activeRoute.GetDistanceToTo() * 10.0 * kNauticalMilesPerMetre;
    block.CumulativeDistance = static_cast<uint16_t>(LimitInt(0, static_cast<int>(tenths), 65535));
    FormatNdAltitude(block.AltitudeText, sizeof block.AltitudeText, ' ', toRecord.TgtAlt);
    FormatNdSpeed(block.SpeedText, 5, toRecord.TgtIASSpd);
}

void CDualFmc::SendNdWaypoint(NdFmsData& nd, int active, int secondary, int index)
{
    // Written before the lookup, so the stamp is current even when no waypoint is found and the
    // rest of the record stays as it was.
    nd.RecordStamp = nd.ChangeCounter;
    const bool isActive = index < active;
    CRouteManager& plan = isActive ? m_activeRoute : m_secondaryRoute;
    // Indices from the active count upwards are moved down into the secondary plan: with 5 active
    // waypoints, index 7 reads secondary waypoint 2.
    waypoint w{};
    if (!plan.GetWayPointData(isActive ? index : index - active, w))
        return;
    waypoint full{};
    // The full record is read from the active plan alone. When that plan has nothing at this
    // index, the last full record stays in place.
    if (m_activeRoute.GetWayPointData(index, full)) {
        full.Slot = static_cast<uint16_t>(index);
        m_sim->Record(FmsFullWaypoint) = full;
    }
    NdWaypointRecord& r = nd.Record;
    r.Id = w.UniqueId;
    r.Index = static_cast<uint16_t>(index);
    CopyText(r.Name, w.Name, sizeof r.Name);
    r.Latitude = static_cast<float>(w.Latitude);
    r.Longitude = static_cast<float>(w.Longitude);
    r.OrigLatitude = static_cast<float>(w.OrigLatitude);
    r.OrigLongitude = static_cast<float>(w.OrigLongitude);
    r.Offset = isActive ? w.Offset : uint8_t{0};
    r.Course = static_cast<uint16_t>(static_cast<int>(w.Course));
    // Only the low 16 bits are kept, so the distance wraps instead of stopping at the limit: 70000
    // is sent as 4464.
    r.CumulativeDistance = static_cast<uint16_t>(static_cast<int64_t>(w.CumulativeDistance) & 0xFFFF);
    r.TurnRadius = static_cast<float>(w.TurnRadius);
    const double* curves[3] = {w.CurvePointA, w.CurvePointB, w.CurvePointC};
    for (int k = 0; k < 3; ++k) {
        // The three pairs are laid out flat: pair 1 fills elements 2 and 3.
        r.CurvePoints[2 * k] = static_cast<float>(curves[k][0]);
        r.CurvePoints[2 * k + 1] = static_cast<float>(curves[k][1]);
    }
    r.TurnFlag = w.TurnFlag;
    r.Type = isActive ? w.Type : SecondaryCode(index, active, secondary, w.Type);
    // For the two step waypoints of the active plan the turn flag copied above is replaced by the
    // present climb or descent mode.
    if (isActive && w.Type == STEP_CLIMB_WAYPOINT)
        r.TurnFlag = m_active.FmsInputs.ClimbMode;
    else if (isActive && w.Type == STEP_DESCENT_WAYPOINT)
        r.TurnFlag = m_active.FmsInputs.DescentMode;

    // The waypoint type decides how much type data is copied: 64 bytes for holds, 32 for runways
    // and the first element for SID and STAR points. Missed approach holds, RUNWAY_WAYPOINT and
    // SID and STAR points are copied for the active plan only.
    const bool hold = IsOneOf(w.Type, {HOLD_WAYPOINT, TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT}) ||
                      (isActive && w.Type == MAPP_HOLD_WAYPOINT);
    if (hold)
        std::memcpy(r.TypeData, w.TypeData, 64);
    else if (w.Type == END_RWY_WAYPOINT || (isActive && w.Type == RUNWAY_WAYPOINT))
        std::memcpy(r.TypeData, w.TypeData, 32);
    else if (isActive && (w.Type == SID_WAYPOINT || w.Type == STAR_WAYPOINT))
        r.TypeData[0] = w.TypeData[0];

    char eta[8];
    // "#%s" into seven bytes.
    eta[0] = '#';
    CopyText(eta + 1, w.EtaText, 6);
    CopyText(r.EtaText, eta, sizeof r.EtaText);
    // The record is reused for each waypoint, so the texts are emptied first; otherwise a waypoint
    // without a constraint would show those of the one before.
    r.AltitudeText[0] = '\0';
    r.SpeedText[0] = '\0';

    // The constraint belongs to the waypoint of the record's own plan.
    CWayPoint* wpt = plan.AcquireWayPoint(w.UniqueId);
    if (!wpt)
        return;
    const int kind = w.AltCstrType;
    const char marker = MarkerOf(kind);
    // The two lists overlap: kinds 8, 9 and 10 show both an altitude and a speed, while 11 shows a
    // speed alone.
    const bool altitude = IsOneOf(kind, {2, 3, 4, 6, 7, 8, 9, 10, 13, 14, 15});
    const bool speed = IsOneOf(kind, {8, 9, 10, 11});
    if (altitude) {
        FormatNdAltitude(r.AltitudeText, sizeof r.AltitudeText, marker, wpt->GetAltWindow());
        const int previous = wpt->GetPrevAltConstraintType();
        // Kinds 6 and 7 have no plus or minus of their own, so the character written by
        // FormatNdAltitude is replaced according to the constraint the waypoint had before. If
        // that falls in none of the three groups, the first character stays.
        if (kind == 6) {
            if (IsOneOf(previous, {2, 8, 13}))
                r.AltitudeText[0] = ':';
            else if (IsOneOf(previous, {3, 9, 14}))
                r.AltitudeText[0] = ';';
            else if (IsOneOf(previous, {4, 10, 15}))
                r.AltitudeText[0] = '~';
        } else if (kind == 7) {
            // These are the characters FormatNdAltitude uses without a managed profile, here set
            // whatever the profile mode.
            if (IsOneOf(previous, {2, 8, 13}))
                r.AltitudeText[0] = '^';
            else if (IsOneOf(previous, {3, 9, 14}))
                r.AltitudeText[0] = '!';
            else if (IsOneOf(previous, {4, 10, 15}))
                r.AltitudeText[0] = '&';
        }
    }
    if (speed)
        FormatNdSpeed(r.SpeedText, 5, w.TgtIASSpd);
    // These kinds show the time without the leading '#', replacing the text written earlier.
    if (IsOneOf(kind, {12, 13, 14, 15}))
        CopyText(r.EtaText, w.EtaText, sizeof r.EtaText);
}

void CDualFmc::SendNdLateralDistance(NdFmsData& nd)
{
    const double d = m_activeRoute.GetDistanceToTo();
    if (d > kMaxLateralDistance)
        return;
    // The offset is worked out from the deviation left by the lateral steering: 20000 m to go at 3
    // degrees gives about 1048 m. The hold steering does not update that deviation, so a hold
    // sends 0 instead of a stale value.
    if (m_activeRoute.IsInHold())
        nd.ToLateralDistance = 0.0f;
    else
        nd.ToLateralDistance = static_cast<float>(d * std::tan(m_lateralDeviation * kRadiansPerDegree));
}

void CDualFmc::SendNdPageWaypoints(NdFmsData& nd)
{
    uint16_t ids[2];
    for (int side = 0; side < 2; ++side) {
        // Each side reads the route its own MCDU is showing, so the two identifiers can come from
        // different plans.
        CRouteManager& plan =
            m_mcdu[side]->GetCurrentPage() == McduPageId::kSecFlightPlan ? m_secondaryRoute : m_activeRoute;
        ids[side] = plan.GetPageWaypointId(side);
    }
    nd.LeftPageWaypoint = ids[0];
    nd.RightPageWaypoint = ids[1];
}

void CDualFmc::SendDirToUpdate(NdFmsData& nd)
{
    // While the flag is clear the deadline moves along with the frame counter; once it is set the
    // deadline stands still. If the last clear call was at frame 1000 the deadline is 1050, and
    // the first call after that frame clears the flag.
    if (!nd.DirectToUpdate) {
        m_directToDeadline = m_frameCounter + kDirectToFrames;
    } else {
        m_log.LogPrintf("CDualFmc::SendDirToUpdate->Sending Direct To Update Flag");
        if (m_frameCounter > m_directToDeadline) {
            m_active.DirectToUpdate = false;
            nd.DirectToUpdate = 0;
        }
    }
    // Published after the test above, so a flag that has just expired goes out as 0 in the same
    // call.
    m_sim->Set(FmsDirectTo, nd.DirectToUpdate);
}

void CDualFmc::SendNdHoldData(NdFmsData& nd)
{
    if (!m_activeRoute.IsInHold()) {
        nd.HoldState = kNotInHold;
        return;
    }
    nd.HoldState = m_activeRoute.GetHoldState();
    // Entry points are filled in for the two entry states alone; in other states the array keeps
    // its old contents.
    if (nd.HoldState == kTearDropEntry || nd.HoldState == kParallelEntry)
        m_activeRoute.GetHoldEntryPoints(nd.HoldEntryPoints);
}

void CDualFmc::SendNdProfileSymbol(NdFmsData& nd)
{
    // The empty symbol is written first, so that phases other than climb and descent return with
    // nothing to show.
    nd.ProfileSymbolLatitude = kNdNoLatitude;
    nd.ProfileSymbolLongitude = kNdNoLongitude;
    nd.ProfileSymbolKind = kNdNoSymbol;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_active.FmsInputs.PhaseOfFlight);
    PredictionSymbol symbol{};
    symbol.Position[0] = kNdNoLatitude;
    symbol.Position[1] = kNdNoLongitude;
    bool found = false;
    if (phase == FmgsPof::Descent) {
        nd.ProfileSymbolKind = kNdDescentSymbol;
        found = m_activePerformance.GetDescentSymbol(symbol);
    } else if (phase == FmgsPof::Climb) {
        nd.ProfileSymbolKind = kNdLevelOffSymbol;
        found = m_activePerformance.GetLevelOffSymbol(symbol);
    } else {
        return;
    }
    nd.ProfileSymbolLatitude = symbol.Position[0];
    nd.ProfileSymbolLongitude = symbol.Position[1];
    // The kind was set before the search, so a failed search has to take it back.
    if (!found)
        nd.ProfileSymbolKind = kNdNoSymbol;
}

void CDualFmc::SendNdGroundIntercept(NdFmsData& nd)
{
    // Cleared first, so each early return below leaves no point on the display.
    nd.GroundInterceptLongitude = kNdNoLongitude;
    nd.GroundInterceptLatitude = kNdNoLatitude;
    const FmsInputBlock& in = m_active.FmsInputs;
    if (in.PhaseOfFlight != ToUnderlying(FmgsPof::Descent))
        return;
    const double h = in.StandardAltitude - m_active.DestinationElevation;
    // The vertical speed limit rules out climb and level flight and keeps the division below away
    // from zero.
    if (h < 750.0 || in.VerticalSpeed > -1.0)
        return;
    // Time to descend the height, multiplied by ground speed: a height of 3000 at -10 takes 300 s,
    // which at a ground speed of 150 covers 45000.
    const double distance = in.GroundSpeed * (h / std::fabs(in.VerticalSpeed));
    if (distance < 1000.0)
        return;
    const LonLatPosition from{in.PresentLongitude, in.PresentLatitude, 0.0};
    LonLatPosition point{};
    const double track = NormaliseAngle360OrInvalid(m_active.Track);
    // A negative track marks an invalid angle and is rejected before the point is computed.
    if (track < 0.0 || !DestinationPoint(&from, track, distance, &point))
        return;
    nd.GroundInterceptLongitude = static_cast<float>(point.longitude);
    nd.GroundInterceptLatitude = static_cast<float>(point.latitude);
}

void CDualFmc::SendNdDescentIntercept(NdFmsData& nd)
{
    nd.DescentInterceptLongitude = kNdNoLongitude;
    nd.DescentInterceptLatitude = kNdNoLatitude;
    // The point itself is not computed here but copied from the active data, and only in descent
    // while its valid flag is set.
    if (m_active.FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Descent) || !m_active.DescentMonitorValid)
        return;
    nd.DescentInterceptLongitude = m_active.DescentInterceptLongitude;
    nd.DescentInterceptLatitude = m_active.DescentInterceptLatitude;
}
