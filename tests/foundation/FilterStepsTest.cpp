#include "foundation/FilterSteps.h"

#include <gtest/gtest.h>

namespace {

TEST(FilterSteps, LagLeadLagAndWashout)
{
    FilterStepRecord f{0.0, 0.0, 0.5, 0.5, 0.5};
    EXPECT_DOUBLE_EQ(FirstOrderLag(2.0, f), 2.0); // dt = tau: the input in one step
    // A constant input: the washout settles to 0, the lead-lag to the input.
    FilterStepRecord w{0.0, 0.0, 1.0, 2.0, 0.1};
    double out = 0.0;
    for (int i = 0; i < 2000; ++i)
        out = WashoutFilter(3.0, w);
    EXPECT_NEAR(out, 0.0, 1e-9);
    FilterStepRecord l{0.0, 0.0, 1.0, 2.0, 0.1};
    for (int i = 0; i < 2000; ++i)
        out = LeadLagFilter(3.0, l);
    EXPECT_NEAR(out, 3.0, 1e-9);
    // Equal time constants: a pass-through lead-lag, a washout of gain 1.
    FilterStepRecord e{0.0, 0.0, 0.4, 0.4, 0.1};
    EXPECT_DOUBLE_EQ(LeadLagFilter(5.0, e), 5.0);
    FilterStepRecord g{0.0, 0.0, 0.4, 0.4, 0.1};
    EXPECT_DOUBLE_EQ(WashoutFilter(1.0, g), 1.0 - 0.25);
}

} // namespace
