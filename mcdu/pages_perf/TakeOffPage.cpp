/*
 * Runs the take-off page: speeds, flaps and THS, transition altitude, flex temperature and the
 * acceleration altitudes. Entries take two paths. Update itself handles flaps/THS and the
 * transition altitude and writes them to the shared data, while the generic key handling fills the
 * page's own entry members, which StoreGenericEntries then copies across. Drawing reads the shared
 * data, so what it shows is what other users of that data see.
 */
#include "mcdu/pages_perf/TakeOffPage.h"

#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

namespace {
constexpr char kTemplate[12][25] = {
    "V1    FLP RETR       RWY", "       F=               ", "VR    SLT RETR  TO SHIFT", "       S=               ",
    "V2    CLEAN    FLAPS/THS", "       O=               ", "TRANS ALT   FLEX TO TEMP", "                        ",
    "THR RED/ACC  ENG OUT ACC", "                        ", "UPLINK              NEXT", "<TO DATA          PHASE>",
};

// The runway's own name in a departure runway text: DEPARTURES puts the
// approach kind before it ("ILS27R", "RNV09L", "   27R"), which the three
// columns of the RWY field have no room for.
const char* RunwayName(const char* departure)
{
    // Blanks go first, then a known prefix: "   27R" and "ILS27R" both give "27R". The result
    // points into the caller's text and is not a copy.
    while (*departure == ' ')
        ++departure;
    if (std::strncmp(departure, "ILS", 3) == 0 || std::strncmp(departure, "RNV", 3) == 0)
        departure += 3;
    return departure;
}
} // namespace

CTakeOffPage::CTakeOffPage()
    : CPerfBasePage("%Z% CTakeOffPage Zelk_P_0010_02 TakeOffPage.cpp $Revision: 1.0 $",
                    "%Z% CTakeOffPage Zelk_P_0010_02 TakeOffPage.h $Revision: 1.0 $"),
      m_accelAlts(std::make_unique<CAccelAlts>(CAccelAlts::kTakeOff))
{
    // Only keys served by the generic handling get a type; R3 and L4 have none because Update
    // parses them itself.
    SetEntryType(McduKey::kL1, kEntryKnots);
    SetEntryType(McduKey::kL2, kEntryKnots);
    SetEntryType(McduKey::kL3, kEntryKnots);
    SetEntryType(McduKey::kR4, kEntryTemperature);
    SetEntryType(McduKey::kR5, kEntryInteger16);
    SetEntryType(McduKey::kL6, kEntryPagePrompt);
    SetEntryType(McduKey::kR6, kEntryPagePrompt);
}

CTakeOffPage::~CTakeOffPage() = default;

void CTakeOffPage::SetUpPage()
{
    // The generic handling writes to these page members, not to the shared data, so a value counts
    // only after StoreGenericEntries has run.
    SetDestination(McduKey::kL1, &m_v1);
    SetDestination(McduKey::kL2, &m_vr);
    SetDestination(McduKey::kL3, &m_v2);
    SetDestination(McduKey::kR4, &m_flex);
    SetDestination(McduKey::kR5, &m_eoAcc);
    SetTarget(McduKey::kR6, OwnId(McduPageId::kPerfClimb));
    m_isSetUp = true;
}

void CTakeOffPage::ReInitialise()
{
    if (!m_fmcSharedData)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    m_accelAlts->Initialise(m_fmcSharedData, IsSec(), m_simBlock, m_side);
    m_accelAlts->ReInitialise();
    m_flapsEntered = false;
    m_thsEntered = false;
    d.FlexEntered = false;
    // The placeholders also overwrite the shared texts, so no earlier flaps or THS text remains
    // there.
    CopyText(m_flaps, "[ ]/", sizeof m_flaps);
    CopyText(m_ths, "[ ]", sizeof m_ths);
    CopyText(d.TakeOffFlapsText, m_flaps, sizeof d.TakeOffFlapsText);
    CopyText(d.TakeOffThsText, m_ths, sizeof d.TakeOffThsText);
}

McduPageId CTakeOffPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    if (!m_isSetUp)
        SetUpPage();
    // Once the climb phase begins the page gives way before it looks at the key.
    if (Phase() == FmgsPof::Climb)
        return McduPageId::kPerfClimb;
    const char* text = scratchpad ? scratchpad : "";
    m_accelAlts->Update(key == McduKey::kL5, key == McduKey::kR5, text);
    if (key == McduKey::kL3 && m_performanceManager)
        m_performanceManager->RequestUpdate();
    if (key == McduKey::kR3 && text[0])
        EnterFlapsThs(text);
    if (key == McduKey::kL4 && text[0]) {
        double metres = 0.0;
        // A refused altitude leaves both the stored value and its entered flag alone.
        if (GetAltitudeEntry(text, metres)) {
            d.TransitionAltitude = metres;
            d.PerfPages.TransAltEntered = true;
        }
    }
    // Drawing comes before the generic keys, so a speed typed now appears at the next update,
    // while flaps and transition altitude, stored above, appear at once.
    ShowPageData();
    TakeScratchpad(text);
    const McduPageId next = RunGenericKeys(key, currentPageId);
    // Has to follow RunGenericKeys, which fills the entries copied here.
    StoreGenericEntries();
    return next;
}

void CTakeOffPage::StoreGenericEntries()
{
    FmcSharedData& d = *m_fmcSharedData;
    // References let one loop serve the three speeds and write straight into the shared data.
    struct Speed {
        McduIntegerEntry& Entry;
        bool& Valid;
        int32_t& Value;
    };
    Speed speeds[] = {{m_v1, d.V1Entered, d.V1}, {m_vr, d.VrEntered, d.Vr}, {m_v2, d.V2Entered, d.V2}};
    for (Speed& s : speeds) {
        if (s.Entry.Changed) {
            s.Value = s.Entry.Value;
            s.Valid = true;
            // Clearing the flag makes each entry count once; otherwise the old value would
            // overwrite the shared speed at every update.
            s.Entry.Changed = false;
        }
    }
    // Flex uses Valid as its new-entry mark, so it is cleared here, and FlexEntered keeps the
    // lasting state.
    if (m_flex.Valid) {
        d.FlexTemperature = m_flex.Value;
        d.FlexEntered = true;
        m_flex.Valid = false;
    }
    if (m_eoAcc.Changed) {
        d.PerfPages.EoAccEntry = m_eoAcc.Value;
        d.PerfPages.EoAccEntryValid = true;
        // Raised for each new entry, next to the lasting valid flag, so a reader can tell a fresh
        // value from an old one.
        d.PerfPages.EoAccEntryChanged = true;
        m_eoAcc.Changed = false;
    }
}

void CTakeOffPage::EnterFlapsThs(const char* scratchpad)
{
    char text[15];
    CopyText(text, scratchpad, sizeof text);
    char field[10];
    // Three forms are told apart: "/x" sets the THS alone, "2/x" sets both and "2" sets the flaps
    // alone. The leading slash is tested first, and there field 0 is the THS. A field that cannot
    // be read keeps its former text and flag.
    if (text[0] == '/') {
        if (GetSlashField(text, field, sizeof field, 0)) {
            CopyText(m_ths, field, sizeof m_ths);
            m_thsEntered = true;
        }
    } else if (IsSlashPair(text)) {
        if (GetSlashField(text, field, sizeof field, 0)) {
            CopyText(m_flaps, field, sizeof m_flaps);
            m_flapsEntered = true;
        }
        if (GetSlashField(text, field, sizeof field, 1)) {
            CopyText(m_ths, field, sizeof m_ths);
            m_thsEntered = true;
        }
    } else if (GetSlashField(text, field, sizeof field, 0)) {
        CopyText(m_flaps, field, sizeof m_flaps);
        m_flapsEntered = true;
    }
    FmcSharedData& d = *m_fmcSharedData;
    // The first character gives a number one higher, so "2" is stored as 3, and anything but 0, 1
    // or 2 becomes 4. Flaps entered earlier are worked out again when only the THS changes, with
    // the same result.
    if (m_flapsEntered) {
        switch (m_flaps[0]) {
        case '0': d.TakeOffFlaps = 1; break;
        case '1': d.TakeOffFlaps = 2; break;
        case '2': d.TakeOffFlaps = 3; break;
        default: d.TakeOffFlaps = 4; break;
        }
    }
    // Flags and texts are copied after every attempt, so the shared data mirrors the page's fields
    // even when nothing was accepted.
    d.TakeOffFlapsEntered = m_flapsEntered;
    d.PerfPages.TakeOffThsEntered = m_thsEntered;
    CopyText(d.TakeOffFlapsText, m_flaps, sizeof d.TakeOffFlapsText);
    CopyText(d.TakeOffThsText, m_ths, sizeof d.TakeOffThsText);
}

void CTakeOffPage::ShowSpeed(int row, bool valid, int value)
{
    char text[25];
    // In the take-off phase the number is shown even if none was entered. Before that an empty
    // speed shows brackets on the SEC page and amber marks on the active one.
    if (Phase() == FmgsPof::TakeOff || valid) {
        FormatText(text, sizeof text, "%3d", value);
        Text(text, kMcduCyan, true, row, 0);
    } else if (IsSec()) {
        Text("[  ]", kMcduCyan, true, row, 0);
    } else {
        Text("@@@", kMcduAmber, true, row, 0);
    }
}

void CTakeOffPage::ShowPageData()
{
    const FmcSharedData& d = *m_fmcSharedData;
    ShowPageTitle("TAKE OFF", FmgsPof::TakeOff);
    // Sent ahead of all values, since they are written over its blank columns.
    SendTextBlock(kTemplate, kMcduWhite);
    ShowSpeed(0, d.V1Entered, d.V1);
    ShowSpeed(1, d.VrEntered, d.Vr);
    ShowSpeed(2, d.V2Entered, d.V2);
    ShowFSpeed(0);
    ShowSSpeed(0);
    ShowGreenDotSpeed(0);
    char text[25];
    const bool cityPair = d.FromTo.Entered;
    if (cityPair) {
        // The format pads to three columns and cuts there, so "9L" is shown as " 9L" and longer
        // text cannot run past column 23.
        FormatText(text, sizeof text, "%3.3s", RunwayName(d.DepartureRunway));
        Text(text, kMcduGreen, true, 0, 21);
    }
    // Entered text comes from the shared data; until then the page's own placeholder is drawn.
    if (d.TakeOffFlapsEntered)
        FormatText(text, sizeof text, " %s /", d.TakeOffFlapsText);
    else
        FormatText(text, sizeof text, "%s /", m_flaps);
    Text(text, kMcduCyan, true, 2, 15);
    Text(d.PerfPages.TakeOffThsEntered ? d.TakeOffThsText : m_ths, kMcduCyan, true, 2, 19);
    if (cityPair) {
        // Adding 0.5 before the cast rounds to the nearest hundred feet: 1000 m is 3280.8 ft, 32.8
        // becomes 33.3, the cast gives 33, and 3300 is shown. This holds for altitudes from zero
        // up.
        const int feet = static_cast<int>(d.TransitionAltitude * kFeetPerMetre / 100.0 + 0.5) * 100;
        FormatText(text, sizeof text, "%5d", feet);
        // The entered flag sets the size: small for a value nobody typed, large after an entry.
        Text(text, kMcduCyan, d.PerfPages.TransAltEntered, 3, 0);
    }
    // Both forms fit before the sign in column 23: the number takes columns 19 to 21, the brackets
    // 19 to 22.
    if (d.FlexEntered)
        FormatText(text, sizeof text, "%3d", d.FlexTemperature);
    else
        CopyText(text, "[  ]", sizeof text);
    Text(text, kMcduCyan, true, 3, 19);
    Text("&", kMcduCyan, false, 3, 23);
    m_accelAlts->ShowThrRedAcc();
    m_accelAlts->ShowEoAcc();
}
