#include "fmgc/FmcSharedData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "foundation/Units.h"

namespace {

TEST(FmcSharedDataTest, ResetClearsEverythingButTheSixAltitudes)
{
    auto data = std::make_unique<FmcSharedData>();
    std::memset(static_cast<void*>(data.get()), 0x5A, sizeof(FmcSharedData));
    ResetFmcSharedData(*data);

    EXPECT_EQ(data->GaThrRedAltitude, 457.2);
    EXPECT_EQ(data->GaAccAltitude, 457.2);
    EXPECT_EQ(data->GaEoAccAltitude, 457.2);
    EXPECT_EQ(data->ThrRedAltitude, 457.2);
    EXPECT_EQ(data->AccAltitude, 457.2);
    EXPECT_EQ(data->EoAccAltitude, 457.2);

    // Everything else reads zero, wherever it lies in the record.
    EXPECT_EQ(data->CurrentPage[0], 0);
    EXPECT_FALSE(data->FromTo.Entered);
    EXPECT_EQ(data->FromTo.Text[0], '\0');
    EXPECT_EQ(data->RoutePageTable[249].UniqueId, 0);
    EXPECT_EQ(data->ReportCount, 0);
    EXPECT_EQ(data->HelpBuffer, nullptr);
    EXPECT_EQ(data->TraceFile, nullptr);
    EXPECT_EQ(data->FmsInputs.PresentLatitude, 0.0);
    EXPECT_EQ(data->ToWaypointId, 0);
    EXPECT_EQ(data->CruiseAltitude, 0.0);
    EXPECT_EQ(data->SlotRanges[kRangeApproach].Last, 0);
}

TEST(FmcSharedDataTest, RecordsAreTriviallyCopyable)
{
    // The records are copied whole (frame copy of the inputs, secondary plan
    // copies); nothing in them may own memory.
    static_assert(std::is_trivially_copyable_v<FmcSharedData>);
    static_assert(std::is_trivially_copyable_v<FmsInputBlock>);
    static_assert(std::is_trivially_copyable_v<RoutePerfInterface>);
    static_assert(std::is_standard_layout_v<FmsInputBlock>);
    RoutePerfInterface rpi{};
    rpi.PredictionStatus = 5;
    ResetRoutePerfInterface(rpi);
    EXPECT_EQ(rpi.PredictionStatus, 0);
}

TEST(FmsInputBlockTest, FieldsHoldTheirUnitsAndFallbacks)
{
    FmsInputBlock block{};
    // The FCU speed arrives in m/s and the FCU altitude in hundreds of feet.
    block.FcuSpeed = static_cast<float>(250.0 * kMetresPerSecondPerKnot);
    block.FcuAltitude = static_cast<int16_t>(35000 / 100);
    EXPECT_NEAR(block.FcuSpeed, 128.6114, 1e-3);
    EXPECT_EQ(block.FcuAltitude, 350);
    // An all-invalid IRS block: 999.9 headings, cleared validity bytes.
    for (auto& irs : block.Irs) {
        irs.Heading = kFmsInvalidHeading;
        irs.TrackInReference = kFmsInvalidHeading;
        EXPECT_EQ(irs.LriValid, 0);
        EXPECT_EQ(irs.InNavigation, 0);
        EXPECT_EQ(irs.Aligning, 0);
    }
    EXPECT_FLOAT_EQ(block.Irs[2].Heading, 999.9f);
    // The record keeps its fixed layout: widths and order of the block.
    EXPECT_EQ(sizeof(FmsInputBlock), 280u);
    EXPECT_EQ(offsetof(FmsInputBlock, Irs) + 3 * sizeof(FmsIrsInput), offsetof(FmsInputBlock, FcuAltitude));
    EXPECT_LT(offsetof(FmsInputBlock, FcuAltitude), offsetof(FmsInputBlock, TuningInhibitRight));
}

} // namespace
