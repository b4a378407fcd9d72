// The data screen: a debug text screen whose lines live in the shared block.
// The trainer builds and initialises it, which clears the area and selects no
// page; it is never drawn.
#pragma once

#include "cockpit/BaseDisplayHead.h"

class CDataScreenDisplay : public BaseDisplayHead {
public:
    CDataScreenDisplay();
    ~CDataScreenDisplay();

    // Fits 7 to 13 are accepted; any other is reported, the rest done anyway.
    void Initialise(const DisplayHeadInitRecord& r, int aircraftFit);
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
