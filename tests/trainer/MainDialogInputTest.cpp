// The main dialog's picture and input without a screen: the main picture and
// its regions in both layouts, the mouse into the cockpit mouse record, the
// pointer the panels see, the keyboard polls of the simulation step, and the
// status lines the step draws beside the panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "DialogFixture.h"
#include "cockpit/DisplayEcamLine.h"
#include "cockpit/FcuPanel.h"
#include "cockpit/NavPanel.h"
#include "cockpit/PanelPosition.h"
#include "foundation/LogFile.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Clock.h"
#include "platform/DialogDriver.h"
#include "platform/Keyboard.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "simdata/CockpitFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/McduFields.h"
#include "simdata/SimulationFields.h"
#include "trainer/AboutDlg.h"
#include "trainer/KestroDlg.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"

namespace {

const std::string kPictures = KESTRO_PICTURE_DIR;
constexpr double kStep = 1.0 / 60.0;

struct LayoutCase {
    const char* name;
    bool firstOfficer;
    const char* picture;
    int mcduLeft; // lower MCDU region
    int mcduRight;
    RECT mcduScreen;
};
const LayoutCase kLayouts[] = {
    {"captain", false, "KestroCaptain.bmp", 855, 1200, {835, 237, 1048, 416}},
    {"firstOfficer", true, "KestroFirstOfficer.bmp", 70, 380, {50, 233, 263, 412}},
};

struct MainDialogInput : DialogFixture {
    std::unique_ptr<CKestroDlg> dlg;
    SimBlock* sim = nullptr;

    MainDialogInput() : DialogFixture("MainDialogInputTest") {}
    void SetUp() override
    {
        DialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        plat::ResetKeyboardState();
        CPanelPosition::ResetShared();
    }
    void TearDown() override
    {
        if (dlg && !dlg->IsShutdownDone())
            dlg->Shutdown();
        dlg.reset();
        plat::ResetKeyboardState();
        DialogFixture::TearDown();
    }
    void Open(bool firstOfficer, const std::string& captainPicture = "")
    {
        WriteIni(std::string(firstOfficer ? "LAYOUT = FMGS_FO_LAYOUT\n" : "LAYOUT = FMGS_CAPT_LAYOUT\n") +
                     "DONT_ASK = TRUE\n",
                 captainPicture);
        dlg = std::make_unique<CKestroDlg>();
        ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
        sim = dlg->GetSimBlock();
    }
    // One step, so that the first click no longer starts the real-time loop.
    void OpenForMouse(bool firstOfficer)
    {
        Open(firstOfficer);
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        dlg->DoModelStep(kStep);
    }
    // Up to the first normal step, where the keyboard is polled.
    void OpenRunning(bool firstOfficer = false)
    {
        OpenForMouse(firstOfficer);
        Steps(19);
        ASSERT_EQ(dlg->GetStepCounter(), 20u);
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            dlg->DoModelStep(kStep);
    }
    // Client position of a picture pixel.
    void Mouse(plat::MouseAction action, int px, int py)
    {
        const POINT o = dlg->GetPictureOrigin();
        plat::SendMouse(dlg.get(), action, px + o.x, py + o.y);
    }
    void Key(int vKey, bool down) { plat::InjectKeyEvent(dlg.get(), vKey, down); }
    std::string Scratchpad() const
    {
        const McduInputRecord& r = sim->Record(McduInputRecords[0]);
        return std::string(r.Scratchpad, strnlen(r.Scratchpad, sizeof r.Scratchpad));
    }
    void ExpectMouse(int state, int x, int y, const char* what)
    {
        const CockpitMouseRecord& m = dlg->GetMouseRecord();
        EXPECT_EQ(m.state, state) << what;
        EXPECT_EQ(m.x, x) << what;
        EXPECT_EQ(m.y, y) << what;
    }
};

COLORREF FilePixel(const std::string& path, int x, int y)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(path.c_str()))
        return CLR_INVALID;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bitmap);
    return dc.GetPixel(x, y);
}

TEST_F(MainDialogInput, MainPictureAndRegionsOfEachLayout)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        Open(c.firstOfficer);
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        EXPECT_EQ(dlg->IsFirstOfficerLayout(), c.firstOfficer);
        EXPECT_EQ(dlg->GetPictureSize().cx, kestro::kMainPictureWidth);
        EXPECT_EQ(dlg->GetPictureSize().cy, kestro::kMainPictureHeight);
        EXPECT_EQ(CPanelPosition::GetPictureWidth(), kestro::kMainPictureWidth);
        EXPECT_EQ(CPanelPosition::GetPictureHeight(), kestro::kMainPictureHeight);

        const RECT& pic = dlg->GetPictureRect();
        EXPECT_EQ(pic.left, 0);
        EXPECT_EQ(pic.top, 0);
        EXPECT_EQ(pic.right, kestro::kMainPictureWidth);
        EXPECT_EQ(pic.bottom, kestro::kMainPictureHeight);

        RECT client;
        dlg->GetClientRect(&client);
        const POINT o = dlg->GetPictureOrigin();
        const RECT& region = dlg->GetPictureRegion();
        EXPECT_EQ(region.left, client.left + o.x);
        EXPECT_EQ(region.top, client.top + o.y);
        EXPECT_EQ(region.right, client.right - 15);
        EXPECT_EQ(region.bottom, client.bottom - 140);
        const RECT& lower = dlg->GetLowerMcduRegion();
        EXPECT_EQ(lower.left, c.mcduLeft);
        EXPECT_EQ(lower.right, c.mcduRight);
        EXPECT_EQ(lower.top, region.bottom);
        EXPECT_EQ(lower.bottom, client.bottom - 15);

        const kestro::McduScreenPlacement& screen = dlg->GetCockpitManager().GetMcduScreen();
        EXPECT_EQ(screen.left, c.mcduScreen.left);
        EXPECT_EQ(screen.top, c.mcduScreen.top);
        EXPECT_EQ(screen.right, c.mcduScreen.right);
        EXPECT_EQ(screen.bottom, c.mcduScreen.bottom);

        // The paint copies the layout's own picture to the origin; (600, 700)
        // lies under no panel and no screen in either layout.
        const std::string file = kPictures + "/" + c.picture;
        plat::Picture shown = plat::GrabClient(dlg.get());
        for (POINT p : {POINT{600, 700}, POINT{5, 715}, POINT{1190, 5}}) {
            SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(shown.GetPixel(o.x + p.x, o.y + p.y), FilePixel(file, p.x, p.y));
        }
        dlg->Shutdown();
        dlg.reset();
    }
}

TEST_F(MainDialogInput, PaintAfterTheClosingByteCopiesNothing)
{
    Open(false);
    ASSERT_FALSE(dlg->IsStartupFailed());
    const POINT o = dlg->GetPictureOrigin();
    const COLORREF picture = FilePixel(kPictures + "/KestroCaptain.bmp", 600, 700);
    sim->Set(HandshakeClosing, uint8_t{1});
    plat::Picture shown = plat::GrabClient(dlg.get());
    EXPECT_NE(shown.GetPixel(o.x + 600, o.y + 700), picture);
    sim->Set(HandshakeClosing, uint8_t{0});
}

TEST_F(MainDialogInput, MouseEventsReachTheRecordInOrderEachForBothPanelTurns)
{
    using A = plat::MouseAction;
    struct Event {
        A action;
        int x, y;  // picture pixels
        int wheel; // a wheel turn at (x, y) when not 0
    };
    // No panel turn in between: every event waits for the one before it.
    const Event events[] = {
        {A::LeftDown, 100, 60, 0},         {A::Move, 300, 300, 0},    {A::LeftUp, 120, 70, 0},
        {A::RightDown, 400, 150, 0},       {A::RightUp, 410, 160, 0}, {A::RightDoubleClick, 500, 500, 0},
        {A::LeftDoubleClick, 800, 300, 0}, {A::Move, 200, 210, -120}, {A::LeftUp, 0, 0, 0},
        {A::Move, 250, 260, 240},
    };
    // What the panels see, one record per round of their two turns. The
    // releases keep the place of their press; the wheel and the right
    // double-click work the knob under the pointer for one round and give
    // the record back to the buttons' state; the left double-click is a
    // second press.
    const CockpitMouseRecord seen[] = {
        {MOUSE_LEFT_DOWN, 100, 60},  {MOUSE_CLEAR, 100, 60},  {MOUSE_RIGHT_DOWN, 400, 150}, {MOUSE_CLEAR, 400, 150},
        {MOUSE_BACK, 500, 500},      {MOUSE_CLEAR, 500, 500}, {MOUSE_LEFT_DOWN, 800, 300},  {MOUSE_BACK, 200, 210},
        {MOUSE_LEFT_DOWN, 200, 210}, {MOUSE_CLEAR, 800, 300}, {MOUSE_FORWARD, 250, 260},    {MOUSE_CLEAR, 250, 260},
    };
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenForMouse(c.firstOfficer);
        const POINT o = dlg->GetPictureOrigin();
        for (const Event& e : events) {
            if (e.wheel != 0)
                plat::SendWheel(dlg.get(), o.x + e.x, o.y + e.y, e.wheel);
            else
                Mouse(e.action, e.x, e.y);
        }
        int round = 0;
        for (const CockpitMouseRecord& r : seen) {
            const std::string what = "round " + std::to_string(round++);
            ExpectMouse(r.state, r.x, r.y, what.c_str());
            // The first turn alone does not make way for the next event.
            dlg->PanelTurnSeen();
            ExpectMouse(r.state, r.x, r.y, what.c_str());
            dlg->PanelTurnSeen();
        }
        EXPECT_EQ(dlg->GetMouseEventsWaiting(), 0);
        ExpectMouse(MOUSE_CLEAR, 250, 260, "the last event stays");
        // With nothing waiting an event reaches the record at once.
        Mouse(A::LeftDown, 0, 0);
        ExpectMouse(MOUSE_LEFT_DOWN, 0, 0, "at once");
        // The click after the first step started nothing.
        EXPECT_TRUE(dlg->IsLoopStarted());
        EXPECT_EQ(dlg->GetRealTimeLoop()->GetState(), RTLoop::STOPPED);
        dlg->Shutdown();
        dlg.reset();
    }
}

TEST_F(MainDialogInput, ClickAfterAFailedStartUpStartsNothing)
{
    Open(false, m_folder + "/NoSuchPicture.bmp");
    ASSERT_TRUE(dlg->IsStartupFailed());
    plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, 300, 300);
    EXPECT_TRUE(dlg->IsLoopStarted());
    EXPECT_EQ(dlg->GetStepCounter(), 0u);
    EXPECT_FALSE(dlg->GetDlgItem(1000)->IsWindowEnabled());
}

TEST_F(MainDialogInput, PanelsSeeThePointerAndAClickWorksTheEfisPanel)
{
    OpenRunning();
    // FD push button of the captain's EFIS control panel (panel at -4, -4).
    const int fdX = -4 + 10 + 20, fdY = -4 + 145 + 15;
    Mouse(plat::MouseAction::LeftDown, fdX, fdY);
    dlg->DoModelStep(kStep);
    const POINT seen = CPanelPosition().GetPictureOffset();
    EXPECT_EQ(seen.x, fdX);
    EXPECT_EQ(seen.y, fdY);
    // The EFIS panel has its turn every fourth step.
    Steps(4);
    Mouse(plat::MouseAction::LeftUp, fdX, fdY);
    Steps(4);
    EXPECT_EQ(sim->Record(EfisPanelOutputA320[0]).buttonPressed[CNavPanel::Fd], 1);
}

TEST_F(MainDialogInput, OnASmallScreenTheWholeWindowIsShownAndClicksHitTheSameControls)
{
    plat::SetScreenAreaForTests(1366, 768);
    OpenRunning();
    plat::SetScreenAreaForTests(0, 0);
    RECT client;
    dlg->GetClientRect(&client);
    const SIZE shown = plat::ShownClientSize(dlg.get());
    EXPECT_LT(shown.cx, 1366);
    EXPECT_LT(shown.cy, 768);
    EXPECT_NEAR(double(shown.cx) / shown.cy, double(client.right) / client.bottom, 0.01);
    const double s = double(shown.cx) / client.right;
    // The FD push button where the screen shows it (see the full-size test above).
    const POINT o = dlg->GetPictureOrigin();
    const int fdX = -4 + 10 + 20, fdY = -4 + 145 + 15;
    const int shownX = int((fdX + o.x) * s), shownY = int((fdY + o.y) * s);
    plat::SendMouseAtShownPixel(dlg.get(), plat::MouseAction::LeftDown, shownX, shownY);
    dlg->DoModelStep(kStep);
    // The panels see the picture pixel under the pointer.
    const POINT seen = CPanelPosition().GetPictureOffset();
    EXPECT_NEAR(seen.x, fdX, 1.0 / s);
    EXPECT_NEAR(seen.y, fdY, 1.0 / s);
    Steps(4);
    plat::SendMouseAtShownPixel(dlg.get(), plat::MouseAction::LeftUp, shownX, shownY);
    Steps(4);
    EXPECT_EQ(sim->Record(EfisPanelOutputA320[0]).buttonPressed[CNavPanel::Fd], 1);
}

TEST_F(MainDialogInput, EachKeyPressTypesOnceInTheOrderOfThePresses)
{
    OpenRunning();
    // Pressed and released between two polls.
    Key('A', true);
    Key('A', false);
    dlg->DoModelStep(kStep);
    EXPECT_EQ(Scratchpad(), "A");
    EXPECT_EQ(dlg->GetLastTypedCharacter(), 'A');
    dlg->DoModelStep(kStep);
    EXPECT_EQ(dlg->GetLastTypedCharacter(), '@');
    // Held over many polls, with the desktop's auto-repeat: once.
    Key('B', true);
    for (int i = 0; i < 10; ++i) {
        plat::InjectKeyEvent(dlg.get(), 'B', true, true);
        dlg->DoModelStep(kStep);
    }
    // Overlapping presses: C goes down while B is held, both stay down.
    Key('C', true);
    Steps(6);
    Key('B', false);
    Key('C', false);
    // The same key twice and three keys between two polls, in their order.
    for (int vKey : {int{'D'}, int{'D'}, VK_OEM_2, int{'E'}}) {
        Key(vKey, true);
        Key(vKey, false);
    }
    dlg->DoModelStep(kStep);
    EXPECT_EQ(Scratchpad(), "ABCDD/E");
    EXPECT_EQ(dlg->GetTypedWaiting(), 0);
}

TEST_F(MainDialogInput, KeysOfTheMcduAndKeysThatTypeNothing)
{
    struct Case {
        int vKey;
        const char* typed;
    };
    const Case cases[] = {
        {'7', "7"},        {'Z', "Z"},         {VK_ADD, "+"},       {VK_SUBTRACT, "-"}, {VK_DIVIDE, "/"},
        {VK_DECIMAL, "."}, {VK_OEM_PLUS, "+"}, {VK_OEM_MINUS, "-"}, {VK_OEM_2, "/"},    {VK_OEM_PERIOD, "."},
        {VK_NUMPAD5, ""},  {VK_SPACE, ""},     {VK_RETURN, ""},     {VK_LEFT, ""},      {VK_UP, ""},
        {VK_RIGHT, ""},    {VK_DOWN, ""},      {VK_MULTIPLY, ""},   {VK_F1, ""},
    };
    OpenRunning();
    Mouse(plat::MouseAction::LeftDown, 50, 40);
    Mouse(plat::MouseAction::LeftUp, 50, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vKey);
        const std::string before = Scratchpad();
        Key(c.vKey, true);
        Steps(3);
        Key(c.vKey, false);
        Steps(1);
        EXPECT_EQ(Scratchpad(), before + c.typed);
        ExpectMouse(MOUSE_CLEAR, 50, 40, "no key moves the mouse record");
    }
}

TEST_F(MainDialogInput, BackspaceIsTheMcduClearKey)
{
    OpenRunning();
    // Steps one by one: whether the flag of the record was seen up, and where it ended.
    auto flagSeen = [&](uint8_t McduInputRecord::*flag) {
        bool seen = false;
        for (int i = 0; i < 12; ++i) {
            dlg->DoModelStep(kStep);
            seen = seen || sim->Record(McduInputRecords[0]).*flag != 0;
        }
        return seen;
    };
    for (int vKey : {int{'A'}, int{'B'}}) {
        Key(vKey, true);
        Steps(2);
        Key(vKey, false);
        Steps(1);
    }
    Key(VK_BACK, true);
    Steps(2);
    Key(VK_BACK, false);
    EXPECT_EQ(Scratchpad(), "A");
    EXPECT_TRUE(flagSeen(&McduInputRecord::ClrWithEntry));
    EXPECT_EQ(sim->Record(McduInputRecords[0]).ClrWithEntry, 0); // dropped after the pages' turn
    Key(VK_BACK, true);
    Steps(2);
    Key(VK_BACK, false);
    Steps(8);
    EXPECT_EQ(Scratchpad(), "");
    // A CLR on the empty scratchpad asks the pages for CLR.
    Key(VK_BACK, true);
    Steps(2);
    Key(VK_BACK, false);
    EXPECT_TRUE(flagSeen(&McduInputRecord::ClrRequest));
    EXPECT_EQ(sim->Record(McduInputRecords[0]).ClrRequest, 0);
}

TEST_F(MainDialogInput, ScratchpadHoldsTwentyFourCharacters)
{
    OpenRunning();
    for (int i = 0; i < 30; ++i) {
        Key('0' + i % 10, true);
        Steps(2);
        Key('0' + i % 10, false);
        Steps(1);
    }
    EXPECT_EQ(Scratchpad(), "012345678901234567890123");
}

TEST_F(MainDialogInput, PageKeysAndHomeWorkTheKnobUnderThePointerOnce)
{
    OpenRunning();
    Mouse(plat::MouseAction::LeftDown, 200, 100);
    Mouse(plat::MouseAction::LeftUp, 200, 100);
    Steps(8);
    ExpectMouse(MOUSE_CLEAR, 200, 100, "after the click");
    struct Case {
        int vKey;
        int state;
    };
    const Case cases[] = {{VK_NEXT, MOUSE_FORWARD}, {VK_PRIOR, MOUSE_BACK}, {VK_HOME, MOUSE_RIGHT_DOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vKey);
        // The pointer has moved since the click: the key works the knob under it.
        Mouse(plat::MouseAction::Move, 450, 90);
        Key(c.vKey, true);
        dlg->DoModelStep(kStep);
        ExpectMouse(c.state, 450, 90, "key down");
        EXPECT_EQ(CPanelPosition().GetPictureOffset().x, 450);
        // Held with auto-repeat: one round of turns, then no button again.
        for (int i = 0; i < 8; ++i) {
            plat::InjectKeyEvent(dlg.get(), c.vKey, true, true);
            dlg->DoModelStep(kStep);
        }
        ExpectMouse(MOUSE_CLEAR, 450, 90, "after one round");
        Key(c.vKey, false);
    }
}

// Page Up, Page Down and the wheel pull and push the knob under the pointer
// wherever it is on the knob, its centre (where the two halves meet)
// included, and a right click there toggles the altitude knob's step.
TEST_F(MainDialogInput, PageKeysAndTheWheelPullAndPushTheKnobUnderThePointer)
{
    struct Input {
        const char* name;
        int vKey;  // or 0 for the wheel
        int wheel; // negative: towards the user
        int shownImage;
        uint8_t event; // 2 pulled, 1 pushed
    };
    const Input inputs[] = {
        {"Page Up", VK_PRIOR, 0, 0, 2},
        {"Page Down", VK_NEXT, 0, 1, 1},
        {"wheel back", 0, -120, 0, 2},
        {"wheel forward", 0, 120, 1, 1},
    };
    struct Knob {
        const char* name;
        int index;
        uint8_t FcuPanelOutputRecord::*event;
    };
    const Knob knobs[] = {
        {"SPD", 0, &FcuPanelOutputRecord::speedEvent},
        {"HDG", 1, &FcuPanelOutputRecord::headingEvent},
        {"ALT", 2, &FcuPanelOutputRecord::altitudeEvent},
        {"V/S", 4, &FcuPanelOutputRecord::vsEvent},
    };
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        const CFcuPanel& fcu = dlg->GetCockpitManager().GetFcuPanel();
        const FcuPanelOutputRecord& out = sim->Record(FcuPanelOutputA320);
        for (const Knob& k : knobs) {
            SCOPED_TRACE(k.name);
            const RotaryKnobClass& knob = fcu.GetKnob(k.index);
            RECT image;
            knob.GetImageRect(&image);
            const int y = knob.GetY() + image.bottom / 2;
            for (int x : {image.right / 4, image.right / 2, image.right * 3 / 4}) {
                SCOPED_TRACE(x);
                for (const Input& in : inputs) {
                    SCOPED_TRACE(in.name);
                    Mouse(plat::MouseAction::Move, knob.GetX() + x, y);
                    if (in.vKey != 0) {
                        Key(in.vKey, true);
                        Key(in.vKey, false);
                    } else {
                        const POINT o = dlg->GetPictureOrigin();
                        plat::SendWheel(dlg.get(), o.x + knob.GetX() + x, o.y + y, in.wheel);
                    }
                    Steps(8);
                    EXPECT_EQ(knob.GetShownImage(), in.shownImage);
                    EXPECT_EQ(out.*k.event, in.event);
                    Steps(44); // the event's hold and the knob's picture run out
                    EXPECT_EQ(out.*k.event, 0);
                }
            }
        }
        // A right click on the centre of the altitude knob: 100-ft steps, and back.
        const RotaryKnobClass& alt = fcu.GetKnob(2);
        RECT image;
        alt.GetImageRect(&image);
        for (int want : {1, 0}) {
            Mouse(plat::MouseAction::RightDown, alt.GetX() + image.right / 2, alt.GetY() + image.bottom / 2);
            Steps(8);
            Mouse(plat::MouseAction::RightUp, alt.GetX() + image.right / 2, alt.GetY() + image.bottom / 2);
            Steps(8);
            EXPECT_EQ(out.altitude100Mode, want);
        }
        dlg->Shutdown();
        dlg.reset();
    }
}

TEST_F(MainDialogInput, KeysPressedBeforeTheSimulationProperOrWhilePausedWaitForIt)
{
    OpenForMouse(false);
    dlg->EnableStartButtons();
    Key('A', true);
    Key(VK_NEXT, true);
    Steps(10); // steps 2 to 11: not yet the simulation proper
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(dlg->GetMouseEvent(), MOUSE_CLEAR);
    Key('A', false);
    Key(VK_NEXT, false);
    Steps(8);
    EXPECT_EQ(Scratchpad(), "");
    dlg->DoModelStep(kStep); // step 20: the first poll
    EXPECT_EQ(Scratchpad(), "A");
    EXPECT_EQ(dlg->GetMouseEvent(), MOUSE_FORWARD);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
    ASSERT_TRUE(dlg->IsPaused());
    Key('B', true);
    Key('B', false);
    Steps(5);
    EXPECT_EQ(Scratchpad(), "A");
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
    ASSERT_FALSE(dlg->IsPaused());
    Steps(1);
    EXPECT_EQ(Scratchpad(), "AB");
}

// The About box comes from the window menu, which a right click beside the
// cockpit picture opens (the picture's own right clicks stay the panels'),
// in both layouts; every line of it shows.
TEST_F(MainDialogInput, AboutBoxFromTheWindowMenuShowsEveryLine)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        const POINT o = dlg->GetPictureOrigin();
        const RECT picture{0, 0, kestro::kMainPictureWidth, kestro::kMainPictureHeight};
        EXPECT_FALSE(dlg->OpensWindowMenuAt(CPoint(o.x + 10, o.y + 10)));
        EXPECT_FALSE(dlg->OpensWindowMenuAt(CPoint(o.x + picture.right - 1, o.y + picture.bottom - 1)));
        EXPECT_TRUE(dlg->OpensWindowMenuAt(CPoint(o.x + picture.right + 4, o.y + picture.bottom - 20)));
        EXPECT_TRUE(dlg->OpensWindowMenuAt(CPoint(o.x + 10, o.y + picture.bottom + 4)));
        std::string version, source;
        bool whole = false;
        plat::ScriptNextModal([&](CDialog& d) {
            d.GetDlgItemText(1083, version);
            d.GetDlgItemText(1084, source);
            whole = plat::TextShowsWhole(&d, 1083) && plat::TextShowsWhole(&d, 1084);
            EXPECT_TRUE(plat::ClickButton(&d, IDOK));
        });
        ASSERT_TRUE(plat::ChooseSystemMenuItem(dlg.get(), CKestroDlg::IDM_ABOUTBOX));
        EXPECT_EQ(version.rfind("Zelk-P-0025 v 1.45 A320 Kestro\n", 0), 0u) << version;
        EXPECT_FALSE(source.empty());
        EXPECT_TRUE(whole);
    }
}

TEST_F(MainDialogInput, KeysOfAnotherWindowDoNotType)
{
    OpenRunning();
    CAboutDlg about(dlg.get());
    ASSERT_TRUE(about.Create(CAboutDlg::IDD, dlg.get()));
    plat::InjectKeyEvent(&about, 'A', true);
    plat::InjectKeyEvent(&about, VK_HOME, true);
    Steps(4);
    EXPECT_EQ(Scratchpad(), "");
    EXPECT_EQ(dlg->GetMouseEvent(), MOUSE_CLEAR);
    plat::InjectKeyEvent(&about, 'A', false);
    plat::InjectKeyEvent(&about, VK_HOME, false);
    about.DestroyWindow();
}

// Status lines the step draws into the main picture: the texts for a block
// state, their place beside the panels (the same in both layouts), nothing in
// the first five simulated seconds, and the paused step still drawing.
struct DrawnLine {
    bool found = false;
    POINT at{};
    COLORREF colour = 0;
};
DrawnLine FindText(CDC& dc, const std::string& text)
{
    DrawnLine d;
    for (const auto& r : dc.Records())
        if (r.kind == plat::DrawKind::Text && r.text.find(text) != std::string::npos && !r.points.empty()) {
            d.found = true;
            d.at = r.points[0];
            d.colour = r.textColour;
        }
    return d;
}

TEST_F(MainDialogInput, StatusLinesShowTheBlockStateBesideThePanels)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        CDC& picture = dlg->GetMemoryPicture();
        // The window's paint, as the frame asks for it.
        const auto paint = [&] {
            dlg->InvalidatePicture();
            plat::GrabClient(dlg.get());
        };
        picture.StartRecording();
        Steps(10); // 0.5 s of simulated time: too early for the lines
        paint();
        EXPECT_FALSE(FindText(picture, "ALT :").found);
        Steps(280); // past 5 s

        // Descending 500 ft/min at 700 ft above the terrain with the gear up;
        // frozen, the equations of motion leave the vertical speed as set.
        sim->Set(FreezeByte, uint8_t{1});
        sim->Set(GearLeverUp, uint8_t{1});
        sim->Set(HeightAboveTerrain, 700.0 / kFeetPerMetre);
        sim->Set(VerticalVelocity, 500.0 / 60.0 / kFeetPerMetre + 1e-9);
        sim->Set(FlapLever[2], uint8_t{1});
        // The speed brake out on its lever panel.
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1065));
        dlg->FollowLevers();
        picture.ClearRecords();
        Steps(1);
        const kestro::StatusLines& lines = dlg->GetStatusLines();
        EXPECT_EQ(std::string(lines.GetText(8)), "LANDING GEAR");
        EXPECT_EQ(lines.GetColour(8), 1);
        EXPECT_EQ(std::string(lines.GetText(9)), "SPD BRAKE");
        EXPECT_EQ(std::string(lines.GetText(11)).rfind("Flaps :2  Stab :", 0), 0u) << lines.GetText(11);
        EXPECT_EQ(std::string(lines.GetText(10)), "FOB   : 3.00  EPR :1.00");
        // The step keeps the values; only the window's paint draws them.
        EXPECT_FALSE(FindText(picture, "ALT :").found);
        paint();

        const DrawnLine gear = FindText(picture, "LANDING GEAR");
        ASSERT_TRUE(gear.found);
        EXPECT_EQ(gear.colour, DisplayEcamLine::TextColourOf(1));
        const DrawnLine alt = FindText(picture, "ALT :");
        ASSERT_TRUE(alt.found);
        // Right of the FCU, below the top edge, line 8 below line 0.
        EXPECT_GE(alt.at.x, 892);
        EXPECT_LT(alt.at.x, kestro::kMainPictureWidth);
        EXPECT_GE(alt.at.y, 12);
        EXPECT_GT(gear.at.y, alt.at.y);
        EXPECT_EQ(gear.at.x, alt.at.x);

        // Paused: the step keeps the lines' values still, with line 9 saying so.
        dlg->EnableStartButtons();
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
        ASSERT_TRUE(dlg->IsPaused());
        picture.ClearRecords();
        Steps(1);
        EXPECT_EQ(std::string(lines.GetText(9)), "FROZEN");
        paint();
        EXPECT_TRUE(FindText(picture, "FROZEN").found);
        picture.StopRecording();
        dlg->Shutdown();
        dlg.reset();
    }
}

// While the step greys Save (climbing, descending or turning), line 9 says
// when it saves; once Save is back, the line is clear again, and drawn so.
TEST_F(MainDialogInput, StatusLineSaysWhySaveIsGreyedWhileItIs)
{
    OpenRunning();
    Steps(300); // past 5 s: the status lines show
    const kestro::StatusLines& lines = dlg->GetStatusLines();
    CWnd* save = dlg->GetDlgItem(1012);
    ASSERT_NE(save, nullptr);
    CDC& picture = dlg->GetMemoryPicture();
    struct Case {
        const char* what;
        double groundSpeed, bank, pathAngle;
        bool saves;
    };
    const Case cases[] = {
        {"climbing", 120.0, 0.0, 0.05, false},    {"level", 120.0, 0.0, 0.0, true},
        {"turning", 120.0, 25.0, 0.0, false},     {"at rest", 0.0, 25.0, 0.05, true},
        {"descending", 120.0, 0.0, -0.05, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Frozen, the equations of motion leave the block's flight as set.
        sim->Set(FreezeByte, uint8_t{1});
        sim->Set(EomGroundSpeed, c.groundSpeed);
        sim->Set(BankAngle, c.bank);
        sim->Set(FlightPathAngle, c.pathAngle);
        Steps(22); // the step looks at Save every 21 steps
        ASSERT_EQ(save->IsWindowEnabled() != FALSE, c.saves);
        EXPECT_EQ(std::string(lines.GetText(9)), c.saves ? " " : kestro::StatusLines::kSaveGreyedText);
        picture.StartRecording();
        dlg->InvalidatePicture();
        plat::GrabClient(dlg.get());
        const DrawnLine shown = FindText(picture, "SAVE:");
        EXPECT_EQ(shown.found, !c.saves);
        if (shown.found) {
            EXPECT_EQ(shown.colour, DisplayEcamLine::TextColourOf(5));
        }
        picture.StopRecording();
    }
    dlg->Shutdown();
    dlg.reset();
}

// Each frame draws the picture and has only what its drawing changed painted
// again: after every frame the window shows the picture as drawn, while the
// aircraft turns and climbs and the status lines change, in both layouts.
TEST_F(MainDialogInput, EveryFrameShowsThePictureAsDrawn)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        Steps(300); // past 5 s: the status lines show
        const POINT o = dlg->GetPictureOrigin();
        for (int frame = 0; frame < 12; ++frame) {
            SCOPED_TRACE(frame);
            sim->Set(FreezeByte, uint8_t{1});
            sim->Set(Heading, 40.0 + 7.0 * frame);
            sim->Set(Altitude, (1000.0 + 250.0 * frame) / kFeetPerMetre);
            dlg->OnFrame();
            const plat::Picture shown = plat::GrabClient(dlg.get());
            const plat::Picture drawn = dlg->GetMemoryPicture().GetPicture();
            ASSERT_FALSE(shown.IsNull());
            int differing = 0;
            for (int y = 0; y < drawn.Height() && y + o.y < shown.Height(); y += 2)
                for (int x = 0; x < drawn.Width() && x + o.x < shown.Width(); x += 2)
                    differing += shown.GetPixel(x + o.x, y + o.y) != drawn.GetPixel(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0);
        }
        dlg->Shutdown();
        dlg.reset();
    }
}

// A panel whose picture would not change is left as drawn: at rest a frame
// draws none of them, and the picture kept is the one each would draw; a
// click on the EFIS panel and a key typed on the MCDU draw those again.
TEST_F(MainDialogInput, PanelsAtRestAreLeftAsDrawn)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        Steps(300);
        dlg->OnFrame();
        kestro::CockpitManager& cockpit = dlg->GetCockpitManager();
        CDC& picture = dlg->GetMemoryPicture();
        Steps(4);
        kestro::CockpitManager::PanelsDrawn drawn = cockpit.DrawPanels(&picture);
        EXPECT_FALSE(drawn.efis);
        EXPECT_FALSE(drawn.fcu);
        EXPECT_FALSE(drawn.mcdu);
        const plat::Picture kept = picture.GetPicture();
        cockpit.GetEfisPanel().Draw(&picture);
        cockpit.GetFcuPanel().Draw(&picture);
        cockpit.GetMcdu(0)->Draw(&picture);
        const plat::Picture redrawn = picture.GetPicture();
        ASSERT_EQ(kept.Width(), redrawn.Width());
        ASSERT_EQ(kept.Height(), redrawn.Height());
        int differing = 0;
        for (int y = 0; y < kept.Height(); ++y)
            for (int x = 0; x < kept.Width(); ++x)
                differing += kept.GetPixel(x, y) != redrawn.GetPixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);

        const CButtonClass& fd = cockpit.GetEfisPanel().GetButton(CNavPanel::Fd);
        const int fdX = fd.GetX() + 10, fdY = fd.GetY() + 10;
        Mouse(plat::MouseAction::LeftDown, fdX, fdY);
        Steps(8);
        drawn = cockpit.DrawPanels(&picture);
        EXPECT_TRUE(drawn.efis);
        EXPECT_FALSE(drawn.mcdu);
        Mouse(plat::MouseAction::LeftUp, fdX, fdY);
        Steps(8);
        EXPECT_EQ(sim->Record(EfisPanelOutputA320[0]).buttonPressed[CNavPanel::Fd], 1);
        cockpit.DrawPanels(&picture);
        cockpit.TypeMcduCharacter('A');
        Steps(8);
        drawn = cockpit.DrawPanels(&picture);
        EXPECT_TRUE(drawn.mcdu);
        EXPECT_FALSE(drawn.fcu);
        dlg->Shutdown();
        dlg.reset();
    }
}

// The main picture's units are the places where the panels, screens and status
// lines are drawn, so no label of the picture shows beside a drawn control.
bool Inside(const RECT& r, const kestro::PictureRect& place)
{
    return r.left >= place.left && r.top >= place.top && r.right <= place.right && r.bottom <= place.bottom;
}
void ExpectPlace(const kestro::PictureRect& place, int left, int top, int right, int bottom, const char* what)
{
    EXPECT_EQ(place.left, left) << what;
    EXPECT_EQ(place.top, top) << what;
    EXPECT_EQ(place.right, right) << what;
    EXPECT_EQ(place.bottom, bottom) << what;
}

TEST_F(MainDialogInput, MainPictureUnitsAreWherePanelsScreensAndLinesAreDrawn)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        const kestro::MainLayout& l = c.firstOfficer ? kestro::kFirstOfficerLayout : kestro::kCaptainLayout;
        Open(c.firstOfficer);
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        kestro::CockpitManager& cockpit = dlg->GetCockpitManager();
        const struct {
            int entry;
            const kestro::PictureRect& place;
            const char* what;
        } panels[] = {{0, l.efis, "EFIS"}, {1, l.mcdu, "MCDU"}, {2, l.fcu, "FCU"}};
        for (const auto& p : panels) {
            const kestro::PanelPlacement& at = cockpit.GetPlacement(p.entry);
            ExpectPlace(p.place, at.left, at.top, at.left + at.width, at.top + at.height, p.what);
        }
        const kestro::McduScreenPlacement& screen = cockpit.GetMcduScreen();
        ExpectPlace(l.mcduScreen, screen.left, screen.top, screen.right, screen.bottom, "MCDU screen");
        kestro::DisplayManager& displays = dlg->GetDisplayManager();
        const kestro::ScreenPlacement& pfd = displays.GetPlacement(kestro::DisplayManager::PfdSide1);
        const kestro::ScreenPlacement& nd = displays.GetPlacement(kestro::DisplayManager::NdSide1);
        ExpectPlace(l.pfd, pfd.left, pfd.top, pfd.right, pfd.bottom, "PFD");
        ExpectPlace(l.nd, nd.left, nd.top, nd.right, nd.bottom, "ND");

        // Everything the panels draw lies on their faces; the MCDU keys and
        // lamps leave its screen free.
        CDC& picture = dlg->GetMemoryPicture();
        picture.StartRecording();
        cockpit.DrawPanels(&picture);
        picture.StopRecording();
        int drawn = 0;
        for (const auto& r : picture.Records()) {
            if (r.kind != plat::DrawKind::Blit)
                continue;
            ++drawn;
            const RECT& b = r.rect;
            const kestro::PictureRect& sc = l.mcduScreen;
            EXPECT_FALSE(b.left < sc.right && sc.left < b.right && b.top < sc.bottom && sc.top < b.bottom)
                << b.left << "," << b.top;
            EXPECT_TRUE(Inside(r.rect, l.efis) || Inside(r.rect, l.fcu) || Inside(r.rect, l.mcdu))
                << r.rect.left << "," << r.rect.top << "," << r.rect.right << "," << r.rect.bottom;
        }
        EXPECT_GT(drawn, 20);

        // The twelve status lines lie in the status area.
        const kestro::StatusLines& lines = dlg->GetStatusLines();
        for (int i = 0; i < kestro::StatusLines::kLines; ++i) {
            SCOPED_TRACE(i);
            const RECT& box = lines.GetLine(i).GetStoredRect();
            EXPECT_TRUE(Inside(box, l.status)) << box.left << "," << box.top << "," << box.right << "," << box.bottom;
        }
        dlg->Shutdown();
        dlg.reset();
    }
}

} // namespace

namespace {

TEST_F(MainDialogInput, QuickClicksBetweenTwoStepsCountOnce)
{
    OpenRunning();
    // Press and release before any panel turn: an MCDU key and the EFIS FD button.
    const int mcduA[2] = {780 + 130 + 13, 200 + 305 + 12};
    const int fd[2] = {-4 + 10 + 20, -4 + 145 + 15};
    for (int i = 0; i < 2; ++i) {
        Mouse(plat::MouseAction::LeftDown, mcduA[0], mcduA[1]);
        Mouse(plat::MouseAction::LeftUp, mcduA[0], mcduA[1]);
        Steps(8);
    }
    EXPECT_EQ(Scratchpad(), "AA");
    EXPECT_EQ(dlg->GetMouseEvent(), MOUSE_CLEAR);
    Mouse(plat::MouseAction::LeftDown, fd[0], fd[1]);
    Mouse(plat::MouseAction::LeftUp, fd[0], fd[1]);
    Steps(8);
    EXPECT_EQ(sim->Record(EfisPanelOutputA320[0]).buttonPressed[CNavPanel::Fd], 1);
    // A press held over many turns is released at once.
    Mouse(plat::MouseAction::LeftDown, 600, 800);
    Steps(8);
    Mouse(plat::MouseAction::LeftUp, 600, 800);
    EXPECT_EQ(dlg->GetMouseEvent(), MOUSE_CLEAR);
}

} // namespace

namespace {

// Keys typed and clicks made at the pace of a quick pilot, through the
// window's own event path, interleaved with the simulation steps as the
// real-time loop interleaves them (60 steps a second).
struct QuickInput : MainDialogInput {
    struct Timed {
        double ms;
        std::function<void()> send;
    };
    std::vector<Timed> timeline;
    double lastPressMs = -1000.0;
    bool lastWasDouble = false;

    // Each key down and up again 12 ms later, one key every interval.
    void Type(double startMs, const std::vector<int>& keys, double intervalMs = 30.0)
    {
        for (size_t i = 0; i < keys.size(); ++i) {
            const double t = startMs + double(i) * intervalMs;
            const int vKey = keys[i];
            timeline.push_back({t, [this, vKey] { Key(vKey, true); }});
            timeline.push_back({t + 12.0, [this, vKey] { Key(vKey, false); }});
        }
    }
    static std::vector<int> KeysOf(const std::string& text)
    {
        std::vector<int> keys;
        for (char c : text)
            keys.push_back(c == '/' ? VK_OEM_2 : c == '.' ? VK_OEM_PERIOD : c == '&' ? VK_BACK : int(c));
        return keys;
    }
    // A left click at a picture pixel, released holdMs later (0: in the same
    // instant, as desktop tools click); as on the desktop, a press soon after
    // the last one (not itself the second of a pair) arrives as a double-click.
    void Click(double ms, int x, int y, double holdMs = 10.0)
    {
        const bool dbl = !lastWasDouble && ms - lastPressMs < 400.0;
        lastWasDouble = dbl;
        lastPressMs = ms;
        const auto down = dbl ? plat::MouseAction::LeftDoubleClick : plat::MouseAction::LeftDown;
        timeline.push_back({ms, [this, down, x, y] { Mouse(down, x, y); }});
        timeline.push_back({ms + holdMs, [this, x, y] { Mouse(plat::MouseAction::LeftUp, x, y); }});
    }
    // Steps while the timeline plays, then until every waiting event is taken.
    void Play()
    {
        std::stable_sort(timeline.begin(), timeline.end(), [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
        double t = 0.0;
        size_t next = 0;
        int tail = 0;
        while (next < timeline.size() || tail < 240) {
            while (next < timeline.size() && timeline[next].ms <= t)
                timeline[next++].send();
            dlg->DoModelStep(kStep);
            t += 1000.0 / 60.0;
            if (next == timeline.size())
                ++tail;
        }
        timeline.clear();
        EXPECT_EQ(dlg->GetMouseEventsWaiting(), 0);
        EXPECT_EQ(dlg->GetTypedWaiting(), 0);
    }
    // The centre of an MCDU letter key in picture pixels.
    POINT McduLetter(char c, bool firstOfficer) const
    {
        const int i = c - 'A';
        const int left = firstOfficer ? -2 : 780, top = firstOfficer ? 194 : 200;
        return POINT{left + 130 + (i % 5) * 31 + 13, top + 305 + (i / 5) * 29 + 12};
    }
};

TEST_F(QuickInput, TypedAndClickedAtThirtyMillisecondsEachReachesThePanelsOnce)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        // Typed at 30 ms a key, repeats and CLR included.
        struct Typed {
            std::string keys;
            std::string scratchpad;
        };
        const Typed typed[] = {
            {"EGLL/LFPG", "EGLL/LFPG"},   {"&&&&&&&&&&&&", ""},         {"N5130.0W00028.1", "N5130.0W00028.1"},
            {"&&&&&&&&&&&&&&&&&&&&", ""}, {"KLAX/KSFQ&O", "KLAX/KSFO"},
        };
        for (const Typed& t : typed) {
            Type(0.0, KeysOf(t.keys));
            Play();
            EXPECT_EQ(Scratchpad(), t.scratchpad) << t.keys;
        }
        Type(0.0, KeysOf("&&&&&&&&&"));
        Play();
        // MCDU keys clicked every 30 ms, then the same key five times a second.
        double ms = 0.0;
        for (char k : std::string("EGLL")) {
            const POINT p = McduLetter(k, c.firstOfficer);
            Click(ms, p.x, p.y);
            ms += 30.0;
        }
        const POINT a = McduLetter('A', c.firstOfficer);
        for (int i = 0; i < 10; ++i, ms += 200.0)
            Click(ms, a.x, a.y);
        Play();
        EXPECT_EQ(Scratchpad(), "EGLLAAAAAAAAAA");
        // The FCU's heading knob clicked on its increment half five times a second.
        CFcuPanel& fcu = dlg->GetCockpitManager().GetFcuPanel();
        const RotaryKnobClass& knob = fcu.GetKnob(CFcuPanel::HeadingKnob);
        RECT image;
        knob.GetImageRect(&image);
        FcuSelectedValues before, after;
        fcu.GetSelectedValues(before);
        for (int i = 0; i < 7; ++i)
            Click(i * 200.0, knob.GetX() + image.right * 3 / 4, knob.GetY() + image.bottom / 2);
        Play();
        fcu.GetSelectedValues(after);
        EXPECT_EQ(after.headingDegrees, before.headingDegrees + 7);
        // The EFIS panel's latching FD button clicked three times, 30 ms apart.
        const int fdX = (c.firstOfficer ? 560 : -4) + (c.firstOfficer ? 283 : 10) + 20, fdY = -4 + 145 + 15;
        for (int i = 0; i < 3; ++i)
            Click(i * 30.0, fdX, fdY);
        Play();
        EXPECT_EQ(sim->Record(EfisPanelOutputA320[0]).buttonPressed[CNavPanel::Fd], 1);
        dlg->Shutdown();
        dlg.reset();
    }
}

} // namespace

namespace {

// Knobs clicked as a desktop tool clicks them, the press and its release in
// the same instant: each click steps the knob once, five times a second and
// every 30 ms, on either half, and what the panels publish follows.
struct KnobCase {
    const char* name;
    std::function<const RotaryKnobClass&(kestro::CockpitManager&)> knob;
    std::function<int(SimBlock&, kestro::CockpitManager&)> value; // as the panel publishes it
    int step;
};

const KnobCase kKnobCases[] = {
    {"SPD", [](kestro::CockpitManager& m) -> const RotaryKnobClass& { return m.GetFcuPanel().GetKnob(0); },
     [](SimBlock& sim, kestro::CockpitManager&) { return int{sim.Record(FcuPanelOutputA320).speedKnotsOrMachX1000}; },
     1},
    {"HDG", [](kestro::CockpitManager& m) -> const RotaryKnobClass& { return m.GetFcuPanel().GetKnob(1); },
     [](SimBlock& sim, kestro::CockpitManager&) { return int{sim.Record(FcuPanelOutputA320).headingDegrees}; }, 1},
    {"ALT", [](kestro::CockpitManager& m) -> const RotaryKnobClass& { return m.GetFcuPanel().GetKnob(2); },
     [](SimBlock& sim, kestro::CockpitManager&) { return sim.Record(FcuPanelOutputA320).altitudeHundredsOfFeet * 100; },
     1000},
    {"V/S", [](kestro::CockpitManager& m) -> const RotaryKnobClass& { return m.GetFcuPanel().GetKnob(4); },
     [](SimBlock& sim, kestro::CockpitManager&) {
         return int{sim.Record(FcuPanelOutputA320).vsFeetPerMinuteOrFpaTenths};
     },
     100},
    {"baro", [](kestro::CockpitManager& m) -> const RotaryKnobClass& { return m.GetEfisPanel().GetHpaKnob(); },
     [](SimBlock& sim, kestro::CockpitManager& m) {
         const int hpa = m.GetEfisPanel().GetHpa();
         EXPECT_EQ(int(sim.Record(EfisPanelOutputA320[0]).baroReference + 0.5f), hpa);
         return hpa;
     },
     1},
};

TEST_F(QuickInput, ZeroLengthClicksStepEveryKnobOnceEach)
{
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        kestro::CockpitManager& cockpit = dlg->GetCockpitManager();
        for (const KnobCase& k : kKnobCases) {
            SCOPED_TRACE(k.name);
            const RotaryKnobClass& knob = k.knob(cockpit);
            RECT image;
            knob.GetImageRect(&image);
            const int y = knob.GetY() + image.bottom / 2;
            const int up = knob.GetX() + image.right * 3 / 4, down = knob.GetX() + image.right / 4;
            // Away from the limits first (held at the first click's place), so
            // that every click can step.
            Click(0.0, up, y, 300.0);
            Play();
            const int start = k.value(*sim, cockpit);
            for (int i = 0; i < 7; ++i)
                Click(i * 200.0, up, y, 0.0);
            Play();
            EXPECT_EQ(k.value(*sim, cockpit), start + 7 * k.step) << "five a second";
            for (int i = 0; i < 7; ++i)
                Click(i * 30.0, down, y, 0.0);
            Play();
            EXPECT_EQ(k.value(*sim, cockpit), start) << "every 30 ms";
        }
        dlg->Shutdown();
        dlg.reset();
    }
}

// The EFIS panel's range and mode knobs clicked on one position after another
// every 30 ms: the panel publishes every position clicked, in order.
TEST_F(QuickInput, ZeroLengthClicksTurnTheEfisKnobsToEveryPositionClicked)
{
    struct Case {
        const char* name;
        const KnobClass& (CNavPanel::*knob)() const;
        int32_t EfisPanelOutputRecord::*published;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"range", &CNavPanel::GetRangeKnob, &EfisPanelOutputRecord::rangeKnob, {1, 2, 3, 2, 7, 6, 0, 1}},
        {"mode", &CNavPanel::GetModeKnob, &EfisPanelOutputRecord::modeKnob, {0, 2, 1, 7, 6, 2, 0}},
    };
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        OpenRunning(c.firstOfficer);
        const CNavPanel& efis = dlg->GetCockpitManager().GetEfisPanel();
        for (const Case& k : cases) {
            SCOPED_TRACE(k.name);
            const KnobClass& knob = (efis.*k.knob)();
            for (size_t i = 0; i < k.positions.size(); ++i) {
                RECT zone{};
                knob.GetZoneRect(&zone, k.positions[i]);
                Click(double(i) * 30.0, knob.GetX() + (zone.left + zone.right) / 2,
                      knob.GetY() + (zone.top + zone.bottom) / 2, 0.0);
            }
            // The published position step by step, each change once.
            std::stable_sort(timeline.begin(), timeline.end(),
                             [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
            std::vector<int> seen{sim->Record(EfisPanelOutputA320[0]).*k.published};
            size_t next = 0;
            for (int step = 0; step < 240; ++step) {
                while (next < timeline.size() && timeline[next].ms <= step * 1000.0 / 60.0)
                    timeline[next++].send();
                dlg->DoModelStep(kStep);
                const int now = sim->Record(EfisPanelOutputA320[0]).*k.published;
                if (now != seen.back())
                    seen.push_back(now);
            }
            timeline.clear();
            std::vector<int> want{seen.front()};
            for (int p : k.positions)
                if (p != want.back())
                    want.push_back(p);
            EXPECT_EQ(seen, want);
            EXPECT_EQ(dlg->GetMouseEventsWaiting(), 0);
        }
        dlg->Shutdown();
        dlg.reset();
    }
}

} // namespace
