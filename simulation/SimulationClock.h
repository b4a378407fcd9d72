// The simulated date and time: universal time starting at the computer's
// clock, advanced by simulated time times the time-acceleration factor, and a
// local time from the longitude's whole time zone.
#pragma once

#include <ctime>

#include "environment/EnvironmentContainer.h"
#include "foundation/SimBlock.h"

class CSimulationClock : public EnvironmentClock {
public:
    explicit CSimulationClock(SimBlock* sim);
    ~CSimulationClock() override;
    CSimulationClock(const CSimulationClock&) = delete;
    CSimulationClock& operator=(const CSimulationClock&) = delete;

    void Update(double dt) override;

    // Tests: the calendar time the clock started from.
    void SetStartTime(time_t start) { m_startTime = start; }
    time_t GetStartTime() const { return m_startTime; }

private:
    SimBlock* m_sim;
    double m_elapsed = 0.0;
    int m_wholeSeconds = 0;
    time_t m_startTime = 0;
};
