/*
 * Checks which system page the display selects, by writing simulator inputs, advancing the fixture
 * and reading back PageCode. Phase, panel requests, SD commands and other aircraft states compete
 * for the page, so the tests mostly start by setting a phase and stepping once to establish that
 * phase's page before they disturb it. An input written between steps has no effect until the next
 * StepSd or RunSd. Timed rules are tested from both sides, just before and just after their limit.
 */
#include <cstring>

#include "common/EcamDataFixture.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"

namespace {

// A320 panel keys.
enum Key { kEng = 2, kPress = 4, kApuKey = 8, kDoorKey = 10, kWheelKey = 11, kFctl = 12, kAll = 13, kSts = 15 };
// Page codes.
enum Code { kElec = 21, kDoor = 25, kWheel = 26, kFctlCode = 27, kCruise = 28, kEngine = 30, kApu = 13, kStatus = 19 };

class SdPageLogicTest : public EcamDataFixture {
protected:
    // Some tests call this again in mid-test to start a new case, so the battery button goes back
    // to 1 whatever the case before left in it.
    void SetUp() override
    {
        EcamDataFixture::SetUp();
        In().batteryPushButtons[0] = 1; // no power-up page unless a case asks for it
    }
    // Writes the field alone; the page follows at the next step.
    void Phase(int phase) { m_sim->Set(EcamFlightPhase, int32_t{phase}); }
    // One key press: the request for a step, then released.
    void Press(int key)
    {
        m_sim->Record(EcamPanelA320).pageRequest = key;
        StepSd();
        // The release needs a step of its own. Without it a second press of the same key would
        // look like a key still held, and would do nothing.
        m_sim->Record(EcamPanelA320).pageRequest = 0;
        StepSd();
    }
};

TEST_F(SdPageLogicTest, StartUpInPhaseOneShowsDoorOrThePowerUpPage)
{
    Phase(1);
    StepSd();
    EXPECT_EQ(PageCode(), kDoor);

    // Neither battery push-button set: the power-up rule overrides DOOR.
    SetUp();
    In().batteryPushButtons[0] = 0;
    Phase(1);
    StepSd();
    EXPECT_EQ(PageCode(), kElec);
}

TEST_F(SdPageLogicTest, AHeldKeyActsOnceAndASecondPressReturnsToThePhasePage)
{
    Phase(2);
    StepSd();
    EXPECT_EQ(PageCode(), kWheel);

    m_sim->Record(EcamPanelA320).pageRequest = kEng;
    // Thirty is even: if the held key acted on every step, the page would toggle between ENGINE
    // and WHEEL and end on WHEEL.
    StepSd(30);
    EXPECT_EQ(PageCode(), kEngine); // held: no second press
    // One step at 0 ends the hold, so the Press below counts as the second press and goes back to
    // the phase 2 page.
    m_sim->Record(EcamPanelA320).pageRequest = 0;
    StepSd();
    Press(kEng);
    EXPECT_EQ(PageCode(), kWheel);
}

TEST_F(SdPageLogicTest, AllKeyFromFlightControlsStepsThroughCruiseToEngine)
{
    Phase(6);
    StepSd();
    Press(kFctl);
    EXPECT_EQ(PageCode(), kFctlCode);
    // From the flight controls page the first four ALL presses give CRUISE, and the fifth moves on
    // to ENGINE. Press includes the release, so each turn of the loop is one key action.
    for (int i = 0; i < 4; ++i) {
        Press(kAll);
        EXPECT_EQ(PageCode(), kCruise) << i;
    }
    Press(kAll);
    EXPECT_EQ(PageCode(), kEngine);
}

TEST_F(SdPageLogicTest, RequestsGoThroughTheTables)
{
    Phase(6);
    StepSd();
    struct Case {
        // The cases share one simulation, so each press starts from the page the row before left.
        // Requests without a page, 4711 and -7, fall back to CRUISE, the page of phase 6.
        int request;
        int code;
    } cases[] = {{kSts, kStatus}, {kEng, kEngine}, {4711, kCruise}, {kApuKey, kApu}, {-7, kCruise}, {kPress, 31}};
    for (const Case& c : cases) {
        Press(c.request);
        EXPECT_EQ(PageCode(), c.code) << c.request;
    }
    // The last Press ended with a released key, so the echo is back at 0 while the light still
    // marks the key of the page on show.
    EXPECT_EQ(m_sim->Record(EcamPanelA320).requestEcho, 0);
    EXPECT_EQ(m_sim->Record(EcamPanelA320).keyLight, kPress);
}

TEST_F(SdPageLogicTest, AnSdCommandOverridesAndLightsTheCommandKey)
{
    Phase(6);
    StepSd();
    Press(kEng);
    // The command value is accompanied by its present flag. 4711 is no page code, so the result is
    // the phase's CRUISE instead of the ENGINE page the pilot chose.
    m_sim->Set(SdCommandPresent, uint8_t{1});
    m_sim->Set(SdCommand, int32_t{4711});
    StepSd(2);
    EXPECT_EQ(PageCode(), kCruise);
    EXPECT_EQ(m_sim->Record(EcamPanelA320).keyLight, 14);

    m_sim->Set(SdCommand, int32_t{127}); // back to the phase's page
    Press(kEng);
    // An extra step gives the standing command a chance to take the page back, which it must not
    // do.
    StepSd();
    EXPECT_EQ(PageCode(), kEngine); // the command wants CRUISE and keeps wanting it
}

TEST_F(SdPageLogicTest, EngineStartShowsEngineAndNormReturnsOnceAfterTenSeconds)
{
    Phase(2);
    StepSd();
    m_sim->Set(EngineStartSwitch3, uint8_t{1});
    StepSd();
    EXPECT_EQ(PageCode(), kEngine);
    // Thirty seconds with the switch on exceed the ten-second limit, which shows that the time
    // counts from the switch going off. The checks then fall at 9.9 s and 10.1 s after that.
    RunSd(30.0);
    m_sim->Set(EngineStartSwitch3, uint8_t{0});
    RunSd(9.9);
    EXPECT_EQ(PageCode(), kEngine);
    RunSd(0.2);
    EXPECT_EQ(PageCode(), kWheel);

    // The pilot now asks for ENGINE with the switch already off. The automatic return has been
    // used up, so the page must outlast another thirty seconds.
    Press(kEng);
    RunSd(30.0);
    EXPECT_EQ(PageCode(), kEngine); // released once only
}

TEST_F(SdPageLogicTest, ApuPageReturnsFifteenSecondsAfterTheApuIsAvailable)
{
    Phase(1);
    StepSd();
    In().apu.startA320 = 1;
    StepSd();
    EXPECT_EQ(PageCode(), kApu);
    // The fifteen seconds start here, not at the APU start: the page is still there at 14.9 s and
    // gone at 15.1 s.
    In().apu.available = 1;
    RunSd(14.9);
    EXPECT_EQ(PageCode(), kApu);
    RunSd(0.2);
    EXPECT_EQ(PageCode(), kDoor);
}

TEST_F(SdPageLogicTest, FlightControlCheckInTaxiShowsFlightControlsForTwentySeconds)
{
    Phase(2);
    StepSd();
    // The stick stays held to the end of the test, so the page leaves after twenty seconds even
    // though the input is still set.
    m_sim->Set(SideStickHeld, uint8_t{1});
    StepSd();
    EXPECT_EQ(PageCode(), kFctlCode);
    RunSd(19.9);
    EXPECT_EQ(PageCode(), kFctlCode);
    RunSd(0.2);
    EXPECT_EQ(PageCode(), kWheel);
}

TEST_F(SdPageLogicTest, CruiseComesAtOnceClimbingCleanElseAfterAMinute)
{
    // Flap lever up with the thrust lever at 80 brings CRUISE on the first step. A lever at 85, or
    // flaps not up, keeps ENGINE for the 60 seconds.
    struct Case {
        uint8_t flapUp;
        double lever;
        double after;
    } cases[] = {{1, 80.0, 0.0}, {1, 85.0, 60.0}, {0, 50.0, 60.0}};
    for (const Case& c : cases) {
        SetUp();
        Phase(3);
        StepSd();
        // Without ENGINE as the starting page, the check for a delayed change would prove nothing,
        // so the test stops here.
        ASSERT_EQ(PageCode(), kEngine);
        m_sim->Set(FlapLeverUpFlag, c.flapUp);
        m_sim->Record(AutothrustLevers[0]).position = c.lever;
        Phase(6);
        StepSd();
        if (c.after > 0.0) {
            EXPECT_EQ(PageCode(), kEngine) << c.lever;
            RunSd(c.after);
        }
        StepSd();
        EXPECT_EQ(PageCode(), kCruise) << int{c.flapUp} << " " << c.lever;
    }
}

TEST_F(SdPageLogicTest, PhaseRuleThatKeepsWantingDoorDoesNotTakeThePilotsPageBack)
{
    Phase(10);
    StepSd();
    EXPECT_EQ(PageCode(), kDoor);
    Press(kEng);
    RunSd(5.0);
    EXPECT_EQ(PageCode(), kEngine);

    // At the gate a door opening wants DOOR again.
    Phase(11);
    // Phase 11 alone leaves the pilot's ENGINE page in place; it takes the door opening below to
    // bring DOOR back.
    StepSd(2);
    EXPECT_EQ(PageCode(), kEngine);
    In().doors.open[3] = 1;
    StepSd();
    EXPECT_EQ(PageCode(), kDoor);
}

TEST_F(SdPageLogicTest, StatusCommandStepsTheSubPageOncePerCommand)
{
    // With 16 entries to a sub-page, forty entries fill sub-pages 0 to 2. A command acting on more
    // than one step would therefore run past sub-page 1 and be noticed.
    for (int key = 1; key <= 40; ++key)
        m_inop->AddInopEntry("ENTRY", key);
    Phase(6);
    m_sim->Set(SdCommandPresent, uint8_t{1});
    m_sim->Set(SdCommand, int32_t{17});
    StepSd(6);
    EXPECT_EQ(PageCode(), kStatus);
    // Command 17 has brought up STATUS. Dropping the present flag for a step makes the following
    // 100 arrive as a new command, which is then held for 40 steps.
    m_sim->Set(SdCommandPresent, uint8_t{0});
    StepSd();
    m_sim->Set(SdCommandPresent, uint8_t{1});
    m_sim->Set(SdCommand, int32_t{100});
    StepSd(40);
    EXPECT_EQ(m_ecam->GetStatusSubPage(), 1);
    EXPECT_EQ(PageCode(), kStatus);
}

TEST_F(SdPageLogicTest, StatusKeyInCruiseStepsToTheLastSubPage)
{
    // Twenty entries make two sub-pages, 16 on the first and 4 on the second.
    for (int key = 1; key <= 20; ++key)
        m_inop->AddInopEntry("ENTRY", key);
    Phase(6);
    Press(kSts);
    StepSd(5);
    Press(kSts);
    EXPECT_EQ(PageCode(), kStatus);
    EXPECT_EQ(m_ecam->GetStatusSubPage(), 1);

    // The INOP block of sub-page 1 holds the last four entries.
    for (int i = 0; i < 10; ++i) {
        // The record alternates between two block types every five calls, so ten steps are enough
        // to meet the INOP block, type 0; the other type is skipped.
        StepSd();
        const auto& block = SdPageRecord<SdStatusInopBlock>(*m_sim);
        if (block.blockType != 0)
            continue;
        EXPECT_EQ(block.entryCount, 20);
        EXPECT_EQ(block.lastPageIndex, 1);
        EXPECT_EQ(block.subPage, 1);
        EXPECT_EQ(block.entriesOnPage, 4);
        int32_t key = 0;
        // Entries are 24 bytes long with the key at byte 4, so the fourth one's key lies at 3 * 24
        // + 4 = 76. It is copied out because the block holds raw bytes.
        std::memcpy(&key, block.entries + 3 * 24 + 4, sizeof key);
        EXPECT_EQ(key, 20);
    }
    // Already on the last sub-page: a further press returns to the phase page.
    Press(kSts);
    EXPECT_EQ(PageCode(), kCruise);
}

TEST_F(SdPageLogicTest, StatusBlocksAlternateEveryFiveCalls)
{
    Phase(6);
    // The request is written directly because Press takes two steps, and the sequence has to be
    // recorded from the very first call.
    m_sim->Record(EcamPanelA320).pageRequest = kSts;
    int types[20] = {};
    for (int& type : types) {
        StepSd();
        type = SdPageRecord<SdStatusInopBlock>(*m_sim).blockType;
    }
    // Calls 0 to 4 give type 0, 5 to 9 type 1, 10 to 14 type 0 again, and so on.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(types[i], (i / 5) % 2) << i;
}

} // namespace
