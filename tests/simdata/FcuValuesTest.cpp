// The FCU values' conversions: the words the panel and the FMS publish, the
// ways to metres that must stay apart, and the round trips callers rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "foundation/SimBlock.h"
#include "simdata/FcuValues.h"

TEST(FcuValues, AltitudeWordsInHundredsOfFeet)
{
    struct Case {
        int feet;
        int cut;          // the panel's word
        uint16_t nearest; // the FMS's word
    };
    const Case cases[] = {
        {35000, 350, 350}, {35049, 350, 350}, {35050, 350, 351}, {35099, 350, 351},
        {-150, -1, 0},     {0, 0, 0},         {49, 0, 0},        {50, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HundredsOfFeetOfFeet(c.feet), c.cut) << c.feet;
        EXPECT_EQ(HundredsOfFeetRoundedOfFeet(c.feet), c.nearest) << c.feet;
    }
    EXPECT_EQ(HundredsOfFeetRoundedOfFeet(1.0e9), 65535);
    EXPECT_EQ(FeetOfHundredsOfFeet(350), 35000);
    EXPECT_EQ(FeetOfHundredsOfFeet(-1), -100);
}

TEST(FcuValues, AltitudeInMetresTheWaysThatMustStayApart)
{
    EXPECT_DOUBLE_EQ(MetresOfHundredsOfFeet(100), 3048.0);
    EXPECT_DOUBLE_EQ(MetresOfHundredsOfFeetReciprocal(100), 100 * 100 * kMetresPerFootReciprocal);
    // Feet first, then metres, against one factor of 30.48 m: a few words
    // differ in the last bit, and each reader keeps the way it always had.
    EXPECT_NE(MetresOfHundredsOfFeet(15), MetresOfHundredsOfFeetFolded(15));
    EXPECT_NE(MetresOfHundredsOfFeet(17), MetresOfHundredsOfFeetFolded(17));
    EXPECT_NE(MetresOfHundredsOfFeetReciprocal(9), MetresOfHundredsOfFeetReciprocalFolded(9));
    EXPECT_NEAR(MetresOfHundredsOfFeet(15), MetresOfHundredsOfFeetFolded(15), 1e-9);
}

TEST(FcuValues, FlightLevelComesBackFromTheMcdusMetresForEveryWord)
{
    for (int word = 0; word <= 65535; ++word)
        ASSERT_EQ(std::lround(HundredsOfFeetOfMetresReciprocalFolded(MetresOfHundredsOfFeetReciprocalFolded(word))),
                  word);
}

TEST(FcuValues, RepositionAltitudes)
{
    EXPECT_EQ(FeetRoundedOfMetres(10668.0), 35000.0);
    EXPECT_EQ(FeetRoundedOfMetres(1524.2), 5001.0);
    // The top of climb passes whole feet through metres and back to the FCU.
    for (int feet = 1000; feet <= 45000; feet += 1000)
        EXPECT_EQ(ThousandsOfFeetCutOfMetres(MetresOfFeetDivided(feet)), feet) << feet;
    // Cut, not rounded: 10668 m is a hair under 35,000 ft.
    EXPECT_EQ(ThousandsOfFeetCutOfMetres(10668.0), 34000);
    EXPECT_EQ(ThousandsOfFeetCutOfMetres(10700.0), 35000);
}

TEST(FcuValues, AltitudesOfTheFcuDataAreaInMetres)
{
    auto block = std::make_unique<SimBlock>();
    SimBlock& sim = *block;
    sim.Set(FcuAltitudeHundredsOfFeet, 350.0);
    sim.Set(FcuConstraintHundredsOfFeet, 120.0);
    sim.Set(FmsCruiseAltitude, uint16_t{290});
    EXPECT_DOUBLE_EQ(FcuAltitudeMetres(sim), 10668.0);
    EXPECT_DOUBLE_EQ(FcuConstraintAltitudeMetres(sim), 3657.6);
    EXPECT_DOUBLE_EQ(FmsCruiseAltitudeMetres(sim), 8839.2);
}

TEST(FcuValues, SpeedWordIsKnotsOrMachX1000)
{
    struct Case {
        int word;
        bool machOnPanel;
        bool machForInterface;
    };
    // The panel and the FCU interface part at exactly 400.
    const Case cases[] = {
        {100, false, false}, {399, false, false}, {400, true, false}, {401, true, true}, {780, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsMachOnPanel(c.word), c.machOnPanel) << c.word;
        EXPECT_EQ(IsMachForInterface(c.word), c.machForInterface) << c.word;
    }
    EXPECT_DOUBLE_EQ(MachOfMachX1000(780), 0.78);
    EXPECT_DOUBLE_EQ(MachX1000OfMach(0.78), 780.0);
    EXPECT_EQ(MachX1000ToHundredth(784), 780);
    EXPECT_EQ(MachX1000ToHundredth(785), 790);
}

TEST(FcuValues, SpeedTargetInMetresPerSecond)
{
    auto block = std::make_unique<SimBlock>();
    block->Set(FcuSpeedTargetKnots, 250.0);
    EXPECT_DOUBLE_EQ(FcuSpeedTargetMetresPerSecond(*block), 250.0 * kMetresPerSecondPerKnot);
}

TEST(FcuValues, VerticalSpeedWindowInHundredsOfFeetPerMinute)
{
    struct Case {
        double feetPerMinute;
        double window;
    };
    // Half a hundred added, then cut toward zero: a descent shows a hundred
    // less steep than the nearest hundred.
    const Case cases[] = {{230.0, 200.0},   {260.0, 300.0},   {1000.0, 1000.0}, {-30.0, 0.0},
                          {-230.0, -100.0}, {-260.0, -200.0}, {-1000.0, -900.0}};
    for (const Case& c : cases)
        EXPECT_EQ(FeetPerMinuteToHundredOfMetresPerSecond(MetresPerSecondOfFeetPerMinute(c.feetPerMinute)), c.window)
            << c.feetPerMinute;
}

TEST(FcuValues, FlightPathAngleInTenthsOfADegree)
{
    EXPECT_DOUBLE_EQ(DegreesOfFpaTenths(-30), -3.0);
    EXPECT_DOUBLE_EQ(FpaTenthsOfDegrees(-3.0), -30.0);
    auto block = std::make_unique<SimBlock>();
    block->Set(FcuVsFeetPerMinuteOrFpaTenths, -1500.0);
    EXPECT_DOUBLE_EQ(FcuVerticalSpeedMetresPerSecond(*block), -1500.0 * kMetresPerFoot / 60.0);
}
