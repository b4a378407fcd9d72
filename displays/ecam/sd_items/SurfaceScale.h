// The surface position scale of the F/CTL page: a vertical scale with end
// marks and a green index that follows the surface, or an amber "XX".
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "foundation/NumericHelpers.h"

// One surface as the F/CTL page data holds it.
struct SdSurfaceRecord {
    float position; // fraction of the half travel, +1 at the top
    char letters[2];
    uint8_t spare6[2];
    uint8_t actuatorOk[2];
    uint8_t spare10[2];
    int32_t status; // 1: invalid
};
static_assert(sizeof(SdSurfaceRecord) == 16);

class SdSurfaceLine : public BaseDisplayItem {
public:
    SdSurfaceLine();

    // Take effect at the next draw.
    void SetStubLeft() { m_stubLeft = true; }
    void SetStubRight() { m_stubLeft = false; }
    void SetNeutralMark(double position);
    void ClearNeutralMark() { m_neutralShown = false; }
    bool IsStubLeft() const { return m_stubLeft; }

    void DrawSingle(float position);
    void DrawPair(float a, float b);
    void DrawPlain(const SdSurfaceRecord& r, bool valid);
    void Draw(const SdSurfaceRecord& r, bool valid);

    // Pixels from the centre: a position held to the scale's ends before it
    // becomes an int (a garbage or NaN position from the block cannot
    // overflow the conversion; NaN sits at the centre).
    int ToPixels(float position) const
    {
        return ClampToInt(static_cast<double>(m_halfLength) * position, -m_halfLength, m_halfLength, 0);
    }
    int CentreY() const { return m_centreY; }

protected:
    void OnInitialise() override;

private:
    void DrawLeftIndex(float p);
    void DrawRightIndex(float p);
    void DrawScale(COLORREF colour);
    void DrawScaleWithStub(COLORREF colour);
    void DrawIndexOrXx(const SdSurfaceRecord& r);
    void DrawXx(int x);

    int m_cx = 0;
    int m_top = 0, m_bottom = 0;
    RECT m_topMark{}, m_bottomMark{};
    int m_s20 = 0, m_s8 = 0, m_s6 = 0, m_s10 = 0, m_s50 = 0;
    int m_halfLength = 0;
    int m_centreY = 0;
    bool m_stubLeft = true;
    RECT m_stubMarks[4]{}; // left top, left bottom, right top, right bottom
    bool m_neutralShown = false;
    float m_neutral = 0.0f;
};
