// Bent arrow of the system pages: a short stem and a diagonal rising to the
// top-right or falling to the bottom-right corner, with an open head there.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class UpDnArrow : public BaseDisplayItem {
public:
    enum Line { Stem, UpDiagonal, DownDiagonal, UpHead1, UpHead2, DownHead1, DownHead2, LineCount };

    UpDnArrow();

    void Draw(bool up, COLORREF colour);
    const RECT& GetLine(Line i) const { return m_lines[i]; }

protected:
    void OnInitialise() override;

private:
    RECT m_lines[LineCount]{};
};
