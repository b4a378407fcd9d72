/*
 * Keeps the climb, cruise, descent and history wind lists in the shared FMC data and runs the
 * pages that show and edit them. The list code in CWindPage checks a scratchpad entry, sorts it in
 * by altitude and closes gaps on a clear, and the derived pages call it from their Update. An
 * update draws the frame and the lines first and then acts on a key, so a change shows on the next
 * pass. Directions are held as the way the wind blows towards, speeds in metres per second and
 * altitudes in metres; entry and display convert. BindPlan must succeed before a list can be
 * reached.
 */
#include "mcdu/pages_prog/WindPages.h"

#include "mcdu/pages_prog/FullBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "performance/PerformanceManager.h"

namespace {

constexpr const char* kWindFormatHelp = "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN";
constexpr const char* kWindPartsHelp = "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, that is DIR/SPD/ALT";
constexpr const char* kWindSpeedHelp = "Wind Entry expected to be NNN/NNN/FLNNN or NNN/NNN/NNNNN, (0<Spd<200 knts)";
constexpr const char* kWindFullHelp = "Wind list is full, no line above the last one";
constexpr const char* kSatFirstHelp = "First entry must be nn/FLnnn eg -45/FL350";
constexpr const char* kSatNextHelp = "First entry must be nn/FLnnn eg -45/FL350, thereafter /FL340 etc";

using Block = char[12][25];

void SetBlockLine(Block& block, int row, bool label, int column, const char* text)
{
    char* line = block[row * 2 + (label ? 0 : 1)];
    const int length = static_cast<int>(std::strlen(text));
    // Blanks fill the gap up to the column, as a zero there would end the line early. "NEXT" at
    // column 20 of an empty line gets 20 blanks before it and fills the line to its 24 characters.
    for (int i = static_cast<int>(std::strlen(line)); i < column; ++i)
        line[i] = ' ';
    for (int i = 0; i < length && column + i < 24; ++i)
        line[column + i] = text[i];
    const int end = column + length < 24 ? column + length : 24;
    if (static_cast<int>(std::strlen(line)) < end)
        line[end] = '\0';
}

} // namespace

// ------------------------------------------------------------------ list operations

CWindPage::CWindPage()
    : CMcduBasePage("%Z% CWindPage Zelk_P_0010_64 Wind.cpp $Revision: 1.0 $",
                    "%Z% CWindPage Zelk_P_0010_64 Wind.h $Revision: 1.0 $")
{}

CWindPage::CWindPage(const char* cppIdent, const char* hIdent) : CMcduBasePage(cppIdent, hIdent) {}

CWindPage::~CWindPage() = default;

// The managers and the secondary-plan flag are set only once the base has initialised; after a
// failure they keep their earlier values.
bool CWindPage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                         CPerformanceManager* performance, bool sec)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_performanceManager = performance;
    m_isSec = sec;
    return true;
}

// Gives null for an unknown kind or before shared data is bound. The other list methods rely on
// this one check before they touch the shared data.
FmcWindEntry* CWindPage::List(int kind)
{
    if (!m_fmcSharedData)
        return nullptr;
    switch (kind) {
    case kClimb: return m_fmcSharedData->ClimbWinds;
    case kCruise: return m_fmcSharedData->CruiseWinds;
    case kDescent: return m_fmcSharedData->DescentWinds;
    case kHistory: return m_fmcSharedData->HistoryWinds;
    default: return nullptr;
    }
}

// Reads the shared data without a check, so call List first and stop on null, as the callers here
// do. A null result means that the kind has no stored count to update.
int* CWindPage::Count(int kind)
{
    switch (kind) {
    case kClimb: return &m_fmcSharedData->ClimbWindCount;
    case kCruise: return &m_fmcSharedData->CruiseWindCount;
    case kDescent: return &m_fmcSharedData->DescentWindCount;
    default: return nullptr; // the history list is counted where it is drawn
    }
}

// Entered lines are kept together from the top by insert and clear, so this count is also the row
// of the first free line.
int CWindPage::CountEntered(const FmcWindEntry* list)
{
    int n = 0;
    for (int i = 0; i < kLines; ++i)
        if (list[i].Entered)
            ++n;
    return n;
}

// Draws the entered lines plus one empty bracket line below them as the place for the next entry.
// With two winds entered, rows 0 and 1 show winds, row 2 shows brackets and later rows draw
// nothing.
void CWindPage::ShowWindLine(int row, int kind, uint8_t colour)
{
    const FmcWindEntry* list = List(kind);
    if (!list || row < 0 || row >= kLines || row > CountEntered(list))
        return;
    const FmcWindEntry& line = list[row];
    if (!line.Entered) {
        SendText(Item("[ ] /[ ]/[ ]", kMcduCyan, true, row, 0));
        return;
    }
    char text[25];
    // The stored direction is turned round again for display: a wind entered from 240 is held as
    // 060 and drawn as 240.
    FormatText(text, sizeof text, "%03d%c/%03d/%.7s", static_cast<int>(ReciprocalCourse(line.Direction)), '^',
               static_cast<int>(line.Speed / kMetresPerSecondPerKnot), line.Text);
    SendText(Item(text, colour, true, row, 0));
}

// Pass the entry to have it quoted in the help text, or null to give the help alone. The
// scratchpad shows the same range message either way.
void CWindPage::RefuseWind(const char* help, const char* entry)
{
    if (entry) {
        char text[sizeof FmcHelpBuffer::Text];
        FormatText(text, sizeof text, "scratch pad entry was  %s %s", entry, help);
        SetHelpMessage(text);
    } else {
        SetHelpMessage(help);
    }
    ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
}

// Checks an entry such as 240/35/FL350 and hands it to InsertWind. The key only shows that a list
// line was pressed: the altitude decides the row, whichever of the keys was used.
bool CWindPage::EnterWindLine(int kind, McduKey key, const char* text)
{
    if (!text || !*text || IsClr(text))
        return false;
    // The range test needs the left keys to be consecutive in McduKey. L5 is left out for cruise
    // because that page uses its fifth line for SAT and altitude.
    if (key < McduKey::kL1 || key > McduKey::kL5 || (key == McduKey::kL5 && kind == kCruise))
        return false;
    // Eight characters is the shortest form let through, such as 0/0/FL50.
    if (std::strlen(text) < 8) {
        RefuseWind(kWindFormatHelp, nullptr);
        return false;
    }
    // Only digits, slashes and the letters F and L pass, so a sign, a blank or a decimal point is
    // refused before the split.
    for (const char* c = text; *c; ++c) {
        if (*c != '/' && *c != 'F' && *c != 'L' && (*c < '0' || *c > '9')) {
            RefuseWind(kWindPartsHelp, nullptr);
            return false;
        }
    }
    // The parts are split by hand so that an empty part keeps its place.
    char parts[4][26]{};
    int count = 0;
    int length = 0;
    for (const char* c = text;; ++c) {
        if (*c == '/' || *c == '\0') {
            // Parts beyond the fourth are still counted but not stored, which keeps the writes
            // inside the array while the count test below can refuse the entry. The 25-character
            // limit leaves room for each part's terminator.
            if (count < 4)
                parts[count][length] = '\0';
            ++count;
            length = 0;
            if (*c == '\0')
                break;
        } else if (count < 4 && length < 25) {
            parts[count][length++] = *c;
        }
    }
    if (count != 3) {
        RefuseWind(kWindPartsHelp, nullptr);
        return false;
    }
    // An entry without a direction, such as /35/FL350, is dropped without a message; a missing
    // speed is treated the same way below.
    if (!parts[0][0])
        return false;
    int direction = 0;
    // The digit test comes first, so atoi runs only on a part made of digits. Both 0 and 360 are
    // accepted.
    if (!IsAllDigits(parts[0]) || (direction = std::atoi(parts[0])) > 360) {
        RefuseWind(kWindPartsHelp, text);
        return false;
    }
    if (!parts[1][0])
        return false;
    int speed = 0;
    if (!IsAllDigits(parts[1]) || (speed = std::atoi(parts[1])) > 200) {
        RefuseWind(kWindSpeedHelp, text);
        return false;
    }
    // The altitude reader takes a scratchpad entry, so the third part is wrapped in one with a
    // slash in front: FL350 goes in as /FL350.
    McduScratchpadEntry altitudeEntry{};
    FormatText(altitudeEntry.Text, sizeof altitudeEntry.Text, "/%s", parts[2]);
    altitudeEntry.HasEntry = true;
    AltitudeConstraintEntry altitude{&altitudeEntry, 0.0, false, false};
    if (!ReadAltitudeEntry(altitude)) {
        RefuseWind(kWindPartsHelp, text);
        return false;
    }
    return InsertWind(kind, direction, speed * kMetresPerSecondPerKnot, altitude.Altitude);
}

// Takes the direction the wind comes from, the speed in metres per second and the altitude in
// metres, and keeps the list in rising altitude. Returns false without a change when the kind has
// no list or no line is left above the last one.
bool CWindPage::InsertWind(int kind, double fromDirection, double speed, double altitude)
{
    FmcWindEntry* list = List(kind);
    if (!list)
        return false;
    // Stops at the first free line or the first wind not below the new one. With FL050, FL150 and
    // FL250 held, FL200 gets position 2 and FL250 moves to 3. An equal altitude does not replace
    // the old line: the new one goes in before it.
    int position = 0;
    while (position < kLines && list[position].Entered && list[position].Altitude < altitude)
        ++position;
    // A full list has no line above its last one: the entry is refused
    // rather than written past the list.
    if (position == kLines) {
        RefuseWind(kWindFullHelp, nullptr);
        return false;
    }
    // Lines move down from the end so that none is overwritten before it is copied. In a full list
    // the last line, the highest wind, drops out. A free line at the position needs no move.
    if (list[position].Entered)
        for (int i = kLines - 1; i > position; --i)
            list[i] = list[i - 1];
    FmcWindEntry& line = list[position];
    line = FmcWindEntry{};
    line.Direction = ReciprocalCourse(fromDirection);
    line.Speed = speed;
    line.Altitude = altitude;
    line.Entered = true;
    char text[8];
    FormatAltitude(text, sizeof text, altitude);
    CopyText(line.Text, text, sizeof line.Text);
    // Counted afresh rather than increased by one, since an insert into a full list leaves the
    // number unchanged.
    if (int* count = Count(kind))
        *count = CountEntered(list);
    ++m_fmcSharedData->WindChangeCount;
    // The waypoint is held by its unique id and turned into a slot only now, as propagation works
    // on slots. The id stays -1 unless the cruise page found a waypoint, and then nothing is
    // propagated.
    if (kind == kCruise && m_routeManager && m_pageWaypointId >= 0)
        PropagateCruiseWind(m_routeManager->GetWayPointSlot(m_pageWaypointId));
    return true;
}

// Removes a line only when the clear state is held for this side and the scratchpad text is CLR;
// otherwise nothing happens.
void CWindPage::ClearWindLine(int kind, McduKey key, const char* text)
{
    FmcWindEntry* list = List(kind);
    if (!list || !m_fmcSharedData->ClearHeld[GetSide()] || key < McduKey::kL1 || key > McduKey::kL5 || !text ||
        !IsClr(text))
        return;
    // Later lines move up by one, which keeps the entered winds together and in altitude order.
    // The last line is then emptied, as it would otherwise remain as a duplicate.
    for (int i = KeyRow(key); i < kLines - 1; ++i)
        list[i] = list[i + 1];
    list[kLines - 1] = FmcWindEntry{};
    CopyText(list[kLines - 1].Text, "  ", sizeof list[kLines - 1].Text);
    if (int* count = Count(kind))
        *count = CountEntered(list);
}

void CWindPage::ClearWindList(int kind)
{
    FmcWindEntry* list = List(kind);
    if (!list)
        return;
    for (int i = 0; i < kLines; ++i) {
        list[i] = FmcWindEntry{};
        CopyText(list[i].Text, "  ", sizeof list[i].Text);
    }
    if (int* count = Count(kind))
        *count = 0;
}

// Gives the wind calculated at the waypoint in this slot to the cruise waypoints from there to the
// top of descent. Does nothing when the plan has no top of descent or the starting waypoint is not
// in cruise.
void CWindPage::PropagateCruiseWind(int slot)
{
    if (!m_routeManager || !m_performanceManager || slot < 0)
        return;
    waypoint tod{};
    if (!m_routeManager->GetTodWayPoint(tod))
        return;
    CWayPoint* first = m_routeManager->GetWayPoint(slot);
    if (!first || first->GetPhase() != POF_CRUISE)
        return;
    // The calculation must come before the two reads, which pick up the waypoint's wind to copy
    // onwards.
    m_performanceManager->CalculateWaypointWind(first);
    const double speed = first->GetWindSpeed();
    const double direction = first->GetWindDirection();
    const int n = m_routeManager->GetNumberOfWayPoints();
    for (int i = slot; i < n; ++i) {
        CWayPoint* w = m_routeManager->GetWayPoint(i);
        // A missing waypoint or the top of descent ends the walk, while a waypoint in another
        // phase is only passed over.
        if (!w || w->GetType() == TOD_WAYPOINT)
            break;
        if (w->GetPhase() == POF_CRUISE)
            w->SetWind(speed, direction);
    }
}

// ------------------------------------------------------------------ CLIMB WIND

CWindClimbPage::CWindClimbPage()
    : CWindPage("%Z% CWindClimbPage Zelk_P_0010_61 WindClimbPage.cpp $Revision: 1.0 $",
                "%Z% CWindClimbPage Zelk_P_0010_61 WindClimbPage.h $Revision: 1.0 $")
{}

void CWindClimbPage::ShowPageData()
{
    // Update reads this flag when it handles R1, so the page must be drawn before the keys are
    // looked at. The prompt is offered only for the active plan in preflight.
    m_historyPrompt = !IsSec() && m_fmcSharedData->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Preflight);
    if (m_historyPrompt) {
        SendText(Item("HSITORY", kMcduWhite, false, 0, 17, true));
        SendText(Item("WIND", kMcduGreen, true, 0, 19));
        SendText(Item(">", kMcduWhite, true, 0, 23));
    }
    for (int row = 0; row < kLines; ++row)
        ShowWindLine(row, kClimb, m_readOnly ? kMcduGreen : kMcduCyan);
}

McduPageId CWindClimbPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight);
    // The range test depends on the order of the FmgsPof values. From climb to go-around the list
    // is drawn green and the line keys no longer change it.
    m_readOnly = phase >= FmgsPof::Climb && phase <= FmgsPof::GoAround;
    SendTitle(Item(IsSec() ? "SEC CLIMB WIND" : "CLIMB WIND", kMcduWhite, true, 0, 0));
    Block block{};
    SetBlockLine(block, 0, true, 0, " TRU  WIND/ALT");
    SetBlockLine(block, 1, true, 19, "WIND");
    SetBlockLine(block, 1, false, 16, "REQUEST");
    SetBlockLine(block, 4, true, 20, "NEXT");
    SetBlockLine(block, 4, false, 18, "PHASE>");
    SendFullBlock(*this, block, kMcduWhite);
    // The wind lines go out after the block, because the block holds all twelve lines, blank ones
    // included. Drawing also needs m_readOnly, set above, for the colour.
    ShowPageData();
    McduPageId next = currentPageId;
    // A press acts once: m_keyReleased stays false while a key is held and turns true only after
    // an update with no key.
    if (m_keyReleased && key != McduKey::kNone) {
        if (!m_readOnly) {
            // Both calls can take the same text without both acting on it, since the clear needs
            // CLR and the entry refuses it.
            ClearWindLine(kClimb, key, scratchpad);
            EnterWindLine(kClimb, key, scratchpad);
        }
        if (key == McduKey::kR1 && m_historyPrompt)
            next = McduPageId::kHistoryWind;
        else if (key == McduKey::kR5)
            next = SecOr(McduPageId::kCruiseWind, McduPageId::kSecCruiseWind);
    }
    TakeScratchpad(scratchpad);
    m_keyReleased = key == McduKey::kNone;
    return next;
}

// ------------------------------------------------------------------ CRUISE WIND

CWindCruisePage::CWindCruisePage()
    : CWindPage("%Z% CWindCruisePage Zelk_P_0010_63 WindCruisePage.cpp $Revision: 1.0 $",
                "%Z% CWindCruisePage Zelk_P_0010_63 WindCruisePage.h $Revision: 1.0 $")
{}

void CWindCruisePage::ShowPageData()
{
    // Four rows only: the fifth line belongs to the SAT and altitude pair.
    for (int row = 0; row < 4; ++row)
        ShowWindLine(row, kCruise, kMcduCyan);
    if (m_satAltEntered) {
        char text[25];
        FormatText(text, sizeof text, "%d/%s", m_sat, m_satAltitude);
        SendText(Item(text, kMcduGreen, true, 4, 1));
    }
}

// Accepts whole degrees from -99 to 0 with an optional sign, and stores m_sat only on success. -45
// is taken, while 45 without its minus sign is refused as above the limit.
bool CWindCruisePage::CheckSatRange(const char* text)
{
    const char* digits = (*text == '-' || *text == '+') ? text + 1 : text;
    if (!*digits || !IsAllDigits(digits)) {
        SetHelpMessage(kSatFirstHelp);
        m_log.LogPrintf("CWindCruisePage::UpdateSatAlt->Format Error %s", text);
        ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    const int value = std::atoi(text);
    const char* help = value < -99 ? "SAT below limit of -99" : value > 0 ? "SAT above limit of 0" : nullptr;
    if (help) {
        SetHelpMessage(help);
        m_log.LogPrintf("CWindCruisePage::UpdateSatAlt->Range Error %s", text);
        ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    m_sat = value;
    return true;
}

// The flight level is converted only to prove that it can be read; the page keeps the typed text,
// which is what it draws.
bool CWindCruisePage::ParseNextSatAlt(const char* text)
{
    double metres = 0.0;
    if (!GetFlightLevel(text, metres)) {
        SetHelpMessage(kSatNextHelp);
        m_log.LogPrintf("CWindCruisePage::UpdateSatAlt->Format Error %s", text);
        ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    CopyText(m_satAltitude, text, sizeof m_satAltitude);
    return true;
}

// The first entry must bring both values, as in -45/FL350. After that /FL340 changes the altitude
// alone and -50 the temperature alone.
void CWindCruisePage::UpdateSatAlt(const char* text)
{
    if (!text || !*text || IsClr(text))
        return;
    const char* slash = std::strchr(text, '/');
    char temperature[5];
    char altitude[10];
    // The copy size includes the terminator: in -45/FL350 the slash is at index 3, so size 4
    // yields -45. The cap at five bytes shortens a longer text to fit, so -1000 becomes -100 and
    // still fails the range check.
    CopyText(temperature, text,
             slash ? static_cast<int>(std::min<size_t>(slash - text + 1, sizeof temperature))
                   : static_cast<int>(sizeof temperature));
    CopyText(altitude, slash ? slash + 1 : "", sizeof altitude);
    if (!m_satAltEntered) {
        if (!slash || slash == text) {
            SetHelpMessage(kSatFirstHelp);
            m_log.LogPrintf("CWindCruisePage::UpdateSatAlt->Format Error %s", text);
            ShowScratchpadMessage("FORMAT ERROR", 0);
            return;
        }
        // CheckSatRange has already stored the new temperature when the altitude is tested, so the
        // old one is put back if the altitude fails. The first entry thus takes effect whole or
        // not at all.
        const int keep = m_sat;
        if (!CheckSatRange(temperature))
            return;
        if (!ParseNextSatAlt(altitude)) {
            m_sat = keep;
            return;
        }
        m_satAltEntered = true;
        return;
    }
    if (slash == text)
        ParseNextSatAlt(altitude);
    else
        CheckSatRange(temperature);
}

McduPageId CWindCruisePage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    McduTextItem title = Item(" CRUISE WIND AT", kMcduWhite, true, 0, 0);
    // Padding to 24 characters makes the title cover its whole row before the waypoint name is
    // sent separately at column 16, where up to eight characters just fit.
    for (int i = static_cast<int>(std::strlen(title.Text)); i < 24; ++i)
        title.Text[i] = ' ';
    title.Text[24] = '\0';
    SendTitleText(title);
    // The waypoint chosen on F-PLN: named in the title, and where cruise winds start down the plan.
    m_pageWaypointId = -1;
    waypoint w{};
    if (m_routeManager && m_fmcSharedData->VertRevWaypoint >= 0 &&
        m_routeManager->GetWayPointData(m_fmcSharedData->VertRevWaypoint, w)) {
        char name[9];
        FormatText(name, sizeof name, "%.8s", w.Name);
        SendTitleText(Item(name, IsSec() ? kMcduWhite : kMcduGreen, true, 0, 16));
        m_pageWaypointId = w.UniqueId;
    }
    Block block{};
    SetBlockLine(block, 0, true, 0, " T.WIND/ALT");
    SetBlockLine(block, 1, true, 19, "WIND");
    SetBlockLine(block, 1, false, 16, "REQUEST");
    SetBlockLine(block, 3, true, 20, "PREV");
    SetBlockLine(block, 3, false, 18, "PHASE>");
    SetBlockLine(block, 4, true, 0, " SAT / ALT          NEXT");
    SetBlockLine(block, 4, false, 18, "PHASE>");
    SetBlockLine(block, 5, false, 0, "<RETURN");
    SendFullBlock(*this, block, kMcduWhite);
    ShowPageData();
    McduPageId next = currentPageId;
    if (m_keyReleased && key != McduKey::kNone) {
        ClearWindLine(kCruise, key, scratchpad);
        EnterWindLine(kCruise, key, scratchpad);
        // EnterWindLine turns L5 away for cruise, so text entered there reaches only the SAT and
        // altitude check.
        if (key == McduKey::kL5)
            UpdateSatAlt(scratchpad);
        if (key == McduKey::kR4)
            next = SecOr(McduPageId::kClimbWind, McduPageId::kSecClimbWind);
        else if (key == McduKey::kR5)
            next = SecOr(McduPageId::kDescentWind, McduPageId::kSecDescentWind);
        else if (key == McduKey::kL6)
            next = McduPageId::kBack;
    }
    TakeScratchpad(scratchpad);
    m_keyReleased = key == McduKey::kNone;
    return next;
}

// ------------------------------------------------------------------ DESCENT WIND

CWindDescentPage::CWindDescentPage()
    : CWindPage("%Z% CWindDescentPage Zelk_P_0010_62 WindDescentPage.cpp $Revision: 1.0 $",
                "%Z% CWindDescentPage Zelk_P_0010_62 WindDescentPage.h $Revision: 1.0 $")
{}

void CWindDescentPage::ShowPageData()
{
    for (int row = 0; row < kLines; ++row)
        ShowWindLine(row, kDescent, m_readOnly ? kMcduGreen : kMcduCyan);
}

McduPageId CWindDescentPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight);
    m_readOnly = phase >= FmgsPof::Descent && phase <= FmgsPof::GoAround;
    // Set before drawing because it governs both the PREV PHASE label and the R4 key below: once
    // descent begins, neither is available.
    m_prevPrompt = phase >= FmgsPof::Undetermined && phase <= FmgsPof::Cruise;
    SendTitle(Item(IsSec() ? "SEC DESCENT WIND" : "DESCENT WIND", kMcduWhite, true, 0, 0));
    Block block{};
    SetBlockLine(block, 0, true, 0, " TRU  WIND/ALT");
    SetBlockLine(block, 1, true, 19, "WIND");
    SetBlockLine(block, 1, false, 16, "REQUEST");
    // One PREV label, where the prompt's own drawing puts it.
    if (m_prevPrompt) {
        SetBlockLine(block, 3, true, 19, "PREV");
        SetBlockLine(block, 3, false, 18, "PHASE>");
    }
    SendFullBlock(*this, block, kMcduWhite);
    ShowPageData();
    McduPageId next = currentPageId;
    if (m_keyReleased && key != McduKey::kNone) {
        if (!m_readOnly) {
            ClearWindLine(kDescent, key, scratchpad);
            EnterWindLine(kDescent, key, scratchpad);
        }
        if (key == McduKey::kR4 && m_prevPrompt)
            next = SecOr(McduPageId::kCruiseWind, McduPageId::kSecCruiseWind);
    }
    TakeScratchpad(scratchpad);
    m_keyReleased = key == McduKey::kNone;
    return next;
}

McduPageId CWindPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    SendTitle(Item("HISTORY WIND", kMcduWhite, true, 0, 0));
    const Block block{};
    SendFullBlock(*this, block, kMcduWhite);
    TakeScratchpad(scratchpad);
    // Worked out before m_keyReleased is updated, as it needs the state from the previous pass to
    // tell a new press from a held one.
    const McduPageId next = m_keyReleased && key == McduKey::kR6 ? McduPageId::kBack : currentPageId;
    m_keyReleased = key == McduKey::kNone;
    return next;
}

// ------------------------------------------------------------------ HISTORY WIND

CWindHistoryPage::CWindHistoryPage()
    : CWindPage("%Z% CWindHistoryPage Zelk_P_0010_64 WindHistoryPage.cpp $Revision: 1.0 $",
                "%Z% CWindHistoryPage Zelk_P_0010_64 WindHistoryPage.h $Revision: 1.0 $")
{
    struct Start {
        const char* Text;
        double Feet;
        double Direction;
        double Knots;
    };
    // Starting winds in feet and knots, converted below to the units of the lists: 15000 ft is
    // stored as about 4572 m.
    static constexpr Start kStart[3] = {
        {"FL050", 5000.0, 50.0, 20.0}, {"FL150", 15000.0, 55.0, 28.0}, {"FL250", 25000.0, 55.0, 33.0}};
    for (int i = 0; i < 3; ++i) {
        FmcWindEntry& line = m_own[i];
        CopyText(line.Text, kStart[i].Text, sizeof line.Text);
        line.Altitude = kStart[i].Feet * kMetresPerFoot;
        line.Direction = kStart[i].Direction;
        line.Speed = kStart[i].Knots * kMetresPerSecondPerKnot;
        line.Entered = true;
    }
    m_ownCount = 2;
}

// Copies the whole descent list with its count into the page's own list, then publishes it. The
// own copy is also what INSERT uses, so updating the shared history alone would not be enough.
void CWindHistoryPage::RecordDescentWinds()
{
    if (!m_fmcSharedData)
        return;
    std::memcpy(m_own, m_fmcSharedData->DescentWinds, sizeof m_own);
    m_ownCount = m_fmcSharedData->DescentWindCount;
    PublishHistoryWinds();
}

// Overwrites the complete shared history list from m_own. The byte copy needs the shared array to
// have the same entry type and at least kLines entries.
void CWindHistoryPage::PublishHistoryWinds()
{
    if (!m_fmcSharedData)
        return;
    std::memcpy(m_fmcSharedData->HistoryWinds, m_own, sizeof m_own);
}

void CWindHistoryPage::ShowPageData()
{
    for (int row = 0; row < kLines; ++row)
        ShowWindLine(row, kHistory, kMcduCyan);
}

McduPageId CWindHistoryPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    // The starting winds are filled in by the constructor, before shared data is bound, so they
    // are published on the first update. This must precede the drawing, which reads the shared
    // list.
    if (!m_isSetUp) {
        PublishHistoryWinds();
        m_isSetUp = true;
    }
    SendTitle(Item("HISTORY WIND", kMcduWhite, true, 0, 0));
    Block block{};
    SetBlockLine(block, 5, false, 0, "<CLIMB WIND      INSERT*");
    SendFullBlock(*this, block, kMcduWhite);
    ShowPageData();
    McduPageId next = currentPageId;
    if (m_keyReleased && key != McduKey::kNone) {
        // INSERT replaces the whole climb list rather than merging into it, so climb winds entered
        // before are lost. L6 leaves the page without touching them.
        if (key == McduKey::kR6) {
            std::memcpy(m_fmcSharedData->ClimbWinds, m_own, sizeof m_own);
            m_fmcSharedData->ClimbWindCount = m_ownCount;
            ++m_fmcSharedData->WindChangeCount;
        }
        if (key == McduKey::kL6 || key == McduKey::kR6)
            next = McduPageId::kClimbWind;
    }
    TakeScratchpad(scratchpad);
    m_keyReleased = key == McduKey::kNone;
    return next;
}
