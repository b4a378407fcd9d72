#include "mcdu/pages_perf/AccelAlts.h"

#include <algorithm>
#include <cmath>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {
constexpr double kLowestAboveElevation = 121.92;  // m, 400 ft
constexpr double kHighestAboveElevation = 9448.8; // m, 31000 ft
constexpr double kDefaultAboveElevation = 457.2;  // m, 1500 ft
constexpr double kResetAltitude = 457.2;          // m, 1500 ft
constexpr double kElevationChange = 1.0;          // m

// Feet rounded to 10 ft, as line 5 shows them.
int RoundedFeet(double metres)
{
    return static_cast<int>((metres * kFeetPerMetre + 0.5) / 10.0) * 10;
}
} // namespace

CAccelAlts::CAccelAlts(int kind)
    : CPerfBasePage("%Z% CAccelAlts Zelk_P_0010_03 AccelAlts.cpp $Revision: 1.0 $",
                    "%Z% CAccelAlts Zelk_P_0010_03 AccelAlts.h $Revision: 1.0 $"),
      m_kind(kind)
{}

CAccelAlts::~CAccelAlts() = default;

bool CAccelAlts::Initialise(FmcSharedData* shared, bool sec, SimBlock* sim, int side)
{
    if (!shared || !BindPlan(sim, side, shared, nullptr, nullptr, sec)) {
        m_record = Record{};
        return false;
    }
    FmcSharedData& d = *shared;
    // Both branches fill the record in the same order, altitudes first and entered flags after
    // them. The pointers lead into the shared data, which therefore has to outlive this binding.
    if (m_kind == kTakeOff)
        m_record = {&d.ThrRedAltitude, &d.AccAltitude, &d.EoAccAltitude,
                    &d.ThrRedEntered,  &d.AccEntered,  &d.EoAccEntered};
    else
        m_record = {&d.GaThrRedAltitude,          &d.GaAccAltitude,          &d.GaEoAccAltitude,
                    &d.PerfPages.GaThrRedEntered, &d.PerfPages.GaAccEntered, &d.PerfPages.GaEoAccEntered};
    // Starting from zero makes the first Update treat an elevation of more than 1 m as a change,
    // and so set the defaults for that airport.
    m_previousElevation = 0.0;
    return true;
}

void CAccelAlts::ReInitialise()
{
    if (!Bound())
        return;
    *m_record.ThrRed = *m_record.Acc = *m_record.EoAcc = kResetAltitude;
    *m_record.ThrRedEntered = *m_record.AccEntered = *m_record.EoAccEntered = false;
}

void CAccelAlts::Update(bool l5, bool r5, const char* scratchpad)
{
    if (!Bound())
        return;
    const FmcSharedData& d = *m_fmcSharedData;
    // The airport's elevation counts once the city pair is in.
    const bool valid = d.FromTo.Entered;
    // Without a city pair the elevation counts as 0, so removing the pair is a change of elevation
    // too. From 110 m back to 0, the three altitudes go from 567.2 m or whatever was entered to
    // 457.2 m.
    m_elevation = valid ? (m_kind == kTakeOff ? d.OriginElevation : d.DestinationElevation) : 0.0;
    m_lower = m_elevation + kLowestAboveElevation;
    m_upper = m_elevation + kHighestAboveElevation;
    if (std::fabs(m_elevation - m_previousElevation) > kElevationChange)
        *m_record.ThrRed = *m_record.Acc = *m_record.EoAcc = m_elevation + kDefaultAboveElevation;
    m_previousElevation = m_elevation;
    const char* text = scratchpad ? scratchpad : "";
    // Entries are handled after the elevation reset, so one made in the same call is not
    // overwritten by the defaults. A key pressed with an empty scratchpad does nothing.
    if (l5 && text[0])
        EnterThrRedAcc(text);
    if (r5 && text[0])
        EnterEoAcc(text);
    ApplyLimits();
}

// Takes CLR, "/ACC", "THR RED/ACC" or THR RED alone. Text that yields no altitude leaves the value
// it was meant for unchanged.
void CAccelAlts::EnterThrRedAcc(const char* text)
{
    double& thrRed = *m_record.ThrRed;
    double& acc = *m_record.Acc;
    if (CompareIgnoringSpaces(text, "CLR")) {
        // This is a fixed altitude, not a height above the airport. At an elevation of 600 m the
        // lower limit is 721.92 m, and ApplyLimits lifts the 457.2 m to that in the same Update.
        thrRed = acc = kResetAltitude;
        *m_record.ThrRedEntered = *m_record.AccEntered = false;
        return;
    }
    char first[25];
    char second[25];
    double value = 0.0;
    if (text[0] == '/') {
        if (GetSlashField(text, second, sizeof second, 0) && GetAltitudeEntry(second, value)) {
            // The inner clamp applies the airport limits, the outer one keeps ACC from falling
            // below THR RED: 304.8 m with THR RED at 457.2 m becomes 457.2 m. The max keeps the
            // upper bound from dropping below the lower one, which std::clamp does not allow.
            acc = std::clamp(std::clamp(value, m_lower, m_upper), thrRed, std::max(thrRed, m_upper));
            *m_record.AccEntered = true;
        }
        return;
    }
    if (IsSlashPair(text)) {
        if (!GetSlashField(text, first, sizeof first, 0))
            return;
        // The first half is stored before the second is read, because ACC is clamped against the
        // new THR RED. If the first half is no altitude, the second is still tried.
        if (GetAltitudeEntry(first, value)) {
            thrRed = std::clamp(value, m_lower, m_upper);
            *m_record.ThrRedEntered = true;
        }
        if (GetSlashField(text, second, sizeof second, 1) && GetAltitudeEntry(second, value)) {
            acc = std::clamp(std::clamp(value, m_lower, m_upper), thrRed, std::max(thrRed, m_upper));
            *m_record.AccEntered = true;
        }
        return;
    }
    if (!GetAltitudeEntry(text, value))
        return;
    thrRed = std::clamp(value, m_lower, m_upper);
    *m_record.ThrRedEntered = true;
    // THR RED alone can overtake ACC, which is then pulled up to it and marked as entered.
    if (acc < thrRed) {
        acc = thrRed;
        *m_record.AccEntered = true;
    }
}

void CAccelAlts::EnterEoAcc(const char* text)
{
    if (CompareIgnoringSpaces(text, "CLR"))
        return;
    double value = 0.0;
    if (!GetAltitudeEntry(text, value))
        return;
    const double thrRed = *m_record.ThrRed;
    *m_record.EoAcc = std::clamp(std::clamp(value, m_lower, m_upper), thrRed, std::max(thrRed, m_upper));
    *m_record.EoAccEntered = true;
}

void CAccelAlts::ApplyLimits()
{
    double& thrRed = *m_record.ThrRed;
    double& acc = *m_record.Acc;
    double& eoAcc = *m_record.EoAcc;
    if (m_kind == kTakeOff) {
        // An FCU that publishes no altitude yet (0) sets no cap.
        const double fcu = FcuAltitude();
        // With the FCU at 609.6 m, THR RED 700 and ACC 900 both become 609.6. ACC above the FCU
        // altitude does not trigger the cap by itself. The lower limit is applied afterwards and
        // wins over a very low FCU altitude.
        if (fcu > 0.0 && thrRed > fcu)
            thrRed = acc = fcu;
    }
    thrRed = std::max(thrRed, m_lower);
    // Uses THR RED after it has been raised to the lower limit, so ACC is never left below it. The
    // common upper limit further down keeps that order.
    acc = std::max(acc, thrRed);
    acc = std::max(acc, m_lower);
    eoAcc = std::max(eoAcc, m_lower);
    thrRed = std::min(thrRed, m_upper);
    acc = std::min(acc, m_upper);
    eoAcc = std::min(eoAcc, m_upper);
}

void CAccelAlts::ShowThrRedAcc()
{
    if (!Bound())
        return;
    char text[25];
    const int thrRed = RoundedFeet(*m_record.ThrRed);
    const int acc = RoundedFeet(*m_record.Acc);
    // The width of THR RED sets the column where ACC starts: 1500 fills columns 0 to 3 and the
    // slash follows at 4.
    int width = thrRed > 9999 ? 5 : (thrRed > 999 ? 4 : 3);
    if (thrRed > 1)
        FormatText(text, sizeof text, "%d", thrRed);
    else {
        CopyText(text, "---", sizeof text);
        width = 3;
    }
    // The entered flag selects the font: large for a pilot entry, small for a computed value.
    Text(text, kMcduCyan, *m_record.ThrRedEntered, 4, 0);
    if (acc > 1)
        FormatText(text, sizeof text, "/%d", acc);
    else
        CopyText(text, "----", sizeof text);
    Text(text, kMcduCyan, *m_record.AccEntered, 4, width);
}

void CAccelAlts::ShowEoAcc()
{
    if (!Bound())
        return;
    if (IsSec()) {
        Text("           ", kMcduCyan, false, 4, 13, true);
        Text("           ", kMcduAmber, true, 4, 13);
        return;
    }
    const double feet = *m_record.EoAcc * kFeetPerMetre;
    const int rounded = RoundedFeet(*m_record.EoAcc);
    char text[25];
    int column = 21;
    if (static_cast<int>(feet + 0.5) < 1) {
        CopyText(text, "---", sizeof text);
    } else {
        FormatText(text, sizeof text, "%d", rounded);
        // The start column moves with the number of digits so that the value ends at column 23:
        // 1500 starts at 20, 12000 at 19.
        column = rounded > 9999 ? 19 : (rounded > 999 ? 20 : 21);
    }
    Text(text, kMcduCyan, *m_record.EoAccEntered, 4, column);
}
