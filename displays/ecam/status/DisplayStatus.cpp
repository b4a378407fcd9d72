/*
 * Draws the STATUS page from a raw data area. Each Draw copies at most one typed block into a kept
 * copy, then paints the whole page from both copies, so a block of one kind does not disturb what
 * the other kind shows. The left column is built in order from limitations, procedures,
 * information and cancelled cautions, which share the running line number m_lineCount. The first
 * three sections clear m_buffer, let a Select method fill it and append the records that are not
 * blank. Layout has to run with a canvas before Draw, because the drawing uses the stored points
 * and the canvas directly.
 */
#include "displays/ecam/status/DisplayStatus.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {
constexpr int kDefaultFont = 213;
constexpr int kWhiteCode = 5;

// Truncates towards zero, as every scaled length of the page.
int Scaled(int n, double scale)
{
    // The cast drops the fraction: 25 units at a scale of 0.5 give 12.5, which becomes 12.
    return static_cast<int>(n * scale);
}
} // namespace

CDisplayStatus::CDisplayStatus() : SdPage("DisplayStatus", "DisplayStatusInit", "DisplayStatusUpdate") {}

CDisplayStatus::~CDisplayStatus() = default;

// ---------------------------------------------------------------- layout

void CDisplayStatus::Layout()
{
    // The layout measures text: without a canvas there is nothing to place.
    if (m_canvas == nullptr)
        return;
    InitialiseTitle();
    InitialiseInopColumn();
    InitialiseLines();
    InitialiseMoreArrow();
    m_headingShift = 0;
}

void CDisplayStatus::InitialiseTitle()
{
    m_title.InitialiseBox(BoxRecord(100.0, 10.0, 50.0, 0.0));
}

void CDisplayStatus::InitialiseInopColumn()
{
    const int x0 = m_originX + Scaled(570, m_scale);
    const int y0 = m_originY + Scaled(100, m_scale);
    const int y1 = m_originY + Scaled(700, m_scale);
    SystemLinePixelRecord line;
    line.scale = m_scale;
    line.x1 = x0;
    line.y1 = y0;
    line.x2 = x0;
    line.y2 = y1;
    line.vertical = 1;
    line.canvas = m_canvas;
    m_separator.SetPoints(line);

    const int h = m_canvas->GetTextHeight(kDefaultFont, "ABCDE12349");
    const int w = m_canvas->GetTextWidth(kDefaultFont, "INOP SYS");
    // The heading stands 25 units above the top of the separator and 25 units to its right. The
    // underline is derived from it, one text height lower and as wide as the measured words.
    m_inopTitle = POINT{x0 + Scaled(25, m_scale), y0 - Scaled(25, m_scale)};
    m_underline[0] = POINT{m_inopTitle.x, m_inopTitle.y + h};
    m_underline[1] = POINT{m_inopTitle.x + w, m_inopTitle.y + h};
    for (int i = 0; i < kInopPositions; ++i)
        m_inopPoints[i] = POINT{x0 + Scaled(10, m_scale), y0 + (i + 1) * h};
}

void CDisplayStatus::InitialiseLines()
{
    for (int i = 0; i < kLineItems; ++i) {
        // The count first: the line's layout divides its width by it.
        m_lines[i].SetCharacterCount(24);
        m_lines[i].InitialiseBox(BoxRecord(65.0, 3.5, 2.0, 7.0 + 4.0 * i));
    }
}

void CDisplayStatus::InitialiseMoreArrow()
{
    // Centred on the separator: 570 of 800 units is 71.25 percent.
    m_arrow.InitialiseBox(BoxRecord(3.0, 3.0, 71.25 - 3.0 / 2.0, 85.0));
    POINT left{};
    m_arrow.GetLeftMiddle(&left);
    const int x = m_originX + Scaled(570, m_scale);
    m_shaft[0] = POINT{x, left.y};
    m_shaft[1] = POINT{x, left.y - 20};
    m_shaftWidth = Scaled(15, m_scale);
}

// ---------------------------------------------------------------- frame

void CDisplayStatus::Draw(const uint8_t* area)
{
    // Has to come first, so that everything below already draws from the block that arrived with
    // this frame.
    CopyBlock(area);
    m_title.DrawTitle("STATUS", true);
    m_separator.DrawIfThick(White, true, true);
    DrawInopHeading();
    DrawInopList();

    m_lineCount = 0;
    DrawLimitations(m_text);
    ++m_lineCount;
    DrawProcedures(m_text);
    ++m_lineCount;
    DrawInformation(m_text);
    ++m_lineCount;
    DrawCancelledCautions();
}

void CDisplayStatus::CopyBlock(const uint8_t* area)
{
    // The type is read with memcpy because the area is a plain byte pointer with no promise of
    // alignment. A type other than 0 or 1 leaves both copies as they were, and the page repeats
    // its previous content.
    int32_t type = -1;
    std::memcpy(&type, area, sizeof type);
    if (type == kStatusBlockInop)
        std::memcpy(&m_inop, area + kStatusBlockOffset, sizeof m_inop);
    else if (type == kStatusBlockText)
        std::memcpy(&m_text, area + kStatusBlockOffset, sizeof m_text);
}

// The shared block's texts need not be terminated: draw at most their width.
void CDisplayStatus::DrawInopText(POINT at, const char* text, size_t width, COLORREF colour)
{
    char bounded[25] = {};
    // At most 24 of the 25 zeroed bytes are overwritten, so a terminator always remains.
    std::memcpy(bounded, text, width < sizeof bounded - 1 ? width : sizeof bounded - 1);
    DisplayTextRecord r;
    r.x = at.x;
    r.y = at.y;
    r.text = bounded;
    r.background = Black;
    r.colour = colour;
    r.flags = DRF_FONT213;
    r.lineColour = colour;
    m_canvas->DrawTextRecord(&r);
}

void CDisplayStatus::DrawInopHeading()
{
    const StatusInopHeading& h = m_inop.heading;
    if (h.key == 0) {
        m_headingShift = 0;
        return;
    }
    // The shift is set before the page test: on later pages the list still starts one position
    // down, although the heading text appears on page 0 alone.
    m_headingShift = 1;
    if (m_inop.pageShown != 0)
        return;
    const COLORREF colour = h.colourCode == 1 ? Red : h.colourCode == 2 ? Amber : Cyan;
    DrawInopText(m_inopPoints[0], h.text, sizeof h.text, colour);
}

void CDisplayStatus::DrawInopList()
{
    DrawInopText(m_inopTitle, "INOP SYS", 8, White);
    m_canvas->DrawLine(m_underline[0].x, m_underline[0].y, m_underline[1].x, m_underline[1].y, 1, White);

    m_inopDrawn = false;
    for (int a = 0; a < kInopEntries; ++a) {
        const StatusInopEntry& e = m_inop.entries[a];
        // An unused entry is skipped without closing the gap, because the position follows the
        // index. With a heading, entry 15 lands on point 16, the last of the 17.
        if (a >= m_inop.listCount || e.key == 0)
            continue;
        DrawInopText(m_inopPoints[a + m_headingShift], e.text, sizeof e.text, Amber);
        m_inopDrawn = true;
    }
    // The arrow means that more pages follow, so it is left out on the last page and when this
    // page drew no entry.
    if (m_inop.pageShown != m_inop.lastPage && m_inop.listCount > 0 && m_inopDrawn) {
        m_arrow.SetType(3);
        m_arrow.Draw(Green);
        m_canvas->DrawLine(m_shaft[0].x, m_shaft[0].y, m_shaft[1].x, m_shaft[1].y, m_shaftWidth, Green);
    }
}

// ---------------------------------------------------------------- left column

void CDisplayStatus::AppendLine(const EcamLineRecord& r)
{
    // The size test comes before the character test, so a text without a terminator is not read
    // past its end. A record that is empty or all blanks returns without using a line.
    size_t i = 0;
    while (i < sizeof r.text && r.text[i] == ' ')
        ++i;
    if (i == sizeof r.text || r.text[i] == '\0')
        return;
    if (m_lineCount < kColumnLines) {
        m_lines[m_lineCount].Draw(r);
        ++m_lineCount;
    }
}

void CDisplayStatus::AppendBuffer(int first, int last)
{
    for (int k = first; k <= last; ++k)
        AppendLine(m_buffer[k - 1]);
}

void CDisplayStatus::AppendText(const char* text)
{
    EcamLineRecord r{};
    FormatText(r.text, sizeof r.text, "%s", text);
    r.colourCode = 4;
    AppendLine(r);
}

void CDisplayStatus::ClearBuffer()
{
    std::memset(m_buffer, 0, sizeof m_buffer);
}

void CDisplayStatus::DrawLimitations(const StatusTextBlock& b)
{
    // Fill writes just the records a code has, so without this the lines of the previously drawn
    // section would show again.
    ClearBuffer();
    SelectLimitations(b.limitationCode);
    AppendBuffer(1, 5);
}

void CDisplayStatus::DrawProcedures(const StatusTextBlock& b)
{
    ClearBuffer();
    // SelectProcedure can raise these flags but does not lower them, so they are reset before the
    // call.
    m_labelWanted = false;
    m_proceduresMasked = false;
    SelectProcedure(b.procedureCode);
    // The label does not advance m_lineCount. The first procedure line is then drawn into the same
    // line item, after the label.
    if (m_labelWanted && m_lineCount < kColumnLines)
        m_lines[m_lineCount].DrawTextWithAttribute("APP_PROC", 2, kWhiteCode);
    const StatusProcedureProgress& p = b.progress;
    // The flags count only if they belong to the procedure being shown. If code 21 is drawn while
    // the progress still carries 28, all the lines appear.
    if (m_proceduresMasked && p.procedureCode == b.procedureCode && p.maskValid != 0) {
        for (int k = 1; k <= 12; ++k)
            if (p.shown[k - 1] != 0)
                AppendLine(m_buffer[k - 1]);
    } else {
        AppendBuffer(1, 12);
    }
}

void CDisplayStatus::DrawInformation(const StatusTextBlock& b)
{
    ClearBuffer();
    m_informationMasked = false;
    SelectInformation(b.informationCode);
    for (int k = 1; k <= 5; ++k)
        if (!m_informationMasked || b.informationShown[k - 1] != 0)
            AppendLine(m_buffer[k - 1]);

    switch (b.approachCapability) {
    case 1: AppendText("CAT 1 ONLY"); break;
    case 2: AppendText("CAT 2 ONLY"); break;
    case 3: AppendText("CAT 3 SINGLE ONLY"); break;
    default: break;
    }
    if (b.alternateLaw != 0) {
        AppendText(b.protectionsLost != 0 ? "ALTN LAW : PROT LOST" : "ALTN LAW : REDUCED PROT");
        AppendText("WHEN L/G DN:DIRECT LAW");
    }
}

void CDisplayStatus::DrawCancelledCautions()
{
    // The first slot decides whether the section appears at all, heading included.
    if (m_text.cautions[0][0] == '\0')
        return;
    if (m_lineCount < kColumnLines) {
        m_lines[m_lineCount].DrawText("CANCELLED CAUTION", 0, kWhiteCode);
        ++m_lineCount;
    }
    for (const auto& caution : m_text.cautions) {
        if (caution[0] == '\0' || m_lineCount >= kColumnLines)
            continue;
        // At most 23 characters of the 24-byte field, terminated or not.
        char text[24] = {};
        std::memcpy(text, caution, sizeof text - 1);
        m_lines[m_lineCount].DrawText(text, 0, kWhiteCode);
        ++m_lineCount;
    }
}
