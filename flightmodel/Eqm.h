// The equipment model that moves the aircraft: loads from the block into the
// quaternion equations of motion, the geographic position advanced, the state
// published; ground placement and in-flight trim while a reposition holds it.
#pragma once

#include <memory>

#include "flightmodel/EquationsOfMotion.h"
#include "flightmodel/FreeBody.h"
#include "flightmodel/GeogPos.h"
#include "flightmodel/SsfResponse.h"
#include "foundation/SimModel.h"

class ZelkP0001_02_Eqm : public SimModel, public FreeBody {
public:
    // Trim stages.
    enum TrimStage { kTrimInit = 0, kTrimLift = 1, kTrimMoment = 2, kTrimThrust = 3, kTrimAll = 4, kTrimNext = 5 };

    explicit ZelkP0001_02_Eqm(SimBlock* sim);
    ZelkP0001_02_Eqm(SimBlock* sim, int aircraftType);
    ~ZelkP0001_02_Eqm() override;
    // The scheduled update; the Euler-angle body's own step is not this model's.
    using SimModel::Step;

    // The first call places the aircraft on the ground at the start position
    // and returns true; later calls change nothing and return false.
    bool Init(double heightOffset);

    double GetMass() const { return m_eom.GetMass(); }
    double GetBasicMass() const { return m_eom.GetBasicMass(); }
    // The trainer's names for the same values.
    double GetZeroFuelWeight() const { return GetBasicMass(); }
    double GetGrossWeight() const { return GetMass(); }
    // Progress of an in-flight trim, percent.
    int GetTrimProgress() const;

    int GetTrimStage() const { return m_trimStage; }
    int GetTrimSubStage() const { return m_trimSubStage; }
    int GetTrimCounter() const { return m_trimCounter; }
    double GetTrimPitch() const { return m_trimPitch; }
    const EquationsOfMotion& GetEquations() const { return m_eom; }

protected:
    void Update(double dt) override;

private:
    void ReadInputs();
    void HoldPlacedState();
    void QuaternionStep(double dt);
    void Publish();
    void CheckLoadFactor();
    void BasicMassRamp();
    void ApplySetValues();
    void ResetTrim();

    // Placement and trim.
    void InitTrim();
    void GroundOrAirReset(double dt);
    void Place(double pitchDeg, double rollDeg, double headingDeg, double speed, double altitude);
    void PlaceOnGround();
    void PlaceAtHeading();
    void TrimIteration(double dt);
    void StageStep();
    void WriteTrimPage();

    bool m_quaternion = false;
    bool m_initialised = false;
    std::unique_ptr<SsfResponse> m_response;
    std::unique_ptr<CGeogPos> m_position;
    GeogPosUpdate m_positionInput{};
    char m_failureText[512] = {};
    double m_limitedLoadMass = 0.0;
    EquationsOfMotion m_eom;
    EqmLoads m_loads;

    int m_trimStage = kTrimInit;
    int m_trimCounter = 0;
    int m_trimSubStage = 0;
    double m_trimPitch = 0.0;
    double m_setSpeedCopy = 0.0;
    double m_liftIncrement = 0.0;
    double m_liftTolerance = 0.0;
    double m_momentIncrement = 0.0;
    double m_momentTolerance = 0.0;

    int m_massRampCounter = 0;
    double m_massRampStep = 0.0;
    bool m_holding = false; // the state held while the position is frozen in the air
};
