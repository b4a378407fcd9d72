/*
 * Shows aircraft, engine and navigation data base, and lets the pilot exchange the two data base
 * periods. The first complete Update picks the active period from the simulation date; later ones
 * keep it, so a swap is not undone. Each Update draws the page and then handles the key, so a swap
 * shows on the next call. Drawing also copies the active period's text into the shared FMC data
 * for other users.
 */
#include "mcdu/pages_data/TopPage.h"

#include <cstring>
#include <ctime>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

namespace {

// Only the end is stored as numbers. The start follows from the entry before, so the table must
// stay in date order and end on 31 December.
struct Period {
    const char* Text;
    int LastMonth; // 1..12
    int LastDay;
};

// Each period runs from the day after the previous one's last day.
constexpr Period kPeriodTable[CTopPage::kPeriods] = {
    {"01JAN-03MAR", 3, 3},  {"04MAR-08JUN", 6, 8},   {"09JUN-15AUG", 8, 15},
    {"16AUG-01NOV", 11, 1}, {"02NOV-31DEC", 12, 31},
};

constexpr char kBlock[12][25] = {
    " ENG                    ", "                        ", " ACTIVE NAV DATA BASE   ", "                        ",
    " SECOND NAV DATA BASE   ", "                        ", "                 STORED ", "                        ",
    "                        ", "                        ", "PERF FACTOR     SOFTWARE", "                        ",
};

// L3 stands beside row 2, where the second data base is drawn.
constexpr McduKey kSwapKey = McduKey::kL3;
constexpr McduKey kStatusKey = McduKey::kR6;

const char* EngineName(int type)
{
    switch (type) {
    case 0: return "TRENT-721";
    case 2: return "PW4164";
    case 4: return "V2500";
    case 5: return "CFM-56B";
    case 6: return "PW6100";
    // Every code not listed above, 1 and 3 among them, gets this name.
    default: return "CF6-80E1";
    }
}

const char* AircraftName(int type)
{
    switch (type) {
    case 5: return "A340-200";
    case 6: return "A340-100";
    case 7: return "A330-100";
    case 8: return "A330-200";
    case 9: return "A330-300";
    case 10:
    case 13: return "A320-100";
    case 11: return "A321-200";
    case 12: return "A319-200";
    default: return "XXX-XXX";
    }
}

} // namespace

CTopPage::CTopPage()
    : CMcduBasePage("%Z% CTopPage Zelk_P_0010_90 TopPage.cpp $Revision: 1.0 $",
                    "%Z% CTopPage Zelk_P_0010_90 TopPage.h $Revision: 1.0 $")
{}

CTopPage::~CTopPage() = default;

// An index outside the table gives an empty text, not a null pointer, so callers can copy the
// result directly.
const char* CTopPage::PeriodText(int index)
{
    return index >= 0 && index < kPeriods ? kPeriodTable[index].Text : "";
}

// The simulation date is the block's calendar seconds, read as UTC so that
// the page shows the same period on every host.
void CTopPage::SelectDataBasePeriods()
{
    const time_t seconds = m_simBlock->Get(UniversalTime);
    std::tm date{};
    // Stays 0, the January period, if the date cannot be converted.
    int period = 0;
    if (gmtime_r(&seconds, &date) != nullptr) {
        const int month = date.tm_mon + 1;
        const int day = date.tm_mday;
        // Steps on while the date lies after the period's last day. For 9 June, entry 0 ends in
        // March and entry 1 on 8 June, so both are passed and entry 2, "09JUN-15AUG", is chosen.
        // The first test stops at the last entry.
        while (period < kPeriods - 1 &&
               (month > kPeriodTable[period].LastMonth ||
                (month == kPeriodTable[period].LastMonth && day > kPeriodTable[period].LastDay)))
            ++period;
    }
    m_activePeriod = period;
    // The period that follows, with the last one wrapping round to the first: 4 gives 0.
    m_secondPeriod = (period + 1) % kPeriods;
    m_periodsSetUp = true;
}

void CTopPage::ShowTitle()
{
    SendTitle(Item(AircraftName(GetAircraftTypeCode()), kMcduWhite, true, 0, 0));
}

void CTopPage::ShowBlock()
{
    SendTextBlock(kBlock, kMcduWhite);
}

void CTopPage::ShowPageData()
{
    SendText(Item(EngineName(m_simBlock->Get(EngineType)), kMcduGreen, true, 0, 0));
    const char* cycle = m_routeManager ? m_routeManager->GetNavDataBaseCycle() : "";
    char text[25];
    CopyText(text, cycle ? cycle : "", sizeof text);
    const int length = static_cast<int>(std::strlen(text));
    // Right-aligned on the 24-column line: a cycle of 9 characters starts at column 15. Without a
    // cycle nothing is sent.
    if (length > 0)
        SendText(Item(text, kMcduGreen, true, 1, 24 - length));
    SendText(Item("-0.5", kMcduCyan, false, 5, 1));
    if (m_fmcSharedData->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Preflight)) {
        SendText(Item("STATUS/XLOAD", kMcduGreen, true, 5, 11));
        SendText(Item(">", kMcduWhite, true, 5, 23));
    }
    ShowDataBasePeriods();
}

void CTopPage::ShowDataBasePeriods()
{
    SendText(Item(PeriodText(m_activePeriod), kMcduCyan, true, 1, 1));
    char second[25];
    // The sign takes the first byte, so the period text gets one byte less of room.
    second[0] = '{';
    CopyText(second + 1, PeriodText(m_secondPeriod), sizeof second - 1);
    SendText(Item(second, kMcduCyan, false, 2, 0));
    // Written on every draw, so the shared data follows a swap at the next Update.
    CopyText(m_fmcSharedData->NavDataBasePeriod, PeriodText(m_activePeriod), sizeof m_fmcSharedData->NavDataBasePeriod);
}

void CTopPage::SwapDataBases()
{
    const int active = m_activePeriod;
    m_activePeriod = m_secondPeriod;
    m_secondPeriod = active;
}

McduPageId CTopPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    // The drawing methods use both pointers without a further test.
    if (!m_simBlock || !m_fmcSharedData)
        return currentPageId;
    if (!m_periodsSetUp)
        SelectDataBasePeriods();
    ShowTitle();
    ShowBlock();
    ShowPageData();
    TakeScratchpad(scratchpad);
    if (key == kSwapKey)
        SwapDataBases();
    return key == kStatusKey ? McduPageId::kStatus : currentPageId;
}
