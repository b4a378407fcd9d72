// Small items of the PFD: the "TRU" box, the marker-beacon indication and the
// course pointer of the heading tape.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class CDisplayTru : public BaseDisplayItem {
public:
    CDisplayTru();
    ~CDisplayTru() override;
    void Draw() { DrawFrame(); }
    void DrawFrame() override;
};

class CMarker : public BaseDisplayItem {
public:
    CMarker();
    ~CMarker() override;
    // "OM" over the outer marker, else "MM" over the middle one.
    void Draw(bool outerMarker, bool middleMarker);

protected:
    void OnInitialise() override;

private:
    POINT m_textPoint{};
};

class CPfdCrs : public BaseDisplayItem {
public:
    CPfdCrs();
    ~CPfdCrs() override;
    void Draw(int x);

protected:
    void OnInitialise() override;

private:
    int m_barY = 0;
    int m_halfWidth = 0;
};
