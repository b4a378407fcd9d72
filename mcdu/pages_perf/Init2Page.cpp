/*
 * Runs the fuel and weight initialisation page used before the engines start, including a request
 * for a planned block fuel that the pilot then confirms. Update hands over to the fuel prediction
 * page once the aircraft is under way; until then it draws the title and headings, applies the key
 * and draws the values. Entries go to the shared data and, where there is one, to the performance
 * manager. Two states steer the planning key: m_pageState is this page's view, while PlanningState
 * in the shared data tracks the request itself.
 */
#include "mcdu/pages_perf/Init2Page.h"

#include <cmath>
#include <cstdlib>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "performance/PerformanceManager.h"

namespace {
constexpr char kLabels[12][25] = {
    "TAXI           ZFWCG/ZFW", "                        ", "TRIP/TIME               ", "                        ",
    "RTE RSV/%               ", "                        ", "ALTN TIME            TOW", "                        ",
    "FINAL TIME            LW", "                        ", "EXTRA TIME     TRIP WIND", "                        ",
};
// A smaller trip fuel is taken as not computed and shown as dashes.
constexpr double kLeastTripFuel = 100.0; // kg
} // namespace

CInit2Page::CInit2Page()
    : CPerfBasePage("%Z% CInit2Page Zelk_P_0010_20 Init2Page.cpp $Revision: 1.0 $",
                    "%Z% CInit2Page Zelk_P_0010_20 Init2Page.h $Revision: 1.0 $")
{}

CInit2Page::~CInit2Page() = default;

void CInit2Page::SetUpPage()
{
    for (McduPageId& target : Targets())
        target = kNoTarget;
    SetTarget(McduKey::kArrowLeft, OwnId(McduPageId::kInitA));
    m_isSetUp = true;
}

// The default taxi fuel counts as entered in the shared data, but m_taxiEntered stays false until
// the pilot types one. The shared data must be there first, so Update calls this only after its
// own null check.
void CInit2Page::ReInitialise()
{
    if (!m_fmcSharedData)
        return;
    m_fmcSharedData->PerfPages.TaxiEntry = kDefaultTaxi;
    m_fmcSharedData->PerfPages.TaxiEntered = true;
    SetUpPage();
    m_taxiEntered = false;
    m_pageState = 0;
}

McduPageId CInit2Page::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    UpdateWeightUnit();
    if (!m_isSetUp)
        ReInitialise();
    const FmgsPof phase = Phase();
    const bool initialEnginesRunning = m_simBlock && m_simBlock->Get(OptInitEng) != 0;
    // The range test relies on the phases from take-off to go-around being consecutive in the
    // enumeration. Fuel flow also ends this page on the ground, unless the simulator started with
    // engines running.
    if ((phase >= FmgsPof::TakeOff && phase <= FmgsPof::GoAround) ||
        (d.FmsInputs.FuelFlow > kEnginesRunningFlow && !initialEnginesRunning))
        return McduPageId::kFuelPred;
    // Planning needs a zero fuel weight and a route without a gap; having no route manager does
    // not block it. It is worked out before the key is handled, so a weight entered now opens the
    // prompt on the next pass.
    m_promptAvailable = d.ZfwEntered && !(m_routeManager && m_routeManager->HasDiscontinuity());
    const char* text = scratchpad ? scratchpad : "";
    ShowTitle();
    SendTextBlock(kLabels, kMcduWhite);
    HandleKey(key, text);
    ShowPageData();
    TakeScratchpad(text);
    return RunGenericKeys(key, currentPageId);
}

void CInit2Page::ShowTitle()
{
    static constexpr const char* kTitles[3] = {"%s INIT", "%s INIT FUEL PREDICTION", "%s INIT FUEL PLANING"};
    char text[30];
    // m_pageState indexes the titles directly and must stay within 0 to 2.
    FormatText(text, sizeof text, kTitles[m_pageState], IsSec() ? "SEC" : " ");
    SendTitle(Item(text, kMcduWhite, true, 0, 0));
    SendTitleArrow(0, kMcduWhite);
}

void CInit2Page::HandleKey(McduKey key, const char* text)
{
    if (!m_keyLatch || key == McduKey::kNone)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    CPerformanceManager* perf = m_performanceManager;
    // R3 is a prompt and works with an empty scratchpad, so it is handled before the empty-text
    // return. The same key starts the planning and, from page state 2, confirms it.
    if (key == McduKey::kR3) {
        if (!m_promptAvailable)
            return;
        if (m_pageState == 2)
            ConfirmFuelPlanning();
        else
            StartFuelPlanning();
        return;
    }
    if (!text[0])
        return;
    double value = 0.0;
    switch (key) {
    case McduKey::kL1:
        if (ReadTaxiFuel(text, value)) {
            if (perf)
                perf->SetTaxiFuel(value);
            m_taxiEntered = true;
        }
        break;
    case McduKey::kL3: EnterRouteReserve(text); break;
    case McduKey::kL4: EnterAlternateFuel(text); break;
    case McduKey::kL5: EnterFinalReserve(text); break;
    case McduKey::kR1: EnterWeightAndCg(text); break;
    case McduKey::kR2:
        // A block fuel is refused until the zero fuel weight is known. An accepted one moves the
        // page to its prediction state.
        if (d.ZfwEntered && ReadFuelLoad(text, value)) {
            d.BlockEntry = value;
            d.BlockEntered = true;
            if (perf) {
                perf->SetBlockFuel(value);
                perf->FlagWeightChange();
            }
            m_pageState = 1;
        }
        break;
    case McduKey::kR6:
        // The wind is accepted only once a city pair exists, and is then spread over the cruise
        // waypoints as well as stored.
        if (d.FromTo.Entered && GetWindComponent(text, value)) {
            d.TripWind = value;
            d.TripWindEntered = true;
            ApplyTripWind(value);
        }
        break;
    default: break;
    }
}

// The order of the pair depends on the aircraft: weight then CG on the A320 and A321, CG then
// weight on the others. So "/25" sets the CG on the former, but a weight on the latter, and text
// without a slash is the first part of the pair. Nothing is stored unless the whole entry can be
// read.
void CInit2Page::EnterWeightAndCg(const char* text)
{
    FmcSharedData& d = *m_fmcSharedData;
    CPerformanceManager* perf = m_performanceManager;
    const bool zfwFirst = IsA320OrA321();
    double cg = 0.0;
    double tonnes = 0.0;
    if (text[0] == '/') {
        // The second part of the pair alone.
        if (zfwFirst) {
            if (!ReadCgEntry(true, text, cg))
                return;
            d.ZfwCgEntry = cg;
            d.ZfwCgEntered = true;
            if (perf)
                perf->SetZfwCg(cg);
        } else {
            if (!ReadWeightEntry(true, text, tonnes))
                return;
            d.ZfwEntry = tonnes;
            d.ZfwEntered = true;
            if (perf) {
                perf->SetZfw(tonnes);
                perf->FlagWeightChange();
            }
        }
        return;
    }
    if (HasSlash(text)) {
        if (!(zfwFirst ? ReadWeightAndCg(text, cg, tonnes) : ReadCgAndWeight(text, cg, tonnes)))
            return;
        d.ZfwEntry = tonnes;
        d.ZfwEntered = true;
        d.ZfwCgEntry = cg;
        d.ZfwCgEntered = true;
        // Only forms that carry a weight flag a weight change; a CG alone is passed on without it.
        if (perf) {
            perf->SetZfw(tonnes);
            perf->SetZfwCg(cg);
            perf->FlagWeightChange();
        }
        return;
    }
    if (zfwFirst) {
        if (!ReadWeightEntry(false, text, tonnes))
            return;
        d.ZfwEntry = tonnes;
        d.ZfwEntered = true;
        if (perf) {
            perf->SetZfw(tonnes);
            perf->FlagWeightChange();
        }
    } else {
        if (!ReadCgEntry(false, text, cg))
            return;
        d.ZfwCgEntry = cg;
        d.ZfwCgEntered = true;
        if (perf)
            perf->SetZfwCg(cg);
    }
}

// Raises a request only when none is open, so pressing the key again does not restart one in
// progress. State 4 goes to the prediction view, any other to the planning view.
void CInit2Page::StartFuelPlanning()
{
    int& state = m_fmcSharedData->PlanningState;
    if (state == 0)
        state = 1;
    m_pageState = state == 4 ? 1 : 2;
}

void CInit2Page::ConfirmFuelPlanning()
{
    FmcSharedData& d = *m_fmcSharedData;
    switch (d.PlanningState) {
    // Only state 3 has a result to accept: the planned block becomes the actual one, in kilograms,
    // and goes to the performance manager in tonnes.
    case 3:
        d.BlockFuel = d.PlannedBlockFuel;
        d.PlanningState = 0;
        d.BlockEntered = true;
        if (m_performanceManager)
            m_performanceManager->SetBlockFuel(d.BlockFuel / 1000.0);
        m_pageState = 1;
        break;
    case 4:
        d.PlanningState = 0;
        m_pageState = 1;
        break;
    case 0: m_pageState = 1; break;
    // In states 1 and 2 the key does nothing and the page keeps waiting.
    default: break;
    }
}

void CInit2Page::ApplyTripWind(double wind)
{
    const FmcSharedData& d = *m_fmcSharedData;
    if (d.ClimbWinds[0].Entered || d.CruiseWinds[0].Entered || d.DescentWinds[0].Entered || !m_routeManager)
        return;
    for (int slot = 0; slot < m_routeManager->WayPointCount(); ++slot) {
        CWayPoint* wpt = m_routeManager->GetWayPoint(slot);
        if (!wpt || wpt->GetPhase() != POF_CRUISE)
            continue;
        const double course = wpt->GetCourse();
        // The sign becomes a direction: +10 is set as 10 along the waypoint's course, -10 as 10
        // along the reciprocal, so the speed passed is not negative.
        if (wind > 0.0)
            wpt->SetWind(wind, course);
        else
            wpt->SetWind(-wind, ReciprocalCourse(course));
    }
}

void CInit2Page::ShowWeight(int row, double kilograms)
{
    char text[25];
    if (kilograms > 0.0) {
        FormatText(text, sizeof text, "%4.1f", kilograms / 1000.0 * GetWeightUnitFactor());
        Text(text, kMcduGreen, false, row, 19);
    } else {
        Text("--.-", kMcduWhite, false, row, 19);
    }
}

void CInit2Page::ShowTripWind()
{
    const FmcSharedData& d = *m_fmcSharedData;
    char text[25];
    if (d.TripWindEntered) {
        // Stored in m/s and cut to whole knots: -10 m/s is about -19.4 kt and shows as HD019. The
        // prefix carries the sign, hence the absolute value.
        const int knots = static_cast<int>(d.TripWind * kKnotsPerMetrePerSecond);
        FormatText(text, sizeof text, knots < 0 ? "HD%03d" : "TL%03d", std::abs(knots));
    } else {
        CopyText(text, "HD000", sizeof text);
    }
    Text(text, kMcduCyan, d.TripWindEntered, 5, 19);
}

void CInit2Page::ShowZfwAndCg()
{
    if (IsA320OrA321()) {
        // Written over the generic heading at column 15, so it has to come after the label block
        // that Update sends.
        Text("ZFW/ZFWCG", kMcduWhite, false, 0, 15, true);
        ShowCgField(0, 19);
        ShowWeightField(0, 14);
        Text("/", kMcduWhite, true, 0, 19);
    } else {
        // An entered CG is five characters wide: it ends before the slash as the boxes do.
        ShowCgField(0, m_fmcSharedData->ZfwCgEntered ? 12 : 13);
        ShowWeightField(0, 18);
        Text("/", kMcduWhite, true, 0, 17);
    }
}

void CInit2Page::ShowPageData()
{
    FmcSharedData& d = *m_fmcSharedData;
    const double factor = GetWeightUnitFactor();
    char text[25];
    if (d.ZfwEntered) {
        Text("BLOCK", kMcduWhite, false, 1, 19, true);
        // The entry is rebuilt from the stored block fuel on every pass, so the field follows that
        // value, from kilograms to tonnes, whatever set it.
        d.BlockEntry = d.BlockFuel / 1000.0;
        // Planning takes precedence over the stored block: dashes in state 2, the proposed figure
        // in state 3. Otherwise a block of 1 t or less counts as missing and is shown as an empty
        // entry field.
        if (d.PlanningState == 2) {
            Text("---.-", kMcduCyan, true, 1, 18);
        } else if (d.PlanningState == 3) {
            FormatText(text, sizeof text, "%5.1f", d.PlannedBlockFuel / 1000.0 * factor);
            Text(text, kMcduCyan, false, 1, 18);
        } else if (d.BlockEntry > 1.0) {
            FormatText(text, sizeof text, "%5.1f", d.BlockEntry * factor);
            Text(text, kMcduCyan, true, 1, 18);
        } else {
            ShowMissingEntry("[   ]", "@@@.@", 1, 18);
        }
    }
    if (m_promptAvailable) {
        // The prompt changes to a confirmation only in state 3, the one state where
        // ConfirmFuelPlanning has a block to accept.
        if (d.PlanningState == 3) {
            Text("  BLOCK", kMcduAmber, false, 2, 16, true);
            Text("  CONFIRM*", kMcduAmber, true, 2, 14);
        } else {
            const uint8_t colour = m_pageState == 2 ? kMcduGreen : kMcduAmber;
            Text("  FUEL", colour, false, 2, 17, true);
            FormatText(text, sizeof text, "  PLANNING%c", '}');
            Text(text, colour, true, 2, 13);
        }
    }
    FormatText(text, sizeof text, "%3.1f", d.TaxiFuel / 1000.0 * factor);
    Text(text, kMcduCyan, m_taxiEntered, 0, 0);
    ShowFinalFuel(4);
    ShowExtraFuel(5);
    ShowReserveFuelPercent(2);
    ShowAlternateFuel(3);
    if (d.TripFuel < kLeastTripFuel) {
        CopyText(text, "---.-/-----", sizeof text);
    } else {
        char trip[12];
        FormatText(trip, sizeof trip, "%4.1f/", d.TripFuel / 1000.0 * factor);
        FormatText(text, sizeof text, "%s%04d", trip, d.TripTime);
    }
    Text(text, kMcduGreen, false, 1, 0);
    // The take-off and landing weights are known once the fuel is: before the
    // block is entered they would be the weight without fuel, less the taxi.
    if (d.ZfwEntered) {
        // Passing zero makes ShowWeight draw dashes.
        ShowWeight(4, d.BlockEntered ? d.LandingWeight : 0.0);
        ShowWeight(3, d.BlockEntered ? d.TakeOffWeight : 0.0);
    }
    if (d.FromTo.Entered)
        ShowTripWind();
    ShowZfwAndCg();
}
