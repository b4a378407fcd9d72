// The engine-control base of one engine: power-up logic, thrust-lever
// detents, rating choice and look-up, rating text, fuel used, and the
// N1/lever conversion tables. The engine-type ratings come from the derived
// class.
#pragma once

#include "foundation/Remember.h"
#include "foundation/Table.h"

// The power inputs of a FADEC: two aircraft sources, a third condition, the
// engine master switch, ignition, manual start and the engine's alternator.
struct FadecPowerRecord {
    bool source1 = false;
    bool source2 = false;
    bool condition = false;
    bool engineMaster = false;
    bool ignition = false;
    bool manualStart = false;
    bool alternator = false;
};

// One channel's result. Channel 1 carries a lever percentage in value and channel 2 an N1, so the
// two are not comparable.
struct FadecOutputRecord {
    double value = 0.0;
    int status = 0; // 3 normal, 0 invalid
    // Goes up on each UpdateN1Command call, valid or not, so a reader can tell a fresh record from
    // a stale one.
    int updateCount = 0;
};

// Call order matters because the choices are stored and not worked out on demand: SetDetent and
// SetTakeoffLock before SelectRating, and UpdateN1LimitMode before IsN1LimitActive.
class FADEC {
public:
    // Serves as both lever detent and rating. The values skip 2, so they cannot be used as a dense
    // index.
    enum Detent { kToga = 0, kFlexMct = 1, kClimb = 3, kIdle = 4, kReverse = 5 };

    FADEC();
    virtual ~FADEC();
    FADEC(const FADEC&) = delete;
    FADEC& operator=(const FADEC&) = delete;

    virtual void Update();
    virtual void ClearEngineFailure() {}
    virtual void ResetPowerUp();
    // The rating methods here return fixed fallback values that ignore altitude and temperature; a
    // derived class overrides them with its own ratings.
    virtual double GetFlexN1() { return 77.7; }
    virtual double GetFlexEpr() { return 1.07; }
    virtual double GetMctEpr(double /*altitude*/, double /*temperatureC*/) { return 1.05; }
    virtual double GetClimbEpr(double /*altitude*/, double /*temperatureC*/) { return 1.06; }
    virtual double GetTogaEpr(double /*altitude*/, double /*temperatureC*/) { return 1.537; }
    virtual void MonitorEngine() {}
    virtual void UpdateSecondFault() {}

    bool UpdatePowerUp(const FadecPowerRecord& power, double dt);
    void SetDetent(double lever1, double lever2);
    // Worked out afresh on each call and not held: leaving the ground or N2 falling to 45 %
    // releases it.
    void SetTakeoffLock(double n2, bool onGround) { m_takeoffLock = n2 > 45.0 && onGround; }
    // While the lock is on, the detent is ignored: a lever in climb still gives TOGA, or flex if
    // that is active.
    void SelectRating() { m_selectedRating = m_takeoffLock ? (m_flexActive ? kFlexMct : kToga) : m_detent; }
    // Invalid inputs cancel the N1 mode's share, but the reverser inhibit sets the limit mode
    // regardless.
    void UpdateN1LimitMode() { m_n1LimitMode = (m_n1Mode && !m_inputsInvalid) || m_reverserInhibit; }
    // Selecting the N1 rating overrides both reasons, so the result is then false even with
    // invalid inputs.
    bool IsN1LimitActive() const { return (m_inputsInvalid || m_n1LimitMode) && !m_n1RatingSelection; }
    void SetRatingN1(double climb, double mct, double toga);
    void SetRatingEpr(double climb, double mct, double toga);
    void SetN1LimitSelection(bool a);
    double GetRatingN1(int rating);
    double GetRatingEpr(double altitude, double temperatureK, int rating, bool ignoreFlex);
    const char* GetRatingText();
    void UpdateFuelUsedReset();
    void ClearFuelUsed() { m_fuelUsed = 0.0; }
    double GetEprCommand() const { return m_eprCommand; }
    bool GetEngineFailed() const { return m_engineFailed; }
    bool GetSecondFault() const { return m_secondFault; }
    bool IsActive() const { return m_active; }
    double N1ToLever(double n1) { return m_n1ToLever.Lookup1D(n1); }
    double LeverToN1(double lever) { return m_leverToN1.Lookup1D(lever); }

    // The two-channel N1 command.
    void SetChannelInput1(double value) { m_channelInput[0] = value; }
    void SetChannelInput2(double value) { m_channelInput[1] = value; }
    void UpdateN1Command(double n1Demand, bool active, double scale);
    double RampCommand(bool ramp);
    void GetChannelOutput1(FadecOutputRecord& out) const { out = m_channelOutput[0]; }
    void GetChannelOutput2(FadecOutputRecord& out) const { out = m_channelOutput[1]; }

    int GetDetent() const { return m_detent; }
    int GetSelectedRating() const { return m_selectedRating; }
    bool GetTakeoffLock() const { return m_takeoffLock; }
    double GetPoweredTime() const { return m_poweredTime; }
    double GetFuelUsed() const { return m_fuelUsed; }

protected:
    double LeverPercent(double v) const;

    // Negative while a power-up reset is running, zero or more otherwise.
    double m_resetTimer = 0.0;
    double m_sourceTimer = 0.0;
    // Time left in the power window; it starts closed, so a new control is unpowered until
    // UpdatePowerUp finds a reason.
    double m_powerWindow = -10.0;
    // Unbroken time with a reason for power; more than 3 counts as powered.
    double m_poweredTime = 0.0;
    Zelk_Remember m_sourceLatch;
    Zelk_Remember m_masterLatch;
    Zelk_Remember m_fuelUsedMasterLatch;

    bool m_active = false;
    bool m_engineFailed = false;
    bool m_secondFault = false;
    int m_detent = kIdle;
    bool m_takeoffLock = false;
    bool m_flexActive = false;
    bool m_inputsInvalid = false;
    bool m_reverserInhibit = false;
    bool m_n1LimitMode = false;
    bool m_n1RatingSelection = false;
    // Kept as the opposite of m_n1RatingSelection by SetN1LimitSelection, though both start false.
    bool m_validityCheckEnabled = false;
    // Starts at TOGA while the detent starts at idle; the two agree once SelectRating has run
    // without the take-off lock.
    int m_selectedRating = kToga;
    // Ten characters and the terminator.
    char m_ratingText[11] = "";

    // Panel inputs, written by the derived class.
    bool m_ignition = false;
    bool m_manualStart = false;
    bool m_quickStart = false;
    bool m_n1Mode = false;
    bool m_engineMaster = false;
    bool m_autothrustActive = false;

    double m_fuelUsed = 0.0; // kg
    double m_eprCommand = 0.0;
    // This order is not that of Detent: kToga is 0, but index 0 here is climb. GetRatingN1 maps
    // one to the other, so do not index with a detent.
    double m_ratingN1[3] = {75.0, 85.0, 95.0}; // climb, MCT, TOGA
    double m_flexN1Base = 100.0;
    // Same order as m_ratingN1: climb, MCT, TOGA.
    double m_ratingEpr[3] = {1.25, 1.5, 1.6};
    double m_furtherEpr = 1.5;
    double m_leverGain = 0.99;
    double m_n1Demand = 0.0;
    double m_channelInput[2] = {0.0, 0.0};
    // Holds the value limited by scale after UpdateN1Command, and is the start of RampCommand's
    // ramp.
    double m_channel1Lever = 0.0;
    double m_channel2N1 = 0.0;
    double m_ramp = 0.0;
    FadecOutputRecord m_channelOutput[2];

private:
    // The two tables hold the same points with axis and data exchanged, so a conversion there and
    // back returns the start value at the breakpoints.
    Table m_n1ToLever;
    Table m_leverToN1;
};
