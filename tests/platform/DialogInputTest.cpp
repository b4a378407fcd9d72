// Mouse and keyboard of a dialog window, the message pump, message boxes and
// file choosers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/App.h"
#include "platform/Dialog.h"
#include "platform/DialogDriver.h"
#include "platform/FileDialog.h"
#include "platform/Keyboard.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"

using plat::ControlKind;
using plat::DialogTemplate;
using plat::MouseAction;

namespace {

// Each control row gives id, kind, position, size and text. Tests that aim at a control ask
// GetWindowRect for its place in pixels instead of using these numbers.
DialogTemplate PictureWindow()
{
    DialogTemplate t;
    t.caption = "Kestro";
    t.cx = 810;
    t.cy = 600;
    t.controls = {
        {1015, ControlKind::GroupBox, 0, 0, 746, 440, ""},
        {1072, ControlKind::Picture, 760, 10, 40, 40, ""},
        {1000, ControlKind::PushButton, 760, 100, 40, 14, "PAUSE"},
        {1024, ControlKind::Edit, 760, 120, 40, 12, ""},
    };
    return t;
}

// Records each hook call as a line of text in arrival order, so a test can compare a whole
// sequence at once and also notice an event that should not have come.
class MouseDialog : public CDialog {
public:
    MouseDialog() : CDialog(PictureWindow()) {}
    void OnLButtonDown(UINT, CPoint p) override { Log("ldown", p); }
    void OnLButtonUp(UINT, CPoint p) override { Log("lup", p); }
    void OnLButtonDblClk(UINT, CPoint p) override { Log("ldbl", p); }
    void OnRButtonDown(UINT, CPoint p) override { Log("rdown", p); }
    void OnRButtonUp(UINT, CPoint p) override { Log("rup", p); }
    void OnRButtonDblClk(UINT, CPoint p) override { Log("rdbl", p); }
    // The wheel position is left out of the record; only the signed delta is kept, and TRUE
    // reports the event as handled.
    BOOL OnMouseWheel(UINT, short delta, CPoint) override
    {
        events.push_back("wheel " + std::to_string(delta));
        return TRUE;
    }
    void OnKeyDown(UINT key, UINT, UINT) override { events.push_back("key " + std::to_string(key)); }
    void Log(const char* what, CPoint p)
    {
        events.push_back(std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    std::vector<std::string> events;
};

// Two identical windows, of which only trainer is the keyboard window. The other one shows that
// input sent elsewhere stays out of trainer's events and out of the key state.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs on a window
        // that was not created.
        ASSERT_TRUE(trainer.Create(PictureWindow()));
        ASSERT_TRUE(other.Create(PictureWindow()));
        trainer.ShowWindow(SW_SHOW);
        other.ShowWindow(SW_SHOW);
        plat::SetKeyboardWindow(&trainer);
        // Key state and queued presses are global, so they are cleared before each test as well as
        // after it.
        plat::ResetKeyboardState();
    }
    void TearDown() override
    {
        // The keyboard window is unset before trainer is destroyed, so the platform is not left
        // pointing at a dead window.
        plat::SetKeyboardWindow(nullptr);
        plat::ResetKeyboardState();
        trainer.DestroyWindow();
        other.DestroyWindow();
    }
    MouseDialog trainer;
    MouseDialog other;
};

} // namespace

TEST_F(WindowInput, MouseEventsReachTheHooksInClientPixels)
{
    // Inside the picture frame (a group box lets the clicks through).
    plat::SendMouse(&trainer, MouseAction::LeftDown, 402, 303);
    plat::SendMouse(&trainer, MouseAction::LeftUp, 402, 303);
    plat::SendMouse(&trainer, MouseAction::LeftDoubleClick, 10, 20);
    plat::SendMouse(&trainer, MouseAction::RightDown, 1100, 900);
    plat::SendMouse(&trainer, MouseAction::RightUp, 1100, 900);
    plat::SendMouse(&trainer, MouseAction::RightDoubleClick, 5, 6);
    // One wheel notch is 120. The 240 below must arrive as a single event, not as two of 120.
    plat::SendWheel(&trainer, 50, 50, -120);
    plat::SendWheel(&trainer, 50, 50, 240);
    EXPECT_EQ(trainer.events, (std::vector<std::string>{"ldown 402,303", "lup 402,303", "ldbl 10,20", "rdown 1100,900",
                                                        "rup 1100,900", "rdbl 5,6", "wheel -120", "wheel 240"}));
    // Input is sent to a given window, so the second one must have recorded nothing.
    EXPECT_TRUE(other.events.empty());
}

TEST_F(WindowInput, ClicksOnAPictureReachTheWindowButNotThoseOnAButton)
{
    CRect picture;
    trainer.GetDlgItem(1072)->GetWindowRect(&picture);
    // GetWindowRect answers in screen coordinates while SendMouse takes client ones; without this
    // conversion the click would be off by the window's position on the screen.
    trainer.ScreenToClient(&picture);
    CPoint inPicture = picture.CenterPoint();
    plat::SendMouse(&trainer, MouseAction::LeftDown, inPicture.x, inPicture.y);
    ASSERT_EQ(trainer.events.size(), 1u);
    CRect button;
    trainer.GetDlgItem(1000)->GetWindowRect(&button);
    trainer.ScreenToClient(&button);
    plat::SendMouse(&trainer, MouseAction::LeftDown, button.CenterPoint().x, button.CenterPoint().y);
    // Still one event: the button kept the second click for itself.
    EXPECT_EQ(trainer.events.size(), 1u);
}

TEST_F(WindowInput, AsyncKeyStateHeldAndPressedBits)
{
    // The result is a signed 16-bit value, negative when the held bit is set. The casts to
    // uint16_t below stop sign extension, which would turn 0x8001 into 0xFFFF8001 in the
    // comparison.
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    plat::InjectKeyEvent(&trainer, 'A', true);
    // First query: down and freshly pressed; the second only down.
    EXPECT_EQ((uint16_t)GetAsyncKeyState('A'), 0x8001u);
    EXPECT_EQ((uint16_t)GetAsyncKeyState('A'), 0x8000u);
    // Auto-repeat keeps it down without a new press.
    plat::InjectKeyEvent(&trainer, 'A', true, true);
    EXPECT_EQ((uint16_t)GetAsyncKeyState('A'), 0x8000u);
    plat::InjectKeyEvent(&trainer, 'A', false);
    EXPECT_EQ(GetAsyncKeyState('A'), 0);
    // Pressed and released between two queries: only the pressed bit.
    plat::InjectKeyEvent(&trainer, VK_NEXT, true);
    plat::InjectKeyEvent(&trainer, VK_NEXT, false);
    EXPECT_EQ((uint16_t)GetAsyncKeyState(VK_NEXT), 0x0001u);
    EXPECT_EQ(GetAsyncKeyState(VK_NEXT), 0);
    // Codes outside 0 to 255 read as not pressed.
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(256), 0);
}

TEST_F(WindowInput, KeyPressesAreQueuedInOrderEachOnce)
{
    // TakeKeyPress returns 0 when the queue is empty, which ends this loop and the two like it
    // below.
    while (plat::TakeKeyPress() != 0) {}
    // Quick presses, each released before anyone looked, a repeat, a held key
    // with its auto-repeat, and a key of another window.
    for (int vk : {int{'E'}, int{'G'}, int{'L'}, int{'L'}, VK_OEM_2}) {
        plat::InjectKeyEvent(&trainer, vk, true);
        plat::InjectKeyEvent(&trainer, vk, false);
    }
    plat::InjectKeyEvent(&trainer, VK_NEXT, true);
    plat::InjectKeyEvent(&trainer, VK_NEXT, true, true);
    // Goes to the other window while VK_NEXT is held, so 'B' must be missing from the presses
    // taken.
    plat::InjectKeyEvent(&other, 'B', true);
    plat::InjectKeyEvent(&trainer, VK_NEXT, false);
    std::vector<int> taken;
    for (int vk = plat::TakeKeyPress(); vk != 0; vk = plat::TakeKeyPress())
        taken.push_back(vk);
    // L appears twice because it was released in between; VK_NEXT appears once because its second
    // event was an auto-repeat.
    EXPECT_EQ(taken, (std::vector<int>{'E', 'G', 'L', 'L', VK_OEM_2, VK_NEXT}));
    // A full queue drops further presses; a reset forgets those waiting.
    for (int i = 0; i < plat::kKeyPressCapacity + 10; ++i) {
        // The key is released on each pass, so every pass counts as a new press and the loop
        // offers ten more than the queue can hold.
        plat::InjectKeyEvent(&trainer, 'A' + i % 26, true);
        plat::InjectKeyEvent(&trainer, 'A' + i % 26, false);
    }
    int count = 0;
    while (plat::TakeKeyPress() != 0)
        ++count;
    EXPECT_EQ(count, plat::kKeyPressCapacity);
    plat::InjectKeyEvent(&trainer, 'Q', true);
    plat::ResetKeyboardState();
    EXPECT_EQ(plat::TakeKeyPress(), 0);
}

TEST_F(WindowInput, KeysOfAnotherWindowDoNotCount)
{
    plat::InjectKeyEvent(&other, 'B', true);
    EXPECT_EQ(GetAsyncKeyState('B'), 0);
    EXPECT_FALSE(other.events.empty()); // the other window did get its key
    // The same key now goes to the keyboard window, which shows that the window made the
    // difference and not the key.
    plat::InjectKeyEvent(&trainer, 'B', true);
    EXPECT_NE(GetAsyncKeyState('B') & 0x8000, 0);
}

TEST_F(WindowInput, KeysTypedIntoAControlOfTheWindowCount)
{
    // Focus moves to the edit field, a child of the keyboard window, and its keys still have to
    // count.
    trainer.GetDlgItem(1024)->SetFocus();
    plat::InjectKeyEvent(&trainer, '7', true);
    EXPECT_NE(GetAsyncKeyState('7') & 0x8000, 0);
}

TEST_F(WindowInput, KeyCodesOfTheMainKeyboardAndTheKeypad)
{
    const int keys[] = {VK_PRIOR,    VK_NEXT,     VK_HOME,      VK_BACK,  'Z',           '0',        VK_ADD,
                        VK_SUBTRACT, VK_OEM_PLUS, VK_OEM_MINUS, VK_OEM_2, VK_OEM_PERIOD, VK_DECIMAL, VK_DIVIDE,
                        VK_LEFT,     VK_UP,       VK_RIGHT,     VK_DOWN,  VK_NUMPAD5};
    for (int vk : keys) {
        plat::InjectKeyEvent(&trainer, vk, true);
        // Exactly 0x8001 is required, so each code must survive the trip through the platform's
        // own key codes and come back as itself.
        EXPECT_EQ((uint16_t)GetAsyncKeyState(vk), 0x8001u) << "key " << vk;
        plat::InjectKeyEvent(&trainer, vk, false);
        EXPECT_EQ(GetAsyncKeyState(vk), 0) << "key " << vk;
    }
    // The keypad's plus is not the main keyboard's.
    plat::InjectKeyEvent(&trainer, VK_ADD, true);
    EXPECT_EQ(GetAsyncKeyState(VK_OEM_PLUS), 0);
    EXPECT_NE(GetAsyncKeyState(VK_ADD) & 0x8000, 0);
}

TEST(MessagePump, PostedCallsRunFromThePump)
{
    int runs = 0;
    plat::PostCall([&runs] { ++runs; });
    // Posting only queues the call; nothing runs until the pump does.
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(plat::PumpMessages());
    EXPECT_EQ(runs, 1);
    // The left side runs first, so runs is read after the dispatch. Either return value is
    // accepted, but a true one must not come with a second run of the same call.
    EXPECT_FALSE(plat::DispatchPendingEvents() && runs != 1);
}

TEST(MessagePump, WaitReturnsWhenAnEventArrives)
{
    int runs = 0;
    plat::PostCall([&runs] { ++runs; });
    // A posted event ends the wait long before its time.
    plat::WaitForEventsOrTimeout(60000);
    // The wait also dispatched the call, as no pump was run in between.
    EXPECT_EQ(runs, 1);
}

TEST(MessagePump, QuitIsSeenByThePumpAndOnceByPeekMessage)
{
    // The quit request is global, so one left by an earlier test would make the pump return false
    // here.
    plat::ResetQuitRequest();
    PostQuitMessage(0);
    EXPECT_FALSE(plat::PumpMessages());
    MSG msg;
    // The pump has already reported the quit, but PeekMessage still has to deliver it once as a
    // message.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    // msg still holds WM_QUIT from the first call, so the check below also needs this call to
    // overwrite it when nothing is waiting. The return value is left open.
    PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_NE(msg.message, WM_QUIT);
    plat::ResetQuitRequest();
    EXPECT_TRUE(plat::PumpMessages());
}

TEST(MessagePump, ClosingTheMainWindowEndsTheProgram)
{
    plat::ResetQuitRequest();
    struct App : CWinApp {
    } app;
    CDialog dlg(PictureWindow());
    app.m_pMainWnd = &dlg;
    // DoModal does not return until the dialog ends, so the closing step has to be scripted
    // beforehand and runs inside it.
    plat::ScriptNextModal([](CDialog& d) { plat::CloseWindow(&d); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(plat::QuitRequested());
    // dlg was declared after app and is destroyed first; clearing the pointer keeps app from
    // holding a window that no longer exists.
    app.m_pMainWnd = nullptr;
    plat::ResetQuitRequest();
}

TEST(MessageBoxScript, AnswersInOrderAndRecordsEveryBox)
{
    plat::ClearMessageBoxRecord();
    // Both kinds of message box draw on this one list in order, so the second answer goes to
    // AfxMessageBox.
    plat::ScriptMessageBoxAnswers({IDYES, IDCANCEL});
    EXPECT_EQ(MessageBox(nullptr, "Keep changes?", "Scenario", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(AfxMessageBox("Unable to Open file", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(plat::PendingMessageBoxAnswers(), 0u);
    // Without a script and without a screen: the default button.
    EXPECT_EQ(MessageBox(nullptr, "No caption", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "Plain", "", MB_OK | MB_ICONSTOP), IDOK);
    const auto& shown = plat::ShownMessageBoxes();
    // Stops here if the count is wrong, as the lines below index the entries.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].caption, "Scenario");
    EXPECT_EQ(shown[0].text, "Keep changes?");
    EXPECT_TRUE(shown[0].scripted);
    // AfxMessageBox takes no caption, so the application name is used.
    EXPECT_EQ(shown[1].caption, plat::ApplicationName());
    EXPECT_EQ(shown[2].caption, "Error"); // the desktop's caption for none
    EXPECT_FALSE(shown[2].scripted);
    EXPECT_EQ(shown[3].type & MB_ICONMASK, MB_ICONSTOP);
    plat::ClearMessageBoxRecord();
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
}

TEST(FileChooserScript, OpenReturnsTheScriptedPathAndCancelIsNoError)
{
    plat::ClearFileDialogRecord();
    plat::ScriptFileDialogAnswers({"/tmp/logs/EGLL_LFPG_AF_1.zelkf", ""});
    char path[500] = "";
    char title[99] = "";
    OPENFILENAME ofn;
    // Name and pattern alternate, separated by NUL characters, with a double NUL at the end. The
    // record below shows the converted form, in which *.* has become *.
    ofn.lpstrFilter = "Scenario File\0*.zelkf\0All Files\0*.*\0\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = "C:\\Temp";
    ofn.lpstrTitle = "Scenario File";
    ofn.lpstrDefExt = "zelkf";
    ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_READONLY;
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_STREQ(path, "/tmp/logs/EGLL_LFPG_AF_1.zelkf");
    EXPECT_STREQ(title, "EGLL_LFPG_AF_1.zelkf");
    // The offset of the file name within the path: "/tmp/logs/" is 10 characters long.
    EXPECT_EQ(ofn.nFileOffset, 10);
    // A cancelled chooser returns FALSE just as a failed one does; only the extended error of 0
    // tells them apart.
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), 0u); // cancelled
    const auto& shown = plat::ShownFileDialogs();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].open);
    EXPECT_EQ(shown[0].title, "Scenario File");
    EXPECT_EQ(shown[0].filter, "Scenario File (*.zelkf);;All Files (*)");
    EXPECT_EQ(shown[0].initialDir, "C:\\Temp");
    EXPECT_EQ(shown[1].answer, "");
}

TEST(FileChooserScript, PathTooLongForTheBufferIsAnError)
{
    plat::ClearFileDialogRecord();
    plat::ScriptFileDialogAnswers({"/a/path/longer/than/the/buffer.txt"});
    char path[8] = "";
    OPENFILENAME ofn;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    // The scripted path has 34 characters plus the terminating NUL and the buffer holds 8. The
    // call must fail and leave the buffer empty, not hand back a shortened path.
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    EXPECT_EQ(path[0], '\0');
    OPENFILENAME bad;
    // A wrong structure size is refused with its own error code, which replaces the one from the
    // call before.
    bad.lStructSize = 3;
    EXPECT_FALSE(GetOpenFileNameA(&bad));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST(FileChooserScript, SaveDialogAddsTheDefaultExtension)
{
    plat::ClearFileDialogRecord();
    plat::ScriptFileDialogAnswers({"/tmp/route", "/tmp/route.txt"});
    // FALSE makes this a save dialog. The filter uses the MFC form, with bars between the parts
    // and two bars at the end.
    CFileDialog save(FALSE, "zelkf", nullptr, OFN_OVERWRITEPROMPT, "Scenario File|*.zelkf|All Files|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/route.zelkf");
    EXPECT_EQ(save.GetFileName(), "route.zelkf");
    EXPECT_EQ(save.GetFileExt(), "zelkf");
    EXPECT_EQ(save.GetFolderPath(), "/tmp");
    // The same object is run again with the second answer. Its path already has an extension, so
    // .txt stays and the default is not added.
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/route.txt");
    CFileDialog open(TRUE);
    EXPECT_EQ(open.DoModal(), IDCANCEL); // no script, no screen
    // After a cancel the path is empty.
    EXPECT_EQ(open.GetPathName(), "");
}
