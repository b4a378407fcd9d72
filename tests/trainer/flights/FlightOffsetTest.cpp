// A lateral offset flown in the cruise, a whole flight through the panels:
// LAT REV on the F-PLN's first line (the FROM) opens LAT REV FROM PPOS, R5
// on its OFFSET field, INSERT; the aircraft joins the offset track and flies
// it while the ND draws it beside the route; the pilot clears it, the
// aircraft rejoins the route and flies on to the touchdown. Left in, the
// offset ends by itself where its path meets the arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cockpit/NavPanel.h"
#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/NdRouteState.h"
#include "trainer/FlightFixture.h"
#include "trainer/ResourcePictures.h"

namespace {
using namespace flight;

constexpr double kOffsetNm = 5.0;    // R5
constexpr double kOnTrackNm = 0.5;   // within this of the offset track, or of the route
constexpr double kJoinedNm = 0.2;    // the offset track joined, or the route
constexpr double kFlownOffset = 180; // s flown on the offset track before it is cleared
constexpr double kRejoinNm = 15.0;   // at least this far from the TO when it is cleared

// How the pilot takes the offset away.
enum class Clear { kClr, kZero, kLeftIn };

struct FlightOffset : FlightFixture {
    FlightOffset() : FlightFixture("FlightOffsetTest") {}

    // The captain's ND gathers the route every step, as the window's paint
    // does; an offset left in is followed to where it ends.
    void ModelStep() override
    {
        FlightFixture::ModelStep();
        dlg->GetDisplayManager().GetNdRoute().ReadFrame(sim->Record(NdFmsArea));
        CaptainNd().UpdatePage(sim->Record(NdDataRecords[0]).Bytes());
        if (end.followed)
            FollowTheOffsetsEnd();
    }
    // Where an offset left in ended, and the arrival flown after it.
    struct OffsetEnd {
        bool followed = false;
        bool active = true;
        bool activeAtTheTopOfDescent = false;
        std::string endedWithTheTo; // the TO when it ended
        double endedAtFeet = 0.0;
        std::string arrival; // a fix of the arrival
        double arrivalSequencedAt = -1.0;
        double widestOnTheArrival = 0.0; // NM off the route, from 30 s past `arrival` for 120 s
    } end;
    void FollowTheOffsetsEnd()
    {
        const bool active = dlg->GetAircraftModel().GetDualFmc()->GetActiveData().OffsetActive;
        if (std::string(ToWaypoint()) == "(T/D)" && active)
            end.activeAtTheTopOfDescent = true;
        if (end.active && !active) {
            end.endedWithTheTo = ToWaypoint();
            end.endedAtFeet = AltitudeFeet();
            trace << "the offset ended, TO " << end.endedWithTheTo << " at " << end.endedAtFeet << " ft\n"
                  << PlanText();
        }
        end.active = active;
        if (end.arrivalSequencedAt < 0.0 && Route().GetWayPoint(0) != nullptr &&
            end.arrival == Route().GetWayPoint(0)->GetName())
            end.arrivalSequencedAt = time;
        if (end.arrivalSequencedAt > 0.0 && time - end.arrivalSequencedAt > 30.0 &&
            time - end.arrivalSequencedAt < 150.0)
            end.widestOnTheArrival = std::max(end.widestOnTheArrival, std::fabs(NmRightOfTheRoute()));
    }

    // The route as it stood before the offset: each waypoint's own position from the FROM on.
    std::vector<ProfilePoint> route;
    void KeepTheRoute()
    {
        route.clear();
        for (int slot = 0; slot < Route().WayPointCount(); ++slot)
            if (CWayPoint* w = Route().GetWayPoint(slot); w != nullptr && !w->IsEndOfRoute())
                route.push_back(ProfilePoint{w->GetLatitude(true), w->GetLongitude(true), -1.0, true});
    }
    // NM right of the route (negative left), against the leg the aircraft is abeam of.
    double NmRightOfTheRoute() const
    {
        const ProfilePoint p = HereNow();
        const double scale = std::cos(TimesPiOver180(p.latitude));
        double nearest = 1e9;
        for (size_t i = 1; i < route.size(); ++i) {
            // The leg from a to b in NM east and north of the aircraft.
            const double ax = (route[i - 1].longitude - p.longitude) * 60.0 * scale;
            const double ay = (route[i - 1].latitude - p.latitude) * 60.0;
            const double dx = (route[i].longitude - route[i - 1].longitude) * 60.0 * scale;
            const double dy = (route[i].latitude - route[i - 1].latitude) * 60.0;
            const double length = std::hypot(dx, dy);
            const double along = length > 0.0 ? -(ax * dx + ay * dy) / length : -1.0;
            if (along < 0.0 || along > length)
                continue;
            const double right = (dy * -ax - dx * -ay) / length;
            if (std::fabs(right) < std::fabs(nearest))
                nearest = right;
        }
        return nearest;
    }

    // The EFIS panel's knob turned to a position by a click in its cell.
    void TurnEfisKnob(const KnobClass& knob, int position)
    {
        RECT zone{};
        knob.GetZoneRect(&zone, position);
        Click(knob.GetX() + (zone.left + zone.right) / 2, knob.GetY() + (zone.top + zone.bottom) / 2);
    }
    // The route as the captain's ND in ARC draws it now: the NM of the
    // aircraft from the active leg (the first green line), and each dashed
    // green line (the route beside an offset path) by the NM it lies right
    // of the solid green leg drawn parallel to it.
    struct NdRoute {
        bool activeLeg = false;
        double fromActiveLegNm = 1e9;
        std::vector<double> dashedRightNm;
        int dashed = 0;
    };
    NdRoute DrawnRoute()
    {
        NdMapPage& page = CaptainNd().Display().Arc();
        const std::vector<plat::DrawRecord> records = DrawnMapRoute(page);
        const double nmPerPixel =
            static_cast<double>(NdData(sim->Record(NdDataRecords[0])).rangeNm) / page.GetRoseRadius();
        // Pixels right of the line through a and b, screen y downwards.
        const auto right = [](const plat::DrawRecord& l, double x, double y) {
            const double ax = l.points[0].x, ay = l.points[0].y, bx = l.points[1].x, by = l.points[1].y;
            return ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / std::max(1.0, std::hypot(bx - ax, by - ay));
        };
        const auto direction = [](const plat::DrawRecord& l) {
            return std::atan2(l.points[1].y - l.points[0].y, l.points[1].x - l.points[0].x);
        };
        NdRoute r;
        std::vector<plat::DrawRecord> solid, dashed;
        for (const plat::DrawRecord& l : records) {
            if (l.kind != plat::DrawKind::Line || l.penColour != RGB(0, 255, 0) || l.points.size() != 2)
                continue;
            const bool isSolid = l.penStyle == PS_SOLID;
            if (solid.empty() && dashed.empty() && isSolid) {
                r.activeLeg = true;
                r.fromActiveLegNm = std::fabs(right(l, page.GetRoseCentreX(), page.GetRoseCentreY())) * nmPerPixel;
            }
            if (std::hypot(l.points[1].x - l.points[0].x, l.points[1].y - l.points[0].y) < 10.0)
                continue;
            (isSolid ? solid : dashed).push_back(l);
        }
        r.dashed = static_cast<int>(dashed.size());
        // Each dashed line against the nearest solid one parallel to it.
        const auto middle = [](const plat::DrawRecord& l) {
            return std::pair<double, double>{(l.points[0].x + l.points[1].x) / 2.0,
                                             (l.points[0].y + l.points[1].y) / 2.0};
        };
        for (const plat::DrawRecord& d : dashed) {
            const auto [x, y] = middle(d);
            const plat::DrawRecord* nearest = nullptr;
            double nearestPixels = 1e9;
            for (const plat::DrawRecord& s : solid) {
                const auto [sx, sy] = middle(s);
                if (std::fabs(std::remainder((direction(d) - direction(s)) * kDegreesPerRadian, 360.0)) < 3.0 &&
                    std::hypot(sx - x, sy - y) < nearestPixels) {
                    nearest = &s;
                    nearestPixels = std::hypot(sx - x, sy - y);
                }
            }
            if (nearest != nullptr)
                r.dashedRightNm.push_back(right(*nearest, x, y) * nmPerPixel);
        }
        return r;
    }

    // The CLR key onto an empty scratchpad: "CLR" to be entered.
    void ClrIntoTheScratchpad()
    {
        ClearScratchpad();
        ClickMcdu(254, 450);
        ASSERT_EQ(Scratchpad(), "CLR");
    }
    // F-PLN, then the left key of its first line: LAT REV FROM PPOS.
    void LatRevFromTheFirstLine()
    {
        Page(kFPlan);
        Run(1.0);
        const std::string from = Route().GetWayPoint(0)->GetName();
        ASSERT_EQ(DataLine(0).substr(0, from.size()), from) << Screen();
        Lsk(1);
        Run(0.5);
        trace << Screen();
        ASSERT_EQ(DataLine(0).substr(15), "FIX INFO>") << Screen();
        ASSERT_NE(Screen().find("LAT REV FROM PPOS"), std::string::npos) << Screen();
        ASSERT_NE(Screen().find("OFFSET"), std::string::npos) << Screen();
    }

    // In the cruise once `from` is the FROM: R5 inserted from LAT REV FROM
    // PPOS, the offset track joined and flown for three minutes; then taken
    // away as `clear` says and the route rejoined.
    void FlyAnOffset(const std::string& from, Clear clear)
    {
        ASSERT_TRUE(RunUntil(1200.0, [&] { return from == Route().GetWayPoint(0)->GetName(); })) << PlanText();
        Run(10.0);
        ASSERT_EQ(sim->Get(FmgsPhase), 4) << "in the cruise";
        const double toNm = Route().GetDistanceToTo() * kNauticalMilesPerMetre;
        ASSERT_GT(toNm, kOffsetNm) << "the TO far enough for the offset";
        KeepTheRoute();
        trace << "offset from " << from << ", the TO " << ToWaypoint() << " " << toNm << " NM ahead\n" << PlanText();
        CNavPanel& efis = dlg->GetCockpitManager().GetEfisPanel();
        TurnEfisKnob(efis.GetModeKnob(), 1);  // ARC
        TurnEfisKnob(efis.GetRangeKnob(), 7); // 20 NM

        ASSERT_NO_FATAL_FAILURE(LatRevFromTheFirstLine());
        ASSERT_NO_FATAL_FAILURE(Enter("R5", 2));
        Run(0.5);
        trace << Screen();
        EXPECT_EQ(DataLine(1).substr(0, 6), "  R5  ") << "the offset waiting, in yellow\n" << Screen();
        EXPECT_EQ(DataLine(5), "<-ERASE          INSERT*") << Screen();
        EXPECT_FALSE(Route().GetToWaypoint()->IsOffset()) << "the plan unchanged until INSERT";
        Lsk(12);
        Run(0.5);
        trace << Screen() << PlanText();
        ASSERT_NE(Screen().find("FROM   OFST"), std::string::npos) << "the F-PLN after INSERT\n" << Screen();
        ASSERT_TRUE(Route().GetToWaypoint()->IsOffset());
        const double insertedAt = time;
        // The flight is held to the predictions made for the offset path.
        Run(5.0);
        HoldToThePredictionNow("offset inserted, in cruise");

        // The offset track joined on an offset leg (past the TO the join led
        // to), then flown: three minutes on end within 0.5 NM of it. A turn
        // that swings the aircraft wider on the way in starts them again.
        double joinedAt = -1.0, widest = 0.0;
        int swungOut = 0;
        bool drawn = false;
        for (int second = 0; second < 900; ++second) {
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            Run(1.0);
            const double off = NmRightOfTheRoute() - kOffsetNm;
            if (joinedAt < 0.0) {
                if (std::fabs(off) < kJoinedNm && Route().GetWayPoint(0)->IsOffset())
                    joinedAt = time;
                continue;
            }
            if (std::fabs(off) >= kOnTrackNm) {
                trace << "off the offset track by " << off << " NM " << time - joinedAt << " s after joining it, TO "
                      << ToWaypoint() << "\n";
                ASSERT_FALSE(drawn) << "off the offset track once flown on it, TO " << ToWaypoint();
                ++swungOut;
                joinedAt = -1.0;
                widest = 0.0;
                continue;
            }
            widest = std::max(widest, std::fabs(off));
            if (!drawn && time - joinedAt > 60.0) {
                // The ND draws the offset track through the aircraft and the route, dashed, 5 NM left of it.
                const NdRoute nd = DrawnRoute();
                trace << "ND on the offset track: the aircraft " << nd.fromActiveLegNm << " NM from the active leg, "
                      << nd.dashed << " dashed lines\n";
                EXPECT_TRUE(nd.activeLeg);
                EXPECT_LT(nd.fromActiveLegNm, kOnTrackNm);
                ASSERT_FALSE(nd.dashedRightNm.empty()) << "the route beside the offset track";
                for (double right : nd.dashedRightNm)
                    EXPECT_NEAR(right, -kOffsetNm, 0.5) << "the route drawn left of the offset track";
                TakePicture("offset");
                drawn = true;
            }
            // Cleared on a leg long enough to lead back onto the route before
            // its turn, or on the last leg of the offset path.
            const CWayPoint* after = Route().GetWayPoint(2);
            if (time - joinedAt >= kFlownOffset &&
                (Route().GetDistanceToTo() * kNauticalMilesPerMetre > kRejoinNm || !after || !after->IsOffset()))
                break;
        }
        ASSERT_GE(joinedAt, 0.0) << "the offset track joined";
        ASSERT_GE(time - joinedAt, kFlownOffset);
        ASSERT_TRUE(drawn);
        std::printf(
            "%s, offset R5 from %s: joined %.0f s after INSERT (%d swing out), flown %.0f s at most %.2f NM off "
            "its track\n",
            tableRow.flight.c_str(), from.c_str(), joinedAt - insertedAt, swungOut, time - joinedAt, widest);
        EXPECT_LE(swungOut, 1) << "the offset track joined";
        if (clear == Clear::kLeftIn)
            return;

        // Taken away on the OFFSET field.
        ASSERT_NO_FATAL_FAILURE(LatRevFromTheFirstLine());
        EXPECT_EQ(DataLine(1).substr(0, 6), "  R5  ") << Screen();
        if (clear == Clear::kClr) {
            ASSERT_NO_FATAL_FAILURE(ClrIntoTheScratchpad());
            Did("CLR on L2");
            PressLineKey(2);
        } else {
            ASSERT_NO_FATAL_FAILURE(Enter("L0", 2));
        }
        Run(0.5);
        trace << Screen() << PlanText();
        EXPECT_EQ(DataLine(1).substr(0, 6), " [  ] ") << Screen();
        Page(kFPlan);
        Run(1.0);
        EXPECT_EQ(Screen().find("OFST"), std::string::npos) << Screen();
        EXPECT_FALSE(Route().GetToWaypoint()->IsOffset());
        const double clearedAt = time;
        double rejoinedAt = -1.0;
        for (int second = 0; second < 900 && (rejoinedAt < 0.0 || time - rejoinedAt < 60.0); ++second) {
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            Run(1.0);
            const double off = NmRightOfTheRoute();
            if (rejoinedAt < 0.0) {
                if (std::fabs(off) < kJoinedNm)
                    rejoinedAt = time;
                continue;
            }
            ASSERT_LT(std::fabs(off), kOnTrackNm) << second << " s after the offset was cleared";
        }
        ASSERT_GE(rejoinedAt, 0.0) << "the route rejoined";
        const NdRoute nd = DrawnRoute();
        EXPECT_EQ(nd.dashed, 0) << "no offset drawn beside the route";
        EXPECT_LT(nd.fromActiveLegNm, kOnTrackNm);
        std::printf("%s: the route rejoined %.0f s after the offset was cleared\n", tableRow.flight.c_str(),
                    rejoinedAt - clearedAt);
        // The flight is held to the predictions made once back on the route.
        HoldToThePredictionNow("offset cleared, in cruise");
    }
};

// LFPG to LSZH on the company route (BSN UQ220 KOTUN UL613 RIPUS N850
// GERSA) from 27R on BSN1B at FL310, GERS1A to the ILS 28: the offset
// from KOTUN, its TO ROTSI about 40 NM ahead, over the turn at RLP.
FlightFixture::FlightCase LfpgToLszh()
{
    return FlightFixture::LfpgToLszhFrom27rToIls28();
}

TEST_F(FlightOffset, OffsetInTheCruiseFlownClearedAndTheRouteRejoinedToTouchdown)
{
    FlightCase c = LfpgToLszh();
    // The time 4.2 % short of the prediction made once the offset was
    // cleared: the descent flown some 500 ft under its path from the T/D,
    // where the guidance takes up to 15 kt off the descent speed to come back
    // up to it, and slowed for the speed limit from 300 kt.
    c.flightTimeShare = 0.045;
    tableRow.flight = "OffsetR5LfpgLszhFromKotunClr";
    tableRow.route = "LFPG-LSZH co. route";
    tableRow.procedures = "27R BSN1B, GERS1A ILS28, OFFSET R5 at KOTUN, CLR";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] { FlyAnOffset("KOTUN", Clear::kClr); }));
}

// The same flight with the offset left in: flown past the T/D in the
// descent, it ends by itself where its path meets the arrival. Past RIPUS,
// the last fix of the route before GERS1A, the aircraft flies back to GERSA,
// the offset is cancelled (the F-PLN's title loses its OFST), and the STAR is
// flown on the route to the touchdown.
TEST_F(FlightOffset, OffsetLeftInEndsWhereItsPathMeetsTheArrival)
{
    FlightCase c = LfpgToLszh();
    // The time 3.2 % short: the offset's own way flown into the descent,
    // some 500 ft under the path from the T/D, where the guidance takes up to
    // 15 kt off the descent speed to come back up to it.
    c.flightTimeShare = 0.035;
    tableRow.flight = "OffsetR5LfpgLszhFromKotunLeftIn";
    tableRow.route = "LFPG-LSZH co. route";
    tableRow.procedures = "27R BSN1B, GERS1A ILS28, OFFSET R5 at KOTUN, left in";
    end.arrival = "AGERI"; // past the turn at GERSA
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
        FlyAnOffset("KOTUN", Clear::kLeftIn);
        end.followed = true;
    }));
    EXPECT_TRUE(end.activeAtTheTopOfDescent) << "the offset flown on into the descent";
    EXPECT_FALSE(end.active) << "the offset ended";
    EXPECT_TRUE(end.endedWithTheTo == "GERSA" || end.endedWithTheTo == "(LIM)") << end.endedWithTheTo;
    EXPECT_GT(end.arrivalSequencedAt, 0.0) << "AGERI sequenced";
    EXPECT_LT(end.widestOnTheArrival, kOnTrackNm) << "the STAR flown on the route";
    std::printf("%s: the offset ended with the TO %s at %.0f ft; the STAR flown at most %.2f NM off the route\n",
                tableRow.flight.c_str(), end.endedWithTheTo.c_str(), end.endedAtFeet, end.widestOnTheArrival);
}

// The same company route from the other runway and SID, higher, to the
// other ILS: 26L BSN1A at FL350, GERS1A to the ILS 34; the offset from
// ROTSI, over the turns at RLP and RESPO, taken away with a zero offset.
// (EGLL to LFPG is too short for it: its cruise of about ten minutes ends at
// the T/D before the offset is joined, flown three minutes and cleared.)
TEST_F(FlightOffset, OffsetFromAnotherFixAndRunwayClearedByAZeroOffsetToTouchdown)
{
    FlightCase c = FlightFixture::LfpgToLszhOnTheCompanyRoute();
    c.departureRunway = "26L";
    c.cruiseLevel = "FL350";
    c.cruiseFeet = 35000;
    // As on the same flight without the offset, the prediction's fuel-flow
    // model's; the time 6.5 % short: held to the prediction made once the
    // offset was cleared, 1,400 s before the touchdown, the approach flown
    // 52 s longer than predicted (3.6 % of the whole flight) and the descent
    // 36 s longer, flown some 500 ft under its path, where the guidance
    // takes 15 kt off the descent speed to come back up to it.
    c.efobShare = 0.135;
    c.flightTimeShare = 0.07;
    tableRow.flight = "OffsetR5LfpgLszhFromRotsiZero";
    tableRow.route = "LFPG-LSZH co. route";
    tableRow.procedures = "26L BSN1A, GERS1A ILS34, OFFSET R5 at ROTSI, L0";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] { FlyAnOffset("ROTSI", Clear::kZero); }));
}

} // namespace
