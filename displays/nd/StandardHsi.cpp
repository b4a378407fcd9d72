/*
 * Holds what the ND mode pages have in common: the wind block, one message line and the TCAS
 * texts. Initialise stores the canvas, the data block and the side and places the items, so it
 * comes before any drawing. The wind path reads the side's record afresh on each call, packs it
 * into a WindRecord and hands it to DisplayWind for formatting. SetAirData and DrawMessage work on
 * the record the caller passes in.
 */
#include "displays/nd/StandardHsi.h"

#include <cstdio>

#include "cockpit/CanvasColours.h"
#include "display_computers/nd/NdDataRecord.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/DisplayFields.h"

using namespace CanvasColour;

DisplayWind::DisplayWind() : BaseDisplayItem("DisplayWind.cpp", "DisplayWind.h") {}

void DisplayWind::OnInitialise()
{
    PercentToPixel(0, 0, &m_gsLabel);
    PercentToPixel(30, 0, &m_gsValue);
    PercentToPixel(48, 0, &m_tasLabel);
    PercentToPixel(85, 0, &m_tasValue);
    PercentToPixel(0, 40, &m_windText);
    PercentToPixel(33, 40, &m_separator);
    PercentToPixel(25, 99, &m_arrowBase);
    m_arrowLength = ScaleLength(25);
}

void DisplayWind::Update(const WindRecord& r)
{
    if (m_canvas == nullptr)
        return;
    FillBlack();
    // Speeds arrive in metres per second and are cut to whole knots: 100 m/s is 194.4 and shows
    // 194. Any status but 0 gives dashes.
    auto speed = [&](const POINT& label, const POINT& value, const char* name, float ms, int status) {
        m_canvas->DrawTextLeft(&label, name, Black, White, BaseDisplay::FontSmall);
        if (status == 0)
            m_canvas->DrawNumberCentre(&value, static_cast<int>(ms * kKnotsPerMetrePerSecond), Black, Green,
                                       BaseDisplay::FontLarge);
        else
            m_canvas->DrawTextLeft(&value, "- - -", Black, Green, BaseDisplay::FontLarge);
    };
    speed(m_tasLabel, m_tasValue, "TAS", r.tas, r.tasStatus);
    speed(m_gsLabel, m_gsValue, "GS", r.groundSpeed, r.groundSpeedStatus);
    // Wind needs a valid heading and track, but of the airspeed states only 6 hides it, so the TAS
    // may show dashes while the wind is still drawn.
    const bool shown = r.headingStatus == 0 && r.trackStatus == 0 && r.tasStatus != 6;
    // A hidden wind becomes -1 and so takes the same path as a calm one: dashes and no arrow.
    const int windSpeed = shown ? r.windSpeed : -1;
    char text[32];
    // The record says where the air goes, while the text gives where it comes from, so 90 reads
    // 270. The arrow uses the record's direction unchanged.
    if (windSpeed < 1)
        CopyText(text, " - - -       - - - ", sizeof text);
    else
        FormatText(text, sizeof text, "%03d      % 3d", static_cast<int>(ReciprocalCourse(r.windDirection)), windSpeed);
    m_canvas->DrawTextLeft(&m_windText, text, Black, Green, BaseDisplay::FontLarge);
    m_canvas->DrawTextLeft(&m_separator, "/", Black, White, BaseDisplay::FontLarge);
    if (windSpeed > 0) {
        // The difference is brought back to half a turn because it can exceed it: direction 170
        // and heading 190 give 170 + 170 = 340, then -20, and finally a bearing of 340 clockwise
        // from the nose.
        const double angle = NormaliseAngle180(NormaliseAngle180(r.windDirection) - NormaliseAngle180(r.heading));
        const double bearing = angle < 0.0 ? angle + 360.0 : angle;
        m_canvas->DrawArrow(&m_arrowBase, m_arrowLength, bearing, m_widthClass, Green);
        m_canvas->DrawLineAtAngle(&m_arrowBase, m_arrowLength, bearing, m_widthClass, Green);
    }
}

CStandardHsi::CStandardHsi() = default;

CStandardHsi::~CStandardHsi() = default;

void CStandardHsi::Initialise(const NdInitRecord& r)
{
    m_canvas = r.canvas;
    m_sim = r.data;
    // Clamped because SideRecord uses it as an index into the two record numbers.
    m_side = LimitInt(0, r.side, 1);
    m_wind.InitialiseBox(BoxOnScreen(r, 28, 11, 0, 0));
    m_messageBox.InitialiseBox(BoxOnScreen(r, 90, 2, 30, 93));
    // Both TCAS lines get the same box, so drawing them together would put one over the other.
    m_firstMessage.InitialiseBox(BoxOnScreen(r, 100, 10, 30, 40));
    m_secondMessage.InitialiseBox(BoxOnScreen(r, 100, 10, 30, 40));
    m_firstMessage.SetColour(Red);
    m_secondMessage.SetColour(Red);
}

const NdDataRecord* CStandardHsi::SideRecord() const
{
    if (m_sim == nullptr)
        return nullptr;
    return &NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
}

// -999 marks an invalid or hidden value, as do the members' initial values, so readers must test
// for it before using an angle.
void CStandardHsi::SetAirData(const NdDataRecord& r)
{
    m_heading = r.headingInvalid != 0 ? -999.0 : r.heading;
    m_selectedHeading = r.selectedHeadingHidden != 0 ? -999.0 : r.selectedHeading;
    m_track = r.trackInvalid != 0 ? -999.0 : r.track;
    m_ilsCourse = r.ilsCourseInvalid != 0 ? -999.0 : r.ilsCourse;
}

void CStandardHsi::DrawWind()
{
    const NdDataRecord* r = SideRecord();
    if (r != nullptr)
        DrawWindFrom(r->heading, r->headingInvalid);
}

// Status 0 declares the given heading valid, whatever the side's record says about its own.
void CStandardHsi::DrawWindWithHeading(double heading)
{
    DrawWindFrom(heading, 0);
}

void CStandardHsi::DrawWindFrom(double heading, int headingStatus)
{
    const NdDataRecord* r = SideRecord();
    if (r == nullptr)
        return;
    WindRecord w;
    w.groundSpeed = r->groundSpeed;
    w.groundSpeedStatus = r->groundSpeedInvalid;
    w.tas = r->tas;
    w.tasStatus = r->tasStatus;
    w.heading = static_cast<float>(heading);
    w.headingStatus = headingStatus;
    w.track = r->track;
    w.trackStatus = r->trackInvalid;
    w.windSpeed = static_cast<int32_t>(r->windSpeed);
    w.windDirection = static_cast<int32_t>(r->windDirection);
    m_wind.Update(w);
}

// One message at most is drawn, the first condition that holds in this order. A lost GPS primary
// therefore stays unseen while the accuracy downgrade is set.
void CStandardHsi::DrawMessage(const NdDataRecord& r)
{
    const char* text = nullptr;
    COLORREF colour = White;
    if (r.offsideFmControl != 0) {
        text = "          OFFSIDE FM CNTL          ";
    } else if (r.navAccuracyDowngrade != 0) {
        text = "          NAV ACCUR DOWNGRADE      ";
        colour = Amber;
    } else if (r.gpsPrimaryLost != 0) {
        text = "          GPS PRIMARY LOST         ";
        colour = Amber;
    } else if (r.tcasHeader[4] != 0) {
        text = "                   TA ONLY                   ";
    }
    if (text != nullptr)
        m_messageBox.DrawString(text, DRF_BOX | DRF_FONT213, colour);
}

// Ranges from 80 up call for the message, provided TCAS is shown. DrawTcasModeMessage has no such
// test and leaves the decision to its caller.
void CStandardHsi::DrawTcasRangeMessage(uint16_t range, bool tcasShown)
{
    if (tcasShown && range >= 80)
        m_secondMessage.DrawTitle("TCAS:REDUCE RANGE", false);
}

void CStandardHsi::DrawTcasModeMessage()
{
    m_firstMessage.DrawTitle("TCAS:CHANGE MODE", false);
}
