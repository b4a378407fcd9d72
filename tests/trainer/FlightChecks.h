// What every whole flight must show, held against the flight's record: the
// aircraft under the autopilot below VMAX each second, the climb's predicted
// altitudes rising, a steady speed on the glide slope, and from the gate to
// the roll-out the phases, the plan sequenced, the STAR's constraints met, the
// ILS flown, the PFD's indications, the touchdown and the predictions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "FlightRecord.h"
#include "PredictionTable.h"
#include "navdb/AirportManager.h"

namespace flight {

struct FlightChecks : FlightRecord {
    explicit FlightChecks(std::string name) : FlightRecord(std::move(name)) {}

    // However it ended, a flight is held to what its MCDU told the pilot
    // before its line of the flight table is left.
    void TearDown() override
    {
        ExpectOnlyTheExpectedMessages();
        FlightRecord::TearDown();
    }
    // Every message the captain's MCDU showed or queued is one the flight
    // expects; each other one is listed where it came, up to its first few
    // times. Checked at the end, so that one fault does not hide the next.
    void ExpectOnlyTheExpectedMessages()
    {
        const std::string unexpected = UnexpectedMessages();
        std::string expected;
        for (const ExpectedMessage& e : expectedMessages) {
            std::string phases = kestro::StatusLines::PhaseOfFlightName(ToUnderlying(e.first));
            if (e.last != e.first)
                phases += std::string(" to ") + kestro::StatusLines::PhaseOfFlightName(ToUnderlying(e.last));
            expected += "  " + e.text + " in " + phases + (e.abovePath ? " above the path" : "") + ": " + e.why + "\n";
        }
        EXPECT_TRUE(unexpected.empty()) << "MCDU messages the flight does not expect:\n"
                                        << unexpected << "The messages it expects:\n"
                                        << expected;
    }

    // Each second under the autopilot: the CAS below the PFD's VMAX (when
    // the PFD shows one) and AP1 still engaged.
    void CheckSpeedAndAutopilot(int second)
    {
        const PfdOutputRecord& pfd = sim->Record(PfdOutputCaptain);
        if (pfd.maxSpeedStatus == 0) {
            ASSERT_LT(sim->Get(IndicatedAirspeed), pfd.maxSpeed) << "second " << second;
        }
        ASSERT_EQ(sim->Get(AutopilotEngaged1), 1) << "second " << second;
    }
    // Along the climb to the T/C the predicted altitudes never fall, the
    // SID's AT OR ABOVE constraints below them included.
    void ExpectClimbAltitudesRise()
    {
        CRouteManager& route = Route();
        const int topOfClimb = route.GetTopOfClimbSlot();
        ASSERT_GT(topOfClimb, 1) << PlanText();
        double previous = 0.0;
        for (int slot = 1; slot <= topOfClimb; ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot); w != nullptr && w->GetAltAtWpt() > 0.0) {
                EXPECT_GE(w->GetAltAtWpt(), previous - 1.0) << w->GetName() << "\n" << PlanText();
                previous = w->GetAltAtWpt();
            }
    }
    // The STAR's AT OR BELOW constraints of the plan, to be met where the
    // managed descent passes their fixes.
    void CollectAtOrBelowConstraints()
    {
        for (int slot = 1; slot < Route().WayPointCount(); ++slot)
            if (CWayPoint* w = Route().GetWayPoint(slot);
                w != nullptr && w->GetType() == STAR_WAYPOINT && w->GetAltConstraintType() == CSTR_BELOW)
                atOrBelow.push_back({w->GetName(),
                                     {w->GetLatitude(), w->GetLongitude(), -1.0, true},
                                     w->GetAltWindow() / kMetresPerFoot});
    }
    // After NEW DEST and after the new airport's ARRIVAL insertion (`when`),
    // with the F-PLN shown from its top: the plan is the new one's alone.
    // Each point's distance along it is its predecessor's and the leg between
    // them, up to the end of the plan at the new airport; the destination is
    // at the new airport's elevation; up to the T/D (or the gap of the NEW
    // DEST) every point is at the cruise level, and the F-PLN shows it so;
    // its destination line gives the distance along the plan to the runway.
    void ExpectTheNewPlanAlone(const FlightCase& c, const char* when)
    {
        SCOPED_TRACE(when);
        CRouteManager& route = Route();
        for (int k = 1; k < route.WayPointCount(); ++k) {
            CWayPoint* w = route.GetWayPoint(k);
            CWayPoint* before = route.GetWayPoint(k - 1);
            ASSERT_TRUE(w != nullptr && before != nullptr) << k;
            double leg = w->GetLegDistance();
            if (k == 1)
                leg = GreatCircleDistance(GeoPosition(before->GetLongitude(), before->GetLatitude()),
                                          GeoPosition(w->GetLongitude(), w->GetLatitude()));
            EXPECT_NEAR(w->GetCumulativeDistance(), before->GetCumulativeDistance() + leg, 1.0)
                << w->GetName() << " along the plan\n"
                << PlanText();
        }
        AirportManager airports;
        AirportRecord airport{};
        ASSERT_TRUE(airports.GetAirportByIdent(c.divertTo.c_str(), airport)) << c.divertTo;
        CWayPoint* destination = route.GetDestinationWaypoint();
        ASSERT_NE(destination, nullptr);
        EXPECT_EQ(std::string(destination->GetName()).substr(0, 4), c.divertTo);
        EXPECT_NEAR(destination->GetAltAtWpt(), airport.elevation, 1.0) << destination->GetName();
        const int end = route.FindWayPointOfType(END_OF_ROUTE_WAYPOINT);
        ASSERT_GT(end, route.GetDestinationSlot()) << PlanText();
        CWayPoint* marker = route.GetWayPoint(end);
        EXPECT_LT(NmBetween(ProfilePoint{marker->GetLatitude(), marker->GetLongitude(), -1.0, true},
                            ProfilePoint{airport.latitude, airport.longitude, -1.0, true}),
                  0.1)
            << "the end of the plan at " << c.divertTo;
        EXPECT_NEAR(marker->GetCumulativeDistance(), destination->GetCumulativeDistance(), 1.0);

        // The cruise, up to the T/D or the gap before the new airport; with
        // neither the descent is due at once.
        int last = route.GetTopOfDescentSlot();
        if (last <= 0)
            last = route.FindWaypointByName("---");
        std::vector<std::string> cruising;
        const double cruise = c.cruiseFeet * kMetresPerFoot;
        for (int k = 1; k < last; ++k) {
            CWayPoint* w = route.GetWayPoint(k);
            EXPECT_EQ(w->GetPhase(), POF_CRUISE) << w->GetName() << "\n" << PlanText();
            EXPECT_NEAR(w->GetTgtAlt(), cruise, 1.0) << w->GetName() << "'s target";
            EXPECT_NEAR(w->GetAltAtWpt(), cruise, 1.0) << w->GetName() << "'s predicted altitude";
            cruising.emplace_back(w->GetName());
        }
        char level[16];
        std::snprintf(level, sizeof level, "FL%03d", c.cruiseFeet / 100);
        for (int row = 0; row < 5; ++row) {
            const std::string line = DataLine(row);
            std::string name = line.substr(0, 8);
            name.erase(name.find_last_not_of(' ') + 1);
            if (std::find(cruising.begin(), cruising.end(), name) == cruising.end())
                continue;
            std::string altitude = line.substr(18);
            altitude.erase(0, altitude.find_first_not_of(' '));
            altitude.erase(altitude.find_last_not_of(' ') + 1);
            EXPECT_TRUE(altitude == "\"" || altitude == level) << name << " shows " << altitude << "\n" << Screen();
        }
        const std::string dest = DataLine(5);
        const size_t nm = dest.find("NM");
        ASSERT_NE(nm, std::string::npos) << Screen();
        const size_t from = dest.find_last_of(' ', nm) + 1;
        const double shown = std::atof(dest.substr(from, nm - from).c_str());
        EXPECT_NEAR(shown, destination->GetDistanceFromAircraft() * kNauticalMilesPerMetre, 1.0) << dest;
        trace << when << ": the plan the new destination's alone, " << cruising.size() << " points in the cruise\n";
    }
    // On the glide slope the speed never more than 2 kt below VLS, and once
    // settled in FULL within 2 kt of its target, the N1 steady: at most 3.5 %
    // in 15 s about its trend (the N1 answering a change of wind on the way
    // down to LSZH moves 2.7-2.9 % once; the autothrust that hunted swung
    // 25-28 % every 9 s).
    void ExpectASteadySpeedOnTheGlideSlope()
    {
        const std::string figures = glideSlope.Figures();
        trace << figures << "\n";
        std::printf("%s\n", figures.c_str());
        ASSERT_GT(glideSlope.captures, 0) << "G/S captured";
        EXPECT_GE(glideSlope.lowest, -2.0) << figures;
        EXPECT_GT(glideSlope.settledSeconds, 20.0) << figures;
        EXPECT_LE(glideSlope.speedOff, 2.0) << figures;
        EXPECT_LE(glideSlope.n1Swing, 3.5) << figures;
    }
    // Placed by Approach Reset: on the localiser course + 20 degrees, at the
    // whole thousand feet below the threshold elevation + 4000 ft, 30 km along
    // that heading before it meets the localiser, 2 to 5 NM before the
    // approach fix `fix`, below the glide slope there. Returns how far before
    // the threshold the heading meets the localiser and the approach fix lies
    // (NM), measured on the globe along the heading held: 30 km out a flat
    // frame is 0.3 NM off.
    struct LocaliserJoin {
        double join = 0.0, approachFix = 0.0;
    };
    LocaliserJoin ExpectPlacedToJoinTheLocaliser(const RunwayData& runway, const std::string& fix)
    {
        EXPECT_NEAR(AltitudeFeet(), std::floor((runway.elevation + 4000.0) / 1000.0) * 1000.0, 100.0);
        const double heading = sim->Get(Heading);
        EXPECT_NEAR(std::remainder(heading - runway.course - 20.0, 360.0), 0.0, 1.0);
        // The localiser's course is the one the heading was made from (the
        // receiver's, between the thresholds); its approach side lies behind it.
        const double approachSide = heading - 20.0 + 180.0;
        const LonLatPosition threshold{runway.longitude, runway.latitude, 0.0};
        const LonLatPosition here{sim->Get(Longitude), sim->Get(Latitude), 0.0};
        const auto fromTheCentreLine = [&](double along, double& before) {
            LonLatPosition x{};
            DestinationAlongHeading(&here, heading, along, &x);
            // The course from the threshold (the course at the far end of
            // the way from the point, turned round).
            const double off =
                TimesPiOver180(GreatCircleBetween(&x, &threshold, 1) * kDegreesPerRadian + 180.0 - approachSide);
            before = GreatCircleDistance(&threshold, &x) * std::cos(off) * kNauticalMilesPerMetre;
            return std::sin(off);
        };
        double before = 0.0, lower = 0.0, upper = 60000.0;
        const double side = fromTheCentreLine(lower, before);
        for (int i = 0; i < 60; ++i) {
            const double middle = 0.5 * (lower + upper);
            (fromTheCentreLine(middle, before) * side > 0.0 ? lower : upper) = middle;
        }
        EXPECT_NEAR(lower, 30000.0, 50.0) << "m along the heading to the localiser";
        LocaliserJoin at;
        at.join = before;
        const int slot = Route().FindWaypointByName(fix.c_str());
        CWayPoint* approachFix = slot >= 0 ? Route().GetWayPoint(slot) : nullptr;
        EXPECT_NE(approachFix, nullptr) << fix << " in the plan\n" << PlanText();
        if (approachFix != nullptr) {
            const LonLatPosition f{approachFix->GetLongitude(), approachFix->GetLatitude(), 0.0};
            at.approachFix = GreatCircleDistance(&threshold, &f) * kNauticalMilesPerMetre;
        }
        EXPECT_GE(at.join - at.approachFix, 2.0) << "NM before " << fix;
        EXPECT_LE(at.join - at.approachFix, 5.0) << "NM before " << fix;
        const double glideSlopeFeet =
            runway.elevation + 50.0 +
            at.join / kNauticalMilesPerMetre * kFeetPerMetre * std::tan(TimesPiOver180(runway.glideSlope));
        EXPECT_LT(AltitudeFeet(), glideSlopeFeet) << "below the glide slope where the heading meets the localiser";
        return at;
    }
    // Every waypoint of `plan` sequenced, in its order.
    void ExpectSequencedInOrder(const std::vector<std::string>& plan)
    {
        std::string sequenced;
        std::vector<std::string> seen;
        for (const std::string& name : toSeen) {
            sequenced += name + " ";
            if (std::find(plan.begin(), plan.end(), name) != plan.end() && (seen.empty() || seen.back() != name))
                seen.push_back(name);
        }
        EXPECT_EQ(seen, plan) << sequenced;
    }
    // On the ILS at 1000 ft, established on the localiser before the glide
    // slope, in the landing configuration; LAND and the flare, and the speed
    // held on the glide slope.
    void ExpectTheIlsApproachFlown(const Arrival& a)
    {
        EXPECT_TRUE(a.at1000);
        EXPECT_TRUE(a.loc && a.gs) << "LOC and G/S at 1000 ft";
        EXPECT_TRUE(a.locAtGlideSlope) << "established on the localiser before the glide slope";
        EXPECT_LT(std::fabs(a.locDeviation), 0.5) << "localiser deviation";
        EXPECT_LT(std::fabs(a.gsDeviation), 0.5) << "glide slope deviation";
        EXPECT_EQ(a.flaps, 4);
        EXPECT_TRUE(a.gear);
        EXPECT_TRUE(a.land) << "LAND";
        EXPECT_TRUE(a.retarded) << "FLARE";
        ExpectASteadySpeedOnTheGlideSlope();
    }
    // The wheels on the runway's touchdown zone (its first 900 m) on the
    // centre line: `along` and `across` m from the threshold and off the line.
    static void ExpectATouchdownInTheZone(double along, double across)
    {
        EXPECT_GT(along, 0.0) << "past the threshold";
        EXPECT_LT(along, 900.0) << "in the touchdown zone";
        EXPECT_LT(std::fabs(across), 10.0) << "on the centre line";
    }
    // What every whole flight must show once it has landed on `runway` and
    // rolled out: `a` the arrival flown, `plan` the waypoints to be sequenced
    // in order, `along` and `across` where the wheels touched (m from the
    // threshold, off the centre line).
    void ExpectWhatEveryFlightShows(const FlightCase& c, const RunwayData& runway, const Arrival& a,
                                    const std::vector<std::string>& plan, double along, double across)
    {
        // The roll-out: ROLL OUT, on the centre line under the autopilot.
        const double course = TimesPiOver180(runway.course);
        EXPECT_EQ(ApproachCell(), "ROLL OUT");
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1) << "the autopilot flies the roll-out";
        const double rollNorth = (sim->Get(Latitude) - runway.latitude) * 60.0 / kNauticalMilesPerMetre;
        const double rollEast = (sim->Get(Longitude) - runway.longitude) * 60.0 / kNauticalMilesPerMetre *
                                std::cos(TimesPiOver180(runway.latitude));
        EXPECT_LT(std::fabs(rollEast * std::cos(course) - rollNorth * std::sin(course)), 10.0)
            << "on the centre line 10 s after touchdown";

        // The phases in order, the approach phase by itself at the (DECEL).
        const std::vector<int> kPhases = {1, 2, 3, 4, 5, 6};
        std::vector<int> beforeTouchdown(phases.begin(), std::find(phases.begin(), phases.end(), 6));
        beforeTouchdown.push_back(6);
        EXPECT_EQ(beforeTouchdown, kPhases);
        EXPECT_GE(decelSequenced, 0.0) << "the (DECEL) sequenced";
        EXPECT_GE(approachPhase, 0.0) << "the approach phase";
        EXPECT_NEAR(approachPhase, decelSequenced, 2.0) << "the approach phase at the (DECEL)";
        // Every waypoint of the plan sequenced in plan order.
        ExpectSequencedInOrder(plan);
        // The managed descent meets the STAR's AT OR BELOW constraints where
        // the path passes each fix, at its point nearest to it.
        const double margin = c.atOrBelowMarginFeet;
        for (const Constraint& c : atOrBelow) {
            trace << c.name << " passed " << c.nearest << " NM off at " << c.altitude << " ft, at or below " << c.limit
                  << " ft\n";
            EXPECT_LT(c.nearest, 5.0) << c.name << " passed";
            EXPECT_LE(c.altitude, c.limit + margin) << c.name << " at or below " << c.limit << " ft";
        }
        // The descent speed limit met at its altitude in the first managed
        // descent, wherever the aircraft reached it against the path.
        EXPECT_GE(limitCrossingCas, 0.0) << "the descent limit altitude crossed in the managed descent";
        EXPECT_LE(limitCrossingCas, limitCrossingSpeed + c.limitCrossingMarginKnots)
            << "kt at the descent limit altitude";
        // The managed descent on its path, away from the pilot's own changes
        // of it: the largest deviations above and below within the bounds,
        // the deviation never jumping beyond the aircraft's own change nor
        // held on PROG without a leg to measure on, the profile never rising.
        trace << "path " << PathExtremeText(pathHighest) << ", " << PathExtremeText(pathLowest) << "\n";
        EXPECT_LE(pathHighest.feet, kHighestAbovePath) << "ft above the path at " << PathExtremeText(pathHighest);
        EXPECT_GE(pathLowest.feet, kLowestBelowPath) << "ft below the path at " << PathExtremeText(pathLowest);
        EXPECT_TRUE(vdevJumps.empty()) << ::testing::PrintToString(vdevJumps);
        EXPECT_TRUE(vdevHeld.empty()) << ::testing::PrintToString(vdevHeld);
        EXPECT_TRUE(profileClimbs.empty()) << ::testing::PrintToString(profileClimbs);
        // The cruise level reached.
        EXPECT_TRUE(flown.topOfClimb.set);
        ExpectTheIlsApproachFlown(a);
        // The PFD: V/DEV in the descent following the altitude error; on the
        // ILS the station, and each marker over its beacon.
        trace << "V/DEV shown " << a.vdevShown << " of " << a.descentSamples << " s, sign compared " << a.vdevCompared
              << " times\n";
        EXPECT_EQ(a.vdevMismatches, 0) << "V/DEV shown while the flight management's is valid";
        EXPECT_GT(a.vdevShown, a.descentSamples / 2) << "V/DEV along most of the descent";
        EXPECT_EQ(a.vdevAgrees, a.vdevCompared) << "the V/DEV's sign follows the altitude error";
        EXPECT_TRUE(a.stationShown) << "the ILS ident and frequency on the PFD";
        for (const Arrival::MarkerPassage& m : a.markers) {
            trace << m.name << " on " << m.on << " m, off " << m.off << " m before the threshold\n";
            EXPECT_NEAR(m.on, m.from, 150.0) << m.name;
            EXPECT_NEAR(m.off, m.to, 150.0) << m.name;
        }
        ExpectATouchdownInTheZone(along, across);
        // The destination line's distance follows the plan ahead through every
        // sequencing and every change the predictions make to the plan.
        EXPECT_LT(destinationDistanceStray, 1.0) << destinationDistanceStrayAt;

        // The predictions at take-off against the flight: the T/C and the T/D
        // within 5 NM of where they were flown, the fuel at the destination
        // within 3 % of FUEL PRED's EFOB, or the route's own bounds.
        std::printf("%s-%s: touchdown %.0f m past the threshold of %s, %.1f m off the centre line\n", c.origin.c_str(),
                    c.destination.c_str(), along, c.landingRunway.c_str(), across);
        PrintPredictions((c.origin + "-" + c.destination).c_str());
        ASSERT_TRUE(predicted.topOfClimb.set && flown.topOfClimb.set);
        // The row of the prediction table, held to the route's bounds.
        const PredictionRow row = HeldPredictionRow();
        PrintPredictionRow(row);
        tableRow.prediction = row;
        tableRow.efobBound = c.efobShare;
        CheckPredictionRow(row, {c.topOfClimbNm, c.topOfDescentNm, c.efobShare, c.flightTimeShare, c.topOfDescentAhead,
                                 fuelAndTimePredicted});
    }
};

} // namespace flight
