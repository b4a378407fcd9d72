// Owns the trainer's cockpit screens (PFDs and NDs of both sides, the E/WD,
// the system display and the data screen): places them on the main picture
// by layout, sets up the canvas with the scale of the screens and the font
// sizes of the shared block, initialises the screens and has the PFD of the
// side shown and the first side's ND drawn at every paint, each PFD from its
// own side's records; the ND of the side shown is drawn the same way. A
// screen whose inputs did not change since it was drawn is left as drawn. The
// manager owns the route that both NDs' map items gather and draw.
//
// It lives in namespace kestro. The screens are handed in through
// ManagedScreen (trainer/PfdScreen.h adapts the display classes).
#pragma once

#include <cstdint>
#include <memory>

#include "cockpit/BaseDisplayHead.h"
#include "foundation/ErrorReport.h"

class BaseDisplay;
class CDC;
class CTerrainGridSource;
class NdRouteState;
struct SimBlock;
struct TerrainPictureSet;

namespace kestro {

// The set-up of a side's PFD or ND: the side index, then the screen record.
struct SideScreenInitRecord {
    int32_t side = 0; // 0 side 1, 1 side 2
    double scale = 0.0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    BaseDisplay* canvas = nullptr; // null for the NDs: they draw through their own picture
    SimBlock* sim = nullptr;
    const uint8_t* terrainSource = nullptr; // the NDs' terrain grids
};

// A screen as the display manager drives it; each display class answers the
// calls that concern it.
class ManagedScreen {
public:
    virtual ~ManagedScreen() = default;
    virtual void Initialise(const DisplayHeadInitRecord&) {}    // system display, E/WD, data screen
    virtual void InitialiseSide(const SideScreenInitRecord&) {} // PFDs and NDs
    virtual void SetScreenIndex(int) {}
    virtual void SetAircraftFit(int) {}
    virtual void Prepare() {}
    virtual void SetUpPages() {}                                            // ND pages, no settings record
    virtual void SetRouteState(NdRouteState*) {}                            // ND
    virtual void SelectPictureResource(int) {}                              // ND
    virtual void SetTerrainPictures(const TerrainPictureSet*) {}            // ND
    virtual void SetAltitudeTapeBitmaps(int, int) {}                        // PFD
    virtual void UpdatePage(uint8_t* /*ndRecord*/) {}                       // ND
    virtual void Update(uint8_t* /*pfdRecord*/, uint8_t* /*pfdRecord2*/) {} // PFD
    virtual void Draw(uint8_t* /*ndRecord*/, CDC*) {}                       // ND
    // PFD and ND: whether the coming Update or Draw is a frame's (time-based
    // state steps) or a repaint between frames (it shows the frame's).
    virtual void SetFrameDraw(bool /*frame*/) {}
    // A frame whose drawing was left out: time-based state steps as it would have.
    virtual void SkipFrame() {}
    // A fingerprint of what the coming Update (PFD: both records) or Draw
    // (ND: the first) would read; false when the screen must be drawn.
    virtual bool GetInputPrint(const uint8_t* /*record*/, const uint8_t* /*record2*/, uint64_t* /*print*/)
    {
        return false;
    }
};

struct ScreenPlacement {
    int32_t screen = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class DisplayManager : public Zelk_ErrorReport {
public:
    enum Entry {
        PfdSide1 = 0,
        PfdSide2 = 1,
        NdSide1 = 2,
        NdSide2 = 3,
        SystemDisplay = 4,
        Ewd = 5,
        DataScreen = 8,
        Entries = 9
    };
    static constexpr int kRecords = 10;

    DisplayManager();
    ~DisplayManager();
    DisplayManager(const DisplayManager&) = delete;
    DisplayManager& operator=(const DisplayManager&) = delete;

    // 0 the first officer's layout, 1 the other captain's table, any other the default.
    void SetLayout(int layout)
    {
        m_layout = layout;
        ForgetDrawn();
    }
    int GetLayout() const { return m_layout; }
    // The screens, not owned; any may be null.
    void SetScreen(int entry, ManagedScreen* screen);
    ManagedScreen* GetScreen(int entry) const { return entry >= 0 && entry < Entries ? m_screens[entry] : nullptr; }
    void Prepare();
    bool Initialise(SimBlock* sim, BaseDisplay* canvas);
    void SelectNdPictures(int first, int second);
    // The terrain pictures of both NDs, bitmap resources from `first` on in
    // the order of the terrain item's pictures.
    void SetNdTerrainPictures(int first);
    void SetPfdTapeBitmaps(int first, int second);
    // The PFD and the ND of the side shown (the first officer's in his layout),
    // each from its own side's records.
    // A screen whose fingerprint equals the one it was last drawn with into
    // the same target is left as drawn.
    void DrawFirstSide(CDC* dc);
    // The next DrawFirstSide is a frame's: the screens' time-based state
    // (flashes, change titles) steps once. Until the first call every draw is
    // a frame's.
    void StepFrame();
    // Whether the last DrawFirstSide drew the side's PFD (PfdSide1) or ND
    // (NdSide1), or left it as drawn before.
    bool WasDrawn(int entry) const { return m_drawn[entry == NdSide1 ? 1 : 0].lastDrawn; }
    // The picture under the screens was drawn over: the next draw draws them.
    void ForgetDrawn();
    // With it off every draw draws every screen (for comparing and measuring).
    void SetSkipUnchanged(bool skip)
    {
        m_skipUnchanged = skip;
        ForgetDrawn();
    }
    NdRouteState& GetNdRoute() { return *m_ndRoute; }
    // The terrain grids both NDs walk; built while an ND shows terrain.
    CTerrainGridSource* GetTerrainSource() { return m_terrain.get(); }

    const ScreenPlacement& GetPlacement(int entry) const
    {
        return m_placements[entry < 0 || entry >= Entries ? 0 : entry];
    }
    double GetScale() const { return m_scale; }
    uint8_t* GetRecord(int i) const { return m_records[i < 0 || i >= kRecords ? 0 : i]; }

private:
    void FillPlacements();
    // Draws the screen unless its fingerprint equals the last drawn one's.
    template <typename DrawIt>
    void DrawUnlessUnchanged(int slot, ManagedScreen* screen, const uint8_t* record, const uint8_t* record2, CDC* dc,
                             bool frame, DrawIt draw);

    // What the side's PFD (0) and ND (1) were last drawn with.
    struct Drawn {
        bool valid = false;
        uint64_t print = 0;
        const ManagedScreen* screen = nullptr;
        const CDC* target = nullptr;
        bool lastDrawn = true;
    };
    Drawn m_drawn[2];
    bool m_skipUnchanged = true;
    bool m_framesStepped = false;
    bool m_frameDue = false;

    int32_t m_layout = 2;
    ManagedScreen* m_screens[Entries] = {};
    BaseDisplay* m_canvas = nullptr;
    SimBlock* m_sim = nullptr;
    double m_scale = 0.0;
    ScreenPlacement m_placements[Entries];
    uint8_t* m_records[kRecords] = {};
    std::unique_ptr<NdRouteState> m_ndRoute;
    std::unique_ptr<CTerrainGridSource> m_terrain;
    std::unique_ptr<TerrainPictureSet> m_terrainPictures;
};

} // namespace kestro
