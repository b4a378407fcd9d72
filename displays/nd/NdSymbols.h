// Small ND symbol items: the intercept symbol of the map and the PLAN page's aircraft symbol.
#pragma once

#include "cockpit/BaseDisplayItem.h"

// A stepped line ending in an arrowhead, drawn with its right end at the point's level.
class CInterceptSymbol : public BaseDisplayItem {
public:
    CInterceptSymbol();
    void OnInitialise() override;
    void Draw(int x, int y, COLORREF colour);

private:
    int m_w = 0;
    int m_h = 0;
    int m_w3 = 0;
    int m_w9 = 0;
    int m_h4 = 0;
};

// The yellow aircraft outline of the north-up PLAN map, turned to the heading.
class AcSymbol : public BaseDisplayItem {
public:
    AcSymbol();
    void OnInitialise() override;
    void Draw(int x, int y, double heading);
    int GetArm() const { return m_arm; }
    // Where the last draw put the symbol.
    int GetLastX() const { return m_lastX; }
    int GetLastY() const { return m_lastY; }

private:
    int m_lastX = 0;
    int m_lastY = 0;
    int m_arm = 0;
    int m_half = 0;
    int m_widthClass = 0;
};
