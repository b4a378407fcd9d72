/*
 * Shows two reference waypoints and the equi-time point computed from them, and takes new
 * references from L1 and L3. On each update ShowPageData has the route manager recompute the
 * figures for both references and then for the point, and reads the results from its EtpRecord.
 * UpdateRef checks an entry, replaces one reference and has the point rebuilt when both are set.
 * BindPlan must supply the route manager first; without it the page draws just its title and fixed
 * headings.
 */
#include "mcdu/pages_prog/EquiTimePointPage.h"

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/pages_prog/FullBlock.h"

namespace {

// Twelve rows, label and main alternating, each of 24 characters plus the terminator. The headings
// stand above values written from columns 8, 14 and 19, so the two must be moved together.
constexpr char kBlock[12][25] = {"A/C TO  BRG   DIST  UTC ", "", "", "", "", "", "", "", "", "",
                                 "              DIST  UTC ", ""};

} // namespace

CEquiTimePointPage::CEquiTimePointPage()
    : CMcduBasePage("%Z% CEquiTimePointPage Zelk_P_0010_43 EquiTimePointPage.cpp $Revision: 1.0 $",
                    "%Z% CEquiTimePointPage Zelk_P_0010_43 EquiTimePointPage.h $Revision: 1.0 $")
{}

CEquiTimePointPage::~CEquiTimePointPage() = default;

bool CEquiTimePointPage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    return true;
}

McduPageId CEquiTimePointPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    SendTitle(Item("EQUI-TIME POINT", kMcduWhite, true, 0, 0));
    SendFullBlock(*this, kBlock, kMcduWhite);
    // Drawing comes before the key is handled, so a new reference appears at the next update.
    ShowPageData();
    TakeScratchpad(scratchpad);
    // One press makes one entry; without m_keyReleased a held key would rebuild the ETP at every
    // update.
    if (m_keyReleased && key == McduKey::kL1)
        UpdateRef(0, scratchpad);
    else if (m_keyReleased && key == McduKey::kL3)
        UpdateRef(1, scratchpad);
    m_keyReleased = key == McduKey::kNone;
    return currentPageId;
}

// The given row takes the figures from the aircraft and the row after it those from the ETP; the
// false or true passed to the Compute calls chooses between them.
void CEquiTimePointPage::ShowReference(int index, int row)
{
    // The route manager recomputes each value from the present position just before it is drawn.
    m_routeManager->ComputeReferenceCourse(index, false);
    m_routeManager->ComputeReferenceDistance(index, false);
    m_routeManager->ComputeReferenceTime(index, false);
    // Both names refer into the route manager's own record, so the later Compute calls update r in
    // place. Copies taken here would show old ETP figures.
    const EtpRecord& etp = m_routeManager->GetEtp();
    const EtpReferenceRecord& r = etp.Ref[index];
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    // Times are shown in cruise alone; in other phases dashes replace them, while course and
    // distance are still given.
    const bool cruise = in.PhaseOfFlight == ToUnderlying(FmgsPof::Cruise);
    char text[25];
    if (r.Set) {
        FormatText(text, sizeof text, "%.9s", r.Ident);
        SendText(Item(text, kMcduCyan, true, row, 0));
        FormatText(text, sizeof text, "%d%c", static_cast<int>(r.CourseFromPpos), '^');
        SendText(Item(text, kMcduGreen, true, row, 8));
        FormatText(text, sizeof text, "%d", static_cast<int>(r.DistanceFromPpos * kNauticalMilesPerMetre));
        SendText(Item(text, kMcduGreen, true, row, 14));
        // The route manager keeps the time to go; the page shows the time of arrival.
        SendText(Item(cruise ? FormatUtcHhmm(in.ClockTime + r.TimeToGo) : "----", kMcduGreen, true, row, 19));
        SendText(Item("TRU WIND ETP TO ", kMcduWhite, false, row + 1, 0, true));
        FormatText(text, sizeof text, "%.8s", r.Ident);
        SendText(Item(text, kMcduGreen, false, row + 1, 16, true));
    } else {
        SendText(Item("[    ]", kMcduCyan, true, row, 0));
        SendText(Item("----", kMcduGreen, true, row, 8));
        SendText(Item("----", kMcduGreen, true, row, 14));
        SendText(Item("----", kMcduGreen, true, row, 19));
    }
    // Without an ETP there is nothing to measure from, so the second row gets no figures, not even
    // dashes.
    if (!etp.Exists)
        return;
    m_routeManager->ComputeReferenceCourse(index, true);
    m_routeManager->ComputeReferenceDistance(index, true);
    m_routeManager->ComputeReferenceTime(index, true);
    if (r.Set) {
        FormatText(text, sizeof text, "%d%c", static_cast<int>(r.CourseFromEtp), '^');
        SendText(Item(text, kMcduGreen, true, row + 1, 8));
        FormatText(text, sizeof text, "%d", static_cast<int>(r.DistanceFromEtp * kNauticalMilesPerMetre));
        SendText(Item(text, kMcduGreen, true, row + 1, 14));
    } else {
        SendText(Item("----", kMcduGreen, true, row + 1, 8));
        SendText(Item("----", kMcduGreen, true, row + 1, 14));
    }
    SendText(Item(cruise && r.Set ? FormatUtcHhmm(r.TimeFromEtp) : "----", kMcduGreen, true, row + 1, 19));
}

void CEquiTimePointPage::ShowPageData()
{
    if (!m_routeManager)
        return;
    ShowReference(0, 0);
    // Each reference uses two rows, so the second starts at row 2, which puts it beside L3.
    ShowReference(1, 2);
    m_routeManager->ComputeEtpDistance();
    m_routeManager->ComputeEtpTime();
    const EtpRecord& etp = m_routeManager->GetEtp();
    if (!etp.Exists)
        return;
    char text[25];
    SendText(Item("ETP LOCATION", kMcduWhite, false, 4, 10, true));
    FormatText(text, sizeof text, "%.7s", etp.NextName);
    SendText(Item(text, kMcduWhite, true, 4, 9));
    // The ETP lies that far before the location waypoint.
    FormatText(text, sizeof text, "/%+5.1f", -etp.DistanceToNext * kNauticalMilesPerMetre);
    // A DistanceToNext of 18520 m reads /-10.0, in nautical miles.
    SendText(Item(text, kMcduGreen, true, 4, 17));
    SendText(Item("A/C TO", kMcduWhite, false, 5, 0, true));
    SendText(Item("(ETP)", kMcduGreen, true, 5, 0));
    FormatText(text, sizeof text, "%d", static_cast<int>(etp.DistanceFromPpos * kNauticalMilesPerMetre));
    SendText(Item(text, kMcduGreen, true, 5, 14));
    const bool cruise = m_fmcSharedData->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Cruise);
    SendText(Item(cruise ? FormatUtcHhmm(etp.TimeOver) : "----", kMcduGreen, true, 5, 19));
}

// A refusal returns false with both references unchanged. The index and text checks write to the
// log, while the plan checks set a help message.
bool CEquiTimePointPage::UpdateRef(int index, const char* text)
{
    if (index < 0 || index > 1) {
        m_log.LogPrintf("CEquiTimePointPage::UpdateRef -> Not valid Index %d ", index);
        return false;
    }
    if (!text || !*text) {
        m_log.LogPrintf("CEquiTimePointPage::UpdateRef -> Not valid entry %s ", text ? text : "");
        return false;
    }
    if (!m_routeManager)
        return false;
    EtpRecord& etp = m_routeManager->GetEtp();
    const int slot = m_routeManager->FindWaypointByName(text);
    if (slot < 0) {
        SetHelpMessageF("Waypoint %s not in flight plan", text);
        return false;
    }
    // The second reference must not come before the first in the plan: with the first at slot 7,
    // slot 6 is refused, while 7 or 8 passes.
    if (index == 1 && etp.Ref[0].Set && slot < etp.Ref[0].Slot) {
        SetHelpMessageF("Waypoint %s behind Ref 1 ", text);
        return false;
    }
    // The route manager may refuse the new reference (an airport that is not
    // the plan's own): then the old reference and its ETP stay as they were.
    const EtpRecord before = etp;
    // Acceptance is read back from Set, so clearing it first tells a refusal from an old reference
    // that is still in place.
    etp.Ref[index].Set = false;
    m_routeManager->SetReferenceWaypoint(text, index);
    if (!etp.Ref[index].Set) {
        // Assigns through the reference into the route manager's record, undoing whatever the
        // refused call changed there.
        etp = before;
        SetHelpMessageF("Waypoint %s cannot be an ETP reference", text);
        return false;
    }
    m_fmcSharedData->EtpRemovedByCut = false;
    // The old point is taken out once the new reference is accepted. The local slot was found
    // before this call and must not be relied on after it.
    m_routeManager->RemoveEtp();
    // Taking the old ETP out may move the reference up one slot.
    m_routeManager->FindReferenceSlot(index);
    // One reference alone gives no point. The span is computed first, then the point; keep that
    // order.
    if (etp.Ref[0].Set && etp.Ref[1].Set) {
        m_routeManager->ComputeEtpSpan();
        m_routeManager->ComputeEpt();
    }
    return true;
}
