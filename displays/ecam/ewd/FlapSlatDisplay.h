// The slat and flap indication of the generic engine display: wing outline,
// slat and flap symbols sliding along their tracks, detent boxes, blue
// targets, the configuration text and the lock and relief legends.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/ewd/FlapSlatRecord.h"

class FlapSlatDisplay : public BaseDisplayItem {
public:
    FlapSlatDisplay();
    void Draw(const FlapSlatRecord& r);

    // Travel in percent of a surface position (32 is full travel).
    static double Travel(double v);
    POINT SlatPoint(double p) const;
    POINT FlapPoint(double p) const;
    bool IsFlapNormal() const { return m_flapNormal; }
    bool IsSlatNormal() const { return m_slatNormal; }

protected:
    void OnInitialise() override;

private:
    void DrawSlatSymbol(double p, COLORREF colour);
    void DrawFlapSymbol(double p, COLORREF colour);
    void DrawTrack(bool flap, double p, COLORREF colour);
    void DrawWing(COLORREF colour);
    void DrawDetents();
    void DrawText(POINT at, const char* text, COLORREF colour);
    void Line(POINT a, POINT b, COLORREF colour);

    FlapSlatRecord m_record{};
    POINT m_configText{}, m_flapLegend{}, m_slatLegend{};
    int m_h = 0;
    POINT m_s1{}, m_s0{}, m_f1{}, m_f0{};
    double m_slatSlope = 0.0, m_slatStep = 0.0, m_flapSlope = 0.0, m_flapStep = 0.0;
    POINT m_slatOffset{}, m_flapOffset{};
    POINT m_stowedSlat{}, m_stowedFlap{}, m_slatCorner{}, m_flapCorner{};
    bool m_firstDraw = true;
    bool m_slatNormal = true;
    bool m_flapNormal = true;
};
