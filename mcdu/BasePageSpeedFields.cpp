// Base page: speed, Mach, flight-level and altitude texts of the MCDU fields.
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"

namespace {
constexpr double kFeetPerMetre = 3.280839895;
constexpr double kKnotsPerMetrePerSecond = 1.94384;
constexpr double kMachAltitude = 7620.00000003048; // 25000 ft
} // namespace

// The result points into m_speedText, so the next call overwrites it; a caller that needs two
// texts must copy the first.
const char* CMcduBasePage::FormatSpeedOrMach(double value, double altitude)
{
    // One argument serves both units: a value strictly between 0 and 1 is a Mach number, while
    // zero, negatives and 1 or more are a speed in metres per second.
    const bool isMach = value > 0.0 && value < 1.0;
    char text[25];
    // The altitude picks the display, whatever unit came in: knots below 25000 ft, Mach from there
    // up. The value is converted only where the two differ.
    if (altitude < kMachAltitude) {
        const double tas = isMach ? m_atmosphere.MachToTas(value, altitude) : value;
        const double cas = m_atmosphere.ConvertSpeed(tas, altitude);
        FormatText(text, sizeof text, "%-3d", static_cast<int>((cas + 0.5) * kKnotsPerMetrePerSecond));
    } else {
        const double mach = isMach ? value : m_atmosphere.TasToMach(value, altitude);
        // The hundredths are cut, not rounded: Mach 0.785 gives 78.5, then 78, and shows as .78.
        FormatText(text, sizeof text, ".%2d", static_cast<int>(mach * 100.0));
    }
    CopyText(m_speedText, text, sizeof m_speedText);
    return m_speedText;
}

void CMcduBasePage::FormatFlightLevel(char* buf, int size, double metres)
{
    // Cuts to whole hundreds of feet: 10000 m is 32808.4 ft and gives FL328.
    FormatText(buf, size, "FL%03d", static_cast<int>(metres * kFeetPerMetre / 100.0));
}

char* CMcduBasePage::FormatAltitudeAgainst(char* buf, int size, double metres, double threshold)
{
    const double feet = metres * kFeetPerMetre;
    // Both sides are in metres. An altitude exactly at the threshold is still shown in feet.
    if (metres > threshold) {
        char text[25];
        FormatText(text, sizeof text, "FL%03d", static_cast<int>((feet + 0.5) / 100.0));
        // Six bytes hold FL, three digits and the terminator, so the level takes no more than that
        // even in a larger buffer.
        CopyText(buf, text, size < 6 ? size : 6);
    } else {
        FormatFeet(buf, size, static_cast<int>(feet + 0.5));
    }
    return buf;
}

char* CMcduBasePage::FormatAltitude(char* buf, int size, double metres)
{
    // Without shared data the threshold is 0, so whatever lies above zero is shown as a flight
    // level.
    return FormatAltitudeAgainst(buf, size, metres, m_fmcSharedData ? m_fmcSharedData->TransitionAltitude : 0.0);
}

void CMcduBasePage::FormatFeet(char* buf, int size, int feet)
{
    if (!buf || size < 1)
        return;
    // Ten-thousands to tens, each held to 0..9 (what a place cannot hold is
    // dropped), leading zeros blank, the ones always '0'.
    char text[6];
    // A negative altitude is shown as zero, which comes out as four blanks and a 0.
    int rest = feet < 0 ? 0 : feet;
    const int places[4] = {10000, 1000, 100, 10};
    bool leading = true;
    for (int i = 0; i < 4; ++i) {
        // 987 gives digits 0, 0, 9, 8 and the text "  980". 100000 gives 10 in the first place, is
        // held to 9, and the remainder overfills the later places too, ending as 99990.
        int digit = rest / places[i];
        if (digit > 9)
            digit = 9;
        rest -= digit * places[i];
        // Once a nonzero digit has been met this stays false, so zeros inside a number, as in
        // 10050, are printed.
        leading = leading && digit == 0;
        text[i] = leading ? ' ' : static_cast<char>('0' + digit);
    }
    text[4] = '0';
    text[5] = '\0';
    CopyText(buf, text, size);
}
