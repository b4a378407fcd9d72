#include "simulation/SimManager.h"

#include "simulation/A320AircraftModel.h"

#include <cmath>

#include "environment/Terrain.h"
#include "foundation/IniFileReader.h"
#include "foundation/SettingsFile.h"
#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"

namespace {
bool s_registered = false;

// Publications in a row without frame progress before the state reads FAILED.
constexpr int kStalledPublicationLimit = 20;
// Ground speed (m/s) at or below which an aircraft placed on the ground
// stands as it is; its brakes hold it there.
constexpr double kStandingSpeed = 0.25;

const char* IllegalFrom(int state)
{
    switch (state) {
    case RS_CRASHED: return "Illegal State Change Request from CRASHED";
    case RS_FROZEN: return "Illegal State Change Request from FROZEN";
    case RS_RESETTING: return "Illegal State Change Request from RESETTING";
    default: return "Illegal State Change Request from NORMAL";
    }
}
} // namespace

SimManager::SimManager()
{
    RegisterVersionIdents(s_registered, "SimManager",
                          {"%Z% SimManager Zelk_P_0002_01 SimManager.cpp $Revision: 1.9 $",
                           "%Z% SimManager Zelk_P_0002_01 SimManager.h $Revision: 1.4 $",
                           "%Z% SimManager Zelk_P_0002_01 RunnningStatesManager.cpp $Revision: 1.3 $"});
}

SimManager::SimManager(SimBlock* sim) : SimManager()
{
    m_sim = sim;
    if (!m_sim)
        return;
    m_attached = true;
    m_countdown = 0;
    m_previousState = RS_FROZEN;
    m_resetSteps = 0;
    m_phaseOfFlight.SetSimBlock(m_sim);
    ClearControlFlags();
}

SimManager::~SimManager() = default;

void SimManager::ClearControlFlags()
{
    SetControl(RepositionFlag, 0);
    for (int type = 1; type <= 12; ++type)
        m_sim->Record(SetValueEntries[static_cast<uint32_t>(SetValueIndex(type))]).flag = 0;
    for (uint32_t i = 0; i < FreezeFlags.count; ++i)
        SetControl(FreezeFlags[i], 0);
    m_startFreeze = true;
}

int SimManager::FreezeFlagIndex(int type)
{
    switch (type) {
    case 1: return 2;
    case 2: return 1;
    case 3:
    case 4: return 5; // the position freeze
    case 6: return 3;
    case 7: return 4;
    case 10: return 0; // the fuel freeze
    default: return -1;
    }
}

int SimManager::SetValueIndex(int type)
{
    static constexpr int kEntries[16] = {-1, 2, 3, 6, 5, 4, 0, 1, 8, 9, 7, 11, 10, 15, 12, 13};
    return (type >= 1 && type <= 15) ? kEntries[type] : -1;
}

void SimManager::SetState(int state)
{
    m_state = state;
    PublishState();
}

void SimManager::PublishState()
{
    if (!m_attached)
        return;
    if (m_sim->Get(HandshakeStarted) == 0) {
        m_state = RS_NOT_STARTED;
        m_sim->Set(RunningState, int32_t{RS_NOT_STARTED});
        m_startFreeze = true;
        return;
    }
    if (m_sim->Get(HandshakeInitialised) == 0) {
        m_state = RS_INITIALISING;
        m_sim->Set(RunningState, int32_t{RS_INITIALISING});
        return;
    }
    if (m_sim->Get(HandshakeClosing) != 0) {
        m_state = RS_SHUTDOWN;
        m_sim->Set(RunningState, int32_t{RS_SHUTDOWN});
        return;
    }
    if (m_startFreeze) {
        m_state = RS_FROZEN;
        SetControl(FreezeByte, 1);
        m_startFreeze = false;
    }
    // A simulation whose frames have stopped moving is reported as failed.
    uint32_t frame = m_sim->Get(FrameCounter);
    if (frame == m_lastFrame) {
        if (m_stalledPublications < kStalledPublicationLimit)
            ++m_stalledPublications;
        if (m_stalledPublications >= kStalledPublicationLimit)
            m_state = RS_FAILED;
    } else {
        m_stalledPublications = 0;
    }
    m_lastFrame = frame;
    m_sim->Set(RunningState, int32_t{m_state});
}

bool SimManager::ChangeState(int n)
{
    bool result = true;
    int s = m_state;
    if (s >= 1 && s <= 5 && !(s >= 2 && (n < 1 || n > 4))) {
        bool allowed = false;
        switch (s) {
        case RS_CRASHED: allowed = n == RS_RESETTING; break;
        case RS_FROZEN: allowed = n == RS_NORMAL || n == RS_RESETTING; break;
        case RS_NORMAL:
        case RS_INITIALISING: allowed = n != RS_NORMAL; break;
        case RS_RESETTING: allowed = n == RS_FROZEN; break;
        }
        if (allowed) {
            if (s == RS_RESETTING)
                DoReset(1);
            m_state = n;
        } else {
            ReportError("SimManager::ChangeState", IllegalFrom(s));
            result = false;
        }
    }
    if (m_attached) {
        SetControl(FreezeByte, m_state == RS_FROZEN ? 1 : 0);
        PublishState();
    }
    return result;
}

bool SimManager::RequestFlagState(const char* where, int reportKey, SimField<uint8_t> flag, int mode, int onState,
                                  int offState)
{
    if (!m_attached) {
        ReportOnce(where, "Shared memory Not Set", reportKey);
        return false;
    }
    bool set = Control(flag) != 0;
    if ((set && mode == 0) || (!set && mode == 1))
        return true;
    int target = mode == 0 ? onState : mode == 1 ? offState : (set ? offState : onState);
    return ChangeState(target);
}

bool SimManager::RequestTotalFreeze(int mode)
{
    return RequestFlagState("SimManager::RequestTotalFreeze", kKeyTotalFreeze, FreezeByte, mode, RS_FROZEN, RS_NORMAL);
}

bool SimManager::RequestReset(int mode)
{
    return RequestFlagState("SimManager::RequestReset", kKeyReset, RepositionFlag, mode, RS_RESETTING, RS_FROZEN);
}

bool SimManager::RequestNormal()
{
    if (!m_attached) {
        ReportOnce("SimManager::RequestNormal", "Shared memory Not Set", kKeyNormal);
        return false;
    }
    return ChangeState(RS_NORMAL);
}

void SimManager::SetFreeze(int type, bool on)
{
    int index = FreezeFlagIndex(type);
    if (m_attached && index >= 0)
        SetControl(FreezeFlags[static_cast<uint32_t>(index)], on ? 1 : 0);
}

bool SimManager::GetFreeze(int type) const
{
    int index = FreezeFlagIndex(type);
    return m_attached && index >= 0 && Control(FreezeFlags[static_cast<uint32_t>(index)]) != 0;
}

void SimManager::SetValue(int type, double value)
{
    int index = SetValueIndex(type);
    if (!m_attached || index < 0)
        return;
    SimSetValueEntry& entry = m_sim->Record(SetValueEntries[static_cast<uint32_t>(index)]);
    entry.value = value;
    entry.flag = 1;
}

void SimManager::RequestQuick(SimField<uint8_t> flag)
{
    if (!m_attached)
        return;
    SetControl(flag, 1);
    m_countdown = kRequestSteps;
}

void SimManager::RequestEngineStart()
{
    RequestQuick(QuickEngineStart);
}

void SimManager::RequestAdiruAlign()
{
    RequestQuick(QuickInertialAlign);
}

void SimManager::SetRunningState(int state)
{
    if (m_attached)
        m_sim->Set(RunningState, int32_t{state});
}

void SimManager::ClearLoadFlags()
{
    if (!m_attached)
        return;
    SetControl(ScenarioLoadingByte, 0);
    SetControl(ScenarioOnGroundByte, 0);
}

void SimManager::DoSimManager()
{
    if (!m_attached) {
        ReportOnce("SimManager::RequestTotalFreeze", "Shared memory Not Set", kKeyStep);
        return;
    }
    // Unless a reposition in flight was asked for meanwhile.
    if (m_restPending && Control(RepositionFlag) == 0)
        PlaceAtRest(m_restAltitude);
    m_restPending = false;
    // The round of steps counts from the one in which the flight model placed the aircraft.
    if (Control(RepositionFlag) != 0)
        m_placingSteps = 0;
    else if (m_placingSteps > 0 && Control(GroundReposition) == 0)
        --m_placingSteps;
    int running = m_sim->Get(RunningState);
    if (running == RS_RESETTING && Control(RepositionFlag) == 0 && m_placingSteps == 0)
        m_sim->Set(RunningState, int32_t{GetFreeze(3) ? RS_POS_FRZ : RS_FROZEN});

    if (Control(GroundServiceByte) != 0) {
        bool standing = GroundSpeed() <= 2.0 && m_sim->Get(GroundServiceInhibit) == 0;
        if (!(m_sim->Get(OnGroundLeft) != 0 && standing))
            SetControl(GroundServiceByte, 0);
    }

    running = m_sim->Get(RunningState);
    if (running == RS_NORMAL) {
        if (Control(PositionFreeze) != 0)
            SetControl(PositionFreeze, 0);
        ClearLoadFlags();
    }
    m_previousState = m_state;

    if (--m_countdown < 0) {
        m_countdown = -1; // stays put instead of running down forever
        SetControl(QuickEngineStart, 0);
        SetControl(QuickInertialAlign, 0);
        SetControl(QuickFuelModel, 0);
        SetControl(QuickFcuRedraw, 0);
        SetControl(GroundPlacementRequest, 0);
    }

    if (m_sim->Get(RunningState) == RS_CRASHED)
        RequestTotalFreeze(0);
}

void SimManager::DoReset(int kind)
{
    if (!m_attached)
        return;
    switch (kind) {
    case 0:
        m_savedFuelFreeze = GetFreeze(10);
        m_savedAltitudeFreeze = GetFreeze(1);
        m_savedSpeedFreeze = GetFreeze(2);
        m_savedPositionFreeze = GetFreeze(3);
        for (int i = 0; i < kResetTableEntries; ++i)
            m_sim->Record(ResetTable[i]).acknowledge = 0;
        SetControl(RepositionFlag, 1);
        break;
    case 2: {
        for (int type : {1, 2, 6, 7, 3, 4, 10, 12})
            SetFreeze(type, true);
        uint16_t product = 1;
        for (int i = 0; i < kResetTableEntries; ++i) {
            const ResetTableEntry& e = m_sim->Record(ResetTable[i]);
            if (e.participates)
                product = static_cast<uint16_t>(product * e.acknowledge);
        }
        if (product > 0)
            RequestTotalFreeze(0);
        if (++m_resetSteps > 100) {
            RequestTotalFreeze(0);
            m_resetSteps = 0;
        }
        break;
    }
    case 1:
        SetFreeze(1, m_savedAltitudeFreeze);
        SetFreeze(2, m_savedSpeedFreeze);
        SetFreeze(6, false);
        SetFreeze(7, false);
        SetFreeze(3, m_savedPositionFreeze);
        SetFreeze(4, m_savedPositionFreeze);
        SetFreeze(10, m_savedFuelFreeze);
        SetFreeze(12, false);
        SetControl(RepositionFlag, 0);
        SetControl(StateChangeFlag, 0);
        SetControl(ResetClearedFlag, 0);
        SetControl(GroundPlacementRequest, 0);
        break;
    default: break;
    }
}

void SimManager::StartReposition(FmgsPof fmgsPhase, EcamPof ecamPhase, bool onGround)
{
    m_sim->Set(RunningState, int32_t{RS_RESETTING});
    m_phaseOfFlight.SetPhaseOfFlightForFmgs(fmgsPhase);
    m_phaseOfFlight.SetPhaseOfFlightForEcam(ecamPhase);
    SetControl(GroundPlacementRequest, onGround ? 1 : 0);
}

void SimManager::StartGroundPlacement()
{
    m_sim->Set(RunningState, int32_t{RS_RESETTING});
    m_placingSteps = kPlacementSteps;
}

void SimManager::EndInFlightTrim()
{
    // The reset the trim holds ends with it, as when the trim completes.
    SetControl(TrimRequest, 0);
    SetControl(RepositionFlag, 0);
}

void SimManager::SetRepositionKind(int32_t kind)
{
    m_sim->Set(RepositionKind, kind);
}

void SimManager::RepositionInFlight(const RepositionRecord& r)
{
    if (!m_attached)
        return;
    StartReposition(FmgsPof::Climb, EcamPof::Airborne, false);
    SetValue(4, r.longitude);
    SetValue(3, r.latitude);
    SetValue(5, r.heading);
    SetValue(2, r.speed);
    SetValue(1, r.altitude);
    SetValue(6, r.further1);
    SetValue(8, r.further3);
    SetValue(7, r.further2);
    SetValue(11, r.stabiliser);
    SetControl(RepositionFlag, 1);
    SetControl(TrimRequest, 1);
    SetRepositionKind(r.altitude >= 5000.0 ? 4 : 2);
}

void SimManager::RepositionOnGround(const RepositionRecord& r, bool withStabiliser)
{
    if (!m_attached)
        return;
    StartReposition(FmgsPof::Preflight, EcamPof::Taxi, true);
    StartGroundPlacement();
    // Taxiing, as the phases' own row for a reposition on the ground has it:
    // at rest with the parking brake set and the engines running no rule of
    // the phases holds, and the aircraft would keep the phase of the flight
    // it left, the climb or the take-off, which the FMGS phase follows back.
    m_phaseOfFlight.SetGeneralPhase(GeneralPof::Taxi);
    EndInFlightTrim();
    SetValue(4, r.longitude);
    SetValue(3, r.latitude);
    SetValue(5, r.heading);
    SetValue(13, 1.0);
    SetValue(1, r.altitude);
    // The sixth value of the record (the speed's place) carries the stabiliser here.
    if (withStabiliser && r.speed > -20.0)
        SetValue(11, r.speed);
    SetControl(GroundReposition, 1);
    SetRepositionKind(0);
}

void SimManager::PlaceAtAirport(double latitude, double longitude, double elevation)
{
    if (!m_attached)
        return;
    ClearLoadFlags();
    EndInFlightTrim();
    StartGroundPlacement();
    SetValue(3, latitude);
    SetValue(4, longitude);
    SetValue(1, elevation + A320AircraftModel::GetHeightOnGear());
    SetValue(15, elevation);
    // At rest there from the next step on, once the field's ground is the
    // ground under the aircraft: placed at rest in the step that moves it,
    // its gear would meet the ground of the field it left for that step.
    m_restAltitude = elevation + A320AircraftModel::GetHeightOnGear();
    m_restPending = true;
    // A new flight from there: not the phases of a take-off or a landing left behind.
    SetPhasesOfAGate();
}

void SimManager::SetPhasesOfAGate()
{
    m_phaseOfFlight.SetPhaseOfFlightForFmgs(FmgsPof::Preflight);
    m_phaseOfFlight.SetPhaseOfFlightForEcam(EcamPof::Parked);
    m_phaseOfFlight.SetGeneralPhase(GeneralPof::Parked);
}

void SimManager::StopOnTheGround()
{
    if (!m_attached)
        return;
    EndInFlightTrim();
    StartGroundPlacement();
    PlaceAtRest(m_sim->Get(TerrainElevation) + A320AircraftModel::GetHeightOnGear());
}

double SimManager::GroundSpeed() const
{
    return std::hypot(m_sim->Get(NorthSpeed), m_sim->Get(EastSpeed));
}

void SimManager::PlaceAtRest(double altitude)
{
    // Standing already, it is left on its gear as it stands: placed level
    // anew, its gear would take a jolt for nothing.
    if (GroundSpeed() <= kStandingSpeed)
        return;
    SetValue(1, altitude);
    // Not rolling on at the speed it had: the flight model places it at rest.
    SetValue(5, m_sim->Get(Heading));
    SetControl(GroundReposition, 1);
}

bool SimManager::IsAirborne() const
{
    return m_attached && m_sim->Get(HeightAboveTerrain) > 10.0 && m_sim->Get(TrueAirspeed) > 50.0;
}

void SimManager::WriteAircraftSection(SettingsFileClass* f)
{
    if (!f || !m_attached)
        return;
    f->WriteLineToSettingsFile("[AIRCAFT]");
    f->PrintToSettingsFile("ALT     = %f\n", m_sim->Get(StateFileAltitude));
    f->PrintToSettingsFile("SPD     = %f\n", m_sim->Get(StateFileSpeed));
    f->PrintToSettingsFile("HDG     = %f\n", m_sim->Get(Heading));
    f->PrintToSettingsFile("LAT     = %f\n", m_sim->Get(Latitude));
    f->PrintToSettingsFile("LON     = %f\n", m_sim->Get(Longitude));
    f->PrintToSettingsFile("ZFW     = %f\n", m_sim->Get(GrossWeight) - m_sim->Get(FuelOnBoard));
    f->PrintToSettingsFile("FUEL    = %f\n", m_sim->Get(FuelOnBoard));
    f->PrintToSettingsFile("HAT     = %f\n", m_sim->Get(HeightAboveTerrain));
    f->PrintToSettingsFile("GEN_POF    = %d\n", m_sim->Get(GeneralPhase));
    f->PrintToSettingsFile("ECAM_POF   = %d\n", m_sim->Get(EcamFlightPhase));
    f->PrintToSettingsFile("FMGS_POF    = %d\n", m_sim->Get(FmgsPhase));
    f->PrintToSettingsFile("STAB    = %f\n", m_sim->Get(StabiliserPosition));
    f->PrintToSettingsFile("GND    = %s\n", m_sim->Get(OnGroundNose) ? "TRUE" : "FALSE");
    f->PrintToSettingsFile("ENG_1    = %s\n", m_sim->Get(Engine1Running) ? "TRUE" : "FALSE");
    f->PrintToSettingsFile("ENG_2    = %s\n", m_sim->Get(Engine2Running) ? "TRUE" : "FALSE");
}

bool SimManager::ReadAircraftSection(SettingsFileClass* f)
{
    if (!f || !m_attached)
        return false;
    const char* fileName = f->GetFileName();
    Ini_File_Reader reader;
    if (!reader.OpenFile(fileName))
        return false;

    SetControl(ScenarioLoadingByte, 1);
    double alt = 1000.0, spd = 150.0, hdg = 0.0, lat = 50.0, lon = 0.0, fuel = 10000.0, stab = 1.0, zfw = 100000.0;
    bool gnd = false;
    double lessonGround = 0.0;
    reader.LookForValue("AIRCAFT", "ALT", &alt);
    reader.LookForValue("AIRCAFT", "SPD", &spd);
    reader.LookForValue("AIRCAFT", "HDG", &hdg);
    reader.LookForValue("AIRCAFT", "LAT", &lat);
    reader.LookForValue("AIRCAFT", "LON", &lon);
    reader.LookForValue("AIRCAFT", "FUEL", &fuel);
    reader.LookForValue("AIRCAFT", "STAB", &stab);
    reader.LookForValue("AIRCAFT", "GND", &gnd);
    reader.LookForValue("AIRCAFT", "ZFW", &zfw);
    double hat = m_sim->Get(HeightAboveTerrain);
    const bool hatGiven = reader.LookForValue("AIRCAFT", "HAT", &hat);
    if (hatGiven)
        m_sim->Set(HeightAboveTerrain, hat);

    SetValue(14, zfw);
    SetValue(10, fuel);
    if (!gnd) {
        SetControl(ScenarioOnGroundByte, 0);
        RepositionRecord r;
        r.latitude = lat;
        r.longitude = lon;
        r.heading = hdg;
        r.altitude = alt;
        r.fuel = fuel;
        r.speed = spd;
        r.stabiliser = stab;
        RepositionInFlight(r);
        int pof = 0;
        if (reader.LookForValue("AIRCAFT", "POF", &pof)) {
            m_requestedGeneralPhase = pof;
            using G = GeneralPof;
            const G general = FromUnderlying<G>(pof);
            const bool approach = general >= G::Approach && general <= G::RollOut;
            SetRepositionKind((general == G::Parked || general == G::Taxi)       ? 1
                              : general == G::TakeOff                            ? 0
                              : (general == G::InitClimb || general == G::Climb) ? 2
                              : general == G::Descent                            ? 5
                              : approach                                         ? 6
                                                                                 : 4);
            FmgsPof fmgs = FmgsPof::Done;
            EcamPof ecam = EcamPof::Landing;
            if (general == G::Parked) {
                fmgs = FmgsPof::Preflight;
                ecam = EcamPof::Parked;
            } else if (general == G::Taxi || general == G::TakeOff) {
                fmgs = FmgsPof::TakeOff;
                ecam = EcamPof::Taxi;
            } else if (general == G::InitClimb || general == G::Climb) {
                fmgs = FmgsPof::Climb;
                ecam = EcamPof::Airborne;
            } else if (general == G::Cruise) {
                fmgs = FmgsPof::Cruise;
                ecam = EcamPof::Airborne;
            } else if (general == G::Descent) {
                fmgs = FmgsPof::Descent;
                ecam = EcamPof::Airborne;
            } else if (approach) {
                fmgs = FmgsPof::Approach;
                ecam = EcamPof::Landing;
            }
            m_phaseOfFlight.SetPhaseOfFlightForFmgs(fmgs);
            m_phaseOfFlight.SetPhaseOfFlightForEcam(ecam);
            m_phaseOfFlight.SetGeneralPhase(general);
        } else {
            int phase = 0;
            CPhaseOfFlight* stepped = m_aircraft ? m_aircraft->GetPhaseOfFlight() : nullptr;
            CPhaseOfFlight& phases = stepped ? *stepped : m_phaseOfFlight;
            // The lesson's phases at once as well as asked for: the
            // reposition above set the climb, and the models stepped before
            // the phases take the request (the flight management among them)
            // would see a lesson saved in the cruise climb for a frame.
            if (reader.LookForValue("AIRCAFT", "GEN_POF", &phase)) {
                phases.RequestGeneralPhase(FromUnderlying<GeneralPof>(phase));
                phases.SetGeneralPhase(FromUnderlying<GeneralPof>(phase));
            }
            if (reader.LookForValue("AIRCAFT", "ECAM_POF", &phase)) {
                phases.RequestEcamPhase(FromUnderlying<EcamPof>(phase));
                phases.SetPhaseOfFlightForEcam(FromUnderlying<EcamPof>(phase));
            }
            if (reader.LookForValue("AIRCAFT", "FMGS_POF", &phase)) {
                phases.RequestFmgsPhase(FromUnderlying<FmgsPof>(phase));
                phases.SetPhaseOfFlightForFmgs(FromUnderlying<FmgsPof>(phase));
            }
        }
    } else {
        SetControl(ScenarioOnGroundByte, 1);
        // The lesson's altitude is that of the aircraft at rest there, its
        // gear compressed by its weight: the ground lies its height above
        // the terrain below it. The aircraft is put on its gear above that
        // ground as every ground placement puts it, and settles on it: put
        // at the compressed height, the gear of an aircraft that was flying
        // would be squeezed in one step and throw it up off the ground.
        const double onGear = A320AircraftModel::GetHeightOnGear();
        const double ground = alt - (hatGiven && hat > 0.0 && hat < 2.0 * onGear ? hat : onGear);
        const double placed = ground + onGear;
        // Until the flight model places it, the aircraft is where it was, in
        // its attitude there: over the lesson's ground the gear would meet
        // that ground now, and an aircraft still flying nose up there would
        // be thrown up by it.
        m_sim->Set(HeightAboveTerrain, m_sim->Get(Altitude) - ground);
        SetValue(3, lat);
        SetValue(4, lon);
        SetValue(1, placed);
        SetValue(15, ground);
        lessonGround = ground;
        RepositionRecord r;
        r.latitude = lat;
        r.longitude = lon;
        r.heading = hdg;
        r.altitude = placed;
        r.fuel = fuel;
        RepositionOnGround(r, false);
        SetPhasesOfAGate();
    }
    ReadEnvironmentSection(fileName);
    // Under the gear from the first step on: a lesson whose weather leaves
    // the terrain to be found (no TERRAIN) would leave the aircraft off the
    // ground for that step, and the gear would meet the ground with a jolt.
    if (gnd && m_sim->Get(StateFileTerrain) < CTerrain::kNotGiven)
        m_sim->Set(TerrainElevation, lessonGround);
    return gnd;
}

void SimManager::ReadEnvironmentSection(const char* fileName)
{
    Ini_File_Reader reader;
    if (!reader.OpenFile(fileName))
        return;
    auto setEnv = [this](uint32_t index, double value) { m_sim->Set(EnvironmentSetValues[index], value); };
    double po = m_sim->Get(SeaLevelPressure);
    double to = m_sim->Get(SeaLevelTemperature);
    double wSpd = m_sim->Get(WindSpeed), wDir = m_sim->Get(WindDirection);
    double sSpd = m_sim->Get(SurfaceWindSpeed), sDir = m_sim->Get(SurfaceWindDirection);
    double terrain = -1000.0;
    double factor = m_sim->Get(WeatherFactor);
    reader.LookForValue("ENVIROMENT", "PO", &po);
    reader.LookForValue("ENVIROMENT", "TO", &to);
    reader.LookForValue("ENVIROMENT", "W_SPD", &wSpd);
    reader.LookForValue("ENVIROMENT", "W_DIR", &wDir);
    reader.LookForValue("ENVIROMENT", "S_SPD", &sSpd);
    reader.LookForValue("ENVIROMENT", "S_DIR", &sDir);
    reader.LookForValue("ENVIROMENT", "TERRAIN", &terrain);
    reader.LookForValue("ENVIROMENT", "S_FACTOR", &factor);
    setEnv(0, po);
    setEnv(1, to);
    setEnv(2, wDir);
    setEnv(3, wSpd);
    setEnv(4, sDir);
    setEnv(5, sSpd);
    m_sim->Set(StateFileTerrain, terrain);
    m_sim->Set(TerrainElevation, terrain);
    m_sim->Set(WeatherFactor, factor);
}
