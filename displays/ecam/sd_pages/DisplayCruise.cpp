/*
 * Hands three version strings to the page base and turns the record's six zone temperatures into
 * entries for the fuselage item.
 */
#include "displays/ecam/sd_pages/DisplayCruise.h"

#include <cstring>

CDisplayCruise::CDisplayCruise()
    : SdPage("%Z% CDisplayCruise Zelk_P_0001_03 DisplayCruise.cpp $Revision: 1.1 $",
             "%Z% CDisplayCruise Zelk_P_0001_03 DisplayCruiseInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayCruise Zelk_P_0001_03 DisplayCruiseUpdate.cpp $Revision: 1.1 $")
{}

void CDisplayCruise::ZoneEntries(const uint8_t* a, SdZoneValue out[6])
{
    const bool valid = a[kZonesValidOffset] != 0;
    for (int i = 0; i < 6; ++i) {
        // The sixth float is at 136, directly before the validity byte.
        std::memcpy(&out[i].value, a + 116 + 4 * i, sizeof(float));
        out[i].status = valid ? 0 : DisplaySdValue::kInvalidStatus;
    }
}
