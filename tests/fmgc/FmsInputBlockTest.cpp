// The layout of the FMS input block: it lies in the shared block, which other
// processes map, so each field keeps its place and width.
#include "simdata/FmsInputBlock.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// One row of a layout table, shared by both layout tests below. The offset is what the compiler
// gives in this build and the expected value is the agreed byte position, written by hand. The
// name serves just to label a failure.
struct FieldPlace {
    const char* field;
    size_t offset;
    size_t expected;
};

// Offsets from the order and widths of the block, in natural alignment.
TEST(FmsInputBlockTest, EveryFieldKeepsItsPlace)
{
    // Rows follow the order of the block and count bytes from its start. Not every byte has a row:
    // offsets 1, 3 and 5 have none, and a field widened there shows up as a shift of the rows
    // after it. A change that fits inside a gap, such as the eight bytes from 24 to 32, can leave
    // every row as it is, so a new field needs a row of its own.
    const FieldPlace places[] = {
        {"TrueReference", offsetof(FmsInputBlock, TrueReference), 0},
        {"Fms2Powered", offsetof(FmsInputBlock, Fms2Powered), 2},
        {"LeftMcduSupply", offsetof(FmsInputBlock, LeftMcduSupply), 4},
        {"McduDisplaySupply", offsetof(FmsInputBlock, McduDisplaySupply), 6},
        {"OnGround", offsetof(FmsInputBlock, OnGround), 7},
        {"ClockTime", offsetof(FmsInputBlock, ClockTime), 8},
        {"TotalFuelQuantity", offsetof(FmsInputBlock, TotalFuelQuantity), 12},
        {"FuelFlow", offsetof(FmsInputBlock, FuelFlow), 16},
        {"AutoTunedNavaidLeft", offsetof(FmsInputBlock, AutoTunedNavaidLeft), 20},
        {"AutoTunedNavaidRight", offsetof(FmsInputBlock, AutoTunedNavaidRight), 24},
        {"PresentLatitude", offsetof(FmsInputBlock, PresentLatitude), 32},
        {"PresentLongitude", offsetof(FmsInputBlock, PresentLongitude), 40},
        {"CentreOfGravity", offsetof(FmsInputBlock, CentreOfGravity), 48},
        {"Weight", offsetof(FmsInputBlock, Weight), 56},
        {"PhaseOfFlight", offsetof(FmsInputBlock, PhaseOfFlight), 64},
        {"CalibratedAirspeed", offsetof(FmsInputBlock, CalibratedAirspeed), 68},
        {"Heading", offsetof(FmsInputBlock, Heading), 72},
        {"GroundSpeed", offsetof(FmsInputBlock, GroundSpeed), 76},
        {"StandardAltitude", offsetof(FmsInputBlock, StandardAltitude), 80},
        {"Altitude", offsetof(FmsInputBlock, Altitude), 84},
        {"WindSpeed", offsetof(FmsInputBlock, WindSpeed), 88},
        {"WindDirection", offsetof(FmsInputBlock, WindDirection), 92},
        {"OutsideAirTemperature", offsetof(FmsInputBlock, OutsideAirTemperature), 96},
        {"VerticalSpeed", offsetof(FmsInputBlock, VerticalSpeed), 100},
        {"FlapAngle", offsetof(FmsInputBlock, FlapAngle), 104},
        {"SlatAngle", offsetof(FmsInputBlock, SlatAngle), 108},
        {"TrueAirspeed", offsetof(FmsInputBlock, TrueAirspeed), 112},
        {"Irs", offsetof(FmsInputBlock, Irs), 120},
        {"FcuAltitudeHundredsOfFeet", offsetof(FmsInputBlock, FcuAltitudeHundredsOfFeet), 240},
        {"FcuMach", offsetof(FmsInputBlock, FcuMach), 244},
        {"FcuSpeedMetresPerSecond", offsetof(FmsInputBlock, FcuSpeedMetresPerSecond), 248},
        {"ManagedProfile", offsetof(FmsInputBlock, ManagedProfile), 252},
        {"ManagedSpeed", offsetof(FmsInputBlock, ManagedSpeed), 253},
        {"ClimbMode", offsetof(FmsInputBlock, ClimbMode), 254},
        {"DescentMode", offsetof(FmsInputBlock, DescentMode), 255},
        {"Expedite", offsetof(FmsInputBlock, Expedite), 256},
        {"DescentModeActive", offsetof(FmsInputBlock, DescentModeActive), 257},
        {"VerticalMode", offsetof(FmsInputBlock, VerticalMode), 260},
        {"LateralMode", offsetof(FmsInputBlock, LateralMode), 264},
        {"ThrustIdle", offsetof(FmsInputBlock, ThrustIdle), 268},
        {"OneEngineOut", offsetof(FmsInputBlock, OneEngineOut), 269},
        {"TuningInhibitLeft", offsetof(FmsInputBlock, TuningInhibitLeft), 270},
        {"TuningInhibitRight", offsetof(FmsInputBlock, TuningInhibitRight), 271},
    };
    // EXPECT lets the loop run on after a mismatch. One field inserted early shifts many later
    // ones, so the first name reported lies closest to the change.
    for (const FieldPlace& p : places)
        EXPECT_EQ(p.offset, p.expected) << p.field;
    // The last row starts at 271, so the table says nothing about the bytes behind it. The total
    // size catches a tail that grows or shrinks past the end.
    EXPECT_EQ(sizeof(FmsInputBlock), 280u);
}

// These offsets count from the start of one IRS record, not of the block. The array starts at 120
// and each record takes 40 bytes, so the heading of IRS 2 lies at 120 + 40 + 16 = 176, and the
// third record ends at 240, where the FCU altitude begins.
TEST(FmsInputBlockTest, IrsRecordsKeepTheirPlaces)
{
    const FieldPlace places[] = {
        {"Latitude", offsetof(FmsIrsInput, Latitude), 0},
        {"Longitude", offsetof(FmsIrsInput, Longitude), 8},
        {"Heading", offsetof(FmsIrsInput, Heading), 16},
        {"GroundSpeed", offsetof(FmsIrsInput, GroundSpeed), 20},
        {"Track", offsetof(FmsIrsInput, Track), 24},
        {"TrackInReference", offsetof(FmsIrsInput, TrackInReference), 28},
        {"InNavigation", offsetof(FmsIrsInput, InNavigation), 32},
        {"LriValid", offsetof(FmsIrsInput, LriValid), 33},
        {"TrackValid", offsetof(FmsIrsInput, TrackValid), 34},
        {"Aligning", offsetof(FmsIrsInput, Aligning), 35},
    };
    for (const FieldPlace& p : places)
        EXPECT_EQ(p.offset, p.expected) << p.field;
    // IRS 1, 2 and 3 follow each other without a gap.
    EXPECT_EQ(sizeof(FmsInputBlock::Irs), 3 * 40u);
}

// The FCU speed arrives in m/s: 250 kt are 128.6114 m/s.
TEST(FmsInputBlockTest, FcuSpeedFactorTurnsKnotsIntoMetresPerSecond)
{
    // The tolerance is tight enough to fix the factor itself, between about 0.5144452 and
    // 0.5144460. The exact 1852/3600 would give 128.6111 and fail here, so replacing the constant
    // with it changes the expected figure too.
    EXPECT_NEAR(250.0 * kMetresPerSecondPerKnot, 128.6114, 1e-4);
}

} // namespace
