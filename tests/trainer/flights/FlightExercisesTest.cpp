// The exercises a pilot trains after the first flight, each a whole flight
// through the panels: the cruise sped up with Spd Up, flown over the same
// ground as at one times the speed; diversions in the cruise to another
// airport, flown to touchdown there.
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
    void Name(const FlightCase& c, const std::string& flight, const std::string& procedures)
    {
        tableRow = FlightTableRow{};
        tableRow.flight = flight;
        tableRow.route = c.origin + "-" + c.destination + (c.companyRoute ? " co. route" : " typed");
        tableRow.procedures = c.departureRunway + " " + c.sid + ", " + c.star + " " + c.approach + procedures;
    }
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
    Name(c, "SpdUpTurningRouteAtOneTimes", "");
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c));
    const std::vector<ProfilePoint> atOne = cruisePath;
    LeaveTableLine();

    EndDialog();
    ClearFlightRecord();
    ASSERT_NO_FATAL_FAILURE(StartDialog());
    Name(c, "SpdUpTurningRouteAtFiveTimes", ", Spd Up x 5");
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
    // From the NEW DEST on, +11.0 to 12.4 %, all of it the prediction's
    // fuel-flow model's: 0.53 kg/s on LFOB's approach where the engines burn
    // 1.2 (327 / 721-777 kg); the cruise to the T/D within 8 % (386 / 383,
    // 154 / 142 kg).
    c.efobShare = 0.13;
    return c;
}

// At FL200 from DVR the new destination's T/D lies ahead: flown as predicted.
// The time 3.4 % long: the descent flown 76 s shorter than predicted.
TEST_F(FlightExercises, ADiversionInTheCruiseLandsAtTheNewDestination)
{
    FlightCase c = DiversionToLfob("DVR", "FL200", 20000);
    c.flightTimeShare = 0.04;
    Name(c, "DiversionEgllLfpgToLfobFl200", ", NEW DEST LFOB ILS12");
    tableRow.route = "EGLL-LFPG>LFOB co. route";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c));
}

// At FL250 from SANDY, 23 NM closer: the new destination's T/D lies just
// ahead of the aircraft, and the descent begins at once.
TEST_F(FlightExercises, ADiversionCloseToTheNewAirportDescendsAtOnce)
{
    FlightCase c = DiversionToLfob("SANDY", "FL250", 25000);
    Name(c, "DiversionEgllLfpgToLfobFl250", ", NEW DEST LFOB ILS12 at SANDY");
    tableRow.route = "EGLL-LFPG>LFOB co. route";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c));
}

// The other way: LFPG to EGLL on the company route at FL200, at ABUDA NEW
// DEST EGKK and its ILS 26L.
TEST_F(FlightExercises, ADiversionFromTheWayToEgllLandsAtEgkk)
{
    FlightCase c;
    c.origin = "LFPG";
    c.destination = "EGLL";
    c.originLatitude = 49.01;
    c.flightNumber = "KST02";
    c.companyRoute = true;
    c.fuelPercent = 30;
    c.cruiseLevel = "FL200";
    c.cruiseFeet = 20000;
    c.departureRunway = "26R";
    c.sid = "MTD1A";
    c.star = "BIG1E";
    c.approach = "ILS27R";
    c.landingRunway = "27R";
    // From the NEW DEST on, +12.4 %, 11.9 of them the prediction's fuel-flow
    // model's: 0.54 kg/s on EGKK's approach where the engines burn 1.2 (328
    // / 748 kg); the cruise as predicted (456 / 458 kg).
    c.efobShare = 0.13;
    c.flightTimeShare = 0.045;
    c.divertAt = "ABUDA";
    c.divertTo = "EGKK";
    c.divertApproach = "ILS26L";
    c.divertRunway = "26L";
    Name(c, "DiversionLfpgEgllToEgkkFl200", ", NEW DEST EGKK ILS26L");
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
    c.efobShare = 0.05;
    Name(c, "StepClimbLfpgLszhFl270ToFl330", ", PROG CRZ FL330");
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
        Page(kProg);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(Enter("FL330", 1));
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

} // namespace
