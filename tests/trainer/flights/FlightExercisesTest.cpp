// The exercises a pilot trains after the first flight, each a whole flight
// through the panels: the cruise sped up with Spd Up, flown over the same
// ground as at one times the speed; diversions in the cruise to another
// airport, flown to touchdown there; the approach reset, flown on from the
// ILS intercept by DIR TO the final approach fix to touchdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct FlightExercises : FlightFixture {
    FlightExercises() : FlightFixture("FlightExercisesTest") {}
};

// EGLL to LFPG on a route typed after the SID with turns of 35 to 70
// degrees in the cruise: at DVR onto BNE, at BNE onto ABB, at ABB onto NURMO.
FlightFixture::FlightCase TurningRoute()
{
    FlightFixture::FlightCase c;
    c.origin = "EGLL";
    c.destination = "LFPG";
    c.originLatitude = 51.47;
    c.typedRoute = {"BNE", "ABB", "NURMO"};
    c.fuelPercent = 30;
    c.cruiseLevel = "FL250";
    c.cruiseFeet = 25000;
    c.departureRunway = "27R";
    c.sid = "DVR1F";
    c.approach = "ILS09L";
    c.star = "KOPO1W";
    c.landingRunway = "09L";
    // +11.4 %, all but 1 % the prediction's fuel-flow model's: it burns 0.5
    // kg/s on the approach where the engines burn 1.2 (173 / 441 kg) and
    // its descent flow is under their idle (370 / 591 kg, the descent flown
    // on its path along the turns): +13.7 %.
    c.efobShare = 0.14;
    // NURMO, at or below FL150, passed 166 ft above in the turn at it.
    c.atOrBelowMarginFeet = 200.0;
    return c;
}

// LFPG to EGLL on the company route (MTD UN874 KOPOR UT426 DIMAL UT420
// TIGER) at FL200, to the ILS 27R on BIG1E.
FlightFixture::FlightCase LfpgToEgllAtFl200()
{
    FlightFixture::FlightCase c;
    c.origin = "LFPG";
    c.destination = "EGLL";
    c.originLatitude = 49.01;
    c.flightNumber = "KST02";
    c.companyRoute = true;
    c.fuelPercent = 30;
    c.cruiseLevel = "FL200";
    c.cruiseFeet = 20000;
    c.star = "BIG1E";
    c.approach = "ILS27R";
    c.landingRunway = "27R";
    return c;
}

// NM from a point to a path of points, on a flat earth around the point.
double NmFromPath(const FlightFixture::ProfilePoint& p, const std::vector<FlightFixture::ProfilePoint>& path)
{
    const double scale = std::cos(TimesPiOver180(p.latitude));
    const auto x = [&](const FlightFixture::ProfilePoint& q) { return (q.longitude - p.longitude) * 60.0 * scale; };
    const auto y = [&](const FlightFixture::ProfilePoint& q) { return (q.latitude - p.latitude) * 60.0; };
    double nearest = 1e9;
    for (size_t i = 1; i < path.size(); ++i) {
        const double ax = x(path[i - 1]), ay = y(path[i - 1]), bx = x(path[i]), by = y(path[i]);
        const double dx = bx - ax, dy = by - ay;
        const double length = dx * dx + dy * dy;
        const double t = length > 0.0 ? std::clamp(-(ax * dx + ay * dy) / length, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(ax + t * dx, ay + t * dy));
    }
    return nearest;
}

// Spd Up in the cruise runs the whole aircraft five times as fast: it flies
// the turns of the route on the same ground as at one times the speed, not
// five times as wide; cleared when the T/D is the TO waypoint, as the
// README says.
TEST_F(FlightExercises, SpdUpFliesTheCruiseOverTheSameGroundAsAtOneTimesTheSpeed)
{
    const FlightCase c = TurningRoute();
    NameTheFlight(c, "SpdUpTurningRouteAtOneTimes", "");
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c));
    const std::vector<ProfilePoint> atOne = cruisePath;
    ExpectOnlyTheExpectedMessages();
    LeaveTableLine();

    EndDialog();
    ClearFlightRecord();
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    NameTheFlight(c, "SpdUpTurningRouteAtFiveTimes", ", Spd Up x 5");
    double spedUpNm = 0.0;
    std::vector<double> turnsSpedUp; // degrees, at each waypoint sequenced at five times
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
        // The turn at each waypoint ahead: its outbound course against the one before.
        std::vector<std::pair<std::string, double>> turns;
        for (int slot = 1; slot < Route().WayPointCount(); ++slot)
            if (CWayPoint* before = Route().GetWayPoint(slot - 1), *w = Route().GetWayPoint(slot); before && w) {
                const double turn = std::fabs(std::remainder(w->GetCourse() - before->GetCourse(), 360.0));
                turns.emplace_back(w->GetName(), turn);
            }
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1110));
        Run(1.0);
        ASSERT_DOUBLE_EQ(sim->Get(TimeAcceleration), 5.0);
        const double from = flownNm;
        std::string to = ToWaypoint();
        for (int second = 0; second < 1800 && toSeen.back() != "(T/D)"; ++second) {
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            Run(1.0);
            if (to != ToWaypoint()) {
                for (const auto& [name, turn] : turns)
                    if (name == to) {
                        turnsSpedUp.push_back(turn);
                        trace << "sped up through " << name << ", a turn of " << turn << " degrees\n";
                        break;
                    }
                to = ToWaypoint();
            }
        }
        spedUpNm = flownNm - from;
        ASSERT_EQ(toSeen.back(), "(T/D)");
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1110));
        Run(1.0);
        EXPECT_DOUBLE_EQ(sim->Get(TimeAcceleration), 1.0);
    }));
    const std::vector<ProfilePoint> atFive = cruisePath;

    // The cruise flown sped up over its turns, every point of it within 1 NM
    // of where the aircraft flew at one times the speed.
    trace << "sped up over " << spedUpNm << " NM; cruise paths of " << atOne.size() << " and " << atFive.size()
          << " points\n";
    EXPECT_GT(spedUpNm, 60.0) << "the cruise's turns sped up";
    // At least two turns of 30 to 90 degrees flown at five times the speed.
    EXPECT_GE(std::count_if(turnsSpedUp.begin(), turnsSpedUp.end(), [](double t) { return t >= 30.0 && t <= 90.0; }), 2)
        << ::testing::PrintToString(turnsSpedUp);
    ASSERT_GT(atOne.size(), 100u);
    double farthest = 0.0;
    for (const ProfilePoint& p : atFive)
        farthest = std::max(farthest, NmFromPath(p, atOne));
    std::printf("Spd Up: the cruise at five times the speed at most %.2f NM from the path at one times\n", farthest);
    EXPECT_LT(farthest, 1.0);
}

// A diversion in the cruise: EGLL to LFPG, at DVR or SANDY LAT REV and
// NEW DEST LFOB, an airport with an ILS and no STAR in the data, its ILS 12
// chosen on ARRIVAL; the descent, the approach and the landing there.
FlightFixture::FlightCase DiversionToLfob(const char* at, const char* level, int feet)
{
    FlightFixture::FlightCase c = TurningRoute();
    c.typedRoute.clear();
    c.companyRoute = true;
    c.cruiseLevel = level;
    c.cruiseFeet = feet;
    c.star = "CTL1E";
    c.approach = "ILS26L";
    c.landingRunway = "26L";
    c.divertAt = at;
    c.divertTo = "LFOB";
    c.divertApproach = "ILS12";
    c.divertRunway = "12";
    // From the NEW DEST on, +11.2 to 12.4 %, all of it the prediction's
    // fuel-flow model's: 0.53 kg/s on LFOB's approach where the engines burn
    // 1.2 (327 / 727-776 kg); the cruise to the T/D within 8 % (386 / 383,
    // 154 / 142 kg).
    c.efobShare = 0.13;
    return c;
}

// At FL200 from DVR the new destination's T/D lies ahead: flown as predicted.
// The cruise there at 330 kt: +13.2 %, 14.5 of them the flow model's (the
// approach 327 / 795 kg); the time 1.0 % long.
TEST_F(FlightExercises, ADiversionInTheCruiseLandsAtTheNewDestination)
{
    FlightCase c = DiversionToLfob("DVR", "FL200", 20000);
    c.efobShare = 0.135;
    c.flightTimeShare = 0.04;
    NameTheFlight(c, "DiversionEgllLfpgToLfobFl200", ", NEW DEST LFOB ILS12");
    tableRow.route = "EGLL-LFPG>LFOB co. route";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c));
}

// At FL250 from SANDY, 23 NM closer: the new destination's T/D lies just
// ahead of the aircraft, and the descent begins at once.
TEST_F(FlightExercises, ADiversionCloseToTheNewAirportDescendsAtOnce)
{
    FlightCase c = DiversionToLfob("SANDY", "FL250", 25000);
    // The time 3.6 % long: the descent 60 s shorter than predicted.
    c.flightTimeShare = 0.04;
    NameTheFlight(c, "DiversionEgllLfpgToLfobFl250", ", NEW DEST LFOB ILS12 at SANDY");
    tableRow.route = "EGLL-LFPG>LFOB co. route";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c));
}

// The other way: LFPG to EGLL on the company route at FL200, at ABUDA NEW
// DEST EGKK and its ILS 26L.
TEST_F(FlightExercises, ADiversionFromTheWayToEgllLandsAtEgkk)
{
    FlightCase c = LfpgToEgllAtFl200();
    c.departureRunway = "26R";
    c.sid = "MTD1A";
    // From the NEW DEST on, +12.5 %, 12.0 of them the prediction's fuel-flow
    // model's: 0.54 kg/s on EGKK's approach where the engines burn 1.2 (328
    // / 751 kg); the cruise as predicted (456 / 458 kg).
    c.efobShare = 0.13;
    c.flightTimeShare = 0.045;
    c.divertAt = "ABUDA";
    c.divertTo = "EGKK";
    c.divertApproach = "ILS26L";
    c.divertRunway = "26L";
    NameTheFlight(c, "DiversionLfpgEgllToEgkkFl200", ", NEW DEST EGKK ILS26L");
    tableRow.route = "LFPG-EGLL>EGKK co. route";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c));
}

// A step climb in the cruise: LFPG to LSZH on the company route at FL270;
// early in the cruise the new cruise level FL330 on PROG (L1), the FCU
// altitude up to it and the ALT knob pushed. The aircraft climbs in the
// cruise phase, levels at FL330 and flies on to the T/D predicted for the
// new level, the flight held to the predictions made after the entry.
TEST_F(FlightExercises, AStepClimbInTheCruiseFromTheProgressPage)
{
    FlightCase c = FlightFixture::LfpgToLszhOnTheCompanyRoute();
    c.cruiseLevel = "FL270";
    c.cruiseFeet = 27000;
    // +2.5 %; the time 4.1 % short, the approach 39 s longer than predicted.
    c.efobShare = 0.06;
    c.flightTimeShare = 0.045;
    NameTheFlight(c, "StepClimbLfpgLszhFl270ToFl330", ", PROG CRZ FL330");
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
        Page(kProg);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(Enter("FL330", 1));
        ExpectTheNewCruiseLevel("entered on PROG");
        Run(1.0);
        trace << Screen();
        EXPECT_NE(Screen().find("FL330"), std::string::npos) << Screen();
        ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(33000));
        PushFcuKnob(345 + 20, 90 + 20);
        Run(5.0);
        Trace();
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "CLB") << "the managed climb to the new level";
        HoldToThePredictionNow("CRZ FL330, in cruise");
        EXPECT_TRUE(heldTo.topOfDescent.set) << PlanText();
        for (int second = 0; second < 900 && Fma(sim->Record(FmaColumn2Captain)) != "ALT CRZ"; ++second) {
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            ASSERT_EQ(sim->Get(FmgsPhase), 4) << "the step climbed in the cruise phase, second " << second;
            Run(1.0);
        }
        ASSERT_EQ(Fma(sim->Record(FmaColumn2Captain)), "ALT CRZ") << "level at the new cruise level";
        EXPECT_NEAR(AltitudeFeet(), 33000.0, 100.0);
        trace << "level at FL330\n";
        Trace();
        // The T/D is flown from the new level.
        cruiseFeet = 33000.0;
    }));
    // The T/D predicted at take-off for FL270 lies well after the one flown
    // from FL330: the prediction held to is the one for the new level.
    EXPECT_GT(NmBetween(predicted.topOfDescent, flown.topOfDescent), 8.0);
}

// The approach reset: the plan prepared at the gate with the flight
// directors on, which leave no lateral mode on the ground; Reposition and
// Approach Reset place the aircraft on the ILS intercept, 4000 ft above
// the field 16 NM out, heading 20 degrees across the final course. After
// CONTINUE the pilot engages AP1 and managed speed and takes the time a
// pilot takes: the aircraft holds the heading it was placed on, not the
// one it had at the gate. Then the approach phase on PERF, DIR TO `fix`
// chosen from the list and NAV: the aircraft flies the direct leg to it,
// and on to the approach, APPR once the localiser and the glide slope are
// received (wherever APPR arms, it is pressed there), and the landing.
struct ApproachResetFlight : FlightExercises {
    void FlyFromTheApproachReset(const FlightCase& c, const std::string& fix)
    {
        const RunwayData runway = ReadRunway(c.destination, c.landingRunway);
        ASSERT_NE(runway.latitude, 0.0) << c.destination << c.landingRunway;
        ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
        ASSERT_EQ(sim->Get(FdOn[0]), 1);
        const double gateHeading = sim->Get(Heading);
        const double placedHeading = std::fmod(runway.course + 20.0, 360.0);
        ASSERT_GT(std::fabs(std::remainder(placedHeading - gateHeading, 360.0)), 30.0)
            << "a gate heading the aircraft would be seen turning back to";

        ASSERT_NO_FATAL_FAILURE(ApproachReset());
        Run(2.0);
        Trace();
        trace << "approach reset\n" << PlanText();
        ExpectPlacedToJoinTheLocaliser(runway, fix);

        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000)); // CONTINUE
        ClickFcu(240, 110);                              // AP1
        if (sim->Get(AthrOn) == 0)
            ClickFcu(265, 155);
        Run(1.0);
        ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
        PushFcuKnob(55 + 20, 100 + 20); // managed speed
        for (int second = 0; second < 40; ++second) {
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            Run(1.0);
            ASSERT_NEAR(std::remainder(sim->Get(Heading) - placedHeading, 360.0), 0.0, 3.0)
                << "second " << second << " after AP1; at the gate the heading was " << gateHeading;
        }
        TakePicture("placed");

        ASSERT_NO_FATAL_FAILURE(ActivateApproachPhase());

        // DIR TO the fix chosen from the list, and NAV.
        Page(kDir);
        Run(1.0);
        int line = -1;
        for (int i = 0; i < 12 && ((line = LineWith(fix, 1)) < 0 || line > 5); ++i) {
            Slew(1);
            Run(0.5);
        }
        ASSERT_TRUE(line >= 1 && line <= 5) << Screen();
        Lsk(line + 1);
        Lsk(1);
        Run(1.0);
        trace << "DIR TO " << fix << "\n" << PlanText();
        ASSERT_STREQ(Route().GetWayPoint(0)->GetName(), "T.P") << PlanText();
        ASSERT_GE(Route().FindWaypointByName(fix.c_str()), 1) << PlanText();
        PushFcuKnob(145 + 20, 100 + 20);
        ASSERT_TRUE(RunUntil(15.0, [&] { return Fma(sim->Record(FmaColumn3Captain[0])) == "NAV"; }))
            << "NAV engaged; heading " << sim->Get(Heading) << ", the leg's course "
            << Route().GetWayPoint(0)->GetCourse();
        Trace();
        // The direct leg flown: the fix nearer every 10 s once turned onto it.
        Run(20.0);
        double before = DistanceToWaypointNm(fix);
        for (int i = 0; i < 4 && Route().GetWayPoint(0)->GetName() != fix; ++i) {
            Run(10.0);
            const double now = DistanceToWaypointNm(fix);
            trace << fix << " " << now << " NM\n";
            EXPECT_LT(now, before - 0.4) << "towards " << fix << ", " << 10 * i + 30 << " s after NAV";
            before = now;
        }
        TakePicture("direct");

        Arrival a;
        a.directTo = true;
        ASSERT_NO_FATAL_FAILURE(LandFromTheApproachFix(c, runway, a, fix));
        std::printf("%s, DIR TO %s: touchdown %.0f m past the threshold of %s, %.1f m off the centre line\n",
                    c.destination.c_str(), fix.c_str(), tableRow.along, c.landingRunway.c_str(), tableRow.across);
    }
};

// EGLL to LFPG on the route of the first flight with the ILS 09L; the
// approach reset north-west of LFPG, DIR TO CF09L.
TEST_F(ApproachResetFlight, AtLfpgDirectToTheFinalApproachFixLands)
{
    FlightCase c = TurningRoute();
    c.typedRoute.clear();
    c.companyRoute = true;
    // No departure: the ILS tuned at the gate is the arrival's.
    c.departureRunway.clear();
    c.sid.clear();
    NameTheFlight(c, "ApproachResetLfpgDirCf09l", ", Approach Reset, DIR TO CF09L");
    tableRow.plan = {"CF09L", "LFPG09L"};
    ASSERT_NO_FATAL_FAILURE(FlyFromTheApproachReset(c, "CF09L"));
}

// LFPG to EGLL on the company route with the ILS 27R: the approach reset
// east of EGLL, on the other side of the final course, with the gate's
// heading the other way round; DIR TO CF27R.
TEST_F(ApproachResetFlight, AtEgllDirectToTheFinalApproachFixLands)
{
    FlightCase c = LfpgToEgllAtFl200();
    NameTheFlight(c, "ApproachResetEgllDirCf27r", ", Approach Reset, DIR TO CF27R");
    tableRow.plan = {"CF27R", "EGLL27R"};
    ASSERT_NO_FATAL_FAILURE(FlyFromTheApproachReset(c, "CF27R"));
}

} // namespace
