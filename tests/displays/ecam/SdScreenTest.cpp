// The system-display container: page latch and "PLEASE WAIT", the page table,
// the invalid-data and screen-off forms, placement; the fixture reader and the
// shipped STATUS fixtures drawn through the container.
#include <fstream>
#include <functional>
#include <sstream>

#include "cockpit/OffscreenScreen.h"
#include "common/EcamDataFixture.h"
#include "displays/ecam/SdStatusFixture.h"
#include "displays/ecam/sd_screen/SdFixture.h"
#include "displays/ecam/sd_screen/SystemDisplay.h"

namespace {

std::string ReadFixture(const char* name)
{
    // The path starts at the source directory given by the build, so the tests don't depend on the
    // directory they are run from.
    std::ifstream in(std::string(KESTRO_SOURCE_DIR) + "/tools/sd_render/fixtures/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Holds a container over a prepared block and gives the tests short ways to set the page, run one
// update and look at what it drew.
class SdScreenTest : public SdCanvasTest {
protected:
    // The block is prepared before the container is initialised on it. Some tests call this again
    // halfway through to get a new container with no page latched.
    void SetUp() override
    {
        SdCanvasTest::SetUp();
        PrepareSdFixtureBlock(*m_sim);
        m_screen = std::make_unique<CSystemDisplay>();
        m_screen->Initialise(Head());
    }

    // The page code is written by its byte offset in the record, and memcpy does that without
    // needing the place to be aligned for an int32_t.
    void SetPage(int32_t code) { std::memcpy(Record().Bytes() + kSdPageCodeOffset, &code, sizeof code); }
    SdOutputRecord& Record() { return m_sim->Record(SdOutput); }
    // Each update starts a new recording, so the checks after it see that update and nothing of
    // the ones before.
    void Update()
    {
        m_dc.StartRecording();
        m_screen->Update(Record());
    }
    // The reader's message is reported here, and the result is handed back so that a caller can
    // stop with ASSERT_TRUE instead of drawing a half-filled block.
    bool Apply(const std::string& text)
    {
        SdFixtureSettings settings;
        std::string error;
        const bool ok = ApplySdFixture(text, *m_sim, settings, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    int Count(plat::DrawKind kind) const
    {
        int n = 0;
        for (const auto& r : m_dc.Records())
            n += r.kind == kind;
        return n;
    }

    std::unique_ptr<CSystemDisplay> m_screen;
};

// The container compares the code with the page it has latched. The update that finds a change
// shows the wait and leaves the page out, the next one draws the page, and later ones go on
// drawing it while the code stays the same.
TEST_F(SdScreenTest, PageChangeShowsPleaseWaitOnThatUpdateOnly)
{
    SetPage(kSdPageStatus);
    Update();
    EXPECT_TRUE(Drew("PLEASE WAIT"));
    EXPECT_FALSE(Drew("STATUS"));
    const plat::DrawRecord* wait = FindText("PLEASE WAIT");
    // This has to be an ASSERT, as the next line reads through the pointer.
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->textColour, CanvasColour::Green);
    Update();
    EXPECT_FALSE(Drew("PLEASE WAIT"));
    EXPECT_TRUE(Drew("STATUS"));
    EXPECT_TRUE(Drew("TAT"));
    Update();
    EXPECT_TRUE(Drew("STATUS"));
    // Back to a changed page: the wait again, for one update.
    SetPage(kSdPageA320Cruise);
    Update();
    EXPECT_TRUE(Drew("PLEASE WAIT"));
    Update();
    EXPECT_FALSE(Drew("PLEASE WAIT"));
    // Two updates ran since the change but the page was updated once, so the waiting update does
    // not reach the page at all.
    EXPECT_EQ(m_screen->A320Cruise().GetUpdateCount(), 1);
}

TEST_F(SdScreenTest, UnknownCodeDrawsOnlyThePermanentDataLine)
{
    SetPage(99);
    Update();
    // The checks look at this second update, after any wait for the new code is over. Code 99
    // selects no page, yet the permanent data below the page is still drawn.
    Update();
    EXPECT_FALSE(Drew("PLEASE WAIT"));
    EXPECT_FALSE(Drew("STATUS"));
    EXPECT_TRUE(Drew("TAT"));
    EXPECT_TRUE(Drew("GW"));
}

TEST_F(SdScreenTest, InvalidDataAndScreenOffDrawNoPage)
{
    // The fill reaches past the 800 pixel square, by 2 pixels at the left, top and right and by 4
    // at the bottom.
    const RECT fill = m_screen->GetFillRect();
    EXPECT_EQ(fill.left, -2);
    EXPECT_EQ(fill.top, -2);
    EXPECT_EQ(fill.right, 802);
    EXPECT_EQ(fill.bottom, 804);
    // The fill is picked out of the recording by its left and bottom edges, which lie outside the
    // square.
    auto filledBlack = [&] {
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::FillRect && r.rect.left == fill.left && r.rect.bottom == fill.bottom)
                return true;
        return false;
    };
    // The mark for invalid data is a green diagonal from the lower left to the upper right, 10
    // pixels in from the edges: (10,790) to (790,10).
    auto invalidLine = [&] {
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Line && r.points.size() == 2 && r.points[0].x == 10 && r.points[0].y == 790 &&
                r.points[1].x == 790 && r.points[1].y == 10)
                return r.penColour == CanvasColour::Green;
        return false;
    };

    SetPage(kSdPageStatus);
    Record().validData = 0;
    // Two updates, so that a missing STATUS can't be put down to the one-update wait.
    Update();
    Update();
    EXPECT_TRUE(filledBlack());
    EXPECT_TRUE(invalidLine());
    EXPECT_FALSE(Drew("STATUS"));
    EXPECT_FALSE(Drew("TAT"));

    m_screen->SetAlwaysDraw(true); // the always-draw flag stands in for valid data
    Update();
    // The first of these may still be the waiting picture; the page is expected from the second.
    Update();
    EXPECT_FALSE(invalidLine());
    EXPECT_TRUE(Drew("STATUS"));

    m_screen->SetAlwaysDraw(false);
    Record().validData = 1;
    // All of the low six bits are set but the one for this display, so the other screens being on
    // must not light it. Valid data is back and the always-draw flag is off, which leaves the
    // switched-off screen as the one reason for the dark picture.
    Record().screensOn = 0x3F & ~kSdOn;
    Update();
    EXPECT_TRUE(filledBlack());
    EXPECT_FALSE(invalidLine());
    // Not one line may be left, which rules out the diagonal in another colour as well as strokes
    // of a page.
    EXPECT_EQ(Count(plat::DrawKind::Line), 0);
    EXPECT_FALSE(Drew("STATUS"));
    EXPECT_FALSE(Drew("TAT"));
}

// Pairs each page code with the counter of the page it should update. The two flight control codes
// share one page object with a counter for each form, so they are told apart by the counter and
// not by the object.
TEST_F(SdScreenTest, EachCodeReachesItsOwnPageOnce)
{
    struct Case {
        int code;
        std::function<int(CSystemDisplay&)> count;
    };
    const Case cases[] = {
        {kSdPageEngine, [](CSystemDisplay& s) { return s.Engine().GetUpdateCount(); }},
        {kSdPageBleed, [](CSystemDisplay& s) { return s.Bleed().GetUpdateCount(); }},
        {kSdPageCabPress, [](CSystemDisplay& s) { return s.CabPressure().GetUpdateCount(); }},
        {kSdPageElecAc, [](CSystemDisplay& s) { return s.ElecAc().GetUpdateCount(); }},
        {kSdPageElecDc, [](CSystemDisplay& s) { return s.ElecDc().GetUpdateCount(); }},
        {kSdPageHyd, [](CSystemDisplay& s) { return s.Hydraulics().GetUpdateCount(); }},
        {kSdPageCb, [](CSystemDisplay& s) { return s.Cb().GetUpdateCount(); }},
        {kSdPageApu, [](CSystemDisplay& s) { return s.Apu().GetUpdateCount(); }},
        {kSdPageCond, [](CSystemDisplay& s) { return s.Cond().GetUpdateCount(); }},
        {kSdPageDoors, [](CSystemDisplay& s) { return s.Doors().GetUpdateCount(); }},
        {kSdPageWheel, [](CSystemDisplay& s) { return s.Wheels().GetUpdateCount(); }},
        {kSdPageFltCtl, [](CSystemDisplay& s) { return s.FltCtls().GetUpdateCount(); }},
        {kSdPageFuel, [](CSystemDisplay& s) { return s.Fuel().GetUpdateCount(); }},
        {kSdPageCruise, [](CSystemDisplay& s) { return s.Cruise().GetUpdateCount(); }},
        {kSdPageElecA320, [](CSystemDisplay& s) { return s.A320Elec().GetUpdateCount(); }},
        {kSdPageA320Fuel, [](CSystemDisplay& s) { return s.A320Fuel().GetUpdateCount(); }},
        {kSdPageA320Hyd, [](CSystemDisplay& s) { return s.A320Hyd().GetUpdateCount(); }},
        {kSdPageA320Cond, [](CSystemDisplay& s) { return s.A320Cond().GetUpdateCount(); }},
        {kSdPageA320DoorOxy, [](CSystemDisplay& s) { return s.A320Doors().GetUpdateCount(); }},
        {kSdPageA320Wheel, [](CSystemDisplay& s) { return s.A320Wheel().GetUpdateCount(); }},
        {kSdPageFltCtlSecond, [](CSystemDisplay& s) { return s.FltCtls().GetA320UpdateCount(); }},
        {kSdPageA320Cruise, [](CSystemDisplay& s) { return s.A320Cruise().GetUpdateCount(); }},
        {kSdPageA320Bleed, [](CSystemDisplay& s) { return s.A320Bleed().GetUpdateCount(); }},
        {kSdPageA320Engine, [](CSystemDisplay& s) { return s.A320Engine().GetUpdateCount(); }},
        {kSdPageA320CabPress, [](CSystemDisplay& s) { return s.A320Press().GetUpdateCount(); }},
    };
    // The total below proves that no other page ran only if the table holds all the pages with a
    // counter. A new page code therefore needs a row here, and the number has to follow.
    static_assert(std::size(cases) == 25, "every code but STATUS, which draws its title");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new container for each code sets the counters back to zero and forgets the latched
        // page, so the numbers belong to this code alone.
        m_screen = std::make_unique<CSystemDisplay>();
        m_screen->Initialise(Head());
        SetPage(c.code);
        Update(); // "PLEASE WAIT"
        Update();
        EXPECT_FALSE(Drew("STATUS"));
        // The code's own counter being 1 would not show a second page updated by mistake. The sum
        // over all rows being 1 as well means the other 24 stayed at zero.
        int total = 0;
        for (const Case& other : cases)
            total += other.count(*m_screen);
        EXPECT_EQ(c.count(*m_screen), 1);
        EXPECT_EQ(total, 1);
    }
    m_screen = std::make_unique<CSystemDisplay>();
    m_screen->Initialise(Head());
    // STATUS has no row in the table, so it is known by its title, and all 25 counters must stay
    // at zero.
    SetPage(kSdPageStatus);
    Update();
    Update();
    EXPECT_TRUE(Drew("STATUS"));
    for (const Case& c : cases)
        EXPECT_EQ(c.count(*m_screen), 0) << c.code;
}

// In the 800 pixel square the data line takes the full width and the lowest 96 pixels, from 704 to
// 800. The title box starts at 280 across and 360 down.
TEST_F(SdScreenTest, DataLineAndTitleArePlaced)
{
    const RECT line = m_screen->DataLine().GetStoredRect();
    EXPECT_EQ(line.left, 0);
    EXPECT_EQ(line.top, 704);
    EXPECT_EQ(line.right, 800);
    EXPECT_EQ(line.bottom, 800);
    const RECT title = m_screen->Title().GetStoredRect();
    EXPECT_EQ(title.left, 280);
    EXPECT_EQ(title.top, 360);
    EXPECT_TRUE(m_screen->Apu().IsInitialised());
    EXPECT_TRUE(m_screen->A320Press().IsInitialised());
}

TEST_F(SdScreenTest, ShippedStatusFixturesDrawThroughTheContainer)
{
    ASSERT_TRUE(Apply(ReadFixture("status_empty.txt")));
    Update();
    Update();
    EXPECT_TRUE(Drew("STATUS"));
    EXPECT_TRUE(Drew("INOP SYS"));
    EXPECT_EQ(m_screen->Status().GetLineCount(), 3);

    // Called by hand to start over with a new container, so the next fixture goes through its own
    // wait and then its own page.
    SetUp();
    ASSERT_TRUE(Apply(ReadFixture("status_inop17.txt")));
    Update();
    Update();
    int amber = 0;
    for (const auto& r : Texts())
        amber += r.textColour == CanvasColour::Amber;
    EXPECT_EQ(amber, 16);
    EXPECT_TRUE(Drew("SLATS"));

    SetUp();
    // What is missing counts as much as what is drawn here: the PACK 2 line must show while the
    // PACK 1 line and the landing heading stay hidden.
    ASSERT_TRUE(Apply(ReadFixture("status_proc21_masked.txt")));
    Update();
    Update();
    EXPECT_TRUE(Drew("APP_PROC"));
    EXPECT_TRUE(Drew("CTR TK PUMPS"));
    EXPECT_FALSE(Drew("FOR LANDING"));
    EXPECT_TRUE(Drew("PACK 2 AT FIXED TEMP"));
    EXPECT_FALSE(Drew("PACK 1 AT FIXED TEMP"));
    EXPECT_TRUE(Drew("CAT 3 SINGLE ONLY"));
    EXPECT_TRUE(Drew("HYD G RSVR LO LVL"));
}

// First reads one text that uses the different kinds of line and checks where the values landed,
// then feeds faulty texts one at a time and checks the message for each.
TEST_F(SdScreenTest, FixtureReaderWritesFieldsAndRejectsFaultyLines)
{
    SdFixtureSettings settings;
    std::string error;
    ASSERT_TRUE(ApplySdFixture("page 19 # status\n"
                               "scale 0.5\n"
                               "set EcamFlightPhase int 6\n"
                               "at 0 int 1\n"
                               "at 8 text \"AB \\t \"\n"
                               "at 128 short 300\n"
                               "flash 1 0\n"
                               "dataline 1 0 2 0 60000 0 25 0 10 20\n",
                               *m_sim, settings, error))
        << error;
    EXPECT_EQ(settings.pageCode, 19);
    EXPECT_DOUBLE_EQ(settings.scale, 0.5);
    EXPECT_EQ(m_sim->Get(EcamFlightPhase), 6);
    const uint8_t* area = SdPageData(*m_sim);
    // The fixture text holds a backslash and a t, which the reader turns into one tab. The five
    // characters compared are A, B, space, tab and space, so the blank before the closing quote
    // has to survive.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area + 8), 5), "AB \t ");
    int16_t s = 0;
    std::memcpy(&s, area + 128, sizeof s);
    EXPECT_EQ(s, 300);
    EXPECT_EQ(m_sim->Get(BlinkPhase30), 1);
    // The tenth number of the dataline line is the minutes, 20, and the fifth is the gross weight,
    // 60000.
    EXPECT_EQ(SdStandardData(*m_sim).minutes, 20);
    EXPECT_FLOAT_EQ(SdStandardData(*m_sim).grossWeight, 60000.0f);

    const std::pair<const char*, const char*> faults[] = {
        {"page 19\nwobble 3\n", "line 2: unknown key"},
        {"set NoSuchField int 1\n", "line 1: no block field"},
        {"set EcamFlightPhase int64 1\n", "line 1: unknown type"},
        {"set EcamFlightPhase+2 int 1\n", "line 1: value lies outside"},
        {"at 0 text \"open\n", "line 1: text without"},
        {"scale 2\n", "line 1: scale"},
        {"at 999999 int 1\n", "line 1: value lies outside"},
        // A short line is an error, not the last number read again.
        {"dataline 1 0 2 0 3 0 4 0 5\n", "line 1: dataline needs ten numbers"},
        {"dataline 1 0 2 0\n", "line 1: dataline needs ten numbers"},
        // Numbers that would overflow their field's conversion.
        {"dataline 1 1e300 2 0 3 0 4 0 5 6\n", "line 1: dataline number 2 out of range"},
        {"dataline 1e300 0 2 0 3 0 4 0 5 6\n", "line 1: dataline number 1 out of range"},
        {"dataline 1 0 2 0 3 0 4 0 300 6\n", "line 1: dataline number 9 out of range"},
        {"dataline 1 nan 2 0 3 0 4 0 5 6\n", "line 1: dataline number 2 out of range"},
        {"at 0 float 1e300\n", "line 1: float value out of range"},
    };
    for (const auto& [text, expected] : faults) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ApplySdFixture(text, *m_sim, settings, error));
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this asks whether the message begins with the expected words. The rest of the message is
        // left open.
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
    }
}

// Headless, the container follows the page the display system's page logic
// names as the flight phase changes.
class SdScreenPhaseTest : public EcamDataFixture {};

TEST_F(SdScreenPhaseTest, ContainerDrawsThePageTheRecordNamesAsThePhaseChanges)
{
    // The view is declared before the container and so is destroyed after it, which keeps the
    // head's canvas alive for as long as the container may use it.
    OffscreenScreen view(1.0, m_sim.get());
    auto screen = std::make_unique<CSystemDisplay>();
    screen->Initialise(view.head);
    SdOutputRecord& record = m_sim->Record(SdOutput);

    // Steps the page logic and draws, three times for one phase. The first update finds the new
    // page and shows the wait, and the other two draw it, hence the counts of 2 below.
    auto run = [&](int phase) {
        m_sim->Set(EcamFlightPhase, int32_t{phase});
        for (int i = 0; i < 3; ++i) {
            StepSd();
            // Both fields are set after the step and before the update, so the container sees
            // valid data and a lit screen whatever the step left in the record.
            record.validData = 1;
            record.screensOn = kSdOn;
            screen->Update(record);
        }
    };
    run(6);
    EXPECT_EQ(PageCode(), kSdPageA320Cruise);
    EXPECT_EQ(screen->GetLatchedPage(), kSdPageA320Cruise);
    EXPECT_EQ(screen->A320Cruise().GetUpdateCount(), 2);
    run(1);
    EXPECT_EQ(PageCode(), kSdPageElecA320);
    EXPECT_EQ(screen->A320Elec().GetUpdateCount(), 2);
    // The cruise count stays at 2 through the three updates of the new phase, so the page left
    // behind is not updated again, not even during the wait.
    EXPECT_EQ(screen->A320Cruise().GetUpdateCount(), 2);
}
