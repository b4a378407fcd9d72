/*
 * Draws the PERF APPROACH page and stores what the pilot enters there in the shared FMC record.
 * Update is the way in: it asks for approach speeds if there are none on opening, draws the
 * template and the fields, and only then handles the key, so an entry shows at the following
 * update. The speeds come from the performance manager, which is asked again when the wind or the
 * landing configuration changes. MDA and DH exclude each other. The record holds metres and metres
 * per second; feet and knots exist only in entries and on the display.
 */
#include "mcdu/pages_perf/ApproachPage.h"

#include <algorithm>

#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

namespace {
// Six pairs of a label line and a value line, each 24 characters plus the terminator. ShowPageData
// writes its fields into the blank columns.
constexpr char kTemplate[12][25] = {
    "QNH    FLP RETR    FINAL", "       F                ", "TEMP   SLT RETR      MDA", "       S                ",
    "MAGWND CLEAN          DH", "       O                ", "TRANS ALT               ", "                        ",
    "VAPP    VLS             ", "                        ", "                        ", "                        ",
};
// Negative because a decision height of 0 is a real entry, shown as NO; this value shows as empty
// brackets.
constexpr double kNoMinimum = -1.0;
} // namespace

CApproachPage::CApproachPage()
    : CClbDesPage("%Z% CApproachPage Zelk_P_0010_08 ApproachPage.cpp $Revision: 1.0 $",
                  "%Z% CApproachPage Zelk_P_0010_08 ApproachPage.h $Revision: 1.0 $")
{}

CApproachPage::~CApproachPage() = default;

void CApproachPage::SetUpPage()
{
    m_isSetUp = true;
}

void CApproachPage::ReInitialise()
{
    if (!m_fmcSharedData)
        return;
    FmcSharedData& d = *m_fmcSharedData;
    d.Mda = kNoMinimum;
    d.Dh = kNoMinimum;
    // A VAPP the pilot entered survives. Otherwise the negative value makes Update ask for the
    // speeds when the page is next opened.
    if (!d.VappEntered)
        d.Vapp = -1.0;
    d.Vls = -1.0;
}

void CApproachPage::ComputeApproachSpeeds()
{
    if (m_performanceManager)
        m_performanceManager->ComputeApproachSpeeds();
}

McduPageId CApproachPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    if (!m_isSetUp)
        SetUpPage();
    // Leaves before drawing or key handling, so a key that arrives with this update changes
    // nothing on the approach page.
    if (Phase() == FmgsPof::GoAround)
        return McduPageId::kPerfGoAround;
    // While the current page id still names another page, this one is just being opened. The test
    // keeps a VAPP that stays negative from causing a new computation at every update.
    if (GetCurrentPageId() != McduPageId::kPerfApproach && d.Vapp < 0.0)
        ComputeApproachSpeeds();
    // Must come before ShowPageData, which draws the FINAL field from the copy made here.
    TakeFinalApproach();
    ShowPageTitle("APPROACH", FmgsPof::Approach);
    SendTextBlock(kTemplate, kMcduWhite);
    ShowPageData();
    ShowPageExtras();
    const char* text = scratchpad ? scratchpad : "";
    TakeScratchpad(text);
    McduPageId next = RunGenericKeys(key, currentPageId);
    HandleKey(key, text);
    // The page's own targets override what RunGenericKeys returned. In the approach phase L6 keeps
    // the generic result, in step with ShowPageData, which then draws no PREV PHASE prompt.
    if (key == McduKey::kL6 && Phase() != FmgsPof::Approach)
        next = OwnId(McduPageId::kPerfDescent);
    if (key == McduKey::kR6)
        next = OwnId(McduPageId::kPerfGoAround);
    return next;
}

void CApproachPage::HandleKey(McduKey key, const char* text)
{
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    switch (key) {
    case McduKey::kL1: {
        int hPa = 0;
        if (text[0] && GetQnh(text, hPa)) {
            d.Qnh = hPa;
            d.QnhEntered = true;
            // The typed characters are kept beside the hPa value because the page shows the QNH as
            // the pilot wrote it.
            CopyText(d.QnhText, text, 6);
        }
        break;
    }
    case McduKey::kL2: {
        int temperature = 0;
        if (text[0] && GetTemp(text, temperature)) {
            d.Temperature = temperature;
            d.TemperatureEntered = true;
        }
        break;
    }
    case McduKey::kL3: EnterWind(text); break;
    case McduKey::kL4: {
        double metres = 0.0;
        if (text[0] && GetAltitudeEntry(text, metres)) {
            p.ArrivalTransAlt = metres;
            p.ArrivalTransAltEntered = true;
        }
        break;
    }
    case McduKey::kL5:
        if (!text[0])
            break;
        if (CompareIgnoringSpaces(text, "CLR")) {
            if (m_performanceManager)
                m_performanceManager->ClearVapp();
        } else {
            int knots = 0;
            // Entered in knots, passed on in metres per second: 140 knots becomes about 72.0.
            if (ReadVappEntry(text, knots) && m_performanceManager)
                m_performanceManager->SetVapp(knots * kMetresPerSecondPerKnot);
        }
        break;
    case McduKey::kR2: EnterMda(text); break;
    case McduKey::kR3: EnterDh(text); break;
    case McduKey::kR4:
        // The flag is set before the speeds are computed, so that the computation can see the new
        // landing configuration.
        d.Conf3Selected = true;
        ComputeApproachSpeeds();
        break;
    case McduKey::kR5:
        d.Conf3Selected = false;
        ComputeApproachSpeeds();
        break;
    default: break;
    }
}

void CApproachPage::EnterMda(const char* text)
{
    if (!text[0])
        return;
    FmcSharedData& d = *m_fmcSharedData;
    if (IsClr(text)) {
        d.Mda = kNoMinimum;
        return;
    }
    // A refused entry keeps the minimum the pilot set; its message says why.
    double metres = 0.0;
    if (!GetAltitudeEntry(text, metres))
        return;
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires.
    // For a destination at 1600 m both bounds are 1524 m, so the entry becomes 1524, and
    // ShowPageExtras then raises it to 1600 at the next update.
    d.Mda = std::clamp(metres, std::min(d.DestinationElevation, kHighestMda), kHighestMda);
    // Only one minimum may be in force, so an accepted MDA removes the DH, as EnterDh does the
    // other way round. CLR removes only the field it was used on.
    d.Dh = kNoMinimum;
}

void CApproachPage::EnterDh(const char* text)
{
    if (!text[0])
        return;
    FmcSharedData& d = *m_fmcSharedData;
    if (IsClr(text)) {
        d.Dh = kNoMinimum;
        return;
    }
    double metres = 0.0;
    if (!GetDecisionHeight(text, metres))
        return;
    d.Dh = metres;
    d.Mda = kNoMinimum;
}

void CApproachPage::EnterWind(const char* text)
{
    if (!text[0])
        return;
    char entry[26];
    CopyText(entry, text, sizeof entry);
    double direction = 0.0;
    double speed = 0.0;
    if (!GetWind(entry, direction, speed))
        return;
    FmcSharedData& d = *m_fmcSharedData;
    // The speed is in metres per second, so the limit is about 1.9 knots. Anything at or below it
    // counts as no wind: the stored wind is zeroed and the field returns to brackets.
    if (speed > 1.0) {
        d.WindDirection = direction;
        d.WindSpeed = speed;
        d.MagWindEntered = true;
    } else {
        d.WindDirection = 0.0;
        d.WindSpeed = 0.0;
        d.MagWindEntered = false;
    }
    ComputeApproachSpeeds();
}

// FINAL names the approach of the arrival the plan holds, whether inserted on ARRIVAL or read back with a
// lesson; an arrival dropped with its destination leaves it blank.
void CApproachPage::TakeFinalApproach()
{
    FmcSharedData& d = *m_fmcSharedData;
    CopyText(d.PerfPages.FinalApproach, d.ArrivalExists ? d.ArrivalRunway : "", sizeof d.PerfPages.FinalApproach);
}

void CApproachPage::ShowPageExtras()
{
    FmcSharedData& d = *m_fmcSharedData;
    // Catches an MDA that was valid when entered but lies below a destination set later. The first
    // test leaves "no minimum" alone. As this runs after ShowPageData, the raised value is drawn
    // one update later.
    if (d.Mda > 1.0 && d.Mda < d.DestinationElevation)
        d.Mda = d.DestinationElevation;
}

void CApproachPage::ShowPageData()
{
    const FmcSharedData& d = *m_fmcSharedData;
    const PerfPageData& p = d.PerfPages;
    char text[25];
    // An entered QNH wins at any distance. Without one, the field stays in brackets beyond 180 NM
    // and changes to the @ signs from there on in.
    if (d.QnhEntered)
        Text(d.QnhText, kMcduGreen, true, 0, 0);
    else if (d.DistanceToDestination > kQnhBoxDistance)
        Text("[  ]", kMcduAmber, true, 0, 0);
    else
        Text("@@@@", kMcduAmber, true, 0, 0);
    ShowFSpeed(1);
    ShowSSpeed(1);
    ShowGreenDotSpeed(1);
    Text(p.FinalApproach, kMcduCyan, true, 0, 18);
    if (d.TemperatureEntered) {
        FormatText(text, sizeof text, "%3d&", d.Temperature);
        Text(text, kMcduGreen, true, 1, 0);
    } else {
        Text("[  ]&", kMcduAmber, true, 1, 0);
    }
    // Minima show to the nearest foot: an airport's 500 ft is 152.4 m, which
    // truncated would read 499.
    if (d.Mda > 1.0)
        FormatText(text, sizeof text, "%d", static_cast<int>(d.Mda * kFeetPerMetre + 0.5));
    else
        CopyText(text, "[  ]", sizeof text);
    Text(text, kMcduGreen, true, 1, 19);
    if (d.MagWindEntered) {
        // The limit keeps the speed to two digits; a stronger wind shows as 99 while the record
        // keeps its real value.
        const int knots = LimitInt(0, static_cast<int>(d.WindSpeed / kMetresPerSecondPerKnot), 99);
        FormatText(text, sizeof text, "%03d%c/%d", static_cast<int>(d.WindDirection), '^', knots);
        Text(text, kMcduGreen, true, 2, 0);
    } else {
        Text("[ ]/[ ]", kMcduCyan, true, 2, 0);
    }
    // Three cases: a height above 1 m is shown in feet (60.96 m reads 200), exactly 0 reads NO,
    // and the negative "none" value gives brackets.
    if (d.Dh > 1.0)
        FormatText(text, sizeof text, "%d", static_cast<int>(d.Dh * kFeetPerMetre + 0.5));
    else if (d.Dh == 0.0)
        CopyText(text, "NO", sizeof text);
    else
        CopyText(text, "[  ]", sizeof text);
    Text(text, kMcduGreen, true, 2, 19);
    // Until the pilot enters one, the destination's own transition altitude
    // (kept when the destination was set), small, as TAKE OFF shows the
    // origin's: no value at all read 0.
    const double transition = p.ArrivalTransAltEntered ? p.ArrivalTransAlt : d.TransitionLevel;
    FormatText(text, sizeof text, "% 5d", static_cast<int>(transition * kFeetPerMetre + 0.5));
    Text(text, kMcduGreen, p.ArrivalTransAltEntered, 3, 0);
    if (d.Conf3Selected) {
        Text("CONF3", kMcduGreen, true, 3, 18);
        Text("FULL*", kMcduWhite, false, 4, 18);
    } else {
        Text("CONF3*", kMcduWhite, false, 3, 18);
        Text("FULL", kMcduGreen, true, 4, 18);
    }
    // Both speeds share the text buffer, so each is drawn before the next is formatted. The -1
    // left by ReInitialise falls under the limit and shows as dashes.
    auto speed = [&](double value, uint8_t colour, int column) {
        if (value > 1.0)
            FormatText(text, sizeof text, "%d", static_cast<int>(value * kKnotsPerMetrePerSecond));
        else
            CopyText(text, "---", sizeof text);
        Text(text, colour, true, 4, column);
    };
    speed(d.Vapp, kMcduCyan, 0);
    speed(d.Vls, kMcduGreen, 8);
    if (Phase() != FmgsPof::Approach)
        ShowPrevPhasePrompt();
    ShowNextPhasePrompt();
}
