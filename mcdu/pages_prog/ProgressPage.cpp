/*
 * Runs two pages: one for progress, with position update, bearing and distance to a point and
 * required accuracy, and a report page that only displays. On the progress page a pilot's entry
 * goes through LookUp, which either fills a point, fails with a message, or finds several
 * candidates and hands the display to the choose page until one is picked. The flags m_choosing,
 * m_choiceForBrgDist, m_confirmPending and m_brgDistValid carry this state from one update to the
 * next. Both pages send their full block first and write the data over it.
 */
#include "mcdu/pages_prog/ProgressPage.h"

#include "mcdu/pages_prog/FullBlock.h"

#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

// Label and data lines alternate, two per row from row 0. Lines left empty here are filled by the
// Show methods, or stay blank in phases that have nothing for them.
constexpr char kProgressBlock[12][25] = {
    " CRZ     OPT    REC MAX ",
    "",
    "",
    "<REPORT",
    "",
    "",
    "  BRG / DIST",
    "             TO",
    " PREDICTIVE",
    "<GPS         GPS PRIMARY",
    "REQUIRED ACCUR ESTIMATED",
    "",
};
constexpr char kReportBlock[12][25] = {
    " OVHD        UTC   ALT  ", "", "  TO", "", "  NEXT", "", "  SAT    WIND       FOB ", "           /", "", "",
    "DEST  UTC   DIST   EFOB ", "",
};
constexpr const char* kInvalidPoint = "Waypoint entered appears not to be valid in the Nav Data base";
// Records of this type are shown by their name, all others by their ident.
constexpr int kFixType = 20;

} // namespace

CProgressPage::CProgressPage()
    : CMcduBasePage("%Z% CProgressPage Zelk_P_0010_40 ProgressPage.cpp $Revision: 1.0 $",
                    "%Z% CProgressPage Zelk_P_0010_40 ProgressPage.h $Revision: 1.0 $")
{
    ClearCandidates();
}

CProgressPage::~CProgressPage() = default;

bool CProgressPage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    // Both managers belong to the route manager, so without a route they are null. LookUp then
    // skips the ident search.
    m_wayPointManager = route ? &route->GetWayPointManager() : nullptr;
    m_airportManager = route ? &route->GetAirportManager() : nullptr;
    return true;
}

// The value -1 marks an unused slot. Zero would not do, because LookUp and Update take any index
// from 0 up as a real record.
void CProgressPage::ClearCandidates()
{
    for (int& c : m_candidates)
        c = -1;
    m_chosen = -1;
}

// The flag is kept per side, so CLR held on one MCDU does not clear entries on the other. Needs
// bound shared data.
bool CProgressPage::IsClrEntry() const
{
    return m_fmcSharedData->ClearHeld[GetSide()] != 0;
}

// Goes through the choose states first and returns early from them. Only when no choice is open
// does it draw the page, handle a fresh key press and work out the bearing and distance.
McduPageId CProgressPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    // Tried again at each update until it succeeds, so a failure at first does not rule out the
    // choose page for good.
    if (!m_chooseInitialised)
        m_chooseInitialised = m_choosePage.Initialise(m_simBlock, GetSide(), m_fmcSharedData, m_wayPointManager);
    // While the choice is open, the choose page gets every key and this page is not drawn.
    if (m_choosing && m_chosen == CChooseNavAidPage::kNone) {
        m_chosen = m_choosePage.Update(key, m_wayPointManager, m_candidates);
        // Tracked here too, so the key that picks a candidate is not taken as a new press on this
        // page while it is still held.
        m_keyReleased = key == McduKey::kNone;
        return currentPageId;
    }
    // The pick was made in an earlier update. Its record goes to the bearing/distance point or to
    // the update position, depending on which entry opened the choice, so m_choiceForBrgDist may
    // be reset only after the flags are set.
    if (m_choosing && m_chosen >= 0) {
        WayPointRecord& point = m_choiceForBrgDist ? m_brgDistPoint : m_updateAt;
        const bool ok = m_routeManager && m_routeManager->GetDataBasePoint(m_chosen, point);
        if (m_choiceForBrgDist)
            m_brgDistValid = ok;
        else
            m_confirmPending = ok;
        if (!ok)
            LogPageLine(kInvalidPoint);
        m_choiceForBrgDist = false;
        m_choosing = false;
        m_chosen = -1;
        m_keyReleased = key == McduKey::kNone;
        return currentPageId;
    }
    if (m_choosing) { // cancelled
        m_choosing = false;
        m_choiceForBrgDist = false;
        m_chosen = -1;
    }
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    m_choosePage.SetPosition(in.PresentLatitude, in.PresentLongitude);
    ShowTitle();
    SendFullBlock(*this, kProgressBlock, kMcduWhite);
    ShowPageData();
    if (m_fmcSharedData->CruiseLevelText.Entered)
        ComputeDefaultCruiseTemp();
    McduPageId next = currentPageId;
    if (m_keyReleased && key != McduKey::kNone) {
        // The handlers read the scratchpad taken in the previous update.
        if (key == McduKey::kL3)
            EnterUpdateAt();
        else if (key == McduKey::kR3)
            ConfirmUpdate();
        else if (key == McduKey::kR4)
            EnterBearingDistanceTo();
    }
    // Runs after the key handlers, so a point entered in this update has its figures ready when
    // the page is next drawn.
    ComputeBearingDistance();
    TakeScratchpad(scratchpad);
    // These keys use the scratchpad text taken just above, unlike the group before it.
    // m_keyReleased is still unchanged here, so one press is seen by both groups.
    if (m_keyReleased && key != McduKey::kNone) {
        if (key == McduKey::kL2)
            next = McduPageId::kProgReport;
        else if (key == McduKey::kL1 && m_scratchpadEntry.HasEntry)
            EnterCruiseLevel();
        else if (key == McduKey::kL6 && m_scratchpadEntry.HasEntry)
            EnterRequiredAccuracy(m_scratchpadEntry.Text);
    }
    m_keyReleased = key == McduKey::kNone;
    return next;
}

void CProgressPage::ShowTitle()
{
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight);
    const char* word = "";
    switch (phase) {
    case FmgsPof::Preflight:
    case FmgsPof::TakeOff:
    case FmgsPof::Done: word = "TO "; break;
    case FmgsPof::Climb: word = "CLB"; break;
    case FmgsPof::Cruise: word = "CRZ"; break;
    case FmgsPof::Descent: word = "DES"; break;
    case FmgsPof::Approach: word = "APP"; break;
    case FmgsPof::GoAround: word = "GA"; break;
    default: break;
    }
    const int length = static_cast<int>(std::strlen(word));
    SendTitle(Item("", kMcduGreen, true, 0, 0));
    // Centres the word on the 24-column line: three letters start at column 11, since 12 - 3 / 2
    // is 11.
    SendTitleFrom(12 - length / 2, Item(word, kMcduGreen, true, 0, 0));
    char text[25];
    FormatText(text, sizeof text, " %.8s", m_fmcSharedData->FltNbr.Text);
    SendTitleText(Item(text, kMcduWhite, true, 0, 14));
}

// Cuts to steps of 50 ft towards zero, not to the nearest step: 100 m is 328 ft and shows as +300,
// -100 m as -300. The limits keep the number to four digits and a sign.
void CProgressPage::FormatVdev(char* text, int size, double metres)
{
    const double feet = metres * kFeetPerMetre;
    int rounded = static_cast<int>((feet + 0.5) / 50.0) * 50;
    rounded = rounded < -9999 ? -9999 : rounded > 9999 ? 9999 : rounded;
    FormatText(text, size, "%+4d", rounded);
}

void CProgressPage::ShowPageData()
{
    const FmcSharedData& d = *m_fmcSharedData;
    const FmgsPof phase = FromUnderlying<FmgsPof>(d.FmsInputs.PhaseOfFlight);
    // Sorts the phases into two layouts: one with cruise and optimum level, one for descent and
    // approach with dashes in their place. A phase in neither gets no level, update or accuracy
    // items.
    const bool levels = phase == FmgsPof::Preflight || phase == FmgsPof::TakeOff || phase == FmgsPof::Climb ||
                        phase == FmgsPof::Cruise || phase == FmgsPof::GoAround || phase == FmgsPof::Done;
    const bool descent = phase == FmgsPof::Descent || phase == FmgsPof::Approach;
    char text[25];
    if (levels) {
        FormatText(text, sizeof text, "%.6s", d.CruiseLevelText.Entered ? d.CruiseLevelText.Text : "----");
        SendText(Item(text, kMcduCyan, true, 0, 0));
        FormatText(text, sizeof text, "FL%3d", d.OptimumFlightLevel);
        // Optimum and maximum level stay dashed until the block entry has been made.
        SendText(Item(d.BlockEntered ? text : "----", kMcduGreen, true, 0, 8));
    }
    if (descent)
        SendText(Item("----    -----", kMcduCyan, false, 0, 2));
    if (levels || descent) {
        FormatText(text, sizeof text, "FL%3d", d.MaxFlightLevel);
        SendText(Item(d.BlockEntered ? text : "----", kMcduMagenta, true, 0, 18));
    }
    if (phase == FmgsPof::Descent) {
        SendText(Item("VDEV ", kMcduWhite, false, 1, 10));
        // Without a descent leg to measure on, the last deviation is no longer the aircraft's.
        if (d.DescentMonitorValid)
            FormatVdev(text, sizeof text, d.Vdev);
        else
            CopyText(text, "----", sizeof text);
        SendText(Item(text, kMcduCyan, true, 1, 16));
        SendText(Item("FT", kMcduWhite, false, 1, 21));
    }
    if (levels && phase != FmgsPof::Cruise)
        ShowUpdateAt();
    if (levels || descent)
        ShowAccuracy();
    // Relies on the numeric order of FmgsPof; a new phase outside this range would not show the
    // bearing line.
    if (phase >= FmgsPof::Undetermined && phase <= FmgsPof::Done)
        ShowBearingDistance();
}

// Has two forms: empty brackets that invite an entry, or the point found, with its position,
// waiting for R3. The label is sent from here because its line in kProgressBlock is blank.
void CProgressPage::ShowUpdateAt()
{
    if (!m_confirmPending) {
        SendText(Item("   UPDATE AT", kMcduWhite, false, 2, 0, true));
        SendText(Item("*[     ]", kMcduCyan, false, 2, 0));
        return;
    }
    SendText(Item("   CONFIRM UPDATE AT", kMcduWhite, false, 2, 0, true));
    char latitude[10];
    char longitude[10];
    FormatLatLong(latitude, m_updateAt.latitude, 0);
    FormatLatLong(longitude, m_updateAt.longitude, 1);
    char name[28];
    CopyText(name, m_updateAt.type == kFixType ? m_updateAt.name : m_updateAt.ident, sizeof name);
    char text[25];
    FormatText(text, sizeof text, "%s/%s %s*", latitude, longitude, name);
    SendText(Item(text, kMcduGreen, false, 2, 0));
}

void CProgressPage::ShowAccuracy()
{
    const FmcSharedData& d = *m_fmcSharedData;
    char text[25];
    FormatText(text, sizeof text, "%3.1f", d.RequiredAccuracy);
    // The entered flag goes into the item, so a value typed by the pilot is drawn differently from
    // the default one.
    SendText(Item(text, kMcduCyan, d.RequiredAccuracyEntered, 5, 0));
    SendText(Item("NM", kMcduWhite, false, 5, 4));
    FormatText(text, sizeof text, "%.4s", d.AccuracyText);
    SendText(Item(text, kMcduGreen, true, 5, 9));
    FormatText(text, sizeof text, "%4.2f", d.EstimatedAccuracy);
    SendText(Item(text, kMcduGreen, true, 5, 17));
    SendText(Item("NM", kMcduWhite, false, 5, 22));
}

void CProgressPage::ShowBearingDistance()
{
    if (!m_brgDistValid) {
        SendText(Item(" --- / ----", kMcduCyan, false, 3, 0));
        SendText(Item("[     ]", kMcduCyan, false, 3, 16));
        return;
    }
    char text[25];
    // The course is held in radians and the distance in metres: 1.5708 rad and 185200 m show as
    // "90/100.0". The degrees are cut, not rounded.
    FormatText(text, sizeof text, "%d/%5.1f", static_cast<int>(m_brgDistCourse * kDegreesPerRadian),
               m_brgDistDistance * kNauticalMilesPerMetre);
    SendText(Item(text, kMcduGreen, true, 3, 3));
    FormatText(text, sizeof text, "%.7s", m_brgDistPoint.type == kFixType ? m_brgDistPoint.name : m_brgDistPoint.ident);
    SendText(Item(text, kMcduGreen, true, 3, 17));
}

// Returns 1 with `point` filled, 0 after telling the pilot that nothing usable was found, or 2
// when several records share the ident. With 2, `point` is untouched and m_candidates holds the
// list for the choose page.
int CProgressPage::LookUp(const char* entry, WayPointRecord& point)
{
    // Emptied first, so slots the search does not fill read as unused and no candidate of an
    // earlier entry is counted.
    ClearCandidates();
    if (m_wayPointManager)
        m_wayPointManager->FindByIdent(entry, m_candidates, kCandidates);
    // Place entries are tried only when no record has this ident, so an ident in the data base
    // wins over a place reading of the same text.
    if (m_candidates[0] < 0) {
        NavAidRecord place{};
        if (FindPlaceRecord(entry, place)) {
            point = place;
            // The display takes the name for this type, so the pilot sees the text as he typed it.
            if (place.type == kFixType)
                CopyText(point.name, entry, sizeof point.name);
            return 1;
        }
        ShowNotInDataBase(entry);
        return 0;
    }
    if (m_candidates[1] >= 0)
        return 2;
    if (m_routeManager && m_routeManager->GetDataBasePoint(m_candidates[0], point))
        return 1;
    SetHelpMessage(kInvalidPoint);
    return 0;
}

// First half of a position update: finds the point but changes no shared data. That is left to
// ConfirmUpdate, so a wrong entry can still be cleared.
void CProgressPage::EnterUpdateAt()
{
    if (m_scratchpadEntry.HasEntry && IsClrEntry()) {
        m_updateAt = WayPointRecord{};
        m_choosing = false;
        m_confirmPending = false;
        ClearCandidates();
        ClearScratchpad();
        return;
    }
    // A point waiting for confirmation blocks a new entry until it is confirmed or cleared, so the
    // point on display is the one R3 will use.
    if (m_confirmPending || !m_scratchpadEntry.HasEntry)
        return;
    const int found = LookUp(m_scratchpadEntry.Text, m_updateAt);
    if (found == 2) {
        m_choosing = true;
        m_choiceForBrgDist = false;
        return;
    }
    m_confirmPending = found == 1;
}

// Hands the confirmed point over as the new position and asks for an alignment to it. Without a
// pending point the key does nothing, so a second press does not repeat the request.
void CProgressPage::ConfirmUpdate()
{
    if (m_scratchpadEntry.HasEntry && IsClrEntry()) {
        m_updateAt = WayPointRecord{};
        m_choosing = false;
        m_confirmPending = false;
        ClearCandidates();
        ClearScratchpad();
        return;
    }
    if (!m_confirmPending)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    d.Latitude = m_updateAt.latitude;
    d.Longitude = m_updateAt.longitude;
    d.IrsAlignRequested = true;
    m_confirmPending = false;
}

void CProgressPage::EnterBearingDistanceTo()
{
    if (IsClrEntry()) {
        m_brgDistValid = false;
        m_choosing = false;
        m_choiceForBrgDist = false;
        ClearCandidates();
        ClearScratchpad();
        return;
    }
    if (!m_scratchpadEntry.HasEntry)
        return;
    // Looked up into a local, so the present point is kept while the pilot chooses between several
    // candidates. A failed lookup, in contrast, turns the line back to dashes.
    WayPointRecord point{};
    const int found = LookUp(m_scratchpadEntry.Text, point);
    if (found == 2) {
        m_choosing = true;
        m_choiceForBrgDist = true;
        return;
    }
    if (found == 1)
        m_brgDistPoint = point;
    m_brgDistValid = found == 1;
}

// Runs at every normal update because the aircraft moves. Does nothing until a point is valid.
void CProgressPage::ComputeBearingDistance()
{
    if (!m_brgDistValid)
        return;
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    // LonLatPosition takes the longitude first, the reverse of the order in which positions are
    // shown.
    const LonLatPosition aircraft{in.PresentLongitude, in.PresentLatitude, 0.0};
    const LonLatPosition point{m_brgDistPoint.longitude, m_brgDistPoint.latitude, 0.0};
    m_brgDistDistance = GreatCircleDistance(&point, &aircraft);
    // Order matters here: the course runs from the aircraft to the point, and swapping the two
    // would give the way back.
    m_brgDistCourse = CourseBetween(&aircraft, &point);
}

void CProgressPage::EnterCruiseLevel()
{
    // Works on a copy, so the text stays the same whatever happens to the scratchpad entry while
    // it is being handled.
    char text[sizeof m_scratchpadEntry.Text];
    CopyText(text, m_scratchpadEntry.Text, sizeof text);
    EnterCruiseTemp(text);
    // Comes after the entry, so the route is given the new level and not the one before.
    if (m_routeManager)
        m_routeManager->ApplyCruiseLevel();
}

// A refused entry leaves the old accuracy in force. Both limits are allowed: 0.1 and 99.0 pass,
// while 0.05 is answered with OUT OF RANGE.
void CProgressPage::EnterRequiredAccuracy(const char* text)
{
    double value = 0.0;
    if (!ReadDecimal(text, value)) {
        SetHelpMessage("Distance entry expected to be N.N,  eg 1.0 or 0.5");
        return;
    }
    if (value < 0.1 || value > 99.0) {
        SetHelpMessage("Distance entry to between 0.1 and 99.0");
        ShowScratchpadMessage("OUT OF RANGE", 0);
        return;
    }
    m_fmcSharedData->RequiredAccuracy = value;
    m_fmcSharedData->RequiredAccuracyEntered = true;
}

// Lets a level be set without a key press, through the same text handling as a pilot's entry: 350
// is passed on as "350". Levels outside 100 to 410 are ignored without a message.
void CProgressPage::SetCruiseFlightLevel(unsigned level)
{
    if (level < 100 || level > 410 || !m_fmcSharedData)
        return;
    char text[10];
    FormatText(text, sizeof text, "%3d", static_cast<int>(level));
    EnterCruiseTemp(text);
}

// ------------------------------------------------------------------ PROG REPORT

CReportPage::CReportPage()
    : CMcduBasePage("%Z% CReportPage Zelk_P_0010_41 ReportPage.cpp $Revision: 1.0 $",
                    "%Z% CReportPage Zelk_P_0010_41 ReportPage.h $Revision: 1.0 $")
{}

CReportPage::~CReportPage() = default;

bool CReportPage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    return true;
}

// A slot without data sends nothing, so the row keeps the blanks of the block.
void CReportPage::ShowPlanLine(int slot, int row)
{
    waypoint w{};
    if (!m_routeManager || !m_routeManager->GetWayPointData(slot, w))
        return;
    char text[25];
    FormatText(text, sizeof text, "%.9s", w.Name);
    SendText(Item(text, kMcduGreen, true, row, 0));
    FormatText(text, sizeof text, "%.9s", w.EtaText);
    SendText(Item(text, kMcduGreen, true, row, 12));
    FormatSpeedAltitudeColumn(FplnLineDescription{row, 19, 0.0}, w);
}

void CReportPage::ShowPageData()
{
    const FmcSharedData& d = *m_fmcSharedData;
    ShowDestinationLine();
    if (d.ReportCount > 0) {
        // ReportCount can exceed the array: a count of 3 picks index 2, and any count above
        // kFmcRouteSlots picks the last slot.
        const int index = d.ReportCount <= kFmcRouteSlots ? d.ReportCount - 1 : kFmcRouteSlots - 1;
        const FmcReportEntry& last = d.ReportEntries[index];
        char text[25];
        FormatText(text, sizeof text, "%.9s", last.Name);
        SendText(Item(text, kMcduGreen, true, 0, 0));
        FormatText(text, sizeof text, "%02d:%02d", last.Time / 3600 % 24, last.Time / 60 % 60);
        SendText(Item(text, kMcduGreen, true, 0, 12));
        char altitude[25];
        // The blank flag keeps a column for the sign, so 10700 m gives " 35105", just the six
        // characters the next line lets through.
        FormatText(altitude, sizeof altitude, "% 5.0f", last.Altitude * kFeetPerMetre);
        FormatText(text, sizeof text, "%.6s", altitude);
        SendText(Item(text, kMcduGreen, true, 0, 17));
        // The stored direction is turned round before display, so the page shows its reciprocal.
        FormatText(text, sizeof text, "%3d", static_cast<int>(ReciprocalCourse(last.WindDirection)));
        SendText(Item(text, kMcduGreen, true, 3, 8));
        FormatText(text, sizeof text, "%3d", static_cast<int>(last.WindSpeed * kKnotsPerMetrePerSecond));
        SendText(Item(text, kMcduGreen, true, 3, 12));
        // One column to the left of the FOB label, so that the blank and
        // four characters fit on the line.
        FormatText(text, sizeof text, "% 4.1f", last.Fuel / 1000.0);
        SendText(Item(text, kMcduGreen, true, 3, 19));
    }
    // Row 0 shows the last point reported, so the plan rows begin at slot 1 for TO and slot 2 for
    // NEXT.
    ShowPlanLine(1, 1);
    ShowPlanLine(2, 2);
    waypoint tod{};
    // The top of descent is shown in cruise only. Its label is sent along with the values because
    // that line is blank in kReportBlock, so no heading stands over an empty row.
    if (d.FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Cruise) && m_routeManager &&
        m_routeManager->GetTodWayPoint(tod)) {
        char text[25];
        FormatText(text, sizeof text, "FL%3d", tod.PredFlightLevel);
        SendText(Item(text, kMcduGreen, true, 4, 0));
        FormatText(text, sizeof text, "%.9s", tod.EtaText);
        SendText(Item(text, kMcduGreen, true, 4, 6));
        FormatText(text, sizeof text, "%5.0f", m_routeManager->GetDistanceToTod() * kNauticalMilesPerMetre);
        SendText(Item(text, kMcduGreen, true, 4, 11));
        SendText(Item("T/D    UTC  DIST", kMcduCyan, false, 4, 0, true));
    }
}

// No key has an effect here, so the page stays until the id is changed from outside. The block has
// to precede the data, which it would otherwise wipe.
McduPageId CReportPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    (void)key;
    SendTitle(Item(m_fmcSharedData->FltNbr.Entered ? m_fmcSharedData->FltNbr.Text : "----", kMcduWhite, true, 0, 0));
    SendFullBlock(*this, kReportBlock, kMcduWhite);
    ShowPageData();
    TakeScratchpad(scratchpad);
    return currentPageId;
}
