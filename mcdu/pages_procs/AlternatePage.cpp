/*
 * Makes the candidate airport in the shared alternate data the flight plan's alternate and shows
 * the pair as a destination/alternate title with the route name. Update notices a changed
 * candidate, has its airport looked up and measured from the destination, and then lets
 * PerformInsert rebuild the alternate section of the plan. A company route chosen on another page
 * arrives as the RouteChosen flag and goes into that section afterwards. Entries, selection,
 * idents and state live in the shared record behind Data(), while the measured destination and the
 * inserted flag belong to the page object.
 */
#include "mcdu/pages_procs/AlternatePage.h"

#include <cstring>
#include <string>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

namespace {
// The state is None after a reset or a failed insert, Temporary once SetTmpSelected has picked an
// entry, and Inserted when PerformInsert has built the section.
constexpr int kStateNone = 1, kStateInserted = 2, kStateTemporary = 3;

// An ident field of the alternate data as a terminated text, blanks dropped.
void IdentText(const char (&field)[5], char (&out)[6])
{
    // The field may be full without a terminator, so the loop is bounded by its five chars and the
    // output has room for one more. "LFPG" followed by a blank comes out as "LFPG".
    int n = 0;
    for (char c : field) {
        if (c == '\0')
            break;
        if (c != ' ')
            out[n++] = c;
    }
    out[n] = '\0';
}
} // namespace

CAlternatePage::CAlternatePage()
    : CProcBasePage("%Z% CAlternatePage Zelk_P_0010_93 AlternatePage.cpp $Revision: 1.0 $",
                    "%Z% CAlternatePage Zelk_P_0010_93 AlternatePage.h $Revision: 1.0 $"),
      m_returnPageId(McduPageId::kInitA)
{}

CAlternatePage::~CAlternatePage() = default;

// The pointer is not tested here: Update and ReInitialise return early when it is null, and the
// other methods need it to be set.
FmcAlternateData& CAlternatePage::Data()
{
    return m_fmcSharedData->Alternate;
}

void CAlternatePage::ReInitialise()
{
    if (!m_fmcSharedData || !m_routeManager)
        return;
    FmcAlternateData& a = Data();
    // Only state, count and destination ident are touched; the entries, the candidate and the
    // route name keep their values.
    a.State = kStateNone;
    a.Count = 0;
    if (ReadDestination())
        CopyText(a.DestinationIdent, m_destination.Name, sizeof a.DestinationIdent);
    else
        LogPageLine("CAlternatePage::ReInitialiset->No Destination available ");
}

McduPageId CAlternatePage::Update(McduKey key, const char* /*scratchpad*/, McduPageId currentPageId,
                                  McduPageId previousPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    FmcAlternateData& a = Data();
    // Remembers where 6L leads back to. While this page stays on show the previous page is none of
    // these four, so the remembered one holds. A SEC page that still has the constructor's default
    // goes back to the SEC INIT A instead.
    if (previousPageId == McduPageId::kInitA || previousPageId == McduPageId::kDestinationLatRev ||
        previousPageId == McduPageId::kSecInitA || previousPageId == McduPageId::kSecDestinationLatRev)
        m_returnPageId = previousPageId;
    else if (IsSec() && m_returnPageId == McduPageId::kInitA)
        m_returnPageId = McduPageId::kSecInitA;
    // The flag sits in the shared data and not in the page, so a second page object on the same
    // record does not reset it again.
    if (!a.Initialised) {
        ReInitialise();
        a.Initialised = true;
    }
    char candidate[6];
    char shown[6];
    IdentText(a.CandidateIdent, candidate);
    IdentText(a.ShownIdent, shown);
    if (std::strcmp(candidate, shown) != 0) {
        // A new candidate: measured from the destination the plan has now.
        ReadDestination();
        CopyText(a.DestinationIdent, m_destination.Name, sizeof a.DestinationIdent);
        // The raw copy makes both idents equal, so this branch runs once for a new candidate and
        // not in the updates that follow.
        std::memcpy(a.ShownIdent, a.CandidateIdent, sizeof a.ShownIdent);
        m_alternateInserted = false;
    }
    char destination[6];
    IdentText(a.DestinationIdent, destination);
    IdentText(a.CandidateIdent, candidate);
    char title[25];
    FormatText(title, sizeof title, "%s/%s", destination, candidate);
    SendTitle(Item(title, kMcduCyan, true, 0, 0));
    static const char* const kBlank[12] = {};
    Template(kBlank);

    // The other side, the SEC copy or a restored plan may have inserted this alternate already.
    if (!m_alternateInserted && a.Inserted && m_routeManager->GetAlternateSlot() >= 0 &&
        std::memcmp(a.Entries[0].Ident, a.ShownIdent, sizeof a.ShownIdent) == 0)
        m_alternateInserted = true;

    // Set before it is used, so the plan is changed only in updates without a key, while 6L leaves
    // the page at once.
    m_keyReady = key == McduKey::kNone;
    McduPageId next = currentPageId;
    if (key == McduKey::kL6)
        next = m_returnPageId;
    if (m_keyReady) {
        if (!m_alternateInserted) {
            // Measured from the destination the plan has now, whichever page object measures.
            ReadDestination();
            IdentText(a.ShownIdent, shown);
            EnterOtherAlternate(OtherAlternateLine(), shown);
            // PerformInsert decides by Selected whether there is an airport to insert, so the
            // entry is copied there first.
            a.Selected = a.Entries[kFmcOtherAlternate];
            a.SelectedIndex = kFmcOtherAlternate;
            PerformInsert();
            // Set whatever PerformInsert achieved, so a failed insert is not repeated at every
            // update; a new candidate clears it.
            m_alternateInserted = true;
        }
        // A route chosen for it on the selection page or typed at INIT A.
        if (a.RouteChosen) {
            // Cleared before the attempt, so a route that cannot be read is reported once.
            a.RouteChosen = false;
            InsertAlternateRoute();
        }
        // The alternate's company route in the plan, NONE without one.
        Text(a.RouteName[0] != '\0' ? a.RouteName : "NONE", kMcduGreen, true, 0, 0);
        ShowReturnPrompt();
    }
    return next;
}

// Fills m_destination, from which GetTrack and GetDistance measure, so it has to run before an
// airport is entered.
bool CAlternatePage::ReadDestination()
{
    m_routeManager->GetEndWayPointData(m_destination);
    if (m_destination.Name[0] != '\0')
        return true;
    // The end record is set from the destination entry; a plan built from a company
    // route may not have one yet: its destination waypoint and airport ident serve.
    const CWayPoint* w = m_routeManager->GetDestinationWaypoint();
    const char* ident = DestinationAirport();
    if (!w || ident[0] == '\0')
        return false;
    // Starts from an empty record, so that nothing of the end record just read stays beside the
    // new name and position.
    m_destination = waypoint{};
    CopyText(m_destination.Name, ident, sizeof m_destination.Name);
    m_destination.Latitude = w->GetLatitude();
    m_destination.Longitude = w->GetLongitude();
    return true;
}

int CAlternatePage::OtherAlternateLine()
{
    const int count = Data().Count;
    if (count == 0 || count == 1)
        return 3;
    if (count >= 2 && count <= 5)
        return 4;
    return -1;
}

void CAlternatePage::EnterOtherAlternate(int line, const char* ident)
{
    const int other = OtherAlternateLine();
    if (other < 0 || line != other || !ident)
        return;
    const size_t length = std::strlen(ident);
    // An empty ident picks the airport already held in the entry instead of looking one up.
    if (length == 0) {
        SetTmpSelected(kFmcOtherAlternate);
        return;
    }
    if (length != 4)
        return;
    const int index = m_airportManager ? m_airportManager->FindAirport(ident) : -1;
    // The airport table counts from 0: only a negative index is a miss.
    if (index < 0) {
        char text[25];
        FormatText(text, sizeof text, "%s NOT IN DATA BASE", ident);
        ShowScratchpadText(text);
        return;
    }
    AirportRecord airport{};
    if (!m_airportManager->GetAirport(index, airport)) {
        ShowScratchpadText("DATA BASE ERROR");
        return;
    }
    FmcAlternateEntry& e = Data().Entries[kFmcOtherAlternate];
    e.AirportIndex = index;
    CopyText(e.Ident, airport.ident, sizeof e.Ident);
    e.Latitude = airport.latitude;
    e.Longitude = airport.longitude;
    e.Elevation = airport.elevation;
    // The order matters: GetTrack and GetDistance look the airport up by the index stored above,
    // and GetExtra multiplies the distance GetDistance has just stored.
    GetTrack(kFmcOtherAlternate);
    GetDistance(kFmcOtherAlternate);
    GetExtra(kFmcOtherAlternate);
}

bool CAlternatePage::ValidEntry(int entry, const char* caller)
{
    if (entry >= 0 && entry < kFmcAlternateEntries)
        return true;
    char text[64];
    FormatText(text, sizeof text, "CAlternatePage::%s->BadIndex %d", caller, entry);
    LogPageLine(text);
    return false;
}

// Indexes the entries without a range test, so ValidEntry has to come first, as the && in GetTrack
// and GetDistance ensures. On failure the two outputs stay as they were.
bool CAlternatePage::EntryAirport(int entry, const char* caller, double& latitude, double& longitude)
{
    AirportRecord airport{};
    if (!m_airportManager || !m_airportManager->GetAirport(Data().Entries[entry].AirportIndex, airport)) {
        char text[96];
        FormatText(text, sizeof text, "CAlternatePage::%s->Cant Find Airport for index %d", caller, entry);
        LogPageLine(text);
        return false;
    }
    latitude = airport.latitude;
    longitude = airport.longitude;
    return true;
}

bool CAlternatePage::FromDestination(int entry, const char* caller, LonLatPosition& destination,
                                     LonLatPosition& airport)
{
    // The position takes longitude before latitude.
    destination = LonLatPosition{m_destination.Longitude, m_destination.Latitude, 0.0};
    airport = LonLatPosition{};
    return EntryAirport(entry, caller, airport.latitude, airport.longitude);
}

void CAlternatePage::GetTrack(int entry)
{
    LonLatPosition destination, airport;
    if (!ValidEntry(entry, "GetTrack") || !FromDestination(entry, "GetTrack", destination, airport))
        return;
    const double course = NormaliseAngle360(GreatCircleBetween(&destination, &airport, 1) * kDegreesPerRadian);
    // The cast drops the fraction: a course of 271.9 degrees is stored as 271.
    Data().Entries[entry].Track = static_cast<int16_t>(course);
}

void CAlternatePage::GetDistance(int entry)
{
    // The bad-index line has always named GetTrack here; kept as logged.
    LonLatPosition destination, airport;
    if (!ValidEntry(entry, "GetTrack") || !FromDestination(entry, "GetDistance", destination, airport))
        return;
    // Metres become nautical miles and the fraction is dropped: 100000 m are about 53.99 NM,
    // stored as 53.
    Data().Entries[entry].Distance =
        static_cast<int16_t>(GreatCircleDistance(&destination, &airport) * kNauticalMilesPerMetre);
}

void CAlternatePage::GetExtra(int entry)
{
    if (!ValidEntry(entry, "GetExtra"))
        return;
    FmcAlternateEntry& e = Data().Entries[entry];
    // At 35 kg per nautical mile, a stored distance of 53 gives 1855 kg.
    e.ExtraFuel = kExtraFuelPerNm * e.Distance;
}

void CAlternatePage::SetTmpSelected(int entry)
{
    char text[80];
    if (entry < 0 || entry >= kFmcAlternateEntries) {
        FormatText(text, sizeof text, "CAlternatePage::SetTmpSelected->BadIndex %d", entry);
        LogPageLine(text);
        return;
    }
    FmcAlternateData& a = Data();
    if (a.Entries[entry].AirportIndex < 0 || a.Entries[entry].Ident[0] == '\0') {
        FormatText(text, sizeof text, "CAlternatePage::SetTmpSelected->No Altnt Airport for this Index %d", entry);
        LogPageLine(text);
        return;
    }
    // The old selection is saved before the lines below overwrite it. The plan itself is not
    // changed here; that is left to PerformInsert.
    a.PreviousEntry = a.SelectedEntry;
    a.PreviousSelected = a.Selected;
    a.SelectedEntry = static_cast<int16_t>(entry);
    std::memcpy(a.ShownIdent, a.Entries[entry].Ident, sizeof a.ShownIdent);
    a.State = kStateTemporary;
    a.Selected = a.Entries[entry];
    a.SelectedIndex = static_cast<int16_t>(entry);
}

void CAlternatePage::PerformInsert()
{
    const std::string rule(74, '+');
    LogPageLine(rule.c_str());
    LogPageLine("CAlternatePage::PerformInsert->Starting Addition of the Selected Alternate");
    LogPageLine(rule.c_str());
    FmcAlternateData& a = Data();
    // Without an airport there is nothing to insert: the plan keeps the alternate it has.
    if (a.Selected.Ident[0] == '\0' || a.Selected.AirportIndex < 0) {
        LogPageLine("CAlternatePage::PerformInsert->No alternate airport selected");
        return;
    }
    CRouteManager& route = *m_routeManager;
    // The old section goes first, then the new one is built in order: origin copy, alternate
    // airport, and the end, which needs the airport's slot.
    route.RemoveAlternate();
    route.AddAltnOrigin();
    const int slot = route.AddAlnernateWayPoint();
    if (slot < 0) {
        // No half section: an origin copy without its airport would be flown to nowhere.
        route.RemoveAlternate();
        a.Inserted = false;
        a.State = kStateNone;
        LogPageLine("CAlternatePage::PerformInsert->Alternate airport not added");
        return;
    }
    route.AddAltnEndOf(slot);
    // The section is built afresh without a route: one chosen before was another's.
    a.RouteName[0] = '\0';
    a.Inserted = true;
    a.State = kStateInserted;
    a.SelectedEntry = 0;
    // Entry 0 mirrors the inserted alternate. Update compares its ident with ShownIdent to
    // recognise an alternate that is in the plan already.
    FmcAlternateEntry& first = a.Entries[0];
    first = FmcAlternateEntry{};
    std::memcpy(first.Ident, a.ShownIdent, sizeof first.Ident);
    first.AirportIndex = a.CandidateIndex;
}

bool CAlternatePage::ReadAlternateRoute(const char* name)
{
    FmcAlternateData& a = Data();
    char destination[6];
    char alternate[6];
    IdentText(a.DestinationIdent, destination);
    IdentText(a.ShownIdent, alternate);
    CCompanyRoute& lister = m_access.GetCompanyRouteLister();
    const std::string folder = m_simBlock ? m_simBlock->GetText(CompanyRoutesFolder) : std::string();
    lister.SetDirectory(folder.c_str());
    // Among the routes from the destination to the alternate only: a route of
    // the same name between other airports is not this alternate's.
    const int count = lister.SearchByOriginDestination(destination, alternate, 0, nullptr);
    for (int n = 0; n < count; ++n) {
        char routeName[sizeof CompanyRouteEntry{}.routeName];
        lister.GetRoute(n, routeName, nullptr);
        if (!CompareIgnoringSpaces(routeName, name))
            continue;
        // Folder "Routes" and file title "R1" give "Routes\R1.Flp". The first route of the right
        // name decides: its origin and destination are checked once more after reading, and no
        // later one is tried.
        const std::string path = folder + "\\" + lister.GetFileTitle(n) + ".Flp";
        return m_access.ReadCompanyRoute(path.c_str(), m_routeManager) &&
               CompareIgnoringSpaces(m_access.GetOrigin(), destination) &&
               CompareIgnoringSpaces(m_access.GetDestination(), alternate);
    }
    return false;
}

bool CAlternatePage::InsertAlternateRoute()
{
    FmcAlternateData& a = Data();
    char name[sizeof a.RouteName];
    // PerformInsert empties RouteName, so the name is kept here for the message and for setting it
    // again at the end.
    CopyText(name, a.RouteName, sizeof name);
    if (m_routeManager->GetAlternateSlot() < 0)
        return false;
    const bool read = name[0] != '\0' && ReadAlternateRoute(name);
    // The section afresh (no route), then the route in it: a route there
    // before gives way, also to one the folder does not hold, so that the
    // plan carries what ALTERNATES and INIT A show.
    PerformInsert();
    if (!read) {
        char text[40];
        FormatText(text, sizeof text, "%s NOT FOUND", name);
        ShowScratchpadText(text);
        return false;
    }
    if (m_access.InsertAlternateRoute(m_routeManager) <= 0) {
        LogPageLine("CAlternatePage::InsertAlternateRoute->No waypoint of the route put in");
        return false;
    }
    m_routeManager->UpdateAllWayPoints();
    // The name comes back only after waypoints went in, so on a failure it stays empty and the
    // page shows NONE.
    CopyText(a.RouteName, name, sizeof a.RouteName);
    return true;
}
