// Varnhold: the company-route viewer.
#include "platform/App.h"
#include "viewer/Varnhold.h"

int main(int argc, char** argv)
{
    CVarnholdApp app;
    return plat::RunApplication(app, argc, argv);
}
