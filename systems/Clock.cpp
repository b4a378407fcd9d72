// The cockpit clock.
#include "systems/Clock.h"

#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "simdata/SystemFields.h"

namespace {
// The clock reports to slot 25 of the model table but writes no entry of its own.
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Clock Zelk_P_0002_90 Clock.cpp $Revision: 1.3 $",
                      .headerIdent = "%Z% ZelkP0001_02_Clock Zelk_P_0002_90 Clock.h $Revision: 1.2 $"};
constexpr int kInitSlot = 25;
constexpr int kSecondsPerDay = 86400;
constexpr double kChronoLimit = 5939.0; // s: 99 min 59 s
} // namespace

ZelkP0001_02_Clock::ZelkP0001_02_Clock(SimBlock* sim) : SimModel(sim, s_class)
{
    m_constructing = true;
    m_power.ConnectConsumer(sim, kUnit);
    // The message object has to exist before the bus is set up, since SetUpArincBus and
    // OutputOnBus both report their errors through it.
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kInitSlot);
    m_initMessage->SetInitError("ZelkP0001_02_Clock::ZelkP0001_02_Clock",
                                "Instansaited Clock Model Zelk-P-0001-02-7100");
    m_bus = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3));
    SetUpArincBus();
    OutputOnBus();
    m_state = kIdle;
    m_totalTime = 0.0;
    ClearChronometer();
    // Type 8 leaves m_bound false, so Display writes nothing until a type from 10 to 13 is set.
    SetAircraftType(8);
    m_constructing = false;
}

ZelkP0001_02_Clock::~ZelkP0001_02_Clock() = default;

// A type outside 7 to 13 matches neither range and leaves the earlier binding as it was.
void ZelkP0001_02_Clock::SetAircraftType(int type)
{
    // The wide-body clock area is not part of this trainer's block.
    if (type >= 7 && type <= 9)
        m_bound = false;
    else if (type >= 10 && type <= 13)
        m_bound = true;
}

void ZelkP0001_02_Clock::SetUpArincBus()
{
    if (!m_bus->SetSource(kSignal, 0, kUnit))
        m_initMessage->SetInitError("ZelkP0001_02_Clock::SetUpArincBus", m_bus->GetErrorText());
}

void ZelkP0001_02_Clock::OutputOnBus()
{
    const int32_t timeOfDay = m_sim->Get(UniversalTime) % kSecondsPerDay;
    // A failed write is reported only while the constructor runs; the same failure during Update
    // passes without a message.
    if (!m_bus->SetSignalValue(kSignal, &timeOfDay, ARINC_INT32, kUnit, 0) && m_constructing)
        m_initMessage->SetInitError("ZelkP0001_02_Clock::OutputOnBus", m_bus->GetErrorText());
    m_bus->SetSignalStatus(kSignal, 0, kUnit, 1);
    m_bus->SetLriStatus(1, kUnit);
}

// With power, the chronometer steps before Display, so the windows show this step's count. Without
// power the count is cleared but m_state is kept, so a running chronometer counts on from zero
// when power returns.
void ZelkP0001_02_Clock::Update(double dt)
{
    if (m_power.IsPowered()) {
        OutputOnBus();
        StepChronometer(dt);
        Display(true);
    } else {
        m_bus->SetSignalStatus(kSignal, 0, kUnit, 0);
        m_bus->SetLriStatus(0, kUnit);
        ClearChronometer();
        Display(false);
    }
}

void ZelkP0001_02_Clock::ClearChronometer()
{
    m_seconds = 0.0;
    m_displayedSeconds = 0;
    m_minutes = 0;
    m_totalTime = 0.0;
}

void ZelkP0001_02_Clock::StepChronometer(double dt)
{
    const bool pressed = m_sim->Get(ClockChronoButton1) != 0 || m_sim->Get(ClockChronoButton2) != 0;
    // Both buttons are merged before the edge is taken, so pressing one while the other is held is
    // no new press.
    const bool press = m_buttons.Set(pressed).BecameSet();
    switch (m_state) {
    case kRunning:
        m_totalTime += dt;
        if (m_totalTime > kChronoLimit)
            ClearChronometer();
        m_seconds += dt;
        // A minute carries what lies beyond it into the next.
        while (m_seconds >= 60.0) {
            ++m_minutes;
            m_seconds -= 60.0;
        }
        // Truncation keeps the shown seconds within 0 to 59: 59.9 shows as 59, never as 60.
        m_displayedSeconds = static_cast<int>(m_seconds);
        if (press)
            m_state = kStopped;
        break;
    case kStopped:
        // The stopped count stays up until this press; the clearing itself follows in the next
        // step.
        if (press)
            m_state = kReset;
        break;
    case kReset:
        ClearChronometer();
        m_state = kIdle;
        break;
    default:
        // The step that sees the press adds no time; counting begins with the step after it.
        if (press)
            m_state = kRunning;
        break;
    }
}

void ZelkP0001_02_Clock::Display(bool powered)
{
    if (!m_bound)
        return;
    SimBlock& sim = *m_sim;
    // What the two windows show; the texts are formatted again only when it changes.
    DisplayKey key{};
    // Loss of power takes precedence over the lights test, so unpowered windows stay blank during
    // it.
    key.mode = !powered ? 0 : sim[LightsTest] ? 1 : 2;
    // Only the normal mode fills in the times; in the others they stay at their defaults, so
    // passing time forces no new formatting.
    if (key.mode == 2) {
        const int32_t t = sim[UniversalTime] % kSecondsPerDay;
        // The remainder of a negative time is negative, so a day is added: -1 becomes 86399, shown
        // as 235959.
        key.day = t < 0 ? t + kSecondsPerDay : t;
        key.minutes = m_minutes;
        key.seconds = m_displayedSeconds;
    }
    if (!m_displayShown || !(key == m_displayKey)) {
        char* utc = m_utcText;
        char* chrono = m_chronoText;
        if (key.mode == 0) {
            FormatText(utc, sizeof m_utcText, "      ");
            FormatText(chrono, sizeof m_chronoText, "    ");
        } else if (key.mode == 1) {
            FormatText(utc, sizeof m_utcText, "888888");
            FormatText(chrono, sizeof m_chronoText, "8888");
        } else {
            const int day = key.day;
            // For example, 45296 s gives 12 h, 34 min and 56 s, shown as 123456.
            FormatText(utc, sizeof m_utcText, "%02d%02d%02d", day / 3600, day / 60 % 60, day % 60);
            FormatText(chrono, sizeof m_chronoText, "%02d%02d", key.minutes, key.seconds);
        }
        m_displayKey = key;
        m_displayShown = true;
    }
    // The texts go to the block in each bound step, even when the formatting was skipped.
    sim.SetText(ClockUtcText, m_utcText);
    sim.SetText(ClockChronoText, m_chronoText);
}
