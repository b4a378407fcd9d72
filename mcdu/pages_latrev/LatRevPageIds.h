// Page ids and key codes of the lateral-revision pages.
#pragma once

#include "mcdu/McduKeyCodes.h"

namespace latrev_pages {

// The active and SEC ids of a page have no fixed distance between them (LAT REV 27 and 81, AIRWAYS
// 43 and 104), so neither can be worked out from the other; PageFor takes both.
enum PageId : int {
    kDirTo = 3,
    kFlightPlan = 26,
    kLatRev = 27,
    kDepartures = 28,
    kArrival = 34,
    kStandardLatRev = 35,
    kDestinationLatRev = 36,
    kAirways = 43,
    kFromLatRev = 44,
    kFixInfo = 45,
    kHold = 67,
    kAlternates = 69,
    kSecFlightPlan = 78,
    kSecDepartures = 80,
    kSecLatRev = 81,
    kSecStandardLatRev = 82,
    kSecHold = 89,
    kSecDestinationLatRev = 96,
    kSecArrival = 98,
    kSecAlternates = 99,
    kSecFromLatRev = 103,
    kSecAirways = 104,
};

using Key = mcdu_keys::Key;
using enum mcdu_keys::Key;

} // namespace latrev_pages
