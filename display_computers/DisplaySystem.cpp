/*
 * Works out in each step which DMCs and screens have power and valid data, and publishes the
 * result in the PFD, ND, E/WD and SD records. Update sets the order: heading window and data
 * sources first, then power and validity, then the objects that compute the displays, and last the
 * inop list, warning latches and debug page. The aircraft type given to SetAircraftType decides
 * which switch and selector records are read. The inop and ECAM objects exist only when there is a
 * simulator block, so their uses are guarded.
 */
#include "display_computers/DisplaySystem.h"

#include <cstring>

#include "display_computers/nd/NdDataRecord.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% DisplaySystem Zelk_P_0001_02 DisplaySystem.cpp $Revision: 1.3 $",
                      .slot = 8,
                      .tableName = "DisplaySystem",
                      .tableVersion = "Display System Zelk-P-0001-02-7024 :: $Revision: 1.3 $",
                      .tableDescription = " -- "};

constexpr int kDebugPage = 20;
constexpr int kDebugLastSubPage = 11;
constexpr int kInopKeyBase = 7456034;
// Power-up time of each computer before its data are valid, s.
constexpr double kValidAfter[3] = {1.3, 1.8, 0.6};
// Timer preset after a supply transfer on the ground, s.
constexpr double kTransferPreset[3] = {1.1, 1.2, 0.1};
constexpr double kTransferMaxGroundSpeed = 20.0; // m/s
// How long the selected heading shows after an FCU heading change in managed lateral guidance, s.
constexpr int kFcuChangeWindow = 45;
// Electrical consumers: DMC L, R, C; PFD L, PFD R, ND L, ND R, E/WD, SD.
constexpr int kDmcConsumers[3] = {44, 46, 47};
// In the order of the enum below: entry i is connected to m_screenPower[i], which is later copied
// to m_screenPowered[i].
constexpr int kScreenConsumers[6] = {48, 49, 50, 51, 52, 53};
enum Screen { kPfdL, kPfdR, kNdL, kNdR, kEwd, kSd };

// Codes 1 and 2 form one group, 0 and 3 the other. Going from 1 to 0 is a supply transfer, going
// from 1 to 2 is not, and a code outside both groups never makes one.
bool IsSideSupply(int code)
{
    return code == 1 || code == 2;
}

bool IsOtherSupply(int code)
{
    return code == 0 || code == 3;
}

const char* TcasStateText(int state)
{
    // A state without a text of its own, such as 3, shows as dashes.
    switch (state) {
    case 0: return "ACTIVE";
    case 1: return "GONE";
    case 2: return "STALE";
    case 4: return "STBY";
    case 5: return "N/C";
    default: return "-----";
    }
}

const char* AircraftTypeText(int type)
{
    switch (type) {
    case 0:
    case 1: return "A/C TYPE...B747_400";
    case 5: return "A/C TYPE...A340_200";
    case 6: return "A/C TYPE...A340";
    case 7:
    case 9: return "A/C TYPE...A330";
    case 8: return "A/C TYPE...A330_200";
    case 10: return "A/C TYPE...A320_100";
    case 11: return "A/C TYPE...A321";
    case 12: return "A/C TYPE...A319";
    case 13: return "A/C TYPE...A320";
    case 14: return "A/C TYPE...A318";
    default: return "A/C TYPE...UNKNOWN";
    }
}
} // namespace

DisplaySystem::DisplaySystem(SimBlock* sim) : SimModel(sim, s_class)
{
    if (sim != nullptr) {
        for (int i = 0; i < 3; ++i)
            m_dmcPower[i].ConnectConsumer(sim, kDmcConsumers[i]);
        for (int i = 0; i < 6; ++i)
            m_screenPower[i].ConnectConsumer(sim, kScreenConsumers[i]);
        // Made before the ECAM data, whose constructor takes a pointer to it.
        m_inop = std::make_unique<InopSystem>(sim);
        m_ecam = std::make_unique<EcamData>(sim, m_inop.get());
    }
    // These are made even without a simulator block, so SetAircraftType uses them unchecked.
    for (int side = 0; side < 2; ++side) {
        m_pfdData[side] = std::make_unique<CPfdData>(side, sim);
        m_hsiData[side] = std::make_unique<CHsiData>(side, sim);
    }
}

DisplaySystem::~DisplaySystem() = default;

void DisplaySystem::SetUpPanels(SimBlock& sim)
{
    for (uint32_t side = 0; side < 2; ++side) {
        // Bytes 1 and 2 are read below as the PFD and ND switches. While they are 0 the side's
        // screens count as off, whatever their power.
        sim.Record(DisplaySwitchesA320[side]).bytes[1] = 1;
        sim.Record(DisplaySwitchesA320[side]).bytes[2] = 1;
    }
    sim.Record(EcamPanelA320).powered = 1;
}

void DisplaySystem::SetAircraftType(int type)
{
    m_aircraftType = type;
    m_isA320 = type == 10 || type == 12 || type == 13 || type == 14;
    if (m_ecam)
        m_ecam->ConfigureSdAuto(type);
    if (m_isA320)
        for (int side = 0; side < 2; ++side) {
            m_pfdData[side]->SetA320();
            m_hsiData[side]->SetA320();
        }
}

const DisplaySwitchRecord& DisplaySystem::Switches(int side) const
{
    // Any side other than 1 reads the captain's record. Both aircraft fits share one record type,
    // so callers need not tell them apart.
    const uint32_t i = side == 1 ? 1 : 0;
    return m_sim->Record(m_isA320 ? DisplaySwitchesA320[i] : DisplaySwitchesFit7[i]);
}

bool DisplaySystem::EcamPanelByte(int byte) const
{
    // UpdatePowerAndValidity reads byte 7 as the E/WD switch and byte 8 as the SD switch.
    return m_sim->Record(m_isA320 ? EcamPanelA320 : EcamPanelGeneric).switches[byte] != 0;
}

int32_t DisplaySystem::AttHdgSelector() const
{
    return m_sim->Get(m_isA320 ? AttHdgSelectorA320 : AttHdgSelectorFit7);
}

int32_t DisplaySystem::AirDataSelector() const
{
    return m_sim->Get(m_isA320 ? AirDataSelectorA320 : AirDataSelectorFit7);
}

void DisplaySystem::Update(double dt)
{
    // Kept in a member because UpdatePowerAndValidity takes no argument and advances its timers by
    // it.
    m_stepTime = dt;
    m_allGearsOnGround =
        m_sim->Get(OnGroundNose) != 0 && m_sim->Get(OnGroundLeft) != 0 && m_sim->Get(OnGroundRight) != 0;
    UpdateFcuChangeWindow();
    m_weightUnitFactor = m_sim->Get(OptUnitsKg) != 0 ? 1.0 : kPoundsPerKilogram;
    // Each side's sources: its own reference unless the switching puts it on the third.
    const int attHdg3 = AttHdgSelector(), airData3 = AirDataSelector();
    // Index 2 is the third source. Selector value 7 moves the captain's side to it and 1 the first
    // officer's, so a selector never moves both: with attitude at 7 the sides use 2 and 1.
    m_pfdData[0]->SetSources(attHdg3 == 7 ? 2 : 0, airData3 == 7 ? 2 : 0);
    m_pfdData[1]->SetSources(attHdg3 == 1 ? 2 : 1, airData3 == 1 ? 2 : 1);
    // Comes before the display steps, so that the records already hold this step's validity and
    // screen bits when those run.
    UpdatePowerAndValidity();
    const EcamStepContext ecam{.dt = dt,
                               .aircraftType = m_aircraftType,
                               .isA320 = m_isA320,
                               .allGearsOnGround = m_allGearsOnGround,
                               .weightUnitFactor = m_weightUnitFactor};
    if (m_ecam)
        m_ecam->StepEwd(ecam);
    m_pfdData[0]->Update(dt);
    m_pfdData[1]->Update(dt);
    if (m_ecam)
        m_ecam->StepSdPages(ecam);
    for (int side = 0; side < 2; ++side) {
        // The ND data get the raw attitude selector but an air data source already worked out. The
        // rule in the next line is the same as for the PFDs above, and the two have to change
        // together.
        m_hsiData[side]->SetAttHdgSelector(attHdg3);
        m_hsiData[side]->SetAirDataSource(side == 0 ? (airData3 == 7 ? 2 : 0) : (airData3 == 1 ? 2 : 1));
        m_hsiData[side]->Update(dt);
    }
    if (m_ecam)
        m_ecam->UpdateStandbyInstruments(ecam);
    if (++m_stepCounter > 100)
        m_stepCounter = 0;
    // Passes the timed validity, not the power, so a DMC still in its power-up delay is handed
    // over as not valid. The order is L, R, C.
    if (m_inop)
        m_inop->SetInopUnits(m_dmcValid[kDmcL], m_dmcValid[kDmcR], m_dmcValid[kDmcC], "DMC", kInopKeyBase);
    UpdateWarningLatches();
    WriteDebugPage();
}

void DisplaySystem::UpdateFcuChangeWindow()
{
    // A pilot turning the heading knob while NAV flies the plan sees the
    // selected heading for a while, on the PFD and the ND.
    const double heading = m_sim->Get(FcuHeadingTargetDegrees);
    const int32_t now = m_sim->Get(UniversalTime);
    // The change counts only if the managed dot is lit in the same step. A turn at time 1000 sets
    // the end to 1045, so the window is open from 1000 to 1044, and each further turn extends it.
    if (m_sim->Record(FcuPanelInputA320).managedDots[1] != 0 && heading != m_fcuHeadingPrevious)
        m_fcuChangeWindowEnd = now + kFcuChangeWindow;
    // Stored in every step, managed or not, so that a turn made in selected guidance does not open
    // the window once managed guidance engages.
    m_fcuHeadingPrevious = heading;
    m_fcuChangeWindow = now < m_fcuChangeWindowEnd;
    for (int side = 0; side < 2; ++side) {
        m_pfdData[side]->SetFcuChangeWindow(m_fcuChangeWindow);
        m_hsiData[side]->SetFcuChangeWindow(m_fcuChangeWindow);
    }
}

void DisplaySystem::UpdateWarningLatches()
{
    if (!m_inop)
        return;
    const EngineRecord& engine1 = m_sim->Record(EngineRecords[0]);
    const EngineRecord& engine2 = m_sim->Record(EngineRecords[1]);
    // Parked with both engines off, the warning levels start afresh.
    m_groundEnginesOff.Set(m_allGearsOnGround && engine1.running == 0 && engine2.running == 0);
    if (m_groundEnginesOff.Changed())
        m_inop->ResetWarningLevels();
    // Runs after the reset, so that the latches of this step already work from the fresh levels.
    m_inop->UpdateWarningLatches();
}

// Works in stages that each need the one before: bus power, DMC timers, DMC validity, screens, and
// then the choice of which DMC's validity each display gets. The supply codes are saved at the
// very end for the next step's comparison.
void DisplaySystem::UpdatePowerAndValidity()
{
    // The choice of bus layout goes by the type in the simulator block, not by m_isA320.
    const int blockType = m_sim->Get(AircraftType);
    const bool dmcCFromBus4 = AttHdgSelector() == 7;
    if (blockType >= 10 && blockType <= 14) {
        auto bus = [&](uint32_t i) { return m_sim->Record(ElectricalBuses12[i]).powered != 0; };
        const bool bus0 = bus(0), bus1 = bus(1), bus4 = bus(4), bus5 = bus(5);
        m_dmcPowered[kDmcL] = bus4;
        m_dmcPowered[kDmcR] = bus1;
        // The attitude selector at 7 moves DMC C from bus 0 to bus 4. Its supply word below
        // switches on the same condition, so that the transfer test looks at the bus really in
        // use.
        m_dmcPowered[kDmcC] = dmcCFromBus4 ? bus4 : bus0;
        m_screenPowered[kPfdL] = bus4;
        m_screenPowered[kEwd] = bus4;
        m_screenPowered[kPfdR] = bus1;
        m_screenPowered[kNdR] = bus1;
        m_screenPowered[kSd] = bus1;
        m_screenPowered[kNdL] = bus5;
        m_supply[kDmcL] = m_sim->Get(BusSupplyWord4);
        m_supply[kDmcR] = m_sim->Get(BusSupplyWord1);
        m_supply[kDmcC] = m_sim->Get(dmcCFromBus4 ? BusSupplyWord4 : BusSupplyWord0);
    } else {
        for (int i = 0; i < 3; ++i) {
            m_dmcPowered[i] = m_dmcPower[i].IsPowered();
            // A fixed code shows no change of group from one step to the next, so no transfer is
            // seen here.
            m_supply[i] = 1;
        }
        for (int i = 0; i < 6; ++i)
            m_screenPowered[i] = m_screenPower[i].IsPowered();
    }

    int32_t malf[9];
    for (uint32_t i = 0; i < 9; ++i)
        malf[i] = m_sim->Get(DisplayMalfunctions[i]);
    // Above 20 m/s, or on another fit, a change of supply leaves the timers running.
    const bool transferCounts = m_isA320 && m_sim->Get(GroundSpeed) <= kTransferMaxGroundSpeed;
    for (int i = 0; i < 3; ++i) {
        // The sum assumes that the three DMC malfunctions follow each other in the order of the
        // DMC indexes.
        const bool healthy = m_dmcPowered[i] && malf[kMalfDmcL + i] == 0;
        // Losing power or health even for one step clears the timer, so the whole delay starts
        // over: DMC L needs more than 1.3 s without a break.
        m_dmcTimer[i] = healthy ? m_dmcTimer[i] + m_stepTime : 0.0;
        const int was = m_supplyPrevious[i], now = m_supply[i];
        // The preset makes a transfer a short dropout instead of a full restart. DMC L goes to 1.1
        // s and is valid again after a little over 0.2 s, DMC R needs about 0.6 s and DMC C about
        // 0.5 s. Each preset lies below its threshold, so a DMC without power does not become
        // valid by it; the next step clears its timer.
        if (transferCounts && ((IsOtherSupply(was) && IsSideSupply(now)) || (IsSideSupply(was) && IsOtherSupply(now))))
            m_dmcTimer[i] = kTransferPreset[i];
        m_dmcValid[i] = m_dmcTimer[i] > kValidAfter[i];
    }

    const uint8_t* l = Switches(0).bytes;
    const uint8_t* r = Switches(1).bytes;
    // A screen is on when it has power, its switch is set and it has no malfunction. The entries
    // follow the Screen enum.
    const bool on[6] = {
        m_screenPowered[kPfdL] && l[1] != 0 && malf[kMalfPfdL] == 0,
        m_screenPowered[kPfdR] && r[1] != 0 && malf[kMalfPfdR] == 0,
        m_screenPowered[kNdL] && l[2] != 0 && malf[kMalfNdL] == 0,
        m_screenPowered[kNdR] && r[2] != 0 && malf[kMalfNdR] == 0,
        m_screenPowered[kEwd] && EcamPanelByte(7) && malf[kMalfEwd] == 0,
        m_screenPowered[kSd] && EcamPanelByte(8) && malf[kMalfSd] == 0,
    };
    // Same order as the array above; a screen added to one has to be added to the other.
    const uint8_t bits[6] = {kPfdLOn, kPfdROn, kNdLOn, kNdROn, kEwdOn, kSdOn};
    m_screensOn = 0;
    for (int i = 0; i < 6; ++i)
        if (on[i])
            m_screensOn |= bits[i];

    const bool validL = m_dmcValid[kDmcL], validR = m_dmcValid[kDmcR], validC = m_dmcValid[kDmcC];
    bool ewdValid = false, sdValid = false, captainValid = false, firstOfficerValid = false;
    if (m_isA320) {
        const int eis = m_sim->Get(EisDmcSelectorA320);
        // Selector 1 puts DMC C in place of R for the first officer and the SD; 7 puts it in place
        // of L for the captain and the E/WD.
        sdValid = eis == 1 ? validC : validR;
        // With the E/WD screen off, its validity follows the SD's, which is why sdValid is set
        // first.
        ewdValid = on[kEwd] ? (eis == 7 ? validC : validL) : sdValid;
        captainValid = eis == 7 ? validC : validL;
        firstOfficerValid = eis == 1 ? validC : validR;
    } else {
        switch (m_sim->Get(EcamDmcSelectorFit7)) {
        // Position 0 accepts either DMC C or L, while 1, 3 and 7 rely on a single one. An unlisted
        // value leaves the data invalid.
        case 0: ewdValid = validC || validL; break;
        case 1: ewdValid = validR; break;
        case 3: ewdValid = validC; break;
        case 7: ewdValid = validL; break;
        default: break;
        }
        sdValid = ewdValid;
        // Resolves one pilot's selector: 0 takes the own DMC, 1 the other side's, 3 DMC C. The
        // captain at 1 thus depends on DMC R. Any other value counts as no valid data.
        auto side = [&](uint8_t selector, bool own, bool other) {
            switch (selector) {
            case 0: return own;
            case 1: return other;
            case 3: return validC;
            default: return false;
            }
        };
        captainValid = side(m_sim->Get(EisSelectorFit7[0]), validL, validR);
        firstOfficerValid = side(m_sim->Get(EisSelectorFit7[1]), validR, validL);
    }

    // Generic because the records differ in type. Each gets its own validity but the same bits for
    // all six screens, and an ND shares the validity of its side's PFD.
    auto publish = [&](auto& record, bool valid) {
        record.validData = valid ? 1 : 0;
        record.screensOn = m_screensOn;
    };
    publish(m_sim->Record(EwdOutput), ewdValid);
    publish(m_sim->Record(PfdOutputCaptain), captainValid);
    publish(m_sim->Record(PfdOutputFirstOfficer), firstOfficerValid);
    publish(m_sim->Record(NdDataRecords[0]), captainValid);
    publish(m_sim->Record(NdDataRecords[1]), firstOfficerValid);
    publish(m_sim->Record(SdOutput), sdValid);

    // Saved only after the timer loop has compared the codes, so one transfer presets a timer in
    // one step only.
    for (int i = 0; i < 3; ++i)
        m_supplyPrevious[i] = m_supply[i];
}

void DisplaySystem::WriteDebugPage()
{
    if (static_cast<int16_t>(m_sim->Get(DataScreenPage)) != kDebugPage)
        return;
    // Read as signed, so that paging down from 0 arrives as -1 and wraps to 11; paging up from 11
    // gives 12 and wraps to 0.
    int subPage = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    if (subPage < 0)
        subPage = kDebugLastSubPage;
    if (subPage > kDebugLastSubPage)
        subPage = 0;
    // Written back so that paging goes on from the wrapped number. Left at 12, the next step up
    // would be 13 and show page 0 again.
    m_sim->Set(DataScreenSubPage, static_cast<uint16_t>(subPage));

    auto line = [&](int n) { return m_sim->TextBuffer(DebugScreenLines[static_cast<uint32_t>(n)]); };
    auto flag = [&](int n, const char* label, bool value) {
        FormatText(line(n), kDataScreenLineSize, "%s...%c", label, CDataScreenPage::BoolChar(value));
    };
    auto data = [&](int n, const char* label, uint8_t value) {
        FormatText(line(n), kDataScreenLineSize, "%s...%08X", label, static_cast<unsigned>(value));
    };
    int32_t malf[9];
    for (uint32_t i = 0; i < 9; ++i)
        malf[i] = m_sim->Get(DisplayMalfunctions[i]);
    switch (subPage) {
    case 0: {
        CopyText(line(0), "DISPLAYS 1", kDataScreenLineSize);
        flag(1, "DMC L PWR", m_dmcPowered[kDmcL]);
        flag(2, "DMC R PWR", m_dmcPowered[kDmcR]);
        flag(3, "DMC C PWR", m_dmcPowered[kDmcC]);
        flag(5, "DMC L MALF", malf[kMalfDmcL] != 0);
        flag(6, "DMC R MALF", malf[kMalfDmcR] != 0);
        flag(7, "DMC C MALF", malf[kMalfDmcC] != 0);
        const char* names[6] = {"AC 1", "AC 2", "DC 1", "DC 2", "AC ESS", "DC ESS"};
        // The bus record of each name above; DC ESS is record 6, and 5 is passed over.
        const int records[6] = {0, 1, 2, 3, 4, 6};
        for (int i = 0; i < 6; ++i)
            flag(9 + i, names[i], m_sim->Record(ElectricalBuses10[static_cast<uint32_t>(records[i])]).powered != 0);
        CopyText(line(16), AircraftTypeText(m_sim->Get(AircraftType)), kDataScreenLineSize);
        break;
    }
    case 1: {
        CopyText(line(0), "DISPLAYS 2", kDataScreenLineSize);
        flag(1, "EWD PWR", m_screenPowered[kEwd]);
        flag(2, "SD PWR", m_screenPowered[kSd]);
        flag(3, "PFD L PWR", m_screenPowered[kPfdL]);
        flag(4, "PFD R PWR", m_screenPowered[kPfdR]);
        flag(5, "ND L PWR", m_screenPowered[kNdL]);
        flag(6, "ND R PWR", m_screenPowered[kNdR]);
        flag(8, "EWD SW", EcamPanelByte(7));
        flag(9, "SD SW", EcamPanelByte(8));
        flag(10, "PFD L SW", Switches(0).bytes[1] != 0);
        flag(11, "PFD R SW", Switches(1).bytes[1] != 0);
        flag(12, "ND L SW", Switches(0).bytes[2] != 0);
        flag(13, "ND R SW", Switches(1).bytes[2] != 0);
        break;
    }
    case 2:
        CopyText(line(0), "DISPLAYS 3", kDataScreenLineSize);
        flag(1, "EWD MALF", malf[kMalfEwd] != 0);
        flag(2, "SD MALF", malf[kMalfSd] != 0);
        flag(3, "PFD L MALF", malf[kMalfPfdL] != 0);
        flag(4, "PFD R MALF", malf[kMalfPfdR] != 0);
        flag(5, "ND L MALF", malf[kMalfNdL] != 0);
        flag(6, "ND R MALF", malf[kMalfNdR] != 0);
        break;
    case 3:
        CopyText(line(0), "DISPLAYS 4", kDataScreenLineSize);
        flag(2, "PFD L VALID DATA", m_sim->Record(PfdOutputCaptain).validData != 0);
        flag(3, "PFD R VALID DATA", m_sim->Record(PfdOutputFirstOfficer).validData != 0);
        flag(4, "ND L VALID DATA", m_sim->Record(NdDataRecords[0]).validData != 0);
        flag(5, "ND R VALID DATA", m_sim->Record(NdDataRecords[1]).validData != 0);
        data(7, "EWD DATA", m_sim->Record(EwdOutput).screensOn);
        data(8, "SD DATA", m_sim->Record(SdOutput).screensOn);
        data(9, "PFD L DATA", m_sim->Record(PfdOutputCaptain).screensOn);
        data(10, "PFD R DATA", m_sim->Record(PfdOutputFirstOfficer).screensOn);
        data(11, "ND L DATA", m_sim->Record(NdDataRecords[0]).screensOn);
        data(12, "ND R DATA", m_sim->Record(NdDataRecords[1]).screensOn);
        break;
    // Sub-pages 4 to 11 show targets 0 to 7.
    default: WriteTcasTargetPage(subPage - 4); break;
    }
}

void DisplaySystem::WriteTcasTargetPage(int target)
{
    // The page of a target shows while the captain's ND publishes it.
    const NdDataRecord& nd = NdData(m_sim->Record(NdDataRecords[0]));
    // Leaves the lines untouched when the ND holds another target.
    if (nd.tcasTargetIndex != target)
        return;
    TcasTargetRecord t;
    // Copied out into a typed record, so the ND's field has to be at least as large as
    // TcasTargetRecord.
    std::memcpy(&t, nd.tcasTarget, sizeof t);
    // The extra zero byte ends a call sign that fills its whole field, which the text format below
    // needs.
    char callSign[sizeof t.callSign + 1] = {};
    std::memcpy(callSign, t.callSign, sizeof t.callSign);
    auto line = [&](int n) { return m_sim->TextBuffer(DebugScreenLines[static_cast<uint32_t>(n)]); };
    FormatText(line(1), kDataScreenLineSize, "TCAS TGT Index...%d", nd.tcasTargetIndex);
    FormatText(line(3), kDataScreenLineSize, "Displayed Tgt...%d", target);
    FormatText(line(4), kDataScreenLineSize, "Call Sign ...%-8s", callSign);
    FormatText(line(5), kDataScreenLineSize, "State ...%s", TcasStateText(t.state));
    FormatText(line(6), kDataScreenLineSize, "Rel Alt ...% 02d", static_cast<int>(t.relativeAltitude));
    FormatText(line(7), kDataScreenLineSize, "Id ...%08X", static_cast<unsigned>(t.ident));
}
