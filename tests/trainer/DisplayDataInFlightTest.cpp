// The PFD and ND records in a headless flight from EGLL, flown as a pilot
// flies it: the climb-out on the company route with the take-off flaps kept
// to 10,000 ft, then a turn of the FCU heading knob while NAV flies the plan.
// What is checked of each record is listed in one table per record.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "FlightFixture.h"
#include "autoflight/Ats.h"
#include "display_computers/nd/NdDataRecord.h"
#include "simdata/FlightControlFields.h"
#include "simulation/A320AircraftModel.h"

namespace {

using namespace flight;

struct DisplayDataInFlight : FlightFixture {
    DisplayDataInFlight() : FlightFixture("DisplayDataInFlightTest") {}
    const PfdOutputRecord& Pfd() const { return sim->Record(PfdOutputCaptain); }
    const NdDataRecord& Nd() const { return NdData(sim->Record(NdDataRecords[0])); }
};

double Knots(float metresPerSecond)
{
    return metresPerSecond * kKnotsPerMetrePerSecond;
}

// One field of a record and what it must hold at a point of the flight.
template <typename Record> struct FieldCheck {
    const char* field;
    std::function<bool(const Record&)> holds;
};

template <typename Record>
void CheckFields(const char* where, const Record& r, std::initializer_list<FieldCheck<Record>> table)
{
    for (const FieldCheck<Record>& c : table)
        EXPECT_TRUE(c.holds(r)) << where << ": " << c.field;
}

TEST_F(DisplayDataInFlight, ClimbWithFlapsOneThenAHeadingKnobTurnInNav)
{
    ASSERT_NO_FATAL_FAILURE(ToEgll());
    ASSERT_NO_FATAL_FAILURE(CompanyRouteReadyForTakeOff());
    // On the runway: V1 and VR of PERF TAKE OFF on the speed tape.
    EXPECT_NEAR(Knots(Pfd().speedMarker1), 140.0, 0.5);
    EXPECT_NEAR(Knots(Pfd().speedMarker2), 145.0, 0.5);
    ASSERT_NO_FATAL_FAILURE(TakeOffAndEngage());
    ASSERT_TRUE(RunUntil(600.0, [&] { return AltitudeFeet() > 10000.0; })) << "climbing to 10,000 ft";
    Trace();
    ASSERT_EQ(sim->Get(FlapLever[1]), 1) << "the take-off flaps 1 kept";

    // PFD at 10,000 ft with flaps 1 in normal law. The A320 tables: S 152 to
    // 215 kt over the weights, VFE next (flaps 2 at 15 degrees) 200.5 kt.
    const PfdOutputRecord& pfd = Pfd();
    const CAts* ats = dlg->GetAircraftModel().GetAts();
    ASSERT_NE(ats, nullptr);
    CheckFields<PfdOutputRecord>(
        "10,000 ft, flaps 1", pfd,
        {
            {"CharSpeedsValid", [](const PfdOutputRecord& r) { return r.charSpeedsValid == 1; }},
            {"CharSpeedAltSet (normal law)", [](const PfdOutputRecord& r) { return r.charSpeedAltSet == 1; }},
            {"CharSpeed1 (VLS) 110..170 kt",
             [](const PfdOutputRecord& r) { return Knots(r.charSpeed1) > 110.0 && Knots(r.charSpeed1) < 170.0; }},
            {"CharSpeed2 (alpha prot) below VLS", [](const PfdOutputRecord& r) { return r.charSpeed2 < r.charSpeed1; }},
            {"CharSpeed3 (alpha max) below alpha prot",
             [](const PfdOutputRecord& r) { return r.charSpeed3 < r.charSpeed2 && r.charSpeed3 > 0.0F; }},
            {"SpeedMarker1 (green dot) hidden with the slats out",
             [](const PfdOutputRecord& r) { return r.speedMarker1 == -1.0F; }},
            {"SpeedMarker2 (F) hidden in flaps 1", [](const PfdOutputRecord& r) { return r.speedMarker2 == -1.0F; }},
            {"SpeedMarker3 (S) 152..215 kt, above VLS",
             [](const PfdOutputRecord& r) {
                 return Knots(r.speedMarker3) >= 152.0 && Knots(r.speedMarker3) <= 215.0 &&
                        r.speedMarker3 > r.charSpeed1;
             }},
            {"VfeNext 200.5 kt", [](const PfdOutputRecord& r) { return std::fabs(Knots(r.vfeNext) - 200.5) < 0.1; }},
            {"OnGround", [](const PfdOutputRecord& r) { return r.onGround == 0; }},
            {"ApproachScaleMode none in the climb", [](const PfdOutputRecord& r) { return r.approachScaleMode == 0; }},
            {"StickIndicatorShown", [](const PfdOutputRecord& r) { return r.stickIndicatorShown == 0; }},
            {"GroundElevation not shown", [](const PfdOutputRecord& r) { return r.groundElevation == -10000.0F; }},
            {"TcasAdvisoryLight", [](const PfdOutputRecord& r) { return r.tcasAdvisoryLight == 0; }},
        });
    // The autothrust protects the VLS the PFD shows.
    // (read a step behind the display system)
    EXPECT_NEAR(ats->Data().vls, pfd.charSpeed1, 0.02);

    // Flaps 2: F on the tape (the A320 table plus 15 kt with the lever in 2),
    // VFE next that of flaps 3.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1061));
    Run(2.0);
    CheckFields<PfdOutputRecord>(
        "flaps 2", Pfd(),
        {
            {"SpeedMarker2 (F) 132..205 kt",
             [](const PfdOutputRecord& r) { return Knots(r.speedMarker2) >= 132.0 && Knots(r.speedMarker2) <= 205.0; }},
            {"SpeedMarker3 (S) hidden", [](const PfdOutputRecord& r) { return r.speedMarker3 == -1.0F; }},
            {"VfeNext 185.5 kt", [](const PfdOutputRecord& r) { return std::fabs(Knots(r.vfeNext) - 185.5) < 0.1; }},
        });
    // Clean again: green dot, no S or F, VFE next of flaps 1.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1059));
    ASSERT_TRUE(RunUntil(120.0, [&] { return sim->Get(SlatTargetPublished) <= 1.0F; })) << "slats in";
    Run(1.0);
    CheckFields<PfdOutputRecord>(
        "clean", Pfd(),
        {
            {"SpeedMarker1 (green dot) above VLS",
             [](const PfdOutputRecord& r) { return r.speedMarker1 > r.charSpeed1 && Knots(r.speedMarker1) < 260.0; }},
            {"SpeedMarker2 hidden", [](const PfdOutputRecord& r) { return r.speedMarker2 == -1.0F; }},
            {"VfeNext 230 kt", [](const PfdOutputRecord& r) { return std::fabs(Knots(r.vfeNext) - 230.0) < 0.1; }},
        });
    EXPECT_NEAR(ats->Data().vls, Pfd().charSpeed1, 0.02);

    // NAV flies the plan: no selected heading on the ND or the PFD. One
    // click on the heading knob's right half: the selected heading shows for
    // 45 s of the simulated clock, then hides again.
    ASSERT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV");
    CheckFields<NdDataRecord>(
        "NAV", Nd(),
        {
            {"SelectedHeadingHidden", [](const NdDataRecord& r) { return r.selectedHeadingHidden == 1; }},
            {"SelectedHeading -999", [](const NdDataRecord& r) { return r.selectedHeading == -999.0F; }},
            {"LateralNavMode", [](const NdDataRecord& r) { return r.lateralNavMode == 1; }},
            {"AboveTransition (6000 ft at EGLL)", [](const NdDataRecord& r) { return r.aboveTransition == 1; }},
            {"TerrainAltitude the PFD's", [&](const NdDataRecord& r) { return r.terrainAltitude == Pfd().altitude; }},
            {"TerrainRefElevation kept from EGLL",
             [](const NdDataRecord& r) { return r.terrainRefElevation > 0.0F && r.terrainRefElevation < 50.0F; }},
            {"TerrainInvalid", [](const NdDataRecord& r) { return r.terrainInvalid == 0; }},
            {"OffsideFmControl", [](const NdDataRecord& r) { return r.offsideFmControl == 0; }},
        });
    EXPECT_EQ(Pfd().headingBugForced, 0);
    const int32_t turned = sim->Get(UniversalTime);
    TurnFcuKnob(145 + 36, 100 + 20);
    Run(1.0);
    EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV") << "a turn does not leave NAV";
    CheckFields<NdDataRecord>(
        "heading knob turned", Nd(),
        {
            {"SelectedHeadingHidden", [](const NdDataRecord& r) { return r.selectedHeadingHidden == 0; }},
            {"SelectedHeading the FCU's",
             [&](const NdDataRecord& r) {
                 return r.selectedHeading == static_cast<float>(sim->Get(FcuHeadingTargetDegrees));
             }},
        });
    EXPECT_EQ(Pfd().headingBugForced, 1);
    ASSERT_TRUE(RunUntil(60.0, [&] { return Nd().selectedHeadingHidden == 1; }));
    const int32_t shownFor = sim->Get(UniversalTime) - turned;
    EXPECT_GE(shownFor, 44);
    EXPECT_LE(shownFor, 47);
    Run(1.0);
    EXPECT_EQ(Pfd().headingBugForced, 0);
}

} // namespace
