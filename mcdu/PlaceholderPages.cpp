// The three placeholder pages share one source: each is a title and a block.
#include "mcdu/McduPage.h"
#include "mcdu/NoFunctionPage.h"
#include "mcdu/NotYetDonePage.h"

#include "foundation/TextFunctions.h"

namespace {

// Each row holds up to 24 characters and the terminator; a longer literal does not compile. Row 11
// is the line beside LSK 6, so its RETURN> belongs to R6, the key held in kReturnKey.
constexpr char kNoFunctionLines[12][25] = {
    "                        ", "                        ", " FUNCTION NOT AVAILABLE ", "                        ",
    "    AT THIS VERSION     ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                 RETURN>",
};

constexpr char kNotYetDoneLines[12][25] = {
    "                        ", "                        ", "  SORRY PAGE IS UNDER   ", "                        ",
    "      DEVLEOPMENT       ", "                        ", "                        ", "                        ",
    "WHATCH THIS SPACE THOUGH", "                        ", "                        ", "                 RETURN>",
};

// The pattern names its own rows: LSK n stands at index 2n - 1 and the line above it at 2n - 2, so
// LSK 4 is index 7 and its upper line index 6.
constexpr char kTestLines[12][25] = {
    "0---  above line 1 ----3", "<12345678 LSK 1 6789012>", "----  abo9012345e 2 ----", "<XXXXXXXX LSK 2 XXXXXXX>",
    "----  above line 3 -----", "<XXXXXXXX LSK 3 XXXXXXX>", "----  above line 4 -----", "<XXXXXXXX LSK 4 XXXXXXX>",
    "----  above line 5 -----", "<XXXXXXXX LSK 5 XXXXXXX>", "----  above line 6 -----", "<XXXXXXXX LSK 6 XXXXXXX>",
};

McduTextItem Title(const char* text, uint8_t colour)
{
    // The braces give the fields not set below their defaults, so a caller chooses just the text
    // and the colour.
    McduTextItem item{};
    CopyText(item.Text, text, sizeof item.Text);
    item.Colour = colour;
    item.Large = 1;
    return item;
}

constexpr McduKey kReturnKey = McduKey::kR6;

} // namespace

CNoFunctionPage::CNoFunctionPage()
    : CMcduBasePage("%Z% CNoFunctionPage Zelk_P_0010_93 PlaceholderPages.cpp $Revision: 1.0 $",
                    "%Z% CNoFunctionPage Zelk_P_0010_93 NoFunctionPage.h $Revision: 1.0 $")
{
    // Update leaves the page only when the dispatch reports this type, so the type set here and
    // the test there must change together.
    SetEntryType(kReturnKey, kEntryAlwaysToTarget);
}

CNoFunctionPage::~CNoFunctionPage() = default;

McduPageId CNoFunctionPage::Update(McduKey key, const char*, McduPageId currentPageId)
{
    SendTitle(Title("NO FUNCTION", kMcduMagenta));
    SendTextBlock(kNoFunctionLines, kMcduMagenta);
    McduPageId next = currentPageId;
    // An idle call goes through the dispatch as well; a key that is neither kNone nor a line
    // select key does not.
    const bool lineKey = key == McduKey::kNone || IsLineSelectKey(key);
    if (m_keyArmed && lineKey && DispatchLineSelectKey(key, nullptr) == kEntryAlwaysToTarget)
        next = McduPageId::kBack;
    // Set after the test, and armed again only by a call without a key. The calls kNone, R6, R6
    // give kBack for the first R6 and the current page for the second, so a held key acts once.
    m_keyArmed = key == McduKey::kNone;
    return next;
}

CNotYetDonePage::CNotYetDonePage()
    : CMcduBasePage("%Z% CNotYetDonePage Zelk_P_0010_93 PlaceholderPages.cpp $Revision: 1.0 $",
                    "%Z% CNotYetDonePage Zelk_P_0010_93 NotYetDonePage.h $Revision: 1.0 $")
{
    SetEntryType(kReturnKey, kEntryAlwaysToTarget);
}

CNotYetDonePage::~CNotYetDonePage() = default;

// The key handling repeats that of CNoFunctionPage::Update with this page's own arm flag, so a
// change to one usually belongs in both.
McduPageId CNotYetDonePage::Update(McduKey key, const char*, McduPageId currentPageId)
{
    SendTitle(Title("IN DEVELOPMENT", kMcduRed));
    SendTextBlock(kNotYetDoneLines, kMcduYellow);
    McduPageId next = currentPageId;
    const bool lineKey = key == McduKey::kNone || IsLineSelectKey(key);
    if (m_keyArmed && lineKey && DispatchLineSelectKey(key, nullptr) == kEntryAlwaysToTarget)
        next = McduPageId::kBack;
    m_keyArmed = key == McduKey::kNone;
    return next;
}

CMcduPage::CMcduPage()
    : CMcduBasePage("%Z% CMcduPage Zelk_P_0010_93 PlaceholderPages.cpp $Revision: 1.0 $",
                    "%Z% CMcduPage Zelk_P_0010_93 McduPage.h $Revision: 1.0 $")
{}

CMcduPage::~CMcduPage() = default;

McduPageId CMcduPage::Update(McduPageId currentPageId)
{
    // The page takes no key, so it cannot ask for another page itself and hands the current id
    // straight back.
    SendTextBlock(kTestLines, kMcduWhite);
    return currentPageId;
}
