// FLT PLAN SAVE: the active plan saved under a name as a company route of its city pair.
#pragma once

#include "flightplan/FltPlanAccess.h"
#include "mcdu/pages_procs/ProcBasePage.h"

class CFltPlanSavePage : public CProcBasePage {
public:
    static constexpr int kMaxNameLength = 12;
    static constexpr int kSavedCycles = 10;

    CFltPlanSavePage();
    ~CFltPlanSavePage() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;

    // A route name of 1 to 12 letters and digits; nothing else may reach the file's path.
    static bool IsValidName(const char* name);
    // "<folder>\ORIG_DEST_NAME.Flp"; empty when the folder, the city pair or the name is missing.
    std::string SavePath();

private:
    void EnterName();
    void Save();

    CFltPlanAccess m_access;
    int m_savedCounter = 0;
    bool m_keyReady = true;
    char m_failure[73]{};
};
