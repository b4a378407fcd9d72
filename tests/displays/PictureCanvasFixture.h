// A canvas with the fonts of scale 1 drawing on an off-screen picture of the given size.
#pragma once

#include <gtest/gtest.h>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "platform/Gdi.h"

template <int Width, int Height> class PictureCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture = plat::Picture(Width, Height, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
};
