// The drawing canvas: bound to a device context (an off-screen picture), it
// owns every pen, brush and font the displays use and offers the line, shape,
// arc, text, number, MCDU glyph and bitmap-strip primitives.
//
// Selection rule: a primitive selects the pen, brush, font and colours it
// needs and leaves them selected; later primitives inherit that state.
#pragma once

#include <cstdint>

#include "cockpit/CanvasColours.h"
#include "platform/Gdi.h"
#include "platform/WinTypes.h"

// Text with its layout flags, drawn by BaseDisplay::DrawTextRecord.
struct DisplayTextRecord {
    int32_t x = 0;
    int32_t y = 0;
    const char* text = nullptr;
    COLORREF background = 0;
    COLORREF colour = 0;
    uint16_t flags = 0;
    COLORREF lineColour = 0;
};

// A number with a display state, drawn by BaseDisplay::DrawValueRecord.
struct DisplayValueRecord {
    int32_t x = 0;
    int32_t y = 0;
    float value = 0.0f;
    int32_t state = 0;
    COLORREF background = 0;
    uint16_t flags = 0;
    COLORREF lineColour = 0;
};

// Flag word of the text and value records.
enum DisplayRecordFlags : uint16_t {
    DRF_CENTRE = 0x0001,
    DRF_RULE = 0x0002,
    DRF_BOX = 0x0004,
    DRF_FONT266 = 0x0008,
    DRF_FONT213 = 0x0010,
    DRF_FONT160 = 0x0020,
    DRF_TENTHS = 0x0040,
    DRF_FIELD1 = 0x0100,
    DRF_FIELD2 = 0x0200,
    DRF_FIELD3 = 0x0400,
    DRF_FIELD4 = 0x0800,
    DRF_FONT200 = 0x1000,
    DRF_BRACKET = 0x2000,
};

// A pre-drawn strip or digit-drum bitmap shown through a window.
struct DisplayStripRecord {
    CDC* source = nullptr;     // memory context holding the bitmap
    CBitmap* bitmap = nullptr; // the same bitmap, read for its size
    RECT* target = nullptr;    // the window on the screen
    double origin = 0.0;       // value at the strip's reference edge
    double span = 0.0;         // range of values the window shows
    int pixelsPerUnit = 0;     // bitmap pixels per unit of value
    bool vertical = false;
    double rollZone = 0.0; // drums: part of a step during which the drum rolls
    double step = 0.0;     // drums: value of one digit step
};
// The displays' name for the same record.
using RollingDigitRecord = DisplayStripRecord;

class Dial;
struct DialValueRecord;

class BaseDisplay {
public:
    // Font ids; any other id means font 213.
    static constexpr int FontTitle = 266;
    static constexpr int FontLarge = 213;
    static constexpr int FontSmall = 160;
    static constexpr int FontEcam = 200;
    static constexpr int FontMcduLarge = 193;
    static constexpr int FontMcduSmall = 140;
    static constexpr int FontExtraLarge = 240;

    BaseDisplay();
    ~BaseDisplay();
    BaseDisplay(const BaseDisplay&) = delete;
    BaseDisplay& operator=(const BaseDisplay&) = delete;

    // ---- Binding --------------------------------------------------------
    void AttachDeviceContext(CDC* dc);
    void SetDeviceContext(CDC* dc, void* data);
    void SetDrawingTarget(CDC* dc) { AttachDeviceContext(dc); }
    CDC* GetDeviceContext() const { return m_dc; }
    void* GetDataPointer() const { return m_data; }
    void FinishDrawing() {}

    // ---- Scale and fonts ----------------------------------------------------
    void SetScaleAndFontSizes(double scale, int s213, int s160, int s200, int s266, int s193, int s140, int s240);
    void SetUp(double scale, int s213, int s160, int s200, int s266, int s193, int s140, int s240)
    {
        SetScaleAndFontSizes(scale, s213, s160, s200, s266, s193, s140, s240);
    }
    void SetScaleAndFonts(double scale);
    void SetScale(double scale) { SetScaleAndFonts(scale); }
    void CreateFonts(int s213, int s160, int s200, int s266, int s193, int s140, int s240);
    // A font of fixed pitch narrowed, at its height, until no character is
    // wider than `maxAdvance` pixels: the MCDU's 24 columns fit its screen
    // whatever size the settings give its fonts.
    void FitFontToColumn(int fontId, int maxAdvance);
    double GetScale() const { return m_scale; }
    bool FontsCreated() const { return m_fontsCreated; }
    // Point size in tenths of the font of an id (0 before the fonts exist).
    int GetFontSize(int fontId) const;
    // Advance width of a character (32..126) measured at font creation.
    int GetAdvanceWidth(int fontId, char c) const;
    // Absolute height of the created font in pixels.
    int GetFontHeight(int fontId) const;
    // Rows of a font's capitals below the top of its text: from its internal
    // leading down to its baseline (its ascent).
    int GetCapitalsTop(int fontId) const;
    int GetCapitalsBottom(int fontId) const;

    static int Scale(int value, double factor);
    static int PercentOf(double percent, int whole);
    static POINT PolarPoint(int radius, double angle);
    static void PolarPoint(POINT* out, int radius, double angle) { *out = PolarPoint(radius, angle); }

    // ---- Selection ----------------------------------------------------------
    void SelectPen(int style, int widthClass, COLORREF colour);
    CBrush* SelectBrush(COLORREF colour);
    CBrush* GetCurrentBrush() const { return m_currentBrush; }
    void SelectFont(int fontId);
    // The font id last selected through SelectFont (0 before any).
    int GetSelectedFontId() const { return m_selectedFontId; }
    void SetTransparent();
    void SetOpaque();

    // ---- Text metrics -------------------------------------------------------
    int GetTextWidth(int fontId, const char* text);
    int GetTextHeight(int fontId, const char* text);
    int GetCharWidth(int fontId, char c);
    int GetCharHeight(int fontId);
    int GetSmallFontOffset() const { return m_smallFontOffset; }

    // ---- Lines, shapes and arcs ---------------------------------------------
    void DrawLine(const RECT* ends, int widthClass, COLORREF colour);
    void DrawLine(int x1, int y1, int x2, int y2, int widthClass, COLORREF colour);
    void DrawDashedLine(const RECT* ends, int unused, COLORREF colour);
    void DrawWideLine(const RECT* ends, int widthClass, COLORREF colour);
    void DrawRect(const RECT* rect, int widthClass, COLORREF colour);
    void DrawSolidRect(const RECT* rect, COLORREF colour);
    void FillRect(const RECT* rect, COLORREF colour);
    void DrawEllipse(const RECT* rect, int widthClass, COLORREF colour);
    void FillEllipse(const RECT* rect, COLORREF colour);
    void DrawCircle(int x, int y, int radius, int widthClass, COLORREF colour);
    void DrawHollowEllipse(const RECT* rect, int widthClass, COLORREF colour);
    void DrawCircleOutline(const RECT* rect, int widthClass, COLORREF colour)
    {
        DrawHollowEllipse(rect, widthClass, colour);
    }
    void DrawArc(const RECT* rect, const POINT* start, const POINT* end, int widthClass, COLORREF colour);
    void DrawArcWithBrush(const RECT* rect, const POINT* start, const POINT* end, int unused, COLORREF colour);
    // Bearing in degrees, 0 up the screen and clockwise.
    void DrawRadialLine(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour);
    void DrawRadialArrow(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour);
    void DrawArrowHead(const POINT* centre, int length, int headSize, double bearing, int widthClass, COLORREF colour);
    // The displays' forms with the bearing held to 0..360 degrees.
    void DrawPolarLine(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour);
    void DrawLineAtAngle(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour)
    {
        DrawPolarLine(centre, length, bearing, widthClass, colour);
    }
    void DrawArrow(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour);
    void DrawTriangleDown(int x, int y, int widthClass, int h, int w, COLORREF colour);
    void DrawTriangleUp(int x, int y, int widthClass, int h, int w, COLORREF colour);
    void DrawTriangleLeft(int x, int y, int widthClass, int d, int h, COLORREF colour);
    void DrawHalfTriangle(bool upper, int x, int y, int widthClass, int d, int h, COLORREF colour);
    void DrawHalfTriangleLeft(bool upper, int x, int y, int widthClass, int d, int h, COLORREF colour)
    {
        DrawHalfTriangle(upper, x, y, widthClass, d, h, colour);
    }
    void DrawChevronUp(int x, int y, int widthClass, int d, int w, COLORREF colour);
    void DrawChevronDown(int x, int y, int widthClass, int d, int w, COLORREF colour);
    void DrawChevronRight(int x, int y, int widthClass, int d, int h, COLORREF colour);
    void DrawChevronLeft(int x, int y, int widthClass, int d, int h, COLORREF colour);
    void DrawDiamond(int x, int y, int widthClass, int h, int w, COLORREF colour);
    void DrawTriangleInRect(const RECT* rect, int widthClass, int orientation, COLORREF colour);
    void DrawTriangleInRectThin(const RECT* rect, int orientation, COLORREF colour)
    {
        DrawTriangleInRect(rect, 1, orientation, colour);
    }

    // ---- Round gauges (geometry from a Dial) ---------------------------------
    // Needle from the record's point to the rim; red once the value passes the span.
    void DrawDialNeedle(const DialValueRecord& r, const Dial& dial);
    void DrawDialNeedle(float value, const Dial& dial);
    void DrawDialNeedle(double value, const Dial& dial);
    void DrawDialNeedleInColour(const DialValueRecord& r, const Dial& dial, COLORREF colour);
    // Stroke from the inner radius to the rim at the value.
    void DrawDialMark(const DialValueRecord& r, const Dial& dial, int innerRadius, int widthClass,
                      COLORREF colour = CanvasColour::Green);
    void DrawDialTick(const DialValueRecord& r, const Dial& dial, int radius1, int radius2, int widthClass,
                      COLORREF colour);
    static void GetDialTickPoints(const DialValueRecord& r, const Dial& dial, int radius1, int radius2, POINT* p1,
                                  POINT* p2);

    // ---- Text and numbers -----------------------------------------------------
    void DrawTextAt(int x, int y, const char* text, COLORREF bk, COLORREF colour, int fontId, bool centre);
    void DrawTextLeftXY(int x, int y, const char* text, COLORREF bk, COLORREF colour, int fontId);
    void DrawTextLeft(const POINT* at, const char* text, COLORREF bk, COLORREF colour, int fontId);
    void DrawTextCentre(const POINT* at, const char* text, COLORREF bk, COLORREF colour, int fontId);
    void DrawCharCentre(const POINT* at, char c, COLORREF bk, COLORREF colour, int fontId);
    void DrawTextDefaultFont(int x, int y, const char* text, COLORREF bk, COLORREF colour);
    void DrawTextUnderlinedXY(int x, int y, const char* text, COLORREF bk, COLORREF colour, int fontId);
    void DrawTextTransparent(int x, int y, const char* text, COLORREF colour, int fontId);
    // Text turned clockwise by the angle's whole degrees about its top-left point.
    void DrawRotatedText(int x, int y, const char* text, int fontId, COLORREF colour, double angle);
    void WriteText(int x, int y, const char* text);

    void DrawTextRecord(const DisplayTextRecord* r);
    void DrawValueRecord(const DisplayValueRecord* r);
    void DrawNumberCentre(const POINT* at, double value, COLORREF bk, COLORREF colour, int fontId);
    void DrawIntCentre(int x, int y, int value, COLORREF bk, COLORREF colour, int fontId);
    void DrawNumberTenths(int x, int y, double value, bool tenths, COLORREF bk, COLORREF colour);
    void DrawNumberTenthsCentre(int x, int y, double value, bool tenths);
    void DrawNumberTenthsCentreColour(int x, int y, double value, bool tenths, COLORREF bk, COLORREF colour);
    void DrawNumberOrXxx(int x, int y, float value, int state, bool tenths, COLORREF bk, COLORREF colour);
    bool SetStateTextColour(int state);
    static int GetTenthsDigit(double value);

    // Degree-sign prefixes of text records and the MCDU degree glyph code.
    const char* GetFahrenheitPrefix() const { return m_glyphF; }
    const char* GetCelsiusPrefix() const { return m_glyphC; }
    const char* GetDegreeGlyph() const { return m_glyphDegree; }

    // ---- MCDU glyphs ----------------------------------------------------------
    void SetMcduGlyphSize(double fraction);
    void DrawMcduText(int x, int y, const char* text, COLORREF colour, bool large);
    void DrawMcduCharacter(int x, int y, const char* text, COLORREF colour, int fontId);
    // A zero slashed within the capitals' rows of its font: the plain oval
    // of the font's "O" (the font's own zero carries a dot, which the slash
    // would turn into a blob) and a slash from its lower left to its upper
    // right.
    void DrawMcduSlashedZero(int x, int y, COLORREF colour, bool large);
    // A slash and a parenthesis as tall as the capitals in `cell` (their
    // rows top to bottom - 1, the column's width): the font's own reach
    // above and below the capitals, into the lines around them.
    void DrawMcduSlash(const RECT* cell, COLORREF colour);
    // A Q whose tail stays within the capitals' rows: the font's "O" and a
    // stroke across its lower right.
    void DrawMcduLetterQ(int x, int y, COLORREF colour, bool large);
    void DrawMcduParenthesis(const RECT* cell, COLORREF colour, bool right);
    void DrawMcduLetterI(int x, int y, COLORREF colour, bool large);
    void DrawMcduRect(const RECT* rect, COLORREF colour);
    void DrawMcduUpArrow(int x, int y, COLORREF colour);
    void DrawMcduDownArrow(int x, int y, COLORREF colour);
    void DrawMcduLeftArrow(int x, int y, COLORREF colour);
    void DrawMcduRightArrow(int x, int y, COLORREF colour);
    void DrawMcduUpDownArrows(int x, int y, COLORREF colour);
    void DrawMcduBracket(const RECT* rect, COLORREF colour, bool right);
    // The degree ring and the degree Celsius ("°C"), drawn down from the row
    // given: the MCDU puts it on its line's capitals' top row.
    void DrawMcduDegree(int x, int top, COLORREF colour);
    void DrawMcduAmpersand(int x, int top, COLORREF colour);
    void DrawMcduOverfly(int x, int y, COLORREF colour);

    // ---- Bitmap strips and digit drums ----------------------------------------
    void BlitTapeStrip(double value, const DisplayStripRecord* r, int sourceOffset);
    void BlitDigitDrum(double value, const DisplayStripRecord* r);
    void DrawBitmapStrip(double value, const DisplayStripRecord* r, int sourceOffset)
    {
        BlitTapeStrip(value, r, sourceOffset);
    }
    void DrawRollingDigit(double value, const DisplayStripRecord* r) { BlitDigitDrum(value, r); }
    // Where the drum stands for a value: the digit, plus the roll in the last part of a step.
    static double DrumRollPosition(double value, double step, double rollZone);

    // Reports the version idents of the canvas once per run.
    static void RegisterVersions();
    // Drops the rotated fonts shared by all canvases (tests).
    static void ResetRotatedFonts();

private:
    struct FontMetrics {
        int size = 0;
        int widths[95] = {};
        int height = 0;
        int ascent = 0;
        int internalLeading = 0;
    };

    void CreateGdiObjects();
    void CreatePens();
    void CreateBrushes();
    void DeleteGdiObjects();
    void MeasureCharWidths(CFont& font, FontMetrics& metrics);
    static void CreateRotatedFonts(int size266, int size160);
    // Slot in m_fonts for an id, and index in m_metrics.
    static int FontSlot(int fontId);
    static int MetricsIndex(int fontId);
    const char* FaceOfFont(int fontId) const;
    static int SolidPenSet(COLORREF colour);
    POINT BearingPoint(const POINT* centre, int length, double bearing) const;
    void Polyline(const POINT* points, int count);
    void TextOut(int x, int y, const char* text);

    char m_glyphF[3] = {};
    char m_glyphC[3] = {};
    char m_glyphDegree[2] = {};
    CDC* m_dc = nullptr;
    FontMetrics m_metrics[7];
    int m_smallFontOffset = 0;
    double m_scale = 0.0;
    bool m_arialFor200 = false;
    int m_arrowOffsetY = 0; // A
    int m_arrowHead = 0;    // B
    int m_arrowLength = 0;  // C
    int m_arrowOffsetX = 0; // D
    void* m_data = nullptr;
    CFont m_fonts[8];
    CDC* m_fontDc[7] = {};
    bool m_fontsCreated = false;
    bool m_pensCreated = false;
    bool m_brushesCreated = false;
    CPen m_solidPens[10][3];
    CPen m_heavyPens[2];
    CPen m_dashedPens[5];
    CPen m_widePens[9];
    CBrush* m_currentBrush = nullptr;
    CBrush m_brushes[10];
    int m_selectedFontId = 0;

    static int s_rotatedSizeA;
    static int s_rotatedSizeB;
    static bool s_rotatedCreated;
};
