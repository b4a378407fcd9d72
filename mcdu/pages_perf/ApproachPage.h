// The PERF APPROACH page: QNH, temperature, landing wind, transition altitude, VAPP, minima and landing configuration.
#pragma once

#include "mcdu/pages_perf/ClbDesPage.h"

class CApproachPage : public CClbDesPage {
public:
    static constexpr double kQnhBoxDistance = 333288.744309;  // m, 180 NM
    static constexpr double kHighestMda = 1524.0000000060961; // m, 5000 ft

    CApproachPage();
    ~CApproachPage() override;

    // No minima and no approach speeds yet.
    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;
    // Holds an MDA at least at the destination's elevation.
    void ShowPageExtras() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    void TakeFinalApproach();
    void HandleKey(McduKey key, const char* text);
    void EnterMda(const char* text);
    void EnterDh(const char* text);
    void EnterWind(const char* text);
    void ComputeApproachSpeeds();
};
