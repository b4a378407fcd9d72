// Raw byte access to the shared simulation block, for the foundation only.
//
// Everything outside foundation/ (and its tests) reads and writes the block
// through declared fields; this header refuses to compile anywhere else, and
// a foundation test checks that no other source names it.
#pragma once

#if !defined(KESTRO_SIM_RAW_ACCESS)
#error "foundation/SimBlockRaw.h is for foundation/ only: declare a field in simdata/ instead"
#endif

#include <cstdint>

#include "foundation/SimBlock.h"

struct SimBlockRaw {
    static uint8_t* At(SimBlock& sim, uint32_t offset) { return sim.bytes + offset; }
    static const uint8_t* At(const SimBlock& sim, uint32_t offset) { return sim.bytes + offset; }
    static uint8_t* Bytes(SimBlock& sim) { return sim.bytes; }
    static const uint8_t* Bytes(const SimBlock& sim) { return sim.bytes; }
};
