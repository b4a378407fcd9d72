/*
 * Runs a frame function at a fixed rate and pumps the window messages between frames, timing each
 * frame as it goes. The constructor picks a clock and turns the rate into ticks; Start must come
 * before Run, which returns at once while the state is STOPPED. Run then goes on until a message
 * handler, the frame function or a quit request stops it, and copies its working figures into the
 * statistics after each frame.
 */
#include "trainer/RTLoop.h"

#include "foundation/VersionIdent.h"
#include "platform/Clock.h"
#include "platform/MessagePump.h"

namespace {
bool s_registered = false;

class ToolkitEvents : public RTLoopEvents {
public:
    bool DispatchPending() override { return plat::DispatchPendingEvents(); }
    void Wait(int milliseconds) override { plat::WaitForEventsOrTimeout(milliseconds); }
    bool QuitRequested() override { return plat::QuitRequested(); }
};

ToolkitEvents& DefaultEvents()
{
    static ToolkitEvents events;
    return events;
}

// Frames of a block, and the allowance before a frame counts as late.
constexpr int kBlock = 16;
constexpr double kLateFactor = 1.02;
} // namespace

// Rate 0 lies outside the accepted range, so InitialiseTiming turns it into one frame per second.
RTLoop::RTLoop() : RTLoop(0) {}

RTLoop::RTLoop(int rate) : m_rate(rate)
{
    RegisterVersionIdents(s_registered, "RTLoop Class ",
                          {"%Z% RTLoop Zelk_P_0002_01 RTLoop.cpp $Revision: 1.7 $",
                           "%Z% RTLoop Zelk_P_0002_01 RTLoop.h $Revision: 1.3 $"});
    m_warmUp = 60;
    m_state = STOPPED;
    InitialiseTiming();
}

RTLoop::~RTLoop()
{
    m_state = STOPPED;
}

void RTLoop::InitialiseTiming()
{
    if (m_rate <= 0 || m_rate > 1000)
        m_rate = 1;
    LARGE_INTEGER frequency;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0) {
        m_highResolution = true;
        m_frequency = frequency.QuadPart;
        // With 10,000,000 ticks a second and a rate of 50, a frame is 200,000 ticks, or 0.02 s.
        m_ticksPerFrame = m_frequency / m_rate;
        m_secondsPerTick = 1.0 / static_cast<double>(m_frequency);
    } else {
        // Here a tick is a millisecond and a frame is 16 of them, whatever the rate.
        m_highResolution = false;
        m_secondsPerTick = 0.001;
        m_ticksPerFrame = 16;
    }
    // Now() chooses its clock by m_highResolution, so it can be called only after the branch
    // above.
    m_nextDue = Now();
    m_lastFrameStart = m_nextDue;
    m_nominalPeriod = static_cast<double>(m_ticksPerFrame) * m_secondsPerTick;
}

int64_t RTLoop::Now() const
{
    if (m_highResolution) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart;
    }
    return static_cast<int64_t>(timeGetTime());
}

bool RTLoop::Start()
{
    // A paused loop stays paused; only TogglePause resumes it.
    if (m_state == STOPPED)
        m_state = RUNNING;
    return true;
}

bool RTLoop::Stop()
{
    m_state = STOPPED;
    return true;
}

// True only when this call paused the loop; a stopped loop stays stopped.
bool RTLoop::TogglePause()
{
    if (m_state == RUNNING) {
        m_state = PAUSED;
        return true;
    }
    if (m_state == PAUSED)
        m_state = RUNNING;
    return false;
}

void RTLoop::GetStatistics(RTLoopStatistics* statistics) const
{
    if (statistics)
        *statistics = m_statistics;
}

void RTLoop::GetTiming(RTLoopTiming* timing) const
{
    if (!timing)
        return;
    timing->nominalPeriod = m_nominalPeriod;
    timing->highResolution = m_highResolution;
}

void RTLoop::SetRate(int rate)
{
    // The new length counts from the next time Run works out a due time; the millisecond clock
    // keeps its fixed frame.
    if (rate >= 1 && m_highResolution)
        m_ticksPerFrame = m_frequency / rate;
}

bool RTLoop::ResetStatistics()
{
    m_statistics.overrunCount = 0;
    m_largestFrameTime = 0.0;
    m_largestFrameFunctionTime = 0.0;
    m_statistics.largestFrameTime = 0.0;
    m_statistics.largestFrameFunctionTime = 0.0;
    // The largest times are held at zero for the next 59 frames and count again from the 60th.
    m_warmUp = 60;
    return true;
}

int RTLoop::FrameFunction(int slot, int state)
{
    (void)slot;
    (void)state;
    return -1;
}

int RTLoop::Run()
{
    RTLoopEvents& events = m_events ? *m_events : DefaultEvents();
    // At 50 frames a second this is 0.02 s x 1.02 = 0.0204 s.
    const double limit = static_cast<double>(m_ticksPerFrame) * m_secondsPerTick * kLateFactor;
    int slot = 0;
    // Late starts count only once this is below zero, so the first 17 frames are exempt. Each
    // counted one sets it to 120, which keeps the following 120 frames from being counted.
    int holdOff = 16;
    m_nextDue = m_lastFrameStart = Now();
    m_totalTime = 0.0;
    bool first = true;

    while (m_state == RUNNING || m_state == PAUSED) {
        if (events.QuitRequested()) {
            m_state = STOPPED;
            break;
        }
        // Messages always go first: a frame waits for an empty queue.
        if (events.DispatchPending())
            continue;
        int64_t now = Now();
        if (!first && !(now > m_nextDue)) {
            // Sleep until an event comes or the frame is due (strictly later).
            int64_t ticks = m_nextDue - now + 1;
            double ms = static_cast<double>(ticks) * m_secondsPerTick * 1000.0;
            // Rounded up to whole milliseconds, because a shorter wait would end before the frame
            // is due: 2.3 ms becomes 3.
            int wait = static_cast<int>(ms);
            if (wait < ms)
                ++wait;
            events.Wait(wait < 1 ? 1 : wait);
            continue;
        }
        first = false;
        m_current = now;
        // Measured from start to start, so it includes the waiting and the messages between two
        // frames.
        m_measuredPeriod = static_cast<double>(now - m_lastFrameStart) * m_secondsPerTick;
        m_lastFrameStart = now;
        if (m_measuredPeriod > limit && holdOff < 0) {
            ++m_statistics.lateStartCount;
            holdOff = 120;
        }
        --holdOff;

        int64_t before = Now();
        // Called while paused too; the state argument lets the frame tell the difference, and the
        // return value is not used.
        FrameFunction(slot, m_state);
        int64_t after = Now();
        m_frameFunctionTime = static_cast<double>(after - before) * m_secondsPerTick;
        if (m_frameFunctionTime > m_largestFrameFunctionTime)
            m_largestFrameFunctionTime = m_frameFunctionTime;
        if (m_frameFunctionTime > limit)
            ++m_statistics.overrunCount;
        if (m_highResolution)
            m_frameTime = static_cast<double>(Now() - m_current) * m_secondsPerTick;
        if (m_frameTime > m_largestFrameTime)
            m_largestFrameTime = m_frameTime;

        m_frameFunctionSum += m_frameFunctionTime;
        m_frameTimeSum += m_frameTime;
        m_nextDue = m_current + m_ticksPerFrame;
        m_totalTime += m_measuredPeriod;
        ++m_frameCount;

        // The means change once in 16 frames, when a block is full.
        if (++slot >= kBlock) {
            m_meanFrameFunctionTime = m_frameFunctionSum / kBlock;
            m_meanFrameTime = m_frameTimeSum / kBlock;
            m_frameFunctionSum = 0.0;
            m_frameTimeSum = 0.0;
            slot = 0;
        }

        // The largest times describe the frames after the warm-up.
        if (--m_warmUp > 0) {
            m_largestFrameTime = 0.0;
            m_largestFrameFunctionTime = 0.0;
        }
        m_statistics.totalTime = m_totalTime;
        m_statistics.lastFrameTime = m_frameTime;
        m_statistics.meanFrameTime = m_meanFrameTime;
        m_statistics.largestFrameTime = m_largestFrameTime;
        m_statistics.measuredPeriod = m_measuredPeriod;
        bool paused = m_state == PAUSED;
        m_statistics.lastFrameFunctionTime = paused ? 0.0 : m_frameFunctionTime;
        m_statistics.meanFrameFunctionTime = paused ? 0.0 : m_meanFrameFunctionTime;
        m_statistics.largestFrameFunctionTime = paused ? 0.0 : m_largestFrameFunctionTime;
        // The slot has already moved on, so the first frame of a block lands in history[1] and the
        // sixteenth in history[0].
        m_statistics.history[slot] = m_frameFunctionTime;
        m_statistics.frameCount = m_frameCount;
    }
    // Counts the frames of every Run of this object, whereas the total time starts again with each
    // Run.
    return m_frameCount;
}
