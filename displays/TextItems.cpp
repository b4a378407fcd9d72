/*
 * Draws page titles and a one-line text box on the display canvas. Both items take their pixel
 * anchors from the stored rectangle in OnInitialise, so placement has to come before measuring or
 * drawing. Each drawing method fetches the canvas again and draws nothing without one. The text
 * box keeps its text and font between calls, and the frame drawn by DrawBoxed is the one last
 * measured by SetText.
 */
#include "displays/TextItems.h"

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {
constexpr int kTitleFont = BaseDisplay::FontTitle;

// Any id outside this list becomes the large font, so callers may pass an unknown id without a
// check.
int KnownFont(int id)
{
    switch (id) {
    case 140:
    case 160:
    case 193:
    case 200:
    case 240:
    case 266: return id;
    default: return BaseDisplay::FontLarge;
    }
}
} // namespace

CSdTitle::CSdTitle()
    : BaseDisplayItem("%Z% CSdTitle Zelk_P_0001_02 SdTitle.cpp $Revision: 1.2 $",
                      "%Z% CSdTitle Zelk_P_0001_02 SdTitle.h $Revision: 1.1 $"),
      m_colour(White)
{}

CSdTitle::~CSdTitle() = default;

void CSdTitle::OnInitialise()
{
    BaseDisplay* canvas = GetCanvas();
    m_charHeight = canvas != nullptr ? canvas->GetTextHeight(kTitleFont, "X") : 0;
    const RECT& r = GetStoredRect();
    m_first = POINT{r.left, r.top};
    // The second line sits one character height plus ten elevenths of it below the first, in whole
    // pixels: a height of 22 gives 22 + 20 = 42.
    m_second = POINT{r.left, r.top + m_charHeight + m_charHeight * 10 / 11};
}

void CSdTitle::DrawTitle(const char* text, bool underline)
{
    BaseDisplay* canvas = GetCanvas();
    // The tests run left to right, so text[1] is read only once text[0] is known not to be the
    // terminator.
    if (canvas == nullptr || text == nullptr || text[0] == '\0' || text[1] == '\0')
        return;
    if (underline)
        canvas->DrawTextUnderlinedXY(m_first.x, m_first.y, text, 0, m_colour, kTitleFont);
    else
        canvas->DrawTextLeftXY(m_first.x, m_first.y, text, 0, m_colour, kTitleFont);
}

void CSdTitle::DrawTitles(const char* first, const char* second)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    const char* texts[2] = {first, second};
    const POINT points[2] = {m_first, m_second};
    // Each title is tested on its own: a missing first title leaves the second at its lower place.
    for (int i = 0; i < 2; ++i)
        if (texts[i] != nullptr && texts[i][0] != '\0' && texts[i][1] != '\0')
            canvas->DrawTextUnderlinedXY(points[i].x, points[i].y, texts[i], 0, m_colour, kTitleFont);
}

CTextBox::CTextBox()
    : BaseDisplayItem("%Z% CTextBox Zelk_P_0001_02 TextBox.cpp $Revision: 1.3 $",
                      "%Z% CTextBox Zelk_P_0001_02 TextBox.h $Revision: 1.1 $"),
      m_text{" "}
{}

CTextBox::~CTextBox() = default;

void CTextBox::OnInitialise()
{
    const RECT& r = GetStoredRect();
    m_anchor = POINT{r.left, r.top};
    BaseDisplay* canvas = GetCanvas();
    const int w = canvas != nullptr ? canvas->GetTextWidth(160, "C") : 0;
    const int h = canvas != nullptr ? canvas->GetTextHeight(160, "C") : 0;
    // The degree circle starts one "C" width left of the anchor and takes half the width and half
    // the height. With w = 12 and h = 20 it spans x - 12 to x - 6 and y to y + 10.
    m_degreeCircle = RECT{m_anchor.x - w, m_anchor.y, m_anchor.x - w + w / 2, m_anchor.y + h / 2};
}

void CTextBox::SetText(const char* text, int fontId)
{
    CopyText(m_text, text, kTextSize);
    m_font = KnownFont(fontId);
    BaseDisplay* canvas = GetCanvas();
    const int w = canvas != nullptr ? canvas->GetTextWidth(m_font, m_text) : 0;
    const int h = canvas != nullptr ? canvas->GetTextHeight(m_font, m_text) : 0;
    // Halving in whole pixels drops the odd one: a width of 15 gives 7 on each side, 14 in all.
    m_textRect = RECT{m_anchor.x - w / 2, m_anchor.y, m_anchor.x + w / 2, m_anchor.y + h};
}

void CTextBox::SetFont(int fontId)
{
    // The text rectangle is not measured again here; it keeps the size from the last SetText.
    m_font = KnownFont(fontId);
}

void CTextBox::Draw(COLORREF colour)
{
    if (BaseDisplay* canvas = GetCanvas(); canvas != nullptr)
        canvas->DrawTextAt(m_anchor.x, m_anchor.y, m_text, 0, colour, m_font, true);
}

void CTextBox::DrawBoxed(COLORREF colour, int frameWidth, COLORREF frameColour)
{
    Draw(colour);
    if (BaseDisplay* canvas = GetCanvas(); canvas != nullptr)
        canvas->DrawRect(&m_textRect, frameWidth, frameColour);
}

void CTextBox::SetTextAndDraw(const char* text, COLORREF colour)
{
    CopyText(m_text, text, kTextSize);
    Draw(colour);
}

void CTextBox::DrawBoxedLeft(const char* text, COLORREF colour, int frameWidth, COLORREF frameColour)
{
    // The text is stored before the canvas test, so GetText returns it even when nothing can be
    // drawn.
    CopyText(m_text, text, kTextSize);
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    canvas->DrawTextLeftXY(m_anchor.x + 6, m_anchor.y + 2, m_text, 0, colour, m_font);
    // The frame is the placed rectangle, not the measured one, so it stays the same size whatever
    // the text.
    canvas->DrawRect(&GetStoredRect(), frameWidth, frameColour);
}

void CTextBox::DrawDegreesC(COLORREF colour)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    canvas->DrawHollowEllipse(&m_degreeCircle, 1, colour);
    canvas->DrawTextAt(m_anchor.x, m_anchor.y, "C", 0, colour, m_font, true);
}
