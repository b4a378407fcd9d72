// The main dialog's start-up: the shared block claimed, the settings read,
// the main picture loaded, the databases, aircraft, environment, frame loop,
// simulation manager, displays and cockpit built and wired to the dialog,
// each step shown on the start-up banner, and why it stopped when it could
// not finish. It wires the dialog's own parts together, so it sees them.
#pragma once

#include <string>

class BannerLink;
class CKestroDlg;

class TrainerStartUp {
public:
    explicit TrainerStartUp(CKestroDlg& dialog) : m_dialog(dialog) {}
    ~TrainerStartUp();
    TrainerStartUp(const TrainerStartUp&) = delete;
    TrainerStartUp& operator=(const TrainerStartUp&) = delete;

    // False when the trainer cannot start: the message boxes have said why,
    // and the dialog's message text holds it.
    bool Run();
    // At program exit: the banner link a start-up left (none after it ended).
    void DiscardBanner();

private:
    // The dialog's flags and its parts' states as before any start.
    void SetDefaults();
    // Tells the banner why the start-up ended and lets it go; false.
    bool EndFailedStartUp(const char* progressText);
    bool InitialiseAll(BannerLink* banner);
    void ShowInitStep(const char* text);
    bool CreateAircraftModel();
    bool InitialiseEnvironment();
    void InitialiseSimulationVariables();
    void CreateRealTimeExecutive();
    void CreateSimManager();

    CKestroDlg& m_dialog;
    BannerLink* m_banner = nullptr;
    std::string m_title;
    std::string m_version;
};
