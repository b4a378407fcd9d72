/*
 * Draws the menu of systems and turns a line key into the next page id. Update redraws the page
 * first, then lets the base class tell the entry type of the key, and for the two types registered
 * in the constructor looks the target up by key number. A key held down acts once, because
 * m_keyArmed returns only after an update without a key.
 */
#include "mcdu/pages_data/McduMenuPage.h"

namespace {

// Two strings per line-key row, the label line first: strings 0 and 1 belong to the row of L1 and
// R1, strings 10 and 11 to that of L6 and R6. Each holds 24 characters and a terminator.
constexpr char kBlock[12][25] = {
    "                        ", "<              NAV B/UP>", "                        ", "                        ",
    "                        ", "<CMS                    ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "<ATSU            RETURN>",
};

// Targets of the line keys: L1 the computer's start page, L3 CMS, L6 ATSU,
// R1 the page in development (NAV B/UP), R6 back to the page shown before.
constexpr McduPageId kTargets[CMcduBasePage::kLineKeys + 1] = {
    McduPageId::kAcStatus, McduPageId::kAcStatus, McduPageId::kAcStatus,     McduPageId::kCmsMenu,
    McduPageId::kAcStatus, McduPageId::kAcStatus, McduPageId::kAtsuDataLink, McduPageId::kInDevelopment,
    McduPageId::kAcStatus, McduPageId::kAcStatus, McduPageId::kAcStatus,     McduPageId::kAcStatus,
    McduPageId::kBack};

} // namespace

CMcduMenuPage::CMcduMenuPage()
    : CMcduBasePage("%Z% CMcduMenuPage Zelk_P_0010_92 McduMenuPage.cpp $Revision: 1.0 $",
                    "%Z% CMcduMenuPage Zelk_P_0010_92 McduMenuPage.h $Revision: 1.0 $")
{
    SetEntryType(McduKey::kL1, kEntryPagePrompt);
    SetEntryType(McduKey::kL3, kEntryPagePrompt);
    SetEntryType(McduKey::kL6, kEntryPagePrompt);
    SetEntryType(McduKey::kR1, kEntryPagePrompt);
    SetEntryType(McduKey::kR6, kEntryAlwaysToTarget);
}

CMcduMenuPage::~CMcduMenuPage() = default;

McduPageId CMcduMenuPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    SendTitle(Item("MCDU MENU", kMcduWhite, true, 0, 0));
    SendTextBlock(kBlock, kMcduWhite);
    SendText(Item("FMC", kMcduGreen, true, 0, 1));
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (m_keyArmed && (key == McduKey::kNone || IsLineSelectKey(key))) {
        // The type guards the lookup: a key of another type leaves the page as it is. The key's
        // number is the table index, so R6 picks element 12, kBack.
        const int type = DispatchLineSelectKey(key, nullptr);
        if (type == kEntryPagePrompt || type == kEntryAlwaysToTarget)
            next = kTargets[ToUnderlying(key)];
    }
    m_keyArmed = key == McduKey::kNone;
    return next;
}
