#include "viewer/VarnholdDlg.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

#include "flightplan/FltPlanAccess.h"
#include "flightplan/WayPointManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/IniFileReader.h"
#include "foundation/SettingsFile.h"
#include "foundation/ShellOpenFile.h"
#include "foundation/TextFunctions.h"
#include "navdb/GoogleMapPlot.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "platform/WindowMenu.h"

namespace {

constexpr UINT kAboutCommand = 16;
constexpr const char* kAboutItem = "&About Varnhold...";
constexpr const char* kIniCaption = "CVarnholdDlg::ReadIniFile";
constexpr const char* kScanCaption = "CVarnholdDlg::ShowCoRoutes";

plat::ControlTemplate Control(int id, plat::ControlKind kind, int x, int y, int cx, int cy, const char* text = "",
                              DWORD style = 0)
{
    plat::ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.caption = text;
    c.style = style;
    return c;
}

// The main dialog's size and the places of what grows with its window
// (dialog units): the progress bar and the list take the width, the list
// the height, and the count line stays below the list.
constexpr int kMainWidth = 732;
constexpr int kMainHeight = 218;
struct Place {
    int x, y, cx, cy;
};
constexpr Place kProgressPlace = {6, 39, 720, 6};
constexpr Place kListPlace = {10, 50, 715, 140};
constexpr Place kCountPlace = {20, 198, 555, 10};

plat::DialogTemplate MainTemplate()
{
    using K = plat::ControlKind;
    plat::DialogTemplate t;
    t.caption = "Varnhold";
    // A sizing frame and a maximise box: the list takes the room a larger
    // window gives it.
    t.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    t.cx = kMainWidth;
    t.cy = kMainHeight;
    const Place& p = kProgressPlace;
    const Place& l = kListPlace;
    const Place& n = kCountPlace;
    t.controls = {
        Control(1004, K::Static, 5, 2, 410, 10),
        Control(-1, K::Static, 5, 13, 61, 9, "Co Routes Files : "),
        Control(1002, K::Static, 71, 12, 352, 10),
        Control(-1, K::Static, 5, 22, 61, 9, "Airport File : "),
        Control(1005, K::Static, 71, 23, 352, 10),
        Control(-1, K::GroupBox, 426, 2, 72, 28, "Departures"),
        Control(1008, K::ComboBox, 448, 12, 46, 90, "", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL),
        Control(-1, K::GroupBox, 512, 2, 72, 28, "Destinations"),
        Control(1009, K::ComboBox, 530, 12, 46, 90, "", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL),
        Control(1007, K::PushButton, 632, 6, 86, 14, "Get All Routes"),
        Control(1010, K::Progress, p.x, p.y, p.cx, p.cy, "", WS_BORDER),
        // One route is chosen at a time: one row shows selected.
        Control(1000, K::ListView, l.x, l.y, l.cx, l.cy, "",
                LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER),
        Control(1003, K::Static, n.x, n.y, n.cx, n.cy),
    };
    return t;
}

plat::DialogTemplate AboutTemplate()
{
    using K = plat::ControlKind;
    plat::DialogTemplate t;
    t.caption = "About Varnhold";
    t.style = WS_CAPTION | WS_SYSMENU;
    t.cx = 235;
    t.cy = 55;
    t.controls = {
        Control(-1, K::Static, 40, 10, 119, 8, "Varnhold Version 3.0"),
        Control(-1, K::Static, 40, 25, 119, 8, "Company routes of the Kestro trainer"),
        Control(IDOK, K::PushButton, 178, 7, 50, 14, "OK"),
    };
    return t;
}

// The text of a report as the boxes show it (at most 255 characters).
std::string ReportText(Zelk_ErrorReport& report)
{
    return report.GetErrorText();
}

// A route's origin or destination airport as a map point: the ident the file
// gives, else the one its name does; false when the airport file has none.
bool AirportPoint(AirportManager& airports, const char* ident, const std::string& routePath, bool origin,
                  MapPlotPoint& point)
{
    std::string code = ident ? ident : "";
    if (code.empty()) {
        RouteFileName parts;
        const size_t slash = routePath.find_last_of("/\\");
        if (ParseRouteFileName(routePath.substr(slash == std::string::npos ? 0 : slash + 1).c_str(), parts))
            code = origin ? parts.origin : parts.destination;
    }
    AirportRecord airport{};
    if (code.empty() || !airports.GetAirportByIdent(code.c_str(), airport))
        return false;
    point = MapPlotPoint{};
    CopyText(point.name, airport.ident, 20);
    point.latitude = airport.latitude;
    point.longitude = airport.longitude;
    return true;
}

} // namespace

void RegisterVarnholdResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    plat::RegisterDialogTemplate(CVarnholdDlg::IDD, MainTemplate());
    plat::RegisterDialogTemplate(CViewerAboutDlg::IDD, AboutTemplate());
}

CViewerAboutDlg::CViewerAboutDlg(CWnd* parent) : CDialog((RegisterVarnholdResources(), IDD), parent) {}

bool ParseRouteFileName(const char* fileName, RouteFileName& parts)
{
    std::string work = fileName ? fileName : "";
    // The tokeniser stores one pointer past the greatest count.
    char* part[5] = {};
    // A name with fewer than three parts names no route.
    if (Tokenise(work.data(), "_", part, 4) < 3 || !part[0] || !part[1] || !part[2])
        return false;
    parts.origin = part[0];
    parts.destination = part[1];
    parts.routeName = part[2];
    const size_t dot = parts.routeName.find('.');
    if (dot != std::string::npos)
        parts.routeName.erase(dot);
    return true;
}

CVarnholdDlg::CVarnholdDlg(CWnd* parent)
    : CDialog((RegisterVarnholdResources(), IDD), parent), m_iniCandidates(DefaultIniCandidates())
{
    MapCommand(1007, &CVarnholdDlg::OnGetAllRoutes);
    MapControlEvent(1008, CBN_SELCHANGE, &CVarnholdDlg::OnSelchangeDepartures);
    MapControlEvent(1009, CBN_SELCHANGE, &CVarnholdDlg::OnSelchangeDestinations);
    MapNotify(1000, NM_DBLCLK, &CVarnholdDlg::OnDblclkRouteList);
}

CVarnholdDlg::~CVarnholdDlg() = default;

std::vector<std::string> CVarnholdDlg::DefaultIniCandidates()
{
    // The maker's other programs and earlier editions first, the trainer's own
    // ini file beside this program sixth, as the installation lays them out.
    return {
        "/opt/orvane/Planner/Executable/Planner.ini",
        "/opt/orvane/Dispatch/Executable/Dispatch.ini",
        "Planner.ini",
        "/opt/orvane/Kestro3/Executable/Kestro.ini",
        "/opt/orvane/Routes/Routes.ini",
        plat::ProgramFolder() + "Kestro.ini",
        "/opt/orvane/Briefing/Executable/Briefing.ini",
    };
}

void CVarnholdDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1010, m_progress);
    DDX_Control(pDX, 1009, m_destinationsBox);
    DDX_Control(pDX, 1008, m_departuresBox);
    DDX_Control(pDX, 1000, m_routeList);
    DDX_Text(pDX, 1002, m_routeFolderText);
    DDX_Text(pDX, 1003, m_countText);
    // No destination chosen leaves the filter empty: selecting the empty text
    // would pick the first airport of the list and show it as the filter.
    if (pDX->m_bSaveAndValidate || !m_chosenDestination.empty())
        DDX_CBString(pDX, 1009, m_chosenDestination);
    else if (m_destinationsBox.GetSafeHwnd())
        m_destinationsBox.SetCurSel(-1);
    DDX_Text(pDX, 1004, m_iniText);
    DDX_Text(pDX, 1005, m_airportFileText);
}

BOOL CVarnholdDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, kAboutCommand, kAboutItem);
    }
    const bool initialised = InitialiseDialog();
    const bool scanned = ShowCoRoutes(m_routeFolder, false);
    FillDeparturesCombo();
    FillDestinationsCombo();
    if (!initialised || !scanned) {
        // Without the folders or the airports no route can be listed.
        m_countText = "Start-up failed: no company routes can be listed";
        Refresh();
    }
    return TRUE;
}

void CVarnholdDlg::OnSize(UINT, int cx, int cy)
{
    // The window's full size grows with its shown size at the screen's
    // scale (never below the template's), so that the list shows more rows
    // and wider columns rather than larger text.
    RECT full{0, 0, kMainWidth, kMainHeight};
    MapDialogRect(&full);
    const double scale = plat::GetScreenScale();
    const int width = std::max(static_cast<int>(full.right), static_cast<int>(cx / scale));
    const int height = std::max(static_cast<int>(full.bottom), static_cast<int>(cy / scale));
    const int wider = width - full.right, taller = height - full.bottom;
    const auto place = [&](int id, const Place& p, int growX, int growY, int moveY) {
        RECT r{p.x, p.y, p.x + p.cx, p.y + p.cy};
        MapDialogRect(&r);
        r.right += growX;
        r.bottom += growY;
        r.top += moveY;
        r.bottom += moveY;
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(&r);
    };
    place(1010, kProgressPlace, wider, 0, 0);
    place(1000, kListPlace, wider, taller, 0);
    place(1003, kCountPlace, wider, 0, taller);
    plat::SetFullSize(this, width, height);
}

bool CVarnholdDlg::InitialiseDialog()
{
    m_routeCount = 0;
    m_busy = false;
    m_airportCount = 0;
    SetWindowText(kTitle);
    SetUpRouteList();
    if (!ReadIniFile())
        return false;
    m_airportFileText = m_navDataFolder + "\\PSSAPT.dat";
    Refresh();
    if (!m_airports.ReadDataBase(m_airportFileText.c_str())) {
        MessageBox(ReportText(m_airports).c_str(), "CVarnholdDlg::InitialiseDialog", MB_OK | MB_ICONEXCLAMATION);
        m_airportCount = 0;
        return false;
    }
    m_airportCount = m_airports.GetNumberOfAirports();
    return true;
}

void CVarnholdDlg::SetUpRouteList()
{
    static const struct {
        const char* heading;
        int width;
    } columns[] = {{"Company Route", 120}, {"ICAO", 50},         {"Origin", 200},
                   {"ICAO", 50},           {"Destination", 200}, {"File", 200}};
    int n = 0;
    for (const auto& c : columns)
        m_routeList.InsertColumn(n++, c.heading, LVCFMT_LEFT, c.width);
    m_routeList.DeleteAllItems();
    ClearAirportLists();
}

void CVarnholdDlg::ClearAirportLists()
{
    m_departures.clear();
    m_destinations.clear();
}

bool CVarnholdDlg::ReadIniFile()
{
    Ini_File_Reader reader;
    std::string found;
    for (const std::string& candidate : m_iniCandidates) {
        found = candidate;
        if (reader.OpenFile(candidate))
            break;
        found.clear();
    }
    m_iniText =
        "Using the ini file  -->" + (found.empty() && !m_iniCandidates.empty() ? m_iniCandidates.back() : found) + " ";
    Refresh();
    if (found.empty()) {
        MessageBox("Can not find an INI file to read", kIniCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    struct Item {
        const char* name;
        std::string* value;
    } items[] = {{"CompanyRoutes", &m_routeFolder}, {"LogFilePath", &m_logFolder}, {"NavData", &m_navDataFolder}};
    for (const Item& item : items) {
        std::string value;
        if (!reader.LookForValue("DIRECTORY_PATHS", item.name, value)) {
            MessageBox(ReportText(reader).c_str(), kIniCaption, MB_OK);
            return false;
        }
        // Line ends and trailing blanks are no part of a folder.
        while (!value.empty() && std::strchr(" \t\r\n", value.back()))
            value.pop_back();
        *item.value = value;
    }
    return true;
}

void CVarnholdDlg::BeginBusy()
{
    m_busy = true;
    m_departuresBox.EnableWindow(FALSE);
    m_destinationsBox.EnableWindow(FALSE);
    if (CWnd* button = GetDlgItem(1007))
        button->EnableWindow(FALSE);
    Refresh();
}

void CVarnholdDlg::EndBusy()
{
    m_busy = false;
    m_departuresBox.EnableWindow(TRUE);
    m_destinationsBox.EnableWindow(TRUE);
    if (CWnd* button = GetDlgItem(1007))
        button->EnableWindow(TRUE);
    Refresh();
}

void CVarnholdDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == kAboutCommand) {
        CViewerAboutDlg about(this);
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

bool CVarnholdDlg::ScanFolder(const std::string& folder, std::vector<std::string>& names, bool markNotFound)
{
    names.clear();
    if (folder.empty()) {
        // No ini file gave a route folder: scanning "\*.Flp" would search the root.
        MessageBox("No route folder is set (no ini file gave \"CompanyRoutes\"): nothing to list", kScanCaption,
                   MB_OK | MB_ICONSTOP);
        if (markNotFound) {
            m_routeFolderText += " <-- NOT FOUND";
            Refresh();
        }
        return false;
    }
    const std::string pattern = folder + "\\*.Flp";
    CFileFind finder;
    BOOL more = finder.FindFile(pattern.c_str());
    if (!more) {
        const std::string text = "No company-route file found: " + pattern;
        MessageBox(text.c_str(), kScanCaption, MB_OK | MB_ICONSTOP);
        if (markNotFound) {
            m_routeFolderText += " <-- NOT FOUND";
            Refresh();
        }
        return false;
    }
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        // Only regular files are routes: opening a FIFO would hang the viewer,
        // a device would feed it anything.
        struct stat st {};
        if (stat(ResolveFileName(finder.GetFilePath().c_str()).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.push_back(finder.GetFileName());
    }
    finder.Close();
    return true;
}

bool CVarnholdDlg::ShowCoRoutes(const std::string& folder, bool list)
{
    m_routeFolderText = folder;
    Refresh();
    m_currentFolder = folder;
    std::vector<std::string> names;
    if (!ScanFolder(folder, names, true))
        return false;
    for (const std::string& name : names) {
        if (list) {
            if (AddRouteToList(name, m_routeCount))
                ++m_routeCount;
        } else {
            CollectRouteAirports(name);
        }
    }
    return true;
}

bool CVarnholdDlg::LookUpRoute(const std::string& fileName, RouteFileName& parts, CoRouteEntry& entry)
{
    if (!ParseRouteFileName(fileName.c_str(), parts))
        return false;
    entry.fileName = fileName;
    // Index 0 is the airport file's first airport, a real one.
    entry.originIndex = m_airports.FindAirport(parts.origin.c_str());
    if (entry.originIndex < 0)
        return false;
    entry.destinationIndex = m_airports.FindAirport(parts.destination.c_str());
    return entry.destinationIndex >= 0;
}

void CVarnholdDlg::InsertRow(int row, const RouteFileName& parts, const std::string& fileName)
{
    m_routeList.InsertItem(LVIF_TEXT | LVIF_STATE, row, parts.routeName.c_str(), LVIS_SELECTED, LVIS_SELECTED, 0, 0);
    // The name columns show only an airport whose ident matches exactly.
    AirportRecord record{};
    const std::string origin = m_airports.GetAirportByIdent(parts.origin.c_str(), record) ? record.name : "";
    record = AirportRecord{};
    const std::string destination = m_airports.GetAirportByIdent(parts.destination.c_str(), record) ? record.name : "";
    m_routeList.SetItemText(row, 1, parts.origin.c_str());
    m_routeList.SetItemText(row, 2, origin.c_str());
    m_routeList.SetItemText(row, 3, parts.destination.c_str());
    m_routeList.SetItemText(row, 4, destination.c_str());
    m_routeList.SetItemText(row, 5, fileName.c_str());
}

bool CVarnholdDlg::AddRouteToList(const std::string& fileName, int row)
{
    if (m_airportCount < 1 || row < 0)
        return false;
    RouteFileName parts;
    CoRouteEntry entry;
    if (!LookUpRoute(fileName, parts, entry))
        return false;
    // As many rows as the folder has routes: the list has no fixed size.
    if (static_cast<size_t>(row) >= m_routes.size())
        m_routes.resize(static_cast<size_t>(row) + 1);
    m_routes[static_cast<size_t>(row)] = entry;
    InsertRow(row, parts, fileName);
    Refresh();
    return true;
}

bool CVarnholdDlg::AddRouteIfMatches(bool byOrigin, const std::string& fileName, int row, const std::string& ident)
{
    if (m_airportCount < 1 || row < 0)
        return false;
    RouteFileName parts;
    CoRouteEntry entry;
    if (!LookUpRoute(fileName, parts, entry))
        return false;
    if (!CompareIgnoringSpaces((byOrigin ? parts.origin : parts.destination).c_str(), ident.c_str()))
        return false;
    // As many rows as the folder has routes: the list has no fixed size.
    if (static_cast<size_t>(row) >= m_routes.size())
        m_routes.resize(static_cast<size_t>(row) + 1);
    m_routes[static_cast<size_t>(row)] = entry;
    InsertRow(row, parts, fileName);
    return true;
}

bool CVarnholdDlg::IsNewAirport(const std::vector<std::string>& list, const std::string& ident)
{
    for (const std::string& entry : list)
        if (CompareIgnoringSpaces(entry.c_str(), ident.c_str()))
            return false;
    return true;
}

void CVarnholdDlg::CollectRouteAirports(const std::string& fileName)
{
    RouteFileName parts;
    if (!ParseRouteFileName(fileName.c_str(), parts))
        return;
    if (m_departures.size() < kMaxAirports && IsNewAirport(m_departures, parts.origin))
        m_departures.push_back(parts.origin);
    if (m_destinations.size() < kMaxAirports && IsNewAirport(m_destinations, parts.destination))
        m_destinations.push_back(parts.destination);
}

void CVarnholdDlg::FillDeparturesCombo()
{
    for (size_t i = 0; i < m_departures.size(); ++i)
        m_departuresBox.InsertString(static_cast<int>(i), m_departures[i].c_str());
}

void CVarnholdDlg::FillDestinationsCombo()
{
    for (size_t i = 0; i < m_destinations.size(); ++i)
        m_destinationsBox.InsertString(static_cast<int>(i), m_destinations[i].c_str());
}

void CVarnholdDlg::OnGetAllRoutes()
{
    if (m_busy)
        return;
    BeginBusy();
    m_routeList.DeleteAllItems();
    m_routeCount = 0;
    // All routes: no airport filters them any more.
    m_chosenDestination.clear();
    m_departuresBox.SetCurSel(-1);
    ShowCoRoutes(m_routeFolder, true);
    char text[256];
    FormatText(text, sizeof text, "There are %d Company Routes avaialble ", m_routeCount);
    m_countText = text;
    Refresh();
    EndBusy();
}

void CVarnholdDlg::OnSelchangeDepartures()
{
    ShowRoutesOfChoice(true, m_departures, m_departuresBox.GetCurSel(),
                       "There are %d Company Routes avaialble  from %s");
}

void CVarnholdDlg::OnSelchangeDestinations()
{
    ShowRoutesOfChoice(false, m_destinations, m_destinationsBox.GetCurSel(),
                       "There are %d Company Routes avaialble to %s");
}

// An airport picked in one of the two lists: its routes, and how many there are.
void CVarnholdDlg::ShowRoutesOfChoice(bool byOrigin, const std::vector<std::string>& idents, int index,
                                      const char* countFormat)
{
    if (m_busy || index < 0 || index >= static_cast<int>(idents.size()))
        return;
    BeginBusy();
    const std::string ident = idents[static_cast<size_t>(index)];
    m_routeList.DeleteAllItems();
    // The routes of one airport: the other list's choice no longer filters.
    m_chosenDestination = byOrigin ? std::string() : ident;
    if (!byOrigin)
        m_departuresBox.SetCurSel(-1);
    Refresh();
    ShowCoRoutes(byOrigin, ident);
    char text[256];
    FormatText(text, sizeof text, countFormat, m_routeCount, ident.c_str());
    m_countText = text;
    Refresh();
    EndBusy();
}

void CVarnholdDlg::SetProgress(int percent)
{
    m_progress.SetPos(percent);
}

bool CVarnholdDlg::ShowCoRoutes(bool byOrigin, const std::string& ident)
{
    m_routeCount = 0;
    m_routeFolderText = m_routeFolder;
    Refresh();
    std::vector<std::string> names;
    const bool found = ScanFolder(m_routeFolder, names, false);
    SetProgress(0);
    if (!found)
        return false;
    int k = 0;
    for (const std::string& name : names) {
        if (AddRouteIfMatches(byOrigin, name, m_routeCount, ident))
            ++m_routeCount;
        SetProgress(k / 5 > 100 ? 100 : k / 5);
        ++k;
        Refresh();
    }
    SetProgress(100);
    return true;
}

void CVarnholdDlg::OnDblclkRouteList(NMHDR* notify, LRESULT* /*result*/)
{
    m_selectedRow = -1;
    // A double click on the empty part of the list opens nothing, whatever
    // stays selected.
    if (notify && reinterpret_cast<NMITEMACTIVATE*>(notify)->iItem < 0)
        return;
    POSITION pos = m_routeList.GetFirstSelectedItemPosition();
    while (pos)
        m_selectedRow = m_routeList.GetNextSelectedItem(pos);
    if (m_selectedRow < 0 || m_selectedRow >= m_routeCount)
        return;
    const std::string routePath = m_currentFolder + "\\" + m_routes[static_cast<size_t>(m_selectedRow)].fileName;
    std::string pagePath;
    if (!WriteRoutePage(routePath, pagePath))
        return;
    const std::string page = plat::NormalisePath(pagePath);
    Zelk_ShellOpenFile opener(page.c_str(), this);
    if (!opener.ShowHelpFile()) {
        // The page is written: say why it is not shown and where it lies.
        const int error = static_cast<int>(GetLastError());
        AfxMessageBox(Zelk_ShellOpenFile::PageNotShownText(page, error).c_str(), MB_OK);
    }
}

WayPointManager* CVarnholdDlg::NavigationPoints()
{
    if (!m_pointsRead) {
        m_pointsRead = true;
        auto points = std::make_unique<WayPointManager>();
        if (points->ReadNavDataBase(m_navDataFolder.c_str())) {
            // Fixes too, where the folder has the trainer's fix file.
            points->ReadFixDataBase((m_navDataFolder + "\\FixData.dat").c_str());
            m_points = std::move(points);
        }
    }
    return m_points.get();
}

bool CVarnholdDlg::WriteRoutePage(const std::string& routePath, std::string& pagePath)
{
    pagePath = m_logFolder + "\\Route.html";
    // What replaced the route since it was listed may be no file at all.
    struct stat st {};
    if (stat(ResolveFileName(routePath.c_str()).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        AfxMessageBox(("The company route is not a file: " + routePath).c_str(), MB_OK);
        return false;
    }
    SettingsFileClass routeFile(routePath.c_str(), SettingsFileClass::kRead);
    if (!routeFile.IsFileOpen()) {
        AfxMessageBox(ReportText(routeFile).c_str(), MB_OK);
        return false;
    }
    routeFile.CloseFile();
    CFltPlanAccess reader;
    const bool read = reader.ReadCompanyRoute(routePath.c_str(), nullptr);
    const int n = reader.GetRouteWayPointCount();
    if (!read || n < 1) {
        // No waypoint gives no centre: a page would show an empty map anywhere.
        // A route refused as broken says why.
        const std::string& report = reader.GetReport();
        const size_t why = report.find("Company route ");
        std::string text = "The company route holds no waypoints: no map page was written.\n" + routePath;
        if (why != std::string::npos && report.find("holds no waypoint") == std::string::npos)
            text = report.substr(why, report.find('\n', why) - why) + "\nNo map page was written.";
        AfxMessageBox(text.c_str(), MB_OK);
        return false;
    }
    // A point the file names by its data-base number alone (the route's
    // first navaid) takes its position from the nav data folder's navaids and
    // fixes; one they do not hold stays without a position.
    if (WayPointManager* points = NavigationPoints())
        reader.ResolveRouteIndexes(*points, true);
    RouteWayPointRecord centre{};
    reader.GetRouteWayPoint(n / 2, &centre);

    SettingsFileClass page(pagePath.c_str(), SettingsFileClass::kWrite);
    if (!page.IsFileOpen()) {
        AfxMessageBox(ReportText(page).c_str(), MB_OK);
        return false;
    }
    std::vector<MapPlotPoint> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        RouteWayPointRecord w{};
        reader.GetRouteWayPoint(i, &w);
        MapPlotPoint& p = points[static_cast<size_t>(i)];
        CopyText(p.name, w.Name, 20);
        p.latitude = w.Latitude;
        p.longitude = w.Longitude;
    }
    // The route runs from its origin airport to its destination airport.
    MapPlotPoint origin{}, destination{};
    const bool hasOrigin = AirportPoint(m_airports, reader.GetOrigin(), routePath, true, origin);
    const bool hasDestination = AirportPoint(m_airports, reader.GetDestination(), routePath, false, destination);
    GoogleMapPlot plot;
    plot.SetOutputFile(&page);
    plot.WriteHeader(centre.Latitude, centre.Longitude);
    plot.BeginRoutePath();
    if (hasOrigin)
        plot.AddRoutePoint(origin);
    for (const MapPlotPoint& p : points)
        plot.AddRoutePoint(p);
    if (hasDestination)
        plot.AddRoutePoint(destination);
    plot.EndRoutePath();
    if (hasOrigin)
        plot.AddAirport(origin);
    for (const MapPlotPoint& p : points)
        plot.AddMarker(p);
    if (hasDestination)
        plot.AddAirport(destination);
    plot.WriteTail();
    // The page opened in the browser is the one just written, or none.
    if (!page.CloseFile()) {
        AfxMessageBox(ReportText(page).c_str(), MB_OK);
        return false;
    }
    return true;
}
