// Push-button control with one on/off lamp (four images) or two lamps, top
// and bottom (eight images). Momentary buttons spring back on release;
// latching buttons toggle in on one press and out on the next.
#pragma once

#include <cstdint>

#include "cockpit/BaseCockpitControl.h"

struct ButtonSetupRecord {
    int32_t id = 0;
    const char* folder = ""; // the panel's bitmap folder
    const char* name = "";   // the control's sub-folder, e.g. "Buttons\\Lsk"
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t offsetX = 0; // at scale 1
    int32_t offsetY = 0;
    uint8_t momentary = 1;
    uint8_t onOffStyle = 0;
    double scale = 1.0;
};

class CButtonClass : public CBaseCockpitControl {
public:
    // Press states.
    static constexpr int Released = 0;
    static constexpr int Pressed = 1;
    static constexpr int Latched = 2;

    CButtonClass();
    CButtonClass(const char* sourceIdent, const char* headerIdent);
    ~CButtonClass() override;

    bool Initialise(const ButtonSetupRecord& r);
    void SetLightAndDraw(const CockpitMouseRecord* mouse, bool lamp, bool lampTest);
    void SetLampsAndDraw(const CockpitMouseRecord* mouse, bool top, bool bottom, bool lampTest);
    static int GetLampCode(bool top, bool bottom, bool test);
    void SetLight(bool lamp, bool lampTest);
    void SetPressed(bool pressed);
    void UpdateFromMouse(const CockpitMouseRecord* mouse);
    bool IsPressed() const { return m_pressState != Released; }
    int GetPressState() const { return m_pressState; }
    int GetLamp() const { return m_lamp; }
    int GetId() const { return m_id; }
    void SetInhibited(bool inhibited) { m_inhibited = inhibited; }
    void DrawButtonImage(CDC* dc) override;

protected:
    // Fills the image paths and placement of a set-up record.
    void BuildSetup(const ButtonSetupRecord& r, int type, bool onOffStyle, bool lightImages, ControlSetupRecord& setup);

    bool m_buttonOnOffStyle = false;
    bool m_momentary = true;
    int32_t m_pressState = Released;
    int32_t m_lamp = 3;
    int32_t m_id = 0;
    bool m_inhibited = false;
    int32_t m_lastMouseState = 0;
};
