/*
 * Turns plain input records into flight-control decisions; whatever must last from one step to the
 * next sits in small state objects that the caller owns. Reconfigure picks the laws from the
 * health inputs and takes a flare weight and the previous pitch law back in, so its answer can
 * depend on the step before. The weight and mode steppers move separate state, the first by dt and
 * the second by timers that they read but do not advance. PitchMonitor checks such weights against
 * the same law codes: 0 direct, 1 alternate, 2 normal. The remaining functions assign surfaces and
 * shape signals without stored state, except for the integrator in HighSpeedBias.
 */
#include "flightcontrols/A320FltCtlsRules.h"

#include <cmath>

#include "foundation/NumericHelpers.h"

namespace {

int Count(const bool (&flags)[3])
{
    return int(flags[0]) + int(flags[1]) + int(flags[2]);
}

// A law outside 0 to 2 clears all three flags.
void SetFlags(int law, bool (&flags)[3])
{
    flags[0] = law == 0;
    flags[1] = law == 1;
    flags[2] = law == 2;
}

// The weights move only after the aircraft has flown for a while; the two
// latches that snap them cover a long flight and a long stop.
void FinishWeights(ModeWeights& w, const ModeWeightInputs& in)
{
    if (in.airTime > 30.0 && w.x > 0.01) {
        w.SetFlight();
        w.toFlight = false;
    }
    if (in.below50Ft && in.onGround)
        w.toFlight = false;
    if (in.groundTime > 8.0 && w.y > 0.01) {
        w.SetGround();
        w.toGround = false;
    }
    const double dt = in.dt;
    // Each ramp takes from one weight what it gives another, and the clamps at the end stop it at
    // 0 and 1. Ramps can overlap: with toFlight still latched, toFlare raises y by a net 0.8 per
    // second, 1.0 less 0.2, so a full flare takes 1.25 s.
    if (w.flareToFlight) {
        w.y -= dt;
        w.z += dt;
        w.x = 0.0;
    }
    if (w.toGround) {
        w.y -= 0.2 * dt;
        w.x += 0.2 * dt;
        w.z -= 0.2 * dt;
    }
    if (w.toFlight) {
        w.z += 0.2 * dt;
        w.x -= 0.2 * dt;
        w.y -= 0.2 * dt;
    }
    if (w.toFlare) {
        w.y += dt;
        w.z -= dt;
        w.x = 0.0;
    }
    w.x = LimitValue(0.0, w.x, 1.0);
    w.y = LimitValue(0.0, w.y, 1.0);
    w.z = LimitValue(0.0, w.z, 1.0);
}

// The two arrays pair by index, so 140 knots goes with 0.07. The length 9 given in the
// YawGainTable constructor must change with them.
const double kYawGainKnots[] = {120, 140, 170, 190, 200, 230, 260, 300, 350};
const double kYawGain[] = {0.097, 0.07, 0.05, 0.045, 0.04, 0.03, 0.028, 0.021, 0.015};

} // namespace

ReconfigurationResult Reconfigure(const ReconfigurationInputs& in)
{
    const bool highLiftFault = in.slatsLocked && in.meanSlat < 17.0 && in.meanFlap > 13.0;
    const bool e1 = in.elacLost[0], e2 = in.elacLost[1];
    const bool s1 = in.secLost[0], s2 = in.secLost[1], s3 = in.secLost[2];
    bool inertialPowered = false; // enough inertial units for an ELAC
    bool othersLost = false;
    // An ELAC needs two powered inertial units and counts the others as lost when all three SECs
    // are. A SEC looks at the other two SECs, and only while its own state is 5. Any other number
    // leaves inertialPowered false, which sets reasons[1] below.
    switch (in.computerNumber) {
    case 1:
    case 2:
        inertialPowered = Count(in.inertialPowered) >= 2;
        othersLost = s1 && s2 && s3;
        break;
    case 3:
        inertialPowered = true;
        othersLost = s2 && s3 && in.computerState == 5;
        break;
    case 4:
        inertialPowered = true;
        othersLost = s1 && s3 && in.computerState == 5;
        break;
    case 5:
        inertialPowered = true;
        othersLost = s1 && s2 && in.computerState == 5;
        break;
    default: break;
    }
    const bool g = Count(in.inertialValid) >= 2;
    const bool l = Count(in.airDataValid) >= 2;
    const bool m = Count(in.inertialValid) >= 1;
    const bool G = in.green, B = in.blue, Y = in.yellow;
    // Law 0 is accepted as well as law 1 so that direct law holds once entered; with law 1 alone,
    // the next step would see law 0 and drop out again.
    const bool flareDirect = in.alternateFlareWeight > 0.99 && (in.previousPitchLaw == 1 || in.previousPitchLaw == 0);
    const bool radioHeight = in.radioAltitude > 662.0 || in.radioAltitudeValid;

    ReconfigurationResult r;
    // The hydraulic part holds with green alone, or with blue and yellow together.
    r.reasons[0] = !(g && l && !highLiftFault && !in.slatFault && (G || B) && (G || Y));
    // Losing ELAC 1 is tolerated only with green and yellow available, losing ELAC 2 only with
    // blue, and losing both never.
    r.reasons[1] = !(l && g && !(e1 && e2) && in.spoilersBothSides && !othersLost && (!e1 || G) && (!e1 || Y) &&
                     (!e2 || B) && inertialPowered);
    r.reasons[2] = in.bothFacsLost;
    r.reasons[3] = !m;
    r.reasons[4] = (!radioHeight && in.directRequest) || flareDirect;

    r.pitchLaw = 2;
    r.rollLaw = 2;
    for (int i = 0; i < 3; ++i)
        if (r.reasons[i]) {
            r.pitchLaw = 1;
            r.rollLaw = 0;
        }
    // Runs after the alternate-law reasons so that direct law wins when both kinds are present.
    for (int i = 3; i < 5; ++i)
        if (r.reasons[i]) {
            r.pitchLaw = 0;
            r.rollLaw = 0;
        }
    SetFlags(r.pitchLaw, r.pitchFlags);
    SetFlags(r.rollLaw, r.rollFlags);
    // With several forced laws set, the highest index wins. The roll law and both flag arrays keep
    // the values worked out above.
    for (int law = 0; law < 3; ++law)
        if (in.forceLaw[law])
            r.pitchLaw = law;
    r.result = (r.pitchLaw == 4 && r.rollLaw == 4) || in.fault ? 4 : 2;
    return r;
}

void StepNormalWeights(ModeWeights& w, const ModeWeightInputs& in)
{
    const bool young = in.airTime <= 50.0;
    // Latched, so a brief flight condition is enough to carry the ramp on; FinishWeights may clear
    // it in the same step.
    w.toFlight = w.toFlight || in.flight;
    w.toFlare = in.below50Ft && !young;
    w.flareToFlight = !in.below50Ft && !young && w.y > 0.0;
    w.toGround = w.toGround || (in.settled && w.y > 0.9);
    FinishWeights(w, in);
}

void StepAlternateWeights(ModeWeights& w, const ModeWeightInputs& in)
{
    const bool young = in.airTime <= 50.0;
    w.toFlight = w.toFlight || in.flight;
    w.toFlare = in.gearFlare && !young;
    // Without this fast ramp, the flare weight returns to flight through toFlight, at 0.2 instead
    // of 1 per second.
    w.flareToFlight = false;
    w.toGround = w.toGround || (in.groundLong && w.y > 0.9);
    FinishWeights(w, in);
}

void PitchModeState::GroundSetup()
{
    // 5.1 lies just beyond the 5 s thresholds, so the mode steppers take these timers as already
    // run out.
    groundStableTimer = onGroundTimer = groundTimer = 5.1;
    flightTimer = gearDownTimer = 0.0;
    mode = 0;
}

void PitchModeState::FlightSetup(bool autopilot)
{
    groundStableTimer = onGroundTimer = groundTimer = 0.0;
    flightTimer = 5.1;
    gearDownTimer = 0.0;
    mode = autopilot ? 6 : 2;
}

void StepNormalPitchModes(PitchModeState& s, const PitchModeInputs& in)
{
    const bool ap = in.autopilotEngaged;
    switch (s.mode) {
    case 0:
        if (s.flightTimer > 0.0)
            s.mode = 1;
        break;
    case 1:
        if (s.flightTimer > 5.0) {
            s.FlightSetup(ap);
            // Overrides the mode that FlightSetup chose; an engaged autopilot is picked up by case
            // 2 on the next step.
            s.mode = 2;
        }
        break;
    case 2:
        // The tests run in rising priority, since each may overwrite the last: ground beats
        // autopilot, which beats flare.
        if (in.flare)
            s.mode = 3;
        if (ap)
            s.mode = 6;
        if (in.onGround)
            s.mode = 0;
        break;
    case 3:
    case 4:
        if (in.groundTime > 0.9)
            s.mode = 4;
        if (in.above50Ft)
            s.mode = 2;
        if (s.groundStableTimer > 0.0)
            s.mode = 5;
        break;
    case 5:
        if (s.groundStableTimer > 5.0)
            s.GroundSetup();
        // GroundSetup above zeroes flightTimer, so this test cannot undo a completed ground
        // transition.
        if (s.flightTimer > 5.0) {
            s.mode = 2;
            s.FlightSetup(ap);
        }
        break;
    case 6:
        if (ap)
            break;
        // On autopilot release the timers decide where the sequence resumes, the ground timer
        // first.
        if (s.groundTimer > 5.0) {
            s.mode = 0;
            s.GroundSetup();
        } else if (s.groundTimer > 0.0) {
            s.mode = 5;
        } else if (s.flightTimer > 0.0 && s.flightTimer <= 5.0) {
            s.mode = 1;
        } else {
            s.mode = 2;
            s.FlightSetup(ap);
        }
        break;
    default: break;
    }
    s.normalised[0] = LimitValue(0.0, s.groundTimer / 5.0, 1.0);
    s.normalised[1] = LimitValue(0.0, s.flightTimer / 5.0, 1.0);
    s.normalised[2] = 0.0;
}

void StepAlternatePitchModes(PitchModeState& s, const PitchModeInputs& in)
{
    const bool ap = in.autopilotEngaged;
    switch (s.mode) {
    case 0:
        if (s.flightTimer > 0.0)
            s.mode = 1;
        break;
    case 1:
        if (s.flightTimer > 5.0)
            s.mode = 2;
        break;
    case 2:
        if (s.gearDownTimer > 0.0)
            s.mode = 3;
        if (ap)
            s.mode = 6;
        break;
    case 3:
        if (s.gearDownTimer > 3.0)
            s.mode = 4;
        break;
    case 4:
        if (s.onGroundTimer > 0.0)
            s.mode = 5;
        break;
    case 5:
        if (s.onGroundTimer > 3.0)
            s.mode = 0;
        if (s.flightTimer > 5.0)
            s.mode = 2;
        break;
    case 6:
        if (ap)
            break;
        // The ground and gear-down thresholds are 3 s in this law against 5 s for flight, and the
        // fractions below divide to match.
        if (s.groundTimer > 3.0) {
            s.mode = 0;
            s.GroundSetup();
        } else if (s.groundTimer > 0.0) {
            s.mode = 5;
        } else if (s.gearDownTimer > 3.0) {
            s.mode = 4;
        } else if (s.gearDownTimer > 0.0) {
            s.mode = 3;
        } else {
            s.mode = 2;
            s.FlightSetup(ap);
        }
        break;
    default: break;
    }
    s.normalised[0] = LimitValue(0.0, s.groundTimer / 3.0, 1.0);
    s.normalised[1] = LimitValue(0.0, s.flightTimer / 5.0, 1.0);
    s.normalised[2] = LimitValue(0.0, s.gearDownTimer / 3.0, 1.0);
}

void PitchMonitor::Step(int pitchLaw, const ModeWeights& w, double groundTime, double command, double upper,
                        double lower, double dt)
{
    flightMode = groundMode = under = over = hardOver = false;
    // Other laws clear the live faults, while both timers and anything latched keep their values.
    if (pitchLaw != 1 && pitchLaw != 2)
        return;
    groundMode = groundTime > 100.0 && w.x < 0.999;
    const double sum = w.x + w.y + w.z;
    over = sum > 1.01;
    under = sum < 0.99;
    // The command must stay within 1 degree of a limit for over 10 s to count as hard-over. The
    // fault timer then needs its own 10 s, so a hard-over alone latches after about 20 s.
    hardOverTimer = command > upper - 1.0 || command < lower + 1.0 ? hardOverTimer + dt : 0.0;
    hardOver = hardOverTimer > 10.0;
    const bool fault = flightMode || groundMode || under || over || hardOver;
    faultTimer = fault ? faultTimer + dt : 0.0;
    // Any unbroken run of faults counts, even if the kind changes, but only those present at this
    // moment are recorded.
    if (faultTimer > 10.0 && !latched) {
        const bool faults[5] = {flightMode, groundMode, under, over, hardOver};
        for (int i = 0; i < 5; ++i)
            latchedFaults[i] = faults[i];
        latched = true;
    }
}

double HighSpeedBias::Step(double cas, double reference, double trend, double fade, double pitch, double dt)
{
    // Below nearly full fade the integrator restarts from zero each step, so nothing builds up
    // while the elevator eases in.
    if (fade < 0.99)
        m_integrator = 0.0;
    const double a = -1.0 * (reference - cas) * fade;
    const double c = -8.0 * LimitValue(-3.0, trend, 3.0) * fade;
    // With full fade, 5 m/s above the reference and a trend of 1, a is 5 and c is -8, so a - c is
    // 13 and the integrator gains 6.5 per second. The limits stop it winding up without end.
    m_integrator = LimitValue(-12.0, m_integrator + (a - c) * 0.5 * dt, 35.0);
    return a - c + m_integrator - pitch;
}

int ServoMode(int status, bool available, bool engaged)
{
    if (status == 1 || status == 5)
        return 8;
    if (engaged)
        return available ? 5 : 6;
    return 7;
}

// The sides are chosen independently: with all computers healthy but yellow lost, ELAC 2 keeps the
// left elevator and ELAC 1 takes the right on blue. Ailerons have no SEC to fall back on and go to
// 0.
SurfaceControllers AssignSurfaces(const ComputerHealth& h)
{
    SurfaceControllers c;
    if (h.elac[1] && h.green)
        c.leftElevator = 2;
    else if (h.elac[0] && h.blue)
        c.leftElevator = 1;
    else if (h.sec[1] && h.green)
        c.leftElevator = 4;
    else if (h.sec[0] && h.blue)
        c.leftElevator = 3;

    if (h.elac[1] && h.yellow)
        c.rightElevator = 2;
    else if (h.elac[0] && h.blue)
        c.rightElevator = 1;
    else if (h.sec[1] && h.yellow)
        c.rightElevator = 4;
    else if (h.sec[0] && h.blue)
        c.rightElevator = 3;

    if (h.elac[0] && h.blue)
        c.leftAileron = 1;
    else if (h.elac[1] && h.green)
        c.leftAileron = 2;

    if (h.elac[0] && h.green)
        c.rightAileron = 1;
    else if (h.elac[1] && h.blue)
        c.rightAileron = 2;
    return c;
}

double ElevatorValue(const double position[2], const bool counted[2], double upper, double lower)
{
    const int n = int(counted[0]) + int(counted[1]);
    // A lone elevator at 28 with an upper travel of 30 is held to 25.5.
    if (n < 2) {
        upper *= 0.85;
        lower *= 0.95;
    }
    double sum = 0.0;
    for (int i = 0; i < 2; ++i)
        if (counted[i])
            sum += position[i];
    const double mean = n > 0 ? sum / n : 0.0;
    return LimitValue(lower, mean, upper);
}

// Averages the magnitudes and takes the sign from the roll direction, left positive and right
// negative being positive: 10 and -6 give 8. A lone right aileron at -6 gives 6.
double AileronValue(double left, bool leftCounted, double right, bool rightCounted)
{
    const double l = leftCounted ? left : 0.0;
    const double r = rightCounted ? right : 0.0;
    double sign = 1.0;
    double divisor = 1.0;
    if (leftCounted && rightCounted) {
        sign = l < 0.0 && r > 0.0 ? -1.0 : 1.0;
        divisor = 2.0;
    } else if (leftCounted) {
        sign = l >= 0.0 ? 1.0 : -1.0;
    } else if (rightCounted) {
        sign = r <= 0.0 ? 1.0 : -1.0;
    } else {
        return 0.0;
    }
    return (std::fabs(l) + std::fabs(r)) / divisor * sign;
}

// Subtracting the band makes the output start from zero at its edge instead of jumping: with a
// band of 2, a pedal of 5 gives 3 and -5 gives -3.
double PedalTerm(double pedal, double deadBand)
{
    if (pedal >= deadBand)
        return pedal - deadBand;
    if (pedal <= -deadBand)
        return pedal + deadBand;
    return 0.0;
}

YawGainTable::YawGainTable() : m_table(TableVector{kYawGainKnots, 9}, TableVector{kYawGain, 9}) {}
