// Engagement and disconnection of the autopilots: through the container's published bytes and the trainer's
// message line, and reason by reason on one channel's engagement logic.
#include <string>

#include "AutoflightFixture.h"
#include "simdata/FlightControlFields.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so the presses counted in one test start from
// zero in the next.
class Engagement : public AfcsFixture {};

// Each row builds its own rig, sets ground state and N1 first, flies the given steps and only then
// presses, because the answer depends on the state held up to the press. On the ground a running
// engine refuses the engagement; in the air the time since lift-off decides.
TEST(EngagementRules, PushButtonEngagesOnlyWhenPermitted)
{
    struct Case {
        const char* name;
        bool onGround;
        double n1;
        // At 60 steps a second, 294 steps are 4.9 s and 306 are 5.1 s, so the two airborne rows
        // bracket a limit near 5 s.
        int airborneSteps; // steps flown before the press
        bool engaged;
    };
    const Case cases[] = {
        {"ground, engines stopped", true, 0.0, 0, true},
        {"ground, an engine running", true, 25.0, 0, false},
        {"airborne for 4.9 s", false, 60.0, 294, false},
        {"airborne for 5.1 s", false, 60.0, 306, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AfcsRig rig;
        rig.SetOnGround(c.onGround);
        rig.SetEngineN1(c.n1, c.n1);
        rig.Step(c.airborneSteps);
        rig.PressAp(0);
        EXPECT_EQ(rig.sim->Get(AutopilotEngaged1), c.engaged ? 1 : 0);
        EXPECT_EQ(rig.sim->Get(AutopilotEngaged2), 0);
        EXPECT_EQ(rig.afcs.GetCommandingState(), c.engaged ? CAfcs::kAp1 : CAfcs::kNone);
        EXPECT_EQ(rig.Display().apLamps[0], c.engaged ? 1 : 0);
    }
}

TEST_F(Engagement, SecondPressDisconnectsWithCodeEightAndTheWarning)
{
    PressAp(0);
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    EXPECT_EQ(sim->Get(DisconnectWarning), 0);
    // Cleared here so that the check at the end proves the disconnection raised the flag, not
    // something said earlier.
    newMessage = false;
    PressAp(0);
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
    EXPECT_EQ(sim->Get(DisconnectWarning), 1);
    EXPECT_EQ(sim->Get(DisconnectIndication), 1);
    EXPECT_EQ(sim->Get(DisconnectReason), 8);
    EXPECT_STREQ(message, "A/P disc. from FCU switch");
    EXPECT_TRUE(newMessage);
    // Engaging again clears the warning.
    PressAp(0);
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
    EXPECT_EQ(sim->Get(DisconnectWarning), 0);
}

TEST_F(Engagement, TheOtherSidesPressSwapsTheAutopilots)
{
    PressAp(0);
    // The press for side 2 both drops AP 1 and engages AP 2. A swap is not a loss of the
    // autopilot, hence no warning.
    PressAp(1);
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
    EXPECT_EQ(sim->Get(AutopilotEngaged2), 1);
    EXPECT_EQ(sim->Get(DisconnectWarning), 0);
    EXPECT_EQ(afcs.GetCommandingState(), CAfcs::kAp2);
}

TEST_F(Engagement, RepositionDisconnectsWithoutWarningAndClearsOne)
{
    PressAp(0);
    PressAp(0);
    ASSERT_EQ(sim->Get(DisconnectWarning), 1);
    // The third press engages again, so that the flag below has an engaged autopilot to take off.
    PressAp(0);
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    sim->Set(RepositionFlag, uint8_t{1});
    Step();
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
    EXPECT_EQ(sim->Get(DisconnectWarning), 0);
    EXPECT_STREQ(message, "A/P disc. for Reposition/Reset sim function");
}

// One channel's engagement logic on a block, its inputs set directly in its data record.
struct EngageRig {
    // Leaves the channel engaged and the button released. On the ground no airborne time has to
    // pass, so a single Update with the button down engages; the second Update, with it up, lets a
    // case press again and have that count as a new press.
    EngageRig(int side)
    {
        data.sensorsValid = data.altitudeValid = data.flightControlsAvailable = 1;
        data.onGround = 1;
        data.stepTime = 1.0 / 60.0;
        sink.text = text;
        // The sink is shared by the whole class, not held by this channel, so only one rig may be
        // alive at a time: destroying either of two would detach the sink of both.
        ApBase::SetMessageSink(&sink);
        engage.Initialise(&data, sim.get(), side);
        data.apButtonOwn = 1;
        engage.Update();
        data.apButtonOwn = 0;
        engage.Update();
    }
    // The sink and its text buffer die with the rig, so the shared pointer is taken back before
    // the members are destroyed.
    ~EngageRig() { ApBase::SetMessageSink(nullptr); }
    // Declared before the engagement logic, which is handed pointers to the block and the data;
    // members are destroyed in reverse order, so both outlive it.
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    ApData data;
    CApEngage engage;
    char text[500] = {};
    ApMessageSink sink;
};

TEST(EngagementReasons, EachReasonGivesItsTextCodeAndWarning)
{
    // Zero could not serve as the marker, since it is the stick's own code; -5 lies outside the
    // codes 0 to 8.
    constexpr int kKept = -5; // a reason without a code leaves the previous one
    struct Case {
        const char* text;
        int code;
        bool warning;
        // The two rows about dual mode run on side 1, the others on side 0.
        int side;
        void (*apply)(EngageRig&);
    };
    // Texts are compared character by character, including the full stop after "disc" that some
    // have and others lack.
    const Case cases[] = {
        {"A/P disc for Joy Stick Position", 0, true, 0, [](EngageRig& r) { r.sim->Set(SideStickHeld, uint8_t{1}); }},
        {"A/P disc for T/O thrust set on ground", 1, false, 0,
         [](EngageRig& r) { r.data.enginesRunning = 2, r.data.takeoffThrust = 1; }},
        {"A/P disc. from internal or input failure", 2, true, 0, [](EngageRig& r) { r.data.sensorsValid = 0; }},
        {"A/P disc. from Alpha Floor being triggered", 3, true, 0, [](EngageRig& r) { r.data.alphaFloor = 1; }},
        {"A/P disc. from VMO/MMO exceedance", 4, true, 0, [](EngageRig& r) { r.data.vmoExceeded = 1; }},
        {"A/P disc. for Manual Trim", 5, true, 0, [](EngageRig& r) { r.sim->Set(ManualPitchTrim, uint8_t{1}); }},
        {"A/P disc. for bank > 45 deg", 6, true, 0, [](EngageRig& r) { r.data.bankBeyond45 = 1; }},
        {"A/P disc. from end of Dual A/P mode", 7, false, 1,
         [](EngageRig& r) {
             // The rig builds only one channel, so the test itself writes the approach flags of
             // both sides.
             r.sim->Record(ChannelApproachFlags[0]).apActive = 1;
             r.sim->Record(ChannelApproachFlags[1]).apActive = 1;
         }},
        {"A/P disc. from FCU switch", 8, true, 0, [](EngageRig& r) { r.data.apButtonOwn = 1; }},
        {"A/P disc. from joy stick disconect switch", kKept, true, 0,
         [](EngageRig& r) { r.sim->Set(DisconnectSwitch, uint8_t{1}); }},
        {"A/P disc from Loss of dual A/P mode", kKept, false, 1, [](EngageRig& r) { r.engage.RequestLossOfDual(); }},
        {"A/P disc. for Reposition/Reset sim function", kKept, false, 0,
         [](EngageRig& r) { r.sim->Set(RepositionFlag, uint8_t{1}); }},
        {"A/P swap to other side", kKept, false, 0, [](EngageRig& r) { r.data.apButtonOther = 1; }},
        {"A/P disc for Minimums in Non ILS approach", kKept, true, 0,
         [](EngageRig& r) {
             // The mode and the low radio altitude are needed together; the next test ends this
             // reason by raising the altitude alone.
             r.data.activePitchMode = PM_FINAL;
             r.data.radioAltitude = ApSensor{100.0, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Applied inputs are never undone here, so each row needs a fresh rig.
        EngageRig rig(c.side);
        ASSERT_TRUE(rig.engage.IsEngaged());
        // Set after the engagement and just before the cause, so that any code found afterwards
        // was written by the one Update below.
        rig.data.disconnectReason = kKept;
        c.apply(rig);
        rig.engage.Update();
        EXPECT_STREQ(rig.text, c.text);
        EXPECT_EQ(rig.data.disconnectReason, c.code);
        EXPECT_EQ(rig.engage.GetDisconnectWarning(), c.warning);
        EXPECT_FALSE(rig.engage.IsEngaged());
        EXPECT_EQ(rig.data.apEngaged, 0);
    }
}

// The reasons of the aircraft's state (the stick held out of detent, alpha
// floor, VMO/MMO, manual trim, bank beyond 45 degrees, minimums in a non-ILS
// approach) are said every step while they hold, with the autopilot off as
// well: their codes written, no warning, and the FCU switch's indication left
// standing. When the condition goes, so does the text.
TEST(EngagementReasons, ReasonsOfTheAircraftsStateAreSaidEveryStepWithTheAutopilotOff)
{
    constexpr int kKept = -5;
    struct Case {
        const char* text;
        int code;
        // The flag switches the condition on or off, so that the same row can also check that the
        // text stops.
        void (*apply)(EngageRig&, bool);
    };
    const Case cases[] = {
        {"A/P disc for Joy Stick Position", 0,
         [](EngageRig& r, bool on) { r.sim->Set(SideStickHeld, static_cast<uint8_t>(on)); }},
        {"A/P disc. from Alpha Floor being triggered", 3,
         [](EngageRig& r, bool on) { r.data.alphaFloor = on ? 1 : 0; }},
        {"A/P disc. from VMO/MMO exceedance", 4, [](EngageRig& r, bool on) { r.data.vmoExceeded = on ? 1 : 0; }},
        {"A/P disc. for Manual Trim", 5,
         [](EngageRig& r, bool on) { r.sim->Set(ManualPitchTrim, static_cast<uint8_t>(on)); }},
        {"A/P disc. for bank > 45 deg", 6, [](EngageRig& r, bool on) { r.data.bankBeyond45 = on ? 1 : 0; }},
        {"A/P disc for Minimums in Non ILS approach", kKept,
         [](EngageRig& r, bool on) {
             r.data.activePitchMode = PM_FINAL;
             // PM_FINAL stays set in both cases: 100 brings the reason, 1000 ends it.
             r.data.radioAltitude = ApSensor{on ? 100.0 : 1000.0, 1};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EngageRig rig(0);
        rig.data.apButtonOwn = 1;
        rig.engage.Update(); // disconnected by the FCU switch, with the warning and the indication
        rig.data.apButtonOwn = 0;
        rig.engage.Update();
        ASSERT_FALSE(rig.engage.IsEngaged());
        ASSERT_TRUE(rig.engage.GetReasonIndication());
        // Overwrites the code 8 left by the FCU switch, so a row's own code, or its absence, can
        // be told apart.
        rig.data.disconnectReason = kKept;
        c.apply(rig, true);
        for (int i = 0; i < 3; ++i) {
            // Emptied before every Update: without this, a text said only in the first step would
            // pass all three checks.
            rig.text[0] = '\0';
            rig.engage.Update();
            EXPECT_STREQ(rig.text, c.text) << "step " << i;
            EXPECT_EQ(rig.data.disconnectReason, c.code);
            // The switch's warning must be off by now although its indication, checked next, still
            // stands.
            EXPECT_FALSE(rig.engage.GetDisconnectWarning());
            EXPECT_TRUE(rig.engage.GetReasonIndication());
            EXPECT_FALSE(rig.engage.IsEngaged());
        }
        c.apply(rig, false);
        // The sink keeps the last text, so it has to be emptied for silence to be visible.
        rig.text[0] = '\0';
        rig.engage.Update();
        EXPECT_STREQ(rig.text, "") << "nothing said once the condition has gone";
    }
}

// With no reason at all, engaged or not, nothing is said: in particular no
// stick text while the stick is in its detent.
TEST(EngagementReasons, NothingIsSaidWithoutAReason)
{
    for (const bool engaged : {true, false}) {
        SCOPED_TRACE(engaged ? "engaged" : "disengaged");
        EngageRig rig(0);
        // The rig starts engaged; a second press gives the disengaged case, and the Update after
        // this block sees the button released.
        if (!engaged) {
            rig.data.apButtonOwn = 1;
            rig.engage.Update();
            rig.data.apButtonOwn = 0;
        }
        rig.engage.Update();
        ASSERT_EQ(rig.engage.IsEngaged(), engaged);
        // Removes what the disconnection said, which would otherwise be taken for a new message.
        rig.text[0] = '\0';
        // 120 updates of 1/60 s make 2 s. The text is not emptied between them, so a message from
        // any single step would still be there at the end.
        for (int i = 0; i < 120; ++i)
            rig.engage.Update();
        EXPECT_STREQ(rig.text, "");
        EXPECT_EQ(rig.engage.IsEngaged(), engaged);
    }
}

} // namespace
