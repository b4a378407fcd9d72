// A folder of small control pictures, made for each test, and the mouse as the
// main dialog hands it over (record plus the shared pointer position).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cockpit/CockpitMouseRecord.h"
#include "cockpit/PanelPosition.h"
#include "common/TempFolder.h"
#include "platform/Gdi.h"

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CPanelPosition::ResetShared();
        m_picture = plat::Picture(300, 200, 0);
        m_dc.CreatePictureDC(m_picture);
    }
    void TearDown() override { CPanelPosition::ResetShared(); }

    // Writes a w x h picture of one colour at folder/relative ('\' or '/').
    void MakeImage(const std::string& relative, int w, int h, COLORREF colour)
    {
        std::string rel = relative;
        for (char& c : rel)
            if (c == '\\')
                c = '/';
        const std::filesystem::path path = std::filesystem::path(m_folder) / rel;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(plat::SavePicture(plat::Picture(w, h, colour), path.string()));
    }

    // The mouse at picture position (x, y) with a state, as handed to a panel step.
    static CockpitMouseRecord Mouse(int state, int x, int y)
    {
        CPanelPosition::SetViewOffsets(0, 0, x, y);
        return CockpitMouseRecord{state, x, y};
    }

    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }

    TempFolder m_tmp{"kestro_cockpit"};
    const std::string m_folder{m_tmp.Path()};
    plat::Picture m_picture;
    CDC m_dc;
};
