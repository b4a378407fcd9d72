// The weight and balance computer.
#include "systems/Wbc.h"

#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Wbc Zelk_P_0002_90 Wbc.cpp $Revision: 1.1 $",
                      .headerIdent = "%Z% ZelkP0001_02_Wbc Zelk_P_0002_90 Wbc.h $Revision: 1.1 $",
                      .slot = 29,
                      .tableName = "ZelkP0001_02_Wbc",
                      .tableVersion = "1.1",
                      .tableDescription = "Initial Version"};
constexpr int kInitSlot = 29;
constexpr int kFuelSignal = 91;
constexpr int kFuelUnit = 41;
constexpr double kPlausibleFuel = 23199.888946798623; // kg
} // namespace

ZelkP0001_02_Wbc::ZelkP0001_02_Wbc(SimBlock* sim) : SimModel(sim, s_class)
{
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kInitSlot);
    m_power.ConnectConsumer(sim, kUnit);
    m_bus = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3));
    SetUpArincBus();
    // Replaces the A320 defaults of the members with the wide-body mode and limits until another
    // type is set.
    SetAircraftType(9);
}

ZelkP0001_02_Wbc::~ZelkP0001_02_Wbc() = default;

// Exactly one mode flag is set for a known type; any other type leaves limits and modes as they
// were. The stored zero-fuel weight is not limited again here, only when it is next computed or
// set.
void ZelkP0001_02_Wbc::SetAircraftType(int type)
{
    if (type == 5 || type == 6) {
        m_zfwMin = 30000.0;
        m_zfwMax = 110000.0;
        m_standardCgMode = true;
        m_a320Mode = m_wideBodyMode = false;
    } else if (type >= 7 && type <= 9) {
        m_zfwMin = 112000.0;
        m_zfwMax = 210000.0;
        m_wideBodyMode = true;
        m_a320Mode = m_standardCgMode = false;
    } else if (type >= 10 && type <= 13) {
        m_zfwMin = 39500.0;
        m_zfwMax = 73800.0;
        m_a320Mode = true;
        m_standardCgMode = m_wideBodyMode = false;
    }
}

double ZelkP0001_02_Wbc::Limited(double kg) const
{
    return LimitValue(m_zfwMin, kg, m_zfwMax);
}

void ZelkP0001_02_Wbc::SetZeroFuelWeight(double kg)
{
    m_zeroFuelWeight = Limited(kg);
}

void ZelkP0001_02_Wbc::SetUpArincBus()
{
    // The second source is not tried if the first fails. A failure is recorded as an init error
    // and the set-up goes on.
    if (!m_bus->SetSource(kGrossWeightSignal, 0, kUnit) || !m_bus->SetSource(kCgSignal, 0, kUnit))
        m_initMessage->SetInitError("ZelkP0001_02_Wbc::SetUpArincBus", m_bus->GetErrorText());
    // Set before the first output, which sends these flags as the signals' statuses.
    m_grossWeightStatus = m_cgStatus = true;
    OutputOnBus(1, true);
}

void ZelkP0001_02_Wbc::OutputOnBus(uint8_t unitStatus, bool reportErrors)
{
    // If the gross weight cannot be sent, the centre of gravity is not attempted; the statuses
    // below are written either way.
    const bool ok = m_bus->SetSignalValue(kGrossWeightSignal, &m_grossWeight, ARINC_DOUBLE, kUnit, 0) &&
                    m_bus->SetSignalValue(kCgSignal, &m_cg, ARINC_DOUBLE, kUnit, 0);
    if (!ok && reportErrors)
        m_initMessage->SetInitError("ZelkP0001_02_Wbc::OutputOnBus", m_bus->GetErrorText());
    m_bus->SetSignalStatus(kCgSignal, 0, kUnit, m_cgStatus ? 1 : 0);
    m_bus->SetSignalStatus(kGrossWeightSignal, 0, kUnit, m_grossWeightStatus ? 1 : 0);
    m_bus->SetLriStatus(unitStatus, kUnit);
}

void ZelkP0001_02_Wbc::OutputOnBusShared(uint8_t status)
{
    m_bus->SetSignalValue(kGrossWeightSignal, &m_grossWeight, ARINC_DOUBLE, kUnit, 0);
    m_bus->SetSignalValue(kCgSignal, &m_cg, ARINC_DOUBLE, kUnit, 0);
    m_bus->SetSignalStatus(kCgSignal, 0, kUnit, status);
    m_bus->SetSignalStatus(kGrossWeightSignal, 0, kUnit, status);
    m_bus->SetLriStatus(status, kUnit);
}

void ZelkP0001_02_Wbc::LearnFromBus()
{
    // Without a valid fuel signal the last measured fuel stays in use, 1 kg at the start.
    const ArincSignalSlot* s = m_bus->GetSignalSlot(kFuelUnit, kFuelSignal, 0);
    if (s->status)
        std::memcpy(&m_measuredFuel, s->value, sizeof m_measuredFuel);
    // Gross weight less fuel, then limited, so the sum below can differ from the simulated weight.
    // With limits of 112000 to 210000 kg, 180000 kg with 40000 kg of fuel gives 140000 kg and a
    // sum of 180000 kg; 120000 kg with 20000 kg gives 100000 kg, raised to 112000 kg, and a sum of
    // 132000 kg.
    m_zeroFuelWeight = Limited(m_sim->Get(GrossWeight) - m_measuredFuel);
    m_cg = kA320Cg;
    m_fuelUsed = m_measuredFuel;
    m_grossWeight = m_zeroFuelWeight + m_fuelUsed;
}

void ZelkP0001_02_Wbc::Update(double dt)
{
    // The first 50 updates learn in every mode, with or without power, on the ground or in the
    // air. The counter is not reset afterwards.
    if (m_learning < kLearningUpdates) {
        LearnFromBus();
        ++m_learning;
    }
    m_dt = dt;
    if (m_power.IsPowered()) {
        m_grossWeightStatus = m_cgStatus = m_fuelPlausible = true;
        PoweredStep();
    } else {
        // Unpowered, the last weights still go out, but with status 0 for both signals and the
        // unit.
        m_grossWeightStatus = m_cgStatus = m_fuelPlausible = false;
        if (m_wideBodyMode)
            OutputOnBusShared(0);
        else
            OutputOnBus(0, false);
    }
    m_sim->Set(WeightDataCg, m_cg);
}

void ZelkP0001_02_Wbc::PoweredStep()
{
    const SimBlock& sim = *m_sim;
    // Both sides must be on the ground; with only one down, the zero-fuel weight is held as in
    // flight.
    const bool onGround = sim[OnGroundLeft] != 0 && sim[OnGroundRight] != 0;
    if (m_wideBodyMode) {
        if (onGround) {
            LearnFromBus();
        } else {
            double fuel = 0.0;
            // In the air only the fuel changes; if the signal cannot be read, the last fuel used
            // stays.
            if (m_bus->GetSignalValue(kFuelSignal, &fuel, ARINC_DOUBLE))
                m_fuelUsed = fuel;
            m_grossWeight = m_zeroFuelWeight + m_fuelUsed;
        }
        OutputOnBusShared(1);
    } else {
        // A fuel indication that is not valid counts as no fuel.
        const FuelOutputRecord& out = sim.Record(FuelOutput);
        double fuel = 0.0;
        if (out.fmuPowered && out.fobCode == 1)
            fuel = out.fobKg;
        else
            m_fuelPlausible = false;
        if (onGround) {
            m_measuredFuel = fuel;
            m_fuelPlausible = fuel < kPlausibleFuel;
            // Relearnt at each powered step on the ground and then held in the air, where the
            // gross weight falls only as fuel is burnt.
            m_zeroFuelWeight = Limited(sim[GrossWeight] - fuel);
            m_fuelUsed = m_measuredFuel;
        } else {
            m_fuelUsed = fuel;
        }
        m_grossWeight = m_zeroFuelWeight + m_fuelUsed;
        m_cg = kA320Cg;
        bool engineActive = false;
        for (uint32_t e = 0; e < 2; ++e)
            engineActive =
                engineActive || sim.Record(EngineRecords[e]).running || sim.Record(EngineRecords[e]).starting;
        // The signals keep status 1 here; only the unit's own status depends on an engine running
        // or starting.
        OutputOnBus(engineActive ? 1 : 0, false);
    }
    // A reposition may change weight and fuel in the air, where the zero-fuel weight is otherwise
    // held, so it is taken afresh from the simulation. This runs after the output, so the new
    // value first reaches the bus at the next powered step.
    if (sim[RepositionFlag])
        m_zeroFuelWeight = Limited(sim[GrossWeight] - sim[FuelOnBoard]);
}
