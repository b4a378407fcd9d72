// A drawing surface for the picture generator: a 32-bit bitmap with a DC and
// a bold Arial font selected, and the few shapes the pictures are made of.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Gdi.h"

namespace kestro {

// A legend or shape a picture holds, in the picture's pixels, for the
// legibility checks: legends are text, shapes the discs drawn.
struct PictureMark {
    std::string picture; // the file it was saved as
    std::string text;    // empty for a shape
    RECT box{};
    int fontHeight = 0;
    bool bold = true;
    POINT at{}; // where the text was written: centre of its top
};
// Where the surfaces record their legends and discs while it is set (tests).
inline std::vector<PictureMark>* g_pictureMarks = nullptr;

// The scale the surfaces draw at while it is set: each picture is drawn once
// at 1 and once, as its sharper twin, at plat::kSharperPictureScale, from the
// same drawing in its own pixels (so sizes, hit zones and pitches are one).
inline int g_pictureScale = 1;
struct DrawnAtScale {
    explicit DrawnAtScale(int scale) : previous(g_pictureScale) { g_pictureScale = scale; }
    ~DrawnAtScale() { g_pictureScale = previous; }
    DrawnAtScale(const DrawnAtScale&) = delete;
    DrawnAtScale& operator=(const DrawnAtScale&) = delete;
    int previous;
};

struct PictureSurface {
    CBitmap bitmap;
    CDC dc;
    CFont font;
    int width;
    int height;
    int fontHeight;
    bool bold;
    int scale;
    size_t firstMark = 0;

    PictureSurface(int w, int h, int fontPixels, bool boldFont = true)
        : width(w), height(h), fontHeight(fontPixels), bold(boldFont), scale(g_pictureScale)
    {
        if (scale == 1)
            bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        else
            bitmap.AttachPicture(plat::ScaledPicture(w, h, scale));
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        font.CreateFont(-fontPixels, 0, 0, 0, boldFont ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        if (g_pictureMarks != nullptr)
            firstMark = g_pictureMarks->size();
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
    }
    // Writes from now on in a font of this many pixels.
    void UseFont(int fontPixels)
    {
        CFont next;
        next.CreateFont(-fontPixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&next);
        font = std::move(next);
        dc.SelectObject(&font);
        fontHeight = fontPixels;
    }
    void Fill(int l, int t, int r, int b, COLORREF c) { dc.FillSolidRect(l, t, r - l, b - t, c); }
    void Frame(int l, int t, int r, int b, COLORREF c, int w)
    {
        CPen pen(PS_SOLID, w, c);
        CPen* old = dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(l, t, r, b);
        dc.SelectObject(old);
    }
    void Disc(int l, int t, int r, int b, COLORREF fill, COLORREF edge)
    {
        CPen pen(PS_SOLID, 2, edge);
        CBrush brush(fill);
        CPen* oldPen = dc.SelectObject(&pen);
        CBrush* oldBrush = dc.SelectObject(&brush);
        dc.Ellipse(l, t, r, b);
        Mark("", RECT{l, t, r, b});
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    void Line(int x1, int y1, int x2, int y2, COLORREF c, int w = 3)
    {
        CPen pen(PS_SOLID, w, c);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(x1, y1);
        dc.LineTo(x2, y2);
        dc.SelectObject(old);
    }
    // Centred on x, top at y; moved in from the picture's left or right edge
    // when it would touch it, so that it reads whole where the picture
    // stands against a frame or another picture, at every scale.
    void Text(int x, int y, const char* text, COLORREF c)
    {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.SetTextColor(c);
        const CSize size = dc.GetTextExtent(std::string(text));
        if (text[0] != '\0' && size.cx + 2 * kLegendMargin <= width)
            x = std::clamp(x, static_cast<int>(size.cx / 2 + kLegendMargin),
                           static_cast<int>(width - (size.cx - size.cx / 2) - kLegendMargin));
        dc.TextOut(x, y, text);
        if (text[0] != '\0')
            Mark(text, RECT{x - size.cx / 2, y, x - size.cx / 2 + size.cx, y + size.cy}, POINT{x, y});
    }
    static constexpr int kLegendMargin = 2;
    // The width the text takes in the current font.
    int TextWidth(const char* text) { return static_cast<int>(dc.GetTextExtent(std::string(text)).cx); }
    // At a scale, under the name of the picture's sharper twin.
    bool Save(const std::string& path)
    {
        const std::string file = scale == 1 ? path : plat::SharperPicturePath(path);
        if (g_pictureMarks != nullptr)
            for (size_t i = firstMark; i < g_pictureMarks->size(); ++i)
                (*g_pictureMarks)[i].picture = file;
        return plat::SavePicture(bitmap.GetPicture(), file);
    }
    void Mark(const char* text, const RECT& box, POINT at = POINT{})
    {
        if (g_pictureMarks != nullptr)
            g_pictureMarks->push_back(PictureMark{"", text, box, fontHeight, bold, at});
    }
};

} // namespace kestro
