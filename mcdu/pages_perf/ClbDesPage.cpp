/*
 * Supplies the prompts, fields and entry steps that the flight phase pages share; a derived page
 * calls them from its own Update and drawing methods. Predictions pass through a PerfPrediction
 * record: ComputePredictionTo fills it, and ShowPredictionTime draws it or leaves the line blank
 * when it holds zeros. Approach activation takes two presses, with m_confirmPending carrying the
 * state between them and choosing the prompt. Most methods read m_fmcSharedData without testing
 * it, so the caller must have checked it first.
 */
#include "mcdu/pages_perf/ClbDesPage.h"

#include <algorithm>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/IntegerText.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

CClbDesPage::CClbDesPage(const char* cppIdent, const char* hIdent) : CPerfBasePage(cppIdent, hIdent) {}

CClbDesPage::~CClbDesPage() = default;

void CClbDesPage::ShowPrevPhasePrompt()
{
    Text("PREV", kMcduWhite, false, 5, 0, true);
    Text("<PHASE", kMcduWhite, true, 5, 0);
}

void CClbDesPage::ShowNextPhasePrompt()
{
    Text("NEXT", kMcduWhite, false, 5, 19, true);
    Text("PHASE>", kMcduWhite, true, 5, 18);
}

void CClbDesPage::ShowActivateApprPhasePrompt()
{
    if (IsSec())
        return;
    Text("ACTIVATE", kMcduCyan, false, 5, 0, true);
    Text("{APPR PHASE", kMcduCyan, true, 5, 0);
}

void CClbDesPage::ShowConfirmApprPhasePrompt()
{
    if (IsSec())
        return;
    Text("ACTIVATE", kMcduAmber, false, 5, 0, true);
    Text("*CONFIRM APPR PHASE", kMcduAmber, true, 5, 0);
}

void CClbDesPage::ShowApproachPrompt()
{
    if (m_confirmPending)
        ShowConfirmApprPhasePrompt();
    else
        ShowActivateApprPhasePrompt();
}

bool CClbDesPage::IsSpeedManaged() const
{
    // The null test lets this be called before the shared record is set; the answer is then "not
    // managed".
    return m_fmcSharedData && m_fmcSharedData->FmsInputs.ManagedSpeed != 0;
}

void CClbDesPage::ShowActMode()
{
    Text(IsSpeedManaged() ? "MANAGED" : "SELECTED", kMcduCyan, true, 0, 0);
}

void CClbDesPage::ShowCostIndex()
{
    char text[25];
    if (m_fmcSharedData->CostIndexEntered)
        PutInt(text, m_fmcSharedData->CostIndex, 3);
    else
        CopyText(text, "@@@", sizeof text);
    Text(text, kMcduCyan, true, 1, 0);
}

void CClbDesPage::ShowExpedite()
{
    Text("EXPEDIATE", kMcduWhite, false, 4, 0);
}

void CClbDesPage::ShowPredToLabels()
{
    Text("PRED TO", kMcduWhite, true, 1, 11);
    Text("UTC      DIST", kMcduWhite, false, 2, 11, true);
}

void CClbDesPage::ShowPredictionTime(int row, double distance, int time)
{
    // ComputePredictionTo stores zeros when there is no prediction, and those must not be drawn as
    // a real time and distance.
    if (time < 1 || distance < 1.0)
        return;
    Text(FormatUtcHhmm(time), kMcduCyan, false, row, 11);
    char text[25];
    PutInt(text, static_cast<int>(distance * kNauticalMilesPerMetre), 3, IntPad::kSpaceSign);
    Text(text, kMcduCyan, false, row, 20);
}

// Fields are laid from left to right. With a star and a CAS of 300 knots, the star takes column 0,
// "300/" columns 1 to 4, and the Mach number starts at column 5. A CAS of 0 is left out and the
// Mach number moves left, as the cruise page uses it.
void CClbDesPage::ShowManagedSpeed(bool large, bool star, double cas, double mach)
{
    Text("MANAGED", kMcduWhite, false, 2, 0, true);
    int column = 0;
    if (star) {
        Text("*", kMcduAmber, true, 2, 0);
        column = 1;
    }
    char text[25];
    if (cas > 1.0) {
        const int length = PutInt(text, static_cast<int>(cas * kKnotsPerMetrePerSecond), 3);
        text[length] = '/';
        text[length + 1] = '\0';
        Text(text, kMcduCyan, large, 2, column);
        column += 4;
    }
    text[0] = '.';
    PutInt(text + 1, static_cast<int>(mach * 100.0), 2);
    Text(text, kMcduCyan, large, 2, column);
}

void CClbDesPage::EnterPreselectedSpeed(McduKey key, const char* text, bool& valid, int32_t& value)
{
    // L3 drops only the valid flag; the old number stays but is not shown. A refused L4 entry
    // leaves both the flag and the number as they were.
    if (key == McduKey::kL3)
        valid = false;
    int entry = 0;
    if (key == McduKey::kL4 && GetSpeedOrMachEntry(text, entry)) {
        value = entry;
        valid = true;
    }
}

void CClbDesPage::ShowPreselectedSpeed(bool valid, int32_t value)
{
    Text("PRESEL", kMcduWhite, false, 3, 1, true);
    if (!valid) {
        Text("*[ ]", kMcduAmber, true, 3, 0);
        return;
    }
    char text[25];
    // One integer carries both kinds of speed, split at 400: 280 is drawn as knots, while 780 is
    // divided by 10 and drawn as .78. A third Mach digit is not shown, so 785 also reads .78.
    if (value < 400)
        PutInt(text, value, 3);
    else {
        text[0] = '.';
        PutInt(text + 1, value / 10, 2);
    }
    Text(text, kMcduGreen, true, 3, 0);
}

void CClbDesPage::ShowSelectedSpeedLine(int labelColumn)
{
    Text("SELECTED", kMcduWhite, false, 3, labelColumn, true);
    // The label is drawn in either mode, but the FCU speed and Mach number only when the speed is
    // selected.
    if (IsSpeedManaged())
        return;
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    char text[25];
    PutInt(text, static_cast<int>(in.FcuSpeedMetresPerSecond * kKnotsPerMetrePerSecond), 3);
    Text(text, kMcduCyan, false, 3, 0);
    text[0] = '/';
    text[1] = '.';
    PutInt(text + 2, static_cast<int>(in.FcuMach * 100.0), 2);
    Text(text, kMcduCyan, false, 3, 4);
}

void CClbDesPage::ShowEfob()
{
    Text("EFOB", kMcduWhite, false, 0, 20, true);
    // Format must run before Length is read for the column. 8.4 fills four characters and starts
    // at column 20; 12.5 takes five with its leading space and starts at 19.
    const char* text = m_efob.Format("% 4.1f", m_fmcSharedData->EfobAtDestination / 1000.0 * GetWeightUnitFactor());
    // Ends at the right edge: ten tonnes or more (pounds soon reach it) need a column more.
    Text(text, kMcduGreen, true, 0, std::max(0, 24 - std::max(m_efob.Length(), 4)));
}

void CClbDesPage::ShowDestinationTime()
{
    CWayPoint* destination = m_routeManager ? m_routeManager->GetDestinationWaypoint() : nullptr;
    if (!destination)
        return;
    char field[6];
    const int eta = destination->GetEta();
    // An ETA of 0 means none has been computed yet, so dashes are drawn instead of a time.
    if (eta != 0)
        FormatTimeIntoField(field, eta);
    else
        CopyText(field, "-----", sizeof field);
    Text(field, kMcduGreen, true, 0, 10);
}

// The record's Speed is input and must be set beforehand; Distance and Time are output. The
// predicted time is a duration, and adding the clock makes it a time of day.
void CClbDesPage::ComputePredictionTo(double altitude, PerfPrediction& record)
{
    double distance = 0.0;
    int time = 0;
    if (m_performanceManager &&
        m_performanceManager->PredictClimbTo(altitude, record.Speed * kKnotsPerMetrePerSecond, distance, time)) {
        record.Distance = distance;
        record.Time = time + m_fmcSharedData->FmsInputs.ClockTime;
    } else {
        record.Distance = 0.0;
        record.Time = 0;
    }
}

bool CClbDesPage::GetSpeedOrMachEntry(const char* text, int& value)
{
    if (!text || !*text)
        return false;
    return ReadSpeedOrMachValue(text, value);
}

McduPageId CClbDesPage::RunActivateApproach(McduPageId currentPageId)
{
    // The pending flag must be cleared once the request is made, or the confirm prompt would still
    // be up when a page using it is next drawn.
    if (m_confirmPending) {
        ActivateApproachPhase();
        m_confirmPending = false;
        return OwnId(McduPageId::kPerfApproach);
    }
    m_confirmPending = true;
    return currentPageId;
}

void CClbDesPage::StoreCostIndexEntry()
{
    if (!m_costIndexEntry.Changed)
        return;
    m_fmcSharedData->CostIndex = m_costIndexEntry.Value;
    m_fmcSharedData->CostIndexEntered = true;
    // Clearing Changed makes each entry count once. Otherwise the old number would be written
    // again at every update, over a cost index set elsewhere, such as the 0 from
    // CClimbPage::ReInitialise.
    m_costIndexEntry.Changed = false;
}
