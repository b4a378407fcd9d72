/*
 * Runs the PERF CRZ page: managed Mach, cost index, destination time and fuel, cabin descent rate
 * and the next step climb. Update works out a mode from the flight phase and the entered steps,
 * and that mode selects both the left-hand fields and the meaning of L6. The cabin rate is handled
 * after its field is drawn, and the other keys once drawing is finished, so changes appear at the
 * next update. Entries go to the shared record, which the other PERF pages read too.
 */
#include "mcdu/pages_perf/CrzPage.h"

#include <cmath>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

CCrzPage::CCrzPage()
    : CClbDesPage("%Z% CCrzPage Zelk_P_0010_06 CrzPage.cpp $Revision: 1.0 $",
                  "%Z% CCrzPage Zelk_P_0010_06 CrzPage.h $Revision: 1.0 $")
{
    SetEntryType(McduKey::kL2, kEntryInteger);
}

CCrzPage::~CCrzPage() = default;

void CCrzPage::SetUpPage()
{
    SetDestination(McduKey::kL2, &m_costIndexEntry);
    m_isSetUp = true;
}

void CCrzPage::ReInitialise()
{
    if (!m_fmcSharedData)
        return;
    m_fmcSharedData->CrzFlag = false;
    m_fmcSharedData->PerfPages.CabinRate = kDefaultCabinRate;
}

CCrzPage::Mode CCrzPage::CurrentMode() const
{
    if (Phase() != FmgsPof::Cruise)
        return kOutsideCruise;
    // One entered step anywhere in the list is enough for step mode; the approach activation is
    // offered only when none is left.
    for (const FmcStepEntry& step : m_fmcSharedData->Steps)
        if (step.Entered)
            return kStep;
    return kCruiseMode;
}

McduPageId CCrzPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    if (!m_isSetUp)
        SetUpPage();
    // A confirmation left waiting on an earlier visit must not let a single press activate the
    // approach phase.
    if (GetCurrentPageId() != McduPageId::kPerfCruise)
        m_confirmPending = false;
    if (Phase() == FmgsPof::Descent)
        return McduPageId::kPerfDescent;
    ShowPageTitle("CRZ", FmgsPof::Cruise);
    ShowBlankLines();
    Text("ACT MODE   UTC DEST", kMcduWhite, false, 0, 0, true);
    Text("CI", kMcduWhite, false, 1, 0, true);
    Text("NEXT", kMcduWhite, false, 5, 19, true);
    Text("PHASE>", kMcduWhite, true, 5, 18);
    // Taken once, before the keys are handled, so that L6 acts on the same mode as the prompt
    // drawn in this update.
    const Mode mode = CurrentMode();
    ShowPageData();

    const char* text = scratchpad ? scratchpad : "";
    // R4 with an empty scratchpad leaves the rate alone, and CLR restores the default. The sign is
    // dropped because the field draws its own minus: 350 and -350 are both stored as 350 and shown
    // as -350.
    if (key == McduKey::kR4 && text[0]) {
        double rate = 0.0;
        if (IsClr(text))
            p.CabinRate = kDefaultCabinRate;
        else if (GetCabinRate(text, rate))
            p.CabinRate = static_cast<int>(std::fabs(rate));
    }
    // Comes after the rate is stored, so the update can use the new value. It is requested on
    // every R4 press, even if the entry was refused.
    if (key == McduKey::kR4 && m_performanceManager)
        m_performanceManager->RequestUpdate();

    switch (mode) {
    case kOutsideCruise:
        ShowPreselectedSpeed(d.CrzFlag, d.CrzPreselection);
        ShowPrevPhasePrompt();
        break;
    case kStep:
        ShowStepTo();
        ShowPrevPhasePrompt();
        break;
    case kCruiseMode: ShowApproachPrompt(); break;
    }
    ShowPageExtras();
    TakeScratchpad(text);
    McduPageId next = RunGenericKeys(key, currentPageId);
    StoreCostIndexEntry();
    const FmgsPof phase = Phase();
    // Relies on the order of the phase values: a cruise speed can be preselected up to and
    // including climb, and again once the flight is done.
    if (phase <= FmgsPof::Climb || phase == FmgsPof::Done) {
        EnterPreselectedSpeed(key, text, d.CrzFlag, d.CrzPreselection);
    }
    if (key == McduKey::kR5)
        next = OwnId(McduPageId::kStepAlts);
    // Only in cruise without steps does L6 activate the approach; in the other two modes it
    // follows the PREV PHASE prompt to CLB.
    if (key == McduKey::kL6)
        next = mode == kCruiseMode ? RunActivateApproach(currentPageId) : OwnId(McduPageId::kPerfClimb);
    if (key == McduKey::kR6 && !m_confirmPending)
        next = OwnId(McduPageId::kPerfDescent);
    return next;
}

void CCrzPage::ShowPageData()
{
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    ShowActMode();
    ShowCostIndex();
    const double mach = m_performanceManager ? m_performanceManager->GetManagedCruiseMach() : 0.0;
    // The CAS is passed as 0 so that only the Mach number is drawn. The star marks a preselection
    // waiting for cruise.
    ShowManagedSpeed(false, Phase() != FmgsPof::Cruise && d.CrzFlag, 0.0, mach);
    ShowDestinationTime();
    ShowEfob();
    if (!IsSec()) {
        Text("DES CABIN RATE", kMcduWhite, false, 3, 10, true);
        Text(m_cabinRate.Format("-%d", p.CabinRate), kMcduCyan, true, 3, 15);
        Text("FT/MN", kMcduWhite, false, 3, 19);
    }
    Text("STEP ALTS>", kMcduWhite, true, 4, 14);
}

// Draws the first step's waypoint, altitude, time and distance. It returns false with nothing
// drawn if that step is not entered, there is no route manager, or no waypoint in the plan
// matches.
bool CCrzPage::ShowStepTo()
{
    const FmcStepEntry& step = m_fmcSharedData->Steps[0];
    if (!step.Entered || !m_routeManager)
        return false;
    CWayPoint* wpt = nullptr;
    // The step names its waypoint by unique id, not by slot, so the plan is searched from the
    // start and the first match ends the loop. Empty slots are passed over.
    for (int slot = 0; slot < m_routeManager->GetNumberOfWayPoints() && !wpt; ++slot) {
        CWayPoint* candidate = m_routeManager->GetWayPoint(slot);
        if (candidate && candidate->GetUniqueId() == step.WaypointId)
            wpt = candidate;
    }
    if (!wpt)
        return false;
    Text("AT", kMcduWhite, false, 1, 15, true);
    Text(wpt->GetName(), kMcduCyan, false, 1, 18, true);
    Text("STEP TO", kMcduWhite, false, 1, 11);
    char text[25];
    FormatFlightLevel(text, sizeof text, step.Altitude);
    Text(text, kMcduCyan, true, 1, 19);
    Text("UTC    DIST", kMcduWhite, false, 2, 12, true);
    char field[6];
    FormatTimeIntoField(field, wpt->GetEta());
    // The distance is cut to whole nautical miles: 100 km is 53.99 NM and reads 53.
    FormatText(text, sizeof text, "%s  %d", field,
               static_cast<int>(wpt->GetDistanceFromAircraft() * kNauticalMilesPerMetre));
    Text(text, kMcduGreen, false, 2, 12);
    return true;
}
