/*
 * Turns the FCU knob selections and the FMGC's managed targets into the speed and altitude targets
 * published to the sim block, and writes the panel's lamps, dots and requests in return. Each step
 * runs PoweredStep if either of two buses is alive, and Reset otherwise. PoweredStep loads the
 * altitude used for Mach conversion first, then settles the speed, the lamps, the altitude and
 * last the change between speed and Mach. The push or pull of a knob is remembered in the managed
 * flags, which decide where each target comes from.
 */
#include "autoflight/AfcsFgpInterface.h"

#include <cmath>
#include <cstring>

#include "autoflight/ApData.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_AfcsFgpInterface Zelk_P_0001_02 AfcsFgpInterface.cpp $Revision: 1.3 $",
                      .headerIdent =
                          "%Z% ZelkP0001_02_AfcsFgpInterface Zelk_P_0001_02 AfcsFgpInterface.h $Revision: 1.2 $",
                      .slot = 21,
                      .tableName = "ZelkP0001_02_AfcsFgpInterface",
                      .tableVersion = "Version 1.3",
                      .tableDescription = "Approach Pb"};

// The aircraft counts as being at an altitude within 50 m of it, while two target altitudes within
// 10 m of each other count as the same one.
constexpr double kFarFromAircraft = 50.0; // m
constexpr double kNear = 10.0;            // m
// Metres for round values in feet: the margin is 100 ft, the floor 18000 ft, the lower band 26500
// to 27500 ft with its middle at 27000, and the upper band 30000 to 31000 ft with its middle at
// 30500.
constexpr double kChangeoverMargin = 30.48;
constexpr double kDescentFloor = 5486.4;
constexpr double kLowerBandLow = 8077.2;
constexpr double kLowerBandHigh = 8382.0;
constexpr double kUpperBandLow = 9144.0;
constexpr double kUpperBandHigh = 9448.8;
constexpr double kLowerBandMid = 8229.6;
constexpr double kUpperBandMid = 9296.4;
constexpr int kPresetSteps = 50;
constexpr int kPulseSteps = 10;

// Knob states of the selection record.
constexpr uint8_t kPushed = 1;
// A push hands the target to the FMGC and a pull takes it back to the knob; turning is only
// reported to the sim block.
constexpr uint8_t kPulled = 2;
constexpr uint8_t kTurning = 4;
} // namespace

ZelkP0001_02_AfcsFgpInterface::ZelkP0001_02_AfcsFgpInterface(SimBlock* sim)
    : SimModel(sim, s_class), m_atmosphere(std::make_unique<CAtmosphere>(0))
{
    // Comes before Reset, which blanks the panel record chosen here.
    SetAircraftType(8);
    Reset();
}

ZelkP0001_02_AfcsFgpInterface::~ZelkP0001_02_AfcsFgpInterface() = default;

// Binds the panel, bus and light records of one fit together with its speed limits. Outside 7 to
// 13 it returns with everything as it was, the stored type included.
void ZelkP0001_02_AfcsFgpInterface::SetAircraftType(int type)
{
    if (type >= 7 && type <= 9) {
        m_display = FcuPanelInputFit7;
        m_selection = FcuPanelOutputFit7;
        m_power1 = ElectricalBuses10[2];
        m_power2 = ElectricalBuses10[3];
        m_efisLights = EfisPanelInputFit7;
        m_mmo = 0.86;
        // In metres per second: about 330 kt here and 350 kt for the A320 fit. SpeedTargetValid
        // converts its knots before comparing.
        m_vmo = 169.7670590172;
    } else if (type >= 10 && type <= 13) {
        m_display = FcuPanelInputA320;
        m_selection = FcuPanelOutputA320;
        m_power1 = ElectricalBuses12[3];
        m_power2 = ElectricalBuses12[6];
        m_efisLights = EfisPanelInputA320;
        m_mmo = 0.82;
        m_vmo = 180.0559716849;
    } else {
        return;
    }
    m_aircraftType = type;
}

// Runs from the constructor and in each step without power, so it must bear repeating. The latches
// are set to false and accepted, which lets the first true condition after power returns count as
// a new edge.
void ZelkP0001_02_AfcsFgpInterface::Reset()
{
    m_managedSpeed = false;
    m_preselectLatch.Set(false).Accept();
    m_previousVnav = false;
    if (m_sim) {
        FcuPanelInputRecord& display = m_sim->Record(m_display);
        display.apAvailable[0] = display.apAvailable[1] = 0;
        display.athrOn = 0;
        display.apprLamp = display.locLamp = display.expedLamp = 0;
        display.apLamps[0] = display.apLamps[1] = display.apLamps[2] = 0;
        display.toSpeedRequest = display.toMachRequest = 0;
        display.blanked = 1;
    }
    m_previousAnyEngaged = false;
    m_pulseCount = 0;
    m_changeoverLatch.Set(false).Accept();
    m_metricAltLatch.Set(false).Accept();
    m_changeoverTimer = 0.0;
    m_toMach = m_toSpeed = false;
    m_presetCounter = 0;
}

void ZelkP0001_02_AfcsFgpInterface::SelectSpeedAndAltitude()
{
    m_managedSpeed = false;
    m_managedAltitude = false;
    m_descentCleared = false;
    // Forgetting the old mode keeps its end from being seen as an edge in the next step, which
    // would cancel a push of the altitude knob made in that step.
    m_previousVnav = false;
    // The panel reads the dot before this model's next step: lit, its window
    // would follow the old managed target over the speed a reset selects.
    if (m_sim) {
        FcuPanelInputRecord& display = m_sim->Record(m_display);
        display.managedDots[0] = 0;
        display.speedDashed = 0;
        m_sim->Set(FcuManagedSpeed, uint8_t{0});
    }
}

void ZelkP0001_02_AfcsFgpInterface::Update(double dt)
{
    m_stepTime = dt;
    m_powered = m_sim->Record(m_power1).powered != 0 || m_sim->Record(m_power2).powered != 0;
    if (m_powered)
        PoweredStep();
    else
        Reset();
}

// Depends on the conversion altitude that PoweredStep loads at its start; called earlier it would
// use the altitude of the last step.
double ZelkP0001_02_AfcsFgpInterface::MachToCasKnots(double mach) const
{
    return m_atmosphere->MachToCas(mach, m_conversionAltitudeMetres) * kKnotsPerMetrePerSecond;
}

void ZelkP0001_02_AfcsFgpInterface::PoweredStep()
{
    FcuPanelInputRecord& display = m_sim->Record(m_display);
    const FcuPanelOutputRecord& selection = m_sim->Record(m_selection);
    display.blanked = 0;
    m_sim->Record(FcuSelectionCopy) = selection;
    m_conversionAltitudeMetres = m_sim->Get(AutothrustAltitude);
    display.conversionAltitudeMetres = static_cast<float>(m_conversionAltitudeMetres);
    // The third lamp of this array is the autothrust's, lit when it is active or merely armed; the
    // two autopilots have the first two.
    display.apLamps[2] = m_sim->Get(AthrActive) || m_sim->Get(AthrArmed);
    UpdateSpeedTarget(display, selection);
    m_sim->Set(FcuManagedSpeed, static_cast<uint8_t>(m_managedSpeed));
    m_sim->Set(FcuSpeedTargetKnots, m_speedTargetKnots);
    m_sim->Set(FcuMachTarget, m_machTarget);
    m_sim->Set(FcuSpeedTargetValid, static_cast<uint8_t>(SpeedTargetValid()));
    display.navValid = m_sim->Get(FmsNavValid);
    // Written before UpdateAltitudeTarget, which reads the FCU altitude back from this field.
    m_sim->Set(FcuAltitudeHundredsOfFeet, static_cast<double>(selection.altitudeHundredsOfFeet));
    m_sim->Set(FcuHeadingTargetDegrees, static_cast<double>(selection.headingDegrees));
    m_sim->Set(FcuVsFeetPerMinuteOrFpaTenths, static_cast<double>(selection.vsFeetPerMinuteOrFpaTenths));
    m_sim->Set(FcuTrkFpa, selection.trkFpaMode);
    m_sim->Set(FcuFpaTargetDegrees,
               selection.trkFpaMode ? DegreesOfFpaTenths(selection.vsFeetPerMinuteOrFpaTenths) : 0.0);
    // The array order is speed, altitude, V/S, heading, which is not the order of these lines.
    m_sim->Set(FcuKnobTurning[1], static_cast<uint8_t>(selection.altitudeEvent == kTurning));
    m_sim->Set(FcuKnobTurning[3], static_cast<uint8_t>(selection.headingEvent == kTurning));
    m_sim->Set(FcuKnobTurning[2], static_cast<uint8_t>(selection.vsEvent == kTurning));
    m_sim->Set(FcuKnobTurning[0], static_cast<uint8_t>(selection.speedEvent == kTurning));
    display.athrOn = m_sim->Get(AthrOn);
    display.apAvailable[0] = m_sim->Get(AutopilotAvailable1);
    display.apAvailable[1] = m_sim->Get(AutopilotAvailable2);
    display.apLamps[0] = m_sim->Get(AutopilotEngaged1);
    display.apLamps[1] = m_sim->Get(AutopilotEngaged2);

    const int activeVertical = m_sim->Get(ActivePitchMode);
    const int armedVertical = m_sim->Get(ArmedPitchMode);
    const int activeLateral = m_sim->Get(ActiveRollMode);
    const int armedLateral = m_sim->Get(ArmedRollMode);
    // The flare and the roll-out end the approach APPR flew: its light stays
    // lit through them, and LOC, never pressed, stays dark.
    const bool appr = armedVertical == PM_GS || activeVertical == PM_GS_CAPTURE || activeVertical == PM_GS ||
                      activeVertical == PM_FLARE || activeVertical == PM_FINAL || activeLateral == RM_APP_NAV ||
                      armedLateral == RM_APP_NAV || armedVertical == PM_FINAL;
    display.apprLamp = appr;
    display.locLamp = !appr && (armedLateral == RM_LOC || activeLateral == RM_LOC || activeLateral == RM_LOC_CAPTURE);
    display.expedLamp = activeVertical == 11 || m_sim->Get(ExpediteShown);
    display.managedDots[0] = m_managedSpeed;

    UpdateAltitudeTarget(selection);
    // The ground state is still that of the last step, because UpdateEngagementPulse refreshes it
    // further down. On the ground the armed mode is enough to light the dot.
    display.managedDots[2] = activeVertical == 12 || (m_onGround && armedVertical == 12);

    // Has to follow the lamp logic above, since it overwrites those lamps.
    UpdateLightTest(display);
    UpdateEngagementPulse(display);
    UpdateChangeover(display, m_sim->Get(RepositionFlag) != 0);
    // One integer carries either unit: Mach 0.78 is sent as 780, and 249.6 kt becomes 250 through
    // the added half before the cast.
    display.targetSpeedKnotsOrMachX1000 =
        static_cast<int32_t>(m_machFlag ? MachX1000OfMach(m_machTarget) : m_speedTargetKnots + 0.5);
    display.pullSpeedKnotsOrMachX1000 =
        static_cast<int32_t>(m_sim->Get(SpdMachMode) == 1 ? MachX1000OfMach(m_sim->Get(MachNumber))
                                                          : m_sim->Get(IndicatedAirspeed) * kKnotsPerMetrePerSecond);
    // Toggles once per press; a button held down changes nothing more.
    if (m_metricAltLatch.Set(selection.button8Pressed != 0).BecameSet())
        m_sim->Set(FcuMetricAlt, static_cast<uint8_t>(!m_sim->Get(FcuMetricAlt)));
}

void ZelkP0001_02_AfcsFgpInterface::UpdateSpeedTarget(FcuPanelInputRecord& display,
                                                      const FcuPanelOutputRecord& selection)
{
    if (selection.speedEvent == kPushed)
        m_managedSpeed = true;
    else if (selection.speedEvent == kPulled)
        m_managedSpeed = false;

    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    int preset = 0;
    if (phase == FmgsPof::Climb) {
        // A preselected value takes effect when this condition becomes true, not for as long as it
        // is true, so a later push to managed speed is not undone in the next step. Phases other
        // than climb and cruise clear the latch and so arm it again.
        m_preselectLatch.Set(m_sim->Get(FmsClimbPreselectState) == 0);
        preset = m_sim->Get(FmsClimbPreselectValue);
    } else if (phase == FmgsPof::Cruise) {
        m_preselectLatch.Set(m_sim->Get(FmsCruisePreselectState) == 0);
        preset = m_sim->Get(FmsCruisePreselectValue);
    } else {
        m_preselectLatch.Set(false);
    }
    // The preset sets the count to -50, and the request is withdrawn once the count passes zero,
    // on the 51st step after. Until then the panel can read the request in several steps.
    ++m_presetCounter;
    if (m_presetCounter > 0)
        display.speedSetRequestKnotsOrMachX1000 = 0;
    int knotsOrMachX1000 = selection.speedKnotsOrMachX1000;
    if (m_preselectLatch.BecameSet()) {
        m_managedSpeed = false;
        // The preset replaces the knob value in this very step, because the selection record was
        // read before the panel received the request.
        knotsOrMachX1000 = preset;
        display.speedSetRequestKnotsOrMachX1000 = static_cast<uint32_t>(preset);
        m_presetCounter = -kPresetSteps;
    }

    if (m_managedSpeed) {
        display.speedDashed = 1;
        const double fmgcMach = MachOfMachX1000(m_sim->Get(FcuTargetMachX1000));
        const double fmgcSpeedMetresPerSecond = m_sim->Get(FcuTargetSpeedMetresPerSecond);
        // An FMGC Mach above 0.39 makes this a Mach target; otherwise its speed is used. The knots
        // are filled in either way, so readers of the speed field have a value under a Mach target
        // too.
        if (fmgcMach > 0.39) {
            m_machTarget = fmgcMach;
            m_machFlag = true;
            m_speedTargetKnots = MachToCasKnots(fmgcMach);
        } else {
            m_machTarget = 0.0;
            m_machFlag = false;
            m_speedTargetKnots = fmgcSpeedMetresPerSecond * kKnotsPerMetrePerSecond;
        }
        return;
    }
    display.speedDashed = 0;
    // A window value below 10 means no target, and both published targets become zero.
    if (knotsOrMachX1000 < 10) {
        m_machTarget = m_speedTargetKnots = 0.0;
        m_machFlag = false;
    } else if (IsMachForInterface(knotsOrMachX1000)) {
        m_machTarget = MachOfMachX1000(knotsOrMachX1000);
        m_machFlag = true;
        m_speedTargetKnots = MachToCasKnots(m_machTarget);
    } else {
        m_speedTargetKnots = knotsOrMachX1000;
        m_machTarget = 0.0;
        m_machFlag = false;
    }
}

bool ZelkP0001_02_AfcsFgpInterface::SpeedTargetValid() const
{
    // A speed selected by the pilot is accepted as it is; the tests below concern managed targets
    // alone.
    if (!m_managedSpeed)
        return true;
    if (m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Approach) && m_sim->Get(FmsApproachSpeed) < 1.0f)
        return false;
    // Stricter than the 0.39 test in UpdateSpeedTarget: a managed Mach of 0.395 is followed as
    // Mach but reported invalid here.
    if (m_machTarget > 0.0)
        return m_machTarget >= 0.4 && m_machTarget <= m_mmo;
    const double speed = m_speedTargetKnots * kMetresPerSecondPerKnotTo10Places;
    return speed >= 1.0 && speed <= m_vmo;
}

// Takes the FCU altitude a, the constraint b, the cruise level c and the aircraft's height h.
// Codes 5 to 9 mean the constraint is above, 10 to 14 below, and lower codes within 50 m. With h
// 1000, a 3000, b 2000 and c 10000 the code is 5 and the constraint is chosen; with a at 1500,
// which is reached first, it is 9 and the FCU altitude wins.
int ZelkP0001_02_AfcsFgpInterface::ClassifyAltitudes(double a, double b, double c, double h)
{
    auto near = [](double x, double y) { return std::fabs(x - y) <= kNear; };
    const bool aAboveB = a > b + kNear;
    const bool aBelowB = a < b - kNear;
    if (b > h + kFarFromAircraft) {
        if (near(b, c))
            return near(a, c) ? 8 : (aBelowB ? 9 : 7);
        return near(a, b) ? 6 : (aBelowB ? 9 : 5);
    }
    if (b < h - kFarFromAircraft) {
        if (near(b, c))
            return near(a, c) ? 14 : (aAboveB ? 12 : 11);
        return near(a, b) ? 13 : (aAboveB ? 12 : 10);
    }
    if (near(b, c))
        return near(a, c) ? 3 : 1;
    return near(a, b) ? 4 : 0;
}

// The kind tells whose altitude it is: 0 the FCU's, 1 the constraint, 2 the cruise level, 3 all of
// them within the near tolerance. Case 11 returns b with kind 2, which works because b and c are
// then within 10 m. Unlisted codes fall back to the FCU altitude.
ZelkP0001_02_AfcsFgpInterface::AltitudeChoice ZelkP0001_02_AfcsFgpInterface::ChooseAltitude(int altitudeCase, double a,
                                                                                            double b, double c)
{
    switch (altitudeCase) {
    case 0: return {1, b};
    case 1: return {2, c};
    case 3: return {3, a};
    case 4: return {1, b};
    case 5: return {1, b};
    case 6: return {1, b};
    case 7: return {2, c};
    case 8: return {3, a};
    case 9: return {0, a};
    case 10: return {1, b};
    case 11: return {2, b};
    case 12: return {0, a};
    case 13: return {1, b};
    case 14: return {3, a};
    default: return {0, a};
    }
}

void ZelkP0001_02_AfcsFgpInterface::UpdateAltitudeTarget(const FcuPanelOutputRecord& selection)
{
    const double constraintHundredsOfFeet = m_sim->Get(FcuTargetAltitudeHundredsOfFeet);
    const double cruiseHundredsOfFeet = m_sim->Get(FmsCruiseAltitude);
    m_sim->Set(FcuConstraintHundredsOfFeet, constraintHundredsOfFeet);
    m_sim->Set(FcuCruiseHundredsOfFeet, cruiseHundredsOfFeet);
    m_fcuAltitudeMetres = MetresOfHundredsOfFeetFolded(m_sim->Get(FcuAltitudeHundredsOfFeet));
    m_constraintAltitudeMetres = MetresOfHundredsOfFeetFolded(constraintHundredsOfFeet);
    m_cruiseAltitudeMetres = MetresOfHundredsOfFeetFolded(cruiseHundredsOfFeet);

    if (selection.altitudeEvent == kPushed)
        m_managedAltitude = true;
    else if (selection.altitudeEvent == kPulled)
        m_managedAltitude = false;
    const bool vnav = m_sim->Get(ActivePitchMode) == 12;
    // Leaving pitch mode 12 ends managed altitude. The test follows the knob events, so it
    // overrides a push made in the same step.
    if (m_previousVnav && !vnav)
        m_managedAltitude = false;
    m_previousVnav = vnav;

    // Leaving the cruise level downwards takes the pilot's push of the altitude knob with the FCU altitude
    // already set below it: a lower FCU altitude alone, even past the T/D, keeps the aircraft level.
    const bool fcuBelowCruise = m_fcuAltitudeMetres < m_cruiseAltitudeMetres - kNear;
    if (selection.altitudeEvent == kPushed && fcuBelowCruise)
        m_descentCleared = true;
    // The clearance lapses with a pull or when the FCU altitude is set back to the cruise level,
    // so another push is then needed.
    if (!m_managedAltitude || !fcuBelowCruise)
        m_descentCleared = false;

    // The FCU altitude stands unless altitude is managed and the FMS target is valid.
    AltitudeChoice choice{0, m_fcuAltitudeMetres};
    if (m_managedAltitude && m_sim->Get(FmsTargetAltitudeValid)) {
        m_previousAltitudeCase = ClassifyAltitudes(m_fcuAltitudeMetres, m_constraintAltitudeMetres,
                                                   m_cruiseAltitudeMetres, m_conversionAltitudeMetres);
        choice = ChooseAltitude(m_previousAltitudeCase, m_fcuAltitudeMetres, m_constraintAltitudeMetres,
                                m_cruiseAltitudeMetres);
    }
    const bool atCruise = m_cruiseAltitudeMetres > 0.0 &&
                          std::fabs(m_conversionAltitudeMetres - m_cruiseAltitudeMetres) <= kFarFromAircraft;
    // With a cruise level of 10000 m, the aircraft at 10020 m and 3000 m on the FCU, the choice
    // would be below 9990 m, so 10000 m is kept until the push described above. A cruise altitude
    // of zero switches this hold off.
    if (m_managedAltitude && atCruise && !m_descentCleared && choice.target < m_cruiseAltitudeMetres - kNear)
        choice = {2, m_cruiseAltitudeMetres};
    m_altitudeKind = choice.kind;
    m_sim->Set(FcuAltitudeTargetMetres, choice.target);
    m_sim->Set(FcuAltitudeKind, int32_t{choice.kind});
    m_sim->Set(FcuManagedAltitude, static_cast<uint8_t>(m_managedAltitude));
}

void ZelkP0001_02_AfcsFgpInterface::UpdateLightTest(FcuPanelInputRecord& display)
{
    // Nothing has to be restored when the test ends, since PoweredStep writes these lamps anew in
    // each step.
    if (!m_sim->Get(LightsTest)) {
        display.lampTest = 0;
        return;
    }
    const uint8_t on = m_powered ? 1 : 0;
    display.athrOn = display.apAvailable[0] = display.apAvailable[1] = on;
    display.apprLamp = display.locLamp = display.expedLamp = on;
    display.apLamps[0] = display.apLamps[1] = display.apLamps[2] = on;
    display.lampTest = on;
}

void ZelkP0001_02_AfcsFgpInterface::UpdateEngagementPulse(const FcuPanelInputRecord& display)
{
    // All three gear contacts must be made. UpdateChangeover runs after this method and relies on
    // the fresh value.
    m_onGround = m_sim->Get(OnGroundNose) && m_sim->Get(OnGroundLeft) && m_sim->Get(OnGroundRight);
    const bool anyEngaged = m_sim->Get(AthrActive) || display.apLamps[0] || display.apLamps[1] ||
                            m_sim->Record(m_efisLights[0]).Lamp(5) || m_sim->Record(m_efisLights[1]).Lamp(5);
    // Needs a change from nothing engaged to something engaged while airborne. The previous state
    // is stored on the ground too, so a system engaged before take-off causes no pulse at
    // lift-off.
    if (anyEngaged && !m_previousAnyEngaged && !m_onGround) {
        m_sim->Set(FcuEngagementPulse, uint8_t{1});
        // The count is lowered in this same step and the flag is cleared below zero, so it stands
        // for ten steps and goes off in the eleventh.
        m_pulseCount = kPulseSteps;
    }
    m_previousAnyEngaged = anyEngaged;
    --m_pulseCount;
    if (m_pulseCount < 0)
        m_sim->Set(FcuEngagementPulse, uint8_t{0});
}

void ZelkP0001_02_AfcsFgpInterface::UpdateChangeover(FcuPanelInputRecord& display, bool resetRequest)
{
    const double h = m_sim->Get(PressureAltitude);
    const double a = m_fcuAltitudeMetres;
    // The direction comes from the FCU altitude, not from the vertical speed: more than 100 ft
    // above or below the aircraft. A descent also has to be above 18000 ft.
    const bool climbing = a > h + kChangeoverMargin && !m_onGround;
    const bool descending = a < h - kChangeoverMargin && !m_onGround && h > kDescentFloor;
    // With managed speed the change follows the unit the FMGC target already has; with selected
    // speed the altitude bands below decide.
    if (m_managedSpeed) {
        m_toMach = climbing && m_machFlag;
        m_toSpeed = descending && m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Descent) && !m_machFlag;
    } else {
        m_toMach = m_toSpeed = false;
    }
    m_inLowerBand = h >= kLowerBandLow && h <= kLowerBandHigh;
    m_inUpperBand = h >= kUpperBandLow && h <= kUpperBandHigh;
    // Band and middle together leave 27000 to 27500 ft for the change to Mach: it is asked for at
    // 27200 ft, but not at 28000. The descent likewise asks for speed between 30000 and 30500 ft.
    if (!m_managedSpeed && climbing && h > kLowerBandMid) {
        m_toMach = m_inLowerBand;
        m_toSpeed = false;
    }
    if (!m_managedSpeed && descending && h < kUpperBandMid) {
        m_toMach = false;
        m_toSpeed = m_inUpperBand;
    }
    if ((!climbing && !descending) || m_onGround || resetRequest)
        m_toMach = m_toSpeed = false;
    // A new request starts a one-second timer. The condition may last longer, but the panel sees
    // the request only within that second, and loses it sooner if the condition ends.
    if (m_changeoverLatch.Set(m_toMach || m_toSpeed).BecameSet())
        m_changeoverTimer = 1.0;
    m_changeoverTimer -= m_stepTime;
    if (m_changeoverTimer >= 0.0) {
        display.toSpeedRequest = m_toSpeed;
        display.toMachRequest = m_toMach;
    } else {
        display.toSpeedRequest = display.toMachRequest = 0;
    }
    if (display.toSpeedRequest)
        m_sim->Set(SpdMachMode, int32_t{0});
    if (display.toMachRequest)
        m_sim->Set(SpdMachMode, int32_t{1});
    // Stands last so that on the ground the mode is speed whatever was requested above.
    if (m_onGround)
        m_sim->Set(SpdMachMode, int32_t{0});
}
