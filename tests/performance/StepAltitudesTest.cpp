// Step altitudes: where a geographic step is placed, the step table, the waypoint types a step may follow and the
// step dropped when the aircraft passes it without its altitude on the FCU.
#include <string>
#include <vector>

#include "PlanFixture.h"
#include "foundation/Units.h"

namespace {

// Metres, as the step altitudes are stored: 10363.2 here and 10668 for FL350. The FCU altitude is
// in hundreds of feet instead, so 350 there matches kFl350.
constexpr double kFl340 = 34000.0 * kMetresPerFoot;
constexpr double kFl350 = 35000.0 * kMetresPerFoot;

// A level cruise of 14 points at 10000 m and 230 m/s, on which steps are put in two ways: through
// the step table, as an entry on the page does, or straight into the route by slot. The step table
// then holds the unique id of each step's S/C or S/D point.
struct StepAltitudesTest : PlanFixture {
    FmcHelpBuffer help{};

    void SetUp() override
    {
        PlanFixture::SetUp();
        // Set after the base SetUp, which resets the shared data. The buffer is a member of the
        // test, so it lasts as long as the route uses it.
        Shared().HelpBuffer = &help;
        AddPoints(14);
        route->UpdateAllWayPoints();
        for (int i = 1; i < route->GetNumberOfWayPoints(); ++i) {
            CWayPoint* w = route->GetWayPoint(i);
            w->SetPhase(POF_CRUISE);
            w->SetTgtAlt(10000.0);
            w->SetAltAtWpt(10000.0);
            w->SetTgtVtas(230.0);
        }
    }
    FmcStepEntry& Step(int k) { return Shared().Steps[k]; }
    // A step climb entered on the STEP ALTS page: the distance from a reference point.
    void Enter(int k, int referenceSlot, double distance, double altitude)
    {
        // Starting from an empty entry removes the waypoint id and other values left by an earlier
        // step of the same number.
        Step(k) = FmcStepEntry{};
        Step(k).Altitude = altitude;
        Step(k).Climb = true;
        Step(k).Entered = true;
        Step(k).Distance = distance;
        // The reference is kept by id because inserting the step moves the slots behind it.
        Step(k).ReferenceId = route->GetWayPoint(referenceSlot)->GetUniqueId();
    }
    // Looked up again on each use, as a slot is only good until the next insertion or deletion.
    int SlotOf(int k) { return route->GetWayPointSlot(Step(k).WaypointId); }
};

TEST_F(StepAltitudesTest, StepIsPlacedItsDistanceFromItsReferenceButNeverWithinTwoMiles)
{
    struct Case {
        double Entered; // m after the reference
        double Placed;
    };
    // One mile before the reference is too close, so the step goes about two miles behind it, at
    // +3703 m. Five miles before and eight miles after are far enough away and stay where they
    // were entered.
    for (const Case c : {Case{-1.0 * kMetresPerNauticalMileReciprocal, 3703.2082701},
                         Case{-5.0 * kMetresPerNauticalMileReciprocal, -5.0 * kMetresPerNauticalMileReciprocal},
                         Case{8.0 * kMetresPerNauticalMileReciprocal, 8.0 * kMetresPerNauticalMileReciprocal}}) {
        // Distance and id are taken before the insertion; a step ahead of the reference pushes it
        // out of slot 6.
        const double reference = route->GetWayPoint(6)->GetCumulativeDistance();
        const int referenceId = route->GetWayPoint(6)->GetUniqueId();
        Enter(0, 6, c.Entered, kFl350);
        ASSERT_TRUE(manager->Steps().EnterGeographicStep(0)) << c.Entered;
        const int s = SlotOf(0);
        const CWayPoint* point = route->GetWayPoint(s);
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->GetType(), STEP_CLIMB_WAYPOINT);
        EXPECT_STREQ(route->GetWayPointNameText(s), "S/C");
        EXPECT_EQ(point->GetPhase(), POF_CRUISE);
        EXPECT_DOUBLE_EQ(point->GetStepAlt(), kFl350);
        EXPECT_NEAR(point->GetCumulativeDistance() - reference, c.Placed, 50.0) << c.Entered;
        // The reference comes before the step only when the placed distance is positive, so the
        // order in the plan has to match the sign.
        EXPECT_EQ(route->GetWayPointSlot(referenceId) < s, c.Placed > 0.0) << c.Entered;
        // Removes the step and recomputes the distances, so that the next case measures on the
        // original plan.
        route->DeleteThisWayPoint(Step(0).WaypointId);
        route->UpdateAllWayPoints();
    }
}

TEST_F(StepAltitudesTest, StepNumberIsLimitedToTheFourEntries)
{
    // Step number 7 is cut to 3, the last index of the table. The step follows slot 3, so its
    // point is in slot 4, and false makes it a descent.
    ASSERT_TRUE(route->InsertGeograqphicStep(7, false, 3, 5000.0, kFl340));
    EXPECT_EQ(route->GetWayPoint(4)->GetType(), STEP_DESCENT_WAYPOINT);
    EXPECT_EQ(Step(3).WaypointId, route->GetWayPoint(4)->GetUniqueId());
    EXPECT_EQ(route->GetWayPoint(4)->GetAssociatedId(), 3);
    EXPECT_TRUE(route->HasStepDescent());
}

TEST_F(StepAltitudesTest, RebuiltStepTableRecordsTheFirstFourStepPoints)
{
    // Five steps, climbs and descents in turn, all inserted under number 0. The table cannot be
    // rebuilt from that number, only from the order along the route.
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(route->InsertGeograqphicStep(0, k % 2 == 0, 2 + 2 * k, 2000.0, kFl350));
    // Emptied so that an id found afterwards was written by the rebuild.
    for (FmcStepEntry& e : Shared().Steps)
        e.WaypointId = 0;
    route->RebuildStepTable();
    int k = 0;
    // Stops at four: the fifth step point has no entry in the table and is passed over.
    for (int i = 0; i < route->GetNumberOfWayPoints() && k < 4; ++i) {
        const int type = route->GetWayPoint(i)->GetType();
        if (type != STEP_CLIMB_WAYPOINT && type != STEP_DESCENT_WAYPOINT)
            continue;
        EXPECT_EQ(Step(k).WaypointId, route->GetWayPoint(i)->GetUniqueId()) << i;
        ++k;
    }
    // The loop could also end for lack of step points, and then some entries would have gone
    // unchecked.
    EXPECT_EQ(k, 4);
}

TEST_F(StepAltitudesTest, StepAfterTheOriginOrTheDestinationIsRefused)
{
    struct Case {
        int Type;
        const char* Name;
    };
    for (const Case c : {Case{SID_WAYPOINT, "SID_WAYPOINT"}, Case{RUNWAY_WAYPOINT, "RUNWAY_WAYPOINT"},
                         Case{END_WAYPOINT, "END_WAYPOINT"}}) {
        // Cleared for each case, or the previous refusal's text could pass for this one's.
        help = FmcHelpBuffer{};
        // A refusal must leave the plan as it was, with no half-inserted point.
        const int count = route->GetNumberOfWayPoints();
        route->GetWayPoint(2)->SetType(c.Type);
        EXPECT_FALSE(route->InsertGeograqphicStep(0, true, 2, 5000.0, kFl350)) << c.Name;
        EXPECT_EQ(route->GetNumberOfWayPoints(), count) << c.Name;
        EXPECT_EQ(std::string(help.Text),
                  std::string("Sorry Cannot insert a step just infront of this type of waypoint : ") + c.Name);
    }
    // The same call on the same slot now succeeds, so it was the type of the point that refused
    // the step and nothing else.
    route->GetWayPoint(2)->SetType(STANDARD_WAYPOINT);
    EXPECT_TRUE(route->InsertGeograqphicStep(0, true, 2, 5000.0, kFl350));
}

// Four steps, the one under test to FL350 and the others below FL340; the
// waypoints behind each step fly its altitude.
struct SequencedStepTest : StepAltitudesTest, ::testing::WithParamInterface<int> {};

TEST_P(SequencedStepTest, StepClimbPassedWithoutTheFcuAltitudeDropsThatStepOnly)
{
    const int tested = GetParam();
    // All different, and not in rising order, so an altitude found later tells which step it came
    // from.
    const double altitudes[4] = {10400.0, 10200.0, 10300.0, 10100.0};
    for (int k = 0; k < 4; ++k) {
        const double altitude = k == tested ? kFl350 : altitudes[k];
        // Each insertion adds one point, so references 2, 5, 8 and 11 put the steps in slots 3, 6,
        // 9 and 12 with two plan points between them.
        ASSERT_TRUE(route->InsertGeograqphicStep(k, true, 2 + 3 * k, 2000.0, altitude)) << k;
        Step(k).Altitude = altitude;
        // Gives the points behind the step its number and altitude; without it only the S/C itself
        // would belong to the step.
        manager->Steps().AssociateStepWaypoints(SlotOf(k), k);
    }
    // Altitude and step number of each point before the check, since the check may change both on
    // the points it drops.
    std::vector<double> before;
    std::vector<int> steps;
    for (int i = 0; i < route->GetNumberOfWayPoints(); ++i) {
        before.push_back(route->GetWayPoint(i)->GetStepAltitude());
        steps.push_back(route->GetWayPoint(i)->GetAssociatedId());
    }

    // With the FCU at FL350 the step stays.
    CWayPoint* point = route->GetWayPoint(SlotOf(tested));
    // The FCU is at the step's own level, so the climb is taken as flown and the step is kept.
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 350;
    route->CheckSequencedStep(point);
    EXPECT_FALSE(Shared().StepDeleted);

    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 340;
    route->CheckSequencedStep(point);
    EXPECT_TRUE(Shared().StepDeleted);
    EXPECT_EQ(route->AcquireWayPoint(Step(tested).WaypointId), point) << "a failed step keeps its point";
    // What the dropped points fall back to: the altitude of the step before, 10200 for step 2 for
    // example. Step 0 has none before it, so its point's target altitude serves.
    const double reset = tested == 0 ? point->GetTgtAlt() : altitudes[tested - 1];
    int dropped = 0;
    for (int i = 0; i < route->GetNumberOfWayPoints(); ++i) {
        const CWayPoint* w = route->GetWayPoint(i);
        // Uses the numbers saved before the check. Points of no step come here too and must be
        // just as unchanged.
        if (steps[i] != tested) {
            EXPECT_EQ(w->GetStepAltitude(), before[i]) << "another step's point is left alone " << i;
            continue;
        }
        ++dropped;
        // Without an earlier step the points lose their step altitude altogether and fly the
        // fallback as their normal altitude; otherwise they keep a step altitude, that of the step
        // before.
        if (tested == 0) {
            EXPECT_FALSE(w->HasStepAltitude()) << i;
            EXPECT_DOUBLE_EQ(w->GetAltAtWpt(), reset) << i;
        } else {
            EXPECT_DOUBLE_EQ(w->GetStepAltitude(), reset) << i;
        }
    }
    // At least the S/C and one point behind it. A count of zero would mean that the loop compared
    // nothing that was dropped.
    EXPECT_GE(dropped, 2);
}
INSTANTIATE_TEST_SUITE_P(EachStep, SequencedStepTest, ::testing::Values(0, 1, 2, 3));

TEST_F(StepAltitudesTest, ClearingAMiddleStepFliesItAtThePreviousStepUpToTheNextOne)
{
    const double altitudes[4] = {10200.0, 10400.0, 10600.0, 10800.0};
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(route->InsertGeograqphicStep(k, true, 2 + 3 * k, 2000.0, altitudes[k]));
        Step(k).Altitude = altitudes[k];
        manager->Steps().AssociateStepWaypoints(SlotOf(k), k);
    }
    // Saved first, so that the S/C can still be looked for after its step has been cleared.
    const int cleared = Step(2).WaypointId;
    // The points strictly between the two step points, by id because deleting the S/C moves their
    // slots.
    std::vector<int> secondStep;
    for (int i = SlotOf(2) + 1; i < SlotOf(3); ++i)
        secondStep.push_back(route->GetWayPoint(i)->GetUniqueId());
    ASSERT_FALSE(secondStep.empty());

    manager->Steps().ClearStep(2, 0.0, false);
    EXPECT_EQ(route->AcquireWayPoint(cleared), nullptr) << "its S/C goes";
    for (const int id : secondStep)
        EXPECT_DOUBLE_EQ(route->AcquireWayPoint(id)->GetStepAltitude(), altitudes[1]) << id;
    // A step point is flown at the level before its step. With step 2 gone that is step 1's 10400
    // m and no longer 10600 m.
    const CWayPoint* next = route->AcquireWayPoint(Step(3).WaypointId);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(next->GetTgtAlt(), altitudes[1]);
    EXPECT_DOUBLE_EQ(next->GetAltAtWpt(), altitudes[1]);

    // Renumbered: the points of step 3 become step 1's at its altitude.
    const int last = SlotOf(3) + 1;
    // The new number comes first and the old one second. The altitude follows the new number, so
    // the point drops from 10800 to 10400 m.
    manager->RenumberStep(1, 3);
    EXPECT_EQ(route->GetWayPoint(last)->GetAssociatedId(), 1);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(last)->GetStepAltitude(), altitudes[1]);
}

TEST_F(StepAltitudesTest, SequencedStepDescentWithTheFcuStillAboveIsDropped)
{
    ASSERT_TRUE(route->InsertGeograqphicStep(1, false, 4, 2000.0, 33000.0 * kMetresPerFoot));
    // FL350 on the FCU is above the step's FL330, so the descent was not flown. For a descent the
    // comparison runs the other way from a climb.
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 350;
    route->CheckSequencedStep(route->GetWayPoint(5));
    EXPECT_TRUE(Shared().StepDeleted);
    // Reset by hand, so that the flag read after the second check is that check's own result.
    Shared().StepDeleted = false;
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 330;
    route->CheckSequencedStep(route->GetWayPoint(5));
    EXPECT_FALSE(Shared().StepDeleted);
}

TEST_F(StepAltitudesTest, EnteredStepTakesTheWaypointsBehindItUpToTheNextStep)
{
    Enter(0, 3, 5000.0, kFl350);
    manager->EnterStep(0);
    ASSERT_TRUE(manager->Steps().IsStepChanged());
    // Stays valid after the next insertion, which is further along the route.
    const int first = SlotOf(0);
    ASSERT_TRUE(route->InsertGeograqphicStep(1, true, 9, 2000.0, 11500.0));
    const int second = SlotOf(1);
    for (int i = 1; i < route->GetNumberOfWayPoints(); ++i) {
        const CWayPoint* w = route->GetWayPoint(i);
        if (i < first) {
            // A negative number means that the point belongs to no step; those ahead of the S/C
            // must stay so.
            EXPECT_LT(w->GetAssociatedId(), 0) << i;
        } else if (i == first) {
            EXPECT_EQ(w->GetStepAltitude(), 10000.0) << "the S/C is flown at the level before the step";
        } else if (i < second) {
            EXPECT_EQ(w->GetStepAltitude(), kFl350) << i;
        }
    }
    // Cleared on the page: the waypoints go back to the cruise level and the S/C goes.
    Shared().ReportCruiseAltitude = 10000.0;
    manager->ClearStepEntry(0);
    EXPECT_EQ(route->AcquireWayPoint(Step(0).WaypointId), nullptr);
    for (int i = 1; i < route->GetNumberOfWayPoints(); ++i)
        EXPECT_NE(route->GetWayPoint(i)->GetStepAltitude(), kFl350) << i;
    // The slot is looked up anew because the removed S/C moved it. The second step used to start
    // from FL350.
    EXPECT_DOUBLE_EQ(route->GetWayPoint(SlotOf(1))->GetAltAtWpt(), 10000.0) << "the next step starts from there";
}

} // namespace
