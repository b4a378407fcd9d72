// The standby instruments: a horizon that must be erected with its knob and
// drifts to its stops whenever it is not both powered and erected, the
// standby altimeter and the standby airspeed.
#include <algorithm>
#include <cmath>

#include "display_computers/ecam/EcamData.h"
#include "simdata/FlightModelFields.h"

namespace {
constexpr int kAirDataUnit = 3, kStandbySlot = 2;
constexpr int kSigAltitude = 40, kSigCas = 44;
constexpr double kErectHold = 20.0;         // s of unpowered time an erected horizon survives
constexpr double kDriftIncrement = 0.00001; // deg per step, per step
} // namespace

void EcamData::UpdateStandbyInstruments(const EcamStepContext& context)
{
    m_ctx = context;
    StandbyOutputRecord& out = m_sim->Record(StandbyOutput);
    bool horizonPowered = false, airspeedPowered = false, altimeterPowered = false;
    if (context.isA320) {
        horizonPowered = airspeedPowered = m_sim->Record(ElectricalBuses12[6]).powered != 0;
        altimeterPowered = m_sim->Record(ElectricalBuses12[7]).powered != 0;
    } else {
        horizonPowered = airspeedPowered = altimeterPowered = m_sim->Record(ElectricalBuses10[2]).powered != 0;
    }
    const uint8_t knob = m_sim->Get(context.isA320 ? StandbyErectKnobA320 : StandbyErectKnobFit7);
    const int32_t baro = m_sim->Get(context.isA320 ? StandbyBaroA320 : StandbyBaroFit7);

    double altitude = 0.0, airspeed = 0.0;
    const bool altitudeValid = ReadSignal(m_bus1, kAirDataUnit, kSigAltitude, kStandbySlot, altitude);
    const bool airspeedValid = ReadSignal(m_bus1, kAirDataUnit, kSigCas, kStandbySlot, airspeed);

    const double pitch = m_sim->Get(PitchValue);
    const double bank = m_sim->Get(BankAngle);
    const bool inRange = std::fabs(pitch) < 40.0 && std::fabs(bank) < 80.0;

    if (knob != 0) {
        m_standbyErectTimer = horizonPowered ? kErectHold : -1.0;
        m_standbyErected = horizonPowered;
    }
    // Only unpowered time counts; power coming back does not re-arm the timer.
    if (!horizonPowered) {
        m_standbyErectTimer -= context.dt;
        if (m_standbyErectTimer < 0.0) {
            m_standbyErected = false;
            m_standbyErectTimer = -1.0;
        }
    }
    out.horizonPowered = horizonPowered ? 1 : 0;
    out.horizonErected = m_standbyErected ? 1 : 0;
    if (horizonPowered && m_standbyErected)
        ErectStandbyHorizon(pitch, bank);
    else
        DriftStandbyHorizon();

    out.airspeed = airspeedValid && airspeedPowered ? airspeed : 0.0;
    out.altitude = altitude;
    out.baroSetting = baro;
    out.altitudeValid = altitudeValid && altimeterPowered ? 1 : 0;
    out.attitudeInRange = inRange && horizonPowered ? 1 : 0;
}

void EcamData::ErectStandbyHorizon(double pitch, double bank)
{
    m_standbyPitch = pitch;
    m_standbyBank = bank;
    m_sim->Record(StandbyOutput).pitch = pitch;
    m_sim->Record(StandbyOutput).bank = bank;
    m_standbyDriftStep = 0.0;
}

void EcamData::DriftStandbyHorizon()
{
    m_standbyDriftStep += kDriftIncrement;
    m_standbyPitch = std::clamp(m_standbyPitch + m_standbyDriftStep, -25.0, 25.0);
    m_standbyBank = std::clamp(m_standbyBank + m_standbyDriftStep, -45.0, 45.0);
    m_sim->Record(StandbyOutput).pitch = m_standbyPitch;
    m_sim->Record(StandbyOutput).bank = m_standbyBank;
}
