// The A320 fuel model.
#include "systems/A320FuelModel.h"

#include <algorithm>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/ViewInitialise.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
using Tank = A320_FuelModel::Tank;
using Pump = A320_FuelModel::Pump;
using Valve = A320_FuelModel::Valve;

constexpr double kKelvin = 273.15;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kEngineTimerStart = 500.0; // s: the ground-run limit holds from the start
constexpr double kGroundRunLimit = 120.0;   // s of engines running before the centre pumps stop
constexpr double kInnerFullMargin = 500.0;  // kg below the inner tank's maximum
constexpr double kTransferStart = 750.0;    // kg in the inner tank that starts the outer transfer
constexpr double kTransferRate = 1.0;       // kg/s from each outer tank
constexpr double kLeftWingFeed = 28.0;      // kg a wing needs to feed its engine by gravity
constexpr double kRightWingFeed = 25.0;
constexpr double kTailPipeFuel = 30.0;                        // kg
constexpr double kModeSelCentre = 225.0;                      // kg
constexpr double kModeSelWing = 5250.0;                       // kg
constexpr double kWingLow = 800.0;                            // kg
constexpr double kFobLow = 550.0;                             // kg
constexpr double kInnerFill = 5539.5;                         // kg: a full inner tank of a fuel set
constexpr double kOuterFill = 704.0;                          // kg
constexpr double kCentreFill = 6600.0;                        // kg
constexpr double kInnersFull = 2.0 * kInnerFill;              // 11079 kg
constexpr double kWingsFull = kInnersFull + 2.0 * kOuterFill; // 12487 kg
constexpr double kFlowCodeLimit = 0.1;                        // kg/s

// Initialise reads the rows by tank index, so they must keep the order of the Tank enumeration:
// left outer, left inner, centre, right inner, right outer.
struct TankConfig {
    double quantity;
    double capacity; // l
    double factor;
};
constexpr TankConfig kTankConfig[A320_FuelModel::kTanks] = {
    {456.0, 880.0, 0.78}, {1234.0, 6924.5, 1.32}, {24.0, 8250.0, 0.98}, {1345.0, 6924.5, 0.81}, {432.0, 880.0, 1.25}};

// Rows are read by valve index. The state is only the starting one: Initialise commands both
// transfer valves open afterwards whatever their rows say.
struct ValveConfig {
    double travelTime;
    int state;
};
constexpr ValveConfig kValveConfig[A320_FuelModel::kValves] = {
    {2.0, CFuelValve::kOpen},   {4.0, CFuelValve::kClosed}, {2.0, CFuelValve::kOpen},  {2.0, CFuelValve::kClosed},
    {0.5, CFuelValve::kClosed}, {0.5, CFuelValve::kClosed}, {0.5, CFuelValve::kClosed}};

// Fuel temperature limits, deg C.
constexpr double kHigh = 45.0, kLow = -40.0, kLowLow = -46.5;
constexpr double kHighHighInner = 54.0, kHighHighOuter = 60.0;

// Tests run from hot to cold with strict comparisons, so exactly 45 degrees still gives the normal
// code 1. The upper limit depends on the tank: 56 degrees gives 3 in an inner tank (limit 54) but
// 5 in an outer one (limit 60).
int TemperatureCode(double t, double highHigh)
{
    if (t > highHigh)
        return 3;
    if (t > kHigh)
        return 5;
    if (t > kLow)
        return 1;
    if (t > kLowLow)
        return 2;
    return 0;
}

// Inoperative entries of one pump pair.
struct PumpPairEntries {
    // One entry for each pump and one for the pair. UpdateInopEntries shows the pair entry in
    // place of the two single ones when both pumps have low pressure; pairWarns makes that entry
    // raise a warning as well.
    int pump1, pump2;
    const char* text1;
    int key1;
    const char* text2;
    int key2;
    const char* pairText;
    int pairKey;
    bool pairWarns;
};
constexpr PumpPairEntries kPairEntries[] = {
    {A320_FuelModel::kL1, A320_FuelModel::kL2, "L TK PUMP 1", 978634, "L TK PUMP 2", 4356223, "L PUMP 1+2", 9712634,
     false},
    {A320_FuelModel::kR1, A320_FuelModel::kR2, "R TK PUMP 1", 4334623, "R TK PUMP 2", 3523455, "R PUMP 1+2", 384154,
     false},
    {A320_FuelModel::kC1, A320_FuelModel::kC2, "C TK PUMP 1", 457612, "C TK PUMP 2", 47562765, "C PUMP 1+2", 4190665,
     true},
};
constexpr int kKeyFuelPumps = 56343487;
} // namespace

// m_out keeps pointing into the block's fuel output record, so the block must outlive this object.
A320_FuelModel::A320_FuelModel(SimBlock* sim) : m_sim(sim), m_out(&sim->Record(FuelOutput))
{
    Initialise();
    m_debugPage.Initialise(DataScreenPageSetup{kDebugPage, kDebugLastSubPage, "A320 FUEL SYSTEM", sim});
    m_inop = std::make_unique<InopSystem>(sim);
}

A320_FuelModel::~A320_FuelModel() = default;

// Fills m_lastQuantity and the wing totals before the first Update, because the command and pipe
// logic reads them earlier in a step than UpdateTanks refreshes them.
void A320_FuelModel::Initialise()
{
    ViewInitialise().PostInitMessage("Fuel System", "A320 Fuel System Model :: $Revision: 1.1 $");
    for (int i = 0; i < kTanks; ++i) {
        m_tanks[i].Configure(kTankConfig[i].quantity, kTankConfig[i].capacity, kTankConfig[i].factor);
        m_lastQuantity[i] = m_tanks[i].GetQuantity();
    }
    for (int i = 0; i < kPumps; ++i) {
        CFuelPump::Parameters p;
        p.index = i;
        m_pumps[i].Configure(p);
    }
    for (int i = 0; i < kValves; ++i)
        m_valves[i].Configure(kValveConfig[i].travelTime, kValveConfig[i].state);
    m_leftWing = m_lastQuantity[kLeftOuter] + m_lastQuantity[kLeftInner];
    m_rightWing = m_lastQuantity[kRightInner] + m_lastQuantity[kRightOuter];
    m_fuelOnBoard = m_leftWing + m_rightWing + m_lastQuantity[kCentre];
    // The transfers start commanded on, matching the valves opened below. UpdateCommands only sets
    // these flags; SetFuelOnBoard is what clears them.
    m_transferCommand[0] = m_transferCommand[1] = true;
    m_valveCommand[kLoXfr] = m_valveCommand[kRoXfr] = true;
    m_valves[kLoXfr].CommandOpen();
    m_valves[kRoXfr].CommandOpen();
    m_engineTimer = kEngineTimerStart;
}

bool A320_FuelModel::BusPowered(uint32_t bus) const
{
    return m_sim->Record(ElectricalBuses12[bus]).powered != 0;
}

// Runs the model once, in a fixed order. Pipes and feed factors come before the pumps and so use
// the last step's pressures. Power precedes the pumps and valves it drives, and UpdatePipes sets
// m_tailPipeWet for the APU pump. The outputs are written before the inoperative entries, which
// read the low-pressure flags from them.
void A320_FuelModel::Update(double dt, const PanelRecord& panel)
{
    SimBlock& sim = *m_sim;
    m_panel = panel;
    m_dt = dt;
    m_airTemperature = sim[StaticAirTemperature] - kKelvin;
    // Sampled once, so the whole step works with a single crossfeed position even though
    // UpdateValves runs later in it.
    m_crossfeedOpen = m_valves[kXfeed].IsOpen();
    m_airborne = sim[OnGroundNose] == 0;

    ReadDemands();
    UpdateFeedFactors();
    UpdateCommands();
    UpdatePipes();
    UpdatePower();
    UpdatePumps();
    UpdateValves();
    UpdateTanks();
    WriteDebugPage();
    WriteOutputs();
    UpdateInopEntries();
}

// Engine flow arrives per hour and is turned into a flow per second: 1800 becomes 0.5. The APU
// flow is used as it is. Limiting at 0 matters because a negative flow into DrawFuel adds fuel, as
// the outer transfer does on purpose. The unlimited engine values are kept for the debug page.
void A320_FuelModel::ReadDemands()
{
    const SimBlock& sim = *m_sim;
    for (uint32_t e = 0; e < 2; ++e) {
        m_engineDemandRead[e] = sim.Record(EngineRecords[e]).fuelFlow / kSecondsPerHour;
        m_engineDemand[e] = LimitValue(0.0, m_engineDemandRead[e], 9999.0);
    }
    m_apuDemand = LimitValue(0.0, sim[ApuFuelFlow], 5000.0);
    m_totalDemand = m_engineDemand[0] + m_engineDemand[1] + m_apuDemand;
}

// An engine gets 1.0 when a wing pump on its side, or on the other side through the open
// crossfeed, has pressure. Otherwise gravity feeds it according to how full the inner tanks are.
void A320_FuelModel::UpdateFeedFactors()
{
    const bool left = m_pumps[kL1].HasPressure() || m_pumps[kL2].HasPressure();
    const bool right = m_pumps[kR1].HasPressure() || m_pumps[kR2].HasPressure();
    const bool boosted[2] = {left || (right && m_crossfeedOpen), right || (left && m_crossfeedOpen)};
    const double scale = (*m_sim)[GravityFeedScale];
    const int own[2] = {kLeftInner, kRightInner};
    for (int e = 0; e < 2; ++e) {
        if (boosted[e]) {
            m_feedFactor[e] = 1.0;
            continue;
        }
        double s = m_tanks[own[e]].GetQuantity() / m_tanks[own[e]].GetMaxQuantity();
        if (m_crossfeedOpen)
            s += m_tanks[own[1 - e]].GetQuantity() / m_tanks[own[1 - e]].GetMaxQuantity();
        // Example with a scale of 0.8: an inner tank 30 % full with the crossfeed shut is raised
        // to 0.5 and gives 0.4. With the crossfeed open and the other inner tank 40 % full, the
        // sum is 0.7 and gives 0.56. The result does not fall below 0.1.
        m_feedFactor[e] = LimitValue(0.1, LimitValue(0.5, s, 1.0) * scale, 1.0);
    }
}

// Turns the panel and engine state into pump and valve commands. Whether a command has any effect
// is settled later by the power and failure logic.
void A320_FuelModel::UpdateCommands()
{
    const SimBlock& sim = *m_sim;
    const EngineRecord& e1 = sim.Record(EngineRecords[0]);
    const EngineRecord& e2 = sim.Record(EngineRecords[1]);
    m_anyEngineRunning = e1.running != 0 || e2.running != 0;
    m_engineStarting = e1.starting != 0 || e2.starting != 0;
    m_anyEngineActive = m_anyEngineRunning || m_engineStarting;
    // Only the change from no engine running to at least one restarts the timer, so starting the
    // second engine does not extend the time allowed to the centre pumps.
    if (m_anyEngineRunning && !m_previousRunning)
        m_engineTimer = 0.0;
    m_previousRunning = m_anyEngineRunning;
    m_engineTimer += m_dt;

    // Must follow the lines above, as it uses the engine flags and the timer of this step.
    UpdateCentrePumpLogic();

    m_pumpCommand[kL1] = m_panel.leftPump1 != 0;
    m_pumpCommand[kL2] = m_panel.leftPump2 != 0;
    m_pumpCommand[kR1] = m_panel.rightPump1 != 0;
    m_pumpCommand[kR2] = m_panel.rightPump2 != 0;

    // The transfer latches. It starts when the inner tank falls below 750 kg with fuel still in
    // the outer, and it stays commanded when the inner rises past 750 kg again. Without the latch
    // the valve would cycle around that level.
    if (!m_tanks[kLeftOuter].IsEmpty() && m_lastQuantity[kLeftInner] < kTransferStart)
        m_transferCommand[0] = true;
    if (!m_tanks[kRightOuter].IsEmpty() && m_lastQuantity[kRightInner] < kTransferStart)
        m_transferCommand[1] = true;

    m_valveCommand[kXfeed] = m_panel.crossfeed != 0;
    m_valveCommand[kLp1] = m_panel.lp1Open != 0;
    m_valveCommand[kLp2] = m_panel.lp2Open != 0;
    m_valveCommand[kLpApu] = m_panel.lpApuOpen != 0;
    // The APU pump has no switch of its own: it follows the same panel input as the APU valve.
    m_pumpCommand[kApuPump] = m_panel.lpApuOpen != 0;
    m_valveCommand[kRefuel] = false; // no ground refuelling in this trainer
    m_valveCommand[kLoXfr] = m_transferCommand[0];
    m_valveCommand[kRoXfr] = m_transferCommand[1];
}

// Decides each centre pump's command from its button, the mode selector and the automatic stops.
// The manual line gives the command without regard to those stops, the empty-tank one included;
// they act only on the automatic line.
void A320_FuelModel::UpdateCentrePumpLogic()
{
    const int inner[2] = {kLeftInner, kRightInner};
    const bool button[2] = {m_panel.centrePump1 != 0, m_panel.centrePump2 != 0};
    const int pump[2] = {kC1, kC2};
    for (int i = 0; i < 2; ++i) {
        CentreLogic& c = m_centreLogic[i];
        m_innerFull[i] = m_lastQuantity[inner[i]] > m_tanks[inner[i]].GetMaxQuantity() - kInnerFullMargin;
        // Stops the pumps with no engine running or starting and, on the ground, once the timer
        // passes 120 s. The timer begins at 500, so during the first start the limit already
        // holds; it lifts when an engine runs and the timer restarts. In flight the time limit
        // does not apply.
        c.orEngines = !m_anyEngineActive || (m_engineTimer > kGroundRunLimit && !m_airborne);
        // Slats out stop both pumps, but a full inner tank stops only the pump of its own side.
        // Full means within 500 kg of the tank's maximum.
        c.orSlats = m_panel.slatsExtended != 0 || m_innerFull[i];
        c.autoStop1 = c.orEngines || c.orSlats;
        c.lowFuelCentre = m_tanks[kCentre].IsEmpty();
        c.autoStop = c.autoStop1 || c.lowFuelCentre;
        c.manualLine = m_panel.modeSelMan != 0;
        c.autoLine = button[i] && !c.manualLine && !c.autoStop;
        c.command = c.manualLine || c.autoLine;
        m_pumpCommand[pump[i]] = c.command;
    }
}

// Works out where fuel can reach. A line has pressure from its own side's pumps, the centre pump
// of that side included, or from the other side through the open crossfeed.
void A320_FuelModel::UpdatePipes()
{
    const bool leftPressure = m_pumps[kL1].HasPressure() || m_pumps[kL2].HasPressure() || m_pumps[kC1].HasPressure();
    const bool rightPressure = m_pumps[kR1].HasPressure() || m_pumps[kR2].HasPressure() || m_pumps[kC2].HasPressure();
    m_leftLine = leftPressure || (rightPressure && m_crossfeedOpen);
    m_rightLine = rightPressure || (leftPressure && m_crossfeedOpen);
    // Without pump pressure, gravity is enough if the wing holds more than its minimum, or the
    // other wing does and the crossfeed is open. The engine's own valve must be open in either
    // case. With the left wing dry, no pressure and 500 kg on the right, engine 1 is fed only
    // through the crossfeed.
    m_engine1Fed = (m_leftLine || m_leftWing > kLeftWingFeed || (m_rightWing > kRightWingFeed && m_crossfeedOpen)) &&
                   m_valves[kLp1].IsOpen();
    m_engine2Fed = (m_rightLine || m_rightWing > kRightWingFeed || (m_leftWing > kLeftWingFeed && m_crossfeedOpen)) &&
                   m_valves[kLp2].IsOpen();
    const double centre = m_lastQuantity[kCentre];
    // The APU draws from the left side. Fuel from the right inner tank, or from the centre tank
    // through C2, therefore counts only with the crossfeed open, while C1 reaches it directly.
    m_tailPipeWet = m_lastQuantity[kLeftInner] > kTailPipeFuel ||
                    (m_lastQuantity[kRightInner] > kTailPipeFuel && m_crossfeedOpen) ||
                    (centre > kTailPipeFuel && m_pumps[kC1].HasPressure()) ||
                    (centre > kTailPipeFuel && m_pumps[kC2].HasPressure() && m_crossfeedOpen);
    m_apuFed = m_tailPipeWet && m_pumps[kApuPump].HasPressure() && m_valves[kLpApu].IsOpen();
}

// Maps buses to valves and pumps. The wing pumps need both motor and relay power; a valve backed
// by two buses keeps its power until both are lost.
void A320_FuelModel::UpdatePower()
{
    const SimBlock& sim = *m_sim;
    const bool transferPower = BusPowered(6) || BusPowered(3);
    m_valvePower[kLoXfr] = m_valvePower[kRoXfr] = m_valvePower[kLp1] = m_valvePower[kLp2] = transferPower;
    m_valvePower[kXfeed] = BusPowered(7) || BusPowered(3);
    m_valvePower[kRefuel] = BusPowered(3) || BusPowered(9);
    m_valvePower[kLpApu] = BusPowered(8) || BusPowered(9);

    // With the alternative supply selected, both alternative inputs must be live to drive the
    // motors of L1 and R1, and bus 7 alone serves their relays.
    const bool alternative = sim[PumpSupplySelect] != 0;
    const bool pump1Motor =
        alternative ? sim[PumpAlternativeSupply[0]] != 0 && sim[PumpAlternativeSupply[1]] != 0 : BusPowered(0);
    const bool pump1Relay = alternative ? BusPowered(7) : BusPowered(2) || BusPowered(7);
    m_pumpMotorPower[kL1] = m_pumpMotorPower[kR1] = pump1Motor;
    m_pumpRelayPower[kL1] = m_pumpRelayPower[kR1] = pump1Relay;
    // The number 2 pumps use buses 1 and 3, neither of which feeds the number 1 pumps. Losing any
    // single bus therefore leaves one wing pump powered on each side.
    m_pumpMotorPower[kL2] = m_pumpMotorPower[kR2] = BusPowered(1);
    m_pumpRelayPower[kL2] = m_pumpRelayPower[kR2] = BusPowered(3);
    m_pumpMotorPower[kC1] = m_pumpRelayPower[kC1] = BusPowered(0);
    m_pumpMotorPower[kC2] = m_pumpRelayPower[kC2] = BusPowered(1);
    m_pumpMotorPower[kApuPump] = BusPowered(5) || BusPowered(11);
    m_pumpRelayPower[kApuPump] = BusPowered(9);
}

// Gives each pump its switch, feed and failure state, then steps all of them at the end, so that
// Update sees the complete inputs of this step.
void A320_FuelModel::UpdatePumps()
{
    const SimBlock& sim = *m_sim;
    const bool leftFeed = m_tanks[kLeftInner].HasFeedFuel();
    const bool rightFeed = m_tanks[kRightInner].HasFeedFuel();
    for (int p : {kL1, kL2, kR1, kR2}) {
        const bool feed = (p == kL1 || p == kL2) ? leftFeed : rightFeed;
        m_pumps[p].SetSwitch(m_pumpCommand[p] && m_pumpMotorPower[p] && m_pumpRelayPower[p], feed);
    }

    // Failures: each wing pump's own byte, overridden by its side's both-pumps byte.
    const int wing[4] = {kL1, kL2, kR1, kR2};
    // Bytes 0 to 3 belong to L1, L2, R1 and R2, byte 4 fails both left pumps and byte 5 both right
    // ones. For R1 (i = 2) bytes 2 and 5 count. The failure is cleared as soon as neither byte is
    // set.
    for (uint32_t i = 0; i < 4; ++i) {
        const bool both = sim[FuelFailures[i < 2 ? 4u : 5u]] != 0;
        if (both || sim[FuelFailures[i]] != 0)
            m_pumps[wing[i]].SetFailed();
        else
            m_pumps[wing[i]].ClearFailed();
    }
    const int centre[2] = {kC1, kC2};
    for (uint32_t i = 0; i < 2; ++i) {
        // A centre pump's failure takes effect only while the pump is commanded; with the command
        // off it is cleared.
        if (sim[FuelFailures[6 + i]] != 0 && m_pumpCommand[centre[i]])
            m_pumps[centre[i]].SetFailed();
        else
            m_pumps[centre[i]].ClearFailed();
    }

    m_pumps[kApuPump].SetSwitch(m_pumpCommand[kApuPump] && m_pumpMotorPower[kApuPump], m_tailPipeWet);

    const bool button[2] = {m_panel.centrePump1 != 0, m_panel.centrePump2 != 0};
    for (int i = 0; i < 2; ++i) {
        const int p = centre[i];
        m_pumps[p].SetSwitch(m_pumpCommand[p] && m_pumpMotorPower[p], !m_tanks[kCentre].IsEmpty());
        // The button is in and the motor has power, but the logic in UpdateCentrePumpLogic holds
        // the pump off: it is shown as standby rather than simply off.
        if (button[i] && m_pumpMotorPower[p] && !m_pumpCommand[p])
            m_pumps[p].SetStandby();
    }
    for (CFuelPump& pump : m_pumps)
        pump.Update(m_dt);
}

// Each valve moves first and takes its command afterwards, so a new command is first acted on by
// the next step's Update. A valve without power may therefore hold a command it has not carried
// out.
void A320_FuelModel::UpdateValves()
{
    for (int v = 0; v < kValves; ++v) {
        m_valves[v].Update(m_dt, m_valvePower[v]);
        if (m_valveCommand[v])
            m_valves[v].CommandOpen();
        else
            m_valves[v].CommandClose();
    }
}

bool A320_FuelModel::Pumping(int pump) const
{
    return m_pumps[pump].GetStatus() == CFuelPump::kPumping && m_pumps[pump].HasPressure();
}

// Looser than Pumping: pressure and a tank that is not empty are enough, whatever status the pump
// reports.
bool A320_FuelModel::Supplying(int pump, int tank) const
{
    return m_pumps[pump].HasPressure() && !m_tanks[tank].IsEmpty();
}

void A320_FuelModel::Draw(int tank, double dt, double flow)
{
    m_tanks[tank].DrawFuel(dt, flow);
}

// Takes one step's demand out of the tanks, then runs the outer transfer. m_fuelBurnt counts the
// demand itself, not what the tanks could give.
void A320_FuelModel::Burn(double dt)
{
    m_fuelBurnt += m_totalDemand * dt;
    if (!m_crossfeedOpen) {
        // With the crossfeed shut each side feeds its own engine, and the APU loads the left.
        // Demands of 0.5 and 0.6 kg/s with 0.03 for the APU take 0.53 from the left source and 0.6
        // from the right. A pumping centre pump takes the place of its side's inner tank.
        Draw(Pumping(kC1) ? kCentre : kLeftInner, dt, m_engineDemand[0] + m_apuDemand);
        if (Pumping(kC2))
            Draw(kCentre, dt, m_engineDemand[1]);
        else if (Pumping(kR1) || Pumping(kR2) || !m_tanks[kRightInner].IsEmpty())
            Draw(kRightInner, dt, m_engineDemand[1]);
    } else {
        const bool left = Supplying(kL1, kLeftInner) || Supplying(kL2, kLeftInner);
        const bool right = Supplying(kR1, kRightInner) || Supplying(kR2, kRightInner);
        // With the crossfeed open the demand is pooled. The centre tank comes first, so it empties
        // before the wings; then both inner tanks share equally if each side has a supplying pump,
        // or one side carries it all.
        if (Supplying(kC1, kCentre) || Supplying(kC2, kCentre)) {
            Draw(kCentre, dt, m_totalDemand);
        } else if (left && right) {
            Draw(kLeftInner, dt, m_totalDemand / 2.0);
            Draw(kRightInner, dt, m_totalDemand / 2.0);
        } else if (left) {
            Draw(kLeftInner, dt, m_totalDemand);
        } else if (right) {
            Draw(kRightInner, dt, m_totalDemand);
        } else {
            // Gravity feed: the tanks that still hold fuel share the whole demand.
            const int feeding[3] = {kLeftInner, kCentre, kRightInner};
            // Counted before any draw, so the shares stay equal even if one tank runs dry in this
            // loop. With two tanks holding fuel, each gives half. When none does, nothing is drawn
            // and the division is not reached.
            int n = 0;
            for (int t : feeding)
                n += m_tanks[t].IsEmpty() ? 0 : 1;
            for (int t : feeding)
                if (n > 0 && !m_tanks[t].IsEmpty())
                    Draw(t, dt, m_totalDemand / n);
        }
    }

    // Outer transfer, never more than the outer tank holds.
    const int outer[2] = {kLeftOuter, kRightOuter};
    const int inner[2] = {kLeftInner, kRightInner};
    const int valve[2] = {kLoXfr, kRoXfr};
    for (int side = 0; side < 2; ++side) {
        CFuelTank& from = m_tanks[outer[side]];
        // The transfer also waits while either tank is still moving to a quantity set by
        // SetFuelOnBoard, so the two do not work against each other. The dt test protects the
        // divisions by dt below.
        if (!m_valves[valve[side]].IsOpen() || from.IsEmpty() || from.IsTargetActive() ||
            m_tanks[inner[side]].IsTargetActive() || dt <= 0.0)
            continue;
        // At 0.1 s a step moves 0.1 kg. An outer tank with 0.04 kg left gives just that, as a flow
        // of 0.4 kg/s for this step. The inner tank receives the same amount as a negative draw,
        // so the total on board does not change.
        const double amount = std::min(kTransferRate * dt, from.GetQuantity());
        from.DrawFuel(dt, amount / dt);
        m_tanks[inner[side]].DrawFuel(dt, -amount / dt);
    }
}

// The fuel freeze stops both the burn and the outer transfer, while set quantities and
// temperatures go on changing.
void A320_FuelModel::UpdateTanks()
{
    const SimBlock& sim = *m_sim;
    for (CFuelTank& tank : m_tanks) {
        tank.UpdateTarget();
        tank.UpdateTemperature(m_dt, m_airTemperature);
    }
    if (sim[FuelFreeze] == 0) {
        // Sped up, the executive runs more steps: each burns its own time.
        Burn(m_dt);
    }
    // Refreshed after the burn, so the next step's commands and pipes start from the final
    // quantities of this one.
    for (int i = 0; i < kTanks; ++i)
        m_lastQuantity[i] = m_tanks[i].GetQuantity();
    m_leftWing = m_lastQuantity[kLeftOuter] + m_lastQuantity[kLeftInner];
    m_rightWing = m_lastQuantity[kRightInner] + m_lastQuantity[kRightOuter];
    m_fuelOnBoard = m_leftWing + m_rightWing + m_lastQuantity[kCentre];
    (*m_sim)[FuelOnBoard] = m_fuelOnBoard;
    // Fuel is left in the centre tank although a wing has room or need for it: 300 kg in the
    // centre with 5000 kg in the left wing sets the fault, while 200 kg in the centre does not.
    m_modeSelFault =
        m_lastQuantity[kCentre] > kModeSelCentre && (m_leftWing < kModeSelWing || m_rightWing < kModeSelWing);
}

// Draws the sub-page that WriteTitle returns; a value without a case draws nothing. The page runs
// before WriteOutputs, so what it reads from the output record would be the previous step's, while
// the members are current.
void A320_FuelModel::WriteDebugPage()
{
    CDataScreenPage& p = m_debugPage;
    auto tf = [](bool v) { return static_cast<int32_t>(CDataScreenPage::BoolChar(v)); };
    switch (p.WriteTitle()) {
    case 0: {
        p.WriteLineDouble(2, "Total ... %8.1f", (*m_sim)[FuelOnBoard]);
        static constexpr const char* kFormats[kTanks] = {"LO ... %8.1f", "LI ... %8.1f", "CTR ... %8.1f",
                                                         "RI ... %8.1f", "RO ... %8.1f"};
        for (int t = 0; t < kTanks; ++t)
            p.WriteLineDouble(4 + t, kFormats[t], m_tanks[t].GetQuantity());
        // There is no ground refuelling here: its two lines stay blank.
        p.WriteLineText(10, "                              ");
        p.WriteLineText(11, "                              ");
        break;
    }
    case 1: {
        p.WriteLineDouble(2, "Total FF ... %8.4f", m_totalDemand);
        static constexpr const char* kFormats[kTanks] = {"FF LO ... %8.4f", "FF LI ... %8.4f", "FF CTR ... %8.4f",
                                                         "FF RI ... %8.4f", "FF RO ... %8.4f"};
        for (int t = 0; t < kTanks; ++t)
            p.WriteLineDouble(4 + t, kFormats[t], m_tanks[t].GetRate());
        p.WriteLineDouble(10, "ENG 1 DMD... %8.4f", m_engineDemandRead[0]);
        p.WriteLineDouble(11, "ENG 2 DMD... %8.4f", m_engineDemandRead[1]);
        p.WriteLineDouble(12, "APU   DMD... %8.4f", (*m_sim)[ApuFuelFlow]);
        p.WriteLineDouble(13, "TOTAL DMD... %8.4f", m_totalDemand);
        break;
    }
    case 2: {
        // Indexed by pump number, so the texts must stay in the order of the Pump enumeration.
        static constexpr const char* kFormats[kPumps] = {"L1 ... %s", "L2 ... %s", "C1 ... %s", "C2 ... %s",
                                                         "R1 ... %s", "R2 ... %s", "APU... %s"};
        for (int i = 0; i < kPumps; ++i)
            p.WriteLineString(4 + i, kFormats[i], CFuelPump::StatusText(m_pumps[i].GetStatus()));
        break;
    }
    case 3: {
        // The command, not the position: a valve without power may lag it.
        struct ValveLine {
            int line;
            int valve;
            const char* format;
        };
        static constexpr ValveLine kLines[] = {{4, kLoXfr, "VLV LO XFR ... %s"}, {5, kRoXfr, "VLV RO XFR ... %s"},
                                               {6, kXfeed, "VLV XFEED ... %s"},  {8, kRefuel, "VLV REFUEL ... %s"},
                                               {9, kLp1, "VLV LP 1 ... %s"},     {10, kLp2, "VLV LP 2 ... %s"},
                                               {11, kLpApu, "VLV LP APU ... %s"}};
        for (const ValveLine& l : kLines)
            p.WriteLineString(l.line, l.format, p.OpenClosedText(m_valves[l.valve].IsCommandedOpen()));
        break;
    }
    case 4:
        p.WriteLineText(2, "APU FUEL ");
        p.WriteLineInt(4, "AVAILABLE ...%c", tf((*m_sim)[FuelAvailableApu] != 0));
        p.WriteLineInt(5, "TAIL PIPE WET...%c", tf(m_tailPipeWet));
        p.WriteLineInt(6, "APU PIPE WET...%c", tf(m_apuFed));
        p.WriteLineInt(7, "APU PUMP PWR...%c", tf(m_pumpMotorPower[kApuPump]));
        p.WriteLineInt(8, "APU PUMP RLY...%c", tf(m_pumpRelayPower[kApuPump]));
        p.WriteLineInt(9, "APU VLV PWR...%c", tf(m_valvePower[kLpApu]));
        p.WriteLineInt(10, "PUMP CMD...%c", tf(m_pumpCommand[kApuPump]));
        break;
    case 5: {
        // The terms shared by both pumps are pump 1's.
        const CentreLogic& c1 = m_centreLogic[0];
        p.WriteLineText(2, "CENTER TANK PUMPS");
        p.WriteLineInt(3, "ENG STARTING ...%c", tf(m_engineStarting));
        p.WriteLineDouble(4, "ENG RUNNING...%5.0f", m_engineTimer);
        p.WriteLineInt(5, "OR:ENG...%c", tf(c1.orEngines));
        p.WriteLineInt(6, "SLATS EXTD...%c", tf(m_panel.slatsExtended != 0));
        p.WriteLineInt(7, "INNER FULL L...%c", tf(m_innerFull[0]));
        p.WriteLineInt(8, "INNER FULL R...%c", tf(m_innerFull[1]));
        p.WriteLineInt(9, "OR:SLATS...%c", tf(c1.orSlats));
        p.WriteLineInt(10, "MAN LINE...%c", tf(c1.manualLine));
        p.WriteLineInt(11, "AUTO LINE...%c", tf(c1.autoLine));
        p.WriteLineInt(12, "AUTO STOP 1...%c", tf(c1.autoStop1));
        p.WriteLineInt(13, "LOW FUEL CNTR...%c", tf(c1.lowFuelCentre));
        p.WriteLineInt(14, "AUTO STOP...%c", tf(c1.autoStop));
        p.WriteLineInt(15, "CNTR C1...%c", tf(m_centreLogic[0].command));
        p.WriteLineInt(16, "CNTR C2...%c", tf(m_centreLogic[1].command));
        break;
    }
    default: break;
    }
}

// Publishes the step in the output record. Bus 7 selects channel 0; if it is dead, bus 3 selects
// channel 1. With both dead the channel is -1 and the data code becomes 4 instead of 1.
void A320_FuelModel::WriteOutputs()
{
    FuelOutputRecord& out = *m_out;
    int32_t data = 4, channel = 0;
    out.fmuChannel = -1;
    if (BusPowered(7)) {
        out.fmuChannel = 0;
        data = 1;
    } else if (BusPowered(3)) {
        out.fmuChannel = 1;
        data = 1;
        channel = 1;
    }
    out.fmuPowered = out.fmuChannel >= 0;

    // The centre-tank warning reads the low-pressure flags of the previous step.
    m_centreWarning = (out.pumpLowPressure[kC1] && out.pumpLowPressure[kC2]) ||
                      !(m_panel.centrePump1 != 0 || m_panel.centrePump2 != 0);
    for (int i = 0; i < kTanks; ++i) {
        // The centre tank's warning code takes precedence over the data code, even when no channel
        // has power.
        out.tanks[i].code = (i == kCentre && m_centreWarning) ? 5 : data;
        out.tanks[i].channel = channel;
        out.tanks[i].quantity = static_cast<float>(m_tanks[i].GetQuantity());
        const bool outer = i == kLeftOuter || i == kRightOuter;
        const double temperature = m_tanks[i].GetTemperature();
        out.temperatures[i].code = TemperatureCode(temperature, outer ? kHighHighOuter : kHighHighInner);
        out.temperatures[i].temperature = static_cast<float>(temperature);
        out.tankLowLevel[i] = m_tanks[i].IsLow();
    }
    for (int v = 0; v < kValves; ++v) {
        const bool open = m_valves[v].IsOpen();
        // Command and position are compared, so a valve on its way shows code 3 until it arrives,
        // and one stuck without power keeps showing it.
        const bool agrees = m_valveCommand[v] == open;
        out.valves[v].code = agrees ? data : 3;
        out.valves[v].channel = channel;
        out.valves[v].open = open;
    }
    for (int p = 0; p < kPumps; ++p) {
        out.pumps[p].code = data;
        out.pumps[p].channel = channel;
        out.pumps[p].status = m_pumps[p].GetStatus();
        out.pumpPressure[p] = m_pumps[p].HasPressure();
        out.pumpLowPressure[p] = m_pumps[p].IsLowPressure();
    }
    out.fuelFlowCode = m_totalDemand > kFlowCodeLimit ? 1 : 2;
    out.totalDemand = static_cast<float>(m_totalDemand);
    // These use the pressures written in the loop just above, so they must stay after it.
    out.leftBoostLost = !(out.pumpPressure[kL1] || out.pumpPressure[kL2] || out.pumpPressure[kC1]);
    out.rightBoostLost = !(out.pumpPressure[kR1] || out.pumpPressure[kR2] || out.pumpPressure[kC2]);
    out.centreTransferOn =
        (m_pumpCommand[kC1] && out.pumpPressure[kC1]) || (m_pumpCommand[kC2] && out.pumpPressure[kC2]);
    out.modeSelFault = m_modeSelFault;
    out.fmuChannel1Failed = !BusPowered(7);
    out.fmuChannel2Failed = !BusPowered(3);
    // The lowest quantity is tested first: 500 kg gives 3, 600 kg gives 5. The centre-tank warning
    // shows as 2 only with at least 800 kg on board.
    out.fobCode = m_fuelOnBoard < kFobLow ? 3 : m_fuelOnBoard < kWingLow ? 5 : m_centreWarning ? 2 : 1;
    out.fobKg = static_cast<float>(m_fuelOnBoard);
    out.leftWingLow = m_leftWing < kWingLow;
    out.rightWingLow = m_rightWing < kWingLow;
    out.refuelActive = 0;

    out.fobTotal = m_fuelOnBoard;
    out.engine1Fed = m_engine1Fed;
    out.engine2Fed = m_engine2Fed;
    out.apuFed = m_apuFed;
    out.engine1FeedFactor = m_feedFactor[0];
    out.engine2FeedFactor = m_feedFactor[1];
    out.apuDemand = m_apuDemand;
}

// Uses the low-pressure flags WriteOutputs has just stored. The loop below spans all six tank
// pumps, because the centre pumps lie between L1 and R2 in the enumeration.
void A320_FuelModel::UpdateInopEntries()
{
    const FuelOutputRecord& out = *m_out;
    bool anyMotor = false;
    for (int p = kL1; p <= kR2; ++p)
        anyMotor = anyMotor || m_pumpMotorPower[p];
    const SimBlock& sim = *m_sim;
    const bool bothRunning = sim.Record(EngineRecords[0]).running != 0 && sim.Record(EngineRecords[1]).running != 0;
    // Replaces the separate pump entries by a single one when no motor has power and both engines
    // run. The early return leaves any pump entries already on the list as they are until the
    // condition ends.
    if (!anyMotor && bothRunning) {
        m_inop->AddInopEntry("FUEL PUMPS", kKeyFuelPumps);
        return;
    }
    m_inop->RemoveInopEntry(kKeyFuelPumps);
    for (const PumpPairEntries& e : kPairEntries) {
        const bool low1 = out.pumpLowPressure[e.pump1] != 0;
        const bool low2 = out.pumpLowPressure[e.pump2] != 0;
        const bool both = low1 && low2;
        // A pump is listed for low pressure, or in flight for lost motor power. L1 low alone gives
        // "L TK PUMP 1"; once L2 is low too, both single entries go and "L PUMP 1+2" appears.
        if ((low1 || (!m_pumpMotorPower[e.pump1] && m_airborne)) && !both)
            m_inop->AddInopEntry(e.text1, e.key1);
        else
            m_inop->RemoveInopEntry(e.key1);
        if ((low2 || (!m_pumpMotorPower[e.pump2] && m_airborne)) && !both)
            m_inop->AddInopEntry(e.text2, e.key2);
        else
            m_inop->RemoveInopEntry(e.key2);
        if (both && e.pairWarns)
            m_inop->AddInopAndWarn(e.pairText, e.pairKey, 30, 1, 1);
        else if (both)
            m_inop->AddInopEntry(e.pairText, e.pairKey);
        else
            m_inop->RemoveInopEntry(e.pairKey);
    }
}

// Writes bytes 14 to 31 of the lamp array and leaves 0 to 13 untouched. Each pump has two bytes,
// low pressure then off, so pump 0 uses 14 and 15 and pump 6 uses 26 and 27.
void A320_FuelModel::GetPanelLamps(uint8_t lamps[kLampBytes]) const
{
    const bool centreButton[2] = {m_panel.centrePump1 != 0, m_panel.centrePump2 != 0};
    for (int p = 0; p < kPumps; ++p) {
        lamps[14 + 2 * p] = m_pumpCommand[p] && m_pumps[p].IsLowPressure();
        const bool centre = p == kC1 || p == kC2;
        // A centre pump's off lamp follows its button rather than its command, since the automatic
        // logic may stop the pump with the button still in. The index p - kC1 relies on C2
        // directly following C1.
        lamps[15 + 2 * p] = centre ? !centreButton[p - kC1] : !m_pumpCommand[p];
    }
    lamps[28] = m_modeSelFault;
    lamps[29] = m_panel.modeSelMan != 0;
    lamps[30] = m_valves[kXfeed].IsOpen();
    // Lit while the crossfeed is commanded open but has not got there yet.
    lamps[31] = m_valveCommand[kXfeed] && !m_valves[kXfeed].IsOpen();
}

// Spreads a total over the tanks: inners first, then outers, then the centre. 8000 kg puts 4000 in
// each inner; 11500 fills the inners and puts 210.5 in each outer; 14000 fills the wings and
// leaves 1513 for the centre. The tanks get these as targets, which UpdateTanks then works
// through.
void A320_FuelModel::SetFuelOnBoard(double kg)
{
    const double q = LimitValue(0.0, kg, kMaximumFuel);
    double target[kTanks] = {};
    if (q < kInnersFull) {
        target[kLeftInner] = target[kRightInner] = q / 2.0;
    } else if (q < kWingsFull) {
        target[kLeftInner] = target[kRightInner] = kInnerFill;
        target[kLeftOuter] = target[kRightOuter] = (q - kInnersFull) / 2.0;
    } else {
        target[kLeftInner] = target[kRightInner] = kInnerFill;
        target[kLeftOuter] = target[kRightOuter] = kOuterFill;
        target[kCentre] = std::min(q - kWingsFull, kCentreFill);
    }
    for (int i = 0; i < kTanks; ++i)
        m_tanks[i].SetTarget(target[i]);
    // Keeps the engines and the APU supplied at once; the next UpdatePipes replaces these flags
    // with the real state.
    m_leftLine = m_rightLine = m_tailPipeWet = true;
    m_engine1Fed = m_engine2Fed = m_apuFed = true;
    // Drops the transfer latch so the outer tanks are not drained straight after filling.
    // UpdateCommands sets it again once an inner tank is below 750 kg and its outer holds fuel.
    m_transferCommand[0] = m_transferCommand[1] = false;
}

// Opens both engine valves at once and marks fuel as available in the block. It does not latch:
// the next UpdateValves commands the valves from the panel again.
void A320_FuelModel::ForceFuelAvailable()
{
    m_valves[kLp1].ForceOpen();
    m_valves[kLp2].ForceOpen();
    SimBlock& sim = *m_sim;
    sim[EngineFuelValves[0]] = 1;
    sim[EngineFuelValves[1]] = 1;
    sim[FuelAvailableApu] = 1;
}
