/*
 * Lets the pilot revise the vertical data of one waypoint: each update applies the pressed key to
 * the route or the shared data, then draws the result. Update pins the waypoint by its unique id
 * when the page opens, copies its record, passes the key to HandleKeys, copies the record again
 * and draws it through ShowPageData. The flight phase decides what is drawn: speed limit and
 * constraints in climb and descent, a constant-Mach segment in cruise. A speed limit takes two
 * steps, being held on the page until L6 or R6 assigns it to climb or descent.
 */
#include "mcdu/pages_procs/VerticalRevisionPage.h"

#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

namespace {
constexpr const char* kNotCruiseHelp =
    "Waypoint %s is either not in the flight plan or is not a cruise segment waypoint";

// The range test leans on the numeric order of the CSTR_ values, so a new kind has to be placed
// inside the run it belongs to.
bool HasSpeedConstraint(int kind)
{
    return kind >= CSTR_SPD_ABOVE && kind <= CSTR_SPD_ONLY;
}

// Two separate runs of kinds carry an altitude. A kind may satisfy this test and the speed test
// together, and ShowConstraints then draws both values.
bool HasAltitudeConstraint(int kind)
{
    return (kind >= CSTR_ABOVE && kind <= CSTR_BELOW) || (kind >= CSTR_UNABLE && kind <= CSTR_SPD_BELOW);
}
} // namespace

CVerticalRevisionPage::CVerticalRevisionPage()
    : CProcBasePage("%Z% CVerticalRevisionPage Zelk_P_0010_95 VerticalRevisionPage.cpp $Revision: 1.0 $",
                    "%Z% CVerticalRevisionPage Zelk_P_0010_95 VerticalRevisionPage.h $Revision: 1.0 $")
{}

CVerticalRevisionPage::~CVerticalRevisionPage() = default;

void CVerticalRevisionPage::ShowReturnPrompt()
{
    Text("<RETURN", kMcduWhite, true, 5, 0);
}

// Without the three bound pointers, or once the waypoint can no longer be found, the update
// returns before any key is read or anything is drawn.
McduPageId CVerticalRevisionPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager || !m_performanceManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    // A differing page id means the page has just been opened, so a speed limit left unconfirmed
    // on an earlier visit is dropped and the waypoint is looked up afresh.
    if (GetCurrentPageId() != currentPageId) {
        m_speedLimitPending = false;
        m_promptsShown = false;
        waypoint slot{};
        // Set before the lookup, so that a slot with no waypoint leaves the page idle instead of
        // on the waypoint of the last visit. The unique id is kept rather than the slot, because
        // slots shift when the plan is edited.
        m_revisedWayPointId = -1;
        if (m_routeManager->GetWayPointData(m_fmcSharedData->VertRevWaypoint, slot))
            m_revisedWayPointId = slot.UniqueId;
    }
    if (m_revisedWayPointId < 0 || !m_routeManager->AcquireWayPoint(m_waypoint, m_revisedWayPointId))
        return currentPageId;
    CopyText(m_scratchpad, scratchpad ? scratchpad : "", sizeof m_scratchpad);
    // The entries read the scratchpad of this update, which arrives with its key.
    TakeScratchpad(scratchpad);
    HandleKeys(key, m_scratchpad);
    // The keys may have changed the constraints: draw what the route now holds.
    m_routeManager->AcquireWayPoint(m_waypoint, m_revisedWayPointId);
    SendTitle(Item("VERT REV AT", kMcduWhite, true, 0, 0));
    SendTitleText(Item(m_waypoint.Name, IsSec() ? kMcduWhite : kMcduGreen, true, 0, 16));
    // Entries alternate between the label row and the main row of each line: index 3 is the main
    // row of the second line, beside R2, and index 9 that of the fifth, beside L5 and R5, which
    // must match PageForKey. The gaps at columns 6 and 18 of the first entry are filled by
    // ShowPageData.
    static const char* const kTemplate[12] = {" EFOB=      EXTRA=      ",
                                              nullptr,
                                              nullptr,
                                              "                    RTA>",
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              nullptr,
                                              "<WIND         STEP ALTS>",
                                              nullptr,
                                              nullptr};
    Template(kTemplate);
    ShowPageData();
    McduPageId next = currentPageId;
    // A press changes the page once: m_keyReady turns false with the key and true again after an
    // update without one.
    if (m_keyReady)
        next = PageForKey(key);
    m_keyReady = key == McduKey::kNone;
    m_fmcSharedData->ScreenFlag[m_side] = true;
    return next;
}

// Keys without a destination return this page's own id, so the caller stays here. L5 chooses the
// wind page by the phase of the waypoint, not that of the aircraft.
McduPageId CVerticalRevisionPage::PageForKey(McduKey key) const
{
    switch (key) {
    case McduKey::kL5:
        switch (m_waypoint.Pof) {
        case POF_TAKE_OFF:
        case POF_RUNWAY:
        case POF_CLIMB:
        case POF_CLIMB_LEVEL: return PageFor(McduPageId::kClimbWind, McduPageId::kSecClimbWind);
        case POF_CRUISE: return PageFor(McduPageId::kCruiseWind, McduPageId::kSecCruiseWind);
        case POF_DESCENT:
        case POF_APPROACH:
        case POF_DESCENT_LEVEL: return PageFor(McduPageId::kDescentWind, McduPageId::kSecDescentWind);
        default: return PageFor(McduPageId::kVertRev, McduPageId::kSecVertRev);
        }
    case McduKey::kL6:
    case McduKey::kR6: return PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
    case McduKey::kR2: return McduPageId::kRta;
    case McduKey::kR5: return PageFor(McduPageId::kStepAlts, McduPageId::kSecStepAlts);
    default: return PageFor(McduPageId::kVertRev, McduPageId::kSecVertRev);
    }
}

// Deals with entries alone; PageForKey sees the same key later in the update. L6 can therefore
// commit a pending speed limit here and then leave for the flight plan.
void CVerticalRevisionPage::HandleKeys(McduKey key, const char* scratchpad)
{
    FmcSharedData& d = *m_fmcSharedData;
    switch (key) {
    // The fall-through lets a CLR on L2, which EnterSpeedLimit ignores, clear the constant-Mach
    // segment as it does on L4. The key test below keeps other L2 entries out of EnterMach.
    case McduKey::kL2: EnterSpeedLimit(); [[fallthrough]];
    case McduKey::kL4:
        if (!ClearConstantMach() && key == McduKey::kL4 && IsCruise())
            EnterMach(scratchpad);
        break;
    case McduKey::kL3: EnterSpeedConstraint(); break;
    case McduKey::kR3: EnterAltitudeConstraint(); break;
    case McduKey::kR4:
        if (IsCruise()) {
            EnterEndWayPoint(scratchpad);
            m_performanceManager->ApplyVertRevMach();
        }
        break;
    case McduKey::kL6:
    case McduKey::kR6:
        // A limit must be waiting and its prompts must have been drawn, so that the pilot has seen
        // the choice before a key settles it. Otherwise the key just returns to the flight plan.
        if (m_speedLimitPending && m_promptsShown) {
            // Climb uses values 0 and 1 with flag 0, descent values 2 and 3 with flag 1, each pair
            // being speed then altitude. On R6 base is 2, so the altitude goes to index 3.
            const int base = key == McduKey::kL6 ? 0 : 2;
            d.VertRevValues[base] = m_pendingSpeed;
            d.VertRevValues[base + 1] = m_pendingAltitude;
            d.VertRevFlags[key == McduKey::kL6 ? 0 : 1] = true;
            m_speedLimitPending = false;
        }
        break;
    default: break;
    }
}

// Parses a speed and altitude pair but stores it in the page alone. An unreadable pair returns
// before the pending members are touched, so an earlier pending limit survives.
void CVerticalRevisionPage::EnterSpeedLimit()
{
    if (!m_scratchpadEntry.HasEntry || IsScratchpadClr())
        return;
    double speed = 0.0;
    AltitudeConstraintEntry c{nullptr, 0.0, false, false};
    if (!ReadSpeedAltitudePair(m_scratchpadEntry, speed, c))
        return;
    m_speedLimitPending = true;
    m_pendingSpeed = speed;
    m_pendingAltitude = c.Altitude;
}

// A CLR removes the constraint and uses up the scratchpad. Other text may be a speed or a Mach
// number; the route receives either in the same argument, and ShowConstraints tells them apart by
// size.
void CVerticalRevisionPage::EnterSpeedConstraint()
{
    const int slot = m_routeManager->GetWayPointSlot(m_revisedWayPointId);
    if (IsScratchpadClr()) {
        m_routeManager->ClearSpdConstraint(slot);
        ClearScratchpad();
        return;
    }
    double speed = 0.0;
    if (m_scratchpadEntry.HasEntry && ReadSpeedOrMach(m_scratchpadEntry, speed))
        m_routeManager->UpdateTgtSpd(slot, speed);
}

void CVerticalRevisionPage::EnterAltitudeConstraint()
{
    const int slot = m_routeManager->GetWayPointSlot(m_revisedWayPointId);
    if (IsScratchpadClr()) {
        m_routeManager->ClearAltConstraint(slot);
        ClearScratchpad();
        return;
    }
    if (!m_scratchpadEntry.HasEntry)
        return;
    McduScratchpadEntry entry = m_scratchpadEntry;
    // The leading slash leaves the speed half of a pair empty, so that the text is read as the
    // altitude: 5000 becomes /5000. A copy is edited to keep the shared scratchpad entry as typed.
    FormatText(entry.Text, sizeof entry.Text, "/%s", m_scratchpadEntry.Text);
    AltitudeConstraintEntry c{&entry, 0.0, false, false};
    if (ReadAltitudeEntry(c))
        m_routeManager->SetTgtAltConstraint(slot, c.Altitude, c.AtOrAbove, c.AtOrBelow);
}

// Returns whether the scratchpad held CLR, which tells HandleKeys not to go on to EnterMach. The
// old Mach and names stay in the record, but ShowConstantMach ignores them while their Entered
// flags are false.
bool CVerticalRevisionPage::ClearConstantMach()
{
    if (!IsScratchpadClr())
        return false;
    FmcCruiseMachEntry& e = m_fmcSharedData->CruiseMachSegment;
    e.Entered[0] = e.Entered[1] = e.Entered[2] = false;
    m_routeManager->ClearCms();
    ClearScratchpad();
    return true;
}

// Both bounds are exclusive: an entry equal to kMinMach or kMaxMach is refused, while .80 passes.
bool CVerticalRevisionPage::CheckMach(double mach)
{
    if (mach > kMinMach && mach < kMaxMach)
        return true;
    SetHelpMessageF("Mach entry out of range. should be %f to %f", kMinMach, kMaxMach);
    ShowScratchpadMessage("ENTRY OUT OF RANGE", kMcduWhite);
    return false;
}

// Name and flag are set together once the waypoint is found; a refusal leaves both as they were.
// The size is taken from First, so any buffer passed as into, Last included, must be at least that
// large.
bool CVerticalRevisionPage::TakeCruiseWaypoint(const char* name, char* into, bool& valid)
{
    if (!m_routeManager->FindCruiseWaypointByName(name)) {
        SetHelpMessageF(kNotCruiseHelp, name);
        ShowNotAllowed();
        return false;
    }
    // Clearing first and copying one character less than the size keeps the name terminated,
    // however long the text is.
    std::memset(into, 0, sizeof m_fmcSharedData->CruiseMachSegment.First);
    std::strncpy(into, name, sizeof m_fmcSharedData->CruiseMachSegment.First - 1);
    valid = true;
    return true;
}

void CVerticalRevisionPage::EnterMach(const char* text)
{
    if (!text || text[0] == '\0')
        return;
    FmcCruiseMachEntry& e = m_fmcSharedData->CruiseMachSegment;
    if (!e.Entered[0] && !e.Entered[1]) {
        // An entry without a name starts the segment at the revised waypoint: .80 typed at ABC
        // gives Mach 0.80 from ABC.
        if (EnterNewConstantMach(text) && !e.Entered[1])
            TakeCruiseWaypoint(m_waypoint.Name, e.First, e.Entered[1]);
    } else {
        ChangeConstantMach(text);
    }
    m_performanceManager->ApplyVertRevMach();
}

// All or nothing: the Mach and then the name are checked before the record is written, so a
// refused name in .80/XYZ leaves no half-made segment.
bool CVerticalRevisionPage::EnterNewConstantMach(const char* text)
{
    FmcCruiseMachEntry& e = m_fmcSharedData->CruiseMachSegment;
    double mach = 0.0;
    if (!GetSlashDecimal(text, mach, 0)) {
        SetHelpMessage("Expected Entry of .NN/XXX where .NN is Mach number and XXX the end Const Mach waypoint");
        ShowFormatError();
        return false;
    }
    if (!CheckMach(mach))
        return false;
    char field[11]{};
    if (GetSlashField(text, field, sizeof field, 1) && field[0] != '\0') {
        char first[sizeof e.First];
        bool valid = false;
        if (!TakeCruiseWaypoint(field, first, valid))
            return false;
        std::memcpy(e.First, first, sizeof e.First);
        e.Entered[1] = true;
    }
    e.Mach = mach;
    e.Entered[0] = true;
    return true;
}

// Amends just the parts that are typed: .82 changes the Mach, /ABC or ABC the start, and .82/ABC
// both. The Mach is stored before the name is looked up, so it stays when the name is refused.
bool CVerticalRevisionPage::ChangeConstantMach(const char* text)
{
    FmcCruiseMachEntry& e = m_fmcSharedData->CruiseMachSegment;
    const bool startsWithMach = text[0] == '.';
    int slashes = 0;
    for (const char* c = text; *c; ++c)
        slashes += *c == '/';
    if (startsWithMach) {
        double mach = 0.0;
        if (GetSlashDecimal(text, mach, 0)) {
            if (!CheckMach(mach))
                return false;
            e.Mach = mach;
            e.Entered[0] = true;
        }
        // After a leading Mach, a name is expected behind exactly one slash; .82 has none, so the
        // work ends here.
        if (slashes != 1)
            return true;
    }
    char field[11]{};
    // The field index follows the slash count: /ABC has one slash and its name is field 1, while
    // plain ABC has none and is field 0.
    if (GetSlashField(text, field, sizeof field, slashes == 1 ? 1 : 0) && field[0] != '\0')
        return TakeCruiseWaypoint(field, e.First, e.Entered[1]);
    return true;
}

// The end may be entered before the Mach, but ShowConstantMach does not draw it until a Mach is
// present.
void CVerticalRevisionPage::EnterEndWayPoint(const char* text)
{
    if (!text || text[0] == '\0')
        return;
    FmcCruiseMachEntry& e = m_fmcSharedData->CruiseMachSegment;
    TakeCruiseWaypoint(text, e.Last, e.Entered[2]);
}

// Dashes stand for zero as well as for negative extra fuel.
void CVerticalRevisionPage::ShowExtraFuel()
{
    const double extra = m_fmcSharedData->ExtraFuel;
    if (extra <= 0.0) {
        Text("----", kMcduGreen, false, 0, 18, true);
        return;
    }
    // As the EFOB beside it: tonnes of the pilot's weight unit.
    double value = extra / 1000.0 * GetWeightUnitFactor();
    // The cap keeps the number to three digits before the point. With a unit factor of 1, 8500 kg
    // then reads 8.5 and 12400 kg reads 12, the decimal being dropped above 9.9.
    value = value > 999.9 ? 999.9 : value;
    char text[12];
    if (value > 9.9)
        FormatText(text, sizeof text, "%-5d", static_cast<int>(value));
    else
        FormatText(text, sizeof text, "%-5.1f", value);
    Text(text, kMcduGreen, false, 0, 18, true);
}

void CVerticalRevisionPage::ShowSpeedLimit(bool climb)
{
    const FmcSharedData& d = *m_fmcSharedData;
    Text(climb ? "CLB SPD LIM" : "DSC SPD LIM", kMcduCyan, false, 1, 1, true);
    double speed = climb ? d.ClimbSpeedLimitSpeed : d.DescentSpeedLimitSpeed;
    double altitude = climb ? d.ClimbSpeedLimitAltitude : d.DescentSpeedLimitAltitude;
    // An unconfirmed entry is shown in place of the stored limit, so the pilot sees what L6 or R6
    // will assign.
    if (m_speedLimitPending) {
        speed = m_pendingSpeed;
        altitude = m_pendingAltitude;
    }
    char text[25];
    // Rounds to the nearest knot and the nearest ten feet: 128.6 m/s is 249.98 kt and reads 250,
    // where truncation would give 249, and 3048 m reads 10000.
    FormatText(text, sizeof text, "%d/%d", static_cast<int>(speed * kKnotsPerMetrePerSecond + 0.5),
               static_cast<int>((altitude * kFeetPerMetre + 5.0) / 10.0) * 10);
    Text(text, kMcduGreen, true, 1, 0);
}

void CVerticalRevisionPage::ShowConstraints()
{
    const int kind = m_waypoint.AltCstrType;
    char text[25];
    Text("SPD CSTR", kMcduCyan, false, 2, 1, true);
    if (HasSpeedConstraint(kind)) {
        const double speed = m_waypoint.TgtIASSpd;
        // The field holds either m/s or a Mach number, and values up to 1.0 are taken as Mach:
        // 0.75 reads .75, while 128.6 reads 250.
        if (speed > 1.0)
            FormatText(text, sizeof text, "%03d", static_cast<int>(speed * kKnotsPerMetrePerSecond + 0.5));
        else
            FormatText(text, sizeof text, ".%2d", static_cast<int>(speed * 100.0));
        Text(text, kMcduMagenta, true, 2, 0);
    } else {
        Text("*[  ]", kMcduCyan, true, 2, 0);
    }
    Text("ALT CSTR", kMcduCyan, false, 2, 15, true);
    if (!HasAltitudeConstraint(kind)) {
        Text("*[  ]", kMcduCyan, true, 2, 18);
        return;
    }
    const double metres = m_waypoint.TgtAlt;
    // Compared in metres; a constraint exactly at the transition altitude still reads in feet. The
    // added half foot stops a small conversion error from dropping a level: 10668 m is 35000 ft
    // and reads FL350.
    if (metres > m_fmcSharedData->TransitionAltitude)
        FormatText(text, sizeof text, "FL%03d", static_cast<int>((metres * kFeetPerMetre + 0.5) / 100.0));
    else
        FormatText(text, sizeof text, "% 5d", static_cast<int>(metres * kFeetPerMetre + 0.5));
    Text(text, kMcduMagenta, true, 2, 18);
    // How far the predictions miss the constraint.
    Text("ALT ERROR", kMcduCyan, false, 3, 15, true);
    // The miss comes from the waypoint object, not from the copied record, and the field is
    // blanked when no object is returned.
    const CWayPoint* w = m_routeManager->AcquireWayPoint(m_revisedWayPointId);
    if (w)
        FormatText(text, sizeof text, "%d", static_cast<int>(w->GetCstrMiss() * kFeetPerMetre));
    else
        CopyText(text, " ", sizeof text);
    Text(text, kMcduGreen, true, 3, 18);
}

void CVerticalRevisionPage::ShowConstantMach()
{
    const FmcCruiseMachEntry& e = m_fmcSharedData->CruiseMachSegment;
    Text("MACH/START WPT", kMcduWhite, false, 3, 0, true);
    char text[25];
    if (e.Entered[0]) {
        FormatText(text, sizeof text, "%4.3f", e.Mach);
        Text(text, kMcduGreen, true, 3, 0);
    } else {
        // With no Mach yet, the prompt names the start that EnterMach will take by default.
        FormatText(text, sizeof text, "*[  ]/%s", m_waypoint.Name);
        Text(text, kMcduCyan, false, 3, 0);
    }
    if (e.Entered[1]) {
        const char* first = m_routeManager->GetCmsStartName();
        // The extra byte stays zero and ends the name even if First is full. This stored name is
        // used when the route manager returns no start name.
        char stored[sizeof e.First + 1]{};
        std::memcpy(stored, e.First, sizeof e.First);
        FormatText(text, sizeof text, "/%s", first ? first : stored);
        // The slash lands on column 4, the place of the Mach's third decimal, so 0.800 followed by
        // /ABC reads 0.80/ABC.
        Text(text, kMcduGreen, true, 3, 4);
    }
    if (!e.Entered[0])
        return;
    Text("END WPT", kMcduWhite, false, 3, 16, true);
    if (e.Entered[2]) {
        const char* last = m_routeManager->GetCmsEndName();
        char stored[sizeof e.Last + 1]{};
        std::memcpy(stored, e.Last, sizeof e.Last);
        // Unlike the start name, an empty name from the route manager also falls back to the
        // stored one.
        Text(last && last[0] ? last : stored, kMcduGreen, true, 3, 16);
    } else {
        Text("@@@@@@@", kMcduAmber, false, 3, 16);
    }
}

void CVerticalRevisionPage::ShowPageData()
{
    ShowEfobField(0, 6, true, m_waypoint);
    ShowExtraFuel();
    // Runway waypoints are settled before the phase is looked at: they show the climb speed limit
    // without constraints.
    if (m_waypoint.Type == RUNWAY_WAYPOINT || m_waypoint.Type == END_RWY_WAYPOINT) {
        ShowSpeedLimit(true);
        return;
    }
    switch (m_waypoint.Pof) {
    case POF_TAKE_OFF:
    case POF_RUNWAY:
    case POF_CLIMB:
        ShowSpeedLimit(true);
        ShowConstraints();
        break;
    case POF_CRUISE:
    case POF_CLIMB_LEVEL: ShowConstantMach(); break;
    case POF_DESCENT:
    case POF_APPROACH:
    case POF_DESCENT_LEVEL:
        ShowSpeedLimit(false);
        ShowConstraints();
        break;
    default: break;
    }
    if (m_speedLimitPending) {
        Text("*CLB", kMcduAmber, true, 5, 0);
        Text("DES*", kMcduAmber, true, 5, 20);
        // Set after drawing, so L6 or R6 can confirm the limit from the next update on.
        m_promptsShown = true;
    } else {
        ShowReturnPrompt();
    }
}
