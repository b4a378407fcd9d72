// The fixture of the headless flights in the main dialog: the trainer's own
// ini file and sample data, a fake clock, and the pilot's hands on the drawn
// MCDU, FCU, EFIS panel, lever panels and buttons (clicks, knob turns and
// pushes, typed entries, list choices), with a trace of the flight and
// pictures of the cockpit kept for a failure report.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CockpitPicture.h"
#include "DialogFixture.h"
#include "autoflight/SimFields.h"
#include "cockpit/FcuPanel.h"
#include "cockpit/SimFields.h"
#include "displays/SimFields.h"
#include "flightmodel/EnvironmentContainer.h"
#include "flightmodel/Weather.h"
#include "fmgc/DualFmc.h"
#include "fmgc/SimFields.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "mcdu/McduPanel.h"
#include "mcdu/SimFields.h"
#include "platform/Clock.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "trainer/KestroDlg.h"
#include "trainer/SimFields.h"

namespace flight_test {

constexpr double kDt = 1.0 / 60.0;
constexpr double kFeet = 0.3048;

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

inline bool FixedHostClock(std::tm* utc)
{
    *utc = std::tm{};
    utc->tm_hour = 10;
    utc->tm_min = 15;
    utc->tm_mday = 23;
    utc->tm_sec = 7;
    return true;
}

struct FlightEgllLfpg : DialogFixture {
    std::unique_ptr<CKestroDlg> dlg;
    SimBlock* sim = nullptr;
    int64_t ticks = 1'000'000'000;
    std::stringstream trace;
    double time = 0.0;
    std::vector<std::string> toSeen;                             // the TO waypoint after each change
    std::vector<int> phases;                                     // the FMGS phase after each change
    std::vector<std::pair<std::string, plat::Picture>> pictures; // saved on a failure
    double descentCasPeak = 0.0;                                 // kt, in the descent phase

    FlightEgllLfpg() : DialogFixture("FlightEgllLfpgTest") {}
    void SetUp() override
    {
        DialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        plat::SetFakeClock(&ticks);
        std::ofstream(m_folder + "/Kestro.ini") << RuntimeIni(m_folder);
        dlg = std::make_unique<CKestroDlg>();
        ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
        // The weather follows the host's time of day: a fixed one keeps two runs alike.
        ASSERT_NE(dlg->GetEnvironment().GetWeather(), nullptr);
        dlg->GetEnvironment().GetWeather()->SetHostClock(&FixedHostClock);
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        sim = dlg->GetSimBlock();
        dlg->EnableStartButtons();
        Run(2.0);
    }
    void TearDown() override
    {
        if (HasFailure()) {
            const std::string path = ::testing::TempDir() + "FlightEgllLfpg.trace.txt";
            std::ofstream(path) << trace.str();
            std::printf("flight trace: %s\n", path.c_str());
            for (const auto& [name, picture] : pictures) {
                const std::string file = ::testing::TempDir() + "FlightEgllLfpg." + name + ".png";
                if (plat::SavePicture(picture, file))
                    std::printf("cockpit picture: %s\n", file.c_str());
            }
        }
        if (dlg)
            dlg->Shutdown();
        dlg.reset();
        plat::SetFakeClock(nullptr);
        DialogFixture::TearDown();
    }

    void Run(double seconds)
    {
        const int steps = static_cast<int>(seconds / kDt + 0.5);
        for (int k = 0; k < steps; ++k) {
            ticks += plat::PerformanceFrequency / 60;
            dlg->DoModelStep(kDt);
            time += kDt;
            if (sim->Get(FmgsPhase) == 5)
                descentCasPeak = std::max(descentCasPeak, CasKnots());
            if (toSeen.empty() || toSeen.back() != ToWaypoint())
                toSeen.push_back(ToWaypoint());
            if (phases.empty() || phases.back() != sim->Get(FmgsPhase))
                phases.push_back(sim->Get(FmgsPhase));
            if (k % 300 == 0)
                Trace();
        }
    }
    // An annunciator cell's text without its padding.
    std::string Fma(const FmaCell& c) const
    {
        std::string text(c.text, strnlen(c.text, sizeof c.text));
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        return text;
    }
    // The approach cell over columns 2 and 3 (LAND, FLARE, ROLL OUT).
    std::string ApproachCell() const
    {
        const FmaWideCell& c = sim->Record(FmaApproachCellCaptain);
        std::string text(c.text, strnlen(c.text, sizeof c.text));
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        while (!text.empty() && text.front() == ' ')
            text.erase(0, 1);
        return text;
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
                      sim->Get(Altitude) / kFeet, sim->Get(IndicatedAirspeed) / kMetresPerSecondPerKnot,
                      Fma(sim->Record(FmaColumn2Captain)).c_str(), Fma(sim->Record(FmaColumn2ArmedCaptain)).c_str(),
                      Fma(sim->Record(FmaColumn3Captain[0])).c_str(), Fma(sim->Record(FmaColumn3Captain[1])).c_str(),
                      ApproachCell().c_str(), ToWaypoint(), sim->Get(FdOn[0]), sim->Get(AutopilotEngaged1),
                      sim->Get(AthrOn), sim->Get(AthrActive), sim->Get(ActivePitchMode), sim->Get(ArmedPitchMode),
                      sim->Get(ActiveRollMode), sim->Get(ArmedRollMode), sim->Get(FcuSpeedTargetKt),
                      sim->Get(FcuManagedSpeed), sim->Get(FlapConfiguration), sim->Get(GearDown), sim->Get(IlsValid[0]),
                      sim->Get(IlsValid[1]), sim->Get(IlsValues[1]), sim->Get(IlsValues[2]), sim->Get(FuelOnBoard),
                      sim->Get(GrossWeight), sim->Get(FmsVdev) / kFeet, sim->Get(FmsVdevValid), speedBrakesOut ? 1 : 0);
        trace << line;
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
        for (int i = 0; i < 12 && (line = DiscontinuityLine()) < 0; ++i)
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
        // The wheel acts where the pointer was last pressed: a right click on the knob first.
        plat::SendMouse(dlg.get(), plat::MouseAction::RightDown, at.left + x + o.x, at.top + y + o.y);
        plat::SendMouse(dlg.get(), plat::MouseAction::RightUp, at.left + x + o.x, at.top + y + o.y);
        Run(8 * kDt);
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
    void ChooseFromList(const std::string& text)
    {
        int line = -1;
        for (int i = 0; i < 12 && ((line = LineWith(text, 2)) < 0 || line > 4); ++i) {
            Slew(3);
            Run(0.5);
        }
        ASSERT_TRUE(line >= 2 && line <= 4) << text << "\n" << Screen();
        Lsk(line + 1);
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
    double AltitudeFeet() const { return sim->Get(Altitude) / kFeet; }

    // The steps both flights share, in the order a pilot takes them.
    double airport = 0.0;       // ft, the field elevation as the altimeter reads it at the gate
    double predictedEfob = 0.0; // kg, at LFPG, predicted at take-off
    double predictedFob = 0.0;  // kg, the FMC's fuel on board at take-off
    double takeOffFuel = 0.0;   // kg, on board at take-off

    CRouteManager& Route() { return dlg->GetAircraftModel().GetDualFmc()->GetActiveRoute(); }
    void ToEgll()
    {
        // The aircraft to EGLL with the airport dialog.
        plat::ScriptNextModal([&](CDialog& d) {
            EXPECT_TRUE(plat::TypeText(&d, 1024, "egll"));
            EXPECT_TRUE(plat::ClickButton(&d, 1025));
            EXPECT_TRUE(plat::ClickButton(&d, 1003));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
        Run(20.0);
        trace << "at EGLL\n";
        Trace();
        ASSERT_NEAR(sim->Get(Latitude), 51.47, 0.05);
        EXPECT_EQ(sim->Get(FmgsPhase), 1) << "preflight";
        phases.assign(1, sim->Get(FmgsPhase));
    }
    // From INIT A.
    void InitB()
    {
        // INIT B: the weights and block fuel the trainer has loaded (52.6 t
        // without fuel, 3.0 t of fuel).
        Slew(2);
        Run(1.0);
        Enter("52.6/25.0", 7);
        Enter("3.0", 8);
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
    void FcuAltitudeAndFlightDirectors()
    {
        // The FCU altitude: clicks on the right half of the altitude knob.
        FcuSelectedValues v{};
        for (int i = 0; i < 60; ++i) {
            dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
            if (v.altitude >= 29000)
                break;
            ClickFcu(345 + 36, 90 + 20);
        }
        ASSERT_EQ(v.altitude, 29000);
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
    // At the gate at EGLL: INIT A with the company route, the flight number,
    // cost index and cruise level; INIT B; F-PLN without its discontinuities;
    // PERF TAKE OFF; the FCU altitude and the flight directors.
    void PrepareCompanyRouteFlight()
    {
        ASSERT_NO_FATAL_FAILURE(ToEgll());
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
        ASSERT_NO_FATAL_FAILURE(InitB());
        // F-PLN: the discontinuity after the origin goes (CLR onto its line).
        Page(kFPlan);
        Run(1.0);
        ClickMcdu(254, 450);
        Lsk(2);
        Run(1.0);
        trace << Screen();
        ASSERT_STREQ(ToWaypoint(), "DVR");
        ClearDiscontinuity();
        ASSERT_NO_FATAL_FAILURE(PerfTakeOff());
        ASSERT_NO_FATAL_FAILURE(FcuAltitudeAndFlightDirectors());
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
    }
    // Up to the cruise level captured, flown by the autopilot and autothrust.
    void TakeOffAndClimbToCruiseLevel()
    {
        ASSERT_NO_FATAL_FAILURE(TakeOffAndEngage());
        // The flaps up on the lever panel as the speed builds: 1 above 170 kt, UP above 200 kt.
        ASSERT_TRUE(RunUntil(120.0, [&] { return CasKnots() > 170.0; })) << "accelerating";
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1060));
        ASSERT_TRUE(RunUntil(120.0, [&] { return CasKnots() > 200.0; })) << "accelerating";
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1059));
        Trace();
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
        EXPECT_EQ(sim->Get(AthrActive), 1);
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "CLB");
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV");
        EXPECT_EQ(sim->Get(FcuManagedSpeed), 1);

        // The climb follows the plan to the cruise level: captured ("ALT CRZ"),
        // then the cruise phase.
        ASSERT_TRUE(RunUntil(1200.0, [&] { return Fma(sim->Record(FmaColumn2Captain)) == "ALT CRZ"; }))
            << "level at FL290";
        trace << "level\n";
        TakePicture("T-C");
    }
};

} // namespace flight_test
