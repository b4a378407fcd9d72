/*
 * Turns clicks on an eight-position knob into a position number. Initialise names one picture for
 * each existing position, lets the base control load them and then cuts the image rectangle into
 * the zones that UpdateFromMouse searches. m_exists guards both UpdateFromMouse and SetPosition,
 * so neither can select a position the setup left out. The zones are relative to the image, and
 * DrawZone adds the control's place before it outlines one.
 */
#include "cockpit/KnobClass.h"

#include "foundation/TextFunctions.h"

namespace {
const char* kSourceIdent = "$Id: KnobClass.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: KnobClass.h kestro 1.0 $";
const char* const kFiles[8] = {"\\Knob000.bmp", "\\Knob045.bmp", "\\Knob090.bmp", "\\Knob135.bmp",
                               "\\Knob180.bmp", "\\Knob225.bmp", "\\Knob270.bmp", "\\Knob315.bmp"};
// Grid cell (row, column) of each position.
constexpr int kCells[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};

// The borders are excluded, so a click exactly on the line between two zones hits neither and the
// knob stays put.
bool Inside(const RECT& r, const POINT& p)
{
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
} // namespace

KnobClass::KnobClass() : CBaseCockpitControl(kSourceIdent, kHeaderIdent) {}

KnobClass::~KnobClass() = default;

bool KnobClass::InitialiseWithMargins(const KnobSetupRecord& r)
{
    // The margins must be in place first, because Initialise ends by building the zones from them.
    m_verticalMargin = r.verticalMargin;
    m_horizontalMargin = r.horizontalMargin;
    return Initialise(r);
}

bool KnobClass::Initialise(const KnobSetupRecord& r)
{
    SetScale(r.scale);
    ControlSetupRecord setup;
    setup.type = CONTROL_KNOB;
    const char* folder = r.folder != nullptr ? r.folder : "";
    const char* name = r.name != nullptr ? r.name : "";
    for (int n = 0; n < 8; ++n) {
        m_exists[n] = r.positions[n] != 0;
        if (m_exists[n])
            FormatText(setup.imageFiles[n], sizeof setup.imageFiles[n], "%s\\%s%s", folder, name, kFiles[n]);
    }
    setup.x = r.originX + ScaleValue(r.offsetX);
    setup.y = r.originY + ScaleValue(r.offsetY);
    m_initialised = CBaseCockpitControl::Initialise(setup);
    // The zones follow the control's size, which a nominal size gives when
    // the pictures are missing.
    SetUpZones();
    return m_initialised;
}

// Margins move only the outer edges, so zones do not overlap. A 90 x 90 image with a vertical
// margin of 10 gives position 1, at row 0 and column 2, the zone from 60 to 90 across and -10 to
// 30 down. No position uses the middle cell, so a click there changes nothing.
void KnobClass::SetUpZones()
{
    GetImageRect(&m_imageRect);
    const int cw = m_imageRect.right / 3;
    const int ch = m_imageRect.bottom / 3;
    for (int n = 0; n < 8; ++n) {
        const int row = kCells[n][0];
        const int column = kCells[n][1];
        RECT z{column * cw, row * ch, column * cw + cw, row * ch + ch};
        if (row == 0)
            z.top -= m_verticalMargin;
        if (row == 2)
            z.bottom += m_verticalMargin;
        if (column == 2)
            z.right += m_horizontalMargin;
        if (column == 0)
            z.left -= m_horizontalMargin;
        m_zones[n] = z;
    }
}

void KnobClass::UpdateFromMouse(const CockpitMouseRecord* mouse)
{
    if (mouse == nullptr || mouse->state == MOUSE_CLEAR)
        return;
    POINT p;
    GetMousePoint(&p, mouse);
    for (int n = 0; n < 8; ++n) {
        if (m_exists[n] && Inside(m_zones[n], p)) {
            m_position = n;
            return;
        }
    }
}

void KnobClass::SetPosition(int position)
{
    if (position >= 0 && position <= 7 && m_exists[position])
        m_position = position;
}

void KnobClass::GetZoneRect(RECT* out, int index) const
{
    if (index >= 0 && index < 8)
        *out = m_zones[index];
}

void KnobClass::DrawZone(int index, CDC* dc)
{
    if (dc == nullptr || index < 0 || index >= 8)
        return;
    RECT z = m_zones[index];
    z.left += m_x;
    z.right += m_x;
    z.top += m_y;
    z.bottom += m_y;
    DrawOutline(dc, z);
}

void KnobClass::DrawZones(CDC* dc)
{
    for (int n = 0; n < 8; ++n)
        if (m_exists[n])
            DrawZone(n, dc);
}

void KnobClass::DrawAllZones(CDC* dc)
{
    for (int n = 0; n < 8; ++n)
        DrawZone(n, dc);
}
