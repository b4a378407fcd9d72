// Sends a page's label block with every line padded to the full width, so that nothing of the page before stays.
#pragma once

#include <cstring>

#include "mcdu/McduBasePage.h"

inline bool SendFullBlock(CMcduBasePage& page, const char lines[12][25], uint8_t colour)
{
    char padded[12][25];
    for (int i = 0; i < 12; ++i) {
        const size_t n = strnlen(lines[i], 24);
        std::memcpy(padded[i], lines[i], n);
        std::memset(padded[i] + n, ' ', 24 - n);
        padded[i][24] = '\0';
    }
    return page.SendTextBlock(padded, colour);
}
