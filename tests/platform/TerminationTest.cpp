// Ctrl+C and SIGTERM reach the program as its main window's close, after any
// dialog open over that window has been cancelled.
#include <gtest/gtest.h>

#include <csignal>

#include "platform/App.h"
#include "platform/Dialog.h"
#include "platform/DialogDriver.h"
#include "platform/MessagePump.h"

namespace {

plat::DialogTemplate Window(const char* caption)
{
    plat::DialogTemplate t;
    t.caption = caption;
    t.cx = 200;
    t.cy = 100;
    t.controls = {{IDOK, plat::ControlKind::PushButton, 10, 80, 50, 14, "OK", BS_DEFPUSHBUTTON}};
    return t;
}

struct MainWindow : CDialog {
    MainWindow() : CDialog(Window("Main")) {}
    int closes = 0;
    void OnClose() override
    {
        ++closes;
        CDialog::OnClose();
    }
};

// Pumps the toolkit's events until `done` or a bound (never a clock).
template <class F> void PumpUntil(F done)
{
    for (int i = 0; i < 1000 && !done(); ++i)
        plat::DispatchPendingEvents();
}

} // namespace

TEST(Termination, SignalCancelsTheDialogOverTheMainWindowThenClosesIt)
{
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        CWinApp app;
        MainWindow main;
        ASSERT_TRUE(main.Create(0u));
        main.ShowWindow(SW_SHOW);
        app.m_pMainWnd = &main;
        plat::InstallTerminationHandlers();

        // A dialog is open over the main window when the signal comes.
        CDialog nested(Window("Nested"), &main);
        bool cancelled = false;
        plat::ScriptNextModal([&](CDialog& d) {
            raise(sig);
            PumpUntil([&] { return !d.IsModalRunning(); });
            cancelled = !d.IsModalRunning();
            EXPECT_EQ(main.closes, 0) << "closed while the dialog over it was open";
        });
        EXPECT_EQ(nested.DoModal(), IDCANCEL);
        EXPECT_TRUE(cancelled);
        PumpUntil([&] { return main.closes != 0; });
        EXPECT_EQ(main.closes, 1);
        EXPECT_FALSE(main.IsWindowVisible()); // the close box's Cancel ended it

        plat::RemoveTerminationHandlers();
        app.m_pMainWnd = nullptr;
        plat::ResetQuitRequest();
    }
}
