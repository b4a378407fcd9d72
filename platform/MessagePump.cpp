/*
 * Runs Qt's event loop in short steps for code written around a desktop message loop. PeekMessage
 * with PM_REMOVE delivers waiting Qt events itself and fills in no message but WM_QUIT, so
 * TranslateMessage and DispatchMessage have nothing left to do. A quit request stays set until
 * ResetQuitRequest.
 */
#include "platform/MessagePump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include "platform/App.h"
#include "platform/AppPrivate.h"

namespace plat {

namespace {
bool g_quit = false;
bool g_quitSeen = false;
} // namespace

bool QuitRequested()
{
    return g_quit;
}
void ResetQuitRequest()
{
    g_quit = false;
    g_quitSeen = false;
}
void RequestQuit()
{
    g_quit = true;
}

bool DispatchPendingEvents()
{
    EnsureApplication();
    QAbstractEventDispatcher* d = QThread::currentThread()->eventDispatcher();
    if (d == nullptr) {
        QCoreApplication::processEvents();
        return false;
    }
    // Posted events are sent first and do not count in the result, which tells only whether the
    // dispatcher handled something.
    QCoreApplication::sendPostedEvents();
    return d->processEvents(QEventLoop::AllEvents);
}

bool PumpMessages()
{
    EnsureApplication();
    // A bounded number of rounds: a handler that keeps posting cannot hold the
    // caller here.
    for (int i = 0; i < 64 && DispatchPendingEvents(); ++i) {}
    return !g_quit;
}

void WaitForEventsOrTimeout(int milliseconds)
{
    EnsureApplication();
    if (milliseconds <= 0) {
        DispatchPendingEvents();
        return;
    }
    QAbstractEventDispatcher* d = QThread::currentThread()->eventDispatcher();
    if (d == nullptr)
        return;
    static QTimer* s_timer = nullptr;
    if (s_timer == nullptr) {
        s_timer = new QTimer(QCoreApplication::instance());
        s_timer->setSingleShot(true);
        s_timer->setTimerType(Qt::PreciseTimer);
    }
    // The timer's expiry is itself an event, so it ends the wait below at the latest; an earlier
    // event ends it sooner. Stopping it keeps it from firing in a later call.
    s_timer->start(milliseconds);
    d->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    s_timer->stop();
}

void PostCall(std::function<void()> call)
{
    EnsureApplication();
    // Queued, so the call runs later from the event loop and never inside PostCall.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

} // namespace plat

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT removeMsg)
{
    if (msg != nullptr)
        *msg = MSG{};
    // Without PM_REMOVE the quit message stays to be found again.
    if (plat::QuitRequested() && !plat::g_quitSeen) {
        // WM_QUIT is retrieved once, as the desktop does.
        if (removeMsg & PM_REMOVE)
            plat::g_quitSeen = true;
        if (msg != nullptr)
            msg->message = WM_QUIT;
        return TRUE;
    }
    // TRUE here means events were handled; the message itself stays blank.
    if (removeMsg & PM_REMOVE)
        return plat::DispatchPendingEvents() ? TRUE : FALSE;
    return FALSE;
}

BOOL PeekMessageA(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg)
{
    return PeekMessage(msg, hWnd, filterMin, filterMax, removeMsg);
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;
}
LRESULT DispatchMessage(const MSG*)
{
    return 0;
}
LRESULT DispatchMessageA(const MSG*)
{
    return 0;
}

void PostQuitMessage(int)
{
    plat::RequestQuit();
}
