// Value knob: a click or held button on its right half steps the value up, on
// its left half down; the wheel states pull (3) and push (4) it anywhere on
// its face. It draws one of three images: pulled, pushed or at rest.
#pragma once

#include <cstdint>

#include "cockpit/BaseCockpitControl.h"

struct RotaryKnobSetupRecord {
    const char* folder = "";
    const char* names[3] = {"", "", ""}; // pulled, pushed, at rest
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t step = 1;
    int32_t maximum = 0;
    int32_t minimum = 0;
    double scale = 1.0;
};

class RotaryKnobClass : public CBaseCockpitControl {
public:
    RotaryKnobClass();
    ~RotaryKnobClass() override;

    bool Initialise(const RotaryKnobSetupRecord& r);
    void SetContinuous() { m_continuous = true; }
    void SetFast() { m_fast = true; }
    void SetFastFlag(bool fast) { m_fast = fast; }
    void SetStep(int step) { m_step = step; }
    void RestoreStep() { m_step = m_recordStep; }
    void SetLimits(int maximum, int minimum)
    {
        m_maximum = maximum;
        m_minimum = minimum;
    }
    void UpdateFromMouse(const CockpitMouseRecord* mouse);
    void UpdateFromMouseWrapping(const CockpitMouseRecord* mouse);
    bool HasChanged() const { return m_operated; }
    void UpdateHover(const CockpitMouseRecord* mouse);
    bool IsHovering() const { return m_hover; }
    bool HandleWheel(const CockpitMouseRecord* mouse, bool* pulled, bool* pushed);
    int GetValue() const { return m_value; }
    void SetValue(int value);
    void Draw(CDC* dc) override;
    void AddDrawPrint(InputPrint& print) const override;
    void SetShownImage(int image) { m_shownImage = image; }
    int GetShownImage() const { return m_shownImage; }
    bool IsInitialised() const { return m_initialised; }

private:
    void Update(const CockpitMouseRecord* mouse, bool wrap);
    bool IsOnKnob(const POINT& p) const;

    int32_t m_knobX = 0;
    int32_t m_knobY = 0;
    bool m_hover = false;
    bool m_operated = false;
    bool m_continuous = false;
    int32_t m_holdCount = 0;
    bool m_initialised = false;
    RECT m_imageRect{};
    int32_t m_pressState = 0;
    uint32_t m_callCount = 0;
    int32_t m_value = 0;
    RECT m_decrementZone{};
    RECT m_incrementZone{};
    int32_t m_step = 1;
    int32_t m_recordStep = 1;
    bool m_fast = false;
    int32_t m_wheelDelay = 0;
    int32_t m_shownImage = 2;
    int32_t m_maximum = 0;
    int32_t m_minimum = 0;
};
