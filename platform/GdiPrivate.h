// Inside of the drawing layer: the toolkit objects behind the GDI handles.
// Only platform .cpp files include this header.
#pragma once

#include <QFont>
#include <QImage>
#include <QPolygon>
#include <QRawFont>
#include <QRegion>
#include <QString>

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Gdi.h"

namespace plat {

enum class GdiKind { Pen, Brush, Font, Bitmap, Region };

struct GdiObjectData {
    explicit GdiObjectData(GdiKind k);
    virtual ~GdiObjectData() = default;
    GdiKind kind;
    uint64_t id; // unique per created object
};

struct PenData : GdiObjectData {
    PenData() : GdiObjectData(GdiKind::Pen) {}
    int style = PS_SOLID; // PS_SOLID .. PS_INSIDEFRAME
    UINT fullStyle = PS_SOLID;
    int width = 1; // pixels, at least 1
    COLORREF colour = 0;
    bool geometric = false;
    std::vector<DWORD> userStyles;
};

struct BrushData : GdiObjectData {
    BrushData() : GdiObjectData(GdiKind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int hatch = 0;
};

// A font resolved to the toolkit: the font, its glyphs for the 256 Latin-1
// codes and whole-pixel advances, so that measured and drawn widths agree.
struct FontEngine {
    QFont font;
    QRawFont raw;
    std::array<quint32, 256> glyph{};
    std::array<int, 256> advance{};
    int ascent = 0;
    int descent = 0;
    int height = 0; // ascent + descent
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    bool fixedPitch = false;

    // Aliased picture of one character, drawn once and then copied: 1 where
    // the glyph covers the pixel; offsets from the pen position on the baseline.
    struct Mask {
        bool ready = false;
        int left = 0, top = 0, width = 0, height = 0;
        std::vector<uint8_t> bits;
        // The covered pixels as runs along the rows (row, first column,
        // column after the last), for a glyph drawn whole.
        struct Run {
            int16_t y, left, right;
        };
        std::vector<Run> runs;
    };
    const Mask& GlyphMask(unsigned char c) const;
    mutable std::mutex maskMutex;
    mutable std::array<Mask, 256> masks;
};

struct FontData : GdiObjectData {
    FontData() : GdiObjectData(GdiKind::Font) {}
    LOGFONT lf;
    // Resolved on first use (creating hundreds of rotated fonts stays cheap).
    const FontEngine& Engine() const;
    mutable std::shared_ptr<const FontEngine> engine;
    // The engine once resolved: read without the lock by every text drawn.
    mutable std::atomic<const FontEngine*> resolved{nullptr};
};

struct PictureData;

// The twin of a picture file drawn at twice its size beside it
// (SharperPicturePath), read on first use only: a window drawn at its full
// size never reads it.
struct SharperTwin {
    QString path;
    qint64 loadedKey = 0; // the loaded picture's pixels as read from the file
    std::once_flag read;
    std::shared_ptr<PictureData> picture; // null when there is none or its size is not twice the picture's
};

// A picture's pixels. A picture drawn at a scale holds `scale` device pixels
// per pixel of its size: the program draws in the picture's own pixels and
// the drawing lands at the device's resolution.
struct PictureData {
    QImage image;       // Format_RGB32, device pixels
    double scale = 1.0; // device pixels per picture pixel
    int width = 0;      // the picture's size at a scale (its image's at 1)
    int height = 0;
    std::shared_ptr<SharperTwin> twin; // pictures loaded from a file
    int Width() const { return scale == 1.0 ? image.width() : width; }
    int Height() const { return scale == 1.0 ? image.height() : height; }
    // The same picture drawn at twice the size, at a scale of 2, for a copy
    // into a picture drawn at a scale above 1: null unless this one was
    // loaded from a file that has a twin and is still as loaded (a picture
    // drawn on after loading no longer matches its twin).
    const PictureData* Sharper() const;
};

// A picture coordinate (an edge between pixels) in device pixels.
inline int DeviceEdge(int v, double scale)
{
    return scale == 1.0 ? v : static_cast<int>(std::lround(v * scale));
}
// The device pixel that stands for a picture pixel: the one under its centre.
inline int DevicePixel(int v, double scale)
{
    return scale == 1.0 ? v : static_cast<int>(std::floor((v + 0.5) * scale));
}
// A rectangle of picture coordinates in device pixels; regions alike.
QRect DeviceRectAt(const QRect& r, double scale);
QRegion DeviceRegionAt(const QRegion& r, double scale);
// The picture rectangle that covers a rectangle of device pixels.
QRect PictureRectAt(const QRect& device, double scale);

struct BitmapData : GdiObjectData {
    BitmapData() : GdiObjectData(GdiKind::Bitmap) {}
    std::shared_ptr<PictureData> picture;
};

struct RegionData : GdiObjectData {
    RegionData() : GdiObjectData(GdiKind::Region) {}
    QRegion region; // device coordinates
};

// The toolkit family drawn for a requested face ("Arial" -> "Liberation Sans").
QString ResolveFaceName(const char* face);

// The stock object of the index (WHITE_PEN, NULL_BRUSH, SYSTEM_FONT, ...), or
// null for an unknown index. The objects live for the whole run.
CGdiObject* StockObject(int index);

// The pixels of a picture, for the window half (drawing on the screen).
QImage& ImageOf(const Picture& picture);
// A picture holding a copy of the image (converted to 32 bits).
Picture PictureFromImage(const QImage& image);

// Region kind of a region: NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const QRegion& region);

// The points as a toolkit polygon.
QPolygon ToQPolygon(const POINT* points, int count);

} // namespace plat
