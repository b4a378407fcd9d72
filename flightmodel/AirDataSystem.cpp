/*
 * Gathers power, failure, panel and pressure data from the signal block, feeds three air data
 * computers, and turns their answers into lights and INOP entries. An update settles the fault
 * flags first, while the computers still hold the state of their last update, and then runs the
 * computers in index order. Lights are written after the annunciator power check, and the INOP
 * entries are built last from the same flags. The aircraft type chooses which areas of the block
 * are read for switches, baro settings and power.
 */
#include "flightmodel/AirDataSystem.h"

#include <cmath>

#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace {
// The system's idents are not registered.
SimModelClass s_class{.ident = "%Z% AirDataSystem Zelk_P_0012_06 AirDataSystem.cpp $Revision: 1.0 $",
                      .honoursFreeze = false,
                      .registered = true};

// SetPressureError divides by 100, so -0.12 is kept as the fraction -0.0012.
constexpr double kPressureErrors[3] = {-0.12, -0.09, 0.03}; // percent
constexpr double kStandardHpa = 1013.25;
constexpr int kDataScreenPage = 7;
constexpr int kAnnunciatorBusFit7 = 2; // of the ten-bus table
constexpr int kAnnunciatorBusA320 = 6; // of the twelve-bus table
} // namespace

AirDataSystem::AirDataSystem(SimBlock* sim) : SimModel(sim, s_class)
{
    m_aircraftType = 9;
    for (int i = 0; i < kComputers; ++i) {
        m_computers[i] = std::make_unique<ZelkP0001_02_AirDataComputer>(sim, i);
        m_computers[i]->SetPressureError(kPressureErrors[i]);
        // Each computer points to the one before it, which Update runs earlier in the same pass,
        // so pressures already converted can be reused. Running them in another order would offer
        // older conversions.
        if (i > 0)
            m_computers[i]->SetPeer(m_computers[i - 1].get());
        m_power[i].ConnectConsumer(sim, i + 1);
    }
    m_inop = std::make_unique<InopSystem>(sim);
    m_a320 = false;
}

AirDataSystem::~AirDataSystem()
{
    for (auto& c : m_computers)
        c.reset();
    m_inop.reset();
}

void AirDataSystem::SetAircraftType(int type)
{
    m_aircraftType = type;
    m_a320 = type >= 10 && type <= 13;
}

bool AirDataSystem::AdrOn(int i) const
{
    const uint32_t k = static_cast<uint32_t>(i);
    return (m_a320 ? m_sim->Get(AdrPushButtonA320[k]) : m_sim->Get(AdrPushButtonFit7[k])) != 0;
}

double AirDataSystem::BaroSetting(int i) const
{
    if (!m_sim)
        return 0.0;
    if (i == 2) {
        const int32_t standby = m_a320 ? m_sim->Get(StandbyBaroA320) : m_sim->Get(StandbyBaroFit7);
        // The standby setting is a whole number and cannot hold the fraction of the standard
        // setting, so 1013 stands for 1013.25. Other values pass through unchanged.
        return standby == 1013 ? kStandardHpa : standby;
    }
    const uint32_t side = static_cast<uint32_t>(i);
    const double b = m_a320 ? m_sim->Get(EfisBaroA320[side]) : m_sim->Get(EfisBaroFit7[side]);
    // Both units share one field and are told apart by size: 1020 is taken as hPa, while 2992 is
    // above 1100 and is read as 29.92 inches.
    if (b <= 1100.0)
        return b;
    // Inches of mercury x 100; the standard setting in inches comes out just
    // above standard hPa and is lifted clear of it.
    double hpa = (b / 100.0) * kPascalsPerInchOfMercury / 100.0;
    // A result within 0.009 of standard ends between 1013.251 and 1013.269, so it can never equal
    // the exact hPa setting.
    if (std::fabs(hpa - kStandardHpa) < 0.009)
        hpa += 0.01;
    return hpa;
}

void AirDataSystem::Update(double dt)
{
    m_dt = dt;
    for (int i = 0; i < kComputers; ++i)
        m_powered[i] = m_a320 ? m_sim->Get(AdiruPowered[static_cast<uint32_t>(i)]) != 0 : m_power[i].IsPowered();

    const SimField<uint8_t> failures[2] = {AdcLeftFailure, AdcRightFailure};
    for (int i = 0; i < 2; ++i) {
        m_failed[i] = m_sim->Get(failures[i]) != 0;
        // A failure lights the fault only while the ADR is switched on; m_failed still reaches the
        // computer either way.
        m_fault[i] = m_failed[i] && AdrOn(i);
    }
    m_fault[2] = false;
    for (int i = 0; i < kComputers; ++i) {
        m_panelLatch[i].Set(m_sim->Get(AdirsPanelBytes[static_cast<uint32_t>(i)]) != 0);
        // The decrement below takes 10 to 9 in the same pass, so one trigger lights the fault for
        // counts 9 down to 2, which is eight updates.
        if (m_panelLatch[i].BecameSet())
            m_faultCountdown[i] = 10;
        // Counting stops at -100, so an idle counter cannot run on towards overflow.
        if (m_faultCountdown[i] > -100)
            --m_faultCountdown[i];
        if (m_faultCountdown[i] > 1 && !m_computers[i]->IsAdrOff())
            m_fault[i] = true;
    }

    for (int i = 0; i < kComputers; ++i) {
        m_staticPressure[i] = m_sim->Get(AirDataStaticPressure);
        m_totalPressure[i] = m_sim->Get(AirDataTotalPressure);
        m_totalTemperature[i] = m_sim->Get(AirDataTotalTemperature);
    }

    const bool annunciatorPower = (m_a320 ? m_sim->Record(ElectricalBuses12[kAnnunciatorBusA320]).powered
                                          : m_sim->Record(ElectricalBuses10[kAnnunciatorBusFit7]).powered) != 0;
    // A reposition moves the aircraft to its new speed and altitude at once.
    const bool repositioning = m_sim->Get(RunningState) == RS_RESETTING;
    for (int i = 0; i < kComputers; ++i) {
        // Must come before this pass's Update, so that the first computation at the new position
        // already runs without lag.
        if (repositioning)
            m_computers[i]->Restart();
        const bool adrOn = AdrOn(i);
        const AdcInputRecord in{m_staticPressure[i],
                                m_totalPressure[i],
                                m_totalTemperature[i],
                                BaroSetting(i),
                                dt,
                                static_cast<uint8_t>(m_powered[i]),
                                static_cast<uint8_t>(adrOn),
                                static_cast<uint8_t>(m_failed[i])};
        m_computers[i]->Update(in);
        m_power[i].ReportPowerState(true);
        // OffLightDemand counts its calls, so it stands first in the condition; behind !adrOn it
        // would be skipped whenever the ADR is off.
        m_off[i] = m_computers[i]->OffLightDemand() || !adrOn;
        // Clearing the flags, not just the lights, also means that a dark panel adds no INOP entry
        // through m_off or m_fault below.
        if (!annunciatorPower) {
            m_fault[i] = false;
            m_off[i] = false;
        }
        WriteIndications(i);
        if (m_sim->Get(DataScreenPage) == kDataScreenPage)
            m_sim->SetText(DebugScreenLines[0], "   AIR DATA SYS ");
    }

    bool ok[kComputers];
    for (int i = 0; i < kComputers; ++i)
        ok[i] = !(m_off[i] || m_fault[i] || !m_computers[i]->IsValid() ||
                  m_sim->Get(AdiruPowered[static_cast<uint32_t>(i)]) == 0);
    m_inop->SetInopUnits(ok[0], ok[1], ok[2], "ADR", kInopKey);
}

void AirDataSystem::WriteIndications(int i)
{
    // Each computer owns two neighbouring lights, fault then off: computer 2 uses entries 4 and 5.
    const uint32_t k = 2u * static_cast<uint32_t>(i);
    const uint8_t fault = m_fault[i] ? 1 : 0;
    const uint8_t off = m_off[i] ? 1 : 0;
    m_sim->Set(AdrLightsFit7[k], fault);
    m_sim->Set(AdrLightsFit7[k + 1], off);
    if (m_a320) {
        m_sim->Set(AdrLightsA320[k], fault);
        m_sim->Set(AdrLightsA320[k + 1], off);
    }
}
