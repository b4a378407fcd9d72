// Page ids and key codes of the lateral-revision pages.
#pragma once

namespace latrev_pages {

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

enum Key : int {
    kL1 = 1,
    kL2 = 2,
    kL3 = 3,
    kL4 = 4,
    kL5 = 5,
    kL6 = 6,
    kR1 = 7,
    kR2 = 8,
    kR3 = 9,
    kR4 = 10,
    kR5 = 11,
    kR6 = 12,
    kArrowUp = 13,
    kArrowDown = 14,
    kArrowLeft = 15,
    kArrowRight = 16,
};

} // namespace latrev_pages
