#include "platform/App.h"

#include <QApplication>
#include <QFont>

#include <clocale>
#include <cstdlib>

#include "platform/AppPrivate.h"
#include "platform/KeyboardPrivate.h"
#include "platform/MessageBox.h"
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

void EnsureApplication(int argc, char** argv)
{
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

int RunApplication(CWinApp& app, int argc, char** argv)
{
    EnsureApplication(argc, argv);
    if (app.InitInstance())
        QApplication::exec();
    return app.ExitInstance();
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
