// The shared record of one flight plan after the computer's (re)initialisation:
// everything cleared, whatever the plan held before, except the six take-off
// and go-around altitudes at 1500 ft.
#include "fmgc_records/FmcSharedData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "foundation/Units.h"

namespace {

// A record as a flown plan leaves it: no byte zero.
std::unique_ptr<FmcSharedData> UsedRecord()
{
    auto data = std::make_unique<FmcSharedData>();
    std::memset(static_cast<void*>(data.get()), 0xA5, sizeof(FmcSharedData));
    return data;
}

TEST(FmcSharedDataTest, ResetSetsTheSixAltitudesTo1500Feet)
{
    auto data = UsedRecord();
    ResetFmcSharedData(*data);
    const double altitudes[] = {data->GaThrRedAltitude, data->GaAccAltitude, data->GaEoAccAltitude,
                                data->ThrRedAltitude,   data->AccAltitude,   data->EoAccAltitude};
    for (double altitude : altitudes)
        EXPECT_DOUBLE_EQ(altitude, 1500.0 * kMetresPerFoot);
    // The take-off altitudes that the pages show as entered stay not entered.
    EXPECT_FALSE(data->ThrRedEntered);
    EXPECT_FALSE(data->AccEntered);
    EXPECT_FALSE(data->EoAccEntered);
}

TEST(FmcSharedDataTest, ResetClearsEveryAreaOfAUsedRecord)
{
    auto data = UsedRecord();
    ResetFmcSharedData(*data);
    const FmcSharedData& d = *data;
    // The first and last fields of the areas, nested records and the last
    // elements of the tables, wherever they lie in the record.
    const struct {
        const char* field;
        std::function<bool()> cleared;
    } fields[] = {
        {"CurrentPage[1]", [&] { return d.CurrentPage[1] == 0; }},
        {"Dh", [&] { return d.Dh == 0.0; }},
        {"DesText", [&] { return d.DesText[0] == '\0'; }},
        {"ClbState[6]", [&] { return d.ClbState[6] == 0; }},
        {"V2Entered", [&] { return !d.V2Entered; }},
        {"MessageSlot[1]", [&] { return d.MessageSlot[1].Colour == 0 && !d.MessageSlot[1].New; }},
        {"FltNbr", [&] { return !d.FltNbr.Entered && !d.FltNbr.Flag && d.FltNbr.Text[0] == '\0'; }},
        {"CruiseAltitude", [&] { return d.CruiseAltitude == 0.0; }},
        {"DestinationAirportIndex", [&] { return d.DestinationAirportIndex == 0; }},
        {"CoRteTexts[3]", [&] { return d.CoRteTexts[3][0] == '\0'; }},
        {"TripWind", [&] { return !d.TripWindEntered && d.TripWind == 0.0; }},
        {"RoutePageTable[249]", [&] { return d.RoutePageTable[249].UniqueId == 0; }},
        {"HistoryWinds[4]", [&] { return d.HistoryWinds[4].Altitude == 0.0 && !d.HistoryWinds[4].Entered; }},
        {"SecondIls", [&] { return d.SecondIls.Course == 0 && !d.SecondIls.Set; }},
        {"Steps[3]", [&] { return d.Steps[3].WaypointId == 0; }},
        {"Alternate", [&] { return d.Alternate.Entries[6].Ident[0] == '\0' && d.Alternate.Selected.Track == 0; }},
        {"SlotRanges[5]", [&] { return !d.SlotRanges[kRangeApproach].None && d.SlotRanges[kRangeApproach].Last == 0; }},
        {"ReportEntries[249]", [&] { return d.ReportEntries[249].WindDirection == 0.0; }},
        {"ReportCount", [&] { return d.ReportCount == 0; }},
        {"FinalReserve", [&] { return d.FinalReserve == 0.0; }},
        {"PlanningState", [&] { return d.PlanningState == 0; }},
        {"DescentIntercept", [&] { return d.DescentInterceptLongitude == 0.0f; }},
        {"FmsInputs", [&] { return d.FmsInputs.Irs[2].Heading == 0.0f && d.FmsInputs.Spare4[7] == 0; }},
        {"TraceFile", [&] { return d.TraceFile == nullptr; }},
        {"HelpBuffer", [&] { return d.HelpBuffer == nullptr; }},
        {"Scratchpad", [&] { return d.Scratchpad[0] == '\0'; }},
        {"ToWaypointId", [&] { return d.ToWaypointId == 0; }},
    };
    for (const auto& f : fields)
        EXPECT_TRUE(f.cleared()) << f.field;
}

TEST(FmcSharedDataTest, ResetOfTheRouteToPerformanceRecordClearsIt)
{
    RoutePerfInterface record;
    std::memset(static_cast<void*>(&record), 0xA5, sizeof(record));
    ResetRoutePerfInterface(record);
    EXPECT_EQ(record.PredictionStatus, 0);
    EXPECT_EQ(record.V2, 0.0);
    EXPECT_EQ(record.DefaultSpeed, 0.0);
    EXPECT_FALSE(record.AboveThrustReduction);
    EXPECT_FALSE(record.RepositionFlag);
}

// The computer copies the records whole (the inputs every frame, the active
// plan into the secondary one): nothing in them may own memory.
static_assert(std::is_trivially_copyable_v<FmcSharedData>);
static_assert(std::is_trivially_copyable_v<RoutePerfInterface>);

} // namespace
