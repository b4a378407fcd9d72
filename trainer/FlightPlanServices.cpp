/*
 * Answers reposition and scenario-file requests by translating them into calls on the dual flight
 * management computer. DualFmcServices borrows the computer and tests the pointer in each method,
 * so without one the answers are false, zero or no action. Reposition data is copied into plain
 * structures, with stored speeds turned into true airspeeds on the way. Scenario names are built
 * from the active plan's airports and phase.
 */
#include "trainer/FlightPlanServices.h"

#include <cctype>

#include "environment/Atmosphere.h"
#include "flightplan/WayPoint.h"
#include "fmgc/DualFmc.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"
#include "navdb/NavFcns.h"

// Works in place and keeps the length, so "AB/C.1" becomes "AB_C_1". A null pointer is accepted.
void MakeSafeFileNamePart(char* text)
{
    for (char* c = text; c && *c; ++c) {
        // std::isalnum is undefined for negative values other than EOF, which a plain char above
        // 127 can be; hence the cast.
        const unsigned char u = static_cast<unsigned char>(*c);
        if (!std::isalnum(u) && *c != '-' && *c != '_')
            *c = '_';
    }
}

// Leaves an empty string behind, so a caller that prints the buffer despite the false result does
// not read uninitialised characters.
bool FlightPlanServices::MakeScenarioFileName(char* buffer, int size)
{
    if (buffer && size > 0)
        buffer[0] = '\0';
    return false;
}

namespace {
// A T/D repositions to the waypoint before it, so it must lie beyond the TO
// waypoint (slot 1), which is already being flown to.
constexpr int kFirstTopOfDescentSlot = 2;
// A T/C repositions to just after itself: as the TO waypoint it is still
// ahead, and the flight plan does have one.
constexpr int kFirstTopOfClimbSlot = 1;

// A stored target speed as a true airspeed: a value below 1 is a Mach number.
double TrueAirspeedOf(double stored, double altitude)
{
    CAtmosphere atmosphere;
    return stored < 1.0 ? atmosphere.MachToTas(stored, altitude) : stored;
}
} // namespace

// Slot 1 is enough here, whereas HasTopOfDescent needs slot 2 or later.
bool DualFmcServices::HasTopOfClimb()
{
    return m_fmc && m_fmc->GetTopOfClimbSlot() >= kFirstTopOfClimbSlot;
}

bool DualFmcServices::HasTopOfDescent()
{
    return m_fmc && m_fmc->GetTopOfDescentSlot() >= kFirstTopOfDescentSlot;
}

// The target is written only on success and its name is left untouched. HasTopOfDescent is asked
// first, so a T/D in slot 1 is refused even if the computer has data for it.
bool DualFmcServices::GetTodRepositionData(RepositionTarget& target)
{
    TopOfDescentData data{};
    if (!m_fmc || !HasTopOfDescent() || !m_fmc->GetTopOfDescentData(data))
        return false;
    target.latitude = data.Latitude;
    target.longitude = data.Longitude;
    target.heading = data.Course;
    target.altitude = data.Altitude;
    target.speed = TrueAirspeedOf(data.TrueAirspeed, data.Altitude);
    return true;
}

int DualFmcServices::GetCruiseWaypoints(CruiseWaypoint* out, int max)
{
    if (!m_fmc || !out)
        return 0;
    int found = 0;
    const int n = m_fmc->GetNumberOfActiveWayPoints();
    // Skipped waypoints use up no output entry: with max 2 and cruise points at 3, 5 and 6, the
    // points 3 and 5 are returned.
    for (int i = 0; i < n && found < max; ++i) {
        CWayPoint* w = m_fmc->GetActiveWayPoint(i);
        if (!w || w->GetPhase() != POF_CRUISE || w->IsPerfPseudoType())
            continue;
        CruiseWaypoint& c = out[found++];
        // Resets the caller's entry, so nothing from an earlier use of the array remains.
        c = CruiseWaypoint{};
        c.target.latitude = w->GetLatitude();
        c.target.longitude = w->GetLongitude();
        c.target.heading = NormaliseAngle360(w->GetCourse());
        c.target.altitude = w->GetTgtAlt();
        CopyText(c.target.name, w->GetName(), sizeof c.target.name);
        // The plan keeps a Mach target as its true airspeed; only a bare value below 1 is a Mach number.
        c.targetSpeed = w->GetTgtVtasRaw();
        c.machTarget = c.targetSpeed < 1.0;
        c.indicatedSpeed = w->GetTgtIas();
        // Needs targetSpeed and the altitude, both set above. targetSpeed itself keeps the stored
        // value, so the caller can still see a Mach number.
        c.target.speed = TrueAirspeedOf(c.targetSpeed, c.target.altitude);
    }
    return found;
}

bool DualFmcServices::JumpTo(const char* name)
{
    return m_fmc && m_fmc->JumpTo(name);
}

bool DualFmcServices::JumpToTod()
{
    return m_fmc && m_fmc->JumpToTod();
}

bool DualFmcServices::JumpToApproach(const RepositionTarget& target)
{
    return m_fmc &&
           m_fmc->JumpToApproach(target.latitude, target.longitude, target.altitude, target.heading, target.speed);
}

double DualFmcServices::GetZeroFuelWeight()
{
    return m_fmc ? m_fmc->GetZfwForReposition() : 0.0;
}

void DualFmcServices::SetRepositionFlag(int flag)
{
    if (m_fmc)
        m_fmc->SetRepositionFlag(flag);
}

void DualFmcServices::SetFmgsPhase(FmgsPof phase)
{
    if (m_fmc)
        m_fmc->SetPhaseOfFlight(ToUnderlying(phase));
}

double DualFmcServices::GetFuelOnBoard()
{
    return m_fmc ? m_fmc->GetFuelOnBoard() : 0.0;
}

// For LFPG to EGLL in phase 3 the name is "Kestro_LFPG_EGLL_A320_3.zelkf"; an empty airport is
// written as NONE.
bool DualFmcServices::MakeScenarioFileName(char* buffer, int size)
{
    if (!buffer || size <= 0 || !m_fmc)
        return false;
    const FmcSharedData& data = m_fmc->GetActiveData();
    char origin[8], destination[8];
    CopyText(origin, data.OriginIcao[0] ? data.OriginIcao : "NONE", sizeof origin);
    CopyText(destination, data.DestinationIcao[0] ? data.DestinationIcao : "NONE", sizeof destination);
    // Cleans the local copies, so the airports in the active plan stay as they were entered.
    MakeSafeFileNamePart(origin);
    MakeSafeFileNamePart(destination);
    FormatText(buffer, size, "%s_%s_%s_%s_%d.zelkf", "Kestro", origin, destination, "A320",
               m_fmc->GetActiveData().FmsInputs.PhaseOfFlight);
    return true;
}

// True means that a computer and a file were there to work with; it carries no result from the
// computer.
bool DualFmcServices::SaveFmgsSections(SettingsFileClass* file)
{
    if (!m_fmc || !file)
        return false;
    m_fmc->SaveFlightPlans(file);
    return true;
}

bool DualFmcServices::LoadFmgsSections(SettingsFileClass* file)
{
    if (!m_fmc || !file)
        return false;
    m_fmc->RestoreFlightPlans(file);
    return true;
}
