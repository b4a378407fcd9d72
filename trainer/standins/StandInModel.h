// Common shape of the stand-in models: the equipment models of subsystems
// that are not built yet. A stand-in is built with the SimBlock, takes a slot
// of the model table, registers its idents, is stepped with its time step and
// returns at once while the freeze byte is set (where the real model does).
// The real model replaces it, class for class, with the same interface.
#pragma once

#include "foundation/SimBlock.h"

class StandInModel {
public:
    // Slot: the model's fixed place in the model table (1..40).
    StandInModel(SimBlock* sim, int slot, const char* name, const char* description);
    virtual ~StandInModel();
    StandInModel(const StandInModel&) = delete;
    StandInModel& operator=(const StandInModel&) = delete;

    // The aircraft-type setting.
    void SetAircraftType(int type) { m_aircraftType = type; }
    int GetAircraftType() const { return m_aircraftType; }

    SimBlock* GetSimBlock() const { return m_sim; }
    // Model-table slot (1..40).
    int GetModelSlot() const { return m_slot; }
    // Updates that did their work (not frozen), and the last time step given.
    long GetUpdateCount() const { return m_updates; }
    double GetLastTimeStep() const { return m_lastDt; }

protected:
    // Start of an update: false when the update must return at once
    // (no block, or frozen for a model that honours the freeze byte).
    bool BeginUpdate(double dt, bool honoursFreeze = true);

    SimBlock* m_sim;

private:
    int m_slot = 0;
    int m_aircraftType = 0;
    long m_updates = 0;
    double m_lastDt = 0.0;
};
