/*
 * Binds the progress, report, radio, RTA, print, equi-time and wind pages to one MCDU side and
 * sends each update to the page its id names. Initialise has to succeed first. HasPage then tells
 * which ids are served, the secondary wind pages among them only if a secondary plan was bound.
 * Update returns the id of the page to show next, which is the same id when the page stays.
 */
#include "mcdu/pages_prog/ProgPageSet.h"

CProgPageSet::CProgPageSet() = default;

CProgPageSet::~CProgPageSet() = default;

// Stops at the first page that cannot be bound and passes on that page's error text. Pages bound
// before it stay bound, so a false result means the set is only partly usable.
bool CProgPageSet::Initialise(const McduPageGroupBinding& b)
{
    if (!m_radNav.BindPlan(b.Sim, b.Side, b.Shared, b.Route)) {
        SetErrorText(m_radNav);
        return false;
    }
    m_radNav.ResetIlsTuning(CRadNavPage::kIlsBoth);
    if (!m_progress.BindPlan(b.Sim, b.Side, b.Shared, b.Route)) {
        SetErrorText(m_progress);
        return false;
    }
    if (!m_rta.BindPlan(b.Sim, b.Side, b.Shared, b.Route, b.Performance)) {
        SetErrorText(m_rta);
        return false;
    }
    if (!m_print.BindPlan(b.Sim, b.Side, b.Shared, b.Route)) {
        SetErrorText(m_print);
        return false;
    }
    if (!m_etp.BindPlan(b.Sim, b.Side, b.Shared, b.Route)) {
        SetErrorText(m_etp);
        return false;
    }
    if (!m_report.BindPlan(b.Sim, b.Side, b.Shared, b.Route)) {
        SetErrorText(m_report);
        return false;
    }
    for (int sec = 0; sec < 2; ++sec) {
        FmcSharedData* shared = sec ? b.SecShared : b.Shared;
        // No secondary data is not an error: the loop ends, the secondary wind pages stay unbound
        // and HasPage reports them as absent.
        if (!shared)
            break;
        CRouteManager* route = sec ? b.SecRoute : b.Route;
        CPerformanceManager* performance = sec ? b.SecPerformance : b.Performance;
        WindPages& w = m_winds[sec];
        // The three pages are of different classes, so the casts give the list the single element
        // type that the loop needs.
        for (CWindPage* page : {static_cast<CWindPage*>(&w.Climb), static_cast<CWindPage*>(&w.Cruise),
                                static_cast<CWindPage*>(&w.Descent)}) {
            if (!page->BindPlan(b.Sim, b.Side, shared, route, performance, sec != 0)) {
                SetErrorText(*page);
                return false;
            }
        }
    }
    // Reached only after every wind page in the loop was bound, so HasPage does not offer
    // secondary pages after a failed start.
    m_secBound = b.SecShared != nullptr;
    for (CWindPage* page : {static_cast<CWindPage*>(&m_history), &m_windBase}) {
        if (!page->BindPlan(b.Sim, b.Side, b.Shared, b.Route, b.Performance, false)) {
            SetErrorText(*page);
            return false;
        }
    }
    return true;
}

bool CProgPageSet::HasPage(McduPageId id) const
{
    switch (id) {
    case McduPageId::kProgress:
    case McduPageId::kProgReport:
    case McduPageId::kRta:
    case McduPageId::kPrint:
    case McduPageId::kEquiTimePoint:
    case McduPageId::kRadioNav:
    case McduPageId::kClimbWind:
    case McduPageId::kCruiseWind:
    case McduPageId::kDescentWind:
    case McduPageId::kHistoryWind:
    case McduPageId::kWind: return true;
    case McduPageId::kSecClimbWind:
    case McduPageId::kSecCruiseWind:
    case McduPageId::kSecDescentWind: return m_secBound;
    default: return false;
    }
}

// The cases must match those of HasPage. m_secBound is not tested here, so HasPage is where a
// caller learns whether the secondary pages can be used. An unknown id comes back unchanged.
McduPageId CProgPageSet::Update(McduPageId id, McduKey key, const char* scratchpad)
{
    switch (id) {
    case McduPageId::kProgress: return m_progress.Update(key, scratchpad, id);
    case McduPageId::kProgReport: return m_report.Update(key, scratchpad, id);
    case McduPageId::kRta: return m_rta.Update(key, scratchpad, id);
    case McduPageId::kPrint: return m_print.Update(key, scratchpad, id);
    case McduPageId::kEquiTimePoint: return m_etp.Update(key, scratchpad, id);
    case McduPageId::kRadioNav: return m_radNav.Update(key, scratchpad, id);
    case McduPageId::kClimbWind: return m_winds[0].Climb.Update(key, scratchpad, id);
    case McduPageId::kCruiseWind: return m_winds[0].Cruise.Update(key, scratchpad, id);
    case McduPageId::kDescentWind: return m_winds[0].Descent.Update(key, scratchpad, id);
    case McduPageId::kHistoryWind: return m_history.Update(key, scratchpad, id);
    case McduPageId::kWind: return m_windBase.Update(key, scratchpad, id);
    case McduPageId::kSecClimbWind: return m_winds[1].Climb.Update(key, scratchpad, id);
    case McduPageId::kSecCruiseWind: return m_winds[1].Cruise.Update(key, scratchpad, id);
    case McduPageId::kSecDescentWind: return m_winds[1].Descent.Update(key, scratchpad, id);
    default: return id;
    }
}

void CProgPageSet::ReInitialise()
{
    m_radNav.ReInitialise();
    // Repeats the ILS reset that Initialise makes after binding, so both paths leave the tuning in
    // the same state.
    m_radNav.ResetIlsTuning(CRadNavPage::kIlsBoth);
}

void CProgPageSet::ReportVersions()
{
    m_progress.ReportVersions();
    m_report.ReportVersions();
    m_rta.ReportVersions();
    m_print.ReportVersions();
    m_etp.ReportVersions();
    m_radNav.ReportVersions();
    // The secondary wind pages are of the same classes, so the active ones report for both.
    m_winds[0].Climb.ReportVersions();
    m_winds[0].Cruise.ReportVersions();
    m_winds[0].Descent.ReportVersions();
    m_history.ReportVersions();
    m_windBase.ReportVersions();
}
