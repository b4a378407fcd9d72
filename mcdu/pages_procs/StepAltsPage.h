// STEP ALTS: up to four step climbs or descents of the cruise, each at a cruise waypoint or a distance from one.
#pragma once

#include "foundation/Units.h"
#include "mcdu/pages_procs/ProcBasePage.h"

class CStepAltsPage : public CProcBasePage {
public:
    static constexpr int kSteps = 4;
    static constexpr double kMinimumStep = 304.4952; // m, 999 ft: a step must change the level by more

    CStepAltsPage();
    ~CStepAltsPage() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    void ReInitialise() override;

    bool LineEnabled(int n) const { return n == 0 || m_fmcSharedData->Steps[n].LineEnabled; }
    // The offset of a step: a sign and up to three digits, -999 to +999 NM.
    static bool ReadOffset(const char* text, int& out);
    // Drops steps whose step waypoint has left the plan or has been passed; run every update, whatever page is shown.
    void CheckStepWaypoints();

private:
    bool EnterStepPosition(int line);
    void EnterStepLevel(int line);
    bool IsStepLevelAllowed(int line, double level);
    bool CheckLevel(int line, double level, const char* text, const char* notAllowedHelp);
    void SetLevel(int line, double level);
    void DeleteStep(int line);
    void RemoveStepEntry(int line);
    void ShowLine(int n);
    double MaxStepLevelFeet() const;
    void Enable(int n, bool on) { m_fmcSharedData->Steps[n].LineEnabled = on; }

    char m_scratchpad[23]{};
    int m_updatePromptState = 0;
    bool m_keyReady = true;
};
