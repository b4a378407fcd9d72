// The fuel system's pump, valve and tank.
#include "systems/FuelComponents.h"

#include <algorithm>

#include "foundation/NumericHelpers.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_pumpRegistered = false;
bool s_valveRegistered = false;
constexpr double kPressureDelay = 0.5; // s of running before the pressure is established
constexpr double kTemperatureStep = 0.01;
constexpr double kColdest = -86.75452; // deg C
constexpr double kHottest = 43.454;
} // namespace

// ---------------------------------------------------------------- pump

CFuelPump::CFuelPump()
{
    RegisterVersionIdents(s_pumpRegistered, "CFuelPump",
                          {"%Z% CFuelPump Zelk_P_0002_90 FuelComponents.cpp $Revision: 1.2 $",
                           "%Z% CFuelPump Zelk_P_0002_90 FuelComponents.h $Revision: 1.2 $"});
}

// Run time and heat time carry over from before, so the overheat flag taken here lasts only until
// the next Update works it out again from the heat time.
void CFuelPump::Configure(const Parameters& parameters)
{
    m_parameters = parameters;
    m_state = parameters.state;
    m_overheated = parameters.overheated;
    m_faultLatch = false;
}

// Overwrites whatever state was set before, including kStandby; switching on without fuel gives
// kDry, not kOff.
void CFuelPump::SetSwitch(bool on, bool fuelPresent)
{
    m_state = on ? (fuelPresent ? kPumping : kDry) : kOff;
    m_switch = on;
}

void CFuelPump::Update(double dt)
{
    switch (m_state) {
    case kDry:
        // A dry pump gains one second of heat per second. From cold, with the default limit of
        // 350, it reads hot after just over 350 s; standby and off cool it at the same rate down
        // to zero.
        m_runTime += dt;
        m_heatTime += dt;
        m_flow = m_parameters.deliveryFlow;
        m_pressure = 0.0;
        m_pressureEstablished = false;
        break;
    case kPumping:
        m_runTime += dt;
        m_heatTime -= dt;
        m_flow = m_parameters.deliveryFlow;
        m_pressure = m_parameters.deliveryPressure;
        // Dry running counts towards the delay too, so a pump that was dry for over 0.5 s has
        // pressure on its first pumping step. Off and standby start the delay again.
        m_pressureEstablished = m_runTime > kPressureDelay;
        break;
    // Holds the times, flow and pressure as they are; only the overheat test after the switch
    // still runs.
    case kHeld: break;
    case kStandby:
        m_runTime = 0.0;
        m_heatTime = std::max(0.0, m_heatTime - dt);
        m_flow = m_parameters.deliveryFlow;
        m_pressure = 0.0;
        m_pressureEstablished = false;
        break;
    default: // off
        m_runTime = 0.0;
        m_heatTime = std::max(0.0, m_heatTime - dt);
        m_flow = 0.0;
        m_pressure = 0.0;
        m_pressureEstablished = false;
        break;
    }
    m_overheated = m_heatTime > m_parameters.overheatLimit;
}

// A healthy pump also reads low for its first half second of pumping, until the pressure is
// established.
bool CFuelPump::IsLowPressure() const
{
    return m_failed || m_state == kDry || (m_state == kPumping && !m_pressureEstablished);
}

// The order of the tests is the priority: off hides everything, and heat outranks a failure, so a
// pump that is both hot and failed returns 4.
int CFuelPump::GetStatus() const
{
    if (m_state == kOff)
        return kOff;
    if (m_overheated)
        return kHot;
    if (m_failed)
        return kLowPressure;
    if (m_faultLatch)
        return kFailedLatched;
    return m_state;
}

const char* CFuelPump::StatusText(int status)
{
    switch (status) {
    case 1: return "OFF";
    case 2: return "DRY";
    case 3: return "PUMPING";
    case 4: return "HOT";
    case 5: return "FAILED";
    case 6: return "LO PRESS";
    case 7: return "STANDBY";
    default: return "X-X-X-X";
    }
}

// ---------------------------------------------------------------- valve

void CFuelValve::Configure(double travelTime, int state)
{
    RegisterVersionIdents(s_valveRegistered, "CFuelValve",
                          {"%Z% CFuelValve Zelk_P_0002_90 FuelComponents.cpp $Revision: 1.2 $",
                           "%Z% CFuelValve Zelk_P_0002_90 FuelComponents.h $Revision: 1.2 $"});
    m_travelTime = travelTime;
    m_state = state;
    m_position = 0.0;
}

// Position 100 is far past the default travel of 2 s, so the zero-length update pulls it back to
// 2.0 and leaves kOpen. Passing true for the power gets past the check that would otherwise stop
// it.
void CFuelValve::ForceOpen()
{
    m_openCommand = true;
    m_position = 100.0;
    m_state = kOpen;
    Update(0.0, true);
}

void CFuelValve::Update(double dt, bool powered)
{
    // Without power the valve stays where it is, even in mid-travel, and keeps its command for
    // when power returns.
    if (!powered)
        return;
    if (m_openCommand) {
        m_state = kOpening;
        m_position += dt;
    }
    if (m_closeCommand) {
        m_state = kClosing;
        m_position -= dt;
    }
    if (m_position > m_travelTime) {
        m_state = kOpen;
        // Resting half a step past the end keeps the open test true, while one closing step brings
        // the valve back inside. With travel 2.0 and dt 0.1 it rests at 2.05, and the first
        // closing step gives 1.95 and kClosing. The closed end mirrors this.
        m_position = m_travelTime + dt / 2.0;
    }
    if (m_position < 0.0) {
        m_state = kClosed;
        m_position = -dt / 2.0;
    }
}

// ---------------------------------------------------------------- tank

void CFuelTank::Configure(double quantity, double capacity, double tankFactor)
{
    // A negative capacity leaves the tank as it was; if it was never configured it has no filter,
    // and UpdateTemperature then does nothing.
    if (capacity < 0.0)
        return;
    m_capacity = capacity;
    // Must be set before the quantity is limited against it. A capacity of 5000 l gives 4005 kg.
    m_maxQuantity = capacity * kDensity;
    SetQuantity(LimitValue(0.0, quantity, m_maxQuantity));
    m_previousQuantity = m_quantity;
    m_tankFactor = LimitValue(0.7, tankFactor, 1.4);
    // A larger tank follows the air temperature more slowly: 5000 l at factor 1 gives 2500 s,
    // within the limits of 600 and 4000.
    const double timeConstant = LimitValue(600.0, capacity / 2.0 * m_tankFactor, 4000.0);
    m_temperatureFilter = std::make_unique<EngineeringFilter>(timeConstant);
    m_temperatureFilter->SetTimeStep(kTemperatureStep);
    m_temperature = m_temperatureFilter->FilterPreset(15.0);
    m_emptyLimit = 5.0 * m_tankFactor;
    m_feedLimit = 40.0 * m_tankFactor;
}

void CFuelTank::SetQuantity(double kg)
{
    m_quantity = kg;
    m_volume = m_quantity / kDensity;
}

void CFuelTank::SetTarget(double kg)
{
    // The limit keeps the target reachable. A target above the maximum would never be met, and
    // DrawFuel would stay blocked.
    m_target = LimitValue(0.0, kg, m_maxQuantity);
    m_targetActive = true;
}

void CFuelTank::UpdateTarget()
{
    if (!m_targetActive)
        return;
    // The last step takes only what remains, so the tank ends on its target.
    const double remaining = m_target - m_quantity;
    // Going from 1000 to 1250 kg takes three calls: 1100, 1200, 1250.
    const double step = std::clamp(remaining, -kTargetStep, kTargetStep);
    SetQuantity(LimitValue(0.0, m_quantity + step, m_maxQuantity));
    // Moving the previous quantity along keeps the jump out of the rate once DrawFuel resumes.
    m_previousQuantity = m_quantity;
    m_rate = 0.0;
    if (m_temperatureFilter)
        m_temperatureFilter->FilterPreset(m_temperature);
    if (m_quantity == m_target)
        m_targetActive = false;
}

double CFuelTank::DrawFuel(double dt, double flow)
{
    m_overflow = false;
    if (m_targetActive)
        return 0.0;
    double spill = 0.0;
    // Drawing more than is left empties the tank without telling the caller, as the return value
    // covers spilled fuel only.
    SetQuantity(std::max(0.0, m_quantity - flow * dt));
    if (m_volume > m_capacity) {
        // Ten litres over capacity spill 8.01 kg.
        spill = kDensity * (m_volume - m_capacity);
        m_quantity -= spill;
        m_volume = m_capacity;
        m_overflow = true;
    }
    // A zero step keeps the last rate and avoids a division by zero.
    if (dt > 0.0)
        m_rate = (m_quantity - m_previousQuantity) / dt;
    m_previousQuantity = m_quantity;
    return spill;
}

void CFuelTank::AddFuel(double kg)
{
    if (m_quantity < 0.0)
        SetQuantity(0.0);
    // Room is tested before adding, so one call may pass the capacity; the next DrawFuel that is
    // not held off by a target trims the excess and returns it as spill.
    if (m_volume < m_capacity)
        SetQuantity(m_quantity + kg);
}

void CFuelTank::UpdateTemperature(double dt, double airTemperature)
{
    if (!m_temperatureFilter)
        return;
    // The share of air temperature fed to the filter falls as the tank fills: 0.6 when empty, 0.4
    // at 10000 kg, and 0.3 from 15000 kg up.
    const double x = LimitValue(0.0, m_quantity * 0.00002, 0.3);
    const double output = m_temperatureFilter->FilterUpdate((0.6 - x) * airTemperature, dt);
    m_temperature = LimitValue(kColdest, output, kHottest);
}
