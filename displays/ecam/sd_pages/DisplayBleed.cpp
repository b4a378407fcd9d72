/*
 * Builds the page with its three identification strings and fills the valve pointer table in the
 * order of ValveIndex, so that Valve(i) returns the matching member.
 */
#include "displays/ecam/sd_pages/DisplayBleed.h"

CDisplayBleed::CDisplayBleed()
    : SdPage("%Z% CDisplayBleed Zelk_P_0001_03 DisplayBleed.cpp $Revision: 1.1 $",
             "%Z% CDisplayBleed Zelk_P_0001_03 DisplayBleedInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayBleed Zelk_P_0001_03 DisplayBleedUpdate.cpp $Revision: 1.1 $"),
      m_valveItems{&m_engineBleedValves[0], &m_engineBleedValves[1], &m_hpValves[0],   &m_hpValves[1], &m_apuValve,
                   &m_crossbleedValve,      &m_packValves[0],        &m_packValves[1], &m_ramAirValve}
{}
