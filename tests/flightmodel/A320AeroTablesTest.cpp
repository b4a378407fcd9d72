/*
 * Checks the aerodynamic lookup tables against worked numbers. A list of cases pairs a lookup with
 * the value it must return, covering interpolation between breakpoints, arguments past the ends of
 * a table, and the difference of two tables. Another test sweeps Mach at zero dynamic pressure,
 * where four ratio tables must give 1, and the last pins the table count. The lookup tests build
 * their own set of tables and only read from it.
 */
#include "flightmodel/A320AeroTables.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Worked values of the tables, inside and beyond their breakpoints.
TEST(A320AeroTables, WorkedValuesAndEndsHeld)
{
    A320AeroTables t;
    struct Case {
        const char* what;
        // A std::function lets one- and two-argument lookups share the array. The lambdas capture
        // t by reference, so t has to outlive the cases.
        std::function<double()> lookup;
        double expected;
        double tolerance;
    };
    // An expected value that is no short decimal stays a formula: CLPDOT at Mach 0.5 is 0.0003
    // plus 0.3 / 0.55 of a 0.0001 step, about 0.000354545.
    const Case cases[] = {
        {"KD(0.85) halfway between 0.39 and 0.55", [&] { return t.KD.Lookup1D(0.85); }, 0.47, 1e-12},
        {"FV(7500 Pa, 0.45)", [&] { return t.FV.Lookup2D(7500.0, 0.45); }, 0.956775, 1e-12},
        {"CLDA(30, 20): the alpha 14 row held", [&] { return t.CLDA.Lookup2D(30.0, 20.0); }, -0.0268, 1e-12},
        {"CLDA(0, 7)", [&] { return t.CLDA.Lookup2D(0.0, 7.0); }, 0.0, 1e-12},
        {"CD0 below its first Mach", [&] { return t.CD0.Lookup1D(0.05); }, 0.00085, 1e-12},
        {"CD0 beyond its last Mach", [&] { return t.CD0.Lookup1D(1.2); }, 0.1, 1e-12},
        {"CLH(45, 1.0): both ends held", [&] { return t.CLH.Lookup2D(45.0, 1.0); }, 0.0014, 1e-12},
        {"CLH(14, 0)", [&] { return t.CLH.Lookup2D(14.0, 0.0); }, 1.0, 1e-12},
        {"CLW flap 40 at Mach 0.9 holds its 0.4 row", [&] { return t.CLW40.Lookup2D(0.0, 0.9); }, 1.1, 1e-12},
        {"CDGEAR(0.45)", [&] { return t.CDGEAR.Lookup1D(0.45); }, 0.0075, 1e-12},
        {"KDR within 10 deg", [&] { return t.KDR.Lookup1D(-7.0); }, 0.9, 1e-12},
        {"KDR beyond 30 deg", [&] { return t.KDR.Lookup1D(45.0); }, 1.0, 1e-12},
        {"CLDS(0, 45)", [&] { return t.CLDS.Lookup2D(0.0, 45.0); }, 0.1, 1e-12},
        {"CLDS at no roll spoiler", [&] { return t.CLDS.Lookup2D(12.0, 0.0); }, 0.0, 1e-12},
        {"CLPTO(0, 0.2)", [&] { return t.CLPTO.Lookup2D(0.0, 0.2); }, -0.4665, 1e-12},
        {"CLPTO(20, 0.95): both ends held", [&] { return t.CLPTO.Lookup2D(20.0, 0.95); }, -0.5783, 1e-12},
        {"CLPDOT(30000 Pa, 0.5)", [&] { return t.CLPDOT.Lookup2D(30000.0, 0.5); }, 0.0003 + 0.0001 * 0.3 / 0.55, 1e-12},
        {"CNDR(0, 5)", [&] { return t.CNDR.Lookup2D(0.0, 5.0); }, -0.3, 1e-12},
        {"CMWR flap 15 equals flap 0 at Mach 0.4",
         [&] { return t.CMWR15.Lookup2D(10.0, 0.4) - t.CMWR0.Lookup2D(10.0, 0.4); }, 0.0, 1e-15},
        {"CYDR(-20, 20)", [&] { return t.CYDR.Lookup2D(-20.0, 20.0); }, 0.1369, 1e-12},
        {"CNR(15, 0.9)", [&] { return t.CNR.Lookup2D(15.0, 0.9); }, -0.5729, 1e-12},
    };
    // EXPECT_NEAR carries on after a failure, so one run reports each wrong row by its text.
    for (const Case& c : cases)
        EXPECT_NEAR(c.lookup(), c.expected, c.tolerance) << c.what;
}

TEST(A320AeroTables, ElasticRatiosAreOneAtZeroDynamicPressure)
{
    A320AeroTables t;
    for (double mach : {0.0, 0.3, 0.45, 0.6, 0.9}) {
        SCOPED_TRACE(mach);
        EXPECT_DOUBLE_EQ(t.CYBVER.Lookup2D(0.0, mach), 1.0);
        EXPECT_DOUBLE_EQ(t.FV.Lookup2D(0.0, mach), 1.0);
        EXPECT_DOUBLE_EQ(t.CYDRER.Lookup2D(0.0, mach), 1.0);
        EXPECT_DOUBLE_EQ(t.CLPER.Lookup2D(0.0, mach), 1.0);
    }
    // Held beyond 15000 Pa.
    EXPECT_DOUBLE_EQ(t.CLPER.Lookup2D(40000.0, 0.6), 1.0517);
}

TEST(A320AeroTables, FortyTwoTablesWithData)
{
    EXPECT_EQ(kA320AeroTableCount, 42);
}

} // namespace
