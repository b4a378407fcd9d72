/*
 * Checks an angle held in radians with a count of whole turns, and a random source that draws,
 * holds and latches values. The angle tests set a value, convert or wrap it, and read it back
 * within a rounding tolerance. The random tests seed the platform generator where they need
 * repeatable draws, and count calls, because values change by call and not by time.
 */
#include "foundation/Angle.h"
#include "foundation/Random.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Units.h"
#include "platform/System.h"

namespace {

constexpr double kPi = 3.141592653589793;

TEST(Angle, NewAndSet)
{
    Angle a;
    EXPECT_DOUBLE_EQ(a.GetRadians(), 0);
    EXPECT_DOUBLE_EQ(a.GetDegrees(), 0);
    EXPECT_DOUBLE_EQ(a.GetSine(), 0);
    EXPECT_DOUBLE_EQ(a.GetCosine(), 1);
    EXPECT_DOUBLE_EQ(a.GetTangent(), 0);

    a.SetRadians(kPi / 4);
    EXPECT_NEAR(a.GetDegrees(), 45, 1e-12);
    // The tangent at 45 degrees is expected about 1.4e-10 short of 1, and the tolerance is tight
    // enough to tell that from an exact 1.
    EXPECT_NEAR(a.GetTangent(), 0.99999999986, 1e-11);
    EXPECT_LT(a.GetTangent(), 1.0);
}

TEST(Angle, Normalise)
{
    // Turns are cut toward zero, so -pi/2 counts none though it wraps to 3pi/2. Zero becomes a
    // full 2pi, while 2pi becomes 0 with one turn.
    const struct {
        double in, out;
        int turns;
    } cases[] = {
        {5 * kPi, kPi, 2}, {-kPi / 2, 3 * kPi / 2, 0}, {2 * kPi, 0, 1}, {0, 2 * kPi, 0}, {-4 * kPi, 2 * kPi, -2}};
    for (const auto& c : cases) {
        Angle a;
        a.SetRadians(c.in);
        a.Normalise();
        EXPECT_NEAR(a.GetRadians(), c.out, 1e-12) << c.in;
        EXPECT_EQ(a.GetTurns(), c.turns) << c.in;
    }
}

TEST(Angle, FromCosineSineAndDegrees)
{
    Angle a;
    a.SetRadians(-kPi / 2); // sine -1, cosine ~0
    // The arccosine alone would give +pi/2; the negative sine held by the angle decides the sign.
    a.SetFromCosine();
    EXPECT_NEAR(a.GetRadians(), -kPi / 2, 1e-12);

    // A cosine a rounding error outside -1..1 gives 0 or pi, not NaN.
    Angle b;
    b.SetFromCosine(1.0000000000000002);
    EXPECT_DOUBLE_EQ(b.GetRadians(), 0.0);
    b.SetFromCosine(-1.0000001);
    EXPECT_NEAR(b.GetRadians(), kPi, 1e-12);

    Angle c;
    c.SetRadians(kPi / 6);
    c.SetFromSine();
    EXPECT_NEAR(c.GetDegrees(), 30, 1e-9);

    Angle d;
    d.SetRadians(359.0 / kDegreesPerRadian);
    d.SetFromDegrees180();
    EXPECT_NEAR(d.GetDegrees(), -1, 1e-9);
}

TEST(Angle, StepsSumsAndAssign)
{
    Angle a;
    a.SetRadians(1.0);
    // The step is one degree although the returned old value is in radians. StepDown takes the
    // degree off again and returns the new value.
    const double old = a++;
    EXPECT_DOUBLE_EQ(old, 1.0);
    EXPECT_NEAR(a.GetDegrees(), kDegreesPerRadian + 1, 1e-9);
    EXPECT_NEAR(a.StepDown(), 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(a.Sum(0.5), a.GetRadians() + 0.5);
    EXPECT_DOUBLE_EQ(a.GetRadians(), 1.0);

    Angle b;
    // Normalising 5pi leaves pi and two turns. Assign copies the angle but not the turns, hence
    // the 0 below.
    b.SetRadians(5 * kPi);
    b.Normalise();
    Angle c;
    c.Assign(b);
    EXPECT_DOUBLE_EQ(c.GetRadians(), b.GetRadians());
    EXPECT_EQ(c.GetTurns(), 0);
    c.Scale(2);
    EXPECT_NEAR(c.GetRadians(), 2 * kPi, 1e-12);
}

TEST(ZelkRandom, Picks)
{
    EXPECT_DOUBLE_EQ(ZelkRandom::PickOf(32767), 0.05);
    EXPECT_DOUBLE_EQ(ZelkRandom::PickOf(445), 0.05);
    EXPECT_DOUBLE_EQ(ZelkRandom::PickOf(0), 0.474);
    EXPECT_DOUBLE_EQ(ZelkRandom::PickOf(16383), 0.951); // q = 1
}

TEST(ZelkRandom, NewValueEvery)
{
    plat::SRand(1);
    ZelkRandom r;
    // With a period of 5 the first four calls return the initial 0 and the fifth draws. That value
    // then holds for four more calls.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(r.NewValueEvery(5, 2.0), 0.0);
    const double drawn = r.NewValueEvery(5, 2.0);
    EXPECT_GT(drawn, 0.0);
    EXPECT_LE(drawn, 2.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(r.NewValueEvery(5, 2.0), drawn);

    // A period of 0 draws on every call.
    ZelkRandom every;
    const double a = every.NewValueEvery(0, 1.0);
    const double b = every.NewValueEvery(0, 1.0);
    EXPECT_NE(a, b);
    EXPECT_GE(a, 0.0);
    EXPECT_LE(a, 1.0);
}

TEST(ZelkRandom, LatchHoldsBetweenLimits)
{
    plat::SRand(7);
    ZelkRandom r;
    int changes = 0;
    bool last = r.GetLatch();
    for (int i = 0; i < 2000; ++i) {
        const bool now = r.RandomLatch();
        if (now != last)
            ++changes;
        last = now;
    }
    EXPECT_GT(changes, 0);
    // A zero input gives zero whichever state the latch ended in.
    EXPECT_DOUBLE_EQ(r.GateByValue(0.0), 0.0);
}

} // namespace
