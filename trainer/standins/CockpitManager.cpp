/*
 * Records what the cockpit is told: that it was initialised, where the MCDU screen lies and how
 * many panel steps were asked for. The picture, mouse and drawing context are accepted but unused.
 */
#include "trainer/standins/CockpitManager.h"

#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
// The captain's MCDU screen in the main picture.
constexpr RECT kCaptainMcduScreen{905, 233, 1118, 412};
} // namespace

CockpitManager::CockpitManager()
{
    RegisterVersionIdents(s_registered, nullptr, {"%Z% CockpitManager Zelk_P_0002_90 CockpitManager.cpp $Revision: 0.1 $"});
}

CockpitManager::~CockpitManager() = default;

bool CockpitManager::Initialise(const char* bitmapFolder)
{
    (void)bitmapFolder;
    m_initialised = true;
    return true;
}

void CockpitManager::SetUpMcduScreen(SimBlock* sim, BaseDisplay* canvas, const RECT* rect)
{
    (void)sim;
    (void)canvas;
    // The rectangle is copied, so the caller's need not outlive the call; the fallback measures
    // 213 by 179.
    m_mcduScreen = rect ? *rect : kCaptainMcduScreen;
}

void CockpitManager::StepPanels(const RECT& picture, const int mouse[3])
{
    (void)picture;
    (void)mouse;
    ++m_panelSteps;
}

void CockpitManager::DrawPanels(CDC* dc)
{
    (void)dc;
}
