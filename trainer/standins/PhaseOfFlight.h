// Stand-in for the phase of flight until its own work is built: keeps the
// three phase ints of the SimBlock and takes phase requests, without the
// phase logic.
#pragma once

#include "foundation/SimModel.h"

class CPhaseOfFlight : public SimModel {
public:
    // Without a block until SetSimBlock gives it one (the simulation
    // manager's own copy); with one, the phases start at 1.
    CPhaseOfFlight();
    explicit CPhaseOfFlight(SimBlock* sim);
    ~CPhaseOfFlight() override;

    void SetSimBlock(SimBlock* sim);
    void SetPhaseOfFlightForFmgs(int phase);
    void SetPhaseOfFlightForEcam(int phase);
    void SetGeneralPhase(int phase);
    void RequestGeneralPhase(int phase);
    void RequestFmgsPhase(int phase);
    void RequestEcamPhase(int phase);

protected:
    // Runs whatever the freeze byte says; applies a posted request.
    void Update(double dt) override;

private:
    int m_requestedGeneral = -1;
    int m_requestedFmgs = -1;
    int m_requestedEcam = -1;
};
