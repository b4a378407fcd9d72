// Text, record and number primitives.
#include <limits>
#include <string>

#include "cockpit/CanvasFixture.h"

using namespace CanvasColour;
using plat::DrawKind;

namespace {
// Picks the text records out of everything drawn, in drawing order. The result is a copy, so it
// stays usable after ClearRecords.
std::vector<plat::DrawRecord> Texts(const CDC& dc)
{
    std::vector<plat::DrawRecord> out;
    for (const auto& r : dc.Records())
        if (r.kind == DrawKind::Text)
            out.push_back(r);
    return out;
}
} // namespace

TEST_F(CanvasTest, TextFormsPlaceTheTopLeftCorner)
{
    // The width is measured and not written as a number, so the centred cases follow the font in
    // use: a centred text starts at 200 - w / 2, with the half rounded down.
    const int w = m_canvas.GetTextWidth(266, "HDG");
    ASSERT_GT(w, 0);
    const POINT at{200, 40};
    struct Case {
        const char* name;
        std::function<void()> draw;
        int x;
        LONG fontHeight;
        COLORREF bk;
    } cases[] = {
        {"at", [&] { m_canvas.DrawTextAt(200, 40, "HDG", Grey, White, 266, false); }, 200, -36, Grey},
        {"at centred", [&] { m_canvas.DrawTextAt(200, 40, "HDG", Grey, White, 266, true); }, 200 - w / 2, -36, Grey},
        {"left xy", [&] { m_canvas.DrawTextLeftXY(200, 40, "HDG", Black, White, 266); }, 200, -36, Black},
        {"left", [&] { m_canvas.DrawTextLeft(&at, "HDG", Black, White, 266); }, 200, -36, Black},
        {"centre", [&] { m_canvas.DrawTextCentre(&at, "HDG", Black, White, 266); }, 200 - w / 2, -36, Black},
        {"default font", [&] { m_canvas.DrawTextDefaultFont(200, 40, "HDG", Black, White); }, 200, -28, Black},
    };
    for (const auto& c : cases) {
        // Records pile up across draws, so they are cleared before each case; texts[0] would
        // otherwise still be the first case's text.
        m_dc.ClearRecords();
        c.draw();
        auto texts = Texts(m_dc);
        ASSERT_EQ(texts.size(), 1u) << c.name;
        EXPECT_EQ(texts[0].text, "HDG");
        EXPECT_TRUE(SamePoint(texts[0].points[0], c.x, 40)) << c.name << ": " << texts[0].points[0].x;
        EXPECT_EQ(texts[0].fontHeight, c.fontHeight) << c.name;
        EXPECT_EQ(texts[0].textColour, White);
        EXPECT_EQ(texts[0].bkColour, c.bk);
        EXPECT_EQ(texts[0].textAlign, static_cast<UINT>(TA_LEFT | TA_TOP));
        EXPECT_EQ(texts[0].bkMode, OPAQUE);
    }
    // The cell lies below and right of the point.
    m_dc.ClearRecords();
    m_canvas.DrawTextAt(50, 60, "W", Black, White, 213, false);
    EXPECT_EQ(Texts(m_dc)[0].rect.left, 50);
    EXPECT_EQ(Texts(m_dc)[0].rect.top, 60);
}

// Null is passed where a plain text is expected, and the record is left at its defaults. The check
// covers records of all kinds, so the underlined form must not leave a lone line behind for an
// empty text.
TEST_F(CanvasTest, NullAndEmptyTextsDrawNothing)
{
    m_canvas.DrawTextDefaultFont(10, 10, nullptr, Black, White);
    m_canvas.DrawTextAt(10, 10, "", Black, White, 213, false);
    m_canvas.DrawTextUnderlinedXY(10, 10, "", Black, White, 213);
    m_canvas.DrawTextTransparent(10, 10, nullptr, White, 213);
    DisplayTextRecord r;
    m_canvas.DrawTextRecord(&r);
    EXPECT_TRUE(Records().empty());
}

TEST_F(CanvasTest, UnderlinedTextAndTransparentText)
{
    m_canvas.DrawTextUnderlinedXY(10, 20, "ALT", Black, Cyan, 213);
    const int h = m_canvas.GetCharHeight(213);
    const int w = m_canvas.GetTextWidth(213, "ALT");
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    // The rule lies 2 below the character height and runs 2 past the end of the text, in the
    // text's own colour and not in the background's.
    EXPECT_TRUE(SamePoint(lines[0].points[0], 10, 20 + h + 2));
    EXPECT_TRUE(SamePoint(lines[0].points[1], 10 + w + 2, 20 + h + 2));
    EXPECT_EQ(lines[0].penColour, Cyan);
    EXPECT_EQ(lines[0].penWidth, 1);

    m_dc.ClearRecords();
    m_canvas.DrawTextTransparent(10, 80, "SPD", Green, 160);
    auto texts = Texts(m_dc);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
    EXPECT_EQ(texts[0].fontHeight, -21);
    // The transparent mode holds for that one text only. Later opaque texts rely on the device
    // context being back at OPAQUE.
    EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
}

TEST_F(CanvasTest, OpaqueTextPaintsItsBackground)
{
    m_canvas.DrawTextAt(100, 100, "I", Grey, White, 213, false);
    // The cell's left-top pixel is background (the "I" starts further right).
    EXPECT_EQ(Pixel(100, 100), Grey);
    // The same letter drawn transparent leaves the corner pixel as it was, black, which shows that
    // the grey above came from the text's background.
    m_canvas.DrawTextTransparent(200, 100, "I", White, 213);
    EXPECT_EQ(Pixel(200, 100), Black);
}

TEST_F(CanvasTest, RotatedTextTurnsClockwiseByWholeDegrees)
{
    // GDI counts the escapement in tenths of a degree counterclockwise, so a clockwise turn is
    // negative. The angle loses its sign and its fraction first: -45 and 45.7 both give -450, and
    // 359.9 gives -3590. A full turn of 360 is drawn as 0, while 400 and -361 lie outside the
    // range and draw nothing.
    struct Case {
        double angle;
        bool drawn;
        LONG escapement;
    } cases[] = {{-45.0, true, -450},  {45.7, true, -450}, {360.0, true, 0},  {0.0, true, 0},
                 {359.9, true, -3590}, {400.0, false, 0},  {-361.0, false, 0}};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_canvas.DrawRotatedText(100, 100, "30", 213, White, c.angle);
        auto texts = Texts(m_dc);
        if (!c.drawn) {
            EXPECT_TRUE(texts.empty()) << c.angle;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.angle;
        EXPECT_EQ(texts[0].fontEscapement, c.escapement) << c.angle;
        EXPECT_EQ(texts[0].bkMode, TRANSPARENT);
        EXPECT_TRUE(SamePoint(texts[0].points[0], 100, 100));
        // The font number passed in picks a size set and is not itself the font drawn: 213 comes
        // out at -36 here, and 140 at -21 below.
        EXPECT_EQ(texts[0].fontHeight, -36); // set A: size of font 266
    }
    m_dc.ClearRecords();
    m_canvas.DrawRotatedText(100, 100, "30", 140, White, 10);
    EXPECT_EQ(Texts(m_dc)[0].fontHeight, -21); // set B: size of font 160
    EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
}

TEST_F(CanvasTest, TextRecordDegreePrefixes)
{
    struct Case {
        const char* text;
        const char* drawn;
    } cases[] = {{"&25", "C"}, {"|77", "F"}};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        // A leading "&" or "|" turns the text into a degree sign and a unit letter. For a record
        // at (50, 60) the ring spans x 48 to 52 and y 61 to 64, in the text colour, and the letter
        // follows at x = 50 + 3.
        DisplayTextRecord r{50, 60, c.text, Black, Green, DRF_FONT213, White};
        m_canvas.DrawTextRecord(&r);
        auto ellipses = OfKind(DrawKind::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u);
        EXPECT_EQ(ellipses[0].rect.left, 48);
        EXPECT_EQ(ellipses[0].rect.top, 61);
        EXPECT_EQ(ellipses[0].rect.right, 52);
        EXPECT_EQ(ellipses[0].rect.bottom, 64);
        EXPECT_EQ(ellipses[0].penColour, Green);
        auto texts = Texts(m_dc);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.drawn); // the digits are not drawn
        EXPECT_TRUE(SamePoint(texts[0].points[0], 53, 60));
    }
}

TEST_F(CanvasTest, TextRecordFontCentringRuleAndBox)
{
    const char* text = "FLAPS";
    // The bits under 0x0038 choose the font: 0x08 gives 266, 0x28 gives 160, 0x38 gives 200, and
    // both 0x00 and 0x18 give 213. The spacing unit k is 1 for the small font 160 and 2 for the
    // others.
    struct Case {
        uint16_t flags;
        int font;
        int k;
        LONG height;
    } cases[] = {
        {0x0009, 266, 2, -36}, {0x0028, 160, 1, -21}, {0x0000, 213, 2, -28},
        {0x1038, 200, 2, -27}, {0x0019, 213, 2, -28},
    };
    for (const auto& c : cases) {
        const int w = m_canvas.GetTextWidth(c.font, text);
        const int h = m_canvas.GetTextHeight(c.font, text);
        m_dc.ClearRecords();
        // Rule and box are added to each row, so one pass checks that both follow the row's font
        // and its centring.
        DisplayTextRecord r{200, 50, text, Black, White, static_cast<uint16_t>(c.flags | DRF_RULE | DRF_BOX), Amber};
        m_canvas.DrawTextRecord(&r);
        auto texts = Texts(m_dc);
        ASSERT_EQ(texts.size(), 1u);
        // Rule and box are placed from this left edge and not from the record's x, so a centred
        // text takes them along.
        const int x0 = (c.flags & DRF_CENTRE) ? 200 - w / 2 : 200;
        EXPECT_TRUE(SamePoint(texts[0].points[0], x0, 50)) << std::hex << c.flags;
        EXPECT_EQ(texts[0].fontHeight, c.height) << std::hex << c.flags;
        auto lines = OfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), 5u); // rule + four box sides
        // With k = 2 the rule lies at y = 54, as wide as the text. The box reaches 2k = 4 to the
        // left and right but only k = 2 above and below: its top is at 48 and its bottom at 50 + h
        // + 2.
        EXPECT_TRUE(SamePoint(lines[0].points[0], x0, 50 + 2 * c.k));
        EXPECT_TRUE(SamePoint(lines[0].points[1], x0 + w, 50 + 2 * c.k));
        EXPECT_EQ(lines[0].penColour, Amber);
        EXPECT_EQ(lines[0].penWidth, 1);
        // The sides are drawn clockwise from the top left corner, and the last one ends where the
        // first began, so the box is closed.
        EXPECT_TRUE(SamePoint(lines[1].points[0], x0 - 2 * c.k, 50 - c.k));
        EXPECT_TRUE(SamePoint(lines[2].points[0], x0 + w + 2 * c.k, 50 - c.k));
        EXPECT_TRUE(SamePoint(lines[3].points[0], x0 + w + 2 * c.k, 50 + h + c.k));
        EXPECT_TRUE(SamePoint(lines[4].points[0], x0 - 2 * c.k, 50 + h + c.k));
        EXPECT_TRUE(SamePoint(lines[4].points[1], x0 - 2 * c.k, 50 - c.k));
    }
}

TEST_F(CanvasTest, ValueRecordFixedFieldWithTenths)
{
    // Flag 0x0400 asks for a field of four characters, so 123 gets one leading blank, and 0x0040
    // adds the tenths as a second, smaller text.
    DisplayValueRecord r{100, 40, 123.5f, 0, Black, 0x0440, White};
    m_canvas.DrawValueRecord(&r);
    auto texts = Texts(m_dc);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, " 123");
    EXPECT_EQ(texts[0].textColour, Green);
    EXPECT_EQ(texts[0].fontHeight, -28);
    EXPECT_EQ(texts[1].text, ".5");
    EXPECT_EQ(texts[1].fontHeight, -21);
    const int ws = m_canvas.GetTextWidth(213, " 123");
    const int h = m_canvas.GetTextHeight(213, "XXXx");
    const int hs = m_canvas.GetTextHeight(160, ".5");
    // The tenths sit on the bottom of the large text (one higher for tall text).
    const int ys = h > 30 ? 40 + h - hs - 1 : 40 + h - hs;
    // The tenths start one pixel after the whole field, with its leading blank counted in the
    // width.
    EXPECT_TRUE(SamePoint(texts[1].points[0], 100 + ws + 1, ys));
    // Boxed around the width of "XXXx", k = 2.
    const int wm = m_canvas.GetTextWidth(213, "XXXx");
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(SamePoint(lines[0].points[0], 98, 38));
    EXPECT_TRUE(SamePoint(lines[0].points[1], 100 + wm + 2, 38));
    EXPECT_TRUE(SamePoint(lines[2].points[0], 100 + wm + 2, 40 + h + 2));

    // The float 123.7 lies below 123.7: its tenths digit is 6.
    m_dc.ClearRecords();
    r.value = 123.7f;
    m_canvas.DrawValueRecord(&r);
    EXPECT_EQ(Texts(m_dc)[1].text, ".6");
}

TEST_F(CanvasTest, ValueRecordStatesAndFields)
{
    // States 1 and 2 suppress the record altogether; states 0, 4 and 5 draw in green, amber and
    // red. The field flags 0x0100, 0x0200 and 0x0800 bring a box without the box flag 0x0004,
    // while 0x0300 draws none. 0x2000 gives the two lines of a bracket and 0x0002 a single line.
    // The value is cut towards zero, so -3.9 shows "-3".
    struct Case {
        int state;
        uint16_t flags;
        float value;
        bool drawn;
        const char* shown;
        COLORREF colour;
        size_t lines;
    } cases[] = {
        {1, 0x0000, 5.0f, false, "", 0, 0},         {2, 0x0000, 5.0f, false, "", 0, 0},
        {0, 0x0100, 7.0f, true, "7", Green, 4},     {0, 0x0200, 7.0f, true, " 7", Green, 4},
        {4, 0x0800, 42.0f, true, "  42", Amber, 4}, {5, 0x0000, -3.9f, true, "-3", Red, 0},
        {0, 0x0300, 12.0f, true, "12", Green, 0},   {0, 0x0004, 12.0f, true, "12", Green, 4},
        {0, 0x2000, 12.0f, true, "12", Green, 2},   {0, 0x0002, 12.0f, true, "12", Green, 1},
    };
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        // Magenta is none of the state colours, so a colour that the draw fails to set shows up in
        // the check.
        m_dc.SetTextColor(Magenta);
        DisplayValueRecord r{60, 60, c.value, c.state, Black, c.flags, White};
        m_canvas.DrawValueRecord(&r);
        auto texts = Texts(m_dc);
        if (!c.drawn) {
            EXPECT_TRUE(Records().empty()) << c.state;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.shown) << std::hex << c.flags;
        EXPECT_EQ(texts[0].textColour, c.colour);
        EXPECT_EQ(OfKind(DrawKind::Line).size(), c.lines) << std::hex << c.flags;
    }
    // State 6 keeps the colour already set.
    m_dc.ClearRecords();
    m_dc.SetTextColor(Magenta);
    DisplayValueRecord keep{60, 60, 1.0f, 6, Black, 0, White};
    m_canvas.DrawValueRecord(&keep);
    EXPECT_EQ(Texts(m_dc)[0].textColour, Magenta);
}

// A value beyond what its field shows is held to the field: a fixed field
// to its digits, a free one to the range of an int (a fuel used of 2.1e13
// from a broken record), a NaN shows 0; never a cast out of range.
TEST_F(CanvasTest, ValueRecordBeyondItsFieldIsHeldToIt)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Flag 0x0010 is the free field. Of the fixed ones, 0x0100 holds 12 to 9 and -12 to -9, and
    // 0x0200 holds -123 to -99. When the value is held, the tenths read ".9", as for 99999.5;
    // 9999.5 still fits and keeps its own ".5". A NaN shows ".0".
    const struct {
        uint16_t flags;
        float value;
        const char* shown;
        const char* tenths; // "" without the tenths flag
    } cases[] = {
        {0x0010, 2.1e13f, "2147483647", ""},
        {0x0010, -2.1e13f, "-2147483648", ""},
        {0x0010, inf, "2147483647", ""},
        {0x0010, nan, "0", ""},
        {0x0050, 2.1e13f, "2147483647", ".9"},
        {0x0050, nan, "0", ".0"},
        {0x0800, 12345.0f, " 9999", ""},
        {0x0800, -50000.0f, "-9999", ""},
        {0x0840, 99999.5f, " 9999", ".9"},
        {0x0840, 9999.5f, " 9999", ".5"},
        {0x0100, 12.0f, "9", ""},
        {0x0100, -12.0f, "-9", ""},
        {0x0200, -123.0f, "-99", ""},
        {0x0400, 1e30f, " 999", ""},
    };
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        DisplayValueRecord r{60, 60, c.value, 0, Black, c.flags, White};
        m_canvas.DrawValueRecord(&r);
        const auto texts = Texts(m_dc);
        // An empty string starts with its terminating zero, so a row without tenths expects one
        // text and the others two.
        ASSERT_EQ(texts.size(), c.tenths[0] ? 2u : 1u) << c.value;
        EXPECT_EQ(texts[0].text, c.shown) << std::hex << c.flags << " " << c.value;
        if (c.tenths[0]) {
            EXPECT_EQ(texts[1].text, c.tenths) << c.value;
        }
    }
    // The number forms outside the record hold the same way.
    m_dc.ClearRecords();
    const POINT at{60, 60};
    m_canvas.DrawNumberCentre(&at, 2.1e13, Black, Green, 213);
    m_canvas.DrawNumberTenthsCentre(60, 80, nan, true);
    const auto texts = Texts(m_dc);
    // One text comes from the plain number, and two from the number with tenths.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "2147483647");
    EXPECT_EQ(texts[1].text, "0");
    EXPECT_EQ(texts[2].text, ".0");
}

TEST_F(CanvasTest, ValueRecordBracket)
{
    DisplayValueRecord r{60, 60, 12.0f, 0, Black, 0x2020, Cyan};
    m_canvas.DrawValueRecord(&r);
    const int wm = m_canvas.GetTextWidth(160, "12");
    const int h = m_canvas.GetTextHeight(160, "12");
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The bracket is the bottom and right side of a box. Both lines end in the same corner, 2 past
    // the text's right edge at the height of its bottom, and the right one starts 2 below the top,
    // at y = 62.
    EXPECT_TRUE(SamePoint(lines[0].points[0], 60, 60 + h));
    EXPECT_TRUE(SamePoint(lines[0].points[1], 60 + wm + 2, 60 + h));
    EXPECT_TRUE(SamePoint(lines[1].points[0], 60 + wm + 2, 62));
    EXPECT_TRUE(SamePoint(lines[1].points[1], 60 + wm + 2, 60 + h));
}

TEST_F(CanvasTest, TenthsAreTruncatedNotRounded)
{
    // Rounding would turn 2.96 into 3.0, so "2" and ".9" show that the digits are cut off. The
    // tenths carry no sign: -2.35 gives "-2" and ".3".
    struct Case {
        double value;
        const char* whole;
        const char* tenths;
    } cases[] = {{2.96, "2", ".9"}, {-2.35, "-2", ".3"}, {-0.5, "0", ".5"}, {7.0, "7", ".0"}};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_canvas.DrawNumberTenths(100, 100, c.value, true, Black, White);
        auto texts = Texts(m_dc);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, c.whole) << c.value;
        EXPECT_EQ(texts[1].text, c.tenths) << c.value;
        const int w = m_canvas.GetTextWidth(213, c.whole);
        // The small tenths stand on the large digits' line.
        EXPECT_TRUE(SamePoint(texts[1].points[0], 100 + w, 100 + m_canvas.GetSmallFontOffset()));
        EXPECT_EQ(texts[1].fontHeight, -21);
    }
    // The offset of 7 equals the difference between the character heights 28 and 21 of the two
    // fonts.
    EXPECT_EQ(m_canvas.GetSmallFontOffset(), 7);
}

TEST_F(CanvasTest, CentredNumbers)
{
    // This form takes no colours and draws in whatever text colour the device context holds, so
    // the colour must be set before the call.
    m_dc.SetTextColor(Yellow);
    m_canvas.DrawNumberTenthsCentre(200, 50, 250.4, true);
    auto texts = Texts(m_dc);
    ASSERT_EQ(texts.size(), 2u);
    const int w = m_canvas.GetTextWidth(213, "250");
    // Only the whole part is centred on x = 200, so the tenths do not shift it. They follow after
    // a gap of 1, which DrawNumberTenths does not leave, and 7 lower, at y = 57.
    EXPECT_TRUE(SamePoint(texts[0].points[0], 200 - w / 2, 50));
    EXPECT_TRUE(SamePoint(texts[1].points[0], 200 - w / 2 + w + 1, 57));
    EXPECT_EQ(texts[0].textColour, Yellow);

    m_dc.ClearRecords();
    const POINT at{100, 10};
    m_canvas.DrawNumberCentre(&at, -12.9, Black, White, 160);
    texts = Texts(m_dc);
    ASSERT_EQ(texts.size(), 1u);
    // The number is cut towards zero before it is measured, so the centring uses the width of
    // "-12".
    EXPECT_EQ(texts[0].text, "-12");
    EXPECT_EQ(texts[0].points[0].x, 100 - m_canvas.GetTextWidth(160, "-12") / 2);

    m_dc.ClearRecords();
    m_canvas.DrawIntCentre(100, 10, 350, Black, White, 213);
    EXPECT_EQ(Texts(m_dc)[0].text, "350");
}

TEST_F(CanvasTest, NumberOrXxxByState)
{
    // A font other than the one the call draws with is selected first; otherwise the check that it
    // is given back would prove nothing.
    m_canvas.SelectFont(140);
    m_canvas.DrawNumberOrXxx(100, 30, 12.0f, 1, false, Black, White);
    auto texts = Texts(m_dc);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "XXX");
    EXPECT_EQ(texts[0].textColour, Amber);
    // The replacement text starts at a fixed 24 to the left of the given x: 100 - 24 = 76.
    EXPECT_TRUE(SamePoint(texts[0].points[0], 76, 30));
    EXPECT_EQ(texts[0].fontHeight, -28);
    EXPECT_EQ(m_canvas.GetSelectedFontId(), 140); // the font is given back

    m_dc.ClearRecords();
    // State 6 keeps the colour passed in, here white, while state 5 overrides it with red.
    m_canvas.DrawNumberOrXxx(100, 30, 12.0f, 6, false, Black, White);
    texts = Texts(m_dc);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "12");
    EXPECT_EQ(texts[0].textColour, White);

    m_dc.ClearRecords();
    m_canvas.DrawNumberOrXxx(100, 30, 12.0f, 5, false, Black, White);
    EXPECT_EQ(Texts(m_dc)[0].textColour, Red);
}

TEST_F(CanvasTest, StateTextColourTable)
{
    // The return value says whether the value is to be shown, and it is separate from the colour:
    // state 1 sets amber yet returns false, and state 6 returns true yet leaves the colour alone.
    // Numbers outside the table, such as 7 and -1, return false and change nothing.
    struct Case {
        int state;
        bool shown;
        COLORREF colour;
    } cases[] = {{0, true, Green}, {1, false, Amber},  {2, false, Magenta}, {3, false, Magenta}, {4, true, Amber},
                 {5, true, Red},   {6, true, Magenta}, {7, false, Magenta}, {-1, false, Magenta}};
    for (const auto& c : cases) {
        m_dc.SetTextColor(Magenta);
        EXPECT_EQ(m_canvas.SetStateTextColour(c.state), c.shown) << c.state;
        EXPECT_EQ(m_dc.GetTextColor(), c.colour) << c.state;
    }
}

TEST_F(CanvasTest, GlyphPrefixTexts)
{
    // The first two are the same characters that lead the texts "|77" and "&25" in the record
    // test, so the prefixes and the record drawing have to change together.
    EXPECT_STREQ(m_canvas.GetFahrenheitPrefix(), "|");
    EXPECT_STREQ(m_canvas.GetCelsiusPrefix(), "&");
    EXPECT_STREQ(m_canvas.GetDegreeGlyph(), "^");
}
