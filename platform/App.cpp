#include "platform/App.h"

#include <QApplication>
#include <clocale>

namespace plat {

namespace {
int g_argc = 1;
char g_arg0[] = "kestro";
char* g_argv[] = {g_arg0, nullptr};
QApplication* g_app = nullptr;
} // namespace

void EnsureApplication(int argc, char** argv)
{
    if (QCoreApplication::instance() == nullptr) {
        if (argc > 0 && argv != nullptr) {
            static int s_argc = argc;
            g_app = new QApplication(s_argc, argv);
        } else {
            g_app = new QApplication(g_argc, g_argv);
        }
    }
    std::setlocale(LC_NUMERIC, "C");
}

bool HasApplication() { return QCoreApplication::instance() != nullptr; }

} // namespace plat
