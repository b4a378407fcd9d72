#include "trainer/standins/A320FltCtls.h"

#include "flightmodel/SimFields.h"
#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320FltCtls Zelk_P_0002_90 A320FltCtls.cpp $Revision: 0.1 $",
                      .slot = 2,
                      .tableName = "FLT CTLS",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 flight controls",
                      .honoursFreeze = false};
}

CA320FltCtls::CA320FltCtls(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320FltCtls::~CA320FltCtls() = default;

void CA320FltCtls::Update(double)
{
    // The stabiliser follows the flight model's trim while it drives it, as
    // the stabiliser trim does, so that a reposition into the air trims.
    if (m_sim->Get(StabiliserTrimOverride) != 0)
        m_sim->Set(StabiliserPosition, m_sim->Get(TrimStabiliserAngle));
}
