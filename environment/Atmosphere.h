// The ICAO standard atmosphere: speed conversions, the air state of the day and air data.
#pragma once

#include <cstdint>

#include "environment/Gas.h"
#include "simdata/AirDataRecords.h"

struct AtmosphereConstants {
    double gamma;
    double p0;
    double rho0;
    double T0;
    double R;
    double L;
    double Unused1;
    double Unused2;
    double a0;
    double T11;
    double h11;
    double p11;
};

// The ICAO standard atmosphere with the speed conversions, the air state of
// the day and the air-data computation.
class CAtmosphere : public CGas {
public:
    CAtmosphere();
    explicit CAtmosphere(int flag);
    explicit CAtmosphere(const AtmosphereConstants& constants);
    ~CAtmosphere();

    // Standard-day conversions; h is an ISA altitude in metres.
    double CasToTas(double cas, double h) const;
    double ConvertSpeed(double tas, double h) const;
    double MachToTas(double mach, double h) const;
    double TasToMach(double tas, double h) const;
    double MachToCas(double mach, double h) const;
    double TasFromPressure(double x, double h, bool isTotal) const;
    double TasFromTotalPressure(double pTotal, double h) const { return TasFromPressure(pTotal, h, true); }
    double TasFromImpactPressure(double qImpact, double h) const { return TasFromPressure(qImpact, h, false); }
    double IncompressibleTasFromTotalPressure(double pTotal, double h) const;
    double IncompressibleTasFromDynamicPressure(double q, double h) const;
    double IsaTemperature(double h) const;
    double IsaPressure(double h) const;
    double PressureAltitude(double pressure) const { return AltitudeFromPressure(pressure); }
    double AltitudeFromPressure(double pressure) const;

    double ImpactPressureFromCas(double cas) const;
    double CasFromImpactPressure(double qImpact) const;
    double SubsonicSpeedFromImpactPressure(double qImpact, double pressure, double density) const;
    double SpeedFromImpactPressure(double qImpact, double pressure, double density, double soundSpeed) const;
    double SupersonicImpactPressure(double mach, double pressure) const;
    double MachFromPressures(double pressure, double qImpact) const;
    double TotalTemperature(double temperature, double mach, double recovery) const;
    double StaticTemperature(double totalTemperature, double mach) const;

    // Air state of the day.
    void SetSeaLevelConditions(double pressure, double temperature);
    void SetReferenceSeaLevel(double pressure, double temperature);
    void GetAirData(double h, double V, AirDataRecord* out);
    const AirDataRecord& GetStandardAirData(double h, double V);
    void UpdateAirData(double h, double V);
    void CopyAirData(AirDataRecord* out) const;
    void ComputeAdcData(double ps, double ptotal, double tat);
    void GetAdcData(AdcDataRecord* out) const;

    double GetSeaLevelPressure() const { return m_psl; }
    double GetSeaLevelTemperature() const { return m_tsl; }

    static void RegisterVersions();

private:
    void SetStandardConstants();
    void ComputeAtmosphereConstants();
    void InitialiseStandardRecord();
    void ComputeState(double h, double V);
    void ComputeStandardState(double h, double V);
    void ComputeOffsetState(double h, double V, double recordPressure);
    void FinishState(double V);
    void StateToRecord(AirDataRecord& record) const;
    double StatePressureAltitude() const { return AltitudeFromPressure(m_p); }

    AirDataRecord m_record{};

    double m_tas = 0.0;
    double m_cas = 0.0;
    double m_eas = 0.0;
    double m_sigma = 0.0;
    double m_q = 0.0;
    double m_hp = 0.0;

    double m_psl = 0.0;
    double m_tsl = 0.0;

    double m_p0 = 0.0;
    double m_rho0 = 0.0;
    double m_t0 = 0.0;
    double m_l = 0.0;
    double m_a0 = 0.0;
    double m_t11 = 0.0;
    double m_h11 = 0.0;
    double m_p11 = 0.0;

    double m_n = 0.0; // -R L / g0
    double m_t0OverL = 0.0;
    double m_h = 0.0; // R T11 / g0
    double m_nInv = 0.0;
    double m_hInv = 0.0;
    double m_gOverGm1A = 0.0;   // gamma / (gamma - 1)
    double m_gm1Over2gA = 0.0;  // (gamma - 1) / (2 gamma)
    double m_gp1Over2 = 0.0;    // (gamma + 1) / 2
    double m_twoGOverGp1 = 0.0; // 2 gamma / (gamma + 1)
    double m_gm1OverGp1 = 0.0;  // (gamma - 1) / (gamma + 1)
    double m_oneOver1mG = 0.0;  // 1 / (1 - gamma)
    double m_gm1OverG = 0.0;    // (gamma - 1) / gamma
    double m_twoGOverGm1 = 0.0; // 2 gamma / (gamma - 1)
    double m_k = 0.0;           // 2 gamma / (gamma - 1) p0 / rho0

    AdcDataRecord m_adc{};

    // The last standard-day conversion (bit patterns of its true airspeed and
    // altitude, and its result): the computers ask again with the air data of
    // the step, which comes every other step.
    mutable bool m_convertKept = false;
    mutable uint64_t m_convertTasBits = 0;
    mutable uint64_t m_convertAltitudeBits = 0;
    mutable double m_convertCas = 0.0;
};
