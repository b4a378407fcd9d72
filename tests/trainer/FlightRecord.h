// The record of a whole flight: the main dialog without a window on the
// trainer's own ini file and sample data, stepped as the program steps it,
// and what the flight leaves. Each step it follows the TO waypoint and the
// phase, the path and the fuel against the predictions, the speed on the
// glide slope; once a second on the arrival what the PFD shows. It keeps the
// flight's trace and the cockpit pictures saved on a failure, and leaves the
// flight's line of the flight table. What the instruments, the FMA and the
// MCDU screen show is read here, for the pilot and the checks alike.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
#include "common/BlockDigest.h"
#include "environment/EnvironmentContainer.h"
#include "environment/Weather.h"
#include "flightplan/Geo.h"
#include "fmgc/DualFmc.h"
#include "foundation/EnumCast.h"
#include "foundation/FlightPhase.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "mcdu/McduPanel.h"
#include "platform/Clock.h"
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
#include "trainer/PfdScreen.h"
#include "trainer/ResourcePictures.h"
#include "trainer/StatusLines.h"

namespace flight {

constexpr double kDt = 1.0 / 60.0;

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

struct FlightRecord : DialogFixture {
    std::unique_ptr<CKestroDlg> dlg;
    SimBlock* sim = nullptr;
    int64_t ticks = 1'000'000'000;
    std::stringstream trace;
    double time = 0.0;
    std::vector<std::string> toSeen;                             // the TO waypoint after each change
    std::vector<int> phases;                                     // the FMGS phase after each change
    std::vector<std::pair<std::string, plat::Picture>> pictures; // saved on a failure
    double descentCasPeak = 0.0;                                 // kt, in the descent phase
    // The speeds a pilot sees after the take-off, up to 10,000 ft: the
    // managed speed of the take-off phase (kt); the farthest the IAS strays
    // from V2 + 10 kt in SRS between 400 ft above the runway and the
    // acceleration altitude; above that altitude in the
    // climb the lowest managed target, the IAS's peak and its largest fall
    // from it; and the altitude where 200 kt is first reached (ft).
    struct TakeOffSpeeds {
        double v2 = 0.0, takeOffTarget = 0.0, srsWorst = 0.0, srsSamples = 0.0;
        double lowestTarget = 1000.0, peak = 0.0, largestFall = 0.0;
        double feetAt200 = -1.0;
    } takeOffSpeeds;
    // The descent speed limit's altitude crossed in the first managed
    // descent: the CAS there and the limit speed (kt), the CAS -1 until then.
    double limitCrossingCas = -1.0, limitCrossingSpeed = 0.0;
    bool aboveDescentLimit = false; // at the step before
    // The first hold flown: the CAS (kt) where the aircraft came nearest to
    // its fix, from when the hold was the TO waypoint to a minute into it;
    // -1 until a hold is entered.
    struct HoldFix {
        double cas = -1.0, nm = 1e9, enteredAt = -1.0;
        int id = -1;
    } holdFix;
    BlockDigestSteps digests;   // KESTRO_BLOCK_DIGEST: the block along the flight
    GlideSlopeSpeed glideSlope; // sampled every 0.1 s in the air

    explicit FlightRecord(std::string name) : DialogFixture(std::move(name)) {}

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
            FollowTheTakeOffSpeeds();
            FollowTheDescentLimit();
            FollowTheDescentPath();
            FollowTheHoldFix();
            if (toSeen.empty() || toSeen.back() != ToWaypoint()) {
                // The approach's (DECEL), not a hold's, now the FROM waypoint.
                const CWayPoint* passed = Route().GetWayPoint(0);
                if (!toSeen.empty() && toSeen.back() == "(DECEL)" && decelSequenced < 0.0 && passed &&
                    passed->GetType() == ILS_DECEL_WAYPOINT) {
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
            FollowMcduMessages();
            if (k % 6 == 0 && sim->Get(OnGroundLeft) == 0)
                FollowTheGlideSlopeSpeed();
            if (k % 30 == 0)
                FollowDestinationDistance();
            if (k % 300 == 0)
                Trace();
        }
    }
    // The first crossing of the descent speed limit's altitude, as the FMC
    // has it, in the managed descent (the DESCENT phase, managed speed).
    void FollowTheDescentLimit()
    {
        const FmcSharedData& data = dlg->GetAircraftModel().GetDualFmc()->GetActiveData();
        const bool above = data.FmsInputs.StandardAltitude >= data.DescentSpeedLimitAltitude;
        if (limitCrossingCas < 0.0 && aboveDescentLimit && !above && sim->Get(FmgsPhase) == 5 &&
            sim->Get(FcuManagedSpeed) != 0) {
            limitCrossingCas = CasKnots();
            limitCrossingSpeed = data.DescentSpeedLimitSpeed * kKnotsPerMetrePerSecond;
            trace << "descent limit altitude " << data.DescentSpeedLimitAltitude / kMetresPerFoot << " ft crossed at "
                  << limitCrossingCas << " kt, the limit " << limitCrossingSpeed << " kt, TO " << ToWaypoint() << "\n";
            TakePicture("descent limit");
        }
        aboveDescentLimit = above;
    }
    // The aircraft against its descent path in the managed descent (the
    // DESCENT phase, DES on the FMA, the FMS's deviation valid): the largest
    // deviation above and below it, and where. Not held: the first 90 s of
    // the descent, and the excursion a pilot's own change of the path starts
    // (a DIR TO that cuts it, a late descent), until the aircraft is back
    // within the bounds.
    struct PathExtreme {
        double feet = 0.0, altitude = 0.0, time = -1.0;
        std::string to;
    };
    // How far above and below its path (ft) every flight's managed descent
    // may fly, away from the pilot's own changes of the path and the first
    // 90 s of the descent: under the 656 ft (200 m) at which the FMS asks for
    // MORE DRAG.
    static constexpr double kHighestAbovePath = 650.0, kLowestBelowPath = -1000.0; // ft
    static constexpr double kDescentSettling = 90.0;                               // s
    static constexpr double kPathChangeSettling = 60.0;                            // s
    PathExtreme pathHighest, pathLowest;
    double descentBegan = -1.0;
    std::string pathChangedBy; // the pilot's step whose excursion is not held; empty once back
    double pathChangedAt = 0.0;
    bool pathChangeHeld = false; // the pilot's step still under way (a hold being slowed for, flown)
    // A step of the pilot's that changes the path the aircraft is to fly
    // while it descends: its excursion is the pilot's, and so is the MORE
    // DRAG it may bring.
    void PathChangedByThePilot(const std::string& step)
    {
        pathChangedBy = step;
        pathChangedAt = time;
        trace << "the path changed by the pilot: " << step << "\n";
        ExpectMessage("MORE DRAG", FmgsPof::Descent, FmgsPof::Descent, "above the path after " + step, true);
    }
    // The FMS's deviation second by second in the descent phase: a change
    // larger than the aircraft's own change of altitude (and what a second's
    // filtering lets through) is a jump, unless the pilot changed the plan
    // (or the descent is in its first 90 s, leaving the cruise level);
    // and while the monitor has no valid leg PROG shows dashes, no number
    // held from before.
    struct VdevSample {
        double time = -1.0, feet = 0.0, altitude = 0.0;
        bool valid = false;
    } vdevBefore;
    static constexpr double kVdevJumpFeet = 150.0; // ft in a second beyond the aircraft's own change
    std::vector<std::string> vdevJumps, vdevHeld;
    bool vdevShownInvalid = false;
    void FollowTheVdevEachSecond()
    {
        if (time - vdevBefore.time < 1.0)
            return;
        const VdevSample now{time, sim->Get(FmsVdev) / kMetresPerFoot, AltitudeFeet(), sim->Get(FmsVdevValid) != 0};
        const bool changedByPilot =
            !pathChangedBy.empty() && (pathChangeHeld || time - pathChangedAt < kPathChangeSettling);
        const bool settling = descentBegan < 0.0 || time - descentBegan < kDescentSettling;
        if (vdevBefore.time >= 0.0 && now.valid && vdevBefore.valid && !changedByPilot && !settling &&
            std::fabs(now.feet - vdevBefore.feet) > std::fabs(now.altitude - vdevBefore.altitude) + kVdevJumpFeet) {
            char text[160];
            std::snprintf(text, sizeof text, "%+.0f to %+.0f ft at %.0f s, %.0f ft, TO %s", vdevBefore.feet, now.feet,
                          time, now.altitude, ToWaypoint());
            vdevJumps.push_back(text);
            trace << "VDEV jump " << text << "\n";
        }
        // Held: a number on PROG at two readings a second apart with no
        // valid leg (the page and the deviation's output are refreshed apart,
        // and at one reading the page may be a cycle ahead of the output).
        const std::string prog = DataLine(1);
        const bool shown = !now.valid && prog.find("VDEV") != std::string::npos &&
                           prog.find_first_of("0123456789") != std::string::npos;
        if (shown && vdevShownInvalid)
            vdevHeld.push_back(prog + " at " + std::to_string(std::lround(time)) + " s");
        vdevShownInvalid = shown;
        vdevBefore = now;
    }
    void FollowTheDescentPath()
    {
        if (sim->Get(FmgsPhase) != 5) {
            if (descentBegan >= 0.0)
                pathChangedBy.clear();
            // Back in a cruise (the alternate's after a go-around) the next
            // descent leaves its level as the first did.
            if (sim->Get(FmgsPhase) == 4)
                descentBegan = -1.0;
            vdevBefore = VdevSample{};
            return;
        }
        if (descentBegan < 0.0)
            descentBegan = time;
        FollowTheVdevEachSecond();
        if (sim->Get(FmsVdevValid) == 0 || Fma(sim->Record(FmaColumn2Captain)) != "DES")
            return;
        const double feet = sim->Get(FmsVdev) / kMetresPerFoot;
        if (!pathChangedBy.empty()) {
            // The new plan takes the predictions a few cycles to follow.
            if (pathChangeHeld || time - pathChangedAt < kPathChangeSettling || feet > kHighestAbovePath ||
                feet < kLowestBelowPath)
                return;
            trace << "back within the path's bounds after " << pathChangedBy << " at " << time << " s, " << feet
                  << " ft\n";
            pathChangedBy.clear();
        }
        if (time - descentBegan < kDescentSettling)
            return;
        PathExtreme& extreme = feet >= 0.0 ? pathHighest : pathLowest;
        if (std::fabs(feet) > std::fabs(extreme.feet))
            extreme = {feet, AltitudeFeet(), time, ToWaypoint()};
    }
    // The predicted altitudes of the descent, from the T/D (or the FROM
    // waypoint once descending) to the runway: the first point that rises
    // above the one before, or empty when none does.
    std::string DescentProfileClimb()
    {
        CRouteManager& route = Route();
        const int td = route.FindWayPointOfType(TOD_WAYPOINT);
        double before = -1.0;
        std::string beforeName;
        for (int slot = std::max(td, 0); slot < route.WayPointCount(); ++slot) {
            CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr || w->GetType() == DISC_WAYPOINT)
                continue;
            if (w->GetType() == END_RWY_WAYPOINT || w->GetType() == END_WAYPOINT)
                break;
            const double feet = w->GetAltAtWpt() / kMetresPerFoot;
            if (before >= 0.0 && feet > before + 1.0)
                return w->GetName() + std::string(" ") + std::to_string(std::lround(feet)) + " ft after " + beforeName +
                       " " + std::to_string(std::lround(before)) + " ft";
            before = feet;
            beforeName = w->GetName();
        }
        return "";
    }
    std::vector<std::string> profileClimbs; // when, and where the profile rose
    void FollowTheDescentProfile(const std::string& when)
    {
        const std::string climb = DescentProfileClimb();
        if (!climb.empty())
            profileClimbs.push_back(when + ": " + climb);
    }
    static std::string PathExtremeText(const PathExtreme& e)
    {
        if (e.time < 0.0)
            return "0";
        char text[64];
        std::snprintf(text, sizeof text, "%+.0f %s %.0f", e.feet, e.to.c_str(), e.altitude);
        return text;
    }
    void FollowTheTakeOffSpeeds()
    {
        const int phase = sim->Get(FmgsPhase);
        const double feet = AltitudeFeet();
        if ((phase != 2 && phase != 3) || feet > 10000.0 || sim->Get(OnGroundLeft) != 0)
            return;
        TakeOffSpeeds& t = takeOffSpeeds;
        const double cas = CasKnots();
        const double acceleration = sim->Get(FmsAccelerationAltitude) / kMetresPerFoot;
        if (t.feetAt200 < 0.0 && cas > 200.0)
            t.feetAt200 = feet;
        if (phase == 2) {
            t.v2 = sim->Get(FmV2) * kKnotsPerMetrePerSecond;
            t.takeOffTarget = sim->Get(FcuTargetSpeedMetresPerSecond) * kKnotsPerMetrePerSecond;
        }
        if (feet < acceleration) {
            if (sim->Get(ActivePitchMode) == 9 && feet > airport + 400.0) {
                const double srs = t.v2 + 10.0;
                t.srsWorst = std::max(t.srsWorst, std::fabs(cas - srs));
                t.srsSamples += 1.0;
            }
            return;
        }
        if (phase != 3)
            return;
        if (sim->Get(FcuManagedSpeed) != 0)
            t.lowestTarget =
                std::min(t.lowestTarget, sim->Get(FcuTargetSpeedMetresPerSecond) * kKnotsPerMetrePerSecond);
        t.peak = std::max(t.peak, cas);
        t.largestFall = std::max(t.largestFall, t.peak - cas);
    }
    void FollowTheHoldFix()
    {
        const CWayPoint* to = Route().GetWayPoint(1);
        if (to == nullptr || (to->GetType() != HOLD_WAYPOINT && to->GetType() != DATABASE_HOLD_WYPT) ||
            (holdFix.enteredAt >= 0.0 && time > holdFix.enteredAt + 60.0))
            return;
        // A hold left before it was entered (DIR TO past it) counts for nothing.
        if (holdFix.enteredAt < 0.0 && to->GetUniqueId() != holdFix.id)
            holdFix = HoldFix{.id = to->GetUniqueId()};
        const double nm = NmBetween(HereNow(), ProfilePoint{to->GetLatitude(), to->GetLongitude(), -1.0, true});
        if (nm < holdFix.nm) {
            holdFix.nm = nm;
            holdFix.cas = CasKnots();
        }
        if (holdFix.enteredAt < 0.0 && Route().IsInHold()) {
            holdFix.enteredAt = time;
            trace << "hold entered at " << holdFix.cas << " kt\n";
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
    // The legs' times are made again over a few steps after an edit: until
    // then the points further on keep the times of the plan before it, earlier
    // than the point before them. The reading waits for the whole plan's.
    bool TimesRunOnAlongThePlan()
    {
        CRouteManager& route = Route();
        int last = 0;
        for (int slot = 0; slot < route.WayPointCount(); ++slot) {
            const CWayPoint* w = route.GetWayPoint(slot);
            if (!w)
                continue;
            if (w->IsEndType())
                break;
            if (w->GetEta() <= 0)
                continue;
            if (w->GetEta() < last)
                return false;
            last = w->GetEta();
        }
        return true;
    }
    void HoldToThePredictionNow(const char* when)
    {
        EXPECT_TRUE(RunUntil(10.0, [&] { return TimesRunOnAlongThePlan(); })) << "the times along the plan\n"
                                                                              << PlanText();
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
        // Waypoint to waypoint from the aircraft to the runway, over
        // discontinuities, on the great circles (a leg to a new destination
        // far off is too long for a flat earth).
        LonLatPosition from = GeoPosition(sim->Get(Longitude), sim->Get(Latitude));
        double along = 0.0;
        for (int slot = 1; slot < route.WayPointCount(); ++slot) {
            const CWayPoint* w = route.GetWayPoint(slot);
            if (w == nullptr || w->GetType() == DISC_WAYPOINT || w->IsEndOfRoute())
                continue;
            const LonLatPosition to = GeoPosition(w->GetLongitude(), w->GetLatitude());
            along += GreatCircleDistance(from, to) * kNauticalMilesPerMetre;
            from = to;
            if (w == destination)
                break;
        }
        const double shown =
            dlg->GetAircraftModel().GetDualFmc()->GetActiveData().DistanceToDestination * kNauticalMilesPerMetre;
        // Not known (a plan just loaded, the aircraft still on its way to the
        // lesson's place): the line shows dashes, no figure to stray.
        if (shown < 0.0)
            return;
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
    // The captain's ND, and the route its map page draws now: the screen
    // drawn from its ND data, then the route alone through the recording hook.
    kestro::NdScreen& CaptainNd()
    {
        return *dynamic_cast<kestro::NdScreen*>(dlg->GetDisplayManager().GetScreen(kestro::DisplayManager::NdSide1));
    }
    std::vector<plat::DrawRecord> DrawnMapRoute(NdMapPage& page)
    {
        CNavDisplay& nd = CaptainNd().Display();
        plat::Picture target(kestro::kMainPictureWidth, kestro::kMainPictureHeight);
        CDC dc;
        dc.CreatePictureDC(target);
        nd.Draw(NdData(sim->Record(NdDataRecords[0])), &dc);
        CDC& surface = nd.SurfaceDc();
        surface.StartRecording();
        page.Map().DrawRoute();
        surface.StopRecording();
        std::vector<plat::DrawRecord> records = surface.Records();
        surface.ClearRecords();
        return records;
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
    // What the pilot did with the speed brakes in the descent (MORE DRAG).
    bool moreDragAsked = false;
    bool speedBrakesOut = false;
    int speedBrakeUses = 0;
    // The VDEV of the PROG page in the descent, feet (0 when none shows).
    int ProgVdev() const
    {
        const std::string line = DataLine(1);
        return line.find_first_of("0123456789") == std::string::npos ? 0 : std::atoi(line.c_str() + 14);
    }
    double CasKnots() const { return sim->Get(IndicatedAirspeed) / kMetresPerSecondPerKnot; }
    double AltitudeFeet() const { return sim->Get(Altitude) / kMetresPerFoot; }
    // What the pilot set and the FMC predicted at the gate and at take-off.
    double airport = 0.0;       // ft, the field elevation as the altimeter reads it at the gate
    double predictedEfob = 0.0; // kg, at LFPG, predicted at take-off
    double predictedFob = 0.0;  // kg, the FMC's fuel on board at take-off
    double takeOffFuel = 0.0;   // kg, on board at take-off

    CRouteManager& Route() { return dlg->GetAircraftModel().GetDualFmc()->GetActiveRoute(); }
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
        takeOffSpeeds = TakeOffSpeeds{};
        limitCrossingCas = -1.0;
        pathHighest = pathLowest = PathExtreme{};
        descentBegan = -1.0;
        pathChangedBy.clear();
        pathChangeHeld = false;
        vdevBefore = VdevSample{};
        vdevJumps.clear();
        vdevHeld.clear();
        vdevShownInvalid = false;
        profileClimbs.clear();
        limitCrossingSpeed = 0.0;
        aboveDescentLimit = false;
        holdFix = HoldFix{};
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
        mcduMessages.clear();
        mcduLive.clear();
        expectedMessages.clear();
        pilotStep = "-";
        pilotStepAt = 0.0;
        pilotStepCauses.clear();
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
        // kt: how far above the descent speed limit the first managed descent
        // may cross the limit's altitude. A flight whose slowing for the limit
        // ends short of it says by how much and why.
        double limitCrossingMarginKnots = 5.0;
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
        // and its STAR divertStar (none when empty) on ARRIVAL, landed on
        // divertRunway.
        std::string divertAt{}, divertTo{}, divertApproach{}, divertStar{}, divertRunway{};
        // false: the new destination too close for a T/D ahead, none is
        // predicted and the descent is started at once.
        bool topOfDescentAhead = true;
    };
    // EGLL to LFPG on the company route (DVR R803 SANDY UL613 NURMO), whatever
    // the SID's last fix: the route joins it past the discontinuity; 30 % of
    // full tanks, to the ILS of `landing`.
    static FlightCase EgllToLfpgOnTheCompanyRoute(const char* runway, const char* sid, const char* star,
                                                  const char* landing, const char* level, int feet)
    {
        return FlightCase{.origin = "EGLL",
                          .destination = "LFPG",
                          .originLatitude = 51.47,
                          .companyRoute = true,
                          .fuelPercent = 30,
                          .cruiseLevel = level,
                          .cruiseFeet = feet,
                          .departureRunway = runway,
                          .sid = sid,
                          .approach = std::string("ILS") + landing,
                          .star = star,
                          .landingRunway = landing};
    }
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
                          .approachFcuFeet = 4000,
                          // From RIPUS the idle descent steepens on its path
                          // below 10,500 ft and sheds the last knots slowly:
                          // the slowing for the limit ends about 5 kt over it
                          // at 10,000 ft (254.9 or 255.1 kt as the take-off
                          // from 26R is lined up on the plan's first leg or on
                          // the runway's own course, 0.06 degrees apart).
                          .limitCrossingMarginKnots = 6.0};
    }
    // The same from 27R on BSN1B at FL310 to the ILS 28, as the offset
    // exercise flies it: EFOB +8.6 %, the prediction's fuel-flow model's.
    static FlightCase LfpgToLszhFrom27rToIls28()
    {
        FlightCase c = LfpgToLszhOnTheCompanyRoute();
        c.departureRunway = "27R";
        c.sid = "BSN1B";
        c.cruiseLevel = "FL310";
        c.cruiseFeet = 31000;
        c.approach = "ILS28";
        c.landingRunway = "28";
        c.efobShare = 0.09;
        return c;
    }
    // A runway of the runway data: threshold, true course (degrees), length (m), elevation (ft).
    struct RunwayData {
        double latitude = 0.0, longitude = 0.0, course = 0.0, length = 0.0, elevation = 0.0;
        double glideSlope = 3.0; // degrees
    };
    static RunwayData ReadRunway(const std::string& airport, const std::string& runway)
    {
        std::ifstream in(std::string(KESTRO_DATA_DIR) + "/NavData/Runways.dat");
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::stringstream fields(line);
            for (std::string field; std::getline(fields, field, ',');)
                f.push_back(field);
            if (f.size() >= 10 && f[0] == airport && f[1] == runway)
                return RunwayData{std::stod(f[6]),
                                  std::stod(f[7]),
                                  std::stod(f[5]),
                                  std::stod(f[3]),
                                  std::stod(f[8]) * kFeetPerMetre,
                                  std::stod(f[9]) < 99.0 ? std::stod(f[9]) : 3.0};
        }
        return RunwayData{};
    }
    // Discontinuities of the plan before the destination (its airport or
    // runway), after the FROM (after a go-around the runway gone around from).
    int DiscontinuitiesBeforeDestination()
    {
        int n = 0;
        CRouteManager& route = Route();
        for (int slot = 1; slot < route.WayPointCount(); ++slot) {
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
    // What the flight showed from the T/D to the touchdown.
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
        // The approach after a go-around, judged on its own: the descent's V/DEV was the first's.
        static Arrival AfterTheGoAround(const Arrival& first)
        {
            Arrival a;
            a.descentSamples = first.descentSamples;
            a.vdevShown = first.vdevShown;
            a.vdevMismatches = first.vdevMismatches;
            a.vdevCompared = first.vdevCompared;
            a.vdevAgrees = first.vdevAgrees;
            return a;
        }
    };
    // What the captain's PFD shows in the descent and on the approach, once a second.
    void FollowThePfd(const RunwayData& runway, Arrival& a)
    {
        const PfdOutputRecord& pfd = sim->Record(PfdOutputCaptain);
        // In a hold the deviation has no leg to be measured on and is not shown.
        if (sim->Get(FmgsPhase) == 5 && !Route().IsInHold()) {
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
    // Where the wheels touched `runway`: along it from the threshold and off
    // its centre line, in metres, into the flight table's row.
    void RecordTheTouchdown(const RunwayData& runway)
    {
        const RunwayPoint here = RunwayFrame(runway);
        tableRow.landed = true;
        tableRow.along = here.along / kNauticalMilesPerMetre;
        tableRow.across = here.right / kNauticalMilesPerMetre;
        trace << "touchdown " << tableRow.along << " m along, " << tableRow.across << " m across\n";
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
        // Held in the climb (a DIR TO), the T/C is the one predicted then.
        if (!heldTo.topOfClimb.set)
            row.topOfClimbApart = apart(predicted.topOfClimb, flown.topOfClimb);
        if (!heldTo.topOfDescent.set)
            row.topOfDescentApart = apart(predicted.topOfDescent, flown.topOfDescent);
        return row;
    }

    // ---- What the captain's MCDU tells the pilot ---------------------------

    // A message of the captain's MCDU as it came: drawn on the scratchpad,
    // or queued behind the one drawn (the pilot reads it once the one before
    // is cleared). Where the flight was, and the pilot's step before it.
    struct McduMessage {
        std::string text;
        double time = 0.0; // s into the flight
        int phase = 0;     // the phase the FMC judged it in
        double feet = 0.0, knots = 0.0;
        std::string to;    // the TO waypoint
        std::string after; // the pilot's last step before it came
        double afterSeconds = 0.0;
        bool causedOnPurpose = false; // the message the pilot's step was taken to cause
        bool shown = false;           // drawn on the scratchpad, not only queued
        bool vdevValid = false;       // the FMS's vertical deviation, ft above the path
        double vdev = 0.0;
    };
    std::vector<McduMessage> mcduMessages;
    std::vector<std::string> mcduLive; // drawn or queued at the step before
    // The pilot's last step on the panels, and the message it is taken to
    // cause (an entry made to be refused), expected until the next step.
    std::string pilotStep = "-";
    double pilotStepAt = 0.0;
    std::string pilotStepCauses;
    void Did(const std::string& step, const std::string& causes = "")
    {
        pilotStep = step;
        pilotStepAt = time;
        pilotStepCauses = causes;
    }
    // Each step: the message drawn on the scratchpad and those queued, each
    // taken once from when it comes until it goes.
    void FollowMcduMessages()
    {
        std::vector<std::string> live;
        std::string drawn;
        if (const auto* panel = dynamic_cast<const CMcduPanel*>(dlg->GetCockpitManager().GetMcdu(0));
            panel != nullptr && panel->IsMessageShown())
            drawn = Trimmed(panel->GetScratchpad(), std::strlen(panel->GetScratchpad()));
        if (!drawn.empty())
            live.push_back(drawn);
        CMessages& messages = dlg->GetAircraftModel().GetDualFmc()->GetMessages(0);
        for (int i = 0; i < messages.GetQueueCount(); ++i) {
            const MessageRecord& entry = messages.GetQueueEntry(i);
            const std::string text = Trimmed(entry.Text, sizeof entry.Text);
            if (!text.empty() && std::find(live.begin(), live.end(), text) == live.end())
                live.push_back(text);
        }
        for (const std::string& text : live) {
            if (std::find(mcduLive.begin(), mcduLive.end(), text) != mcduLive.end())
                continue;
            // The phase the message manager judged it in: the FMC's inputs
            // take a new phase a turn after the block does, so a message
            // raised in the last turn of a phase shows in the next.
            const int phase = dlg->GetAircraftModel().GetDualFmc()->GetActiveData().FmsInputs.PhaseOfFlight;
            McduMessage m{text,
                          time,
                          phase,
                          AltitudeFeet(),
                          CasKnots(),
                          ToWaypoint(),
                          pilotStep,
                          time - pilotStepAt,
                          text == pilotStepCauses,
                          false,
                          sim->Get(FmsVdevValid) != 0,
                          sim->Get(FmsVdev) / kMetresPerFoot};
            trace << "MCDU message " << text << ": " << MessagePlace(m) << "\n";
            mcduMessages.push_back(m);
        }
        if (!drawn.empty())
            for (auto m = mcduMessages.rbegin(); m != mcduMessages.rend(); ++m)
                if (m->text == drawn) {
                    m->shown = true;
                    break;
                }
        mcduLive = std::move(live);
    }
    // Where a message came: the phase, the altitude, the speed, the time and
    // the TO waypoint, and the pilot's step before it.
    static std::string MessagePlace(const McduMessage& m)
    {
        char text[300];
        std::snprintf(text, sizeof text, "%s %.0f ft %.0f kt at %.0f s, TO %s, %.1f s after %s",
                      kestro::StatusLines::PhaseOfFlightName(m.phase), m.feet, m.knots, m.time, m.to.c_str(),
                      m.afterSeconds, m.after.c_str());
        std::string place = text;
        if (m.vdevValid)
            place += ", VDEV " + std::to_string(std::lround(m.vdev)) + " ft";
        return place;
    }
    // A message the flight expects: one the pilot's own entries cause (NEW
    // CRZ ALT after a cruise level) or the one the situation gives (MORE DRAG
    // above the descent path), in the phases from `first` to `last`, and
    // only above the path where `abovePath`.
    struct ExpectedMessage {
        std::string text;
        FmgsPof first = FmgsPof::Undetermined, last = FmgsPof::Done;
        std::string why;
        bool abovePath = false;
    };
    std::vector<ExpectedMessage> expectedMessages;
    // The messages that report a fault: an entry the system refused, or the
    // speed limit exceeded. Only the pilot's step that causes one on purpose
    // expects it; a flight never lists one.
    static bool ReportsAFault(const std::string& text)
    {
        return text == "SPD LIM EXCEEDED" || text == "FORMAT ERROR" || text == "NOT ALLOWED" ||
               text == "ENTRY OUT OF RANGE" || text.find("NOT IN DATA BASE") != std::string::npos;
    }
    void ExpectMessage(const std::string& text, FmgsPof first, FmgsPof last, const std::string& why,
                       bool abovePath = false)
    {
        if (ReportsAFault(text)) {
            ADD_FAILURE() << text << " reports a fault: only the step that causes it on purpose expects it";
            return;
        }
        for (const ExpectedMessage& e : expectedMessages)
            if (e.text == text && e.first == first && e.last == last && e.abovePath == abovePath)
                return;
        expectedMessages.push_back({text, first, last, why, abovePath});
    }
    FmgsPof PhaseNow() const { return FromUnderlying<FmgsPof>(sim->Get(FmgsPhase)); }
    // NEW CRZ ALT with the cruise level the FMC now holds, in this phase.
    void ExpectTheNewCruiseLevel(const std::string& why)
    {
        const double feet = dlg->GetAircraftModel().GetDualFmc()->GetActiveData().CruiseAltitude * kFeetPerMetre;
        char level[16];
        std::snprintf(level, sizeof level, "FL%03ld", std::lround(feet / 100.0));
        ExpectMessage(std::string("NEW CRZ ALT ") + level, PhaseNow(), PhaseNow(), why);
    }
    // The expectation a message meets, or null.
    const ExpectedMessage* ExpectationOf(const McduMessage& m) const
    {
        for (const ExpectedMessage& e : expectedMessages)
            if (m.text == e.text && m.phase >= ToUnderlying(e.first) && m.phase <= ToUnderlying(e.last) &&
                (!e.abovePath || (m.vdevValid && m.vdev > 0.0)))
                return &e;
        return nullptr;
    }
    bool IsExpected(const McduMessage& m) const { return m.causedOnPurpose || ExpectationOf(m) != nullptr; }
    // The messages seen, each text once with the times it came; the
    // expected ones or the others.
    std::vector<std::pair<std::string, int>> MessageCounts(bool expected) const
    {
        std::vector<std::pair<std::string, int>> counts;
        for (const McduMessage& m : mcduMessages) {
            if (IsExpected(m) != expected)
                continue;
            auto c = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == m.text; });
            if (c == counts.end())
                counts.emplace_back(m.text, 1);
            else
                ++c->second;
        }
        return counts;
    }

    // The messages the flight does not expect, each with the places of its
    // first few times; empty when there are none.
    std::string UnexpectedMessages() const
    {
        std::string text;
        for (const auto& [message, count] : MessageCounts(false)) {
            text += "  " + message + ", " + std::to_string(count) + (count == 1 ? " time" : " times") + ":\n";
            int listed = 0;
            for (const McduMessage& m : mcduMessages)
                if (m.text == message && !IsExpected(m) && ++listed <= 5)
                    text +=
                        std::string("    ") + (m.shown ? "shown, " : "queued, not shown, ") + MessagePlace(m) + "\n";
        }
        return text;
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
        std::string (*text)(FlightRecord&);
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
            {"flight", 44, [](FlightRecord& f) { return f.tableRow.flight; }},
            {"route", 22, [](FlightRecord& f) { return f.tableRow.route; }},
            {"procedures", 36, [](FlightRecord& f) { return f.tableRow.procedures; }},
            {"phases", 16,
             [](FlightRecord& f) {
                 std::string text;
                 for (int phase : f.phases)
                     text += std::to_string(phase);
                 return text;
             }},
            {"sequenced", 10,
             [](FlightRecord& f) {
                 size_t next = 0;
                 for (const std::string& name : f.toSeen)
                     if (next < f.tableRow.plan.size() && name == f.tableRow.plan[next])
                         ++next;
                 return std::to_string(next) + "/" + std::to_string(f.tableRow.plan.size());
             }},
            {"predicted at", 20, [](FlightRecord& f) { return f.tableRow.prediction.from; }},
            {"T/C NM", 7,
             [](FlightRecord& f) {
                 const double apart = f.tableRow.prediction.topOfClimbApart;
                 return apart >= 0.0 ? Format("%.1f", apart) : std::string("-");
             }},
            {"T/D NM", 7,
             [](FlightRecord& f) {
                 const double apart = f.tableRow.prediction.topOfDescentApart;
                 return apart >= 0.0 ? Format("%.1f", apart) : std::string("-");
             }},
            {"EFOB kg pred/flown (miss, bound)", 33,
             [](FlightRecord& f) {
                 const PredictionRow& r = f.tableRow.prediction;
                 if (r.from.empty())
                     return std::string("-");
                 if (!f.fuelAndTimePredicted)
                     return Format("-/%.0f (none after TOGA)", r.efobFlown);
                 return Format("%.0f/%.0f", r.efobPredicted, r.efobFlown) +
                        Format(" (%+.1f %%, %.0f %%)", r.EfobMiss() * 100.0, f.tableRow.efobBound * 100.0);
             }},
            {"time s pred/flown (miss)", 25,
             [](FlightRecord& f) {
                 const PredictionRow& r = f.tableRow.prediction;
                 if (r.from.empty())
                     return std::string("-");
                 if (!f.fuelAndTimePredicted)
                     return Format("-/%.0f", r.timeFlown);
                 return Format("%.0f/%.0f", r.timePredicted, r.timeFlown) + Format(" (%+.1f %%)", r.TimeMiss() * 100.0);
             }},
            {"LIM kt", 7,
             [](FlightRecord& f) {
                 return f.limitCrossingCas >= 0.0 ? Format("%.1f", f.limitCrossingCas) : std::string("-");
             }},
            {"path ft above, below (TO ft)", 40,
             [](FlightRecord& f) { return PathExtremeText(f.pathHighest) + ", " + PathExtremeText(f.pathLowest); }},
            {"hold kt", 7,
             [](FlightRecord& f) {
                 return f.holdFix.enteredAt >= 0.0 ? Format("%.1f", f.holdFix.cas) : std::string("-");
             }},
            {"touchdown m along/across", 25,
             [](FlightRecord& f) {
                 return f.tableRow.landed ? Format("%.0f/%.1f", f.tableRow.along, f.tableRow.across) : std::string("-");
             }},
            {"result", 6, [](FlightRecord& f) { return std::string(f.HasFailure() ? "FAILED" : "passed"); }},
            {"MCDU messages (times shown or queued; unexpected ones after !)", 0,
             [](FlightRecord& f) {
                 std::string text;
                 for (const auto& [message, count] : f.MessageCounts(true))
                     text += (text.empty() ? "" : ", ") + message + " x" + std::to_string(count);
                 const auto unexpected = f.MessageCounts(false);
                 if (!unexpected.empty())
                     text += text.empty() ? "!" : " !";
                 for (size_t i = 0; i < unexpected.size(); ++i)
                     text += (i == 0 ? " " : ", ") + unexpected[i].first + " x" + std::to_string(unexpected[i].second);
                 return text.empty() ? std::string("-") : text;
             }},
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
    // The flight's row of the table named: the flight, its route and its procedures, and what else it flies.
    void NameTheFlight(const FlightCase& c, const std::string& flight, const std::string& procedures)
    {
        tableRow = FlightTableRow{};
        tableRow.flight = flight;
        tableRow.route = c.origin + "-" + c.destination + (c.companyRoute ? " co. route" : " typed");
        tableRow.procedures = c.departureRunway + " " + c.sid + ", " + c.star + " " + c.approach + procedures;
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
        // The unexpected messages with their places, listed under the table.
        const std::string unexpected = UnexpectedMessages();
        if (!unexpected.empty())
            std::ofstream(folder + "/" + tableRow.flight + ".messages") << tableRow.flight << ":\n" << unexpected;
        else
            std::filesystem::remove(folder + "/" + tableRow.flight + ".messages", ignored);
        std::printf("flight table: %s\n", TableLine(cells).c_str());
#endif
    }
};

} // namespace flight
