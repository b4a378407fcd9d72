// Base of the whole-screen classes: canvas, screen rectangle, percent-to-pixel
// conversion, screen index for the display-power flags, aircraft fit, draw
// timing, the shared block's frame counter and flash flags, the invalid-data
// line and the start-up banner.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplay.h"
#include "foundation/ErrorReport.h"

struct SimBlock;

// What a screen hands to each of its pages and its message area.
struct DisplayHeadInitRecord {
    double scale = 0.0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    BaseDisplay* canvas = nullptr; // not owned
    SimBlock* data = nullptr;
};

class BaseDisplayHead {
public:
    BaseDisplayHead();
    ~BaseDisplayHead();

    void InitialiseTiming();
    void SetUpBanner();
    int PercentToPixelX(double percent) const;
    int PercentToPixelY(double percent) const;

    uint32_t GetFrameCount() const;
    bool GetSlowFlash() const;
    bool GetFastFlash() const;

    void SetScreenIndex(int index) { m_screenIndex = index; }
    int GetScreenIndex() const { return m_screenIndex; }
    bool IsScreenOn(uint8_t powerFlags) const;
    void SetAircraftFit(int fit);
    int GetAircraftFit() const { return m_aircraftFit; }
    bool IsA320Family() const { return m_a320Family; }
    void SetDataFlag(bool flag) { m_dataFlag = flag ? 1 : 0; }

    void DrawInvalidDataLine();
    void AfterDraw() {}
    void DrawStartupBanner();
    void DrawGrid(int spacing);
    void SetLowerRightPoint();
    void FillScreenRed();
    void DrawScreenOutline();

    // The screen's set-up: canvas, rectangle (also the frame rectangle) and
    // the shared block, as a screen's initialisation stores them.
    void SetScreen(BaseDisplay* canvas, int left, int top, int right, int bottom);
    static void SetSharedBlock(SimBlock* block) { s_block = block; }
    static SimBlock* GetSharedBlock() { return s_block; }

    const char* GetBannerText() const { return m_bannerText; }
    POINT GetBannerPosition() const { return POINT{m_bannerX, m_bannerY}; }
    double GetCounterPeriod() const { return m_counterPeriod; }
    Zelk_ErrorReport& Report() { return m_report; }

protected:
    Zelk_ErrorReport m_report;
    BaseDisplay* m_canvas = nullptr;
    uint8_t m_status[6] = {};
    int32_t m_screenIndex = -1;
    uint8_t m_dataFlag = 0;
    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    RECT m_frame{};
    bool m_a320Family = false;
    int32_t m_aircraftFit = 0;
    double m_counterPeriod = 0.0;
    int32_t m_bannerSentinel = -1;
    double m_elapsed = 0.0;
    int64_t m_drawStart = 0;
    int64_t m_drawEnd = 0;
    char m_bannerText[32] = {};
    int32_t m_bannerX = 0;
    int32_t m_bannerY = 0;
    POINT m_lowerRight{};

    static SimBlock* s_block;
};
