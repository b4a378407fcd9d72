// Every field registry of the shared block, in one list: the block's layout
// check and the field table dump read the same fields.
//
// To add a group of fields: include its header below and add one line.
#pragma once

#include "foundation/SimFields.h"
#include "foundation/SimLayoutCheck.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/EcamRecords.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/McduFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"

inline constexpr SimFieldRegistry kSimFieldRegistries[] = {
    {"foundation", kFoundationSimFields},
    {"trainer", kTrainerSimFields},
    {"fmgc", kFmgcSimFields},
    {"cockpit", kCockpitSimFields},
    {"flightmodel", kFlightModelSimFields},
    {"environment", kEnvironmentSimFields},
    {"mcdu", kMcduSimFields},
    {"autoflight", kAutoflightSimFields},
    {"displays", kDisplaysSimFields},
    {"ecam data", kEcamDataSimFields},
    {"engines", kEnginesSimFields},
    {"flightcontrols", kFlightControlsSimFields},
    {"systems", kSystemsSimFields},
};
