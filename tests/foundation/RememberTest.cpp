/*
 * Pins down when a remembered value counts as changed, risen or fallen: Set stores a new value,
 * and the tests compare it with the value last accepted, by Accept or by an edge test.
 */
#include <gtest/gtest.h>

#include "foundation/Remember.h"

TEST(Remember, BooleanRisingEdgeOnce)
{
    Zelk_Remember r;
    EXPECT_FALSE(r.GetBool());
    EXPECT_EQ(r.GetInt(), -1);
    r.Set(true);
    EXPECT_TRUE(r.BecameSet());
    r.Set(true);
    EXPECT_FALSE(r.BecameSet());
    EXPECT_FALSE(r.IsRisingEdge());
    r.Set(false);
    // This false reading is itself accepted; were it not, the previous value would stay true and
    // the next Set(true) would be no rise.
    EXPECT_FALSE(r.IsRisingEdge());
    r.Set(true);
    EXPECT_TRUE(r.IsRisingEdge());
    EXPECT_EQ(r.Delta(), 0);
}

TEST(Remember, IntegerZeroChangesButDoesNotBecomeSet)
{
    Zelk_Remember a;
    a.Set(0);
    // An untouched object holds -1, so a first 0 is a change.
    EXPECT_TRUE(a.Changed());
    Zelk_Remember b;
    b.Set(0);
    EXPECT_FALSE(b.BecameSet());
    EXPECT_FALSE(b.Changed()); // accepted by BecameSet
}

TEST(Remember, FallingEdgeRepeatsUntilAccepted)
{
    Zelk_Remember r;
    r.Set(true).Accept();
    r.Set(false);
    EXPECT_TRUE(r.BecameClear(false));
    EXPECT_TRUE(r.BecameClear(false));
    EXPECT_TRUE(r.BecameClear(true));
    EXPECT_FALSE(r.BecameClear(true));
    r.Set(true);
    EXPECT_TRUE(r.BecameSet(false));
    EXPECT_TRUE(r.BecameSet(false));
}

TEST(Remember, DeltaAndKindsKeptApart)
{
    Zelk_Remember r;
    r.Set(5).Accept();
    r.Set(8);
    EXPECT_EQ(r.Delta(), 3);
    EXPECT_EQ(r.GetInt(), 8);
    // A boolean assignment switches the tests to the boolean values.
    r.Set(false);
    EXPECT_EQ(r.Delta(), 0);
    EXPECT_FALSE(r.Changed());
    r.Set(8);
    EXPECT_TRUE(r.Changed()); // integer previous is still 5
    EXPECT_FALSE(r.BecameClear(true));
}
