// The moving part of the attitude indicator: a sphere turned by twice the
// pitch and rolled by the bank, with sky and earth, horizon with heading
// marks, pitch scale with rotated labels, selected-heading marker and the caps
// that bound the visible part of the sphere; over them the pitch-limit marks,
// excessive-pitch chevrons, roll pointer, sideslip index, radio-height digits
// and "DH".
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplay.h" // the device context and drawing objects

struct AdiBallInitRecord {
    int size = 0;
    int centreX = 0;
    int centreY = 0;
    uint8_t ownRollScale = 0;
    int spareLength = 0;
    int lengths[10] = {};
};

struct AdiBallFrameRecord {
    double spherePitch = 0.0; // twice the pitch, degrees
    double roll = 0.0;        // degrees, right wing down positive
    double heading = 0.0;
    CDC* dc = nullptr;
    double radioHeight = 0.0; // m
    double sideslipIndex = 0.0;
    double selectedHeading = 0.0;
    double airspeed = 0.0; // m/s
    uint8_t radioHeightValid = 0;
    uint8_t radioHeightShown = 0;
    uint8_t protections = 0;
    uint8_t selectedHeadingMarker = 0;
    uint8_t onGround = 0;
    uint8_t dhAnnunciation = 0;
    uint8_t belowDhPlus100 = 0;
    uint8_t dhSet = 0;
};

class ADIBall {
public:
    explicit ADIBall(const AdiBallInitRecord& r);
    ~ADIBall();
    ADIBall(const ADIBall&) = delete;
    ADIBall& operator=(const ADIBall&) = delete;

    void SetPitchLimits(double noseUp, double noseDown);
    void Draw(const AdiBallFrameRecord& f);

    int GetHorizonY() const { return m_horizonY; }
    int GetTwentyLineY() const { return m_twentyLineY; }
    double GetGroundOffset() const { return m_groundOffset; }
    bool IsLowerCapOn() const { return m_lowerCap; }
    double GetNoseUpLimit() const { return m_noseUpLimit; }
    double GetNoseDownLimit() const { return m_noseDownLimit; }
    // Half-length of the pitch mark at a latitude in tenths of a degree (0: none).
    int PitchMarkHalfLength(int tenths) const;
    // Top of the pitch-scale window for a sphere angle; the bottom is 90 below.
    static int PitchWindowTop(double spherePitch);
    // Latitudes of the nose-up chevrons: arm ends, inner apex, outer apex.
    double GetChevronA() const { return m_chevronA; }
    double GetChevronB() const { return m_chevronB; }
    double GetChevronC() const { return m_chevronC; }
    bool IsApproachLatched() const { return m_approachLatch; }
    // The lower boundary's latitude as the last draw left it; the next draw's pitch marks stop above it.
    double GetPreviousLowerLatitude() const { return m_previousLowerLatitude; }
    // The radio-height text for a height in metres ("RA" when not valid).
    static void RadioHeightText(double metres, bool valid, char* text, int size);

private:
    POINT Centre(double latitude) const;
    POINT Along(POINT c, double offset) const;
    void PitchLine(double latitude, int halfLength);
    void BoundaryLine(double latitude, int halfLength, CPen& pen, POINT* left, POINT* right, bool draw);
    void Labels(double latitude, POINT c, int halfLength);
    void HeadingMarks(double latitude, int halfLength);
    void MakeFonts();
    void LimitMark(double latitude, int halfLength);
    void PitchLimitMarks(int windowTop, double lowerLatitude);
    void Chevrons(double arms, double inner, double outer);
    void ExcessivePitchChevrons();
    void RollPointer();
    void SideslipIndex();
    void RadioHeight();
    void RolledText(const char* text, double distance, COLORREF colour);

    int m_size = 0;
    int m_radius = 0;
    int m_cx = 0;
    int m_cy = 0;
    RECT m_box{};
    int m_long = 0;
    int m_medium = 0;
    int m_short = 0;
    int m_markSpacing = 0;
    int m_lengths[10] = {};
    double m_noseUpLimit = 60.0;
    double m_noseDownLimit = -20.0;

    AdiBallFrameRecord m_frame;
    CDC* m_dc = nullptr;
    double m_theta = 0.0;
    double m_phi = 0.0;
    double m_sinPhi = 0.0;
    double m_cosPhi = 1.0;
    double m_groundOffset = -22.5;
    bool m_lowerCap = true;
    double m_previousLowerLatitude = -89.0;
    int m_horizonY = 0;
    int m_twentyLineY = 0;
    bool m_fontsMade = false;
    double m_fontRoll = 0.0;

    CPen m_white;
    CPen m_thinBlack;
    CPen m_cyan;
    CPen m_brown;
    CPen m_green;
    CPen m_yellow;
    CPen m_red;
    double m_chevronA = 85.0;
    double m_chevronB = 75.0;
    double m_chevronC = 65.0;
    bool m_approachLatch = false;
    CBrush m_sky;
    CBrush m_earth;
    CFont m_labelFont;
    CFont m_radioFont;
};
