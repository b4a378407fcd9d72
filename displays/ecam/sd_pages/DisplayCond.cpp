/*
 * Builds the page with its identification strings and maps valve codes to drawing states; codes
 * other than 1, 2 and 4 give state 5.
 */
#include "displays/ecam/sd_pages/DisplayCond.h"

CDisplayCond::CDisplayCond()
    : SdPage("%Z% CDisplayCond Zelk_P_0001_03 DisplayCond.cpp $Revision: 1.1 $",
             "%Z% CDisplayCond Zelk_P_0001_03 DisplayCondInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayCond Zelk_P_0001_03 DisplayCondUpdate.cpp $Revision: 1.1 $")
{}

int CDisplayCond::ValveState(int32_t code, bool flag)
{
    switch (code) {
    case 1: return 0;
    case 2: return flag ? 1 : 4;
    case 4: return 1;
    default: return 5;
    }
}
