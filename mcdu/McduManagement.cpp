/*
 * Runs one side's MCDU: each update turns the key record into at most one line-key press, lets the
 * shown page handle it, then applies function keys and copies messages and the arrow request to
 * the screen record. McduUpdate calls DispatchPage, which prepares shared state and picks the page
 * through UpdatePage; MapFunctionKey may then replace the page that came back. A newly chosen page
 * first runs in the following update. The shared data, secondary plan and page groups have to be
 * in place before InitialiseMcduManager, since that is when the pages are bound to them.
 */
#include "mcdu/McduManagement.h"

#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "foundation/ViewInitialise.h"
#include "simdata/FcuValues.h"

namespace {
constexpr const char* kInitialise = "CMcduManagement::InitialiseMcduManager";
// A step of the FCU altitude between two updates has to exceed this to count as a new selection;
// 100 ft is 30.48 m.
constexpr double kCrzLevelChange = 10.0;                // m
constexpr double kCrzLowerLevelDistance = 370320.82701; // m (200 NM)
// A change restarts this count, so passing quickly through several altitudes yields one new cruise
// level.
constexpr int kCrzSettleUpdates = 120;
} // namespace

CMcduManagement::CMcduManagement() = default;

CMcduManagement::~CMcduManagement() = default;

void CMcduManagement::ReportVersions()
{
    m_servicePage.ReportVersions();
    m_testPage.ReportVersions();
    m_notYetDonePage.ReportVersions();
    m_noFunctionPage.ReportVersions();
    m_initPage.ReportVersions();
    m_routeSelectionPage.ReportVersions();
    m_altnRouteSelectionPage.ReportVersions();
    m_dataPages.ReportVersions();
    for (auto& group : m_pageGroups)
        if (group)
            group->ReportVersions();
}

// The type code is static in the page base, so it holds for both sides; the A320 flag goes to the
// groups adopted so far.
void CMcduManagement::SetFamily(bool a320, bool a330, bool a340, int code)
{
    m_isA320Family = a320;
    m_isA330Family = a330;
    m_isA340Family = a340;
    CMcduBasePage::SetAircraftTypeCode(code);
    for (auto& group : m_pageGroups)
        if (group)
            group->SetA320Family(a320);
}

// Takes ownership into the first free slot. The family is passed on here because SetFamily reaches
// only groups adopted before it, so either order works. With four slots filled, a fifth group is
// reported and destroyed with the parameter.
void CMcduManagement::AdoptPageGroup(std::unique_ptr<CMcduPageGroup> group)
{
    if (!group)
        return;
    for (auto& slot : m_pageGroups) {
        if (!slot) {
            slot = std::move(group);
            slot->SetA320Family(m_isA320Family);
            return;
        }
    }
    ReportError("CMcduManagement::AdoptPageGroup", "No room for another page group");
}

void CMcduManagement::SetA320Type(int code)
{
    SetFamily(true, false, false, code);
    CMcduBasePage::FillEntryLimits(AircraftFamily::A320, code);
}

void CMcduManagement::SetA330Type(int code)
{
    SetFamily(false, true, false, code);
    CMcduBasePage::FillEntryLimits(AircraftFamily::A330, code);
}

void CMcduManagement::SetA340Type(int code)
{
    SetFamily(false, false, true, code);
    CMcduBasePage::FillEntryLimits(AircraftFamily::A340, code);
}

// A null record is accepted: McduUpdate then does nothing for that side and MapFunctionKey sees no
// key.
void CMcduManagement::SetInputRecord(int side, McduInputRecord* record)
{
    if (side == 0 || side == 1)
        m_inputRecords[side] = record;
}

// Stores both pointers or neither. It has to run before InitialiseMcduManager, because
// InitialisePages binds the secondary pages only if the route manager is already there.
bool CMcduManagement::InitialiseSecFltPlan(CRouteManager* route, CPerformanceManager* performance)
{
    if (!route) {
        ReportError("CMcduManagement::InitialiseSecFltPlan", "2nd Flt Plan Route Manager pointer is NULL");
        return false;
    }
    if (!performance) {
        ReportError(kInitialise, "2nd Flt Plan Performance Manager pointer is NULL");
        return false;
    }
    m_secRouteManager = route;
    m_secPerformanceManager = performance;
    return true;
}

// Arguments are checked before anything is stored, so a call refused for one of them leaves an
// earlier binding as it was. The side indexes two-element tables such as m_inputRecords.
// SetFmcSharedData has to come first, as its pointer is handed to the pages here.
bool CMcduManagement::InitialiseMcduManager(SimBlock* sim, CRouteManager* route, CPerformanceManager* performance,
                                            int side)
{
    if (side < 0) {
        ReportError(kInitialise, "Side Less than zero", side);
        return false;
    }
    // Key and screen records exist for the left and the right side only.
    if (side > 1) {
        ReportError(kInitialise, "Side > RIGHT", side);
        return false;
    }
    if (!sim) {
        ReportError(kInitialise, "Shared Memory pointer is NULL");
        return false;
    }
    if (!route) {
        ReportError(kInitialise, "Route Manager pointer is NULL");
        return false;
    }
    if (!performance) {
        ReportError(kInitialise, "Performance Manager pointer is NULL");
        return false;
    }
    m_side = side;
    m_simBlock = sim;
    m_currentPageId = McduPageId::kAcStatus;
    m_previousPageId = McduPageId::kAcStatus;
    m_routeManager = route;
    m_performanceManager = performance;
    if (!InitialisePages())
        return false;
    if (!m_servicePage.Initialise(sim, side, m_fmcSharedData)) {
        SetErrorText(m_servicePage);
        return false;
    }
    return true;
}

// Keeps going after a failure so that the remaining pages are still tried; one failing page or
// group is enough for a false result.
bool CMcduManagement::InitialisePages()
{
    ViewInitialise progress;
    progress.PostInitMessage("A330 MCDU Pages");
    bool ok = true;
    CMcduBasePage* pages[] = {&m_testPage, &m_notYetDonePage, &m_noFunctionPage};
    for (CMcduBasePage* page : pages) {
        if (!page->Initialise(m_simBlock, m_side, m_fmcSharedData)) {
            SetErrorText(*page);
            ok = false;
        }
    }
    auto bind = [&](auto& page, FmcSharedData* shared, CRouteManager* route, bool sec) {
        if (!page.InitialisePlan(m_simBlock, m_side, shared, route, sec)) {
            SetErrorText(page);
            ok = false;
        }
    };
    bind(m_initPage, m_fmcSharedData, m_routeManager, false);
    bind(m_routeSelectionPage, m_fmcSharedData, m_routeManager, false);
    bind(m_altnRouteSelectionPage, m_fmcSharedData, m_routeManager, false);
    bind(m_flightPlanPage, m_fmcSharedData, m_routeManager, false);
    m_flightPlanPage.BindPerformance(m_performanceManager);
    if (!m_airportKeyPage.Initialise(m_simBlock, m_side, m_fmcSharedData)) {
        SetErrorText(m_airportKeyPage);
        ok = false;
    }
    m_airportKeyPage.BindRoute(m_routeManager);
    // Without a secondary plan these stay unbound, and UpdatePage passes over them by testing
    // IsInitialised.
    if (m_secFmcSharedData && m_secRouteManager) {
        bind(m_secInitPage, m_secFmcSharedData, m_secRouteManager, true);
        bind(m_secRouteSelectionPage, m_secFmcSharedData, m_secRouteManager, true);
        bind(m_secFlightPlanPage, m_secFmcSharedData, m_secRouteManager, true);
        m_secFlightPlanPage.BindPerformance(m_secPerformanceManager);
    }
    if (!m_dataPages.Initialise(m_simBlock, m_side, m_fmcSharedData, m_routeManager, m_performanceManager)) {
        SetErrorText(m_dataPages);
        ok = false;
    }
    for (auto& group : m_pageGroups) {
        if (!group)
            continue;
        // Groups get the secondary plan whole or not at all: if one of the three pointers is null,
        // all three are passed as null.
        const bool sec = m_secFmcSharedData && m_secRouteManager && m_secPerformanceManager;
        const McduPageGroupBinding binding{m_simBlock,
                                           m_side,
                                           m_fmcSharedData,
                                           m_routeManager,
                                           m_performanceManager,
                                           sec ? m_secFmcSharedData : nullptr,
                                           sec ? m_secRouteManager : nullptr,
                                           sec ? m_secPerformanceManager : nullptr};
        if (!group->Initialise(binding)) {
            SetErrorText(*group);
            ok = false;
        }
    }
    if (!ok)
        m_servicePage.LogPageLine(GetErrorText());
    progress.PostInitMessage("Complete");
    return ok;
}

void CMcduManagement::McduUpdate()
{
    McduInputRecord* input = m_inputRecords[m_side];
    if (!m_simBlock || !m_fmcSharedData || !input)
        return;
    // 1. Key and scratchpad, bounded by the record's field.
    const auto lineKey = FromUnderlying<McduKey>(input->LineKey);
    // A local copy, since it may be emptied below while the shared data keeps the text the panel
    // sent.
    char scratchpad[25];
    CopyText(scratchpad, input->Scratchpad, sizeof scratchpad);
    CopyText(m_fmcSharedData->Scratchpad, scratchpad, sizeof m_fmcSharedData->Scratchpad);
    // The panel sends the message it shows with a key, as if typed; a message
    // is no entry of the pilot's, so the pages see an empty scratchpad.
    if (m_shownMessage[0] != '\0' && std::strcmp(scratchpad, m_shownMessage) == 0)
        scratchpad[0] = '\0';
    // 2. A held key reaches the page in exactly one update.
    McduKey key = McduKey::kNone;
    // m_keyArmed lets one press through and is raised again by the no-key code: LineKey 0, 1, 1, 0
    // reaches the page as 0, 1, 0, 0. A direct change from one key to another sends nothing for
    // the second, as no release came between.
    if (m_keyArmed) {
        key = lineKey;
        m_keyArmed = false;
    }
    if (lineKey == McduKey::kNone)
        m_keyArmed = true;
    // Tested after a shown message has been emptied, so only typed text counts, and only with a
    // line-select key.
    m_typedEntrySent = IsLineSelectKey(key) && scratchpad[0] != '\0';
    // 3.
    const McduPageId before = m_currentPageId;
    // Lowered before the page runs, which raises it again through ScrollWrap or ScrollClamp; the
    // arrows go out in an update in which nothing does.
    m_fmcSharedData->ScreenFlag[m_side] = false;
    // 4, 5.
    DispatchPage(key, scratchpad);
    // Runs after the page, so a function key overrides the page that the update returned.
    m_currentPageId = MapFunctionKey(m_currentPageId);
    // 6, 7. The side's message goes into the screen record once.
    McduScreenRecord& screen = m_simBlock->Record(McduScreenRecords[static_cast<uint32_t>(m_side)]);
    FmcMessageSlot& slot = m_fmcSharedData->MessageSlot[m_side];
    // Kept because slot.New is cleared below, before the acknowledgement test needs it.
    const bool fresh = slot.New;
    if (slot.New) {
        CopyText(screen.MessageText, slot.Text, sizeof screen.MessageText);
        screen.MessageColour = slot.Colour;
        // "CLR" shows as a typed entry, and '@' empties the scratchpad.
        const bool entry = CompareIgnoringSpaces(slot.Text, "CLR") || slot.Text[0] == '@';
        // With this left empty, a CLR sent back by the panel is not taken for a message and
        // reaches the page as text.
        CopyText(m_shownMessage, entry ? "" : slot.Text, sizeof m_shownMessage);
        slot.New = false;
    }
    // The panel's acknowledgement stays raised for a few steps after it took
    // a message: it empties that one, never one copied in this update, which
    // would otherwise be lost while its sender counts it as shown.
    if (input->MessageTaken && !fresh)
        screen.MessageText[0] = '\0';
    // 8.
    if (m_currentPageId != before)
        m_previousPageId = before;
    // 9, 10.
    screen.ScrollArrows = m_fmcSharedData->ScreenFlag[m_side] ? 1 : 0;
    CheckCrzFlightLevel();
}

// Runs the page chosen by the previous update. On entry data.CurrentPage still holds the page that
// ran last, so a difference from m_currentPageId marks a new page until the two are made equal.
void CMcduManagement::DispatchPage(McduKey key, const char* scratchpad)
{
    FmcSharedData& data = *m_fmcSharedData;
    // 1. INIT A asks both sides to start their pages afresh when the city pair changes.
    if (data.InitAFlags[m_side]) {
        // The reset comes before the page runs, so this update already works on fresh pages. Only
        // this side's flag is cleared; the other side answers its own.
        ReInitialisePages();
        data.InitAFlags[m_side] = false;
    }
    // 3. A new page starts its list from the top, and so does the page of a function key pressed again.
    if (data.CurrentPage[m_side] != ToUnderlying(m_currentPageId) || m_pageRestart)
        m_servicePage.ResetScrollList();
    // 3, 4. The pages see the id shown in the previous update (none after a function key).
    CMcduBasePage::SetCurrentPageId(m_pageRestart ? McduPageId::kNone
                                                  : FromUnderlying<McduPageId>(data.CurrentPage[m_side]));
    // Used up here: MapFunctionKey sets it late in one update, and it acts in the next, where the
    // list is reset and the pages see kNone as the id shown before.
    m_pageRestart = false;
    data.CurrentPage[m_side] = ToUnderlying(m_currentPageId);
    // 10. The weight unit before the page shows its weights, so a unit
    // change shows in the same update.
    CMcduBasePage::SetWeightUnitFactor(m_simBlock->Get(OptUnitsKg) != 0 ? 1.0 : kPoundsPerKilogram);
    // The adopted groups are called in each dispatch, whichever page is shown, and before that
    // page runs.
    for (auto& group : m_pageGroups)
        if (group)
            group->MonitorPages();
    // 5.
    const McduPageId updated = m_currentPageId;
    // The result may be kBack, which is resolved below. After PROG and then PERF, kBack shows PROG
    // and makes PERF the previous page, so another kBack returns to PERF.
    m_currentPageId = UpdatePage(updated, key, scratchpad);
    // 7.
    data.ClearToScratchpad[m_side] = IsClrAllowedPage(updated, m_isA320Family);
    // 8.
    if (m_currentPageId == McduPageId::kBack)
        m_currentPageId = m_previousPageId;
    // 9.
    if (!data.FuelPlanningActive) {
        const bool lamp = m_currentPageId == McduPageId::kLayoutTest8 || m_currentPageId == McduPageId::kAtsuDataLink ||
                          m_currentPageId == McduPageId::kInDevelopment || m_currentPageId == McduPageId::kCommMenu;
        m_servicePage.SetLampRequest(m_side, lamp ? 2 : 0);
    }
}

// The first owner of an id wins: the switch, then the data pages, then the groups in order of
// adoption, and last a placeholder page. An id in the switch therefore hides the same id in a
// group.
McduPageId CMcduManagement::UpdatePage(McduPageId id, McduKey key, const char* scratchpad)
{
    switch (id) {
    case McduPageId::kLayoutTest:
    case McduPageId::kLayoutTest6:
    case McduPageId::kLayoutTest7:
    case McduPageId::kLayoutTest8:
    case McduPageId::kLayoutTest68: return m_testPage.Update(id);
    case McduPageId::kNoFunction:
    case McduPageId::kNoFunction58: return m_noFunctionPage.Update(key, scratchpad, id);
    case McduPageId::kInitA: return m_initPage.Update(key, scratchpad, id);
    case McduPageId::kRouteSelection: return m_routeSelectionPage.Update(key, scratchpad, id);
    case McduPageId::kAltnRouteSelection: return m_altnRouteSelectionPage.Update(key, scratchpad, id);
    case McduPageId::kFlightPlan: return m_flightPlanPage.Update(key, scratchpad, id);
    case McduPageId::kAirport: {
        // The F-PLN shows the chosen airport on its top line from its next update.
        const McduPageId next = m_airportKeyPage.Update(key, scratchpad, id);
        m_flightPlanPage.SetFirstLine(m_airportKeyPage.GetTargetSlot());
        return next;
    }
    case McduPageId::kSecFlightPlan:
        // An unbound secondary page leaves the switch and is looked for further down, ending at
        // the placeholder if nothing else has its id.
        if (m_secFlightPlanPage.IsInitialised())
            return m_secFlightPlanPage.Update(key, scratchpad, id);
        break;
    case McduPageId::kSecInitA:
        if (m_secInitPage.IsInitialised())
            return m_secInitPage.Update(key, scratchpad, id);
        break;
    case McduPageId::kSecRouteSelection:
        if (m_secRouteSelectionPage.IsInitialised())
            return m_secRouteSelectionPage.Update(key, scratchpad, id);
        break;
    default: break;
    }
    if (CDataPageSet::HasPage(id))
        return m_dataPages.Update(id, key, scratchpad);
    for (auto& group : m_pageGroups)
        if (group && group->HasPage(id))
            return group->Update(id, key, scratchpad);
    // Ids beyond the table show the test text; every id of the table whose
    // page is not built yet shows IN DEVELOPMENT, so every key has a target.
    if (id < McduPageId::kAcStatus || id > kMcduLastPageId)
        return m_testPage.Update(id);
    return m_notYetDonePage.Update(key, scratchpad, id);
}

// An id not listed gives false, so a new page that should allow CLR has to be added here.
bool CMcduManagement::IsClrAllowedPage(McduPageId id, bool a320Family)
{
    switch (id) {
    case McduPageId::kProgress:
    case McduPageId::kInitB:
    case McduPageId::kPerfTakeOff:
    case McduPageId::kPerfClimb:
    case McduPageId::kPerfDescent:
    case McduPageId::kPerfApproach:
    case McduPageId::kRadioNav:
    case McduPageId::kWind:
    case McduPageId::kFlightPlan:
    case McduPageId::kFromLatRev:
    case McduPageId::kFixInfo:
    case McduPageId::kVertRev:
    case McduPageId::kStepAlts:
    case McduPageId::kClimbWind:
    case McduPageId::kDescentWind:
    case McduPageId::kCruiseWind:
    case McduPageId::kHistoryWind:
    case McduPageId::kPerfGoAround:
    case McduPageId::kSecFlightPlan:
    case McduPageId::kSecClimbWind:
    case McduPageId::kSecDescentWind:
    case McduPageId::kSecCruiseWind:
    case McduPageId::kSecPerfTakeOff:
    case McduPageId::kSecPerfClimb:
    case McduPageId::kSecPerfDescent:
    case McduPageId::kSecPerfApproach:
    case McduPageId::kSecPerfGoAround:
    case McduPageId::kSecStepAlts:
    case McduPageId::kSecVertRev:
    case McduPageId::kSecFromLatRev: return true;
    case McduPageId::kFuelPred: return a320Family;
    default: return false;
    }
}

// Turns a change of PageKey into one event, so a held key acts once: 2, 2, 0, 2 gives kProg,
// nothing, nothing, kProg. Unlike with line keys, a direct change from one key to another counts
// as a new press.
McduPageId CMcduManagement::MapFunctionKey(McduPageId currentPageId)
{
    const McduInputRecord* input = m_inputRecords[m_side];
    const auto pageKey = input ? FromUnderlying<McduFunctionKey>(input->PageKey) : McduFunctionKey::kNone;
    m_pageKeyEvent = pageKey != m_lastPageKey ? pageKey : McduFunctionKey::kNone;
    m_lastPageKey = pageKey;
    m_pageRestart = m_pageKeyEvent != McduFunctionKey::kNone;
    switch (m_pageKeyEvent) {
    case McduFunctionKey::kDir: return McduPageId::kDirTo;
    case McduFunctionKey::kProg: return McduPageId::kProgress;
    case McduFunctionKey::kPerf: return McduPageId::kPerf;
    case McduFunctionKey::kInit: return McduPageId::kInitA;
    case McduFunctionKey::kFlightPlan: return McduPageId::kFlightPlan;
    case McduFunctionKey::kSecFlightPlan: return McduPageId::kSecIndex;
    case McduFunctionKey::kRadNav: return McduPageId::kRadioNav;
    case McduFunctionKey::kFuelPred: return McduPageId::kFuelPred;
    case McduFunctionKey::kMcduMenu: return McduPageId::kMcduMenu;
    case McduFunctionKey::kAirport: return McduPageId::kAirport;
    case McduFunctionKey::kData: return McduPageId::kDataIndex;
    default: return currentPageId;
    }
}

// Takes a changed FCU altitude over as the cruise level once it has settled during cruise. A
// change that fails the conditions below stays pending and is tested again in later cruise
// updates.
void CMcduManagement::CheckCrzFlightLevel()
{
    if (m_crzLevelCheckOff || !m_fmcSharedData)
        return;
    const FmcSharedData& data = *m_fmcSharedData;
    // Outside cruise m_lastFcuAltitude is not refreshed, so the first cruise update compares with
    // the value of the last cruise, or with 0.0 at the start, and a large enough difference counts
    // as a change.
    if (data.FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Cruise)) {
        m_crzCountdown = kCrzSettleUpdates;
        return;
    }
    const double fcuAltitudeMetres = MetresOfHundredsOfFeetReciprocalFolded(data.FmsInputs.FcuAltitudeHundredsOfFeet);
    if (std::fabs(fcuAltitudeMetres - m_lastFcuAltitude) > kCrzLevelChange) {
        m_crzCountdown = kCrzSettleUpdates;
        m_crzChangePending = true;
    }
    m_lastFcuAltitude = fcuAltitudeMetres;
    // The update that sees the change counts too: 120 becomes 119 there, and the test passes 119
    // updates later if the altitude holds.
    if (--m_crzCountdown > 0 || !m_crzChangePending)
        return;
    // An altitude at or above the stored cruise altitude is accepted at any distance. A lower one
    // needs at least 200 NM to go and a route manager whose IsToWaypointTod is false.
    const bool higher = fcuAltitudeMetres >= data.CruiseAltitude;
    const bool farEnough =
        data.DistanceToDestination >= kCrzLowerLevelDistance && m_routeManager && !m_routeManager->IsToWaypointTod();
    if (higher || farEnough) {
        // Rounding removes the error of the two unit conversions: 350 hundreds of feet is 10668 m
        // and goes out as 350 even if the product falls just below it.
        for (auto& group : m_pageGroups)
            if (group)
                group->SetCruiseFlightLevel(
                    static_cast<unsigned>(std::lround(HundredsOfFeetOfMetresReciprocalFolded(fcuAltitudeMetres))));
        ReportError("CMcduManagement::CheckCrzFlightLevel", "Changed PROG FLT LVL to FCU Value");
        m_crzChangePending = false;
    }
}

// The secondary pages held here are left alone; ReInitialiseSecPages resets the secondary INIT
// page.
void CMcduManagement::ReInitialisePages()
{
    m_servicePage.ReInitialise();
    m_testPage.ReInitialise();
    m_notYetDonePage.ReInitialise();
    m_noFunctionPage.ReInitialise();
    m_initPage.ReInitialise();
    m_routeSelectionPage.ReInitialise();
    m_altnRouteSelectionPage.ReInitialise();
    m_flightPlanPage.ReInitialise();
    m_airportKeyPage.ReInitialise();
    m_dataPages.ReInitialise();
    m_servicePage.ClearIlsData();
    // Last, so that the RADIO NAV page keeps an ILS tuned by hand.
    for (auto& group : m_pageGroups)
        if (group)
            group->ReInitialise();
}

void CMcduManagement::ReInitialiseSecPages()
{
    // InitialisePages may have left this page unbound, so it is tested first.
    if (m_secInitPage.IsInitialised())
        m_secInitPage.ReInitialise();
    for (auto& group : m_pageGroups)
        if (group)
            group->ReInitialiseSec();
}

// Lowers the entered marks and the city-pair mark; the stored values are not overwritten here.
void CMcduManagement::ResetMcduPages()
{
    if (!m_fmcSharedData)
        return;
    FmcSharedData& data = *m_fmcSharedData;
    data.CoRte.Entered = false;
    data.FromTo.Entered = false;
    data.Altn.Entered = false;
    data.SpareEntry.Entered = false;
    data.FltNbr.Entered = false;
    data.CostIndexEntered = false;
    data.LatitudeEntered = false;
    data.LongitudeEntered = false;
    data.TropoEntered = false;
    data.CruiseLevelText.Entered = false;
    data.CityPairSetUp = false;
}

void CMcduManagement::SetScratchpadText(const char* text)
{
    m_servicePage.ShowScratchpadText(text);
}

void CMcduManagement::ResetCrzFlightLevel()
{
    if (!m_fmcSharedData)
        return;
    // A route of 200 NM or more gets 9144 m (30000 ft), a shorter one 7620 m (25000 ft). Without a
    // route manager the length is 0, which picks the lower level.
    const double length = m_routeManager ? m_routeManager->GetRouteDistance() * kNauticalMilesPerMetre : 0.0;
    // Through the page's own setter, so the level's text (which NEW CRZ ALT names) follows the altitude.
    m_servicePage.SetCruiseLevel(length >= 200.0 ? 9144.000000036576 : 7620.00000003048);
    m_servicePage.SetHelpMessage("Reset CRZ FL");
}
