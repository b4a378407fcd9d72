/*
 * Runs the system-display screen: it places its pages once and then draws, in each frame, the one
 * that the output record's page code selects. Initialise hands the same init record to the pages,
 * so changing the page needs no new placement. Update takes the page code and the data line from
 * the record it is given, while a page reads its data through the pointer kept at its own
 * Initialise. A dark screen, invalid data or a running page-change wait ends the frame before a
 * page is drawn.
 */
#include "displays/ecam/sd_screen/SystemDisplay.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/VersionIdent.h"

using namespace CanvasColour;

CSystemDisplay::CSystemDisplay()
{
    SetScreenIndex(kScreenIndex);
}

CSystemDisplay::~CSystemDisplay() = default;

void CSystemDisplay::ReportVersions()
{
    // Shared by all instances, so the versions are reported once per program run, however many
    // displays are initialised.
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    ReportVersionIdent("SystemDisplay.cpp");
    ReportVersionIdent("SystemDisplay.h");
    m_elecAc.ReportVersions();
    m_elecDc.ReportVersions();
    m_wheels.ReportVersions();
    m_hydraulics.ReportVersions();
    m_apu.ReportVersions();
    m_fuel.ReportVersions();
    m_engine.ReportVersions();
    m_bleed.ReportVersions();
    m_cb.ReportVersions();
    m_dataLine.RegisterVersions();
    m_cond.ReportVersions();
    m_status.ReportVersions();
    m_fltCtls.ReportVersions();
    m_a320Elec.ReportVersions();
    m_a320Fuel.ReportVersions();
    m_a320Hyd.ReportVersions();
    m_a320Doors.ReportVersions();
    m_a320Engine.ReportVersions();
    m_a320Bleed.ReportVersions();
    m_a320Wheel.ReportVersions();
    m_a320Cruise.ReportVersions();
    m_a320Cond.ReportVersions();
    m_a320Press.ReportVersions();
}

void CSystemDisplay::Initialise(const DisplayHeadInitRecord& r)
{
    ReportVersions();
    SetScreen(r.canvas, r.left, r.top, r.right, r.bottom);
    m_sim = r.data;
    // The cleared area reaches 2 pixels past the left, top and right edges and 4 past the bottom:
    // a screen from 100 to 500 both ways is cleared from 98 to 502 across and from 98 to 504 down.
    m_fill = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 4};

    // One record places two items: scale, origin and canvas stay, only the box changes. The data
    // line takes the bottom 12 percent, from 88 to 100.
    DisplayBoxRecord b;
    b.scale = r.scale;
    b.originX = r.left;
    b.originY = r.top;
    b.canvas = r.canvas;
    b.width = 100.0;
    b.height = 12.0;
    b.left = 0.0;
    b.top = 88.0;
    m_dataLine.InitialiseBox(b);
    b.width = 100.0;
    b.height = 100.0;
    b.left = 35.0;
    b.top = 45.0;
    m_title.InitialiseBox(b);
    m_title.SetColour(Green);

    m_elecDc.Initialise(r);
    m_elecAc.Initialise(r);
    m_hydraulics.Initialise(r);
    m_wheels.Initialise(r);
    m_apu.Initialise(r);
    m_fuel.Initialise(r);
    m_engine.Initialise(r);
    m_bleed.Initialise(r);
    m_cb.Initialise(r);
    m_cond.Initialise(r);
    m_doors.Initialise(r);
    m_cabPressure.Initialise(r);
    m_status.Initialise(r);
    m_fltCtls.Initialise(r);
    m_cruise.Initialise(r);
    m_a320Elec.Initialise(r);
    m_a320Fuel.Initialise(r);
    m_a320Hyd.Initialise(r);
    m_a320Doors.Initialise(r);
    m_a320Engine.Initialise(r);
    m_a320Bleed.Initialise(r);
    m_a320Wheel.Initialise(r);
    m_a320Cruise.Initialise(r);
    m_a320Cond.Initialise(r);
    m_a320Press.Initialise(r);
    if (IsA320Family())
        m_apu.SetA320Flag();
}

void CSystemDisplay::Update(SdOutputRecord& s)
{
    if (m_canvas == nullptr)
        return;
    // Clears before any of the early returns below, so a screen that is off or waiting does not
    // keep the last page. The banner call also comes before the screen-on test.
    m_canvas->FillRect(&m_fill, Black);
    DrawStartupBanner();
    if (!IsScreenOn(s.screensOn))
        return;
    // A nonzero m_dataFlag lets the page through despite invalid data. Returning here leaves the
    // page code and the wait untouched, so a wait stands still while the data is invalid.
    if (s.validData == 0 && m_dataFlag == 0) {
        DrawInvalidDataLine();
        return;
    }

    int32_t code = 0;
    std::memcpy(&code, s.Bytes() + kSdPageCodeOffset, sizeof code);
    // A further change during the wait starts it again from the full time.
    if (m_page.Set(code).Changed())
        m_wait = kPageChangeWait;
    // The frame of the change counts too: with a wait of 0.2 and a period of 0.1, that frame
    // leaves 0.1 and shows the message, and the next one draws the page.
    m_wait -= m_framePeriod;
    // A small margin: two frame periods off 0.2 s must end the wait.
    if (m_wait > 1e-9) {
        m_title.DrawTitle("PLEASE WAIT", false);
        return;
    }
    // The result is not used: a code without a page leaves the area empty, yet the data line below
    // is still drawn.
    UpdatePage(m_page.GetInt());
    m_dataLine.Draw(reinterpret_cast<const StandardSdRecord*>(s.Bytes() + kSdStandardDataOffset));
}

// True means that the code has a page, not that something was drawn, since a page's Update returns
// early until it is initialised.
bool CSystemDisplay::UpdatePage(int code)
{
    switch (code) {
    case kSdPageEngine: m_engine.Update(); break;
    case kSdPageBleed: m_bleed.Update(); break;
    case kSdPageCabPress: m_cabPressure.Update(); break;
    case kSdPageElecAc: m_elecAc.Update(); break;
    case kSdPageElecDc: m_elecDc.Update(); break;
    case kSdPageHyd: m_hydraulics.Update(); break;
    case kSdPageCb: m_cb.Update(); break;
    case kSdPageApu: m_apu.Update(); break;
    case kSdPageCond: m_cond.Update(); break;
    case kSdPageDoors: m_doors.Update(); break;
    case kSdPageWheel: m_wheels.Update(); break;
    case kSdPageFltCtl: m_fltCtls.Update(); break;
    case kSdPageFuel: m_fuel.Update(); break;
    case kSdPageStatus: m_status.Update(); break;
    case kSdPageCruise: m_cruise.Update(); break;
    case kSdPageElecA320: m_a320Elec.Update(); break;
    case kSdPageA320Fuel: m_a320Fuel.Update(); break;
    case kSdPageA320Hyd: m_a320Hyd.Update(); break;
    case kSdPageA320Cond: m_a320Cond.Update(); break;
    case kSdPageA320DoorOxy: m_a320Doors.Update(); break;
    case kSdPageA320Wheel: m_a320Wheel.Update(); break;
    // Shares its page object with kSdPageFltCtl; only the method called differs.
    case kSdPageFltCtlSecond: m_fltCtls.UpdateA320(); break;
    case kSdPageA320Cruise: m_a320Cruise.Update(); break;
    case kSdPageA320Bleed: m_a320Bleed.Update(); break;
    case kSdPageA320Engine: m_a320Engine.Update(); break;
    case kSdPageA320CabPress: m_a320Press.Update(); break;
    default: return false;
    }
    return true;
}
