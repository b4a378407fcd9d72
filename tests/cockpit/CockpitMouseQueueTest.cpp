// The queue of the cockpit's mouse events: each event stays in the record for
// both panel turns, a knob event gives the record back to the buttons' state,
// and a queue that fills up keeps the latest button state.
#include <gtest/gtest.h>

#include "cockpit/CockpitMouseRecord.h"

namespace {

void Round(CockpitMouseQueue& queue, CockpitMouseRecord& record)
{
    queue.TurnSeen(record);
    queue.TurnSeen(record);
}

TEST(CockpitMouseQueue, AKnobEventHandsTheRecordBackToTheHeldButton)
{
    CockpitMouseQueue queue;
    CockpitMouseRecord record;
    queue.Press(record, MOUSE_LEFT_DOWN, 10, 20);
    EXPECT_EQ(record.state, MOUSE_LEFT_DOWN);
    Round(queue, record);
    // Held: the wheel turned over another knob while the button stays down.
    queue.PostKnob(record, MOUSE_FORWARD, 300, 40);
    EXPECT_EQ(record.state, MOUSE_FORWARD);
    EXPECT_EQ(record.x, 300);
    Round(queue, record);
    EXPECT_EQ(record.state, MOUSE_LEFT_DOWN);
    queue.Release(record);
    Round(queue, record);
    EXPECT_EQ(record.state, MOUSE_CLEAR);
    EXPECT_EQ(record.x, 10); // a release keeps its press's place
    EXPECT_EQ(queue.Waiting(), 0);
}

TEST(CockpitMouseQueue, AFullQueueKeepsTheLatestButtonState)
{
    CockpitMouseQueue queue;
    CockpitMouseRecord record;
    for (int i = 0; i < CockpitMouseQueue::kCapacity; ++i) {
        queue.Press(record, MOUSE_LEFT_DOWN, i, 0);
        queue.Release(record);
    }
    EXPECT_EQ(queue.Waiting(), CockpitMouseQueue::kCapacity);
    int last = MOUSE_LEFT_DOWN;
    for (int i = 0; i < 2 * CockpitMouseQueue::kCapacity && queue.Waiting() > 0; ++i) {
        Round(queue, record);
        last = record.state;
    }
    EXPECT_EQ(queue.Waiting(), 0);
    EXPECT_EQ(last, MOUSE_CLEAR) << "the button is not left held";
    queue.Reset();
    queue.Press(record, MOUSE_RIGHT_DOWN, 1, 2);
    EXPECT_EQ(record.state, MOUSE_RIGHT_DOWN);
}

} // namespace
