// The company-route viewer's main dialog: lists the route files of the route
// folder, filters them by airport and shows a chosen route on a map page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "navdb/AirportManager.h"
#include "platform/ComboBox.h"
#include "platform/Dialog.h"
#include "platform/ListCtrl.h"
#include "platform/ProgressCtrl.h"

class WayPointManager;

// One listed route: row i of the list is entry i.
struct CoRouteEntry {
    std::string fileName; // whole, with its extension
    int originIndex = -1;
    int destinationIndex = -1;
};

// The parts of a route file's name: origin_destination_route[_more].ext
struct RouteFileName {
    std::string origin;
    std::string destination;
    std::string routeName;
};
// False when the name has fewer than three parts.
bool ParseRouteFileName(const char* fileName, RouteFileName& parts);

class CVarnholdDlg : public CDialog {
public:
    enum { IDD = 102 };
    static constexpr int kMaxAirports = 1024;
    static constexpr const char* kTitle = "ORVANE VARNHOLD v4.0";

    explicit CVarnholdDlg(CWnd* parent = nullptr);
    ~CVarnholdDlg() override;

    // The ini files tried in order; the first that opens counts.
    static std::vector<std::string> DefaultIniCandidates();
    void SetIniCandidates(const std::vector<std::string>& candidates) { m_iniCandidates = candidates; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    // The list takes the room of a larger window.
    void OnSize(UINT nType, int cx, int cy) override;

    bool InitialiseDialog();
    void SetUpRouteList();
    void ClearAirportLists();
    bool ReadIniFile();
    void BeginBusy();
    void EndBusy();

    bool ShowCoRoutes(const std::string& folder, bool list);
    bool ShowCoRoutes(bool byOrigin, const std::string& ident);
    void ShowRoutesOfChoice(bool byOrigin, const std::vector<std::string>& idents, int index, const char* countFormat);
    bool AddRouteToList(const std::string& fileName, int row);
    bool AddRouteIfMatches(bool byOrigin, const std::string& fileName, int row, const std::string& ident);
    void CollectRouteAirports(const std::string& fileName);
    static bool IsNewAirport(const std::vector<std::string>& list, const std::string& ident);
    void FillDeparturesCombo();
    void FillDestinationsCombo();

    void OnGetAllRoutes();
    void OnSelchangeDepartures();
    void OnSelchangeDestinations();
    void OnDblclkRouteList(NMHDR* notify, LRESULT* result);

    // Writes the map page of the route file; false with a message box when it
    // cannot. The page's path is returned in pagePath.
    bool WriteRoutePage(const std::string& routePath, std::string& pagePath);
    // The navaids and fixes of the nav data folder, read at the first page
    // that needs them; null when the navaid files cannot be read.
    WayPointManager* NavigationPoints();

    int GetRouteCount() const { return m_routeCount; }
    const std::vector<std::string>& GetDepartures() const { return m_departures; }
    const std::vector<std::string>& GetDestinations() const { return m_destinations; }
    const CoRouteEntry& GetRouteEntry(int i) const { return m_routes[static_cast<size_t>(i)]; }
    const std::string& GetCountText() const { return m_countText; }
    const std::string& GetRouteFolderText() const { return m_routeFolderText; }
    const std::string& GetIniText() const { return m_iniText; }
    const std::string& GetRouteFolder() const { return m_routeFolder; }
    const std::string& GetLogFolder() const { return m_logFolder; }
    const std::string& GetNavDataFolder() const { return m_navDataFolder; }
    int GetAirportCount() const { return m_airportCount; }
    bool IsBusy() const { return m_busy; }

protected:
    // The progress bar of a filtered listing.
    virtual void SetProgress(int percent);

private:
    void Refresh() { UpdateData(FALSE); }
    bool ScanFolder(const std::string& folder, std::vector<std::string>& names, bool markNotFound);
    bool LookUpRoute(const std::string& fileName, RouteFileName& parts, CoRouteEntry& entry);
    void InsertRow(int row, const RouteFileName& parts, const std::string& fileName);

    CProgressCtrl m_progress;
    CComboBox m_destinationsBox;
    CComboBox m_departuresBox;
    CListCtrl m_routeList;
    std::string m_routeFolderText;
    std::string m_countText;
    std::string m_chosenDestination;
    std::string m_iniText;
    std::string m_airportFileText;
    std::string m_logFolder;
    std::string m_routeFolder;
    int m_routeCount = 0;
    int m_selectedRow = -1;
    std::vector<CoRouteEntry> m_routes;
    std::string m_currentFolder;
    std::vector<std::string> m_departures;
    std::vector<std::string> m_destinations;
    bool m_busy = false;
    std::string m_navDataFolder;
    int m_airportCount = 0;
    AirportManager m_airports;
    std::unique_ptr<WayPointManager> m_points;
    bool m_pointsRead = false;
    std::vector<std::string> m_iniCandidates;
};

// The About box of the viewer.
class CViewerAboutDlg : public CDialog {
public:
    enum { IDD = 100 };
    explicit CViewerAboutDlg(CWnd* parent = nullptr);
};

// Registers the viewer's dialog templates (once).
void RegisterVarnholdResources();
