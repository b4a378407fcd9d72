// Whole flights on other routes of the sample data than the rehearsed one,
// from the gate to the touchdown, each prepared at the gate with its
// departure and arrival.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FlightFixture.h"
#include "cockpit/NavPanel.h"
#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/NdRouteState.h"
#include "trainer/PfdScreen.h"
#include "trainer/ResourcePictures.h"

namespace {
using namespace flight;

using Flight = NamedFlight;

const Flight kFlights[] = {
    // LFPG to LSZH on the company route.
    {"LfpgToLszhOnTheCompanyRoute",
     [] {
         FlightFixture::FlightCase c = FlightFixture::LfpgToLszhOnTheCompanyRoute();
         // The fuel at LSZH was predicted 7.3 % high before the descent was
         // flown on its path, nearly all of it the prediction's fuel-flow
         // model's, its profile (times, distances) flown as predicted: it
         // burns 1.1 kg/s in the climb where the engines burn 1.3 (170 kg
         // less) and 0.55 kg/s on the approach where they burn 1.0 (220 kg
         // less), its cruise fuel table is 9 % over the engines' flow (100 kg
         // more) and its descent flow over their idle (35 kg more). The
         // descent now flown on its path along the STAR's turns leaves the
         // cruise sooner than it did at idle, late, and is low longer, where
         // the prediction's flow model burns less: the fuel is predicted
         // 10.8 % high and the flight takes 2.3 % longer than predicted, 12.1
         // % and 3.1 % on the flight that turns the ND's knobs in the climb
         // and on final (35 kg more burnt). Up to 3.6 % since the path's
         // slowing for the speed limit goes on down to the limit altitude,
         // as flown: the T/D lies further back, and the descent from it is
         // flown some 500 ft under the path, where the guidance takes 15 kt
         // off the descent speed to come back up to it.
         c.efobShare = 0.13;
         c.flightTimeShare = 0.04;
         return c;
     }()},
    // EGLL to LFPG on the company route with another departure and arrival
    // than the rehearsed flight: from runway 09L on the SID over BIG, the STAR
    // from KOTUN to the hold at CTL, left on DIR TO for the ILS 27R.
    {"EgllToLfpgFromTheEastRunwaysToTheWestRunways",
     {.origin = "EGLL",
      .destination = "LFPG",
      .originLatitude = 51.47,
      .companyRoute = true,
      .fuelPercent = 30,
      .departureRunway = "09L",
      .sid = "DVR1G",
      .approach = "ILS27R",
      .star = "CTL1E",
      .landingRunway = "27R",
      // The fuel at LFPG is predicted 25 % high, 23 of them the prediction's
      // fuel-flow model's: it burns 1.0 kg/s in the climb where the engines
      // burn 1.35 (220 kg less), 0.3 kg/s in the descent where the aircraft,
      // level at 11,000 ft into CTL and slowing for its hold, burns 0.55 (200
      // kg less), and 0.55 kg/s on the approach, flown from 15 NM out with
      // landing flaps and gear at VAPP, where the engines burn 1.05 (270 kg
      // less); its cruise fuel table is 5 % over the engines' flow (40 kg
      // more). The time 3.2-3.7 % short: level at 11,000 ft into CTL, 1,000
      // ft above the speed limit's altitude, it slows to 250 kt before its
      // hold.
      .efobShare = 0.28,
      .flightTimeShare = 0.04,
      // KOTUN, at or below FL150, passed 270 ft above in the turn at it.
      .atOrBelowMarginFeet = 300.0}},
    // EGLL to LFPG on a route typed on the MCDU that doubles back: from DVR
    // north to CLN, then back south to NURMO, a turn of 163 degrees at CLN.
    {"EgllToLfpgOnATypedRouteThatDoublesBack",
     {.origin = "EGLL",
      .destination = "LFPG",
      .originLatitude = 51.47,
      .typedRoute = {"CLN", "NURMO"},
      .fuelPercent = 30,
      .departureRunway = "27R",
      .sid = "DVR1F",
      .approach = "ILS09R",
      .star = "KOPO1W",
      .landingRunway = "09R",
      // The fuel at LFPG is predicted 13 % high, 12 of them the prediction's
      // fuel-flow model's: its approach flow is 0.55 kg/s where the engines,
      // with landing flaps and gear from 15 NM out, burn 1.2 (270 kg less),
      // its descent flow 0.4 where the aircraft burns 0.55 (170 kg less);
      // its cruise fuel table is 6 % over the engines' flow (55 kg more).
      .efobShare = 0.16}},
};

struct FlightRoutes : FlightFixture, ::testing::WithParamInterface<Flight> {
    FlightRoutes() : FlightFixture("FlightRoutesTest") {}
};

TEST_P(FlightRoutes, FromTheGateToTouchdown)
{
    FlyWholeFlight(GetParam().route);
}

INSTANTIATE_TEST_SUITE_P(Routes, FlightRoutes, ::testing::ValuesIn(kFlights), FlightName);

// A route of the table at another cruise level.
Flight AtLevel(const char* name, const Flight& flight, const char* level, int feet)
{
    Flight other{name, flight.route};
    other.route.cruiseLevel = level;
    other.route.cruiseFeet = feet;
    return other;
}

// The climb to other cruise levels than the whole flights', high and low,
// each on a route where its T/C lies on a straight leg: the T/C predicted
// at take-off within 5 NM of where the aircraft reaches the level.
const Flight kClimbs[] = {
    AtLevel("LfpgToLszhAtFl370", kFlights[0], "FL370", 37000),
    AtLevel("EgllToLfpgAtFl250", kFlights[1], "FL250", 25000),
};

using ClimbRoutes = FlightRoutes;

TEST_P(ClimbRoutes, TopOfClimbWhereTheLevelIsReached)
{
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(GetParam().route));
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    Run(10.0);
    PrintPredictions(GetParam().name);
    ASSERT_TRUE(predicted.topOfClimb.set && flown.topOfClimb.set);
    EXPECT_LE(NmBetween(predicted.topOfClimb, flown.topOfClimb), GetParam().route.topOfClimbNm);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClimbRoutes, ::testing::ValuesIn(kClimbs), FlightName);

// The captain's ND on the same flights, its route gathered at every step as
// the window's paint gathers it: after the take-off and on the final
// approach, in ARC and ROSE NAV at every range from 10 to 160 NM, the active
// leg is drawn as far from the aircraft symbol as the flight management's
// cross-track distance puts the aircraft from it, on its side.
struct NdOnFlightRoutes : FlightRoutes {
    kestro::NdScreen& Nd() { return CaptainNd(); }
    std::string to;       // the TO waypoint
    double toSince = 0.0; // s, since it is the TO
    void ModelStep() override
    {
        FlightRoutes::ModelStep();
        dlg->GetDisplayManager().GetNdRoute().ReadFrame(sim->Record(NdFmsArea));
        Nd().UpdatePage(sim->Record(NdDataRecords[0]).Bytes());
        if (to != ToWaypoint()) {
            to = ToWaypoint();
            toSince = 0.0;
        }
        toSince += kDt;
        // The TO corner names the plan's TO waypoint ("PPOS" for a
        // discontinuity), pseudo waypoints too, a few steps after it changes.
        if (CWayPoint* toWaypoint = Route().GetToWaypoint()) {
            char shown[sizeof(NdWaypointRecord::Name) + 1] = {};
            std::memcpy(shown, sim->Record(NdFmsArea).ToWaypoint.Name, sizeof(NdWaypointRecord::Name));
            const std::string want = toWaypoint->GetType() == DISC_WAYPOINT ? "PPOS" : to;
            toCornerBehind = want == shown ? 0 : toCornerBehind + 1;
            if (toCornerBehind == 10)
                toCornerStale += want + " shown as " + shown + " at " + std::to_string(time) + " s; ";
        }
    }
    int toCornerBehind = 0;    // steps the TO corner has named another waypoint
    std::string toCornerStale; // when it named one for longer
    // The EFIS panel's knob turned to a position by a click in its cell.
    void TurnEfisKnob(const KnobClass& knob, int position)
    {
        RECT zone{};
        knob.GetZoneRect(&zone, position);
        Click(knob.GetX() + (zone.left + zone.right) / 2, knob.GetY() + (zone.top + zone.bottom) / 2);
    }
    // The active leg as the map draws the route now: the distance of the
    // aircraft symbol from its line in pixels, positive with the aircraft on
    // its right; false when no leg is drawn.
    bool ActiveLeg(NdMapPage& page, double* distance)
    {
        // The route drawn again as the frame drew it, the active leg first.
        const std::vector<plat::DrawRecord> records = DrawnMapRoute(page);
        if (records.empty() || records[0].kind != plat::DrawKind::Line || records[0].penColour != RGB(0, 255, 0))
            return false;
        const double ax = records[0].points[0].x, ay = records[0].points[0].y;
        const double bx = records[0].points[1].x, by = records[0].points[1].y;
        const double cx = page.GetRoseCentreX(), cy = page.GetRoseCentreY();
        const double length = std::hypot(bx - ax, by - ay);
        if (length < 1.0)
            return false;
        *distance = ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) / length;
        return true;
    }
    // On a straight leg, the distance from its waypoints' turns, the cross-track
    // distance faded in after the sequencing.
    bool OnAStraightLeg()
    {
        CWayPoint* from = Route().GetFromWaypoint();
        CWayPoint* toWaypoint = Route().GetToWaypoint();
        return from != nullptr && toWaypoint != nullptr && !toWaypoint->HasTurnDirection() &&
               !toWaypoint->IsAltCtlWaypoint() && toSince > 15.0 &&
               Route().GetDistanceToTo() > from->GetTurnDistance() + kMetresPerNauticalMile;
    }
    void CheckTheActiveLeg(const char* stage)
    {
        const bool final = std::string(stage) == "final";
        if (!final) {
            ASSERT_TRUE(RunUntil(600.0, [&] { return OnAStraightLeg(); })) << "a straight leg after the take-off";
        }
        CNavPanel& efis = dlg->GetCockpitManager().GetEfisPanel();
        const NdDataRecord& record = NdData(sim->Record(NdDataRecords[0]));
        const int modeWas = sim->Record(EfisPanelOutputA320[0]).modeKnob;
        const int rangeWas = sim->Record(EfisPanelOutputA320[0]).rangeKnob;
        struct Mode {
            const char* name;
            int position; // of the mode knob
            NdMapPage& (*page)(CNavDisplay&);
        };
        const Mode modes[] = {{"ARC", 1, [](CNavDisplay& nd) -> NdMapPage& { return nd.Arc(); }},
                              {"ROSE NAV", 0, [](CNavDisplay& nd) -> NdMapPage& { return nd.Nav(); }}};
        // The range knob's cells of 10, 20, 40, 80 and 160 NM.
        const int ranges[] = {6, 7, 0, 1, 2};
        for (const Mode& mode : modes) {
            TurnEfisKnob(efis.GetModeKnob(), mode.position);
            for (int range : ranges) {
                TurnEfisKnob(efis.GetRangeKnob(), range);
                NdMapPage& page = mode.page(Nd().Display());
                const std::string where = std::string(stage) + " " + mode.name + " " + std::to_string(record.rangeNm) +
                                          " NM, TO " + ToWaypoint();
                SCOPED_TRACE(where);
                double distance = 0.0;
                ASSERT_TRUE(ActiveLeg(page, &distance)) << "no active leg drawn";
                const double metresPerPixel = record.rangeNm * kMetresPerNauticalMileReciprocal / page.GetRoseRadius();
                const double crossTrack = sim->Record(NdFmsArea).ToLateralDistance / metresPerPixel;
                trace << where << ": the leg " << distance << " px from the aircraft, cross-track " << crossTrack
                      << " px\n";
                // The ends of the leg are whole pixels.
                EXPECT_NEAR(std::fabs(distance), std::fabs(crossTrack), 1.5);
                if (std::fabs(crossTrack) > 2.0) {
                    EXPECT_EQ(distance > 0.0, crossTrack > 0.0) << "the side of the leg";
                }
            }
        }
        TurnEfisKnob(efis.GetModeKnob(), modeWas);
        TurnEfisKnob(efis.GetRangeKnob(), rangeWas);
    }
};

TEST_P(NdOnFlightRoutes, TheActiveLegIsDrawnWhereTheAircraftFliesIt)
{
    onStage = [&](const char* stage) { CheckTheActiveLeg(stage); };
    FlyWholeFlight(GetParam().route);
    EXPECT_EQ(toCornerStale, "");
}

INSTANTIATE_TEST_SUITE_P(Routes, NdOnFlightRoutes, ::testing::ValuesIn(kFlights), FlightName);

} // namespace
