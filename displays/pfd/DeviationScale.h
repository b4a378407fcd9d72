// A deviation scale of the PFD: four white dots with a yellow zero mark and a
// magenta index at the deviation, clamped to the ends of the scale.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class CPfdDeviationScale : public BaseDisplayItem {
public:
    CPfdDeviationScale();
    ~CPfdDeviationScale() override;

    // Before placement: the layout uses the span. Every caller asks four intervals.
    void SetRange(double minimum, double maximum, double intervals);
    void SetCircleIndex() { m_circle = true; }
    void SetRectangleIndex() { m_rectangle = true; }

    void DrawWithIndex(double value, bool showIndex);
    // Status 6 draws nothing; status 1 the scale without an index.
    void DrawWithStatus(float value, int status, bool hideDots);
    // The index only while the status is 0, at value x factor.
    void DrawScaled(float value, int status, double factor);

    bool IsVertical() const { return GetOption(1) == 1; }
    const RECT* GetDots() const { return m_dots; }
    double GetPixelsPerUnit() const { return m_pixelsPerUnit; }
    int GetCentre() const { return m_centre; }

protected:
    void OnInitialise() override;

private:
    void DrawScale();
    void DrawIndex(double value);

    double m_minimum = -2.0;
    double m_maximum = 2.0;
    double m_span = 4.0;
    bool m_circle = false;
    bool m_rectangle = false;
    int m_radius = 0;
    RECT m_dots[4] = {};
    RECT m_zeroLine = {};
    double m_pixelsPerUnit = 0.0;
    int m_centre = 0;
    int m_fixed = 0;
    int m_circleAxis = 0;
};
