// The MCDU screen: its geometry inside the screen rectangle, and the title,
// label, data and scratchpad lines drawn from the panel's copy of the side's
// screen record, with the MCDU's symbols as glyphs.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/ViewInitialise.h"
#include "mcdu/McduPanel.h"

using namespace CanvasColour;

namespace {
constexpr int kLinePositions[6] = {76, 97, 119, 141, 163, 185};
// Rows between a label's capitals and its data line's: the label stands
// nearer its own data line than the one above, whose round characters reach
// a little below their line when drawn at a scale.
constexpr int kLabelGap = 1;

COLORREF CellColour(int bits)
{
    switch (bits) {
    case 4: return Green;
    case 8: return Yellow;
    case 12: return Red;
    case 16: return White;
    case 20: return LightBlue;
    case 24: return Amber;
    default: return Magenta;
    }
}

bool IsDrawableCharacter(char c)
{
    return c >= ' ' && c <= 'z';
}
} // namespace

void CMcduPanel::SetScreenLinePositions()
{
    std::memcpy(m_linePositions, kLinePositions, sizeof m_linePositions);
    m_useLinePositions = true;
}

void CMcduPanel::PlaceScreen(const kestro::McduScreenPlacement& p)
{
    Geometry& g = m_geometry;
    g.left = p.left;
    g.top = p.top;
    g.right = p.right;
    g.bottom = p.bottom;
    m_canvas = p.canvas;
    g.width = g.right - g.left - 2;
    g.height = g.bottom - g.top;
    g.titleHeight = static_cast<int>(0.185 * g.height);
    g.linePitch = static_cast<int>((g.height - 0.185 * g.height - 0.115 * g.height) / 6.0) + 2;
    // The 24 columns share the screen's width: a column's pitch rounded up
    // would carry the last ones past its right edge. The fonts are narrowed
    // to the column, whatever size the settings give them.
    m_columnPitch = g.width / 24.0;
    g.columnWidth = static_cast<int>(m_columnPitch);
    if (m_canvas != nullptr) {
        m_canvas->FitFontToColumn(BaseDisplay::FontMcduLarge, g.columnWidth);
        m_canvas->FitFontToColumn(BaseDisplay::FontMcduSmall, g.columnWidth);
    }
    SetUpCharacterPositions();
    ViewInitialise viewer;
    char text[64];
    FormatText(text, sizeof text, "MCDU Display intialised to %d%% scale", static_cast<int>(p.scale * 100));
    viewer.PostInitMessage(text);
    m_scratchpad[0] = '\0';
    if (m_canvas != nullptr)
        m_canvas->SetMcduGlyphSize(0.4);
    m_placed = true;
}

void CMcduPanel::SetUpCharacterPositions()
{
    Geometry& g = m_geometry;
    g.largeHeight = m_canvas != nullptr ? m_canvas->GetTextHeight(BaseDisplay::FontMcduLarge, "A") : 0;
    g.smallHeight = m_canvas != nullptr ? m_canvas->GetTextHeight(BaseDisplay::FontMcduSmall, "A") : 0;
    g.heightDifference = g.largeHeight - g.smallHeight;
    // The label's capitals end a row above the capitals of its data line,
    // whatever leading and descent the fonts keep below and above them: the
    // rows of both lines then hold capitals tall enough to read without
    // touching the data line above.
    g.labelOffset = g.smallHeight;
    if (m_canvas != nullptr && m_canvas->FontsCreated())
        g.labelOffset = m_canvas->GetCapitalsBottom(BaseDisplay::FontMcduSmall) + kLabelGap -
                        m_canvas->GetCapitalsTop(BaseDisplay::FontMcduLarge);
    // A data line's small characters (F-PLN's times beside its altitudes)
    // stand on the large ones' baseline. Their text boxes' bottoms aligned
    // would set them lower by the difference of the fonts' descents, into
    // the label line below.
    g.smallDataOffset = g.heightDifference;
    if (m_canvas != nullptr && m_canvas->FontsCreated())
        g.smallDataOffset = m_canvas->GetCapitalsBottom(BaseDisplay::FontMcduLarge) -
                            m_canvas->GetCapitalsBottom(BaseDisplay::FontMcduSmall);
    g.scratchpadY = g.top + g.titleHeight + 6 * g.linePitch;
    // A box or bracket stands clear of its neighbours: narrower than its
    // column, and as tall as the large capitals beside it.
    g.boxSize = std::min(g.largeHeight * 60 / 100, g.columnWidth - 2);
    g.boxTop = 1;
    g.boxBottom = g.boxSize + 1;
    g.smallBoxTop = g.boxTop;
    g.smallBoxBottom = g.boxBottom;
    if (m_canvas != nullptr && m_canvas->FontsCreated()) {
        g.boxTop = m_canvas->GetCapitalsTop(BaseDisplay::FontMcduLarge);
        g.boxBottom = m_canvas->GetCapitalsBottom(BaseDisplay::FontMcduLarge);
        // In a small cell as tall as the small capitals, within its line.
        g.smallBoxTop = m_canvas->GetCapitalsTop(BaseDisplay::FontMcduSmall);
        g.smallBoxBottom = m_canvas->GetCapitalsBottom(BaseDisplay::FontMcduSmall);
    }
    for (int i = 0; i < 6; ++i) {
        const int middle =
            m_useLinePositions ? m_linePositions[i] + m_y : g.top + g.titleHeight + i * g.linePitch + g.linePitch / 2;
        for (int j = 0; j < 25; ++j)
            m_cells[i][j] = POINT{ColumnX(j), middle - g.largeHeight / 2};
    }
    m_log.LogPrintf("CMcduPanel::SetUpCharacterPositions->FMC Charcter Large =%d, small = %d, width = %d",
                    g.largeHeight, g.smallHeight, (kLinePositions[5] - kLinePositions[0]) / 6);
}

void CMcduPanel::TakeScreen()
{
    // The copy is refreshed, then the message taken over, on a screen that is on.
    if (!m_placed || m_canvas == nullptr || m_screen == nullptr || m_screen->DisplayOn == 0)
        return;
    m_copy = *m_screen;
    TakeMessage();
}

void CMcduPanel::AddScreenPrint(InputPrint& print) const
{
    print.Add(m_placed && m_canvas != nullptr ? 1 : 0);
    print.Add(m_screen != nullptr && m_screen->DisplayOn != 0 ? 1 : 0);
    print.Add(&m_copy, sizeof m_copy);
    print.Add(m_scratchpadShown ? 1 : 0);
    print.Add(m_scratchpad, sizeof m_scratchpad);
    print.Add(m_messageFlag ? 1 : 0);
    print.Add(static_cast<uint64_t>(static_cast<uint32_t>(m_messageColour)));
}

void CMcduPanel::DrawScreen(CDC*)
{
    TakeScreen();
    DrawTakenScreen();
}

bool CMcduPanel::DrawTakenScreen()
{
    if (!m_placed || m_canvas == nullptr)
        return true;
    const Geometry& g = m_geometry;
    const RECT clear{g.left, g.top, g.right + 2, g.bottom};
    m_canvas->FillRect(&clear, Black);
    if (m_screen == nullptr || m_screen->DisplayOn == 0)
        return true;
    // The copy as TakeScreen took it: its lines, then the message it took over.
    DrawDataLines(m_copy);
    DrawTitle(m_copy);
    DrawLabelLines(m_copy);
    const ClippedLine clip(*this, kScreenLines - 1);
    const bool missWrite = m_scratchpadShown && !DrawScratchpad();
    if (missWrite)
        ClearMissWrite();
    if (m_copy.ScrollArrows != 0)
        DrawCharacter(m_cells[0][23].x, g.scratchpadY, '?', White, false);
    return !missWrite;
}

CMcduPanel::LineBand CMcduPanel::CapitalsOfLine(int line) const
{
    const Geometry& g = m_geometry;
    const bool fonts = m_canvas != nullptr && m_canvas->FontsCreated();
    const auto capitals = [&](int y, int font) {
        return fonts ? LineBand{y + m_canvas->GetCapitalsTop(font), y + m_canvas->GetCapitalsBottom(font)}
                     : LineBand{y, y + (font == BaseDisplay::FontMcduLarge ? g.largeHeight : g.smallHeight)};
    };
    if (line <= 0)
        return capitals(g.top, BaseDisplay::FontMcduLarge);
    if (line >= kScreenLines - 1)
        return capitals(g.scratchpadY, BaseDisplay::FontMcduLarge);
    const int row = (line - 1) / 2;
    return line % 2 == 1 ? capitals(m_cells[row][0].y - g.labelOffset, BaseDisplay::FontMcduSmall)
                         : capitals(m_cells[row][0].y, BaseDisplay::FontMcduLarge);
}

CMcduPanel::LineBand CMcduPanel::PartingBelow(int line) const
{
    // The rows between a line's capitals and the next line's, all but one
    // shared out (the line above takes the odd one, where tails and commas
    // reach); the one left parts them.
    const LineBand own = CapitalsOfLine(line), next = CapitalsOfLine(line + 1);
    const int gap = next.top - own.bottom;
    LineBand parting{own.bottom + std::max(0, gap / 2), 0};
    parting.bottom = next.top - std::max(0, gap - 1 - gap / 2);
    // Drawn smaller than its full size, a row of the screen is less than a
    // row of the picture and may hold none of its own: the parting widened
    // until a whole row of the picture lies in it, taken from what a line
    // draws beyond its capitals first, then from the capitals' edges.
    CDC* dc = m_canvas != nullptr ? m_canvas->GetDeviceContext() : nullptr;
    const double scale = dc != nullptr ? dc->GetPicture().Scale() : 1.0;
    if (!(scale < 1.0))
        return parting;
    const int origin = dc->GetViewportOrg().y - dc->GetWindowOrg().y;
    const auto row = [&](int y) { return static_cast<int>(std::lround((y + origin) * scale)); };
    while (row(parting.bottom) <= row(parting.top)) {
        if (parting.top > own.bottom)
            --parting.top;
        else if (parting.bottom < next.top)
            ++parting.bottom;
        else if ((parting.bottom - parting.top) % 2 == 0)
            --parting.top;
        else
            ++parting.bottom;
    }
    return parting;
}

CMcduPanel::LineBand CMcduPanel::BandOfLine(int line) const
{
    // A line's rows: its capitals' and its share of the rows between them
    // and its neighbours' (PartingBelow): whatever a character draws beyond
    // them is cut, so that a row of the screen without ink always parts
    // two lines, at every scale the screen is drawn at.
    const Geometry& g = m_geometry;
    return LineBand{line > 0 ? PartingBelow(line - 1).bottom : g.top,
                    line < kScreenLines - 1 ? PartingBelow(line).top : g.bottom};
}

CMcduPanel::ClippedLine::ClippedLine(const CMcduPanel& panel, int line)
    : m_dc(panel.m_canvas != nullptr ? panel.m_canvas->GetDeviceContext() : nullptr)
{
    if (m_dc == nullptr)
        return;
    const LineBand band = panel.BandOfLine(line);
    m_saved = m_dc->SaveDC();
    m_dc->IntersectClipRect(panel.m_geometry.left, band.top, panel.m_geometry.right + 2, band.bottom);
}

CMcduPanel::ClippedLine::~ClippedLine()
{
    if (m_dc != nullptr && m_saved > 0)
        m_dc->RestoreDC(m_saved);
}

void CMcduPanel::DrawTitle(const McduScreenRecord& screen)
{
    const Geometry& g = m_geometry;
    const ClippedLine clip(*this, 0);
    for (int j = 0; j < 24; ++j) {
        const McduCell& cell = screen.Title[j];
        if (cell.Attribute == 0 || cell.Char == ' ')
            continue;
        DrawAttributedCharacter(cell.Char, ColumnX(j), g.top, true, cell.Attribute & kMcduColourBits);
    }
}

void CMcduPanel::DrawDataLines(const McduScreenRecord& screen)
{
    for (int r = 0; r < 6; ++r) {
        const ClippedLine clip(*this, 2 + 2 * r);
        for (int j = 0; j < 24; ++j) {
            const McduCell& cell = screen.DataLines[r].Cells[j];
            if (cell.Attribute == 0 || cell.Char == ' ')
                continue;
            const bool large = (cell.Attribute & kMcduLargeBit) != 0;
            const int y = large ? m_cells[r][j].y : m_cells[r][j].y + m_geometry.smallDataOffset;
            DrawAttributedCharacter(cell.Char, m_cells[r][j].x, y, large, cell.Attribute & kMcduColourBits);
        }
    }
}

void CMcduPanel::DrawLabelLines(const McduScreenRecord& screen)
{
    for (int r = 0; r < 6; ++r) {
        const ClippedLine clip(*this, 1 + 2 * r);
        for (int j = 0; j < 24; ++j) {
            const McduCell& cell = screen.LabelLines[r].Cells[j];
            if (cell.Attribute == 0 || cell.Char == ' ')
                continue;
            DrawAttributedCharacter(cell.Char, m_cells[r][j].x, m_cells[r][j].y - m_geometry.labelOffset, false,
                                    cell.Attribute & kMcduColourBits);
        }
    }
}

bool CMcduPanel::DrawScratchpad()
{
    COLORREF colour = White;
    if (m_messageFlag) {
        switch (m_messageColour) {
        case 0: colour = White; break;
        case 1: colour = Amber; break;
        case 2: colour = Red; break;
        case 3: colour = Cyan; break;
        default: return false;
        }
    }
    for (int j = 0; j < 23 && m_scratchpad[j] != '\0'; ++j) {
        const char c = m_scratchpad[j];
        if (!IsDrawableCharacter(c))
            return false;
        if (c != ' ')
            DrawCharacter(m_cells[0][j].x, m_geometry.scratchpadY, c, colour, true);
    }
    return true;
}

void CMcduPanel::ClearMissWrite()
{
    m_log.LogPrintf("----------------------- %d Clear Miss Write %s Cntr = %d", m_stepCount, m_scratchpad,
                    m_clrHoldCount);
    m_messageFlag = false;
    m_clrHeld = true;
    AllLightsOff();
}

void CMcduPanel::DrawAttributedCharacter(char c, int x, int y, bool large, int colourBits)
{
    DrawCharacter(x, y, c, CellColour(colourBits), large);
}

void CMcduPanel::DrawCharacter(int x, int y, char c, COLORREF colour, bool large)
{
    BaseDisplay& canvas = *m_canvas;
    const int box = m_geometry.boxSize;
    const int boxTop = y + (large ? m_geometry.boxTop : m_geometry.smallBoxTop);
    const int boxBottom = y + (large ? m_geometry.boxBottom : m_geometry.smallBoxBottom);
    switch (c) {
    case '#': canvas.DrawMcduDownArrow(x, y, White); return;
    // The degree signs within their line: above its capitals the band the
    // line is held to would cut them. The degree Celsius, ten rows tall,
    // stands on the capitals' baseline (in the small font of a data line it
    // reaches up among the large capitals' rows).
    case '&': canvas.DrawMcduAmpersand(x, boxBottom - 10, colour); return;
    case '0': canvas.DrawMcduSlashedZero(x, y, colour, large); return;
    case ';': canvas.DrawMcduOverfly(x, y, White); return;
    case '?': canvas.DrawMcduUpDownArrows(x, y, White); return;
    case '@': {
        const RECT r{x, boxTop, x + box, boxBottom};
        canvas.DrawMcduRect(&r, colour);
        return;
    }
    case 'I': canvas.DrawMcduLetterI(x, y, colour, large); return;
    case 'Q': canvas.DrawMcduLetterQ(x, y, colour, large); return;
    case '[':
    case ']': {
        // Its arms on the capitals' first and last rows (the box's bottom
        // edge is drawn a row inside its rectangle, the bracket's on it).
        const RECT r{x, boxTop, x + box, boxBottom - 1};
        canvas.DrawMcduBracket(&r, LightBlue, c == ']');
        return;
    }
    case '/': {
        const RECT r{x, boxTop, x + m_geometry.columnWidth, boxBottom};
        canvas.DrawMcduSlash(&r, colour);
        return;
    }
    case '(':
    case ')': {
        const RECT r{x, boxTop, x + m_geometry.columnWidth, boxBottom};
        canvas.DrawMcduParenthesis(&r, colour, c == ')');
        return;
    }
    case '^': canvas.DrawMcduDegree(x, boxTop, colour); return;
    case '{': canvas.DrawMcduLeftArrow(x, y, colour); return;
    case '}': canvas.DrawMcduRightArrow(x, y, colour); return;
    case '~': canvas.DrawMcduUpArrow(x, y, White); return;
    default: break;
    }
    const char text[2] = {c, '\0'};
    canvas.DrawMcduCharacter(x, y, text, colour, large ? BaseDisplay::FontMcduLarge : BaseDisplay::FontMcduSmall);
}
