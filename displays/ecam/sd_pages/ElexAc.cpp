/*
 * Hands the ELEC AC page's version strings to SdPage and registers item versions through one
 * element of each item array.
 */
#include "displays/ecam/sd_pages/ElexAc.h"

CElexAc::CElexAc()
    : SdPage("$Id: CElexAc ElexAc.cpp kestro 1.0 $", "$Id: CElexAc ElexAcInit.cpp kestro 1.0 $",
             "$Id: CElexAc ElexAcUpdate.cpp kestro 1.0 $")
{}

void CElexAc::ReportItemVersions()
{
    m_generators[0].RegisterVersions();
    m_lines[0].RegisterVersions();
    m_buses[0].RegisterVersions();
    m_triangles[kEmerGen].RegisterVersions();
    m_boxes[kBoxExtB].RegisterVersions();
}
