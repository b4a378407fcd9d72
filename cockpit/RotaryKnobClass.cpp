/*
 * Steps an integer value while the left button is held on one half of the knob's picture, and
 * separately reports pulls and pushes from the wheel states. Initialise derives the click zones
 * from the picture size, so it comes before the mouse calls. Repeats and delays are paced by
 * counting calls, not by time, so their speed follows how often the owner calls. HandleWheel also
 * picks the image that Draw shows.
 */
#include "cockpit/RotaryKnobClass.h"

#include "foundation/TextFunctions.h"

namespace {
const char* kSourceIdent = "$Id: RotaryKnobClass.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: RotaryKnobClass.h kestro 1.0 $";

// All four edges are outside: from left 0 to right 40, x counts from 1 to 39.
bool Inside(const RECT& r, const POINT& p)
{
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
} // namespace

bool RotaryKnobClass::IsOnKnob(const POINT& p) const
{
    // The whole face, its middle column included: the two halves' strict
    // edges meet there, and a pull, push or right click aimed at the centre
    // of the knob must not fall between them.
    return Inside(m_imageRect, p);
}

RotaryKnobClass::RotaryKnobClass() : CBaseCockpitControl(kSourceIdent, kHeaderIdent) {}

RotaryKnobClass::~RotaryKnobClass() = default;

bool RotaryKnobClass::Initialise(const RotaryKnobSetupRecord& r)
{
    SetScale(r.scale);
    ControlSetupRecord setup;
    setup.type = CONTROL_ROTARY_KNOB;
    const char* folder = r.folder != nullptr ? r.folder : "";
    for (int n = 0; n < 3; ++n)
        FormatText(setup.imageFiles[n], sizeof setup.imageFiles[n], "%s\\RotaryKnobs\\%s", folder,
                   r.names[n] != nullptr ? r.names[n] : "");
    // Only the offset is scaled; the origin is taken as it is.
    setup.x = r.originX + ScaleValue(r.offsetX);
    setup.y = r.originY + ScaleValue(r.offsetY);
    m_knobX = setup.x;
    m_knobY = setup.y;
    m_initialised = CBaseCockpitControl::Initialise(setup);
    // The zones follow the control's size (a nominal size when pictures are missing).
    GetImageRect(&m_imageRect);
    // The rectangle is taken to start at 0, 0, so right and bottom serve as width and height. At
    // width 41 the halves meet at 20: x 1 to 19 steps down, 21 to 40 steps up, and 20 does
    // neither.
    const int w = m_imageRect.right;
    const int h = m_imageRect.bottom;
    m_decrementZone = RECT{0, 0, w / 2, h};
    m_incrementZone = RECT{w / 2, 0, w, h};
    if (m_initialised) {
        m_step = r.step;
        m_recordStep = r.step;
        m_maximum = r.maximum;
        m_minimum = r.minimum;
    }
    return m_initialised;
}

void RotaryKnobClass::SetValue(int value)
{
    // New limits from SetLimits do not touch the value until this method or an acting mouse update
    // clamps it.
    m_value = value;
    if (m_value < m_minimum)
        m_value = m_minimum;
    if (m_value > m_maximum)
        m_value = m_maximum;
}

void RotaryKnobClass::UpdateFromMouse(const CockpitMouseRecord* mouse)
{
    Update(mouse, false);
}

void RotaryKnobClass::UpdateFromMouseWrapping(const CockpitMouseRecord* mouse)
{
    Update(mouse, true);
}

void RotaryKnobClass::Update(const CockpitMouseRecord* mouse, bool wrap)
{
    if (mouse == nullptr)
        return;
    const bool down = mouse->state == MOUSE_LEFT_DOWN;
    if (!down)
        m_holdCount = 0;
    ++m_callCount;
    m_operated = false;
    if (m_pressState == 0) {
        if (!down)
            return;
        m_pressState = 1; // the first step of a press acts at once
    } else {
        if (!down) {
            m_pressState = 0;
            return;
        }
        // A press seen at call 7 acts at 7, 8, 10, 12 and so on. Skipped calls leave m_operated
        // false.
        if (!m_fast && (m_callCount & 1u) != 0)
            return; // a held button acts every other update
    }
    POINT p;
    GetMousePoint(&p, mouse);
    const bool up = Inside(m_incrementZone, p);
    const bool dn = !up && Inside(m_decrementZone, p);
    if (m_continuous) {
        if (up) {
            m_value += m_step;
            m_operated = true;
        } else if (dn) {
            m_value -= m_step;
            m_operated = true;
        }
    } else {
        // Counts only the updates that get past the pacing above. The first steps the value, the
        // second to eighth do not, and from the ninth on each one does, so a short click gives a
        // single step. m_operated is set even when no step is made.
        ++m_holdCount;
        const bool acts = m_holdCount < 2 || m_holdCount > 8;
        if (up) {
            if (acts)
                m_value += m_step;
            m_operated = true;
        } else if (dn) {
            if (acts)
                m_value -= m_step;
            m_operated = true;
        }
    }
    // Wrapping goes to the opposite limit and drops the excess: with limits 0 and 359, 358 + 5
    // gives 0.
    if (wrap) {
        if (m_value < m_minimum)
            m_value = m_maximum;
        if (m_value > m_maximum)
            m_value = m_minimum;
    } else {
        if (m_value < m_minimum)
            m_value = m_minimum;
        if (m_value > m_maximum)
            m_value = m_maximum;
    }
}

void RotaryKnobClass::UpdateHover(const CockpitMouseRecord* mouse)
{
    POINT p;
    GetMousePoint(&p, mouse);
    m_hover = IsOnKnob(p);
}

bool RotaryKnobClass::HandleWheel(const CockpitMouseRecord* mouse, bool* pulled, bool* pushed)
{
    if (!m_initialised || mouse == nullptr || pulled == nullptr || pushed == nullptr)
        return false;
    // After a pull or push the next four calls return here with the outputs unwritten and the
    // image kept; the fifth looks at the mouse again.
    if (m_wheelDelay > 0)
        --m_wheelDelay;
    if (m_wheelDelay > 0)
        return false;
    *pulled = false;
    *pushed = false;
    m_shownImage = 2;
    POINT p;
    GetMousePoint(&p, mouse);
    if (IsOnKnob(p)) {
        if (mouse->state == MOUSE_BACK) {
            *pulled = true;
            m_shownImage = 0;
            m_wheelDelay = 5;
            return true;
        }
        if (mouse->state == MOUSE_FORWARD) {
            *pushed = true;
            m_shownImage = 1;
            m_wheelDelay = 5;
            return true;
        }
    }
    return false;
}

void RotaryKnobClass::AddDrawPrint(InputPrint& p) const
{
    CBaseCockpitControl::AddDrawPrint(p);
    p.Add(static_cast<uint64_t>(static_cast<uint32_t>(m_shownImage)));
    // Casting y to unsigned first keeps a negative y from spreading its sign bits over x in the
    // upper half.
    p.Add(static_cast<uint64_t>(static_cast<uint32_t>(m_knobX)) << 32 | static_cast<uint32_t>(m_knobY));
}

void RotaryKnobClass::Draw(CDC* dc)
{
    // SetShownImage takes any number, so an image out of range or not loaded draws nothing.
    if (m_shownImage >= 0 && m_shownImage < kSlots && m_loaded[m_shownImage])
        DrawSlotAt(dc, m_shownImage, m_knobX, m_knobY);
}
