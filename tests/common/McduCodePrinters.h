// Page ids and key codes in test messages: by their number, as the key and
// screen records carry them.
#pragma once

#include <ostream>

#include "fmgc_records/McduPageId.h"
#include "mcdu/McduKeyCodes.h"

inline void PrintTo(McduPageId id, std::ostream* os)
{
    *os << "page " << ToUnderlying(id);
}

inline void PrintTo(McduKey key, std::ostream* os)
{
    *os << "key " << ToUnderlying(key);
}

inline void PrintTo(McduFunctionKey key, std::ostream* os)
{
    *os << "function key " << ToUnderlying(key);
}
