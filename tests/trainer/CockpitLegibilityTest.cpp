// The cockpit as the trainer starts (its own font settings, the window at
// full size) reads without zooming: the MCDU's characters tall enough and
// none like another, its label lines clear of the data lines around them,
// and the FCU's legends tall enough, the SPD legend reading MACH in Mach mode.
// Probed in the window's picture, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CockpitPicture.h"
#include "DialogFixture.h"
#include "cockpit/FcuPanel.h"
#include "cockpit/NavPanel.h"
#include "platform/Window.h"
#include "simdata/CockpitFields.h"
#include "simdata/McduFields.h"
#include "tools/pictures/PanelPictures.h"
#include "trainer/KestroDlg.h"
#include "trainer/ResourcePictures.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

// The sizes the window is seen at: its full size, twice it, maximised on
// screens larger than it and on screens a little smaller (its client area
// below the title bar and above the desktop's panel), and a size in between
// that is no simple fraction of the full one.
struct ShownAt {
    const char* name;
    double scale; // of the full size; 0: the client area below
    int width, height;
};
constexpr ShownAt kShownSizes[] = {{"1:1", 1.0, 0, 0},
                                   {"2:1", 2.0, 0, 0},
                                   {"maximised at 2000 x 1200", 0, 2000, 1141},
                                   {"maximised at 3840 x 2160", 0, 3840, 2141},
                                   {"maximised at 1366 x 768", 0, 1366, 705},
                                   {"maximised at 1280 x 720", 0, 1280, 657},
                                   {"1313 x 683", 0, 1313, 683}};

// The font lines of the [OPTIONS] section of the trainer's own settings.
std::string FontOptions()
{
    std::ifstream f(std::string(KESTRO_DATA_DIR) + "/Kestro.ini");
    std::string line, out;
    while (std::getline(f, line))
        if (line.find("Font") != std::string::npos && line.find('=') != std::string::npos)
            out += line + "\n";
    return out;
}

// The ink of a box of a picture: the pixels that `isInk` takes.
struct Ink {
    int width = 0, height = 0;
    std::vector<uint8_t> bits;
    int top = -1, bottom = -1, left = -1, right = -1; // bounds of the ink (inclusive), -1 for none

    template <typename IsInk>
    Ink(const plat::Picture& p, const RECT& box, IsInk isInk)
        : width(box.right - box.left), height(box.bottom - box.top), bits(size_t(width * height), 0)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int px = box.left + x, py = box.top + y;
                if (px < 0 || py < 0 || px >= p.Width() || py >= p.Height() || !isInk(p.GetPixel(px, py)))
                    continue;
                bits[size_t(y * width + x)] = 1;
                top = top < 0 ? y : top;
                bottom = y;
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
    }
    int Rows() const { return top < 0 ? 0 : bottom - top + 1; }
    int Columns() const { return left < 0 ? 0 : right - left + 1; }
    bool Row(int y) const
    {
        for (int x = 0; x < width; ++x)
            if (bits[size_t(y * width + x)] != 0)
                return true;
        return false;
    }
    // Runs of rows with ink, top to bottom: [first, last] each.
    std::vector<std::pair<int, int>> Lines() const
    {
        std::vector<std::pair<int, int>> lines;
        for (int y = 0; y < height; ++y)
            if (Row(y)) {
                if (lines.empty() || lines.back().second != y - 1)
                    lines.push_back({y, y});
                else
                    lines.back().second = y;
            }
        return lines;
    }
};

int Difference(const Ink& a, const Ink& b)
{
    int n = 0;
    for (size_t i = 0; i < a.bits.size(); ++i)
        n += a.bits[i] != b.bits[i];
    return n;
}

bool IsGreen(COLORREF c)
{
    return GetGValue(c) > 120 && GetRValue(c) < 100;
}

bool IsLegend(COLORREF c)
{
    return GetRValue(c) > 150 && GetGValue(c) > 150 && GetBValue(c) > 150;
}

struct CockpitLegibility : DialogFixture {
    std::unique_ptr<CKestroDlg> dlg;
    SimBlock* sim = nullptr;

    CockpitLegibility() : DialogFixture("CockpitLegibilityTest") {}
    void TearDown() override
    {
        if (dlg)
            dlg->Shutdown();
        dlg.reset();
        DialogFixture::TearDown();
    }
    void Open(bool firstOfficer)
    {
        if (dlg)
            dlg->Shutdown();
        dlg.reset();
        WriteIni(std::string(firstOfficer ? "LAYOUT = FMGS_FO_LAYOUT\n" : "LAYOUT = FMGS_CAPT_LAYOUT\n") +
                 "DONT_ASK = TRUE\n" + FontOptions());
        dlg = std::make_unique<CKestroDlg>();
        ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        sim = dlg->GetSimBlock();
        for (int i = 0; i < 60; ++i)
            dlg->DoModelStep(kStep);
    }
    // `check` in both layouts at every size the window is seen at, `rounds`
    // times through the sizes; `opened` after each layout's start.
    template <typename Check, typename Opened> void AtEverySize(Check check, Opened opened, int rounds = 1)
    {
        for (bool firstOfficer : {false, true}) {
            SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
            Open(firstOfficer);
            opened();
            for (int round = 0; round < rounds; ++round)
                for (const ShownAt& at : kShownSizes) {
                    SCOPED_TRACE(at.name);
                    ShowAt(at);
                    check();
                }
        }
    }
    template <typename Check> void AtEverySize(Check check)
    {
        AtEverySize(check, [] {});
    }
    // The window shown at one of the sizes it is seen at.
    void ShowAt(const ShownAt& at)
    {
        dlg->ShowWindow(SW_SHOW);
        dlg->GetClientRect(&m_full);
        const int width = at.scale > 0 ? static_cast<int>(m_full.right * at.scale) : at.width;
        const int height = at.scale > 0 ? static_cast<int>(m_full.bottom * at.scale) : at.height;
        plat::SetShownSize(dlg.get(), plat::ShownSize{width, height, false});
    }
    // A pixel of the main picture where the window, as shown, shows it.
    POINT ShownInPicture(int x, int y) const
    {
        const POINT o = dlg->GetPictureOrigin();
        return ShownPixel(*dlg, o.x + x, o.y + y);
    }
    // The shown columns that lie wholly inside a column of the main picture;
    // shown reduced, the one that holds its middle.
    std::pair<int, int> ShownColumns(int x) const
    {
        const SIZE shown = plat::ShownClientSize(dlg.get());
        const double s = std::min(double(shown.cx) / m_full.right, double(shown.cy) / m_full.bottom);
        const double left = std::lround((shown.cx - m_full.right * s) / 2.0) + (dlg->GetPictureOrigin().x + x) * s;
        if (s < 1.0)
            return {static_cast<int>(std::floor(left + s / 2)), static_cast<int>(std::floor(left + s / 2))};
        return {static_cast<int>(std::ceil(left)), static_cast<int>(std::floor(left + s)) - 1};
    }
    RECT m_full{};
    // The screen the MCDU panel draws, written here and drawn by the next
    // paint before any step could write it again.
    McduScreenRecord& Screen() { return sim->Record(McduScreenCopies[0]); }
    void BlankScreen()
    {
        McduScreenRecord& s = Screen();
        const McduScreenRecord blank{};
        std::copy_n(blank.Title, 25, s.Title);
        std::copy_n(blank.DataLines, 6, s.DataLines);
        std::copy_n(blank.LabelLines, 6, s.LabelLines);
        s.MessageText[0] = '\0';
        s.ScrollArrows = 0;
        s.DisplayOn = 1;
    }
    // A box of the main picture (the part of it inside the picture) where
    // the window shows it.
    RECT InWindow(int left, int top, int right, int bottom) const
    {
        const POINT o = dlg->GetPictureOrigin();
        return RECT{std::max(left, 0) + o.x, std::max(top, 0) + o.y, right + o.x, bottom + o.y};
    }
    const CMcduPanel& Mcdu() const { return *dynamic_cast<const CMcduPanel*>(dlg->GetCockpitManager().GetMcdu(0)); }
    // The box of a character drawn in a data line's cell (large) or in the
    // label line above it (small), a column wide and a bit more each side.
    RECT CharacterBox(int row, int column, bool large) const
    {
        const CMcduPanel& m = Mcdu();
        const POINT cell = m.GetCell(row, column);
        const CMcduPanel::Geometry& g = m.GetGeometry();
        const int top = large ? cell.y : cell.y - g.labelOffset;
        const int height = large ? g.largeHeight : g.smallHeight;
        return InWindow(cell.x - 3, top - 2, cell.x + g.columnWidth + 3, top + height + 2);
    }
};

constexpr const char* kShownCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/.-+<>()%:*";

TEST_F(CockpitLegibility, McduCharactersAreTallAndNoTwoAlike)
{
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        const CMcduPanel::Geometry& g = Mcdu().GetGeometry();
        for (bool large : {true, false}) {
            SCOPED_TRACE(large ? "large" : "small");
            std::vector<Ink> glyphs;
            const std::string shown = kShownCharacters;
            for (char c : shown) {
                BlankScreen();
                (large ? Screen().DataLines[2] : Screen().LabelLines[2]).Cells[5] = McduCell{c, uint8_t(large ? 6 : 4)};
                const plat::Picture picture = CockpitPicture(*dlg);
                glyphs.emplace_back(picture, CharacterBox(2, 5, large), IsGreen);
                const Ink& ink = glyphs.back();
                ASSERT_GT(ink.Rows(), 0) << c;
                // Within its own column: clear of the characters beside it.
                EXPECT_GE(ink.left, 3) << c;
                EXPECT_LT(ink.right, 3 + g.columnWidth) << c;
            }
            // Capitals: at least 10 pixels tall in the large font, 7 in the small.
            for (char c : std::string("EHKLT")) {
                const int rows = glyphs[shown.find(c)].Rows();
                EXPECT_GE(rows, large ? 10 : 7) << c;
            }
            // No two characters alike; those that small or blurred print
            // confuses differ in a whole stroke.
            for (size_t i = 0; i < glyphs.size(); ++i)
                for (size_t j = i + 1; j < glyphs.size(); ++j)
                    EXPECT_GE(Difference(glyphs[i], glyphs[j]), 2) << shown[i] << " and " << shown[j];
            for (const char* pair : {"RA", "S5", "O0", "B8", "I1", "Z2", "TK"}) {
                const Ink& a = glyphs[shown.find(pair[0])];
                const Ink& b = glyphs[shown.find(pair[1])];
                EXPECT_GE(Difference(a, b), 5) << pair;
            }
        }
    }
}

// The title, a label line and a data line per row and the scratchpad: 14
// lines of text, each apart from the next by at least a row of the picture
// without ink, at every size the window is seen at. Every cell holds one of
// the tallest characters: capitals, digits, the slashed zero, boxes,
// brackets and the slash, parentheses, Q's tail, the asterisk and comma
// that reach above or below the capitals. The data lines hold characters of
// the small font beside the large (as F-PLN's times stand beside its
// altitudes): those stand on the large ones' line, clear of the label line
// below them.
TEST_F(CockpitLegibility, McduLinesKeepClearOfEachOther)
{
    const auto typeScratchpad = [&] {
        for (const char* typed = "HE0B8MWJ/(Q"; *typed != '\0'; ++typed)
            dlg->GetCockpitManager().TypeMcduCharacter(*typed);
    };
    AtEverySize(
        [&] {
            const double scale = double(plat::ShownClientSize(dlg.get()).cx) / m_full.right;
            BlankScreen();
            McduScreenRecord& s = Screen();
            const std::string fill = "HE0B8M@WJ[/()Q*,$";
            for (int c = 0; c < 24; ++c) {
                s.Title[c] = McduCell{fill[c % fill.size()], 0x17};
                for (int r = 0; r < 6; ++r) {
                    const char ch = fill[(c + 5 * r) % fill.size()];
                    s.DataLines[r].Cells[c] = McduCell{ch, uint8_t((c + r) % 3 == 0 ? 0x04 : 0x06)};
                    s.LabelLines[r].Cells[c] = McduCell{fill[(c + 5 * r + 3) % fill.size()], 0x04};
                }
            }
            const plat::Picture picture = CockpitPicture(*dlg);
            const CMcduPanel::Geometry& g = Mcdu().GetGeometry();
            const POINT topLeft = ShownInPicture(g.left, g.top), bottomRight = ShownInPicture(g.right, g.bottom);
            const Ink ink(picture, RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y},
                          [](COLORREF c) { return GetRValue(c) > 120 || GetGValue(c) > 120; });
            const auto lines = ink.Lines();
            ASSERT_EQ(lines.size(), 14u);
            for (size_t i = 0; i < lines.size(); ++i) {
                const int rows = lines[i].second - lines[i].first + 1;
                const bool label = i % 2 == 1 && i < 13;
                EXPECT_GE(rows, (label ? 7 : 10) * scale - 1) << "line " << i;
                if (i > 0) {
                    EXPECT_GE(lines[i].first - lines[i - 1].second - 1, 1) << "above line " << i;
                }
            }
        },
        typeScratchpad);
}

// The ink in the middle ninth of a glyph's ink box.
int MiddleInk(const Ink& ink)
{
    int n = 0;
    for (int y = ink.top + ink.Rows() / 3; y < ink.top + 2 * ink.Rows() / 3; ++y)
        for (int x = ink.left + ink.Columns() / 3; x < ink.left + 2 * ink.Columns() / 3; ++x)
            n += ink.bits[size_t(y * ink.width + x)];
    return n;
}

// The slashed zero at every size the window is seen at, large and small: an
// oval crossed by its slash, and in its middle nothing but the slash (the
// font's own zero carries a dot there, which the slash turned into a blob):
// no more ink there than in the middle of a slash of the same font; its
// slash within the oval's rows.
TEST_F(CockpitLegibility, TheSlashedZeroHasNoBlobAtAnySize)
{
    AtEverySize([&] {
        for (bool large : {true, false}) {
            SCOPED_TRACE(large ? "large" : "small");
            BlankScreen();
            McduLine& line = large ? Screen().DataLines[2] : Screen().LabelLines[2];
            line.Cells[5] = McduCell{'0', uint8_t(large ? 6 : 4)};
            line.Cells[8] = McduCell{'/', uint8_t(large ? 6 : 4)};
            line.Cells[11] = McduCell{'O', uint8_t(large ? 6 : 4)};
            const plat::Picture picture = CockpitPicture(*dlg);
            const auto shown = [&](int column) {
                const RECT box = CharacterBox(2, column, large);
                const POINT a = ShownPixel(*dlg, box.left, box.top), b = ShownPixel(*dlg, box.right, box.bottom);
                return Ink(picture, RECT{a.x, a.y, b.x, b.y}, IsGreen);
            };
            const Ink zero = shown(5), slash = shown(8), o = shown(11);
            ASSERT_GT(o.Rows(), 0);
            ASSERT_GT(MiddleInk(slash), 0);
            // (A pixel of rounding where the glyphs are drawn smaller.)
            EXPECT_LE(MiddleInk(zero), std::max(MiddleInk(slash) * 3 / 2, MiddleInk(slash) + 1));
            EXPECT_GE(zero.top, o.top);
            EXPECT_LE(zero.bottom, o.bottom);
        }
    });
}

// The degree sign ("C212°", "-3.0°", a wind's "270°/10") and the degree
// Celsius ("12°C" of PERF APPR's TEMP) at every size the window is seen at,
// on a data line and a label line: drawn whole inside the capitals' rows of
// their line, so that the band each line is held to does not cut their tops
// off (a "°C" cut to a "c" with a tick, a "°" to a cup).
TEST_F(CockpitLegibility, DegreeSignsAreWholeWithinTheirLine)
{
    struct Case {
        char c;
        bool large, dataLine;
        int rows; // of the sign drawn whole at 1:1
    } const cases[] = {{'^', true, true, 4}, {'^', false, false, 4}, {'&', true, true, 10}, {'&', false, true, 10}};
    AtEverySize([&] {
        const double scale = double(plat::ShownClientSize(dlg.get()).cx) / m_full.right;
        for (const Case& k : cases) {
            SCOPED_TRACE(::testing::Message() << k.c << (k.large ? " large" : " small")
                                              << (k.dataLine ? " on a data line" : " on a label line"));
            BlankScreen();
            McduLine& line = k.dataLine ? Screen().DataLines[2] : Screen().LabelLines[2];
            const uint8_t font = k.large ? 6 : 4;
            line.Cells[5] = McduCell{k.c, font};
            line.Cells[11] = McduCell{'E', font};
            line.Cells[14] = McduCell{'E', uint8_t(k.dataLine ? 6 : 4)};
            const plat::Picture picture = CockpitPicture(*dlg);
            const auto shown = [&](int column) {
                // A line's height more above and below the line's box.
                RECT box = CharacterBox(2, column, k.dataLine);
                box.top -= 8;
                box.bottom += 8;
                const POINT a = ShownPixel(*dlg, box.left, box.top), b = ShownPixel(*dlg, box.right, box.bottom);
                return Ink(picture, RECT{a.x, a.y, b.x, b.y}, IsGreen);
            };
            // On the baseline of a capital E of its font, and no higher than
            // the tallest capitals of its line (a row of rounding either side
            // where the scale is not a whole number).
            const Ink sign = shown(5), capital = shown(11), tallest = shown(14);
            ASSERT_GT(capital.Rows(), 0);
            EXPECT_GE(sign.Rows(), std::lround(k.rows * scale) - 1);
            EXPECT_GE(sign.top, tallest.top - 1);
            EXPECT_LE(sign.bottom, capital.bottom + 1);
        }
    });
}

// The 24 columns fit the MCDU screen at every size the settings give its
// fonts: a line of 24 wide capitals (and "EGLL/LFPG" ending at the last
// column) shows every character inside its own column and nothing past the
// screen's right edge, in the large and the small font, in both layouts.
TEST_F(CockpitLegibility, TwentyFourColumnsFitTheMcduScreenAtEveryFontSize)
{
    struct Size {
        int large, small; // tenths of a point
    } sizes[] = {{90, 70}, {113, 90}, {150, 120}, {220, 180}};
    for (bool firstOfficer : {false, true})
        for (const Size& size : sizes) {
            SCOPED_TRACE(::testing::Message()
                         << (firstOfficer ? "first officer " : "captain ") << size.large << "/" << size.small);
            if (dlg)
                dlg->Shutdown();
            dlg.reset();
            std::string fonts;
            std::istringstream defaults(FontOptions());
            for (std::string line; std::getline(defaults, line);)
                if (line.rfind("Fmc", 0) != 0)
                    fonts += line + "\n";
            fonts += "FmcLargeFont = " + std::to_string(size.large) + "\nFmcSmallFont = " + std::to_string(size.small) +
                     "\n";
            WriteIni(std::string(firstOfficer ? "LAYOUT = FMGS_FO_LAYOUT\n" : "LAYOUT = FMGS_CAPT_LAYOUT\n") +
                     "DONT_ASK = TRUE\n" + fonts);
            dlg = std::make_unique<CKestroDlg>();
            ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
            sim = dlg->GetSimBlock();
            for (int i = 0; i < 60; ++i)
                dlg->DoModelStep(kStep);
            const CMcduPanel& m = Mcdu();
            const CMcduPanel::Geometry& g = m.GetGeometry();
            for (bool large : {true, false}) {
                SCOPED_TRACE(large ? "large" : "small");
                for (const char* text : {"WMWMWMWMWMWMWMWMWMWMWMWM", "               EGLL/LFPG"}) {
                    BlankScreen();
                    for (int c = 0; c < 24; ++c)
                        if (text[c] != ' ')
                            (large ? Screen().DataLines[2] : Screen().LabelLines[2]).Cells[c] =
                                McduCell{text[c], uint8_t(large ? 6 : 4)};
                    const plat::Picture picture = CockpitPicture(*dlg);
                    const RECT line = CharacterBox(2, 0, large);
                    for (int c = 0; c < 24; ++c) {
                        if (text[c] == ' ')
                            continue;
                        const Ink ink(picture,
                                      InWindow(m.ColumnX(c), line.top - dlg->GetPictureOrigin().y, m.ColumnX(c + 1),
                                               line.bottom - dlg->GetPictureOrigin().y),
                                      IsGreen);
                        EXPECT_GT(ink.Rows(), 0) << text[c] << " in column " << c;
                    }
                    // Nothing past the last column, on the screen or beyond it.
                    const Ink beyond(picture,
                                     InWindow(m.ColumnX(24), line.top - dlg->GetPictureOrigin().y, g.right + 12,
                                              line.bottom - dlg->GetPictureOrigin().y),
                                     IsGreen);
                    EXPECT_EQ(beyond.Rows(), 0) << text;
                    EXPECT_LE(m.ColumnX(24), g.right);
                }
            }
        }
}

// Shown at twice its full size, the window draws the MCDU screen at its own
// resolution: the text as sharp as at 1:1 (its pixels the text's colour or
// the screen's black, none between) and drawn with a font of twice the size,
// not the 1:1 picture enlarged (its edges fall on odd pixels too).
TEST_F(CockpitLegibility, McduTextAtTwiceTheSizeIsAsSharpAsAtOneToOne)
{
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        dlg->ShowWindow(SW_SHOW);
        RECT client{};
        dlg->GetClientRect(&client);
        const CMcduPanel::Geometry& g = Mcdu().GetGeometry();
        const RECT screen = InWindow(g.left + 2, g.top + 2, g.right - 2, g.scratchpadY);
        struct Shown {
            int ink = 0, between = 0, oddEdges = 0;
        };
        const auto shownAt = [&](int scale) {
            plat::SetShownSize(dlg.get(), plat::ShownSize{client.right * scale, client.bottom * scale, false});
            BlankScreen();
            McduScreenRecord& s = Screen();
            const char* fill = "ABCDEFGHIJKLMNOPQRSTUVWX";
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 24; ++c) {
                    s.DataLines[r].Cells[c] = McduCell{fill[(c + r) % 24], 0x06};
                    s.LabelLines[r].Cells[c] = McduCell{fill[(c + 2 * r) % 24], 0x04};
                }
            const plat::Picture picture = CockpitPicture(*dlg);
            Shown shown;
            for (int y = screen.top * scale; y < screen.bottom * scale; ++y)
                for (int x = screen.left * scale; x < screen.right * scale; ++x) {
                    const COLORREF c = picture.GetPixel(x, y);
                    const bool ink = c == RGB(0, 255, 0);
                    shown.ink += ink ? 1 : 0;
                    shown.between += !ink && c != RGB(0, 0, 0) ? 1 : 0;
                    if (x % 2 == 1)
                        shown.oddEdges += ink != (picture.GetPixel(x - 1, y) == RGB(0, 255, 0)) ? 1 : 0;
                }
            return shown;
        };
        const Shown one = shownAt(1);
        const Shown two = shownAt(2);
        ASSERT_GT(one.ink, 1000);
        EXPECT_NEAR(two.ink, 4 * one.ink, one.ink) << "the text four times the pixels";
        EXPECT_LE(double(two.between) / two.ink, double(one.between) / one.ink + 0.01) << "no blurred edges";
        EXPECT_GT(two.oddEdges, two.ink / 50) << "drawn at twice the size, not enlarged";
        plat::SetShownSize(dlg.get(), plat::ShownSize{client.right, client.bottom, false});
    }
}

// Shown at twice its full size, the window shows the panels' pictures drawn
// at that size, not enlarged: an MCDU key's legend, an FCU knob's outline
// and the range knob's legends of the EFIS panel, the FCU's digit cells and
// the FCU face's own legends keep their edges as hard as at 1:1 (at twice
// the size no colour the 1:1 picture does not have, where an enlarged one
// blends the face and the legend along every edge) and have edges on odd
// pixels too (an enlargement doubles every pixel).
TEST_F(CockpitLegibility, PanelPicturesAtTwiceTheSizeAreDrawnAtThatSize)
{
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        dlg->ShowWindow(SW_SHOW);
        RECT client{};
        dlg->GetClientRect(&client);
        kestro::CockpitManager& panels = dlg->GetCockpitManager();
        const auto imageBox = [&](const CBaseCockpitControl& c) {
            RECT image{};
            c.GetImageRect(&image);
            return InWindow(c.GetX(), c.GetY(), c.GetX() + image.right, c.GetY() + image.bottom);
        };
        const kestro::PanelPlacement& fcu = panels.GetPlacement(2);
        // The legend on the face above the HDG V/S TRK FPA button.
        const CButtonClass& modeButton = panels.GetFcuPanel().GetButton(7);
        RECT modeImage{};
        modeButton.GetImageRect(&modeImage);
        const struct {
            const char* what;
            RECT box; // in the window at 1:1
        } pictures[] = {
            {"MCDU PERF key", imageBox(Mcdu().GetPageKey(2))},
            {"FCU SPD knob", imageBox(panels.GetFcuPanel().GetKnob(3))},
            {"EFIS range knob", imageBox(panels.GetEfisPanel().GetRangeKnob())},
            {"FCU SPD window", InWindow(fcu.left + 52, fcu.top + 29, fcu.left + 100, fcu.top + 53)},
            {"FCU face legend", InWindow(modeButton.GetX() - 40, modeButton.GetY() - 28,
                                         modeButton.GetX() + modeImage.right + 40, modeButton.GetY())},
        };
        plat::SetShownSize(dlg.get(), plat::ShownSize{client.right, client.bottom, false});
        const plat::Picture one = CockpitPicture(*dlg);
        plat::SetShownSize(dlg.get(), plat::ShownSize{client.right * 2, client.bottom * 2, false});
        const plat::Picture two = CockpitPicture(*dlg);
        for (const auto& p : pictures) {
            SCOPED_TRACE(p.what);
            std::set<COLORREF> colours;
            for (int y = p.box.top; y < p.box.bottom; ++y)
                for (int x = p.box.left; x < p.box.right; ++x)
                    colours.insert(one.GetPixel(x, y));
            ASSERT_GE(colours.size(), 2u) << "a picture with edges";
            int pixels = 0, blended = 0, oddEdges = 0;
            for (int y = 2 * p.box.top; y < 2 * p.box.bottom; ++y)
                for (int x = 2 * p.box.left; x < 2 * p.box.right; ++x) {
                    const COLORREF c = two.GetPixel(x, y);
                    ++pixels;
                    blended += colours.count(c) == 0 ? 1 : 0;
                    if (x % 2 == 1)
                        oddEdges += c != two.GetPixel(x - 1, y) ? 1 : 0;
                }
            EXPECT_LE(blended, pixels / 100) << "edges as hard as at 1:1";
            EXPECT_GT(oddEdges, 0) << "drawn at twice the size, not enlarged";
        }
        plat::SetShownSize(dlg.get(), plat::ShownSize{client.right, client.bottom, false});
    }
}

// The panels are left as drawn while what they show stays the same; a
// window shown at another scale draws its picture anew, and the panels with
// it: the picture is the one a forced draw of every panel makes.
TEST_F(CockpitLegibility, ThePanelsDrawAgainWhenTheScaleChanges)
{
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        dlg->ShowWindow(SW_SHOW);
        RECT client{};
        dlg->GetClientRect(&client);
        BlankScreen();
        Screen().DataLines[1].Cells[3] = McduCell{'K', 0x06};
        for (double scale : {1.0, 2.0, 1.0, 2.75, 0.95, 1.0, 0.87}) {
            SCOPED_TRACE(scale);
            plat::SetShownSize(dlg.get(), plat::ShownSize{static_cast<int>(client.right * scale),
                                                          static_cast<int>(client.bottom * scale), false});
            const plat::Picture shown = CockpitPicture(*dlg);
            kestro::CockpitManager& panels = dlg->GetCockpitManager();
            CDC& picture = dlg->GetMemoryPicture();
            panels.GetEfisPanel().Draw(&picture);
            panels.GetFcuPanel().Draw(&picture);
            panels.GetMcdu(0)->Draw(&picture);
            const plat::Picture full = CockpitPicture(*dlg);
            ASSERT_EQ(shown.Width(), full.Width());
            int differing = 0;
            for (int y = 0; y < full.Height(); ++y)
                for (int x = 0; x < full.Width(); ++x)
                    differing += shown.GetPixel(x, y) != full.GetPixel(x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0);
        }
        plat::SetShownSize(dlg.get(), plat::ShownSize{client.right, client.bottom, false});
    }
}

// The FCU's face keeps its dark band behind the four windows and their
// legends at every size the window is seen at, through resizes to and fro.
TEST_F(CockpitLegibility, TheFcuBandStaysBehindItsWindowsThroughResizes)
{
    // Points of the band clear of the windows, legends and dots (FCU pixels):
    // its ends and the gaps between the windows.
    const POINT band[] = {{45, 36}, {120, 50}, {300, 50}, {430, 50}, {515, 54}};
    AtEverySize(
        [&] {
            const kestro::PanelPlacement& fcu = dlg->GetCockpitManager().GetPlacement(2);
            for (int i = 0; i < 4; ++i)
                dlg->DoModelStep(kStep);
            const plat::Picture picture = CockpitPicture(*dlg);
            for (const POINT& p : band) {
                const POINT shown = ShownInPicture(fcu.left + p.x, fcu.top + p.y);
                EXPECT_EQ(picture.GetPixel(shown.x, shown.y), kestro::kPanelDark) << p.x << ", " << p.y;
            }
        },
        [] {}, 2);
}

// The legends of the EFIS panel's ADF/VOR switches ("ADF OFF VOR") stand
// clear of their pictures' sides at every size the window is seen at: the
// right switch's "VOR" ends before the panel's frame, the left's "ADF"
// starts after its picture's left edge.
TEST_F(CockpitLegibility, TheEfisSwitchLegendsStandClearOfTheirSides)
{
    AtEverySize([&] {
        const plat::Picture picture = CockpitPicture(*dlg);
        for (int i : {0, 1}) {
            SCOPED_TRACE(i == 0 ? "left switch" : "right switch");
            const SwitchClass& sw = dlg->GetCockpitManager().GetEfisPanel().GetSwitch(i);
            RECT image{};
            sw.GetImageRect(&image);
            // The legend's rows; the shown columns of the picture's first
            // and last column of pixels, and those of all its legends.
            int edgeInk = 0, ink = 0;
            for (int y = sw.GetY(); y < sw.GetY() + 14; ++y)
                for (int x = sw.GetX(); x < sw.GetX() + image.right; ++x) {
                    const bool edge = x == sw.GetX() || x == sw.GetX() + image.right - 1;
                    const auto [first, last] = ShownColumns(x);
                    for (int column = first; column <= last; ++column) {
                        const bool legend = IsLegend(picture.GetPixel(column, ShownInPicture(x, y).y));
                        ink += legend ? 1 : 0;
                        edgeInk += legend && edge ? 1 : 0;
                    }
                }
            EXPECT_GT(ink, 50) << "the legends are there";
            EXPECT_EQ(edgeInk, 0) << "a legend against the picture's side";
        }
    });
}

TEST_F(CockpitLegibility, McduBoxesInARowStayApartAndAsTallAsTheCapitals)
{
    Open(false);
    BlankScreen();
    for (int c = 0; c < 8; ++c)
        Screen().DataLines[1].Cells[c] = McduCell{'@', 0x1A};
    Screen().DataLines[1].Cells[9] = McduCell{'H', 0x1A};
    const plat::Picture picture = CockpitPicture(*dlg);
    const CMcduPanel::Geometry& g = Mcdu().GetGeometry();
    const POINT first = Mcdu().GetCell(1, 0);
    const RECT row = InWindow(first.x, first.y, first.x + 10 * g.columnWidth, first.y + g.largeHeight);
    const Ink ink(picture, row, [](COLORREF c) { return GetRValue(c) > 150; });
    // Eight boxes, each its own run of columns with ink.
    int runs = 0;
    for (int x = 0; x < 8 * g.columnWidth; ++x) {
        bool any = false;
        for (int y = 0; y < ink.height; ++y)
            any = any || ink.bits[size_t(y * ink.width + x)] != 0;
        bool before = false;
        for (int y = 0; x > 0 && y < ink.height; ++y)
            before = before || ink.bits[size_t(y * ink.width + x - 1)] != 0;
        runs += any && !before;
    }
    EXPECT_EQ(runs, 8);
    // As tall as the H beside them, within a row.
    const Ink box(picture, InWindow(first.x, first.y, first.x + g.columnWidth, first.y + g.largeHeight),
                  [](COLORREF c) { return GetRValue(c) > 150; });
    const POINT h = Mcdu().GetCell(1, 9);
    const Ink letter(picture, InWindow(h.x, h.y, h.x + g.columnWidth, h.y + g.largeHeight),
                     [](COLORREF c) { return GetRValue(c) > 150; });
    EXPECT_NEAR(box.Rows(), letter.Rows(), 1);
}

TEST_F(CockpitLegibility, FcuLegendsOfTheModeButtonsAndMach)
{
    for (bool firstOfficer : {false, true}) {
        SCOPED_TRACE(firstOfficer ? "first officer" : "captain");
        Open(firstOfficer);
        CFcuPanel& fcu = dlg->GetCockpitManager().GetFcuPanel();
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        // The cover the FCU shows while it has no power stays in the picture
        // after it: the legends lie clear of it.
        FcuPanelInputRecord& in = sim->Record(FcuPanelInputA320);
        in.blanked = 1;
        CockpitPicture(*dlg);
        in.blanked = 0;
        plat::Picture picture = CockpitPicture(*dlg);
        const plat::Picture face =
            plat::LoadPicture(std::string(KESTRO_PICTURE_DIR) + "/" +
                              (firstOfficer ? kestro::kFirstOfficerPicture : kestro::kCaptainPicture));
        ASSERT_FALSE(face.IsNull());
        // Above each small mode button, its legend: lines of capitals at
        // least 9 pixels tall, clear of the button, over its middle.
        for (int button : {6, 7, 8}) {
            SCOPED_TRACE(button);
            const CButtonClass& b = fcu.GetButton(button);
            RECT image;
            b.GetImageRect(&image);
            const RECT box = InWindow(b.GetX() - 40, b.GetY() - 28, b.GetX() + image.right + 40, b.GetY());
            const Ink ink(picture, box, IsLegend);
            // As the face carries it: nothing the panel draws covers it.
            const POINT o = dlg->GetPictureOrigin();
            const RECT inFace{box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
            EXPECT_EQ(Difference(ink, Ink(face, inFace, IsLegend)), 0);
            const auto lines = ink.Lines();
            ASSERT_FALSE(lines.empty());
            for (const auto& line : lines)
                EXPECT_GE(line.second - line.first + 1, 9);
            EXPECT_LT(ink.bottom, box.bottom - box.top - 1);
            const int middle = b.GetX() + image.right / 2 - std::max(b.GetX() - 40, 0);
            EXPECT_LT(ink.left, middle);
            EXPECT_GT(ink.right, middle);
        }
        // The SPD legend over the speed window reads SPD, and MACH in Mach mode.
        const RECT legend = InWindow(at.left + 52, at.top + 12, at.left + 52 + 48, at.top + 28);
        const Ink speed(picture, legend, IsLegend);
        FcuSelectedValues v;
        fcu.GetSelectedValues(v);
        v.speedKnotsOrMachX1000 = 780;
        v.machMode = 1;
        fcu.SetSelectedValues(v);
        for (int i = 0; i < 4; ++i)
            dlg->DoModelStep(kStep);
        ASSERT_TRUE(fcu.IsMachMode());
        picture = CockpitPicture(*dlg);
        const Ink mach(picture, legend, IsLegend);
        for (const Ink* ink : {&speed, &mach})
            EXPECT_GE(ink->Rows(), 9);
        EXPECT_GT(mach.Columns(), speed.Columns() + 5) << "four letters, not three";
    }
}

} // namespace

namespace {

// The lever panels' pictures name their position below the slot in capitals
// at least 9 pixels tall, inside the picture.
TEST(LeverPictures, NamesAreTallEnough)
{
    for (const kestro::ResourcePicture& r : kestro::kResourcePictures) {
        if (r.width != kestro::kLeverPictureWidth || r.height != kestro::kLeverPictureHeight)
            continue;
        SCOPED_TRACE(r.file);
        const plat::Picture p = plat::LoadPicture(std::string(KESTRO_PICTURE_DIR) + "/" + r.file);
        ASSERT_FALSE(p.IsNull());
        // Below the slot (which ends at row 24): the name.
        const Ink name(p, RECT{0, 25, p.Width(), p.Height()},
                       [](COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) > 150; });
        EXPECT_GE(name.Rows(), 9);
        // Not cut by the picture's edges.
        EXPECT_LT(name.bottom, name.height - 1);
        EXPECT_GT(name.left, 0);
        EXPECT_LT(name.right, name.width - 1);
    }
}

} // namespace
