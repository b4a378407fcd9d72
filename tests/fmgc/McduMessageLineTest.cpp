// The message line of the drawn MCDU on a powered computer: the panel of
// side 0 driven as the trainer drives it (one panel step, then two computer
// frames), so that the queue of the side's message manager and what the
// scratchpad shows stay in step.
#include <cstring>
#include <memory>
#include <string>

#include "FmcFixture.h"
#include "cockpit/PanelPosition.h"
#include "common/PanelPictureFolder.h"
#include "mcdu/McduPanel.h"

namespace {

constexpr int kInitKey = 3;   // page-key index of INIT
constexpr int kFplnKey = 5;   // page-key index of F-PLN
constexpr int kTropoKey = 11; // R6 of INIT
constexpr int kCruiseKey = 5; // L6 of INIT

struct McduMessageLineTest : FmcFixture {
    std::unique_ptr<CMcduPanel> panel;

    void SetUp() override
    {
        FmcFixture::SetUp();
        ReadAirportsAndRunways();
        BasePanel::SetSharedMemory(sim.get());
        CPanelPosition::ResetShared();
        panel = std::make_unique<CMcduPanel>();
        panel->SetAircraftFit(13);
        ASSERT_TRUE(panel->Initialise(PanelPictureFolder().c_str(), 200, 780, 0)) << panel->GetErrorText();
        PowerUp();
        Inputs().PhaseOfFlight = 1; // PREFLIGHT: a new cruise level is announced
    }
    void TearDown() override { BasePanel::SetSharedMemory(nullptr); }

    // One panel turn with the mouse at a point, then the computer's two frames.
    void Turn(int state = MOUSE_CLEAR, POINT at = POINT{0, 0})
    {
        CPanelPosition::SetPointer(0, 0, at.x, at.y);
        const CockpitMouseRecord mouse{state, static_cast<int>(at.x), static_cast<int>(at.y)};
        panel->RefreshScreenCopy();
        panel->Update(&mouse);
        Frames(2);
    }
    void Turns(int n)
    {
        for (int i = 0; i < n; ++i)
            Turn();
    }
    static POINT Centre(const CButtonClass& key)
    {
        RECT r;
        key.GetControlRect(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A click: pressed for one turn, released, and the turns after it.
    void Click(const CButtonClass& key, int after = 3)
    {
        Turn(MOUSE_LEFT_DOWN, Centre(key));
        Turn(MOUSE_CLEAR, Centre(key));
        Turns(after);
    }
    void Clr(int after = 3) { Click(panel->GetClearKey(), after); }
    void Type(const char* text)
    {
        for (const char* p = text; *p; ++p)
            panel->TypeCharacter(*p);
        Turns(1);
    }
    void Enter(const char* text, int lineKey)
    {
        Type(text);
        Click(panel->GetLineKey(lineKey));
    }
    std::string Pad() const { return panel->GetScratchpad(); }
    int Queued() { return fmc->GetMessages(0).GetQueueCount(); }

    void OnInitWithCityPair()
    {
        Click(panel->GetPageKey(kInitKey));
        Enter("EDDF/EDDM", 6);
        Click(panel->GetPageKey(kInitKey));
    }
    // NEW CRZ ALT shown on INIT.
    void NewCruiseLevelShown()
    {
        OnInitWithCityPair();
        Enter("350", kCruiseKey);
        Turns(6); // the condition runs once in nine frames
        ASSERT_EQ(Pad(), "NEW CRZ ALT FL350");
    }
};

// The panel keeps its acknowledgement up for a few steps after it took a
// message; the next message, shown by a CLR in that time, must reach it.
TEST_F(McduMessageLineTest, TheNextMessageShowsHoweverSoonCLRFollowsTheFirst)
{
    Click(panel->GetPageKey(kInitKey));
    for (int wait = 0; wait < 6; ++wait) {
        SCOPED_TRACE(wait);
        fmc->GetActiveData().Type1Requests[0].FormatError = true;
        fmc->GetActiveData().Type1Requests[0].NotAllowed = true;
        Turns(2 + wait);
        ASSERT_EQ(Pad(), "FORMAT ERROR");
        Clr();
        EXPECT_EQ(Pad(), "NOT ALLOWED");
        Clr();
        EXPECT_EQ(Pad(), "");
        EXPECT_EQ(Queued(), 0);
    }
}

// An entry typed over a queued message puts the message aside: the entry's
// own message shows, and CLR on the empty scratchpad finds nothing queued.
TEST_F(McduMessageLineTest, AnEntryTypedOverAQueuedMessageGetsItsOwnMessage)
{
    NewCruiseLevelShown();
    Enter("ABC", kTropoKey);
    EXPECT_EQ(Pad(), "FORMAT ERROR");
    Clr();
    EXPECT_EQ(Pad(), "");
    EXPECT_EQ(Queued(), 0);
    // Empty CLR presses change nothing: the next wrong entry shows its message.
    Clr();
    Clr();
    Enter("ABC", kTropoKey);
    EXPECT_EQ(Pad(), "FORMAT ERROR");

    // Another message, another page: an unknown waypoint on F-PLN.
    Clr();
    Click(panel->GetPageKey(kInitKey));
    Enter("370", kCruiseKey);
    Turns(6);
    ASSERT_EQ(Pad(), "NEW CRZ ALT FL370");
    Click(panel->GetPageKey(kFplnKey));
    Enter("QQQQQ", 1);
    EXPECT_EQ(Pad(), "QQQQQ NOT IN DATA BASE");
    Clr();
    Clr(); // F-PLN takes CLR into the empty scratchpad
    EXPECT_EQ(Pad(), "CLR");
    EXPECT_EQ(Queued(), 0);
}

// CLR on an empty scratchpad while a message waits unseen (here a text of a
// page took the line while the other MCDU held an entry, so CLR could not
// reach the queue) puts the message back on the line.
TEST_F(McduMessageLineTest, CLROnAnEmptyScratchpadBringsBackAMessageThatWaits)
{
    NewCruiseLevelShown();
    std::strcpy(Input(1).Scratchpad, "XYZ");
    fmc->GetMessages(0).SetMessage("RTA DELETED", 0);
    Turns(2);
    ASSERT_EQ(Pad(), "RTA DELETED");
    for (int i = 0; i < 11; ++i)
        Clr(0);
    Turns(2);
    ASSERT_EQ(Pad(), "");
    ASSERT_EQ(Queued(), 1);
    Clr();
    EXPECT_EQ(Pad(), "NEW CRZ ALT FL350");
    Clr();
    EXPECT_EQ(Pad(), "");
    EXPECT_EQ(Queued(), 0);
    Enter("ABC", kTropoKey);
    EXPECT_EQ(Pad(), "FORMAT ERROR");
}

} // namespace
