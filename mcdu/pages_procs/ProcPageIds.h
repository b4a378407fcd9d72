// Page ids of the procedure pages and the pages they lead to.
#pragma once

namespace proc_pages {

enum PageId : int {
    kFlightPlan = 26,
    kDepartures = 28,
    kFltPlanSave = 33,
    kArrival = 34,
    kDestinationLatRev = 36,
    kSecIndex = 37,
    kAlternates = 69,
    kVertRev = 50,
    kStepAlts = 51,
    kApproaches = 54,
    kStars = 55,
    kVias = 56,
    kTransitions = 57,
    kSecFlightPlan = 78,
    kSecDepartures = 80,
    kSecApproaches = 83,
    kSecStars = 84,
    kSecVias = 85,
    kSecTransitions = 97,
    kSecArrival = 98,
    kSecAlternates = 99,
    kSecStepAlts = 101,
    kSecVertRev = 102,
};

} // namespace proc_pages
