// A screen drawn off-screen into a picture: the picture, its device context,
// the canvas on it and the set-up record a screen takes (render tools,
// benchmarks and tests).
#pragma once

#include "cockpit/BaseDisplay.h"
#include "cockpit/BaseDisplayHead.h"
#include "cockpit/CanvasColours.h"
#include "platform/Gdi.h"

struct SimBlock;

struct OffscreenScreen {
    // An 800-pixel square at scale 1, black, its canvas fonts set for the scale.
    OffscreenScreen(double scale, SimBlock* data) : picture(Side(scale), Side(scale), CanvasColour::Black)
    {
        dc.CreatePictureDC(picture);
        canvas.AttachDeviceContext(&dc);
        canvas.SetScaleAndFonts(scale);
        head.scale = scale;
        head.right = Side(scale);
        head.bottom = Side(scale);
        head.canvas = &canvas;
        head.data = data;
    }
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

    static int Side(double scale) { return static_cast<int>(800 * scale); }

    plat::Picture picture;
    CDC dc;
    BaseDisplay canvas;
    DisplayHeadInitRecord head;
};
