// Stand-in for the dual FMGC model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CDualFmc : public StandInModel {
public:
    explicit CDualFmc(SimBlock* sim, int configuration);
    ~CDualFmc() override;
    bool IsInitialised() const { return m_sim != nullptr; }
    // The FMGC's own name for its scheduled update.
    void FmcUpdate(double dt) { Step(dt); }
    // The trainer's message text (500 characters), written by the FMGC.
    void SetMessageText(char* text) { m_messageText = text; }
    char* GetMessageText() const { return m_messageText; }
    double GetFirstPointLatitude() const { return 0.0; }
    double GetFirstPointLongitude() const { return 0.0; }
    double GetFirstPointCourse() const { return 0.0; }
    double GetRouteDistance() const { return 0.0; }
    bool IsInHold() const { return false; }
    bool IsHoldExitArmed() const { return false; }
    bool HasDiscontinuity() const { return false; }
    double GetFuelOnBoard() const { return 0.0; }
    double GetZeroFuelWeight() const { return 0.0; }
    void SetFmgsPhase(int phase) { m_fmgsPhase = phase; }
    void SetRepositionFlag(int flag) { m_repositionFlag = flag; }
    int GetConfiguration() const { return m_configuration; }

private:
    int m_configuration;
    char* m_messageText = nullptr;
    int m_fmgsPhase = 0;
    int m_repositionFlag = 0;
};
