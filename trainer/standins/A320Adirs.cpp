#include "trainer/standins/A320Adirs.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CA320Adirs::CA320Adirs(SimBlock* sim) : StandInModel(sim, 9, "ADIRS", "A320 ADIRS")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CA320Adirs Zelk_P_0002_90 A320Adirs.cpp $Revision: 0.1 $"});
}

CA320Adirs::~CA320Adirs() = default;

void CA320Adirs::Update(double dt)
{
    if (!BeginUpdate(dt, false))
        return;
    if (m_sim->Get(QuickInertialAlign) != 0)
        ++m_alignRequestsSeen;
}
