#include "trainer/standins/A320FltCtls.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CA320FltCtls::CA320FltCtls(SimBlock* sim) : StandInModel(sim, 2, "FLT CTLS", "A320 flight controls")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CA320FltCtls Zelk_P_0002_90 A320FltCtls.cpp $Revision: 0.1 $"});
}

CA320FltCtls::~CA320FltCtls() = default;

void CA320FltCtls::Update(double dt)
{
    // The flight controls run whatever the freeze byte says.
    BeginUpdate(dt, false);
}
