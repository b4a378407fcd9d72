/*
 * Places a drawn element on the canvas and offers the geometry, colours and strokes that derived
 * items build on. Box and centred set-up reduce their records to offsets and percentage sizes,
 * compute the pixel rectangle and then call OnInitialise; line set-up stores two end points
 * instead and calls OnInitialiseLine. Some methods recompute the rectangle from the placement
 * while others read the stored one, so the order of calls matters after an item has been moved.
 * The drawing methods do nothing without a canvas.
 */
#include "cockpit/BaseDisplayItem.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"

using namespace CanvasColour;

namespace {
const char* kSourceIdent = "$Id: BaseDisplayItem.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: BaseDisplayItem.h kestro 1.0 $";
bool g_baseIdentsRegistered = false;
} // namespace

BaseDisplayItem::BaseDisplayItem(const char* sourceIdent, const char* headerIdent)
{
    CopyText(m_sourceIdent, sourceIdent, sizeof m_sourceIdent);
    CopyText(m_headerIdent, headerIdent, sizeof m_headerIdent);
}

// The state of -1 matches no case in the colour switches, so a new item's colours are black until
// SetState is called.
BaseDisplayItem::BaseDisplayItem() : BaseDisplayItem("--", "--")
{
    m_state = -1;
}

BaseDisplayItem::~BaseDisplayItem() = default;

// ---- Virtual operations ---------------------------------------------------------

POINT* BaseDisplayItem::GetTopCentre(POINT* out)
{
    // Reads the stored rectangle without recomputing it, so a move by SetPixelPosition shows here.
    // The half width is cut to a whole pixel: edges 10 and 15 give 12.
    out->x = m_rect.left + (m_rect.right - m_rect.left) / 2;
    out->y = m_rect.top;
    return out;
}

POINT* BaseDisplayItem::GetBottomCentre(POINT* out)
{
    out->x = m_rect.left + (m_rect.right - m_rect.left) / 2;
    out->y = m_rect.bottom;
    return out;
}

POINT* BaseDisplayItem::GetLeftMiddle(POINT* out)
{
    out->x = m_rect.left;
    out->y = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    return out;
}

POINT* BaseDisplayItem::GetRightMiddle(POINT* out)
{
    out->x = m_rect.right;
    out->y = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    return out;
}

// The idents of the base go with one flag shared by all items; the pair given to this object's
// constructor is registered separately, without that flag.
void BaseDisplayItem::RegisterVersions()
{
    RegisterVersionIdents(g_baseIdentsRegistered, nullptr, {kSourceIdent, kHeaderIdent});
    RegisterIdentGroup(nullptr, {m_sourceIdent, m_headerIdent});
}

// Codes 2 and 3, like any other unlisted code, give black.
COLORREF BaseDisplayItem::GetStateColour(int state)
{
    switch (state) {
    case 0: return Green;
    case 1: return Amber;
    case 4: return Amber;
    case 5: return Red;
    default: return Black;
    }
}

COLORREF BaseDisplayItem::GetStateColour2(int state)
{
    // The qualified call bypasses virtual dispatch, so a derived class that overrides
    // GetStateColour must override this one too if both are to change.
    return BaseDisplayItem::GetStateColour(state);
}

COLORREF BaseDisplayItem::GetStateTextColour(int state) const
{
    switch (state) {
    case 0:
    case 1: return White;
    case 4: return Amber;
    case 5: return Red;
    default: return Black;
    }
}

void BaseDisplayItem::DrawFrame()
{
    DrawRedOutline();
}

// ---- Initialisation ---------------------------------------------------------------

void BaseDisplayItem::SetLineWidthForScale(double scale)
{
    // Both limits are exclusive: a scale of exactly 0.8 gets classes 2 and 5, and exactly 0.5 gets
    // 1 and 3.
    if (scale > 0.8) {
        m_widthClass = 3;
        m_heavyWidthClass = 10;
    } else if (scale > 0.5) {
        m_widthClass = 2;
        m_heavyWidthClass = 5;
    } else {
        m_widthClass = 1;
        m_heavyWidthClass = 3;
    }
}

void BaseDisplayItem::InitialiseBox(const DisplayBoxRecord& r)
{
    m_boxRecord = r;
    m_canvas = r.canvas;
    m_scale = LimitValue(0.0, r.scale, 1.0);
    m_width = r.width;
    m_height = r.height;
    // With left at 25 percent and scale 0.5 this is 0.25 * 800 * 0.5 = 100 pixels, before the
    // origin is added.
    m_leftOffset = static_cast<int32_t>(r.left / 100.0 * 800.0 * m_scale);
    m_topOffset = static_cast<int32_t>(r.top / 100.0 * 800.0 * m_scale);
    FinishInitialise(r.originX, r.originY, r.options);
}

void BaseDisplayItem::InitialiseCentred(const DisplayCentredRecord& r)
{
    m_centredRecord = r;
    m_canvas = r.canvas;
    m_scale = LimitValue(0.0, r.scale, 1.0);
    // A scale of 0 leaves nothing to divide by: the item then has no size.
    const double unit = 800.0 * m_scale;
    // These factors convert percent of the sub-window into percent of the scaled reference square,
    // which ComputeRect expects. For a 400-pixel window at scale 1, kx is 0.5, so a width of 50
    // becomes 25, and ComputeRect makes that 200 pixels, half the window.
    const double kx = unit > 0.0 ? (r.right - r.left) / unit : 0.0;
    const double ky = unit > 0.0 ? (r.bottom - r.top) / unit : 0.0;
    m_width = kx * r.width;
    m_height = ky * r.height;
    // Centring leaves equal margins: a width of 40 gives a left of 30, and the given leftPercent
    // is ignored.
    const double left = r.centreHorizontally ? 50.0 - r.width / 2.0 : r.leftPercent;
    const double top = r.centreVertically ? 50.0 - r.height / 2.0 : r.topPercent;
    m_leftOffset = static_cast<int32_t>(left * m_scale / 100.0 * kx * 800.0);
    m_topOffset = static_cast<int32_t>(top * m_scale / 100.0 * ky * 800.0);
    FinishInitialise(r.originX, r.originY, r.options);
}

// Size, offsets, scale and canvas must be set before this call, because the rectangle is computed
// from them. OnInitialise comes last so that an override finds the rectangle, pen classes and
// options ready.
void BaseDisplayItem::FinishInitialise(int32_t originX, int32_t originY, const uint8_t (&options)[2])
{
    m_originX = originX;
    m_originY = originY;
    SetLineWidthForScale(m_scale);
    m_fontId = 213;
    m_options[0] = options[0];
    m_options[1] = options[1];
    // Besides taking a snapshot that later moves leave alone, this call fills m_rect, the pixel
    // size and the centre.
    GetRect(&m_reportedRect);
    OnInitialise();
}

// In this form width and height carry the first end point, and left and top the second. The
// rectangle, offsets and options are not touched, so the box geometry methods have nothing new to
// work on.
void BaseDisplayItem::InitialiseLine(const DisplayBoxRecord& r)
{
    m_boxRecord = r;
    m_canvas = r.canvas;
    m_scale = LimitValue(0.0, r.scale, 1.0);
    auto px = [this](double p) { return static_cast<int32_t>(p / 100.0 * 800.0 * m_scale); };
    m_lineEnds[0] = px(r.width) + r.originX;
    m_lineEnds[1] = px(r.height) + r.originY;
    m_lineEnds[2] = px(r.left) + r.originX;
    m_lineEnds[3] = px(r.top) + r.originY;
    m_originX = r.originX;
    m_originY = r.originY;
    SetLineWidthForScale(m_scale);
    m_fontId = 213;
    OnInitialiseLine();
}

// ---- Geometry -------------------------------------------------------------------

void BaseDisplayItem::ComputeRect()
{
    // Size and offset are truncated separately and the far edges are derived from the near ones,
    // so the pixel size does not depend on where the item sits.
    m_widthPx = static_cast<int32_t>(m_width / 100.0 * 800.0 * m_scale);
    m_heightPx = static_cast<int32_t>(m_height / 100.0 * 800.0 * m_scale);
    m_rect.left = m_leftOffset + m_originX;
    m_rect.right = m_rect.left + m_widthPx;
    m_rect.top = m_topOffset + m_originY;
    m_rect.bottom = m_rect.top + m_heightPx;
    m_centreX = m_rect.left + m_widthPx / 2;
    m_centreY = m_rect.top + m_heightPx / 2;
}

// Recomputes even when out is null, and returns the item so that calls can be chained.
BaseDisplayItem* BaseDisplayItem::GetRect(RECT* out)
{
    ComputeRect();
    if (out != nullptr)
        *out = m_rect;
    return this;
}

void BaseDisplayItem::PercentToPixel(double xp, double yp, POINT* out) const
{
    // The percentages are of the item, not of the reference square: at scale 1, 50 percent across
    // an item 25 wide is 100 pixels from its left edge.
    out->x = static_cast<LONG>(xp / 100.0 * m_width / 100.0 * m_scale * 800.0) + m_leftOffset + m_originX;
    out->y = static_cast<LONG>(yp / 100.0 * m_height / 100.0 * m_scale * 800.0) + m_topOffset + m_originY;
}

int BaseDisplayItem::ScaleLength(int n) const
{
    // Adding 0.5 rounds positive lengths to the nearest pixel, where the percentage conversions
    // truncate: 7 at scale 0.5 gives 4.
    return static_cast<int>(n * m_scale + 0.5);
}

int BaseDisplayItem::PercentToLength(int percent) const
{
    return static_cast<int>(percent / 100.0 * m_scale * 800.0);
}

int BaseDisplayItem::OffsetByPercent(double length, double percent, int offset)
{
    return offset + static_cast<int>(percent / 100.0 * length);
}

int BaseDisplayItem::GetCentreX()
{
    // Recomputing discards a position set by SetPixelPosition, so this call can move the item
    // back.
    ComputeRect();
    return m_rect.left + (m_rect.right - m_rect.left) / 2;
}

int BaseDisplayItem::GetCentreY()
{
    ComputeRect();
    return m_rect.top + (m_rect.bottom - m_rect.top) / 2;
}

int BaseDisplayItem::GetNinetyPercentY()
{
    ComputeRect();
    return m_rect.top + (m_rect.bottom - m_rect.top) * 90 / 100;
}

int BaseDisplayItem::GetThreeQuarterHeight() const
{
    // Uses the stored rectangle as it stands, so the result is 0 until a box or centred set-up has
    // run.
    return (m_rect.bottom - m_rect.top) * 75 / 100;
}

// Moves only the stored rectangle and centre and keeps the size. Offsets and origin stay as they
// were, so the next ComputeRect, for example through GetRect, restores the old place.
void BaseDisplayItem::SetPixelPosition(int x, int y)
{
    const int w = m_rect.right - m_rect.left;
    const int h = m_rect.bottom - m_rect.top;
    m_rect.left = x;
    m_rect.top = y;
    m_rect.right = x + w;
    m_rect.bottom = y + h;
    m_centreX = x + w / 2;
    m_centreY = y + h / 2;
}

// This move survives recomputing, but m_rect shows it only after the next ComputeRect.
void BaseDisplayItem::SetPixelOffset(int left, int top)
{
    m_leftOffset = left;
    m_topOffset = top;
}

int BaseDisplayItem::RoundDownToStep(int step, float value)
{
    // A zero step would divide by zero, and NaN has no whole-number value, so both give 0.
    if (step == 0 || std::isnan(value))
        return 0;
    // Values from the block are held to what a display can show before they
    // become an int: no overflowing conversion, whatever was written there.
    constexpr double kLargest = 1.0e6;
    return step * ClampToInt(LimitValue(-kLargest, value, kLargest) / step, -1000000, 1000000, 0);
}

// ---- Drawing --------------------------------------------------------------------

void BaseDisplayItem::DrawOutline(COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    RECT r;
    // The outline is worked out from origin and offsets instead of m_rect, so it ignores
    // SetPixelPosition, while FillBlack follows it.
    r.left = m_originX + m_leftOffset;
    r.right = r.left + static_cast<LONG>(m_width / 100.0 * 800.0 * m_scale);
    r.top = m_originY + m_topOffset;
    r.bottom = r.top + static_cast<LONG>(m_height / 100.0 * 800.0 * m_scale);
    m_canvas->DrawRect(&r, 1, colour);
}

void BaseDisplayItem::DrawRedOutline()
{
    DrawOutline(Red);
}

void BaseDisplayItem::FillBlack()
{
    if (m_canvas != nullptr)
        m_canvas->FillRect(&m_rect, Black);
}

void BaseDisplayItem::DrawLabelWhite(const POINT* at, const char* text)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextLeft(at, text, Black, White, 213);
}

void BaseDisplayItem::DrawLabelCyan(const POINT* at, const char* text)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextLeft(at, text, Black, Cyan, 213);
}

void BaseDisplayItem::DrawLabelAmber(const POINT* at, const char* text)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextLeft(at, text, Black, Amber, 213);
}

void BaseDisplayItem::DrawLabelGreen(const POINT* at, const char* text)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextLeft(at, text, Black, Green, 213);
}

void BaseDisplayItem::DrawAnchorMarks()
{
    if (m_canvas == nullptr)
        return;
    POINT p;
    // The anchor points come from virtual calls, so the marks show a derived item's own anchors.
    // Each mark runs 20 pixels outwards, whatever the scale.
    GetTopCentre(&p);
    m_canvas->DrawLine(p.x, p.y, p.x, p.y - 20, 1, Red);
    GetBottomCentre(&p);
    m_canvas->DrawLine(p.x, p.y, p.x, p.y + 20, 1, Red);
    GetLeftMiddle(&p);
    m_canvas->DrawLine(p.x, p.y, p.x - 20, p.y, 1, Red);
    GetRightMiddle(&p);
    m_canvas->DrawLine(p.x, p.y, p.x + 20, p.y, 1, Red);
}

// Call this after the rectangle is final and before DrawDialBand, since both arc boxes are copies
// made from m_rect. Only the thickness is scaled, 20 becoming 10 at scale 0.5; radius and centre
// are used as given.
void BaseDisplayItem::SetDialGeometry(int bandThickness, int radius, int centreX, int centreY)
{
    m_bandThickness = ScaleLength(bandThickness);
    m_dialOuter = m_rect;
    m_dialInner = m_rect;
    m_dialInner.left += m_bandThickness;
    m_dialInner.top += m_bandThickness;
    m_dialInner.right -= m_bandThickness;
    m_dialInner.bottom -= m_bandThickness;
    m_dialRadius = radius;
    m_dialCentreX = centreX;
    m_dialCentreY = centreY;
}

void BaseDisplayItem::DrawDialBand(double startDegrees, double endDegrees, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    const int outer = m_dialRadius;
    const int inner = m_dialRadius - m_bandThickness;
    const double a = startDegrees * kRadiansPerDegree;
    const double b = endDegrees * kRadiansPerDegree;
    auto at = [this](int radius, double angle) {
        const POINT d = BaseDisplay::PolarPoint(radius, angle);
        return POINT{m_dialCentreX + d.x, m_dialCentreY + d.y};
    };
    const POINT pa = at(outer, a);
    const POINT pb = at(outer, b);
    // The black stroke in the heavier class goes first so that the coloured one lies on top of it;
    // swapping them would cover the colour.
    m_canvas->DrawArc(&m_dialOuter, &pb, &pa, m_heavyWidthClass, Black);
    m_canvas->DrawArc(&m_dialOuter, &pb, &pa, m_widthClass, colour);
    const POINT qa = at(inner, a);
    const POINT qb = at(inner, b);
    m_canvas->DrawArc(&m_dialInner, &qb, &qa, m_widthClass, colour);
    // These two lines join the outer and inner arcs at the start and end angles, closing the band.
    m_canvas->DrawLine(pa.x, pa.y, qa.x, qa.y, m_widthClass, colour);
    m_canvas->DrawLine(pb.x, pb.y, qb.x, qb.y, m_widthClass, colour);
    // Kept for GetBandPoints in the order start outer, start inner, end outer, end inner. Without
    // a canvas the points of the previous call remain.
    m_bandPoints[0] = pa;
    m_bandPoints[1] = qa;
    m_bandPoints[2] = pb;
    m_bandPoints[3] = qb;
}
