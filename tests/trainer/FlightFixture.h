// The whole-flight fixture: the main dialog without a window on the trainer's
// own ini file and sample data, driven only through the drawn panels, the
// lever panels and the buttons, as a pilot does. The steps a pilot takes on
// every flight are its methods; on a failure the test leaves a trace of the
// flight and pictures of the cockpit in its output folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CockpitPicture.h"
#include "DialogFixture.h"
#include "FixedHostClock.h"
#include "PredictionTable.h"
#include "cockpit/FcuPanel.h"
#include "common/BlockDigest.h"
#include "environment/EnvironmentContainer.h"
#include "environment/Weather.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "mcdu/McduPanel.h"
#include "platform/Clock.h"
#include "platform/DialogDriver.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/McduFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimulationClock.h"
#include "trainer/KestroDlg.h"

namespace flight {

constexpr double kDt = 1.0 / 60.0;

// Places of the drawn MCDU's keys on its panel (the panel's own tables).
struct KeyPlace {
    char key;
    int x, y;
};
constexpr KeyPlace kCharacterKeys[] = {
    {'A', 130, 305}, {'B', 161, 305}, {'C', 192, 305}, {'D', 223, 305}, {'E', 254, 305}, {'F', 130, 334},
    {'G', 161, 334}, {'H', 192, 334}, {'I', 223, 334}, {'J', 254, 334}, {'K', 130, 363}, {'L', 161, 363},
    {'M', 192, 363}, {'N', 223, 363}, {'O', 254, 363}, {'P', 130, 392}, {'Q', 161, 392}, {'R', 192, 392},
    {'S', 223, 392}, {'T', 254, 392}, {'U', 130, 421}, {'V', 161, 421}, {'W', 192, 421}, {'X', 223, 421},
    {'Y', 254, 421}, {'Z', 130, 450}, {'-', 161, 450}, {'+', 192, 450}, {'1', 37, 370},  {'2', 67, 370},
    {'3', 99, 370},  {'4', 37, 400},  {'5', 67, 400},  {'6', 99, 400},  {'7', 37, 430},  {'8', 67, 430},
    {'9', 99, 430},  {'.', 37, 460},  {'0', 67, 460},  {'/', 99, 460},
};
enum PageKey { kDir, kProg, kPerf, kInit, kData, kFPlan, kRadNav, kFuel, kSec };
constexpr int kPageKeyPlaces[][2] = {{47, 223}, {87, 223}, {130, 223}, {170, 223}, {210, 223},
                                     {47, 251}, {87, 251}, {130, 251}, {170, 251}};
constexpr int kLineKeyY[6] = {68, 91, 112, 136, 158, 179};
constexpr int kLineKeyX[2] = {14, 278};
constexpr int kSlewPlaces[4][2] = {{47, 307}, {87, 307}, {47, 335}, {87, 335}}; // left, up, right, down

// The trainer's ini file as the build puts it in the runtime folder, with the
// program's folder ("..\") standing for the data and pictures it names.
inline std::string RuntimeIni(const std::string& logFolder)
{
    std::ifstream in(std::string(KESTRO_DATA_DIR) + "/Kestro.ini");
    std::stringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t at = line.find("..\\");
        if (at != std::string::npos) {
            std::string rest = line.substr(at + 3);
            for (char& c : rest)
                if (c == '\\')
                    c = '/';
            std::string folder = std::string(KESTRO_DATA_DIR) + "/";
            if (rest.rfind("Bitmaps", 0) == 0) {
                folder = std::string(KESTRO_PICTURE_DIR) + "/";
                rest = rest.substr(std::strlen("Bitmaps/") <= rest.size() ? std::strlen("Bitmaps/") : rest.size());
            } else if (rest.rfind("Logs", 0) == 0) {
                folder = logFolder;
                rest.clear();
            }
            line = line.substr(0, at) + folder + rest;
        }
        out << line << "\n";
        // The layout a new user picks on the first start.
        if (line == "[OPTIONS]")
            out << "LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n";
    }
    return out.str();
}

struct FlightFixture : DialogFixture {
    std::unique_ptr<CKestroDlg> dlg;
    SimBlock* sim = nullptr;
    int64_t ticks = 1'000'000'000;
    std::stringstream trace;
    double time = 0.0;
    std::vector<std::string> toSeen;                             // the TO waypoint after each change
    std::vector<int> phases;                                     // the FMGS phase after each change
    std::vector<std::pair<std::string, plat::Picture>> pictures; // saved on a failure
    double descentCasPeak = 0.0;                                 // kt, in the descent phase
    BlockDigestSteps digests;                                    // KESTRO_BLOCK_DIGEST: the block along the flight

    explicit FlightFixture(std::string name) : DialogFixture(std::move(name)) {}

    double decelSequenced = -1.0; // s, when the (DECEL) stopped being the TO waypoint
    double approachPhase = -1.0;  // s, when the APPROACH phase came
    void SetUp() override
    {
        DialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        plat::SetFakeClock(&ticks);
        std::ofstream(m_folder + "/Kestro.ini") << RuntimeIni(m_folder);
        StartDialog();
    }
    void TearDown() override
    {
        // KESTRO_FLIGHT_TRACE keeps the trace of a flight that passed as well.
        if (HasFailure() || std::getenv("KESTRO_FLIGHT_TRACE") != nullptr) {
            // A parameterised test's name holds a '/': one file name of it.
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '.');
            const std::string base = ::testing::TempDir() + name;
            const std::string path = base + ".trace.txt";
            std::ofstream(path) << trace.str();
            std::printf("flight trace: %s\n", path.c_str());
            for (const auto& [name, picture] : pictures) {
                const std::string file = base + "." + name + ".png";
                if (plat::SavePicture(picture, file))
                    std::printf("cockpit picture: %s\n", file.c_str());
            }
        }
        if (sim != nullptr)
            digests.Final(*sim);
        EndDialog();
        plat::SetFakeClock(nullptr);
        DialogFixture::TearDown();
    }
    // The trainer started as the program starts it, two seconds run.
    void StartDialog()
    {
        dlg = std::make_unique<CKestroDlg>();
        ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
        // The weather follows the host's time of day: a fixed one keeps two runs alike.
        ASSERT_NE(dlg->GetEnvironment().GetWeather(), nullptr);
        dlg->GetEnvironment().GetWeather()->SetHostClock(&FixedHostClock);
        // The simulated time of day starts at the host's clock too; the F-PLN's
        // predicted times show it, so a fixed start keeps two runs alike.
        auto* clock = dynamic_cast<CSimulationClock*>(dlg->GetEnvironment().GetClock());
        ASSERT_NE(clock, nullptr);
        clock->SetStartTime(kFixedStartTime);
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        sim = dlg->GetSimBlock();
        dlg->EnableStartButtons();
        Run(2.0);
    }
    void EndDialog()
    {
        if (dlg)
            dlg->Shutdown();
        dlg.reset();
        sim = nullptr;
    }

    // One step of the simulation; a benchmark times each step through it.
    virtual void ModelStep() { dlg->DoModelStep(kDt); }
    // Called at the stages of a flight a test looks at ("climb": NAV
    // engaged after the take-off; "final": on the localiser and the glide
    // slope below 1500 ft); none by default.
    std::function<void(const char* stage)> onStage;
    void Stage(const char* stage)
    {
        if (onStage)
            onStage(stage);
    }
    void Run(double seconds)
    {
        const int steps = static_cast<int>(seconds / kDt + 0.5);
        for (int k = 0; k < steps; ++k) {
            ticks += plat::PerformanceFrequency / 60;
            ModelStep();
            digests.Step(*sim);
            time += kDt;
            if (sim->Get(FmgsPhase) == 5)
                descentCasPeak = std::max(descentCasPeak, CasKnots());
            if (toSeen.empty() || toSeen.back() != ToWaypoint()) {
                if (!toSeen.empty() && toSeen.back() == "(DECEL)" && decelSequenced < 0.0) {
                    decelSequenced = time;
                    flown.decel = HereNow();
                }
                toSeen.push_back(ToWaypoint());
                CWayPoint* from = Route().GetWayPoint(0);
                trace << "TO " << toSeen.back() << " from " << (from != nullptr ? from->GetName() : "-") << " at "
                      << time << " s, " << flownNm << " NM flown, " << AltitudeFeet() << " ft\n";
            }
            if (phases.empty() || phases.back() != sim->Get(FmgsPhase)) {
                phases.push_back(sim->Get(FmgsPhase));
                if (phases.back() == 6 && approachPhase < 0.0)
                    approachPhase = time;
            }
            FollowFlownPoints();
            if (k % 30 == 0)
                FollowDestinationDistance();
            if (k % 300 == 0)
                Trace();
        }
    }
    // What the FMC predicts for the vertical profile and the fuel, against
    // where and how the flight went: a point of the profile by its position.
    struct ProfilePoint {
        double latitude = 0.0, longitude = 0.0;
        double along = -1.0; // NM flown from the take-off to the point
        bool set = false;
        double fuel = 0.0; // kg on board at the point
        double time = 0.0; // s from the take-off phase to the point
    };
    struct Prediction {
        ProfilePoint start, topOfClimb, topOfDescent, decel;
        double efob = 0.0;       // kg at the destination
        double flightTime = 0.0; // s from the take-off phase to the destination
    } predicted, flown;
    double takeOffTime = -1.0;
    double flownNm = 0.0; // since the take-off phase
    double cruiseFeet = 29000.0;
    static double NmBetween(const ProfilePoint& a, const ProfilePoint& b)
    {
        const double north = (a.latitude - b.latitude) * 60.0;
        const double east = (a.longitude - b.longitude) * 60.0 * std::cos(TimesPiOver180(a.latitude));
        return std::hypot(north, east);
    }
    ProfilePoint HereNow() const
    {
        return {sim->Get(Latitude), sim->Get(Longitude), flownNm, true, sim->Get(FuelOnBoard), time - takeOffTime};
    }
    // The distance of the F-PLN's destination line against the plan ahead, from
    // the take-off phase to the approach: the most it strayed, and when.
    double destinationDistanceStray = 0.0; // NM
    std::string destinationDistanceStrayAt;
    void FollowDestinationDistance()
    {
        const int phase = sim->Get(FmgsPhase);
        CRouteManager& route = Route();
        const CWayPoint* destination = route.GetDestinationWaypoint();
        if (phase < 2 || phase > 5 || destination == nullptr)
            return;
        // Waypoint to waypoint from the aircraft to the runway, over discontinuities.
        ProfilePoint from = HereNow();
        double along = 0.0;
        for (int slot = 1; slot < route.WayPointCount(); ++slot) {
            const CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr || w->GetType() == DISC_WAYPOINT || w->IsEndOfRoute())
                continue;
            const ProfilePoint to{w->GetLatitude(), w->GetLongitude(), -1.0, true};
            along += NmBetween(from, to);
            from = to;
            if (w == destination)
                break;
        }
        const double shown =
            dlg->GetAircraftModel().GetDualFmc()->GetActiveData().DistanceToDestination * kNauticalMilesPerMetre;
        // Beyond the flat-earth sum's own error of a few parts in a thousand.
        const double stray = std::fabs(shown - along) - 0.01 * along;
        if (stray > destinationDistanceStray) {
            destinationDistanceStray = stray;
            destinationDistanceStrayAt = std::to_string(shown) + " NM shown, " + std::to_string(along) +
                                         " NM along the plan, at " + std::to_string(time) + " s, TO " + ToWaypoint();
        }
    }
    // The FMC's profile as it stands: the T/C and T/D by their pseudo
    // waypoints, the fuel and time to the destination.
    Prediction PredictedNow()
    {
        Prediction p;
        CRouteManager& route = Route();
        const CWayPoint* from = route.GetWayPoint(0);
        const auto point = [&](int slot) {
            ProfilePoint q;
            if (const CWayPoint* w = slot >= 0 ? route.GetWayPoint(slot) : nullptr)
                q = {w->GetLatitude(),
                     w->GetLongitude(),
                     w->GetCumulativeDistance() * kNauticalMilesPerMetre,
                     true,
                     w->GetPredFuel(),
                     from != nullptr ? static_cast<double>(w->GetEta() - from->GetEta()) : 0.0};
            return q;
        };
        p.start = point(0);
        p.topOfClimb = point(route.GetTopOfClimbSlot() > 0 ? route.GetTopOfClimbSlot() : -1);
        p.topOfDescent = point(route.GetTopOfDescentSlot() > 0 ? route.GetTopOfDescentSlot() : -1);
        p.decel =
            point(route.FindWayPointOfType(ILS_DECEL_WAYPOINT) > 0 ? route.FindWayPointOfType(ILS_DECEL_WAYPOINT) : -1);
        p.efob = dlg->GetAircraftModel().GetDualFmc()->GetActivePerformance().GetEfobAtDestination();
        // The runway at the end of the approach, when the plan has one.
        const CWayPoint* end = route.GetDestinationWaypoint();
        for (int slot = 0; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot); w && w->GetType() == END_RWY_WAYPOINT) {
                end = w;
                break;
            }
        if (from && end)
            p.flightTime = end->GetEta() - from->GetEta();
        return p;
    }
    void DumpPlan(const char* when)
    {
        CRouteManager& route = Route();
        char line[300];
        trace << "plan " << when << " at " << time << " fob " << sim->Get(FuelOnBoard) << "\n";
        for (int slot = 0; slot < route.WayPointCount(); ++slot) {
            CWayPoint* w = route.GetWayPoint(slot);
            if (!w)
                continue;
            std::snprintf(
                line, sizeof line,
                "  %2d %-8s t%2d p%d alt %6.0f tgt %6.0f tas %5.1f gs %5.1f leg %6.1f nm cum %6.1f time %5.1f "
                "legfuel %6.1f predfuel %6.1f eta %d cstr %d\n",
                slot, w->GetName(), w->GetType(), w->GetPhase(), w->GetAltAtWpt() / kMetresPerFoot,
                w->GetTgtAlt() / kMetresPerFoot, w->GetTgtVtasRaw() / kMetresPerSecondPerKnot,
                w->GetGroundSpeed() / kMetresPerSecondPerKnot, w->GetNextLegDistance() * kNauticalMilesPerMetre,
                w->GetCumulativeDistance() * kNauticalMilesPerMetre, w->GetNextLegTime(), w->GetLegFuel(),
                w->GetPredFuel(), w->GetEta(), w->GetAltConstraintType());
            trace << line;
        }
    }
    // A STAR fix's AT OR BELOW constraint and the altitude where the path
    // came nearest to the fix.
    struct Constraint {
        std::string name;
        ProfilePoint fix;
        double limit = 0.0;    // ft
        double nearest = 1e9;  // NM
        double altitude = 0.0; // ft
    };
    std::vector<Constraint> atOrBelow;
    void FollowFlownPoints()
    {
        if (takeOffTime < 0.0)
            return;
        for (Constraint& c : atOrBelow)
            if (const double d = NmBetween(c.fix, HereNow()); d < c.nearest) {
                c.nearest = d;
                c.altitude = AltitudeFeet();
            }
        flownNm += sim->Get(GroundSpeed) * kDt * kNauticalMilesPerMetre;
        if (!flown.topOfClimb.set && AltitudeFeet() > cruiseFeet - 50.0)
            flown.topOfClimb = HereNow();
        if (flown.topOfClimb.set && !flown.topOfDescent.set && AltitudeFeet() < cruiseFeet - 100.0)
            flown.topOfDescent = HereNow();
    }
    void PrintPredictions(const char* flight)
    {
        flown.efob = sim->Get(FuelOnBoard);
        flown.flightTime = time - takeOffTime;
        const auto nm = [](const ProfilePoint& a, const ProfilePoint& b) {
            return a.set && b.set ? NmBetween(a, b) : -1.0;
        };
        std::printf("%s predicted at take-off vs flown: T/C %.1f NM apart (%.1f vs %.1f NM from take-off), T/D %.1f NM "
                    "apart (%.1f vs %.1f NM), EFOB %.0f vs %.0f kg (%+.1f %%), time %.0f vs %.0f s\n",
                    flight, nm(predicted.topOfClimb, flown.topOfClimb), predicted.topOfClimb.along,
                    flown.topOfClimb.along, nm(predicted.topOfDescent, flown.topOfDescent),
                    predicted.topOfDescent.along, flown.topOfDescent.along, predicted.efob, flown.efob,
                    (predicted.efob - flown.efob) / std::max(flown.efob, 1.0) * 100.0, predicted.flightTime,
                    flown.flightTime);
        PrintPhases(predicted, flown);
        trace << flight << " T/C predicted " << predicted.topOfClimb.latitude << " " << predicted.topOfClimb.longitude
              << " flown " << flown.topOfClimb.latitude << " " << flown.topOfClimb.longitude << "; T/D predicted "
              << predicted.topOfDescent.latitude << " " << predicted.topOfDescent.longitude << " flown "
              << flown.topOfDescent.latitude << " " << flown.topOfDescent.longitude << "\n";
    }
    // The burn and the time of each phase from where the prediction was made
    // to the touchdown: the climb to the T/C, the cruise to the T/D, the
    // descent to the (DECEL), the approach; a phase the prediction has no
    // point for runs on into the next.
    void PrintPhases(const Prediction& predictedFrom, const Prediction& flownFrom)
    {
        const ProfilePoint end = HereNow();
        ProfilePoint predictedEnd = predictedFrom.start;
        predictedEnd.fuel = predictedFrom.efob;
        predictedEnd.time = predictedFrom.flightTime;
        const ProfilePoint* p[5] = {&predictedFrom.start, &predictedFrom.topOfClimb, &predictedFrom.topOfDescent,
                                    &predictedFrom.decel, &predictedEnd};
        const ProfilePoint* f[5] = {&flownFrom.start, &flownFrom.topOfClimb, &flownFrom.topOfDescent, &flownFrom.decel,
                                    &end};
        static constexpr const char* kPhaseNames[5] = {"", "climb", "cruise", "descent", "approach"};
        int from = 0;
        for (int i = 1; i < 5; ++i) {
            // The approach of a flight that has not landed is not over.
            if (!p[i]->set || !f[i]->set || (i == 4 && sim->Get(OnGroundLeft) == 0))
                continue;
            const double predictedBurn = p[from]->fuel - p[i]->fuel;
            const double flownBurn = f[from]->fuel - f[i]->fuel;
            std::printf("  %-8s burn %5.0f vs %5.0f kg (%+5.1f %%), time %5.0f vs %5.0f s\n", kPhaseNames[i],
                        predictedBurn, flownBurn, (predictedBurn / std::max(flownBurn, 1.0) - 1.0) * 100.0,
                        p[i]->time - p[from]->time, f[i]->time - f[from]->time);
            from = i;
        }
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
    // The row of the prediction table: the prediction `p` made at `when`
    // against the flight since then, `f` holding the flown points (its start
    // where the prediction was made), to the touchdown now.
    PredictionRow TableRow(const std::string& flight, const std::string& when, const Prediction& p,
                           const Prediction& f) const
    {
        PredictionRow r;
        r.flight = flight;
        r.from = when;
        const ProfilePoint end = HereNow();
        const auto apart = [](const ProfilePoint& a, const ProfilePoint& b) {
            return a.set && b.set ? NmBetween(a, b) : -1.0;
        };
        r.topOfClimbApart = apart(p.topOfClimb, f.topOfClimb);
        r.topOfDescentApart = apart(p.topOfDescent, f.topOfDescent);
        r.efobPredicted = p.efob;
        r.efobFlown = end.fuel;
        r.timePredicted = p.flightTime;
        r.timeFlown = end.time - f.start.time;
        ProfilePoint predictedEnd = p.start;
        predictedEnd.fuel = p.efob;
        predictedEnd.time = p.flightTime;
        const ProfilePoint* predictedPoints[5] = {&p.start, &p.topOfClimb, &p.topOfDescent, &p.decel, &predictedEnd};
        const ProfilePoint* flownPoints[5] = {&f.start, &f.topOfClimb, &f.topOfDescent, &f.decel, &end};
        static constexpr const char* kPhaseNames[5] = {"", "climb", "cruise", "descent", "approach"};
        int from = 0;
        for (int i = 1; i < 5; ++i) {
            // A phase the prediction has no point for runs on into the next.
            if (!predictedPoints[i]->set || !flownPoints[i]->set || flownPoints[i]->time < f.start.time)
                continue;
            r.phases.push_back({kPhaseNames[i], predictedPoints[from]->fuel - predictedPoints[i]->fuel,
                                flownPoints[from]->fuel - flownPoints[i]->fuel,
                                predictedPoints[i]->time - predictedPoints[from]->time,
                                flownPoints[i]->time - flownPoints[from]->time});
            from = i;
        }
        return r;
    }
    // An annunciator cell's text without its padding.
    static std::string Trimmed(const char* cell, size_t size)
    {
        std::string text(cell, strnlen(cell, size));
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        return text;
    }
    std::string Fma(const FmaCell& c) const { return Trimmed(c.text, sizeof c.text); }
    // The approach cell over columns 2 and 3 (LAND, FLARE, ROLL OUT).
    std::string ApproachCell() const
    {
        const FmaWideCell& c = sim->Record(FmaApproachCellCaptain);
        return Trimmed(c.text, sizeof c.text);
    }
    const char* ToWaypoint() const
    {
        CWayPoint* to = dlg->GetAircraftModel().GetDualFmc()->GetActiveRoute().GetToWaypoint();
        return to ? to->GetName() : "-";
    }
    void Trace()
    {
        char line[400];
        std::snprintf(line, sizeof line,
                      "%8.1f phase %d gen %d lat %.5f lon %.5f alt %6.0f ft cas %5.1f kt fma %s|%s|%s|%s|%s to %s"
                      " fd %d ap %d athr %d/%d pitch %d/%d roll %d/%d spd %.0f/%d conf %d gear %d ils %d/%d %.2f/%.2f "
                      "fob %.0f gw %.0f vdev %.0f/%d sb %d\n",
                      time, sim->Get(FmgsPhase), sim->Get(GeneralPhase), sim->Get(Latitude), sim->Get(Longitude),
                      sim->Get(Altitude) / kMetresPerFoot, sim->Get(IndicatedAirspeed) / kMetresPerSecondPerKnot,
                      Fma(sim->Record(FmaColumn2Captain)).c_str(), Fma(sim->Record(FmaColumn2ArmedCaptain)).c_str(),
                      Fma(sim->Record(FmaColumn3Captain[0])).c_str(), Fma(sim->Record(FmaColumn3Captain[1])).c_str(),
                      ApproachCell().c_str(), ToWaypoint(), sim->Get(FdOn[0]), sim->Get(AutopilotEngaged1),
                      sim->Get(AthrOn), sim->Get(AthrActive), sim->Get(ActivePitchMode), sim->Get(ArmedPitchMode),
                      sim->Get(ActiveRollMode), sim->Get(ArmedRollMode), sim->Get(FcuSpeedTargetKnots),
                      sim->Get(FcuManagedSpeed), sim->Get(FlapConfiguration), sim->Get(GearDown), sim->Get(IlsValid[0]),
                      sim->Get(IlsValid[1]), sim->Get(IlsValues[1]), sim->Get(IlsValues[2]), sim->Get(FuelOnBoard),
                      sim->Get(GrossWeight), sim->Get(FmsVdev) / kMetresPerFoot, sim->Get(FmsVdevValid),
                      speedBrakesOut ? 1 : 0);
        trace << line;
    }
    // The plan as the route manager holds it: name(type) per slot.
    std::string PlanText()
    {
        std::string text;
        CRouteManager& route = dlg->GetAircraftModel().GetDualFmc()->GetActiveRoute();
        for (int slot = 0; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot))
                text += std::string(w->GetName()) + "(" + std::to_string(w->GetType()) + ") ";
        return text + "\n";
    }
    // The cockpit as the pilot sees it now, kept for the failure report. A
    // picture takes a message waiting for the MCDU screen record with it.
    void TakePicture(const std::string& name)
    {
        const plat::Picture picture = CockpitPicture(*dlg);
        if (!picture.IsNull())
            pictures.emplace_back(name, picture.Clone());
    }

    // A click on the main picture, pressed and released between two steps.
    void Click(int x, int y)
    {
        const POINT o = dlg->GetPictureOrigin();
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, x + o.x, y + o.y);
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, x + o.x, y + o.y);
        Run(8 * kDt);
    }
    void ClickMcdu(int x, int y)
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(1);
        Click(at.left + x + 12, at.top + y + 10);
    }
    void Page(PageKey key) { ClickMcdu(kPageKeyPlaces[key][0], kPageKeyPlaces[key][1]); }
    void Slew(int which) { ClickMcdu(kSlewPlaces[which][0], kSlewPlaces[which][1]); }
    // Line-select key: 1..6 on the left, 7..12 on the right.
    void Lsk(int key)
    {
        const int side = key > 6 ? 1 : 0;
        ClickMcdu(kLineKeyX[side], kLineKeyY[(key - 1) % 6]);
        Run(0.5);
    }
    // A message or an old entry in the scratchpad goes (CLR).
    void ClearScratchpad()
    {
        for (int i = 0; i < 30 && !Scratchpad().empty(); ++i)
            ClickMcdu(254, 450);
    }
    void Type(const std::string& text)
    {
        ClearScratchpad();
        for (char c : text) {
            bool found = false;
            for (const KeyPlace& k : kCharacterKeys)
                if (k.key == c) {
                    ClickMcdu(k.x, k.y);
                    found = true;
                }
            ASSERT_TRUE(found) << c;
        }
    }
    void Enter(const std::string& text, int key)
    {
        Run(0.5);
        Type(text);
        ASSERT_EQ(Scratchpad(), text) << Screen();
        Lsk(key);
    }
    // What the drawn scratchpad shows: the typed text or a message.
    std::string Scratchpad() const
    {
        const auto* panel = dynamic_cast<const CMcduPanel*>(dlg->GetCockpitManager().GetMcdu(0));
        return panel != nullptr ? panel->GetScratchpad() : "";
    }
    std::string Screen() const
    {
        const McduScreenRecord& s = sim->Record(McduScreenRecords[0]);
        std::string text;
        for (int c = 0; c < 24; ++c)
            text += s.Title[c].Char ? s.Title[c].Char : ' ';
        text += "\n";
        for (int l = 0; l < 6; ++l) {
            for (const McduLine* line : {&s.LabelLines[l], &s.DataLines[l]}) {
                for (int c = 0; c < 24; ++c)
                    text += line->Cells[c].Char ? line->Cells[c].Char : ' ';
                text += "\n";
            }
        }
        return text + "[" + std::string(s.MessageText, strnlen(s.MessageText, sizeof s.MessageText)) + "]\n";
    }
    // F-PLN: the discontinuity before the arrival goes (scrolled into view,
    // CLR onto its line), so that the descent is predicted to LFPG.
    void ClearDiscontinuity()
    {
        int line = -1;
        for (int i = 0; i < 40 && (line = DiscontinuityLine()) < 0; ++i)
            Slew(1);
        ASSERT_GE(line, 0) << Screen();
        for (int i = 0; i < 20 && Scratchpad() != "CLR"; ++i)
            ClickMcdu(254, 450);
        ASSERT_EQ(Scratchpad(), "CLR");
        Lsk(line + 1);
        Run(1.0);
        ASSERT_EQ(DiscontinuityLine(), -1) << Screen();
    }
    void ClickFcu(int x, int y)
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        Click(at.left + x, at.top + y);
    }
    // A knob turned one notch: the button held down for a tenth of a second,
    // as a pilot's click is, so that the panel sees it pressed.
    void TurnFcuKnob(int x, int y)
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, at.left + x + o.x, at.top + y + o.y);
        Run(6 * kDt);
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, at.left + x + o.x, at.top + y + o.y);
        Run(6 * kDt);
    }
    void PushFcuKnob(int x, int y)
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        // The wheel acts on the knob under the pointer.
        plat::SendWheel(dlg.get(), at.left + x + o.x, at.top + y + o.y, 120);
        Run(8 * kDt);
    }
    // Runs until `done`, at most `seconds`; false on the time out.
    template <typename Done> bool RunUntil(double seconds, Done done)
    {
        for (double t = 0.0; t < seconds; t += 1.0) {
            if (done())
                return true;
            Run(1.0);
        }
        return done();
    }
    // The data line of the F-PLN page showing a discontinuity, or -1.
    int DiscontinuityLine() const
    {
        const McduScreenRecord& s = sim->Record(McduScreenRecords[0]);
        for (int l = 0; l < 6; ++l) {
            std::string text;
            for (int c = 0; c < 24; ++c)
                text += s.DataLines[l].Cells[c].Char ? s.DataLines[l].Cells[c].Char : ' ';
            if (text.find("DISCONTINUITY") != std::string::npos)
                return l;
        }
        return -1;
    }
    // A data line of the MCDU screen.
    std::string DataLine(int l) const
    {
        const McduScreenRecord& s = sim->Record(McduScreenRecords[0]);
        std::string text;
        for (int c = 0; c < 24; ++c)
            text += s.DataLines[l].Cells[c].Char ? s.DataLines[l].Cells[c].Char : ' ';
        return text;
    }
    // The first data line from `from` showing `text`, or -1.
    int LineWith(const std::string& text, int from = 0) const
    {
        for (int l = from; l < 6; ++l)
            if (DataLine(l).find(text) != std::string::npos)
                return l;
        return -1;
    }
    // A list page: scrolled until `text` shows on one of the list rows
    // (data lines 2 to 4), then its left key pressed.
    void ChooseFromList(const std::string& text, int first = 2, int last = 4, bool right = false)
    {
        int line = -1;
        for (int i = 0; i < 24 && ((line = LineWith(text, first)) < 0 || line > last); ++i) {
            // Back up the list with the Down slew key, then on down it with the Up key: a list may start part-way.
            Slew(i < 12 ? 3 : 1);
            Run(0.5);
        }
        ASSERT_TRUE(line >= first && line <= last) << text << "\n" << Screen();
        Lsk(line + 1 + (right ? 6 : 0));
        Run(1.0);
    }
    // The pilot answers the FMS's MORE DRAG (read and cleared in the
    // scratchpad, as other messages are): the speed brakes out on the lever
    // panel, then in and out by the vertical deviation the PROG page shows:
    // in once back on the descent path, out again 400 ft above it.
    bool moreDragAsked = false;
    bool speedBrakesOut = false;
    int speedBrakeUses = 0;
    void FollowMoreDrag()
    {
        const std::string shown = Scratchpad();
        if (shown == "MORE DRAG" && !moreDragAsked) {
            moreDragAsked = true;
            trace << "MORE DRAG\n";
        }
        if (!shown.empty())
            ClearScratchpad();
        if (!moreDragAsked)
            return;
        const int vdev = ProgVdev();
        if (!speedBrakesOut && vdev > 400) {
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1065));
            speedBrakesOut = true;
            ++speedBrakeUses;
            trace << "speed brakes out, VDEV " << vdev << "\n";
            Trace();
        } else if (speedBrakesOut && vdev <= 0) {
            RetractSpeedBrakes();
        }
    }
    void RetractSpeedBrakes()
    {
        if (!speedBrakesOut)
            return;
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1064));
        speedBrakesOut = false;
        trace << "speed brakes in, VDEV " << ProgVdev() << "\n";
        Trace();
    }
    // The VDEV of the PROG page in the descent, feet (0 when none shows).
    int ProgVdev() const
    {
        const std::string line = DataLine(1);
        return line.find_first_of("0123456789") == std::string::npos ? 0 : std::atoi(line.c_str() + 14);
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
    double CasKnots() const { return sim->Get(IndicatedAirspeed) / kMetresPerSecondPerKnot; }
    double AltitudeFeet() const { return sim->Get(Altitude) / kMetresPerFoot; }

    // The steps both flights share, in the order a pilot takes them.
    double airport = 0.0;       // ft, the field elevation as the altimeter reads it at the gate
    double predictedEfob = 0.0; // kg, at LFPG, predicted at take-off
    double predictedFob = 0.0;  // kg, the FMC's fuel on board at take-off
    double takeOffFuel = 0.0;   // kg, on board at take-off

    CRouteManager& Route() { return dlg->GetAircraftModel().GetDualFmc()->GetActiveRoute(); }
    void ToEgll() { ToAirport("EGLL", 51.47); }
    // The aircraft to an airport with the airport dialog (its ICAO code typed).
    void ToAirport(const std::string& ident, double latitude)
    {
        plat::ScriptNextModal([&](CDialog& d) {
            EXPECT_TRUE(plat::TypeText(&d, 1024, ident));
            EXPECT_TRUE(plat::ClickButton(&d, 1025));
            EXPECT_TRUE(plat::ClickButton(&d, 1003));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
        Run(20.0);
        trace << "at " << ident << "\n";
        Trace();
        ASSERT_NEAR(sim->Get(Latitude), latitude, 0.05);
        EXPECT_EQ(sim->Get(FmgsPhase), 1) << "preflight";
        phases.assign(1, sim->Get(FmgsPhase));
    }
    // The fuel on board chosen on the weights dialog's slider (percent of full tanks).
    void LoadFuel(int percent)
    {
        plat::ScriptNextModal([&](CDialog& d) {
            EXPECT_TRUE(plat::DragSlider(&d, 1017, percent));
            EXPECT_TRUE(plat::ClickButton(&d, IDOK));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1002));
        Run(5.0);
        trace << "fuel on board " << sim->Get(FuelOnBoard) << " kg\n";
    }
    // From INIT A.
    void InitB(const std::string& blockFuel = "3.0")
    {
        // INIT B: the weights and block fuel the trainer has loaded (52.6 t
        // without fuel, 3.0 t of fuel unless the pilot loaded more).
        Slew(2);
        Run(1.0);
        Enter("52.6/25.0", 7);
        Enter(blockFuel, 8);
        trace << Screen();
    }
    void PerfTakeOff()
    {
        // PERF TAKE OFF: the speeds and the flaps.
        Page(kPerf);
        Run(1.0);
        Enter("140", 1);
        Enter("145", 2);
        Enter("150", 3);
        Enter("1/UP0.5", 9);
        trace << Screen();
        EXPECT_NEAR(sim->Get(FmV2), 150.0 * kMetresPerSecondPerKnot, 0.01);
    }
    // The FCU altitude by 1000 ft steps of the altitude knob: clicks on its
    // right half up, turns of its left half down.
    void SetFcuAltitude(int feet)
    {
        FcuSelectedValues v{};
        for (int i = 0; i < 60; ++i) {
            dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
            if (v.altitudeFeet == feet)
                break;
            if (v.altitudeFeet < feet)
                ClickFcu(345 + 36, 90 + 20);
            else
                TurnFcuKnob(345 + 8, 90 + 20);
        }
        ASSERT_EQ(v.altitudeFeet, feet);
    }
    void FcuAltitudeAndFlightDirectors(int cruiseFeet = 29000)
    {
        ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(cruiseFeet));
        Run(2.0);
        // The flight directors on, on the EFIS panel.
        if (sim->Get(FdOn[0]) == 0) {
            const kestro::PanelPlacement& efis = dlg->GetCockpitManager().GetPlacement(0);
            Click(efis.left + 10 + 20, efis.top + 145 + 15);
            Run(1.0);
        }
        ASSERT_EQ(sim->Get(FdOn[0]), 1);
        Trace();
        airport = AltitudeFeet();
    }
    // The plan's first waypoint after the origin, past the points the
    // predictions place in front of it ((LIM), T/C).
    std::string FirstWaypointAfterOrigin()
    {
        CRouteManager& route = Route();
        for (int slot = 1; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot);
                w && w->GetType() != TOC_WAYPOINT && w->GetType() != CLB_ACCELL_WAYPOINT &&
                w->GetType() != TOD_WAYPOINT && w->GetType() != DES_DECCEL_WAYPOINT)
                return w->GetName();
        return "-";
    }
    // The en-route waypoints of the plan, in order, without the points the predictions place.
    std::vector<std::string> EnRouteWaypoints()
    {
        std::vector<std::string> plan;
        CRouteManager& route = Route();
        for (int slot = 1; slot < route.WayPointCount(); ++slot) {
            CWayPoint* w = route.GetWayPoint(slot);
            if (w != nullptr && w->GetType() == STANDARD_WAYPOINT)
                plan.push_back(w->GetName());
        }
        return plan;
    }
    // From the gate: INIT A with the company route, INIT B (unless the pilot
    // leaves it empty), the discontinuity after the origin cleared, PERF TAKE
    // OFF, the FCU altitude and the FDs.
    void CompanyRouteReadyForTakeOff(bool withInitB = true)
    {
        // INIT A: the company route from FROM/TO, then the flight number, cost index and cruise level.
        Page(kInit);
        Run(1.0);
        Enter("EGLL/LFPG", 7);
        Run(2.0);
        trace << Screen();
        Lsk(12); // INSERT the route
        Enter("KST45", 3);
        Enter("30", 5);
        Enter("FL290", 6);
        trace << Screen();
        EXPECT_NE(Screen().find("DVR1           EGLL/LFPG"), std::string::npos) << Screen();
        if (withInitB)
            ASSERT_NO_FATAL_FAILURE(InitB());
        // F-PLN: the discontinuity after the origin goes (CLR onto its line).
        Page(kFPlan);
        Run(1.0);
        ClickMcdu(254, 450);
        Lsk(2);
        Run(1.0);
        trace << Screen();
        ASSERT_EQ(FirstWaypointAfterOrigin(), "DVR");
        ClearDiscontinuity();
        ASSERT_NO_FATAL_FAILURE(PerfTakeOff());

        ASSERT_NO_FATAL_FAILURE(FcuAltitudeAndFlightDirectors());
    }
    // The route EGLL-LFPG built on the MCDU from airways instead of the
    // company route: INIT A without it, INIT B, DVR on F-PLN, LAT REV at DVR,
    // AIRWAYS R803 then UL613 to NURMO, INSERT, the discontinuity before LFPG
    // cleared; its en-route waypoints are then kDvrToNurmo.
    static inline const std::vector<std::string> kDvrToNurmo = {"DVR",   "SANDY", "SOVAT", "RATUK",
                                                                "VESAN", "DIPER", "NURMO"};
    void EgllLfpgRouteFromAirways()
    {
        // INIT A: FROM/TO offers the company route; the pilot returns without
        // it, then enters the flight number, cost index and cruise level.
        Page(kInit);
        Run(1.0);
        Enter("EGLL/LFPG", 7);
        Run(2.0);
        trace << Screen();
        ASSERT_NE(Screen().find("DVR1"), std::string::npos) << Screen();
        ASSERT_EQ(DataLine(5), "<RETURN          INSERT*") << Screen();
        Lsk(6);
        Run(1.0);
        Enter("KST45", 3);
        Enter("30", 5);
        Enter("FL290", 6);
        trace << Screen();
        EXPECT_NE(Screen().find("               EGLL/LFPG"), std::string::npos) << Screen();
        EXPECT_EQ(Screen().find("DVR1"), std::string::npos) << "no company route\n" << Screen();
        ASSERT_NO_FATAL_FAILURE(InitB());

        // F-PLN: DVR typed onto the discontinuity after the origin.
        Page(kFPlan);
        Run(1.0);
        trace << Screen();
        ASSERT_EQ(DiscontinuityLine(), 1) << Screen();
        Enter("DVR", 2);
        Run(1.0);
        trace << Screen();
        ASSERT_EQ(LineWith("DVR"), 1) << Screen();
        // LAT REV at DVR, AIRWAYS: R803, then UL613 joined where the two meet,
        // left at NURMO; INSERT.
        Lsk(2);
        Run(1.0);
        ASSERT_NE(Screen().find("LAT REV FROM DVR"), std::string::npos) << Screen();
        Lsk(11);
        Run(1.0);
        ASSERT_NE(Screen().find("AIRWAYS FROM  DVR"), std::string::npos) << Screen();
        Enter("R803", 1);
        Enter("UL613", 2);
        trace << Screen();
        EXPECT_EQ(DataLine(0), "R803             SANDY  ") << Screen();
        Enter("NURMO", 8);
        trace << Screen();
        ASSERT_EQ(DataLine(5), "<-ERASE          INSERT*") << Screen();
        Lsk(12);
        Run(2.0);
        trace << Screen();
        // The discontinuity before LFPG goes.
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
        trace << Screen();
    }
    // The arrival: F-PLN, LAT REV at LFPG (the destination line), ARRIVAL;
    // the ILS to runway 09L, the STAR from NURMO, no transition; INSERT; and
    // the discontinuity between the STAR and the approach cleared, so that the
    // descent is predicted to the runway.
    void ArrivalIls09lWithKopo1w()
    {
        Page(kFPlan);
        Run(1.0);
        trace << "scratchpad: " << Scratchpad() << "\n";
        ClearScratchpad();
        int destination = -1;
        for (int i = 0; i < 20 && ((destination = LineWith("LFPG")) < 0 || destination > 4); ++i)
            Slew(1);
        ASSERT_TRUE(destination >= 0 && destination <= 4) << Screen();
        Lsk(destination + 1);
        Run(1.0);
        trace << Screen();
        ASSERT_NE(Screen().find("LAT REV"), std::string::npos) << Screen();
        Lsk(7);
        Run(1.0);
        trace << Screen();
        ASSERT_NO_FATAL_FAILURE(ChooseFromList("ILS09L"));
        trace << Screen();
        ASSERT_NO_FATAL_FAILURE(ChooseFromList("KOPO1W"));
        trace << Screen();
        Slew(2);
        Run(1.0);
        trace << Screen();
        Lsk(12);
        Run(2.0);
        trace << Screen();
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
        trace << Screen();
        // The STAR starts at NURMO, where the route ends: the plan flies it once.
        int nurmo = 0;
        for (int slot = 0; slot < Route().WayPointCount(); ++slot)
            if (CWayPoint* w = Route().GetWayPoint(slot); w != nullptr && std::strcmp(w->GetName(), "NURMO") == 0)
                ++nurmo;
        EXPECT_EQ(nurmo, 1) << Screen();
    }
    // What one flight left in the fixture, cleared for the next one.
    void ClearFlightRecord()
    {
        trace.str("");
        time = 0.0;
        ticks = 1'000'000'000;
        toSeen.clear();
        atOrBelow.clear();
        phases.clear();
        pictures.clear();
        descentCasPeak = 0.0;
        moreDragAsked = speedBrakesOut = false;
        speedBrakeUses = 0;
        predicted = flown = Prediction{};
        takeOffTime = -1.0;
        flownNm = 0.0;
        decelSequenced = approachPhase = -1.0;
        destinationDistanceStray = 0.0;
        destinationDistanceStrayAt.clear();
    }
    // The take-off by the automation; above 1500 ft AP1, A/THR, managed
    // speed, NAV and CLB: the climb phase, the flaps still out.
    void TakeOffAndEngage()
    {
        // Take off by the automation: SRS on the runway, the take-off phase.
        toSeen.assign(1, ToWaypoint());
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
        ASSERT_TRUE(RunUntil(30.0, [&] { return sim->Get(FmgsPhase) == 2; })) << "take-off phase";
        // What the FMC predicts at take-off for the fuel on board at LFPG (FUEL PRED's EFOB).
        CPerformanceManager& performance = dlg->GetAircraftModel().GetDualFmc()->GetActivePerformance();
        predictedEfob = performance.GetEfobAtDestination();
        predictedFob = performance.GetFuelOnBoard();
        takeOffFuel = sim->Get(FuelOnBoard);
        predicted = PredictedNow();
        takeOffTime = time;
        flown.start = HereNow();
        DumpPlan("take-off");
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "SRS");
        ASSERT_TRUE(RunUntil(180.0, [&] { return sim->Get(OnGroundLeft) == 0 && AltitudeFeet() > airport + 50.0; }))
            << "lift-off";
        trace << "lift-off\n";
        TakePicture("take-off");
        ASSERT_TRUE(RunUntil(120.0, [&] { return AltitudeFeet() > airport + 1500.0; })) << "climbing away";
        EXPECT_EQ(sim->Get(FmgsPhase), 2);

        // AP1 and A/THR; managed speed, navigation and climb: the speed, heading
        // and altitude knobs pushed.
        ClickFcu(240, 110);
        if (sim->Get(AthrOn) == 0)
            ClickFcu(265, 155);
        PushFcuKnob(55 + 20, 100 + 20);
        PushFcuKnob(145 + 20, 100 + 20);
        PushFcuKnob(345 + 20, 90 + 20);
        ASSERT_TRUE(RunUntil(30.0, [&] { return sim->Get(FmgsPhase) == 3; })) << "climb phase";
        Stage("climb");
    }
    // Up to the cruise level captured, flown by the autopilot and autothrust.
    void TakeOffAndClimbToCruiseLevel()
    {
        ASSERT_NO_FATAL_FAILURE(TakeOffAndEngage());
        ASSERT_NO_FATAL_FAILURE(FlapsUpAsTheSpeedBuilds());
        Trace();
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
        EXPECT_EQ(sim->Get(AthrActive), 1);
        ASSERT_NO_FATAL_FAILURE(ManagedClimbToTheCruiseLevel());
        TakePicture("T-C");
    }
    // The flaps up on the lever panel as the speed builds: 1 above 170 kt, UP above 200 kt.
    void FlapsUpAsTheSpeedBuilds()
    {
        ASSERT_TRUE(RunUntil(120.0, [&] { return CasKnots() > 170.0; })) << "accelerating";
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1060));
        ASSERT_TRUE(RunUntil(120.0, [&] { return CasKnots() > 200.0; })) << "accelerating";
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1059));
    }
    // The managed climb along the plan (CLB, NAV, managed speed) to the cruise
    // level, captured ("ALT CRZ").
    void ManagedClimbToTheCruiseLevel()
    {
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "CLB");
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV");
        EXPECT_EQ(sim->Get(FcuManagedSpeed), 1);
        ASSERT_TRUE(RunUntil(1800.0, [&] { return Fma(sim->Record(FmaColumn2Captain)) == "ALT CRZ"; }))
            << "level at the cruise level";
        trace << "level\n";
    }

    // ---- A lesson saved in flight and flown on from its file ------------------

    // In the climb: the FCU altitude turned down to `feet` on the ALT knob,
    // the level captured (the trainer saves only in level flight), then Save.
    // The file's path.
    std::string LevelOffAndSaveLesson(int feet)
    {
        SetFcuAltitude(feet);
        EXPECT_TRUE(RunUntil(300.0, [&] { return Fma(sim->Record(FmaColumn2Captain)) == "ALT"; })) << "level";
        EXPECT_TRUE(RunUntil(120.0, [&] { return dlg->GetDlgItem(1012)->IsWindowEnabled(); })) << "Save enabled";
        Trace();
        EXPECT_TRUE(plat::ClickButton(dlg.get(), 1012));
        std::string line;
        dlg->GetDlgItemText(1041, line);
        trace << line << "\n";
        EXPECT_EQ(line.rfind("Saved scenario file : ", 0), 0u) << line;
        return dlg->GetScenarioPath();
    }
    // A fresh trainer as the program starts it, run until its engines run at
    // the gate (as long as a pilot takes to open the file chooser), and the
    // lesson loaded through Load and its file chooser.
    void LoadLessonInFreshTrainer(const std::string& path)
    {
        EndDialog();
        ASSERT_NO_FATAL_FAILURE(StartDialog());
        Run(30.0);
        ASSERT_TRUE(sim->Record(EngineRecords[0]).running && sim->Record(EngineRecords[1]).running);
        plat::ScriptFileDialogAnswers({path});
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1011));
        ASSERT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().back().text;
        ASSERT_TRUE(dlg->IsContinueMode());
        trace << "loaded " << path << "\n";
        Run(10.0);
        Trace();
    }
    // After CONTINUE the pilot engages again: the FDs on the EFIS panel, AP1
    // and A/THR, managed speed, NAV, the FCU altitude up to the cruise level
    // and the ALT knob pushed; the climb to the level captured.
    void EngageAndClimbToCruiseLevel(int cruiseFeet)
    {
        if (sim->Get(FdOn[0]) == 0) {
            const kestro::PanelPlacement& efis = dlg->GetCockpitManager().GetPlacement(0);
            Click(efis.left + 10 + 20, efis.top + 145 + 15);
        }
        ClickFcu(240, 110);
        if (sim->Get(AthrOn) == 0)
            ClickFcu(265, 155);
        Run(1.0);
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1) << "AP1 engages at once";
        EXPECT_EQ(sim->Get(AthrActive), 1);
        PushFcuKnob(55 + 20, 100 + 20);
        PushFcuKnob(145 + 20, 100 + 20);
        ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(cruiseFeet));
        PushFcuKnob(345 + 20, 90 + 20);
        Run(2.0);
        Trace();
        ASSERT_NO_FATAL_FAILURE(ManagedClimbToTheCruiseLevel());
        EXPECT_NEAR(AltitudeFeet(), cruiseFeet, 150.0);
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
    }

    // Over the runway: LAND seen, and the thrust levers to idle on the lever
    // panel as the flare begins.
    void WatchTheFlare(bool& land, bool& retarded)
    {
        land = land || ApproachCell() == "LAND";
        if (!retarded && ApproachCell() == "FLARE") {
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1069));
            retarded = true;
            trace << "flare, idle\n";
            Trace();
        }
    }

    // ---- A whole flight on any route of the sample data ----------------------

    // What the pilot flies: the airports, how the route is built, the
    // procedures and the levels.
    struct FlightCase {
        std::string origin{}, destination{};
        double originLatitude = 0.0;
        bool companyRoute = false;             // the company route INIT A offers, inserted
        std::vector<std::string> typedRoute{}; // else these waypoints typed on F-PLN after the SID
        int fuelPercent = 0;                   // of full tanks on the weights dialog; 0 keeps the 3.0 t loaded
        std::string flightNumber = "KST45", costIndex = "30", cruiseLevel = "FL290";
        int cruiseFeet = 29000;
        std::string departureRunway{}, sid{}; // on DEPARTURE
        std::string approach{}, star{};       // on ARRIVAL ("ILS34"), the STAR
        std::string landingRunway{};          // in the runway data ("34")
        int approachFcuFeet = 2000;           // the FCU altitude cleared for the approach
        // What the predictions made at take-off hold: the T/C and the T/D
        // within these distances of where they were flown, the fuel at the
        // destination within this share of FUEL PRED's EFOB. A route whose
        // flight the prediction's own fuel model cannot follow to 3 % says
        // by how much and why.
        double topOfClimbNm = 5.0, topOfDescentNm = 5.0;
        double efobShare = 0.03;
        // The flight time to the runway predicted at take-off within this
        // share of the time flown.
        double flightTimeShare = 0.03;
    };
    // LFPG to LSZH on the company route: from runway 26R on the SID with its
    // altitude leg and the turn back east, FL330, the STAR from GERSA and the
    // ILS 34; 30 % of full tanks, 58 t.
    static FlightCase LfpgToLszhOnTheCompanyRoute()
    {
        return FlightCase{.origin = "LFPG",
                          .destination = "LSZH",
                          .originLatitude = 49.01,
                          .companyRoute = true,
                          .fuelPercent = 30,
                          .flightNumber = "KST21",
                          .costIndex = "35",
                          .cruiseLevel = "FL330",
                          .cruiseFeet = 33000,
                          .departureRunway = "26R",
                          .sid = "BSN1A",
                          .approach = "ILS34",
                          .star = "GERS1A",
                          .landingRunway = "34",
                          .approachFcuFeet = 4000};
    }
    // A runway of the runway data: threshold, true course (degrees), length (m), elevation (ft).
    struct RunwayData {
        double latitude = 0.0, longitude = 0.0, course = 0.0, length = 0.0, elevation = 0.0;
    };
    static RunwayData ReadRunway(const std::string& airport, const std::string& runway)
    {
        std::ifstream in(std::string(KESTRO_DATA_DIR) + "/NavData/Runways.dat");
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');)
                f.push_back(field);
            if (f.size() >= 9 && f[0] == airport && f[1] == runway)
                return RunwayData{std::stod(f[6]), std::stod(f[7]), std::stod(f[5]), std::stod(f[3]),
                                  std::stod(f[8]) * kFeetPerMetre};
        }
        return RunwayData{};
    }
    // Discontinuities of the plan before the destination (its airport or runway).
    int DiscontinuitiesBeforeDestination()
    {
        int n = 0;
        CRouteManager& route = Route();
        for (int slot = 0; slot < route.WayPointCount(); ++slot) {
            CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr)
                continue;
            if (w->GetType() == END_WAYPOINT || w->GetType() == END_RWY_WAYPOINT)
                break;
            if (w->GetType() == DISC_WAYPOINT)
                ++n;
        }
        return n;
    }
    void ClearDiscontinuitiesBeforeDestination()
    {
        for (int i = 0; i < 6 && DiscontinuitiesBeforeDestination() > 0; ++i) {
            Page(kFPlan);
            Run(1.0);
            ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
            trace << PlanText();
        }
        ASSERT_EQ(DiscontinuitiesBeforeDestination(), 0) << PlanText();
    }
    // The waypoints to be sequenced in order: those of the procedures and the
    // route up to the destination, without the points the predictions place.
    std::vector<std::string> PlanWaypoints()
    {
        std::vector<std::string> plan;
        CRouteManager& route = Route();
        for (int slot = 1; slot < route.WayPointCount(); ++slot) {
            CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr)
                continue;
            const int type = w->GetType();
            if (type == END_WAYPOINT || type == END_RWY_WAYPOINT)
                break;
            if ((type == SID_WAYPOINT || type == STAR_WAYPOINT || type == STANDARD_WAYPOINT ||
                 type == ILS_INCPT_WAYPOINT) &&
                (plan.empty() || plan.back() != w->GetName()))
                plan.push_back(w->GetName());
        }
        return plan;
    }
    // The hold the STAR ends in, if any: the name of its fix.
    std::string FinalHold()
    {
        CRouteManager& route = Route();
        for (int slot = 1; slot < route.WayPointCount(); ++slot) {
            CWayPoint* w = route.GetWayPoint(slot);
            if (w != nullptr && (w->GetType() == HOLD_WAYPOINT || w->GetType() == DATABASE_HOLD_WYPT))
                return w->GetName();
        }
        return "";
    }
    double DistanceToWaypointNm(const std::string& name)
    {
        CRouteManager& route = Route();
        for (int slot = 0; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot); w != nullptr && name == w->GetName())
                return NmBetween(HereNow(), ProfilePoint{w->GetLatitude(), w->GetLongitude(), -1.0, true});
        return -1.0;
    }

    // On the ground: INIT A, INIT B, the route, the departure and the arrival
    // on F-PLN, PERF TAKE OFF, the FCU and the flight directors.
    void PrepareFlight(const FlightCase& c)
    {
        cruiseFeet = c.cruiseFeet;
        ASSERT_NO_FATAL_FAILURE(ToAirport(c.origin, c.originLatitude));
        if (c.fuelPercent > 0) {
            ASSERT_NO_FATAL_FAILURE(LoadFuel(c.fuelPercent));
        }
        Page(kInit);
        Run(1.0);
        Enter(c.origin + "/" + c.destination, 7);
        Run(2.0);
        trace << Screen();
        Lsk(c.companyRoute ? 12 : 6); // INSERT the company route, or RETURN without one
        Run(1.0);
        Enter(c.flightNumber, 3);
        Enter(c.costIndex, 5);
        Enter(c.cruiseLevel, 6);
        trace << Screen();
        char block[16];
        std::snprintf(block, sizeof block, "%.1f", sim->Get(FuelOnBoard) / 1000.0);
        ASSERT_NO_FATAL_FAILURE(InitB(block));
        // No taxi fuel: Take Off lines the aircraft up on the runway from the
        // gate, so none is burnt and the take-off weight is the gross weight.
        Enter("0.0", 1);
        Run(1.0);
        ASSERT_EQ(DataLine(0).substr(0, 3), "0.0") << Screen();

        // F-PLN, LAT REV at the origin, DEPARTURE: the runway, the SID, INSERT.
        Page(kFPlan);
        Run(1.0);
        Lsk(1);
        Run(1.0);
        ASSERT_NE(Screen().find("LAT REV"), std::string::npos) << Screen();
        Lsk(1);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ChooseFromList(c.departureRunway, 1, 4));
        ASSERT_NO_FATAL_FAILURE(ChooseFromList(c.sid, 1, 4));
        trace << Screen();
        Lsk(12);
        Run(2.0);
        trace << PlanText();
        // The route typed waypoint by waypoint onto the discontinuity after the SID.
        for (const std::string& name : c.typedRoute) {
            Page(kFPlan);
            Run(1.0);
            int line = -1;
            for (int i = 0; i < 40 && (line = DiscontinuityLine()) < 0; ++i)
                Slew(1);
            ASSERT_GE(line, 0) << Screen();
            Enter(name, line + 1);
            Run(1.0);
            // A name the database holds more than once: the first of the list, the VOR.
            if (Screen().find("DUPLICATE NAMES") != std::string::npos) {
                trace << Screen();
                Lsk(1);
                Run(1.0);
            }
            trace << Screen() << PlanText();
        }

        // F-PLN, LAT REV at the destination, ARRIVAL: the approach, the STAR, INSERT.
        Page(kFPlan);
        Run(1.0);
        int destination = -1;
        for (int i = 0; i < 30 && ((destination = LineWith(c.destination)) < 0 || destination > 4); ++i)
            Slew(1);
        ASSERT_TRUE(destination >= 0 && destination <= 4) << Screen();
        Lsk(destination + 1);
        Run(1.0);
        ASSERT_NE(Screen().find("LAT REV"), std::string::npos) << Screen();
        Lsk(7);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ChooseFromList(c.approach));
        ASSERT_NO_FATAL_FAILURE(ChooseFromList(c.star));
        trace << Screen();
        // The STAR's key leads to APPROACH VIAS, whose INSERT flies the STAR.
        ASSERT_NE(Screen().find("APPROACH VIAS"), std::string::npos) << Screen();
        Lsk(12);
        Run(2.0);
        trace << PlanText();
        ASSERT_GE(Route().FindWayPointOfType(STAR_WAYPOINT), 0) << PlanText();
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuitiesBeforeDestination());

        ASSERT_NO_FATAL_FAILURE(PerfTakeOff());
        ASSERT_NO_FATAL_FAILURE(FcuAltitudeAndFlightDirectors(c.cruiseFeet));
    }

    // From the T/D to the touchdown, with the pilot's actions as they fall due.
    struct Arrival {
        bool land = false, retarded = false, directTo = false, onFinal = false;
        int flaps = 0;
        // On the ILS 1000 ft above the runway.
        bool at1000 = false, loc = false, gs = false, gear = false;
        double locDeviation = 9.0, gsDeviation = 9.0;
        // The PFD in the descent phase: V/DEV shown, and its sign against the PROG page's.
        int descentSamples = 0, vdevShown = 0, vdevMismatches = 0, vdevCompared = 0, vdevAgrees = 0;
        bool vdevWasValid = false; // at the sample before
        int progVdevBefore = 0;    // ft, the PROG page's V/DEV at the sample before
        // The PFD on the ILS: the station, and where each marker switched (m before the threshold).
        bool stationShown = false;
        struct MarkerPassage {
            const char* name;
            uint8_t PfdOutputRecord::*flag;
            double from, to; // m before the threshold
            double on = -1.0, off = -1.0;
            bool was = false;
        } markers[2] = {{"outer marker", &PfdOutputRecord::overOuterMarker, 8000.0, 7000.0},
                        {"middle marker", &PfdOutputRecord::overMiddleMarker, 1900.0, 1600.0}};
    };
    // What the captain's PFD shows in the descent and on the approach, once a second.
    void FollowThePfd(const RunwayData& runway, Arrival& a)
    {
        const PfdOutputRecord& pfd = sim->Record(PfdOutputCaptain);
        if (sim->Get(FmgsPhase) == 5) {
            ++a.descentSamples;
            // Shown exactly while the flight management's deviation is valid.
            // The PFD takes the validity at its own refresh: a sample that
            // falls between a change and that refresh is not held against it.
            const int pitchMode = sim->Get(ActivePitchMode);
            const bool valid = sim->Get(FmsVdevValid) != 0 && pitchMode != 6 && pitchMode != 7 && pitchMode != 8;
            const bool settled = a.descentSamples == 1 || valid == a.vdevWasValid;
            a.vdevWasValid = valid;
            a.vdevMismatches += settled && (pfd.approachScaleMode == 2 && pfd.descentVdevStatus == 1) != valid ? 1 : 0;
            // The same for the value: when the path jumps (a waypoint
            // sequenced), the PFD shows the new deviation from its next refresh.
            const int prog = ProgVdev();
            const bool jumped = std::abs(prog - a.progVdevBefore) >= 200;
            a.progVdevBefore = prog;
            if (pfd.approachScaleMode == 2 && pfd.descentVdevStatus == 1) {
                ++a.vdevShown;
                if (std::abs(prog) >= 200 && !jumped) {
                    ++a.vdevCompared;
                    a.vdevAgrees += (pfd.descentVdev > 0.0F) == (prog > 0) ? 1 : 0;
                }
            }
        }
        const double north = (sim->Get(Latitude) - runway.latitude) * 60.0 / kNauticalMilesPerMetre;
        const double east = (sim->Get(Longitude) - runway.longitude) * 60.0 / kNauticalMilesPerMetre *
                            std::cos(TimesPiOver180(runway.latitude));
        const double toThreshold = std::hypot(north, east);
        for (Arrival::MarkerPassage& m : a.markers) {
            const bool now = pfd.*m.flag != 0;
            if (now && !m.was && m.on < 0.0)
                m.on = toThreshold;
            if (!now && m.was && m.off < 0.0)
                m.off = toThreshold;
            m.was = now;
        }
        a.stationShown = a.stationShown || (pfd.ilsTuned != 0 && pfd.ilsIdent[0] != 0 && pfd.ilsFrequency > 108.0F &&
                                            pfd.ilsFrequency < 112.0F);
    }
    void DescendApproachAndLand(const FlightCase& c, const RunwayData& runway, Arrival& a)
    {
        ASSERT_TRUE(RunUntil(3600.0, [&] { return toSeen.back() == "(T/D)"; })) << "the T/D ahead";
        trace << "T/D ahead\n" << PlanText();
        DumpPlan("T/D ahead");
        FcuSelectedValues v{};
        for (int i = 0; i < 300; ++i) {
            dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
            if (v.altitudeFeet <= 10000)
                break;
            TurnFcuKnob(345 + 8, 90 + 20);
        }
        ASSERT_EQ(v.altitudeFeet, 10000);
        ASSERT_TRUE(RunUntil(1200.0, [&] { return sim->Get(FmgsPhase) == 5; })) << "descent phase\n" << PlanText();
        trace << "descent phase\n";
        Trace();
        DumpPlan("descent");
        TakePicture("T-D");
        PushFcuKnob(345 + 20, 90 + 20);
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "DES");
        Page(kProg);
        Run(1.0);
        const std::string hold = FinalHold();
        std::string cf;
        for (const std::string& name : PlanWaypoints())
            if (name.rfind("CF", 0) == 0)
                cf = name;
        bool cleared = false, apprPushed = false;
        const double clearedBelow = std::min(25000.0, cruiseFeet - 4000.0);
        for (int step = 0; step < 4 * 3600 && sim->Get(OnGroundLeft) == 0; ++step) {
            const double height = AltitudeFeet() - runway.elevation;
            if (!a.retarded) {
                ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(step));
            }
            if (sim->Get(FmgsPhase) == 5)
                ASSERT_NO_FATAL_FAILURE(FollowMoreDrag());
            else
                ASSERT_NO_FATAL_FAILURE(RetractSpeedBrakes());
            // Cleared for the approach: the FCU altitude down below the glide slope at the final approach fix.
            if (!cleared && AltitudeFeet() < clearedBelow) {
                for (int i = 0; i < 300; ++i) {
                    dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
                    if (v.altitudeFeet <= c.approachFcuFeet)
                        break;
                    TurnFcuKnob(345 + 8, 90 + 20);
                }
                ASSERT_EQ(v.altitudeFeet, c.approachFcuFeet);
                cleared = true;
                trace << "cleared for the approach\n";
            }
            // The STAR's final hold left for the final approach fix on DIR TO.
            if (!a.directTo && !hold.empty() && ToWaypoint() == hold && DistanceToWaypointNm(hold) < 2.0) {
                ASSERT_FALSE(cf.empty());
                Page(kDir);
                Run(1.0);
                int fix = -1;
                for (int i = 0; i < 12 && ((fix = LineWith(cf, 1)) < 0 || fix > 5); ++i) {
                    Slew(3);
                    Run(0.5);
                }
                ASSERT_TRUE(fix >= 1 && fix <= 5) << Screen();
                Lsk(fix + 1);
                Lsk(1);
                Run(1.0);
                ASSERT_EQ(ToWaypoint(), cf);
                a.directTo = true;
                Page(kProg);
                trace << "DIR TO " << cf << "\n";
            }
            if (!apprPushed && sim->Get(FmgsPhase) == 6 && sim->Get(IlsValid[0]) && sim->Get(IlsValid[1])) {
                ClickFcu(465, 165);
                apprPushed = true;
                trace << "APPR\n";
                Trace();
            }
            static constexpr double kFlapSpeeds[4] = {225.0, 199.5, 180.0, 170.0};
            static constexpr int kFlapButtons[4] = {1060, 1061, 1062, 1063};
            // The flaps as the speed comes back on the approach, once within 15 NM of the runway.
            const double toRunway = NmBetween(HereNow(), ProfilePoint{runway.latitude, runway.longitude, -1.0, true});
            if (sim->Get(FmgsPhase) == 6 && toRunway < 15.0 && a.flaps < 4 && CasKnots() < kFlapSpeeds[a.flaps]) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), kFlapButtons[a.flaps]));
                ++a.flaps;
                trace << "flaps " << a.flaps << "\n";
                if (a.flaps == 2) {
                    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1071));
                }
            }
            if (!a.onFinal && apprPushed && height < 1500.0 && Fma(sim->Record(FmaColumn3Captain[0])) == "LOC" &&
                Fma(sim->Record(FmaColumn2Captain)) == "G/S") {
                a.onFinal = true;
                Stage("final");
            }
            if (!a.at1000 && apprPushed && height < 1000.0) {
                a.at1000 = true;
                a.loc = Fma(sim->Record(FmaColumn3Captain[0])) == "LOC";
                a.gs = Fma(sim->Record(FmaColumn2Captain)) == "G/S";
                a.locDeviation = sim->Get(IlsValues[1]);
                a.gsDeviation = sim->Get(IlsValues[2]);
                a.gear = sim->Get(GearDown) == 1;
                trace << "1000 ft\n";
                Trace();
                TakePicture("approach");
            }
            ASSERT_NO_FATAL_FAILURE(WatchTheFlare(a.land, a.retarded));
            Run(0.25);
            if (step % 4 == 0)
                FollowThePfd(runway, a);
        }
        trace << "touchdown\n";
        Trace();
        ASSERT_EQ(sim->Get(OnGroundLeft), 1) << "touchdown";
    }

    // A whole flight from the gate to the touchdown, with what every flight must show.
    void FlyWholeFlight(const FlightCase& c)
    {
        const RunwayData runway = ReadRunway(c.destination, c.landingRunway);
        ASSERT_NE(runway.latitude, 0.0) << c.destination << c.landingRunway;
        ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
        ExpectClimbAltitudesRise();
        const std::vector<std::string> plan = PlanWaypoints();
        for (int slot = 1; slot < Route().WayPointCount(); ++slot)
            if (CWayPoint* w = Route().GetWayPoint(slot);
                w != nullptr && w->GetType() == STAR_WAYPOINT && w->GetAltConstraintType() == CSTR_BELOW)
                atOrBelow.push_back({w->GetName(),
                                     {w->GetLatitude(), w->GetLongitude(), -1.0, true},
                                     w->GetAltWindow() / kMetresPerFoot});
        trace << PlanText();
        ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
        ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
        Arrival a;
        ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(c, runway, a));

        // Where the wheels touched: along the runway from the threshold and off its centre line.
        const double course = TimesPiOver180(runway.course);
        const double north = (sim->Get(Latitude) - runway.latitude) * 60.0 / kNauticalMilesPerMetre;
        const double east = (sim->Get(Longitude) - runway.longitude) * 60.0 / kNauticalMilesPerMetre *
                            std::cos(TimesPiOver180(runway.latitude));
        const double along = north * std::cos(course) + east * std::sin(course);
        const double across = east * std::cos(course) - north * std::sin(course);
        std::string sequenced;
        for (const std::string& name : toSeen)
            sequenced += name + " ";
        trace << sequenced << "\n";
        trace << "touchdown " << along << " m along, " << across << " m across\n";

        // The phases in order, the approach phase by itself at the (DECEL).
        const std::vector<int> kPhases = {1, 2, 3, 4, 5, 6};
        std::vector<int> beforeTouchdown(phases.begin(), std::find(phases.begin(), phases.end(), 6));
        beforeTouchdown.push_back(6);
        EXPECT_EQ(beforeTouchdown, kPhases);
        EXPECT_GE(decelSequenced, 0.0) << "the (DECEL) sequenced";
        EXPECT_GE(approachPhase, 0.0) << "the approach phase";
        EXPECT_NEAR(approachPhase, decelSequenced, 2.0) << "the approach phase at the (DECEL)";
        // Every waypoint of the plan sequenced in plan order.
        std::vector<std::string> seen;
        for (const std::string& name : toSeen)
            if (std::find(plan.begin(), plan.end(), name) != plan.end() && (seen.empty() || seen.back() != name))
                seen.push_back(name);
        EXPECT_EQ(seen, plan) << sequenced;
        // The managed descent meets the STAR's AT OR BELOW constraints where
        // the path passes each fix, at its point nearest to it.
        for (const Constraint& c : atOrBelow) {
            trace << c.name << " passed " << c.nearest << " NM off at " << c.altitude << " ft, at or below " << c.limit
                  << " ft\n";
            EXPECT_LT(c.nearest, 5.0) << c.name << " passed";
            EXPECT_LE(c.altitude, c.limit + 50.0) << c.name << " at or below " << c.limit << " ft";
        }
        // The cruise level reached.
        EXPECT_TRUE(flown.topOfClimb.set);
        // On the ILS at 1000 ft; the touchdown in the runway's touchdown zone
        // (its first 900 m) on the centre line.
        EXPECT_TRUE(a.at1000);
        EXPECT_TRUE(a.loc && a.gs) << "LOC and G/S at 1000 ft";
        EXPECT_LT(std::fabs(a.locDeviation), 0.5) << "localiser deviation";
        EXPECT_LT(std::fabs(a.gsDeviation), 0.5) << "glide slope deviation";
        EXPECT_EQ(a.flaps, 4);
        EXPECT_TRUE(a.gear);
        EXPECT_TRUE(a.land) << "LAND";
        EXPECT_TRUE(a.retarded) << "FLARE";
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
        EXPECT_GT(along, 0.0) << "past the threshold";
        EXPECT_LT(along, 900.0) << "in the touchdown zone";
        EXPECT_LT(std::fabs(across), 10.0) << "on the centre line";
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
        ASSERT_TRUE(predicted.topOfDescent.set && flown.topOfDescent.set);
        EXPECT_LE(NmBetween(predicted.topOfClimb, flown.topOfClimb), c.topOfClimbNm) << "T/C";
        EXPECT_LE(NmBetween(predicted.topOfDescent, flown.topOfDescent), c.topOfDescentNm) << "T/D";
        EXPECT_NEAR(flown.efob, predicted.efob, c.efobShare * predicted.efob) << "fuel at the destination";
        // The row of the prediction table, held to the route's bounds.
        const PredictionRow row =
            TableRow(::testing::UnitTest::GetInstance()->current_test_info()->name(), "take-off", predicted, flown);
        PrintPredictionRow(row);
        CheckPredictionRow(row, {c.topOfClimbNm, c.topOfDescentNm, c.efobShare, c.flightTimeShare});
    }
};

} // namespace flight
