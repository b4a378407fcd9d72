// The performance manager's shared state: binding, the aircraft family, messages and the predicted waypoints.
#include "performance/PerformanceContext.h"

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

// Holds the state that the prediction code shares and answers its questions about the plan's
// waypoints. Bind supplies the route and records, and one of the two family setters fills the
// speed limits and fuel flow figures. Without the pointer they need, the functions that reach the
// plan or the records return zero, false or the undetermined phase, or do nothing. The constraint
// tests sort a waypoint by its constraint kind, and some also read the previous kind when the
// current one is CSTR_UNABLE. The performance message is a single slot, read once.
constexpr double kDefaultConstraintAltitude = 304.8; // m (1000 ft)

// Speeds are in knots here and become m/s when a family is selected: 350 kt is stored as about 180
// m/s. Mach numbers are copied unchanged.
struct FamilyConstants {
    double Mmo;
    double VmoKnots;
    double FixedSpeedKnots;
    double CrossoverAltitude; // m
    double VmoInUseKnots;
    double MmoInUse;
};
constexpr FamilyConstants kWideBodyConstants{0.86, 330.0, 225.0, 7620.0, 320.0, 0.84};
constexpr FamilyConstants kA320Constants{0.82, 350.0, 225.0, 7620.0, 340.0, 0.80};

// CSTR_SPD_ONLY falls to the default, so a waypoint with just a speed never supplies an altitude.
// CSTR_UNABLE still counts as having one.
bool HasAltitude(int kind)
{
    switch (kind) {
    case CSTR_ABOVE:
    case CSTR_AT:
    case CSTR_BELOW:
    case CSTR_UNABLE:
    case CSTR_SPD_ABOVE:
    case CSTR_SPD_AT:
    case CSTR_SPD_BELOW: return true;
    default: return false;
    }
}
} // namespace

// The pointers are kept, not owned, and may be null. IsBound needs all three, while some methods
// here check just the one they use.
void PerformanceContext::Bind(const PerformanceBinding& binding)
{
    m_route = binding.RouteManager;
    m_routePerf = binding.RoutePerf;
    m_shared = binding.Shared;
}

void PerformanceContext::SetWideBodyConstants()
{
    m_a320 = false;
    m_mmo = kWideBodyConstants.Mmo;
    m_vmo = kWideBodyConstants.VmoKnots * kMetresPerSecondPerKnot;
    m_fixedSpeed = kWideBodyConstants.FixedSpeedKnots * kMetresPerSecondPerKnot;
    m_crossoverAltitude = kWideBodyConstants.CrossoverAltitude;
    m_vmoInUse = kWideBodyConstants.VmoInUseKnots * kMetresPerSecondPerKnot;
    m_mmoInUse = kWideBodyConstants.MmoInUse;
    // The values follow the field order of FuelFlowCoefficients: nine percentages, then the scale.
    // Reordering that struct would shift them without a compile error.
    m_flow = {100.0, 100.0, 60.0, 60.0, 85.0, 54.0, 21.0, 66.0, 20.0, 7.0};
}

void PerformanceContext::SetA320Constants()
{
    m_a320 = true;
    m_mmo = kA320Constants.Mmo;
    m_vmo = kA320Constants.VmoKnots * kMetresPerSecondPerKnot;
    m_fixedSpeed = kA320Constants.FixedSpeedKnots * kMetresPerSecondPerKnot;
    m_crossoverAltitude = kA320Constants.CrossoverAltitude;
    m_vmoInUse = kA320Constants.VmoInUseKnots * kMetresPerSecondPerKnot;
    m_mmoInUse = kA320Constants.MmoInUse;
    m_flow = {100.0, 100.0, 60.0, 60.0, 65.0, 55.0, 15.0, 66.0, 20.0, 58.0};
}

int PerformanceContext::Phase() const
{
    return m_shared ? m_shared->FmsInputs.PhaseOfFlight : ToUnderlying(FmgsPof::Undetermined);
}

// A new message replaces one not yet read, because there is no queue.
void PerformanceContext::SetPerfMessage(const char* text, int code)
{
    CopyText(m_perfMessage, text, sizeof m_perfMessage);
    m_perfMessageCode = code;
    m_perfMessagePending = true;
}

// The first read after a message is set copies it and returns true. Later reads return false and
// leave the buffer alone, but still deliver the last code. With no usable buffer the code is not
// written and the message stays pending.
bool PerformanceContext::GetPerfMessage(char* buffer, int size, int& code)
{
    if (size <= 0 || !buffer)
        return false;
    bool copied = false;
    if (m_perfMessagePending) {
        CopyText(buffer, m_perfMessage, size);
        m_perfMessagePending = false;
        copied = true;
    }
    code = m_perfMessageCode;
    return copied;
}

void PerformanceContext::SetHelpMessage(const char* text)
{
    if (!text || !m_shared || !m_shared->HelpBuffer)
        return;
    CopyText(m_shared->HelpBuffer->Text, text, sizeof m_shared->HelpBuffer->Text);
    m_shared->HelpBuffer->NewText = true;
}

bool PerformanceContext::IsPredictionEnd(int type) const
{
    switch (type) {
    case DISC_WAYPOINT:
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT: return true;
    default: return false;
    }
}

// The slot of the first end point equals the number of waypoints before it: a discontinuity in
// slot 7 of 12 gives 7. Null slots are passed over but still counted.
int PerformanceContext::GetPredictedWaypointCount()
{
    if (!m_route)
        return 0;
    const int n = m_route->GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        const CWayPoint* wpt = m_route->GetWayPoint(i);
        if (wpt && IsPredictionEnd(wpt->GetType()))
            return i;
    }
    return n;
}

// Looks at firstSlot, then at the slots after it up to but not including endSlot: 3 and 6 test
// slots 3, 4 and 5. A missing first waypoint gives 0, whereas a search that finds nothing gives
// 304.8 m.
double PerformanceContext::GetNextConstraintAltitude(int firstSlot, int endSlot)
{
    if (!m_route)
        return 0.0;
    const CWayPoint* first = m_route->GetWayPoint(firstSlot);
    if (!first)
        return 0.0;
    if (HasAltitude(first->GetAltConstraintType()))
        return first->GetTgtAlt();
    for (int i = firstSlot + 1; i < endSlot; ++i) {
        const CWayPoint* wpt = m_route->GetWayPoint(i);
        if (wpt && HasAltitude(wpt->GetAltConstraintType()))
            return wpt->GetTgtAlt();
    }
    return kDefaultConstraintAltitude;
}

void PerformanceContext::SetPredictedAltitude(CWayPoint* wpt, double altitude)
{
    if (wpt)
        wpt->SetTgtAltWithinCstr(altitude);
}

bool PerformanceContext::IsSpeedConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    return k == CSTR_SPD_ABOVE || k == CSTR_SPD_AT || k == CSTR_SPD_BELOW || k == CSTR_SPD_ONLY;
}

bool PerformanceContext::HasAltitudeConstraint(const CWayPoint* wpt)
{
    return wpt && HasAltitude(wpt->GetAltConstraintType());
}

bool PerformanceContext::IsLowerLimitConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    return k == CSTR_ABOVE || k == CSTR_AT || k == CSTR_SPD_ABOVE || k == CSTR_SPD_AT;
}

// An at-constraint is both an upper and a lower limit. CSTR_UNABLE counts as an upper limit only,
// whatever kind it had before.
bool PerformanceContext::IsUpperLimitConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    return k == CSTR_AT || k == CSTR_BELOW || k == CSTR_UNABLE || k == CSTR_SPD_AT || k == CSTR_SPD_BELOW;
}

bool PerformanceContext::IsApproachPoint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int type = wpt->GetType();
    return type == ILS_DECEL_WAYPOINT || type == ILS_INCPT_WAYPOINT || type == END_RWY_WAYPOINT;
}

bool PerformanceContext::IsOnTheApproachInTheClimb() const
{
    // IsBound comes first because the route is dereferenced at the end of the condition.
    return IsBound() && Phase() == ToUnderlying(FmgsPof::Climb) && IsApproachPoint(m_route->GetWayPoint(1));
}

// The waypoint must not be null. A window of 3048 m is returned as it is, while 100000 m or more
// means no window and gives the target altitude.
double PerformanceContext::ConstraintAltitude(const CWayPoint* wpt)
{
    constexpr double kNoWindow = 100000.0; // m, above any altitude a window holds
    const double window = wpt->GetAltWindow();
    return window < kNoWindow ? window : wpt->GetTgtAlt();
}

// An at-constraint marked CSTR_UNABLE still counts, since its former kind is kept as the previous
// type.
bool PerformanceContext::IsAtConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    const int p = wpt->GetPrevAltConstraintType();
    return k == CSTR_AT || k == CSTR_SPD_AT || (k == CSTR_UNABLE && (p == CSTR_AT || p == CSTR_SPD_AT));
}

bool PerformanceContext::IsAboveConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    const int p = wpt->GetPrevAltConstraintType();
    return k == CSTR_ABOVE || k == CSTR_SPD_ABOVE || (k == CSTR_UNABLE && (p == CSTR_AT || p == CSTR_SPD_AT));
}

// Differs from IsLowerLimitConstraint for CSTR_UNABLE: with CSTR_ABOVE as the previous kind the
// answer is true here and false there.
bool PerformanceContext::IsAtOrAboveConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    const int p = wpt->GetPrevAltConstraintType();
    auto lower = [](int kind) {
        return kind == CSTR_ABOVE || kind == CSTR_AT || kind == CSTR_SPD_ABOVE || kind == CSTR_SPD_AT;
    };
    return lower(k) || (k == CSTR_UNABLE && lower(p));
}
