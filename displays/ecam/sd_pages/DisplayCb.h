// The C/B page (code 12): up to ten tripped circuit breakers, each name in
// white on an ECAM line and its short text in cyan right of a separator.
#pragma once

#include "cockpit/DisplayEcamLine.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CDisplayCb : public SdPage {
public:
    static constexpr int kEntries = 10;
    static constexpr int kEntrySize = 40;
    static constexpr int kNameSize = 24;
    static constexpr int kShortTextOffset = 24;
    static constexpr int kShortTextSize = 10;

    CDisplayCb();
    POINT Anchor(int line) const { return m_anchors[line]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    void DrawBreakers(const uint8_t* a);

    DisplayEcamLine m_lines[kEntries];
    SystemLine m_separator;
    int m_separatorX = 0;
    POINT m_anchors[kEntries]{};
};
