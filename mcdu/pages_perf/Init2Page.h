// The INIT B page: zero-fuel weight and CG, block fuel, reserves, fuel planning and the computed weights.
#pragma once

#include "mcdu/pages_perf/PerfBasePage.h"

class CInit2Page : public CPerfBasePage {
public:
    static constexpr double kDefaultTaxi = 0.2;          // t
    static constexpr double kEnginesRunningFlow = 200.0; // kg/h

    CInit2Page();
    ~CInit2Page() override;

    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    int GetPageState() const { return m_pageState; }
    bool IsPromptAvailable() const { return m_promptAvailable; }
    // Tail wind positive (m/s): every cruise leg takes it unless a wind list has its own.
    void ApplyTripWind(double wind);

private:
    void ShowTitle();
    void HandleKey(McduKey key, const char* text);
    void EnterWeightAndCg(const char* text);
    void StartFuelPlanning();
    void ConfirmFuelPlanning();
    void ShowWeight(int row, double kilograms);
    void ShowTripWind();
    void ShowZfwAndCg();

    int m_pageState = 0; // 0 INIT, 1 FUEL PREDICTION, 2 FUEL PLANING
    bool m_promptAvailable = false;
    bool m_taxiEntered = false;
};
