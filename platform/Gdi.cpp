// Device context over an off-screen picture, with the drawing rules of the
// desktop API the simulation was written for (see Gdi.h).
#include "platform/GdiPrivate.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <unordered_map>
#include <utility>

using namespace plat;

namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
// A COLORREF keeps red in its lowest byte, while a 32-bit picture pixel keeps blue there, so a
// colour must pass through here before it is stored. qRgb also sets the top byte to 255: RGB(255,
// 0, 0), which is 0x000000FF, becomes the pixel 0xFFFF0000.
QRgb ToQRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The pixels of a slanting one-pixel line from a to b (device points), as the
// toolkit's aliased line steps them: the ends in 26.6 fixed point, the step
// along the minor axis in 16.16, one pixel for each whole step along the
// major axis from the lower end up to the higher one left out. Those inside
// `area` are set to `value`.
void StepLine(QImage& image, QPoint a, QPoint b, const QRect& area, uint32_t value)
{
    // bits() gives the image its own copy of pixels shared with another QImage, so the pointer is
    // taken once, before any pixel is written, and stays good for the whole walk.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto put = [&](int x, int y) {
        if (area.contains(x, y))
            reinterpret_cast<uint32_t*>(bits + y * stride)[x] = value;
    };
    // The quotient n / d in 16.16. Up to 0x7fff the numerator times 65536 still fits an int; above
    // that the product is formed in 64 bits. For n = 192 and d = 640 the result is 19660, about
    // 0.3 of a pixel for each step.
    const auto divide = [](int n, int d) {
        return std::abs(n) > 0x7fff ? static_cast<int>(static_cast<int64_t>(n) * (1 << 16) / d) : n * (1 << 16) / d;
    };
    int x1 = a.x() * 64, y1 = a.y() * 64, x2 = b.x() * 64, y2 = b.y() * 64;
    // The axis with the longer reach is walked one pixel at a time, so the line has no gaps; a
    // line at exactly 45 degrees takes the second branch. Both branches first swap the ends into
    // rising order, so a line and its reverse set the same pixels.
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int step = divide(x2 - x1, y2 - y1);
        // Times 1024 turns 26.6 into 16.16 (64 * 1024 = 65536), the unit of the step added to it
        // below.
        int x = x1 * (1 << 10);
        int y = (y1 + 32) >> 6;
        const int end = (y2 + 32) >> 6;
        if (y == end)
            return;
        // A rising line starts half a step further on, a falling one exactly on its end. From (0,
        // 0) to (3, 10) the step is 19660 and x starts at 9830; shifted down by 16, rows 0 to 9
        // get columns 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, and row 10 is left out.
        x += ((y * 64) + (step > 0 ? 32 : 0) - y1) * step >> 6;
        do {
            put(x >> 16, y);
            x += step;
        } while (++y < end);
    } else {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        // The divisor can't be zero: SlantingLine, which calls this, is given lines whose ends
        // differ on both axes, and after the swap x2 lies above x1.
        const int step = divide(y2 - y1, x2 - x1);
        int y = y1 * (1 << 10);
        int x = (x1 + 32) >> 6;
        const int end = (x2 + 32) >> 6;
        if (x == end)
            return;
        y += ((x * 64) + (step > 0 ? 32 : 0) - x1) * step >> 6;
        do {
            put(x, y >> 16);
            y += step;
        } while (++x < end);
    }
}
COLORREF FromQRgb(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The turned text drawn so far: each text's ink at its angle, in a picture
// whose top-left corner lies at (left, top) from the text's reference point.
// Turned glyphs are drawn by the font engine for each angle; the compass
// labels alone turn to some thirty angles, more than its own store keeps.
struct RotatedInk {
    QImage mask; // opaque where the ink is
    int left = 0;
    int top = 0;
};

// Normalised rectangle (left <= right, top <= bottom).
QRect NormRect(int l, int t, int r, int b)
{
    if (r < l)
        std::swap(l, r);
    if (b < t)
        std::swap(t, b);
    // The right and bottom given are excluded, as in a RECT, so the size is the plain difference.
    // NormRect(10, 0, 4, 5) is the rectangle at (4, 0) of 6 by 5 pixels, whose right() is 9.
    return QRect(l, t, r - l, b - t);
}

// QRect::right() and bottom() name the last pixel inside, while a RECT names the first one
// outside, so the far edges are formed from the size. The rectangle at (4, 0) of 6 by 5 becomes
// {4, 0, 10, 5}.
RECT ToRECT(const QRect& r)
{
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Result of a ternary raster operation on one pixel (pattern, source, destination).
inline uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d)
{
    // The listed codes are shortcuts for the general loop below and give the same result; this
    // runs once for each pixel of a copy, so the common operations avoid the eight-turn loop.
    switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x33: return ~s;
    case 0x55: return ~d;
    case 0xF0: return p;
    case 0x5A: return p ^ d;
    case 0x44: return s & ~d;
    case 0x11: return ~(s | d);
    case 0xC0: return p & s;
    case 0xBB: return ~s | d;
    default: break;
    }
    // The code is a truth table: its bit i is the result for the pattern bit i & 4, the source bit
    // i & 2 and the destination bit i & 1. Each set bit adds the pixels' bits where that
    // combination holds. Code 0x22 has bits 1 and 5 set, giving (~p & ~s & d) | (p & ~s & d),
    // which is ~s & d.
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1))
            continue;
        const uint32_t tp = (i & 4) ? p : ~p;
        const uint32_t ts = (i & 2) ? s : ~s;
        const uint32_t td = (i & 1) ? d : ~d;
        out |= tp & ts & td;
    }
    return out;
}

inline bool RopUsesSource(uint8_t code)
{
    // Table entries that differ in the source bit alone lie two places apart, so the source
    // matters when the entries for source 1, shifted down by two, differ from those for source 0.
    // 0xF0 gives 0x30 on both sides and needs no source; 0xCC gives 0x33 against 0 and needs one.
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// The part of a picture resampled smoothly to a size, kept by the picture's
// contents (the key of its image changes whenever its pixels are written),
// the part and the size.
const QImage& ResampledCopy(const QImage& source, const QRect& part, const QSize& size)
{
    struct Key {
        qint64 image;
        int x, y, w, h, width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const
        {
            size_t h = std::hash<qint64>()(k.image);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height})
                h = (h ^ static_cast<size_t>(v)) * 0x100000001B3ull;
            return h;
        }
    };
    // One store serves all device contexts of the process. Its map keeps references to its
    // elements valid while it grows, but the clearing below ends them, so a caller must finish
    // with the returned picture before it asks for another.
    static std::unordered_map<Key, QImage, KeyHash> kept;
    static size_t keptBytes = 0;
    constexpr size_t kKeptBytes = 64u << 20;
    const Key key{source.cacheKey(), part.x(), part.y(), part.width(), part.height(), size.width(), size.height()};
    if (const auto it = kept.find(key); it != kept.end())
        return it->second;
    QImage copy = source.copy(part).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The caller copies whole rows of 32-bit pixels, so the result must be in that layout whatever
    // format the smooth scaling gave back.
    copy = copy.convertToFormat(QImage::Format_RGB32);
    const size_t bytes = static_cast<size_t>(copy.sizeInBytes());
    // The whole store is emptied when the next picture would take it past 64 MB, so no order of
    // use has to be tracked. A single picture larger than that is still kept, until the next one
    // is added.
    if (keptBytes + bytes > kKeptBytes) {
        kept.clear();
        keptBytes = 0;
    }
    keptBytes += bytes;
    return kept.emplace(key, std::move(copy)).first->second;
}

} // namespace

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------
struct CDC::Impl {
    // All that SaveDC copies and RestoreDC puts back. A selected object is held twice: the plain
    // pointer is what a later selection hands back to the caller, and the shared data is what
    // drawing reads, which lives on while this state or a saved copy of it holds it.
    struct State {
        CGdiObject* penObj = nullptr;
        std::shared_ptr<PenData> pen;
        CGdiObject* brushObj = nullptr;
        std::shared_ptr<BrushData> brush;
        CGdiObject* fontObj = nullptr;
        std::shared_ptr<FontData> font;
        CGdiObject* bitmapObj = nullptr;
        std::shared_ptr<BitmapData> bitmap;
        COLORREF text = RGB(0, 0, 0);
        COLORREF bk = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        UINT align = TA_LEFT | TA_TOP;
        int rop2 = R2_COPYPEN;
        int fillMode = ALTERNATE;
        POINT viewportOrg{};
        POINT windowOrg{};
        POINT current{};
        // False means the whole picture may be drawn and `clip` isn't looked at. True with an
        // empty region means nothing may be drawn, so emptiness of the region alone can't stand
        // for "no clip".
        bool clipped = false;
        QRegion clip; // device coordinates
    };

    bool created = false;
    State st;
    std::vector<State> saved;
    CBitmap defaultBitmap; // the 1 x 1 picture of a fresh memory DC
    CBitmap pictureBitmap; // the bitmap of CreatePictureDC
    bool recording = false;
    std::vector<DrawRecord> records;

    // What the toolkit's drawing of a line or shape covers, kept by the
    // drawing's kind, its geometry, the origin and the kinds of pen and
    // brush: the displays draw the same lines and shapes frame after frame
    // (rose ticks, scales, symbols), and the toolkit's stroke of one costs
    // many times the copy of its pixels. The pen's and the brush's pixels are
    // kept apart and set in their colours.
    struct Span {
        int y, left, right; // right excluded
    };
    struct Coverage {
        enum class State { Seen, Kept, Refused } state = State::Seen; // seen once: drawn by the toolkit
        std::vector<Span> pen, brush;
    };
    // Mixes the numbers of the key in their order; two keys that meet in one hash are still told
    // apart by the vector's own comparison.
    struct CoverageKeyHash {
        size_t operator()(const std::vector<int>& key) const
        {
            size_t h = 0xCBF29CE484222325ull;
            for (int v : key)
                h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
            return h;
        }
    };
    static constexpr size_t kKeptCoverages = 4096;
    std::unordered_map<std::vector<int>, Coverage, CoverageKeyHash> keptCoverages;
    QSize coverageFor; // the size of the picture the kept coverages were taken on

    QImage* Image() const { return st.bitmap && st.bitmap->picture ? &st.bitmap->picture->image : nullptr; }
    // A logical coordinate becomes a device one by adding the viewport origin and taking off the
    // window origin. With a viewport origin of 100 and a window origin of 10, logical x 25 lands
    // at 115. At other scales the sum is multiplied afterwards, so both origins count in the
    // picture's unscaled pixels.
    int Dx() const { return st.viewportOrg.x - st.windowOrg.x; }
    int Dy() const { return st.viewportOrg.y - st.windowOrg.y; }
    // Device pixels per pixel of the picture drawn into (ScaledPicture). At
    // 1 every drawing is exact to the pixel and the fast paths below serve;
    // at another scale the toolkit draws the picture's pixels scaled.
    double Scale() const { return st.bitmap && st.bitmap->picture ? st.bitmap->picture->scale : 1.0; }
    bool Scaled() const { return Scale() != 1.0; }
    QRect DeviceRect(const QRect& logical) const { return DeviceRectAt(logical.translated(Dx(), Dy()), Scale()); }
    // The device pixel standing for a logical one.
    QPoint DevicePoint(int x, int y) const
    {
        return QPoint(DevicePixel(x + Dx(), Scale()), DevicePixel(y + Dy(), Scale()));
    }
    // Device pixels of a reach of logical ones.
    int DeviceReach(int pixels) const { return Scaled() ? static_cast<int>(std::ceil(pixels * Scale())) : pixels; }

    // The area that may be drawn, in device coordinates.
    QRegion Visible() const
    {
        // Without a picture the result is an empty region, so tests against it fail and fills do
        // nothing.
        const QImage* image = Image();
        const QRect bounds = image ? image->rect() : QRect();
        return st.clipped ? st.clip.intersected(bounds) : QRegion(bounds);
    }

    // Calls f with each part of a device rectangle that may be drawn: the
    // rectangle held to the picture and, with a clip, cut by it (no region is
    // built without one).
    template <class F> void ForVisible(const QRect& deviceRect, F f) const
    {
        const QImage* image = Image();
        if (!image)
            return;
        // Each rectangle handed on is non-empty and lies inside the picture. The callbacks rely on
        // this and write to memory without a bounds test of their own, so this step must stay
        // ahead of both calls of f.
        const QRect bounded = deviceRect.intersected(image->rect());
        if (bounded.isEmpty())
            return;
        if (!st.clipped) {
            f(bounded);
            return;
        }
        for (const QRect& r : st.clip.intersected(bounded))
            f(r);
    }

    const FontEngine& Font() const { return st.font->Engine(); }

    // --- painting ---
    bool BeginPaint(QPainter& p) const
    {
        // On failure the painter is left inactive and the caller must not draw with it. A DC that
        // was never created, or has no usable picture, ends here, and that is how most drawing
        // calls come to return FALSE.
        QImage* image = Image();
        if (!created || !image || image->isNull() || !p.begin(image))
            return false;
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        // The clip is held in device coordinates and the painter reads a region in its current
        // coordinates, so it must be set before the scale and the translation.
        if (st.clipped)
            p.setClipRegion(st.clip);
        // Scaling first and translating second makes the painter add the origin to a point and
        // then multiply, the same order as DeviceRect uses.
        if (Scaled())
            p.scale(Scale(), Scale());
        p.translate(Dx(), Dy());
        return true;
    }
    // A stroke of a pen covers the pixels right of and below its line, as
    // the toolkit's one-pixel lines do; scaled, its width is centred on the
    // line, so it moves by half a pixel to cover the same ones.
    void StrokeAlign(QPainter& p) const
    {
        if (Scaled())
            p.translate(0.5, 0.5);
    }

    // Colour the pen or brush leaves under the binary raster operation; sets
    // the painter's composition mode. False when nothing is to be drawn.
    bool ApplyRop2(QPainter& p, COLORREF& colour) const
    {
        // The two constant modes replace the colour and keep ordinary painting; the others keep
        // the colour and let the painter combine it with the pixels below. R2_COPYPEN needs
        // neither.
        switch (st.rop2) {
        case R2_NOP: return false;
        case R2_BLACK: colour = RGB(0, 0, 0); break;
        case R2_WHITE: colour = RGB(255, 255, 255); break;
        case R2_COPYPEN: break;
        case R2_NOTCOPYPEN: p.setCompositionMode(QPainter::RasterOp_NotSource); break;
        case R2_XORPEN: p.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
        case R2_NOTXORPEN: p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
        case R2_NOT: p.setCompositionMode(QPainter::RasterOp_NotDestination); break;
        case R2_MERGEPEN: p.setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
        case R2_MASKPEN: p.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
        case R2_NOTMERGEPEN: p.setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination); break;
        case R2_NOTMASKPEN: p.setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination); break;
        case R2_MASKNOTPEN: p.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination); break;
        case R2_MASKPENNOT: p.setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
        case R2_MERGENOTPEN: p.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination); break;
        case R2_MERGEPENNOT: p.setCompositionMode(QPainter::RasterOp_SourceOrNotDestination); break;
        default: break;
        }
        return true;
    }

    // The modes in which the painter combines bits with the picture, and after which FixAlpha has
    // to run. Copying, black and white write opaque colours. R2_NOP is counted here as well, where
    // the repair changes nothing that is opaque already.
    bool RasterOpMode() const { return st.rop2 != R2_COPYPEN && st.rop2 != R2_BLACK && st.rop2 != R2_WHITE; }

    // True when nothing drawn within the logical bounds (grown by the pen's
    // reach) can land in the area that may be drawn: a shape wholly off the
    // picture or outside the clip is left out instead of being drawn clipped
    // away (a recording DC still records it).
    bool OutOfSight(const QRect& logicalBounds) const
    {
        // Without a picture the answer is "in sight", so that the caller goes on to BeginPaint and
        // reports its failure instead of a success.
        const QImage* image = Image();
        if (!image)
            return false;
        // A pen of width 0 counts as one pixel, which gives a reach of 2 * 1 + 2 = 4 on each side;
        // a width of 5 gives 12.
        const int reach = DeviceReach(2 * std::max(1, st.pen->width) + 2);
        // The clip's bounding box stands for the clip, so the test errs towards drawing: a shape
        // in a hole of the clip is still handed to the toolkit, which then cuts it away.
        const QRect area = st.clipped ? st.clip.boundingRect().intersected(image->rect()) : image->rect();
        return !DeviceRect(logicalBounds).adjusted(-reach, -reach, reach, reach).intersects(area);
    }

    // Raster operations may clear the unused top byte; keep pixels opaque.
    void FixAlpha(const QRect& logicalBounds) const
    {
        QImage* image = Image();
        if (!image)
            return;
        // The drawing may have touched pixels outside its bounds by the pen's width. The clip
        // needn't be asked for, since setting the top byte leaves the colour of a pixel as it is.
        const int reach = DeviceReach(st.pen->width + 2);
        const QRect r = DeviceRect(logicalBounds).adjusted(-reach, -reach, reach, reach).intersected(image->rect());
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image->scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                row[x] |= 0xFF000000u;
        }
    }

    QPen MakePen(COLORREF colour) const
    {
        const PenData& pen = *st.pen;
        // Returned before any width or dash is set; the shapes test for the same style themselves,
        // since a missing outline also changes the size of the inside.
        if (pen.style == PS_NULL)
            return QPen(Qt::NoPen);
        QPen q(ToQColor(colour));
        q.setWidth(pen.width);
        if (pen.width <= 1 && !pen.geometric) {
            // One-pixel lines leave out their last pixel.
            q.setCapStyle(Qt::FlatCap);
            q.setJoinStyle(Qt::MiterJoin);
        } else if (pen.geometric) {
            // The cap and the join come from the full style word, as `style` holds the line style
            // alone. Values that are neither square nor flat, neither bevel nor mitre, fall to
            // round.
            const UINT cap = pen.fullStyle & PS_ENDCAP_MASK;
            const UINT join = pen.fullStyle & PS_JOIN_MASK;
            q.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
            q.setJoinStyle(join == PS_JOIN_BEVEL   ? Qt::BevelJoin
                           : join == PS_JOIN_MITER ? Qt::MiterJoin
                                                   : Qt::RoundJoin);
        } else {
            q.setCapStyle(Qt::RoundCap);
            q.setJoinStyle(Qt::RoundJoin);
        }
        // Cosmetic styled pens wider than one pixel draw solid.
        if (pen.width <= 1 || pen.geometric) {
            // Qt counts dashes in pen widths, so for a one-pixel pen these are pixels: PS_DASH
            // draws 18 and skips 6. A style that isn't listed leaves the list empty and the line
            // solid.
            QList<qreal> dashes;
            switch (pen.style) {
            case PS_DASH: dashes = {18, 6}; break;
            case PS_DOT: dashes = {3, 3}; break;
            case PS_DASHDOT: dashes = {9, 6, 3, 6}; break;
            case PS_DASHDOTDOT: dashes = {9, 3, 3, 3, 3, 3}; break;
            default: break;
            }
            // User lengths are in pixels and are divided by the width, as Qt multiplies them by it
            // again: 8 and 4 with a pen 4 wide become 2 and 1. A length of 0 is raised to one
            // pixel.
            if (pen.geometric && !pen.userStyles.empty()) {
                dashes.clear();
                for (DWORD v : pen.userStyles)
                    dashes.append(std::max<qreal>(v, 1) / pen.width);
                // Qt takes a pattern as pairs of dash and gap, so a list of odd length gets its
                // last entry once more.
                if (dashes.size() % 2)
                    dashes.append(dashes.back());
            } else if (pen.geometric) {
                // PS_DASH becomes 6 widths drawn and 2 skipped; a pen 3 wide so draws 18 pixels
                // and skips 6, and a wider one stretches its dashes in proportion.
                for (qreal& d : dashes)
                    d /= 3.0; // geometric dashes are in units of the width
            }
            if (!dashes.isEmpty())
                q.setDashPattern(dashes);
        }
        return q;
    }

    QBrush MakeBrush(COLORREF colour) const
    {
        const BrushData& brush = *st.brush;
        if (brush.style == BS_NULL)
            return QBrush(Qt::NoBrush);
        if (brush.style == BS_HATCHED) {
            static const Qt::BrushStyle hatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                                   Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            // The clamp keeps a hatch number outside 0 to 5 from reading past the table. FillRect
            // holds the same table for brushes given to it directly, so a change here belongs
            // there too.
            return QBrush(ToQColor(colour), hatch[std::clamp(brush.hatch, 0, 5)]);
        }
        return QBrush(ToQColor(colour));
    }

    void SetHatchBackground(QPainter& p) const
    {
        // A hatched brush paints its lines alone; the gaps take the background colour in OPAQUE
        // mode and keep the picture in TRANSPARENT mode. Other brushes leave the painter as it is.
        if (st.brush->style == BS_HATCHED && st.bkMode == OPAQUE) {
            p.setBackgroundMode(Qt::OpaqueMode);
            p.setBackground(QBrush(ToQColor(st.bk)));
        }
    }

    // --- recording ---
    DrawRecord& Record(DrawKind kind)
    {
        // The record is a snapshot of the attributes at the time of the call, so later selections
        // don't alter it. The returned reference is for filling in the geometry at once: the next
        // record may move the vector's storage.
        DrawRecord r;
        r.kind = kind;
        r.penColour = st.pen->colour;
        r.penWidth = st.pen->width;
        r.penStyle = st.pen->style;
        r.penId = st.pen->id;
        r.brushColour = st.brush->colour;
        r.brushNull = st.brush->style == BS_NULL;
        r.brushId = st.brush->id;
        r.rop2 = st.rop2;
        r.textColour = st.text;
        r.bkColour = st.bk;
        r.bkMode = st.bkMode;
        r.textAlign = st.align;
        records.push_back(std::move(r));
        return records.back();
    }

    void RecordShape(DrawKind kind, const QRect& rect, std::vector<POINT> points = {})
    {
        if (!recording)
            return;
        DrawRecord& r = Record(kind);
        r.rect = ToRECT(rect);
        r.points = std::move(points);
    }

    void RecordPoints(DrawKind kind, const POINT* pts, int count)
    {
        if (!recording)
            return;
        DrawRecord& r = Record(kind);
        r.points.assign(pts, pts + count);
        // The bounding box of a point list includes its largest coordinates, so one is added to
        // get the excluded edges of a RECT. Points (2, 3) and (7, 5) give {2, 3, 8, 6}.
        const QRect b = ToQPolygon(pts, count).boundingRect();
        r.rect = RECT{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
    }

    // --- shapes ---
    enum class Shape { Rect, RoundRect, Ellipse, Pie, Chord };

    BOOL DrawShape(Shape shape, int x1, int y1, int x2, int y2, int a = 0, int b = 0, int xs = 0, int ys = 0,
                   int xe = 0, int ye = 0);

    BOOL DrawArc(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, bool lineFromCurrent);
    // An open line through the points (Polyline) or the filled shape they
    // bound (Polygon).
    BOOL DrawPoints(const POINT* points, int count, bool filled);

    BOOL Text(int x, int y, const char* text, int count, const int* dx, UINT options, const RECT* rect, bool useAlign);
    // The kept ink of a turned text (drawn on first use).
    static const RotatedInk& InkOf(const FontEngine& font, const LOGFONT& lf, double angle, const unsigned char* bytes,
                                   int count, const int* dx, int left, int top, int width, int height);

    void FillDeviceRect(const QRect& deviceRect, uint8_t rop, uint32_t pattern);
    // One colour into a device rectangle inside the picture: the first row
    // set pixel by pixel, the others copied from it (a block copy is several
    // times faster than a pixel loop on the screen-sized fills of a frame).
    static void FillPixels(QImage& image, const QRect& r, uint32_t value)
    {
        uchar* bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        // The rectangle must not be empty: a negative width would turn into a huge unsigned count.
        // ForVisible passes no empty ones, and Text tests for them before it calls directly.
        const size_t width = static_cast<size_t>(r.width());
        auto* first = reinterpret_cast<uint32_t*>(bits + r.top() * stride) + r.left();
        std::fill_n(first, width, value);
        for (int y = r.top() + 1; y <= r.bottom(); ++y)
            std::memcpy(reinterpret_cast<uint32_t*>(bits + y * stride) + r.left(), first, width * 4);
    }
    // A line of a one-pixel solid pen drawn over the pixels, as the toolkit
    // lays it: a level or upright one from the lower end up to the higher one
    // left out (a line of no length as its one pixel), a slanting one whose
    // ends both lie in the picture stepped as the toolkit steps it. False
    // (nothing drawn) for any other line or pen, which the toolkit draws.
    // Most lines of the displays are of these kinds, and a painter for each
    // costs many times the pixels.
    bool OnePixelLine(const POINT& from, const POINT& to)
    {
        // Drawing over the pixels knows one kind of pen: solid, cosmetic, at most one pixel wide
        // and copying its colour. Dashes, caps and raster operations need the painter.
        const PenData& pen = *st.pen;
        if (pen.style != PS_SOLID || pen.width > 1 || pen.geometric || st.rop2 != R2_COPYPEN)
            return false;
        if (from.x != to.x && from.y != to.y)
            return SlantingLine(from, to);
        // Far beyond the picture the toolkit's own clipping is left to it.
        constexpr int kReach = 1 << 15;
        if (std::abs(from.x) > kReach || std::abs(from.y) > kReach || std::abs(to.x) > kReach ||
            std::abs(to.y) > kReach)
            return false;
        QImage* image = Image();
        if (!image || image->isNull())
            return false;
        // The excluded end is always the one with the higher coordinate, whichever way the line is
        // drawn. From (10, 5) to (4, 5) left is 4, right 10 and bottom 6, which sets columns 4 to
        // 9 of row 5. From (4, 5) to itself right becomes 5, so the single pixel is set.
        const int left = std::min(from.x, to.x);
        const int top = std::min(from.y, to.y);
        const int right = std::max(left + 1, static_cast<int>(std::max(from.x, to.x)));
        const int bottom = std::max(top + 1, static_cast<int>(std::max(from.y, to.y)));
        const uint32_t value = ToQRgb(pen.colour);
        ForVisible(DeviceRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))),
                   [&](const QRect& r) { FillPixels(*image, r, value); });
        // True means the line is dealt with, even when the clip hid all of it; the caller then
        // doesn't try another way of drawing.
        return true;
    }
    // Draws a line or shape from the kept coverage of the toolkit's drawing
    // of it: the second time it comes, drawn by `draw` on a black picture of
    // the same size under the same origin (the pen white, the brush a marker
    // colour), its covered spans kept, and set then and afterwards in the
    // pen's and brush's colours within the clip. `key` names the drawing and
    // its geometry; `bounds` holds it in logical coordinates. False (nothing
    // drawn) the first time, with a raster operation, a hatched brush, or a
    // drawing whose pen may reach the picture's edge: the toolkit draws those.
    template <class Draw> bool DrawKept(std::vector<int> key, const QRect& bounds, bool withBrush, Draw draw)
    {
        const PenData& pen = *st.pen;
        const BrushData& brush = *st.brush;
        if (st.rop2 != R2_COPYPEN || (withBrush && brush.style != BS_SOLID && brush.style != BS_NULL))
            return false;
        QImage* image = Image();
        if (!image || image->isNull())
            return false;
        // The box is the bounds with room for the pen, in device pixels. It has to lie wholly in
        // the picture, so the coverage taken from it is the full drawing and not one cut at an
        // edge.
        const int reach = DeviceReach(std::max(1, pen.width) + 2);
        const QRect box = DeviceRect(bounds).adjusted(-reach, -reach, reach, reach);
        if (!image->rect().contains(box))
            return false;
        // The key is made of ints, so the bits of the scale go in as two of them. Two scales then
        // match when they are exactly equal, with no rounding between.
        int scaleKey[2] = {0, 0};
        const double scale = Scale();
        static_assert(sizeof scaleKey == sizeof scale);
        std::memcpy(scaleKey, &scale, sizeof scale);
        // Whatever decides which pixels are covered must be in the key, or a drawing would appear
        // with another one's pixels. The colours are left out on purpose: they are applied when
        // the spans are set, so a symbol that changes colour uses the same entry. -1 marks a
        // drawing without an inside.
        key.insert(key.end(), {Dx(), Dy(), pen.style, static_cast<int>(pen.fullStyle), pen.width, pen.geometric ? 1 : 0,
                               withBrush ? static_cast<int>(brush.style) : -1, scaleKey[0], scaleKey[1]});
        for (DWORD v : pen.userStyles)
            key.push_back(static_cast<int>(v));
        // The size isn't part of the key; the store serves one size at a time and starts afresh
        // when the DC draws on a picture of another size.
        if (coverageFor != image->size()) {
            coverageFor = image->size();
            keptCoverages.clear();
        }
        auto kept = keptCoverages.find(key);
        if (kept == keptCoverages.end()) {
            // A drawing seen for the first time is the toolkit's: only one
            // that comes again (the same frame after frame) is worth keeping.
            if (keptCoverages.size() >= kKeptCoverages)
                keptCoverages.clear();
            // The entry starts in the state Seen and the caller draws by its usual way. The second
            // call with this key takes the coverage, and later ones go straight to setting the
            // spans.
            keptCoverages.emplace(std::move(key), Coverage{});
            return false;
        }
        if (kept->second.state == Coverage::State::Refused)
            return false;
        if (kept->second.state == Coverage::State::Seen) {
            // Drawn on a black picture of the box's size, moved by whole
            // pixels: the toolkit steps it as it would in place.
            QImage scratch(box.size(), QImage::Format_RGB32);
            scratch.fill(kScratchBlack);
            {
                // The painter lives in a block of its own so that it has finished with the scratch
                // picture before the pixels are read.
                QPainter p(&scratch);
                p.setRenderHint(QPainter::Antialiasing, false);
                p.setRenderHint(QPainter::TextAntialiasing, false);
                // The box is in device pixels, so this shift must come before the scale; it moves
                // the box's corner to (0, 0). The scale and the origin after it are those of
                // BeginPaint.
                p.translate(-box.left(), -box.top());
                if (Scaled())
                    p.scale(Scale(), Scale());
                p.translate(Dx(), Dy());
                if (pen.style != PS_NULL)
                    StrokeAlign(p);
                // White for the pen and RGB(0, 0, 1) for the brush come out as kScratchPen and
                // kScratchBrush. With antialiasing off no mixed colours are expected, so each
                // pixel tells which of the two reached it last.
                p.setPen(MakePen(RGB(255, 255, 255)));
                p.setBrush(withBrush ? MakeBrush(RGB(0, 0, 1)) : QBrush(Qt::NoBrush));
                draw(p);
            }
            Coverage coverage;
            coverage.state = Coverage::State::Kept;
            bool known = true;
            const int width = box.width();
            for (int y = 0; y < box.height(); ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(scratch.constScanLine(y));
                for (int x = 0; x < width; ++x) {
                    const uint32_t value = row[x];
                    if (value == kScratchBlack)
                        continue;
                    // A run of equal pixels becomes one span. The inner loop stops on the first
                    // pixel that differs, so x is taken back by one for the step of the outer
                    // loop. For two pen pixels and then a brush pixel, the first span is 0 to 2
                    // and the scan goes on at 2.
                    const int left = x;
                    while (x < width && row[x] == value)
                        ++x;
                    --x;
                    // The spans are stored in the picture's device coordinates, so setting them
                    // later needs no further shift.
                    const Span span{y + box.top(), left + box.left(), x + 1 + box.left()};
                    if (value == kScratchPen)
                        coverage.pen.push_back(span);
                    else if (value == kScratchBrush)
                        coverage.brush.push_back(span);
                    else
                        known = false;
                }
            }
            if (!known) {
                // A colour of its own (none is expected): the toolkit draws it.
                kept->second.state = Coverage::State::Refused;
                return false;
            }
            // The iterator is still good here: nothing was added to the store since it was found,
            // and the drawing callback works on the painter alone.
            kept->second = std::move(coverage);
        }
        const Coverage& coverage = kept->second;
        const uint32_t penValue = ToQRgb(pen.colour);
        const uint32_t brushValue = ToQRgb(brush.colour);
        ForVisible(box, [&](const QRect& r) {
            uchar* bits = image->bits();
            const qsizetype stride = image->bytesPerLine();
            // A scratch pixel had one colour, so the two lists share no pixel and their order
            // doesn't matter. Both are cut to each visible rectangle, by row first and then by
            // column; r.right() is included, hence the one added to match the excluded end of a
            // span.
            for (const auto& [spans, value] :
                 {std::pair<const std::vector<Span>&, uint32_t>{coverage.brush, brushValue},
                  std::pair<const std::vector<Span>&, uint32_t>{coverage.pen, penValue}})
                for (const Span& span : spans) {
                    if (span.y < r.top() || span.y > r.bottom())
                        continue;
                    const int left = std::max(span.left, r.left());
                    const int right = std::min(span.right, r.right() + 1);
                    if (left < right)
                        std::fill(reinterpret_cast<uint32_t*>(bits + span.y * stride) + left,
                                  reinterpret_cast<uint32_t*>(bits + span.y * stride) + right, value);
                }
        });
        return true;
    }
    // These three must agree with the fill and with the pen and brush colours DrawKept gives the
    // scratch picture: opaque black, opaque white and opaque RGB(0, 0, 1). They must also differ
    // from each other, or the scan couldn't part outline, inside and ground.
    static constexpr uint32_t kScratchBlack = 0xFF000000u;
    static constexpr uint32_t kScratchPen = 0xFFFFFFFFu;
    static constexpr uint32_t kScratchBrush = 0xFF000001u;
    bool SlantingLine(const POINT& from, const POINT& to)
    {
        // At another scale one logical pixel isn't one device pixel, so the stepping, which sets
        // single pixels, doesn't apply.
        QImage* image = Image();
        if (!image || image->isNull() || Scaled())
            return false;
        const QPoint a(from.x + Dx(), from.y + Dy());
        const QPoint b(to.x + Dx(), to.y + Dy());
        // The toolkit cuts a line at the picture's edge before stepping it,
        // which moves its steps: such lines are left to it.
        if (!image->rect().contains(a) || !image->rect().contains(b))
            return false;
        const uint32_t value = ToQRgb(st.pen->colour);
        const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
        // The line is walked from its true ends once for each visible rectangle, and the pixels
        // outside it are dropped. The clip therefore never shifts the steps: a line cut by it has
        // the same pixels as the whole line.
        ForVisible(box, [&](const QRect& r) { StepLine(*image, a, b, r, value); });
        return true;
    }
    // Solid fill of a logical rectangle, clipped, straight into the pixels.
    void FillSolid(const QRect& logical, COLORREF colour)
    {
        // The pointer needs no test of its own, since ForVisible doesn't call the lambda when
        // there is no picture.
        QImage* image = Image();
        const uint32_t value = ToQRgb(colour);
        ForVisible(DeviceRect(logical), [&](const QRect& r) { FillPixels(*image, r, value); });
    }
    // Solid fill of a device region (already clipped).
    void FillRegion(const QRegion& region, uint32_t colour)
    {
        // The colour is a finished pixel value from ToQRgb, not a COLORREF, and the region must
        // already lie within the picture.
        QImage* image = Image();
        for (const QRect& r : region)
            FillPixels(*image, r, colour);
    }
    BOOL Blit(int x, int y, int w, int h, const Impl* src, int xs, int ys, int ws, int hs, DWORD rop, bool transparent,
              COLORREF transparentColour, bool stretch);
};

namespace {

// Angle in degrees (counter-clockwise on the screen, 0 = 3 o'clock) of the
// point of an ellipse whose ray from the centre passes through (x, y), in the
// ellipse's own parameter so that the toolkit's arc starts on that ray.
double RayAngle(const QRectF& box, double x, double y)
{
    // Both offsets are divided by the half axes, which turns the ellipse into a circle before the
    // angle is taken. In a box of 200 by 100 the corner (200, 0) lies at 100 / 100 across and 50 /
    // 50 up, so the angle is 45, though the ray itself rises by about 26.6 degrees. The y offset
    // is negated because screen rows grow downwards.
    const double cx = box.center().x();
    const double cy = box.center().y();
    // A box without width or height would divide by zero; the tiny lower bound keeps the quotient
    // finite.
    const double a = std::max(box.width() / 2.0, 1e-9);
    const double b = std::max(box.height() / 2.0, 1e-9);
    const double dx = x - cx;
    const double dy = y - cy;
    // The centre has no ray; it counts as 3 o'clock.
    if (dx == 0 && dy == 0)
        return 0;
    return std::atan2(-dy / b, dx / a) * 180.0 / std::numbers::pi;
}

// The inverse of RayAngle: the parameter angle back to a point on the ellipse. In the 200 by 100
// box at (0, 0), 45 degrees gives about (170.7, 14.6), which lies on the ray from the centre to
// (200, 0).
QPointF PointAt(const QRectF& box, double degrees)
{
    const double t = degrees * std::numbers::pi / 180.0;
    return QPointF(box.center().x() + box.width() / 2.0 * std::cos(t),
                   box.center().y() - box.height() / 2.0 * std::sin(t));
}

// Start angle and counter-clockwise sweep (0 < sweep <= 360) of an arc.
void ArcAngles(const QRectF& box, int xs, int ys, int xe, int ye, double& start, double& sweep)
{
    start = RayAngle(box, xs, ys);
    const double end = RayAngle(box, xe, ye);
    // Both angles lie between -180 and 180, so 720 keeps the sum positive and fmod brings it below
    // 360. From 12 o'clock (90) to 3 o'clock (0) the sum is 630 and the sweep 270, the long way
    // round counter-clockwise.
    sweep = std::fmod(end - start + 720.0, 360.0);
    if (sweep < 1e-9)
        sweep = 360.0; // equal rays: the whole ellipse
}

} // namespace

BOOL CDC::Impl::DrawShape(Shape shape, int x1, int y1, int x2, int y2, int a, int b, int xs, int ys, int xe, int ye)
{
    const QRect box = NormRect(x1, y1, x2, y2);
    const auto record = [&] {
        if (!recording)
            return;
        // The table is indexed by the value of Shape, so both must keep the same order.
        static const DrawKind kinds[] = {DrawKind::Rect, DrawKind::RoundRect, DrawKind::Ellipse, DrawKind::Pie,
                                         DrawKind::Chord};
        std::vector<POINT> pts;
        if (shape == Shape::Pie || shape == Shape::Chord)
            pts = {POINT{xs, ys}, POINT{xe, ye}};
        RecordShape(kinds[(int)shape], box, std::move(pts));
    };
    if (created && OutOfSight(box)) {
        record();
        return TRUE;
    }
    const bool nullPen = st.pen->style == PS_NULL;
    // The shape covers left..right-1 and top..bottom-1; without a pen the
    // inside is one pixel smaller still, as the original draws it.
    QRect r = box.adjusted(0, 0, -1, -1);
    // Qt centres a wide stroke on the line, so the rectangle shrinks until the whole stroke stays
    // within the box. For a box 20 wide and a pen of 4 the inset is 2 on the left and 1 on the
    // right: the left line at 2 covers 0 to 3, the right one at 18 covers 16 to 19.
    if (st.pen->style == PS_INSIDEFRAME && st.pen->width > 1) {
        const int inset = st.pen->width / 2;
        r = r.adjusted(inset, inset, -(st.pen->width - 1 - inset), -(st.pen->width - 1 - inset));
    }
    const auto paint = [&](QPainter& p) {
        // An empty box, or one too small for the inset, has a negative size by now and draws
        // nothing. A size of 0 is still drawn, as a shape one pixel across.
        if (r.width() < 0 || r.height() < 0)
            return;
        switch (shape) {
        case Shape::Rect:
            // The inside without an outline covers r.width() pixels: Rectangle(0, 0, 10, 10) has r
            // 9 wide and fills columns 0 to 8. With a one-pixel pen the outline adds the last
            // column, and 0 to 9 are covered.
            if (nullPen)
                p.fillRect(QRect(r.left(), r.top(), r.width(), r.height()), p.brush());
            else
                p.drawRect(r);
            break;
        // The corner sizes are the full width and height of the corner's ellipse, while Qt wants
        // its radii.
        case Shape::RoundRect: p.drawRoundedRect(QRectF(r), a / 2.0, b / 2.0); break;
        case Shape::Ellipse: p.drawEllipse(r); break;
        case Shape::Pie:
        case Shape::Chord: {
            double start = 0, sweep = 0;
            ArcAngles(QRectF(r), xs, ys, xe, ye, start, sweep);
            // Qt takes angles in sixteenths of a degree, counter-clockwise from 3 o'clock: 45
            // degrees is 720.
            const int s16 = (int)std::lround(start * 16);
            const int w16 = (int)std::lround(sweep * 16);
            if (shape == Shape::Pie)
                p.drawPie(r, s16, w16);
            else
                p.drawChord(r, s16, w16);
            break;
        }
        }
    };
    // The first number names the kind of drawing. Shapes use 10 to 14, LineTo 1, DrawPoints 20 and
    // 21 and DrawArc 30 and 31, so equal coordinates of different drawings can't meet in one
    // entry. A new kind needs a number of its own.
    if (created && DrawKept({10 + static_cast<int>(shape), x1, y1, x2, y2, a, b, xs, ys, xe, ye}, box, true, paint)) {
        record();
        return TRUE;
    }
    QPainter p;
    if (!BeginPaint(p))
        return FALSE;
    COLORREF penColour = st.pen->colour;
    COLORREF brushColour = st.brush->colour;
    if (!ApplyRop2(p, penColour))
        return TRUE;
    // In the two constant modes the inside takes the same black or white as the outline; the
    // brush's own colour would otherwise show through.
    if (st.rop2 == R2_BLACK || st.rop2 == R2_WHITE)
        brushColour = penColour;
    p.setPen(MakePen(penColour));
    p.setBrush(MakeBrush(brushColour));
    SetHatchBackground(p);
    if (!nullPen)
        StrokeAlign(p);
    paint(p);
    // The painter is ended before FixAlpha writes to the same pixels directly.
    p.end();
    if (RasterOpMode())
        FixAlpha(box);
    record();
    return TRUE;
}

BOOL CDC::Impl::DrawPoints(const POINT* points, int count, bool filled)
{
    // One point makes no line, and a missing list counts as failure. Two points are enough here
    // for a filled shape as well as for a line.
    if (!points || count < 2)
        return FALSE;
    const QPolygon poly = ToQPolygon(points, count);
    if (created && OutOfSight(poly.boundingRect())) {
        RecordPoints(filled ? DrawKind::Polygon : DrawKind::Polyline, points, count);
        return TRUE;
    }
    const auto paint = [&](QPainter& p) {
        if (filled)
            p.drawPolygon(poly, st.fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        else
            p.drawPolyline(poly);
    };
    if (created) {
        // The fill mode can change which pixels of a crossing outline are inside, so it is part of
        // the key for a polygon and 0 for an open line. The count keeps the points from being
        // confused with the numbers DrawKept adds after them.
        std::vector<int> key{filled ? 21 : 20, filled ? st.fillMode : 0, count};
        key.reserve(key.size() + 2 * static_cast<size_t>(count) + 8);
        for (int i = 0; i < count; ++i)
            key.insert(key.end(), {static_cast<int>(points[i].x), static_cast<int>(points[i].y)});
        if (DrawKept(std::move(key), poly.boundingRect(), filled, paint)) {
            RecordPoints(filled ? DrawKind::Polygon : DrawKind::Polyline, points, count);
            return TRUE;
        }
    }
    QPainter p;
    if (!BeginPaint(p))
        return FALSE;
    COLORREF penColour = st.pen->colour; // the raster mode may change it
    if (ApplyRop2(p, penColour)) {
        p.setPen(MakePen(penColour));
        if (st.pen->style != PS_NULL)
            StrokeAlign(p);
        if (filled) {
            // The two constant-colour modes fill with the pen's colour too.
            const bool constant = st.rop2 == R2_BLACK || st.rop2 == R2_WHITE;
            p.setBrush(MakeBrush(constant ? penColour : st.brush->colour));
            SetHatchBackground(p);
        }
        paint(p);
    }
    p.end();
    if (RasterOpMode())
        FixAlpha(poly.boundingRect());
    RecordPoints(filled ? DrawKind::Polygon : DrawKind::Polyline, points, count);
    return TRUE;
}

BOOL CDC::Impl::DrawArc(int x1, int y1, int x2, int y2, int xs, int ys, int xe, int ye, bool lineFromCurrent)
{
    const QRect box = NormRect(x1, y1, x2, y2);
    // ArcTo also draws a line from the current position, so that point counts when deciding
    // whether anything can be seen; the arc alone may lie off the picture while its line crosses
    // it.
    const QRect reach = lineFromCurrent ? box.united(QRect(st.current.x, st.current.y, 1, 1)) : box;
    if (created && OutOfSight(reach)) {
        // An unseen arc must still move the current position, or the next LineTo would start from
        // the wrong place. The new position is the point where the end ray meets the ellipse,
        // rounded, and not the point (xe, ye) given by the caller.
        if (lineFromCurrent) {
            const QRectF r = QRectF(box.adjusted(0, 0, -1, -1));
            double start = 0, sweep = 0;
            ArcAngles(r, xs, ys, xe, ye, start, sweep);
            const QPointF to = PointAt(r, start + sweep);
            st.current = POINT{(LONG)std::lround(to.x()), (LONG)std::lround(to.y())};
        }
        RecordShape(DrawKind::Arc, box, {POINT{xs, ys}, POINT{xe, ye}});
        return TRUE;
    }
    const QRectF r = QRectF(box.adjusted(0, 0, -1, -1));
    double start = 0, sweep = 0;
    ArcAngles(r, xs, ys, xe, ye, start, sweep);
    const QPointF from = PointAt(r, start);
    const QPointF to = PointAt(r, start + sweep);
    const POINT current = st.current;
    const auto paint = [&](QPainter& p) {
        if (lineFromCurrent)
            p.drawLine(QPointF(current.x, current.y), from);
        p.drawArc(r, (int)std::lround(start * 16), (int)std::lround(sweep * 16));
    };
    // The current position goes into the key for ArcTo alone. A plain arc doesn't depend on it,
    // and would miss its kept coverage after each MoveTo if it were included.
    if (created && DrawKept({lineFromCurrent ? 31 : 30, x1, y1, x2, y2, xs, ys, xe, ye, lineFromCurrent ? current.x : 0,
                             lineFromCurrent ? current.y : 0},
                            reach, false, paint)) {
        if (lineFromCurrent)
            st.current = POINT{(LONG)std::lround(to.x()), (LONG)std::lround(to.y())};
        RecordShape(DrawKind::Arc, box, {POINT{xs, ys}, POINT{xe, ye}});
        return TRUE;
    }
    QPainter p;
    if (!BeginPaint(p))
        return FALSE;
    COLORREF colour = st.pen->colour;
    if (ApplyRop2(p, colour)) {
        p.setPen(MakePen(colour));
        p.setBrush(Qt::NoBrush);
        StrokeAlign(p);
        paint(p);
    }
    p.end();
    if (RasterOpMode())
        FixAlpha(box);
    // The position is moved after the drawing, as the connecting line starts at the old one. If
    // BeginPaint failed, it has stayed where it was.
    if (lineFromCurrent)
        st.current = POINT{(LONG)std::lround(to.x()), (LONG)std::lround(to.y())};
    RecordShape(DrawKind::Arc, box, {POINT{xs, ys}, POINT{xe, ye}});
    return TRUE;
}

namespace {

// The glyphs of a text, its underline and its strike-out, in the painter's
// turned frame from the text cell's top-left corner.
void DrawTurnedInk(QPainter& p, const FontEngine& font, const LOGFONT& lf, const unsigned char* bytes, int count,
                   const int* dx, int left, int top, int width, const QColor& colour)
{
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(count);
    positions.reserve(count);
    // The pen position runs from glyph to glyph by the caller's spacing where there is one, else
    // by the font's advance. With advances of 7 and 5 three glyphs start at 0, 7 and 12. The run
    // is placed on the baseline, the ascent below the cell's top.
    int pen = 0;
    for (int i = 0; i < count; ++i) {
        glyphs.append(font.glyph[bytes[i]]);
        positions.append(QPointF(pen, 0));
        pen += dx ? dx[i] : font.advance[bytes[i]];
    }
    QGlyphRun run;
    run.setRawFont(font.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    p.setPen(colour);
    p.drawGlyphRun(QPointF(left, top + font.ascent), run);
    // The line is at least one pixel thick, so it doesn't vanish with small fonts. The strike-out
    // lies a third of the ascent above the baseline: with an ascent of 12 it starts 8 below the
    // cell's top.
    const int thick = std::max(1, (int)std::lround(font.raw.lineThickness()));
    if (lf.lfUnderline)
        p.fillRect(
            QRect(left, top + font.ascent + std::max(1, (int)std::lround(font.raw.underlinePosition())), width, thick),
            colour);
    if (lf.lfStrikeOut)
        p.fillRect(QRect(left, top + font.ascent - font.ascent / 3, width, thick), colour);
}

std::unordered_map<std::string, RotatedInk>& InkStore()
{
    // One store for all device contexts; it is made at the first call and lives to the end of the
    // program.
    static std::unordered_map<std::string, RotatedInk> store;
    return store;
}
constexpr size_t kInkStoreSize = 512;

} // namespace

const RotatedInk& CDC::Impl::InkOf(const FontEngine& font, const LOGFONT& lf, double angle, const unsigned char* bytes,
                                   int count, const int* dx, int left, int top, int width, int height)
{
    char head[LF_FACESIZE + 160];
    // The head holds what shapes the ink besides the characters. The angle is printed in
    // hexadecimal floating point, which loses no digits, and the engine's address parts fonts of
    // equal description. The text colour is missing because the mask holds coverage alone.
    std::snprintf(head, sizeof head, "%s|%d|%d|%d|%d|%d|%d|%a|%d|%d|%d|%d|%p|", lf.lfFaceName, (int)lf.lfHeight,
                  (int)lf.lfWidth, (int)lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, angle, left, top,
                  width, height, static_cast<const void*>(&font));
    std::string key(head);
    // The characters and the spacing go in as raw bytes with their lengths given, so a zero byte
    // among them doesn't end the key.
    key.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    if (dx)
        key.append(reinterpret_cast<const char*>(dx), sizeof(int) * static_cast<size_t>(count));
    auto& store = InkStore();
    if (const auto it = store.find(key); it != store.end())
        return it->second;
    // A full store is emptied at once. This ends references returned earlier, so Text copies the
    // ink it asked for before the next text is drawn.
    if (store.size() >= kInkStoreSize)
        store.clear();

    QTransform turn;
    // Qt turns clockwise on a screen whose rows grow downwards, and an escapement turns
    // counter-clockwise, hence the minus sign, here and at the painter below.
    turn.rotate(-angle);
    // The cell is widened by the font height on each side, since glyphs may reach beyond their
    // advance. It is then turned, and the upright box around it gets two more pixels for rounding.
    // Ink outside this box would be lost.
    const QRect box = turn.mapRect(QRectF(left, top, width, height).adjusted(-height, -height, height, height))
                          .toAlignedRect()
                          .adjusted(-2, -2, 2, 2);
    RotatedInk ink;
    ink.left = box.left();
    ink.top = box.top();
    ink.mask = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
    ink.mask.fill(Qt::transparent);
    QPainter p(&ink.mask);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    // The shift puts the text's reference point at (-left, -top) of the mask, and the turn after
    // it goes round that point. Text places the mask by the same two numbers.
    p.translate(-box.left(), -box.top());
    p.rotate(-angle);
    DrawTurnedInk(p, font, lf, bytes, count, dx, left, top, width, Qt::white);
    p.end();
    return store.emplace(std::move(key), std::move(ink)).first->second;
}

BOOL CDC::Impl::Text(int x, int y, const char* text, int count, const int* dx, UINT options, const RECT* rect,
                     bool useAlign)
{
    if (!created || !Image())
        return FALSE;
    // A null text has no characters and may still fill its rectangle; a negative count means the
    // text ends at its zero byte.
    if (!text)
        count = 0;
    else if (count < 0)
        count = (int)std::strlen(text);
    const FontEngine& font = Font();
    const LOGFONT& lf = st.font->lf;
    // The font's tables are indexed by byte, and a plain char above 127 could be negative.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);

    int width = 0;
    for (int i = 0; i < count; ++i)
        width += dx ? dx[i] : font.advance[bytes[i]];
    const int height = font.height;

    // DrawText passes false here: it has worked out its positions itself, and the DC's alignment
    // must not shift them again.
    const UINT align = useAlign ? st.align : (TA_LEFT | TA_TOP);
    // With TA_UPDATECP the caller's coordinates are ignored and the text starts at the current
    // position, which is moved on below.
    if (align & TA_UPDATECP) {
        x = st.current.x;
        y = st.current.y;
    }
    int left = 0; // offsets of the cell from the reference point, before rotation
    // TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so the masked
    // value is compared as a whole; testing the single bit would take centred text for
    // right-aligned. A centred width of 15 gives an offset of -7.
    if ((align & TA_CENTER) == TA_CENTER)
        left = -width / 2;
    else if ((align & TA_CENTER) == TA_RIGHT)
        left = -width;
    int top = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = -font.ascent;
    else if ((align & TA_BASELINE) == TA_BOTTOM)
        top = -height;
    // Left-aligned text moves the position to its right end, right-aligned text to its left end,
    // so the next text joins on. Centred text leaves it alone.
    if (align & TA_UPDATECP) {
        if ((align & TA_CENTER) == TA_LEFT)
            st.current.x = x + width;
        else if ((align & TA_CENTER) == TA_RIGHT)
            st.current.x = x - width;
    }

    const double angle = lf.lfEscapement / 10.0;
    if (angle == 0 && !Scaled()) {
        // Level text: glyph pictures copied straight into the pixels.
        QImage* image = Image();
        const int cellX = x + left + Dx();
        const int cellY = y + top + Dy();
        const QRect cell(cellX, cellY, width, height);
        // Glyphs may reach outside their cell, so the ink is allowed one font height around it.
        // The background below is held to the cell itself.
        const QRect near = cell.adjusted(-height, -height, height, height);
        const QRect given = rect ? DeviceRect(NormRect(rect->left, rect->top, rect->right, rect->bottom)) : QRect();
        const uint32_t colour = ToQRgb(st.text);
        auto* bits = image->bits();
        const qsizetype stride = image->bytesPerLine();
        const int baseline = cellY + font.ascent;
        const auto drawInk = [&](const QRect& clip) {
            int pen = cellX;
            for (int i = 0; i < count; ++i) {
                const FontEngine::Mask& mask = font.GlyphMask(bytes[i]);
                const int gx = pen + mask.left;
                const int gy = baseline + mask.top;
                pen += dx ? dx[i] : font.advance[bytes[i]];
                const QRect whole(gx, gy, mask.width, mask.height);
                // A glyph wholly inside the clip is filled by its ready runs without a test for
                // each pixel. One that crosses an edge is set pixel by pixel from its mask further
                // down.
                if (clip.contains(whole)) {
                    for (const FontEngine::Mask::Run& run : mask.runs)
                        std::fill(reinterpret_cast<uint32_t*>(bits + (gy + run.y) * stride) + gx + run.left,
                                  reinterpret_cast<uint32_t*>(bits + (gy + run.y) * stride) + gx + run.right, colour);
                    continue;
                }
                const QRect glyphRect = whole.intersected(clip);
                if (glyphRect.isEmpty())
                    continue;
                for (int yy = glyphRect.top(); yy <= glyphRect.bottom(); ++yy) {
                    auto* row = reinterpret_cast<uint32_t*>(bits + yy * stride);
                    // The mask pointer is moved back by gx, so that the device column xx indexes
                    // it directly; the first column of the glyph, xx = gx, then reads the first
                    // byte of the mask row.
                    const uint8_t* m = mask.bits.data() + (size_t)(yy - gy) * mask.width - gx;
                    for (int xx = glyphRect.left(); xx <= glyphRect.right(); ++xx)
                        if (m[xx])
                            row[xx] = colour;
                }
            }
            if (count > 0 && (lf.lfUnderline || lf.lfStrikeOut)) {
                const int thick = std::max(1, (int)std::lround(font.raw.lineThickness()));
                if (lf.lfUnderline)
                    FillRegion(
                        QRegion(QRect(cellX, baseline + std::max(1, (int)std::lround(font.raw.underlinePosition())),
                                      width, thick))
                            .intersected(clip),
                        colour);
                if (lf.lfStrikeOut)
                    FillRegion(QRegion(QRect(cellX, baseline - font.ascent / 3, width, thick)).intersected(clip),
                               colour);
            }
        };
        if (!st.clipped) {
            // One rectangle: the areas are worked out without regions, as
            // most text is drawn.
            const QRect bounds = image->rect();
            // The order matters: the given rectangle is filled first, then the cell's background,
            // and the ink comes last, so no fill covers a letter. The branch with a clip follows
            // the same order.
            if (rect && (options & ETO_OPAQUE)) {
                const QRect opaque = bounds.intersected(given);
                if (!opaque.isEmpty())
                    FillPixels(*image, opaque, ToQRgb(st.bk));
            }
            QRect area = bounds;
            if (rect && (options & ETO_CLIPPED))
                area = area.intersected(given);
            area = area.intersected(near);
            if (st.bkMode == OPAQUE && count > 0) {
                const QRect opaque = area.intersected(cell);
                if (!opaque.isEmpty())
                    FillPixels(*image, opaque, ToQRgb(st.bk));
            }
            if (!area.isEmpty())
                drawInk(area);
        } else {
            const QRegion visible = Visible();
            if (rect && (options & ETO_OPAQUE))
                FillRegion(visible.intersected(given), ToQRgb(st.bk));
            QRegion area = visible;
            if (rect && (options & ETO_CLIPPED))
                area = area.intersected(given);
            area = area.intersected(near);
            if (st.bkMode == OPAQUE && count > 0)
                FillRegion(area.intersected(cell), ToQRgb(st.bk));
            // A clip of several rectangles draws the text once for each of them. A glyph lying
            // across two is set in parts, and the parts join without overlap, as the rectangles of
            // a region don't overlap.
            for (const QRect& clip : area)
                drawInk(clip);
        }
    } else if (count > 0 && font.raw.isValid() && st.bkMode != OPAQUE && !(rect && (options & ETO_OPAQUE)) &&
               !Scaled()) {
        // Turned text: its ink, drawn once for its font, angle, text and
        // placement, is kept and copied in the text colour.
        const RotatedInk& ink = InkOf(font, lf, angle, bytes, count, dx, left, top, width, height);
        // The mask's offset from the reference point is added to the device position of that
        // point. Turning was done when the mask was made, so this is a plain copy in whole pixels.
        const int originX = x + Dx() + ink.left;
        const int originY = y + Dy() + ink.top;
        QRect bounds(originX, originY, ink.mask.width(), ink.mask.height());
        if (rect && (options & ETO_CLIPPED))
            bounds = bounds.intersected(DeviceRect(NormRect(rect->left, rect->top, rect->right, rect->bottom)));
        QImage* image = Image();
        const uint32_t colour = ToQRgb(st.text);
        ForVisible(bounds, [&](const QRect& r) {
            for (int yy = r.top(); yy <= r.bottom(); ++yy) {
                // As with the glyph masks, the row pointer is moved back by the origin so that the
                // device column indexes it. A top byte other than zero marks ink; the mask's white
                // is never shown.
                const auto* m = reinterpret_cast<const uint32_t*>(ink.mask.constScanLine(yy - originY)) - originX;
                auto* row = reinterpret_cast<uint32_t*>(image->scanLine(yy));
                for (int xx = r.left(); xx <= r.right(); ++xx)
                    if (m[xx] >> 24)
                        row[xx] = colour;
            }
        });
    } else {
        QPainter p;
        if (!BeginPaint(p))
            return FALSE;
        // The rectangle isn't turned with the text, so the fill and the clip must come before the
        // painter is moved and rotated.
        if (rect && (options & ETO_OPAQUE))
            p.fillRect(NormRect(rect->left, rect->top, rect->right, rect->bottom), ToQColor(st.bk));
        if (rect && (options & ETO_CLIPPED))
            p.setClipRect(NormRect(rect->left, rect->top, rect->right, rect->bottom), Qt::IntersectClip);
        p.translate(x, y);
        p.rotate(-angle); // escapement turns counter-clockwise on the screen
        // This fill comes after the turn, so the background lies at the text's angle, unlike the
        // given rectangle above.
        if (st.bkMode == OPAQUE && count > 0)
            p.fillRect(QRect(left, top, width, height), ToQColor(st.bk));
        if (count > 0 && font.raw.isValid() && Scale() < 1.0) {
            // Below 1:1 a glyph's strokes are thinner than a pixel: drawn with
            // pixels on or off they fall in or out whole and a glyph loses what
            // parts it from another (an 8's notches, a 0's corners). The text
            // is drawn as at 1:1 and shrunk, each pixel its share of the ink.
            const int pad = height;
            QImage ink(width + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
            ink.fill(Qt::transparent);
            {
                QPainter ip(&ink);
                ip.setRenderHint(QPainter::Antialiasing, false);
                ip.setRenderHint(QPainter::TextAntialiasing, false);
                ip.translate(pad - left, pad - top);
                DrawTurnedInk(ip, font, lf, bytes, count, dx, left, top, width, ToQColor(st.text));
            }
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRectF(left - pad, top - pad, ink.width(), ink.height()), ink);
        } else if (count > 0 && font.raw.isValid()) {
            DrawTurnedInk(p, font, lf, bytes, count, dx, left, top, width, ToQColor(st.text));
        }
        p.end();
    }

    // A call with neither characters nor a rectangle has drawn nothing and leaves no record. The
    // recorded rectangle is the cell before turning, and the recorded point is the one used, which
    // under TA_UPDATECP is the former current position.
    if (recording && (count > 0 || rect)) {
        DrawRecord& r = Record(DrawKind::Text);
        r.points = {POINT{x, y}};
        r.rect = RECT{x + left, y + top, x + left + width, y + top + height};
        r.text.assign(text ? text : "", (size_t)count);
        r.fontFace = lf.lfFaceName;
        r.fontHeight = lf.lfHeight;
        r.fontWeight = lf.lfWeight;
        r.fontEscapement = lf.lfEscapement;
        r.fontId = st.font->id;
        // Replaces the alignment that Record took from the DC, since DrawText places its lines
        // from the left and top whatever the DC says.
        r.textAlign = align;
    }
    return TRUE;
}

void CDC::Impl::FillDeviceRect(const QRect& deviceRect, uint8_t rop, uint32_t pattern)
{
    QImage* image = Image();
    if (!image)
        return;
    ForVisible(deviceRect, [&](const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(image->scanLine(y));
            // The source is passed as 0, so the operation must be one that doesn't use it; Blit
            // has tested this and InvertRect passes 0x55. The top byte is set afterwards because
            // an operation such as ~d would clear it.
            for (int x = r.left(); x <= r.right(); ++x)
                row[x] = Rop3(rop, pattern, 0, row[x]) | 0xFF000000u;
        }
    });
}

BOOL CDC::Impl::Blit(int x, int y, int w, int h, const Impl* src, int xs, int ys, int ws, int hs, DWORD rop,
                     bool transparent, COLORREF transparentColour, bool stretch)
{
    QImage* dest = Image();
    if (!created || !dest)
        return FALSE;
    // The third byte of the raster code is the truth table Rop3 works with: SRCCOPY, 0x00CC0020,
    // gives 0xCC.
    const uint8_t code = (uint8_t)((rop >> 16) & 0xFF);
    const bool needSource = transparent || RopUsesSource(code);
    const QImage* source = src ? src->Image() : nullptr;
    if (needSource && (!src || !src->created || !source))
        return FALSE;
    // A plain copy takes its source size from the destination, sign included. A negative width
    // then flips both sides below, and the two flips cancel, so such a copy isn't mirrored.
    if (!stretch) {
        ws = w;
        hs = h;
    }
    bool mirrorX = false, mirrorY = false;
    // A negative size runs from the given coordinate (included) to the left or up.
    if (w < 0) {
        // The given column is the last one covered. With x = 20 and w = -10 the rectangle starts
        // at 11 and is 10 wide, columns 11 to 20.
        x += w + 1;
        w = -w;
        mirrorX = !mirrorX;
    }
    if (h < 0) {
        y += h + 1;
        h = -h;
        mirrorY = !mirrorY;
    }
    if (ws < 0) {
        xs += ws + 1;
        ws = -ws;
        mirrorX = !mirrorX;
    }
    if (hs < 0) {
        ys += hs + 1;
        hs = -hs;
        mirrorY = !mirrorY;
    }
    if (w == 0 || h == 0 || (needSource && (ws == 0 || hs == 0)))
        return TRUE;

    // Recorded once the sizes are positive, in logical coordinates, and before the pixels are
    // looked at, so a copy that falls outside the picture is recorded too. A transparent copy has
    // no raster code and is marked with 0.
    if (recording) {
        DrawRecord& r = Record(DrawKind::Blit);
        r.rect = RECT{x, y, x + w, y + h};
        r.points = {POINT{xs, ys}};
        r.rop = transparent ? 0 : rop;
    }
    // From here on device pixels: pictures at other scales than 1 hold more
    // of them than the rectangles name.
    const QRect destRect = DeviceRect(QRect(x, y, w, h));
    if (destRect.isEmpty())
        return TRUE;
    uint32_t pattern = 0;
    if (st.brush->style != BS_NULL)
        pattern = ToQRgb(st.brush->colour);
    // Past this point the source is known to exist; PatBlt, which passes none, always leaves here.
    if (!needSource) {
        FillDeviceRect(destRect, code, pattern);
        return TRUE;
    }
    // Into a picture drawn larger than the source, from the source's sharper
    // twin where it has one.
    double srcScale = src->Scale();
    if (Scale() > srcScale)
        if (const PictureData* sharper = src->st.bitmap->picture->Sharper()) {
            source = &sharper->image;
            srcScale = sharper->scale;
        }
    // The source DC's own origin applies to the source corner, and the scale is that of the
    // picture chosen just above, so both must be settled first.
    const QRect srcRect = DeviceRectAt(QRect(xs, ys, ws, hs).translated(src->Dx(), src->Dy()), srcScale);
    if (srcRect.isEmpty())
        return TRUE;
    w = destRect.width();
    h = destRect.height();
    ws = srcRect.width();
    hs = srcRect.height();
    // A copy between pictures of two scales is a stretch, resampled smoothly
    // where it is a plain copy.
    const bool rescaled = srcScale != Scale();
    // Rounding at a scale can make the two sizes differ by a pixel even for a plain copy; it then
    // has to be treated as a stretch, or a column would be read beside the source part.
    stretch = stretch || ws != w || hs != h;

    const int sx0 = srcRect.left();
    const int sy0 = srcRect.top();
    // The source is read from a copy when it is the destination picture, so
    // overlapping copies read the pixels as they were before.
    QImage snapshot;
    // Comparing the pixel addresses also catches two image objects that share one block of pixels.
    if (source == dest || source->constBits() == dest->constBits()) {
        snapshot = source->copy();
        source = &snapshot;
    }
    const QRect srcBounds = source->rect();
    // The top byte is masked off here and again for each source pixel, so colours alone are
    // compared.
    const uint32_t key = ToQRgb(transparentColour) & 0x00FFFFFFu;
    // A stretch to the same size maps every pixel to itself: it is a copy.
    const bool oneToOne = !stretch || (ws == w && hs == h);
    const bool straight = !transparent && code == 0xCC && !mirrorX && !mirrorY;
    const bool plainCopy = straight && oneToOne;

    if (straight && rescaled) {
        // A picture copied into one of another scale: the copy is resampled
        // once for its size and kept, as the panels copy the same bitmaps
        // into the cockpit at every paint.
        const QImage& resampled = ResampledCopy(*source, QRect(sx0, sy0, ws, hs), destRect.size());
        ForVisible(destRect, [&](const QRect& r) {
            // The resampled picture has exactly the size of the destination rectangle, so a
            // visible row and column index it by their distance from the rectangle's corner.
            for (int dy = r.top(); dy <= r.bottom(); ++dy)
                std::memcpy(reinterpret_cast<uint32_t*>(dest->scanLine(dy)) + r.left(),
                            reinterpret_cast<const uint32_t*>(resampled.constScanLine(dy - destRect.top())) +
                                (r.left() - destRect.left()),
                            static_cast<size_t>(r.width()) * 4);
        });
        return TRUE;
    }
    if (straight && !oneToOne) {
        // A real stretch: the toolkit's scaled drawing, nearest pixel as the
        // stretch mode of a fresh device context samples, opaque.
        QPainter p(dest);
        // The painter has no transform here, so the region is in device coordinates as needed.
        // Source mode writes the pixels as they are, with no blending by their top byte.
        p.setClipRegion(Visible().intersected(destRect));
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, rescaled);
        p.drawImage(QRectF(destRect), *source, QRectF(sx0, sy0, ws, hs));
        return TRUE;
    }
    ForVisible(destRect, [&](const QRect& r) {
        uchar* const destBits = dest->bits();
        const qsizetype destStride = dest->bytesPerLine();
        for (int dy = r.top(); dy <= r.bottom(); ++dy) {
            const int j = dy - destRect.top();
            int sy;
            if (stretch) {
                // Samples at the middle of each destination pixel. Shrinking 4 rows to 2 takes
                // rows 1 and 3; enlarging 2 to 4 takes 0, 0, 1, 1. The products are formed in 64
                // bits, and a mirrored copy counts k from the far end.
                int k = (int)(((int64_t)j * 2 + 1) * hs / (2 * (int64_t)h));
                sy = sy0 + (mirrorY ? hs - 1 - k : k);
            } else {
                sy = sy0 + j;
            }
            // Rows and columns outside the source are skipped, so the destination keeps its pixels
            // there instead of being filled.
            if (sy < srcBounds.top() || sy > srcBounds.bottom())
                continue;
            const auto* srow = reinterpret_cast<const uint32_t*>(source->constScanLine(sy));
            auto* drow = reinterpret_cast<uint32_t*>(destBits + dy * destStride);
            if (plainCopy) {
                int a = r.left(), b = r.right();
                // The first and last destination columns are moved in to where the source has
                // pixels. With sx0 = -3 and the rectangle at 10, the first column becomes 13,
                // which reads source column 0.
                a = std::max(a, srcBounds.left() - sx0 + destRect.left());
                b = std::min(b, srcBounds.right() - sx0 + destRect.left());
                if (a <= b)
                    std::memcpy(drow + a, srow + (sx0 + a - destRect.left()), (size_t)(b - a + 1) * 4);
                continue;
            }
            for (int dxp = r.left(); dxp <= r.right(); ++dxp) {
                const int i = dxp - destRect.left();
                int sx;
                if (stretch) {
                    int k = (int)(((int64_t)i * 2 + 1) * ws / (2 * (int64_t)w));
                    sx = sx0 + (mirrorX ? ws - 1 - k : k);
                } else {
                    sx = sx0 + (mirrorX ? w - 1 - i : i);
                }
                if (sx < srcBounds.left() || sx > srcBounds.right())
                    continue;
                const uint32_t s = srow[sx];
                if (transparent) {
                    // Pixels of the key colour leave the destination untouched; the rest replace
                    // it.
                    if ((s & 0x00FFFFFFu) != key)
                        drow[dxp] = s | 0xFF000000u;
                } else {
                    drow[dxp] = Rop3(code, pattern, s, drow[dxp]) | 0xFF000000u;
                }
            }
        }
    });
    return TRUE;
}

// ---------------------------------------------------------------------------
// CDC
// ---------------------------------------------------------------------------
CDC::CDC() : m_impl(std::make_unique<Impl>()) {}

CDC::~CDC() = default;

namespace {
// Puts `object` in one of a DC's selection slots, giving back the object it
// replaces.
template <class Data> CGdiObject* PutInSlot(CGdiObject*& slot, std::shared_ptr<Data>& data, CGdiObject* object)
{
    // The slot and the data must change together: the first is handed back to callers, the second
    // is drawn with. The cast isn't checked, so the caller must have made sure the object's data
    // is of the slot's kind.
    CGdiObject* previous = slot;
    slot = object;
    data = std::static_pointer_cast<Data>(object->Data());
    return previous;
}
} // namespace

BOOL CDC::CreateCompatibleDC(CDC*)
{
    // A DC that exists is refused rather than reset; DeleteDC must come first.
    if (m_impl->created)
        return FALSE;
    m_impl->defaultBitmap.CreateCompatibleBitmap(nullptr, 1, 1);
    Impl::State& st = m_impl->st;
    // The attributes go back to their defaults and each slot gets an object, as the drawing code
    // reads pen, brush and font without testing them. The small bitmap must exist before it is
    // selected.
    st = Impl::State();
    PutInSlot(st.penObj, st.pen, StockObject(BLACK_PEN));
    PutInSlot(st.brushObj, st.brush, StockObject(WHITE_BRUSH));
    PutInSlot(st.fontObj, st.font, StockObject(SYSTEM_FONT));
    PutInSlot(st.bitmapObj, st.bitmap, &m_impl->defaultBitmap);
    m_impl->saved.clear();
    m_impl->created = true;
    m_hDC = m_impl.get();
    return TRUE;
}

BOOL CDC::CreatePictureDC(const plat::Picture& picture)
{
    // The null test comes first, so a null picture is refused without a DC having been created.
    if (picture.IsNull() || !CreateCompatibleDC(nullptr))
        return FALSE;
    m_impl->pictureBitmap.AttachPicture(picture);
    SelectObject(&m_impl->pictureBitmap);
    return TRUE;
}

plat::Picture CDC::GetPicture() const
{
    if (!m_impl->created || !m_impl->st.bitmap)
        return Picture();
    return Picture(m_impl->st.bitmap->picture);
}

BOOL CDC::DeleteDC()
{
    if (!m_impl->created)
        return FALSE;
    // The implementation is replaced as a whole, which also drops the saved states and the kept
    // coverages. The recording switch and the records are carried over, so a recording can go on
    // across a DC that is deleted and created again.
    const bool recording = m_impl->recording;
    auto records = std::move(m_impl->records);
    m_impl = std::make_unique<Impl>();
    m_impl->recording = recording;
    m_impl->records = std::move(records);
    m_hDC = nullptr;
    return TRUE;
}

// --- selection ---
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (!m_impl->created || !object || !object->Data())
        return nullptr;
    Impl::State& st = m_impl->st;
    switch (object->Data()->kind) {
    case GdiKind::Pen: return PutInSlot(st.penObj, st.pen, object);
    case GdiKind::Brush: return PutInSlot(st.brushObj, st.brush, object);
    case GdiKind::Font: return PutInSlot(st.fontObj, st.font, object);
    case GdiKind::Bitmap: return PutInSlot(st.bitmapObj, st.bitmap, object);
    // A region is copied into the clip and doesn't stay selected, so there is no former object to
    // give back, and null is returned even on success.
    case GdiKind::Region: SelectClipRgn(static_cast<CRgn*>(object)); return nullptr;
    }
    return nullptr;
}

namespace {
// Selects a typed object only when its data is of that kind, as GDI refuses a mismatched handle.
template <class Object> Object* SelectOfKind(CDC& dc, Object* object, GdiKind kind)
{
    // With the kind tested first, the object handed back comes from the slot of that same kind,
    // which is what makes the cast of the result right.
    if (!object || !object->Data() || object->Data()->kind != kind)
        return nullptr;
    return static_cast<Object*>(dc.SelectObject(static_cast<CGdiObject*>(object)));
}
} // namespace

CPen* CDC::SelectObject(CPen* pen)
{
    return SelectOfKind(*this, pen, GdiKind::Pen);
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    return SelectOfKind(*this, brush, GdiKind::Brush);
}

CFont* CDC::SelectObject(CFont* font)
{
    return SelectOfKind(*this, font, GdiKind::Font);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    return SelectOfKind(*this, bitmap, GdiKind::Bitmap);
}

int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectStockObject(int index)
{
    CGdiObject* stock = StockObject(index);
    return stock ? SelectObject(stock) : nullptr;
}

CPen* CDC::GetCurrentPen() const
{
    // The cast holds because this slot is filled by PutInSlot alone, with the stock pen or with an
    // object whose data is of the pen kind. The three getters below rest on the same rule.
    return static_cast<CPen*>(m_impl->st.penObj);
}
CBrush* CDC::GetCurrentBrush() const
{
    return static_cast<CBrush*>(m_impl->st.brushObj);
}
CFont* CDC::GetCurrentFont() const
{
    return static_cast<CFont*>(m_impl->st.fontObj);
}
CBitmap* CDC::GetCurrentBitmap() const
{
    return static_cast<CBitmap*>(m_impl->st.bitmapObj);
}

// --- attributes ---
namespace {
// Stores `value` in `field` when `valid`, giving back the old value, or 0
// (the failure value of every attribute setter) when not.
template <typename T> T SetAttribute(T& field, T value, bool valid = true)
{
    // A refused value leaves the field as it was. For the colours 0 is also black, so a caller
    // can't tell failure from a black colour, but those setters pass no condition and don't fail.
    return valid ? std::exchange(field, value) : T{0};
}
} // namespace

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return SetAttribute(m_impl->st.text, colour & 0x00FFFFFF);
}
COLORREF CDC::GetTextColor() const
{
    return m_impl->st.text;
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    return SetAttribute(m_impl->st.bk, colour & 0x00FFFFFF);
}
COLORREF CDC::GetBkColor() const
{
    return m_impl->st.bk;
}

int CDC::SetBkMode(int mode)
{
    return SetAttribute(m_impl->st.bkMode, mode, mode == OPAQUE || mode == TRANSPARENT);
}
int CDC::GetBkMode() const
{
    return m_impl->st.bkMode;
}

UINT CDC::SetTextAlign(UINT flags)
{
    return SetAttribute(m_impl->st.align, flags);
}
UINT CDC::GetTextAlign() const
{
    return m_impl->st.align;
}

int CDC::SetROP2(int mode)
{
    return SetAttribute(m_impl->st.rop2, mode, mode >= R2_BLACK && mode <= R2_WHITE);
}
int CDC::GetROP2() const
{
    return m_impl->st.rop2;
}

int CDC::SetPolyFillMode(int mode)
{
    return SetAttribute(m_impl->st.fillMode, mode, mode == ALTERNATE || mode == WINDING);
}
int CDC::GetPolyFillMode() const
{
    return m_impl->st.fillMode;
}

int CDC::GetDeviceCaps(int index) const
{
    const QImage* image = m_impl->Image();
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case HORZRES: return image ? m_impl->st.bitmap->picture->Width() : 0;
    case VERTRES: return image ? m_impl->st.bitmap->picture->Height() : 0;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
    }
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old(m_impl->st.viewportOrg);
    // The clip is stored in device coordinates, so moving an origin doesn't move it; what is drawn
    // afterwards shifts under a clip that stays in place.
    m_impl->st.viewportOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetViewportOrg() const
{
    return CPoint(m_impl->st.viewportOrg);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    const POINT o = m_impl->st.viewportOrg;
    return SetViewportOrg(o.x + dx, o.y + dy);
}
CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old(m_impl->st.windowOrg);
    m_impl->st.windowOrg = POINT{x, y};
    return old;
}
CPoint CDC::GetWindowOrg() const
{
    return CPoint(m_impl->st.windowOrg);
}

int CDC::SaveDC()
{
    if (!m_impl->created)
        return 0;
    // The level returned counts from 1 and is the number of states now held; 0 is left for
    // failure.
    m_impl->saved.push_back(m_impl->st);
    return (int)m_impl->saved.size();
}

BOOL CDC::RestoreDC(int savedLevel)
{
    auto& saved = m_impl->saved;
    const int count = (int)saved.size();
    // Negative levels count back from the latest. With three states saved, -1 is level 3 and -2 is
    // level 2. Level 0 is refused.
    const int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
    if (level < 1 || level > count)
        return FALSE;
    // Restoring a level drops it and those saved after it: level 2 of three brings back the second
    // state and leaves one. The copy has to come before the shrinking, which destroys it.
    m_impl->st = saved[(size_t)level - 1];
    saved.resize((size_t)level - 1);
    return TRUE;
}

// --- clipping ---
int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    if (!d.created)
        return ERROR;
    const QRect r = d.DeviceRect(NormRect(left, top, right, bottom));
    // The first clip is held to the picture, and later ones can only shrink it. The rectangle is
    // converted with the origin and scale of this moment.
    d.st.clip = d.st.clipped ? d.st.clip.intersected(r) : QRegion(r).intersected(d.Visible());
    d.st.clipped = true;
    return RegionKind(d.st.clip);
}
int CDC::IntersectClipRect(const RECT* rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    if (!d.created)
        return ERROR;
    const QRect r = d.DeviceRect(NormRect(left, top, right, bottom));
    // Starts from what is visible now, so without an earlier clip the rectangle is cut out of the
    // whole picture.
    d.st.clip = d.Visible().subtracted(r);
    d.st.clipped = true;
    return RegionKind(d.st.clip);
}
int CDC::ExcludeClipRect(const RECT* rect)
{
    return rect ? ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom) : ERROR;
}

int CDC::SelectClipRgn(CRgn* region)
{
    Impl& d = *m_impl;
    if (!d.created)
        return ERROR;
    if (!region) {
        // A null region takes the clip away and the whole picture can be drawn again; the result
        // then describes the picture's area.
        d.st.clipped = false;
        d.st.clip = QRegion();
        return RegionKind(d.Visible());
    }
    if (!region->Data() || region->Data()->kind != GdiKind::Region)
        return ERROR;
    // A copy: later changes to the region don't clip. Regions are in device
    // coordinates of a picture's own pixels.
    d.st.clip = DeviceRegionAt(static_cast<RegionData&>(*region->Data()).region, d.Scale());
    d.st.clipped = true;
    return RegionKind(d.st.clip);
}

int CDC::GetClipBox(RECT* rect) const
{
    const Impl& d = *m_impl;
    if (!rect || !d.created)
        return ERROR;
    const QRegion visible = d.Visible();
    // The box is brought back through the scale first and the origin second, the reverse of
    // DeviceRect, so it can be used directly as logical coordinates. An empty area gives a
    // rectangle of zeros and not a shifted one.
    const QRect box = PictureRectAt(visible.boundingRect(), d.Scale()).translated(-d.Dx(), -d.Dy());
    *rect = visible.isEmpty() ? RECT{} : ToRECT(box);
    return RegionKind(visible);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return m_impl->created && m_impl->Visible().contains(m_impl->DevicePoint(x, y)) ? TRUE : FALSE;
}

// --- lines ---
CPoint CDC::MoveTo(int x, int y)
{
    CPoint old(m_impl->st.current);
    m_impl->st.current = POINT{x, y};
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    return CPoint(m_impl->st.current);
}

BOOL CDC::LineTo(int x, int y)
{
    Impl& d = *m_impl;
    const POINT from = d.st.current;
    // NormRect leaves out its far edge, so one is added for the end point. A line out of sight
    // still moves the current position, as the next LineTo continues from there.
    if (d.created && d.OutOfSight(NormRect(from.x, from.y, x + 1, y + 1))) {
        d.st.current = POINT{x, y};
        if (d.recording) {
            const POINT pts[2] = {from, POINT{x, y}};
            d.RecordPoints(DrawKind::Line, pts, 2);
        }
        return TRUE;
    }
    const auto drawLine = [&](QPainter& p) { p.drawLine(from.x, from.y, x, y); };
    const QRect lineBounds(QPoint(std::min<int>(from.x, x), std::min<int>(from.y, y)),
                           QPoint(std::max<int>(from.x, x), std::max<int>(from.y, y)));
    // The cheapest way is tried first: direct pixels, then kept coverage, then a painter. The
    // first two draw nothing when they return false, so no pixel is drawn twice, which would
    // matter under an exclusive-or mode.
    if (d.created &&
        (d.OnePixelLine(from, POINT{x, y}) || d.DrawKept({1, from.x, from.y, x, y}, lineBounds, false, drawLine))) {
        d.st.current = POINT{x, y};
        if (d.recording) {
            const POINT pts[2] = {from, POINT{x, y}};
            d.RecordPoints(DrawKind::Line, pts, 2);
        }
        return TRUE;
    }
    QPainter p;
    if (!d.BeginPaint(p))
        return FALSE;
    // A copy of the pen's colour, since ApplyRop2 may replace it by black or white; the record
    // still shows the pen's own.
    COLORREF colour = d.st.pen->colour;
    if (d.ApplyRop2(p, colour)) {
        p.setPen(d.MakePen(colour));
        d.StrokeAlign(p);
        drawLine(p);
    }
    p.end();
    if (d.RasterOpMode())
        d.FixAlpha(NormRect(from.x, from.y, x + 1, y + 1));
    d.st.current = POINT{x, y};
    if (d.recording) {
        const POINT pts[2] = {from, POINT{x, y}};
        d.RecordPoints(DrawKind::Line, pts, 2);
    }
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    return m_impl->DrawPoints(points, count, false);
}

BOOL CDC::PolyPolyline(const POINT* points, const DWORD* counts, int runs)
{
    if (!points || !counts || runs <= 0)
        return FALSE;
    size_t at = 0;
    for (int i = 0; i < runs; ++i) {
        // A run of fewer than two points is passed over, not treated as an error, but its points
        // are still counted so that the next run starts at the right one. A run that fails ends
        // the call, and the earlier ones stay drawn.
        if (counts[i] >= 2 && !Polyline(points + at, (int)counts[i]))
            return FALSE;
        at += counts[i];
    }
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd)
{
    return m_impl->DrawArc(x1, y1, x2, y2, xStart, yStart, xEnd, yEnd, false);
}

BOOL CDC::Arc(const RECT* rect, POINT start, POINT end)
{
    return rect ? Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd)
{
    return m_impl->DrawArc(x1, y1, x2, y2, xStart, yStart, xEnd, yEnd, true);
}

// --- shapes ---
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return m_impl->DrawShape(Impl::Shape::Rect, x1, y1, x2, y2);
}
BOOL CDC::Rectangle(const RECT* rect)
{
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    return m_impl->DrawShape(Impl::Shape::RoundRect, x1, y1, x2, y2, cornerWidth, cornerHeight);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return m_impl->DrawShape(Impl::Shape::Ellipse, x1, y1, x2, y2);
}
BOOL CDC::Ellipse(const RECT* rect)
{
    return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd)
{
    return m_impl->DrawShape(Impl::Shape::Pie, x1, y1, x2, y2, 0, 0, xStart, yStart, xEnd, yEnd);
}
BOOL CDC::Chord(int x1, int y1, int x2, int y2, int xStart, int yStart, int xEnd, int yEnd)
{
    return m_impl->DrawShape(Impl::Shape::Chord, x1, y1, x2, y2, 0, 0, xStart, yStart, xEnd, yEnd);
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    return m_impl->DrawPoints(points, count, true);
}

// --- fills ---
void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    Impl& d = *m_impl;
    if (!rect || !brush || !brush->Data() || brush->Data()->kind != GdiKind::Brush)
        return;
    const auto& data = static_cast<const BrushData&>(*brush->Data());
    const QRect r = NormRect(rect->left, rect->top, rect->right, rect->bottom);
    QPainter p;
    // A solid brush goes straight to the pixels; the painter is begun by the second condition for
    // the other styles. A null brush gets as far as the painter and paints nothing. The selected
    // pen, brush and raster mode play no part.
    if (data.style == BS_SOLID && d.created && d.Image()) {
        d.FillSolid(r, data.colour);
    } else if (!d.BeginPaint(p)) {
        return;
    } else if (data.style == BS_HATCHED) {
        if (d.st.bkMode == OPAQUE)
            p.fillRect(r, ToQColor(d.st.bk));
        static const Qt::BrushStyle hatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::BDiagPattern,
                                               Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        p.fillRect(r, QBrush(ToQColor(data.colour), hatch[std::clamp(data.hatch, 0, 5)]));
    }
    if (p.isActive())
        p.end();
    if (d.recording) {
        DrawRecord& rec = d.Record(DrawKind::FillRect);
        rec.rect = *rect;
        // Record filled in the selected brush; these three put in the brush that was passed.
        rec.brushColour = data.colour;
        rec.brushNull = data.style == BS_NULL;
        rec.brushId = data.id;
    }
}

void CDC::FillSolidRect(const RECT* rect, COLORREF colour)
{
    Impl& d = *m_impl;
    if (!rect || !d.created)
        return;
    // The colour stays set as the DC's background colour afterwards, so a following opaque text is
    // drawn on it. This happens even when there is no picture to fill.
    SetBkColor(colour);
    if (!d.Image())
        return;
    d.FillSolid(NormRect(rect->left, rect->top, rect->right, rect->bottom), colour);
    if (d.recording) {
        DrawRecord& rec = d.Record(DrawKind::FillRect);
        rec.rect = *rect;
        rec.brushColour = colour & 0x00FFFFFF;
        rec.brushNull = false;
        rec.brushId = 0;
    }
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (!rect || !brush)
        return;
    const QRect r = NormRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    // The frame is four calls of FillRect, and each would leave a record. Recording is switched
    // off for them and put back as it was, and then one record is made for the frame as a whole.
    const bool recording = m_impl->recording;
    m_impl->recording = false;
    const LONG l = r.left(), t = r.top(), rr = r.left() + r.width(), b = r.top() + r.height();
    // One-pixel strips along the top, bottom, left and right, inside the rectangle. They overlap
    // at the corners, which does no harm as the same brush fills both.
    const RECT edges[4] = {{l, t, rr, t + 1}, {l, b - 1, rr, b}, {l, t, l + 1, b}, {rr - 1, t, rr, b}};
    for (const RECT& e : edges)
        FillRect(&e, brush);
    m_impl->recording = recording;
    if (recording && brush->Data()) {
        DrawRecord& rec = m_impl->Record(DrawKind::FillRect);
        rec.rect = *rect;
        rec.brushColour = static_cast<const BrushData&>(*brush->Data()).colour;
        rec.brushId = brush->Data()->id;
    }
}

void CDC::InvertRect(const RECT* rect)
{
    if (!rect || !m_impl->created)
        return;
    const QRect r = NormRect(rect->left, rect->top, rect->right, rect->bottom);
    // 0x55 is the operation ~d, so a second call on the same rectangle brings the colours back.
    // The pattern isn't used and is passed as 0.
    m_impl->FillDeviceRect(m_impl->DeviceRect(r), 0x55, 0);
    m_impl->RecordShape(DrawKind::FillRect, r);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    Impl& d = *m_impl;
    if (!region || !region->Data() || region->Data()->kind != GdiKind::Region || !brush || !brush->Data() ||
        brush->Data()->kind != GdiKind::Brush)
        return FALSE;
    QPainter p;
    if (!d.BeginPaint(p))
        return FALSE;
    const auto& data = static_cast<const BrushData&>(*brush->Data());
    p.resetTransform(); // regions are in device coordinates
    if (data.style != BS_NULL)
        for (const QRect& r : DeviceRegionAt(static_cast<const RegionData&>(*region->Data()).region, d.Scale()))
            p.fillRect(r, ToQColor(data.colour));
    p.end();
    if (d.recording) {
        DrawRecord& rec = d.Record(DrawKind::FillRect);
        rec.rect = ToRECT(static_cast<const RegionData&>(*region->Data()).region.boundingRect());
        rec.brushColour = data.colour;
        rec.brushId = data.id;
    }
    return TRUE;
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    const uint8_t code = (uint8_t)((rop >> 16) & 0xFF);
    // An operation that needs a source can't be done by a pattern fill. Refusing it here is what
    // lets a null source be passed on.
    if (RopUsesSource(code))
        return FALSE;
    return m_impl->Blit(x, y, width, height, nullptr, 0, 0, 0, 0, rop, false, 0, false);
}

// --- pixels ---
COLORREF CDC::SetPixel(int x, int y, COLORREF colour)
{
    Impl& d = *m_impl;
    QImage* image = d.Image();
    if (!d.created || !image)
        return CLR_INVALID;
    if (!d.Visible().contains(d.DevicePoint(x, y)))
        return CLR_INVALID;
    // At a scale above 1 a logical pixel is several device pixels, and all that may be drawn are
    // filled. The test above has looked at one of them.
    d.ForVisible(d.DeviceRect(QRect(x, y, 1, 1)), [&](const QRect& r) { Impl::FillPixels(*image, r, ToQRgb(colour)); });
    if (d.recording) {
        DrawRecord& rec = d.Record(DrawKind::Pixel);
        rec.points = {POINT{x, y}};
        rec.rect = RECT{x, y, x + 1, y + 1};
        rec.penColour = colour & 0x00FFFFFF;
    }
    return colour & 0x00FFFFFF;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF colour)
{
    return SetPixel(x, y, colour) != CLR_INVALID;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const Impl& d = *m_impl;
    const QImage* image = d.Image();
    if (!d.created || !image)
        return CLR_INVALID;
    // The device pixel that stands for the logical one is read alone, without averaging over the
    // others. A point outside the clip fails just as one outside the picture.
    const QPoint device = d.DevicePoint(x, y);
    if (!d.Visible().contains(device))
        return CLR_INVALID;
    return FromQRgb(reinterpret_cast<const QRgb*>(image->constScanLine(device.y()))[device.x()]);
}

// --- text ---
BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    return m_impl->Text(x, y, text, count, nullptr, 0, nullptr, true);
}
BOOL CDC::TextOut(int x, int y, const char* text)
{
    return TextOut(x, y, text, -1);
}
BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    return TextOut(x, y, text.c_str(), (int)text.size());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const char* text, UINT count, const int* dx)
{
    // The count is given up when there is no text, so a call can fill a rectangle with ETO_OPAQUE
    // and draw nothing on it.
    return m_impl->Text(x, y, text, text ? (int)count : 0, dx, options, rect, true);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::string& text, const int* dx)
{
    return ExtTextOut(x, y, options, rect, text.c_str(), (UINT)text.size(), dx);
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    // The width is the sum of the advances, the same sum Text uses, so measured and drawn text
    // agree. An escapement isn't taken into account, and an empty text still has the height of a
    // line.
    if (!m_impl->created || !text)
        return CSize(0, 0);
    if (count < 0)
        count = (int)std::strlen(text);
    const FontEngine& font = m_impl->Font();
    int width = 0;
    for (int i = 0; i < count; ++i)
        width += font.advance[(unsigned char)text[i]];
    return CSize(width, font.height);
}
CSize CDC::GetTextExtent(const std::string& text) const
{
    return GetTextExtent(text.c_str(), (int)text.size());
}

BOOL CDC::GetTextExtentPoint32(const char* text, int count, SIZE* size) const
{
    if (!size || !m_impl->created)
        return FALSE;
    *size = GetTextExtent(text ? text : "", text ? count : 0);
    return TRUE;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (!metrics || !m_impl->created)
        return FALSE;
    const FontEngine& font = m_impl->Font();
    const LOGFONT& lf = m_impl->st.font->lf;
    *metrics = TEXTMETRIC();
    metrics->tmHeight = font.height;
    metrics->tmAscent = font.ascent;
    metrics->tmDescent = font.descent;
    metrics->tmInternalLeading = font.internalLeading;
    metrics->tmExternalLeading = font.externalLeading;
    metrics->tmAveCharWidth = font.aveCharWidth;
    metrics->tmMaxCharWidth = font.maxCharWidth;
    // A weight of 0 asks for the default and is reported as the normal weight.
    metrics->tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    metrics->tmItalic = lf.lfItalic;
    metrics->tmUnderlined = lf.lfUnderline;
    metrics->tmStruckOut = lf.lfStrikeOut;
    // As in the original, the pitch bit is set for variable-pitch fonts.
    metrics->tmPitchAndFamily =
        (BYTE)((font.fixedPitch ? 0 : 1) | 0x04 /* TrueType */ | (font.fixedPitch ? FF_MODERN : FF_SWISS));
    return TRUE;
}

BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT buffer) const
{
    // The limit of 255 keeps the index within the byte-indexed table of advances. The caller's
    // buffer must hold last - first + 1 numbers.
    if (!buffer || first > last || last > 255 || !m_impl->created)
        return FALSE;
    const FontEngine& font = m_impl->Font();
    for (UINT c = first; c <= last; ++c)
        buffer[c - first] = font.advance[c];
    return TRUE;
}

int CDC::DrawText(const std::string& text, RECT* rect, UINT format)
{
    return DrawText(text.c_str(), (int)text.size(), rect, format);
}

int CDC::DrawText(const char* text, int count, RECT* rect, UINT format)
{
    Impl& d = *m_impl;
    if (!rect || !d.created)
        return 0;
    if (!text)
        count = 0;
    else if (count < 0)
        count = (int)std::strlen(text);
    const FontEngine& font = d.Font();

    // Prefix characters: "&x" draws "x", "&&" draws "&".
    std::string s;
    s.reserve((size_t)count);
    for (int i = 0; i < count; ++i) {
        const char c = text[i];
        // The character after a '&' is taken whatever it is, so "&File" gives "File" and "A&&B"
        // gives "A&B"; a '&' at the very end is dropped.
        if (c == '&' && !(format & DT_NOPREFIX)) {
            if (i + 1 < count)
                s += text[++i];
            continue;
        }
        if (c == '\t' && (format & DT_EXPANDTABS)) {
            // A tab is eight spaces wherever it stands; it doesn't move on to the next stop.
            s.append(8, ' ');
            continue;
        }
        s += c;
    }
    auto widthOf = [&](const std::string& line) {
        int w = 0;
        for (unsigned char c : line)
            w += font.advance[c];
        return w;
    };

    // Lines: split at line ends unless single-line, then wrap at spaces.
    std::vector<std::string> lines;
    const int boxWidth = rect->right - rect->left;
    auto addWrapped = [&](const std::string& para) {
        if (!(format & DT_WORDBREAK) || widthOf(para) <= boxWidth) {
            lines.push_back(para);
            return;
        }
        // Words are added while the line still fits. With 8 pixels for each character and a box of
        // 64, "one two three" first makes "one two" (56); adding "three" would need 104, so the
        // line is stored and "three" starts the next.
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            size_t end = para.find(' ', i);
            if (end == std::string::npos)
                end = para.size();
            const std::string word = para.substr(i, end - i);
            const std::string candidate = line.empty() ? word : line + ' ' + word;
            // An empty line takes any word, so a word wider than the box gets a line of its own
            // instead of being split or looping for ever.
            if (!line.empty() && widthOf(candidate) > boxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            i = end + 1;
        }
        lines.push_back(line);
    };
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : s)
            if (c != '\r' && c != '\n')
                one += c;
        lines.push_back(one);
    } else {
        size_t start = 0;
        // The part after the last line end is a line too, even when it is empty: an empty text
        // counts as one line, and "a\n" as two, in the height as well.
        while (true) {
            size_t end = s.find('\n', start);
            std::string para = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!para.empty() && para.back() == '\r')
                para.pop_back();
            addWrapped(para);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    const int lineHeight = font.height;
    const int total = lineHeight * (int)lines.size();
    int maxWidth = 0;
    for (const std::string& line : lines)
        maxWidth = std::max(maxWidth, widthOf(line));

    // Measures without drawing. The right edge moves to the widest line, except that wrapped text
    // keeps its box unless a single word is wider. Left and top stay, and the bottom follows from
    // the number of lines.
    if (format & DT_CALCRECT) {
        if (!(format & DT_WORDBREAK) || maxWidth > boxWidth)
            rect->right = rect->left + maxWidth;
        rect->bottom = rect->top + total;
        return total;
    }

    int y = rect->top;
    // Vertical placement applies to single-line text alone; several lines start at the top. A
    // 12-pixel line in a box of 20 starts 4 below the top.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - lineHeight;
    }
    const UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (const std::string& line : lines) {
        const int w = widthOf(line);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (boxWidth - w) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - w;
        // The DC's alignment is left out of it, so the current position isn't moved either. Each
        // line is recorded as a text of its own.
        d.Text(x, y, line.c_str(), (int)line.size(), nullptr, options, rect, false);
        y += lineHeight;
    }
    return total;
}

// --- copies ---
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop)
{
    return m_impl->Blit(x, y, width, height, source ? source->m_impl.get() : nullptr, xSrc, ySrc, width, height, rop,
                        false, 0, false);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth, int srcHeight,
                     DWORD rop)
{
    return m_impl->Blit(x, y, width, height, source ? source->m_impl.get() : nullptr, xSrc, ySrc, srcWidth, srcHeight,
                        rop, false, 0, true);
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, UINT transparentColour)
{
    // Negative sizes, which mirror the other copies, are refused here.
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0)
        return FALSE;
    // The raster code is a filler: with the transparent flag set, Blit compares and copies pixels
    // without looking at it.
    return m_impl->Blit(x, y, width, height, source ? source->m_impl.get() : nullptr, xSrc, ySrc, srcWidth, srcHeight,
                        SRCCOPY, true, transparentColour, true);
}

// --- recording ---
void CDC::StartRecording()
{
    // Starting throws away what was recorded before; stopping keeps it, so the records can be read
    // afterwards.
    m_impl->records.clear();
    m_impl->recording = true;
}
void CDC::StopRecording()
{
    m_impl->recording = false;
}
bool CDC::IsRecording() const
{
    return m_impl->recording;
}
const std::vector<DrawRecord>& CDC::Records() const
{
    // This is the live list and not a copy: later drawing adds to it while recording, and DeleteDC
    // replaces the object that holds it, after which the reference must not be used.
    return m_impl->records;
}
void CDC::ClearRecords()
{
    m_impl->records.clear();
}
