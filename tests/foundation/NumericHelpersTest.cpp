/*
 * Checks the numeric building blocks: limiters, rate limit, blending, timers, filters and
 * hysteresis. Most are called with plain values and compared with results worked out by hand. The
 * timers and the dynamic functions work step by step: their state lies in a variable or record of
 * the caller, or comes back in as the previous output, so the order and number of calls decide the
 * result. Several cases pin what happens at a zero divisor, a NaN or crossed limits.
 */
#include "foundation/NumericHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumericHelpers, LimitersAndTheirArgumentOrders)
{
    struct Case {
        double a, b, c, limit, bound;
    };
    // LimitValue(a, b, c) = (lower, value, upper); BoundValue(a, b, c) = (value, upper, lower)
    const Case cases[] = {
        {0, 5, 1, 1, 1}, {0, -5, 1, 0, -5}, {5, 4, 3, 3, 4},     {5, 2, 3, 5, 2},
        {5, 3, 0, 0, 3}, {0, 3, 0, 0, 0},   {0, 0.5, 1, 0.5, 1}, {0.5, 3, 0, 0, 0.5},
    };
    // With crossed limits the upper one is tested first: LimitValue(5, 4, 3) finds 4 above 3 and
    // gives 3, while LimitValue(5, 2, 3) finds 2 below 5 and gives 5.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LimitValue(c.a, c.b, c.c), c.limit) << c.a << " " << c.b << " " << c.c;
        EXPECT_DOUBLE_EQ(BoundValue(c.a, c.b, c.c), c.bound) << c.a << " " << c.b << " " << c.c;
    }
    // A NaN value turns into the lower limit in these two, but passes through
    // LimitValueFloatLower, so they cannot be swapped for each other.
    EXPECT_DOUBLE_EQ(LimitValue(-1, kNaN, 1), -1);
    EXPECT_DOUBLE_EQ(BoundValue(kNaN, 1, -1), -1);
    EXPECT_TRUE(std::isnan(LimitValueFloatLower(-1.0f, kNaN, 1.0)));

    EXPECT_EQ(LimitInt(0, 7, 5), 5);
    EXPECT_EQ(LimitInt(0, -7, 5), 0);
    EXPECT_EQ(LimitInt(0, 3, 5), 3);
    EXPECT_FLOAT_EQ(LimitFloat(0.0f, 2.5f, 1.0f), 1.0f);
    EXPECT_DOUBLE_EQ(LimitFloatValue(0.0, -2.5f, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(LimitValueFloatLower(2.0f, 1.0, 5.0), 2.0);

    // The order is lower, value, upper, and both ends belong to the range.
    EXPECT_TRUE(IsInRange(1, 1, 1));
    EXPECT_FALSE(IsInRange(1, 0.5, 2));
    EXPECT_TRUE(IsInRange(0, 0.5, 1));
    EXPECT_FALSE(IsInRange(0, kNaN, 1));
    EXPECT_DOUBLE_EQ(AbsValue(-2.5), 2.5);
}

TEST(NumericHelpers, RateLimitBlendAndFractions)
{
    const RateLimitRecord r{50, -50, 0.02};
    // The largest step is 50 * 0.02 = 1; a zero time step, as in the last case, holds the previous
    // value 5.
    EXPECT_DOUBLE_EQ(RateLimit(10, 0, r), 1);
    EXPECT_DOUBLE_EQ(RateLimit(0.5, 0, r), 0.5);
    EXPECT_DOUBLE_EQ(RateLimit(-10, 0, r), -1);
    EXPECT_DOUBLE_EQ(RateLimit(10, 5, RateLimitRecord{50, -50, 0}), 5);

    // The ratio 1/4 weighs the first value: 0.25 * 10 + 0.75 * 20 = 17.5. A ratio above 1 or a
    // zero divisor counts as 1 and gives the first value.
    EXPECT_DOUBLE_EQ(BlendByRatio(10, 20, 1, 4), 17.5);
    EXPECT_DOUBLE_EQ(BlendByRatio(10, 20, 1, 0), 10);
    EXPECT_DOUBLE_EQ(BlendByRatio(10, 20, 8, 4), 10);
    EXPECT_DOUBLE_EQ(LimitedFraction(5, 0), 1);
    // With a zero divisor the complement is 1 as well, not 1 - 1 = 0.
    EXPECT_DOUBLE_EQ(LimitedFractionComplement(5, 0), 1);
    EXPECT_DOUBLE_EQ(LimitedFraction(1, 4), 0.25);
    EXPECT_DOUBLE_EQ(LimitedFractionComplement(8, 4), 0);
}

TEST(NumericHelpers, Timers)
{
    double timer = 0.5;
    int trueAt = 0;
    for (int step = 1; step <= 8 && !trueAt; ++step)
        if (ConfirmTimer(true, 0.5, timer, 0.1))
            trueAt = step;
    // Six steps, not five: in doubles, taking 0.1 from 0.5 five times leaves a tiny rest above
    // zero.
    EXPECT_EQ(trueAt, 6);
    EXPECT_FALSE(ConfirmTimer(false, 0.5, timer, 0.1));
    EXPECT_DOUBLE_EQ(timer, 0.5);

    double hold = 0;
    EXPECT_TRUE(HoldTimer(true, 3.0, hold, 0.1));
    int trueSteps = 0;
    for (int i = 0; i < 100; ++i)
        if (HoldTimer(false, 3.0, hold, 0.1))
            ++trueSteps;
    // 3.0 / 0.1 is 30 steps; the range leaves room for rounding at the last one.
    EXPECT_GE(trueSteps, 29);
    EXPECT_LE(trueSteps, 30);

    EXPECT_TRUE(ConfirmTimerStep(true, 1.0, 0.05, 0.1));
    EXPECT_FALSE(ConfirmTimerStep(true, 1.0, 0.5, 0.1));
    // A false input starts again from the delay, so the timer value no longer matters: delay 1.0
    // gives false, and delay -1.0 below gives true.
    EXPECT_FALSE(ConfirmTimerStep(false, 1.0, -5.0, 0.1));
    EXPECT_TRUE(ConfirmTimerStep(false, -1.0, 5.0, 0.1));
    EXPECT_TRUE(HoldTimerStep(true, 1.0, 0.0, 0.1));
    // A true input loads the hold time, here 0, in place of the 5.0 still running, so the result
    // is false.
    EXPECT_FALSE(HoldTimerStep(true, 0.0, 5.0, 0.1));
    EXPECT_TRUE(HoldTimerStep(false, 0.0, 0.5, 0.1));
    EXPECT_FALSE(HoldTimerStep(false, 5.0, 0.05, 0.1));

    const uint16_t word = 0x0410;
    EXPECT_TRUE(IsBitSet(&word, 0x0010));
    EXPECT_FALSE(IsBitSet(&word, 0x0001));
}

TEST(NumericHelpers, LagFilterSettlesAndSpecialCases)
{
    LagFilterRecord lag{0, 0, 1, 0, 2, 1, 0, 0, 0.1};
    double y = 0;
    double previous = -1;
    for (int i = 0; i < 400; ++i) {
        // The previous output goes back in on each step. 400 steps of 0.1 are 20 time constants of
        // 1 / (2s + 1), enough for the 1e-6 below.
        y = LagFilter(1.0, y, lag);
        EXPECT_GE(y, previous - 1e-12); // rises monotonically
        previous = y;
    }
    EXPECT_NEAR(y, 1.0, 1e-6);

    LagFilterRecord improper{0, 1, 0, 0, 0, 1, 0, 0, 0.1};
    // A numerator of higher order than the denominator holds the previous output; an all-zero
    // record passes the input on, and constants alone give the gain, 2 * 3 / 2 = 3.
    EXPECT_DOUBLE_EQ(LagFilter(5.0, 0.25, improper), 0.25);
    LagFilterRecord unit{0, 0, 0, 0, 0, 0, 0, 0, 0.1};
    EXPECT_DOUBLE_EQ(LagFilter(5.0, 0.25, unit), 5.0);
    LagFilterRecord gain{0, 0, 3, 0, 0, 2, 0, 0, 0.1};
    EXPECT_DOUBLE_EQ(LagFilter(2.0, 0.0, gain), 3.0);

    // Second order: 1 / (s^2 + 1.4 s + 1) settles at the input.
    LagFilterRecord second{0, 0, 1, 1, 1.4, 1, 0, 0, 0.01};
    y = 0;
    for (int i = 0; i < 3000; ++i)
        y = LagFilter(2.0, y, second);
    EXPECT_NEAR(y, 2.0, 1e-3);
}

TEST(NumericHelpers, HysteresisBacklash)
{
    HysteresisRecord h{2, 1, 1, 1, 0, 2, 1};
    EXPECT_DOUBLE_EQ(Hysteresis(1, h), 1); // inside the band: output holds
    EXPECT_EQ(h.state, 1);
    Hysteresis(3, h);
    EXPECT_EQ(h.state, 3);
    // The first 3 is checked for its state alone. By the second, the band has moved to 1 to 3 and
    // the output 2 stands in its middle.
    EXPECT_DOUBLE_EQ(Hysteresis(3, h), 2);
    EXPECT_DOUBLE_EQ(h.lowerEdge, 1);
    EXPECT_DOUBLE_EQ(h.upperEdge, 3);

    HysteresisRecord odd{2, 1, 0, 7, 0, 2, 9};
    EXPECT_DOUBLE_EQ(Hysteresis(5, odd), 7);
    EXPECT_EQ(odd.state, 1);
}

TEST(NumericHelpers, SecondOrderStep)
{
    SecondOrderStepRecord r{0, 0, 0, 0, 2, 4, 0, 1};
    // a = 0.5, b = 0.25: v = 0; y = 0.25 * (0.5 * 4) = 0.5
    EXPECT_DOUBLE_EQ(SecondOrderStep(4, r), 0.5);
    // v = 0.125; y = 0.5 + 0.25 * (2 - 1 - 0.125)
    EXPECT_DOUBLE_EQ(SecondOrderStep(4, r), 0.5 + 0.25 * 0.875);
}

} // namespace
