// The trainer's services of the computer: flight-plan queries, repositions along the plan and the FMGS debug pages.
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

// Answers questions about the active flight plan, moves the aircraft's place along that plan and
// fills the text lines of the debug screen. Queries hand out copies or plain values, so a caller
// does not work on the plan's own waypoints. JumpTo and JumpToTod find the slot before their goal
// and let SequenceTo consume waypoints until that one is in slot 0, while JumpToApproach cuts the
// plan and rewrites its first waypoint. The jumps then run the guidance outputs themselves, so
// that displays and requests follow the changed plan at once. The debug pages only read the
// computer's state, except that a page number out of range is put back to 0.
constexpr int kDebugModelSlot = 27;
constexpr int kDebugPages = 10; // pages 0..10
constexpr int kJumpSequenceDelay = 25;
constexpr int kJumpNdSlot = 10; // the navigation-display step of a reposition

char Flag(bool b)
{
    return b ? 'T' : 'F';
}

} // namespace

int CDualFmc::GetNumberOfActiveWayPoints()
{
    return m_activeRoute.GetNumberOfWayPoints();
}

CWayPoint* CDualFmc::GetActiveWayPoint(int n)
{
    // The range is checked here so that callers may pass a computed slot such as slot - 1 without
    // testing it first.
    if (n < 0 || n >= m_activeRoute.GetNumberOfWayPoints())
        return nullptr;
    CWayPoint* wpt = m_activeRoute.GetWayPoint(n);
    if (!wpt)
        return nullptr;
    // There is one scratch waypoint for all callers. Changing it does not touch the plan, but the
    // next call overwrites it, so two results cannot be held side by side.
    m_scratchWaypoint.CopyFrom(wpt);
    return &m_scratchWaypoint;
}

int CDualFmc::GetTopOfClimbSlot()
{
    return m_activeRoute.GetTopOfClimbSlot();
}

int CDualFmc::GetTopOfDescentSlot()
{
    return m_activeRoute.GetTopOfDescentSlot();
}

bool CDualFmc::GetTopOfDescentData(TopOfDescentData& out)
{
    const int tod = m_activeRoute.GetTopOfDescentSlot();
    // The data comes from the waypoint before the top of descent, so a top of descent in slot 0,
    // or none, gives no answer.
    CWayPoint* before = tod > 0 ? m_activeRoute.GetWayPoint(tod - 1) : nullptr;
    if (!before)
        return false;
    out.Altitude = before->GetTgtAlt();
    out.TrueAirspeed = before->GetTgtVtas();
    out.Course = NormaliseAngle360(before->GetCourse());
    const LonLatPosition start{before->GetLongitude(), before->GetLatitude(), 0.0};
    LonLatPosition point{};
    // The reported place is the middle of the leg that follows the earlier waypoint: with a leg of
    // 40000 m it lies 20000 m along the course. Altitude, speed and course are already filled in
    // if this fails, so the result may be used only when true is returned.
    if (!DestinationPoint(&start, out.Course, before->GetNextLegDistance() / 2.0, &point))
        return false;
    out.Latitude = point.latitude;
    out.Longitude = point.longitude;
    return true;
}

bool CDualFmc::CopyWayPointOfTypes(int n, CWayPoint* out, int typeA, int typeB)
{
    // Unlike GetActiveWayPoint this copies into the caller's own object, which can be kept. On any
    // refusal that object is left as it was.
    if (!out || n < 0 || n >= m_activeRoute.GetNumberOfWayPoints())
        return false;
    CWayPoint* wpt = m_activeRoute.GetWayPoint(n);
    if (!wpt || (wpt->GetType() != typeA && wpt->GetType() != typeB))
        return false;
    out->CopyFrom(wpt);
    return true;
}

bool CDualFmc::CopyMissedApproachWayPoint(int n, CWayPoint* out)
{
    return CopyWayPointOfTypes(n, out, MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT);
}

bool CDualFmc::CopyArrivalWayPoint(int n, CWayPoint* out)
{
    // A standard waypoint is accepted here and in CopyDepartureWayPoint alike, so the type alone
    // does not tell an arrival point from a departure one. The slot has to decide.
    return CopyWayPointOfTypes(n, out, STAR_WAYPOINT, STANDARD_WAYPOINT);
}

bool CDualFmc::CopyDepartureWayPoint(int n, CWayPoint* out)
{
    return CopyWayPointOfTypes(n, out, SID_WAYPOINT, STANDARD_WAYPOINT);
}

const char* CDualFmc::GetDestinationText()
{
    // The text is rebuilt in a member buffer at each call, so the pointer shows the latest
    // destination and not the one at the time of asking.
    CopyText(m_textBuffer, m_activeRoute.GetDestinationIdent(), sizeof m_textBuffer);
    return m_textBuffer;
}

const char* CDualFmc::GetDepartureRunwayText()
{
    // This has a buffer of its own, so a caller can hold the runway and the destination texts
    // together. Dashes stand for a runway that is not valid.
    CopyText(m_runwayText, m_active.DepartureRunwayValid ? m_active.DepartureRunwayIdent : "----", sizeof m_runwayText);
    return m_runwayText;
}

double CDualFmc::GetDepartureRunwayValue() const
{
    return m_active.DepartureRunwayValid ? m_active.DepartureRunwayValue : 0.0;
}

double CDualFmc::GetZfwForReposition()
{
    // This is more than a query: the weight handed out is also stored in RepositionZfw.
    m_activePerf.RepositionZfw = m_activePerformance.GetZfw();
    return m_activePerf.RepositionZfw;
}

void CDualFmc::ServeAlternateFuel()
{
    // Ties each route to its own performance manager and shared data by reference, so a request
    // from the secondary plan is computed and answered without touching the active one.
    struct Plan {
        CRouteManager& Route;
        CPerformanceManager& Performance;
        FmcSharedData& Shared;
    };
    Plan plans[2] = {{m_activeRoute, m_activePerformance, m_active},
                     {m_secondaryRoute, m_secondaryPerformance, m_secondary}};
    for (Plan& p : plans) {
        double metres = 0.0;
        // A plan that has asked for nothing is skipped, so its last result stays.
        if (!p.Route.TakeAlternateFuelRequest(metres))
            continue;
        p.Performance.ComputeAlternateFuel(metres);
        // The fuel and time are picked up from the plan's shared data, so this has to follow the
        // computation.
        p.Route.SetAlternateFuelResult(p.Shared.AlternateFuel, p.Shared.AlternateTime);
    }
}

// ---------------------------------------------------------------------------
// Repositions along the plan

void CDualFmc::RunFrameOutputsForJump()
{
    // A jump does all its sequencing within one call, so the outputs are run here directly and not
    // through the slots.
    ComputeLateralSteering();
    UpdateNdData(kJumpNdSlot);
    SendAltitudeTargets();
    ComputeVerticalSpeedCommand();
    ComputeSpeedTarget();
    // SendPhaseRequests uses up the elapsed time, so the first pass of a jump runs the request
    // timers down and later passes see no time gone by. A request raised on the way is therefore
    // still standing when the jump ends.
    SendPhaseRequests();
    for (auto& mcdu : m_mcdu)
        mcdu->McduUpdate();
}

bool CDualFmc::SequenceTo(int slot, const char* operation)
{
    // The plan's own waypoint: the scratch copy carries no unique id.
    CWayPoint* target = m_activeRoute.GetWayPoint(slot);
    // An empty slot is refused before anything in the plan changes.
    if (!target)
        return false;
    // The id and the fuel are taken before the loop, because consuming moves waypoints to other
    // slots and the pointer may then no longer stand for the target.
    const int targetId = target->GetUniqueId();
    const double fuel = target->GetPredFuel();
    // The weight the aircraft will have at the target is its predicted fuel plus the zero fuel
    // weight: 8000 and 60000 give 68000, passed on below as 68.0.
    const double grossWeight = fuel + m_active.Zfw;
    m_activeRoute.SetSequenceDelay(kJumpSequenceDelay);
    const int n = m_activeRoute.GetNumberOfWayPoints();
    // The target is recognised by its id because its slot falls as waypoints are consumed: one in
    // slot 3 normally needs three passes. The count taken before the loop bounds it if the id
    // never reaches slot 0.
    for (int i = 0; i < n && m_activeRoute.GetUniqueIdAtSlot(0) != targetId; ++i) {
        m_log.LogPrintf("%s->request TheRoute.ConsumeWaypoint", operation);
        m_activeRoute.ConsumeWaypoint();
        // The plan is recomputed after each waypoint, before the outputs that read it. Consuming
        // several at once would hide the points in between from the phase requests and the
        // displays.
        m_activeRoute.UpdateAllWayPoints();
        RunFrameOutputsForJump();
        // Once the target has left the plan no further pass can reach it, and going on would only
        // use up the rest of the route.
        if (m_activeRoute.GetWayPointSlot(targetId) < 0)
            break;
    }
    // On failure the waypoints already consumed are not put back, but weight and fuel are still
    // untouched.
    if (m_activeRoute.GetUniqueIdAtSlot(0) != targetId)
        return false;
    m_activePerformance.SetGrossWeight(grossWeight / 1000.0);
    m_activePerformance.SetFuelOnBoard(fuel / 1000.0);
    return true;
}

bool CDualFmc::JumpTo(const char* name)
{
    int slot = -1;
    const int n = m_activeRoute.GetNumberOfWayPoints();
    // The loop tests the name itself, so a null name finds nothing and ends in the refusal below.
    // The first cruise waypoint that matches wins, even if the name occurs again later.
    for (int i = 0; name && i < n && slot < 0; ++i) {
        CWayPoint* w = m_activeRoute.GetWayPoint(i);
        if (w && w->GetPhase() == POF_CRUISE && CompareIgnoringSpaces(w->GetName(), name))
            slot = i;
    }
    if (slot < 0) {
        m_log.LogPrintf("CDualFmc::JumpTo->Waypoint %s is not part of the cruise segment", name ? name : "");
        return false;
    }
    // The jump goes to the waypoint before the named one, which leaves the named one next in the
    // plan. If the named one is in slot 0 this asks for slot -1 and gets null.
    CWayPoint* target = GetActiveWayPoint(slot - 1);
    if (!target) {
        m_log.LogPrintf("CDualFmc::JumpTo->No Waypoint exists before %s ", name);
        return false;
    }
    m_log.LogPrintf("CDualFmc::JumpTo->Waypoint Before is %s Id %d", target->GetName(), target->GetUniqueId());
    // SequenceTo gets the slot and not the copy, since it has to read the id from the plan's own
    // waypoint.
    if (SequenceTo(slot - 1, "CDualFmc::JumpTo"))
        return true;
    m_log.LogPrintf("CDualFmc::JumpTo->Unable to sequence through waypoints to %s", name);
    return false;
}

bool CDualFmc::JumpToTod()
{
    const int tod = m_activeRoute.GetTopOfDescentSlot();
    // As in JumpTo, the aircraft is put one waypoint early, so that the top of descent is still
    // ahead and can be passed normally.
    CWayPoint* target = tod > 0 ? GetActiveWayPoint(tod - 1) : nullptr;
    if (!target)
        return false;
    m_log.LogPrintf("CDualFmc::JumpToTod->Waypoint Before T/D is %s Id %d", target->GetName(), target->GetUniqueId());
    return SequenceTo(tod - 1, "CDualFmc::JumpToTod");
}

bool CDualFmc::JumpToApproach(double latitude, double longitude, double altitude, double heading, double trueAirspeed)
{
    // The reset heading meets the localiser 20 degrees off its course: the
    // plan's approach is that one when its final leg has that course (not
    // another runway's, with an ILS tuned by hand).
    constexpr double kInterceptAngle = 20.0; // degrees
    constexpr double kSameCourse = 10.0;     // degrees
    // Slot 0 is the FROM waypoint, so an approach fix counts only from slot 1 on. The waypoint
    // right after it is taken as the runway.
    const int fix = m_activeRoute.FindWayPointOfType(ILS_INCPT_WAYPOINT);
    CWayPoint* approachFix = fix >= 1 ? m_activeRoute.GetWayPoint(fix) : nullptr;
    CWayPoint* runway = approachFix ? m_activeRoute.GetWayPoint(fix + 1) : nullptr;
    // This refusal and the next come before any input or waypoint is changed, so a rejected reset
    // leaves the plan as it was.
    if (!runway) {
        m_log.LogPrintf("CDualFmc::JumpToApproach->No approach fix in the flight plan");
        return false;
    }
    const LonLatPosition a{approachFix->GetLongitude(), approachFix->GetLatitude(), 0.0};
    const LonLatPosition b{runway->GetLongitude(), runway->GetLatitude(), 0.0};
    const double finalCourse = GreatCircleBetween(&a, &b, 1) * kDegreesPerRadian;
    // The difference is brought into the half circle either side of zero, so courses near north
    // work: a final course of 350 and a heading of 12 give 358, which becomes -2 and passes. A
    // heading of 90 against a course of 270 gives 200, then -160, and is refused.
    if (std::fabs(NormaliseAngle180(finalCourse + kInterceptAngle - heading)) > kSameCourse) {
        m_log.LogPrintf("CDualFmc::JumpToApproach->%s is not on the localiser of the reset", approachFix->GetName());
        return false;
    }
    // The aircraft is there now (the inputs follow it a frame later): a DIR
    // TO the approach fix from the reset point, which the FROM becomes.
    FmsInputBlock& in = m_active.FmsInputs;
    // The outputs run at the end of this method already read these inputs. Left at the old place,
    // they would steer and compare altitudes from there.
    in.PresentLatitude = latitude;
    in.PresentLongitude = longitude;
    in.Altitude = in.StandardAltitude = static_cast<float>(altitude);
    in.TrueAirspeed = static_cast<float>(trueAirspeed);
    m_activeRoute.CutBetween(fix, 1);
    CWayPoint* from = m_activeRoute.GetWayPoint(0);
    if (!from)
        return false;
    from->SetName("T.P");
    from->SetAirway("DIRECT");
    m_activeRoute.RestartFromTime();
    from->SetLatitude(latitude);
    from->SetLongitude(longitude);
    // The leg's curve start moves with the waypoint, or the path would still begin at the old
    // place. WayPointPosition takes longitude first, the reverse of the two setters above.
    from->SetCurvePointA(WayPointPosition{longitude, latitude, 0.0});
    from->SetAltAtWpt(altitude);
    from->SetAltAtSpdLimit(altitude);
    // Placed below the cruise level: the request the cruise level made is
    // the old place's. Held on, it takes the phase from the reset's climb to
    // the cruise and on to the descent, which predicts the approach as a
    // descent from the cruise level, not level from where the aircraft is.
    m_cruiseLevelTimer = 0.0;
    // Both have to be cleared. The level timer alone would leave up to ten seconds of a request
    // already made, and the other alone would be started again by a level timer still above five
    // seconds.
    m_phaseRequestTimers[0] = 0.0;
    m_activeRoute.SetSequenceDelay(kJumpSequenceDelay);
    // The new legs must be computed before RunFrameOutputsForJump, which steers and sets targets
    // from them.
    m_activeRoute.UpdateAllWayPoints();
    RunFrameOutputsForJump();
    m_log.LogPrintf("CDualFmc::JumpToApproach->From the reset point to %s", approachFix->GetName());
    return true;
}

// ---------------------------------------------------------------------------
// Debug pages

void CDualFmc::DebugLine(int line, const char* format, ...)
{
    // A line outside the screen is dropped, so the pages may compute line numbers without checking
    // them.
    if (!m_sim || line < 0 || line >= static_cast<int>(DebugScreenLines.count))
        return;
    // The buffer has the size of one screen line, and that size is passed on as the limit for the
    // formatted text.
    char text[DebugScreenLines.elementSize];
    va_list args;
    va_start(args, format);
    FormatTextList(text, sizeof text, format, args);
    va_end(args);
    m_sim->SetText(DebugScreenLines[static_cast<uint32_t>(line)], text);
}

void CDualFmc::WriteDebugPages()
{
    // Nothing is formatted unless the screen is showing this model, so the pages cost next to
    // nothing while another is selected.
    if (!m_sim || m_sim->Get(DataScreenPage) != kDebugModelSlot)
        return;
    // The stored number is unsigned. Read as a signed one, 65535 becomes -1, so stepping back from
    // page 0 is caught by the range test.
    int page = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    if (page < 0 || page > kDebugPages) {
        page = 0;
        // The corrected number is written back so that the next step forward or back counts from
        // the page really shown.
        m_sim->Set(DataScreenSubPage, uint16_t{0});
    }
    DebugLine(0, "       FMGS %d ", page);
    const FmsInputBlock& in = m_active.FmsInputs;
    switch (page) {
    case 0: {
        CWayPoint* to = m_activeRoute.GetToWaypoint();
        CWayPoint* from = m_activeRoute.GetFromWaypoint();
        DebugLine(2, "Is In Hold ... %c", Flag(m_active.InHold));
        DebugLine(3, "Exit Requested ...%c", Flag(m_active.HoldExitRequested));
        const HoldGuidance& hold = m_activeRoute.HoldData();
        char state[24];
        m_activeRoute.GetHoldStateText(state, sizeof state);
        DebugLine(4, "Turn Direction ...%c", hold.TurnLeft ? 'L' : 'R');
        DebugLine(5, "Circuits ...%d", hold.Circuit);
        DebugLine(6, "Up leg crs ...%3.0f", hold.InboundCourse);
        DebugLine(7, "Dn leg crs ...%3.0f", hold.OutboundCourse);
        DebugLine(8, "Course ...%3.0f", hold.CourseToFly);
        DebugLine(9, "Leg ...%s", state);
        // A plan may have no TO or FROM waypoint, so each pointer is tested before its name is
        // read.
        if (to)
            DebugLine(10, "TO WPT ...%s", to->GetName());
        else
            DebugLine(10, "TO WPT ...INVALID");
        if (from)
            DebugLine(11, "FROM WPT ...%s", from->GetName());
        else
            DebugLine(11, "FROM WPT...INVALID");
        DebugLine(12, "STR CRS ...%f", m_active.SteeringCourse);
        DebugLine(13, "NAV VALID ...%c", Flag(m_activeRoute.HasActiveLeg()));
        DebugLine(14, "DO DEV ...%c", Flag(m_activeRoute.HasActiveLeg() && !m_active.InHold));
        break;
    }
    case 1:
        // PhaseText accepts any number, so a phase out of range is shown as UNKNOWN.
        DebugLine(2, "Phase Of Flight ... %s", PhaseText(m_sim->Get(FmgsPhase)));
        DebugLine(5, "Green Dot VCAS ...%3.0f", m_active.GreenDotCas * kKnotsPerMetrePerSecond);
        DebugLine(6, "Green Dot VTAS ...%3.0f", m_active.GreenDotTas * kKnotsPerMetrePerSecond);
        DebugLine(7, "Green Dot MACH ...%4.3f", m_active.GreenDotMach);
        DebugLine(8, "CMD Mach ...%4.3f", static_cast<double>(in.FcuMach));
        DebugLine(9, "CMD Vcas ...%3.0f", in.FcuSpeedMetresPerSecond * kKnotsPerMetrePerSecond);
        break;
    case 2: {
        DebugLine(1, "Pilot units ft, knots etc.");
        DebugLine(2, "Weight ...%7.2f", m_active.GrossWeight);
        DebugLine(3, "Alt ...%7.2f", in.Altitude * kFeetPerMetre);
        DebugLine(4, "Vtas ...%7.2f", in.TrueAirspeed * kKnotsPerMetrePerSecond);
        // Speed of sound from the outside air temperature.
        const double sound = 20.0468 * std::sqrt(std::fmax(1.0, in.OutsideAirTemperature + 273.15));
        // The temperature is kept at 1 kelvin or more, so the speed of sound cannot be zero here.
        // At 15 degrees Celsius it is about 340.3 m/s, and a true airspeed of 170 m/s then shows
        // as 0.50.
        DebugLine(5, "Mach ...%7.2f", in.TrueAirspeed / sound);
        const FmgsPof phase = FromUnderlying<FmgsPof>(in.PhaseOfFlight);
        // Both prediction arrays are read the same way, vertical speed first and fuel flow second,
        // so one pointer serves climb and cruise. Descent has its own lines further down, and
        // other phases write neither set.
        if (phase == FmgsPof::Climb || phase == FmgsPof::Cruise) {
            const double* p = phase == FmgsPof::Climb ? m_active.ClimbPredictions : m_active.CruisePredictions;
            DebugLine(7, "Pred ROC ...%7.2f", p[0] * kFeetPerMinutePerMetrePerSecond);
            DebugLine(8, "Actual ROC ...%7.2f", in.VerticalSpeed * kFeetPerMinutePerMetrePerSecond);
            DebugLine(10, "Pred Ff ...%7.2f", p[1] * 1800.0);
            DebugLine(11, "Actual Ff ...%7.2f", static_cast<double>(in.FuelFlow));
        } else if (phase == FmgsPof::Descent) {
            DebugLine(13, "Pred Decs ...%7.2f", m_active.DescentPredictions[0] * kFeetPerMinutePerMetrePerSecond);
            DebugLine(14, "Actual Decs ...%7.2f", in.VerticalSpeed * kFeetPerMinutePerMetrePerSecond);
        }
        break;
    }
    case 3:
        // Frequencies are shown as the entries hold them, without a decimal point: a VOR on 114.30
        // MHz reads 11430.
        DebugLine(2, "VOR 1 ... %d", m_active.Radio[0].Frequency);
        DebugLine(3, "VOR 2 ... %d", m_active.Radio[1].Frequency);
        DebugLine(4, "ADF 1 ... %d", m_active.Radio[2].Frequency);
        DebugLine(5, "ADF 2 ... %d", m_active.Radio[3].Frequency);
        DebugLine(6, "SELECTED L ... %c", Flag(m_active.VorSelectedLeft != 0));
        DebugLine(7, "SELECTED R ... %c", Flag(m_active.VorSelectedRight != 0));
        DebugLine(8, "MANUAL TUNE L ... %c", Flag(m_active.Radio[0].Manual));
        DebugLine(9, "MANUAL TUNE R ... %c", Flag(m_active.Radio[1].Manual));
        break;
    case 4:
        // This page takes apart the descent conditions behind the more drag request in
        // SendAltitudeTargets, so that one can see which of them is not met.
        DebugLine(2, "IN MNGD PROFILE ... %c", Flag(in.ManagedProfile != 0));
        DebugLine(3, "IN POF DESCENT ... %c", Flag(in.PhaseOfFlight == ToUnderlying(FmgsPof::Descent)));
        DebugLine(4, "THRUST AT IDLE ... %c", Flag(in.ThrustIdle != 0));
        DebugLine(5, "VDEV VALID ... %c", Flag(m_active.DescentMonitorValid));
        DebugLine(6, "VDEV AT LIMIT ... %c", Flag(m_active.Vdev * kFeetPerMetre > 200.0));
        DebugLine(8, "VDEV ... %f", m_active.Vdev * kFeetPerMetre);
        break;
    case 5:
        DebugLine(2, "SPEEDS IN KNOTS");
        DebugLine(3, "VLS ... %f", m_active.Vls * kKnotsPerMetrePerSecond);
        DebugLine(4, "G DOT ... %f", m_active.GreenDotCas * kKnotsPerMetrePerSecond);
        DebugLine(5, "G DOT ... %f", m_active.GreenDotMach);
        DebugLine(6, "A/THR TGT ... %f", static_cast<double>(in.FcuMach));
        DebugLine(7, "A/THR TGT ... %f", in.FcuSpeedMetresPerSecond * kKnotsPerMetrePerSecond);
        DebugLine(8, "DES UPPER ... %d", m_active.DescentInts[0]);
        DebugLine(9, "DES LOWER ... %d", m_active.DescentInts[1]);
        DebugLine(10, "VMO ... %f", m_vmoKnots);
        break;
    case 6:
        // The VMO, VMO Use and VMO/MMO lines read the same two fields, one in knots and one in
        // metres per second, so they always agree. The three MMO lines share one field in the same
        // way.
        DebugLine(3, "VMO KTS ... %7.3f", m_vmoKnots);
        DebugLine(4, "VMO m/s ... %7.3f", m_vmo);
        DebugLine(5, "VMO Use Kts ... %7.3f", m_vmoKnots);
        DebugLine(6, "VMO Use m/s ... %7.3f", m_vmo);
        DebugLine(7, "VMO/MMO Kts ... %7.3f", m_vmoKnots);
        DebugLine(8, "VMO/MMO m/s ... %7.3f", m_vmo);
        DebugLine(10, "MMO ... %7.3f", m_mmo);
        DebugLine(11, "MMO Use ... %7.3f", m_mmo);
        DebugLine(12, "MMO/VMO ... %7.3f", m_mmo);
        break;
    case 7: {
        static const char* const kPhases[] = {"PHASE ... XXX", "PHASE ... PREFLT", "PHASE ... T/O",
                                              "PHASE ... CLB", "PHASE ... CRZ",    "PHASE ... DESCENT",
                                              "PHASE ... APP", "PHASE ... G/A",    "PHASE ... DONE"};
        const int phase = in.PhaseOfFlight;
        DebugLine(2, "   G/A Speed Reference ");
        DebugLine(3, "BUG SPD ... %7.3f", m_active.Vapp * kKnotsPerMetrePerSecond);
        DebugLine(4, "VLS SPD ... %7.3f", m_active.Vls * kKnotsPerMetrePerSecond);
        DebugLine(5, "MAX G/A SPD ... %7.3f", m_active.GoAroundSpeeds[2] * kKnotsPerMetrePerSecond);
        DebugLine(6, "GA SPD ... %7.3f", m_active.GoAroundSpeeds[0] * kKnotsPerMetrePerSecond);
        // The phase indexes the table directly, so the range test must come first and the texts
        // must keep the order of FmgsPof. Any other value shows dashes.
        DebugLine(8, "%s",
                  phase >= ToUnderlying(FmgsPof::Undetermined) && phase <= ToUnderlying(FmgsPof::Done)
                      ? kPhases[phase]
                      : "PHASE ... ---");
        DebugLine(9, "O/P APP BUG SPD ... %7.3f", m_active.Vapp * kKnotsPerMetrePerSecond);
        DebugLine(10, "O/P TGT FLT SPD ... %7.3f", in.FcuSpeedMetresPerSecond * kKnotsPerMetrePerSecond);
        break;
    }
    case 8:
        DebugLine(1, "   FLIGHT PLAN");
        DebugLine(2, "FROM...%s", m_activeRoute.GetFromNameText());
        DebugLine(3, " TYPE... %s", m_activeRoute.GetFromTypeText());
        DebugLine(4, "TO...%s", m_activeRoute.GetToNameText());
        DebugLine(5, " TYPE...%s", m_activeRoute.GetToTypeText());
        for (int i = 0; i < 4; ++i) {
            DebugLine(7 + 2 * i, "WPT %d...%s", i, m_activeRoute.GetWayPointNameText(i));
            DebugLine(8 + 2 * i, " TYPE...%s", m_activeRoute.GetWayPointTypeText(i));
        }
        break;
    default: break;
    }
}
