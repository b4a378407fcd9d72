#include "trainer/standins/NavRadioSystem.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CNavRadioSystem::CNavRadioSystem(SimBlock* sim) : StandInModel(sim, 24, "NAV RADIOS", "navigation radios")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% CNavRadioSystem Zelk_P_0002_90 NavRadioSystem.cpp $Revision: 0.1 $"});
}

CNavRadioSystem::~CNavRadioSystem() = default;

void CNavRadioSystem::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}

bool CNavRadioSystem::GetIlsIntercept(double record[4]) const
{
    (void)record;
    return false;
}
