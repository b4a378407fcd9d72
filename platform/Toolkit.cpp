/*
 * Makes the application object on request, either by handing the whole job to a registered starter
 * or by building a QGuiApplication that is not deleted here.
 */
#include "platform/Toolkit.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <clocale>
#include <cstdlib>

namespace plat {

namespace {
ToolkitStarter g_starter = nullptr;
int g_argc = 1;
char g_arg0[] = "kestro";
char* g_argv[] = {g_arg0, nullptr};
} // namespace

void SetToolkitStarter(ToolkitStarter starter)
{
    g_starter = starter;
}

void EnsureToolkit(int argc, char** argv)
{
    if (g_starter != nullptr) {
        g_starter(argc, argv);
        return;
    }
    if (QCoreApplication::instance() == nullptr) {
        // One device pixel per logical pixel, as in the window half.
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 0);
        if (argc > 0 && argv != nullptr) {
            // Static because QGuiApplication keeps a reference to the argument count for its whole
            // life, long after this call's own parameter is gone.
            static int s_argc = argc;
            new QGuiApplication(s_argc, argv);
        } else {
            new QGuiApplication(g_argc, g_argv);
        }
    }
    std::setlocale(LC_NUMERIC, "C");
}

bool HasToolkit()
{
    return QCoreApplication::instance() != nullptr;
}

} // namespace plat
