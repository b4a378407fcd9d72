// One navigation receiver in ILS mode.
#include "systems/NavRadio.h"

#include <cmath>
#include <cstring>

namespace {
constexpr double kNmPerMetre = 0.0005400722438832728;
constexpr double kDegreesPerRadian = 180.0 / M_PI;
constexpr double kLocaliserBeyondFarEnd = 30.0; // m
constexpr double kIlsRange = 35.0;              // NM
constexpr double kGlideSlopeRange = 100000.0;   // m
} // namespace

uint16_t DmeWord(double metres)
{
    const double hundredths = metres * 100.0 * kNmPerMetre;
    if (!(hundredths > 0.0))
        return 0;
    if (hundredths >= 65535.0)
        return 65535;
    return static_cast<uint16_t>(hundredths);
}

bool IlsInterceptPosition(const RunwayRecord& runway, double record[4])
{
    if (!(runway.course >= 0.0 && runway.course < 360.0))
        return false;
    const double heading = NormaliseAngle360(runway.course + 20.0);
    const LonLatPosition threshold{runway.longitude, runway.latitude, 0.0};
    LonLatPosition start;
    if (!DestinationPoint(&threshold, heading, -30000.0, &start))
        return false;
    const double feet = (runway.elevation + 1219.2000000048768) * 3.280839895;
    const double altitude = static_cast<double>(static_cast<long>(feet) / 1000 * 1000) * 0.3048000000012192;
    record[0] = start.latitude;
    record[1] = start.longitude;
    record[2] = altitude;
    record[3] = heading;
    return true;
}

MarkerPassage MarkersOver(double previousDme, double dme, bool ilsValid, double localiserDeviation,
                          double thresholdDistance)
{
    MarkerPassage over;
    if (previousDme - dme < 0.1 || !ilsValid || !(std::fabs(localiserDeviation) < 4.0))
        return over;
    over.middle = thresholdDistance >= 1600.0 && thresholdDistance < 1900.0;
    over.outer = thresholdDistance >= 7000.0 && thresholdDistance < 8000.0;
    return over;
}

NavRadio::NavRadio() : m_bearingFilter(0.2)
{
    m_bearingFilter.SetTimeStep(0.1);
    m_bearingFilter.FilterPreset(0.0);
}

LonLatPosition NavRadio::Aircraft() const
{
    return LonLatPosition{m_request.longitude, m_request.latitude, m_request.altitude};
}

void NavRadio::Tune(const NavTuneRequest& request)
{
    m_request = request;
    if (request.powered) {
        if (m_ilsMode)
            SearchIls();
    } else {
        m_glideSlopeAngle = 0.0;
    }
    ++m_tuneCount;
}

void NavRadio::SetAircraftPosition(double latitude, double longitude)
{
    m_request.latitude = latitude;
    m_request.longitude = longitude;
}

void NavRadio::ClearIls(double frequency)
{
    m_runway = RunwayRecord{};
    m_runway.ilsFrequency = frequency;
    m_ilsIndexLatch.Set(-1);
    m_ilsIndexLatch.Accept();
    m_request.stationIndex = 0;
    m_stationValid = false;
    m_distance = kNoStationDistance;
}

int NavRadio::FindRunwayByFrequency(const char* airport, double frequency)
{
    if (!airport)
        return -1;
    char ident[5] = {};
    for (int i = 0; i < 4 && airport[i]; ++i)
        ident[i] = airport[i];
    if (!ident[0])
        return -1;
    int found[20];
    const int count = m_runways.FindRunways(ident, found, 20);
    for (int i = 0; i < count; ++i) {
        RunwayRecord runway{};
        if (m_runways.GetRunway(found[i], runway) && std::fabs(runway.ilsFrequency - frequency) < 0.001)
            return found[i];
    }
    return -1;
}

void NavRadio::SearchIls()
{
    const int index = m_request.stationIndex;
    m_ilsIndexLatch.Set(index);
    const bool changed = m_ilsIndexLatch.Changed();
    if (index <= 0) {
        m_runway = RunwayRecord{};
        m_stationValid = false;
        return;
    }
    if (changed) {
        m_stationValid = false;
        m_thresholdDistance = 0.0;
        m_runway = RunwayRecord{};
        if (m_runways.GetRunway(index, m_runway)) {
            const bool hasReciprocal = m_runways.FindReciprocalRunway(m_runway, m_reciprocal);
            if (hasReciprocal) {
                const LonLatPosition near{m_runway.longitude, m_runway.latitude, 0.0};
                const LonLatPosition far{m_reciprocal.longitude, m_reciprocal.latitude, 0.0};
                m_runway.course = NormaliseAngle360(GreatCircleBetween(&near, &far, 1) * kDegreesPerRadian);
            }
            PlaceAntennas(hasReciprocal ? &m_reciprocal : nullptr);
            m_stationValid = true;
        }
        // A new index is looked up afresh, so an offset localiser used by an
        // earlier tuning never carries over to another runway.
        const int offset = m_offsetIls.FindByRunway(m_runway);
        m_offsetIlsIndex = offset >= 0 ? offset : index;
        // An offset index the table does not hold gives no station rather
        // than some other airport's localiser.
        if (m_offsetIlsIndex >= kOffsetIlsBase)
            m_stationValid = m_offsetIls.SelectEntry(m_offsetIlsIndex);
    }
    if (!m_stationValid)
        return;
    const LonLatPosition aircraft = Aircraft();
    const LonLatPosition threshold{m_runway.longitude, m_runway.latitude, 0.0};
    m_thresholdDistance = GreatCircleDistance(aircraft, threshold);
    if (m_offsetIlsIndex >= kOffsetIlsBase)
        LoadOffsetEntry();
    IlsGeometry();
}

void NavRadio::PlaceAntennas(const RunwayRecord* reciprocal)
{
    m_glideSlope = LonLatPosition{m_runway.longitude, m_runway.latitude, m_runway.elevation};
    m_dme = m_glideSlope;
    LonLatPosition farEnd;
    double course = m_runway.course;
    double beyond = kLocaliserBeyondFarEnd;
    if (reciprocal) {
        farEnd = LonLatPosition{reciprocal->longitude, reciprocal->latitude, m_runway.elevation};
    } else {
        // Without the far end the localiser is placed from the runway's own
        // threshold, along its course, its length plus the usual overrun.
        farEnd = m_glideSlope;
        beyond += m_runway.length > 0.0 ? m_runway.length : 0.0;
    }
    m_localiser = farEnd;
    LonLatPosition site;
    if (course >= 0.0 && course < 360.0 && DestinationPoint(&farEnd, course, beyond, &site))
        m_localiser = LonLatPosition{site.longitude, site.latitude, m_runway.elevation};
}

void NavRadio::LoadOffsetEntry()
{
    if (!m_offsetIls.SelectEntry(m_offsetIlsIndex))
        return;
    OffsetIlsEntry entry{};
    m_offsetIls.CopyEntry(entry);
    m_glideSlope = entry.firstReference;
    m_localiser = entry.secondReference;
    m_dme = entry.thirdReference;
    m_runway = entry.runway;
}

void NavRadio::IlsGeometry()
{
    const LonLatPosition aircraft = Aircraft();
    m_distance = GreatCircleDistance(aircraft, m_dme);
    const double bearing = GreatCircleBetween(&aircraft, &m_localiser, 1) * kDegreesPerRadian;
    // The filter runs on an unwrapped bearing so a course near north does
    // not swing the needle through south as the bearing crosses 360.
    m_unwrappedBearing = m_bearingFilter.FilterUpdate(
        m_unwrappedBearing + NormaliseAngle180(std::fmod(bearing - m_unwrappedBearing, 360.0)), m_request.stepTime);
    m_bearing = std::fmod(std::fmod(m_unwrappedBearing, 360.0) + 360.0, 360.0);
    if (std::fabs(m_unwrappedBearing) > 720.0) // keep the filter's state near a turn
        m_unwrappedBearing = m_bearingFilter.FilterPreset(m_bearing);
}

bool NavRadio::IsInRange() const
{
    return m_stationValid && kIlsRange > m_distance * kNmPerMetre;
}

double NavRadio::GetCourseDeviation(double course)
{
    m_courseDeviation = FoldedAngleDifference(course, m_bearing);
    return m_courseDeviation;
}

double NavRadio::GetGlideSlopeDeviation()
{
    m_glideSlopeAngle = m_runway.glideSlope;
    if (m_glideSlopeAngle > 99.0 || m_glideSlopeAngle < 0.0)
        m_glideSlopeAngle = 3.0;
    if (!m_ilsMode || m_distance > kGlideSlopeRange)
        return -99.0;
    const double height = m_request.altitude - m_runway.elevation - m_thresholdCrossingHeight;
    const LonLatPosition aircraft = Aircraft();
    const double d = GreatCircleDistance(aircraft, m_glideSlope);
    return std::atan2(height, d) * kDegreesPerRadian - m_glideSlopeAngle;
}
