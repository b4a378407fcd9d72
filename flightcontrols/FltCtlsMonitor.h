// The flight-control failure monitor: the law-degradation flags, and the
// F/CTL entries and warning levels of the inoperative-systems list from the
// computers, hydraulics and spoilers.
#pragma once

#include "foundation/FlightPhase.h"

class InopSystem;

// The law flags the system publishes from the laws in use.
struct LawFlags {
    bool alternate = false;
    bool direct = false;
    bool none = false;
};

// Pitch law in use 0 direct, 1 alternate, 2 normal, 4 none; roll law likewise.
LawFlags ComputeLawFlags(int pitchLaw, int rollLaw);

struct MonitorInputs {
    int ecamPhase = ToUnderlying(EcamPof::Airborne);
    bool hydraulic[3] = {true, true, true}; // green, blue, yellow available
    bool alternateFlag = false;
    bool directFlag = false;
    bool highLiftFault = false;
    bool dualFailure = false;
    bool elacOperative[2] = {true, true};
    bool secOperative[3] = {true, true, true};
    bool facHealthy[2] = {true, true};
    bool facPrimaryPowered[2] = {true, true};
    bool spoilerAvailable[5][2] = {{true, true}, {true, true}, {true, true}, {true, true}, {true, true}};
    bool engineRunning = false;
};

class FltCtlsMonitor {
public:
    void Update(const MonitorInputs& in, InopSystem& inop);

    bool IsProtectionLost() const { return m_protectionLost; }
    bool AileronsAvailable() const { return m_aileronsAvailable; }
    bool IsSecMessageShown() const { return m_secMessageShown; }
    bool BothElacsLost() const { return m_bothElacsLost; }
    bool AllSecsLost() const { return m_allSecsLost; }

private:
    void MonitorSpoilers(const MonitorInputs& in, InopSystem& inop);

    bool m_protectionLost = false;
    bool m_aileronsAvailable = true;
    bool m_secMessageShown = false;
    bool m_bothElacsLost = false;
    bool m_allSecsLost = false;
    bool m_lost[3] = {}; // green, blue, yellow
};
