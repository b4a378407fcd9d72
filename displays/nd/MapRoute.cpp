// The flight plan on the ND map: legs by style, turns, holds, waypoint symbols and constraints.
#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/nd/MapDisplay.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
// Copies a fixed-width text of the block into a terminated buffer, never reading past its width.
template <size_t N, size_t M> void CopyField(char (&out)[M], const char (&field)[N])
{
    // The field may fill all N characters with no terminator, so the buffer must hold at least one
    // more than the field for the '\0' written at the end.
    static_assert(M > N);
    size_t n = 0;
    while (n < N && field[n] != '\0') {
        out[n] = field[n];
        ++n;
    }
    out[n] = '\0';
}

// The name compared without blanks.
void Squeezed(const char (&name)[10], char (&out)[11])
{
    // Ten characters without a blank still fit, since the eleventh place of the buffer takes the
    // terminator. "AB 12" and "AB12  " both come out as "AB12".
    size_t j = 0;
    for (size_t i = 0; i < sizeof name && name[i] != '\0'; ++i)
        if (name[i] != ' ')
            out[j++] = name[i];
    out[j] = '\0';
}

// Values of a record's Type that the code calls by name; others are tested as plain numbers
// further down. They are compared with what the route records carry, so they can't be renumbered.
enum WaypointType {
    kSid = 0,
    kHold = 1,
    kStar = 2,
    kDisc = 4,
    kEndOfRoute = 7,
    kRunway = 8,
    kEndRunway = 10,
    kTod = 13,
    kToc = 14,
    kIlsIntercept = 15,
    kStepClimb = 16,
    kStepDescent = 17,
    kTempHold = 18,
    kDatabaseHold = 19,
    kDecel = 21,
    kAlternateOrigin = 27,
    kEtp = 29,
    kIlsDecel = 33,
    kSecondaryHold = 38,
    kSecondaryPseudo = 39,
    kMissedHold = 43,
};
} // namespace

// Differs from IsTemporarySymbolType only by type 47: a leg to such a record is dashed amber,
// while its symbol and the turn before it aren't made amber.
bool CMapDisplay::IsTemporaryLegType(int type)
{
    return type == 9 || type == 11 || type == 12 || type == 18 || type == 46 || type == 47;
}

bool CMapDisplay::IsTemporarySymbolType(int type)
{
    return type == 9 || type == 11 || type == 12 || type == 18 || type == 46;
}

bool CMapDisplay::IsMissedApproach(int type)
{
    // Its waypoints, its hold and its fix: the leg from the runway to the
    // missed approach's fix is part of it, not of the plan being flown.
    return type == 42 || type == 43 || type == 44;
}

// A break needs both coordinates near zero, so a waypoint on the equator with a real longitude
// still carries legs. A latitude above 87 degrees also counts as a break.
bool CMapDisplay::IsLegBreak(const NdWaypointRecord& r)
{
    return r.Type == kDisc || r.Type == kEndOfRoute || r.Type == 40 ||
           (std::fabs(r.Latitude) < 1e-7 && std::fabs(r.Longitude) < 1e-7) || r.Latitude > 87.0F;
}

bool CMapDisplay::HasPrimaryTwin(const NdWaypointRecord& r) const
{
    char name[11], other[11];
    Squeezed(r.Name, name);
    for (int i = 0; i < GetRouteCount(); ++i) {
        const NdWaypointRecord* e = RouteEntry(i);
        if (IsSecondary(e->Type))
            continue;
        Squeezed(e->Name, other);
        if (std::strcmp(name, other) == 0 && std::fabs(e->OrigLatitude - r.OrigLatitude) <= 0.02F &&
            std::fabs(e->OrigLongitude - r.OrigLongitude) <= 0.02F)
            return true;
    }
    return false;
}

void CMapDisplay::DrawSolidSegment(const POINT& a, const POINT& b, COLORREF colour)
{
    m_canvas->DrawLine(a.x, a.y, b.x, b.y, 2, colour);
}

void CMapDisplay::DrawDashed(const POINT& a, const POINT& b, COLORREF colour)
{
    const RECT ends{a.x, a.y, b.x, b.y};
    m_canvas->DrawDashedLine(&ends, 1, colour);
}

// The lateral navigation flag decides between solid and dashed here, so it affects the green and
// white legs. The amber and blue legs of DrawLegByType bypass this and keep a fixed style.
void CMapDisplay::DrawRouteSegment(const POINT& a, const POINT& b, COLORREF colour)
{
    if (GetLateralNavFlag())
        DrawSolidSegment(a, b, colour);
    else
        DrawDashed(a, b, colour);
}

// Picks colour and line style from one type, which for a leg between waypoints is normally that of
// the record it leads to. Type 40 is secondary too but isn't in the 35 to 39 range: it is a leg
// break, so DrawLegs never passes it here.
void CMapDisplay::DrawLegByType(const POINT& a, const POINT& b, int type)
{
    if (IsTemporaryLegType(type))
        DrawDashed(a, b, Amber);
    else if (type == 26 || type == 27 || type == 30) {
        // DrawRoute sets this flag when the route holds a type 46 or 47; the blue alternate legs
        // then give way to the amber ones.
        if (!m_temporaryAlternate)
            DrawDashed(a, b, Blue);
    } else if (type >= 35 && type <= 39) {
        if (m_secondaryShown)
            DrawRouteSegment(a, b, White);
    } else if (IsMissedApproach(type))
        DrawSolidSegment(a, b, Blue);
    else
        DrawRouteSegment(a, b, Green);
}

void CMapDisplay::DrawRoute()
{
    const int n = GetRouteCount();
    if (n < 1 || m_canvas == nullptr)
        return;
    // Must be settled over the whole route before the first leg is drawn, because DrawLegByType
    // reads it for legs that may come ahead of the record that sets it.
    m_temporaryAlternate = false;
    bool anyPrimary = false;
    for (int i = 0; i < n; ++i) {
        const int type = RouteEntry(i)->Type;
        if (type == 46 || type == 47)
            m_temporaryAlternate = true;
        // Type 0 doesn't count as primary, so a route of nothing but type 0 and secondary records
        // leaves this false.
        if (type != kSid && !IsSecondary(type))
            anyPrimary = true;
    }
    // The last end-of-route record past index 0 marks where the alternate part begins. With 12
    // records and the marker at 8, DrawAlternateRoute looks at 8 to 11. With no marker endIndex
    // stays at 12 and it draws nothing.
    int endIndex = n;
    for (int i = n - 1; i >= 1; --i)
        if (RouteEntry(i)->Type == kEndOfRoute) {
            endIndex = i;
            break;
        }
    // With no primary plan there is nothing to skip, so the alternate pass covers the route from
    // its first record.
    if (!anyPrimary)
        endIndex = 0;
    // Draws the leg that arrives at record 0, which DrawLegs leaves out. The symbols follow the
    // legs and turns so that they are painted over the lines.
    DrawFirstLeg();
    DrawLegs(n);
    DrawTurnCurves(0, n);
    DrawWaypointSymbols(n);
    DrawFinalApproach();
    if (!m_temporaryAlternate)
        DrawAlternateRoute(endIndex, n);
}

// Joins the remembered FROM point to the turn entry of record 0. A runway in that place replaces
// the start by its second end, and an end runway replaces the target by its first end.
void CMapDisplay::DrawFirstLeg()
{
    const NdWaypointRecord* first = RouteEntry(0);
    if (first == nullptr || m_route == nullptr)
        return;
    const NdRouteState::RouteMemory& memory = m_route->Memory();
    double fromLat = memory.fromLatitude, fromLon = memory.fromLongitude;
    if (first->Type == kRunway) {
        fromLon = NdRunwayValue(*first, 2);
        fromLat = NdRunwayValue(*first, 3);
    }
    // Curve points and runway values are stored longitude first, while Project takes latitude
    // first; the pairs must be swapped at each call.
    double toLon = first->CurvePoints[0], toLat = first->CurvePoints[1];
    if (first->Type == kEndRunway) {
        toLon = NdRunwayValue(*first, 0);
        toLat = NdRunwayValue(*first, 1);
    }
    // A coordinate of exactly 0 counts as not set, so an unfilled FROM point or turn entry drops
    // the leg instead of drawing a line to 0/0.
    if (!IsLatitudeUsable(fromLat) || !IsLongitudeUsable(fromLon) || !IsLatitudeUsable(toLat) ||
        !IsLongitudeUsable(toLon))
        return;
    POINT a, b;
    if (Project(fromLat, fromLon, &a) && Project(toLat, toLon, &b))
        DrawRouteSegment(a, b, Green);
}

// Each pass draws the leg that ends at record i, from the running point (the turn exit of an
// earlier record) to the turn entry of this one. The exit of this record then becomes the running
// point for the next pass.
void CMapDisplay::DrawLegs(int count)
{
    m_previousLegBroken = false;
    POINT running{0, 0};
    bool haveRunning = false;
    // Stops one short of the end because each pass also looks at record i + 1. With 5 records i
    // runs from 0 to 3; an empty route gives -1 and no pass.
    const int last = count - 1 < kLegLimit ? count - 1 : kLegLimit;
    for (int i = 0; i < last; ++i) {
        const NdWaypointRecord& r = *RouteEntry(i);
        // Such a record only moves the running point to its turn exit. It draws no leg and leaves
        // the broken state as it was.
        if (r.Type == kSecondaryPseudo) {
            POINT exit;
            if (Project(r.CurvePoints[5], r.CurvePoints[4], &exit)) {
                running = exit;
                haveRunning = true;
            }
            continue;
        }
        const bool broken = IsLegBreak(r);
        const NdWaypointRecord* next = RouteEntry(i + 1);
        const bool nextUnbroken = next != nullptr && !IsLegBreak(*next);
        if (!broken) {
            POINT start = running;
            bool haveStart = haveRunning;
            // After a break the running point still belongs to the route before the gap, so the
            // leg starts at the waypoint itself.
            if (m_previousLegBroken)
                haveStart = Project(r.Latitude, r.Longitude, &start);
            POINT end;
            bool haveEnd = false;
            // With a leg to follow, this one ends where the turn begins. Before a break, or at a
            // missing next record, there is no turn to join and it ends on the waypoint.
            if (nextUnbroken) {
                if (IsLatitudeUsable(r.CurvePoints[1]) && IsLongitudeUsable(r.CurvePoints[0]))
                    haveEnd = Project(r.CurvePoints[1], r.CurvePoints[0], &end);
            } else {
                haveEnd = Project(r.Latitude, r.Longitude, &end);
            }
            if (haveEnd) {
                POINT next_running;
                bool ok;
                // For these two types a nonzero first data byte makes the next leg start at the
                // waypoint itself and not at the turn exit.
                if ((r.Type == kSid || r.Type == kStar) && r.TypeData[0] != 0)
                    ok = Project(r.Latitude, r.Longitude, &next_running);
                else
                    ok = Project(r.CurvePoints[5], r.CurvePoints[4], &next_running);
                // Hidden affects the drawing only: the running point still moves on below, so the
                // next leg starts from the right place. Holds draw their own outline in DrawHold.
                const bool hidden = r.Type == kHold || r.Type == kTempHold || r.Type == kDatabaseHold ||
                                    (IsSecondary(r.Type) && HasPrimaryTwin(r));
                // A record's turn entry lies on its leg to the next one (the
                // flight management keeps a turn on the waypoint its leg
                // starts from): the leg is styled by the record it leads to.
                if (i > 0 && haveStart && !hidden)
                    DrawLegByType(start, end, nextUnbroken ? next->Type : r.Type);
                // If the exit can't be projected the old running point stays, and the next leg
                // starts from there.
                if (ok) {
                    running = next_running;
                    haveRunning = true;
                }
            }
        }
        m_previousLegBroken = broken;
    }
}

// Draws the turn at the previous record once the record after it is known, since that one helps to
// choose the colour. For record 0 the previous one is the remembered TO waypoint, so the turn just
// behind the aircraft's leg is kept.
void CMapDisplay::DrawTurnCurves(int first, int count)
{
    if (m_route == nullptr)
        return;
    const NdWaypointRecord* previous = &m_route->Memory().previousTo;
    for (int i = first; i < count - 1; ++i) {
        const NdWaypointRecord& r = *RouteEntry(i);
        const bool skip = IsSecondary(r.Type) && HasPrimaryTwin(r);
        POINT p;
        if (!Project(r.Latitude, r.Longitude, &p)) {
            previous = &r;
            continue;
        }
        if (i >= 1) {
            // Leaves previous untouched, so the turn isn't lost. With A, a type 21 record and C,
            // the pass at type 21 draws nothing and the pass at C draws the turn of A.
            if (r.Type == kHold || r.Type == kTempHold || r.Type == 20 || r.Type == kDecel ||
                r.Type == kSecondaryHold || previous->Type == kDecel || skip)
                continue;
            // Past record 0 turns are drawn only while the hold state is 8, and not when the
            // previous record is a hold of type 1 or 19.
            if (GetHoldState() == 8 && previous->Type != kHold && previous->Type != kDatabaseHold)
                DrawTurnCurve(*previous, r);
        } else {
            const int t = previous->Type;
            if (t != kHold && t != 20 && t != kDecel && t != kSecondaryHold && !skip && previous->Id != 9999)
                DrawTurnCurve(*previous, r);
        }
        previous = &r;
    }
}

// CurvePoints holds three longitude/latitude pairs: turn entry at 0 and 1, centre at 2 and 3, exit
// at 4 and 5. Radii below 500 metres are not drawn.
void CMapDisplay::DrawTurnCurve(const NdWaypointRecord& turn, const NdWaypointRecord& following)
{
    if (turn.TurnRadius < 500.0F)
        return;
    // The test uses the latitude of the turn's centre, with the radius as the reach on the ground,
    // so a circle that still touches the screen's band is kept.
    if (IsFarOffScreen(turn.CurvePoints[3], turn.TurnRadius, 0))
        return; // wholly beyond the screen: nothing to draw
    POINT entry, exit;
    ProjectCurvePoint(turn.CurvePoints[1], turn.CurvePoints[0], &entry);
    ProjectCurvePoint(turn.CurvePoints[5], turn.CurvePoints[4], &exit);
    COLORREF colour = Green;
    // Amber comes from the record the turn leads to and goes before the other colours, which come
    // from the turn's own type.
    if (IsTemporarySymbolType(following.Type))
        colour = Amber;
    else if (IsSecondary(turn.Type))
        colour = White;
    else if (turn.Type == 26 || turn.Type == 27 || turn.Type == 30 || turn.Type == 42 || turn.Type == 43)
        colour = Blue;
    if (IsSecondary(turn.Type) && !m_secondaryShown)
        return;
    // Entry and exit cut the circle into two arcs, and the order of the end points selects which
    // one is drawn. The flag swaps them for a turn the other way.
    if (turn.TurnFlag != 0)
        DrawArcOfCurve(turn.CurvePoints[3], turn.CurvePoints[2], turn.TurnRadius, exit, entry, colour);
    else
        DrawArcOfCurve(turn.CurvePoints[3], turn.CurvePoints[2], turn.TurnRadius, entry, exit, colour);
}

void CMapDisplay::DrawArcOfCurve(double centreLatitude, double centreLongitude, double radius, const POINT& start,
                                 const POINT& end, COLORREF colour)
{
    // The radius is 0 pixels when the frame has no range, and nothing is drawn. Otherwise the box
    // is the full circle: centre (300, 200) and 40 pixels give 260, 160, 340, 240.
    const int r = TurnRadiusPixels(radius);
    if (r <= 0)
        return;
    POINT c;
    ProjectCurvePoint(centreLatitude, centreLongitude, &c);
    const RECT box{c.x - r, c.y - r, c.x + r, c.y + r};
    m_canvas->DrawArc(&box, &start, &end, 2, colour);
}

// Needs both an intercept and an end runway in the route; if either is missing or can't be
// projected there is no line.
void CMapDisplay::DrawFinalApproach()
{
    NdWaypointRecord intercept, runway;
    if (!FindWaypointByType(kIlsIntercept, &intercept) || !FindWaypointByType(kEndRunway, &runway))
        return;
    POINT a, b;
    if (Project(intercept.Latitude, intercept.Longitude, &a) && Project(runway.Latitude, runway.Longitude, &b))
        DrawRouteSegment(a, b, Green);
}

// Chains records of types 26, 30 and 46, with type 27 as a start that gets no symbol here. Any
// other type, or a point that can't be projected, breaks the chain. The sequence 27, 26, 26 gives
// two symbols and two legs.
void CMapDisplay::DrawAlternateRoute(int endIndex, int count)
{
    bool previousKept = false;
    POINT previous{0, 0};
    for (int i = endIndex; i < count; ++i) {
        const NdWaypointRecord& r = *RouteEntry(i);
        const bool drawn = r.Type == 26 || r.Type == 30 || r.Type == 46;
        if (!drawn && r.Type != kAlternateOrigin) {
            previousKept = false;
            continue;
        }
        POINT p;
        if (!Project(r.OrigLatitude, r.OrigLongitude, &p)) {
            previousKept = false;
            continue;
        }
        if (drawn) {
            // DrawWaypointSymbols has already drawn this record in its ordinary colour; forcing
            // blue here paints over it.
            DrawWaypoint(i, r, false, Blue);
            if (previousKept)
                DrawLegByType(previous, p, r.Type);
        }
        previous = p;
        previousKept = true;
    }
}

// ---- Holds --------------------------------------------------------------------

void CMapDisplay::DrawHoldTurn(const NdWaypointRecord& r, int k, POINT* p, POINT* q)
{
    const int base = 6 * k; // floats of turn k from byte 104
    POINT centre;
    // Turn k has six values, latitude before longitude, unlike CurvePoints: one end, the centre,
    // the other end. Turn 0 uses 0 to 5, turn 1 uses 6 to 11, and both share the radius at 13.
    // Both ends are filled before any return, because DrawHold needs them for the straight sides
    // even when the arc is hidden.
    ProjectCurvePoint(NdHoldValue(r, base), NdHoldValue(r, base + 1), p);
    ProjectCurvePoint(NdHoldValue(r, base + 2), NdHoldValue(r, base + 3), &centre);
    ProjectCurvePoint(NdHoldValue(r, base + 4), NdHoldValue(r, base + 5), q);
    const COLORREF colour =
        r.Type == kTempHold ? Amber : (r.Type == kSecondaryHold || r.Type == kMissedHold ? White : Green);
    const bool firstHidden = r.TypeData[57] != 0;
    if (k == 0 && firstHidden)
        return;
    const int radius = TurnRadiusPixels(NdHoldValue(r, 13));
    if (radius <= 0)
        return;
    const RECT box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    m_canvas->DrawArc(&box, q, p, 2, colour);
}

// The racetrack is two arcs joined by two straight sides, from the first end of one turn to the
// second end of the other. A type 43 hold gets its first arc only.
void CMapDisplay::DrawHold(const NdWaypointRecord& r)
{
    POINT p0, q0, p1, q1;
    DrawHoldTurn(r, 0, &p0, &q0);
    if (r.Type == kMissedHold)
        return;
    DrawHoldTurn(r, 1, &p1, &q1);
    DrawLegByType(p0, q1, r.Type);
    DrawLegByType(q0, p1, r.Type);
    // The entry is drawn only for the hold whose record has Index 1.
    if (r.Index == 1)
        DrawHoldEntry(r);
}

void CMapDisplay::DrawHoldEntry(const NdWaypointRecord& r)
{
    if (m_route == nullptr)
        return;
    NdRouteState::RouteMemory& memory = m_route->Memory();
    const int state = GetHoldState();
    // States 6 and 7 start an entry and 8 and 9 end it; other states change nothing. The result is
    // kept in the route memory between frames: after 7 the entry stays in form 7 through any state
    // below 6 until 6, 8 or 9 arrives.
    if (state == 6 || state == 7) {
        memory.holdEntryActive = true;
        memory.holdEntryForm = state;
    } else if (state == 8 || state == 9) {
        memory.holdEntryActive = false;
    }
    // The entry is longitude/latitude pairs for three points and the arc's centre, then the radius
    // at 8. A first latitude outside -90 to 90 means there is no entry to draw.
    const float* e = GetHoldEntry();
    if (!memory.holdEntryActive || e[1] < -90.0F || e[1] > 90.0F)
        return;
    POINT a, b, c, d, centre;
    // All five points are required, even b, which form 6 doesn't draw; one failure drops the whole
    // entry.
    if (!Project(r.OrigLatitude, r.OrigLongitude, &a) || !Project(e[1], e[0], &b) || !Project(e[3], e[2], &c) ||
        !Project(e[5], e[4], &d) || !Project(e[7], e[6], &centre))
        return;
    if (memory.holdEntryForm == 6) {
        DrawRouteSegment(a, c, Green);
    } else {
        DrawRouteSegment(a, b, Green);
        DrawRouteSegment(b, c, Green);
    }
    const int radius = TurnRadiusPixels(e[8]);
    if (radius <= 0)
        return;
    const char side = static_cast<char>(r.TypeData[56]);
    // The two forms turn opposite ways for the same side letter. Form 6 with 'R' and form 7 with
    // 'L' run the arc from d to c, the other pairings from c to d.
    const bool reversed = (memory.holdEntryForm == 6 && side == 'R') || (memory.holdEntryForm == 7 && side == 'L');
    const RECT box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    if (reversed)
        m_canvas->DrawArc(&box, &d, &c, 2, Green);
    else
        m_canvas->DrawArc(&box, &c, &d, 2, Green);
}

// ---- Symbols ---------------------------------------------------------------------

void CMapDisplay::DrawWaypointSymbols(int count)
{
    // The route beside an offset path joins this frame's symbols only: one
    // kept from the frame before (the destination's) would join it across the map.
    m_haveLastSymbol = false;
    for (int i = 0; i < count; ++i) {
        const NdWaypointRecord& r = *RouteEntry(i);
        switch (r.Type) {
        case kHold:
        case kTempHold:
        case kDatabaseHold:
        case kMissedHold: DrawHold(r); break;
        case kEndOfRoute:
        case 44:
        case 45: m_lastTurnEntry[0] = m_lastTurnEntry[1] = 0.0F; break;
        case kRunway:
        case kEndRunway: DrawRunway(r, i); break;
        case 40:
            if (m_secondaryShown)
                DrawRunway(r, i);
            break;
        case kTod:
        case kToc:
        case kStepClimb:
        case kStepDescent: {
            POINT p;
            if (!Project(r.Latitude, r.Longitude, &p))
                break;
            // The flag turns this arrow from magenta to white; the colour passed is what
            // DrawDescentArrow uses whenever it isn't 0.
            if (r.Type == kTod)
                DrawDescentArrow(p.x, p.y, Area().Reserved1Flag != 0, Area().Reserved1Flag != 0 ? White : Magenta);
            else if (r.Type == kToc)
                DrawClimbArrow(p.x, p.y, false, Magenta);
            else if (r.Type == kStepClimb)
                DrawClimbArrow(p.x, p.y, false, r.TurnFlag != 0 ? Blue : White);
            else
                DrawDescentArrow(p.x, p.y, false, r.TurnFlag != 0 ? Blue : White);
            break;
        }
        case kIlsIntercept: {
            // A forced colour of 0 lets DrawWaypoint choose by index and type. The arrow goes one
            // text height lower than the waypoint and is left out for approach kind 1.
            DrawWaypoint(i, r, false, 0);
            POINT p;
            if (GetApproachKind() != 1 && Project(r.Latitude, r.Longitude, &p))
                DrawDescentArrow(p.x, p.y + m_textHeight160, false, Blue);
            break;
        }
        case 20:
        case kDecel:
        case 24:
        case 25: {
            POINT p;
            if (r.Index != 0 && Project(r.Latitude, r.Longitude, &p)) {
                const RECT box{p.x - 4, p.y - 4, p.x + 4, p.y + 4};
                m_canvas->FillEllipse(&box, IsTemporarySymbolType(r.Type) ? Amber : Magenta);
            }
            break;
        }
        case kEtp: DrawWaypoint(i, r, true, 0); break;
        case kIlsDecel: {
            POINT p;
            // Uses the turn entry kept from the record before this one, not the record's own
            // position.
            if (r.Index != 0 && Project(m_lastTurnEntry[1], m_lastTurnEntry[0], &p)) {
                const COLORREF colour = GetThirdFlag() ? Magenta : White;
                const int radius = ScaleUnits(18);
                const RECT box{p.x - radius, p.y - radius, p.x + radius, p.y + radius};
                m_canvas->DrawHollowEllipse(&box, 1, colour);
                m_canvas->DrawTextLeftXY(p.x - ScaleUnits(8), p.y - ScaleUnits(12), "D", Black, colour,
                                         BaseDisplay::FontSmall);
            }
            break;
        }
        case 35:
        case kSecondaryPseudo: break;
        case 36:
        case kSecondaryHold:
            // Secondary points appear only when that plan is shown, and not where the primary plan
            // already draws the same point.
            if (m_secondaryShown && !HasPrimaryTwin(r)) {
                if (r.Type == 36)
                    DrawWaypoint(i, r, false, 0);
                else
                    DrawHold(r);
            }
            break;
        default: DrawWaypoint(i, r, false, 0); break;
        }
        // Stored after the switch, so that a type 33 record finds its predecessor's turn entry and
        // not its own. Longitude comes first.
        m_lastTurnEntry[0] = r.CurvePoints[0];
        m_lastTurnEntry[1] = r.CurvePoints[1];
    }
}

void CMapDisplay::DrawWaypoint(int index, const NdWaypointRecord& r, bool asEtp, COLORREF forced)
{
    // Record 0 never gets a symbol from here; record 1 is white unless a colour is forced.
    if (index == 0)
        return;
    POINT p;
    if (!Project(r.OrigLatitude, r.OrigLongitude, &p))
        return;
    COLORREF colour = forced != 0 ? forced : (index == 1 ? White : (IsTemporarySymbolType(r.Type) ? Amber : Green));
    // The text follows the symbol's colour except for blue, which gets cyan letters.
    const COLORREF label = colour == Amber ? Amber : (colour == Blue ? Cyan : (colour == White ? White : Green));
    char name[11];
    CopyField(name, r.Name);
    if (asEtp) {
        const int radius = 2 * m_diamond;
        const RECT box{p.x - radius, p.y - radius, p.x + radius, p.y + radius};
        m_canvas->DrawHollowEllipse(&box, 2, colour);
        m_canvas->DrawTextLeftXY(p.x + radius, p.y + radius, name, Black, label, BaseDisplay::FontSmall);
    } else if (r.Type != kAlternateOrigin) {
        m_canvas->DrawDiamond(p.x, p.y, 2, m_diamond, m_diamond, colour);
        m_canvas->DrawTextLeftXY(p.x + m_diamond, p.y + m_diamond, name, Black, label, BaseDisplay::FontSmall);
        if (m_planMode && (r.Type == 1 || r.Type == 6 || r.Type == kTod || r.Type == kToc || r.Type == kStepClimb ||
                           r.Type == kStepDescent || r.Type == 23)) {
            char text[16];
            // The cast cuts the fraction off: 20,000 metres is 10.8 NM and shows as 10. Distance
            // and time go one and two text rows under the name.
            FormatText(text, sizeof text, "%d", static_cast<int>(r.CumulativeDistance * kNauticalMilesPerMetre));
            const int step = m_textHeight160 + 1;
            m_canvas->DrawTextLeftXY(p.x + m_diamond, p.y + m_diamond + step, text, Black, Magenta,
                                     BaseDisplay::FontSmall);
            char time[8];
            CopyField(time, r.EtaText);
            // A leading '#' is a mark and not part of the time, so it is skipped.
            const char* shown = time[0] == '#' ? time + 1 : time;
            m_canvas->DrawTextLeftXY(p.x + m_diamond, p.y + m_diamond + 2 * step, shown, Black, Magenta,
                                     BaseDisplay::FontSmall);
        }
    }
    // Offset waypoints are joined by a dashed line.
    if (r.Offset != 0 && r.Type != kEndOfRoute)
        DrawDashed(m_haveLastSymbol ? m_lastSymbol : p, p, Green);
    // An original latitude within 0.1 degrees of zero ends the chain; an end-of-route record
    // leaves it as it is.
    if (std::fabs(r.OrigLatitude) < 0.1F) {
        m_haveLastSymbol = false;
    } else if (r.Type != kEndOfRoute) {
        m_lastSymbol = p;
        m_haveLastSymbol = true;
    }
}

void CMapDisplay::DrawRunway(const NdWaypointRecord& r, int index)
{
    // The width class depends on the range, and 0 means no runway line and no name either.
    const int width = RunwayWidthClass(m_range);
    if (width <= 0)
        return;
    POINT a, b;
    if (!Project(NdRunwayValue(r, 1), NdRunwayValue(r, 0), &a) ||
        !Project(NdRunwayValue(r, 3), NdRunwayValue(r, 2), &b))
        return;
    const RECT ends{a.x, a.y, b.x, b.y};
    m_canvas->DrawWideLine(&ends, width, Grey);
    char name[11];
    CopyField(name, r.Name);
    m_canvas->DrawTextLeftXY(a.x + 5, a.y + 8, name, Black, index == 0 ? White : Green, BaseDisplay::FontSmall);
}

void CMapDisplay::DrawDescentArrow(int x, int y, bool flag, COLORREF colour)
{
    // The flag matters only when no colour is given, that is when colour is 0.
    const COLORREF c = colour != 0 ? colour : (flag ? White : Magenta);
    m_canvas->DrawLine(x, y, x + 20, y, 2, c);
    m_canvas->DrawLine(x + 20, y, x + 35, y + 15, 2, c);
    m_canvas->DrawLine(x + 35, y + 15, x + 32, y + 8, 2, c);
    m_canvas->DrawLine(x + 35, y + 15, x + 30, y + 13, 2, c);
}

void CMapDisplay::DrawClimbArrow(int x, int y, bool flag, COLORREF colour)
{
    const COLORREF c = colour != 0 ? colour : (flag ? White : Magenta);
    // The line rises to (x1, y1) and then runs level to x2, where two short strokes form the head.
    // Screen y grows downwards, so climbing subtracts.
    const int x1 = x + ScaleUnits(30), y1 = y - ScaleUnits(25), x2 = x1 + ScaleUnits(20);
    m_canvas->DrawLine(x, y, x1, y1, 2, c);
    m_canvas->DrawLine(x1, y1, x2, y1, 2, c);
    m_canvas->DrawLine(x2, y1, x2 - 5, y1 - 3, 2, c);
    m_canvas->DrawLine(x2, y1, x2 - 5, y1 + 3, 2, c);
}

// ---- Constraints ------------------------------------------------------------------

void CMapDisplay::DrawConstraints()
{
    // Pixels from its waypoint that a constraint's texts and circle reach.
    constexpr int kConstraintReach = 160;
    // Types that get no constraint texts. A new record type shows its texts unless it is added
    // here.
    static constexpr int kSkipped[] = {1, 3, 4, 5, 7, 9, 10, 11, 12, 15, 18, 19, 21, 27, 31, 32, 33, 35, 36, 37};
    for (int i = 1; i < GetRouteCount(); ++i) {
        const NdWaypointRecord& r = *RouteEntry(i);
        bool skip = false;
        for (int t : kSkipped)
            skip = skip || r.Type == t;
        // Tested before projecting, with 160 pixels of reach, so that a waypoint just off the
        // screen keeps the texts that still extend into view.
        if (skip || IsFarOffScreen(r.OrigLatitude, 0.0, kConstraintReach))
            continue;
        POINT p;
        if (!Project(r.OrigLatitude, r.OrigLongitude, &p))
            continue;
        char texts[3][16];
        int shown = 0;
        char altitude[9], eta[8], speed[9];
        CopyField(altitude, r.AltitudeText);
        CopyField(eta, r.EtaText);
        CopyField(speed, r.SpeedText);
        if (altitude[0] != '\0')
            CopyText(texts[shown++], altitude, sizeof texts[0]);
        // The first character of the time is a mark and is dropped, so a time needs at least two
        // characters. One that starts with '#' isn't shown here, though PLAN mode shows it at the
        // symbol.
        if (std::strlen(eta) > 1 && eta[0] != '#')
            CopyText(texts[shown++], eta + 1, sizeof texts[0]);
        if (speed[0] != '\0')
            FormatText(texts[shown++], 9, "%s KT", speed);
        COLORREF colour = Magenta;
        int y = p.y + ScaleUnits(38);
        for (int t = 0; t < shown; ++t) {
            char* text = texts[t];
            colour = Magenta;
            // The mark picks the colour and is replaced by a sign in the first place: "^5000"
            // becomes a white "+5000", "~5000" an amber "-5000", and '!' or ';' becomes a blank.
            // The marks are expected at the start, since that is the character overwritten.
            if (std::strpbrk(text, "!^&") != nullptr) {
                colour = White;
                text[0] = std::strchr(text, '^') != nullptr ? '+' : (std::strchr(text, '&') != nullptr ? '-' : ' ');
            } else if (std::strpbrk(text, ";:~") != nullptr) {
                colour = Amber;
                text[0] = std::strchr(text, ':') != nullptr ? '+' : (std::strchr(text, '~') != nullptr ? '-' : ' ');
            }
            m_canvas->DrawTextLeftXY(p.x + ScaleUnits(5), y, text, Black, colour, BaseDisplay::FontSmall);
            y += 14;
        }
        // The circle takes the colour left by the last text in the loop: a white altitude followed
        // by an unmarked speed gives a magenta circle. Without texts there is no circle.
        if (shown > 0) {
            const int radius = ScaleUnits(16);
            const RECT box{p.x - radius, p.y - radius, p.x + radius, p.y + radius};
            m_canvas->DrawHollowEllipse(&box, 1, colour);
        }
    }
}
