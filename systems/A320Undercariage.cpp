/*
 * Works out what the landing gear does to the aircraft in each step: gear travel, leg heights,
 * strut and tyre forces, brakes, steering, wheel heat and the pushback tug. Update runs these
 * stages in a fixed order, and each leaves its result in members or in the shared sim block for
 * the later ones. Travel decides whether the legs can touch, heights give contact, contact gives
 * forces, and the forces are summed into one set of forces and moments. Steering and tug run after
 * that sum is written, so the new steering angle and tug force act on the aircraft one step later.
 * Lamps, warnings and debug pages are derived from the same state.
 */
#include "systems/A320Undercariage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
// The gear step runs whatever the freeze byte says: a frozen aircraft still
// stands on its wheels. Only the control units and the autobrake stop.
SimModelClass s_class{.ident = "%Z% CA320_Undercariage Zelk_P_0002_90 A320Undercariage.cpp $Revision: 1.0 $",
                      .slot = 17,
                      .tableName = "CUnderCarriage",
                      .tableVersion = "2.1",
                      .tableDescription = "Multi Aircraft",
                      .honoursFreeze = false};

constexpr uint32_t kEulerRoll = 3, kEulerPitch = 5; // radians in the Euler block
constexpr double kNoseArm = 19.2;                   // m ahead of the reference point, for the height
constexpr double kMainArm = 3.0;                    // m behind it
constexpr double kMainSpan = 10.59;                 // m, for the heights of the two mains in roll
constexpr double kMainTrack = 7.59;                 // m between the mains, for the rolling moment
constexpr double kMomentLimit = 10000000.0;
// Has to stay above the struts' extended length, because contact is tested as height below that
// length.
constexpr double kNoContact = 1000.0;      // m, leg height of a gear not down
constexpr double kRedArrowHeight = 243.84; // m, 800 ft of radio altitude
// The held brakes' stick: a stiff spring to where they stuck, critically
// damped, at this frequency for the aircraft's mass.
constexpr double kStickOmega = 2.0 * std::numbers::pi * 1.5; // rad/s
constexpr double kDefaultMass = 60000.0;                     // kg, before the mass is known

// The contact tests in UpdateLegHeights and LegForces take extendedLength from the nose row for
// all three legs, so the rows must agree on it.
constexpr StrutParameters kStruts[CA320_Undercariage::kLegs] = {
    {6.0, 3.5, 171770.76, 50000.0, 2, 0},
    {6.0, 3.5, 508954.0, 20000.0, 2, 1},
    {6.0, 3.5, 508954.0, 20000.0, 2, 2},
};
// Each wheel of a leg gets the leg's row, so maxBrakeForce counts per wheel; LegForces multiplies
// it by the wheel count to get the leg's brake capacity.
constexpr WheelParameters kWheels[CA320_Undercariage::kLegs] = {
    {28000.0, 75.0, 8000000.0, 80.0, true, 0.017, 0.0022, 0.0017, 12.4, 0.001},
    {28000.0, 75.0, 8000000.0, 100.0, false, 0.015, 0.002, 0.0012, 14.2, 0.001},
    {28000.0, 75.0, 8000000.0, 100.0, false, 0.013, 0.0025, 0.0013, 13.1, 0.001},
};
// Output wheel numbers of each leg's two wheels, and the spread of each
// output wheel's heat and pressure.
constexpr int kOutputWheel[CA320_Undercariage::kLegs][2] = {{4, 5}, {0, 1}, {2, 3}};
constexpr double kWheelSpread[10] = {0.12, 0.1, 0.9, 0.34, 0.2, 0.8, 0.3, 0.7, 0.4, 0.6};

// Leg order is nose, left main, right main. The per-leg arrays in this file share it, so an index
// means the same leg everywhere.
const SimField<uint8_t> kOnGround[CA320_Undercariage::kLegs] = {OnGroundNose, OnGroundLeft, OnGroundRight};
const SimField<double> kGearPosition[CA320_Undercariage::kLegs] = {GearPosition1, GearPosition2, GearPosition3};
const SimField<int32_t> kGearState[CA320_Undercariage::kLegs] = {GearLeg1DownState, GearLeg2DownState,
                                                                 GearLeg3DownState};
// These numbers are stored in the sim block as each leg's state, and UpdateGearLamps reads them
// back from there.
enum GearState : int32_t { kDownLocked = 0, kUpLocked = 1, kInTransit = 2 };

// Gear panel lamp bytes.
constexpr uint32_t kLampRedArrow = 2, kLampOnGround = 3, kLampFirstLeg = 4, kLampTest = 20, kLampPresetDown = 21,
                   kLampPresetUp = 22;

// An entry is removed by its key alone, so each message needs a key of its own.
constexpr int kKeyRetract = 131475331, kKeyLgciu1 = 131475332, kKeyLgciu2 = 131475333, kKeyLgciu12 = 131475334;
} // namespace

CA320_Undercariage::CA320_Undercariage(SimBlock* sim)
    : SimModel(sim, s_class),
      m_lgciu1(std::make_unique<CLgciu>(0, sim)),
      m_lgciu2(std::make_unique<CLgciu>(1, sim)),
      m_bscu(std::make_unique<CBscu>(sim)),
      m_tug(std::make_unique<CPushBackTug>(28000.0, 100000.0)),
      m_inop(std::make_unique<InopSystem>(sim))
{
    for (int leg = 0; leg < kLegs; ++leg) {
        LandingGearStrut& strut = m_legs[static_cast<size_t>(leg)];
        strut.SetParameters(kStruts[leg]);
        for (int w = 0; w < strut.GetWheelCount(); ++w)
            strut.SetWheelParameters(kWheels[leg], w);
    }
    // Until the first UpdateLegHeights the legs count as clear of the ground.
    m_legHeight.fill(kNoContact);
    // The gear starts down and locked.
    sim->Set(GearDown, uint8_t{1});
    sim->Set(GearUp, uint8_t{0});
    m_page.Initialise(sim, 17, 4, "A320 U/C SYSTEM");
}

CA320_Undercariage::~CA320_Undercariage() = default;

// The order of the calls matters. StaticHold replaces longitudinal forces that LegForces has just
// computed, so it must sit between LegForces and WriteForces. UpdateLgcius comes before the lamps
// and the warnings because both read its operative flags.
void CA320_Undercariage::Update(double dt)
{
    m_dt = dt;
    GearSequence(dt);
    UpdateLegHeights();
    LegForces();
    StaticHold(dt);
    ReadCentreOfGravity();
    WriteForces();
    UpdateLgcius();
    UpdateGearLamps();
    UpdateBscu();
    UpdateWheels();
    UpdateDebugPages();
    SimBlock& sim = *m_sim;
    sim.Set(MainGearOnGroundCopies[0], sim.Get(OnGroundLeft));
    sim.Set(MainGearOnGroundCopies[1], sim.Get(OnGroundRight));
    UpdateGroundFlag();
    UpdateInopMessages();
    // Comes last, so WriteForces uses the tug force and yaw moment of the previous step.
    UpdatePushBack();
}

// Puts the gear at one end of its travel at once, without running the sequence. GearSequence calls
// it first, so the levers and timers it sets are already in force when the travel is computed in
// the same step.
void CA320_Undercariage::GearPreset()
{
    // The gear preset request, or a reposition in flight, which puts the
    // aircraft in the air clean.
    SimBlock& sim = *m_sim;
    SimSetValueEntry& request = sim.Record(GearPresetRequest);
    const bool inFlightReposition = sim.Get(RepositionFlag) != 0 && sim.Get(RepositionKind) != 0;
    // True only in the first step of an in-flight reposition. Later steps of the same reposition
    // leave the gear alone, so it can be lowered again meanwhile.
    const bool startsInFlight = inFlightReposition && !m_repositioning;
    m_repositioning = inFlightReposition;
    if (!request.flag && !startsInFlight)
        return;
    // An explicit request wins over the reposition: if both arrive together and the request's
    // value is above zero, the gear goes down.
    const bool down = request.flag ? request.value > 0.0 : false;
    // A pending reset keeps asking, so the gear stays preset through it.
    if (sim.Get(RepositionFlag) == 0)
        request.flag = 0;
    sim.Set(GearDown, uint8_t{down});
    sim.Set(GearUp, uint8_t{!down});
    sim.Set(GearLeverUp, uint8_t{!down});
    // The timer of the chosen direction is set to its full travel time and the other to zero.
    // Otherwise GearSequence would recompute the extension from an old timer and the gear would
    // travel after all.
    if (down) {
        m_downTimer = kMainExtension;
        m_upTimer = 0.0;
        m_extension.fill(1.0);
    } else {
        m_upTimer = kMainRetraction;
        m_downTimer = 0.0;
        m_extension.fill(0.0);
    }
    sim.Set(GearPanelLamps[down ? kLampPresetDown : kLampPresetUp], uint8_t{1});
}

// Turns the gear selection into an extension per leg, from 0 (up) to 1 (down), by timing the
// travel: time run divided by the leg's travel time, clamped. The nose has travel times of its
// own, while the mains share theirs. With neither direction selected and no gravity extension, the
// extensions keep their last values.
void CA320_Undercariage::GearSequence(double dt)
{
    SimBlock& sim = *m_sim;
    GearPreset();
    const bool down = sim.Get(GearDown) != 0;
    const bool up = sim.Get(GearUp) != 0;
    m_gravityExtension = sim.Get(GravityExtension) != 0;
    m_hydraulicPowered = sim.Get(HydraulicStatus[0]) != 0;
    if (down || m_gravityExtension) {
        m_upTimer = 0.0;
        // Gravity extension runs the timer without hydraulics. A normal extension that loses
        // pressure stops where it is, because the timer stops.
        if (m_hydraulicPowered || m_gravityExtension)
            m_downTimer += dt;
        m_downTimer = std::min(m_downTimer, kMainExtension);
        m_extension = {std::clamp(m_downTimer / kNoseExtension, 0.0, 1.0),
                       std::clamp(m_downTimer / kMainExtension, 0.0, 1.0),
                       std::clamp(m_downTimer / kMainExtension, 0.0, 1.0)};
        // The ground flags read here were written by UpdateLegHeights in the previous step, since
        // heights are computed after the travel.
        m_anyOnGround = sim.Get(OnGroundNose) || sim.Get(OnGroundLeft) || sim.Get(OnGroundRight);
    } else if (up) {
        // A leg on the ground or lost hydraulics hold the gear where it is.
        m_anyOnGround = sim.Get(OnGroundNose) || sim.Get(OnGroundLeft) || sim.Get(OnGroundRight);
        if (!m_anyOnGround && m_hydraulicPowered) {
            m_upTimer = std::min(m_upTimer + dt, kMainRetraction);
            m_downTimer = 0.0;
        }
        if (m_anyOnGround || !m_hydraulicPowered) {
            // Nothing moves.
        } else {
            m_extension = {std::clamp(1.0 - m_upTimer / kNoseRetraction, 0.0, 1.0),
                           std::clamp(1.0 - m_upTimer / kMainRetraction, 0.0, 1.0),
                           std::clamp(1.0 - m_upTimer / kMainRetraction, 0.0, 1.0)};
        }
    }
    // Starts true and is cleared by any leg at or below 0.91. UpdateLegHeights lets the legs touch
    // the ground only while it holds.
    m_allDownLocked = true;
    for (int leg = 0; leg < kLegs; ++leg) {
        const double e = m_extension[static_cast<size_t>(leg)];
        int32_t state = kInTransit;
        // With up selected a leg leaves the down-locked state at once, even before it moves: an
        // extension of 0.95 is down locked normally but in transit with up set. Below 0.1 it is up
        // locked whichever way is selected.
        if (e < 0.1)
            state = kUpLocked;
        else if (e >= 0.9 && !up)
            state = kDownLocked;
        sim.Set(kGearPosition[leg], e);
        sim.Set(kGearState[leg], state);
        m_allDownLocked = m_allDownLocked && e > 0.91;
    }
    // Airborne with the gear down for 10 s and its hydraulics lost.
    if (!m_allDownLocked || m_anyOnGround)
        m_downlockTimer = 10.0;
    else
        m_downlockTimer -= dt;
    sim.Set(GearUnsafe, uint8_t{m_downlockTimer < 0.0 && !m_hydraulicPowered});
}

// Finds each leg's height from the height above terrain and the attitude. With 5 m above terrain,
// wings level and 5 degrees of positive pitch, the nose leg is at 5 + 19.2 * 0.087 = 6.67 m and
// both mains at 5 - 3 * 0.087 = 4.74 m.
void CA320_Undercariage::UpdateLegHeights()
{
    SimBlock& sim = *m_sim;
    // One leg short of down lock takes contact away from all three, so the ground flags written
    // below are all off and the wheels carry nothing.
    if (!m_allDownLocked) {
        m_legHeight.fill(kNoContact);
    } else {
        const double h = sim.Get(Altitude) - sim.Get(TerrainElevation);
        const double sinPitch = std::sin(sim.Get(EulerBlock[kEulerPitch]));
        const double sinRoll = std::sin(sim.Get(EulerBlock[kEulerRoll]));
        const double mains = h - kMainArm * sinPitch;
        m_legHeight = {h + kNoseArm * sinPitch, mains + kMainSpan * sinRoll, mains - kMainSpan * sinRoll};
    }
    const double extended = kStruts[0].extendedLength;
    for (int leg = 0; leg < kLegs; ++leg)
        sim.Set(kOnGround[leg], uint8_t{m_legHeight[static_cast<size_t>(leg)] < extended});
}

// LegForces asks for two inputs per leg, so this runs six times a step and a held key gains six
// step times. With a step of 0.02 s the demand grows by 0.12 per step. Adding or removing a call
// changes how fast the brakes come on.
void CA320_Undercariage::UpdateBrakeDemand()
{
    // Each toe-brake key builds up its demand while held, by the step time at
    // every wheel input, and drops it at once when released; half the brake
    // unit's demand adds to it.
    const SimBlock& sim = *m_sim;
    m_toeBrakeTimeLeft = sim.Get(ToeBrakeKeys[0]) ? m_toeBrakeTimeLeft + m_dt : 0.0;
    m_toeBrakeTimeRight = sim.Get(ToeBrakeKeys[1]) ? m_toeBrakeTimeRight + m_dt : 0.0;
    m_brakeDemandLeft = std::clamp(0.5 * sim.Get(BrakeValues[1]) + m_toeBrakeTimeLeft, 0.0, 1.0);
    m_brakeDemandRight = std::clamp(0.5 * sim.Get(BrakeValues[2]) + m_toeBrakeTimeRight, 0.0, 1.0);
}

// Builds the wheel input of one leg from the body motion, and for the nose also refreshes the two
// angles shown on the debug page. The leg's vertical force must already be computed, because the
// load is taken from it.
WheelInput CA320_Undercariage::InputOf(int leg)
{
    UpdateBrakeDemand();
    const SimBlock& sim = *m_sim;
    const double arm = leg == 0 ? kNoseArm : -kMainArm;
    const double u = sim.Get(BodyVelocities[0]);
    const double v = sim.Get(BodyVelocities[1]);
    const double r = sim.Get(BodyRates[2]);
    WheelInput in;
    in.locked = sim.Get(ParkingBrake) != 0;
    in.forwardSpeed = u;
    // Yaw adds side speed in proportion to the distance from the reference point: at 0.1 rad/s the
    // nose gains 1.92 m/s and the mains lose 0.3 m/s.
    in.sideSpeed = v + r * arm;
    // The vertical force is negative when it pushes the aircraft up, so the sign is turned to get
    // a positive load.
    in.load = -m_vertical[static_cast<size_t>(leg)];
    in.rollingFriction = kRollingFriction;
    in.brakeFan = sim.Get(BrakeFanButton) != 0;
    if (leg == 0) {
        // The test for zero avoids dividing by a standing aircraft's forward speed; the slip angle
        // is then the nosewheel angle itself.
        m_noseVelocityAngle = u == 0.0 ? 0.0 : std::atan((v + kNoseArm * r) / u);
        m_noseSlipAngle = sim.Get(NwsAngle) / kDegreesPerRadian - m_noseVelocityAngle;
        const double speed = std::fabs(u);
        // At a crawl a tiny side speed swings the velocity angle towards 90 degrees, so the slip
        // is ignored below 1 m/s. At exactly zero speed the angle is well defined again and is
        // used.
        in.steering = speed > 0.0 && speed < 1.0 ? 0.0 : m_noseSlipAngle;
    } else {
        in.brakeDemand = MainBrakeDemand(leg, in.locked);
    }
    return in;
}

double CA320_Undercariage::MainBrakeDemand(int leg, bool locked) const
{
    // The parking brake holds the mains fully while they carry the
    // aircraft, whatever the brake unit asks.
    const SimBlock& sim = *m_sim;
    const bool mainsOnGround = sim.Get(OnGroundLeft) != 0 || sim.Get(OnGroundRight) != 0;
    const double parking = locked && mainsOnGround ? 1.0 : 0.0;
    const double demand = leg == 1 ? m_brakeDemandRight : m_brakeDemandLeft;
    // The larger of the two demands counts, not their sum: 0.4 from the pedals with the parking
    // brake holding gives 1.0.
    return std::clamp(std::max(demand, parking), 0.0, 1.0);
}

WheelInput CA320_Undercariage::InputAgain(int leg, WheelInput in)
{
    // Nothing the input is made of moved since, but the brake demand, which
    // the toe-brake keys build up at every input.
    UpdateBrakeDemand();
    if (leg != 0)
        in.brakeDemand = MainBrakeDemand(leg, in.locked);
    return in;
}

// Computes the vertical, longitudinal and side force and the brake capacity of each leg. The
// vertical force comes first, because InputOf takes the load from it.
void CA320_Undercariage::LegForces()
{
    const double extended = kStruts[0].extendedLength;
    for (int leg = 0; leg < kLegs; ++leg) {
        const size_t i = static_cast<size_t>(leg);
        LandingGearStrut& strut = m_legs[i];
        m_vertical[i] = strut.VerticalForce(m_legHeight[i], m_dt);
        const bool contact = m_legHeight[i] < extended;
        // Built even for a leg in the air, because building it also advances the toe-brake timers
        // and the nose angles.
        const WheelInput longitudinal = InputOf(leg);
        m_longitudinal[i] = contact ? strut.LongitudinalForce(longitudinal) : 0.0;
        const WheelInput side = InputAgain(leg, longitudinal);
        m_side[i] = contact ? strut.SideForce(side) : 0.0;
        // Uses the demand of the longitudinal input, not the slightly higher one the side input
        // may have by then, so the capacity matches the braking force just computed.
        m_brakeCapacity[i] =
            contact ? longitudinal.brakeDemand * kWheels[leg].maxBrakeForce * strut.GetWheelCount() : 0.0;
    }
}

void CA320_Undercariage::StaticHold(double dt)
{
    // Braking that opposes the motion flips its force with the sign of a
    // tiny speed and lets a parked aircraft creep. Below a walking pace the
    // held brakes stick instead: a stiff, damped spring to where they
    // stuck, as strong as the brakes and no stronger.
    const SimBlock& sim = *m_sim;
    const double u = sim.Get(BodyVelocities[0]);
    // Distance runs on in every step, held or not, since only its difference from the anchor is
    // used.
    m_travel += u * dt;
    const double capacity = m_brakeCapacity[1] + m_brakeCapacity[2];
    // Without braking on the mains, or at kStickSpeed and above, the forces of LegForces stand and
    // the hold is dropped.
    if (capacity <= 0.0 || std::fabs(u) >= kStickSpeed) {
        m_stuck = false;
        return;
    }
    if (!m_stuck) {
        // The spring starts unstretched, so in the first held step only the damping acts and the
        // hold sets in without a jump from the spring.
        m_anchor = m_travel;
        m_stuck = true;
    }
    double mass = sim.Get(GrossWeight);
    if (mass <= 0.0)
        mass = kDefaultMass;
    // Stiffness is mass times omega squared and damping twice mass times omega, which is critical
    // damping. At 60000 kg and omega 9.42, a creep of 1 cm gives about 53 kN from the spring and a
    // speed of 0.1 m/s about 113 kN from the damping.
    const double force = -mass * kStickOmega * kStickOmega * (m_travel - m_anchor) - 2.0 * mass * kStickOmega * u;
    if (std::fabs(force) > capacity) {
        // The next step below kStickSpeed anchors again at the new position, so the stretch that
        // exceeded the brakes is not kept.
        m_stuck = false; // the brakes slip
        return;
    }
    // The rolling resistance of a standing wheel pushes nothing either.
    m_longitudinal[0] = 0.0;
    // Each main takes its share of the capacity, so the two add up to the full force and neither
    // exceeds its own brakes.
    m_longitudinal[1] = force * m_brakeCapacity[1] / capacity;
    m_longitudinal[2] = force * m_brakeCapacity[2] / capacity;
}

void CA320_Undercariage::ReadCentreOfGravity()
{
    m_cg = m_sim->Get(WeightDataCg);
}

void CA320_Undercariage::WriteForces()
{
    SimBlock& sim = *m_sim;
    const double cg = std::clamp(m_cg, 20.0, 36.0);
    // The two arms shift by the same amount in opposite directions, so their sum stays 12.64 m. At
    // a centre of gravity of 28 they are 11.0 and 1.64 m; at the upper limit of 36 they are 11.32
    // and 1.32 m.
    const double noseArm = 11.0 + 0.04 * (cg - 28.0);
    const double mainArm = 1.64 - 0.04 * (cg - 28.0);
    const double s = sim.Get(BodyVelocities[0]) > 0.0 ? 1.0 : -1.0;
    double pitchFromFriction = 0.0;
    for (size_t i = 0; i < kLegs; ++i)
        pitchFromFriction += m_longitudinal[i] * m_legHeight[i];

    sim.Set(GearForces[0], m_longitudinal[0] + m_longitudinal[1] + m_longitudinal[2] + m_tug->GetForce());
    sim.Set(GearForces[1], m_side[0] + m_side[1] + m_side[2]);
    sim.Set(GearForces[2], m_vertical[0] + m_vertical[1] + m_vertical[2]);
    // Upward forces are negative, so a heavier load on the left main gives a positive rolling
    // moment.
    const double l = (m_vertical[2] - m_vertical[1]) * kMainTrack / 2.0;
    const double m = -noseArm * m_vertical[0] + mainArm * (m_vertical[1] + m_vertical[2]) + s * pitchFromFriction;
    const double n = noseArm * m_side[0] - mainArm * (m_side[1] + m_side[2]) + m_tug->GetYawMoment();
    sim.Set(GearMoments[0], std::clamp(l, -kMomentLimit, kMomentLimit));
    sim.Set(GearMoments[1], std::clamp(m, -kMomentLimit, kMomentLimit));
    sim.Set(GearMoments[2], std::clamp(n, -kMomentLimit, kMomentLimit));
}

// Only one unit is stepped: the first if operative, else the second. Its compression and agreement
// results go into the output slots of both units. With neither operative, compression and
// disagreement are both reported as false.
void CA320_Undercariage::UpdateLgcius()
{
    SimBlock& sim = *m_sim;
    m_lgciu1Operative = m_lgciu1->IsOperative(m_dt);
    m_lgciu2Operative = m_lgciu2->IsOperative(m_dt);
    bool compressed = false, agrees = false;
    if (m_lgciu1Operative) {
        m_lgciu1->Update(m_dt);
        compressed = m_lgciu1->IsMainGearCompressed();
        agrees = m_lgciu1->GearAgrees();
    } else if (m_lgciu2Operative) {
        m_lgciu2->Update(m_dt);
        compressed = m_lgciu2->IsMainGearCompressed();
        agrees = m_lgciu2->GearAgrees();
    } else if (!sim.Get(FreezeByte)) {
        m_lgciu1->SendInoperative();
    }
    const bool anyOperative = m_lgciu1Operative || m_lgciu2Operative;
    const bool hydraulicsLost = anyOperative && !m_hydraulicPowered;
    const bool operative[2] = {m_lgciu1Operative, m_lgciu2Operative};
    for (uint32_t u = 0; u < 2; ++u) {
        sim.Set(LgciuGroundSignals[u], uint8_t{operative[u]});
        sim.Set(LgciuMainCompressed[u], uint8_t{compressed});
        // An inoperative unit reports no disagreement, even while the other one finds one.
        sim.Set(LgciuGearDisagree[u], uint8_t{operative[u] && anyOperative && !agrees});
        sim.Set(LgciuHydraulicLost[u], uint8_t{hydraulicsLost});
    }
    // Failures are taken over after the units have been asked, so a newly set one shows in the
    // next step.
    m_lgciu1->SetFailed(sim.Get(LgciuFailures[0]) != 0);
    m_lgciu2->SetFailed(sim.Get(LgciuFailures[1]) != 0);
}

void CA320_Undercariage::UpdateGearLamps()
{
    SimBlock& sim = *m_sim;
    const bool test = sim.Get(LightsTest) != 0;
    // The leg lamps and the test lamp hang on the first unit alone: if it is out they stay dark,
    // even in a lights test and with the second unit working. The red arrow below depends on
    // neither.
    const bool p = m_lgciu1Operative;
    for (uint32_t leg = 0; leg < kLegs; ++leg) {
        const int32_t state = sim.Get(kGearState[leg]);
        // Each leg has two neighbouring lamps, in transit first and down locked second, so the
        // right main uses bytes 8 and 9.
        sim.Set(GearPanelLamps[kLampFirstLeg + 2 * leg], uint8_t{(state == kInTransit || test) && p});
        sim.Set(GearPanelLamps[kLampFirstLeg + 2 * leg + 1], uint8_t{(state == kDownLocked || test) && p});
    }
    sim.Set(GearPanelLamps[kLampTest], uint8_t{test && p});
    const bool anyOnGround = sim.Get(OnGroundNose) || sim.Get(OnGroundLeft) || sim.Get(OnGroundRight);
    sim.Set(GearPanelLamps[kLampRedArrow],
            uint8_t{!m_allDownLocked && sim.Get(RadioAltitude) < kRedArrowHeight && !anyOnGround});
}

void CA320_Undercariage::UpdateBscu()
{
    SimBlock& sim = *m_sim;
    m_bscu->Step(m_dt);
    const bool tugPresent = m_tug->IsPresent();
    const bool steering = m_bscu->SteeringAvailable(tugPresent);
    m_nwsAvailable = steering && !m_tug->IsPushing();
    m_greenPressureOk = sim.Get(HydraulicPressures[0]) > CBscu::k1750Psi;
    m_nwsCommand = -m_bscu->SteeringAngle();
    // Without enough green pressure the nosewheel angle written is zero, while the command keeps
    // its value. InputOf reads this angle in the next step.
    sim.Set(NwsAngle, m_greenPressureOk ? m_nwsCommand : 0.0);
    m_bscu->WriteCockpitOutputs();
    // Set after WriteCockpitOutputs, so these values are the ones that remain in the two slots.
    sim.Set(BscuOut[10], uint8_t{!steering});
    sim.Set(BscuOut[11], uint8_t{tugPresent});
}

void CA320_Undercariage::UpdateWheels()
{
    SimBlock& sim = *m_sim;
    const double sat = sim.Get(StaticAirTemperature);
    // The temperature arrives in kelvin: 288.15 becomes 15 degrees. Zero or less is taken as not
    // set and replaced by 15 degrees.
    const double oat = sat > 0.0 ? sat - 273.15 : 15.0;
    for (int leg = 0; leg < kLegs; ++leg) {
        const bool airborne = sim.Get(kOnGround[leg]) == 0;
        for (int w = 0; w < 2; ++w) {
            const int output = kOutputWheel[leg][w];
            const WheelThermalOutput t =
                m_legs[static_cast<size_t>(leg)].ThermalStep(w, oat, airborne, kWheelSpread[output]);
            WheelOutRecord& record = sim.Record(WheelOutputs[static_cast<uint32_t>(output)]);
            record.tyrePressure = t.tyrePressure;
            record.brakeTemperature = t.brakeTemperature;
            record.brakeApplied = t.brakeApplied;
        }
    }
}

// Fills the sub-page that WriteTitle returns. Sub-pages without a case here show no lines of their
// own, but the tug line at the end appears on any of them.
void CA320_Undercariage::UpdateDebugPages()
{
    SimBlock& sim = *m_sim;
    const int subPage = m_page.WriteTitle();
    const double u = sim.Get(BodyVelocities[0]);
    switch (subPage) {
    case 0: {
        const LandingGearStrut& nose = m_legs[0];
        m_page.WriteLineString(2, "On Ground Nose ... %s", sim.Get(OnGroundNose) ? "T" : "F");
        m_page.WriteLineString(3, "On Ground Main L ... %s", sim.Get(OnGroundLeft) ? "T" : "F");
        m_page.WriteLineString(4, "On Ground Main R ... %s", sim.Get(OnGroundRight) ? "T" : "F");
        m_page.WriteLineDouble(6, "Wheel Angle ... %4.0f", sim.Get(NwsAngle));
        m_page.WriteLineDouble(7, "Hdg ... %3.0f", m_noseVelocityAngle * kDegreesPerRadian);
        m_page.WriteLineDouble(9, "Wheel Delta ... %5.0f", m_noseSlipAngle * kDegreesPerRadian);
        // The label is short enough for its value to fit the line.
        m_page.WriteLineDouble(10, "Wheel Delta Angle %4.0f", nose.MeanSteeringAngle());
        m_page.WriteLineDouble(11, "Fwd Velocity ... %3.0f", u);
        m_page.WriteLineDouble(12, "Wheel Axil V ... %3.0f", nose.WheelSideSpeed());
        m_page.WriteLineDouble(13, "Wheel Along V ... %3.0f", nose.WheelRollingSpeed());
        m_page.WriteLineString(15, "LGCIU 1 ... %s", m_lgciu1Operative ? "T" : "F");
        m_page.WriteLineString(16, "LGCIU 2 ... %s", m_lgciu2Operative ? "T" : "F");
        m_page.WriteLineString(17, "LDG CMD ... %s", sim.Get(GearUp) ? "U" : "D");
        break;
    }
    case 1:
        m_page.WriteLineText(2, "BRAKES");
        m_page.WriteLineString(4, "TOE L ... %s", sim.Get(ToeBrakeKeys[0]) ? "T" : "F");
        m_page.WriteLineDouble(5, "BRAKE L ... %5.3f", sim.Get(BrakePedals[0]));
        m_page.WriteLineString(7, "TOE R ... %s", sim.Get(ToeBrakeKeys[1]) ? "T" : "F");
        m_page.WriteLineDouble(8, "BRAKE R ... %5.3f", sim.Get(BrakePedals[1]));
        break;
    case 2: {
        // The order must follow the tug's state numbers, as the state is used as the index; a
        // number outside 0 to 3 prints UNKNOWN_STATE.
        static constexpr const char* kStateText[4] = {"PUSH_ATTACHED", "PUSH_ACTIVE", "PUSH_COMPLETE",
                                                      "PUSH_TUG_STDBY"};
        const CPushBackTug& tug = *m_tug;
        m_page.WriteLineText(2, "Ground Movement");
        m_page.WriteLineString(3, "PUSH ACTIVE ...%s", tug.IsPushing() ? "T" : "F");
        m_page.WriteLineDouble(5, "TGT SPD ...%5.3f", tug.GetTargetSpeed());
        m_page.WriteLineDouble(6, "FORCE kN...%5.3f", tug.GetForce() / 1000.0);
        m_page.WriteLineDouble(7, "SPD ...%5.3f", u);
        m_page.WriteLineDouble(8, "DISTANCE ...%5.3f", tug.GetDistance());
        m_page.WriteLineDouble(10, "TUG YAW ... %5.3f", tug.GetYawMoment());
        m_page.WriteLineDouble(11, "YAW ERR ...%5.3f", tug.GetYawRateError());
        m_page.WriteLineDouble(12, "YAW RATE ...%5.3f", sim.Get(BodyRates[2]) * kDegreesPerRadian);
        m_page.WriteLineDouble(13, "TGT HDG ... %5.3f", tug.GetTargetHeading());
        m_page.WriteLineDouble(14, "A/C HDG ... %5.3f", sim.Get(Heading));
        m_page.WriteLineDouble(15, "DELTA ... %5.3f", tug.GetHeadingError());
        const int state = tug.GetState();
        m_page.WriteLineText(16, state >= 0 && state < 4 ? kStateText[state] : "UNKNOWN_STATE");
        break;
    }
    case 3:
        m_page.WriteLineText(2, "LGCIU");
        m_page.WriteLineString(4, "LGCIU 1 PWR...%s", m_lgciu1Operative ? "T" : "F");
        m_page.WriteLineString(5, "LGCIU 1 FAIL...%s", sim.Get(LgciuFailures[0]) ? "T" : "F");
        m_page.WriteLineString(8, "LGCIU 2 PWR...%s", m_lgciu2Operative ? "T" : "F");
        m_page.WriteLineString(9, "LGCIU 2 FAIL...%s", sim.Get(LgciuFailures[1]) ? "T" : "F");
        break;
    default: break;
    }
    if (m_tug->IsPresent())
        m_page.WriteLastLine("PUSH BACK TUG ATTACHED");
}

void CA320_Undercariage::UpdateGroundFlag()
{
    // The simulation manager's two attitude holds of a reset keep the flag
    // off while it places the aircraft.
    SimBlock& sim = *m_sim;
    const bool held = sim.Get(PitchHold) != 0 || sim.Get(RollHold) != 0;
    const bool onGround = sim.Get(OnGroundNose) != 0 || sim.Get(OnGroundLeft) != 0;
    sim.Set(GearPanelLamps[kLampOnGround], uint8_t{onGround && !held});
}

void CA320_Undercariage::UpdateInopMessages()
{
    // m_anyOnGround still holds the previous step's ground contact, as GearSequence read it before
    // the heights were computed.
    if (!m_hydraulicPowered && !m_anyOnGround)
        m_inop->AddInopEntry("L/G RETRACT", kKeyRetract);
    else
        m_inop->RemoveInopEntry(kKeyRetract);
    struct Message {
        bool present;
        const char* text;
        int key, level1, level2, level3;
    };
    // At most one of the three conditions holds at a time. When the second unit fails after the
    // first, the single message is removed and the combined one is added in the same pass.
    const Message messages[] = {
        {!m_lgciu1Operative && m_lgciu2Operative, "LGCIU 1", kKeyLgciu1, 7, 1, 1},
        {!m_lgciu2Operative && m_lgciu1Operative, "LGCIU 2", kKeyLgciu2, 8, 1, 1},
        {!m_lgciu1Operative && !m_lgciu2Operative, "LGCIU 1+2", kKeyLgciu12, 1, 18, 7},
    };
    for (const Message& m : messages) {
        if (m.present)
            m_inop->AddInopAndWarn(m.text, m.key, m.level1, m.level2, m.level3);
        else
            m_inop->RemoveInopEntry(m.key);
    }
}

// Fills the shared command record with the aircraft's present state and steps the tug with it. The
// record is used by reference, so what is written here is seen by its other users.
void CA320_Undercariage::UpdatePushBack()
{
    SimBlock& sim = *m_sim;
    PushBackCommandRecord& command = sim.Record(PushBackCommand);
    command.parkingBrake = sim.Get(ParkingBrake) != 0;
    command.antiSkidSwitch = sim.Get(AntiSkidSwitchOff) == 0;
    command.legOnGround = sim.Get(OnGroundNose) || sim.Get(OnGroundLeft) || sim.Get(OnGroundRight);
    command.yawRate = sim.Get(BodyRates[2]);
    command.forwardSpeed = sim.Get(BodyVelocities[0]);
    command.heading = sim.Get(Heading);
    m_tug->Update(command, m_dt);
    // Cleared only after the tug has seen it, so one request is acted on once.
    command.request = 0;
    command.tugPresent = m_tug->IsPresent();
}
