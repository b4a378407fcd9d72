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
    SetScreen(r.canvas, r.left, r.top, r.right, r.bottom);
    // The clearing frame takes in the screen's 2-pixel border.
    m_frame = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    auto place = [&r](BaseDisplayItem& item, double width, double height, double left, double top) {
        DisplayBoxRecord b;
        b.width = width;
        b.height = height;
        b.left = left;
        b.top = top;
        b.scale = r.scale;
        b.originX = r.left;
        b.originY = r.top;
        b.canvas = r.canvas;
        item.InitialiseBox(b);
    };
    m_generic.Initialise(r);
    m_engines.Initialise(r);
    place(m_fuelFlow, 25, 15, 70, 20);
    place(m_fob, 31, 5, 68, 33);
    place(m_engLim, 31, 18, 70, 2);
    place(m_flap, 31, 32, 66, 36);
    m_messages.Initialise(r);
}

void CEwdDisplay::Draw(const EwdOutputRecord& e, bool slowFlash, const EcamMessageBlock* left,
                       const EcamMessageBlock* right)
{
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
    m_nextColumn ^= 1;
}
