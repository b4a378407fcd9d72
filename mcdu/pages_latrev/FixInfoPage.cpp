/*
 * Runs a two-part page on which the crew enters a reference fix and up to three radials, and can
 * turn the computed crossings into route waypoints. Update draws first and handles the key
 * afterwards, so a change made by a key shows on the next pass. Entries do not compute a crossing
 * here: they set a requested state in the shared record, and later passes read found or none found
 * back from it. The record is picked by m_page, while the matching entered, found and inserted
 * flags live in this object. Drawn fixes and radials go to the shared FixDisplay array.
 */
#include "mcdu/pages_latrev/FixInfoPage.h"

#include <cstdlib>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

namespace {
// Negative, so it cannot clash with a real database index; SetRefFix and FillFixDisplay test for
// it to skip database look-ups.
constexpr int kAirportIndex = -1000;
constexpr int kAirportPointType = 8;
constexpr double kRadialLength = 100000.0; // m drawn along a radial

int LimitIndex(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}
} // namespace

CFixInfoPage::CFixInfoPage()
    : CLatRevBasePage("%Z% CFixInfoPage Zelk_P_0010_93 FixInfo.cpp $Revision: 1.0 $",
                      "%Z% CFixInfoPage Zelk_P_0010_93 FixInfo.h $Revision: 1.0 $")
{
    // A virtual call in a constructor never reaches a derived override; naming the class makes
    // that plain.
    CFixInfoPage::ReInitialise();
}

CFixInfoPage::~CFixInfoPage() = default;

// The flags cleared here belong to this object; the fixes and radials in the shared record are not
// touched by this body.
void CFixInfoPage::ReInitialise()
{
    CMcduBasePage::ReInitialise();
    m_choicePending = false;
    for (int p = 0; p < 2; ++p) {
        m_abeamInserted[p] = false;
        for (int r = 0; r < 3; ++r)
            m_radialFound[p][r] = m_radialInserted[p][r] = m_radialEntered[p][r] = false;
    }
}

// Page 0 maps to records 5 to 7 and page 1 to 9 to 11, clear of records 1 and 2, which hold the
// fixes themselves. The clamp keeps an odd argument inside the array.
int CFixInfoPage::DisplayRecordIndex(int page, int radial)
{
    return LimitIndex((page == 0 ? 5 : 9) + radial, 0, kFixDisplayRecords - 1);
}

McduPageId CFixInfoPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    // Record() dereferences the shared data without a test, so nothing below may run before the
    // page is bound.
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    // Done on the first bound pass because the constructor has no shared data to hand over yet.
    if (!m_setUp) {
        m_choosePage.Initialise(m_simBlock, GetSide(), m_fmcSharedData);
        m_setUp = true;
    }
    // Entering from another page starts at the first sub-page. This must come before any use of
    // Record(), which is indexed by m_page.
    if (GetCurrentPageId() != McduPageId::kFixInfo)
        m_page = 0;
    // While an ambiguous ident is open, the choose page gets every key and this page draws
    // nothing.
    if (m_choicePending) {
        const int chosen = m_choosePage.Update(key, m_wayPointManager, m_candidates);
        if (chosen == CChooseNavAidPage::kNone)
            return currentPageId;
        // Any database index is a valid choice; RETURN keeps the previous fix.
        m_choicePending = false;
        if (chosen != CChooseNavAidPage::kReturn) {
            SetRefFix(chosen);
            ResetFixDisplay();
        }
        return currentPageId;
    }
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    // Refreshed on each normal pass, so the position is already in place when an ambiguous ident
    // hands the next pass to the choose page.
    m_choosePage.SetPosition(in.PresentLatitude, in.PresentLongitude);
    SendTitle(Item(m_page == 0 ? "FIX INFO     1/2" : "FIX INFO     2/2", kMcduWhite, true, 0, 0));
    SendTitleArrow(m_page == 0 ? 1 : 0, kMcduWhite);
    static const char* const kLines[12] = {" REF FIX                ",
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
                                           nullptr};
    // The template writes all twelve lines whole, so it has to go out before the data or it would
    // blank it.
    Template(kLines);
    ShowPageData();
    ShowPageExtras();
    TakeScratchpad(scratchpad);
    // No entry becomes an empty string, which the handlers read as a bare key press: EnterRefFix
    // ignores it and EnterRadial tries to insert the crossing.
    const char* text = m_scratchpadEntry.HasEntry ? m_scratchpadEntry.Text : "";
    switch (key) {
    case McduKey::kL1: EnterRefFix(text); break;
    case McduKey::kL2: EnterRadial(0, text); break;
    case McduKey::kL3: EnterRadial(1, text); break;
    case McduKey::kL4: EnterRadial(2, text); break;
    case McduKey::kL5: InsertAbeamPoint(); break;
    case McduKey::kArrowLeft:
        if (m_page == 1)
            m_page = 0;
        break;
    case McduKey::kArrowRight:
        if (m_page == 0)
            m_page = 1;
        break;
    default: break;
    }
    return currentPageId;
}

void CFixInfoPage::ShowPageData()
{
    FixInfoRecord& r = Record();
    // An empty name shows the prompt. A name may be present while the fix is not valid, and then
    // nothing below the first row is drawn.
    Text(r.RefFix[0] != '\0' ? r.RefFix : "@@@@@@@", kMcduGreen, true, 0, 0);
    if (!r.RefFixValid)
        return;
    Text(" RADIAL   UTC  DTG  ALT", kMcduWhite, false, 1, 0, true);
    UpdateLinePrediction(r.AbeamLine, m_abeamInserted[m_page]);
    Text("ABEAM", kMcduWhite, false, 4, 1, true);
    Text("090", kMcduGreen, true, 4, 1);
    // The star marks a point that L5 can insert, so it goes once the point is in the route.
    if (r.AbeamLine.Valid && !m_abeamInserted[m_page])
        Text("*", kMcduCyan, true, 4, 0);
    ShowResultColumns(4, r.AbeamLine);
    // All three lines are refreshed before any row is drawn, because the result columns below
    // depend on the validity of the line above.
    for (int n = 0; n < 3; ++n)
        UpdateLinePrediction(r.RadialLines[n], m_radialInserted[m_page][n]);
    for (int n = 0; n < 3; ++n) {
        const int index = DisplayRecordIndex(m_page, n);
        // A row opens once the radial above it is entered. With only the first radial entered, the
        // second row shows empty brackets and the third stays blank unless its display record is
        // active.
        const bool shown = n == 0 || m_radialEntered[m_page][n - 1] || LatRev().FixDisplay[index].Active;
        if (!shown)
            continue;
        char text[25];
        if (m_radialEntered[m_page][n]) {
            FormatText(text, sizeof text, "%3d", r.EnteredRadials[n]);
            Text(text, kMcduCyan, true, n + 1, 1);
            if (m_radialFound[m_page][n] && !m_radialInserted[m_page][n])
                Text("*", kMcduCyan, true, n + 1, 0);
        } else {
            Text("[  ]", kMcduCyan, true, n + 1, 1);
        }
    }
    ShowResultColumns(1, r.RadialLines[0]);
    if (r.RadialLines[0].Valid)
        ShowResultColumns(2, r.RadialLines[1]);
    if (r.RadialLines[1].Valid)
        ShowResultColumns(3, r.RadialLines[2]);
}

// Expects SI values in the line: metres for distance and altitude, seconds for time. An invalid
// line gives dashes in all three columns.
void CFixInfoPage::ShowResultColumns(int row, const FixInfoLine& line)
{
    if (!line.Valid) {
        Text("----", kMcduGreen, false, row, 9);
        Text("----", kMcduGreen, false, row, 14);
        Text("----", kMcduGreen, false, row, 19);
        return;
    }
    Text(FormatUtcHhmm(line.Time), kMcduGreen, false, row, 9);
    char text[25];
    // The cast cuts rather than rounds: 19000 m is 10.26 NM and shows as 10.
    FormatText(text, sizeof text, "%4d", static_cast<int>(line.Distance * kNauticalMilesPerMetre));
    Text(text, kMcduGreen, false, row, 14);
    const FixInfoRecord& r = Record();
    const bool descending = r.AbeamLine.Phase == POF_DESCENT || r.AbeamLine.Phase == POF_APPROACH;
    const double threshold = descending ? m_fmcSharedData->TransitionLevel : m_fmcSharedData->TransitionAltitude;
    // The added half foot makes the later cast round to the nearest foot. For 3000 m this gives
    // 9843.02, shown as 9843 at or below the threshold and as FL098 above it.
    const double feet = line.Altitude * kFeetPerMetre + 0.5;
    if (feet > threshold * kFeetPerMetre)
        FormatText(text, sizeof text, "FL%03d", static_cast<int>(feet / 100.0));
    else
        FormatText(text, sizeof text, "% 5d", static_cast<int>(feet));
    Text(text, kMcduGreen, false, row, 19);
}

// Fills time, distance and altitude in one of two ways: an inserted point is read directly from
// its route waypoint, a point not yet inserted is extrapolated from the start of the leg it lies
// on.
void CFixInfoPage::UpdateLinePrediction(FixInfoLine& line, bool inserted)
{
    CWayPoint* w = m_routeManager->AcquireWayPoint(inserted ? line.InsertedId : line.LegStartId);
    // A waypoint that no longer exists makes the line invalid, and the speed test also protects
    // the division below.
    if (!w || w->GetTgtVtas() < 1.0) {
        line.Valid = false;
        return;
    }
    // Phase is not written on this path, so the line keeps the one found before the insertion.
    if (inserted) {
        line.Altitude = w->GetAltAtWpt();
        line.Time = w->GetEta();
        line.Distance = w->GetDistanceFromAircraft();
        line.Valid = true;
        return;
    }
    if (line.LegDistance < 1.0) {
        line.Valid = false;
        return;
    }
    // Whole seconds from the leg start: 20000 m at 200 m/s is 100 s, and at -5 m/s from 6000 m the
    // altitude comes to 5500 m, before the limits below.
    const int seconds = static_cast<int>(line.LegDistance / w->GetTgtVtas());
    const double climb = seconds * w->GetPredVerticalSpeed() + w->GetAltAtWpt();
    line.Phase = w->GetPhase();
    // In descent the target altitude is the floor, otherwise it is the ceiling. A climb from 2900
    // m that works out at 3400 m with a 3000 m target is held at 3000 m.
    if (line.Phase == POF_DESCENT)
        line.Altitude = climb < w->GetTgtAlt() ? w->GetTgtAlt() : (climb > 100000.0 ? 100000.0 : climb);
    else
        line.Altitude = climb < 0.0 ? 0.0 : (climb > w->GetTgtAlt() ? w->GetTgtAlt() : climb);
    line.Time = w->GetEta() + seconds;
    line.Distance = w->GetDistanceFromAircraft() + line.LegDistance;
    line.Valid = true;
}

// Collects the answers to earlier requests. Each state goes back to idle as it is read, so a
// message is raised once and not on every pass. Only the sub-page on view is read; answers for the
// other wait until it is shown.
void CFixInfoPage::ShowPageExtras()
{
    FixInfoRecord& r = Record();
    // Nothing to remember for the abeam point, since its star depends on the line being valid; a
    // radial also needs its found flag.
    if (r.AbeamState == kFixInfoFound) {
        r.AbeamState = kFixInfoIdle;
    } else if (r.AbeamState == kFixInfoNoneFound) {
        ShowScratchpadMessage("NO INTERSECTION FOUND", 0);
        r.AbeamState = kFixInfoIdle;
    }
    for (int n = 0; n < 3; ++n) {
        if (r.RadialStates[n] == kFixInfoFound) {
            m_radialFound[m_page][n] = true;
            r.RadialStates[n] = kFixInfoIdle;
        } else if (r.RadialStates[n] == kFixInfoNoneFound) {
            ShowScratchpadMessage("NO INTERSECTION FOUND", 0);
            m_radialFound[m_page][n] = false;
            r.RadialStates[n] = kFixInfoIdle;
        }
    }
}

// Tries CLR, then airports, then the waypoint database. An ident that is unknown leaves the
// scratchpad in place, while an accepted or ambiguous one clears it.
void CFixInfoPage::EnterRefFix(const char* text)
{
    if (!text || text[0] == '\0')
        return;
    if (IsClr(text)) {
        ClearRefFix();
        ClearScratchpad();
        return;
    }
    FixInfoRecord& r = Record();
    AirportRecord airport{};
    // Airports come first, so an ident that names both an airport and a database point is taken as
    // the airport without asking.
    if (m_airportManager && m_airportManager->GetAirportByIdent(text, airport)) {
        // The position must be stored here, because SetRefFix does no look-up for the airport
        // index.
        r.FixLatitude = airport.latitude;
        r.FixLongitude = airport.longitude;
        CopyText(r.RefFix, text, sizeof r.RefFix);
        SetRefFix(kAirportIndex);
        ResetFixDisplay();
        ClearScratchpad();
        return;
    }
    CopyText(r.RefFix, text, sizeof r.RefFix);
    char ident[10];
    CopyName10(ident, text);
    m_wayPointManager->FindByIdent(ident, m_candidates, CChooseNavAidPage::kCandidates);
    // The list ends at -1: a -1 in the first place means no match, in the second place exactly
    // one.
    if (m_candidates[0] == -1) {
        ShowNotInDataBase(text);
        return;
    }
    if (m_candidates[1] == -1)
        SetRefFix(m_candidates[0]);
    else
        m_choicePending = true; // every ambiguous ident asks again
    ResetFixDisplay();
    ClearScratchpad();
}

void CFixInfoPage::SetRefFix(int databaseIndex)
{
    FixInfoRecord& r = Record();
    r.DatabaseIndex = databaseIndex;
    r.RefFixValid = true;
    // Lies outside the range of real latitudes, so it cannot be taken for a computed abeam
    // position.
    r.AbeamLatitude = -99.0;
    r.AbeamState = kFixInfoRequested;
    if (databaseIndex != kAirportIndex) {
        WayPointRecord point{};
        if (m_wayPointManager->GetDataBasePoint(databaseIndex, point)) {
            r.FixLatitude = point.latitude;
            r.FixLongitude = point.longitude;
        } else {
            // Without a position there is nothing to cross, so the request just made is withdrawn.
            r.AbeamState = kFixInfoIdle;
        }
    }
    // Makes the abeam line follow its leg start again instead of the waypoint inserted for the
    // former fix.
    m_abeamInserted[m_page] = false;
}

// Wipes the whole record, inserted ids included, and leaves it inactive until FillFixDisplay fills
// it after an insertion.
void CFixInfoPage::ResetFixDisplay()
{
    FixDisplayRecord& d = LatRev().FixDisplay[m_page + 1];
    d = FixDisplayRecord{};
    d.Kind = static_cast<uint8_t>(m_page + 1);
    d.Active = 0;
}

// One key does three jobs: CLR removes the radial, an empty scratchpad inserts its crossing into
// the route, and a number from 1 to 360 sets a new radial. None of them works before the fix is
// valid.
void CFixInfoPage::EnterRadial(int radial, const char* text)
{
    FixInfoRecord& r = Record();
    if (!r.RefFixValid)
        return;
    if (IsClr(text)) {
        ClearRadial(radial);
        ClearScratchpad();
        return;
    }
    if (!text || text[0] == '\0') {
        if (r.RadialLines[radial].Valid)
            InsertRadialPoint(radial);
        return;
    }
    // Text that does not begin with a number reads as 0 and is turned away by the range test.
    const int value = std::atoi(text);
    if (value < 1 || value > 360)
        return;
    r.EnteredRadials[radial] = value;
    m_radialEntered[m_page][radial] = true;
    // A new value starts afresh, so its star appears only after its own crossing has been found.
    m_radialInserted[m_page][radial] = false;
    m_radialFound[m_page][radial] = false;
    int checked = 0;
    if (GetRadial(text, checked)) {
        const double trueRadial = m_terrain.MagneticToTrue(checked, r.FixLatitude, r.FixLongitude);
        // The true radial is kept in whole degrees, cut and not rounded: 89.7 becomes 89.
        r.TrueRadials[radial] = static_cast<int>(trueRadial);
        r.RadialLines[radial].Radial = r.TrueRadials[radial];
        r.RadialStates[radial] = kFixInfoRequested;
        ClearScratchpad();
    }
    FixDisplayRecord& d = LatRev().FixDisplay[DisplayRecordIndex(m_page, radial)];
    d.Active = 1;
    d.Radial = value;
    d.FixLatitude = static_cast<float>(r.FixLatitude);
    d.FixLongitude = static_cast<float>(r.FixLongitude);
    CopyText(d.Ident, r.RefFix, 10);
    // This structure takes longitude first, the reverse of the display record and of the
    // MagneticToTrue arguments.
    const LonLatPosition fix{r.FixLongitude, r.FixLatitude, 0.0};
    LonLatPosition end{};
    if (DestinationPoint(&fix, m_terrain.MagneticToTrue(value, r.FixLatitude, r.FixLongitude), kRadialLength, &end)) {
        d.EndLatitude = static_cast<float>(end.latitude);
        d.EndLongitude = static_cast<float>(end.longitude);
    }
}

// Drops the flags and the drawn radial only; the route is not changed here.
void CFixInfoPage::ClearRadial(int radial)
{
    m_radialEntered[m_page][radial] = false;
    m_radialInserted[m_page][radial] = false;
    m_radialFound[m_page][radial] = false;
    LatRev().FixDisplay[DisplayRecordIndex(m_page, radial)].Active = 0;
}

void CFixInfoPage::ClearRefFix()
{
    m_choicePending = false;
    m_abeamInserted[m_page] = false;
    for (int n = 0; n < 3; ++n)
        ClearRadial(n);
    FixInfoRecord& r = Record();
    r.RefFixValid = false;
    r.RefFixChanged = false;
    r.RefFix[0] = '\0';
}

// Slot 0 is for the abeam point and slots 1 to 3 are for the radials, which is why
// InsertRadialPoint passes radial + 1.
void CFixInfoPage::FillFixDisplay(int slot, int insertedId)
{
    const FixInfoRecord& r = Record();
    FixDisplayRecord& d = LatRev().FixDisplay[m_page + 1];
    d.Kind = static_cast<uint8_t>(m_page + 1);
    d.Active = 1;
    d.FixLatitude = static_cast<float>(r.FixLatitude);
    d.FixLongitude = static_cast<float>(r.FixLongitude);
    d.InsertedIds[slot] = static_cast<int16_t>(insertedId);
    // An airport has no database index to look up, so its type is given directly.
    d.PointType = static_cast<uint8_t>(
        r.DatabaseIndex == kAirportIndex ? kAirportPointType : m_wayPointManager->GetPointType(r.DatabaseIndex));
    CopyText(d.Ident, r.RefFix, sizeof d.Ident);
}

// Puts the crossing into the route as a waypoint on the leg it was found on, then switches the
// line to follow that waypoint. The inserted flag stops a second press from adding a duplicate.
void CFixInfoPage::InsertRadialPoint(int radial)
{
    FixInfoRecord& r = Record();
    FixInfoLine& line = r.RadialLines[radial];
    if (!line.Valid || m_radialInserted[m_page][radial])
        return;
    CWayPoint* start = m_routeManager->AcquireWayPoint(line.LegStartId);
    if (!start)
        return;
    ComputedPointRecord point{};
    // Holds three characters and the terminator: fix ABCDE with true radial 87 gives the name
    // ABC087.
    char prefix[4];
    CopyText(prefix, r.RefFix, sizeof prefix);
    FormatText(point.Name, sizeof point.Name, "%s%03d", prefix, r.TrueRadials[radial]);
    point.Latitude = r.RadialPositions[radial].Latitude;
    point.Longitude = r.RadialPositions[radial].Longitude;
    point.Speed = start->GetTgtVtas();
    point.Altitude = line.Altitude;
    // The slot after the leg's start places the point on the crossed leg. A negative id means
    // failure, and the flag then stays clear so the key can be pressed again.
    line.InsertedId = m_routeManager->InsertComputedWayPoint(start->GetSlot() + 1, point);
    if (line.InsertedId < 0)
        return;
    m_radialInserted[m_page][radial] = true;
    m_routeManager->UpdateAllWayPoints();
    FillFixDisplay(radial + 1, line.InsertedId);
}

// Works as InsertRadialPoint does, but takes the abeam position and display slot 0; fix ABCDE
// gives the name ABABC.
void CFixInfoPage::InsertAbeamPoint()
{
    FixInfoRecord& r = Record();
    FixInfoLine& line = r.AbeamLine;
    if (!line.Valid || m_abeamInserted[m_page])
        return;
    CWayPoint* start = m_routeManager->AcquireWayPoint(line.LegStartId);
    if (!start)
        return;
    ComputedPointRecord point{};
    char prefix[4];
    CopyText(prefix, r.RefFix, sizeof prefix);
    FormatText(point.Name, sizeof point.Name, "AB%s", prefix);
    point.Latitude = r.AbeamLatitude;
    point.Longitude = r.AbeamLongitude;
    point.Speed = start->GetTgtVtas();
    point.Altitude = line.Altitude;
    line.InsertedId = m_routeManager->InsertComputedWayPoint(start->GetSlot() + 1, point);
    if (line.InsertedId < 0)
        return;
    m_abeamInserted[m_page] = true;
    m_routeManager->UpdateAllWayPoints();
    FillFixDisplay(0, line.InsertedId);
}
