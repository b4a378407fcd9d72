// Pacing of the frame loop on a fake clock: the first frame at once, frames
// one period apart, no catch-up after a long frame, messages first, waiting
// instead of spinning, and stopping from a message handler.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Clock.h"
#include "trainer/RTLoop.h"

namespace {

// The loop runs against a clock that is a plain counter in the fixture, shared by pointer with the
// fake events and the test loop. Time moves only when a message is dispatched, a wait is asked for
// or a frame's body adds ticks, so the start times are repeatable. Each test that runs frames sets
// the clock and the events before Start and Run, and the frames or a message handler end the run.
constexpr int64_t kMs = plat::PerformanceFrequency / 1000;

struct FakeEvents : RTLoopEvents {
    int64_t* clock = nullptr;
    int pendingMessages = 0;
    int dispatched = 0;
    int waits = 0;
    std::function<void()> onMessage;
    bool DispatchPending() override
    {
        if (pendingMessages == 0)
            return false;
        // Counted down before the handler runs, so the handler of the last message already sees
        // none pending.
        --pendingMessages;
        ++dispatched;
        *clock += kMs / 10; // a message takes 0.1 ms
        if (onMessage)
            onMessage();
        return true;
    }
    // The clock jumps by the whole time asked for. A loop that polled without waiting would see
    // time stand still and never reach its next frame.
    void Wait(int milliseconds) override
    {
        ++waits;
        *clock += milliseconds * kMs;
    }
};

struct TestLoop : RTLoop {
    using RTLoop::RTLoop;
    int64_t* clock = nullptr;
    std::vector<int64_t> starts;
    std::function<void(int)> body; // frame number from 0
    int maxFrames = 10;
    int FrameFunction(int, int) override
    {
        // Noted before the body runs, so ticks the body adds count towards the gap to the next
        // frame, not this start.
        starts.push_back(*clock);
        if (body)
            body(static_cast<int>(starts.size()) - 1);
        // The list of starts is kept between runs, so maxFrames limits the total: after a run of
        // 15, a limit of 70 allows 55 more.
        if (static_cast<int>(starts.size()) >= maxFrames)
            Stop();
        return 0;
    }
};

struct LoopFixture : ::testing::Test {
    int64_t ticks = 1'000'000'000;
    FakeEvents events;
    void SetUp() override
    {
        plat::SetFakeClock(&ticks);
        events.clock = &ticks;
    }
    // The clock points at a member of this fixture and must be let go before the fixture is
    // destroyed.
    void TearDown() override { plat::SetFakeClock(nullptr); }
};

TEST_F(LoopFixture, FramesStartOnePeriodApartFirstAtOnce)
{
    TestLoop loop(30);
    loop.clock = &ticks;
    loop.SetEvents(&events);
    int64_t begin = ticks;
    ASSERT_TRUE(loop.Start());
    EXPECT_EQ(loop.Run(), 10);
    ASSERT_EQ(loop.starts.size(), 10u);
    EXPECT_EQ(loop.starts[0], begin);
    const int64_t period = plat::PerformanceFrequency / 30;
    for (size_t i = 1; i < loop.starts.size(); ++i) {
        int64_t gap = loop.starts[i] - loop.starts[i - 1];
        // At 30 frames a second the period is 33.3 ms. Waits are in whole milliseconds, so a frame
        // starts a little late, by up to 1 ms, never early.
        EXPECT_GT(gap, period);
        EXPECT_LE(gap, period + kMs); // woken within a millisecond of the due time
    }
    // It waited for the due time rather than polling.
    EXPECT_LE(events.waits, 20);
    EXPECT_EQ(loop.GetState(), RTLoop::STOPPED);
}

TEST_F(LoopFixture, ALongFrameMovesTheScheduleWithoutCatchUp)
{
    TestLoop loop(30);
    loop.clock = &ticks;
    loop.SetEvents(&events);
    loop.maxFrames = 4;
    loop.body = [&](int frame) {
        if (frame == 1)
            ticks += 100 * kMs; // three periods long
    };
    loop.Start();
    loop.Run();
    ASSERT_EQ(loop.starts.size(), 4u);
    const int64_t period = plat::PerformanceFrequency / 30;
    // Frame 2 starts as soon as the long frame ends; frame 3 a period after frame 2.
    EXPECT_LE(loop.starts[2] - loop.starts[1], 100 * kMs + kMs);
    // A loop catching up would start frame 3 straight after frame 2, with no period between them.
    EXPECT_GT(loop.starts[3] - loop.starts[2], period);
    EXPECT_LE(loop.starts[3] - loop.starts[2], period + kMs);
    RTLoopStatistics s;
    loop.GetStatistics(&s);
    EXPECT_EQ(s.frameCount, 4);
    EXPECT_EQ(s.overrunCount, 1);
}

TEST_F(LoopFixture, MessagesGoFirstAndStopFromAHandlerEndsTheRun)
{
    TestLoop loop(30);
    loop.clock = &ticks;
    loop.SetEvents(&events);
    // Far above what the run reaches, so that only the handler's Stop can end it.
    loop.maxFrames = 1000;
    loop.body = [&](int frame) {
        if (frame == 2)
            events.pendingMessages = 5;
    };
    events.onMessage = [&] {
        if (events.pendingMessages == 0)
            loop.Stop();
    };
    loop.Start();
    // Frame 2 queues five messages, 0.5 ms in all, well inside the period. The fifth handler finds
    // none pending and stops the loop before frame 3, which leaves frames 0 to 2.
    EXPECT_EQ(loop.Run(), 3);
    EXPECT_EQ(events.dispatched, 5);
}

TEST_F(LoopFixture, RatesOutsideTheRangeBecomeOneFramePerSecond)
{
    for (int rate : {0, -5, 1001}) {
        RTLoop loop(rate);
        RTLoopTiming t;
        loop.GetTiming(&t);
        EXPECT_TRUE(t.highResolution);
        EXPECT_DOUBLE_EQ(t.nominalPeriod, 1.0) << rate;
    }
    RTLoop loop(50);
    RTLoopTiming t;
    loop.GetTiming(&t);
    EXPECT_NEAR(t.nominalPeriod, 0.02, 1e-12);
}

TEST_F(LoopFixture, StateChanges)
{
    RTLoop loop(30);
    EXPECT_EQ(loop.GetState(), RTLoop::STOPPED);
    // The result tells whether the loop is now paused; a stopped loop cannot be paused and stays
    // stopped.
    EXPECT_FALSE(loop.TogglePause());
    EXPECT_EQ(loop.GetState(), RTLoop::STOPPED);
    loop.Start();
    EXPECT_TRUE(loop.TogglePause());
    EXPECT_EQ(loop.GetState(), RTLoop::PAUSED);
    loop.Start(); // a paused loop stays paused
    EXPECT_EQ(loop.GetState(), RTLoop::PAUSED);
    EXPECT_FALSE(loop.TogglePause());
    EXPECT_EQ(loop.GetState(), RTLoop::RUNNING);
    loop.Stop();
    EXPECT_EQ(loop.GetState(), RTLoop::STOPPED);
    EXPECT_EQ(loop.Run(), 0); // a stopped loop returns at once
}

TEST_F(LoopFixture, MeansAfterABlockAndLargestAfterWarmUp)
{
    TestLoop loop(60);
    loop.clock = &ticks;
    loop.SetEvents(&events);
    loop.maxFrames = 15;
    loop.body = [&](int) { ticks += 2 * kMs; };
    loop.Start();
    loop.Run();
    RTLoopStatistics s;
    loop.GetStatistics(&s);
    // Fifteen frames are too few for either figure, so both still read zero although each frame
    // took 2 ms.
    EXPECT_EQ(s.meanFrameFunctionTime, 0.0);
    EXPECT_EQ(s.largestFrameFunctionTime, 0.0);
    loop.maxFrames = 70;
    loop.Start();
    loop.Run();
    loop.GetStatistics(&s);
    // The figures are in seconds: 2 ms a frame is 0.002.
    EXPECT_NEAR(s.meanFrameFunctionTime, 0.002, 1e-9);
    EXPECT_NEAR(s.largestFrameFunctionTime, 0.002, 1e-9);
}

} // namespace
