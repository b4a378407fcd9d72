// Whole flights with a hold the pilot puts into the plan: LAT REV at a
// waypoint ahead, HOLD, the computed hold as the page offers it, INSERT; in
// the cruise or in the descent, far ahead or 10 NM ahead. The F-PLN gains
// the hold and its (DECEL) where the slowing begins, and nothing else; the
// aircraft slows from there, crosses the holding fix at the hold speed the
// F-PLN shows, flies a circuit, leaves on the F-PLN's EXIT* and flies on
// to touchdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct HoldFlight {
    const char* name;
    FlightFixture::FlightCase route;
    const char* fix; // the waypoint held at
    bool inDescent;  // put in once the managed descent has begun, else in the cruise
    double aheadNm;  // put in once the fix is this far ahead along the plan; 0 at once
    int holdFeet;    // in the descent, the level the pilot is cleared to for the hold (FCU)
    double fixMaxKt; // kt: the most the CAS at the fix may be; 0: the hold speed + kAtTheHoldSpeed
    bool moreDrag;   // too close to slow at idle: MORE DRAG asks for the speed brakes
};
void PrintTo(const HoldFlight& f, std::ostream* out)
{
    *out << f.name;
}

// EGLL to LFPG on the company route at FL200 (the cruise at 330 kt, 20 kt
// below VMO), 27R DVR1F, KOPO1W to the ILS 08R; at FL270 to the ILS 09R.
FlightFixture::FlightCase EgllLfpgAtFl200()
{
    return FlightFixture::EgllToLfpgOnTheCompanyRoute("27R", "DVR1F", "KOPO1W", "08R", "FL200", 20000);
}
FlightFixture::FlightCase EgllLfpgAtFl270()
{
    return FlightFixture::EgllToLfpgOnTheCompanyRoute("27R", "DVR1F", "KOPO1W", "09R", "FL270", 27000);
}
// The flight held to the prediction made once the hold is in the plan: the
// fuel at the destination within `efob` of the fuel at touchdown, the time
// within `time`. The prediction's fuel-flow model is most of the fuel's
// miss, as on every flight (the flight matrix gives its figures); a hold is
// predicted once round, within 45 s of the circuit flown, but not the
// slowing for it.
FlightFixture::FlightCase HeldTo(FlightFixture::FlightCase c, double efob, double time)
{
    c.efobShare = efob;
    c.flightTimeShare = time;
    // NURMO, at or below FL150, passed up to 423 ft above in the turn at it.
    c.atOrBelowMarginFeet = 450.0;
    return c;
}
// Within 5 kt of the hold speed: the autothrust holds its target to a knot
// once it has got there, and a hold slowed for in time is at its speed
// before the fix; 5 kt is what the pilot reads on the speed scale as the
// target reached.
constexpr double kAtTheHoldSpeed = 5.0;

const HoldFlight kHolds[] = {
    // The cruise: DIPER 2 NM after VESAN, the slowing 15.5 NM before it on
    // the leg before. +17.3 %, 13.3 of them the flow model's (the descent
    // 359 / 640 kg, the approach 184 / 469 kg); the time 5.4 % long: the
    // slowing, the descent and the approach (131 s).
    {"EgllLfpgCruiseHoldAtDiperFarAhead", HeldTo(EgllLfpgAtFl200(), 0.22, 0.085), "DIPER", false, 0.0, 0, 0.0, false},
    // +10.4 %, 8.3 of them the flow model's (the approach 192 / 431 kg);
    // the time 4.3 % long: the approach 59 s longer than predicted.
    {"LfpgLszhCruiseHoldAtRlp10NmAhead", HeldTo(FlightFixture::LfpgToLszhOnTheCompanyRoute(), 0.11, 0.045), "RLP",
     false, 10.0, 0, 0.0, true},
    // 10 NM before DIPER at 330 kt the aircraft sheds the 120 kt to the
    // hold's speed only with the speed brakes out (1.5 kt a second, 1.15
    // without): it crosses the fix at the hold's speed. +18.4 %, 16.2 of
    // them the flow model's; the time 4.7 % long as for the hold far ahead.
    {"EgllLfpgCruiseHoldAtDiper10NmAhead", HeldTo(EgllLfpgAtFl200(), 0.19, 0.08), "DIPER", false, 10.0, 0, 0.0, true},
    // The descent: held at 15,000 ft at NURMO (at or below FL150), 9,000 ft
    // at KOPOR (below the speed limit's altitude: the (LIM) after KOPOR goes
    // while the hold is flown) and 13,000 ft at DITON. In the descent
    // the predictions move the plan's altitudes only. NURMO: +21.5 %, most
    // of it the flow model's; the time 3.6 % long, read once the times
    // along the plan are made again after the hold goes in (15.1 % when
    // read before).
    {"EgllLfpgDescentHoldAtNurmoFarAhead", HeldTo(EgllLfpgAtFl270(), 0.26, 0.04), "NURMO", true, 30.0, 15000, 0.0,
     false},
    // 10 NM before KOPOR the aircraft has slowed to 250 kt for the speed
    // limit: the 40 kt left take the way at idle. +22.4 %, all the flow
    // model's.
    {"EgllLfpgDescentHoldAtKopor10NmAhead", HeldTo(EgllLfpgAtFl270(), 0.23, 0.03), "KOPOR", true, 10.0, 9000, 0.0,
     false},
    // +16.6 %, most of it the flow model's; the time 0.2 % long (5.6 %
    // short when read before the times along the plan were made again).
    {"LfpgLszhDescentHoldAtDitonFarAhead", HeldTo(FlightFixture::LfpgToLszhOnTheCompanyRoute(), 0.17, 0.03), "DITON",
     true, 35.0, 13000, 0.0, false},
};

struct FlightHolds : FlightFixture, ::testing::WithParamInterface<HoldFlight> {
    FlightHolds() : FlightFixture("FlightHoldsTest") {}
    void SetUp() override
    {
        FlightFixture::SetUp();
        const HoldFlight& h = GetParam();
        tableRow.flight = h.name;
        tableRow.route = h.route.origin + "-" + h.route.destination + " co. route";
        tableRow.procedures = h.route.departureRunway + " " + h.route.sid + ", " + h.route.star + " " +
                              h.route.approach + ", HOLD " + h.fix + (h.inDescent ? " in descent" : " in cruise");
    }

    // The F-PLN read from its first line on, as the pilot scrolls it: the
    // name on each waypoint line, down to the destination's.
    std::vector<std::string> FplnNames()
    {
        Page(kFPlan);
        Run(1.0);
        std::vector<std::string> names;
        for (int i = 0; i < 40; ++i) {
            const std::string line = DataLine(0);
            std::string name = line.substr(0, std::min<size_t>(8, line.size()));
            name.erase(name.find_last_not_of(' ') + 1);
            names.push_back(name);
            if (name.rfind(GetParam().route.destination, 0) == 0)
                break;
            Slew(1);
        }
        Page(kProg);
        Run(0.5);
        return names;
    }
    // The hold's F-PLN line ("HOLD R   SPD  211"), as the pilot scrolls to it.
    std::string HoldLineOnTheFpln()
    {
        Page(kFPlan);
        Run(1.0);
        std::string text;
        for (int i = 0; i < 40 && text.empty(); ++i) {
            for (int l = 0; l < 5 && text.empty(); ++l)
                if (const std::string line = DataLine(l); line.rfind("HOLD", 0) == 0)
                    text = line;
            Slew(1);
        }
        Page(kProg);
        Run(0.5);
        return text;
    }
    double AlongThePlanNm(const std::string& name)
    {
        CRouteManager& route = Route();
        const int slot = route.FindWaypointByName(name.c_str());
        const CWayPoint* w = slot > 0 ? route.GetWayPoint(slot) : nullptr;
        return w != nullptr ? w->GetDistanceFromAircraft() * kNauticalMilesPerMetre : -1.0;
    }

    // A second of flight as the pilot flies it: under the autopilot below
    // VMAX (the cruise at FL200 is flown at VMO, which the autothrust
    // overshoots by a tenth of a knot in a turn: 1 kt over it is the fault
    // looked for); in the descent MORE DRAG answered as on every flight, but
    // while slowing for the hold (the speed target at the hold's, `holdKt`)
    // the speed brakes go out when it shows, in once the speed is back to
    // the hold's.
    void FlyASecond(double holdKt)
    {
        const PfdOutputRecord& pfd = sim->Record(PfdOutputCaptain);
        if (pfd.maxSpeedStatus == 0) {
            ASSERT_LT(CasKnots(), pfd.maxSpeed / kMetresPerSecondPerKnot + 1.0) << "VMAX";
        }
        ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
        // The speed target as the PFD's speed scale shows it, a Mach as its CAS.
        const double target = sim->Get(FcuSpeedTargetKnots);
        if (watching)
            targets.push_back({HereNow(), target});
        const bool slowing = holdKt > 0.0 && target < holdKt + 2.0;
        if (PhaseNow() == FmgsPof::Descent && !slowing) {
            ASSERT_NO_FATAL_FAILURE(FollowMoreDrag());
        } else if (Scratchpad() == "MORE DRAG") {
            ClearScratchpad();
            if (!speedBrakesOut && slowing && CasKnots() > holdKt + 10.0) {
                ASSERT_TRUE(Press(1065));
                speedBrakesOut = true;
                ++speedBrakeUses;
                ++speedBrakesForTheHold;
                trace << "speed brakes out for the hold at " << CasKnots() << " kt\n";
            }
        }
        if (speedBrakesOut && slowing && CasKnots() < holdKt + 3.0)
            RetractSpeedBrakes();
        Run(1.0);
    }
    // The speed target each second from the INSERT of the hold on, and where.
    struct Target {
        ProfilePoint at;
        double knots;
    };
    bool watching = false;
    std::vector<Target> targets;
    int speedBrakesForTheHold = 0; // times out on MORE DRAG while slowing for the hold
    template <typename Done> bool FlyUntil(double seconds, double holdKt, Done done)
    {
        for (int second = 0; second < seconds; ++second) {
            if (done())
                return true;
            FlyASecond(holdKt);
            if (HasFatalFailure())
                return false;
        }
        return done();
    }

    // LAT REV at the fix, HOLD, INSERT; flown to the fix, once round, and
    // left on EXIT*.
    void PutInAndFlyTheHold()
    {
        const HoldFlight& h = GetParam();
        const std::string fix = h.fix;
        // PROG shows, with its VDEV, as on every flight.
        Page(kProg);
        Run(1.0);
        if (h.aheadNm > 0.0) {
            ASSERT_TRUE(FlyUntil(3600.0, 0.0,
                                 [&] {
                                     const double along = AlongThePlanNm(fix);
                                     return along > 0.0 && along < h.aheadNm + 1.0;
                                 }))
                << fix << " " << h.aheadNm << " NM ahead";
        }
        if (h.holdFeet > 0) {
            ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(h.holdFeet));
        }
        if (h.moreDrag)
            ExpectMessage("MORE DRAG", PhaseNow(), PhaseNow(), "slowing for a hold put in too close ahead");
        const std::vector<std::string> before = FplnNames();
        ASSERT_NO_FATAL_FAILURE(LatRevAt(fix));
        Lsk(3);
        Run(1.0);
        trace << Screen();
        ASSERT_NE(Screen().find("COMPUTED HOLD AT " + fix), std::string::npos) << Screen();
        ASSERT_EQ(DataLine(5), "<-ERASE          INSERT*") << Screen();
        Lsk(12);
        watching = true;
        // The hold, its level on the FCU and the slowing for it are the
        // pilot's change of the path: in the descent its excursion is not
        // held while the aircraft slows for the hold and flies it, nor after
        // it until the aircraft is back within the path's bounds.
        PathChangedByThePilot("the hold at " + fix + " put ahead");
        pathChangeHeld = true;
        Run(1.0);
        const double insertedNm = AlongThePlanNm(fix);
        trace << "hold at " << fix << " inserted " << insertedNm << " NM ahead\n" << PlanText();
        DumpPlan("the hold");
        if (h.aheadNm > 0.0) {
            EXPECT_NEAR(insertedNm, h.aheadNm, 1.5) << "put in " << h.aheadNm << " NM ahead";
        }
        const int decelSlot = Route().FindWaypointByName("(DECEL)");
        ASSERT_GT(decelSlot, 0) << PlanText();
        const CWayPoint* decel = Route().GetWayPoint(decelSlot);
        const ProfilePoint decelAt{decel->GetLatitude(), decel->GetLongitude(), -1.0, true};
        const double decelToFixNm = insertedNm - decel->GetDistanceFromAircraft() * kNauticalMilesPerMetre;
        trace << "(DECEL) " << decelToFixNm << " NM before " << fix << "\n";
        HoldToThePredictionNow(h.inDescent ? "the hold, in descent" : "the hold, in cruise");
        const int holdSlot = Route().FindWayPointOfType(HOLD_WAYPOINT);
        ASSERT_GT(holdSlot, 0) << PlanText();
        const int holdId = Route().GetWayPoint(holdSlot)->GetUniqueId();

        // The F-PLN: what it read before, with the hold before its fix and
        // the (DECEL) before it, on the leg where the slowing begins. (The
        // predictions take their (LIM) out at a change of the plan and put
        // it back at their next pass.)
        const auto withoutLimit = [](std::vector<std::string> names) {
            names.erase(std::remove(names.begin(), names.end(), "(LIM)"), names.end());
            return names;
        };
        const std::vector<std::string> after = withoutLimit(FplnNames());
        const auto decelLine = std::find(after.begin(), after.end(), "(DECEL)");
        const auto holdLine = std::find(after.begin(), after.end(), "HOLD R");
        ASSERT_TRUE(decelLine != after.end() && holdLine != after.end()) << ::testing::PrintToString(after);
        EXPECT_LT(decelLine, holdLine) << ::testing::PrintToString(after);
        ASSERT_LT(holdLine + 1, after.end());
        EXPECT_EQ(*(holdLine + 1), fix) << ::testing::PrintToString(after);
        std::vector<std::string> without;
        for (auto line = after.begin(); line != after.end(); ++line)
            if (line != decelLine && line != holdLine)
                without.push_back(*line);
        // A waypoint sequenced meanwhile has left the top.
        const std::vector<std::string> ahead = withoutLimit(before);
        EXPECT_EQ(without,
                  std::vector<std::string>(std::find(ahead.begin(), ahead.end(), without.front()), ahead.end()))
            << "before " << ::testing::PrintToString(before) << "\nafter " << ::testing::PrintToString(after);

        // Once the predictions have had their turn the hold's line shows its speed.
        FlyUntil(20.0, 0.0, [] { return false; });
        ASSERT_FALSE(HasFatalFailure());
        DumpPlan("the hold, 20 s on");
        const CWayPoint* hold = Route().AcquireWayPoint(holdId);
        ASSERT_NE(hold, nullptr) << PlanText();
        const double holdKt = hold->GetTgtIas() * kKnotsPerMetrePerSecond;
        const double predictedCircuit = hold->GetPredictedHoldTime();
        const std::string holdText = HoldLineOnTheFpln();
        // The F-PLN from the (DECEL) on, for the flight's pictures.
        Page(kFPlan);
        Run(1.0);
        for (int i = 0; i < 30 && LineWith("(DECEL)") != 0 && LineWith("HOLD") != 0; ++i)
            Slew(1);
        TakePicture("the hold on the F-PLN");
        Page(kProg);
        Run(0.5);
        trace << "hold speed " << holdKt << " kt, on the F-PLN: " << holdText << "\n";
        EXPECT_NE(holdText.find("SPD"), std::string::npos) << holdText;

        // To the fix: the slowing begins where the (DECEL) stands.
        ASSERT_TRUE(FlyUntil(1800.0, holdKt, [&] { return Route().IsInHold(); })) << "in the hold\n" << PlanText();
        watching = false;
        FlyUntil(20.0, holdKt, [] { return false; });
        ASSERT_FALSE(HasFatalFailure());
        TakePicture("in the hold");
        if (h.moreDrag) {
            EXPECT_GT(speedBrakesForTheHold, 0) << "MORE DRAG while slowing, the speed brakes out";
        }
        const auto slowing =
            std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.knots < holdKt + 2.0; });
        ASSERT_NE(slowing, targets.end()) << "the managed speed down to the hold's";
        // Where the aircraft passed the (DECEL): nearest to it.
        const auto passed = std::min_element(targets.begin(), targets.end(), [&](const Target& a, const Target& b) {
            return NmBetween(a.at, decelAt) < NmBetween(b.at, decelAt);
        });
        const double early = passed->at.along - slowing->at.along;
        trace << "slowing for the hold " << early << " NM before the (DECEL)\n";
        // The (DECEL) is sequenced 2000 m (1.1 NM) before it, and one put
        // in where the aircraft is at once; the slowing begins there or,
        // where the aircraft flies faster than its predicted speed (in the
        // descent up to 15 kt, on its path), sooner.
        EXPECT_GT(early, -0.3) << "the slowing begins at the (DECEL)";
        EXPECT_LT(early, h.inDescent ? 5.0 : 1.5) << "the slowing begins at the (DECEL)";
        // Once round: the exit asked for on the inbound leg of the first
        // whole circuit, on the right key of the hold's F-PLN line.
        bool roundOnce = false;
        ASSERT_TRUE(FlyUntil(1200.0, holdKt, [&] {
            roundOnce = roundOnce || (Route().GetHoldCircuit() >= 0 && Route().GetHoldState() == 3);
            return roundOnce && Route().GetHoldState() == 0;
        })) << "once round the hold";
        RetractSpeedBrakes();
        EXPECT_NEAR(CasKnots(), holdKt, 3.0) << "round the hold at its speed";
        std::printf("%s: the hold at %s entered at %.1f kt, its speed %.0f kt; the (DECEL) %.1f NM before it\n", h.name,
                    fix.c_str(), holdFix.cas, holdKt, decelToFixNm);
        EXPECT_GE(holdFix.cas, holdKt - kAtTheHoldSpeed) << "at the holding fix";
        EXPECT_LE(holdFix.cas, h.fixMaxKt > 0.0 ? h.fixMaxKt : holdKt + kAtTheHoldSpeed) << "at the holding fix";
        ASSERT_NO_FATAL_FAILURE(AskForTheHoldExit());
        Page(kProg);
        ASSERT_TRUE(FlyUntil(600.0, holdKt, [&] { return !Route().IsInHold(); })) << "out of the hold";
        trace << "out of the hold\n";
        pathChangeHeld = false;
        PathChangedByThePilot("the hold at " + fix + " left");
        std::printf("%s: %.0f s in the hold, %.0f s predicted for it once round\n", h.name, time - holdFix.enteredAt,
                    predictedCircuit);
        EXPECT_EQ(ToWaypoint(), fix) << "on to the held waypoint";
    }
};

TEST_P(FlightHolds, EnteredAtTheHoldSpeedFlownAndLeft)
{
    const HoldFlight& h = GetParam();
    if (h.inDescent)
        inDescent = [&] { PutInAndFlyTheHold(); };
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(h.route, [&] {
        if (!h.inDescent)
            PutInAndFlyTheHold();
    }));
    EXPECT_GE(holdFix.enteredAt, 0.0) << "the hold entered";
}

INSTANTIATE_TEST_SUITE_P(Holds, FlightHolds, ::testing::ValuesIn(kHolds),
                         [](const ::testing::TestParamInfo<HoldFlight>& info) { return info.param.name; });

} // namespace
