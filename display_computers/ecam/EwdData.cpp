// The E/WD record: both engines with their limit states, fuel on board, the
// thrust limit, flaps and slats and the engine start and reverser flags.
#include <algorithm>
#include <cstring>

#include "display_computers/ecam/EcamData.h"
#include "foundation/InopSystem.h"
#include "foundation/TextFunctions.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/SystemFields.h"

namespace {
// Fills the engine and warning display record once per step from bus signals, simulation records
// and the stored inputs. StepEwd keeps the step context and picks the A320 or the wide-body
// variant by aircraft type; StepEwdEngines then settles each engine's N1 mode, writes the engine
// readings, hands fuel and thrust limit to the variant's method and ends in the common tail. That
// order counts, because the tail reads the N1 modes and fuel flows of the same step. An engine
// reading whose signal cannot be read gets status 1 while its old number stays in the record. The
// AVAIL counters and the reverser timers carry over from step to step.
constexpr int kBus3Engine[2] = {54, 55}; // engine control units, slot = engine
constexpr int kSigN1 = 60, kSigN2 = 61, kSigEgt = 62, kSigFuelFlow = 63, kSigN1Predict = 70;
constexpr int kSigCommand = 71, kSigEpr = 72, kSigParam73 = 73;
constexpr int kSigFlapSetting = 55;
constexpr int kFlapUnits[2] = {34, 35};
// Counted in calls of the tail, not in seconds, so the time AVAIL stays on follows the step rate:
// at 50 steps a second it would be about 10 s.
constexpr int kEngineAvailSteps = 500;
constexpr double kLightSteadyAfter = 9.0; // s in flight
constexpr int kEngineTypeCfm = 5;
constexpr int kFuelUnits[2] = {41, 42};
constexpr int kSigTotalFuel = 91;

// Gives the status while the blink phase is non-zero and 6 otherwise, so a reader of the record
// sees a flashing 4 or 5 only in part of the steps.
int FlashOr6(int status, bool blink)
{
    return blink ? status : 6;
}

// Fuel-on-board code of the fuel computer to a display status.
int FobCodeStatus(int code)
{
    // The result does not rise with the code: 3 gives 5 but 5 gives 4. Code 4 is not listed and
    // falls to 6, as does any unknown code.
    switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 5;
    case 5: return 4;
    default: return 6;
    }
}
} // namespace

int EcamData::LevelAbove(double value, double warning, double caution)
{
    if (value > warning)
        return 5;
    if (value > caution)
        return 4;
    return 0;
}

// Mirror of LevelAbove, so here the warning limit has to be the smaller one. With 1000 and 2000, a
// value of 1500 gives 4 and exactly 2000 gives 0.
int EcamData::LevelBelow(double value, double warning, double caution)
{
    if (value < warning)
        return 5;
    if (value < caution)
        return 4;
    return 0;
}

// Any non-zero status counts as alive. It speaks for the unit as a whole; a single signal of a
// live unit can still fail in ReadSignal.
bool EcamData::UnitAlive(ZelkP0001_02_ArincBus& bus, int unit) const
{
    return bus.GetLriStatus(unit) != 0;
}

// A missing slot or one with status 0 gives false and a value of 0, so the number is defined even
// for callers that ignore the result. Two calls joined by || therefore leave the value of the
// first source that could be read, or 0 if neither could.
bool EcamData::ReadSignal(ZelkP0001_02_ArincBus& bus, int unit, int signal, int slot, double& value)
{
    const ArincSignalSlot* s = bus.GetSignalSlot(unit, signal, slot);
    if (s == nullptr || s->status == 0) {
        value = 0.0;
        return false;
    }
    // The slot holds raw bytes, and the signal's type decides how they are read: a 32-bit integer
    // is widened, any other type is taken as a double. The byte copy avoids alignment and aliasing
    // trouble.
    if (ZelkP0001_02_ArincBus::GetSignalType(signal) == ARINC_INT32) {
        int32_t i = 0;
        std::memcpy(&i, s->value, sizeof i);
        value = i;
    } else {
        std::memcpy(&value, s->value, sizeof value);
    }
    return true;
}

// The context is stored first because the methods below take the type, the step time and the
// ground flag from the member. Types 10 to 13 run the A320 path and 7 to 9 the wide-body path; any
// other type leaves the whole record untouched, the units flag included.
void EcamData::StepEwd(const EcamStepContext& context)
{
    m_ctx = context;
    const int type = context.aircraftType;
    if (type >= 10 && type <= 13)
        StepEwdEngines(false);
    else if (type >= 7 && type <= 9)
        StepEwdEngines(true);
    else
        return;
    m_sim->Record(EwdOutput).pounds = m_sim->Get(OptUnitsKg) == 0 ? 1 : 0;
}

void EcamData::StepEwdEngines(bool wideBody)
{
    EwdOutputRecord& r = m_sim->Record(EwdOutput);
    const bool blink = m_sim->Get(BlinkPhase30) != 0;
    const int engineType = m_sim->Get(EngineType);
    r.engineType = engineType;
    // Each engine has its own mode, so the two can differ. Engine types 1 and 3 on a wide body, or
    // type 5 on the A320, force N1 mode for both; otherwise the engine's input byte or push button
    // decides.
    for (int e = 0; e < 2; ++e)
        m_n1Mode[e] =
            wideBody ? engineType == 3 || engineType == 1 || m_in.wideBody.n1ModeBytes[e] != 0
                     : engineType == kEngineTypeCfm || m_sim->Get(N1ModePushButtons[static_cast<uint32_t>(e)]) != 0;

    for (int e = 0; e < 2; ++e) {
        const int unit = kBus3Engine[e];
        const EngineRecord& engine = m_sim->Record(EngineRecords[static_cast<uint32_t>(e)]);
        double v = 0.0;

        // N1: flashing amber above 98, red above 100; below 4 not shown.
        if (wideBody) {
            if (ReadSignal(m_bus3, unit, kSigN1, e, v)) {
                // Only the stored number is cut to 0 below 5; the level comes from the raw value.
                // A reading of 104 is stored as it is and gets 4.
                r.n1[e].value = static_cast<float>(v < 5.0 ? 0.0 : v);
                r.n1[e].status = LevelAbove(v, 106.0, 103.0);
            } else {
                r.n1[e].status = 1;
            }
        } else if (ReadSignal(m_bus3, unit, kSigN1, e, v)) {
            // Clamping comes before the level is chosen: 115 is stored as 110 and still counts as
            // above 100, while a negative reading becomes 0 and gets status 1.
            v = std::clamp(v, 0.0, 110.0);
            r.n1[e].value = static_cast<float>(v);
            if (v > 100.0)
                r.n1[e].status = FlashOr6(5, blink);
            else if (v > 98.0)
                r.n1[e].status = FlashOr6(4, blink);
            else
                r.n1[e].status = v > 4.0 ? 0 : 1;
            // One field serves both engines, so a single valid N1 is enough to write it.
            r.n1Max = 98.0f;
        } else {
            r.n1[e].status = 1;
        }

        if (ReadSignal(m_bus3, unit, kSigN2, e, v)) {
            r.n2[e].value = static_cast<float>(v);
            // Below 2 the variants differ, 6 on the wide body and 1 on the A320. From 2 upwards
            // both use the same limits, so 110 gives 4.
            r.n2[e].status = v < 2.0 ? (wideBody ? 6 : 1) : LevelAbove(v, 115.0, 108.0);
        } else {
            r.n2[e].status = 1;
        }

        // Warning above the higher limit, caution above the lower one.
        if (ReadSignal(m_bus3, unit, kSigFuelFlow, e, v)) {
            r.fuelFlow[e].value = static_cast<float>(v);
            r.fuelFlow[e].status = LevelAbove(v, 22000.0, 20000.0);
        } else {
            r.fuelFlow[e].status = 1;
        }

        if (wideBody) {
            r.egtRedLimit[e] = 900.0f;
            // With the engine not running the amber limit rises with N1: at 20 it is 4 x 20 + 650
            // = 730, and at 50 it meets the 850 of a running engine.
            r.egtAmberLimit[e] = engine.running != 0 ? 850.0f : static_cast<float>(4.0 * engine.n1 + 650.0);
            if (ReadSignal(m_bus3, unit, kSigEgt, e, v)) {
                v = std::clamp(v, 0.0, 1000.0);
                r.egt[e].value = static_cast<float>(v);
                // The limits are read back from the record, so they must be written before this
                // line. A reading of practically 0 is treated like a missing signal.
                r.egt[e].status = v < 0.001 ? 1 : LevelAbove(v, r.egtRedLimit[e], r.egtAmberLimit[e]);
            } else {
                r.egt[e].status = 1;
            }
            // Leaves the wide-body engine here; the lines below would replace its limits and
            // status with the A320 ones.
            continue;
        }
        // On type 12 a starting engine has both limits at 635, which leaves no amber band; on the
        // other types it runs from 635 to 650.
        r.egtRedLimit[e] = m_ctx.aircraftType == 12 ? 635.0f : 650.0f;
        r.egtAmberLimit[e] = engine.starting != 0 ? 635.0f : 610.0f;
        if (ReadSignal(m_bus3, unit, kSigEgt, e, v)) {
            v = std::clamp(v, 0.0, 1000.0);
            r.egt[e].value = static_cast<float>(v);
            const char mode = engine.ratingText[0];
            // A rating text that begins with F, M or T holds back amber but not red. With limits
            // of 610 and 650, a reading of 630 then gives 0, and 655 still flashes 5.
            const bool ratedThrust = mode == 'F' || mode == 'M' || mode == 'T';
            if (v > r.egtRedLimit[e])
                r.egt[e].status = FlashOr6(5, blink);
            else if (v > r.egtAmberLimit[e] && !ratedThrust)
                r.egt[e].status = FlashOr6(4, blink);
            else
                r.egt[e].status = 0;
        } else {
            r.egt[e].status = 1;
        }
    }

    if (wideBody)
        StepEwdWideBodyFuelAndLimit();
    else
        StepEwdA320FuelAndLimit();
    StepEwdCommonTail(wideBody);
}

// The total is converted to the chosen weight unit first and then cut, not rounded, to a whole
// ten: 5678 becomes 5670. Lost power or a failure of either channel changes only the status to 1;
// the number is still delivered.
SdValue EcamData::A320FuelOnBoard() const
{
    const FuelOutputRecord& fuel = m_sim->Record(FuelOutput);
    const bool fmuValid = fuel.fmuPowered != 0 && fuel.fmuChannel1Failed == 0 && fuel.fmuChannel2Failed == 0;
    const double fob = m_ctx.weightUnitFactor * fuel.fobTotal;
    return SdValue{static_cast<float>(static_cast<long long>(fob / 10.0) * 10),
                   fmuValid ? FobCodeStatus(fuel.fobCode) : 1};
}

void EcamData::StepEwdA320FuelAndLimit()
{
    EwdOutputRecord& r = m_sim->Record(EwdOutput);
    r.fuelOnBoard = A320FuelOnBoard();

    // Thrust limit from the first live engine control unit.
    const bool alive[2] = {UnitAlive(m_bus3, kBus3Engine[0]), UnitAlive(m_bus3, kBus3Engine[1])};
    // With both units dead only the text and its status are written. The limit, the mode fields
    // and the flex fields keep their earlier values, so status 4 is what tells a reader that they
    // are old.
    if (!alive[0] && !alive[1]) {
        CopyText(r.thrustLimitText, " XX ", sizeof r.thrustLimitText);
        r.thrustLimitStatus = 4;
    } else {
        const EngineRecord& e1 = m_sim->Record(EngineRecords[0]);
        const EngineRecord& e2 = m_sim->Record(EngineRecords[1]);
        r.bothN1Mode = e1.n1LimitActive != 0 && e2.n1LimitActive != 0 ? 1 : 0;
        // Engine 1 has priority, and the record of engine 2 is used only while unit 1 is dead.
        const EngineRecord& used = alive[0] ? e1 : e2;
        // Shows the same text as two dead units but with status 1 instead of 4, and the numbers
        // below are still copied.
        if (used.ratingText[0] == 'X') {
            CopyText(r.thrustLimitText, " XX ", sizeof r.thrustLimitText);
            r.thrustLimitStatus = 1;
        } else {
            // The rating text has no room for its end in the engine record:
            // take what it holds, at most one less than the field.
            char text[sizeof used.ratingText + 1] = {};
            std::memcpy(text, used.ratingText, sizeof used.ratingText);
            CopyText(r.thrustLimitText, text, sizeof r.thrustLimitText);
            r.thrustLimitStatus = 0;
        }
        r.thrustLimit = static_cast<float>(used.thrustLimit);
        r.thrustLimitN1Mode = static_cast<float>(used.detentRating);
        const ThrustLimitRecord& limit = m_sim->Record(ThrustLimit);
        r.flexTemperature = static_cast<float>(limit.flexTemperature);
        r.flexShown = limit.flex;
    }
}

void EcamData::StepEwdWideBodyFuelAndLimit()
{
    EwdOutputRecord& r = m_sim->Record(EwdOutput);
    double v = 0.0;
    // The second unit is asked only when the first cannot deliver, and each unit has its own slot.
    const bool valid = ReadSignal(m_bus3, kFuelUnits[0], kSigTotalFuel, 0, v) ||
                       ReadSignal(m_bus3, kFuelUnits[1], kSigTotalFuel, 1, v);
    r.fuelOnBoard.value = valid ? static_cast<float>(static_cast<long long>(v / 10.0) * 10) : 0.0f;
    // The level is taken from the uncut value: 1999 is stored as 1990 and gets 4, 2000 gets 0.
    // Without a valid source the stored 0 gets status 1 and not the low-fuel warning.
    r.fuelOnBoard.status = valid ? LevelBelow(v, 1000.0, 2000.0) : 1;

    // The thrust limit as the flight management publishes it.
    const ThrustLimitRecord& limit = m_sim->Record(ThrustLimit);
    // The zeroed buffer is one byte longer than the field, so CopyText receives an ended string
    // even when the mode text fills its field completely.
    char text[sizeof limit.modeText + 1] = {};
    std::memcpy(text, limit.modeText, sizeof limit.modeText);
    CopyText(r.thrustLimitText, text, sizeof r.thrustLimitText);
    r.thrustLimitStatus = limit.written != 0 ? 0 : 1;
    r.thrustLimit = static_cast<float>(m_in.wideBody.thrustLimit);
    r.n1Max = static_cast<float>(m_in.wideBody.n1Max);
    r.flexTemperature = static_cast<float>(limit.flexTemperature);
    r.flexShown = limit.flex;
    // Without this option the flag is not written on this path and keeps its last value.
    if (m_sim->Get(OptEwdA330) != 0)
        r.bothN1Mode = m_in.wideBody.n1ModeBytes[0] != 0 && m_in.wideBody.n1ModeBytes[1] != 0 ? 1 : 0;
}

void EcamData::StepEwdCommonTail(bool wideBody)
{
    EwdOutputRecord& r = m_sim->Record(EwdOutput);
    // Thrust command: the control unit's command, else the predicted N1.
    for (int e = 0; e < 2; ++e) {
        double v = 0.0;
        // In N1 mode the command is not read at all. A valid command below 1 stays in use with
        // status 1; only a failed read falls back to the predicted N1, where the bar is 15.
        if (!m_n1Mode[e] && ReadSignal(m_bus3, kBus3Engine[e], kSigCommand, e, v)) {
            r.thrustCommand[e].value = static_cast<float>(v);
            r.thrustCommand[e].status = v < 1.0 ? 1 : 0;
        } else {
            const bool valid = ReadSignal(m_bus3, kBus3Engine[e], kSigN1Predict, e, v);
            r.thrustCommand[e].value = static_cast<float>(v);
            r.thrustCommand[e].status = !valid || v < 15.0 ? 1 : 0;
        }
    }

    // Flaps and slats.
    double setting = 0.0;
    // Stays in place when neither flap unit delivers a setting. It matches none of the corrections
    // below and fits the 8-bit field.
    int flapSetting = 253;
    if (ReadSignal(m_bus3, kFlapUnits[0], kSigFlapSetting, 0, setting) ||
        ReadSignal(m_bus3, kFlapUnits[1], kSigFlapSetting, 1, setting))
        flapSetting = static_cast<int>(setting);
    // Slat left, slat right, flap left, flap right.
    const double positions[4] = {m_sim->Get(FlightControlPositions[0]), m_sim->Get(FlightControlPositions[1]),
                                 m_sim->Get(FlightControlPositions[2]), m_sim->Get(FlightControlPositions[3])};
    r.slatPosition = static_cast<float>((positions[0] + positions[1]) / 2.0);
    r.flapPosition = static_cast<float>((positions[2] + positions[3]) / 2.0);
    // The lever setting alone does not tell these configurations apart, so the mean flap position
    // decides. With setting 2 and flaps at 10 and 12, the mean of 11 gives 16; with flaps still at
    // 0 it stays 2.
    if (flapSetting == 2 && r.flapPosition > 1.0f)
        flapSetting = 16;
    else if (wideBody && flapSetting == 3 && r.flapPosition < 21.0f)
        flapSetting = 17;
    r.flapSetting = static_cast<uint8_t>(flapSetting);
    const EcamPof phase = FromUnderlying<EcamPof>(m_sim->Get(EcamFlightPhase));
    // In these three phases the fault bits are only masked in the record, not cleared at their
    // source, so they show again as soon as the phase changes.
    const bool atRest = phase == EcamPof::Parked || phase == EcamPof::ShutDown || phase == EcamPof::AtGate;
    r.flapSlatStatusBits = atRest ? 0 : m_sim->Get(HighLiftFaultBits);
    r.flapSlatTargetsHidden = m_sim->Get(SlatsExtendedFlag) == 0 && m_sim->Get(FlapsExtendedFlag) == 0 ? 1 : 0;
    r.flapTarget = m_sim->Get(FlapTargetPublished);
    r.slatTarget = m_sim->Get(SlatTargetPublished);

    // AVAIL for 500 steps after a start.
    for (int e = 0; e < 2; ++e) {
        const EngineRecord& engine = m_sim->Record(EngineRecords[static_cast<uint32_t>(e)]);
        // Reloaded in every starting step, so the count begins when the start ends, however long
        // it took.
        if (engine.starting != 0)
            m_engineAvailCounter[e] = kEngineAvailSteps;
        else if (m_engineAvailCounter[e] > 0)
            --m_engineAvailCounter[e];
        // The engine must also be running, so the counter of an abandoned start runs down unseen.
        // The first step after the start already takes one off, and the flag drops when the count
        // reaches 0.
        r.engineAvail[e] = m_engineAvailCounter[e] >= 1 && engine.running != 0 ? 1 : 0;
    }
    r.alphaFloor = m_sim->Get(AlphaFloor);

    for (int e = 0; e < 2; ++e) {
        double v = 0.0;
        if (ReadSignal(m_bus3, kBus3Engine[e], kSigEpr, e, v)) {
            r.epr[e].value = static_cast<float>(v);
            r.epr[e].status = LevelAbove(v, 1.95, 1.85);
        } else {
            r.epr[e].status = 1;
        }
        if (ReadSignal(m_bus3, kBus3Engine[e], kSigParam73, e, v)) {
            r.param73[e].value = static_cast<float>(v);
            r.param73[e].status = LevelAbove(v, 120.0, 113.0);
        } else {
            r.param73[e].status = 1;
        }
        const uint32_t i = static_cast<uint32_t>(e);
        // The transient that does not belong to the engine's mode is forced to 0, so at most one
        // of the two is non-zero.
        r.n1Transient[e] = m_n1Mode[e] ? static_cast<float>(m_sim->Get(N1Transients[i])) : 0.0f;
        r.eprTransient[e] = m_n1Mode[e] ? 0.0f : static_cast<float>(m_sim->Get(EprTransients[i]));
    }

    StepEwdWarningLights();

    for (int e = 0; e < 2; ++e)
        r.thrustLever[e] = static_cast<float>(m_sim->Record(AutothrustLevers[static_cast<uint32_t>(e)]).position);
    // Uses the fuel flows stored earlier in this step. A failed read leaves the old number there,
    // so losing the signal does not by itself end the idle indication.
    r.idle = r.thrustLever[0] < 3.0f && r.thrustLever[1] < 3.0f && r.fuelFlow[0].value > 10.0f &&
                     r.fuelFlow[1].value > 10.0f && !m_ctx.allGearsOnGround
                 ? 1
                 : 0;
}

// The reverser records: the second byte flashes for the first 9 s in flight.
void EcamData::StepEwdWarningLights()
{
    EwdOutputRecord& r = m_sim->Record(EwdOutput);
    const bool blink = m_sim->Get(BlinkPhase30) != 0;
    for (int i = 0; i < 2; ++i) {
        const uint32_t u = static_cast<uint32_t>(i);
        const uint8_t active = m_sim->Get(ReverserActive[u]);
        const uint8_t unlocked = m_sim->Get(ReverserUnlocked[u]);
        // The timer starts again at 0 as soon as the byte clears, so a new unlock flashes anew. It
        // also runs on the ground: a reverser unlocked for 9 s before lift-off shows steadily in
        // the air.
        m_lightTimer[i] = unlocked != 0 ? m_lightTimer[i] + m_ctx.dt : 0.0;
        // The steady branch passes the byte on as it is, while the flashing branch gives only 0 or
        // 1.
        if (m_ctx.allGearsOnGround || m_lightTimer[i] >= kLightSteadyAfter)
            r.reverserUnlocked[i] = unlocked;
        else
            r.reverserUnlocked[i] = unlocked != 0 && blink ? 1 : 0;
        r.reverserActive[i] = active;
    }
}
