#include "trainer/FlightPlanServices.h"

#include <cctype>

#include "fmgc/DualFmc.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"

void MakeSafeFileNamePart(char* text)
{
    for (char* c = text; c && *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (!std::isalnum(u) && *c != '-' && *c != '_')
            *c = '_';
    }
}

bool FlightPlanServices::MakeScenarioFileName(char* buffer, int size)
{
    if (buffer && size > 0)
        buffer[0] = '\0';
    return false;
}

void DualFmcServices::SetRepositionFlag(int flag)
{
    if (m_fmc)
        m_fmc->SetRepositionFlag(flag);
}

void DualFmcServices::SetFmgsPhase(int phase)
{
    if (m_fmc)
        m_fmc->SetPhaseOfFlight(phase);
}

double DualFmcServices::GetFuelOnBoard()
{
    return m_fmc ? m_fmc->GetFuelOnBoard() : 0.0;
}

bool DualFmcServices::MakeScenarioFileName(char* buffer, int size)
{
    if (!buffer || size <= 0 || !m_fmc)
        return false;
    const FmcSharedData& data = m_fmc->GetActiveData();
    char origin[8], destination[8];
    CopyText(origin, data.OriginIcao[0] ? data.OriginIcao : "NONE", sizeof origin);
    CopyText(destination, data.DestinationIcao[0] ? data.DestinationIcao : "NONE", sizeof destination);
    MakeSafeFileNamePart(origin);
    MakeSafeFileNamePart(destination);
    FormatText(buffer, size, "%s_%s_%s_%s_%d.zelkf", "Kestro", origin, destination, "A320",
               m_fmc->GetActiveData().FmsInputs.PhaseOfFlight);
    return true;
}

bool DualFmcServices::SaveFmgsSections(SettingsFileClass* file)
{
    if (!m_fmc || !file)
        return false;
    m_fmc->SaveFlightPlans(file);
    return true;
}

bool DualFmcServices::LoadFmgsSections(SettingsFileClass* file)
{
    if (!m_fmc || !file)
        return false;
    m_fmc->RestoreFlightPlans(file);
    return true;
}
