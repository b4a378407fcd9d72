// The computer's part of a scenario file: its file name and both flight plans written and restored.
#include <cmath>
#include <cstring>

#include "flightplan/PilotWaypointNumbers.h"
#include "fmgc/DualFmc.h"
#include "foundation/SettingsFile.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr int kNameSize = 10; // a waypoint name in the file name: 9 characters
// A restored plan waits at most four seconds (120 of the computer's frames)
// for the inputs to show the aircraft where the lesson put it: its position,
// and its altitude within the few hundred feet the air data's altitude may
// differ from the aircraft's own by the day's pressure.
constexpr int kRestoreSettleFrames = 120;
constexpr double kRestoreSettledDegrees = 0.05;
constexpr double kRestoreSettledMetres = 300.0;
// Kinds of the pilot-defined waypoints' counters.
constexpr int kLlKind = 0;
constexpr int kPbdKind = 1;
constexpr int kPdxKind = 3;
constexpr int kPdKind = 4;

// Only letters, digits, "_" and "-" reach a file name, so that no part of it
// can climb out of the folder or name a device; "/" of a latitude/longitude
// point becomes "O", anything else "_".
void SafeFilePart(char* out, int size, const char* text)
{
    int n = 0;
    for (const char* p = text ? text : ""; *p && n < size - 1; ++p) {
        const char c = *p;
        const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        out[n++] = letterOrDigit || c == '_' || c == '-' ? c : c == '/' ? 'O' : '_';
    }
    out[n] = '\0';
}

PilotWaypointCounters CurrentCounters()
{
    PilotWaypointCounters c;
    c.Ll = PilotWaypointNumbers::Get(kLlKind);
    c.Pbd = PilotWaypointNumbers::Get(kPbdKind);
    c.Pd = PilotWaypointNumbers::Get(kPdKind);
    c.Pdx = PilotWaypointNumbers::Get(kPdxKind);
    return c;
}

void RestoreCounters(const PilotWaypointCounters& c)
{
    // The counters' order: LL, PBD, PDX, PD and a fifth kind the file does not hold.
    const int counters[PilotWaypointNumbers::kKinds] = {c.Ll, c.Pbd, c.Pdx, c.Pd, 0};
    PilotWaypointNumbers::Set(counters);
}

} // namespace

const char* CDualFmc::PhaseText(int phase)
{
    static const char* const kTexts[] = {"UNKNOWN", "PREFLT", "TO", "CLB", "CRZ", "DES", "APP", "GA", "DONE"};
    // The phase is a block value other programs write: anything else is unknown.
    return phase >= 0 && phase < static_cast<int>(sizeof kTexts / sizeof kTexts[0]) ? kTexts[phase] : "UNKNOWN";
}

void CDualFmc::GetSaveFileName(char* out, int size)
{
    if (!out || size <= 0)
        return;
    char origin[sizeof m_active.OriginIcao];
    char destination[sizeof m_active.DestinationIcao];
    SafeFilePart(origin, sizeof origin, m_active.OriginIcao);
    SafeFilePart(destination, sizeof destination, m_active.DestinationIcao);
    char name[kNameSize] = "X";
    waypoint first{};
    if (m_activeRoute.GetWayPointData(1, first)) {
        char raw[sizeof first.Name + 1] = {};
        std::memcpy(raw, first.Name, sizeof first.Name);
        SafeFilePart(name, sizeof name, raw);
        if (!*name)
            CopyText(name, "X", sizeof name);
    }
    const int phase = m_sim ? m_sim->Get(FmgsPhase) : ToUnderlying(FmgsPof::Undetermined);
    FormatText(out, size, "%s_%s_%s_%s_%d.zelkf", origin, destination, PhaseText(phase), name, m_frameCounter);
}

void CDualFmc::SaveFlightPlans(SettingsFileClass* file)
{
    if (!file)
        return;
    const PilotWaypointCounters counters = CurrentCounters();
    file->WriteToSettingsFile(" \n");
    file->WriteToSettingsFile("[FMGS_ACT]\n");
    m_activeRoute.SaveRouteState(file, counters);
    file->WriteToSettingsFile(" \n");
    file->WriteToSettingsFile("[FMGS_SEC]\n");
    m_secondaryRoute.SaveRouteState(file, counters);
}

void CDualFmc::RestorePerformance(CPerformanceManager& performance, FmcSharedData& shared)
{
    shared.BlockFuel = shared.FuelOnBoard;
    performance.SetZfw(m_active.ZfwEntry);
    performance.FlagWeightChange();
    performance.SetFuelOnBoard(shared.FuelOnBoard / 1000.0);
    performance.CheckFuelPredictions();
    performance.UpdateFuelPredictions();
    performance.RefreshWeights();
    performance.ComputeApproachSpeeds();
}

void CDualFmc::RestoreFlightPlans(SettingsFileClass* file)
{
    if (!file)
        return;
    FullReset();
    // Both plans are emptied: the secondary one is not part of the reset.
    m_activeRoute.ClearFlightPlan();
    m_secondaryRoute.ClearFlightPlan();
    m_active.HelpBuffer = m_savedHelp;
    m_secondary.HelpBuffer = m_savedHelp;
    PilotWaypointCounters counters;
    m_activeRoute.RestoreRouteState(file, "FMGS_ACT", &counters);
    RestoreCounters(counters);
    RestorePerformance(m_activePerformance, m_active);
    m_secondaryRoute.RestoreRouteState(file, "FMGS_SEC", &counters);
    RestoreCounters(counters);
    RestorePerformance(m_secondaryPerformance, m_secondary);
    for (auto& mcdu : m_mcdu) {
        mcdu->SetCurrentPage(McduPageId::kSecFlightPlan);
        mcdu->SetCurrentPage(McduPageId::kFlightPlan);
    }
    // The trainer moves the aircraft to the lesson's place as it loads; the
    // inputs follow it a few frames later. Until they do, the plans wait as
    // they were read (their distance to the destination unknown, not one
    // from where the aircraft was before), and then are made again around it.
    m_restoreSettleFrames = kRestoreSettleFrames;
    m_active.DistanceToDestination = -1.0;
    m_secondary.DistanceToDestination = -1.0;
}

bool CDualFmc::RestoreSettled()
{
    if (m_restoreSettleFrames <= 0)
        return true;
    const FmsInputBlock& in = m_active.FmsInputs;
    const bool there = std::fabs(in.PresentLatitude - m_sim->Get(Latitude)) < kRestoreSettledDegrees &&
                       std::fabs(in.PresentLongitude - m_sim->Get(Longitude)) < kRestoreSettledDegrees &&
                       std::fabs(in.Altitude - m_sim->Get(Altitude)) < kRestoreSettledMetres;
    if (!there && --m_restoreSettleFrames > 0)
        return false;
    m_restoreSettleFrames = 0;
    m_activeRoute.UpdateAllWayPoints();
    m_secondaryRoute.UpdateAllWayPoints();
    m_activePerformance.PlanRestored();
    m_secondaryPerformance.PlanRestored();
    return true;
}
