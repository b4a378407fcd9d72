// Time for the simulation: the performance-counter calls over the system's
// monotonic clock, millisecond ticks, and a Sleep that goes through the layer
// so tests can switch it off and drive a fake clock.
#pragma once

#include <cstdint>

#include "platform/WinTypes.h"

// 64-bit counter value as the performance-counter calls fill it.
struct LARGE_INTEGER {
    int64_t QuadPart = 0;
};

// Counts per second of QueryPerformanceCounter (nanoseconds: 1e9).
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Monotonic counter; with a fake clock installed, the fake value.
BOOL QueryPerformanceCounter(LARGE_INTEGER* counter);
// Milliseconds of the monotonic clock, wrapping at 2^32.
DWORD timeGetTime();
DWORD GetTickCount();
uint64_t GetTickCount64();
// Pauses the calling thread; see plat::SetSleepEnabled.
void Sleep(DWORD milliseconds);

namespace plat {

// Frequency reported by QueryPerformanceFrequency.
constexpr int64_t PerformanceFrequency = 1000000000;

// With sleeping disabled, Sleep returns at once and adds the requested time
// to SleptMilliseconds(); if a fake clock is installed it also advances the
// fake clock by that time, so a paced loop runs its schedule without waiting.
void SetSleepEnabled(bool enabled);
bool SleepEnabled();
uint64_t SleptMilliseconds();
void ResetSleptMilliseconds();

// Installs a fake clock: QueryPerformanceCounter returns *ticks (in
// PerformanceFrequency units) and timeGetTime/GetTickCount return *ticks in
// milliseconds. The caller keeps the variable alive and advances it; nullptr
// restores the real clock.
void SetFakeClock(int64_t* ticks);

// Monotonic time in nanoseconds (fake clock when installed).
int64_t MonotonicNanoseconds();

} // namespace plat
