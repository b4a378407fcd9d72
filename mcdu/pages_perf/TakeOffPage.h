// The PERF TAKE OFF page: V1, VR, V2, flaps and THS, FLEX temperature, transition altitude and line 5's altitudes.
#pragma once

#include <memory>

#include "mcdu/pages_perf/AccelAlts.h"
#include "mcdu/pages_perf/PerfBasePage.h"

class CTakeOffPage : public CPerfBasePage {
public:
    CTakeOffPage();
    ~CTakeOffPage() override;

    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    void EnterFlapsThs(const char* scratchpad);
    void ShowSpeed(int row, bool valid, int value);
    // Copies what the generic entry handling read into the shared record.
    void StoreGenericEntries();

    std::unique_ptr<CAccelAlts> m_accelAlts;
    bool m_flapsEntered = false;
    bool m_thsEntered = false;
    char m_flaps[10] = "[ ]/";
    char m_ths[10] = "[ ]";
    McduIntegerEntry m_v1{};
    McduIntegerEntry m_vr{};
    McduIntegerEntry m_v2{};
    McduIntegerEntry m_flex{};
    McduIntegerEntry m_eoAcc{};
};
