// The words the computer publishes for the autopilot, the autothrust and the FMS equipment: targets, take-off speeds,
// holds.
#include <algorithm>
#include <cmath>

#include "fmgc/DualFmc.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace {
// Turns the computer's state into the words other equipment reads, writing them through m_sim,
// with one exception: approach deviation goes into the navigation display's record.
// RunGuidanceOutputs is the entry: it picks one of six groups of senders by m_slot and then sends
// the altitude targets and the vertical speed command on every call. Some methods read back words
// that another slot or an earlier call published, so a change to the slot table also changes how
// old those values are. Events such as a passed top of descent arrive as flags, which are cleared
// here and turned into timed requests.
constexpr uint16_t kNoFlex = 100;
constexpr int32_t kAdvisoryNone = 9;
constexpr int32_t kAdvisoryMoreDrag = 8;

uint8_t Byte(bool b)
{
    return b ? uint8_t{1} : uint8_t{0};
}
} // namespace

void CDualFmc::RunGuidanceOutputs()
{
    // The senders use m_sim without testing it, so this test has to stay ahead of them.
    if (!m_sim)
        return;
    ComputeDescentSpeedTarget();
    // Time is added up on each call because SendPhaseRequests runs only in slots 0 and 2. It takes
    // the whole sum and zeroes it, so unequal gaps between the two slots do not distort the
    // timers.
    m_phaseRequestElapsed += m_dt;
    switch (m_slot) {
    case 0:
        SendRadioWords();
        SendPhaseRequests();
        SendLandingElevation();
        SetDerateWords();
        break;
    case 1:
        SendVerticalDeviation();
        AutoTuneIls();
        ComputeSpeedTarget();
        SendGreenDotSpeeds();
        break;
    case 2:
        SendIrsAlignment();
        SendPhaseRequests();
        SendApproachType();
        SendThrustAltitudes();
        break;
    case 3:
        SendMinima();
        SendApproachDeviation();
        ComputeSpeedTarget();
        break;
    case 4:
        SendDescentRequest();
        SendApproachFlags();
        break;
    case 5:
        SendTakeOffSpeeds();
        SetFlexTemperatureWord();
        SendHoldFlag();
        break;
    default: break;
    }
    // These two run whatever the slot. They come after the switch, so SendDescentRequest in slot 4
    // compares the target and cruise words that an earlier call left.
    SendAltitudeTargets();
    ComputeVerticalSpeedCommand();
}

void CDualFmc::TuneRadio(int side)
{
    const FmsInputBlock& in = m_active.FmsInputs;
    FmcRadioEntry& vor = m_active.Radio[side];
    if (!in.Irs[0].InNavigation && !in.Irs[1].InNavigation && !in.Irs[2].InNavigation) {
        vor.Tuned = false;
        return;
    }
    // A VOR tuned by hand ends automatic tuning for the whole side, since the return comes before
    // the navaid's type is known.
    if (vor.Manual)
        return;
    const int index = side == 0 ? in.AutoTunedNavaidLeft : in.AutoTunedNavaidRight;
    WayPointRecord point{};
    if (index < 0 || !m_activeRoute.GetDataBasePoint(index, point))
        return;
    // A VOR tunes the side's VOR, anything else its ADF; the frequency is
    // kept in hundredths of a MHz (kHz for an NDB) as the database gives it.
    FmcRadioEntry& radio = point.type == CNavAidManager::kVor ? vor : m_active.Radio[2 + side];
    // Radio holds the two VORs at 0 and 1 and the two ADFs at 2 and 3, so an NDB for side 1 lands
    // in entry 3.
    radio.Tuned = true;
    CopyText(radio.Ident, point.ident, sizeof radio.Ident);
    radio.Frequency = point.frequency;
}

void CDualFmc::AutoTuneIls()
{
    const FmsInputBlock& in = m_active.FmsInputs;
    // The copy is made only in flight, near enough to the destination, for approach type 1 and
    // while a second ILS is waiting. A failed condition leaves that ILS waiting for a later call.
    if (in.OnGround || m_active.DistanceToDestination > 333288.744309 || m_active.ApproachTypeU != 1 ||
        !m_active.SecondIls.Set)
        return;
    FmcIlsEntry& ils = m_active.Ils;
    const FmcSecondIlsEntry& second = m_active.SecondIls;
    ils.Index = second.Index;
    ils.Set = second.Set;
    ils.Manual = second.Manual;
    CopyText(ils.Ident, second.Ident, sizeof ils.Ident);
    ils.Frequency = second.Frequency;
    ils.Course = second.Course;
    // Clearing the flag makes the transfer happen once. Otherwise each pass through slot 1 would
    // overwrite whatever was put into the ILS entry afterwards.
    m_active.SecondIls.Set = false;
}

void CDualFmc::SendIrsAlignment()
{
    const bool requested = m_active.IrsAlignRequested;
    // The request is acknowledged here but not cleared, so the word stays at 1 for as long as the
    // request stands. The position words are written only during that time and otherwise keep
    // their last values.
    if (requested)
        m_active.IrsAlignAcknowledged = true;
    m_sim->Set(FmsIrsAlignRequest, Byte(requested));
    if (requested) {
        // The position INIT A shows, the origin's as the pilot slewed it.
        m_sim->Set(FmsIrsAlignPosition[0], m_active.Latitude);
        m_sim->Set(FmsIrsAlignPosition[1], m_active.Longitude);
    }
}

void CDualFmc::SendRadioWords()
{
    // Both sides are tuned before any word is written, so the words below already carry the result
    // of this call.
    TuneRadio(0);
    TuneRadio(1);
    const FmcRadioEntry* radio = m_active.Radio;
    m_sim->Set(FmsManualTuning[0], Byte(radio[0].Manual || radio[2].Manual));
    m_sim->Set(FmsManualTuning[1], Byte(radio[1].Manual || radio[3].Manual));
    m_sim->Set(FmsSelectedVor[0], m_active.VorSelectedLeft);
    m_sim->Set(FmsSelectedVor[1], m_active.VorSelectedRight);
    for (uint32_t i = 0; i < 2; ++i)
        m_sim->Set(FmsVorCourse[i], static_cast<int16_t>(LimitValue(-32768.0, radio[i].Course, 32767.0)));
    // A navaid tuned by hand on RADIO NAV goes to the receivers by its database index.
    for (uint32_t i = 0; i < 4; ++i) {
        const bool manual = radio[i].Manual && radio[i].Tuned && radio[i].DbIndex >= 0;
        // -1 means no navaid tuned by hand. An automatically tuned radio also sends -1, even when
        // it holds a valid frequency.
        m_sim->Set(FmsNavaidIndex[i], manual ? static_cast<int16_t>(radio[i].DbIndex) : int16_t{-1});
    }
    const FmcIlsEntry& ils = m_active.Ils;
    // An entry counts as known when it is either set or manual. Otherwise the words go out as
    // index -1, manual 0 and course 0, so no old course is left standing beside a missing ILS.
    const bool known = ils.Set || ils.Manual;
    m_sim->Set(FmsIlsWords[0], known ? ils.Index : -1);
    m_sim->Set(FmsIlsWords[1], int32_t{known && ils.Manual ? 1 : 0});
    m_sim->Set(FmsIlsWords[2], int32_t{known ? ils.Course : int16_t{0}});
}

void CDualFmc::SendPhaseRequests()
{
    // The time since the last call: the requests run in two slots of six,
    // and their timers are in seconds.
    const double dt = m_phaseRequestElapsed;
    // The timers are run down before the events below restart them, so a new request keeps its
    // full time. A timer may go below zero, which does no harm because only values above zero
    // count.
    m_phaseRequestElapsed = 0.0;
    for (double& timer : m_phaseRequestTimers)
        timer -= dt;
    const double cruise = m_active.CruiseAltitude;
    const double altitude = m_sim->Get(Altitude);
    // A cruise altitude of zero means none is entered. Without that test an aircraft close to zero
    // altitude would count as level at cruise.
    const bool atCruise = cruise != 0.0 && std::fabs(altitude - cruise) < 50.0;
    m_cruiseLevelTimer = atCruise ? m_cruiseLevelTimer + dt : 0.0;
    // The aircraft must stay within 50 of the cruise altitude for more than five seconds without a
    // break, as one call outside zeroes the timer. The request is renewed while it stays level and
    // runs on for up to ten seconds after it leaves.
    if (m_cruiseLevelTimer > 5.0)
        m_phaseRequestTimers[0] = 10.0;
    // The comparison is with the previous call, not with the last change reported, so a drift of 1
    // per call never raises this request.
    if (std::fabs(cruise - m_rememberedCruiseAltitude) > 2.0)
        m_phaseRequestTimers[1] = 2.0;
    m_rememberedCruiseAltitude = cruise;
    if (m_active.SequencedTod) {
        m_active.SequencedTod = false;
        m_phaseRequestTimers[2] = 5.0;
    }
    if (m_active.NewDestinationFlag) {
        m_active.NewDestinationFlag = false;
        m_phaseRequestTimers[3] = 5.0;
    }
    // An open INIT A or layout test page on any MCDU renews the request at each call, so it ends
    // about two seconds after the last such page is left.
    for (const auto& mcdu : m_mcdu)
        if (mcdu->GetCurrentPage() == McduPageId::kInitA || mcdu->GetCurrentPage() == McduPageId::kLayoutTest)
            m_phaseRequestTimers[4] = 2.0;
    if (m_active.ActivateApproachRequest) {
        m_active.ActivateApproachRequest = false;
        m_phaseRequestTimers[6] = 2.0;
    }
    // Request 5 has no timer and follows SequencedIlsDecel directly. The other six are on while
    // their timers are above zero.
    for (uint32_t i = 0; i < 7; ++i)
        m_sim->Set(FmsPhaseRequests[i], Byte(i == 5 ? m_active.SequencedIlsDecel : m_phaseRequestTimers[i] > 0.0));
}

void CDualFmc::SendLandingElevation()
{
    // -1000 goes out when no landing elevation is known. The altitude of the plan's end waypoint
    // is preferred, and the city pair's destination elevation is used only when that cannot be
    // read.
    float elevation = -1000.0f;
    waypoint end{};
    const int slot = m_activeRoute.GetLastEndSlot();
    if (slot > 0 && m_activeRoute.GetWayPointData(slot, end))
        elevation = static_cast<float>(end.TgtAlt);
    else if (m_active.CityPairSetUp)
        elevation = static_cast<float>(m_active.DestinationElevation);
    m_sim->Set(FmsLandingElevation, elevation);
    m_sim->Set(FmsTransitionAltitude, static_cast<float>(m_active.TransitionAltitude));
}

void CDualFmc::SendVerticalDeviation()
{
    m_sim->Set(FmsVdev, static_cast<float>(m_active.Vdev));
    m_sim->Set(FmsVdevValid, Byte(m_active.DescentMonitorValid));
}

void CDualFmc::SendApproachType()
{
    m_sim->Set(FmsApproachTypeFirst, m_active.ApproachTypeU);
    m_sim->Set(FmsApproachTypeSecond, m_active.ApproachTypeU);
    for (uint32_t i = 0; i < 3; ++i)
        m_sim->Set(FmsArrivalRunway[i], m_active.ArrivalRunway[3 + i]);
    m_sim->Set(FmsApproachTypeByte, uint8_t{0});
}

void CDualFmc::SendMinima()
{
    m_sim->Set(FmsMda, static_cast<float>(m_active.Mda));
    m_sim->Set(FmsDh, static_cast<float>(m_active.Dh));
    m_sim->Set(FmsApproachSpeed, static_cast<float>(m_active.Vapp));
}

void CDualFmc::SendApproachDeviation()
{
    NdFmsData& nd = m_sim->Record(NdFmsArea);
    // The deviation and its flag are cleared first, so leaving the approach phase cannot leave an
    // old value marked valid.
    nd.ApproachDeviation = 0.0f;
    nd.ApproachDeviationValid = 0;
    const FmsInputBlock& in = m_active.FmsInputs;
    if (in.PhaseOfFlight != ToUnderlying(FmgsPof::Approach))
        return;
    const int slot = m_activeRoute.GetLastEndSlot();
    waypoint end{};
    double distance = 0.0;
    const bool found = slot > 0 && m_activeRoute.GetWayPointData(slot, end);
    if (found) {
        const LonLatPosition here{in.PresentLongitude, in.PresentLatitude, 0.0};
        const LonLatPosition there{end.Longitude, end.Latitude, 0.0};
        distance = GreatCircleDistance(&here, &there);
    }
    // The reference path rises 0.0524 for each metre from the end waypoint. At 10000 m from a
    // field at 100 m it stands at 624 m, so an aircraft at 650 m shows +26, above the path. If no
    // end waypoint is found the distance stays zero and the flag marks the value invalid.
    nd.ApproachDeviation = static_cast<float>(in.Altitude - (m_active.DestinationElevation + 0.0524 * distance));
    nd.ApproachDeviationValid = Byte(found);
}

void CDualFmc::SendDescentRequest()
{
    const uint16_t target = m_sim->Get(FcuTargetAltitudeHundredsOfFeet);
    const uint16_t cruise = m_sim->Get(FmsCruiseAltitude);
    // Both altitudes are in hundreds of feet, so the target must be below 20000 ft and below
    // cruise. A target of 120 under a cruise of 350 qualifies if the route is short enough and
    // holds no step descent.
    const bool request = m_activeRoute.GetRouteDistance() < 370320.82701 && target < 200 && target < cruise &&
                         m_activeRoute.FindWayPointOfType(STEP_DESCENT_WAYPOINT) < 0;
    m_sim->Set(FmsDescentRequest, Byte(request));
}

void CDualFmc::SendTakeOffSpeeds()
{
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_active.FmsInputs.PhaseOfFlight);
    const bool takeOff = phase == FmgsPof::Preflight || phase == FmgsPof::TakeOff;
    const bool entered[3] = {m_active.V1Entered, m_active.VrEntered, m_active.V2Entered};
    const int32_t knots[3] = {m_active.V1, m_active.Vr, m_active.V2};
    // -1 stands for no speed, either not entered or no longer wanted after take-off. Entries are
    // in knots and go out in metres per second: 140 knots becomes about 72.02.
    for (uint32_t i = 0; i < 3; ++i)
        m_sim->Set(FmsTakeOffSpeeds[i],
                   takeOff && entered[i] ? static_cast<float>(knots[i] * kMetresPerSecondPerKnotTo8Places) : -1.0f);
}

void CDualFmc::SetFlexTemperatureWord()
{
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_active.FmsInputs.PhaseOfFlight);
    // The comparison relies on the order of FmgsPof, where each phase up to TakeOff counts as
    // early.
    const bool early = phase <= FmgsPof::TakeOff || phase == FmgsPof::Done;
    // 100 lies outside the -99 to 99 that an entered temperature is limited to, so it cannot be
    // taken for an entry.
    uint16_t word = kNoFlex;
    if (early && m_active.FlexEntered)
        word = static_cast<uint16_t>(LimitValue(-99.0, m_active.FlexTemperature, 99.0));
    m_sim->Set(FmsFlexTemperature, word);
}

void CDualFmc::SetDerateWords()
{
    m_sim->Set(FmsDerate1, Byte(m_active.ClimbDerateD1));
    m_sim->Set(FmsDerate2, Byte(m_active.ClimbDerateD2));
}

void CDualFmc::SendAltitudeTargets()
{
    CWayPoint* to = m_activeRoute.GetToWaypoint();
    // Without a TO waypoint the words keep their last values.
    if (!to)
        return;
    const FmsInputBlock& in = m_active.FmsInputs;
    const double a = std::trunc(m_active.CruiseAltitude * kFeetPerMetre);
    const double t = std::trunc(to->GetTgtAlt() * kFeetPerMetre);
    uint16_t target = HundredsOfFeetRoundedOfFeet(t);
    if (in.Expedite && m_a320Family)
        target = static_cast<uint16_t>(std::max<int16_t>(in.FcuAltitudeHundredsOfFeet, 0));
    m_sim->Set(FcuTargetAltitudeHundredsOfFeet, target);
    m_sim->Set(FmsCruiseAltitude, HundredsOfFeetRoundedOfFeet(a));
    bool valid = true;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    // In the climb phases a target must be at least 1000 ft and at most 50 ft above cruise, with
    // cruise at 5000 ft or more. With cruise at 35000 ft, 35050 passes and 35051 does not. A phase
    // outside both ranges leaves the target valid.
    if (phase >= FmgsPof::Preflight && phase <= FmgsPof::Climb)
        valid = !(t < 1000.0 || t > a + 50.0 || a < 5000.0);
    else if (phase >= FmgsPof::Cruise && phase <= FmgsPof::Approach)
        valid = t >= 1000.0;
    m_sim->Set(FmsTargetAltitudeValid, Byte(valid));

    bool requests[CMessages::kSpeedRequests] = {};
    // The deviation is read back from the published words, which SendVerticalDeviation writes only
    // in slot 1, so it can be a few calls old.
    const bool moreDrag = !in.Expedite && in.ManagedProfile && in.PhaseOfFlight == ToUnderlying(FmgsPof::Descent) &&
                          in.ThrustIdle && m_sim->Get(FmsVdevValid) && m_sim->Get(FmsVdev) >= 200.0f;
    // Slowing for a hold too close ahead to slow for at idle: the speed brakes.
    const bool moreDragForHold = m_moreDragForHold && in.PhaseOfFlight >= ToUnderlying(FmgsPof::Climb) &&
                                 in.PhaseOfFlight <= ToUnderlying(FmgsPof::Descent);
    // One flag drives both the advisory word and the message request, so the two cannot disagree.
    requests[0] = moreDrag || moreDragForHold;
    m_sim->Set(FmsSpeedAdvisory, requests[0] ? kAdvisoryMoreDrag : kAdvisoryNone);
    m_messages[0].SetSpeedRequests(requests);
}

void CDualFmc::ComputeVerticalSpeedCommand()
{
    CWayPoint* to = m_activeRoute.GetToWaypoint();
    if (!to)
        return;
    const FmsInputBlock& in = m_active.FmsInputs;
    int16_t command = 0;
    const bool below = to->GetTgtAlt() < in.StandardAltitude;
    // The command is either 0 or -10. In cruise or in a hold it becomes -10 only when the TO
    // waypoint's target lies below the aircraft's standard altitude. A target at or above that
    // altitude gives 0.
    if ((in.PhaseOfFlight == ToUnderlying(FmgsPof::Cruise) && below) || (m_activeRoute.IsInHold() && below))
        command = -10;
    m_sim->Set(FmsVerticalSpeedCommand, command);
}

void CDualFmc::SendThrustAltitudes()
{
    m_sim->Set(FmsAboveThrustReduction, Byte(m_activePerf.AboveThrustReduction));
    m_sim->Set(FmsAboveAcceleration, Byte(m_activePerf.AboveAcceleration));
    m_sim->Set(FmsAccelerationAltitude, static_cast<float>(m_active.AccAltitude));
    m_sim->Set(FmsGoAroundAccelerationAltitude, static_cast<float>(m_active.GaAccAltitude));
}

void CDualFmc::SendHoldFlag()
{
    m_sim->Set(FmsInHold, Byte(m_activeRoute.IsInHold()));
}

void CDualFmc::SendGreenDotSpeeds()
{
    m_sim->Set(FmsGreenDotSpeeds[0], static_cast<float>(m_active.GreenDotCas));
    m_sim->Set(FmsGreenDotSpeeds[1], static_cast<float>(m_active.GreenDotTas));
    m_sim->Set(FmsGreenDotSpeeds[2], static_cast<float>(m_active.GreenDotMach));
    // The flight augmentation computers compute their own green dot (the
    // PFD's) from the same aircraft state; without a valid weight they show none.
    const FmsInputBlock& in = m_active.FmsInputs;
    m_sim->Set(FmsGreenDotWeight, in.Weight);
    m_sim->Set(FmsGreenDotAltitude, static_cast<float>(in.Altitude));
    m_sim->Set(FmsGreenDotTemperature, in.OutsideAirTemperature);
}

void CDualFmc::SendApproachFlags()
{
    waypoint first{};
    // The type is looked at only when slot 0 could be read, so an empty plan gives false.
    const bool startsAtIntercept = m_activeRoute.GetWayPointData(0, first) && first.Type == ILS_INCPT_WAYPOINT;
    CWayPoint* w = m_activeRoute.GetIlsInterceptWaypoint();
    // This starts as true so that a plan without an intercept waypoint sends 0 in the second
    // approach word.
    bool faf = true;
    int eta = 0;
    if (w) {
        const char* name = w->GetName();
        // Only the first three letters count, so FAF27 also matches. The tests stop at the first
        // difference, so a shorter name is not read past its end.
        faf = name[0] == 'F' && name[1] == 'A' && name[2] == 'F';
        eta = w->GetEta();
    }
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_active.FmsInputs.PhaseOfFlight);
    // An ETA 1500 after the clock counts as ahead. One at or before the clock, or 2100 or more
    // after it, does not.
    const int ahead = eta - m_active.FmsInputs.ClockTime;
    const bool interceptAhead =
        w && ahead > 1 && ahead < 2100 && phase >= FmgsPof::Cruise && phase <= FmgsPof::Approach;
    m_sim->Set(FmsApproachWords[0], Byte(interceptAhead));
    m_sim->Set(FmsApproachWords[1], Byte(!faf));
    m_sim->Set(FmsApproachWords[2], uint8_t{1});
    m_sim->Set(FmsApproachWords[3], Byte(startsAtIntercept));
}
