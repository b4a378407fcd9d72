#include "trainer/standins/Ads.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CAds::CAds(SimBlock* sim) : StandInModel(sim, 13, "ADS", "air data system")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CAds Zelk_P_0002_90 Ads.cpp $Revision: 0.1 $"});
}

CAds::~CAds() = default;

void CAds::Update(double dt)
{
    BeginUpdate(dt, false);
}
