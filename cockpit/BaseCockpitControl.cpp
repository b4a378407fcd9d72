/*
 * Holds the pictures of one cockpit control, tells whether a point lies on it and draws the
 * picture that matches its position. Initialise takes a setup record, loads the image slots
 * through LoadBitmapFile and then lets a check for the control's type decide whether the loaded
 * set is enough. Those checks and the drawing share m_loaded, m_type and m_onOffStyle, so
 * Initialise has to run before Draw shows anything useful. Draw picks a slot from m_type and
 * m_position, and DrawSlotAt copies it to the device context.
 */
#include "cockpit/BaseCockpitControl.h"

#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {
const char* kSourceIdent = "$Id: BaseCockpitControl.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: BaseCockpitControl.h kestro 1.0 $";
bool g_baseIdentsRegistered = false;
} // namespace

CBaseCockpitControl::CBaseCockpitControl(const char* sourceIdent, const char* headerIdent)
{
    CopyText(m_sourceIdent, sourceIdent, sizeof m_sourceIdent);
    CopyText(m_headerIdent, headerIdent, sizeof m_headerIdent);
}

CBaseCockpitControl::CBaseCockpitControl() : CBaseCockpitControl("--", "--") {}

CBaseCockpitControl::~CBaseCockpitControl()
{
    for (Image& image : m_images)
        image.bitmap.DeleteObject();
}

void CBaseCockpitControl::RegisterVersions()
{
    RegisterIdentGroup(nullptr, {m_sourceIdent, m_headerIdent});
    RegisterVersionIdents(g_baseIdentsRegistered, nullptr, {kSourceIdent, kHeaderIdent});
}

// ---- Set-up ---------------------------------------------------------------------

bool CBaseCockpitControl::LoadBitmapFile(int slot, const char* path)
{
    // Callers may pass any slot number; a bad one is refused before the array is touched.
    if (slot < 0 || slot >= kSlots || path == nullptr)
        return false;
    Image& image = m_images[slot];
    // The old bitmap goes first, so a slot whose new file fails to load ends up empty and not with
    // its former picture.
    image.bitmap.DeleteObject();
    const std::string resolved = ResolveFileName(path);
    if (!image.bitmap.LoadBitmap(resolved.c_str())) {
        m_report.ReportError("CBaseCockpitControl::Initialise\n This image was not loaded\n", path);
        return false;
    }
    image.bitmap.GetBitmap(&m_bitmapInfo);
    image.width = m_bitmapInfo.bmWidth;
    image.height = m_bitmapInfo.bmHeight;
    // Each successful load resizes the control's rectangle, so after Initialise it has the size of
    // the last slot loaded.
    m_rect = RECT{m_x, m_y, m_x + image.width, m_y + image.height};
    return true;
}

bool CBaseCockpitControl::Initialise(const ControlSetupRecord& r)
{
    // The position must be set before the loop, because LoadBitmapFile builds m_rect from m_x and
    // m_y.
    m_x = r.x;
    m_y = r.y;
    m_panelPosition.SetPosition(r.x, r.y);
    m_anyLoaded = false;
    for (int n = 0; n < kSlots; ++n) {
        m_loaded[n] = false;
        // An empty name means the slot is unused; it stays unloaded but does not count as a failed
        // file.
        if (r.imageFiles[n][0] == '\0')
            continue;
        char name[1024];
        CopyText(name, r.imageFiles[n], sizeof name);
        if (LoadBitmapFile(n, name)) {
            m_loaded[n] = true;
            m_anyLoaded = true;
        } else if (!m_fileFailed) {
            // Only the first failing name is kept, for the switch and button checks to report.
            CopyText(m_failedFile, name, sizeof m_failedFile);
            m_fileFailed = true;
        }
    }
    if (!m_anyLoaded) {
        // With no picture to give a size, the nominal size still leaves the control an area for
        // hit tests.
        m_rect = RECT{m_x, m_y, m_x + m_nominalWidth, m_y + m_nominalHeight};
        return false;
    }
    m_type = r.type;
    // Set before the checks below, since IsButtonValid reads it.
    m_onOffStyle = r.onOffStyle != 0;
    switch (r.type) {
    case CONTROL_SWITCH: return IsSwitchValid(r.switchKind);
    case CONTROL_BUTTON: return IsButtonValid();
    case CONTROL_KNOB: return IsKnobValid();
    case CONTROL_ROTARY_KNOB: return IsRotaryKnobValid();
    case CONTROL_LIGHT: return IsLightValid();
    case CONTROL_SELECTOR: return IsSelectorValid();
    case CONTROL_COVER: return IsCoverValid();
    default: return false;
    }
}

// Kinds 2 and 4 need pictures in slots 0 and 1, the other known kinds in slots 0 to 2. A kind
// outside 1 to 6 is invalid whatever was loaded.
bool CBaseCockpitControl::IsSwitchValid(int kind)
{
    bool valid;
    switch (kind) {
    case 2:
    case 4: valid = m_loaded[0] && m_loaded[1]; break;
    case 1:
    case 3:
    case 5:
    case 6: valid = m_loaded[0] && m_loaded[1] && m_loaded[2]; break;
    default: valid = false; break;
    }
    if (!valid) {
        if (m_fileFailed)
            m_report.ReportError("CBaseCockpitControl::IsSwitchValid \n", m_failedFile);
        else
            m_report.SetErrorText("CBaseCockpitControl::IsSwitchValid ... Invalid switch");
    }
    return valid;
}

bool CBaseCockpitControl::IsButtonValid()
{
    bool valid = m_loaded[0] && m_loaded[1] && m_loaded[2] && m_loaded[3];
    // Slots 0 to 3 are always required, the rest only without the on/off style. With slot 5
    // missing, the loop stops at n = 5 as invalid, but an on/off button passes.
    for (int n = 4; n < kSlots && valid; ++n)
        valid = m_loaded[n] || m_onOffStyle;
    if (!valid)
        m_report.ReportError("CBaseCockpitControl::Initialise ... No image was loaded from file :", m_failedFile);
    return valid;
}

bool CBaseCockpitControl::IsKnobValid()
{
    m_report.SetErrorText("CBaseCockpitControl::Initialise ... No image was loaded ");
    // A knob may leave slots unnamed, but one named file that failed to load makes it invalid.
    return !m_fileFailed;
}

bool CBaseCockpitControl::IsRotaryKnobValid()
{
    m_report.SetErrorText("CBaseCockpitControl::Initialise ... No image was loaded ");
    // Initialise has already returned false if no image loaded, so one picture in any slot is
    // enough here.
    return true;
}

bool CBaseCockpitControl::IsLightValid()
{
    m_report.SetErrorText("CBaseCockpitControl::Initialise ... No image was loaded ");
    return m_anyLoaded;
}

bool CBaseCockpitControl::IsSelectorValid()
{
    // A selector needs at least its first two positions.
    m_report.SetErrorText("CBaseCockpitControl::Initialise ... No image was loaded ");
    return m_loaded[0] && m_loaded[1];
}

bool CBaseCockpitControl::IsCoverValid()
{
    m_report.SetErrorText("CBaseCockpitControl::IsCoverValid ... No image was loaded ");
    return m_loaded[0] && m_loaded[1];
}

// ---- Geometry and mouse ---------------------------------------------------------------

void CBaseCockpitControl::SetScale(double scale)
{
    m_scale = LimitValue(0.1, scale, 5.0);
}

int CBaseCockpitControl::ScaleValue(int n) const
{
    // The cast cuts toward zero: at a scale of 0.5, 15 gives 7 and -15 gives -7.
    return static_cast<int>(n * m_scale);
}

void CBaseCockpitControl::GetImageRect(RECT* out) const
{
    *out = RECT{0, 0, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top};
}

void CBaseCockpitControl::GetControlRect(RECT* out) const
{
    *out = m_rect;
}

void CBaseCockpitControl::GetMousePoint(POINT* out, const CockpitMouseRecord*)
{
    m_panelPosition.GetOffsetFromPosition(*out);
    const POINT p = m_panelPosition.GetPictureOffset();
    // Kept because DrawThreePosition centres its outline box on this point.
    m_lastMouseX = p.x;
    m_lastMouseY = p.y;
}

bool CBaseCockpitControl::ContainsPoint(int x, int y) const
{
    // The edges themselves do not count: a control at x = 100 with width 20 is hit from 101 to
    // 119.
    return m_rect.left < x && x < m_rect.right && m_rect.top < y && y < m_rect.bottom;
}

bool CBaseCockpitControl::ContainsRelativePoint(int x, int y) const
{
    return 0 < x && x < m_rect.right - m_rect.left && 0 < y && y < m_rect.bottom - m_rect.top;
}

void CBaseCockpitControl::StepDelayedOn(int, int)
{
    // Counts calls, not time: from a counter of 0, the position stays 0 for 500 calls and turns 1
    // on the 501st.
    ++m_delayCounter;
    m_position = m_delayCounter > 500 ? 1 : 0;
}

void CBaseCockpitControl::SetNominalSize(int width, int height)
{
    m_nominalWidth = width;
    m_nominalHeight = height;
    // Loaded pictures set the rectangle themselves, so the nominal size must not overwrite it.
    if (!m_anyLoaded)
        m_rect = RECT{m_x, m_y, m_x + width, m_y + height};
}

void CBaseCockpitControl::SetOutlineRect(int left, int top, int right, int bottom)
{
    m_outlineRect = RECT{left, top, right, bottom};
    m_outline = true;
}

// ---- Drawing --------------------------------------------------------------------------

void CBaseCockpitControl::DrawSlotAt(CDC* dc, int k, int x, int y)
{
    if (dc == nullptr || k < 0 || k >= kSlots)
        return;
    Image& image = m_images[k];
    if (image.bitmap.GetSafeHandle() == nullptr)
        return;
    // The memory context is made on the first draw and reused by later ones, which saves creating
    // one for each picture.
    if (!m_memory) {
        m_memory = std::make_unique<CDC>();
        m_memory->CreateCompatibleDC(dc);
    }
    m_memory->SelectObject(&image.bitmap);
    dc->BitBlt(x, y, image.width, image.height, m_memory.get(), 0, 0, SRCCOPY);
}

void CBaseCockpitControl::DrawSlot(CDC* dc, int k)
{
    DrawSlotAt(dc, k, m_x, m_y);
}

void CBaseCockpitControl::DrawOutline(CDC* dc, const RECT& r)
{
    // Polyline does not close a figure, so the first corner is repeated as the fifth point.
    const POINT p[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    dc->Polyline(p, 5);
}

void CBaseCockpitControl::DrawThreePosition(CDC* dc)
{
    if (m_position >= 0 && m_position <= 2 && m_loaded[m_position])
        DrawSlot(dc, m_position);
    // The outline is drawn even if the position has no picture: a box reaching 4 pixels each way
    // from the last mouse point.
    if (m_outline && dc != nullptr)
        DrawOutline(dc, RECT{m_lastMouseX - 4, m_lastMouseY - 4, m_lastMouseX + 4, m_lastMouseY + 4});
}

void CBaseCockpitControl::DrawEightPosition(CDC* dc)
{
    if (m_position >= 0 && m_position <= 7 && m_loaded[m_position])
        DrawSlot(dc, m_position);
    if (m_outline && dc != nullptr)
        DrawOutline(dc, m_outlineRect);
}

void CBaseCockpitControl::DrawButtonImage(CDC* dc)
{
    // Matches IsButtonValid: an on/off button is only sure of slots 0 to 3, so positions from 4 up
    // draw no picture.
    const int limit = m_onOffStyle ? 4 : 8;
    if (m_position >= 0 && m_position < limit) {
        // Recorded before the loaded test, so it follows the position even where that slot is
        // empty.
        m_lastButtonImage = m_position;
        if (m_loaded[m_position])
            DrawSlot(dc, m_position);
    }
    if (m_outline && dc != nullptr)
        DrawOutline(dc, m_outlineRect);
}

// Feeds in the values that decide what Draw shows, so that a change in one of them changes the
// print.
void CBaseCockpitControl::AddDrawPrint(InputPrint& p) const
{
    p.Add(static_cast<uint64_t>(static_cast<uint32_t>(m_type)));
    p.Add(static_cast<uint64_t>(static_cast<uint32_t>(m_position)));
    // Packs x into the high half and y into the low: x = 2, y = 3 gives 0x0000000200000003. The
    // casts to 32 bits keep a negative y from spreading its sign over x.
    p.Add(static_cast<uint64_t>(static_cast<uint32_t>(m_x)) << 32 | static_cast<uint32_t>(m_y));
    p.Add(m_onOffStyle ? 1 : 0);
    // An outline (drawn at the pointer or the outline rectangle) is never left
    // as drawn: see ShowsOutline.
    p.Add(m_outline ? 1 : 0);
    // The slot's bitmap handle stands for its picture, and an unloaded slot adds 0 so that the
    // number of values stays the same.
    for (int k = 0; k < kSlots; ++k)
        p.Add(m_loaded[k] ? reinterpret_cast<uintptr_t>(m_images[k].bitmap.GetSafeHandle()) : 0);
}

void CBaseCockpitControl::Draw(CDC* dc)
{
    switch (m_type) {
    // The class name in front makes these calls use the base versions, even where a derived class
    // has its own.
    case CONTROL_SWITCH: CBaseCockpitControl::DrawThreePosition(dc); break;
    case CONTROL_BUTTON: CBaseCockpitControl::DrawButtonImage(dc); break;
    case CONTROL_KNOB: CBaseCockpitControl::DrawEightPosition(dc); break;
    // A light shows slot 1 for any position but 0, while a cover below shows it only for position
    // 1: position 2 gives slot 1 here and slot 0 there.
    case CONTROL_LIGHT: DrawSlot(dc, m_position == 0 ? 0 : 1); break;
    case CONTROL_SELECTOR:
        if (m_position >= 0 && m_position <= 7 && m_loaded[m_position])
            DrawSlot(dc, m_position);
        if (m_outline && dc != nullptr)
            DrawOutline(dc, m_outlineRect);
        break;
    case CONTROL_COVER: DrawSlot(dc, m_position == 1 ? 1 : 0); break;
    default: break; // rotary knob draws itself; none and sequence draw nothing
    }
}
