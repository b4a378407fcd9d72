// The PERF DES page: speed mode, cost index, managed descent speed and Mach, PRED TO, destination time and fuel.
#pragma once

#include "mcdu/pages_perf/ClbDesPage.h"

class CDesPage : public CClbDesPage {
public:
    static constexpr double kDefaultDescentMach = 0.6;
    static constexpr double kAltitudeWithoutTod = 10000.0; // m

    CDesPage();
    ~CDesPage() override;

    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;
    void ShowPageExtras() override {}

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // The descent Mach of a speed/Mach entry value: a value of 400 or more is
    // a Mach number x 1000, a smaller one a CAS in knots at the altitude (m).
    double DescentMachOf(int value, double altitude) const;

private:
    void EnterManagedSpeed(const char* text);
    void EnterCostIndex(const char* text);
    void SetDescentMach(double mach);
    bool IsDescentMachPilotSet() const;
    double PredToAltitude() const;

    int m_savedCostIndex = 0;
    double m_savedDescentMach = kDefaultDescentMach;
    bool m_defaultsCaptured = false;
};
