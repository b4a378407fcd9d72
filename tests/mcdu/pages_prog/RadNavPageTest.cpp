// RADIO NAV: VOR, ADF and ILS tuning by hand on the sample navigation data.
#include <cmath>

#include "ProgPagesFixture.h"

namespace {

// Each test starts at EGLL in phase 1 with EGLL as origin, LFPG as destination and RADIO NAV on
// display. Position and phase decide which ILS idents are accepted, so tests that need LFPG in
// range call At and Phase again before they type.
struct RadNavPage : ProgPagesFixture {
    void SetUp() override
    {
        // The base set-up has to come first: the lines below write through shared, which this
        // struct doesn't declare itself.
        ProgPagesFixture::SetUp();
        CopyText(shared->OriginIcao, "EGLL", sizeof shared->OriginIcao);
        CopyText(shared->DestinationIcao, "LFPG", sizeof shared->DestinationIcao);
        At(51.47, -0.45); // EGLL
        Phase(1);
        Show(McduPageId::kRadioNav);
    }
    void At(double latitude, double longitude)
    {
        shared->FmsInputs.PresentLatitude = latitude;
        shared->FmsInputs.PresentLongitude = longitude;
    }
    void Phase(int phase) { shared->FmsInputs.PhaseOfFlight = phase; }
    // Gives the index that the page is expected to store in Ils.Index, so the tests can name a
    // runway instead of relying on its place in the table.
    int RunwayIndex(const char* text)
    {
        CRunwayManager runways;
        return runways.FindRunway(text);
    }
    // Returned by reference, so each check reads the state as the last key press left it.
    const FmcIlsEntry& Ils() { return shared->Ils; }
};

TEST_F(RadNavPage, ShowsTitleLabelsAndEmptyReceivers)
{
    EXPECT_EQ(Title(), "        RADIO NAV       ");
    EXPECT_EQ(Label(0), "VOR1/FREQ      FREQ/VOR2");
    EXPECT_EQ(Label(4), "ADF1/FREQ      FREQ/ADF2");
    // With nothing tuned the VOR and ADF lines show dashes on both sides, while the ILS line
    // further down has dashes on the left only and blanks on the right.
    EXPECT_EQ(Data(0), "--- /---.--  ---.--/--- ");
    EXPECT_EQ(Data(1), "[ ]                 [ ] ");
    EXPECT_EQ(Data(2), "--- /---.--             ");
    EXPECT_EQ(Data(3), "[ ]                     ");
    EXPECT_EQ(Data(4), "--- /---.--  ---.--/--- ");
}

// The decision table of the ILS entry at L3, in the order the pilot would
// meet it; each case starts from an untuned ILS near LFPG on approach.
TEST_F(RadNavPage, IlsEntryDecisionTable)
{
    // One entry and all it should leave behind. A frequencyOnly case is passed to the simulator as
    // a bare frequency request; the other accepted cases must end on a runway of the database.
    struct Case {
        const char* entry;
        const char* message;
        bool set;
        const char* ident;
        double frequency;
        bool frequencyOnly;
    };
    // A known ident with the wrong frequency gives DBASE ERROR, an unknown ident gives NOT IN
    // DBASE. A frequency alone looks for a nearby runway and otherwise tunes blind, leaving an
    // ident of five blanks. Both limits, 100.0 and 114.0, are accepted; 99.95 and 114.05 just
    // outside them are format errors.
    const Case cases[] = {
        {"CGE", "", true, "CGE", 110.10, false},
        {"CGE/110.10", "", true, "CGE", 110.10, false},
        {"CGE/110.1", "", true, "CGE", 110.1, false},
        {"CGE/110.70", "DBASE ERROR CGE 110.70", false, "", 0.0, false},
        {"QQQ/110.10", "QQQ 110.10 NOT IN DBASE", false, "", 0.0, false},
        {"/110.10", "", true, "CGE", 110.10, false},
        {"/100.0", "", true, "     ", 100.0, true},
        {"/114.0", "", true, "     ", 114.0, true},
        {"/99.95", "FORMAT ERROR", false, "", 0.0, false},
        {"/114.05", "FORMAT ERROR", false, "", 0.0, false},
        {"/ABC", "FORMAT ERROR", false, "", 0.0, false},
        {"/", "FORMAT ERROR", false, "", 0.0, false},
        {"CGE/", "FORMAT ERROR", false, "", 0.0, false},
        {"CGEXX", "FORMAT ERROR", false, "", 0.0, false},
        {"QQQ", "QQQ NOT IN DBASE", false, "", 0.0, false},
        // CLR with nothing tuned is an ident like any other; the sample data
        // has a localiser of that name far away. Texts hold 23 characters.
        {"CLR", "ILS OUT OF RANGE CLR LF", false, "", 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The reset must come before the lines below, which put back the help buffer, the
        // destination and the -1 that stands for no runway; 0 would be a real table index.
        ResetFmcSharedData(*shared);
        shared->HelpBuffer = &help;
        shared->Ils.Index = -1;
        shared->Ils.TakeOffIndex = shared->Ils.LandingIndex = -1;
        CopyText(shared->DestinationIcao, "LFPG", sizeof shared->DestinationIcao);
        At(49.01, 2.55);
        Phase(6);
        // Reading the message discards what an earlier case left, so the check after the entry
        // sees only the text of this entry.
        Message();
        Enter(McduKey::kL3, c.entry);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Ils().Set, c.set);
        // An accepted entry is marked manual as well as set; a refused one leaves both flags
        // false.
        EXPECT_EQ(Ils().Manual, c.set);
        EXPECT_STREQ(Ils().Ident, c.ident);
        EXPECT_NEAR(Ils().Frequency, c.frequency, 1e-9);
        // A runway ILS must leave both request variables at 0, so the simulator isn't asked for a
        // bare frequency at the same time.
        EXPECT_EQ(sim->Get(McduIlsFrequencyRequested), c.frequencyOnly ? 1 : 0);
        EXPECT_NEAR(sim->Get(McduIlsFrequencyRequest), c.frequencyOnly ? c.frequency : 0.0, 1e-9);
        if (c.set && !c.frequencyOnly) {
            EXPECT_EQ(Ils().Index, RunwayIndex("LFPG09R"));
            // West variation is added: 85.38 + 0.4 = 85.78, which rounds to 86.
            EXPECT_EQ(Ils().Course, 86); // 85.38 true, 0.4 W
        }
    }
}

TEST_F(RadNavPage, LfpgIlsByIdentShowsOnThePage)
{
    At(49.01, 2.55);
    Phase(6);
    Enter(McduKey::kL3, "CGE");
    // The ident is padded to four columns before the slash, and the course on the next line is
    // padded to three.
    EXPECT_EQ(Data(2).substr(0, 11), "CGE /110.10");
    EXPECT_TRUE(Large(2, 0));
    EXPECT_EQ(Data(3).substr(0, 3), " 86");
    // Far from any runway of that frequency only the frequency is tuned.
    At(60.0, 20.0);
    Enter(McduKey::kL3, "/109.50");
    EXPECT_EQ(sim->Get(McduIlsFrequencyRequested), 1);
    // The ident goes blank but the index of the earlier runway stays, so Index alone doesn't tell
    // that a runway ILS is tuned.
    EXPECT_EQ(Ils().Index, RunwayIndex("LFPG09R")) << "a frequency-only tuning keeps the runway index";
    EXPECT_EQ(Data(2).substr(0, 11), "    /109.50");
    // Another ILS entry drops the standing frequency-only request.
    Enter(McduKey::kL3, "CGE/110.10");
    EXPECT_EQ(sim->Get(McduIlsFrequencyRequested), 0);
    EXPECT_NEAR(sim->Get(McduIlsFrequencyRequest), 0.0, 1e-12);
}

TEST_F(RadNavPage, IlsOutOfRangeAndClr)
{
    // At EGLL before take-off an LFPG ident is neither the origin's nor near.
    Enter(McduKey::kL3, "CGE");
    // The text takes 21 characters up to the blank after CGE, which leaves two of the 23 for the
    // airport: EGLL shows as EG.
    EXPECT_EQ(Message(), "ILS OUT OF RANGE CGE EG");
    EXPECT_FALSE(Ils().Set);
    // Ident and frequency together are accepted at the same place where the ident alone was out of
    // range.
    Enter(McduKey::kL3, "CGE/110.10");
    ASSERT_TRUE(Ils().Set);
    Enter(McduKey::kL4, "90");
    EXPECT_EQ(Ils().Course, 90);
    // With an ILS set CLR deletes it, course included; with none set the same text is looked up as
    // an ident, as in the decision table.
    Enter(McduKey::kL3, "CLR");
    EXPECT_FALSE(Ils().Set);
    EXPECT_FALSE(Ils().Manual);
    EXPECT_EQ(Ils().Index, -1);
    EXPECT_EQ(Ils().Course, CRadNavPage::kNoCourse);
    EXPECT_EQ(Data(2).substr(0, 11), "--- /---.--");
    EXPECT_EQ(Data(3).substr(0, 3), "[ ]");
}

TEST_F(RadNavPage, RunwayIlsMismatchAfterTuning)
{
    At(49.01, 2.55);
    Phase(6);
    shared->Ils.LandingIndex = RunwayIndex("LFPG27L");
    Enter(McduKey::kL3, "CGE");
    // The mismatch is only a warning. It compares the tuned runway with LandingIndex in this phase
    // and doesn't undo the tuning.
    EXPECT_EQ(Message(), "RWY-ILS MISMATCH");
    EXPECT_TRUE(Ils().Set) << "the tuning stands";
    shared->Ils.LandingIndex = RunwayIndex("LFPG09R");
    Enter(McduKey::kL3, "CGE");
    EXPECT_EQ(Message(), "");
    // A frequency-only tuning without a runway index compares frequencies.
    shared->Ils.Index = -1;
    At(60.0, 20.0);
    Enter(McduKey::kL3, "/110.10");
    EXPECT_EQ(Message(), "");
    // LandingIndex is still LFPG09R, whose ILS is on 110.10, so the entry before this one agreed
    // and 109.90 does not.
    Enter(McduKey::kL3, "/109.90");
    EXPECT_EQ(Message(), "RWY-ILS MISMATCH");
}

TEST_F(RadNavPage, CourseEntries)
{
    Enter(McduKey::kL1, "PON");
    struct Case {
        const char* entry;
        double course;
    };
    // The cases build on each other, because a refused entry keeps the former course: 0 and 360
    // leave 85, -5 and 4A leave 1. The accepted range therefore runs from 1 to 359.
    const Case cases[] = {{"85", 85}, {"0", 85}, {"360", 85}, {"359", 359}, {"1", 1}, {"-5", 1}, {"4A", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Enter(McduKey::kL2, c.entry);
        EXPECT_EQ(shared->Radio[0].Course, c.course);
    }
    EXPECT_EQ(Data(1).substr(0, 3), "  1");
}

TEST_F(RadNavPage, VorOfOneNavaidTunesAtOnceAndKeepsItsCourse)
{
    // The course goes in before the ident on purpose: tuning the VOR afterwards must not wipe it.
    Enter(McduKey::kL2, "120");
    Enter(McduKey::kL1, "PON");
    const FmcRadioEntry& vor = shared->Radio[0];
    EXPECT_TRUE(vor.Tuned);
    EXPECT_TRUE(vor.Manual);
    EXPECT_STREQ(vor.Ident, "PON");
    // A VOR frequency is a whole number of hundredths of a megahertz, 11160 for 111.60, whereas
    // the ILS entry holds megahertz as a floating-point value.
    EXPECT_EQ(vor.Frequency, 11160);
    EXPECT_GE(vor.DbIndex, 0);
    EXPECT_EQ(vor.Course, 120);
    EXPECT_EQ(Data(0).substr(0, 11), "PON /111.60");
    EXPECT_EQ(Data(1).substr(0, 3), "120");
    Enter(McduKey::kL1, "CLR");
    EXPECT_FALSE(vor.Tuned);
    EXPECT_FALSE(vor.Manual);
    EXPECT_EQ(vor.Course, CRadNavPage::kNoCourse);
    EXPECT_EQ(Data(1).substr(0, 3), "[ ]");
}

TEST_F(RadNavPage, VorDuplicatesOpenDuplicateNames)
{
    Enter(McduKey::kR1, "ALB");
    EXPECT_TRUE(pages->GetRadNavPage().IsChoosing());
    EXPECT_NE(Title().find("DUPLICATE NAMES"), std::string::npos) << Title();
    // L6 cancels: nothing is tuned and RADIO NAV comes back.
    Press(McduKey::kL6);
    Idle();
    EXPECT_FALSE(pages->GetRadNavPage().IsChoosing());
    EXPECT_FALSE(shared->Radio[1].Tuned);
    EXPECT_EQ(Title(), "        RADIO NAV       ");
    // A choice tunes the chosen one into VOR2.
    Enter(McduKey::kR1, "ALB");
    // L1 now picks the first line of the choice page. It doesn't act as the VOR1 key, which is why
    // Radio[0] is checked to be still untuned.
    Press(McduKey::kL1);
    Idle();
    EXPECT_TRUE(shared->Radio[1].Tuned);
    EXPECT_STREQ(shared->Radio[1].Ident, "ALB");
    EXPECT_FALSE(shared->Radio[0].Tuned);
}

TEST_F(RadNavPage, AdfAndUnknownIdents)
{
    Enter(McduKey::kL5, "GL");
    // GL names NDBs in several places.
    if (pages->GetRadNavPage().IsChoosing()) {
        // The choice page is answered only if it opened, so the checks below hold for one match as
        // well as for several.
        Press(McduKey::kL1);
        Idle();
    }
    EXPECT_TRUE(shared->Radio[2].Tuned);
    EXPECT_STREQ(shared->Radio[2].Ident, "GL");
    EXPECT_EQ(Data(4).substr(0, 4), "GL  ");
    Message();
    Enter(McduKey::kL5, "ZZZQ");
    EXPECT_EQ(Message(), "ZZZQ NOT IN DATA BASE");
}

TEST_F(RadNavPage, HeldKeyActsOnce)
{
    Enter(McduKey::kL3, "CGE/110.10");
    ASSERT_TRUE(Ils().Set);
    Type("CLR");
    // The key is set by hand and never released, so the later updates see it still pressed.
    Input().LineKey = ToUnderlying(McduKey::kL3);
    manager->McduUpdate();
    EXPECT_FALSE(Ils().Set);
    manager->McduUpdate(); // still held: CLR of an unset ILS would now be an ident
    manager->McduUpdate();
    // A second action would have left an ILS OUT OF RANGE text here, as CLR does in the decision
    // table.
    EXPECT_EQ(Message(), "");
}

TEST_F(RadNavPage, ResetKeepsAManualIls)
{
    Enter(McduKey::kL3, "CGE/110.10");
    shared->Ils.TakeOffIndex = 5;
    shared->Ils.LandingIndex = 6;
    // For a manual ILS the reset clears only the index of the kind it is given: 6 becomes -1 while
    // the take-off index stays 5.
    pages->GetRadNavPage().ResetIlsTuning(CRadNavPage::kIlsLanding);
    EXPECT_TRUE(Ils().Set);
    EXPECT_EQ(Ils().TakeOffIndex, 5);
    EXPECT_EQ(Ils().LandingIndex, -1);
    // Without the manual flag the same call also drops the tuning and its runway index, but unlike
    // CLR it leaves the course.
    shared->Ils.Manual = false;
    pages->GetRadNavPage().ResetIlsTuning(CRadNavPage::kIlsTakeOff);
    EXPECT_FALSE(Ils().Set);
    EXPECT_EQ(Ils().Index, -1);
    EXPECT_EQ(Ils().TakeOffIndex, -1);
    EXPECT_EQ(Ils().Course, 86) << "the reset keeps the course";
}

} // namespace
