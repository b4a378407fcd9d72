// Fixed text of the system pages (legend, name, unit) at the top-left corner
// of its item, large or small, optionally centred, boxed and underlined.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

struct SdTextStyle {
    uint8_t large = 0;
    uint8_t centred = 0;
    uint8_t underline = 0;
    uint8_t box = 0;
};

class SdText : public BaseDisplayItem {
public:
    static constexpr int kTextSize = 24;

    SdText();

    // Once underlined, the text stays underlined.
    void SetText(const char* text, const SdTextStyle& style);
    void Draw(COLORREF colour);
    // Another text at the same corner, without the underline.
    void DrawString(const char* text, uint16_t style, COLORREF colour);

    const char* GetText() const { return m_text; }
    int GetStyle() const { return m_style; }
    bool IsUnderlined() const { return m_underlined; }

protected:
    void OnInitialise() override;

private:
    char m_text[kTextSize] = "NOT SET";
    int32_t m_style = DRF_FONT160;
    RECT m_underline{};
    bool m_underlined = false;
    POINT m_textPoint{};
};
