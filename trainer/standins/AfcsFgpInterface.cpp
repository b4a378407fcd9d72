#include "trainer/standins/AfcsFgpInterface.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

ZelkP0001_02_AfcsFgpInterface::ZelkP0001_02_AfcsFgpInterface(SimBlock* sim)
    : StandInModel(sim, 21, "FCU INTERFACE", "FCU interface")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% ZelkP0001_02_AfcsFgpInterface Zelk_P_0002_90 AfcsFgpInterface.cpp $Revision: 0.1 $"});
}

ZelkP0001_02_AfcsFgpInterface::~ZelkP0001_02_AfcsFgpInterface() = default;

void ZelkP0001_02_AfcsFgpInterface::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
