/*
 * Checks which row of masses and inertias a type and variant select in CInertia, and how basic
 * mass and load mass make up the total mass and weight.
 */
#include "flightmodel/Inertia.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CInertia, RowsByTypeAndVariant)
{
    struct Case {
        int type, variant;
        const char* name;
        double basicMass, ixx;
    };
    // No load has been set yet, so the mass equals the basic mass. The blank at the end of
    // "B747-400 " belongs to the name.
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
        EXPECT_DOUBLE_EQ(i.GetWeight(), c.basicMass * kGravity) << c.type;
    }
}

TEST(CInertia, LoadAndBasicMass)
{
    CInertia i(10, 0);
    i.SetLoadMass(10000.0);
    EXPECT_DOUBLE_EQ(i.GetMass(), 62600.0);
    EXPECT_DOUBLE_EQ(i.GetWeight(), 62600.0 * kGravity);
    // A basic mass of 0.5 is refused and the old one stays.
    i.SetBasicMass(0.5);
    EXPECT_DOUBLE_EQ(i.GetBasicMass(), 52600.0);
    i.SetBasicMass(60000.0);
    EXPECT_DOUBLE_EQ(i.GetMass(), 62600.0); // until the next load mass
    // SetLoadMass forms the total, here 60000 + 10000 = 70000.
    i.SetLoadMass(10000.0);
    EXPECT_DOUBLE_EQ(i.GetMass(), 70000.0);
}

} // namespace
