/*
 * Checks a stateful first-order filter as lag, washout and lead-lag, and the free functions that
 * do one step from a record. The tests start from a preset state or from rest and compare the
 * first steps with hand-worked values; long runs then check where the output settles. State
 * carries over from call to call, so the order of updates within a test matters.
 */
#include "foundation/EngineeringFilter.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineeringFilter, LagSteps)
{
    EngineeringFilter lag(0.5);
    EXPECT_EQ(lag.GetType(), EngineeringFilter::kLag);
    lag.FilterPreset(0);
    EXPECT_DOUBLE_EQ(lag.FilterUpdate(1, 0.1), 0.2);
    EXPECT_DOUBLE_EQ(lag.FilterUpdate(1, 0.1), 0.36);
    // 0.6 is longer than the time constant of 0.5, so the step ends on the input; without that
    // limit it would overshoot to 0.36 + 1.2 * 0.64 = 1.128.
    EXPECT_DOUBLE_EQ(lag.Filter(1, 0.6), 1.0);
    double y = 0;
    lag.FilterPreset(0);
    for (int i = 0; i < 2000; ++i)
        y = lag.FilterUpdate(3, 0.01);
    EXPECT_NEAR(y, 3, 1e-6);
}

TEST(EngineeringFilter, WashoutAndLeadLag)
{
    EngineeringFilter washout(2, 1.0, 1.0);
    washout.FilterPreset(0);
    // The state moves to 0.1 and the output is the input less the state.
    EXPECT_NEAR(washout.FilterUpdate(1, 0.1), 0.9, 1e-9);
    double y = 1;
    for (int i = 0; i < 300; ++i)
        y = washout.FilterUpdate(1, 0.1);
    EXPECT_NEAR(y, 0, 1e-9);

    EngineeringFilter leadLag(1, 2.0, 1.0);
    leadLag.FilterPreset(0);
    // 0.1 from the state plus (1 - 0.1) * 2.0 for the lead gives 1.9.
    EXPECT_NEAR(leadLag.FilterUpdate(1, 0.1), 1.9, 1e-9);
    for (int i = 0; i < 300; ++i)
        y = leadLag.FilterUpdate(1, 0.1);
    EXPECT_NEAR(y, 1, 1e-9);

    EngineeringFilter zeroType(0, 1.0, 1.0);
    EXPECT_EQ(zeroType.GetType(), EngineeringFilter::kWashout);
}

TEST(EngineeringFilter, ParameterRecordReservedTypesAndFirstConstant)
{
    FilterParameters p;
    p.filterType = 0;
    p.firstConstant = 0.5;
    p.timeStep = 0.1;
    EngineeringFilter fromRecord(p);
    EXPECT_DOUBLE_EQ(fromRecord.Run(1), 0.2);

    p.filterType = 3;
    EngineeringFilter reserved(p);
    reserved.FilterPreset(4);
    // A reserved type puts out 0 and leaves the preset state alone.
    EXPECT_DOUBLE_EQ(reserved.FilterUpdate(1, 0.1), 0);
    EXPECT_DOUBLE_EQ(reserved.GetState(), 4);

    EngineeringFilter lag(0.5);
    lag.SetFirstConstant(-1);
    EXPECT_DOUBLE_EQ(lag.GetFirstConstant(), 0.5);
    lag.SetFirstConstant(2);
    EXPECT_DOUBLE_EQ(lag.GetFirstConstant(), 2);
}

TEST(EngineeringFilter, FreeForms)
{
    FilterRecord r{0, 0, 0, 0, 1.0, 1.0, 0, 0.1};
    EXPECT_DOUBLE_EQ(FilterLag(1, r), 0.1);
    // The lag step before it left no trace in r: from a state of 0.1 the washout would give 0.81.
    EXPECT_DOUBLE_EQ(FilterWashout(1, r), 0.9);
    FilterRecord ll{0, 0, 0, 0, 2.0, 1.0, 0, 0.1};
    EXPECT_DOUBLE_EQ(FilterLeadLag(1, ll), 0.1 + 0.9 * 2.0);
}

} // namespace
