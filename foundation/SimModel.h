// The one shape of a simulation model: built on the shared block, stepped
// with its time step, frozen or not by the freeze byte, holding its slot of
// the model table, and registering its class's version idents once per run.
#pragma once

#include "foundation/SimBlock.h"

// What a model class declares once, as a static of its source: its idents,
// its model-table entry and whether its update waits while the freeze byte
// is set. The base reads it when an object is built.
struct SimModelClass {
    const char* ident;                 // version ident of the class's source
    const char* headerIdent = nullptr; // and of its header
    int slot = 0;                      // model-table slot, 1..40; 0: the class has none
    const char* tableName = nullptr;   // model-table name, version and description
    const char* tableVersion = nullptr;
    const char* tableDescription = nullptr;
    bool honoursFreeze = true; // false: the update runs whatever the freeze byte says
    bool registered = false;   // the idents have been reported in this run
};

class SimModel {
public:
    SimModel(SimBlock* sim, SimModelClass& modelClass);
    virtual ~SimModel();
    SimModel(const SimModel&) = delete;
    SimModel& operator=(const SimModel&) = delete;

    // One scheduled update of dt seconds. Returns at once without a block,
    // or while the freeze byte is set for a model that honours it; otherwise
    // counts the update and runs the model's own Update.
    void Step(double dt);

    SimBlock* GetSimBlock() const { return m_sim; }
    int GetModelSlot() const { return m_class.slot; }
    bool HonoursFreeze() const { return m_class.honoursFreeze; }
    // Updates that ran (not frozen), and the last time step given.
    long GetUpdateCount() const { return m_updates; }
    double GetLastTimeStep() const { return m_lastDt; }

protected:
    // The model's work for one update; Step decides whether it runs.
    virtual void Update(double dt) = 0;
    // For models built before the block is known and given it later.
    void SetSimBlock(SimBlock* sim) { m_sim = sim; }

    SimBlock* m_sim;

private:
    const SimModelClass& m_class;
    long m_updates = 0;
    double m_lastDt = 0.0;
};
