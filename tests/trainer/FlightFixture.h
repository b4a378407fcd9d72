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
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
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
#include "simdata/FlightControlFields.h"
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

// The speed on the glide slope, sampled every 0.1 s from the capture down
// to 100 ft: how far it falls below VLS, and how much the N1 and the speed
// still swing once they have settled in FULL (20 s after the capture, the
// flaps FULL and the last move of the speed target, which the flight
// management gives in whole m/s). The autothrust hunted
// there, its N1 surging and falling every few seconds and the speed sagging
// below VLS.
struct GlideSlopeSpeed {
    static constexpr double kSettle = 20.0; // s
    static constexpr double kWindow = 15.0; // s, longer than a swing of the autothrust's
    bool onGlideSlope = false;
    double capturedAt = -1.0, fullAt = -1.0, targetAt = -1.0; // s, on the approach flown
    double target = 0.0;                                      // kt
    double atCapture = 0.0;                                   // kt, CAS - VLS at the capture
    double lowest = 1e9, lowestFeet = 0.0;                    // kt, the lowest CAS - VLS; ft radio height there
    int captures = 0;
    // The settled samples of the approach flown, and the widest swings of any.
    std::vector<double> n1, time;
    double n1Swing = 0.0, speedSwing = 0.0, speedOff = 0.0, period = 0.0, settledSeconds = 0.0;
    double speedLow = 1e9, speedHigh = -1e9;

    void Sample(double t, bool glideSlope, double feet, double cas, double vls, double speedTarget, bool full, double n)
    {
        if (!glideSlope || feet < 100.0) {
            CloseWindow();
            onGlideSlope = glideSlope && onGlideSlope;
            return;
        }
        if (!onGlideSlope) {
            onGlideSlope = true;
            capturedAt = t;
            atCapture = cas - vls;
            ++captures;
        }
        if (!full)
            fullAt = -1.0;
        else if (fullAt < 0.0)
            fullAt = t;
        if (speedTarget != target) {
            target = speedTarget;
            targetAt = t;
        }
        if (cas - vls < lowest) {
            lowest = cas - vls;
            lowestFeet = feet;
        }
        const double settled = std::max(capturedAt, fullAt) + kSettle;
        if (fullAt < 0.0 || t < settled)
            return;
        if (t < targetAt + kSettle)
            return;
        n1.push_back(n);
        time.push_back(t);
        speedLow = std::min(speedLow, cas - target);
        speedHigh = std::max(speedHigh, cas - target);
    }
    // The window's largest N1 swing in any 15 s about the straight line
    // through it (the N1 drifts as the aircraft comes down, gets lighter and
    // meets another wind), the speed's swing and furthest from its target,
    // and the N1's period from its upward crossings of its mean.
    void CloseWindow()
    {
        for (size_t end = 0, begin = 0; end < n1.size(); end += 10) {
            while (time[end] - time[begin] > kWindow)
                ++begin;
            double st = 0.0, sn = 0.0, stt = 0.0, stn = 0.0;
            const double count = static_cast<double>(end - begin + 1);
            for (size_t k = begin; k <= end; ++k) {
                st += time[k];
                sn += n1[k];
                stt += time[k] * time[k];
                stn += time[k] * n1[k];
            }
            const double spread = stt - st * st / count;
            const double slope = spread > 0.0 ? (stn - st * sn / count) / spread : 0.0;
            double low = 1e9, high = -1e9;
            for (size_t k = begin; k <= end; ++k) {
                const double off = n1[k] - (sn + slope * (time[k] * count - st)) / count;
                low = std::min(low, off);
                high = std::max(high, off);
            }
            n1Swing = std::max(n1Swing, high - low);
        }
        if (n1.size() > 1) {
            settledSeconds += time.back() - time.front();
            double mean = 0.0;
            for (double x : n1)
                mean += x / static_cast<double>(n1.size());
            std::vector<double> ups;
            for (size_t i = 1; i < n1.size(); ++i)
                if (n1[i - 1] < mean && n1[i] >= mean)
                    ups.push_back(time[i]);
            if (ups.size() > 1)
                period = std::max(period, (ups.back() - ups.front()) / static_cast<double>(ups.size() - 1));
        }
        if (speedHigh >= speedLow) {
            speedSwing = std::max(speedSwing, speedHigh - speedLow);
            speedOff = std::max({speedOff, speedHigh, -speedLow});
        }
        n1.clear();
        time.clear();
        speedLow = 1e9;
        speedHigh = -1e9;
    }
    std::string Figures()
    {
        CloseWindow();
        char line[300];
        std::snprintf(line, sizeof line,
                      "glide slope: CAS %+.1f kt from VLS at the capture, lowest %+.1f kt at %.0f ft; settled in FULL "
                      "(%.0f s): N1 %.1f %% peak to peak about its trend in 15 s (period %.1f s), CAS %.1f kt peak to "
                      "peak, within "
                      "%.1f kt of the target",
                      atCapture, lowest, lowestFeet, settledSeconds, n1Swing, period, speedSwing, speedOff);
        return line;
    }
};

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
    GlideSlopeSpeed glideSlope;                                  // sampled every 0.1 s in the air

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
        LeaveTableLine();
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
            // Sped up, one step of the frame is several simulation steps.
            const unsigned before = dlg->GetStepCounter();
            ModelStep();
            digests.Step(*sim);
            const double stepped = kDt * std::max(1u, dlg->GetStepCounter() - before);
            time += stepped;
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
            FollowFlownPoints(stepped);
            if (k % 6 == 0 && sim->Get(OnGroundLeft) == 0)
                FollowTheGlideSlopeSpeed();
            if (k % 30 == 0)
                FollowDestinationDistance();
            if (k % 300 == 0)
                Trace();
        }
    }
    void FollowTheGlideSlopeSpeed()
    {
        const std::string vertical = Fma(sim->Record(FmaColumn2Captain));
        glideSlope.Sample(time, vertical.rfind("G/S", 0) == 0 || vertical == "LAND",
                          sim->Get(RadioAltitude) / kMetresPerFoot, CasKnots(),
                          sim->Get(CharacteristicSpeeds[0]) * kKnotsPerMetrePerSecond, sim->Get(FcuSpeedTargetKnots),
                          sim->Get(FlapLever[4]) != 0, sim->Get(Engine1N1));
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
    // The prediction a whole flight is held to: the one at take-off, or,
    // once the pilot changes the plan in flight (a diversion, a step climb,
    // the approach again after a go-around), the one made after the change,
    // against the flight from where it was made.
    std::string heldAt = "take-off";
    bool fuelAndTimePredicted = true;
    Prediction heldTo;
    ProfilePoint heldFrom;
    void HoldToThePredictionNow(const char* when)
    {
        heldAt = when;
        heldTo = PredictedNow();
        heldFrom = HereNow();
        DumpPlan(when);
    }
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
                "legfuel %6.1f predfuel %6.1f eta %d cstr %d spd %.3f\n",
                slot, w->GetName(), w->GetType(), w->GetPhase(), w->GetAltAtWpt() / kMetresPerFoot,
                w->GetTgtAlt() / kMetresPerFoot, w->GetTgtVtasRaw() / kMetresPerSecondPerKnot,
                w->GetGroundSpeed() / kMetresPerSecondPerKnot, w->GetNextLegDistance() * kNauticalMilesPerMetre,
                w->GetCumulativeDistance() * kNauticalMilesPerMetre, w->GetNextLegTime(), w->GetLegFuel(),
                w->GetPredFuel(), w->GetEta(), w->GetAltConstraintType(), w->GetTgtIasSpd());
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
    // The ground path flown in the cruise, a point every 0.2 NM.
    std::vector<ProfilePoint> cruisePath;
    void FollowFlownPoints(double stepped = kDt)
    {
        if (takeOffTime < 0.0)
            return;
        if (sim->Get(FmgsPhase) == 4 && (cruisePath.empty() || flownNm - cruisePath.back().along >= 0.2))
            cruisePath.push_back(HereNow());
        for (Constraint& c : atOrBelow)
            if (const double d = NmBetween(c.fix, HereNow()); d < c.nearest) {
                c.nearest = d;
                c.altitude = AltitudeFeet();
            }
        flownNm += sim->Get(GroundSpeed) * stepped * kNauticalMilesPerMetre;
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
                      "fob %.0f gw %.0f vdev %.0f/%d sb %d nav %d/%.0f hdg %.0f thr %s n1 %.0f\n",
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
                      speedBrakesOut ? 1 : 0, sim->Get(FmsNavValid), sim->Get(FmsSteeringCourse), sim->Get(Heading),
                      Fma(sim->Record(FmaColumn1Captain[0])).c_str(), sim->Get(Engine1N1));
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
    // A right click on the ALT knob: its step between 1000 and 100 ft.
    void ToggleFcuAltitudeStep()
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        // The knob must see the pointer over it before the press.
        plat::SendMouse(dlg.get(), plat::MouseAction::Move, at.left + 345 + 30 + o.x, at.top + 90 + 25 + o.y);
        Run(6 * kDt);
        plat::SendMouse(dlg.get(), plat::MouseAction::RightDown, at.left + 345 + 30 + o.x, at.top + 90 + 25 + o.y);
        Run(6 * kDt);
        plat::SendMouse(dlg.get(), plat::MouseAction::RightUp, at.left + 345 + 30 + o.x, at.top + 90 + 25 + o.y);
        Run(6 * kDt);
    }
    void PullFcuKnob(int x, int y)
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        plat::SendWheel(dlg.get(), at.left + x + o.x, at.top + y + o.y, -120);
        Run(8 * kDt);
    }
    void PushFcuKnob(int x, int y)
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        // The wheel acts on the knob under the pointer.
        plat::SendWheel(dlg.get(), at.left + x + o.x, at.top + y + o.y, 120);
        Run(8 * kDt);
    }
    // The HDG knob turned to `degrees` (held down while far, a notch at a
    // time near), the shorter way round.
    void SelectHeading(int degrees)
    {
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        FcuSelectedValues v{};
        for (int notch = 0; notch < 60; ++notch) {
            dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
            const int turn = ((degrees - v.headingDegrees) % 360 + 540) % 360 - 180;
            if (turn == 0)
                return;
            const int x = at.left + (turn > 0 ? 145 + 36 : 145 + 8) + o.x, y = at.top + 100 + 20 + o.y;
            plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, x, y);
            // Held, the knob moves a step a frame after its first few.
            for (int frame = 0; frame < 400 && std::abs(turn) > 15; ++frame) {
                Run(kDt);
                dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
                if (std::abs(((degrees - v.headingDegrees) % 360 + 540) % 360 - 180) < 5)
                    break;
            }
            Run(6 * kDt);
            plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, x, y);
            Run(6 * kDt);
        }
        dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
        ASSERT_EQ(v.headingDegrees, (degrees % 360 + 360) % 360);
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
        cruisePath.clear();
        phases.clear();
        pictures.clear();
        descentCasPeak = 0.0;
        moreDragAsked = speedBrakesOut = false;
        speedBrakeUses = 0;
        predicted = flown = heldTo = Prediction{};
        heldAt = "take-off";
        fuelAndTimePredicted = true;
        heldFrom = ProfilePoint{};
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
        // ft: how far above a STAR's AT OR BELOW constraint the managed
        // descent may pass its fix. A flight whose descent path is steeper
        // than the aircraft flies at idle says by how much and why.
        double atOrBelowMarginFeet = 50.0;
        // A go-around: TOGA at this height above the runway on the first
        // approach (0: none), the missed approach flown to its hold at the
        // altitude the FCU is set to, the approach phase activated again and
        // the second approach flown as the go-around put it back in the plan,
        // or re-strung on the F-PLN to this runway's ILS.
        int goAroundFeet = 0;
        int missedApproachFeet = 0;
        std::string secondRunway{};
        // The second approach on HDG vectors from the missed approach's hold
        // (downwind, base, a 30-degree intercept, APPR armed) in place of
        // the approach the go-around put back in the plan.
        bool vectors = false;
        // The second approach's DIR TO with RADIAL IN on the final course
        // (R1 with the course typed) in place of the plain DIR TO (L1).
        bool radialIn = false;
        // A diversion in the cruise: when divertAt is the TO waypoint, LAT REV
        // there, NEW DEST divertTo, INSERT, then its approach divertApproach
        // (no STAR) on ARRIVAL, landed on divertRunway.
        std::string divertAt{}, divertTo{}, divertApproach{}, divertRunway{};
        // false: the new destination too close for a T/D ahead, none is
        // predicted and the descent is started at once.
        bool topOfDescentAhead = true;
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
        bool land = false, retarded = false, directTo = false, wentAround = false, onFinal = false;
        int flaps = 0;
        // On the ILS 1000 ft above the runway.
        bool at1000 = false, loc = false, gs = false, gear = false;
        // The glide slope captured, and the localiser already captured then (LOC* or LOC).
        bool glideSlope = false, locAtGlideSlope = false;
        bool finalFixPictured = false;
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
        // The T/D the TO waypoint; or, with none left in the plan ahead (a
        // diversion close to the new destination), the descent due now.
        ASSERT_TRUE(RunUntil(3600.0, [&] {
            return toSeen.back() == "(T/D)" || Route().FindWayPointOfType(TOD_WAYPOINT) < 0;
        })) << "the T/D ahead";
        const bool topOfDescent = toSeen.back() == "(T/D)";
        trace << (topOfDescent ? "T/D ahead\n" : "no T/D ahead: the descent now\n") << PlanText();
        DumpPlan("T/D ahead");
        FcuSelectedValues v{};
        for (int i = 0; i < 300; ++i) {
            dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
            if (v.altitudeFeet <= 10000)
                break;
            TurnFcuKnob(345 + 8, 90 + 20);
        }
        ASSERT_EQ(v.altitudeFeet, 10000);
        // Without a T/D to pass the ALT knob pushed at once: the managed descent starts here.
        if (!topOfDescent)
            PushFcuKnob(345 + 20, 90 + 20);
        ASSERT_TRUE(RunUntil(1200.0, [&] { return sim->Get(FmgsPhase) == 5; })) << "descent phase\n" << PlanText();
        trace << "descent phase\n";
        Trace();
        DumpPlan("descent");
        TakePicture("T-D");
        if (topOfDescent)
            PushFcuKnob(345 + 20, 90 + 20);
        // DES at once, or armed (still level past the T/D) and engaged within seconds.
        EXPECT_TRUE(RunUntil(30.0, [&] { return Fma(sim->Record(FmaColumn2Captain)) == "DES"; }))
            << Fma(sim->Record(FmaColumn2Captain));
        Page(kProg);
        Run(1.0);
        std::string cf;
        for (const std::string& name : PlanWaypoints())
            if (name.rfind("CF", 0) == 0)
                cf = name;
        ASSERT_NO_FATAL_FAILURE(ApproachAndLand(c, runway, a, FinalHold(), cf, c.goAroundFeet));
    }
    // The approach: cleared down to the approach altitude, the hold (if any)
    // left on DIR TO the final approach fix, APPR once the ILS is received,
    // the flaps and the gear as the speed comes back, the flare and the
    // touchdown; with goAroundFeet above 0, TOGA at that height above the
    // runway in place of the landing (a.wentAround).
    // HDG vectors to the localiser from the missed approach's fix: towards
    // the downwind 5 NM off the centre line on the aircraft's side, downwind
    // to 11 NM before the threshold, down to the approach altitude there
    // (OP DES), base until 2.5 NM off, then a 30-degree intercept with LOC
    // pressed and APPR once the glide slope is received as well.
    struct Vectors {
        std::string fix; // the vectors start there
        int leg = -1;    // -1 to the fix, 0 to the downwind, 1 downwind, 2 base, 3 intercept
        double side = 0.0;
        int heading = -1;
        bool descending = false, locPushed = false;
    };
    // Where the aircraft is in the runway's frame: NM along its course from
    // the threshold, NM to the right of it.
    struct RunwayPoint {
        double along, right;
    };
    RunwayPoint RunwayFrame(const RunwayData& runway)
    {
        const double course = TimesPiOver180(runway.course);
        const double north = (sim->Get(Latitude) - runway.latitude) * 60.0;
        const double east = (sim->Get(Longitude) - runway.longitude) * 60.0 * std::cos(TimesPiOver180(runway.latitude));
        return {north * std::cos(course) + east * std::sin(course), east * std::cos(course) - north * std::sin(course)};
    }
    void SteerTheVectors(const FlightCase& c, const RunwayData& runway, Vectors& vectors, bool& apprPushed)
    {
        const int roll = sim->Get(ActiveRollMode);
        const RunwayPoint here = RunwayFrame(runway);
        if (vectors.leg < 0) {
            if (ToWaypoint() == vectors.fix && DistanceToWaypointNm(vectors.fix) > 2.0)
                return;
            vectors.leg = 0;
            vectors.side = here.right < 0.0 ? -1.0 : 1.0;
            trace << "vectors from " << vectors.fix << "\n";
        }
        double heading = runway.course;
        switch (vectors.leg) {
        case 0:
            heading += Times180OverPi(std::atan2(5.0 * vectors.side - here.right, 0.0 - here.along));
            if (here.along < 1.0 || std::hypot(here.along, here.right - 5.0 * vectors.side) < 2.0)
                vectors.leg = 1;
            break;
        case 1:
            heading += 180.0;
            if (here.along < -11.0)
                vectors.leg = 2;
            break;
        case 2:
            heading -= 90.0 * vectors.side;
            if (std::fabs(here.right) < 2.5)
                vectors.leg = 3;
            break;
        default: heading -= 30.0 * vectors.side; break;
        }
        // Down to the approach altitude on the downwind.
        if (vectors.leg >= 1 && !vectors.descending) {
            FcuSelectedValues v{};
            for (int i = 0; i < 60; ++i) {
                dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
                if (v.altitudeFeet <= c.approachFcuFeet)
                    break;
                TurnFcuKnob(345 + 8, 90 + 20);
            }
            PullFcuKnob(345 + 20, 90 + 20);
            vectors.descending = true;
            trace << "OP DES to " << v.altitudeFeet << "\n";
        }
        if (roll != 7 && roll != 8) {
            const int selected = static_cast<int>(std::lround(heading + 720.0)) % 360;
            if (selected != vectors.heading) {
                ASSERT_NO_FATAL_FAILURE(SelectHeading(selected));
                if (vectors.heading < 0) {
                    PullFcuKnob(145 + 20, 100 + 20);
                    trace << "HDG pulled\n";
                }
                vectors.heading = selected;
                trace << "HDG " << selected << " leg " << vectors.leg << "\n";
            }
        }
        if (vectors.leg == 3) {
            if (!vectors.locPushed && sim->Get(IlsValid[0])) {
                ClickFcu(165 + 10, 165 + 10);
                vectors.locPushed = true;
                trace << "LOC\n";
                Trace();
            }
            if (!apprPushed && sim->Get(IlsValid[0]) && sim->Get(IlsValid[1])) {
                ClickFcu(465, 165);
                apprPushed = true;
                trace << "APPR\n";
                Trace();
            }
        }
    }
    void ApproachAndLand(const FlightCase& c, const RunwayData& runway, Arrival& a, const std::string& hold,
                         const std::string& cf, int goAroundFeet = 0, Vectors* vectors = nullptr)
    {
        FcuSelectedValues v{};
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
                // Level (after a go-around) the new FCU altitude is left for
                // V/S; the ALT knob pushed for the managed descent to it.
                // On vectors the aircraft stays level until the glide slope.
                const int pitch = sim->Get(ActivePitchMode);
                if (vectors == nullptr && (pitch == 1 || pitch == 3 || pitch == 4)) {
                    Run(1.0);
                    PushFcuKnob(345 + 20, 90 + 20);
                    trace << "DES pushed\n";
                }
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
                // RADIAL IN: the inbound point where the aircraft's track meets the final course.
                if (goAroundFeet == 0 && c.radialIn)
                    ASSERT_NO_FATAL_FAILURE(Enter(std::to_string(std::lround(runway.course)), 7));
                else
                    Lsk(1);
                Run(1.0);
                ASSERT_EQ(ToWaypoint(), goAroundFeet == 0 && c.radialIn ? std::string("IN-BND") : cf) << PlanText();
                a.directTo = true;
                Page(kProg);
                trace << "DIR TO " << cf << "\n";
                Run(5.0);
                DumpPlan("after the DIR TO");
            }
            if (vectors != nullptr && step % 8 == 0) {
                ASSERT_NO_FATAL_FAILURE(SteerTheVectors(c, runway, *vectors, apprPushed));
            }
            if (vectors == nullptr && !apprPushed && sim->Get(FmgsPhase) == 6 && sim->Get(IlsValid[0]) &&
                sim->Get(IlsValid[1])) {
                ClickFcu(465, 165);
                apprPushed = true;
                trace << "APPR\n";
                Trace();
            }
            static constexpr double kFlapSpeeds[4] = {225.0, 199.5, 180.0, 170.0};
            static constexpr int kFlapButtons[4] = {1060, 1061, 1062, 1063};
            // The flaps as the speed comes back on the approach, once within 15 NM of the runway.
            const double toRunway = NmBetween(HereNow(), ProfilePoint{runway.latitude, runway.longitude, -1.0, true});
            // Not in the hold: clean there until the DIR TO leaves it.
            // On vectors: clean until the downwind.
            const bool holding =
                (!hold.empty() && !a.directTo && ToWaypoint() == hold) || (vectors != nullptr && vectors->leg < 1);
            if (sim->Get(FmgsPhase) == 6 && !holding && toRunway < 15.0 && a.flaps < 4 &&
                CasKnots() < kFlapSpeeds[a.flaps]) {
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
            if (!a.glideSlope && apprPushed && Fma(sim->Record(FmaColumn2Captain)).rfind("G/S", 0) == 0) {
                a.glideSlope = true;
                a.locAtGlideSlope = Fma(sim->Record(FmaColumn3Captain[0])).rfind("LOC", 0) == 0;
                trace << "G/S captured, " << Fma(sim->Record(FmaColumn3Captain[0])) << "\n";
            }
            // The final approach fix ahead on the second approach's DIR TO: the ND shows the way to it and on.
            if (a.directTo && goAroundFeet == 0 && !cf.empty() && ToWaypoint() == cf &&
                DistanceToWaypointNm(cf) < 6.0 && !a.finalFixPictured) {
                a.finalFixPictured = true;
                TakePicture("to " + cf);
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
            if (goAroundFeet > 0 && apprPushed && a.at1000 && height < goAroundFeet) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1066));
                a.wentAround = true;
                trace << "TOGA at " << height << " ft\n";
                Trace();
                return;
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
    // inCruise, when given, is what the pilot does once the cruise phase has
    // come (Spd Up, a step climb), before the descent is flown as usual.
    void FlyWholeFlight(const FlightCase& c, const std::function<void()>& inCruise = {})
    {
        const RunwayData firstRunway = ReadRunway(c.destination, c.landingRunway);
        ASSERT_NE(firstRunway.latitude, 0.0) << c.destination << c.landingRunway;
        RunwayData runway = firstRunway;
        ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
        ExpectClimbAltitudesRise();
        std::vector<std::string> plan = PlanWaypoints();
        tableRow.plan = plan;
        for (int slot = 1; slot < Route().WayPointCount(); ++slot)
            if (CWayPoint* w = Route().GetWayPoint(slot);
                w != nullptr && w->GetType() == STAR_WAYPOINT && w->GetAltConstraintType() == CSTR_BELOW)
                atOrBelow.push_back({w->GetName(),
                                     {w->GetLatitude(), w->GetLongitude(), -1.0, true},
                                     w->GetAltWindow() / kMetresPerFoot});
        trace << PlanText();
        ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
        ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
        if (inCruise) {
            ASSERT_NO_FATAL_FAILURE(inCruise());
        }
        if (!c.divertTo.empty()) {
            ASSERT_NO_FATAL_FAILURE(DivertInTheCruise(c));
            runway = ReadRunway(c.divertTo, c.divertRunway);
            ASSERT_NE(runway.latitude, 0.0) << c.divertTo << c.divertRunway;
            // To be sequenced: what was flown of the first plan, then the new one.
            std::vector<std::string> diverted;
            const std::vector<std::string> ahead = PlanWaypoints();
            for (const std::string& name : plan) {
                if (!ahead.empty() && name == ahead.front())
                    break;
                diverted.push_back(name);
            }
            diverted.insert(diverted.end(), ahead.begin(), ahead.end());
            plan = diverted;
            tableRow.plan = plan;
            // The first STAR's constraints are no longer flown; the T/D and
            // the fuel are those predicted for the new destination.
            atOrBelow.clear();
            HoldToThePredictionNow("NEW DEST, in cruise");
            EXPECT_EQ(heldTo.topOfDescent.set, c.topOfDescentAhead) << "a T/D for the new destination\n" << PlanText();
        }
        Arrival a;
        ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(c, runway, a));
        if (c.goAroundFeet > 0) {
            ASSERT_TRUE(a.wentAround) << "TOGA at " << c.goAroundFeet << " ft";
            const Arrival first = a;
            std::string hold, cf;
            ASSERT_NO_FATAL_FAILURE(FlyTheGoAround(c, runway, hold));
            Vectors vectors;
            vectors.fix = hold;
            if (c.vectors) {
                trace << "vectors to the localiser of " << c.landingRunway << "\n";
            } else if (c.secondRunway.empty()) {
                // The same approach again, which the go-around put back after
                // the missed approach's hold: the discontinuity before it cleared.
                cf = "CF" + c.landingRunway;
                ASSERT_GT(Route().FindWaypointByName(cf.c_str()), 1) << PlanText();
                ASSERT_NO_FATAL_FAILURE(ClearDiscontinuitiesBeforeDestination());
                DumpPlan("the approach again");
            } else {
                runway = ReadRunway(c.destination, c.secondRunway);
                ASSERT_NE(runway.latitude, 0.0) << c.secondRunway;
                ASSERT_NO_FATAL_FAILURE(ReStringTheApproach(c, cf));
            }
            // The flight management predicts nothing after a go-around (its
            // predictions run up to the descent phase; the plan's times and
            // fuel stay those of the first approach): the T/C and T/D are
            // held to the take-off's, the fuel and the time only shown.
            fuelAndTimePredicted = false;
            // The second approach is judged on its own; the descent's V/DEV was the first's.
            a = Arrival{};
            a.descentSamples = first.descentSamples;
            a.vdevShown = first.vdevShown;
            a.vdevMismatches = first.vdevMismatches;
            a.vdevCompared = first.vdevCompared;
            a.vdevAgrees = first.vdevAgrees;
            ASSERT_NO_FATAL_FAILURE(c.vectors ? ApproachAndLand(c, runway, a, "", "", 0, &vectors)
                                              : ApproachAndLand(c, runway, a, hold, cf));
            EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 6})) << "the go-around and the approach again";
        }

        // Where the wheels touched: along the runway from the threshold and off its centre line.
        const double course = TimesPiOver180(runway.course);
        const double north = (sim->Get(Latitude) - runway.latitude) * 60.0 / kNauticalMilesPerMetre;
        const double east = (sim->Get(Longitude) - runway.longitude) * 60.0 / kNauticalMilesPerMetre *
                            std::cos(TimesPiOver180(runway.latitude));
        const double along = north * std::cos(course) + east * std::sin(course);
        const double across = east * std::cos(course) - north * std::sin(course);
        tableRow.landed = true;
        tableRow.along = along;
        tableRow.across = across;
        std::string sequenced;
        for (const std::string& name : toSeen)
            sequenced += name + " ";
        trace << sequenced << "\n";
        trace << "touchdown " << along << " m along, " << across << " m across\n";
        // The roll-out: the autopilot keeps the aircraft on the centre line, the FMA shows ROLL OUT.
        Run(10.0);
        Trace();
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
        std::vector<std::string> seen;
        for (const std::string& name : toSeen)
            if (std::find(plan.begin(), plan.end(), name) != plan.end() && (seen.empty() || seen.back() != name))
                seen.push_back(name);
        EXPECT_EQ(seen, plan) << sequenced;
        // The managed descent meets the STAR's AT OR BELOW constraints where
        // the path passes each fix, at its point nearest to it.
        const double margin = c.atOrBelowMarginFeet;
        for (const Constraint& c : atOrBelow) {
            trace << c.name << " passed " << c.nearest << " NM off at " << c.altitude << " ft, at or below " << c.limit
                  << " ft\n";
            EXPECT_LT(c.nearest, 5.0) << c.name << " passed";
            EXPECT_LE(c.altitude, c.limit + margin) << c.name << " at or below " << c.limit << " ft";
        }
        // The cruise level reached.
        EXPECT_TRUE(flown.topOfClimb.set);
        // On the ILS at 1000 ft; the touchdown in the runway's touchdown zone
        // (its first 900 m) on the centre line.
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
        // The row of the prediction table, held to the route's bounds.
        const PredictionRow row = HeldPredictionRow();
        PrintPredictionRow(row);
        tableRow.prediction = row;
        tableRow.efobBound = c.efobShare;
        CheckPredictionRow(row, {c.topOfClimbNm, c.topOfDescentNm, c.efobShare, c.flightTimeShare, c.topOfDescentAhead,
                                 fuelAndTimePredicted});
    }
    // The prediction the flight is held to against the flight since it was
    // made. The T/C is always the take-off's (no change comes before it); so
    // is the T/D when the change came after it (a go-around).
    PredictionRow HeldPredictionRow() const
    {
        const std::string flight = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (heldAt == "take-off")
            return TableRow(flight, heldAt, predicted, flown);
        Prediction flownSince = flown;
        flownSince.start = heldFrom;
        PredictionRow row = TableRow(flight, heldAt, heldTo, flownSince);
        const auto apart = [](const ProfilePoint& a, const ProfilePoint& b) {
            return a.set && b.set ? NmBetween(a, b) : -1.0;
        };
        row.topOfClimbApart = apart(predicted.topOfClimb, flown.topOfClimb);
        if (!heldTo.topOfDescent.set)
            row.topOfDescentApart = apart(predicted.topOfDescent, flown.topOfDescent);
        return row;
    }

    // ---- The diversion ----------------------------------------------------

    // F-PLN, scrolled until `name` stands on one of its first four lines,
    // and its left key: LAT REV at it.
    void LatRevAt(const std::string& name)
    {
        Page(kFPlan);
        Run(1.0);
        ClearScratchpad();
        int line = -1;
        for (int i = 0; i < 30 && ((line = LineWith(name, 1)) < 0 || line > 4); ++i)
            Slew(1);
        ASSERT_TRUE(line >= 1 && line <= 4) << name << "\n" << Screen();
        Lsk(line + 1);
        Run(1.0);
        trace << Screen();
        ASSERT_NE(Screen().find("LAT REV"), std::string::npos) << Screen();
    }
    // LAT REV at the destination `airport`, ARRIVAL, an approach without a
    // STAR, INSERT, and the discontinuities before the runway cleared.
    void ApproachWithoutAStar(const std::string& airport, const std::string& approach)
    {
        ASSERT_NO_FATAL_FAILURE(LatRevAt(airport));
        Lsk(7);
        Run(1.0);
        trace << Screen();
        ASSERT_NO_FATAL_FAILURE(ChooseFromList(approach));
        trace << Screen();
        ASSERT_NE(Screen().find("INSERT"), std::string::npos) << Screen();
        Lsk(12);
        Run(2.0);
        trace << Screen() << PlanText();
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuitiesBeforeDestination());
    }
    // In the cruise, once c.divertAt is the TO waypoint: LAT REV at it, the
    // new airport typed and NEW DEST (R4), INSERT on the F-PLN; then its
    // approach (no STAR) on ARRIVAL.
    void DivertInTheCruise(const FlightCase& c)
    {
        ASSERT_TRUE(RunUntil(1800.0, [&] { return ToWaypoint() == c.divertAt; })) << "TO " << c.divertAt;
        DumpPlan("before the diversion");
        ASSERT_NO_FATAL_FAILURE(LatRevAt(c.divertAt));
        ASSERT_NE(Screen().find("NEW DEST"), std::string::npos) << Screen();
        ASSERT_NO_FATAL_FAILURE(Enter(c.divertTo, 10));
        Run(1.0);
        trace << Screen();
        ASSERT_NE(Screen().find("INSERT"), std::string::npos) << Screen();
        Lsk(12);
        Run(2.0);
        trace << Screen() << PlanText();
        ASSERT_EQ(std::string(dlg->GetAircraftModel().GetDualFmc()->GetActiveData().DestinationIcao), c.divertTo);
        ASSERT_NO_FATAL_FAILURE(ApproachWithoutAStar(c.divertTo, c.divertApproach));
        Page(kProg);
        Run(5.0);
        DumpPlan("diverted");
    }

    // ---- The go-around and the second approach -----------------------------

    // TOGA given on the approach: the go-around as a pilot flies it. The FCU
    // up to the missed approach's altitude, one step of flaps, the gear up
    // once climbing, NAV pushed at 400 ft, the levers back to CL at the
    // thrust-reduction altitude and the flaps up as the speed builds, the
    // missed approach flown to its hold (whose fix is `hold`), the approach
    // phase activated again on PERF GO AROUND once level there.
    void FlyTheGoAround(const FlightCase& c, const RunwayData& runway, std::string& hold)
    {
        Run(3.0);
        Trace();
        EXPECT_EQ(sim->Get(FmgsPhase), 7) << "the go-around phase";
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "SRS");
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "GA TRK");
        TakePicture("go-around");
        FcuSelectedValues v{};
        for (int i = 0; i < 60; ++i) {
            dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
            if (v.altitudeFeet >= c.missedApproachFeet)
                break;
            ClickFcu(345 + 36, 90 + 20);
        }
        ASSERT_EQ(v.altitudeFeet, c.missedApproachFeet);
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1062)); // flaps 3
        // The missed approach's hold, now ahead in the plan.
        for (int slot = 1; slot < Route().WayPointCount() && hold.empty(); ++slot)
            if (CWayPoint* w = Route().GetWayPoint(slot);
                w && (w->GetType() == MAPP_HOLD_WAYPOINT || w->GetType() == HOLD_WAYPOINT ||
                      w->GetType() == DATABASE_HOLD_WYPT))
                hold = w->GetName();
        ASSERT_FALSE(hold.empty()) << PlanText();
        trace << "go-around to the hold at " << hold << "\n" << PlanText();
        bool gearUp = false, nav = false, climbLevers = false, activated = false;
        int flaps = 3;
        for (int second = 0; second < 1800; ++second) {
            const double height = AltitudeFeet() - runway.elevation;
            ASSERT_EQ(sim->Get(AutopilotEngaged1), 1) << "second " << second;
            if (!gearUp && height > 100.0 && sim->Get(VerticalVelocity) < 0.0) { // climbing
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1070));
                gearUp = true;
            }
            if (!nav && height > 400.0) {
                PushFcuKnob(145 + 20, 100 + 20);
                nav = true;
                trace << "NAV\n";
            }
            if (!climbLevers && height > 1500.0) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1068));
                climbLevers = true;
                trace << "levers CL\n";
            }
            // The flaps up as the speed builds towards green dot: 1 past F, up past S.
            if (flaps == 3 && CasKnots() > 165.0) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1060));
                flaps = 1;
            } else if (flaps == 1 && CasKnots() > 185.0) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1059));
                flaps = 0;
                trace << "flaps up\n";
                Trace();
            }
            // Level at the missed approach's altitude, clean: the approach
            // phase once more (PERF GO AROUND, ACTIVATE APPR PHASE and CONFIRM).
            if (!activated && flaps == 0 && std::fabs(AltitudeFeet() - c.missedApproachFeet) < 100.0) {
                Page(kPerf);
                Run(1.0);
                trace << Screen();
                EXPECT_NE(Screen().find("GO AROUND"), std::string::npos) << Screen();
                Lsk(6);
                Lsk(6);
                Run(1.0);
                trace << Screen();
                activated = true;
                EXPECT_EQ(sim->Get(FmgsPhase), 6) << "ACTIVATE APPR PHASE";
                trace << "approach phase activated\n";
                Trace();
                break;
            }
            Run(1.0);
        }
        ASSERT_TRUE(activated) << "level and clean on the missed approach";
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV");
        // Flown by the missed approach's legs towards its fix.
        EXPECT_NE(std::find(toSeen.begin(), toSeen.end(), hold), toSeen.end()) << "to " << hold;
    }
    // The approach again on the F-PLN to this runway's ILS (no STAR), at the
    // destination's line, not the FROM's (after the go-around the FROM is
    // the runway gone around from); its final approach fix is `cf`.
    void ReStringTheApproach(const FlightCase& c, std::string& cf)
    {
        const std::string runwayName = c.secondRunway.empty() ? c.landingRunway : c.secondRunway;
        ASSERT_NO_FATAL_FAILURE(ApproachWithoutAStar(c.destination, "ILS" + runwayName));
        cf = "CF" + runwayName;
        ASSERT_GE(Route().FindWaypointByName(cf.c_str()), 1) << PlanText();
        DumpPlan("the approach again");
    }

    // ---- The flight table: one line a flight ------------------------------

    // What a flight leaves in the flight table, filled as it flies. The
    // columns are a list of a head, a width and what each shows, so a
    // measurement joins the table as one more entry.
    struct FlightTableRow {
        std::string flight, route, procedures;
        std::vector<std::string> plan; // the waypoints to be sequenced, in order
        bool landed = false;
        double along = 0.0, across = 0.0; // m: the touchdown from the threshold and off the centre line
        PredictionRow prediction;         // the prediction held to, against the flight
        double efobBound = 0.0;           // its share of the fuel at touchdown
    } tableRow;
    struct TableColumn {
        const char* head;
        int width;
        std::string (*text)(FlightFixture&);
    };
    static std::string Format(const char* format, double a, double b = 0.0)
    {
        char text[64];
        std::snprintf(text, sizeof text, format, a, b);
        return text;
    }
    static const std::vector<TableColumn>& TableColumns()
    {
        static const std::vector<TableColumn> columns = {
            {"flight", 44, [](FlightFixture& f) { return f.tableRow.flight; }},
            {"route", 22, [](FlightFixture& f) { return f.tableRow.route; }},
            {"procedures", 36, [](FlightFixture& f) { return f.tableRow.procedures; }},
            {"phases", 16,
             [](FlightFixture& f) {
                 std::string text;
                 for (int phase : f.phases)
                     text += std::to_string(phase);
                 return text;
             }},
            {"sequenced", 10,
             [](FlightFixture& f) {
                 size_t next = 0;
                 for (const std::string& name : f.toSeen)
                     if (next < f.tableRow.plan.size() && name == f.tableRow.plan[next])
                         ++next;
                 return std::to_string(next) + "/" + std::to_string(f.tableRow.plan.size());
             }},
            {"predicted at", 20, [](FlightFixture& f) { return f.tableRow.prediction.from; }},
            {"T/C NM", 7,
             [](FlightFixture& f) {
                 const double apart = f.tableRow.prediction.topOfClimbApart;
                 return apart >= 0.0 ? Format("%.1f", apart) : std::string("-");
             }},
            {"T/D NM", 7,
             [](FlightFixture& f) {
                 const double apart = f.tableRow.prediction.topOfDescentApart;
                 return apart >= 0.0 ? Format("%.1f", apart) : std::string("-");
             }},
            {"EFOB kg pred/flown (miss, bound)", 33,
             [](FlightFixture& f) {
                 const PredictionRow& r = f.tableRow.prediction;
                 if (r.from.empty())
                     return std::string("-");
                 if (!f.fuelAndTimePredicted)
                     return Format("-/%.0f (none after TOGA)", r.efobFlown);
                 return Format("%.0f/%.0f", r.efobPredicted, r.efobFlown) +
                        Format(" (%+.1f %%, %.0f %%)", r.EfobMiss() * 100.0, f.tableRow.efobBound * 100.0);
             }},
            {"time s pred/flown (miss)", 25,
             [](FlightFixture& f) {
                 const PredictionRow& r = f.tableRow.prediction;
                 if (r.from.empty())
                     return std::string("-");
                 if (!f.fuelAndTimePredicted)
                     return Format("-/%.0f", r.timeFlown);
                 return Format("%.0f/%.0f", r.timePredicted, r.timeFlown) + Format(" (%+.1f %%)", r.TimeMiss() * 100.0);
             }},
            {"touchdown m along/across", 25,
             [](FlightFixture& f) {
                 return f.tableRow.landed ? Format("%.0f/%.1f", f.tableRow.along, f.tableRow.across) : std::string("-");
             }},
            {"result", 6, [](FlightFixture& f) { return std::string(f.HasFailure() ? "FAILED" : "passed"); }},
        };
        return columns;
    }
    static std::string TableLine(const std::vector<std::string>& cells)
    {
        std::string line;
        const std::vector<TableColumn>& columns = TableColumns();
        for (size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
            std::string cell = cells[i];
            if (cell.size() < static_cast<size_t>(columns[i].width))
                cell.resize(static_cast<size_t>(columns[i].width), ' ');
            line += cell + (i + 1 < columns.size() ? " " : "");
        }
        return line;
    }
    // The flight's line, into the table's folder when the program keeps one.
    void LeaveTableLine()
    {
#ifdef KESTRO_FLIGHT_TABLE_DIR
        if (tableRow.flight.empty())
            return;
        std::vector<std::string> head, cells;
        for (const TableColumn& column : TableColumns()) {
            head.push_back(column.head);
            cells.push_back(column.text(*this));
        }
        const std::string folder = KESTRO_FLIGHT_TABLE_DIR;
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        std::ofstream(folder + "/head.txt") << TableLine(head) << "\n";
        std::ofstream(folder + "/" + tableRow.flight + ".line") << TableLine(cells) << "\n";
        std::printf("flight table: %s\n", TableLine(cells).c_str());
#endif
    }
};

// A whole flight of a parameterised test: its name and its case.
struct NamedFlight {
    const char* name;
    FlightFixture::FlightCase route;
};
// The flight by its name in the test's messages.
inline void PrintTo(const NamedFlight& flight, std::ostream* out)
{
    *out << flight.name;
}
// The test's own name: the flight's.
inline std::string FlightName(const ::testing::TestParamInfo<NamedFlight>& info)
{
    return info.param.name;
}

} // namespace flight
