// Helpers of the navigation-database tests: fixture paths and a clean start
// of the process-wide tables.
#pragma once

#include <string>

#include "foundation/InputFile.h"
#include "navdb/AirportManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"

inline std::string Fixture(const char* name)
{
    return std::string(KESTRO_FIXTURES_DIR) + "/navdb/" + name;
}
inline std::string DataFile(const char* name)
{
    return std::string(KESTRO_DATA_DIR) + "/" + name;
}

inline void ResetNavdb()
{
    InputFileClass::ResetForTests();
    AirportManager::ResetForTests();
    CRunwayManager::ResetForTests();
    CNavAidManager::ResetForTests();
    CFixManager::ResetForTests();
}
