/*
 * Copies a picture from a memory device context onto the target at its own size, so a rectangle
 * decides only where it lands and how much of it shows. The target and the resource number have to
 * be set before SetOffsets, which also loads the picture. The range from SetCellInfo then decides
 * how finely FillPattern divides a cell. Both fills end in Blit, which draws nothing without a
 * target or a loaded picture.
 */
#include "displays/nd/ZelkBitMap.h"

#include "foundation/NumericHelpers.h"

ZelkBitMap::ZelkBitMap() : BaseDisplayItem("ZelkBitMap.cpp", "ZelkBitMap.h") {}

ZelkBitMap::~ZelkBitMap() = default;

void ZelkBitMap::SetResource(int id)
{
    m_resource = id;
    m_loaded = false;
}

// A failed read leaves m_loaded false, so the next call tries again.
bool ZelkBitMap::Load()
{
    if (m_loaded || m_resource == 0)
        return m_loaded;
    if (!m_bitmap.LoadBitmap(static_cast<UINT>(m_resource)))
        return false;
    m_memory.CreateCompatibleDC(m_target);
    m_memory.SelectObject(&m_bitmap);
    BITMAP info{};
    m_bitmap.GetBitmap(&info);
    m_width = info.bmWidth;
    m_height = info.bmHeight;
    m_loaded = true;
    return true;
}

void ZelkBitMap::SetOffsets(double scale, int b, int c)
{
    // Truncated to whole pixels: a scale of 0.5 gives 1, while one below a third gives 0 and so no
    // scatter.
    const int m = static_cast<int>(scale * 3);
    const int pairs[10][2] = {{-b, -2 * c}, {2 * b, c},     {-4 * b, 2 * c}, {3 * b, c}, {2 * b, -3 * c},
                              {-4 * b, c},  {3 * b, 3 * c}, {2 * b, -2 * c}, {b, -c},    {b, -3 * c}};
    for (int i = 0; i < 10; ++i) {
        m_dx[i] = pairs[i][0] * m;
        m_dy[i] = pairs[i][1] * m;
    }
    Load();
}

void ZelkBitMap::SetCellInfo(const RECT& first, int range)
{
    m_cellWidth = first.right - first.left;
    m_cellHeight = first.bottom - first.top;
    m_range = range;
}

void ZelkBitMap::Blit(const RECT& r)
{
    if (m_target == nullptr || !m_loaded)
        return;
    m_target->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &m_memory, 0, 0, SRCCOPY);
}

int ZelkBitMap::SpotsPerSide(int selector) const
{
    int n = 0;
    switch (m_range) {
    case 5:
    case 10: n = selector / 10; break;
    case 20: n = selector / 20; break;
    case 40: n = selector / 30; break;
    case 80:
    case 160:
    case 320: n = 1; break;
    default: break;
    }
    // Selector 60 at range 20 gives 3. An unlisted range leaves 0, which is raised to 1; the limit
    // of 10 keeps k inside m_dx.
    return LimitInt(1, n, 10);
}

void ZelkBitMap::FillPattern(const RECT& r, int density, int selector)
{
    const int n = SpotsPerSide(selector);
    if (n == 1) {
        Blit(r);
        return;
    }
    const int cw = (r.right - r.left) / n;
    const int ch = (r.bottom - r.top) / n;
    int s = 0;
    for (int j = 0; j < n; ++j) {
        for (int k = 0; k < n; ++k) {
            // Skipped spots count too, so a spot's vertical offset depends on its place in the
            // pattern.
            if (++s > 9)
                s = 0;
            // With n = 3 only the spots (1,1), (1,2) and (2,1) remain.
            if ((j * k) % 4 == 0)
                continue;
            RECT spot;
            spot.left = r.left + m_dx[k] + cw * j;
            spot.top = r.top + m_dy[s] + ch * k;
            spot.right = spot.left + cw;
            spot.bottom = spot.top + ch;
            // Density 50 on a spot 20 pixels wide adds 5 on either side, making it 30.
            const int gx = density * cw / 200;
            const int gy = density * ch / 200;
            spot.left -= gx;
            spot.right += gx;
            spot.top -= gy;
            spot.bottom += gy;
            Blit(spot);
        }
        ++s; // wraps at the next spot's count
    }
}

void ZelkBitMap::FillSpread(const RECT& r, int value)
{
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    Blit(r);
    if (value == 50 || value == 100)
        Spread(r, w, h);
    if (value == 100) {
        const RECT shifted{r.left + w / 10, r.top + h / 10, r.right + w / 10, r.bottom + h / 10};
        Spread(shifted, w, h);
    }
}

void ZelkBitMap::Spread(const RECT& r, int w, int h)
{
    // At least one pixel, so small cells spread too. A width of 40 gives c = 2, the overhang at
    // left and right.
    const int c = LimitInt(1, w / 20, 200);
    const int d = LimitInt(1, h / 20, 100);
    Blit(RECT{r.left - c, r.top + d, r.left + 18 * c, r.bottom - d});
    Blit(RECT{r.right - 2 * c, r.top + d, r.right + c, r.bottom - d});
    Blit(RECT{r.left + c, r.top - d, r.left + 20 * c, r.top});
    Blit(RECT{r.left + c, r.bottom - d, r.left + 20 * c, r.bottom + d});
}
