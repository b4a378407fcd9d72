// A drawing surface for the picture generator: a 32-bit bitmap with a DC and
// a bold Arial font selected, and the few shapes the pictures are made of.
#pragma once

#include <string>

#include "platform/Gdi.h"

namespace kestro {

struct PictureSurface {
    CBitmap bitmap;
    CDC dc;
    CFont font;
    int width;
    int height;

    PictureSurface(int w, int h, int fontHeight) : width(w), height(h)
    {
        bitmap.CreateBitmap(w, h, 1, 32, nullptr);
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&bitmap);
        font.CreateFont(-fontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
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
    // Centred on x, top at y.
    void Text(int x, int y, const char* text, COLORREF c)
    {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.SetTextColor(c);
        dc.TextOut(x, y, text);
    }
    bool Save(const std::string& path) { return plat::SavePicture(bitmap.GetPicture(), path); }
};

} // namespace kestro
