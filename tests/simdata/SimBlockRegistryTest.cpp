// Runs the one layout check over every field declared in the shared block
// (simdata/Registry.h gathers them).
#include <gtest/gtest.h>

#include <string>

#include "simdata/CockpitFields.h"
#include "simdata/Registry.h"

TEST(SimBlockLayout, EverySubsystemsFieldsFitTheMapAndShareNoUndeclaredBytes)
{
    for (const std::string& p : CheckSimLayout(kSimFieldRegistries))
        ADD_FAILURE() << p;
}

TEST(SimBlockLayout, PanelRecordsLieWhereAutoflightAndTheDisplaysLookForThem)
{
    EXPECT_EQ(EfisPanelOutputA320[1].offset, 126664u + 36u);
    EXPECT_EQ(EfisPanelInputA320[1].offset, 126063u + 18u);
    EXPECT_EQ(FcuPanelOutputA320.offset + sizeof(FcuPanelOutputRecord), EfisPanelOutputA320.offset);
    EXPECT_EQ(FcuPanelOutputFit7.offset + sizeof(FcuPanelOutputRecord), EfisPanelOutputFit7.offset);
}
