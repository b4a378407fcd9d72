// The A320 lights, cabin calls and evacuation models: built with the
// aircraft and deleted with it, never stepped, so they write nothing.
#pragma once

#include "foundation/ElectricalInterface.h"
#include "foundation/SimModel.h"

class CA320_Lights : public SimModel {
public:
    static constexpr int kConsumer = 43;

    explicit CA320_Lights(SimBlock* sim);
    ~CA320_Lights() override;
    const ZelkP0001_02_ElectricalInterface& GetPower() const { return m_power; }

protected:
    void Update(double) override {}

private:
    ZelkP0001_02_ElectricalInterface m_power;
    bool m_powered = false;
};

class CA320_CallsSys : public SimModel {
public:
    explicit CA320_CallsSys(SimBlock* sim);
    ~CA320_CallsSys() override;

protected:
    void Update(double) override {}

private:
    bool m_first = false;
    bool m_second = false;
};

class CA320_Evac : public SimModel {
public:
    explicit CA320_Evac(SimBlock* sim);
    ~CA320_Evac() override;

protected:
    void Update(double) override {}

private:
    bool m_flag = false;
};
