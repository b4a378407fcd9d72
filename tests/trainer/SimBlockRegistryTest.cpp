// Gathers every field that the subsystems declare in the shared block and
// runs the one layout check over all of them together. It lives with the
// trainer's tests because the trainer is the one layer that sees every
// subsystem.
//
// To add a subsystem: include its SimFields.h below and add one line to
// kRegistries.
#include <gtest/gtest.h>

#include <string>

#include "autoflight/SimFields.h"
#include "cockpit/SimFields.h"
#include "displays/SimFields.h"
#include "displays/ecam_data/EcamRecords.h"
#include "engines/SimFields.h"
#include "flightcontrols/SimFields.h"
#include "flightmodel/SimFields.h"
#include "fmgc/SimFields.h"
#include "foundation/SimFields.h"
#include "foundation/SimLayoutCheck.h"
#include "mcdu/SimFields.h"
#include "systems/SimFields.h"
#include "trainer/SimFields.h"

namespace {

const SimFieldRegistry kRegistries[] = {
    {"foundation", kFoundationSimFields},
    {"trainer", kTrainerSimFields},
    {"fmgc", kFmgcSimFields},
    {"cockpit", kCockpitSimFields},
    {"flightmodel", kFlightModelSimFields},
    {"environment", kEnvironmentSimFields},
    {"mcdu", kMcduSimFields},
    {"autoflight", kAutoflightSimFields},
    {"displays", kDisplaysSimFields},
    {"ecam data", kEcamDataSimFields},
    {"engines", kEnginesSimFields},
    {"flightcontrols", kFlightControlsSimFields},
    {"systems", kSystemsSimFields},
};

} // namespace

TEST(SimBlockLayout, EverySubsystemsFieldsFitTheMapAndShareNoUndeclaredBytes)
{
    for (const std::string& p : CheckSimLayout(kRegistries))
        ADD_FAILURE() << p;
}

TEST(SimBlockLayout, PanelRecordsLieWhereAutoflightAndTheDisplaysLookForThem)
{
    EXPECT_EQ(EfisPanelOutputA320[1].offset, 126664u + 36u);
    EXPECT_EQ(EfisPanelInputA320[1].offset, 126063u + 18u);
    EXPECT_EQ(FcuPanelOutputA320.offset + sizeof(FcuPanelOutputRecord), EfisPanelOutputA320.offset);
    EXPECT_EQ(FcuPanelOutputFit7.offset + sizeof(FcuPanelOutputRecord), EfisPanelOutputFit7.offset);
}
