/*
 * Draws the PTU item in five states at two scales and checks which of its four pieces appear,
 * their colour, the single arc and the label.
 */
#include <gtest/gtest.h>

#include "displays/ecam/sd_items/SdPtu.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

TEST_F(SdItemsTest, PtuPictureByState)
{
    struct Case {
        int state;
        COLORREF colour;
        bool outerPieces;
    };
    // The inner pieces 1 and 2 are drawn in all five states, and the outer ones 0 and 3 in states
    // 2 and 3 alone. States 0 and 4 turn the picture amber.
    const Case cases[] = {{1, Green, false}, {2, Green, true}, {3, Green, true}, {0, Amber, false}, {4, Amber, false}};
    for (double scale : {1.0, 0.5}) {
        for (const Case& c : cases) {
            SdPtu ptu;
            Place(ptu, 40, 4, 30, 40, scale);
            Restart();
            ptu.Draw(c.state);
            // A piece counts as drawn when one stroke runs from its left top to its right bottom
            // in that colour; a stroke the other way round does not match.
            auto has = [this](const RECT& p, COLORREF colour) {
                for (const Stroke& s : Lines())
                    if (s == Stroke{p.left, p.top, p.right, p.bottom, colour})
                        return true;
                return false;
            };
            EXPECT_TRUE(has(ptu.GetPiece(1), c.colour)) << c.state;
            EXPECT_TRUE(has(ptu.GetPiece(2), c.colour)) << c.state;
            EXPECT_EQ(has(ptu.GetPiece(0), c.colour), c.outerPieces) << c.state;
            EXPECT_EQ(has(ptu.GetPiece(3), c.colour), c.outerPieces) << c.state;
            const auto arcs = OfKind(plat::DrawKind::Arc);
            ASSERT_EQ(arcs.size(), 1u);
            EXPECT_EQ(arcs[0].penColour, c.colour);
            const auto texts = Texts();
            ASSERT_FALSE(texts.empty());
            // The label has to be the last text drawn, whatever texts come before it. It is white
            // beside a green picture and amber beside an amber one.
            EXPECT_EQ(texts.back().text, "PTU");
            EXPECT_EQ(texts.back().textColour, c.colour == Green ? White : Amber) << c.state;
        }
    }
}

} // namespace
