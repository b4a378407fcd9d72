/*
 * Gives borrowed screens their rectangles, scale and records, and draws one PFD and one ND per
 * paint. Screens have to be installed with SetScreen before Initialise, which picks the
 * rectangles, derives the scale, sets up the canvas and initialises the screens it finds.
 * DrawFirstSide then takes the record pointers Initialise stored and passes both screens through
 * DrawUnlessUnchanged. The two Drawn entries remember what was last drawn; SetScreen, Initialise
 * and the picture setters invalidate them through ForgetDrawn. StepFrame marks the next draw as
 * one that advances time-based state.
 */
#include "trainer/DisplayManager.h"

#include <algorithm>
#include <iterator>

#include "cockpit/BaseDisplay.h"
#include "displays/nd/EgpwsMap.h"
#include "displays/nd/NdRouteState.h"
#include "displays/nd/TerrainGridSource.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/SimulationFields.h"

namespace kestro {
namespace {
// x, y, width, height per entry; entries 6 and 7 are unused.
constexpr int kTables[3][DisplayManager::Entries][4] = {
    {{690, 218, 337, 337},
     {690, 218, 337, 337},
     {328, 218, 337, 337},
     {328, 218, 337, 337},
     {1120, 2212, 337, 337},
     {1120, 1832, 337, 337},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {700, 12, 210, 180}},
    {{27, 228, 337, 337},
     {430, 228, 337, 337},
     {430, 228, 337, 337},
     {27, 228, 337, 337},
     {1120, 2212, 337, 337},
     {1120, 1832, 337, 337},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {892, 12, 210, 180}},
    {{27, 228, 337, 337},
     {418, 228, 337, 337},
     {418, 228, 337, 337},
     {27, 228, 337, 337},
     {1120, 2212, 337, 337},
     {1120, 1832, 337, 337},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {892, 12, 210, 180}},
};
} // namespace

// The route exists from construction on, so GetNdRoute can dereference it before Initialise has
// run.
DisplayManager::DisplayManager() : m_ndRoute(std::make_unique<NdRouteState>())
{
    m_layout = 2;
    FillPlacements();
}

// Defined here because the unique_ptr members need their types complete when destroyed, and the
// header only forward-declares them.
DisplayManager::~DisplayManager() = default;

void DisplayManager::SetScreen(int entry, ManagedScreen* screen)
{
    if (entry >= 0 && entry < Entries)
        m_screens[entry] = screen;
    ForgetDrawn();
}

// Only the validity is cleared. lastDrawn stays, so WasDrawn still answers for the last draw.
void DisplayManager::ForgetDrawn()
{
    for (Drawn& d : m_drawn)
        d.valid = false;
}

// The flag does not count: two calls before one draw make one frame. After StepFrame, the first
// DrawFirstSide is a frame and a second one is a repaint.
void DisplayManager::StepFrame()
{
    m_framesStepped = true;
    m_frameDue = true;
}

// Turns the layout's table row into both forms of the rectangle. In the default layout PfdSide1
// has x 27 and width 337, so right becomes 27 + 337 = 364. SetLayout does not come here, so a new
// layout moves the rectangles at the next Initialise.
void DisplayManager::FillPlacements()
{
    const int table = m_layout == 0 ? 0 : (m_layout == 1 ? 1 : 2);
    for (int i = 0; i < Entries; ++i) {
        ScreenPlacement& p = m_placements[i];
        p.screen = i;
        p.x = kTables[table][i][0];
        p.y = kTables[table][i][1];
        p.width = kTables[table][i][2];
        p.height = kTables[table][i][3];
        p.left = p.x;
        p.top = p.y;
        p.right = p.x + p.width;
        p.bottom = p.y + p.height;
    }
}

void DisplayManager::Prepare()
{
    if (m_screens[NdSide1] != nullptr)
        m_screens[NdSide1]->SetAircraftFit(10);
    // Both PFDs draw the A320 vertical-speed scale.
    if (m_screens[PfdSide1] != nullptr)
        m_screens[PfdSide1]->Prepare();
    if (m_screens[PfdSide2] != nullptr)
        m_screens[PfdSide2]->Prepare();
}

bool DisplayManager::Initialise(SimBlock* sim, BaseDisplay* canvas)
{
    m_sim = sim;
    m_canvas = canvas;
    ForgetDrawn();
    // Made before the NDs are set up, since side() hands them its Data() pointer. Without a shared
    // block there is no source and they get null.
    m_terrain = sim != nullptr ? std::make_unique<CTerrainGridSource>(sim) : nullptr;
    FillPlacements();
    const ScreenPlacement& pfd = m_placements[PfdSide1];
    // The scale is relative to a screen 800 wide: a 337 wide PFD gives 337 / 800 = 0.42125. The
    // canvas and every init record below share this one value.
    m_scale = (pfd.right - pfd.left) / 800.0;
    if (canvas != nullptr) {
        // These zeros are what the canvas receives when there is no shared block to read the font
        // values from.
        int fonts[7] = {0, 0, 0, 0, 0, 0, 0};
        if (sim != nullptr) {
            const SimField<int32_t> values[7] = {LargeFont,    SmallFont,    EcamFont,      TitleFont,
                                                 FmcLargeFont, FmcSmallFont, FontExtraValue};
            for (int i = 0; i < 7; ++i)
                fonts[i] = sim->Get(values[i]);
        }
        canvas->SetUp(m_scale, fonts[0], fonts[1], fonts[2], fonts[3], fonts[4], fonts[5], fonts[6]);
    }

    auto head = [&](int entry) {
        const ScreenPlacement& p = m_placements[entry];
        DisplayHeadInitRecord r;
        r.scale = m_scale;
        r.left = p.left;
        r.top = p.top;
        r.right = p.right;
        r.bottom = p.bottom;
        r.canvas = canvas;
        r.data = sim;
        return r;
    };
    auto side = [&](int entry, int sideIndex, bool withCanvas) {
        const ScreenPlacement& p = m_placements[entry];
        SideScreenInitRecord r;
        r.side = sideIndex;
        r.scale = m_scale;
        r.left = p.left;
        r.top = p.top;
        r.right = p.right;
        r.bottom = p.bottom;
        r.canvas = withCanvas ? canvas : nullptr;
        r.sim = sim;
        r.terrainSource = m_terrain ? m_terrain->Data() : nullptr;
        return r;
    };

    if (ManagedScreen* s = m_screens[SystemDisplay])
        s->Initialise(head(SystemDisplay));
    // Each row holds the entry, the side index and the screen index. The NDs take screen indices 2
    // and 3, after the PFDs' 0 and 1 below.
    const int nds[2][3] = {{NdSide1, 0, 2}, {NdSide2, 1, 3}};
    for (const auto& nd : nds)
        if (ManagedScreen* s = m_screens[nd[0]]) {
            s->SetRouteState(m_ndRoute.get());
            s->InitialiseSide(side(nd[0], nd[1], false));
            s->SetScreenIndex(nd[2]);
            s->SetUpPages();
        }
    if (ManagedScreen* s = m_screens[Ewd])
        s->Initialise(head(Ewd));
    const int pfds[2][3] = {{PfdSide1, 0, 0}, {PfdSide2, 1, 1}};
    for (const auto& p : pfds)
        if (ManagedScreen* s = m_screens[p[0]]) {
            s->InitialiseSide(side(p[0], p[1], true));
            s->SetScreenIndex(p[2]);
        }
    if (ManagedScreen* s = m_screens[DataScreen]) {
        s->Initialise(head(DataScreen));
        s->SetScreenIndex(9);
    }

    if (sim != nullptr) {
        // The order is fixed by DrawFirstSide, which picks by number: 1 and 2 are the PFD records,
        // 3 and 4 the ND records, 8 and 9 the second PFD records, captain first in each pair.
        uint8_t* records[kRecords] = {sim->Record(EwdOutput).Bytes(),
                                      sim->Record(PfdOutputCaptain).Bytes(),
                                      sim->Record(PfdOutputFirstOfficer).Bytes(),
                                      sim->Record(NdDataRecords[0]).Bytes(),
                                      sim->Record(NdDataRecords[1]).Bytes(),
                                      sim->Record(SdOutput).Bytes(),
                                      sim->Record(DisplayRecord6).bytes,
                                      sim->Record(DisplayRecord7).bytes,
                                      sim->Record(PfdDataRecord2).bytes,
                                      sim->Record(DisplayRecord9).bytes};
        std::copy(std::begin(records), std::end(records), m_records);
    } else {
        // Clears pointers left from an earlier Initialise, so no record of a previous block is
        // drawn from.
        std::fill(std::begin(m_records), std::end(m_records), nullptr);
    }
    return true;
}

void DisplayManager::SelectNdPictures(int first, int second)
{
    ForgetDrawn();
    if (m_screens[NdSide1] != nullptr)
        m_screens[NdSide1]->SelectPictureResource(first);
    if (m_screens[NdSide2] != nullptr)
        m_screens[NdSide2]->SelectPictureResource(second);
}

void DisplayManager::SetNdTerrainPictures(int first)
{
    ForgetDrawn();
    // The set stays owned here and the NDs get a bare pointer, so it must live as long as they use
    // it. An ND installed after this call has not been given the set.
    m_terrainPictures = std::make_unique<TerrainPictureSet>();
    for (int i = 0; i < 10; ++i)
        m_terrainPictures->ids[i] = first + TerrainPictureSet::kPictureOfEntry[i];
    for (int entry : {NdSide1, NdSide2})
        if (m_screens[entry] != nullptr)
            m_screens[entry]->SetTerrainPictures(m_terrainPictures.get());
}

void DisplayManager::SetPfdTapeBitmaps(int first, int second)
{
    ForgetDrawn();
    if (m_screens[PfdSide1] != nullptr)
        m_screens[PfdSide1]->SetAltitudeTapeBitmaps(first, second);
    if (m_screens[PfdSide2] != nullptr)
        m_screens[PfdSide2]->SetAltitudeTapeBitmaps(first, second);
}

// Draws through the callback, or leaves the screen alone when fingerprint, screen and target all
// match the last draw. A screen that gives no fingerprint is drawn every time.
template <typename DrawIt>
void DisplayManager::DrawUnlessUnchanged(int slot, ManagedScreen* screen, const uint8_t* record, const uint8_t* record2,
                                         CDC* dc, bool frame, DrawIt draw)
{
    Drawn& drawn = m_drawn[slot];
    // Reset ahead of the null test, so WasDrawn reports false for a screen that is not installed.
    drawn.lastDrawn = false;
    if (screen == nullptr)
        return;
    // The print is of what this draw would show, a frame's or a repaint's.
    screen->SetFrameDraw(frame);
    uint64_t print = 0;
    // With skipping switched off the fingerprint is not even asked for; printed is then false and
    // the draw goes ahead.
    const bool printed = m_skipUnchanged && screen->GetInputPrint(record, record2, &print);
    if (printed && drawn.valid && drawn.print == print && drawn.screen == screen && drawn.target == dc) {
        // A skipped repaint must not step time, so only a skipped frame is reported to the screen.
        if (frame)
            screen->SkipFrame();
        return;
    }
    draw();
    // Without a fingerprint the entry stays invalid, which forces the next draw as well. The
    // screen and target pointers are kept for comparison only and are not dereferenced.
    drawn.valid = printed;
    drawn.print = print;
    drawn.screen = screen;
    drawn.target = dc;
    drawn.lastDrawn = true;
}

void DisplayManager::DrawFirstSide(CDC* dc)
{
    // The screens of the side shown draw their own records: the first
    // officer's in his layout, else the captain's.
    const bool firstOfficer = m_layout == 0;
    ManagedScreen* pfdScreen = m_screens[firstOfficer ? PfdSide2 : PfdSide1];
    ManagedScreen* ndScreen = m_screens[firstOfficer ? NdSide2 : NdSide1];
    uint8_t* pfd = m_records[firstOfficer ? 2 : 1];
    uint8_t* fma = m_records[firstOfficer ? 9 : 8];
    uint8_t* nd = m_records[firstOfficer ? 4 : 3];
    // Until StepFrame is first used every draw counts as a frame; afterwards only one with a frame
    // due does.
    const bool frame = !m_framesStepped || m_frameDue;
    m_frameDue = false;
    if (m_terrain)
        m_terrain->Step();
    // Runs before the fingerprint is taken, so whatever it changes in the page or the record is
    // already part of the comparison.
    if (ndScreen != nullptr)
        ndScreen->UpdatePage(nd);
    // The callback uses pfdScreen unchecked because DrawUnlessUnchanged returns before calling it
    // when the screen is null. Update takes no dc, yet dc still counts as the target, so a
    // different one forces a draw.
    DrawUnlessUnchanged(0, pfdScreen, pfd, fma, dc, frame, [&] { pfdScreen->Update(pfd, fma); });
    DrawUnlessUnchanged(1, ndScreen, nd, nullptr, dc, frame, [&] { ndScreen->Draw(nd, dc); });
}

} // namespace kestro
