// The page-data operations of the generic (wide-body) SD page set: ENGINE,
// FUEL, DOOR, C/B and CRUISE; the set shares CAB PRESS, APU and STATUS with
// the A320 set.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "display_computers/ecam/EcamData.h"
#include "foundation/InopSystem.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
// Writes the data of the wide-body system display pages into the shared output record.
// WriteSdPageGeneric takes the page id, calls that page's writer and stores the page code in the
// record header; each writer lays its own structure over the same page area and fills it from the
// bus, the simulation records and the stored inputs. Readings carry a status, and limits are
// generally applied only to values that were read successfully. Some steps depend on earlier ones:
// the engine page updates the igniter choice before showing it, and the hydraulic page derives its
// low flags from the pump flags of the same step. WriteSdSpoilers serves both the flight-control
// and the wheel page.
constexpr int kBus3Engine[2] = {54, 55};
constexpr int kSigN2 = 61, kSigVibN1 = 65, kSigVibN2 = 66, kSigOilTemperature = 67, kSigOilPressure = 68;
constexpr int kSigOilQuantity = 69, kSig74 = 74;
constexpr int kFuelUnit = 41;
constexpr int kSigFmu270 = 101, kSigFmu272 = 103;
// Tank quantity signals in the record's tank order.
constexpr int kTankSignals[8] = {92, 93, 94, 98, 99, 100, 95, 97};
constexpr int kSigElevator = 31, kSigAileron = 32, kSigRudder = 33, kSigStabiliser = 34;
constexpr int kSigCas = 44, kSigFlapSetting = 55;
// Entries 3 and 4 repeat units 7 and 8: those computers share the alive state of entries 0 and 1
// and differ only in their own computer state.
constexpr int kFctlUnits[5] = {7, 8, 9, 7, 8};
// About 190 and 300 knots.
constexpr double kDroopOffCas = 97.74, kDroopOffCasFlapsUp = 154.33; // m/s
constexpr float kSurfaceInvalid = 0.75f;
// Spoilers 1 to 12: computer and kind (0 speed brake, 1 ground spoiler, 2 both).
constexpr int kSpoilerComputer[12] = {3, 0, 1, 4, 2, 2, 2, 2, 4, 1, 0, 3};
constexpr int kSpoilerKind[12] = {2, 0, 0, 0, 0, 2, 2, 1, 1, 1, 1, 2};
// Hydraulic system of each spoiler: 0 green, 1 blue, 2 yellow.
constexpr int kSpoilerSystem[12] = {2, 0, 2, 1, 1, 0, 0, 1, 1, 2, 0, 2};
constexpr float kBleedHighPressure = 27578.6f; // Pa, 4 psi
constexpr double kCabinAltAdvisory = 2910.84, kVsAdvisory = 9.1441, kDeltaPAdvisory = 61017.67;

uint8_t Flag(bool b)
{
    return b ? 1 : 0;
}

// A deflection as a fraction of its travel limit, -1..1.
float NormaliseSdSurface(double deflection, double limit)
{
    if (deflection > 0.0)
        return static_cast<float>(std::min(1.0, deflection / limit));
    // Dividing by the negated limit keeps the ratio positive for the clamp, and the sign is put
    // back afterwards: -5 of 25 gives 0.2 and then -0.2, while -40 of 25 stops at -1. The limit
    // must be positive.
    return static_cast<float>(-std::min(1.0, deflection / -limit));
}

// The target needs four bytes. With up to three letters a zero always follows them; a fourth would
// leave no end mark and a fifth would write past the cleared bytes.
void SetLetters(char* out, std::initializer_list<char> letters)
{
    std::memset(out, 0, 4);
    int i = 0;
    for (char c : letters)
        out[i++] = c;
}
} // namespace

// Ids and codes are separate number sets: id 17 is STATUS, while code 17 belongs to the
// flight-control page with id 13. Any id without a case, 128 among them, shows CRUISE.
void EcamData::WriteSdPageGeneric(int genericId)
{
    // Refers straight into the header bytes, so each assignment below changes the record itself.
    // The offset has to be aligned for a 32-bit integer.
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
    case 3:
        WriteSdBleed();
        code = 7;
        break;
    case 5:
        WriteSdElecAc();
        code = 9;
        break;
    case 6:
        WriteSdElecDc();
        code = 10;
        break;
    case 7:
        WriteSdHyd();
        code = 11;
        break;
    case 10:
        WriteSdCond();
        code = kSdCodeCond;
        break;
    case 12:
        WriteSdWheel();
        code = 16;
        break;
    case 13:
        WriteSdFltCtl();
        code = 17;
        break;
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
    // A live unit supplies just the listed entries, and the others are not written in this branch.
    // With the unit dead every entry becomes 5.
    if (alive) {
        for (int k : {0, 1, 2, 6, 7, 8, 9, 10})
            r.codes[k] = g.fuelCodes[k];
    } else {
        for (int32_t& c : r.codes)
            c = 5;
    }
    // An engine whose fuel used is not valid is left out, so the total can cover one engine only,
    // or be 0 with neither. The total has no status of its own to show this.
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
        // Cut down to a whole ten, so 3457 is stored as 3450 and 9 as 0. A failed read also stores
        // 0, and only status 1 tells it from an empty tank.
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
        // The level is applied only to a good reading, so that a missing signal keeps its own
        // status. The caution band is narrow: 3.05 gives 4, 2.9 gives 5 and 3.2 gives 0.
        if (oil.status == 0)
            oil.status = LevelBelow(oil.value, 3.0, 3.1);
        r.oil[n].oilQuantity = oil;
        // The pointers let one loop fill three separate fields; their order must match that of the
        // signals below.
        SdValue* vib[3] = {&r.vibration[n].n1, &r.vibration[n].n2, &r.vibration[n].signal74};
        const int signals[3] = {kSigVibN1, kSigVibN2, kSig74};
        for (int i = 0; i < 3; ++i) {
            *vib[i] = ReadEngineValue(n, signals[i]);
            // A vibration of 0.8 gives 4 and 0.95 gives 5.
            if (vib[i]->status == 0)
                vib[i]->status = LevelAbove(vib[i]->value, 0.9, 0.7);
        }
    }
    // -1 stands in for each zone when the conditioning data is not valid. It could also be a
    // temperature, so the flag stored below is what decides.
    for (int i = 0; i < 6; ++i)
        r.zoneTemperatures[i] = g.conditioningValid != 0 ? static_cast<float>(g.zoneTemperatures[i]) : -1.0f;
    r.conditioningValid = g.conditioningValid;
    r.value1 = static_cast<float>(p.value1);
    r.cabinAltitude =
        SdValue{static_cast<float>(p.cabinAltitude), p.cabinAltitude > kCabinAltAdvisory ? Advisory(4) : 0};
    // The limit works in both directions, so a rate of -10 raises the advisory just as +10 does.
    r.cabinVerticalSpeed =
        SdValue{static_cast<float>(p.cabinVerticalSpeed),
                p.cabinVerticalSpeed > kVsAdvisory || p.cabinVerticalSpeed < -kVsAdvisory ? Advisory(4) : 0};
    r.deltaP = SdValue{static_cast<float>(p.deltaP), p.deltaP > kDeltaPAdvisory ? Advisory(4) : 0};
    r.one = 1;
    r.manualMode = Flag(p.automaticMode == 0);
    r.modeWord = p.modeWord;
}

// Starts from the worst status and improves it, so the first three limits must fall in order.
// Taking 1000, 600 and 400 as an example, 1000 gives 0, 700 gives 3, 500 gives 4 and exactly 400
// stays at 5.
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
    // The advisory applies only above the second limit, so the two lowest bands keep their plain 4
    // and 5.
    if (p > d.oxygenLimits[1] && advisory != 0)
        status = Advisory(status);
    return status;
}

void EcamData::WriteSdDoor()
{
    SdDoorData& r = SdPageRecord<SdDoorData>(*m_sim);
    const DoorInputs& d = m_in.doors;
    const GenericAreaInputs& g = m_in.generic;
    // The record field is an array of bytes, so the number is copied in its raw form. The copy
    // takes its size from the target, and the source must be at least that large.
    std::memcpy(r.cabinVerticalSpeed, &m_in.pressurisation.cabinVerticalSpeed, sizeof r.cabinVerticalSpeed);
    r.oxygen = SdValue{static_cast<float>(d.oxygenPressure), OxygenStatus(d, g.oxygenAdvisory)};
    // Sized by the target as well; the two input arrays must not be shorter than the record's.
    std::memcpy(r.doorOpen, g.doorOpen, sizeof r.doorOpen);
    std::memcpy(r.doorSecond, g.doorSecond, sizeof r.doorSecond);
    r.allGearsOnGround = Flag(m_ctx.allGearsOnGround);
    // The fourth limit is separate from the three that grade the pressure and counts only with all
    // gears on the ground.
    r.lowOxygenOnGround = Flag(m_ctx.allGearsOnGround && d.oxygenPressure < d.oxygenLimits[3]);
}

void EcamData::WriteSdEngine()
{
    SdEngineData& r = SdPageRecord<SdEngineData>(*m_sim);
    const GenericAreaInputs& g = m_in.generic;
    const bool ignStart = m_in.genericIgnStart != 0;
    // The two inputs go to places 0 and 2, and the places between are set to 0 so that nothing
    // from another page shows through.
    r.engineValues[0] = static_cast<float>(g.engineValues[0]);
    r.engineValues[1] = 0.0f;
    r.engineValues[2] = static_cast<float>(g.engineValues[1]);
    r.engineValues[3] = 0.0f;
    for (int n = 0; n < 2; ++n) {
        const EngineRecord& engine = m_sim->Record(EngineRecords[static_cast<uint32_t>(n)]);
        SdValue n2 = ReadEngineValue(n, kSigN2);
        // Below 2 a good reading is treated like a missing one; above that, 110 gives 4 and 116
        // gives 5.
        if (n2.status == 0)
            n2.status = n2.value < 2.0f ? 1 : LevelAbove(n2.value, 115.0, 108.0);
        r.n2[n] = n2;
        r.fuelUsed[n] = FuelUsed(n);

        SdEngineOil& oil = r.oil[n];
        oil.quantity = ReadEngineValue(n, kSigOilQuantity);
        if (oil.quantity.status == 0)
            oil.quantity.status = LevelBelow(oil.quantity.value, 3.0, 3.1);
        oil.pressure = ReadEngineValue(n, kSigOilPressure);
        // A stopped engine gets a limit of 0, so its pressure of 0 is not below it and raises no
        // warning. With the engine running, 4.5 lies below 4.826 and gives 5.
        const double lowPressure = engine.running != 0 ? 4.826 : 0.0;
        oil.pressure.status = oil.pressure.value < lowPressure ? 5 : oil.quantity.status;
        oil.temperature = ReadEngineValue(n, kSigOilTemperature);
        // An oil temperature of 170 gives 4 and 180 gives 5.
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
        // The valve is shown open only up to an N2 of 50, even if the start itself goes on.
        r.startValveOpen[n] = Flag(engine.starting != 0 && n2.value < 50.0f);
        // Also covers an engine that is not yet running while ignition is selected, before its
        // start has begun.
        r.startShown[n] = Flag(engine.starting != 0 || (ignStart && engine.running == 0));
        // Each start uses the other igniter.
        if (m_engineStartLatch[n].Set(engine.starting != 0).IsRisingEdge())
            m_ignitionChannel[n] = m_ignitionChannel[n] == 1 ? 2 : 1;
        // Without ignition selected, or with N2 below 2, nothing is shown. Otherwise a set input
        // byte gives 4 and hides which channel is in use.
        if (!ignStart || n2.value < 2.0f)
            r.ignition[n] = 0;
        else
            r.ignition[n] = g.ignitionBytes[n] != 0 ? 4 : m_ignitionChannel[n];
    }
    r.pageModeZero = Flag(g.enginePageMode == 0);
}

void EcamData::WriteSdCb()
{
    // Without the object the page area is left as it was.
    if (m_inop != nullptr)
        m_inop->GetMemoArea(SdPageData(*m_sim), 400);
}

void EcamData::WriteSdElecAc()
{
    SdElecAcData& r = SdPageRecord<SdElecAcData>(*m_sim);
    const GenericElecInputs& e = m_in.genericElec;
    const bool noseOnGround = m_sim->Get(OnGroundNose) != 0;
    auto bus = [&](uint32_t i) -> const ElectricalBusState& { return m_sim->Record(ElectricalBuses10[i]); };

    // Which source feeds AC bus 1 and AC bus 2, and the two tie contactors.
    constexpr uint16_t kBus1Bits[5] = {0x0001, 0x0010, 0x0100, 0x0400, 0x0004};
    constexpr uint16_t kBus2Bits[5] = {0x0400, 0x0020, 0x0200, 0x0002, 0x0008};
    uint16_t word = 0;
    if (e.contactorA != 0)
        word |= 0x40;
    if (e.contactorB != 0)
        word |= 0x80;
    const int source1 = bus(0).supplySource, source2 = bus(1).supplySource;
    // The range test protects the five-entry tables; a source outside 0 to 4 adds no bit. With
    // source 1 on bus 1, source 2 on bus 2 and contactor A closed, the word is 0x0010 + 0x0200 +
    // 0x0040 = 0x0250.
    if (source1 >= 0 && source1 <= 4)
        word |= kBus1Bits[source1];
    if (source2 >= 0 && source2 <= 4)
        word |= kBus2Bits[source2];
    // The highest bit used is 0x0400, so the signed field never turns negative.
    r.sourceWord = static_cast<int16_t>(word);
    std::memcpy(r.busSummary, e.busSummary, sizeof r.busSummary);
    r.apuGenerator = m_in.apu.generatorByte;
    const A320ElecInputs::AcSource& external = e.ac[2];
    // The line byte alone is not enough; voltage and frequency must both be above 100 as well.
    r.externalPower = Flag(external.lineByte != 0 && external.voltage > 100.0 && external.frequency > 100.0);
    // With the nose wheel off the ground all the ground rows are forced to 0, whatever the inputs
    // say. The names count from 1 and the array from 0, so row 4 is index 3.
    r.groundRow42[0] = noseOnGround ? e.groundRow[3] : 0;
    r.groundRow42[1] = noseOnGround ? e.groundRow[1] : 0;
    r.groundRow34 = noseOnGround ? Flag(e.groundRow[2] != 0 || e.groundRow[3] != 0) : 0;
    r.groundRow12 = noseOnGround ? Flag(e.groundRow[0] != 0 || e.groundRow[1] != 0) : 0;
    r.one = 1;
    r.contactor23 = e.contactors[0];
    r.contactor24 = e.contactors[1];
    r.contactor28 = e.contactors[2];
    r.contactor29 = e.contactors[3];
    r.inFlight = Flag(!noseOnGround);
    // True only in flight, with the bus at index 6 powered while those at 0 and 1 are dead and the
    // further contactor is open. WriteSdElecDc repeats this condition, so a change has to be made
    // in both places.
    const uint8_t essentialOnly = Flag(bus(6).powered != 0 && bus(0).powered == 0 && bus(1).powered == 0 &&
                                       e.furtherContactor == 0 && !noseOnGround);
    r.essentialOnly[0] = r.essentialOnly[1] = essentialOnly;
    for (int i = 0; i < 4; ++i) {
        WriteSdGeneratorBox(r.generators[i], e.ac[i]);
        r.generators[i].value4 = static_cast<float>(e.ac[i].value4);
    }
    for (int a = 0; a < 2; ++a) {
        SdElecDrive& drive = r.overlay.drives[a];
        drive.values[0] = static_cast<float>(e.drives[a].values[0]);
        drive.values[1] = static_cast<float>(e.drives[a].values[1]);
        drive.engineRunning = m_sim->Get(a == 0 ? Engine1Running : Engine2Running);
        std::memcpy(drive.bytes, e.drives[a].bytes, sizeof drive.bytes);
    }
}

void EcamData::WriteSdElecDc()
{
    SdElecDcData& r = SdPageRecord<SdElecDcData>(*m_sim);
    const GenericElecInputs& e = m_in.genericElec;
    const bool noseOnGround = m_sim->Get(OnGroundNose) != 0;
    auto bus = [&](uint32_t i) -> const ElectricalBusState& { return m_sim->Record(ElectricalBuses10[i]); };
    std::memcpy(r.dcBytes, e.dcBytes, sizeof r.dcBytes);
    r.dcSourceWord = e.dcSourceWord;
    std::memcpy(r.busSummary, e.busSummary, sizeof r.busSummary);
    // Record places 0, 1 and 2 take inputs 1, 2 and 0.
    const int order[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        const A320ElecInputs::Battery& dc = e.dc[order[i]];
        // At 17.5 or below the source counts as off. Voltage and current share the status, and
        // both numbers are still passed on.
        const int status = dc.voltage > 17.5 ? 0 : 1;
        r.sources[i].voltage = SdValue{static_cast<float>(dc.voltage), status};
        r.sources[i].current = SdValue{static_cast<float>(dc.current), status};
    }
    for (int i = 0; i < 4; ++i) {
        const A320ElecInputs::Rectifier& tr = e.rectifiers[i];
        // Only the unit's own byte decides here; a low voltage does not change the status.
        const int status = tr.ok != 0 ? 0 : 4;
        r.rectifiers[i].voltage = SdValue{static_cast<float>(tr.voltage), status};
        r.rectifiers[i].current = SdValue{static_cast<float>(tr.current), status};
    }
    r.contactorA = e.contactorA;
    r.contactorB = e.contactorB;
    r.essentialOnly = Flag(bus(6).powered != 0 && bus(0).powered == 0 && bus(1).powered == 0 &&
                           e.furtherContactor == 0 && !noseOnGround);
    r.contactor28 = e.contactors[2];
    r.inFlight = Flag(!noseOnGround);
    r.dcContactors[0] = e.dcContactors[0];
    r.dcContactors[1] = e.dcContactors[1];
}

// The target must have room for twelve entries, which are all rewritten on each call.
void EcamData::WriteSdSpoilers(SdSpoilerPair* pairs)
{
    const GenericFlightControlInputs& f = m_in.genericFctl;
    const bool pressurised[3] = {f.hydraulicPressure[0] >= 100.0, f.hydraulicPressure[1] >= 100.0,
                                 f.hydraulicPressure[2] >= 100.0};
    // With both demands above 1 the kind of spoiler no longer matters and each one with pressure
    // is shown. Below that the branches exclude each other, and a speed-brake demand above 0.5
    // comes before the ground spoilers.
    const bool bothOut = f.speedBrake > 1.0 && f.groundSpoiler > 1.0 && f.modeWord != 1;
    for (int i = 0; i < 12; ++i) {
        const bool available = pressurised[kSpoilerSystem[i]];
        uint8_t shown = 0;
        if (bothOut)
            shown = Flag(available);
        else if (f.speedBrake > 0.5)
            shown = Flag(available && kSpoilerKind[i] == 0);
        else if (f.groundSpoiler > 0.5)
            shown = Flag(available && kSpoilerKind[i] == 1);
        pairs[i].shown = shown;
        // Needs both the computer and the pressure: the first spoiler is normal only with computer
        // entry 3 in state 4 and the yellow system at 100 or more.
        pairs[i].normal = Flag(available && f.computerStates[kSpoilerComputer[i]] == 4);
    }
}

void EcamData::WriteSdFltCtl()
{
    SdFltCtlData& r = SdPageRecord<SdFltCtlData>(*m_sim);
    const GenericFlightControlInputs& f = m_in.genericFctl;
    // The case of the letter carries the pressure state, a capital for a system above 100, so the
    // letters have to be built before any surface is written.
    const char green = f.hydraulicPressure[0] > 100.0 ? 'G' : 'g';
    const char blue = f.hydraulicPressure[1] > 100.0 ? 'B' : 'b';
    const char yellow = f.hydraulicPressure[2] > 100.0 ? 'Y' : 'y';

    double v = 0.0;
    const bool elevatorValid = m_bus4.GetSignalValue(kSigElevator, &v, ARINC_DOUBLE);
    // The substitute for a missing signal lies within the normal range of -1 to 1, so only the
    // valid flags further down tell it from a real deflection.
    const float elevator = elevatorValid ? NormaliseSdSurface(v, 25.0) : kSurfaceInvalid;
    r.elevatorLeft.position = r.elevatorRight.position = elevator;
    SetLetters(r.elevatorLeft.letters, {blue, green});
    SetLetters(r.elevatorRight.letters, {green, yellow});

    // The inner ailerons follow at 0.75 unless drooped off at high speed.
    double cas = 0.0, flapSetting = 0.0;
    const bool casValid = m_bus1.GetSignalValue(kSigCas, &cas, ARINC_DOUBLE);
    // The setting is an integer signal and needs a variable of that type; it is widened to a
    // double afterwards.
    int32_t setting = 0;
    const bool settingValid = m_bus3.GetSignalValue(kSigFlapSetting, &setting, ARINC_INT32);
    flapSetting = setting;
    const bool anyComputer =
        f.computerStateFlags[0] != 0 || f.computerStateFlags[1] != 0 || f.computerStateFlags[2] != 0;
    // An unreadable setting is treated like setting 1 and gets the higher limit. At 120 m/s the
    // inner ailerons are therefore held at 0 with setting 2 but still move with setting 1.
    const double droopLimit = !settingValid || flapSetting == 1.0 ? kDroopOffCasFlapsUp : kDroopOffCas;
    // Without a valid airspeed or any active computer flag the inner ailerons keep following the
    // outer ones.
    const bool droopOff = anyComputer && casValid && cas > droopLimit;
    v = 0.0;
    const bool aileronValid = m_bus4.GetSignalValue(kSigAileron, &v, ARINC_DOUBLE);
    if (aileronValid) {
        // The right side mirrors the left: a deflection of 14 of 28 gives 0.5 and -0.5 outside,
        // and 0.375 and -0.375 inside.
        const float outer = NormaliseSdSurface(v, 28.0);
        r.aileronOuterLeft.position = outer;
        r.aileronOuterRight.position = -outer;
        r.aileronInnerLeft.position = droopOff ? 0.0f : 0.75f * outer;
        r.aileronInnerRight.position = droopOff ? 0.0f : -0.75f * outer;
    } else {
        r.aileronOuterLeft.position = r.aileronOuterRight.position = kSurfaceInvalid;
        r.aileronInnerLeft.position = r.aileronInnerRight.position = kSurfaceInvalid;
    }
    SetLetters(r.aileronOuterLeft.letters, {yellow, green});
    SetLetters(r.aileronInnerLeft.letters, {green, blue});
    SetLetters(r.aileronOuterRight.letters, {yellow, green});
    SetLetters(r.aileronInnerRight.letters, {green, blue});

    // The same variable serves several signals. Clearing it before each read keeps the aileron
    // value out of the stabiliser field if the read delivers nothing.
    v = 0.0;
    const bool stabiliserValid = m_bus4.GetSignalValue(kSigStabiliser, &v, ARINC_DOUBLE);
    r.stabiliser = static_cast<float>(v);
    SetLetters(r.stabiliserLetters, {blue, yellow, green});
    v = 0.0;
    const bool rudderValid = m_bus4.GetSignalValue(kSigRudder, &v, ARINC_DOUBLE);
    r.rudder = NormaliseSdSurface(v, 30.0);
    SetLetters(r.rudderLetters, {green, blue, yellow});
    r.rudderTrim = NormaliseSdSurface(f.rudderTrim, 30.0);
    r.pedal = NormaliseSdSurface(f.pedal, 30.0);
    // A computer counts as working only if its unit answers on the bus and its own state is 4.
    for (int i = 0; i < 5; ++i)
        r.computers[i] = Flag(UnitAlive(m_bus4, kFctlUnits[i]) && f.computerStates[i] == 4);
    r.elevatorValid[0] = r.elevatorValid[1] = Flag(elevatorValid);
    r.aileronValid[0] = r.aileronValid[1] = Flag(aileronValid);
    r.rudderValid = Flag(rudderValid);
    r.stabiliserValid = Flag(stabiliserValid);
    WriteSdSpoilers(r.spoilers);
    SetLetters(r.spoilerLetters, {green, blue, yellow});
}

void EcamData::WriteSdWheel()
{
    SdWheelData& r = SdPageRecord<SdWheelData>(*m_sim);
    ReadWheelInputs();
    GenericWheelInputs& g = m_in.genericWheel;
    for (uint32_t i = 0; i < 10; ++i) {
        const WheelOutRecord& out = m_sim->Record(WheelOutputs[i]);
        g.wheels[i].brakeTemperature = out.brakeTemperature;
        g.wheels[i].tyrePressure = out.tyrePressure;
        g.wheels[i].brakeApplied = out.brakeApplied;
    }
    g.autoBrakeActive = m_sim->Get(AutoBrakeActive);
    g.autoBrakeFault = m_sim->Get(AutoBrakeFault);
    // The gear computer publishes "not speed flag" and "unit failed".
    g.gearComputerSpeedFlag = m_sim->Get(LandingGearComputerOut[2]) != 0 ? 0 : 1;
    g.gearComputerFailed = m_sim->Get(LandingGearComputerOut[1]);
    const WheelInputs& w = m_in.wheel;
    WriteSdWheels(r.wheels, g.wheels, 10, nullptr, true);
    WriteSdLegs(r.legState, r.legStateTwo, false);
    WriteSdSpoilers(r.spoilers);
    // Sources 0 to 2 pass through unchanged and 3 is shown as 4. Any other source, 4 included,
    // leaves the mode in the record as it was; source 4 is reported by autoBrakeDecel instead.
    switch (w.autoBrakeDemandSource) {
    case 0:
    case 1:
    case 2: r.autoBrakeMode = w.autoBrakeDemandSource; break;
    case 3: r.autoBrakeMode = 4; break;
    default: break;
    }
    r.autoBrakeActive = g.autoBrakeActive;
    // Source 4 counts only with all gears on the ground and no fault in normal braking.
    r.autoBrakeDecel = Flag(w.autoBrakeDemandSource == 4 && m_ctx.allGearsOnGround && w.normBrakeFault == 0);
    r.gearComputerNotSpeed = Flag(g.gearComputerSpeedFlag == 0);
    r.zero = 0;
    r.gearComputerFailed = g.gearComputerFailed;
    r.autoBrakeFault = g.autoBrakeFault;
    r.normBrakeFault = w.normBrakeFault;
}

void EcamData::WriteSdBleed()
{
    SdBleedData& r = SdPageRecord<SdBleedData>(*m_sim);
    const GenericAirInputs& a = m_in.genericAir;
    for (int i = 0; i < 9; ++i) {
        r.entries[i].values[0] = static_cast<float>(a.bleed[i].values[0]);
        r.entries[i].values[1] = static_cast<float>(a.bleed[i].values[1]);
        // Only the sign of the third value reaches the page; 0 itself counts as not above.
        r.entries[i].thirdAboveZero = Flag(a.bleed[i].values[2] > 0.0);
    }
    // The index is the record's place and the entry is the input's: place 0 takes duct 3, and
    // place 7 takes duct 5.
    constexpr int kDuctOrder[8] = {3, 2, 0, 1, 7, 6, 4, 5};
    for (int i = 0; i < 8; ++i)
        r.ducts[i] = static_cast<float>(a.ducts[kDuctOrder[i]]);
    for (int n = 0; n < 2; ++n) {
        r.engines[n].temperature = a.engineBleedTemperature[n];
        r.engines[n].pressure = a.engineBleedPressure[n];
        // The limit here is 275 but 300 in WriteSdCond, so an engine bleed at 290 is low on that
        // page and not on this one.
        r.engines[n].temperatureLow = Flag(a.engineBleedTemperature[n] < 275.0f);
        r.engines[n].pressureHigh = Flag(a.engineBleedPressure[n] > kBleedHighPressure);
    }
    // A valve between positions shows 10; the cross-line valves 2, 3 and 5
    // have their own open and shut states.
    for (int i = 0; i < 9; ++i) {
        const bool set = a.valveActual[i] != 0;
        // Both bytes are reduced to yes or no before they are compared, so differing non-zero
        // values do not count as a valve in motion. With command and position both set, valve 0
        // gives 1 and valve 2 gives 3.
        if ((a.valveCommanded[i] != 0) != set)
            r.valves[i] = 10;
        else if (i == 2 || i == 3 || i == 5)
            r.valves[i] = set ? 3 : 4;
        else
            r.valves[i] = set ? 1 : 2;
    }
    // The highest index read from here is 16, so the input group needs at least 17 bytes.
    const uint8_t* group = m_in.pressurisation.group;
    std::memcpy(r.groupBytes8to11, group + 8, sizeof r.groupBytes8to11);
    // Needs both main gears; the nose gear is left out, unlike in the flags that use all gears.
    r.mainGearsOnGround = Flag(m_sim->Get(OnGroundLeft) != 0 && m_sim->Get(OnGroundRight) != 0);
    r.engineRunning[0] = m_sim->Get(Engine1Running);
    r.engineRunning[1] = m_sim->Get(Engine2Running);
    r.groupBytes15and16[0] = group[15];
    r.groupBytes15and16[1] = group[16];
}

void EcamData::WriteSdCond()
{
    SdCondData& r = SdPageRecord<SdCondData>(*m_sim);
    const GenericAirInputs& a = m_in.genericAir;
    const bool valid = m_in.generic.conditioningValid != 0;
    for (int i = 0; i < 6; ++i)
        r.zoneTemperatures[i] = valid ? static_cast<float>(m_in.generic.zoneTemperatures[i]) : -1.0f;
    r.valid = m_in.generic.conditioningValid;
    for (int i = 0; i < 9; ++i) {
        // Only the temperature is replaced when the data is not valid; the trim value is passed on
        // in either case.
        r.ducts[i].temperature = valid ? static_cast<float>(a.ductTemperatures[i]) : -1.0f;
        r.ducts[i].trim = static_cast<float>(a.trims[i]);
    }
    for (int n = 0; n < 2; ++n) {
        r.engines[n].temperature = a.engineBleedTemperature[n];
        r.engines[n].pressure = a.engineBleedPressure[n];
        r.engines[n].temperatureLow = Flag(a.engineBleedTemperature[n] < 300.0f);
        r.engines[n].pressureHigh = Flag(a.engineBleedPressure[n] > kBleedHighPressure);
    }
    for (int i = 0; i < 3; ++i)
        r.floats[i] = static_cast<float>(a.conditioningFloats[i]);
    r.bytes[0] = a.conditioningBytes[0];
    r.bytes[1] = a.conditioningBytes[1];
    r.groupByte12 = m_in.pressurisation.group[12];
    // At most one of the three flags is set, and a mode other than 7, 0 or 1 leaves them all at 0.
    r.modeIs[0] = Flag(a.conditioningMode == 7);
    r.modeIs[1] = Flag(a.conditioningMode == 0);
    r.modeIs[2] = Flag(a.conditioningMode == 1);
}

void EcamData::WriteSdHyd()
{
    SdHydData& r = SdPageRecord<SdHydData>(*m_sim);
    const GenericHydInputs& h = m_in.genericHyd;
    const bool running[2] = {m_sim->Get(Engine1Running) != 0, m_sim->Get(Engine2Running) != 0};
    r.engineRunning[0] = Flag(running[0]);
    r.engineRunning[1] = Flag(running[1]);
    // The pump flags first, then what is derived from them, all of this step.
    auto pumpRunning = [&](int p) { return Flag(h.pumps[p].on != 0 && running[p < 2 ? 0 : 1]); };
    for (int s = 0; s < 3; ++s) {
        r.systems[s].pumpRunning = pumpRunning(s);
        r.systems[s].pumpSecond = h.pumps[s].second;
    }
    r.pump3Running = pumpRunning(3);
    r.pump3Second = h.pumps[3].second;
    for (int s = 0; s < 3; ++s) {
        SdHydSystem& out = r.systems[s];
        const GenericHydInputs::System& in = h.systems[s];
        // Exactly 100 counts as normal; below it the flag clears and the pressure reading gets
        // status 4.
        const bool pressureNormal = in.pressure >= 100.0;
        out.pressureNormal = Flag(pressureNormal);
        out.bytes12[0] = in.bytes[0];
        out.bytes12[1] = in.bytes[1];
        out.bytes567[0] = in.bytes[2];
        out.bytes567[1] = in.bytes[3];
        out.bytes567[2] = in.bytes[4];
        out.reservoirNormal = Flag(in.reservoir > 1.0);
        // Reads the fields filled just above and in the first loop, so it must stay after both. It
        // is set for a pump that runs with its second flag clear while the system's third input
        // byte is set.
        out.pumpLow = Flag(out.bytes567[0] != 0 && out.pumpRunning != 0 && out.pumpSecond == 0);
        out.pressureNormalCopies[0] = out.pressureNormalCopies[1] = out.pressureNormal;
        out.pressure = SdValue{static_cast<float>(in.pressure), pressureNormal ? 0 : 4};
        out.reservoir = static_cast<float>(in.reservoir);
        out.reservoirStatus = 0;
    }
    // The single fields from here on are copies of system 0 and must follow the loop, or they
    // would show the previous step.
    r.system0Pressure = r.systems[0].pressureNormal;
    r.zero = 0;
    r.powerTransfer = h.powerTransfer;
    r.system0Reservoir = r.systems[0].reservoirNormal;
    // The same rule as for the other pumps, applied to pump 3, with the power transfer taking the
    // place of the input byte.
    r.powerTransferLow = Flag(r.powerTransfer != 0 && r.pump3Running != 0 && r.pump3Second == 0);
    r.system0PressureCopies[0] = r.system0PressureCopies[1] = r.system0Pressure;
    // The target is an array of bytes, so the reservoir number goes over in raw form and the array
    // must not be larger than that number.
    std::memcpy(r.reservoirCopy, &r.systems[0].reservoir, sizeof r.reservoirCopy);
    r.reservoirStatusCopy = r.systems[0].reservoirStatus;
}
