#include "flightcontrols/A320FltCtls.h"

#include "flightcontrols/FlightControlSystemOut.h"
#include "flightcontrols/SimFields.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320FltCtls Zelk_P_0002_90 A320FltCtls.cpp $Revision: 1.0 $",
                      .slot = 2,
                      .tableName = "FLT CTLS",
                      .tableVersion = "1.0",
                      .tableDescription = "A320 flight controls",
                      .honoursFreeze = false};

// The trainer's running state in which the elevator eases in.
constexpr int32_t kRunning = RS_NORMAL;
// Seconds the elevator takes to ease in after a trim.
constexpr double kFadeTime = 10.0;
} // namespace

CA320FltCtls::CA320FltCtls(SimBlock* sim) : SimModel(sim, s_class), m_shared(std::make_unique<FlightControlSystemOut>())
{
    Initialise();
}

CA320FltCtls::~CA320FltCtls() = default;

void CA320FltCtls::Initialise()
{
    FlightControlSystemOut& s = *m_shared;
    s.elevator = 0.0;
    s.aileron = 0.0;
    s.spoilerEquivalent[0] = s.spoilerEquivalent[1] = 0.0;
    for (auto& pair : s.spoilerPositions)
        pair[0] = pair[1] = 0.0;
    for (ValidCommand& channel : s.stabTrimChannels)
        channel = ValidCommand{};
    SetAircraftType(10);
    m_stabTrim.Initialise(m_sim, m_shared.get());
    m_elevatorFadeTimer = 0.0;
}

void CA320FltCtls::SetAircraftType(int type)
{
    m_aircraftType = type;
    SetSurfaceLimitsForType(m_shared->limits, type);
}

void CA320FltCtls::SetTrimming(bool trimming)
{
    m_trimming = trimming;
    if (trimming)
        m_elevatorFadeTimer = 0.0;
}

void CA320FltCtls::ResetComputers() {}

double CA320FltCtls::GetElevatorFade() const
{
    return LimitValue(0.0, m_elevatorFadeTimer / kFadeTime, 1.0);
}

void CA320FltCtls::Update(double dt)
{
    m_dt = dt;
    SimBlock& sim = *m_sim;
    m_stabTrim.Update(dt);
    m_shared->stabiliserFault = m_stabTrim.IsJammed();
    if (sim[RunningState] == kRunning)
        m_elevatorFadeTimer += dt;
    m_shared->elevatorFade = GetElevatorFade();
    const double position = m_stabTrim.GetPosition();
    sim[StabiliserPosition] = position;
    sim[StabiliserPositionFloat] = static_cast<float>(position);
}
