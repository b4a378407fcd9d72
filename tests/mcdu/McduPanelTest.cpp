// The drawn MCDU: key places and codes, scratchpad, CLR, message take-over,
// lamps and the screen drawn through the picture's recording hook.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/PanelPosition.h"
#include "common/McduCodePrinters.h"
#include "common/PanelPictureFolder.h"
#include "common/TempFolder.h"
#include "foundation/SimBlock.h"
#include "mcdu/McduPanel.h"
#include "platform/Gdi.h"

namespace {

// Drives the drawn MCDU turn by turn as the cockpit does and checks the side's input record, the
// scratchpad, the lamps and the recorded drawing. Step places the pointer, lets the panel take in
// the screen record, then runs Update with the mouse; Type enters characters directly, without a
// turn. The tests play the part of the pages by writing messages, lamps and cells into Screen().
// Many effects last a set number of turns or need a turn with nothing pressed first, so the Idle
// and Release calls belong to what is being tested.
constexpr int kLeft = 780; // the captain's layout
constexpr int kTop = 200;

class McduPanelTest : public ::testing::Test {
protected:
    // The block must be handed to the panel class before Build, because Initialise ties the panel
    // to its records. The shared panel position is reset so that nothing carries over from an
    // earlier test.
    void SetUp() override
    {
        m_sim = std::make_unique<SimBlock>();
        m_sim->Clear();
        BasePanel::SetSharedMemory(m_sim.get());
        CPanelPosition::ResetShared();
        Build(PanelPictureFolder());
    }
    // The pointer is shared by the panel class and would otherwise still point at this test's
    // block after it is freed.
    void TearDown() override { BasePanel::SetSharedMemory(nullptr); }

    // Replaces the panel with a new one for side 0. The aircraft fit comes before Initialise,
    // which refuses a fit it does not know. A failed assertion here leaves only this helper, not
    // the calling test.
    void Build(const std::string& folder)
    {
        m_panel = std::make_unique<CMcduPanel>();
        m_panel->SetAircraftFit(13);
        ASSERT_TRUE(m_panel->Initialise(folder.c_str(), kTop, kLeft, 0)) << m_panel->GetErrorText();
    }
    // One panel turn as the cockpit manager makes it, the mouse at picture (x, y).
    void Step(int state, int x, int y)
    {
        // The same position goes to the shared pointer and into the mouse record. The screen copy
        // is refreshed before Update, so messages and lamps written by the test since the last
        // turn count in this one.
        CPanelPosition::SetPointer(0, 0, x, y);
        const CockpitMouseRecord mouse{state, x, y};
        m_panel->RefreshScreenCopy();
        m_panel->Update(&mouse);
    }
    void Idle() { Step(MOUSE_CLEAR, 0, 0); }
    // The button goes up where it went down, as it does under a pilot's hand.
    void Release(POINT p) { Step(MOUSE_CLEAR, p.x, p.y); }
    // Takes two turns, one with the button down and one with it up; the second ends the press, so
    // that the next one counts as new.
    void Click(POINT p)
    {
        Step(MOUSE_LEFT_DOWN, p.x, p.y);
        Release(p);
    }
    // Taken from the key's own rectangle, so the tests press the right spot whatever the size of
    // the key's picture.
    static POINT Centre(const CButtonClass& key)
    {
        RECT r;
        key.GetControlRect(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Goes past mouse and turns: the characters take effect at once, but flags that last for turns
    // do not run down here.
    void Type(const char* text)
    {
        for (const char* p = text; *p != '\0'; ++p)
            m_panel->TypeCharacter(*p);
    }
    McduInputRecord& In() { return m_sim->Record(McduInputRecords[0]); }
    McduKey LineKey() { return FromUnderlying<McduKey>(In().LineKey); }
    McduFunctionKey PageKey() { return FromUnderlying<McduFunctionKey>(In().PageKey); }
    McduScreenRecord& Screen() { return m_sim->Record(McduScreenCopies[0]); }
    // The length is bounded by 25, so a record text without a terminator is not read past that.
    std::string InputScratchpad() { return std::string(In().Scratchpad, strnlen(In().Scratchpad, 25)); }

    // Declared before the panel and so destroyed after it; the panel keeps a pointer to a record
    // in this block.
    std::unique_ptr<SimBlock> m_sim;
    std::unique_ptr<CMcduPanel> m_panel;
};

// One key with its place relative to the panel's corner and the codes a press should write. A
// typed value of 0 means no character; '&' stands for CLR and ';' for the overfly mark.
struct KeyCase {
    const char* what;
    int x, y; // panel pixels
    McduKey lineKey;
    McduFunctionKey pageKey;
    char typed;
};

// Every key: place on the panel and what a click writes.
const std::vector<KeyCase>& AllKeys()
{
    // Built once on first use. The order has to match the list of controls that the key test
    // collects, since the two are compared index by index.
    static const std::vector<KeyCase> keys = [] {
        std::vector<KeyCase> k;
        const int leftY[6] = {68, 91, 112, 136, 158, 179};
        const int rightY[6] = {70, 91, 115, 137, 158, 179};
        constexpr McduKey kNoKey = McduKey::kNone;
        constexpr McduFunctionKey kNoPageKey = McduFunctionKey::kNone;
        for (int i = 0; i < 6; ++i)
            k.push_back({"L", 14, leftY[i], LeftKey(i), kNoPageKey, 0});
        for (int i = 0; i < 6; ++i)
            k.push_back({"R", 278, rightY[i], RightKey(i), kNoPageKey, 0});
        k.push_back({"slew left", 47, 307, McduKey::kArrowLeft, kNoPageKey, 0});
        // The codes are crossed on purpose of the check: the key called slew up sends kArrowDown
        // and slew down sends kArrowUp.
        k.push_back({"slew up", 87, 307, McduKey::kArrowDown, kNoPageKey, 0});
        k.push_back({"slew right", 47, 335, McduKey::kArrowRight, kNoPageKey, 0});
        k.push_back({"slew down", 87, 335, McduKey::kArrowUp, kNoPageKey, 0});
        // The two blank keys send no code but stay in the table, because they hold a place in the
        // panel's numbering of function keys.
        const KeyCase pages[13] = {
            {"DIR", 47, 223, kNoKey, McduFunctionKey::kDir, 0},
            {"PROG", 87, 223, kNoKey, McduFunctionKey::kProg, 0},
            {"PERF", 130, 223, kNoKey, McduFunctionKey::kPerf, 0},
            {"INIT", 170, 223, kNoKey, McduFunctionKey::kInit, 0},
            {"DATA", 210, 223, kNoKey, McduFunctionKey::kData, 0},
            {"F-PLN", 47, 251, kNoKey, McduFunctionKey::kFlightPlan, 0},
            {"RAD NAV", 87, 251, kNoKey, McduFunctionKey::kRadNav, 0},
            {"FUEL", 130, 251, kNoKey, McduFunctionKey::kFuelPred, 0},
            {"SEC", 170, 251, kNoKey, McduFunctionKey::kSecFlightPlan, 0},
            {"blank", 210, 251, kNoKey, kNoPageKey, 0},
            {"MENU", 250, 251, kNoKey, McduFunctionKey::kMcduMenu, 0},
            {"AIRPORT", 47, 279, kNoKey, McduFunctionKey::kAirport, 0},
            {"blank 2", 87, 279, kNoKey, kNoPageKey, 0},
        };
        k.insert(k.end(), pages, pages + 13);
        // The letters stand in rows of five: G, index 6, is in column 1 and row 1, at x = 130 + 31
        // = 161 and y = 305 + 29 = 334.
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXY";
        for (int i = 0; i < 25; ++i)
            k.push_back({"letter", 130 + 31 * (i % 5), 305 + 29 * (i / 5), kNoKey, kNoPageKey, letters[i]});
        const KeyCase signs[4] = {{"Z", 130, 450, kNoKey, kNoPageKey, 'Z'},
                                  {"minus", 161, 450, kNoKey, kNoPageKey, '-'},
                                  {"plus", 192, 450, kNoKey, kNoPageKey, '+'},
                                  {"overfly", 223, 450, kNoKey, kNoPageKey, ';'}};
        k.insert(k.end(), signs, signs + 4);
        // Three to a row: the 0, index 10, falls in column 1 and row 3, at x = 67 and y = 370 + 90
        // = 460.
        const char digits[12] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '0', '/'};
        const int digitX[3] = {37, 67, 99};
        for (int i = 0; i < 12; ++i)
            k.push_back({"digit", digitX[i % 3], 370 + 30 * (i / 3), kNoKey, kNoPageKey, digits[i]});
        k.push_back({"CLR", 254, 450, kNoKey, kNoPageKey, '&'});
        return k;
    }();
    return keys;
}

TEST_F(McduPanelTest, EveryKeyAtItsPlaceWritesItsCode)
{
    // 12 line keys, 4 slew, 13 function, 41 character keys and CLR. If the sizes differed, the
    // loop below would pair keys with the wrong rows.
    ASSERT_EQ(AllKeys().size(), 71u); // with the four lamps, the 75 controls of the bezel
    // The panel's keys in table order: line-select, slew, function, character, CLR.
    std::vector<const CButtonClass*> controls;
    for (int i = 0; i < 12; ++i)
        controls.push_back(&m_panel->GetLineKey(i));
    for (int i = 0; i < 4; ++i)
        controls.push_back(&m_panel->GetSlewKey(i));
    for (int i = 0; i < 13; ++i)
        controls.push_back(&m_panel->GetPageKey(i));
    for (int i = 0; i < 41; ++i)
        controls.push_back(&m_panel->GetCharacterKey(i));
    controls.push_back(&m_panel->GetClearKey());
    // A first turn with the button up, so that the first press below is seen as a new one.
    Idle();
    for (size_t i = 0; i < AllKeys().size(); ++i) {
        const KeyCase& c = AllKeys()[i];
        SCOPED_TRACE(std::string(c.what) + " #" + std::to_string(i));
        EXPECT_EQ(controls[i]->GetX(), kLeft + c.x);
        EXPECT_EQ(controls[i]->GetY(), kTop + c.y);
        Type("AB");
        Idle(); // a click adds a character only after a turn with nothing pressed
        const POINT p = Centre(*controls[i]);
        Step(MOUSE_LEFT_DOWN, p.x, p.y);
        EXPECT_EQ(LineKey(), c.lineKey);
        EXPECT_EQ(PageKey(), c.pageKey);
        // What should become of "AB": CLR takes the B, a character is appended, the overfly mark
        // is refused because the scratchpad is not empty, and a line-select key takes the whole
        // text. Slew and function keys leave it.
        std::string expected = "AB";
        if (c.typed == '&')
            expected = "A";
        else if (c.typed != 0 && c.typed != ';') // the overfly mark only into an empty scratchpad
            expected += c.typed;
        else if (IsLineSelectKey(c.lineKey))
            expected = "";
        EXPECT_EQ(std::string(m_panel->GetScratchpad()), expected);
        Release(p);
        EXPECT_EQ(LineKey(), McduKey::kNone);
        // Empty the scratchpad for the next key.
        Type("&&&");
        // Three CLRs cover the longest case, AB and one more character. The turn with nothing
        // pressed readies the panel for the next press.
        Idle();
        ASSERT_STREQ(m_panel->GetScratchpad(), "");
    }
    // The overfly key into the empty scratchpad.
    Click(Centre(m_panel->GetCharacterKey(CMcduPanel::kOverflyIndex)));
    EXPECT_STREQ(m_panel->GetScratchpad(), ";");

    // The four lamps: top-left, top-right, bottom-left, bottom-right.
    const POINT lamps[4] = {{15, 348}, {288, 350}, {15, 388}, {286, 381}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_panel->GetLight(i).GetX(), kLeft + lamps[i].x) << i;
        EXPECT_EQ(m_panel->GetLight(i).GetY(), kTop + lamps[i].y) << i;
    }
}

TEST_F(McduPanelTest, OverlappingKeysGoToTheEarlierInPriority)
{
    // A folder whose DIR key covers PROG and the A key.
    TempFolder folder("kestro_mcdu_overlap");
    // Works on a copy, so the pictures used by the other tests stay as they are.
    std::filesystem::copy(PanelPictureFolder(), folder.Path(), std::filesystem::copy_options::recursive);
    for (const char* name : {"OnIn.bmp", "OffIn.bmp", "OnOut.bmp", "OffOut.bmp"})
        ASSERT_TRUE(plat::SavePicture(plat::Picture(150, 150, 0), folder.Path() + "/Buttons/McduDir/" + name));
    // The panel is built again because it has to take its key sizes from the changed pictures.
    // From DIR's corner at (47, 223), 150 pixels reach to about (197, 373), over PROG at (87, 223)
    // and A at (130, 305).
    Build(folder.Path());
    Idle();
    const POINT prog = Centre(m_panel->GetPageKey(1));
    Step(MOUSE_LEFT_DOWN, prog.x, prog.y);
    EXPECT_EQ(PageKey(), McduFunctionKey::kDir); // before PROG
    Release(prog);
    const POINT a = Centre(m_panel->GetCharacterKey(0));
    Step(MOUSE_LEFT_DOWN, a.x, a.y);
    EXPECT_EQ(PageKey(), McduFunctionKey::kDir); // function keys before character keys
    // The covered letter must not be typed as well: one press works one key.
    EXPECT_STREQ(m_panel->GetScratchpad(), "");
}

TEST_F(McduPanelTest, LineKeysTakeTheScratchpadOncePerPress)
{
    Idle();
    Type("ABC");
    const POINT l3 = Centre(m_panel->GetLineKey(2));
    // While the key is held its code is written every turn, but the scratchpad is taken on the
    // first turn only. Taken again on the second, the now empty text would overwrite "ABC" before
    // the page had read it.
    for (int i = 0; i < 5; ++i) {
        Step(MOUSE_LEFT_DOWN, l3.x, l3.y);
        EXPECT_EQ(LineKey(), McduKey::kL3);
        EXPECT_EQ(InputScratchpad(), "ABC");
        EXPECT_STREQ(m_panel->GetScratchpad(), "");
    }
    Release(l3);
    EXPECT_EQ(LineKey(), McduKey::kNone);

    // A message stays in the scratchpad and goes to the page as it is.
    std::strcpy(Screen().MessageText, "NOT ALLOWED");
    // Unlike typed text, a message is copied to the page without being emptied from the
    // scratchpad.
    Step(MOUSE_LEFT_DOWN, l3.x, l3.y);
    EXPECT_EQ(LineKey(), McduKey::kL3);
    EXPECT_EQ(InputScratchpad(), "NOT ALLOWED");
    EXPECT_STREQ(m_panel->GetScratchpad(), "NOT ALLOWED");
    Release(l3);

    // Slew keys leave the scratchpad alone.
    Type("&&&&&&&&&&&");
    // The message has eleven characters, and the eleven CLRs above leave nothing of it in front of
    // the new text.
    Type("XY");
    const POINT up = Centre(m_panel->GetSlewKey(1));
    Step(MOUSE_LEFT_DOWN, up.x, up.y);
    EXPECT_EQ(LineKey(), McduKey::kArrowDown);
    EXPECT_STREQ(m_panel->GetScratchpad(), "XY");
}

TEST_F(McduPanelTest, ScratchpadTakesTwentyFourCharactersAndOnePerPress)
{
    Idle();
    // Index 29 is the digit 1: 25 letters and the four keys of the Z row come before it.
    const POINT one = Centre(m_panel->GetCharacterKey(29));
    for (int i = 0; i < 3; ++i)
        Step(MOUSE_LEFT_DOWN, one.x, one.y); // held: one character
    Release(one);
    EXPECT_STREQ(m_panel->GetScratchpad(), "1");
    // 23 more characters after the clicked 1 make exactly 24, the most the scratchpad takes.
    Type("23456789012345678901234");
    EXPECT_STREQ(m_panel->GetScratchpad(), "123456789012345678901234");
    // One more, typed or clicked, changes nothing: what the pilot sees is what the page gets.
    Type("5");
    Click(one);
    EXPECT_STREQ(m_panel->GetScratchpad(), "123456789012345678901234");
    EXPECT_EQ(InputScratchpad(), "123456789012345678901234");
}

TEST_F(McduPanelTest, ClearRemovesOneCharacterThenHeldEmptiesTheScratchpad)
{
    Idle();
    Type("ABC");
    const POINT clr = Centre(m_panel->GetClearKey());
    // The first turn of the press removes one character at once and raises the flag for CLR with
    // an entry, not the request for an empty scratchpad.
    Step(MOUSE_LEFT_DOWN, clr.x, clr.y);
    EXPECT_STREQ(m_panel->GetScratchpad(), "AB");
    EXPECT_EQ(InputScratchpad(), "AB");
    EXPECT_EQ(In().ClrWithEntry, 1);
    EXPECT_EQ(In().ClrRequest, 0);
    // The press above was turn 1. Turns 2 to 24 change nothing and turn 25 empties the rest. The
    // flag stays the same to the end of the press, even once the scratchpad is empty, so a long
    // press does not turn into a CLR request to the pages.
    for (int step = 2; step <= 25; ++step) {
        Step(MOUSE_LEFT_DOWN, clr.x, clr.y);
        EXPECT_EQ(In().ClrWithEntry, 1) << step;
        EXPECT_EQ(std::string(m_panel->GetScratchpad()), step < 25 ? "AB" : "") << step;
    }
    Release(clr);
    EXPECT_EQ(In().ClrWithEntry, 0);

    // On the empty scratchpad CLR asks the pages for CLR while held; the lamps go off.
    Screen().LeftLamps = 3;
    // The lamp value holds a bit for each of the two left lamps: 1 lights lamp 0 alone, and 3
    // lights lamps 0 and 2.
    Idle();
    EXPECT_TRUE(m_panel->GetLampState(0));
    EXPECT_TRUE(m_panel->GetLampState(2));
    // Two turns, to show that the request stays up while the key is held and is not just a single
    // pulse.
    Step(MOUSE_LEFT_DOWN, clr.x, clr.y);
    Step(MOUSE_LEFT_DOWN, clr.x, clr.y);
    EXPECT_EQ(In().ClrRequest, 1);
    EXPECT_FALSE(m_panel->GetLampState(0));
    Release(clr);
    EXPECT_EQ(In().ClrRequest, 0);
    EXPECT_FALSE(m_panel->GetLampState(0)); // on again only with a new request
    // The value has to be seen at 0 for a turn before a new 1 counts as a new request; the 3 left
    // standing above did not relight the lamps.
    Screen().LeftLamps = 0;
    Idle();
    Screen().LeftLamps = 1;
    Idle();
    EXPECT_TRUE(m_panel->GetLampState(0));
    EXPECT_FALSE(m_panel->GetLampState(2));

    // Typed CLR: a whole press at once; the flag stays up for one whole turn.
    Type("XYZ&");
    EXPECT_STREQ(m_panel->GetScratchpad(), "XY");
    EXPECT_EQ(In().ClrWithEntry, 1);
    Type("&");
    EXPECT_STREQ(m_panel->GetScratchpad(), "X");
    EXPECT_EQ(InputScratchpad(), "X");
    // The turn in progress when the CLR is typed does not count: the flag is still up after the
    // first turn and drops on the second.
    Idle();
    EXPECT_EQ(In().ClrWithEntry, 1);
    Idle();
    EXPECT_EQ(In().ClrWithEntry, 0);
    // The first CLR removes the X, and the second meets an empty scratchpad, so it becomes a
    // request to the pages.
    Type("&&");
    EXPECT_EQ(In().ClrRequest, 1);
    Idle();
    EXPECT_EQ(In().ClrRequest, 1);
    Idle();
    EXPECT_EQ(In().ClrRequest, 0);
}

TEST_F(McduPanelTest, MessageTakesOverTheScratchpadUntilClear)
{
    Idle();
    Type("AB");
    std::strcpy(Screen().MessageText, "NOT IN DATA BASE");
    Screen().MessageColour = 1;
    // Taking in the screen copy is enough to show the message; no key turn is needed.
    m_panel->RefreshScreenCopy();
    EXPECT_STREQ(m_panel->GetScratchpad(), "NOT IN DATA BASE");
    EXPECT_TRUE(m_panel->IsMessageShown());
    EXPECT_EQ(m_panel->GetMessageColour(), 1);
    // The panel empties the text once it has taken it, so the same message is not taken again on
    // the next turn.
    EXPECT_EQ(Screen().MessageText[0], '\0');
    // The acknowledgement is up at once and still up after each of the first four turns; the fifth
    // takes it down.
    for (int step = 1; step <= 5; ++step) {
        EXPECT_EQ(In().MessageTaken, 1) << step;
        Idle();
    }
    EXPECT_EQ(In().MessageTaken, 0);
    // CLR: the message flag drops; the pages answer with "@", which empties the scratchpad.
    Type("&");
    // The panel gives up the message but waits for the pages to clear the text; the test writes
    // their answer, "@", by hand below.
    Idle();
    EXPECT_FALSE(m_panel->IsMessageShown());
    EXPECT_EQ(In().ClrWithEntry, 1);
    std::strcpy(Screen().MessageText, "@");
    Idle();
    EXPECT_STREQ(m_panel->GetScratchpad(), "");

    // "CLR" is shown as typed text, blanks or not.
    std::strcpy(Screen().MessageText, "C L R");
    Idle();
    EXPECT_STREQ(m_panel->GetScratchpad(), "C L R");
    // It is therefore kept when the pilot types on, where a message would be replaced.
    EXPECT_FALSE(m_panel->IsMessageShown());
}

TEST_F(McduPanelTest, TypingOverAMessageStartsANewEntry)
{
    Idle();
    std::strcpy(Screen().MessageText, "NEW CRZ ALT FL290");
    m_panel->RefreshScreenCopy();
    ASSERT_TRUE(m_panel->IsMessageShown());
    Idle();
    // The first character throws the message out and the others are appended to it, all without a
    // turn in between. The input record follows just as quickly.
    Type("62.0/25.0");
    EXPECT_STREQ(m_panel->GetScratchpad(), "62.0/25.0");
    EXPECT_STREQ(In().Scratchpad, "62.0/25.0");
    EXPECT_FALSE(m_panel->IsMessageShown());
    // Typed text is kept: a further character is appended.
    Type("1");
    EXPECT_STREQ(m_panel->GetScratchpad(), "62.0/25.01");
}

TEST_F(McduPanelTest, OnlySidesZeroAndOneHaveRecords)
{
    for (int side : {0, 1}) {
        CMcduPanel panel;
        // The fit is valid here, so the side number alone decides whether Initialise succeeds.
        panel.SetAircraftFit(13);
        EXPECT_TRUE(panel.Initialise(PanelPictureFolder().c_str(), kTop, kLeft, side)) << panel.GetErrorText();
        EXPECT_EQ(panel.GetInputRecord(), &m_sim->Record(McduInputRecords[static_cast<uint32_t>(side)]));
    }
    for (int side : {-1, 2}) {
        CMcduPanel panel;
        panel.SetAircraftFit(13);
        EXPECT_FALSE(panel.Initialise(PanelPictureFolder().c_str(), kTop, kLeft, side)) << side;
        // After a refusal the record pointer stays null, so the panel is not left tied to another
        // side's record.
        EXPECT_EQ(panel.GetInputRecord(), nullptr);
    }
    // Fit 8 is accepted too, but its input goes to a separate set of records.
    CMcduPanel wide;
    wide.SetAircraftFit(8);
    EXPECT_TRUE(wide.Initialise(PanelPictureFolder().c_str(), kTop, kLeft, 1));
    EXPECT_EQ(wide.GetInputRecord(), &m_sim->Record(McduInputRecordsFit7[1]));
    // Side and folder are good here, so the refusal and its text come from the fit alone.
    CMcduPanel none;
    none.SetAircraftFit(3);
    EXPECT_FALSE(none.Initialise(PanelPictureFolder().c_str(), kTop, kLeft, 0));
    EXPECT_STREQ(none.GetErrorText(), "CMcduPanel::Initialise --> Incorrect aircraft fit");
}

// ---- The screen ----------------------------------------------------------------------

class McduScreenTest : public McduPanelTest {
protected:
    // The base set-up comes first because the screen is placed on the panel it builds. The canvas
    // needs its device context before scale and fonts are set, and must be ready before its
    // address goes into the placement.
    void SetUp() override
    {
        McduPanelTest::SetUp();
        m_picture = plat::Picture(1196, 945, 0);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        kestro::McduScreenPlacement p;
        p.scale = 1.0;
        p.left = 835;
        p.top = 237;
        p.right = 1048;
        p.bottom = 416;
        p.canvas = &m_canvas;
        p.sim = m_sim.get();
        m_panel->PlaceScreen(p);
        // Without this the panel paints only the black background and the drawing tests would find
        // no text.
        Screen().DisplayOn = 1;
    }
    // Old records are dropped before drawing, so the result holds this one painting and can be
    // compared by exact counts.
    std::vector<plat::DrawRecord> Paint()
    {
        m_dc.StartRecording();
        m_dc.ClearRecords();
        m_panel->DrawScreen(&m_dc);
        m_dc.StopRecording();
        return m_dc.Records();
    }
    // Keeps the drawing order, which lets the tests tell title, label and first character apart by
    // index.
    static std::vector<plat::DrawRecord> Of(const std::vector<plat::DrawRecord>& all, plat::DrawKind kind)
    {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : all)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
    void SetCell(int row, int column, char c, uint8_t attribute)
    {
        Screen().DataLines[row].Cells[column] = McduCell{c, attribute};
    }

    // Members are destroyed in reverse order, so the canvas goes before the device context whose
    // address it was given.
    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
};

TEST_F(McduScreenTest, GeometryFromTheScreenRectangle)
{
    const CMcduPanel::Geometry& g = m_panel->GetGeometry();
    // The placed rectangle is 1048 - 835 = 213 wide, of which 211 is used; the height, 416 - 237 =
    // 179, is used in full.
    EXPECT_EQ(g.width, 211);
    EXPECT_EQ(g.height, 179);
    EXPECT_EQ(g.titleHeight, 33);
    EXPECT_EQ(g.linePitch, 22);
    // The 24 columns share the width: 8 pixels and a fraction each, the
    // last one ending at the screen's right edge (at 9 each the last three
    // columns would stand past it).
    EXPECT_EQ(g.columnWidth, 8);
    // Positions are worked out from the whole width and then cut: 3 * 211 / 24 = 26.4 gives 26.
    // Adding up a cut column width of 8 would give only 24 here and 192 at the right edge.
    EXPECT_EQ(m_panel->ColumnX(3), 835 + 26);
    EXPECT_EQ(m_panel->ColumnX(24), 835 + 211);
    // Cutting makes some columns 9 wide and others 8; none may be narrower than the width the
    // characters are checked against.
    for (int j = 0; j < 24; ++j)
        EXPECT_GE(m_panel->ColumnX(j + 1) - m_panel->ColumnX(j), g.columnWidth) << j;
    // Each character within its column.
    for (char c = 32; c <= 126; ++c) {
        // Both fonts are measured for all printable ASCII characters, since a glyph wider than its
        // column would run into its neighbour.
        EXPECT_LE(m_canvas.GetAdvanceWidth(BaseDisplay::FontMcduLarge, c), g.columnWidth) << c;
        EXPECT_LE(m_canvas.GetAdvanceWidth(BaseDisplay::FontMcduSmall, c), g.columnWidth) << c;
    }
    EXPECT_EQ(g.scratchpadY, 402);
    EXPECT_EQ(g.largeHeight, m_canvas.GetTextHeight(BaseDisplay::FontMcduLarge, "A"));
    EXPECT_GT(g.heightDifference, 0);
    EXPECT_TRUE(m_panel->IsPlaced());
}

TEST_F(McduScreenTest, CellsByAttribute)
{
    const CMcduPanel::Geometry& g = m_panel->GetGeometry();
    const POINT cell = m_panel->GetCell(2, 5);
    struct Case {
        uint8_t attribute;
        COLORREF colour;
        bool large;
    };
    // In these rows bit 0x02 goes with the large font: 0x06 and 0x04 are both green and differ
    // only in that bit. Different codes can give the same colour, as the two magenta rows show.
    const Case cases[] = {
        {0x06, CanvasColour::Green, true},     {0x04, CanvasColour::Green, false},
        {0x1C, CanvasColour::Magenta, false},  {0x02, CanvasColour::Magenta, true},
        {0x16, CanvasColour::LightBlue, true}, {0x1A, CanvasColour::Amber, true},
    };
    // The fonts as the canvas draws them.
    m_dc.StartRecording();
    // The font numbers are not known in advance, so one large and one small sample are drawn and
    // their numbers taken from the recording.
    m_canvas.DrawMcduText(0, 0, "A", 0, true);
    m_canvas.DrawMcduText(0, 0, "A", 0, false);
    m_dc.StopRecording();
    const uint64_t largeFont = m_dc.Records()[0].fontId;
    const uint64_t smallFont = m_dc.Records()[1].fontId;
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.attribute});
        SetCell(2, 5, 'A', c.attribute);
        const auto texts = Of(Paint(), plat::DrawKind::Text);
        // Each case overwrites the same cell and the rest of the screen is empty, so exactly one
        // text may appear.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "A");
        EXPECT_EQ(texts[0].textColour, c.colour);
        EXPECT_EQ(texts[0].fontId, c.large ? largeFont : smallFont);
        EXPECT_EQ(texts[0].points[0].x, cell.x);
        // Small text on the large text's baseline.
        const int font = c.large ? BaseDisplay::FontMcduLarge : BaseDisplay::FontMcduSmall;
        // The bottoms of the capitals are compared, not the text origins: the shorter small font
        // has to start lower to stand on the same line.
        EXPECT_EQ(texts[0].points[0].y + m_canvas.GetCapitalsBottom(font),
                  cell.y + m_canvas.GetCapitalsBottom(BaseDisplay::FontMcduLarge));
    }
    EXPECT_GT(g.smallDataOffset, 0);
    // Attribute 0 or a blank: nothing drawn.
    SetCell(2, 5, 'A', 0);
    SetCell(2, 6, ' ', 0x06);
    EXPECT_TRUE(Of(Paint(), plat::DrawKind::Text).empty());
}

TEST_F(McduScreenTest, TitleLabelsAndGlyphs)
{
    const CMcduPanel::Geometry& g = m_panel->GetGeometry();
    // Title and label are set together so that the order shows: the title is recorded first and
    // starts at the screen's top edge, 237.
    Screen().Title[3] = McduCell{'T', 0x11};
    Screen().LabelLines[0].Cells[1] = McduCell{'L', 0x16}; // labels are always small
    const auto texts = Of(Paint(), plat::DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "T");
    EXPECT_EQ(texts[0].points[0].x, m_panel->ColumnX(3));
    EXPECT_EQ(texts[0].points[0].y, 237);
    EXPECT_EQ(texts[1].text, "L");
    // A label stands above the data line with the same number, by the label offset.
    EXPECT_EQ(texts[1].points[0].y, m_panel->GetCell(0, 1).y - g.labelOffset);
    EXPECT_NE(texts[1].fontId, texts[0].fontId);

    // Both are emptied again, so that the rectangles and lines counted below come from the glyph
    // alone.
    Screen().Title[3] = McduCell{};
    Screen().LabelLines[0].Cells[1] = McduCell{};
    // '@' an amber box; '[' a light blue bracket whatever the cell; '#' a white arrow.
    SetCell(0, 0, '@', 0x1A);
    auto all = Paint();
    auto rects = Of(all, plat::DrawKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].penColour, CanvasColour::Amber);
    const POINT c0 = m_panel->GetCell(0, 0);
    EXPECT_EQ(rects[0].rect.left, c0.x);
    EXPECT_EQ(rects[0].rect.top, c0.y + g.boxTop);
    EXPECT_EQ(rects[0].rect.bottom, c0.y + g.boxBottom);
    EXPECT_EQ(rects[0].rect.right, c0.x + g.boxSize);
    // Narrower than a column, so that a row of boxes shows each box.
    EXPECT_LT(g.boxSize, g.columnWidth);
    EXPECT_GT(g.boxBottom - g.boxTop, g.boxSize / 2);
    SetCell(0, 0, '[', 0x12);
    auto lines = Of(Paint(), plat::DrawKind::Line);
    // The bracket is made of three strokes, and its light blue does not come from the cell's own
    // attribute.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].penColour, CanvasColour::LightBlue);
    SetCell(0, 0, '#', 0x06);
    lines = Of(Paint(), plat::DrawKind::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].penColour, CanvasColour::White);
}

TEST_F(McduScreenTest, ScratchpadLineAndMessageColours)
{
    const CMcduPanel::Geometry& g = m_panel->GetGeometry();
    Idle();
    Type("AB1");
    auto texts = Of(Paint(), plat::DrawKind::Text);
    // Each character is drawn by itself in its own column, hence three records for three
    // characters.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].textColour, CanvasColour::White);
    EXPECT_EQ(texts[2].points[0].y, g.scratchpadY);
    EXPECT_EQ(texts[2].points[0].x, m_panel->GetCell(0, 2).x);

    struct Case {
        int colour;
        COLORREF drawn;
    };
    for (const Case& c : {Case{0, CanvasColour::White}, Case{1, CanvasColour::Amber}, Case{2, CanvasColour::Red},
                          Case{3, CanvasColour::Cyan}}) {
        // No turn is run between writing the message and painting, so DrawScreen has to take in
        // the new message and its colour itself.
        std::strcpy(Screen().MessageText, "NOT ALLOWED");
        Screen().MessageColour = c.colour;
        texts = Of(Paint(), plat::DrawKind::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].textColour, c.drawn) << c.colour;
    }
    // A colour outside 0..3 draws no scratchpad.
    std::strcpy(Screen().MessageText, "NOT ALLOWED");
    Screen().MessageColour = 7;
    EXPECT_TRUE(Of(Paint(), plat::DrawKind::Text).empty());

    // Scroll arrows at the end of the scratchpad line; a screen switched off is only black.
    Screen().ScrollArrows = 1;
    // The colour is still 7, so the scratchpad stays undrawn and the six strokes belong to the
    // arrows.
    EXPECT_EQ(Of(Paint(), plat::DrawKind::Line).size(), 6u);
    Screen().DisplayOn = 0;
    const auto off = Paint();
    // Arrows and message are still set, yet only the background fill may be left. It ends at 1050,
    // two pixels past the placed right edge of 1048.
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].kind, plat::DrawKind::FillRect);
    EXPECT_EQ(off[0].rect.right, 1050);
}

TEST_F(McduScreenTest, LongScratchpadShowsItsFirstTwentyThreeCharacters)
{
    Idle();
    // All 24 characters fit into the scratchpad, but the line draws one fewer: W is the last one
    // shown, and the X is held without being seen.
    Type("ABCDEFGHIJKLMNOPQRSTUVWX");
    const auto texts = Of(Paint(), plat::DrawKind::Text);
    ASSERT_EQ(texts.size(), 23u);
    EXPECT_EQ(texts.back().text, "W");
}

} // namespace
