// The engine-control base and the A320 ratings: detents, take-off lock,
// power-up, the N1/lever tables, the rating EPR tables and the thrust-limit
// record.
#include <gtest/gtest.h>

#include <cstring>

#include "EngineBlock.h"
#include "engines/A320Fadec.h"
#include "foundation/Units.h"
#include "simdata/FmgcFields.h"

namespace {

// Reaches the selected rating, which only a derived class writes.
struct ProbeFadec : FADEC {
    // SelectRating never runs after this call, so the forced number stays in place for the getters
    // that read the stored rating.
    void ForceRating(int rating) { m_selectedRating = rating; }
    void SetFlex(bool on) { m_flexActive = on; }
};

// The cases sit on both sides of each edge. TOGA begins at 97.0 itself, FLX/MCT needs more than
// 80.0, climb begins at 2.0 itself, and idle still holds at -10.0. The pair 50.0 and 98.0 gives
// TOGA, so either lever can decide.
TEST(Fadec, DetentOfTheFurtherForwardLever)
{
    struct Case {
        double lever1, lever2;
        int detent;
    } cases[] = {
        {80.1, 0.0, FADEC::kFlexMct}, {80.0, 0.0, FADEC::kClimb},   {97.0, 0.0, FADEC::kToga},
        {96.9, 0.0, FADEC::kFlexMct}, {-10.0, -20.0, FADEC::kIdle}, {-10.5, -11.0, FADEC::kReverse},
        {2.0, 0.0, FADEC::kClimb},    {1.9, 0.0, FADEC::kIdle},     {50.0, 98.0, FADEC::kToga},
    };
    ProbeFadec fadec;
    for (const Case& c : cases) {
        fadec.SetDetent(c.lever1, c.lever2);
        EXPECT_EQ(fadec.GetDetent(), c.detent) << c.lever1 << " " << c.lever2;
    }
}

// Exactly 45.0 does not lock and 45.1 does. In the air even 60.0 leaves the rating at climb. With
// the lock on, the flex flag decides between FLX/MCT and TOGA.
TEST(Fadec, TakeoffLockAboveN2Of45OnTheGround)
{
    struct Case {
        double n2;
        bool onGround, flex;
        bool lock;
        int rating;
    } cases[] = {
        {45.0, true, false, false, FADEC::kClimb},
        {45.1, true, false, true, FADEC::kToga},
        {45.1, true, true, true, FADEC::kFlexMct},
        {60.0, false, false, false, FADEC::kClimb},
    };
    for (const Case& c : cases) {
        // A new object for each case keeps a lock set by one case from reaching the next.
        ProbeFadec fadec;
        fadec.SetFlex(c.flex);
        // Levers at 50 are in the climb detent, so a TOGA or FLX/MCT rating below can only come
        // from the lock. The detent and the lock are both set before SelectRating combines them.
        fadec.SetDetent(50.0, 50.0);
        fadec.SetTakeoffLock(c.n2, c.onGround);
        fadec.SelectRating();
        EXPECT_EQ(fadec.GetTakeoffLock(), c.lock) << c.n2;
        EXPECT_EQ(fadec.GetSelectedRating(), c.rating) << c.n2;
    }
}

// An N1 beyond the last point, such as 120, is held at the 100 end of the lever range and not
// extrapolated.
TEST(Fadec, N1AndLeverTables)
{
    ProbeFadec fadec;
    EXPECT_DOUBLE_EQ(fadec.N1ToLever(21.0), 0.0);
    EXPECT_DOUBLE_EQ(fadec.N1ToLever(102.0), 100.0);
    EXPECT_DOUBLE_EQ(fadec.N1ToLever(120.0), 100.0);
    EXPECT_DOUBLE_EQ(fadec.LeverToN1(85.0), 95.0);
}

TEST(Fadec, UnknownRatingGivesNothing)
{
    ProbeFadec fadec;
    // GetRatingText takes no argument and reads the stored rating, so 2 has to be forced here; the
    // N1 and EPR lookups are handed the rating directly.
    fadec.ForceRating(2);
    EXPECT_EQ(fadec.GetRatingN1(2), 0.0);
    EXPECT_EQ(fadec.GetRatingEpr(0.0, 288.15, 2, false), 0.0);
    EXPECT_STREQ(fadec.GetRatingText(), " XX ");
}

TEST(Fadec, IgnitionPowersAfterThreeSecondsEvenDuringTheReset)
{
    ProbeFadec fadec;
    fadec.ResetPowerUp();
    FadecPowerRecord none;
    // Ten seconds without any power source: the reset alone must neither power the unit nor build
    // up powered time.
    for (int k = 0; k < 100; ++k)
        EXPECT_FALSE(fadec.UpdatePowerUp(none, 0.1));
    EXPECT_EQ(fadec.GetPoweredTime(), 0.0);

    ProbeFadec lit;
    lit.ResetPowerUp();
    FadecPowerRecord ignition;
    ignition.ignition = true;
    bool powered = false;
    int steps = 0;
    // The bound of 100 steps ends the loop if power never comes, and the step count then fails the
    // check.
    while (!powered && steps < 100) {
        powered = lit.UpdatePowerUp(ignition, 0.25);
        ++steps;
    }
    // Twelve steps of 0.25 s make exactly 3.0 s, which is not enough; the thirteenth makes 3.25 s.
    // A quarter second is exact in binary, so no rounding blurs this edge.
    EXPECT_EQ(steps, 13); // more than 3 s
}

TEST(Fadec, AircraftPowerOpensAWindowOfThreeHundredSeconds)
{
    ProbeFadec fadec;
    FadecPowerRecord p;
    p.source1 = true;
    p.condition = true;
    double firstPowered = -1.0, lastPowered = -1.0;
    // 1300 steps cover 325 s, past the end of the window, so the last powered time is a real
    // cut-off and not the end of the loop. Presence passes 1 s at 1.25 s, and thirteen steps
    // counted from that one end at 4.25 s.
    for (int k = 1; k <= 1300; ++k) {
        const double t = k * 0.25;
        if (fadec.UpdatePowerUp(p, 0.25)) {
            if (firstPowered < 0.0)
                firstPowered = t;
            lastPowered = t;
        }
    }
    // Present for more than 1 s, then powered for more than 3 s.
    EXPECT_DOUBLE_EQ(firstPowered, 4.25);
    EXPECT_DOUBLE_EQ(lastPowered, 300.75); // the window runs out 300 s after it opened
    // The source and condition are still on here, yet the powered time has gone back to zero with
    // the end of the window.
    EXPECT_EQ(fadec.GetPoweredTime(), 0.0);
}

// Both units work on one block, so what one publishes the other can see. The block is declared
// first because the units take its pointer when they are built, and it must outlive them.
struct RatingRig {
    EngineBlock block;
    CA320Fadec fadec0{0, block.sim.get()};
    CA320Fadec fadec1{1, block.sim.get()};
};

// Some TOGA figures are rounded to four decimals, which is why their tolerance is wider than the
// 1e-9 used for climb and MCT.
TEST(A320Ratings, RatingEprFigures)
{
    RatingRig rig;
    CA320Fadec& f = rig.fadec0;
    EXPECT_NEAR(f.GetTogaEpr(2750.0, 15.0), 1.479597, 1e-6);
    EXPECT_NEAR(f.GetTogaEpr(0.0, 22.0), 1.4756, 1e-4);
    EXPECT_NEAR(f.GetTogaEpr(0.0, 60.0), 1.6429, 1e-4);
    EXPECT_NEAR(f.GetClimbEpr(17000.0 * kMetresPerFootReciprocal, 10.0), 1.33, 1e-9);
    // Above the table the 9000 ft column holds.
    EXPECT_NEAR(f.GetMctEpr(35000.0 * kMetresPerFootReciprocal, 30.0), 1.448, 1e-9);
    EXPECT_NEAR(f.GetMctEpr(9000.0 * kMetresPerFootReciprocal, 0.0), 1.573, 1e-9);
}

TEST(A320Ratings, FlexTemperatureSetsFlexN1AndEpr)
{
    RatingRig rig;
    // The entry is above the 75 deg C at which the EPR lookup holds, so the EPR below tests the
    // limit as well as the table.
    rig.block->Record(ThrustLimit).flexTemperature = 80.0;
    EXPECT_NEAR(rig.fadec0.GetFlexN1(), 94.5, 1e-9);
    // Held at 75 deg C, the table's 70 deg C row at sea level.
    EXPECT_NEAR(rig.fadec0.GetFlexEpr(), 1.295, 1e-9);
    // Frozen once the lever is advanced.
    rig.block.Levers(50.0);
    // The EPR staying at 1.295 after this write shows that it no longer follows the record.
    rig.block->Record(ThrustLimit).flexTemperature = 0.0;
    EXPECT_NEAR(rig.fadec0.GetFlexEpr(), 1.295, 1e-9);
}

// Returns a std::string so that EXPECT_EQ compares characters and not addresses.
std::string ModeText(SimBlock& sim)
{
    return std::string(sim.Record(ThrustLimit).modeText);
}

// In climb the derate gives DCLB2 at 7600 but not at 7615. In take-off an entry of 40 counts as
// flex while 2 does not.
TEST(A320Ratings, ThrustLimitRecordModes)
{
    struct Case {
        const char* what;
        int phase;
        int flexEntry;
        bool deratedClimb2;
        double altitude;
        const char* text;
    } cases[] = {
        {"climb, DCLB2 below the ceiling", 3, 0, true, 7600.0, "DCLB2"},
        {"climb, DCLB2 above the ceiling", 3, 0, true, 7615.0, "CLB"},
        {"climb without derate", 3, 0, false, 3000.0, "CLB"},
        {"phase 9", 9, 0, false, 0.0, "TOGA"},
        {"take-off with flex 40", 1, 40, false, 0.0, "FLX"},
        {"take-off, flex entry 2", 1, 2, false, 0.0, "CLB"},
        {"preflight, flex entry 99", 0, 99, false, 0.0, "MCT"},
        {"cruise", 5, 0, false, 0.0, "CLB"},
    };
    for (const Case& c : cases) {
        RatingRig rig;
        SimBlock& sim = *rig.block;
        sim.Set(FmgsPhase, int32_t{c.phase});
        sim.Set(FmsFlexTemperature, static_cast<uint16_t>(c.flexEntry));
        sim.Set(FmsDerate2, static_cast<uint8_t>(c.deratedClimb2));
        sim.Record(ThrustLimit).deratedClimb2 = c.deratedClimb2;
        sim.Set(Altitude, c.altitude);
        // The levers have not been moved apart, and a tie belongs to engine 2, so the unit with
        // index 1 has to publish.
        rig.fadec1.PublishThrustLimit();
        EXPECT_EQ(ModeText(sim), c.text) << c.what;
        // The flex flag must be set in the FLX case and clear in the others.
        EXPECT_EQ(sim.Get(FlexThrustMode) != 0, std::strcmp(c.text, "FLX") == 0) << c.what;
        EXPECT_EQ(sim.Get(ThrustLimitWritten), 1) << c.what;
    }
}

TEST(A320Ratings, OnlyTheFurtherForwardLeversFadecWrites)
{
    RatingRig rig;
    SimBlock& sim = *rig.block;
    sim.Set(FmgsPhase, int32_t{9});
    rig.block.Levers(50.0);
    // The unit that must stay silent goes first: once the other has written, the flag is 1 and
    // could no longer show who set it.
    rig.fadec0.PublishThrustLimit();
    EXPECT_EQ(sim.Get(ThrustLimitWritten), 0) << "a tie belongs to engine 2";
    rig.fadec1.PublishThrustLimit();
    EXPECT_EQ(sim.Get(ThrustLimitWritten), 1);
}

} // namespace
