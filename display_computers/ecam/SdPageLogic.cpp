// The SD page logic of the A320 page set: the panel request with its latch,
// second press and ALL key, STATUS sub-pages, the automatic choice, the
// page-data dispatch, key lights and the permanent data line.

#include "display_computers/ecam/EcamData.h"
#include "display_computers/ecam/SdTables.h"
#include "foundation/InopSystem.h"
#include "simdata/SystemFields.h"

namespace {
constexpr int kAllKeyA320 = 13;
constexpr int kStsA320 = 15;
// No row of SdTables has 127, so every lookup on it falls to the defaults: page code 28, generic
// id 128 and, through code 28, no key light.
constexpr int kNoPageA320 = 127;
constexpr int kKeyLightCommandA320 = 14;
constexpr int kNoKeyLight = 99;
constexpr int kClockUnit = 60, kClockSignal = 118;
constexpr int kWbcUnit = 63, kSigWeight = 119, kSigCg = 120;
constexpr int kSigTat = 45, kSigOat = 46;
constexpr double kKelvinOffset = 273.15;
} // namespace

EcamData::EcamData(SimBlock* sim, InopSystem* inop)
    : m_sim(sim),
      m_inop(inop),
      m_bus1(1, ZelkP0001_02_ArincBus::TableOf(sim, 1)),
      m_bus3(3, ZelkP0001_02_ArincBus::TableOf(sim, 3)),
      m_bus4(4, ZelkP0001_02_ArincBus::TableOf(sim, 4))
{
    // The reset values of the page logic.
    m_selectedPage.Set(0).Accept();
    m_autoPage.Set(0).Accept();
    ConfigureSdAuto(8);
}

int EcamData::PageCode() const
{
    // The code is read back from the output record, not derived from m_selectedPage, so within a
    // step it can differ from a selection that has been made but not yet written.
    return *reinterpret_cast<const int32_t*>(m_sim->Record(SdOutput).header + kSdPageCodeOffset);
}

int EcamData::PhaseDefaultA320() const
{
    // Phases without a page give -1, which the status logic accepts as no page and the table
    // lookups turn into CRUISE; phase 1 gives 10, DOOR.
    return SdTables::PhaseDefaultA320(m_sim->Get(EcamFlightPhase));
}

void EcamData::StepSdPages(const EcamStepContext& context)
{
    // Kept first because the permanent data reads m_ctx later in the same step. Aircraft types
    // other than 8, 9, 10 and 13 run neither page set.
    m_ctx = context;
    const int type = context.aircraftType;
    if (type == 10 || type == 13)
        StepSdPagesA320();
    else if (type == 8 || type == 9)
        StepSdPagesGeneric();
}

void EcamData::StepSdPagesA320()
{
    EcamPanelExchange& panel = m_sim->Record(EcamPanelA320);
    m_sdPanelPowered = panel.powered;
    panel.requestEcho = static_cast<uint16_t>(panel.pageRequest & 0xFFFF);

    int page = 0;
    if (ReadSdRequestA320(page, m_selectedPage.GetInt()))
        m_selectedPage.Set(StepStatusSubPage(page));

    // The automatic choice moves the selection only when what it wants
    // changes, is not the selection already and is not shown.
    const int current = SdTables::A320ToGeneric(m_selectedPage.GetInt());
    const int wanted = SelectSdAutoPage(current);
    m_autoPage.Set(wanted);
    // The page-code test matters where two generic ids share a page: with ELEC shown, wanted 6
    // differs from current 5, yet both lead to code 21 and the selection stays.
    if (m_autoPage.Changed() && wanted != current && !m_holdSelection &&
        SdTables::PageCodeOfA320(SdTables::GenericToA320(wanted)) != PageCode())
        m_selectedPage.Set(SdTables::GenericToA320(wanted));
    m_selectedPage.Accept();

    const int code = SdTables::PageCodeOfA320(m_selectedPage.GetInt());
    WriteSdPage(code);
    WriteSdPermanentData();
    WriteSdKeyLightA320(code);
    panel.lampTest = m_sim->Get(LightsTest) != 0 && m_sdPanelPowered != 0 ? 1 : 0;
    if (m_inop != nullptr)
        m_inop->CountEntries();
}

void EcamData::StepSdPagesGeneric()
{
    // With the A320 configuration in force the request comes from its panel.
    EcamPanelExchange& panel = m_sim->Record(m_autoA320 ? EcamPanelA320 : EcamPanelGeneric);
    m_sdPanelPowered = panel.powered;
    panel.requestEcho = static_cast<uint16_t>(panel.pageRequest & 0xFFFF);

    int page = 0;
    if (ReadSdRequestGeneric(page, m_selectedPage.GetInt()))
        m_selectedPage.Set(page);
    const int current = m_selectedPage.GetInt();
    const int wanted = SelectSdAutoPage(current);
    m_autoPage.Set(wanted);
    if (m_autoPage.Changed() && wanted != current && !m_holdSelection)
        m_selectedPage.Set(wanted);
    m_selectedPage.Accept();

    WriteSdPageGeneric(m_selectedPage.GetInt());
    WriteSdPermanentData();
    WriteSdKeyLightGeneric(m_selectedPage.GetInt());
    panel.lampTest = m_sim->Get(LightsTest) != 0 && m_sdPanelPowered != 0 ? 1 : 0;
    if (m_inop != nullptr)
        m_inop->CountEntries();
}

// Returns true with page filled only for a new request that selects something; otherwise page is
// untouched and the caller keeps its selection.
bool EcamData::ReadSdRequestGeneric(int& page, int current)
{
    constexpr int kAllKeyGeneric = 15;
    // The latch takes every value, ignored ones included, before the filter below. That way a key
    // released to 0 and pressed again counts as new, which the second press relies on.
    m_requestLatch.Set(m_sim->Record(m_autoA320 ? EcamPanelA320 : EcamPanelGeneric).pageRequest);
    if (!m_requestLatch.Changed())
        return false;
    const int b = m_requestLatch.GetInt();
    if (b == -1 || b == 0 || b == 1 || b == 16 || b == 18 || b == 19)
        return false;
    // ALL steps through the table and wraps, so 17 leads to 128 and 128 to 2. Pressing the key of
    // the selected page gives the phase's page instead, such as 11 in phase 1.
    if (b == kAllKeyGeneric)
        page = SdTables::NextPage(current);
    else if (b == current)
        page = SdTables::PhaseDefaultGeneric(m_sim->Get(EcamFlightPhase));
    else
        page = b;
    return true;
}

void EcamData::WriteSdKeyLightGeneric(int genericId)
{
    constexpr int kKeyLightCommandGeneric = 16;
    EcamPanelExchange& panel = m_sim->Record(m_autoA320 ? EcamPanelA320 : EcamPanelGeneric);
    if (m_autoCommandMode && m_sdPanelPowered != 0) {
        panel.keyLight = kKeyLightCommandGeneric;
        m_lastLightPage = genericId;
        return;
    }
    if (genericId == m_lastLightPage)
        return;
    m_lastLightPage = genericId;
    const bool lit = (genericId >= 2 && genericId <= 14) || genericId == 17;
    panel.keyLight = static_cast<uint16_t>(m_sdPanelPowered != 0 && lit ? genericId : kNoKeyLight);
}

bool EcamData::ReadSdRequestA320(int& page, int current)
{
    m_requestLatch.Set(m_sim->Record(EcamPanelA320).pageRequest);
    if (!m_requestLatch.Changed())
        return false; // a held key acts once
    const int b = m_requestLatch.GetInt();
    if (SdTables::IsIgnoredRequestA320(b))
        return false;
    if (b == kAllKeyA320)
        page = SdTables::NextPage(current);
    else if (b == current)
        page = PhaseDefaultA320(); // a second press returns to automatic
    else
        page = b;
    return true;
}

int EcamData::StepStatusSubPage(int request)
{
    // A second press on STS in a phase without a page arrives as -1. With m_statusCopy[4] at 2,
    // such presses step the sub-page from 0 to 1 to 2 and STS stays selected; the next finds the
    // last sub-page, resets to 0 and lets -1 through as CRUISE. In a phase with its own page the
    // press leaves STATUS at once.
    if (PageCode() == kSdCodeStatus && m_statusSubPage != m_statusCopy[4] && (request == kNoPageA320 || request < 0)) {
        StepStatusSubPageOnce();
        return kStsA320;
    }
    m_statusSubPage = 0;
    return request;
}

void EcamData::StepStatusSubPageOnce()
{
    if (m_statusSubPage < m_statusCopy[4])
        ++m_statusSubPage;
}

void EcamData::WriteSdKeyLightA320(int pageCode)
{
    EcamPanelExchange& panel = m_sim->Record(EcamPanelA320);
    if (m_autoCommandMode && m_sdPanelPowered != 0) {
        panel.keyLight = kKeyLightCommandA320;
        m_lastLightPage = pageCode;
        return;
    }
    if (pageCode == m_lastLightPage)
        return;
    m_lastLightPage = pageCode;
    // The page code is mapped back to a panel id: 22 lights key 7, while the 28 of CRUISE has no
    // row and gives 99.
    panel.keyLight = static_cast<uint16_t>(m_sdPanelPowered != 0 ? SdTables::KeyLightA320(pageCode) : kNoKeyLight);
}

void EcamData::WriteSdPermanentData()
{
    StandardSdRecord& line = SdStandardData(*m_sim);
    double v = 0.0;
    // Air temperatures from the air data of bus 1: the first valid source.
    line.satStatus = m_bus1.GetSignalValue(kSigOat, &v, ARINC_DOUBLE) ? 0 : 1;
    line.sat = line.satStatus == 0 ? static_cast<float>(v) : 0.0f;
    v = 0.0;
    line.tatStatus = m_bus1.GetSignalValue(kSigTat, &v, ARINC_DOUBLE) ? 0 : 1;
    // The signal is in kelvin: 288.15 is written as 15.0.
    line.tat = line.tatStatus == 0 ? static_cast<float>(v - kKelvinOffset) : 0.0f;

    v = 0.0;
    const bool weightValid = m_bus3.GetSignalValue(kSigWeight, &v, ARINC_DOUBLE);
    // Truncated to whole tens: 64237 becomes 64230.
    line.grossWeight = weightValid ? static_cast<float>(static_cast<long long>(v / 10.0) * 10) : 0.0f;
    const int readStatus = weightValid ? 0 : 1;
    // Status 0 means usable. The A320 puts a silent kWbcUnit first, as 6, even when the read
    // succeeded; after that the fuel record must also show power and a fobCode of 1, or the status
    // is 1.
    if (!m_ctx.isA320) {
        line.grossWeightStatus = readStatus;
    } else if (!UnitAlive(m_bus3, kWbcUnit)) {
        line.grossWeightStatus = 6;
    } else {
        const FuelOutputRecord& fuel = m_sim->Record(FuelOutput);
        line.grossWeightStatus = fuel.fmuPowered != 0 && fuel.fobCode == 1 ? readStatus : 1;
    }

    v = 0.0;
    line.gwcgStatus = m_bus3.GetSignalValue(kSigCg, &v, ARINC_DOUBLE) ? 0 : 1;
    line.gwcg = line.gwcgStatus == 0 ? static_cast<float>(v) : 0.0f;
    WriteSdTime(line);
}

void EcamData::WriteSdTime(StandardSdRecord& line)
{
    // The clock sends the UTC seconds of the day as an int.
    int32_t seconds = 0;
    // Zero counts as no time. 45296 gives 12:34:56, and so does 131696, a day later. The fallback
    // writes 25 and 61, which no time of day can reach, and leaves the seconds as they were.
    if (UnitAlive(m_bus3, kClockUnit) && m_bus3.GetSignalValue(kClockSignal, &seconds, ARINC_INT32) && seconds > 0) {
        // UTC days are 86400 s long (no leap seconds): the time of day by
        // division, without the C library's time-zone lock of every step.
        const int32_t ofDay = seconds % 86400;
        line.hours = static_cast<uint8_t>(ofDay / 3600);
        line.minutes = static_cast<uint8_t>(ofDay / 60 % 60);
        line.seconds = static_cast<uint8_t>(ofDay % 60);
        return;
    }
    line.hours = 25;
    line.minutes = 61;
}
