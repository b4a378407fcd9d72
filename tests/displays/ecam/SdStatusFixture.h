// The STATUS page and the SD container on a recording canvas over an
// off-screen picture of the system display at scale 1, with a zeroed block.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/ecam/status/DisplayStatus.h"
#include "foundation/SimBlock.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"

// SetUp may run several times within one test: the block is kept and cleared, while the picture is
// replaced. Derived fixtures hold their display in a member of their own, which is destroyed
// before the canvas and block it was given here.
class SdCanvasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim->Clear();
        m_picture = plat::Picture(800, 800, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        m_dc.StartRecording();
    }

    // Hands out plain pointers to the fixture's canvas and block, so a display initialised with
    // this record must not outlive the fixture.
    DisplayHeadInitRecord Head()
    {
        DisplayHeadInitRecord r;
        r.scale = 1.0;
        r.right = 800;
        r.bottom = 800;
        r.canvas = &m_canvas;
        r.data = m_sim.get();
        return r;
    }

    // Puts a STATUS block of a type into the SD area.
    template <typename Block> void WriteBlock(int32_t type, const Block& b)
    {
        // The type number lies at the start of the area and the block at its fixed offset. Nothing
        // checks the size, so Block must be a plain struct that fits the area.
        uint8_t* area = SdPageData(*m_sim);
        std::memcpy(area, &type, sizeof type);
        std::memcpy(area + kStatusBlockOffset, &b, sizeof b);
    }

    std::vector<plat::DrawRecord> Texts() const
    {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text)
                out.push_back(r);
        return out;
    }
    bool Drew(const std::string& text) const
    {
        for (const auto& r : Texts())
            if (r.text == text)
                return true;
        return false;
    }
    // Returns the first match in drawing order, or null. If a page draws the same text twice, the
    // colour of the first one is what a test sees.
    const plat::DrawRecord* FindText(const std::string& text) const
    {
        for (const auto& r : m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text)
                return &r;
        return nullptr;
    }

    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
};
