// The vertical profile of the active flight plan as the flight management
// computer predicts it: target altitudes as steps, predicted altitudes as a
// line, constraint boxes, and each waypoint's name, speed, fuel and leg.
#pragma once

#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CDualFmc;

// Where the profile is drawn inside the plot rectangle.
struct ProfileGeometry {
    int baseline = 0;
    int labelRow = 0;
    int pixelsPer1000Feet = 0;
    int step = 0;
    // The texts under the plot: a line apart, at least as far as a smaller font would need.
    static constexpr int kMinimumTextPitch = 13;
    static ProfileGeometry For(const RECT& plot);
    static int TextPitch(int textHeight);
    // The screen row of an altitude in feet.
    int Row(double feet) const { return baseline - static_cast<int>(feet * pixelsPer1000Feet / 1000.0); }
};

class CVerticalViewDlg : public CDialog {
public:
    static constexpr UINT IDD = 105;
    static constexpr int kMaxWaypoints = 200;

    explicit CVerticalViewDlg(CWnd* parent = nullptr);
    void SetValues(CDualFmc* fmc, int activeWaypoints);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar) override;
    // Draws the profile into the plot rectangle.
    void DrawProfile(CDC* dc, const RECT& plot);
    int GetOffset() const { return m_offset; }

private:
    CDualFmc* m_fmc = nullptr;
    int m_count = 0;
    int m_scroll = 0;
    int m_offset = 0;
};
