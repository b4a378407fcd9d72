// The 28-byte flap and slat record both flap indications draw from, and its
// build from the E/WD record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simdata/DisplayFields.h"

struct FlapSlatRecord {
    int32_t configuration = 0;
    uint8_t targetsHidden = 0;
    uint8_t spare5[3] = {0, 0, 0};
    float flapPosition = 0.0f; // degrees
    float slatPosition = 0.0f;
    float flapTarget = 0.0f;
    float slatTarget = 0.0f;
    uint8_t statusBits = 0;
    uint8_t slowFlash = 0;
    uint8_t spare26[2] = {0, 0};
};
static_assert(sizeof(FlapSlatRecord) == 28 && offsetof(FlapSlatRecord, flapPosition) == 8 &&
              offsetof(FlapSlatRecord, slatTarget) == 20 && offsetof(FlapSlatRecord, statusBits) == 24);

// Status bits of the record.
namespace FlapSlatBits {
constexpr uint8_t FlapFault = 0x01;
constexpr uint8_t SlatFault = 0x02;
constexpr uint8_t FlapRelief = 0x04;
constexpr uint8_t SlatsLocked = 0x08;
constexpr uint8_t FlapsLocked = 0x10;
constexpr uint8_t AlphaLock = 0x20;
} // namespace FlapSlatBits

inline FlapSlatRecord MakeFlapSlatRecord(const EwdOutputRecord& e, uint8_t slowFlash)
{
    FlapSlatRecord r;
    r.configuration = e.flapSetting;
    r.targetsHidden = e.flapSlatTargetsHidden;
    r.flapPosition = e.flapPosition;
    r.slatPosition = e.slatPosition;
    r.flapTarget = e.flapTarget;
    r.slatTarget = e.slatTarget;
    r.statusBits = e.flapSlatStatusBits;
    r.slowFlash = slowFlash;
    return r;
}

// The configuration's text under the flap and slat indication and whether it
// is cyan (a selection still to be reached) rather than green.
struct FlapConfigurationText {
    const char* text;
    bool cyan;
};
inline FlapConfigurationText ConfigurationText(int configuration)
{
    switch (configuration) {
    case 2: return {" 1", false};
    case 3: return {" 2", false};
    case 4: return {" 3", false};
    case 5: return {"FULL", false};
    case 10: return {" 0", true};
    case 12: return {" 1", true};
    case 13: return {" 2", true};
    case 14: return {" 3", true};
    case 15: return {"FULL", true};
    case 16: return {"1+F", false};
    case 17: return {"2 A", false};
    default: return {" ", false};
    }
}
