// Straight flow line of the system pages (pipes, ducts, bus links) with
// optional arrow heads, set up once in pixels, offsets or percent.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

struct SystemLinePixelRecord {
    double scale = 0.0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    uint8_t vertical = 0;
    BaseDisplay* canvas = nullptr;
};

struct SystemLineOffsetRecord {
    double scale = 0.0;
    int32_t x1 = 0; // relative to the origin
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    uint8_t vertical = 0;
    BaseDisplay* canvas = nullptr;
};

struct SystemLinePercentRecord {
    uint8_t vertical = 0;
    double x1 = 0.0; // percent of the 800-unit reference square
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double scale = 0.0;
    int32_t originX = 0;
    int32_t originY = 0;
    BaseDisplay* canvas = nullptr;
};

class SystemLine : public BaseDisplayItem {
public:
    SystemLine();

    void SetPoints(const SystemLinePixelRecord& r);
    void InitialiseOffset(const SystemLineOffsetRecord& r);
    void InitialisePercent(const SystemLinePercentRecord& r);
    // Free ends: the line may be diagonal.
    void SetEnds(int x1, int y1, int x2, int y2);
    void GetEnds(int* x1, int* y1, int* x2, int* y2) const;

    void Draw(COLORREF colour);
    void DrawIf(COLORREF colour, bool show);
    // A mask of 0 always draws.
    void DrawIfBits(COLORREF colour, uint16_t word, uint16_t mask);
    void DrawIfThick(COLORREF colour, bool show, bool thick);
    void DrawByStatus(int status);
    // Only for a vertical line; nothing at all otherwise.
    void DrawArrowUp(COLORREF colour);
    void DrawArrowDown(COLORREF colour);
    // Only for a horizontal line; nothing at all otherwise.
    void DrawArrowLeft(COLORREF colour);
    void DrawArrowRight(COLORREF colour);

    static COLORREF GetStatusColour(int status);
    void SetArrowSize(double scale);
    int GetArrowLength() const { return m_arrowLength; }
    int GetArrowHalfWidth() const { return m_arrowHalfWidth; }
    bool IsVertical() const { return m_vertical; }

private:
    void Straighten();
    void DrawHead(int apexX, int apexY, int dx1, int dy1, int dx2, int dy2, COLORREF colour);

    RECT m_ends{}; // x1, y1, x2, y2
    bool m_vertical = false;
    int32_t m_arrowLength = 0;
    int32_t m_arrowHalfWidth = 0;
};
