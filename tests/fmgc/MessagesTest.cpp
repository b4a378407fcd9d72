// The message manager of a side: type 1 texts and requests, the queue of
// five, CLR, and the conditions that feed the queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "fmgc_records/McduPageId.h"
#include "foundation/FlightPhase.h"
#include "foundation/SimBlock.h"

namespace {

// Drives one message manager, that of side 0, directly on zeroed shared data, with no panel and no
// computer around it. A test writes conditions or requests into the shared data, steps the manager
// through them with Turn, and then reads the queue's ids and the text in the side's message slot.
// CLR is sent straight to the manager and acts within the call, while conditions are seen only
// when DoMessages steps over them. The message table is static, so SetUp resets it along with the
// shared data before each test.
struct MessagesFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    CMessages messages;

    void SetUp() override
    {
        sim->Clear();
        // The table outlives the manager, so without this reset a clear-once message cleared in
        // one test would stay away in the next.
        CMessages::ResetMessageTable();
        ResetFmcSharedData(*shared);
        ASSERT_TRUE(messages.InitialiseMcduManager(sim.get(), shared.get(), 0));
    }
    // One whole turn of the nine condition steps.
    void Turn(int turns = 1)
    {
        for (int i = 0; i < 9 * turns; ++i)
            messages.DoMessages();
    }
    std::string Shown() const { return shared->MessageSlot[0].Text; }
    // Front of the queue first: entry 0 is the message on the scratchpad, so comparing these lists
    // checks the order as well as the content.
    std::vector<int> QueueIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < messages.GetQueueCount(); ++i)
            ids.push_back(messages.GetQueueEntry(i).Id);
        return ids;
    }
    // Six conditions that hold at once in cruise.
    void SixConditions(bool moreDrag = true)
    {
        FmsInputBlock& in = shared->FmsInputs;
        in.PhaseOfFlight = 4;
        shared->DistanceToDestination = 100000.0; // ENTER DEST DATA
        // Holds because the reset left InNavigation at zero for the IRSs; setting it for one of
        // them ends the condition.
        in.GroundSpeed = 200.0f;                  // A/C POSITION INVALID: no IRS navigating
        shared->LateralDiscontinuityAhead = true; // LAT DISCONT AHEAD
        shared->TimeToTo = 10.0;
        in.Irs[0].Aligning = 1;      // ALIGN IRS
        shared->GrossWeight = 70000; // CHECK GW
        in.Weight = 60000;
        const bool requests[5] = {moreDrag, false, false, false, false}; // MORE DRAG
        messages.SetSpeedRequests(requests);
    }
};

TEST_F(MessagesFixture, SixConditionsQueueFiveTheSixthComesAfterAClr)
{
    SixConditions();
    Turn();
    // The queue is full at five, so 1021 (MORE DRAG) finds no place although its request holds.
    EXPECT_EQ(QueueIds(), (std::vector<int>{1011, 1001, 1013, 1002, 1004}));
    EXPECT_EQ(Shown(), "ENTER DEST DATA");
    EXPECT_EQ(shared->MessageSlot[0].Colour, 1);

    messages.SendClrPressedNow();
    // CLR itself puts the next queued text on the line; no DoMessages step is needed in between.
    EXPECT_EQ(Shown(), "A/C POSITION INVALID");
    EXPECT_EQ(messages.GetLastClearedId(), 1011);
    EXPECT_EQ(messages.GetQueueCount(), 4);
    Turn();
    // MORE DRAG still holds and takes the freed fifth place at the back. The condition of 1011
    // holds too, but that message is gone for good once cleared.
    EXPECT_EQ(QueueIds(), (std::vector<int>{1001, 1013, 1002, 1004, 1021}));
}

// CHECK GW compares the computer's gross weight with the one sensed in
// flight only: not on the ground before the flight, nor after it, nor in the
// first steps after a start, before the phase is known.
TEST_F(MessagesFixture, CheckGwOnlyInFlight)
{
    shared->GrossWeight = 70000;
    shared->FmsInputs.Weight = 60000;
    const struct {
        FmgsPof phase;
        bool shown;
    } cases[] = {{FmgsPof::Undetermined, false}, {FmgsPof::Preflight, false}, {FmgsPof::TakeOff, true},
                 {FmgsPof::Cruise, true},        {FmgsPof::GoAround, true},   {FmgsPof::Done, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        // Starts each phase with a fresh table and manager state. It also wipes the shared data,
        // which is why the weights are written again after it.
        SetUp();
        shared->GrossWeight = 70000;
        shared->FmsInputs.Weight = 60000;
        shared->FmsInputs.PhaseOfFlight = static_cast<int32_t>(c.phase);
        Turn();
        const std::vector<int> ids = QueueIds();
        // Only the presence of 1004 counts, so other messages a phase may raise do not disturb the
        // case.
        EXPECT_EQ(std::find(ids.begin(), ids.end(), 1004) != ids.end(), c.shown);
    }
}

TEST_F(MessagesFixture, AClearOnceMessageNeverReturnsOthersDo)
{
    shared->FmsInputs.PhaseOfFlight = 4;
    shared->DistanceToDestination = 100000.0;
    Turn();
    ASSERT_EQ(QueueIds(), std::vector<int>{1011});
    messages.SendClrPressedNow();
    EXPECT_EQ(messages.GetQueueCount(), 0);
    EXPECT_EQ(Shown(), "@"); // the scratchpad is cleared
    // Phase and distance are unchanged through these 1800 steps, so it is the earlier clear alone
    // that keeps 1011 out.
    Turn(200);
    EXPECT_EQ(messages.GetQueueCount(), 0);

    // MORE DRAG is not of that kind: cleared, it is queued again at once.
    const bool requests[5] = {true, false, false, false, false};
    messages.SetSpeedRequests(requests);
    Turn();
    ASSERT_EQ(QueueIds(), std::vector<int>{1021});
    messages.SendClrPressedNow();
    Turn();
    EXPECT_EQ(QueueIds(), std::vector<int>{1021});
}

TEST_F(MessagesFixture, AMessageLeavesTheQueueWhenItsConditionGoes)
{
    shared->FmsInputs.GroundSpeed = 200.0f;
    Turn();
    ASSERT_EQ(QueueIds(), std::vector<int>{1001});
    // One IRS in navigation is enough to end the condition; the message then leaves without a CLR.
    shared->FmsInputs.Irs[1].InNavigation = 1;
    Turn();
    EXPECT_EQ(messages.GetQueueCount(), 0);
    EXPECT_EQ(Shown(), "@");
}

TEST_F(MessagesFixture, MoreDragGoesWhenItsRequestEndsAndComesBackWithIt)
{
    const bool on[5] = {true, false, false, false, false};
    const bool off[5] = {};
    // Repeated rounds show that a message removed by its condition, unlike a clear-once message
    // removed by CLR, is not used up.
    for (int round = 0; round < 3; ++round) {
        messages.SetSpeedRequests(on);
        Turn();
        ASSERT_EQ(QueueIds(), std::vector<int>{1021}) << round;
        EXPECT_EQ(Shown(), "MORE DRAG") << round;
        messages.SetSpeedRequests(off);
        Turn();
        EXPECT_EQ(messages.GetQueueCount(), 0) << round;
        EXPECT_EQ(Shown(), "@") << round; // the scratchpad is cleared
    }
    // Behind another message it leaves the queue as well.
    shared->FmsInputs.GroundSpeed = 200.0f; // A/C POSITION INVALID
    messages.SetSpeedRequests(on);
    Turn();
    ASSERT_EQ(QueueIds(), (std::vector<int>{1001, 1021}));
    messages.SetSpeedRequests(off);
    Turn();
    // Taking out an entry from behind the front leaves the shown text alone.
    EXPECT_EQ(QueueIds(), std::vector<int>{1001});
    EXPECT_EQ(Shown(), "A/C POSITION INVALID");
}

TEST_F(MessagesFixture, EnterDestDataStaysAfterTheCruiseUntilTheQnhIsEntered)
{
    shared->FmsInputs.PhaseOfFlight = 4;
    shared->DistanceToDestination = 100000.0;
    Turn();
    ASSERT_EQ(QueueIds(), std::vector<int>{1011});
    // The cruise is needed to raise the message but not to keep it: in phases 5 and 6 it stays
    // queued while the QNH is missing.
    for (int phase : {5, 6}) {
        shared->FmsInputs.PhaseOfFlight = phase;
        Turn();
        EXPECT_EQ(QueueIds(), std::vector<int>{1011}) << phase;
    }
    shared->QnhEntered = true;
    Turn();
    EXPECT_EQ(messages.GetQueueCount(), 0);
    EXPECT_EQ(Shown(), "@");
    // Outside the cruise it is not raised afresh.
    shared->QnhEntered = false;
    // The phase is still 6 from the loop and the distance is unchanged.
    Turn(20);
    EXPECT_EQ(messages.GetQueueCount(), 0);
}

// The text shown differs from the one passed in where an error is given its standard wording or a
// long text is cut to 24 characters. The colour is both passed in and expected back.
struct Type1Case {
    const char* text;
    const char* shown;
    int colour;
};

TEST_F(MessagesFixture, ErrorTextsBecomeRequestsOthersShowAtOnce)
{
    const Type1Case cases[] = {
        {"OUT OF RANGE", "ENTRY OUT OF RANGE", 0},
        {"ENTRY OUT OF RANGE", "ENTRY OUT OF RANGE", 0},
        {" FORMAT  ERROR ", "FORMAT ERROR", 0},
        {"NOT ALLOWED", "NOT ALLOWED", 0},
        {"TIME TO EXIT", "TIME TO EXIT", 1},
        {"NOT IN DATA BASE", "NOT IN DATA BASE", 2},
        {"A TEXT LONGER THAN TWENTY-FOUR", "A TEXT LONGER THAN TWENT", 3},
    };
    for (const Type1Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        messages.SetMessage(c.text, c.colour);
        // An error text only sets a request, which reaches the slot when DoMessages serves it;
        // hence a turn before the checks.
        Turn();
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(shared->MessageSlot[0].Colour, c.colour);
        EXPECT_TRUE(shared->MessageSlot[0].New);
    }
}

TEST_F(MessagesFixture, AClrWhileAType1TextShowsLeavesTheQueue)
{
    shared->FmsInputs.GroundSpeed = 200.0f;
    Turn();
    // The type 1 text counts as showing while the scratchpad holds something, so it must not be
    // empty here.
    std::strcpy(shared->Scratchpad, "ABC");
    messages.SetMessage("NOT IN DATA BASE", 0);
    ASSERT_TRUE(CMessages::IsType1Showing());
    messages.SendClrPressedNow();
    EXPECT_EQ(QueueIds(), std::vector<int>{1001});
    // Once the scratchpad is empty the type 1 text is gone.
    shared->Scratchpad[0] = '\0';
    messages.DoMessages();
    EXPECT_FALSE(CMessages::IsType1Showing());
    // With the type 1 text gone, the same key now reaches the queue and removes 1001.
    messages.SendClrPressedNow();
    EXPECT_EQ(messages.GetQueueCount(), 0);
}

TEST_F(MessagesFixture, ASecondTextRequestWhileTheFirstIsQueuedIsLost)
{
    messages.SetMessage("FIRST TEXT");
    Turn();
    messages.SetMessage("SECOND TEXT");
    Turn();
    EXPECT_EQ(QueueIds(), std::vector<int>{1020});
    EXPECT_STREQ(messages.GetQueueEntry(0).Text, "FIRST TEXT");
    // The request is taken down even though its text was dropped, so SECOND TEXT cannot turn up
    // later when the first is cleared.
    EXPECT_FALSE(shared->Type1Requests[0].TextMessage);
    // "CLR" goes to the side's slot as it is.
    messages.SetMessage("CLR");
    EXPECT_EQ(Shown(), "CLR");
}

// Leaving the menu page ends the condition and empties the queue without a CLR, so the next visit
// can raise 1008 again.
TEST_F(MessagesFixture, SelectDesiredSystemEachTimeTheMenuIsEntered)
{
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        shared->CurrentPage[0] = ToUnderlying(McduPageId::kMcduMenu);
        Turn();
        EXPECT_EQ(QueueIds(), std::vector<int>{1008});
        shared->CurrentPage[0] = ToUnderlying(McduPageId::kFlightPlan);
        Turn();
        EXPECT_EQ(messages.GetQueueCount(), 0);
    }
}

TEST_F(MessagesFixture, TheTableIsCommonToBothSides)
{
    CMessages right;
    ASSERT_TRUE(right.InitialiseMcduManager(sim.get(), shared.get(), 1));
    shared->FmsInputs.PhaseOfFlight = 4;
    shared->DistanceToDestination = 100000.0;
    Turn();
    messages.SendClrPressedNow();
    // Three whole turns with the condition still holding: 1011, cleared on side 0, is not queued
    // on side 1 either, as the clear is kept in the common table.
    for (int i = 0; i < 9 * 3; ++i)
        right.DoMessages();
    EXPECT_EQ(right.GetQueueCount(), 0);
}

} // namespace
