/*
 * Draws titles and text boxes on a recording canvas and compares the recorded texts, arcs and
 * lines with the expected ones. An item is placed before it is used, and the recording is
 * restarted just before each call whose output is inspected, so that earlier drawing is not
 * counted. Position tests compare stored points with text sizes measured on the same canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/TextItems.h"
#include "platform/Gdi.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

using plat::DrawKind;

class TextItemsTest : public PictureCanvasTest<800, 800> {
protected:
    void Place(BaseDisplayItem& item)
    {
        DisplayBoxRecord b;
        b.width = 20;
        b.height = 5;
        b.left = 10;
        b.top = 10;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        item.InitialiseBox(b);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text)
                out.push_back(r.text);
        return out;
    }
};

TEST_F(TextItemsTest, TitlesOfOneCharacterOrNoneDrawNothing)
{
    CSdTitle title;
    Place(title);
    // A title needs at least two characters: "X" is dropped just as "" is, so the first row
    // expects no text at all.
    struct Case {
        const char* first;
        const char* second;
        size_t drawn;
    } cases[] = {{"", "X", 0}, {"ENG", "", 1}, {"ENG", "BLEED", 2}};
    for (const auto& c : cases) {
        m_dc.StartRecording();
        title.DrawTitles(c.first, c.second);
        EXPECT_EQ(Texts().size(), c.drawn) << c.first << "/" << c.second;
    }
    m_dc.StartRecording();
    title.DrawTitle("A", false);
    EXPECT_TRUE(m_dc.Records().empty());
}

TEST_F(TextItemsTest, SecondTitleStandsBelowTheFirst)
{
    CSdTitle title;
    Place(title);
    const int h = m_canvas.GetTextHeight(266, "X");
    // The product is taken before the integer division: a text height of 22 gives 22 + 220 / 11 =
    // 42 pixels below the top.
    EXPECT_EQ(title.GetSecondPoint().y - title.GetStoredRect().top, h + h * 10 / 11);
}

TEST_F(TextItemsTest, TextBoxKeeps49CharactersAndKnownFonts)
{
    CTextBox box;
    Place(box);
    box.SetText(std::string(60, 'Q').c_str(), 16);
    EXPECT_EQ(std::string(box.GetText()), std::string(49, 'Q'));
    // Font 16 is not accepted and 213 takes its place, whereas 160 below is kept.
    EXPECT_EQ(box.GetTextFont(), 213);
    box.SetText("12", 160);
    EXPECT_EQ(box.GetTextFont(), 160);
    // Centred on the anchor, the box's top-left corner.
    const int w = m_canvas.GetTextWidth(160, "12");
    EXPECT_EQ(box.GetLeft(), box.GetStoredRect().left - w / 2);
}

TEST_F(TextItemsTest, DegreesCStandsRightOfItsCircle)
{
    CTextBox box;
    Place(box);
    m_dc.StartRecording();
    box.DrawDegreesC(CanvasColour::Green);
    ASSERT_EQ(Texts(), std::vector<std::string>{"C"});
    // Stays -1 if no arc is recorded. The check for >= 0 then fails; without it, -1 would pass as
    // lying left of the box.
    int circleRight = -1;
    for (const auto& r : m_dc.Records())
        if (r.kind == DrawKind::Arc)
            circleRight = r.rect.right;
    EXPECT_GE(circleRight, 0);
    EXPECT_LT(circleRight, box.GetStoredRect().left);
}

TEST_F(TextItemsTest, BoxedLeftFramesTheItem)
{
    CTextBox box;
    Place(box);
    m_dc.StartRecording();
    box.DrawBoxedLeft("0037", CanvasColour::Green, 1, CanvasColour::Amber);
    EXPECT_EQ(Texts(), std::vector<std::string>{"0037"});
    int amber = 0;
    for (const auto& r : m_dc.Records())
        if (r.kind == DrawKind::Line && r.penColour == CanvasColour::Amber)
            ++amber;
    EXPECT_EQ(amber, 4);
}

} // namespace
