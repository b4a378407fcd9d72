// Line 5 of TAKE OFF and GO AROUND: thrust-reduction, acceleration and engine-out acceleration altitudes.
#pragma once

#include "mcdu/pages_perf/PerfBasePage.h"

class CAccelAlts : public CPerfBasePage {
public:
    enum Kind { kTakeOff = 0, kGoAround = 1 };

    explicit CAccelAlts(int kind);
    ~CAccelAlts() override;

    bool Initialise(FmcSharedData* shared, bool sec, SimBlock* sim, int side);
    // All three altitudes 1500 ft, none entered.
    void ReInitialise() override;
    // Entries, then the elevation defaults and the limits; before the owner draws.
    void Update(bool l5, bool r5, const char* scratchpad);
    void ShowThrRedAcc();
    void ShowEoAcc();

    double GetLowerLimit() const { return m_lower; }
    double GetUpperLimit() const { return m_upper; }

private:
    // The kind's altitudes (m) and entered flags in the shared record.
    struct Record {
        double* ThrRed;
        double* Acc;
        double* EoAcc;
        bool* ThrRedEntered;
        bool* AccEntered;
        bool* EoAccEntered;
    };
    bool Bound() const { return m_record.ThrRed != nullptr; }
    void EnterThrRedAcc(const char* text);
    void EnterEoAcc(const char* text);
    void ApplyLimits();

    int m_kind;
    Record m_record{};
    double m_elevation = 0.0; // m
    double m_lower = 0.0;
    double m_upper = 0.0;
    double m_previousElevation = 0.0;
};
