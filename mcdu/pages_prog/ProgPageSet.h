// The PROGRESS, PROG REPORT, RTA, EQUI-TIME POINT, PRINT FUNCTION, RADIO NAV and wind pages of one MCDU side, active
// and SEC copies, dispatched by page id.
#pragma once

#include "mcdu/McduPageGroup.h"
#include "mcdu/pages_prog/EquiTimePointPage.h"
#include "mcdu/pages_prog/PrintPage.h"
#include "mcdu/pages_prog/ProgressPage.h"
#include "mcdu/pages_prog/RadNavPage.h"
#include "mcdu/pages_prog/RtaPage.h"
#include "mcdu/pages_prog/WindPages.h"

class CProgPageSet : public CMcduPageGroup {
public:
    CProgPageSet();
    ~CProgPageSet() override;

    bool Initialise(const McduPageGroupBinding& binding) override;
    bool HasPage(McduPageId id) const override;
    McduPageId Update(McduPageId id, McduKey key, const char* scratchpad) override;
    void ReInitialise() override;
    void ReportVersions() override;
    void SetCruiseFlightLevel(unsigned level) override { m_progress.SetCruiseFlightLevel(level); }
    void MonitorPages() override { m_rta.MonitorRta(); }
    void ClearRta() override { m_rta.ClearRta(); }
    void EndOfFlight() override
    {
        m_print.WriteEndOfFlightReport();
        m_history.RecordDescentWinds();
    }
    void RestoreWindHistory() override { m_history.PublishHistoryWinds(); }

    // The wind pages of one plan: index 0 the active plan, 1 the secondary.
    struct WindPages {
        CWindClimbPage Climb;
        CWindCruisePage Cruise;
        CWindDescentPage Descent;
    };
    CRadNavPage& GetRadNavPage() { return m_radNav; }
    CProgressPage& GetProgressPage() { return m_progress; }
    CRtaPage& GetRtaPage() { return m_rta; }
    CPrintPage& GetPrintPage() { return m_print; }
    CEquiTimePointPage& GetEtpPage() { return m_etp; }
    WindPages& GetWindPages(bool sec) { return m_winds[sec ? 1 : 0]; }
    CWindHistoryPage& GetHistoryPage() { return m_history; }

private:
    CProgressPage m_progress;
    CReportPage m_report;
    CRadNavPage m_radNav;
    CRtaPage m_rta;
    CPrintPage m_print;
    CEquiTimePointPage m_etp;
    WindPages m_winds[2];
    CWindHistoryPage m_history;
    CWindPage m_windBase;
    bool m_secBound = false;
};
