// Stand-in for the cockpit manager until the cockpit panels are built: keeps
// the layout and the MCDU screen rectangle, takes the panel steps and draws
// nothing over the main picture.
#pragma once

#include "foundation/ErrorReport.h"
#include "foundation/SimBlock.h"
#include "platform/WinTypes.h"

class BaseDisplay;
class CDC;

class CockpitManager : public Zelk_ErrorReport {
public:
    CockpitManager();
    ~CockpitManager() override;

    // 0 captain's layout (default), 1 first officer's.
    void SetLayout(int layout) { m_layout = layout; }
    int GetLayout() const { return m_layout; }
    bool Initialise(const char* bitmapFolder);
    // The MCDU screen rectangle; null takes the manager's own for the layout.
    void SetUpMcduScreen(SimBlock* sim, BaseDisplay* canvas, const RECT* rect);
    void StepPanels(const RECT& picture, const int mouse[3]);
    void RedrawFcu() { ++m_fcuRedraws; }
    void DrawPanels(CDC* dc);

    const RECT& GetMcduScreen() const { return m_mcduScreen; }
    bool IsInitialised() const { return m_initialised; }
    int GetPanelSteps() const { return m_panelSteps; }
    int GetFcuRedraws() const { return m_fcuRedraws; }

private:
    int m_layout = 0;
    bool m_initialised = false;
    RECT m_mcduScreen{};
    int m_panelSteps = 0;
    int m_fcuRedraws = 0;
};
