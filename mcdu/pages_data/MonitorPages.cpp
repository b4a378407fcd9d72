/*
 * Draws four monitoring pages: position, choice of IRS, a single IRS, and GPS. Update on each page
 * runs the set-up once, draws, and then handles the key, so what a key changes on the same page
 * appears at the next update. The position and IRS pages draw from a snapshot that is refreshed
 * while they are not frozen. The IRS monitor and the IRS page share the selected unit through a
 * pointer set from outside. A key held down acts once, since m_keyArmed returns only after an
 * update without a key.
 */
#include "mcdu/pages_data/MonitorPages.h"

#include <cmath>
#include <cstdio>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

constexpr McduKey kFreezeKey = McduKey::kL6;
constexpr McduKey kNextIrsKey = McduKey::kR6;

const char* const kIrsNames[3] = {"IRS L", "IRS R", "IRS C"};

// "%s %s" of a latitude and a longitude, 16 characters.
void FormatPosition(char* out, int size, double latitude, double longitude)
{
    char lat[16];
    char lon[16];
    FormatLatLong(lat, latitude, 0);
    FormatLatLong(lon, longitude, 1);
    FormatText(out, size, "%s %s", lat, lon);
}

// The inputs are copied by value, so a frozen page keeps its figures and their time while the live
// block moves on.
void TakeSnapshot(MonitorSnapshot& s, const FmsInputBlock& inputs)
{
    for (int i = 0; i < 3; ++i)
        s.Irs[i] = inputs.Irs[i];
    s.Latitude = inputs.PresentLatitude;
    s.Longitude = inputs.PresentLongitude;
    s.Time = inputs.ClockTime;
}

// "%03d" of a wrapped angle, "---" when it has no value.
void FormatAngle(char* out, int size, double degrees)
{
    // The cast cuts the fraction off: 359.9 shows as 359, while -90 is first wrapped to 270.
    // WrapAngle360 stays below 360, so 360 itself is not shown.
    const double wrapped = WrapAngle360(degrees);
    if (wrapped < 0.0)
        CopyText(out, "---", size);
    else
        FormatText(out, size, "%03d", static_cast<int>(wrapped));
}

// String 2r is the label line of row r and 2r+1 the line that ShowPageData fills. The IRS names in
// string 8 head the cells at columns 0, 8 and 16 of row 4.
constexpr char kPositionBlock[12][25] = {
    "FMGEC1                  ", "                        ", "FMGEC2                  ", "                        ",
    "GPIRS                   ", "                        ", "MIX IRS                 ", "                        ",
    " IRS1    IRS2    IRS3   ", "                        ", "                        ", "                        ",
};

constexpr char kIrsMonBlock[12][25] = {
    "                        ", "< IRS 1                 ", "                        ", "< IRS 2                 ",
    "                        ", "< IRS 3                 ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
};

constexpr char kIrsBlock[12][25] = {
    "POSITION                ", "                        ", "TTRK                  GS", "                        ",
    "THDG                MHDG", "                        ", "WIND         GPIRS ACCUR", "                        ",
    "GPIRS POSITION          ", "                        ", "                        ", "               NEXT IRS>",
};

constexpr char kGpsBlock[12][25] = {
    "GPS1 POSITION           ", "                        ", "TTRK       UTC        GS", "                        ",
    "MERIT  GPS ALT  MODE/SAT", "                        ", "GPS2 POSITION           ", "                        ",
    "TTRK       UTC        GS", "                        ", "MERIT  GPS ALT  MODE/SAT", "                        ",
};

} // namespace

double WrapAngle360(double degrees)
{
    // Written as a negation so that NaN, which fails both comparisons, also ends up as -1.
    if (!(degrees >= -180.0 && degrees <= 360.0))
        return -1.0;
    // -90 gives 270 and 360 gives 0. The second test also catches a tiny negative angle such as
    // -1e-20, whose sum with 360 rounds to exactly 360.
    const double wrapped = degrees < 0.0 ? degrees + 360.0 : degrees;
    return wrapped >= 360.0 ? wrapped - 360.0 : wrapped;
}

// ------------------------------------------------------------------ POSITION MONITOR

CPositionMonPage::CPositionMonPage()
    : CMcduBasePage("%Z% CPositionMonPage Zelk_P_0010_62 MonitorPages.cpp $Revision: 1.0 $",
                    "%Z% CPositionMonPage Zelk_P_0010_62 MonitorPages.h $Revision: 1.0 $")
{}

CPositionMonPage::~CPositionMonPage() = default;

void CPositionMonPage::SetUpPage()
{
    // No target is set on this page, so all are cleared. Update runs this once, guarded by
    // m_isSetUp.
    for (McduPageId& target : Targets())
        target = kNoTarget;
    m_isSetUp = true;
}

void CPositionMonPage::ShowPageData()
{
    if (!m_frozen)
        TakeSnapshot(m_snapshot, m_fmcSharedData->FmsInputs);
    char text[32];
    FormatPosition(text, sizeof text, m_snapshot.Latitude, m_snapshot.Longitude);
    // The FMGEC1, FMGEC2 and GPIRS rows all show the one FMS position of the snapshot.
    for (int row = 0; row < 3; ++row)
        SendText(Item(text, kMcduGreen, true, row, 0));
    const LonLatPosition fms{m_snapshot.Longitude, m_snapshot.Latitude, 0.0};
    double latitudeSum = 0.0;
    double longitudeSum = 0.0;
    int used = 0;
    for (int i = 0; i < 3; ++i) {
        const FmsIrsInput& irs = m_snapshot.Irs[i];
        const int column = 8 * i;
        // A unit counts when both flags are set. Otherwise its cell shows dashes and it stays out
        // of the mean below.
        if (irs.InNavigation && irs.LriValid) {
            latitudeSum += irs.Latitude;
            longitudeSum += irs.Longitude;
            ++used;
            const LonLatPosition here{irs.Longitude, irs.Latitude, 0.0};
            // The figure is the great-circle distance from this IRS to the FMS position, turned
            // from metres into nautical miles: 0.34 miles shows as "NAV 0.3".
            FormatText(text, sizeof text, "NAV %3.1f",
                       GreatCircleDistance(&here, &fms) / kMetresPerNauticalMileTo1Place);
            SendText(Item(text, kMcduGreen, true, 4, column));
        } else {
            SendText(Item("NAV", kMcduGreen, true, 4, column));
            SendText(Item("----", kMcduCyan, true, 4, column + 4));
        }
    }
    // MIX IRS is the plain mean of the units counted above: latitudes 50.0 and 50.2 give 50.1.
    // With none counted, dashes are shown and the division by zero is avoided.
    if (used > 0) {
        FormatPosition(text, sizeof text, latitudeSum / used, longitudeSum / used);
        SendText(Item(text, kMcduGreen, true, 3, 0));
    } else {
        SendText(Item("---- -----", kMcduCyan, true, 3, 0));
    }
    // Row 5 is the line beside L6, so the prompt stands next to kFreezeKey and names what the next
    // press will do.
    FormatText(text, sizeof text, m_frozen ? "%cUNFREEZE" : "%cFREEZE", '{');
    SendText(Item(text, kMcduWhite, true, 5, 0));
}

McduPageId CPositionMonPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock || !m_fmcSharedData)
        return currentPageId;
    // Coming from another page drops an old freeze, so the page opens with live values. This has
    // to happen before the title and ShowPageData, which both look at m_frozen.
    if (GetCurrentPageId() != McduPageId::kPositionMonitor)
        m_frozen = false;
    if (!m_isSetUp)
        SetUpPage();
    SendTextBlock(kPositionBlock, kMcduWhite);
    if (!m_frozen) {
        SendTitle(Item("POSITION MONITOR", kMcduWhite, true, 0, 0));
    } else {
        SendTitleFrom(0, Item("POSITION FROZEN", kMcduWhite, true, 0, 0));
        SendTitleText(Item("AT", kMcduWhite, false, 0, 16));
        SendTitleText(Item(FormatUtcHhmm(m_snapshot.Time), kMcduGreen, true, 0, 19));
    }
    ShowPageData();
    TakeScratchpad(scratchpad);
    const McduPageId next = m_keyArmed ? HandleKeyEntry(key, Destinations(), Targets(), currentPageId) : currentPageId;
    // ShowPageData has already stored this update's snapshot, so a freeze keeps exactly the
    // figures just drawn.
    if (key == kFreezeKey && m_keyArmed)
        m_frozen = !m_frozen;
    m_keyArmed = key == McduKey::kNone;
    return next;
}

// ------------------------------------------------------------------ IRS MONITOR

CIrsMonPage::CIrsMonPage()
    : CMcduBasePage("%Z% CIrsMonPage Zelk_P_0010_62 MonitorPages.cpp $Revision: 1.0 $",
                    "%Z% CIrsMonPage Zelk_P_0010_62 MonitorPages.h $Revision: 1.0 $")
{
    // The entry type makes L1 to L3 page prompts; the page they open is set in SetUpPage.
    for (int row = 0; row < 3; ++row)
        SetEntryType(LeftKey(row), kEntryPagePrompt);
}

CIrsMonPage::~CIrsMonPage() = default;

void CIrsMonPage::SetUpPage()
{
    // Clear first, then set: the other order would wipe the three targets that lead to the IRS
    // page.
    for (McduPageId& target : Targets())
        target = kNoTarget;
    for (int row = 0; row < 3; ++row)
        SetTarget(LeftKey(row), McduPageId::kIrsPosition);
    m_isSetUp = true;
}

McduPageId CIrsMonPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    // This page draws no aircraft values itself, so it tests the sim block alone.
    if (!m_simBlock)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item("IRS MONITOR", kMcduWhite, true, 0, 0));
    SendTextBlock(kIrsMonBlock, kMcduWhite);
    TakeScratchpad(scratchpad);
    const McduPageId next = m_keyArmed ? HandleKeyEntry(key, Destinations(), Targets(), currentPageId) : currentPageId;
    // The choice is stored only when the press really opens the IRS page, and L2 stores row 1. It
    // is in place before that page's next update, as both use the same integer.
    if (m_selected && next == McduPageId::kIrsPosition && key >= McduKey::kL1 && key <= McduKey::kL3)
        *m_selected = KeyRow(key);
    m_keyArmed = key == McduKey::kNone;
    return next;
}

// ------------------------------------------------------------------ IRS

CIrsPage::CIrsPage()
    : CMcduBasePage("%Z% CIrsPage Zelk_P_0010_62 MonitorPages.cpp $Revision: 1.0 $",
                    "%Z% CIrsPage Zelk_P_0010_62 MonitorPages.h $Revision: 1.0 $")
{}

CIrsPage::~CIrsPage() = default;

int CIrsPage::Selected() const
{
    // A missing pointer or a value outside 0..2 falls back to 0, which keeps the index valid for
    // the three elements of Irs and kIrsNames.
    const int s = m_selected ? *m_selected : 0;
    return s >= 0 && s <= 2 ? s : 0;
}

void CIrsPage::SetUpPage()
{
    for (McduPageId& target : Targets())
        target = kNoTarget;
    m_isSetUp = true;
}

void CIrsPage::ShowPageData()
{
    if (!m_frozen)
        TakeSnapshot(m_snapshot, m_fmcSharedData->FmsInputs);
    // The snapshot holds all three units, so stepping to the next IRS on a frozen page shows that
    // unit at the same frozen instant.
    const FmsIrsInput& irs = m_snapshot.Irs[Selected()];
    const bool valid = irs.InNavigation && irs.LriValid;
    char text[32];
    if (valid && irs.LriValid) {
        FormatPosition(text, sizeof text, irs.Latitude, irs.Longitude);
        SendText(Item(text, kMcduGreen, true, 0, 0));
        // The GPIRS line takes the FMS position from the snapshot, but is dashed whenever the
        // selected IRS is not valid.
        FormatPosition(text, sizeof text, m_snapshot.Latitude, m_snapshot.Longitude);
        SendText(Item(text, kMcduGreen, true, 4, 0));
    } else {
        SendText(Item("------", kMcduWhite, true, 0, 0));
        SendText(Item("------", kMcduWhite, true, 4, 0));
    }
    // Track has a validity flag of its own, so it can be dashed while speed and heading are still
    // shown.
    if (valid && irs.TrackValid) {
        FormatAngle(text, sizeof text, irs.Track);
        SendText(Item(text, kMcduGreen, true, 1, 0));
    } else {
        SendText(Item("---", kMcduWhite, true, 1, 0));
    }
    if (valid) {
        // Metres per second become knots and the cast drops the fraction: 100 m/s is about 194.4
        // knots and shows as 194.
        FormatText(text, sizeof text, "%-3d", static_cast<int>(irs.GroundSpeed * kKnotsPerMetrePerSecond));
        SendText(Item(text, kMcduGreen, true, 1, 21));
        FormatAngle(text, sizeof text, irs.Heading);
        SendText(Item(text, kMcduGreen, true, 2, 0));
        SendText(Item(text, kMcduGreen, true, 2, 21));
    } else {
        SendText(Item("---", kMcduWhite, true, 1, 21));
        SendText(Item("---", kMcduWhite, true, 2, 0));
        SendText(Item("---", kMcduWhite, true, 2, 21));
    }
    // A frozen page offers no prompt, because L6 can set the freeze here but not lift it. It ends
    // when the page is entered again from another one.
    if (!m_frozen) {
        FormatText(text, sizeof text, "%cFREEZE", '{');
        SendText(Item(text, kMcduWhite, true, 5, 0));
    }
}

McduPageId CIrsPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock || !m_fmcSharedData)
        return currentPageId;
    if (GetCurrentPageId() != McduPageId::kIrsPosition)
        m_frozen = false;
    if (!m_isSetUp)
        SetUpPage();
    SendTextBlock(kIrsBlock, kMcduWhite);
    const char* name = kIrsNames[Selected()];
    if (!m_frozen) {
        SendTitle(Item(name, kMcduWhite, true, 0, 0));
    } else {
        SendTitleFrom(6, Item(name, kMcduWhite, true, 0, 0));
        SendTitleText(Item("AT", kMcduWhite, false, 0, 13));
        SendTitleText(Item(FormatUtcHhmm(m_snapshot.Time), kMcduGreen, true, 0, 16));
    }
    ShowPageData();
    TakeScratchpad(scratchpad);
    const McduPageId next = m_keyArmed ? HandleKeyEntry(key, Destinations(), Targets(), currentPageId) : currentPageId;
    if (m_keyArmed && key == kFreezeKey)
        m_frozen = true;
    // Steps through 0, 1, 2 and back to 0, since (2 + 1) % 3 is 0. The new name and values appear
    // at the next update, and a freeze stays on.
    if (m_keyArmed && key == kNextIrsKey && m_selected)
        *m_selected = (Selected() + 1) % 3;
    m_keyArmed = key == McduKey::kNone;
    return next;
}

// ------------------------------------------------------------------ GPS MONITOR

CGpsPage::CGpsPage()
    : CMcduBasePage("%Z% CGpsPage Zelk_P_0010_63 MonitorPages.cpp $Revision: 1.0 $",
                    "%Z% CGpsPage Zelk_P_0010_63 MonitorPages.h $Revision: 1.0 $")
{}

CGpsPage::~CGpsPage() = default;

void CGpsPage::SetUpPage()
{
    for (McduPageId& target : Targets())
        target = kNoTarget;
    m_isSetUp = true;
}

void CGpsPage::ShowPageData()
{
    // Read straight from the live block: this page has no freeze and keeps no snapshot.
    const FmsInputBlock& inputs = m_fmcSharedData->FmsInputs;
    char position[32];
    FormatPosition(position, sizeof position, inputs.PresentLatitude, inputs.PresentLongitude);
    char track[8];
    // Track and ground speed come from element 0, whichever unit is selected on the IRS pages.
    FormatAngle(track, sizeof track, inputs.Irs[0].Track);
    char utc[9];
    CopyText(utc, FormatUtcHhmmss(inputs.ClockTime), sizeof utc);
    char speed[16];
    FormatText(speed, sizeof speed, "%-3d", static_cast<int>(inputs.Irs[0].GroundSpeed * kKnotsPerMetrePerSecond));
    char altitude[24];
    // Metres become feet, rounded by the format rather than cut off like the speed: 60 m is about
    // 196.9 feet and shows as 197.
    FormatText(altitude, sizeof altitude, "%6.0f", inputs.Altitude * kFeetPerMetre);
    // No receiver model: both receivers show the same values.
    for (int first : {0, 3}) {
        // `first` is the top row of a receiver's three: rows 0 to 2 for GPS1 and 3 to 5 for GPS2,
        // matching the labels in kGpsBlock.
        SendText(Item(position, kMcduGreen, false, first, 0));
        SendText(Item(track, kMcduGreen, false, first + 1, 0));
        SendText(Item(utc, kMcduGreen, false, first + 1, 8));
        SendText(Item(speed, kMcduGreen, false, first + 1, 21));
        // The merit figure is a fixed text, as is the mode and satellite entry in column 16;
        // neither follows an input.
        SendText(Item("100M", kMcduGreen, false, first + 2, 0));
        SendText(Item(altitude, kMcduGreen, false, first + 2, 8));
        SendText(Item("NAV/7", kMcduGreen, false, first + 2, 16));
    }
}

McduPageId CGpsPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock || !m_fmcSharedData)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item("GPS MONITOR", kMcduWhite, true, 0, 0));
    SendTextBlock(kGpsBlock, kMcduWhite);
    ShowPageData();
    TakeScratchpad(scratchpad);
    const McduPageId next = m_keyArmed ? HandleKeyEntry(key, Destinations(), Targets(), currentPageId) : currentPageId;
    m_keyArmed = key == McduKey::kNone;
    return next;
}
