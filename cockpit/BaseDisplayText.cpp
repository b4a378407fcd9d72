// Text and number primitives of the canvas. Text is placed by the top-left of
// its cell; centring is horizontal only.
#include "cockpit/BaseDisplay.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {

// Rotated fonts, one per whole degree and set, made when first drawn with and
// kept for the rest of the run (the platform turns the text by the font's
// escapement, so no font is created per draw once an angle has been used).
struct RotatedFontCache {
    // The first index is the set, 0 for size A and 1 for size B; the second is the whole degree
    // from 0 to 359. An entry without a handle has not been made yet.
    CFont fonts[2][360];
};
RotatedFontCache& RotatedCache()
{
    // Built on the first call and shared by all canvases, so a font made while drawing on one
    // serves the others too.
    static RotatedFontCache cache;
    return cache;
}

bool IsEmpty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

// A shown number held to what its field shows: a fixed field of 1 to 4
// digits keeps to its digits (either sign), any other to the range of an
// int; a NaN shows as 0. A value beyond an int would make the cast to one
// undefined.
struct ShownNumber {
    // The sign is carried by the whole part; tenths is a bare digit from 0 to 9.
    int whole = 0;
    int tenths = 0;
};
ShownNumber HeldToTheField(double value, int digits)
{
    if (std::isnan(value))
        return {};
    double upper = static_cast<double>(INT_MAX), lower = static_cast<double>(INT_MIN);
    // Three digits give the limits 999 and -999.
    if (digits > 0) {
        upper = std::pow(10.0, digits) - 1.0;
        lower = -upper;
    }
    // Comparing with one more than the limit lets the last value keep its fraction: 999.7 in three
    // digits stays 999 and 7, while 1000 is held at 999 and 9. Infinities are caught by these two
    // tests as well.
    if (value >= upper + 1.0)
        return {static_cast<int>(upper), 9};
    if (value <= lower - 1.0)
        return {static_cast<int>(lower), 9};
    // The cast cuts towards zero, as GetTenthsDigit does, so both parts describe the same number.
    return {static_cast<int>(value), BaseDisplay::GetTenthsDigit(value)};
}

// Font and line factor from a record's flag word.
void FontFromFlags(uint16_t flags, bool textRecord, int& font, int& k)
{
    // Later tests override earlier ones: 160 wins over 213 and 266, and 200 wins over them all but
    // counts for text records alone. With no font flag the result is 213.
    font = 213;
    if (flags & DRF_FONT266)
        font = 266;
    if (flags & DRF_FONT213)
        font = 213;
    if (flags & DRF_FONT160)
        font = 160;
    if (textRecord && (flags & DRF_FONT200))
        font = 200;
    // The factor serves both as pen width class and as the unit of the margins around the text.
    k = (font == 160) ? 1 : 2;
}

} // namespace

// The process-wide rotated sets (set A the size of font 266, set B that of
// font 160), sized at the first font creation of any canvas.
int BaseDisplay::s_rotatedSizeA = 0;
int BaseDisplay::s_rotatedSizeB = 0;
bool BaseDisplay::s_rotatedCreated = false;

void BaseDisplay::CreateRotatedFonts(int size266, int size160)
{
    // The first caller fixes the sizes for the whole process; later calls change nothing until
    // ResetRotatedFonts clears the flag.
    if (s_rotatedCreated)
        return;
    s_rotatedSizeA = size266;
    s_rotatedSizeB = size160;
    s_rotatedCreated = true;
}

void BaseDisplay::ResetRotatedFonts()
{
    RotatedFontCache& cache = RotatedCache();
    // DeleteObject also clears the wrapper's handle, which makes DrawRotatedText build the font
    // anew at the next sizes. Entries that were never made are passed over harmlessly.
    for (auto& set : cache.fonts)
        for (auto& font : set)
            font.DeleteObject();
    s_rotatedSizeA = 0;
    s_rotatedSizeB = 0;
    // From here on rotated text is not drawn at all until CreateRotatedFonts supplies new sizes.
    s_rotatedCreated = false;
}

void BaseDisplay::TextOut(int x, int y, const char* text)
{
    // Neither the context nor the text is checked here, so callers must have ruled out null for
    // both.
    m_dc->TextOut(x, y, text, static_cast<int>(std::strlen(text)));
}

void BaseDisplay::DrawTextAt(int x, int y, const char* text, COLORREF bk, COLORREF colour, int fontId, bool centre)
{
    if (m_dc == nullptr || IsEmpty(text))
        return;
    m_dc->SetBkColor(bk);
    SelectFont(fontId);
    m_dc->SetTextColor(colour);
    // Only x moves, by half the width rounded down: a text 31 pixels wide starts 15 to the left of
    // the given point.
    if (centre)
        x -= GetTextWidth(fontId, text) / 2;
    TextOut(x, y, text);
}

void BaseDisplay::DrawTextLeftXY(int x, int y, const char* text, COLORREF bk, COLORREF colour, int fontId)
{
    DrawTextAt(x, y, text, bk, colour, fontId, false);
}

void BaseDisplay::DrawTextLeft(const POINT* at, const char* text, COLORREF bk, COLORREF colour, int fontId)
{
    DrawTextAt(at->x, at->y, text, bk, colour, fontId, false);
}

void BaseDisplay::DrawTextCentre(const POINT* at, const char* text, COLORREF bk, COLORREF colour, int fontId)
{
    DrawTextAt(at->x, at->y, text, bk, colour, fontId, true);
}

void BaseDisplay::DrawCharCentre(const POINT* at, char c, COLORREF bk, COLORREF colour, int fontId)
{
    const char text[2] = {c, '\0'};
    DrawTextAt(at->x, at->y, text, bk, colour, fontId, true);
}

void BaseDisplay::DrawTextDefaultFont(int x, int y, const char* text, COLORREF bk, COLORREF colour)
{
    DrawTextAt(x, y, text, bk, colour, 213, false);
}

void BaseDisplay::DrawTextUnderlinedXY(int x, int y, const char* text, COLORREF bk, COLORREF colour, int fontId)
{
    // Tested here as well as in DrawTextAt, since otherwise an empty text would still get its
    // underline.
    if (m_dc == nullptr || IsEmpty(text))
        return;
    DrawTextAt(x, y, text, bk, colour, fontId, false);
    const int h = GetCharHeight(fontId);
    const int w = GetTextWidth(fontId, text);
    DrawLine(x, y + h + 2, x + w + 2, y + h + 2, 1, colour);
}

void BaseDisplay::DrawTextTransparent(int x, int y, const char* text, COLORREF colour, int fontId)
{
    if (m_dc == nullptr || IsEmpty(text))
        return;
    SelectFont(fontId);
    m_dc->SetTextColor(colour);
    SetTransparent();
    TextOut(x, y, text);
    // Opaque mode is put back so that later text again paints its own background and covers what
    // it replaces.
    SetOpaque();
}

void BaseDisplay::DrawRotatedText(int x, int y, const char* text, int fontId, COLORREF colour, double angle)
{
    if (m_dc == nullptr || IsEmpty(text) || !s_rotatedCreated)
        return;
    // The angle is cut to a whole degree and loses its sign, so 45.9 and -45 both use entry 45.
    int a = std::abs(static_cast<int>(angle));
    if (a > 360)
        return;
    // A full turn equals none, and folding it keeps the index within the 360 entries.
    if (a == 360)
        a = 0;
    const int set = (fontId == 213) ? 0 : 1;
    CFont& font = RotatedCache().fonts[set][a];
    if (font.GetSafeHandle() == nullptr) {
        LOGFONT lf{};
        lf.lfHeight = set == 0 ? s_rotatedSizeA : s_rotatedSizeB;
        // Escapement counts tenths of a degree counterclockwise, so the minus turns the text
        // clockwise: 90 becomes -900 and reads downwards.
        lf.lfEscapement = -10 * a;
        lf.lfOrientation = -10 * a;
        CopyText(lf.lfFaceName, "Arial", LF_FACESIZE);
        // The height is taken in tenths of a point, and the null context means it is converted for
        // the screen.
        font.CreatePointFontIndirect(&lf, nullptr);
    }
    m_dc->SetBkColor(Black);
    m_dc->SetTextColor(colour);
    m_dc->SelectObject(&font);
    SetTransparent();
    TextOut(x, y, text);
    SetOpaque();
}

// Writes with whatever font, colours and background mode are current, so the caller has to set
// them first.
void BaseDisplay::WriteText(int x, int y, const char* text)
{
    if (m_dc == nullptr || IsEmpty(text))
        return;
    TextOut(x, y, text);
}

// ---- Records ------------------------------------------------------------------

void BaseDisplay::DrawTextRecord(const DisplayTextRecord* r)
{
    if (m_dc == nullptr || r == nullptr || IsEmpty(r->text))
        return;
    int font, k;
    FontFromFlags(r->flags, true, font, k);
    m_dc->SetBkColor(r->background);
    m_dc->SetTextColor(r->colour);
    SelectFont(font);
    // Measured on the record's full text, even when the first character turns it into a ring and a
    // single letter below.
    const int w = GetTextWidth(font, r->text);
    const int h = GetTextHeight(font, r->text);
    int x0 = (r->flags & DRF_CENTRE) ? r->x - w / 2 : r->x;
    const int y0 = r->y;
    const char first = r->text[0];
    // A leading & or | stands for a small ring followed by C or F, and the rest of the text is not
    // shown. The start then moves 3 pixels right to clear the ring, and the rule and box move with
    // it.
    if (first == '&' || first == '|') {
        const RECT ring{x0 - 2, y0 + 1, x0 + 2, y0 + 4};
        DrawEllipse(&ring, 1, r->colour);
        x0 += 3;
        SelectFont(font);
        TextOut(x0, y0, first == '&' ? "C" : "F");
    } else {
        TextOut(x0, y0, r->text);
    }
    if (r->flags & DRF_RULE) {
        SelectPen(0, k, r->lineColour);
        // The rule runs near the top of the text, not under it: 4 pixels below its upper edge for
        // a factor of 2.
        m_dc->MoveTo(x0, y0 + 2 * k);
        m_dc->LineTo(x0 + w, y0 + 2 * k);
    }
    if (r->flags & DRF_BOX) {
        SelectPen(0, k, r->lineColour);
        // The margin is twice as wide at the sides as above and below. With factor 2, a text of 40
        // by 16 at (100, 50) gets a box from (96, 48) to (144, 68).
        const POINT p[5] = {{x0 - 2 * k, y0 - k},
                            {x0 + w + 2 * k, y0 - k},
                            {x0 + w + 2 * k, y0 + h + k},
                            {x0 - 2 * k, y0 + h + k},
                            {x0 - 2 * k, y0 - k}};
        Polyline(p, 5);
    }
}

int BaseDisplay::GetTenthsDigit(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double whole = std::trunc(value);
    // The digit is cut, not rounded, so it never carries into the whole part: 7.96 gives 9, to be
    // shown as 7.9. The sign is dropped.
    return static_cast<int>(std::fabs((value - whole) * 10.0));
}

void BaseDisplay::DrawValueRecord(const DisplayValueRecord* r)
{
    if (m_dc == nullptr || r == nullptr)
        return;
    m_dc->SetBkColor(r->background);
    // A state that returns false leaves the field without number, rule or box.
    if (!SetStateTextColour(r->state))
        return;
    int font, k;
    FontFromFlags(r->flags, false, font, k);
    SelectFont(font);

    const bool tenths = (r->flags & DRF_TENTHS) != 0;
    char shown[20];
    char measure[50];
    bool box = (r->flags & DRF_BOX) != 0;
    // A fixed field of 1 to 4 digits is boxed and measured on its width, not its value.
    int digits = 0;
    // The field width must match one of the four codes exactly; anything else counts as a free
    // field.
    switch (r->flags & 0x0F00) {
    case DRF_FIELD1: digits = 1; break;
    case DRF_FIELD2: digits = 2; break;
    case DRF_FIELD3: digits = 3; break;
    case DRF_FIELD4: digits = 4; break;
    default: break;
    }
    // Both parts come from one call, so a value too large for its field shows consistently, as
    // 999.9 in three digits with tenths.
    const ShownNumber shownNumber = HeldToTheField(r->value, digits);
    const int n = shownNumber.whole;
    const int t = shownNumber.tenths;
    if (digits > 0) {
        if (digits == 1)
            FormatText(shown, sizeof shown, "%1d", n);
        else
            FormatText(shown, sizeof shown, "% *d", digits, n);
        // Measuring a pattern such as XXXx for three digits and tenths keeps the box and centring
        // still while the value changes.
        FormatText(measure, sizeof measure, "%.*s%s", digits, "XXXX", tenths ? "x" : "");
        box = true;
    } else {
        FormatText(shown, sizeof shown, "%d", n);
        FormatText(measure, sizeof measure, tenths ? "%dx" : "%d", n);
    }
    const int wm = GetTextWidth(font, measure);
    const int h = GetTextHeight(font, measure);
    const int x0 = (r->flags & DRF_CENTRE) ? r->x - wm / 2 : r->x;
    const int y0 = r->y;
    SelectFont(font);
    TextOut(x0, y0, shown);

    if (tenths) {
        char small[16];
        FormatText(small, sizeof small, ".%d", t);
        const int ws = GetTextWidth(font, shown);
        const int hs = GetTextHeight(160, small);
        // The tenths are aligned to the bottom of the large digits, one pixel higher for tall
        // fonts: heights 32 and 14 put them 17 below the top.
        const int ys = h > 30 ? y0 + h - hs - 1 : y0 + h - hs;
        TextOut(x0 + ws + 1, ys, small);
    }
    if (r->flags & DRF_RULE) {
        SelectPen(0, k, r->lineColour);
        m_dc->MoveTo(x0, y0 + 2 * k);
        m_dc->LineTo(x0 + wm, y0 + 2 * k);
    }
    if (box) {
        SelectPen(0, k, r->lineColour);
        const POINT p[5] = {
            {x0 - k, y0 - k}, {x0 + wm + k, y0 - k}, {x0 + wm + k, y0 + h + k}, {x0 - k, y0 + h + k}, {x0 - k, y0 - k}};
        Polyline(p, 5);
    }
    // Draws a line along the bottom and one up the right side, meeting at the lower right corner.
    // It is independent of the box and rule, so they can appear together.
    if (r->flags & DRF_BRACKET) {
        SelectPen(0, k, r->lineColour);
        m_dc->MoveTo(x0, y0 + h);
        m_dc->LineTo(x0 + wm + 2 * k, y0 + h);
        m_dc->MoveTo(x0 + wm + 2 * k, y0 + 2 * k);
        m_dc->LineTo(x0 + wm + 2 * k, y0 + h);
    }
}

// ---- Numbers --------------------------------------------------------------------

void BaseDisplay::DrawNumberCentre(const POINT* at, double value, COLORREF bk, COLORREF colour, int fontId)
{
    char text[20];
    // Zero digits means just the range of an int applies. The fraction is cut, so 12.9 shows as
    // 12.
    FormatText(text, sizeof text, "%d", HeldToTheField(value, 0).whole);
    DrawTextCentre(at, text, bk, colour, fontId);
}

void BaseDisplay::DrawIntCentre(int x, int y, int value, COLORREF bk, COLORREF colour, int fontId)
{
    char text[20];
    FormatText(text, sizeof text, "%d", value);
    DrawTextAt(x, y, text, bk, colour, fontId, true);
}

void BaseDisplay::DrawNumberTenths(int x, int y, double value, bool tenths, COLORREF bk, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetTextColor(colour);
    m_dc->SetBkColor(bk);
    char text[20];
    FormatText(text, sizeof text, "%d", HeldToTheField(value, 0).whole);
    // This width places the tenths directly behind the whole part.
    const int w = GetTextWidth(213, text);
    TextOut(x, y, text);
    if (tenths) {
        char small[16];
        FormatText(small, sizeof small, ".%d", GetTenthsDigit(value));
        SelectFont(160);
        TextOut(x + w, y + GetSmallFontOffset(), small);
    }
}

void BaseDisplay::DrawNumberTenthsCentre(int x, int y, double value, bool tenths)
{
    if (m_dc == nullptr)
        return;
    char text[20];
    FormatText(text, sizeof text, "%d", HeldToTheField(value, 0).whole);
    const int w = GetTextWidth(213, text);
    // The whole part alone is centred and the tenths hang to its right, so the number does not
    // shift when they are switched on. With a width of 24 and x 100 it starts at 88 and the tenths
    // at 113.
    TextOut(x - w / 2, y, text);
    if (tenths) {
        char small[16];
        FormatText(small, sizeof small, ".%d", GetTenthsDigit(value));
        SelectFont(160);
        TextOut(x - w / 2 + w + 1, y + GetSmallFontOffset(), small);
    }
}

void BaseDisplay::DrawNumberTenthsCentreColour(int x, int y, double value, bool tenths, COLORREF bk, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetTextColor(colour);
    m_dc->SetBkColor(bk);
    DrawNumberTenthsCentre(x, y, value, tenths);
}

void BaseDisplay::DrawNumberOrXxx(int x, int y, float value, int state, bool tenths, COLORREF bk, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    // Set before the state is looked at, because state 6 keeps this colour while 0, 4 and 5
    // replace it.
    m_dc->SetTextColor(colour);
    m_dc->SetBkColor(bk);
    if (SetStateTextColour(state)) {
        DrawNumberTenthsCentre(x, y, value, tenths);
        return;
    }
    // Remembered so that the placeholder does not change the font for the caller's next text; an
    // id of 0 is not put back.
    const int previous = m_selectedFontId;
    m_dc->SetTextColor(Amber);
    SelectFont(213);
    TextOut(x - 24, y, "XXX");
    if (previous != 0)
        SelectFont(previous);
}

// The result says whether the value is to be shown, apart from the colour: state 1 sets amber yet
// returns false, and state 6 returns true without touching the colour. It is the same with no
// context, when just the colour is skipped.
bool BaseDisplay::SetStateTextColour(int state)
{
    auto set = [this](COLORREF c) {
        if (m_dc != nullptr)
            m_dc->SetTextColor(c);
    };
    switch (state) {
    case 0: set(Green); return true;
    case 1: set(Amber); return false;
    case 4: set(Amber); return true;
    case 5: set(Red); return true;
    case 6: return true;
    default: return false;
    }
}
