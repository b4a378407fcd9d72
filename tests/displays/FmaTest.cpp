/*
 * Fills annunciator records, draws them on a recording canvas and checks the resulting texts,
 * boxes and separators. A record holds a grid of cells, each with a text and an attribute word
 * whose bits choose alignment, colours and box, plus wider texts that are drawn apart from the
 * grid. The tests set fields in the fixture's record, call Draw, which starts a new recording each
 * time, and then filter the returned records by kind, colour and direction. The record is kept
 * between draws within a test, so a second draw shows the effect of just the fields changed since
 * the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/pfd/Fma.h"
#include "platform/Gdi.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;

// An annunciator 800 x 120 pixels at scale 1 on an off-screen picture.
class FmaTest : public PictureCanvasTest<820, 200> {
protected:
    void SetUp() override
    {
        PictureCanvasTest::SetUp();
        DisplayBoxRecord r;
        r.width = 100;
        r.height = 15;
        r.left = 0;
        r.top = 2;
        r.scale = 1.0;
        r.canvas = &m_canvas;
        m_fma.InitialiseBox(r);
    }
    void Cell(int column, int row, const char* text, uint16_t attribute)
    {
        // Cells are stored column by column with three rows each, so column 4, row 2 is cell 3 * 4
        // + 2 = 14.
        FmaRecord::Cell& c = m_record.cells[3 * column + row];
        // strncpy fills the rest of the field with zeros, but leaves no terminator when the text
        // takes up the whole field.
        std::strncpy(c.text, text, sizeof c.text);
        c.attribute = attribute;
    }
    std::vector<DrawRecord> Draw()
    {
        m_dc.StartRecording();
        m_fma.Draw(m_record);
        return m_dc.Records();
    }
    static std::vector<DrawRecord> Of(const std::vector<DrawRecord>& all, DrawKind kind)
    {
        std::vector<DrawRecord> out;
        for (const auto& r : all)
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }
    // Horizontal lines of a colour: box edges (the separators are vertical).
    static std::vector<DrawRecord> Horizontal(const std::vector<DrawRecord>& all, COLORREF colour)
    {
        std::vector<DrawRecord> out;
        for (const auto& r : Of(all, DrawKind::Line))
            if (r.penColour == colour && r.points[0].y == r.points[1].y)
                out.push_back(r);
        return out;
    }
    // Column x of the item: 0, 20, 40, 60, 80 percent of its width.
    int ColumnX(int c) const
    {
        const RECT& r = m_fma.GetStoredRect();
        // With the 800-pixel box, column 1 starts 800 * 1 * 20 / 100 = 160 pixels from the left
        // edge.
        return r.left + static_cast<int>((r.right - r.left) * c * 20 / 100.0);
    }

    CFma m_fma;
    // Value-initialised, so cells and texts a test doesn't set are empty and carry no attribute
    // bits.
    FmaRecord m_record{};
};

TEST_F(FmaTest, ColourAndBoxFollowTheAttributeBitsInOrder)
{
    // Bits act in combination: 0x0010 gives green in 0x0030 but yellow together with 0x0008, and
    // 0x0100 turns from cyan to white with 0x0040 or to magenta with 0x0080. Without a colour bit
    // the text is red. For boxes 0x0200 comes before 0x0400 and that before 0x0800, so 0x0E00
    // gives white. A box colour of 0 is returned when none of the three is set.
    struct Case {
        uint16_t attribute;
        COLORREF text, box;
    } cases[] = {
        {0x0028, CanvasColour::Amber, 0},
        {0x0018, CanvasColour::Yellow, 0},
        {0x0030, CanvasColour::Green, 0},
        {0x0001, CanvasColour::Red, 0},
        {0x0140, CanvasColour::White, 0},
        {0x0180, CanvasColour::Magenta, 0},
        {0x0100, CanvasColour::Cyan, 0},
        {0x0E00, CanvasColour::Red, CanvasColour::White},
        {0x0C00, CanvasColour::Red, CanvasColour::Amber},
        {0x0800, CanvasColour::Red, CanvasColour::Green},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CFma::TextColour(c.attribute), c.text) << std::hex << c.attribute;
        EXPECT_EQ(CFma::BoxColour(c.attribute), c.box) << std::hex << c.attribute;
    }
}

TEST_F(FmaTest, CentredTextIsPrecededBySpacesThatCentreIt)
{
    Cell(0, 0, "SPEED", 0x0011);
    const auto texts = Of(Draw(), DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    const std::string& t = texts[0].text;
    const size_t n = t.find_first_not_of(' ');
    // A text of nothing but spaces would give npos, and substr would then throw.
    ASSERT_NE(n, std::string::npos);
    EXPECT_GT(n, 0u);
    EXPECT_EQ(t.substr(n), "SPEED");
    EXPECT_EQ(texts[0].textColour, CanvasColour::Green);
    // The word's middle lies within one space of the column box's middle.
    const int line = m_fma.GetLineWidth();
    const int boxWidth = ColumnX(1) - ColumnX(0) - 2 * line;
    const int space = m_canvas.GetTextWidth(213, " ");
    const int wordMiddle = static_cast<int>(n) * space + m_canvas.GetTextWidth(213, "SPEED") / 2;
    // The padding consists of whole spaces, so the word can't be centred exactly and one space of
    // tolerance is needed.
    EXPECT_NEAR(wordMiddle, boxWidth / 2, space);
}

TEST_F(FmaTest, LeftAlignedRedTextInAWhiteBox)
{
    Cell(1, 1, "ALT", 0x0202);
    const auto all = Draw();
    const auto texts = Of(all, DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ALT");
    EXPECT_EQ(texts[0].textColour, CanvasColour::Red);
    EXPECT_EQ(Horizontal(all, CanvasColour::White).size(), 2u); // top and bottom of the box
}

TEST_F(FmaTest, TwoColourTextSplitsAtTheAtSign)
{
    // 0x8141 combines the two-colour bit 0x8000, white from 0x0140 and centring from 0x0001. The
    // attribute colours only the part before the sign; the part after it is cyan, and the sign
    // itself is not drawn.
    Cell(4, 2, "DH@200", 0x8141);
    const auto texts = Of(Draw(), DrawKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text.substr(texts[0].text.find_first_not_of(' ')), "DH"); // centred
    EXPECT_GT(texts[1].points[0].x, texts[0].points[0].x);
    EXPECT_EQ(texts[0].textColour, CanvasColour::White);
    EXPECT_EQ(texts[1].text, "200");
    EXPECT_EQ(texts[1].textColour, CanvasColour::Cyan);
}

TEST_F(FmaTest, JoinedBoxesOpenTowardsTheNeighbouringRow)
{
    // 0x1211 is a centred green text in a white box (0x0001, 0x0010, 0x0200) with 0x1000 added to
    // join the boxes.
    Cell(0, 0, "LAND", 0x1211);
    Cell(0, 1, "LAND", 0x1211);
    const auto all = Draw();
    const auto edges = Horizontal(all, CanvasColour::White); // top, bottom of row 0, then of row 1
    ASSERT_EQ(edges.size(), 4u);
    // The white edges stay in the recording; the opening shows as black lines at the same height
    // as the two edges that face each other.
    const auto blacked = Horizontal(all, CanvasColour::Black);
    ASSERT_EQ(blacked.size(), 2u);
    EXPECT_EQ(blacked[0].points[0].y, edges[1].points[0].y); // row 0's bottom
    EXPECT_EQ(blacked[1].points[0].y, edges[2].points[0].y); // row 1's top
}

TEST_F(FmaTest, BoxWithoutAlignmentIsAnEmptyBox)
{
    // Neither alignment bit, 0x0001 or 0x0002, is set, so the text is left out although the cell
    // isn't empty.
    Cell(2, 0, "HIDDEN", 0x0200);
    const auto all = Draw();
    EXPECT_TRUE(Of(all, DrawKind::Text).empty());
    EXPECT_EQ(Horizontal(all, CanvasColour::White).size(), 2u);
}

TEST_F(FmaTest, MergedTextReplacesColumnsOneAndTwo)
{
    Cell(1, 0, "OLD", 0x0012);
    Cell(2, 1, "OLD", 0x0012);
    // None of the attributes here has a box bit, so box edges can't disturb the comparison of line
    // counts between the two drawings.
    const auto plain = Draw();
    std::strcpy(m_record.textA, "LAND");
    m_record.attributeA = 0x0010;
    const auto merged = Draw();
    const auto texts = Of(merged, DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "LAND");
    // One separator fewer: the one at 40 percent is gone.
    EXPECT_EQ(Of(merged, DrawKind::Line).size() + 1, Of(plain, DrawKind::Line).size());
}

TEST_F(FmaTest, ShownEmptyTextCDrawsNothing)
{
    m_record.showC = 1;
    // 0x0200 asks for a white box, yet with an empty text neither a filled area nor a text may
    // appear.
    m_record.attributeC = 0x0210;
    const auto all = Draw();
    EXPECT_TRUE(Of(all, DrawKind::FillRect).empty());
    EXPECT_TRUE(Of(all, DrawKind::Text).empty());
}

TEST_F(FmaTest, UnterminatedTextsEndAtTheirFields)
{
    std::memset(m_record.cells[0].text, 'A', sizeof m_record.cells[0].text);
    // 0xFFFF has no zero byte, so reading the text as a plain C string would not stop at the end
    // of the field. The cell is in column 0, which the merged text leaves in place.
    m_record.cells[0].attribute = 0xFFFF; // and runs into the attribute word
    std::memset(m_record.textA, 'B', sizeof m_record.textA);
    m_record.attributeA = 0x0010;
    std::vector<std::string> texts;
    for (const auto& r : Of(Draw(), DrawKind::Text))
        texts.push_back(r.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(27, 'B')), texts.end());
    bool cell = false;
    for (const auto& t : texts)
        cell = cell || t.rfind(std::string(13, 'A'), 0) == 0;
    EXPECT_TRUE(cell);
    for (const auto& t : texts)
        EXPECT_EQ(t.find(std::string(14, 'A')), std::string::npos);
}

} // namespace
