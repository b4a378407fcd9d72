// The aircraft's air data system: three air data computers with their power, baro settings, ADR lights and INOP
// entries.
#pragma once

#include <memory>

#include "flightmodel/AirDataComputer.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/InopSystem.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"

class AirDataSystem : public SimModel {
public:
    static constexpr int kComputers = 3;
    static constexpr int kInopKey = 1001023;

    // Aircraft type 9 until set; no slot of the model table of its own (the
    // computers report in slot 7); runs whatever the freeze byte says.
    explicit AirDataSystem(SimBlock* sim);
    ~AirDataSystem() override;

    // Types 10 to 13 use the A320 areas of the block.
    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }
    bool IsA320() const { return m_a320; }

    ZelkP0001_02_AirDataComputer* GetComputer(int i) const
    {
        return i >= 0 && i < kComputers ? m_computers[i].get() : nullptr;
    }
    // The baro setting computer i takes, hPa.
    double BaroSetting(int i) const;

protected:
    void Update(double dt) override;

private:
    bool AdrOn(int i) const;
    void WriteIndications(int i);

    bool m_a320 = false;
    double m_dt = 0.0;
    int m_aircraftType = 9;
    bool m_powered[kComputers] = {};
    double m_staticPressure[kComputers] = {};
    double m_totalPressure[kComputers] = {};
    double m_totalTemperature[kComputers] = {};
    bool m_fault[kComputers] = {};
    bool m_failed[kComputers] = {};
    bool m_off[kComputers] = {};
    ZelkP0001_02_ElectricalInterface m_power[kComputers];
    std::unique_ptr<InopSystem> m_inop;
    std::unique_ptr<ZelkP0001_02_AirDataComputer> m_computers[kComputers];
    Zelk_Remember m_panelLatch[kComputers];
    int m_faultCountdown[kComputers] = {};
};
