// The program's one text log. One object built with a file name opens the
// shared stream; every other object writes into it through its own line
// buffer and its own memory of once-only messages. A program-wide switch,
// off at start, gates every write.
#pragma once

#include <cstdarg>
#include <memory>
#include <string>

#include "foundation/ErrorReport.h"
#include "foundation/TextFunctions.h"

class LogFileClass : public Zelk_ErrorReport {
public:
    static constexpr int kMaxOnceKeys = 50;
    static constexpr int kMessageSize = 1025;

    LogFileClass();
    explicit LogFileClass(const char* fileName);
    ~LogFileClass() override;

    LogFileClass(const LogFileClass&) = delete;
    LogFileClass& operator=(const LogFileClass&) = delete;

    bool SetFileName(const char* fileName);
    bool OpenIfNeeded();
    bool OpenLogFile();
    bool CloseLogFile();
    static bool IsLogOpen();
    static void SetEnabled(bool on);
    static bool IsEnabled();
    static const char* GetLogFileName();
    // Writes out what the shared stream holds; false when it is not open.
    static bool Flush();
    // The shared stream's file descriptor, or -1 when it is not open.
    static int GetDescriptor();

    bool WriteLogLine(const char* text);
    bool WriteLogString(const std::string& text);
    bool WriteLogText(const std::string& text);
    void LogPrintf(const char* format, ...) KESTRO_PRINTF(2, 3);
    void LogPrintfTrimmed(const char* format, ...) KESTRO_PRINTF(2, 3);
    void LogPrintfOnce(const char* format, ...) KESTRO_PRINTF(2, 3);
    bool WriteLogLineOnce(const char* text, int key);
    bool WriteLogStringOnce(const std::string& text, int key);
    bool HasBeenWritten(int key);

    const char* GetMessageText() const { return m_message ? m_message.get() : ""; }

    // Closes the shared stream whoever opened it and turns the switch off, so
    // that every test starts from the program's start-up state.
    static void ResetForTests();

private:
    // Formats into the message buffer; null (buffer untouched) while logging is off.
    const char* FormatLogMessage(const char* format, va_list args) KESTRO_PRINTF(2, 0);
    void Init();

    // What only some logs need: the file's name (the object that opens the
    // file) and the memory of once-only lines.
    struct Extra {
        std::string FileName;
        KeyMemory OnceKeys{kMaxOnceKeys};
    };
    Extra& MadeExtra();

    // Both made only when used: the message buffer at the first line formatted
    // while the log is on, the rest as above. Waypoints carry a log each, so
    // their size is the plan's.
    std::unique_ptr<char[]> m_message;
    std::unique_ptr<Extra> m_extra;
    bool m_noFile = false;
    bool m_openedByThis = false;
};
