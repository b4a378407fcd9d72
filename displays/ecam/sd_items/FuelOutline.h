// The fixed outline of the wing and centre tanks on the fuel page.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class FuelOutline : public BaseDisplayItem {
public:
    static constexpr int kLineCount = 14;

    FuelOutline();
    void DrawFrame() override;
    // Line n counted from 1, in the drawing order.
    const RECT& GetLine(int n) const { return m_lines[n - 1]; }

protected:
    void OnInitialise() override;

private:
    RECT m_lines[kLineCount]{};
};
