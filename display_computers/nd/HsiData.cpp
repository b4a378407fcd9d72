/*
 * Fills one side's navigation display record each step from the inertial and air data signals of
 * bus 1, the EFIS panel, the radios and the flight management data. Update calls the parts in an
 * order that counts: the mode decides which layout the later parts write, and the wind is worked
 * out from the speeds and angles just put in the record. What must survive a step, such as the
 * last valid position, the range, the filters and the chosen option, is kept in members. The
 * terrain and TCAS parts write both sides' records, the others only their own side's.
 */
#include "display_computers/nd/HsiData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display_computers/nd/NdDataRecord.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"

namespace {
constexpr double kTasShownFrom = 100.0 * kMetresPerSecondPerKnot;

// Signals of bus 1.
constexpr int kLatitudeSignal = 17;
constexpr int kLongitudeSignal = 18;
constexpr int kHeadingSignal = 20;
constexpr int kGroundSpeedSignal = 23;
constexpr int kTrackSignal = 29;
constexpr int kTasSignal = 48;
constexpr int kFirstInertialUnit = 4;
constexpr int kFirstAirDataUnit = 1;

constexpr double kWindFreezeTime = 3.0;    // s after the heading last moved
constexpr double kHeadingMoving = 0.01;    // degrees per step
constexpr double kWindFilterStep = 0.025;  // filter time step while the heading is steady
constexpr double kWindFrozenStep = 1e-05;  // ... and while it moves
constexpr double kWindDirectionJump = 5.0; // degrees: the direction filter restarts beyond
constexpr int kWindFreezeSteps = 100;      // raw wind after a reset or a position freeze

// Push-button bytes of the panel record for the options in option order
// (VOR.D, NDB, WPT, ARPT, CSTR), and the lamps they light.
constexpr int kOptionButton[5] = {2, 3, 1, 4, 0};
} // namespace

// A side of 1 is kept as index 1 and anything else becomes 0, so m_side can index the per-side
// records without a range test. Without a simulation block no bus is made, and Update then returns
// at once.
CHsiData::CHsiData(int side, SimBlock* sim)
    : m_sim(sim), m_side(side == 1 ? 1 : 0), m_windSpeedFilter(40.0), m_windDirFilter(40.0), m_tasFilter(2.0)
{
    for (EngineeringFilter* f : {&m_windSpeedFilter, &m_windDirFilter, &m_tasFilter}) {
        f->SetTimeStep(0.01);
        f->FilterPreset(0.0);
    }
    if (sim != nullptr)
        m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1));
}

CHsiData::~CHsiData() = default;

int CHsiData::ModeFor(int modeSelector)
{
    switch (modeSelector) {
    case 0: return kNdModeNav;
    case 1: return kNdModeArc;
    case 2: return kNdModePlan;
    case 3: return kNdModeEngine;
    case 6: return kNdModeIls;
    case 7: return kNdModeVor;
    default: return 0;
    }
}

int CHsiData::RangeFor(int mode, int rangeSelector)
{
    static constexpr int kArc[6] = {40, 80, 160, 320, 10, 20}; // selectors 0..3, 6, 7
    static constexpr int kRose[6] = {20, 40, 80, 160, 5, 10};
    int index = -1;
    // Positions 0 to 3 index the tables directly, and 6 and 7 move down to 4 and 5; selector 6
    // gives 10 in ARC and 5 in the other modes.
    if (rangeSelector >= 0 && rangeSelector <= 3)
        index = rangeSelector;
    else if (rangeSelector == 6 || rangeSelector == 7)
        index = rangeSelector - 2;
    // An unassigned selector gives -1 in ARC, PLAN and NAV, so the caller keeps its last range;
    // the rose modes get 0.
    if (index < 0)
        return mode == kNdModeArc || mode == kNdModePlan || mode == kNdModeNav ? -1 : 0;
    return mode == kNdModeArc ? kArc[index] : kRose[index];
}

int CHsiData::InertialSource() const
{
    // The result is 0 to 2 and is added to kFirstInertialUnit: the captain's selector at 7 gives
    // 2, hence unit 6. A position not listed falls back to source 0 on both sides.
    switch (m_attHdgSelector) {
    case 0: return m_side == 0 ? 0 : 1;
    case 1: return m_side == 0 ? 0 : 2;
    case 7: return m_side == 0 ? 2 : 1;
    default: return 0;
    }
}

CHsiData::Signal CHsiData::Inertial(int signal)
{
    const int source = InertialSource();
    const ArincSignalSlot* s = m_bus1->GetSignalSlot(kFirstInertialUnit + source, signal, source);
    Signal r{s->status != 0, 0.0};
    // The slot holds raw bytes, so they are copied rather than cast. The value comes back even
    // when the status is 0; callers must look at valid before relying on it.
    std::memcpy(&r.value, s->value, sizeof r.value);
    return r;
}

CHsiData::Signal CHsiData::AirData(int signal)
{
    const ArincSignalSlot* s = m_bus1->GetSignalSlot(kFirstAirDataUnit + m_airDataSource, signal, m_airDataSource);
    Signal r{s->status != 0, 0.0};
    std::memcpy(&r.value, s->value, sizeof r.value);
    return r;
}

NdDataRecord& CHsiData::Record()
{
    return NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
}

void CHsiData::Update(double dt)
{
    if (m_sim == nullptr || !m_bus1)
        return;
    NdDataRecord& r = Record();
    const Signal latitude = Inertial(kLatitudeSignal), longitude = Inertial(kLongitudeSignal);
    // Each coordinate holds its last valid value through a signal loss, while m_positionValid
    // reports the loss, so the position stands still rather than jumping to whatever the slot
    // holds.
    if (latitude.valid)
        m_latitude = latitude.value;
    if (longitude.valid)
        m_longitude = longitude.value;
    m_positionValid = latitude.valid && longitude.valid;

    const EfisPanelOutputRecord& panel = m_sim->Record(m_isA320 ? EfisPanelOutputA320[static_cast<uint32_t>(m_side)]
                                                                : EfisPanelOutputFit7[static_cast<uint32_t>(m_side)]);
    UpdateMode(r, panel.modeKnob, panel.rangeKnob);
    UpdateSpeedsAndAngles(r, dt);
    UpdateWind(r, dt);
    const PfdOutputRecord& pfd = m_sim->Record(m_side == 0 ? PfdOutputCaptain : PfdOutputFirstOfficer);
    r.aboveTransition = pfd.altitude > m_sim->Get(FmsTransitionAltitude) ? 1 : 0;
    UpdateTerrainInputs();
    UpdateTcas();
    UpdateClockText(r);
    UpdateOptions(r);
    UpdateNavaids(r, panel);
    // The wide-body FM source selector puts a side on the other side's flight management.
    r.offsideFmControl = m_sim->Get(FmSourceSelectorFit7) == (m_side == 0 ? 1 : 7) ? 1 : 0;

    const int mode = r.mode;
    // A change sets the count to 10 and every unchanged step takes one off, so the flag is up for
    // ten steps: the one with the change and nine after it. The knob is compared too, because a
    // turn to an unassigned position leaves the mode as it was.
    if (mode != m_lastMode || panel.modeKnob != m_lastSelector)
        m_modeChangeCount = 10;
    else if (m_modeChangeCount > 0)
        --m_modeChangeCount;
    r.modeChanged = m_modeChangeCount > 0 ? 1 : 0;
    m_lastMode = mode;
    m_lastSelector = panel.modeKnob;
    r.positionValid = m_positionValid ? 1 : 0;
}

void CHsiData::UpdateMode(NdDataRecord& r, int modeSelector, int rangeSelector)
{
    const int mode = ModeFor(modeSelector);
    // An unassigned position leaves mode, range and position in the record exactly as the last
    // good one set them.
    if (mode == 0)
        return;
    r.mode = mode;
    if (mode == kNdModeEngine)
        return;
    const int range = RangeFor(mode, rangeSelector);
    if (range >= 0)
        m_range = static_cast<int16_t>(range);
    if (mode == kNdModeArc || mode == kNdModeNav || mode == kNdModePlan) {
        r.latitude = m_latitude;
        r.longitude = m_longitude;
        r.rangeNm = m_range;
        const int roll = m_sim->Get(ActiveRollMode);
        r.lateralNavMode = roll == 5 || roll == 13 ? 1 : 0;
        r.vnavMode = m_sim->Get(ActivePitchMode) == 12 ? 1 : 0;
        r.speedManaged = m_sim->Get(FcuManagedSpeed);
        return;
    }
    // The rose modes carry the range and the position in their own layout.
    uint8_t* tail = reinterpret_cast<uint8_t*>(&r) + 216;
    // The layout at byte 216 is the 16-bit range, two bytes left alone, then latitude and
    // longitude as 32-bit floats at 4 and 8. These offsets must move together with the record's
    // layout.
    const int16_t roseRange = static_cast<int16_t>(range < 0 ? 0 : range);
    const float lat = static_cast<float>(m_latitude), lon = static_cast<float>(m_longitude);
    std::memcpy(tail, &roseRange, sizeof roseRange);
    std::memcpy(tail + 4, &lat, sizeof lat);
    std::memcpy(tail + 8, &lon, sizeof lon);
}

void CHsiData::UpdateNavaids(NdDataRecord& r, const EfisPanelOutputRecord& panel)
{
    // The kind comes from the panel; the receiver data only when the radios
    // fed this needle from the same kind of receiver, so a switch just moved
    // never shows the other receiver's station.
    const uint8_t vor[2] = {panel.switch1Vor, panel.switch2Vor};
    const uint8_t adf[2] = {panel.switch1Adf, panel.switch2Adf};
    const NavRadioOutputRecord& radios = m_sim->Record(NavRadioOutput);
    const NavNeedleSources& sources = radios.needleSources[m_side];
    const int32_t radioSource[2] = {sources.needle1, sources.needle2};
    NdNavaidRecord blocks[2];
    // Zeroed as a whole because the blocks are copied byte for byte, and a needle without matching
    // data stops before its other fields are filled.
    std::memset(blocks, 0, sizeof blocks);
    for (int i = 0; i < 2; ++i) {
        NdNavaidRecord& b = blocks[i];
        b.source = vor[i] != 0 ? kNavaidVor : (adf[i] != 0 ? 0 : kNavaidNone);
        b.stationIndex = -1;
        if (b.source == kNavaidNone || radioSource[i] != b.source)
            continue;
        const NavNeedleData& needle = radios.needles[m_side][i];
        b.inRange = needle.inRange != 0 ? 1 : 0;
        char ident[sizeof needle.ident + 1] = {}; // the radios' ident need not end in a zero
        std::memcpy(ident, needle.ident, sizeof needle.ident);
        CopyText(b.ident, ident, sizeof b.ident);
        b.dme = needle.dme;
        b.bearing = needle.bearing;
        b.frequency = needle.frequency;
        // The radios number their stations from 1; anything else names none.
        b.stationIndex = needle.stationIndex >= 1 ? needle.stationIndex : -1;
    }
    switch (r.mode) {
    case kNdModeIls:
        std::memcpy(IlsTail(r).source, blocks, sizeof blocks);
        UpdateIlsTail(r);
        break;
    case kNdModeVor:
        std::memcpy(VorTail(r).source, blocks, sizeof blocks);
        UpdateVorTail(r);
        break;
    case kNdModeArc:
    case kNdModeNav:
    case kNdModePlan: std::memcpy(r.navaid, blocks, sizeof blocks); break;
    default: break;
    }
}

void CHsiData::UpdateIlsTail(NdDataRecord& r)
{
    NdIlsTail& t = IlsTail(r);
    const bool valid = m_sim->Get(IlsSignalValid) != 0;
    // The deviations only where their signals are received.
    const bool localiser = valid && m_sim->Get(IlsValid[0]) != 0;
    const bool glideSlope = valid && m_sim->Get(IlsValid[1]) != 0;
    t.valid = valid ? 1 : 0;
    t.showBar = localiser ? 1 : 0;
    t.glideSlopeValid = glideSlope ? 1 : 0;
    t.localiser = localiser ? m_sim->Get(IlsValues[1]) : 0.0;
    t.glideSlope = glideSlope ? m_sim->Get(IlsValues[2]) : 0.0;
    t.course = valid ? m_sim->Get(IlsValues[3]) : static_cast<float>(m_sim->Get(FmsIlsWords[2]));
    // Frequency and ident are cleared first, so an index that finds no runway leaves them blank
    // instead of showing the previous station.
    t.frequency = 0.0F;
    std::memset(t.ident, 0, sizeof t.ident);
    // The flight management's runway index counts only when the database has that runway.
    RunwayRecord runway;
    if (m_runways.GetRunway(m_sim->Get(FmsIlsWords[0]), runway)) {
        t.frequency = static_cast<float>(runway.ilsFrequency);
        CopyText(t.ident, runway.ilsIdent, sizeof t.ident);
    }
}

void CHsiData::UpdateVorTail(NdDataRecord& r)
{
    NdVorTail& t = VorTail(r);
    const FmsRadioTuning& tuning = m_sim->Record(FmsRadioTuningRecords[static_cast<uint32_t>(m_side)]);
    t.frequency = tuning.FrequencyEntered != 0 ? static_cast<float>(tuning.Frequency) : 0.0F;
    t.course = m_sim->Get(FmsVorCourse[static_cast<uint32_t>(m_side)]);
    t.deviation = 0.0F;
    t.showBar = 0;
    t.to = 0;
    std::memset(t.ident, 0, sizeof t.ident);
}

void CHsiData::UpdateSpeedsAndAngles(NdDataRecord& r, double dt)
{
    const Signal gs = Inertial(kGroundSpeedSignal);
    r.groundSpeed = static_cast<float>(gs.value);
    r.groundSpeedInvalid = gs.valid ? 0 : 1;

    const Signal tas = AirData(kTasSignal);
    if (tas.valid) {
        // A reposition sets the speed at once: the filter starts at it.
        const double filtered = m_sim->Get(RunningState) == RS_RESETTING ? m_tasFilter.FilterPreset(tas.value)
                                                                         : m_tasFilter.FilterUpdate(tas.value, dt);
        r.tas = static_cast<float>(filtered);
        // Status 0 shows the speed, 6 is a good signal below 100 knots and 1 is no signal.
        // UpdateWind rejects only 1, so the wind is still worked out at low speed.
        r.tasStatus = filtered >= kTasShownFrom ? 0 : 6;
    } else {
        m_tasFilter.FilterPreset(0.0);
        r.tas = 0.0F;
        r.tasStatus = 1;
    }

    const Signal heading = Inertial(kHeadingSignal);
    r.heading = static_cast<float>(heading.value);
    r.headingInvalid = heading.valid ? 0 : 1;
    r.trueRef = 0;
    // The sum is normalised: 355 degrees with a variation of 10 gives 5. The wind uses r.heading,
    // without the variation, because the track it is set against has none added either.
    const double displayed = NormaliseAngle360(heading.value + m_sim->Get(MagneticVariation));
    r.displayedHeading = static_cast<float>(displayed);
    r.displayedHeadingInvalid = r.headingInvalid;

    const FcuPanelInputRecord& fcu = m_sim->Record(FcuPanelInputA320);
    // With the managed dot set and no change window open there is no selected heading to show:
    // -999 is sent with the hidden flag. Otherwise the target is sent, and hidden only when the
    // heading is bad.
    if (fcu.managedDots[1] != 0 && !m_fcuChangeWindow) {
        r.selectedHeading = -999.0F;
        r.selectedHeadingHidden = 1;
    } else {
        r.selectedHeading = static_cast<float>(m_sim->Get(FcuHeadingTargetDegrees));
        r.selectedHeadingHidden = r.headingInvalid;
    }

    const Signal track = Inertial(kTrackSignal);
    r.track = track.valid ? static_cast<float>(track.value) : -999.0F;
    r.trackInvalid = track.valid ? 0 : 1;
    // The landing-system course while the side's receiver is powered and the signal valid.
    const bool ils = m_sim->Get(IlsSignalValid) != 0 && m_sim->Record(NavRadioOutput).sideIls[m_side].powered != 0;
    r.ilsCourse = ils ? m_sim->Get(IlsValues[3]) : -999.0F;
    r.ilsCourseInvalid = ils ? 0 : 1;
}

void CHsiData::UpdateWind(NdDataRecord& r, double dt)
{
    r.windSpeed = 0.0F;
    r.windDirection = 0.0F;
    // The heading moving more than a trace freezes the wind until 3 s after it stops.
    const bool headingValid = r.headingInvalid == 0;
    // m_headingSeen keeps the first valid heading after a gap from being compared with the value
    // stored while the signal was bad.
    if (headingValid && m_headingSeen && std::fabs(r.heading - m_previousHeading) > kHeadingMoving)
        m_headingChangeTimer = kWindFreezeTime;
    else
        m_headingChangeTimer = std::max(0.0, m_headingChangeTimer - dt);
    m_previousHeading = r.heading;
    m_headingSeen = headingValid;

    const PfdOutputRecord& pfd1 = m_sim->Record(PfdOutputCaptain);
    const PfdOutputRecord& pfd2 = m_sim->Record(PfdOutputFirstOfficer);
    const bool pitchValid = pfd1.pitchStatus == 0 || pfd2.pitchStatus == 0;
    const double pitch = pfd1.pitchStatus == 0 ? pfd1.pitch : pfd2.pitch;
    const int running = m_sim->Get(RunningState);
    if (running == RS_RESETTING || running == RS_POS_FRZ)
        m_windFreezeCount = kWindFreezeSteps;
    // The filters are left as they are here, and the count of raw steps does not run down, so it
    // is spent only on steps with complete data.
    if (r.groundSpeedInvalid != 0 || r.tasStatus == 1 || !headingValid || r.trackInvalid != 0 || !pitchValid ||
        running == RS_RESETTING || running == RS_POS_FRZ) {
        m_windDirection = 0.0;
        return;
    }
    // With the count at 100, the first 99 good steps give the raw wind and preset the filters with
    // it; the hundredth brings the count to 0, and filtering starts from the current wind.
    --m_windFreezeCount;
    const double air = r.tas * std::cos(pitch * kRadiansPerDegree);
    // The wind is ground velocity minus air velocity. Heading and track 0 with 130 m/s over the
    // ground and 120 m/s of airspeed at zero pitch leave 10 m/s north and 0 east, about 19.4 knots
    // towards 0 degrees.
    const double north =
        r.groundSpeed * std::cos(r.track * kRadiansPerDegree) - air * std::cos(r.heading * kRadiansPerDegree);
    const double east =
        r.groundSpeed * std::sin(r.track * kRadiansPerDegree) - air * std::sin(r.heading * kRadiansPerDegree);
    // The direction the air moves towards; the wind item names it by where it comes from.
    const double from = NormaliseAngle360OrInvalid(std::atan2(east, north) / kRadiansPerDegree);
    const double speed = std::clamp(std::sqrt(north * north + east * east) * kKnotsPerMetrePerSecond, 0.0, 999.0);
    if (m_windFreezeCount < 1) {
        // These steps stand in for dt. The tiny one barely moves the filter, which holds the wind
        // nearly still while the heading turns.
        const double step = m_headingChangeTimer > 0.0 ? kWindFrozenStep : kWindFilterStep;
        r.windSpeed = static_cast<float>(m_windSpeedFilter.FilterUpdate(speed, step));
        // The difference is wrapped to half a turn, so 359 and 2 are 3 degrees apart. One above 5
        // restarts the filter at the new direction: from 90 to 100 there is no gradual approach.
        if (std::fabs(NormaliseAngle180(from - m_windDirFilter.GetState())) > kWindDirectionJump)
            m_windDirFilter.FilterPreset(from);
        r.windDirection = static_cast<float>(m_windDirFilter.FilterUpdate(from, step));
    } else {
        r.windSpeed = static_cast<float>(m_windSpeedFilter.FilterPreset(speed));
        r.windDirection = static_cast<float>(m_windDirFilter.FilterPreset(from));
    }
    m_windDirection = r.windDirection;
}

void CHsiData::UpdateTerrainInputs()
{
    // The terrain picture is the same on both NDs: each side's run writes
    // both records, and the first officer's, which runs second, stays.
    const PfdOutputRecord& captain = m_sim->Record(PfdOutputCaptain);
    const PfdOutputRecord& own = m_sim->Record(m_side == 0 ? PfdOutputCaptain : PfdOutputFirstOfficer);
    const TerrainAreaRecord& area = m_sim->Record(TerrainArea);
    const float verticalSpeed = own.verticalSpeedStatus == 0 ? captain.verticalSpeed : 0.0F;
    float altitude = captain.altitudeInvalid == 0 ? captain.altitude : 0.0F;
    if (verticalSpeed < -304.8F)
        altitude -= 30.0F * verticalSpeed;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    const bool onGround =
        m_sim->Get(OnGroundNose) != 0 && m_sim->Get(OnGroundLeft) != 0 && m_sim->Get(OnGroundRight) != 0;
    // On the ground before take-off the terrain under the aircraft is the origin's.
    const float origin = static_cast<float>(m_sim->Get(TerrainElevation));
    // In the air, TakeOff and Climb match no branch and so keep the elevation last set, normally
    // the origin's. Cruise to Done take the landing elevation, which relies on the order of the
    // enum, and the remaining phases give -1000.
    if (onGround || phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight)
        m_terrainReference = origin;
    else if (phase >= FmgsPof::Cruise && phase <= FmgsPof::Done)
        m_terrainReference = m_sim->Get(FmsLandingElevation);
    else if (phase != FmgsPof::TakeOff && phase != FmgsPof::Climb)
        m_terrainReference = -1000.0F;
    for (uint32_t side = 0; side < 2; ++side) {
        NdDataRecord& r = NdData(m_sim->Record(NdDataRecords[side]));
        r.terrainAltitude = altitude;
        r.terrainVerticalSpeed = verticalSpeed;
        r.terrainRefElevation = m_terrainReference;
        r.terrainSpeed = static_cast<float>(m_sim->Get(EomGroundSpeed));
        r.terrainInvalid = captain.altitudeInvalid != 0 || own.verticalSpeedStatus != 0 || area.inhibit != 0 ? 1 : 0;
        std::memcpy(r.terrainFlags, area.flags, sizeof r.terrainFlags);
        r.spare36 = 0;
        // A side shows terrain by its own selection or by either of the two shared flags.
        r.terrOnNd = area.terrainOnNd[side] != 0 || area.bothNds[0] != 0 || area.bothNds[1] != 0 ? 1 : 0;
        r.terrainOptionA = m_sim->Get(OptEgpwsFitted);
        r.terrainOptionB = m_sim->Get(OptTcasFitted);
        r.terrainOptionWord = m_sim->Get(OptEgpwsRate);
        r.noseGearDownLocked = m_sim->Get(GearLeg1DownState) == 0 ? 1 : 0;
    }
}

void CHsiData::UpdateTcas()
{
    const TcasAreaRecord& area = m_sim->Record(TcasArea);
    NdDataRecord* records[2] = {&NdData(m_sim->Record(NdDataRecords[0])), &NdData(m_sim->Record(NdDataRecords[1]))};
    for (NdDataRecord* r : records) {
        for (int i : {2, 3, 4, 5, 7, 8})
            r->tcasHeader[i] = area.flags[i];
        r->tcasHeader[6] = area.flags[5];
        std::memcpy(r->tcasHeader + 12, &area.word, sizeof area.word);
    }
    // Everything above runs on each call; from here only every fourth call goes on, so the records
    // get at most one target per four calls of this object.
    if (--m_tcasCountdown > 0)
        return;
    m_tcasCountdown = 4;
    // The targets are copied into a list of their own so that one round sends a single moment's
    // traffic while the area goes on changing. Building the list takes a turn of its own, and
    // unused entries stay zero and are sent too.
    if (m_tcasListIndex >= kTcasListSize) {
        // A new list: the targets in use, in the area's order, as many as it holds.
        std::memset(m_tcasList, 0, sizeof m_tcasList);
        int n = 0;
        for (const TcasTargetRecord& t : area.targets)
            if (t.inUse != 0 && n < kTcasListSize)
                m_tcasList[n++] = t;
        m_tcasListIndex = 0;
        return;
    }
    for (NdDataRecord* r : records) {
        std::memcpy(r->tcasTarget, &m_tcasList[m_tcasListIndex], sizeof r->tcasTarget);
        r->tcasTargetIndex = m_tcasListIndex;
    }
    ++m_tcasListIndex;
}

void CHsiData::UpdateClockText(NdDataRecord& r)
{
    // "HHMM" changes once a minute: the text is made only then.
    const int seconds = m_sim->Record(FmsInputs).ClockTime;
    // Zero or less means no time and gives -1, which leaves the text all zero bytes. 45240 seconds
    // are 754 minutes: the digits come out as 1, 2, 3, 4.
    const int minutes = seconds <= 0 ? -1 : (seconds / 60) % (24 * 60);
    if (minutes != m_clockMinutes) {
        m_clockMinutes = minutes;
        std::memset(m_clockText, 0, sizeof m_clockText);
        if (minutes >= 0) {
            const int digits[4] = {minutes / 600, minutes / 60 % 10, minutes % 60 / 10, minutes % 10};
            for (int i = 0; i < 4; ++i)
                m_clockText[i] = static_cast<char>('0' + digits[i]);
        }
    }
    static_assert(sizeof m_clockText == sizeof r.copiedText);
    std::memcpy(r.copiedText, m_clockText, sizeof r.copiedText);
}

void CHsiData::UpdateOptions(NdDataRecord& r)
{
    const EfisPanelOutputRecord& panel = m_sim->Record(m_isA320 ? EfisPanelOutputA320[static_cast<uint32_t>(m_side)]
                                                                : EfisPanelOutputFit7[static_cast<uint32_t>(m_side)]);
    for (int option = 0; option < 5; ++option) {
        // kOptionButton turns option order into the panel's order: option 0 reads button byte 2
        // and lights lamp byte 4.
        const uint8_t pressed = panel.buttonPressed[kOptionButton[option]];
        // Only the change from released to pressed acts, so a held button toggles once. Pressing
        // the active option's button clears it; when two go down in the same step, the later
        // option in the list wins.
        if (pressed != 0 && m_buttonsBefore[option] == 0)
            m_option = m_option == option ? kNoOption : option;
        m_buttonsBefore[option] = pressed;
    }

    EfisPanelInputRecord& lamps = m_sim->Record(m_isA320 ? EfisPanelInputA320[static_cast<uint32_t>(m_side)]
                                                         : EfisPanelInputFit7[static_cast<uint32_t>(m_side)]);
    const int bus = m_isA320 ? (m_side == 0 ? 7 : 3) : (m_side == 0 ? 2 : 3);
    const uint8_t powered = m_sim->Record(ElectricalBuses12[static_cast<uint32_t>(bus)]).powered != 0 ? 1 : 0;
    lamps.unused0[0] = powered;
    lamps.blanked = powered != 0 ? 0 : 1;
    for (int i = 0; i < 5; ++i)
        lamps.lamps[2 * i] = 0;
    // With the bus dead the lamp byte stays 0, but m_option is kept and the light returns with the
    // power.
    if (m_option != kNoOption)
        lamps.lamps[2 * kOptionButton[m_option]] = powered;

    if (r.mode == kNdModeArc || r.mode == kNdModeNav || r.mode == kNdModePlan) {
        // The pointers are in option order and must stay in step with kOptionButton. In the other
        // modes these flags are left untouched.
        uint8_t* flags[5] = {&r.showVorDme, &r.showNdb, &r.showWaypoints, &r.showAirports, &r.showConstraints};
        for (uint8_t* f : flags)
            *f = 0;
        if (m_option != kNoOption)
            *flags[m_option] = 1;
    }
}
