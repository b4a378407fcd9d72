// Kestro: the flight management and guidance trainer. The program object runs
// the main dialog, which owns the whole simulation, until its window closes.
#include "platform/App.h"
#include "trainer/KestroApp.h"

int main(int argc, char** argv)
{
    static CKestroApp app;
    return plat::RunApplication(app, argc, argv);
}
