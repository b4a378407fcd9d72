// Performance manager: the RTA control that moves the climb, cruise and descent speed offsets until the time is met.
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "performance/PerformanceManager.h"

namespace {
// The fixed text "TIME ERR AT WPT " takes 16 characters, so 23 leaves six for the waypoint name
// and one for the terminator.
constexpr int kPerfMessageSize = 23;
} // namespace

void CPerformanceManager::SetRta(const RtaRecord& record)
{
    if (!m_context.IsBound())
        return;
    if (!m_context.Route()->AcquireWayPoint(record.WaypointId)) {
        m_rta = RtaRecord{};
        return;
    }
    m_rta = record;
    ResetRtaSpeeds();
}

void CPerformanceManager::ClearRta()
{
    m_rtaActiveLatch.Set(false).Accept();
    m_rta = RtaRecord{};
    ResetRtaSpeeds();
}

// Zeroes the offsets before the schedules are recomputed, since schedules built first would still
// carry the old ones. The closing update request lets the predictions follow.
void CPerformanceManager::ResetRtaSpeeds()
{
    // Taken at once, so that the next RTA step sees the latch become set.
    m_rtaActiveLatch.Set(false).Accept();
    if (!m_context.IsBound())
        return;
    AdjustClimbSpeedForRta(0.0, 0.0);
    AdjustCruiseSpeedForRta(0.0, 0.0);
    AdjustDescentSpeedForRta(0.0, 0.0);
    // The offsets are gone: the schedules and the waypoints' speeds go back to economy.
    ComputeClimbSpeeds();
    PublishClimbSpeeds();
    ComputeCruiseSpeeds();
    ComputeDescentSpeeds();
    RequestUpdate();
}

void CPerformanceManager::UpdateRta()
{
    if (!m_context.IsBound() || !m_rta.WaypointSet || !m_rta.TimeSet)
        return;
    CWayPoint* wpt = m_context.Route()->AcquireWayPoint(m_rta.WaypointId);
    // Returning here leaves the speed offsets as the last pass set them; only a reset takes them
    // out.
    if (!wpt || !wpt->HasRta() || wpt->IsRtaMet() || wpt->IsInSlot1())
        return;
    m_rtaActiveLatch.Set(true);
    ControlRta(wpt);
}

void CPerformanceManager::ControlRta(CWayPoint* wpt)
{
    if (!m_context.IsBound() || !wpt)
        return;
    // Positive means late: an ETA of 3700 against an RTA of 3600 gives 100.
    const double e = static_cast<double>(wpt->GetEta() - wpt->GetRtaTime());
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());
    bool limit = false;
    switch (wpt->GetPhase()) {
    case POF_TAKE_OFF:
    case POF_RUNWAY:
    case POF_CLIMB:
    case POF_CLIMB_LEVEL: limit = AdjustClimbSpeedForRta(e, 1.0); break;
    case POF_CRUISE: {
        const bool climb = AdjustClimbSpeedForRta(e, 0.2);
        const bool cruise = AdjustCruiseSpeedForRta(e, 0.8);
        // A cruise schedule at its limit is not reported while the aircraft still climbs and the
        // climb schedule has room. Once past the climb, the cruise result alone decides.
        limit = cruise && !(!climb && phase == FmgsPof::Climb);
        break;
    }
    case POF_DESCENT:
    case POF_DESCENT_LEVEL: {
        const bool climb = AdjustClimbSpeedForRta(e, 0.1);
        const bool cruise = AdjustCruiseSpeedForRta(e, 0.5);
        const bool descent = AdjustDescentSpeedForRta(e, 0.4);
        // The same rule over three schedules: with descent at its limit and cruise not, nothing is
        // reported in cruise, but it is in descent.
        limit = descent && !(!climb && phase == FmgsPof::Climb) && !(!cruise && phase == FmgsPof::Cruise);
        break;
    }
    default: break;
    }
    // The latch sends the message once as the limit is reached, not on each pass that stays there.
    if (m_rtaLimitLatch.Set(limit).BecameSet()) {
        char text[kPerfMessageSize];
        FormatText(text, sizeof text, "TIME ERR AT WPT %s", wpt->GetName());
        m_context.SetPerfMessage(text);
    }
    if (m_rtaActiveLatch.BecameSet())
        m_context.SetPerfMessage("SETTING RTA");
}
