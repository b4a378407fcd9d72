// Two- or three-position switch, vertical or horizontal, optionally
// spring-loaded back to the middle. Image n is drawn in position n.
#pragma once

#include <cstdint>

#include "cockpit/BaseCockpitControl.h"

struct SwitchSetupRecord {
    const char* folder = "";
    int32_t kind = 0;         // 1..6
    char names[3][1024] = {}; // images of positions 0, 1, 2
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    double scale = 1.0;
};

class SwitchClass : public CBaseCockpitControl {
public:
    SwitchClass();
    ~SwitchClass() override;

    bool Initialise(const SwitchSetupRecord& r);
    void UpdateFromMouse(const CockpitMouseRecord* mouse);
    // -1 while not initialised.
    int GetPosition();
    void GetOutputs(bool out[2]);
    void SetPositionFromState(int state);
    void SetFromFlags(const bool flags[2]);
    int GetId() const { return m_id; }
    int GetKind() const { return m_kind; }
    bool IsInitialised() const { return m_initialised; }

private:
    void SetUpZones();

    int32_t m_id = -1;
    bool m_initialised = false;
    int32_t m_kind = 0;
    int32_t m_springCountdown = 0;
    RECT m_upper{};
    RECT m_lower{};
    RECT m_middle{};
    RECT m_left{};
    RECT m_right{};
};
