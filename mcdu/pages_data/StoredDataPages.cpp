/*
 * Looks up stored points and runways by the ident typed at L1 and shows what the data base holds
 * on them. In both Update methods the page is drawn from the fields of an earlier look-up, then
 * LookUp refreshes them, and the key comes last. The Entered flag of m_entry links the steps: key
 * entry fills the entry, LookUp works only while the flag is set and clears it for an unknown
 * ident, and ShowPageData stops after the ident line without it.
 */
#include "mcdu/pages_data/StoredDataPages.h"

#include "flightplan/WayPointManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

constexpr McduKey kIdentKey = McduKey::kL1;

// The texts have at most three characters, which with the terminator fills StoredPoint::Class.
const char* ClassText(int type)
{
    switch (type) {
    case 1: return "NDB";
    case 2: return "ILS";
    case 3: return "VOR";
    case 8: return "RNW";
    case 20: return "FIX";
    default: return "?";
    }
}

// Latitude at column 0, "/" at 8, longitude at 9.
void ShowPosition(CMcduBasePage& page, int row, double latitude, double longitude,
                  McduTextItem (*item)(const char*, uint8_t, bool, int, int, bool))
{
    // The item maker comes in as a pointer, and default arguments do not work through one, so the
    // last argument is written out in the calls below.
    char lat[16];
    char lon[16];
    FormatLatLong(lat, latitude, 0);
    FormatLatLong(lon, longitude, 1);
    page.SendText(item(lat, kMcduGreen, true, row, 0, false));
    page.SendText(item("/", kMcduWhite, true, row, 8, false));
    page.SendText(item(lon, kMcduGreen, true, row, 9, false));
}

constexpr char kWaypointBlock[12][25] = {
    " IDENT                  ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};
constexpr char kNavaidBlock[12][25] = {
    " IDENT                  ", "                        ", " CLASS                  ", "                        ",
    "                        ", "                        ", " FREQ                   ", "                        ",
    " ELEV                   ", "                        ", " FIG OF MERIT           ", "                        ",
};
constexpr char kRunwayBlock[12][25] = {
    " IDENT         LS IDENT ", "                        ", "                        ", "                        ",
    "                        ", "                        ", " LENGTH                 ", "                        ",
    " ELEV                   ", "                        ", " CRS                    ", "                        ",
};

} // namespace

// Title and boxes are kept as pointers, not copied, so they must outlive the page; the derived
// classes pass string literals.
CPointDataPage::CPointDataPage(const char* cppIdent, const char* hIdent, const char* title, const char* boxes,
                               bool navaid)
    : CMcduBasePage(cppIdent, hIdent), m_title(title), m_boxes(boxes), m_navaid(navaid)
{
    SetEntryType(kIdentKey, kEntryText);
}

void CPointDataPage::SetUpPage()
{
    SetDestination(kIdentKey, &m_entry);
    // No key of this page leads to another one.
    for (McduPageId& target : Targets())
        target = kNoTarget;
    m_count = 0;
    m_isSetUp = true;
}

// Runs on every Update while an ident is entered, so the points are read again each time.
void CPointDataPage::LookUp()
{
    if (!m_entry.Entered || !m_wayPointManager)
        return;
    // Clearing Entered hides the points of the previous ident, which stay in m_points.
    if (!m_wayPointManager->FindFirstByIdent(m_entry.Text)) {
        ShowScratchpadText("NOT IN DATA BASE");
        m_entry.Entered = false;
        return;
    }
    // -1 marks a free slot, so slots the search does not fill are skipped below.
    int candidates[kCandidates] = {-1, -1, -1, -1};
    m_wayPointManager->FindByIdent(m_entry.Text, candidates, kCandidates);
    m_count = 0;
    for (int index : candidates) {
        WayPointRecord record{};
        if (index == -1 || !m_wayPointManager->GetDataBasePoint(index, record))
            continue;
        // The count grows only for records that were read, so m_points has no gaps: if the second
        // of three candidates fails, the other two land at 0 and 1.
        StoredPoint& p = m_points[m_count++];
        CopyText(p.Name, record.name, sizeof p.Name);
        CopyText(p.Class, ClassText(record.type), sizeof p.Class);
        // The record holds hundredths of a MHz: 11030 becomes 110.30.
        p.Frequency = record.frequency / 100.0;
        p.Elevation = 0.0; // the navaid list holds no elevation
        p.Range = record.range;
        p.Latitude = record.latitude;
        p.Longitude = record.longitude;
    }
}

void CPointDataPage::ShowPageData()
{
    McduTextItem item = Item("", kMcduGreen, true, 0, 0);
    GetEntryText(m_entry, item, m_boxes);
    if (!m_entry.Entered)
        return;
    // The label sits above the first position: row 1 where the waypoint list starts, row 2 on the
    // NAVAID page, whose row 1 holds the class.
    const int labelRow = m_navaid ? 2 : 1;
    SendText(Item("LAT/LONG", kMcduWhite, false, labelRow, 5, true));
    if (!m_navaid) {
        // Up to four points fill rows 1 to 4, below the ident in row 0.
        for (int i = 0; i < m_count; ++i)
            ShowPosition(*this, 1 + i, m_points[i].Latitude, m_points[i].Longitude, &CMcduBasePage::Item);
        return;
    }
    // An ident can be entered while no point has been read, and then m_points has nothing to show.
    if (m_count < 1)
        return;
    const StoredPoint& p = m_points[m_shown];
    SendText(Item(p.Class, kMcduGreen, true, 1, 0));
    ShowPosition(*this, 2, p.Latitude, p.Longitude, &CMcduBasePage::Item);
    char text[25];
    FormatText(text, sizeof text, "%6.2f", p.Frequency);
    SendText(Item(text, kMcduGreen, true, 3, 0));
    FormatText(text, sizeof text, "% 5d", static_cast<int>(p.Elevation));
    SendText(Item(text, kMcduGreen, true, 4, 0));
    FormatText(text, sizeof text, "% 4d nm", static_cast<int>(p.Range));
    SendText(Item(text, kMcduGreen, true, 5, 0));
    // With a single point there is nothing to page through, so the counter is left out.
    if (m_count > 1) {
        FormatText(text, sizeof text, "%d/%d", m_shown + 1, m_count);
        SendTitleText(Item(text, kMcduWhite, true, 0, 20));
    }
}

McduPageId CPointDataPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item(m_title, kMcduWhite, true, 0, 0));
    SendTextBlock(m_navaid ? kNavaidBlock : kWaypointBlock, kMcduWhite);
    ShowPageData();
    LookUp();
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    // A key held over several calls acts once; a call with kNone arms the page again.
    if (m_keyArmed) {
        next = HandleKeyEntry(key, Destinations(), Targets(), currentPageId);
        if (m_navaid && key == McduKey::kArrowLeft)
            --m_shown;
        else if (m_navaid && key == McduKey::kArrowRight)
            ++m_shown;
    }
    // A new look-up with fewer points brings the index back into range.
    if (m_shown < 0)
        m_shown = m_count > 0 ? m_count - 1 : 0;
    // Together with the test above this makes the arrows wrap. With three points, right from 2
    // gives 3 and then 0, and left from 0 gives -1 and then 2. With no points the index stays 0.
    if (m_shown > m_count - 1)
        m_shown = 0;
    m_keyArmed = key == McduKey::kNone;
    return next;
}

// The false selects the list layout, which shows all points found at once and ignores the arrow
// keys.
CWayPointDataPage::CWayPointDataPage()
    : CPointDataPage("%Z% CWayPointDataPage Zelk_P_0010_64 StoredDataPages.cpp $Revision: 1.0 $",
                     "%Z% CWayPointDataPage Zelk_P_0010_64 StoredDataPages.h $Revision: 1.0 $", "WAYPOINT", "@@@@@@@",
                     false)
{}

// The true selects the layout for one point at a time, paged with the left and right arrows.
CNavAidDataPage::CNavAidDataPage()
    : CPointDataPage("%Z% CNavAidDataPage Zelk_P_0010_64 StoredDataPages.cpp $Revision: 1.0 $",
                     "%Z% CNavAidDataPage Zelk_P_0010_64 StoredDataPages.h $Revision: 1.0 $", "NAVAID", "@@@@", true)
{}

CRunwayDataPage::CRunwayDataPage()
    : CMcduBasePage("%Z% CRunwayDataPage Zelk_P_0010_64 StoredDataPages.cpp $Revision: 1.0 $",
                    "%Z% CRunwayDataPage Zelk_P_0010_64 StoredDataPages.h $Revision: 1.0 $")
{
    SetEntryType(kIdentKey, kEntryText);
}

CRunwayDataPage::~CRunwayDataPage() = default;

void CRunwayDataPage::SetUpPage()
{
    SetDestination(kIdentKey, &m_entry);
    for (McduPageId& target : Targets())
        target = kNoTarget;
    m_isSetUp = true;
}

// Airport and runway are searched as one text, just as typed. On failure the old values stay in
// the fields, but the cleared Entered flag keeps them off the page.
void CRunwayDataPage::LookUp()
{
    if (!m_entry.Entered)
        return;
    const int index = m_runways.FindByAirportAndRunway(m_entry.Text);
    RunwayRecord record{};
    if (index < 0 || !m_runways.GetRunway(index, record)) {
        ShowScratchpadText("NOT IN DATA BASE");
        m_entry.Entered = false;
        return;
    }
    // The record gives metres. A length of 3000 becomes about 9842.5, and the cast in ShowPageData
    // cuts that to "9842 ft".
    m_lengthFeet = record.length * kFeetPerMetre;
    m_course = record.course;
    m_latitude = record.latitude;
    m_longitude = record.longitude;
    CopyText(m_ilsIdent, record.ilsIdent, sizeof m_ilsIdent);
}

void CRunwayDataPage::ShowPageData()
{
    McduTextItem item = Item("", kMcduGreen, true, 0, 0);
    GetEntryText(m_entry, item, "@@@@");
    if (!m_entry.Entered)
        return;
    SendText(Item("LAT/LONG", kMcduWhite, false, 2, 5, true));
    ShowPosition(*this, 2, m_latitude, m_longitude, &CMcduBasePage::Item);
    char text[25];
    FormatText(text, sizeof text, "%d ft", static_cast<int>(m_lengthFeet));
    SendText(Item(text, kMcduGreen, true, 3, 0));
    // LookUp takes no elevation from the record, so this row has fixed dashes.
    SendText(Item("----", kMcduGreen, true, 4, 0));
    // The cast drops the fraction: a course of 143.7 shows as 143.
    FormatText(text, sizeof text, "% 4d ", static_cast<int>(m_course));
    SendText(Item(text, kMcduGreen, true, 5, 0));
    // Four characters at most, in columns 19 to 22 under the LS IDENT label.
    SendText(Item(m_ilsIdent, kMcduGreen, true, 0, 19));
}

McduPageId CRunwayDataPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item("RUNWAY", kMcduWhite, true, 0, 0));
    SendTextBlock(kRunwayBlock, kMcduWhite);
    ShowPageData();
    LookUp();
    TakeScratchpad(scratchpad);
    // While the key is still held, the page neither takes an entry nor changes.
    const McduPageId next = m_keyArmed ? HandleKeyEntry(key, Destinations(), Targets(), currentPageId) : currentPageId;
    m_keyArmed = key == McduKey::kNone;
    return next;
}
