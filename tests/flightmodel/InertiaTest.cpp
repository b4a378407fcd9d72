#include "flightmodel/Inertia.h"

#include <gtest/gtest.h>

#include <string>

#include "flightmodel/FilterSteps.h"
#include "flightmodel/Wind.h"

namespace {

TEST(CInertia, RowsByTypeAndVariant)
{
    struct Case {
        int type, variant;
        const char* name;
        double basicMass, ixx;
    };
    for (Case c : {Case{10, 0, "A320-200", 52600, 1693312}, Case{13, 2, "A320-200", 52600, 1693312},
                   Case{7, 1, "A330-200", 156950, 11500562}, Case{9, 0, "A330-200", 122727, 11500562},
                   Case{11, 3, "A321-200", 62800, 1693312}, Case{12, -1, "A319-100", 58500, 1693312},
                   Case{15, 1, "N250-100", 10740, 10000}, Case{2, 0, "B747-400 ", 765432, 7654321},
                   Case{6, 2, "B747-400 ", 500000, 9000000}}) {
        CInertia i(c.type, c.variant);
        EXPECT_EQ(std::string(i.GetName()), c.name) << c.type;
        EXPECT_DOUBLE_EQ(i.GetBasicMass(), c.basicMass) << c.type;
        EXPECT_DOUBLE_EQ(i.GetIxx(), c.ixx) << c.type;
        EXPECT_DOUBLE_EQ(i.GetMass(), c.basicMass) << c.type;
        EXPECT_DOUBLE_EQ(i.GetWeight(), c.basicMass * 9.8065) << c.type;
    }
}

TEST(CInertia, LoadAndBasicMass)
{
    CInertia i(10, 0);
    i.SetLoadMass(10000.0);
    EXPECT_DOUBLE_EQ(i.GetMass(), 62600.0);
    EXPECT_DOUBLE_EQ(i.GetWeight(), 62600.0 * 9.8065);
    i.SetBasicMass(0.5);
    EXPECT_DOUBLE_EQ(i.GetBasicMass(), 52600.0);
    i.SetBasicMass(60000.0);
    EXPECT_DOUBLE_EQ(i.GetMass(), 62600.0); // until the next load mass
    i.SetLoadMass(10000.0);
    EXPECT_DOUBLE_EQ(i.GetMass(), 70000.0);
}

TEST(Wind, StoredVectorAndBodyAxes)
{
    Wind w;
    double v[3] = {1.0, 1.0, 1.0};
    w.GetWind(v);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[2], 0.0);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double yaw90[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    w.SetWind(3.0, -4.0, 0.5);
    w.SetDirectionCosines(identity);
    w.GetBodyWind(v);
    EXPECT_DOUBLE_EQ(v[0], 3.0);
    EXPECT_DOUBLE_EQ(v[1], -4.0);
    EXPECT_DOUBLE_EQ(v[2], 0.5);
    w.SetDirectionCosines(yaw90); // heading east: a northward wind blows to the left
    w.GetBodyWind(v);
    EXPECT_DOUBLE_EQ(v[0], -4.0);
    EXPECT_DOUBLE_EQ(v[1], -3.0);
}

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
