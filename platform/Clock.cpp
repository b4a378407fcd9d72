// Monotonic time, millisecond ticks and the layer's Sleep; see Clock.h.
#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {

std::atomic<bool> g_sleepEnabled{true};
// Total of the sleeps that were skipped; real sleeps are not counted.
std::atomic<uint64_t> g_slept{0};
std::atomic<int64_t*> g_fakeClock{nullptr};

int64_t RealNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The cast comes before the multiplication, so the product is computed in 64 bits.
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

} // namespace

namespace plat {

int64_t MonotonicNanoseconds()
{
    // The pointer is loaded once, so the one tested is the one read.
    if (int64_t* fake = g_fakeClock.load())
        return *fake;
    return RealNanoseconds();
}

void SetSleepEnabled(bool enabled)
{
    g_sleepEnabled = enabled;
}
bool SleepEnabled()
{
    return g_sleepEnabled;
}
uint64_t SleptMilliseconds()
{
    return g_slept;
}
void ResetSleptMilliseconds()
{
    g_slept = 0;
}
void SetFakeClock(int64_t* ticks)
{
    g_fakeClock = ticks;
}

} // namespace plat

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = plat::PerformanceFrequency;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* counter)
{
    if (!counter)
        return FALSE;
    counter->QuadPart = plat::MonotonicNanoseconds();
    return TRUE;
}

uint64_t GetTickCount64()
{
    // Whole milliseconds, rounded down: 2999999 ns gives 2.
    return (uint64_t)(plat::MonotonicNanoseconds() / 1000000);
}

DWORD timeGetTime()
{
    // Keeps the low 32 bits, so the value wraps after about 49.7 days.
    return (DWORD)GetTickCount64();
}

DWORD GetTickCount()
{
    return (DWORD)GetTickCount64();
}

void Sleep(DWORD milliseconds)
{
    if (!g_sleepEnabled) {
        g_slept += milliseconds;
        // The fake clock advances only while sleeping is disabled; otherwise the call waits in
        // real time.
        if (int64_t* fake = g_fakeClock.load())
            *fake += (int64_t)milliseconds * 1000000;
        return;
    }
    // 1500 ms becomes 1 s and 500000000 ns.
    timespec ts{(time_t)(milliseconds / 1000), (long)(milliseconds % 1000) * 1000000};
    // An interrupted nanosleep stores the time left in ts, so the next round waits just for the
    // rest.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}
