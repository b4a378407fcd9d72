#include "mcdu/pages_data/DataIndexPages.h"

namespace {

constexpr int kLeftArrow = 15;
constexpr int kRightArrow = 16;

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
    for (int key = 1; key <= 6; ++key)
        SetEntryType(key, kEntryPagePrompt);
    SetEntryType(12, kEntryPagePrompt);
}

CDataPage::~CDataPage() = default;

void CDataPage::SetUpPage()
{
    // L4 (A/C STATUS) has no target.
    m_targets[1] = 32;
    m_targets[2] = 30;
    m_targets[3] = 65;
    m_targets[5] = 16;
    m_targets[6] = 59;
    m_targets[12] = 60;
    m_targets[kRightArrow] = 29;
    m_isSetUp = true;
}

void CDataPage::ShowPageData()
{
    const char* texts[6] = {"MONITOR", "IRS", "GPS", "A/C STATUS", "AIRPORTS", "POINT"};
    for (int row = 0; row < 6; ++row)
        SendText(Item(texts[row], kMcduGreen, true, row, 1));
    SendText(Item("FUNCTION", kMcduGreen, true, 5, 15));
}

int CDataPage::Update(int key, const char* scratchpad, int currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item("DATA INDEX   1/2", kMcduWhite, true, 0, 0));
    SendTitleArrow(1, kMcduWhite);
    SendTextBlock(kIndex1Block, kMcduWhite);
    ShowPageData();
    TakeScratchpad(scratchpad);
    const int next = m_keyArmed ? HandleKeyEntry(key, m_destinations, m_targets, currentPageId) : currentPageId;
    m_keyArmed = key == 0;
    return next;
}

CData2Page::CData2Page()
    : CMcduBasePage("%Z% CData2Page Zelk_P_0010_61 DataIndexPages.cpp $Revision: 1.0 $",
                    "%Z% CData2Page Zelk_P_0010_61 DataIndexPages.h $Revision: 1.0 $")
{
    for (int key = 1; key <= 4; ++key) {
        SetEntryType(key, kEntryPagePrompt);
        SetEntryType(key + 6, kEntryPagePrompt);
    }
}

CData2Page::~CData2Page() = default;

void CData2Page::SetUpPage()
{
    m_targets[1] = 15;
    m_targets[2] = 38;
    m_targets[3] = 39;
    m_targets[4] = 40;
    for (int key = 7; key <= 10; ++key)
        m_targets[key] = 41;
    m_targets[kLeftArrow] = 14;
    // R1 stays without function, as on every table-driven index page.
    SetKeyFlag(7, false);
    SetKeyFlag(kKeys + 7, false);
    m_isSetUp = true;
}

void CData2Page::ShowPageData()
{
    for (int row = 0; row < 4; ++row) {
        SendText(Item("<", kMcduWhite, true, row, 0));
        SendText(Item(">", kMcduWhite, true, row, 23));
    }
}

int CData2Page::Update(int key, const char* scratchpad, int currentPageId)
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
    const int next = m_keyArmed ? HandleKeyEntry(key, m_destinations, m_targets, currentPageId) : currentPageId;
    m_keyArmed = key == 0;
    return next;
}
