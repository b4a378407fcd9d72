// Device contexts and drawing objects of the desktop API (pens, brushes, fonts,
// bitmaps, regions) over off-screen pictures. The drawing rules are those the
// simulation code was written for:
// - a selected pen, brush, font or bitmap stays selected until replaced;
// - rectangles, ellipses and fills exclude their right and bottom edges;
// - MoveTo/LineTo and Polyline leave out the last pixel of a line;
// - Arc, Pie and Chord run counter-clockwise (as seen on the screen) from the
//   start ray (centre -> start point) to the end ray (centre -> end point);
// - text is placed on its reference point by the text alignment, and the
//   opaque background mode fills the text cell with the background colour;
// - drawing is aliased, so pixel probes are exact.
// Sizes of fonts are those of a 96 pixels-per-inch device. "Arial" is drawn
// with Liberation Sans and "Courier New" with Liberation Mono, which have the
// same character widths.
//
// Copies of GDI objects are not allowed (as in the original API); moving is.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// ---------------------------------------------------------------------------
// Handles and plain records
// ---------------------------------------------------------------------------
using HGDIOBJ = void*;
using HDC = void*;
using HPEN = void*;
using HBRUSH = void*;
using HFONT = void*;
using HBITMAP = void*;
using HRGN = void*;
using LPINT = int*;

#ifndef CLR_INVALID
#define CLR_INVALID 0xFFFFFFFF
#endif

// Pen styles (low bits) and the geometric pen flags of ExtCreatePen.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// Brush styles and hatches.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Text alignment (SetTextAlign).
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// ExtTextOut options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000

// Binary raster operations (SetROP2).
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations (BitBlt, StretchBlt, PatBlt).
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Polygon fill modes.
#define ALTERNATE 1
#define WINDING 2

// Region combination and region kinds.
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5
#ifndef ERROR
#define ERROR 0
#endif
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

// GetDeviceCaps indexes.
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// Font weights, character sets, precisions, qualities, pitches, families.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2
#define CLIP_LH_ANGLES 0x10
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define LF_FACESIZE 32

struct LOGFONT {
    LONG lfHeight = 0;     // < 0: character height in pixels; > 0: cell height; 0: default
    LONG lfWidth = 0;      // average character width, 0 = natural
    LONG lfEscapement = 0; // baseline angle in tenths of a degree, counter-clockwise
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = DEFAULT_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[LF_FACESIZE] = {};
};
using LOGFONTA = LOGFONT;

struct TEXTMETRIC {
    LONG tmHeight = 0; // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    char tmFirstChar = 32;
    char tmLastChar = 126;
    char tmDefaultChar = '?';
    char tmBreakChar = ' ';
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = ANSI_CHARSET;
};
using TEXTMETRICA = TEXTMETRIC;

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    uintptr_t lbHatch = 0;
};

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth; // x holds the width
    COLORREF lopnColor = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0; // bytes per row of the pixel store
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    void* bmBits = nullptr; // 0xAARRGGBB pixels, top row first
};

class CDC;

namespace plat {

struct GdiObjectData;
struct PictureData;
struct DcState;

// An off-screen picture: 32-bit pixels, top row first. Copies share the same
// pixels (like a handle); Clone() makes an independent copy.
class Picture {
public:
    Picture(); // null picture
    Picture(int width, int height, COLORREF fill = RGB(0, 0, 0));
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;

    bool IsNull() const;
    // The picture's size in its own pixels, whatever its scale.
    int Width() const;
    int Height() const;
    // Device pixels per picture pixel: 1 unless made by ScaledPicture.
    double Scale() const;
    COLORREF GetPixel(int x, int y) const; // CLR_INVALID outside
    void SetPixel(int x, int y, COLORREF colour);
    void Fill(COLORREF colour);
    Picture Clone() const;

    // Raw pixels, 0xFFRRGGBB per pixel, Stride() bytes per row: device
    // pixels, Width() x Scale() of them in a row.
    const void* Bits() const;
    void* Bits();
    int Stride() const;

    // Layer-internal.
    explicit Picture(std::shared_ptr<PictureData> data);
    const std::shared_ptr<PictureData>& Data() const { return m_data; }

private:
    std::shared_ptr<PictureData> m_data;
};

// A picture drawn at a scale: each of its width x height pixels stands for
// scale x scale device pixels, so that what is drawn into it in its own
// pixels (lines, shapes, text, copies of other pictures) comes out at the
// device's resolution: text at 2 is drawn with a font of twice the size, not
// enlarged. Copies between pictures of different scales are resampled.
Picture ScaledPicture(int width, int height, double scale, COLORREF fill = RGB(0, 0, 0));

// The rows of `area` whose pixels changed since their fingerprints were
// taken into `rows` (one per row of the area; a list of another length is
// taken afresh, every row counted as changed): the rectangle of the area's
// width over those rows, empty when none changed. A window that keeps the
// fingerprints of what it last showed repaints only what its drawing changed.
RECT TakeChangedRows(const Picture& drawn, std::vector<uint64_t>& rows, const RECT& area);

// Loads a BMP or PNG file (the format is taken from the file's contents).
// The path may use either separator; a name not found as written is looked up in
// its folder ignoring letter case. Returns a null picture when the file is
// missing or not a readable picture.
//
// A picture file may have a sharper twin beside it: the same picture drawn
// at twice its size, under SharperPicturePath's name. A loaded picture copied
// into a picture drawn at a scale above 1 (a window shown larger than its
// full size) is copied from its twin, read then, so that its lines and text
// come out as sharp as the drawing around them; at full size the twin is
// never read. A twin of another size than twice the picture's is ignored.
Picture LoadPicture(const std::string& path);

// The scale of the sharper twins, and the name of a picture file's twin:
// "Knob000.bmp" -> "Knob000@2x.bmp" (".../Name" -> ".../Name@2x").
inline constexpr int kSharperPictureScale = 2;
std::string SharperPicturePath(const std::string& path);

// Saves as BMP or PNG by the file name's extension (".bmp" / ".png", either
// case; anything else is written as BMP). False on failure.
bool SavePicture(const Picture& picture, const std::string& path);

// Maps the resource number of CBitmap::LoadBitmap(UINT) to a file path; an
// empty result means "no such resource". Without a resolver, loading by
// number fails.
void SetBitmapResourceResolver(std::function<std::string(UINT id)> resolver);

// What a device context drew, for tests. Coordinates are those the caller
// passed (logical coordinates).
enum class DrawKind {
    Text,     // TextOut, ExtTextOut, DrawText (one record per drawn line)
    Line,     // LineTo: points = {from, to}
    Polyline, // Polyline, PolyPolyline (one record per run)
    Polygon,
    Rect, // Rectangle
    RoundRect,
    FillRect, // FillRect, FillSolidRect, FrameRect, InvertRect, PatBlt, FillRgn
    Ellipse,
    Arc, // Arc, ArcTo: rect = bounding box, points = {start, end}
    Pie,
    Chord,
    Blit,  // BitBlt, StretchBlt, TransparentBlt: rect = destination
    Pixel, // SetPixel: points = {p}
};

struct DrawRecord {
    DrawKind kind = DrawKind::Text;
    std::vector<POINT> points; // line ends, polygon vertices, text reference point
    RECT rect{};               // shape bounds; for text the cell it covers
    std::string text;

    // Text attributes (Text records).
    std::string fontFace; // as requested, e.g. "Arial"
    LONG fontHeight = 0;  // LOGFONT lfHeight as created
    LONG fontWeight = 0;
    LONG fontEscapement = 0;
    uint64_t fontId = 0; // CFont::Id() of the selected font
    COLORREF textColour = 0;
    COLORREF bkColour = 0;
    int bkMode = OPAQUE;
    UINT textAlign = 0;

    // Line and shape attributes.
    COLORREF penColour = 0;
    int penWidth = 1;
    int penStyle = PS_SOLID; // PS_SOLID, PS_DASH, ... PS_NULL
    uint64_t penId = 0;
    COLORREF brushColour = 0;
    bool brushNull = false; // hollow brush selected
    uint64_t brushId = 0;
    int rop2 = R2_COPYPEN;
    DWORD rop = 0; // Blit records: the raster operation
};

} // namespace plat

// ---------------------------------------------------------------------------
// Drawing objects
// ---------------------------------------------------------------------------
class CGdiObject {
public:
    CGdiObject();
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    CGdiObject(CGdiObject&&) noexcept;
    CGdiObject& operator=(CGdiObject&&) noexcept;

    // Releases the object; a device context that still has it selected keeps
    // drawing with it until something else is selected.
    BOOL DeleteObject();
    // Makes this object one of the stock objects (WHITE_PEN, NULL_BRUSH, ...).
    BOOL CreateStockObject(int index);
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // Fills LOGPEN, LOGBRUSH, LOGFONT or BITMAP depending on the object; returns
    // the bytes written (0 when the buffer is too small or the object empty).
    int GetObject(int size, void* buffer) const;
    // Unique number of the created object (0 when empty): tells fonts apart in
    // the drawing records.
    uint64_t Id() const;

    HGDIOBJ m_hObject = nullptr;

    // Layer-internal.
    const std::shared_ptr<plat::GdiObjectData>& Data() const { return m_data; }
    void SetData(std::shared_ptr<plat::GdiObjectData> data);

protected:
    std::shared_ptr<plat::GdiObjectData> m_data;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour);
    CPen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
    // Cosmetic pen: PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL,
    // PS_INSIDEFRAME; a width of 0 is 1 pixel. Styled pens wider than 1 draw solid.
    BOOL CreatePen(int style, int width, COLORREF colour);
    // Geometric pen: PS_GEOMETRIC | style | PS_ENDCAP_* | PS_JOIN_*, colour from the brush.
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* pen);
    int GetLogPen(LOGPEN* pen) const;
    operator HPEN() const { return m_hObject; }
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);
    CBrush(int hatchIndex, COLORREF colour);
    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateHatchBrush(int hatchIndex, COLORREF colour);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    int GetLogBrush(LOGBRUSH* brush) const;
    operator HBRUSH() const { return m_hObject; }
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR faceName);
    BOOL CreateFontIndirect(const LOGFONT* font);
    // Size in tenths of a point; the height becomes -(size x 96 / 720) pixels
    // (rounded), whatever the device context (all ours are 96 pixels per inch).
    BOOL CreatePointFont(int pointSizeTenths, LPCSTR faceName, CDC* dc = nullptr);
    // lfHeight holds tenths of a point and is converted as above.
    BOOL CreatePointFontIndirect(const LOGFONT* font, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const;
    operator HFONT() const { return m_hObject; }
};

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    // A 32-bit picture of the size, black.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // bitsPerPixel 32: `bits` holds 0x00RRGGBB pixels rows top first (or null
    // for black); other depths give a black picture of the size.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // Loads a BMP or PNG file; FALSE when it cannot be read.
    BOOL LoadBitmap(LPCSTR path);
    // Loads through the resource resolver (plat::SetBitmapResourceResolver).
    BOOL LoadBitmap(UINT resourceId);
    int GetBitmap(BITMAP* bitmap) const;
    CSize GetBitmapDimension() const;
    operator HBITMAP() const { return m_hObject; }

    // Shares the pixels of a picture (drawing into the bitmap draws into it).
    BOOL AttachPicture(const plat::Picture& picture);
    // The pixels of the bitmap (shared); null picture when empty.
    plat::Picture GetPicture() const;
};

class CRgn : public CGdiObject {
public:
    CRgn() = default;
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreateEllipticRgnIndirect(const RECT* rect);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // The region must exist (create it first, e.g. CreateRectRgn(0,0,0,0)).
    // Returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    int CopyRgn(const CRgn* source);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT p) const;
    BOOL RectInRegion(const RECT* rect) const;
    int OffsetRgn(int dx, int dy);
    int GetRgnBox(RECT* rect) const;
    BOOL EqualRgn(const CRgn* other) const;
    operator HRGN() const { return m_hObject; }
};

// ---------------------------------------------------------------------------
// Device context
// ---------------------------------------------------------------------------
class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory device context; it draws into the bitmap selected into it (a
    // 1 x 1 picture until one is). The argument is only for compatibility.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // A memory device context over a picture (the picture's pixels are drawn).
    BOOL CreatePictureDC(const plat::Picture& picture);
    // The picture currently drawn into (null when the DC is not created).
    plat::Picture GetPicture() const;

    // Selection: each returns the object selected before (null on failure).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    int SelectObject(CRgn* region); // as SelectClipRgn
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Attributes.
    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetROP2(int mode);
    int GetROP2() const;
    int SetPolyFillMode(int mode);
    int GetPolyFillMode() const;
    int GetDeviceCaps(int index) const;

    // Coordinates: device = logical - window origin + viewport origin.
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const;

    // State stack: SaveDC returns a level (> 0); RestoreDC(-1) restores the
    // last, RestoreDC(n) the level n (dropping the ones above).
    int SaveDC();
    BOOL RestoreDC(int savedLevel);

    // Clipping (rectangles in logical coordinates). Return the region kind.
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect);
    int ExcludeClipRect(int left, int top, int right, int bottom);
    int ExcludeClipRect(const RECT* rect);
    int SelectClipRgn(CRgn* region); // null: no clipping
    int GetClipBox(RECT* rect) const;
    BOOL PtVisible(int x, int y) const;

    // Lines.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const;
    BOOL Polyline(const POINT* points, int count);
    BOOL PolyPolyline(const POINT* points, const DWORD* counts, int runs);
    BOOL Arc(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Arc(const RECT* rect, POINT start, POINT end);
    // Line from the current position to the arc's start, the arc, and the
    // current position moves to the arc's end.
    BOOL ArcTo(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd);

    // Filled shapes (outline with the pen, inside with the brush).
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(const RECT* rect);
    BOOL RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const RECT* rect);
    BOOL Polygon(const POINT* points, int count);
    BOOL Pie(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd);
    BOOL Chord(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd);

    // Rectangle fills (no outline).
    void FillRect(const RECT* rect, CBrush* brush);
    // Also sets the background colour to the colour, as the original does.
    void FillSolidRect(const RECT* rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FrameRect(const RECT* rect, CBrush* brush);
    void InvertRect(const RECT* rect);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);

    // Pixels.
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF SetPixel(POINT p, COLORREF colour) { return SetPixel(p.x, p.y, colour); }
    BOOL SetPixelV(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    // Text. A count of -1 means "up to the terminating zero". Characters are
    // single bytes in Latin-1.
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, const char* text);
    BOOL TextOut(int x, int y, const std::string& text);
    // `rect` is filled with the background colour under ETO_OPAQUE and clips
    // under ETO_CLIPPED; `dx` (may be null) gives each character's advance.
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                    const int* dx = nullptr);
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text, const int* dx = nullptr);
    // Returns the height of the text drawn (or measured with DT_CALCRECT, which
    // also sets the rectangle's right and bottom and draws nothing).
    int DrawText(const char* text, int count, RECT* rect, UINT format);
    int DrawText(const std::string& text, RECT* rect, UINT format);
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const std::string& text) const;
    CSize GetOutputTextExtent(const char* text, int count) const { return GetTextExtent(text, count); }
    CSize GetOutputTextExtent(const std::string& text) const { return GetTextExtent(text); }
    BOOL GetTextExtentPoint32(const char* text, int count, SIZE* size) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    // Advance widths of the characters first..last into buffer[0..last-first].
    BOOL GetCharWidth(UINT first, UINT last, LPINT buffer) const;

    // Copies. The source may be this DC. Rops: SRCCOPY, SRCAND, SRCPAINT,
    // SRCINVERT and every other ternary code (the pattern is the brush colour).
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    // Nearest-pixel scaling; negative sizes mirror.
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                    DWORD rop);
    // Copies every source pixel that is not the transparent colour.
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, UINT transparentColour);

    // Recording of what is drawn (for tests). Start clears earlier records.
    void StartRecording();
    void StopRecording();
    bool IsRecording() const;
    const std::vector<plat::DrawRecord>& Records() const;
    void ClearRecords();

    HDC m_hDC = nullptr;

    // Layer-internal.
    struct Impl;
    Impl* GetImpl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};
