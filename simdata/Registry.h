// Every field registry of the shared block, in one list: the block's layout
// check and the field table dump read the same fields.
//
// To add a group of fields: include its header below and add one line.
#pragma once

#include <string_view>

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

// Each group with the folders that write its fields; a field that names its
// own writers (SimFieldInfo::WrittenBy) is written by those instead.
inline constexpr SimFieldRegistry kSimFieldRegistries[] = {
    {"foundation", kFoundationSimFields, "foundation/"},
    {"trainer", kTrainerSimFields, "simulation/ trainer/"},
    {"fmgc", kFmgcSimFields, "fmgc/"},
    {"cockpit", kCockpitSimFields, "cockpit/"},
    {"flightmodel", kFlightModelSimFields, "flightmodel/"},
    {"environment", kEnvironmentSimFields, "environment/"},
    {"mcdu", kMcduSimFields, "fmgc/ mcdu/"}, // the panel keys in, the FMC's page managers draw
    {"autoflight", kAutoflightSimFields, "autoflight/"},
    {"displays", kDisplaysSimFields, "display_computers/"},
    {"ecam data", kEcamDataSimFields, "display_computers/"},
    {"engines", kEnginesSimFields, "engines/"},
    {"flightcontrols", kFlightControlsSimFields, "flightcontrols/ flightcontrols_shared/"},
    {"systems", kSystemsSimFields, "systems/"},
};

// Who may write the declared field of that name: an alias its target's
// writers, any other field its own or else its group's; nullptr when no
// field has that name.
constexpr const char* SimFieldWriters(std::string_view name)
{
    for (const SimFieldRegistry& registry : kSimFieldRegistries)
        for (const SimFieldInfo& f : registry.fields) {
            if (name != f.name)
                continue;
            if (f.role == SimFieldRole::Alias)
                return SimFieldWriters(f.other);
            return f.writers != nullptr ? f.writers : registry.writers;
        }
    return nullptr;
}
