// The windows the main dialog's buttons open beside the cockpit: weights and
// fuel, the help page, the company-route viewer, the maps and the vertical
// profile of the active flight plan.
#pragma once

#include <string>

class CKestroDlg;
class PositionTrackSampler;
class SimBlock;
class TrainerLog;

class InstructorWindows {
public:
    // The dialog they open over, its block pointer (null while there is
    // none), the position track the maps draw, the log and the dialog's
    // fuel-freeze text, which the weights window sets.
    InstructorWindows(CKestroDlg& dialog, SimBlock* const& sim, PositionTrackSampler& track, TrainerLog& log,
                      std::string& fuelText)
        : m_dialog(dialog), m_sim(sim), m_track(track), m_log(log), m_fuelText(fuelText)
    {}
    InstructorWindows(const InstructorWindows&) = delete;
    InstructorWindows& operator=(const InstructorWindows&) = delete;

    void ShowWeights();
    void ShowHelp();
    void ShowCompanyRoutes();
    void ShowMaps();
    void ShowVerticalProfile();

private:
    CKestroDlg& m_dialog;
    SimBlock* const& m_sim;
    PositionTrackSampler& m_track;
    TrainerLog& m_log;
    std::string& m_fuelText;
};
