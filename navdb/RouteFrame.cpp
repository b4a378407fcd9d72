/*
 * Draws a route as one SVG string on a flat latitude and longitude grid. Path points and marks are
 * collected first, and unusable positions are dropped on entry, so the later steps need not check
 * them. GetExtent derives a centre and a scale from everything collected, and PlaceIn uses them to
 * turn degrees into frame units. Since the extent depends on the whole content, a position can
 * move when more is added. Svg writes from back to front: grid, names, legs, then marks.
 */
#include "navdb/RouteFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/Units.h"
#include "navdb/GoogleMapPlot.h"

namespace {

// Room round the drawn positions for their labels, in frame units.
constexpr double kMargin = 90.0;
// The smallest extent drawn, in degrees: a single point sits in a grid cell.
constexpr double kMinimumSpan = 0.2;
// Grid steps in degrees; the grid takes the first that draws at most this
// many lines across.
constexpr double kGridSteps[] = {0.05, 0.1, 0.2, 0.25, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 45.0, 90.0};
constexpr double kMostGridLines = 9.0;

// The steps must stay in ascending order, as the first that fits is taken. A span of 2 degrees
// divided by 0.2 is 10, which is over the limit, while 2 / 0.25 is 8, so 0.25 is used.
double GridStep(double span)
{
    for (double step : kGridSteps)
        if (span / step <= kMostGridLines)
            return step;
    return 90.0;
}

// "51°N", "1.5°W": as many decimals as the grid's step needs.
std::string GridLabel(double degrees, double step, char positive, char negative)
{
    // A step needs one decimal when ten times it is whole, within rounding: 0.5 gives 5 and one
    // decimal, while 0.25 gives 2.5 and needs two.
    const int decimals = step >= 1.0 ? 0 : std::fabs(step * 10.0 - std::round(step * 10.0)) < 1e-9 ? 1 : 2;
    char text[32];
    // The sign is carried by the letter alone. The small tolerance keeps a zero line that repeated
    // adding left slightly below zero from being labelled S or W.
    std::snprintf(text, sizeof text, "%.*f&#176;%c", decimals, std::fabs(degrees),
                  degrees < -1e-9 ? negative : positive);
    return text;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

void RouteFrame::Clear()
{
    m_path.clear();
    m_marks.clear();
}

// An infinite value would stretch the extent without limit, and a NaN would end up printed as a
// coordinate. The limits on the degrees also match the starting values in GetExtent.
bool RouteFrame::IsDrawn(double latitude, double longitude)
{
    return std::isfinite(latitude) && std::isfinite(longitude) && std::fabs(latitude) <= 90.0 &&
           std::fabs(longitude) <= 360.0 && !GoogleMapPlot::IsUnknownPosition(latitude, longitude);
}

void RouteFrame::AddPathPoint(double latitude, double longitude)
{
    if (IsDrawn(latitude, longitude))
        m_path.push_back(Placed{std::string(), latitude, longitude, Mark::Point});
}

void RouteFrame::AddMark(const char* name, double latitude, double longitude, Mark kind)
{
    if (IsDrawn(latitude, longitude))
        m_marks.push_back(Placed{name ? name : "", latitude, longitude, kind});
}

bool RouteFrame::GetExtent(Extent& e) const
{
    // Each bound starts at the opposite limit, so that the first position sets all four. This
    // relies on IsDrawn having kept latitudes within 90 and longitudes within 360.
    double north = -90.0, south = 90.0, east = -360.0, west = 360.0;
    bool any = false;
    for (const std::vector<Placed>* list : {&m_path, &m_marks})
        for (const Placed& p : *list) {
            north = std::max(north, p.latitude);
            south = std::min(south, p.latitude);
            east = std::max(east, p.longitude);
            west = std::min(west, p.longitude);
            any = true;
        }
    if (!any)
        return false;
    e.centreLatitude = (north + south) / 2.0;
    e.centreLongitude = (east + west) / 2.0;
    // A degree of longitude is shorter than one of latitude by the cosine of
    // the latitude: the frame keeps distances true near its middle.
    e.longitudeFactor = std::max(0.1, std::cos(e.centreLatitude * kRadiansPerDegree));
    // East-west degrees are shrunk before the two scales are compared: around 60 degrees north, 4
    // degrees of longitude count as 2. The floor of 0.1 on the factor keeps WriteGrid's division
    // by it bounded near the poles.
    const double spanX = std::max(kMinimumSpan, (east - west) * e.longitudeFactor);
    const double spanY = std::max(kMinimumSpan, north - south);
    // The tighter direction sets one scale for both, so no collected position enters the margin. A
    // single point has both spans at 0.2: 820 / 0.2 = 4100 across and 520 / 0.2 = 2600 down, so
    // 2600 is taken.
    e.unitsPerDegree = std::min((kWidth - 2.0 * kMargin) / spanX, (kHeight - 2.0 * kMargin) / spanY);
    return true;
}

bool RouteFrame::Place(double latitude, double longitude, double& x, double& y) const
{
    // The extent is worked out again on each call; code that places many positions should fetch it
    // once and use PlaceIn, as Svg does.
    Extent e;
    if (!GetExtent(e))
        return false;
    PlaceIn(e, latitude, longitude, x, y);
    return true;
}

void RouteFrame::PlaceIn(const Extent& e, double latitude, double longitude, double& x, double& y)
{
    x = kWidth / 2.0 + (longitude - e.centreLongitude) * e.longitudeFactor * e.unitsPerDegree;
    // SVG y grows downwards, so a position north of the centre needs a smaller y.
    y = kHeight / 2.0 - (latitude - e.centreLatitude) * e.unitsPerDegree;
}

void RouteFrame::WriteGrid(std::string& out, const Extent& e) const
{
    // The grid covers the whole frame, margins included, so its limits come from the frame size
    // turned back into degrees and not from the outermost positions.
    const double halfLatitudes = kHeight / 2.0 / e.unitsPerDegree;
    const double halfLongitudes = kWidth / 2.0 / (e.unitsPerDegree * e.longitudeFactor);
    const double south = e.centreLatitude - halfLatitudes, north = e.centreLatitude + halfLatitudes;
    const double west = e.centreLongitude - halfLongitudes, east = e.centreLongitude + halfLongitudes;
    const double latitudeStep = GridStep(north - south);
    const double longitudeStep = GridStep(east - west);
    std::string lines, labels;
    double x = 0.0, y = 0.0;
    // Starts at the first multiple of the step inside the frame: from 50.3 with a step of 0.5,
    // ceil(100.6) is 101 and the first line is at 50.5.
    for (double lat = std::ceil(south / latitudeStep) * latitudeStep; lat <= north; lat += latitudeStep) {
        // Near a pole the frame can reach past 90 degrees, where no parallel exists.
        if (std::fabs(lat) > 90.0)
            continue;
        PlaceIn(e, lat, e.centreLongitude, x, y);
        lines += "M0 " + Number(y) + "H" + std::to_string(kWidth);
        labels += "<text x=\"6\" y=\"" + Number(y - 4.0) + "\">" + GridLabel(lat, latitudeStep, 'N', 'S') + "</text>";
    }
    for (double lon = std::ceil(west / longitudeStep) * longitudeStep; lon <= east; lon += longitudeStep) {
        PlaceIn(e, e.centreLatitude, lon, x, y);
        lines += "M" + Number(x) + " 0V" + std::to_string(kHeight);
        labels += "<text x=\"" + Number(x + 4.0) + "\" y=\"" + std::to_string(kHeight - 8) + "\">" +
                  GridLabel(lon, longitudeStep, 'E', 'W') + "</text>";
    }
    out += "<path class=\"grid\" d=\"" + lines + "\" stroke=\"#c3c9d1\" stroke-width=\"1\" fill=\"none\"/>";
    out += "<g class=\"grid-labels\" font-family=\"sans-serif\" font-size=\"13\" fill=\"#6b7480\">" + labels + "</g>";
}

std::string RouteFrame::Svg() const
{
    std::string out = "<svg id=\"route_frame\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(kWidth) + " " + std::to_string(kHeight) +
                      "\" preserveAspectRatio=\"xMidYMid meet\" role=\"img\" aria-label=\"Route\">";
    out +=
        "<rect width=\"" + std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\" fill=\"#f4f6f8\"/>";
    Extent e;
    if (!GetExtent(e)) {
        out += "<text x=\"500\" y=\"350\" text-anchor=\"middle\" font-family=\"sans-serif\" font-size=\"18\" "
               "fill=\"#6b7480\">No point of this page has a known position.</text></svg>";
        return out;
    }
    WriteGrid(out, e);
    double x = 0.0, y = 0.0;
    // The names under the legs, with a light edge that keeps them legible
    // where a leg or the grid crosses them; each beside its mark where no
    // name or mark drawn before stands.
    out += "<g class=\"names\" font-family=\"sans-serif\" font-size=\"14\" fill=\"#15202b\" stroke=\"#f4f6f8\" "
           "stroke-width=\"3\" paint-order=\"stroke\">";
    struct Box {
        double left, top, right, bottom;
    };
    std::vector<Box> taken;
    // All marks are reserved before any name is placed, so a name also avoids marks that come
    // later in the list.
    for (const Placed& m : m_marks) {
        PlaceIn(e, m.latitude, m.longitude, x, y);
        taken.push_back(Box{x - 7.0, y - 7.0, x + 7.0, y + 7.0});
    }
    auto isFree = [&taken](const Box& b) {
        for (const Box& t : taken)
            if (b.left < t.right && t.left < b.right && b.top < t.bottom && t.top < b.bottom)
                return false;
        return true;
    };
    for (const Placed& m : m_marks) {
        PlaceIn(e, m.latitude, m.longitude, x, y);
        const std::string name = GoogleMapPlot::EscapeForHtml(m.name.c_str());
        // An estimate, as no font is measured here: 8.5 units for each byte, so EGLL takes 34. The
        // unescaped name is counted because an escape of several characters shows as one.
        const double width = 8.5 * static_cast<double>(m.name.size());
        // Right above, right below, left above, left below (an airport's
        // name first below, clear of the legs that leave it).
        const double above = m.kind == Mark::Airport ? 20.0 : -8.0, below = m.kind == Mark::Airport ? -8.0 : 20.0;
        // The vertical offsets move the text's baseline, and positive ones go down. The 10 units
        // sideways clear the mark's own box, which reaches 7 and would otherwise block the places
        // above it.
        const struct {
            double dx, dy;
            bool left;
        } places[] = {{10.0, above, false}, {10.0, below, false}, {-10.0, above, true}, {-10.0, below, true}};
        // If all four places are taken the first is used anyway, so a name may overlap but is
        // never left out.
        const auto* chosen = &places[0];
        for (const auto& p : places) {
            const double left = p.left ? x + p.dx - width : x + p.dx;
            const Box b{left, y + p.dy - 13.0, left + width, y + p.dy + 3.0};
            if (isFree(b)) {
                chosen = &p;
                break;
            }
        }
        const double left = chosen->left ? x + chosen->dx - width : x + chosen->dx;
        taken.push_back(Box{left, y + chosen->dy - 13.0, left + width, y + chosen->dy + 3.0});
        out += std::string("<text") + (m.kind == Mark::Airport ? " font-weight=\"bold\"" : "") +
               (chosen->left ? " text-anchor=\"end\"" : "") + " x=\"" + Number(x + chosen->dx) + "\" y=\"" +
               Number(y + chosen->dy) + "\">" + name + "</text>";
    }
    out += "</g>";
    if (!m_path.empty()) {
        out += "<polyline class=\"legs\" fill=\"none\" stroke=\"#ff0000\" stroke-width=\"3\" "
               "stroke-linejoin=\"round\" points=\"";
        for (size_t i = 0; i < m_path.size(); ++i) {
            PlaceIn(e, m_path[i].latitude, m_path[i].longitude, x, y);
            out += (i ? " " : "") + Number(x) + "," + Number(y);
        }
        out += "\"/>";
    }
    // Marks come last so that they stand on top of the legs. The title child is what browsers show
    // as a tooltip.
    for (const Placed& m : m_marks) {
        PlaceIn(e, m.latitude, m.longitude, x, y);
        char where[96];
        std::snprintf(where, sizeof where, "%.4f %c %.4f %c", std::fabs(m.latitude), m.latitude < 0.0 ? 'S' : 'N',
                      std::fabs(m.longitude), m.longitude < 0.0 ? 'W' : 'E');
        const std::string title = "<title>" + GoogleMapPlot::EscapeForHtml(m.name.c_str()) + " " + where + "</title>";
        switch (m.kind) {
        case Mark::Airport:
            out += "<rect class=\"airport\" x=\"" + Number(x - 6.0) + "\" y=\"" + Number(y - 6.0) +
                   "\" width=\"12\" height=\"12\" fill=\"#1b7a3a\" stroke=\"#ffffff\" stroke-width=\"1.5\">" + title +
                   "</rect>";
            break;
        case Mark::Aircraft:
            out += "<path class=\"aircraft\" d=\"M" + Number(x) + " " + Number(y - 9.0) + "L" + Number(x + 7.0) + " " +
                   Number(y + 7.0) + "L" + Number(x - 7.0) + " " + Number(y + 7.0) +
                   "Z\" fill=\"#c2185b\" stroke=\"#ffffff\" stroke-width=\"1.5\">" + title + "</path>";
            break;
        case Mark::Point:
            out += "<circle class=\"point\" cx=\"" + Number(x) + "\" cy=\"" + Number(y) +
                   "\" r=\"5\" fill=\"#1565c0\" stroke=\"#ffffff\" stroke-width=\"1.5\">" + title + "</circle>";
            break;
        }
    }
    out += "<text x=\"" + std::to_string(kWidth - 8) +
           "\" y=\"18\" text-anchor=\"end\" font-family=\"sans-serif\" font-size=\"12\" fill=\"#6b7480\">"
           "Drawn by the page: the web map shows over it when it loads.</text></svg>";
    return out;
}
