/*
 * Checks the Windows time calls against a real clock and against a nanosecond counter owned by the
 * test. Once SetFakeClock has a pointer, the performance counter and the millisecond ticks are all
 * derived from that variable, and a disabled Sleep advances it instead of waiting. The pointer,
 * the sleep switch and the slept total are global, so the fixture restores all three after each
 * test.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The fake clock points at a local variable of the test body, so it must be dropped before
        // anything reads the time again.
        plat::SetFakeClock(nullptr);
        plat::SetSleepEnabled(true);
        plat::ResetSleptMilliseconds();
    }
};

} // namespace

TEST_F(ClockTest, PerformanceCounterRunsInNanosecondsAndNeverGoesBack)
{
    LARGE_INTEGER f, a, b;
    ASSERT_TRUE(QueryPerformanceFrequency(&f));
    EXPECT_EQ(f.QuadPart, 1000000000);
    ASSERT_TRUE(QueryPerformanceCounter(&a));
    ASSERT_TRUE(QueryPerformanceCounter(&b));
    EXPECT_GT(a.QuadPart, 0);
    EXPECT_GE(b.QuadPart, a.QuadPart);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

TEST_F(ClockTest, FakeClockDrivesEveryTimeCall)
{
    int64_t ticks = 5'000'000'000; // 5 s
    plat::SetFakeClock(&ticks);
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    EXPECT_EQ(c.QuadPart, 5'000'000'000);
    EXPECT_EQ(timeGetTime(), 5000u);
    EXPECT_EQ(GetTickCount(), 5000u);
    ticks += 1'500'000; // 1.5 ms
    // Part milliseconds are cut off: 5001.5 ms reads as 5001.
    EXPECT_EQ(timeGetTime(), 5001u);

    // Millisecond ticks wrap at 2^32 as a DWORD does.
    ticks = ((int64_t(1) << 32) + 7) * 1'000'000;
    EXPECT_EQ(timeGetTime(), 7u);
    EXPECT_EQ(GetTickCount64(), (uint64_t(1) << 32) + 7);

    plat::SetFakeClock(nullptr);
    QueryPerformanceCounter(&c);
    EXPECT_NE(c.QuadPart, ticks);
}

TEST_F(ClockTest, DisabledSleepReturnsAtOnceCountsAndAdvancesTheFakeClock)
{
    plat::SetSleepEnabled(false);
    EXPECT_FALSE(plat::SleepEnabled());
    Sleep(2000);
    Sleep(100);
    EXPECT_EQ(plat::SleptMilliseconds(), 2100u);

    // A loop paced at 50 frames per second: it sleeps until each frame is due.
    int64_t ticks = 0;
    plat::SetFakeClock(&ticks);
    plat::ResetSleptMilliseconds();
    LARGE_INTEGER freq, start, now;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&start);
    int frames = 0;
    const int64_t frameTicks = freq.QuadPart / 50;
    while (frames < 100) {
        QueryPerformanceCounter(&now);
        int64_t due = start.QuadPart + (frames + 1) * frameTicks;
        if (now.QuadPart < due) {
            // Rounds up to whole milliseconds. Rounding down would ask for Sleep(0) when less than
            // 1 ms is left, and the fake clock would then stand still and the loop never end.
            Sleep((DWORD)((due - now.QuadPart + 999999) / 1000000));
            continue;
        }
        ++frames;
        EXPECT_EQ(now.QuadPart, frames * frameTicks) << "frame " << frames << " starts on time";
        ticks += 3'000'000; // the frame's own work: 3 ms
    }
    EXPECT_EQ(ticks, 2'003'000'000); // frame 100 started at 2 s
    // The first frame waits the full 20 ms and the other 99 wait 17 ms after 3 ms of work: 20 + 99
    // x 17 = 1703.
    EXPECT_EQ(plat::SleptMilliseconds(), 2000u - 3u * 99u);
}
