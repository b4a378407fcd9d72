#include "mcdu/pages_data/McduMenuPage.h"

namespace {

constexpr char kBlock[12][25] = {
    "                        ", "<              NAV B/UP>", "                        ", "                        ",
    "                        ", "<CMS                    ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "<ATSU            RETURN>",
};

// Targets of the line keys: L1 the computer's start page, L3 CMS, L6 ATSU,
// R1 the page in development (NAV B/UP), R6 back to the page shown before.
constexpr int kTargets[CMcduBasePage::kLineKeys + 1] = {0, 0, 0, 10, 0, 0, 9, 11, 0, 0, 0, 0, 1};

} // namespace

CMcduMenuPage::CMcduMenuPage()
    : CMcduBasePage("%Z% CMcduMenuPage Zelk_P_0010_92 McduMenuPage.cpp $Revision: 1.0 $",
                    "%Z% CMcduMenuPage Zelk_P_0010_92 McduMenuPage.h $Revision: 1.0 $")
{
    SetEntryType(1, kEntryPagePrompt);
    SetEntryType(3, kEntryPagePrompt);
    SetEntryType(6, kEntryPagePrompt);
    SetEntryType(7, kEntryPagePrompt);
    SetEntryType(12, kEntryAlwaysToTarget);
}

CMcduMenuPage::~CMcduMenuPage() = default;

int CMcduMenuPage::Update(int key, const char* scratchpad, int currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    SendTitle(Item("MCDU MENU", kMcduWhite, true, 0, 0));
    SendTextBlock(kBlock, kMcduWhite);
    SendText(Item("FMC", kMcduGreen, true, 0, 1));
    TakeScratchpad(scratchpad);
    int next = currentPageId;
    if (m_keyArmed && key >= 0 && key <= kLineKeys) {
        const int type = DispatchLineSelectKey(key, nullptr);
        if (type == kEntryPagePrompt || type == kEntryAlwaysToTarget)
            next = kTargets[key];
    }
    m_keyArmed = key == 0;
    return next;
}
