// Lessons saved in flight, each loaded into a fresh trainer and flown on to
// touchdown: in the cruise (LFPG-LSZH on BSN1B and GERS1A to the ILS 28,
// past KOTUN; the README's flight EGLL-LFPG on KOPO1W to the ILS 09L, SOVAT
// ahead) and in the descent (EGLL-LFPG on KOPO1W to the ILS 09R at 9,000 ft,
// past the (LIM); LFPG-LSZH on GERS1A at FL250, the (LIM) ahead). Before the
// Save and after the Load the pilot's F-PLN is read page by page and the
// plan's data behind it point by point: they are the same (the times apart:
// the lesson keeps no time of day, the trainer's clock gives them), and so
// is the ILS the flight management tunes. Then CONTINUE, the autopilot, the
// managed modes and the approach as on every flight, to the touchdown zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

// Where the pilot saves: in the cruise once `after` is sequenced, or in the
// descent levelled at `levelFeet` on the FCU.
struct LessonCase {
    const char* name;
    FlightFixture::FlightCase flight;
    bool readmeFlight = false; // the README's steps, the arrival inserted in the cruise
    std::string after;         // the waypoint sequenced before the Save
    int levelFeet = 0;         // 0: saved in the cruise
};
void PrintTo(const LessonCase& c, std::ostream* out)
{
    *out << c.name;
}
std::string LessonName(const ::testing::TestParamInfo<LessonCase>& info)
{
    return info.param.name;
}

// One point of the plan as the predictions and the F-PLN have it.
struct PlanPoint {
    std::string name;
    int type = 0, phase = 0, constraint = 0;
    bool pilotConstraint = false;
    double window = 0.0, target = 0.0, predicted = 0.0; // ft
    double targetSpeed = 0.0, trueSpeed = 0.0;          // kt (or Mach below 1), kt
    double along = 0.0, leg = 0.0;                      // NM from the FROM waypoint, NM to the next
    double turnRadius = 0.0, turnDistance = 0.0;        // m
};
// What the pilot sees of the plan and what lies behind it.
struct PlanView {
    std::vector<std::string> pages; // F-PLN screens, one a line scrolled, the times blanked
    std::vector<PlanPoint> points;
    std::string endName;
    double destinationElevation = 0.0; // ft
    int ilsWords[3] = {0, 0, 0};       // the ILS the flight management tunes: index, manual, course
    std::string ilsIdent, pendingIlsIdent;
    bool pendingIlsSet = false;
};

struct FlightLessons : FlightFixture, ::testing::WithParamInterface<LessonCase> {
    FlightLessons() : FlightFixture("FlightLessonsTest") {}
    void SetUp() override
    {
        FlightFixture::SetUp();
        const LessonCase& c = GetParam();
        tableRow.flight = std::string("Lesson") + c.name;
        tableRow.route = c.flight.origin + "-" + c.flight.destination + " co. route";
        tableRow.procedures = c.flight.departureRunway + " " + c.flight.sid + ", " + c.flight.star + " " +
                              c.flight.approach + ", saved " +
                              (c.levelFeet > 0 ? "at " + std::to_string(c.levelFeet) + " ft" : "past " + c.after);
    }

    // The F-PLN from its top, scrolled a line at a time once round the plan.
    std::vector<std::string> FplnPages()
    {
        Page(kFPlan);
        Run(1.0);
        ClearScratchpad();
        std::vector<std::string> pages;
        for (int i = 0; i < Route().WayPointCount(); ++i) {
            std::stringstream screen(Screen());
            std::string page;
            for (std::string line; std::getline(screen, line);) {
                if (line.size() >= 13 && std::isdigit(line[8]) && line[10] == ':')
                    line.replace(8, 5, "--:--");
                page += line + "\n";
            }
            pages.push_back(page);
            Slew(1);
        }
        return pages;
    }
    PlanView SeeThePlan()
    {
        PlanView v;
        v.pages = FplnPages();
        CRouteManager& route = Route();
        const CWayPoint* from = route.GetWayPoint(0);
        for (int slot = 0; slot < route.WayPointCount(); ++slot) {
            CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr)
                continue;
            PlanPoint p;
            p.name = w->GetName();
            p.type = w->GetType();
            p.phase = w->GetPhase();
            p.constraint = w->GetAltConstraintType();
            p.pilotConstraint = w->IsCstrEntered();
            p.window = w->HasAltConstraint() ? w->GetAltWindow() * kFeetPerMetre : 0.0;
            p.target = w->GetTgtAlt() * kFeetPerMetre;
            p.predicted = w->GetAltAtWpt() * kFeetPerMetre;
            p.targetSpeed = w->GetTgtIasSpd() < 1.0 ? w->GetTgtIasSpd() : w->GetTgtIasSpd() * kKnotsPerMetrePerSecond;
            p.trueSpeed = w->GetTgtVtasRaw() * kKnotsPerMetrePerSecond;
            p.along = (w->GetCumulativeDistance() - from->GetCumulativeDistance()) * kNauticalMilesPerMetre;
            p.leg = w->GetNextLegDistance() * kNauticalMilesPerMetre;
            p.turnRadius = w->GetTurnRadius();
            p.turnDistance = w->GetTurnDistance();
            v.points.push_back(p);
        }
        waypoint end{};
        route.GetEndWayPointData(end);
        v.endName = std::string(end.Name, strnlen(end.Name, sizeof end.Name));
        const FmcSharedData& d = dlg->GetAircraftModel().GetDualFmc()->GetActiveData();
        v.destinationElevation = d.DestinationElevation * kFeetPerMetre;
        for (uint32_t i = 0; i < 3; ++i)
            v.ilsWords[i] = sim->Get(FmsIlsWords[i]);
        v.ilsIdent = d.Ils.Ident;
        v.pendingIlsIdent = d.SecondIls.Ident;
        v.pendingIlsSet = d.SecondIls.Set;
        return v;
    }
    // The speed column (characters 14 to 17) of a waypoint line is the ditto
    // mark where the speed is the line above's to the last digit. In the
    // cruise the TO waypoint keeps the speed of the calculation before (the
    // pass starts after it), and the one made again after the Load gives the
    // next points a cruise speed a few digits off it: the mark may come or go
    // there, the same speed shown; the plan points compare the speeds.
    static bool OnlyTheDitto(const std::string& a, const std::string& b)
    {
        static const std::string kDitto = " \" /";
        if (a.size() < 18 || b.size() != a.size() || (a.compare(14, 4, kDitto) != 0 && b.compare(14, 4, kDitto) != 0))
            return false;
        static const std::regex kSpeed(" ?(\\.[0-9]{2}|[0-9]{3}) ?");
        const std::string& shown = a.compare(14, 4, kDitto) == 0 ? b : a;
        return std::regex_match(shown.substr(14, 4), kSpeed) && a.substr(0, 14) == b.substr(0, 14) &&
               a.substr(18) == b.substr(18);
    }
    // The same line but for figures one unit apart (a flight level, a mile):
    // the predictions made again at the Load weigh the aircraft by the fuel
    // now predicted at each point, the ones before the Save by the fuel the
    // pass before them had predicted as the arrival went in (190 kg less at
    // NURMO on the README's flight), and the points past the slowing for the
    // speed limit come out up to 125 ft apart.
    static bool FiguresOneApart(const std::string& a, const std::string& b)
    {
        static const std::regex kNumber("[0-9]+");
        // The figures' own widths aside ("9 " and "10").
        const auto shape = [](const std::string& line) {
            std::string text = std::regex_replace(line, kNumber, "#");
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            return text;
        };
        if (shape(a) != shape(b))
            return false;
        std::sregex_iterator x(a.begin(), a.end(), kNumber), y(b.begin(), b.end(), kNumber), end;
        for (; x != end && y != end; ++x, ++y)
            if (std::abs(std::stoi(x->str()) - std::stoi(y->str())) > 1)
                return false;
        return true;
    }
    // The NM figure of a line, -1 without one.
    static double Miles(const std::string& line)
    {
        const size_t nm = line.find("NM");
        if (nm == std::string::npos)
            return -1.0;
        const size_t from = line.find_last_of(' ', nm) + 1;
        return std::atof(line.substr(from, nm - from).c_str());
    }
    // Line by line the same. The aircraft flies on while the pages are read
    // before the Save and stands frozen where it was saved after the Load:
    // the distance to the destination and the leg from the FROM waypoint
    // (the aircraft's distance to the TO) may be a mile apart.
    void ExpectTheSamePlan(const PlanView& before, const PlanView& after)
    {
        ASSERT_EQ(before.pages.size(), after.pages.size());
        const std::string from = before.points.front().name;
        for (size_t page = 0; page < before.pages.size(); ++page) {
            std::vector<std::string> a, b;
            std::stringstream sa(before.pages[page]), sb(after.pages[page]);
            for (std::string line; std::getline(sa, line);)
                a.push_back(line);
            for (std::string line; std::getline(sb, line);)
                b.push_back(line);
            ASSERT_EQ(a.size(), b.size());
            for (size_t i = 0; i < a.size(); ++i) {
                if (a[i] == b[i])
                    continue;
                const bool moving = i > 0 && (a[i - 1].rfind("DEST", 0) == 0 || a[i - 1].rfind(from + " ", 0) == 0);
                static const std::regex kNumber("[0-9]+");
                const bool onlyTheMiles =
                    moving && std::regex_replace(a[i], kNumber, "#") == std::regex_replace(b[i], kNumber, "#");
                if (OnlyTheDitto(a[i], b[i]) || FiguresOneApart(a[i], b[i]))
                    continue;
                const double apart = a[i].find("NM") != std::string::npos
                                         ? std::fabs(Miles(a[i]) - Miles(b[i]))
                                         : std::fabs(std::atof(a[i].c_str() + 14) - std::atof(b[i].c_str() + 14));
                EXPECT_TRUE(onlyTheMiles && apart <= 1.0)
                    << "page " << page << " line " << i << "\nbefore: " << a[i] << "\nafter:  " << b[i] << "\n"
                    << before.pages[page] << after.pages[page];
            }
        }
        ASSERT_EQ(before.points.size(), after.points.size());
        for (size_t k = 0; k < before.points.size(); ++k) {
            const PlanPoint& p = before.points[k];
            const PlanPoint& q = after.points[k];
            SCOPED_TRACE(p.name);
            EXPECT_EQ(q.name, p.name);
            EXPECT_EQ(q.type, p.type);
            EXPECT_EQ(q.phase, p.phase);
            EXPECT_EQ(q.constraint, p.constraint);
            EXPECT_EQ(q.pilotConstraint, p.pilotConstraint);
            EXPECT_NEAR(q.window, p.window, 1.0);
            EXPECT_NEAR(q.target, p.target, 1.0);
            // The predictions are made again from the aircraft where it
            // was saved; they were made a while before the Save, by the
            // fuel predicted then (FiguresOneApart).
            EXPECT_NEAR(q.predicted, p.predicted, 150.0);
            EXPECT_NEAR(q.targetSpeed, p.targetSpeed, p.targetSpeed < 1.0 ? 0.005 : 2.0);
            EXPECT_NEAR(q.trueSpeed, p.trueSpeed, 3.0);
            if (k > 0) {
                EXPECT_NEAR(q.along, p.along, 0.3);
                EXPECT_NEAR(q.leg, p.leg, 0.3);
            }
            EXPECT_NEAR(q.turnRadius, p.turnRadius, 20.0 + 0.03 * p.turnRadius);
            EXPECT_NEAR(q.turnDistance, p.turnDistance, 20.0 + 0.03 * p.turnDistance);
        }
        EXPECT_EQ(after.endName, before.endName);
        EXPECT_NEAR(after.destinationElevation, before.destinationElevation, 1.0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(after.ilsWords[i], before.ilsWords[i]) << "the ILS tuned, word " << i;
        EXPECT_EQ(after.ilsIdent, before.ilsIdent);
        EXPECT_EQ(after.pendingIlsIdent, before.pendingIlsIdent);
        EXPECT_EQ(after.pendingIlsSet, before.pendingIlsSet);
    }

    // From the gate to where the pilot saves, as the case's flight is flown.
    void FlyToTheSave(const LessonCase& c)
    {
        const FlightCase& f = c.flight;
        if (c.readmeFlight) {
            cruiseFeet = f.cruiseFeet;
            // The README's steps: 5.0 t on the weights dialog and INIT B, its runway.
            ASSERT_NO_FATAL_FAILURE(ToEgll());
            ASSERT_NO_FATAL_FAILURE(LoadFuel(26));
            ASSERT_NO_FATAL_FAILURE(CompanyRouteReadyForTakeOff(true, "5.0"));
            ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
            ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
            // The arrival early in the cruise, a minute after the level.
            Run(60.0);
            ASSERT_NO_FATAL_FAILURE(ArrivalIls09lWithKopo1w());
        } else {
            ASSERT_NO_FATAL_FAILURE(PrepareFlight(f));
            ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
            ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
        }
        plan = PlanWaypoints();
        tableRow.plan = plan;
        CollectAtOrBelowConstraints();
        if (c.levelFeet == 0) {
            ASSERT_TRUE(RunUntil(1800.0, [&] { return Sequenced(c.after); })) << "past " << c.after;
            return;
        }
        // The descent as every flight begins it, down to the level the
        // pilot stops at: the FCU altitude down at the T/D, DES once past it.
        ASSERT_TRUE(RunUntil(3600.0, [&] { return toSeen.back() == "(T/D)"; })) << "the T/D ahead";
        ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(c.levelFeet));
        ASSERT_TRUE(RunUntil(1200.0, [&] { return sim->Get(FmgsPhase) == 5; })) << "descent phase";
        PushFcuKnob(345 + 20, 90 + 20);
        // PROG, whose VDEV the pilot answers MORE DRAG by.
        Page(kProg);
        for (int second = 0; second < 1200 && Fma(sim->Record(FmaColumn2Captain)) != "ALT"; ++second) {
            ASSERT_NO_FATAL_FAILURE(FollowMoreDrag());
            Run(1.0);
        }
        ASSERT_EQ(Fma(sim->Record(FmaColumn2Captain)), "ALT") << "level at " << c.levelFeet;
        ASSERT_NO_FATAL_FAILURE(RetractSpeedBrakes());
        ASSERT_FALSE(c.after.empty());
        ASSERT_TRUE(RunUntil(600.0, [&] { return Sequenced(c.after); })) << "past " << c.after;
    }
    // `name` sequenced half a minute ago and the aircraft established on
    // the leg to a fix more than 5 NM ahead, as a pilot saves: tracking its
    // course for ten seconds (not in the turn, the intercept, a hold, nor
    // towards a point the predictions place, but for the T/D in the cruise,
    // which they keep once it is the TO waypoint), wings level
    // (Save is enabled), and the F-PLN whole: above the descent's speed
    // limit it shows the (LIM), which the predictions take away each time
    // they are made and place again a while later.
    bool Sequenced(const std::string& name)
    {
        if (std::find(toSeen.begin(), toSeen.end(), name) == toSeen.end() || toSeen.back() == name) {
            establishedSince = time;
            return false;
        }
        const double track = Times180OverPi(std::atan2(sim->Get(EastSpeed), sim->Get(NorthSpeed)));
        const FmcSharedData& d = dlg->GetAircraftModel().GetDualFmc()->GetActiveData();
        CWayPoint* to = Route().GetToWaypoint();
        const int type = to != nullptr ? to->GetType() : DISC_WAYPOINT;
        const bool toAFix =
            (type == STANDARD_WAYPOINT || type == SID_WAYPOINT || type == STAR_WAYPOINT ||
             (type == DATABASE_HOLD_WYPT && !d.InHold) || (type == TOD_WAYPOINT && GetParam().levelFeet == 0)) &&
            DistanceToWaypointNm(to->GetName()) > 5.0;
        if (std::fabs(std::remainder(track - sim->Get(FmsSteeringCourse), 360.0)) > 2.0 || !toAFix)
            establishedSince = std::max(establishedSince, time - 20.0);
        const bool limitShown = d.FmsInputs.StandardAltitude < d.DescentSpeedLimitAltitude ||
                                Route().FindWayPointOfType(DES_DECCEL_WAYPOINT) > 0;
        return time - establishedSince > 30.0 && limitShown && dlg->GetDlgItem(1012)->IsWindowEnabled();
    }

    std::vector<std::string> plan;
    double establishedSince = 0.0;
};

TEST_P(FlightLessons, LoadedInAFreshTrainerFliesOnToTouchdown)
{
    const LessonCase& c = GetParam();
    const FlightCase& f = c.flight;
    const RunwayData runway = ReadRunway(f.destination, f.landingRunway);
    ASSERT_NE(runway.latitude, 0.0) << f.destination << f.landingRunway;
    ASSERT_NO_FATAL_FAILURE(FlyToTheSave(c));

    // Save, with the F-PLN and the plan read just before.
    const PlanView before = SeeThePlan();
    TakePicture("before the Save");
    const int savedPhase = sim->Get(FmgsPhase);
    const std::vector<int> flownPhases = phases;
    DumpPlan("before the Save");
    ASSERT_TRUE(Press(1012));
    std::string line;
    dlg->GetDlgItemText(1041, line);
    ASSERT_EQ(line.rfind("Saved scenario file : ", 0), 0u) << line;
    const std::string path = dlg->GetScenarioPath();
    const double savedFeet = AltitudeFeet();

    // Loaded into a fresh trainer: the phase the lesson was saved in from
    // its first step on (the fresh trainer's own at the gate are not the
    // lesson's), the plan and the ILS as they were.
    ASSERT_NO_FATAL_FAILURE(LoadLessonInFreshTrainer(path, flownPhases));
    EXPECT_EQ(sim->Get(FmgsPhase), savedPhase);
    EXPECT_EQ(phases, flownPhases) << "no other phase on the way in";
    EXPECT_NEAR(AltitudeFeet(), savedFeet, 50.0);
    DumpPlan("after the Load");
    const PlanView after = SeeThePlan();
    TakePicture("after the Load");
    ASSERT_NO_FATAL_FAILURE(ExpectTheSamePlan(before, after));

    // CONTINUE and the autopilot again: the FDs, AP1 and A/THR, managed
    // speed and NAV; the level flown until the descent or the approach.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
    ASSERT_FALSE(dlg->IsContinueMode());
    ASSERT_NO_FATAL_FAILURE(EngageAgain());
    EXPECT_TRUE(RunUntil(10.0, [&] { return Fma(sim->Record(FmaColumn3Captain[0])) == "NAV"; }))
        << Fma(sim->Record(FmaColumn3Captain[0]));
    EXPECT_EQ(sim->Get(FcuManagedSpeed), 1);
    HoldToThePredictionNow("the Load");

    Arrival a;
    if (c.levelFeet == 0) {
        ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(f, runway, a));
    } else {
        // Cleared on down from a level above the speed limit's: the FCU
        // altitude to 10,000 ft and the ALT knob pushed for the managed descent.
        if (c.levelFeet > 10000) {
            ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(10000));
            PushFcuKnob(345 + 20, 90 + 20);
        }
        // The pilot's level, held while the path went on down, leaves the
        // aircraft high on it: the excursion and the MORE DRAG are the
        // pilot's until it is back within the bounds.
        PathChangedByThePilot("the descent resumed from the level at " + std::to_string(c.levelFeet) + " ft");
        Page(kProg);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ApproachAndLand(f, runway, a, FinalHold(), FinalApproachFix()));
    }
    RecordTheTouchdown(runway);
    const double along = tableRow.along, across = tableRow.across;
    Run(10.0);
    Trace();
    ExpectWhatEveryFlightShows(f, runway, a, plan, along, across);
}

// The company routes' flights of the flight matrix, with their bounds.
FlightFixture::FlightCase LfpgLszh(const char* runway, const char* sid, const char* level, int feet)
{
    FlightFixture::FlightCase c = FlightFixture::LfpgToLszhOnTheCompanyRoute();
    c.departureRunway = runway;
    c.sid = sid;
    c.approach = "ILS28";
    c.landingRunway = "28";
    c.cruiseLevel = level;
    c.cruiseFeet = feet;
    return c;
}
// Each flight's bounds hold the predictions made at the Load.
const LessonCase kLessons[] = {
    {"Lfpg27lBsn1bToLszhGers1aIls28SavedInTheCruisePastKotun", Bounds(LfpgLszh("27L", "BSN1B", "FL330", 33000), 0.09),
     false, "KOTUN"},
    // The time predicted 3.4 % short: the descent 1060 s where 1045 s were
    // predicted and the approach (the hold at PON, then DIR TO CF09L) 369 s
    // where 334 s; the EFOB 19 % over, the burn there 429 kg where 171 kg.
    {"ReadmeEgllLfpgKopo1wIls09lSavedInTheCruisePastSandy",
     Bounds(FlightFixture::EgllToLfpgOnTheCompanyRoute(FlightFixture::kReadmeRunway.c_str(), "", "KOPO1W", "09L",
                                                       "FL290", 29000),
            0.2, 0.04),
     true, "SANDY"},
    // NURMO passed 199 ft above its FL150 before the Save, as on the
    // matrix's flight; the time 3.4 % short: the descent from the pilot's
    // level at 9,000 ft.
    {"Egll09rDvr1gToLfpgKopo1wIls09rSavedInTheDescentAt9000",
     [] {
         FlightFixture::FlightCase c = Bounds(
             FlightFixture::EgllToLfpgOnTheCompanyRoute("09R", "DVR1G", "KOPO1W", "09R", "FL270", 27000), 0.2, 0.04);
         c.atOrBelowMarginFeet = 250.0;
         return c;
     }(),
     false, "KOPOR", 9000},
    // The time flown 4.7 % short: levelled at FL250 above the path, the
    // descent flown from there with the speed brakes out, 610 s where 633 s
    // were predicted, and the approach 317 s where 337 s.
    {"Lfpg09lBsn1dToLszhGers1aIls28SavedInTheDescentAtFl250",
     Bounds(LfpgLszh("09L", "BSN1D", "FL330", 33000), 0.09, 0.065), false, "HOC", 25000},
};

INSTANTIATE_TEST_SUITE_P(Lessons, FlightLessons, ::testing::ValuesIn(kLessons), LessonName);

} // namespace
