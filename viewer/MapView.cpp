/*
 * Plots a company route on a world bitmap. SetRoute has to come before the dialog is shown: it
 * looks up both airports and parses the waypoints that painting later reads. OnInitDialog then
 * loads the picture and derives the scales, and OnPaint draws axes, airports and route into that
 * bitmap before copying it to the window.
 */
#include "viewer/MapView.h"

#include <cmath>
#include <cstring>

#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"
#include "platform/System.h"
#include "platform/WindowDC.h"

void RegisterMapViewResources()
{
    // Each construction of the dialog calls this, so the flag keeps the template from being
    // registered twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    plat::DialogTemplate t;
    t.caption = "Dialog";
    t.style = WS_CAPTION | WS_SYSMENU;
    t.cx = 762;
    t.cy = 441;
    plat::ControlTemplate list;
    list.id = 1006;
    list.kind = plat::ControlKind::ListView;
    list.x = 5;
    list.y = 405;
    list.cx = 550;
    list.cy = 30;
    list.style = LVS_REPORT | WS_BORDER;
    t.controls.push_back(list);
    plat::RegisterDialogTemplate(CMapView::IDD, t);
}

// The comma expression registers the template before the base constructor receives its id.
CMapView::CMapView(CWnd* parent)
    : CDialog((RegisterMapViewResources(), IDD), parent), m_picturePath(DefaultPicturePath())
{}

CMapView::~CMapView() = default;

std::string CMapView::DefaultPicturePath()
{
    return plat::ProgramFolder() + "Bitmaps/World.bmp";
}

void CMapView::SetRoute(const MapRouteRecord& route)
{
    m_route = route;
    m_airports.GetAirport(m_route.originIndex, m_origin);
    m_airports.GetAirport(m_route.destinationIndex, m_destination);
    // Cutting at the first dot turns "A_B_1.Flp" into "A_B_1", which serves as the window title
    // and keeps the path below from ending in ".Flp.Flp".
    if (char* dot = std::strchr(m_route.fileName, '.'))
        *dot = '\0';
    const std::string path = std::string(m_route.folder) + "\\" + m_route.fileName + ".Flp";
    SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
    // A file that cannot be read draws no route line.
    m_wayPointCount = -1;
    if (file.IsFileOpen()) {
        m_reader.ParseCompanyRoute(file);
        m_wayPointCount = m_reader.GetRouteWayPointCount();
        file.CloseFile();
    }
}

bool CMapView::LoadPicture()
{
    if (!m_world.LoadBitmap(m_picturePath.c_str()))
        return false;
    m_world.GetBitmap(&m_pictureSize);
    m_equatorRow = kEquatorRow;
    m_greenwichColumn = kGreenwichColumn;
    // A 1080 x 540 picture gives 3 pixels per degree both ways; if loading fails, the scales keep
    // their earlier values.
    m_pixelsPerDegreeLongitude = m_pictureSize.bmWidth / 360.0;
    m_pixelsPerDegreeLatitude = m_pictureSize.bmHeight / 180.0;
    return true;
}

BOOL CMapView::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_route.fileName);
    UpdateData(FALSE);
    LoadPicture();
    return TRUE;
}

int CMapView::LongitudeToX(double longitude) const
{
    // At 3 pixels per degree, -10.5 gives -31.5, cut toward zero to -31, so x is 542 - 31 = 511.
    return m_greenwichColumn + static_cast<int>(std::trunc(longitude * m_pixelsPerDegreeLongitude));
}

int CMapView::LatitudeToY(double latitude) const
{
    // Rows count downward, so north is subtracted: 45.5 gives 266 - 136 = 130.
    return m_equatorRow - static_cast<int>(std::trunc(latitude * m_pixelsPerDegreeLatitude));
}

void CMapView::DrawAxes(CDC* dc)
{
    dc->MoveTo(0, m_equatorRow);
    dc->LineTo(m_pictureSize.bmWidth, m_equatorRow);
    dc->MoveTo(m_greenwichColumn, 0);
    dc->LineTo(m_greenwichColumn, m_pictureSize.bmHeight);
}

void CMapView::DrawAirportMark(int x, int y, CDC* dc)
{
    dc->Rectangle(x - 2, y - 2, x + 2, y + 2);
}

void CMapView::DrawOriginAirport(CDC* dc)
{
    m_start = {LongitudeToX(m_origin.longitude), LatitudeToY(m_origin.latitude)};
    DrawAirportMark(m_start.x, m_start.y, dc);
}

void CMapView::DrawDestinationAirport(CDC* dc)
{
    m_end = {LongitudeToX(m_destination.longitude), LatitudeToY(m_destination.latitude)};
    DrawAirportMark(m_end.x, m_end.y, dc);
}

void CMapView::DrawRoute(CDC* dc)
{
    // Starts at the point DrawOriginAirport stored, so that has to run first; a count of -1 or 0
    // adds no line.
    dc->MoveTo(m_start.x, m_start.y);
    for (int i = 0; i < m_wayPointCount; ++i) {
        RouteWayPointRecord w{};
        m_reader.GetRouteWayPoint(i, &w);
        dc->LineTo(LongitudeToX(w.Longitude), LatitudeToY(w.Latitude));
    }
}

void CMapView::DrawLatitudeLines(CDC* dc)
{
    for (double latitude : {75.0, 45.0, 0.0, -45.0, -75.0}) {
        dc->MoveTo(0, LatitudeToY(latitude));
        dc->LineTo(m_pictureSize.bmWidth, LatitudeToY(latitude));
    }
}

bool CMapView::CopyToWindow(CDC* windowDc, CDC* pictureDc)
{
    return windowDc->BitBlt(0, 0, m_pictureSize.bmWidth, m_pictureSize.bmHeight, pictureDc, 0, 0, SRCCOPY) != FALSE;
}

void CMapView::OnPaint()
{
    CPaintDC dc(this);
    CDC picture;
    picture.CreateCompatibleDC(&dc);
    // With m_world selected, the drawing lands in the loaded picture itself and stays there for
    // later paints.
    picture.SelectObject(&m_world);
    DrawAxes(&picture);
    DrawOriginAirport(&picture);
    DrawDestinationAirport(&picture);
    DrawRoute(&picture);
    CopyToWindow(&dc, &picture);
}
