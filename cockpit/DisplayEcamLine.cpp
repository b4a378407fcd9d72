/*
 * Splits one message line into text parts, leader dots, underline and box, and draws them on the
 * canvas. Draw and DrawText both end in DrawRecord, which depends on the cell width, columns and
 * heights that OnInitialise works out; before that it returns without drawing. The column count
 * enters that layout, so it has to be set before initialisation. The background fill comes first,
 * since it would cover anything drawn earlier.
 */
#include "cockpit/DisplayEcamLine.h"

#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {
const char* kSourceIdent = "$Id: DisplayEcamLine.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: DisplayEcamLine.h kestro 1.0 $";
// Used for measuring, while DrawPart draws with DRF_FONT200; the two must change together or the
// leader, underline and box no longer fit the text.
constexpr int kFont = 200;
} // namespace

DisplayEcamLine::DisplayEcamLine() : BaseDisplayItem(kSourceIdent, kHeaderIdent) {}

DisplayEcamLine::~DisplayEcamLine() = default;

void DisplayEcamLine::SetCharacterCount(int n)
{
    // The lower bound keeps OnInitialise from dividing by zero, the upper one keeps it within
    // m_columns.
    m_count = LimitInt(1, n, kMaxColumns);
}

void DisplayEcamLine::SetBackgroundColour(COLORREF colour)
{
    m_fixedBackground = true;
    m_background = colour;
}

COLORREF DisplayEcamLine::TextColourOf(int code)
{
    switch (code) {
    case 1: return Red;
    case 2: return Amber;
    case 3: return Cyan;
    case 4: return Green;
    case 5: return White;
    case 6: return Magenta;
    default: return Black;
    }
}

COLORREF DisplayEcamLine::LineColourOf(int code)
{
    // Code 3 is the one case where lines differ from their text: cyan text gets a blue underline
    // or box.
    return code == 3 ? Blue : TextColourOf(code);
}

void DisplayEcamLine::OnInitialise()
{
    if (m_canvas == nullptr)
        return;
    m_lineWidth = m_rect.right - m_rect.left;
    m_widthW = m_canvas->GetCharWidth(kFont, 'W');
    // Whole pixels only: a width of 250 with 24 columns gives cells of 10 and leaves 10 pixels
    // over at the right.
    m_cellWidth = m_lineWidth / m_count;
    m_cellWidthCopy = m_cellWidth;
    m_textHeight = m_canvas->GetTextHeight(kFont, "ABC");
    m_underlineDepth = m_textHeight * 9 / 10;
    for (int n = 0; n < m_count; ++n)
        m_columns[n] = POINT{m_rect.left + 2 + n * m_cellWidth, m_rect.top};
    m_rightEnd = m_columns[m_count - 1].x + m_widthW;
    // The bottom given by the owner is replaced, so the background fill covers exactly one text
    // height.
    m_rect.bottom = m_rect.top + m_textHeight;
    m_laidOut = true;
}

void DisplayEcamLine::DrawPart(int x, int y, const char* text, COLORREF colour)
{
    m_textRecord.x = x;
    m_textRecord.y = y;
    m_textRecord.text = text;
    m_textRecord.background = Black;
    m_textRecord.colour = colour;
    m_textRecord.flags = DRF_FONT200;
    m_textRecord.lineColour = colour;
    m_canvas->DrawTextRecord(&m_textRecord);
}

void DisplayEcamLine::DrawRecord(const EcamLineRecord& r, COLORREF leaderColour)
{
    if (!m_laidOut || m_canvas == nullptr)
        return;
    if (m_fixedBackground)
        m_canvas->FillRect(&m_rect, m_background);

    // The text is terminated within its 24 bytes; at most 23 characters are drawn.
    char text[kMaxColumns];
    std::memcpy(text, r.text, sizeof text);
    // Ends the text even if all 24 bytes of the record are filled, so the string calls below stay
    // inside the buffer.
    text[kMaxColumns - 1] = '\0';

    const int len = LimitInt(0, static_cast<int>(std::strlen(text)), m_count);
    const COLORREF textColour = TextColourOf(r.colourCode);
    const COLORREF lineColour = LineColourOf(r.colourCode);

    // Indent wins over centring when both bits are set. Centring 10 characters in 24 columns
    // shifts the text by (24 - 10) / 2 = 7 cells.
    int offset = 0;
    if (r.attributes & 0x01)
        offset = m_cellWidth;
    else if (r.attributes & 0x80)
        offset = m_cellWidth * ((m_count - len) / 2);
    const char* start = text;
    // A leading "~3" replaces any attribute offset with 3 cells, and the two mark characters are
    // not drawn.
    if (text[0] == '~' && text[1] >= '0' && text[1] <= '9') {
        offset = (text[1] - '0') * m_cellWidth;
        start = text + 2;
    }
    char work[kMaxColumns + 1];
    CopyText(work, start, sizeof work);

    const int x0 = m_columns[0].x;
    const int y0 = m_columns[0].y;
    const int textX = LimitInt(0, x0 + offset, m_rightEnd);
    // Only the first "..." splits the line; work is cut there, so it holds just the left text from
    // here on.
    char* split = std::strstr(work, "...");
    char* firstPart = work;
    if (split != nullptr) {
        *split = '\0';
        const char* right = split + 3;
        DrawPart(textX, y0, work, textColour);
        const int rw = m_canvas->GetTextWidth(kFont, right);
        // The dots stop short of the right-hand text, whose width is measured first because it is
        // placed back from the right edge.
        const int leaderEnd = m_rect.right - rw - ScaleLength(14);
        DrawPart(m_rect.right - rw - ScaleLength(10), y0, right, leaderColour);
        const int pitch = ScaleLength(25);
        int x = x0 + offset + m_canvas->GetTextWidth(kFont, work) + pitch;
        // The limit of 50 also ends the loop if the scaled pitch comes out as 0 and x never
        // advances.
        for (int dots = 0; x < leaderEnd && dots < 50; ++dots) {
            DrawPart(x, y0, ".", leaderColour);
            x += pitch;
        }
    } else {
        DrawPart(textX, y0, work, textColour);
    }

    if (r.attributes & 0x02) {
        // The word is cut in a copy, so work stays whole. For "ENG 1...OFF" only "ENG" is
        // underlined.
        char word[kMaxColumns + 1];
        CopyText(word, firstPart, sizeof word);
        if (char* blank = std::strchr(word, ' '))
            *blank = '\0';
        const int x = x0 + offset;
        const int y = y0 + m_underlineDepth;
        m_canvas->DrawLine(x, y, x + m_canvas->GetTextWidth(kFont, word), y, m_widthClass, lineColour);
    }

    if (r.attributes & 0x04) {
        // Taken from text, not work, because work has already been cut at the dots.
        char fresh[kMaxColumns];
        std::memcpy(fresh, text, sizeof fresh);
        char* blank = std::strchr(fresh, ' ');
        if (blank != nullptr) { // without a blank there is no word to box after
            *blank = '\0';
            // Points just past the new terminator, so one buffer serves as both the first word and
            // the rest.
            const char* rest = blank + 1;
            RECT box;
            box.left = x0 + m_canvas->GetTextWidth(kFont, fresh);
            box.top = y0;
            box.right = box.left + m_canvas->GetTextWidth(kFont, rest) + 2;
            box.bottom = box.top + m_canvas->GetTextHeight(kFont, fresh);
            m_canvas->DrawRect(&box, m_widthClass, lineColour);
        }
    }
}

void DisplayEcamLine::Draw(const EcamLineRecord& r)
{
    DrawRecord(r, Cyan);
}

void DisplayEcamLine::DrawText(const char* text, uint8_t attributes, int colourCode)
{
    // Plain text goes through the same record path as message lines; null is drawn as an empty
    // text.
    EcamLineRecord r{};
    CopyText(r.text, text != nullptr ? text : "", sizeof r.text);
    r.attributes = attributes;
    r.colourCode = colourCode;
    Draw(r);
}
