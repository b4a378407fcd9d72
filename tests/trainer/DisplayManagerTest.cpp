#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "foundation/SimFields.h"
#include "trainer/DisplayManager.h"
#include "trainer/SimFields.h"

namespace {

using kestro::DisplayManager;

class FakeScreen : public kestro::ManagedScreen {
public:
    explicit FakeScreen(std::vector<std::string>* log, const char* name) : log_(log), name_(name) {}
    void Initialise(const DisplayHeadInitRecord& r) override
    {
        head = r;
        Log("init");
    }
    void InitialiseSide(const kestro::SideScreenInitRecord& r) override
    {
        side = r;
        Log("init side " + std::to_string(r.side));
    }
    void SetScreenIndex(int i) override { Log("index " + std::to_string(i)); }
    void SetAircraftFit(int fit) override { Log("fit " + std::to_string(fit)); }
    void Prepare() override { Log("prepare"); }
    void SetUpPages() override { Log("pages"); }
    void SelectPictureResource(int id) override { Log("picture " + std::to_string(id)); }
    void SetAltitudeTapeBitmaps(int a, int b) override { Log("tapes " + std::to_string(a) + " " + std::to_string(b)); }
    void UpdatePage(uint8_t* r) override { Log(r != nullptr ? "page" : "page null"); }
    void Update(uint8_t*, uint8_t*) override { Log("update"); }
    void Draw(uint8_t*, CDC*) override { Log("draw"); }

    DisplayHeadInitRecord head;
    kestro::SideScreenInitRecord side;

private:
    void Log(const std::string& s) { log_->push_back(std::string(name_) + " " + s); }
    std::vector<std::string>* log_;
    const char* name_;
};

class DisplayManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim = std::make_unique<SimBlock>();
        sim->Clear();
        const char* names[DisplayManager::Entries] = {"pfd1", "pfd2", "nd1", "nd2", "sd", "ewd", "-", "-", "data"};
        for (int i = 0; i < DisplayManager::Entries; ++i) {
            screens.push_back(std::make_unique<FakeScreen>(&log, names[i]));
            if (i != 6 && i != 7)
                manager.SetScreen(i, screens.back().get());
        }
    }
    const FakeScreen& Screen(int entry) { return *screens[entry]; }

    std::unique_ptr<SimBlock> sim;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<FakeScreen>> screens;
    DisplayManager manager;
    BaseDisplay canvas;
};

TEST_F(DisplayManagerTest, PlacesTheScreensByLayout)
{
    struct Case {
        int layout;
        int pfd[2];
        int nd[2];
        int data[2];
    };
    const Case cases[] = {{2, {27, 228}, {418, 228}, {892, 12}},
                          {0, {690, 218}, {328, 218}, {700, 12}},
                          {1, {27, 228}, {430, 228}, {892, 12}},
                          {7, {27, 228}, {418, 228}, {892, 12}}};
    for (const Case& c : cases) {
        manager.SetLayout(c.layout);
        ASSERT_TRUE(manager.Initialise(sim.get(), &canvas));
        EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.left, c.pfd[0]) << c.layout;
        EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.top, c.pfd[1]);
        EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.right, c.pfd[0] + 337);
        EXPECT_EQ(Screen(DisplayManager::NdSide1).side.left, c.nd[0]);
        EXPECT_EQ(Screen(DisplayManager::NdSide1).side.bottom, c.nd[1] + 337);
        EXPECT_EQ(Screen(DisplayManager::DataScreen).head.left, c.data[0]);
        EXPECT_EQ(Screen(DisplayManager::DataScreen).head.top, c.data[1]);
        EXPECT_DOUBLE_EQ(manager.GetScale(), 337.0 / 800.0);
    }
}

TEST_F(DisplayManagerTest, InitialisesScreensInOrderWithTheirIndices)
{
    sim->Set(LargeFont, int32_t{16});
    ASSERT_TRUE(manager.Initialise(sim.get(), &canvas));
    const std::vector<std::string> expected = {
        "sd init",          "nd1 init side 0", "nd1 index 2", "nd1 pages",        "nd2 init side 1",
        "nd2 index 3",      "nd2 pages",       "ewd init",    "pfd1 init side 0", "pfd1 index 0",
        "pfd2 init side 1", "pfd2 index 1",    "data init",   "data index 9"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(Screen(DisplayManager::NdSide1).side.canvas, nullptr) << "the NDs draw through their own picture";
    EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.canvas, &canvas);
    EXPECT_EQ(Screen(DisplayManager::PfdSide2).side.sim, sim.get());
    EXPECT_DOUBLE_EQ(canvas.GetScale(), 337.0 / 800.0);
    EXPECT_EQ(manager.GetRecord(3), sim->Record(NdDataRecords[0]).bytes);
    EXPECT_EQ(manager.GetRecord(8), sim->Record(PfdDataRecord2).bytes);
    EXPECT_EQ(manager.GetRecord(1), sim->Record(PfdDataRecord).bytes);
}

TEST_F(DisplayManagerTest, OnlyTheFirstSideIsDrawn)
{
    manager.Prepare();
    manager.Initialise(sim.get(), &canvas);
    manager.SelectNdPictures(136, 136);
    manager.SetPfdTapeBitmaps(133, 134);
    log.clear();
    manager.DrawFirstSide(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"nd1 page", "pfd1 update", "nd1 draw"}));
}

TEST_F(DisplayManagerTest, PreparesTheFirstSide)
{
    manager.Prepare();
    EXPECT_EQ(log, (std::vector<std::string>{"nd1 fit 10", "pfd1 prepare"}));
    log.clear();
    manager.SelectNdPictures(136, 137);
    manager.SetPfdTapeBitmaps(133, 134);
    EXPECT_EQ(log, (std::vector<std::string>{"nd1 picture 136", "nd2 picture 137", "pfd1 tapes 133 134",
                                             "pfd2 tapes 133 134"}));
}

} // namespace
