// The MCDU bezel: set-up of the keys and lamps, the panel step with its key
// scan, scratchpad, CLR hold-down and message take-over, and the key log.
#include "mcdu/McduPanel.h"

#include <cstring>

#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"

namespace {
const char* kSourceIdent = "$Id: McduPanel.cpp kestro 1.0 Zelk-P-0001-03-2017 $";
const char* kHeaderIdent = "$Id: McduPanel.h kestro 1.0 Zelk-P-0001-03-2017 $";

struct KeyPlace {
    const char* name;
    int x, y;
};

// L1..L6 then R1..R6.
constexpr int kLineKeyY[2][6] = {{68, 91, 112, 136, 158, 179}, {70, 91, 115, 137, 158, 179}};
// One x for each column. Key 8 is in the right column (8 is above 5) in row 8 % 6 = 2, so it sits
// at x 278, y 115.
constexpr int kLineKeyX[2] = {14, 278};

// Left, Up, Right, Down.
constexpr KeyPlace kSlewKeyTable[CMcduPanel::kSlewKeys] = {
    {"Buttons\\McduLeft", 47, 307},
    {"Buttons\\McduUp", 87, 307},
    {"Buttons\\McduRight", 47, 335},
    {"Buttons\\McduDown", 87, 335},
};

// The code sits beside the key's place, so rows can be reordered without changing what a key
// sends. Pressing a McduBlank key, whose code is kNone, still counts as a page key and ends the
// step, but sends and logs nothing.
struct PageKeyPlace {
    const char* name;
    int x, y;
    McduFunctionKey code;
};
constexpr PageKeyPlace kPageKeyTable[CMcduPanel::kPageKeys] = {
    {"Buttons\\McduDir", 47, 223, McduFunctionKey::kDir},
    {"Buttons\\McduProg", 87, 223, McduFunctionKey::kProg},
    {"Buttons\\McduPerf", 130, 223, McduFunctionKey::kPerf},
    {"Buttons\\McduInit", 170, 223, McduFunctionKey::kInit},
    {"Buttons\\McduData", 210, 223, McduFunctionKey::kData},
    {"Buttons\\McduFPlan", 47, 251, McduFunctionKey::kFlightPlan},
    {"Buttons\\McduRadNav", 87, 251, McduFunctionKey::kRadNav},
    {"Buttons\\McduFuel", 130, 251, McduFunctionKey::kFuelPred},
    {"Buttons\\McduSec", 170, 251, McduFunctionKey::kSecFlightPlan},
    {"Buttons\\McduBlank", 210, 251, McduFunctionKey::kNone},
    {"Buttons\\McduMenu", 250, 251, McduFunctionKey::kMcduMenu},
    {"Buttons\\McduAprt", 47, 279, McduFunctionKey::kAirport},
    {"Buttons\\McduBlank", 87, 279, McduFunctionKey::kNone},
};

// The id is the character that the key types. The suffix completes the image name, as '-' or '/'
// cannot serve there: '-' uses "Buttons\\McduMinus". ScanCharacterKeys finds the overfly key by
// its position, kOverflyIndex, so rows must not be moved ahead of it without changing that
// constant.
struct CharacterKeyPlace {
    char id;
    const char* suffix;
    int x, y;
};
// In scan order: A..Z, minus, plus, overfly, 1..9, point, 0, slash.
constexpr CharacterKeyPlace kCharacterKeyTable[CMcduPanel::kCharacterKeys] = {
    {'A', "A", 130, 305},    {'B', "B", 161, 305}, {'C', "C", 192, 305},     {'D', "D", 223, 305},
    {'E', "E", 254, 305},    {'F', "F", 130, 334}, {'G', "G", 161, 334},     {'H', "H", 192, 334},
    {'I', "I", 223, 334},    {'J', "J", 254, 334}, {'K', "K", 130, 363},     {'L', "L", 161, 363},
    {'M', "M", 192, 363},    {'N', "N", 223, 363}, {'O', "O", 254, 363},     {'P', "P", 130, 392},
    {'Q', "Q", 161, 392},    {'R', "R", 192, 392}, {'S', "S", 223, 392},     {'T', "T", 254, 392},
    {'U', "U", 130, 421},    {'V', "V", 161, 421}, {'W', "W", 192, 421},     {'X', "X", 223, 421},
    {'Y', "Y", 254, 421},    {'Z', "Z", 130, 450}, {'-', "Minus", 161, 450}, {'+', "Plus", 192, 450},
    {';', "Ovfy", 223, 450}, {'1', "1", 37, 370},  {'2', "2", 67, 370},      {'3', "3", 99, 370},
    {'4', "4", 37, 400},     {'5', "5", 67, 400},  {'6', "6", 99, 400},      {'7', "7", 37, 430},
    {'8', "8", 67, 430},     {'9', "9", 99, 430},  {'.', "Point", 37, 460},  {'0', "0", 67, 460},
    {'/', "Slash", 99, 460},
};

// Lamps in set-up order (ids 0..3) and the slot each fills: top-left,
// top-right, bottom-left, bottom-right.
struct LightPlace {
    const char* name;
    int x, y;
    int slot;
};
// The row gives the id and the slot gives the place in m_lights. McduBotLeft is row 1 but goes
// into slot 2, the index that UpdateLights and kLampNames use for it.
constexpr LightPlace kLightTable[CMcduPanel::kLights] = {
    {"Lights\\McduTopLeft", 15, 348, 0},
    {"Lights\\McduBotLeft", 15, 388, 2},
    {"Lights\\McduTopRight", 288, 350, 1},
    {"Lights\\McduBotRight", 286, 381, 3},
};
// Indexed by slot, not by the row order of kLightTable.
const char* const kLampNames[CMcduPanel::kLights] = {"Top Left", "Top Right", "Bottom Left", "Bottom Right"};

// Indexed by McduKey code minus 1, so the order must follow that enum. The arrows run up, down,
// left, right here, unlike in the slew key table.
const char* const kLineKeyNames[16] = {"LSK_L01",  "LSK_L02",  "LSK_L03", "LSK_L04", "LSK_L05", "LSK_L06",
                                       "LSK_R01",  "LSK_R02",  "LSK_R03", "LSK_R04", "LSK_R05", "LSK_R06",
                                       "ARROW_UP", "ARROW_DN", "ARROW_L", "ARROW_R"};
// Indexed by McduFunctionKey code minus 1, an order that differs from that of kPageKeyTable.
const char* const kFunctionKeyNames[11] = {"DIR Key pressed\n",    "PROG Key pressed\n",      "PERF Key pressed\n",
                                           "INIT Key pressed\n",   "F-PLAN Key pressed\n",    "S-PLAN Key pressed\n",
                                           "RADNAV Key pressed\n", "FUEL PRED Key pressed\n", "MENU Key pressed\n",
                                           "ARPT Key pressed\n",   "DATA Key pressed\n"};

// Shared by all panels of the process, so the idents are registered once and not once for each
// side.
bool g_identsRegistered = false;
} // namespace

CMcduPanel::CMcduPanel() : BasePanel(kSourceIdent, kHeaderIdent)
{
    // With the swap on, the slew key with id 13 sends arrow down and id 15 sends arrow up; see
    // SendLineSelectKey.
    m_slewSwap = true;
    // 0 lies below the known function key codes, so the first page key differs from it and gets
    // logged.
    m_pageKeyLatch.Set(int32_t{0});
    m_pageKeyLatch.Accept();
}

CMcduPanel::~CMcduPanel() = default;

void CMcduPanel::RegisterVersions()
{
    if (g_identsRegistered)
        return;
    BasePanel::RegisterVersions();
    g_identsRegistered = true;
}

// Does more than test: it binds m_input and m_screen to the records of this side. Fits 7 to 9 and
// 10 to 13 use different records; for other fits the pointers stay as they were. m_side must be
// set first.
bool CMcduPanel::IsAircraftFitValid()
{
    SimBlock* sim = GetSharedMemory();
    if (sim == nullptr || m_side < 0 || m_side > 1)
        return false;
    const uint32_t side = static_cast<uint32_t>(m_side);
    if (m_aircraftFit >= 7 && m_aircraftFit <= 9) {
        m_input = &sim->Record(McduInputRecordsFit7[side]);
        m_screen = &sim->Record(McduScreenRecords[side]);
        return true;
    }
    if (m_aircraftFit >= 10 && m_aircraftFit <= 13) {
        m_input = &sim->Record(McduInputRecords[side]);
        m_screen = &sim->Record(McduScreenCopies[side]);
        return true;
    }
    return false;
}

// ---- Set-up ----------------------------------------------------------------------

bool CMcduPanel::Initialise(const char* folder, int yOffset, int xOffset, int side, double scale)
{
    SetScale(scale);
    m_report.SetErrorText("Initialising Mcdu Panel Items");
    if (folder == nullptr)
        folder = "";
    // Records exist for the two sides only.
    if (side < 0 || side > 1) {
        m_report.ReportError("CMcduPanel::Initialise", "No MCDU records for side", side);
        return false;
    }
    // Stored before ReadyToInitialise is called, because IsAircraftFitValid chooses the shared
    // records by it.
    m_side = side;
    m_clrHoldState = 0;
    m_clrHoldCount = 0;
    m_x = xOffset;
    m_y = yOffset;
    if (!ReadyToInitialise("CMcduPanel"))
        return false;
    if (!InitialiseLights(folder) || !InitialiseKeys(folder))
        return false;
    m_scratchpadShown = false;
    return true;
}

// Common set-up for the keys of all kinds. Ids need to be unique only within a scan: page keys
// start again from 0, which does no harm since ScanPageKeys goes by index and not by id.
bool CMcduPanel::InitialiseKey(CButtonClass& key, int id, const char* folder, const char* name, int x, int y)
{
    ButtonSetupRecord r;
    r.id = id;
    r.folder = folder;
    r.name = name;
    r.momentary = 1;
    r.onOffStyle = 1;
    PlaceItem(r, x, y);
    if (!InitialiseItem(key, r))
        return false;
    key.SetLight(false, false);
    return true;
}

bool CMcduPanel::InitialiseLights(const char* folder)
{
    for (int i = 0; i < kLights; ++i) {
        const LightPlace& p = kLightTable[i];
        ButtonSetupRecord r;
        r.id = i;
        r.folder = folder;
        r.name = p.name;
        PlaceItem(r, p.x, p.y);
        LightClass& light = m_lights[p.slot];
        if (!InitialiseItem(light, r))
            return false;
        light.SetLight(false, false);
    }
    return true;
}

bool CMcduPanel::InitialiseKeys(const char* folder)
{
    for (int i = 0; i < kLineKeys; ++i) {
        const int side = i < 6 ? 0 : 1;
        if (!InitialiseKey(m_lineKeys[i], i, folder, "Buttons\\Lsk", kLineKeyX[side], kLineKeyY[side][i % 6]))
            return false;
    }
    for (int i = 0; i < kSlewKeys; ++i)
        if (!InitialiseKey(m_slewKeys[i], kLineKeys + i, folder, kSlewKeyTable[i].name, kSlewKeyTable[i].x,
                           kSlewKeyTable[i].y))
            return false;
    for (int i = 0; i < kPageKeys; ++i)
        if (!InitialiseKey(m_pageKeys[i], i, folder, kPageKeyTable[i].name, kPageKeyTable[i].x, kPageKeyTable[i].y))
            return false;
    // The character itself becomes the id; ScanCharacterKeys casts it back when the key is
    // pressed.
    for (int i = 0; i < kCharacterKeys; ++i) {
        const CharacterKeyPlace& k = kCharacterKeyTable[i];
        char name[64];
        FormatText(name, sizeof name, "Buttons\\Mcdu%s", k.suffix);
        if (!InitialiseKey(m_characterKeys[i], k.id, folder, name, k.x, k.y))
            return false;
    }
    // ScanClearKey asks this key directly and does not read its id, so -1 serves as a filler.
    if (!InitialiseKey(m_clearKey, -1, folder, "Buttons\\McduClr", 254, 450))
        return false;
    // Starts as released, so that the first press counts as a new one.
    m_clrLatch.Set(false);
    m_clrLatch.Accept();
    return true;
}

// ---- Panel step --------------------------------------------------------------------

void CMcduPanel::Update(const CockpitMouseRecord* mouse)
{
    // One step handles at most one kind of press, in the order line-select and slew, page,
    // character, CLR, and returns as soon as one is dealt with. The code after the CLR branch
    // therefore runs only when none of these scans reports a press, and that is where the
    // once-per-press state is rearmed.
    if (m_input == nullptr || m_screen == nullptr)
        return;
    ++m_stepCount;
    // Runs once a step to count down the time that MessageTaken stays raised.
    UpdateMessageAcknowledge(false);
    UpdateLights();

    // Line-select and slew keys act once per press.
    m_pressedKey = ScanLineSelectKeys(mouse);
    m_keyLatch.Set(m_pressedKey >= 0);
    if (m_keyLatch.BecameSet()) {
        SendLineSelectKey(m_pressedKey);
        return;
    }
    // With no line key down the scan has just written kNone, which rearms the key log. While a key
    // is held the log is already disarmed, so nothing is repeated.
    LogLineSelectKey(FromUnderlying<McduKey>(m_input->LineKey));
    if (ScanPageKeys(mouse))
        return;
    if (ScanCharacterKeys(mouse)) {
        m_scratchpadShown = true;
        // Blocks further characters until a step with nothing pressed, so holding a key types it
        // once.
        m_ready = false;
        return;
    }
    if (ScanClearKey(mouse)) {
        m_typedClear = false;
        // Must come before RaiseClearFlag, which relies on m_characterRemoved as set here. The
        // hold-down runs in each step that CLR is pressed, the flag is raised only on the first.
        ClearHoldDown();
        m_clrLatch.Set(true);
        if (m_clrLatch.BecameSet()) {
            m_log.LogPrintf("    <<<<<  %d Clr Pressed This Frame %s", m_stepCount, m_scratchpad);
            RaiseClearFlag();
        }
        return;
    }
    // Records the release, so that the next press of CLR raises its flag again.
    m_clrLatch.Set(false);
    m_clrLatch.Accept();
    m_ready = true;
    if (m_clrHoldState != 0)
        m_log.LogPrintf("----------------------- %d Nothing being Pressed %s", m_stepCount, m_scratchpad);
    m_clrHoldState = 0;
    // A typed CLR keeps its flag up for this whole turn of the pages.
    if (m_typedClear) {
        m_typedClear = false;
        return;
    }
    // Reached when nothing is pressed, which takes back both CLR flags. After a typed CLR this
    // happens one idle step later.
    SetClearRequest(false);
}

void CMcduPanel::RaiseClearFlag()
{
    // An empty scratchpad alone is not enough. With "A" in it, CLR removes the "A" and leaves it
    // empty, yet that press was spent on the text and goes out as ClrWithEntry. Only a CLR that
    // found nothing to remove becomes a ClrRequest.
    if (!m_characterRemoved && IsScratchpadEmpty()) {
        m_log.LogPrintf("----------------------- %d Request a CLR cmd to MCDU ", m_stepCount);
        SetClearRequest(true);
    } else {
        SetClearWithText();
    }
}

int CMcduPanel::ScanLineSelectKeys(const CockpitMouseRecord* mouse)
{
    int found = -1;
    // Stops at the first pressed key, so the lowest id wins and the keys after it are not updated
    // in this step.
    for (int i = 0; i < kLineKeys + kSlewKeys && found < 0; ++i) {
        CButtonClass& key = i < kLineKeys ? m_lineKeys[i] : m_slewKeys[i - kLineKeys];
        key.SetLightAndDraw(mouse, false, false);
        if (key.IsPressed())
            found = key.GetId();
    }
    // The code is withdrawn here and not where it is sent, so it stays in the record until the key
    // is let go.
    if (found < 0)
        m_input->LineKey = ToUnderlying(McduKey::kNone);
    return found;
}

// Ids 0 to 5 are the left keys, 6 to 11 the right ones, and 12 to 15 the slew keys in the order of
// kSlewKeyTable: left, up, right, down. Reordering that table changes what the arrows send.
void CMcduPanel::SendLineSelectKey(int id)
{
    // The entry is written before the key code, so that the code does not stand beside an older
    // text.
    CopyText(m_input->Scratchpad, m_scratchpad, sizeof m_input->Scratchpad);
    McduKey code = McduKey::kNone;
    if (id >= 0 && id <= 5)
        code = LeftKey(id);
    else if (id >= 6 && id <= 11)
        code = RightKey(id - 6);
    else if (id == 12)
        code = McduKey::kArrowLeft;
    else if (id == 14)
        code = McduKey::kArrowRight;
    else if (id == 13)
        code = m_slewSwap ? McduKey::kArrowDown : McduKey::kArrowUp;
    else if (id == 15)
        code = m_slewSwap ? McduKey::kArrowUp : McduKey::kArrowDown;
    m_input->LineKey = ToUnderlying(code);
    // Logged before the scratchpad is cleared, because the log line quotes the entry.
    LogLineSelectKey(code);
    // The typed entry has gone to the page; a message stays.
    if (IsLineSelectKey(code) && !m_messageFlag)
        ClearScratchpad();
}

bool CMcduPanel::ScanPageKeys(const CockpitMouseRecord* mouse)
{
    // Cleared at each scan, so a page key code is gone at the first scan that finds no key
    // pressed.
    m_input->PageKey = ToUnderlying(McduFunctionKey::kNone);
    for (int i = 0; i < kPageKeys; ++i) {
        m_pageKeys[i].SetLightAndDraw(mouse, false, false);
        if (m_pageKeys[i].IsPressed()) {
            m_input->PageKey = ToUnderlying(kPageKeyTable[i].code);
            LogFunctionKey(kPageKeyTable[i].code);
            return true;
        }
    }
    return false;
}

// Returns true for a held key even when AddScratchpadCharacter ignores it. Update then keeps
// m_ready off, so the hold does not type again.
bool CMcduPanel::ScanCharacterKeys(const CockpitMouseRecord* mouse)
{
    for (int i = 0; i < kCharacterKeys; ++i) {
        CButtonClass& key = m_characterKeys[i];
        key.SetLightAndDraw(mouse, false, false);
        if (!key.IsPressed())
            continue;
        // The overfly mark goes only into an empty scratchpad.
        if (i == kOverflyIndex && !IsScratchpadEmpty())
            continue;
        AddScratchpadCharacter(static_cast<char>(key.GetId()));
        return true;
    }
    return false;
}

bool CMcduPanel::ScanClearKey(const CockpitMouseRecord* mouse)
{
    // The mouse state serves only the log lines. Whether CLR counts as pressed is decided by the
    // key itself, further down.
    const bool buttonUp = mouse == nullptr || mouse->state != MOUSE_LEFT_DOWN;
    bool releaseNoted = false;
    if (buttonUp && m_clrHeld) {
        m_log.LogPrintf("----------------------- %d Clr Button is not pressed", m_stepCount);
        releaseNoted = true;
    }
    m_clearKey.SetLightAndDraw(mouse, false, false);
    if (m_clearKey.IsPressed()) {
        m_log.LogPrintf("----------------------- %d Clear Being Pressed %s Cntr = %d", m_stepCount, m_scratchpad,
                        m_clrHoldCount);
        // From here on the remaining text counts as an entry: the next character is appended to it
        // instead of replacing it, and a line-select key clears it.
        m_messageFlag = false;
        m_clrHeld = true;
        AllLightsOff();
        if (releaseNoted)
            m_log.LogPrintf("------------------>>>>>> %d Mouse button Up faliure", m_stepCount);
        return true;
    }
    if (m_clrHeld) {
        m_log.LogPrintf("----------------------- %d Clear Being Released %s", m_stepCount, m_scratchpad);
        m_clrHeld = false;
    }
    return false;
}

// ---- CLR -----------------------------------------------------------------------------

void CMcduPanel::ClearHoldDown()
{
    // State 0 is a fresh press and removes one character, state 2 counts the steps of the hold,
    // state 3 empties the scratchpad. With a limit of n, step 1 removes, steps 2 to n + 2 count,
    // and step n + 3 clears. Update returns the state to 0 when nothing is pressed.
    switch (m_clrHoldState) {
    case 0:
        m_clrHoldCount = 0;
        RemoveScratchpadCharacter();
        CopyScratchpadToInput();
        m_clrHoldState = 2;
        break;
    case 2:
        ++m_clrHoldCount;
        if (m_clrHoldCount > kHoldDownLimit)
            m_clrHoldState = 3;
        break;
    case 3:
        m_clrHoldCount = 0;
        ClearScratchpad();
        m_clrHoldState = 0;
        break;
    default: m_clrHoldState = 0; break;
    }
}

void CMcduPanel::SetClearRequest(bool on)
{
    // Lowering the request also withdraws ClrWithEntry. Testing the flag first keeps the log to
    // one line, though Update calls this in each idle step.
    if (m_input->ClrWithEntry != 0 && !on) {
        m_log.LogPrintf("----------------------- %d Clear Cancel Ack from MCDU %s", m_stepCount, m_scratchpad);
        m_input->ClrWithEntry = 0;
    }
    m_input->ClrRequest = on ? 1 : 0;
}

void CMcduPanel::SetClearWithText()
{
    // Raises one flag and lowers the other, so a CLR that was spent on text does not also read as
    // a bare CLR request.
    m_input->ClrWithEntry = 1;
    m_input->ClrRequest = 0;
}

// ---- Scratchpad ------------------------------------------------------------------------

void CMcduPanel::TypeCharacter(char c)
{
    if (m_input == nullptr || c == '\0')
        return;
    // '&' stands for the CLR key and so cannot be typed as a character.
    if (c == '&') {
        // A whole press of CLR at once: each typed CLR removes a character
        // and tells the pages, as a click on the key does.
        m_clrHoldState = 0;
        // State 0 beforehand selects the branch that removes a single character. Setting it again
        // afterwards keeps this press from starting a hold count.
        ClearHoldDown();
        m_clrHoldState = 0;
        m_messageFlag = false;
        AllLightsOff();
        RaiseClearFlag();
        // Makes the next idle Update skip lowering the flags, which would otherwise be lost at
        // once.
        m_typedClear = true;
        return;
    }
    // The keyboard types once per press itself: a typed character does not
    // wait for a panel step with nothing pressed.
    AppendToScratchpad(c);
    CopyScratchpadToInput();
    m_scratchpadShown = true;
    m_ready = false;
}

void CMcduPanel::AddScratchpadCharacter(char c)
{
    // The gate for the panel's own keys, which would otherwise repeat in each step of a press.
    // TypeCharacter bypasses it.
    if (!m_ready)
        return;
    AppendToScratchpad(c);
    CopyScratchpadToInput();
}

void CMcduPanel::AppendToScratchpad(char c)
{
    // A character typed over a message starts a new entry: appended to the
    // message it could only give a format error.
    if (m_messageFlag) {
        m_scratchpad[0] = '\0';
        m_messageFlag = false;
    }
    const size_t length = std::strlen(m_scratchpad);
    // A full scratchpad drops the character silently. The buffer needs room for kScratchpadLimit
    // characters and the terminator.
    if (length >= static_cast<size_t>(kScratchpadLimit))
        return;
    m_scratchpad[length] = c;
    m_scratchpad[length + 1] = '\0';
}

void CMcduPanel::RemoveScratchpadCharacter()
{
    const size_t length = std::strlen(m_scratchpad);
    // Set on an empty scratchpad too, so that RaiseClearFlag does not act on the result of an
    // earlier press.
    m_characterRemoved = length > 0;
    if (length == 0)
        return;
    m_scratchpad[length - 1] = '\0';
    m_log.LogPrintf("----------------------- %d RemoveScratchPadCharacrter -->Spad is now %s", m_stepCount,
                    m_scratchpad);
}

// Leaves the copy in the input record alone. SendLineSelectKey depends on this: the page can still
// read the entry after the panel has dropped it.
void CMcduPanel::ClearScratchpad()
{
    m_scratchpad[0] = '\0';
    m_scratchpadShown = false;
}

void CMcduPanel::CopyScratchpadToInput()
{
    if (m_input != nullptr)
        CopyText(m_input->Scratchpad, m_scratchpad, sizeof m_input->Scratchpad);
}

// ---- Messages and lamps ------------------------------------------------------------------

void CMcduPanel::RefreshScreenCopy()
{
    if (m_screen == nullptr)
        return;
    // The message is read from this copy, but acknowledged in the shared record.
    m_copy = *m_screen;
    TakeMessage();
}

void CMcduPanel::TakeMessage()
{
    // A message replaces whatever was typed. While m_messageFlag is set, the next character starts
    // a new entry and a line-select key does not clear the text. Comparing the text with CLR,
    // spaces aside, settles that flag.
    char text[sizeof m_copy.MessageText];
    CopyText(text, m_copy.MessageText, sizeof text);
    if (text[0] != '\0') {
        m_scratchpadShown = true;
        m_messageFlag = !CompareIgnoringSpaces(text, "CLR");
        m_messageColour = m_copy.MessageColour;
        CopyText(m_scratchpad, text, sizeof m_scratchpad);
        AcknowledgeMessage();
    }
    // A text that starts with '@' is an order to empty the scratchpad. The block above has already
    // copied it in, so this one has to undo that and must come second.
    if (text[0] == '@') {
        m_scratchpadShown = true;
        m_messageFlag = false;
        m_messageColour = m_copy.MessageColour;
        m_scratchpad[0] = '\0';
        AcknowledgeMessage();
    }
}

void CMcduPanel::AcknowledgeMessage()
{
    // Emptying the shared text keeps the next refresh from taking the same message again. m_screen
    // must be bound; RefreshScreenCopy tests it before coming here.
    m_screen->MessageText[0] = '\0';
    UpdateMessageAcknowledge(true);
}

void CMcduPanel::UpdateMessageAcknowledge(bool raise)
{
    if (m_input == nullptr)
        return;
    if (raise) {
        m_input->MessageTaken = 1;
        // The same call already counts this down to 4. The following calls reach 3, 2, 1 and 0
        // with MessageTaken still raised, and the fifth reaches -1 and lowers it. At rest the
        // count stays at -1.
        m_acknowledgeCount = 5;
    }
    if (m_acknowledgeCount >= 0)
        --m_acknowledgeCount;
    if (m_acknowledgeCount < 0)
        m_input->MessageTaken = 0;
}

void CMcduPanel::UpdateLights()
{
    const int32_t left = m_screen->LeftLamps;
    const int32_t right = m_screen->RightLamps;
    // Bit 0 asks for the top lamp and bit 1 for the bottom one, put here in slot order. LeftLamps
    // = 2 therefore asks for slot 2, "Bottom Left".
    const bool requests[kLights] = {(left & 1) != 0, (right & 1) != 0, (left & 2) != 0, (right & 2) != 0};
    for (int i = 0; i < kLights; ++i) {
        m_lampLatches[i].Set(requests[i]);
        // The lamp follows changes of its request and not the level, so that a lamp put out by CLR
        // stays out while the request is still up.
        if (m_lampLatches[i].BecameSet(false)) {
            m_lampStates[i] = true;
            m_log.LogPrintf("##MCDU PANEL %s Light Requested On", kLampNames[i]);
        } else if (m_lampLatches[i].BecameClear(false)) {
            m_lampStates[i] = false;
            m_log.LogPrintf("##MCDU PANEL %s Light Requested Off", kLampNames[i]);
        }
        m_lampLatches[i].Accept();
        m_lights[i].SetLight(m_lampStates[i], false);
    }
}

// The latches keep the last requests. A lamp put out here comes on again only after its request
// has dropped and been raised anew.
void CMcduPanel::AllLightsOff()
{
    for (bool& state : m_lampStates)
        state = false;
    for (LightClass& light : m_lights)
        light.SetLight(false, false);
    m_log.LogPrintf("##MCDU PANEL All lights Requested Off from CLR press");
}

// ---- Key log -----------------------------------------------------------------------------

void CMcduPanel::LogLineSelectKey(McduKey code)
{
    // Gives one log line for each press: the first call with a key disarms the log, and kNone,
    // seen once the key is released, arms it again.
    if (code == McduKey::kNone) {
        m_logArmed = true;
        return;
    }
    if (!m_logArmed)
        return;
    const bool known = code >= McduKey::kL1 && code <= McduKey::kArrowRight;
    // The lowest code, kL1, gives index 0. Codes outside the range get the fallback text and do
    // not index the table.
    const char* name = known ? kLineKeyNames[ToUnderlying(code) - 1] : nullptr;
    char line[128];
    FormatText(line, sizeof line, "%s pressed", name != nullptr ? name : "Uknown Lsk");
    if (!IsScratchpadEmpty())
        m_log.LogPrintf("%s With scratch pad entry : %s", line, m_scratchpad);
    else
        m_log.WriteLogLine(line);
    m_logArmed = false;
}

void CMcduPanel::LogFunctionKey(McduFunctionKey code)
{
    // Leaves before the latch, so a blank key does not replace the last code it holds.
    if (code == McduFunctionKey::kNone)
        return;
    m_pageKeyLatch.Set(ToUnderlying(code));
    if (!m_pageKeyLatch.Changed())
        return;
    const bool known = code >= McduFunctionKey::kDir && code <= McduFunctionKey::kData;
    const char* text = known ? kFunctionKeyNames[ToUnderlying(code) - 1] : "Unknown key pressed\n";
    m_log.LogPrintf("----%s", text);
}

// ---- Drawing ---------------------------------------------------------------------------

void CMcduPanel::Draw(CDC* dc)
{
    // Draws even if nothing has changed, and takes over a waiting message on the way.
    DrawPanel(dc, true);
}

// Returns true if the panel was drawn, false if it still looks as it did last time.
bool CMcduPanel::DrawIfChanged(CDC* dc)
{
    return DrawPanel(dc, false);
}

bool CMcduPanel::DrawPanel(CDC* dc, bool always)
{
    // The screen's copy and the message it takes over, whether drawn or not.
    TakeScreen();
    // Gathers the state of everything drawn below for comparison with the last drawing. A control
    // added to the drawing must be added here as well, or its changes alone will not bring about a
    // redraw.
    ControlsPrint shown;
    shown.AddAll(m_lineKeys);
    shown.AddAll(m_slewKeys);
    shown.AddAll(m_pageKeys);
    shown.AddAll(m_characterKeys);
    shown.Add(m_clearKey);
    shown.AddAll(m_lights);
    AddScreenPrint(shown.print);
    if (!shown.MustDraw(m_drawn, dc, always))
        return false;

    // The qualified call picks the base class drawing and bypasses any override in the button
    // class.
    for (CButtonClass& key : m_lineKeys)
        key.CBaseCockpitControl::Draw(dc);
    for (CButtonClass& key : m_slewKeys)
        key.CBaseCockpitControl::Draw(dc);
    for (CButtonClass& key : m_pageKeys)
        key.CBaseCockpitControl::Draw(dc);
    for (CButtonClass& key : m_characterKeys)
        key.CBaseCockpitControl::Draw(dc);
    m_clearKey.CBaseCockpitControl::Draw(dc);
    for (LightClass& light : m_lights)
        light.CBaseCockpitControl::Draw(dc);
    // If the screen could not be drawn, the stored print is reset, so the next comparison is not
    // made against a picture that was left incomplete.
    if (!DrawTakenScreen())
        m_drawn = DrawnPrint{};
    return true;
}
