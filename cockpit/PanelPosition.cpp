/*
 * Adds the shared view origin to the shared pointer to get the pointer in picture coordinates, and
 * subtracts an instance's own position to get it relative to that control. Because the shared
 * values serve all instances, one SetViewOffsets call moves the pointer for all of them.
 */
#include "cockpit/PanelPosition.h"

int CPanelPosition::s_pictureWidth = 0;
int CPanelPosition::s_pictureHeight = 0;
int CPanelPosition::s_originX = 0;
int CPanelPosition::s_originY = 0;
int CPanelPosition::s_pointerX = 0;
int CPanelPosition::s_pointerY = 0;

void CPanelPosition::SetPictureSize(int width, int height)
{
    s_pictureWidth = width;
    s_pictureHeight = height;
}

void CPanelPosition::SetViewOffsets(int originX, int originY, int pointerX, int pointerY)
{
    s_originX = originX;
    s_originY = originY;
    s_pointerX = pointerX;
    s_pointerY = pointerY;
}

void CPanelPosition::ResetShared()
{
    SetPictureSize(0, 0);
    SetViewOffsets(0, 0, 0, 0);
}

void CPanelPosition::SetArea(int a, int b, int c, int d)
{
    m_area[0] = a;
    m_area[1] = b;
    m_area[2] = c;
    m_area[3] = d;
}

void CPanelPosition::SetPosition(int x, int y)
{
    m_x = x;
    m_y = y;
}

void CPanelPosition::SetSecondPosition(int x, int y)
{
    m_x2 = x;
    m_y2 = y;
}

POINT CPanelPosition::GetPictureOffset() const
{
    return POINT{s_pointerX + s_originX, s_pointerY + s_originY};
}

void CPanelPosition::GetOffsetFromPosition(POINT& out) const
{
    // With pointer 300, origin 50 and position 320 the result is 30; it is negative left of the
    // position.
    out.x = s_pointerX + s_originX - m_x;
    out.y = s_pointerY + s_originY - m_y;
}
