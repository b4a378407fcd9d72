/*
 * Checks the standard data band and the behaviour that pages take from SdPage, along with the
 * table of page names. The band tests fill a StandardSdRecord, draw it and look each text up by
 * its anchor point. The page tests drive a small derived page through Initialise and Update, with
 * a DisplayHeadInitRecord supplying scale, origin, canvas and shared block. Order matters
 * throughout: Restart comes before the drawing to be checked, Initialise before an Update that
 * should draw, and the version report is closed before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/StandardSd.h"
#include "displays/ecam/sd_pages/SdPage.h"
#include "foundation/SimBlock.h"
#include "foundation/VersionIdent.h"
#include "simdata/DisplayFields.h"
#include "tests/common/TempFolder.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

// Holds the band, a record in which every value is valid, and the last text looked up. A test
// changes only the fields it is about.
class StandardSdTest : public SdItemsTest {
protected:
    void SetUp() override
    {
        SdItemsTest::SetUp();
        // Width, height, left and top are in percent: 12 % of 800 is 96 pixels high, and 88 % puts
        // the top at 704.
        Place(m_line, 100, 12, 0, 88);
        m_record = StandardSdRecord{};
        m_record.sat = 10.0f;
        m_record.tat = 10.0f;
        m_record.grossWeight = 60000.0f;
        m_record.gwcg = 25.0f;
        m_record.hours = 12;
        m_record.minutes = 30;
    }
    // The text drawn at a point, with its colour.
    const plat::DrawRecord* TextAt(double xPercent, double yPercent)
    {
        // The anchor is turned into a pixel and must equal the text's left and top exactly; if
        // several match, the last one drawn wins. The result points at m_found, so the next Draw
        // or matching lookup changes it. A miss returns null only if m_found was cleared
        // beforehand, as Draw does.
        POINT p;
        m_line.PercentToPixel(xPercent, yPercent, &p);
        for (const auto& r : Texts())
            if (r.rect.left == p.x && r.rect.top == p.y)
                m_found = r;
            else
                continue;
        return m_found.text.empty() ? nullptr : &m_found;
    }
    void Draw()
    {
        Restart();
        m_found = plat::DrawRecord{};
        m_line.Draw(&m_record);
    }

    StandardSd m_line;
    StandardSdRecord m_record{};
    plat::DrawRecord m_found;
};

TEST_F(StandardSdTest, ShowsEachValueInItsFormAndColour)
{
    const float nan = std::nanf("");
    // The setters are plain function pointers, so the lambdas capture nothing and make their own
    // NaN. Some values traced: -4.6 rounds to -5 and shows as "-05"; 64503 shows as 64500, and
    // under status 4 its last two digits become dashes. Status 6 shows cyan dashes even when the
    // weight is NaN. Hours 24 and minutes 60 are the last accepted values, and hours of 25 cross
    // out the minutes too.
    struct Case {
        const char* what;
        void (*set)(StandardSdRecord&);
        double x, y; // anchor in percent of the band
        const char* text;
        COLORREF colour;
    } cases[] = {
        {"SAT", [](StandardSdRecord& r) { r.sat = -4.6f; }, 15, 65, "-05", Green},
        {"SAT status 1", [](StandardSdRecord& r) { r.satStatus = 1; }, 15, 65, "XXX", Amber},
        {"SAT NaN", [](StandardSdRecord& r) { r.sat = std::nanf(""); }, 15, 65, "XXX", Amber},
        {"TAT status 4", [](StandardSdRecord& r) { r.tat = 12.2f, r.tatStatus = 4; }, 15, 20, "+12", Green},
        {"TAT infinite", [](StandardSdRecord& r) { r.tat = INFINITY; }, 15, 20, "XXX", Amber},
        {"GW status 0", [](StandardSdRecord& r) { r.grossWeight = 64503.0f; }, 86, 20, " 64500", Green},
        {"GW status 4", [](StandardSdRecord& r) { r.grossWeight = 64503.0f, r.grossWeightStatus = 4; }, 86, 20,
         " 645--", Green},
        {"GW status 6", [](StandardSdRecord& r) { r.grossWeightStatus = 6, r.grossWeight = std::nanf(""); }, 86, 20,
         "----", Cyan},
        {"GW NaN", [](StandardSdRecord& r) { r.grossWeight = std::nanf(""); }, 86, 20, "XXX", Amber},
        {"GW huge", [](StandardSdRecord& r) { r.grossWeight = 3e38f; }, 86, 20, "XXX", Amber},
        {"GWCG", [](StandardSdRecord& r) { r.gwcg = 27.46f; }, 86, 65, " 27.5", Green},
        {"GWCG status 2", [](StandardSdRecord& r) { r.gwcgStatus = 2; }, 86, 65, "XXX", Yellow},
        {"hours 24", [](StandardSdRecord& r) { r.hours = 24, r.minutes = 60; }, 40, 65, "24", Green},
        {"minutes 60", [](StandardSdRecord& r) { r.hours = 24, r.minutes = 60; }, 54, 65, "60", Green},
        {"minutes 5", [](StandardSdRecord& r) { r.minutes = 5; }, 54, 65, "05", Green},
        {"hours 25", [](StandardSdRecord& r) { r.hours = 25; }, 40, 65, "XX", Amber},
        {"minutes of hours 25", [](StandardSdRecord& r) { r.hours = 25; }, 54, 65, "XX", Amber},
        {"minutes 61", [](StandardSdRecord& r) { r.minutes = 61; }, 54, 65, "XX", Amber},
        {"H mark", [](StandardSdRecord& r) { r.hours = 25; }, 48, 65, "H", Cyan},
    };
    (void)nan;
    for (const auto& c : cases) {
        // Running SetUp again gives each case a fresh valid record; otherwise a status or NaN set
        // by one case would still be there in the next.
        SetUp();
        c.set(m_record);
        Draw();
        const plat::DrawRecord* t = TextAt(c.x, c.y);
        ASSERT_NE(t, nullptr) << c.what;
        EXPECT_EQ(t->text, c.text) << c.what;
        EXPECT_EQ(t->textColour, c.colour) << c.what;
    }
}

TEST_F(StandardSdTest, FrameLinesAndLabelsAreAlwaysDrawn)
{
    // Every value is made invalid at once, to show that the frame and the white labels don't
    // depend on the data.
    m_record.satStatus = m_record.tatStatus = m_record.gwcgStatus = 1;
    m_record.grossWeight = std::nanf("");
    m_record.hours = 25;
    m_record.minutes = 61;
    Draw();
    // The band is 800 x 96 at (0, 704); thirds of 266.
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Stroke{0, 704, 800, 704, White}));
    EXPECT_EQ(lines[1], (Stroke{266, 704, 266, 800, White}));
    // The right divider is measured from the right edge, 800 - 266 = 534, not 2 x 266 = 532, so
    // the middle field is 268 pixels wide.
    EXPECT_EQ(lines[2], (Stroke{534, 704, 534, 800, White}));
    for (auto label : {"SAT", "TAT", "GW", "GWCG"}) {
        bool found = false;
        for (const auto& t : Texts())
            found = found || (t.text == label && t.textColour == White);
        EXPECT_TRUE(found) << label;
    }
}

TEST_F(StandardSdTest, ReadsItsRecordFromTheSharedBlock)
{
    auto sim = std::make_unique<SimBlock>();
    StandardSdRecord& r = SdStandardData(*sim);
    r = m_record;
    // Only the copy in the block is changed. m_record still holds 10, so "-05" can come from
    // nowhere but the block.
    r.sat = -4.6f;
    Restart();
    m_found = plat::DrawRecord{};
    m_line.Draw(&SdStandardData(*sim));
    const plat::DrawRecord* t = TextAt(15, 65);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text, "-05");
}

// A page with one text at a given place, drawing the first byte of its record.
class TestPage : public SdPage {
public:
    // The position is in percent of the reference square. The idents go to the base in the order
    // page, Init, Update, which the report test relies on.
    TestPage(double left, double top)
        : SdPage("%Z% CTestPage Zelk_P_0001_03 TestPage.cpp $Revision: 1.1 $",
                 "%Z% CTestPage Zelk_P_0001_03 TestPageInit.cpp $Revision: 1.1 $",
                 "%Z% CTestPage Zelk_P_0001_03 TestPageUpdate.cpp $Revision: 1.1 $"),
          m_left(left),
          m_top(top)
    {}
    SdText m_text;
    int m_drawn = 0;
    uint8_t m_firstByte = 0;

protected:
    // The item's rectangle is known once Initialise has returned, so tests read m_text only after
    // that.
    void Layout() override
    {
        m_title.InitialiseBox(BoxRecord(30, 5, 0, 0));
        m_text.InitialiseBox(BoxRecord(10, 5, m_left, m_top));
        m_text.SetText("ITEM", SdTextStyle{1, 0, 0, 0});
    }
    void Draw(const uint8_t* record) override
    {
        // The counter shows whether a drawing took place, and the first byte shows which record
        // was passed in. The title is drawn before the item, and the tests index the texts in that
        // order.
        ++m_drawn;
        m_firstByte = record[0];
        m_title.DrawTitle("TEST", true);
        m_text.Draw(CanvasColour::White);
    }

private:
    double m_left, m_top;
};

TEST_F(SdItemsTest, PagesPlaceTheirItemsInTheReferenceSquare)
{
    auto sim = std::make_unique<SimBlock>();
    // The offset is the percentage of 800 times the scale, cut to whole pixels, with the origin
    // added. For 33.3 % at 0.3 that is 266.4 x 0.3 = 79.92, so 79 and not 80; 12.51 % at full
    // scale is 100.08, so 100.
    struct Case {
        double scale;
        int originX, originY;
        double percent;
        int pixel; // offset from the origin
    } cases[] = {{1.0, 0, 0, 12.5, 100},  {0.5, 0, 0, 12.5, 50},   {0.5, 30, 20, 12.5, 50},
                 {1.0, 0, 0, 12.51, 100}, {0.7, 10, 10, 10.0, 56}, {0.3, 0, 0, 33.3, 79}};
    for (const auto& c : cases) {
        DisplayHeadInitRecord init;
        init.scale = c.scale;
        init.left = c.originX;
        init.top = c.originY;
        // The right and bottom edges stay at 800 in every case, so the expected pixels follow from
        // scale and origin alone.
        init.right = 800;
        init.bottom = 800;
        init.canvas = &m_canvas;
        init.data = sim.get();
        TestPage page(c.percent, c.percent);
        page.Initialise(init);
        EXPECT_EQ(page.m_text.GetStoredRect().left, c.originX + c.pixel) << c.percent << " at " << c.scale;
        EXPECT_EQ(page.m_text.GetStoredRect().top, c.originY + c.pixel);
        EXPECT_EQ(page.PercentToPixelX(c.percent), c.originX + c.pixel);

        // Two pages from the one record put a 50 % item on the same column.
        TestPage a(50, 10), b(50, 70);
        a.Initialise(init);
        b.Initialise(init);
        EXPECT_EQ(a.m_text.GetStoredRect().left, b.m_text.GetStoredRect().left);
        // Half of the 800 square is 400: at scale 0.5 with the origin at 30 the column is 30 + 200
        // = 230.
        EXPECT_EQ(a.m_text.GetStoredRect().left, c.originX + static_cast<int>(400 * c.scale));
    }
}

TEST_F(SdItemsTest, PageDrawsOnlyWhenInitialisedAndUpdated)
{
    auto sim = std::make_unique<SimBlock>();
    SdPageData(*sim)[0] = 42;
    DisplayHeadInitRecord init;
    init.scale = 1.0;
    init.canvas = &m_canvas;
    init.data = sim.get();

    TestPage page(10, 10);
    Restart();
    // An Update before Initialise must do nothing, and Initialise itself must not draw. The empty
    // record list checked below covers both steps.
    page.Update(); // not initialised yet
    EXPECT_EQ(page.m_drawn, 0);
    page.Initialise(init);
    EXPECT_EQ(page.m_drawn, 0);
    EXPECT_TRUE(m_dc.Records().empty());

    page.Update();
    EXPECT_EQ(page.m_drawn, 1);
    EXPECT_EQ(page.m_firstByte, 42);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0].text, "TEST");
    EXPECT_EQ(Texts()[1].text, "ITEM");
}

TEST_F(SdItemsTest, PageReportsItsThreeUnitsAndTheDataLineItsOwnIdents)
{
    TempFolder tmp("kestro_sd_idents");
    const std::string path = tmp.File("report.txt");
    // The report must be open before the idents are written and closed before the file is read
    // back.
    ASSERT_TRUE(ConfigControl(path.c_str()));
    TestPage page(0, 0);
    page.ReportVersions();
    StandardSd data;
    data.RegisterVersions();
    CloseConfigReport();
    const std::string report = tmp.Read("report.txt");
    const auto at = [&](const char* ident) { return report.find(ident); };
    ASSERT_NE(at("TestPage.cpp"), std::string::npos);
    EXPECT_LT(at("TestPage.cpp"), at("TestPageInit.cpp"));
    EXPECT_LT(at("TestPageInit.cpp"), at("TestPageUpdate.cpp"));
    // A missing ident gives npos, the largest position, which would pass the comparison above as
    // "later". This check rules that out for the last of the three.
    EXPECT_NE(at("TestPageUpdate.cpp"), std::string::npos);
    EXPECT_NE(at("StandardSd.cpp"), std::string::npos);
    EXPECT_NE(at("StandardSd.h"), std::string::npos);
}

TEST(SdPageCodes, NameEveryCodeFromSixToThirtyOne)
{
    // The samples include 5 and 32, the codes just outside the range, which have no name.
    struct Case {
        int code;
        const char* name;
    } cases[] = {{5, nullptr},       {6, "ENGINE"},          {11, "HYD"},  {19, "STATUS"}, {20, "CRUISE"},
                 {26, "A320 WHEEL"}, {31, "A320 CAB PRESS"}, {32, nullptr}};
    for (const auto& c : cases) {
        if (c.name == nullptr)
            EXPECT_EQ(SdPageName(c.code), nullptr) << c.code;
        else
            EXPECT_STREQ(SdPageName(c.code), c.name) << c.code;
    }
    // The sweep over all 26 codes finds any gap that the samples above would miss.
    for (int code = 6; code <= 31; ++code)
        EXPECT_NE(SdPageName(code), nullptr) << code;
}

} // namespace
