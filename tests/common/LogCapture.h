// The shared log opened on a fresh file with its switch on, for tests of the
// lines a model writes; the switch and the stream are as at start-up again
// once it goes.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "foundation/LogFile.h"

class LogCapture {
public:
    LogCapture() { Open(); }
    ~LogCapture()
    {
        m_log.reset();
        LogFileClass::ResetForTests();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A fresh file: what was written before is gone.
    void Open()
    {
        m_log.reset();
        LogFileClass::ResetForTests();
        LogFileClass::SetEnabled(true);
        m_log = std::make_unique<LogFileClass>(m_folder.File("Kestro_LogFile.txt").c_str());
    }
    void Close() { m_log->CloseLogFile(); }
    // Closes the log and gives the lines written for which keep holds.
    template <class Keep> std::vector<std::string> Lines(Keep keep)
    {
        Close();
        std::vector<std::string> lines;
        std::istringstream text(m_folder.Read("Kestro_LogFile.txt"));
        for (std::string line; std::getline(text, line);)
            if (keep(line))
                lines.push_back(line);
        return lines;
    }

private:
    TempFolder m_folder{"log"};
    std::unique_ptr<LogFileClass> m_log;
};
