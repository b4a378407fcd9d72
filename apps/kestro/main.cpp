// Kestro: the flight management and guidance trainer. The program object runs
// the main dialog, which owns the whole simulation, until its window closes.
#include "platform/App.h"
#include "platform/System.h"
#include "trainer/KestroApp.h"

int main(int argc, char** argv)
{
    static CKestroApp app;
    // The toolkit cannot start without a display and would abort unexplained.
    if (!plat::HasDisplay())
        return CKestroApp::EndWithoutDisplay(plat::ProgramFolder() + "Logs/");
    return plat::RunApplication(app, argc, argv);
}
