// The one layout check of the shared block: every subsystem's declared fields
// against the block, its area map and each other.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

// The fields of one group (its registry in simdata/ or foundation/SimFields.h)
// and the folders that write them unless a field names its own writers.
struct SimFieldRegistry {
    const char* subsystem;
    std::span<const SimFieldInfo> fields;
    const char* writers = nullptr;
};

// The layout's problems, one text each, naming the fields as
// "subsystem::Field[element]"; none when every field lies inside the block
// and inside one area of the map, no name is declared twice, every inside
// field lies inside an element of the field it names, every alias covers
// exactly elements of the field it names, and no two fields share a byte
// unless one is declared inside or an alias of the other (directly or
// through a chain of such declarations).
std::vector<std::string> CheckSimLayout(std::span<const SimFieldRegistry> registries,
                                        std::span<const SimArea> areas = kSimAreaMap);
