/*
 * Turns the gear lever, brake, steering and push-back inputs into gear commands, brake demand,
 * steering angles and tug forces. The gear and brake units read and write the shared SimBlock and
 * the ARINC buses, while the tug works only from the command record handed to it and keeps its
 * force and yaw moment as members. Call order matters: CLgciu::IsOperative sets the state that its
 * Update tests, and CBscu::Step sets the channels that SteeringAvailable needs before
 * SteeringAngle can return an angle. Several brake values are deliberately read one step late,
 * because they are worked out at the end of Step.
 */
#include "systems/GearUnits.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/InitMessage.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
constexpr int kLgciuLri = 28;
constexpr int kSigGearDiscretes = 56;
constexpr int kSigCas = 44;
constexpr int kSigGroundSpeed = 23;
constexpr int kSigLongAccel = 27;

// Lamps of the gear panel row.
constexpr uint32_t kLampAccumulator = 0, kLampBrakePressure = 1, kLampDecelLo = 10, kLampBrakesHot = 18,
                   kLampBrakeFan = 19;

bool Powered(const SimBlock& sim, uint32_t bus)
{
    return sim.Record(ElectricalBuses12[bus]).powered != 0;
}

// Stores the level on every call, so a held button acts once. A level that is already true on the
// first call counts as an edge when the stored value starts false.
bool Rising(bool now, bool& before)
{
    const bool edge = now && !before;
    before = now;
    return edge;
}

double WrapHeading(double degrees)
{
    // fmod keeps the sign of its argument, so -80 stays -80 and needs the added turn to become
    // 280; 450 gives 90 directly.
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Gives the shorter way round, positive to the right: from 350 to 10 the raw -340 becomes 20, and
// from 10 to 350 the raw 340 becomes -20.
double HeadingDifference(double from, double to)
{
    double d = std::fmod(to - from, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    return d;
}
} // namespace

// ------------------------------------------------------------------ LGCIU

CLgciu::CLgciu(int unit, SimBlock* sim)
    : m_sim(sim),
      m_unit(std::clamp(unit, 0, 1)),
      m_bus1(std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1))),
      m_bus3(std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3)))
{
    // Both units announce the landing gear computer in one slot.
    ZelkP0001_02_InitMessage init(sim, 18);
    init.SetInitMessage("ZelkP0001_02_LandingGearComputer", "1.6", "ARINC O/P");
    m_bus3->SetSource(kSigGearDiscretes, 0, kLgciuLri);
}

CLgciu::~CLgciu() = default;

bool CLgciu::IsOperative(double dt)
{
    const SimBlock& sim = *m_sim;
    // LGCIU 1 is fed by bus 6 and takes its compression input from bus 2;
    // LGCIU 2 takes both from bus 3.
    const bool supplied = Powered(sim, m_unit == 0 ? 6u : 3u);
    // Any loss of supply restarts the power-up time from zero. A failure blocks the unit but lets
    // the time run on.
    m_powerTime = supplied ? m_powerTime + dt : 0.0;
    m_operative = m_powerTime > kPowerUpTime && !m_failed;
    m_hasCompressionInput = Powered(sim, m_unit == 0 ? 2u : 3u);
    // Without its input power the unit keeps the last compression state it saw.
    if (m_hasCompressionInput)
        m_mainCompressed = sim.Get(OnGroundLeft) != 0 && sim.Get(OnGroundRight) != 0;
    return m_operative;
}

// One valid air speed below the limit is enough, from either source. With neither, extension is
// allowed only with both main legs on the ground.
bool CLgciu::ExtensionPermitted()
{
    const SimBlock& sim = *m_sim;
    for (int ref = 0; ref < 2; ++ref) {
        const ArincSignalSlot* s = m_bus1->GetSignalSlot(1 + ref, kSigCas, ref);
        double cas = 0.0;
        if (s->status) {
            // The slot holds the raw bytes of a double, hence the copy instead of a cast.
            std::memcpy(&cas, s->value, sizeof cas);
            if (cas < kMaxExtensionSpeed)
                return true;
        }
    }
    return sim.Get(OnGroundLeft) != 0 && sim.Get(OnGroundRight) != 0;
}

void CLgciu::Update(double dt)
{
    SimBlock& sim = *m_sim;
    if (sim.Get(FreezeByte))
        return;
    if (!m_operative) {
        SendInoperative();
        return;
    }
    const bool leverUp = sim.Get(GearLeverUp) != 0;
    // With the lever down this follows the speed condition directly, so a lever lowered too fast
    // is not forgotten: the down command goes out once the speed drops below the limit. With the
    // lever up, a lost permission stays lost until the lever moves down.
    m_downAllowed = ExtensionPermitted() && (!leverUp || m_downAllowed);
    // The commands are written on the edge only and hold their value between lever movements.
    if (Rising(leverUp, m_leverWasUp)) {
        sim.Set(GearUp, uint8_t{1});
        sim.Set(GearDown, uint8_t{0});
        m_transitTime = kTransitTime;
    }
    if (Rising(!leverUp && m_downAllowed, m_downWasCommanded)) {
        sim.Set(GearUp, uint8_t{0});
        sim.Set(GearDown, uint8_t{1});
        m_transitTime = kTransitTime;
    }
    SendOutputs(1);
    m_transitTime -= dt;
    // While the transit time runs the gear may be anywhere between its ends, so it counts as
    // agreeing; the positions are compared with the command only afterwards.
    if (m_transitTime >= 0.0) {
        m_gearAgrees = true;
    } else {
        const bool gearUp = sim.Get(GearPosition1) < 0.1 && sim.Get(GearPosition2) < 0.1;
        m_gearAgrees = (sim.Get(GearUp) && gearUp) || (sim.Get(GearDown) && !gearUp);
    }
}

void CLgciu::SendInoperative()
{
    SendOutputs(0);
}

void CLgciu::SendOutputs(uint8_t status)
{
    SimBlock& sim = *m_sim;
    m_bus3->SetLriStatus(status, kLgciuLri);
    m_bus3->SetSignalStatus(kSigGearDiscretes, 0, kLgciuLri, 1);
    // A set discrete means that the leg's down state is zero, so 1 stands for not down. The
    // discretes are still sent while the unit is inoperative.
    m_bus3->SetDiscrete(kSigGearDiscretes, 0, sim.Get(GearLeg1DownState) == 0, kLgciuLri, 0);
    m_bus3->SetDiscrete(kSigGearDiscretes, 2, sim.Get(GearLeg2DownState) == 0, kLgciuLri, 0);
    m_bus3->SetDiscrete(kSigGearDiscretes, 3, sim.Get(GearLeg3DownState) == 0, kLgciuLri, 0);
    m_bus3->SetDiscrete(kSigGearDiscretes, 4, 0, kLgciuLri, 0); // no overspeed discrete is computed
    const uint8_t powered = status != 0;
    sim.Set(LandingGearComputerOut[0], uint8_t{0});
    // Output 1 is the inverse of outputs 3 and 4.
    sim.Set(LandingGearComputerOut[1], uint8_t{!powered});
    sim.Set(LandingGearComputerOut[2], uint8_t{1});
    sim.Set(LandingGearComputerOut[3], powered);
    sim.Set(LandingGearComputerOut[4], powered);
}

// ------------------------------------------------------------------ BSCU

CBscu::CBscu(SimBlock* sim)
    : m_sim(sim),
      m_inop(std::make_unique<InopSystem>(sim)),
      m_bus1(std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1)))
{
    ZelkP0001_02_InitMessage init(sim, 19);
    init.SetInitMessage("ZelkP0001_02_AutoBrake", "Version 1.4", "RTO version");
    ResetAutobrake();
}

CBscu::~CBscu() = default;

bool CBscu::AnyEngineRunning() const
{
    return m_sim->Get(Engine1Running) != 0 || m_sim->Get(Engine2Running) != 0;
}

bool CBscu::BothEnginesRunning() const
{
    return m_sim->Get(Engine1Running) != 0 && m_sim->Get(Engine2Running) != 0;
}

void CBscu::ResetAutobrake()
{
    SimBlock& sim = *m_sim;
    m_selectedMode = kNone;
    UpdateLamps();
    // Must come before m_mainGearCompressed is cleared below, otherwise the parking pressure would
    // always come out false.
    m_parkingPressure = m_mainGearCompressed && sim.Get(ParkingBrake) != 0;
    m_modeTime = 0.0;
    m_state = kOff;
    m_mainGearCompressed = false;
    m_brakesHot = false;
    m_brakeFanOn = false;
    m_decelerating = false;
    m_airborneTime = 0.0;
    m_groundTime = 0.0;
    sim.Set(AutoBrakeActive, uint8_t{0});
    sim.Set(NormBrakeFault, uint8_t{1});
    sim.Set(AutoBrakeFault, uint8_t{1});
}

void CBscu::Step(double dt)
{
    SimBlock& sim = *m_sim;
    m_mainOnGround = sim.Get(OnGroundLeft) != 0 || sim.Get(OnGroundRight) != 0;
    // Runs before the channels and the secondary computer count are renewed, so the messages rest
    // on the previous step's values. Being ahead of the freeze check, they are also kept up while
    // frozen.
    UpdateMessages();

    m_greenOk = sim.Get(HydraulicPressures[0]) > k1750Psi;
    m_blueOk = sim.Get(HydraulicPressures[1]) > k1750Psi;
    m_yellowOk = sim.Get(HydraulicPressures[2]) > k1750Psi;
    // Pedal use drains 720 units a second on top of the slow loss of one a second: with dt 0.1 a
    // braking step takes 72.1. Good yellow pressure overrides both and refills at once.
    if (m_pedalsApplied)
        m_accumulator -= 720.0 * dt;
    m_accumulator = m_yellowOk ? kFullAccumulator : m_accumulator - dt;
    m_accumulator = std::max(m_accumulator, 0.0);
    m_accumulatorCharged = m_accumulator > 0.0;

    if (sim.Get(FreezeByte))
        return;

    if (Rising(sim.Get(RepositionFlag) != 0, m_resetWasRequested))
        ResetForReposition();
    m_mainGearCompressed = sim.Get(MainGearOnGroundCopies[0]) != 0 && sim.Get(MainGearOnGroundCopies[1]) != 0;
    m_airborneTime = m_mainGearCompressed ? 0.0 : m_airborneTime + dt;

    m_parkingBrakeSet = sim.Get(ParkingBrake) != 0;
    const double parkingDemand = m_mainGearCompressed && m_parkingBrakeSet ? 1.0 : 0.0;
    // Any one of yellow, green or the accumulator is enough, but the brake must be set and both
    // main legs compressed.
    m_parkingPressure = parkingDemand > 0.0 && (m_yellowOk || m_greenOk || m_accumulatorCharged);
    sim.Set(ParkingPressure, uint8_t{m_parkingPressure});

    m_pedalsApplied = sim.Get(BrakePedals[0]) > kPedalBrakeThreshold || sim.Get(BrakePedals[1]) > kPedalBrakeThreshold;
    // Buses 0 and 1 feed the channels at any time; buses 2 and 3 stand in only with a main leg on
    // the ground, so in the air losing bus 0 drops channel 1.
    m_channel1 = Powered(sim, 0) || (Powered(sim, 2) && m_mainOnGround);
    m_channel2 = Powered(sim, 1) || (Powered(sim, 3) && m_mainOnGround);
    const bool channel = m_channel1 || m_channel2;
    // The brake mode is chosen at the end of the step, so this is the previous step's mode.
    const bool alternate = m_brakeMode == 1 || m_brakeMode == 2;
    const bool pressureShown =
        channel ? (m_parkingPressure || ((m_decelerating || m_pedalsApplied) && alternate)) : m_parkingBrakeSet;
    sim.Set(GearPanelLamps[kLampBrakePressure], uint8_t{pressureShown && (m_yellowOk || m_accumulatorCharged)});
    sim.Set(GearPanelLamps[kLampAccumulator], uint8_t{m_accumulatorCharged});
    // With both channels dead the autobrake is reset on every step, so the crew must select a mode
    // again after power returns.
    if (!channel) {
        ResetAutobrake();
        return;
    }

    for (uint32_t b = 0; b < 3; ++b) {
        // Pressing the selected mode again cancels it; pressing another switches straight over.
        if (Rising(sim.Get(AutoBrakeButtons[b]) != 0, m_buttonWasPressed[b]))
            m_selectedMode = m_selectedMode == static_cast<int>(b) ? kNone : static_cast<int>(b);
    }

    // Time counts only with both main legs compressed and an engine running. After more than 40 s
    // of that, a newly selected mode arms for a rejected take-off instead of a landing.
    if (!m_mainGearCompressed || !AnyEngineRunning())
        m_groundTime = 0.0;
    m_groundTime += dt;
    m_rtoArmed = m_groundTime > 40.0;

    const double modeDemand = ModeLogic(dt);
    // The parking brake adds a full 1.0, so with LO the sum 1.5 is cut to 1.0.
    m_brakeDemand = std::clamp(modeDemand + parkingDemand, 0.0, 1.0);
    m_decelerating = m_brakeDemand > 0.1;
    sim.Set(BrakeValues[0], 0.0);
    sim.Set(BrakeValues[1], m_brakeDemand);
    sim.Set(BrakeValues[2], m_brakeDemand);

    UpdateLamps();
    sim.Set(AutoBrakeActive, uint8_t{m_state == kArmed || m_state == kBraking || m_state == kRtoArmed});
    sim.Set(AutoBrakeDemandSource, int32_t{m_selectedMode});
    sim.Set(NormBrakeFault, uint8_t{!m_greenOk});
    sim.Set(AutoBrakeFault, uint8_t{!m_greenOk});
    m_brakesHot = false;
    // One wheel above 300 is enough to light the lamp.
    for (uint32_t w = 0; w < 6; ++w)
        m_brakesHot = m_brakesHot || sim.Record(WheelOutputs[w]).brakeTemperature > 300.0;
    m_brakeFanOn = sim.Get(BrakeFanButton) != 0;
    sim.Set(AutoBrakeState, int32_t{m_state});

    const bool antiSkidOn = sim.Get(AntiSkidSwitchOff) == 0;
    // The first match wins: 0 needs green pressure, anti-skid on and the parking brake off;
    // parking pressure gives 3; anti-skid with at least two computers gives 1; anything else gives
    // 2. Modes 1 and 2 count as alternate braking in the next step's pressure lamp and in
    // WriteCockpitOutputs.
    if (m_greenAbove100 && antiSkidOn && !m_parkingBrakeSet)
        m_brakeMode = 0;
    else if (m_parkingPressure)
        m_brakeMode = 3;
    else if (antiSkidOn && m_antiSkidSources > 1)
        m_brakeMode = 1;
    else
        m_brakeMode = 2;
}

void CBscu::ResetForReposition()
{
    // Off and no mode; the timers as if the aircraft had been where the
    // reposition puts it for a while: on the ground the rejected-take-off
    // function arms 10 s later, in the air the armed states see a flight.
    m_modeTime = 0.0;
    m_state = kOff;
    m_selectedMode = kNone;
    const int32_t kind = m_sim->Get(RepositionKind);
    // The compression flag set here is read afresh by Step right after this call, so it is the
    // timers that carry the effect. An engine must be running, or Step clears the ground time
    // again.
    if (kind == 0 || kind == 1 || kind == 3 || m_mainGearCompressed) {
        m_mainGearCompressed = true;
        m_airborneTime = 0.0;
        m_groundTime = 30.0;
    } else {
        m_mainGearCompressed = false;
        m_airborneTime = 20.0;
        m_groundTime = 0.0;
    }
}

// Tells ModeLogic whether the autobrake may stay armed: green above 100, a valid acceleration and
// at least two computers with status 4.
bool CBscu::UpdateInputs()
{
    const SimBlock& sim = *m_sim;
    m_antiSkidSources = 0;
    for (uint32_t i = 0; i < 3; ++i)
        m_antiSkidSources += sim.Get(SecStatusCodes[i]) == 4;
    m_greenAbove100 = sim.Get(HydraulicPressures[0]) > 100.0;
    double groundSpeed = 0.0, acceleration = 0.0;
    m_bus1->GetSignalValue(kSigGroundSpeed, &groundSpeed, 1);
    const bool accelerationRead = m_bus1->GetSignalValue(kSigLongAccel, &acceleration, 1) && m_bus1->LastReadValid();
    // At a ground speed of 5 or less the deceleration is forced to zero, which keeps the DECEL
    // lamps out when nearly stopped. After a failed read the last value stays.
    if (accelerationRead)
        m_deceleration = acceleration * kGravity * (groundSpeed > 5.0 ? 1.0 : 0.0);
    return m_greenAbove100 && accelerationRead && m_antiSkidSources > 1;
}

// Checks the reasons to disarm first, then advances the state by at most one transition per step,
// so going from a fresh selection to braking takes several steps. Returns the demand from 0 to 1.
double CBscu::ModeLogic(double dt)
{
    const SimBlock& sim = *m_sim;
    if (m_selectedMode == kNone)
        m_state = kDisarmed;
    if (!UpdateInputs()) {
        // The mode is dropped as well, so the autobrake does not rearm by itself when the inputs
        // come back.
        m_state = kDisarmed;
        m_selectedMode = kNone;
    }
    m_decelerationTrigger = sim.Get(SurfaceDeflections[3]) > 5.0 && sim.Get(SurfaceDeflections[4]) > 5.0;
    const bool pedals = sim.Get(BrakePedals[0]) != 0.0 || sim.Get(BrakePedals[1]) != 0.0;
    // Three cases disarm: over 10 s in the air while armed for a rejected take-off, the
    // deflections falling back during such braking, or a pedal moved while braking. Here any pedal
    // value other than zero counts, not the threshold used in Step.
    if ((m_airborneTime > 10.0 && m_state == kRtoArmed) || (m_rtoBraking && !m_decelerationTrigger) ||
        ((m_state == kBraking || m_rtoBraking) && pedals)) {
        m_state = kDisarmed;
        m_selectedMode = kNone;
        m_rtoArmed = false;
    }
    // Cleared after the test above, which needs the previous step's value, and set again below
    // only while rejected take-off braking goes on.
    m_rtoBraking = false;
    bool demand = false;
    switch (m_state) {
    case kDisarmed:
        if (m_selectedMode != kNone)
            m_state = m_rtoArmed ? kRtoArmed : kArmed;
        m_modeTime = 0.0;
        break;
    case kArmed:
        m_modeTime = 0.0;
        if (m_mainGearCompressed && m_decelerationTrigger)
            m_state = kBraking;
        break;
    case kBraking:
        // After a bounce the unit rearms rather than disarms, and the armed state starts the
        // braking time again from zero.
        if (!m_mainGearCompressed)
            m_state = kArmed;
        else
            demand = true;
        break;
    case kOff:
        m_state = kDisarmed; // a channel is powered, so the unit is
        break;
    case kRtoArmed:
        if (m_decelerationTrigger) {
            m_rtoBraking = true;
            demand = true;
        }
        break;
    default: break;
    }
    if (!demand)
        return 0.0;
    // Only steps with demand count, as UpdateLamps measures the DECEL delay with this time.
    m_modeTime += dt;
    static constexpr double kModeDemand[3] = {0.5, 0.75, 0.9};
    // The range test keeps kNone from indexing the table.
    return m_selectedMode >= kLo && m_selectedMode <= kMax ? kModeDemand[m_selectedMode] : 0.0;
}

void CBscu::UpdateLamps()
{
    SimBlock& sim = *m_sim;
    // The lights test needs bus 2 powered to light these lamps.
    const bool test = sim.Get(LightsTest) != 0 && Powered(sim, 2);
    // DECEL thresholds: the deceleration (m/s²) and the time each mode must have braked.
    static constexpr double kDecel[3] = {-1.024128, -1.7922239999999998, -2.0116799999999997};
    static constexpr double kDecelTime[3] = {8.0, 5.0, 1.0};
    for (int mode = 0; mode < 3; ++mode) {
        // Each mode has a pair, DECEL first and then the selection lamp: mode 0 uses 10 and 11,
        // mode 2 uses 14 and 15.
        const uint32_t lamp = kLampDecelLo + 2u * static_cast<uint32_t>(mode);
        const bool selected = m_selectedMode == mode;
        // Deceleration is negative, so stronger braking means a smaller value: mode 1 lights below
        // about -1.79 after more than 5 s of braking.
        const bool decel = selected && m_deceleration < kDecel[mode] && m_modeTime > kDecelTime[mode];
        sim.Set(GearPanelLamps[lamp], uint8_t{test || decel});
        sim.Set(GearPanelLamps[lamp + 1], uint8_t{test || selected});
    }
    sim.Set(GearPanelLamps[kLampBrakesHot], uint8_t{test || m_brakesHot});
    sim.Set(GearPanelLamps[kLampBrakeFan], uint8_t{test || m_brakeFanOn});
}

void CBscu::UpdateMessages()
{
    const SimBlock& sim = *m_sim;
    const bool bothEngines = BothEnginesRunning();
    // Adds or removes by key on every step, so each message needs a key of its own.
    auto keep = [this](bool present, const char* text, int key) {
        if (present)
            m_inop->AddInopEntry(text, key);
        else
            m_inop->RemoveInopEntry(key);
    };
    const bool yellow1750 = sim.Get(HydraulicPressures[2]) > k1750Psi;
    keep(!(yellow1750 && (m_channel1 || m_channel2) && m_nwsAvailable) && bothEngines, "NWS", 47156022);
    keep(m_antiSkidSources <= 1, "A/SKID", 4572355);
    // Lost green pressure is reported only in the air; on the ground both messages are removed.
    const bool greenLost = sim.Get(HydraulicStatus[0]) == 0 && !m_mainOnGround;
    keep(greenLost, "AUTO BRK", 645663236);
    keep(greenLost, "NORM BRK", 345345342);
    keep(sim.Get(HydraulicStatus[2]) == 0 && bothEngines, "ALTN BRK", 7466654);
    const bool airborne = !m_mainOnGround;
    // The three channel messages exclude one another, so a double loss shows one combined line.
    keep(!m_channel1 && m_channel2 && airborne, "BSCU CH 1", 3952522);
    keep(m_channel1 && !m_channel2 && airborne, "BSCU CH 2", 3952922);
    keep(!m_channel1 && !m_channel2 && airborne, "BSCU CH 1+2", 3952524);
}

bool CBscu::SteeringAvailable(bool tugPresent)
{
    const SimBlock& sim = *m_sim;
    m_tugPresent = tugPresent;
    // With no engine running, low yellow pressure does not make steering unavailable. Engaging it
    // asks for more: an engine running, no tug and a main leg on the ground.
    m_nwsAvailable = sim.Get(AntiSkidSwitchOff) == 0 && sim.Get(SteeringDisconnect) == 0 &&
                     (m_channel1 || m_channel2) && (sim.Get(HydraulicPressures[2]) > 100.0 || !AnyEngineRunning());
    m_nwsEngaged = m_nwsAvailable && AnyEngineRunning() && !tugPresent && m_mainOnGround;
    return m_nwsAvailable;
}

double CBscu::SteeringAngle() const
{
    if (!m_nwsEngaged)
        return 0.0;
    const SimBlock& sim = *m_sim;
    const double knots = sim.Get(EomGroundSpeed) * kKnotsPerMetrePerSecond;
    // Pedal steering is full up to 40 knots, 0.556 at 80 and practically gone at 130. The tiller
    // is full up to 20 knots, half at 45 and zero from 70.
    const double pedalAuthority = std::clamp(1.444 - 0.0111 * knots, 0.0, 1.0);
    const double tillerAuthority = std::clamp(1.4 - 0.02 * knots, 0.0, 1.0);
    const double pedals = std::clamp(pedalAuthority * sim.Get(PilotModelCommands[2]), -6.0, 6.0);
    const double tiller = std::clamp(tillerAuthority * sim.Get(TillerInput), -75.0, 75.0);
    return pedals + tiller;
}

void CBscu::WriteCockpitOutputs()
{
    SimBlock& sim = *m_sim;
    const bool channel = m_channel1 || m_channel2;
    const bool antiSkid = m_antiSkidSources > 1 && sim.Get(AntiSkidSwitchOff) == 0 && channel;
    const bool alternate = m_brakeMode == 1 || m_brakeMode == 2;
    const uint8_t bytes[10] = {m_nwsAvailable, m_yellowOk,   channel,   antiSkid,  0, 0,
                               channel,        m_tugPresent, alternate, !alternate};
    for (uint32_t i = 0; i < 10; ++i)
        sim.Set(BscuOut[i], bytes[i]);
}

// ------------------------------------------------------------------ push-back tug

CPushBackTug::CPushBackTug(double massParameter, double yawGain) : m_massParameter(massParameter), m_yawGain(yawGain)
{
    Reset();
}

void CPushBackTug::Reset()
{
    m_state = kStandby;
    m_connected = m_turnComplete = m_turning = false;
    m_targetSpeed = m_speedIntegral = m_force = m_distance = m_yawMoment = 0.0;
    m_headingError = m_gain = m_connectTime = m_tugYaw = m_yawRateError = 0.0;
    // Pushing back counts as negative distance, so the limit is negative too.
    m_targetDistance = -50.0;
    m_requestWasSet = false;
}

void CPushBackTug::Update(PushBackCommandRecord& command, double dt)
{
    // The connection time is renewed at the end of the step, so in the step that loses the
    // connection this still tells how long it had lasted.
    const bool wasConnectedLongEnough = m_connectTime > kConnectDelay;
    m_connected = !command.parkingBrake && command.legOnGround;
    if (Rising(command.request != 0, m_requestWasSet)) {
        // The turn is 90 degrees from the present heading: 10 with a left turn gives -80, wrapped
        // to 280.
        m_targetHeading = WrapHeading(command.heading + (command.turnLeft ? -90.0 : 90.0));
        m_targetDistance = command.targetDistance;
        m_state = kAttached;
    }
    switch (m_state) {
    case kAttached:
        m_force = m_targetSpeed = m_yawMoment = 0.0;
        if (m_connected && m_connectTime > kConnectDelay)
            m_state = kPushing;
        break;
    case kPushing:
        // The tug pushes backwards at 3 until the turn is complete, then aims for standstill.
        m_targetSpeed = m_connected && !m_turnComplete ? -3.0 : 0.0;
        m_distance += dt * command.forwardSpeed;
        if (m_connected) {
            // The limit of 2 keeps the force bounded when the aircraft does not move: from rest
            // with dt 0.1 the sum falls 0.3 a step and stops at -2 on the seventh.
            m_speedIntegral = std::clamp(
                m_speedIntegral + (m_targetSpeed - (command.speedAddend + command.forwardSpeed)) * dt, -2.0, 2.0);
            m_force = m_speedIntegral * m_massParameter;
            Steer(command);
        } else if (wasConnectedLongEnough) {
            m_state = kComplete;
        }
        break;
    case kComplete:
        Reset();
        m_distance = 0.0;
        break;
    default: m_force = m_targetSpeed = m_yawMoment = 0.0; break;
    }
    m_connectTime = m_connected ? m_connectTime + dt : 0.0;
}

void CPushBackTug::Steer(const PushBackCommandRecord& command)
{
    if (m_distance < m_targetDistance) {
        // Pushed back beyond the distance asked for: stop turning.
        m_tugYaw = m_yawMoment = m_headingError = 0.0;
        m_turnComplete = m_turning = false;
        return;
    }
    m_headingError = HeadingDifference(command.heading, m_targetHeading);
    const double c = std::clamp(m_headingError / 90.0 * 5.0, -5.0, 5.0);
    const double sign = m_headingError > 0.0 ? 1.0 : (m_headingError < 0.0 ? -1.0 : 0.0);
    m_tugYaw = (c + sign) * kRadiansPerDegree;
    // The gain falls as the error grows: 90 degrees gives c = 5 and a gain of 0.5, while 45
    // degrees gives c = 2.5 and the cap of 20.
    m_gain = std::clamp((5.05 - std::fabs(c)) * 10.0, 0.5, 20.0);
    if (std::fabs(m_headingError) >= 5.0) {
        m_turning = true;
    } else {
        // Within 5 degrees the wanted yaw rate is zero, so the moment below works against the
        // remaining rotation.
        m_tugYaw = 0.0;
        m_turnComplete = true;
        m_turning = false;
    }
    m_yawRateError = (m_tugYaw - command.yawRate) * kDegreesPerRadian;
    m_yawMoment = m_yawRateError * m_gain * m_yawGain;
}
