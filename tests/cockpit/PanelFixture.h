// What the panel tests share: the panel pictures drawn once into a temporary
// folder, a cleared shared block bound to the panels, and a mouse that clicks,
// holds, right-clicks and turns the wheel at picture coordinates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cockpit/BasePanel.h"
#include "cockpit/CockpitMouseRecord.h"
#include "cockpit/PanelPosition.h"
#include "common/PanelPictureFolder.h"
#include "foundation/SimBlock.h"

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<SimBlock>();
        m_sim->Clear();
        BasePanel::SetSharedMemory(m_sim.get());
        CPanelPosition::ResetShared();
    }
    void TearDown() override { BasePanel::SetSharedMemory(nullptr); }

    // Puts the pointer at (x, y) with the given state; the panel sees it at its next step.
    CockpitMouseRecord Mouse(int state, int x, int y)
    {
        CPanelPosition::SetPointer(0, 0, x, y);
        m_mouse = CockpitMouseRecord{state, x, y};
        return m_mouse;
    }

    std::unique_ptr<SimBlock> m_sim;
    CockpitMouseRecord m_mouse{};
};
