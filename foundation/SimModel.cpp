/*
 * Reports a model class's idents and its table entry when a model is built, then gates each
 * scheduled step on the block and the freeze byte before running the model's own update.
 */
#include "foundation/SimModel.h"

#include "foundation/InitMessage.h"
#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"

SimModel::SimModel(SimBlock* sim, SimModelClass& modelClass) : m_sim(sim), m_class(modelClass)
{
    if (modelClass.headerIdent)
        RegisterVersionIdents(modelClass.registered, nullptr, {modelClass.ident, modelClass.headerIdent});
    else
        RegisterVersionIdents(modelClass.registered, nullptr, {modelClass.ident});
    // Without a block, or without a slot, the message writes nothing.
    ZelkP0001_02_InitMessage message(sim, modelClass.slot);
    message.SetInitMessage(modelClass.tableName, modelClass.tableVersion, modelClass.tableDescription);
}

SimModel::~SimModel() = default;

void SimModel::Step(double dt)
{
    if (!m_sim)
        return;
    if (m_class.honoursFreeze && m_sim->Get(FreezeByte) != 0)
        return;
    // Set before Update runs, so a model that reads them there sees the current step.
    m_lastDt = dt;
    ++m_updates;
    Update(dt);
}
