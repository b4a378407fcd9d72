// Performance manager: construction and binding of the collaborators.
#include "performance/PerformanceManager.h"

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"

CPerformanceManager::CPerformanceManager() = default;

CPerformanceManager::~CPerformanceManager() = default;

bool CPerformanceManager::Initialise(const PerformanceBinding& binding)
{
    if (!binding.RouteManager || !binding.RoutePerf || !binding.Shared) {
        ReportError("CPerformanceManager::Initialise", "NULL Ptr for RouteManager");
        return false;
    }
    m_context.Bind(binding);
    // The route manager drops a step the aircraft passed without its altitude on the FCU.
    m_context.Route()->SetStepClearHook([](CPerformanceManager& manager, int step, double altitude, bool failed) {
        manager.m_steps.ClearStep(step, altitude, failed);
    });
    m_context.RoutePerf()->PredictionStatus = 0;
    m_cycle.Start();
    m_context.SetWideBodyConstants();
    m_speeds.InitAlphaSpeeds();
    return true;
}
