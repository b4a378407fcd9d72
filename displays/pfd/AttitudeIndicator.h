// The PFD's attitude indicator: the attitude sphere, the fixed roll scale
// with bank-limit marks, the roll index, the aircraft symbol, the "ATT" and
// "CHECK ATT" flags and the flight guidance symbols (flight-director bars,
// flight path director, yaw bar, "FD" flag, sidestick cross and the flight
// path vector).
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
    // The flight path vector's centre as last computed, before its limits.
    POINT GetBirdPosition() const { return m_bird; }
    int GetYawBarSlide() const { return m_yawBarSlide; }
    // The point on the roll scale at an angle from straight up, positive left.
    POINT RollScalePoint(double angle, int radius) const;

protected:
    void OnInitialise() override;

private:
    void DrawRollScale(bool protections);
    void DrawAircraftSymbol();
    void DrawGuidance(const PfdOutputRecord& record);
    void DrawFdFlag();
    void DrawCrossbars(const PfdOutputRecord& record);
    void DrawPathDirector(const PfdOutputRecord& record);
    void DrawYawBar(const PfdOutputRecord& record);
    void DrawSidestick(const PfdOutputRecord& record);
    void DrawBird(const PfdOutputRecord& record);
    void GuidanceLine(int x1, int y1, int x2, int y2);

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
    // Guidance layout.
    int m_barLeft = 0;
    int m_barRight = 0;
    int m_boxLeft = 0;
    int m_boxRight = 0;
    int m_boxTop = 0;
    int m_boxBottom = 0;
    double m_sinRoll = 0.0;
    double m_cosRoll = 1.0;
    // Until a bird has been drawn the path director centres on the aircraft symbol.
    POINT m_bird{};
};
