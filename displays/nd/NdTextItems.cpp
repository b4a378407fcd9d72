/*
 * Draws three groups of ND text at positions worked out beforehand: radio blocks for two sides, a
 * tuned station in two layouts, and the waypoint ahead. The set-up methods turn the box into pixel
 * points, and the drawing methods format the record they are handed and write it at those points,
 * so set-up has to come first. DisplayRadioData takes its canvas with each record, while the other
 * two classes use that of their base item.
 */
#include "displays/nd/NdTextItems.h"

#include <algorithm>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

DisplayRadioData::DisplayRadioData() = default;

// Any side but 0 or 1 is ignored, since it would index outside m_sides. All symbol sizes follow
// the box height: 120 pixels give a pen of 1, a symbol 20 high and a half width of 13. The set
// flag is what lets Draw show the side.
void DisplayRadioData::Initialise(const RadioDataBox& box)
{
    if (box.side != 0 && box.side != 1)
        return;
    SidePoints& s = m_sides[box.side];
    const int h = box.bottom - box.top;
    s.penWidth = std::max(1, h / 100);
    s.symbolHeight = h / 6;
    s.symbolHalfWidth = 2 * s.symbolHeight / 3;
    s.symbol = POINT{box.left, box.top + s.symbolHeight};
    s.anchor = POINT{box.right, box.top};
    s.set = true;
}

// Tenths are shown up to 1999 hundredths, whole miles from there on with the fraction dropped:
// 1234 gives "12.3" and 2575 gives "  25".
void DisplayRadioData::FormatDme(char* out, int size, int hundredths)
{
    if (hundredths <= 1999)
        FormatText(out, size, "%4.1f", hundredths / 100.0);
    else
        FormatText(out, size, "%4d", hundredths / 100);
}

void DisplayRadioData::Draw(const RadioDataRecord& r)
{
    m_canvas = r.canvas;
    // Both sources are needed: if either pointer is null, neither side is drawn.
    if (m_canvas == nullptr || r.source1 == nullptr || r.source2 == nullptr)
        return;
    m_blocks[0] = *r.source1;
    m_blocks[1] = *r.source2;
    for (int side = 0; side < 2; ++side) {
        const NdNavaidRecord& b = m_blocks[side];
        if (b.source == kNavaidNone || !m_sides[side].set)
            continue;
        COLORREF colour = b.source == kNavaidVor ? White : Green;
        // The alternative colour overrides the white of a VOR and the green of an ADF on both
        // sides.
        if (r.alternativeColour != 0)
            colour = Magenta;
        DrawSide(side, b, colour);
    }
}

void DisplayRadioData::DrawSide(int side, const NdNavaidRecord& b, COLORREF colour)
{
    const SidePoints& s = m_sides[side];
    // Column and row offsets are measured from sample strings, so the layout follows the font
    // instead of the box size.
    const int h = m_canvas->GetTextHeight(BaseDisplay::FontSmall, "XX");
    const int w1 = m_canvas->GetTextWidth(BaseDisplay::FontSmall, "XXX.XX");
    const int w2 = m_canvas->GetTextWidth(BaseDisplay::FontSmall, "XX.XX XX");
    const int x = s.anchor.x;
    const int y = s.anchor.y;
    const int dmeY = y + 2 * h;
    // Only the texts depend on reception. The symbol below is drawn for an out-of-range station
    // too, because Draw has already dropped sides without a source.
    if (b.inRange != 0) {
        char label[8];
        FormatText(label, sizeof label, b.source == kNavaidVor ? "VOR%d" : "ADF%d", side + 1);
        label[4] = '\0';
        const POINT labelAt{x, y};
        m_canvas->DrawTextLeft(&labelAt, label, Black, colour, BaseDisplay::FontSmall);
        char ident[5];
        CopyText(ident, b.ident, sizeof ident);
        const POINT identAt{x, y + h};
        m_canvas->DrawTextLeft(&identAt, ident, Black, colour, BaseDisplay::FontSmall);
        const char mark[2] = {b.magnetic[0], '\0'};
        const POINT markAt{x + w2, y};
        m_canvas->DrawTextLeft(&markAt, mark, Black, colour, BaseDisplay::FontSmall);
        // An ADF shows no distance, and a VOR distance of 0 counts as none.
        if (b.source == kNavaidVor && b.dme != 0) {
            char dme[12];
            FormatDme(dme, sizeof dme, b.dme);
            const POINT dmeAt{x, dmeY};
            m_canvas->DrawTextLeft(&dmeAt, dme, Black, colour, BaseDisplay::FontSmall);
            const POINT nmAt{x + w1, dmeY};
            m_canvas->DrawTextLeft(&nmAt, "NM", Black, White, BaseDisplay::FontSmall);
        }
    }
    DrawSymbol(side, colour, dmeY);
}

void DisplayRadioData::DrawSymbol(int side, COLORREF colour, int dmeY)
{
    const SidePoints& s = m_sides[side];
    const POINT p = s.symbol;
    m_canvas->DrawTriangleUp(p.x, p.y, s.penWidth, s.symbolHeight, s.symbolHalfWidth, colour);
    // Side 0 gets one shaft, side 1 two, which tells the sides apart by shape. With a half width
    // of 13 the two shafts stand 6 pixels either side of the centre, and all end at the DME row.
    if (side == 0) {
        m_canvas->DrawLine(p.x, p.y, p.x, dmeY, s.penWidth, colour);
    } else {
        m_canvas->DrawLine(p.x - s.symbolHalfWidth / 2, p.y, p.x - s.symbolHalfWidth / 2, dmeY, s.penWidth, colour);
        m_canvas->DrawLine(p.x + s.symbolHalfWidth / 2, p.y, p.x + s.symbolHalfWidth / 2, dmeY, s.penWidth, colour);
    }
}

CStationData::CStationData() : BaseDisplayItem("StationData.cpp", "StationData.h") {}

CStationData::~CStationData() = default;

// Two layouts share the box: the first six points serve Update and the ls points serve
// DrawLandingSystem. Both start at the same corner, so one item is meant to show one of them at a
// time.
void CStationData::OnInitialise()
{
    PercentToPixel(0, 0, &m_label);
    PercentToPixel(40, 0, &m_whole);
    PercentToPixel(65, 8, &m_hundredths);
    PercentToPixel(0, 34, &m_courseCaption);
    PercentToPixel(45, 40, &m_course);
    PercentToPixel(45, 70, &m_ident);
    PercentToPixel(0, 0, &m_lsIdent);
    PercentToPixel(0, 34, &m_lsFrequency);
    PercentToPixel(0, 68, &m_lsDistance);
    PercentToPixel(40, 72, &m_lsMiles);
}

// Unlike the radio block's version, this keeps the tenth up to 1000 miles: 2575 gives "25.8" or
// "25.7" by rounding of the binary value, and 123456 gives "1234".
void CStationData::FormatDme(char* out, int size, int dmeHundredths)
{
    const double miles = dmeHundredths / 100.0;
    if (miles < 1000.0)
        FormatText(out, size, "%4.1f", miles);
    else
        FormatText(out, size, "%4d", static_cast<int>(miles));
}

void CStationData::DrawLandingSystem(bool tuned, const char* ident, float frequency, int dmeHundredths)
{
    if (m_canvas == nullptr)
        return;
    // Without a tuned receiver the red captions replace the ident and the distance, and the other
    // arguments are not read.
    if (!tuned) {
        m_canvas->DrawTextLeft(&m_lsIdent, "ILS", Black, Red, BaseDisplay::FontLarge);
        m_canvas->DrawTextLeft(&m_lsDistance, "DME", Black, Red, BaseDisplay::FontLarge);
        return;
    }
    m_canvas->DrawTextLeft(&m_lsIdent, ident, Black, Magenta, BaseDisplay::FontLarge);
    char text[16];
    FormatText(text, sizeof text, "%5.2f", frequency);
    m_canvas->DrawTextLeft(&m_lsFrequency, text, Black, Magenta, BaseDisplay::FontLarge);
    if (dmeHundredths == 0)
        return;
    FormatDme(text, sizeof text, dmeHundredths);
    m_canvas->DrawTextLeft(&m_lsDistance, text, Black, Magenta, BaseDisplay::FontLarge);
    m_canvas->DrawTextLeft(&m_lsMiles, "NM", Black, Cyan, BaseDisplay::FontSmall);
}

// Both 0 and 360 are accepted and shown as they are, so north can read "000" or "360". Anything
// outside that range, such as a -999 marker, becomes dashes.
void CStationData::FormatCourse(char* out, int size, int course)
{
    if (course < 0 || course > 360)
        CopyText(out, "---", size);
    else
        FormatText(out, size, "%03d", course);
}

void CStationData::Update(int side, const StationRecord& r)
{
    if (m_canvas == nullptr)
        return;
    COLORREF value = Cyan;
    COLORREF course = Cyan;
    // An ILS colours all its values magenta. A VOR turns frequency and ident white but leaves the
    // course cyan, and any other kind keeps cyan throughout and gets no label.
    if (r.kind == 1) {
        value = course = Magenta;
    } else if (r.kind == 2) {
        value = White;
    }
    const int n = side != 0 ? 2 : 1;
    if (r.kind == 1 || r.kind == 2) {
        char label[8];
        FormatText(label, sizeof label, r.kind == 1 ? "ILS %1d" : "VOR %1d", n);
        m_canvas->DrawTextLeft(&m_label, label, Black, White, BaseDisplay::FontLarge);
    }
    // A frequency below 1 MHz means nothing is tuned, so at most the label remains.
    const int whole = static_cast<int>(r.frequency);
    if (whole <= 0)
        return;
    // The half rounds to the nearest hundredth. 110.30 is held as slightly less, so its fraction
    // gives 29.99..., which a bare cast would cut to 29 instead of 30.
    const int hundredths = static_cast<int>((r.frequency - whole) * 100.0 + 0.5);
    char text[16];
    FormatText(text, sizeof text, "%3d.", whole);
    m_canvas->DrawTextLeft(&m_whole, text, Black, value, BaseDisplay::FontLarge);
    FormatText(text, sizeof text, "%2d", hundredths);
    m_canvas->DrawTextLeft(&m_hundredths, text, Black, value, BaseDisplay::FontSmall);
    m_canvas->DrawTextLeft(&m_courseCaption, "CRS", Black, White, BaseDisplay::FontLarge);
    FormatCourse(text, sizeof text, r.course);
    m_canvas->DrawTextLeft(&m_course, text, Black, course, BaseDisplay::FontLarge);
    char ident[8];
    CopyText(ident, r.ident, sizeof ident);
    m_canvas->DrawTextLeft(&m_ident, ident, Black, value, BaseDisplay::FontLarge);
}

DisplayToWaypoint::DisplayToWaypoint() : BaseDisplayItem("DisplayToWaypoint.cpp", "DsiplayToWaypoint.h") {}

DisplayToWaypoint::~DisplayToWaypoint() = default;

void DisplayToWaypoint::OnInitialise()
{
    PercentToPixel(0, 0, &m_ident);
    PercentToPixel(70, 0, &m_bearing);
    PercentToPixel(48, 35, &m_distance);
    PercentToPixel(80, 43, &m_nm);
    PercentToPixel(60, 75, &m_time);
    // Placed relative to the bearing text, so m_bearing has to be set first.
    m_true = POINT{m_bearing.x + ScaleLength(50), m_bearing.y + ScaleLength(5)};
}

// The record is copied before the canvas check, so m_record holds the latest input even when
// nothing is drawn. The area is then blacked out, which removes the previous, possibly longer,
// texts.
void DisplayToWaypoint::Update(const ToWaypointRecord& r)
{
    m_record = r;
    if (m_canvas == nullptr)
        return;
    FillBlack();
    char text[16];
    CopyText(text, m_record.ident, sizeof m_record.ident);
    m_canvas->DrawTextLeft(&m_ident, text, Black, White, BaseDisplay::FontLarge);
    FormatText(text, sizeof text, "%03d", LimitInt(0, m_record.bearing, 359));
    m_canvas->DrawTextLeft(&m_bearing, text, Black, Green, BaseDisplay::FontLarge);
    if (m_record.trueBearing != 0)
        m_canvas->DrawTextLeft(&m_true, "T", Black, Cyan, BaseDisplay::FontSmall);
    const double v = m_record.distance / 10.0;
    // The limit is in miles, while the tenths test further down compares the raw record value in
    // tenths.
    if (v > 9999.9) {
        m_canvas->DrawTextLeft(&m_distance, "----", Black, Amber, BaseDisplay::FontLarge);
    } else {
        DisplayValueRecord value;
        value.x = m_distance.x;
        value.y = m_distance.y;
        // The record holds whole tenths; the small nudge keeps the float's tenth digit from falling one short.
        value.value = static_cast<float>(v + 0.01);
        value.state = 0;
        value.background = Black;
        value.flags = DRF_FONT213;
        // 100 tenths are 10 miles: a record value of 95 shows 9.5, while 100 and above show whole
        // miles.
        if (m_record.distance < 100.0)
            value.flags |= DRF_TENTHS;
        m_canvas->DrawValueRecord(&value);
    }
    m_canvas->DrawTextLeft(&m_nm, "NM", Black, Cyan, BaseDisplay::FontSmall);
    CopyText(text, m_record.time, sizeof m_record.time);
    m_canvas->DrawTextLeft(&m_time, text, Black, Green, BaseDisplay::FontLarge);
}
