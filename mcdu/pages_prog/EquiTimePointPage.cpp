#include "mcdu/pages_prog/EquiTimePointPage.h"

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"
#include "mcdu/pages_prog/FullBlock.h"
#include "navdb/NavFcns.h"

namespace {

constexpr char kBlock[12][25] = {"A/C TO  BRG   DIST  UTC ", "", "", "", "", "", "", "", "", "",
                                 "              DIST  UTC ", ""};
constexpr double kNmPerMetre = 0.0005400722438832728;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int kCruise = 4;
enum Key : int { kL1 = 1, kL3 = 3 };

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

int CEquiTimePointPage::Update(int key, const char* scratchpad, int currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    SendTitle(Item("EQUI-TIME POINT", kMcduWhite, true, 0, 0));
    SendFullBlock(*this, kBlock, kMcduWhite);
    ShowPageData();
    TakeScratchpad(scratchpad);
    if (m_keyReleased && key == kL1)
        UpdateRef(0, scratchpad);
    else if (m_keyReleased && key == kL3)
        UpdateRef(1, scratchpad);
    m_keyReleased = key == 0;
    return currentPageId;
}

void CEquiTimePointPage::RefreshReference(FmcEtpReference& r)
{
    // Great-circle bearing, distance and the time at the present ground speed.
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    const LonLatPosition aircraft{in.PresentLongitude, in.PresentLatitude, 0.0};
    const LonLatPosition point{r.Longitude, r.Latitude, 0.0};
    r.Distance = GreatCircleDistance(&aircraft, &point);
    double bearing = CourseBetween(&aircraft, &point) * kDegreesPerRadian;
    if (bearing < 0.0)
        bearing += 360.0;
    r.Bearing = bearing;
    const double speed = in.GroundSpeed;
    const int flying = speed > 1.0 ? static_cast<int>(r.Distance / speed) : 0;
    r.Utc = in.ClockTime + flying;
}

void CEquiTimePointPage::ShowReference(int index, int row)
{
    FmcEtpData& etp = m_fmcSharedData->Etp;
    FmcEtpReference& r = etp.Reference[index];
    const bool cruise = m_fmcSharedData->FmsInputs.PhaseOfFlight == kCruise;
    char text[25];
    if (r.Set) {
        RefreshReference(r);
        FormatText(text, sizeof text, "%.9s", r.Ident);
        SendText(Item(text, kMcduCyan, true, row, 0));
        FormatText(text, sizeof text, "%d%c", static_cast<int>(r.Bearing), '^');
        SendText(Item(text, kMcduGreen, true, row, 8));
        FormatText(text, sizeof text, "%d", static_cast<int>(r.Distance * kNmPerMetre));
        SendText(Item(text, kMcduGreen, true, row, 14));
        SendText(Item(cruise ? FormatUtcHhmm(r.Utc) : "----", kMcduGreen, true, row, 19));
        SendText(Item("TRU WIND ETP TO ", kMcduWhite, false, row + 1, 0, true));
        FormatText(text, sizeof text, "%.8s", r.Ident);
        SendText(Item(text, kMcduGreen, false, row + 1, 16, true));
    } else {
        SendText(Item("[    ]", kMcduCyan, true, row, 0));
        SendText(Item("----", kMcduGreen, true, row, 8));
        SendText(Item("----", kMcduGreen, true, row, 14));
        SendText(Item("----", kMcduGreen, true, row, 19));
    }
    if (!etp.Exists)
        return;
    const FmcEtpLeg& leg = etp.FromEtp[index];
    if (r.Set) {
        FormatText(text, sizeof text, "%d%c", static_cast<int>(leg.Bearing), '^');
        SendText(Item(text, kMcduGreen, true, row + 1, 8));
        FormatText(text, sizeof text, "%d", static_cast<int>(leg.Distance * kNmPerMetre));
        SendText(Item(text, kMcduGreen, true, row + 1, 14));
    } else {
        SendText(Item("----", kMcduGreen, true, row + 1, 8));
        SendText(Item("----", kMcduGreen, true, row + 1, 14));
    }
    SendText(Item(cruise && r.Set ? FormatUtcHhmm(leg.Utc) : "----", kMcduGreen, true, row + 1, 19));
}

void CEquiTimePointPage::ShowPageData()
{
    ShowReference(0, 0);
    ShowReference(1, 2);
    const FmcEtpData& etp = m_fmcSharedData->Etp;
    if (!etp.Exists)
        return;
    char text[25];
    SendText(Item("ETP LOCATION", kMcduWhite, false, 4, 10, true));
    FormatText(text, sizeof text, "%.7s", etp.Location);
    SendText(Item(text, kMcduWhite, true, 4, 9));
    FormatText(text, sizeof text, "/%+5.1f", -etp.Offset * kNmPerMetre);
    SendText(Item(text, kMcduGreen, true, 4, 17));
    SendText(Item("A/C TO", kMcduWhite, false, 5, 0, true));
    SendText(Item("(ETP)", kMcduGreen, true, 5, 0));
    FormatText(text, sizeof text, "%d", static_cast<int>(etp.Distance * kNmPerMetre));
    SendText(Item(text, kMcduGreen, true, 5, 14));
    const bool cruise = m_fmcSharedData->FmsInputs.PhaseOfFlight == kCruise;
    SendText(Item(cruise ? FormatUtcHhmm(etp.Utc) : "----", kMcduGreen, true, 5, 19));
}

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
    FmcEtpData& etp = m_fmcSharedData->Etp;
    const int slot = m_routeManager ? m_routeManager->FindWaypointByName(text) : -1;
    if (slot < 0) {
        SetHelpMessageF("Waypoint %s not in flight plan", text);
        return false;
    }
    if (index == 1 && etp.Reference[0].Set && slot < etp.Reference[0].Slot) {
        SetHelpMessageF("Waypoint %s behind Ref 1 ", text);
        return false;
    }
    // The new reference is checked before anything is given up: a refused
    // one keeps the old reference and the ETP.
    waypoint w{};
    if (!m_routeManager->GetWayPointData(slot, w) || w.Latitude < -90.0 || w.Latitude > 90.0) {
        SetHelpMessageF("Waypoint %s cannot be an ETP reference", text);
        return false;
    }
    FmcEtpReference& r = etp.Reference[index];
    etp.Hold = false;
    // The ETP of the old references goes; the route manager places the new one.
    etp.Exists = false;
    r = FmcEtpReference{};
    FormatText(r.Ident, sizeof r.Ident, "%.9s", text);
    r.Latitude = w.Latitude;
    r.Longitude = w.Longitude;
    r.Slot = slot;
    r.Set = true;
    RefreshReference(r);
    return true;
}
