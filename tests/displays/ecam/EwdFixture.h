// The E/WD's screen, engine sections and message area over a cleared block of
// their own, drawn on the recording canvas of the items fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "cockpit/BaseDisplayHead.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "tests/displays/ecam/SdItemsFixture.h"

class EwdTest : public SdItemsTest {
protected:
    void SetUp() override
    {
        SdItemsTest::SetUp();
        m_sim = std::make_unique<SimBlock>();
        m_sim->Clear();
        BaseDisplayHead::SetSharedBlock(m_sim.get());
    }
    void TearDown() override { BaseDisplayHead::SetSharedBlock(nullptr); }

    // The whole 800 by 800 canvas at scale 1.
    DisplayHeadInitRecord FullScreen()
    {
        DisplayHeadInitRecord r;
        r.scale = 1.0;
        r.right = 800;
        r.bottom = 800;
        r.canvas = &m_canvas;
        r.data = m_sim.get();
        return r;
    }
    // A screen at scale 0.5, its corner at (100, 50), with no block of its own.
    DisplayHeadInitRecord HalfScreen()
    {
        DisplayHeadInitRecord r;
        r.scale = 0.5;
        r.left = 100;
        r.top = 50;
        r.right = 500;
        r.bottom = 450;
        r.canvas = &m_canvas;
        return r;
    }

    // How many texts were drawn with these characters.
    int Count(const char* text) const
    {
        const auto t = Texts();
        return static_cast<int>(
            std::count_if(t.begin(), t.end(), [text](const plat::DrawRecord& r) { return r.text == text; }));
    }
    bool Has(const char* text) const { return Count(text) > 0; }
    // The first text drawn with these characters, or none.
    const plat::DrawRecord* Find(const char* text) const
    {
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text)
                return &r;
        return nullptr;
    }
    // Sets the block's frame counter and slow flash, and records afresh.
    void Frame(uint32_t count, bool flash)
    {
        m_sim->Set(FrameCounter, static_cast<decltype(m_sim->Get(FrameCounter))>(count));
        m_sim->Set(BlinkPhase60, static_cast<uint8_t>(flash ? 1 : 0));
        Restart();
    }

    std::unique_ptr<SimBlock> m_sim;
};
