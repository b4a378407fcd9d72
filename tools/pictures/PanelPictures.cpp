/*
 * Draws the bitmaps of the EFIS, FCU and MCDU controls, one picture per state, into a tree of
 * folders below a given root. WritePanelPictures runs the whole set once per scale, and each
 * drawing helper makes a surface, paints it and hands it to the one Writer they share. The Writer
 * creates the folders and remembers whether a save has failed; a failure does not stop the run, so
 * the remaining pictures are still attempted. Folder and file names carry the state (On or Off, In
 * or Out, the knob's angle), so the order of a name table and the tests on its index must stay in
 * step.
 */
#include "tools/pictures/PanelPictures.h"

#include <cmath>
#include <sys/stat.h>

#include "platform/Gdi.h"
#include "tools/pictures/PictureSurface.h"
#include "trainer/ResourcePictures.h"

namespace kestro {
namespace {

constexpr COLORREF kFace = RGB(58, 62, 70);
constexpr COLORREF kEdge = RGB(120, 126, 134);
constexpr COLORREF kLabel = RGB(225, 225, 225);
constexpr COLORREF kLampOn = RGB(60, 230, 60);
constexpr COLORREF kLampOff = RGB(50, 60, 50);
constexpr COLORREF kAmberOn = RGB(251, 141, 45);
constexpr COLORREF kAmberOff = RGB(70, 52, 36);
constexpr COLORREF kKnobGrey = RGB(150, 154, 160);
constexpr COLORREF kKnobDark = RGB(90, 94, 100);
constexpr COLORREF kDigitBack = RGB(12, 12, 12);

using Surface = PictureSurface;

// Output root and outcome shared by the helpers of one run. The error string belongs to the caller
// and may be null; ok goes from true to false and is not set back.
struct Writer {
    std::string root;
    std::string* error;
    bool ok = true;

    // Creates the root and then each level of sub in turn, since mkdir makes one level at a time.
    // "Buttons/Lsk" makes the root, Buttons and Buttons/Lsk, and the returned path ends in a slash
    // so that a file name can be appended directly. The results of mkdir are not tested, because
    // the folders normally exist by the second scale; a folder that could not be made shows up
    // when Save fails.
    std::string Folder(const std::string& sub)
    {
        std::string path = root;
        mkdir(path.c_str(), 0755);
        size_t start = 0;
        while (start < sub.size()) {
            size_t end = sub.find('/', start);
            // The last part has no slash after it and ends with the string; start then becomes
            // sub.size() + 1, which ends the loop.
            if (end == std::string::npos)
                end = sub.size();
            path += "/" + sub.substr(start, end - start);
            mkdir(path.c_str(), 0755);
            start = end + 1;
        }
        return path + "/";
    }
    void Save(Surface& s, const std::string& path)
    {
        if (!s.Save(path)) {
            // ok is still true at the first failure alone, so the message keeps the first path
            // that could not be written and later ones do not replace it.
            if (ok && error != nullptr)
                *error = "cannot write " + path;
            ok = false;
        }
    }
};

// A push-button with its lamp bar: pressed ("In") buttons sit darker.
void Button(Writer& w, const char* sub, const char* label, int width, int height)
{
    const std::string folder = w.Folder(sub);
    // The index tests below rely on this order: 0 and 2 are the lit pictures, 0 and 1 the pressed
    // ones.
    const char* names[4] = {"OnIn.bmp", "OffIn.bmp", "OnOut.bmp", "OffOut.bmp"};
    for (int n = 0; n < 4; ++n) {
        const bool on = n == 0 || n == 2;
        const bool in = n < 2;
        Surface s(width, height, kLegendFont);
        s.Fill(0, 0, width, height, in ? kPanelDark : kFace);
        s.Frame(0, 0, width, height, in ? RGB(90, 94, 100) : kEdge, 2);
        // A button under 30 pixels tall starts its legend at the very top, to leave more room
        // above the lamp bar near the bottom edge.
        s.Text(width / 2, height >= 30 ? 3 : 0, label, kLabel);
        s.Fill(8, height - 7, width - 8, height - 3, on ? kLampOn : kLampOff);
        w.Save(s, folder + names[n]);
    }
}

// A light: lit text on "On", dim on "Off"; a legend of two modes shows the
// other mode's text lit on "Off".
void Light(Writer& w, const char* sub, const char* label, int width, int height, COLORREF lit, COLORREF dim,
           const char* offLabel = nullptr)
{
    const std::string folder = w.Folder(sub);
    for (int n = 0; n < 2; ++n) {
        Surface s(width, height, kLegendFont);
        s.Fill(0, 0, width, height, kPanelDark);
        // The capitals fill the picture's height: the cell's leading lies above it.
        const int top = height - 13;
        // An empty label asks for a round dot instead of text; label itself must not be null, as
        // its first character is read here. The text's top can be negative: a light 12 pixels tall
        // gives 12 - 13 = -1, which pushes the cell's empty upper part out of the picture.
        if (label[0] == '\0')
            s.Disc(1, 1, width - 1, height - 1, n == 0 ? lit : dim, n == 0 ? lit : dim);
        else if (n == 1 && offLabel != nullptr)
            s.Text(width / 2, top, offLabel, lit);
        else
            s.Text(width / 2, top, label, n == 0 ? lit : dim);
        w.Save(s, folder + (n == 0 ? "On.bmp" : "Off.bmp"));
    }
}

// Writes the same plain dark picture under both names, so the cover looks alike whichever state is
// asked for.
void Cover(Writer& w, const char* sub, int width, int height)
{
    const std::string folder = w.Folder(sub);
    for (const char* name : {"On.bmp", "Off.bmp"}) {
        Surface s(width, height, 10);
        s.Fill(0, 0, width, height, kPanelDark);
        w.Save(s, folder + name);
    }
}

// An eight-position knob: the pointer at 0, 45, .. 315 degrees, clockwise
// from the top; each legend stands in the cell of the 3 x 3 grid that
// selects its position, the knob in the middle cell.
void EightKnob(Writer& w, const char* sub, const char* const labels[8])
{
    // Row and column of each position's cell, in pointer order. Position 0 is the middle of the
    // top row, position 2 (90 degrees) the right of the middle row; the centre cell {1, 1} is
    // absent because the knob stands there.
    static constexpr int kCells[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
    const std::string folder = w.Folder(sub);
    const int width = kEightKnobWidth, height = kEightKnobHeight;
    const int cw = width / 3, ch = height / 3;
    const int cx = width / 2, cy = height / 2;
    for (int n = 0; n < 8; ++n) {
        Surface s(width, height, kLegendFont);
        s.Fill(0, 0, width, height, kFace);
        for (int k = 0; k < 8; ++k) {
            // A null label leaves its cell bare, but the outer loop still writes a picture with
            // the pointer at that position, so the eight files exist for every knob.
            if (labels[k] == nullptr)
                continue;
            const int row = kCells[k][0], column = kCells[k][1];
            s.Text(column * cw + cw / 2, row * ch + ch - 16, labels[k],
                   k == n ? RGB(255, 255, 255) : RGB(170, 170, 170));
        }
        s.Disc(cx - 11, cy - 11, cx + 11, cy + 11, kKnobGrey, kKnobDark);
        // Measured clockwise from the top, hence sine for x and minus cosine for y, as y grows
        // downwards. For n = 1 both products are 6.36 and cut to 6, so the tip lies 6 pixels right
        // of and 6 above the centre; for n = 2 it lies 9 pixels to the right.
        const double a = n * M_PI / 4.0;
        s.Line(cx, cy, cx + static_cast<int>(std::sin(a) * 9), cy - static_cast<int>(std::cos(a) * 9),
               RGB(255, 255, 255), 3);
        char name[32];
        // The angle is padded to three digits, giving Knob000.bmp to Knob315.bmp.
        std::snprintf(name, sizeof name, "Knob%03d.bmp", n * 45);
        w.Save(s, folder + name);
    }
}

// A value knob: pulled (ring out), pushed (ring in) or at rest; its legend
// below the knob, the "-" and "+" of the halves beside it.
void ValueKnob(Writer& w, const std::string& folder, const char* name, int form, int size, const char* label)
{
    Surface s(size, size, kLegendFont);
    s.Fill(0, 0, size, size, kFace);
    const int knob = size - 16; // the legend's row below
    // Keeps the disc centred across the picture, a pixel inside the knob's square on either side.
    // With a size of 50, knob is 34, left is 9 and right is 41, so the middle is 25.
    const int left = (size - knob) / 2 + 1, right = left + knob - 2;
    // form is 0 for pulled, 1 for pushed and 2 for at rest. A larger inset shrinks the outer disc,
    // so the pulled knob looks largest and the pushed one smallest.
    const int inset = form == 0 ? 0 : form == 1 ? 5 : 3;
    s.Disc(left + inset, 1 + inset, right - inset, knob - 1 - inset, form == 1 ? kKnobDark : kKnobGrey,
           RGB(40, 40, 40));
    const int cx = size / 2, cy = knob / 2;
    s.Disc(cx - 6, cy - 6, cx + 6, cy + 6, form == 0 ? RGB(200, 200, 200) : kKnobDark, RGB(40, 40, 40));
    if (label != nullptr)
        s.Text(size / 2, size - 14, label, kLabel);
    // The halves: left decreases, right increases.
    s.Text(left / 2, cy - 8, "-", RGB(255, 255, 255));
    // Mirrors the minus sign about the middle: with a size of 50 and left at 9, the signs stand at
    // columns 4 and 46.
    s.Text(size - left / 2, cy - 8, "+", RGB(255, 255, 255));
    w.Save(s, folder + name);
}

// Draws the lever pointing left for position 0, up for 1 and to the right for 2, which matches the
// order of the legends ADF, OFF and VOR.
void Switch(Writer& w, const std::string& folder, const char* name, int position)
{
    // Three legends side by side: in bold they would fill the picture's
    // width and stand against its sides and each other.
    Surface s(kSwitchWidth, kSwitchHeight, kLegendFont, false);
    s.Fill(0, 0, kSwitchWidth, kSwitchHeight, kFace);
    const int zone = kSwitchWidth / 3;
    // Spread evenly across the picture, the outer two a margin off its sides.
    const char* const legends[3] = {"ADF", "OFF", "VOR"};
    // Measured on this very surface, because the widths depend on the font it was made with.
    int widths[3], total = 0;
    for (int i = 0; i < 3; ++i)
        total += widths[i] = s.TextWidth(legends[i]);
    // What the two margins and the three legends leave over is split between the two gaps. The
    // loop below walks the left edges, while Text takes a centre, hence the half width added
    // there.
    const int gap = (kSwitchWidth - 2 * Surface::kLegendMargin - total) / 2;
    for (int i = 0, left = Surface::kLegendMargin; i < 3; left += widths[i] + gap, ++i)
        s.Text(left + widths[i] / 2, -1, legends[i], kLabel);
    s.Disc(kSwitchWidth / 2 - 7, 23, kSwitchWidth / 2 + 7, 37, kKnobDark, RGB(40, 40, 40));
    // The outer tips aim at the middle of the left and right thirds, not at the legends' own
    // centres, so they stay symmetrical about the pivot even though the legends differ in width.
    const int tipX = position == 0 ? zone / 2 : position == 1 ? kSwitchWidth / 2 : kSwitchWidth - zone / 2;
    s.Line(kSwitchWidth / 2, 30, tipX, 16, RGB(220, 220, 220), 4);
    w.Save(s, folder + name);
}

// Seven-segment cells of the readouts. Segments: a top, b upper right,
// c lower right, d bottom, e lower left, f upper left, g middle.
void Digit(Writer& w, const std::string& folder, const char* name, const char* segments, bool point, const char* text)
{
    Surface s(kDigitWidth, kDigitHeight, 14);
    s.Fill(0, 0, kDigitWidth, kDigitHeight, kDigitBack);
    const COLORREF c = RGB(251, 141, 45);
    // Left, right, top, middle and bottom of the segment strokes. Stopping at column 12 leaves
    // room at the right for the decimal point, which starts at column 13.
    const int l = 3, r = 12, t = 3, m = 11, b = 20;
    for (const char* p = segments; *p != '\0'; ++p) {
        switch (*p) {
        case 'a': s.Line(l, t, r, t, c, 2); break;
        case 'b': s.Line(r, t, r, m, c, 2); break;
        case 'c': s.Line(r, m, r, b, c, 2); break;
        case 'd': s.Line(l, b, r, b, c, 2); break;
        case 'e': s.Line(l, m, l, b, c, 2); break;
        case 'f': s.Line(l, t, l, m, c, 2); break;
        case 'g': s.Line(l, m, r, m, c, 2); break;
        default: break;
        }
    }
    // The point and the text are independent of the segments: a cell may have a point alone, or a
    // digit with its point as in zeropnt.bmp.
    if (point)
        s.Fill(13, 19, 16, 22, c);
    if (text != nullptr)
        s.Text(kDigitWidth / 2, 4, text, c);
    w.Save(s, folder + name);
}

void Digits(Writer& w)
{
    const std::string folder = w.Folder("DigitalDisplay");
    // One readout picture. segments must not be null, since Digit walks it up to its terminator;
    // an empty string draws no stroke. text may be null, and is for signs drawn with the font
    // instead of strokes.
    struct Cell {
        const char* name;
        const char* segments;
        bool point;
        const char* text;
    };
    // The order of the letters within a segment string does not matter, as each one is a separate
    // stroke: "abged" for the two gives the same picture as "abdeg". The file names are what tells
    // apart cells with equal strokes, such as five.bmp and s.bmp.
    const Cell cells[] = {
        {"zero.bmp", "abcdef", false, nullptr},
        {"one.bmp", "bc", false, nullptr},
        {"two.bmp", "abged", false, nullptr},
        {"three.bmp", "abgcd", false, nullptr},
        {"four.bmp", "fgbc", false, nullptr},
        {"five.bmp", "afgcd", false, nullptr},
        {"six.bmp", "afgedc", false, nullptr},
        {"seven.bmp", "abc", false, nullptr},
        {"eight.bmp", "abcdefg", false, nullptr},
        {"nine.bmp", "abcdfg", false, nullptr},
        {"s.bmp", "afgcd", false, nullptr},
        {"t.bmp", "fged", false, nullptr},
        {"d.bmp", "bcdeg", false, nullptr},
        {"dash.bmp", "g", false, nullptr},
        {"blank.bmp", "", false, nullptr},
        {"o.bmp", "cdeg", false, nullptr},
        {"plus.bmp", "", false, "+"},
        {"point.bmp", "", true, nullptr},
        {"Q1.bmp", "", false, "1"},
        {"Q2.bmp", "", false, "2"},
        {"Q3.bmp", "", false, "3"},
        {"Q4.bmp", "", false, "4"},
        {"u.bmp", "cde", false, nullptr},
        {"L.bmp", "fed", false, nullptr},
        {"R.bmp", "eg", false, nullptr},
        {"W.bmp", "", false, "W"},
        {"N.bmp", "ceg", false, nullptr},
        {"E.bmp", "afged", false, nullptr},
        {"H.bmp", "fgebc", false, nullptr},
        {"BigT.bmp", "", false, "T"},
        {"K.bmp", "", false, "K"},
        {"C.bmp", "afed", false, nullptr},
        {"G.bmp", "afedc", false, nullptr},
        {"I.bmp", "bc", false, nullptr},
        {"A.bmp", "abcefg", false, nullptr},
        {"P.bmp", "abfge", false, nullptr},
        {"zeropnt.bmp", "abcdef", true, nullptr},
    };
    for (const Cell& cell : cells)
        Digit(w, folder, cell.name, cell.segments, cell.point, cell.text);
}

// An MCDU key: the legend in one or two lines; pressed keys sit darker. The
// keys carry no lamp, so the On and Off pictures are alike.
void McduKey(Writer& w, const std::string& sub, const char* line1, const char* line2, int width, int height,
             int fontHeight)
{
    const std::string folder = w.Folder(sub);
    const char* names[4] = {"OnIn.bmp", "OffIn.bmp", "OnOut.bmp", "OffOut.bmp"};
    for (int n = 0; n < 4; ++n) {
        const bool in = n < 2;
        Surface s(width, height, fontHeight);
        s.Fill(0, 0, width, height, in ? kPanelDark : RGB(44, 47, 53));
        s.Frame(0, 0, width, height, in ? RGB(90, 94, 100) : kEdge, 1);
        // Lines 11 pixels apart: the capitals of one line end above the
        // next. The capitals stand in the middle of the key, clear of its
        // frame (their top row lies the font's internal leading below the
        // text's top, their bottom on its ascent).
        const int lineHeight = 11;
        const int lines = line2 != nullptr ? 2 : 1;
        TEXTMETRIC tm{};
        // Reads the metrics of the font selected in this surface's device context, so it has to
        // follow the surface's construction and use the same fontHeight as the text drawn below.
        s.dc.GetTextMetrics(&tm);
        const int capitals = tm.tmAscent - tm.tmInternalLeading;
        // Centres the block of capitals, then moves up by the internal leading, because Text
        // places the top of the cell. With a height of 24, two lines, an ascent of 11 and a
        // leading of 2, capitals is 9 and top is (24 - 11 - 9) / 2 - 2 = 0: the first capitals
        // start at row 2 and the second end at row 22, two pixels free on either side. A pressed
        // key's legend sits one pixel lower.
        const int top = (height - (lines - 1) * lineHeight - capitals) / 2 - tm.tmInternalLeading + (in ? 1 : 0);
        s.Text(width / 2, top, line1, kLabel);
        if (line2 != nullptr)
            s.Text(width / 2, top + lineHeight, line2, kLabel);
        w.Save(s, folder + names[n]);
    }
}

// An MCDU lamp: its legend lit amber-white on "On", dim on "Off".
void McduLamp(Writer& w, const std::string& sub, const char* line1, const char* line2, int width)
{
    const std::string folder = w.Folder(sub);
    for (int n = 0; n < 2; ++n) {
        Surface s(width, kMcduLampHeight, 12);
        s.Fill(0, 0, width, kMcduLampHeight, kPanelDark);
        const COLORREF ink = n == 0 ? RGB(255, 255, 255) : RGB(88, 88, 88);
        // A single line starts at row 7, about midway between the rows 1 and 14 at which a pair
        // starts, so both kinds look centred.
        const int top = line2 != nullptr ? 1 : 7;
        s.Text(width / 2, top, line1, ink);
        if (line2 != nullptr)
            s.Text(width / 2, top + 13, line2, ink);
        w.Save(s, folder + (n == 0 ? "On.bmp" : "Off.bmp"));
    }
}

// Writes the keys and lamps of the MCDU. The table entries and characters serve both as part of
// the folder name and, for letters and digits, as the legend, so changing one renames the folder
// that is written.
void McduPictures(Writer& w)
{
    McduKey(w, "Buttons/Lsk", "-", nullptr, kMcduLineKeyWidth, kMcduLineKeyHeight, 12);
    const struct {
        const char* sub;
        const char* line1;
        const char* line2;
    } pageKeys[] = {
        {"McduDir", "DIR", nullptr},   {"McduProg", "PROG", nullptr}, {"McduPerf", "PERF", nullptr},
        {"McduInit", "INIT", nullptr}, {"McduData", "DATA", nullptr}, {"McduFPlan", "F-PLN", nullptr},
        {"McduRadNav", "RAD", "NAV"},  {"McduFuel", "FUEL", "PRED"},  {"McduSec", "SEC", "F-PLN"},
        {"McduBlank", "", nullptr},    {"McduMenu", "MCDU", "MENU"},  {"McduAprt", "AIR", "PORT"},
        {"McduLeft", "<", nullptr},    {"McduRight", ">", nullptr},   {"McduUp", "UP", nullptr},
        {"McduDown", "DN", nullptr},
    };
    // The explicit std::string is needed to join the names, as two character pointers cannot be
    // added.
    for (const auto& k : pageKeys)
        McduKey(w, std::string("Buttons/") + k.sub, k.line1, k.line2, kMcduPageKeyWidth, kMcduPageKeyHeight,
                kLegendFont);
    const struct {
        const char* suffix;
        const char* legend;
    } signs[] = {{"Minus", "-"}, {"Plus", "+"}, {"Ovfy", "OVF"}, {"Point", "."}, {"Slash", "/"}, {"Clr", "CLR"}};
    // A legend of one character gets the larger font of 14, a longer one such as OVF or CLR the
    // legend font. Reading legend[1] needs a legend that is not empty; for "-" it is the
    // terminator.
    for (const auto& k : signs)
        McduKey(w, std::string("Buttons/Mcdu") + k.suffix, k.legend, nullptr, kMcduCharacterKeyWidth,
                kMcduCharacterKeyHeight, k.legend[1] != '\0' ? kLegendFont : 14);
    // Each letter is made into a short string used twice: 'A' is drawn on the key and also
    // completes the folder name Buttons/McduA.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const char legend[2] = {c, '\0'};
        McduKey(w, std::string("Buttons/Mcdu") + legend, legend, nullptr, kMcduCharacterKeyWidth,
                kMcduCharacterKeyHeight, 14);
    }
    for (char c = '0'; c <= '9'; ++c) {
        const char legend[2] = {c, '\0'};
        McduKey(w, std::string("Buttons/Mcdu") + legend, legend, nullptr, kMcduCharacterKeyWidth,
                kMcduCharacterKeyHeight, 14);
    }
    McduLamp(w, "Lights/McduTopLeft", "FM", "1", kMcduLeftLampWidth);
    McduLamp(w, "Lights/McduBotLeft", "FM", "2", kMcduLeftLampWidth);
    McduLamp(w, "Lights/McduTopRight", "IND", nullptr, kMcduRightLampWidth);
    McduLamp(w, "Lights/McduBotRight", "RDY", nullptr, kMcduRightLampWidth);
}

// Writes the complete set once at the scale in force when it is called; the sizes given here are
// the same for each scale.
void WritePanelSet(Writer& w)
{
    // EFIS control panel.
    const struct {
        const char* sub;
        const char* label;
    } efisButtons[] = {{"Buttons/Cstr", "CSTR"}, {"Buttons/Wpt", "WPT"},   {"Buttons/VorD", "VOR.D"},
                       {"Buttons/Ndb", "NDB"},   {"Buttons/Aprt", "ARPT"}, {"Buttons/Fd", "FD"},
                       {"Buttons/Ls", "LS"}};
    for (const auto& b : efisButtons)
        Button(w, b.sub, b.label, kEfisButtonWidth, kEfisButtonHeight);
    // Labels by knob position as the ND data reads the selectors: the
    // shortest ranges and the rose modes lie left of the pointer's upright.
    const char* const ranges[8] = {"40", "80", "160", "320", nullptr, nullptr, "10", "20"};
    // The index is the pointer's position in steps of 45 degrees, so "LS" at 6 stands at 270
    // degrees, on the left. The A320 table below differs at index 3 alone, where its cell is bare
    // instead of showing ENG.
    const char* const modes[8] = {"NAV", "ARC", "PLN", "ENG", nullptr, nullptr, "LS", "VOR"};
    const char* const a320Modes[8] = {"NAV", "ARC", "PLN", nullptr, nullptr, nullptr, "LS", "VOR"};
    EightKnob(w, "Knobs/RangeKnob", ranges);
    EightKnob(w, "Knobs/NavDisplayKnob", modes);
    EightKnob(w, "Knobs/A320NavDisplayKnob", a320Modes);
    const std::string switches = w.Folder("Switches");
    // The last argument has to agree with the file name, as nothing else ties the lever's
    // direction to it.
    Switch(w, switches, "SwitchAdf.bmp", 0);
    Switch(w, switches, "SwitchNoVorAdf.bmp", 1);
    Switch(w, switches, "SwitchVOR.bmp", 2);
    const std::string rotary = w.Folder("RotaryKnobs");
    // The pulled picture reads STD, while the knob at rest comes in two versions, one for each
    // pressure unit; no pushed picture is written for this knob.
    ValueKnob(w, rotary, "BaroKnobPull.bmp", 0, kBaroKnobSize, "STD");
    ValueKnob(w, rotary, "BaroKnob.bmp", 2, kBaroKnobSize, "hPa");
    ValueKnob(w, rotary, "BaroKnobHg.bmp", 2, kBaroKnobSize, "inHg");
    Light(w, "Lights/Baro", "QNH", 30, 11, kAmberOn, kAmberOff);
    Cover(w, "Blanks/NavPanel", 60, 20);

    // FCU.
    const struct {
        const char* sub;
        const char* label;
    } fcuButtons[] = {{"Buttons/AutoP1", "AP1"}, {"Buttons/AutoP2", "AP2"},  {"Buttons/AutoT", "A/THR"},
                      {"Buttons/FcuLoc", "LOC"}, {"Buttons/FcuApp", "APPR"}, {"Buttons/FcuExped", "EXPED"},
                      {"Buttons/FcuAlt", "ALT"}, {"Buttons/FcuButton", ""}};
    for (const auto& b : fcuButtons)
        Button(w, b.sub, b.label, kFcuButtonWidth, kFcuButtonHeight);
    const struct {
        const char* stem;
        const char* label;
    } knobs[] = {{"Spd", "SPD"}, {"Hdg", "HDG"}, {"Vs", "V/S"}};
    for (const auto& k : knobs) {
        // The joined name is a temporary that lives until the end of the full statement, so the
        // pointer from c_str() stays valid for the whole call.
        ValueKnob(w, rotary, std::string(k.stem).append("KnobPull.bmp").c_str(), 0, kValueKnobSize, k.label);
        ValueKnob(w, rotary, std::string(k.stem).append("KnobPush.bmp").c_str(), 1, kValueKnobSize, k.label);
        ValueKnob(w, rotary, std::string(k.stem).append("Knob.bmp").c_str(), 2, kValueKnobSize, k.label);
    }
    ValueKnob(w, rotary, "AltKnobPull.bmp", 0, kValueKnobSize, "ALT");
    // The altitude knob is written out separately because its pushed and resting pictures exist
    // twice, with the legends 1000 and 100, while one pulled picture serves both.
    ValueKnob(w, rotary, "AltKnobPush.bmp", 1, kValueKnobSize, "1000");
    ValueKnob(w, rotary, "AltKnob.bmp", 2, kValueKnobSize, "1000");
    ValueKnob(w, rotary, "AltPush100.bmp", 1, kValueKnobSize, "100");
    ValueKnob(w, rotary, "AltKnob100.bmp", 2, kValueKnobSize, "100");
    // SPD lit in speed mode, MACH in Mach mode, centred over the SPD window.
    Light(w, "Lights/FcuSpd", "SPD", kFcuSpdLegendWidth, 12, kLabel, kPanelDark, "MACH");
    // With a second legend given, the Off picture shows that legend in the lit colour, so the dim
    // colour passed here is not drawn. The lights further down that have no second legend do use
    // it.
    Light(w, "Lights/HdgTrk", "TRK", 30, 12, kLabel, RGB(90, 90, 90), "HDG");
    Light(w, "Lights/VsFpa", "V/S", 30, 12, kLabel, RGB(90, 90, 90), "FPA");
    Light(w, "Lights/FcuAlt", "ALT", 30, 12, kLabel, RGB(90, 90, 90));
    Light(w, "Lights/FcuLat", "LAT", 28, 12, kLabel, RGB(90, 90, 90));
    // Empty labels, so these two come out as discs; the 4 x 4 one spans just the pixels from 1 to
    // 3.
    Light(w, "Lights/FcuDot", "", 10, 10, kLabel, kDigitBack);
    Light(w, "Lights/MachPoint", "", 4, 4, RGB(251, 141, 45), kDigitBack);
    // Takes its size from the same band that the main picture paints behind the FCU's windows, so
    // the two stay matched if the band changes.
    Cover(w, "Blanks/Fcu", kFcuWindowBand.right - kFcuWindowBand.left, kFcuWindowBand.bottom - kFcuWindowBand.top);

    Digits(w);
    McduPictures(w);
}

} // namespace

// Returns false if at least one picture could not be saved at either scale. The error string, if
// given, then names the first such path; on success it is left untouched.
bool WritePanelPictures(const std::string& folder, std::string* error)
{
    // ok is left out of the initialiser and so starts at its default, true. One Writer serves both
    // scales, so a failure in the first pass still counts at the end.
    Writer w{folder, error};
    for (const int scale : {1, plat::kSharperPictureScale}) {
        // Has to be a named object: an unnamed temporary would be destroyed before WritePanelSet
        // runs, while this one lasts until the end of the pass.
        const DrawnAtScale at(scale);
        WritePanelSet(w);
    }
    return w.ok;
}

} // namespace kestro
