// Common frame of the ND mode pages: side, air-data copies, the wind item, the message box, the TCAS lines and the
// map-partially flag.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "displays/TextItems.h"
#include "displays/ecam/sd_items/SdText.h"

struct SimBlock;
struct NdDataRecord;

// The ND screen's set-up record: the side, then the screen fields.
struct NdInitRecord {
    int32_t side = 0;
    double scale = 0.0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    BaseDisplay* canvas = nullptr;
    SimBlock* data = nullptr;
    const void* terrainSource = nullptr; // the terrain grids, read only
};

// The wind item's input.
struct WindRecord {
    float groundSpeed = 0.0F; // m/s
    int32_t groundSpeedStatus = 1;
    float tas = 0.0F;
    int32_t tasStatus = 1;
    float heading = 0.0F;
    int32_t headingStatus = 1;
    float track = 0.0F;
    int32_t trackStatus = 1;
    int32_t windSpeed = 0;     // kt
    int32_t windDirection = 0; // degrees, where the air goes
};

// Ground speed, true airspeed and wind in the upper left corner.
class DisplayWind : public BaseDisplayItem {
public:
    DisplayWind();
    void OnInitialise() override;
    void Update(const WindRecord& r);

private:
    POINT m_gsLabel{}, m_gsValue{}, m_tasLabel{}, m_tasValue{}, m_windText{}, m_separator{}, m_arrowBase{};
    int m_arrowLength = 0;
};

class CStandardHsi {
public:
    CStandardHsi();
    ~CStandardHsi();

    void Initialise(const NdInitRecord& r);
    void SetAirData(const NdDataRecord& r);
    void DrawWind();
    void DrawWindWithHeading(double heading);
    void DrawMessage(const NdDataRecord& r);
    void DrawTcasRangeMessage(uint16_t range, bool tcasShown);
    void DrawTcasModeMessage();
    void SetMapPartiallyDisplayed(bool partial) { m_mapPartial = partial; }
    bool IsMapPartiallyDisplayed() const { return m_mapPartial; }
    int GetSide() const { return m_side; }
    double GetHeading() const { return m_heading; }
    double GetSelectedHeading() const { return m_selectedHeading; }
    double GetTrack() const { return m_track; }
    double GetIlsCourse() const { return m_ilsCourse; }

protected:
    const NdDataRecord* SideRecord() const;
    void DrawWindFrom(double heading, int headingStatus);

    double m_heading = -999.0;
    double m_selectedHeading = -999.0;
    double m_track = -999.0;
    double m_ilsCourse = -999.0;
    int m_side = 0;
    CSdTitle m_firstMessage;
    CSdTitle m_secondMessage;
    BaseDisplay* m_canvas = nullptr;
    SimBlock* m_sim = nullptr;
    bool m_mapPartial = false;
    DisplayWind m_wind;
    SdText m_messageBox;
};
