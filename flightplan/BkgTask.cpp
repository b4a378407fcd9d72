// Background searches of the FIX INFO pages: the abeam point and the radial crossings, one step per visit.
#include "flightplan/BkgTask.h"

#include <cmath>
#include <string>

#include "flightplan/RouteManager.h"
#include "foundation/Units.h"

namespace {

constexpr double kMaxLeg = 500000.0; // m
// One metre beyond kMaxLeg, so an invalid position fails the same distance test as a far one.
constexpr double kNotValidDistance = 500001.0;
constexpr double kFarFromFix = 750000.0; // m: a leg point this far is not searched
constexpr double kStep = 5000.0;         // m run along a leg per visit
// Tolerance to either side, so a hit is the first step inside the band and not the exact crossing.
constexpr double kOnRadial = 4.0;        // degrees

std::string Repeat(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}

} // namespace

// Has to come before the searches' Run, which does nothing until both pointers and m_enabled are
// set.
void CBkgTask::Initialise(FmcSharedData* shared, CRouteManager* route)
{
    m_legIndex = 0;
    m_waypointCount = 0;
    m_shared = shared;
    m_route = route;
    m_enabled = true;
}

void CBkgTask::Run()
{
    // The handlers are virtual, so the derived search's own steps run here; kIdle and unknown
    // values do nothing.
    switch (m_state) {
    case kStart: OnStart(); break;
    case kWorking: OnWorking(); break;
    case kDone: OnDone(); break;
    case kFailed: OnFailed(); break;
    case kState5: OnState5(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------

void CBkgAbeam::Run(int page)
{
    if (!m_enabled || !m_shared || !m_route || (page != 0 && page != 1))
        return;
    m_page = page;
    // The state lives in the shared page record and m_state is only this visit's copy. Handlers
    // write the next state to the record, so it takes effect at the next visit.
    m_state = Page(page)->AbeamState;
    CBkgTask::Run();
}

void CBkgAbeam::OnStart()
{
    m_waypointCount = m_route->GetNumberOfWayPoints();
    m_legIndex = 0;
    Page(m_page)->AbeamState = kWorking;
}

// Logs the reason in a frame and ends the search; OnFailed does nothing, so the page rests until
// its state is set anew.
void CBkgAbeam::Fail(const char* text)
{
    m_log.WriteLogLine(Repeat('=', 16).c_str());
    m_log.WriteLogLine(" ");
    m_log.WriteLogLine(Repeat('=', 43).c_str());
    m_log.WriteLogLine(text);
    m_log.WriteLogLine(Repeat('=', 60).c_str());
    Page(m_page)->AbeamState = kFailed;
}

void CBkgAbeam::OnWorking()
{
    FixInfoRecord& search = *Page(m_page);
    CWayPoint* p = m_route->GetWayPoint(m_legIndex);
    if (!p) {
        Fail("CBkgAbeam::OnWorking->Failed Fix Info Abeam, NULL Start Waypoint ");
        return;
    }
    CWayPoint* q = m_route->GetWayPoint(m_legIndex + 1);
    // A missing waypoint at either end is what stops an unsuccessful search; m_waypointCount is
    // not tested here.
    if (!q) {
        Fail("CBkgAbeam::OnWorking->Failed Fix Info Abeam NULL End Waypoint");
        return;
    }
    AbeamRecord record{};
    record.legStart = LonLatPosition{p->GetLongitude(), p->GetLatitude(), 0.0};
    record.legEnd = LonLatPosition{q->GetLongitude(), q->GetLatitude(), 0.0};
    record.point = LonLatPosition{search.FixLongitude, search.FixLatitude, 0.0};
    AbeamPoint(&record);
    // An exact zero counts as a position not filled in. The record starts zeroed, so an abeam
    // point that was not computed fails here too.
    const bool valid = record.abeam.latitude > -90.0 && record.abeam.latitude != 0.0 &&
                       record.legStart.latitude != 0.0 && record.legStart.longitude != 0.0 &&
                       record.legEnd.latitude != 0.0 && record.legEnd.longitude != 0.0 &&
                       record.point.latitude != 0.0 && record.point.longitude != 0.0;
    const double distance = valid ? GreatCircleDistanceOf(&record.abeam, &record.legStart) : kNotValidDistance;
    const bool near = distance < kMaxLeg;
    // Moves on before the result is judged, so a miss leaves the next leg ready for the next
    // visit.
    ++m_legIndex;
    m_log.WriteLogLine(Repeat('=', 16).c_str());
    m_log.LogPrintf("CBkgAbeam::OnWorking->Looking between %s and %s Pos Val = %c Distance Val =%c", p->GetName(),
                    q->GetName(), valid ? 'T' : 'F', near ? 'T' : 'F');
    m_log.WriteLogLine(Repeat('=', 60).c_str());
    if (!valid || !near)
        return;
    search.AbeamLongitude = record.abeam.longitude;
    search.AbeamLatitude = record.abeam.latitude;
    // Distance from the leg's start; with the start waypoint's id it places the point along the
    // plan.
    search.AbeamLine.LegDistance = distance;
    search.AbeamLine.LegStartId = p->GetUniqueId();
    search.AbeamState = kDone;
}

// ---------------------------------------------------------------------------

double CBkgRadial::AngleBetween(double a, double b)
{
    // Differences over 180 are taken the other way round: 350 and 20 differ by 330, which gives
    // 30.
    const double d = std::fabs(NormaliseAngle360(a) - NormaliseAngle360(b));
    return d > 180.0 ? 360.0 - d : d;
}

// A reference into the shared record, so assigning to it changes the page's state; m_page and
// m_radial must be set first.
int32_t& CBkgRadial::State()
{
    return Page(m_page)->RadialStates[m_radial];
}

void CBkgRadial::Run(int page, int radial)
{
    if (!m_enabled || !m_shared || !m_route || page < 0 || page > 1 || radial < 0 || radial > 2)
        return;
    m_page = page;
    m_radial = radial;
    m_state = State();
    CBkgTask::Run();
}

bool CBkgRadial::LoadLeg()
{
    CWayPoint* w = m_route->GetWayPoint(m_legIndex);
    if (!w) {
        State() = kFailed;
        return false;
    }
    m_point = LonLatPosition{w->GetLongitude(), w->GetLatitude(), 0.0};
    m_legLength = w->GetNextLegDistance();
    m_legCourse = w->GetCourse();
    m_distanceRun = 0.0;
    m_radialValue = Page(m_page)->TrueRadials[m_radial];
    // Written before any crossing is found, so the id belongs to a result only once the state is
    // kDone.
    Page(m_page)->RadialLines[m_radial].LegStartId = w->GetUniqueId();
    // The negated test also turns away NaN. One leg outside these ranges fails the whole search.
    if (!(m_legLength >= 0.0 && m_legLength <= kMaxLeg && m_legCourse >= 0.0 && m_legCourse <= 360.0 &&
          m_point.latitude >= -90.0)) {
        State() = kFailed;
        return false;
    }
    return true;
}

void CBkgRadial::OnStart()
{
    m_waypointCount = m_route->GetNumberOfWayPoints();
    m_legIndex = 0;
    // Set before LoadLeg, which may overwrite it with kFailed.
    State() = kWorking;
    m_fix = LonLatPosition{Page(m_page)->FixLongitude, Page(m_page)->FixLatitude, 0.0};
    LoadLeg();
}

void CBkgRadial::OnWorking()
{
    // Gives up the rest of the leg, not just this point, and uses the visit to load the next one.
    if (GreatCircleDistanceOf(&m_point, &m_fix) >= kFarFromFix) {
        ++m_legIndex;
        LoadLeg();
        return;
    }
    LonLatPosition next{};
    if (DestinationPoint(&m_point, m_legCourse, kStep, &next)) {
        m_point = next;
        m_distanceRun += kStep;
    }
    // A leg of 12000 m is tested at 5000 and 10000; the step to 15000 passes its end, so that
    // point is dropped and the next leg's start is tested in this same visit.
    if (m_distanceRun >= m_legLength) {
        // Counted afresh because the search spans many visits and the plan can change between
        // them.
        m_waypointCount = m_route->GetNumberOfWayPoints();
        ++m_legIndex;
        if (m_legIndex >= m_waypointCount) {
            State() = kFailed;
            return;
        }
        if (!LoadLeg())
            return;
    }
    const double bearing = NormaliseAngle360(CourseBetweenPositions(&m_point, &m_fix) * kDegreesPerRadian);
    // Either direction along the line through the fix counts: with a bearing of 90, radials from
    // 86 to 94 and from 266 to 274 match.
    const double reciprocal = NormaliseAngle360(bearing + 180.0);
    const bool valid = m_point.latitude > -90.0 && m_point.latitude != 0.0 && m_point.longitude != 0.0 &&
                       m_fix.latitude != 0.0 && m_fix.longitude != 0.0;
    const double distance = valid ? GreatCircleDistanceOf(&m_point, &m_fix) : kNotValidDistance;
    // Angles compared the short way round: a radial of 2 meets a bearing of 359.
    const bool onRadial =
        AngleBetween(bearing, m_radialValue) <= kOnRadial || AngleBetween(reciprocal, m_radialValue) <= kOnRadial;
    if (valid && distance < kMaxLeg && onRadial) {
        FixInfoPosition& found = Page(m_page)->RadialPositions[m_radial];
        found.Longitude = m_point.longitude;
        found.Latitude = m_point.latitude;
        // Distance run since the leg's start, a multiple of kStep.
        Page(m_page)->RadialLines[m_radial].LegDistance = m_distanceRun;
        State() = kDone;
    }
}
