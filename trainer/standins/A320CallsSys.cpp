#include "trainer/standins/A320CallsSys.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CA320_CallsSys::CA320_CallsSys(SimBlock* sim) : StandInModel(sim, 14, "CALLS", "A320 cabin calls")
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% CA320_CallsSys Zelk_P_0002_90 A320CallsSys.cpp $Revision: 0.1 $"});
}

CA320_CallsSys::~CA320_CallsSys() = default;
