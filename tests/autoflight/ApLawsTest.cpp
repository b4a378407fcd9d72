// The guidance laws and the axes of one channel on a bare data record: the worked values of each law, their
// limits and entry behaviour, and the gains read back from the block's gain area.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "autoflight/ApAxes.h"
#include "autoflight/ApLateralLaws.h"
#include "autoflight/ApVerticalLaws.h"
#include "foundation/NumericHelpers.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FmgcFields.h"

namespace {

// Length of one step in seconds, at 60 steps per second; the timed laws below count their seconds
// in these steps.
constexpr double kDt = 1.0 / 60.0;

// A data record, a block and the channel's own V/S law, as the laws see them.
class Laws : public ::testing::Test {
public:
    Laws()
    {
        d.stepTime = kDt;
        // Puts the V/S law into the record's table of parts, where other laws bound to the same
        // record can reach it.
        d.parts.verticalSpeed = &vs;
        d.lowerSpeedLimit = 50.0;
        d.upperSpeedLimit = 180.0;
        d.mmo = 0.82;
        d.a320Fit = 1;
        // Binding comes first because the gains are kept in the block, which the law only knows
        // once it is bound.
        Bind(vs);
        vs.InitialiseGains();
    }
    // Each law gets the same record and block, so inputs set in d reach it and its targets and
    // commands can be read back from d.
    void Bind(ApBase& part) { part.Initialise(&d, sim.get(), 0); }
    // Calls step once per simulated step and passes true on the first call of this run. A run that
    // continues an earlier one must ignore that flag and pass false to the law, or the law would
    // be entered afresh.
    template <class F> void Run(double seconds, F step)
    {
        // Adding 0.5 rounds to the nearest step count, so that a quotient just under a whole
        // number does not lose a step: 0.2 s gives 12 steps.
        const int n = static_cast<int>(seconds / kDt + 0.5);
        for (int i = 0; i < n; ++i)
            step(i == 0);
    }

    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    ApData d;
    VerticalSpeed vs;
};

TEST_F(Laws, VerticalSpeedCommandIsErrorTimesGainLessAccelerationDamping)
{
    d.verticalSpeed = {2.0, 1};
    d.verticalAcceleration = {1.0, 1};
    // The error is zero here, so what is left is the damping alone: -0.5 x 1 m/s².
    EXPECT_DOUBLE_EQ(vs.Command(2.0), -0.5);
    d.verticalAcceleration.valid = 0;
    EXPECT_DOUBLE_EQ(vs.Command(2.0), 0.0);
    // The error of 20 - 2 = 18 is cut to 8 and multiplied by the gain of 1.4, which gives 11.2.
    EXPECT_DOUBLE_EQ(vs.Command(20.0), 8.0 * 1.4) << "the error is cut at 8 m/s";
    // A peer changing a gain in the block is heard at the next step.
    sim->Set(LawGains[kGainVsError], 2.0);
    EXPECT_DOUBLE_EQ(vs.Command(3.0), 2.0);
}

TEST_F(Laws, VerticalSpeedModeRateLimitsTheFcuTargetAndStartsFromAPreset)
{
    d.verticalSpeed = {0.0, 1};
    d.fcuVerticalSpeedMetresPerSecond = 10.0;
    Run(5.0, [&](bool first) { vs.Update(first); });
    // The target moves by 1 m/s each second, so 5 s bring it to 5. The tolerance of 0.02 leaves
    // room for one step of 1/60.
    EXPECT_NEAR(vs.GetLimitedVs(), 5.0, 0.02);
    Run(5.0, [&](bool) { vs.Update(false); });
    EXPECT_NEAR(vs.GetLimitedVs(), 10.0, 1e-9);

    // Entered with a preset of -5 m/s while climbing at +3: the first command aims at -5 at once.
    VerticalSpeed other;
    Bind(other);
    other.InitialiseGains();
    d.verticalSpeed = {3.0, 1};
    d.fcuVerticalSpeedMetresPerSecond = -5.0;
    // The preset has to be given before the entry step. The error is then -5 - 3 = -8, just at the
    // cut, and the command is -11.2 without any ramp.
    other.SetPresetTarget(-5.0);
    EXPECT_DOUBLE_EQ(other.Update(true), -8.0 * 1.4);
    EXPECT_DOUBLE_EQ(d.verticalLaw.target, -5.0);
}

TEST_F(Laws, VerticalSpeedProtectionNeverPassesTheFcuTargetAndRecovers)
{
    d.verticalSpeed = {8.0, 1};
    d.fcuVerticalSpeedMetresPerSecond = 8.0;
    d.cas = {170.0, 1};
    vs.Update(true);
    d.speedTrend = {2.0, 1}; // 190 m/s in 10 s: over the upper limit
    Run(1.0, [&](bool) { vs.Update(false); });
    EXPECT_TRUE(vs.IsProtecting());
    // One second of protection takes 1.6 x 2.0 = 3.2 m/s off the command, from 8 down to 4.8.
    EXPECT_NEAR(vs.GetCommandedVs(), 8.0 - 1.6 * 2.0, 0.01);
    d.speedTrend = {0.0, 1};
    Run(1.0, [&](bool) { vs.Update(false); });
    // Recovery is much slower, at 0.2 m/s each second: 4.8 becomes 5.0. The remaining 3 m/s need
    // 15 s, so the 20 s run below reaches the FCU target and must stop there.
    EXPECT_NEAR(vs.GetCommandedVs(), 8.0 - 3.2 + 0.2, 0.01);
    Run(20.0, [&](bool) { vs.Update(false); });
    EXPECT_DOUBLE_EQ(vs.GetCommandedVs(), 8.0);
    EXPECT_FALSE(vs.IsProtecting());
}

TEST_F(Laws, VerticalSpeedSnapshotIsTakenOnceAfterFiveSeconds)
{
    d.verticalSpeed = {0.0, 1};
    VsLawSnapshot s;
    // The runs of 4.9 s and 0.2 s lie on either side of the five seconds. The time advances
    // through the calls of Command, so the second run carries on from the first.
    Run(4.9, [&](bool) { vs.Command(12.0); });
    vs.CopySnapshot(s);
    EXPECT_EQ(s.captured, 0);
    Run(0.2, [&](bool) { vs.Command(12.0); });
    vs.CopySnapshot(s);
    EXPECT_EQ(s.captured, 1);
    EXPECT_DOUBLE_EQ(s.target, 12.0);
    // Six seconds would be enough for a second snapshot; the old target of 12 shows that the one
    // already taken is kept.
    Run(6.0, [&](bool) { vs.Command(-15.0); });
    vs.CopySnapshot(s);
    EXPECT_DOUBLE_EQ(s.target, 12.0) << "no new snapshot until it is cleared";
    vs.ClearSnapshot();
    Run(6.0, [&](bool) { vs.Command(-15.0); });
    vs.CopySnapshot(s);
    EXPECT_DOUBLE_EQ(s.target, -15.0);
}

TEST_F(Laws, VerticalSpeedRampReachesItsTargetInFiveSeconds)
{
    d.verticalSpeed = {-10.0, 1};
    // The ramp goes from -10 to 0 at 2 m/s each second, so it is half way, at -5, after 2.5 s. The
    // second run goes on to 5.5 s to show that it stops at the target.
    Run(2.5, [&](bool first) { vs.RampTo(first, 0.0, -10.0); });
    EXPECT_NEAR(d.verticalLaw.target, -5.0, 0.05);
    Run(3.0, [&](bool) { vs.RampTo(false, 0.0, -10.0); });
    EXPECT_DOUBLE_EQ(d.verticalLaw.target, 0.0);
}

TEST_F(Laws, FlightPathAngleAndFinalApproach)
{
    Fpa fpa;
    Bind(fpa);
    fpa.InitialiseGains();
    d.fcuFpaDegrees = -3.0;
    d.fpa = {0.0, 1};
    // The error is -3 - 0 = -3 degrees, and the gain of 5 makes it -15.
    EXPECT_DOUBLE_EQ(fpa.Update(true), -15.0);
    d.fpa.valid = 0;
    EXPECT_DOUBLE_EQ(fpa.Update(false), 0.0) << "an invalid angle gives no command";

    // The word final is special only in certain places of a declaration, so it can name a variable
    // here.
    Final final;
    Bind(final);
    d.fpa = {2.0, 1};
    final.Update(true);
    EXPECT_DOUBLE_EQ(d.verticalLaw.target, 1.0) << "the entry angle is cut into -3..+1";
    // From the entry angle of +1 the target has 4 degrees to go to -3, at 0.08 degrees each
    // second: about 50 s. The two runs end just before and just after that.
    Run(49.9, [&](bool) { final.Update(false); });
    EXPECT_GT(d.verticalLaw.target, -3.0);
    Run(0.2, [&](bool) { final.Update(false); });
    EXPECT_DOUBLE_EQ(d.verticalLaw.target, -3.0);
    sim->Set(FmsVdev, 200.0f);
    final.Update(false);
    // The deviation adds at most half a degree here, so the target goes from -3 to -3.5.
    EXPECT_DOUBLE_EQ(d.verticalLaw.target, -3.5) << "200 m above the path: the correction's limit";
}

TEST_F(Laws, AltitudeHoldFadesInAndLosesAuthorityWithSpeed)
{
    struct Case {
        double cas;
        double command;
    };
    for (const Case c : {Case{120.0, 4.5}, Case{170.0, 2.25}}) {
        SCOPED_TRACE(c.cas);
        // A new law for each speed starts its fade-in from the beginning; the 10 s run lets it
        // finish before the command is compared.
        AltHold hold;
        Bind(hold);
        hold.InitialiseGains();
        d.cas = {c.cas, 1};
        d.verticalSpeed = {0.0, 1};
        d.stdAltitude = {1000.0, 1};
        d.altitudeResidual = 30.0;
        double command = 0.0;
        Run(10.0, [&](bool first) { command = hold.Update(first); });
        EXPECT_NEAR(command, c.command, 1e-6);
        // The altitude held is the standard altitude plus the residual: 1000 + 30 = 1030.
        EXPECT_DOUBLE_EQ(d.altitudeLaw[5], 1030.0);
    }
}

TEST_F(Laws, AltitudeCaptureStartsOnTheExponentialOrInTheForcedBand)
{
    struct Case {
        const char* name;
        int mode;
        double fcuVs;
        double vs;
        double below; // altitude target minus altitude, m
        bool capture;
    };
    // The distance at which capture starts depends on the vertical speed: at 10 m/s, 250 m is near
    // enough and 400 m is not. Closer in, at 60 m, level change captures even without vertical
    // speed, while V/S mode still needs the aircraft to be closing.
    const Case cases[] = {
        {"climbing at 10 m/s, 250 m to go", PM_VS, 10.0, 10.0, 250.0, true},
        {"climbing at 10 m/s, 400 m to go", PM_VS, 10.0, 10.0, 400.0, false},
        {"climbing away from a target below", PM_VS, 5.0, 5.0, -50.0, false},
        {"level change, in the forced band", PM_LEVEL_CHANGE, 0.0, 0.0, 60.0, true},
        {"V/S, in the forced band but level", PM_VS, 0.0, 0.0, 60.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AltAcquire acquire;
        Bind(acquire);
        d.activePitchMode = c.mode;
        d.fcuVerticalSpeedMetresPerSecond = c.fcuVs;
        d.verticalSpeed = {c.vs, 1};
        d.baroAltitude = {3000.0, 1};
        d.altitudeTargetMetres = 3000.0 + c.below;
        bool capture = false;
        Run(2.5, [&](bool) { capture = acquire.CaptureCondition(); }); // past the hold-off of a target change
        EXPECT_EQ(capture, c.capture);
    }
}

TEST_F(Laws, AltitudeCaptureWaitsTwoSecondsAfterATargetChange)
{
    AltAcquire acquire;
    Bind(acquire);
    d.activePitchMode = PM_VS;
    d.fcuVerticalSpeedMetresPerSecond = 10.0;
    d.verticalSpeed = {10.0, 1};
    d.baroAltitude = {3000.0, 1};
    d.altitudeTargetMetres = 3250.0;
    bool capture = false;
    // For a new law the first target it sees counts as a change. The figures are those of the 250
    // m case that captures, so the wait alone holds it back: 1.0 s is too early, 2.1 s is enough.
    Run(1.0, [&](bool) { capture = acquire.CaptureCondition(); });
    EXPECT_FALSE(capture);
    Run(1.1, [&](bool) { capture = acquire.CaptureCondition(); });
    EXPECT_TRUE(capture);
}

TEST_F(Laws, AltitudeAcquireClosesAtLeastAtItsMinimumRate)
{
    struct Case {
        double entry;
        double minimum;
    };
    // The minimum rate is the smaller of the entry rate and 1.016 m/s, so a slow entry at 0.5 is
    // not speeded up.
    for (const Case c : {Case{2.0, 1.016}, Case{0.5, 0.5}}) {
        AltAcquire acquire;
        Bind(acquire);
        d.verticalSpeed = {c.entry, 1};
        d.baroAltitude = {3000.0, 1};
        d.altitudeTargetMetres = 3001.0;
        acquire.Update(true);
        EXPECT_DOUBLE_EQ(acquire.GetMinimumRate(), c.minimum);
        EXPECT_DOUBLE_EQ(acquire.GetTargetVs(), c.minimum) << "1 m to go still closes at the minimum rate";
    }
    AltAcquire acquire;
    Bind(acquire);
    d.altitudeTargetMetres = 3006.0;
    // The test also stores the residual, target minus altitude: 3006 - 3000 = 6. Altitude hold
    // adds this residual to the standard altitude when it is entered.
    EXPECT_TRUE(acquire.AltitudeCaptured());
    EXPECT_DOUBLE_EQ(d.altitudeResidual, 6.0);
    d.altitudeTargetMetres = 3006.2;
    EXPECT_FALSE(acquire.AltitudeCaptured());
}

TEST_F(Laws, LevelChangeHoldsSpeedWithAFloorTowardTheTarget)
{
    LvlChange law;
    Bind(law);
    law.InitialiseGains();
    d.cas = {120.0, 1};
    d.speedTrend = {0.0, 1};
    d.verticalSpeed = {0.0, 1};
    d.verticalAcceleration = {0.0, 0};
    d.fcuSpeedTargetMetresPerSecond = 130.0;
    d.baroAltitude = {3000.0, 1};
    d.altitudeTargetMetres = 4000.0;
    d.enginesRunning = 2;
    Run(10.0, [&](bool first) { law.Update(first); });
    // The speed is 10 m/s under its target, but the error is cut to 5.
    EXPECT_DOUBLE_EQ(law.GetSpeedError(), 5.0);
    // The speed part asks for nose down to gain speed: -0.75 x 5 = -3.75. Alone it would turn the
    // climb into a descent, which the floor checked next prevents.
    EXPECT_DOUBLE_EQ(d.altitudeLaw[0], -3.75);
    EXPECT_DOUBLE_EQ(d.altitudeLaw[4], 1.5 * 1.4) << "the climb floor toward +1.5 m/s wins";
    // With one engine running the floor drops from 1.5 m/s to 0. That is still above -3.75, so the
    // command becomes 0.
    d.enginesRunning = 1;
    law.Update(false);
    EXPECT_DOUBLE_EQ(d.altitudeLaw[4], 0.0) << "one engine: the floor is level flight";

    struct Climb {
        double above;
        bool climb;
    };
    // A target 30 m above is not yet a climb, while 31 m is.
    for (const Climb c : {Climb{30.0, false}, Climb{31.0, true}}) {
        d.altitudeTargetMetres = 3000.0 + c.above;
        EXPECT_EQ(law.IsClimb(), c.climb) << c.above;
    }

    // The Mach branch, with the upper speed limit far away.
    d.fcuMachTarget = 0.78;
    d.mach = {0.76, 1};
    law.Update(true);
    Run(10.0, [&](bool) { law.Update(false); });
    // The Mach error of 0.78 - 0.76 = 0.02 is scaled by 200 to give 4.0, on the scale of the
    // airspeed error.
    EXPECT_NEAR(law.GetSpeedError(), 4.0, 1e-9);
}

TEST_F(Laws, SrsInGoAroundDampsThePitchRate)
{
    Srs srs;
    Bind(srs);
    srs.InitialiseGains();
    srs.SetTargetSpeed(-3.0);
    // A negative target speed is raised to 0.
    EXPECT_DOUBLE_EQ(srs.GetTargetSpeed(), 0.0);
    d.cas = {70.0, 1};
    d.speedTrend = {0.0, 1};
    d.verticalSpeed = {0.0, 1};
    d.pitchRate = {2.0, 1};
    d.baroAltitude = {300.0, 1};
    d.altitudeTargetMetres = 400.0; // a climb in both modes
    srs.SetTargetSpeed(70.0);
    d.activePitchMode = PM_TAKE_OFF;
    // The take-off command serves as the reference. Go-around should give the same value limited
    // to -5..5, less a damping term for the pitch rate.
    const double takeOff = srs.Update(true);
    d.activePitchMode = PM_GO_AROUND;
    struct Case {
        double pitch;
        double damping;
    };
    // The pitch rate is 2 degrees per second in both cases; the damping grows with the pitch
    // attitude, from 4 at 18 degrees to 5 at 25.
    for (const Case c : {Case{18.0, 4.0}, Case{25.0, 5.0}}) {
        d.pitch = {c.pitch, 1};
        // A separate law for each case keeps the entry state of one from reaching the next.
        Srs other;
        Bind(other);
        other.InitialiseGains();
        other.SetTargetSpeed(70.0);
        EXPECT_NEAR(other.Update(true), LimitValue(-5.0, takeOff, 5.0) - c.damping, 1e-9) << c.pitch;
    }
}

TEST_F(Laws, GlideSlopeFeedsTheNominalDescentRateAndFadesItsHeightGain)
{
    GlideSlope gs;
    Bind(gs);
    gs.InitialiseGains();
    d.tas = {70.0, 1};
    d.verticalSpeed = {0.0, 1};
    d.radioAltitude = {300.0, 1};
    // Ten seconds let the fade reach 1, so the command below has its full size.
    Run(10.0, [&](bool first) { gs.UpdateCapture(first); });
    EXPECT_DOUBLE_EQ(gs.GetFade(), 1.0);
    // The nominal rate is 70 x sin 3° = 3.6635 m/s downward, multiplied by the V/S gain of 1.4.
    EXPECT_NEAR(d.verticalLaw.command, -3.6635 * 1.4, 1e-3) << "nominal V/S at 70 m/s: -3.66 m/s";
    d.radioAltitude = {50.0, 1};
    gs.Update();
    EXPECT_DOUBLE_EQ(gs.GetHeightGain(), 0.5);
    d.radioAltitude = {80.0, 1};
    gs.Update();
    // If the gain followed the radio altitude up again, a rise in the reading late in the approach
    // would strengthen the response.
    EXPECT_DOUBLE_EQ(gs.GetHeightGain(), 0.5) << "the running minimum does not rise again";

    // Capture: G/S valid, a LOC mode, and a small deviation (or G/S already active).
    d.gsValid = 1;
    d.activeRollMode = RM_LOC_CAPTURE;
    d.gsDeviation = 0.05f;
    EXPECT_TRUE(gs.CaptureCondition());
    // The roll mode is the one input that changes here, so it alone refuses the capture.
    d.activeRollMode = RM_NAV;
    EXPECT_FALSE(gs.CaptureCondition());
}

TEST_F(Laws, GlideSlopeCaptureSettlesTenSecondsAfterTheDeviationIsSmall)
{
    GlideSlope gs;
    Bind(gs);
    gs.InitialiseGains();
    d.tas = {70.0, 1};
    d.gsDeviation = 0.05f;
    // The settling time is asked for before the law is updated, here and in each step of the runs
    // below.
    bool settling = gs.CaptureSettling();
    gs.UpdateCapture(true);
    Run(9.9, [&](bool) {
        settling = gs.CaptureSettling();
        gs.Update();
    });
    EXPECT_TRUE(settling);
    // Without a restart the time would be over long before the end of the next run, since 9.9 + 1
    // + 9.9 s is more than 20 s.
    d.gsDeviation = 0.08f;
    Run(1.0, [&](bool) {
        settling = gs.CaptureSettling();
        gs.Update();
    });
    d.gsDeviation = 0.05f;
    Run(9.9, [&](bool) {
        settling = gs.CaptureSettling();
        gs.Update();
    });
    EXPECT_TRUE(settling) << "a deviation above 0.07 restarts the 10 s";
    Run(0.2, [&](bool) {
        settling = gs.CaptureSettling();
        gs.Update();
    });
    EXPECT_FALSE(settling);
}

TEST_F(Laws, FlareNeverAsksForNoseDownAfterTouchdown)
{
    Flare flare;
    Bind(flare);
    d.verticalSpeed = {-4.0, 1};
    flare.Update(true);
    EXPECT_DOUBLE_EQ(d.verticalLaw.target, -1.778);
    d.onGround = 1;
    // The entry target is below zero, so a plain error against a vertical speed of 0 would be
    // negative and push the nose down. On the ground the command has to stay at 0 or above in each
    // of the 100 steps.
    d.verticalSpeed = {0.0, 1};
    for (int i = 0; i < 100; ++i)
        EXPECT_GE(flare.Update(false), 0.0);
}

TEST_F(Laws, TrackAndHeadingSelectTurnTheShortWay)
{
    TrackSelect track;
    Bind(track);
    track.InitialiseFilters();
    d.track = {90.0, 1};
    d.fcuHeadingDegrees = 100.0;
    // The error is 10 degrees and the gain 1.5; with the integrator at 0 nothing is added to the
    // 15.
    EXPECT_DOUBLE_EQ(track.Update(true), 15.0) << "beyond 7 degrees the integrator stays at 0";
    d.track = {350.0, 1};
    d.fcuHeadingDegrees = 10.0;
    track.Update(true);
    EXPECT_DOUBLE_EQ(track.GetCourseError(), 20.0);
    // The error is the second angle minus the first, brought into half a turn: 180 - (-179) = 359
    // becomes -1.
    EXPECT_DOUBLE_EQ(Track::CourseError(-179.0, 180.0), -1.0);

    struct Case {
        double fcu, heading, command;
    };
    // An error of 10 degrees gives 10 x 1.9 = 19. An error of 20 would give 38 and is limited to
    // 30, and through north it still takes the short way: 350 to 10 is +20, not -340.
    const Case cases[] = {{90.0, 80.0, 19.0}, {10.0, 350.0, 30.0}, {350.0, 10.0, -30.0}, {100.0, 90.0, 19.0}};
    for (const Case& c : cases) {
        HeadingSelect hdg;
        Bind(hdg);
        hdg.InitialiseGains();
        d.fcuHeadingDegrees = c.fcu;
        d.heading = {c.heading, 1};
        d.yawRate = {0.0, 1};
        EXPECT_DOUBLE_EQ(hdg.Update(true), c.command) << c.fcu << " from " << c.heading;
    }
}

TEST_F(Laws, LocaliserGainsFollowTheDmeOnceOnTrack)
{
    Loc loc;
    Bind(loc);
    loc.InitialiseGains();
    d.locValid = 1;
    d.track = {90.0, 1};
    d.locCourse = 92.0f;
    d.locDeviation = 0.1f;
    d.ilsDme = 1000.0f;
    loc.Update(true);
    EXPECT_DOUBLE_EQ(loc.GetScheduledDevGain(), 17.0) << "no schedule before the track condition";
    ASSERT_TRUE(loc.TrackCondition());
    // Twenty seconds of steps let the scheduled gains settle; at this DME the deviation gain ends
    // at half of its 17.
    for (int i = 0; i < 60 * 20; ++i)
        loc.Update(false);
    EXPECT_NEAR(loc.GetScheduledDevGain(), 8.5, 1e-6);
    EXPECT_NEAR(loc.GetScheduledCrsGain(), 0.0045, 1e-9);
    d.armedRollMode = RM_LOC;
    loc.Update(false);
    // Arming LOC brings the full gain back within one step, without a fade.
    EXPECT_DOUBLE_EQ(loc.GetScheduledDevGain(), 17.0) << "with LOC still armed the schedule stays off";
}

TEST_F(Laws, LnavEngagesWithinNinetyDegreesAfterFiveSeconds)
{
    Lnav lnav;
    Bind(lnav);
    lnav.InitialiseFilters();
    d.fmgcValid = 1;
    d.fmgcDeviation = 1.0;
    // With a reference track of 0 the course is itself the angle to turn. The radio altitude is
    // marked invalid so that the height test does not block the engagement.
    d.referenceTrack = {0.0, 1};
    d.radioAltitude = {0.0, 0};
    d.fmgcCourse = 100.0;
    bool engage = false;
    Run(6.0, [&](bool) { engage = lnav.EngageCondition(); });
    EXPECT_FALSE(engage) << "100 degrees off the course";
    d.fmgcCourse = 80.0;
    // The earlier six seconds do not count, because the angle was too large then: the five seconds
    // start when the course comes within 90 degrees.
    Run(4.9, [&](bool) { engage = lnav.EngageCondition(); });
    EXPECT_FALSE(engage);
    Run(0.2, [&](bool) { engage = lnav.EngageCondition(); });
    EXPECT_TRUE(engage);
    d.radioAltitude = {10.0, 1};
    EXPECT_FALSE(lnav.EngageCondition()) << "below 50 ft";
    // Exactly half a turn comes out as -180, not +180.
    EXPECT_DOUBLE_EQ(Lnav::RelativeAngle(0.0, 180.0), -180.0);
    EXPECT_DOUBLE_EQ(Lnav::RelativeAngle(170.0, -170.0), 20.0);
}

// ---------------------------------------------------------------- axes

TEST_F(Laws, PitchProtectionEasesTheDemandNearTheLimit)
{
    ApPitch pitch;
    Bind(pitch);
    d.apEngaged = 1;
    d.pitchUpperLimit = 20.0;
    d.pitchLowerLimit = -15.0;
    d.activePitchMode = PM_VS;
    d.pitch = {17.0, 1};
    d.pitchRate = {0.0, 1};
    d.pitchReference = 0.0;
    // Settings prepares the axis for the mode and comes before Compute, which takes the command
    // and the step length.
    pitch.Settings(PM_VS);
    pitch.Compute(1.0, kDt);
    // At 17 degrees the pitch is 3 degrees from its upper limit, and the demand is scaled by 0.6.
    EXPECT_NEAR(d.pitchAxis.protection, 0.6, 1e-12);
    EXPECT_NEAR(d.pitchOrder, d.pitchAxis.demand * 0.6, 1e-12);
    pitch.Compute(-1.0, kDt);
    EXPECT_DOUBLE_EQ(d.pitchAxis.protection, 1.0) << "a demand away from the limit is not eased";
}

TEST_F(Laws, PitchBarsLeaveViewAboveTheHighPitchLatchAndWithoutAMode)
{
    ApPitch pitch;
    Bind(pitch);
    d.activePitchMode = PM_VS;
    d.pitchRate = {0.0, 1};
    struct Step {
        double pitch;
        bool inView;
    };
    // The steps run in order on one object because the latch remembers: 24 stays out of view after
    // 26, although 21 is in view again. On the low side -11 likewise stays out after -14, until
    // -9. An order of 90 stands for bars out of view.
    const Step steps[] = {{20.0, true},   {26.0, false},  {24.0, false}, {21.0, true},
                          {-14.0, false}, {-11.0, false}, {-9.0, true}};
    for (const Step& s : steps) {
        d.pitch = {s.pitch, 1};
        pitch.Compute(0.0, kDt);
        EXPECT_EQ(d.fdPitchOrder != 90.0, s.inView) << s.pitch;
    }
    d.activePitchMode = PM_NONE;
    pitch.Compute(0.0, kDt);
    EXPECT_DOUBLE_EQ(d.fdPitchOrder, 90.0);

    ApRoll roll;
    Bind(roll);
    d.activeRollMode = RM_NONE;
    roll.Compute(10.0, kDt);
    EXPECT_DOUBLE_EQ(d.fdRollOrder, 90.0);
    d.activeRollMode = RM_HDG;
    d.roll = {0.0, 1};
    roll.Compute(50.0, 1.0);
    EXPECT_DOUBLE_EQ(d.fdRollOrder, 30.0) << "the bar's input is limited to 30";
}

TEST_F(Laws, PitchIntegratorFollowsTheElevatorWhileDisengaged)
{
    ApPitch pitch;
    Bind(pitch);
    d.activePitchMode = PM_VS;
    d.pitchAxisSync = 3.0;
    pitch.Compute(0.0, kDt);
    // While disengaged the integrator takes the value of pitchAxisSync. With a command of 0 the
    // order equals it, so engaging would start from the present position without a jump.
    EXPECT_DOUBLE_EQ(pitch.GetIntegrator(), 3.0);
    EXPECT_DOUBLE_EQ(d.pitchOrder, 3.0);
}

// A steady demand runs the integrator out to its reach. The flight controls
// halve the order above 300 kt, so the modes flown there reach 28, the 14 of
// elevator they have below it: level at FL200 at 330 kt the aircraft needs
// 16.5 (it climbed away at 220 ft/min with 14); the glide slope, flown slow,
// keeps 14.
TEST_F(Laws, PitchIntegratorReachesTwiceTheElevatorTheFlightControlsHalveAbove300Kt)
{
    struct Case {
        int mode;
        double reach;
    };
    const Case cases[] = {{PM_ALT_HOLD, 28.0},     {PM_ALT_ACQUIRE, 28.0}, {PM_VNAV, 28.0}, {PM_VS, 28.0},
                          {PM_LEVEL_CHANGE, 28.0}, {PM_FPA, 28.0},         {PM_GS, 14.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ApPitch pitch;
        Bind(pitch);
        d.apEngaged = 1;
        d.activePitchMode = c.mode;
        d.pitch = {0.3, 1};
        d.pitchRate = {0.0, 1};
        d.pitchUpperLimit = 25.0;
        d.pitchLowerLimit = -12.0;
        pitch.Settings(c.mode);
        // The same object runs both ways, so the second pass starts at -28 and must cover 56 to
        // reach +28. The integral of 60 is just enough, which is why the run lasts 200 s.
        for (double direction : {-1.0, 1.0}) {
            for (int i = 0; i < 200; ++i) // a steady command of 1 for 200 s: an integral of 60 at 0.3 or 100 at 0.5
                pitch.Compute(direction, 1.0);
            EXPECT_DOUBLE_EQ(pitch.GetIntegrator(), direction * c.reach);
        }
    }
}

TEST_F(Laws, RudderTrimOrderIntegratesLargeOrdersAndFollowsTheTrimOnTheRunway)
{
    ApYaw yaw;
    Bind(yaw);
    d.yawMode = YM_NONE;
    yaw.Compute(0.4, kDt);
    EXPECT_DOUBLE_EQ(d.rudderTrimOrder, 0.0);
    yaw.Compute(0.6, 1.0);
    // An order of 0.4 was too small to move the trim; 0.6 held for one second adds 0.6 x 1.
    EXPECT_DOUBLE_EQ(d.rudderTrimOrder, 0.6);
    EXPECT_DOUBLE_EQ(d.fdYawOrder, -90.0);
    d.yawMode = YM_RUNWAY_ALIGN;
    sim->Set(RudderTrimPosition, 0.7f);
    yaw.Compute(0.1, kDt);
    // On the runway the 0.6 gathered before no longer counts: with the trim at 0.7 the order goes
    // to -1.0 in one step, even though the yaw order is a small 0.1.
    EXPECT_DOUBLE_EQ(d.rudderTrimOrder, -1.0);
}

} // namespace
