/*
 * Holds the rows in one vector and, for each run bit, a list of row numbers, so that a run walks
 * just its own rows in table order. Add fills both. Run asks a row's due test, counts the call and
 * then makes it, timing it when a clock is set, and the listing turns those counts and times into
 * text.
 */
#include "simulation/StepSchedule.h"

#include <bit>
#include <cstdio>
#include <cstring>

void StepSchedule::Add(StepRow row)
{
    // The size before the push is the new row's own place, which stays good when the vector grows,
    // as a pointer would not.
    const auto index = static_cast<uint16_t>(m_rows.size());
    for (int run = 0; run < kScheduleRunCount; ++run)
        if (row.runs & (1u << run))
            m_runRows[run].push_back(index);
    m_rows.push_back(std::move(row));
}

void StepSchedule::Run(ScheduleRun run, double dt)
{
    // The run must be a single bit, whose position picks the list: kHalfSteps is bit 2 and gives
    // list 2. An action must not add rows, because the loops hold references into the vectors.
    const std::vector<uint16_t>& rows = m_runRows[std::countr_zero(static_cast<unsigned>(run))];
    if (!m_clock) {
        for (uint16_t i : rows) {
            StepRow& row = m_rows[i];
            if (row.due && !row.due())
                continue;
            ++row.calls;
            row.action(dt);
        }
        return;
    }
    // One reading a row: each row's time runs from the reading before it.
    int64_t before = m_clock();
    for (uint16_t i : rows) {
        StepRow& row = m_rows[i];
        if (row.due && !row.due())
            continue;
        ++row.calls;
        row.action(dt);
        const int64_t after = m_clock();
        // A row that is not due takes no reading, so the time of its due test falls to the next
        // row called.
        row.nanoseconds += after - before;
        before = after;
    }
}

void StepSchedule::ResetCounts()
{
    for (StepRow& row : m_rows) {
        row.calls = 0;
        row.nanoseconds = 0;
    }
}

const StepRow* StepSchedule::Find(const char* name) const
{
    for (const StepRow& row : m_rows)
        if (std::strcmp(row.name, name) == 0)
            return &row;
    return nullptr;
}

std::string StepSchedule::RunsText(unsigned runs)
{
    // Indexed by bit position, so the names must keep the order of the ScheduleRun bits.
    static constexpr const char* kNames[kScheduleRunCount] = {
        "flight-model chain", "every step",   "2 half steps",  "alternate 0",  "alternate 1", "quarter 0",
        "quarter 1",          "quarter 2",    "quarter 3",     "after models", "step start",  "first step",
        "start-up steps",     "paused steps", "before models", "after models",
    };
    if (runs == kNotStepped)
        return "not stepped";
    std::string text;
    for (int run = 0; run < kScheduleRunCount; ++run) {
        if ((runs & (1u << run)) == 0)
            continue;
        if (!text.empty())
            text += ", ";
        text += kNames[run];
    }
    return text;
}

std::string StepSchedule::Listing() const
{
    std::string text;
    char line[200];
    std::snprintf(line, sizeof line, "%-20s %-18s %-42s %10s %10s\n", "row", "owner", "rate", "calls", "us/call");
    text += line;
    for (const StepRow& row : m_rows) {
        std::string rate = RunsText(row.runs);
        if (row.rate[0] != '\0')
            rate += std::string(": ") + row.rate;
        // 12000 ns over 4 calls shows 3.000; a row without calls shows 0 instead of dividing by
        // zero.
        const double micros = row.calls ? static_cast<double>(row.nanoseconds) / 1000.0 / row.calls : 0.0;
        std::snprintf(line, sizeof line, "%-20s %-18s %-42s %10llu %10.3f\n", row.name, row.owner, rate.c_str(),
                      static_cast<unsigned long long>(row.calls), micros);
        text += line;
    }
    return text;
}
