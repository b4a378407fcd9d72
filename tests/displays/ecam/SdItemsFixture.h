// A canvas over an off-screen picture of the system display, recording what
// the system-display items draw.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/BaseDisplayItem.h"
#include "cockpit/CanvasColours.h"
#include "platform/Gdi.h"

struct Stroke {
    int x1, y1, x2, y2;
    COLORREF colour;
    bool operator==(const Stroke& o) const
    {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && colour == o.colour;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Stroke& s)
{
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ") #" << std::hex << s.colour
              << std::dec;
}

class SdItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture = plat::Picture(800, 800, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        // The recorded height of each font, to tell which font a text used.
        for (int id : {160, 213, 266}) {
            m_dc.StartRecording();
            m_canvas.DrawTextLeftXY(0, 0, "X", CanvasColour::Black, CanvasColour::White, id);
            m_fontHeights[id] = m_dc.Records().back().fontHeight;
        }
        m_dc.StartRecording();
    }

    void Place(BaseDisplayItem& item, double width, double height, double left, double top, double scale = 1.0)
    {
        DisplayBoxRecord b;
        b.width = width;
        b.height = height;
        b.left = left;
        b.top = top;
        b.scale = scale;
        b.canvas = &m_canvas;
        item.InitialiseBox(b);
    }
    // Places an item on the pixel rectangle at scale 1 (the square is 800 pixels).
    void PlacePixels(BaseDisplayItem& item, int left, int top, int right, int bottom)
    {
        Place(item, (right - left) / 8.0, (bottom - top) / 8.0, left / 8.0, top / 8.0);
    }

    void Restart() { m_dc.StartRecording(); }
    // A test that puts a new canvas on the context first gives the context
    // stock objects, so it never keeps a font or pen of the canvas it replaces.
    void ReleaseContext()
    {
        m_dc.SelectStockObject(SYSTEM_FONT);
        m_dc.SelectStockObject(BLACK_PEN);
        m_dc.SelectStockObject(WHITE_BRUSH);
    }

    std::vector<Stroke> Lines() const
    {
        std::vector<Stroke> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Line && r.points.size() == 2)
                out.push_back({r.points[0].x, r.points[0].y, r.points[1].x, r.points[1].y, r.penColour});
        return out;
    }
    // The four strokes of a rectangle outline.
    static std::vector<Stroke> FrameLines(RECT r, COLORREF c)
    {
        return {{r.left, r.top, r.right, r.top, c},
                {r.right, r.top, r.right, r.bottom, c},
                {r.right, r.bottom, r.left, r.bottom, c},
                {r.left, r.bottom, r.left, r.top, c}};
    }
    std::vector<plat::DrawRecord> Texts() const
    {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text)
                out.push_back(r);
        return out;
    }
    std::vector<plat::DrawRecord> OfKind(plat::DrawKind kind) const
    {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
    bool InFont(const plat::DrawRecord& r, int fontId) { return r.fontHeight == m_fontHeights[fontId]; }
    // The first text drawn with these characters, or none.
    const plat::DrawRecord* FindText(const std::string& text) const
    {
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text)
                return &r;
        return nullptr;
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
    std::map<int, LONG> m_fontHeights;
};

// The items at each scale of the test's parameter.
class SdScaledItemsTest : public SdItemsTest, public ::testing::WithParamInterface<double> {
protected:
    double S() const { return GetParam(); }
    void PlaceAt(BaseDisplayItem& item, double w, double h, double l, double t) { Place(item, w, h, l, t, S()); }
};
