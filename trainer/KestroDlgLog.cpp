// The trainer's log file and the line that says why the trainer ends.
#include "trainer/KestroDlgLog.h"

#include <ctime>
#include <string>

#include "foundation/IniRead.h"
#include "foundation/LogFile.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/System.h"
#include "trainer/KestroDlg.h"

// Keeps one log for the trainer's run: its folder comes from the ini file, opening writes a dated
// banner, and closing adds a dated last line before the log object is deleted. LogExit may come
// before anything was opened and then opens the log itself. m_log carries the log between these
// calls, and m_exitLogged lets just the first exit reason through.
bool TrainerLog::FindFileName()
{
    if (!m_sim)
        return false;
    CIniRead* reader = new CIniRead(m_sim, CKestroDlg::kIniFileName);
    char folder[1000];
    bool ok = reader->ReadIniFile(folder, sizeof folder);
    if (ok)
        m_fileName = std::string(folder) + "\\Kestro_LogFile.txt";
    delete reader;
    return ok;
}

bool TrainerLog::Open()
{
    // Without a block or a readable ini file the log goes to a fixed path, so there is still a
    // name to open.
    if (!FindFileName())
        m_fileName = "C:\\Temp\\Kestro_LogFile.txt";
    m_log = new LogFileClass(m_fileName.c_str());
    if (!LogFileClass::IsLogOpen()) {
        m_openFailure = std::string("Cant open a log file\n") + m_log->GetErrorText();
        return false;
    }
    m_openFailure.clear();
    // A crash still says why the trainer ended.
    plat::SetFatalSignalLog(LogFileClass::GetDescriptor(), "CKestroDlg::LogExit-> Kestro ends: crashed with ");
    char when[128];
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(when, sizeof when, "Log file started at :  %x\t%X\t\n", &local);
    m_log->WriteLogString(when);
    const char* rule = "*=+=+=+==+=+=+=+=+=+=+=+=+=+=+==+=+=+=+=+=+==+=+=+=+=+=+=+==+=+=+=+=+=+=+=+=+=+=+==+=+=+*";
    const char* empty = "**                                                                                     **";
    m_log->WriteLogLine(rule);
    m_log->WriteLogLine("**                           Kestro Log File                                  **");
    m_log->WriteLogLine(empty);
    m_log->LogPrintf("**     %s     **", CKestroDlg::kVersion);
    m_log->WriteLogLine(empty);
    m_log->WriteLogLine(rule);
    m_log->WriteLogLine(" ");
    return true;
}

void TrainerLog::Close()
{
    char when[128];
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(when, sizeof when, "Log file stopped at :  %x\t%X\t\n", &local);
    if (!m_log)
        return;
    m_log->WriteLogString(when);
    m_log->CloseLogFile();
    Sleep(2000);
    delete m_log;
    m_log = nullptr;
}

void TrainerLog::Discard()
{
    delete m_log;
    m_log = nullptr;
}

void TrainerLog::LogExit(const std::string& reason)
{
    if (m_exitLogged)
        return;
    // Set before the log is opened or written, so the first reason stands: when the window is
    // closed and then destroyed, the second call returns at once.
    m_exitLogged = true;
    // A start-up that failed before the log was opened opens it now.
    if (!m_log)
        Open();
    if (!m_log)
        return;
    char when[64] = "";
    const time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local))
        strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    // The switch is forced on for this one line and then put back as found. The flush comes before
    // that, so the line does not wait in a buffer while the program ends.
    const bool enabled = LogFileClass::IsEnabled();
    LogFileClass::SetEnabled(true);
    m_log->LogPrintf("CKestroDlg::LogExit-> Kestro ends at %s: %s", when, reason.c_str());
    LogFileClass::Flush();
    LogFileClass::SetEnabled(enabled);
}
