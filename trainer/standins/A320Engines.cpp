#include "trainer/standins/A320Engines.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

A320Engines::A320Engines(SimBlock* sim) : StandInModel(sim, 17, "ENGINES", "A320 engines")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% A320Engines Zelk_P_0002_90 A320Engines.cpp $Revision: 0.1 $"});
}

A320Engines::~A320Engines() = default;

void A320Engines::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
    if (m_sim->Get(QuickEngineStart) != 0)
        ++m_startRequestsSeen;
}
