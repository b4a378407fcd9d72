// RTLoop, the generic fixed-rate frame loop (a base class that knows nothing
// of the trainer; RealTimeLoop is the trainer's loop built on it). It is also
// the program's message pump while it runs. Each turn dispatches the pending
// window messages, or, with none pending, runs the frame function when the
// next frame is due; before that it waits for an event or the due time rather
// than spinning. The next frame is due one period after the start of the last
// one: a late frame moves the schedule, there is no catch-up.
#pragma once

#include <cstdint>

struct RTLoopStatistics {
    double measuredPeriod = 0.0;
    int frameCount = 0;
    int overrunCount = 0;
    int lateStartCount = 0;
    double largestFrameFunctionTime = 0.0;
    double meanFrameFunctionTime = 0.0;
    double lastFrameFunctionTime = 0.0;
    double largestFrameTime = 0.0;
    double meanFrameTime = 0.0;
    double lastFrameTime = 0.0;
    double history[16] = {};
    double totalTime = 0.0;
};

struct RTLoopTiming {
    double nominalPeriod = 0.0;
    bool highResolution = false;
};

// Where the loop takes its window messages from and how it waits. The
// default dispatches the toolkit's events; tests give their own.
class RTLoopEvents {
public:
    virtual ~RTLoopEvents() = default;
    // Dispatches what is pending; true when anything was.
    virtual bool DispatchPending() = 0;
    // Waits for an event or the time, whichever comes first.
    virtual void Wait(int milliseconds) = 0;
    // True when the program is ending and the loop must not go on.
    virtual bool QuitRequested() { return false; }
};

class RTLoop {
public:
    enum State { RUNNING = 0, PAUSED = 1, STOPPED = 2 };

    RTLoop();
    explicit RTLoop(int rate);
    virtual ~RTLoop();
    RTLoop(const RTLoop&) = delete;
    RTLoop& operator=(const RTLoop&) = delete;

    bool Start();
    bool Stop();
    bool TogglePause();
    int GetState() const { return m_state; }
    int Run();
    void GetStatistics(RTLoopStatistics* statistics) const;
    void GetTiming(RTLoopTiming* timing) const;
    void SetRate(int rate);
    bool ResetStatistics();
    int GetRate() const { return m_rate; }

    // The frame: slot in the block of 16 and the loop state. Returns -1 here.
    virtual int FrameFunction(int slot, int state);

    // Tests: the message source (null: the toolkit's).
    void SetEvents(RTLoopEvents* events) { m_events = events; }

private:
    void InitialiseTiming();
    int64_t Now() const;

    RTLoopStatistics m_statistics;
    bool m_highResolution = false;
    int64_t m_nextDue = 0;
    int64_t m_lastFrameStart = 0;
    double m_measuredPeriod = 0.0;
    int64_t m_frequency = 0;
    int64_t m_current = 0;
    int64_t m_ticksPerFrame = 0;
    double m_secondsPerTick = 0.0;
    double m_totalTime = 0.0;
    double m_frameFunctionTime = 0.0;
    double m_largestFrameTime = 0.0;
    double m_largestFrameFunctionTime = 0.0;
    double m_meanFrameFunctionTime = 0.0;
    double m_frameFunctionSum = 0.0;
    double m_frameTime = 0.0;
    double m_nominalPeriod = 0.0;
    int m_rate = 0;
    int m_frameCount = 0;
    double m_frameTimeSum = 0.0;
    double m_meanFrameTime = 0.0;
    int m_warmUp = 60;
    int m_state = STOPPED;
    RTLoopEvents* m_events = nullptr;
};
