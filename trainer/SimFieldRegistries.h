// Every subsystem's field registry, in one list: the block's layout check and
// the field table dump read the same fields. It lives with the trainer, the
// one layer that sees every subsystem.
//
// To add a subsystem: include its SimFields.h below and add one line.
#pragma once

#include "autoflight/SimFields.h"
#include "cockpit/SimFields.h"
#include "displays/SimFields.h"
#include "displays/ecam_data/EcamRecords.h"
#include "engines/SimFields.h"
#include "flightcontrols/SimFields.h"
#include "flightmodel/SimFields.h"
#include "fmgc/SimFields.h"
#include "foundation/SimFields.h"
#include "foundation/SimLayoutCheck.h"
#include "mcdu/SimFields.h"
#include "systems/SimFields.h"
#include "trainer/SimFields.h"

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
