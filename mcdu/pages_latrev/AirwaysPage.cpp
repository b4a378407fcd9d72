/*
 * Chains airways from the revised waypoint and puts their points into the flight plan. Each VIA
 * entry finds where the new airway meets the previous one, first in the intersection file and then
 * by geometry, and fills two parallel tables: the displayed rows in the shared data and m_rows
 * with the working data. The plan is left alone until a TO fix is entered; the rows are then
 * inserted from last to first behind the revised waypoint. In the active plan those points are
 * typed temporary and wait for R6, while the secondary plan takes them without that step.
 */
#include "mcdu/pages_latrev/AirwaysPage.h"

#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

// Drops every space, not just trailing ones, so that padded names from the navigation data can be
// compared with strcmp. Size counts the terminator and must be at least 1; longer names are cut,
// so size 10 keeps nine characters.
void CopyWithoutBlanks(char* destination, const char* source, int size)
{
    int n = 0;
    for (; *source && n < size - 1; ++source)
        if (*source != ' ')
            destination[n++] = *source;
    destination[n] = '\0';
}

} // namespace

CAirwaysPage::CAirwaysPage()
    : CLatRevBasePage("%Z% CAirwaysPage Zelk_P_0010_93 NoFunction.cpp $Revision: 1.0 $",
                      "%Z% CAirwaysPage Zelk_P_0010_93 AirwaysPage.h $Revision: 1.0 $")
{}

CAirwaysPage::~CAirwaysPage() = default;

// Without a SimBlock the folder stays an empty string and the path is still built. The flag picks
// the intersection file instead of the airway file; the two managers each form their own file
// name.
void CAirwaysPage::AirwaysPath(char* path, int size, bool intercepts) const
{
    char folder[1001] = "";
    if (m_simBlock)
        m_simBlock->GetText(NavDataFolder, folder, sizeof folder);
    if (intercepts)
        AirwaysInterceptManager::FilePath(folder, path, size);
    else
        AirwaysManager::FilePath(folder, path, size);
}

// Clears both tables together, because a displayed row and its m_rows entry describe the same
// airway. Points and the coordinates are left as they are: they are read only after a VIA entry
// has refilled them or set ComputedFix.
void CAirwaysPage::ResetTable()
{
    for (FmcAirwayRow& row : LatRev().AirwayRows)
        row = FmcAirwayRow{};
    for (Row& row : m_rows) {
        row.ComputedFix = false;
        row.LargeTo = false;
        row.Name[0] = row.Airway[0] = row.From[0] = row.To[0] = '\0';
    }
    m_lastInserted = 0;
    m_done = false;
}

McduPageId CAirwaysPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    // The stored page id differs from the current one only on arrival, so a half-filled table
    // survives from one cycle to the next but not a fresh entry to the page.
    if (GetCurrentPageId() != currentPageId) {
        ResetTable();
        if (CWayPoint* destination = m_routeManager->GetDestinationWaypoint())
            m_intercepts.SetReference(destination->GetLatitude(), destination->GetLongitude());
    }
    // Read again each cycle, so the title and the start of the first airway follow the waypoint
    // now held in the revised slot.
    m_revised = waypoint{};
    m_routeManager->GetWayPointData(m_fmcSharedData->LatRevWaypoint, m_revised);
    SendTitleFrom(4, Item("AIRWAYS FROM", kMcduWhite, true, 0, 0));
    char name[7];
    CopyText(name, m_revised.Name, sizeof name);
    SendTitleText(Item(name, kMcduGreen, true, 0, 18));
    static const char* const kLines[12] = {"VIA                     ",
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           "<RETURN                 "};
    Template(kLines);
    ShowRows();
    TakeScratchpad(scratchpad);
    const char* text = m_scratchpadEntry.HasEntry ? m_scratchpadEntry.Text : "";
    McduPageId next = currentPageId;
    FmcAirwayRow* rows = LatRev().AirwayRows;
    if (key >= McduKey::kL1 && key <= McduKey::kL5 && text[0] != '\0') {
        const int row = KeyRow(key);
        // A VIA needs the row above it to have one, since it is joined to that airway. Once a TO
        // has closed the chain no further VIA is taken.
        if (!m_done && (row == 0 || rows[row - 1].ViaEntered))
            EnterVia(row, text);
    } else if (key >= McduKey::kR1 && key <= McduKey::kR5 && text[0] != '\0') {
        const int row = KeyRow(key);
        if (row == 0 || !m_done)
            EnterTo(row, text);
    } else if (key == McduKey::kL6) {
        if (IsSec())
            next = McduPageId::kSecFlightPlan;
        else if (m_done)
            ResetTable();
        else
            next = McduPageId::kFlightPlan;
    } else if (key == McduKey::kR6 && m_done) {
        if (m_routeManager->HasTemporaryWaypoints())
            m_routeManager->InsertTemporaryFlightPlan();
        next = PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
    }
    // The secondary plan has no insert prompt, so temporary points are made permanent in the same
    // cycle in which the TO was accepted.
    if (IsSec() && m_done && m_routeManager->HasTemporaryWaypoints())
        m_routeManager->InsertTemporaryFlightPlan();
    return next;
}

void CAirwaysPage::ShowRows()
{
    const FmcAirwayRow* rows = LatRev().AirwayRows;
    int n = 0;
    // Rows fill from the top without gaps, so the first one without a VIA ends the list and is
    // where the next empty brackets go.
    while (n < kFmcAirwayRows && rows[n].ViaEntered)
        ++n;
    for (int i = 0; i < n; ++i) {
        Text(rows[i].Via, kMcduGreen, true, i, 0);
        Text("TO", kMcduWhite, false, i, 18, true);
        if (!rows[i].ToEntered) {
            Text("[   ]", kMcduCyan, true, i, 17);
            continue;
        }
        const bool computed = m_rows[i].ComputedFix && i != m_lastInserted;
        Text(computed ? m_rows[i].Name : rows[i].To, kMcduCyan, m_rows[i].LargeTo, i, 17);
    }
    if (n < kFmcAirwayRows && !m_done)
        Text("[   ]", kMcduCyan, true, n, 0);
    if (m_done) {
        if (IsSec())
            ShowReturnPrompt();
        else
            ShowEraseInsertPrompt();
    }
}

// Succeeds only if the named airway contains the fix. On failure the row's stored points are
// untouched and the reason goes to the log; showing a message is left to the caller.
bool CAirwaysPage::LoadAirwayFromFix(int row, const char* airway, const char* fix)
{
    char path[AirwaysManager::kMaxPath + 1];
    AirwaysPath(path, sizeof path, false);
    char name[16];
    CopyText(name, airway, sizeof name);
    if (!m_airways.FindAirwayWithFix(path, name, fix)) {
        m_log.LogPrintf("CAirwaysPage::LoadAirwayFromFix->%s", m_airways.GetErrorText());
        return false;
    }
    m_airways.CopyPoints(m_rows[row].Points);
    return true;
}

// Row 0 must be an airway through the revised waypoint. A later row is joined to the row above, by
// a published intersection if the file has one, otherwise by a crossing computed from the two
// point lists. Either way the entry also fills in the TO of the row above. The scratchpad is
// cleared only on success, so a refused entry is not wiped here.
void CAirwaysPage::EnterVia(int row, const char* text)
{
    FmcAirwayRow* rows = LatRev().AirwayRows;
    Row& page = m_rows[row];
    if (row == 0) {
        // The blanks must go first: From is later compared with names that have had theirs
        // removed.
        CopyWithoutBlanks(page.From, m_revised.Name, sizeof page.From);
        if (!LoadAirwayFromFix(0, text, page.From)) {
            rows[0].ViaEntered = false;
            ShowScratchpadText("AWY/WPT MISMATCH");
            return;
        }
        CopyText(page.Airway, text, sizeof page.Airway);
        CopyText(rows[0].Via, text, 10);
        rows[0].ViaEntered = true;
        ClearScratchpad();
        return;
    }
    char path[AirwaysManager::kMaxPath + 1];
    AirwaysPath(path, sizeof path, true);
    // The intersection file lists each crossing per region: look in the region of the airway joined.
    InterceptQuery query{path, text, m_rows[row - 1].Airway, m_rows[row - 1].Points.region, {}};
    if (m_intercepts.FindIntersection(query)) {
        char fix[10];
        CopyWithoutBlanks(fix, query.result.name, sizeof fix);
        CopyText(page.Airway, text, sizeof page.Airway);
        // The shared fix is both the start of this airway and the end of the previous one, so it
        // is written to this row's From and to the previous row's To in both tables.
        CopyText(page.From, fix, sizeof page.From);
        CopyText(m_rows[row - 1].To, fix, sizeof m_rows[row - 1].To);
        CopyText(rows[row - 1].To, fix, sizeof rows[row - 1].To);
        rows[row - 1].ToEntered = true;
        CopyText(rows[row].Via, text, 10);
        rows[row].ViaEntered = true;
        LoadAirwayFromFix(row, text, fix);
        // Clears a flag left by an earlier entry in this row; otherwise InsertComputedFix would
        // still add the old crossing.
        page.ComputedFix = false;
        ClearScratchpad();
        return;
    }
    char airwayPath[AirwaysManager::kMaxPath + 1];
    AirwaysPath(airwayPath, sizeof airwayPath, false);
    // No intersection is published, so the airway is loaded without a region and its points are
    // handed over for the geometric search.
    if (m_airways.FindAirway(airwayPath, text, AirwaysManager::kRegionNone)) {
        m_airways.CopyPoints(page.Points);
        if (m_intercepts.ComputeIntercept(m_rows[row - 1].Points, page.Points)) {
            MakeComputedFix(row, text);
            ClearScratchpad();
            return;
        }
    } else {
        m_log.LogPrintf("CAirwaysPage::FindComputedIntercept->%s", m_airways.GetErrorText());
    }
    rows[row].ViaEntered = false;
    ShowScratchpadText("NO INTERCEPT FOUND");
}

// Turns the crossing found by ComputeIntercept into a named fix and decides which published points
// lie on either side of it. Must follow a successful ComputeIntercept, whose result it fetches,
// and needs a row of at least 1 because it writes to the row above.
void CAirwaysPage::MakeComputedFix(int row, const char* airway)
{
    AirwayCrossing crossing{};
    m_intercepts.GetInterceptResult(crossing);
    Row& page = m_rows[row];
    Row& previous = m_rows[row - 1];
    page.ComputedFix = true;
    page.Latitude = crossing.latitude;
    page.Longitude = crossing.longitude;
    CopyText(page.Airway, airway, sizeof page.Airway);
    FormatText(page.Name, sizeof page.Name, "PDX%d", NextPilotWaypointNumber(5));
    // The previous airway is left at the end of its crossed leg nearer its joining fix.
    int fromIndex = -1;
    // If a name occurs twice the last match counts. With no match fromIndex stays -1 and the
    // distances below are counted from just before the first point.
    for (int i = 0; i <= previous.Points.lastIndex && i < AirwayPointList::kPoints; ++i) {
        char n[12];
        CopyWithoutBlanks(n, previous.Points.points[i].name, sizeof n);
        if (std::strcmp(n, previous.From) == 0)
            fromIndex = i;
    }
    const AirwayLegPoint& a = crossing.firstStart;
    const AirwayLegPoint& b = crossing.firstEnd;
    // Distance along the airway in points, whichever way it is flown. Joined at index 3 with a
    // crossed leg from 7 to 8, da is 4 and db is 5, so a is taken; joined at index 12 they are 5
    // and 4, so b is taken.
    const int da = a.index > fromIndex ? a.index - fromIndex : fromIndex - a.index;
    const int db = b.index > fromIndex ? b.index - fromIndex : fromIndex - b.index;
    CopyWithoutBlanks(previous.To, da <= db ? a.name : b.name, sizeof previous.To);
    // The new airway is joined at the end of its crossed leg in the direction of flight.
    const AirwayLegPoint& c = crossing.secondStart;
    const AirwayLegPoint& d = crossing.secondEnd;
    const AirwayLegPoint* join = nullptr;
    // Codes 7, 0 and 1 are northerly and take the higher latitude, 3 to 5 are southerly and take
    // the lower. Due east and west compare longitudes instead, as latitude says little there.
    switch (DirectionCode()) {
    case 0:
    case 1:
    case 7: join = c.latitude > d.latitude ? &c : &d; break;
    case 3:
    case 4:
    case 5: join = c.latitude < d.latitude ? &c : &d; break;
    case 2: join = c.longitude > d.longitude ? &c : &d; break;
    case 6: join = c.longitude < d.longitude ? &c : &d; break;
    default: break;
    }
    if (join)
        CopyWithoutBlanks(page.From, join->name, sizeof page.From);
    FmcAirwayRow* rows = LatRev().AirwayRows;
    // The display shows the computed fix as the end of the previous airway, while m_rows keeps the
    // published point before it. InsertAirwaySegment needs that published name, since the computed
    // one is not in the airway file.
    CopyText(rows[row - 1].To, page.Name, sizeof rows[row - 1].To);
    rows[row - 1].ToEntered = true;
    CopyText(rows[row].Via, airway, 10);
    rows[row].ViaEntered = true;
}

// Returns -1 when either end of the route has no name, even after falling back to slot 0 and the
// destination slot.
int CAirwaysPage::DirectionCode()
{
    // The destination seen from the origin in eighths, 0 north and clockwise.
    waypoint origin{};
    waypoint destination{};
    m_routeManager->GetStartWayPointData(origin);
    m_routeManager->GetEndWayPointData(destination);
    if (origin.Name[0] == '\0')
        m_routeManager->GetWayPointData(0, origin);
    if (destination.Name[0] == '\0')
        m_routeManager->GetWayPointData(m_routeManager->GetDestinationSlot(), destination);
    if (origin.Name[0] == '\0' || destination.Name[0] == '\0')
        return -1;
    const LonLatPosition from{origin.Longitude, origin.Latitude, 0.0};
    const LonLatPosition to{destination.Longitude, destination.Latitude, 0.0};
    const double course = NormaliseAngle360(CourseBetween(from, to) * kDegreesPerRadian);
    // Half a sector is added so that each eighth is centred on its heading. Course 100 gives 122.5
    // / 45, cut to 2, east; course 350 gives 372.5 / 45, cut to 8, which the remainder brings back
    // to 0, north.
    return static_cast<int>((course + 22.5) / 45.0) % 8;
}

// Closes the chain and writes it to the plan. The fix is tested before anything changes, against
// what m_airways holds from an earlier lookup, so the test has to come before the segment searches
// below.
void CAirwaysPage::EnterTo(int row, const char* text)
{
    if (!m_airways.IsFixOnAirway(text)) {
        ShowScratchpadText("AWY/WPT MISMATCH");
        return;
    }
    FmcAirwayRow* rows = LatRev().AirwayRows;
    m_done = true;
    CopyText(rows[row].To, text, sizeof rows[row].To);
    rows[row].ToEntered = true;
    CopyWithoutBlanks(m_rows[row].To, text, sizeof m_rows[row].To);
    // Every insertion starts at the same slot, directly behind the revised waypoint, and pushes
    // earlier ones back. Going from the last row to the first therefore gives flying order. With
    // two rows and a computed join, segment 1 goes in first, then the fix, then segment 0, which
    // reads segment 0, fix, segment 1.
    for (int n = row; n >= 0; --n) {
        InsertAirwaySegment(n);
        InsertComputedFix(n);
    }
    m_lastInserted = row;
    // Marks the TO that was typed; those filled in from crossings keep the flag off.
    m_rows[row].LargeTo = true;
    m_routeManager->ScanTemporaryWaypoints();
    ClearScratchpad();
}

// Inserts the points between the row's From and To. A segment that cannot be found is logged and
// skipped, and the other rows are still inserted.
void CAirwaysPage::InsertAirwaySegment(int row)
{
    Row& page = m_rows[row];
    char path[AirwaysManager::kMaxPath + 1];
    AirwaysPath(path, sizeof path, false);
    if (!m_airways.FindAirwaySegment(path, page.Airway, page.From, page.To)) {
        m_log.LogPrintf("CAirwaysPage::InsertAirwaySegment->%s", m_airways.GetErrorText());
        return;
    }
    AirwayPointList segment{};
    const int count = m_airways.GetSegmentPoints(segment, page.ComputedFix);
    int slot = m_fmcSharedData->LatRevWaypoint + 1;
    if (slot < 1) {
        LogPageLine("Insertion Slot for airways < 1");
        return;
    }
    for (int i = 0; i < count && i < AirwayPointList::kPoints; ++i) {
        ComputedPointRecord point{};
        CopyWithoutBlanks(point.Name, segment.points[i].name, sizeof point.Name);
        CopyText(point.Airway, page.Airway, sizeof point.Airway);
        point.Latitude = segment.points[i].latitude;
        point.Longitude = segment.points[i].longitude;
        m_log.LogPrintf("Inserting %s into slot %d", point.Name, slot);
        // A negative result ends the loop. Points already inserted stay, and the update after the
        // loop still runs.
        const int inserted = m_routeManager->InsertDataBaseWayPoint(slot, point);
        if (inserted < 0)
            break;
        // Only the active plan marks its points as temporary, which is what the erase and insert
        // prompts act on.
        if (!IsSec())
            if (CWayPoint* w = m_routeManager->GetWayPoint(slot))
                w->SetType(TEMPORAY_WAYPOINT);
        // Advancing the slot keeps the points of this segment in the order in which they were
        // returned.
        ++slot;
    }
    m_routeManager->UpdateAllWayPoints();
}

// Runs after the row's own segment and uses the same slot, so the fix lands in front of that
// segment and behind the previous airway's, which is inserted next. Row 0 has no airway before it
// and never carries a computed fix.
void CAirwaysPage::InsertComputedFix(int row)
{
    const Row& page = m_rows[row];
    if (!page.ComputedFix)
        return;
    const int slot = m_fmcSharedData->LatRevWaypoint + 1;
    if (slot < 1) {
        LogPageLine("Insertion Slot for FMC calculated Fix < 1");
        return;
    }
    ComputedPointRecord point{};
    CopyText(point.Name, page.Name, sizeof point.Name);
    CopyText(point.Airway, page.Airway, sizeof point.Airway);
    point.Latitude = page.Latitude;
    point.Longitude = page.Longitude;
    m_log.LogPrintf("Inserting %s into slot %d", point.Name, slot);
    if (m_routeManager->InsertDataBaseWayPoint(slot, point) >= 0 && !IsSec())
        if (CWayPoint* w = m_routeManager->GetWayPoint(slot))
            w->SetType(TEMPORAY_WAYPOINT);
    m_routeManager->UpdateAllWayPoints();
}
