// A fixed host clock for the trainer's tests: the weather and the simulated
// time of day follow the host's clock, so a fixed one keeps two runs alike.
#pragma once

#include <ctime>

namespace flight {

constexpr time_t kFixedStartTime = 1766052907; // 18 December 2025, 10:15:07 UTC

inline bool FixedHostClock(std::tm* utc)
{
    *utc = std::tm{};
    utc->tm_hour = 10;
    utc->tm_min = 15;
    utc->tm_mday = 23;
    utc->tm_sec = 7;
    return true;
}

} // namespace flight
