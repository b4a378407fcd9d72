// One navigation receiver: VOR, ADF or ILS.
#include "systems/NavRadio.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/Units.h"

namespace {
constexpr double kLocaliserBeyondFarEnd = 30.0; // m
constexpr double kIlsRange = 35.0;              // NM
constexpr double kGlideSlopeRange = 100000.0;   // m
// The transmitters' standard coverage, from their antennas: degrees either
// side of the front course and NM out.
constexpr double kLocaliserNarrowSector = 10.0, kLocaliserNarrowRange = 25.0;
constexpr double kLocaliserWideSector = 35.0, kLocaliserWideRange = 17.0;
constexpr double kGlideSlopeSector = 8.0, kGlideSlopeCoverage = 10.0;
// Half the side of the station search box: the angle of 160 km on a sphere
// of 6378137 m, in degrees.
const double kSearchHalfBox = std::asin(0.02508569508619837) * kDegreesPerRadian;

// The needle's swing after a new station: amplitudes and the number of
// tuning requests each one lasts.
constexpr int kNoiseEntries = 26;
constexpr double kNoiseAmplitudes[kNoiseEntries] = {-1.0, 1.0,  0.3, -1.0, -1.0, 1.0, -0.7, -1.0, 1.0,
                                                    -0.4, -1.0, 0.3, -0.7, 0.5,  0.8, 0.9,  -1.0, 0.5,
                                                    -1.0, -0.2, 1.0, -1.0, 0.7,  1.0, -0.1, -1.0};
constexpr int kNoiseSteps[kNoiseEntries] = {5, 13, 8, 6, 7, 9, 9, 7,  8, 3, 12, 4,  12,
                                            8, 10, 9, 5, 6, 5, 8, 11, 5, 4, 8,  12, 0};

template <size_t N> void CopyName(char (&to)[N], const char* from, size_t fromSize)
{
    size_t i = 0;
    for (; i + 1 < N && i < fromSize && from[i]; ++i)
        to[i] = from[i];
    for (; i < N; ++i)
        to[i] = '\0';
}
} // namespace

uint16_t DmeWord(double metres)
{
    const double hundredths = metres * 100.0 * kNauticalMilesPerMetre;
    if (!(hundredths > 0.0))
        return 0;
    if (hundredths >= 65535.0)
        return 65535;
    return static_cast<uint16_t>(hundredths);
}

double GlidePathAngleOf(const RunwayRecord& runway)
{
    const double angle = runway.glideSlope;
    return angle > 99.0 || angle < 0.0 ? 3.0 : angle;
}

double IlsJoinDistance(const RunwayRecord& runway, double height)
{
    // The localiser joined 2 to 5 NM before the approach fix, where the glide
    // path is still above the aircraft: a join nearer the runway at the
    // height of the reposition would have it capture the glide slope from above.
    constexpr double kNearest = kApproachFixDistance + 2.0 * kMetresPerNauticalMile;
    constexpr double kFarthest = kApproachFixDistance + 5.0 * kMetresPerNauticalMile;
    constexpr double kBelowGlidePath = 30.48; // m (100 ft)
    const double tangent = std::tan(GlidePathAngleOf(runway) * kRadiansPerDegree);
    const double underGlidePath = (height + kBelowGlidePath - kThresholdCrossingHeight) / tangent;
    return std::clamp(underGlidePath, kNearest, kFarthest);
}

bool IlsInterceptPosition(const RunwayRecord& runway, double record[4])
{
    if (!(runway.course >= 0.0 && runway.course < 360.0))
        return false;
    const double heading = NormaliseAngle360(runway.course + 20.0);
    const double feet = (runway.elevation + 1219.2000000048768) * kFeetPerMetre;
    const double altitude = static_cast<double>(static_cast<long>(feet) / 1000 * 1000) * kMetresPerFootReciprocal;
    const LonLatPosition threshold{runway.longitude, runway.latitude, 0.0};
    LonLatPosition join, start;
    if (!DestinationPoint(&threshold, runway.course, -IlsJoinDistance(runway, altitude - runway.elevation), &join) ||
        !DestinationAlongHeading(&join, heading, -30000.0, &start))
        return false;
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
    ResetNoise(0);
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
        else
            SearchNavaid();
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
    m_localiserCovered = m_glideSlopeCovered = false;
    m_distance = kNoStationDistance;
    FillIlsStation();
}

int NavRadio::FindStationByFrequency(int type, int frequency)
{
    const LatLonBox box{m_request.latitude + kSearchHalfBox, m_request.latitude - kSearchHalfBox,
                        m_request.longitude - kSearchHalfBox, m_request.longitude + kSearchHalfBox};
    const int first = m_navaids.GetBandStart(box.north);
    const int last = std::min(m_navaids.GetBandEnd(box.south), m_navaids.GetLastIndex());
    auto next = [&](int from) {
        return type == kSearchVor ? m_navaids.FirstVorInBox(box, from, last) : m_navaids.FirstNdbInBox(box, from, last);
    };
    for (int i = next(first); i >= 0; i = next(i + 1)) {
        NavAidRecord record{};
        if (m_navaids.GetNavAid(i, record) && record.frequency == frequency && i >= 1)
            return i;
    }
    m_station = NavAidRecord{};
    m_station.frequency = frequency;
    m_station.type = type == kSearchNdb ? kTypeNdb : kTypeVor;
    // The station is gone: finding it again must load it afresh.
    m_navaidFound = false;
    m_navaidIndexLatch.Set(-1);
    m_navaidIndexLatch.Accept();
    return -1;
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

void NavRadio::SearchNavaid()
{
    const int index = m_request.stationIndex;
    if (index <= 0)
        return;
    m_navaidIndexLatch.Set(index);
    if (m_navaidIndexLatch.Changed()) {
        m_station = NavAidRecord{};
        m_navaidFound = m_navaids.GetNavAid(index, m_station);
        ResetNoise(index);
    }
    if (m_navaidFound)
        NavaidGeometry();
    else
        m_station = NavAidRecord{};
}

void NavRadio::NavaidGeometry()
{
    const LonLatPosition aircraft = Aircraft();
    const LonLatPosition station{m_station.longitude, m_station.latitude, 0.0};
    m_distance = GreatCircleDistance(aircraft, station);
    const double course = GreatCircleBetween(&aircraft, &station, 1);
    FilterBearing((course + NeedleNoise(m_distance)) * kDegreesPerRadian);
}

void NavRadio::ResetNoise(int index)
{
    m_noiseAmplitude = 0.0;
    m_noiseCountdown = 500;
    m_noiseCountdownStart = 500.0;
    if (index % 2 != 0) {
        m_noiseIndex = 7;
        m_noiseNextStep = m_tuneCount + 22;
    } else {
        m_noiseIndex = 14;
        m_noiseNextStep = m_tuneCount + 8;
    }
}

double NavRadio::NeedleNoise(double distance)
{
    m_noiseAmplitude = 100.0 / std::clamp(std::fabs(distance), 100.0, 2000.0);
    --m_noiseCountdown;
    double e = m_noiseCountdown > 0 ? m_noiseCountdown / m_noiseCountdownStart * m_noiseAmplitude : 0.0;
    e = std::clamp(e, -2.0, 2.0);
    if (m_tuneCount > m_noiseNextStep) {
        m_noiseIndex = (m_noiseIndex + 1) % kNoiseEntries;
        m_noiseNextStep = m_tuneCount + kNoiseSteps[m_noiseIndex];
    }
    return 0.25 * kNoiseAmplitudes[m_noiseIndex] * e;
}

void NavRadio::FillIlsStation()
{
    if (!m_ilsMode)
        return;
    m_station = NavAidRecord{};
    CopyName(m_station.name, m_runway.runway, sizeof m_runway.runway);
    CopyName(m_station.ident, m_runway.ilsIdent, sizeof m_runway.ilsIdent);
    m_station.type = kTypeIls;
    m_station.latitude = m_runway.latitude;
    m_station.longitude = m_runway.longitude;
    m_station.reserved1 = static_cast<int>(m_runway.elevation);
    m_station.frequency = static_cast<int>(std::lround(m_runway.ilsFrequency * 100.0));
    m_station.reserved2 = static_cast<int>(m_runway.course);
    m_station.range = static_cast<int>(kIlsRange);
    m_station.index = m_request.stationIndex;
}

void NavRadio::SearchIls()
{
    const int index = m_request.stationIndex;
    m_ilsIndexLatch.Set(index);
    const bool changed = m_ilsIndexLatch.Changed();
    m_localiserCovered = m_glideSlopeCovered = false;
    if (index <= 0) {
        m_runway = RunwayRecord{};
        m_station = NavAidRecord{};
        m_stationValid = false;
        return;
    }
    if (changed) {
        m_station = NavAidRecord{};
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
    FillIlsStation();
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
    FilterBearing(GreatCircleBetween(&aircraft, &m_localiser, 1) * kDegreesPerRadian);
    IlsCoverage();
}

void NavRadio::IlsCoverage()
{
    m_localiserCovered = m_glideSlopeCovered = false;
    const double course = m_runway.course;
    if (!(course >= 0.0 && course < 360.0))
        return;
    // Both signals go out against the front course: the approach lies on
    // its reciprocal as seen from each antenna.
    const LonLatPosition aircraft = Aircraft();
    const double approachSide = course + 180.0;
    const auto offCourse = [&](const LonLatPosition& antenna) {
        return std::fabs(
            NormaliseAngle180(GreatCircleBetween(&antenna, &aircraft, 1) * kDegreesPerRadian - approachSide));
    };
    const double localiserNm = GreatCircleDistance(aircraft, m_localiser) * kNauticalMilesPerMetre;
    const double localiserOff = offCourse(m_localiser);
    m_localiserCovered = (localiserOff <= kLocaliserNarrowSector && localiserNm <= kLocaliserNarrowRange) ||
                         (localiserOff <= kLocaliserWideSector && localiserNm <= kLocaliserWideRange);
    const LonLatPosition glideSlope = GlidePathOrigin();
    m_glideSlopeCovered = offCourse(glideSlope) <= kGlideSlopeSector &&
                          GreatCircleDistance(aircraft, glideSlope) * kNauticalMilesPerMetre <= kGlideSlopeCoverage;
}

double NavRadio::GlidePathAngle() const
{
    return GlidePathAngleOf(m_runway);
}

LonLatPosition NavRadio::GlidePathOrigin() const
{
    // The glide path passes the threshold crossing height over the antenna at
    // the threshold and meets the runway beyond it.
    const double tangent = std::tan(GlidePathAngle() * kRadiansPerDegree);
    LonLatPosition origin = m_glideSlope;
    if (tangent > 0.0 && m_runway.course >= 0.0 && m_runway.course < 360.0)
        DestinationPoint(&m_glideSlope, m_runway.course, kThresholdCrossingHeight / tangent, &origin);
    return origin;
}

void NavRadio::FilterBearing(double bearing)
{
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
    if (m_ilsMode && !m_stationValid)
        return false;
    return m_station.range > m_distance * kNauticalMilesPerMetre;
}

double NavRadio::GetDmeDistance() const
{
    return m_station.type == kTypeIls || m_station.type == kTypeVor ? m_distance : 0.0;
}

double NavRadio::GetFrequency() const
{
    return m_station.frequency / 100.0;
}

double NavRadio::GetCourseDeviation(double course)
{
    m_courseDeviation = FoldedAngleDifference(course, m_bearing);
    return m_courseDeviation;
}

double NavRadio::GetGlideSlopeDeviation()
{
    m_glideSlopeAngle = GlidePathAngle();
    if (!m_ilsMode || m_distance > kGlideSlopeRange)
        return -99.0;
    // The angle is seen from where the glide path meets the runway: seen from
    // the point over the threshold, it swings towards 90 degrees as an
    // aircraft on the path passes over that point, and the autopilot, told it
    // is far below, levels off over the runway.
    const LonLatPosition origin = GlidePathOrigin();
    const double height = m_request.altitude - m_runway.elevation;
    const LonLatPosition aircraft = Aircraft();
    const double d = GreatCircleDistance(aircraft, origin);
    return std::atan2(height, d) * kDegreesPerRadian - m_glideSlopeAngle;
}
