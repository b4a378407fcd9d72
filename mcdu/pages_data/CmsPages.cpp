/*
 * Draws the datalink and maintenance pages and turns their line select keys into page ids. Most
 * pages only hand a title, a text block and a prompt table to CFixedMenuPage, whose Update draws
 * them, calls the page's ShowData for live values and then looks up the pressed key. ShowData also
 * takes the arrow keys, for scrolling or for stepping through waypoints. The ACARS page has its
 * own Update, because it switches between two screens under one page id. In both Updates a key
 * counts only after a call without a key, so a held key acts once.
 */
#include "mcdu/pages_data/CmsPages.h"

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"
#include "simdata/FlightModelFields.h"

namespace {

// One full row of 24 blanks. The macro serves the blocks below and is undefined after the last of
// them.
#define KESTRO_BLANK "                        "

constexpr char kAtsuBlock[12][25] = {
    KESTRO_BLANK, KESTRO_BLANK,
    KESTRO_BLANK, KESTRO_BLANK,
    KESTRO_BLANK, KESTRO_BLANK,
    KESTRO_BLANK, KESTRO_BLANK,
    KESTRO_BLANK, "          SAVE FLT PLAN>",
    KESTRO_BLANK, "                   COMM>",
};
// R5 and R6 stand beside block rows 9 and 11, where the two texts with > are. Moving a text to
// another row means changing its key here too.
constexpr CFixedMenuPage::Prompt kAtsuPrompts[] = {{McduKey::kR5, McduPageId::kFltPlanSave},
                                                   {McduKey::kR6, McduPageId::kCommMenu}};

constexpr char kCmsBlock[12][25] = {
    KESTRO_BLANK, "<FLT STATE              ",
    KESTRO_BLANK, "<FMGS STATE             ",
    KESTRO_BLANK, "<WAYPOINTS IN FLT PLAN  ",
    KESTRO_BLANK, "<MASS VALUES            ",
    KESTRO_BLANK, KESTRO_BLANK,
    KESTRO_BLANK, KESTRO_BLANK,
};
constexpr CFixedMenuPage::Prompt kCmsPrompts[] = {{McduKey::kL1, McduPageId::kCmsFlightData},
                                                  {McduKey::kL2, McduPageId::kCmsRouteInfo},
                                                  {McduKey::kL3, McduPageId::kCmsWaypoint},
                                                  {McduKey::kL4, McduPageId::kCmsMassData}};

// Holds just the arrows and the small upper lines; CCommPage::ShowData writes the large texts
// between the arrows.
constexpr char kCommBlock[12][25] = {
    "COMM                COMM",
    "<                      >",
    "                 COMPANY",
    "                       >",
    "VHF 3                   ",
    "<                       ",
    KESTRO_BLANK,
    "                       >",
    KESTRO_BLANK,
    KESTRO_BLANK,
    "RETURN TO               ",
    "<                       ",
};
constexpr CFixedMenuPage::Prompt kCommPrompts[] = {{McduKey::kR6, McduPageId::kCommMenu}};

constexpr char kReturnBlock[12][25] = {
    KESTRO_BLANK, KESTRO_BLANK, KESTRO_BLANK, KESTRO_BLANK, KESTRO_BLANK, KESTRO_BLANK,
    KESTRO_BLANK, KESTRO_BLANK, KESTRO_BLANK, KESTRO_BLANK, KESTRO_BLANK, "<RETURN                 ",
};
// Shared by the four data pages. RETURN takes the line beside L6, which is why those pages draw
// their lists in rows 0 to 4 only.
constexpr CFixedMenuPage::Prompt kReturnToCms[] = {{McduKey::kL6, McduPageId::kCmsMenu}};

constexpr char kAcarsBlock[12][25] = {
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    KESTRO_BLANK,
    "                  PRINT ",
    "<RETURN        FUNCTION>",
};

#undef KESTRO_BLANK

// Moves one step for an up or down arrow and holds the result within 0 to max; other keys change
// nothing. With max 4, a down arrow at 4 gives 5 and is cut back to 4.
int LimitScroll(int scroll, McduKey key, int max)
{
    if (key == McduKey::kArrowDown)
        ++scroll;
    else if (key == McduKey::kArrowUp)
        --scroll;
    return scroll < 0 ? 0 : (scroll > max ? max : scroll);
}

} // namespace

// Keeps the pointers and copies nothing, so title, block and prompt table must live as long as the
// page. The pages here pass string literals and file-level constants. promptCount must match the
// table, since both loops over it rely on the count.
CFixedMenuPage::CFixedMenuPage(const char* cppIdent, const char* hIdent, const char* title, const char (*block)[25],
                               const Prompt* prompts, int promptCount)
    : CMcduBasePage(cppIdent, hIdent), m_title(title), m_block(block), m_prompts(prompts), m_promptCount(promptCount)
{
    for (int i = 0; i < promptCount; ++i)
        SetEntryType(prompts[i].Key, kEntryPagePrompt);
}

McduPageId CFixedMenuPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    // Checked before any drawing, since ShowData of the derived pages reads both blocks without a
    // test of its own.
    if (!m_simBlock || !m_fmcSharedData)
        return currentPageId;
    SendTitle(Item(m_title, kMcduWhite, true, 0, 0));
    SendTextBlock(m_block, kMcduWhite);
    // Comes after the block so that the live texts are drawn on top of its blanks. A key that is
    // not armed is passed as kNone: the values are still refreshed, but a held arrow does not
    // scroll on.
    ShowData(m_keyArmed ? key : McduKey::kNone);
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (m_keyArmed && (key == McduKey::kNone || IsLineSelectKey(key))) {
        const int type = DispatchLineSelectKey(key, nullptr);
        if (type == kEntryPagePrompt || type == kEntryAlwaysToTarget) {
            // The fallback for a key whose type asks for a page change but which is not in the
            // prompt table. The loop runs to the end, so if a key were listed twice the later
            // entry would win.
            next = McduPageId::kAcStatus;
            for (int i = 0; i < m_promptCount; ++i)
                if (m_prompts[i].Key == key)
                    next = m_prompts[i].Target;
        }
    }
    // Written after both uses of the flag above. A press clears it and the next call with kNone
    // sets it again.
    m_keyArmed = key == McduKey::kNone;
    // Raised on each call that gets past the guard, not just when the list moves.
    if (m_raisesScrollFlag)
        m_fmcSharedData->ScreenFlag[m_side] = true;
    return next;
}

CAtsuPage::CAtsuPage()
    : CFixedMenuPage("%Z% CAtsuPage Zelk_P_0010_80 CmsPages.cpp $Revision: 1.0 $",
                     "%Z% CAtsuPage Zelk_P_0010_80 CmsPages.h $Revision: 1.0 $", "ATSU DATA LINK", kAtsuBlock,
                     kAtsuPrompts, 2)
{}

CCmsPage::CCmsPage()
    : CFixedMenuPage("%Z% CCmsPage Zelk_P_0010_80 CmsPages.cpp $Revision: 1.0 $",
                     "%Z% CCmsPage Zelk_P_0010_80 CmsPages.h $Revision: 1.0 $", "CMS MENUE", kCmsBlock, kCmsPrompts, 4)
{}

CCommPage::CCommPage()
    : CFixedMenuPage("%Z% CCommPage Zelk_P_0010_80 CmsPages.cpp $Revision: 1.0 $",
                     "%Z% CCommPage Zelk_P_0010_80 CmsPages.h $Revision: 1.0 $", "COMM MENU", kCommBlock, kCommPrompts,
                     1)
{}

void CCommPage::ShowData(McduKey)
{
    // Each text fits between the arrows in columns 0 and 23: left texts start at column 1 and
    // right texts end at column 22. STATUS has six letters and so starts at 17, MAINTENANCE has
    // eleven and starts at 12.
    SendText(Item("INIT", kMcduGreen, true, 0, 1));
    SendText(Item("STATUS", kMcduGreen, true, 0, 17));
    SendText(Item("CALL", kMcduGreen, true, 1, 19));
    SendText(Item("CONTROL", kMcduGreen, true, 2, 1));
    SendText(Item("MAINTENANCE", kMcduGreen, true, 3, 12));
    SendText(Item("ATSU DLK", kMcduGreen, true, 5, 1));
}

CCmsFltPage::CCmsFltPage()
    : CFixedMenuPage("%Z% CCmsFltPage Zelk_P_0010_80 CmsPages.cpp $Revision: 1.0 $",
                     "%Z% CCmsFltPage Zelk_P_0010_80 CmsPages.h $Revision: 1.0 $", "CMS FLIGHT DATA", kReturnBlock,
                     kReturnToCms, 1)
{
    m_raisesScrollFlag = true;
}

void CCmsFltPage::ShowData(McduKey key)
{
    m_scroll = LimitScroll(m_scroll, key, 4);
    const char* names[2] = {"VTAS", "ALT"};
    // The speed and altitude are converted from metres per second and metres to knots and feet for
    // display. The order must match names, as one index serves both arrays.
    const double values[2] = {m_simBlock->Get(TrueAirspeed) * kKnotsPerMetrePerSecond,
                              m_simBlock->Get(Altitude) * kFeetPerMetre};
    for (int item = 0; item < 2; ++item) {
        // The row is the item's place after scrolling. At scroll 1, VTAS gets row -1 and is
        // skipped, while ALT moves up to row 0.
        const int row = item - m_scroll;
        if (row < 0 || row > 4)
            continue;
        char text[25];
        FormatText(text, sizeof text, "%6.3f", values[item]);
        SendText(Item(names[item], kMcduCyan, false, row, 0));
        SendText(Item(text, kMcduGreen, true, row, 10));
    }
}

CCmsFmgsPage::CCmsFmgsPage()
    : CFixedMenuPage("%Z% CCmsFmgsPage Zelk_P_0010_80 CmsPages.cpp $Revision: 1.0 $",
                     "%Z% CCmsFmgsPage Zelk_P_0010_80 CmsPages.h $Revision: 1.0 $", "ROUTE INFO", kReturnBlock,
                     kReturnToCms, 1)
{
    m_raisesScrollFlag = true;
}

// The first range holding the slot: departure, en route, arrival, approach,
// missed approach, alternate; red when none does.
uint8_t CCmsFmgsPage::SegmentColour(int slot) const
{
    struct RangeColour {
        int Range;
        uint8_t Colour;
    };
    // The order decides when ranges overlap. If departure ends at slot 5 and en route starts
    // there, slot 5 is white, because departure is tried first.
    constexpr RangeColour kColours[] = {{kRangeDeparture, kMcduWhite},     {kRangeEnRoute, kMcduGreen},
                                        {kRangeArrival, kMcduMagenta},     {kRangeApproach, kMcduAmber},
                                        {kRangeMissedApproach, kMcduCyan}, {kRangeAlternate, kMcduYellow}};
    for (const RangeColour& c : kColours) {
        // Both ends belong to the range. One marked None is passed over whatever its First and
        // Last hold.
        const FmcSlotRange& r = m_fmcSharedData->SlotRanges[c.Range];
        if (!r.None && r.First <= slot && slot <= r.Last)
            return c.Colour;
    }
    return kMcduRed;
}

void CCmsFmgsPage::ShowData(McduKey key)
{
    // The list starts from the top again when the current page id is another page's, so a scroll
    // position does not outlast the visit.
    if (GetCurrentPageId() != McduPageId::kCmsRouteInfo)
        m_top = 0;
    if (!m_routeManager)
        return;
    const int count = m_routeManager->GetNumberOfWayPoints();
    // With 10 waypoints the top stops at 6: slots 6 to 9 fill four rows and the fifth stays empty.
    // With four or fewer the list does not move, as count - 4 is then not above 0.
    if (key == McduKey::kArrowDown && m_top < count - 4)
        ++m_top;
    else if (key == McduKey::kArrowUp && m_top > 0)
        --m_top;
    for (int row = 0; row < 5; ++row) {
        int slot = m_top + row;
        // A slot past the end is held at count, which the next line turns into a null waypoint, so
        // the route manager is not asked for a slot outside the plan.
        slot = slot < 0 ? 0 : (slot > count ? count : slot);
        CWayPoint* w = slot < count ? m_routeManager->GetWayPoint(slot) : nullptr;
        if (!w)
            continue;
        const uint8_t colour = SegmentColour(slot);
        char text[25];
        // The three columns share the 24 characters: the slot number from 0, up to 8 characters of
        // name in columns 3 to 10, and up to 13 of type in columns 11 to 23. The precisions in the
        // formats keep them from running into each other.
        FormatText(text, sizeof text, "%02d", slot);
        SendText(Item(text, colour, true, row, 0));
        FormatText(text, sizeof text, "%.8s", w->GetName());
        SendText(Item(text, colour, true, row, 3));
        FormatText(text, sizeof text, "%.13s", w->GetTypeText());
        SendText(Item(text, colour, true, row, 11));
    }
}

CCmsWaypointPage::CCmsWaypointPage()
    : CFixedMenuPage("%Z% CCmsWaypointPage Zelk_P_0010_81 CmsPages.cpp $Revision: 1.0 $",
                     "%Z% CCmsWaypointPage Zelk_P_0010_81 CmsPages.h $Revision: 1.0 $", "WYPT :: ", kReturnBlock,
                     kReturnToCms, 1)
{
    m_raisesScrollFlag = true;
}

namespace {

const char* ConstraintText(int kind)
{
    // Kinds outside 2 to 10 fall to the default, so a new or unset value still shows a text.
    switch (kind) {
    case 2: return "ABOVE ALT";
    case 3: return "AT ALT";
    case 4: return "BELOW ALT";
    case 5: return "NO CSTR";
    case 6: return "CSTR UNABLE";
    case 7: return "CSTR IGNORE";
    case 8: return "SPD + ALT";
    case 9: return "SPD AT ALT";
    case 10: return "SPD - ALT";
    default: return "CSTR UNKNOWN";
    }
}

const char* PhaseText(int phase)
{
    switch (phase) {
    case POF_TAKE_OFF: return "T/O";
    case POF_RUNWAY: return "RNWY";
    case POF_CLIMB: return "CLIMB";
    case POF_CRUISE: return "CRZ";
    case POF_DESCENT: return "DESCENT";
    case POF_APPROACH: return "APPRCH";
    case POF_CLIMB_LEVEL: return "C LEVEL";
    case POF_DESCENT_LEVEL: return "D LEVEL";
    default: return "UNKNOWN";
    }
}

// A stored pair holds the longitude first.
void FormatPair(char* out, int size, const double pair[2])
{
    char lat[16];
    char lon[16];
    // The last argument is 0 for the latitude and 1 for the longitude, and the index into the pair
    // is the other way round.
    FormatLatLong(lat, pair[1], 0);
    FormatLatLong(lon, pair[0], 1);
    FormatText(out, size, "%s %s", lat, lon);
}

} // namespace

void CCmsWaypointPage::ShowData(McduKey key)
{
    if (GetCurrentPageId() != McduPageId::kCmsWaypoint)
        m_index = 0;
    // Up and down scroll the items, while left and right below change the waypoint. The scroll is
    // kept when the waypoint changes, so the same items can be compared along the plan.
    m_scroll = LimitScroll(m_scroll, key, 14);
    if (!m_routeManager)
        return;
    const int count = m_routeManager->GetNumberOfWayPoints();
    if (key == McduKey::kArrowRight)
        ++m_index;
    else if (key == McduKey::kArrowLeft)
        --m_index;
    // The index may equal count, one past the last waypoint; the test below then leaves just the
    // title, its arrow and the RETURN block. This also brings the index back when the plan has
    // become shorter.
    m_index = m_index < 0 ? 0 : (m_index > count ? count : m_index);
    SendTitleArrow(1, kMcduWhite);
    waypoint w{};
    if (m_index >= count || !m_routeManager->GetWayPointData(m_index, w))
        return;
    // The estimated altitude and the predicted fuel are looked up by the unique id, so the slot's
    // data must have been read into w first.
    const double estimated = m_routeManager->GetWayPointValueById(w.UniqueId);
    CWayPoint* object = m_routeManager->AcquireWayPoint(w.UniqueId);
    if (!object)
        return;
    char name[sizeof w.Name + 1];
    // The precision limits the read to nine characters, so a name that fills them needs no
    // terminator.
    FormatText(name, sizeof name, "%.9s", w.Name);
    SendTitleText(Item(name, kMcduGreen, true, 0, 14));
    char values[kItems][25];
    // values and labels run in the same order under one index, and both have kItems entries. An
    // item added to one needs its partner in the other and a higher kItems.
    FormatText(values[0], 25, "%7.0f", w.TgtAlt * kFeetPerMetre);
    FormatText(values[1], 25, "%7.0f", estimated * kFeetPerMetre);
    CopyText(values[2], ConstraintText(w.AltCstrType), 25);
    CopyText(values[3], PhaseText(w.Pof), 25);
    FormatText(values[4], 25, "%5.0f", object->GetPredFuel() / 1000.0);
    FormatPair(values[5], 25, w.CurvePointA);
    FormatPair(values[6], 25, w.CurvePointB);
    FormatPair(values[7], 25, w.CurvePointC);
    FormatText(values[8], 25, "%8.0f", w.TurnRadius);
    FormatText(values[9], 25, "%8.2f", w.Course);
    const char* labels[kItems] = {
        "TGT ALT:", "EST ALT:", "CSTR :", "PHASE :", "FOB :", "ST:", "CTR:", "NXT:", "RAD:", "CRS:"};
    for (int item = 0; item < kItems; ++item) {
        const int row = item - m_scroll;
        if (row < 0 || row > 4)
            continue;
        SendText(Item(labels[item], kMcduCyan, false, row, 0));
        // The first five values are short and start at column 10. The rest start at column 5,
        // which leaves 19 columns for the coordinate pairs.
        SendText(Item(values[item], kMcduGreen, true, row, item < 5 ? 10 : 5));
    }
    // Reached only when a waypoint was drawn; the returns above leave without passing a slot on.
    m_routeManager->SetPageSlot(m_index, 0);
}

CCmsMassPage::CCmsMassPage()
    : CFixedMenuPage("%Z% CCmsMassPage Zelk_P_0010_25 CmsPages.cpp $Revision: 1.0 $",
                     "%Z% CCmsMassPage Zelk_P_0010_25 CmsPages.h $Revision: 1.0 $", "CMS A/C MASS DATA", kReturnBlock,
                     kReturnToCms, 1)
{
    m_raisesScrollFlag = true;
}

// Tonnes whatever the weight unit. The aircraft's mass is the flight
// model's, from its motion summary.
void CCmsMassPage::ShowData(McduKey key)
{
    m_scroll = LimitScroll(m_scroll, key, 4);
    const char* names[6] = {"A/C MASS", "FMC MASS", "A/C FOB", "FMC FOB", "A/C CG", "FMC CG"};
    const CPerformanceManager* performance = m_performanceManager;
    // Masses are divided by 1000 to give tonnes, so 64500 kg shows as 64.500; the CG is shown as
    // it comes. Without a performance manager the FMC values read 0 while the aircraft's own are
    // still shown.
    const double values[6] = {
        m_simBlock->Record(MotionSummary).mass / 1000.0,
        performance ? performance->GetGrossWeight() / 1000.0 : 0.0,
        m_fmcSharedData->FmsInputs.TotalFuelQuantity / 1000.0,
        performance ? performance->GetFuelOnBoard() / 1000.0 : 0.0,
        0.0,
        performance ? performance->GetCg() : 0.0,
    };
    for (int item = 0; item < 6; ++item) {
        const int row = item - m_scroll;
        if (row < 0 || row > 4)
            continue;
        char text[25];
        // Item 4, the A/C CG, has no source and shows dashes. Its 0.0 above just keeps the later
        // values in step with their names.
        if (item == 4)
            CopyText(text, "----", sizeof text);
        else
            FormatText(text, sizeof text, "%7.3f", values[item]);
        SendText(Item(names[item], kMcduCyan, false, row, 0));
        SendText(Item(text, kMcduGreen, true, row, 10));
    }
}

CAcarsPage::CAcarsPage()
    : CMcduBasePage("%Z% CAcarsPage Zelk_P_0010_25 CmsPages.cpp $Revision: 1.0 $",
                    "%Z% CAcarsPage Zelk_P_0010_25 CmsPages.h $Revision: 1.0 $")
{
    // L6 and R6 are the two keys given a prompt type here, matching RETURN and PRINT FUNCTION in
    // the last row of the block.
    SetEntryType(McduKey::kL6, kEntryPagePrompt);
    SetEntryType(McduKey::kR6, kEntryPagePrompt);
}

CAcarsPage::~CAcarsPage() = default;

McduPageId CAcarsPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    // Both screens share the page id and the block; m_firstScreen alone picks the title, the arrow
    // and the texts.
    SendTitleFrom(4, Item(m_firstScreen ? "ACARS FUNCTION 1/2" : "ACARS FUNCTION 2/2", kMcduWhite, true, 0, 0));
    SendTitleArrow(m_firstScreen ? 1 : 0, kMcduWhite);
    SendTextBlock(kAcarsBlock, kMcduWhite);
    if (m_firstScreen) {
        SendText(Item("UPLINK", kMcduWhite, false, 0, 16, true));
        SendText(Item("F-PLN RPT", kMcduGreen, false, 0, 8));
        SendText(Item("TO DATA", kMcduGreen, false, 1, 8));
        SendText(Item("WIND DATA", kMcduGreen, false, 2, 8));
        for (int row = 0; row < 3; ++row)
            SendText(Item("REQ", kMcduAmber, true, row, 18));
    } else {
        SendText(Item("REPORT", kMcduWhite, false, 0, 16, true));
        SendText(Item("F-PLN RPT", kMcduGreen, false, 0, 8));
        SendText(Item("POSITION RPT", kMcduGreen, false, 1, 5));
        for (int row = 0; row < 2; ++row)
            SendText(Item("SEND*", kMcduAmber, true, row, 18));
    }
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (m_keyArmed && (key == McduKey::kNone || IsLineSelectKey(key))) {
        // The targets are written out here instead of coming from a prompt table: L6 leads to the
        // data index, R6 to the print page, and another key reported with one of these types to
        // A/C status.
        const int type = DispatchLineSelectKey(key, nullptr);
        if (type == kEntryPagePrompt || type == kEntryAlwaysToTarget)
            next = key == McduKey::kL6 ? McduPageId::kDataIndex
                                       : (key == McduKey::kR6 ? McduPageId::kPrint : McduPageId::kAcStatus);
    }
    // The switch comes after the drawing, so the other screen appears with the next call. Right
    // works only on the first screen and left only on the second, so the pair does not wrap round.
    if (m_keyArmed && key == McduKey::kArrowRight && m_firstScreen)
        m_firstScreen = false;
    else if (m_keyArmed && key == McduKey::kArrowLeft && !m_firstScreen)
        m_firstScreen = true;
    m_keyArmed = key == McduKey::kNone;
    return next;
}
