// Page ids and key codes of the PERF, INIT B and FUEL PRED pages.
#pragma once

#include "mcdu/McduKeyCodes.h"

namespace perf_pages {

// Page ids of the active plan; a SEC copy is 72 further, but GO AROUND's is 95.
enum PageId : int {
    kInitA = 2,
    kInitB = 17,
    kTakeOff = 18,
    kClimb = 19,
    kCruise = 20,
    kDescent = 21,
    kApproach = 22,
    kFuelPred = 42,
    kStepAlts = 51,
    kPerfKey = 53,
    kGoAround = 73,
    kSecInitA = 76,
    kSecInitB = 79,
    kSecTakeOff = 90,
    kSecClimb = 91,
    kSecCruise = 92,
    kSecDescent = 93,
    kSecApproach = 94,
    kSecGoAround = 95,
    kSecPerfKey = 100,
    kSecStepAlts = 101,
};

// The id of the active page, or of its SEC copy.
constexpr int PageFor(int active, bool sec)
{
    if (!sec)
        return active;
    switch (active) {
    case kInitA: return kSecInitA;
    case kInitB: return kSecInitB;
    case kGoAround: return kSecGoAround;
    case kPerfKey: return kSecPerfKey;
    case kStepAlts: return kSecStepAlts;
    default: return active + 72;
    }
}

// Key codes of a page update; the INIT pages call the left and right arrows slew keys.
using Key = mcdu_keys::Key;
using enum mcdu_keys::Key;
inline constexpr Key kSlewLeft = kArrowLeft;
inline constexpr Key kSlewRight = kArrowRight;

} // namespace perf_pages
