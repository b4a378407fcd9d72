// RTA control: the speed offsets an early or late waypoint asks of the schedules, the scratchpad messages and the
// economy speeds back when the RTA is cleared.
#include <string>

#include "PlanFixture.h"
#include "foundation/Units.h"

namespace {

// Eight points, all but the first in cruise, with the three speed schedules already computed, so
// that Rta().UpdateRta() can be called directly without running the whole performance cycle. A
// test sets the time error with SetRtaWithError, calls UpdateRta once per step it wants, then
// reads the offsets of the climb, cruise and descent schedules and takes the scratchpad message.
struct RtaControlTest : PlanFixture {
    static constexpr int kRtaSlot = 5;

    void SetUp() override
    {
        // The base SetUp comes first because it resets the shared data and binds the managers;
        // values entered before it would be lost.
        PlanFixture::SetUp();
        AddPoints(8);
        route->UpdateAllWayPoints();
        for (int i = 1; i < route->GetNumberOfWayPoints(); ++i)
            route->GetWayPoint(i)->SetPhase(POF_CRUISE);
        manager->SetZfw(60.0);
        manager->SetFuelOnBoard(6.0);
        Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
        Shared().CostIndex = 30;
        Shared().GreenDotMach = 0.5;
        Shared().FmsInputs.PhaseOfFlight = 4;
        manager->Climb().ComputeClimbSpeeds();
        manager->CruiseSchedule().ComputeCruiseSpeeds();
        manager->Descent().ComputeDescentSpeeds();
        // Ends the set-up when no schedule came out, as offsets on an empty schedule would prove
        // nothing.
        ASSERT_GT(manager->GetManagedClimbMach(), 0.1);
    }
    CWayPoint* RtaPoint() { return route->GetWayPoint(kRtaSlot); }
    static RtaRecord Record(int time, int waypointId)
    {
        RtaRecord r{};
        r.WaypointSet = r.TimeSet = 1;
        r.Time = time;
        r.WaypointId = waypointId;
        return r;
    }
    // The waypoint predicted at 1000 s and required at 1000 s - error.
    void SetRtaWithError(int error)
    {
        // The error is ETA minus RTA. -60 gives an RTA of 1060 s for an ETA of 1000 s, a minute
        // early; 60 gives 940 s, a minute late. Both lie outside the 30 s tolerance.
        RtaPoint()->SetEtaRaw(1000);
        RtaPoint()->SetDistanceFromAircraft(0.0); // the tolerance of a near point: 30 s
        RtaPoint()->SetRta(1000 - error, 0);
        // The record names the point by its unique id and carries the same time as the point
        // itself, so the two agree.
        manager->SetRta(Record(1000 - error, RtaPoint()->GetUniqueId()));
    }
    std::string TakeMessage()
    {
        char text[23] = {};
        int code = 0;
        // No message gives an empty string. A message is handed out once, so two calls in a row do
        // not return the same one.
        return manager->GetPerfMessage(text, sizeof text, code) ? text : "";
    }
};

TEST_F(RtaControlTest, EarlyInCruiseSlowsTheClimbByFifthsAndTheMachByEightThousandths)
{
    // Read before the RTA is set, while the Mach still has no offset in it.
    const double mach = manager->GetManagedCruiseMach();
    SetRtaWithError(-60);
    manager->Rta().UpdateRta();
    EXPECT_NEAR(manager->Climb().GetClimbRtaOffset(), -0.2, 1e-12);
    EXPECT_NEAR(manager->CruiseSchedule().GetCruiseRtaOffset(), -0.008, 1e-12);
    EXPECT_NEAR(manager->GetManagedCruiseMach(), mach - 0.008, 1e-12);
    EXPECT_EQ(TakeMessage(), "SETTING RTA");
    // The ETA is unchanged, so the error is still -60 s and a second equal step is added to the
    // first: -0.2 becomes -0.4.
    manager->Rta().UpdateRta();
    EXPECT_NEAR(manager->Climb().GetClimbRtaOffset(), -0.4, 1e-12);
    EXPECT_NEAR(manager->CruiseSchedule().GetCruiseRtaOffset(), -0.016, 1e-12);
    EXPECT_EQ(TakeMessage(), "") << "set once per RTA";

    // Late: a new RTA starts from the economy speeds and speeds up.
    SetRtaWithError(60);
    // The offsets stood at -0.4 and -0.016. Had they been carried over, one step up would leave
    // -0.2 and -0.008; 0.2 and 0.008 show that setting an RTA starts from zero and also allows its
    // message again.
    manager->Rta().UpdateRta();
    EXPECT_NEAR(manager->Climb().GetClimbRtaOffset(), 0.2, 1e-12);
    EXPECT_NEAR(manager->CruiseSchedule().GetCruiseRtaOffset(), 0.008, 1e-12);
    EXPECT_EQ(TakeMessage(), "SETTING RTA");
}

TEST_F(RtaControlTest, PhaseOfTheRtaPointDecidesTheSchedulesThatMove)
{
    struct Case {
        int Pof;
        double Climb;
        double Cruise;
        double Descent;
    };
    // A climb point moves the climb alone by a whole unit, a descent point moves all three
    // schedules by smaller steps than a cruise point does, and an approach point moves none.
    const Case cases[] = {
        {POF_CLIMB, -1.0, 0.0, 0.0},
        {POF_DESCENT, -0.1, -0.005, -0.004},
        {POF_APPROACH, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        RtaPoint()->SetPhase(static_cast<waypoint_pof>(c.Pof));
        // Setting the RTA anew drops the previous case's offsets, so each expected value is a
        // single step.
        SetRtaWithError(-60);
        manager->Rta().UpdateRta();
        EXPECT_NEAR(manager->Climb().GetClimbRtaOffset(), c.Climb, 1e-12) << c.Pof;
        EXPECT_NEAR(manager->CruiseSchedule().GetCruiseRtaOffset(), c.Cruise, 1e-12) << c.Pof;
        EXPECT_NEAR(manager->Descent().GetDescentRtaOffset(), c.Descent, 1e-12) << c.Pof;
    }
}

TEST_F(RtaControlTest, TimeErrorAtTheLimitsIsSentOnceAndClearingRestoresTheEconomySpeeds)
{
    const double economy = manager->GetManagedCruiseMach();
    SetRtaWithError(600);
    int timeErrors = 0;
    int settings = 0;
    // The ETA never reacts here, so the error stays at 600 s and the offsets grow until a limit
    // stops them. With steps of 0.008 as in the first test, 100 updates could add 0.8 Mach, far
    // more than is needed.
    for (int i = 0; i < 100; ++i) {
        manager->Rta().UpdateRta();
        // Taken after each update, so a message sent again would push its count above one.
        const std::string message = TakeMessage();
        timeErrors += message == "TIME ERR AT WPT P05" ? 1 : 0;
        settings += message == "SETTING RTA" ? 1 : 0;
    }
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(timeErrors, 1);
    EXPECT_TRUE(manager->Rta().IsRtaAtLimit());
    EXPECT_GE(manager->GetManagedCruiseMach(), manager->Context().GetMmoInUse());

    // Met: nothing moves any more.
    const double offset = manager->CruiseSchedule().GetCruiseRtaOffset();
    // The RTA is 1000 - 600 = 400 s, so this ETA makes the error zero. The offset is compared
    // exactly because it must not be touched, and it is kept rather than taken back.
    RtaPoint()->SetEtaRaw(1000 - 600);
    manager->Rta().UpdateRta();
    EXPECT_EQ(manager->CruiseSchedule().GetCruiseRtaOffset(), offset);

    manager->ClearRta();
    EXPECT_EQ(manager->Climb().GetClimbRtaOffset(), 0.0);
    EXPECT_EQ(manager->CruiseSchedule().GetCruiseRtaOffset(), 0.0);
    EXPECT_EQ(manager->Descent().GetDescentRtaOffset(), 0.0);
    EXPECT_NEAR(manager->GetManagedCruiseMach(), economy, 1e-12);
    EXPECT_FALSE(manager->Rta().IsRtaActive());
}

TEST_F(RtaControlTest, RtaOnAPointNotInThePlanIsCleared)
{
    // The id belongs to no point of the plan, while P05 itself is 1000 s late. An update that
    // looked at the point's own RTA and not at the record's id would move the speeds.
    manager->SetRta(Record(1000, 9999));
    RtaPoint()->SetEtaRaw(2000);
    RtaPoint()->SetRta(1000, 0);
    manager->Rta().UpdateRta();
    EXPECT_EQ(manager->CruiseSchedule().GetCruiseRtaOffset(), 0.0);
    EXPECT_EQ(TakeMessage(), "");
}

} // namespace
