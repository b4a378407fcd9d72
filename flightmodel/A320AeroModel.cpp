/*
 * Computes the aerodynamic coefficients and loads of an A320-family aircraft from table lookups,
 * once per Update. Each step reads motion, air data and surface positions from the simulation
 * block into members, looks up the factors shared by several axes, works out forces and moments,
 * and writes the results back. The coefficient methods pass intermediate values through members
 * rather than arguments, so lift has to be computed before drag and pitching moment. A reset clock
 * fades the pitching moment in after a reposition, and a debug page shows the parts of each
 * coefficient.
 */
#include "flightmodel/A320AeroModel.h"

#include <cmath>
#include <cstdint>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace {
// The model registers no version idents.
SimModelClass s_class{.ident = nullptr,
                      .slot = 3,
                      .tableName = "A320_Aero",
                      .tableVersion = "Version 1.0",
                      .tableDescription = "Statically stable model"};

constexpr uint16_t kAeroPage = 3;

struct AircraftConstants {
    double area, chord, span, tailArm, aspect;
};

// Types outside the list get a generic wing of aspect ratio 10, with the chord taken as area over
// 10, or 12.4.
AircraftConstants ConstantsOf(int type)
{
    switch (type) {
    case 10:
    case 13: return {124.0, 4.29, 35.8, 13.53, 9.39};
    case 11: return {128.0, 4.29, 35.8, 16.2, 9.39};
    case 12:
    case 14: return {124.0, 4.29, 34.1, 11.67, 9.39};
    default: return {124.0, 124.0 / 10.0, 35.8, 15.0, 10.0};
    }
}
} // namespace

A320AeroModel::A320AeroModel(SimBlock* sim) : SimModel(sim, s_class)
{
    // Runs while m_constructed is still false, which is what makes Initialise choose the aircraft
    // constants and the tail contribution. Setting the flag earlier would leave both unset.
    Initialise();
    m_timeSinceReset = 0.0;
    m_constructed = true;
}

A320AeroModel::~A320AeroModel() = default;

// Can be called again after construction: it clears the state and the published loads, but keeps
// the aircraft constants, the tail contribution and the reset clock.
void A320AeroModel::Initialise()
{
    if (!m_sim)
        return;
    for (uint32_t i = 0; i < AeroLoads.count; ++i) {
        m_sim->Set(AeroLoads[i], 0.0);
        m_sim->Set(AeroCoefficients[i], 0.0);
    }
    m_spoilerSign = 0.0;
    m_extraDrag = 0.0;
    m_rho = m_v = m_qd = m_mach = m_alpha = m_beta = m_alphaF = m_betaD = 0.0;
    m_p = m_q = m_r = m_pDamping = m_phi = m_nz = 0.0;
    m_de = m_ih = m_da = m_dr = m_fe = m_gear = m_ds = m_dsr = 0.0;
    m_alphaLag = EngineeringFilter(0.001);
    // The filter starts from zero angle of attack, in line with the cleared inputs.
    m_alphaLag.FilterPreset(0.0);
    m_stabiliserOffset = 2.5;
    if (!m_constructed) {
        SetAircraftType(0);
        m_tailContribution = 1.0;
    }
    m_alphaT = m_clhTerm = m_cldeTerm = m_clTail = m_clWing = m_clFuselage = 0.0;
    m_cdWing = m_cdGear = m_cdTail = 0.0;
    m_sim->Set(DragFactor, 1.0);
    m_rollAngleGain = -0.01;
}

// The argument is ignored; the type comes from the simulation block, or is 0 when there is none.
void A320AeroModel::SetAircraftType(int)
{
    const AircraftConstants c = ConstantsOf(m_sim ? m_sim->Get(AircraftType) : 0);
    m_area = c.area;
    m_chord = c.chord;
    m_span = c.span;
    m_tailArm = c.tailArm;
    m_aspect = c.aspect;
    // The tail is taken as a quarter of the wing: 124 gives a tail area of 31 and a tail factor of
    // 3.1.
    m_tailArea = m_area / 4.0;
    m_tailFactor = m_tailArea / 10.0;
}

void A320AeroModel::Update(double dt)
{
    m_dt = dt;
    // The clock restarts when the reposition flag returns to zero, so the fade in ComputeCm begins
    // as the aircraft is released.
    if (m_resetLatch.Set(m_sim->Get(RepositionFlag) == 0).BecameSet())
        m_timeSinceReset = 0.0;
    m_timeSinceReset += dt;

    ReadInputs();
    CommonLookups();
    ComputeForcesAndMoments();
    // While a reposition is in progress without a trim request the moments are held at zero, so
    // the aircraft is not turned. This has to come before WriteOutputs; the forces are left as
    // computed.
    if (m_sim->Get(RepositionFlag) != 0 && m_sim->Get(TrimRequest) == 0)
        ClearMoments();
    // The loads are set afresh here, so the extra drag can only be added afterwards. It goes into
    // the published drag load alone, not into m_drag or the drag coefficient.
    WriteOutputs();
    (*m_sim)[AeroLoads[1]] += m_extraDrag;
    WriteDebugPage();
}

void A320AeroModel::ReadInputs()
{
    if (!m_sim)
        return;
    const SimBlock& sim = *m_sim;
    const MotionSummaryRecord& motion = sim.Record(MotionSummary);
    const AirDataRecord& air = sim.Record(AirData);
    m_qd = air.DynamicPressure;
    m_mach = air.Mach;
    m_v = air.TrueAirspeed;
    m_rho = air.Density;
    m_q = motion.bodyRate[1];
    m_p = motion.bodyRate[0];
    m_r = motion.bodyRate[2];
    m_phi = motion.roll;
    m_alpha = motion.angleOfAttack;
    m_beta = motion.sideslip;
    // The filtered angle is in degrees for the table lookups, while m_alpha stays unfiltered in
    // radians for the linear terms.
    m_alphaF = m_alphaLag.FilterUpdate(m_alpha * kDegreesPerRadian, m_dt);
    m_betaD = m_beta * kDegreesPerRadian;
    m_pDamping = m_p;
    m_nz = motion.normalLoadFactor;

    m_de = LimitValue(-50.0, sim.Get(SurfaceDeflections[0]), 50.0);
    // Two degrees of incidence per unit of stabiliser position, less the offset: a position of 3
    // gives 3.5 degrees.
    m_ih = LimitValue(-50.0, 2.0 * sim.Get(StabiliserPosition) - m_stabiliserOffset, 50.0);
    m_da = LimitValue(-50.0, sim.Get(SurfaceDeflections[1]), 50.0);
    m_dr = LimitValue(-50.0, sim.Get(SurfaceDeflections[2]) / 2.0, 50.0);
    // Flap position 32064 is the third of the high-lift positions, slat the first.
    m_fe = sim.Get(FlightControlPositions[2]) + 0.2 * sim.Get(FlightControlPositions[0]);
    m_gear = LimitValue(0.0, (sim.Get(GearPosition1) + sim.Get(GearPosition2)) / 2.0, 1.0);

    const double left = sim.Get(SurfaceDeflections[3]);
    const double right = sim.Get(SurfaceDeflections[4]);
    // Only spoilers out on both sides count as speedbrake and add drag; their mean is used.
    m_ds = (left > 0.1 && right > 0.1) ? (left + right) / 2.0 : 0.0;
    m_ds = LimitValue(-80.0, m_ds, 80.0);
    const double a = std::fabs(left);
    const double b = std::fabs(right);
    m_dsr = 0.0;
    // The product is small only when at least one side is nearly in, which marks roll spoilers.
    // Left 10 and right 0 give 10 with sign -1, while 10 on both sides leaves m_dsr at 0. If both
    // are slightly out, such as 0.3 each, the right side is taken.
    if (a * b <= 0.1) {
        if (a > 0.1) {
            m_dsr = a;
            m_spoilerSign = -1.0;
        }
        if (b > 0.1) {
            m_dsr = b;
            m_spoilerSign = 1.0;
        }
    }
    m_dsr = LimitValue(-80.0, m_dsr, 80.0);
}

// These factors depend on dynamic pressure, Mach number or rudder deflection and are used by more
// than one of the side force, roll and yaw methods. They are looked up once per step, after
// ReadInputs.
void A320AeroModel::CommonLookups()
{
    m_cybver = m_tables.CYBVER.Lookup2D(m_qd, m_mach);
    m_fv = m_tables.FV.Lookup2D(m_qd, m_mach);
    m_cydrer = m_tables.CYDRER.Lookup2D(m_qd, m_mach);
    m_clper = m_tables.CLPER.Lookup2D(m_qd, m_mach);
    m_kdr = m_tables.KDR.Lookup1D(m_dr);
    // The rates are divided by airspeed, so they are dropped at low speed, where the quotient
    // would grow without bound. At 100 m/s, a roll rate of 0.1 rad/s and a span of 35.8 give
    // 0.0179.
    if (m_v < 20.0) {
        m_pHat = 0.0;
        m_rHat = 0.0;
    } else {
        m_pHat = m_p * m_span / (2.0 * m_v);
        m_rHat = m_r * m_span / (2.0 * m_v);
    }
}

// Interpolates between tables made for flap 0, 15 and 40: a flap value of 27.5 gives the mean of
// the last two, and 40 or more uses the last alone. ComputeCL and ComputeCm pass m_fe, which
// includes a fifth of the slat position.
double A320AeroModel::FlapBlend(Table& t0, Table& t15, Table& t40, double alphaF, double mach, double flap)
{
    if (flap < 15.0) {
        const double a = t0.Lookup2D(alphaF, mach);
        return a + (t15.Lookup2D(alphaF, mach) - a) * flap / 15.0;
    }
    if (flap < 40.0) {
        const double a = t15.Lookup2D(alphaF, mach);
        return a + (t40.Lookup2D(alphaF, mach) - a) * (flap - 15.0) / 25.0;
    }
    return t40.Lookup2D(alphaF, mach);
}

double A320AeroModel::ClampedDeltaFactor() const
{
    const double d = m_sim->Get(StallSpeed) - m_sim->Get(IndicatedAirspeed);
    // Multiplying by the absolute value keeps the sign, so any speed above the stall gives e = 0
    // and the full factor. At 2 m/s below the stall e is 4 and f is 0.2; from about 3.2 m/s below,
    // f stays at -1.
    const double e = LimitValue(0.0, d * std::fabs(d), 10.0);
    const double f = 1.0 - e / 5.0;
    // Near the ground the loss is cancelled: a height of 14 adds 1, and 13 or less adds 2, which
    // brings even f = -1 back to 1.
    const double h = LimitValue(0.0, 15.0 - m_sim->Get(HeightAboveTerrain), 2.0);
    return LimitValue(-1.0, f + h, 1.0);
}

// Leaves m_alphaT, m_clWing and m_clTail behind for ComputeCD and ComputeCm, so it must run before
// them in a step.
double A320AeroModel::ComputeCL()
{
    // Pitching moves the tail through the air and changes its angle of attack: 0.1 rad/s with an
    // arm of 13.53 at 100 m/s adds about 0.78 degrees. The tiny term avoids a division by zero at
    // standstill.
    const double x = LimitValue(-1.5707963267948966, m_q * m_tailArm / (m_v + 1e-10), 1.5707963267948966);
    m_alphaT = std::atan(x) + m_alpha + m_ih * kRadiansPerDegree;
    m_clhTerm = m_tables.CLH.Lookup2D(m_alphaT * kDegreesPerRadian, m_mach);
    m_cldeTerm = m_tables.CLDE.Lookup1D(m_de);
    m_clTail = m_clhTerm + m_cldeTerm;
    // The stall factor acts on the wing alone, flap lift included. Fuselage and tail keep their
    // lift, and a negative factor reverses the sign of the wing's.
    m_clWing = (FlapBlend(m_tables.CLW0, m_tables.CLW15, m_tables.CLW40, m_alphaF, m_mach, m_fe) +
                m_tables.CL0.Lookup1D(m_fe)) *
               ClampedDeltaFactor();
    m_clFuselage = m_tables.CL0F.Lookup1D(m_mach) + m_tables.CLAF.Lookup1D(m_mach) * m_alpha;
    // ComputeCL fills trace entries 4 to 7 and ComputeCm entries 0 to 3.
    m_sim->Set(AeroTrace[4], m_clhTerm);
    m_sim->Set(AeroTrace[5], m_clWing);
    m_sim->Set(AeroTrace[6], m_cldeTerm);
    m_sim->Set(AeroTrace[7], m_clTail);
    m_tailLiftLatch.Set(m_clhTerm > 0.0).Changed();
    return m_clWing + m_clFuselage + m_clTail * m_tailContribution;
}

double A320AeroModel::ComputeCD()
{
    const double aspect = m_aspect + 1e-10;
    // Zero-lift drag, drag due to lift, which grows with the square of the wing coefficient, and
    // speedbrake drag.
    m_cdWing = m_tables.CD0.Lookup1D(m_mach) + m_tables.KD.Lookup1D(m_mach) * m_clWing * m_clWing / aspect +
               m_tables.CDDS.Lookup2D(m_alphaF, m_ds);
    // m_clTail refers to the wing area. It is restated for the tail area before squaring and the
    // result is scaled back: with a quarter-size tail 0.1 becomes 0.4, and the squared 0.16 counts
    // as 0.04.
    const double tailLift = m_clTail * m_area / m_tailArea;
    m_cdTail = m_tables.CD0H.Lookup1D(m_mach) +
               m_tables.KH.Lookup1D(m_mach) * tailLift * tailLift * (m_tailArea / m_area) / aspect;
    m_cdGear = m_tables.CDGEAR.Lookup1D(m_gear);
    // The factor is read from the block each step, so other code can scale the whole drag;
    // Initialise sets it to 1.
    return (m_cdWing + m_cdGear + m_cdTail) * m_sim->Get(DragFactor);
}

// The sum of a sideslip, a rudder and a yaw rate part. Sideslip and rudder enter in radians,
// although the table axes are in degrees.
double A320AeroModel::ComputeCY()
{
    m_cySideslip = m_tables.CYBTO.Lookup1D(m_mach) * m_beta + m_tables.CYBV.Lookup1D(m_mach) * m_fv * m_cybver * m_beta;
    m_cyRudder = m_dr * kRadiansPerDegree * m_tables.CYDR.Lookup2D(m_alphaF, m_betaD) * m_cydrer * m_fv * m_kdr;
    m_cyYawRate = m_tables.CYR.Lookup2D(m_alphaF, m_mach) * m_fv * m_cybver * m_rHat;
    return m_cySideslip + m_cyRudder + m_cyYawRate;
}

// This is the rolling moment; only the case of the last letter tells it from ComputeCL, the lift.
double A320AeroModel::ComputeCl()
{
    // The spoiler part fades as the ailerons deflect: 10 degrees of aileron leaves 0.6 of it, and
    // 25 degrees or more leaves none.
    m_clSpoiler =
        m_tables.CLDS.Lookup2D(m_alphaF, m_dsr) * m_spoilerSign * LimitValue(0.0, (25.0 - std::fabs(m_da)) / 25.0, 1.0);
    m_clAileron = m_tables.CLDA.Lookup2D(m_da, m_alphaF);
    m_clRudder = 0.01 * m_tables.CLDR.Lookup2D(m_alphaF, m_mach) * m_dr * kRadiansPerDegree * m_cydrer * m_fv;
    const double clpto = m_tables.CLPTO.Lookup2D(m_alphaF, m_mach);
    // Roll damping is split so that the CLPTO share is scaled by m_clper and the rest of CLP by
    // the other shared factors. The last term works against the bank angle and shrinks to nothing
    // at Mach 1.
    m_clRollRate = clpto * m_clper * m_pHat + m_tables.CLPDOT.Lookup2D(m_qd, m_mach) * m_pDamping +
                   (m_tables.CLP.Lookup2D(m_alphaF, m_mach) - clpto) * m_fv * m_cybver * m_pHat +
                   m_rollAngleGain * m_phi * (1.0 - m_mach);
    m_clYawRate = m_tables.CLR.Lookup2D(m_alphaF, m_mach) * m_fv * m_cybver * m_rHat;
    m_clTotal = m_clSpoiler + m_clAileron + m_clRudder + m_clRollRate + m_clYawRate;
    return m_clTotal;
}

// Uses m_alphaT and m_clTail as ComputeCL left them; called first, it would work with the previous
// step's tail.
double A320AeroModel::ComputeCm()
{
    m_cmWing = FlapBlend(m_tables.CMWR0, m_tables.CMWR15, m_tables.CMWR40, m_alphaF, m_mach, m_fe) +
               m_tables.DCMNZE.Lookup2D(m_qd, m_mach) * m_nz;
    // The tail's own moment, restated for the wing's area and chord: with 31, 3.1, 124 and 4.29
    // the ratio is about 0.18.
    m_elevatorPart = m_tailArea * m_tailFactor *
                     (m_tables.CM0H.Lookup1D(m_mach) + m_tables.CMAH.Lookup1D(m_mach) * m_alphaT +
                      m_tables.CMDE.Lookup1D(m_mach) * m_de) /
                     (m_area * m_chord);
    // Tail lift acts at the tail arm, about 3.15 chords behind for 13.53 over 4.29. It is
    // subtracted below because positive tail lift lowers the pitching moment.
    m_tailLiftPart = m_clTail * m_tailArm * std::cos(m_alphaF * kRadiansPerDegree) / m_chord;
    m_cmTail = m_elevatorPart - m_tailLiftPart;
    // Below 30 m/s the moment shrinks in proportion to airspeed, to half at 15 m/s and to zero at
    // rest.
    m_cmBeforeFade = (m_cmWing + 0.0 + m_cmTail * m_tailContribution) * LimitValue(0.0, m_v, 30.0) / 30.0;
    m_sim->Set(AeroTrace[0], m_cmBeforeFade);
    m_sim->Set(AeroTrace[1], m_cmWing);
    m_sim->Set(AeroTrace[2], 0.0);
    m_sim->Set(AeroTrace[3], m_cmTail);
    m_tailMomentLatch.Set(m_cmTail < 0.0).Changed();
    // The fade over the first 3 seconds after a reset applies to the returned value only;
    // m_cmBeforeFade keeps the full moment for the trace and the debug page.
    return m_cmBeforeFade * LimitedFraction(m_timeSinceReset, 3.0);
}

double A320AeroModel::ComputeCn()
{
    m_cnSideslip = m_tables.CNBTO.Lookup1D(m_mach) * m_beta + m_tables.CNBV.Lookup1D(m_mach) * m_beta * m_cybver * m_fv;
    // CNDR is looked up with sideslip first and angle of attack second, whereas CYDR in ComputeCY
    // has them the other way round.
    m_cnRudder = 2.0 * m_tables.CNDR.Lookup2D(m_betaD, m_alphaF) * m_dr * kRadiansPerDegree * m_cydrer * m_fv * m_kdr;
    m_cnRollRate = m_tables.CNP.Lookup2D(m_alphaF, m_mach) * m_fv * m_cybver * m_pHat;
    m_cnYawRate = m_tables.CNR.Lookup2D(m_alphaF, m_mach) * m_fv * m_cybver * m_rHat;
    m_cnTotal = m_cnSideslip + m_cnRudder + m_cnRollRate + m_cnYawRate;
    return m_cnTotal;
}

// The pitching parts are cleared along with the totals because WriteOutputs publishes two of them
// and the debug page shows them.
void A320AeroModel::ClearMoments()
{
    m_rollingMoment = m_pitchingMoment = m_yawingMoment = 0.0;
    m_cRoll = m_cm = m_cn = 0.0;
    m_cmBeforeFade = m_cmWing = m_cmTail = m_elevatorPart = m_tailLiftPart = 0.0;
    m_clTotal = 0.0;
    m_cnTotal = 0.0;
}

void A320AeroModel::WriteOutputs()
{
    // The two blocks order the last axes differently: index 4 is yaw among the coefficients but
    // roll among the loads. Readers must not share one index between them.
    const double coefficients[6] = {m_cl, m_cd, m_cy, m_cm, m_cn, m_cRoll};
    const double loads[6] = {m_lift, m_drag, m_sideForce, m_pitchingMoment, m_rollingMoment, m_yawingMoment};
    for (uint32_t i = 0; i < 6; ++i) {
        m_sim->Set(AeroCoefficients[i], coefficients[i]);
        m_sim->Set(AeroLoads[i], loads[i]);
    }
    m_sim->Set(TailLiftMomentPart, m_tailLiftPart);
    m_sim->Set(ElevatorMomentPart, m_elevatorPart);
}

// The format must hold exactly one floating-point conversion, and the text is limited to the 24
// characters of a line.
void A320AeroModel::WriteLine(int line, const char* format, double value)
{
    FormatText(m_sim->TextBuffer(DebugScreenLines[static_cast<uint32_t>(line)]), 24, format, value);
}

void A320AeroModel::WriteDebugPage()
{
    if (m_sim->Get(DataScreenPage) != kAeroPage)
        return;
    CopyText(m_sim->TextBuffer(DebugScreenLines[0]), " A320 AERO MODEL  ", 24);
    // A stored value above 32767 turns negative here and is caught by the range check. The
    // corrected 0 is written back, so the block agrees with what is shown.
    int16_t subPage = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    if (subPage < 0 || subPage > 3) {
        subPage = 0;
        m_sim->Set(DataScreenSubPage, uint16_t{0});
    }
    const SimBlock& sim = *m_sim;
    switch (subPage) {
    case 0: {
        const char* names[6] = {"CL...%+7.4f", "CD...%+7.4f", "CY...%+7.4f",
                                "Cl...%+7.4f", "Cm...%+7.4f", "Cn...%+7.4f"};
        // The screen lists roll before pitch and yaw, so its fourth line reads coefficient 5.
        const uint32_t order[6] = {0, 1, 2, 5, 3, 4}; // block order CL, CD, CY, Cm, Cn, Cl
        for (int i = 0; i < 6; ++i)
            WriteLine(1 + i, names[i], sim.Get(AeroCoefficients[order[i]]));
        // Turns the factor's range of 1 to -1 into 0 to 100 percent; a factor of 0.2 shows as 40.
        WriteLine(8, "Stall %% ...%+7.4f", (1.0 - ClampedDeltaFactor()) / 2.0 * 100.0);
        WriteLine(9, "Stall Spd Knts...%+7.4f", sim.Get(StallSpeed) * kKnotsPerMetrePerSecond);
        const char* inputs[8] = {"Alpha ...%+7.4f", "Gear ...%+7.4f", "Flap ...%+7.4f", "Stab ...%+7.4f",
                                 "Elev ...%+7.4f",  "Ail ...%+7.4f",  "Splr ...%+7.4f", "Rdr ...%+7.4f"};
        // These are the limited values the model works with. The spoiler entry is the one-sided
        // m_dsr, so it shows 0 with the speedbrakes out evenly.
        const double values[8] = {m_alphaF, m_gear, m_fe, m_ih, m_de, m_da, m_dsr, m_dr};
        for (int i = 0; i < 8; ++i)
            WriteLine(10 + i, inputs[i], values[i]);
        break;
    }
    case 1: {
        const char* names[12] = {"Cm...%+7.4f",      "Stab...%+7.4f",    "Alpha...%+7.4f",   "Alpha Stab...%+7.4f",
                                 "CL Stab...%+7.4f", "CL Elev...%+7.4f", "CL Stab...%+7.4f", "CM Stab...%+7.4f",
                                 "CM Wing...%+7.4f", "CM...%+7.4f",      "Elev...%+7.4f",    "Eff Stab...%+7.4f"};
        // The first line is the published coefficient and the tenth the moment before the fade, so
        // they differ just after a reset. Stabiliser position and effective incidence are likewise
        // shown as read and as used.
        const double values[12] = {sim.Get(AeroCoefficients[3]),
                                   sim.Get(StabiliserPosition),
                                   m_alphaF,
                                   m_alphaT * kDegreesPerRadian,
                                   m_clhTerm,
                                   m_cldeTerm,
                                   m_clTail,
                                   m_cmTail,
                                   m_cmWing,
                                   m_cmBeforeFade,
                                   sim.Get(SurfaceDeflections[0]),
                                   m_ih};
        for (int i = 0; i < 12; ++i)
            WriteLine(2 + i, names[i], values[i]);
        break;
    }
    case 2: {
        const char* names[13] = {"Cl...%+7.4f",     "Ail...%+7.4f",     "Splr...%+7.4f",     "Rdr...%+7.4f",
                                 "Cl Ail...%+7.4f", "Cl Splr...%+7.4f", "Cl Rdr...%+7.4f",   "Cl p...%+7.4f",
                                 "Cl q...%+7.4f",   "Cl r...%+7.4f",    "Cl Alpha...%+7.4f", "Cl Beta...%+7.4f",
                                 "Cl...%+7.4f"};
        // Three lines show a fixed 0 because ComputeCl has no separate part for pitch rate, angle
        // of attack or sideslip.
        const double values[13] = {sim.Get(AeroCoefficients[5]),
                                   sim.Get(SurfaceDeflections[1]),
                                   sim.Get(SurfaceDeflections[3]),
                                   sim.Get(SurfaceDeflections[2]),
                                   m_clAileron,
                                   m_clSpoiler,
                                   m_clRudder,
                                   m_clRollRate,
                                   0.0,
                                   m_clYawRate,
                                   0.0,
                                   0.0,
                                   m_clTotal};
        for (int i = 0; i < 13; ++i)
            WriteLine(2 + i, names[i], values[i]);
        break;
    }
    // Only sub-page 3 gets here, as the range check has replaced other values. It sets the aileron
    // and spoiler positions as read beside the values the model uses and the roll they produce.
    default: {
        WriteLine(2, "Cl...%+8.5f", sim.Get(AeroCoefficients[5]));
        WriteLine(3, "Cl Ail...%+8.5f", m_clAileron);
        WriteLine(4, "Cl Splr...%+8.5f", m_clSpoiler);
        WriteLine(6, "Ail...%+8.5f", sim.Get(SurfaceDeflections[1]));
        WriteLine(7, "AeroAil...%+8.5f", m_da);
        WriteLine(8, "Cl Ail...%+8.5f", m_clAileron);
        WriteLine(10, "Splr L...%+8.5f", sim.Get(SurfaceDeflections[3]));
        WriteLine(11, "Splr R...%+8.5f", sim.Get(SurfaceDeflections[4]));
        WriteLine(12, "AeroSplr...%+8.5f", m_dsr);
        WriteLine(13, "Cl Splr...%+8.5f", m_clSpoiler);
        break;
    }
    }
}
