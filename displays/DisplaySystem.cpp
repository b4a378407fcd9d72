/*
 * Works out each step which of the three display computers have valid data and which of the six
 * screens are on, and writes both into the output records. Update sets the step time and the PFD
 * sources first, then settles power and validity, then runs the E/WD, PFD, ND and SD data in that
 * order, and ends with the debug text. Timers and previous supply codes carry over from step to
 * step, so a change of supply shows only against the step before. The constructor tests for a null
 * block, but Update needs one.
 */
#include "displays/DisplaySystem.h"

#include <cstring>

#include "displays/SimFields.h"
#include "flightmodel/SimFields.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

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
constexpr double kPoundsPerKilogram = 2.204622622;
// Electrical consumers: DMC L, R, C; PFD L, PFD R, ND L, ND R, E/WD, SD.
constexpr int kDmcConsumers[3] = {44, 46, 47};
constexpr int kScreenConsumers[6] = {48, 49, 50, 51, 52, 53};
// Indexes kScreenConsumers and also the on and bits arrays in UpdatePowerAndValidity, so a change
// of order here must be made in all three.
enum Screen { kPfdL, kPfdR, kNdL, kNdR, kEwd, kSd };

bool IsSideSupply(int code)
{
    return code == 1 || code == 2;
}

// Together with IsSideSupply this splits codes 0 to 3 into two groups. Only a move between the
// groups is a transfer: 1 to 0 counts, 1 to 2 does not, and a code outside 0 to 3 belongs to
// neither.
bool IsOtherSupply(int code)
{
    return code == 0 || code == 3;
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
        // Made before the ECAM data, which are handed its raw pointer.
        m_inop = std::make_unique<InopSystem>(sim);
        m_ecam = std::make_unique<EcamData>(sim, m_inop.get());
    }
    for (int side = 0; side < 2; ++side) {
        m_pfdData[side] = std::make_unique<CPfdData>(side, sim);
        m_hsiData[side] = std::make_unique<CHsiData>(side, sim);
    }
}

DisplaySystem::~DisplaySystem() = default;

void DisplaySystem::SetAircraftType(int type)
{
    m_aircraftType = type;
    m_isA320 = type == 10 || type == 12 || type == 13 || type == 14;
    // Null when the object was built without a block.
    if (m_ecam)
        m_ecam->ConfigureSdAuto(type);
    if (m_isA320)
        for (int side = 0; side < 2; ++side) {
            m_pfdData[side]->SetA320();
            m_hsiData[side]->SetA320();
        }
}

void DisplaySystem::Update(double dt)
{
    m_stepTime = dt;
    m_allGearsOnGround =
        m_sim->Get(OnGroundNose) != 0 && m_sim->Get(OnGroundLeft) != 0 && m_sim->Get(OnGroundRight) != 0;
    // Multiplies kilograms into the displayed unit: 1000 kg stays 1000 or becomes about 2204.6 lb.
    m_weightUnitFactor = m_sim->Get(OptUnitsKg) != 0 ? 1.0 : kPoundsPerKilogram;
    // Each side's sources: its own reference unless the switching puts it on the third.
    const int attHdg3 = m_panels.attHdgSelector, airData3 = m_panels.airDataSelector;
    // Selector 7 moves the captain from index 0 to 2 and selector 1 moves the first officer from 1
    // to 2. Any other value leaves both on their own, so one selector never puts both sides on the
    // third reference.
    m_pfdData[0]->SetSources(attHdg3 == 7 ? 2 : 0, airData3 == 7 ? 2 : 0);
    m_pfdData[1]->SetSources(attHdg3 == 1 ? 2 : 1, airData3 == 1 ? 2 : 1);
    // Adds m_stepTime to the computer timers, so it must come after that is set.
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
    for (int side = 0; side < 2; ++side) {
        m_hsiData[side]->SetAttHdgSelector(attHdg3);
        m_hsiData[side]->SetAirDataSource(side == 0 ? (airData3 == 7 ? 2 : 0) : (airData3 == 1 ? 2 : 1));
        m_hsiData[side]->Update(dt);
    }
    if (m_ecam) {
        m_ecam->StepSdPages(ecam);
        m_ecam->UpdateStandbyInstruments(ecam);
    }
    // Runs through 0 to 100, a cycle of 101 steps.
    if (++m_stepCounter > 100)
        m_stepCounter = 0;
    // Validity rather than power is passed, so a computer still in its power-up delay is reported
    // with false.
    if (m_inop)
        m_inop->SetInopUnits(m_dmcValid[kDmcL], m_dmcValid[kDmcR], m_dmcValid[kDmcC], "DMC", kInopKeyBase);
    WriteDebugPage();
}

// Goes from supplies to computer timers, then to screens, then to the validity of each record. The
// order matters: validity needs the timers of this step, and the E/WD choice needs to know whether
// its screen is on.
void DisplaySystem::UpdatePowerAndValidity()
{
    const int blockType = m_sim->Get(AircraftType);
    const bool dmcCFromBus4 = m_panels.attHdgSelector == 7;
    // The type in the block picks where power is read: bus records for 10 to 14, the consumers
    // connected in the constructor for the rest. The selector logic further down goes by m_isA320
    // instead.
    if (blockType >= 10 && blockType <= 14) {
        auto bus = [&](uint32_t i) { return m_sim->Record(ElectricalBuses12[i]).powered != 0; };
        const bool bus0 = bus(0), bus1 = bus(1), bus4 = bus(4), bus5 = bus(5);
        m_dmcPowered[kDmcL] = bus4;
        m_dmcPowered[kDmcR] = bus1;
        m_dmcPowered[kDmcC] = dmcCFromBus4 ? bus4 : bus0;
        m_screenPowered[kPfdL] = bus4;
        m_screenPowered[kEwd] = bus4;
        m_screenPowered[kPfdR] = bus1;
        m_screenPowered[kNdR] = bus1;
        m_screenPowered[kSd] = bus1;
        m_screenPowered[kNdL] = bus5;
        m_supply[kDmcL] = m_sim->Get(BusSupplyWord4);
        m_supply[kDmcR] = m_sim->Get(BusSupplyWord1);
        // The supply word follows the same bus as the power. Turning the selector can therefore
        // change the code from one step to the next and count as a transfer, even if neither bus
        // changed.
        m_supply[kDmcC] = m_sim->Get(dmcCFromBus4 ? BusSupplyWord4 : BusSupplyWord0);
    } else {
        for (int i = 0; i < 3; ++i) {
            m_dmcPowered[i] = m_dmcPower[i].IsPowered();
            // A constant code, so no transfer arises while this branch is in use.
            m_supply[i] = 1;
        }
        for (int i = 0; i < 6; ++i)
            m_screenPowered[i] = m_screenPower[i].IsPowered();
    }

    const int32_t* malf = m_panels.malfunctions;
    const bool transferCounts = m_isA320 && m_sim->Get(GroundSpeed) <= kTransferMaxGroundSpeed;
    for (int i = 0; i < 3; ++i) {
        // Relies on the malfunction indexes of the three computers being consecutive and in the
        // same order as their timers.
        const bool healthy = m_dmcPowered[i] && malf[kMalfDmcL + i] == 0;
        // Any loss of power or a malfunction restarts the full delay, however short it was.
        m_dmcTimer[i] = healthy ? m_dmcTimer[i] + m_stepTime : 0.0;
        const int was = m_supplyPrevious[i], now = m_supply[i];
        // Comes after the normal count so that the preset replaces it. A computer that has long
        // been valid drops out again: the left one restarts at 1.1 s and needs just over 0.2 s
        // more to pass 1.3 s. Every preset is below its limit, so an unpowered computer stays
        // invalid, and its timer returns to zero on the next step without a transfer.
        if (transferCounts && ((IsOtherSupply(was) && IsSideSupply(now)) || (IsSideSupply(was) && IsOtherSupply(now))))
            m_dmcTimer[i] = kTransferPreset[i];
        m_dmcValid[i] = m_dmcTimer[i] > kValidAfter[i];
    }

    const uint8_t* l = m_panels.captainSwitches;
    const uint8_t* r = m_panels.firstOfficerSwitches;
    // A screen needs its power, its own switch and no malfunction; the computer's validity plays
    // no part here.
    const bool on[6] = {
        m_screenPowered[kPfdL] && l[1] != 0 && malf[kMalfPfdL] == 0,
        m_screenPowered[kPfdR] && r[1] != 0 && malf[kMalfPfdR] == 0,
        m_screenPowered[kNdL] && l[2] != 0 && malf[kMalfNdL] == 0,
        m_screenPowered[kNdR] && r[2] != 0 && malf[kMalfNdR] == 0,
        m_screenPowered[kEwd] && m_panels.ecamPanel[7] != 0 && malf[kMalfEwd] == 0,
        m_screenPowered[kSd] && m_panels.ecamPanel[8] != 0 && malf[kMalfSd] == 0,
    };
    const uint8_t bits[6] = {kPfdLOn, kPfdROn, kNdLOn, kNdROn, kEwdOn, kSdOn};
    m_screensOn = 0;
    for (int i = 0; i < 6; ++i)
        if (on[i])
            m_screensOn |= bits[i];

    const bool validL = m_dmcValid[kDmcL], validR = m_dmcValid[kDmcR], validC = m_dmcValid[kDmcC];
    bool ewdValid = false, sdValid = false, captainValid = false, firstOfficerValid = false;
    if (m_isA320) {
        const int eis = m_panels.eisDmcSelector;
        sdValid = eis == 1 ? validC : validR;
        // Selector 7 puts the centre computer in place of the left one, selector 1 in place of the
        // right one. With the E/WD screen off, its record takes the SD's validity: at selector 1
        // with only the centre valid, it is valid when off and invalid when on.
        ewdValid = on[kEwd] ? (eis == 7 ? validC : validL) : sdValid;
        captainValid = eis == 7 ? validC : validL;
        firstOfficerValid = eis == 1 ? validC : validR;
    } else {
        switch (m_panels.ecamDmcSelector) {
        // Either computer is enough at this setting. The other settings depend on one computer
        // alone, and an unlisted value leaves both ECAM records invalid.
        case 0: ewdValid = validC || validL; break;
        case 1: ewdValid = validR; break;
        case 3: ewdValid = validC; break;
        case 7: ewdValid = validL; break;
        default: break;
        }
        sdValid = ewdValid;
        // Own and other are swapped between the two calls below, so selector 1 gives the captain
        // the right computer and the first officer the left. An unlisted value gives invalid data.
        auto side = [&](uint8_t selector, bool own, bool other) {
            switch (selector) {
            case 0: return own;
            case 1: return other;
            case 3: return validC;
            default: return false;
            }
        };
        captainValid = side(m_panels.eisSelector[0], validL, validR);
        firstOfficerValid = side(m_panels.eisSelector[1], validR, validL);
    }

    // Each record gets the same mask of all six screens, but its own validity, so a record can be
    // valid while its screen is off.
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

    // Saved last, because the transfer test above compares against the previous step; saved any
    // earlier, no change would be seen.
    for (int i = 0; i < 3; ++i)
        m_supplyPrevious[i] = m_supply[i];
}

void DisplaySystem::WriteDebugPage()
{
    // The rest runs only while the debug page is selected, so the shared lines are left alone
    // otherwise.
    if (static_cast<int16_t>(m_sim->Get(DataScreenPage)) != kDebugPage)
        return;
    int subPage = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    // Stepping past either end wraps round: -1 becomes 11 and 12 becomes 0. The result is written
    // back so that the next step starts from a number in range.
    if (subPage < 0)
        subPage = kDebugLastSubPage;
    if (subPage > kDebugLastSubPage)
        subPage = 0;
    m_sim->Set(DataScreenSubPage, static_cast<uint16_t>(subPage));

    auto line = [&](int n) { return m_sim->TextBuffer(DebugScreenLines[static_cast<uint32_t>(n)]); };
    auto flag = [&](int n, const char* label, bool value) {
        FormatText(line(n), kDataScreenLineSize, "%s...%c", label, CDataScreenPage::BoolChar(value));
    };
    auto data = [&](int n, const char* label, uint8_t value) {
        // Eight hexadecimal digits, so a mask of 5 reads 00000005.
        FormatText(line(n), kDataScreenLineSize, "%s...%08X", label, static_cast<unsigned>(value));
    };
    const int32_t* malf = m_panels.malfunctions;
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
        // Record 5 is passed over: DC ESS is record 6. These flags come from ElectricalBuses10,
        // not from the ElectricalBuses12 records used for the power above.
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
        flag(8, "EWD SW", m_panels.ecamPanel[7] != 0);
        flag(9, "SD SW", m_panels.ecamPanel[8] != 0);
        flag(10, "PFD L SW", m_panels.captainSwitches[1] != 0);
        flag(11, "PFD R SW", m_panels.firstOfficerSwitches[1] != 0);
        flag(12, "ND L SW", m_panels.captainSwitches[2] != 0);
        flag(13, "ND R SW", m_panels.firstOfficerSwitches[2] != 0);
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
        // Read back from the output records, so this page shows what was published after the
        // computers were selected, not the state of a single computer.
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
    default:
        // The TCAS target pages follow the ND's target list, which comes
        // with the ND data.
        break;
    }
}
