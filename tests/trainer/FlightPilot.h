// The simulated pilot of a whole flight: the steps a pilot takes, only
// through the drawn MCDU and FCU, the EFIS panel, the lever panels and the
// trainer's buttons and dialogs, as a new user does: the plan built at the
// gate, the take-off and the climb, the arrival, the descent and the
// approach flown as each step falls due (the MORE DRAG answered, the hold
// left, the flaps and the gear, the flare), a diversion, a go-around and a
// lesson saved and loaded again. A whole flight ends on the checks every
// flight must show.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FlightChecks.h"
#include "cockpit/FcuPanel.h"
#include "platform/DialogDriver.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"

namespace flight {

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
// Their names, for the flight's record of the pilot's steps.
constexpr const char* kPageKeyNames[] = {"DIR", "PROG", "PERF", "INIT", "DATA", "F-PLN", "RAD NAV", "FUEL PRED", "SEC"};
constexpr const char* kSlewNames[4] = {"PREV PAGE", "UP", "NEXT PAGE", "DOWN"};
inline std::string LineKeyName(int key)
{
    return (key > 6 ? "R" : "L") + std::to_string((key - 1) % 6 + 1);
}
// The FCU's controls by where they lie on its panel: the SPD, HDG and ALT
// knobs, LOC under the HDG knob, AP1 over A/THR, APPR on the right.
inline std::string FcuControlName(int x, int y)
{
    if (x < 120)
        return "SPD knob";
    if (x < 220)
        return y < 150 ? "HDG knob" : "LOC";
    if (x < 300)
        return y < 140 ? "AP1" : "A/THR";
    return x < 420 ? "ALT knob" : "APPR";
}

struct SimulatedPilot : FlightChecks {
    explicit SimulatedPilot(std::string name) : FlightChecks(std::move(name)) {}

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
    void Page(PageKey key)
    {
        Did(kPageKeyNames[key]);
        ClickMcdu(kPageKeyPlaces[key][0], kPageKeyPlaces[key][1]);
    }
    void Slew(int which)
    {
        Did(kSlewNames[which]);
        ClickMcdu(kSlewPlaces[which][0], kSlewPlaces[which][1]);
    }
    // Line-select key: 1..6 on the left, 7..12 on the right.
    void Lsk(int key)
    {
        Did(LineKeyName(key));
        PressLineKey(key);
    }
    void PressLineKey(int key)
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
        Did(text + " on " + LineKeyName(key));
        PressLineKey(key);
    }
    // A button of the trainer's window or a lever panel's position clicked.
    bool Press(int id)
    {
        std::string text;
        dlg->GetDlgItemText(id, text);
        const char* lever = id >= 1059 && id <= 1063   ? "flaps "
                            : id >= 1064 && id <= 1065 ? "speed brakes "
                            : id >= 1066 && id <= 1069 ? "thrust "
                            : id >= 1070 && id <= 1071 ? "gear "
                                                       : "";
        Did(std::string(lever) + (text.empty() ? std::to_string(id) : text));
        return plat::ClickButton(dlg.get(), id);
    }
    // An entry the system is to refuse with `message` (a test of the
    // refusal): the message is expected from this step alone, read on the
    // scratchpad and cleared.
    void EnterToBeRefused(const std::string& text, int key, const std::string& message)
    {
        Run(0.5);
        Type(text);
        ASSERT_EQ(Scratchpad(), text) << Screen();
        Did(text + " on " + LineKeyName(key), message);
        PressLineKey(key);
        Run(1.0);
        EXPECT_EQ(Scratchpad(), message) << Screen();
        ClearScratchpad();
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
        Did("CLR on " + LineKeyName(line + 1));
        PressLineKey(line + 1);
        Run(1.0);
        ASSERT_EQ(DiscontinuityLine(), -1) << Screen();
    }
    void ClickFcu(int x, int y)
    {
        const std::string control = FcuControlName(x, y);
        Did("FCU " + control + (control.find("knob") != std::string::npos ? " turned" : " pressed"));
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        Click(at.left + x, at.top + y);
    }
    // A knob turned one notch: the button held down for a tenth of a second,
    // as a pilot's click is, so that the panel sees it pressed.
    void TurnFcuKnob(int x, int y)
    {
        Did("FCU " + FcuControlName(x, y) + " turned");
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
        Did("FCU ALT knob's step changed");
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
        Did("FCU " + FcuControlName(x, y) + " pulled");
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        plat::SendWheel(dlg.get(), at.left + x + o.x, at.top + y + o.y, -120);
        Run(8 * kDt);
    }
    void PushFcuKnob(int x, int y)
    {
        Did("FCU " + FcuControlName(x, y) + " pushed");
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
        Did("FCU HDG " + std::to_string(degrees));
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
    // PERF: ACTIVATE APPR PHASE (L6) and CONFIRM (L6): the approach phase.
    void ActivateApproachPhase()
    {
        Page(kPerf);
        Run(1.0);
        trace << Screen();
        ASSERT_NE(Screen().find("APPR PHASE"), std::string::npos) << Screen();
        Lsk(6);
        Lsk(6);
        Run(1.0);
        ASSERT_EQ(sim->Get(FmgsPhase), 6) << "ACTIVATE APPR PHASE\n" << Screen();
    }
    // DIR TO: `fix` chosen from the page's list (scrolled on until it shows), its line key pressed.
    void ChooseDirectToFix(const std::string& fix)
    {
        Page(kDir);
        Run(1.0);
        int line = -1;
        for (int i = 0; i < 12 && ((line = LineWith(fix, 1)) < 0 || line > 5); ++i) {
            Slew(3);
            Run(0.5);
        }
        ASSERT_TRUE(line >= 1 && line <= 5) << Screen();
        Lsk(line + 1);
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
            ASSERT_TRUE(Press(1065));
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
        ASSERT_TRUE(Press(1064));
        speedBrakesOut = false;
        trace << "speed brakes in, VDEV " << ProgVdev() << "\n";
        Trace();
    }

    // The steps both flights share, in the order a pilot takes them.
    void ToEgll() { ToAirport("EGLL", 51.47); }
    // The aircraft to an airport with the airport dialog (its ICAO code typed).
    void ToAirport(const std::string& ident, double latitude)
    {
        plat::ScriptNextModal([&](CDialog& d) {
            EXPECT_TRUE(plat::TypeText(&d, 1024, ident));
            EXPECT_TRUE(plat::ClickButton(&d, 1025));
            EXPECT_TRUE(plat::ClickButton(&d, 1003));
        });
        ASSERT_TRUE(Press(1001));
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
        ASSERT_TRUE(Press(1002));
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
    // The runway the README's flight takes off from without a SID: 09L
    // points the climb-out at DVR, the route's first fix.
    static inline const std::string kReadmeRunway = "09L";
    // From the gate: INIT A with the company route, INIT B (unless the pilot
    // leaves it empty), the departure runway chosen and the discontinuities
    // cleared, PERF TAKE OFF, the FCU altitude and the FDs.
    void CompanyRouteReadyForTakeOff(bool withInitB = true, const std::string& blockFuel = "3.0",
                                     const std::string& runway = kReadmeRunway, const std::string& sid = "")
    {
        // INIT A: the company route from FROM/TO, then the flight number, cost index and cruise level.
        Page(kInit);
        Run(1.0);
        Enter("EGLL/LFPG", 7);
        Run(2.0);
        trace << Screen();
        Lsk(12); // INSERT the route
        ExpectTheNewCruiseLevel("the company route's, inserted on INIT A");
        Enter("KST45", 3);
        Enter("30", 5);
        Enter("FL290", 6);
        ExpectTheNewCruiseLevel("entered on INIT A");
        trace << Screen();
        EXPECT_NE(Screen().find("DVR1           EGLL/LFPG"), std::string::npos) << Screen();
        if (withInitB) {
            ASSERT_NO_FATAL_FAILURE(InitB(blockFuel));
        } else {
            ExpectMessage("CHECK GW", FmgsPof::TakeOff, FmgsPof::GoAround, "INIT B left empty: the FMC has no weights");
            ExpectMessage("INITIALIZE WEIGHTS", FmgsPof::TakeOff, FmgsPof::GoAround,
                          "INIT B left empty: the FMC has no weights");
        }
        // F-PLN: the departure runway on DEPARTURES, without a SID the plan
        // running from the runway and its climb-out point on to DVR, or with
        // one; the discontinuities before LFPG go (CLR onto their lines).
        ASSERT_NO_FATAL_FAILURE(DepartureOn(runway, sid));
        ASSERT_TRUE(dlg->GetAircraftModel().HasDepartureRunway()) << PlanText();
        if (sid.empty()) {
            ASSERT_EQ(EnRouteWaypoints().front(), "DVR") << PlanText();
        }
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuitiesBeforeDestination());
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
        ExpectTheNewCruiseLevel("entered on INIT A");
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
        // The departure runway on DEPARTURES, without a SID.
        ASSERT_NO_FATAL_FAILURE(DepartureOn(kReadmeRunway, ""));
        ASSERT_TRUE(dlg->GetAircraftModel().HasDepartureRunway()) << PlanText();
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuitiesBeforeDestination());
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
        // APPROACH VIAS shows the choice under APPR, VIA and STAR.
        EXPECT_NE(Screen().find("APPROACH VIAS"), std::string::npos) << Screen();
        EXPECT_NE(Screen().find("ILS09L     NONE   KOPO1W"), std::string::npos) << Screen();
        TakePicture("approach vias");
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
    // The take-off by the automation; above 1500 ft AP1, A/THR, managed
    // speed, NAV and CLB: the climb phase, the flaps still out.
    void TakeOffAndEngage()
    {
        // Take off by the automation: SRS on the runway, the take-off phase.
        toSeen.assign(1, ToWaypoint());
        ASSERT_TRUE(Press(1006));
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
        if (inClimb) {
            ASSERT_TRUE(RunUntil(600.0, [&] { return AltitudeFeet() > inClimbFeet; })) << inClimbFeet << " ft";
            ASSERT_NO_FATAL_FAILURE(TakeTheClimbStep());
        }
        Trace();
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
        EXPECT_EQ(sim->Get(AthrActive), 1);
        ASSERT_NO_FATAL_FAILURE(ManagedClimbToTheCruiseLevel());
        TakePicture("T-C");
        ExpectTheSpeedsAfterTakeOff();
    }
    // After the take-off the managed speed is V2 + 10 kt, the SRS's, up to
    // the acceleration altitude; above it the managed target is the climb
    // speed, never the take-off's again, the IAS builds without falling
    // back, and the flaps come up (200 kt) well below FL100. How far the IAS
    // strays from V2 + 10 in SRS is shown: the take-off pilot flies no
    // steeper than 15 degrees, and a light aircraft at take-off thrust is
    // then faster.
    void ExpectTheSpeedsAfterTakeOff()
    {
        const TakeOffSpeeds& t = takeOffSpeeds;
        const double v2 = t.v2;
        trace << "after take-off: managed " << t.takeOffTarget << " kt, SRS within " << t.srsWorst
              << " kt of V2 + 10, lowest managed target above the "
              << "acceleration altitude " << t.lowestTarget << " kt, IAS fell " << t.largestFall
              << " kt from its peak, 200 kt at " << t.feetAt200 << " ft\n";
        std::printf("after take-off: managed %.1f kt, SRS within %.1f kt of V2 + 10, climb target >= %.1f kt, "
                    "IAS fall %.1f kt, 200 kt at %.0f ft\n",
                    t.takeOffTarget, t.srsWorst, t.lowestTarget, t.largestFall, t.feetAt200);
        EXPECT_GT(t.srsSamples, 0.0) << "SRS flown above 400 ft";
        EXPECT_NEAR(t.takeOffTarget, v2 + 10.0, 1.0) << "the managed speed of the take-off, V2 + 10";
        EXPECT_GE(t.lowestTarget, v2 + 10.0 - 1.0) << "the managed target above the acceleration altitude";
        EXPECT_LE(t.largestFall, 4.0) << "the IAS after the acceleration altitude";
        EXPECT_GT(t.feetAt200, 0.0) << "200 kt reached";
        EXPECT_LT(t.feetAt200, airport + 6500.0) << "200 kt reached well before FL100";
    }
    // The flaps up on the lever panel as the speed builds: 1 above 170 kt, UP
    // above 200 kt, the managed speed the climb speed from the acceleration
    // altitude on.
    void FlapsUpAsTheSpeedBuilds()
    {
        ASSERT_TRUE(RunClimbingUntil(120.0, [&] { return CasKnots() > 170.0; })) << "accelerating";
        ASSERT_TRUE(Press(1060));
        ASSERT_TRUE(RunClimbingUntil(240.0, [&] { return CasKnots() > 200.0; })) << "accelerating";
        ASSERT_TRUE(Press(1059));
    }
    // What the pilot does, when given, once the climb passes inClimbFeet (a
    // DIR TO), between the flaps' steps as they fall due.
    std::function<void()> inClimb;
    double inClimbFeet = 0.0;
    template <typename Done> bool RunClimbingUntil(double seconds, Done done)
    {
        const auto due = [&] { return inClimb && AltitudeFeet() > inClimbFeet; };
        if (!RunUntil(seconds, [&] { return done() || due(); }))
            return false;
        if (due()) {
            TakeTheClimbStep();
            if (::testing::Test::HasFatalFailure())
                return false;
        }
        return RunUntil(seconds, done);
    }
    void TakeTheClimbStep()
    {
        const std::function<void()> step = std::move(inClimb);
        inClimb = nullptr;
        trace << "in the climb at " << AltitudeFeet() << " ft\n";
        step();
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
        // The pilot enters no destination data (PERF APPR's QNH) in the cruise.
        ExpectMessage("ENTER DEST DATA", FmgsPof::Cruise, FmgsPof::Cruise,
                      "in the cruise within 180 NM of the destination, no QNH entered on PERF APPR");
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
        EXPECT_TRUE(Press(1012));
        std::string line;
        dlg->GetDlgItemText(1041, line);
        trace << line << "\n";
        EXPECT_EQ(line.rfind("Saved scenario file : ", 0), 0u) << line;
        return dlg->GetScenarioPath();
    }
    // A fresh trainer as the program starts it, run until its engines run at
    // the gate (as long as a pilot takes to open the file chooser), and the
    // lesson loaded through Load and its file chooser. With `flownPhases`
    // the flight's record of the phases goes on from those of the flight
    // saved, not from the fresh trainer's at the gate.
    void LoadLessonInFreshTrainer(const std::string& path, const std::vector<int>& flownPhases = {})
    {
        // The fresh trainer at its gate is no part of the flight flown: the
        // points flown stay those of the flight saved.
        const Prediction flownBefore = flown;
        EndDialog();
        ASSERT_NO_FATAL_FAILURE(StartDialog());
        Run(30.0);
        ASSERT_TRUE(sim->Record(EngineRecords[0]).running && sim->Record(EngineRecords[1]).running);
        flown = flownBefore;
        if (!flownPhases.empty())
            phases = flownPhases;
        plat::ScriptFileDialogAnswers({path});
        ASSERT_TRUE(Press(1011));
        ASSERT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().back().text;
        ASSERT_TRUE(dlg->IsContinueMode());
        trace << "loaded " << path << "\n";
        Run(10.0);
        Trace();
        ExpectTheNewCruiseLevel("the lesson's, loaded");
        ExpectMessage("RESET IRS TO NAV", PhaseNow(), PhaseNow(),
                      "the lesson's FROM/TO, loaded in flight with the IRS in navigation");
    }
    // After CONTINUE the pilot engages again: the FDs on the EFIS panel, AP1
    // and A/THR, managed speed and NAV.
    void EngageAgain()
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
    }
    // Engaged again, the FCU altitude up to the cruise level and the ALT
    // knob pushed; the climb to the level captured.
    void EngageAndClimbToCruiseLevel(int cruiseFeet)
    {
        EngageAgain();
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
            ASSERT_TRUE(Press(1069));
            retarded = true;
            trace << "flare, idle\n";
            Trace();
        }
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
        if (c.companyRoute)
            ExpectTheNewCruiseLevel("the company route's, inserted on INIT A");
        Enter(c.flightNumber, 3);
        Enter(c.costIndex, 5);
        Enter(c.cruiseLevel, 6);
        ExpectTheNewCruiseLevel("entered on INIT A");
        trace << Screen();
        char block[16];
        std::snprintf(block, sizeof block, "%.1f", sim->Get(FuelOnBoard) / 1000.0);
        ASSERT_NO_FATAL_FAILURE(InitB(block));
        // No taxi fuel: Take Off lines the aircraft up on the runway from the
        // gate, so none is burnt and the take-off weight is the gross weight.
        Enter("0.0", 1);
        Run(1.0);
        ASSERT_EQ(DataLine(0).substr(0, 3), "0.0") << Screen();

        // F-PLN, LAT REV at the origin, DEPARTURE: the runway, the SID, INSERT
        // (none for a flight that starts with a reposition).
        if (!c.departureRunway.empty()) {
            ASSERT_NO_FATAL_FAILURE(DepartureOn(c.departureRunway, c.sid));
        }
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
        ASSERT_NO_FATAL_FAILURE(ArrivalAt(c.destination, c.approach, c.star));

        ASSERT_NO_FATAL_FAILURE(PerfTakeOff());
        ASSERT_NO_FATAL_FAILURE(FcuAltitudeAndFlightDirectors(c.cruiseFeet));
    }

    // What the pilot does, when given, once the managed descent has begun
    // (a hold put in), before the approach is flown as usual.
    std::function<void()> inDescent;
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
        FollowTheDescentProfile("T/D ahead");
        FcuSelectedValues v{};
        for (int i = 0; i < 300; ++i) {
            dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
            if (v.altitudeFeet <= 10000)
                break;
            TurnFcuKnob(345 + 8, 90 + 20);
        }
        ASSERT_EQ(v.altitudeFeet, 10000);
        // Without a T/D to pass the ALT knob pushed at once: the managed descent starts here.
        if (!topOfDescent) {
            PushFcuKnob(345 + 20, 90 + 20);
            PathChangedByThePilot("the descent begun without a T/D ahead");
        }
        // Up to an hour of cruise to it: a diversion far off flies a leg of 330 NM to the new STAR.
        ASSERT_TRUE(RunUntil(3600.0, [&] { return sim->Get(FmgsPhase) == 5; })) << "descent phase\n" << PlanText();
        trace << "descent phase\n";
        Trace();
        DumpPlan("descent");
        FollowTheDescentProfile("descent");
        TakePicture("T-D");
        if (topOfDescent)
            PushFcuKnob(345 + 20, 90 + 20);
        // DES at once, or armed (still level past the T/D) and engaged within seconds.
        EXPECT_TRUE(RunUntil(30.0, [&] { return Fma(sim->Record(FmaColumn2Captain)) == "DES"; }))
            << Fma(sim->Record(FmaColumn2Captain));
        if (inDescent) {
            ASSERT_NO_FATAL_FAILURE(inDescent());
        }
        Page(kProg);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ApproachAndLand(c, runway, a, FinalHold(), FinalApproachFix(), c.goAroundFeet));
    }
    // The final approach fix of the plan's approach ("CF09L"), if any.
    std::string FinalApproachFix()
    {
        std::string cf;
        for (const std::string& name : PlanWaypoints())
            if (name.rfind("CF", 0) == 0)
                cf = name;
        return cf;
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
                if (sim->Get(FmgsPhase) == 5)
                    PathChangedByThePilot("DIR TO " + cf);
                ASSERT_NO_FATAL_FAILURE(ChooseDirectToFix(cf));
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
            // Cleared for the approach out of the hold: APPR once the ILS is
            // tuned, within 25 NM of the runway. It arms there, wherever the
            // signals are received: LOC and G/S blue on the FMA at once.
            const double toRunway = NmBetween(HereNow(), ProfilePoint{runway.latitude, runway.longitude, -1.0, true});
            const bool outOfTheHold = hold.empty() || a.directTo || ToWaypoint() != hold;
            if (vectors == nullptr && !apprPushed && sim->Get(FmgsPhase) == 6 && outOfTheHold &&
                sim->Get(IlsTuned) != 0 && toRunway < 25.0) {
                ClickFcu(465, 165);
                apprPushed = true;
                trace << "APPR at " << toRunway << " NM, LOC " << (sim->Get(IlsValid[0]) ? "" : "not ")
                      << "received, G/S " << (sim->Get(IlsValid[1]) ? "" : "not ") << "received\n";
                Run(0.5);
                Trace();
                ASSERT_TRUE(Fma(sim->Record(FmaColumn2ArmedCaptain)).rfind("G/S", 0) == 0 ||
                            Fma(sim->Record(FmaColumn2Captain)).rfind("G/S", 0) == 0)
                    << "G/S armed " << toRunway << " NM out: " << Fma(sim->Record(FmaColumn2ArmedCaptain));
            }
            static constexpr double kFlapSpeeds[4] = {225.0, 199.5, 180.0, 170.0};
            static constexpr int kFlapButtons[4] = {1060, 1061, 1062, 1063};
            // The flaps as the speed comes back on the approach, once within 15 NM of the runway.
            // Not in the hold: clean there until the DIR TO leaves it.
            // On vectors: clean until the downwind.
            const bool holding =
                (!hold.empty() && !a.directTo && ToWaypoint() == hold) || (vectors != nullptr && vectors->leg < 1);
            if (sim->Get(FmgsPhase) == 6 && !holding && toRunway < 15.0 && a.flaps < 4 &&
                CasKnots() < kFlapSpeeds[a.flaps]) {
                ASSERT_TRUE(Press(kFlapButtons[a.flaps]));
                ++a.flaps;
                trace << "flaps " << a.flaps << "\n";
                if (a.flaps == 2) {
                    ASSERT_TRUE(Press(1071));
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
                ASSERT_TRUE(Press(1066));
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

    // Reposition, "Approach Reset" (offered beside its button), "Confirm":
    // the aircraft placed and held there until CONTINUE. `targetSpeed`, when
    // given, takes the speed the dialog showed for it, `runway` the runway
    // and ILS it named under the choice.
    void ApproachReset(std::string* targetSpeed = nullptr, std::string* runway = nullptr)
    {
        std::string offered;
        plat::ScriptNextModal([&](CDialog& d) {
            d.GetDlgItemText(1033, offered);
            EXPECT_TRUE(plat::ClickButton(&d, 1029));
            if (targetSpeed != nullptr)
                d.GetDlgItemText(1040, *targetSpeed);
            EXPECT_TRUE(plat::ClickButton(&d, 1038));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
        // The window repaints as the dialog closes, before the next step.
        CockpitPicture(*dlg);
        const size_t lineEnd = offered.find('\n');
        ASSERT_EQ(offered.substr(0, lineEnd), "Position on intercept with the ILS");
        if (runway != nullptr)
            *runway = lineEnd == std::string::npos ? "" : offered.substr(lineEnd + 1);
        ASSERT_TRUE(RunUntil(10.0, [&] { return sim->Get(RepositionFlag) == 0; }));
        ASSERT_TRUE(dlg->IsContinueMode());
    }
    // From the approach fix `fix` ahead to the touchdown and the roll-out,
    // with what the approach must show: the plan sequenced from the fix on
    // in order, on the ILS at 1000 ft, the touchdown in the touchdown zone on
    // the centre line, the autopilot flying the roll-out.
    void LandFromTheApproachFix(const FlightCase& c, const RunwayData& runway, Arrival& a, const std::string& fix)
    {
        ASSERT_NO_FATAL_FAILURE(ApproachAndLand(c, runway, a, "", fix));
        RecordTheTouchdown(runway);
        Run(10.0);
        Trace();
        EXPECT_EQ(ApproachCell(), "ROLL OUT");
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1) << "the autopilot flies the roll-out";
        ExpectSequencedInOrder(tableRow.plan);
        ExpectTheIlsApproachFlown(a);
        ExpectATouchdownInTheZone(tableRow.along, tableRow.across);
    }

    // Waypoints of the plan that a DIR TO of the pilot's went past: not flown,
    // so not sequenced.
    std::vector<std::string> skippedByDirectTo;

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
        CollectAtOrBelowConstraints();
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
            // The first STAR's constraints are no longer flown, the new one's
            // are; the T/D and the fuel are those predicted for the new
            // destination.
            atOrBelow.clear();
            CollectAtOrBelowConstraints();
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
            a = Arrival::AfterTheGoAround(first);
            ASSERT_NO_FATAL_FAILURE(c.vectors ? ApproachAndLand(c, runway, a, "", "", 0, &vectors)
                                              : ApproachAndLand(c, runway, a, hold, cf));
            EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 6})) << "the go-around and the approach again";
        }

        if (!skippedByDirectTo.empty()) {
            for (const std::string& name : skippedByDirectTo)
                plan.erase(std::remove(plan.begin(), plan.end(), name), plan.end());
            tableRow.plan = plan;
        }
        RecordTheTouchdown(runway);
        std::string sequenced;
        for (const std::string& name : toSeen)
            sequenced += name + " ";
        trace << sequenced << "\n";
        const double along = tableRow.along, across = tableRow.across;
        // The roll-out: the autopilot keeps the aircraft on the centre line, the FMA shows ROLL OUT.
        Run(10.0);
        Trace();
        ExpectWhatEveryFlightShows(c, runway, a, plan, along, across);
    }

    // The exit of the hold asked for on F-PLN: the right key of its line's EXIT*.
    void AskForTheHoldExit()
    {
        Page(kFPlan);
        Run(1.0);
        int line = -1;
        for (int i = 0; i < 20 && ((line = LineWith("EXIT*")) < 0 || line > 4); ++i)
            Slew(1);
        ASSERT_GE(line, 0) << Screen();
        Lsk(line + 7);
        Run(1.0);
        trace << Screen();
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
    // F-PLN, LAT REV at the origin, DEPARTURE: the runway, the SID (none
    // when empty), INSERT.
    void DepartureOn(const std::string& runway, const std::string& sid)
    {
        Page(kFPlan);
        Run(1.0);
        Lsk(1);
        Run(1.0);
        ASSERT_NE(Screen().find("LAT REV"), std::string::npos) << Screen();
        Lsk(1);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ChooseFromList(runway, 1, 4));
        if (!sid.empty()) {
            ASSERT_NO_FATAL_FAILURE(ChooseFromList(sid, 1, 4));
        }
        trace << Screen();
        Lsk(12);
        Run(2.0);
        trace << PlanText();
    }
    // LAT REV at the destination `airport`, ARRIVAL, the approach and the
    // STAR (none when empty: INSERT on the approach's page; with one on
    // APPROACH VIAS, where its key leads), and the discontinuities before
    // the runway cleared.
    void ArrivalAt(const std::string& airport, const std::string& approach, const std::string& star)
    {
        ASSERT_NO_FATAL_FAILURE(LatRevAt(airport));
        Lsk(7);
        Run(1.0);
        trace << Screen();
        ASSERT_NO_FATAL_FAILURE(ChooseFromList(approach));
        if (!star.empty()) {
            ASSERT_NO_FATAL_FAILURE(ChooseFromList(star));
            ASSERT_NE(Screen().find("APPROACH VIAS"), std::string::npos) << Screen();
        }
        trace << Screen();
        ASSERT_NE(Screen().find("INSERT"), std::string::npos) << Screen();
        Lsk(12);
        Run(2.0);
        trace << Screen() << PlanText();
        if (!star.empty()) {
            ASSERT_GE(Route().FindWayPointOfType(STAR_WAYPOINT), 0) << PlanText();
        }
        ASSERT_NO_FATAL_FAILURE(ClearDiscontinuitiesBeforeDestination());
    }
    // In the cruise, once c.divertAt is the TO waypoint: LAT REV at it, the
    // new airport typed and NEW DEST (R4), INSERT on the F-PLN; then its
    // approach and STAR on ARRIVAL. After each insertion the plan is the new
    // one's alone.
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
        // The temporary plan is the plan INSERT makes: its lines, and its
        // destination line as the plan's then reads, beyond the gap without
        // a time or fuel.
        TakePicture("NEW DEST TEMPY");
        std::vector<std::string> tempy;
        for (int row = 0; row < 5; ++row)
            tempy.push_back(DataLine(row));
        const int gap = DiscontinuityLine();
        ASSERT_GE(gap, 1) << Screen();
        EXPECT_EQ(DataLine(gap + 1).substr(0, c.divertTo.size()), c.divertTo) << Screen();
        EXPECT_EQ(tempy[4].substr(0, c.divertTo.size() + 9),
                  c.divertTo + std::string(8 - c.divertTo.size(), ' ') + "-----")
            << Screen();
        Lsk(12);
        Run(2.0);
        trace << Screen() << PlanText();
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(DataLine(row).substr(0, 8), tempy[row].substr(0, 8)) << row << "\n" << Screen();
        EXPECT_EQ(DataLine(5).substr(0, 13), tempy[4].substr(0, 13)) << Screen();
        EXPECT_NEAR(std::atof(DataLine(5).substr(13, 5).c_str()), std::atof(tempy[4].substr(13, 5).c_str()), 1.0)
            << Screen();
        ASSERT_EQ(std::string(dlg->GetAircraftModel().GetDualFmc()->GetActiveData().DestinationIcao), c.divertTo);
        // The NEW DEST takes the cruise level from the new plan's highest
        // altitude, its text in feet.
        ExpectMessage(std::string("NEW CRZ ALT ") +
                          dlg->GetAircraftModel().GetDualFmc()->GetActiveData().CruiseLevelText.Text,
                      PhaseNow(), PhaseNow(), "set by the NEW DEST");
        Run(5.0);
        DumpPlan("NEW DEST inserted");
        ASSERT_NO_FATAL_FAILURE(ShowThePlanFromItsTop());
        TakePicture("NEW DEST");
        ASSERT_NO_FATAL_FAILURE(ExpectTheNewPlanAlone(c, "NEW DEST"));
        ASSERT_NO_FATAL_FAILURE(ArrivalAt(c.divertTo, c.divertApproach, c.divertStar));
        Page(kProg);
        Run(5.0);
        DumpPlan("diverted");
        ASSERT_NO_FATAL_FAILURE(ShowThePlanFromItsTop());
        TakePicture("ARRIVAL");
        ASSERT_NO_FATAL_FAILURE(ExpectTheNewPlanAlone(c, "ARRIVAL"));
    }
    // The F-PLN page from its TO waypoint on, the scratchpad empty.
    void ShowThePlanFromItsTop()
    {
        Page(kFPlan);
        Run(1.0);
        ClearScratchpad();
        trace << Screen();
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
        ExpectTheNewCruiseLevel("set back by the go-around");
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
        ASSERT_TRUE(Press(1062)); // flaps 3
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
                ASSERT_TRUE(Press(1070));
                gearUp = true;
            }
            if (!nav && height > 400.0) {
                PushFcuKnob(145 + 20, 100 + 20);
                nav = true;
                trace << "NAV\n";
            }
            if (!climbLevers && height > 1500.0) {
                ASSERT_TRUE(Press(1068));
                climbLevers = true;
                trace << "levers CL\n";
            }
            // The flaps up as the speed builds towards green dot: 1 past F, up past S.
            if (flaps == 3 && CasKnots() > 165.0) {
                ASSERT_TRUE(Press(1060));
                flaps = 1;
            } else if (flaps == 1 && CasKnots() > 185.0) {
                ASSERT_TRUE(Press(1059));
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
        ASSERT_NO_FATAL_FAILURE(ArrivalAt(c.destination, "ILS" + runwayName, ""));
        cf = "CF" + runwayName;
        ASSERT_GE(Route().FindWaypointByName(cf.c_str()), 1) << PlanText();
        DumpPlan("the approach again");
    }
};

} // namespace flight
