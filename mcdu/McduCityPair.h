// The FROM/TO airports of the city pair, looked up again when their codes change.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduCityPair {
public:
    explicit McduCityPair(CMcduBasePage& page);

    // Looks the FROM/TO airports up again when their codes changed since the last check.
    void CheckOriginDestination();

private:
    CMcduBasePage& m_page;
};
