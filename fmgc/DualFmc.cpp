/*
 * Builds and resets the two flight plans and the two MCDU sides of the computer, and sets the
 * limits that go with the aircraft type. The constructor wires each plan's shared record, route
 * manager and performance manager together and hands pointers to them to the sides, so these
 * members must live as long as the sides use them. Failures along the way are gathered in one flag
 * instead of stopping the construction. Later resets clear the contents of the records and keep
 * the wiring.
 */
#include "fmgc/DualFmc.h"

#include <utility>

#include "flightplan/PilotWaypointNumbers.h"
#include "fmgc_messages/Messages.h"
#include "foundation/InitMessage.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "simdata/FmgcFields.h"
#include "simdata/McduFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CDualFmc Zelk_P_0001_02 DualFmc.cpp $Revision: 1.0 $",
                      .headerIdent = "%Z% CDualFmc Zelk_P_0001_02 DualFmc.h $Revision: 1.0 $",
                      .slot = 4,
                      .tableName = "DUAL FMC",
                      .tableVersion = "1.0",
                      .tableDescription = "dual FMGC"};

constexpr int kFmcModelSlot = 27;
constexpr int kConstructionType = 8;
} // namespace

// Both sides must be non-null, as they are dereferenced straight away. The type is set last, once
// the sides are wired; code 8 takes the A330 branch, so 330 kt and Mach 0.86 apply until another
// type is chosen.
CDualFmc::CDualFmc(SimBlock* sim, int, McduSides sides) : SimModel(sim, s_class), m_mcdu(std::move(sides))
{
    InitialiseFmc(sim);
    m_mcdu[0]->ReportVersions();
    m_secondaryRoute.SetSecondaryPlan();
    SetAircraftType(kConstructionType);
}

CDualFmc::~CDualFmc() = default;

// Only lowers the flag and keeps the member's error text; the caller carries on with its remaining
// steps.
void CDualFmc::Fail(const Zelk_ErrorReport& member)
{
    SetErrorText(member);
    m_initialised = false;
}

// Only the pointer is kept, so the buffer must outlive its use here. The saved copy lets
// ClearRecords and the unpowered frame put it back.
void CDualFmc::SetHelpBuffer(FmcHelpBuffer* buffer)
{
    m_savedHelp = buffer;
    m_active.HelpBuffer = buffer;
    m_secondary.HelpBuffer = buffer;
}

// Both shared records and their route-performance records cleared; the help
// buffer is the trainer's and survives the clearing.
void CDualFmc::ClearRecords()
{
    ResetFmcSharedData(m_active);
    ResetFmcSharedData(m_secondary);
    ResetRoutePerfInterface(m_activePerf);
    ResetRoutePerfInterface(m_secondaryPerf);
    m_active.HelpBuffer = m_savedHelp;
    m_secondary.HelpBuffer = m_savedHelp;
}

void CDualFmc::ClearRunState()
{
    for (McduPower& power : m_power)
        power = McduPower{};
    // With no known previous phase, the next frame cannot take the change for a departure from
    // preflight and ask for new fuel predictions.
    m_previousPhase = ToUnderlying(FmgsPof::Undetermined);
    // FullReset passes through here too, so FmcUpdate sets this latch after the reset; set before,
    // it would be lost and the reset would repeat in every frame of DONE.
    m_phaseDoneLatch = false;
    m_active.SequencedTod = false;
    m_active.SequencedIlsDecel = false;
}

void CDualFmc::ClearFirstScreen()
{
    if (!m_sim)
        return;
    McduScreenRecord& screen = m_sim->Record(McduScreenRecords[static_cast<uint32_t>(m_screenSide)]);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&screen);
    // Clears from LeftLamps to the end of the record, so the declaration order decides what is
    // kept: a field placed ahead of LeftLamps survives.
    for (size_t i = offsetof(McduScreenRecord, LeftLamps); i < sizeof screen; ++i)
        bytes[i] = 0;
}

void CDualFmc::InitialiseFmc(SimBlock* sim)
{
    // The message table and the pilot-defined waypoints' numbers are
    // class-wide: a new computer starts from them as the program does, not
    // from the last one's (the pages' own values are their composer's).
    CMessages::ResetMessageTable();
    PilotWaypointNumbers::Reset();
    for (auto& side : m_clrLatches)
        for (Zelk_Remember& latch : side)
            latch = Zelk_Remember();
    m_powerLatch = Zelk_Remember();
    // Raised before the first step that can fail, because Fail only lowers it; raised later, it
    // would hide an earlier failure.
    m_initialised = true;
    m_frameCounter = 0;
    m_dt = 0.0;
    m_holdTimer = 0.0;
    m_turnCapture = false;
    m_fadeTimer = 0.0;
    m_steeringLatch = Zelk_Remember();
    m_lateralDeviation = 0.0;
    // The powered frame advances the slot before running it, so the first one runs slot 1 and the
    // order is 1, 2, 3, 4, 5, 0.
    m_slot = 0;
    m_topOfClimbRemoved = false;
    m_mcduResetOnce = false;
    // Must come before ClearRecords, which copies this pointer into both shared records.
    m_savedHelp = &m_helpBuffer;
    ClearRecords();
    m_active.ElapsedTime = 0.0;

    if (sim) {
        ZelkP0001_02_InitMessage entry(sim, kFmcModelSlot);
        entry.SetInitError("CDualFmc::CDualFmc", "Instansaited Fmc Model Zelk-P-0001-02-7038");
    }

    m_screenSide = 0;
    ClearRunState();
    // The result can be ignored, as a failure inside has already lowered m_initialised.
    InitialiseSecFltPlan();

    for (int side = 0; side < 2; ++side) {
        m_mcdu[side]->SetFmcSharedData(&m_active);
        if (!m_mcdu[side]->InitialiseMcduManager(sim, &m_activeRoute, &m_activePerformance, side))
            Fail(*m_mcdu[side]);
    }
    BindActiveRoute();
    if (!m_activePerformance.Initialise({&m_activeRoute, &m_activePerf, &m_active}))
        Fail(m_activePerformance);
    for (int side = 0; side < 2; ++side)
        if (!m_messages[side].InitialiseMcduManager(sim, &m_active, side))
            Fail(m_messages[side]);

    m_active.OwnerWindow = 0;
    ClearFirstScreen();
    m_frameCounter = 0;
}

void CDualFmc::BindActiveRoute()
{
    if (!m_activeRoute.InitialiseRouteManagement({&m_active, &m_activePerf}))
        Fail(m_activeRoute);
    m_activeRoute.SetPerformanceManagerPtr(&m_activePerformance);
    // Without a simulation block there are no database paths to read; the route stays bound and
    // this is not counted as a failure.
    if (!m_sim)
        return;
    if (!m_activeRoute.ReadFixDataBase(m_sim->TextBuffer(FixFile)))
        Fail(m_activeRoute);
    if (!m_activeRoute.ReadNavDataBase(m_sim->TextBuffer(NavDataFolder)))
        Fail(m_activeRoute);
}

bool CDualFmc::InitialiseSecFltPlan()
{
    const bool before = m_initialised;
    for (auto& mcdu : m_mcdu) {
        mcdu->SetSecFmcSharedData(&m_secondary);
        if (!mcdu->InitialiseSecFltPlan(&m_secondaryRoute, &m_secondaryPerformance))
            Fail(*mcdu);
    }
    if (!m_secondaryRoute.InitialiseRouteManagement({&m_secondary, &m_secondaryPerf}))
        Fail(m_secondaryRoute);
    m_secondaryRoute.SetPerformanceManagerPtr(&m_secondaryPerformance);
    if (m_sim) {
        if (!m_secondaryRoute.ReadFixDataBase(m_sim->TextBuffer(FixFile)))
            Fail(m_secondaryRoute);
        if (!m_secondaryRoute.ReadNavDataBase(m_sim->TextBuffer(NavDataFolder)))
            Fail(m_secondaryRoute);
    }
    if (!m_secondaryPerformance.Initialise({&m_secondaryRoute, &m_secondaryPerf, &m_secondary}))
        Fail(m_secondaryPerformance);
    // False also when something had failed before this call, even if each step here succeeded.
    return before && m_initialised;
}

// The flight-plan reset of a re-initialisation and a database swap.
void CDualFmc::ResetFlightPlan()
{
    ClearRunState();
    ClearRecords();
    m_activeRoute.ClearFlightPlan();
    for (auto& mcdu : m_mcdu)
        mcdu->ResetMcduPages();
}

void CDualFmc::ReInitialiseFmc()
{
    // The latch's value only: the edge it last took stays taken, so an
    // unpowered computer resets once, not every frame.
    m_powerLatch.Set(false);
    m_initialised = true;
    // Fuel is burnt on frame counts divisible by 20, so restarting the count also restarts that
    // interval.
    m_frameCounter = 0;
    m_previousPhase = ToUnderlying(FmgsPof::Undetermined);
    m_topOfClimbRemoved = false;
    ResetFlightPlan();
    // ResetFlightPlan has cleared the records already, but it resets the route and the pages
    // afterwards; clearing again removes whatever those left in them.
    ClearRecords();
    ClearRunState();
    ClearFirstScreen();
    for (auto& mcdu : m_mcdu)
        mcdu->ReInitialisePages();
    m_log.LogPrintf("CDualFmc::ReInitialiseFmc->Re-Initialised the MCDU/FMC");
}

// A code outside 5 to 13 changes neither the type nor the limits. Codes 5 and 6 set the pages'
// type and the family flag, and leave limits and input records as they were.
void CDualFmc::SetAircraftType(int code)
{
    if (code >= 5 && code <= 13)
        m_aircraftType = code;
    if (code == 5 || code == 6) {
        for (auto& mcdu : m_mcdu)
            mcdu->SetA340Type(code);
        m_a320Family = false;
    } else if (code >= 7 && code <= 9) {
        if (m_sim)
            for (uint32_t side = 0; side < 2; ++side)
                m_inputRecords[side] = &m_sim->Record(McduInputRecordsFit7[side]);
        for (auto& mcdu : m_mcdu)
            mcdu->SetA330Type(code);
        m_a320Family = false;
        m_vmoKnots = 330.0;
        // The same limit in m/s: 330 kt times about 0.51445 gives 169.77. Change both values
        // together.
        m_vmo = 169.76705901720305;
        m_mmo = 0.86;
        const double constants[5] = {0.05, 1.0, 0.1, 0.1, 10.0};
        for (int i = 0; i < 5; ++i)
            m_autothrustConstants[i] = constants[i];
    } else if (code >= 10 && code <= 13) {
        if (m_sim)
            for (uint32_t side = 0; side < 2; ++side)
                m_inputRecords[side] = &m_sim->Record(McduInputRecords[side]);
        for (auto& mcdu : m_mcdu)
            mcdu->SetA320Type(code);
        m_activePerformance.SetA320Constants();
        m_secondaryPerformance.SetA320Constants();
        m_a320Family = true;
        m_vmoKnots = 350.0;
        // 350 kt in m/s, by the same factor: about 180.06.
        m_vmo = 180.05597168491232;
        m_mmo = 0.82;
        const double constants[5] = {0.015, 0.1, 0.1, 0.2, 10.0};
        for (int i = 0; i < 5; ++i)
            m_autothrustConstants[i] = constants[i];
    }
    // Done after the branches, so that the sides get the records just chosen. Without a simulation
    // block the pointers stay null, and SetClearFlag then returns early.
    for (int side = 0; side < 2; ++side)
        m_mcdu[side]->SetInputRecord(side, m_inputRecords[side]);
}

// Zero stands for a missing first waypoint as well as for the equator, so a caller cannot tell the
// two apart from the value.
double CDualFmc::GetStartLatitude()
{
    waypoint record{};
    return m_activeRoute.GetWayPointData(0, record) ? record.Latitude : 0.0;
}

double CDualFmc::GetStartLongitude()
{
    waypoint record{};
    return m_activeRoute.GetWayPointData(0, record) ? record.Longitude : 0.0;
}

double CDualFmc::GetStartCourse()
{
    waypoint record{};
    return m_activeRoute.GetWayPointData(0, record) ? record.Course : 0.0;
}
