#include "displays/nd/NavDisplay.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "cockpit/InputPrint.h"
#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/NdRouteState.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "simdata/FmgcFields.h"

using namespace CanvasColour;

CNavDisplay::CNavDisplay()
{
    SelectPictureResource(0);
}

CNavDisplay::~CNavDisplay() = default;

void CNavDisplay::SetRouteState(NdRouteState* route)
{
    m_route = route;
    for (NdMapPage* page :
         {static_cast<NdMapPage*>(&m_ils), static_cast<NdMapPage*>(&m_vor), static_cast<NdMapPage*>(&m_nav),
          static_cast<NdMapPage*>(&m_arc), static_cast<NdMapPage*>(&m_plan)})
        page->SetRouteState(route);
}

void CNavDisplay::SelectPictureResource(int)
{
    m_picture = plat::Picture(kSurfaceWidth, kSurfaceHeight, Black);
    m_memoryDc.CreatePictureDC(m_picture);
    if (m_ownCanvas)
        m_ownCanvasObject.AttachDeviceContext(&m_memoryDc);
}

void CNavDisplay::FollowTargetScale(CDC* dc)
{
    // The surface is drawn at the scale of the picture it is copied into, so
    // that the copy is one of pixels and the ND as sharp as that picture.
    if (!m_ownCanvas || dc == nullptr)
        return;
    const double scale = dc->GetPicture().Scale();
    if (scale == m_picture.Scale() || dc->GetPicture().IsNull())
        return;
    m_picture = scale == 1.0 ? plat::Picture(kSurfaceWidth, kSurfaceHeight, Black)
                             : plat::ScaledPicture(kSurfaceWidth, kSurfaceHeight, scale, Black);
    m_surfaceBitmap.AttachPicture(m_picture);
    m_memoryDc.SelectObject(&m_surfaceBitmap);
}

void CNavDisplay::Initialise(NdInitRecord& r)
{
    SetSharedBlock(r.data);
    m_side = LimitInt(0, r.side, 1);
    const int width = r.right - r.left, height = r.bottom - r.top;
    m_blitX = r.left;
    m_blitY = r.top;
    if (r.canvas != nullptr) {
        m_ownCanvas = false;
    } else {
        m_ownCanvas = true;
        m_ownCanvasObject.SetDeviceContext(&m_memoryDc, r.data);
        m_ownCanvasObject.SetScaleAndFonts(r.scale);
        r.canvas = &m_ownCanvasObject;
        r.left = 0;
        r.top = 0;
        r.right = width;
        r.bottom = height;
    }
    SetScreen(r.canvas, r.left, r.top, r.right, r.bottom);
    m_frame = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};

    DisplayBoxRecord title;
    title.width = 100;
    title.height = 10;
    title.left = 35;
    title.top = 40;
    title.scale = r.scale;
    title.originX = r.left;
    title.originY = r.top;
    title.canvas = r.canvas;
    m_modeChangeTitle.InitialiseBox(title);
    m_modeChangeTitle.SetColour(Green);
    title.left = 20;
    title.top = 90;
    m_mapPartialTitle.InitialiseBox(title);
    m_mapPartialTitle.SetColour(Amber);

    m_ils.Initialise(r);
    m_vor.Initialise(r);
    m_nav.Initialise(r);
    m_arc.Initialise(r);
    m_plan.Initialise(r);
    DisplayHeadInitRecord engines;
    engines.scale = r.scale;
    engines.left = r.left;
    engines.top = r.top;
    engines.right = r.right;
    engines.bottom = r.bottom;
    engines.canvas = r.canvas;
    engines.data = r.data;
    m_engines.Initialise(engines);

    POINT left;
    m_modeChangeTitle.GetLeftMiddle(&left);
    m_clockBox.left = left.x - m_modeChangeTitle.ScaleLength(250);
    m_clockBox.right = m_clockBox.left + m_modeChangeTitle.ScaleLength(80);
    m_clockBox.top = left.y + m_modeChangeTitle.ScaleLength(250);
    m_clockBox.bottom = m_clockBox.top + m_modeChangeTitle.ScaleLength(20);
    m_initialised = true;
    for (NdMapPage* page :
         {static_cast<NdMapPage*>(&m_nav), static_cast<NdMapPage*>(&m_arc), static_cast<NdMapPage*>(&m_plan)})
        page->SetSide(m_side);
    m_headingFlag = POINT{r.left + (r.right - r.left) / 2, r.top + static_cast<int>(r.scale * 200)};
}

void CNavDisplay::UpdateMapPosition(const NdDataRecord& r)
{
    m_nav.UpdateMapPosition(r);
}

void CNavDisplay::Draw(const NdDataRecord& r, CDC* dc)
{
    if (m_canvas == nullptr)
        return;
    m_drawnShown = Shown(r);
    m_drawnShownSet = true;
    FollowTargetScale(dc);
    m_canvas->FillRect(&m_frame, Black);
    const bool on = IsScreenOn(r.screensOn);
    if (on) {
        Update(r);
        AfterDraw();
        DrawStartupBanner();
    }
    if (m_ownCanvas && dc != nullptr)
        dc->BitBlt(m_blitX, m_blitY, m_screenWidth, m_screenHeight, &m_memoryDc, 0, 0, SRCCOPY);
}

bool CNavDisplay::GetInputPrint(const NdDataRecord& r, uint64_t* print)
{
    const SimBlock* sim = GetSharedBlock();
    if (!m_initialised || m_canvas == nullptr || sim == nullptr || r.terrOnNd != 0 || r.mode != m_lastMode ||
        m_modeChangeCount > 0)
        return false;
    // The range-change title counts down on the map shown only.
    const CMapDisplay* shown = nullptr;
    switch (m_lastMode) {
    case kNdModeVor: shown = &m_vor.Map(); break;
    case kNdModeIls: shown = &m_ils.Map(); break;
    case kNdModeArc: shown = &m_arc.Map(); break;
    case kNdModeNav: shown = &m_nav.Map(); break;
    case kNdModePlan: shown = &m_plan.Map(); break;
    default: break;
    }
    if (shown != nullptr && shown->GetRangeChangeCount() > 0)
        return false;
    // The intruder the record files this frame: a draw that would file one
    // the page does not hold yet must be made.
    const int intruder = r.tcasTargetIndex;
    if (shown != nullptr && intruder >= 0 && intruder < CBaseHsi::kTrafficCount &&
        std::memcmp(&shown->Traffic(intruder), r.tcasTarget, sizeof r.tcasTarget) != 0)
        return false;
    // What the pages read of the block: the side's record (its clock text
    // among it), the route area, the approach type, the engine page's
    // record in the engine mode and the frame count of the start-up banner.
    const NdDataRecord own = Shown(r);
    InputPrint p;
    p.Add(&own, sizeof own);
    // The route record the FMS hands over this frame is filed now (a draw
    // files it once more, which changes nothing): the listed route, not the
    // record, is what the pages show.
    NdFmsData area = sim->Record(NdFmsArea);
    if (m_route != nullptr) {
        m_route->ReadFrame(area);
        p.Add(m_route->GetVersion());
        // A leg drawn from a direct-to's place is drawn from the FROM
        // waypoint once a list is taken over, even the same list.
        if (m_route->Memory().directToFrom)
            p.Add(static_cast<uint64_t>(static_cast<uint32_t>(m_route->GetListSerial())));
    }
    area.RecordStamp = 0;
    area.ChangeCounter = 0;
    std::memset(&area.Record, 0, sizeof area.Record);
    p.Add(&area, sizeof area);
    p.Add(static_cast<uint64_t>(sim->Get(FmsApproachTypeSecond)));
    if (m_lastMode == kNdModeEngine)
        p.Add(&sim->Record(EwdOutput), sizeof sim->Record(EwdOutput));
    p.Add(GetFrameCount() > 500u ? 1 : 0);
    *print = p.Value();
    return true;
}

NdDataRecord CNavDisplay::Shown(const NdDataRecord& r) const
{
    NdDataRecord shown = r;
    // The intruder filed is checked against the page's table instead.
    shown.tcasTargetIndex = 0;
    std::memset(shown.tcasTarget, 0, sizeof shown.tcasTarget);
    if (!m_drawnShownSet)
        return shown;
    const NdDataRecord& d = m_drawnShown;
    // Degrees, metres and metres per second: a millionth of a degree of
    // position is a tenth of a metre, a hundredth of a pixel at the shortest
    // range of the largest screen; the rest as on the PFD.
    constexpr float kDegrees = 0.01F, kMetres = 0.015F, kSpeed = 0.01F;
    InputPrint::Snap(shown.terrainAltitude, d.terrainAltitude, kMetres);
    InputPrint::Snap(shown.terrainVerticalSpeed, d.terrainVerticalSpeed, kSpeed);
    InputPrint::Snap(shown.terrainRefElevation, d.terrainRefElevation, kMetres);
    InputPrint::Snap(shown.terrainSpeed, d.terrainSpeed, kSpeed);
    InputPrint::Snap(shown.displayedHeading, d.displayedHeading, kDegrees);
    InputPrint::Snap(shown.heading, d.heading, kDegrees);
    InputPrint::Snap(shown.groundSpeed, d.groundSpeed, kSpeed);
    InputPrint::Snap(shown.tas, d.tas, kSpeed);
    InputPrint::Snap(shown.track, d.track, kDegrees);
    InputPrint::Snap(shown.latitude, d.latitude, 1e-6);
    InputPrint::Snap(shown.longitude, d.longitude, 1e-6);
    return shown;
}

void CNavDisplay::Update(const NdDataRecord& r)
{
    if (!m_initialised)
        return;
    if (r.validData == 0) {
        DrawInvalidDataLine();
        return;
    }
    if (r.mode != m_lastMode) {
        m_lastMode = r.mode;
        m_modeChangeCount = kModeChangeFrames;
    }
    SimBlock* sim = GetSharedBlock();
    if (sim == nullptr)
        return;
    NdDataRecord& side = NdData(sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
    const NdFmsData& area = sim->Record(NdFmsArea);
    const int planCentre = m_side == 0 ? area.LeftPageWaypoint : area.RightPageWaypoint;
    // The mode-change title is drawn after the page and wins over the page's
    // range-change title, which would lie under it.
    const bool modeChangeShown = m_modeChangeCount > 1;
    for (CMapDisplay* map : {&m_vor.Map(), &m_ils.Map(), &m_nav.Map(), &m_arc.Map(), &m_plan.Map()}) {
        map->SetModeChangeShown(modeChangeShown);
        map->SetFrameDraw(m_frameDraw);
    }
    switch (m_lastMode) {
    case kNdModeVor: m_vor.Update(side); break;
    case kNdModeIls: m_ils.Update(side); break;
    case kNdModeArc: m_arc.Update(side); break;
    case kNdModeNav: m_nav.Update(side); break;
    case kNdModePlan: m_plan.Update(side, planCentre); break;
    case kNdModeEngine: m_engines.Update(sim->Record(EwdOutput)); break;
    default: break;
    }
    if (m_modeChangeCount > 0 && m_frameDraw)
        --m_modeChangeCount;
    if (m_modeChangeCount > 0)
        DrawModeChange();
    DrawMapPartiallyDisplayed();
    DrawClock(side.copiedText, static_cast<int>(sizeof side.copiedText));
    if (r.headingInvalid != 0)
        DrawHeadingFlag();
}

void CNavDisplay::DrawModeChange()
{
    m_modeChangeTitle.DrawTitle("MODE CHANGE", false);
}

void CNavDisplay::DrawMapPartiallyDisplayed()
{
    bool partial = false;
    switch (m_lastMode) {
    case kNdModeArc: partial = m_arc.IsMapPartiallyDisplayed(); break;
    case kNdModeNav: partial = m_nav.IsMapPartiallyDisplayed(); break;
    case kNdModePlan: partial = m_plan.IsMapPartiallyDisplayed(); break;
    default: break;
    }
    if (partial)
        m_mapPartialTitle.DrawTitle("MAP PARTIALLY DISPLAYED", false);
}

void CNavDisplay::DrawClock(const char* text, int size)
{
    if (text == nullptr || size < 4)
        return;
    // Hours and minutes from the first four characters, read no further.
    for (int i = 0; i < 4; ++i)
        if (text[i] == '\0')
            return;
    const char label[6] = {text[0], text[1], ':', text[2], text[3], '\0'};
    DisplayTextRecord t;
    t.x = m_clockBox.left + 2;
    t.y = m_clockBox.top;
    t.text = label;
    t.background = Grey;
    t.colour = Green;
    t.flags = DRF_FONT213;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
}

void CNavDisplay::DrawHeadingFlag()
{
    m_canvas->DrawTextCentre(&m_headingFlag, "HDG", Black, Red, BaseDisplay::FontEcam);
}
