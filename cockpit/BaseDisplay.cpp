// The canvas object: life, binding, pens, brushes, fonts and selection.
#include "cockpit/BaseDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

using namespace CanvasColour;

namespace {

const char* kSourceIdent = "$Id: BaseDisplay.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: BaseDisplay.h kestro 1.0 $";

// Colours of the solid-pen sets, in their order.
constexpr COLORREF kSolidPenColours[10] = {White, Cyan, LightBlue, Amber, Yellow, Red, Magenta, Green, Black, Grey};
// SelectPen picks the column: width classes 0 to 2 take 1 pixel, 3 to 5 take 3 pixels, and other
// classes except -1 take 5.
constexpr int kPenWidths[3] = {1, 3, 5};

// Dashed pens: white, amber, green, cyan, red.
enum { DashWhite, DashAmber, DashGreen, DashCyan, DashRed };

// Brushes: black, light grey, red, green, white, magenta, yellow, amber, grey, brown.
constexpr COLORREF kBrushColours[10] = {Black, LightGrey, Red, Green, White, Magenta, Yellow, Amber, Grey, Brown};
// The enumerators follow the order of kBrushColours, because SelectBrush uses them as indices into
// m_brushes; change both together.
enum { BrBlack, BrLightGrey, BrRed, BrGreen, BrWhite, BrMagenta, BrYellow, BrAmber, BrGrey, BrBrown };

// Font slots: 240, 213, 160, 140, 193, 266, spare, 200.
enum { Slot240, Slot213, Slot160, Slot140, Slot193, Slot266, SlotSpare, Slot200 };

} // namespace

// Pens and brushes need no device context and are made here. Fonts depend on the bound context and
// on sizes, so they wait for one of the scale or font calls.
BaseDisplay::BaseDisplay()
{
    RegisterVersions();
    CreateGdiObjects();
    FormatText(m_glyphF, sizeof m_glyphF, "%s", "|");
    FormatText(m_glyphC, sizeof m_glyphC, "%s", "&");
    FormatText(m_glyphDegree, sizeof m_glyphDegree, "%s", "^");
}

BaseDisplay::~BaseDisplay()
{
    DeleteGdiObjects();
}

void BaseDisplay::RegisterVersions()
{
    // Static, so that all canvases share the one flag.
    static bool registered = false;
    RegisterVersionIdents(registered, "BaseDisplay", {kSourceIdent, kHeaderIdent});
}

// Stores the pointer without taking ownership. Nothing is selected into the new context here, so
// select pen, brush, font and background mode again after a change of target.
void BaseDisplay::AttachDeviceContext(CDC* dc)
{
    m_dc = dc;
}

void BaseDisplay::SetDeviceContext(CDC* dc, void* data)
{
    m_dc = dc;
    m_data = data;
}

// ---- GDI objects --------------------------------------------------------------

void BaseDisplay::CreateGdiObjects()
{
    CreatePens();
    CreateBrushes();
}

void BaseDisplay::CreatePens()
{
    if (m_pensCreated)
        return;
    // The row is the index SolidPenSet returns and the column is the width index worked out in
    // SelectPen.
    for (int c = 0; c < 10; ++c)
        for (int w = 0; w < 3; ++w)
            m_solidPens[c][w].CreatePen(PS_SOLID, kPenWidths[w], kSolidPenColours[c]);
    // SelectPen reaches these two through width class -1, black at index 0 and red at index 1.
    m_heavyPens[0].CreatePen(PS_SOLID, 100, Black);
    m_heavyPens[1].CreatePen(PS_SOLID, 100, Red);
    const COLORREF dashed[5] = {White, Amber, Green, Cyan, Red};
    for (int i = 0; i < 5; ++i)
        m_dashedPens[i].CreatePen(PS_DASH, 1, dashed[i]);
    struct Wide {
        COLORREF colour;
        int width;
    };
    const Wide wide[9] = {{Blue, 4}, {Green, 6}, {White, 1},  {Cyan, 3},   {Green, 1},
                          {Grey, 6}, {Grey, 2},  {Yellow, 3}, {Magenta, 4}};
    for (int i = 0; i < 9; ++i) {
        // A geometric pen takes its colour from a LOGBRUSH. The square end cap applies to
        // geometric pens and carries the stroke half its width past each end point.
        LOGBRUSH lb{};
        lb.lbStyle = BS_SOLID;
        lb.lbColor = wide[i].colour;
        m_widePens[i].CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, wide[i].width, &lb);
    }
    m_pensCreated = true;
}

void BaseDisplay::CreateBrushes()
{
    if (m_brushesCreated)
        return;
    for (int i = 0; i < 10; ++i)
        m_brushes[i].CreateSolidBrush(kBrushColours[i]);
    m_brushesCreated = true;
}

// Serves the end of the canvas's life: the created flags stay set, so CreatePens and CreateBrushes
// would return at once afterwards.
void BaseDisplay::DeleteGdiObjects()
{
    for (auto& f : m_fonts)
        f.DeleteObject();
    for (auto& set : m_solidPens)
        for (auto& p : set)
            p.DeleteObject();
    for (auto& p : m_heavyPens)
        p.DeleteObject();
    for (auto& p : m_dashedPens)
        p.DeleteObject();
    for (auto& p : m_widePens)
        p.DeleteObject();
    for (auto& b : m_brushes)
        b.DeleteObject();
    // The pointer refers to an element of m_brushes, whose brush has just been deleted.
    m_currentBrush = nullptr;
}

// ---- Fonts --------------------------------------------------------------------

const char* BaseDisplay::FaceOfFont(int fontId) const
{
    // The MCDU's two fonts are of fixed pitch, as the MCDU's own: each
    // character fills its column of the screen's grid, so that the letters
    // can be drawn tall enough to read and no two of them look alike.
    if (fontId == FontMcduLarge || fontId == FontMcduSmall)
        return "Courier New";
    return (fontId == 200 && !m_arialFor200) ? "Courier New" : "Arial";
}

int BaseDisplay::FontSlot(int fontId)
{
    switch (fontId) {
    case 240: return Slot240;
    case 160: return Slot160;
    case 140: return Slot140;
    case 193: return Slot193;
    case 266: return Slot266;
    case 200: return Slot200;
    default: return Slot213;
    }
}

// The metrics are stored in another order than the fonts, so this index must not be used on
// m_fonts, nor FontSlot on m_metrics. Both fall back to font 213, which keeps font and metrics
// paired for an unknown id.
int BaseDisplay::MetricsIndex(int fontId)
{
    switch (fontId) {
    case 266: return 0;
    case 160: return 2;
    case 200: return 3;
    case 193: return 4;
    case 140: return 5;
    case 240: return 6;
    default: return 1;
    }
}

int BaseDisplay::GetFontSize(int fontId) const
{
    return m_metrics[MetricsIndex(fontId)].size;
}

int BaseDisplay::GetAdvanceWidth(int fontId, char c) const
{
    // The cast keeps characters above 127 from becoming negative where char is signed. The table
    // starts at the space, so 'A' (65) reads entry 33; a character outside 32..126 has no entry
    // and gives 0.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 32 || u > 126)
        return 0;
    return m_metrics[MetricsIndex(fontId)].widths[u - 32];
}

int BaseDisplay::GetFontHeight(int fontId) const
{
    return m_metrics[MetricsIndex(fontId)].height;
}

int BaseDisplay::GetCapitalsTop(int fontId) const
{
    return m_metrics[MetricsIndex(fontId)].internalLeading;
}

int BaseDisplay::GetCapitalsBottom(int fontId) const
{
    return m_metrics[MetricsIndex(fontId)].ascent;
}

// Takes the font sizes as given, without applying the scale to them, and makes the fonts anew on
// each call, unlike SetScaleAndFonts.
void BaseDisplay::SetScaleAndFontSizes(double scale, int s213, int s160, int s200, int s266, int s193, int s140,
                                       int s240)
{
    m_scale = LimitValue(0.0, scale, 1.0);
    CreateFonts(s213, s160, s200, s266, s193, s140, s240);
}

void BaseDisplay::SetScaleAndFonts(double scale)
{
    // Once fonts exist, by either route, this call changes nothing, not even the stored scale.
    if (m_fontsCreated)
        return;
    const double s = LimitValue(0.0, scale, 1.0);
    m_scale = s;
    const double b266 = 266 * s;
    const double b160 = 160 * s;
    const double b200 = 200 * s;
    double b193, b140, b213;
    // Below half scale these three fonts stop shrinking and keep fixed sizes: after rounding, 193
    // gets 80, 140 gets 60 and 213 gets 90, in tenths of a point.
    if (s >= 0.5) {
        b193 = 193 * s;
        b140 = 140 * s;
        b213 = 213 * s;
    } else {
        b193 = 81.3495;
        b140 = 59.01;
        b213 = 89.7795;
    }
    // Rounds to a whole point, expressed in tenths: a base of 213 gives 21.3 + 0.5, cut to 21, so
    // 210. The 240 font is derived from the 213 base with the divisor 9.5, which makes it slightly
    // larger: at full scale 213 / 9.5 + 0.5 is cut to 22, so 220.
    auto size = [](double base) { return static_cast<int>(base / 10 + 0.5) * 10; };
    CreateFonts(size(b213), size(b160), size(b200), size(b266), size(b193), size(b140),
                static_cast<int>(b213 / 9.5 + 0.5) * 10);
}

void BaseDisplay::CreateFonts(int s213, int s160, int s200, int s266, int s193, int s140, int s240)
{
    struct FontPlan {
        int id;
        int size;
        int slot;
        int dcIndex; // order 240, 213, 160, 140, 193, 200, 266
    };
    // Creation order: 266, 213, 160, 200, 240, 140, 193.
    const FontPlan plans[7] = {{266, s266, Slot266, 6}, {213, s213, Slot213, 1}, {160, s160, Slot160, 2},
                               {200, s200, Slot200, 5}, {240, s240, Slot240, 0}, {140, s140, Slot140, 3},
                               {193, s193, Slot193, 4}};
    // Each plan carries two indices because m_fonts and m_fontDc are ordered differently.
    for (const FontPlan& sp : plans) {
        m_fontDc[sp.dcIndex] = m_dc;
        CFont& font = m_fonts[sp.slot];
        // Releases the font of an earlier call before the same object receives a new one.
        font.DeleteObject();
        const char* face = FaceOfFont(sp.id);
        // The bound context's resolution turns the point size into pixels, so bind the intended
        // context before creating fonts.
        font.CreatePointFont(sp.size, face, m_dc);
    }
    // Measuring order: 240, 213, 266, 160, 200, 193, 140.
    const int measure[7] = {240, 213, 266, 160, 200, 193, 140};
    // Paired with the measuring order by index; reordering one array alone would store sizes under
    // the wrong font.
    const int sizes[7] = {s240, s213, s266, s160, s200, s193, s140};
    for (int i = 0; i < 7; ++i) {
        FontMetrics& m = m_metrics[MetricsIndex(measure[i])];
        m.size = sizes[i];
        CFont& font = m_fonts[FontSlot(measure[i])];
        MeasureCharWidths(font, m);
        LOGFONT lf{};
        font.GetLogFont(&lf);
        // A font created by point size carries a negative lfHeight, meaning character height
        // without internal leading, hence the absolute value.
        m.height = std::abs(static_cast<int>(lf.lfHeight));
    }
    m_smallFontOffset = m_metrics[MetricsIndex(213)].height - m_metrics[MetricsIndex(160)].height;
    // The rotated fonts are static state shared between canvases, unlike the fonts made above.
    CreateRotatedFonts(s266, s160);
    m_fontsCreated = true;
}

void BaseDisplay::FitFontToColumn(int fontId, int maxAdvance)
{
    if (!m_fontsCreated || maxAdvance < 1)
        return;
    CFont& font = m_fonts[FontSlot(fontId)];
    FontMetrics& m = m_metrics[MetricsIndex(fontId)];
    // Reads the widths afresh at each test, since MeasureCharWidths rewrites them after every
    // narrowing.
    const auto widest = [&] { return *std::max_element(std::begin(m.widths), std::end(m.widths)); };
    LOGFONT lf{};
    // Starting from the existing description keeps face and height, so the stored size and height
    // remain valid while widths and ascent are measured again.
    font.GetLogFont(&lf);
    // The average width asked for, down a pixel at a time: the advances the
    // narrowed font gets are whole pixels, rounded.
    for (int width = maxAdvance; widest() > maxAdvance && width >= 1; --width) {
        // With a limit of 12 and a widest advance of 14, widths 12, 11, 10 and so on are tried
        // until the widest is at most 12. A font that already fits is left alone. The loop ends at
        // 1, since an lfWidth of 0 would ask for the default width.
        lf.lfWidth = width;
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        MeasureCharWidths(font, m);
    }
}

void BaseDisplay::MeasureCharWidths(CFont& font, FontMetrics& metrics)
{
    // Measuring in a temporary memory context leaves the font selected in the bound context
    // undisturbed.
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CFont* old = mem.SelectObject(&font);
    mem.GetCharWidth(32, 126, metrics.widths);
    TEXTMETRIC tm{};
    mem.GetTextMetrics(&tm);
    metrics.ascent = tm.tmAscent;
    metrics.internalLeading = tm.tmInternalLeading;
    // The font must be out of the context before it can be deleted or replaced, as FitFontToColumn
    // does next.
    mem.SelectObject(old);
}

// ---- Scale helpers ------------------------------------------------------------

int BaseDisplay::Scale(int value, double factor)
{
    // The cast cuts toward zero and does not round: 7 at 0.5 gives 3, and -7 gives -3.
    return static_cast<int>(value * factor);
}

int BaseDisplay::PercentOf(double percent, int whole)
{
    // Cuts the fraction as well: 12.5 percent of 100 gives 12.
    return static_cast<int>(percent / 100.0 * whole);
}

// The angle is in radians and the result is an offset from the centre, which the caller adds.
// Angle 0 gives (0, radius), and a quarter turn with radius 100 gives (100, 0).
POINT BaseDisplay::PolarPoint(int radius, double angle)
{
    POINT p;
    p.x = static_cast<LONG>(radius * std::sin(angle));
    p.y = static_cast<LONG>(radius * std::cos(angle));
    return p;
}

// ---- Selection ----------------------------------------------------------------

int BaseDisplay::SolidPenSet(COLORREF colour)
{
    // Blue borrows the cyan pens and LightGrey the grey ones; a colour without a set of its own is
    // drawn red.
    switch (colour) {
    case White: return 0;
    case Cyan:
    case Blue: return 1;
    case LightBlue: return 2;
    case Amber: return 3;
    case Yellow: return 4;
    case Red: return 5;
    case Magenta: return 6;
    case Green: return 7;
    case Black: return 8;
    case Grey:
    case LightGrey: return 9;
    default: return 5;
    }
}

// Acts for style 0 alone. In any other style, or for a heavy pen in a colour other than black or
// red, the pen selected before stays in force.
void BaseDisplay::SelectPen(int style, int widthClass, COLORREF colour)
{
    if (style != 0 || m_dc == nullptr)
        return;
    CPen* pen = nullptr;
    if (widthClass == -1) {
        if (colour == Black)
            pen = &m_heavyPens[0];
        else if (colour == Red)
            pen = &m_heavyPens[1];
        else
            return;
    } else {
        int w;
        if (widthClass >= 0 && widthClass <= 2)
            w = 0;
        else if (widthClass >= 3 && widthClass <= 5)
            w = 1;
        else
            w = 2;
        pen = &m_solidPens[SolidPenSet(colour)][w];
    }
    m_dc->SelectObject(pen);
}

CBrush* BaseDisplay::SelectBrush(COLORREF colour)
{
    int i;
    switch (colour) {
    case Black: i = BrBlack; break;
    case LightGrey: i = BrLightGrey; break;
    case Green: i = BrGreen; break;
    case White: i = BrWhite; break;
    case Magenta: i = BrMagenta; break;
    case Yellow: i = BrYellow; break;
    case Amber: i = BrAmber; break;
    case Grey: i = BrGrey; break;
    case Brown: i = BrBrown; break;
    default: i = BrRed; break;
    }
    CBrush* brush = &m_brushes[i];
    if (m_dc != nullptr)
        m_dc->SelectObject(brush);
    // Remembered even with no context bound, so the returned pointer and GetCurrentBrush agree.
    // The canvas keeps ownership of the brush.
    m_currentBrush = brush;
    return brush;
}

void BaseDisplay::SelectFont(int fontId)
{
    if (m_dc == nullptr)
        return;
    switch (fontId) {
    case 140:
    case 160:
    case 193:
    case 200:
    case 213:
    case 240:
    case 266: break;
    // Replaced before it is stored, so GetSelectedFontId reports the font really in use.
    default: fontId = 213; break;
    }
    m_dc->SelectObject(&m_fonts[FontSlot(fontId)]);
    m_selectedFontId = fontId;
}

void BaseDisplay::SetTransparent()
{
    if (m_dc != nullptr)
        m_dc->SetBkMode(TRANSPARENT);
}

void BaseDisplay::SetOpaque()
{
    if (m_dc != nullptr)
        m_dc->SetBkMode(OPAQUE);
}

// ---- Text metrics -----------------------------------------------------------------

int BaseDisplay::GetTextWidth(int fontId, const char* text)
{
    // With no context or text the result is 0 and the selection stays as it was; otherwise
    // measuring changes the selected font, which matters between two text calls.
    if (m_dc == nullptr || text == nullptr)
        return 0;
    SelectFont(fontId);
    return m_dc->GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
}

int BaseDisplay::GetTextHeight(int fontId, const char* text)
{
    if (m_dc == nullptr || text == nullptr)
        return 0;
    SelectFont(fontId);
    return m_dc->GetTextExtent(text, static_cast<int>(std::strlen(text))).cy;
}

// Measures through the bound context and selects the font, whereas GetAdvanceWidth reads the
// stored table and changes nothing.
int BaseDisplay::GetCharWidth(int fontId, char c)
{
    const char text[2] = {c, '\0'};
    return GetTextWidth(fontId, text);
}

int BaseDisplay::GetCharHeight(int fontId)
{
    return GetTextHeight(fontId, "X");
}
