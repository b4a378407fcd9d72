// A waypoint put in the middle of the leg holding the T/D in the cruise, each
// a whole flight through the panels to the touchdown: the ident typed on the
// left key of the line after the T/D (a place/distance along the plan too), or
// entered as LAT REV NEXT WPT at the fix before it. The T/D leaves with that leg, the plan and the DEST distance
// follow the fixes at every frame, the discontinuity the insertion leaves is
// cleared, and the predictions put the T/D back on the new path.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "navdb/NavFcns.h"
#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct FlightTypedWaypoint : FlightFixture {
    FlightTypedWaypoint() : FlightFixture("FlightTypedWaypointTest") {}

    // From the insertion on, at every step: how far the DEST distance stood
    // from the distance along the fixes, beyond what the aircraft flew since
    // the plan's cycle last summed it (it holds between two sums), and how far
    // the plan ran out of its way to reach a predicted point beyond the TO.
    bool watching = false;
    double shownM = -1.0;
    double shownAt = 0.0;
    std::array<double, 3> alongBefore{}; // m, along the fixes at this step and the two before
    double worstDestinationM = 0.0;
    std::string worstDestinationAt;
    double worstDetourM = 0.0;
    std::string worstDetourAt;
    double topOfDescentGone = -1.0; // s, when the T/D left the plan, and when it was back
    double topOfDescentBack = -1.0;
    void ModelStep() override
    {
        FlightFixture::ModelStep();
        NoteNearest();
        if (!watching)
            return;
        const double destination = dlg->GetAircraftModel().GetDualFmc()->GetActiveData().DistanceToDestination;
        if (destination != shownM) {
            shownM = destination;
            shownAt = time;
        }
        const double flown = (time - shownAt) * sim->Record(FmsInputs).Irs[0].GroundSpeed;
        // An edit comes between the plan's frames: the DEST distance shows it
        // at the plan's next frame, a step or two later.
        const double along = AlongTheFixes();
        alongBefore = {along, alongBefore[0], alongBefore[1]};
        double off = 1e9;
        for (double a : alongBefore)
            off = std::min(off, std::fabs(destination - a) - flown);
        if (off > worstDestinationM) {
            worstDestinationM = off;
            worstDestinationAt = std::to_string(time) + " s: " + std::to_string(destination) + " m shown, " +
                                 std::to_string(along) + " m along, TO " + ToWaypoint() + "\n" + PlanText();
        }
        const bool topOfDescent = Route().FindWayPointOfType(TOD_WAYPOINT) > 1;
        if (!topOfDescent && topOfDescentGone < 0.0)
            topOfDescentGone = time;
        if (topOfDescent && topOfDescentGone >= 0.0 && topOfDescentBack < 0.0)
            topOfDescentBack = time;
        const double detour = WorstDetour();
        if (detour > worstDetourM) {
            worstDetourM = detour;
            worstDetourAt = std::to_string(time) + " s: " + PlanText();
        }
    }

    static LonLatPosition At(const CWayPoint* w) { return LonLatPosition{w->GetLongitude(), w->GetLatitude(), 0.0}; }
    static bool IsFix(const CWayPoint* w) { return !w->IsPredictedPoint() && w->GetType() != DISC_WAYPOINT; }
    // From the aircraft over the TO and the fixes to the destination.
    double AlongTheFixes()
    {
        CRouteManager& route = Route();
        const FmsInputBlock& in = sim->Record(FmsInputs);
        LonLatPosition from{in.PresentLongitude, in.PresentLatitude, 0.0};
        double along = 0.0;
        for (int slot = 1; slot < route.WayPointCount(); ++slot) {
            const CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr || (slot > 1 && !IsFix(w)))
                continue;
            along += GreatCircleDistance(from, At(w));
            from = At(w);
            if (w == route.GetDestinationWaypoint())
                break;
        }
        return along;
    }
    // The detour (m) through each predicted point beyond the TO from the fix before it to the fix after it.
    double WorstDetour()
    {
        CRouteManager& route = Route();
        const int n = route.WayPointCount();
        double worst = 0.0;
        for (int slot = 2; slot < n; ++slot) {
            const CWayPoint* p = route.GetWayPoint(slot);
            if (p == nullptr || !p->IsPredictedPoint())
                continue;
            int before = slot - 1;
            while (before > 0 && !IsFix(route.GetWayPoint(before)))
                --before;
            int after = slot + 1;
            while (after < n && !IsFix(route.GetWayPoint(after)))
                ++after;
            if (after >= n)
                continue;
            const LonLatPosition a = At(route.GetWayPoint(before));
            const LonLatPosition b = At(route.GetWayPoint(after));
            worst = std::max(worst,
                             GreatCircleDistance(a, At(p)) + GreatCircleDistance(At(p), b) - GreatCircleDistance(a, b));
        }
        return worst;
    }
    // The plan's lines after the FROM to the destination: its waypoints and
    // discontinuities, with the predicted points among them when asked.
    std::vector<std::string> Lines(bool predicted = false)
    {
        std::vector<std::string> names;
        CRouteManager& route = Route();
        for (int slot = 1; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot)) {
                if (predicted || !w->IsPredictedPoint())
                    names.emplace_back(w->GetName());
                if (w == route.GetDestinationWaypoint())
                    break;
            }
        return names;
    }
    // The names between `from` and `to` in `lines` ("?" when either is missing).
    static std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& from,
                                            const std::string& to)
    {
        const auto a = std::find(lines.begin(), lines.end(), from);
        const auto b = a == lines.end() ? lines.end() : std::find(a + 1, lines.end(), to);
        if (b == lines.end())
            return {"?"};
        return std::vector<std::string>(a + 1, b);
    }
    // The F-PLN's lines as the screen shows them, their first word.
    std::vector<std::string> ScreenIdents()
    {
        std::vector<std::string> idents;
        for (int l = 0; l < 5; ++l) {
            const std::string line = DataLine(l);
            idents.push_back(line.substr(0, line.find(' ')));
        }
        return idents;
    }
    static std::string Joined(const std::vector<std::string>& names)
    {
        std::string text;
        for (const std::string& n : names)
            text += n + " ";
        return text;
    }

    // The waypoint put in, flown to between the two fixes of the leg it split, and passed close by.
    void ExpectFlownBetween(const std::string& previous, const std::string& next)
    {
        const auto from = std::find(toSeen.begin(), toSeen.end(), previous);
        const auto seen = std::find(from, toSeen.end(), typed);
        ASSERT_NE(seen, toSeen.end()) << typed << " flown to after " << previous;
        EXPECT_NE(std::find(seen, toSeen.end(), next), toSeen.end()) << next << " after " << typed;
        std::printf("%s: %s passed %.2f NM from it\n", tableRow.flight.c_str(), typed.c_str(), nearestNm);
        EXPECT_LT(nearestNm, 2.0) << typed << " passed";
    }
    // Where the aircraft came nearest to the waypoint put in while it was the TO.
    std::string typed;
    ProfilePoint typedAt;
    double nearestNm = 1e9;
    void NoteNearest()
    {
        if (!typed.empty() && typed == ToWaypoint())
            nearestNm = std::min(nearestNm, NmBetween(HereNow(), typedAt));
    }

    // `ident` put in the middle of the leg holding the T/D, between
    // `previous` and `next`: typed on the line of `next`, or as LAT REV
    // NEXT WPT at `previous` and INSERT. After it the F-PLN runs `previous`,
    // `ident`, the discontinuity, `next`, without the T/D, and the rest as it
    // was. The discontinuity cleared, the T/D comes back, on one of the two
    // new legs. A place/distance along the plan (`placeDistance`, the point
    // named `ident`) goes in on the leg itself, with no discontinuity.
    enum class Entry { kTypedOnTheLine, kLatRevNextWaypoint };
    void InsertAcrossTheTopOfDescent(Entry entry, const std::string& ident, double latitude, double longitude,
                                     const std::string& placeDistance = "")
    {
        const bool alongThePlan = !placeDistance.empty();
        const std::string entered = alongThePlan ? placeDistance : ident;
        ASSERT_TRUE(RunUntil(60.0, [&] { return Route().FindWayPointOfType(TOD_WAYPOINT) > 1; })) << PlanText();
        const std::vector<std::string> before = Lines(true);
        const std::vector<std::string> beforeFixes = Lines();
        const auto td = std::find(before.begin(), before.end(), "(T/D)");
        ASSERT_TRUE(td != before.begin() && td != before.end() && td + 1 != before.end()) << Joined(before);
        const std::string previous = *(td - 1);
        const std::string next = *(td + 1);
        ASSERT_EQ(Between(before, previous, next), std::vector<std::string>{"(T/D)"}) << Joined(before);
        std::printf("%s: the T/D between %s and %s; %s (%.5f %.5f) %s\n", tableRow.flight.c_str(), previous.c_str(),
                    next.c_str(), entered.c_str(), latitude, longitude,
                    entry == Entry::kTypedOnTheLine ? ("typed on " + next + "'s line").c_str()
                                                    : ("LAT REV NEXT WPT at " + previous).c_str());
        trace << "before " << Joined(before) << "\n";

        int line = -1;
        std::vector<std::string> screenBefore;
        if (entry == Entry::kTypedOnTheLine) {
            Page(kFPlan);
            Run(1.0);
            ClearScratchpad();
            // On a line with the T/D above it and room below for the discontinuity the entry brings.
            for (int i = 0; i < 30 && ((line = LineWith(next, 1)) < 2 || line > 3); ++i)
                Slew(1);
            ASSERT_TRUE(line >= 2 && line <= 3) << next << "\n" << Screen();
            screenBefore = ScreenIdents();
            ASSERT_EQ(screenBefore[line - 1], "(T/D)") << Screen();
        } else {
            ASSERT_NO_FATAL_FAILURE(LatRevAt(previous));
        }
        TakePicture("before " + ident + " put in");
        worstDestinationM = worstDetourM = 0.0;
        shownM = topOfDescentGone = topOfDescentBack = -1.0;
        alongBefore.fill(AlongTheFixes());
        watching = true;
        if (entry == Entry::kTypedOnTheLine) {
            ASSERT_NO_FATAL_FAILURE(Enter(entered, line + 1));
        } else {
            ASSERT_NO_FATAL_FAILURE(Enter(entered, 9)); // NEXT WPT
            Run(1.0);
            trace << Screen();
            ASSERT_NE(Screen().find("TEMPY"), std::string::npos) << Screen();
            ASSERT_TRUE(RunUntil(5.0, [&] { return Route().FindWayPointOfType(TOD_WAYPOINT) < 0; })) << PlanText();
            Lsk(12); // INSERT
            Run(1.0);
            line = LineWith(ident, 1);
            ASSERT_GE(line, 1) << Screen();
        }
        trace << Screen() << PlanText();
        TakePicture("F-PLN after " + ident + " put in");

        // Line by line: the waypoints in order, the new one and the
        // discontinuity in front of the line's; on the leg split nothing else,
        // the T/D gone with it.
        std::vector<std::string> expected = beforeFixes;
        std::vector<std::string> inserted{ident, "---"};
        if (alongThePlan)
            inserted.pop_back();
        expected.insert(std::find(expected.begin(), expected.end(), next), inserted.begin(), inserted.end());
        EXPECT_EQ(Lines(), expected) << Joined(Lines(true));
        // With no discontinuity the predictions may already have put the T/D
        // back on one of the new legs: that is checked once they have.
        if (!alongThePlan) {
            EXPECT_EQ(Between(Lines(true), previous, next), inserted) << Joined(Lines(true));
        }
        // On the screen: typed on `next`'s line, `ident` takes the T/D's
        // line, the discontinuity follows, then `next`; the line above stays.
        const int at = entry == Entry::kTypedOnTheLine ? line - 1 : line;
        const std::vector<std::string> screenAfter = ScreenIdents();
        EXPECT_EQ(screenAfter[at], ident) << Screen();
        if (at >= 1) {
            EXPECT_EQ(screenAfter[at - 1], previous) << Screen();
        }
        if (!screenBefore.empty()) {
            EXPECT_EQ(screenAfter[at - 1], screenBefore[at - 1]) << Screen();
        }
        int nextLine = alongThePlan ? at + 1 : at + 2;
        if (alongThePlan && nextLine <= 4 && DataLine(nextLine).rfind("(T/D)", 0) == 0)
            ++nextLine;
        if (!alongThePlan && at + 1 <= 4) {
            EXPECT_NE(DataLine(at + 1).find("DISCONTINUITY"), std::string::npos) << Screen();
        }
        if (nextLine <= 4) {
            EXPECT_EQ(DataLine(nextLine).substr(0, next.size()), next) << Screen();
        }

        if (!alongThePlan) {
            ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
            expected.erase(std::find(expected.begin(), expected.end(), "---"));
            EXPECT_EQ(Lines(), expected) << Joined(Lines(true));
        } else if (const CWayPoint* w = Route().GetWayPoint(Route().FindWaypointByName(ident.c_str())); w) {
            // Where the place/distance put it: on the leg, the distance along the plan from the place.
            latitude = w->GetLatitude();
            longitude = w->GetLongitude();
        }
        // The predictions place the T/D again, on the new path.
        ASSERT_TRUE(RunUntil(60.0, [&] { return Route().FindWayPointOfType(TOD_WAYPOINT) > 1; })) << PlanText();
        Run(5.0);
        watching = false;
        const std::vector<std::string> after = Lines(true);
        trace << "after " << Joined(after) << "\n";
        EXPECT_EQ(Lines(), expected) << Joined(after);
        const std::vector<std::string> firstLeg = Between(after, previous, ident);
        const std::vector<std::string> secondLeg = Between(after, ident, next);
        const std::vector<std::string> td1{"(T/D)"};
        EXPECT_TRUE((firstLeg.empty() && secondLeg == td1) || (firstLeg == td1 && secondLeg.empty())) << Joined(after);
        const double backAfter = topOfDescentBack - topOfDescentGone;
        std::printf("%s: the T/D gone with the entry, back %.2f s (%.0f frames) later between %s and %s; from the "
                    "entry on the DEST distance at most %.0f m off the fixes' beyond what was flown since its last "
                    "sum, a predicted point at most %.0f m off its leg\n",
                    tableRow.flight.c_str(), backAfter, backAfter / kDt,
                    firstLeg.empty() ? ident.c_str() : previous.c_str(),
                    firstLeg.empty() ? next.c_str() : ident.c_str(), worstDestinationM, worstDetourM);
        EXPECT_GE(topOfDescentGone, 0.0) << "the T/D gone with the leg it stood on";
        EXPECT_GT(backAfter, 0.0);
        EXPECT_LT(backAfter, 10.0) << "s, the T/D placed again";
        EXPECT_LT(worstDestinationM, 500.0) << "m, the DEST distance off the plan's\n" << worstDestinationAt;
        EXPECT_LT(worstDetourM, 200.0) << "m, a predicted point off its leg\n" << worstDetourAt;

        typed = ident;
        typedAt = ProfilePoint{latitude, longitude, -1.0, true};
        Page(kProg);
        Run(5.0);
        HoldToThePredictionNow(("after " + ident + " put in").c_str());
    }

    // LFPG to LSZH on the company route (BSN UQ220 KOTUN UL613 RIPUS N850
    // GERSA) from 27R on BSN1B at FL310 to the ILS 28, as the matrix flies
    // it. In the cruise the T/D stands between LUL and NATLI: `entered` (the
    // waypoint `ident`, or a place/distance naming it) is typed on NATLI's
    // line, and the flight goes on to touchdown through it.
    void FlyToLszhTypingOnNatlisLine(const char* flight, const std::string& entered, const std::string& ident,
                                     double latitude, double longitude, const std::string& placeDistance = "")
    {
        const FlightCase c = FlightFixture::LfpgToLszhFrom27rToIls28();
        tableRow.flight = flight;
        tableRow.route = "LFPG-LSZH co. route";
        tableRow.procedures = "27R BSN1B, GERS1A ILS28, " + entered + " typed on NATLI's line in the cruise";
        ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
            ASSERT_NO_FATAL_FAILURE(
                InsertAcrossTheTopOfDescent(Entry::kTypedOnTheLine, ident, latitude, longitude, placeDistance));
            EXPECT_EQ(sim->Get(FmgsPhase), 4) << "in the cruise";
        }));
        ExpectFlownBetween("LUL", "NATLI");
    }
};

// ALTIK, a fix 5.6 NM north of the leg from LUL to NATLI, 17 NM before
// NATLI, typed on NATLI's line in the cruise to LSZH.
TEST_F(FlightTypedWaypoint, InTheCruiseOnTheLineAfterTheTopOfDescentToTouchdown)
{
    FlyToLszhTypingOnNatlisLine("AltikTypedAfterTheTdLfpgLszh", "ALTIK", "ALTIK", 47.649639, 7.130639);
}

// LFPG to EGLL on the company route (MTD UN874 KOPOR UT426 DIMAL UT420
// TIGER) from 26R on MTD1A at FL270 to the ILS 27R on BIG1E, as the matrix
// flies it (and named after it: the same path allowance, +688 ft at BIG at
// the end of BIG1E). In the cruise the T/D stands 3 NM past ALESO on the leg
// to TIGER, the STAR's first fix; at ALESO, LAT REV, NEXT WPT MOVAD (a fix
// 4 NM south-west of that leg, 24 NM along it) and INSERT: the new waypoint
// goes in on the T/D's own slot, the temporary plan without the T/D, and the
// T/D comes back on the new path once it is inserted. (Here the predictions
// take the T/D off in the step of the entry as well: the flight holds the way
// through the temporary plan to the landing, the pages' own test the taking
// off.)
TEST_F(FlightTypedWaypoint, AsTheNextWaypointBeforeTheTopOfDescentToTouchdown)
{
    tableRow.flight = "Lfpg26rMtd1aToEgllBig1eIls27rMovadNextWpt";
    tableRow.route = "LFPG-EGLL co. route";
    tableRow.procedures = "26R MTD1A, BIG1E ILS27R, LAT REV ALESO NEXT WPT MOVAD in the cruise";
    FlightCase c = FlightFixture::EgllToLfpgOnTheCompanyRoute("26R", "MTD1A", "BIG1E", "27R", "FL270", 27000);
    c.origin = "LFPG";
    c.destination = "EGLL";
    c.originLatitude = 49.01;
    c.flightNumber = "KST02";
    c.efobShare = 0.085; // the matrix flight's: the prediction's fuel-flow model's share
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
        ASSERT_NO_FATAL_FAILURE(InsertAcrossTheTopOfDescent(Entry::kLatRevNextWaypoint, "MOVAD", 50.811389, 0.696111));
        EXPECT_EQ(sim->Get(FmgsPhase), 4) << "in the cruise";
    }));
    ExpectFlownBetween("ALESO", "TIGER");
}

// "LUL/10", the point 10 NM along the plan from LUL, typed on NATLI's line
// in the cruise to LSZH: PD01 goes in on the leg holding the T/D, with no
// discontinuity, and takes the T/D off that leg until the predictions place
// it again on the new path.
TEST_F(FlightTypedWaypoint, APlaceDistanceInTheCruiseOnTheLineAfterTheTopOfDescentToTouchdown)
{
    FlyToLszhTypingOnNatlisLine("PlaceDistanceTypedAfterTheTdLfpgLszh", "LUL/10", "PD01", 0.0, 0.0, "LUL/10");
}

} // namespace
