// Triangle symbol of the system pages: up, down, left or right, outline or
// filled, with up to two short labels above or below it.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

class SystemTriangle : public BaseDisplayItem {
public:
    static constexpr int kLabelSize = 10;

    SystemTriangle();

    // 0 up, 2 down, 4 left, 6 right outlines; the odd types filled; any other draws nothing.
    void SetType(int type) { m_type = type; }
    int GetType() const { return m_type; }
    // The label setters measure the text: call them after placement.
    void SetLabel(const char* text);
    void SetLabels(const char* first, const char* second);
    void SetLabelPlaced(const char* text, bool above);
    void SetLabelsPlaced(const char* first, const char* second, bool above);

    void Draw(COLORREF colour);
    void DrawWithLabelColour(COLORREF colour, COLORREF labelColour);
    void UseThickLines() { m_widthClass = m_heavyWidthClass; }

    const char* GetLabel1() const { return m_label1; }
    const char* GetLabel2() const { return m_label2; }

private:
    void DrawSymbol(COLORREF colour);
    void DrawLabels();

    int32_t m_type = 0;
    COLORREF m_labelColour = 0;
    int32_t m_labelHeight = 0;
    bool m_label1Shown = false;
    bool m_labelsAbove = false;
    bool m_label2Shown = false;
    char m_label1[kLabelSize] = " ";
    char m_label2[kLabelSize] = " ";
};
