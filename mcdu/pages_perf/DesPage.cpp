/*
 * Draws the descent performance page and turns its key entries into a managed descent Mach, a cost
 * index and a PRED TO altitude. Each Update first settles the altitude and checks the flight
 * phase, handing over to the approach or go-around page without drawing when one of those is
 * active. Otherwise it draws the page and only then handles keys, so an entry shows on the next
 * Update. Cost index and PRED TO are kept in the shared data, while the Mach goes to the
 * performance manager's descent object.
 */
#include "mcdu/pages_perf/DesPage.h"

#include <algorithm>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"
#include "simdata/FcuValues.h"

namespace {
constexpr int kMachThreshold = 400;      // entry values from here on are Mach x 1000
constexpr double kLowestShownMach = 0.1; // below it the descent speeds are not computed yet
} // namespace

CDesPage::CDesPage()
    : CClbDesPage("%Z% CDesPage Zelk_P_0010_07 DesPage.cpp $Revision: 1.0 $",
                  "%Z% CDesPage Zelk_P_0010_07 DesPage.h $Revision: 1.0 $")
{
    // R6 has to be marked as a page prompt before the page is used; the targets themselves wait
    // for SetUpPage, run by the first Update.
    SetEntryType(McduKey::kR6, kEntryPagePrompt);
    ReInitialise();
}

CDesPage::~CDesPage() = default;

void CDesPage::SetUpPage()
{
    SetTarget(McduKey::kL6, McduPageId::kPerfCruise);
    SetTarget(McduKey::kR6, McduPageId::kPerfApproach);
    m_isSetUp = true;
}

// Resets only this page's own saved values. Clearing m_defaultsCaptured lets Update capture them
// again, but the shared cost index and the PRED TO entry are left as they are.
void CDesPage::ReInitialise()
{
    m_savedCostIndex = 0;
    m_savedDescentMach = kDefaultDescentMach;
    m_defaultsCaptured = false;
}

// Both kinds of entry share one integer, split at the threshold: 780 gives Mach 0.78, while 300 is
// taken as 300 kt CAS, converted to m/s, then to true airspeed and then to Mach at the altitude
// given. The same CAS therefore gives a different Mach at another altitude.
double CDesPage::DescentMachOf(int value, double altitude) const
{
    if (value >= kMachThreshold)
        return value / 1000.0;
    const double tas = m_atmosphere.CasToTas(value * kMetresPerSecondPerKnot, altitude);
    return m_atmosphere.TasToMach(tas, altitude);
}

// The pilot's descent Mach goes to the descent predictions, which fly and
// show it as the managed descent speed.
void CDesPage::SetDescentMach(double mach)
{
    if (m_performanceManager)
        m_performanceManager->Descent().SetDescentMach(mach);
}

bool CDesPage::IsDescentMachPilotSet() const
{
    return m_performanceManager && m_performanceManager->Descent().IsDescentMachSelected();
}

// PRED TO: the pilot's altitude, or else, from the cruise on, the FCU's
// while it is below the level the descent starts from (the aircraft
// descends to it), else that level.
double CDesPage::PredToAltitude() const
{
    const FmcSharedData& d = *m_fmcSharedData;
    const PerfPageData& p = d.PerfPages;
    if (p.DescentPredToEntered)
        return p.DescentPredToAltitude;
    // With a cruise level of 11000 m and the FCU at 6000 m, the result is 6000 in cruise or
    // descent but 11000 in climb. An FCU value under 1 m counts as not set.
    const double fcu = MetresOfHundredsOfFeetReciprocal(d.FmsInputs.FcuAltitudeHundredsOfFeet);
    const FmgsPof phase = Phase();
    const bool descending = phase == FmgsPof::Cruise || phase == FmgsPof::Descent;
    return descending && fcu >= 1.0 && fcu < d.CruiseAltitude ? fcu : d.CruiseAltitude;
}

McduPageId CDesPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    if (!m_isSetUp)
        SetUpPage();
    // Runs once after a reset, and only while there are no predictions. The captured Mach is what
    // CLR on L3 restores; without a performance manager, or with a managed Mach of zero, it is
    // kDefaultDescentMach.
    if (d.PredictionsUnavailable && !m_defaultsCaptured) {
        m_savedCostIndex = d.CostIndex;
        const double managed = m_performanceManager ? m_performanceManager->GetManagedDescentMach() : 0.0;
        m_savedDescentMach = managed > 0.0 ? managed : kDefaultDescentMach;
        m_defaultsCaptured = true;
    }
    // A confirmation left open lapses as soon as another page is the current one.
    if (GetCurrentPageId() != OwnId(McduPageId::kPerfDescent))
        m_confirmPending = false;
    // Refreshed on every pass, so an altitude that was not entered follows the FCU and the phase;
    // an entered one is simply written back unchanged.
    p.DescentPredToAltitude = PredToAltitude();
    const FmgsPof phase = Phase();
    if (phase != FmgsPof::Descent)
        m_savedCostIndex = d.CostIndex;
    // These two returns come before TakeScratchpad and the key handling, so the key and the text
    // are not used here.
    if (phase == FmgsPof::Approach)
        return OwnId(McduPageId::kPerfApproach);
    if (phase == FmgsPof::GoAround)
        return OwnId(McduPageId::kPerfGoAround);
    ShowPageTitle("DES", FmgsPof::Descent);
    ShowBlankLines();
    Text("ACT MODE   UTC DEST", kMcduWhite, false, 0, 0, true);
    Text("CI", kMcduWhite, false, 1, 0, true);
    ShowPageData();

    const char* text = scratchpad ? scratchpad : "";
    TakeScratchpad(text);
    // The generic result is provisional: the L6 and R6 cases below replace it.
    McduPageId next = RunGenericKeys(key, currentPageId);
    if (key == McduKey::kR2 && !IsSec()) {
        double metres = 0.0;
        // CLR only drops the flag; the automatic altitude returns through PredToAltitude on the
        // next Update.
        if (IsClr(text)) {
            p.DescentPredToEntered = false;
        } else if (GetFlightLevel(text, metres)) {
            // The entry is held between zero and the cruise altitude: 12000 m with a cruise at
            // 11000 m becomes 11000. The inner max keeps the upper bound from falling below the
            // lower one, which std::clamp requires.
            p.DescentPredToAltitude = std::clamp(metres, 0.0, std::max(0.0, d.CruiseAltitude));
            p.DescentPredToEntered = true;
        }
    }
    // Speed and cost index are closed to entry once the descent has begun.
    if (key == McduKey::kL3 && phase != FmgsPof::Descent)
        EnterManagedSpeed(text);
    if (key == McduKey::kL2 && phase != FmgsPof::Descent)
        EnterCostIndex(text);
    // In an active-plan descent L6 runs the approach activation, which may need confirming; in
    // other phases, and on the secondary plan, it goes back to the cruise page.
    if (key == McduKey::kL6)
        next =
            phase == FmgsPof::Descent && !IsSec() ? RunActivateApproach(currentPageId) : OwnId(McduPageId::kPerfCruise);
    // Refused while a confirmation is pending, in step with ShowPageData, which then hides the
    // next-phase prompt in descent.
    if (key == McduKey::kR6 && !m_confirmPending)
        next = OwnId(McduPageId::kPerfApproach);
    return next;
}

void CDesPage::EnterManagedSpeed(const char* text)
{
    if (!text[0])
        return;
    // CLR puts back the Mach captured by Update and then clears the descent Mach, so the clear has
    // the last word.
    if (IsClr(text)) {
        SetDescentMach(m_savedDescentMach);
        if (m_performanceManager)
            m_performanceManager->Descent().ClearDescentMach();
        return;
    }
    int value = 0;
    if (!GetSpeedOrMachEntry(text, value))
        return;
    // A CAS entry is converted at the top of descent's altitude, or at 10000 m when the route has
    // none.
    waypoint tod{};
    const double altitude = m_routeManager && m_routeManager->GetTodWayPoint(tod) ? tod.TgtAlt : kAltitudeWithoutTod;
    SetDescentMach(DescentMachOf(value, altitude));
}

void CDesPage::EnterCostIndex(const char* text)
{
    if (!text[0])
        return;
    FmcSharedData& d = *m_fmcSharedData;
    if (IsClr(text)) {
        d.CostIndex = m_savedCostIndex;
        d.CostIndexEntered = true;
        return;
    }
    int value = 0;
    if (!ReadSignedInteger(text, value))
        return;
    // Out-of-range values are limited rather than refused: 1200 becomes 999 and -5 becomes 0.
    d.CostIndex = LimitInt(0, value, 999);
    d.CostIndexEntered = true;
}

// Reads the shared data and draws without changing it. The PRED TO block belongs to the active
// plan alone, and its time and distance are drawn only if PredictDescentTo succeeds, since
// otherwise they hold just their initial zeros.
void CDesPage::ShowPageData()
{
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    const FmgsPof phase = Phase();
    ShowActMode();
    ShowCostIndex();
    if (!IsSec()) {
        ShowPredToLabels();
        ShowFlightLevel(1, 19, p.DescentPredToAltitude);
        // Where the predicted descent comes down through it, once there are predictions.
        double distance = 0.0;
        int time = 0;
        if (!d.PredictionsUnavailable && m_performanceManager &&
            m_performanceManager->PredictDescentTo(p.DescentPredToAltitude, distance, time))
            ShowPredictionTime(2, distance, time);
    }
    // The managed descent CAS and Mach the descent predictions fly, the
    // pilot's Mach in the large font; nothing before they are computed.
    const double mach = d.DescentPredictions[kManagedSpeedMach];
    if (mach >= kLowestShownMach)
        ShowManagedSpeed(IsDescentMachPilotSet(), false, d.DescentPredictions[kManagedSpeedCas], mach);
    else
        Text("MANAGED", kMcduWhite, false, 2, 0, true);
    if (phase == FmgsPof::Descent && !IsSpeedManaged())
        ShowSelectedSpeedLine(0);
    if (phase == FmgsPof::TakeOff || phase == FmgsPof::Descent)
        ShowExpedite();
    if (phase == FmgsPof::Descent) {
        ShowApproachPrompt();
        if (!m_confirmPending)
            ShowNextPhasePrompt();
    } else {
        ShowPrevPhasePrompt();
        ShowNextPhasePrompt();
    }
    ShowDestinationTime();
    ShowEfob();
}
