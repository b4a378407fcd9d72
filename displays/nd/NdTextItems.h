// The ND's text items: the VOR/ADF radio data in the lower corners, the tuned ILS or VOR station block and the
// to-waypoint block.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "display_computers/nd/NdDataRecord.h"

// Where a radio data block sits: its box and its side (0 left, 1 right).
struct RadioDataBox {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t side = 0;
    double scale = 1.0;
};

struct RadioDataRecord {
    BaseDisplay* canvas = nullptr;
    const NdNavaidRecord* source1 = nullptr;
    const NdNavaidRecord* source2 = nullptr;
    uint8_t alternativeColour = 0;
};

class DisplayRadioData {
public:
    DisplayRadioData();

    void Initialise(const RadioDataBox& box);
    void Draw(const RadioDataRecord& r);
    // The DME text of a distance in hundredths of a nautical mile.
    static void FormatDme(char* out, int size, int hundredths);

private:
    struct SidePoints {
        POINT anchor{};
        POINT symbol{};
        int penWidth = 1;
        int symbolHeight = 0;
        int symbolHalfWidth = 0;
        bool set = false;
    };
    void DrawSide(int side, const NdNavaidRecord& block, COLORREF colour);
    void DrawSymbol(int side, COLORREF colour, int dmeY);

    NdNavaidRecord m_blocks[2]{};
    BaseDisplay* m_canvas = nullptr;
    SidePoints m_sides[2];
};

// The station block's input: kind 0 none, 1 ILS, 2 VOR.
struct StationRecord {
    int32_t kind = 0;
    char ident[8] = {};
    int32_t course = 0;
    double frequency = 0.0; // MHz
};

class CStationData : public BaseDisplayItem {
public:
    CStationData();
    ~CStationData() override;

    void Update(int side, const StationRecord& r);
    static void FormatCourse(char* out, int size, int course);
    // The PFD's landing-system station: ident, frequency (MHz) and DME
    // distance (hundredths of NM, 0 none) of a tuned receiver; "ILS" and
    // "DME" in red without one.
    void DrawLandingSystem(bool tuned, const char* ident, float frequency, int dmeHundredths);
    static void FormatDme(char* out, int size, int dmeHundredths);

protected:
    void OnInitialise() override;

private:
    POINT m_label{}, m_whole{}, m_hundredths{}, m_courseCaption{}, m_course{}, m_ident{};
    POINT m_lsIdent{}, m_lsFrequency{}, m_lsDistance{}, m_lsMiles{};
};

struct ToWaypointRecord {
    char ident[10] = {};
    char time[8] = {};
    uint16_t bearing = 0;
    double distance = 0.0; // tenths of a nautical mile
    uint8_t trueBearing = 0;
};

class DisplayToWaypoint : public BaseDisplayItem {
public:
    DisplayToWaypoint();
    ~DisplayToWaypoint() override;

    void Update(const ToWaypointRecord& r);

protected:
    void OnInitialise() override;

private:
    ToWaypointRecord m_record;
    POINT m_ident{}, m_bearing{}, m_distance{}, m_nm{}, m_time{}, m_true{};
};
