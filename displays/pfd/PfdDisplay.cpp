/*
 * Composes the PFD from one output record and lets a caller tell whether a new frame would look
 * different. Initialise places the items and must come first. A frame then goes to Update, which
 * clears, draws and remembers the values shown, or to SkipFrame, which only keeps the altitude
 * flash in time. GetInputPrint condenses the inputs of the coming draw into one number, measured
 * against the values Update remembered, so a new input that changes the picture has to be added
 * there too.
 */
#include "displays/pfd/PfdDisplay.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "cockpit/InputPrint.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"

using namespace CanvasColour;

namespace {

// Rounds to the nearest pixel, halves upwards: 5 at a scale of 1.5 is 7.5 and gives 8. This holds
// for results of zero or more, so callers subtract the result instead of passing a negative
// number.
int Scaled(int n, double scale)
{
    return static_cast<int>(n * scale + 0.5);
}
} // namespace

CPfdDisplay::CPfdDisplay() = default;

CPfdDisplay::~CPfdDisplay() = default;

void CPfdDisplay::SetAltitudeTapeBitmaps(int drum, int strip)
{
    m_drumBitmap = drum;
    m_stripBitmap = strip;
    if (m_initialised && drum > 0)
        m_altitudeTape.SetDrumBitmap(static_cast<unsigned>(drum));
    if (m_initialised && strip > 0)
        m_altitudeTape.SetStripBitmap(static_cast<unsigned>(strip));
}

void CPfdDisplay::Initialise(const DisplayHeadInitRecord& r)
{
    SetSharedBlock(r.data);
    SetScreen(r.canvas, r.left, r.top, r.right, r.bottom);
    // The order is width, height, left, top. The scales read options[1] in IsVertical during their
    // layout, so it must be set before InitialiseBox.
    auto place = [&](BaseDisplayItem& item, double width, double height, double left, double top, bool vertical) {
        DisplayBoxRecord b = BoxOnScreen(r, width, height, left, top);
        b.options[1] = vertical ? 1 : 0;
        item.InitialiseBox(b);
    };
    // The descent scales span 499 and 998 ft.
    m_localizer.SetRange(-1.6, 1.6, 4);
    m_glideSlope.SetRange(-0.8, 0.8, 4);
    // Each limit is the value at an outer dot: 499 ft is about 152 m, so the inner dots stand for
    // about 76 m.
    m_descentDeviation.SetRange(-499 * kMetresPerFoot, 499 * kMetresPerFoot, 4);
    m_descentDeviation.SetCircleIndex();
    m_vdev.SetRange(-998 * kMetresPerFoot, 998 * kMetresPerFoot, 4);
    m_vdev.SetRectangleIndex();
    m_lateralDeviation.SetRange(-0.2, 0.2, 4);
    m_lateralDeviation.SetRectangleIndex();
    place(m_fma, 100, 15, 0, 2, false);
    place(m_speedTape, 11.25, 56.25, 0, 22.5, true);
    m_speedTape.SetTitle("SPD");
    place(m_altitudeTape, 9, 56.25, 80, 22.5, true);
    m_altitudeTape.SetTitle("ALT");
    place(m_headingTape, 56.25, 7.5, 17.75, 85, false);
    m_headingTape.SetTitle("HDG");
    place(m_wideBodyVs, 5.625, 56.25, 94, 22.5, false);
    place(m_a320Vs, 5.625, 56.5, 93.75, 22.5, false);
    place(m_adi, 56.25, 56.25, 17.75, 20.5, false);
    place(m_localizer, 49, 5, 21.5, 78, false);
    place(m_glideSlope, 5, 52.5, 74, 24, true);
    place(m_descentDeviation, 5, 56.25, 75, 22.5, true);
    place(m_vdev, 5, 56.25, 74, 22.5, true);
    place(m_station, 25, 12, 1, 85, false);
    place(m_tru, 7, 4, 35, 78, false);
    place(m_lateralDeviation, 50, 5, 21, 77, false);
    place(m_marker, 5, 5, 75, 80.5, false);
    // The "ILS" reminder stands at the right end of the localizer scale, the
    // "V/DEV" label above the left of its scale.
    m_localizer.GetRightMiddle(&m_ilsPoint);
    POINT vdevLeft, vdevTop;
    m_vdev.GetLeftMiddle(&vdevLeft);
    m_vdev.GetTopCentre(&vdevTop);
    const int labelWidth = m_canvas != nullptr ? m_canvas->GetTextWidth(BaseDisplay::FontLarge, "V/VDEV") : 0;
    m_vdevPoint = POINT{vdevLeft.x - labelWidth + Scaled(10, r.scale), vdevTop.y - Scaled(5, r.scale)};
    place(m_targetBox, 7, 5, 73, 18, false);
    place(m_altitudeBox, 16, 5, 80, 91, false);
    m_targetBox.SetFont(BaseDisplay::FontLarge);
    m_altitudeBox.SetFont(BaseDisplay::FontLarge);
    POINT altitudeLeft, altitudeTop;
    m_altitudeBox.GetLeftMiddle(&altitudeLeft);
    m_altitudeBox.GetTopCentre(&altitudeTop);
    // Six eights reserve room for six digits, so the "M" keeps its place whatever number is shown.
    const int digits = m_canvas != nullptr ? m_canvas->GetTextWidth(BaseDisplay::FontLarge, "888888") : 0;
    m_metrePoint = POINT{altitudeLeft.x + digits + Scaled(8, r.scale), altitudeTop.y + Scaled(2, r.scale)};
    m_initialised = true;
}

void CPfdDisplay::Update(const PfdOutputRecord& record, const uint8_t* fmaRecord)
{
    if (!m_initialised || m_canvas == nullptr)
        return;
    m_canvas->FillRect(&m_frame, Black);
    // Cleared before Draw so that it tells whether this frame reached the altitude tape. With the
    // screen off or the data invalid it stays false, and SkipFrame then leaves the flash alone.
    m_tapeDrawn = false;
    // Draw gets the record itself; the snapped copy serves only as the base for later comparisons.
    m_drawnShown = Shown(record);
    m_drawnShownSet = true;
    if (IsScreenOn(record.screensOn))
        Draw(record, fmaRecord);
    DrawStartupBanner();
}

// Puts the last kept value back wherever a listed field has moved by less than its tolerance. As
// Update stores the result, slow creep adds up against a fixed base: with pitch kept at 2.000 and
// growing by 0.004 a frame, the third frame is 0.012 away and counts as a change. Fields not
// listed, such as latDeviation, count at any change.
PfdOutputRecord CPfdDisplay::Shown(const PfdOutputRecord& record) const
{
    PfdOutputRecord shown = record;
    if (!m_drawnShownSet)
        return shown;
    const PfdOutputRecord& d = m_drawnShown;
    // Degrees, metres and metres per second: a hundredth of a degree is a
    // twentieth of a pixel on the attitude sphere of a 4K screen, a centimetre
    // and a centimetre per second less on the tapes and scales (the aircraft
    // settling on its gear creeps by a few thousandths a frame).
    constexpr float kDegrees = 0.01F, kMetres = 0.015F, kSpeed = 0.01F, kMach = 0.00001F;
    InputPrint::Snap(shown.pitch, d.pitch, kDegrees);
    InputPrint::Snap(shown.roll, d.roll, kDegrees);
    InputPrint::Snap(shown.heading, d.heading, kDegrees);
    InputPrint::Snap(shown.cas, d.cas, kSpeed);
    InputPrint::Snap(shown.altitude, d.altitude, kMetres);
    InputPrint::Snap(shown.verticalSpeed, d.verticalSpeed, kSpeed);
    InputPrint::Snap(shown.radioAltitude, d.radioAltitude, kMetres);
    InputPrint::Snap(shown.speedTrendTarget, d.speedTrendTarget, kSpeed);
    InputPrint::Snap(shown.mach, d.mach, kMach);
    InputPrint::Snap(shown.maxSpeed, d.maxSpeed, kSpeed);
    InputPrint::Snap(shown.charSpeed1, d.charSpeed1, kSpeed);
    InputPrint::Snap(shown.charSpeed2, d.charSpeed2, kSpeed);
    InputPrint::Snap(shown.charSpeed3, d.charSpeed3, kSpeed);
    InputPrint::Snap(shown.fdPitchBar, d.fdPitchBar, kDegrees);
    InputPrint::Snap(shown.fdRollBar, d.fdRollBar, kDegrees);
    InputPrint::Snap(shown.fdYawBar, d.fdYawBar, kDegrees);
    InputPrint::Snap(shown.sideslipIndex, d.sideslipIndex, kDegrees);
    InputPrint::Snap(shown.groundElevation, d.groundElevation, kMetres);
    InputPrint::Snap(shown.flightPathAngle, d.flightPathAngle, kDegrees);
    InputPrint::Snap(shown.driftAngle, d.driftAngle, kDegrees);
    return shown;
}

// Stands in for the flash step of a drawn tape, so that skipped frames don't slow the alert down.
void CPfdDisplay::SkipFrame()
{
    if (m_tapeDrawn)
        m_altitudeTape.StepFlash();
}

bool CPfdDisplay::GetInputPrint(const PfdOutputRecord& record, const uint8_t* fmaRecord, uint64_t* print) const
{
    if (!m_initialised || m_canvas == nullptr)
        return false;
    InputPrint p;
    const PfdOutputRecord shown = Shown(record);
    p.Add(&shown, sizeof shown);
    // The pointer must lead to at least sizeof(FmaRecord) bytes, as Draw copies that many too.
    if (fmaRecord != nullptr)
        p.Add(fmaRecord, sizeof(FmaRecord));
    else
        p.Add(0);
    const SimBlock* block = GetSharedBlock();
    // The flash shows on the ILS reminder, the marker and the V/DEV of the
    // FM approach only; the clock times the lift-off only.
    if (record.lsReminder != 0 || record.overOuterMarker != 0 || record.overMiddleMarker != 0 ||
        record.approachScaleMode == 128)
        p.Add(GetFastFlash() ? 1 : 0);
    p.Add(GetFrameCount() > 500u ? 1 : 0); // the start-up banner
    if (record.onGround == 0)
        p.Add(static_cast<uint64_t>(block != nullptr ? block->Get(UniversalTime) : 0));
    // The altitude alert's outline as the coming draw shows it: a frame's
    // draw steps the flash first (when it reaches the tape, as the last one did).
    if (record.altitudeAlert != 0) {
        // The counter runs from 0 to 16, and only the side of 8 it falls on enters the print: a
        // step from 7 to 8 or from 16 to 0 changes it, one from 3 to 4 doesn't.
        int flash = m_altitudeTape.GetFlash();
        if (m_altitudeTape.IsFrameDraw() && m_tapeDrawn)
            flash = flash + 1 > 16 ? 0 : flash + 1;
        p.Add(flash < 8 ? 1 : 0);
    }
    if (const ADIBall* sphere = m_adi.GetSphere()) {
        // The sphere draws its pitch marks below the last draw's lower
        // boundary, cut at its whole degrees: those are what it shows.
        const double previous = sphere->GetPreviousLowerLatitude();
        // Whole degrees keep small shifts out of the print, as -45.3 and -45.9 both give -45. NaN
        // and huge values fail this test, since casting them to int is undefined, and add their
        // raw bits instead.
        if (std::fabs(previous) < 1e6) {
            p.Add(static_cast<uint64_t>(static_cast<int64_t>(static_cast<int>(previous))));
        } else {
            uint64_t latitude = 0;
            std::memcpy(&latitude, &previous, sizeof latitude);
            p.Add(latitude);
        }
        p.Add(sphere->IsApproachLatched() ? 1 : 0);
    }
    *print = p.Value();
    return true;
}

void CPfdDisplay::Draw(const PfdOutputRecord& record, const uint8_t* fmaRecord)
{
    if (record.validData == 0) {
        DrawInvalidDataLine();
        return;
    }
    m_adi.Draw(record);
    m_speedTape.Draw(record, SimulatedSeconds());
    if (m_a320VerticalSpeed)
        m_a320Vs.Draw(record);
    else
        m_wideBodyVs.Draw(record);
    m_altitudeTape.Draw(record);
    m_tapeDrawn = true;
    m_headingTape.Draw(record);
    if (fmaRecord != nullptr) {
        FmaRecord fma;
        // Copied because a byte pointer need not be aligned for an FmaRecord.
        std::memcpy(&fma, fmaRecord, sizeof fma);
        m_fma.Draw(fma);
    }
    // The reminder shows in the phase in which the V/DEV of mode 128 is dark, as that one tests
    // GetFastFlash() the other way round.
    if (record.lsReminder != 0 && !GetFastFlash())
        m_canvas->DrawTextLeftXY(m_ilsPoint.x, m_ilsPoint.y, "ILS", Black, Amber, BaseDisplay::FontLarge);
    DrawDeviationScales(record);
    if (record.trueReference != 0)
        m_tru.Draw();
    if (record.metricAltitudeSelected != 0)
        DrawMetricAltitudes(record);
    if (!GetFastFlash())
        m_marker.Draw(record.overOuterMarker != 0, record.overMiddleMarker != 0);
}

// Adds up the clock's steps between calls. The first call only sets the base, and without a shared
// block the total stands still.
double CPfdDisplay::SimulatedSeconds()
{
    SimBlock* block = GetSharedBlock();
    if (block == nullptr)
        return m_simSeconds;
    const int32_t now = block->Get(UniversalTime);
    if (m_haveClock) {
        int32_t step = now - m_lastClock;
        // From 86399 to 1 the step is -86398, which becomes 2. A clock set back by 600 gives 85800
        // and fails the next test, but m_lastClock still moves, so counting goes on from the new
        // time.
        if (step < 0)
            step += 86400; // past midnight
        if (step < 3600)
            m_simSeconds += step; // a repositioned clock is not a flight's time
    }
    m_lastClock = now;
    m_haveClock = true;
    return m_simSeconds;
}

void CPfdDisplay::DrawDeviationScales(const PfdOutputRecord& record)
{
    switch (record.approachScaleMode) {
    case 1:
    case 128:
        // Status 5 hides the dots and the zero mark but keeps the index, which DrawWithStatus
        // holds back only for 1 and 6.
        m_localizer.DrawWithStatus(record.latDeviation, record.latDeviationStatus, record.latDeviationStatus == 5);
        m_glideSlope.DrawWithStatus(record.vertDeviation, record.vertDeviationStatus, record.vertDeviationStatus == 5);
        if (record.latDeviationStatus == 0 || record.latDeviationStatus == 5) {
            // The extra zero byte ends the text even when ilsIdent fills its whole field.
            char ident[sizeof record.ilsIdent + 1] = {};
            std::memcpy(ident, record.ilsIdent, sizeof record.ilsIdent);
            m_station.DrawLandingSystem(record.ilsTuned != 0, ident, record.ilsFrequency, record.ilsDme);
        }
        if (record.approachScaleMode == 128 && GetFastFlash())
            m_canvas->DrawTextLeftXY(m_vdevPoint.x, m_vdevPoint.y, "V/DEV", Black, Amber, BaseDisplay::FontSmall);
        break;
    case 2: m_descentDeviation.DrawWithIndex(record.descentVdev, record.descentVdevStatus != 6); break;
    case 4:
        m_vdev.DrawScaled(record.vertDeviation, record.vertDeviationStatus, 1.0);
        // A deviation of 185.2 m becomes -0.1, half of the 0.2 limit, and lands on the inner dot
        // left of the centre.
        m_lateralDeviation.DrawScaled(record.latDeviation, record.latDeviationStatus,
                                      -kNauticalMilesPerMetre); // metres to miles, sign reversed
        m_canvas->DrawTextLeftXY(m_vdevPoint.x, m_vdevPoint.y, "V/DEV", Black, Magenta, BaseDisplay::FontSmall);
        break;
    default: break;
    }
}

void CPfdDisplay::DrawMetricAltitudes(const PfdOutputRecord& record)
{
    char text[16];
    // The target counts hundreds of feet: 330 is 33000 ft, and its 10058.4 m are cut to 10058.
    const auto hundreds = static_cast<uint16_t>(record.targetAltitude);
    FormatText(text, sizeof text, "%d", static_cast<int>(hundreds * 100.0 * kMetresPerFoot));
    m_targetBox.SetTextAndDraw(text, record.targetAltitudeManaged != 0 ? Magenta : Cyan);
    // An invalid altitude loses its box, while the "M" below is still drawn. The value is in
    // metres already, and 152.7 shows as 0152.
    if (record.altitudeInvalid == 0) {
        FormatText(text, sizeof text, "%04d", static_cast<int>(record.altitude));
        m_altitudeBox.DrawBoxedLeft(text, Green, 1, Amber);
    }
    m_canvas->DrawTextLeftXY(m_metrePoint.x, m_metrePoint.y, "M", Black, Cyan, BaseDisplay::FontLarge);
}
