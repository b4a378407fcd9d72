// The fuel system around the fuel models.
#include "systems/FuelSystem.h"

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
// No model-table slot; the fuel model announces itself by a start-up message.
SimModelClass s_class{.ident = "%Z% CFuelSystem Zelk_P_0002_90 FuelSystem.cpp $Revision: 1.3 $",
                      .headerIdent = "%Z% CFuelSystem Zelk_P_0002_90 FuelSystem.h $Revision: 1.2 $",
                      .honoursFreeze = false};
constexpr uint32_t kLampBus = 2;
constexpr int kFuelQuantityUnit = 41;  // the fuel unit's LRI on bus 3
constexpr int kTotalFuelQuantity = 91; // TOTAL_FUEL_QUANTITY, kg
constexpr double kSlatsOut = 1.0;      // deg
} // namespace

CFuelSystem::CFuelSystem(SimBlock* sim)
    : SimModel(sim, s_class),
      m_a320(std::make_unique<A320_FuelModel>(sim)),
      m_a321(std::make_unique<A321_FuelModel>(sim)),
      m_bus3(std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3)))
{
    m_bus3->SetSource(kTotalFuelQuantity, 0, kFuelQuantityUnit);
}

CFuelSystem::~CFuelSystem() = default;

// Type 11 also gives 0, although Update steps its own model.
double CFuelSystem::GetFuelOnBoard() const
{
    const int32_t type = m_sim->Get(AircraftType);
    return (type == 10 || type == 12 || type == 13) ? m_a320->GetFuelOnBoard() : 0.0;
}

// Forcing and the fuel-set request come first so that they act while frozen; after the freeze
// check the panel is read, the model of the type stepped, its outputs copied out and the lamps
// written last from the fresh lamp bytes.
void CFuelSystem::Update(double dt)
{
    SimBlock& sim = *m_sim;
    m_dt = dt;
    m_quickStartTimer -= dt;
    // Either flag refills the timer on each step it is set, so the forcing goes on for about 10 s
    // after both are cleared.
    if (sim[QuickEngineStart] || sim[QuickFuelModel])
        m_quickStartTimer = kQuickStartTime;
    if (m_quickStartTimer > 0.0)
        m_a320->ForceFuelAvailable();
    SimSetValueEntry& request = sim.Record(FuelSetRequest);
    if (request.flag) {
        m_a320->SetFuelOnBoard(LimitValue(0.0, request.value, A320_FuelModel::kMaximumFuel));
        // Clearing the flag makes one request act once; left set, it would refill the tanks on
        // every step.
        request.flag = 0;
    }
    // The class is registered with honoursFreeze false, so the freeze has to be tested here.
    // Returning leaves the valve outputs, bus values and lamps as last written.
    if (sim[FreezeByte])
        return;

    const A320_FuelModel::PanelRecord panel = ReadPanel();
    const int32_t type = sim[AircraftType];
    if (type == 11) {
        m_a321->Update(dt);
        sim[EngineFuelValves[0]] = 0;
        sim[EngineFuelValves[1]] = 0;
        sim[FuelAvailableApu] = 0;
        m_a320Selected = false;
    } else if (type == 10 || type == 12 || type == 13) {
        m_a320->Update(dt, panel);
        m_a320->GetPanelLamps(m_lamps);
        // Fetched after the model's step so that the valve outputs and the published quantity
        // belong to this step.
        const FuelOutputRecord& out = sim.Record(FuelOutput);
        sim[EngineFuelValves[0]] = out.engine1Fed;
        sim[EngineFuelValves[1]] = out.engine2Fed;
        sim[FuelAvailableApu] = out.apuFed;
        m_a320Selected = true;
        PublishFuelQuantity(out.fmuPowered, out.fobTotal);
    } else {
        // Types without a fuel model publish zero marked invalid, so an old quantity does not stay
        // valid on the bus.
        PublishFuelQuantity(false, 0.0);
    }
    WriteLamps();
}

// The value is written even when invalid, so a reader has to check the status before using it.
// Signal and unit status carry the same flag.
void CFuelSystem::PublishFuelQuantity(bool valid, double kilograms)
{
    m_bus3->SetSignalValue(kTotalFuelQuantity, &kilograms, ARINC_DOUBLE, kFuelQuantityUnit, 0);
    m_bus3->SetSignalStatus(kTotalFuelQuantity, 0, kFuelQuantityUnit, valid ? 1 : 0);
    m_bus3->SetLriStatus(valid ? 1 : 0, kFuelQuantityUnit);
}

A320_FuelModel::PanelRecord CFuelSystem::ReadPanel() const
{
    const SimBlock& sim = *m_sim;
    A320_FuelModel::PanelRecord p{};
    // A pushed fire button closes the valve whatever the switch says: switch 1 with button 0 is
    // open, switch 1 with button 1 is closed. The APU valve follows the same rule.
    p.lp1Open = sim[EngineStartSwitch1] != 0 && sim[EngineFirePushButtons[0]] == 0;
    p.lp2Open = sim[EngineStartSwitch2] != 0 && sim[EngineFirePushButtons[1]] == 0;
    p.lpApuOpen = sim[ApuMasterSwitch] != 0 && sim[ApuFirePushButton] == 0;
    p.leftPump1 = sim[FuelPanelSwitches[0]] != 0;
    p.leftPump2 = sim[FuelPanelSwitches[1]] != 0;
    p.rightPump1 = sim[FuelPanelSwitches[2]] != 0;
    p.rightPump2 = sim[FuelPanelSwitches[3]] != 0;
    p.centrePump1 = sim[FuelPanelSwitches[4]] != 0;
    p.centrePump2 = sim[FuelPanelSwitches[5]] != 0;
    p.crossfeed = sim[FuelPanelSwitches[6]] != 0;
    p.modeSelMan = sim[FuelPanelSwitches[7]] != 0;
    // One side beyond 1 degree is enough to count as extended.
    p.slatsExtended = sim[FlightControlPositions[0]] > kSlatsOut || sim[FlightControlPositions[1]] > kSlatsOut;
    return p;
}

void CFuelSystem::WriteLamps()
{
    SimBlock& sim = *m_sim;
    // Power is tested before the lights test, so an unpowered panel stays dark during a test.
    if (sim.Record(ElectricalBuses12[kLampBus]).powered == 0) {
        for (uint32_t i = 0; i < 16; ++i)
            sim[FuelPanelLamps[i]] = 0;
        return;
    }
    if (sim[LightsTest]) {
        for (uint32_t i = 0; i < 16; ++i)
            sim[FuelPanelLamps[i]] = 1;
        return;
    }
    // Lamp bytes of the wing pumps L1, L2, R1, R2 (FAULT, OFF) in the model's buffer.
    const uint32_t wing[8] = {14, 15, 16, 17, 22, 23, 24, 25};
    // The table skips bytes 18 to 21, which lie between the left and right pumps; lamp 4, for
    // example, takes byte 22, the FAULT lamp of R1.
    for (uint32_t i = 0; i < 8; ++i)
        sim[FuelPanelLamps[i]] = m_lamps[wing[i]];
    // Lamps 8 to 11 take the bytes left out above, 18 to 21 in order.
    if (m_a320Selected)
        for (uint32_t i = 0; i < 4; ++i)
            sim[FuelPanelLamps[8 + i]] = m_lamps[18 + i];
    // X FEED OPEN and ON, MODE SEL FAULT and MAN.
    const uint32_t panel[4] = {30, 31, 28, 29};
    // The panel shows crossfeed before mode selector, the reverse of the buffer, so lamp 12 takes
    // byte 30 and lamp 14 byte 28.
    for (uint32_t i = 0; i < 4; ++i)
        sim[FuelPanelLamps[12 + i]] = m_lamps[panel[i]];
}
