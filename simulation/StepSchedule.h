// The one table of everything a simulation step runs: the executive's jobs
// (counters, keyboard, panels, environment, simulation manager, running
// state, periodic jobs, set-up, levers) and the aircraft's models, each row
// with its name, owner and rate, the order of the rows being the order of
// the calls. Each row counts its calls and, with a clock given, the time
// they took.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// When a row of the schedule runs within one step; a row may run at several
// of these, and a row that runs at none is only listed. A step calls the runs
// in the order below (the executive's before and after the aircraft's), each
// run its rows from the top of the table down.
enum ScheduleRun : unsigned {
    kNotStepped = 0,
    // The aircraft's model runs, called by A320AircraftModel::Step.
    kFlightModelChain = 1u << 0, // first, while trimming, with the previous step's period
    kEveryStep = 1u << 1,        // every step, dt
    kHalfSteps = 1u << 2,        // twice every step, dt/2 each, after the every-step models
    kAlternate0 = 1u << 3,       // phase 0 of the 2-step cycle, 2·dt
    kAlternate1 = 1u << 4,       // phase 1 of the 2-step cycle, 2·dt
    kQuarter0 = 1u << 5,         // phase 0 of the 4-step cycle, 4·dt (then 1, 2, 3)
    kQuarter1 = 1u << 6,
    kQuarter2 = 1u << 7,
    kQuarter3 = 1u << 8,
    kModelsDone = 1u << 9, // after the models, every step
    // The executive's runs, called by SimExecutive::Step.
    kStepStart = 1u << 10,    // every step, first of all
    kFirstStep = 1u << 11,    // the first step only
    kStartUpSteps = 1u << 12, // the steps before the simulation proper
    kPausedSteps = 1u << 13,  // a step of the simulation proper while paused
    kBeforeModels = 1u << 14, // a normal step, before the aircraft's models
    kAfterModels = 1u << 15,  // a normal step, after them
};
inline constexpr int kScheduleRunCount = 16;

// One row of the step schedule.
struct StepRow {
    using Action = std::function<void(double dt)>;
    using Due = std::function<bool()>;

    const char* name;  // in traces, listings and tests
    const char* owner; // the folder whose code the row runs
    unsigned runs;     // ScheduleRun set
    Action action;     // called with the run's time step
    // Narrower than its runs: the row runs only when this says so (empty:
    // whenever its runs come); `rate` says the same in words.
    Due due = {};
    const char* rate = "";
    // What the walks have done with it.
    uint64_t calls = 0;
    int64_t nanoseconds = 0;
};

class StepSchedule {
public:
    // Nanoseconds of a monotonic clock; nullptr: the rows are not timed.
    using Clock = int64_t (*)();

    StepSchedule() = default;
    StepSchedule(const StepSchedule&) = delete;
    StepSchedule& operator=(const StepSchedule&) = delete;

    // A row at the bottom of the table.
    void Add(StepRow row);
    // Calls, top to bottom, every row that runs at `run` (one ScheduleRun)
    // and is due.
    void Run(ScheduleRun run, double dt);

    // Each row's time taken from this clock, one reading per row called.
    void SetClock(Clock clock) { m_clock = clock; }
    Clock GetClock() const { return m_clock; }
    // The calls and times counted so far set back to nothing.
    void ResetCounts();

    std::span<const StepRow> GetRows() const { return m_rows; }
    const StepRow* Find(const char* name) const;
    // The table in words, one line a row: name, owner, rate, calls and the
    // mean time a call.
    std::string Listing() const;
    // A run set in words ("every step", "quarter 3", ...).
    static std::string RunsText(unsigned runs);

private:
    std::vector<StepRow> m_rows;
    // The rows of each run, in table order.
    std::array<std::vector<uint16_t>, kScheduleRunCount> m_runRows;
    Clock m_clock = nullptr;
};
