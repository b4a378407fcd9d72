// One navigation display screen: its own drawing surface, the mode pages, the screen legends and the copy to the
// window.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayHead.h"
#include "displays/TextItems.h"
#include "displays/ecam/ewd/EngineDisplay.h"
#include "displays/nd/NdPages.h"
#include "platform/Gdi.h"

#include "display_computers/nd/NdDataRecord.h"

class NdRouteState;

class CNavDisplay : public BaseDisplayHead {
public:
    static constexpr int kSurfaceWidth = 526;
    static constexpr int kSurfaceHeight = 549;
    static constexpr int kModeChangeFrames = 20; // "MODE CHANGE" shows for one frame less

    CNavDisplay();
    ~CNavDisplay();
    CNavDisplay(const CNavDisplay&) = delete;
    CNavDisplay& operator=(const CNavDisplay&) = delete;

    // The route every map item draws (not owned); set before the first draw.
    void SetRouteState(NdRouteState* route);
    // Changes the record when the screen makes its own canvas: the canvas
    // field then holds it and the rectangle becomes (0, 0, width, height).
    void Initialise(NdInitRecord& r);
    // The drawing surface; every resource gives the same plain surface.
    void SelectPictureResource(int resourceId);
    void UpdateMapPosition(const NdDataRecord& r);
    void SetTerrainPictures(const TerrainPictureSet* set)
    {
        m_arc.SetTerrainPictures(set);
        m_nav.SetTerrainPictures(set);
    }
    void Draw(const NdDataRecord& r, CDC* dc);
    // Whether the coming Draw is a frame's: the change titles count frames,
    // so a repaint between frames shows the frame as it was.
    void SetFrameDraw(bool frame) { m_frameDraw = frame; }
    // A fingerprint of everything Draw would read, false while the screen
    // shows state that steps by itself (a change title, terrain being built).
    bool GetInputPrint(const NdDataRecord& r, uint64_t* print);
    void Update(const NdDataRecord& r);

    bool IsInitialised() const { return m_initialised; }
    int GetSide() const { return m_side; }
    int GetModeChangeCount() const { return m_modeChangeCount; }
    bool HasOwnCanvas() const { return m_ownCanvas; }
    CDC& SurfaceDc() { return m_memoryDc; }
    POINT GetClockPoint() const { return POINT{m_clockBox.left + 2, m_clockBox.top}; }
    POINT GetHeadingFlagPoint() const { return m_headingFlag; }
    DisplayArch& Arc() { return m_arc; }
    DisplayNav& Nav() { return m_nav; }
    DisplayPlan& Plan() { return m_plan; }
    DisplayIls& Ils() { return m_ils; }
    DisplayVor& Vor() { return m_vor; }
    EngineDisplay& Engines() { return m_engines; }

private:
    // The record as the print takes it: the values that jitter at rest (the
    // position, headings and speeds) read as the ones the screen was last
    // drawn with while they stay within a small fraction of a pixel of them.
    NdDataRecord Shown(const NdDataRecord& r) const;
    void DrawModeChange();
    void DrawMapPartiallyDisplayed();
    void DrawClock(const char* text, int size);
    void DrawHeadingFlag();
    void FollowTargetScale(CDC* dc);

    // What the screen was last drawn with, as Shown takes it.
    NdDataRecord m_drawnShown{};
    bool m_drawnShownSet = false;
    NdRouteState* m_route = nullptr;
    int32_t m_lastMode = -1;
    bool m_initialised = false;
    int32_t m_modeChangeCount = 0;
    bool m_frameDraw = true;
    int32_t m_side = 0;
    bool m_ownCanvas = false;
    DisplayIls m_ils;
    DisplayVor m_vor;
    DisplayNav m_nav;
    DisplayArch m_arc;
    DisplayPlan m_plan;
    EngineDisplay m_engines;
    CSdTitle m_modeChangeTitle;
    CSdTitle m_mapPartialTitle;
    BaseDisplay m_ownCanvasObject;
    plat::Picture m_picture;
    CBitmap m_surfaceBitmap; // the surface once it follows a target's scale
    CDC m_memoryDc;
    int32_t m_blitX = 0;
    int32_t m_blitY = 0;
    RECT m_clockBox{};
    POINT m_headingFlag{};
};
