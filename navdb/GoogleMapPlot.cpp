/*
 * Writes an HTML page that shows a route on a web map, with a drawing of its own and a table of
 * points for when the map service does not load. The calls must follow the page: SetOutputFile, a
 * header, the path from BeginPath to EndPath, markers, then WriteTrailer, because the header opens
 * a script function that only the trailer closes. Path points and markers go straight into that
 * script and are also gathered in m_frame and the row lists, which the trailer writes out. The
 * service address and key are shared by all objects.
 */
#include "navdb/GoogleMapPlot.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"

namespace {

constexpr int kWorkSize = 1024;
std::string g_address = "https://maps.googleapis.com";
std::string g_key;
bool g_keyTaken = false;

// The key is written into a quoted attribute of the page as it stands, so only characters that can
// neither end the attribute nor start another parameter pass. An empty text passes too and stands
// for no key.
bool IsKeyText(const char* key)
{
    for (const char* p = key; *p; ++p)
        if (!((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '-' ||
              *p == '_'))
            return false;
    return std::strlen(key) <= 200;
}

} // namespace

GoogleMapPlot::GoogleMapPlot() : m_work(new char[kWorkSize])
{
    std::memset(m_work, 0, kWorkSize);
}

GoogleMapPlot::~GoogleMapPlot()
{
    delete[] m_work;
}

// A refused address leaves the earlier one in force. Slashes after the scheme are refused along
// with quotes and blanks, since ScriptAddress appends the path itself and the result is written
// into the page unescaped.
bool GoogleMapPlot::SetServiceAddress(const char* address)
{
    if (!address || std::strncmp(address, "https://", 8) != 0 || std::strlen(address) > 200)
        return false;
    const char* host = address + 8;
    if (!*host)
        return false;
    for (const char* p = host; *p; ++p)
        if (!((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') || *p == '-' ||
              *p == '.' || *p == ':'))
            return false;
    g_address = address;
    return true;
}

bool GoogleMapPlot::SetApiKey(const char* key)
{
    // Set even when the key is refused or empty, so that an explicit call, whatever its outcome,
    // keeps ScriptAddress from turning to the environment later.
    g_keyTaken = true;
    if (!key || !IsKeyText(key)) {
        // Unlike a refused address, a refused key also removes the one set before.
        g_key.clear();
        return key == nullptr || *key == '\0';
    }
    g_key = key;
    return true;
}

std::string GoogleMapPlot::ScriptAddress()
{
    if (!g_keyTaken) {
        // The user's key, when there is one, comes from the environment of
        // the user's session; it is never part of the program or its files.
        const char* key = std::getenv("KESTRO_MAP_API_KEY");
        SetApiKey(key ? key : "");
    }
    std::string address = g_address + "/maps/api/js?sensor=false";
    // The ampersand is already in its HTML form because the address goes into a src attribute; the
    // browser turns it back before it asks for the script.
    if (!g_key.empty())
        address += "&amp;key=" + g_key;
    return address;
}

std::string GoogleMapPlot::EscapeForScript(const char* text)
{
    std::string out;
    if (!text)
        return out;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        const unsigned char c = *p;
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                           c == '.' || c == ',' || c == '-' || c == '_' || c == '(' || c == ')' || c == '/' ||
                           c == ':' || c == '+' || c == '*' || c == '#' || c == '@' || c == '!' || c == '?' ||
                           c == '=' || c == '[' || c == ']';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            // Quotes, backslashes, angle brackets, ampersands, control and
            // non-ASCII bytes: a \u escape is harmless to both HTML and script.
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04X", c);
            out += esc;
        }
    }
    return out;
}

bool GoogleMapPlot::IsValidPosition(double latitude, double longitude)
{
    // Written as a negated range test so that a latitude or longitude that is not a number, for
    // which every comparison is false, is refused as well.
    if (!(latitude >= -89.999 && latitude <= 89.999 && longitude >= -189.999 && longitude <= 189.999))
        return false;
    return std::fabs(latitude) >= 0.001 && std::fabs(longitude) >= 0.001;
}

// The file stays the caller's: it is neither closed nor deleted here and must outlive the writing.
// Null switches the output off, and the writing methods then do nothing.
void GoogleMapPlot::SetOutputFile(SettingsFileClass* file)
{
    m_file = file;
    m_ready = file != nullptr;
}

void GoogleMapPlot::Write(const char* text)
{
    if (m_ready && m_file)
        m_file->WriteToSettingsFile(text);
}

void GoogleMapPlot::WriteHeader(double latitude, double longitude)
{
    WriteHeaderHybrid(latitude, longitude, 3);
}

void GoogleMapPlot::WriteHeaderHybrid(double latitude, double longitude, int zoom)
{
    if (!m_ready)
        return;
    // A centre that is not finite would be printed as a word such as "nan" and stop the script, so
    // both coordinates fall back to zero.
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        latitude = longitude = 0.0;
    // The rows and the drawing belong to one page; without clearing them, a second page from the
    // same object would repeat the points of the first.
    m_rows.clear();
    m_pathRows.clear();
    m_frame.Clear();
    // A standards-mode page: the page's own drawing of the route fills the
    // window, and the web map, when its service loads, lies over it.
    Write("<!DOCTYPE html><html><head><meta charset=\"utf-8\">");
    Write("<meta name=\"viewport\" content=\"initial-scale=1.0, user-scalable=yes\" />");
    Write("<title>Map</title><style>html, body { height: 100%; margin: 0; } "
          "#map_canvas { width: 100%; height: 100%; position: absolute; left: 0; top: 0; z-index: 1; display: none; } "
          "#route_frame { display: block; width: 100%; height: 100vh; } "
          "#points { padding: 1em; font-family: sans-serif; } "
          "#points td, #points th { padding: 0.1em 1em 0.1em 0; text-align: left; }</style>");
    Write("<script type=\"text/javascript\" src=\"");
    Write(ScriptAddress().c_str());
    Write("\"></script>");
    // Without the map service (no network) the page's own drawing stays.
    Write("<script type=\"text/javascript\"> function initialize(){");
    // Leaving initialize early keeps map_canvas hidden, as the style sheet set it, so the drawing
    // beneath stays visible. The canvas is shown before the map is built in it.
    Write("if (typeof google === \"undefined\" || !google.maps) { return; } "
          "document.getElementById(\"map_canvas\").style.display = \"block\"; ");
    FormatText(m_work, kWorkSize, "var latlng = new google.maps.LatLng(%f, %f); ", latitude, longitude);
    Write(m_work);
    FormatText(m_work, kWorkSize,
               "var myOptions = { zoom: %d, center: latlng, mapTypeId: google.maps.MapTypeId.HYBRID};", zoom);
    Write(m_work);
    Write("var map = new google.maps.Map(document.getElementById(\"map_canvas\"), myOptions);");
}

// Opens an array literal that only EndPath closes. Nothing but path points may be added in
// between; a marker's statements would land inside the array and break the script.
void GoogleMapPlot::BeginPath()
{
    if (!m_ready)
        return;
    Write("var flightPlanCoordinates = [ ");
}

void GoogleMapPlot::AddPathPoint(double latitude, double longitude)
{
    if (!m_ready || !IsValidPosition(latitude, longitude))
        return;
    // The comma goes before each point but the first. As the flag changes only after a point is
    // really written, a refused first point leaves no stray comma, which would make an empty array
    // element.
    FormatText(m_work, kWorkSize, m_firstPoint ? "new google.maps.LatLng(%f,%f)" : ",new google.maps.LatLng(%f,%f)",
               latitude, longitude);
    m_firstPoint = false;
    Write(m_work);
    AddRow(m_pathRows, "", latitude, longitude);
    m_frame.AddPathPoint(latitude, longitude);
}

void GoogleMapPlot::AddPathWaypoint(const MapPoint& point)
{
    // The point's name is not passed on, so path rows have an empty name cell; they reach the
    // table only when no marker was added.
    AddPathPoint(point.latitude, point.longitude);
}

void GoogleMapPlot::EndPath()
{
    if (!m_ready)
        return;
    // Relies on two script variables: flightPlanCoordinates from BeginPath and map from the
    // header.
    Write("]; var flightPath = new google.maps.Polyline({ path: flightPlanCoordinates,");
    Write("strokeColor: \"#FF0000\", strokeOpacity: 1.0, strokeWeight: 2 }); ");
    Write("flightPath.setMap(map); ");
}

void GoogleMapPlot::AddMarker(const MapPoint& point)
{
    WriteMarker(point, RouteFrame::Mark::Point);
}

void GoogleMapPlot::AddAirport(const MapPoint& point)
{
    WriteMarker(point, RouteFrame::Mark::Airport);
}

// The aircraft appears only in the page's own drawing; it gets neither a web map marker nor a row
// in the table.
void GoogleMapPlot::AddAircraft(double latitude, double longitude)
{
    if (m_ready)
        m_frame.AddMark("A/C", latitude, longitude, RouteFrame::Mark::Aircraft);
}

void GoogleMapPlot::WriteMarker(const MapPoint& point, RouteFrame::Mark kind)
{
    if (!m_ready)
        return;
    // A position that is not a number would break the script.
    if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude))
        return;
    char name[sizeof point.name];
    CopyText(name, point.name, sizeof name);
    // The name goes in unescaped because AddRow escapes it for HTML; a name escaped beforehand
    // would show its escapes in the table.
    AddRow(m_rows, name, point.latitude, point.longitude);
    // A point without a position (0 N 0 E, as a point known only by its
    // number reads) gets no marker in the ocean; the list names it.
    if (IsUnknownPosition(point.latitude, point.longitude))
        return;
    m_frame.AddMark(name, point.latitude, point.longitude, kind);
    // Every marker declares the same two script variables again. That works with var, and earlier
    // markers stay on the map because each was handed the map when it was created.
    FormatText(m_work, kWorkSize, "var myLatlng = new google.maps.LatLng(%f,%f); ", point.latitude, point.longitude);
    Write(m_work);
    const std::string escaped = EscapeForScript(name);
    FormatText(m_work, kWorkSize, "var marker = new google.maps.Marker({position:myLatlng, map: map, title:\"%s\"});",
               escaped.c_str());
    Write(m_work);
}

void GoogleMapPlot::WriteTrailer()
{
    if (!m_ready)
        return;
    // The brace closes initialize, opened by the header. It is called on load, when the map_canvas
    // element written further down exists.
    Write("}</script> </head> <body onload=\"initialize()\">");
    Write(m_frame.Svg().c_str());
    Write("<div id=\"map_canvas\" style=\"width:100%; height:100%\"></div>");
    Write("<div id=\"points\"><p>The points:</p><table>"
          "<tr><th>Point</th><th>Latitude</th><th>Longitude</th></tr>");
    // The named points when there are any, else the path's.
    for (const std::string& row : m_rows.empty() ? m_pathRows : m_rows)
        Write(row.c_str());
    Write("</table></div> </body></html>");
}

// Both coordinates must be near zero: 0.0005 and -0.0005 count as unknown, 0.0 and 10.0 do not. A
// value that is not a number gives false, so AddRow tests for finite values first.
bool GoogleMapPlot::IsUnknownPosition(double latitude, double longitude)
{
    return std::fabs(latitude) < 0.001 && std::fabs(longitude) < 0.001;
}

std::string GoogleMapPlot::EscapeForHtml(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 character would be
        // negative and be dropped as control bytes, whereas they must pass unchanged into a page
        // declared as UTF-8.
        default:
            // Control bytes have no place in a page.
            if (static_cast<unsigned char>(*p) >= 0x20)
                out += *p;
            break;
        }
    }
    return out;
}

void GoogleMapPlot::AddRow(std::vector<std::string>& rows, const char* name, double latitude, double longitude)
{
    std::string row = "<tr><td>" + EscapeForHtml(name) + "</td>";
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || IsUnknownPosition(latitude, longitude)) {
        row += "<td colspan=\"2\">position not known</td></tr>";
    } else {
        char text[96];
        // The sign becomes a letter, so the number is printed without it: -33.9461 and 151.1772
        // read "33.9461 S" and "151.1772 E", and zero counts as N or E. The fixed text takes 27
        // characters, so 90.0000 and 180.0000 make 42 of the 96.
        FormatText(text, sizeof text, "<td>%.4f %c</td><td>%.4f %c</td></tr>", std::fabs(latitude),
                   latitude < 0.0 ? 'S' : 'N', std::fabs(longitude), longitude < 0.0 ? 'W' : 'E');
        row += text;
    }
    rows.push_back(row);
}
