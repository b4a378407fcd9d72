// The PFD's attitude indicator: the attitude sphere, the fixed roll scale
// with bank-limit marks, the roll index, the aircraft symbol and the "ATT"
// and "CHECK ATT" flags.
#pragma once

#include <memory>

#include "cockpit/BaseDisplayItem.h"
#include "displays/pfd/AttitudeSphere.h"

struct PfdOutputRecord;

class Adi : public BaseDisplayItem {
public:
    Adi();
    ~Adi() override;

    void Draw(const PfdOutputRecord& record);

    const ADIBall* GetSphere() const { return m_sphere.get(); }
    // The point on the roll scale at an angle from straight up, positive left.
    POINT RollScalePoint(double angle, int radius) const;

protected:
    void OnInitialise() override;

private:
    void DrawRollScale(bool protections);
    void DrawAircraftSymbol();

    std::unique_ptr<ADIBall> m_sphere;
    CPen m_guidancePen;
    CPen m_outlinePen;
    CPen m_fillPen;
    CBrush m_fillBrush;
    int m_yawBarSlide = 20;
    int m_w = 0;
    int m_cx = 0;
    int m_cy = 0;
    RECT m_leftMask{};
    RECT m_rightMask{};
    int m_t = 0;
    int m_a = 0;
    int m_b = 0;
    int m_e = 0;
    POINT m_textAnchor{};
};
