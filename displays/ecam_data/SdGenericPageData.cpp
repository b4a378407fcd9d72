// The page-data operations of the generic (wide-body) SD page set: ENGINE,
// FUEL, DOOR, C/B and CRUISE; the set shares CAB PRESS, APU and STATUS with
// the A320 set.
#include <cstring>

#include "displays/ecam_data/EcamData.h"
#include "engines/SimFields.h"
#include "flightmodel/SimFields.h"
#include "foundation/InopSystem.h"

namespace {
// These unit numbers are indexed by engine, so entry 0 belongs to the engine that the loops below
// call n = 0.
constexpr int kBus3Engine[2] = {54, 55};
constexpr int kSigN2 = 61, kSigVibN1 = 65, kSigVibN2 = 66, kSigOilTemperature = 67, kSigOilPressure = 68;
constexpr int kSigOilQuantity = 69, kSig74 = 74;
constexpr int kFuelUnit = 41;
constexpr int kSigFmu270 = 101, kSigFmu272 = 103;
// Tank quantity signals in the record's tank order.
constexpr int kTankSignals[8] = {92, 93, 94, 98, 99, 100, 95, 97};
// Both the cruise page inputs and these limits are used without any conversion, so a limit has to
// stay in the unit its pressurisation input arrives in.
constexpr double kCabinAltAdvisory = 2910.84, kVsAdvisory = 9.1441, kDeltaPAdvisory = 61017.67;

uint8_t Flag(bool b)
{
    return b ? 1 : 0;
}
} // namespace

// Dispatches on the page id: the matching writer fills the page's data area in the shared SdOutput
// record, then the page code goes into that record's header. The ids are not the codes; id 8, for
// instance, gives code 12 and id 14 gives code 18. The code is held by reference, so each
// assignment below writes straight into the record.
void EcamData::WriteSdPageGeneric(int genericId)
{
    int32_t& code = *reinterpret_cast<int32_t*>(m_sim->Record(SdOutput).header + kSdPageCodeOffset);
    switch (genericId) {
    case 2:
        WriteSdEngine();
        code = kSdCodeEngine;
        break;
    // No code is assigned in this case, unlike its neighbours; only the writer runs.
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
    // The wide-body BLEED, HYD, COND, WHEEL and F/CTL sources are not
    // modelled: their pages get their code and the data area as it stands.
    case 3: code = 7; break;
    case 5:
        WriteSdElecAc();
        code = 9;
        break;
    case 6:
        WriteSdElecDc();
        code = 10;
        break;
    case 7: code = 11; break;
    case 10: code = kSdCodeCond; break;
    case 12: code = 16; break;
    case 13: code = 17; break;
    // Any id without a case of its own, including zero and negative ones, ends up on the cruise
    // page, so an unknown id still gives a complete page.
    default:
        WriteSdCruise();
        code = kSdCodeCruiseGeneric;
        break;
    }
}

// Fills the fuel page from three sources: simulator fields, bus 3 signals of the fuel unit, and
// the generic area inputs. Whether the fuel unit is alive decides between real values and fixed
// stand-by values for the codes and the second group of discretes.
void EcamData::WriteSdFuel()
{
    SdFuelData& r = SdPageRecord<SdFuelData>(*m_sim);
    const GenericAreaInputs& g = m_in.generic;
    const bool alive = UnitAlive(m_bus3, kFuelUnit);
    r.engineRunning[0] = m_sim->Get(Engine1Running);
    r.engineRunning[1] = m_sim->Get(Engine2Running);
    r.areaBytes[0] = Flag(g.fuelBytes[0] != 0);
    r.areaBytes[1] = Flag(g.fuelBytes[1] != 0);
    // These three discretes are read whatever the state of the unit, whereas the group further
    // down is read only while it is alive.
    r.fmu272Discretes[0] = m_bus3.GetDiscrete(kSigFmu272, 3, kFuelUnit, 0);
    r.fmu272Discretes[1] = m_bus3.GetDiscrete(kSigFmu272, 4, kFuelUnit, 0);
    r.fmu270Discrete4 = m_bus3.GetDiscrete(kSigFmu270, 4, kFuelUnit, 0);
    if (alive) {
        // Just these eight entries are taken from the inputs; entries 3 to 5 are not written in
        // this branch and stay as the record holds them.
        for (int k : {0, 1, 2, 6, 7, 8, 9, 10})
            r.codes[k] = g.fuelCodes[k];
    } else {
        // With the unit dead every entry, including 3 to 5, is set to 5.
        for (int32_t& c : r.codes)
            c = 5;
    }
    float total = 0.0f;
    for (int n = 0; n < 2; ++n) {
        r.fuelUsed[n] = FuelUsed(n);
        // An engine whose value is not valid is left out of the sum. With 1200 valid on one side
        // and an invalid 900 on the other the total is 1200; with both invalid it is 0.
        if (r.fuelUsed[n].status == 0)
            total += r.fuelUsed[n].value;
    }
    r.fuelUsedTotal = total;
    r.spare76 = 0.0f;
    r.spare80[0] = r.spare80[1] = 0;
    for (int k = 0; k < 8; ++k) {
        double v = 0.0;
        const bool valid = ReadSignal(m_bus3, kFuelUnit, kTankSignals[k], 0, v);
        // The quantity is cut down to a whole ten, not rounded: 1239.7 becomes 123 after the
        // division and the cast, then 1230. The result of the read only sets the status, 0 for
        // valid and 1 otherwise; the value is stored in both cases.
        r.tanks[k] = SdValue{static_cast<float>(static_cast<long long>(v / 10.0) * 10), valid ? 0 : 1};
    }
    // The temperatures carry no validity of their own here, so their status is fixed at 0.
    for (int t = 0; t < 3; ++t)
        r.temperatures[t] = SdValue{static_cast<float>(g.fuelTemperatures[t]), 0};
    if (alive) {
        r.fmu272Discretes56[0] = m_bus3.GetDiscrete(kSigFmu272, 5, kFuelUnit, 0);
        r.fmu272Discretes56[1] = m_bus3.GetDiscrete(kSigFmu272, 6, kFuelUnit, 0);
        r.fmu270Discretes56[0] = m_bus3.GetDiscrete(kSigFmu270, 5, kFuelUnit, 0);
        r.fmu270Discretes56[1] = m_bus3.GetDiscrete(kSigFmu270, 6, kFuelUnit, 0);
        r.fmu272Discrete7 = m_bus3.GetDiscrete(kSigFmu272, 7, kFuelUnit, 0);
    } else {
        // A dead unit gives 3 in both pairs, in place of a value read from the bus.
        r.fmu272Discretes56[0] = r.fmu272Discretes56[1] = 3;
        r.fmu270Discretes56[0] = r.fmu270Discretes56[1] = 3;
    }
    r.areaWords[0] = g.fuelWords[0];
    r.areaWords[1] = g.fuelWords[1];
}

// Fills the cruise page, which WriteSdPageGeneric also uses as its fallback. Engine values come
// from the bus through ReadEngineValue, cabin values from the pressurisation inputs, where this
// method itself picks the advisory status.
void EcamData::WriteSdCruise()
{
    SdCruiseData& r = SdPageRecord<SdCruiseData>(*m_sim);
    const GenericAreaInputs& g = m_in.generic;
    const PressurisationInputs& p = m_in.pressurisation;
    r.pageModeZero = Flag(g.enginePageMode == 0);
    for (int n = 0; n < 2; ++n) {
        r.fuelUsed[n] = FuelUsed(n);
        SdValue oil = ReadEngineValue(n, kSigOilQuantity);
        // The level check runs only on a valid reading, so a status that already reports a failed
        // read is not overwritten by a level status.
        if (oil.status == 0)
            oil.status = LevelBelow(oil.value, 3.0, 3.1);
        r.oil[n].oilQuantity = oil;
        // The pointers and the signal numbers form two parallel lists, so that one loop can fill
        // three separately named fields. Reordering one list without the other would put a
        // vibration value in the wrong field.
        SdValue* vib[3] = {&r.vibration[n].n1, &r.vibration[n].n2, &r.vibration[n].signal74};
        const int signals[3] = {kSigVibN1, kSigVibN2, kSig74};
        for (int i = 0; i < 3; ++i) {
            *vib[i] = ReadEngineValue(n, signals[i]);
            if (vib[i]->status == 0)
                vib[i]->status = LevelAbove(vib[i]->value, 0.9, 0.7);
        }
    }
    // All six zones share one validity byte: when it is zero each of them shows -1, whatever the
    // inputs contain.
    for (int i = 0; i < 6; ++i)
        r.zoneTemperatures[i] = g.conditioningValid != 0 ? static_cast<float>(g.zoneTemperatures[i]) : -1.0f;
    r.conditioningValid = g.conditioningValid;
    r.value1 = static_cast<float>(p.value1);
    // The comparison is strict, so an altitude exactly at the limit still has status 0.
    r.cabinAltitude =
        SdValue{static_cast<float>(p.cabinAltitude), p.cabinAltitude > kCabinAltAdvisory ? Advisory(4) : 0};
    // The limit applies in both directions: 9.5 and -9.5 both give the advisory, while 9.0 and
    // -9.0 give 0.
    r.cabinVerticalSpeed =
        SdValue{static_cast<float>(p.cabinVerticalSpeed),
                p.cabinVerticalSpeed > kVsAdvisory || p.cabinVerticalSpeed < -kVsAdvisory ? Advisory(4) : 0};
    r.deltaP = SdValue{static_cast<float>(p.deltaP), p.deltaP > kDeltaPAdvisory ? Advisory(4) : 0};
    r.one = 1;
    // The input says automatic and the record says manual, hence the inversion.
    r.manualMode = Flag(p.automaticMode == 0);
    r.modeWord = p.modeWord;
}

// Grades the oxygen pressure against limits that must run from high to low. With limits of 1000,
// 600 and 400, for example, 1000 gives 0, 700 gives 3, 500 gives 4 and 400 gives 5. Only the first
// comparison includes its limit; a pressure that passes none keeps the initial 5.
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
    // The advisory form is applied only above the second limit, so with descending limits just the
    // statuses 0 and 3 can be changed by it; 4 and 5 come back as they are.
    if (p > d.oxygenLimits[1] && advisory != 0)
        status = Advisory(status);
    return status;
}

// Fills the door page. The block copies take their length from the destination array, so a change
// to the size of a record field must be matched in the input it is copied from.
void EcamData::WriteSdDoor()
{
    SdDoorData& r = SdPageRecord<SdDoorData>(*m_sim);
    const DoorInputs& d = m_in.doors;
    const GenericAreaInputs& g = m_in.generic;
    // The speed is copied as raw bytes, without the conversion to float that the cruise page
    // makes, so the record field must have the same representation as the input.
    std::memcpy(r.cabinVerticalSpeed, &m_in.pressurisation.cabinVerticalSpeed, sizeof r.cabinVerticalSpeed);
    r.oxygen = SdValue{static_cast<float>(d.oxygenPressure), OxygenStatus(d, g.oxygenAdvisory)};
    std::memcpy(r.doorOpen, g.doorOpen, sizeof r.doorOpen);
    std::memcpy(r.doorSecond, g.doorSecond, sizeof r.doorSecond);
    r.allGearsOnGround = Flag(m_ctx.allGearsOnGround);
    // This flag uses the fourth limit, which OxygenStatus does not look at, and can be set only
    // with all gears on the ground.
    r.lowOxygenOnGround = Flag(m_ctx.allGearsOnGround && d.oxygenPressure < d.oxygenLimits[3]);
}

// Fills the engine page, one pass of the loop per engine. N2 has to be read first in each pass,
// because the start valve and the ignition further down depend on it.
void EcamData::WriteSdEngine()
{
    SdEngineData& r = SdPageRecord<SdEngineData>(*m_sim);
    const GenericAreaInputs& g = m_in.generic;
    const bool ignStart = m_in.genericIgnStart != 0;
    // The two inputs go to the even slots and the odd slots are held at zero.
    r.engineValues[0] = static_cast<float>(g.engineValues[0]);
    r.engineValues[1] = 0.0f;
    r.engineValues[2] = static_cast<float>(g.engineValues[1]);
    r.engineValues[3] = 0.0f;
    for (int n = 0; n < 2; ++n) {
        const EngineRecord& engine = m_sim->Record(EngineRecords[static_cast<uint32_t>(n)]);
        SdValue n2 = ReadEngineValue(n, kSigN2);
        // A valid N2 below 2.0 is given status 1, so the high limits are checked only from 2.0
        // upwards.
        if (n2.status == 0)
            n2.status = n2.value < 2.0f ? 1 : LevelAbove(n2.value, 115.0, 108.0);
        r.n2[n] = n2;
        r.fuelUsed[n] = FuelUsed(n);

        SdEngineOil& oil = r.oil[n];
        oil.quantity = ReadEngineValue(n, kSigOilQuantity);
        if (oil.quantity.status == 0)
            oil.quantity.status = LevelBelow(oil.quantity.value, 3.0, 3.1);
        oil.pressure = ReadEngineValue(n, kSigOilPressure);
        // The low limit applies only to a running engine. With the engine stopped it is zero, so a
        // pressure of 0 is not below it and does not count as low.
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
        // The valve is shown open only during a start and until N2 reaches 50: at 49 it is open,
        // at 50 closed, even if the start flag is still set.
        r.startValveOpen[n] = Flag(engine.starting != 0 && n2.value < 50.0f);
        // The start display also appears before any start, as soon as ignition start is selected
        // and this engine is not running.
        r.startShown[n] = Flag(engine.starting != 0 || (ignStart && engine.running == 0));
        // Each start uses the other igniter.
        if (m_engineStartLatch[n].Set(engine.starting != 0).IsRisingEdge())
            m_ignitionChannel[n] = m_ignitionChannel[n] == 1 ? 2 : 1;
        // Ignition is blank unless ignition start is selected and N2 is at least 2.0. After that a
        // non-zero input byte gives 4, and otherwise the channel in use is shown: N2 at 20 with a
        // zero byte and channel 2 gives 2.
        if (!ignStart || n2.value < 2.0f)
            r.ignition[n] = 0;
        else
            r.ignition[n] = g.ignitionBytes[n] != 0 ? 4 : m_ignitionChannel[n];
    }
    r.pageModeZero = Flag(g.enginePageMode == 0);
}

// The page data area is handed straight to the inop system, which supplies the content. Without
// one the area stays as it is, though WriteSdPageGeneric still sets the page code.
void EcamData::WriteSdCb()
{
    if (m_inop != nullptr)
        m_inop->GetMemoArea(SdPageData(*m_sim), 400);
}

// Fills the AC electrical page: a bit word for the bus sources, the ground row, the contactors,
// four generator boxes and the drive overlay. The nose gear alone decides between ground and
// flight here.
void EcamData::WriteSdElecAc()
{
    SdElecAcData& r = SdPageRecord<SdElecAcData>(*m_sim);
    const GenericElecInputs& e = m_in.genericElec;
    const bool noseOnGround = m_sim->Get(OnGroundNose) != 0;
    auto bus = [&](uint32_t i) -> const ElectricalBusState& { return m_sim->Record(ElectricalBuses10[i]); };

    // Which source feeds AC bus 1 and AC bus 2, and the two tie contactors.
    constexpr uint16_t kBus1Bits[5] = {0x0001, 0x0010, 0x0100, 0x0400, 0x0004};
    // Both tables are indexed by the bus's supply source. The value 0x0400 appears in each: bus 1
    // on source 3 and bus 2 on source 0 set the same bit.
    constexpr uint16_t kBus2Bits[5] = {0x0400, 0x0020, 0x0200, 0x0002, 0x0008};
    uint16_t word = 0;
    if (e.contactorA != 0)
        word |= 0x40;
    if (e.contactorB != 0)
        word |= 0x80;
    const int source1 = bus(0).supplySource, source2 = bus(1).supplySource;
    // The range test protects the table index, and a source outside 0 to 4 simply adds no bit.
    // With contactor A set, bus 1 on source 1 and bus 2 on source 3 the word is 0x0040 + 0x0010 +
    // 0x0002 = 0x0052.
    if (source1 >= 0 && source1 <= 4)
        word |= kBus1Bits[source1];
    if (source2 >= 0 && source2 <= 4)
        word |= kBus2Bits[source2];
    r.sourceWord = static_cast<int16_t>(word);
    std::memcpy(r.busSummary, e.busSummary, sizeof r.busSummary);
    r.apuGenerator = m_in.apu.generatorByte;
    const A320ElecInputs::AcSource& external = e.ac[2];
    // The line byte alone is not enough: voltage and frequency must both be above 100, and exactly
    // 100 does not count.
    r.externalPower = Flag(external.lineByte != 0 && external.voltage > 100.0 && external.frequency > 100.0);
    // The digits in these field names count the row from one while the array counts from zero: 42
    // stands for entries 3 and 1, and 34 for entries 2 and 3. Off the ground the whole row is
    // zero.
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
    // Set only in flight, with bus 6 powered, buses 0 and 1 both dead and the further contactor at
    // zero. WriteSdElecDc has the same condition, and the two must stay alike or the AC and DC
    // pages will disagree.
    const uint8_t essentialOnly = Flag(bus(6).powered != 0 && bus(0).powered == 0 && bus(1).powered == 0 &&
                                       e.furtherContactor == 0 && !noseOnGround);
    r.essentialOnly[0] = r.essentialOnly[1] = essentialOnly;
    for (int i = 0; i < 4; ++i) {
        WriteSdGeneratorBox(r.generators[i], e.ac[i]);
        // Assigned after the shared box writer has run, so this is the value that remains in the
        // field.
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

// Fills the DC electrical page from the same inputs as the AC page, with sources and rectifiers
// each given one status for both voltage and current.
void EcamData::WriteSdElecDc()
{
    SdElecDcData& r = SdPageRecord<SdElecDcData>(*m_sim);
    const GenericElecInputs& e = m_in.genericElec;
    const bool noseOnGround = m_sim->Get(OnGroundNose) != 0;
    auto bus = [&](uint32_t i) -> const ElectricalBusState& { return m_sim->Record(ElectricalBuses10[i]); };
    std::memcpy(r.dcBytes, e.dcBytes, sizeof r.dcBytes);
    r.dcSourceWord = e.dcSourceWord;
    std::memcpy(r.busSummary, e.busSummary, sizeof r.busSummary);
    // The record keeps the sources in another order than the inputs: its slots 0, 1 and 2 take
    // inputs 1, 2 and 0.
    const int order[3] = {1, 2, 0};
    for (int i = 0; i < 3; ++i) {
        const A320ElecInputs::Battery& dc = e.dc[order[i]];
        // The voltage decides for the current as well: at 17.5 or less both get status 1, however
        // large the current is.
        const int status = dc.voltage > 17.5 ? 0 : 1;
        r.sources[i].voltage = SdValue{static_cast<float>(dc.voltage), status};
        r.sources[i].current = SdValue{static_cast<float>(dc.current), status};
    }
    for (int i = 0; i < 4; ++i) {
        const A320ElecInputs::Rectifier& tr = e.rectifiers[i];
        // A rectifier is judged by its own flag and not by its voltage, and its failed status is 4
        // where a source has 1.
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
