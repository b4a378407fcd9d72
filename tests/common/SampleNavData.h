// Points a bare block's database texts at the sample navigation data, as the ini file does in a run.
#pragma once

#include <string>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

// The flight management computer reads its fix and navaid databases when it
// is built; without them it is not initialised and the aircraft stops its
// start-up.
inline void SetSampleNavData(SimBlock& sim)
{
    const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
    sim.SetText(NavDataFolder, folder.c_str());
    sim.SetText(FixFile, (folder + "/FixData.dat").c_str());
}
