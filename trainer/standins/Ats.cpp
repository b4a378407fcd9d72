#include "trainer/standins/Ats.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CAts::CAts(SimBlock* sim) : StandInModel(sim, 26, "ATS", "autothrust")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CAts Zelk_P_0002_90 Ats.cpp $Revision: 0.1 $"});
}

CAts::~CAts() = default;

void CAts::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
