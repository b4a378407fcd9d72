// Draws the trainer's pictures at build time: the main pictures of both
// layouts and the resource bitmaps of the dialogs. Usage:
//     GeneratePictures <output folder>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "environment/MagneticVariationGrid.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "tools/pictures/PanelPictures.h"
#include "tools/pictures/PictureSurface.h"
#include "trainer/ResourcePictures.h"

namespace {

constexpr COLORREF kPanelGrey = RGB(72, 78, 86);
constexpr COLORREF kDarkGrey = RGB(40, 44, 50);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(230, 230, 230);
constexpr COLORREF kAmber = RGB(251, 141, 45);
constexpr COLORREF kGreen = RGB(0, 220, 0);
constexpr COLORREF kCyan = RGB(130, 230, 255);
constexpr COLORREF kRed = RGB(220, 30, 30);

using Surface = kestro::PictureSurface;

void Unit(Surface& s, const kestro::PictureRect& r, const char* name, COLORREF face, COLORREF label)
{
    s.Fill(r.left, r.top, r.right, r.bottom, face);
    s.Frame(r.left, r.top, r.right, r.bottom, RGB(110, 116, 124), 3);
    if (name != nullptr)
        s.Text((r.left + r.right) / 2, r.top + 4, name, label);
}

// A seven-segment digit, strokes t pixels wide, w x h pixels from (x, y).
void SegmentDigit(Surface& s, int digit, int x, int y, int w, int h, COLORREF c, int t = 1)
{
    // Segments a to g of each digit.
    static const char* const kSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                              "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    const int mid = y + (h - t) / 2;
    for (const char* p = kSegments[digit % 10]; *p != '\0'; ++p) {
        switch (*p) {
        case 'a': s.Fill(x, y, x + w, y + t, c); break;
        case 'b': s.Fill(x + w - t, y, x + w, mid + t, c); break;
        case 'c': s.Fill(x + w - t, mid, x + w, y + h, c); break;
        case 'd': s.Fill(x, y + h - t, x + w, y + h, c); break;
        case 'e': s.Fill(x, mid, x + t, y + h, c); break;
        case 'f': s.Fill(x, y, x + t, mid + t, c); break;
        case 'g': s.Fill(x, mid, x + w, mid + t, c); break;
        default: break;
        }
    }
}

// The altitude tape's digit strip at a pitch of 16, 24 or 40 pixels: digits
// ten sixteenths of the pitch tall, counting down from the top, the digit of
// row i (13 - i, wrapped) centred on row i x pitch, so that the drums' roll
// for that pitch centres each digit in its cell. At 16 pixels the lower part
// of a 3 stands in rows 0 to 4.
bool AltitudeDigits(const std::string& path, int pitch)
{
    const int width = 9 * pitch / 16;
    const int height = 17 * pitch;
    const int digitHeight = 10 * pitch / 16;
    const int stroke = pitch >= 40 ? 3 : pitch >= 24 ? 2 : 1;
    Surface s(width, height, 10);
    s.Fill(0, 0, width, height, kBlack);
    for (int i = 0; i < 16; ++i)
        SegmentDigit(s, (13 - i + 100) % 10, pitch / 16, pitch * i - digitHeight / 2, 7 * pitch / 16, digitHeight,
                     RGB(0, 255, 0), stroke);
    return s.Save(path);
}

// The strip of the last two digits: 8 pixels tall, one every 10 pixels,
// falling by 20 from the top; the upper 00 stands a row higher than the
// spacing would put it, and a last 00 starts at row 146.
bool AltitudeTwoDigits(const std::string& path)
{
    Surface s(13, 151, 8);
    s.Fill(0, 0, 13, 151, kBlack);
    const int tops[16] = {-3, 7, 17, 27, 37, 47, 57, 67, 77, 87, 97, 107, 117, 127, 136, 146};
    const int values[16] = {0, 80, 60, 40, 20, 0, 80, 60, 40, 20, 0, 80, 60, 40, 20, 0};
    for (int i = 0; i < 16; ++i) {
        SegmentDigit(s, values[i] / 10, 0, tops[i], 6, 8, RGB(0, 255, 0));
        SegmentDigit(s, 0, 7, tops[i], 6, 8, RGB(0, 255, 0));
    }
    return s.Save(path);
}

bool MainPicture(const std::string& path, const kestro::MainLayout& l)
{
    Surface s(kestro::kMainPictureWidth, kestro::kMainPictureHeight, 15);
    s.Fill(0, 0, kestro::kMainPictureWidth, kestro::kMainPictureHeight, kPanelGrey);
    // Glareshield behind the EFIS control panel, the FCU and the status lines.
    s.Fill(0, 0, kestro::kMainPictureWidth, 200, kDarkGrey);
    // Plain faces: the panels draw their own windows, knobs, buttons and
    // legends over them, so the faces carry no labels that could show beside
    // a drawn control.
    Unit(s, l.efis, nullptr, RGB(58, 62, 70), kWhite);
    Unit(s, l.fcu, nullptr, RGB(58, 62, 70), kWhite);
    const kestro::PictureRect& band = kestro::kFcuWindowBand;
    s.Fill(l.fcu.left + band.left, l.fcu.top + band.top, l.fcu.left + band.right, l.fcu.top + band.bottom,
           kestro::kPanelDark);
    // The small mode buttons carry no legend of their own: theirs stand on the face.
    s.UseFont(kestro::kLegendFont);
    for (const kestro::FaceLegend& legend : kestro::kFcuModeLegends)
        s.Text(l.fcu.left + legend.x, l.fcu.top + legend.y, legend.text, kWhite);
    s.UseFont(15);
    for (const kestro::PictureRect* d : {&l.pfd, &l.nd}) {
        s.Fill(d->left - 8, d->top - 8, d->right + 8, d->bottom + 8, RGB(28, 30, 34));
        s.Fill(d->left, d->top, d->right, d->bottom, kBlack);
    }
    s.Text((l.pfd.left + l.pfd.right) / 2, l.pfd.bottom + 10, "PFD", kWhite);
    s.Text((l.nd.left + l.nd.right) / 2, l.nd.bottom + 10, "ND", kWhite);
    // MCDU: the bezel and the screen's frame; the panel draws its keys,
    // lamps and screen over them.
    Unit(s, l.mcdu, nullptr, RGB(50, 54, 60), kWhite);
    const kestro::PictureRect& sc = l.mcduScreen;
    s.Fill(sc.left, sc.top, sc.right, sc.bottom, kBlack);
    s.Frame(sc.left - 3, sc.top - 3, sc.right + 5, sc.bottom + 3, RGB(150, 150, 150), 2);
    // Status-line area: black like the lines' own erase; the lines start 6
    // pixels inside its frame.
    s.Fill(l.status.left, l.status.top, l.status.right, l.status.bottom, kBlack);
    s.Frame(l.status.left, l.status.top, l.status.right, l.status.bottom, RGB(110, 116, 124), 2);
    return s.Save(path);
}

bool RunState(const std::string& path, const char* text, COLORREF face, COLORREF ink)
{
    Surface s(90, 26, 13);
    s.Fill(0, 0, 90, 26, face);
    s.Frame(0, 0, 90, 26, kBlack, 2);
    s.Text(45, 5, text, ink);
    return s.Save(path);
}

bool Lamp(const std::string& path, bool on)
{
    Surface s(30, 30, 14);
    s.Fill(0, 0, 30, 30, RGB(200, 200, 200));
    CBrush brush(on ? kAmber : RGB(90, 60, 30));
    s.dc.SelectObject(&brush);
    CPen pen(PS_SOLID, 1, kBlack);
    s.dc.SelectObject(&pen);
    s.dc.Ellipse(4, 4, 26, 26);
    return s.Save(path);
}

// A lever in its slot: the handle at `travel` (0 at the top of the slot, 1 at
// the bottom) and the position's name below.
bool Lever(const std::string& path, double travel, const char* name)
{
    const int w = kestro::kLeverPictureWidth, h = kestro::kLeverPictureHeight;
    // The name in the panels' legend font below the slot.
    Surface s(w, h, kestro::kLegendFont);
    s.Fill(0, 0, w, h, kDarkGrey);
    s.Fill(w / 2 - 2, 2, w / 2 + 2, 24, RGB(20, 20, 20));
    const int y = 2 + static_cast<int>(travel * 17.0);
    s.Fill(6, y, w - 6, y + 5, RGB(200, 200, 200));
    s.Text(w / 2, h - 14, name, kWhite);
    return s.Save(path);
}

bool Layout(const std::string& path, const kestro::MainLayout& l)
{
    const double k = 240.0 / kestro::kMainPictureWidth;
    Surface s(240, 190, 10);
    s.Fill(0, 0, 240, 190, kPanelGrey);
    auto box = [&](const kestro::PictureRect& r, COLORREF c, const char* name) {
        int a = int(r.left * k), b = int(r.top * k), cc = int(r.right * k), d = int(r.bottom * k);
        s.Fill(a, b, cc, d, c);
        s.Text((a + cc) / 2, (b + d) / 2 - 6, name, kWhite);
    };
    box(l.fcu, RGB(58, 62, 70), "FCU");
    box(l.efis, RGB(58, 62, 70), "EFIS");
    box(l.pfd, kBlack, "PFD");
    box(l.nd, kBlack, "ND");
    box(l.mcdu, RGB(30, 32, 36), "MCDU");
    return s.Save(path);
}

// The viewer's equirectangular world, 3 pixels a degree, the equator on row
// 266 and Greenwich on column 542: water, and land where the coarse world grid
// of surface types has anything but water at a cell's corner nearest the axes.
// A terrain band's tile: dots of the band's colour on black, a regular
// pattern covering the band's share of the tile (a solid tile at 100).
bool TerrainPicture(const std::string& path, const kestro::TerrainBand& band)
{
    using kestro::kTerrainPictureSize;
    Surface s(kTerrainPictureSize, kTerrainPictureSize, 10);
    if (band.coverage >= 100) {
        s.Fill(0, 0, kTerrainPictureSize, kTerrainPictureSize, band.colour);
        return s.Save(path);
    }
    s.Fill(0, 0, kTerrainPictureSize, kTerrainPictureSize, kBlack);
    // One dot of 2 x 2 pixels in every square of 4, 3 or 2 pixels a side.
    const int pitch = band.coverage <= 25 ? 4 : (band.coverage <= 50 ? 3 : 2);
    for (int y = 0; y < kTerrainPictureSize; y += pitch)
        for (int x = (y / pitch) % 2; x < kTerrainPictureSize; x += pitch)
            s.Fill(x, y, x + 2, y + 2, band.colour);
    return s.Save(path);
}

bool WorldPicture(const std::string& path)
{
    constexpr int kWidth = 1080, kHeight = 540, kEquatorRow = 266, kGreenwichColumn = 542, kPixelsPerDegree = 3;
    constexpr int kWater = 5;
    Surface s(kWidth, kHeight, 12);
    s.Fill(0, 0, kWidth, kHeight, RGB(40, 70, 140));
    const int latitudeSign[kMagVarQuadrants] = {1, 1, -1, -1};
    const int longitudeSign[kMagVarQuadrants] = {1, -1, -1, 1};
    for (int q = 0; q < kMagVarQuadrants; ++q)
        for (int row = 0; row < kMagVarRows; ++row)
            for (int column = 0; column < kMagVarColumns; ++column) {
                const int type = kMagVarGrid[q][row][column].surfaceType;
                if (type == kWater)
                    continue;
                const int lat0 = latitudeSign[q] * column * 10, lat1 = latitudeSign[q] * (column + 1) * 10;
                const int lon0 = longitudeSign[q] * row * 10, lon1 = longitudeSign[q] * (row + 1) * 10;
                const int x0 = kGreenwichColumn + std::min(lon0, lon1) * kPixelsPerDegree;
                const int x1 = kGreenwichColumn + std::max(lon0, lon1) * kPixelsPerDegree;
                const int y0 = kEquatorRow - std::max(lat0, lat1) * kPixelsPerDegree;
                const int y1 = kEquatorRow - std::min(lat0, lat1) * kPixelsPerDegree;
                s.Fill(x0, y0, x1, y1, type == 10 ? RGB(235, 240, 245) : RGB(110, 150, 80));
            }
    return s.Save(path);
}

// The resource pictures of the dialogs and screens; the terrain tiles (dot
// patterns) only at 1, as they have no edge a twin would sharpen.
bool ResourcePictures(const std::string& out, bool withTerrain)
{
    using namespace kestro;
    bool ok = true;
    for (const ResourcePicture& p : kResourcePictures) {
        std::string path = out + p.file;
        switch (p.id) {
        case IDB_FROZEN: ok &= RunState(path, "FROZEN", RGB(80, 120, 220), kWhite); break;
        case IDB_RUNNING: ok &= RunState(path, "RUNNING", kGreen, kBlack); break;
        case IDB_FAILED: ok &= RunState(path, "FAILED", kRed, kWhite); break;
        case IDB_RESETTING: ok &= RunState(path, "RESETTING", kAmber, kBlack); break;
        case IDB_POS_FRZ: ok &= RunState(path, "POS FRZ", kCyan, kBlack); break;
        case IDB_BANNER: ok &= RunState(path, "KESTRO", kDarkGrey, kWhite); break;
        case IDB_LAMP_ON: ok &= Lamp(path, true); break;
        case IDB_LAMP_OFF: ok &= Lamp(path, false); break;
        case IDB_FLAPS_UP: ok &= Lever(path, 0.0, "UP"); break;
        case IDB_FLAPS_1: ok &= Lever(path, 0.25, "1"); break;
        case IDB_FLAPS_2: ok &= Lever(path, 0.5, "2"); break;
        case IDB_FLAPS_3: ok &= Lever(path, 0.75, "3"); break;
        case IDB_FLAPS_FULL: ok &= Lever(path, 1.0, "FULL"); break;
        case IDB_SPEEDBRAKE_IN: ok &= Lever(path, 0.0, "RET"); break;
        case IDB_SPEEDBRAKE_OUT: ok &= Lever(path, 1.0, "EXT"); break;
        case IDB_THRUST_TOGA: ok &= Lever(path, 0.0, "TOGA"); break;
        case IDB_THRUST_MCT: ok &= Lever(path, 0.33, "MCT"); break;
        case IDB_THRUST_CL: ok &= Lever(path, 0.66, "CL"); break;
        case IDB_THRUST_IDLE: ok &= Lever(path, 1.0, "IDLE"); break;
        case IDB_GEAR_UP: ok &= Lever(path, 0.0, "UP"); break;
        case IDB_GEAR_DOWN: ok &= Lever(path, 1.0, "DN"); break;
        case IDB_LAYOUT_CAPTAIN: ok &= Layout(path, kCaptainLayout); break;
        case IDB_LAYOUT_FIRST_OFFICER: ok &= Layout(path, kFirstOfficerLayout); break;
        case IDB_ALTITUDE_DIGITS: ok &= AltitudeDigits(path, 16); break;
        case IDB_ALTITUDE_DIGITS_24: ok &= AltitudeDigits(path, 24); break;
        case IDB_ALTITUDE_DIGITS_40: ok &= AltitudeDigits(path, 40); break;
        case IDB_ALTITUDE_TWO_DIGITS: ok &= AltitudeTwoDigits(path); break;
        default:
            if (withTerrain && p.id >= IDB_TERRAIN_FIRST && p.id < IDB_TERRAIN_FIRST + kTerrainPictures)
                ok &= TerrainPicture(path, kTerrainBands[p.id - IDB_TERRAIN_FIRST]);
            break;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: GeneratePictures <output folder>\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::EnsureApplication(argc, argv);
    std::string out = argv[1];
    mkdir(out.c_str(), 0755);
    out += '/';
    using namespace kestro;
    bool ok = true;
    // What a window shown larger than its full size copies: each picture at
    // 1, and its sharper twin at twice the size.
    for (const int scale : {1, plat::kSharperPictureScale}) {
        const DrawnAtScale at(scale);
        ok &= MainPicture(out + kCaptainPicture, kCaptainLayout);
        ok &= MainPicture(out + kFirstOfficerPicture, kFirstOfficerLayout);
        ok &= ResourcePictures(out, scale == 1);
    }
    ok &= WritePanelPictures(argv[1]);
    ok &= WorldPicture(out + "World.bmp");
    if (!ok) {
        std::fprintf(stderr, "GeneratePictures: could not write every picture into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
