// One TCAS intruder on the ND map: symbol by alert level, relative altitude, vertical-trend arrow and text.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

struct TcasOptionsRecord {
    uint8_t showText = 0;
    uint8_t spare[3] = {};
    int32_t displayMode = 0; // 0 and 4 all levels; 1 advisories as traffic; others no symbols
};

struct TcasIntruderRecord {
    char text[10] = {};
    uint8_t climbing = 0;
    uint8_t descending = 0;
    int16_t relativeAltitude = 0; // hundreds of feet, negative below
    int32_t alertLevel = 0;       // 0 proximate, 1 resolution advisory, 2 traffic advisory, 3 other
};

class IntruderDiamond : public BaseDisplayItem {
public:
    IntruderDiamond();
    ~IntruderDiamond() override;

    void Setup(BaseDisplay* canvas, double scale);
    void SetOptions(const TcasOptionsRecord& options) { m_options = options; }
    void Draw(int x, int y, const TcasIntruderRecord& r);
    void DrawLine(int x1, int y1, int x2, int y2);
    static void FormatAltitude(char* out, int size, int hundreds);

private:
    bool m_set = false;
    int m_size = 0;
    int m_textGap = 0;
    int m_textOffset = 0;
    int m_arrowLength = 0;
    int m_arrowOffset = 0;
    int m_half = 1;
    int m_third = 1;
    TcasOptionsRecord m_options;
};
