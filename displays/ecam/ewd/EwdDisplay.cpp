/*
 * Chooses between two engine sections by aircraft family and shares one message area between them.
 * The type is set first, Initialise then places both sections, and Draw runs one of them per frame
 * before passing on at most one message column.
 */
#include "displays/ecam/ewd/EwdDisplay.h"

#include "displays/ecam/ewd/FlapSlatRecord.h"

void CEwdDisplay::SetAircraftType(int type)
{
    m_aircraftType = type;
    SetAircraftFit(type);
    m_flap.SetAircraftType(type);
    m_messages.SetAircraftType(type);
}

void CEwdDisplay::Initialise(const DisplayHeadInitRecord& r)
{
    if (r.data != nullptr)
        SetSharedBlock(r.data);
    SetUpScreen(r);
    m_generic.Initialise(r);
    m_engines.Initialise(r);
    Place(r, m_fuelFlow, 25, 15, 70, 20);
    Place(r, m_fob, 31, 5, 68, 33);
    Place(r, m_engLim, 31, 18, 70, 2);
    Place(r, m_flap, 31, 32, 66, 36);
    m_messages.Initialise(r);
}

void CEwdDisplay::Draw(const EwdOutputRecord& e, bool slowFlash, const EcamMessageBlock* left,
                       const EcamMessageBlock* right)
{
    // Cleared before the canvas test, so a frame that draws nothing doesn't report the previous
    // result.
    m_drewA320 = false;
    if (m_canvas == nullptr)
        return;
    if (IsA320Family()) {
        const bool pounds = e.pounds != 0;
        m_engines.Update(e);
        m_fuelFlow.Update(0, e.fuelFlow[0].value, e.fuelFlow[0].status, pounds);
        m_fuelFlow.Update(1, e.fuelFlow[1].value, e.fuelFlow[1].status, pounds);
        m_fob.Update(e.fuelOnBoard.value, e.fuelOnBoard.status, pounds);
        m_engLim.Update(e);
        m_flap.Update(MakeFlapSlatRecord(e, slowFlash ? 1 : 0));
        m_drewA320 = true;
    } else {
        m_generic.Update(e);
    }
    const EcamMessageBlock* block = m_nextColumn == 0 ? left : right;
    if (block != nullptr)
        m_messages.SetColumnMessages(m_nextColumn, block);
    // The turn passes even when the block was null, so with both blocks supplied each column is
    // refreshed on every second drawn frame.
    m_nextColumn ^= 1;
}
