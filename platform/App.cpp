#include "platform/App.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

#include "platform/AppPrivate.h"
#include "platform/Dialog.h"
#include "platform/KeyboardPrivate.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/Toolkit.h"
#include "platform/WindowPrivate.h"

namespace plat {

namespace {
int g_argc = 1;
char g_arg0[] = "kestro";
char* g_argv[] = {g_arg0, nullptr};
CWinApp* g_theApp = nullptr;

// The application object: every event passes here once, before it is
// delivered, so that the key state sees the keyboard window's own key events.
class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override
    {
        KeyboardObserveEvent(receiver, event);
        return QApplication::notify(receiver, event);
    }
};

// A program that has this half fills in the drawing half's seams before main:
// whoever starts the toolkit first makes the full application object, and the
// file choosers can show their window.
const bool g_seamsFilled = [] {
    SetToolkitStarter(&EnsureApplication);
    InstallFileChooserWindow();
    return true;
}();
} // namespace

namespace {
std::mutex g_messageLock;
std::string g_lastToolkitMessage;
QtMessageHandler g_previousHandler = nullptr;

// Keeps the toolkit's last warning, then lets it be printed as before.
void KeepToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        std::lock_guard<std::mutex> lock(g_messageLock);
        g_lastToolkitMessage = text.toStdString();
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}
} // namespace

std::string LastToolkitMessage()
{
    std::lock_guard<std::mutex> lock(g_messageLock);
    return g_lastToolkitMessage;
}

void EnsureApplication(int argc, char** argv)
{
    if (g_previousHandler == nullptr)
        g_previousHandler = qInstallMessageHandler(KeepToolkitMessage);
    if (QCoreApplication::instance() == nullptr) {
        // One device pixel per logical pixel: the programs draw pixel pictures
        // and hit-test in their pixels.
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
        if (argc > 0 && argv != nullptr) {
            static int s_argc = argc;
            new Application(s_argc, argv);
        } else {
            new Application(g_argc, g_argv);
        }
        // Dialog units are those of an 8-point dialog font.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSize(8);
        QApplication::setFont(font);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    std::setlocale(LC_NUMERIC, "C");
}

bool HasDisplay()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

bool HasApplication()
{
    return QCoreApplication::instance() != nullptr;
}

QWidget* MainWindowWidget()
{
    if (g_theApp == nullptr || g_theApp->m_pMainWnd == nullptr)
        return nullptr;
    HWND h = g_theApp->m_pMainWnd->m_hWnd;
    return IsLiveWindow(h) ? h->widget.data() : nullptr;
}

// ---------------------------------------------------------------------------
// Termination signals: a self-pipe read by the event loop.

namespace {

int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_signalPending = 0;
volatile sig_atomic_t g_signalNumber = 0;
struct sigaction g_previous[2];
constexpr int kTerminationSignals[2] = {SIGINT, SIGTERM};
QSocketNotifier* g_signalNotifier = nullptr;

void OnTerminationSignal(int sig)
{
    if (g_signalPending) {
        // The first one was never handled (the program is stuck): give up.
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    g_signalPending = 1;
    g_signalNumber = sig;
    const int saved = errno;
    ssize_t written = write(g_signalPipe[1], "t", 1);
    (void)written;
    errno = saved;
}

void DeliverTermination()
{
    CWnd* main = AfxGetMainWnd();
    QWidget* mainWidget = MainWindowWidget();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != mainWidget) {
        // Another dialog or a message box is open over the main window, whose
        // handler waits for its answer: cancel it, then close the main window.
        if (HWND h = WindowOfWidget(modal); h != nullptr && h->dialog != nullptr && h->widget == modal)
            h->dialog->EndDialog(IDCANCEL);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        PostCall(DeliverTermination);
        return;
    }
    if (main == nullptr) {
        g_signalPending = 0;
        RequestQuit();
        QCoreApplication::quit();
        return;
    }
    if (mainWidget == nullptr || !mainWidget->isVisible()) {
        // The main window is still starting: close it once it is shown.
        QTimer::singleShot(100, QCoreApplication::instance(), DeliverTermination);
        return;
    }
    g_signalPending = 0;
    main->OnSysCommand(SC_CLOSE, 0);
}

void OnSignalPipeReadable()
{
    char bytes[16];
    while (read(g_signalPipe[0], bytes, sizeof bytes) > 0) {}
    DeliverTermination();
}

} // namespace

int TerminationSignal()
{
    return g_signalNumber;
}

const char* SignalName(int signal)
{
    switch (signal) {
    case 0: return "";
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "a signal";
    }
}

namespace {
int g_fatalLog = -1;
char g_fatalPrefix[128] = "";
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void OnFatalSignal(int sig)
{
    if (g_fatalLog >= 0) {
        const char* name = SignalName(sig);
        ssize_t n = write(g_fatalLog, g_fatalPrefix, strlen(g_fatalPrefix));
        n = write(g_fatalLog, name, strlen(name));
        n = write(g_fatalLog, "\n", 1);
        (void)n;
        fsync(g_fatalLog);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}
} // namespace

void SetFatalSignalLog(int fd, const char* prefix)
{
    g_fatalLog = fd;
    std::snprintf(g_fatalPrefix, sizeof g_fatalPrefix, "%s", prefix ? prefix : "");
    for (int sig : kFatalSignals)
        signal(sig, fd >= 0 ? OnFatalSignal : SIG_DFL);
}

void InstallTerminationHandlers()
{
    EnsureApplication();
    if (g_signalNotifier != nullptr)
        return;
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_signalPending = 0;
    g_signalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_signalNotifier, &QSocketNotifier::activated, g_signalNotifier, [] { OnSignalPipeReadable(); });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        sigaction(kTerminationSignals[i], &action, &g_previous[i]);
}

void RemoveTerminationHandlers()
{
    if (g_signalNotifier == nullptr)
        return;
    for (int i = 0; i < 2; ++i)
        sigaction(kTerminationSignals[i], &g_previous[i], nullptr);
    delete g_signalNotifier;
    g_signalNotifier = nullptr;
    close(g_signalPipe[0]);
    close(g_signalPipe[1]);
    g_signalPipe[0] = g_signalPipe[1] = -1;
    g_signalPending = 0;
    g_signalNumber = 0;
}

int RunApplication(CWinApp& app, int argc, char** argv)
{
    EnsureApplication(argc, argv);
    InstallTerminationHandlers();
    if (app.InitInstance())
        QApplication::exec();
    const int code = app.ExitInstance();
    RemoveTerminationHandlers();
    return code;
}

} // namespace plat

CWinApp::CWinApp(const char* appName) : m_pszAppName(appName)
{
    plat::g_theApp = this;
    if (appName != nullptr)
        plat::SetApplicationName(appName);
}

CWinApp::~CWinApp()
{
    if (plat::g_theApp == this)
        plat::g_theApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return FALSE;
}
int CWinApp::ExitInstance()
{
    return 0;
}
void* CWinApp::LoadIcon(UINT id) const
{
    return reinterpret_cast<void*>((uintptr_t)id);
}

CWinApp* AfxGetApp()
{
    return plat::g_theApp;
}
CWnd* AfxGetMainWnd()
{
    return plat::g_theApp != nullptr ? plat::g_theApp->m_pMainWnd : nullptr;
}
