// One ECAM text line of up to 24 fixed-pitch columns: colour by code,
// underline, box, centring, indent and a dotted leader between a left text
// and a right-hand action text ("ENG...OFF").
#pragma once

#include <cstddef>
#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

// The line as it travels in message blocks: 32 bytes, fixed layout.
struct EcamLineRecord {
    char text[24];      // zero-terminated within the 24 bytes; "~n" indents, "..." splits
    uint8_t attributes; // 0x01 indent one column, 0x02 underline first word,
                        // 0x04 box after the first word, 0x80 centre
    uint8_t spare[3];
    int32_t colourCode; // 1 red, 2 amber, 3 cyan, 4 green, 5 white, 6 magenta, other black
};
static_assert(sizeof(EcamLineRecord) == 32, "ECAM line record is 32 bytes");
static_assert(offsetof(EcamLineRecord, attributes) == 24, "attribute byte at 24");
static_assert(offsetof(EcamLineRecord, colourCode) == 28, "colour code at 28");

class DisplayEcamLine : public BaseDisplayItem {
public:
    static constexpr int kMaxColumns = 24;

    DisplayEcamLine();
    ~DisplayEcamLine() override;

    void SetCharacterCount(int n);
    int GetCharacterCount() const { return m_count; }
    void SetBackgroundColour(COLORREF colour);
    void SetErase(COLORREF colour) { SetBackgroundColour(colour); }
    void OnInitialise() override;
    void DrawRecord(const EcamLineRecord& r, COLORREF leaderColour);
    void Draw(const EcamLineRecord& r);
    void DrawText(const char* text, uint8_t attributes, int colourCode);
    void DrawText(const char* text, int colourCode) { DrawText(text, 0, colourCode); }
    void DrawTextWithAttribute(const char* text, uint8_t attributes, int colourCode)
    {
        DrawText(text, attributes, colourCode);
    }
    void DrawColouredText(const char* text, int colourCode) { DrawText(text, 0, colourCode); }

    static COLORREF TextColourOf(int code);
    static COLORREF LineColourOf(int code);

    bool IsLaidOut() const { return m_laidOut; }
    int GetCellWidth() const { return m_cellWidth; }
    POINT GetColumn(int n) const { return m_columns[n < 0 ? 0 : n % kMaxColumns]; }
    int GetRightEnd() const { return m_rightEnd; }
    int GetUnderlineDepth() const { return m_underlineDepth; }

private:
    void DrawPart(int x, int y, const char* text, COLORREF colour);

    bool m_laidOut = false;
    bool m_fixedBackground = false;
    COLORREF m_background = 0;
    int32_t m_rightEnd = 0;
    int32_t m_cellWidthCopy = 0;
    int32_t m_count = kMaxColumns;
    int32_t m_lineWidth = 0;
    int32_t m_widthW = 0;
    int32_t m_textHeight = 0;
    int32_t m_cellWidth = 0;
    int32_t m_underlineDepth = 0;
    POINT m_columns[kMaxColumns]{};
    DisplayTextRecord m_textRecord;
};
