// Ground placement and the in-flight trim of the equations-of-motion model.
#include <cstdint>

#include "flightmodel/Eqm.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace {
constexpr uint16_t kTrimPage = 4;
// A stage gives up when its counter has passed this. Counting from 0, it makes 3001 adjustments
// and the next call moves on.
constexpr int kStageIterations = 3000;
constexpr int kLastSubStage = 5;
constexpr int kLineLength = 24;

// Increments are the change per iteration, in pitch degrees or stabiliser angle. Tolerances bound
// the vertical speed and the pitching-moment coefficient within which a stage counts as settled.
struct TrimSteps {
    double liftIncrement, liftTolerance, momentIncrement, momentTolerance;
};
// One row per sub-stage, coarse to fine: the pitch step falls from 0.05 to 0.00001. The row count
// must match kLastSubStage, which limits the index in StageStep.
constexpr TrimSteps kTrimSteps[6] = {
    {0.05, 0.1, 0.02, 2.0},     {0.02, 0.05, 0.02, 0.5},      {0.01, 0.01, 0.015, 0.08},
    {0.001, 0.005, 0.01, 0.01}, {0.001, 0.001, 0.005, 0.005}, {0.00001, 0.001, 0.001, 0.001},
};

const char* StageName(int stage)
{
    switch (stage) {
    case ZelkP0001_02_Eqm::kTrimInit: return "TRIM::INIT";
    case ZelkP0001_02_Eqm::kTrimLift: return "TRIM::LIFT";
    case ZelkP0001_02_Eqm::kTrimMoment: return "TRIM::CM";
    case ZelkP0001_02_Eqm::kTrimThrust: return "TRIM::THRUST";
    case ZelkP0001_02_Eqm::kTrimAll: return "TRIM::ALL";
    case ZelkP0001_02_Eqm::kTrimNext: return "TRIM::COMPLETE";
    default: return "TRIM::UNKNOWN";
    }
}
} // namespace

void ZelkP0001_02_Eqm::InitTrim()
{
    m_eom.SelectAircraft(m_sim->Get(AircraftType), 0);
    m_trimStage = kTrimInit;
    m_sim->Set(TrimStatusWord, int16_t{0});
}

// Runs on each flown or held update, so a trim cut short by the end of a reposition releases the
// stabiliser and starts afresh next time. Mode 5 stands only until the caller or a placement
// writes another.
void ZelkP0001_02_Eqm::ResetTrim()
{
    SimBlock& sim = *m_sim;
    m_trimStage = kTrimInit;
    sim.Record(MotionSummary).simulationMode = 5;
    sim.Set(StabiliserTrimOverride, uint8_t{0});
    sim.Set(LeverSourceFlag, uint8_t{0});
    sim.Set(TrimStatusWord, int16_t{1});
    WriteTrimPage();
}

int ZelkP0001_02_Eqm::GetTrimProgress() const
{
    const int base = (m_trimSubStage >= 0 && m_trimSubStage <= 4) ? 20 * m_trimSubStage : 0;
    // The counter adds up to 20 points, reached at 2400: sub-stage 2 with a count of 600 gives 40
    // + 5 = 45.
    return base + LimitInt(0, m_trimCounter / 120, 20);
}

void ZelkP0001_02_Eqm::GroundOrAirReset(double dt)
{
    // The stored speed decides, flagged or not. From 0.1 upwards each call makes one trim pass, so
    // a trim spreads over many updates.
    if (m_sim->Record(SetValueEntries[kSetTrueAirspeed]).value < 0.1)
        PlaceOnGround();
    else
        TrimIteration(dt);
}

void ZelkP0001_02_Eqm::Place(double pitchDeg, double rollDeg, double headingDeg, double speed, double altitude)
{
    m_eom.SetState(pitchDeg * kRadiansPerDegree, rollDeg * kRadiansPerDegree, headingDeg * kRadiansPerDegree, speed,
                   altitude);
    m_eom.SetLoads(m_loads);
    // A step of no time works out the accelerations and derived values for the new state without
    // moving it, so Publish does not send out those of the old one.
    m_eom.Step(0.0);
    Publish();
}

void ZelkP0001_02_Eqm::PlaceOnGround()
{
    SimBlock& sim = *m_sim;
    // Must come first: its Publish writes the computed load factor into the summary and would undo
    // the 1.0 set below.
    Place(0.0, 0.0, sim.Record(SetValueEntries[kSetHeading]).value, 0.0,
          sim.Record(SetValueEntries[kSetAltitude]).value);
    // At rest on its gear the aircraft's weight is carried: one g, not the
    // free fall of a body whose gear forces are still to come.
    sim.Record(MotionSummary).normalLoadFactor = 1.0;
    sim.Record(MotionSummary).simulationMode = 6;
    sim.Set(TrimStatusWord, int16_t{1});
}

void ZelkP0001_02_Eqm::PlaceAtHeading()
{
    // Pitch, roll, speed and altitude come from the last published summary, so only the heading is
    // new.
    const MotionSummaryRecord m = m_sim->Record(MotionSummary);
    Place(m.pitchDeg, m.rollDeg, m_sim->Record(SetValueEntries[kSetHeading]).value, m.trueAirspeed, m.altitude);
}

// One pass per update while a reposition is on: step, let StageStep adjust, place the aircraft
// back at the set speed and altitude, then step again. Only m_trimPitch and the stabiliser angle
// in the block change from pass to pass.
void ZelkP0001_02_Eqm::TrimIteration(double dt)
{
    SimBlock& sim = *m_sim;
    const double setPitch = sim.Record(SetValueEntries[kSetPitch]).value;
    const double setRoll = sim.Record(SetValueEntries[kSetRoll]).value;
    const double setHeading = sim.Record(SetValueEntries[kSetHeading]).value;
    const double setAltitude = sim.Record(SetValueEntries[kSetAltitude]).value;
    const double setSpeed = sim.Record(SetValueEntries[kSetTrueAirspeed]).value;
    m_setSpeedCopy = setSpeed;

    WriteTrimPage();
    if (m_trimStage == kTrimInit) {
        m_trimPitch = setPitch;
        Place(setPitch, setRoll, setHeading, setSpeed, setAltitude);
        sim.Set(StabiliserTrimOverride, uint8_t{1});
        sim.Set(TrimStabiliserAngle, sim.Record(SetValueEntries[kSetStabiliser]).value);
        // Trimming starts with the moment stage. Counter and sub-stage are cleared here because
        // ResetTrim resets the stage alone.
        m_trimStage = kTrimMoment;
        m_trimCounter = 0;
        m_trimSubStage = 0;
        sim.Set(TrimStatusWord, int16_t{0});
    }
    if (sim.Get(TrimRequest) == 0) {
        // With no trim requested the stage returns to init, so each further call places the
        // aircraft anew and follows changes in the set values.
        m_trimStage = kTrimInit;
        return;
    }
    QuaternionStep(dt);
    StageStep();
    // Undoes the movement of the step above and applies the pitch StageStep has just chosen.
    Place(m_trimPitch, setRoll, setHeading, setSpeed, setAltitude);
    ReadInputs();
    QuaternionStep(dt);
    // Reached once the last sub-stage is done. The stabiliser and lever flags are released before
    // the response is acknowledged.
    if (m_trimStage == kTrimAll) {
        sim.Record(MotionSummary).simulationMode = 5;
        sim.Set(StabiliserTrimOverride, uint8_t{0});
        sim.Set(LeverSourceFlag, uint8_t{0});
        m_trimStage = kTrimInit;
        m_response->Acknowledge();
    }
}

void ZelkP0001_02_Eqm::StageStep()
{
    SimBlock& sim = *m_sim;
    const TrimSteps& steps = kTrimSteps[LimitInt(0, m_trimSubStage, kLastSubStage)];
    m_liftIncrement = steps.liftIncrement;
    m_liftTolerance = steps.liftTolerance;
    m_momentIncrement = steps.momentIncrement;
    m_momentTolerance = steps.momentTolerance;
    switch (m_trimStage) {
    case kTrimLift:
        if (m_trimCounter > kStageIterations) {
            m_trimStage = kTrimThrust;
            m_trimCounter = 0;
        } else {
            ++m_trimCounter;
            const double v = m_eom.GetVerticalSpeed();
            // Vertical speed is positive downwards, so a sinking aircraft is pitched up: at
            // sub-stage 0 a sink of 0.5 adds 0.05 degrees. The tolerance test below uses the speed
            // measured before this change.
            m_trimPitch += v > 0.0 ? m_liftIncrement : -m_liftIncrement;
            m_trimPitch = LimitValue(-5.0, m_trimPitch, 15.0);
            if (-m_liftTolerance < v && v < m_liftTolerance) {
                m_trimStage = kTrimThrust;
                m_trimCounter = 0;
            }
        }
        sim.Record(MotionSummary).simulationMode = 2;
        break;
    case kTrimMoment: {
        // Sub-stages 0 to 4 go on to the lift stage; the last one skips it and finishes on the
        // moment alone.
        const int next = m_trimSubStage < kLastSubStage ? kTrimLift : kTrimNext;
        // Running out of iterations moves on just as settling does, so a moment that will not
        // settle cannot hold up the trim.
        if (m_trimCounter > kStageIterations) {
            m_trimStage = next;
            m_trimCounter = 0;
        } else {
            ++m_trimCounter;
            const double c = sim.Get(AeroCoefficients[3]);
            double stabiliser = sim.Get(TrimStabiliserAngle);
            // Steps against the sign of the coefficient by a fixed amount, whatever its size: at
            // sub-stage 0 both 0.3 and 3 add 0.02.
            stabiliser += c > 0.0 ? m_momentIncrement : -m_momentIncrement;
            sim.Set(TrimStabiliserAngle, LimitValue(-8.0, stabiliser, 5.0));
            if (-m_momentTolerance < c && c < m_momentTolerance) {
                m_trimStage = next;
                m_trimCounter = 0;
            }
        }
        sim.Record(MotionSummary).simulationMode = 3;
        break;
    }
    case kTrimThrust: m_trimStage = kTrimNext; break;
    case kTrimNext:
        if (m_trimSubStage < kLastSubStage) {
            // The counter needs no reset here, as the stage before has already cleared it.
            ++m_trimSubStage;
            m_trimStage = kTrimMoment;
        } else {
            m_trimStage = kTrimAll;
        }
        break;
    default: break;
    }
}

void ZelkP0001_02_Eqm::WriteTrimPage()
{
    SimBlock& sim = *m_sim;
    // With another page selected nothing is written, so that page's text stays intact.
    if (sim.Get(DataScreenPage) != kTrimPage)
        return;
    sim.Set(DataScreenSubPage, uint16_t{0});
    // Title and lines inside the data screen's text area, line n at 24 n
    // from its start: nothing beyond it (the page selectors, the thrust scale
    // and the drag factor follow) is touched.
    auto line = [&](uint32_t n) { return sim.TextBuffer(DebugScreenLines[n]); };
    CopyText(line(0), "EQM : Triming", kLineLength);
    FormatText(line(1), kLineLength, "Stage :...%d", m_trimSubStage);
    FormatText(line(2), kLineLength, "%s", StageName(m_trimStage));
    FormatText(line(3), kLineLength, "Cntr :...%d", m_trimCounter);
    const MotionSummaryRecord& m = sim.Record(MotionSummary);
    FormatText(line(5), kLineLength, "Lift Bal...%5.2f", m_eom.GetBodyAcceleration()[2]);
    FormatText(line(6), kLineLength, "Cm...%5.4f", sim.Get(AeroCoefficients[3]));
    FormatText(line(7), kLineLength, "Accel X...%5.2f", m_eom.GetSpecificForce()[0]);
    FormatText(line(9), kLineLength, "PITCH...%5.2f", m.pitchDeg);
    FormatText(line(10), kLineLength, "STAB...%5.3f", sim.Get(StabiliserPosition));
    FormatText(line(11), kLineLength, "TLA...%5.0f", sim.Get(TrimPageLeverAngle));
    FormatText(line(13), kLineLength, "ELEV...%5.3f", sim.Get(SurfaceDeflections[0]));
    FormatText(line(14), kLineLength, "AIL...%5.3f", sim.Get(SurfaceDeflections[1]));
    FormatText(line(15), kLineLength, "SPL L...%5.3f", sim.Get(SurfaceDeflections[3]));
    FormatText(line(16), kLineLength, "SPL R...%5.3f", sim.Get(SurfaceDeflections[4]));
    // The rudder is element 2, between the aileron and the spoilers, though it is shown last.
    FormatText(line(17), kLineLength, "RUDDER...%5.3f", sim.Get(SurfaceDeflections[2]));
}
