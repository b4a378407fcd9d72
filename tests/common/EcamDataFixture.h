// A zeroed block with the ECAM data of an A320 and helpers that put a
// case's signals on the bus, for the E/WD, SD and standby tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "display_computers/ecam/EcamData.h"
#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"

// Runs the ECAM data model step by step on one simulation block that the model, the inoperative
// list and the test share. A test puts its inputs into the block's records or on its buses, steps
// the E/WD or the SD pages, and reads the results back from output records in the same block.
// Reset has to come before a case's signals, because it clears the block. Context is built anew at
// every step, so a changed member counts from the next step on.
class EcamDataFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    void SetUp() override { Reset(13); }

    void Reset(int aircraftType)
    {
        InopSystem::ResetForTests();
        // The type and the panel's power go in after the clear, which would wipe them, and before
        // the two models are built on the block.
        m_sim->Clear();
        m_sim->Set(AircraftType, int32_t{aircraftType});
        m_sim->Record(EcamPanelA320).powered = 1; // as the trainer's start-up leaves it
        m_inop = std::make_unique<InopSystem>(m_sim.get());
        m_ecam = std::make_unique<EcamData>(m_sim.get(), m_inop.get());
        m_ecam->ConfigureSdAuto(aircraftType);
        m_type = aircraftType;
    }

    EcamStepContext Context() const
    {
        // Types 10, 12, 13 and 14 count as A320; 11 lies inside the range but is left out.
        return EcamStepContext{.dt = kStep,
                               .aircraftType = m_type,
                               .isA320 = m_type >= 10 && m_type <= 14 && m_type != 11,
                               .allGearsOnGround = m_onGround,
                               .weightUnitFactor = m_weightUnitFactor};
    }

    // A double signal of a unit on a bus, valid, with its unit alive.
    void Send(int busNumber, int unit, int signal, int slot, double value)
    {
        // A failed ASSERT here returns from this helper only, and the calling test goes on.
        ZelkP0001_02_ArincBus bus(busNumber, ZelkP0001_02_ArincBus::TableOf(m_sim.get(), busNumber));
        ASSERT_TRUE(bus.SetSource(signal, slot, unit)) << signal;
        ASSERT_TRUE(bus.SetSignalValue(signal, &value, ARINC_DOUBLE, unit, slot)) << signal;
        bus.SetSignalStatus(signal, slot, unit, 1);
        bus.SetLriStatus(1, unit);
    }
    void SendInt(int busNumber, int unit, int signal, int slot, int32_t value)
    {
        ZelkP0001_02_ArincBus bus(busNumber, ZelkP0001_02_ArincBus::TableOf(m_sim.get(), busNumber));
        ASSERT_TRUE(bus.SetSource(signal, slot, unit)) << signal;
        ASSERT_TRUE(bus.SetSignalValue(signal, &value, ARINC_INT32, unit, slot)) << signal;
        bus.SetSignalStatus(signal, slot, unit, 1);
        bus.SetLriStatus(1, unit);
    }
    void SetUnitAlive(int busNumber, int unit, bool alive)
    {
        ZelkP0001_02_ArincBus bus(busNumber, ZelkP0001_02_ArincBus::TableOf(m_sim.get(), busNumber));
        bus.SetLriStatus(alive ? 1 : 0, unit);
    }
    // An engine value from its engine control unit (54 engine 1, 55 engine 2).
    void SendEngine(int engine, int signal, double value) { Send(3, 54 + engine, signal, engine, value); }

    void StepEwd(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_ecam->StepEwd(Context());
    }
    void StepSd(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            m_ecam->StepSdPages(Context());
    }
    // The half rounds to the nearest step, so a quotient just under a whole number does not lose
    // one: 0.5 s gives 30.5, cut to 30.
    void RunSd(double seconds) { StepSd(static_cast<int>(seconds / kStep + 0.5)); }

    int PageCode() { return *reinterpret_cast<int32_t*>(m_sim->Record(SdOutput).header + kSdPageCodeOffset); }
    EwdOutputRecord& Ewd() { return m_sim->Record(EwdOutput); }
    EcamInputs& In() { return m_ecam->Inputs(); }

    // Declared before the models that hold pointers to it, so it is destroyed after them.
    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    std::unique_ptr<InopSystem> m_inop;
    std::unique_ptr<EcamData> m_ecam;
    int m_type = 13;
    // Reset leaves this and the weight factor alone; they return to their defaults with the new
    // fixture object GoogleTest makes for the next test.
    bool m_onGround = true;
    double m_weightUnitFactor = 1.0;
};
