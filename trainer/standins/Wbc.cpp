#include "trainer/standins/Wbc.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

ZelkP0001_02_Wbc::ZelkP0001_02_Wbc(SimBlock* sim) : StandInModel(sim, 16, "WBC", "weight and balance")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% ZelkP0001_02_Wbc Zelk_P_0002_90 Wbc.cpp $Revision: 0.1 $"});
}

ZelkP0001_02_Wbc::~ZelkP0001_02_Wbc() = default;

void ZelkP0001_02_Wbc::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}

void ZelkP0001_02_Wbc::SetEntry(double value)
{
    m_cg = value < 15.0 ? 15.0 : (value > 40.0 ? 40.0 : value);
}
