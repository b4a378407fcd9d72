// The trainer's window: on a small screen all of it is shown, every button and
// lever panel included; resized, the cockpit scales with it and clicks still
// reach the key or knob under the pointer; the size chosen is kept in the
// runtime folder's settings, written safely, for the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CockpitPicture.h"
#include "DialogFixture.h"
#include "cockpit/FcuPanel.h"
#include "cockpit/NavPanel.h"
#include "foundation/FileHelpers.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/Window.h"
#include "simdata/CockpitFields.h"
#include "simdata/McduFields.h"
#include "trainer/KestroDlg.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

std::string FileText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

struct MainWindowSize : DialogFixture {
    std::unique_ptr<CKestroDlg> dlg;
    SimBlock* sim = nullptr;

    MainWindowSize() : DialogFixture("MainWindowSizeTest") {}
    void TearDown() override
    {
        if (dlg)
            dlg->Shutdown();
        dlg.reset();
        plat::SetScreenAreaForTests(0, 0);
        DialogFixture::TearDown();
    }
    void Open(bool firstOfficer = false, const std::string& more = "")
    {
        WriteIni(std::string(firstOfficer ? "LAYOUT = FMGS_FO_LAYOUT\n" : "LAYOUT = FMGS_CAPT_LAYOUT\n") +
                 "DONT_ASK = TRUE\n" + more);
        Reopen();
    }
    void Reopen()
    {
        if (dlg)
            dlg->Shutdown();
        dlg = std::make_unique<CKestroDlg>();
        ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        sim = dlg->GetSimBlock();
    }
    void Close()
    {
        dlg->Shutdown();
        dlg.reset();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            dlg->DoModelStep(kStep);
    }
    std::string Ini() const { return FileText(m_folder + "/Kestro.ini"); }
    // Where the window shows a pixel of the main picture, as the screen's pixel
    // whose centre lies on it.
    POINT Shown(int px, int py) const
    {
        const POINT o = dlg->GetPictureOrigin();
        return ShownPixel(*dlg, px + o.x, py + o.y);
    }
    void ClickShown(POINT p)
    {
        plat::SendMouseAtShownPixel(dlg.get(), plat::MouseAction::LeftDown, p.x, p.y);
        Steps(8);
        plat::SendMouseAtShownPixel(dlg.get(), plat::MouseAction::LeftUp, p.x, p.y);
        Steps(8);
    }
    // Every button, state picture, weight, check box and lever panel of the
    // window and its message line shown and inside the window, and, asked,
    // none over the picture.
    void ExpectControlsShown(bool offThePicture)
    {
        RECT client;
        dlg->GetClientRect(&client);
        const POINT o = dlg->GetPictureOrigin();
        const SIZE picture = dlg->GetPictureSize();
        for (int id : {1000, 1001, 1002, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1014, 1072,
                       1040, 1081, 1110, 1027, 1026, 1028, 1029, 1050, 1049, 1051, 1056, 1059, 1060,
                       1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069, 1070, 1071, 1041}) {
            CWnd* control = dlg->GetDlgItem(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_TRUE(control->IsWindowVisible()) << id;
            RECT r;
            control->GetWindowRect(&r);
            dlg->ScreenToClient(&r);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom) << id;
            if (offThePicture && id != 1041) {
                EXPECT_FALSE(r.left < o.x + picture.cx && r.right > o.x && r.top < o.y + picture.cy && r.bottom > o.y)
                    << id;
            }
        }
    }
    std::string Scratchpad() const
    {
        const McduInputRecord& r = sim->Record(McduInputRecords[0]);
        return std::string(r.Scratchpad, strnlen(r.Scratchpad, sizeof r.Scratchpad));
    }
};

TEST_F(MainWindowSize, OnASmallScreenEveryButtonAndLeverIsShown)
{
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        plat::SetScreenAreaForTests(1366, 728); // a 1366 x 768 screen less its panel
        Open(firstOfficer);
        dlg->ShowWindow(SW_SHOW);
        const SIZE shown = plat::ShownClientSize(dlg.get());
        EXPECT_LE(shown.cx, 1366);
        EXPECT_LE(shown.cy, 728 - 30);
        RECT client;
        dlg->GetClientRect(&client);
        // The window holds no empty band: it is shown nearly at full size.
        EXPECT_GT(double(shown.cy) / client.bottom, 0.85);
        // Every button, state picture, check box and lever panel lies inside it.
        ExpectControlsShown(false);
        // So does the whole main picture, its lowest unit (the MCDU) included.
        const POINT o = dlg->GetPictureOrigin();
        const SIZE picture = dlg->GetPictureSize();
        EXPECT_LE(o.y + picture.cy, client.bottom);
        EXPECT_LE(o.x + picture.cx, client.right);
        Close();
    }
}

// At full size and resized, beside and below, a click reaches the key or
// knob under the pointer: an MCDU key, the FCU's value knobs by each half,
// the EFIS panel's position knobs by each position's cell.
TEST_F(MainWindowSize, ResizedTheCockpitScalesAndClicksReachTheKeyUnderThePointer)
{
    struct Case {
        int width, height; // 0: the full size
    } cases[] = {{0, 0}, {1000, 540}, {1600, 700}, {1800, 1300}};
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        Steps(60);
        RECT full;
        dlg->GetClientRect(&full);
        const kestro::PanelPlacement& mcdu = dlg->GetCockpitManager().GetPlacement(1);
        const CFcuPanel& fcu = dlg->GetCockpitManager().GetFcuPanel();
        const CNavPanel& efis = dlg->GetCockpitManager().GetEfisPanel();
        std::string typed;
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
            const int width = c.width > 0 ? c.width : full.right, height = c.height > 0 ? c.height : full.bottom;
            plat::SetShownSize(dlg.get(), plat::ShownSize{width, height, false});
            ASSERT_EQ(plat::ShownClientSize(dlg.get()).cx, width);
            // The MCDU's B key (130 + 31, 305 in the panel) where the window shows it.
            ClickShown(Shown(mcdu.left + 161 + 13, mcdu.top + 305 + 12));
            typed += "B";
            EXPECT_EQ(Scratchpad(), typed);
            // The heading and speed knobs, a click on each half.
            for (CFcuPanel::Knob k : {CFcuPanel::HeadingKnob, CFcuPanel::SpeedKnob}) {
                const RotaryKnobClass& knob = fcu.GetKnob(k);
                RECT image;
                knob.GetImageRect(&image);
                for (int side : {1, -1}) {
                    FcuSelectedValues before, after;
                    fcu.GetSelectedValues(before);
                    ClickShown(
                        Shown(knob.GetX() + image.right * (side > 0 ? 3 : 1) / 4, knob.GetY() + image.bottom / 2));
                    fcu.GetSelectedValues(after);
                    if (k == CFcuPanel::HeadingKnob)
                        EXPECT_EQ(after.headingDegrees, (before.headingDegrees + 360 + side) % 360) << side;
                    else
                        EXPECT_EQ(after.speedKnotsOrMachX1000 - before.speedKnotsOrMachX1000, side) << side;
                }
            }
            // The range and mode knobs, a click on each position's label cell.
            struct Knob {
                const KnobClass& (CNavPanel::*knob)() const;
                int32_t EfisPanelOutputRecord::*published;
                std::vector<int> positions;
            };
            const Knob knobs[] = {
                {&CNavPanel::GetRangeKnob, &EfisPanelOutputRecord::rangeKnob, {6, 7, 0, 1, 2, 3}},
                {&CNavPanel::GetModeKnob, &EfisPanelOutputRecord::modeKnob, {6, 7, 0, 1, 2, 0}},
            };
            for (const Knob& k : knobs) {
                const KnobClass& knob = (efis.*k.knob)();
                for (int position : k.positions) {
                    RECT zone{};
                    knob.GetZoneRect(&zone, position);
                    ClickShown(
                        Shown(knob.GetX() + (zone.left + zone.right) / 2, knob.GetY() + (zone.top + zone.bottom) / 2));
                    EXPECT_EQ(sim->Record(EfisPanelOutputA320[0]).*k.published, position);
                }
            }
        }
        Close();
    }
}

// Resized or maximised, the cockpit picture fills at least 90 % of the window
// one way: the buttons and lever panels beside it on wide windows, below it
// on narrow ones; every control shown, none over the picture.
TEST_F(MainWindowSize, ThePictureFillsTheWindowOneWayAtEverySize)
{
    struct Case {
        int width, height; // the client area, maximised on a screen of this size
        bool below;
    } cases[] = {{1000, 700, true}, {1366, 768, false}, {1600, 1200, true}, {3840, 2160, false}};
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        dlg->ShowWindow(SW_SHOW);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
            plat::SetShownSize(dlg.get(), plat::ShownSize{c.width, c.height, false});
            const SIZE shown = plat::ShownClientSize(dlg.get());
            ASSERT_EQ(shown.cx, c.width);
            ASSERT_EQ(shown.cy, c.height);
            EXPECT_EQ(dlg->IsSideBelow(), c.below);
            const SIZE picture = dlg->GetPictureSize();
            const POINT first = Shown(0, 0), last = Shown(picture.cx - 1, picture.cy - 1);
            const double wide = double(last.x - first.x + 1) / shown.cx, high = double(last.y - first.y + 1) / shown.cy;
            std::printf("%s, %d x %d: the picture %.0f %% of the width, %.0f %% of the height, the side %s\n",
                        firstOfficer ? "first officer" : "captain", c.width, c.height, 100 * wide, 100 * high,
                        c.below ? "below" : "beside");
            EXPECT_GE(std::max(wide, high), 0.9);
            EXPECT_GE(first.x, 0);
            EXPECT_GE(first.y, 0);
            EXPECT_LT(last.x, shown.cx);
            EXPECT_LT(last.y, shown.cy);
            // Every control inside the window and off the picture.
            ExpectControlsShown(true);
        }
        Close();
    }
}

// At full size, twice it and maximised on screens of 2000 x 1200 and 3840 x
// 2160, the window shows the cockpit from its top row down and paints every
// row and column around it in the window's colour: no blank band above the
// picture, no unpainted strip below or beside it.
TEST_F(MainWindowSize, TheWindowIsPaintedToItsEdgesAtEverySize)
{
    struct Case {
        double scale;      // of the full size; 0: the client area below
        int width, height; // a maximised window's client area
    } cases[] = {{1.0, 0, 0}, {2.0, 0, 0}, {0, 2000, 1141}, {0, 3840, 2141}};
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        dlg->ShowWindow(SW_SHOW);
        Steps(30);
        RECT full;
        dlg->GetClientRect(&full);
        for (const Case& c : cases) {
            const int width = c.scale > 0 ? int(full.right * c.scale) : c.width;
            const int height = c.scale > 0 ? int(full.bottom * c.scale) : c.height;
            SCOPED_TRACE(::testing::Message() << width << " x " << height);
            plat::SetShownSize(dlg.get(), plat::ShownSize{width, height, false});
            Steps(2);
            const plat::Picture shown = plat::GrabShown(dlg.get());
            ASSERT_EQ(shown.Width(), width);
            ASSERT_EQ(shown.Height(), height);
            RECT client;
            dlg->GetClientRect(&client);
            const double s = std::min(double(width) / client.right, double(height) / client.bottom);
            const int left = int(std::lround((width - client.right * s) / 2.0));
            // The dialog's own edge rows and columns are its background too:
            // from two rows and columns inside the picture's edge outwards,
            // all in the window's colour (the edge row an unpainted one).
            const int right = left + int(std::ceil(client.right * s)) - 2;
            const int bottom = int(std::ceil(client.bottom * s)) - 2;
            // The window's colour: the dialog's own background at its right edge.
            const COLORREF window = shown.GetPixel(right - 2, bottom - 2);
            // The top row holds the cockpit's glareshield and panels.
            int topRowWindow = 0;
            for (int x = left; x < right; ++x)
                topRowWindow += shown.GetPixel(x, 0) == window ? 1 : 0;
            EXPECT_LT(topRowWindow, (right - left) / 4) << "a blank band above the picture";
            int unpainted = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if ((x < left || x >= right || y >= bottom) && shown.GetPixel(x, y) != window)
                        ++unpainted;
            EXPECT_EQ(unpainted, 0) << "pixels around the picture not in the window's colour";
        }
        Close();
    }
}

// The rows of the first line of text of a menu's picture (dark text on the
// menu's light face, inside its frame).
int FirstTextLineRows(const plat::Picture& menu)
{
    int first = -1, last = -1;
    for (int y = 2; y < menu.Height() - 2; ++y) {
        bool ink = false;
        for (int x = menu.Width() / 8; x < menu.Width() * 7 / 8 && !ink; ++x)
            ink = GetRValue(menu.GetPixel(x, y)) < 100;
        if (ink && first < 0)
            first = y;
        if (ink)
            last = y;
        if (!ink && first >= 0)
            break;
    }
    return first < 0 ? 0 : last - first + 1;
}

// The window menu ("About Kestro...", "Close") opens with text as large as
// the window shows its own: at full size, twice it and maximised on a screen
// of 3840 x 2160.
TEST_F(MainWindowSize, TheWindowMenusTextGrowsWithTheWindow)
{
    Open();
    dlg->ShowWindow(SW_SHOW);
    RECT full;
    dlg->GetClientRect(&full);
    struct Case {
        int width, height;
    } cases[] = {{full.right, full.bottom}, {2 * full.right, 2 * full.bottom}, {3840, 2141}};
    int atFullSize = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        plat::SetShownSize(dlg.get(), plat::ShownSize{c.width, c.height, false});
        const double scale = std::min(double(c.width) / full.right, double(c.height) / full.bottom);
        const int rows = FirstTextLineRows(plat::ShownWindowMenu(dlg.get()));
        if (atFullSize == 0)
            atFullSize = rows;
        ASSERT_GE(atFullSize, 8) << "the menu's text at full size";
        EXPECT_GE(rows, atFullSize * scale * 0.85);
        EXPECT_LE(rows, atFullSize * scale * 1.15 + 1);
    }
}

TEST_F(MainWindowSize, TheSizeChosenIsKeptForTheNextRun)
{
    Open();
    const plat::ShownSize first = plat::GetShownSize(dlg.get());
    // Closed at the size it opened with: the settings are not rewritten.
    const std::string before = Ini();
    Close();
    EXPECT_EQ(Ini(), before);

    struct Case {
        plat::ShownSize size;
    } cases[] = {{{1000, 540, false}}, {{1500, 900, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.width);
        Reopen();
        plat::SetShownSize(dlg.get(), c.size);
        Close();
        const std::string ini = Ini();
        EXPECT_NE(ini.find("WINDOW_WIDTH\t= " + std::to_string(c.size.width)), std::string::npos) << ini;
        EXPECT_NE(ini.find("WINDOW_HEIGHT\t= " + std::to_string(c.size.height)), std::string::npos);
        EXPECT_NE(ini.find("WINDOW_MAXIMISED\t= FALSE"), std::string::npos);
        // The rest of the settings as they were: the layout is still chosen.
        EXPECT_NE(ini.find("LAYOUT = FMGS_CAPT_LAYOUT"), std::string::npos);
        Reopen();
        const plat::ShownSize again = plat::GetShownSize(dlg.get());
        EXPECT_EQ(again.width, c.size.width);
        EXPECT_EQ(again.height, c.size.height);
        Close();
    }
    EXPECT_NE(first.width, 1000);
}

TEST_F(MainWindowSize, AFailedSaveKeepsTheOldSettingsAndSaysWhy)
{
    LogFileClass::SetEnabled(true);
    Open();
    const std::string before = Ini();
    struct NoRename : plat::FileSystemCalls {
        int Rename(const char*, const char*) override
        {
            errno = EACCES;
            return -1;
        }
    } disk;
    plat::SetFileSystemCalls(&disk);
    plat::SetShownSize(dlg.get(), plat::ShownSize{900, 500, false});
    EXPECT_FALSE(dlg->SaveWindowSize());
    plat::SetFileSystemCalls(nullptr);
    EXPECT_EQ(Ini(), before);
    const std::string logPath = ResolveFileName(dlg->GetLogFileNameText().c_str());
    Close();
    // The log says why (the close saved it after all).
    const std::string log = FileText(logPath);
    EXPECT_NE(log.find("CKestroDlg::SaveWindowSize-> Unable to save"), std::string::npos) << logPath << "\n" << log;
    EXPECT_NE(Ini().find("WINDOW_WIDTH\t= 900"), std::string::npos);
}

// A NUL byte hides a line's rest from the settings reader: the size is kept
// where the reader finds it, and the file is kept as it was around it.
TEST_F(MainWindowSize, ASizeIsKeptWhereTheReaderFindsItPastANulByte)
{
    WriteIni("");
    std::string ini = Ini();
    const std::string nul(1, '\0');
    ASSERT_NE(ini.find("[OPTIONS]\n"), std::string::npos);
    ini.replace(ini.find("[OPTIONS]\n"), 0, nul);
    ini += "\n[OPTIONS]\nLAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n";
    std::ofstream(m_folder + "/Kestro.ini", std::ios::binary) << ini;
    Reopen();
    plat::SetShownSize(dlg.get(), plat::ShownSize{1000, 540, false});
    Close();
    const std::string after = Ini();
    EXPECT_EQ(after.substr(0, after.find(nul) + 1), ini.substr(0, ini.find(nul) + 1)) << "the NUL byte kept";
    Reopen();
    const plat::ShownSize again = plat::GetShownSize(dlg.get());
    EXPECT_EQ(again.width, 1000);
    EXPECT_EQ(again.height, 540);
    Close();
}

TEST_F(MainWindowSize, SizesThatNoWindowHadAreIgnored)
{
    for (const char* bad :
         {"WINDOW_WIDTH = 40\nWINDOW_HEIGHT = 30\n", "WINDOW_WIDTH = 1000\n",
          "WINDOW_WIDTH = abc\nWINDOW_HEIGHT = 600\n", "WINDOW_WIDTH = 90000\nWINDOW_HEIGHT = 600\n"}) {
        SCOPED_TRACE(bad);
        Open(false, bad);
        const plat::ShownSize size = plat::GetShownSize(dlg.get());
        RECT client;
        dlg->GetClientRect(&client);
        EXPECT_EQ(size.width, client.right);
        Close();
    }
}

// A Kestro.ini that is a folder: the start-up says so once and fails; the
// close keeps no setting, throws nothing and says nothing more.
TEST_F(MainWindowSize, AnIniFileThatIsAFolderIsReportedOnceAndNothingThrows)
{
    std::filesystem::create_directory(m_folder + "/Kestro.ini");
    plat::ScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
    dlg = std::make_unique<CKestroDlg>();
    ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
    EXPECT_TRUE(dlg->IsStartupFailed());
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    const std::string shown = plat::ShownMessageBoxes()[0].text;
    EXPECT_NE(shown.find("Kestro.ini in the folder " + m_folder + " is a folder, not a file"), std::string::npos)
        << shown;
    plat::SetShownSize(dlg.get(), plat::ShownSize{900, 500, false});
    EXPECT_NO_THROW(EXPECT_FALSE(dlg->SaveWindowSize()));
    EXPECT_NO_THROW(dlg->OnClose());
    EXPECT_NO_THROW(Close());
    EXPECT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(m_folder + "/Kestro.ini"));
    EXPECT_TRUE(std::filesystem::is_empty(m_folder + "/Kestro.ini"));
}

} // namespace
