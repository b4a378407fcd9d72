// One air data computer: altitudes, vertical speed, airspeeds, Mach and temperatures from the measured pressures,
// published on signal bus 1.
#pragma once

#include <cstdint>
#include <memory>

#include "environment/Atmosphere.h"
#include "foundation/ArincBus.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/InitMessage.h"
#include "foundation/Remember.h"
#include "foundation/SimBlock.h"

// What one computer publishes, in this order.
struct AdcOutputRecord {
    double pressureAltitude;      // m
    double baroCorrectedAltitude; // m
    double verticalSpeed;         // m/s
    double calibratedAirspeed;    // m/s, after the 0.3 s lag
    double trueAirspeed;          // m/s
    double mach;
    double totalAirTemperature;  // K
    double staticAirTemperature; // degC
    double verticalSpeedCopy;    // m/s
};
static_assert(sizeof(AdcOutputRecord) == 72);

// One computation's inputs.
struct AdcComputeRecord {
    double dt;               // s
    double staticPressure;   // Pa
    double totalPressure;    // Pa
    double totalTemperature; // K
    double spare;
    double baroPressure; // Pa
};

// One update's inputs, as the air data system hands them over.
struct AdcInputRecord {
    double staticPressure;   // Pa
    double totalPressure;    // Pa
    double totalTemperature; // K
    double baroSetting;      // hPa
    double dt;               // s
    uint8_t powered;
    uint8_t adrOn;
    uint8_t failed;
};

// The computation of an air data computer.
class ADC {
public:
    ADC();
    ~ADC();
    ADC(const ADC&) = delete;
    ADC& operator=(const ADC&) = delete;

    void Compute(const AdcComputeRecord& in);
    // Restarts the vertical speed.
    void Reset();
    // The next computation takes the airspeed and the vertical speed as they
    // are then, without lag: after a reposition the aircraft is simply there.
    void Restart() { m_airspeedRestart = m_verticalSpeedRestart = true; }
    void GetOutputs(AdcOutputRecord* out) const;
    const AdcOutputRecord& GetOutputs() const { return m_outputs; }
    // A computer of the same system, whose atmosphere is the same standard
    // one: pressures it converted last are taken from it, not converted again.
    void SetPeer(const ADC* peer) { m_peer = peer; }

private:
    // The standard atmosphere's data of the pressures, and the altitude of the
    // baro setting, as the last computation found them.
    struct Conversion {
        bool valid = false;
        double staticPressure = 0.0, totalPressure = 0.0, totalTemperature = 0.0;
        bool baroValid = false;
        double baroPressure = 0.0, baroAltitude = 0.0;
    };
    void ConvertPressures(const AdcComputeRecord& in);
    double BaroAltitude(double baroPressure);

    const ADC* m_peer = nullptr;
    Conversion m_conversion;
    AdcDataRecord m_adcData{};
    AdcOutputRecord m_outputs{};
    double m_pressureAltitude = 0.0;
    double m_calibratedAirspeed = 0.0;
    double m_trueAirspeed = 0.0;
    double m_mach = 0.0;
    double m_verticalSpeed = 0.0;
    double m_baroCorrectedAltitude = 0.0;
    double m_staticAirTemperature = 0.0; // degC
    double m_totalAirTemperature = 0.0;  // K
    // The vertical speed starts from the altitude of the first computation
    // after a restart, not from 0, so that it starts at rest.
    bool m_verticalSpeedRestart = true;
    bool m_airspeedRestart = false;
    std::unique_ptr<EngineeringFilter> m_verticalSpeedFilter;
    std::unique_ptr<EngineeringFilter> m_airspeedLag;
    std::unique_ptr<CAtmosphere> m_atmosphere;
};

// The equipment model of one computer: left (index 0), right (1) or centre (2).
class ZelkP0001_02_AirDataComputer : public ADC {
public:
    static constexpr int kModelSlot = 7;
    static constexpr int kFirstSignal = 40;
    static constexpr int kLastSignal = 48;

    ZelkP0001_02_AirDataComputer(SimBlock* sim, int index);
    ~ZelkP0001_02_AirDataComputer();

    void Update(const AdcInputRecord& in);
    void SetUpSignalSources();
    void OutputOnBus();
    // Percent; kept for the set-values update, not applied by the normal update.
    void SetPressureError(double percent) { m_pressureError = percent / 100.0; }
    bool IsValid() const { return m_valid; }
    bool IsAdrOff() const { return m_adrOff; }
    // The ADR OFF light: while the ADR is off, and for 19 calls after the data become valid.
    bool OffLightDemand();

    const char* GetName() const;
    int GetLri() const { return m_lri; }
    double GetBaroSetting() const { return m_baroSetting; } // hPa
    double GetPressureError() const { return m_pressureError; }

private:
    int m_index;
    int m_updateCounter = 0;
    bool m_adrOff = false;
    double m_baroSetting = 0.0;
    Zelk_Remember m_validLatch;
    int m_countdown = 0;
    int m_slot = -1;
    int m_lri = -1;
    bool m_valid = false;
    bool m_constructing = false;
    double m_pressureError = 0.0;
    SimBlock* m_sim;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    Zelk_Remember m_powerLatch;
};
