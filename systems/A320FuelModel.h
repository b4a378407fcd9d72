// The A320 fuel model: five tanks, seven pumps and seven valves with their
// power, commands, centre-pump automatics, feed, burn, outer transfer, fuel
// set and the output record; and the empty A321 placeholder.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DataScreenPage.h"
#include "foundation/InopSystem.h"
#include "systems/FuelComponents.h"

struct SimBlock;
struct FuelOutputRecord;

class A320_FuelModel {
public:
    enum Tank { kLeftOuter, kLeftInner, kCentre, kRightInner, kRightOuter, kTanks };
    enum Pump { kL1, kL2, kC1, kC2, kR1, kR2, kApuPump, kPumps };
    enum Valve { kLoXfr, kXfeed, kRoXfr, kRefuel, kLp1, kLp2, kLpApu, kValves };

    // The panel as the fuel system hands it over each step.
    struct PanelRecord {
        uint8_t lp1Open;
        uint8_t lp2Open;
        uint8_t lpApuOpen;
        uint8_t crossfeed;
        uint8_t leftPump1;
        uint8_t leftPump2;
        uint8_t centrePump1;
        uint8_t centrePump2;
        uint8_t rightPump1;
        uint8_t rightPump2;
        uint8_t modeSelMan;
        uint8_t slatsExtended;
    };
    static_assert(sizeof(PanelRecord) == 12);

    // Terms of the centre-pump automatics, as last evaluated.
    struct CentreLogic {
        bool orEngines;
        bool orSlats;
        bool autoStop1;
        bool lowFuelCentre;
        bool autoStop;
        bool manualLine;
        bool autoLine;
        bool command;
    };

    static constexpr double kMaximumFuel = 19087.0; // kg a fuel set can ask for
    static constexpr int kLampBytes = 32;
    // The model's data-screen page and its sub-pages 0..5.
    static constexpr int kDebugPage = 10;
    static constexpr int kDebugLastSubPage = 5;

    explicit A320_FuelModel(SimBlock* sim);
    ~A320_FuelModel();
    A320_FuelModel(const A320_FuelModel&) = delete;
    A320_FuelModel& operator=(const A320_FuelModel&) = delete;

    void Update(double dt, const PanelRecord& panel);
    void GetPanelLamps(uint8_t lamps[kLampBytes]) const;
    // Spreads the fuel (limited to 0..19087 kg) over the tanks: inner tanks
    // first, then the outer tanks, then the centre.
    void SetFuelOnBoard(double kg);
    void ForceFuelAvailable();
    double GetFuelOnBoard() const { return m_fuelOnBoard; }

    const CFuelTank& GetTank(int i) const { return m_tanks[i]; }
    const CFuelPump& GetPump(int i) const { return m_pumps[i]; }
    const CFuelValve& GetValve(int i) const { return m_valves[i]; }
    bool GetPumpCommand(int i) const { return m_pumpCommand[i]; }
    bool IsPumpMotorPowered(int i) const { return m_pumpMotorPower[i]; }
    const CentreLogic& GetCentreLogic(int pump) const { return m_centreLogic[pump == kC1 ? 0 : 1]; }
    double GetEngineTimer() const { return m_engineTimer; }
    // Fuel the engines and the APU have burnt since construction, kg.
    double GetFuelBurnt() const { return m_fuelBurnt; }
    bool IsModeSelFault() const { return m_modeSelFault; }

private:
    void Initialise();
    void ReadDemands();
    void UpdateFeedFactors();
    void UpdateCommands();
    void UpdateCentrePumpLogic();
    void UpdatePipes();
    void UpdatePower();
    void UpdatePumps();
    void UpdateValves();
    void UpdateTanks();
    void Burn(double dt);
    void WriteDebugPage();
    void WriteOutputs();
    void UpdateInopEntries();
    bool BusPowered(uint32_t bus) const;
    bool Pumping(int pump) const;
    bool Supplying(int pump, int tank) const;
    void Draw(int tank, double dt, double flow);

    SimBlock* m_sim;
    FuelOutputRecord* m_out;
    std::unique_ptr<InopSystem> m_inop;
    CDataScreenPage m_debugPage;
    CFuelPump m_pumps[kPumps];
    CFuelValve m_valves[kValves];
    CFuelTank m_tanks[kTanks];

    PanelRecord m_panel{};
    double m_dt = 0.0;
    double m_airTemperature = 15.0; // deg C
    bool m_valvePower[kValves] = {};
    bool m_valveCommand[kValves] = {};
    bool m_pumpMotorPower[kPumps] = {};
    bool m_pumpRelayPower[kPumps] = {};
    bool m_pumpCommand[kPumps] = {};
    bool m_leftLine = false;
    bool m_rightLine = false;
    bool m_tailPipeWet = false;
    bool m_engine1Fed = false;
    bool m_engine2Fed = false;
    bool m_apuFed = false;
    bool m_crossfeedOpen = false;
    bool m_airborne = false;
    bool m_transferCommand[2] = {}; // left, right outer
    double m_lastQuantity[kTanks] = {};
    double m_leftWing = 0.0;
    double m_rightWing = 0.0;
    double m_fuelOnBoard = 0.0;
    double m_engineDemandRead[2] = {};
    double m_engineDemand[2] = {};
    double m_apuDemand = 0.0;
    double m_totalDemand = 0.0;
    double m_feedFactor[2] = {1.0, 1.0};
    bool m_anyEngineRunning = false;
    bool m_anyEngineActive = false;
    bool m_engineStarting = false;
    bool m_previousRunning = false;
    double m_engineTimer = 500.0; // s since the first engine came up
    bool m_innerFull[2] = {};
    CentreLogic m_centreLogic[2] = {};
    bool m_modeSelFault = false;
    bool m_centreWarning = false;
    double m_fuelBurnt = 0.0;
};

// The A321's fuel model is not built: it keeps its step time only.
class A321_FuelModel {
public:
    explicit A321_FuelModel(SimBlock* sim) : m_sim(sim) {}
    void Update(double dt) { m_dt = dt; }
    double GetStepTime() const { return m_dt; }
    SimBlock* GetSimBlock() const { return m_sim; }

private:
    SimBlock* m_sim;
    double m_dt = 0.0;
};
