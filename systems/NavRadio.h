// One navigation receiver: a VOR or ADF receiver tuned to a station of the
// VOR/NDB database, or in ILS mode an ILS receiver tuned to a runway, with its
// antenna placement and the localiser, glide-slope and DME values it gives.
#pragma once

#include <cstdint>

#include "foundation/EngineeringFilter.h"
#include "foundation/Remember.h"
#include "navdb/NavAidManager.h"
#include "navdb/NavFcns.h"
#include "navdb/OffsetIls.h"
#include "navdb/RunwayManager.h"

// The tuning request a receiver gets on every update.
struct NavTuneRequest {
    double stepTime = 0.0; // s
    double altitude = 0.0; // m
    double latitude = 0.0; // degrees
    double longitude = 0.0;
    uint8_t powered = 0;
    int32_t stationIndex = 0;
};
static_assert(sizeof(NavTuneRequest) == 40, "tuning request layout");

// Hundredths of a nautical mile as a 16-bit word; distances beyond its range
// stay at the top instead of wrapping round to a short distance.
uint16_t DmeWord(double metres);

// The height at which the glide path crosses the threshold.
inline constexpr double kThresholdCrossingHeight = 15.24; // m
// A runway's glide path angle: 3 degrees where the record gives none.
double GlidePathAngleOf(const RunwayRecord& runway);

// Start of a reposition onto an ILS: heading 20 degrees right of the runway
// course, at the whole thousand feet below threshold elevation + 4000 ft,
// 30 km out along that heading (as flown, a rhumb line) from where it meets
// the localiser: 2 to 5 NM before the approach fix, and there below the glide
// path (farther out the higher the aircraft is above the runway). Record:
// latitude, longitude, altitude (m), heading (degrees). False when the
// position cannot be computed.
bool IlsInterceptPosition(const RunwayRecord& runway, double record[4]);
// How far before the threshold the heading of that reposition meets the
// localiser, for an aircraft this high above the threshold (m).
double IlsJoinDistance(const RunwayRecord& runway, double height);

// Marker-beacon passage, only while closing on a valid, centred localiser.
struct MarkerPassage {
    bool middle = false;
    bool outer = false;
};
MarkerPassage MarkersOver(double previousDme, double dme, bool ilsValid, double localiserDeviation,
                          double thresholdDistance);

class NavRadio {
public:
    // Index offset-localiser entries start at.
    static constexpr int kOffsetIlsBase = 100000;
    static constexpr double kNoStationDistance = 10000000.0;
    // Station kinds of FindStationByFrequency.
    enum SearchType { kSearchVor = 0, kSearchNdb = 1 };
    // Station types of the station record.
    static constexpr int kTypeNdb = 1, kTypeIls = 2, kTypeVor = 3;

    NavRadio();
    ~NavRadio() = default;

    void SetIlsMode() { m_ilsMode = true; }
    bool IsIlsMode() const { return m_ilsMode; }

    void Tune(const NavTuneRequest& request);
    void SetAircraftPosition(double latitude, double longitude);
    void ClearIls(double frequency);
    // The first VOR or NDB in list order (northern band first) inside the
    // 160 km box round the aircraft whose frequency x 100 equals `frequency`:
    // its list index, else a value below 1 with the station cleared to the
    // frequency.
    int FindStationByFrequency(int type, int frequency);
    // First of up to 20 runways of the airport whose ILS frequency is within
    // 0.001 MHz; -1 when none. Only the first 4 characters of the ident count.
    int FindRunwayByFrequency(const char* airport, double frequency);

    // Degrees off the given course, folded into -90..90.
    double GetCourseDeviation(double course);
    // Degrees above (+) or below the glide slope; -99 without a usable ILS.
    double GetGlideSlopeDeviation();
    // Whether the aircraft is where the transmitters' signals reach, by the
    // standard coverage: the localiser within 10 degrees of its front course
    // out to 25 NM and within 35 degrees out to 17 NM; the glide slope within
    // 8 degrees of the front course out to 10 NM, in front of its antenna
    // only. Behind the runway and on the back course neither is received.
    bool IsLocaliserCovered() const { return m_localiserCovered; }
    bool IsGlideSlopeCovered() const { return m_glideSlopeCovered; }
    double GetGlideSlopeAngle() const { return m_ilsMode ? m_glideSlopeAngle : 0.0; }
    double GetThresholdDistance() const { return m_thresholdDistance; }
    // The distance for stations with DME (ILS and VOR), else 0.
    double GetDmeDistance() const;
    double GetDistance() const { return m_distance; }
    double GetFrequency() const; // MHz for VOR and ILS, kHz for NDB
    const char* GetIdent() const { return m_station.ident; }
    const NavAidRecord& GetStationRecord() const { return m_station; }
    double GetBearing() const { return m_bearing; }
    bool IsStationValid() const { return m_stationValid; }
    bool IsInRange() const;
    int GetStationIndex() const { return m_station.index; }
    const RunwayRecord& GetRunway() const { return m_runway; }
    const LonLatPosition& GetLocaliserAntenna() const { return m_localiser; }
    int GetOffsetIlsIndex() const { return m_offsetIlsIndex; }

private:
    void SearchNavaid();
    void NavaidGeometry();
    void ResetNoise(int index);
    double NeedleNoise(double distance);
    void FillIlsStation();
    void SearchIls();
    void PlaceAntennas(const RunwayRecord* reciprocal);
    void LoadOffsetEntry();
    void IlsGeometry();
    void IlsCoverage();
    double GlidePathAngle() const;
    LonLatPosition GlidePathOrigin() const;
    void FilterBearing(double bearing);
    LonLatPosition Aircraft() const;

    NavTuneRequest m_request;
    bool m_ilsMode = false;
    LonLatPosition m_localiser;
    LonLatPosition m_glideSlope;
    LonLatPosition m_dme;
    Zelk_Remember m_ilsIndexLatch;
    bool m_stationValid = false;
    int m_tuneCount = 0;
    COffsetIls m_offsetIls;
    EngineeringFilter m_bearingFilter;
    double m_courseDeviation = 0.0;
    double m_distance = kNoStationDistance;
    double m_bearing = 0.0;
    double m_unwrappedBearing = 0.0;
    double m_glideSlopeAngle = 0.0;
    bool m_localiserCovered = false;
    bool m_glideSlopeCovered = false;
    RunwayRecord m_runway{};
    RunwayRecord m_reciprocal{};
    CRunwayManager m_runways;
    int m_offsetIlsIndex = 0;
    double m_thresholdDistance = 0.0;
    NavAidRecord m_station{};
    CNavAidManager m_navaids;
    Zelk_Remember m_navaidIndexLatch;
    bool m_navaidFound = false;
    int m_noiseIndex = 0;
    double m_noiseAmplitude = 0.0;
    int m_noiseCountdown = 0;
    int m_noiseNextStep = 0;
    double m_noiseCountdownStart = 500.0;
};
