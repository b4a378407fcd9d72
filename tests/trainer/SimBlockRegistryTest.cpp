// Runs the one layout check over every field that the subsystems declare in
// the shared block (trainer/SimFieldRegistries.h gathers them). It lives with
// the trainer's tests because the trainer is the one layer that sees every
// subsystem.
#include <gtest/gtest.h>

#include <string>

#include "cockpit/SimFields.h"
#include "trainer/SimFieldRegistries.h"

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
