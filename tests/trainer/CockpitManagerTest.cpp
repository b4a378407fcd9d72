/*
 * Tests how CockpitManager places, steps, draws and saves its cockpit panels, with a fake MCDU
 * standing in for the real one. The fixture gives the panels a cleared shared SimBlock, builds
 * managers on the fake, and feeds them mouse input. Results are then read from three places: the
 * fake's call log, the panels themselves, and the output records in the SimBlock. The FCU section
 * tests go through real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/PanelPosition.h"
#include "common/PanelPictureFolder.h"
#include "common/TempFolder.h"
#include "foundation/SettingsFile.h"
#include "simdata/CockpitFields.h"
#include "trainer/CockpitManager.h"

namespace {

using kestro::CockpitManager;

// Records what the manager asks of the MCDU.
class FakeMcdu : public kestro::CockpitMcdu {
public:
    void SetAircraftFit(int fit) override { calls.push_back("fit " + std::to_string(fit)); }
    bool Initialise(const char*, int top, int left, int side) override
    {
        // Logs top before left, the reverse of the left, top pairs in the placement test's table.
        calls.push_back("init " + std::to_string(top) + " " + std::to_string(left) + " " + std::to_string(side));
        return succeed;
    }
    const char* GetErrorText() override { return "MCDU pictures missing"; }
    void PlaceScreen(const kestro::McduScreenPlacement& p) override { placed = p; }
    void RefreshScreenCopy() override { calls.push_back("refresh"); }
    void Update(const CockpitMouseRecord*) override { calls.push_back("update"); }
    void Draw(CDC*) override { calls.push_back("draw"); }
    void TypeCharacter(char c) override { typed += c; }

    // Calls in the order they arrive, so tests can check sequence as well as content. Screen
    // placement and typed characters are kept apart and leave no entry here.
    std::vector<std::string> calls;
    kestro::McduScreenPlacement placed;
    std::string typed;
    // Result of Initialise; a test clears it to make the MCDU the panel that fails.
    bool succeed = true;
};

// Fixture owning the simulation block and the fake MCDU. Managers made in a test hold pointers to
// the fake and are locals, so they are gone before the fixture's members are destroyed.
class CockpitManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<SimBlock>();
        m_sim->Clear();
        BasePanel::SetSharedMemory(m_sim.get());
        // Panel positions keep state shared between tests, so it is reset before each one.
        CPanelPosition::ResetShared();
    }
    // BasePanel's pointer is shared and outlives the fixture, so it is cleared before m_sim frees
    // the block.
    void TearDown() override { BasePanel::SetSharedMemory(nullptr); }

    std::unique_ptr<CockpitManager> Make(int layout)
    {
        auto m = std::make_unique<CockpitManager>();
        m->SetMcduPanels(&m_mcdu, nullptr);
        m->SetLayout(layout);
        // EXPECT rather than ASSERT, because ASSERT returns void and cannot be used in a function
        // with a return value.
        EXPECT_TRUE(m->Initialise(PanelPictureFolder().c_str())) << m->GetErrorText();
        return m;
    }
    void Step(CockpitManager& m, int state, int x, int y)
    {
        // The pointer position is set both here and in the mouse record below, so the two must
        // agree.
        CPanelPosition::SetPointer(0, 0, x, y);
        m.StepPanels(RECT{}, CockpitMouseRecord{state, x, y});
    }
    void Paint(CockpitManager& m) { m.DrawPanels(nullptr); }

    std::unique_ptr<SimBlock> m_sim;
    FakeMcdu m_mcdu;
};

TEST_F(CockpitManagerTest, PlacesThePanelsForEachLayout)
{
    struct Case {
        int layout;
        int efis[2];
        int mcdu[2];
        int fcu[2];
        int side;
    };
    // Layout 7 expects the same places as layout 2, while layout 1 moves the EFIS to the right and
    // selects side 1.
    const Case cases[] = {{2, {-4, -4}, {780, 200}, {330, 0}, 0},
                          {1, {560, -4}, {-2, 194}, {-2, -6}, 1},
                          {7, {-4, -4}, {780, 200}, {330, 0}, 0}};
    for (const Case& c : cases) {
        // The fake is shared by all the layouts; without this, calls[0] would still belong to the
        // first one.
        m_mcdu.calls.clear();
        auto m = Make(c.layout);
        EXPECT_EQ(m->GetPlacement(CockpitManager::EfisEntry).left, c.efis[0]);
        EXPECT_EQ(m->GetPlacement(CockpitManager::EfisEntry).top, c.efis[1]);
        EXPECT_EQ(m->GetPlacement(CockpitManager::McduEntry).left, c.mcdu[0]);
        EXPECT_EQ(m->GetPlacement(CockpitManager::FcuEntry).left, c.fcu[0]);
        EXPECT_EQ(m->GetPlacement(CockpitManager::FcuEntry).width, 560);
        EXPECT_EQ(m->GetEfisPanel().GetSide(), c.side);
        // Controls sit at the panel's place plus their offset.
        EXPECT_EQ(m->GetFcuPanel().GetKnob(1).GetX(), c.fcu[0] + 145);
        EXPECT_EQ(m->GetFcuPanel().GetKnob(1).GetY(), c.fcu[1] + 100);
        // The button's offset depends on the side: layout 2 gives -4 + 96 = 92, layout 1 gives 560
        // + 194 = 754.
        EXPECT_EQ(m->GetEfisPanel().GetButton(CNavPanel::Cstr).GetX(), c.efis[0] + (c.side == 0 ? 96 : 194));
        ASSERT_GE(m_mcdu.calls.size(), 2u);
        EXPECT_EQ(m_mcdu.calls[0], "fit 13");
        // The fit must be set before Initialise, and the MCDU's own side stays 0 even when the
        // EFIS is on side 1.
        EXPECT_EQ(m_mcdu.calls[1], "init " + std::to_string(c.mcdu[1]) + " " + std::to_string(c.mcdu[0]) + " 0");
    }
}

TEST_F(CockpitManagerTest, McduScreenRectangles)
{
    BaseDisplay canvas;
    auto captain = Make(2);
    // Without a rectangle the screen follows the panel's place: 780 + 55 = 835 and 200 + 37 = 237,
    // with a size of 213 by 179.
    captain->SetUpMcduScreen(m_sim.get(), &canvas);
    EXPECT_EQ(m_mcdu.placed.left, 835);
    EXPECT_EQ(m_mcdu.placed.top, 237);
    EXPECT_EQ(m_mcdu.placed.right, 1048);
    EXPECT_EQ(m_mcdu.placed.bottom, 416);
    EXPECT_EQ(m_mcdu.placed.sim, m_sim.get());
    auto fo = Make(1);
    // An explicit rectangle is passed on as left, top, right, bottom.
    fo->SetUpMcduScreen(m_sim.get(), &canvas, 50, 233, 263, 412);
    EXPECT_EQ(m_mcdu.placed.left, 50);
    EXPECT_EQ(m_mcdu.placed.bottom, 412);
}

TEST_F(CockpitManagerTest, InitialisationStopsAtTheFirstFailingPanel)
{
    BasePanel::SetSharedMemory(nullptr);
    CockpitManager m;
    m.SetMcduPanels(&m_mcdu, nullptr);
    EXPECT_FALSE(m.Initialise(PanelPictureFolder().c_str()));
    EXPECT_STREQ(m.GetErrorText(), "CNavPanel::Initialise --> SharedMemory ptr not set");

    BasePanel::SetSharedMemory(m_sim.get());
    // With shared memory back, the EFIS no longer fails, and the MCDU's own error text must come
    // through the manager.
    m_mcdu.succeed = false;
    CockpitManager m2;
    m2.SetMcduPanels(&m_mcdu, nullptr);
    EXPECT_FALSE(m2.Initialise(PanelPictureFolder().c_str()));
    EXPECT_STREQ(m2.GetErrorText(), "MCDU pictures missing");
}

TEST_F(CockpitManagerTest, PanelsTakeTheMouseOnAlternateTurns)
{
    auto m = Make(2);
    m->RedrawFcu();
    // Drops the entries from initialisation so that only calls made by the steps are compared.
    m_mcdu.calls.clear();
    const int x = 330 + 145 + 40, y = 0 + 100 + 25; // right half of the heading knob
    // MCDU turn: the FCU does not see the click.
    Step(*m, MOUSE_LEFT_DOWN, x, y);
    EXPECT_EQ(m_mcdu.calls, (std::vector<std::string>{"refresh", "update"}));
    // Still the cleared value, as the FCU has not yet written its output record.
    EXPECT_EQ(m_sim->Record(FcuPanelOutputA320).headingDegrees, 0);
    // Panel turn: EFIS and FCU take it.
    Step(*m, MOUSE_LEFT_DOWN, x, y);
    // One click on the right half adds a degree to the default heading of 82.
    EXPECT_EQ(m_sim->Record(FcuPanelOutputA320).headingDegrees, 83);
    EXPECT_EQ(m_mcdu.calls.size(), 2u);
    // The EFIS record is copied to the other side after every turn.
    EXPECT_EQ(m_sim->Record(EfisPanelOutputA320[1]).baroReference, 1013.25f);
}

TEST_F(CockpitManagerTest, RedrawFcuShowsTheDefaults)
{
    auto m = Make(2);
    m->RedrawFcu();
    // Two idle steps give both the MCDU and the panels a turn before painting.
    Step(*m, MOUSE_CLEAR, 0, 0);
    Step(*m, MOUSE_CLEAR, 0, 0);
    Paint(*m);
    EXPECT_STREQ(m->GetFcuPanel().GetWindowText(3), "138");
    EXPECT_STREQ(m->GetFcuPanel().GetWindowText(2), "082");
    EXPECT_STREQ(m->GetFcuPanel().GetWindowText(0), "04000");
    EXPECT_EQ(m_mcdu.calls.back(), "draw");

    m->TypeMcduCharacter('A');
    m->TypeMcduCharacter('&');
    EXPECT_EQ(m_mcdu.typed, "A&");
}

class FcuSectionTest : public CockpitManagerTest {
protected:
    // Must be declared before m_path, whose initialiser uses it.
    TempFolder m_tmp{"kestro_fcu_section"};
    const std::string m_path{m_tmp.File("fcu.txt")};
};

TEST_F(FcuSectionTest, WrittenSelectionsReadBack)
{
    auto m = Make(2);
    FcuSelectedValues v;
    v.speedKnotsOrMachX1000 = 780;
    v.headingDegrees = 275;
    v.altitudeFeet = 35000;
    v.altitude100Feet = 35000;
    v.machMode = 1;
    v.altitude100Mode = 1;
    m->GetFcuPanel().SetSelectedValues(v);
    {
        // The inner scope ends the writer's life before the file is opened for reading.
        SettingsFileClass out(m_path, SettingsFileClass::kWrite);
        ASSERT_TRUE(m->WriteFcuSection(&out));
    }
    std::ifstream in(m_path);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The text is compared exactly, including the tabs after the first three keys and the spaces
    // after the others.
    EXPECT_EQ(all, "[FCU]\nFCUSPD\t= 780\nFCUHDG\t= 275\nFCUALT\t= 35000\nFCUA100 = 35000\n"
                   "ALT100 = TRUE\nMACH = TRUE\nFPA = FALSE\n");

    // A second manager starts from the defaults, so matching values must have come from the file.
    auto other = Make(2);
    SettingsFileClass file(m_path, SettingsFileClass::kRead);
    other->ReadFcuSection(&file);
    FcuSelectedValues back;
    other->GetFcuPanel().GetSelectedValues(back);
    EXPECT_EQ(back.speedKnotsOrMachX1000, 780);
    EXPECT_EQ(back.headingDegrees, 275);
    EXPECT_EQ(back.altitudeFeet, 35000);
    EXPECT_EQ(back.machMode, 1);
    EXPECT_EQ(back.altitude100Mode, 1);
    EXPECT_EQ(back.trkFpaMode, 0);
}

TEST_F(FcuSectionTest, AutopilotSectionServesWithoutAnFcuSection)
{
    {
        std::ofstream out(m_path);
        out << "[FCU_DATA]\r\nSPD = 780\r\nHDG = 120\r\nVS = -1500\r\nALT = 240\r\n";
    }
    auto m = Make(2);
    SettingsFileClass file(m_path, SettingsFileClass::kRead);
    m->ReadFcuSection(&file);
    FcuSelectedValues v;
    m->GetFcuPanel().GetSelectedValues(v);
    EXPECT_EQ(v.speedKnotsOrMachX1000, 780);
    // The section has no Mach key; a speed of 780 is taken as Mach .780 and switches the mode on.
    EXPECT_EQ(v.machMode, 1);
    EXPECT_EQ(v.headingDegrees, 120);
    EXPECT_EQ(v.vsFeetPerMinuteOrFpaTenths, -1500);
    // ALT is in hundreds of feet here: 240 becomes 24000.
    EXPECT_EQ(v.altitudeFeet, 24000);

    // A file that cannot be read changes nothing.
    SettingsFileClass missing("/nonexistent/scenario.txt", SettingsFileClass::kRead);
    m->ReadFcuSection(&missing);
    m->ReadFcuSection(nullptr);
    m->GetFcuPanel().GetSelectedValues(v);
    EXPECT_EQ(v.speedKnotsOrMachX1000, 780);
}

} // namespace
