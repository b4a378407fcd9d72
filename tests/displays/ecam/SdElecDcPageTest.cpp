/*
 * Drives the DC electrical page through its typed record and checks the feed lines, names, values
 * and messages it draws. The fixture's Build makes a screen, a data block and a page for one
 * scale; a test then fills Record(), calls Draw and reads strokes and texts from the recorded
 * canvas. Build must come first, since it creates what the other helpers use. The final test also
 * checks a pixel in a saved and reloaded PNG.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/TempFolder.h"
#include "displays/ecam/sd_pages/ElexDc.h"
#include "simdata/EcamRecords.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class ElecDcPageTest : public SdItemsTest {
protected:
    void Build(double scale)
    {
        // A screen canvas whose fonts follow the screen's size, drawing on the recorded picture.
        ReleaseContext();
        // Tests call Build repeatedly, and each call replaces all three objects, so a case starts
        // without the data of the one before.
        m_screen = std::make_unique<BaseDisplay>();
        m_screen->AttachDeviceContext(&m_dc);
        m_screen->SetScaleAndFonts(scale);
        m_sim = std::make_unique<SimBlock>();
        DisplayHeadInitRecord init;
        init.scale = scale;
        init.right = 800;
        init.bottom = 800;
        // The page gets plain pointers here; the fixture keeps ownership of the screen and the
        // block.
        init.canvas = m_screen.get();
        init.data = m_sim.get();
        m_page = std::make_unique<CElexDc>();
        m_page->Initialise(init);
    }
    // Refers straight into the block the page was given, so writes show at the next Draw. Take it
    // again after Build, which replaces the block.
    SdElecDcData& Record() { return SdPageRecord<SdElecDcData>(*m_sim); }
    // Restart comes first so that the helpers below see the strokes and texts of this one Update.
    void Draw()
    {
        Restart();
        m_page->Update();
    }
    // The page lines drawn, as line numbers (1 to 14) in drawing order, with the colour of each.
    std::vector<std::pair<int, COLORREF>> DrawnLines()
    {
        std::vector<std::pair<int, COLORREF>> out;
        // There is no colour filter and no early exit, so a line drawn twice is listed twice. An
        // amber line painted over in green appears as an amber entry followed by a green one.
        for (const Stroke& s : Lines()) {
            for (int n = 1; n <= CElexDc::kLineCount; ++n) {
                int x1, y1, x2, y2;
                m_page->Line(n).GetEnds(&x1, &y1, &x2, &y2);
                if (s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2)
                    out.push_back({n, s.colour});
            }
        }
        return out;
    }
    const plat::DrawRecord* Find(const std::string& text, int nth = 0) const
    {
        // The && chain reaches nth-- just for texts that match, so nth counts matches from zero:
        // with nth = 1 the first match lowers it to 0 and the second is returned. The pointer
        // refers to the canvas's records, so use it before drawing again.
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text && nth-- == 0)
                return &r;
        return nullptr;
    }
    int Count(const std::string& text) const
    {
        int n = 0;
        for (const auto& r : Texts())
            n += r.text == text;
        return n;
    }

    // Members are destroyed in reverse order, so at teardown the page goes before the block and
    // the screen it was given pointers to.
    std::unique_ptr<BaseDisplay> m_screen;
    std::unique_ptr<SimBlock> m_sim;
    std::unique_ptr<CElexDc> m_page;
};

TEST_F(ElecDcPageTest, ZeroRecord)
{
    for (double scale : {1.0, 0.5}) {
        Build(scale);
        Draw();
        EXPECT_NE(Find("ELEC"), nullptr);
        EXPECT_TRUE(DrawnLines().empty()) << scale;
        // Batteries: status 0 shows the values and a white name.
        for (const char* name : {"BAT 1", "BAT 2", "APU"})
            EXPECT_EQ(Find(name)->textColour, White) << name;
        // Rectifiers: 0 V is not above 1 V, so their names are amber.
        for (const char* name : {"TR 1", "TR 2", "ESS TR", "APU TR"})
            EXPECT_EQ(Find(name)->textColour, Amber) << name;
        EXPECT_EQ(Count("0"), 14); // seven boxes, two values each
        // Unpowered buses have amber names, but the bar behind them stays grey.
        for (int bus = 0; bus < CElexDc::kBusCount; ++bus) {
            const auto* r = Find(m_page->BusBar(bus).GetName());
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->textColour, Amber);
            EXPECT_EQ(r->bkColour, Grey);
        }
        EXPECT_EQ(Find("AC 1")->textColour, Amber);
        // The page writes this name in two places, so the test counts it instead of taking the
        // first match.
        EXPECT_EQ(Count("AC 2"), 2);
        EXPECT_EQ(Find("SHED"), nullptr);
        EXPECT_EQ(Find("STAT"), nullptr);
    }
}

TEST_F(ElecDcPageTest, FeedLinesByWord)
{
    struct Case {
        uint16_t word;
        uint8_t bat1Charging;
        std::vector<std::pair<int, COLORREF>> lines;
    };
    const Case cases[] = {
        {0x0004, 0, {{9, Green}}},
        {0x0001, 0, {{11, Green}, {12, Green}}},
        {0x0040, 0, {{7, Green}}},
        {0x0C00, 0, {{10, Green}, {3, Green}}},
        {0x0008, 1, {{1, Amber}, {1, Green}}},
        {0x0180, 0, {{4, Amber}, {5, Amber}}},
    };
    for (double scale : {1.0, 0.5}) {
        for (const Case& c : cases) {
            Build(scale);
            // The record's field is signed; the cast keeps the bit pattern of the table's unsigned
            // word.
            Record().dcSourceWord = static_cast<int16_t>(c.word);
            Record().dcBytes[0] = c.bat1Charging;
            Draw();
            EXPECT_EQ(DrawnLines(), c.lines) << std::hex << c.word << " at " << scale;
        }
    }
}

TEST_F(ElecDcPageTest, DemoInputDrawsEveryFeedLine)
{
    Build(1.0);
    m_page->SetDemoInput();
    Draw();
    // Lines are numbered from 1, so the extra element lets the number serve as index and element 0
    // stays unused.
    std::vector<int> seen(CElexDc::kLineCount + 1, 0);
    for (const auto& l : DrawnLines())
        ++seen[l.first];
    // A count above zero is enough, as a line may be drawn in two colours.
    for (int n = 1; n <= CElexDc::kLineCount; ++n)
        EXPECT_GT(seen[n], 0) << n;
}

TEST_F(ElecDcPageTest, MessagesInverterAndRectifiers)
{
    struct Case {
        uint8_t ac1, dcEss, inFlight;
        COLORREF inverter; // kNone: not drawn
    };
    // A marker for "not drawn"; the loop continues before it could be compared with a stroke's
    // colour.
    constexpr COLORREF kNone = 0x123456;
    // Green needs AC 1 off, DC ESS on and the aircraft in flight. Changing AC 1 or the flight flag
    // turns the arrow white, while losing DC ESS removes the whole symbol.
    for (const Case& c : {Case{1, 1, 1, White}, Case{0, 1, 1, Green}, Case{0, 1, 0, White}, Case{0, 0, 1, kNone}}) {
        Build(1.0);
        Record().busSummary[0] = c.ac1;
        Record().busSummary[6] = c.dcEss;
        Record().inFlight = c.inFlight;
        Draw();
        const auto* stat = Find("STAT");
        if (c.inverter == kNone) {
            EXPECT_EQ(stat, nullptr);
            continue;
        }
        ASSERT_NE(stat, nullptr);
        // The arrow is drawn last; its labels stay white.
        EXPECT_EQ(Lines().back().colour, c.inverter);
        EXPECT_EQ(stat->textColour, White);
    }

    Build(1.0);
    Record().essentialOnly = 1;
    Record().contactor28 = 1;
    // The record holds TR 1, TR 2, ESS TR, APU TR.
    Record().rectifiers[2].voltage = {28.6f, 0};
    // AC 1 is left at zero, so the two names must differ in colour. The 28.6 V set above is shown
    // as 28, and being over 1 V it also turns the ESS TR name white.
    Record().busSummary[1] = 1; // AC 2
    Draw();
    EXPECT_EQ(Find("SHED")->textColour, Amber);
    EXPECT_EQ(Find("SHED")->points[0].x, m_page->GetShedPoint().x);
    EXPECT_EQ(Find("LND RCVRY")->textColour, Green);
    EXPECT_EQ(Find("ESS TR")->textColour, White);
    EXPECT_EQ(Find("28")->textColour, Green);
    EXPECT_EQ(Find("AC 2")->textColour, White);
    EXPECT_EQ(Find("AC 1")->textColour, Amber);
}

TEST_F(ElecDcPageTest, RendersAsPng)
{
    // A zero record and a typical one (both AC buses, TR 1 and 2 feeding,
    // BAT 1 charging), at both scales.
    TempFolder folder;
    for (double scale : {1.0, 0.5}) {
        for (bool typical : {false, true}) {
            Build(scale);
            if (typical) {
                SdElecDcData& r = Record();
                // 0x0227 sets bits 0, 1, 2, 5 and 9 of the source word.
                r.dcSourceWord = 0x0227;
                r.dcBytes[0] = 1;
                // The list is written with a base of 6, which the subtraction removes: 6 becomes
                // index 0 and 14 becomes index 8.
                for (int offset : {6, 7, 8, 9, 12, 14})
                    r.busSummary[offset - 6] = 1;
                for (auto& tr : r.rectifiers)
                    tr = {{28.0f, 0}, {50.0f, 0}};
            }
            m_picture.Fill(Black);
            Draw();
            const std::string path = folder.Path() + "/elec_dc_" + std::to_string(typical) + "_" +
                                     std::to_string(static_cast<int>(scale * 100)) + ".png";
            ASSERT_TRUE(plat::SavePicture(m_picture, path));
            // The check reads the file back rather than the picture in memory, so it covers saving
            // as well as drawing.
            const plat::Picture back = plat::LoadPicture(path);
            ASSERT_EQ(back.Width(), 800);
            // The DC ESS bar's text point shows the grey bar.
            const POINT bar = m_page->BusBar(CElexDc::kDcEss).GetTextPoint();
            // One pixel in from the text point lies on the bar's ground, which is grey in the zero
            // record and in the typical one.
            EXPECT_EQ(back.GetPixel(bar.x + 1, bar.y + 1), Grey) << scale << " " << typical;
        }
    }
}

} // namespace
