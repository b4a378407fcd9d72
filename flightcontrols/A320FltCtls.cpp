// The A320 flight-control system: configuration, the step and its outputs.
#include "flightcontrols/A320FltCtls.h"

#include <cmath>

#include "flightcontrols/FlightControlSystemOut.h"
#include "foundation/InopSystem.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320FltCtls Zelk_P_0002_90 A320FltCtls.cpp $Revision: 1.1 $",
                      .slot = 2,
                      .tableName = "FLT CTLS",
                      .tableVersion = "1.0",
                      .tableDescription = "A320 flight controls",
                      .honoursFreeze = false};

// The trainer's running state in which the elevator eases in.
constexpr int32_t kRunning = RS_NORMAL;
// Seconds the elevator takes to ease in after a trim.
constexpr double kFadeTime = 10.0;
// Either engine above this N1 counts as running; Update passes the result to the monitor.
constexpr double kEngineRunningN1 = 11.0;        // %
constexpr double kSlatsOut = 0.5;                // deg
constexpr double k100Ft = 100.0 / kFeetPerMetre; // m
constexpr double kStickHeld = 3.0;
constexpr double kPedalHeld = 22.0;
constexpr double kStickHeldTime = 2.0;                    // s
constexpr double kDefaultStallSpeed = 41.155650670837105; // m/s, 80 kt
// One step's spoiler equivalent: the spoilers' shares of the wing's roll.
constexpr double kSpoilerShares[5] = {0.05, 0.12, 0.18, 0.30, 0.35};

// These values index kLetters, the pressure records and m_hydraulics alike, so the order green,
// blue, yellow must stay the same in all of them.
enum Hydraulic { kGreen, kBlue, kYellow };
// Each value is the bus's index in ElectricalBuses12. Zero is left out because the power rows in
// StepComputers use it for "no bus".
enum Bus { kBus1 = 1, kBus2 = 2, kBus3 = 3, kBus4 = 4, kBus6 = 6, kBus7 = 7, kBus9 = 9, kBus10 = 10 };

bool BusPowered(const SimBlock& sim, uint32_t bus)
{
    return sim.Record(ElectricalBuses12[bus]).powered != 0;
}

// Returns a pointer into the simulation block rather than a copy, so its holder sees each new
// pressure without being configured again. It must not outlive the block.
const double* Pressure(SimBlock& sim, int system)
{
    return &sim.Record(HydraulicPressureRecords[static_cast<uint32_t>(system)]).value;
}

constexpr char kLetters[] = {'G', 'B', 'Y'};

} // namespace

// The shared record is created before Initialise runs, because Initialise hands its address to the
// computers, the rudder and the trim.
CA320FltCtls::CA320FltCtls(SimBlock* sim) : SimModel(sim, s_class), m_shared(std::make_unique<FlightControlSystemOut>())
{
    Initialise();
    m_pageWriter.Initialise(sim, kFltCtlsPageGroup, kFltCtlsLastSubPage, "A320 FLTCTL SYSTEM");
    m_inop = std::make_unique<InopSystem>(sim);
}

CA320FltCtls::~CA320FltCtls() = default;

// Wires the system together. Order matters: the aircraft type sets the surface limits, which the
// Configure methods then read, and the computers are connected before their channels are handed to
// the jacks.
void CA320FltCtls::Initialise()
{
    FlightControlSystemOut& s = *m_shared;
    s.elevator = 0.0;
    s.aileron = 0.0;
    s.spoilerEquivalent[0] = s.spoilerEquivalent[1] = 0.0;
    for (auto& pair : s.spoilerPositions)
        pair[0] = pair[1] = 0.0;
    for (ValidCommand& channel : s.stabTrimChannels)
        channel = ValidCommand{};
    // Must come before the surfaces are configured, since they take their upper and lower limits
    // from the record this call fills.
    SetAircraftType(10);
    for (int i = 0; i < 2; ++i) {
        m_fcdcs[i].Connect(i, m_sim);
        m_fcdcs[i].SetSharedRecord(m_shared.get());
    }
    CElacSec* elacSecs[] = {&m_elacs[0], &m_elacs[1], &m_secs[0], &m_secs[1], &m_secs[2]};
    // Sides count within each kind of computer, while the computer number below runs 1 to 5 over
    // both kinds: SEC 1 has side 0 but number 3.
    const int sides[] = {0, 1, 0, 1, 2};
    for (int i = 0; i < 5; ++i) {
        elacSecs[i]->Connect(sides[i], m_sim, m_shared.get());
        elacSecs[i]->Initialise();
        elacSecs[i]->SetComputerNumber(i + 1);
    }
    for (int i = 0; i < 2; ++i) {
        m_facs[i].Connect(i, m_sim);
        m_facs[i].SetSharedRecord(m_shared.get());
    }
    ConfigureElevators();
    ConfigureAilerons();
    NumberStabiliserChannels();
    ConfigureSpoilers();
    for (A320_Fac& fac : m_facs)
        fac.SetRudderSystem(&m_rudder);
    // Each FAC passes its peer's green-dot object to its own calculation, so the link is set both
    // ways.
    m_facs[0].SetPeer(&m_facs[1]);
    m_facs[1].SetPeer(&m_facs[0]);
    m_stabTrim.Initialise(m_sim, m_shared.get());
    m_rudder.Init(m_sim, m_shared.get());
    for (A320_Fcdc& fcdc : m_fcdcs) {
        fcdc.SetElac(0, &m_elacs[0]);
        fcdc.SetElac(1, &m_elacs[1]);
        for (int i = 0; i < 3; ++i)
            fcdc.SetSec(i, &m_secs[i]);
    }
    m_elacs[0].SetSide(0);
    m_elacs[1].SetSide(1);
    m_sideStickTimer = 0.0;
    m_elevatorFadeTimer = 0.0;
    m_engineOutFade = 0.0;
}

// Gives each elevator jack two possible controllers, an ELAC and the SEC of the same number, on
// one hydraulic system. The ids 1 to 4 are the numbers that Controller understands, and the
// hydraulics must agree with those AssignSurfaces passes for the same channels.
void CA320FltCtls::ConfigureElevators()
{
    SimBlock& sim = *m_sim;
    FlightControlSystemOut& s = *m_shared;
    struct Row {
        int surface, jack;
        int firstId;
        ServoChannelRecord* first;
        int secondId;
        ServoChannelRecord* second;
        int hydraulics;
    };
    // The left elevator has blue and green jacks, the right yellow and blue. ELAC 1 and SEC 1
    // drive both blue jacks, so losing blue leaves ELAC 2 and SEC 2 with a jack on each side.
    const Row rows[] = {
        {0, 0, 1, m_elacs[0].GetPitchChannel(0), 3, m_secs[0].GetPitchChannel(0), kBlue},
        {0, 1, 2, m_elacs[1].GetPitchChannel(0), 4, m_secs[1].GetPitchChannel(0), kGreen},
        {1, 0, 2, m_elacs[1].GetPitchChannel(1), 4, m_secs[1].GetPitchChannel(1), kYellow},
        {1, 1, 1, m_elacs[0].GetPitchChannel(1), 3, m_secs[0].GetPitchChannel(1), kBlue},
    };
    for (const Row& r : rows)
        s.surfaces[r.surface].jacks[r.jack].Configure(
            {r.firstId, r.secondId, r.first, r.second, Pressure(sim, r.hydraulics), kLetters[r.hydraulics]});
    for (int i = 0; i < 2; ++i) {
        SurfaceWithJacks& e = s.surfaces[i];
        e.surface.Configure(&e.jacks[0], &e.jacks[1], s.limits.elevatorUpper, s.limits.elevatorLower);
        e.surface.SetDroopGain(-1.0);
    }
}

// Sets the same rate limit of 10 in both directions on the elevator jacks; ailerons and spoilers
// are not touched.
void CA320FltCtls::SetElevatorJackLimits(double stepTime)
{
    // Two elevators of two jacks each.
    for (int surface = 0; surface < 2; ++surface)
        for (int jack = 0; jack < 2; ++jack)
            m_shared->surfaces[surface].jacks[jack].SetRateLimit(10.0, -10.0, stepTime);
}

// With no autopilot engaged, true if either thrust lever is outside detents 4 and 5, or if any
// gear is on the ground. One lever at 3 is enough, even in flight. The gear state is the one
// stored by the latest Update.
bool CA320FltCtls::IsManualGroundState() const
{
    const SimBlock& sim = *m_sim;
    if (sim.Get(AutopilotEngaged1) != 0 || sim.Get(AutopilotEngaged2) != 0)
        return false;
    auto outsideDetents = [](int32_t word) { return word < 4 || word > 5; };
    return outsideDetents(sim.Get(ThrustLeverDetent1)) || outsideDetents(sim.Get(ThrustLeverDetent2)) || m_gearOnGround;
}

// Each aileron jack has a single controller, an ELAC, so the second id is 0 and the second channel
// null. The systems cross over: ELAC 1 uses blue on the left and green on the right, ELAC 2 the
// reverse, so with one system lost each aileron still has a jack under pressure.
void CA320FltCtls::ConfigureAilerons()
{
    SimBlock& sim = *m_sim;
    FlightControlSystemOut& s = *m_shared;
    struct Row {
        int surface, jack, id;
        ServoChannelRecord* channel;
        int hydraulics;
    };
    const Row rows[] = {
        {2, 0, 1, m_elacs[0].GetRollChannel(0), kBlue},
        {2, 1, 2, m_elacs[1].GetRollChannel(0), kGreen},
        {3, 0, 1, m_elacs[0].GetRollChannel(1), kGreen},
        {3, 1, 2, m_elacs[1].GetRollChannel(1), kBlue},
    };
    for (const Row& r : rows)
        s.surfaces[r.surface].jacks[r.jack].Configure(
            {r.id, 0, r.channel, nullptr, Pressure(sim, r.hydraulics), kLetters[r.hydraulics]});
    // The right aileron's jacks, and only those, are reversed.
    s.surfaces[3].jacks[0].SetReversed(true);
    s.surfaces[3].jacks[1].SetReversed(true);
    for (int i = 2; i < 4; ++i) {
        SurfaceWithJacks& a = s.surfaces[i];
        a.surface.Configure(&a.jacks[0], &a.jacks[1], s.limits.aileronUpper, s.limits.aileronLower);
    }
}

void CA320FltCtls::NumberStabiliserChannels()
{
    m_elacs[0].SelectStabiliserActuator(1, 0);
    m_elacs[1].SelectStabiliserActuator(0, 0);
    m_secs[0].SelectStabiliserActuator(1, 1);
    m_secs[1].SelectStabiliserActuator(2, 0);
    m_secs[2].SelectStabiliserActuator(-1, 0);
}

// Each row puts one spoiler on one SEC slot and one hydraulic system. Both sides of a pair share
// the SEC and the system, so a failure takes out the same spoiler on both wings. The left side has
// the even slot and the right the odd one after it.
void CA320FltCtls::ConfigureSpoilers()
{
    // Pair, side, SEC, slot, hydraulics.
    const int rows[10][5] = {
        {0, 0, 2, 0, kGreen}, {0, 1, 2, 1, kGreen},  {1, 0, 2, 2, kYellow}, {1, 1, 2, 3, kYellow}, {2, 0, 0, 0, kBlue},
        {2, 1, 0, 1, kBlue},  {3, 0, 0, 2, kYellow}, {3, 1, 0, 3, kYellow}, {4, 0, 1, 0, kGreen},  {4, 1, 1, 1, kGreen},
    };
    for (const auto& r : rows)
        ConfigureSpoiler(r[0], r[1], r[2], r[3], r[4]);
}

// A spoiler has one jack, hence the null second channel and second jack. Its surface index is 4 +
// 2 * pair + side, so pair 4 on the right is surface 13, and the SEC must be told the same slot as
// the jack.
void CA320FltCtls::ConfigureSpoiler(int pair, int side, int sec, int slot, int hydraulics)
{
    FlightControlSystemOut& s = *m_shared;
    A320_Sec& computer = m_secs[sec];
    SurfaceWithJacks& spoiler = s.surfaces[4 + 2 * pair + side];
    const double upper = s.limits.spoilerUpperLower[pair][0];
    spoiler.jacks[0].Configure(
        {0, 0, computer.GetSpoilerChannel(slot), nullptr, Pressure(*m_sim, hydraulics), kLetters[hydraulics]});
    spoiler.surface.Configure(&spoiler.jacks[0], nullptr, upper, s.limits.spoilerUpperLower[pair][1]);
    // Both sides are configured through this method, so testing for the left assigns each pair
    // once, under its even slot.
    if (side == 0)
        computer.AssignSpoiler(slot);
    computer.SetSpoiler(slot, upper, pair);
}

// Fills the shared limits and tells the ELACs and SECs the type. Initialise calls it before these
// computers are connected.
void CA320FltCtls::SetAircraftType(int type)
{
    m_aircraftType = type;
    SetSurfaceLimitsForType(m_shared->limits, type);
    for (A320_Elac& elac : m_elacs)
        elac.SetAircraftType(type);
    for (A320_Sec& sec : m_secs)
        sec.SetAircraftType(type);
}

// Sets a fault on the ELACs and SECs while the aircraft is being trimmed and clears it afterwards.
// The fault call is told whether both main gears are on the ground, which counts as false when
// there is no simulation block.
void CA320FltCtls::SetTrimming(bool trimming)
{
    m_trimming = trimming;
    CElacSec* elacSecs[] = {&m_elacs[0], &m_elacs[1], &m_secs[0], &m_secs[1], &m_secs[2]};
    const bool gears = m_sim && (*m_sim)[OnGroundLeft] && (*m_sim)[OnGroundRight];
    for (CElacSec* c : elacSecs) {
        if (trimming)
            c->SetFault(gears);
        else
            c->ClearFault();
    }
    // Starting a trim sets the fade back to zero, so the elevator output eases in again over ten
    // seconds instead of jumping.
    if (trimming)
        m_elevatorFadeTimer = 0.0;
}

// Resets the ELACs, SECs and FACs; the concentrators, rudder and stabiliser trim keep their state.
void CA320FltCtls::ResetComputers()
{
    for (A320_Elac& elac : m_elacs)
        elac.Reset();
    for (A320_Sec& sec : m_secs)
        sec.Reset();
    for (A320_Fac& fac : m_facs)
        fac.Reset();
}

// Share of the elevator that WriteOutputs sends out: 4 s after a trim it is 4 / 10 = 0.4, and from
// 10 s on it stays at 1.
double CA320FltCtls::GetElevatorFade() const
{
    return LimitValue(0.0, m_elevatorFadeTimer / kFadeTime, 1.0);
}

// Maps the controller numbers of the elevator assignment to computers. Zero, meaning no
// controller, and any number above 4 give null, so callers must test the result.
CElacSec* CA320FltCtls::Controller(int number)
{
    switch (number) {
    case 1: return &m_elacs[0];
    case 2: return &m_elacs[1];
    case 3: return &m_secs[0];
    case 4: return &m_secs[1];
    default: return nullptr;
    }
}

// Runs one step in a fixed order: inputs, computers, surface assignment, surfaces, outputs, then
// the concentrators, lights and monitor that read those outputs. Moving a stage makes it work with
// data from the previous step.
void CA320FltCtls::Update(double dt)
{
    SimBlock& sim = *m_sim;
    m_gearOnGround = sim[OnGroundNose] || sim[OnGroundLeft] || sim[OnGroundRight];
    m_engineRunning = sim[Engine1N1] > kEngineRunningN1 || sim[Engine2N1] > kEngineRunningN1;
    m_dt = dt;
    for (uint32_t i = 0; i < 3; ++i)
        m_hydraulics[i] = sim[HydraulicStatus[i]] != 0;

    FillInputs();
    StepComputers(dt);
    FlightControlSystemOut& s = *m_shared;
    // This order must match the kOp indices, since other code looks up s.operative by those names.
    // The flags are refreshed once the computers have stepped, so the computers themselves read
    // the previous step's.
    const BaseFcc* byOperativeIndex[] = {&m_elacs[0], &m_elacs[1], &m_fcdcs[0], &m_fcdcs[1], &m_facs[0],
                                         &m_facs[1],  &m_secs[0],  &m_secs[1],  &m_secs[2]};
    for (int i = 0; i < 9; ++i)
        s.operative[i] = byOperativeIndex[i]->IsOperative();

    AssignSurfaces();
    StepElevators();
    StepAilerons();
    StepRudder(dt);
    StepSpoilers();
    m_stabTrim.Update(dt);
    s.stabiliserFault = m_stabTrim.IsJammed();
    // Must precede the concentrators, which read the computer status codes and the stabiliser
    // position written here.
    WriteOutputs(dt);
    for (A320_Fcdc& fcdc : m_fcdcs)
        fcdc.Update();
    UpdateLights();

    // The first working FAC supplies the yaw damper command, provided at least one ELAC works;
    // otherwise it is 0.
    const bool elac = s.operative[kOpElac1] || s.operative[kOpElac2];
    double yawDamper = 0.0;
    if (s.operative[kOpFac1] && elac)
        yawDamper = s.fac[0].yawDamperCommand;
    else if (s.operative[kOpFac2] && elac)
        yawDamper = s.fac[1].yawDamperCommand;
    sim[FacYawDamperCommand] = yawDamper;

    WriteSurfaceStatus();
    MonitorFlightControls();
    WriteFltCtlsDebugPage(*this, m_pageWriter);
    // Handed over after the computers have run, so the ELACs and SECs receive these dead bands for
    // the next step.
    const double pitchBand = sim[StickDeadBands[0]];
    const double rollBand = sim[StickDeadBands[1]];
    for (A320_Elac& e : m_elacs)
        e.SetStickDeadBands(pitchBand, rollBand);
    for (A320_Sec& e : m_secs)
        e.SetStickDeadBands(pitchBand, rollBand);
}

// Collects the inputs common to all computers. Power, push-button and fault differ for each one,
// and StepComputers fills them in just before each update.
void CA320FltCtls::FillInputs()
{
    const SimBlock& sim = *m_sim;
    FccInputRecord& in = m_inputs;
    in.pitchStick = sim[PilotModelCommands[0]];
    in.rollStick = sim[PilotModelCommands[1]];
    in.rudderPedal = sim[PilotModelCommands[2]];
    for (uint32_t i = 0; i < 3; ++i)
        in.autopilot[i] = sim[AutopilotOrders[i]];
    // The autopilot array carries three orders followed by the upper and lower pitch limits.
    in.autopilot[3] = sim[PitchUpperLimit];
    in.autopilot[4] = sim[PitchLowerLimit];
    in.pitchDeadBand = sim[StickDeadBands[0]];
    in.rollDeadBand = sim[StickDeadBands[1]];
    in.yawDeadBand = sim[StickDeadBands[2]];
    in.autopilotEngaged = sim[AutopilotEngaged1] || sim[AutopilotEngaged2];
    in.flapLeverUp = sim[FlapLeverUpFlag];
}

// Steps the ELACs, SECs and FACs in turn through one shared input record, rewriting its power,
// push-button and fault entries each time. A new computer-specific entry must be set for each row,
// or a computer would see its predecessor's value.
void CA320FltCtls::StepComputers(double dt)
{
    const SimBlock& sim = *m_sim;
    struct Row {
        uint32_t primary, secondary; // bus numbers, 0 none
        uint32_t pushButton;         // index into the push-buttons
        uint8_t fault;
    };
    // Bus 0 stands for no supply and reads as unpowered, as for the secondary supply of SEC 2 and
    // SEC 3.
    const auto bus = [&](uint32_t n) { return uint8_t(n != 0 && BusPowered(sim, n)); };
    const Row elacRows[] = {{kBus6, kBus9, 0, sim[Elac1Fault]}, {kBus3, kBus10, 3, sim[Elac2Fault]}};
    const Row secRows[] = {
        {kBus6, kBus9, 1, sim[Sec1Fault]}, {kBus3, 0, 4, sim[Sec2Fault]}, {kBus3, 0, 5, sim[Sec3Fault]}};
    FccInputRecord& in = m_inputs;
    in.facPowerA = in.facPowerB = 0;
    // The buses stay as they are while the computers step: one reading serves them all.
    m_shared->busReading.open = true;
    // Clearing this each step keeps the computers from reusing the previous step's bus reading.
    m_shared->busReading.taken = false;
    for (int i = 0; i < 2; ++i) {
        const Row& r = elacRows[i];
        in.primaryPower = bus(r.primary);
        in.secondaryPower = bus(r.secondary);
        in.pushButtonOn = sim[FltCtlPushButtons[r.pushButton]];
        in.fault = r.fault;
        m_elacs[i].Update(in, dt);
    }
    for (int i = 0; i < 3; ++i) {
        const Row& r = secRows[i];
        in.primaryPower = bus(r.primary);
        in.secondaryPower = bus(r.secondary);
        in.pushButtonOn = sim[FltCtlPushButtons[r.pushButton]];
        in.fault = r.fault;
        m_secs[i].Update(in, dt);
    }
    // The FACs take their power through facPowerA and facPowerB, not through the primary and
    // secondary entries used by the other computers.
    const Row facRows[] = {{kBus4, kBus7, 2, 0}, {kBus1, kBus3, 6, 0}};
    for (int i = 0; i < 2; ++i) {
        const Row& r = facRows[i];
        in.facPowerA = bus(r.primary);
        in.facPowerB = bus(r.secondary);
        in.pushButtonOn = sim[FltCtlPushButtons[r.pushButton]];
        in.fault = 0;
        m_facs[i].Update(in, dt);
    }
    m_shared->busReading.open = false;
    // FAC 2 is asked only if FAC 1 could not publish, and as the last one it marks the rudder data
    // invalid if it is inactive too.
    if (!m_facs[0].PublishRudderData(false))
        m_facs[1].PublishRudderData(true);
}

// Decides which computer moves each surface. Every pitch and roll channel is first set to not
// engaged with its own jack's hydraulics, then the chosen ones are engaged. Without the first
// pass, a computer that has just lost a surface would stay engaged beside its successor.
void CA320FltCtls::AssignSurfaces()
{
    const bool g = m_hydraulics[kGreen], b = m_hydraulics[kBlue], y = m_hydraulics[kYellow];
    m_elacs[1].SetPitchServoMode(0, g, false);
    m_elacs[1].SetPitchServoMode(1, y, false);
    m_elacs[0].SetPitchServoMode(0, b, false);
    m_elacs[0].SetPitchServoMode(1, b, false);
    m_secs[1].SetPitchServoMode(0, g, false);
    m_secs[1].SetPitchServoMode(1, y, false);
    m_secs[0].SetPitchServoMode(0, b, false);
    m_secs[0].SetPitchServoMode(1, b, false);
    m_elacs[0].SetRollServoMode(0, b, false);
    m_elacs[0].SetRollServoMode(1, g, false);
    m_elacs[1].SetRollServoMode(0, g, false);
    m_elacs[1].SetRollServoMode(1, b, false);

    ComputerHealth h;
    h.elac[0] = m_elacs[0].IsOperative();
    h.elac[1] = m_elacs[1].IsOperative();
    h.sec[0] = m_secs[0].IsOperative();
    h.sec[1] = m_secs[1].IsOperative();
    h.green = g;
    h.blue = b;
    h.yellow = y;
    // The leading :: is needed, because this method's own name hides the free function that makes
    // the choice.
    m_controllers = ::AssignSurfaces(h);

    // Engage the channel of each surface's controller with its jack's hydraulics.
    const bool leftElevatorHyd[] = {false, b, g, b, g};  // by controller
    const bool rightElevatorHyd[] = {false, b, y, b, y}; // by controller
    // The number also indexes the hydraulics array. Controller's null test guards that access: 0
    // and numbers above 4 never reach it.
    if (CElacSec* c = Controller(m_controllers.leftElevator))
        c->SetPitchServoMode(0, leftElevatorHyd[m_controllers.leftElevator], true);
    if (CElacSec* c = Controller(m_controllers.rightElevator))
        c->SetPitchServoMode(1, rightElevatorHyd[m_controllers.rightElevator], true);
    if (m_controllers.leftAileron == 1)
        m_elacs[0].SetRollServoMode(0, b, true);
    else if (m_controllers.leftAileron == 2)
        m_elacs[1].SetRollServoMode(0, g, true);
    if (m_controllers.rightAileron == 1)
        m_elacs[0].SetRollServoMode(1, g, true);
    else if (m_controllers.rightAileron == 2)
        m_elacs[1].SetRollServoMode(1, b, true);
}

// Moves both jacks of each elevator, then the surface they drive. All four jacks receive the
// combined elevator value of the previous step, because the new one is stored after the loop.
void CA320FltCtls::StepElevators()
{
    FlightControlSystemOut& s = *m_shared;
    const double tas = m_sim->Record(AirData).TrueAirspeed;
    double position[2];
    bool counted[2];
    for (int i = 0; i < 2; ++i) {
        SurfaceWithJacks& e = s.surfaces[i];
        e.jacks[0].Update(s.elevator);
        e.jacks[1].Update(s.elevator);
        e.surface.Update(tas);
        position[i] = e.surface.GetPosition();
    }
    // An elevator without a controller is flagged as not counted when the two positions are
    // combined.
    counted[0] = m_controllers.leftElevator >= 1 && m_controllers.leftElevator <= 4;
    counted[1] = m_controllers.rightElevator >= 1 && m_controllers.rightElevator <= 4;
    s.elevator = ElevatorValue(position, counted, s.limits.elevatorUpper, s.limits.elevatorLower);
}

// Works like StepElevators, except that only controllers 1 and 2 count, since the SECs have no
// aileron channels.
void CA320FltCtls::StepAilerons()
{
    FlightControlSystemOut& s = *m_shared;
    const double tas = m_sim->Record(AirData).TrueAirspeed;
    for (int i = 2; i < 4; ++i) {
        SurfaceWithJacks& a = s.surfaces[i];
        a.jacks[0].Update(s.aileron);
        a.jacks[1].Update(s.aileron);
        a.surface.Update(tas);
    }
    const bool left = m_controllers.leftAileron == 1 || m_controllers.leftAileron == 2;
    const bool right = m_controllers.rightAileron == 1 || m_controllers.rightAileron == 2;
    s.aileron = AileronValue(s.surfaces[2].surface.GetPosition(), left, s.surfaces[3].surface.GetPosition(), right);
}

// Adds up the pedal demand for the rudder from the pilot's pedals and, with the option on, an
// automatic term against uneven thrust.
void CA320FltCtls::StepRudder(double dt)
{
    const SimBlock& sim = *m_sim;
    m_pedalTerm = PedalTerm(m_inputs.rudderPedal, m_inputs.yawDeadBand);
    m_yawGain = m_yawGainTable.Lookup(sim[IndicatedAirspeed] * kKnotsPerMetrePerSecond);
    m_engineOutTerm = 0.0;
    if (sim[OptAutoRudder]) {
        // The automatic term fades in over one second with the autopilot off and out over one
        // second with it engaged, so the rudder doesn't jump when the autopilot changes.
        m_engineOutFade += m_inputs.autopilotEngaged ? -dt : dt;
        m_engineOutFade = LimitValue(0.0, m_engineOutFade, 1.0);
        const double thrustDifference = sim.Record(EngineRecords[0]).thrust - sim.Record(EngineRecords[1]).thrust;
        // The current trim is subtracted, so the term supplies only what the trim doesn't already
        // give. With gain 0.05, a thrust difference of 50000, trim 1 and full fade, it is 0.05 * 2
        // * 50000 / 1000 - 1 = 4.
        m_engineOutTerm = (m_yawGain * 2.0 * thrustDifference / 1000.0 - m_rudder.GetTrim()) * m_engineOutFade;
    }
    m_alignmentTerm = 0.0;
    m_pedalDemand = m_pedalTerm + m_engineOutTerm + m_alignmentTerm;
    const bool slats = sim[FlightControlPositions[0]] > kSlatsOut && sim[FlightControlPositions[1]] > kSlatsOut;
    m_rudder.Update(dt, m_pedalDemand, slats);
}

// Each spoiler's jack gets that spoiler's own last position, not a shared value as with the
// elevators and ailerons.
void CA320FltCtls::StepSpoilers()
{
    FlightControlSystemOut& s = *m_shared;
    const double tas = m_sim->Record(AirData).TrueAirspeed;
    for (int side = 0; side < 2; ++side) {
        double equivalent = 0.0;
        for (int n = 0; n < 5; ++n) {
            SurfaceWithJacks& spoiler = s.surfaces[4 + 2 * n + side];
            spoiler.jacks[0].Update(s.spoilerPositions[n][side]);
            spoiler.surface.Update(tas);
            s.spoilerPositions[n][side] = spoiler.surface.GetPosition();
            // The shares add up to 1, so five spoilers at 20 deg give an equivalent of 20. The
            // first alone at 20 gives 1 and the fifth alone 7.
            equivalent += kSpoilerShares[n] * s.spoilerPositions[n][side];
        }
        s.spoilerEquivalent[side] = equivalent;
    }
    // The flags come from the first working SEC; clearing them beforehand makes them 0 when all
    // three are lost.
    s.groundSpoilerArmed = s.speedBrakeExtended = 0;
    for (int i = 0; i < 3; ++i)
        if (m_secs[i].IsOperative()) {
            s.groundSpoilerArmed = m_secs[i].GetGroundSpoilerArmed();
            s.speedBrakeExtended = m_secs[i].GetSpeedBrakeExtended();
            break;
        }
}

// Publishes the results of the step. Where several computers could supply a value, the first
// usable one is taken, and a default is written when there is none.
void CA320FltCtls::WriteOutputs(double dt)
{
    SimBlock& sim = *m_sim;
    FlightControlSystemOut& s = *m_shared;
    // The fade advances only in the running state, so time spent in other states doesn't use it
    // up.
    if (sim[RunningState] == kRunning)
        m_elevatorFadeTimer += dt;
    s.elevatorFade = GetElevatorFade();

    // The fade scales only the published value. s.elevator stays unscaled, so the jacks that
    // receive it are not affected.
    sim[SurfaceDeflections[0]] = s.elevator * s.elevatorFade;
    sim[SurfaceDeflections[1]] = s.aileron;
    sim[SurfaceDeflections[2]] = m_rudder.GetPosition();
    sim[SurfaceDeflections[3]] = s.spoilerEquivalent[0];
    sim[SurfaceDeflections[4]] = s.spoilerEquivalent[1];
    for (uint32_t i = 0; i < 2; ++i)
        sim[ElacStatusCodes[i]] = m_elacs[i].GetStatus();
    for (uint32_t i = 0; i < 3; ++i)
        sim[SecStatusCodes[i]] = m_secs[i].GetStatus();
    const double stabiliser = m_stabTrim.GetPosition();
    sim[StabiliserPosition] = stabiliser;
    sim[StabiliserPositionFloat] = static_cast<float>(stabiliser);
    sim[GroundSpoilersArmed] = s.groundSpoilerArmed;
    sim[SpeedBrakesExtended] = s.speedBrakeExtended;

    // The 80 kt default is published only when none of the five computers works.
    double stall = kDefaultStallSpeed;
    const CElacSec* elacSecs[] = {&m_elacs[0], &m_elacs[1], &m_secs[0], &m_secs[1], &m_secs[2]};
    for (const CElacSec* c : elacSecs)
        if (c->IsOperative()) {
            stall = c->GetCurrentStallSpeed();
            break;
        }
    sim[StallSpeed] = stall;
    sim[ElacStateFlags[0]] = m_elacs[0].GetState() == 2;
    sim[ElacStateFlags[1]] = m_elacs[1].GetState() == 2;
    sim[ElacStateFlags[2]] = uint8_t{0};

    // Chosen by the record's valid mark, which an inactive FAC clears along with the rest of its
    // record.
    const FacOutputRecord* fac = s.fac[0].valid ? &s.fac[0] : (s.fac[1].valid ? &s.fac[1] : nullptr);
    sim[FacEngineOut] = fac ? fac->engineOut : uint8_t{0};
    sim[FacDataValid] = uint8_t(fac != nullptr);
    sim[FacSideslipTarget] = fac ? static_cast<float>(fac->sideslipTarget) : 0.0f;

    // The law flags read here are those of the previous step.
    const bool gear = sim[OnGroundLeft] || sim[OnGroundRight];
    // On a main gear, or in direct or alternate law, the flag is cleared and the FACs keep their
    // last command margin. Otherwise a reduced bank limit in either ELAC sets it, but only above
    // 100 ft radio altitude.
    if (gear || sim[DirectLawFlag] || sim[AlternateLawFlag]) {
        sim[LowSpeedFlag] = uint8_t{0};
    } else {
        const bool reduced = m_elacs[0].BankLimitReduced() || m_elacs[1].BankLimitReduced();
        sim[LowSpeedFlag] = reduced && sim[RadioAltitude] > k100Ft;
        const CElacSec* source =
            m_elacs[0].IsOperative() ? &m_elacs[0] : (m_elacs[1].IsOperative() ? &m_elacs[1] : nullptr);
        // Both FACs get the margin of the first working ELAC, so they judge low energy alike. With
        // no ELAC it is passed as invalid.
        for (A320_Fac& f : m_facs)
            f.SetCommandMargin(source ? source->GetAlphaProtectionLimit() : 0.0, source != nullptr);
    }
    sim[PitchProtectionActive] = m_elacs[0].GetProtectionActive() || m_elacs[1].GetProtectionActive();
    // Must stay below the law flag test above, or that test would read this step's laws.
    UpdateLawFlags();
    sim[RudderTrimPosition] = static_cast<float>(m_rudder.GetTrim());

    const bool held = std::fabs(m_inputs.pitchStick) > kStickHeld || std::fabs(m_inputs.rollStick) > kStickHeld ||
                      std::fabs(m_inputs.rudderPedal) > kPedalHeld;
    // Any release restarts the count, so the flag needs more than two seconds of unbroken
    // deflection of a stick axis or the pedals.
    m_sideStickTimer = held ? m_sideStickTimer + dt : 0.0;
    sim[SideStickHeld] = m_sideStickTimer > kStickHeldTime;

    // With no FAC working, green dot is published as -1 and low energy as false.
    const A320_Fac* greenDot = s.operative[kOpFac1] ? &m_facs[0] : (s.operative[kOpFac2] ? &m_facs[1] : nullptr);
    sim[GreenDotSpeed] = greenDot ? greenDot->GetGreenDot() : -1.0;
    sim[LowEnergy] = greenDot ? greenDot->IsLowEnergy() : false;
}

// Derives the laws in use from the computers that hold the surfaces. The left surface decides, and
// the right one is asked only if the left gives no law. It relies on AssignSurfaces having run in
// this step.
void CA320FltCtls::UpdateLawFlags()
{
    SimBlock& sim = *m_sim;
    auto pitchLaw = [&](int controller) {
        const CElacSec* c = Controller(controller);
        return c ? c->GetPitchLaw() : int(kLawNone);
    };
    const int left = pitchLaw(m_controllers.leftElevator);
    m_pitchLawInUse = left != kLawNone ? left : pitchLaw(m_controllers.rightElevator);
    const bool allSecsLost = !m_secs[0].IsOperative() && !m_secs[1].IsOperative() && !m_secs[2].IsOperative();
    auto rollLaw = [&](int controller) {
        if (controller == 1 || controller == 2)
            return m_elacs[controller - 1].GetRollLaw();
        // Without an ELAC on the aileron, one working SEC is enough for direct roll law; with all
        // three lost there is none. So with both ELACs lost and SEC 1 working, roll is in direct
        // law.
        return allSecsLost ? int(kLawNone) : int(kLawDirect);
    };
    const int leftRoll = rollLaw(m_controllers.leftAileron);
    m_rollLawInUse = leftRoll != kLawNone ? leftRoll : rollLaw(m_controllers.rightAileron);
    const LawFlags f = ComputeLawFlags(m_pitchLawInUse, m_rollLawInUse);
    sim[AlternateLawFlag] = f.alternate;
    sim[DirectLawFlag] = f.direct;
    sim[NoLawFlag] = f.none;
    const CElacSec* c = Controller(m_controllers.leftElevator);
    sim[DualFailureReason] = c ? c->GetDualFailureReason() : false;
}

// Writes the side-stick and push-button lights. A lights test turns on every computer light if bus
// 2 is powered and returns before the real states are written.
void CA320FltCtls::UpdateLights()
{
    SimBlock& sim = *m_sim;
    const bool test = sim[LightsTest] != 0;
    const bool deflected = std::fabs(m_inputs.pitchStick) > 0.0 || std::fabs(m_inputs.rollStick) > 0.0;
    sim[SideStickLights1[11]] = deflected;
    sim[SideStickLights2[11]] = deflected;
    const bool bus2 = BusPowered(sim, kBus2), bus3 = BusPowered(sim, kBus3);
    for (uint32_t i = 0; i < 2; ++i) {
        sim[SideStickLights1[i]] = bus2 && test;
        sim[SideStickLights2[i]] = bus3 && test;
    }
    if (test) {
        for (uint32_t i = 0; i < 6; ++i)
            sim[ComputerLights1[i]] = bus2;
        for (uint32_t i = 0; i < 8; ++i)
            sim[ComputerLights2[i]] = bus2;
        return;
    }
    // The first light means failed and the second off. They exclude each other, and both need the
    // computer powered. The template parameter lets one lambda serve ELACs, SECs and FACs.
    auto lights = [](auto& computer, bool failed, uint8_t out[2]) {
        const bool powered = computer.IsPowered();
        const bool off = computer.IsOff();
        out[0] = failed && !off && powered;
        out[1] = off && powered;
    };
    // Rows follow the push-button indices used in StepComputers: ELAC 1, SEC 1, FAC 1, then ELAC
    // 2, SEC 2, SEC 3, FAC 2. The first three go to one light group and the last four to the
    // other.
    uint8_t l[7][2];
    lights(m_elacs[0], m_elacs[0].GetState() == 4, l[0]);
    lights(m_secs[0], m_secs[0].GetState() == 4, l[1]);
    lights(m_facs[0], m_facs[0].IsFaulty(), l[2]);
    lights(m_elacs[1], m_elacs[1].GetState() == 4, l[3]);
    lights(m_secs[1], m_secs[1].GetState() == 4, l[4]);
    lights(m_secs[2], m_secs[2].GetState() == 4, l[5]);
    lights(m_facs[1], m_facs[1].IsFaulty(), l[6]);
    for (uint32_t i = 0; i < 3; ++i)
        for (uint32_t k = 0; k < 2; ++k)
            sim[ComputerLights1[2 * i + k]] = l[i][k];
    for (uint32_t i = 0; i < 4; ++i)
        for (uint32_t k = 0; k < 2; ++k)
            sim[ComputerLights2[2 * i + k]] = l[3 + i][k];
}

// Writes whether each elevator, aileron and the rudder has a controller; assignment number 0 means
// none.
void CA320FltCtls::WriteSurfaceStatus()
{
    SimBlock& sim = *m_sim;
    sim[SurfaceStatus[0]] = m_controllers.leftElevator != 0;
    sim[SurfaceStatus[1]] = m_controllers.rightElevator != 0;
    sim[SurfaceStatus[2]] = m_controllers.leftAileron != 0;
    sim[SurfaceStatus[3]] = m_controllers.rightAileron != 0;
    sim[SurfaceStatus[4]] = m_rudder.IsControlled();
    sim[SurfaceStatus[5]] = uint8_t{1};
    // The monitor runs after this method, so this is its result from the previous step.
    sim[SurfaceStatus[6]] = m_monitor.IsProtectionLost();
}

// Gathers the system state for the monitor, which reports through the InopSystem; without one it
// does nothing. It must follow the law flags and the concentrators, whose results it reads.
void CA320FltCtls::MonitorFlightControls()
{
    if (!m_inop)
        return;
    const SimBlock& sim = *m_sim;
    MonitorInputs in;
    in.ecamPhase = sim[EcamFlightPhase];
    for (int i = 0; i < 3; ++i)
        in.hydraulic[i] = m_hydraulics[i];
    in.alternateFlag = sim[AlternateLawFlag] != 0;
    in.directFlag = sim[DirectLawFlag] != 0;
    in.highLiftFault = sim[SlatFault] != 0;
    in.dualFailure = sim[DualFailureReason] != 0;
    for (int i = 0; i < 2; ++i) {
        in.elacOperative[i] = m_elacs[i].IsOperative();
        // A FAC counts as healthy only if it is active and has no fault; power alone is not
        // enough.
        in.facHealthy[i] = m_facs[i].IsActive() && !m_facs[i].IsFaulty();
        in.facPrimaryPowered[i] = m_facs[i].IsPrimaryPowered();
    }
    for (int i = 0; i < 3; ++i)
        in.secOperative[i] = m_secs[i].IsOperative();
    const FctlPageRecord& page = sim.Record(FctlPage);
    for (int n = 0; n < 5; ++n) {
        // Undoes the page order written by A320_Fcdc::Publish, where the left spoilers run from 5
        // down to 1: n = 0 reads entries 4 and 5, n = 4 entries 0 and 9.
        in.spoilerAvailable[n][0] = page.spoilers[4 - n].available != 0;
        in.spoilerAvailable[n][1] = page.spoilers[5 + n].available != 0;
    }
    in.engineRunning = m_engineRunning;
    m_monitor.Update(in, *m_inop);
    // Stored after the computers have stepped, so anything they read from it is from the previous
    // step.
    m_shared->aileronsAvailable = m_monitor.AileronsAvailable();
}
