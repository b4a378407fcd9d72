// Stand-in for the phase of flight until its own work is built: keeps the
// three phase ints of the SimBlock and takes phase requests, without the
// phase logic.
#pragma once

#include "trainer/standins/StandInModel.h"

class CPhaseOfFlight {
public:
    CPhaseOfFlight();
    explicit CPhaseOfFlight(SimBlock* sim);
    ~CPhaseOfFlight();
    CPhaseOfFlight(const CPhaseOfFlight&) = delete;
    CPhaseOfFlight& operator=(const CPhaseOfFlight&) = delete;

    void SetSimBlock(SimBlock* sim);
    // Runs whatever the freeze byte says; applies a posted request.
    void Update(double dt);
    void SetPhaseOfFlightForFmgs(int phase);
    void SetPhaseOfFlightForEcam(int phase);
    void SetGeneralPhase(int phase);
    void RequestGeneralPhase(int phase);
    void RequestFmgsPhase(int phase);
    void RequestEcamPhase(int phase);

    long GetUpdateCount() const { return m_updates; }
    double GetLastTimeStep() const { return m_lastDt; }

private:
    SimBlock* m_sim = nullptr;
    int m_requestedGeneral = -1;
    int m_requestedFmgs = -1;
    int m_requestedEcam = -1;
    long m_updates = 0;
    double m_lastDt = 0.0;
};
