// The maps dialog: web map pages of the aircraft's position with its flown
// track and of the active flight plan, and the waypoint dumps of the
// procedures for development.
#pragma once

#include <string>

#include "cockpit/ListManager.h"
#include "foundation/SimBlock.h"
#include "platform/Dialog.h"

class SettingsFileClass;

class CDualFmc;

// The main dialog's position track: a ring over the points, each longitude,
// latitude and a spare value.
struct PositionTrack {
    static constexpr int kPoints = 1000;
    CListManager ring;
    double points[kPoints][3] = {};
};

class CMaps2 : public CDialog {
public:
    static constexpr UINT IDD = 151;

    explicit CMaps2(CWnd* parent = nullptr);
    void SetValues(CDualFmc* fmc, int activeWaypoints, SimBlock* sim, PositionTrack* track);

    BOOL OnInitDialog() override;
    void OnCurrentPosition();
    void OnFlightPlan();
    void OnSidDump() { DumpWaypoints("\\TempSid.dat", 0, 6, 2); }
    void OnStarDump() { DumpWaypoints("\\TempStar.dat", 2, 6, 2); }
    void OnMissedApproachDump() { DumpWaypoints("\\TempMapp.dat", 42, 43, 9); }

    // The map's zoom for an altitude in metres.
    static int ZoomForAltitude(double metres);
    // Flight-plan points that a map can show (latitude x longitude beyond 0.001).
    static bool IsShownOnMap(double latitude, double longitude);
    // Whether a flight-plan point of this type is a place to show, and an airport.
    static bool IsPlaceOfThePlan(int type);
    static bool IsAirportOfThePlan(int type);

private:
    std::string Folder() const;
    bool OpenPage(const std::string& path);
    // Ends a page's file; false, with a message naming the file and the
    // reason, when it could not be saved.
    bool SavePage(SettingsFileClass* file);
    void DumpWaypoints(const char* file, int type1, int type2, int lead);

    CDualFmc* m_fmc = nullptr;
    int m_waypoints = 0;
    SimBlock* m_sim = nullptr;
    PositionTrack* m_track = nullptr;
};
