// The cockpit picture of the flight tests: the running main dialog drawn
// off-screen into a PNG of the window's size, with the PFD drawn in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "CockpitPicture.h"
#include "DialogFixture.h"
#include "trainer/DisplayManager.h"
#include "trainer/KestroDlg.h"

namespace {

struct CockpitPictureTest : RunningDialogFixture {
    CockpitPictureTest() : RunningDialogFixture("CockpitPictureTest", true) {}

    // Long enough for the displays to come up and the PFD to draw its tapes and attitude.
    void RunSeconds(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i)
            dlg->DoModelStep(1.0 / 60.0);
    }
    // The captain's PFD in window pixels.
    RECT PfdArea() const
    {
        const kestro::ScreenPlacement& pfd = dlg->GetDisplayManager().GetPlacement(kestro::DisplayManager::PfdSide1);
        const POINT o = dlg->GetPictureOrigin();
        return RECT{pfd.left + o.x, pfd.top + o.y, pfd.right + o.x, pfd.bottom + o.y};
    }
    // Pixels of the PFD's area that differ from the cockpit picture under it,
    // and the number of colours there.
    void PfdPixels(const plat::Picture& shown, int& drawn, int& total, size_t& colours) const
    {
        const plat::Picture bare = plat::LoadPicture(std::string(KESTRO_PICTURE_DIR) + "/KestroCaptain.bmp");
        const RECT area = PfdArea();
        const POINT o = dlg->GetPictureOrigin();
        std::set<COLORREF> seen;
        drawn = total = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                const COLORREF c = shown.GetPixel(x, y);
                seen.insert(c);
                drawn += c != bare.GetPixel(x - o.x, y - o.y);
                ++total;
            }
        colours = seen.size();
    }
};

TEST_F(CockpitPictureTest, ThePngHasTheWindowsSizeAndShowsThePfdDrawn)
{
    RunSeconds(10.0);
    const std::string path = m_folder + "/cockpit.png";
    ASSERT_TRUE(SaveCockpitPicture(*dlg, path));

    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, sizeof signature), std::string("\x89PNG\r\n\x1a\n", 8));
    const plat::Picture saved = plat::LoadPicture(path);
    ASSERT_FALSE(saved.IsNull());
    RECT client;
    dlg->GetClientRect(&client);
    EXPECT_EQ(saved.Width(), client.right - client.left);
    EXPECT_EQ(saved.Height(), client.bottom - client.top);

    // The PFD covers much of its screen with tapes, attitude and scales in many colours.
    int drawn = 0, total = 0;
    size_t colours = 0;
    PfdPixels(saved, drawn, total, colours);
    ASSERT_GT(total, 300 * 300);
    EXPECT_GT(drawn, total / 4);
    EXPECT_GE(colours, 8u);
}

TEST_F(CockpitPictureTest, EachPictureShowsTheSimulationAsItIsThen)
{
    // Just after the start the PFD's screen still shows the cockpit picture's own face.
    int drawnAtStart = 0, total = 0;
    size_t colours = 0;
    PfdPixels(CockpitPicture(*dlg), drawnAtStart, total, colours);
    RunSeconds(10.0);
    int drawnLater = 0;
    PfdPixels(CockpitPicture(*dlg), drawnLater, total, colours);
    EXPECT_LT(drawnAtStart, total / 10);
    EXPECT_GT(drawnLater, total / 4);
}

TEST_F(CockpitPictureTest, AFileThatCannotBeWrittenIsAFailure)
{
    const std::string path = m_folder + "/no such folder/cockpit.png";
    EXPECT_FALSE(SaveCockpitPicture(*dlg, path));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(CockpitPictureTest, ADialogWithoutAWindowHasNoPicture)
{
    CKestroDlg unopened;
    EXPECT_TRUE(CockpitPicture(unopened).IsNull());
    EXPECT_FALSE(SaveCockpitPicture(unopened, m_folder + "/none.png"));
    EXPECT_FALSE(std::filesystem::exists(m_folder + "/none.png"));
}

} // namespace
