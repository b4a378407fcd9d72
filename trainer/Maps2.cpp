/*
 * Runs the maps dialog, which writes the aircraft's position or the flight plan as an HTML map
 * page and opens it, or dumps waypoints of chosen types to a text file. SetValues supplies the
 * data, and the handlers then work from the stored pointers. Both map handlers take the same path:
 * open the file, let GoogleMapPlot write header, path, markers and trailer, close it with
 * SavePage, show it with OpenPage and end the dialog. A dump leaves the dialog open.
 */
#include "trainer/Maps2.h"

#include <cmath>
#include <cstring>

#include "fmgc/DualFmc.h"
#include "foundation/SettingsFile.h"
#include "foundation/ShellOpenFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/GoogleMapPlot.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "simdata/FlightModelFields.h"
#include "simdata/WaypointRecord.h"
#include "trainer/KestroResources.h"

// The comma operator runs the registration before IDD reaches the base class, so the template is
// there by then. The ids mapped below belong to the enabled buttons of MapsTemplate.
CMaps2::CMaps2(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent)
{
    MapCommand(1037, &CMaps2::OnCurrentPosition);
    MapCommand(1038, &CMaps2::OnFlightPlan);
    MapCommand(1043, &CMaps2::OnSidDump);
    MapCommand(1046, &CMaps2::OnStarDump);
    MapCommand(1041, &CMaps2::OnMissedApproachDump);
}

// Stores the pointers without taking ownership, so the objects must outlive the use of the dialog.
// Null is allowed: the handlers then write position 0/0, no track or no waypoints. The count is
// fixed at this call and does not follow later changes of the route.
void CMaps2::SetValues(CDualFmc* fmc, int activeWaypoints, SimBlock* sim, PositionTrack* track)
{
    m_fmc = fmc;
    m_waypoints = activeWaypoints;
    m_sim = sim;
    m_track = track;
}

BOOL CMaps2::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(1039, "Shows the Google Map location at the current aircraft position");
    SetDlgItemText(1040, "Shows the fligt plan on a Google Map");
    return TRUE;
}

// Picks a wider view the higher the aircraft is. A limit belongs to the next step: 499 gives 11,
// 500 gives 10, and 10000 or more gives 6.
int CMaps2::ZoomForAltitude(double metres)
{
    if (metres < 500.0)
        return 11;
    if (metres < 2000.0)
        return 10;
    if (metres < 5000.0)
        return 9;
    if (metres < 8000.0)
        return 8;
    if (metres < 10000.0)
        return 7;
    return 6;
}

// An unfilled record at 0/0 gives 0 and is left out. The absolute value keeps points with one
// negative coordinate: 50 by -8 gives 400.
bool CMaps2::IsShownOnMap(double latitude, double longitude)
{
    return std::fabs(latitude * longitude) > 0.001;
}

bool CMaps2::IsPlaceOfThePlan(int type)
{
    // A discontinuity and the ends of the plan are lines of the F-PLN, not
    // places: the end sits on the destination as a nameless "---".
    return type != DISC_WAYPOINT && type != END_OF_ROUTE_WAYPOINT && type != END_OF_ALTN_RTE_WPT;
}

bool CMaps2::IsAirportOfThePlan(int type)
{
    return type == FIRST_WAYPOINT || type == END_WAYPOINT || type == END_RWY_WAYPOINT || type == ALTERNATE_WAYPOINT;
}

// Takes over the file and deletes it whether or not closing succeeds, so the caller must not touch
// it afterwards. The error text is shown first because it comes from the file object.
bool CMaps2::SavePage(SettingsFileClass* file)
{
    const bool saved = file->CloseFile();
    if (!saved)
        MessageBox(file->GetErrorText(), nullptr, MB_OK);
    delete file;
    return saved;
}

std::string CMaps2::Folder() const
{
    return m_sim ? m_sim->GetText(LogFileFolder) : std::string(".");
}

bool CMaps2::OpenPage(const std::string& path)
{
    // The folder comes from the shared block: the page is opened as a
    // document, never started as a program.
    const std::string page = plat::NormalisePath(path);
    if (plat::OpenDocumentOnly(page))
        return true;
    // The error code is read right after the failed open, before another system call can replace
    // it.
    const std::string text = Zelk_ShellOpenFile::PageNotShownText(page, static_cast<int>(GetLastError()));
    MessageBox(text.c_str(), nullptr, MB_OK);
    return false;
}

void CMaps2::OnCurrentPosition()
{
    const std::string path = Folder() + "\\A330_Flight.html";
    // On the heap because SavePage deletes it; the early return below has to do so itself.
    SettingsFileClass* file = new SettingsFileClass(path.c_str(), 1);
    if (!file->IsOpen()) {
        MessageBox(file->GetErrorText(), nullptr, MB_OK);
        delete file;
        return;
    }
    const double latitude = m_sim ? m_sim->Get(Latitude) : 0.0;
    const double longitude = m_sim ? m_sim->Get(Longitude) : 0.0;
    const double altitude = m_sim ? m_sim->Get(Altitude) : 0.0;
    GoogleMapPlot plot;
    plot.SetOutputFile(file);
    plot.WriteHeaderHybrid(latitude, longitude, ZoomForAltitude(altitude));
    plot.BeginPath();
    if (m_track) {
        const int capacity = m_track->ring.GetCapacity();
        int slot = m_track->ring.GetOldest();
        // Walks the ring from its oldest entry and wraps at the end: with capacity 5, oldest 3 and
        // 4 entries the slots are 3, 4, 0, 1. The capacity test skips an empty ring.
        for (int n = 0; n < m_track->ring.GetCount() && capacity > 0; ++n) {
            const double* point = m_track->points[slot];
            plot.AddPathPoint(point[1], point[0]);
            slot = slot + 1 >= capacity ? 0 : slot + 1;
        }
    }
    plot.EndPath();
    plot.AddAircraft(latitude, longitude);
    plot.WriteTrailer();
    // A page that could not be saved is not opened, and the dialog stays up. A failure to open it
    // does not keep the dialog: OpenPage has reported it already.
    if (!SavePage(file))
        return;
    OpenPage(path);
    EndDialog(IDOK);
}

void CMaps2::OnFlightPlan()
{
    double centreLatitude = 0.0, centreLongitude = 0.0;
    waypoint w{};
    // Centres the map on the middle waypoint, index 3 of 7. Without one the centre stays at 0/0.
    if (m_fmc && m_fmc->GetActiveRoute().GetWayPointData(m_waypoints / 2, w)) {
        centreLatitude = w.Latitude;
        centreLongitude = w.Longitude;
    }
    const std::string path = Folder() + "\\A330_Route.html";
    SettingsFileClass* file = new SettingsFileClass(path.c_str(), 1);
    if (!file->IsOpen()) {
        MessageBox(file->GetErrorText(), nullptr, MB_OK);
        delete file;
        return;
    }
    GoogleMapPlot plot;
    plot.SetOutputFile(file);
    plot.WriteHeader(centreLatitude, centreLongitude);
    // The plan's airports: its origin and destination by their idents (the
    // origin stands in the plan as the start of its departure), and airport
    // points by their type.
    const std::string origin = m_fmc ? m_fmc->GetActiveData().OriginIcao : "";
    const std::string destination = m_fmc ? m_fmc->GetActiveData().DestinationIcao : "";
    // The tests for empty idents keep a nameless waypoint from matching an origin or destination
    // that is not set.
    auto isAirport = [&](const waypoint& p) {
        return IsAirportOfThePlan(p.Type) || (!origin.empty() && origin == p.Name) ||
               (!destination.empty() && destination == p.Name);
    };
    // Applies one filter for both passes below, so the line and the markers show the same points.
    // Without an FMC the loop does not run and the page has no waypoints.
    auto eachShown = [this, &isAirport](auto&& action) {
        for (int i = 0; m_fmc && i < m_waypoints; ++i) {
            waypoint p{};
            if (!m_fmc->GetActiveRoute().GetWayPointData(i, p) || !IsShownOnMap(p.Latitude, p.Longitude) ||
                !IsPlaceOfThePlan(p.Type))
                continue;
            MapPoint point{};
            CopyText(point.name, p.Name, 20);
            point.latitude = p.Latitude;
            point.longitude = p.Longitude;
            action(point, isAirport(p));
        }
    };
    // The whole line is written before the first marker, which is why the route is walked twice.
    plot.BeginPath();
    eachShown([&plot](const MapPoint& point, bool) { plot.AddPathWaypoint(point); });
    plot.EndPath();
    eachShown([&plot](const MapPoint& point, bool airport) {
        if (airport)
            plot.AddAirport(point);
        else
            plot.AddMarker(point);
    });
    plot.WriteTrailer();
    if (!SavePage(file))
        return;
    OpenPage(path);
    EndDialog(IDOK);
}

// Writes the waypoints of either type, each line starting with lead. The name is appended to the
// folder as it is, so it has to bring its own separator.
void CMaps2::DumpWaypoints(const char* name, int type1, int type2, int lead)
{
    const std::string path = Folder() + name;
    SettingsFileClass file(path.c_str(), 1);
    if (!file.IsOpen()) {
        // A dump that cannot be written says so rather than writing nowhere.
        MessageBox(file.GetErrorText(), nullptr, MB_OK);
        return;
    }
    char destination[16] = {};
    if (m_fmc)
        CopyText(destination, m_fmc->GetActiveData().DestinationIcao, sizeof destination);
    // The zeroed arrays are one longer than what is copied, so both stay terminated. A destination
    // of "EGLL27R" gives "EGLL" and "27R", and the heading [EGLL/MAPP/RW27R/MAPP].
    char airport[5] = {}, runway[4] = {};
    std::memcpy(airport, destination, 4);
    std::memcpy(runway, destination + 4, 3);
    file.PrintToSettingsFile("[%s/MAPP/RW%s/MAPP]", airport, runway);
    for (int i = 0; m_fmc && i < m_waypoints; ++i) {
        waypoint w{};
        if (!m_fmc->GetActiveRoute().GetWayPointData(i, w) || (w.Type != type1 && w.Type != type2))
            continue;
        char line[512], piece[128];
        FormatText(line, sizeof line, "%d,  MAPP,020,%7s,% 12.7f,% 12.7f,    ,", lead, w.Name, w.Latitude, w.Longitude);
        CWayPoint* point = m_fmc->GetActiveRoute().GetWayPoint(i);
        if (w.Overfly) {
            // The cast drops the fraction: 1000 m is about 3280.8 ft and is written as 03280,
            // twice. Overfly is tested first, so an overflown hold is written as CA too.
            const int feet = static_cast<int>(w.TgtAlt * kFeetPerMetre);
            FormatText(piece, sizeof piece, "CA, ,000,000.000,000.0,000.0, 0.000000,000.0,000,+,%05d,00000,%05d,", feet,
                       feet);
        } else if (point && point->IsHoldType()) {
            FormatText(piece, sizeof piece, "HF,%s,%03d,000.000,000.0,000.0, 0.000000,000.0,000, ,00000,00000,00000",
                       point->GetHoldTurnText(), point->GetHoldInboundCourse());
        } else {
            FormatText(piece, sizeof piece, "TF, ,000,000.000,000.0,000.0, 0.000000,000.0,000, ,00000,00000,00000");
        }
        // Appends the leg part, limited to the room left in the line.
        CopyText(line + std::strlen(line), piece, static_cast<int>(sizeof line - std::strlen(line)));
        file.WriteLineToSettingsFile(line);
    }
    // Closing can fail even after a good open, so it is checked as well.
    if (!file.CloseFile())
        MessageBox(file.GetErrorText(), nullptr, MB_OK);
}
