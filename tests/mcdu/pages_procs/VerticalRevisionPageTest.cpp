/*
 * Checks the vertical revision page for one waypoint at a time: speed limits, constraints, the
 * cruise Mach segment, extra fuel and altitude error. Revise stores the waypoint's slot in the
 * shared data and then enters the page, which decides by the waypoint's phase and type what it
 * shows. Entries are checked in three places: on the screen, in the shared data and in the route.
 * Values are held in metric units and shown in feet, flight levels and knots.
 */
#include "foundation/Units.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

struct VerticalRevisionPageTest : ProcPagesFixture {
    // EGLL-LFPG: DVR in the climb, KONAN and KOK in the cruise.
    void SetUp() override
    {
        ProcPagesFixture::SetUp();
        BuildPlan("EGLL", "LFPG", {"DVR", "KONAN", "KOK"});
        Waypoint("DVR")->SetPhase(POF_CLIMB);
        Waypoint("KONAN")->SetPhase(POF_CRUISE);
        Waypoint("KOK")->SetPhase(POF_CRUISE);
        shared->TransitionAltitude = 6000.0 * kMetresPerFootReciprocal;
    }
    CWayPoint* Waypoint(const char* name) { return route->AcquireWayPoint(route->GetWaypointIdByName(name)); }
    int Slot(const char* name) { return route->GetWayPointSlot(route->GetWaypointIdByName(name)); }
    // The page is given a slot, not a waypoint id, and the slot must be set before the page is
    // entered. Slots shift when the plan changes, so it is looked up on each call.
    void Revise(const char* name)
    {
        shared->VertRevWaypoint = Slot(name);
        Show(McduPageId::kVertRev);
    }
    std::string Message()
    {
        // Reads and then clears the request and the slot of the first side. A free text request
        // isn't looked at here, so it would come back as an empty string.
        FmcType1Request& request = shared->Type1Requests[0];
        FmcMessageSlot& slot = shared->MessageSlot[0];
        std::string text;
        if (request.FormatError)
            text = "FORMAT ERROR";
        else if (request.EntryOutOfRange)
            text = "ENTRY OUT OF RANGE";
        else if (request.NotAllowed)
            text = "NOT ALLOWED";
        else if (slot.Text[0] != '\0' && slot.Text[0] != '@')
            text = slot.Text;
        request = FmcType1Request{};
        slot = FmcMessageSlot{};
        return text;
    }
};

TEST_F(VerticalRevisionPageTest, MachMustLieStrictlyBetween60And86)
{
    struct Case {
        const char* entry;
        bool accepted;
    };
    for (const Case& c : {Case{".60", false}, Case{".86", false}, Case{".61", true}, Case{".85", true}}) {
        SCOPED_TRACE(c.entry);
        // The loop doesn't repeat SetUp, so the segment accepted for .61 would otherwise still be
        // there when .85 is entered.
        shared->CruiseMachSegment = FmcCruiseMachEntry{};
        Revise("KONAN");
        Press(McduKey::kL4, 0, c.entry);
        EXPECT_EQ(Message(), c.accepted ? "" : "ENTRY OUT OF RANGE");
        EXPECT_EQ(shared->CruiseMachSegment.Entered[0], c.accepted);
        // A first Mach without a waypoint starts the segment at the revised waypoint.
        EXPECT_EQ(shared->CruiseMachSegment.Entered[1], c.accepted);
        EXPECT_EQ(Label(3), c.accepted ? "MACH/START WPT  END WPT " : "MACH/START WPT          ");
        if (c.accepted) {
            EXPECT_STREQ(shared->CruiseMachSegment.First, "KONAN");
            // Skips the entry's point and puts "0." in front, so ".61" is expected as
            // "0.61/KONAN".
            EXPECT_EQ(Data(3), "0." + std::string(c.entry + 1, 2) + "/KONAN      @@@@@@@ ");
        } else {
            EXPECT_EQ(Data(3), "*[  ]/KONAN             ");
        }
    }
}

TEST_F(VerticalRevisionPageTest, MachSegmentEndsAtACruiseWaypointAndClears)
{
    Revise("KONAN");
    Press(McduKey::kL4, 0, ".78");
    // DVR is in the climb, so it can't end a cruise segment; KOK in the cruise can.
    Press(McduKey::kR4, 0, "DVR");
    EXPECT_EQ(Message(), "NOT ALLOWED");
    EXPECT_FALSE(shared->CruiseMachSegment.Entered[2]);
    Press(McduKey::kR4, 0, "KOK");
    EXPECT_TRUE(shared->CruiseMachSegment.Entered[2]);
    EXPECT_EQ(Data(3).substr(16, 3), "KOK");
    Press(McduKey::kL4, 0, "CLR");
    EXPECT_FALSE(shared->CruiseMachSegment.Entered[0]);
    // Clearing the Mach takes the end waypoint with it.
    EXPECT_FALSE(shared->CruiseMachSegment.Entered[2]);
    EXPECT_EQ(Data(3), "*[  ]/KONAN             ");
}

TEST_F(VerticalRevisionPageTest, AltitudeConstraintShownByTheTransitionAltitude)
{
    // The constraint is given in metres: 3000 m is 9843 ft. Below a transition altitude of 10000
    // ft it is shown in feet, above one of 5000 ft as FL098.
    route->SetTgtAltConstraint(Slot("DVR"), 3000.0, false, false);
    struct Case {
        double transitionFeet;
        const char* shown;
    };
    for (const Case& c : {Case{10000.0, " 9843"}, Case{5000.0, "FL098"}}) {
        shared->TransitionAltitude = c.transitionFeet * kMetresPerFootReciprocal;
        Revise("DVR");
        EXPECT_EQ(Label(2), " SPD CSTR      ALT CSTR ");
        EXPECT_EQ(Data(2), "*[  ]             " + std::string(c.shown) + " ");
    }
}

TEST_F(VerticalRevisionPageTest, ConstraintsEnteredGoIntoTheRoute)
{
    Revise("DVR");
    Press(McduKey::kR3, 0, "5000");
    waypoint w{};
    // Reads the constraint back from the route, so the test doesn't rest on the screen alone. 5000
    // ft is stored as 1524 m and shown in feet, being below the 6000 ft transition altitude.
    ASSERT_TRUE(route->AcquireWayPoint(w, route->GetWaypointIdByName("DVR")));
    EXPECT_NEAR(w.TgtAlt, 5000.0 * kMetresPerFootReciprocal, 0.01);
    EXPECT_EQ(Data(2).substr(18), " 5000 ");
    Press(McduKey::kR3, 0, "CLR");
    EXPECT_EQ(Data(2).substr(18), "*[  ] ");
}

TEST_F(VerticalRevisionPageTest, ExtraShowsTheExtraFuel)
{
    struct Case {
        double kg;
        const char* shown;
    };
    // Shown in thousands: 3400 kg gives 3.4. From the larger value the decimals are dropped, not
    // rounded, so 12600 kg gives 12. Zero gives dashes.
    for (const Case& c : {Case{3400.0, "3.4   "}, Case{12600.0, "12    "}, Case{0.0, "----  "}}) {
        shared->ExtraFuel = c.kg;
        Revise("DVR");
        EXPECT_EQ(Label(0).substr(12), "EXTRA=" + std::string(c.shown)) << c.kg;
    }
    // In pounds for a pilot who uses pounds: 3400 kg is 7496 lb.
    sim->Set(OptUnitsKg, uint8_t{0});
    shared->ExtraFuel = 3400.0;
    Revise("DVR");
    EXPECT_EQ(Label(0).substr(12), "EXTRA=7.5   ");
}

TEST_F(VerticalRevisionPageTest, SpeedLimitIsPendingUntilClbOrDes)
{
    shared->ClimbSpeedLimitSpeed = 250.0 * kMetresPerSecondPerKnot;
    shared->ClimbSpeedLimitAltitude = 10000.0 * kMetresPerFootReciprocal;
    Revise("DVR");
    EXPECT_EQ(Label(1), " CLB SPD LIM            ");
    EXPECT_EQ(Data(1), "250/10000           RTA>");
    EXPECT_EQ(Data(5), "<RETURN                 ");
    Press(McduKey::kL2, 0, "220/8000");
    EXPECT_EQ(Data(1), "220/8000            RTA>");
    EXPECT_EQ(Data(5), "*CLB                DES*");
    // The new limit is on the screen, but no flag is set until the pilot picks a side.
    EXPECT_FALSE(shared->VertRevFlags[0]);
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_TRUE(shared->VertRevFlags[1]);
    // DES files the pending pair under indexes 2 and 3, speed first, in metric units: 220 kt is
    // about 113.2 m/s and 8000 ft is 2438.4 m.
    EXPECT_NEAR(shared->VertRevValues[2], 220.0 * kMetresPerSecondPerKnot, 0.01);
    EXPECT_NEAR(shared->VertRevValues[3], 8000.0 * kMetresPerFootReciprocal, 0.01);
}

TEST_F(VerticalRevisionPageTest, StepAltsLeadsBackHere)
{
    Revise("KONAN");
    // The name is written over the end of the centred title, at column 16.
    EXPECT_EQ(Title(), "       VERT REV KONAN   ");
    EXPECT_EQ(Press(McduKey::kR5), McduPageId::kStepAlts);
    // RETURN on the step page goes back to the page it was opened from.
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kVertRev);
}

TEST_F(VerticalRevisionPageTest, RunwayShowsOnlyTheClimbSpeedLimit)
{
    // The type is set by hand, since the origin was added to the plan as an airport ident without
    // a runway.
    Waypoint("EGLL")->SetType(RUNWAY_WAYPOINT);
    Revise("EGLL");
    EXPECT_EQ(Label(1), " CLB SPD LIM            ");
    EXPECT_EQ(Label(2), "                        ");
    EXPECT_EQ(Data(5), "                        ");
}

TEST_F(VerticalRevisionPageTest, AltErrorShowsHowFarTheAircraftMissesTheConstraint)
{
    // Climbing through 3200 m past "at 3000 m" is 656 ft too high; descending
    // through 2800 m under "at or above 3000 m" is 656 ft too low.
    struct Case {
        int phase;
        waypoint_pof pof;
        bool atOrAbove;
        float altitude;
        const char* error;
    };
    for (const Case& c :
         {Case{3, POF_CLIMB, false, 3200.0f, "656   "}, Case{5, POF_DESCENT, true, 2800.0f, "-656  "}}) {
        SCOPED_TRACE(c.error);
        // Clears the climb case's phase and altitude before the descent case, so that each starts
        // with an error of 0.
        shared->FmsInputs = FmsInputBlock{};
        Waypoint("DVR")->SetPhase(c.pof);
        route->SetTgtAltConstraint(Slot("DVR"), 3000.0, c.atOrAbove, false);
        Revise("DVR");
        EXPECT_EQ(Label(3), "               ALT ERROR");
        EXPECT_EQ(Data(3), "                  0     ");

        shared->FmsInputs.PhaseOfFlight = c.phase;
        shared->FmsInputs.Altitude = c.altitude;
        if (c.phase == 3)
            performance->CheckClimbConstraint(Slot("DVR"));
        else
            performance->CheckDescentConstraint(Slot("DVR"));
        // The page shows an error only for a constraint marked unable, so the test stops here if
        // the check didn't set the mark.
        ASSERT_EQ(Waypoint("DVR")->GetAltConstraintType(), CSTR_UNABLE);
        Revise("DVR");
        EXPECT_EQ(Data(3), "                  " + std::string(c.error));

        // Met again: the error goes with the unable mark.
        Waypoint("DVR")->RestoreAltConstraintType();
        // The aircraft's altitude hasn't changed since the error was shown; restoring the
        // constraint type alone brings the line back to 0.
        Revise("DVR");
        EXPECT_EQ(Data(3), "                  0     ");
    }
}

TEST_F(VerticalRevisionPageTest, NoAltErrorWithoutAnAltitudeConstraint)
{
    Revise("DVR");
    // Without a constraint even the label is missing, whereas a constraint that is met shows the
    // label with 0.
    EXPECT_EQ(Label(3), "                        ");
    EXPECT_EQ(Data(3), "                        ");
}
