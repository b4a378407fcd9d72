// The words the computer publishes every powered frame for the autopilot, the autothrust and the FMS equipment.
#include "fmgc/DualFmc.h"
#include "fmgc/SimFields.h"

void CDualFmc::RunGuidanceOutputs() {}
