// The whole-flight fixture: the trainer flown headless from the gate as a
// pilot flies it, with what every flight must show. Its rooms: the flight's
// record (the trainer stepped, what it samples, its trace and its line of the
// flight table) in FlightRecord.h, the checks in FlightChecks.h, the
// simulated pilot in FlightPilot.h. On a failure the test leaves the trace
// and pictures of the cockpit in its output folder.
#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "FlightPilot.h"

namespace flight {

struct FlightFixture : SimulatedPilot {
    explicit FlightFixture(std::string name) : SimulatedPilot(std::move(name)) {}
};

// A flight with bounds of its own on the predictions: the fuel at the
// destination within `efob` of the fuel at touchdown, the flight time within
// `time` of the time flown (each flight gives its reason beside it).
inline FlightFixture::FlightCase Bounds(FlightFixture::FlightCase c, double efob, double time = 0.03)
{
    c.efobShare = efob;
    c.flightTimeShare = time;
    return c;
}

// A whole flight of a parameterised test: its name and its case.
struct NamedFlight {
    const char* name;
    FlightFixture::FlightCase route;
};
// The flight by its name in the test's messages.
inline void PrintTo(const NamedFlight& flight, std::ostream* out)
{
    *out << flight.name;
}
// The test's own name: the flight's.
inline std::string FlightName(const ::testing::TestParamInfo<NamedFlight>& info)
{
    return info.param.name;
}

} // namespace flight
