// Approach Reset flown as a pilot flies it: the aircraft placed on the
// intercept heading (the localiser course + 20 degrees) 30 km before that
// heading meets the localiser, 2 to 5 NM before the approach fix and below the
// glide slope; the F-PLN the approach ahead from there, line by line; the
// localiser joined on that heading with LOC armed, then APPR, to touchdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct ApproachResetLocFlight : FlightFixture {
    ApproachResetLocFlight() : FlightFixture("FlightApproachResetTest") {}

    // The F-PLN as the pilot scrolls it from its top to its end, one row (a
    // waypoint line and the leg line under it) a scroll, then the destination
    // line; the clock times read hh:mm, as they follow the time of day.
    std::vector<std::string> PlanListing()
    {
        const auto masked = [](std::string line) {
            if (line.size() >= 13 && std::isdigit(static_cast<unsigned char>(line[8])) && line[10] == ':')
                line.replace(8, 5, "hh:mm");
            return line;
        };
        const auto lines = [&] {
            std::vector<std::string> out;
            const std::string screen = Screen();
            for (size_t at = 0, end; (end = screen.find('\n', at)) != std::string::npos; at = end + 1)
                out.push_back(masked(screen.substr(at, end - at)));
            return out;
        };
        Page(kFPlan);
        Run(1.0);
        std::vector<std::string> listing;
        for (int scroll = 0; scroll < 40; ++scroll) {
            const std::vector<std::string> page = lines();
            if (page.size() < 13)
                break;
            // The rows of the page: lines 2 to 10, the destination on 12.
            const auto end = std::find_if(page.begin() + 2, page.begin() + 11, [](const std::string& l) {
                return l.find("END OF F-PLN") != std::string::npos;
            });
            if (end != page.begin() + 11) {
                listing.insert(listing.end(), page.begin() + 2, end + 1);
                listing.push_back(page[11]);
                listing.push_back(page[12]);
                break;
            }
            listing.push_back(page[2]);
            listing.push_back(page[3]);
            Slew(1);
            Run(0.5);
        }
        return listing;
    }

    // The FCU's speed and heading windows show their selections: their
    // managed dots, which dash them, dark; nothing managed flown or armed.
    void ExpectTheFcusSelections(const FcuSelectedValues& fcu)
    {
        const FcuPanelInputRecord& shown = sim->Record(FcuPanelInputA320);
        EXPECT_EQ(sim->Get(FcuManagedSpeed), 0);
        EXPECT_EQ(shown.managedDots[0], 0) << "SPD " << fcu.speedKnotsOrMachX1000 << " shown";
        EXPECT_EQ(shown.managedDots[1], 0) << "HDG " << fcu.headingDegrees << " shown";
        if (fcu.machMode != 0) {
            // The knob in thousandths, the Mach flown in hundredths.
            EXPECT_NEAR(sim->Get(FcuMachTarget) * 1000.0, fcu.speedKnotsOrMachX1000, 5.0)
                << "the Mach flown is the FCU's";
        } else {
            EXPECT_NEAR(sim->Get(FcuSpeedTargetKnots), fcu.speedKnotsOrMachX1000, 0.5)
                << "the speed flown is the FCU's";
        }
        EXPECT_NE(sim->Get(ActiveRollMode), 5) << "no NAV";
        EXPECT_EQ(sim->Get(ArmedRollMode), 0);
        EXPECT_EQ(sim->Get(ArmedPitchMode), 0);
        EXPECT_NE(sim->Get(ActivePitchMode), 12) << "nothing managed";
    }

    static std::string Joined(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        return text;
    }

    // `before` is what the pilot flies before the reset (none: it is made at
    // the gate); `plan` the F-PLN expected once the aircraft is placed.
    void FlyTheResetHeadingToTouchdown(const FlightCase& c, const std::string& fix,
                                       const std::vector<std::string>& plan, const std::function<void()>& before = {})
    {
        ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
        if (before) {
            ASSERT_NO_FATAL_FAILURE(before());
        }
        ASSERT_NO_FATAL_FAILURE(ResetAndFlyToTouchdown(c, fix, plan));
    }

    // The reset made from wherever the flight stands, then the reset heading
    // to the localiser, LOC, APPR and the landing.
    void ResetAndFlyToTouchdown(const FlightCase& c, const std::string& fix, const std::vector<std::string>& plan)
    {
        const RunwayData runway = ReadRunway(c.destination, c.landingRunway);
        ASSERT_NE(runway.latitude, 0.0) << c.destination << c.landingRunway;
        // The reset: the dialog's target speed is the one the FCU takes, the
        // runway it names the one placed on.
        std::string shownSpeed, shownRunway;
        ASSERT_NO_FATAL_FAILURE(ApproachReset(&shownSpeed, &shownRunway));
        EXPECT_EQ(shownRunway.substr(0, 4 + c.landingRunway.size()), c.destination + c.landingRunway);
        // Held there while the predictions are made from where it now is.
        Run(20.0);
        Trace();
        trace << "approach reset, target speed" << shownSpeed << ", " << shownRunway << "\n" << PlanText();
        DumpPlan("after the approach reset");
        const LocaliserJoin placed = ExpectPlacedToJoinTheLocaliser(runway, fix);
        const double placedHeading = std::fmod(runway.course + 20.0, 360.0);
        FcuSelectedValues fcu{};
        dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(fcu);
        char knots[32];
        std::snprintf(knots, sizeof knots, "% 5d Knots", fcu.speedKnotsOrMachX1000);
        EXPECT_EQ(shownSpeed, knots) << "the dialog shows the speed the FCU is set to";
        // Whatever was flown before, the autoflight the reset gives: the
        // autopilot off, the FCU's speed and heading selected (their windows
        // show them), nothing managed on the FMA.
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
        ExpectTheFcusSelections(fcu);
        EXPECT_NEAR(std::remainder(fcu.headingDegrees - placedHeading + sim->Get(MagneticVariation), 360.0), 0.0, 1.0);
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "HDG");
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[1])), "");
        std::vector<std::string> listing = PlanListing();
        trace << Joined(listing);
        EXPECT_EQ(Joined(listing), Joined(plan)) << "the F-PLN after the approach reset";
        TakePicture("placed");

        // CONTINUE, AP1 on the FCU's speed: the one the dialog said is flown,
        // level at the reset altitude.
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
        ClickFcu(240, 110); // AP1
        if (sim->Get(AthrOn) == 0)
            ClickFcu(265, 155);
        Run(1.0);
        ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
        // Once the engines have spooled up from where they were before the
        // reset, the speed is the one the dialog showed.
        const double resetFeet = AltitudeFeet();
        for (int second = 0; second < 40; ++second) {
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            Run(1.0);
            EXPECT_NEAR(AltitudeFeet(), resetFeet, 100.0) << "level at the reset altitude, " << second;
            EXPECT_LT(CasKnots(), fcu.speedKnotsOrMachX1000 + 10.0) << second;
            if (second >= 30) {
                EXPECT_NEAR(CasKnots(), fcu.speedKnotsOrMachX1000, 2.0) << "flown at the dialog's speed, " << second;
            }
        }
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "ALT");
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "HDG");

        // LOC armed, the approach phase on PERF (ACTIVATE APPR PHASE,
        // CONFIRM), the managed speed.
        ClickFcu(165 + 10, 165 + 10);
        Run(1.0);
        Trace();
        ASSERT_EQ(Fma(sim->Record(FmaColumn3Captain[1])), "LOC") << "LOC armed";
        Page(kPerf);
        Run(1.0);
        ASSERT_NE(Screen().find("APPR PHASE"), std::string::npos) << Screen();
        Lsk(6);
        Lsk(6);
        Run(1.0);
        ASSERT_EQ(sim->Get(FmgsPhase), 6) << "ACTIVATE APPR PHASE\n" << Screen();
        PushFcuKnob(55 + 20, 100 + 20);

        // On the reset heading until the localiser captures, then on it.
        double captureNm = 0.0, farthestOff = 0.0;
        ASSERT_TRUE(RunUntil(600.0, [&] {
            const int roll = sim->Get(ActiveRollMode);
            if (roll == 7 || roll == 8) {
                captureNm = -RunwayFrame(runway).along;
                return true;
            }
            farthestOff = std::max(farthestOff, std::fabs(std::remainder(sim->Get(Heading) - placedHeading, 360.0)));
            return false;
        })) << "LOC captured";
        Trace();
        trace << "LOC* " << captureNm << " NM before the threshold, the heading within " << farthestOff << "\n";
        EXPECT_LT(farthestOff, 2.0) << "the reset heading flown to the localiser";
        ASSERT_TRUE(RunUntil(120.0, [&] { return sim->Get(ActiveRollMode) == 7; })) << "LOC";
        const double establishedNm = -RunwayFrame(runway).along;
        EXPECT_GE(establishedNm - placed.approachFix, 2.0) << "on the localiser 2 to 5 NM before " << fix;
        EXPECT_LE(establishedNm - placed.approachFix, 5.0) << "on the localiser 2 to 5 NM before " << fix;
        Trace();
        trace << "LOC " << establishedNm << " NM before the threshold\n";
        TakePicture("LOC");

        // Down to the approach altitude (OP DES), then APPR: G/S armed, the
        // glide slope captured from below, the landing.
        ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(c.approachFcuFeet));
        PullFcuKnob(345 + 20, 90 + 20);
        Run(1.0);
        Arrival a;
        ASSERT_NO_FATAL_FAILURE(LandFromTheApproachFix(c, runway, a, fix));
        std::printf("%s %s, Approach Reset: %s, heading %03.0f meets the localiser %.1f NM out, LOC* %.1f NM, LOC "
                    "%.1f NM; touchdown %.0f m past the threshold, %.1f m off the centre line\n",
                    c.destination.c_str(), c.landingRunway.c_str(), shownSpeed.c_str(), placedHeading, placed.join,
                    captureNm, establishedNm, tableRow.along, tableRow.across);
    }

    // The F-PLN after the reset for LFPG 09L after KOPO1W: the (DECEL) at the
    // aircraft's 4000 ft, CF09L at its AT 2500 ft, the runway, the missed
    // approach to CTL at 4000 ft; no T/C, no (LIM), the destination 27 NM on
    // with `efob`, the fuel the flight has left.
    static std::vector<std::string> Lfpg09lPlanAfterTheReset(const std::string& efob)
    {
        std::vector<std::string> plan{
            "T.P     hh:mm           ", "DIRECT                  ", "(DECEL) hh:mm 210 * 4000",
            "        TRK101 9        ", "CF09L   hh:mm 227 * 2520", "        TRK085 7   -3.0^",
            "LFPG09L hh:mm     *  390", "                        ", "CTL     HOLD            ",
            "                        ", "CTL R    SPD            ", "C081^                   ",
            "CTL     ----  --- * 4000", "                        ", "---- END OF F-PLN ----  ",
            "DEST    TIME  DIST  EFOB", "LFPG09L hh:mm   27NM ",
        };
        plan.back() += efob;
        return plan;
    }

    void Name(const FlightCase& c, const std::string& flight, const std::string& procedures)
    {
        tableRow = FlightTableRow{};
        tableRow.flight = flight;
        tableRow.route = c.origin + "-" + c.destination + (c.companyRoute ? " co. route" : " typed");
        tableRow.procedures = c.star + " " + c.approach + procedures;
    }
};

// EGLL to LFPG on the company route, ILS 09L after KOPO1W; the reset made at
// the gate at EGLL.
TEST_F(ApproachResetLocFlight, AtLfpgTheLocaliserJoinedOnTheResetHeading)
{
    FlightCase c = EgllToLfpgOnTheCompanyRoute("", "", "KOPO1W", "09L", "FL250", 25000);
    Name(c, "ApproachResetLfpgLoc09l", ", Approach Reset at the gate, LOC then APPR");
    tableRow.plan = {"CF09L", "LFPG09L"};
    // From the reset point: the (DECEL) at the aircraft's 4000 ft, CF09L at
    // its AT 2500 ft, the runway, the missed approach to CTL; no T/C, no
    // (LIM), the destination 27 NM on.
    ASSERT_NO_FATAL_FAILURE(FlyTheResetHeadingToTouchdown(c, "CF09L", Lfpg09lPlanAfterTheReset("5.4")));
}

// EGLL to EBBR typed over DVR and KOK at FL250, ILS 02 without a STAR; the reset made
// in the cruise after a T/D Reposition, from FL250 at its cruise speed: the
// plan after it predicts the approach from the reset point, not the cruise.
TEST_F(ApproachResetLocFlight, AtEbbrFromTheCruiseTheLocaliserJoinedOnTheResetHeading)
{
    FlightCase c;
    c.origin = "EGLL";
    c.destination = "EBBR";
    c.originLatitude = 51.47;
    c.typedRoute = {"DVR", "KOK"};
    c.fuelPercent = 30;
    c.cruiseLevel = "FL250";
    c.cruiseFeet = 25000;
    c.approach = "ILS02";
    c.landingRunway = "02";
    Name(c, "ApproachResetEbbrLoc02", ", T/D Reposition, Approach Reset in the cruise, LOC then APPR");
    tableRow.plan = {"CF02", "EBBR02"};
    // From the reset point, not from the cruise at FL250: the (DECEL) at
    // 4000 ft, CF02 at its AT 2300 ft, the runway; no T/C, no T/D.
    ASSERT_NO_FATAL_FAILURE(FlyTheResetHeadingToTouchdown(
        c, "CF02",
        {
            "T.P     hh:mm           ",
            "DIRECT                  ",
            "(DECEL) hh:mm 210 * 4000",
            "        TRK029 10       ",
            "CF02    hh:mm 228 * 2310",
            "        TRK014 7   -3.0^",
            "EBBR02  hh:mm     *  180",
            "                        ",
            "---- END OF F-PLN ----  ",
            "DEST    TIME  DIST  EFOB",
            "EBBR02  hh:mm   28NM 4.8",
        },
        [&] {
            plat::ScriptNextModal([&](CDialog& d) {
                EXPECT_TRUE(plat::ClickButton(&d, 1028));
                EXPECT_TRUE(plat::ClickButton(&d, 1038));
            });
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
            ASSERT_TRUE(RunUntil(30.0, [&] { return sim->Get(RepositionFlag) == 0; }));
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
            // Within 180 NM of EBBR, no QNH on PERF APPR.
            ExpectMessage("ENTER DEST DATA", FmgsPof::Cruise, FmgsPof::Cruise, "in the cruise near EBBR");
            Run(30.0);
            Trace();
            DumpPlan("in the cruise");
        }));
}

// The README's flight EGLL to LFPG saved level at FL290 before the arrival
// is inserted, loaded again as it flies on under AP1, NAV and the managed
// speed; CONTINUE, AP1 and the knobs pushed: with no arrival in the plan
// (the departure's ILS still tuned) Approach Reset is not offered, and says
// why. The arrival inserted (KOPO1W, ILS 09L) and OFFSET R5 flown, Approach
// Reset places the aircraft for LFPG's
// 09L with the autoflight it gives, whatever was flown before; then the
// localiser on the reset heading, APPR and the landing.
TEST_F(ApproachResetLocFlight, AfterALessonsLoadAndAnOffsetPlacedOnTheDestinationsIls)
{
    FlightCase c = EgllToLfpgOnTheCompanyRoute(kReadmeRunway.c_str(), "", "KOPO1W", "09L", "FL290", 29000);
    Name(c, "ApproachResetLfpgAfterALoad", ", saved in the cruise, Load, AP1, NAV, OFFSET R5, Approach Reset");
    tableRow.plan = {"CF09L", "LFPG09L"};
    cruiseFeet = c.cruiseFeet;
    ASSERT_NO_FATAL_FAILURE(ToEgll());
    ASSERT_NO_FATAL_FAILURE(LoadFuel(26));
    ASSERT_NO_FATAL_FAILURE(CompanyRouteReadyForTakeOff(true, "5.0"));
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
    // Saved established on a leg, on its course for half a minute.
    double establishedSince = time;
    ASSERT_TRUE(RunUntil(600.0, [&] {
        const double track = Times180OverPi(std::atan2(sim->Get(EastSpeed), sim->Get(NorthSpeed)));
        if (std::fabs(std::remainder(track - sim->Get(FmsSteeringCourse), 360.0)) > 1.0 ||
            DistanceToWaypointNm(Route().GetToWaypoint()->GetName()) < 10.0)
            establishedSince = time;
        return time - establishedSince > 30.0 && dlg->GetDlgItem(1012)->IsWindowEnabled();
    })) << "established, Save enabled";
    ASSERT_TRUE(Press(1012));
    // Loaded again while flown under AP1, NAV and the managed speed.
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    ASSERT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV");
    ASSERT_EQ(sim->Get(FcuManagedSpeed), 1);
    plat::ScriptFileDialogAnswers({dlg->GetScenarioPath()});
    ASSERT_TRUE(Press(1011));
    CockpitPicture(*dlg); // the window repaints before the next step
    ASSERT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().back().text;
    ASSERT_TRUE(dlg->IsContinueMode());
    ExpectTheNewCruiseLevel("the lesson's, loaded");
    Run(2.0);
    Trace();

    // Loaded: the autopilot off, the heading flown and the managed speed
    // flown as selections, the FMA without NAV until the knob is pushed.
    FcuSelectedValues fcu{};
    dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(fcu);
    const double magnetic = std::fmod(sim->Get(Heading) - sim->Get(MagneticVariation) + 720.0, 360.0);
    EXPECT_NEAR(std::remainder(fcu.headingDegrees - magnetic, 360.0), 0.0, 1.5);
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
    ExpectTheFcusSelections(fcu);
    EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "HDG");
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
    for (int second = 0; second < 20; ++second) {
        Run(1.0);
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "HDG") << "no NAV until the knob is pushed, " << second;
        EXPECT_NEAR(AltitudeFeet(), c.cruiseFeet, 100.0) << second;
    }
    ASSERT_NO_FATAL_FAILURE(EngageAgain());
    ASSERT_TRUE(RunUntil(60.0, [&] { return Fma(sim->Record(FmaColumn3Captain[0])) == "NAV"; }));
    HoldToThePredictionNow("the Load");

    // No arrival yet: the ILS still tuned is EGLL's, not the approach's.
    std::string approachText;
    bool approachEnabled = true;
    plat::ScriptNextModal([&](CDialog& d) {
        d.GetDlgItemText(1033, approachText);
        approachEnabled = d.GetDlgItem(1029)->IsWindowEnabled();
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_FALSE(approachEnabled) << approachText;
    EXPECT_EQ(approachText.rfind("No MCDU Arrival runway data available", 0), 0u) << approachText;

    // The arrival inserted; the reset places the aircraft on LFPG's 09L.
    ASSERT_NO_FATAL_FAILURE(ArrivalIls09lWithKopo1w());
    Run(10.0);
    // OFFSET R5 from the F-PLN's first line, INSERT.
    Page(kFPlan);
    Run(1.0);
    Lsk(1);
    Run(0.5);
    ASSERT_NE(Screen().find("LAT REV FROM PPOS"), std::string::npos) << Screen();
    ASSERT_NO_FATAL_FAILURE(Enter("R5", 2));
    Run(0.5);
    Lsk(12);
    Run(1.0);
    ASSERT_TRUE(Route().GetToWaypoint()->IsOffset()) << Screen();
    PathChangedByThePilot("the offset");
    Run(30.0);

    // From the reset point straight to the approach: nothing of the offset,
    // the cruise or the STAR left. Reset from the cruise level, the plan
    // reads as after the reset from the gate: the (DECEL) at the reset's
    // 4000 ft, not on a descent from FL290; the missed approach to CTL at
    // its 4000 ft, not at the runway's; the EFOB this flight's own fuel.
    ASSERT_NO_FATAL_FAILURE(ResetAndFlyToTouchdown(c, "CF09L", Lfpg09lPlanAfterTheReset("3.5")));
}

} // namespace
