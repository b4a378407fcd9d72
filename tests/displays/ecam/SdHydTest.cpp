/*
 * Checks the hydraulics page and the column item it is built from. The item tests start from a
 * record with nothing wrong, change a few fields, update the column, and look for the warning
 * texts and coloured strokes that must follow. The page tests write through Column, straight into
 * the page's data block, and check pressures, names and engine numbers after Draw. Geometry is
 * asked from the item under test, so the same checks serve both scales. The last test saves
 * pictures and reads one pixel back from each.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "displays/ecam/sd_items/HydSysLine.h"
#include "displays/ecam/sd_pages/DisplayHydraulics.h"
#include "simdata/EcamRecords.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

// The fields not named stay zero, which leaves pump low, overheat and the level status without a
// warning.
HydSysLineRecord Normal()
{
    HydSysLineRecord r{};
    r.pressureNormal = 1;
    r.elecPumpNormal = 1;
    r.pumpOn = 1;
    r.valveOpen = 1;
    r.airPressureNormal = 1;
    r.levelNormal = 1;
    r.pumpDelivering = 1;
    r.supplyPressurised = 1;
    r.level = 50.0f;
    return r;
}

class HydTest : public SdItemsTest {
protected:
    std::vector<std::string> TextList() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    }
    const plat::DrawRecord* Find(const std::string& text, int nth = 0) const
    {
        // nth drops only on a text that matches, as the && stops earlier otherwise, so nth 1
        // returns the second match.
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text && nth-- == 0)
                return &r;
        return nullptr;
    }
    // Needs the ends in the order they were drawn; a reversed stroke is not found.
    bool HasLine(int x1, int y1, int x2, int y2, COLORREF c) const
    {
        for (const Stroke& s : Lines())
            if (s == Stroke{x1, y1, x2, y2, c})
                return true;
        return false;
    }
};

TEST_F(HydTest, ColumnPumpAndReservoirWarnings)
{
    struct Case {
        uint8_t pumpOn, pumpLow, air, overheat;
        int levelStatus;
        std::vector<std::string> texts;
    };
    // Low air pressure wins over overheat, as the second row has both and shows just the air
    // warning. In the last row the pump is off, so its low pressure gives no LO, and level status
    // 1 gives XX.
    const Case cases[] = {
        {1, 1, 1, 0, 0, {"LO"}},
        {1, 0, 0, 1, 0, {"LO AIR", "PRESS"}},
        {1, 0, 1, 1, 0, {"OVHT"}},
        {0, 1, 1, 0, 1, {"XX"}},
    };
    for (double scale : {1.0, 0.5}) {
        for (const Case& c : cases) {
            HydSysLine col;
            Place(col, 15, 65, 5, 20, scale);
            HydSysLineRecord r = Normal();
            r.pumpOn = c.pumpOn;
            r.pumpLow = c.pumpLow;
            r.airPressureNormal = c.air;
            r.overheat = c.overheat;
            r.levelStatus = c.levelStatus;
            Restart();
            col.Update(r);
            EXPECT_EQ(TextList(), c.texts) << int(c.pumpOn) << int(c.pumpLow) << " at " << scale;
            // Status 1: neither the level marks nor the bands.
            const RECT band = col.GetNormalBand();
            EXPECT_EQ(HasLine(band.left, band.top, band.right, band.top, Green), c.levelStatus != 1);
        }
    }
}

TEST_F(HydTest, PumpColours)
{
    HydSysLine col;
    PlacePixels(col, 40, 160, 160, 680);
    HydSysLineRecord r = Normal();
    r.pumpOn = 0; // off: amber even with normal pressure
    const RECT p = col.GetPumpRect();
    const int midY = p.top + (p.bottom - p.top) / 2;
    col.Update(r);
    EXPECT_TRUE(HasLine(p.left, p.top, p.right, p.top, Amber));
    // A pump that is off has a level bar set in by 5 pixels at each side; one that is on has an
    // upright bar through the whole height.
    EXPECT_TRUE(HasLine(p.left + 5, midY, p.right - 5, midY, Amber));
    struct Case {
        uint8_t pressureNormal;
        COLORREF colour;
    };
    for (const Case& c : {Case{0, Amber}, Case{1, Green}}) {
        Restart();
        r.pumpOn = 1;
        r.pressureNormal = c.pressureNormal;
        col.Update(r);
        EXPECT_TRUE(HasLine(p.left, p.top, p.right, p.top, c.colour));
        EXPECT_TRUE(
            HasLine(p.left + (p.right - p.left) / 2, p.top, p.left + (p.right - p.left) / 2, p.bottom, c.colour));
    }
}

TEST_F(HydTest, ReservoirLevelBar)
{
    for (double scale : {1.0, 0.5}) {
        HydSysLine col;
        Place(col, 15, 65, 5, 20, scale);
        const int bottom = col.GetStoredRect().bottom;
        const int x = col.GetLevelBarX();
        struct Case {
            float level;
            int top;
        };
        // An empty reservoir still has a bar 2 pixels high, and a level of 100 ends 2 pixels above
        // the top of the normal band.
        for (const Case& c : {Case{0.0f, bottom - 2}, Case{100.0f, col.GetNormalBand().top - 2}}) {
            HydSysLineRecord r = Normal();
            r.level = c.level;
            Restart();
            col.Update(r);
            EXPECT_TRUE(HasLine(x, c.top, x, bottom, Green)) << c.level << " at " << scale;
        }
    }
}

TEST_F(HydTest, NoReservoirAndA320Bypass)
{
    HydSysLine col;
    col.HideReservoir();
    col.ShowLeftLinks();
    Place(col, 15, 65, 80, 20);
    HydSysLineRecord r = Normal();
    // With a reservoir this would show LO AIR and PRESS, so the empty text list proves that the
    // warning goes with it.
    r.airPressureNormal = 0;
    col.Update(r);
    EXPECT_TRUE(Texts().empty());
    int x1, y1, x2, y2;
    col.DrainLine().GetEnds(&x1, &y1, &x2, &y2);
    EXPECT_FALSE(HasLine(x1, y1, x2, y2, Green));

    HydSysLine a320;
    Place(a320, 15, 65, 30, 20);
    Restart();
    a320.UpdateA320(Normal(), false);
    EXPECT_TRUE(OfKind(plat::DrawKind::Ellipse).empty()); // no valve symbol
    Restart();
    a320.UpdateA320(Normal(), true);
    EXPECT_FALSE(OfKind(plat::DrawKind::Ellipse).empty());
}

class HydPageTest : public SdScreenPageTest<CDisplayHydraulics, HydTest> {
protected:
    // The records start 4 bytes into the page data and are 28 bytes apart, so column 3 is at 88.
    // The reference lets a test write straight into the block the page reads.
    HydSysLineRecord& Column(int i) { return *reinterpret_cast<HydSysLineRecord*>(SdPageData(*m_sim) + 4 + 28 * i); }
};

TEST_F(HydPageTest, PressuresInPsi)
{
    struct Case {
        float bar;
        const char* shown;
    };
    // The pressure is rounded to tens: 10 bar is about 145.04 psi and shows 150, and 206.9 bar is
    // about 3000.8 and shows 3000.
    for (const Case& c : {Case{206.9f, "3000"}, Case{0.0f, "0"}, Case{10.0f, "150"}}) {
        EXPECT_EQ(std::to_string(static_cast<int>(CDisplayHydraulics::PressureToPsi(c.bar))), c.shown) << c.bar;
        Build(1.0);
        Column(1).pressureBar = c.bar;
        Column(0).pressureBar = 1.0e30f; // beyond any gauge: shown as invalid
        Column(3).pressureBar = 150.0f;  // GREEN again: not shown
        Draw();
        EXPECT_NE(Find(c.shown), nullptr) << c.bar;
        // 150 bar is about 2175.6 psi, which would be shown as 2180.
        EXPECT_EQ(Find("2180"), nullptr);
    }
}

TEST_F(HydPageTest, NamesTrianglesAndEngines)
{
    for (double scale : {1.0, 0.5}) {
        Build(scale);
        Column(1).pressureNormal = 1;
        Column(3).pressureNormal = 1; // column 4 does not colour GREEN
        SdPageData(*m_sim)[1] = 1;    // engine 2 running
        Draw();
        EXPECT_EQ(Find("GREEN", 0)->textColour, Amber);
        EXPECT_EQ(Find("GREEN", 1)->textColour, Amber);
        EXPECT_EQ(Find("BLUE")->textColour, White);
        EXPECT_EQ(Find("YELLOW")->textColour, Amber);
        EXPECT_EQ(Find("1")->textColour, Amber);
        EXPECT_EQ(Find("2")->textColour, White);
        EXPECT_EQ(Find("PSI")->textColour, Cyan);
        // points[0] is the left end of the text, so a centred name starts half its width to the
        // left of the name point.
        EXPECT_EQ(Find("GREEN", 0)->points[0].x, m_page->GetNamePoint(0).x - m_screen->GetTextWidth(213, "GREEN") / 2)
            << scale;
    }
}

TEST_F(HydPageTest, RendersAsPng)
{
    TempFolder folder;
    for (double scale : {1.0, 0.5}) {
        for (bool typical : {false, true}) {
            Build(scale);
            if (typical) {
                for (int i = 0; i < 4; ++i) {
                    // Replaces the whole record, so the pressure and level have to be set after
                    // it.
                    Column(i) = Normal();
                    Column(i).pressureBar = 206.9f;
                    Column(i).level = 70.0f;
                }
                SdPageData(*m_sim)[0] = 1;
                SdPageData(*m_sim)[1] = 1;
            }
            m_picture.Fill(Black);
            Draw();
            const std::string path = folder.Path() + "/hyd_" + std::to_string(typical) + "_" +
                                     std::to_string(static_cast<int>(scale * 100)) + ".png";
            ASSERT_TRUE(plat::SavePicture(m_picture, path));
            const plat::Picture back = plat::LoadPicture(path);
            ASSERT_EQ(back.Width(), 800);
            // The first column's supply line in the system colour.
            int x, y1, x2, y2;
            m_page->Column(0).SupplyLine().GetEnds(&x, &y1, &x2, &y2);
            // PNG keeps colours exactly, so the pixel can be compared outright. The x of one end
            // serves for the middle, which takes the line to be upright.
            EXPECT_EQ(back.GetPixel(x, (y1 + y2) / 2), typical ? Green : Amber) << scale;
        }
    }
}

} // namespace
