// Labelled rectangle of the system pages: a frame, a title and up to four
// rows of a number with its unit, or a frame with a centred legend.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"

// Layout of one box, read by Setup. The strings are needed only during that call, and a null one
// is taken as empty text.
struct SystemBoxRecord {
    int32_t font = 213;
    double valueColumn = 0.0; // percent of the box width
    double unitColumn = 0.0;
    const char* title = nullptr;
    int32_t lastRow = 0; // rows minus one, 0..3
    COLORREF unitColour = 0;
    const char* units[4] = {nullptr, nullptr, nullptr, nullptr};
};

// What changes from draw to draw. Rows above the lastRow given at set-up are ignored by the
// DrawValues family.
struct SystemBoxValues {
    struct Row {
        double value = 0.0;
        COLORREF colour = 0;
    } rows[4];
};

// Setup must follow placement, because the layout is computed from the placed rectangle; after a
// new shift or record it has to run again before the positions change.
class SystemBox : public BaseDisplayItem {
public:
    static constexpr int kRowCount = 4;
    static constexpr int kTextSize = 10;

    SystemBox();
    SystemBox(const char* sourceIdent, const char* headerIdent);

    // Mode 0 shifts the columns left, 1 right; effective at the next set-up.
    void SetValueShift(int mode, int amount);

    virtual void Setup(const SystemBoxRecord& r);
    virtual void DrawValues(COLORREF frameColour, const SystemBoxValues& v);
    virtual void DrawTitleAndText(const char* text, COLORREF colour);
    virtual void DrawCentredText(const char* text, COLORREF colour);
    virtual void DrawRowText(int row, COLORREF background, const char* text, COLORREF colour);
    virtual void DrawFrameThick(COLORREF colour, bool thick);
    using BaseDisplayItem::DrawFrame;
    // Declaring this overload would hide the base class's DrawFrame functions; the using line
    // keeps them callable.
    virtual void DrawFrame(COLORREF colour);

    void DrawValuesOn(COLORREF background, COLORREF frameColour, const SystemBoxValues& v);
    void DrawValuesTitleColour(COLORREF titleColour, COLORREF frameColour, const SystemBoxValues& v);
    void DrawValuesFull(COLORREF titleColour, COLORREF background, COLORREF frameColour, const SystemBoxValues& v);
    void DrawTitle(COLORREF colour);
    void DrawTitleDefaultFont(COLORREF colour);
    void DrawTextAtTitle(const char* text, COLORREF colour);
    void GetTitlePoint(int* x, int* y) const;

    bool IsSetUp() const { return m_setUp; }
    // The mask keeps the index within the four rows by wrapping: 5 reads row 1 and -1 reads row 3.
    POINT GetValuePoint(int row) const { return m_rows[row & 3].value; }
    POINT GetUnitPoint(int row) const { return m_rows[row & 3].unit; }

protected:
    void OnInitialise() override;

private:
    void LayoutRows(const SystemBoxRecord& r);
    void LayoutColumns();
    // The record's lastRow is stored unchecked, so layout and drawing both ask this before they
    // index the row arrays.
    bool RowsInRange() const { return m_lastRow >= 0 && m_lastRow < kRowCount; }

    // Signed pixels, negative to the left, added to both columns by LayoutColumns.
    int32_t m_valueShift = 0;
    double m_valueColumn = 0.0;
    double m_unitColumn = 0.0;
    int32_t m_lastRow = 0;
    struct RowPoints {
        POINT value{};
        POINT unit{};
    } m_rows[kRowCount]{};
    POINT m_titlePoint{};
    int32_t m_font = 213;
    RECT m_frame{};
    COLORREF m_unitColour = 0;
    char m_title[kTextSize] = "";
    char m_units[kRowCount][kTextSize] = {};
    bool m_setUp = false;
    bool m_pending = true;
    bool m_titleEmpty = false;
};
