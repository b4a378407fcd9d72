// The column of parameter names and units between the two engines' gauges on
// the E/WD, with the leader lines to the gauge rows.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class EwdCenter : public BaseDisplayItem {
public:
    EwdCenter();
    // Call before the item is placed or drawn.
    void SetEprLayout() { m_epr = true; }
    // The EPR labels in the EPR layout, else the N1 labels.
    void DrawFrame() override;
    // As DrawFrame, with the N2 row after the EPR labels.
    void DrawWithN2();

protected:
    void OnInitialise() override;

private:
    enum Row { Row10, Row30, Row40, Row48, Row58, RowCount };
    void DrawRow(Row row, const char* name, const char* unit, bool leaders);

    bool m_epr = false;
    POINT m_anchors[RowCount]{};
    POINT m_units[RowCount]{};
    RECT m_leaders[RowCount][2]{};
};
