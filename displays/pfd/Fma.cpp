/*
 * Draws a grid of mode texts, five columns by three rows, with colours and boxes taken from one
 * record. Draw makes a private copy, ends its texts, rules the column lines and calls DrawCell,
 * which reads that copy and the font Draw has put in m_font. The merged texts come last and lie
 * over the grid. OnInitialise must have set the grid positions before the first draw.
 */
#include "displays/pfd/Fma.h"

#include <cstring>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {
constexpr int kNormalFont = BaseDisplay::FontLarge;
constexpr int kSmallFont = BaseDisplay::FontSmall;
constexpr int kFormattedMax = 19;

template <size_t N> void Terminate(char (&text)[N])
{
    text[N - 1] = '\0';
}
} // namespace

CFma::CFma()
    : BaseDisplayItem("%Z% CFma Zelk_P_0001_02 Fma.cpp $Revision: 1.4 $",
                      "%Z% CFma Zelk_P_0001_02 Fma.h $Revision: 1.2 $")
{}

CFma::~CFma() = default;

// The tests run in order of precedence, so a word with several colour bits takes the first match.
// A word without a colour bit comes out red.
COLORREF CFma::TextColour(uint16_t a)
{
    if ((a & kFmaYellow) != 0 && (a & kFmaRed) != 0)
        return Amber;
    if ((a & kFmaYellow) != 0)
        return Yellow;
    if ((a & kFmaGreen) != 0)
        return Green;
    if ((a & kFmaRed) != 0)
        return Red;
    if ((a & kFmaWhite) != 0)
        return White;
    if ((a & kFmaMagenta) != 0)
        return Magenta;
    if ((a & kFmaCyan) != 0)
        return Cyan;
    return Red;
}

// White wins over amber, and amber over green. As 0 means no box, a black one can't be asked for.
COLORREF CFma::BoxColour(uint16_t a)
{
    if ((a & kFmaWhiteBox) != 0)
        return White;
    if ((a & kFmaAmberBox) != 0)
        return Amber;
    if ((a & kFmaGreenBox) != 0)
        return Green;
    return 0;
}

void CFma::OnInitialise()
{
    const RECT& r = GetStoredRect();
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int line = GetLineWidth();
    const double columns[5] = {0, 20, 40, 60, 80};
    for (int c = 0; c < 5; ++c) {
        m_x[c] = r.left + static_cast<int>(width * columns[c] / 100.0);
        m_textX[c] = m_x[c] + 2 * line;
    }
    const double rows[3] = {0, 33, 66};
    for (int i = 0; i < 3; ++i)
        m_y[i] = r.top + static_cast<int>(height * rows[i] / 100.0);
    m_inset = 2 * line;
    m_rowHeight = m_y[2] - m_y[1];
    // With a 200-pixel column and a line of 2 this is 196: the text starts at 4 and the box runs
    // from 8 to 196, clear of both column lines.
    m_boxWidth = m_x[1] - m_x[0] - 2 * line;
}

void CFma::Draw(const FmaRecord& record)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    m_font = kNormalFont;
    // The record lies in the shared block: every text ends within its field.
    m_record = record;
    for (FmaRecord::Cell& cell : m_record.cells)
        Terminate(cell.text);
    Terminate(m_record.textA);
    Terminate(m_record.textB);
    Terminate(m_record.textC);

    const RECT& r = GetStoredRect();
    const int line = GetLineWidth();
    // A non-zero attributeA puts textA in place of the cells of columns 1 and 2 and drops the line
    // between them. Otherwise that line stops a row short, leaving the bottom row to textB.
    const bool merged = m_record.attributeA != 0;
    canvas->DrawLine(m_x[1], r.top, m_x[1], r.bottom, line, White);
    if (!merged)
        canvas->DrawLine(m_x[2], r.top, m_x[2], r.bottom - m_rowHeight, line, White);
    canvas->DrawLine(m_x[3], r.top, m_x[3], r.bottom, line, White);
    canvas->DrawLine(m_x[4], r.top, m_x[4], r.bottom, line, White);

    for (int row = 0; row < 3; ++row)
        DrawCell(0, row);
    if (!merged)
        for (int column : {1, 2})
            for (int row = 0; row < 2; ++row)
                DrawCell(column, row);
    DrawCell(3, 0);
    DrawCell(3, 1);
    // DrawCell takes its font from m_font, so this must be set back before column 4 and textC are
    // drawn.
    m_font = kSmallFont;
    DrawCell(3, 2);
    m_font = kNormalFont;
    for (int row = 0; row < 3; ++row)
        DrawCell(4, row);

    if (merged)
        canvas->DrawTextAt(m_textX[2], m_y[0], m_record.textA, Black, TextColour(m_record.attributeA), kNormalFont,
                           true);
    if (m_record.attributeB != 0)
        canvas->DrawTextAt(m_textX[2], m_y[2], m_record.textB, Black, TextColour(m_record.attributeB), kSmallFont,
                           true);
    if (m_record.showC != 0 && m_record.textC[0] != '\0') {
        const RECT box{m_x[0], m_y[2], m_x[2] - 2 * line, m_y[2] + m_rowHeight + 2 * line};
        // The fill covers column 0's bottom cell and the foot of the line at m_x[1]. Drawn any
        // earlier, textC would have them on top of it.
        canvas->FillRect(&box, Black);
        if (const COLORREF boxColour = BoxColour(m_record.attributeC); boxColour != 0)
            canvas->DrawRect(&box, line, boxColour);
        canvas->DrawTextLeftXY(m_textX[0], m_y[2], m_record.textC, Black, TextColour(m_record.attributeC), m_font);
    }
}

void CFma::DrawCell(int column, int row)
{
    const FmaRecord::Cell& cell = m_record.cells[3 * column + row];
    // An empty text drops the cell's box as well.
    if (cell.text[0] == '\0')
        return;
    BaseDisplay* canvas = GetCanvas();
    const uint16_t a = cell.attribute;
    const COLORREF colour = TextColour(a);
    const int x = m_textX[column];
    const int y = m_y[row];

    char formatted[kFormattedMax + 1] = {};
    if ((a & kFmaCentre) != 0) {
        const int space = canvas->GetTextWidth(m_font, " ");
        int n = 0;
        if (space > 1) {
            // Centring is done with leading spaces: a box of 196, a text of 96 and a space of 10
            // give 100 / 2 / 10 = 5. A text wider than the box gives a negative count, which
            // becomes 0.
            n = (m_boxWidth - canvas->GetTextWidth(m_font, cell.text)) / 2 / space;
            n = n < 0 ? 0 : (n > kFormattedMax ? kFormattedMax : n);
        }
        std::memset(formatted, ' ', static_cast<size_t>(n));
        CopyText(formatted + n, cell.text, kFormattedMax + 1 - n);
    } else if ((a & (kFmaLeft | kFmaLeftToo)) != 0) {
        CopyText(formatted, cell.text, sizeof formatted);
    }

    if (formatted[0] != '\0') {
        // The '@' marks where the colour changes and isn't drawn itself; without one the whole
        // text keeps the cell's colour.
        char* at = (a & kFmaTwoColour) != 0 ? std::strchr(formatted, '@') : nullptr;
        if (at != nullptr) {
            *at = '\0';
            canvas->DrawTextLeftXY(x, y, formatted, Black, colour, m_font);
            const int after = x + canvas->GetTextWidth(m_font, formatted) + ScaleLength(4);
            canvas->DrawTextLeftXY(after, y, at + 1, Black, Cyan, m_font);
        } else {
            canvas->DrawTextLeftXY(x, y, formatted, Black, colour, m_font);
        }
    }

    const COLORREF boxColour = BoxColour(a);
    if (boxColour == 0)
        return;
    const RECT box{x + m_inset, y - m_inset, x - m_inset + m_boxWidth, y - m_inset + m_rowHeight};
    // Row 0 loses its bottom edge and row 1 its top edge to a black line that spares the sides, so
    // the two boxes read as one. This test comes first, so a joined box is drawn even with
    // kFmaNoBox set.
    if ((a & kFmaJoinedBox) != 0) {
        canvas->DrawRect(&box, 2, boxColour);
        const int line = GetLineWidth();
        if (row == 0)
            canvas->DrawLine(box.left + line, box.bottom, box.right - line, box.bottom, GetThickLineWidth(), Black);
        else if (row == 1)
            canvas->DrawLine(box.left + line, box.top, box.right - line, box.top, GetThickLineWidth(), Black);
    } else if ((a & kFmaNoBox) == 0) {
        canvas->DrawRect(&box, 2, boxColour);
    }
}
