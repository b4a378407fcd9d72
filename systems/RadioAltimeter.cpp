/*
 * Turns the height above the terrain into a radio altitude and publishes it both as a bus signal
 * and as a field of the shared block. Each unfrozen step, Update first notes which of two supplies
 * is live, then computes and sends only if the unit's own electrical consumer is powered, and last
 * turns the supply flags into INOP entries. The entries must come last, because a loss of unit
 * power clears both flags first.
 */
#include "systems/RadioAltimeter.h"

#include <cmath>

#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightModelFields.h"

namespace {
// Frozen, the update only keeps the step time.
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_RadioAltimeter Zelk_P_0002_90 RadioAltimeter.cpp $Revision: 1.2 $",
                      .headerIdent = "%Z% ZelkP0001_02_RadioAltimeter Zelk_P_0002_90 RadioAltimeter.h $Revision: 1.2 $",
                      .slot = 9,
                      .tableName = "ZelkP0001_02_RadioAltimeter",
                      .tableVersion = "Version 1.2",
                      .tableDescription = "Elex Bus Loads",
                      .honoursFreeze = false};

constexpr int kInitSlot = 9;
constexpr double kAntennaOffset = 5.0;                // m, antenna above the ground on the ground
constexpr double kStatusCeiling = 1524.0000000060961; // m, 5000 ft
constexpr uint32_t kEulerRoll = 3, kEulerPitch = 5;   // radians in the Euler block

constexpr int kInopBoth = 7455364;
constexpr int kInopOne = 7455344;
constexpr int kInopTwo = 7113344;
} // namespace

ZelkP0001_02_RadioAltimeter::ZelkP0001_02_RadioAltimeter(SimBlock* sim) : SimModel(sim, s_class)
{
    Initialise();
}

ZelkP0001_02_RadioAltimeter::~ZelkP0001_02_RadioAltimeter()
{
    m_initMessage.reset();
    m_bus.reset();
    m_inop.reset();
}

void ZelkP0001_02_RadioAltimeter::Initialise()
{
    // The base has written the slot's name, version and description.
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(m_sim, kInitSlot);
    m_power.ConnectConsumer(m_sim, kUnit);
    m_bus = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(m_sim, 1));
    if (!m_bus->SetSource(kSignal, 0, kUnit))
        m_initMessage->SetInitError("ZelkP0001_02_RadioAltimeter", "Unable to Set Up Bus");
    m_inop = std::make_unique<InopSystem>(m_sim);
    // The unit reports status 0 until the first powered update sets it to 1 in ComputeAndSend.
    m_bus->SetLriStatus(0, kUnit);
}

double ZelkP0001_02_RadioAltimeter::RadioAltitudeOf(double heightAboveTerrain, double pitch, double roll)
{
    // The 1e-10 keeps the divisors from being zero at 90 degrees of pitch or roll. For example,
    // 105 m gives 100 m in level flight, but 205 m at 60 degrees of roll (105 / 0.5 - 5).
    return heightAboveTerrain / (std::cos(pitch) + 1e-10) / (std::cos(roll) + 1e-10) - kAntennaOffset;
}

void ZelkP0001_02_RadioAltimeter::Update(double dt)
{
    m_stepTime = dt;
    if (m_sim->Get(FreezeByte) != 0)
        return;

    // The type comes from the shared block each step; the one stored by SetAircraftType plays no
    // part in this choice.
    const int32_t type = m_sim->Get(AircraftType);
    if (type >= 10 && type <= 14) {
        m_ra1Supplied = m_sim->Record(ElectricalBuses12[0]).powered != 0;
        m_ra2Supplied = m_sim->Record(ElectricalBuses12[1]).powered != 0;
    } else {
        m_ra1Supplied = m_sim->Record(ElectricalBuses10[0]).powered != 0;
        m_ra2Supplied = m_sim->Record(ElectricalBuses10[1]).powered != 0;
    }

    if (m_power.IsPowered()) {
        ComputeAndSend();
        m_power.ReportPowerState(true);
    } else {
        // Nothing writes RadioAltitude on this path, so the shared field keeps its last value.
        m_bus->SetLriStatus(0, kUnit);
        m_power.ReportPowerState(false);
        m_ra1Supplied = false;
        m_ra2Supplied = false;
    }
    UpdateInopEntries();
}

void ZelkP0001_02_RadioAltimeter::ComputeAndSend()
{
    const double height = RadioAltitudeOf(m_sim->Get(HeightAboveTerrain), m_sim->Get(EulerBlock[kEulerPitch]),
                                          m_sim->Get(EulerBlock[kEulerRoll]));
    m_bus->SetLriStatus(1, kUnit);
    // A height at or above the ceiling is still sent, but with signal status 0: 1500 m gives 1,
    // 1600 m gives 0.
    const uint8_t status = height < kStatusCeiling ? 1 : 0;
    m_bus->SetSignalStatus(kSignal, 0, kUnit, status);
    m_bus->SetSignalValue(kSignal, &height, ARINC_DOUBLE, kUnit, 0);
    m_sim->Set(RadioAltitude, height);
}

void ZelkP0001_02_RadioAltimeter::UpdateInopEntries()
{
    struct Entry {
        bool on;
        const char* text;
        int key;
    };
    // The conditions exclude each other, so at most one entry is on. When one of two lost supplies
    // returns, "RA 1+2" is removed and the single entry takes its place.
    const Entry entries[] = {{!m_ra1Supplied && !m_ra2Supplied, "RA 1+2", kInopBoth},
                             {!m_ra1Supplied && m_ra2Supplied, "RA 1", kInopOne},
                             {m_ra1Supplied && !m_ra2Supplied, "RA 2", kInopTwo}};
    for (const Entry& e : entries) {
        if (e.on)
            m_inop->AddInopEntry(e.text, e.key);
        else
            m_inop->RemoveInopEntry(e.key);
    }
}
