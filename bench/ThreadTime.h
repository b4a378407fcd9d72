// The CPU time this thread has used (ms): what a piece of work costs, without
// the time the machine gave to others while it ran, so that the longest of
// many short pieces is the longest piece of work and not a pause between.
#pragma once

#include <ctime>

namespace bench {

inline double ThreadCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

} // namespace bench
