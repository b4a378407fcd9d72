// The common shape of a system-display page: built with its items, version
// reported, placed once in the 800-unit reference square from the screen's
// init record, and drawn on each update from its input record.
#pragma once

#include <cstdint>
#include <cstring>

#include "cockpit/BaseDisplayHead.h"
#include "cockpit/BaseDisplayItem.h"
#include "displays/TextItems.h"
#include "displays/ecam/sd_items/SystemLine.h"

// The codes that select a page, kept in front of the page data.
enum SdPageCodes : int32_t {
    kSdPageEngine = 6,
    kSdPageBleed = 7,
    kSdPageCabPress = 8,
    kSdPageElecAc = 9,
    kSdPageElecDc = 10,
    kSdPageHyd = 11,
    kSdPageCb = 12,
    kSdPageApu = 13,
    kSdPageCond = 14,
    kSdPageDoors = 15,
    kSdPageWheel = 16,
    kSdPageFltCtl = 17,
    kSdPageFuel = 18,
    kSdPageStatus = 19,
    kSdPageCruise = 20,
    kSdPageElecA320 = 21,
    kSdPageA320Fuel = 22,
    kSdPageA320Hyd = 23,
    kSdPageA320Cond = 24,
    kSdPageA320DoorOxy = 25,
    kSdPageA320Wheel = 26,
    kSdPageFltCtlSecond = 27,
    kSdPageA320Cruise = 28,
    kSdPageA320Bleed = 29,
    kSdPageA320Engine = 30,
    kSdPageA320CabPress = 31,
};

// The page a code selects ("ENGINE", "A320 WHEEL"), or null outside 6..31.
const char* SdPageName(int code);

// A value of a page record at a byte offset; records are read unaligned.
template <class T> T RecordAt(const uint8_t* record, int offset)
{
    T v;
    std::memcpy(&v, record + offset, sizeof v);
    return v;
}
inline float FloatAt(const uint8_t* record, int offset)
{
    return RecordAt<float>(record, offset);
}
inline int32_t IntAt(const uint8_t* record, int offset)
{
    return RecordAt<int32_t>(record, offset);
}

// Where a page, or one of a page's layouts, draws: the canvas, the shared
// block and its page data, and the scale and origin from the screen's record.
class SdPlacement {
public:
    // A box in percent of the reference square, from the kept origin and scale.
    DisplayBoxRecord BoxRecord(double width, double height, double left, double top) const;
    // A line between two pixel points, at the kept scale.
    void SetPixelLine(SystemLine& line, int x1, int y1, int x2, int y2, bool vertical) const;

protected:
    void SetPlacement(const DisplayHeadInitRecord& r);

    BaseDisplay* m_canvas = nullptr;
    SimBlock* m_sim = nullptr;
    const uint8_t* m_area = nullptr; // the page data in the shared block
    double m_scale = 0.0;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
};

class SdPage : public SdPlacement {
public:
    SdPage(const char* classIdent, const char* initIdent, const char* updateIdent);
    virtual ~SdPage();
    SdPage(const SdPage&) = delete;
    SdPage& operator=(const SdPage&) = delete;

    // The page's three units, then its title and the items it lists.
    void ReportVersions();
    void Initialise(const DisplayHeadInitRecord& r);
    // Draws the page from its record; nothing before the page is initialised.
    void Update();
    // How often the page was drawn (tests of the container that picks it).
    int GetUpdateCount() const { return m_updates; }

    bool IsInitialised() const { return m_canvas != nullptr && m_sim != nullptr; }

    // Placement in the reference square, from the kept origin and scale.
    int PercentToPixelX(double percent) const;
    int PercentToPixelY(double percent) const;
    SystemLinePercentRecord LineRecord(bool vertical, double x1, double y1, double x2, double y2) const;

    // An item's anchor points, where the lines between items start and end.
    static POINT Top(BaseDisplayItem& i)
    {
        POINT p;
        i.GetTopCentre(&p);
        return p;
    }
    static POINT Bottom(BaseDisplayItem& i)
    {
        POINT p;
        i.GetBottomCentre(&p);
        return p;
    }
    static POINT Left(BaseDisplayItem& i)
    {
        POINT p;
        i.GetLeftMiddle(&p);
        return p;
    }
    static POINT Right(BaseDisplayItem& i)
    {
        POINT p;
        i.GetRightMiddle(&p);
        return p;
    }

protected:
    // Places the items; runs once at the end of Initialise.
    virtual void Layout() = 0;
    // Draws the title and the items from the page's input record.
    virtual void Draw(const uint8_t* record) = 0;
    virtual void ReportItemVersions() {}

    CSdTitle m_title;

private:
    const char* m_idents[3];
    int m_updates = 0;
};
