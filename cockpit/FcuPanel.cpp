/*
 * Runs the FCU panel, turning mouse input into selected values and showing them in four windows.
 * Update reads the buttons and knobs, writes selections and events to the output record in shared
 * memory, and switches the speed and V/S modes. Drawing formats the window texts from that output
 * record and from the input record's dots and flags. IsAircraftFitValid must find the two records
 * first, as Update and DrawPanel do nothing without them. The speed knob holds knots or Mach times
 * 1000 in one number, and m_machMode tells which.
 */
#include "cockpit/FcuPanel.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "environment/Atmosphere.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"

namespace {
const char* kSourceIdent = "$Id: FcuPanel.cpp kestro 1.0 Zelk-P-0001-03-2027 $";
const char* kHeaderIdent = "$Id: FcuPanel.h kestro 1.0 Zelk-P-0001-03-2027 $";

// A button's lamp in the panel's input record (none for the three push
// buttons without one) and its pressed byte in the output record.
using LampOf = uint8_t (*)(const FcuPanelInputRecord&);
struct ButtonEntry {
    const char* name;
    int x;
    int y;
    LampOf lamp;
    uint8_t FcuPanelOutputRecord::*pressed;
};

// The index is the button's id. UpdateIndications calls the lamp of entries 0 to 5 without a null
// test, so the entries without a lamp must stay behind those six. InitialiseButtons may swap the
// picture name of entry 5.
const ButtonEntry kButtonTable[CFcuPanel::kButtons] = {
    {"Buttons\\AutoP1", 240, 110, [](const FcuPanelInputRecord& r) { return r.apLamps[0]; },
     &FcuPanelOutputRecord::ap1Pressed},
    {"Buttons\\AutoP2", 290, 110, [](const FcuPanelInputRecord& r) { return r.apLamps[1]; },
     &FcuPanelOutputRecord::ap2Pressed},
    {"Buttons\\AutoT", 265, 155, [](const FcuPanelInputRecord& r) { return r.apLamps[2]; },
     &FcuPanelOutputRecord::athrPressed},
    {"Buttons\\FcuLoc", 165, 165, [](const FcuPanelInputRecord& r) { return r.locLamp; },
     &FcuPanelOutputRecord::locPressed},
    {"Buttons\\FcuApp", 465, 165, [](const FcuPanelInputRecord& r) { return r.apprLamp; },
     &FcuPanelOutputRecord::apprPressed},
    {"Buttons\\FcuExped", 355, 165, [](const FcuPanelInputRecord& r) { return r.expedLamp; },
     &FcuPanelOutputRecord::expedPressed},
    {"Buttons\\FcuButton", 27, 70, nullptr, &FcuPanelOutputRecord::spdMachPressed},
    {"Buttons\\FcuButton", 265, 70, nullptr, &FcuPanelOutputRecord::trkFpaPressed},
    {"Buttons\\FcuButton", 425, 70, nullptr, &FcuPanelOutputRecord::button8Pressed},
};

// Air data at the autothrust altitude for the true airspeed `toTas` gives at
// that altitude; the atmosphere is made on first use.
template <typename ToTas>
AirDataRecord AirDataAtAutothrustAltitude(std::unique_ptr<CAtmosphere>& atmosphere, ToTas toTas)
{
    if (atmosphere == nullptr)
        atmosphere = std::make_unique<CAtmosphere>(0);
    SimBlock* sim = BasePanel::GetSharedMemory();
    const double h = sim != nullptr ? sim->Get(AutothrustAltitude) : 0.0;
    AirDataRecord data{};
    atmosphere->GetAirData(h, toTas(*atmosphere, h), &data);
    return data;
}
} // namespace

CFcuPanel::CFcuPanel() : BasePanel(kSourceIdent, kHeaderIdent)
{
    m_timers[0].duration = 45; // heading
    m_timers[1].duration = 10; // speed
    m_timers[2].duration = 45; // V/S
    m_timers[3].duration = 10; // altitude
    for (auto& text : m_windowTexts)
        CopyText(text, "", sizeof text);
}

CFcuPanel::~CFcuPanel() = default;

// Chooses the input and output records for the aircraft fit and sets m_a320, which
// InitialiseButtons reads, so it has to run before the buttons are set up. Fits 7 to 9 and 10 to
// 13 have their own pair; any other number returns false and leaves the pointers as they were.
bool CFcuPanel::IsAircraftFitValid()
{
    SimBlock* sim = GetSharedMemory();
    if (sim == nullptr)
        return false;
    if (m_aircraftFit >= 7 && m_aircraftFit <= 9) {
        m_input = &sim->Record(FcuPanelInputFit7);
        m_output = &sim->Record(FcuPanelOutputFit7);
        m_a320 = false;
        return true;
    }
    if (m_aircraftFit >= 10 && m_aircraftFit <= 13) {
        m_input = &sim->Record(FcuPanelInputA320);
        m_output = &sim->Record(FcuPanelOutputA320);
        m_a320 = true;
        return true;
    }
    return false;
}

// ---- Set-up ---------------------------------------------------------------------

bool CFcuPanel::InitialiseButtons(const char* folder)
{
    for (int i = 0; i < kButtons; ++i) {
        ButtonSetupRecord r;
        r.id = i;
        r.folder = folder;
        r.name = (i == 5 && !m_a320) ? "Buttons\\FcuAlt" : kButtonTable[i].name;
        r.momentary = 1;
        r.onOffStyle = 1;
        PlaceItem(r, kButtonTable[i].x, kButtonTable[i].y);
        if (!InitialiseItem(m_buttons[i], r))
            return false;
    }
    return true;
}

bool CFcuPanel::InitialiseKnob(int index, const char* folder, const char* pulled, const char* pushed, const char* plain,
                               int x, int y, int step, int maximum, int minimum)
{
    RotaryKnobSetupRecord r;
    r.folder = folder;
    r.names[0] = pulled;
    r.names[1] = pushed;
    r.names[2] = plain;
    r.step = step;
    r.maximum = maximum;
    r.minimum = minimum;
    PlaceItem(r, x, y);
    return InitialiseItem(m_knobs[index], r);
}

bool CFcuPanel::InitialiseWindow(int window, const char* folder, int cells, int x, int y)
{
    PanelDisplayRecord r;
    r.count = cells;
    r.folder = folder;
    PlaceItem(r, x, y);
    return InitialiseItem(m_windows[window], r);
}

bool CFcuPanel::InitialiseLight(int light, const char* folder, int id, const char* name, int x, int y)
{
    ButtonSetupRecord r;
    r.id = id;
    r.folder = folder;
    r.name = name;
    PlaceItem(r, x, y);
    return InitialiseItem(m_lights[light], r);
}

// Builds the panel item by item and stops at the first one that fails, except for the blank cover.
// The y offset comes before the x offset in the parameters. The report text set at the start is
// cleared at the end only on success.
bool CFcuPanel::Initialise(const char* folder, int yOffset, int xOffset)
{
    m_report.SetErrorText("Initialising FCU panel items");
    m_x = xOffset;
    m_y = yOffset;
    if (folder == nullptr)
        folder = "";
    if (!ReadyToInitialise("CFcuPanel"))
        return false;
    m_knobRowY = 100;
    m_atmosphere = std::make_unique<CAtmosphere>(0);

    if (!InitialiseButtons(folder))
        return false;
    // The range 100 to 1100 has to hold both kinds of number, knots and Mach times 1000;
    // UpdateKnobs narrows it to the active mode.
    if (!InitialiseKnob(KSpeed, folder, "SpdKnobPull.bmp", "SpdKnobPush.bmp", "SpdKnob.bmp", 55, m_knobRowY, 1, 1100,
                        100))
        return false;
    m_knobs[KSpeed].SetFast();
    if (!InitialiseKnob(KHeading, folder, "HdgKnobPull.bmp", "HdgKnobPush.bmp", "HdgKnob.bmp", 145, m_knobRowY, 1, 359,
                        0))
        return false;
    m_knobs[KHeading].SetFast();
    if (!InitialiseKnob(KAlt1000, folder, "AltKnobPull.bmp", "AltKnobPush.bmp", "AltKnob.bmp", 345, m_knobRowY - 10,
                        1000, 50000, 0))
        return false;
    m_knobs[KAlt1000].SetLimits(50000, 1000);
    // Both altitude knobs sit at the same place, 345 by 90. UpdateAltitude turns one of them and
    // DrawPanel draws one, each choosing by m_altitude100Mode.
    if (!InitialiseKnob(KAlt100, folder, "AltKnobPull.bmp", "AltPush100.bmp", "AltKnob100.bmp", 345, m_knobRowY - 10,
                        100, 50000, 0))
        return false;
    m_knobs[KAlt100].SetLimits(50000, 100);
    if (!InitialiseKnob(KVs, folder, "VsKnobPull.bmp", "VsKnobPush.bmp", "VsKnob.bmp", 465, m_knobRowY, 50, 6000,
                        -6000))
        return false;
    m_knobs[KVs].SetContinuous();

    if (!InitialiseWindow(WSpd, folder, 3, 52, 29) ||
        !InitialiseLight(SpdLegend, folder, 0, "Lights\\FcuSpd", 52, 14) ||
        !InitialiseLight(MachPoint, folder, 10, "Lights\\MachPoint", 72, 23))
        return false;
    if (!InitialiseWindow(WHdg, folder, 3, 150, 29) ||
        !InitialiseLight(HdgTrkLegend, folder, 1, "Lights\\HdgTrk", 150, 14) ||
        !InitialiseLight(LatLegend, folder, 8, "Lights\\FcuLat", 210, 14))
        return false;
    m_lights[LatLegend].SetLight(true, false);
    if (!InitialiseWindow(WAlt, folder, 5, 340, 29) ||
        !InitialiseLight(AltLegend, folder, 5, "Lights\\FcuAlt", 340, 14))
        return false;
    m_lights[AltLegend].SetLight(false, false);
    if (!InitialiseWindow(WVs, folder, 5, 440, 29) ||
        !InitialiseLight(VsFpaLegend, folder, 4, "Lights\\VsFpa", 490, 14))
        return false;
    if (!InitialiseLight(TrkFpaLegend, folder, 6, "Lights\\HdgTrk", 245, 30) ||
        !InitialiseLight(HdgVsLegend, folder, 7, "Lights\\VsFpa", 275, 27))
        return false;
    if (!InitialiseLight(SpeedDot, folder, 2, "Lights\\FcuDot", 102, 29) ||
        !InitialiseLight(HeadingDot, folder, 3, "Lights\\FcuDot", 212, 33) ||
        !InitialiseLight(AltitudeDot, folder, 8, "Lights\\FcuDot", 425, 29))
        return false;

    {
        ButtonSetupRecord r;
        r.id = 6;
        r.folder = folder;
        r.name = "Blanks\\Fcu";
        PlaceItem(r, 40, 16);
        // A failure is only remembered here, so a panel without the cover still works: DrawPanel
        // then goes on drawing the legends and dots.
        m_blankCoverLoaded = m_lights[BlankCover].Initialise(r);
        if (m_blankCoverLoaded)
            m_lights[BlankCover].SetLight(true, false);
    }
    SetInitialSpeed();
    m_report.SetErrorText("");
    return true;
}

// Gives both the knob and the output 100 kt, because the windows are formatted from the output and
// may be drawn before the first Update.
void CFcuPanel::SetInitialSpeed()
{
    SetSpeedInMode(100, false);
    if (m_output != nullptr)
        m_output->speedKnotsOrMachX1000 = 100;
}

// ---- Panel step -----------------------------------------------------------------

void CFcuPanel::Update(const CockpitMouseRecord* mouse)
{
    // The order of the steps below matters: the pressed bytes are written first, as the latches
    // read them back from the output record, and UpdateKnobs publishes the speed before a mode
    // switch converts it.
    if (m_input == nullptr || m_output == nullptr || mouse == nullptr)
        return;
    const bool lampTest = m_input->lampTest != 0;

    for (int i = 0; i < kButtons; ++i) {
        const ButtonEntry& b = kButtonTable[i];
        const bool lamp = b.lamp != nullptr && b.lamp(*m_input) != 0;
        m_buttons[i].SetLightAndDraw(mouse, lamp, lampTest);
        m_output->*b.pressed = m_buttons[i].IsPressed() ? 1 : 0;
    }

    UpdateKnobs(mouse);

    m_lights[SpdLegend].SetLight(!m_machMode, lampTest);

    // The latch reports the change to pressed, so a button held for many steps switches the mode
    // once.
    m_spdMachLatch.Set(m_output->spdMachPressed != 0);
    if (m_spdMachLatch.BecameSet())
        ToggleSpeedMach();

    m_trkFpaLatch.Set(m_output->trkFpaPressed != 0);
    if (m_trkFpaLatch.BecameSet()) {
        m_trkFpaMode = !m_trkFpaMode;
        // The knob changes unit here, between feet per minute and tenths of a degree, so the old
        // number has no meaning in the new mode: 1500 ft/min would read as 150.0 degrees.
        m_knobs[KVs].SetValue(0);
    }

    m_lights[HdgTrkLegend].SetLight(m_trkFpaMode, lampTest);
    m_lights[TrkFpaLegend].SetLight(m_trkFpaMode, lampTest);
    m_lights[HdgVsLegend].SetLight(!m_trkFpaMode, lampTest);
    m_lights[VsFpaLegend].SetLight(!m_trkFpaMode, lampTest);
    m_lights[SpeedDot].SetLight(m_input->managedDots[0] != 0, lampTest);
    m_lights[HeadingDot].SetLight(m_input->managedDots[1] != 0, lampTest);
    m_lights[AltitudeDot].SetLight(m_input->managedDots[2] != 0, lampTest);

    for (int i = 0; i < 3; ++i)
        m_output->managedDots[i] = m_input->managedDots[i];
    m_output->machMode = m_machMode ? 1 : 0;
    m_output->trkFpaMode = m_trkFpaMode ? 1 : 0;
    m_output->altitude100Mode = m_altitude100Mode ? 1 : 0;

    // Each request acts only in the other mode, so one that stays set does not convert again while
    // the mode holds. With both set, the Mach test comes last and the panel ends in Mach.
    if (m_input->toSpeedRequest != 0 && m_machMode) {
        m_machMode = false;
        SwitchToSpeed();
    }
    if (m_input->toMachRequest != 0 && !m_machMode) {
        m_machMode = true;
        SwitchToMach();
    }
}

// Passes a knob's push or pull on as an event. The two indexes differ because both altitude knobs
// report as AltitudeKnob. A new push or pull restarts the one hold count that the events of all
// knobs share, which keeps earlier events alive as well.
void CFcuPanel::TakeWheel(int knobIndex, int eventKnob, const CockpitMouseRecord* mouse)
{
    bool pulled = false;
    bool pushed = false;
    if (!m_knobs[knobIndex].HandleWheel(mouse, &pulled, &pushed))
        return;
    if (pulled)
        m_events[eventKnob][1] = true;
    if (pushed)
        m_events[eventKnob][0] = true;
    if (pulled || pushed)
        m_eventHoldCount = 10;
}

void CFcuPanel::UpdateKnobs(const CockpitMouseRecord* mouse)
{
    // Speed.
    RotaryKnobClass& speed = m_knobs[KSpeed];
    // Mach times 1000 moves in tens, one hundredth of Mach per step, which is the smallest change
    // the window shows.
    speed.SetStep(m_machMode ? 10 : 1);
    speed.UpdateFromMouse(mouse);
    FcuKnobDisplayTimer& speedTimer = m_timers[1];
    speedTimer.previousTurned = speedTimer.turned;
    speedTimer.turned = speed.HasChanged();
    TakeWheel(KSpeed, SpeedKnob, mouse);

    m_captureSpeedKnotsOrMachX1000 = m_input->targetSpeedKnotsOrMachX1000;
    // Chooses the speed a pull will take: the target speed in the first step of a turn, the
    // dialled speed while the window timer runs, and otherwise the pull speed from the input
    // record.
    if (speedTimer.turned && !speedTimer.previousTurned)
        m_pullSpeedKnotsOrMachX1000 = m_captureSpeedKnotsOrMachX1000;
    else if (TimerRunning(speedTimer))
        m_pullSpeedKnotsOrMachX1000 = m_output->speedKnotsOrMachX1000;
    else
        m_pullSpeedKnotsOrMachX1000 = m_input->pullSpeedKnotsOrMachX1000;

    if (m_events[SpeedKnob][1])
        SetSpeedValue(m_pullSpeedKnotsOrMachX1000);

    // The knob is held to the range of its mode before its value is
    // published, so that autoflight never sees a speed of 400 or more (which
    // it would read as a Mach number) nor a Mach number beyond .999.
    if (m_machMode)
        speed.SetValue(LimitInt(10, speed.GetValue(), 999));
    else
        speed.SetValue(LimitInt(100, speed.GetValue(), kFcuMaxSpeedKnots));
    const int knotsOrMachX1000 = speed.GetValue();
    m_output->speedKnotsOrMachX1000 =
        static_cast<uint16_t>(m_machMode ? MachX1000ToHundredth(knotsOrMachX1000) : knotsOrMachX1000);

    if (m_input->speedSetRequestKnotsOrMachX1000 > 0)
        SetSpeedValue(
            static_cast<int>(LimitValue(0.0, static_cast<double>(m_input->speedSetRequestKnotsOrMachX1000), 1100.0)));

    // Heading.
    RotaryKnobClass& heading = m_knobs[KHeading];
    heading.UpdateFromMouseWrapping(mouse);
    m_timers[0].previousTurned = m_timers[0].turned;
    m_timers[0].turned = heading.HasChanged();
    TakeWheel(KHeading, HeadingKnob, mouse);
    m_output->headingDegrees = static_cast<uint16_t>(heading.GetValue());

    // Altitude.
    m_output->altitudeHundredsOfFeet = static_cast<uint16_t>(HundredsOfFeetOfFeet(UpdateAltitude(mouse)));

    // V/S or FPA.
    RotaryKnobClass& vs = m_knobs[KVs];
    // Step and limits are set in each step before the mouse is read, so a turn follows the current
    // mode: 100 ft/min up to 6000 either way, or 0.1 degree up to 9.0.
    if (m_trkFpaMode) {
        vs.SetStep(1);
        vs.SetLimits(90, -90);
    } else {
        vs.SetStep(100);
        vs.SetLimits(6000, -6000);
    }
    vs.UpdateFromMouse(mouse);
    m_timers[2].previousTurned = m_timers[2].turned;
    m_timers[2].turned = vs.HasChanged();
    TakeWheel(KVs, VsKnob, mouse);
    m_output->vsFeetPerMinuteOrFpaTenths = static_cast<int16_t>(vs.GetValue());
    m_output->trkFpaMode = m_trkFpaMode ? 1 : 0;

    // Events: turned, then pushed, then pulled (a pull wins).
    auto eventByte = [&](int knob, bool turned) -> uint8_t {
        // 4 means turned, 1 pushed and 2 pulled; each later test overwrites the earlier one. A
        // turn counts for the step it is seen in, while a push or pull repeats until
        // ExpireKnobEvents clears it.
        uint8_t e = turned ? 4 : 0;
        if (m_events[knob][0])
            e = 1;
        if (m_events[knob][1])
            e = 2;
        return e;
    };
    m_output->speedEvent = eventByte(SpeedKnob, speedTimer.turned);
    m_output->headingEvent = eventByte(HeadingKnob, m_timers[0].turned);
    m_output->altitudeEvent = eventByte(AltitudeKnob, false);
    m_output->vsEvent = eventByte(VsKnob, m_timers[2].turned);

    // Comes after the events are published. A push in this step sets the count to 10, this call
    // makes it 9, and the event goes out in ten steps in all unless another one restarts the
    // count.
    ExpireKnobEvents();
}

// Turns the altitude knob in use and returns its value in feet. The idle knob is given a matching
// value in the same step, so a change between the two carries the altitude over. The returned
// altitude belongs to the mode in use before a right click in this step.
int CFcuPanel::UpdateAltitude(const CockpitMouseRecord* mouse)
{
    RotaryKnobClass& k1000 = m_knobs[KAlt1000];
    RotaryKnobClass& k100 = m_knobs[KAlt100];
    if (m_input->altitudeRequest != 0) {
        const double requested = LimitValue(-1.0e6, static_cast<double>(m_input->altitudeValueFeet), 1.0e6);
        const int requestedFeet = static_cast<int>(requested);
        if (requestedFeet == 0) {
            k1000.SetValue(1000);
            k100.SetValue(100);
        } else {
            k1000.SetValue(requestedFeet);
            k100.SetValue(requestedFeet);
        }
    }
    const bool rightPress = mouse->state == MOUSE_RIGHT_DOWN && m_previousMouseState == MOUSE_CLEAR;
    int selectedFeet;
    if (m_altitude100Mode) {
        k100.UpdateFromMouse(mouse);
        TakeWheel(KAlt100, AltitudeKnob, mouse);
        selectedFeet = k100.GetValue();
        // Adding 500 before the whole-number division rounds to the nearest thousand: 12400 gives
        // 12000 and 12500 gives 13000. Going back to the 1000 mode therefore loses the hundreds.
        k1000.SetValue(LimitInt(100, ((selectedFeet + 500) / 1000) * 1000, 50000));
        k1000.UpdateHover(mouse);
        if (rightPress && k1000.IsHovering())
            m_altitude100Mode = false;
    } else {
        k1000.UpdateFromMouse(mouse);
        TakeWheel(KAlt1000, AltitudeKnob, mouse);
        selectedFeet = k1000.GetValue();
        k100.SetValue(LimitInt(1000, selectedFeet, 50000));
        k1000.UpdateHover(mouse);
        if (rightPress && k1000.IsHovering())
            m_altitude100Mode = true;
    }
    m_previousMouseState = mouse->state;
    return selectedFeet;
}

void CFcuPanel::ExpireKnobEvents()
{
    if (m_eventHoldCount <= 0)
        return;
    if (--m_eventHoldCount == 0)
        for (auto& knob : m_events)
            for (bool& e : knob)
                e = false;
}

// ---- Speed and Mach -------------------------------------------------------------

void CFcuPanel::SetSpeedValue(int knotsOrMachX1000)
{
    m_knobs[KSpeed].SetValue(knotsOrMachX1000);
    // The number alone decides the mode here. Use SetSpeedInMode where the mode is known, since a
    // Mach of .350 is held as 350 and falls in the range of knots.
    m_machMode = IsMachOnPanel(knotsOrMachX1000);
}

void CFcuPanel::SetSpeedInMode(int knotsOrMachX1000, bool mach)
{
    m_machMode = mach;
    if (mach)
        m_knobs[KSpeed].SetValue(LimitInt(100, knotsOrMachX1000, 999));
    else
        m_knobs[KSpeed].SetValue(LimitInt(100, knotsOrMachX1000, kFcuMaxSpeedKnots));
}

// Goes through true airspeed, which GetAirData is given, at the autothrust altitude, so the same
// speed gives another Mach number at another altitude.
double CFcuPanel::MachOfCasMetresPerSecond(double cas)
{
    return AirDataAtAutothrustAltitude(m_atmosphere, [cas](CAtmosphere& a, double h) { return a.CasToTas(cas, h); })
        .Mach;
}

double CFcuPanel::CasMetresPerSecondOfMach(double mach)
{
    return AirDataAtAutothrustAltitude(m_atmosphere, [mach](CAtmosphere& a, double h) { return a.MachToTas(mach, h); })
        .CalibratedAirspeed;
}

// Going to Mach needs more than .44 at the present speed, otherwise the press does nothing. That
// also puts the converted number at about 440 or more, clear of the range of knots. Going back to
// speed has no such condition.
void CFcuPanel::ToggleSpeedMach()
{
    if (m_machMode) {
        m_machMode = false;
        SwitchToSpeed();
        return;
    }
    if (MachOfCasMetresPerSecond(m_output->speedKnotsOrMachX1000 * kMetresPerSecondPerKnot) > 0.44) {
        m_machMode = true;
        SwitchToMach();
    }
}

// The converted value is set in the new mode: a speed is held to 100..399 kt
// and a Mach number to .100...999, so that neither is taken for the other.
void CFcuPanel::SwitchToSpeed()
{
    m_lights[SpdLegend].SetLight(true, false);
    // With the speed dot on, nothing is converted: UpdateWindowTexts sets the knob to the target
    // speed once the window timer has run out.
    if (m_input->managedDots[0] != 0)
        return;
    const double knots =
        CasMetresPerSecondOfMach(MachOfMachX1000(m_output->speedKnotsOrMachX1000)) * kKnotsPerMetrePerSecond;
    const int speedKnots = LimitInt(110, static_cast<int>(LimitValue(0.0, knots, 1000.0)), kFcuMaxSpeedKnots);
    SetSpeedInMode(speedKnots, false);
    // Written here as well because UpdateKnobs has already run in this step, and without it the
    // output would hold the Mach number until the next one.
    m_output->speedKnotsOrMachX1000 = static_cast<uint16_t>(speedKnots);
}

void CFcuPanel::SwitchToMach()
{
    m_lights[SpdLegend].SetLight(false, false);
    if (m_input->managedDots[0] != 0)
        return;
    const double mach = MachOfCasMetresPerSecond(m_output->speedKnotsOrMachX1000 * kMetresPerSecondPerKnot);
    const int machX1000 = static_cast<int>(MachX1000OfMach(LimitValue(0.0, mach, 1.0)));
    SetSpeedInMode(machX1000, true);
    // Taken from the knob, not from machX1000, because SetSpeedInMode may have limited the number
    // to 100..999.
    m_output->speedKnotsOrMachX1000 = static_cast<uint16_t>(MachX1000ToHundredth(m_knobs[KSpeed].GetValue()));
}

// ---- Selections -----------------------------------------------------------------

void CFcuPanel::SetSelectedValues(const FcuSelectedValues& v)
{
    SetSpeedValue(v.speedKnotsOrMachX1000);
    m_knobs[KHeading].SetValue(v.headingDegrees);
    m_knobs[KVs].SetValue(v.vsFeetPerMinuteOrFpaTenths);
    if (m_altitude100Mode)
        m_knobs[KAlt1000].SetValue(LimitInt(100, v.altitudeFeet, 49900));
    else
        m_knobs[KAlt1000].SetValue(LimitInt(1000, v.altitudeFeet, 49000));
    m_knobs[KAlt100].SetValue(v.altitude100Feet);
    m_trkFpaMode = v.trkFpaMode != 0;
    // Overrides the mode that SetSpeedValue derived from the number above, so a stored Mach below
    // .400 keeps its mode.
    m_machMode = v.machMode != 0;
    m_altitude100Mode = v.altitude100Mode != 0;
}

void CFcuPanel::GetSelectedValues(FcuSelectedValues& v) const
{
    v.speedKnotsOrMachX1000 = m_knobs[KSpeed].GetValue();
    v.headingDegrees = m_knobs[KHeading].GetValue();
    v.altitudeFeet = m_knobs[KAlt1000].GetValue();
    v.altitude100Feet = m_knobs[KAlt100].GetValue();
    v.vsFeetPerMinuteOrFpaTenths = m_knobs[KVs].GetValue();
    v.machMode = m_machMode ? 1 : 0;
    v.trkFpaMode = m_trkFpaMode ? 1 : 0;
    v.altitude100Mode = m_altitude100Mode ? 1 : 0;
}

void CFcuPanel::GetValuesToKeep(FcuSelectedValues& v) const
{
    GetSelectedValues(v);
    if (m_input == nullptr)
        return;
    // Flown in NAV, the heading the window would take were NAV lost: the
    // aircraft's own (magnetic), not an old selection it would turn to.
    const SimBlock* sim = GetSharedMemory();
    if (m_input->managedDots[1] != 0 && !m_trkFpaMode && sim != nullptr) {
        // 720 keeps the sum positive before fmod: heading 5 with variation 10 gives 715, and so
        // 355. Rounding can reach 360, which the remainder in the next line turns into 0.
        const double magnetic = std::fmod(sim->Get(Heading) - sim->Get(MagneticVariation) + 720.0, 360.0);
        v.headingDegrees = static_cast<int>(std::lround(magnetic)) % 360;
    }
    // A speed whose window timer still runs after a turn was dialled by hand and is kept, and a
    // target of 0 or less is no speed to store.
    if (m_input->managedDots[0] == 0 || m_timers[1].running || m_input->targetSpeedKnotsOrMachX1000 <= 0)
        return;
    v.speedKnotsOrMachX1000 = m_input->targetSpeedKnotsOrMachX1000;
    v.machMode = IsMachOnPanel(v.speedKnotsOrMachX1000) ? 1 : 0;
}

void CFcuPanel::UpdateIndications()
{
    if (m_input == nullptr)
        return;
    for (int i = 0; i < 6; ++i)
        m_buttons[i].SetLight(kButtonTable[i].lamp(*m_input) != 0, m_input->lampTest != 0);
}

// ---- Windows and drawing --------------------------------------------------------

int CFcuPanel::SimTime() const
{
    SimBlock* sim = GetSharedMemory();
    return sim != nullptr ? sim->Get(UniversalTime) : 0;
}

// Decides how long a turned value shows before the dashes return. A turn starts the time only if
// the value was already managed at the last call; when it has just become managed, the time is set
// to the past and the dashes show at once. With the speed duration of 10, a turn at 1000 sets
// 1010, and the timer runs through 1009. A value that is not managed leaves the time alone.
void CFcuPanel::UpdateDisplayTimer(FcuKnobDisplayTimer& timer, int value, bool managed)
{
    timer.previousTurned = timer.turned;
    timer.value = value;
    if (managed) {
        const int now = SimTime();
        if (timer.turned && timer.managed)
            timer.until = now + timer.duration;
        else if (!timer.managed)
            timer.until = now - 1;
    }
    timer.managed = managed;
    timer.running = TimerRunning(timer);
}

bool CFcuPanel::TimerRunning(const FcuKnobDisplayTimer& timer) const
{
    return timer.until > SimTime();
}

bool CFcuPanel::IsVsDisplayTimerRunning() const
{
    return TimerRunning(m_timers[2]);
}

int CFcuPanel::FormatSpeed(char* out, int size, int knotsOrMachX1000) const
{
    // Mach is written as '@' and two digits, 780 as "@78"; CDisplaySegment maps '@' to
    // zeropnt.bmp. Either test is enough, so 350 in Mach mode gives "@35".
    if (IsMachOnPanel(knotsOrMachX1000) || m_machMode)
        return FormatText(out, size, "@%02d", knotsOrMachX1000 / 10);
    return FormatText(out, size, "%03d", knotsOrMachX1000);
}

const char* CFcuPanel::GetWindowText(int window) const
{
    return m_windowTexts[window < 0 || window > 3 ? 0 : window];
}

// Makes the four texts and copies them to the output record. It uses both records without a null
// test, so the caller must test them, as DrawPanel does. The lamp test wins over blanking, and
// neither of them steps the timers.
void CFcuPanel::UpdateWindowTexts()
{
    if (m_input->lampTest != 0) {
        for (auto& text : m_windowTexts)
            CopyText(text, "888888", sizeof text);
    } else if (m_input->blanked != 0) {
        for (auto& text : m_windowTexts)
            CopyText(text, "      ", sizeof text);
    } else {
        FormatText(m_windowTexts[WAlt], sizeof m_windowTexts[WAlt], "%05d",
                   FeetOfHundredsOfFeet(m_output->altitudeHundredsOfFeet));

        const bool speedDot = m_input->managedDots[0] != 0;
        UpdateDisplayTimer(m_timers[1], m_output->speedKnotsOrMachX1000, speedDot);
        if (m_timers[1].running) {
            FormatSpeed(m_windowTexts[WSpd], sizeof m_windowTexts[WSpd], m_output->speedKnotsOrMachX1000);
        } else if (speedDot) {
            CopyText(m_windowTexts[WSpd], "---", sizeof m_windowTexts[WSpd]);
            // Keeping the knob on the target lets the next turn start from there and not from an
            // old selection; the mode follows the number too.
            SetSpeedValue(m_input->targetSpeedKnotsOrMachX1000); // follow the target speed
        } else {
            FormatSpeed(m_windowTexts[WSpd], sizeof m_windowTexts[WSpd], m_output->speedKnotsOrMachX1000);
        }

        const bool headingDot = m_input->managedDots[1] != 0;
        UpdateDisplayTimer(m_timers[0], m_output->headingDegrees, headingDot);
        if (!m_timers[0].running && headingDot)
            CopyText(m_windowTexts[WHdg], "---", sizeof m_windowTexts[WHdg]);
        else
            FormatText(m_windowTexts[WHdg], sizeof m_windowTexts[WHdg], "%03d", m_output->headingDegrees);

        const bool thirdDot = m_input->managedDots[2] != 0;
        UpdateDisplayTimer(m_timers[2], m_output->vsFeetPerMinuteOrFpaTenths, thirdDot);
        char* vs = m_windowTexts[WVs];
        if (thirdDot && !IsVsDisplayTimerRunning()) {
            CopyText(vs, "-----", sizeof m_windowTexts[WVs]);
        } else {
            const int value = m_output->vsFeetPerMinuteOrFpaTenths;
            // Padding to five characters, sign included, puts the digits at fixed places. For V/S,
            // 1500 gives 01500 and then +15oo, and -800 gives -0800 and then -08oo. For FPA, 25
            // tenths gives 00025 and then +2.5 with a space behind.
            FormatText(vs, sizeof m_windowTexts[WVs], "%05d", value);
            if (std::strlen(vs) == 5) {
                if (m_trkFpaMode) {
                    const char c3 = vs[3];
                    const char c4 = vs[4];
                    vs[0] = value < 0 ? '-' : '+';
                    vs[1] = c3;
                    vs[2] = '.';
                    vs[3] = c4;
                    vs[4] = ' ';
                } else {
                    vs[0] = value < 10 ? '-' : '+';
                    vs[3] = 'o';
                    vs[4] = 'o';
                }
            }
        }
    }
    std::memcpy(m_output->vsText, m_windowTexts[WVs], 6);
    std::memcpy(m_output->hdgText, m_windowTexts[WHdg], 6);
    std::memcpy(m_output->spdText, m_windowTexts[WSpd], 6);
    std::memcpy(m_output->altText, m_windowTexts[WAlt], 6);
}

// Both have to be forgotten: m_drawn helps decide whether the panel is drawn at all, and the
// windows keep their own memory of what they show.
void CFcuPanel::ForgetShown()
{
    for (CPanelDisplay& window : m_windows)
        window.ForgetShown();
    m_drawn = DrawnPrint{};
}

void CFcuPanel::Draw(CDC* dc)
{
    DrawPanel(dc, true);
}

bool CFcuPanel::DrawIfChanged(CDC* dc)
{
    return DrawPanel(dc, false);
}

// Draws the panel and returns whether it did. A print of the controls, texts and modes is checked
// against m_drawn by MustDraw, so an unchanged panel need not be drawn again unless always is set.
bool CFcuPanel::DrawPanel(CDC* dc, bool always)
{
    if (m_input == nullptr || m_output == nullptr)
        return false;
    // The windows' texts (their timers step with the draws) and their outputs,
    // whether drawn or not.
    UpdateWindowTexts();
    ControlsPrint shown;
    shown.AddAll(m_buttons);
    shown.AddAll(m_knobs);
    shown.AddAll(m_lights);
    shown.print.Add(m_windowTexts, sizeof m_windowTexts);
    shown.print.Add(m_altitude100Mode ? 1 : 0);
    shown.print.Add(m_input->blanked != 0 && m_blankCoverLoaded ? 1 : 0);
    if (!shown.MustDraw(m_drawn, dc, always))
        return false;

    for (auto& button : m_buttons)
        button.Draw(dc);
    m_knobs[KSpeed].Draw(dc);
    m_knobs[KHeading].Draw(dc);
    m_knobs[KVs].Draw(dc);
    m_knobs[m_altitude100Mode ? KAlt100 : KAlt1000].Draw(dc);
    m_windows[WSpd].SetDisplay(m_windowTexts[WSpd], dc);
    m_windows[WHdg].SetDisplay(m_windowTexts[WHdg], dc);
    m_windows[WAlt].SetDisplay(m_windowTexts[WAlt], dc);
    m_windows[WVs].SetDisplay(m_windowTexts[WVs], dc);
    // The cover goes on after the windows, and the legends and dots are then left out, as they
    // would be drawn over it.
    if (m_input->blanked != 0 && m_blankCoverLoaded) {
        m_lights[BlankCover].Draw(dc);
        return true;
    }
    m_lights[SpdLegend].Draw(dc);
    m_lights[VsFpaLegend].Draw(dc);
    m_lights[HdgTrkLegend].Draw(dc);
    m_lights[AltLegend].Draw(dc);
    m_lights[LatLegend].Draw(dc);
    m_lights[TrkFpaLegend].Draw(dc);
    m_lights[HdgVsLegend].Draw(dc);
    m_lights[SpeedDot].Draw(dc);
    m_lights[HeadingDot].Draw(dc);
    m_lights[AltitudeDot].Draw(dc);
    return true;
}
