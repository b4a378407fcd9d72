// Fills one pilot's navigation-display data record each display-system step from the EFIS control panel, the inertial
// and air data and the autoflight.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/EngineeringFilter.h"
#include "navdb/RunwayManager.h"
#include "simdata/DisplayFields.h"

struct EfisPanelOutputRecord;

struct SimBlock;
struct NdDataRecord;

class CHsiData {
public:
    // ND options: which EFIS option push-button is selected.
    enum Option {
        kOptionVorDme = 0,
        kOptionNdb = 1,
        kOptionWaypoint = 2,
        kOptionAirport = 3,
        kOptionConstraint = 4,
        kNoOption = 5
    };

    // A side outside 0..1 is the captain's.
    CHsiData(int side, SimBlock* sim);
    ~CHsiData();
    void SetA320() { m_isA320 = true; }
    // Inertial reference of the ND by the ATT HDG selector word (0, 1 or 7; any other: IR 1 for both).
    void SetAttHdgSelector(int selector) { m_attHdgSelector = selector; }
    void SetAirDataSource(int source) { m_airDataSource = source < 0 || source > 2 ? 0 : source; }
    void SetFcuChangeWindow(bool open) { m_fcuChangeWindow = open; }
    void Update(double dt);

    int GetSide() const { return m_side; }
    int GetOption() const { return m_option; }
    // The inertial reference (0..2) whose heading and track the ND shows.
    int InertialSource() const;
    // Range in NM for a range selector in a mode; -1 keeps the last range.
    static int RangeFor(int mode, int rangeSelector);
    // ND mode code for a mode selector; 0 for the selectors that select none.
    static int ModeFor(int modeSelector);
    bool IsWindFrozen() const { return m_headingChangeTimer > 0.0; }

private:
    struct Signal {
        bool valid;
        double value;
    };
    Signal Inertial(int signal);
    Signal AirData(int signal);
    NdDataRecord& Record();
    void UpdateMode(NdDataRecord& r, int modeSelector, int rangeSelector);
    void UpdateSpeedsAndAngles(NdDataRecord& r, double dt);
    void UpdateWind(NdDataRecord& r, double dt);
    void UpdateOptions(NdDataRecord& r);
    void UpdateClockText(NdDataRecord& r);
    void UpdateTerrainInputs();
    void UpdateTcas();

    // The bearing blocks by the navaid switches; the landing-system and VOR tails of the rose modes.
    void UpdateNavaids(NdDataRecord& r, const EfisPanelOutputRecord& panel);
    void UpdateIlsTail(NdDataRecord& r);
    void UpdateVorTail(NdDataRecord& r);

    SimBlock* m_sim;
    int m_side;
    bool m_isA320 = false;
    int m_attHdgSelector = 0;
    int m_airDataSource = 0;
    bool m_fcuChangeWindow = false;
    int m_option = kNoOption;
    uint8_t m_buttonsBefore[5] = {};
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    bool m_positionValid = false;
    int m_lastMode = 0;
    // The clock text of the minute it was made for (-1: no time).
    int m_clockMinutes = -1;
    char m_clockText[8] = {}; // the record's copiedText
    int m_lastSelector = -1;
    int m_modeChangeCount = 0;
    int16_t m_range = 0;
    double m_previousHeading = 0.0;
    bool m_headingSeen = false;
    double m_headingChangeTimer = 0.0;
    int m_windFreezeCount = 100;
    double m_windDirection = 0.0;
    EngineeringFilter m_windSpeedFilter;
    EngineeringFilter m_windDirFilter;
    EngineeringFilter m_tasFilter;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    CRunwayManager m_runways;            // look-ups in the loaded runway table
    float m_terrainReference = -1000.0F; // m, kept through the take-off and climb
    // The TCAS intruders: rebuilt from the area, then one published every
    // fourth step.
    static constexpr int kTcasListSize = 9;
    int m_tcasCountdown = 2;
    int m_tcasListIndex = kTcasListSize;
    TcasTargetRecord m_tcasList[kTcasListSize] = {};
};
