// The page-data operations of the generic (wide-body) SD page set: ENGINE,
// FUEL, DOOR, C/B and CRUISE; the set shares CAB PRESS, APU and STATUS with
// the A320 set.
#include <cstring>

#include "displays/ecam_data/EcamData.h"
#include "engines/SimFields.h"
#include "foundation/InopSystem.h"

namespace {
constexpr int kBus3Engine[2] = {54, 55};
constexpr int kSigN2 = 61, kSigVibN1 = 65, kSigVibN2 = 66, kSigOilTemperature = 67, kSigOilPressure = 68;
constexpr int kSigOilQuantity = 69, kSig74 = 74;
constexpr int kFuelUnit = 41;
constexpr int kSigFmu270 = 101, kSigFmu272 = 103;
// Tank quantity signals in the record's tank order.
constexpr int kTankSignals[8] = {92, 93, 94, 98, 99, 100, 95, 97};
constexpr double kCabinAltAdvisory = 2910.84, kVsAdvisory = 9.1441, kDeltaPAdvisory = 61017.67;

uint8_t Flag(bool b)
{
    return b ? 1 : 0;
}
} // namespace

void EcamData::WriteSdPageGeneric(int genericId)
{
    int32_t& code = *reinterpret_cast<int32_t*>(m_sim->Record(SdOutput).header + kSdPageCodeOffset);
    switch (genericId) {
    case 2:
        WriteSdEngine();
        code = kSdCodeEngine;
        break;
    case 4: WriteSdPress(); break;
    case 8:
        WriteSdCb();
        code = 12;
        break;
    case 9:
        WriteSdApu();
        code = kSdCodeApu;
        break;
    case 11:
        WriteSdDoor();
        code = 15;
        break;
    case 14:
        WriteSdFuel();
        code = 18;
        break;
    case 17:
        WriteSdStatus();
        code = kSdCodeStatus;
        break;
    // The wide-body BLEED, ELEC, HYD, COND, WHEEL and F/CTL sources are not
    // modelled: their pages get their code and the data area as it stands.
    case 3: code = 7; break;
    case 5: code = 9; break;
    case 6: code = 10; break;
    case 7: code = 11; break;
    case 10: code = kSdCodeCond; break;
    case 12: code = 16; break;
    case 13: code = 17; break;
    default:
        WriteSdCruise();
        code = kSdCodeCruiseGeneric;
        break;
    }
}

void EcamData::WriteSdFuel()
{
    SdFuelData& r = SdPageRecord<SdFuelData>(*m_sim);
    const GenericAreaInputs& g = m_in.generic;
    const bool alive = UnitAlive(m_bus3, kFuelUnit);
    r.engineRunning[0] = m_sim->Get(Engine1Running);
    r.engineRunning[1] = m_sim->Get(Engine2Running);
    r.areaBytes[0] = Flag(g.fuelBytes[0] != 0);
    r.areaBytes[1] = Flag(g.fuelBytes[1] != 0);
    r.fmu272Discretes[0] = m_bus3.GetDiscrete(kSigFmu272, 3, kFuelUnit, 0);
    r.fmu272Discretes[1] = m_bus3.GetDiscrete(kSigFmu272, 4, kFuelUnit, 0);
    r.fmu270Discrete4 = m_bus3.GetDiscrete(kSigFmu270, 4, kFuelUnit, 0);
    if (alive) {
        for (int k : {0, 1, 2, 6, 7, 8, 9, 10})
            r.codes[k] = g.fuelCodes[k];
    } else {
        for (int32_t& c : r.codes)
            c = 5;
    }
    float total = 0.0f;
    for (int n = 0; n < 2; ++n) {
        r.fuelUsed[n] = FuelUsed(n);
        if (r.fuelUsed[n].status == 0)
            total += r.fuelUsed[n].value;
    }
    r.fuelUsedTotal = total;
    r.spare76 = 0.0f;
    r.spare80[0] = r.spare80[1] = 0;
    for (int k = 0; k < 8; ++k) {
        double v = 0.0;
        const bool valid = ReadSignal(m_bus3, kFuelUnit, kTankSignals[k], 0, v);
        r.tanks[k] = SdValue{static_cast<float>(static_cast<long long>(v / 10.0) * 10), valid ? 0 : 1};
    }
    for (int t = 0; t < 3; ++t)
        r.temperatures[t] = SdValue{static_cast<float>(g.fuelTemperatures[t]), 0};
    if (alive) {
        r.fmu272Discretes56[0] = m_bus3.GetDiscrete(kSigFmu272, 5, kFuelUnit, 0);
        r.fmu272Discretes56[1] = m_bus3.GetDiscrete(kSigFmu272, 6, kFuelUnit, 0);
        r.fmu270Discretes56[0] = m_bus3.GetDiscrete(kSigFmu270, 5, kFuelUnit, 0);
        r.fmu270Discretes56[1] = m_bus3.GetDiscrete(kSigFmu270, 6, kFuelUnit, 0);
        r.fmu272Discrete7 = m_bus3.GetDiscrete(kSigFmu272, 7, kFuelUnit, 0);
    } else {
        r.fmu272Discretes56[0] = r.fmu272Discretes56[1] = 3;
        r.fmu270Discretes56[0] = r.fmu270Discretes56[1] = 3;
    }
    r.areaWords[0] = g.fuelWords[0];
    r.areaWords[1] = g.fuelWords[1];
}

void EcamData::WriteSdCruise()
{
    SdCruiseData& r = SdPageRecord<SdCruiseData>(*m_sim);
    const GenericAreaInputs& g = m_in.generic;
    const PressurisationInputs& p = m_in.pressurisation;
    r.pageModeZero = Flag(g.enginePageMode == 0);
    for (int n = 0; n < 2; ++n) {
        r.fuelUsed[n] = FuelUsed(n);
        SdValue oil = ReadEngineValue(n, kSigOilQuantity);
        if (oil.status == 0)
            oil.status = LevelBelow(oil.value, 3.0, 3.1);
        r.oil[n].oilQuantity = oil;
        SdValue* vib[3] = {&r.vibration[n].n1, &r.vibration[n].n2, &r.vibration[n].signal74};
        const int signals[3] = {kSigVibN1, kSigVibN2, kSig74};
        for (int i = 0; i < 3; ++i) {
            *vib[i] = ReadEngineValue(n, signals[i]);
            if (vib[i]->status == 0)
                vib[i]->status = LevelAbove(vib[i]->value, 0.9, 0.7);
        }
    }
    for (int i = 0; i < 6; ++i)
        r.zoneTemperatures[i] = g.conditioningValid != 0 ? static_cast<float>(g.zoneTemperatures[i]) : -1.0f;
    r.conditioningValid = g.conditioningValid;
    r.value1 = static_cast<float>(p.value1);
    r.cabinAltitude =
        SdValue{static_cast<float>(p.cabinAltitude), p.cabinAltitude > kCabinAltAdvisory ? Advisory(4) : 0};
    r.cabinVerticalSpeed =
        SdValue{static_cast<float>(p.cabinVerticalSpeed),
                p.cabinVerticalSpeed > kVsAdvisory || p.cabinVerticalSpeed < -kVsAdvisory ? Advisory(4) : 0};
    r.deltaP = SdValue{static_cast<float>(p.deltaP), p.deltaP > kDeltaPAdvisory ? Advisory(4) : 0};
    r.one = 1;
    r.manualMode = Flag(p.automaticMode == 0);
    r.modeWord = p.modeWord;
}

int EcamData::OxygenStatus(const DoorInputs& d, uint8_t advisory) const
{
    const double p = d.oxygenPressure;
    int status = 5;
    if (p >= d.oxygenLimits[0])
        status = 0;
    else if (p > d.oxygenLimits[1])
        status = 3;
    else if (p > d.oxygenLimits[2])
        status = 4;
    if (p > d.oxygenLimits[1] && advisory != 0)
        status = Advisory(status);
    return status;
}

void EcamData::WriteSdDoor()
{
    SdDoorData& r = SdPageRecord<SdDoorData>(*m_sim);
    const DoorInputs& d = m_in.doors;
    const GenericAreaInputs& g = m_in.generic;
    std::memcpy(r.cabinVerticalSpeed, &m_in.pressurisation.cabinVerticalSpeed, sizeof r.cabinVerticalSpeed);
    r.oxygen = SdValue{static_cast<float>(d.oxygenPressure), OxygenStatus(d, g.oxygenAdvisory)};
    std::memcpy(r.doorOpen, g.doorOpen, sizeof r.doorOpen);
    std::memcpy(r.doorSecond, g.doorSecond, sizeof r.doorSecond);
    r.allGearsOnGround = Flag(m_ctx.allGearsOnGround);
    r.lowOxygenOnGround = Flag(m_ctx.allGearsOnGround && d.oxygenPressure < d.oxygenLimits[3]);
}

void EcamData::WriteSdEngine()
{
    SdEngineData& r = SdPageRecord<SdEngineData>(*m_sim);
    const GenericAreaInputs& g = m_in.generic;
    const bool ignStart = m_in.genericIgnStart != 0;
    r.engineValues[0] = static_cast<float>(g.engineValues[0]);
    r.engineValues[1] = 0.0f;
    r.engineValues[2] = static_cast<float>(g.engineValues[1]);
    r.engineValues[3] = 0.0f;
    for (int n = 0; n < 2; ++n) {
        const EngineRecord& engine = m_sim->Record(EngineRecords[static_cast<uint32_t>(n)]);
        SdValue n2 = ReadEngineValue(n, kSigN2);
        if (n2.status == 0)
            n2.status = n2.value < 2.0f ? 1 : LevelAbove(n2.value, 115.0, 108.0);
        r.n2[n] = n2;
        r.fuelUsed[n] = FuelUsed(n);

        SdEngineOil& oil = r.oil[n];
        oil.quantity = ReadEngineValue(n, kSigOilQuantity);
        if (oil.quantity.status == 0)
            oil.quantity.status = LevelBelow(oil.quantity.value, 3.0, 3.1);
        oil.pressure = ReadEngineValue(n, kSigOilPressure);
        const double lowPressure = engine.running != 0 ? 4.826 : 0.0;
        oil.pressure.status = oil.pressure.value < lowPressure ? 5 : oil.quantity.status;
        oil.temperature = ReadEngineValue(n, kSigOilTemperature);
        if (oil.temperature.status == 0)
            oil.temperature.status = LevelAbove(oil.temperature.value, 177.0, 167.0);

        SdValue* vib[3] = {&r.vibration[n].n1, &r.vibration[n].n2, &r.vibration[n].signal74};
        const int signals[3] = {kSigVibN1, kSigVibN2, kSig74};
        for (int i = 0; i < 3; ++i) {
            *vib[i] = ReadEngineValue(n, signals[i]);
            if (vib[i]->status == 0)
                vib[i]->status = LevelAbove(vib[i]->value, 0.9, 0.7);
        }
        r.engineAir[n] = SdValue{static_cast<float>(g.engineAir[n]), 0};
        r.startValveOpen[n] = Flag(engine.starting != 0 && n2.value < 50.0f);
        r.startShown[n] = Flag(engine.starting != 0 || (ignStart && engine.running == 0));
        // Each start uses the other igniter.
        if (m_engineStartLatch[n].Set(engine.starting != 0).IsRisingEdge())
            m_ignitionChannel[n] = m_ignitionChannel[n] == 1 ? 2 : 1;
        if (!ignStart || n2.value < 2.0f)
            r.ignition[n] = 0;
        else
            r.ignition[n] = g.ignitionBytes[n] != 0 ? 4 : m_ignitionChannel[n];
    }
    r.pageModeZero = Flag(g.enginePageMode == 0);
}

void EcamData::WriteSdCb()
{
    if (m_inop != nullptr)
        m_inop->GetMemoArea(SdPageData(*m_sim), 400);
}
