// The POSITION MONITOR (32), IRS MONITOR (30), IRS (31) and GPS MONITOR (65) pages.
#pragma once

#include "mcdu/McduBasePage.h"
#include "simdata/FmsInputBlock.h"

// What the monitors show, copied while the page is not frozen.
struct MonitorSnapshot {
    FmsIrsInput Irs[3];
    double Latitude;  // FMS position, degrees
    double Longitude; // degrees
    int32_t Time;     // UTC seconds of the day
};

// An angle of -180..360 degrees in 0..360; -1 for anything else.
double WrapAngle360(double degrees);

class CPositionMonPage : public CMcduBasePage {
public:
    CPositionMonPage();
    ~CPositionMonPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;
    bool IsFrozen() const { return m_frozen; }

private:
    MonitorSnapshot m_snapshot{};
    bool m_frozen = false;
    bool m_keyArmed = true;
};

class CIrsMonPage : public CMcduBasePage {
public:
    CIrsMonPage();
    ~CIrsMonPage() override;
    // The IRS the IRS page shows, shared with it: 0 L, 1 R, 2 C.
    void SetSelectedIrs(int* selected) { m_selected = selected; }
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;

private:
    int* m_selected = nullptr;
    bool m_keyArmed = true;
};

class CIrsPage : public CMcduBasePage {
public:
    CIrsPage();
    ~CIrsPage() override;
    void SetSelectedIrs(int* selected) { m_selected = selected; }
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;

private:
    int Selected() const;

    int* m_selected = nullptr;
    MonitorSnapshot m_snapshot{};
    bool m_frozen = false;
    bool m_keyArmed = true;
};

class CGpsPage : public CMcduBasePage {
public:
    CGpsPage();
    ~CGpsPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;

private:
    bool m_keyArmed = true;
};
