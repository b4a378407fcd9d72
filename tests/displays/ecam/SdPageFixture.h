// A system-display page over a block of its own, drawn on the recording canvas of the items fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplayHead.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdItemsFixture.h"

// The page on the fixture's canvas at the scale of the test's parameter, over
// the scaled items fixture or one derived from it.
template <class Page, class Base = SdScaledItemsTest> class SdPageTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        m_sim = std::make_unique<SimBlock>();
        DisplayHeadInitRecord init;
        init.scale = this->GetParam();
        init.canvas = &this->m_canvas;
        init.data = m_sim.get();
        m_page.Initialise(init);
    }
    uint8_t* A() { return SdPageData(*m_sim); }
    void SetInt(int offset, int32_t v) { std::memcpy(A() + offset, &v, sizeof v); }
    void SetFloat(int offset, float v) { std::memcpy(A() + offset, &v, sizeof v); }
    // One update of the page, recorded afresh.
    void Draw()
    {
        this->Restart();
        m_page.Update();
    }
    // Every text drawn with these characters.
    std::vector<plat::DrawRecord> Find(const std::string& text) const
    {
        std::vector<plat::DrawRecord> out;
        for (const auto& r : this->Texts())
            if (r.text == text)
                out.push_back(r);
        return out;
    }
    // How many texts were drawn with these characters.
    size_t Count(const std::string& text) const
    {
        const auto t = this->Texts();
        return static_cast<size_t>(std::count_if(t.begin(), t.end(), [&](const auto& r) { return r.text == text; }));
    }

    std::unique_ptr<SimBlock> m_sim;
    Page m_page;
};

// The page on a screen of its own, built at a scale by each test, over the
// items fixture or one derived from it.
template <class Page, class Base = SdItemsTest> class SdScreenPageTest : public Base {
protected:
    void Build(double scale)
    {
        this->ReleaseContext();
        m_screen = std::make_unique<BaseDisplay>();
        m_screen->AttachDeviceContext(&this->m_dc);
        m_screen->SetScaleAndFonts(scale);
        m_sim = std::make_unique<SimBlock>();
        DisplayHeadInitRecord init;
        init.scale = scale;
        init.canvas = m_screen.get();
        init.data = m_sim.get();
        m_page = std::make_unique<Page>();
        m_page->Initialise(init);
    }
    uint8_t* Area() { return SdPageData(*m_sim); }
    void SetFloat(int offset, float v) { std::memcpy(Area() + offset, &v, sizeof(v)); }
    void SetInt(int offset, int32_t v) { std::memcpy(Area() + offset, &v, sizeof(v)); }
    // One update of the page, recorded afresh.
    void Draw()
    {
        this->Restart();
        m_page->Update();
    }
    // The nth text drawn with these characters, or none.
    const plat::DrawRecord* Find(const std::string& text, int nth = 0) const
    {
        for (const auto& r : this->m_dc.Records())
            if (r.kind == plat::DrawKind::Text && r.text == text && nth-- == 0)
                return &r;
        return nullptr;
    }

    std::unique_ptr<BaseDisplay> m_screen;
    std::unique_ptr<SimBlock> m_sim;
    std::unique_ptr<Page> m_page;
};
