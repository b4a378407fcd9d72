// The model base: the freeze byte stops only the models that honour it, a
// model without a block does nothing, the model-table slot is filled from
// the class, and the class's idents are reported once however many objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "foundation/SimFields.h"
#include "foundation/SimModel.h"
#include "foundation/VersionIdent.h"

namespace {

// Leaves honoursFreeze unset, and the freeze test expects HonoursFreeze() to be true, so honouring
// is what a class gets by default.
SimModelClass s_frozenClass{.ident = "%Z% FrozenModel Zelk9 FrozenModel.cpp $Revision: 1.1 $",
                            .slot = 31,
                            .tableName = "FROZEN",
                            .tableVersion = "1.1",
                            .tableDescription = "stops while frozen"};
// Names no slot, so GetModelSlot() is expected to be 0 for it: slot 0 means that no table entry is
// filled.
SimModelClass s_runningClass{.ident = "%Z% RunningModel Zelk9 RunningModel.cpp $Revision: 1.2 $",
                             .headerIdent = "%Z% RunningModel Zelk9 RunningModel.h $Revision: 1.3 $",
                             .honoursFreeze = false};

// Counts its own updates, so the test sees that Step ran Update.
class CountingModel : public SimModel {
public:
    CountingModel(SimBlock* sim, SimModelClass& modelClass) : SimModel(sim, modelClass) {}
    int updates = 0;
    double lastDt = 0.0;

protected:
    // Runs only when Step lets it through, so after a frozen step both fields still hold the
    // values of the last real update.
    void Update(double dt) override
    {
        ++updates;
        lastDt = dt;
    }
};

struct SimModelFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    void SetUp() override { sim->Clear(); }
};

TEST_F(SimModelFixture, FreezeStopsOnlyTheModelsThatHonourIt)
{
    CountingModel frozen(sim.get(), s_frozenClass);
    CountingModel running(sim.get(), s_runningClass);
    struct Case {
        uint8_t freeze;
        int frozenUpdates;
        int runningUpdates;
    };
    // Cumulative counts after each step.
    for (Case c : {Case{0, 1, 1}, Case{1, 1, 2}, Case{1, 1, 3}, Case{0, 2, 4}}) {
        // The byte goes 0, 1, 1, 0: the frozen model counts 1, 1, 1, 2 and the running one 1, 2,
        // 3, 4. The last step shows that a freeze pauses a model and does not end it.
        sim->Set(FreezeByte, c.freeze);
        frozen.Step(0.25);
        running.Step(0.5);
        // The braces turn the uint8_t into an int, which prints as a number and not as a raw
        // character.
        EXPECT_EQ(frozen.updates, c.frozenUpdates) << int{c.freeze};
        EXPECT_EQ(frozen.GetUpdateCount(), c.frozenUpdates);
        EXPECT_EQ(running.updates, c.runningUpdates);
    }
    EXPECT_DOUBLE_EQ(frozen.lastDt, 0.25);
    EXPECT_DOUBLE_EQ(frozen.GetLastTimeStep(), 0.25);
    EXPECT_DOUBLE_EQ(running.GetLastTimeStep(), 0.5);
    EXPECT_TRUE(frozen.HonoursFreeze());
    EXPECT_FALSE(running.HonoursFreeze());
}

TEST_F(SimModelFixture, WithoutABlockNothingRunsAndNothingIsWritten)
{
    // This class honours the freeze, and the freeze byte lives in the block, so Step has to notice
    // the missing block before it reads the byte.
    CountingModel model(nullptr, s_frozenClass);
    model.Step(0.1);
    EXPECT_EQ(model.updates, 0);
    EXPECT_EQ(model.GetUpdateCount(), 0);
    EXPECT_EQ(model.GetSimBlock(), nullptr);
}

TEST_F(SimModelFixture, TheClassFillsItsModelTableSlot)
{
    CountingModel model(sim.get(), s_frozenClass);
    EXPECT_EQ(model.GetModelSlot(), 31);
    // No Step has run, so construction alone must have filled the entry.
    const InitMessageSlot& slot = sim->Record(ModelTable[31]);
    EXPECT_STREQ(slot.name, "FROZEN");
    EXPECT_STREQ(slot.version, "1.1");
    EXPECT_STREQ(slot.description, "stops while frozen");
    // A class without a slot leaves the table alone.
    CountingModel other(sim.get(), s_runningClass);
    EXPECT_EQ(other.GetModelSlot(), 0);
    // A slot of 0 taken as an index would have written here.
    EXPECT_EQ(sim->Record(ModelTable[0]).name[0], '\0');
}

TEST(SimModelIdents, ReportedOnceForTheClass)
{
    TempFolder folder;
    const std::string report = folder.File("Zelk-P-0025.txt");
    SimModelClass reported{.ident = "%Z% ReportedModel Zelk9 ReportedModel.cpp $Revision: 2.1 $",
                           .headerIdent = "%Z% ReportedModel Zelk9 ReportedModel.h $Revision: 2.2 $"};
    ASSERT_TRUE(ConfigControl(report.c_str()));
    {
        // The first two models are gone before the third is built: the once-only mark is kept in
        // the class, not in an object.
        CountingModel first(nullptr, reported);
        CountingModel second(nullptr, reported);
    }
    CountingModel third(nullptr, reported);
    CloseConfigReport();
    const std::string text = folder.Read("Zelk-P-0025.txt");
    for (const char* file : {"ReportedModel.cpp", "ReportedModel.h"}) {
        // The file name with its extension occurs once in its ident, while the bare ReportedModel
        // occurs twice, so a second hit means a second report.
        size_t first = text.find(file);
        ASSERT_NE(first, std::string::npos) << text;
        EXPECT_EQ(text.find(file, first + 1), std::string::npos) << text;
    }
    EXPECT_TRUE(reported.registered);
}

} // namespace
