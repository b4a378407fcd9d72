#include "trainer/standins/RadioAltimeter.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

ZelkP0001_02_RadioAltimeter::ZelkP0001_02_RadioAltimeter(SimBlock* sim)
    : StandInModel(sim, 20, "RADIO ALTIMETER", "radio altimeter")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% ZelkP0001_02_RadioAltimeter Zelk_P_0002_90 RadioAltimeter.cpp $Revision: 0.1 $"});
}

ZelkP0001_02_RadioAltimeter::~ZelkP0001_02_RadioAltimeter() = default;

void ZelkP0001_02_RadioAltimeter::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
