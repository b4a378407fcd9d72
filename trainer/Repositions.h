// The main dialog's repositions: the aircraft placed at a chosen airport
// standing on its gear, back at its take-off position, or in cruise at the
// top of climb or of descent, with the FCU, levers, brakes and position
// freeze set for where it now is.
#pragma once

#include <memory>

#include "foundation/FlightPhase.h"

class CKestroDlg;
class FlightPlanServices;
class SimBlock;
class TrainerLog;
struct RepositionTarget;

class Repositions {
public:
    // The dialog whose levers, brakes and position freeze a reposition sets
    // (its windows open over it), the dialog's block pointer (null while
    // there is none), its flight plan services (null without an FMC) and its log.
    Repositions(CKestroDlg& dialog, SimBlock* const& sim, const std::unique_ptr<FlightPlanServices>& planServices,
                TrainerLog& log)
        : m_dialog(dialog), m_sim(sim), m_planServices(planServices), m_log(log)
    {}
    Repositions(const Repositions&) = delete;
    Repositions& operator=(const Repositions&) = delete;

    // The reposition window: where to, then the aircraft placed there.
    void ChooseReposition();
    void DoReposToc(const RepositionTarget& target);
    void DoReposTod();
    // After an approach reset the plan goes on from the reset point (the
    // aircraft's new place) straight to the approach fix, and on.
    void DoReposApproach(const RepositionTarget& target);

    // The origin airport places the aircraft standing there: only from the ground.
    bool CanChooseAirport() const;
    void UpdateAirportButton();
    // The airport window: the aircraft placed at the one chosen.
    void ChooseAirport();
    void SetAirportPosition(double latitude, double longitude, double elevation);

private:
    // The phases set by a phase box without a reposition.
    void FollowThePhaseChosen(FmgsPof phase);
    // The FCU selections from a target: altitude in metres, speed in knots.
    void SetFcuFromTarget(double altitudeMetres, double speedKnots, double headingDegrees);
    // The common start and end of a reposition to T/C or T/D: the FCU on the
    // target, the phases of cruise; then the fuel and weights, frozen there.
    void StartCruiseReposition(double altitudeMetres, double speedKnots, double headingDegrees);
    void FinishCruiseReposition();

    CKestroDlg& m_dialog;
    SimBlock* const& m_sim;
    const std::unique_ptr<FlightPlanServices>& m_planServices;
    TrainerLog& m_log;
};
