/*
 * Carries out the aircraft's motion for one scheduled update. Update moves the geographic position
 * with the speeds published last time, then takes one of three paths: a reposition places or trims
 * the aircraft, a position freeze in the air holds it, and otherwise ReadInputs and QuaternionStep
 * fly it. The shared block carries state between updates, since Publish writes the speeds,
 * altitude and angle of attack that the next update reads back. The FreeBody base is given loads,
 * load mass and set values but is not stepped. Set values arrive as a value with a flag, and the
 * flag is cleared when the request is taken.
 */
#include "flightmodel/Eqm.h"

#include <cmath>
#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace {
// No model-table slot; the whole update waits while the freeze byte is set.
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Eqm Zelk_P_0002_02 Eqm.cpp $Revision: 1.14 $",
                      .headerIdent = "%Z% ZelkP0001_02_Eqm Zelk_P_0002_02 Eqm.h $Revision: 1.5 $"};

constexpr double kStartLongitude = 0.00435; // deg
constexpr double kStartLatitude = 45.7001;  // deg
constexpr double kStartHeading = 45.0;      // deg
constexpr double kStartTerrain = 93.75;     // m
constexpr double kLoadFactorLimit = 3.0;    // g
constexpr double kLoadMassStep = 10.0;      // kg per update into the Euler-angle body
constexpr int kMassRampSteps = 200;
constexpr double kAirborneHeight = 10.0; // m above the terrain: placed in the air

// Reads the value whether or not its flag is raised, so the last one stored stays readable after
// TakeRequest has cleared the flag.
double SetValue(const SimBlock& sim, SetValueEntry entry)
{
    return sim.Record(SetValueEntries[entry]).value;
}

// Takes a request once: clearing the flag keeps the next update from acting on it again. A caller
// that gets true must act on it, because the request is then gone.
bool TakeRequest(SimBlock& sim, SetValueEntry entry)
{
    SimSetValueEntry& e = sim.Record(SetValueEntries[entry]);
    if (e.flag == 0)
        return false;
    e.flag = 0;
    return true;
}
} // namespace

ZelkP0001_02_Eqm::ZelkP0001_02_Eqm(SimBlock* sim) : ZelkP0001_02_Eqm(sim, 8) {}

ZelkP0001_02_Eqm::ZelkP0001_02_Eqm(SimBlock* sim, int aircraftType) : SimModel(sim, s_class), FreeBody(aircraftType)
{
    CopyText(m_failureText, "Nothing", sizeof m_failureText);
    Init(aircraftType == 8 ? 4.5 : 5.625);
}

ZelkP0001_02_Eqm::~ZelkP0001_02_Eqm() = default;

// Order matters: InitTrim selects the aircraft in the equations of motion before anything is
// placed, and the set values are stored before GroundOrAirReset reads them. Without a block
// nothing is created, and m_position and m_response stay null.
bool ZelkP0001_02_Eqm::Init(double heightOffset)
{
    if (m_initialised || !m_sim)
        return false;
    SetAttitude(0.0, 0.0, 0.0);
    SetSpeedAndAlpha(120.0, 0.0);
    m_limitedLoadMass = 10000.0;
    CopyText(m_failureText, "Nothing", sizeof m_failureText);
    m_position = std::make_unique<CGeogPos>(0);
    m_response = std::make_unique<SsfResponse>(m_sim);
    m_massRampCounter = 0;
    m_position->SetPosition(kStartLongitude, kStartLatitude);
    m_initialised = true;
    InitTrim();
    // Runs after InitTrim, so the trim status word ends at 1 and not at the 0 written there.
    ResetTrim();

    SimBlock& sim = *m_sim;
    sim.Record(SetValueEntries[kSetPitch]).value = 0.0;
    sim.Record(SetValueEntries[kSetRoll]).value = 0.0;
    sim.Record(SetValueEntries[kSetHeading]).value = kStartHeading;
    sim.Record(SetValueEntries[kSetAltitude]).value = kStartTerrain + heightOffset;
    // A set airspeed below 0.1 sends GroundOrAirReset down its ground branch, so this zero is what
    // puts the start on the ground, at the heading and altitude stored above.
    sim.Record(SetValueEntries[kSetTrueAirspeed]).value = 0.0;
    GroundOrAirReset(0.0);
    m_quaternion = true;
    return true;
}

void ZelkP0001_02_Eqm::Update(double dt)
{
    SimBlock& sim = *m_sim;
    SetStepTime(dt);
    // Follows the fuel by at most 10 kg an update: from 10000 kg with 12000 kg on board it takes
    // 200 updates. QuaternionStep hands the fuel to the other integrator without this limit.
    m_limitedLoadMass =
        LimitValue(m_limitedLoadMass - kLoadMassStep, sim.Get(FuelOnBoard), m_limitedLoadMass + kLoadMassStep);
    SetLoadMass(m_limitedLoadMass);

    // The position moves with the speeds of the previous step.
    const bool moveLongitude = TakeRequest(sim, kSetLongitude);
    // Both flags are taken before the test. Called inside the ||, the second TakeRequest would be
    // skipped whenever the longitude is flagged, leaving the latitude request for the next update.
    // One flag alone still applies both stored coordinates.
    const bool moveLatitude = TakeRequest(sim, kSetLatitude);
    if (moveLongitude || moveLatitude)
        m_position->SetPosition(SetValue(sim, kSetLongitude), SetValue(sim, kSetLatitude));
    // Sped up, the executive runs more steps: the position moves at the
    // speeds alone, as the rest of the aircraft does.
    const bool frozen = sim.Get(PositionFreeze) != 0;
    // Height and speeds are those Publish wrote earlier. A freeze zeroes the speeds but still runs
    // the position step, so a new position set during the freeze is taken up.
    m_positionInput.height = sim.Get(StateFileAltitude);
    m_positionInput.northSpeed = frozen ? 0.0 : sim.Get(EomNorthSpeed);
    m_positionInput.eastSpeed = frozen ? 0.0 : sim.Get(EomEastSpeed);
    m_positionInput.dt = dt;
    m_positionInput.outputMode = 1;
    if (const GeogPosRecord* record = m_position->UpdatePosition(m_positionInput))
        sim.Record(AircraftPosition) = *record;

    // ResetTrim is not called on this path, which lets the trim stage and counters carry on from
    // one update to the next. ApplySetValues is not reached either, so its requests keep their
    // flags until the reposition ends.
    if (sim.Get(RepositionFlag) != 0) {
        m_holding = false;
        // Loads are read first because placing the aircraft hands m_loads to the integrator.
        ReadInputs();
        GroundOrAirReset(dt);
        BasicMassRamp();
        return;
    }
    // Placed in the air and waiting for CONTINUE: the aircraft is held as it
    // was placed, not only its position. Flown on meanwhile it would slow
    // down and sink for as long as the pilot takes and resume from there.
    // On the ground the position freeze alone keeps it where it stands.
    if (frozen && (m_holding || sim.Get(HeightAboveTerrain) > kAirborneHeight)) {
        // Once a hold has begun, m_holding keeps this path even if the height above the terrain
        // then reads 10 m or less.
        HoldPlacedState();
        return;
    }
    m_holding = false;

    ResetTrim();
    ReadInputs();
    QuaternionStep(dt);
    // Must follow ResetTrim, which writes mode 5 into the same word.
    sim.Record(MotionSummary).simulationMode = 1;
    CheckLoadFactor();
    BasicMassRamp();
    ApplySetValues();
}

void ZelkP0001_02_Eqm::HoldPlacedState()
{
    // Held at rest in rotation; steps of no time then keep the attitude, the
    // altitude and the speed through the air as they are, while the loads,
    // and so what the systems read, follow the controls and the engines.
    if (!m_holding)
        m_eom.ZeroRates();
    // The rates are zeroed on the first held update only. Update clears this flag when it leaves
    // the hold, so a later hold zeroes them again.
    m_holding = true;
    ResetTrim();
    ReadInputs();
    SimBlock& sim = *m_sim;
    m_eom.SetLoads(m_loads);
    m_eom.HoldStep(sim.Get(WindComponents[0]), sim.Get(WindComponents[1]), sim.Get(WindComponents[2]));
    Publish();
    sim.Record(MotionSummary).simulationMode = 1;
    BasicMassRamp();
    ApplySetValues();
}

void ZelkP0001_02_Eqm::ReadInputs()
{
    const SimBlock& sim = *m_sim;
    // Aerodynamic loads fade in over airspeeds from 0 to 10: at 4 they count 0.4, at standstill
    // nothing. Engine and gear loads are not faded.
    const double fade = LimitValue(0.0, sim.Get(TrueAirspeed), 10.0) / 10.0;
    for (uint32_t i = 0; i < 3; ++i) {
        m_loads.engineForce[i] = sim.Get(EngineForces[i]);
        m_loads.engineMoment[i] = sim.Get(EngineMoments[i]);
        m_loads.gearForce[i] = sim.Get(GearForces[i]);
        m_loads.gearMoment[i] = sim.Get(GearMoments[i]);
    }
    m_loads.lift = sim.Get(AeroLoads[0]) * fade;
    m_loads.drag = sim.Get(AeroLoads[1]) * fade;
    m_loads.sideForce = sim.Get(AeroLoads[2]) * fade;
    // Block order: pitching, rolling, yawing; the integrator takes rolling, pitching, yawing.
    m_loads.aeroMoment[1] = sim.Get(AeroLoads[3]) * fade;
    m_loads.aeroMoment[0] = sim.Get(AeroLoads[4]) * fade;
    m_loads.aeroMoment[2] = sim.Get(AeroLoads[5]) * fade;

    // The Euler-angle body gets the same loads, already faded and reordered, together with the air
    // data and its own hold flag.
    FreeBodyLoads body;
    for (int i = 0; i < 3; ++i) {
        body.engineForce[i] = m_loads.engineForce[i];
        body.engineMoment[i] = m_loads.engineMoment[i];
        body.gearForce[i] = m_loads.gearForce[i];
        body.gearMoment[i] = m_loads.gearMoment[i];
    }
    body.lift = m_loads.lift;
    body.drag = m_loads.drag;
    body.sideForce = m_loads.sideForce;
    body.rollingMoment = m_loads.aeroMoment[0];
    body.pitchingMoment = m_loads.aeroMoment[1];
    body.yawingMoment = m_loads.aeroMoment[2];
    const AirDataRecord& air = sim.Record(AirData);
    body.density = air.Density;
    body.speedOfSound = air.SpeedOfSound;
    body.hold = sim.Get(BodyHoldFlag) != 0;
    SetLoads(body);
}

void ZelkP0001_02_Eqm::QuaternionStep(double dt)
{
    SimBlock& sim = *m_sim;
    m_eom.SetLoadMass(sim.Get(FuelOnBoard));
    // This is the angle last published, so the cosine and sine passed with the loads belong to the
    // state before this step.
    const double alpha = sim.Get(EomAngleOfAttack);
    m_loads.cosAlpha = std::cos(alpha);
    m_loads.sinAlpha = std::sin(alpha);
    m_eom.SetLoads(m_loads);
    m_eom.Step(dt);
    Publish();
    // Set after the step, so a change of wind acts from the following step on.
    m_eom.SetWind(sim.Get(WindComponents[0]), sim.Get(WindComponents[1]), sim.Get(WindComponents[2]));
}

void ZelkP0001_02_Eqm::Publish()
{
    SimBlock& sim = *m_sim;
    const EquationsOfMotion& e = m_eom;
    const double* euler = e.GetEulerBlock();
    for (uint32_t i = 0; i < 12; ++i)
        sim.Set(EulerBlock[i], euler[i]);
    const double pitch = euler[kPitch], roll = euler[kRoll], heading = euler[kHeading];
    // The degree fields run pitch, roll, heading, while the Euler block runs roll, heading, pitch.
    // Going by the index names keeps the two orders from being mixed up.
    sim.Set(AttitudeDegrees[0], pitch * kDegreesPerRadian);
    sim.Set(AttitudeDegrees[1], roll * kDegreesPerRadian);
    sim.Set(AttitudeDegrees[2], heading * kDegreesPerRadian);
    sim.Set(AttitudeRatesDegrees[0], euler[kPitchRate] * kDegreesPerRadian);
    sim.Set(AttitudeRatesDegrees[1], euler[kRollRate] * kDegreesPerRadian);
    sim.Set(AttitudeRatesDegrees[2], euler[kHeadingRate] * kDegreesPerRadian);
    const double* angular = e.GetAngularAccelerations();
    const double* rates = e.GetRates();
    const double* velocity = e.GetBodyVelocity();
    const double* acceleration = e.GetBodyAcceleration();
    const double* specific = e.GetSpecificForce();
    const double* earthVelocity = e.GetEarthVelocity();
    const double* earthAcceleration = e.GetEarthAcceleration();
    for (uint32_t i = 0; i < 3; ++i) {
        sim.Set(BodyAngularAccelerations[i], angular[i]);
        sim.Set(BodyRates[i], rates[i]);
        sim.Set(BodyVelocities[i], velocity[i]);
        sim.Set(BodyAccelerations[i], acceleration[i]);
        sim.Set(BodySpecificAccelerations[i], specific[i]);
        sim.Set(EarthVelocities[i], earthVelocity[i]);
        sim.Set(EarthAccelerations[i], earthAcceleration[i]);
    }
    sim.Set(EomGroundSpeed, e.GetGroundSpeed());
    // Update reads these two back to move the position next time. StateFileAltitude and
    // EomAngleOfAttack below return in the same way, as the position's height and the angle for
    // the loads.
    sim.Set(EomNorthSpeed, earthVelocity[0]);
    sim.Set(EomEastSpeed, earthVelocity[1]);
    sim.Set(StateFileSpeed, e.GetTrueAirspeed());
    sim.Set(EomAngleOfAttack, e.GetAngleOfAttack());
    sim.Set(AngleOfAttackRate, e.GetAngleOfAttackRate());
    sim.Set(SideslipAngle, e.GetSideslip());
    sim.Set(SideslipRate, e.GetSideslipRate());
    sim.Set(FlightPathAngle, e.GetFlightPathAngle());
    sim.Set(StateFileAltitude, e.GetAltitude());

    // The summary record keeps its mode word: the caller says what the step was.
    MotionSummaryRecord& m = sim.Record(MotionSummary);
    m.altitude = e.GetAltitude();
    m.trueAirspeed = e.GetTrueAirspeed();
    m.flightPathAngle = e.GetFlightPathAngle();
    m.pitch = pitch;
    m.roll = roll;
    m.heading = heading;
    m.headingDeg = heading * kDegreesPerRadian;
    m.pitchDeg = pitch * kDegreesPerRadian;
    m.rollDeg = roll * kDegreesPerRadian;
    m.angleOfAttack = e.GetAngleOfAttack();
    m.sideslip = e.GetSideslip();
    m.northSpeed = earthVelocity[0];
    m.eastSpeed = earthVelocity[1];
    m.downSpeed = e.GetVerticalSpeed();
    m.downAcceleration = earthAcceleration[2];
    m.normalLoadFactor = e.GetNormalLoadFactor();
    m.flags[0] = m.flags[1] = 0;
    m.trimStabiliser = sim.Get(TrimStabiliserAngle);
    m.throttleRate = sim.Get(JoystickThrottleRate);
    for (int i = 0; i < 3; ++i) {
        m.bodyVelocity[i] = velocity[i];
        m.bodyAcceleration[i] = acceleration[i];
        m.specificForce[i] = specific[i];
        m.bodyRate[i] = rates[i];
        m.bodyAngularAcceleration[i] = angular[i];
        // Written as zero on each publish, like the flags and the inertia term, so these fields
        // carry no computed value.
        m.totalForce[i] = 0.0;
    }
    m.inertiaTerm = 0.0;
    m.trueAirspeedKnots = e.GetTrueAirspeed() * kKnotsPerMetrePerSecond;
    m.mass = e.GetMass();
    m.weight = e.GetWeight();
    m.spare384 = 0.0;
    m.groundSpeed = e.GetGroundSpeed();
}

void ZelkP0001_02_Eqm::CheckLoadFactor()
{
    // The load factor of the integrator that flies the aircraft; the
    // Euler-angle body's step does not run, so its value would never move.
    const double nz = m_eom.GetNormalLoadFactor();
    // The test names the range that passes, so a NaN load factor fails both comparisons and is
    // reported too. Exactly 3 g passes, while 3.2 g is reported as +3.20. The failure flag is
    // raised here but not lowered again.
    if (nz >= -kLoadFactorLimit && nz <= kLoadFactorLimit)
        return;
    SimBlock& sim = *m_sim;
    FormatText(m_failureText, sizeof m_failureText, "Normal load factor %+.2f g beyond 3 g", nz);
    sim.Set(ModelFailureFlag, uint8_t{1});
    sim.SetText(ModelFailureText, m_failureText);
    sim.SetText(FailingModelName, "ZelkP0001_02_Eqm");
}

// Spreads a mass change over 200 updates: going from 60000 to 64000 adds 20 each time, beginning
// with the update that takes the request. A new request in mid-ramp starts from the mass reached
// so far. Each of Update's three paths calls this, so a ramp goes on through a hold or a
// reposition.
void ZelkP0001_02_Eqm::BasicMassRamp()
{
    SimBlock& sim = *m_sim;
    if (TakeRequest(sim, kSetBasicMass)) {
        const double target = LimitValue(30000.0, SetValue(sim, kSetBasicMass), 200000.0);
        m_massRampCounter = kMassRampSteps;
        m_massRampStep = (target - m_eom.GetBasicMass()) / kMassRampSteps;
    }
    if (m_massRampCounter > 0) {
        m_eom.SetBasicMass(m_eom.GetBasicMass() + m_massRampStep);
        --m_massRampCounter;
    }
}

void ZelkP0001_02_Eqm::ApplySetValues()
{
    SimBlock& sim = *m_sim;
    if (TakeRequest(sim, kSetAltitude)) {
        // Both integrators take the altitude, so the Euler-angle body, which is not stepped, does
        // not keep an old one.
        m_eom.SetAltitude(SetValue(sim, kSetAltitude));
        SetAltitude(SetValue(sim, kSetAltitude));
    }
    if (TakeRequest(sim, kSetHeading))
        PlaceAtHeading();
    if (sim.Get(GroundReposition) != 0) {
        // Cleared so that one request places the aircraft once. The placement uses the stored
        // heading and altitude, flagged or not.
        sim.Set(GroundReposition, uint8_t{0});
        PlaceOnGround();
    }
    // The Euler-angle body's requests.
    if (sim.Record(SetValueEntries[kSetAttitudeReset]).flag != 0) {
        sim.Record(SetValueEntries[kSetAttitudeReset]).flag = 0;
        FreeBody::SetAttitude(0.0, 0.0, 0.0);
    }
    // Both are taken before the choice, so that a pair arriving together is applied in one call.
    const bool speed = TakeRequest(sim, kSetTrueAirspeed);
    const bool second = TakeRequest(sim, kSetSecondValue);
    if (speed && second)
        SetSpeedAndAlpha(SetValue(sim, kSetTrueAirspeed), SetValue(sim, kSetSecondValue));
    else if (speed)
        SetSpeed(SetValue(sim, kSetTrueAirspeed));
    else if (second)
        SetSpeed(SetValue(sim, kSetSecondValue));
    // Passed on at each call in the order 2, 1, 3, 4, not by rising index.
    SetFreezeFlags(sim.Get(FreezeFlags[2]) != 0, sim.Get(FreezeFlags[1]) != 0, sim.Get(FreezeFlags[3]) != 0,
                   sim.Get(FreezeFlags[4]) != 0, false);
}
