/*
 * Builds the page by handing its three identification strings to SdPage; positions are set later,
 * in Layout.
 */
#include "displays/ecam/sd_pages/DisplayCabPressure.h"

CDisplayCabPressure::CDisplayCabPressure()
    : SdPage("%Z% CDisplayCabPressure Zelk_P_0001_03 DisplayCabPressure.cpp $Revision: 1.1 $",
             "%Z% CDisplayCabPressure Zelk_P_0001_03 DisplayCabPressureInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayCabPressure Zelk_P_0001_03 DisplayCabPressureUpdate.cpp $Revision: 1.1 $")
{}
