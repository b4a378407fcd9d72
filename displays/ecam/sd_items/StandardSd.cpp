/*
 * Formats the values of one record and writes them at anchors fixed at placement. Draw keeps the
 * record pointer so that its helpers can read it during the call. The value helpers share the
 * single buffer m_text, so each text has to be drawn before the next is formatted.
 */
#include "displays/ecam/sd_items/StandardSd.h"

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {
constexpr const char* kSourceIdent = "%Z% StandardSd Zelk_P_0001_03 StandardSd.cpp $Revision: 1.1 $";
constexpr const char* kHeaderIdent = "%Z% StandardSd Zelk_P_0001_03 StandardSd.h $Revision: 1.1 $";
} // namespace

StandardSd::StandardSd() : BaseDisplayItem(kSourceIdent, kHeaderIdent) {}

void StandardSd::RegisterVersions()
{
    ReportVersionIdent(kSourceIdent);
    ReportVersionIdent(kHeaderIdent);
}

void StandardSd::OnInitialise()
{
    // Percent across and down, indexed by Anchor, so the pairs must stay in the order of that
    // enum.
    static constexpr double kPercent[AnchorCount][2] = {{2, 20},  {15, 20}, {2, 65},  {15, 65}, {40, 65}, {48, 65},
                                                        {54, 65}, {68, 20}, {86, 20}, {68, 65}, {86, 65}};
    for (int i = 0; i < AnchorCount; ++i)
        PercentToPixel(kPercent[i][0], kPercent[i][1], &m_anchors[i]);
}

void StandardSd::Draw(const StandardSdRecord* record)
{
    if (m_canvas == nullptr || record == nullptr)
        return;
    m_record = record;
    DrawFrameLines();
    DrawTemperature(SatLabel, SatValue, "SAT", record->sat, record->satStatus);
    DrawTemperature(TatLabel, TatValue, "TAT", record->tat, record->tatStatus);
    DrawGrossWeight();
    DrawGwcg();
    DrawTime();
}

void StandardSd::DrawFrameLines()
{
    const RECT& r = m_rect;
    // The second divider is measured from the right edge, so a remainder of the division falls
    // into the middle column: at width 302 the columns are 100, 102 and 100.
    const int third = (r.right - r.left) / 3;
    m_canvas->DrawLine(r.left, r.top, r.right, r.top, m_heavyWidthClass, CanvasColour::White);
    m_canvas->DrawLine(r.left + third, r.top, r.left + third, r.bottom, m_heavyWidthClass, CanvasColour::White);
    m_canvas->DrawLine(r.right - third, r.top, r.right - third, r.bottom, m_heavyWidthClass, CanvasColour::White);
}

void StandardSd::DrawValue(Anchor at, COLORREF colour)
{
    m_canvas->DrawTextLeft(&m_anchors[at], m_text, CanvasColour::Black, colour, BaseDisplay::FontLarge);
}

void StandardSd::DrawTemperature(Anchor label, Anchor value, const char* name, float degrees, int status)
{
    DrawLabelWhite(&m_anchors[label], name);
    if (m_canvas->SetStateTextColour(status) && IsShowableValue(degrees)) {
        // Sign plus at least two digits: 5 becomes +05 and -7.4 becomes -07.
        FormatText(m_text, sizeof m_text, "%+03.0f", static_cast<double>(degrees));
        DrawValue(value, CanvasColour::Green);
    } else {
        CopyText(m_text, "XXX", sizeof m_text);
        DrawValue(value, CanvasColour::Amber);
    }
}

void StandardSd::DrawGrossWeight()
{
    DrawLabelWhite(&m_anchors[GwLabel], "GW");
    const float gw = m_record->grossWeight;
    // Tested before the value, so status 6 shows cyan dashes even when the weight itself could not
    // be shown.
    if (m_record->grossWeightStatus == 6) {
        CopyText(m_text, "----", sizeof m_text);
        DrawValue(GwValue, CanvasColour::Cyan);
        return;
    }
    if (!IsShowableValue(gw)) {
        CopyText(m_text, "XXX", sizeof m_text);
        DrawValue(GwValue, CanvasColour::Amber);
        return;
    }
    // Rounds a positive weight to tens: 64237 becomes 64240. With a status other than 0 the last
    // two digits give way to dashes, so the same weight reads 642--, in the same six-character
    // width.
    const int w = static_cast<int>((gw + 5.0) / 10.0) * 10;
    if (m_record->grossWeightStatus == 0)
        FormatText(m_text, sizeof m_text, "% 6d", w);
    else
        FormatText(m_text, sizeof m_text, "% 4d--", w / 100);
    DrawValue(GwValue, CanvasColour::Green);
}

void StandardSd::DrawGwcg()
{
    DrawLabelWhite(&m_anchors[GwcgLabel], "GWCG");
    const float cg = m_record->gwcg;
    if (m_canvas->SetStateTextColour(m_record->gwcgStatus) && IsShowableValue(cg)) {
        FormatText(m_text, sizeof m_text, "%5.1f", static_cast<double>(cg));
        DrawValue(GwcgValue, CanvasColour::Green);
    } else {
        CopyText(m_text, "XXX", sizeof m_text);
        // An unusable centre of gravity is yellow, unlike the amber used for the other values
        // here.
        DrawValue(GwcgValue, CanvasColour::Yellow);
    }
}

void StandardSd::DrawTime()
{
    const int hours = m_record->hours;
    const int minutes = m_record->minutes;
    // One value above its limit replaces both fields, so hours never stand beside crossed-out
    // minutes; 24 and 60 still pass. The H is drawn either way.
    if (hours > 24 || minutes > 60) {
        CopyText(m_text, "XX", sizeof m_text);
        DrawValue(Hours, CanvasColour::Amber);
        DrawValue(Minutes, CanvasColour::Amber);
    } else {
        FormatText(m_text, sizeof m_text, "%02d", hours);
        DrawValue(Hours, CanvasColour::Green);
        FormatText(m_text, sizeof m_text, "%02d", minutes);
        DrawValue(Minutes, CanvasColour::Green);
    }
    DrawLabelCyan(&m_anchors[HoursMark], "H");
}
