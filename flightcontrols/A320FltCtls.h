// The A320 flight-control system model: owns the shared surface record and the
// stabiliser trim, and publishes the stabiliser position the aerodynamics read.
#pragma once

#include <memory>

#include "flightcontrols/A320StabTrim.h"
#include "foundation/SimModel.h"

struct FlightControlSystemOut;

class CA320FltCtls : public SimModel {
public:
    // The flight controls run whatever the freeze byte says; the stabiliser
    // trim reads it itself.
    explicit CA320FltCtls(SimBlock* sim);
    ~CA320FltCtls() override;

    // Clears the shared record and sets the system up for aircraft type 10;
    // the aircraft model calls it again once all its models exist.
    void Initialise();
    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }
    // True while the flight model's equations of motion trim this step.
    void SetTrimming(bool trimming);
    bool GetTrimming() const { return m_trimming; }
    // The trainer's "Sys Reset".
    void ResetComputers();

    const A320StabTrim& GetStabTrim() const { return m_stabTrim; }
    const FlightControlSystemOut& GetShared() const { return *m_shared; }
    double GetElevatorFade() const;

protected:
    void Update(double dt) override;

private:
    std::unique_ptr<FlightControlSystemOut> m_shared;
    A320StabTrim m_stabTrim;
    int m_aircraftType = 10;
    bool m_trimming = false;
    double m_dt = 0.0;
    double m_elevatorFadeTimer = 0.0; // s of running since the last trim
};
