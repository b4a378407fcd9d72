// A geographic position on an ellipsoid, advanced from north and east speeds,
// with the right behaviour at the poles and the 180 degree meridian.
#pragma once

#include "simdata/FlightModelFields.h"

struct GeogPosUpdate {
    double height;     // m
    double northSpeed; // m/s
    double eastSpeed;  // m/s
    double dt;         // s
    int outputMode;    // 1: numbers only; other: also the texts
};

class CGeogPos {
public:
    // 0 WGS-84, 3 a sphere of 1000 km; any other type a sphere of 1 km.
    explicit CGeogPos(int ellipsoidType);
    CGeogPos(double a, double b);
    ~CGeogPos();

    // False when a * b <= 0 (nothing changes).
    bool SetAxes(double a, double b);
    // Degrees, longitude first; limited to +-180 and +-90.
    void SetPosition(double longitude, double latitude);
    // Advances the position; null when the radii cannot be formed (the
    // position is then unchanged).
    const GeogPosRecord* UpdatePosition(const GeogPosUpdate& in);
    double MetresPerDegreeLatitude();
    double MetresPerDegreeLongitude();

    // Offered for callers that need them.
    double FoldLongitude(double x);
    double FoldLatitude(double x);
    const GeogPosRecord& GetRecord() const { return m_record; }

    double GetLongitude() const { return m_longitude; }
    double GetLatitude() const { return m_latitude; }
    bool IsEast() const { return m_longitudeFlag == kEast; }
    bool IsNorth() const { return m_latitudeFlag == kNorth; }
    double GetLatitudeDirection() const { return m_direction; }

    // "%c % 3d:%02d:%02.3f" with the first letter for a value >= 0.
    static void FormatDms(char* text, int size, double value, char positive, char negative, int* degrees, int* minutes,
                          double* seconds);

    static void RegisterVersions();

private:
    enum { kNorth = 0, kSouth = 1, kEast = 2, kWest = 3 };

    void SelectEllipsoid(int type);
    bool ComputeRadii(double h);
    void ComputeCircumferences();
    void WrapLongitude();
    void CrossPole();
    void FlipLongitude();
    void SetOutput(double h);
    void SetOutputWithText(double h);

    GeogPosRecord m_record{};
    double m_n = 0.0;        // prime-vertical radius
    double m_m = 0.0;        // meridian radius
    double m_parallel = 0.0; // (N + h) cos(lat)
    double m_meridianPlusH = 0.0;
    double m_longitude = 0.0;
    double m_latitude = 0.0;
    int m_latitudeFlag = kNorth;
    int m_longitudeFlag = kEast;
    double m_direction = 1.0;
    int m_foldSteps = 0;
    double m_e2 = 0.0;
    double m_f = 0.0;
    double m_a = 0.0;
    double m_b = 0.0;
    double m_sin2 = 0.0;
    double m_w = 0.0;
    double m_meridianCircumference = 0.0;
    double m_parallelCircumference = 0.0;
};
