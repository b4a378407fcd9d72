// The flight-augmentation computers and the flight-control data concentrators.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "flightcontrols/A320Computers.h"
#include "flightcontrols/RudderSys.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace {

// Marks an inactive computer's output record. Update clears the whole record first and writes this
// value afterwards, because the clearing would otherwise wipe it.
constexpr uint8_t kInactiveStatus = 252;
constexpr int kGreenDotCode = 13;
constexpr double kGreenDotLeastWeight = 100.0; // kg
// The low-energy warning's window: 100 to 2000 ft radio height.
constexpr double kLowEnergyFloor = 30.48;   // m
constexpr double kLowEnergyCeiling = 609.6; // m
constexpr double kFlightPathThreshold = 0.5;
// SetCommandMargin derives its no-data value from this threshold (4.0 - 1.0 = 3.0), so changing it
// moves the comparison and the fallback together.
constexpr double kMarginThreshold = 4.0;
constexpr int kTogaPhase = 5;
constexpr int kCfmEngineType = 5;
constexpr double kSpoilerOut = 5.0; // deg

// Breakpoints shared by both degree tables and matched by index. They must ascend, because
// Interpolate stops at the first breakpoint at or above the speed.
const double kTravelKnots[] = {120, 200, 250, 300, 380};
const double kTravelA320[] = {30, 10, 5, 3, 3.5};
const double kTravelA321[] = {25, 12, 7, 4, 2.9};

// The travel table at a speed, its end values held outside it.
double Interpolate(const double (&degrees)[5], double knots)
{
    // Also catches the 0 kt that Update passes when no airspeed is valid. Without this test the
    // fraction below would go negative and extrapolate past the first entry.
    if (knots <= kTravelKnots[0])
        return degrees[0];
    for (int i = 1; i < 5; ++i)
        if (knots <= kTravelKnots[i]) {
            // At 225 kt the loop stops at i = 2, so f = (225 - 200) / (250 - 200) = 0.5 and the
            // A320 table gives 10 + 0.5 * (5 - 10) = 7.5 deg.
            const double f = (knots - kTravelKnots[i - 1]) / (kTravelKnots[i] - kTravelKnots[i - 1]);
            return degrees[i - 1] + f * (degrees[i] - degrees[i - 1]);
        }
    // Reached above 380 kt, and also for a NaN speed, since comparisons with NaN fail.
    return degrees[4];
}

} // namespace

A320_Fac::A320_Fac() = default;

double A320_Fac::TravelLimit(int aircraftType, double knots, double minimum, double maximum)
{
    // An aircraft type outside 10 to 13 keeps this zero, and the clamp to minimum and maximum then
    // decides the result.
    double limit = 0.0;
    if (aircraftType == 10 || aircraftType == 12 || aircraftType == 13)
        limit = Interpolate(kTravelA320, knots);
    else if (aircraftType == 11)
        limit = Interpolate(kTravelA321, knots);
    return LimitValue(minimum, limit, maximum);
}

void A320_Fac::FormatTrimText(double position, char (&text)[6])
{
    const double x = std::fabs(position);
    char buffer[16];
    if (x >= 0.1)
        std::snprintf(buffer, sizeof buffer, position > 0.0 ? "L%03.1f" : "R%03.1f", x);
    else
        std::snprintf(buffer, sizeof buffer, " 00.0");
    std::memset(text, 0, sizeof text);
    // Copying at most five bytes into the zeroed array keeps the terminator; a longer text such as
    // "L123.4" is cut to "L123.".
    std::memcpy(text, buffer, std::min(std::strlen(buffer), sizeof text - 1));
}

// Stores the margin that UpdateLowEnergy compares in the next step. With no valid source it stores
// 3.0, which counts as below the threshold.
void A320_Fac::SetCommandMargin(double value, bool valid)
{
    m_lowEnergy.commandMargin = valid ? value : kMarginThreshold - 1.0;
}

// The autopilot's order has priority while an ELAC works; otherwise the trim switches give +1 or
// -1, and the first switch wins if both are set. The operative flags are refreshed after the
// computers have stepped, so they are those of the previous step.
double A320_Fac::RudderTrimCommand() const
{
    const SimBlock& sim = *m_sim;
    const bool elacOperative = m_shared->operative[kOpElac1] || m_shared->operative[kOpElac2];
    if (m_autopilotEngaged && elacOperative)
        return sim[RudderTrimOrder];
    if (sim[RudderTrimSwitches[0]])
        return 1.0;
    if (sim[RudderTrimSwitches[1]])
        return -1.0;
    return 0.0;
}

// Runs one step: power and power-up timing first, then inputs, trim and orders, then the
// engine-out, green-dot and low-energy calculations that use the inputs just read. An inactive
// computer resets its outputs and returns before any of these.
void A320_Fac::Update(const FccInputRecord& in, double dt)
{
    SetInputs(in);
    m_dt = dt;
    SimBlock& sim = *m_sim;
    m_primaryPower = in.facPowerA != 0;
    m_secondaryPower = in.facPowerB != 0;
    m_powered = m_primaryPower || m_secondaryPower;
    // Losing power or the push-button for a single step restarts the whole power-up wait.
    if (!(m_powered && in.pushButtonOn))
        m_powerUpTimer = 0.0;
    m_powerUpTimer += dt;
    m_active = m_powerUpTimer > kPowerUpTime;

    FacOutputRecord& r = m_shared->fac[m_side];
    char text[6];
    // The outputs are reset rather than left alone, so that consumers don't go on using old data:
    // the record loses its valid mark, green dot becomes -1 and the trim text turns to blanks. The
    // latched self-test fault is released here too.
    if (!m_active) {
        m_status = kFccNotPowered;
        r = FacOutputRecord{};
        r.status = kInactiveStatus;
        m_greenDotSpeed = -1.0;
        std::memcpy(text, "     ", sizeof text);
        for (uint32_t i = 0; i < 6; ++i)
            sim[RudderTrimText[i]] = text[i];
        m_selfTestFault = false;
        m_lowEnergy = LowEnergyRecord{};
        return;
    }
    m_status = kFccOperative;
    r.valid = 1;
    r.primaryPower = m_primaryPower;
    // The page shows the rudder jacks' hydraulics as this computer sees them.
    UpdateHydraulics();
    ReadInputs(dt);
    m_autopilotEngaged = sim[AutopilotEngaged1] || sim[AutopilotEngaged2];
    if (m_rudder) {
        m_trimPosition = m_rudder->GetTrim();
        m_yawDamperPosition = m_rudder->GetYawDamperOrder();
    }
    r.rudderTrimCommand = RudderTrimCommand();
    // The text is rebuilt when the trim changes. Comparing bits rather than values lets an
    // unchanged NaN match itself, which == would not.
    if (!m_trimText.valid || std::bit_cast<uint64_t>(m_trimText.position) != std::bit_cast<uint64_t>(m_trimPosition)) {
        FormatTrimText(m_trimPosition, m_trimText.text);
        m_trimText.position = m_trimPosition;
        m_trimText.valid = true;
    }
    std::memcpy(text, m_trimText.text, sizeof text);
    for (uint32_t i = 0; i < 6; ++i)
        sim[RudderTrimText[i]] = text[i];
    r.status = m_autopilotEngaged ? 0 : sim[RudderTrimReset];
    r.autopilotEngaged = m_autopilotEngaged;
    const ValidCommand* orders = m_shared->elacOrders;
    // The first ELAC's order wins if valid, then the second's; with neither valid the yaw damper
    // gets 0.
    r.yawDamperCommand = orders[0].valid ? orders[0].value : (orders[1].valid ? orders[1].value : 0.0);

    double knots = 0.0;
    const std::pair<SimField<float>, SimField<int32_t>> speeds[] = {
        {DisplayCas1, DisplayCasInvalid1}, {DisplayCas2, DisplayCasInvalid2}, {DisplayCas3, DisplayCasInvalid3}};
    // Takes the first display airspeed not marked invalid. If all three are invalid, knots stays 0
    // and the travel limit comes from the low-speed end of the table.
    for (const auto& [speed, invalid] : speeds)
        if (sim[invalid] == 0) {
            knots = sim[speed] * kKnotsPerMetrePerSecond;
            break;
        }
    const SurfaceLimits& limits = m_shared->limits;
    r.rudderTravelLimit =
        TravelLimit(sim[AircraftType], knots, limits.rudderTravelLimitMin, limits.rudderTravelLimitMax);

    UpdateEngineOut();
    UpdateGreenDot();
    UpdateLowEnergy();
    const uint32_t ownAdr = m_side == 0 ? 0u : 1u;
    // Latches: once the computer's own air data unit is lost in the air, its return doesn't clear
    // the fault. Becoming inactive does.
    if (!m_airDataUnitStatus[ownAdr] && !m_onGround)
        m_selfTestFault = true;
}

// Declares an engine out when one engine is at high power, the two differ widely and a slat or
// flap position is above 1. With N1, 90 and 70 qualify (90 > 85, difference 20 > 15); with EPR,
// 1.40 and 1.10 do (difference 0.30 > 0.25). Low power on both engines doesn't count, however
// large the difference.
void A320_Fac::UpdateEngineOut()
{
    const SimBlock& sim = *m_sim;
    const bool cfm = sim[EngineType] == kCfmEngineType;
    const EngineRecord& e1 = sim.Record(EngineRecords[0]);
    const EngineRecord& e2 = sim.Record(EngineRecords[1]);
    const double p1 = cfm ? e1.n1 : e1.epr;
    const double p2 = cfm ? e2.n1 : e2.epr;
    const double limit = cfm ? 85.0 : 1.25;
    const double difference = cfm ? 15.0 : 0.25;
    const bool slats = sim[FlightControlPositions[0]] > 1.0 || sim[FlightControlPositions[1]] > 1.0;
    const bool out = (p1 > limit || p2 > limit) && std::fabs(p1 - p2) > difference && slats;
    FacOutputRecord& r = m_shared->fac[m_side];
    r.engineOut = out;
    r.sideslipTarget = out ? -m_sideslip : 0.0;
}

// Works out green dot from the FMS weight, altitude and temperature. A weight under 100 kg is
// taken as no data and gives -1. The lower speed bound was published by a concentrator in the
// previous step, since those run after this computer.
void A320_Fac::UpdateGreenDot()
{
    const SimBlock& sim = *m_sim;
    const double weight = sim[FmsGreenDotWeight];
    if (weight < kGreenDotLeastWeight) {
        m_greenDotSpeed = -1.0;
        return;
    }
    GreenDotInput in;
    in.Weight = weight;
    in.Altitude = sim[FmsGreenDotAltitude];
    in.Temperature = sim[FmsGreenDotTemperature];
    in.LowerSpeedBound = sim[CharacteristicSpeeds[0]];
    in.AircraftCode = kGreenDotCode;
    // The other computer's green-dot object is passed along when a peer is set; null is passed
    // without one.
    m_greenDotSpeed = m_greenDot.Compute(in, m_peer != nullptr ? &m_peer->m_greenDot : nullptr);
}

// Triggers when the speed is falling, the flight path is valid and low, the margin is low, the
// flap configuration is 3 to 5 and nothing inhibits it. The margin and the law flags come from the
// previous step, because CA320FltCtls::WriteOutputs sets them after the computers have run.
void A320_Fac::UpdateLowEnergy()
{
    const SimBlock& sim = *m_sim;
    LowEnergyRecord& e = m_lowEnergy;
    e.available = m_flapConfiguration >= 3 && m_flapConfiguration <= 5;
    const bool toga = sim[ThrustLeverDetent1] == kTogaPhase || sim[ThrustLeverDetent2] == kTogaPhase;
    e.inhibited = !m_radioAltitudeValid || sim[LowSpeedFlag] || sim[DirectLawFlag] || sim[AlternateLawFlag] || toga ||
                  m_radioAltitude < kLowEnergyFloor || m_radioAltitude > kLowEnergyCeiling;
    e.slowing = m_airspeedTrend < 0.0;
    e.lowFlightPath = m_flightPathValid && m_flightPathAngle < kFlightPathThreshold;
    e.lowStick = e.commandMargin < kMarginThreshold;
    e.triggered = e.slowing && e.lowFlightPath && e.lowStick && e.available && !e.inhibited;
}

// Returns whether this computer filled the rudder part of the page. An inactive one marks the data
// invalid only when called with last set, so the caller can try the other computer first without
// disturbing the page.
bool A320_Fac::PublishRudderData(bool last)
{
    SimBlock& sim = *m_sim;
    FctlPageRecord& page = sim.Record(FctlPage);
    if (!m_active) {
        if (last) {
            page.rudderInvalid = 1;
            page.rudderValid = 0;
        }
        return false;
    }
    // The page keeps its last two letters in the opposite order to m_letters, hence the crossed
    // indices.
    page.rudderLetters[0] = static_cast<uint8_t>(m_letters[0]);
    page.rudderLetters[1] = static_cast<uint8_t>(m_letters[2]);
    page.rudderLetters[2] = static_cast<uint8_t>(m_letters[1]);
    page.rudderValid = 1;
    page.rudderInvalid = 0;
    const SurfaceLimits& l = m_shared->limits;
    // This deflection is written after the computers step, so the page shows the rudder of the
    // previous step.
    page.rudder = static_cast<float>(Normalise(l.facOutputUpper, l.facOutputLower, sim[SurfaceDeflections[2]]));
    page.yawDamper = static_cast<float>(Normalise(l.facOutputUpper, l.facOutputLower, m_yawDamperPosition));
    page.rudderTrim = static_cast<float>(Normalise(l.facOutputUpper, l.facOutputLower, m_trimPosition));
    return true;
}

// The first concentrator must be updated before the second, because the second reads the first's
// operative flag to decide whether to publish. With neither working, the page and speeds keep
// their last values.
void A320_Fcdc::Update()
{
    SimBlock& sim = *m_sim;
    const uint32_t bus = m_side == 0 ? 7u : 3u;
    m_active = sim.Record(ElectricalBuses12[bus]).powered != 0;
    const bool operative = m_active && !m_fault;
    m_status = operative ? kFccOperative : kFccNotPowered;
    sim[FcdcOperative[m_side]] = operative;
    // The second concentrator stands by while the first works.
    if (m_side == 1 && sim[FcdcOperative[0]])
        return;
    if (operative) {
        Publish();
        PublishSpeeds();
    }
}

void A320_Fcdc::Publish()
{
    SimBlock& sim = *m_sim;
    FctlPageRecord& page = sim.Record(FctlPage);
    const FlightControlSystemOut& s = *m_shared;
    // Upper case while the system has pressure.
    auto mark = [](char letter, bool on) { return static_cast<uint8_t>(on ? letter : letter - 'A' + 'a'); };
    // The letter order below must match the jack order set up in ConfigureElevators and
    // ConfigureAilerons, since jackOff uses the same indices.
    const bool g = sim[HydraulicPressures[0]] > 100.0;
    const bool b = sim[HydraulicPressures[1]] > 100.0;
    const bool y = sim[HydraulicPressures[2]] > 100.0;
    page.leftAileron.letters[0] = mark('B', b);
    page.leftAileron.letters[1] = mark('G', g);
    page.rightAileron.letters[0] = mark('G', g);
    page.rightAileron.letters[1] = mark('B', b);
    page.elevators[0].letters[0] = mark('B', b);
    page.elevators[0].letters[1] = mark('G', g);
    page.elevators[1].letters[0] = mark('Y', y);
    page.elevators[1].letters[1] = mark('B', b);
    page.stabiliserLetters[0] = mark('G', g);
    page.stabiliserLetters[1] = mark('Y', y);
    page.spoilerLetters[0] = mark('G', g);
    page.spoilerLetters[1] = mark('B', b);
    page.spoilerLetters[2] = mark('Y', y);

    const SurfaceLimits& l = s.limits;
    // Surfaces 0 and 1 are the elevators, 2 and 3 the ailerons, left before right. A surface
    // counts as controlled if either of its jacks is.
    for (int i = 0; i < 2; ++i) {
        const SurfaceWithJacks& elevator = s.surfaces[i];
        FctlSurfacePage& e = page.elevators[i];
        e.jackOff[0] = elevator.jacks[0].IsOff();
        e.jackOff[1] = elevator.jacks[1].IsOff();
        e.position = static_cast<float>(Normalise(l.elevatorUpper, l.elevatorLower, elevator.surface.GetPosition()));
        e.status = 0;
        page.elevatorControlled[i] = elevator.jacks[0].IsControlled() || elevator.jacks[1].IsControlled();

        const SurfaceWithJacks& aileron = s.surfaces[2 + i];
        FctlSurfacePage& a = i == 0 ? page.leftAileron : page.rightAileron;
        a.jackOff[0] = aileron.jacks[0].IsOff();
        a.jackOff[1] = aileron.jacks[1].IsOff();
        a.position = static_cast<float>(Normalise(l.aileronUpper, l.aileronLower, aileron.surface.GetPosition()));
        a.status = 0;
        page.aileronControlled[i] = aileron.jacks[0].IsControlled() || aileron.jacks[1].IsControlled();
    }
    page.stabiliser = static_cast<float>(sim[StabiliserPosition]);
    page.stabiliserFault = s.stabiliserFault ? 4 : 0;
    for (uint32_t i = 0; i < 2; ++i)
        page.computerOperative[i] = sim[ElacStatusCodes[i]] == kFccOperative;
    for (uint32_t i = 0; i < 3; ++i)
        page.computerOperative[2 + i] = sim[SecStatusCodes[i]] == kFccOperative;
    // Left spoilers 5 to 1, then right spoilers 1 to 5.
    for (int index = 0; index < 10; ++index) {
        // Index 0 gives spoiler 4 on the left and index 9 spoiler 4 on the right. Spoiler surfaces
        // start at 4 with two per pair, so index 3 (spoiler 1, left) reads surface 4 + 2 * 1 + 0 =
        // 6.
        const int spoiler = index < 5 ? 4 - index : index - 5;
        const int side = index < 5 ? 0 : 1;
        page.spoilers[index].extended = s.spoilerPositions[spoiler][side] > kSpoilerOut;
        page.spoilers[index].available = s.surfaces[4 + 2 * spoiler + side].surface.IsPowered();
    }
}

// Publishes the speeds of the first working computer in the order ELAC 1, ELAC 2, SEC 1, SEC 2,
// SEC 3. The five values come from one computer and are not mixed.
void A320_Fcdc::PublishSpeeds()
{
    SimBlock& sim = *m_sim;
    const FlightControlSystemOut& s = *m_shared;
    const struct {
        int operative;
        CElacSec* computer;
    } order[] = {{kOpElac1, m_elacs[0]},
                 {kOpElac2, m_elacs[1]},
                 {kOpSec1, m_secs[0]},
                 {kOpSec2, m_secs[1]},
                 {kOpSec3, m_secs[2]}};
    for (const auto& o : order) {
        if (!s.operative[o.operative] || !o.computer)
            continue;
        const AlphaSpeedRecord& a = o.computer->GetAlphaSpeedRecord();
        const double speeds[] = {a.vlsNormal, a.vlsDirect, a.alphaProtection, a.alphaMax, a.stallWarning};
        for (uint32_t i = 0; i < 5; ++i)
            sim[CharacteristicSpeeds[i]] = speeds[i];
        // The first flag tells readers whether that computer is in normal law, the second that the
        // speeds are valid.
        sim[CharacteristicSpeedFlags[0]] = o.computer->GetPitchLaw() == kLawNormal;
        sim[CharacteristicSpeedFlags[1]] = uint8_t{1};
        return;
    }
    // With no working computer the speeds become -1 and both flags are cleared, so old values
    // don't linger.
    for (uint32_t i = 0; i < 5; ++i)
        sim[CharacteristicSpeeds[i]] = -1.0;
    sim[CharacteristicSpeedFlags[0]] = uint8_t{0};
    sim[CharacteristicSpeedFlags[1]] = uint8_t{0};
}
