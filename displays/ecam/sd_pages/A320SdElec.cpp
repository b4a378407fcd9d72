/*
 * Holds the constructor and two small helpers of the ELEC page; Layout and Draw place and paint
 * the same members.
 */
#include "displays/ecam/sd_pages/A320SdElec.h"

#include "cockpit/CanvasColours.h"

CA320SdElec::CA320SdElec()
    : SdPage("$Id: CA320SdElec A320SdElec.cpp kestro 1.0 $", "$Id: CA320SdElec A320SdElecInit.cpp kestro 1.0 $",
             "$Id: CA320SdElec A320SdElecUpdate.cpp kestro 1.0 $")
{}

void CA320SdElec::ReportItemVersions()
{
    m_batteries[0].RegisterVersions();
    m_lines[0].RegisterVersions();
    m_buses[0].RegisterVersions();
    m_trs[0].RegisterVersions();
}

void CA320SdElec::DrawStaticInverter()
{
    // No record is read here: the box shows a fixed 115 V and 400 Hz.
    SystemBoxValues v;
    v.rows[0] = {115.0, CanvasColour::Green};
    v.rows[1] = {400.0, CanvasColour::Green};
    m_statInv.DrawValues(CanvasColour::White, v);
}
