/*
 * Lays out the symbol once at placement; drawing then only picks triangle types, colour and line
 * pieces for the state. The line pieces and the arc height are taken from edge points reported by
 * the placed triangles, so the triangles have to be initialised first. Draw reads these stored
 * coordinates and changes none of them.
 */
#include "displays/ecam/sd_items/SdPtu.h"

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

SdPtu::SdPtu() : BaseDisplayItem("$Id: SdPtu SdPtu.cpp kestro 1.0 $", "$Id: SdPtu SdPtu.h kestro 1.0 $") {}

void SdPtu::OnInitialise()
{
    RECT r;
    GetRect(&r);
    const int W = r.right - r.left;
    const int tw = W / 20;
    const int mx = r.left + W / 2;
    static constexpr double kLeft[3] = {19, 62, 84};
    for (int i = 0; i < 3; ++i) {
        DisplayCentredRecord c;
        c.left = r.left;
        c.top = r.top;
        c.right = r.right;
        c.bottom = r.bottom;
        c.width = 6;
        c.height = 100;
        c.leftPercent = kLeft[i];
        c.topPercent = 0;
        c.scale = m_scale;
        c.originX = r.left;
        c.originY = r.top;
        c.canvas = m_canvas;
        m_triangles[i].InitialiseCentred(c);
    }
    // Line ends come from the triangles themselves, so the lines meet their edges. With left 0 and
    // width 200, tw is 10 and the motor spans 90 to 110, which is where the two inner pieces stop.
    POINT l1{}, r1{}, l2{}, r3{};
    m_triangles[0].GetLeftMiddle(&l1);
    m_triangles[0].GetRightMiddle(&r1);
    m_triangles[1].GetLeftMiddle(&l2);
    m_triangles[2].GetRightMiddle(&r3);
    m_pieces[0] = RECT{l1.x, l1.y, r.left, l1.y};
    m_pieces[1] = RECT{r1.x, r1.y, mx - tw, r1.y};
    m_pieces[2] = RECT{mx + tw, l1.y, l2.x, l2.y};
    m_pieces[3] = RECT{r3.x, r3.y, r.right, r3.y};
    m_motor = RECT{mx - tw, r.top, mx + tw, r.bottom};
    m_arcY = r3.y;
    m_label = POINT{l2.x + ScaleLength(50), r3.y - ScaleLength(15)};
}

void SdPtu::Draw(int state)
{
    if (m_canvas == nullptr)
        return;
    int types[3] = {4, 4, 6};
    COLORREF colour = Green;
    bool transfer = false;
    switch (state) {
    case 1: break;
    case 2:
        types[0] = types[1] = types[2] = 7;
        transfer = true;
        break;
    case 3:
        types[0] = types[1] = types[2] = 5;
        transfer = true;
        break;
    default: colour = Amber; break;
    }
    for (int i = 0; i < 3; ++i) {
        m_triangles[i].SetType(types[i]);
        m_triangles[i].Draw(colour);
    }
    // The inner pieces 1 and 2 appear in every state, the outer pieces 0 and 3 only during a
    // transfer, so idle and amber leave the symbol detached at both sides.
    for (int i = 0; i < 4; ++i)
        if (transfer || i == 1 || i == 2)
            m_canvas->DrawLine(&m_pieces[i], m_widthClass, colour);
    if (colour == Green)
        DrawLabelWhite(&m_label, "PTU");
    else
        DrawLabelAmber(&m_label, "PTU");
    const POINT a{m_motor.left, m_arcY};
    const POINT b{m_motor.right, m_arcY};
    m_canvas->DrawArc(&m_motor, &a, &b, m_widthClass, colour);
}
