/*
 * Checks the values and status codes that the E/WD step writes to its output record for A320 and
 * wide-body types. Engine values arrive over bus 3, while ratings, fuel, reverser and blink states
 * are set directly in the block's records. In the codes checked here 0 is normal, 1 not shown, 4
 * amber, 5 red and 6 the dark half of a flash. Signals and records keep their values between
 * steps, so a test may change one input and step again.
 */
#include <cstring>
#include <string>

#include "common/EcamDataFixture.h"
#include "foundation/Units.h"
#include "simdata/EngineFields.h"
#include "simdata/SystemFields.h"

namespace {

constexpr int kN1 = 60, kEgt = 62, kFuelFlow = 63;

class EwdDataTest : public EcamDataFixture {};

TEST_F(EwdDataTest, N1FlashesAmberAbove98AndRedAbove100)
{
    // Amber and red show while the blink byte is set and give way to 6 while it is clear. At 3.0
    // the value is not shown, and 115 is cut to 110 but still counts as red.
    struct Case {
        double n1;
        int withBlink;
        int withoutBlink;
    } cases[] = {{99.0, 4, 6}, {101.0, 5, 6}, {3.0, 1, 1}, {50.0, 0, 0}, {115.0, 5, 6}};
    for (const Case& c : cases) {
        SendEngine(0, kN1, c.n1);
        m_sim->Set(BlinkPhase30, uint8_t{1});
        StepEwd();
        EXPECT_EQ(Ewd().n1[0].status, c.withBlink) << c.n1;
        m_sim->Set(BlinkPhase30, uint8_t{0});
        StepEwd();
        EXPECT_EQ(Ewd().n1[0].status, c.withoutBlink) << c.n1;
        EXPECT_FLOAT_EQ(Ewd().n1[0].value, static_cast<float>(std::min(c.n1, 110.0))) << c.n1;
        EXPECT_FLOAT_EQ(Ewd().n1Max, 98.0f);
    }
    // Engine 2 sends nothing: not shown.
    EXPECT_EQ(Ewd().n1[1].status, 1);
}

TEST_F(EwdDataTest, EgtLimitsByTypeAndThrustMode)
{
    // The same 640 degrees is red on type 12 in both modes tried. On type 13 it is amber in CLB
    // and normal in FLX, MCT and TOGA.
    struct Case {
        int type;
        const char* mode;
        int status; // with the blink byte set
    } cases[] = {{12, "CLB", 5}, {12, "TOGA", 5}, {13, "CLB", 4}, {13, "FLX", 0}, {13, "MCT", 0}, {13, "TOGA", 0}};
    for (const Case& c : cases) {
        Reset(c.type);
        SendEngine(0, kEgt, 640.0);
        char* rating = m_sim->Record(EngineRecords[0]).ratingText;
        std::memset(rating, 0, 6);
        std::memcpy(rating, c.mode, std::strlen(c.mode));
        m_sim->Set(BlinkPhase30, uint8_t{1});
        StepEwd();
        EXPECT_EQ(Ewd().egt[0].status, c.status) << c.type << " " << c.mode;
        // A normal value does not flash, so the dark phase is checked just for amber and red.
        if (c.status != 0) {
            m_sim->Set(BlinkPhase30, uint8_t{0});
            StepEwd();
            EXPECT_EQ(Ewd().egt[0].status, 6) << c.type << " " << c.mode;
        }
    }
}

TEST_F(EwdDataTest, FuelOnBoardInPoundsRoundedDownToTen)
{
    FuelOutputRecord& fuel = m_sim->Record(FuelOutput);
    fuel.fobTotal = 12345.0;
    fuel.fmuPowered = 1;
    fuel.fobCode = 1;
    m_weightUnitFactor = kPoundsPerKilogram; // the unit option is clear
    StepEwd();
    // 12345 kg is about 27216 lb, which goes down to 27210.
    EXPECT_FLOAT_EQ(Ewd().fuelOnBoard.value, 27210.0f);
    EXPECT_EQ(Ewd().fuelOnBoard.status, 0);
    EXPECT_EQ(Ewd().pounds, 1);

    // A failed channel of the fuel computer: not shown.
    fuel.fmuChannel2Failed = 1;
    StepEwd();
    EXPECT_EQ(Ewd().fuelOnBoard.status, 1);
}

TEST_F(EwdDataTest, ThrustLimitTextAndStatus)
{
    // With engine 1's control unit not alive, the placeholder text comes with status 4; the
    // unknown rating at the end of this test gives the same text with status 1.
    StepEwd();
    EXPECT_STREQ(Ewd().thrustLimitText, " XX ");
    EXPECT_EQ(Ewd().thrustLimitStatus, 4);

    // A full rating field (no room for its end) is copied bounded and terminated.
    SetUnitAlive(3, 54, true);
    EngineRecord& engine = m_sim->Record(EngineRecords[0]);
    // Six letters fill the field exactly, so a copy that looked for an end would run into the next
    // member.
    std::memcpy(engine.ratingText, "MCTFLX", 6);
    engine.n1LimitActive = 1;
    engine.thrustLimit = 1.42;
    StepEwd();
    EXPECT_EQ(std::string(Ewd().thrustLimitText), "MCTFLX");
    EXPECT_EQ(Ewd().thrustLimitStatus, 0);
    EXPECT_FLOAT_EQ(Ewd().thrustLimit, 1.42f);
    EXPECT_EQ(Ewd().bothN1Mode, 0);

    engine.ratingText[0] = 'X';
    StepEwd();
    EXPECT_STREQ(Ewd().thrustLimitText, " XX ");
    EXPECT_EQ(Ewd().thrustLimitStatus, 1);
}

TEST_F(EwdDataTest, FuelFlowCautionBelowItsWarning)
{
    // The blink byte is clear throughout, yet the status stays 4 or 5 and not 6: fuel flow changes
    // colour without flashing.
    struct Case {
        double flow;
        int status;
    } cases[] = {{19000.0, 0}, {21000.0, 4}, {23000.0, 5}};
    for (const Case& c : cases) {
        SendEngine(1, kFuelFlow, c.flow);
        StepEwd();
        EXPECT_EQ(Ewd().fuelFlow[1].status, c.status) << c.flow;
    }
}

TEST_F(EwdDataTest, AvailableForFiveHundredStepsAfterAStart)
{
    EngineRecord& engine = m_sim->Record(EngineRecords[1]);
    engine.starting = 1;
    StepEwd();
    engine.starting = 0;
    engine.running = 1;
    // The message lasts through step 499 and goes on step 500, about 8.3 s at this step length.
    StepEwd(499);
    EXPECT_EQ(Ewd().engineAvail[1], 1);
    StepEwd();
    EXPECT_EQ(Ewd().engineAvail[1], 0);
}

TEST_F(EwdDataTest, ReverserFlagFlashesForNineSecondsInFlight)
{
    m_onGround = false;
    m_sim->Set(ReverserUnlocked[0], uint8_t{1});
    // The blink byte stays clear for the whole test, so a flag of 1 after nine seconds, 540 more
    // steps, means it is now steady.
    m_sim->Set(BlinkPhase30, uint8_t{0});
    StepEwd();
    EXPECT_EQ(Ewd().reverserUnlocked[0], 0);
    StepEwd(static_cast<int>(9.0 / kStep));
    EXPECT_EQ(Ewd().reverserUnlocked[0], 1);
}

TEST_F(EwdDataTest, WideBodyLimitsAndFuelOnBoard)
{
    Reset(8);
    StepEwd();
    EXPECT_FLOAT_EQ(Ewd().fuelOnBoard.value, 0.0f);
    EXPECT_EQ(Ewd().fuelOnBoard.status, 1); // no fuel unit

    SendEngine(0, kN1, 104.0);
    SendEngine(0, kEgt, 800.0);
    // The amber limit uses the N1 of the engine record, not the 104 sent on the bus: 4 x 30 + 650
    // = 770, which 800 exceeds. Once the engine runs, the limit is 850 and the same 800 is normal.
    m_sim->Record(EngineRecords[0]).n1 = 30.0; // not running: amber at 4 x N1 + 650
    Send(3, 42, 91, 1, 1500.0);
    StepEwd();
    // The blink byte is clear here too, so amber on this type is steady where the A320 would give
    // 6.
    EXPECT_EQ(Ewd().n1[0].status, 4);
    EXPECT_FLOAT_EQ(Ewd().egtAmberLimit[0], 770.0f);
    EXPECT_EQ(Ewd().egt[0].status, 4);
    EXPECT_FLOAT_EQ(Ewd().fuelOnBoard.value, 1500.0f);
    EXPECT_EQ(Ewd().fuelOnBoard.status, 4);

    m_sim->Record(EngineRecords[0]).running = 1; // running: amber at 850
    StepEwd();
    EXPECT_EQ(Ewd().egt[0].status, 0);
}

TEST_F(EwdDataTest, OtherAircraftTypesLeaveTheRecord)
{
    // Type 14 counts as A320 in the context, but the E/WD step writes nothing for it, just as for
    // type 0.
    for (int type : {14, 0}) {
        Reset(type);
        SendEngine(0, kN1, 99.0);
        // Fills the record after Reset, which would clear it, with a pattern that shows up a write
        // of zeros as well.
        std::memset(&Ewd(), 0x5A, sizeof(EwdOutputRecord));
        StepEwd();
        const auto* bytes = reinterpret_cast<const uint8_t*>(&Ewd());
        for (size_t i = 0; i < sizeof(EwdOutputRecord); ++i)
            ASSERT_EQ(bytes[i], 0x5A) << type << " byte " << i;
    }
}

} // namespace
