// The lower ECAM screen: owns every system page, the permanent data line and
// the "PLEASE WAIT" title, and draws the page the SD record names.
#pragma once

#include "cockpit/BaseDisplayHead.h"
#include "displays/TextItems.h"
#include "displays/ecam/sd_items/StandardSd.h"
#include "displays/ecam/sd_screen/SdPageShells.h"
#include "displays/ecam/status/DisplayStatus.h"
#include "foundation/Remember.h"
#include "simdata/DisplayFields.h"

// Holds the pages, the data line and the title by value, so they are built and destroyed together
// with the display and need no separate allocation. Two families of pages sit side by side, the
// CDisplay and CElex types and the CA320Sd types, and both exist in memory whichever of them is
// drawn.
class CSystemDisplay : public BaseDisplayHead {
public:
    // A period of 0.1 s gives ten updates a second. It is the starting value of m_framePeriod.
    static constexpr double kFramePeriod = 0.1; // s between updates
    static constexpr double kPageChangeWait = 0.2;
    // The SD's bit in the screens-on mask (kSdOn).
    static constexpr int kScreenIndex = 5;

    CSystemDisplay();
    ~CSystemDisplay();
    // Deleting the copy operations also keeps the compiler from supplying move operations. The
    // object therefore stays where it was built, and the references handed out below remain valid
    // for as long as it lives.
    CSystemDisplay(const CSystemDisplay&) = delete;
    CSystemDisplay& operator=(const CSystemDisplay&) = delete;

    void ReportVersions();
    void Initialise(const DisplayHeadInitRecord& r);
    void Update(SdOutputRecord& s);

    // Draws the page of a code with its update; false for a code without a page.
    bool UpdatePage(int code);

    // Read access for tests and the render tool.
    CDisplayStatus& Status() { return m_status; }
    // This and the page accessors after it return a changeable reference to the member itself, so
    // a caller acts on the same page object that the display owns.
    CDisplayEng& Engine() { return m_engine; }
    CDisplayBleed& Bleed() { return m_bleed; }
    CDisplayCabPressure& CabPressure() { return m_cabPressure; }
    CElexAc& ElecAc() { return m_elecAc; }
    CElexDc& ElecDc() { return m_elecDc; }
    CDisplayHydraulics& Hydraulics() { return m_hydraulics; }
    CDisplayCb& Cb() { return m_cb; }
    CDisplayApu& Apu() { return m_apu; }
    CDisplayCond& Cond() { return m_cond; }
    CDisplayDoors& Doors() { return m_doors; }
    CDisplayWheels& Wheels() { return m_wheels; }
    CDisplayFltCtls& FltCtls() { return m_fltCtls; }
    CDisplayFuel& Fuel() { return m_fuel; }
    CDisplayCruise& Cruise() { return m_cruise; }
    CA320SdElec& A320Elec() { return m_a320Elec; }
    CA320SdFuel& A320Fuel() { return m_a320Fuel; }
    CA320SdHyd& A320Hyd() { return m_a320Hyd; }
    CA320SdCond& A320Cond() { return m_a320Cond; }
    CA320SdDoors& A320Doors() { return m_a320Doors; }
    CA320SdWheel& A320Wheel() { return m_a320Wheel; }
    CA320SdCruise& A320Cruise() { return m_a320Cruise; }
    CA320SdBleed& A320Bleed() { return m_a320Bleed; }
    CA320SdEng& A320Engine() { return m_a320Engine; }
    CA320SdPress& A320Press() { return m_a320Press; }
    // Unlike the pages, the data line and the title are handed out as const and can be read but
    // not altered through these accessors.
    const StandardSd& DataLine() const { return m_dataLine; }
    const CSdTitle& Title() const { return m_title; }
    const RECT& GetFillRect() const { return m_fill; }
    int GetLatchedPage() const { return m_page.GetInt(); }
    double GetWait() const { return m_wait; }
    void SetAlwaysDraw(bool on) { SetDataFlag(on); }

private:
    // Declared first, so it is constructed before the pages and destroyed after them.
    Zelk_Remember m_page;
    CDisplayBleed m_bleed;
    CDisplayHydraulics m_hydraulics;
    CDisplayApu m_apu;
    CDisplayDoors m_doors;
    CDisplayCb m_cb;
    CDisplayStatus m_status;
    CDisplayEng m_engine;
    CDisplayWheels m_wheels;
    CDisplayFuel m_fuel;
    CElexAc m_elecAc;
    CElexDc m_elecDc;
    CDisplayCruise m_cruise;
    CDisplayCond m_cond;
    CDisplayFltCtls m_fltCtls;
    CDisplayCabPressure m_cabPressure;
    StandardSd m_dataLine;
    CSdTitle m_title;
    CA320SdElec m_a320Elec;
    CA320SdFuel m_a320Fuel;
    CA320SdHyd m_a320Hyd;
    CA320SdDoors m_a320Doors;
    CA320SdEng m_a320Engine;
    CA320SdBleed m_a320Bleed;
    CA320SdWheel m_a320Wheel;
    CA320SdCruise m_a320Cruise;
    CA320SdCond m_a320Cond;
    CA320SdPress m_a320Press;
    double m_framePeriod = kFramePeriod;
    double m_wait = 0.0;
    // A plain pointer that starts as null. Destroying this member frees nothing by itself.
    SimBlock* m_sim = nullptr;
    // The empty braces zero all four edges, so GetFillRect returns an empty rectangle until one is
    // stored.
    RECT m_fill{};
};
