/*
 * Checks how the display manager places, initialises, prepares and draws its screens, with no real
 * painting. Fake screens stand at its entries and write their calls into one shared log, so a test
 * can compare the order of calls across screens. The arguments they keep show which placement and
 * which records reached them. The fixture attaches the fakes before each test; the test then
 * drives the manager and reads the log or the kept arguments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/SimulationFields.h"
#include "trainer/DisplayManager.h"

namespace {

using kestro::DisplayManager;

// Keeps only the arguments of the latest call of each kind, while the log grows until a test
// clears it.
class FakeScreen : public kestro::ManagedScreen {
public:
    explicit FakeScreen(std::vector<std::string>* log, const char* name) : m_log(log), m_name(name) {}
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
    // A null record is logged differently, so an expected "page" entry also proves that a record
    // was passed.
    void UpdatePage(uint8_t* r) override { Log(r != nullptr ? "page" : "page null"); }
    void Update(uint8_t* pfd, uint8_t* fma) override
    {
        pfdRecord = pfd;
        fmaRecord = fma;
        Log("update");
    }
    void Draw(uint8_t* r, CDC*) override
    {
        ndRecord = r;
        Log("draw");
    }

    DisplayHeadInitRecord head;
    kestro::SideScreenInitRecord side;
    uint8_t* pfdRecord = nullptr;
    uint8_t* fmaRecord = nullptr;
    uint8_t* ndRecord = nullptr;

private:
    void Log(const std::string& s) { m_log->push_back(std::string(m_name) + " " + s); }
    std::vector<std::string>* m_log;
    const char* m_name;
};

class DisplayManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<SimBlock>();
        m_sim->Clear();
        const char* names[DisplayManager::Entries] = {"pfd1", "pfd2", "nd1", "nd2", "sd", "ewd", "-", "-", "data"};
        // Entries 6 and 7 get a fake too, which keeps an index into m_screens equal to the entry
        // number, but the manager is not given them and has to cope with no screen there.
        for (int i = 0; i < DisplayManager::Entries; ++i) {
            m_screens.push_back(std::make_unique<FakeScreen>(&m_log, names[i]));
            if (i != 6 && i != 7)
                m_manager.SetScreen(i, m_screens.back().get());
        }
    }
    const FakeScreen& Screen(int entry) { return *m_screens[entry]; }

    std::unique_ptr<SimBlock> m_sim;
    std::vector<std::string> m_log;
    // Declared after the log these fakes point to and before the manager that holds plain pointers
    // to them, so destruction runs in a safe order: manager, fakes, log.
    std::vector<std::unique_ptr<FakeScreen>> m_screens;
    DisplayManager m_manager;
    BaseDisplay m_canvas;
};

TEST_F(DisplayManagerTest, PlacesTheScreensByLayout)
{
    struct Case {
        int layout;
        int pfd[2];
        int nd[2];
        int data[2];
    };
    // Layout 7 is expected to give the same places as layout 2; layout 1 differs from them only in
    // the ND's left edge, 430 instead of 418.
    const Case cases[] = {{2, {27, 228}, {418, 228}, {892, 12}},
                          {0, {690, 218}, {328, 218}, {700, 12}},
                          {1, {27, 228}, {430, 228}, {892, 12}},
                          {7, {27, 228}, {418, 228}, {892, 12}}};
    // One manager goes through all the layouts, so a later Initialise must replace the placement
    // left by the one before.
    for (const Case& c : cases) {
        m_manager.SetLayout(c.layout);
        ASSERT_TRUE(m_manager.Initialise(m_sim.get(), &m_canvas));
        EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.left, c.pfd[0]) << c.layout;
        EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.top, c.pfd[1]);
        // The screens are 337 pixels wide and high in every layout: in layout 0 the PFD runs from
        // 690 to 1027.
        EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.right, c.pfd[0] + 337);
        EXPECT_EQ(Screen(DisplayManager::NdSide1).side.left, c.nd[0]);
        EXPECT_EQ(Screen(DisplayManager::NdSide1).side.bottom, c.nd[1] + 337);
        EXPECT_EQ(Screen(DisplayManager::DataScreen).head.left, c.data[0]);
        EXPECT_EQ(Screen(DisplayManager::DataScreen).head.top, c.data[1]);
        EXPECT_DOUBLE_EQ(m_manager.GetScale(), 337.0 / 800.0);
    }
}

TEST_F(DisplayManagerTest, InitialisesScreensInOrderWithTheirIndices)
{
    m_sim->Set(LargeFont, int32_t{16});
    ASSERT_TRUE(m_manager.Initialise(m_sim.get(), &m_canvas));
    // The order is part of the check. The index a screen is given need not be its entry: nd1 gets
    // 2 and pfd1 gets 0, but the data screen at entry 8 gets 9, and sd and ewd get none.
    const std::vector<std::string> expected = {
        "sd init",          "nd1 init side 0", "nd1 index 2", "nd1 pages",        "nd2 init side 1",
        "nd2 index 3",      "nd2 pages",       "ewd init",    "pfd1 init side 0", "pfd1 index 0",
        "pfd2 init side 1", "pfd2 index 1",    "data init",   "data index 9"};
    EXPECT_EQ(m_log, expected);
    EXPECT_EQ(Screen(DisplayManager::NdSide1).side.canvas, nullptr) << "the NDs draw through their own picture";
    EXPECT_EQ(Screen(DisplayManager::PfdSide1).side.canvas, &m_canvas);
    EXPECT_EQ(Screen(DisplayManager::PfdSide2).side.sim, m_sim.get());
    EXPECT_DOUBLE_EQ(m_canvas.GetScale(), 337.0 / 800.0);
    // Record numbers are not entry numbers either: the first ND's data is record 3, though nd1
    // stands at entry 2.
    EXPECT_EQ(m_manager.GetRecord(3), m_sim->Record(NdDataRecords[0]).Bytes());
    EXPECT_EQ(m_manager.GetRecord(8), m_sim->Record(PfdDataRecord2).bytes);
    EXPECT_EQ(m_manager.GetRecord(1), m_sim->Record(PfdOutputCaptain).Bytes());
}

TEST_F(DisplayManagerTest, EachLayoutDrawsItsSidesPfdAndNdFromTheirOwnRecords)
{
    struct Case {
        int layout;
        const char* pfd;
        int entry;
        uint8_t* record;
        uint8_t* fma;
        const char* ndPage;
        const char* ndDraw;
        int ndEntry;
        uint8_t* ndRecord;
    } cases[] = {
        {2, "pfd1 update", DisplayManager::PfdSide1, m_sim->Record(PfdOutputCaptain).Bytes(),
         m_sim->Record(PfdDataRecord2).bytes, "nd1 page", "nd1 draw", DisplayManager::NdSide1,
         m_sim->Record(NdDataRecords[0]).Bytes()},
        {0, "pfd2 update", DisplayManager::PfdSide2, m_sim->Record(PfdOutputFirstOfficer).Bytes(),
         m_sim->Record(DisplayRecord9).bytes, "nd2 page", "nd2 draw", DisplayManager::NdSide2,
         m_sim->Record(NdDataRecords[1]).Bytes()},
    };
    for (const Case& c : cases) {
        m_manager.SetLayout(c.layout);
        m_manager.Prepare();
        m_manager.Initialise(m_sim.get(), &m_canvas);
        m_manager.SelectNdPictures(136, 136);
        m_manager.SetPfdTapeBitmaps(133, 134);
        // Drops the calls made while setting up, so that the comparison below sees the drawing
        // pass alone.
        m_log.clear();
        m_manager.DrawFirstSide(nullptr);
        // The whole log is compared, which also proves that the other side's PFD and ND and the
        // sd, ewd and data screens get no call in this pass.
        EXPECT_EQ(m_log, (std::vector<std::string>{c.ndPage, c.pfd, c.ndDraw})) << c.layout;
        EXPECT_EQ(Screen(c.ndEntry).ndRecord, c.ndRecord) << c.layout;
        EXPECT_EQ(Screen(c.entry).pfdRecord, c.record) << c.layout;
        EXPECT_EQ(Screen(c.entry).fmaRecord, c.fma) << c.layout;
    }
}

TEST_F(DisplayManagerTest, PreparesBothPfds)
{
    m_manager.Prepare();
    // Only nd1 is told the fit, and preparing needs no Initialise beforehand.
    EXPECT_EQ(m_log, (std::vector<std::string>{"nd1 fit 10", "pfd1 prepare", "pfd2 prepare"}));
    m_log.clear();
    m_manager.SelectNdPictures(136, 137);
    m_manager.SetPfdTapeBitmaps(133, 134);
    // Each ND takes its own picture number, whereas both PFDs share one pair of tape bitmaps.
    EXPECT_EQ(m_log, (std::vector<std::string>{"nd1 picture 136", "nd2 picture 137", "pfd1 tapes 133 134",
                                               "pfd2 tapes 133 134"}));
}

} // namespace
