// CIniRead's reading of the option file: units, pilot in command, joystick,
// display and warning options, engine and aircraft type, radio-altitude
// call-outs and GPWS thresholds. Nothing in it is required: once the file is
// open the pass ends with true, a missing group giving a warning and a default.
#include <cstdlib>
#include <cstring>

#include "foundation/IniRead.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

namespace {

// Room for one option value: 29 characters and the terminator.
constexpr int kOptionSize = 30;

// Works in place and changes ASCII a to z only, so digits, '_' and '/' pass through: 'k' (107)
// becomes 'K' (75).
void ToUpper(char* text)
{
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 32);
}

// The flags of "MAIN_OPTIONS" know "True" and "true" only.
bool IsMainOptionTrue(const char* value)
{
    // The word may stand anywhere in the value, so "True  yes" counts, while "TRUE" or "1" gives
    // false.
    return std::strstr(value, "True") || std::strstr(value, "true");
}

struct CodeText {
    const char* text;
    int code;
};

// CodeOf takes the first text contained in the value, so a text that is part of another has to
// stand after it.
const CodeText kEngineCodes[] = {{"GENERIC", 3},   {"PW_4000", 2},  {"GE_CF6", 1}, {"RR_TRENT_700", 0},
                                 {"IAE_V2500", 4}, {"GE_CFM56", 5}, {"PW6000", 6}};
// "A330" is contained in "A330_200" and "A340" in "A340_200", so the longer names must come first.
// With "A330" ahead of them, "A330_200" would give 9 instead of 8.
const CodeText kAircraftCodes[] = {{"A318", 14},    {"A319", 12}, {"A320", 13},    {"A321", 11}, {"A330_200", 8},
                                   {"A330_100", 8}, {"A330", 9},  {"A340_200", 5}, {"A340", 6}};

// Looks for each table text inside an upper-case copy, leaving the caller's value as it was:
// "ge_cfm56" gives 5. Without a match code keeps its old content, so callers must use it only
// after true.
template <size_t N> bool CodeOf(const char* value, const CodeText (&table)[N], int& code)
{
    char upper[kOptionSize];
    CopyText(upper, value, sizeof upper);
    ToUpper(upper);
    for (const CodeText& c : table)
        if (std::strstr(upper, c.text)) {
            code = c.code;
            return true;
        }
    return false;
}

} // namespace

// Clears the flag before the look-up, so an absent item leaves 0 and returns false. The caller may
// then warn or set another default. AUTO_RUDDER and AUTO_SAVE ignore the result and simply stay 0
// when absent.
bool CIniRead::ReadMainOptionFlag(const char* item, SimField<uint8_t> flag)
{
    (*m_sim)[flag] = 0;
    char value[kOptionSize] = "";
    if (!Get("MAIN_OPTIONS", item, value, sizeof value, false))
        return false;
    (*m_sim)[flag] = IsMainOptionTrue(value) ? 1 : 0;
    return true;
}

bool CIniRead::ReadOptionFile(int /*unused*/)
{
    // The steps called below use m_sim without testing it, so this check has to come before all of
    // them.
    if (!m_sim)
        return false;
    if (!BeginPass("Reading Option File ... ", "CIniRead::ReadOptionFile"))
        return false;
    SimBlock& sim = *m_sim;
    char value[kOptionSize];

    if (ReadIterationRate())
        sim[OptIterationRate] = static_cast<int32_t>(sim[IterationRate]);
    else
        Warn("Iteration rate not specified", "Default value used, if required");

    // Set ahead of the look-up because the branch for a missing item only warns. For a present
    // item the first letter decides: "kg" gives 1, "lbs" or any other beginning gives 0.
    sim[OptUnitsKg] = 1;
    if (Get("MAIN_OPTIONS", "UNITS", value, sizeof value, false))
        sim[OptUnitsKg] = (value[0] == 'K' || value[0] == 'k') ? 1 : 0;
    else
        Warn("units kg or lbs not specified ", "Defaulted to kg");

    if (Get("MAIN_OPTIONS", "PIC", value, sizeof value, false)) {
        // Upper case first, so that "First officer" is found as FIRST and gives 1, and "left seat"
        // as LEFT and gives 0.
        ToUpper(value);
        if (std::strstr(value, "CAPTAIN") || std::strstr(value, "LEFT"))
            sim[OptPilotInCommand] = 0;
        else if (std::strstr(value, "F/O") || std::strstr(value, "FIRST") || std::strstr(value, "RIGHT"))
            sim[OptPilotInCommand] = 1;
    } else {
        Warn("Pilot In Command not specified", "Default to Captain");
    }

    ReadJoystick();

    if (!ReadMainOptionFlag("FULL_UPDATE", OptFullUpdate))
        Warn("Full graphic Update option not present", "Default to slower rate screen updates");
    if (!ReadMainOptionFlag("STNDBY_SMOOTH", OptStandbySmooth))
        Warn("Smooth graphic update for Stndby Instr.option not present", "Default to slower rate Stndby updates");
    // The one flag of this group whose default is 1. ReadMainOptionFlag has already cleared it
    // when it returns false, so the 1 must be written after the call.
    if (!ReadMainOptionFlag("INIT_ENG", OptInitEng)) {
        sim[OptInitEng] = 1;
        Warn("Allow MCDU INIT entry after engine start option not present",
             "Default to allow MCDU INIT entry after engine start");
    }

    int code = 0;
    // Code 3, the generic engine, is written only for an absent item. A value that matches no
    // table text leaves EngineType as it was.
    if (Get("OPTIONS", "ENGINE", value, sizeof value, false)) {
        if (CodeOf(value, kEngineCodes, code))
            sim[EngineType] = code;
    } else {
        Warn("No engine specified in options file", "Using generic engine model");
        sim[EngineType] = 3;
    }
    if (Get("OPTIONS", "AIRCRAFT", value, sizeof value, false)) {
        if (CodeOf(value, kAircraftCodes, code))
            sim[AircraftType] = code;
    } else {
        Warn("No aircraft specified in options file", "Using A320 model");
        sim[AircraftType] = 10;
    }

    ReadCallOuts();
    // The defaults must go in before the thresholds are read: ReadGpwsThresholds overwrites only
    // what the file gives, and in the other order the file's values would be lost.
    SetGpwsDefaults();
    ReadGpwsThresholds();
    ReadMainOptionFlag("AUTO_RUDDER", OptAutoRudder);
    ReadMainOptionFlag("AUTO_SAVE", OptAutoSave);
    ReadDisplayOptions();

    // No step above leaves the function once BeginPass has succeeded, so the file is closed on
    // every such path. An early return added between them would have to close it too.
    CloseFile();
    return true;
}

void CIniRead::ReadJoystick()
{
    SimBlock& sim = *m_sim;
    char value[kOptionSize];
    // Set by any item present, even one whose number does not parse, so the closing warning means
    // that the whole JOY_STICK section gave nothing.
    bool anyRead = false;

    // Index into the axis array: pitch, roll, yaw, TLR, thrust, each sensitivity then dead band.
    static const struct {
        const char* item;
        // The index, not the row's position, picks the element: the TLR_DB row stands before
        // TLR_SENS but fills element 7, and TLR_SENS fills 6.
        int index;
    } axes[] = {{"PITCH_SENS", 0}, {"PITCH_DB", 1}, {"ROLL_SENS", 2}, {"ROLL_DB", 3},     {"YAW_SENS", 4},
                {"YAW_DB", 5},     {"TLR_DB", 7},   {"TLR_SENS", 6},  {"THRUST_SENS", 8}, {"THRUST_DB", 9}};
    for (const auto& a : axes) {
        if (!Get("JOY_STICK", a.item, value, sizeof value, false))
            continue;
        anyRead = true;
        double d = 0.0;
        // An axis whose item is absent or not a number keeps the value already in the block; no
        // default is set here.
        if (ParseDoubleText(value, &d))
            sim[OptJoystickAxes[a.index]] = d;
    }

    // These three are preset and keep their number when the item is absent. The brake and thrust
    // reverse buttons have no preset and then keep what the block holds.
    sim[OptPttButton] = 0;
    sim[OptApButton] = 1;
    sim[OptAtButton] = 2;
    static const struct {
        const char* item;
        SimField<uint8_t> field;
    } buttons[] = {{"PTT_BUTTON", OptPttButton},
                   {"AP_BUTTON", OptApButton},
                   {"AT_BUTTON", OptAtButton},
                   {"BRAKE_BUTTON", OptBrakeButton},
                   {"THRUST_REV_BUTTON", OptThrustRevButton}};
    for (const auto& b : buttons) {
        if (!Get("JOY_STICK", b.item, value, sizeof value, false))
            continue;
        anyRead = true;
        int n = 0;
        // The field is one byte, so only the low 8 bits are kept: 258 is stored as 2 and -1 as
        // 255.
        if (ParseIntText(value, &n))
            sim[b.field] = static_cast<uint8_t>(n & 0xFF);
    }

    static const struct {
        const char* item;
        SimArray<uint8_t, 3> flags;
    } levers[] = {{"THRUST_LEVER_L", OptThrustLeverL}, {"THRUST_LEVER_R", OptThrustLeverR}};
    // Each lever ends with exactly one of its three flags set. All are cleared first, then the
    // chosen one is set: "SLDR_1" gives 0, 1, 0. An absent or unknown text leaves which at 0, the
    // Z axis.
    for (const auto& l : levers) {
        for (uint32_t i = 0; i < 3; ++i)
            sim[l.flags[i]] = 0;
        int which = 0; // Z axis
        if (Get("JOY_STICK", l.item, value, sizeof value, false)) {
            anyRead = true;
            if (CompareIgnoringSpaces(value, "Z_AXIS"))
                which = 0;
            else if (CompareIgnoringSpaces(value, "SLDR_1"))
                which = 1;
            else if (CompareIgnoringSpaces(value, "SLDR_2"))
                which = 2;
        }
        sim[l.flags[static_cast<uint32_t>(which)]] = 1;
    }

    if (!anyRead)
        Warn("Joy Stick parameters not specified", "Default to standard");
}

// A call-out's place in items is its index in OptCallOuts, so "CALL_OUT_500" sets element 1 and
// the two orders must stay the same. All are cleared first, so an absent item means off.
void CIniRead::ReadCallOuts()
{
    static const char* const items[11] = {"CALL_OUT_1000", "CALL_OUT_500", "CALL_OUT_400", "CALL_OUT_300",
                                          "CALL_OUT_200",  "CALL_OUT_100", "CALL_OUT_50",  "CALL_OUT_40",
                                          "CALL_OUT_30",   "CALL_OUT_20",  "CALL_OUT_10"};
    SimBlock& sim = *m_sim;
    for (uint32_t i = 0; i < 11; ++i)
        sim[OptCallOuts[i]] = 0;
    char value[kOptionSize];
    // i is signed because the loop ends at -1; an unsigned counter would wrap past 0 and never
    // end.
    for (int i = 10; i >= 0; --i)
        if (Get("OPTIONS", items[i], value, sizeof value, false))
            sim[OptCallOuts[static_cast<uint32_t>(i)]] = IsTrueText(value) ? 1 : 0;
}

void CIniRead::SetGpwsDefaults()
{
    SimBlock& sim = *m_sim;
    sim[OptGpwsSinkRate] = -3000.0;
    sim[OptGpwsPullUp] = -4000.0;
    // ReadGpwsThresholds has no item for this one, so it holds -2000 after every option pass.
    sim[OptGpwsFixedThreshold] = -2000.0;
    sim[OptGpwsDontSink] = -500.0;
    sim[OptGpwsTooLowGear] = 700.0;
    sim[OptGpwsTooLowFlaps] = 1000.0;
    sim[OptGpwsGlideSlope] = 100.0;
}

// A threshold is replaced only if its item is present and parses: "-2500" for GPWS_SINK_RATE
// replaces the default of -3000, while "abc" leaves it.
void CIniRead::ReadGpwsThresholds()
{
    static const struct {
        const char* item;
        SimField<double> field;
    } items[] = {{"GPWS_SINK_RATE", OptGpwsSinkRate},        {"GPWS_PULL_UP", OptGpwsPullUp},
                 {"GPWS_TOO_LOW_FLAPS", OptGpwsTooLowFlaps}, {"GPWS_TOO_LOW_GEAR", OptGpwsTooLowGear},
                 {"GPWS_DONT_SINK", OptGpwsDontSink},        {"GPWS_GLIDE_SLOPE", OptGpwsGlideSlope}};
    char value[kOptionSize];
    for (const auto& it : items) {
        double d = 0.0;
        if (Get("OPTIONS", it.item, value, sizeof value, false) && ParseDoubleText(value, &d))
            (*m_sim)[it.field] = d;
    }
}

// Unlike ReadMainOptionFlag, nothing is cleared beforehand: an absent item leaves its field as the
// block had it, and no warning is posted.
void CIniRead::ReadDisplayOptions()
{
    static const struct {
        const char* item;
        SimField<uint8_t> field;
    } flags[] = {{"EWD_A330", OptEwdA330},
                 {"SD_A330_FUEL", OptSdA330Fuel},
                 {"INIT_PAGE_3", OptInitPage3},
                 {"CARGO_HEAT_FWD", OptCargoHeatFwd},
                 {"CARGO_HEAT_AFT", OptCargoHeatAft},
                 {"A320_FUEL_SD2", OptA320FuelSd2},
                 {"EGPWS_FITTED", OptEgpwsFitted}};
    char value[kOptionSize];
    SimBlock& sim = *m_sim;
    for (const auto& f : flags)
        if (Get("OPTIONS", f.item, value, sizeof value, false))
            sim[f.field] = IsTrueText(value) ? 1 : 0;
    int rate = 0;
    if (Get("OPTIONS", "EGPWS_RATE", value, sizeof value, false) && ParseIntText(value, &rate))
        sim[OptEgpwsRate] = rate;
    if (Get("OPTIONS", "TCAS_FITTED", value, sizeof value, false))
        sim[OptTcasFitted] = IsTrueText(value) ? 1 : 0;
    if (Get("OPTIONS", "TCAS_CALLSIGN", value, sizeof value, false))
        sim[OptTcasCallsign] = IsTrueText(value) ? 1 : 0;
}
