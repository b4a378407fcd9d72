/*
 * Draws the two screens of the data index and leads from their line select keys to the data pages.
 * Unlike the ACARS screens, each is a page with its own id, and the arrow keys move between them
 * through the same target table as the prompts. The constructors give the keys their types; the
 * targets are filled in once, by the first Update that has a sim block, and HandleKeyEntry then
 * picks the next page from them.
 */
#include "mcdu/pages_data/DataIndexPages.h"

namespace {

// The rows beside the keys hold just the arrows; ShowPageData writes the green names next to them.
constexpr char kIndex1Block[12][25] = {
    "POSITION                ", "<                       ", "IRS                     ", "<                       ",
    "GPS                     ", "<                       ", "                        ", "<                       ",
    "CLOSEST                 ", "<                       ", "EQUITIME           PRINT", "<                      >",
};

constexpr char kIndex2Block[12][25] = {
    "                  STORED", "<WAYPOINTS    WAYPOINTS>", "                  STORED", "<NAVAIDS        NAVAIDS>",
    "                  STORED", "<RUNWAYS        RUNWAYS>", "                  STORED", "<ROUTES          ROUTES>",
    "                        ", "                        ", "                        ", "                        ",
};

} // namespace

CDataPage::CDataPage()
    : CMcduBasePage("%Z% CDataPage Zelk_P_0010_61 DataIndexPages.cpp $Revision: 1.0 $",
                    "%Z% CDataPage Zelk_P_0010_61 DataIndexPages.h $Revision: 1.0 $")
{
    // L4 gets the prompt type along with the others, although SetUpPage gives it no target.
    for (int row = 0; row < 6; ++row)
        SetEntryType(LeftKey(row), kEntryPagePrompt);
    SetEntryType(McduKey::kR6, kEntryPagePrompt);
}

CDataPage::~CDataPage() = default;

void CDataPage::SetUpPage()
{
    // L4 (A/C STATUS) has no target.
    SetTarget(McduKey::kL1, McduPageId::kPositionMonitor);
    SetTarget(McduKey::kL2, McduPageId::kIrsMonitor);
    SetTarget(McduKey::kL3, McduPageId::kGpsMonitor);
    SetTarget(McduKey::kL5, McduPageId::kNearestAirports);
    SetTarget(McduKey::kL6, McduPageId::kEquiTimePoint);
    SetTarget(McduKey::kR6, McduPageId::kPrint);
    SetTarget(McduKey::kArrowRight, McduPageId::kDataIndex2);
    m_isSetUp = true;
}

void CDataPage::ShowPageData()
{
    const char* texts[6] = {"MONITOR", "IRS", "GPS", "A/C STATUS", "AIRPORTS", "POINT"};
    // Names start at column 1, right after the arrow. FUNCTION in the last row fills columns 15 to
    // 22, up to the > in column 23.
    for (int row = 0; row < 6; ++row)
        SendText(Item(texts[row], kMcduGreen, true, row, 1));
    SendText(Item("FUNCTION", kMcduGreen, true, 5, 15));
}

McduPageId CDataPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    // Must come before HandleKeyEntry, which reads the targets set there. m_isSetUp keeps later
    // calls from filling them again.
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item("DATA INDEX   1/2", kMcduWhite, true, 0, 0));
    SendTitleArrow(1, kMcduWhite);
    SendTextBlock(kIndex1Block, kMcduWhite);
    ShowPageData();
    TakeScratchpad(scratchpad);
    const McduPageId next = m_keyArmed ? HandleKeyEntry(key, Destinations(), Targets(), currentPageId) : currentPageId;
    // The flag belongs to this page alone. After a key has led away, the page is still disarmed on
    // return until a call comes without a key.
    m_keyArmed = key == McduKey::kNone;
    return next;
}

CData2Page::CData2Page()
    : CMcduBasePage("%Z% CData2Page Zelk_P_0010_61 DataIndexPages.cpp $Revision: 1.0 $",
                    "%Z% CData2Page Zelk_P_0010_61 DataIndexPages.h $Revision: 1.0 $")
{
    for (int row = 0; row < 4; ++row) {
        SetEntryType(LeftKey(row), kEntryPagePrompt);
        SetEntryType(RightKey(row), kEntryPagePrompt);
    }
}

CData2Page::~CData2Page() = default;

void CData2Page::SetUpPage()
{
    SetTarget(McduKey::kL1, McduPageId::kWaypointData);
    SetTarget(McduKey::kL2, McduPageId::kNavaidData);
    SetTarget(McduKey::kL3, McduPageId::kRunwayData);
    SetTarget(McduKey::kL4, McduPageId::kRouteData);
    // The stored waypoints, navaids, runways and routes all lead to the NO FUNCTION page. The loop
    // runs before the two R1 flags are cleared below, so the clearing has the last word for R1.
    for (int row = 0; row < 4; ++row)
        SetTarget(RightKey(row), McduPageId::kNoFunction);
    SetTarget(McduKey::kArrowLeft, McduPageId::kDataIndex);
    // R1 stays without function, as on every table-driven index page.
    SetTargetFlag(McduKey::kR1, false);
    SetEntryFlag(McduKey::kR1, false);
    m_isSetUp = true;
}

void CData2Page::ShowPageData()
{
    // The block already holds these arrows, but it is sent with green as its second colour.
    // Drawing them again in white at both ends of the row, columns 0 and 23, must therefore follow
    // SendTextBlock.
    for (int row = 0; row < 4; ++row) {
        SendText(Item("<", kMcduWhite, true, row, 0));
        SendText(Item(">", kMcduWhite, true, row, 23));
    }
}

McduPageId CData2Page::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item("DATA INDEX 2/2", kMcduWhite, true, 0, 0));
    SendTitleArrow(0, kMcduWhite);
    SendTextBlock(kIndex2Block, kMcduWhite, kMcduGreen);
    ShowPageData();
    TakeScratchpad(scratchpad);
    // While the key is not armed the handler is not called at all and the page stays.
    const McduPageId next = m_keyArmed ? HandleKeyEntry(key, Destinations(), Targets(), currentPageId) : currentPageId;
    m_keyArmed = key == McduKey::kNone;
    return next;
}
