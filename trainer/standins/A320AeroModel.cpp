#include "trainer/standins/A320AeroModel.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

A320AeroModel::A320AeroModel(SimBlock* sim) : StandInModel(sim, 1, "AERO MODEL", "A320 aerodynamics")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% A320AeroModel Zelk_P_0002_90 A320AeroModel.cpp $Revision: 0.1 $"});
}

A320AeroModel::~A320AeroModel() = default;

void A320AeroModel::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
