// Two general display items: page titles in the title font, and a text box
// anchored at its top-left corner.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class CSdTitle : public BaseDisplayItem {
public:
    CSdTitle();
    ~CSdTitle() override;

    void SetColour(COLORREF colour) { m_colour = colour; }
    // Texts of one character or none draw nothing.
    void DrawTitle(const char* text, bool underline);
    void DrawTitles(const char* first, const char* second);

    POINT GetSecondPoint() const { return m_second; }

protected:
    void OnInitialise() override;

private:
    COLORREF m_colour;
    int m_charHeight = 0;
    POINT m_first{};
    POINT m_second{};
};

class CTextBox : public BaseDisplayItem {
public:
    static constexpr int kTextSize = 50;

    CTextBox();
    ~CTextBox() override;

    // After placement: the text rectangle is centred on the anchor.
    void SetText(const char* text, int fontId);
    void SetFont(int fontId);
    int GetLeft() const { return m_textRect.left; }
    const char* GetText() const { return m_text; }
    int GetTextFont() const { return m_font; }

    void Draw(COLORREF colour);
    void DrawBoxed(COLORREF colour, int frameWidth, COLORREF frameColour);
    void SetTextAndDraw(const char* text, COLORREF colour);
    void DrawBoxedLeft(const char* text, COLORREF colour, int frameWidth, COLORREF frameColour);
    void DrawDegreesC(COLORREF colour);

protected:
    void OnInitialise() override;

private:
    char m_text[kTextSize];
    int m_font = 160;
    POINT m_anchor{};
    RECT m_textRect{};
    RECT m_degreeCircle{};
};
