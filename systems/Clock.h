// The cockpit clock: the simulated UTC time and a chronometer in the clock's
// display texts, and the time of day on bus 3.
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/InitMessage.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"

class ZelkP0001_02_Clock : public SimModel {
public:
    enum ChronoState { kRunning = 0, kStopped = 1, kReset = 2, kIdle = 3 };
    static constexpr int kUnit = 60; // electrical consumer and bus-3 unit
    static constexpr int kSignal = 118;

    explicit ZelkP0001_02_Clock(SimBlock* sim);
    ~ZelkP0001_02_Clock() override;

    // Types 10 to 13 show on the A320 clock; others keep the binding.
    void SetAircraftType(int type);
    int GetChronoState() const { return m_state; }
    int GetChronoMinutes() const { return m_minutes; }
    double GetChronoSeconds() const { return m_seconds; }

protected:
    void Update(double dt) override;

private:
    void SetUpArincBus();
    void OutputOnBus();
    void StepChronometer(double dt);
    void ClearChronometer();
    void Display(bool powered);

    // The inputs of the windows' texts as last formatted (mode 0 unpowered,
    // 1 lights test, 2 the times).
    struct DisplayKey {
        int mode = 0;
        int day = 0;
        int minutes = 0;
        int seconds = 0;
        bool operator==(const DisplayKey&) const = default;
    };

    bool m_bound = false;
    bool m_displayShown = false;
    DisplayKey m_displayKey;
    char m_utcText[7] = {};
    char m_chronoText[5] = {};
    bool m_constructing = false;
    double m_seconds = 0.0;
    int m_displayedSeconds = 0;
    int m_minutes = 0;
    double m_totalTime = 0.0;
    int m_state = kIdle;
    Zelk_Remember m_buttons;
    ZelkP0001_02_ElectricalInterface m_power;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
};
