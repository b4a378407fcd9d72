/*
 * Keeps a table of planned cruise level changes, each line pairing a level with a place on the
 * cruise route. Left keys take a place with an optional offset and level, right keys a level
 * alone, and CLR with a left key removes a line. An entry is checked against the level before it
 * and the maximum level, then passed to the performance manager by its line index. Lines that move
 * must therefore be renumbered there, which RemoveStepEntry does. CheckStepWaypoints drops lines
 * whose waypoint is gone or sequenced, whether or not the page is shown.
 */
#include "mcdu/pages_procs/StepAltsPage.h"

#include <cstdlib>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

CStepAltsPage::CStepAltsPage()
    : CProcBasePage("%Z% CStepAltsPage Zelk_P_0010_94 StepAltsPage.cpp $Revision: 1.0 $",
                    "%Z% CStepAltsPage Zelk_P_0010_94 StepAltsPage.h $Revision: 1.0 $")
{}

CStepAltsPage::~CStepAltsPage() = default;

void CStepAltsPage::ReInitialise()
{
    if (!m_fmcSharedData)
        return;
    for (int i = 0; i < kSteps; ++i)
        Enable(i, i == 0);
    m_updatePromptState = 0;
}

// The limit is kept in hundreds of feet: 390 gives 39000.
double CStepAltsPage::MaxStepLevelFeet() const
{
    return m_fmcSharedData->MaxFlightLevel * 100.0;
}

// Needs a sign and one to three digits: "-050" gives -50, while "50" and "+1000" are refused. The
// sign is what tells an offset from a flight level. On refusal out is 0.
bool CStepAltsPage::ReadOffset(const char* text, int& out)
{
    out = 0;
    if (!text || (text[0] != '+' && text[0] != '-'))
        return false;
    const char* digits = text + 1;
    const size_t n = std::strlen(digits);
    if (n < 1 || n > 3)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return false;
    const int value = std::atoi(digits);
    out = text[0] == '-' ? -value : value;
    return true;
}

McduPageId CStepAltsPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager || !m_performanceManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitleFrom(0, Item(" STEP ALTS ", kMcduWhite, true, 0, 0));
    SendTitleText(Item("FROM ", IsSec() ? kMcduWhite : kMcduGreen, false, 0, 11));
    if (m_fmcSharedData->CruiseLevelText.Entered)
        SendTitleText(Item(m_fmcSharedData->CruiseLevelText.Text, kMcduWhite, true, 0, 17));
    static const char* const kTemplate[12] = {
        "STEP AT DIST/TIME    ALT", nullptr, nullptr, nullptr,  nullptr, nullptr, nullptr, nullptr,
        "              FUEL  TIME", nullptr, nullptr, "<RETURN"};
    Template(kTemplate);
    CopyText(m_scratchpad, scratchpad ? scratchpad : "", sizeof m_scratchpad);
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (m_keyReady && key == McduKey::kL6)
        next = McduPageId::kBack;
    if (m_keyReady) {
        // CLR is tested before the line's enable flag, so a deletion does not depend on that flag.
        if (key >= McduKey::kL1 && key <= McduKey::kL4) {
            if (IsScratchpadClr())
                DeleteStep(KeyRow(key));
            else if (LineEnabled(KeyRow(key)))
                EnterStepPosition(KeyRow(key));
        } else if (key >= McduKey::kR1 && key <= McduKey::kR4) {
            EnterStepLevel(KeyRow(key));
        } else if (key == McduKey::kR6 && m_updatePromptState == 1) {
            m_updatePromptState = 2;
        }
    }
    // Set again only by a cycle without a key, so a key held down acts once.
    m_keyReady = key == McduKey::kNone;
    // Drawn after the key has been handled, so an accepted entry shows in the same cycle.
    ShowPageData();
    return next;
}

// Compares a level in metres with the one flown before it: the cruise altitude for the first line,
// otherwise the step above. When the level is allowed, the line's Climb flag is set as a side
// effect, and the check of the next line depends on it.
bool CStepAltsPage::IsStepLevelAllowed(int line, double level)
{
    FmcSharedData& d = *m_fmcSharedData;
    if (!d.CruiseLevelText.Entered)
        return false;
    const double previous = line == 0 ? d.CruiseAltitude : d.Steps[line - 1].Altitude;
    const bool aboveDescends = line > 0 && !d.Steps[line - 1].Climb;
    // Compared in whole feet, so a step of exactly 999 ft is refused whatever the rounding of the metres.
    const double feet = (level - previous) * kFeetPerMetre;
    const double minimum = kMinimumStep * kFeetPerMetre + 0.5;
    // After a descending step just a further descent is accepted; otherwise both directions are.
    // With a minimum of 999 ft the bound is 999.5, so 35000 to 36000 ft passes with its 1000 ft.
    const bool allowed = aboveDescends ? feet < -minimum : feet < -minimum || feet > minimum;
    if (allowed)
        d.Steps[line].Climb = level > previous;
    return allowed;
}

// The step rule is tested before the maximum level, so a level that breaks both is reported as not
// allowed. notAllowedHelp is a format string whose one %s takes the entered text.
bool CStepAltsPage::CheckLevel(int line, double level, const char* text, const char* notAllowedHelp)
{
    if (!IsStepLevelAllowed(line, level)) {
        SetHelpMessageF(notAllowedHelp, text);
        ShowNotAllowed();
        return false;
    }
    // Half a foot of tolerance keeps a level exactly at the maximum from failing through the
    // rounding of metres.
    if (level * kFeetPerMetre > MaxStepLevelFeet() + 0.5) {
        ShowScratchpadMessage("STEP ABOVE MAX FL", kMcduWhite);
        SetHelpMessageF("Flt Lvl entered >%s< above MAX FL %f", text, MaxStepLevelFeet());
        return false;
    }
    return true;
}

// Writes text and altitude together so that the line shown and the value used agree. Entered
// stands for the level alone; the place has its own PositionValid.
void CStepAltsPage::SetLevel(int line, double level)
{
    FmcStepEntry& step = m_fmcSharedData->Steps[line];
    FormatFlightLevel(step.LevelText, sizeof step.LevelText, level);
    step.Altitude = level;
    step.Entered = true;
}

// Accepts PLACE, PLACE/offset, PLACE/level and PLACE/offset/level. Returns true when the step has
// been handed to the performance manager, and false for an empty scratchpad or a refusal.
bool CStepAltsPage::EnterStepPosition(int line)
{
    if (m_scratchpad[0] == '\0')
        return false;
    char parts[3][12]{};
    int count = 0;
    // Counts up to four parts although three are kept, so that an entry with too many is refused
    // and not cut short: A/B/C/D ends with count 4 and falls into the last branch below.
    for (const char* p = m_scratchpad; count < 4; ++count) {
        const char* slash = std::strchr(p, '/');
        const size_t length = slash ? static_cast<size_t>(slash - p) : std::strlen(p);
        // The length passed includes the terminating zero, so a part longer than 11 characters is
        // cut.
        if (count < 3)
            CopyText(parts[count], p, length + 1 < sizeof parts[0] ? length + 1 : sizeof parts[0]);
        if (!slash) {
            ++count;
            break;
        }
        p = slash + 1;
    }
    FmcStepEntry& l = m_fmcSharedData->Steps[line];
    const bool exists = l.Entered && l.PositionValid;
    const char* place = parts[0];
    const char* offset = nullptr;
    const char* level = nullptr;
    // With two parts the sign decides: in ABC/-20 the second is an offset, in ABC/370 a level.
    if (count == 3) {
        offset = parts[1];
        level = parts[2];
    } else if (count == 2) {
        (parts[1][0] == '-' || parts[1][0] == '+' ? offset : level) = parts[1];
    } else if (count == 1) {
        // A place alone is enough only when the line already has its level, for instance from R1.
        if (!l.Entered) {
            SetHelpMessage("expected WAYPOINT/FLVL or Flt Lvl Not yet entered for this step");
            return false;
        }
    } else {
        return false;
    }
    // An existing step takes one change at a time: a place alone here, or a level through the
    // right key.
    if (count > 1 && exists) {
        SetHelpMessage("Can only change the position and Alt seperately for existing step");
        return false;
    }
    if (!m_routeManager->FindCruiseWaypointByName(place)) {
        SetHelpMessageF("Waypoint >%s< not part of the cruise flight plan (yet)", place);
        return false;
    }
    double metres = 0.0;
    if (level) {
        if (!GetFlightLevel(level, metres)) {
            ShowFormatError();
            return false;
        }
        if (!CheckLevel(line, metres, level, "Flt Lvl entered >%s< not alowed for current step alt"))
            return false;
    }
    int nm = 0;
    if (offset && !ReadOffset(offset, nm)) {
        ShowFormatError();
        SetHelpMessage("Expected an offset of -999 to +999 NM");
        return false;
    }
    // Every part has passed by now; name, position and level are written from here on, so a
    // refusal above leaves them as they were.
    FmcStepEntry& step = l;
    // A step with an offset does not lie on the named waypoint, so it gets a pilot waypoint name
    // of its own, such as PD5. ReferenceId still holds the place that was typed.
    if (offset)
        FormatText(l.Name, sizeof l.Name, "PD%0d", NextPilotWaypointNumber(4));
    else
        CopyText(l.Name, place, sizeof l.Name);
    step.ReferenceId = m_routeManager->GetWaypointIdByName(place);
    l.PositionValid = l.DistanceShown = l.TimeShown = true;
    if (level)
        SetLevel(line, metres);
    step.Distance = offset ? nm * kMetresPerNauticalMileReciprocal : 0.0;
    l.OffsetValid = offset != nullptr;
    // A place alone moves the step of this line, while the longer forms enter a new one.
    if (count == 1) {
        m_performanceManager->MoveGeographicStep(line);
    } else {
        // Cleared beforehand because a positive id after EnterStep is the sign of success; an old
        // id would hide a failure. On failure the name and position are withdrawn again.
        step.WaypointId = 0;
        m_performanceManager->EnterStep(line);
        if (step.WaypointId <= 0) {
            l.PositionValid = l.DistanceShown = l.TimeShown = false;
            l.Name[0] = '\0';
            ShowScratchpadText("NO STEP AT THIS POS");
            return false;
        }
    }
    m_performanceManager->RequestUpdate();
    // An accepted step opens the line below it; the last line has none to open.
    if (line < kSteps - 1)
        Enable(line + 1, true);
    return true;
}

// Takes a level on its own. The first line accepts it before a place is known, while later lines
// accept it just as a change to a step that already has its place.
void CStepAltsPage::EnterStepLevel(int line)
{
    if (!LineEnabled(line))
        return;
    if (line > 0 && !m_fmcSharedData->Steps[line].PositionValid) {
        SetHelpMessage("Flt Lvl entry only allowed for Line 1 or a change to an existing entry");
        return;
    }
    if (m_scratchpad[0] == '\0')
        return;
    double metres = 0.0;
    if (!GetFlightLevel(m_scratchpad, metres)) {
        ShowFormatError();
        SetHelpMessage("Left LSK for Place & Flvl, Right LSK for Flight Level only");
        return;
    }
    if (!CheckLevel(line, metres, m_scratchpad, "Flt Lvl entered >%s< not allowed for current step alt"))
        return;
    SetLevel(line, metres);
    // With no place there is no step to reassociate yet, so the level waits in the table. After
    // 370 on R1, typing ABC on L1 completes the step.
    if (line == 0 && !m_fmcSharedData->Steps[0].PositionValid) {
        Enable(1, true);
        return;
    }
    m_performanceManager->ReassociateStep(line);
    m_performanceManager->RequestUpdate();
}

void CStepAltsPage::DeleteStep(int line)
{
    if (!m_fmcSharedData->Steps[line].PositionValid)
        return;
    // Must precede the removal: once the table has moved up, this index belongs to the next step.
    m_performanceManager->ClearStepEntry(line);
    RemoveStepEntry(line);
}

void CStepAltsPage::CheckStepWaypoints()
{
    if (!m_fmcSharedData || !m_routeManager || !m_performanceManager)
        return;
    // An entry that moves up into an index already passed is checked in the next update.
    for (int i = 0; i < kSteps; ++i) {
        const int id = m_fmcSharedData->Steps[i].WaypointId;
        // No waypoint has been created for this line yet, so there is nothing to look up.
        if (id <= 0)
            continue;
        const CWayPoint* w = m_routeManager->AcquireWayPoint(id);
        // The waypoint has left the plan, so the performance manager's entry is cleared, the line
        // removed and the crew told.
        if (!w) {
            m_performanceManager->ClearStepEntry(i);
            RemoveStepEntry(i);
            ShowScratchpadMessage("STEP DELETED", kMcduWhite);
        } else if (w->IsSequenced()) {
            // The waypoint was passed but is still in the plan, so just the table line goes,
            // without a message.
            RemoveStepEntry(i);
        }
    }
}

// Closes the gap by moving later lines up: removing the second line makes the third the second,
// and so on, with the last one blank.
void CStepAltsPage::RemoveStepEntry(int line)
{
    FmcStepEntry* steps = m_fmcSharedData->Steps;
    for (int i = line; i < kSteps - 1; ++i) {
        steps[i] = steps[i + 1];
        // RenumberStep takes the new index, then the old. Going upwards, each index has been
        // vacated before the next step moves into it. Lines without level and place are skipped.
        if (steps[i].PositionValid || steps[i].Entered)
            m_performanceManager->RenumberStep(i, i + 1);
    }
    steps[kSteps - 1] = FmcStepEntry{};
    // Reopens the lines by the rule used for entries: the first one, and each line that follows
    // one with a level or a place.
    for (int i = 0; i < kSteps; ++i)
        Enable(i, i == 0 || steps[i - 1].PositionValid || steps[i - 1].Entered);
    m_performanceManager->RequestUpdate();
}

void CStepAltsPage::ShowLine(int n)
{
    const FmcStepEntry& l = m_fmcSharedData->Steps[n];
    if (l.PositionValid)
        Text(l.Name, kMcduCyan, true, n, 0);
    else if (LineEnabled(n))
        Text("[     ]", kMcduCyan, true, n, 0);
    bool stepNow = false;
    if (l.DistanceShown && l.Entered) {
        const CWayPoint* w = m_routeManager->AcquireWayPoint(l.ReferenceId);
        const int nm = static_cast<int>((w ? w->GetDistanceFromAircraft() : 0.0) * kNauticalMilesPerMetre);
        // Distance is cut to whole miles first, so 19.9 NM counts as 19 and shows STEP NOW, while
        // 20.0 still shows as a number.
        if (nm < 20) {
            Text("STEP NOW", kMcduGreen, false, n, 7);
            stepNow = true;
        } else {
            char text[12];
            FormatText(text, sizeof text, "% 5d", nm);
            Text(text, kMcduGreen, false, n, 7);
        }
        if (!stepNow && l.TimeShown) {
            // The dashes stay until the waypoint has an estimated time above zero.
            char field[6] = "----";
            if (w && w->GetEta() > 0)
                FormatTimeIntoField(field, w->GetEta());
            Text(field, kMcduGreen, false, n, 13);
        }
    } else if (n == 0) {
        Text("----", kMcduGreen, true, n, 7);
        Text("----", kMcduGreen, true, n, 13);
    }
    // STEP NOW is eight characters from column 7 and so covers column 12, where the slash would
    // overwrite it.
    if (!stepNow && (l.DistanceShown || n == 0))
        Text("/", kMcduGreen, true, n, 12);
    if (l.Entered)
        Text(l.LevelText, kMcduCyan, true, n, 19);
    else if (LineEnabled(n))
        Text(n == 0 ? "[   ]" : "/[   ]", kMcduCyan, true, n, n == 0 ? 19 : 8);
}

// Drawing also updates shared data: the final cruise altitude is set here from the steps.
void CStepAltsPage::ShowPageData()
{
    for (int n = 0; n < kSteps; ++n)
        ShowLine(n);
    // No optimum step point is computed.
    Text("NO OPTIMAL", kMcduGreen, false, 4, 14);
    if (m_updatePromptState == 2)
        Text("UPDATE*", kMcduCyan, true, 5, 16);
    // Searched from the last line up, so with steps to FL370 and FL390 the final altitude is that
    // of FL390.
    for (int i = kSteps - 1; i >= 0; --i) {
        if (m_fmcSharedData->Steps[i].Entered) {
            m_fmcSharedData->FinalCruiseAltitude = m_fmcSharedData->Steps[i].Altitude;
            break;
        }
    }
}
