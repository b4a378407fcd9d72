// Side outline of the fuselage on the conditioning page, split into cabin
// zones with their names and temperatures, in a four- and a three-zone form.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SdText.h"

struct AirframeCondOutline {
    SdText texts[4];
    DisplaySdValue values[4];
    int zoneCount = 4;
    RECT top{};
    RECT bottom{};
    RECT separators[3]{};
    int separatorCount = 3;
    RECT tailArc{};
    POINT tailStart{};
    POINT tailEnd{};
    RECT tailMask{};
    RECT noseArc{};
    POINT noseStart{};
    POINT noseEnd{};
    RECT noseEllipse{};
    RECT noseMasks[2]{};
};

class AirframeCond : public BaseDisplayItem {
public:
    AirframeCond();
    // Four floats: CKPT, FWD, MID, AFT temperatures.
    void Draw(const float* zones);
    void DrawThreeZones(float cockpit, float forward, float aft);

    const AirframeCondOutline& Form(int zones) const { return zones == 3 ? m_three : m_four; }

protected:
    void OnInitialise() override;

private:
    void LayoutTail(AirframeCondOutline& o, POINT top, POINT bottom);
    void LayoutNoseArc(AirframeCondOutline& o);
    void LayoutNoseEllipse(AirframeCondOutline& o);
    void DrawOutline(AirframeCondOutline& o);
    RECT Line(double x1, double y1, double x2, double y2) const;

    AirframeCondOutline m_four;
    AirframeCondOutline m_three;
};
