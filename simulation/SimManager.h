// Keeps the running state of the simulation in the SimBlock and posts the
// trainer's requests into the simulation control record: freeze, run and
// reset with their legality rules, freeze flags, set-values, quick engine
// start and ADIRU alignment, repositions and the aircraft section of
// scenario files. The models carry the requests out.
#pragma once

#include "foundation/ErrorReport.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simulation/PhaseOfFlight.h"

class SettingsFileClass;

// Reposition record: latitude, longitude, heading, altitude, fuel, speed, two
// further values, stabiliser, one further value.
struct RepositionRecord {
    double latitude = 0.0;
    double longitude = 0.0;
    double heading = 0.0;
    double altitude = 0.0;
    double fuel = 0.0;
    double speed = 0.0;
    double further1 = 0.0;
    double further2 = 0.0;
    double stabiliser = 0.0;
    double further3 = 0.0;
};

class A320AircraftModel;

class SimManager : public Zelk_ErrorReport {
public:
    // Report-once keys of the requests made without a SimBlock.
    static constexpr int kKeyReset = 21351;
    static constexpr int kKeyTotalFreeze = 21352;
    static constexpr int kKeyNormal = 21353;
    static constexpr int kKeyStep = 21356;
    // Quick requests stay posted for this many steps after the one that posts them.
    static constexpr int kRequestSteps = 16;

    SimManager();
    explicit SimManager(SimBlock* sim);
    ~SimManager() override;
    SimManager(const SimManager&) = delete;
    SimManager& operator=(const SimManager&) = delete;

    void SetState(int state);
    int GetState() const { return m_state; }
    void DoSimManager();
    bool RequestTotalFreeze(int mode);
    bool RequestReset(int mode);
    bool RequestNormal();
    bool ChangeState(int newState);
    void SetFreeze(int type, bool on);
    bool GetFreeze(int type) const;
    void SetValue(int type, double value);
    void RequestEngineStart();
    void RequestAdiruAlign();
    void SetRunningState(int state);
    void RepositionInFlight(const RepositionRecord& r);
    void RepositionOnGround(const RepositionRecord& r, bool withStabiliser = false);
    // The aircraft placed standing at an airport (degrees, metres): the
    // field's position, the height on the gear above its elevation, and the
    // elevation as the ground under it. A lesson still loading ends here: it
    // holds the ground under the aircraft at the lesson's field while it
    // loads, and the new field would lie far above or below that ground.
    void PlaceAtAirport(double latitude, double longitude, double elevation);
    // The aircraft brought to rest on its gear where it stands, on its
    // heading: whatever it was doing on the ground stops there.
    void StopOnTheGround();
    bool IsAirborne() const;
    void WriteAircraftSection(SettingsFileClass* f);
    bool ReadAircraftSection(SettingsFileClass* f);
    void ClearLoadFlags();
    void DoReset(int kind);

    CPhaseOfFlight& GetPhaseOfFlight() { return m_phaseOfFlight; }
    // The aircraft whose stepped phase model takes the phase requests of a
    // loaded scenario; without one they go to this manager's own copy.
    void SetAircraftModel(A320AircraftModel* aircraft) { m_aircraft = aircraft; }
    int GetRequestCountdown() const { return m_countdown; }
    // A placement on the ground is a reset too: RESETTING from the request
    // until every model has stepped with the aircraft placed, so that the
    // displays and the air data start from the new place's values, not
    // filter down from the old ones. The executive publishes it.
    bool IsPlacingOnGround() const { return m_placingSteps > 0; }
    // The steps of one round of the schedule: the models that step every
    // second or fourth step see the aircraft placed once in it.
    static constexpr int kPlacementSteps = 4;

private:
    void PublishState();
    void ClearControlFlags();
    // The freeze flag (index into FreezeFlags) and the set-value entry (index
    // into SetValueEntries) of a type; -1 for a type without one.
    static int FreezeFlagIndex(int type);
    static int SetValueIndex(int type);
    uint8_t Control(SimField<uint8_t> flag) const { return m_sim->Get(flag); }
    void SetControl(SimField<uint8_t> flag, int value) { m_sim->Set(flag, static_cast<uint8_t>(value)); }
    void ReadEnvironmentSection(const char* fileName);
    // Mode 0 sets the flag at `flagByte` by going to `onState`, mode 1 clears
    // it by going to `offState`, any other mode toggles it.
    bool RequestFlagState(const char* where, int reportKey, SimField<uint8_t> flag, int mode, int onState,
                          int offState);
    void RequestQuick(SimField<uint8_t> flag);
    // The common start of a reposition: the simulation resetting at the given
    // phases of flight, with the ground-placement request set on the ground.
    void StartReposition(FmgsPof fmgsPhase, EcamPof ecamPhase, bool onGround);
    // An in-flight reposition's trim still running ends: placed on the
    // ground, the aircraft is to stand there at rest, not be trimmed on at
    // the flying speed it was asked for.
    void EndInFlightTrim();
    // At rest on the gear at the given altitude (metres) on the present
    // heading, where the position set-values put it, unless it stands already.
    void PlaceAtRest(double altitude);
    // Over the ground, m/s.
    double GroundSpeed() const;
    // The phases of an aircraft at a gate: parked, preflight.
    void SetPhasesOfAGate();
    void SetRepositionKind(int32_t kind);
    // A placement on the ground asked for: RESETTING until it is through.
    void StartGroundPlacement();

    SimBlock* m_sim = nullptr;
    A320AircraftModel* m_aircraft = nullptr;
    int m_state = 0;
    int m_previousState = 0;
    CPhaseOfFlight m_phaseOfFlight;
    int m_requestedGeneralPhase = 0;
    bool m_savedAltitudeFreeze = false;
    bool m_savedSpeedFreeze = false;
    bool m_savedPositionFreeze = false;
    bool m_savedFuelFreeze = false;
    uint32_t m_lastFrame = 0;
    int m_stalledPublications = 0;
    int m_countdown = 0;
    int m_resetSteps = 0;
    // A placement at an airport brought to rest at the next step, at this altitude (metres).
    bool m_restPending = false;
    double m_restAltitude = 0.0;
    // Steps left of a ground placement's reset once the flight model has placed the aircraft.
    int m_placingSteps = 0;
    bool m_attached = false;
    bool m_startFreeze = true;
};
