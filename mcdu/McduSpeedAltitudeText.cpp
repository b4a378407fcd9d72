/*
 * Turns speeds and altitudes held in metric units into the short texts a page shows, and builds
 * the altitude column of a flight-plan line from them. The column chooses a colour and a text for
 * the waypoint, sends the text through the page and then, for some constraints, sends a
 * one-character mark beside it. Altitudes above a threshold become flight levels, the others feet
 * cut to tens. Speed and predicted-altitude texts live in member buffers, so the next call of the
 * same kind overwrites them; a caller that needs one for longer has to copy it.
 */
#include "mcdu/McduSpeedAltitudeText.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "simdata/WaypointRecord.h"

namespace {
constexpr double kMachAltitude = 7620.00000003048; // 25000 ft
} // namespace

McduSpeedAltitudeText::McduSpeedAltitudeText(CMcduBasePage& page) : m_page(page) {}

// A value strictly between 0 and 1 is taken as a Mach number, anything else as a true airspeed in
// metres per second. Below kMachAltitude the result is knots, from there up it is Mach, so the
// value is converted only when it is not already in the form needed.
const char* McduSpeedAltitudeText::FormatSpeedOrMach(double value, double altitude)
{
    const bool isMach = value > 0.0 && value < 1.0;
    char text[25];
    if (altitude < kMachAltitude) {
        const double tas = isMach ? m_page.GetAtmosphere().MachToTas(value, altitude) : value;
        const double cas = m_page.GetAtmosphere().ConvertSpeed(tas, altitude);
        FormatText(text, sizeof text, "%-3d", static_cast<int>((cas + 0.5) * kKnotsPerMetrePerSecond));
    } else {
        // The hundredths are cut, not rounded: Mach 0.785 gives ".78".
        const double mach = isMach ? value : m_page.GetAtmosphere().TasToMach(value, altitude);
        FormatText(text, sizeof text, ".%2d", static_cast<int>(mach * 100.0));
    }
    // m_speedText has room for three characters and the terminator.
    CopyText(m_speedText, text, sizeof m_speedText);
    return m_speedText;
}

// Cuts to whole hundreds of feet: 11000 m is 36089 ft and gives "FL360".
void McduSpeedAltitudeText::FormatFlightLevel(char* buf, int size, double metres)
{
    FormatText(buf, size, "FL%03d", static_cast<int>(metres * kFeetPerMetre / 100.0));
}

char* McduSpeedAltitudeText::FormatAltitudeAgainst(char* buf, int size, double metres, double threshold)
{
    const double feet = metres * kFeetPerMetre;
    // The comparison is strict, so an altitude exactly at the threshold is still written in feet.
    if (metres > threshold) {
        char text[25];
        FormatText(text, sizeof text, "FL%03d", static_cast<int>((feet + 0.5) / 100.0));
        // "FL360" and its terminator take 6 bytes, so no more than that is asked for even when buf
        // is larger.
        CopyText(buf, text, size < 6 ? size : 6);
    } else {
        FormatFeet(buf, size, static_cast<int>(feet + 0.5));
    }
    return buf;
}

char* McduSpeedAltitudeText::FormatAltitude(char* buf, int size, double metres)
{
    // Without shared data the threshold is 0, so every altitude above zero is written as a flight
    // level.
    return FormatAltitudeAgainst(buf, size, metres,
                                 m_page.GetFmcSharedData() ? m_page.GetFmcSharedData()->TransitionAltitude : 0.0);
}

void McduSpeedAltitudeText::FormatFeet(char* buf, int size, int feet)
{
    if (!buf || size < 1)
        return;
    // Ten-thousands to tens, each held to 0..9 (what a place cannot hold is
    // dropped), leading zeros blank, the ones always '0'.
    char text[6];
    // Negative altitudes are shown as zero, which comes out as four blanks and a '0'.
    int rest = feet < 0 ? 0 : feet;
    const int places[4] = {10000, 1000, 100, 10};
    bool leading = true;
    for (int i = 0; i < 4; ++i) {
        int digit = rest / places[i];
        if (digit > 9)
            digit = 9;
        // Taking off the place just written leaves the remainder for the next one: 850 gives two
        // blanks, then 8 and 5, so the text is "  850"; 12345 gives "12340".
        rest -= digit * places[i];
        leading = leading && digit == 0;
        text[i] = leading ? ' ' : static_cast<char>('0' + digit);
    }
    text[4] = '0';
    text[5] = '\0';
    CopyText(buf, text, size);
}

// ------------------------------------------------------------------ flight-plan altitude column

namespace {
// Values of AltCstrType that the column tells apart. Other values from 2 to 10 have no name here
// and get the magenta star when the constraint was not entered.
constexpr int kNoConstraint = 5;
constexpr int kConstraintAbove = 2;
constexpr int kConstraintBelow = 4;
constexpr int kConstraintUnable = 6;
constexpr int kConstraintIgnored = 7;
} // namespace

const char* McduSpeedAltitudeText::FormatPredictedAltitude(const waypoint& w, double threshold)
{
    CWayPoint* wpt = m_page.GetRouteManager() ? m_page.GetRouteManager()->AcquireWayPoint(w.UniqueId) : nullptr;
    // No route manager and no waypoint under this id end the same way, in dashes. Past this point
    // the route manager is known to exist.
    if (!wpt) {
        CopyText(m_altitudeText, "----", sizeof m_altitudeText);
        return m_altitudeText;
    }
    // The predicted altitude once the predictions give one: a constraint's
    // own altitude in its place would make a climb's altitudes fall (FL110,
    // then an AT OR ABOVE FL060, then FL290) where the aircraft climbs on.
    // Its mark beside says the waypoint has one.
    const double predicted = m_page.GetRouteManager()->GetWayPointValueById(w.UniqueId);
    // Missing shared data counts as no predictions, which lets a constraint's altitude be used
    // below.
    const bool predictions = m_page.GetFmcSharedData() && !m_page.GetFmcSharedData()->PredictionsUnavailable;
    const double metres =
        wpt->HasAltConstraint() && !(predictions && predicted > 0.0) ? wpt->GetAltWindow() : predicted;
    const double feet = metres * kFeetPerMetre;
    if (metres > threshold)
        FormatText(m_altitudeText, sizeof m_altitudeText, "FL%03d", static_cast<int>((feet + 0.5) / 100.0));
    else
        FormatFeet(m_altitudeText, 10, static_cast<int>(feet + 0.5));
    return m_altitudeText;
}

const char* McduSpeedAltitudeText::FormatWaypointAltitude(const waypoint& w)
{
    return FormatPredictedAltitude(w, m_page.GetFmcSharedData() ? m_page.GetFmcSharedData()->TransitionAltitude : 0.0);
}

// Tells whether the waypoint's predicted altitude is less than 1 m from the previous one, so that
// the column can write a ditto mark. A previous altitude of zero or less never matches.
bool McduSpeedAltitudeText::IsSameAltitude(const waypoint& w, double previous)
{
    if (!m_page.GetRouteManager())
        return false;
    const double difference = m_page.GetRouteManager()->GetWayPointValueById(w.UniqueId) - previous;
    return difference > -1.0 && difference < 1.0 && previous > 0.0;
}

void McduSpeedAltitudeText::FormatSpeedAltitudeColumn(const FplnLineDescription& line, const waypoint& w)
{
    const double originTransition = m_page.GetFmcSharedData() ? m_page.GetFmcSharedData()->TransitionAltitude : 0.0;
    const double destinationTransition = m_page.GetFmcSharedData() ? m_page.GetFmcSharedData()->TransitionLevel : 0.0;
    const bool cruiseValid = m_page.GetFmcSharedData() && m_page.GetFmcSharedData()->CruiseLevelText.Entered;
    const int kind = w.AltCstrType;

    // The later assignments override the earlier ones, so their order is the priority: magenta for
    // an entered constraint wins over amber for a temporary waypoint, which wins over white and
    // green.
    uint8_t colour = (w.Type == 42 || w.Type == 43) ? kMcduWhite : kMcduGreen;
    if (w.Slot == 1 || m_page.IsSec())
        colour = kMcduWhite;
    if (m_page.IsTemporaryWaypoint(w))
        colour = kMcduAmber;
    if (w.CstrEntered)
        colour = kMcduMagenta;
    const bool large = w.CstrEntered || kind != kNoConstraint;

    char text[25];
    // The first matching case wins. The two speed-change waypoints come first because they show
    // the line's own altitude, and the ditto mark is tried only without a constraint, so a
    // constrained altitude is not hidden behind it.
    if (w.Type == CLB_ACCELL_WAYPOINT)
        FormatAltitudeAgainst(text, sizeof text, line.LineAltitude, originTransition);
    else if (w.Type == DES_DECCEL_WAYPOINT)
        FormatAltitudeAgainst(text, sizeof text, line.LineAltitude, destinationTransition);
    else if (kind == kNoConstraint && IsSameAltitude(w, line.LineAltitude))
        CopyText(text, "  \" ", sizeof text);
    else if (w.TgtAlt > 10.0 && (w.LegTime == 7 || w.LegTime == 8))
        CopyText(text, FormatWaypointAltitude(w), sizeof text);
    else if ((!cruiseValid && kind == kNoConstraint) || w.TgtAlt < 10.0)
        CopyText(text, "-----", sizeof text);
    else
        CopyText(text, FormatPredictedAltitude(w, w.Pof == POF_CLIMB ? originTransition : destinationTransition),
                 sizeof text);
    m_page.SendText(McduScreenText::Item(text, colour, large, line.Row, line.Column));

    // An entered constraint is marked by its direction, and kinds other than above and below get
    // no mark. One that was not entered gets a star whose colour tells its state.
    if (w.CstrEntered) {
        if (kind == kConstraintAbove)
            m_page.SendText(McduScreenText::Item("+", kMcduMagenta, large, line.Row, 18));
        else if (kind == kConstraintBelow)
            m_page.SendText(McduScreenText::Item("-", kMcduMagenta, large, line.Row, 18));
    } else if (kind >= 2 && kind <= 10 && kind != kNoConstraint) {
        const uint8_t mark =
            kind == kConstraintUnable ? kMcduAmber : (kind == kConstraintIgnored ? kMcduWhite : kMcduMagenta);
        m_page.SendText(McduScreenText::Item("*", mark, large, line.Row, 18));
    }
}
