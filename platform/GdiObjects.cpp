// Pens, brushes, fonts, bitmaps, regions and pictures of the drawing layer.
#include "platform/GdiPrivate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/Toolkit.h"

namespace plat {

namespace {

// Counts from 1 so that no object ever has id 0, the value CGdiObject::Id returns when there is no
// data. Being atomic, it gives each object its own id even when several threads create them at
// once.
std::atomic<uint64_t> g_nextId{1};

// Guards g_resolver. It is held only to set or copy the function, not while the function runs.
std::mutex g_resolverMutex;
std::function<std::string(UINT)> g_resolver;

// The two formats hold red and blue in opposite places: COLORREF keeps red in the lowest byte,
// QRgb in the third. RGB(255, 0, 0) is 0x000000FF and becomes 0xFFFF0000 here, with the alpha byte
// set to opaque.
QRgb ToQRgb(COLORREF c)
{
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Drops the alpha byte, so a colour read from a picture compares equal to one built with RGB.
COLORREF FromQRgb(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// Width and height are in picture units, while the image is allocated in device pixels through
// DeviceEdge. Negative sizes count as 0, which gives a null image, so callers test the image and
// not the pointer, which is always set.
std::shared_ptr<PictureData> NewPicture(int width, int height, COLORREF fill, double scale = 1.0)
{
    auto data = std::make_shared<PictureData>();
    width = std::max(width, 0);
    height = std::max(height, 0);
    data->scale = scale;
    data->width = width;
    data->height = height;
    data->image = QImage(DeviceEdge(width, scale), DeviceEdge(height, scale), QImage::Format_RGB32);
    // A null image has no pixels to fill. It comes from a zero size or a failed allocation.
    if (!data->image.isNull())
        data->image.fill(ToQRgb(fill));
    return data;
}

// The file to open for a path that may use either separator and may differ
// from the file's name in letter case.
QString FindPictureFile(const std::string& path)
{
    QString name = QString::fromLocal8Bit(path.c_str());
    name.replace('\\', '/');
    const QFileInfo exact(name);
    // An exact match wins, so the folder is listed only when the name as given does not exist.
    if (exact.isFile())
        return name;
    const QDir folder = exact.dir();
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(exact.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    // With no match the name goes back unchanged, and the caller's own check or load then fails on
    // it.
    return name;
}

// Returns null on failure, so the Picture made from the result by LoadPicture is simply a null
// picture. Pixels are converted to 32-bit RGB because the rest of the code reads rows as QRgb.
std::shared_ptr<PictureData> LoadPictureData(const std::string& path)
{
    if (path.empty())
        return nullptr;
    QImage image;
    const QString file = FindPictureFile(path);
    // Only a regular file: reading a FIFO of the picture's name would wait
    // for a writer.
    if (!QFileInfo(file).isFile() || !image.load(file) || image.isNull())
        return nullptr;
    auto data = std::make_shared<PictureData>();
    data->image = image.convertToFormat(QImage::Format_RGB32);
    // Only the name of the twin: it is looked for when first wanted.
    data->twin = std::make_shared<SharperTwin>();
    data->twin->path = QString::fromLocal8Bit(SharperPicturePath(file.toLocal8Bit().toStdString()).c_str());
    // Taken after the conversion, since the key must be that of the stored image. Sharper()
    // compares against it to find out whether the picture has been written to since loading.
    data->twin->loadedKey = data->image.cacheKey();
    return data;
}

} // namespace

GdiObjectData::GdiObjectData(GdiKind k) : kind(k), id(g_nextId.fetch_add(1)) {}

// ---------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------
Picture::Picture() = default;
// Copies of a Picture share one PictureData, so drawing through one copy shows in all of them.
// Clone() is the way to get separate pixels.
Picture::Picture(int width, int height, COLORREF fill) : m_data(NewPicture(width, height, fill)) {}
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;
Picture::Picture(std::shared_ptr<PictureData> data) : m_data(std::move(data)) {}

Picture ScaledPicture(int width, int height, double scale, COLORREF fill)
{
    // Written as a negated comparison so that NaN fails it too. Zero, negative, NaN and infinite
    // scales all become 1.0, because PictureRectAt divides by the scale.
    if (!(scale > 0.0) || !std::isfinite(scale))
        scale = 1.0;
    return Picture(NewPicture(width, height, fill, scale));
}

double Picture::Scale() const
{
    return m_data ? m_data->scale : 1.0;
}

// Converts both edges and subtracts, instead of scaling the width. Two rectangles that share an
// edge in picture units then share it in device pixels as well, with no gap or overlap from
// rounding.
QRect DeviceRectAt(const QRect& r, double scale)
{
    if (scale == 1.0)
        return r;
    const int left = DeviceEdge(r.left(), scale), top = DeviceEdge(r.top(), scale);
    // Uses left + width because QRect::right() is the last pixel inside, one less than the edge.
    return QRect(left, top, DeviceEdge(r.left() + r.width(), scale) - left,
                 DeviceEdge(r.top() + r.height(), scale) - top);
}

// Each rectangle of the region is converted by itself, so parts that touch before scaling still
// touch after it.
QRegion DeviceRegionAt(const QRegion& r, double scale)
{
    if (scale == 1.0)
        return r;
    QRegion out;
    for (const QRect& part : r)
        out += DeviceRectAt(part, scale);
    return out;
}

// The reverse of DeviceRectAt, rounded outwards so that every device pixel touched is covered. At
// scale 1.5 a device span from 3 to 5 gives floor(2.0) = 2 and ceil(3.33) = 4. The result can
// therefore reach beyond the rectangle that was converted in the first place.
QRect PictureRectAt(const QRect& device, double scale)
{
    if (scale == 1.0)
        return device;
    const int left = static_cast<int>(std::floor(device.left() / scale));
    const int top = static_cast<int>(std::floor(device.top() / scale));
    const int right = static_cast<int>(std::ceil((device.left() + device.width()) / scale));
    const int bottom = static_cast<int>(std::ceil((device.top() + device.height()) / scale));
    return QRect(left, top, right - left, bottom - top);
}

bool Picture::IsNull() const
{
    return !m_data || m_data->image.isNull();
}
int Picture::Width() const
{
    return m_data ? m_data->Width() : 0;
}
int Picture::Height() const
{
    return m_data ? m_data->Height() : 0;
}

// Coordinates are picture units. At a scale, one device pixel stands for the whole unit, and the
// min keeps a rounded position inside the last column and row.
COLORREF Picture::GetPixel(int x, int y) const
{
    if (IsNull() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    const QImage& image = m_data->image;
    const int dx = std::min(DevicePixel(x, m_data->scale), image.width() - 1);
    const int dy = std::min(DevicePixel(y, m_data->scale), image.height() - 1);
    return FromQRgb(reinterpret_cast<const QRgb*>(image.constScanLine(dy))[dx]);
}

// Paints the whole block of device pixels that the unit covers, so that GetPixel finds the colour
// whichever of them it samples. Positions outside the picture are ignored. The write changes the
// image's key, after which Sharper() no longer offers the twin.
void Picture::SetPixel(int x, int y, COLORREF colour)
{
    if (IsNull() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    const QRect device = DeviceRectAt(QRect(x, y, 1, 1), m_data->scale).intersected(m_data->image.rect());
    for (int dy = device.top(); dy <= device.bottom(); ++dy)
        for (int dx = device.left(); dx <= device.right(); ++dx)
            reinterpret_cast<QRgb*>(m_data->image.scanLine(dy))[dx] = ToQRgb(colour);
}

void Picture::Fill(COLORREF colour)
{
    if (!IsNull())
        m_data->image.fill(ToQRgb(colour));
}

Picture Picture::Clone() const
{
    if (!m_data)
        return Picture();
    auto data = std::make_shared<PictureData>(*m_data);
    // QImage copies share their pixels until one is written, and copy() separates them at once.
    data->image = m_data->image.copy();
    data->twin.reset(); // a copy to draw on, no longer the file's picture
    return Picture(data);
}

// Reading through constBits leaves the image's key alone, so a loaded picture keeps its twin. The
// overload below does not.
const void* Picture::Bits() const
{
    return IsNull() ? nullptr : m_data->image.constBits();
}
// Asking for writable bits detaches the image and changes its key even if nothing is then written,
// so Sharper() returns null from then on. Use the const overload for reading.
void* Picture::Bits()
{
    return IsNull() ? nullptr : m_data->image.bits();
}
// Bytes from one stored row to the next. Rows are device rows, so at a scale other than 1 this is
// not the picture's width times four.
int Picture::Stride() const
{
    return IsNull() ? 0 : (int)m_data->image.bytesPerLine();
}

namespace {
// A row's fingerprint: four lanes over its pixels, mixed at the end. The
// lanes are four separate values in the main loop so that they stay in
// registers: the check runs over every unit of the picture each frame.
uint64_t RowPrint(const uint32_t* pixels, int count)
{
    // The multiplier is odd, so multiplying by it modulo 2^64 loses no information: two different
    // lane values stay different after the step.
    constexpr uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
    uint64_t lane0 = 0x9E3779B97F4A7C15ull, lane1 = 0xC2B2AE3D27D4EB4Full, lane2 = 0x165667B19E3779F9ull,
             lane3 = 0x27D4EB2F165667C5ull;
    int i = 0;
    // Each round takes 8 pixels as four 64-bit words of two pixels, one word to a lane.
    for (; i + 8 <= count; i += 8) {
        uint64_t w0, w1, w2, w3;
        // Copied with memcpy because the row may start at any pixel, which guarantees 4-byte
        // alignment but not the 8 bytes a direct 64-bit read needs.
        std::memcpy(&w0, pixels + i, sizeof w0);
        std::memcpy(&w1, pixels + i + 2, sizeof w1);
        std::memcpy(&w2, pixels + i + 4, sizeof w2);
        std::memcpy(&w3, pixels + i + 6, sizeof w3);
        lane0 = (lane0 ^ w0) * kMultiplier;
        lane1 = (lane1 ^ w1) * kMultiplier;
        lane2 = (lane2 ^ w2) * kMultiplier;
        lane3 = (lane3 ^ w3) * kMultiplier;
    }
    uint64_t lane[4] = {lane0, lane1, lane2, lane3};
    // The up to 7 pixels left over go in singly. With 11 pixels the main loop stops at i = 8, and
    // pixels 8, 9 and 10 go to lanes 0, 1 and 2.
    for (; i < count; ++i)
        lane[i & 3] = (lane[i & 3] ^ pixels[i]) * kMultiplier;
    // The lanes are shifted by different amounts so that equal lanes do not cancel out in the xor.
    uint64_t h = lane[0] ^ (lane[1] >> 17) ^ (lane[2] << 13) ^ (lane[3] >> 29) ^ static_cast<uint64_t>(count);
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}
} // namespace

// Finds which rows of the area differ from the previous call by comparing one fingerprint per
// device row, and stores the new fingerprints for the next call. The prints are indexed from the
// top of the area, so the caller keeps one vector for one area. The result is in picture units,
// and is empty if nothing changed.
RECT TakeChangedRows(const Picture& drawn, std::vector<uint64_t>& rows, const RECT& area)
{
    RECT changed{0, 0, 0, 0};
    if (drawn.IsNull())
        return changed;
    // Clipped to the picture first. An area wholly outside returns empty and leaves the stored
    // prints as they were.
    const int left = std::max(0, static_cast<int>(area.left));
    const int top = std::max(0, static_cast<int>(area.top));
    const int right = std::min(drawn.Width(), static_cast<int>(area.right));
    const int bottom = std::min(drawn.Height(), static_cast<int>(area.bottom));
    if (left >= right || top >= bottom)
        return changed;
    // The device rows of the area: a picture at a scale has more of them.
    const double scale = drawn.Scale();
    const QImage& image = drawn.Data()->image;
    const QRect device = DeviceRectAt(QRect(left, top, right - left, bottom - top), scale).intersected(image.rect());
    if (device.isEmpty())
        return changed;
    const size_t height = static_cast<size_t>(device.height());
    // A different number of rows means the old prints cannot be matched to rows. They are thrown
    // away and every row counts as changed, as on the first call with an empty vector.
    const bool fresh = rows.size() != height;
    if (fresh)
        rows.assign(height, 0);
    int first = -1, last = -1;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        const uint64_t print =
            RowPrint(reinterpret_cast<const uint32_t*>(image.constScanLine(y)) + device.left(), device.width());
        uint64_t& kept = rows[static_cast<size_t>(y - device.top())];
        // The fresh test comes first because the zeros just assigned are no real prints, and a row
        // whose print happened to be 0 would otherwise pass as unchanged.
        if (!fresh && kept == print)
            continue;
        kept = print;
        // Only the first and last changed rows are remembered, so unchanged rows between them are
        // part of the result. Every row is still visited, because its print must be brought up to
        // date.
        if (first < 0)
            first = y;
        last = y;
    }
    if (first >= 0) {
        // The last row is included, hence the + 1: changed rows 10 to 12 give a height of 3. At
        // scale 1.5, device row 7 alone maps to picture rows 4 up to 6, since 7 / 1.5 rounds down
        // to 4 and 8 / 1.5 rounds up to 6.
        const QRect rowsChanged = PictureRectAt(QRect(device.left(), first, device.width(), last - first + 1), scale);
        // Left and right are those of the clipped area, since changes are not tracked by column.
        // Top and bottom are clamped because the outward rounding may have stepped outside the
        // area.
        changed = RECT{left, std::max(top, rowsChanged.top()), right,
                       std::min(bottom, rowsChanged.top() + rowsChanged.height())};
    }
    return changed;
}

Picture LoadPicture(const std::string& path)
{
    return Picture(LoadPictureData(path));
}

std::string SharperPicturePath(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    const size_t stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : path.size();
    return path.substr(0, stem) + "@2x" + path.substr(stem);
}

// Returns the picture's high-resolution twin, or null when there is none to use. The pointer
// belongs to the shared twin record, so it is valid only as long as that record lives.
const PictureData* PictureData::Sharper() const
{
    // Drawn on since it was loaded (its image's key changes with every
    // write), it is no longer the picture its twin shows.
    if (!twin || scale != 1.0 || image.cacheKey() != twin->loadedKey)
        return nullptr;
    // The file is read once for all users of this record, and a second thread waits here until the
    // first has finished. A missing or wrongly sized file leaves the picture null, and that result
    // is kept too: the disk is not searched again at every draw.
    std::call_once(twin->read, [&] {
        QImage sharper;
        // The twin must be exactly kSharperPictureScale times as large in both directions, or its
        // pixels would not line up with the units of this picture.
        if (!sharper.load(FindPictureFile(twin->path.toLocal8Bit().toStdString())) ||
            sharper.size() != image.size() * kSharperPictureScale)
            return;
        auto data = std::make_shared<PictureData>();
        data->image = sharper.convertToFormat(QImage::Format_RGB32);
        // The toolkit takes a name ending "@2x" for a picture of its own
        // high-density screens; here the scale is the picture's.
        data->image.setDevicePixelRatio(1.0);
        data->scale = kSharperPictureScale;
        // The size in picture units stays that of the plain picture. Only the scale and the number
        // of stored pixels are greater, so layout based on the size does not change.
        data->width = image.width();
        data->height = image.height();
        twin->picture = std::move(data);
    });
    return twin->picture.get();
}

// Any name not ending in ".png", in whatever letter case, is written as BMP. The image is saved as
// stored, so a picture at a scale is written with its device pixels.
bool SavePicture(const Picture& picture, const std::string& path)
{
    if (picture.IsNull() || path.empty())
        return false;
    const QString name = QString::fromLocal8Bit(path.c_str());
    const char* format = name.endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP";
    return picture.Data()->image.save(name, format);
}

// Replaces the function that turns a resource number into a file path for CBitmap::LoadBitmap. An
// empty function removes it, and loading by number then returns FALSE.
void SetBitmapResourceResolver(std::function<std::string(UINT id)> resolver)
{
    std::lock_guard<std::mutex> lock(g_resolverMutex);
    g_resolver = std::move(resolver);
}

// Gives direct access to the shared pixels even from a const Picture, so a write through the
// reference reaches every copy. A picture without data yields one static null image, which lets
// callers test isNull() instead of a pointer.
QImage& ImageOf(const Picture& picture)
{
    static QImage empty;
    if (!picture.Data())
        return empty;
    return picture.Data()->image;
}

// The new picture has no twin, since it has no file. If the image is already in the 32-bit format
// its pixels are shared until either side writes.
Picture PictureFromImage(const QImage& image)
{
    auto data = std::make_shared<PictureData>();
    data->image = image.convertToFormat(QImage::Format_RGB32);
    return Picture(data);
}

QPolygon ToQPolygon(const POINT* points, int count)
{
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << QPoint(points[i].x, points[i].y);
    return polygon;
}

// Maps a region to the complexity code that the CRgn methods return: empty, a single rectangle, or
// several.
int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// ---------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------
namespace {

// Adds the font files from the known folders when the families are not already installed. It runs
// once per process and needs a running toolkit, so FontData::Engine calls it after EnsureToolkit.
// A folder that does not exist lists no files and is skipped.
void RegisterLiberationFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QStringList families = QFontDatabase::families();
        if (families.contains("Liberation Sans") && families.contains("Liberation Mono"))
            return;
        const char* folders[] = {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"};
        for (const char* folder : folders) {
            QDir dir(folder);
            for (const QString& file : dir.entryList({"*.ttf"}, QDir::Files))
                QFontDatabase::addApplicationFont(dir.filePath(file));
        }
    });
}

// Guards g_engines and the engine pointer of each FontData. Entries are not removed from the map,
// so an engine once built lives on until the process ends.
std::mutex g_engineMutex;
std::map<std::string, std::shared_ptr<const FontEngine>> g_engines;

QFont MakeFont(const QString& family, int pixelSize, LONG weight, bool italic)
{
    QFont font(family);
    // QFont refuses a pixel size of 0 or less, so the smallest is 1.
    font.setPixelSize(std::max(pixelSize, 1));
    // Weight 0 or below means no preference and becomes normal. The clamp keeps the rest in the 1
    // to 1000 that QFont accepts.
    font.setWeight(QFont::Weight(std::clamp<int>(weight <= 0 ? FW_NORMAL : weight, 1, 1000)));
    font.setItalic(italic);
    // With kerning off, the width of a text is the sum of its characters' advances, which is what
    // the advance table in FontEngine can provide.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferFullHinting);
    // Without antialiasing a pixel is either set or not, as GlyphMask expects. Without merging, a
    // missing character is not borrowed from another family with other metrics.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    return font;
}

// Turns a LOGFONT into a ready engine: the family, then the pixel size, the stretch, and last the
// metrics and tables measured from the finished font. A field read here must also be part of the
// key in FontData::Engine, or fonts that differ in it would share one engine.
std::shared_ptr<const FontEngine> BuildEngine(const LOGFONT& lf)
{
    const QString family = ResolveFaceName(lf.lfFaceName);
    const bool italic = lf.lfItalic != 0;
    int pixelSize = 16; // the default height of a font asked with height 0
    if (lf.lfHeight < 0) {
        // A negative height is the em size itself: -11 gives 11 pixels.
        pixelSize = -lf.lfHeight;
    } else if (lf.lfHeight > 0) {
        // Cell height: scale the em so that ascent + descent gives the height.
        QRawFont probe = QRawFont::fromFont(MakeFont(family, 1000, lf.lfWeight, italic));
        // Measured at 1000 pixels so that rounding hardly matters. With a cell of 1150, also the
        // value used when the probe is invalid, height 16 gives 16 * 1000 / 1150 = 13.9, so 14
        // pixels.
        const double cell = probe.isValid() ? probe.ascent() + probe.descent() : 1150.0;
        pixelSize = std::max(1, (int)std::lround(lf.lfHeight * 1000.0 / cell));
    }
    auto engine = std::make_shared<FontEngine>();
    engine->font = MakeFont(family, pixelSize, lf.lfWeight, italic);
    engine->font.setUnderline(lf.lfUnderline != 0);
    engine->font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfWidth > 0) {
        // A requested average width stretches the font.
        const QFontMetrics natural(engine->font);
        const int average = std::max(1, natural.averageCharWidth());
        // The stretch is a percentage: a width of 6 asked of a font that averages 5 gives 120. It
        // is set before the raw font and metrics are taken below, so that they describe the
        // stretched font.
        engine->font.setStretch(std::clamp<int>((int)std::lround(lf.lfWidth * 100.0 / average), 1, 4000));
    }
    engine->raw = QRawFont::fromFont(engine->font);
    const QFontMetrics metrics(engine->font);
    engine->ascent = metrics.ascent();
    engine->descent = metrics.descent();
    engine->height = engine->ascent + engine->descent;
    // The part of the cell beyond the em size. The max keeps it from going negative for fonts
    // whose ascent and descent add up to less than the em.
    engine->internalLeading = std::max(0, engine->height - pixelSize);
    engine->externalLeading = std::max(0, metrics.leading());
    engine->aveCharWidth = metrics.averageCharWidth();
    engine->maxCharWidth = metrics.maxWidth();
    engine->fixedPitch = QFontInfo(engine->font).fixedPitch();

    QString codes;
    // Builds one character per code, so that position c in the string is also index c in the
    // tables. Codes below 32 become a space and so take its width. Codes from 128 up are read as
    // Latin-1.
    for (int c = 0; c < 256; ++c)
        codes.append(QChar(c < 32 ? 32 : c));
    if (engine->raw.isValid()) {
        const QList<quint32> glyphs = engine->raw.glyphIndexesForString(codes);
        // Only a list with exactly one glyph per code can be indexed by code.
        if (glyphs.size() == 256) {
            const QList<QPointF> advances = engine->raw.advancesForGlyphIndexes(glyphs);
            for (int c = 0; c < 256; ++c) {
                engine->glyph[c] = glyphs[c];
                // Advances are rounded to whole pixels here, once, so that measuring and drawing
                // from this table agree.
                engine->advance[c] = advances.size() == 256 ? (int)std::lround(advances[c].x()) : 0;
            }
        }
    } else {
        // Without a raw font there are no glyph numbers, but the widths still come from the
        // metrics. GlyphMask returns empty masks for such an engine.
        for (int c = 0; c < 256; ++c)
            engine->advance[c] = metrics.horizontalAdvance(QChar(c < 32 ? 32 : c));
    }
    return engine;
}

} // namespace

// Maps the familiar Windows face names to the Liberation family of similar widths. The fixed names
// are tested before the installed fonts, so "Arial" gives Liberation Sans even where Arial is
// installed. A null or blank name also gives the sans face, and letter case and outer spaces do
// not matter.
QString ResolveFaceName(const char* face)
{
    const QString requested = QString::fromLatin1(face ? face : "").trimmed();
    const QString lower = requested.toLower();
    if (lower.isEmpty() || lower == "arial" || lower == "ms sans serif" || lower == "ms shell dlg" ||
        lower == "ms shell dlg 2" || lower == "system" || lower == "helvetica" || lower == "tahoma" ||
        lower == "verdana" || lower == "segoe ui")
        return "Liberation Sans";
    if (lower == "courier new" || lower == "courier" || lower == "fixedsys" || lower == "terminal" ||
        lower == "consolas" || lower == "lucida console")
        return "Liberation Mono";
    if (lower == "times new roman" || lower == "times")
        return "Liberation Serif";
    if (QFontDatabase::families().contains(requested, Qt::CaseInsensitive))
        return requested;
    return "Liberation Sans"; // an unknown face falls back to the sans face, as the font mapper would
}

// Draws a character once into a scratch image and keeps its set pixels, both as a bitmap and as
// horizontal runs. The lock is held until the mask is complete, and a finished mask is not changed
// again, so the reference may be read after the lock is gone.
const FontEngine::Mask& FontEngine::GlyphMask(unsigned char c) const
{
    std::lock_guard<std::mutex> lock(maskMutex);
    Mask& mask = masks[c];
    if (mask.ready)
        return mask;
    // Marked before the early returns, so that blank characters and control codes are remembered
    // as empty and not drawn again each time.
    mask.ready = true;
    if (!raw.isValid() || c < 32)
        return mask;
    // A margin of a full cell height on each side catches strokes that reach outside the
    // character's own cell, as slanted letters do.
    const int pad = std::max(height, 4);
    QImage image(advance[c] + 2 * pad, height + 2 * pad, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The block ends the painter before the pixels are read: an image should not be examined
        // while a painter is still active on it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setPen(Qt::white);
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes({glyph[c]});
        run.setPositions({QPointF(0, 0)});
        painter.drawGlyphRun(QPointF(pad, pad + ascent), run);
    }
    int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGreen(row[x]) > 127) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    if (maxX < 0)
        return mask; // a blank character
    // Both offsets are from the pen position on the baseline. With pad 16 and ascent 13 the
    // baseline is at y = 29, so a topmost pixel at y = 20 gives top = -9, nine rows above it. Left
    // is negative for a stroke that starts before the pen.
    mask.left = minX - pad;
    mask.top = minY - (pad + ascent);
    mask.width = maxX - minX + 1;
    mask.height = maxY - minY + 1;
    mask.bits.resize((size_t)mask.width * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(minY + y));
        for (int x = 0; x < mask.width; ++x)
            mask.bits[(size_t)y * mask.width + x] = qGreen(row[minX + x]) > 127 ? 1 : 0;
        const uint8_t* bits = mask.bits.data() + (size_t)y * mask.width;
        for (int x = 0; x < mask.width; ++x) {
            if (!bits[x])
                continue;
            const int first = x;
            // Run ends are exclusive. The bits 0 1 1 0 1 give the runs 1 to 3 and 4 to 5. After a
            // run x rests on a blank pixel or the end of the row, so the loop's own ++x skips
            // nothing that is set.
            while (x < mask.width && bits[x])
                ++x;
            mask.runs.push_back(
                Mask::Run{static_cast<int16_t>(y), static_cast<int16_t>(first), static_cast<int16_t>(x)});
        }
    }
    return mask;
}

// Finds the engine on first use, not when the font is created, so a CFont can be made before the
// toolkit is running. Later calls take only the atomic read at the top.
const FontEngine& FontData::Engine() const
{
    // The acquire pairs with the release store below: a thread that sees the pointer also sees the
    // finished engine behind it.
    if (const FontEngine* known = resolved.load(std::memory_order_acquire))
        return *known;
    {
        std::lock_guard<std::mutex> lock(g_engineMutex);
        if (engine)
            return *engine;
    }
    // The toolkit must exist before the font database is asked for anything, and both
    // ResolveFaceName and BuildEngine do that. These steps run without the engine lock.
    if (!HasToolkit())
        EnsureToolkit();
    RegisterLiberationFonts();
    // Fonts that differ only in their angle share one engine.
    std::string key = ResolveFaceName(lf.lfFaceName).toStdString();
    // Uses the resolved name, so "Arial" and "Tahoma" of one size share an engine: both give
    // "Liberation Sans|-11|0|400|000" for height -11 and normal weight.
    key += '|' + std::to_string(lf.lfHeight) + '|' + std::to_string(lf.lfWidth) + '|' + std::to_string(lf.lfWeight) +
           '|' + std::to_string(lf.lfItalic) + std::to_string(lf.lfUnderline) + std::to_string(lf.lfStrikeOut);
    std::lock_guard<std::mutex> lock(g_engineMutex);
    // Checked again because another thread may have set the engine while the lock was released.
    if (engine)
        return *engine;
    auto it = g_engines.find(key);
    if (it == g_engines.end())
        it = g_engines.emplace(key, BuildEngine(lf)).first;
    engine = it->second;
    resolved.store(engine.get(), std::memory_order_release);
    return *engine;
}

// ---------------------------------------------------------------------------
// Stock objects
// ---------------------------------------------------------------------------
CGdiObject* StockObject(int index)
{
    struct Stock {
        CPen pens[3]; // WHITE_PEN, BLACK_PEN, NULL_PEN
        CBrush brushes[6];
        CFont fonts[8]; // index - OEM_FIXED_FONT
    };
    static Stock* stock = [] {
        auto* s = new Stock;
        s->brushes[WHITE_BRUSH].CreateSolidBrush(RGB(255, 255, 255));
        s->brushes[LTGRAY_BRUSH].CreateSolidBrush(RGB(192, 192, 192));
        s->brushes[GRAY_BRUSH].CreateSolidBrush(RGB(128, 128, 128));
        s->brushes[DKGRAY_BRUSH].CreateSolidBrush(RGB(64, 64, 64));
        s->brushes[BLACK_BRUSH].CreateSolidBrush(RGB(0, 0, 0));
        // This brush paints nothing: BS_NULL is the style, and the colour is of no account.
        LOGBRUSH hollow;
        hollow.lbStyle = BS_NULL;
        s->brushes[NULL_BRUSH].CreateBrushIndirect(&hollow);
        s->pens[0].CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        s->pens[1].CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        s->pens[2].CreatePen(PS_NULL, 1, RGB(0, 0, 0));
        // Positive heights here are cell heights. The negative one for DEFAULT_GUI_FONT below is
        // an em size.
        auto font = [](CFont& f, int height, int weight, const char* face) {
            f.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
        };
        font(s->fonts[OEM_FIXED_FONT - OEM_FIXED_FONT], 12, FW_NORMAL, "Courier New");
        font(s->fonts[ANSI_FIXED_FONT - OEM_FIXED_FONT], 13, FW_NORMAL, "Courier New");
        font(s->fonts[ANSI_VAR_FONT - OEM_FIXED_FONT], 13, FW_NORMAL, "MS Sans Serif");
        font(s->fonts[SYSTEM_FONT - OEM_FIXED_FONT], 16, FW_BOLD, "System");
        font(s->fonts[DEVICE_DEFAULT_FONT - OEM_FIXED_FONT], 16, FW_BOLD, "System");
        // Index 15 lies inside the range of fonts accepted below, so it needs a usable font in its
        // slot as well.
        font(s->fonts[15 - OEM_FIXED_FONT], 16, FW_BOLD, "System");
        font(s->fonts[SYSTEM_FIXED_FONT - OEM_FIXED_FONT], 16, FW_NORMAL, "Courier New");
        font(s->fonts[DEFAULT_GUI_FONT - OEM_FIXED_FONT], -11, FW_NORMAL, "MS Shell Dlg");
        return s;
    }();
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return &stock->brushes[index];
    if (index == WHITE_PEN)
        return &stock->pens[0];
    if (index == BLACK_PEN)
        return &stock->pens[1];
    if (index == NULL_PEN)
        return &stock->pens[2];
    if (index >= OEM_FIXED_FONT && index <= DEFAULT_GUI_FONT)
        return &stock->fonts[index - OEM_FIXED_FONT];
    return nullptr;
}

} // namespace plat

using namespace plat;

// ---------------------------------------------------------------------------
// CGdiObject
// ---------------------------------------------------------------------------
CGdiObject::CGdiObject() = default;
CGdiObject::~CGdiObject() = default;

// The handle mirrors m_data.get(), so it moves along and is cleared in the source. Otherwise the
// source would keep a handle to data it no longer owns.
CGdiObject::CGdiObject(CGdiObject&& other) noexcept : m_hObject(other.m_hObject), m_data(std::move(other.m_data))
{
    other.m_hObject = nullptr;
}

CGdiObject& CGdiObject::operator=(CGdiObject&& other) noexcept
{
    if (this != &other) {
        m_data = std::move(other.m_data);
        m_hObject = other.m_hObject;
        other.m_hObject = nullptr;
    }
    return *this;
}

// The one place where new data is installed, which keeps the handle and the data in step. The
// previous data loses this owner, and goes away if there was no other.
void CGdiObject::SetData(std::shared_ptr<GdiObjectData> data)
{
    m_data = std::move(data);
    m_hObject = m_data.get();
}

// Gives up only this object's share. Data still held elsewhere, such as that of a stock object,
// lives on. A second call returns FALSE.
BOOL CGdiObject::DeleteObject()
{
    if (!m_data)
        return FALSE;
    SetData(nullptr);
    return TRUE;
}

// Shares the stock object's data instead of copying it, so the id is the same too. A failed lookup
// leaves the current data in place.
BOOL CGdiObject::CreateStockObject(int index)
{
    CGdiObject* stock = StockObject(index);
    if (!stock)
        return FALSE;
    SetData(stock->Data());
    return TRUE;
}

uint64_t CGdiObject::Id() const
{
    return m_data ? m_data->id : 0;
}

int CGdiObject::GetObject(int size, void* buffer) const
{
    if (!m_data || !buffer)
        return 0;
    // Each kind is read through a temporary object of its own class sharing the data.
    auto read = [&](auto object, auto* record, auto getter) -> int {
        // The buffer must hold the whole record: a smaller one gets nothing written and 0
        // returned, a larger one is accepted.
        if (size < (int)sizeof(*record))
            return 0;
        object.SetData(m_data);
        return (object.*getter)(record);
    };
    switch (m_data->kind) {
    case GdiKind::Pen: return read(CPen(), static_cast<LOGPEN*>(buffer), &CPen::GetLogPen);
    case GdiKind::Brush: return read(CBrush(), static_cast<LOGBRUSH*>(buffer), &CBrush::GetLogBrush);
    case GdiKind::Font: return read(CFont(), static_cast<LOGFONT*>(buffer), &CFont::GetLogFont);
    case GdiKind::Bitmap: return read(CBitmap(), static_cast<BITMAP*>(buffer), &CBitmap::GetBitmap);
    // A region has no fixed-size record to copy out.
    case GdiKind::Region: return 0;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// CPen
// ---------------------------------------------------------------------------
CPen::CPen(int style, int width, COLORREF colour)
{
    CreatePen(style, width, colour);
}

// As a constructor cannot report failure, a refused pen is left without data, and its Id() is 0.
CPen::CPen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    CreatePen(style, width, brush, styleCount, styles);
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour)
{
    // Geometric pens are built by the brush overload, which in turn sends all other pens here. It
    // clears the type bits before doing so, which is why the two cannot call each other endlessly.
    if ((style & PS_TYPE_MASK) == PS_GEOMETRIC) {
        LOGBRUSH brush;
        brush.lbColor = colour;
        return CreatePen(style, width, &brush);
    }
    const int kind = style & PS_STYLE_MASK;
    if (kind > PS_INSIDEFRAME || width < 0)
        return FALSE;
    auto pen = std::make_shared<PenData>();
    pen->style = kind;
    pen->fullStyle = (UINT)style;
    // Width 0 is accepted and means the thinnest line, 1 pixel.
    pen->width = std::max(width, 1);
    // Only the three colour bytes are kept, so flags in the top byte do not make equal colours
    // differ.
    pen->colour = colour & 0x00FFFFFF;
    SetData(pen);
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount, const DWORD* styles)
{
    if (!brush || width < 0)
        return FALSE;
    if ((style & PS_TYPE_MASK) != PS_GEOMETRIC)
        return CreatePen(style & ~PS_TYPE_MASK, width, brush->lbColor);
    auto pen = std::make_shared<PenData>();
    pen->style = style & PS_STYLE_MASK;
    // Keeps the style bits beyond the line style, which GetLogPen reports back. The style field
    // holds just the line style.
    pen->fullStyle = (UINT)style;
    pen->width = std::max(width, 1);
    pen->colour = brush->lbColor & 0x00FFFFFF;
    pen->geometric = true;
    // A hollow brush leaves nothing to draw with, so the pen becomes a null pen whatever line
    // style was asked for.
    if (brush->lbStyle == BS_NULL)
        pen->style = PS_NULL;
    // The dash lengths are copied, so the caller's array need not outlive this call.
    if (styles && styleCount > 0)
        pen->userStyles.assign(styles, styles + styleCount);
    SetData(pen);
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* pen)
{
    return pen ? CreatePen((int)pen->lopnStyle, pen->lopnWidth.x, pen->lopnColor) : FALSE;
}

// The kind is checked before the cast because m_data can hold data of any kind, and reading it as
// the wrong type would be undefined. The getters of the other classes do the same.
int CPen::GetLogPen(LOGPEN* pen) const
{
    if (!m_data || m_data->kind != GdiKind::Pen || !pen)
        return 0;
    const auto& d = static_cast<const PenData&>(*m_data);
    pen->lopnStyle = d.fullStyle;
    pen->lopnWidth.x = d.width;
    pen->lopnWidth.y = 0;
    pen->lopnColor = d.colour;
    return (int)sizeof(LOGPEN);
}

// ---------------------------------------------------------------------------
// CBrush
// ---------------------------------------------------------------------------
CBrush::CBrush(COLORREF colour)
{
    CreateSolidBrush(colour);
}
CBrush::CBrush(int hatchIndex, COLORREF colour)
{
    CreateHatchBrush(hatchIndex, colour);
}

BOOL CBrush::CreateSolidBrush(COLORREF colour)
{
    LOGBRUSH brush;
    brush.lbColor = colour;
    return CreateBrushIndirect(&brush);
}

// A negative index becomes a huge unsigned value in the cast and is then refused by the range
// check in CreateBrushIndirect.
BOOL CBrush::CreateHatchBrush(int hatchIndex, COLORREF colour)
{
    LOGBRUSH brush;
    brush.lbStyle = BS_HATCHED;
    brush.lbColor = colour;
    brush.lbHatch = (uintptr_t)hatchIndex;
    return CreateBrushIndirect(&brush);
}

// The other brush constructors and creators end up here. Styles beyond BS_HATCHED are refused, and
// the hatch number is checked only for a hatched brush. On failure the brush keeps what it had.
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush || brush->lbStyle > BS_HATCHED || (brush->lbStyle == BS_HATCHED && brush->lbHatch > HS_DIAGCROSS))
        return FALSE;
    auto data = std::make_shared<BrushData>();
    data->style = brush->lbStyle;
    data->colour = brush->lbColor & 0x00FFFFFF;
    data->hatch = (int)brush->lbHatch;
    SetData(data);
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* brush) const
{
    if (!m_data || m_data->kind != GdiKind::Brush || !brush)
        return 0;
    const auto& d = static_cast<const BrushData&>(*m_data);
    brush->lbStyle = d.style;
    brush->lbColor = d.colour;
    brush->lbHatch = (uintptr_t)d.hatch;
    return (int)sizeof(LOGBRUSH);
}

// ---------------------------------------------------------------------------
// CFont
// ---------------------------------------------------------------------------
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR faceName)
{
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName) {
        // strncpy writes no terminator when the name fills the space, hence the explicit one on
        // the next line. Longer names are cut to LF_FACESIZE - 1 characters.
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    return CreateFontIndirect(&lf);
}

// Only stores the description. No font is looked up until FontData::Engine is first called, so an
// unknown face is no failure here.
BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    if (!font)
        return FALSE;
    auto data = std::make_shared<FontData>();
    data->lf = *font;
    // The caller's array may come without a terminator, and ResolveFaceName reads it as a C
    // string.
    data->lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    SetData(data);
    return TRUE;
}

// The size is in tenths of a point and travels in lfHeight until CreatePointFontIndirect converts
// it to pixels.
BOOL CFont::CreatePointFont(int pointSizeTenths, LPCSTR faceName, CDC* dc)
{
    LOGFONT lf;
    lf.lfHeight = pointSizeTenths;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (faceName) {
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    }
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC*)
{
    if (!font)
        return FALSE;
    LOGFONT lf = *font;
    // Converts at a fixed 96 pixels per inch, with 720 tenths of a point to the inch. A 10 point
    // font is 100, and 96 * 100 / 720 rounds to 13. The height is then made negative, which marks
    // it as an em size for BuildEngine.
    const int pixels = MulDiv(96, font->lfHeight, 720);
    lf.lfHeight = -std::abs(pixels);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* font) const
{
    if (!m_data || m_data->kind != GdiKind::Font || !font)
        return 0;
    *font = static_cast<const FontData&>(*m_data).lf;
    return (int)sizeof(LOGFONT);
}

// ---------------------------------------------------------------------------
// CBitmap
// ---------------------------------------------------------------------------
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        return FALSE;
    auto data = std::make_shared<BitmapData>();
    data->picture = NewPicture(width, height, RGB(0, 0, 0));
    if (data->picture->image.isNull())
        return FALSE;
    SetData(data);
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT, UINT bitsPerPixel, const void* bits)
{
    if (!CreateCompatibleBitmap(nullptr, width, height))
        return FALSE;
    if (!bits)
        return TRUE;
    // The cast holds because CreateCompatibleBitmap has just installed BitmapData.
    QImage& image = static_cast<BitmapData&>(*m_data).picture->image;
    const auto* bytes = static_cast<const uint8_t*>(bits);
    if (bitsPerPixel == 32) {
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Source rows of 32-bit pixels follow one another without padding.
            const auto* src = reinterpret_cast<const uint32_t*>(bytes + (size_t)y * width * 4);
            // The source's top byte may hold anything, while the RGB32 format wants it to be 0xFF.
            for (int x = 0; x < width; ++x)
                row[x] = 0xFF000000u | (src[x] & 0x00FFFFFFu);
        }
    } else if (bitsPerPixel == 1) {
        // Monochrome rows are padded to 16 bits; a set bit is white.
        const size_t stride = (size_t)((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: pixel 9 is in byte 1, shifted down by 7 -
                // 1 = 6.
                const bool set = (bytes[y * stride + x / 8] >> (7 - x % 8)) & 1;
                row[x] = set ? 0xFFFFFFFFu : 0xFF000000u;
            }
        }
    }
    return TRUE;
}

// A null path is treated as an empty one, which fails to load. The bitmap is replaced only after
// the file has been read.
BOOL CBitmap::LoadBitmap(LPCSTR path)
{
    auto picture = LoadPictureData(path ? path : "");
    if (!picture)
        return FALSE;
    auto data = std::make_shared<BitmapData>();
    data->picture = std::move(picture);
    SetData(data);
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    std::function<std::string(UINT)> resolver;
    {
        // The function is copied under the lock and called after it is released, so a slow
        // resolver blocks nobody and may itself set a new resolver without a deadlock.
        std::lock_guard<std::mutex> lock(g_resolverMutex);
        resolver = g_resolver;
    }
    if (!resolver)
        return FALSE;
    const std::string path = resolver(resourceId);
    return path.empty() ? FALSE : LoadBitmap(path.c_str());
}

int CBitmap::GetBitmap(BITMAP* bitmap) const
{
    if (!m_data || m_data->kind != GdiKind::Bitmap || !bitmap)
        return 0;
    const QImage& image = static_cast<const BitmapData&>(*m_data).picture->image;
    bitmap->bmType = 0;
    const PictureData& picture = *static_cast<const BitmapData&>(*m_data).picture;
    bitmap->bmWidth = picture.Width();
    bitmap->bmHeight = picture.Height();
    // The size above is in picture units, but the stride and the bits describe the stored image.
    // For a picture at a scale, stepping through bmBits therefore goes by device rows.
    bitmap->bmWidthBytes = (LONG)image.bytesPerLine();
    bitmap->bmPlanes = 1;
    bitmap->bmBitsPixel = 32;
    // Read without detaching the pixels: a query is no write, and a loaded
    // picture keeps its sharper twin.
    bitmap->bmBits = const_cast<uchar*>(image.constBits());
    return (int)sizeof(BITMAP);
}

CSize CBitmap::GetBitmapDimension() const
{
    BITMAP bm;
    return GetBitmap(&bm) ? CSize(bm.bmWidth, bm.bmHeight) : CSize(0, 0);
}

// Shares the picture's data without copying it, so drawing on the bitmap changes the picture as
// well, and GetPicture hands the same data out again. Pass a Clone() to keep them apart.
BOOL CBitmap::AttachPicture(const Picture& picture)
{
    if (picture.IsNull())
        return FALSE;
    auto data = std::make_shared<BitmapData>();
    data->picture = picture.Data();
    SetData(data);
    return TRUE;
}

Picture CBitmap::GetPicture() const
{
    if (!m_data || m_data->kind != GdiKind::Bitmap)
        return Picture();
    return Picture(static_cast<const BitmapData&>(*m_data).picture);
}

// ---------------------------------------------------------------------------
// CRgn
// ---------------------------------------------------------------------------
namespace {

// Returns null for an object without data or of another kind, so the CRgn methods need only one
// test. The data is writable even when reached through a const object.
RegionData* RegionOf(const CGdiObject& object)
{
    const auto& data = object.Data();
    return data && data->kind == GdiKind::Region ? static_cast<RegionData*>(data.get()) : nullptr;
}

// Accepts corners in either order: left 10 and right 2 give a rectangle at 2 with width 8. Right
// and bottom are exclusive, so equal values give an empty rectangle.
QRect RectOf(int left, int top, int right, int bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    auto data = std::make_shared<RegionData>();
    data->region = QRegion(RectOf(left, top, right, bottom));
    SetData(data);
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    auto data = std::make_shared<RegionData>();
    data->region = QRegion(RectOf(left, top, right, bottom), QRegion::Ellipse);
    SetData(data);
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rect)
{
    return rect ? CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (!points || count < 2)
        return FALSE;
    const QPolygon polygon = ToQPolygon(points, count);
    auto data = std::make_shared<RegionData>();
    // Any fill mode other than WINDING counts as alternate filling.
    data->region = QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    SetData(data);
    return TRUE;
}

// Stores the result in this region, which must already have been created. This object may also be
// one of the sources, since the result is complete before it is assigned. An unknown mode returns
// ERROR and changes nothing.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    RegionData* self = RegionOf(*this);
    RegionData* ra = a ? RegionOf(*a) : nullptr;
    RegionData* rb = b ? RegionOf(*b) : nullptr;
    // A copy uses only the first source, so the second may be null in that mode alone.
    if (!self || !ra || (mode != RGN_COPY && !rb))
        return ERROR;
    switch (mode) {
    case RGN_AND: self->region = ra->region.intersected(rb->region); break;
    case RGN_OR: self->region = ra->region.united(rb->region); break;
    case RGN_XOR: self->region = ra->region.xored(rb->region); break;
    case RGN_DIFF: self->region = ra->region.subtracted(rb->region); break;
    case RGN_COPY: self->region = ra->region; break;
    default: return ERROR;
    }
    return RegionKind(self->region);
}

int CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    RegionData* self = RegionOf(*this);
    return self && self->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL CRgn::PtInRegion(POINT p) const
{
    return PtInRegion(p.x, p.y);
}

// True as soon as any part of the rectangle overlaps the region itself, not just its bounding box.
BOOL CRgn::RectInRegion(const RECT* rect) const
{
    RegionData* self = RegionOf(*this);
    return self && rect && self->region.intersects(RectOf(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE
                                                                                                             : FALSE;
}

int CRgn::OffsetRgn(int dx, int dy)
{
    RegionData* self = RegionOf(*this);
    if (!self)
        return ERROR;
    self->region.translate(dx, dy);
    return RegionKind(self->region);
}

int CRgn::GetRgnBox(RECT* rect) const
{
    RegionData* self = RegionOf(*this);
    if (!self || !rect)
        return ERROR;
    const QRect box = self->region.boundingRect();
    rect->left = box.left();
    rect->top = box.top();
    // Computed from the width because QRect::right() is one less than the exclusive edge that RECT
    // uses. An empty region gives 0, 0, 0, 0 this way, and NULLREGION as the result.
    rect->right = box.left() + box.width();
    rect->bottom = box.top() + box.height();
    return RegionKind(self->region);
}

// Compares the areas covered. An object without a region equals nothing, not even another one
// without.
BOOL CRgn::EqualRgn(const CRgn* other) const
{
    RegionData* self = RegionOf(*this);
    RegionData* o = other ? RegionOf(*other) : nullptr;
    return self && o && self->region == o->region ? TRUE : FALSE;
}
