/*
 * Registers the ELEC DC page's item versions and can fill the simulation's record with a fixed
 * demonstration picture.
 */
#include "displays/ecam/sd_pages/ElexDc.h"

#include "simdata/EcamRecords.h"

CElexDc::CElexDc()
    : SdPage("$Id: CElexDc ElexDc.cpp kestro 1.0 $", "$Id: CElexDc ElexDcInit.cpp kestro 1.0 $",
             "$Id: CElexDc ElexDcUpdate.cpp kestro 1.0 $")
{}

void CElexDc::ReportItemVersions()
{
    m_batteries[0].RegisterVersions();
    m_lines[0].RegisterVersions();
    m_buses[0].RegisterVersions();
    m_rectifiers[0].RegisterVersions();
    m_acArrows[0].RegisterVersions();
}

void CElexDc::SetDemoInput()
{
    if (m_sim == nullptr)
        return;
    SdElecDcData& r = SdPageRecord<SdElecDcData>(*m_sim);
    r.dcBytes[0] = 1;
    r.dcBytes[1] = 0;
    // Sets the low twelve bits, which are exactly the FeedBits from 0x0001 to 0x0800.
    r.dcSourceWord = 0x0FFF;
}
