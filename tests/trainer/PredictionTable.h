// The predictions a pilot plans by against the flight that followed them:
// the T/C and the T/D against where the aircraft reached the level and left
// it, the fuel on board at the destination against the fuel at touchdown,
// the flight time; beside them each phase's burn and time, so that a miss
// shows where it comes from. Each whole flight prints its row of the table
// and holds its bounds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace flight {

// How near the predictions must come. A flight whose fuel the prediction's
// own fuel-flow model cannot follow to the share says by how much and why.
struct PredictionBounds {
    double topOfClimbNm = 5.0, topOfDescentNm = 5.0;
    double efobShare = 0.05;       // of the fuel on board at touchdown
    double flightTimeShare = 0.03; // of the time flown
};

struct PredictionRow {
    std::string flight; // the flight
    std::string from;   // when the prediction was made ("take-off", ...)
    // NM between the predicted and the flown point; -1 when the prediction
    // has no such point (made past it) or the flight did not reach it.
    double topOfClimbApart = -1.0, topOfDescentApart = -1.0;
    double efobPredicted = 0.0, efobFlown = 0.0; // kg
    double timePredicted = 0.0, timeFlown = 0.0; // s, to the runway
    // The phases from where the prediction was made to the touchdown.
    struct Phase {
        std::string name;
        double predictedBurn = 0.0, flownBurn = 0.0; // kg
        double predictedTime = 0.0, flownTime = 0.0; // s
    };
    std::vector<Phase> phases;

    // Shares of the flown fuel and time by which the prediction misses,
    // positive when it promised more fuel or more time.
    double EfobMiss() const { return (efobPredicted - efobFlown) / std::max(efobFlown, 1.0); }
    double TimeMiss() const { return (timePredicted - timeFlown) / std::max(timeFlown, 1.0); }
    // The part of the fuel miss that the prediction's fuel flows make: each
    // phase's predicted time at the flow the engines burnt in that phase
    // against the burn predicted for it. What is left of the miss comes from
    // the profile itself: the times, the distances, the points.
    double FlowMiss() const
    {
        double kg = 0.0;
        for (const Phase& p : phases)
            if (p.flownTime > 1.0)
                kg += p.flownBurn / p.flownTime * p.predictedTime - p.predictedBurn;
        return kg / std::max(efobFlown, 1.0);
    }
};

inline std::string PredictionTableHeader()
{
    return "| flight | predicted at | T/C apart | T/D apart | EFOB predicted / flown | time predicted / flown | "
           "flow model's share | climb, cruise, descent, approach: burn predicted / flown kg, time s |\n"
           "|---|---|---|---|---|---|---|---|";
}

inline std::string FormatPredictionRow(const PredictionRow& r)
{
    const auto nm = [](double apart) {
        char text[16];
        std::snprintf(text, sizeof text, apart < 0.0 ? "-" : "%.1f NM", apart);
        return std::string(text);
    };
    char text[400];
    std::snprintf(text, sizeof text,
                  "| %s | %s | %s | %s | %.0f / %.0f kg (%+.1f %%) | %.0f / %.0f s (%+.1f %%) | %+.1f %% |",
                  r.flight.c_str(), r.from.c_str(), nm(r.topOfClimbApart).c_str(), nm(r.topOfDescentApart).c_str(),
                  r.efobPredicted, r.efobFlown, r.EfobMiss() * 100.0, r.timePredicted, r.timeFlown,
                  r.TimeMiss() * 100.0, r.FlowMiss() * 100.0);
    std::string row = text;
    for (const PredictionRow::Phase& p : r.phases) {
        std::snprintf(text, sizeof text, " %s %.0f/%.0f, %.0f/%.0f;", p.name.c_str(), p.predictedBurn, p.flownBurn,
                      p.predictedTime, p.flownTime);
        row += text;
    }
    return row + " |";
}

// The row with the table's header, on the test's output.
inline void PrintPredictionRow(const PredictionRow& r)
{
    std::printf("%s\n%s\n", PredictionTableHeader().c_str(), FormatPredictionRow(r).c_str());
}

inline void CheckPredictionRow(const PredictionRow& r, const PredictionBounds& b)
{
    const std::string row = FormatPredictionRow(r);
    if (r.topOfClimbApart >= 0.0) {
        EXPECT_LE(r.topOfClimbApart, b.topOfClimbNm) << "T/C\n" << row;
    }
    EXPECT_GE(r.topOfDescentApart, 0.0) << "a T/D predicted and flown\n" << row;
    EXPECT_LE(r.topOfDescentApart, b.topOfDescentNm) << "T/D\n" << row;
    EXPECT_LE(std::fabs(r.EfobMiss()), b.efobShare) << "fuel at the destination\n" << row;
    EXPECT_LE(std::fabs(r.TimeMiss()), b.flightTimeShare) << "flight time\n" << row;
}

} // namespace flight
