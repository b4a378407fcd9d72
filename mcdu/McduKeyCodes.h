// Codes of the line-select and slew keys as a page's update gets them from the key record.
#pragma once

namespace mcdu_keys {

enum Key : int {
    kL1 = 1,
    kL2 = 2,
    kL3 = 3,
    kL4 = 4,
    kL5 = 5,
    kL6 = 6,
    kR1 = 7,
    kR2 = 8,
    kR3 = 9,
    kR4 = 10,
    kR5 = 11,
    kR6 = 12,
    kArrowUp = 13,
    kArrowDown = 14,
    kArrowLeft = 15,
    kArrowRight = 16,
};

} // namespace mcdu_keys
