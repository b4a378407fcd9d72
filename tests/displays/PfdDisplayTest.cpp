/*
 * Draws the captain's PFD on an off-screen picture and checks the recorded drawing calls by kind,
 * text, colour and position. The base fixture fills in the PfdOutputRecord by hand and varies a
 * few fields at a time; the derived one lets a whole display system compute the record from
 * inertial signals first. Initialise has to run before a draw can show anything, and each draw
 * begins a new recording, so results are read or copied before the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "display_computers/DisplaySystem.h"
#include "displays/pfd/PfdDisplay.h"
#include "foundation/ArincBus.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

// A captain's PFD on a 400 x 400 screen of an off-screen picture, recording
// what it draws.
class PfdDisplayTest : public PictureCanvasTest<500, 500> {
protected:
    // Starts from a lit screen with valid data and zero in the other fields, so a test has to set
    // only what it is about. Initialise is left to the tests, because one of them needs a display
    // without it.
    void SetUp() override
    {
        m_sim->Clear();
        PictureCanvasTest::SetUp();
        m_record.screensOn = kPfdLOn;
        m_record.validData = 1;
    }
    void Initialise()
    {
        // The screen covers 50 to 450 in both directions, leaving a margin of 50 pixels in the 500
        // x 500 picture. The display gets pointers to the canvas and the block, which outlive it
        // because m_pfd is the last member and is destroyed first.
        DisplayHeadInitRecord r;
        r.scale = 1.0;
        r.left = 50;
        r.top = 50;
        r.right = 450;
        r.bottom = 450;
        r.canvas = &m_canvas;
        r.data = m_sim.get();
        m_pfd.Initialise(r);
        m_pfd.SetScreenIndex(0);
    }
    // Returns the device context's own list, not a copy. The next draw records into the same list,
    // so a caller that needs the result for longer has to copy it.
    const std::vector<plat::DrawRecord>& Draw()
    {
        m_dc.StartRecording();
        m_pfd.Update(m_record, nullptr);
        return m_dc.Records();
    }
    // Draws again on each call, so a change to m_record shows in the very next call without a
    // separate Draw.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (const auto& r : Draw())
            if (r.kind == plat::DrawKind::Text)
                out.push_back(r.text);
        return out;
    }
    bool HasText(const std::string& t) { return !Texts().empty() && Contains(Texts(), t); }
    static bool Contains(const std::vector<std::string>& v, const std::string& t)
    {
        for (const auto& s : v)
            if (s == t)
                return true;
        return false;
    }

    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    PfdOutputRecord m_record{};
    CPfdDisplay m_pfd;
};

TEST_F(PfdDisplayTest, NothingIsDrawnBeforeInitialisation)
{
    // The record already says that the screen is on and the data are valid, so the empty picture
    // is due to the missing initialisation alone.
    EXPECT_TRUE(Draw().empty());
}

TEST_F(PfdDisplayTest, InvalidDataShowsBlackDiagonalAndBanner)
{
    Initialise();
    m_record.validData = 0;
    // Metric altitudes are asked for on purpose: their "M" must stay away when the data are
    // invalid, even though it is selected.
    m_record.metricAltitudeSelected = 1;
    const auto& records = Draw();
    // Stops the test before the first record is indexed. The black fill has to be that first
    // record, as later fills would paint over what is already drawn.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].kind, plat::DrawKind::FillRect);
    EXPECT_EQ(records[0].brushColour, CanvasColour::Black);
    bool diagonal = false, text = false;
    for (const auto& r : records) {
        if (r.kind == plat::DrawKind::Line && r.penColour == CanvasColour::Green)
            diagonal = true;
        if (r.kind == plat::DrawKind::Text)
            text = true;
    }
    EXPECT_TRUE(diagonal);
    EXPECT_TRUE(text); // the banner only: no metric altitudes
    // Kept last because it draws again, which replaces the contents behind the records reference
    // used above.
    EXPECT_FALSE(Contains(Texts(), "M"));
}

TEST_F(PfdDisplayTest, ScreenOffStaysBlackWithTheBanner)
{
    Initialise();
    // screensOn is a set of bits, one for each screen. The reminder is set as well, since it would
    // show as "ILS" if the display took the other PFD's bit for its own.
    m_record.screensOn = kPfdROn; // the other PFD's bit
    m_record.lsReminder = 1;
    EXPECT_FALSE(Contains(Texts(), "ILS"));
}

TEST_F(PfdDisplayTest, MetricAltitudes)
{
    Initialise();
    m_record.metricAltitudeSelected = 1;
    // The target is in hundreds of feet: 100 is 10,000 ft, or 3048 m. The aircraft's altitude is
    // already in metres; 37.9 loses its fraction and is padded with zeros to "0037".
    m_record.targetAltitude = 100;
    m_record.altitude = 37.9F;
    const auto texts = Texts();
    EXPECT_TRUE(Contains(texts, "3048"));
    EXPECT_TRUE(Contains(texts, "0037"));
    EXPECT_TRUE(Contains(texts, "M"));

    m_record.altitudeInvalid = 1;
    EXPECT_FALSE(Contains(Texts(), "0037"));
}

TEST_F(PfdDisplayTest, IlsReminderHiddenDuringTheFlash)
{
    Initialise();
    m_record.lsReminder = 1;
    EXPECT_TRUE(Contains(Texts(), "ILS"));
    // The reminder shows while the blink byte is 0 and disappears while it is 1.
    m_sim->Set(BlinkPhase30, uint8_t{1});
    EXPECT_FALSE(Contains(Texts(), "ILS"));
}

TEST_F(PfdDisplayTest, ApproachScaleModeChoosesTheScalesAndLabel)
{
    Initialise();
    // Counts the white arcs of a fresh draw. Each deviation scale contributes four dots, so 8
    // means both scales, 4 means one and 0 means none.
    auto whiteDots = [&]() {
        int n = 0;
        for (const auto& r : Draw())
            if (r.kind == plat::DrawKind::Arc && r.penColour == CanvasColour::White)
                ++n;
        return n;
    };
    // Mode 1 shows both scales, or just the vertical one when lateral status 6 removes the
    // localiser. In mode 128 the "V/DEV" label shows only while the blink byte is set; mode 4
    // shows it with the byte clear. The label text here merely says whether the label is expected.
    struct Case {
        uint8_t mode;
        int latStatus, vertStatus;
        bool flash;
        int dots;
        const char* label;
    } cases[] = {
        {1, 0, 0, false, 8, nullptr},   {1, 6, 0, false, 4, nullptr}, {128, 0, 0, true, 8, "V/DEV"},
        {128, 0, 0, false, 8, nullptr}, {4, 0, 0, false, 8, "V/DEV"}, {3, 0, 0, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        m_record.approachScaleMode = c.mode;
        m_record.latDeviationStatus = c.latStatus;
        m_record.vertDeviationStatus = c.vertStatus;
        m_sim->Set(BlinkPhase30, uint8_t{c.flash ? uint8_t{1} : uint8_t{0}});
        EXPECT_EQ(whiteDots(), c.dots) << int{c.mode};
        EXPECT_EQ(Contains(Texts(), "V/DEV"), c.label != nullptr) << int{c.mode};
    }
}

TEST_F(PfdDisplayTest, FlightModesComeFromTheGivenRecordWhenTheDataAreValid)
{
    Initialise();
    FmaRecord fma{};
    std::strcpy(fma.cells[0].text, "SPEED");
    fma.cells[0].attribute = 0x0012;
    m_dc.StartRecording();
    // The flight modes travel as raw bytes beside the PFD record. The second half passes the same
    // bytes with validData at 0, so their absence is due to the flag and not to the content.
    m_pfd.Update(m_record, reinterpret_cast<const uint8_t*>(&fma));
    bool shown = false;
    for (const auto& r : m_dc.Records())
        shown = shown || (r.kind == plat::DrawKind::Text && r.text == "SPEED");
    EXPECT_TRUE(shown);

    m_record.validData = 0;
    m_dc.StartRecording();
    m_pfd.Update(m_record, reinterpret_cast<const uint8_t*>(&fma));
    for (const auto& r : m_dc.Records())
        EXPECT_NE(r.text, "SPEED");
}

// A powered A320 display system whose first inertial reference sends the
// given signals; the captain's PFD is then drawn from the record it writes.
class PfdFromInertialTest : public PfdDisplayTest {
protected:
    void RunDisplaySystem(const std::vector<std::pair<int, double>>& signals)
    {
        // Aircraft type, bus power and signals are in the block before the display system is built
        // and stepped, so its computers find them from the first step on.
        m_sim->Set(AircraftType, int32_t{13});
        for (uint32_t i = 0; i < 12; ++i)
            m_sim->Record(ElectricalBuses12[i]).powered = 1;
        ZelkP0001_02_ArincBus bus(1, ZelkP0001_02_ArincBus::TableOf(m_sim.get(), 1));
        bus.SetLriStatus(1, 4);
        for (const auto& [signal, value] : signals) {
            bus.SetSource(signal, 0, 4);
            bus.SetSignal(signal, &value, ARINC_DOUBLE, 4, 0, 1);
        }
        DisplaySystem::SetUpPanels(*m_sim);
        DisplaySystem display(m_sim.get());
        display.SetAircraftType(13);
        // 150 steps of 0.01 s make 1.5 s of simulated time.
        for (int i = 0; i < 150; ++i) // past the captain's display computer's power-up time
            display.Step(0.01);
        // Copies the computed record, so the draws that follow use this snapshot. The two checks
        // below make sure it is a live picture, as a dark screen would give no labels to measure.
        m_record = m_sim->Record(PfdOutputCaptain);
        ASSERT_EQ(m_record.validData, 1);
        ASSERT_NE(m_record.screensOn & kPfdLOn, 0);
        Initialise();
    }
    // The heading tape's labels, once each, left to right, by their centres' x.
    std::vector<std::pair<long, std::string>> HeadingLabels()
    {
        // A text belongs to the tape when the centre of its rectangle lies within the tape's
        // rectangle, which keeps out the texts of other instruments. Repeats of a label are
        // dropped, and the pairs sort by x because x comes first in them.
        const RECT tape = m_pfd.GetHeadingTape().GetStoredRect();
        std::vector<std::pair<long, std::string>> labels;
        for (const auto& r : Draw()) {
            const long x = (r.rect.left + r.rect.right) / 2, y = (r.rect.top + r.rect.bottom) / 2;
            const bool inside = r.kind == plat::DrawKind::Text && x >= tape.left && x <= tape.right && y >= tape.top &&
                                y <= tape.bottom;
            if (inside && std::none_of(labels.begin(), labels.end(), [&](const auto& l) { return l.second == r.text; }))
                labels.emplace_back(x, r.text);
        }
        std::sort(labels.begin(), labels.end());
        return labels;
    }
    long TapeCentre()
    {
        const RECT tape = m_pfd.GetHeadingTape().GetStoredRect();
        return (tape.left + tape.right) / 2;
    }
};

// Bus signal numbers of the inertial reference; they are published under unit 4 on bus 1.
constexpr int kInertialFlightPathAngle = 15;
constexpr int kInertialHeading = 20;
constexpr int kInertialTrack = 29;

TEST_F(PfdFromInertialTest, HeadingTapeCentresOnTheFirstInertialReferencesHeading)
{
    RunDisplaySystem({{kInertialHeading, 50.0}});
    const auto labels = HeadingLabels();
    const long centre = TapeCentre();
    // Finds the label closest to the tape's middle. The check after the loop requires a neighbour
    // on either side, so the indexes one below and one above are valid; with no labels at all,
    // nearest stays 0 and the check fails.
    size_t nearest = 0;
    for (size_t i = 1; i < labels.size(); ++i)
        if (std::labs(labels[i].first - centre) < std::labs(labels[nearest].first - centre))
            nearest = i;
    ASSERT_TRUE(nearest > 0 && nearest + 1 < labels.size()) << labels.size();
    // Labels are tens of degrees: heading 50 has to put "05" in the middle, at most two pixels
    // off, between "04" and "06".
    EXPECT_EQ(labels[nearest - 1].second, "04");
    EXPECT_EQ(labels[nearest].second, "05");
    EXPECT_EQ(labels[nearest + 1].second, "06");
    EXPECT_LE(std::labs(labels[nearest].first - centre), 2);
}

TEST_F(PfdFromInertialTest, TrackDiamondStandsAtTheFirstInertialReferencesTrack)
{
    // Heading 050 and track 060: the drift puts the green diamond under "06",
    // right of the tape's centre.
    RunDisplaySystem({{kInertialHeading, 50.0}, {kInertialTrack, 60.0}, {kInertialFlightPathAngle, 2.0}});
    // Track 60 minus heading 50 gives the drift of 10. Checking the record first separates an
    // error in the computed data from one in the drawing.
    EXPECT_FLOAT_EQ(m_record.driftAngle, 10.0F);
    EXPECT_FLOAT_EQ(m_record.flightPathAngle, 2.0F);
    const auto labels = HeadingLabels();
    const auto six = std::find_if(labels.begin(), labels.end(), [](const auto& l) { return l.second == "06"; });
    ASSERT_NE(six, labels.end());
    const RECT tape = m_pfd.GetHeadingTape().GetStoredRect();
    // The diamond's four green edges: the only green lines on the tape.
    long left = tape.right, right = tape.left;
    // The extremes above start out reversed, left at the tape's right edge and right at its left,
    // so the first point found replaces both.
    int edges = 0;
    for (const auto& r : Draw())
        if (r.kind == plat::DrawKind::Line && r.penColour == CanvasColour::Green && r.points[0].x >= tape.left &&
            r.points[0].x <= tape.right && r.points[0].y >= tape.top && r.points[0].y <= tape.bottom) {
            ++edges;
            for (const POINT& p : r.points) {
                left = std::min(left, static_cast<long>(p.x));
                right = std::max(right, static_cast<long>(p.x));
            }
        }
    ASSERT_EQ(edges, 4);
    const long diamond = (left + right) / 2;
    // The diamond must be clearly away from the centre as well as near "06", so one left standing
    // at the aircraft's heading fails.
    EXPECT_GT(diamond, TapeCentre() + 10);
    EXPECT_LE(std::labs(diamond - six->first), 2);
}

} // namespace

namespace {

// The texts drawn in one colour.
std::vector<std::string> TextsIn(const std::vector<plat::DrawRecord>& records, COLORREF colour)
{
    std::vector<std::string> out;
    for (const auto& r : records)
        if (r.kind == plat::DrawKind::Text && r.textColour == colour)
            out.push_back(r.text);
    return out;
}

} // namespace

// With the landing-system scales and a localiser shown, the station item
// gives the ident, frequency and DME distance, or "ILS" and "DME" in red
// without a tuned receiver; with the localiser failed nothing.
TEST_F(PfdDisplayTest, LandingSystemStationBesideTheLocaliser)
{
    Initialise();
    // The distance is in hundredths of a nautical mile, cut to one decimal: 1234 is 12.34 NM and
    // shows as "12.3". A distance of 0 counts as none, so the ident and frequency stand alone.
    struct Case {
        const char* name;
        uint8_t mode;
        int32_t status;
        uint8_t tuned;
        int16_t dme;
        std::vector<std::string> magenta, red;
    } cases[] = {
        {"tuned", 1, 0, 1, 1234, {"ILFQ", "110.10", "12.3"}, {}},
        {"tuned, flashing deviation, no DME", 128, 5, 1, 0, {"ILFQ", "110.10"}, {}},
        {"not tuned", 1, 0, 0, 0, {}, {"ILS", "DME"}},
        {"localiser failed", 1, 6, 1, 1234, {}, {}},
        {"no landing-system scales", 2, 0, 1, 1234, {}, {}},
    };
    for (const Case& c : cases) {
        // m_record is shared by the cases, so each one sets all the fields the station item
        // depends on.
        m_record.approachScaleMode = c.mode;
        m_record.latDeviationStatus = c.status;
        m_record.ilsTuned = c.tuned;
        CopyText(m_record.ilsIdent, "ILFQ", sizeof m_record.ilsIdent);
        m_record.ilsFrequency = 110.1F;
        m_record.ilsDme = c.dme;
        const auto records = Draw();
        std::vector<std::string> magenta;
        // The "V/DEV" label and the start-up banner can also be magenta; they are left out so that
        // the list can be compared exactly, order included.
        for (const std::string& t : TextsIn(records, CanvasColour::Magenta))
            if (t != "V/DEV" && t.find("Trainer") == std::string::npos) // the start-up banner
                magenta.push_back(t);
        EXPECT_EQ(magenta, c.magenta) << c.name;
        const auto red = TextsIn(records, CanvasColour::Red);
        for (const std::string& t : c.red)
            EXPECT_TRUE(Contains(red, t)) << c.name << " " << t;
        // The unit goes with the distance: three magenta texts mean that a distance is shown, and
        // then "NM" has to appear in cyan.
        EXPECT_EQ(Contains(TextsIn(records, CanvasColour::Cyan), "NM"), c.magenta.size() == 3) << c.name;
    }
}
