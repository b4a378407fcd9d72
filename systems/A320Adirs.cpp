/*
 * Runs three inertial reference units from their panel and fills the display record. Each Update
 * reads the panel, steps the units and does one of four slower jobs in turn: modes, the ON BAT
 * light, the display line with the align lights, or power. The keyboard entry and the output
 * follow at each step. The jobs share members, so one uses what another left some steps before:
 * the power job supplies the unit and display power, and reads the align lights back to choose a
 * unit's state. Two free functions parse the position entry and format the display line.
 */
#include "systems/A320Adirs.h"

#include <cstdio>
#include <cstring>

#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320Adirs Zelk_P_0023_01 A320Adirs.cpp $Revision: 1.1 $",
                      .headerIdent = "%Z% CA320Adirs Zelk_P_0023_01 A320Adirs.h $Revision: 1.1 $",
                      .slot = 6,
                      .tableName = "ZelkP0001_02_Irs",
                      .tableVersion = "IRS model 1.17",
                      .tableDescription = "Zelk-P-0001-03 version",
                      .honoursFreeze = false};

constexpr double kBackupTime = 300.0; // s the back-up supply holds an IR after its bus is lost
constexpr double kBatTestTime = 3.0;  // s of ON BAT light after a self test
constexpr int kSelectorNav = 0, kSelectorAtt = 1, kSelectorOff = 7;

// Two or three decimal digits at text[at..]; -1 when any is not a digit.
int Digits(const char* text, int at, int count)
{
    int value = 0;
    // "073" gives 73. The end of the text is no digit either, so a short text stops the loop
    // there.
    for (int k = 0; k < count; ++k) {
        const char c = text[at + k];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}
} // namespace

// Takes exactly 15 characters: N4730.5E00830.2 gives 47 + 30/60 + 5/600 = 47.5083 and 8 + 30/60 +
// 2/600 = 8.5033, with south and west negative. The latitude is written before the longitude is
// checked, so a false return may still have changed it.
bool ParsePositionEntry(const char* text, double* latitude, double* longitude)
{
    if (!text || (text[0] != 'N' && text[0] != 'S'))
        return false;
    if (text[1] < '0' || text[1] > '5')
        return false;
    // The length is settled before the fixed positions below are read, which keeps each of them
    // inside the text. The bound of 17 stops the count on a text without an end.
    if (strnlen(text, 17) != 15)
        return false;
    const int latDeg = Digits(text, 1, 2), latMin = Digits(text, 3, 2), latTenths = Digits(text, 6, 1);
    const bool latOk = text[5] == '.' && latDeg >= 0 && latMin >= 0 && latTenths >= 0 && latDeg < 90 && latMin < 60;
    if (!latOk)
        return false;
    const double lat = latDeg + latMin / 60.0 + latTenths / 600.0;
    *latitude = text[0] == 'S' ? -lat : lat;
    const int lonDeg = Digits(text, 8, 3), lonMin = Digits(text, 11, 2), lonTenths = Digits(text, 14, 1);
    const bool lonOk = (text[7] == 'E' || text[7] == 'W') && text[13] == '.' && lonDeg >= 0 && lonMin >= 0 &&
                       lonTenths >= 0 && lonDeg < 180 && lonMin < 60;
    if (!lonOk)
        return false;
    const double lon = lonDeg + lonMin / 60.0 + lonTenths / 600.0;
    *longitude = text[7] == 'W' ? -lon : lon;
    return true;
}

// Returns false for a selector without a case, such as 3 or 4, and then leaves the line as it was.
// Without power the line becomes 16 blanks, whatever the selector.
bool FormatCduLine(const CduInputs& in, char (&line)[17])
{
    constexpr double kTrackShownSpeed = 51.44456333854638; // m/s, 100 kt
    char text[64];
    if (!in.powered) {
        std::snprintf(line, sizeof line, "%16s", "");
        return true;
    }
    switch (in.selector) {
    case 0:
        // The whole wind fits the 16 characters.
        if (in.iruState == IrsModel::kNav)
            std::snprintf(text, sizeof text, "  WD %3d  WS %3d", static_cast<int>(in.windDirection),
                          static_cast<int>(in.windSpeed));
        else
            std::snprintf(text, sizeof text, "  WD ---  WS ---");
        break;
    case 1: {
        if (in.iruState == IrsModel::kOff) {
            std::snprintf(text, sizeof text, "   ");
        } else if (in.iruState == IrsModel::kAlign) {
            // Whole minutes, rounded down: 430 s shows 7, and the last 59 s show 0.
            std::snprintf(text, sizeof text, "         TTN % 2d", in.remainingAlign / 60);
        } else {
            int heading = static_cast<int>(in.heading);
            // A heading of -90.4 is cut to -90 and shows as 270.
            if (heading < 0)
                heading += 360;
            std::snprintf(text, sizeof text, "   H % 3d", heading);
        }
        break;
    }
    case 2: std::snprintf(text, sizeof text, in.needsPosition ? "ENTER PPOS" : "STS - - - - - - -"); break;
    // Longer than the line on purpose of no other case: the copy at the end keeps 16 of the 20
    // eights.
    case 5: std::snprintf(text, sizeof text, "88888888888888888888"); break;
    case 6: {
        const int knots = static_cast<int>(in.groundSpeed * kKnotsPerMetrePerSecond);
        // The track needs 100 kt as well as being available: 100 m/s shows it with GS 194, while
        // 30 m/s shows dashes for the track and GS 58.
        if (in.trackAvailable && in.groundSpeed >= kTrackShownSpeed)
            std::snprintf(text, sizeof text, "TK %3.1f GS % 3d", in.track, knots);
        else if (in.trackAvailable)
            std::snprintf(text, sizeof text, "   TK --- GS %d", knots);
        else
            std::snprintf(text, sizeof text, "   TK --- GS -- ");
        break;
    }
    case 7:
        if (in.iruState == IrsModel::kNav && in.positionAvailable) {
            char lat[16], lon[16];
            FormatLatLongHemisphereFirst(lat, in.latitude, true);
            FormatLatLongHemisphereFirst(lon, in.longitude, false);
            std::snprintf(text, sizeof text, "%s %s", lat, lon);
        } else {
            std::snprintf(text, sizeof text, "   ------ ");
        }
        break;
    default: return false;
    }
    // At most 16 characters and the end, the bytes after it left as they
    // were (what a bounded print into the line leaves).
    const size_t n = strnlen(text, sizeof line - 1);
    std::memcpy(line, text, n);
    line[n] = '\0';
    return true;
}

CA320Adirs::CA320Adirs(SimBlock* sim) : SimModel(sim, s_class)
{
    m_irs = std::make_unique<ZelkP0001_02_Irs>(sim);
    DataScreenPageSetup setup{6, 2, "A320 ADIRU", sim};
    m_debugPage.Initialise(setup);
    m_irs->DisableDebugPage();
}

CA320Adirs::~CA320Adirs() = default;

bool CA320Adirs::Bus(uint32_t n) const
{
    return m_sim->Record(ElectricalBuses12[n]).powered != 0;
}

void CA320Adirs::Update(double dt)
{
    // Kept for the jobs that run once in four steps and have to count the time of all four.
    m_stepTime = dt;
    m_cycle = (m_cycle + 1) % 4;
    ReadPanel();
    m_sim->Record(AdirsDisplay).quickAlign = m_sim->Get(QuickInertialAlign);
    // Uses the power found by the last power job, so a lost bus reaches the units up to a few
    // steps late.
    m_irs->UpdateA320(dt, m_irPowered);
    switch (m_cycle) {
    case 0: {
        const int s = m_panel.systemSelector;
        // Selector 1 shows unit 1, selector 0 shows unit 2, and any other value shows unit 0.
        m_selectedIr = s == 1 ? 1 : s == 0 ? 2 : 0;
        UpdateModes();
        break;
    }
    case 1: UpdateOnBat(); break;
    case 2:
        UpdateCdu();
        // Set before the align lights are updated, because a running light test holds them.
        m_lights.test = m_sim->Get(LightsTest) != 0 && m_cduPowered;
        UpdateAlignLights();
        break;
    default:
        m_cduPowered = Bus(6);
        UpdatePower();
        break;
    }
    UpdateKeyboard();
    m_irs->SetAttitudeFail(false);
    WriteDisplay();
    WriteDebugPage();
}

void CA320Adirs::ReadPanel()
{
    const AdirsPanelRecord& panel = m_sim->Record(AdirsPanel);
    // The entry comes from outside: its last byte is always the end.
    static_assert(sizeof m_panel.entry == sizeof panel.entry);
    std::memcpy(m_panel.entry, panel.entry, sizeof m_panel.entry);
    m_panel.entry[sizeof m_panel.entry - 1] = '\0';
    m_panel.enterPressed = panel.enterPressed != 0;
    m_panel.inhibit = panel.inhibit != 0;
    for (int i = 0; i < 3; ++i)
        m_panel.modeSelector[i] = panel.modeSelector[i];
    m_panel.displaySelector = panel.displaySelector;
    m_panel.systemSelector = panel.systemSelector;
    // The fault lights are an input here: they are read from the first column of the display
    // record, and WriteDisplay writes just the second, so it does not overwrite them.
    const AdirsDisplayRecord& display = m_sim->Record(AdirsDisplay);
    for (int i = 0; i < 3; ++i)
        m_lights.fault[i] = display.irLights[i][0] != 0;
}

void CA320Adirs::WriteDisplay()
{
    AdirsDisplayRecord& display = m_sim->Record(AdirsDisplay);
    static_assert(sizeof display.cduLine == sizeof m_cduLine);
    // The sizes are equal by the assertion, so the whole line is copied, and the last byte is then
    // forced to be the end.
    std::memcpy(display.cduLine, m_cduLine, sizeof display.cduLine);
    display.cduLine[sizeof display.cduLine - 1] = '\0';
    display.onBat = m_lights.onBat ? 1 : 0;
    for (int i = 0; i < 3; ++i)
        display.irLights[i][1] = m_lights.align[i] ? 1 : 0;
    display.ent = m_lights.ent ? 1 : 0;
    display.clr = m_lights.clr ? 1 : 0;
    display.lightTest = m_lights.test ? 1 : 0;
}

void CA320Adirs::WriteDebugPage()
{
    // Sub-pages 1 and 2 show only the title.
    if (m_debugPage.WriteTitle() != 0)
        return;
    CDataScreenPage& p = m_debugPage;
    auto tf = [](bool v) { return static_cast<int32_t>(CDataScreenPage::BoolChar(v)); };
    p.WriteLineText(0, "ADIRU POWER");
    p.WriteLineDouble(2, "L PWR TMR...%f", m_leftPowerTimer);
    p.WriteLineDouble(3, "R PWR TMR...%f", m_rightPowerTimer);
    p.WriteLineDouble(4, "C PWR TMR...%f", m_centrePowerTimer);
    p.WriteLineInt(5, "L PWR...%c", tf(m_irPowered[0]));
    p.WriteLineInt(6, "R PWR...%c", tf(m_irPowered[1]));
    p.WriteLineInt(7, "C PWR...%c", tf(m_irPowered[2]));
    // The order of the letters is that of the unit numbers: 0 is L, 1 is R and 2 is C.
    const char letters[3] = {'L', 'R', 'C'};
    static constexpr const char* kStateFormats[] = {"%c STATE...OFF", "%c STATE...NAV", "%c STATE...ALIGN",
                                                    "%c STATE...TEST"};
    for (int i = 0; i < 3; ++i) {
        const int state = m_irs->GetIruState(i);
        const char* format = state >= 0 && state <= 3 ? kStateFormats[state] : "%c STATE...XXX";
        p.WriteLineInt(8 + i, format, letters[i]);
    }
    p.WriteLineInt(11, "L ADS PWR...%c", tf(m_sim->Get(AdiruPowered[0]) != 0));
    p.WriteLineInt(12, "R ADS PWR...%c", tf(m_sim->Get(AdiruPowered[1]) != 0));
    p.WriteLineInt(13, "C ADS PWR...%c", tf(m_sim->Get(AdiruPowered[2]) != 0));
    p.WriteLineInt(17, "ON BATTERIES...%c", tf(m_onBatteries));
}

void CA320Adirs::UpdateCdu()
{
    const int ir = m_selectedIr;
    CduInputs in;
    in.powered = m_cduPowered;
    in.selector = m_panel.displaySelector;
    in.iruState = m_irs->GetIruState(ir);
    in.remainingAlign = m_irs->GetRemainingAlignSeconds(ir);
    in.needsPosition = m_irs->NeedsPosition(ir);
    // The IR's own true heading; no wind is computed in this trainer.
    in.heading = m_irs->Unit(ir).Outputs().heading;
    in.trackAvailable = m_irs->GetTrackAndGroundSpeed(ir, &in.track, &in.groundSpeed);
    in.positionAvailable = m_irs->GetPosition(ir, &in.longitude, &in.latitude);
    // The result is not used: for a selector without a case the line shown before stays in
    // m_cduLine and is written out again.
    FormatCduLine(in, m_cduLine);
}

void CA320Adirs::UpdateModes()
{
    for (int i = 0; i < 3; ++i)
        m_irs->SetIrMode(m_panel.modeSelector[i], i);
}

void CA320Adirs::UpdatePower()
{
    // This job comes round every fourth step, so it counts four steps of the present length: 0.04
    // s for a step of 0.01 s.
    const double passed = 4.0 * m_stepTime;
    // A live bus keeps its timer full at 300 s; once the bus is lost the timer runs down, and it
    // may go below zero, which reads as used up.
    m_centrePowerTimer = Bus(0) ? kBackupTime : m_centrePowerTimer - passed;
    m_rightPowerTimer = Bus(1) ? kBackupTime : m_rightPowerTimer - passed;
    // Unit 0 runs on either of its buses without a time limit. Units 1 and 2 run on their own bus,
    // or on the back-up one for as long as their timer lasts.
    m_irPowered[0] = Bus(4) || Bus(10);
    m_irPowered[1] = Bus(1) || (Bus(10) && m_rightPowerTimer > 0.0);
    m_irPowered[2] = Bus(0) || (Bus(9) && m_centrePowerTimer > 0.0);
    for (uint32_t i = 0; i < 3; ++i)
        m_sim->Set(InertialUnitPowered[i], uint8_t(m_irPowered[i]));
    for (int i = 0; i < 3; ++i) {
        const int selector = m_panel.modeSelector[i];
        int state = m_irs->GetIrState(i);
        // Lost power or a fault comes before the selector. A selector that is none of NAV, ATT and
        // OFF leaves the state as it was read.
        if (!m_irPowered[i] || m_lights.fault[i])
            state = ZelkP0001_02_Irs::kIrOff;
        else if (selector == kSelectorNav)
            state = m_lights.align[i] ? ZelkP0001_02_Irs::kIrAligning : ZelkP0001_02_Irs::kIrNav;
        else if (selector == kSelectorAtt)
            state = m_lights.align[i] ? ZelkP0001_02_Irs::kIrAligning : ZelkP0001_02_Irs::kIrAttitude;
        else if (selector == kSelectorOff)
            state = ZelkP0001_02_Irs::kIrOff;
        m_irs->SetIrState(state, i);
    }
    int32_t source = 0; // supply source of bus record 4
    source = m_sim->Record(ElectricalBuses12[4]).supplySource;
    const bool batterySource = (source >= 5 && source <= 8) || source == -1;
    // Unit 0 counts as on batteries by the supply source of its bus, units 1 and 2 by being
    // powered while their own bus is dead. A unit switched off does not count.
    m_onBatteries = (m_irPowered[0] && batterySource && m_panel.modeSelector[0] != kSelectorOff) ||
                    (m_irPowered[1] && m_panel.modeSelector[1] != kSelectorOff && !Bus(1)) ||
                    (m_irPowered[2] && m_panel.modeSelector[2] != kSelectorOff && !Bus(0));
    // These flags follow the main buses alone: with unit 1 on back-up supply,
    // InertialUnitPowered[1] is 1 while AdiruPowered[1] is 0.
    m_sim->Set(AdiruPowered[0], uint8_t{Bus(4)});
    m_sim->Set(AdiruPowered[1], uint8_t{Bus(1)});
    m_sim->Set(AdiruPowered[2], uint8_t{Bus(0)});
}

void CA320Adirs::UpdateOnBat()
{
    // The timer is filled again for as long as any unit tests itself, so the light stays on
    // through the test and about 3 s beyond it.
    for (int i = 0; i < 3; ++i)
        if (m_irs->GetIruState(i) == IrsModel::kSelfTest)
            m_batTestTimer = kBatTestTime;
    m_batTestTimer -= 4.0 * m_stepTime;
    m_lights.onBat = m_batTestTimer > 0.0 || m_onBatteries;
}

void CA320Adirs::UpdateAlignLights()
{
    // Without display power or during a light test the flags keep their last values. They are more
    // than lamps: UpdatePower chooses between aligning and the selected mode by them.
    if (!m_cduPowered || m_lights.test)
        return;
    for (int i = 0; i < 3; ++i)
        m_lights.align[i] = m_irs->GetIruState(i) == IrsModel::kAlign;
}

void CA320Adirs::UpdateKeyboard()
{
    // The entry comes from outside: never read past its field.
    char entry[sizeof m_panel.entry];
    std::memcpy(entry, m_panel.entry, sizeof entry);
    entry[sizeof entry - 1] = '\0';
    const bool lit = m_cduPowered && !m_panel.inhibit;
    const bool test = m_sim->Get(LightsTest) != 0 && m_cduPowered;
    // An empty entry puts ENT and CLR out, except during a light test, when both stay as they are.
    if (entry[0] == '\0' || entry[0] == ' ') {
        if (!test)
            m_lights.ent = m_lights.clr = false;
        return;
    }
    m_lights.clr = lit;
    // The first character cannot be the end of the text here, which matters because strchr would
    // find that too. An entry starting with any other letter or a digit lights CLR but not ENT.
    if (std::strchr("NSEWH", entry[0]) == nullptr) {
        m_lights.ent = test;
        return;
    }
    bool position = false;
    if (entry[0] == 'N' || entry[0] == 'S') {
        // Filled with the last accepted values, so that a parse that fails early leaves the
        // members unchanged.
        double lat = m_enteredLatitude, lon = m_enteredLongitude;
        const bool ok = ParsePositionEntry(entry, &lat, &lon);
        m_enteredLatitude = lat; // a valid latitude is kept even when the longitude fails
        // A half-typed position such as N47 ends here at each step, with ENT left as it stood.
        if (!ok)
            return;
        m_enteredLongitude = lon;
        position = true;
    }
    m_lights.ent = lit;
    // Only the checked position of this entry is ever sent: an E, W or H
    // entry lights ENT but sends nothing.
    if (m_panel.enterPressed && position) {
        // Sent at each step in which the panel still shows the key pressed and the entry in place.
        // ENT then goes out, unless the light test holds it on.
        m_irs->EnterPosition(m_enteredLatitude, m_enteredLongitude);
        m_lights.ent = test;
    }
}
