// The trainer's name for the ring index of its position track.
#pragma once

#include "cockpit/RingIndex.h"

class CListManager : public RingIndex {
public:
    int GetNext() { return Next(); }
    // The slot a reader starts from: 0 until the ring has wrapped.
    int GetOldest() const { return GetStart(); }
};
