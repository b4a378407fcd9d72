// One pilot's primary flight display: placed once on its screen rectangle,
// redrawn at every paint from the side's PFD output record.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayHead.h"
#include "displays/TextItems.h"
#include "displays/nd/NdTextItems.h"
#include "displays/pfd/AltitudeTape.h"
#include "displays/pfd/AttitudeIndicator.h"
#include "displays/pfd/DeviationScale.h"
#include "displays/pfd/Fma.h"
#include "displays/pfd/PfdSmallItems.h"
#include "displays/pfd/Tape.h"
#include "displays/pfd/VerticalSpeed.h"

struct PfdOutputRecord;

class CPfdDisplay : public BaseDisplayHead {
public:
    CPfdDisplay();
    ~CPfdDisplay();

    void SelectA320VerticalSpeed() { m_a320VerticalSpeed = true; }
    bool IsA320VerticalSpeedSelected() const { return m_a320VerticalSpeed; }
    // The altitude tape's digit pictures, kept for the tape.
    void SetAltitudeTapeBitmaps(int drum, int strip);
    void Initialise(const DisplayHeadInitRecord& r);
    bool IsInitialised() const { return m_initialised; }
    const CFma& GetFma() const { return m_fma; }
    const CPfdDeviationScale& GetLocalizerScale() const { return m_localizer; }
    const CStationData& GetStationData() const { return m_station; }
    const CSpeedTape& GetSpeedTape() const { return m_speedTape; }
    const CHeadingTape& GetHeadingTape() const { return m_headingTape; }
    const CAltitudeTape& GetAltitudeTape() const { return m_altitudeTape; }
    const Adi& GetAttitudeIndicator() const { return m_adi; }
    const A320Vs& GetA320VerticalSpeed() const { return m_a320Vs; }
    const A330Vs& GetWideBodyVerticalSpeed() const { return m_wideBodyVs; }

    // One paint: black screen, the instruments when the screen is on, the
    // start-up banner. The flight-mode record is the autoflight's.
    void Update(const PfdOutputRecord& record, const uint8_t* fmaRecord);
    // Whether the coming Update is a frame's: the time-based state it shows
    // (the altitude alert's flash) steps on frames only.
    void SetFrameDraw(bool frame) { m_altitudeTape.SetFrameDraw(frame); }
    // A frame left out because nothing the screen shows changed: its
    // time-based state steps as the frame's Update would have stepped it.
    void SkipFrame();
    // A fingerprint of everything the coming Update would read and show
    // (after SetFrameDraw); false before the screen is set up.
    bool GetInputPrint(const PfdOutputRecord& record, const uint8_t* fmaRecord, uint64_t* print) const;

private:
    // The record as the print takes it: the values that jitter at rest (the
    // attitude, speeds, altitudes and bars) read as the ones the screen was
    // last drawn with while they stay within a small fraction of a pixel of
    // them at the largest scale.
    PfdOutputRecord Shown(const PfdOutputRecord& record) const;

    void Draw(const PfdOutputRecord& record, const uint8_t* fmaRecord);
    void DrawMetricAltitudes(const PfdOutputRecord& record);

    void DrawDeviationScales(const PfdOutputRecord& record);
    // Simulated seconds counted from the block's clock; stops while frozen.
    double SimulatedSeconds();

    CFma m_fma;
    A330Vs m_wideBodyVs;
    Adi m_adi;
    CSpeedTape m_speedTape;
    CAltitudeTape m_altitudeTape;
    CHeadingTape m_headingTape;
    A320Vs m_a320Vs;
    CPfdDeviationScale m_localizer;
    CPfdDeviationScale m_glideSlope;
    CPfdDeviationScale m_descentDeviation;
    CPfdDeviationScale m_vdev;
    CPfdDeviationScale m_lateralDeviation;
    CDisplayTru m_tru;
    CMarker m_marker;
    CStationData m_station;
    POINT m_vdevPoint{};
    bool m_initialised = false;
    bool m_tapeDrawn = false; // the last Update reached the altitude tape
    // What the screen was last drawn with, as Shown takes it.
    PfdOutputRecord m_drawnShown{};
    bool m_drawnShownSet = false;
    bool m_haveClock = false;
    int32_t m_lastClock = 0;
    double m_simSeconds = 0.0;
    bool m_a320VerticalSpeed = false;
    int m_drumBitmap = 0;
    int m_stripBitmap = 0;
    POINT m_ilsPoint{};
    CTextBox m_targetBox;
    CTextBox m_altitudeBox;
    POINT m_metrePoint{};
};
