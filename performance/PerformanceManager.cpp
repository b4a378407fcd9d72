// STAND-IN (see PerformanceManager.h): replaced whole by the real manager.
#include "performance/PerformanceManager.h"

#include "fmgc/FmcSharedData.h"
#include "foundation/TextFunctions.h"

CPerformanceManager::CPerformanceManager() = default;

CPerformanceManager::~CPerformanceManager() = default;

bool CPerformanceManager::Initialise(const PerformanceBinding& binding)
{
    if (!binding.RouteManager || !binding.RoutePerf || !binding.Shared) {
        ReportError("CPerformanceManager::Initialise", "NULL Ptr for RouteManager");
        return false;
    }
    m_binding = binding;
    m_a320 = false;
    return true;
}

void CPerformanceManager::PerformanceUpdate(const PerformanceUpdateRecord&)
{
    ++m_updates;
}

void CPerformanceManager::ClearFuelValues()
{
    if (!m_binding.Shared)
        return;
    FmcSharedData& data = *m_binding.Shared;
    data.TaxiFuel = 200.0;
    data.FinalReserve = 1000.0;
}

void CPerformanceManager::SetPerfMessage(const char* text, int code)
{
    CopyText(m_message, text, 24); // 23 characters
    m_messageCode = code;
    m_messagePending = true;
}

bool CPerformanceManager::GetPerfMessage(char* buffer, int size, int& code)
{
    if (size <= 0 || !buffer)
        return false;
    code = m_messageCode;
    if (!m_messagePending)
        return false;
    CopyText(buffer, m_message, size);
    m_messagePending = false;
    return true;
}
