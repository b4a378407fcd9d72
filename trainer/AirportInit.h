// The origin-airport dialog: an airport picked by region from a sorted list or
// by its ICAO code, shown with its position, elevation and runways.
#pragma once

#include <vector>

#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "platform/Dialog.h"

// Lent by the main dialog; filled when the user accepts an airport.
struct AirportResult {
    bool chosen = false;
    double latitude = 0.0;  // degrees
    double longitude = 0.0; // degrees
    double elevation = 0.0; // metres
};

class CAirportInit : public CDialog {
public:
    static constexpr UINT IDD = 103;
    static constexpr int kMaxListed = 5000;

    explicit CAirportInit(CWnd* parent = nullptr);
    void SetResult(AirportResult* result) { m_result = result; }

    BOOL OnInitDialog() override;
    void OnRegion(int region);
    void FillAirportList(int region);
    bool IsAirportInRegion(int region, const char* ident);
    int NextInOrder(int count);
    void OnSelectAirport();
    void ShowAirport(const AirportRecord& airport);
    void OnIcaoCode();
    void OnInitialisePosition();

    static const char* RegionName(int region);

private:
    struct Entry {
        bool used = false;
        int airport = 0;
        char name[50] = {};
    };

    AirportResult* m_result = nullptr;
    AirportManager m_airports;
    CRunwayManager m_runways;
    bool m_chosen = false;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_elevation = 0.0;
    std::vector<Entry> m_entries;
    std::vector<int> m_listToAirport;
};
