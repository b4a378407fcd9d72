// The file choosers' records without a window: the script comes first, then
// the window that the window half installs, and without either a cancel.
#include "platform/FileChooser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/DialogDriver.h"

namespace {

struct WindowCall {
    int calls = 0;
    bool open = false;
    std::string title;
    std::string filter;
    std::string answer;
};
WindowCall g_window;

std::string FakeWindow(const OPENFILENAME& ofn, bool open, const std::string& filter)
{
    ++g_window.calls;
    g_window.open = open;
    g_window.title = ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : "";
    g_window.filter = filter;
    return g_window.answer;
}

class FileChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ClearFileDialogRecord();
        g_window = WindowCall{};
        m_before = plat::SetFileChooserWindow(&FakeWindow);
        m_ofn.lpstrFilter = "Flight Plan\0*.flp;*.txt\0All Files\0*.*\0\0";
        m_ofn.lpstrFile = m_path;
        m_ofn.nMaxFile = sizeof(m_path);
        m_ofn.lpstrFileTitle = m_title;
        m_ofn.nMaxFileTitle = sizeof(m_title);
        m_ofn.lpstrTitle = "Save Flight Plan";
        m_ofn.lpstrDefExt = "flp";
    }
    void TearDown() override
    {
        plat::SetFileChooserWindow(m_before);
        plat::ClearFileDialogRecord();
    }

    plat::FileChooserWindow m_before = nullptr;
    OPENFILENAME m_ofn;
    char m_path[64] = {};
    char m_title[16] = {};
};

TEST_F(FileChooserTest, TheWindowAnswersWithTheJoinedFilterAndTheSaveGetsItsExtension)
{
    g_window.answer = "/home/pilot/plans/EGLL_LFPG";
    ASSERT_TRUE(GetSaveFileName(&m_ofn));
    EXPECT_EQ(g_window.calls, 1);
    EXPECT_FALSE(g_window.open);
    EXPECT_EQ(g_window.title, "Save Flight Plan");
    EXPECT_EQ(g_window.filter, "Flight Plan (*.flp *.txt);;All Files (*)");
    EXPECT_STREQ(m_path, "/home/pilot/plans/EGLL_LFPG.flp");
    EXPECT_STREQ(m_title, "EGLL_LFPG.flp");
    EXPECT_EQ(m_ofn.nFileOffset, 18);
    EXPECT_EQ(m_ofn.nFileExtension, 28);
    ASSERT_EQ(plat::ShownFileDialogs().size(), 1u);
    EXPECT_FALSE(plat::ShownFileDialogs()[0].scripted);
    EXPECT_EQ(plat::ShownFileDialogs()[0].answer, "/home/pilot/plans/EGLL_LFPG.flp");
}

TEST_F(FileChooserTest, AScriptedAnswerComesBeforeTheWindow)
{
    g_window.answer = "/from/the/window.flp";
    plat::ScriptFileDialogAnswers({"/from/the/script.flp"});
    ASSERT_TRUE(GetOpenFileName(&m_ofn));
    EXPECT_EQ(g_window.calls, 0);
    EXPECT_STREQ(m_path, "/from/the/script.flp");
    // The next chooser has no script left and goes to the window.
    ASSERT_TRUE(GetOpenFileName(&m_ofn));
    EXPECT_EQ(g_window.calls, 1);
    EXPECT_TRUE(g_window.open);
    EXPECT_STREQ(m_path, "/from/the/window.flp");
}

TEST_F(FileChooserTest, WithoutAWindowTheChooserIsCancelled)
{
    plat::SetFileChooserWindow(nullptr);
    EXPECT_FALSE(GetOpenFileName(&m_ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_GENERALCODES);
    ASSERT_EQ(plat::ShownFileDialogs().size(), 1u);
    EXPECT_TRUE(plat::ShownFileDialogs()[0].answer.empty());
}

} // namespace

// The toolkit's chooser, as the window half shows it, has room for every
// entry of its file list (a scenario file's long name, its size, type and
// date) and of its side bar, at 1:1 and on a screen of twice the scale,
// whatever widths the look it kept from its last opening gave them.
TEST(FileChooserWindow, EveryEntryHasRoomAtOneToOneAndAtTwiceTheSize)
{
    TempFolder folder("kestro_chooser");
    {
        std::ofstream f(folder.Path() + "/Kestro_KST01_EGLL_LFPG_3.zelkf");
        f << std::string(5300, 'x');
    }
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        const std::vector<plat::ChooserEntry> entries =
            plat::FileChooserEntries(folder.Path(), "Scenario File (*.zelkf)", scale);
        int files = 0, places = 0;
        for (const plat::ChooserEntry& e : entries) {
            EXPECT_TRUE(e.hasRoom) << e.column << ": " << e.text;
            files += e.text == "Kestro_KST01_EGLL_LFPG_3.zelkf" ? 1 : 0;
            places += e.column == "places" ? 1 : 0;
        }
        EXPECT_EQ(files, 1);
        EXPECT_GE(places, 1);
    }
}
