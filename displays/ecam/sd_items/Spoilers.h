// The spoiler row of the WHEEL and F/CTL pages: 2 to 20 panels laid out as a
// shallow inverted V, each a baseline with its extension symbol, failure
// triangle or amber number.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/SystemTriangle.h"

struct SpoilerRowRecord {
    BaseDisplay* canvas = nullptr;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    double scale = 0.0;
};

struct SpoilerPanelRecord {
    BaseDisplay* canvas = nullptr;
    int number = 0;
    int x = 0;
    int y = 0; // baseline
    int width = 0;
    int height = 0;
    int penClass = 1;
    double scale = 0.0;
};

// One panel symbol.
class DisplaySpoiler {
public:
    void Initialise(const SpoilerPanelRecord& r);
    // States: 0 extended, 1 retracted, 2 no data (amber number), 3 failed.
    void Draw(int state);
    void DrawNumbered(int state, int k);
    const SpoilerPanelRecord& Record() const { return m_r; }

private:
    void DrawBaseline(int state);
    void DrawArrow();

    SpoilerPanelRecord m_r;
    int m_centreX = 0;
    int m_top = 0;
    int m_doubleWidth = 0;
    int m_chevronHalfWidth = 0;
    int m_numberFont = 50;
    SystemTriangle m_triangle;
};

// The row inside the item: lays the panels out and draws them.
class DisplaySpoilers {
public:
    static constexpr int kMaxPanels = 20;

    static const char* SourceIdent();
    static const char* HeaderIdent();

    void SetCount(int n);
    void SetNumbered() { m_numbered = true; }
    int GetCount() const { return m_count; }
    void Initialise(const SpoilerRowRecord& r);
    // One state per panel of the row.
    void Draw(const int* states);
    const DisplaySpoiler& Panel(int i) const { return m_panels[i]; }

private:
    void ComputeGeometry();
    void LayOutPanels();

    SpoilerRowRecord m_r;
    int m_count = 12;
    bool m_numbered = false;
    DisplaySpoiler m_panels[kMaxPanels];
    int m_half = 6;
    int m_pitch = 0;
    int m_panelHeight = 0;
    int m_step = 0;
    int m_penClass = 1;
};

class Spoilers : public BaseDisplayItem {
public:
    Spoilers();
    // Both before initialisation: the geometry is worked out then.
    void SetCount(int n) { m_row.SetCount(n); }
    void SetNumbered() { m_row.SetNumbered(); }
    void Draw(const int* states) { m_row.Draw(states); }
    const DisplaySpoilers& Row() const { return m_row; }

protected:
    void OnInitialise() override;

private:
    DisplaySpoilers m_row;
};
