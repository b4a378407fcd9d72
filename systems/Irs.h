// The inertial reference system: three units fed with the aircraft's true
// motion, their power hold, position reference and entries, and their
// attitude, heading, track, speed and position on bus 1 (units 4, 5, 6).
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/InitMessage.h"
#include "foundation/InopSystem.h"
#include "foundation/Remember.h"
#include "foundation/SimBlock.h"
#include "systems/IrsModel.h"

class ZelkP0001_02_Irs {
public:
    static constexpr int kUnits = 3;
    static constexpr int kFirstLri = 4;
    enum IrState { kIrOff = 0, kIrNav = 1, kIrAligning = 2, kIrAttitude = 3 };

    explicit ZelkP0001_02_Irs(SimBlock* sim);
    ~ZelkP0001_02_Irs();
    ZelkP0001_02_Irs(const ZelkP0001_02_Irs&) = delete;
    ZelkP0001_02_Irs& operator=(const ZelkP0001_02_Irs&) = delete;

    // One step with the owner's three power bytes; nothing while frozen.
    void UpdateA320(double dt, const bool powered[kUnits]);
    void SetIrState(int state, int unit);
    void SetIrMode(int selector, int unit);
    int GetIruState(int unit) const;
    bool GetPosition(int unit, double* longitude, double* latitude) const;
    bool GetTrackAndGroundSpeed(int unit, double* track, double* groundSpeed) const;
    int GetRemainingAlignSeconds(int unit) const;
    bool NeedsPosition(int unit) const;
    // A present-position entry: its error against the true position shows at
    // once and fades out over 300 s.
    void EnterPosition(double latitude, double longitude);
    void SetAttitudeFail(bool fail) { m_attitudeFail = fail; }
    void DisableDebugPage() { m_debugPageDisabled = true; }

    bool IsUnitPowered(int unit) const { return unit >= 0 && unit < kUnits && m_unitPowered[unit]; }
    int GetIrState(int unit) const { return unit >= 0 && unit < kUnits ? m_irState[unit] : kIrOff; }
    const IrsModel& Unit(int unit) const { return *m_unit[unit]; }
    double GetRemainingAlignTimeMean() const { return m_remainingAlignMean; }
    bool AnyAligning() const { return m_anyAligning; }

    // True heading or track to the published reference (magnetic), in (-180, 180].
    double ToPublished(double trueAngle) const;

private:
    struct Output {
        double longitude, latitude, heading, track, groundSpeed;
    };

    void ReadInputs();
    void TakeAlignRequest();
    void UpdateReference();
    void PublishSummary();
    void PublishByState(int i);
    void SetArincBusOutputs(int i);
    void ReportStateChange();

    SimBlock* m_sim;
    bool m_attitudeFail = false;
    bool m_debugPageDisabled = false;
    IrsInputRecord m_input{};
    bool m_onGround = false;
    double m_reference[2] = {0.0, 0.0}; // longitude, latitude
    bool m_unitPowered[kUnits] = {};
    bool m_powerIn[kUnits] = {};
    std::unique_ptr<InopSystem> m_inop;
    double m_stepTime = 0.0;
    bool m_constructing = true;
    double m_groundSpeed = 0.0;
    double m_powerHoldTimer[kUnits] = {};
    std::unique_ptr<IrsModel> m_unit[kUnits];
    int m_irState[kUnits] = {};
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus;
    Zelk_Remember m_stateLatch[kUnits];
    bool m_positionValid[kUnits] = {};
    double m_entryDelta[2] = {0.0, 0.0}; // longitude, latitude
    double m_entryAge = 0.0;
    Zelk_Remember m_alignRequestLatch; // the flight management computer's INIT A ALIGN IRS request
    double m_angleOfAttack = 0.0, m_angleOfAttackRate = 0.0, m_flightPathAngle = 0.0, m_sideslip = 0.0;
    Output m_outputs[kUnits] = {};
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    int m_roundRobin = 0;
    int m_failedWrites = 0;
    double m_remainingAlignMean = 0.0;
    bool m_anyAligning = false;
};
