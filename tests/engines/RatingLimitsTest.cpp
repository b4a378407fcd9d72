// The rating lines the other engine types hand the flight management
// equipment: their values and breakpoints, the slope the caller works out,
// and the caller's own slope place left alone.
#include <gtest/gtest.h>

#include <memory>

#include "engines/CfmEngine.h"
#include "engines/Pw4000Engine.h"
#include "engines/Trent700Engine.h"

namespace {

TEST(RatingLimits, EachTypesRatingLine)
{
    struct Case {
        const char* name;
        std::unique_ptr<BasicEngine> engine;
        RatingLimits expected;
        double slope;
    };
    Case cases[] = {
        {"PW4000", std::make_unique<CPw4000Engine>(), {1.69, 1.545, -1.0, 70.0, 0.0}, 0.145 / 70.0},
        {"Trent 700", std::make_unique<CTrent700Engine>(), {1.69, 1.557, -1.0, 60.0, 0.0}, 0.133 / 60.0},
        {"CFM", std::make_unique<CCfmEngine>(), {101.0, 85.0, -1.0, 70.0, 0.0}, 16.0 / 70.0},
    };
    for (Case& c : cases) {
        RatingLimits limits;
        limits.slope = -1.0; // the caller's place
        c.engine->GetRatingLimits(limits);
        EXPECT_DOUBLE_EQ(limits.first, c.expected.first) << c.name;
        EXPECT_DOUBLE_EQ(limits.second, c.expected.second) << c.name;
        EXPECT_DOUBLE_EQ(limits.firstBreak, c.expected.firstBreak) << c.name;
        EXPECT_DOUBLE_EQ(limits.secondBreak, c.expected.secondBreak) << c.name;
        EXPECT_DOUBLE_EQ(limits.slope, -1.0) << c.name;
        const double slope = (limits.first - limits.second) / (limits.firstBreak - limits.secondBreak);
        EXPECT_NEAR(slope, c.slope, 1e-12) << c.name;
    }
}

TEST(RatingLimits, TheGenericEngineLeavesTheRecord)
{
    BasicEngine engine;
    RatingLimits limits{1.0, 2.0, 3.0, 4.0, 5.0};
    engine.GetRatingLimits(limits);
    EXPECT_EQ(limits.first, 1.0);
    EXPECT_EQ(limits.secondBreak, 5.0);
}

} // namespace
