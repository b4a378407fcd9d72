// The radio altimeter: height above the terrain along the aircraft's vertical
// axis, sent on bus 1 and into the shared block, with its INOP entries.
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/InitMessage.h"
#include "foundation/InopSystem.h"
#include "foundation/SimModel.h"

class ZelkP0001_02_RadioAltimeter : public SimModel {
public:
    static constexpr int kUnit = 58; // electrical consumer and bus-1 unit
    static constexpr int kSignal = 116;

    explicit ZelkP0001_02_RadioAltimeter(SimBlock* sim);
    ~ZelkP0001_02_RadioAltimeter() override;

    void SetAircraftType(int type) { m_aircraftType = type; }
    int GetAircraftType() const { return m_aircraftType; }
    double GetStepTime() const { return m_stepTime; }

    // The radio altitude of a height above the terrain seen at a pitch and
    // roll (radians): the slant along the vertical axis less the antenna offset.
    static double RadioAltitudeOf(double heightAboveTerrain, double pitch, double roll);

protected:
    void Update(double dt) override;

private:
    void Initialise();
    void ComputeAndSend();
    void UpdateInopEntries();

    bool m_ra1Supplied = false;
    bool m_ra2Supplied = false;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    ZelkP0001_02_ElectricalInterface m_power;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus;
    double m_stepTime = 0.0;
    std::unique_ptr<InopSystem> m_inop;
    int m_aircraftType = 0;
};
