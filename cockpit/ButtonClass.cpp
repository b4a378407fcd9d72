/*
 * Turns mouse states and lamp requests into a press state and an image index. BuildSetup lists the
 * image files in a fixed order, and m_position follows that order: pressed-in images first, then
 * the released ones. The lamp calls choose m_position from the current press state and only then
 * let UpdateFromMouse change that state, so a click shows in m_position at the next lamp call.
 */
#include "cockpit/ButtonClass.h"

#include "foundation/TextFunctions.h"

namespace {
const char* kSourceIdent = "$Id: ButtonClass.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: ButtonClass.h kestro 1.0 $";

const char* const kTwoLampFiles[8] = {"\\TopIn.bmp",  "\\BotIn.bmp",  "\\BothIn.bmp",  "\\NoneIn.bmp",
                                      "\\TopOut.bmp", "\\BotOut.bmp", "\\BothOut.bmp", "\\NoneOut.bmp"};
const char* const kOnOffFiles[4] = {"\\OnIn.bmp", "\\OffIn.bmp", "\\OnOut.bmp", "\\OffOut.bmp"};
// The pair is repeated because the index still depends on the press state: 0 and 1 when in, 2 and
// 3 when out, with the same picture for both.
const char* const kLightFiles[4] = {"\\On.bmp", "\\Off.bmp", "\\On.bmp", "\\Off.bmp"};
} // namespace

CButtonClass::CButtonClass() : CBaseCockpitControl(kSourceIdent, kHeaderIdent) {}

CButtonClass::CButtonClass(const char* sourceIdent, const char* headerIdent)
    : CBaseCockpitControl(sourceIdent, headerIdent)
{}

CButtonClass::~CButtonClass() = default;

void CButtonClass::BuildSetup(const ButtonSetupRecord& r, int type, bool onOffStyle, bool lightImages,
                              ControlSetupRecord& setup)
{
    // The scale is set before the ScaleValue calls below, which apply it to the offsets; the
    // origin is added unscaled.
    SetScale(r.scale);
    setup.type = type;
    setup.onOffStyle = onOffStyle ? 1 : 0;
    const char* folder = r.folder != nullptr ? r.folder : "";
    const char* name = r.name != nullptr ? r.name : "";
    const int count = (onOffStyle || lightImages) ? 4 : 8;
    for (int n = 0; n < count; ++n) {
        const char* file = lightImages ? kLightFiles[n] : onOffStyle ? kOnOffFiles[n] : kTwoLampFiles[n];
        // Folder "Panel" and name "Lsk" give "Panel\Lsk\TopIn.bmp" for n = 0 in the two-lamp set.
        FormatText(setup.imageFiles[n], sizeof setup.imageFiles[n], "%s\\%s%s", folder, name, file);
    }
    setup.x = r.originX + ScaleValue(r.offsetX);
    setup.y = r.originY + ScaleValue(r.offsetY);
}

bool CButtonClass::Initialise(const ButtonSetupRecord& r)
{
    ControlSetupRecord setup;
    BuildSetup(r, CONTROL_BUTTON, r.onOffStyle != 0, false, setup);
    m_momentary = r.momentary != 0;
    m_buttonOnOffStyle = r.onOffStyle != 0;
    const bool ok = CBaseCockpitControl::Initialise(setup);
    m_id = r.id;
    return ok;
}

// The code is the lamp's place within each half of the two-lamp file list: 0 top, 1 bottom, 2
// both, 3 none. A lamp test lights both, whatever the inputs.
int CButtonClass::GetLampCode(bool top, bool bottom, bool test)
{
    if (test)
        return 2;
    if (top && bottom)
        return 2;
    if (top)
        return 0;
    if (bottom)
        return 1;
    return 3;
}

void CButtonClass::SetLight(bool lamp, bool lampTest)
{
    // Uses the two-lamp codes 0 and 3 for on and off, so m_lamp reads alike in both styles.
    m_lamp = (lamp || lampTest) ? 0 : 3;
    const bool on = m_lamp == 0;
    if (m_pressState == Released)
        m_position = on ? 2 : 3;
    else
        m_position = on ? 0 : 1;
}

void CButtonClass::SetLightAndDraw(const CockpitMouseRecord* mouse, bool lamp, bool lampTest)
{
    // The lamp is stored before the null check, so GetLamp is current even when no mouse record is
    // given and the image index stays as it was.
    m_lamp = (lamp || lampTest) ? 0 : 3;
    if (mouse == nullptr)
        return;
    const bool on = m_lamp == 0;
    if (m_pressState == Released)
        m_position = on ? 2 : 3;
    else
        m_position = on ? 0 : 1;
    UpdateFromMouse(mouse);
}

void CButtonClass::SetLampsAndDraw(const CockpitMouseRecord* mouse, bool top, bool bottom, bool lampTest)
{
    if (m_buttonOnOffStyle) {
        SetLightAndDraw(mouse, top, lampTest);
        return;
    }
    m_lamp = GetLampCode(top, bottom, lampTest);
    if (mouse == nullptr)
        return;
    // With only the top lamp lit the code is 0, giving image 4 (TopOut) when released and 0
    // (TopIn) when in.
    m_position = m_pressState == Released ? 4 + m_lamp : m_lamp;
    UpdateFromMouse(mouse);
}

void CButtonClass::SetPressed(bool pressed)
{
    m_pressState = pressed ? Pressed : Released;
    m_position = pressed ? m_lamp : 4 + m_lamp;
}

void CButtonClass::UpdateFromMouse(const CockpitMouseRecord* mouse)
{
    if (m_inhibited || mouse == nullptr)
        return;
    POINT p;
    GetMousePoint(&p, mouse);
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    // The right and bottom edges count as inside. Leaving the button releases a momentary one,
    // while a latching one keeps its state.
    if (p.x < 0 || p.x > width || p.y < 0 || p.y > height) {
        if (m_momentary)
            m_pressState = Released;
        return;
    }
    // The record holds a state until the next event, so only a change against the last state
    // counts; otherwise one held press would toggle the button on every call.
    const bool down = mouse->state == MOUSE_LEFT_DOWN;
    const bool wasDown = m_lastMouseState == MOUSE_LEFT_DOWN;
    switch (m_pressState) {
    case Released:
        if (down && !wasDown)
            m_pressState = Pressed;
        break;
    case Pressed:
        // A latching button goes Pressed on the first press, Latched on its release and Released
        // on the second press; the second release then changes nothing.
        if (!down && wasDown)
            m_pressState = m_momentary ? Released : Latched;
        break;
    case Latched:
        if (down && !wasDown)
            m_pressState = Released;
        break;
    default: break;
    }
    m_lastMouseState = mouse->state;
}

void CButtonClass::DrawButtonImage(CDC* dc)
{
    CBaseCockpitControl::Draw(dc);
}
