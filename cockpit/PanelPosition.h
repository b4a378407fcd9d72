// Relates the mouse in the main window to positions in the main picture.
// The picture origin and the pointer are the same for every control, so they
// are kept once for all instances; each instance has its own position.
#pragma once

#include "platform/WinTypes.h"

class CPanelPosition {
public:
    CPanelPosition() = default;
    ~CPanelPosition() = default;

    static void SetPictureSize(int width, int height);
    static void SetViewOffsets(int originX, int originY, int pointerX, int pointerY);
    // Other names the trainer uses for the same two settings.
    static void SetScreenSize(int width, int height) { SetPictureSize(width, height); }
    static void SetPointer(int originX, int originY, int pointerX, int pointerY)
    {
        SetViewOffsets(originX, originY, pointerX, pointerY);
    }
    static int GetPictureWidth() { return s_pictureWidth; }
    static int GetPictureHeight() { return s_pictureHeight; }
    // Back to the state of program start (tests).
    static void ResetShared();

    void SetArea(int a, int b, int c, int d);
    void SetPosition(int x, int y);
    void SetSecondPosition(int x, int y);
    POINT GetPosition() const { return POINT{m_x, m_y}; }
    POINT GetSecondPosition() const { return POINT{m_x2, m_y2}; }

    // The pointer in picture coordinates.
    POINT GetPictureOffset() const;
    // The pointer relative to this instance's own position.
    void GetOffsetFromPosition(POINT& out) const;

private:
    static int s_pictureWidth;
    static int s_pictureHeight;
    static int s_originX;
    static int s_originY;
    static int s_pointerX;
    static int s_pointerY;

    int m_area[4] = {0, 0, 0, 0};
    int m_x = 0;
    int m_y = 0;
    int m_x2 = 0;
    int m_y2 = 0;
};
