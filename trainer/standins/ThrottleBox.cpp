#include "trainer/standins/ThrottleBox.h"

#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

CThrottleBox::CThrottleBox(SimBlock* sim) : StandInModel(sim, 18, "THROTTLE BOX", "throttle box")
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CThrottleBox Zelk_P_0002_90 ThrottleBox.cpp $Revision: 0.1 $"});
}

CThrottleBox::~CThrottleBox() = default;

void CThrottleBox::Update(double dt)
{
    if (!BeginUpdate(dt))
        return;
}
