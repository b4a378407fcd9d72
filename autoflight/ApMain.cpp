/*
 * Runs one autopilot channel step by step. A powered step takes the inputs, settles engagement and
 * modes, gets pitch, roll and yaw orders from the guidance dispatch, passes them through the axes,
 * then updates the altitude alert and writes the outputs. Without power a shorter path resets the
 * interface and engagement and sets fixed orders. The parts share one data record, which Init
 * hands them along with pointers to each other, so Update computes nothing until Init has run. The
 * debug page shows the same record as text.
 */
#include "autoflight/ApMain.h"

#include <cmath>
#include <cstdarg>
#include <initializer_list>

#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightModelFields.h"

namespace {
bool s_registered = false;
constexpr double k150Feet = 45.72;
constexpr double k250Feet = 76.2;
constexpr double k1000Feet = 304.8;
// In metres, compared with the change of the altitude target from one step to the next.
constexpr double kTargetMove = 20.0;
constexpr double kLongStep = 0.02;

const char* DebugPitchModeName(int mode)
{
    static const char* const names[] = {"NO_PITCH_MODE", "VERTICAL SPD", "FLT PATH ANGLE", "ALT HOLD", "ALT ACQUIRE ",
                                        "FLT LVL CHNG",  "G/S CAPTURE ", "GLIDE SLOPE ",   "FLARE",    "TAKE_OFF",
                                        "GO_ARROUND",    "ALT HOLD PB",  "VANV",           "FINAL"};
    // The table has 14 names, so the range test must grow with it: mode 13 reads the last entry
    // and 14 falls to the fallback text.
    return (mode >= 0 && mode <= 13) ? names[mode] : "UNKNOWN MODE";
}

const char* YawModeName(int mode)
{
    switch (mode) {
    case 0: return "NO YAW MODE";
    case 1: return "RNWY_ALIGN";
    case 2: return "NWS_ROLL_OUT";
    default: return "NOT ASSIGNED";
    }
}
} // namespace

ApMain::ApMain()
{
    ReportVersions();
}

void ApMain::ReportVersions()
{
    RegisterVersionIdents(s_registered, "ApMain",
                          {"%Z% ApMain Zelk_P_0001_02 ApMain.cpp $Revision: 1.9 $",
                           "%Z% ApMain Zelk_P_0001_02 ApMain.h $Revision: 1.4 $",
                           "%Z% ApInterface Zelk_P_0001_02 ApInterface.cpp $Revision: 1.4 $",
                           "%Z% CApEngage Zelk_P_0001_02 ApEngage.cpp $Revision: 1.6 $",
                           "%Z% ApMode Zelk_P_0001_02 ApMode.cpp $Revision: 1.4 $",
                           "%Z% ApGuidance Zelk_P_0001_02 ApGuidance.cpp $Revision: 1.3 $",
                           "%Z% ApVerticalLaws Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
                           "%Z% ApLateralLaws Zelk_P_0001_02 ApLateralLaws.cpp $Revision: 1.3 $",
                           "%Z% ApAxes Zelk_P_0001_02 ApAxes.cpp $Revision: 1.3 $",
                           "%Z% ApOutputs Zelk_P_0001_02 ApOutputs.cpp $Revision: 1.5 $"});
}

// The mode logic reaches the laws through these pointers. They point at members of this object, so
// they hold for as long as it lives in place; ApMain is not copyable for that to stay true.
void ApMain::BindParts()
{
    ApParts& p = m_data.parts;
    p.interface = &m_interface;
    p.engage = &m_engage;
    p.mode = &m_mode;
    p.altHold = &m_altHold;
    p.headingSelect = &m_headingSelect;
    p.headingHold = &m_headingHold;
    p.verticalSpeed = &m_verticalSpeed;
    p.pitch = &m_pitch;
    p.roll = &m_roll;
    p.yaw = &m_yaw;
    p.altAcquire = &m_altAcquire;
    p.lvlChange = &m_lvlChange;
    p.vnav = &m_vnav;
    p.lnav = &m_lnav;
    p.srs = &m_srs;
    p.loc = &m_loc;
    p.glideSlope = &m_glideSlope;
    p.flare = &m_flare;
    p.trackSelect = &m_trackSelect;
    p.fpa = &m_fpa;
    p.final = &m_final;
    p.rollOut = &m_rollOut;
}

void ApMain::Init(SimBlock* sim, int channel)
{
    m_initialising = true;
    m_sim = sim;
    m_power.ConnectConsumer(sim, channel == 0 ? 25 : 26);
    BindParts();
    // Every part must have the record and the simulation block before the resets and gain set-up
    // below, which work through them. ApMode::Reset, for one, does nothing while its record
    // pointer is null.
    for (ApBase* part : std::initializer_list<ApBase*>{
             &m_interface,   &m_engage,        &m_pitch,         &m_roll,       &m_yaw,       &m_mode,
             &m_altHold,     &m_verticalSpeed, &m_headingSelect, &m_altAcquire, &m_lvlChange, &m_vnav,
             &m_lnav,        &m_srs,           &m_loc,           &m_glideSlope, &m_flare,     &m_headingHold,
             &m_trackSelect, &m_fpa,           &m_final,         &m_rollOut})
        part->Initialise(&m_data, sim, channel);
    // This gives the type to the interface alone. The yaw gains and the take-off ground pitch keep
    // their member defaults until ApMain::SetAircraftType is called.
    m_interface.SetAircraftType(8);
    m_interface.Initialise();
    m_mode.Reset();
    // The laws' gains go to the block, where they can be inspected and changed from outside.
    m_altHold.InitialiseGains();
    m_altAcquire.InitialiseGains();
    m_headingSelect.InitialiseGains();
    m_lvlChange.InitialiseGains();
    m_verticalSpeed.InitialiseGains();
    m_srs.InitialiseGains();
    m_glideSlope.InitialiseGains();
    m_loc.InitialiseGains();
    m_headingHold.InitialiseFilters();
    m_lnav.InitialiseFilters();
    m_trackSelect.InitialiseFilters();
    m_fpa.InitialiseGains();
    m_final.InitialiseGains();
    m_rollOut.InitialiseGains();
    m_pitch.Settings(PM_VS);
    m_roll.SetGain();
    m_engage.Reset();
    ResetAltitudeAlert();
    m_initialising = false;
    m_initialised = true;
    m_data.verticalLaw = VerticalLawRecord{};
    m_sideslipGain = -0.1;
    m_sideslipRateGain = 2.0;
    m_data.expedite = 0;
    m_data.altPushButton = 0;
    m_powerLostWhileEngaged = false;
    m_channel = channel;
    m_vnavAltitude = 0.0;
    m_vsResync = m_fpaResync = false;
}

void ApMain::StartAfresh(bool onGround)
{
    m_engage.Reset();
    // ReasonIndication includes this latch, so it must go too, or the indication would outlast the
    // reset.
    m_powerLostWhileEngaged = false;
    m_data.expedite = 0;
    m_mode.StartAfresh(onGround);
}

void ApMain::SetAircraftType(int type)
{
    m_interface.SetAircraftType(type);
    const bool a320 = type >= 10 && type <= 13;
    m_roll.SetGain();
    // The level-change and SRS speed gains differ for the A320 family.
    m_lvlChange.SetSpeedGains();
    // Types 5, 6 and those outside 7 to 13 leave the yaw gains and ground pitch as they were. Type
    // 8 gives a sideslip gain of -0.1 and a ground pitch of 10; type 11 gives -2.0 and 20 and sets
    // the A320 fit, which also changes the power source read in Update.
    if (type == 5 || type == 6) {
        m_a320Fit = false;
    } else if ((type >= 7 && type <= 9) || a320) {
        m_a320Fit = a320;
        m_sideslipGain = a320 ? -2.0 : -0.1;
        m_sideslipRateGain = 2.0;
        m_rollOutGain = -0.35;
        m_runwayAlignGain = -0.4;
        m_yawDampingGain = 0.25;
        m_takeoffGroundPitch = a320 ? 20.0 : 10.0;
    } else {
        m_a320Fit = false;
    }
    // The limits are static in the interface class, so both channels read the same pair; they are
    // copied after the interface has been given the new type.
    m_data.pitchUpperLimit = ApInterface::s_pitchUpperLimit;
    m_data.pitchLowerLimit = ApInterface::s_pitchLowerLimit;
}

void ApMain::Update(double dt)
{
    m_data.stepTime = dt;
    // A step of 0.016 s is reported as 60 and one of 0.05 s as 20; exactly 0.02 s counts as long.
    m_data.iterationRate = dt < kLongStep ? 60 : 20;
    // A freeze leaves the orders, modes and timers of the last step standing, though the step time
    // and rate above are still refreshed.
    if (!m_sim || m_sim->Get(FreezeByte))
        return;
    // The A320 fit reads its bus record directly, entry 5 for channel 0 and entry 3 for the other;
    // the rest use the consumer connected in Init. The interface then has the last word on whether
    // the channel is powered.
    bool powered =
        m_a320Fit ? m_sim->Record(ElectricalBuses12[m_channel == 0 ? 5 : 3]).powered != 0 : m_power.IsPowered();
    m_powered = m_interface.IsChannelPowered(powered);
    if (m_powered)
        DoPoweredModel(dt);
    else
        DoUnPoweredModel(dt);
}

void ApMain::DoPoweredModel(double dt)
{
    // Once power is back the latch holds until a step finds the autopilot disengaged. It is tested
    // before the engage logic runs, so it sees the state left by the previous step.
    if (m_powerLostWhileEngaged)
        m_powerLostWhileEngaged = m_data.apEngaged != 0;
    m_data.stepTime = dt;
    m_interface.GetInputs();
    m_engage.Update();
    m_mode.Update();
    // While the reposition runs and on the step after it, when the inputs
    // first show the aircraft where it was placed.
    const bool repositioning = m_sim->Get(RepositionFlag) != 0;
    // Both the present and the previous flag count, so the old value must be read before it is
    // overwritten. A flag running 1, 1, 0, 0 gives a restart of 1, 1, 1, 0.
    m_lawsRestart = repositioning || m_repositioning;
    m_repositioning = repositioning;
    // The three orders are taken after the mode logic, so they follow this step's modes, and
    // before an axis runs, so nothing the axes write can alter a later order in the same step.
    const double pitch = PitchGuidanceOrder(dt);
    const double roll = RollGuidanceOrder(dt);
    const double yaw = YawGuidanceOrder(dt);
    m_pitch.Compute(pitch, dt);
    m_roll.Compute(roll, dt);
    m_yaw.Compute(yaw, dt);
    UpdateAltitudeAlert();
    m_interface.SetOutputs();
}

void ApMain::DoUnPoweredModel(double dt)
{
    // The engaged state must be read before the engage logic is reset below. The latch then
    // carries the loss over into the first powered steps.
    if (m_data.apEngaged)
        m_powerLostWhileEngaged = true;
    m_interface.Reset();
    m_engage.Reset();
    m_data.rollOrder = 0.0;
    m_data.fdRollOrder = 90.0;
    m_data.pitchOrder = 0.0;
    m_data.fdPitchOrder = 90.0;
    m_data.stepTime = dt;
    // Inputs are still read, but the mode logic does not run, so the active and armed modes stay
    // as they were when power went.
    m_interface.GetInputs();
}

double ApMain::FdRollOrder() const
{
    // In yaw modes 1 to 3 the roll order gives way to the yaw order, except with roll mode 10,
    // which keeps its own.
    return (YawModeActive() && m_data.activeRollMode != 10) ? m_data.fdYawOrder : m_data.fdRollOrder;
}

bool ApMain::ClimbThrustWanted() const
{
    const int mode = m_data.activePitchMode;
    // VNAV counts as a level change while its sub-mode is 4. IdleThrustWanted applies the same
    // test with the climb sense reversed, so the two cannot both be true, and in other modes such
    // as V/S both are false.
    const bool levelChange = mode == PM_LEVEL_CHANGE || (mode == PM_VNAV && m_data.vnavSubMode == 4);
    return mode == PM_TAKE_OFF || mode == PM_GO_AROUND || (levelChange && m_lvlChange.IsClimb());
}

bool ApMain::IdleThrustWanted() const
{
    const int mode = m_data.activePitchMode;
    const bool levelChange = mode == PM_LEVEL_CHANGE || (mode == PM_VNAV && m_data.vnavSubMode == 4);
    return levelChange && !m_lvlChange.IsClimb();
}

void ApMain::ResetAltitudeAlert()
{
    m_alertTargetAbove = false;
    m_alertCaptured = false;
    m_alertPreviousTarget = 0.0;
}

bool ApMain::UpdateAltitudeAlert()
{
    ApData& d = m_data;
    const int mode = d.activePitchMode;
    // The approach modes silence the alert. The previous target is not refreshed here, so a target
    // moved meanwhile is noticed on the first step after the alert resumes.
    if (!d.baroAltitude.valid || mode == PM_GS_CAPTURE || mode == PM_GS || mode == PM_FINAL) {
        d.altitudeAlert = 0;
        return false;
    }
    // Positive while the aircraft is below its target. A difference of 200 m lies inside 304.8 m
    // but outside 76.2 m and raises the alert; 50 m is inside both and does not.
    const double diff = d.altitudeTargetMetres - d.baroAltitude.value;
    const bool near1000 = diff > 0.0 ? diff < k1000Feet : diff > -k1000Feet;
    const bool near250 = diff > 0.0 ? diff < k250Feet : diff > -k250Feet;
    // The side of approach is stored once, on coming within 45.72 m, and kept while captured, so
    // small swings through the target do not reverse it. A climb reaching 40 m below stores the
    // target as above; 80 m over it then counts as beyond 250 ft.
    if (diff > -k150Feet && diff < k150Feet && !m_alertCaptured) {
        m_alertTargetAbove = diff > 0.0;
        m_alertCaptured = true;
    }
    bool beyond250 = false;
    // Starts true, so the function returns true until the altitude has been captured.
    bool beyond1000 = true;
    if (m_alertCaptured) {
        beyond250 = m_alertTargetAbove ? diff < -k250Feet : diff > k250Feet;
        beyond1000 = m_alertTargetAbove ? diff < -k1000Feet : diff > k1000Feet;
    }
    d.altitudeAlert = (near1000 && !near250) || (beyond250 && !beyond1000);
    // Selecting another altitude drops the capture; a 100 ft change is 30.48 m and is enough. The
    // comparison is with the previous step, so a drift of less than 20 m a step never triggers it.
    // It comes after the alert is set and so acts from the next step.
    if (std::fabs(d.altitudeTargetMetres - m_alertPreviousTarget) > kTargetMove) {
        m_alertTargetAbove = false;
        m_alertCaptured = false;
    }
    m_alertPreviousTarget = d.altitudeTargetMetres;
    if (beyond1000)
        m_alertCaptured = false;
    return beyond1000;
}

// Needs a connected simulation block, which WriteDebugPage checks before it writes, and a line
// number within the text area.
void ApMain::WriteLine(int line, const char* format, ...)
{
    // Each line is bounded to its 24 bytes, terminator included, so the last line never reaches the page
    // selector that follows the text area.
    char text[DebugScreenLines.elementSize];
    va_list args;
    va_start(args, format);
    FormatTextList(text, sizeof text, format, args);
    va_end(args);
    m_sim->SetText(DebugScreenLines[static_cast<uint32_t>(line)], text);
}

void ApMain::WriteStandardPage()
{
    const ApData& d = m_data;
    WriteLine(1, "%s", m_pitchModeName);
    WriteLine(2, "TGT...%5.2f", d.verticalLaw.target);
    WriteLine(3, "ACT...%5.2f", d.verticalLaw.actual);
    WriteLine(4, "PROP...%5.2f", d.verticalLaw.proportional);
    WriteLine(5, "INT...%5.2f", d.verticalLaw.integral);
    WriteLine(6, "DMP...%5.2f", d.verticalLaw.damping);
    WriteLine(8, "CMD...%5.2f", d.verticalLaw.command);
    WriteLine(10, "Cp...%5.2f", d.pitchAxis.proportional);
    WriteLine(11, "Ci...%5.2f", d.pitchAxis.integrator);
    WriteLine(12, "Qdmp...%5.2f", d.pitchAxis.rate);
    WriteLine(13, "Cmd...%5.2f", d.pitchAxis.demand);
    WriteLine(14, "Limiter...%5.2f", d.pitchAxis.protection);
    WriteLine(15, "Ltd Cmd...%5.2f", d.pitchOrder);
    WriteLine(16, "ELV...%5.2f", m_sim->Get(SurfaceDeflections[0]));
    WriteLine(17, "Up Lim...%5.2f", d.pitchUpperLimit);
    WriteLine(18, "Dn Lim...%5.2f", d.pitchLowerLimit);
}

void ApMain::WriteDebugPage()
{
    if (!m_sim)
        return;
    const ApData& d = m_data;
    // These six values are published on every call, whichever page is selected; the text below is
    // written for the autopilot page alone.
    m_sim->Set(DebugVerticalValues[0], d.verticalLaw.proportional);
    m_sim->Set(DebugVerticalValues[1], d.verticalLaw.damping);
    m_sim->Set(DebugVerticalValues[2], d.pitchAxis.integrator);
    m_sim->Set(DebugVerticalValues[3], d.verticalLaw.target);
    m_sim->Set(DebugVerticalValues[4], d.verticalLaw.actual);
    m_sim->Set(DebugVerticalValues[5], d.pitchAxis.demand);
    if (m_sim->Get(DataScreenPage) != kDebugPage)
        return;
    WriteLine(0, "   AUTO  PILOT ");
    // A selector of 65535 becomes -1 through the cast and, like 14 or more, is put back to 0 in
    // the block as well as here.
    int sub = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    if (sub < 0 || sub >= kDebugSubPages) {
        sub = 0;
        m_sim->Set(DataScreenSubPage, uint16_t{0});
    }
    FormatText(m_pitchModeName, sizeof m_pitchModeName, "%s", DebugPitchModeName(d.activePitchMode));
    switch (sub) {
    case 1:
        WriteLine(1, "LOC C LAW:");
        m_loc.WriteDebugLines(0);
        break;
    case 2:
        WriteStandardPage();
        WriteLine(13, "VS KNOB...%d", d.vsKnobTurned);
        WriteLine(14, "VS KNOB...%d", d.vsHoldOff);
        WriteLine(15, "FREQ...%d", d.iterationRate);
        WriteLine(16, "FCU FPA...%f", d.fcuFpaDegrees);
        WriteLine(17, "FCU VS...%f", d.fcuVerticalSpeedMetresPerSecond);
        break;
    case 5:
        WriteStandardPage();
        m_altAcquire.WriteDebugLines();
        break;
    case 7:
        WriteLine(1, "YAW");
        WriteLine(3, "%s", YawModeName(d.yawMode));
        WriteLine(4, "EasyOn...%5.2f", m_yawBlend);
        WriteLine(5, "C Law Cmd...%6.3f", m_yawLawOrder);
        WriteLine(6, "E O Cmd...%6.3f", m_engineOutOrder);
        WriteLine(7, "YAW CMD...%6.3f", m_yawTotal);
        WriteLine(9, "TRM CMD...%6.3f", d.rudderTrimOrder);
        WriteLine(10, "CMD...%6.3f", d.yawOrder);
        WriteLine(11, "FD...%6.3f", d.fdYawOrder);
        WriteLine(12, "Beta...%6.3f", m_sim->Get(SideslipAngle) * kDegreesPerRadian);
        WriteLine(13, "Rudder...%6.3f", m_sim->Get(SurfaceDeflections[2]));
        WriteLine(14, "Rdr Trim...%6.3f", static_cast<double>(m_sim->Get(RudderTrimPosition)));
        break;
    case 8:
    case 9:
    case 10:
    case 11: {
        static const char* const laws[] = {"LOC C LAW", "L NAV", "ROLL OUT", "TRACK C LAW"};
        // Both arrays are indexed by the sub-page less 8, so their order must match each other and
        // the case labels: sub-page 10 gives index 2, the roll-out law. A further law needs an
        // entry in each and a label.
        const Track* const track[] = {&m_loc, &m_lnav, &m_rollOut, &m_trackSelect};
        CourseLawDebugRecord r;
        track[sub - 8]->FillDebugRecord(r);
        WriteLine(1, "C LAW...%s", laws[sub - 8]);
        WriteLine(2, "DEV...%5.2f", r.deviation);
        WriteLine(3, "DEV LM...%5.2f", r.deviationLimit);
        WriteLine(4, "DEV G...%5.2f", r.deviationGain);
        WriteLine(5, "BM...%5.2f", r.deviationRate);
        WriteLine(6, "DEV CMD... %5.2f", r.deviationCommand);
        WriteLine(7, "CRS TGT...%5.2f", r.targetCourse);
        WriteLine(8, "CRS...%5.2f", r.course);
        WriteLine(9, "CRS ERR...%5.2f", r.courseError);
        WriteLine(10, "CRS G...%5.2f", r.courseGain);
        WriteLine(11, "CMD...%5.2f", r.command);
        WriteLine(12, "CMD LM...%5.2f", r.commandLimit);
        WriteLine(13, "CMD G... %5.2f", r.commandGain);
        WriteLine(14, "CMD OUT... %5.2f", r.commandOut);
        WriteLine(15, "CMD INTEG... %5.2f", r.integrator);
        WriteLine(16, "CMD FINAL... %5.2f", r.finalCommand);
        WriteLine(17, "IS LOC... %c", r.isLoc ? 'T' : 'F');
        break;
    }
    case 12:
        WriteLine(1, "%s", YawModeName(d.yawMode));
        WriteLine(3, "CLAW...%5.2f", m_yawDeviation);
        WriteLine(4, "CMD...%5.2f", m_yawScaled);
        WriteLine(6, "HDG RATE...%5.2f", d.yawRate.value);
        WriteLine(7, "DMP...%5.2f", m_yawDamping);
        WriteLine(9, "RDR CMD...%5.2f", m_yawLawOrder);
        WriteLine(10, "RDR POS...%5.2f", m_sim->Get(SurfaceDeflections[2]));
        WriteLine(11, "RDR TRM...%5.2f", static_cast<double>(m_sim->Get(RudderTrimPosition)));
        WriteLine(12, "A/P RDR TRM...%5.2f", m_sim->Get(::RudderTrimOrder));
        break;
    case 13:
        WriteLine(1, "%s", m_pitchModeName);
        WriteLine(4, "Pitch...%5.2f", d.pitch.value);
        WriteLine(5, "Pitch Rate...%5.2f", d.pitchRate.value);
        WriteLine(7, "Inetg...%5.2f", d.pitchReference);
        WriteLine(8, "Prop...%5.2f", d.pitchAxis.proportional);
        WriteLine(9, "UnLtdCmd...%5.2f", d.pitchAxis.demand);
        WriteLine(10, "Cmd...%5.2f", d.pitchOrder);
        WriteLine(13, "Up Lim...%5.2f", d.pitchUpperLimit);
        WriteLine(14, "Dn Lim...%5.2f", d.pitchLowerLimit);
        break;
    default: WriteStandardPage(); break;
    }
    // Comes last on each sub-page, so a captured snapshot overwrites most lines from 3 down.
    WriteVsDump();
}

void ApMain::WriteVsDump()
{
    // The mode comes from the block, not from this channel's record. The snapshot is cleared
    // before the channel test below, so both channels drop theirs on leaving V/S, while channel 0
    // alone writes the text.
    if (m_sim->Get(ActivePitchMode) != PM_VS) {
        m_verticalSpeed.ClearSnapshot();
        return;
    }
    if (m_channel != 0)
        return;
    VsLawSnapshot s;
    m_verticalSpeed.CopySnapshot(s);
    if (!s.captured)
        return;
    WriteLine(3, "VS DUMP...%c", s.captured ? 'T' : 'F');
    WriteLine(4, "VS TGT...%7.3f", s.target * kFeetPerMinutePerMetrePerSecond);
    WriteLine(5, "VS ACT...%7.3f", s.verticalSpeed * kFeetPerMinutePerMetrePerSecond);
    WriteLine(6, "VS PROP...%7.3f", s.proportional);
    WriteLine(7, "VS DAMP...%7.3f", s.damping);
    WriteLine(8, "VS G1...%7.3f", s.gain1);
    WriteLine(9, "VS G2...%7.3f", s.gain2);
    WriteLine(10, "VS CMD...%7.3f", s.command);
    WriteLine(12, "VERT ACCL...%7.3f", s.verticalAcceleration);
    WriteLine(13, "VS VALID...%c", s.verticalSpeedValid ? 'T' : 'F');
    WriteLine(14, "CMD...%7.3f", m_data.pitchAxis.proportional);
    WriteLine(15, "INT...%7.3f", m_data.pitchAxis.integrator);
    WriteLine(16, "DMP...%7.3f", m_data.pitchAxis.rate);
    WriteLine(17, "OUT...%7.3f", m_data.pitchOrder);
    WriteLine(18, "ELV...%7.3f", m_sim->Get(SurfaceDeflections[0]));
}
