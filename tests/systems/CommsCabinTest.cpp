// The communication radios and the cabin models: built and bound, never
// stepped by the trainer.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/SimFields.h"
#include "simdata/SystemFields.h"
#include "systems/CabinModels.h"
#include "systems/Comms.h"

namespace {

// Checks the radios in two stages: what the constructor alone leaves in each channel, then what
// SetAircraftType binds. No step is run in between, so both must hold without one.
TEST(Comms, ChannelsAndPanelsAsBuilt)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    CComms comms(sim.get());
    struct Case {
        int channel, lowest, code, frequencyKhz;
    };
    // The tuned pair starts at the band's lowest value with standby 10 above it, so kHf1 gives
    // 1000 and 1010. The frequency in the last column is separate from that pair: kVhf1 reads
    // 121500 while its active value is 30000.
    const Case cases[] = {{CComms::kVhf1, 30000, 0, 121500}, {CComms::kVhf2, 30000, 1, 139450},
                          {CComms::kVhf3, 30000, 2, 0},      {CComms::kHf1, 1000, 3, 1535},
                          {CComms::kHf2, 1000, 4, 3132},     {CComms::kAm, 500, 7, 131000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        const CommsChanel& ch = comms.GetChannel(c.channel);
        EXPECT_EQ(ch.GetActiveKhz(), c.lowest);
        EXPECT_EQ(ch.GetStandbyKhz(), c.lowest + 10);
        EXPECT_EQ(ch.GetRadioCode(), c.code);
        EXPECT_NEAR(ch.GetFrequencyKhz(), c.frequencyKhz, 1);
    }
    // Bound to the A320 panels once the type is set; each panel on its own channel.
    EXPECT_EQ(comms.GetPanel(0).GetPanelArea(), nullptr);
    comms.SetAircraftType(13);
    for (uint32_t i = 0; i < 3; ++i) {
        const CRmp& rmp = comms.GetPanel(static_cast<int>(i));
        EXPECT_EQ(rmp.GetPanel(), static_cast<int>(i));
        EXPECT_EQ(rmp.GetSelectedChannel(), static_cast<int>(i));
        // Compares addresses, not contents: each panel points into the block itself, so the block
        // must outlive the radios.
        EXPECT_EQ(rmp.GetPanelArea(), sim->Record(RmpPanelsA320[i]).bytes);
        EXPECT_EQ(rmp.GetDisplayArea(), sim->Record(RmpDisplaysA320[i]).bytes);
    }
    // Pins the spacing of neighbouring records, which the address checks above would miss because
    // both of their sides move together.
    EXPECT_EQ(comms.GetPanel(1).GetPanelArea() - comms.GetPanel(0).GetPanelArea(), 76);
    EXPECT_EQ(comms.GetPanel(1).GetDisplayArea() - comms.GetPanel(0).GetDisplayArea(), 64);
}

TEST(CabinModels, LightsTakeConsumer43)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    // Set before the models are built, and non-zero so that a match below can't come from an unset
    // field.
    sim->Record(ElectricalConsumers[43]).primaryBus = 5;
    CA320_Lights lights(sim.get());
    CA320_CallsSys calls(sim.get());
    CA320_Evac evac(sim.get());
    EXPECT_TRUE(lights.GetPower().IsConnected());
    EXPECT_EQ(lights.GetPower().GetPrimaryBus(), 5);
    EXPECT_EQ(lights.GetModelSlot(), 0);
    EXPECT_EQ(calls.GetModelSlot(), 0);
    EXPECT_EQ(evac.GetModelSlot(), 0);
}

} // namespace
