// The repositions dialog: back to the take-off position, after the top of
// climb, before the top of descent, onto the ILS, onto a cruise waypoint,
// into the air, onto the ground or to a typed position, and the phase of
// flight boxes.
#pragma once

#include <vector>

#include "platform/Dialog.h"
#include "simulation/PhaseOfFlight.h"
#include "simulation/SimManager.h"
#include "trainer/FlightPlanServices.h"

class A320AircraftModel;

// Filled by the main dialog and lent to the dialog; the dialog writes the
// result. The FCU results are in feet, knots and degrees.
struct ReposRequest {
    A320AircraftModel* aircraft = nullptr;
    SimManager* simManager = nullptr;
    SimBlock* sim = nullptr;
    FlightPlanServices* plan = nullptr;
    bool takeOffResetPossible = false;
    bool topOfClimb = false;
    bool topOfDescent = false;
    double longitude = 0.0;
    double latitude = 0.0;
    double altitude = 0.0; // m
    double heading = 0.0;
    double runwayAltitude = 0.0; // m
    double grossWeight = 0.0;    // kg
    double speed = 0.0;          // m/s
    GeneralPof generalPhase{};
    FmgsPof fmgsPhase{};
    EcamPof ecamPhase{};
    struct Result {
        double fcuAltitudeFeet = 0.0;
        double fcuSpeedKnots = 0.0;
        double fcuHeadingDegrees = 0.0;
        double latitude = 0.0;
        double longitude = 0.0;
        bool keepFcu = false;
        bool todReposition = false;
        bool tocReposition = false;
        bool onGround = false;
        // The approach reset: the plan goes on from its point (latitude,
        // longitude) to the approach.
        bool approachReset = false;
        char waypoint[10] = {};
        // The last phase box clicked, if any: it acts at once, even on Cancel.
        bool phaseChosen = false;
        FmgsPof fmgsPhaseChosen{};
    } result;
};

class CRepoDlg : public CDialog {
public:
    static constexpr UINT IDD = 104;
    static constexpr int kMaxCruiseWaypoints = 100;

    explicit CRepoDlg(CWnd* parent = nullptr);
    void SetRequest(ReposRequest* request);

    BOOL OnInitDialog() override;
    void OnTakeOffReset();
    void OnCruiseReposition();
    void OnTodReposition();
    void OnApproachReset();
    void OnInAir();
    void OnOnGround();
    void OnPosition();
    void OnCruiseWaypoint();
    void OnPreset(int index);
    void OnPhaseBox(int box);
    void OnConfirm();

    // The stabiliser value of an in-flight reposition by speed (m/s) and weight (kg).
    static double StabiliserValue(double trueAirspeed, double grossWeight);
    int GetMode() const { return m_mode; }
    const RepositionRecord& GetInFlightRecord() const { return m_inFlight; }
    const RepositionRecord& GetGroundRecord() const { return m_ground; }

private:
    void FillCruiseWaypoints();
    void CheckPhaseBox(GeneralPof generalPhase, FmgsPof fmgsPhase);
    void InFlightCommon(RepositionRecord& r, double trueAirspeed) const;
    void ShowTarget();
    void EnableConfirm();

    ReposRequest* m_request = nullptr;
    ReposRequest::Result* m_result = nullptr;
    CPhaseOfFlight m_phaseOfFlight;
    RepositionRecord m_ground;
    RepositionRecord m_inFlight;
    std::vector<CruiseWaypoint> m_cruise;
    int m_mode = -1;
    bool m_tocRequest = false;
    bool m_todRequest = true;
    bool m_approachRequest = false;
    int m_preset = 5000;
    double m_shownSpeed = 0.0;
    double m_ils[4] = {};
};
