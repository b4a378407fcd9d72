/*
 * Draws the first init page of the active or secondary plan, stores what is typed on it in
 * FmcSharedData, and builds the first flight plan from a city pair or a company route. Update
 * draws first, and drawing also moves the company route load on by one state; then HandleKeyEntry
 * stores the entry through the pointers bound in SetUpPage, and the switch after it does the work
 * that belongs to the key. A city pair entered without a company route suspends the load, and a
 * changed pair drops the route.
 */
#include "mcdu/pages_fplan/InitPage.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "flightplan/RouteManager.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

namespace {

constexpr int kDefaultTropoFeet = 36089;
constexpr double kSlewStep = 1.0 / 600.0; // a tenth of a minute of arc

// Twelve screen rows of 24 characters and a terminator; a longer literal does not compile.
constexpr char kLabels[12][25] = {
    "CO ROUTE         FROM/TO", "                    /   ", "ALTN ROUTE          ALTN", "                        ",
    "FLT NBR                 ", "                        ", "LAT                 LONG", "                        ",
    "COST INDEX              ", "                   WIND>", "CRZ FL/TEMP        TROPO", "                        ",
};

} // namespace

CInitPage::CInitPage()
    : CMcduBasePage("%Z% CInitPage Zelk_P_0010_93 InitPage.cpp $Revision: 1.0 $",
                    "%Z% CInitPage Zelk_P_0010_93 InitPage.h $Revision: 1.0 $")
{
    // L6 and R6 get no entry type because Update passes their text to EnterCruiseTemp and
    // EnterTropopause itself.
    SetEntryType(McduKey::kL1, kEntryText);
    SetEntryType(McduKey::kR1, kEntryRoutePair);
    SetEntryType(McduKey::kL2, kEntryText);
    SetEntryType(McduKey::kR2, kEntryText);
    SetEntryType(McduKey::kL3, kEntryText);
    SetEntryType(McduKey::kR3, kEntrySetFlag);
    SetEntryType(McduKey::kL4, kEntryNoConversion);
    SetEntryType(McduKey::kR4, kEntryNoConversion3);
    SetEntryType(McduKey::kL5, kEntryInteger);
    SetEntryType(McduKey::kR5, kEntryPagePrompt);
    // The airport table is one for the program; this object reads it.
    m_airportManager = &m_airports;
}

CInitPage::~CInitPage() = default;

void CInitPage::SetUpPage()
{
    // Returning without setting m_isSetUp lets a later Update try again once the shared data is
    // there.
    if (!m_fmcSharedData)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    // These are pointers into the shared data, so a typed entry lands there directly and the block
    // must outlive the page.
    SetDestination(McduKey::kL1, &d.CoRte);
    SetDestination(McduKey::kR1, &d.FromTo);
    // Only a landing place for the key entry: EnterAlternateRoute reads the scratchpad itself and
    // empties this member again.
    SetDestination(McduKey::kL2, &m_altnRouteEntry);
    SetDestination(McduKey::kR2, &d.SpareEntry);
    SetDestination(McduKey::kL3, &d.FltNbr);
    SetDestination(McduKey::kR3, &d.IrsAlignRequested);
    // Kept in the page first, so that Update can limit the value before it reaches the shared
    // data.
    SetDestination(McduKey::kL5, &m_costIndexEntry);
    SetTarget(McduKey::kR5, McduPageId::kClimbWind);
    SetTarget(McduKey::kArrowRight, IsSec() ? McduPageId::kSecInitB : McduPageId::kInitB);
    for (int row = 0; row < 6; ++row) {
        SetEntryFlag(LeftKey(row), true);
        SetEntryFlag(RightKey(row), true);
    }
    SetTargetFlag(McduKey::kR5, true);
    SetTargetFlag(McduKey::kArrowRight, true);
    ReInitialise();
    m_isSetUp = true;
}

void CInitPage::ReInitialise()
{
    CMcduBasePage::ReInitialise();
    // With the remembered text empty, ShowPageExtras sees an entered cruise level as new and
    // computes its default temperature again.
    m_lastCruiseLevelText[0] = '\0';
    if (!m_fmcSharedData)
        return;
    // The tropopause falls back to the default here, so a typed value does not survive a new entry
    // to the page or a change of city pair.
    m_fmcSharedData->TropoFeet = kDefaultTropoFeet;
    m_fmcSharedData->TropoEntered = false;
}

bool CInitPage::InitialisePlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route, bool sec)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_isSec = sec;
    return true;
}

McduPageId CInitPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    // With a pair but no company route DoCompanyRoute returns at once. The route's state stands
    // still and its field is not drawn.
    m_companyRouteSuspended = !d.CoRte.Entered && d.FromTo.Entered;
    if (!m_isSetUp) {
        SetUpPage();
        m_alignPromptShown = false;
    } else if (GetCurrentPageId() != (IsSec() ? McduPageId::kSecInitA : McduPageId::kInitA)) {
        ReInitialise(); // every entry to the page starts it afresh
    }
    const FmgsPof phase = FromUnderlying<FmgsPof>(d.FmsInputs.PhaseOfFlight);
    // From take-off to go-around the page gives way to fuel prediction before anything is drawn or
    // any key is handled.
    if (phase >= FmgsPof::TakeOff && phase <= FmgsPof::GoAround)
        return McduPageId::kFuelPred;

    McduTextItem title = Item(IsSec() ? "SEC INIT" : "INIT", kMcduWhite, true, 0, 0);
    SendTitle(title);
    SendTitleArrow(1, kMcduWhite);
    SendTextBlock(kLabels, kMcduWhite);
    ShowPageData();
    ShowPageExtras();
    // OriginIcao and DestinationIcao are brought up to date before the key is handled. A new pair
    // typed on R1 changes only the text, so CheckCityPairChange can still compare it with the old
    // codes.
    if (d.FromTo.Entered)
        SplitFromTo();
    CheckOriginDestination();
    SlewPosition(key);

    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    // Reset before the entry is handled, so that L5 below reacts only to a value typed in this
    // update.
    m_costIndexEntry.Changed = false;
    // ALTN ROUTE with the scratchpad empty lists the routes: nothing to copy down.
    const bool listAlternateRoutes = key == McduKey::kL2 && (!scratchpad || !*scratchpad);
    // m_keyReady is true only if the previous update saw no key, so a held key is handled once.
    if (m_keyReady && !listAlternateRoutes)
        next = HandleKeyEntry(key, Destinations(), Targets(), currentPageId);
    if (m_keyReady && key != McduKey::kNone) {
        char text[26];
        CopyText(text, scratchpad ? scratchpad : "", sizeof text);
        switch (key) {
        case McduKey::kL5:
            if (m_costIndexEntry.Changed) {
                // Limited to three digits, the width in which ShowPageData prints it.
                d.CostIndex = LimitInt(0, m_costIndexEntry.Value, 999);
                d.CostIndexEntered = true;
            }
            break;
        case McduKey::kL6:
            if (text[0] != '\0')
                EnterCruiseTemp(text);
            break;
        case McduKey::kR1:
            // The order matters. The change check needs the old airport codes, the airport check
            // then splits the new text, and a failed airport check clears FromTo.Entered, which
            // makes BuildInitialFlightPlan do nothing.
            if (d.FromTo.Entered && text[0] != '\0') {
                CheckCityPairChange(text);
                if (CheckCityPairAirports())
                    next = IsSec() ? McduPageId::kSecRouteSelection : McduPageId::kRouteSelection;
                BuildInitialFlightPlan();
            }
            break;
        // Its result replaces the page HandleKeyEntry gave. Empty text is passed on too, since it
        // asks for the list of routes.
        case McduKey::kL2: next = EnterAlternateRoute(currentPageId, text); break;
        case McduKey::kR2: next = EnterAlternateAirport(currentPageId, text); break;
        case McduKey::kR6:
            if (text[0] != '\0' && !EnterTropopause(text))
                ShowFormatError();
            break;
        default: break;
        }
    }
    // The R3 key can set this flag at any time; it is dropped again unless the active plan's page
    // shows the align prompt.
    if (!m_alignPromptShown || IsSec())
        d.IrsAlignRequested = false;
    m_keyReady = key == McduKey::kNone;
    return next;
}

void CInitPage::ShowPageData()
{
    FmcSharedData& d = *m_fmcSharedData;
    const bool sec = IsSec();
    // Runs before the fields are drawn because a load step can fill the city pair and the cruise
    // level, which then show in the same update.
    DoCompanyRoute();

    // An empty field is amber on the active plan only; the secondary plan draws it as cyan
    // brackets.
    McduTextItem item = Item("", d.FromTo.Entered || sec ? kMcduCyan : kMcduAmber, true, 0, 15);
    if (d.FromTo.Entered)
        CopyText(item.Text, d.FromTo.Text, 10);
    else
        CopyText(item.Text, sec ? "[  ]/[  ]" : "@@@@/@@@@", sizeof item.Text);
    SendText(item);

    // The alternate's company route ALTERNATES put into the plan.
    item = Item("------", kMcduCyan, true, 1, 0);
    if (d.Alternate.RouteName[0] != '\0')
        CopyText(item.Text, d.Alternate.RouteName, 7);
    SendText(item);
    // The alternate ALTERNATES inserted.
    item = Item("NONE", kMcduCyan, true, 1, 19);
    // One byte longer than the source and zeroed, so the copy is terminated even if the ident
    // fills its field. Only a four-character ident replaces NONE.
    char shown[sizeof d.Alternate.ShownIdent + 1] = {};
    std::memcpy(shown, d.Alternate.ShownIdent, sizeof d.Alternate.ShownIdent);
    if (std::strlen(shown) == 4)
        CopyText(item.Text, shown, sizeof item.Text);
    SendText(item);

    item = Item("", d.FltNbr.Entered || sec ? kMcduCyan : kMcduAmber, true, 2, 0);
    if (d.FltNbr.Entered)
        CopyText(item.Text, d.FltNbr.Text, 9);
    else
        CopyText(item.Text, sec ? "[  ]" : "@@@@@@@@", sizeof item.Text);
    SendText(item);
    if (!sec && AlignPromptCondition())
        SendText(Item("ALIGN IRS>", kMcduMagenta, false, 2, 14));

    char text[32];
    item = Item("--------", kMcduCyan, false, 3, 0);
    // The sign becomes the letter and the fraction becomes minutes: -33.95 gives S, 33 and 0.95 *
    // 60 = 57.0, shown as S3357.0.
    if (d.LatitudeEntered) {
        std::snprintf(text, sizeof text, "%c%02d%04.1f", d.Latitude < 0 ? 'S' : 'N',
                      static_cast<int>(std::abs(d.Latitude)),
                      (std::abs(d.Latitude) - static_cast<int>(std::abs(d.Latitude))) * 60.0);
        CopyText(item.Text, text, sizeof item.Text);
    }
    SendText(item);
    item = Item("--------", kMcduCyan, false, 3, 15);
    // Degrees take three digits here: 2.5 gives E00230.0, which fills the eight places of the
    // dashes.
    if (d.LongitudeEntered) {
        std::snprintf(text, sizeof text, "%c%03d%04.1f", d.Longitude < 0 ? 'W' : 'E',
                      static_cast<int>(std::abs(d.Longitude)),
                      (std::abs(d.Longitude) - static_cast<int>(std::abs(d.Longitude))) * 60.0);
        CopyText(item.Text, text, sizeof item.Text);
    }
    SendText(item);

    item = Item("@@@", d.CostIndexEntered || sec ? kMcduCyan : kMcduAmber, true, 4, 0);
    if (d.CostIndexEntered) {
        std::snprintf(text, sizeof text, "%3d", static_cast<int>(d.CostIndex));
        CopyText(item.Text, text, sizeof item.Text);
    }
    SendText(item);

    item = Item("-----", kMcduCyan, true, 5, 0);
    if (d.CruiseLevelText.Entered) {
        CopyText(item.Text, d.CruiseLevelText.Text, 6);
        SendText(item);
        std::snprintf(text, sizeof text, "/%d", static_cast<int>(d.CruiseTempInt));
        McduTextItem temp = Item("", kMcduCyan, d.CruiseTempJustEntered, 5, 6);
        CopyText(temp.Text, text, sizeof temp.Text);
        SendText(temp);
    } else {
        SendText(item);
    }
    // Six places from column 18 end the number at the right edge of the 24-column row.
    std::snprintf(text, sizeof text, "%6d", static_cast<int>(d.TropoFeet));
    item = Item("", kMcduCyan, d.TropoEntered, 5, 18);
    CopyText(item.Text, text, sizeof item.Text);
    SendText(item);
    // Only the active plan's page updates this; SlewPosition and the align request in Update
    // depend on it.
    if (!sec)
        m_alignPromptShown = AlignPromptCondition();
}

void CInitPage::ShowPageExtras()
{
    FmcSharedData& d = *m_fmcSharedData;
    // The default is computed only when the level text differs from the one last seen. Doing it on
    // every update would keep replacing a temperature the pilot typed.
    if (d.CruiseLevelText.Entered && !CompareIgnoringSpaces(d.CruiseLevelText.Text, m_lastCruiseLevelText))
        ComputeDefaultCruiseTemp();
    CopyText(m_lastCruiseLevelText, d.CruiseLevelText.Text, sizeof m_lastCruiseLevelText);
}

// No inertial reference unit reports its alignment state to the computer
// yet, so the ALIGN IRS prompt and the position slew stay off.
bool CInitPage::AlignPromptCondition() const
{
    return false;
}

void CInitPage::SlewPosition(McduKey key)
{
    // The slew works only while the prompt is shown. It gets the raw key, not gated by m_keyReady,
    // so a held arrow moves the value on each update: ten updates make one minute of arc.
    if (!m_alignPromptShown)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    SendText(Item("?", kMcduWhite, false, 3, m_slewLatitude ? 4 : 18, true));
    // L4 and R4 choose which coordinate this refers to; the new choice takes effect in the next
    // update.
    double& value = m_slewLatitude ? d.Latitude : d.Longitude;
    if (key == McduKey::kArrowUp)
        value += kSlewStep;
    else if (key == McduKey::kArrowDown)
        value -= kSlewStep;
    else if (key == McduKey::kL4)
        m_slewLatitude = true;
    else if (key == McduKey::kR4)
        m_slewLatitude = false;
}

void CInitPage::DoCompanyRoute()
{
    if (m_companyRouteSuspended)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    const bool sec = IsSec();
    McduTextItem item = Item("", d.CoRte.Entered || sec ? kMcduCyan : kMcduAmber, true, 0, 0);
    if (d.CoRte.Entered)
        CopyText(item.Text, d.CoRte.Text, 13);
    else
        CopyText(item.Text, sec ? "[        ]" : "@@@@@@@@@@@@", sizeof item.Text);
    SendText(item);
    CopyText(m_coRteName, d.CoRte.Text, sizeof m_coRteName);
    // A new name restarts the load from state 1, even in the middle of another one.
    // StepCompanyRoute then runs in the same update.
    if (HasCompanyRouteNameChanged()) {
        LogPageLine("CInitPage::DoCompanyRoute -> New Company route entered");
        d.CoRteState = 1;
    }
    StepCompanyRoute();
}

bool CInitPage::HasCompanyRouteNameChanged()
{
    const bool changed = !CompareIgnoringSpaces(m_coRteName, m_previousCoRteName);
    // Asking also stores the name, so a change is reported once; a second call in the same update
    // would miss it.
    CopyText(m_previousCoRteName, m_coRteName, sizeof m_previousCoRteName);
    return changed;
}

void CInitPage::StepCompanyRoute()
{
    FmcSharedData& d = *m_fmcSharedData;
    CRouteManager* route = m_routeManager;
    // One state per update spreads the load out. A new name goes from 1 to 2 in its first update,
    // is read in the second, gets a bare plan in the third and the route's points in the fourth,
    // and reaches 6 in the fifth. Without a route manager the states still advance, but no plan is
    // built.
    switch (d.CoRteState) {
    // Waits here until a company route is entered.
    case 1: d.CoRteState = d.CoRte.Entered ? 2 : 1; break;
    case 2:
        if (ReadCompanyRouteFile()) {
            d.CoRteState = 3;
        } else {
            // Clearing the entry keeps state 1 waiting instead of reading the same file on every
            // update; typing the name again starts a new try.
            d.CoRte.Entered = false;
            d.CoRteState = 1;
        }
        break;
    case 3:
        // The route replaces whatever plan the city pair built.
        SplitFromTo();
        // Origin in slot 0, destination in slot 1 and the end marker in slot 2 form the frame that
        // state 4 fills with the route.
        if (route) {
            route->ClearFlightPlan();
            route->AddOriginWayPoint(d.OriginIcao);
            route->AddDestinationWayPoint(d.DestinationIcao, 1);
            route->InsertEndOfRoute(2);
            route->UpdateAllWayPoints();
        }
        d.CoRteState = 4;
        break;
    case 4:
        if (route) {
            m_access.InsertCompanyRoute(route, m_fmcSharedData);
            route->UpdateAllWayPoints();
        }
        d.CoRteState = 5;
        break;
    case 5: {
        if (route) {
            // Slot 1 is the place directly after the origin, so the route starts behind a
            // discontinuity.
            route->InsertDiscontinuityAt(1);
            route->UpdateAllWayPoints();
        }
        char text[26];
        CopyText(text, d.CruiseLevelText.Text, sizeof text);
        EnterCruiseTemp(text);
        // The default temperature drawn when the level first showed was
        // that of an unknown level: take it again at the route's level.
        ComputeDefaultCruiseTemp();
        d.CoRteState = 6;
        break;
    }
    case 6: break;
    // A value outside 1 to 6, such as a state not yet set, starts from the beginning.
    default: d.CoRteState = 1; break;
    }
}

bool CInitPage::ReadCompanyRouteFile()
{
    FmcSharedData& d = *m_fmcSharedData;
    // Each way out of this method has to set the side back to 0, the early returns included.
    SetSideBusy(GetSide(), 1);
    CCompanyRoute& lister = m_access.GetCompanyRouteLister();
    const std::string folder = m_simBlock ? m_simBlock->GetText(CompanyRoutesFolder) : std::string();
    lister.SetDirectory(folder.c_str());
    char name[13];
    CopyText(name, d.CoRte.Text, sizeof name);
    char message[40];
    // Prepared once, as a missing name and an unreadable file show the pilot the same text.
    std::snprintf(message, sizeof message, "%s NOT FOUND", name);
    // The search returns the title under which the file is stored, and the path is built from that
    // and not from the typed name.
    const std::string title = lister.FindRouteById(name);
    if (title.empty()) {
        SetSideBusy(GetSide(), 0);
        ShowScratchpadText(message);
        return false;
    }
    const std::string path = folder + "\\" + title + ".Flp";
    if (!m_access.ReadCompanyRoute(path.c_str(), m_routeManager)) {
        SetSideBusy(GetSide(), 0);
        ShowScratchpadText(message);
        // Why, with the route and the point, on the trainer's message line.
        const std::string& report = m_access.GetReport();
        const size_t start = report.find("Company route ");
        if (start != std::string::npos)
            SetHelpMessage(report.substr(start, report.find('\n', start) - start).c_str());
        return false;
    }
    SetCityPairFromRoute();
    SetSideBusy(GetSide(), 0);
    return true;
}

void CInitPage::SetCityPairFromRoute()
{
    const char* origin = m_access.GetOrigin();
    const char* destination = m_access.GetDestination();
    // Unless both codes have four characters the pair stays as it was, and the load goes on with
    // it.
    if (std::strlen(origin) != 4 || std::strlen(destination) != 4)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    std::snprintf(d.FromTo.Text, sizeof d.FromTo.Text, "%s/%s", origin, destination);
    // Set as if the pilot had typed the pair; state 3 splits this text to get the airports.
    d.FromTo.Entered = true;
    d.FromTo.Flag = true;
}

void CInitPage::CheckCityPairChange(const char* scratchpad)
{
    if (!scratchpad || !*scratchpad)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    char origin[5] = "", destination[5] = "";
    const bool hasOrigin = GetSlashField(scratchpad, origin, sizeof origin, 0);
    const bool hasDestination = GetSlashField(scratchpad, destination, sizeof destination, 1);
    // A missing or shorter field does not count as a change. With LFPG/EGLL in use, typing
    // LFPG/EDDF changes the destination only, and that is enough to clear the plan.
    const bool originChanged = hasOrigin && std::strlen(origin) == 4 && !CompareIgnoringSpaces(origin, d.OriginIcao);
    const bool destinationChanged =
        hasDestination && std::strlen(destination) == 4 && !CompareIgnoringSpaces(destination, d.DestinationIcao);
    if (!originChanged && !destinationChanged)
        return;
    if (m_routeManager)
        m_routeManager->ClearFlightPlan();
    // The company route belongs to the old pair: a new pair starts without
    // one, so the initial plan is built and the route list offers the new ones.
    d.CoRte.Entered = false;
    d.CoRteState = 1;
    ReInitialise();
    // Sets all four flags, two per side; BuildInitialFlightPlan clears the last two once a new
    // plan stands.
    for (int side = 0; side < 2; ++side) {
        d.InitAFlags[side] = true;
        d.InitAFlags[2 + side] = true;
    }
}

bool CInitPage::CheckCityPairAirports()
{
    FmcSharedData& d = *m_fmcSharedData;
    // The split in Update ran before the new text was stored, so the codes have to be taken again
    // here.
    SplitFromTo();
    for (const char* code : {d.OriginIcao, d.DestinationIcao}) {
        // The first unknown airport ends the check, so if both are unknown only the origin is
        // named. Clearing both entries makes the pilot type the pair again.
        if (!m_airports.FindAirportExact(code)) {
            ShowNotInDataBase(code);
            d.FromTo.Entered = false;
            d.CoRte.Entered = false;
            SetHelpMessage("Airport is not in our Airport Data Base");
            return false;
        }
    }
    return true;
}

void CInitPage::BuildInitialFlightPlan()
{
    FmcSharedData& d = *m_fmcSharedData;
    CRouteManager* route = m_routeManager;
    // Builds only into an empty plan, so typing the same pair again leaves an existing plan alone.
    // An entered company route builds its own plan in StepCompanyRoute.
    if (!route || route->WayPointCount() > 0 || d.CoRte.Entered || !d.FromTo.Entered)
        return;
    if (d.OriginIcao[0] == '\0')
        SplitFromTo();
    route->AddOriginWayPoint(d.OriginIcao);
    route->AddDestinationWayPoint(d.DestinationIcao, 1);
    route->InsertEndOfRoute(2);
    // Inserted last, between origin and destination: the plan then reads origin, discontinuity,
    // destination, end of route.
    route->InsertDiscontinuityAt(1);
    d.InitAFlags[2] = false;
    d.InitAFlags[3] = false;
}

McduPageId CInitPage::EnterAlternateAirport(McduPageId currentPageId, const char* scratchpad)
{
    if (!scratchpad || !*scratchpad)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    // An alternate is accepted only once a city pair stands; the page then stays and the message
    // tells why.
    if (!d.FromTo.Entered) {
        ShowScratchpadMessage("NOT ALLOWED", 0);
        return currentPageId;
    }
    const int index = GetAirport(scratchpad);
    if (index < 0) {
        ShowScratchpadText("NOT IN DATA BASE");
        // HandleKeyEntry has already stored the text, so an unknown airport has to be marked as
        // not entered again.
        d.SpareEntry.Entered = false;
        return currentPageId;
    }
    // ALTERNATES takes the candidate over in its next update.
    d.Alternate.CandidateIndex = static_cast<int16_t>(index);
    CopyText(d.Alternate.CandidateIdent, scratchpad, sizeof d.Alternate.CandidateIdent);
    return IsSec() ? McduPageId::kSecAlternates : McduPageId::kAlternates;
}

McduPageId CInitPage::EnterAlternateRoute(McduPageId currentPageId, const char* scratchpad)
{
    FmcAlternateData& a = m_fmcSharedData->Alternate;
    const bool list = !scratchpad || !*scratchpad;
    // Emptied before the checks, so nothing typed stays in the member whichever way the method
    // ends.
    m_altnRouteEntry = McduTextEntry{};
    // A route needs the alternate it leads to in the plan; the list is the
    // active plan's (the selection page has no SEC copy).
    if (!a.Inserted || !m_routeManager || m_routeManager->GetAlternateSlot() < 0 || (list && IsSec())) {
        ShowScratchpadMessage("NOT ALLOWED", 0);
        return currentPageId;
    }
    if (list)
        return McduPageId::kAltnRouteSelection;
    // The limit is the size of the name field in a route entry, taken with sizeof, so no entry
    // object is created for it.
    CopyText(a.RouteName, scratchpad, sizeof CompanyRouteEntry{}.routeName);
    a.RouteChosen = true;
    return IsSec() ? McduPageId::kSecAlternates : McduPageId::kAlternates;
}
