// The trainer's log file: named from the runtime folder's settings, opened
// at the start-up (or by the first exit that has something to say), closed
// at the shut-down, and the one line that says why the trainer ends.
#pragma once

#include <string>

class LogFileClass;
class SimBlock;

class TrainerLog {
public:
    // The dialog's block pointer (null while there is none): the settings
    // the log's folder is read into.
    explicit TrainerLog(SimBlock* const& sim) : m_sim(sim) {}
    TrainerLog(const TrainerLog&) = delete;
    TrainerLog& operator=(const TrainerLog&) = delete;

    // False when the settings name no log folder.
    bool FindFileName();
    // False when the log file cannot be opened; OpenFailureText then says why.
    bool Open();
    // Empty while the log is open or was never asked for.
    const std::string& OpenFailureText() const { return m_openFailure; }
    void Close();
    // What is left of the log at program exit, without its closing line.
    void Discard();
    // Writes why the trainer ends, once: the log's switch stays off for
    // everything else, but no exit goes unexplained.
    void LogExit(const std::string& reason);
    bool IsExitLogged() const { return m_exitLogged; }

    // Null while the log is not open.
    LogFileClass* Get() const { return m_log; }
    const std::string& GetFileName() const { return m_fileName; }

private:
    SimBlock* const& m_sim;
    LogFileClass* m_log = nullptr;
    std::string m_fileName;
    std::string m_openFailure;
    bool m_exitLogged = false;
};
