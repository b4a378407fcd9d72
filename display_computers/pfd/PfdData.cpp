/*
 * Works out what one pilot's primary flight display shows and writes it to that side's output
 * record, one step at a time. Inertial, air data, gear and flap values come from the ARINC buses,
 * the rest from shared simulation fields and the side's ND record. The update runs its parts in a
 * fixed order, because later parts use the speed, altitude and radio altitude that earlier parts
 * have just stored. The ground state and approach scale mode are set near the end, so the parts
 * before them work with the previous step's values. Speeds, altitudes and vertical speeds are
 * handled in metric units, with limits written in knots and feet and converted in place.
 */
#include "display_computers/pfd/PfdData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display_computers/nd/NdDataRecord.h"
#include "environment/Atmosphere.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "performance_tables/PerformanceTables.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"

namespace {

// Signals of bus 1 and bus 3.
constexpr int kSideslipSignal = 13;
constexpr int kFlightPathAngleSignal = 15;
constexpr int kVerticalSpeedSignal = 19;
constexpr int kPitchSignal = 21;
constexpr int kRollSignal = 22;
constexpr int kAltitudeSignal = 40;
constexpr int kBaroSetSignal = 42;
constexpr int kMachSignal = 43;
constexpr int kCasSignal = 44;
constexpr int kAltRateSignal = 47;
constexpr int kGearDiscreteSignal = 56;
constexpr int kFlapLeftSignal = 51;
constexpr int kFlapRightSignal = 52;
constexpr int kSlatLeftSignal = 53;
constexpr int kSlatRightSignal = 54;
constexpr int kRadioAltitudeSignal = 116;
// Units on the buses.
constexpr int kFirstInertialUnit = 4;
constexpr int kFirstAirDataUnit = 1;
constexpr int kGearUnit = 28;
constexpr int kRadioAltimeterUnit = 58;

// Metres. It lies above the 762 m ceiling, so a reading that still holds this start value fails
// the test for being shown.
constexpr double kRadioAltitudeNotShown = 862.0;
constexpr double kRadioAltitudeCeiling = 762.0;
// Metres per second, applied both upwards and downwards while the aircraft is on the ground.
constexpr double kGroundVerticalSpeedLimit = 10.0;
// Flight path angle and drift angle when no heading or track is known.
constexpr float kFlightPathNotShown = 999.0F;

// Flap-speed tables over the flap angle, knots.
struct FlapSpeeds {
    // Degrees, strictly rising from 0. FlapSpeed searches upwards and divides by the gap between
    // neighbours, so an unsorted or repeated angle would break it.
    double angle[5];
    double speed[5];
};
constexpr FlapSpeeds kWideBodyFlapSpeeds{{0, 17, 22, 26, 32}, {330, 242.5, 198.5, 188.5, 182.5}};
constexpr FlapSpeeds kA320FlapSpeeds{{0, 10, 15, 20, 40}, {230, 215.5, 200.5, 185.5, 177.5}};

// Interpolates linearly between the two nearest table angles and returns metres per second,
// although the table is in knots. Angles outside the table take the speed of the nearest end. For
// the A320 at 12.5 degrees, halfway between 215.5 and 200.5 kt, the result is 208 kt before
// conversion.
double FlapSpeed(const FlapSpeeds& t, double angle)
{
    if (angle <= t.angle[0])
        return t.speed[0] * kMetresPerSecondPerKnot;
    // The first upper bound that is not below the angle closes the interval. Angles at or below
    // the first entry have already returned, so index i - 1 exists and the angle lies above it.
    for (int i = 1; i < 5; ++i)
        if (angle <= t.angle[i]) {
            const double f = (angle - t.angle[i - 1]) / (t.angle[i] - t.angle[i - 1]);
            return (t.speed[i - 1] + f * (t.speed[i] - t.speed[i - 1])) * kMetresPerSecondPerKnot;
        }
    return t.speed[4] * kMetresPerSecondPerKnot;
}
} // namespace

// Starts with the wide-body limits of 330 kt and Mach 0.86. The performance tables of both types
// are built, because the type is chosen later through SetA320. A side other than 1 is taken as the
// captain's.
CPfdData::CPfdData(int side, SimBlock* sim)
    : m_sim(sim),
      m_side(side == 1 ? 1 : 0),
      m_vmo(330.0 * kMetresPerSecondPerKnot),
      m_mmo(0.86),
      m_trendFilter(EngineeringFilter::kWashout, 1.0, 1.0),
      m_casFilter(0.5),
      m_vdevFilter(1.0),
      m_atmosphere(std::make_unique<CAtmosphere>(0)),
      m_wideBodyTables(std::make_unique<CA330PerformanceTables>()),
      m_a320Tables(std::make_unique<CA320PerformanceTables>())
{
    for (EngineeringFilter* f : {&m_trendFilter, &m_casFilter, &m_vdevFilter}) {
        f->SetTimeStep(0.1);
        f->FilterPreset(0.0);
    }
    // Without a simulation block there are no bus tables to attach to. The buses stay null and
    // Update returns at once.
    if (sim != nullptr) {
        m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1));
        m_bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3));
    }
}

// Defaulted here, where the classes behind the unique_ptr members are complete types, which their
// deletion requires.
CPfdData::~CPfdData() = default;

// Besides changing the two limits, the flag selects the A320's control panel record, flap lever
// fields, flap-speed table and performance tables in the steps below. Nothing here switches it
// back.
void CPfdData::SetA320()
{
    m_isA320 = true;
    m_vmo = 350.0 * kMetresPerSecondPerKnot;
    m_mmo = 0.82;
}

// The clamp matters because the source is added to a first unit number: inertial sources become
// units 4 to 6 and air data sources units 1 to 3. A larger value would address another kind of
// unit.
void CPfdData::SetSources(int attHdgSource, int airDataSource)
{
    m_attHdgSource = std::clamp(attHdgSource, 0, 2);
    m_airDataSource = std::clamp(airDataSource, 0, 2);
}

PfdOutputRecord& CPfdData::Record()
{
    return m_sim->Record(m_side == 0 ? PfdOutputCaptain : PfdOutputFirstOfficer);
}

// The opposite pilot's record, used for the attitude comparison. It holds whatever that side wrote
// last.
PfdOutputRecord& CPfdData::OtherRecord()
{
    return m_sim->Record(m_side == 0 ? PfdOutputFirstOfficer : PfdOutputCaptain);
}

// Reads a signal from the selected inertial unit. The value is filled in even when the status
// marks it invalid, so callers must look at valid before relying on it.
CPfdData::Signal CPfdData::Inertial(int signal)
{
    const ArincSignalSlot* s = m_bus1->GetSignalSlot(kFirstInertialUnit + m_attHdgSource, signal, m_attHdgSource);
    Signal r{s->status != 0, 0.0};
    // The slot holds the value as raw bytes. Copying them into a double avoids alignment and
    // aliasing trouble.
    std::memcpy(&r.value, s->value, sizeof r.value);
    return r;
}

CPfdData::Signal CPfdData::AirData(int signal)
{
    const ArincSignalSlot* s = m_bus1->GetSignalSlot(kFirstAirDataUnit + m_airDataSource, signal, m_airDataSource);
    Signal r{s->status != 0, 0.0};
    std::memcpy(&r.value, s->value, sizeof r.value);
    return r;
}

void CPfdData::Update(double dt)
{
    // Record() dereferences the simulation block and the signal readers dereference the bus, so
    // nothing may run without both.
    if (m_sim == nullptr || !m_bus1)
        return;
    UpdateTargets();
    UpdateFlightPath();
    UpdateCas(dt);
    UpdateAttitude();
    UpdateHeading();
    UpdateAltitudeAndVerticalSpeed();
    UpdateRadioAltitude();
    UpdateSpeedTrend(dt);
    UpdateMach();
    UpdateMaxSpeed();
    UpdateBaroText();
    UpdateFlightDirector();
    UpdateCharacteristicSpeeds();
    UpdateLandingSystem();
    UpdateDescentDeviation();
    UpdateStickIndicator();
    UpdateSideslip();
    UpdateFmApproachDeviations(dt);

    PfdOutputRecord& r = Record();
    r.metricAltitudeSelected = m_sim->Get(FcuMetricAlt);
    UpdateGroundElevation();
    UpdateDecisionHeight(dt);
    // Any negative minimum is sent as exactly -1, while zero passes through as a value.
    const float mda = m_sim->Get(FmsMda);
    r.mda = mda >= 0.0F ? mda : -1.0F;
    r.spareShort = 0;
    r.maxSpeedStatus = 0;
    // Chosen after the deviation steps, so a new scale mode reaches the deviations in the next
    // step. Moving this call up would change which step fills the scales first.
    UpdateApproachScaleMode();
    UpdateTcasAdvisory(dt);
    // Both sides must be on the ground, so a touchdown on one side still counts as flight. The
    // speed markers below use this new value; the vertical speed, flight director and stick steps
    // have already used the old one.
    m_onGround = m_sim->Get(OnGroundLeft) != 0 && m_sim->Get(OnGroundRight) != 0;
    r.onGround = m_onGround ? 1 : 0;
    UpdateSpeedMarkers();
}

void CPfdData::UpdateTargets()
{
    PfdOutputRecord& r = Record();
    r.targetMachX1000 = static_cast<int16_t>(MachX1000OfMach(m_sim->Get(FcuMachTarget)));
    // Kinds 0 and 3 show the selected altitude, 1 the constraint and 2 the cruise altitude, the
    // last two as managed. An unknown kind leaves the previous target in place.
    switch (m_sim->Get(FcuAltitudeKind)) {
    case 0:
    case 3:
        r.targetAltitude = static_cast<int16_t>(m_sim->Get(FcuAltitudeHundredsOfFeet));
        r.targetAltitudeManaged = 0;
        break;
    case 1:
        r.targetAltitude = static_cast<int16_t>(m_sim->Get(FcuConstraintHundredsOfFeet));
        r.targetAltitudeManaged = 1;
        break;
    case 2:
        r.targetAltitude = static_cast<int16_t>(m_sim->Get(FcuCruiseHundredsOfFeet));
        r.targetAltitudeManaged = 1;
        break;
    default: break;
    }
    r.speedManaged = m_sim->Get(FcuManagedSpeed);
    r.speedManagedCopy = r.speedManaged;
    r.speedSpareFlag = 0;
    r.fcuSpeedTargetAvailable = m_sim->Get(FcuSpeedTargetValid);
    // In the approach and the go-around a managed speed is the autothrust's
    // target from the flight management: the speed of the configuration
    // (green dot clean, then S, F and VAPP as the flaps come out), not the
    // approach bug, which is VAPP from the approach phase's first moment.
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    const bool autothrustTarget = r.speedManaged != 0 && (phase == FmgsPof::Approach || phase == FmgsPof::GoAround);
    // The cast drops the fraction instead of rounding: 69.9 m/s is about 135.87 kt and is sent as
    // 135.
    r.targetSpeed =
        static_cast<int16_t>(autothrustTarget ? m_sim->Get(FcuTargetSpeedMetresPerSecond) * kKnotsPerMetrePerSecond
                                              : m_sim->Get(FcuSpeedTargetKnots));
    r.fcuSelectedHeading = static_cast<int16_t>(m_sim->Get(FcuHeadingTargetDegrees));
    // The selected heading bug hides with the ND's (managed lateral guidance or
    // no heading), as the ND data left it in the previous step, except while a
    // pilot is changing the FCU heading.
    const NdDataRecord& nd = NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
    const uint8_t inhibit = m_sim->Get(HeadingBugInhibitInput);
    r.headingBugInhibit = inhibit;
    // An open change window wins over both hiding conditions. Otherwise the ND flag and the
    // inhibit input must both allow the bug.
    r.headingBugForced = m_fcuChangeWindow || (nd.selectedHeadingHidden != 1 && inhibit == 0) ? 1 : 0;
}

// Copies the director bars and packs their state into one word. A bar that is not to be drawn is
// sent as 90 instead of a command.
void CPfdData::UpdateFlightDirector()
{
    PfdOutputRecord& r = Record();
    const FdBarRecord& fd = m_sim->Record(FdBars[static_cast<uint32_t>(m_side)]);
    const bool pitchHidden = fd.spare[0] != 0, rollHidden = fd.spare[1] != 0;
    r.fdPitchBar = pitchHidden ? 90.0F : static_cast<float>(fd.pitch);
    r.fdRollBar = rollHidden ? 90.0F : static_cast<float>(fd.roll);
    r.fdYawBar = fd.yawModeActive != 0 ? static_cast<float>(fd.yaw) : 90.0F;
    const int pitchMode = m_sim->Get(ActivePitchMode);
    // The values added below are distinct powers of two, each added at most once, so the sum acts
    // as a bit set. Airborne with TRK FPA selected, yaw active, the bars shown and the sensors
    // valid, a pitch mode other than 10 gives 8 + 32 = 40.
    int bits = 0;
    // In flight the reference chooses between 8 and 2. On the ground pitch mode 9 alone sets 2,
    // and pitch mode 10 sets neither because it has its own bit, 16.
    if (!m_onGround && pitchMode != 10)
        bits += m_sim->Get(FcuTrkFpa) != 0 ? 8 : 2;
    else if (pitchMode == 9)
        bits += 2;
    if (fd.yawModeActive != 0)
        bits += 32;
    // This bit has inverted sense: it is set when the director is not shown. Bit 1 below works the
    // same way for invalid sensors.
    if (fd.shown == 0)
        bits += 128;
    if (pitchMode == 10)
        bits += 16;
    if (fd.sensorsValid == 0)
        bits += 1;
    r.fdModeBits = static_cast<int16_t>(bits);
    r.trkFpaSelected = m_sim->Get(FcuTrkFpa);
}

void CPfdData::UpdateLandingSystem()
{
    PfdOutputRecord& r = Record();
    const NavRadioOutputRecord& radios = m_sim->Record(NavRadioOutput);
    const NavSideIlsData& side = radios.sideIls[m_side];
    // Modes 1 and 128 are the landing-system scales. In mode 4 the same deviation words belong to
    // UpdateFmApproachDeviations, so they must not be written here.
    if (r.approachScaleMode == 1 || r.approachScaleMode == 128) {
        // Status 0 shows the index, 1 means the scales are selected without a usable receiver, and
        // 6 means they are not selected.
        const int c = m_lsSelected && m_ilsReceiverValid ? 0 : (m_lsSelected ? 1 : 6);
        // Each scale shows its index only where its own signal is received.
        const int lat = c == 0 && side.localiserValid == 0 ? 1 : c;
        const int vert = c == 0 && side.glideSlopeValid == 0 ? 1 : c;
        const bool blink = m_sim->Get(BlinkPhase30) != 0;
        const int rollMode = m_sim->Get(ActiveRollMode), pitchMode = m_sim->Get(ActivePitchMode);
        // The excessive deviation warning needs more than 100 ft of radio height and mode 7 on at
        // least one axis. Lower down, large deviations keep their plain status.
        if (m_radioAltitudeKept > 100.0 * kMetresPerFoot && (rollMode == 7 || pitchMode == 7)) {
            // Each axis alternates between 5 and its normal status with the blink phase, and only
            // when its own mode is 7. The localiser limit is 0.25 and the glide slope limit 1.0,
            // in either direction.
            r.latDeviationStatus = std::fabs(side.localiserDeviation) > 0.25F && rollMode == 7 && blink ? 5 : lat;
            r.vertDeviationStatus = std::fabs(side.glideSlopeDeviation) > 1.0F && pitchMode == 7 && blink ? 5 : vert;
        } else {
            r.latDeviationStatus = lat;
            r.vertDeviationStatus = vert;
        }
        // The localiser changes sign on its way to the display; the glide slope does not.
        r.latDeviation = -side.localiserDeviation;
        r.vertDeviation = side.glideSlopeDeviation;
    }

    // The station of the side's receiver: the shared data's first 20 bytes.
    NavIlsData station;
    static_assert(sizeof side.sharedHead <= sizeof station);
    // The shared bytes may cover just the head of the structure, so the rest is cleared first and
    // reads as zero.
    std::memset(&station, 0, sizeof station);
    std::memcpy(&station, side.sharedHead, sizeof side.sharedHead);
    // A radio management panel in navigation back-up blanks the DME.
    const bool blanked = m_sim->Record(RmpNavBackup[0]).backup != 0 || m_sim->Record(RmpNavBackup[1]).backup != 0;
    r.ilsDme = static_cast<int16_t>(blanked ? 0 : station.dme);
    r.ilsCourseWord = station.course;
    r.ilsTuned = side.powered;
    // The extra zeroed byte ends the text even when the station's ident fills its whole field.
    char ident[sizeof station.ident + 1] = {};
    std::memcpy(ident, station.ident, sizeof station.ident);
    CopyText(r.ilsIdent, ident, sizeof r.ilsIdent);
    r.ilsFrequency = station.frequency;
    r.overMiddleMarker = radios.overMiddleMarker;
    r.overOuterMarker = radios.overOuterMarker;
    // The amber reminder: the localiser armed for an approach without the landing-system scales.
    r.lsReminder =
        m_sim->Get(ArmedRollMode) == 7 && m_sim->Record(FcuPanelInputA320).apprLamp != 0 && !m_lsSelected ? 1 : 0;
}

void CPfdData::UpdateDescentDeviation()
{
    PfdOutputRecord& r = Record();
    if (r.approachScaleMode != 2)
        return;
    const int pitchMode = m_sim->Get(ActivePitchMode);
    // The deviation is stored even when the status below hides it, which happens without a valid
    // profile or in pitch modes 6, 7 and 8.
    r.descentVdev = m_sim->Get(FmsVdev);
    const bool shown = m_sim->Get(FmsVdevValid) != 0 && pitchMode != 6 && pitchMode != 7 && pitchMode != 8;
    r.descentVdevStatus = shown ? 1 : 6;
}

// Two words serve two purposes: stick position on the ground and a speed range in the descent. A
// reader has to know the ground state and phase before interpreting them.
void CPfdData::UpdateStickIndicator()
{
    PfdOutputRecord& r = Record();
    if (m_onGround) {
        // The side-stick position cross on the ground.
        r.stickPitchOrValue =
            static_cast<int16_t>(99 - static_cast<int>((m_sim->Get(PilotModelCommands[0]) + 30.0) * 1.65));
        // Roll -45 gives 0 and roll 0 gives 49, from 49.5 cut short. Pitch runs the other way: -30
        // gives 99 and 0 gives 50.
        r.stickRollOrValue = static_cast<int16_t>((m_sim->Get(PilotModelCommands[1]) + 45.0) * 1.1);
        r.stickIndicatorShown =
            m_sim->Record(EngineRecords[0]).running != 0 || m_sim->Record(EngineRecords[1]).running != 0 ? 1 : 0;
    } else if (m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Descent)) {
        // In the descent the words carry the managed speed range, low end first, in knots.
        r.stickIndicatorShown = m_sim->Get(FmsSpeedTargetManaged) != 0 && r.speedManaged != 0 ? 1 : 0;
        // The pitch word takes the high end of the range and the roll word the low end.
        r.stickPitchOrValue = m_sim->Get(FmsDescentWindow[1]);
        r.stickRollOrValue = m_sim->Get(FmsDescentWindow[0]);
    } else {
        // Only the flag is cleared; the two words keep their last contents.
        r.stickIndicatorShown = 0;
    }
}

void CPfdData::UpdateSideslip()
{
    PfdOutputRecord& r = Record();
    // With an engine out the flight controls' beta target replaces the
    // sideslip, offset by 90 so that the index knows it.
    if (m_sim->Get(FacEngineOut) != 0 && m_sim->Get(FacDataValid) != 0) {
        const float target = m_sim->Get(FacSideslipTarget);
        // A target of 2 is sent as 92, -2 as -92 and 0 as 90. Ordinary sideslip stays within 0.12
        // either way, so the two ranges cannot overlap.
        r.sideslipIndex = target >= 0.0F ? target + 90.0F : target - 90.0F;
        return;
    }
    const Signal beta = Inertial(kSideslipSignal);
    r.sideslipIndex = static_cast<float>(std::clamp(beta.valid ? beta.value : 0.0, -0.12, 0.12));
}

void CPfdData::UpdateFmApproachDeviations(double dt)
{
    PfdOutputRecord& r = Record();
    // The final approach path and the descent path share one word here.
    const double value = m_sim->Get(FmsVdev);
    if (r.approachScaleMode != 4) {
        // Outside mode 4 the filter follows the current deviation, so on entering the mode the
        // index starts from it and does not sweep in from an old value.
        m_vdevFilter.FilterPreset(value);
        return;
    }
    r.vertDeviation = static_cast<float>(m_vdevFilter.FilterUpdate(value, dt));
    r.vertDeviationStatus = m_sim->Get(FmsVdevValid) != 0 ? 0 : 6;
    // No lateral deviation in metres is published: the scale keeps no index.
    r.latDeviation = 0.0F;
    r.latDeviationStatus = 6;
}

void CPfdData::UpdateGroundElevation()
{
    PfdOutputRecord& r = Record();
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    const bool shown =
        r.cas >= 80.0 * kMetresPerSecondPerKnot && (phase == FmgsPof::Approach || phase == FmgsPof::GoAround);
    // -10000 stands for no ground elevation. The real one is sent from 80 kt upwards in the
    // approach and go-around phases.
    r.groundElevation = shown ? static_cast<float>(m_sim->Get(DisplayGroundElevation)) : -10000.0F;
}

void CPfdData::UpdateTcasAdvisory(double dt)
{
    PfdOutputRecord& r = Record();
    const TcasAreaRecord& tcas = m_sim->Record(TcasArea);
    r.tcasResolutionAdvisory = tcas.resolutionAdvisory;
    r.tcasAdvisoryDirection = tcas.advisoryDirection;
    r.tcasTargetVerticalSpeed = tcas.targetVerticalSpeed;
    const bool advisory = tcas.advisory != 0;
    // Only the start of an advisory resets the timer. It also runs on between advisories, which
    // has no effect because the light tests for the advisory first.
    if (advisory && !m_tcasAdvisoryPrevious)
        m_tcasAdvisoryTimer = 0.0;
    else
        m_tcasAdvisoryTimer += dt;
    m_tcasAdvisoryPrevious = advisory;
    // The light flashes for its first 9 s, then stays.
    r.tcasAdvisoryLight = advisory && (m_tcasAdvisoryTimer >= 9.0 || m_sim->Get(BlinkPhase30) != 0) ? 1 : 0;
}

void CPfdData::UpdateCharacteristicSpeeds()
{
    PfdOutputRecord& r = Record();
    // The concentrator publishes VLS normal, VLS direct, alpha protection,
    // alpha max and stall warning: with the protections (normal law) the
    // VLS, alpha-protection and alpha-max strips, else VLS and the stall
    // warning strip.
    if (m_sim->Get(CharacteristicSpeedFlags[0]) != 0) {
        // Indices 0, 2 and 3 are VLS normal, alpha protection and alpha max. The other branch
        // takes 1 and 4 and leaves charSpeed2 unchanged, so charSpeedAltSet must be read to know
        // what the words mean.
        r.charSpeed1 = static_cast<float>(m_sim->Get(CharacteristicSpeeds[0]));
        r.charSpeed2 = static_cast<float>(m_sim->Get(CharacteristicSpeeds[2]));
        r.charSpeed3 = static_cast<float>(m_sim->Get(CharacteristicSpeeds[3]));
        r.charSpeedAltSet = 1;
    } else {
        r.charSpeed1 = static_cast<float>(m_sim->Get(CharacteristicSpeeds[1]));
        r.charSpeed3 = static_cast<float>(m_sim->Get(CharacteristicSpeeds[4]));
        r.charSpeedAltSet = 0;
    }
    r.charSpeedsValid = m_sim->Get(CharacteristicSpeedFlags[1]);
}

void CPfdData::UpdateSpeedMarkers()
{
    PfdOutputRecord& r = Record();
    // On the ground markers 1 and 2 carry take-off speeds, while marker 3 and the next flap limit
    // keep their last values. In flight the same words carry green dot and F speed.
    if (m_onGround) {
        r.speedMarker1 = m_sim->Get(FmsTakeOffSpeeds[0]);
        r.speedMarker2 = m_sim->Get(FmsTakeOffSpeeds[1]);
        return;
    }
    // The green dot while the slats are in.
    if (m_sim->Get(SlatTargetPublished) > 1.0F)
        r.speedMarker1 = -1.0F;
    else
        r.speedMarker1 = static_cast<float>(m_isA320 ? m_sim->Get(GreenDotSpeed) : m_sim->Get(FmsGreenDotSpeeds[0]));
    bool lever[5];
    for (uint32_t i = 0; i < 5; ++i)
        lever[i] = m_sim->Get(m_isA320 ? FlapLever[i] : FlapLeverDetents[i]) != 0;
    // The flap angle of the configuration the lever selects next.
    double nextAngle = m_isA320 ? 0.0 : 17.0;
    // Tested from the most extended detent down. Detent 1 on the A320 gives 15 degrees and so
    // 200.5 kt; with no match the angle stays 0 and gives 230 kt.
    if (lever[3] || lever[4])
        nextAngle = m_isA320 ? 40.0 : 32.0;
    else if (lever[2])
        nextAngle = m_isA320 ? 20.0 : 26.0;
    else if (lever[1])
        nextAngle = m_isA320 ? 15.0 : 17.0;
    const double weight = m_sim->Get(GrossWeight);
    const double f = (m_isA320 ? m_a320Tables->GetFSpeed(lever[2], weight) : m_wideBodyTables->GetFSpeed(weight)) *
                     kMetresPerSecondPerKnot;
    const double sSpeed =
        (m_isA320 ? m_a320Tables->SSpeed(weight) : m_wideBodyTables->SSpeed(weight)) * kMetresPerSecondPerKnot;
    // S speed belongs to detent 1 and F speed to detents 2 and 3. -1 means no marker.
    r.speedMarker3 = lever[1] ? static_cast<float>(sSpeed) : -1.0F;
    r.speedMarker2 = lever[2] || lever[3] ? static_cast<float>(f) : -1.0F;
    // Shown below 15000 ft, judged by the last valid altitude, so a brief loss of air data does
    // not remove it.
    r.vfeNext = m_altitudeKept < 15000.0 * kMetresPerFoot
                    ? static_cast<float>(FlapSpeed(m_isA320 ? kA320FlapSpeeds : kWideBodyFlapSpeeds, nextAngle))
                    : -1.0F;
}

void CPfdData::UpdateDecisionHeight(double dt)
{
    PfdOutputRecord& r = Record();
    const float dh = m_sim->Get(FmsDh);
    // Zero does not count as set, yet it passes the negative test below and is still sent as a
    // height.
    r.dhSet = dh > 0.0F ? 1 : 0;
    if (dh < 0.0F) {
        r.decisionHeight = -1.0F;
        r.dhAnnunciation = 0;
        m_dhTimer = 0.0;
        return;
    }
    r.decisionHeight = dh;
    // Accumulates time spent below the decision height and drops to zero as soon as the aircraft
    // is back at or above it.
    m_dhTimer = dh > m_radioAltitudeKept ? m_dhTimer + dt : 0.0;
    // Nothing shows for the first 0.1 s, which hides a momentary dip. The annunciation then
    // flashes until 9 s and stays steady after that.
    if (m_dhTimer > 9.0)
        r.dhAnnunciation = 1;
    else if (m_dhTimer > 0.1)
        r.dhAnnunciation = m_sim->Get(BlinkPhase30);
    else
        r.dhAnnunciation = 0;
    // With a decision height of 200 ft the flag sets below 300 ft. Without one, the 400 ft result
    // from UpdateRadioAltitude stands.
    if (dh > 0.0F)
        r.belowDhPlus100 = m_radioAltitudeKept < dh + 100.0 * kMetresPerFoot ? 1 : 0;
}

// Selecting the landing system takes priority over the flight-management scales. Also stores the
// selection and receiver state that UpdateLandingSystem uses in the next step.
void CPfdData::UpdateApproachScaleMode()
{
    PfdOutputRecord& r = Record();
    const EfisPanelOutputRecord& panel = m_sim->Record(m_isA320 ? EfisPanelOutputA320[static_cast<uint32_t>(m_side)]
                                                                : EfisPanelOutputFit7[static_cast<uint32_t>(m_side)]);
    m_lsSelected = panel.buttonPressed[6] != 0;
    m_ilsReceiverValid = m_sim->Get(IlsSignalValid) != 0 && m_sim->Record(NavRadioOutput).sideIls[m_side].powered != 0;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    const bool managedApproach = phase == FmgsPof::Approach && m_sim->Get(FmsApproachTypeSecond) == 3;
    // Mode 13 counts whether active or only armed, so the combined scale appears before the final
    // descent is captured.
    const bool finalMode = m_sim->Get(ActivePitchMode) == 13 || m_sim->Get(ArmedPitchMode) == 13;
    if (m_lsSelected && managedApproach && finalMode)
        r.approachScaleMode = 128;
    else if (m_lsSelected)
        r.approachScaleMode = 1;
    else if (phase == FmgsPof::Descent)
        r.approachScaleMode = 2;
    else if (managedApproach)
        r.approachScaleMode = 4;
    else
        r.approachScaleMode = 0;
}

void CPfdData::UpdateFlightPath()
{
    // The track diamond and the flight path symbol stand at the drift from the
    // heading the side's ND shows; without a heading or a track they have no
    // place.
    PfdOutputRecord& r = Record();
    const NdDataRecord& nd = NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
    if (nd.headingInvalid != 0 || nd.trackInvalid != 0) {
        r.flightPathAngle = kFlightPathNotShown;
        r.driftAngle = kFlightPathNotShown;
        return;
    }
    // The angle is sent as computed even on the ground, where the unit marks it invalid.
    r.flightPathAngle = static_cast<float>(Inertial(kFlightPathAngleSignal).value);
    // The outer call is needed because the difference of two normalised angles can pass 180: track
    // 175 and heading 185 give 175 - (-175) = 350, which becomes -10.
    r.driftAngle = static_cast<float>(NormaliseAngle180(NormaliseAngle180(nd.track) - NormaliseAngle180(nd.heading)));
}

void CPfdData::UpdateCas(double dt)
{
    PfdOutputRecord& r = Record();
    const Signal cas = AirData(kCasSignal);
    // An invalid speed enters the filter as zero, so the stored speed runs down while casInvalid
    // is set.
    const double v = cas.valid ? std::clamp(cas.value, 0.0, 1000.0) : 0.0;
    // A reposition sets the speed at once: the tape starts at it, not swept up from the old one.
    if (m_sim->Get(RunningState) == RS_RESETTING)
        r.cas = static_cast<float>(m_casFilter.FilterPreset(v));
    else
        r.cas = static_cast<float>(m_casFilter.FilterUpdate(v, dt));
    r.casInvalid = cas.valid ? 0 : 1;
}

void CPfdData::UpdateAttitude()
{
    PfdOutputRecord& r = Record();
    const Signal pitch = Inertial(kPitchSignal);
    const Signal roll = Inertial(kRollSignal);
    r.pitch = static_cast<float>(pitch.value);
    r.roll = static_cast<float>(roll.value);
    if (!pitch.valid) {
        r.pitchStatus = 6;
    } else {
        // Attitudes are compared only when both pilots' displays are on and the other side's pitch
        // is valid. Otherwise a dark screen's stale record could raise a false disagreement.
        const PfdOutputRecord& captain = m_sim->Record(PfdOutputCaptain);
        const PfdOutputRecord& firstOfficer = m_sim->Record(PfdOutputFirstOfficer);
        const PfdOutputRecord& other = OtherRecord();
        const bool bothShown =
            other.pitchStatus != 6 && (captain.screensOn & kPfdLOn) != 0 && (firstOfficer.screensOn & kPfdROn) != 0;
        const bool disagree =
            bothShown && (std::fabs(r.pitch - other.pitch) > 2.0F || std::fabs(r.roll - other.roll) > 2.0F);
        r.pitchStatus = disagree ? 4 : 0;
    }
    // Amber when the flight controls have lost the normal law's protections.
    const bool normalLaw =
        m_sim->Get(ElacStateFlags[0]) != 0 || m_sim->Get(ElacStateFlags[1]) != 0 || m_sim->Get(ElacStateFlags[2]) != 0;
    const bool degraded = !normalLaw || m_sim->Get(DirectLawFlag) != 0 || m_sim->Get(AlternateLawFlag) != 0;
    // Invalid roll is reported as 1, whereas invalid pitch is 6; the two status words use
    // different codes.
    r.rollStatus = !roll.valid ? 1 : (degraded ? 4 : 0);
}

void CPfdData::UpdateHeading()
{
    // The heading tape shows the heading the side's ND shows, as the ND data
    // left it in the previous step.
    PfdOutputRecord& r = Record();
    const NdDataRecord& nd = NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
    r.heading = nd.heading;
    r.headingInvalid = nd.headingInvalid;
    r.trueReference = m_sim->Get(TrueReferenceFit7);
}

void CPfdData::UpdateAltitudeAndVerticalSpeed()
{
    PfdOutputRecord& r = Record();
    const Signal altitude = AirData(kAltitudeSignal);
    r.altitude = static_cast<float>(altitude.value);
    r.altitudeInvalid = altitude.valid ? 0 : 1;
    // Keeps the last valid altitude for the speed limit, next flap speed and transition reminder
    // when air data drops out.
    if (altitude.valid)
        m_altitudeKept = altitude.value;

    // The inertial vertical speed is preferred, with the air data altitude rate as stand-by. If
    // both fail, the old number stays in the record and only the status changes.
    Signal vs = Inertial(kVerticalSpeedSignal);
    bool fromAirData = false;
    if (!vs.valid) {
        vs = AirData(kAltRateSignal);
        fromAirData = true;
    }
    if (!vs.valid) {
        r.verticalSpeedStatus = 1;
        return;
    }
    double v = vs.value;
    if (m_onGround)
        v = std::clamp(v, -kGroundVerticalSpeedLimit, kGroundVerticalSpeedLimit);
    r.verticalSpeed = static_cast<float>(v);
    bool caution;
    // Near the ground only descents count: from 1200 ft/min (6.1 m/s) below 1000 ft and from 2000
    // ft/min (10.2 m/s) below 2500 ft. Higher up, 6000 ft/min in either direction triggers the
    // caution.
    if (m_radioAltitudeKept < 1000.0 * kMetresPerFoot)
        caution = v <= -1200.0 * kMetresPerFoot / 60.0;
    else if (m_radioAltitudeKept < 2500.0 * kMetresPerFoot)
        caution = v <= -2000.0 * kMetresPerFoot / 60.0;
    else
        caution = std::fabs(v) >= 6000.0 * kMetresPerFoot / 60.0;
    // The status tells both source and caution: 0 and 4 for inertial, 6 and 5 for air data.
    r.verticalSpeedStatus = fromAirData ? (caution ? 5 : 6) : (caution ? 4 : 0);
}

void CPfdData::UpdateRadioAltitude()
{
    PfdOutputRecord& r = Record();
    double reading = kRadioAltitudeNotShown;
    const bool valid = m_bus1->GetSignalValue(kRadioAltitudeSignal, &reading, ARINC_DOUBLE);
    if (m_bus1->GetLriStatus(kRadioAltimeterUnit) != 0) {
        const bool shown = valid && reading < kRadioAltitudeCeiling;
        r.radioAltitudeStatus = shown ? 0 : 1;
        r.radioAltitude = static_cast<float>(shown ? reading : kRadioAltitudeNotShown);
    } else {
        r.radioAltitudeStatus = 5;
        r.radioAltitude = static_cast<float>(reading);
    }
    // An invalid reading is kept as the ceiling, not as zero, so the decision height and low-level
    // descent checks do not trip on a lost signal.
    m_radioAltitudeKept = valid ? reading : kRadioAltitudeCeiling;
    // Starting values that UpdateDecisionHeight refines later in the step, so this must run before
    // it.
    r.dhSet = 0;
    r.belowDhPlus100 = reading < 400.0 * kMetresPerFoot ? 1 : 0;
}

void CPfdData::UpdateSpeedTrend(double dt)
{
    PfdOutputRecord& r = Record();
    double trend = 0.0;
    if (r.casInvalid != 0)
        m_trendFilter.FilterPreset(0.0);
    else
        trend = m_trendFilter.FilterUpdate(r.cas, dt) * 10.0;
    // The arrow's tip is the current speed plus the trend: 100 m/s with a trend of 3 points at
    // 103. It is hidden for trends within 2 kt and at or below 40 kt of airspeed.
    r.speedTrendTarget = static_cast<float>(r.cas + trend);
    const bool shown = r.casInvalid == 0 && std::fabs(trend) > 2.0 * kMetresPerSecondPerKnot &&
                       r.speedTrendTarget > 0.0F && r.cas > 40.0 * kMetresPerSecondPerKnot;
    r.speedTrendHidden = shown ? 0 : 1;
}

void CPfdData::UpdateMach()
{
    PfdOutputRecord& r = Record();
    const Signal mach = AirData(kMachSignal);
    if (!mach.valid) {
        r.machStatus = 1;
        return;
    }
    r.mach = static_cast<float>(mach.value);
    // With the wide-body limit of 0.86, Mach 0.87 gives 5 and 0.855 gives 4. Slower values show
    // normally above m_machShownAbove and are hidden with 1 below it.
    if (mach.value > m_mmo)
        r.machStatus = 5;
    else if (mach.value > m_mmo - 0.01)
        r.machStatus = 4;
    else if (mach.value > m_machShownAbove)
        r.machStatus = 0;
    else
        r.machStatus = 1;
}

void CPfdData::UpdateMaxSpeed()
{
    PfdOutputRecord& r = Record();
    bool gearDown = false;
    // Any one of the three discretes is enough to apply the gear limit, which then replaces VMO
    // and MMO.
    for (int position : {0, 2, 3})
        gearDown = gearDown || m_bus3->GetDescreteSignal(kGearDiscreteSignal, position, kGearUnit, 0) != 0;
    double limit;
    if (gearDown)
        limit = (m_isA320 ? 280.0 : 250.0) * kMetresPerSecondPerKnot;
    else
        limit = std::min(m_vmo, m_atmosphere->MachToCas(m_mmo, m_altitudeKept));

    auto position = [&](int signal) {
        double v = 0.0;
        if (!m_bus3->GetSignalValue(signal, &v, ARINC_DOUBLE))
            v = 0.0;
        return v;
    };
    // The further extended side governs, so an asymmetry gives the lower limit. A position that
    // cannot be read counts as retracted.
    const double flap = std::max(position(kFlapLeftSignal), position(kFlapRightSignal));
    const double slat = std::max(position(kSlatLeftSignal), position(kSlatRightSignal));
    // Set above VMO so that in the clean configuration the minimum below picks the other limit.
    double flapLimit = m_vmo + 2.5 * kMetresPerSecondPerKnot;
    // Flaps take precedence over slats. An A320 with flaps at 20 degrees and the gear down gets
    // 185.5 kt, below the gear's 280 kt.
    if (flap > 0.2)
        flapLimit = FlapSpeed(m_isA320 ? kA320FlapSpeeds : kWideBodyFlapSpeeds, flap);
    else if (slat > 0.2)
        flapLimit = (m_isA320 ? 231.0 : 241.0) * kMetresPerSecondPerKnot;
    r.maxSpeed = static_cast<float>(std::min(flapLimit, limit));
}

void CPfdData::UpdateBaroText()
{
    PfdOutputRecord& r = Record();
    const Signal baro = AirData(kBaroSetSignal);
    // Hundredths of a hectopascal. 1013.25 has an exact binary form, so the standard setting gives
    // exactly 101325 and the equality tests below can hold.
    const int n = static_cast<int>(baro.value * 100.0);
    const EfisPanelOutputRecord& panel = m_sim->Record(m_isA320 ? EfisPanelOutputA320[static_cast<uint32_t>(m_side)]
                                                                : EfisPanelOutputFit7[static_cast<uint32_t>(m_side)]);
    enum { kInvalid, kStandard, kInHg, kHectopascals };
    int kind = kHectopascals;
    int value = n / 100;
    if (!baro.valid) {
        kind = kInvalid;
        value = 0;
    } else if (n == 101325) {
        kind = kStandard;
        value = 0;
    } else if (panel.baroReference >= 1030.0F) { // the panel holds inHg x 100
        kind = kInHg;
        value = static_cast<int>(panel.baroReference);
    }
    static_assert(sizeof m_baroText == sizeof r.baroText);
    // The text is formatted again only on a change. The kind is compared as well because the
    // standard and invalid settings both have the value 0.
    if (kind != m_baroKind || value != m_baroValue) {
        if (kind == kInvalid)
            FormatText(m_baroText, sizeof m_baroText, "xxxx");
        else if (kind == kStandard)
            FormatText(m_baroText, sizeof m_baroText, "Std");
        else
            FormatText(m_baroText, sizeof m_baroText, "%4d", value);
        m_baroKind = kind;
        m_baroValue = value;
    }
    // Copied every step from the kept text, which restores the first character after the reminder
    // below has blanked it in the record.
    std::memcpy(r.baroText, m_baroText, sizeof r.baroText);

    // The setting flashes when it is not changed at the transition: still
    // local above it in the climb, still standard below it in the descent.
    const double transition = m_sim->Get(FmsTransitionAltitude);
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    // The text stays visible without a usable transition altitude, outside the known phases, and
    // in the half of the blink cycle when the phase is 0.
    if (transition < 10.0 || phase < FmgsPof::Undetermined || phase > FmgsPof::Done || m_sim->Get(BlinkPhase30) == 0)
        return;
    // Relies on the order of the phase values: everything up to cruise counts as climbing,
    // everything after it as descending.
    const bool climbing = phase <= FmgsPof::Cruise;
    const bool remind =
        climbing ? m_altitudeKept > transition && n != 101325 : m_altitudeKept < transition && n == 101325;
    if (remind)
        r.baroText[0] = '\0';
}
