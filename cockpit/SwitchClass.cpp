/*
 * Turns left clicks on zones of a switch picture into position 0, 1 or 2, and gives the two outer
 * positions out as flags. Kinds 1, 2 and 5 are divided from top to bottom, kinds 3, 4 and 6 from
 * left to right; 2 and 4 have no middle zone, and 5 and 6 spring back to the middle. The spring
 * runs on calls of GetOutputs, so an owner that reads only GetPosition never sees the switch
 * return.
 */
#include "cockpit/SwitchClass.h"

#include "foundation/TextFunctions.h"

namespace {
const char* kSourceIdent = "$Id: SwitchClass.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: SwitchClass.h kestro 1.0 $";

bool Inside(const RECT& r, const POINT& p)
{
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}
} // namespace

SwitchClass::SwitchClass() : CBaseCockpitControl(kSourceIdent, kHeaderIdent) {}

SwitchClass::~SwitchClass() = default;

bool SwitchClass::Initialise(const SwitchSetupRecord& r)
{
    SetScale(r.scale);
    ControlSetupRecord setup;
    setup.type = CONTROL_SWITCH;
    setup.switchKind = r.kind;
    const char* folder = r.folder != nullptr ? r.folder : "";
    for (int n = 0; n < 3; ++n)
        FormatText(setup.imageFiles[n], sizeof setup.imageFiles[n], "%s\\Switches\\%.1000s", folder, r.names[n]);
    setup.x = r.originX + ScaleValue(r.offsetX);
    setup.y = r.originY + ScaleValue(r.offsetY);
    m_kind = r.kind;
    m_initialised = CBaseCockpitControl::Initialise(setup);
    if (m_initialised) {
        // The second position keeps the panel's origin, without the switch's own offset.
        m_panelPosition.SetSecondPosition(r.originX, r.originY);
        SetUpZones();
    }
    return m_initialised;
}

void SwitchClass::SetUpZones()
{
    RECT image;
    GetImageRect(&image);
    const int w = image.right;
    const int h = image.bottom;
    switch (m_kind) {
    case 1:
    case 5:
        // At height 90 the zones meet at rows 30 and 60. Inside leaves edges out, so a click
        // exactly on those rows changes nothing.
        m_upper = RECT{0, 0, w, h / 3};
        m_middle = RECT{0, h / 3, w, 2 * h / 3};
        m_lower = RECT{0, 2 * h / 3, w, h};
        break;
    case 2:
        m_upper = RECT{0, 0, w, h / 2};
        m_lower = RECT{0, h / 2, w, h};
        break;
    case 3:
    case 6:
        m_left = RECT{0, 0, w / 3, h};
        m_middle = RECT{w / 3, 0, 2 * w / 3, h};
        m_right = RECT{2 * w / 3, 0, w, h};
        break;
    case 4:
        m_left = RECT{0, 0, w / 2, h};
        m_right = RECT{w / 2, 0, w, h};
        break;
    default: break;
    }
}

void SwitchClass::UpdateFromMouse(const CockpitMouseRecord* mouse)
{
    if (mouse == nullptr)
        return;
    POINT p;
    GetMousePoint(&p, mouse);
    if (mouse->state != MOUSE_LEFT_DOWN)
        return;
    switch (m_kind) {
    case 1:
    case 5:
        if (Inside(m_upper, p))
            m_position = 0;
        else if (Inside(m_middle, p))
            m_position = 1;
        else if (Inside(m_lower, p))
            m_position = 2;
        break;
    case 2:
        // The lower half gives 2, not 1, so that flags and images mean the same as on a
        // three-position switch.
        if (Inside(m_upper, p))
            m_position = 0;
        else if (Inside(m_lower, p))
            m_position = 2;
        break;
    case 3:
    case 6:
        if (Inside(m_left, p))
            m_position = 0;
        else if (Inside(m_middle, p))
            m_position = 1;
        else if (Inside(m_right, p))
            m_position = 2;
        break;
    case 4:
        if (Inside(m_left, p))
            m_position = 0;
        else if (Inside(m_right, p))
            m_position = 2;
        break;
    default: break;
    }
}

int SwitchClass::GetPosition()
{
    if (!m_initialised)
        return -1;
    // Arms the spring when the switch is found off the middle and the last countdown has run out.
    // Once armed at 10, the flag is given for eleven calls of GetOutputs: ten bring the count to
    // 0, and the eleventh makes it -1 and centres the switch.
    if ((m_kind == 5 || m_kind == 6) && m_position != 1 && m_springCountdown < -1)
        m_springCountdown = 10;
    return m_position;
}

void SwitchClass::GetOutputs(bool out[2])
{
    if (!m_initialised || out == nullptr)
        return;
    // Read before the countdown, so the call that centres the switch still gives its flag.
    const int position = GetPosition();
    out[0] = position == 0;
    out[1] = position == 2;
    // The floor of -1000 keeps an idle switch from counting down without end.
    if (m_springCountdown > -1000)
        --m_springCountdown;
    if (m_springCountdown < 0 && (m_kind == 5 || m_kind == 6))
        m_position = 1;
}

void SwitchClass::SetPositionFromState(int state)
{
    if (!m_initialised || m_kind < 1 || m_kind > 6)
        return;
    if (state >= 0 && state <= 2)
        m_position = state;
}

void SwitchClass::SetFromFlags(const bool flags[2])
{
    // The first flag wins when both are set; with neither, the switch goes to the middle.
    SetPositionFromState(flags[0] ? 0 : flags[1] ? 2 : 1);
}
