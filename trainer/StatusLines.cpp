/*
 * Turns one step's simulation values into twelve short coloured texts and draws them on the main
 * picture. Capture copies the values and marks the texts stale; Format builds the records later,
 * once per capture, when Draw, Fill or a getter needs them, so texts built after the step still
 * belong to one moment. Draw compares a print of the records and the target with that of its last
 * drawing and leaves the picture alone when they agree. Without a canvas from Initialise the texts
 * are still built but not drawn.
 */
#include "trainer/StatusLines.h"

#include <cmath>
#include <cstdint>
#include <ctime>

#include "cockpit/BaseDisplay.h"
#include "cockpit/InputPrint.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace kestro {
namespace {

enum Colour { Red = 1, Amber = 2, Cyan = 3, Green = 4, White = 5, Magenta = 6, Black = 7 };

// Whole part of a value for an int field; values beyond an int's range are held at its ends.
int Cut(double value)
{
    // This test comes first because NaN and infinity have no int to become; they give 0. A finite
    // 1e12 is held at 2000000000, which a 32-bit int can still take, so the cast stays defined.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(LimitValue(-2.0e9, value, 2.0e9));
}

} // namespace

StatusLines::StatusLines() = default;
StatusLines::~StatusLines() = default;

void StatusLines::Initialise(BaseDisplay* canvas)
{
    for (int i = 0; i < kLines; ++i) {
        m_lines[i].SetCharacterCount(25);
        DisplayBoxRecord box;
        box.width = 62.0;
        box.height = 0.0;
        box.left = 2.0;
        box.top = 4.0 * i + 2.0;
        box.scale = canvas != nullptr ? canvas->GetScale() : 0.0;
        box.originX = 892;
        box.originY = 12;
        box.canvas = canvas;
        m_lines[i].InitialiseBox(box);
        m_lines[i].SetErase(0);
    }
    m_initialised = canvas != nullptr;
    m_canvas = canvas;
    m_drawnValid = false;
}

const char* StatusLines::PhaseOfFlightName(int phase)
{
    static const char* const kNames[] = {"-N/A-",   "PREFLIGHT", "TAKEOFF", "CLIMB", "CRUISE",
                                         "DESCENT", "APPROACH",  "G/A",     "DONE"};
    // The phase is the index into kNames, so a value outside the enum's range is turned away
    // first.
    if (phase < ToUnderlying(FmgsPof::Undetermined) || phase > ToUnderlying(FmgsPof::Done))
        return "----";
    return kNames[phase];
}

void StatusLines::FormatUtcTime(const SimBlock& sim, char* out, int size)
{
    FormatUtcTime(sim.Get(UniversalTime), out, size);
}

// Only the time of day is shown: 3661 gives TIME:01:01:01, and 90000, an hour into the second day,
// gives TIME:01:00:00. gmtime_r writes into the local utc, so calls share no buffer.
void StatusLines::FormatUtcTime(int32_t seconds, char* out, int size)
{
    const time_t t = static_cast<time_t>(seconds);
    struct tm utc {};
    if (gmtime_r(&t, &utc) == nullptr) {
        FormatText(out, size, "TIME:--:--:--");
        return;
    }
    FormatText(out, size, "TIME:%02d:%02d:%02d", utc.tm_hour, utc.tm_min, utc.tm_sec);
}

void StatusLines::Set(int line, const char* text, int colour) const
{
    EcamLineRecord& r = m_records[line];
    CopyText(r.text, text, sizeof r.text);
    r.attributes = 0;
    r.spare[0] = r.spare[1] = r.spare[2] = 0;
    r.colourCode = colour;
}

bool StatusLines::Capture(const SimBlock& sim, const StatusLineInputs& in)
{
    if (in.shutDown || in.simulatedTime < 5.0) {
        m_shown = false;
        return false;
    }
    Values& v = m_values;
    // This copies flapLeverText as a pointer only, and Format may read it after Capture has
    // returned, so the text must outlive the call.
    v.in = in;
    v.altitude = sim.Get(Altitude);
    v.verticalVelocity = sim.Get(VerticalVelocity);
    v.indicatedAirspeed = sim.Get(IndicatedAirspeed);
    v.mach = sim.Get(MachNumber);
    v.heading = sim.Get(Heading);
    v.latitude = sim.Get(Latitude);
    v.longitude = sim.Get(Longitude);
    v.universalTime = sim.Get(UniversalTime);
    // The FMGS phase that the phase of flight keeps: the word the line was
    // once read from (72440) has no writer, and showed -N/A- the whole flight.
    v.phase = sim.Get(FmgsPhase);
    v.targetSpeedMetresPerSecond = sim.Get(FcuTargetSpeedMetresPerSecond);
    v.targetMachX1000 = sim.Get(FcuTargetMachX1000);
    v.targetAltitudeHundredsOfFeet = sim.Get(FcuTargetAltitudeHundredsOfFeet);
    v.gearLeverUp = sim.Get(GearLeverUp) != 0;
    v.heightAboveTerrain = sim.Get(HeightAboveTerrain);
    v.simulationMode = sim.Get(SimulationMode);
    v.positionFrozen = sim.Get(PositionFreeze) != 0;
    v.timeAcceleration = sim.Get(TimeAcceleration);
    v.kilograms = sim.Get(OptUnitsKg) != 0;
    v.stabiliser = sim.Get(StabiliserPosition);
    m_shown = true;
    m_formatted = false;
    return true;
}

void StatusLines::Format() const
{
    if (m_formatted || !m_shown)
        return;
    m_formatted = true;
    const Values& v = m_values;
    const StatusLineInputs& in = v.in;
    char text[kTextSize];
    char part[32];

    const int altitude = Cut(v.altitude * kFeetPerMetre);
    // The sign is turned because the block's velocity counts downwards as positive: -5 m/s becomes
    // about +984 feet a minute. The limit keeps the number to four digits.
    const int vs = LimitInt(-9999, Cut(-v.verticalVelocity * kFeetPerMetre * 60.0), 9999);
    FormatText(text, sizeof text, "ALT :%5d %+4d", altitude, vs);
    Set(0, text, Green);

    FormatText(text, sizeof text, "IAS :% 3d/%4.2f", Cut(v.indicatedAirspeed * kKnotsPerMetrePerSecond), v.mach);
    Set(1, text, Green);

    FormatText(text, sizeof text, "HDG :% 3d", Cut(v.heading));
    Set(2, text, Green);

    FormatText(text, sizeof text, "LAT :%s", FormatDegreesDms(part, v.latitude, 0));
    Set(3, text, Green);
    FormatText(text, sizeof text, "LNG :%s", FormatDegreesDms(part, v.longitude, 1));
    Set(4, text, Green);

    FormatUtcTime(v.universalTime, text, sizeof text);
    Set(5, text, Green);

    FormatText(text, sizeof text, "POF :%s", PhaseOfFlightName(v.phase));
    Set(6, text, Green);

    // A speed target wins over a Mach target. With speed 0 and Mach 780 the part reads 0.780;
    // since Mach counts only above 100, the three places need no leading zeros. With neither,
    // nothing follows the slash.
    if (v.targetSpeedMetresPerSecond >= 1)
        FormatText(part, sizeof part, "%03d", Cut(v.targetSpeedMetresPerSecond * kKnotsPerMetrePerSecond));
    else if (v.targetMachX1000 > 100)
        FormatText(part, sizeof part, "0.%3d", v.targetMachX1000);
    else
        part[0] = '\0';
    FormatText(text, sizeof text, "TGT :%d/%s", FeetOfHundredsOfFeet(v.targetAltitudeHundredsOfFeet), part);
    Set(7, text, Green);

    // The order is the priority: the gear warning hides a hold, and a hold hides a route
    // discontinuity. At exactly -100 feet a minute there is no gear warning.
    if (v.gearLeverUp && v.heightAboveTerrain < 243.84 && vs < -100)
        Set(8, "LANDING GEAR", Red);
    else if (in.inHold)
        Set(8, in.holdExitArmed ? "HOLD EXIT ARMED" : "IN HOLDING PATERN", in.holdExitArmed ? Amber : Magenta);
    else if (in.routeDiscontinuity)
        Set(8, "ROUTE DISC EXISTS", Amber);
    else
        Set(8, "_________________", Black);

    const int trim = in.trimProgressPercent;
    // Mode 1 shows the first condition that holds, from paused down to the greyed Save button.
    // Modes 2 to 6 show the trim progress instead, with the percent sign before the number, as in
    // % 45.
    switch (v.simulationMode) {
    case 1:
        if (in.paused)
            Set(9, "FROZEN", Red);
        else if (v.positionFrozen)
            Set(9, "POSITION FROZEN", Red);
        else if (in.speedBrake)
            Set(9, "SPD BRAKE", Amber);
        else if (in.saveGreyed)
            Set(9, kSaveGreyedText, White);
        else
            Set(9, " ", Red);
        break;
    case 2:
        FormatText(text, sizeof text, "TRIMMING LIFT     %% %d", trim);
        Set(9, text, Red);
        break;
    case 3:
        FormatText(text, sizeof text, "TRIMMING CM       %% %d", trim);
        Set(9, text, Red);
        break;
    case 4:
        FormatText(text, sizeof text, "TRIMMING THRUST   %% %d", trim);
        Set(9, text, Red);
        break;
    case 5:
        FormatText(text, sizeof text, "TRIM COMPLETE     %% %d", trim);
        Set(9, text, Red);
        break;
    case 6:
        FormatText(text, sizeof text, "RESETTING ON GRND %% %d", trim);
        Set(9, text, Red);
        break;
    default: Set(9, " ", Red); break; // an unknown mode shows as a blank line
    }
    if (v.timeAcceleration > 1.0)
        Set(9, "SPD UP x 5", Amber);

    double fuel = in.fuelOnBoardKg / 1000.0;
    if (!v.kilograms)
        fuel *= kPoundsPerKilogram;
    // Below 1.0 the line turns red, and while blinkPhase is set blanks take the place of the whole
    // text, EPR included. A figure of 1.5 is amber and steady.
    const int fuelColour = fuel < 1.0 ? Red : fuel < 2.0 ? Amber : Cyan;
    if (fuel < 1.0 && in.blinkPhase)
        CopyText(text, "                  ", sizeof text);
    else
        FormatText(text, sizeof text, "FOB   :%5.2f  EPR :%5.3f", fuel, in.engine1Epr);
    Set(10, text, fuelColour);

    FormatText(text, sizeof text, "Flaps :%s  Stab :%4.1f ", in.flapLeverText != nullptr ? in.flapLeverText : "",
               v.stabiliser);
    Set(11, text, Cyan);
}

bool StatusLines::Fill(const SimBlock& sim, const StatusLineInputs& in)
{
    if (!Capture(sim, in))
        return false;
    Format();
    return true;
}

bool StatusLines::Draw()
{
    m_lastDrawn = false;
    if (!m_shown)
        return false;
    Format();
    if (!m_initialised)
        return true;
    // The lines draw nothing but their records: the same records into the
    // same target draw the same pixels.
    InputPrint print;
    print.Add(m_records, sizeof m_records);
    // The device context is part of the print so that a new target is drawn even when the texts
    // are unchanged. Drawing over the lines in the same target does not alter the print;
    // ForgetDrawn is there for that.
    print.Add(reinterpret_cast<uintptr_t>(m_canvas->GetDeviceContext()));
    if (m_skipUnchanged && m_drawnValid && print.Value() == m_drawnPrint)
        return true;
    for (int i = 0; i < kLines; ++i)
        m_lines[i].Draw(m_records[i]);
    m_drawnValid = m_skipUnchanged;
    m_drawnPrint = print.Value();
    m_lastDrawn = true;
    return true;
}

bool StatusLines::Update(const SimBlock& sim, const StatusLineInputs& in)
{
    return Capture(sim, in) && Draw();
}

} // namespace kestro
