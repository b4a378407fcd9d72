#include "trainer/standins/Comms.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CComms::CComms(SimBlock* sim) : StandInModel(sim, 23, "COMMS", "radio communications")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CComms Zelk_P_0002_90 Comms.cpp $Revision: 0.1 $"});
}

CComms::~CComms() = default;
