/*
 * Draws the seven STATUS sub-pages and moves between them. Update draws first and handles the key
 * afterwards, so a changed sub-page shows on the next call. m_subPage ties the parts together: it
 * picks the element, the page indicator and which prompts appear. The data base identifier is kept
 * at file level and is filled from the route manager's cycle during set-up.
 */
#include "mcdu/pages_data/StatusPage.h"

#include <cstdio>

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"

namespace {

struct Element {
    const char* Name;
    const char* PartNumber; // nullptr: the data base identifier
};

// Indexed by m_subPage. Entry 0 is blank because ShowSubPage draws the first sub-page by itself
// and returns before it reads the table.
constexpr Element kElements[CStatusPage::kSubPages] = {
    {"", ""},
    {"FMS SOFTWARE", "Zelk_005_01"},
    {"NAV DATA BASE", nullptr},
    {"FM AIRLINE CONFIG", "Zelk_005_03"},
    {"FM OPTIONS CONFIG", "Zelk_005_04"},
    {"PERF DATA BASE", "Zelk_005_05"},
    {"FLT TEST DB", "Zelk_005_06"},
};

constexpr char kBlock[12][25] = {
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "<A/C STATUS             ", "                        ", "                        ",
};

constexpr McduKey kStatusKey = McduKey::kL5;
constexpr McduKey kPrevKey = McduKey::kL6;
constexpr McduKey kNextKey = McduKey::kR6;

// The data base identifier shared by every STATUS page: 9 characters.
char s_dataBaseIdent[10] = "AB2040001";

} // namespace

CStatusPage::CStatusPage()
    : CMcduBasePage("%Z% CStatusPage Zelk_P_0010_91 StatusPage.cpp $Revision: 1.0 $",
                    "%Z% CStatusPage Zelk_P_0010_91 StatusPage.h $Revision: 1.0 $")
{
    SetEntryType(kNextKey, kEntryAlwaysToTarget);
}

CStatusPage::~CStatusPage() = default;

// Goes back to the first sub-page only. m_isSetUp is left alone here, so this call by itself does
// not make Update read the cycle again.
void CStatusPage::ReInitialise()
{
    m_subPage = 0;
}

void CStatusPage::ShowTitle()
{
    SendTitle(Item("P/N XLOAD", kMcduWhite, true, 0, 0));
    char indicator[8];
    // The index counts from 0 and the display from 1: m_subPage 2 reads "3/7".
    if (m_subPage >= 0 && m_subPage < kSubPages)
        std::snprintf(indicator, sizeof indicator, "%d/%d", m_subPage + 1, kSubPages);
    else
        CopyText(indicator, "---", sizeof indicator);
    SendTitleText(Item(indicator, kMcduWhite, false, 0, 19));
}

void CStatusPage::ShowBlock()
{
    SendTextBlock(kBlock, kMcduWhite);
}

void CStatusPage::ShowPrompts()
{
    // Both prompts use the same limits as the key tests in Update, so a prompt appears just where
    // its key can move the page.
    if (m_subPage > 0)
        SendText(Item("<PREV PAGE", kMcduWhite, true, 5, 0));
    if (m_subPage < kSubPages - 1)
        SendText(Item("NEXT PAGE>", kMcduWhite, true, 5, 14));
}

void CStatusPage::ShowSubPage()
{
    if (m_subPage == 0) {
        SendText(Item("FMS 1 UPDATE", kMcduWhite, false, 0, 0, true));
        return;
    }
    // Keeps the index inside kElements before the reference is taken.
    if (m_subPage < 0 || m_subPage >= kSubPages)
        return;
    const Element& e = kElements[m_subPage];
    // Both computers show this one part number, in rows 1 and 2.
    const char* partNumber = e.PartNumber ? e.PartNumber : s_dataBaseIdent;
    SendText(Item(e.Name, kMcduWhite, true, 0, 0));
    SendText(Item(partNumber, kMcduGreen, true, 1, 0));
    SendText(Item(partNumber, kMcduGreen, true, 2, 0));
    SendText(Item(" ELEMENT", kMcduWhite, false, 0, 0, true));
    SendText(Item(" FMS 1 P/N", kMcduWhite, false, 1, 0, true));
    SendText(Item(" FMS 2 P/N", kMcduWhite, false, 2, 0, true));
}

McduPageId CStatusPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    ShowTitle();
    ShowBlock();
    ShowPrompts();
    ShowSubPage();
    if (!m_isSetUp) {
        const char* cycle = m_routeManager ? m_routeManager->GetNavDataBaseCycle() : nullptr;
        // Without a route manager or a cycle the built-in identifier stays.
        if (cycle)
            CopyText(s_dataBaseIdent, cycle, sizeof s_dataBaseIdent);
        m_isSetUp = true;
    }
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (key == kStatusKey && m_keyArmed)
        next = McduPageId::kAcStatus;
    else if (key == kPrevKey && m_subPage > 0)
        --m_subPage;
    else if (key == kNextKey && m_subPage < kSubPages - 1)
        ++m_subPage;
    // L5 leaves the page only if this is set, so after a call with a key, one without any must
    // come first.
    m_keyArmed = key == McduKey::kNone;
    return next;
}
