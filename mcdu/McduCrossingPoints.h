// Crossing points: [N,S,E,W]XXX/STEP/COUNT along the flight plan.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduCrossingPoints {
public:
    explicit McduCrossingPoints(CMcduBasePage& page);

    // Crossing points: [N,S,E,W]XXX/STEP/COUNT along the flight plan.
    bool EnterCrossingPoints(const char* text);

private:
    CMcduBasePage& m_page;
};
