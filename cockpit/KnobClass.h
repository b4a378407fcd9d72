// Eight-position knob: the image of each existing position, and a 3 x 3 grid
// of zones over the image; a click in the zone a position points to turns the
// knob there (0 at the top, clockwise).
#pragma once

#include <cstdint>

#include "cockpit/BaseCockpitControl.h"

struct KnobSetupRecord {
    int32_t unused = 0;
    uint8_t positions[8] = {}; // position n exists when set
    const char* folder = "";
    const char* name = "";
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    double scale = 1.0;
    int32_t verticalMargin = 0;
    int32_t horizontalMargin = 0;
};

class KnobClass : public CBaseCockpitControl {
public:
    KnobClass();
    ~KnobClass() override;

    bool Initialise(const KnobSetupRecord& r);
    bool InitialiseWithMargins(const KnobSetupRecord& r);
    void UpdateFromMouse(const CockpitMouseRecord* mouse);
    int GetPosition() const { return m_position; }
    void SetPosition(int position);
    bool IsInitialised() const { return m_initialised; }

    void GetZoneRect(RECT* out, int index) const;
    void DrawZones(CDC* dc);
    void DrawAllZones(CDC* dc);
    void DrawZone(int index, CDC* dc);

private:
    void SetUpZones();

    int32_t m_verticalMargin = 0;
    int32_t m_horizontalMargin = 0;
    bool m_exists[8] = {};
    bool m_initialised = false;
    RECT m_imageRect{};
    RECT m_zones[8]{};
};
