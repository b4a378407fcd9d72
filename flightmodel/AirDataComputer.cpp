/*
 * Turns static and total pressure and total temperature into altitudes, speeds, Mach and
 * temperatures, and puts them on an ARINC bus with validity flags. ADC does the arithmetic and
 * keeps the filters; ZelkP0001_02_AirDataComputer wraps it with power, switch and failure logic
 * and the bus traffic. In each Update a working computer runs Compute before OutputOnBus, which
 * sends the stored results; otherwise the filter is reset and the unit flagged invalid. Computers
 * may share conversions through m_peer.
 */
#include "flightmodel/AirDataComputer.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "foundation/ViewInitialise.h"
#include "platform/Clock.h"
#include "simdata/FlightModelFields.h"

namespace {

bool s_registered = false;

constexpr int kBus = 1;
constexpr int kFirstIrsLri = 4;                            // the inertial reference units 1, 2, 3 on bus 1
constexpr double kOneKnot = 1.0 * kMetresPerSecondPerKnot; // m/s
constexpr double kHundredKnots = 51.44456333854638;        // m/s
constexpr double kGammaR = 401.87;                         // gamma x R of air
constexpr double kAirspeedLag = 0.3;                       // s
constexpr double kVerticalSpeedTimeConstant = 1.0;         // s
constexpr DWORD kStartPause = 250;                         // ms
const char* const kBanner = "ADC model Zelk-P-0001-02-7010 :: $Revision: 1.9 $";

} // namespace

ADC::ADC()
{
    RegisterVersionIdents(s_registered, "ADC Class ",
                          {"%Z% ADC Zelk-P-0001-02-7010 AirDataComputer.cpp $Revision: 1.9 $",
                           "%Z% ADC Zelk-P-0001-02-7010 AirDataComputer.h $Revision: 1.4 $"});
    // A washout responds to change only, so feeding it altitude gives a smoothed vertical speed
    // that decays to zero in level flight.
    FilterParameters washout;
    washout.filterType = EngineeringFilter::kWashout;
    washout.firstConstant = 1.0;
    washout.secondConstant = kVerticalSpeedTimeConstant;
    m_verticalSpeedFilter = std::make_unique<EngineeringFilter>(washout);
    m_verticalSpeedFilter->FilterPreset(0.0);
    m_airspeedLag = std::make_unique<EngineeringFilter>(kAirspeedLag);
    m_airspeedLag->FilterPreset(0.0);
    m_atmosphere = std::make_unique<CAtmosphere>(0);
}

ADC::~ADC() = default;

namespace {
// Compares bit patterns, so a cached result is reused only for an identical input. Unlike ==, it
// treats a NaN as equal to itself and tells 0.0 from -0.0.
bool Same(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
} // namespace

void ADC::ConvertPressures(const AdcComputeRecord& in)
{
    // The computers of a system read the same pressures: the first one's
    // conversion serves the others.
    Conversion& c = m_conversion;
    const Conversion* peer = m_peer != nullptr ? &m_peer->m_conversion : nullptr;
    if (peer != nullptr && peer->valid && Same(peer->staticPressure, in.staticPressure) &&
        Same(peer->totalPressure, in.totalPressure) && Same(peer->totalTemperature, in.totalTemperature)) {
        m_adcData = m_peer->m_adcData;
    } else {
        m_atmosphere->ComputeAdcData(in.staticPressure, in.totalPressure, in.totalTemperature);
        m_atmosphere->GetAdcData(&m_adcData);
    }
    // The inputs are recorded even when the result was copied, so this computer can in turn serve
    // as a peer for another.
    c.valid = true;
    c.staticPressure = in.staticPressure;
    c.totalPressure = in.totalPressure;
    c.totalTemperature = in.totalTemperature;
}

// Looks in its own cache first, then the peer's, and asks the atmosphere only if neither holds
// this setting, so an unchanged setting costs no new conversion.
double ADC::BaroAltitude(double baroPressure)
{
    Conversion& c = m_conversion;
    const Conversion* peer = m_peer != nullptr ? &m_peer->m_conversion : nullptr;
    if (c.baroValid && Same(c.baroPressure, baroPressure))
        return c.baroAltitude;
    c.baroAltitude = peer != nullptr && peer->baroValid && Same(peer->baroPressure, baroPressure)
                         ? peer->baroAltitude
                         : m_atmosphere->PressureAltitude(baroPressure);
    c.baroPressure = baroPressure;
    c.baroValid = true;
    return c.baroAltitude;
}

void ADC::Compute(const AdcComputeRecord& in)
{
    ConvertPressures(in);

    // The atmosphere marks what it cannot compute with -1: such a value is
    // published as 0 and never enters the arithmetic.
    m_pressureAltitude = in.staticPressure > 0.0 ? m_adcData.PressureAltitude : 0.0;
    // The altitude that corresponds to the set pressure is subtracted: a pressure altitude of 1000
    // with a setting worth 80 gives 920. A setting of zero or less means no correction.
    const double baroCorrection = in.baroPressure > 0.0 ? BaroAltitude(in.baroPressure) : 0.0;
    m_baroCorrectedAltitude = m_pressureAltitude - baroCorrection;

    const double cas = m_adcData.CalibratedAirspeed > 0.0 ? m_adcData.CalibratedAirspeed : 0.0;
    // Presetting to the current speed makes the lag start there instead of creeping up from its
    // old state. It has to come before FilterUpdate.
    if (m_airspeedRestart) {
        m_airspeedLag->FilterPreset(cas);
        m_airspeedRestart = false;
    }
    m_calibratedAirspeed = m_airspeedLag->FilterUpdate(cas, in.dt);

    m_mach = m_adcData.Mach > 0.0 ? m_adcData.Mach : 0.0;
    // Without this guard a marker of -1 would be published as -274.15 degrees, and the square root
    // for true airspeed would be NaN.
    const bool temperatureKnown = m_adcData.StaticTemperature > 0.0;
    m_staticAirTemperature = temperatureKnown ? m_adcData.StaticTemperature - 273.15 : 0.0;
    m_totalAirTemperature = in.totalTemperature;

    // Starting the washout at the present altitude prevents a false vertical speed; otherwise the
    // step from 0 to, say, 3000 would look like a violent climb.
    if (m_verticalSpeedRestart) {
        m_verticalSpeedFilter->FilterPreset(m_pressureAltitude);
        m_verticalSpeedRestart = false;
    }
    m_verticalSpeed = m_verticalSpeedFilter->FilterUpdate(m_pressureAltitude, in.dt);

    // Speed of sound times Mach: at 288.15 K the root is about 340.3 m/s, so Mach 0.5 gives about
    // 170 m/s.
    m_trueAirspeed = temperatureKnown ? std::sqrt(kGammaR * m_adcData.StaticTemperature) * m_mach : 0.0;

    m_outputs = AdcOutputRecord{m_pressureAltitude,    m_baroCorrectedAltitude, m_verticalSpeed,
                                m_calibratedAirspeed,  m_trueAirspeed,          m_mach,
                                m_totalAirTemperature, m_staticAirTemperature,  m_verticalSpeed};
}

// Arms the restart for the next Compute, however long the computer stays off. m_outputs is left
// alone, so GetOutputs keeps returning the last computed values.
void ADC::Reset()
{
    m_verticalSpeedFilter->FilterPreset(0.0);
    m_verticalSpeedRestart = true;
}

void ADC::GetOutputs(AdcOutputRecord* out) const
{
    if (out)
        *out = m_outputs;
}

// The message object and the bus must exist before SetUpSignalSources and OutputOnBus, which use
// both. The two pauses block the caller for half a second per computer. Indexes 0 to 2 map to
// slots 0 to 2 and LRIs 1 to 3.
ZelkP0001_02_AirDataComputer::ZelkP0001_02_AirDataComputer(SimBlock* sim, int index) : m_index(index), m_sim(sim)
{
    m_constructing = true;
    ViewInitialise().PostInitMessage(GetName(), kBanner);
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kModelSlot);
    m_initMessage->SetInitError("ZelkP0001_02_AirDataComputer::ZelkP0001_02_AirDataComputer", kBanner);
    m_bus = std::make_unique<ZelkP0001_02_ArincBus>(kBus, ZelkP0001_02_ArincBus::TableOf(sim, kBus));
    Sleep(kStartPause);
    if (index >= 0 && index <= 2) {
        m_slot = index;
        m_lri = index + 1;
    }
    SetUpSignalSources();
    Sleep(kStartPause);
    OutputOnBus();
    m_updateCounter = 0;
    m_countdown = 0;
    m_validLatch = Zelk_Remember();
    m_pressureError = 0.0;
    m_constructing = false;
}

ZelkP0001_02_AirDataComputer::~ZelkP0001_02_AirDataComputer()
{
    m_initMessage.reset();
    m_bus.reset();
}

const char* ZelkP0001_02_AirDataComputer::GetName() const
{
    switch (m_index) {
    case 0: return "ADC L";
    case 1: return "ADC R";
    case 2: return "ADC C";
    default: return "ADC";
    }
}

void ZelkP0001_02_AirDataComputer::SetUpSignalSources()
{
    bool ok = true;
    // The call stands before && ok so that each signal is still tried after one has failed.
    for (int signal = kFirstSignal; signal <= kLastSignal; ++signal)
        ok = m_bus->SetSource(signal, m_slot, m_lri) && ok;
    if (!ok)
        m_initMessage->SetInitError("ZelkP0001_02_AirDataComputer::SetUpSignalSources", m_bus->GetErrorText());
}

void ZelkP0001_02_AirDataComputer::OutputOnBus()
{
    const AdcOutputRecord& o = ADC::GetOutputs();
    // Entries follow signal numbers from kFirstSignal upwards; a new signal needs its value at the
    // matching position, or the loop sends wrong values or reads past the end.
    const double values[] = {
        o.baroCorrectedAltitude, o.pressureAltitude,     m_baroSetting,       o.mach,        o.calibratedAirspeed,
        o.totalAirTemperature,   o.staticAirTemperature, o.verticalSpeedCopy, o.trueAirspeed};
    bool ok = true;
    for (int k = 0; k <= kLastSignal - kFirstSignal; ++k)
        ok = m_bus->SetSignalValue(kFirstSignal + k, &values[k], ARINC_DOUBLE, m_lri, m_slot) && ok;
    if (!ok && m_constructing)
        m_initMessage->SetInitError("ZelkP0001_02_AirDataComputer::OutputOnBus", m_bus->GetErrorText());

    // Validity depends on the reference unit of the same index: computer 0 looks at LRI 4,
    // computer 2 at LRI 6.
    m_valid = m_slot >= 0 && m_bus->GetLriStatus(kFirstIrsLri + m_index) != 0;
    const uint8_t status = m_valid ? 1 : 0;
    for (int signal : {40, 41, 42, 44, 47, 46, 45})
        m_bus->SetSignalStatus(signal, m_slot, m_lri, status);
    // The two signals below are also flagged invalid at one knot or less, even when the rest are
    // valid.
    const uint8_t speedStatus = o.calibratedAirspeed > kOneKnot ? status : 0;
    m_bus->SetSignalStatus(43, m_slot, m_lri, speedStatus);
    m_bus->SetSignalStatus(48, m_slot, m_lri, speedStatus);
}

void ZelkP0001_02_AirDataComputer::Update(const AdcInputRecord& in)
{
    const bool ok = in.powered && in.adrOn && !in.failed;
    m_adrOff = in.powered && !in.adrOn;
    const AdcComputeRecord compute{in.dt, in.staticPressure,     in.totalPressure, in.totalTemperature,
                                   1.0,   in.baroSetting * 100.0};
    m_baroSetting = in.baroSetting;
    if (ok) {
        Compute(compute);
        OutputOnBus();
        m_bus->SetLriStatus(m_valid ? 1 : 0, m_lri);
    } else {
        Reset();
        m_bus->SetLriStatus(0, m_lri);
    }
    // The counter cycles through 0 to 3, so power is sampled on one update in four and the index
    // sets which one. A change that reverts between samples is not reported.
    if (m_updateCounter == m_index) {
        m_powerLatch.Set(ok);
        if (m_powerLatch.Changed())
            m_initMessage->SetInitError(GetName(), ok ? "Powered On" : "Powered Off");
    }
    if (++m_updateCounter > 3)
        m_updateCounter = 0;
    if (m_index == 0 && m_sim) {
        const bool alive = ADC::GetOutputs().calibratedAirspeed > kHundredKnots && m_valid && !m_adrOff;
        m_sim->Set(AdcLeftAirspeedAlive, static_cast<uint8_t>(alive ? 1 : 0));
    }
}

// Lights steadily while the ADR is switched off, and briefly when the data become valid. That edge
// sets the countdown to 20, and each later call lowers it, so the light stays on for 19 calls,
// from 20 down to 2. Its duration therefore depends on the call rate. Below -100 the countdown
// returns to 0, which keeps it from running down without limit and does not light the lamp.
bool ZelkP0001_02_AirDataComputer::OffLightDemand()
{
    m_validLatch.Set(m_valid);
    --m_countdown;
    if (m_validLatch.BecameSet())
        m_countdown = 20;
    if (m_countdown < -100)
        m_countdown = 0;
    return m_adrOff || m_countdown > 1;
}
