// The page-data operations of the A320 SD pages: each writes its page code
// and fills the page-data area from the shared block, the signal bus and the
// system source areas, with a display status beside each value.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "display_computers/ecam/EcamData.h"
#include "foundation/InopSystem.h"
#include "foundation/NumericHelpers.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
// Source numbers handed to ReadSignal on m_bus3, indexed by the zero-based engine number.
constexpr int kBus3Engine[2] = {54, 55};
constexpr int kSigFuelUsed = 64, kSigVibN1 = 65, kSigVibN2 = 66, kSigOilPressure = 68, kSigOilQuantity = 69;
constexpr int kSig74 = 74;
constexpr double kPsiPerBar = 14.504;
constexpr double kBleedHighPressure = 27578.6; // Pa, 4 psi

// Cabin values: advisory latch limits, amber and red limits (SI units).
constexpr double kCabinAltAdvisoryOn = 2682.24, kCabinAltAdvisoryOff = 2621.28;
constexpr double kCabinAltAmberA320 = 30175.2, kCabinAltAmber = 2910.84, kCabinAltRed = 2910.84;
// Two limits form a latch: above 10341.98 Pa (about 1.5 psi) it can set, below 6963.60 Pa (about
// 1.0 psi) it clears, and between them it keeps its state, so a value hovering at one limit does
// not make the advisory flicker.
constexpr double kDeltaPAdvisoryOn = 10341.98, kDeltaPAdvisoryOff = 6963.60;
constexpr double kDeltaPAmberA320 = 58604.54, kDeltaPAmber = 61017.67, kDeltaPAmberLow = -2757.86;
// In ft/min, 9.144 m/s is 1800 and 8.128 m/s is 1600.
constexpr double kVsAdvisoryOn = 9.144, kVsAdvisoryOff = 8.128;
constexpr double kVsAmberA320 = 10.16, kVsAmber = 9.1441;

// 3 and 20 standard atmospheres of 101325 Pa.
constexpr double kTyreLow = 303975.0, kTyreHigh = 2026500.0; // Pa
// Subtracted per wheel before display and status checks, so six equal inputs show six different
// temperatures: 305 on the first wheel becomes 300.
constexpr double kBrakeOffsets[6] = {5.0, 12.0, 1.0, 8.2, 9.3, 10.3};
constexpr double kYellowBrakePsi = 1750.0;

// Maps a tank's code to a display status. Codes 0 and 4 and unknown ones share the default 6.
int FuelTankStatus(int code)
{
    switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 5;
    case 5: return 4;
    default: return 6;
    }
}

// Not interchangeable with FuelTankStatus: code 0 gives 4 here but 6 there, and code 2 gives 3
// here but 1 there.
int FuelTemperatureStatus(int code)
{
    switch (code) {
    case 1: return 0;
    case 2:
    case 5: return 3;
    case 0:
    case 3: return 4;
    default: return 6;
    }
}

// Page flags are stored as exactly 0 or 1, whatever non-zero value the source had.
uint8_t Flag(bool b)
{
    return b ? 1 : 0;
}
} // namespace

// An advisory blinks: 6 while the flash byte is set, the given status else.
int EcamData::Advisory(int status) const
{
    return m_sim->Get(BlinkPhase30) != 0 ? 6 : status;
}

// A failed read is marked with status 1. Callers that grade the value test for status 0 first
// where that mark has to survive, as the vibration code does.
SdValue EcamData::ReadEngineValue(int engine, int signal)
{
    double v = 0.0;
    const bool valid = ReadSignal(m_bus3, kBus3Engine[engine], signal, engine, v);
    return SdValue{static_cast<float>(v), valid ? 0 : 1};
}

// Truncates to whole tens: 1237.8 becomes 123 and then 1230. The status depends on the value alone
// and not on the result of the read, so anything under 10, including the initial 0, gets status 1.
SdValue EcamData::FuelUsed(int engine)
{
    double v = 0.0;
    ReadSignal(m_bus3, kBus3Engine[engine], kSigFuelUsed, engine, v);
    return SdValue{static_cast<float>(static_cast<long long>(v / 10.0) * 10), v >= 10.0 ? 0 : 1};
}

// Fills the data area for the requested page and then stores the page code in the header, so the
// code follows the data it describes.
void EcamData::WriteSdPage(int pageCode)
{
    // A reference straight into the header bytes of the output record, so the assignment at the
    // end is the actual write.
    int32_t& code = *reinterpret_cast<int32_t*>(m_sim->Record(SdOutput).header + kSdPageCodeOffset);
    switch (pageCode) {
    // Returns without reaching the common store, because WriteSdPress picks between two codes by
    // aircraft type and writes the header itself.
    case kSdCodePress: WriteSdPress(); return;
    case kSdCodeApu: WriteSdApu(); break;
    case kSdCodeStatus: WriteSdStatus(); break;
    case kSdCodeElecA320: WriteSdA320Elec(); break;
    case kSdCodeFuelA320: WriteSdA320Fuel(); break;
    case kSdCodeHydA320: WriteSdA320Hyd(); break;
    case kSdCodeCondA320: WriteSdA320Cond(); break;
    case kSdCodeDoorA320: WriteSdA320Door(); break;
    case kSdCodeWheelA320: WriteSdA320Wheel(); break;
    case kSdCodeFctlA320: WriteSdA320FltCtl(); break;
    case kSdCodeBleedA320: WriteSdA320Bleed(); break;
    case kSdCodeEngineA320: WriteSdA320Engine(); break;
    // An unknown code gets the cruise data, and the code is replaced as well so that header and
    // data still agree.
    default:
        WriteSdA320Cruise();
        pageCode = kSdCodeCruiseA320;
        break;
    }
    code = pageCode;
}

// Shared by the pressure, cruise and door pages. The three advisory latches are members, so they
// carry over from call to call and from one of these pages to another.
void EcamData::WriteSdPressureBlock(SdPressureBlock& block)
{
    const PressurisationInputs& p = m_in.pressurisation;
    const bool a320 = m_ctx.isA320;
    block.value1 = static_cast<float>(p.value1);

    // The advisory is written first, then amber, then red.
    if (p.cabinAltitude > kCabinAltAdvisoryOn)
        m_cabinAltitudeAdvisory = true;
    else if (p.cabinAltitude < kCabinAltAdvisoryOff)
        m_cabinAltitudeAdvisory = false;
    // While latched, the status alternates between 6 and 0 with the flash byte. The limit checks
    // that follow overwrite it, so a value beyond a limit shows steadily.
    int status = m_cabinAltitudeAdvisory ? Advisory(0) : 0;
    if (p.cabinAltitude > (a320 ? kCabinAltAmberA320 : kCabinAltAmber))
        status = 4;
    if (p.cabinAltitude > kCabinAltRed)
        status = 5;
    block.cabinAltitude = SdValue{static_cast<float>(p.cabinAltitude), status};

    // The latch follows the signed rate, so it sets on a climb in cabin altitude and a descent
    // clears it.
    if (p.cabinVerticalSpeed > kVsAdvisoryOn)
        m_cabinVsAdvisory = true;
    else if (p.cabinVerticalSpeed < kVsAdvisoryOff)
        m_cabinVsAdvisory = false;
    status = m_cabinVsAdvisory ? Advisory(0) : 0;
    // Takes the magnitude, unlike the latch above: at -11 m/s the latch is clear, yet the status
    // is 4 on every type.
    if (std::fabs(p.cabinVerticalSpeed) > (a320 ? kVsAmberA320 : kVsAmber))
        status = 4;
    block.cabinVerticalSpeed = SdValue{static_cast<float>(p.cabinVerticalSpeed), status};

    // The phase matters for setting only. A latch set during landing stays on in later phases
    // until the pressure drops below the lower limit.
    if (p.deltaP > kDeltaPAdvisoryOn && m_sim->Get(EcamFlightPhase) == ToUnderlying(EcamPof::Landing))
        m_deltaPAdvisory = true;
    else if (p.deltaP < kDeltaPAdvisoryOff)
        m_deltaPAdvisory = false;
    status = m_deltaPAdvisory ? Advisory(0) : 0;
    // Bounded on both sides: too high a difference and a negative one below about -0.4 psi both
    // give 4.
    if (p.deltaP > (a320 ? kDeltaPAmberA320 : kDeltaPAmber) || p.deltaP < kDeltaPAmberLow)
        status = 4;
    block.deltaP = SdValue{static_cast<float>(p.deltaP), status};
}

// Serves both A320 and other types from one record. The final store writes the page code, which
// WriteSdPage leaves to this method.
void EcamData::WriteSdPress()
{
    SdPressData& r = SdPageRecord<SdPressData>(*m_sim);
    const PressurisationInputs& p = m_in.pressurisation;
    WriteSdPressureBlock(r.cabin);
    // Derived by inversion: manual is shown whenever the automatic mode value is zero.
    r.manualMode = Flag(p.automaticMode == 0);
    r.modeWord = p.modeWord;
    r.value3 = static_cast<float>(p.value3);
    r.value2 = static_cast<float>(p.value2);
    r.packs[0] = p.group[12];
    r.packs[1] = p.group[13];
    if (m_ctx.isA320) {
        // Source index for each of the nine display bytes. The order is that of the destination,
        // so changing it moves values to other symbols.
        const int bytes[9] = {2, 3, 4, 5, 6, 7, 1, 21, 19};
        for (int i = 0; i < 9; ++i)
            r.groupBytes[i] = p.group[bytes[i]];
    } else {
        // Other types supply six bytes, which go to positions 3 to 8. Positions 0 to 2 are not
        // written on this path.
        const int bytes[6] = {20, 6, 22, 1, 21, 19};
        for (int i = 0; i < 6; ++i)
            r.groupBytes[3 + i] = p.group[bytes[i]];
    }
    // The length comes from the destination, so the group array has to hold at least that many
    // bytes from index 24 on.
    std::memcpy(r.groupTail, &p.group[24], sizeof r.groupTail);
    r.groupByte14 = p.group[14];
    *reinterpret_cast<int32_t*>(m_sim->Record(SdOutput).header + kSdPageCodeOffset) =
        m_ctx.isA320 ? kSdCodePressA320 : kSdCodePress;
}

// Combines engine values, zone temperatures and the cabin block on one page. The two engines have
// separately named fields for oil and vibration, hence the selection by n inside the loop.
void EcamData::WriteSdA320Cruise()
{
    SdA320CruiseData& r = SdPageRecord<SdA320CruiseData>(*m_sim);
    for (int n = 0; n < 2; ++n) {
        r.fuelUsed[n] = FuelUsed(n);
        SdValue oil = ReadEngineValue(n, kSigOilQuantity);
        // Graded only if the read succeeded, otherwise the status 1 of an invalid reading would be
        // lost.
        if (oil.status == 0)
            oil.status = LevelBelow(oil.value, 3.0, 3.1);
        SdValue vib[2] = {ReadEngineValue(n, kSigVibN1), ReadEngineValue(n, kSigVibN2)};
        for (SdValue& v : vib)
            if (v.status == 0)
                v.status = LevelAbove(v.value, 0.9, 0.7);
        (n == 0 ? r.oilQuantity : r.oilQuantity2) = oil;
        (n == 0 ? r.vibN1 : r.vibN1Engine2) = vib[0];
        (n == 0 ? r.vibN2 : r.vibN2Engine2) = vib[1];
    }
    const uint8_t* cond = m_in.conditioningBlock;
    // Copying the raw bytes into a typed local avoids alignment and aliasing trouble.
    // WriteSdA320Cond asserts at compile time that the two sizes match.
    SdA320CondData conditioning;
    std::memcpy(&conditioning, cond, sizeof conditioning);
    r.cockpitTemperature = conditioning.zoneTemperatures[0];
    r.forwardTemperature = conditioning.zoneTemperatures[1];
    // The zeros fill fields between the temperatures that have no source here. The third zone of
    // the block goes to the aft field.
    r.zeroZone124 = 0.0f;
    r.aftTemperature = conditioning.zoneTemperatures[2];
    r.zeroZones132[0] = r.zeroZones132[1] = 0.0f;
    // Reads the first three bytes of the raw block directly, so this depends on its byte layout
    // and not on named fields.
    r.condAnyFault = Flag(cond[0] != 0 || cond[1] != 0 || cond[2] != 0);
    WriteSdPressureBlock(r.cabin);
    r.groupByte14 = m_in.pressurisation.group[14];
    r.manualMode = Flag(m_in.pressurisation.automaticMode == 0);
    r.modeWord = m_in.pressurisation.modeWord;
}

// Besides doors and slides, this page shows the cabin vertical speed and the oxygen pressure
// graded against limits from the inputs.
void EcamData::WriteSdA320Door()
{
    SdA320DoorData& r = SdPageRecord<SdA320DoorData>(*m_sim);
    const DoorInputs& d = m_in.doors;
    // Only the vertical speed is taken from this temporary, but the call also updates all three
    // advisory latches.
    SdPressureBlock cabin{};
    WriteSdPressureBlock(cabin);
    r.cabinVerticalSpeed = cabin.cabinVerticalSpeed;

    const double p = d.oxygenPressure;
    // Starts at the worst status and improves it. The chain expects the first three limits in
    // descending order: with 1000, 600 and 400, a pressure of 700 gives 3, 500 gives 4 and 400
    // stays at 5.
    int status = 5;
    if (p >= d.oxygenLimits[0])
        status = 0;
    else if (p > d.oxygenLimits[1])
        status = 3;
    else if (p > d.oxygenLimits[2])
        status = 4;
    // Blinking is confined to pressures above the second limit, so the 4 and 5 of a low bottle are
    // not hidden by the flash.
    if (p > d.oxygenLimits[1] && d.oxygenAdvisory != 0)
        status = Advisory(status);
    r.oxygen = SdValue{static_cast<float>(p), status};
    r.aircraftType = m_sim->Get(AircraftType);
    std::memcpy(r.doorOpen, d.open, sizeof r.doorOpen);
    std::memcpy(r.slideArmed, d.slideArmed, sizeof r.slideArmed);
    r.allGearsOnGround = Flag(m_ctx.allGearsOnGround);
    r.doorAreaByte = d.areaFirstByte;
    // Uses a fourth limit, separate from the three that set the status, and applies only with all
    // gears on the ground.
    r.lowOxygenOnGround = Flag(m_ctx.allGearsOnGround && p < d.oxygenLimits[3]);
}

// Checks a source against fixed ranges, both ends included: 115 V, a load of 50 and 400 Hz set
// every flag, while 405 Hz clears the frequency flag and the combined one. The electrical page
// replaces the combined flag afterwards; the APU page keeps it.
void EcamData::WriteSdGeneratorBox(SdGeneratorBox& box, const A320ElecInputs::AcSource& source)
{
    box.voltage = static_cast<float>(source.voltage);
    box.voltageInRange = Flag(source.voltage >= 110.0 && source.voltage <= 120.0);
    box.load = static_cast<float>(source.load);
    box.loadInRange = Flag(source.load >= 0.0 && source.load <= 100.0);
    box.frequency = static_cast<float>(source.frequency);
    box.frequencyInRange = Flag(source.frequency >= 384.0 && source.frequency <= 404.0);
    box.allInRange = Flag(box.voltageInRange != 0 && box.loadInRange != 0 && box.frequencyInRange != 0);
}

void EcamData::WriteSdA320Elec()
{
    SdA320ElecData& r = SdPageRecord<SdA320ElecData>(*m_sim);
    const A320ElecInputs& e = m_in.elec;
    const bool noseOnGround = m_sim->Get(OnGroundNose) != 0;
    // The index is a position in ElectricalBuses12. The names of the fields filled from it carry
    // the same number.
    auto busPowered = [&](uint32_t i) { return m_sim->Record(ElectricalBuses12[i]).powered != 0; };

    r.sourceWords[0] = e.sourceWords[0];
    r.sourceWords[1] = e.sourceWords[1];
    std::memcpy(r.busBytes, e.busBytes, sizeof r.busBytes);
    r.apuGenerator = m_in.apu.generatorByte;
    const A320ElecInputs::AcSource& external = e.sources[2];
    // A looser test than the box ranges: 105 V at 400 Hz counts as external power here, although
    // the box for the same source reports its voltage out of range.
    const uint8_t externalPower =
        Flag(external.lineByte != 0 && external.voltage > 100.0 && external.frequency > 100.0);
    r.externalPower = externalPower;
    r.externalPowerCopy = externalPower;
    // Both ground rows are forced to 0 as soon as the nose gear leaves the ground.
    r.groundRow2 = noseOnGround ? e.groundRow[1] : 0;
    r.groundRow1Or2 = noseOnGround ? Flag(e.groundRow[0] != 0 || e.groundRow[1] != 0) : 0;
    r.contactor23 = e.contactors[0];
    r.contactor28 = e.contactors[1];
    r.contactor29 = e.contactors[2];
    r.contactor249 = e.contactors[3];
    r.inFlight = Flag(!noseOnGround);
    r.bus5Unpowered = Flag(!busPowered(5));
    r.bus4OnSource4 = Flag(m_sim->Record(ElectricalBuses12[4]).supplySource == 4);
    r.batteryBytes[0] = e.batteryBytes[0];
    r.batteryBytes[1] = e.batteryBytes[1];
    for (int a = 0; a < 3; ++a) {
        SdGeneratorBox& box = r.generators[a];
        WriteSdGeneratorBox(box, e.sources[a]);
        box.value4 = static_cast<float>(e.sources[a].value4);
        box.extra28 = e.sources[a].lineByte;
        // Has to come after WriteSdGeneratorBox, which sets this flag from the ranges. For the two
        // engine generators it is replaced by a combination of two source bytes.
        if (a < 2)
            box.allInRange = Flag(e.sources[a].secondByte != 0 && e.enginePanelBytes[a] != 0);
    }
    // The third box was filled from the external source, and its combined flag is replaced too,
    // which is why this follows the loop.
    r.generators[2].allInRange = Flag(m_in.apu.generatorByte != 0 && externalPower != 0);
    for (int a = 0; a < 2; ++a) {
        SdElecDrive& drive = r.drives[a];
        drive.values[0] = static_cast<float>(e.drives[a].values[0]);
        drive.values[1] = static_cast<float>(e.drives[a].values[1]);
        drive.engineRunning = m_sim->Get(a == 0 ? Engine1Running : Engine2Running);
        std::memcpy(drive.bytes, e.drives[a].bytes, sizeof drive.bytes);
    }
    r.batteryBytes2[0] = e.batteryBytes[2];
    r.batteryBytes2[1] = e.batteryBytes[3];
    for (int b = 0; b < 2; ++b) {
        SdA320Battery& battery = r.batteries[b];
        // With the push button off, the voltage is shown as -1, which also falls outside the range
        // below and so gives status 4.
        const double v = m_in.batteryPushButtons[b] != 0 ? e.batteries[b].voltage : -1.0;
        battery.voltage = static_cast<float>(v);
        // Both ends are excluded: 28 V gives 0, exactly 25 V gives 4.
        battery.voltageStatus = v > 25.0 && v < 31.0 ? 0 : 4;
        battery.current = static_cast<float>(e.batteries[b].current);
        battery.currentStatus = e.batteries[b].current >= 5.0 ? 4 : 0;
    }
    for (int i = 0; i < 3; ++i) {
        const A320ElecInputs::Rectifier& tr = e.rectifiers[i];
        // A failed rectifier gets 4 for the first two and 1 for the third.
        const int status = tr.ok != 0 ? 0 : (i < 2 ? 4 : 1);
        r.rectifiers[i].voltage = SdValue{static_cast<float>(tr.voltage), status};
        r.rectifiers[i].current = SdValue{static_cast<float>(tr.current), status};
    }
    r.bus7Unpowered = Flag(!busPowered(7));
}

// Builds the fuel page from the fuel output record. The valve array is used by fixed position: 0
// and 2 outer transfer, 1 crossfeed, 4 and 5 engine LP valves, 6 APU LP valve.
void EcamData::WriteSdA320Fuel()
{
    SdA320FuelData& r = SdPageRecord<SdA320FuelData>(*m_sim);
    const FuelOutputRecord& f = m_sim->Record(FuelOutput);
    // Tank quantities and the flow are multiplied by this factor on their way to the page.
    const double unit = m_ctx.weightUnitFactor;
    r.unitsKg = m_sim->Get(OptUnitsKg);
    r.secondLayout = m_sim->Get(OptA320FuelSd2);
    r.engineRunning[0] = m_sim->Get(Engine1Running);
    r.engineRunning[1] = m_sim->Get(Engine2Running);
    r.lpValveNormal[0] = Flag(f.valves[4].channel == 0);
    r.lpValveNormal[1] = Flag(f.valves[5].channel == 0);
    r.apuLpValveClosed = f.valves[6].open == 0 ? 1 : 0;
    // The open state counts only when the valve's code is 1: then 3 is open and 4 is closed. With
    // another code the result is 10, whatever the open field says.
    r.crossfeed = f.valves[1].code == 1 ? (f.valves[1].open != 0 ? 3 : 4) : 10;
    for (int i = 0; i < 2; ++i) {
        const FuelValveEntry& lp = f.valves[4 + i];
        // Status 0 needs both code 1 and an open valve; a closed valve and another code look the
        // same, 4.
        r.lpValves[i] = lp.code == 1 && lp.open != 0 ? 0 : 4;
    }
    for (int i = 0; i < 7; ++i) {
        const FuelPumpEntry& pump = f.pumps[i];
        int status = 5;
        // The pump's own status is read only with code 1; otherwise the preset 5 stands, as it
        // does for unlisted statuses.
        if (pump.code == 1) {
            switch (pump.status) {
            case 2:
            case 6: status = 11; break;
            case 3: status = 1; break;
            case 7: status = 4; break;
            default: status = 5; break;
            }
        }
        r.pumps[i] = status;
    }
    r.fuelUsed[0] = FuelUsed(0);
    r.fuelUsed[1] = FuelUsed(1);
    r.fuelOnBoard = A320FuelOnBoard(); // the same as the E/WD shows
    for (int i = 0; i < 5; ++i) {
        r.tanks[i] = SdValue{static_cast<float>(f.tanks[i].quantity * unit), FuelTankStatus(f.tanks[i].code)};
        r.temperatures[i] = SdValue{f.temperatures[i].temperature, FuelTemperatureStatus(f.temperatures[i].code)};
    }
    // A total demand of 0.8 with a factor of 1 is shown as 48.
    r.fuelFlow = static_cast<float>(f.totalDemand * 60.0 * unit);
    r.fuelFlowStatus = f.fuelFlowCode == 1 ? 0 : 2;
    for (int i = 0; i < 2; ++i) {
        // The doubled index picks valves 0 and 2, skipping the crossfeed at 1.
        const FuelValveEntry& v = f.valves[i * 2];
        r.outerTransferValves[i] = v.code == 1 ? (v.open != 0 ? 1 : 4) : 3;
    }
}

// Each system column is computed in steps: later flags read the output fields set just before
// them, so the order of the assignments inside the loop matters.
void EcamData::WriteSdA320Hyd()
{
    SdA320HydData& r = SdPageRecord<SdA320HydData>(*m_sim);
    const A320HydInputs& h = m_in.hyd;
    r.ptuAvailable = h.powerTransfer;
    // The first pump byte says that the transfer unit is driving and the second picks the side, so
    // the two flags can both be 0 but not both be 1.
    r.ptuDrivingRight = Flag(h.powerTransferPumps[0] != 0 && h.powerTransferPumps[1] != 0);
    r.ptuDrivingLeft = Flag(h.powerTransferPumps[0] != 0 && h.powerTransferPumps[1] == 0);
    r.ratStowed = h.panelBytes[0];
    r.ratDeployed = h.panelBytes[1];
    r.ratAbnormal = h.panelBytes[2];
    r.engineRunning[0] = m_sim->Get(Engine1Running);
    r.engineRunning[1] = m_sim->Get(Engine2Running);
    const uint8_t* pumps = h.pumpValveBytes; // yellow, then blue
    r.yellowElecPump = SdA320HydElecPump{pumps[0], pumps[1], pumps[2]};
    r.blueElecPump = SdA320HydElecPump{pumps[3], pumps[4], pumps[5]};
    for (int a = 0; a < 3; ++a) {
        const uint32_t u = static_cast<uint32_t>(a);
        HydSysLineRecord& out = r.systems[a];
        const A320HydInputs::System& in = h.systems[a];
        // One index serves the status, the pressure, the panel row and the input record of a
        // system, so all of them must keep the same order.
        out.pressureNormal = m_sim->Get(HydraulicStatus[u]);
        // Only the yellow system's record carries an electric pump; the blue
        // column has no fire valve and is fed without an engine pump.
        const bool yellow = a == kSdHydYellow, blue = a == kSdHydBlue;
        // Set to 0 for the other two systems, so that the supply test further down ignores an
        // electric pump there.
        out.elecPumpRunning = yellow ? in.bytes[1] : 0;
        out.elecPumpNormal = yellow ? in.bytes[2] : 0;
        // The panel row holds pairs, on and low, for each system: system 2 uses entries 4 and 5.
        out.pumpOn = h.panelRow[2 * a];
        out.pumpLow = h.panelRow[2 * a + 1];
        out.valveOpen = blue ? 1 : in.bytes[3];
        out.airPressureNormal = in.bytes[4];
        out.overheat = in.bytes[5];
        // The level counts as normal only with air pressure present, no overheat and byte 7 clear.
        out.levelNormal = Flag(out.airPressureNormal != 0 && out.overheat == 0 && in.bytes[7] == 0);
        const bool pumpDelivers = out.pumpOn != 0 && out.pumpLow == 0;
        out.pumpDelivering = Flag(out.levelNormal != 0 && pumpDelivers);
        // Any one source is enough: the system pump, a running and normal electric pump, or for
        // blue its own normal pressure. Unlike pumpDelivering, this does not depend on the
        // reservoir state.
        out.supplyPressurised = Flag(pumpDelivers || (out.elecPumpRunning != 0 && out.elecPumpNormal != 0) ||
                                     (blue && out.pressureNormal != 0));
        out.upperSupplyPressurised = out.pressureNormal;
        const double pressure = m_sim->Get(HydraulicPressures[u]);
        out.pressureBar = static_cast<float>(pressure);
        // 99.97 bar is 1450 psi at 14.504 psi per bar.
        out.pressureStatus = pressure > 99.97 ? 0 : 4;
        out.level = static_cast<float>(in.secondValue);
        out.levelStatus = in.secondValueValid != 0 ? 0 : 1;
    }
}

// The input block already has the page's layout and is copied whole. The assertion catches a
// change in size but not a reordering of fields, so both layouts must be changed together.
void EcamData::WriteSdA320Cond()
{
    static_assert(sizeof m_in.conditioningBlock == sizeof(SdA320CondData));
    std::memcpy(&SdPageRecord<SdA320CondData>(*m_sim), m_in.conditioningBlock, sizeof(SdA320CondData));
}

// The block copy fills the whole record first, and everything after it refines or replaces single
// fields. Moving the copy further down would undo those.
void EcamData::WriteSdA320Bleed()
{
    static_assert(sizeof m_in.bleedBlock == sizeof(SdA320BleedData));
    static_assert(sizeof m_in.packBlock == sizeof(SdA320BleedData::packs));
    SdA320BleedData& r = SdPageRecord<SdA320BleedData>(*m_sim);
    std::memcpy(&r, m_in.bleedBlock, sizeof r);
    // Valve words 1 and 2 are shown as the cross-line states 3 and 4.
    for (int32_t* word : {&r.hpValve1, &r.hpValve2, &r.crossbleed})
        if (*word == 1 || *word == 2)
            *word += 2;
    // Recomputed from the pressure just copied, replacing whatever the block held in this flag.
    for (SdA320BleedEngine& engine : r.engines)
        engine.pressureNormal = Flag(engine.pressure > kBleedHighPressure);
    r.bleedAvailable[0] = m_sim->Get(Engine1Running);
    r.bleedAvailable[1] = m_sim->Get(Engine2Running);
    r.antiIceShown[0] = m_in.bleedBytes[0];
    r.antiIceShown[1] = m_in.bleedBytes[1];
    // Replaces the pack section that came with the bleed block; the assertion above keeps the two
    // sizes equal.
    std::memcpy(r.packs, m_in.packBlock, sizeof r.packs);
    r.packValves[0] = m_in.packInts[0];
    r.packValves[1] = m_in.packInts[1];
    // The third word carries the bits of the supply pressure. An assignment would convert the
    // integer's value, while the copy keeps the bit pattern.
    std::memcpy(&r.supplyPressure, &m_in.packInts[2], sizeof r.supplyPressure);
    r.ramAir = m_in.bleedInt;
}

// Engine readings come from the signal bus, start and ignition states from the engine and start
// records. Start air and engine air are written as 0 with status 0.
void EcamData::WriteSdA320Engine()
{
    SdA320EngineData& r = SdPageRecord<SdA320EngineData>(*m_sim);
    const bool flash = m_sim->Get(BlinkPhase30) != 0;
    const bool ignStart = m_sim->Get(EngineStartSwitch3) != 0;
    const bool bothRunning = m_sim->Get(Engine1Running) != 0 && m_sim->Get(Engine2Running) != 0;
    for (SdValue& v : r.startAir)
        v = SdValue{0.0f, 0};
    for (int n = 0; n < 2; ++n) {
        const uint32_t u = static_cast<uint32_t>(n);
        const EngineRecord& engine = m_sim->Record(EngineRecords[u]);
        const StartIndicationRecord& start = m_sim->Record(StartIndications[u]);
        r.fuelUsed[n] = FuelUsed(n);

        SdEngineOil& oil = r.oil[n];
        oil.quantity = ReadEngineValue(n, kSigOilQuantity);
        // A quantity of 4.73 or more is steady; below that the status blinks between 6 and 0.
        oil.quantity.status = oil.quantity.value >= 4.73f ? 0 : (flash ? 6 : 0);
        const SdValue pressure = ReadEngineValue(n, kSigOilPressure);
        // The limits apply to the value before conversion and correspond to 390, 60 and 80 psi.
        // The 60 psi test must come before the 80 psi one, or the lower range would never reach 5.
        int status = 0;
        if (pressure.value > 26.889)
            status = flash ? 6 : 0;
        else if (pressure.value < 4.1368)
            status = 5;
        else if (pressure.value < 5.5157)
            status = 4;
        // Converted for display only after grading: a reading of 5 is shown as 72.52 and has
        // status 4.
        oil.pressure = SdValue{static_cast<float>(pressure.value * kPsiPerBar), status};
        oil.temperature = ReadEngineValue(n, 67);
        // The warning outranks the advisory when both are set.
        oil.temperature.status = m_sim->Get(OilTemperatureWarning[u]) != 0    ? 4
                                 : m_sim->Get(OilTemperatureAdvisory[u]) != 0 ? 3
                                                                              : 0;

        SdEngineVibration& vib = r.vibration[n];
        for (auto [value, signal] : {std::pair{&vib.n1, kSigVibN1}, {&vib.n2, kSigVibN2}, {&vib.signal74, kSig74}}) {
            *value = ReadEngineValue(n, signal);
            // Grading is skipped for an invalid reading, which keeps its status 1.
            if (value->status == 0)
                value->status = LevelAbove(value->value, 0.9, 0.7);
        }
        r.engineAir[n] = SdValue{0.0f, 0};
        r.startValve[n] = start.startValveShown;
        // The start symbols appear during a start, and also on the ground for as long as either
        // engine is not running.
        r.startShown[n] = engine.starting != 0 || (m_ctx.allGearsOnGround && !bothRunning) ? 1 : 0;
        // Needs the start switch as well as active ignition; the code is narrowed to one byte.
        r.ignition[n] = ignStart && start.ignitionOn != 0 ? static_cast<uint8_t>(start.ignitionCode) : 0;
        r.ignitionOrStart[n] = Flag(engine.starting != 0 || (ignStart && engine.running == 0));
    }
    std::memset(r.oilClog, 0, sizeof r.oilClog);
    std::memset(r.fuelClog, 0, sizeof r.fuelClog);
    r.spare166 = 0;
}

// Fills count wheels in out from the same positions in wheels, so both arrays must be that long,
// as must offsets unless it is null, which means no correction. With shown false, values are 0
// with status 1 and no brake is marked.
void EcamData::WriteSdWheels(SdWheel* out, const WheelInputs::Wheel* wheels, int count, const double* offsets,
                             bool shown)
{
    // Stays -1 if no brake exceeds 100, and then no wheel matches in the last loop.
    int hottest = -1;
    double hottestTemperature = 0.0;
    for (int i = 0; i < count; ++i) {
        SdWheel& wheel = out[i];
        if (!shown) {
            wheel.brakeTemperature = 0.0f;
            wheel.brakeStatus = 1;
            wheel.tyrePressure = 0.0f;
            wheel.tyreStatus = 1;
        } else {
            const double t = wheels[i].brakeTemperature - (offsets != nullptr ? offsets[i] : 0.0);
            const double p = wheels[i].tyrePressure;
            // The block's doubles may hold anything: no overflowing conversion.
            wheel.brakeTemperature = ClampToFloat(t);
            wheel.brakeStatus = LevelAbove(t, 400.0, 300.0);
            wheel.tyrePressure = ClampToFloat(p);
            // Written as an in-range test so that a NaN pressure, for which both comparisons fail,
            // gives 4 and not 0.
            wheel.tyreStatus = p >= kTyreLow && p <= kTyreHigh ? 0 : 4;
            // Only the first of equally hot brakes is marked.
            if (t > 100.0 && (hottest < 0 || t > hottestTemperature)) {
                // After offsets, temperatures of 250, 310 and 310 mark the second wheel, since a
                // later one has to be strictly hotter.
                hottest = i;
                hottestTemperature = t;
            }
        }
        // Copied even when the other values are not shown.
        wheel.brakeApplied = wheels[i].brakeApplied;
    }
    // A second pass is needed because the hottest brake is known only after all of them have been
    // compared.
    for (int i = 0; i < count; ++i)
        out[i].hottest = Flag(i == hottest);
}

// Turns each leg state into two display states. The wheel page passes the door states as first and
// the gear states as second. m_legLastDownLocked remembers the last locked end, which an unknown
// state leaves untouched.
void EcamData::WriteSdLegs(int32_t* first, int32_t* second, bool a320)
{
    const WheelInputs& w = m_in.wheel;
    for (int l = 0; l < 3; ++l) {
        switch (w.legState[l]) {
        case WheelInputs::kLegDownLocked:
            m_legLastDownLocked[l] = 1;
            // On the A320, a set gear byte shows the first state as 3 even though the leg is
            // locked down.
            first[l] = a320 && w.gearByte != 0 ? 3 : 0;
            second[l] = 0;
            break;
        case WheelInputs::kLegUpLocked:
            m_legLastDownLocked[l] = 0;
            first[l] = second[l] = 2;
            break;
        // The direction is inferred from the end last left: 1 after down and locked, 3 after up
        // and locked.
        case WheelInputs::kLegTransit: first[l] = second[l] = m_legLastDownLocked[l] != 0 ? 1 : 3; break;
        default: first[l] = second[l] = 0; break;
        }
    }
}

// Gathers the landing gear and brake outputs into m_in.wheel. WriteSdA320Wheel calls it first,
// because the wheel and leg methods read only that copy.
void EcamData::ReadWheelInputs()
{
    // The landing gear publishes these; the gear byte, the brake panel byte
    // and the wheel block have no writer yet and keep their start-up values.
    WheelInputs& w = m_in.wheel;
    for (uint32_t i = 0; i < 6; ++i) {
        const WheelOutRecord& out = m_sim->Record(WheelOutputs[i]);
        w.wheels[i].brakeTemperature = out.brakeTemperature;
        w.wheels[i].tyrePressure = out.tyrePressure;
        w.wheels[i].brakeApplied = out.brakeApplied;
    }
    // The gear's leg states count from 0 (down and locked, up and locked, in transit).
    const int32_t legs[3] = {m_sim->Get(GearLeg1DownState), m_sim->Get(GearLeg2DownState),
                             m_sim->Get(GearLeg3DownState)};
    // Shifts by one to match the kLeg constants: 0 becomes 1 and 2 becomes 3, while a value such
    // as 5 or -1 becomes kLegOther.
    for (int l = 0; l < 3; ++l)
        w.legState[l] = legs[l] >= 0 && legs[l] <= 2 ? legs[l] + 1 : WheelInputs::kLegOther;
    w.autoBrakeDemandSource = m_sim->Get(AutoBrakeDemandSource);
    w.autoBrakeState = m_sim->Get(AutoBrakeState);
    w.normBrakeFault = m_sim->Get(NormBrakeFault);
    for (uint32_t u = 0; u < 2; ++u) {
        w.lgciuOperative[u] = m_sim->Get(LgciuGroundSignals[u]);
        w.gearDisagree[u] = m_sim->Get(LgciuGearDisagree[u]);
    }
    w.steeringAvailable = m_sim->Get(BscuOut[0]);
    w.channelAvailable = m_sim->Get(BscuOut[2]);
    w.antiSkidAvailable = m_sim->Get(BscuOut[3]);
    w.alternateBraking = m_sim->Get(BscuOut[8]);
}

void EcamData::WriteSdA320Wheel()
{
    SdA320WheelData& r = SdPageRecord<SdA320WheelData>(*m_sim);
    ReadWheelInputs();
    const WheelInputs& w = m_in.wheel;
    // One operative unit is enough to show the wheel values; with neither, WriteSdWheels blanks
    // them.
    const bool anyLgciu = w.lgciuOperative[0] != 0 || w.lgciuOperative[1] != 0;
    WriteSdWheels(r.wheels, w.wheels, 6, kBrakeOffsets, anyLgciu);
    WriteSdLegs(r.doorState, r.gearState, true);
    std::memcpy(r.wheelBlock, w.wheelBlock, sizeof r.wheelBlock);
    // Sources 0 to 2 pass through and 3 becomes 4. For others the mode field is not written here;
    // source 4 is shown through autoBrakeDecel instead.
    switch (w.autoBrakeDemandSource) {
    case 0:
    case 1:
    case 2: r.autoBrakeMode = w.autoBrakeDemandSource; break;
    case 3: r.autoBrakeMode = 4; break;
    default: break;
    }
    r.autoBrakeState = w.autoBrakeState;
    // Needs all gears on the ground and no normal brake fault in addition to demand source 4.
    r.autoBrakeDecel = Flag(w.autoBrakeDemandSource == 4 && m_ctx.allGearsOnGround && w.normBrakeFault == 0);
    r.gearDisagree = Flag(w.gearDisagree[0] != 0 || w.gearDisagree[1] != 0);
    r.lgciuOperative[0] = w.lgciuOperative[0];
    r.lgciuOperative[1] = w.lgciuOperative[1];
    r.accumulatorLow = Flag(w.brakePanelByte == 0);
    r.autoBrakeAvailable = Flag(w.normBrakeFault == 0);
    r.alternateBraking = w.alternateBraking;
    r.antiSkidAvailable = w.antiSkidAvailable;
    r.normalBrakingAvailable = w.channelAvailable;
    r.alternateBrakingAvailable = w.channelAvailable;
    r.greenPressurised = m_sim->Get(HydraulicStatus[0]);
    r.yellowPressurised = m_sim->Get(HydraulicStatus[2]);
    r.letterG = 'G';
    r.letterY = 'Y';
    const bool channel = w.channelAvailable != 0;
    // Without the channel, both steering flags are forced to 0 regardless of their own inputs.
    r.steeringAvailable = channel ? w.steeringAvailable : 0;
    // The pressure is converted to psi before the comparison: 120 bar is about 1740 psi and gives
    // 0, 121 bar is about 1755 psi and gives 1.
    r.steeringSupplyPressurised = channel ? Flag(m_sim->Get(HydraulicPressures[2]) * kPsiPerBar > kYellowBrakePsi) : 0;
}

// Copies the finished flight control record byte for byte. If neither FCDC is operative, five
// words are then overwritten with 1, so this must follow the copy, and the offsets are tied to the
// layout of FctlPageRecord.
void EcamData::WriteSdA320FltCtl()
{
    uint8_t* area = SdPageData(*m_sim);
    std::memcpy(area, &m_sim->Record(FctlPage), sizeof(FctlPageRecord));
    if (m_sim->Get(FcdcOperative[0]) == 0 && m_sim->Get(FcdcOperative[1]) == 0) {
        const int32_t notShown = 1;
        for (int offset : {12, 28, 44, 76, 124})
            std::memcpy(area + offset, &notShown, sizeof notShown);
    }
}

// One record serves two input sets: types 7 to 9 read the generic area, the others the A320
// fields. Speed and its limits are common to both.
void EcamData::WriteSdApu()
{
    SdApuData& r = SdPageRecord<SdApuData>(*m_sim);
    const ApuInputs& a = m_in.apu;
    const GenericAreaInputs& g = m_in.generic;
    const bool generic = m_ctx.aircraftType >= 7 && m_ctx.aircraftType <= 9;
    int notRunning = a.speed <= 2.0 ? 1 : 0;
    if (!generic) {
        // Running: a start, the generator in range in the last step, or turning.
        const bool running = a.startA320 != 0 || r.generator.allInRange != 0 || a.speed > 2.0;
        notRunning = running ? 0 : 1;
    }
    r.egtLimit = static_cast<float>(a.egtLimit);
    int status = notRunning;
    // Overspeed replaces the running status: 103 gives 4 and 108 gives 5.
    if (a.speed > 107.0)
        status = 5;
    else if (a.speed > 102.0)
        status = 4;
    r.speed = SdValue{static_cast<float>(a.speed), status};
    if (generic) {
        status = LevelAbove(a.egt, 800.0, 650.0);
        // A cold exhaust, 50 or less, is marked 1, but only if the level check found nothing.
        if (status == 0 && a.egt <= 50.0)
            status = 1;
    } else {
        status = notRunning;
        // With a limit of 700, a temperature of 680 lies within the last 33 and alternates between
        // 4 and 6, while 701 gives 5.
        if (a.egt > a.egtLimit)
            status = 5;
        else if (a.egt > a.egtLimit - 33.0)
            status = m_sim->Get(BlinkPhase30) != 0 ? 4 : 6;
    }
    r.egt = SdValue{static_cast<float>(a.egt), status};
    if (generic) {
        // The pressure is refreshed only while the first value is positive; otherwise the field is
        // left as it was.
        if (g.apuValues[0] > 0.0)
            r.bleedPressure = static_cast<float>(g.apuValues[1]);
        r.bleedStatus = 0;
        WriteSdGeneratorBox(r.generator, g.apuGenerator);
        r.flag67 = Flag(g.apuValues[0] > 0.0);
        r.flag68 = Flag(g.apuRunning != 0 && a.speed > 95.0);
        r.starting = a.startGeneric;
    } else {
        r.bleedPressure = a.floatA320;
        // Status 0 needs both panel bytes clear and the availability set; any other combination
        // gives 1.
        r.bleedStatus = a.panelBytes[0] != 0 || a.panelBytes[1] != 0 ? 1 : (a.availabilityA320 == 0 ? 1 : 0);
        WriteSdGeneratorBox(r.generator, a.generator);
        r.flag67 = a.flagA320;
        r.flag68 = a.byteA320;
        r.starting = a.startA320;
    }
    r.bleedPressureHigh = Flag(a.bleedPressure > 99.9);
    r.apuBytes[0] = a.apuBytes[0];
    r.apuBytes[1] = a.apuBytes[1];
    r.available = a.available;
}

// Two blocks take turns in the same data area, and blockType tells the reader which one is there.
// m_statusBlock selects the block.
void EcamData::WriteSdStatus()
{
    // Without the inop system the data area stays untouched and the turn counter does not advance;
    // WriteSdPage still stores the page code.
    if (m_inop == nullptr)
        return;
    if (m_statusBlock == 0) {
        SdStatusInopBlock& r = SdPageRecord<SdStatusInopBlock>(*m_sim);
        // Comes before GetEntryCount so that the count and the entries fetched below belong to the
        // current step.
        m_inop->CountEntries();
        r.blockType = 0;
        r.entryCount = static_cast<int16_t>(m_inop->GetEntryCount());
        r.subPage = static_cast<int16_t>(m_statusSubPage);
        // The page asked for stops at 3, while subPage keeps the unlimited number: sub-page 5 is
        // reported as 5 but filled from page 3.
        r.pageAsked = static_cast<int16_t>(std::min(m_statusSubPage, 3));
        // The buffer size goes along to bound the write; the return value is stored as the number
        // of entries on this page.
        r.entriesOnPage = static_cast<int16_t>(m_inop->GetInopPage(r.pageAsked, r.entries, sizeof r.entries));
        r.lastPageIndex = static_cast<int16_t>(r.entryCount / kSdStatusPageSize);
        m_inop->GetWarningHeader(r.warningHeader);
        // Keeps the five header numbers in m_statusCopy, in this order. The copy takes its length
        // from the destination, which must not exceed these ten bytes.
        const int16_t words[5] = {r.entryCount, r.entriesOnPage, r.subPage, r.pageAsked, r.lastPageIndex};
        std::memcpy(m_statusCopy, words, sizeof m_statusCopy);
    } else {
        SdStatusTextBlock& r = SdPageRecord<SdStatusTextBlock>(*m_sim);
        r.blockType = 1;
        std::memcpy(r.statusText, m_in.statusText, sizeof r.statusText);
        // Fetched before the slots below, since the second and third numbers select which records
        // are read.
        m_inop->GetHeaderInts(&r.headerInts[0], &r.headerInts[1], &r.headerInts[2]);
        r.fmStatusInt = m_in.fmStatusInt;
        // Slot numbers come from the list: only those in its tables are read.
        if (r.headerInts[1] >= 0 && r.headerInts[1] <= 33)
            m_inop->GetPageRecord(r.headerInts[1], r.textSlot);
        r.lawBytes[0] = m_in.lawBytes[0];
        r.lawBytes[1] = m_in.lawBytes[1];
        if (r.headerInts[2] >= 0 && r.headerInts[2] <= 21)
            m_inop->GetShortRecord(r.headerInts[2], r.codeSlot, sizeof r.codeSlot);
    }
    // Each block is written on five calls in a row before the other takes over, so a full cycle
    // takes ten calls.
    if (++m_statusCalls >= 5) {
        m_statusCalls = 0;
        m_statusBlock = 1 - m_statusBlock;
    }
}
