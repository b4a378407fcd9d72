// A diversion: NEW DEST at a waypoint ahead, or ENABLE ALTN in the cruise and
// after a go-around, then the new airport's approach (and STAR) on ARRIVAL.
// The temporary plan is the plan INSERT makes; what the computer gives the
// plan after each step is the new plan's own: distances along it, the end of
// the plan at the new airport, the cruise level up to the T/D placed for the
// new destination, the STAR's constraints met and the fuel along the way.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FmcFixture.h"
#include "flightplan/Geo.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace {

constexpr double kFl290 = 29000.0 * kMetresPerFoot;

struct Diversion {
    const char* name;
    const char* at;       // the waypoint NEW DEST is entered at, the TO waypoint
    const char* airport;  // the new destination
    const char* approach; // on ARRIVAL
    const char* star;     // nullptr: none
};

struct NewDestinationTest : FmcProceduresFixture {
    CRouteManager& Route() { return fmc->GetActiveRoute(); }
    FmcSharedData& Data() { return fmc->GetActiveData(); }
    // Whole cycles of both updates.
    void Settle() { Frames(6 * 120); }

    // EGLL-LFPG on the company route with its arrival (and `alternate`, none
    // when null), the cruise at FL290 and the weights; then the aircraft
    // level at FL290 in the cruise, 10 NM before the TO waypoint `to`,
    // flying from the waypoint before it.
    void CruiseTowards(const char* to, const char* alternate = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(PlanEgllToLfpg(true, alternate));

        const int slot = Route().FindWaypointByName(to);
        ASSERT_GT(slot, 1) << to;
        Route().CutBetween(slot - 1, 0); // the point before `to` is the FROM
        CWayPoint* from = Route().GetWayPoint(0);
        CWayPoint* next = Route().GetWayPoint(1);
        ASSERT_STREQ(next->GetName(), to);
        const LonLatPosition a{from->GetLongitude(), from->GetLatitude(), 0.0};
        const LonLatPosition b{next->GetLongitude(), next->GetLatitude(), 0.0};
        LonLatPosition here{};
        ASSERT_TRUE(DestinationPoint(&b, GreatCircleBetween(&b, &a, 1) * kDegreesPerRadian,
                                     10.0 / kNauticalMilesPerMetre, &here));
        Inputs().PresentLatitude = here.latitude;
        Inputs().PresentLongitude = here.longitude;
        Inputs().OnGround = 0;
        Inputs().PhaseOfFlight = 4;
        sim->Set(FmgsPhase, 4);
        Inputs().Altitude = static_cast<float>(kFl290);
        Inputs().StandardAltitude = static_cast<float>(kFl290);
        Inputs().TrueAirspeed = 235.0f;
        Inputs().GroundSpeed = 235.0f;
        Inputs().CalibratedAirspeed = 145.0f;
        Settle();
        ASSERT_STREQ(Route().GetToWaypoint()->GetName(), to);
        ASSERT_GT(Route().GetTopOfDescentSlot(), 1) << "a T/D for LFPG ahead";
    }
    // LAT REV at the TO waypoint, the airport on NEW DEST (R4), INSERT.
    void NewDestination(const Diversion& d)
    {
        ASSERT_NO_FATAL_FAILURE(LatRevAt(d.at));
        Enter(d.airport, McduKey::kR4);
        PressLineKey(Side(), McduKey::kR6, 1, 8);
        ASSERT_STREQ(Data().DestinationIcao, d.airport);
        Settle();
    }

    // The along-plan distance of every point is its predecessor's plus the
    // leg between them (the whole leg from the FROM for the TO waypoint), up
    // to the end of the plan, which stands at the new airport.
    void ExpectDistancesOfThePlan(const char* airport)
    {
        CRouteManager& route = Route();
        for (int k = 1; k < route.GetNumberOfWayPoints(); ++k) {
            CWayPoint* w = route.GetWayPoint(k);
            CWayPoint* before = route.GetWayPoint(k - 1);
            double leg = w->GetLegDistance();
            if (k == 1) {
                const LonLatPosition a{before->GetLongitude(), before->GetLatitude(), 0.0};
                const LonLatPosition b{w->GetLongitude(), w->GetLatitude(), 0.0};
                leg = GreatCircleDistance(&a, &b);
            }
            EXPECT_NEAR(w->GetCumulativeDistance(), before->GetCumulativeDistance() + leg, 1.0) << w->GetName();
            EXPECT_GE(w->GetCumulativeDistance(), before->GetCumulativeDistance()) << w->GetName();
        }
        AirportManager airports;
        AirportRecord record{};
        ASSERT_TRUE(airports.GetAirportByIdent(airport, record));
        const int end = route.FindWayPointOfType(END_OF_ROUTE_WAYPOINT);
        ASSERT_GT(end, route.GetDestinationSlot());
        CWayPoint* marker = route.GetWayPoint(end);
        EXPECT_NEAR(marker->GetLatitude(), record.latitude, 1e-6);
        EXPECT_NEAR(marker->GetLongitude(), record.longitude, 1e-6);
        EXPECT_NEAR(marker->GetCumulativeDistance(), route.GetDestinationWaypoint()->GetCumulativeDistance(), 1.0);
    }
    // The approach to LFPG's 09R flown to 2 NM before the threshold, TOGA,
    // and on along the runway: the plan a go-around leaves, its FROM the runway.
    void GoAroundOn09R()
    {
        CRouteManager& route = Route();
        for (int i = 0; i < 4 && route.IsDestinationBeyondDiscontinuity(); ++i)
            route.DeleteWayPoint(route.FindWaypointByName("---"));
        route.CutBetween(route.FindWaypointByName("CF09R"), 0);
        const LonLatPosition threshold{2.51305527, 49.02064475, 0.0};
        LonLatPosition here{};
        ASSERT_TRUE(DestinationPoint(&threshold, 265.38, 2.0 / kNauticalMilesPerMetre, &here));
        Inputs().PresentLatitude = here.latitude;
        Inputs().PresentLongitude = here.longitude;
        Inputs().OnGround = 0;
        Inputs().Altitude = 300.0f;
        Inputs().TrueAirspeed = 70.0f;
        Inputs().GroundSpeed = 70.0f;
        Inputs().PhaseOfFlight = 6;
        sim->Set(FmgsPhase, 6);
        Settle();
        Inputs().PhaseOfFlight = 7;
        sim->Set(FmgsPhase, 7);
        for (int k = 0; k < 40; ++k) {
            ASSERT_TRUE(DestinationPoint(&threshold, 85.38, k * 0.1 / kNauticalMilesPerMetre, &here));
            Inputs().PresentLatitude = here.latitude;
            Inputs().PresentLongitude = here.longitude;
            Frames(60);
        }
        Settle();
        ASSERT_EQ(Flown(), (std::vector<std::string>{"LFPG09R", "CTL", "CTL", "CTL", "---", "CF09R", "LFPG09R", "---",
                                                     "LFPG", "LFPO", "-- END OF"}));
        ASSERT_EQ(route.GetWayPoint(0)->GetType(), END_RWY_WAYPOINT);
    }
    // A waypoint typed on the alternate airport's line of the F-PLN: the alternate route.
    void AlternateRouteOver(const char* ident)
    {
        PressPageKey(Side(), McduFunctionKey::kFlightPlan);
        int row = -1;
        for (int i = 0; i < 30 && ((row = LineWith("LFPO", 1)) < 0 || row > 4); ++i)
            PressLineKey(Side(), McduKey::kArrowDown);
        ASSERT_TRUE(row >= 1 && row <= 4);
        Enter(ident, LeftKey(row));
        const int slot = Route().FindWaypointByName(ident);
        ASSERT_GT(slot, 0);
        ASSERT_EQ(Route().GetWayPoint(slot)->GetType(), ALTN_ROUTE_WAYPOINT);
    }
    // The F-PLN's data lines of rows 0 to 5, from its top.
    std::vector<std::string> PlanPage()
    {
        PressPageKey(Side(), McduFunctionKey::kDir);
        PressPageKey(Side(), McduFunctionKey::kFlightPlan);
        Frames(8);
        std::vector<std::string> rows;
        for (int row = 0; row < 6; ++row)
            rows.push_back(FmcSideFixture::Data(row));
        return rows;
    }
    // NM along the plan from the aircraft over each of `slots` in turn, over
    // the gaps, waypoint to waypoint on the great circles.
    double NmAlong(const std::vector<int>& slots)
    {
        LonLatPosition from{Inputs().PresentLongitude, Inputs().PresentLatitude, 0.0};
        double metres = 0.0;
        for (int slot : slots) {
            CWayPoint* w = Route().GetWayPoint(slot);
            if (w->GetType() == DISC_WAYPOINT)
                continue;
            const LonLatPosition to{w->GetLongitude(), w->GetLatitude(), 0.0};
            metres += GreatCircleDistance(&from, &to);
            from = to;
        }
        return metres * kNauticalMilesPerMetre;
    }
    // The names of the plan, without the points its predictions place.
    std::vector<std::string> Flown()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Route().GetNumberOfWayPoints(); ++i)
            if (CWayPoint* w = Route().GetWayPoint(i);
                w->GetType() != TOD_WAYPOINT && w->GetType() != TOC_WAYPOINT && w->GetType() != DES_DECCEL_WAYPOINT &&
                w->GetType() != CLB_ACCELL_WAYPOINT && w->GetType() != ILS_DECEL_WAYPOINT)
                names.emplace_back(w->GetName());
        return names;
    }
    // Every point before `last` (not included) at the cruise level in the cruise.
    void ExpectCruiseUpTo(int last)
    {
        for (int k = 1; k < last; ++k) {
            CWayPoint* w = Route().GetWayPoint(k);
            EXPECT_EQ(w->GetPhase(), POF_CRUISE) << w->GetName();
            EXPECT_NEAR(w->GetTgtAlt(), kFl290, 1.0) << w->GetName();
            EXPECT_NEAR(w->GetAltAtWpt(), kFl290, 1.0) << w->GetName();
        }
    }
};

const Diversion kDiversions[] = {
    {"EbbrWithoutAStar", "RATUK", "EBBR", "ILS02", nullptr},
    {"LszhOnGers1a", "VESAN", "LSZH", "ILS34", "GERS1A"},
    {"EbbrFromSovat", "SOVAT", "EBBR", "ILS25L", nullptr},
};

TEST_P(NewDestinationTest, TheDivertedPlanCarriesItsOwnDistancesLevelsAndTopOfDescent)
{
    for (const Diversion& d : kDiversions) {
        SCOPED_TRACE(d.name);
        fmc.reset();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(CruiseTowards(d.at));
        ASSERT_NO_FATAL_FAILURE(NewDestination(d));

        // The new airport after the gap: at its own elevation, the end of the
        // plan with it; the point revised still flown at the cruise level.
        AirportManager airports;
        AirportRecord airport{};
        ASSERT_TRUE(airports.GetAirportByIdent(d.airport, airport));
        CWayPoint* destination = Route().GetDestinationWaypoint();
        ASSERT_NE(destination, nullptr);
        EXPECT_NEAR(destination->GetAltAtWpt(), airport.elevation, 1e-6);
        EXPECT_NEAR(destination->GetTgtAlt(), airport.elevation, 1e-6);
        EXPECT_EQ(Route().GetTopOfDescentSlot(), 0) << "none while the plan has a gap";
        ASSERT_NO_FATAL_FAILURE(ExpectDistancesOfThePlan(d.airport));
        ASSERT_NO_FATAL_FAILURE(ExpectCruiseUpTo(Route().FindWaypointByName("---")));

        ASSERT_NO_FATAL_FAILURE(InsertArrival(d.airport, d.approach, d.star));
        Settle();
        ASSERT_NO_FATAL_FAILURE(ExpectDistancesOfThePlan(d.airport));
        // One T/D, after the point revised, in front of the new arrival: from
        // FL290 it lies 70 to 140 NM before the runway along the plan.
        CRouteManager& route = Route();
        const int tod = route.GetTopOfDescentSlot();
        ASSERT_GT(tod, route.FindWaypointByName(d.at)) << "the T/D after " << d.at;
        const double toRunway = (route.GetDestinationWaypoint()->GetCumulativeDistance() -
                                 route.GetWayPoint(tod)->GetCumulativeDistance()) *
                                kNauticalMilesPerMetre;
        EXPECT_GT(toRunway, 70.0);
        EXPECT_LT(toRunway, 140.0);
        ASSERT_NO_FATAL_FAILURE(ExpectCruiseUpTo(tod));
        // The STAR's constraints on the predicted path; the fuel and the time
        // run down and on along the plan to the new runway.
        double fuel = Data().FuelOnBoard + 1.0;
        int eta = 0;
        for (int k = 1; k <= route.GetDestinationSlot(); ++k) {
            CWayPoint* w = route.GetWayPoint(k);
            if (w->GetType() == STAR_WAYPOINT && w->GetAltConstraintType() == CSTR_BELOW) {
                EXPECT_LE(w->GetAltAtWpt(), w->GetAltWindow() + 1.0) << w->GetName();
            }
            if (w->GetType() == STAR_WAYPOINT && w->GetAltConstraintType() == CSTR_ABOVE) {
                EXPECT_GE(w->GetAltAtWpt(), w->GetAltWindow() - 1.0) << w->GetName();
            }
            EXPECT_LE(w->GetPredFuel(), fuel) << w->GetName();
            EXPECT_GE(w->GetEta(), eta) << w->GetName();
            fuel = w->GetPredFuel();
            eta = w->GetEta();
        }
        EXPECT_NEAR(Data().EfobAtDestination, route.GetDestinationWaypoint()->GetPredFuel(), 1e-6);
        EXPECT_GT(Data().EfobAtDestination, 1000.0);
        EXPECT_LT(Data().EfobAtDestination, Data().FuelOnBoard - 500.0);
    }
}

// The temporary plan of NEW DEST is the plan INSERT makes: from the FROM to
// the revised waypoint, its gap and the new airport, the end of the plan;
// the same after a cycle of the updates; its destination line the one the
// plan then has, the distance along that plan from the aircraft, no time and
// no fuel beyond the gap. After INSERT the F-PLN reads line for line the same.
TEST_P(NewDestinationTest, TheTemporaryPlanIsThePlanInsertMakes)
{
    for (const Diversion& d : kDiversions) {
        SCOPED_TRACE(d.name);
        fmc.reset();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(CruiseTowards(d.at));
        ASSERT_NO_FATAL_FAILURE(LatRevAt(d.at));
        Enter(d.airport, McduKey::kR4);
        EXPECT_NE(Title(Side()).find("TEMPY"), std::string::npos) << Title(Side());
        const std::vector<std::string> tempy = PlanPage();
        EXPECT_EQ(Label(4), "DEST    TIME  DIST  EFOB");
        EXPECT_EQ(tempy[1].substr(0, 8), std::string(d.at) + std::string(8 - std::strlen(d.at), ' '));
        EXPECT_EQ(tempy[2], "---F-PLN DISCONTINUITY--");
        EXPECT_EQ(tempy[3].substr(0, 5), std::string(d.airport) + " ");
        EXPECT_EQ(tempy[4].substr(0, 13), std::string(d.airport) + "    -----");
        EXPECT_EQ(tempy[4].substr(20), " ---");
        // From the aircraft over the TO, the waypoint revised, to the airport's copy.
        const double along = NmAlong({1, Route().FindWaypointByName(d.airport)});
        EXPECT_NEAR(std::atof(tempy[4].substr(13, 5).c_str()), along, 1.0) << tempy[4];
        EXPECT_EQ(tempy[5], "<-ERASE          INSERT*");
        Settle();
        EXPECT_EQ(PlanPage(), tempy) << "after a cycle";

        PressLineKey(Side(), McduKey::kR6, 1, 8);
        Settle();
        const std::vector<std::string> inserted = PlanPage();
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(inserted[row], tempy[row]) << row;
        EXPECT_EQ(Label(5), "DEST    TIME  DIST  EFOB");
        EXPECT_EQ(inserted[5], tempy[4]);
        EXPECT_EQ(Flown(),
                  (std::vector<std::string>{Route().GetWayPoint(0)->GetName(), d.at, "---", d.airport, "---"}));
    }
}

struct AlternateDiversion {
    const char* name;
    bool afterAGoAround;               // TOGA on the approach to LFPG 09R; else in the cruise towards RATUK
    const char* route;                 // the alternate route typed on the F-PLN, none when null
    const char* at;                    // ENABLE ALTN at
    std::vector<std::string> inserted; // the plan after INSERT
    std::vector<std::string> arrived;  // and after ILS24 at LFPO on ARRIVAL
};

const AlternateDiversion kAlternateDiversions[] = {
    {"FromACruiseWaypoint",
     false,
     nullptr,
     "RATUK",
     {"SOVAT", "RATUK", "LFPO", "---"},
     {"SOVAT", "RATUK", "CF24", "LFPO24", "---"}},
    {"FromACruiseWaypointOverTheAlternateRoute",
     false,
     "TSU",
     "RATUK",
     {"SOVAT", "RATUK", "TSU", "LFPO", "---"},
     {"SOVAT", "RATUK", "TSU", "CF24", "LFPO24", "---"}},
    {"AfterAGoAround",
     true,
     nullptr,
     "CTL",
     {"LFPG09R", "CTL", "LFPO", "---"},
     {"LFPG09R", "CTL", "CF24", "LFPO24", "---"}},
    {"AfterAGoAroundOverTheAlternateRoute",
     true,
     "TSU",
     "CTL",
     {"LFPG09R", "CTL", "TSU", "LFPO", "---"},
     {"LFPG09R", "CTL", "TSU", "CF24", "LFPO24", "---"}},
};

// ENABLE ALTN (L4 of the revision) and INSERT: the FROM as it was, the
// revised waypoint, the alternate route, LFPO the one destination and the
// end, the temporary plan line for line the same; nothing of LFPG is left to
// fly. ARRIVAL at LFPO then puts its approach after the revised waypoint (or
// the alternate route), the runway last before the end; the TO stays.
TEST_P(NewDestinationTest, EnableAlternateMakesTheAlternateTheOneDestination)
{
    for (const AlternateDiversion& c : kAlternateDiversions) {
        SCOPED_TRACE(c.name);
        fmc.reset();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        if (c.afterAGoAround) {
            ASSERT_NO_FATAL_FAILURE(PlanEgllToLfpg(true, "LFPO", "ILS09R"));
            ASSERT_NO_FATAL_FAILURE(GoAroundOn09R());
        } else {
            ASSERT_NO_FATAL_FAILURE(CruiseTowards("RATUK", "LFPO"));
        }
        if (c.route != nullptr) {
            ASSERT_NO_FATAL_FAILURE(AlternateRouteOver(c.route));
        }
        const int from = Route().GetUniqueIdAtSlot(0);
        const int fromType = Route().GetWayPoint(0)->GetType();
        ASSERT_NO_FATAL_FAILURE(LatRevAt(c.at));
        ASSERT_NE(FmcSideFixture::Data(3).find("{ALTN"), std::string::npos) << FmcSideFixture::Data(3);
        PressLineKey(Side(), McduKey::kL4, 1, 4);
        ASSERT_EQ(Page(), McduPageId::kFlightPlan);
        Settle();
        const std::vector<std::string> tempy = PlanPage();
        EXPECT_EQ(tempy[5], "<-ERASE          INSERT*");

        PressLineKey(Side(), McduKey::kR6, 1, 8);
        Settle();
        EXPECT_EQ(Flown(), c.inserted);
        EXPECT_EQ(Route().GetUniqueIdAtSlot(0), from);
        EXPECT_EQ(Route().GetWayPoint(0)->GetType(), fromType);
        EXPECT_STREQ(Route().GetDestinationWaypoint()->GetName(), "LFPO");
        EXPECT_STREQ(Data().DestinationIcao, "LFPO");
        EXPECT_EQ(Route().GetAlternateSlot(), -1);
        // The points the predictions place ((T/D), (LIM)) come with INSERT.
        const auto waypointsShown = [](const std::vector<std::string>& rows) {
            std::vector<std::string> names;
            for (int row = 0; row < 5; ++row)
                if (rows[row].rfind("---- END OF F-PLN", 0) == 0)
                    names.emplace_back("---");
                else if (rows[row][0] != '(' && rows[row][0] != ' ')
                    names.push_back(rows[row].substr(0, rows[row].find(' ')));
            return names;
        };
        const std::vector<std::string> inserted = PlanPage();
        EXPECT_EQ(waypointsShown(tempy), c.inserted);
        const std::vector<std::string> shown = waypointsShown(inserted);
        EXPECT_EQ(std::vector<std::string>(c.inserted.begin(), c.inserted.begin() + shown.size()), shown);
        EXPECT_EQ(inserted[5].substr(0, 5), "LFPO ");
        const std::string to = Route().GetToWaypoint()->GetName();

        ASSERT_NO_FATAL_FAILURE(InsertArrival("LFPO", "ILS24", nullptr));
        Settle();
        EXPECT_EQ(Flown(), c.arrived);
        EXPECT_EQ(Route().GetDestinationSlot(), Route().GetNumberOfWayPoints() - 2);
        EXPECT_EQ(Route().GetWayPoint(Route().GetDestinationSlot())->GetType(), END_RWY_WAYPOINT);
        EXPECT_EQ(Route().GetToWaypoint()->GetName(), to) << "no DIR TO was asked for";
        EXPECT_EQ(Route().GetUniqueIdAtSlot(0), from);
    }
}

INSTANTIATE_TEST_SUITE_P(CaptainSide, NewDestinationTest, ::testing::Values(0));

} // namespace
