// A canvas bound to an off-screen picture with the fonts of scale 1, recording
// what it draws.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "cockpit/BaseDisplay.h"
#include "platform/Gdi.h"

class CanvasTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    void SetUp() override
    {
        m_picture = plat::Picture(kWidth, kHeight, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        m_dc.StartRecording();
    }

    const std::vector<plat::DrawRecord>& Records() const { return m_dc.Records(); }

    std::vector<plat::DrawRecord> OfKind(plat::DrawKind kind) const
    {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }

    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }

    // True when a pixel of the colour lies within `r` pixels of (x, y):
    // probes that do not depend on how the edges of curves are rasterised.
    bool ColourNear(int x, int y, int r, COLORREF colour) const
    {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (m_dc.GetPixel(x + dx, y + dy) == colour)
                    return true;
        return false;
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
};

inline bool SamePoint(const POINT& p, int x, int y)
{
    return p.x == x && p.y == y;
}
