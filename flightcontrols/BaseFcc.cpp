// The common base of the flight-control computers.
#include "flightcontrols/BaseFcc.h"

#include <bit>
#include <cmath>
#include <iterator>

#include "flightcontrols/FlightControlSystemOut.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

// Stops the build if the field leaves byte 72 (30448 - 30376) of the record, since ReadInputs
// takes the angle of attack through this layout.
static_assert(offsetof(MotionSummaryRecord, angleOfAttack) == 30448 - 30376);

namespace {

// Signal numbers passed to the bus objects; the values are what the lookup uses, so they cannot be
// renumbered freely.
enum BusSignal {
    kSigSideslip = 13,
    kSigFlightPathAngle = 15,
    kSigPitchAttitude = 21,
    kSigRollAttitude = 22,
    kSigPitchRate = 24,
    kSigRollRate = 25,
    kSigYawRate = 26,
    kSigStandardAltitude = 41,
    kSigMach = 43,
    kSigCas = 44,
    kSigFlap1 = 51,
    kSigFlap2 = 52,
    kSigSlat1 = 53,
    kSigSlat2 = 54,
    kSigGearDiscretes = 56,
    kSigRadioAltitude = 116,
};

// The signals ReadInputs takes from bus 1, in its order of reading.
constexpr int kReadSignals[10] = {kSigPitchRate,        kSigRollRate,       kSigYawRate, kSigPitchAttitude,
                                  kSigRollAttitude,     kSigSideslip,       kSigCas,     kSigRadioAltitude,
                                  kSigStandardAltitude, kSigFlightPathAngle};

constexpr int kGearInterfaceUnit = 28;
constexpr double kMachReadableSpeed = 51.959; // m/s, 101 kt: below it Mach is not expected
constexpr double kTrendLimit = 200.0;
constexpr double kReferenceMach = 0.82;
constexpr double k350Kt = 180.05597168491232; // m/s
constexpr double k50Ft = 15.24;               // m
constexpr double kExtendedDeg = 2.0;
constexpr double kAvailablePressure = 100.0;

} // namespace

BaseFcc::BaseFcc() = default;

BaseFcc::~BaseFcc() = default;

void BaseFcc::Connect(int side, SimBlock* sim, FlightControlSystemOut* shared)
{
    m_side = LimitInt(0, side, 1);
    m_sim = sim;
    m_shared = shared;
}

// Leaves m_shared as it is; a computer without a shared record takes its own bus reading and
// converts its own reference speed.
void BaseFcc::Connect(int side, SimBlock* sim)
{
    m_side = LimitInt(0, side, 1);
    m_sim = sim;
}

// Runs Initialise as well, which looks up the bus tables through m_sim, so Connect has to come
// first.
void BaseFcc::SetSharedRecord(FlightControlSystemOut* shared)
{
    m_shared = shared;
    Initialise();
}

// Only the first call builds the filter, the buses and the atmosphere. Later calls return at once,
// so a sim pointer changed afterwards does not reach the existing bus objects.
void BaseFcc::Initialise()
{
    if (m_initialised)
        return;
    m_initialised = true;
    m_trendFilter = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0);
    m_trendFilter->FilterPreset(0.0);
    m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(m_sim, 1));
    m_bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(m_sim, 3));
    m_atmosphere = std::make_unique<CAtmosphere>(0);
}

void BaseFcc::ResetAirspeedTrend()
{
    m_airspeedTrend = 0.0;
    // The filter does not exist before Initialise, and Reset may be called earlier.
    if (m_trendFilter)
        m_trendFilter->FilterPreset(m_cas);
}

void BaseFcc::ReadInputs(double dt)
{
    SimBlock& sim = *m_sim;
    // A frozen simulation leaves all inputs, validities and m_dt as the last running step set
    // them.
    if (sim[FreezeByte])
        return;
    m_dt = dt;

    // Values start at 0 and validities at true each step, so a missing signal reads 0 and only has
    // to clear its flag, with nothing left over from the step before.
    m_standardAltitude = m_radioAltitude = m_pitchRate = m_yawRate = m_rollRate = 0.0;
    m_cas = m_pitch = m_roll = m_mach = m_sideslip = m_angleOfAttack = 0.0;
    m_flightPathAngle = m_airspeedTrend = m_groundSpeed = 0.0;
    m_flightPathValid = m_inertialValid = m_airDataValid = m_radioAltitudeValid = true;

    // Where each signal of kReadSignals goes, and the validity it spoils when missing.
    struct Read {
        double* into;
        bool* validity;
    };
    // The order must match kReadSignals entry by entry. The assertion below compares only the
    // lengths, so swapping two rows would send values to the wrong members without a build error.
    const Read reads[] = {
        {&m_pitchRate, &m_inertialValid},
        {&m_rollRate, &m_inertialValid},
        {&m_yawRate, &m_inertialValid},
        {&m_pitch, &m_inertialValid},
        {&m_roll, &m_inertialValid},
        {&m_sideslip, &m_inertialValid},
        {&m_cas, &m_airDataValid},
        {&m_radioAltitude, &m_radioAltitudeValid},
        {&m_standardAltitude, &m_airDataValid},
        {&m_flightPathAngle, &m_flightPathValid},
    };
    static_assert(std::size(reads) == std::size(kReadSignals));
    // Sharing needs both a shared record and an open reading; otherwise the local one below is
    // filled and dropped at the end of the call.
    FccBusReading* shared = m_shared != nullptr && m_shared->busReading.open ? &m_shared->busReading : nullptr;
    const bool taken = shared != nullptr && shared->taken;
    FccBusReading own;
    FccBusReading& bus = shared != nullptr ? *shared : own;
    // The first computer to arrive fills the shared reading and the others reuse it, so they work
    // from identical samples.
    if (!taken)
        TakeBusReading(bus);
    for (size_t i = 0; i < std::size(reads); ++i) {
        if (bus.valid[i])
            *reads[i].into = bus.values[i];
        else
            *reads[i].validity = false;
    }
    // A missing Mach spoils the air data only above 101 kt. At 40 m/s the flag stays as it was and
    // m_mach remains 0.
    if (bus.machValid)
        m_mach = bus.mach;
    else if (m_cas > kMachReadableSpeed)
        m_airDataValid = false;

    // Comes from the simulation block in radians rather than from the bus, so it has no validity
    // flag here.
    m_angleOfAttack = sim.Record(MotionSummary).angleOfAttack * kDegreesPerRadian;

    if (m_trendFilter) {
        m_airspeedTrend = m_trendFilter->FilterUpdate(m_cas, dt);
        if (m_airspeedTrend > kTrendLimit)
            m_trendFilter->FilterPreset(kTrendLimit);
        else if (m_airspeedTrend < -kTrendLimit)
            m_trendFilter->FilterPreset(-kTrendLimit);
    }

    // The lower of 350 kt and the speed of Mach 0.82; an altitude the
    // atmosphere cannot convert (a negative or non-finite result) gives 350 kt.
    const double machSpeed = ReferenceMachSpeed();
    m_highSpeedReference = (std::isfinite(machSpeed) && machSpeed > 0.0 && machSpeed < k350Kt) ? machSpeed : k350Kt;

    // The validity test matters because a missing radio altitude reads 0, which would otherwise
    // count as below 50 ft.
    m_below50Ft = m_radioAltitude < k50Ft && m_radioAltitudeValid;
    // Runs before the flap and slat reads, so its gear fallback sees the extension flags of the
    // previous step.
    ReadGroundState(bus);
    ReadFlaps(bus);
    ReadSlats(bus);
    ReadUnitStatus(bus);
}

// Needs the bus objects that Initialise creates. Each value is stored next to its validity, and a
// signal whose read leaves v alone is stored as 0.
void BaseFcc::TakeBusReading(FccBusReading& bus)
{
    for (int i = 0; i < 10; ++i) {
        double v = 0.0;
        bus.valid[i] = m_bus1->GetSignalValue(kReadSignals[i], &v, ARINC_DOUBLE);
        bus.values[i] = v;
    }
    double mach = 0.0;
    bus.machValid = m_bus1->GetSignalValue(kSigMach, &mach, ARINC_DOUBLE);
    bus.mach = mach;
    bus.gearDiscretes[0] = m_bus3->GetDiscrete(kSigGearDiscretes, 2, kGearInterfaceUnit, 0);
    bus.gearDiscretes[1] = m_bus3->GetDiscrete(kSigGearDiscretes, 3, kGearInterfaceUnit, 0);
    bus.gearUnitStatus = m_bus3->GetLriStatus(kGearInterfaceUnit);
    bus.flapsValid[0] = m_bus3->GetSignalValue(kSigFlap1, &bus.flaps[0], ARINC_DOUBLE);
    bus.flapsValid[1] = m_bus3->GetSignalValue(kSigFlap2, &bus.flaps[1], ARINC_DOUBLE);
    bus.slatsValid[0] = m_bus3->GetSignalValue(kSigSlat1, &bus.slats[0], ARINC_DOUBLE);
    bus.slatsValid[1] = m_bus3->GetSignalValue(kSigSlat2, &bus.slats[1], ARINC_DOUBLE);
    for (int i = 0; i < 3; ++i) {
        // On bus 1, units 1 to 3 fill the air data statuses and units 4 to 6 the inertial ones.
        bus.inertialUnitStatus[i] = m_bus1->GetLriStatus(4 + i);
        bus.airDataUnitStatus[i] = m_bus1->GetLriStatus(1 + i);
    }
    // Set last, once the whole reading is filled, so that the next computer skips the bus.
    bus.taken = true;
}

double BaseFcc::ReferenceMachSpeed()
{
    // Every computer's atmosphere is the standard one: the conversion depends
    // on the altitude only, so an equal altitude gives the speed already found.
    if (!m_shared)
        return m_atmosphere->MachToCas(kReferenceMach, m_standardAltitude);
    auto& memo = m_shared->referenceMachSpeed;
    // The altitudes are compared bit by bit, so a NaN altitude matches itself and reuses the
    // stored result; with == it would be converted again at each call.
    if (!memo.valid || std::bit_cast<uint64_t>(memo.altitude) != std::bit_cast<uint64_t>(m_standardAltitude)) {
        memo.speed = m_atmosphere->MachToCas(kReferenceMach, m_standardAltitude);
        memo.altitude = m_standardAltitude;
        memo.valid = true;
    }
    return memo.speed;
}

// Gear down comes from either discrete while the interface unit and at least one landing gear unit
// report. Otherwise extended slats or flaps stand in for it.
void BaseFcc::ReadGroundState(const FccBusReading& bus)
{
    SimBlock& sim = *m_sim;
    const uint8_t discrete2 = bus.gearDiscretes[0];
    const uint8_t discrete3 = bus.gearDiscretes[1];
    m_onGround = sim[OnGroundNose] || sim[OnGroundLeft] || sim[OnGroundRight];
    m_twoGears = sim[OnGroundNose] && sim[OnGroundLeft];
    if (!bus.gearUnitStatus) {
        m_gearDown = m_slatsExtended || m_flapsExtended;
    } else if (!sim[LandingGearUnitValid[0]] && !sim[LandingGearUnitValid[1]]) {
        m_gearDown = m_slatsExtended || m_flapsExtended;
        // With both landing gear units invalid the wheel contacts read above are overridden, and
        // the ground speed below becomes 0 too.
        m_onGround = false;
    } else {
        m_gearDown = discrete2 || discrete3;
    }
    double groundSpeed = 0.0;
    // A status of 0 marks the source as usable. The first side is preferred, and with neither
    // usable the speed is 0.
    if (sim[GroundSpeedNd1Status] == 0)
        groundSpeed = sim[GroundSpeedNd1];
    else if (sim[GroundSpeedNd2Status] == 0)
        groundSpeed = sim[GroundSpeedNd2];
    // The speed is kept only on the ground; in the air it reads 0.
    m_groundSpeed = m_onGround ? groundSpeed : 0.0;
}

// The configuration follows the lever code, but only while both flap angles are valid. If either
// is missing it becomes 1, while the mean angle and the extended flag keep their last values.
void BaseFcc::ReadFlaps(const FccBusReading& bus)
{
    const double f1 = bus.flaps[0], f2 = bus.flaps[1];
    if (bus.flapsValid[0] && bus.flapsValid[1]) {
        m_meanFlap = (f1 + f2) / 2.0;
        const int lever = (*m_sim)[FlapLeverCode];
        // Codes 1 to 5 are taken directly, 10 and 12 to 15 keep the current configuration, and
        // others, such as 0 or 11, give 1.
        if (lever >= 1 && lever <= 5)
            m_flapConfiguration = lever;
        else if (lever == 10 || (lever >= 12 && lever <= 15))
            ; // kept
        else
            m_flapConfiguration = 1;
        m_flapsExtended = m_meanFlap > kExtendedDeg;
    } else {
        m_flapConfiguration = 1;
    }
    m_configuration1 = m_flapConfiguration == 1;
}

// Needs both angles: 20 and 22 give a mean of 21 and count as extended, while one missing angle
// resets the mean to 0 and the flag to false.
void BaseFcc::ReadSlats(const FccBusReading& bus)
{
    const double s1 = bus.slats[0], s2 = bus.slats[1];
    if (bus.slatsValid[0] && bus.slatsValid[1]) {
        m_meanSlat = (s1 + s2) / 2.0;
        m_slatsExtended = m_meanSlat > kExtendedDeg;
    } else {
        m_meanSlat = 0.0;
        m_slatsExtended = false;
    }
}

void BaseFcc::ReadUnitStatus(const FccBusReading& bus)
{
    for (int i = 0; i < 3; ++i) {
        m_inertialUnitStatus[i] = bus.inertialUnitStatus[i];
        m_airDataUnitStatus[i] = bus.airDataUnitStatus[i];
    }
}

void BaseFcc::UpdateHydraulics()
{
    SimBlock& sim = *m_sim;
    m_greenAvailable = sim[HydraulicPressures[0]] > kAvailablePressure;
    m_blueAvailable = sim[HydraulicPressures[1]] > kAvailablePressure;
    m_yellowAvailable = sim[HydraulicPressures[2]] > kAvailablePressure;
    // Upper case means pressure is available, lower case that it is not.
    m_letters[0] = m_greenAvailable ? 'G' : 'g';
    m_letters[1] = m_yellowAvailable ? 'Y' : 'y';
    m_letters[2] = m_blueAvailable ? 'B' : 'b';
    sim[HydraulicLetters[0]] = static_cast<uint8_t>(m_letters[0]);
    // The block orders its letters green, blue, yellow while m_letters holds green, yellow, blue,
    // so the last two indices cross over.
    sim[HydraulicLetters[1]] = static_cast<uint8_t>(m_letters[2]);
    sim[HydraulicLetters[2]] = static_cast<uint8_t>(m_letters[1]);
}

bool BaseFcc::IsHydraulicAvailable(int system) const
{
    switch (system) {
    case 0: return m_greenAvailable;
    case 1: return m_blueAvailable;
    case 2: return m_yellowAvailable;
    default: return false;
    }
}

void BaseFcc::ReadAutopilot()
{
    const SimBlock& sim = *m_sim;
    m_autopilotEngaged = sim[AutopilotEngaged1] || sim[AutopilotEngaged2];
    // The first two orders change places: the block has pitch before roll, this array roll before
    // pitch.
    m_autopilot[0] = sim[AutopilotOrders[1]];
    m_autopilot[1] = sim[AutopilotOrders[0]];
    m_autopilot[2] = sim[AutopilotOrders[2]];
    m_autopilot[3] = sim[PitchUpperLimit];
    m_autopilot[4] = sim[PitchLowerLimit];
}

// One available spoiler on each side is enough, and the two need not have the same index.
bool BaseFcc::SpoilersAvailableBothSides() const
{
    const SimBlock& sim = *m_sim;
    bool left = false, right = false;
    for (uint32_t i = 0; i < 4; ++i) {
        left = left || sim[SpoilerAvailableLeft[i]];
        right = right || sim[SpoilerAvailableRight[i]];
    }
    return left && right;
}

double BaseFcc::Normalise(double posLimit, double negLimit, double value)
{
    // With a negative negLimit the result keeps the sign of the value: limits 30 and -15 turn 15
    // into 0.5 and -7.5 into -0.5. A limit of 0 would divide by zero.
    const double r = value > 0.0 ? value / posLimit : -(value / negLimit);
    return static_cast<float>(r);
}
