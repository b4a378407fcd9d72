// The A320 flap and slat system.
#include "systems/A320FlapSys.h"

#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
// The flap control unit base keeps slot 8 of the model table.
SimModelClass s_class{.ident = "%Z% CA320_FlapSys Zelk_P_0002_90 A320FlapSys.cpp $Revision: 1.4 $",
                      .headerIdent = "%Z% CA320_FlapSys Zelk_P_0002_90 A320FlapSys.h $Revision: 1.2 $",
                      .slot = 8,
                      .tableName = "FlapControlUnit",
                      .tableVersion = "$Revision: 1.5 $",
                      .tableDescription = "Multiple A/C fit"};

// Unit numbers under which UpdateSfccStatus reports the two computers with SetLriStatus. The bus
// constants below are indexes into ElectricalBuses12, a separate numbering.
constexpr int kSfcc1 = 34;
constexpr int kSfcc2 = 35;
constexpr int kSigCas = 44;
constexpr uint32_t kSfcc1Bus = 6;
constexpr uint32_t kSfcc2Bus = 3;
constexpr uint32_t kGreen = 0, kBlue = 1, kYellow = 2;

constexpr double k60Kt = 30.86673800312783;  // m/s
constexpr double k100Kt = 51.44456333854638; // m/s
constexpr double k165Kt = 84.88352950860153; // m/s
constexpr double k171Kt = 87.97020330891431; // m/s
constexpr double k210Kt = 108.0335830109474; // m/s
constexpr double kRestorableTarget = -5.0;   // a published flap target below this is no position
constexpr double kSlatLockThreshold = 1.0;   // deg: below it the alpha lock has nothing to hold
constexpr double kStatusFlapShortfall = 5.0; // deg below the position-2 flap angle

// Inoperative-list keys.
constexpr int kKeySfcc1 = 2332231;
constexpr int kKeySfcc2 = 2341231;
constexpr int kKeyFlapSystem = 2331731;
constexpr int kKeyFlapsLocked = 441456;
constexpr int kKeySlatsLocked = 441453;
constexpr int kKeySlatsFailed = 441458;
constexpr int kKeySlatsHydraulics = 76234121;
constexpr int kKeyFlapsHydraulics = 73452136;
constexpr int kStatusIndex = 21;
constexpr uint8_t kStatusAlphaLockBit = 32; // in the unit's published status word

// Both angle arrays are indexed by lever position, 0 for UP to 4 for FULL. The rates are for two
// hydraulic systems together; FlapRate and SlatRate give each live system half.
struct TypeData {
    double slats[5];
    double flaps[5];
    double flapRate;
    double slatRate;
    double alphaLockOn;
};
// Positions 2 and 3 share one slat angle, so moving the lever between them moves only the flaps,
// here from 15 to 20 degrees.
constexpr TypeData kA320{{0, 18, 22, 22, 27}, {0, 10, 15, 20, 40}, 0.8, 1.3, 8.8};
constexpr TypeData kA321{{0, 18, 22, 22, 27}, {0, 10, 14, 21, 25}, 0.7, 0.8, 9.6};
constexpr TypeData kA319{{0, 18, 22, 22, 27}, {0, 10, 15, 20, 40}, 0.8, 1.3, 10.32};
// Lies well below every type's alphaLockOn, which leaves a band (5.68 to 8.8 degrees on the A320)
// where the angle of attack neither arms nor drops the lock.
constexpr double kAlphaLockOff = 5.68;
// Placard speeds of UP, 1, 2, 3, FULL (350, 230, 200.5, 185.5, 177.5 kt).
constexpr double kVfe[5] = {180.05597168491232, 118.32249567865667, 103.1463494937855, 95.42966499300353,
                            91.31409992591982};

// True in the phases where UpdateInopEntries holds back the SLATS and FLAPS hydraulic entries. A
// phase not listed, including an unexpected value, lets them through.
bool PhaseWithoutHydraulicEntries(EcamPof phase)
{
    switch (phase) {
    case EcamPof::Parked:
    case EcamPof::Above80Knots:
    case EcamPof::LiftOff:
    case EcamPof::Touchdown:
    case EcamPof::FlightEnd:
    case EcamPof::ShutDown:
    case EcamPof::AtGate: return true;
    default: return false;
    }
}

// The STATUS procedure entry: its index and 16 flag bytes.
struct StatusRecord {
    // SetStatusEntry takes this record as a bare pointer, so the layout matters: four bytes of
    // index and sixteen of flags, with no padding. The size assertion below guards that.
    int32_t index;
    uint8_t flags[16];
};
static_assert(sizeof(StatusRecord) == 20);
} // namespace

// Both bases receive the same block. The previous detent starts at -1, the value for UP, so a
// lever already at 1 on the first step counts as having come from UP and gets its 1+F decision by
// airspeed.
CA320_FlapSys::CA320_FlapSys(SimBlock* sim) : SimModel(sim, s_class), ZelkP0001_02_FlapControlUnit(sim)
{
    m_takeOffSelection = kNotMoved;
    m_previousDetent = -1;
    m_takeOff = false;
    m_debugPage.Initialise(DataScreenPageSetup{kDebugPage, kDebugLastSubPage, "A320 FLAP/SLAT SYSTEM", sim});
}

CA320_FlapSys::~CA320_FlapSys() = default;

// Publishes the type's angles in the block first, because SetDefaults then reads its positions
// back from that table. An unknown type leaves the rates, limits and table as they were, and
// SetDefaults still runs on the present table.
void CA320_FlapSys::SetAircraftType(int type)
{
    const TypeData* data = nullptr;
    switch (type) {
    case 10:
    case 13: data = &kA320; break;
    case 11: data = &kA321; break;
    case 12:
    case 14: data = &kA319; break;
    default: break;
    }
    if (data) {
        m_flapRate = data->flapRate;
        m_slatRate = data->slatRate;
        m_alphaLockOn = data->alphaLockOn;
        m_alphaLockOff = kAlphaLockOff;
        std::memcpy(m_vfe, kVfe, sizeof m_vfe);
        // The table holds the five slat angles in entries 0 to 4 and the five flap angles in
        // entries 5 to 9, each in lever order. The other readers of the table in this class rely
        // on that split.
        for (uint32_t i = 0; i < 5; ++i) {
            Block()[FlapSlatAngleTable[i]] = data->slats[i];
            Block()[FlapSlatAngleTable[5 + i]] = data->flaps[i];
        }
    }
    SetDefaults();
}

// Rebuilds the lever positions from the angle table. m_positions starts at lever position 1, not
// at UP, so m_positions[0] on an A320 has flap 10 and slat 18, and m_positions[3] is FULL with 40
// and 27.
void CA320_FlapSys::SetDefaults()
{
    const SimBlock& sim = Block();
    m_upFlap = sim[FlapSlatAngleTable[5]];
    for (uint32_t i = 0; i < 4; ++i)
        m_positions[i] = {sim[FlapSlatAngleTable[6 + i]], sim[FlapSlatAngleTable[1 + i]], m_vfe[1 + i]};
    m_fullSlat = sim[FlapSlatAngleTable[4]];
    m_fullFlap = sim[FlapSlatAngleTable[9]];
    m_slatRateBase = 2.5;
    m_flapRateBase = 3.9;
    m_deadBand = 0.2;
    m_secondBand = 0.2;
}

// The order matters. The airspeed comes first because a lever arriving at 1 is judged by it; the
// computer status comes before the inoperative entries, which use its lock and hydraulic flags;
// the lever is read before the surfaces move.
void CA320_FlapSys::Update(double dt)
{
    SimBlock& sim = Block();
    m_dt = dt;
    if (sim[PositionFreeze])
        RestorePositions();

    ReadAirspeed();
    m_changePending = false;
    UpdateSfccStatus();
    UpdateInopEntries();
    ReadLeverDetent();
    TargetAndMove(dt, m_fullFlap, m_fullSlat);
    // While the freeze byte is set, the flight phase decides the 1+F setting in place of the
    // lever's history. This runs after the surfaces have moved, so it can affect only the targets
    // of a later step.
    if (m_powered && sim[PositionFreeze]) {
        const FmgsPof phase = FromUnderlying<FmgsPof>(sim[FmgsPhase]);
        m_takeOff = phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::TakeOff ||
                    phase == FmgsPof::Done;
    }
}

// Takes the airspeed in m/s from source 1, or from source 2 when the first has no status. With
// neither valid it stays 0, which SelectTakeOffFlaps treats as slow, so a lever arriving at 1 then
// selects take-off flaps.
void CA320_FlapSys::ReadAirspeed()
{
    m_airspeed = 0.0;
    const ArincSignalSlot* s = m_bus1->GetSignalSlot(1, kSigCas, 0);
    if (!s->status)
        s = m_bus1->GetSignalSlot(2, kSigCas, 1);
    if (s->status)
        std::memcpy(&m_airspeed, s->value, sizeof m_airspeed);
}

// Works out which computers run, then the locks and hydraulic flags that depend on them. Computer
// 1 needs its bus and no failure, computer 2 only its bus. Two running computers give a power
// factor of 1.0, one gives 0.5 and none gives 0.
void CA320_FlapSys::UpdateSfccStatus()
{
    const SimBlock& sim = Block();
    m_sfcc1Powered = sim.Record(ElectricalBuses12[kSfcc1Bus]).powered != 0;
    m_sfcc2Powered = sim.Record(ElectricalBuses12[kSfcc2Bus]).powered != 0;
    m_sfcc1Failure = sim[Sfcc1Failure] != 0;
    m_sfcc1Operative = m_sfcc1Powered && !m_sfcc1Failure;
    m_sfcc2Operative = m_sfcc2Powered;
    const int operative = (m_sfcc1Operative ? 1 : 0) + (m_sfcc2Operative ? 1 : 0);
    m_powerFactor = operative == 2 ? 1.0 : operative == 1 ? 0.5 : 0.0;
    m_powered = operative > 0;
    if (!m_powered) {
        m_flapsLocked = true;
        m_slatsLocked = true;
    }
    m_bus3->SetLriStatus(m_sfcc1Operative ? 1 : 0, kSfcc1);
    m_bus3->SetLriStatus(m_sfcc2Operative ? 1 : 0, kSfcc2);
    m_flapLockFailure = sim[FlapLockFailure] != 0;
    m_slatLockFailure = sim[SlatLockFailure] != 0 || sim[SlatFailure2] != 0;
    m_slatFault = sim[SlatFailure2] != 0;
    // A lock that is already set lasts only as long as its failure input. The failure input by
    // itself does not set a lock here.
    if (m_flapsLocked)
        m_flapsLocked = m_flapLockFailure;
    if (m_slatsLocked)
        m_slatsLocked = m_slatLockFailure;
    // The hydraulic flags of this step, for the entries that follow.
    FlapRate(0.0);
    SlatRate(0.0);
}

// Turns the lever bytes into a detent of -1 for UP or 1 to 4; 0 is not used. In the cockpit bytes
// UP wins over the others, then the lowest position set, so bytes 2 and 3 together give 2. The
// trainer's own lever with the same two set gives 3.
void CA320_FlapSys::ReadLeverDetent()
{
    const SimBlock& sim = Block();
    // The cockpit's detent bytes; while none is set (no panel program), the
    // trainer's own lever, where a later set byte wins.
    int detent = -1;
    bool any = false;
    for (uint32_t i = 0; i < 5; ++i)
        any = any || sim[FlapLeverDetents[i]] != 0;
    if (any) {
        if (!sim[FlapLeverDetents[0]]) {
            for (uint32_t i = 1; i <= 4 && detent < 0; ++i)
                if (sim[FlapLeverDetents[i]])
                    detent = static_cast<int>(i);
        }
    } else {
        for (uint32_t i = 1; i <= 4; ++i)
            if (sim[FlapLever[i]])
                detent = static_cast<int>(i);
    }

    // The 1+F decision is made once, on the step the lever arrives at 1. While it stays there the
    // previous detent is also 1, no branch applies, and both the selection and m_takeOff are kept.
    // Lever 2 then 1 gives kFromAbove; UP then 1 gives kFromUp.
    if (detent != 1) {
        m_takeOffSelection = kNotMoved;
    } else if (m_previousDetent == -1) {
        m_takeOffSelection = kFromUp;
        SelectTakeOffFlaps();
    } else if (m_previousDetent >= 2 && m_previousDetent <= 4) {
        m_takeOffSelection = kFromAbove;
        SelectTakeOffFlaps();
    }
    m_previousDetent = detent;
    m_leverLatch.Set(static_cast<int32_t>(detent));
    m_selectedPosition = detent;
    // No relief is applied here: the position passes through unchanged from the lever.
    m_afterLoadRelief = detent;
}

// The limit depends on where the lever came from: 100 kt from UP, 210 kt from a higher position.
// At 150 kt, moving from UP to 1 leaves the flaps in, while moving from 2 to 1 keeps the take-off
// angle. A speed exactly at the limit still selects take-off.
void CA320_FlapSys::SelectTakeOffFlaps()
{
    if (m_takeOffSelection == kFromUp)
        m_takeOff = !(m_airspeed > k100Kt);
    else if (m_takeOffSelection == kFromAbove)
        m_takeOff = !(m_airspeed > k210Kt);
}

void CA320_FlapSys::SetTargets()
{
    // Passing 210 kt drops the take-off setting for good: slowing down again does not bring it
    // back. It takes a new arrival of the lever at 1, or the phase test in Update.
    if (m_airspeed > k210Kt)
        m_takeOff = false;
    // Position 1 keeps the flaps up unless it was selected for take-off.
    SetTargetsWith(m_takeOff ? m_positions[0].flap : 0.0);
}

double CA320_FlapSys::FlapRate(double)
{
    const SimBlock& sim = Block();
    const bool green = sim[HydraulicStatus[kGreen]] != 0;
    const bool yellow = sim[HydraulicStatus[kYellow]] != 0;
    m_flapHydraulics = green || yellow;
    return (green ? m_flapRate / 2.0 : 0.0) + (yellow ? m_flapRate / 2.0 : 0.0);
}

// Same scheme as FlapRate, but slats run on green and blue. With green lost, yellow still moves
// the flaps and blue the slats, each at half rate.
double CA320_FlapSys::SlatRate(double)
{
    const SimBlock& sim = Block();
    const bool green = sim[HydraulicStatus[kGreen]] != 0;
    const bool blue = sim[HydraulicStatus[kBlue]] != 0;
    m_slatHydraulics = green || blue;
    return (green ? m_slatRate / 2.0 : 0.0) + (blue ? m_slatRate / 2.0 : 0.0);
}

void CA320_FlapSys::ReadAlphaLock(double airspeed, double alphaDeg)
{
    m_alphaLockDisabled = (Block()[OnGroundNose] != 0 && airspeed < k60Kt) || m_meanSlat < kSlatLockThreshold;
    m_alphaLockOnSpeed = airspeed < k165Kt;
    m_alphaLockOnAlpha = alphaDeg > m_alphaLockOn;
    m_alphaLockOffSpeed = airspeed > k171Kt;
    m_alphaLockOffAlpha = alphaDeg < m_alphaLockOff;
    if ((m_alphaLockOnSpeed || m_alphaLockOnAlpha) && !m_alphaLockDisabled)
        m_alphaLockArmed = true;
    // Tested second, so a reason to drop beats a reason to arm. At 150 kt and 3 degrees the speed
    // arms the lock but the angle drops it, and it ends disarmed.
    if (m_alphaLockOffSpeed || m_alphaLockOffAlpha || m_alphaLockDisabled)
        m_alphaLockArmed = false;
    m_slatAlphaLockInput = m_alphaLockArmed;
}

// Runs each step and either adds or removes each entry, so an entry goes as soon as its cause
// does. With both computers out, the single FLAP SYSTEM entry stands in for the two SFCC entries.
void CA320_FlapSys::UpdateInopEntries()
{
    const SimBlock& sim = Block();
    // Each computer's entry names the computer that has failed.
    if (!m_sfcc1Operative && m_sfcc2Operative)
        m_inop->AddInopAndWarn("SFCC 1", kKeySfcc1, 1, 19, 1);
    else
        m_inop->RemoveInopEntry(kKeySfcc1);
    if (!m_sfcc2Operative && m_sfcc1Operative)
        m_inop->AddInopAndWarn("SFCC 2", kKeySfcc2, 1, 19, 1);
    else
        m_inop->RemoveInopEntry(kKeySfcc2);
    if (!m_sfcc1Operative && !m_sfcc2Operative)
        m_inop->AddInopAndWarn("FLAP SYSTEM", kKeyFlapSystem, 1, 19, 1);
    else
        m_inop->RemoveInopEntry(kKeyFlapSystem);

    if (m_flapsLocked) {
        AddFlapsInop(0.0, kKeyFlapsLocked);
        WriteStatusEntry(1);
    } else {
        m_inop->RemoveInopEntry(kKeyFlapsLocked);
    }
    // SlatFailure2 also counts as a lock failure in UpdateSfccStatus. Without this exclusion the
    // one failure could raise two SLATS entries, under the locked key and the failed key.
    const bool slatFailed = sim[SlatFailure2] != 0;
    if (m_slatsLocked && !slatFailed) {
        AddSlatsInop(kKeySlatsLocked);
        WriteStatusEntry(0);
    } else {
        m_inop->RemoveInopEntry(kKeySlatsLocked);
    }
    if (slatFailed) {
        AddSlatsInop(kKeySlatsFailed);
        WriteStatusEntry(2);
    } else {
        m_inop->RemoveInopEntry(kKeySlatsFailed);
    }

    // With both computers out the hydraulic entries are held back too, since FLAP SYSTEM already
    // covers the loss.
    const bool hydraulicEntries = !PhaseWithoutHydraulicEntries(FromUnderlying<EcamPof>(sim[EcamFlightPhase])) &&
                                  (m_sfcc1Operative || m_sfcc2Operative);
    if (hydraulicEntries && !m_slatHydraulics)
        m_inop->AddInopEntry("SLATS", kKeySlatsHydraulics);
    else
        m_inop->RemoveInopEntry(kKeySlatsHydraulics);
    if (hydraulicEntries && !m_flapHydraulics)
        m_inop->AddInopEntry("FLAPS", kKeyFlapsHydraulics);
    else
        m_inop->RemoveInopEntry(kKeyFlapsHydraulics);
}

void CA320_FlapSys::AddFlapsInop(double, int key)
{
    m_inop->AddInopAndWarn("FLAPS", key, 1, 21, 1);
}

void CA320_FlapSys::AddSlatsInop(int key)
{
    m_inop->AddInopAndWarn("SLATS", key, 1, 21, 1);
}

// Fills the STATUS procedure for kind 0 (slats locked), 1 (flaps locked) or 2 (slats failed). All
// kinds share one index. Flags 4 and 5 can be set only for the slat kinds and flag 6 only for the
// flap kind; flags not assigned stay 0.
void CA320_FlapSys::WriteStatusEntry(int kind)
{
    const SimBlock& sim = Block();
    const bool centrePump = sim[FuelPanelSwitches[4]] != 0 || sim[FuelPanelSwitches[5]] != 0;
    const double meanFlap = (m_flapPosition[0] + m_flapPosition[1]) / 2.0;
    // Entry 7 is the flap angle of position 2. On an A320 that is 15, so a mean below 10 degrees
    // counts as short; flaps at 0 and 15 average 7.5 and do. Flags 8 and 9 are opposites, so
    // exactly one of them is set.
    const bool flapsShort = meanFlap < sim[FlapSlatAngleTable[7]] - kStatusFlapShortfall;
    StatusRecord record{};
    record.index = kStatusIndex;
    record.flags[1] = 1;
    record.flags[2] = 1;
    record.flags[3] = 1;
    record.flags[4] = centrePump && kind != 1;
    record.flags[5] = !sim[FlapStatusPanelInputs[0]] && kind != 1;
    record.flags[6] = !sim[FlapStatusPanelInputs[1]] && kind == 1;
    record.flags[7] = 1;
    record.flags[8] = flapsShort;
    record.flags[9] = !flapsShort;
    record.flags[10] = 1;
    m_inop->SetStatusEntry(kStatusIndex, &record);
}

// Reached through OnOutputsWritten. A negative sub-page means there is nothing to draw. Sub-page 0
// shows the positions held in the block, while sub-page 1 shows the unit's own members, so the two
// can be compared.
void CA320_FlapSys::WriteDebugPage()
{
    const int subPage = m_debugPage.WriteTitle();
    if (subPage < 0)
        return;
    const SimBlock& sim = Block();
    CDataScreenPage& p = m_debugPage;
    auto tf = [](bool v) { return static_cast<int32_t>(CDataScreenPage::BoolChar(v)); };
    p.WriteLineString(4, "STATE ... %s", GetLeverText());
    switch (subPage) {
    case 0:
        p.WriteLineInt(5, "HNDL... %d", m_selectedPosition);
        p.WriteLineDouble(8, "FLAP L... %5.2f", sim[FlightControlPositions[2]]);
        p.WriteLineDouble(9, "FLAP R... %5.2f", sim[FlightControlPositions[3]]);
        p.WriteLineDouble(10, "SLAT L... %5.2f", sim[FlightControlPositions[0]]);
        p.WriteLineDouble(11, "SLAT R... %5.2f", sim[FlightControlPositions[1]]);
        p.WriteLineInt(13, "InDetent... %c",
                       tf(sim[FlapLeverDetents[0]] != 0 || sim[FlapLeverDetents[1]] != 0 ||
                          sim[FlapLeverDetents[2]] != 0 || sim[FlapLeverDetents[3]] != 0 ||
                          sim[FlapLeverDetents[4]] != 0));
        p.WriteLineInt(14, "AProtActive... %c", tf((sim[HighLiftFaultBits] & kStatusAlphaLockBit) != 0));
        p.WriteLineInt(15, "MOVING... %c", tf(sim[FlapsExtendedFlag] != 0 || sim[SlatsExtendedFlag] != 0));
        break;
    case 1:
        p.WriteLineDouble(5, "FLAP L... %5.2f", m_flapPosition[0]);
        p.WriteLineDouble(6, "FLAP R... %5.2f", m_flapPosition[1]);
        p.WriteLineDouble(7, "SLAT L... %5.2f", m_slatPosition[0]);
        p.WriteLineDouble(8, "SLAT R... %5.2f", m_slatPosition[1]);
        p.WriteLineInt(9, "SFCC 1... %c", tf(m_sfcc1Operative));
        p.WriteLineInt(10, "SFCC 2... %c", tf(m_sfcc2Operative));
        p.WriteLineInt(11, "HNDL... %d", m_selectedPosition);
        p.WriteLineInt(12, "TO Mode... %c", tf(m_takeOff));
        break;
    case 2: {
        static constexpr const char* kSelectionTexts[] = {"LVR FROM 0 TO 1", "LVR FROM 2 TO 1", "LVR NOT MOVED"};
        p.WriteLineInt(5, "HANDLE... %d", m_selectedPosition);
        // The texts follow the order of TakeOffSelection, and the range test guards the array
        // index.
        if (m_takeOffSelection >= kFromUp && m_takeOffSelection <= kNotMoved)
            p.WriteLineText(6, kSelectionTexts[m_takeOffSelection]);
        // The blanks are as wide as the text, so they wipe it from the line when the mode ends.
        p.WriteLineText(8, m_takeOff ? "TAKE OFF MODE ACTIVE" : "                    ");
        break;
    }
    // These terms are the ones ReadAlphaLock last stored, not evaluated afresh here.
    case 3:
        p.WriteLineInt(5, "HANDLE... %d", m_selectedPosition);
        p.WriteLineDouble(6, "Alpha ON... %5.2f", m_alphaLockOn);
        p.WriteLineDouble(7, "Alpha OFF... %5.2f", m_alphaLockOff);
        p.WriteLineDouble(8, "Alpha... %5.2f", m_angleOfAttack);
        p.WriteLineDouble(9, "Vcas Kts... %5.2f", m_airspeed * kKnotsPerMetrePerSecond);
        p.WriteLineInt(10, "Armed... %c", tf(m_alphaLockArmed));
        p.WriteLineInt(11, "On... %c", tf(m_slatAlphaLockActive));
        p.WriteLineInt(12, "Disabled... %c", tf(m_alphaLockDisabled));
        p.WriteLineInt(14, "On Alpha... %c", tf(m_alphaLockOnAlpha));
        p.WriteLineInt(15, "On Spd... %c", tf(m_alphaLockOnSpeed));
        p.WriteLineInt(16, "Off Alpha... %c", tf(m_alphaLockOffAlpha));
        p.WriteLineInt(17, "Off Spd... %c", tf(m_alphaLockOffSpeed));
        break;
    default:
        p.WriteLineInt(5, "HANDLE... %d", m_selectedPosition);
        p.WriteLineDouble(6, "FLAP L... %5.2f", m_flapPosition[0]);
        p.WriteLineDouble(7, "FLAP R... %5.2f", m_flapPosition[1]);
        p.WriteLineDouble(8, "SLAT L... %5.2f", m_slatPosition[0]);
        p.WriteLineDouble(9, "SLAT R... %5.2f", m_slatPosition[1]);
        break;
    }
}
