/*
 * Opens one text log shared by the whole program and writes to it while the switch is on. An
 * object with a name opens the stream, and other objects may then write. The printf-like methods
 * format into the object's own buffer and pass the text to WriteLogLine; the once-only ones first
 * ask HasBeenWritten about a key. SetEnabled has to come before opening if the header is wanted,
 * as the header goes through the same switch.
 */
#include "foundation/LogFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

#include "foundation/FileHelpers.h"
#include "foundation/VersionIdent.h"
#include "platform/System.h"

namespace {

FILE* g_stream = nullptr;
bool g_logOpen = false;
bool g_enabled = false;
constexpr size_t kNameSize = 1024;
char g_logFileName[kNameSize] = "";
bool g_identsRegistered = false;

// A name kept as it was kept in a buffer of 1,024 characters.
void SetName(std::string& name, const char* text)
{
    name.assign(text, strnlen(text, kNameSize - 1));
}

// Ends in a line feed and WriteLogLine adds another, so an empty line follows each banner.
const char kBanner[] = "//////////////////////////// OPENING LOG FILE /////////////////////////////\n";

} // namespace

LogFileClass::LogFileClass()
{
    Init();
}

LogFileClass::LogFileClass(const char* fileName)
{
    Init();
    if (fileName && *fileName) {
        SetName(MadeExtra().FileName, fileName);
        OpenIfNeeded();
    } else {
        m_noFile = true;
    }
}

// The shared stream stays open when its opener goes away, so other objects can go on writing.
LogFileClass::~LogFileClass() = default;

LogFileClass::Extra& LogFileClass::MadeExtra()
{
    if (!m_extra)
        m_extra = std::make_unique<Extra>();
    return *m_extra;
}

void LogFileClass::Init()
{
    RegisterVersionIdents(g_identsRegistered, nullptr,
                          {"%Z% LogFile Zelk0121:01 LogFile $Revision: 1.6 $",
                           "%Z% LogFile Zelk0121:02 LogFileFunctions $Revision: 1.3 $"});
}

bool LogFileClass::SetFileName(const char* fileName)
{
    if (fileName && *fileName) {
        SetName(MadeExtra().FileName, fileName);
        m_noFile = false;
    } else {
        m_noFile = true;
    }
    return OpenIfNeeded();
}

bool LogFileClass::OpenIfNeeded()
{
    // False also when a log is already open: the first one opened stays in use.
    if (g_logOpen || m_noFile || !m_extra || m_extra->FileName.empty())
        return false;
    const bool ok = OpenLogFile();
    g_logOpen = ok;
    m_openedByThis = ok;
    return ok;
}

bool LogFileClass::OpenLogFile()
{
    const std::string& name = MadeExtra().FileName;
    const std::string path = ResolveFileName(name.c_str());
    std::string why;
    FILE* f = OpenRegularFile(path.c_str(), "w", why);
    if (!f) {
        ReportError("InputFileClass::OpenInputFile", why.c_str(), name.c_str());
        return false;
    }
    // The file is created empty first; the shared stream then appends to it.
    g_stream = f;
    // Both flags have to be set before CloseLogFile, which would otherwise leave this stream open.
    m_openedByThis = true;
    g_logOpen = true;
    CloseLogFile();
    // In append mode each write lands at the current end of the file, those through GetDescriptor
    // too.
    g_stream = OpenRegularFile(path.c_str(), "a", why);
    if (!g_stream) {
        ReportError("InputFileClass::OpenInputFile", why.c_str(), name.c_str());
        m_openedByThis = false;
        return false;
    }
    CopyText(g_logFileName, name.c_str(), sizeof g_logFileName);
    g_logOpen = true;
    char when[64] = "";
    const time_t now = time(nullptr);
    struct tm local {};
    // asctime_r needs 26 characters and ends its text in a line feed; without a local time an
    // empty line is written.
    if (localtime_r(&now, &local))
        asctime_r(&local, when);
    WriteLogLine(kBanner);
    WriteLogLine(when);
    WriteLogLine("\n");
    WriteLogLine(kBanner);
    return true;
}

bool LogFileClass::CloseLogFile()
{
    // Only an object that has opened the stream may close it, and its answer is true even when the
    // stream is already closed.
    if (!m_openedByThis)
        return false;
    if (g_logOpen && g_stream) {
        std::fflush(g_stream);
        std::fclose(g_stream);
        g_stream = nullptr;
        g_logOpen = false;
    }
    return true;
}

bool LogFileClass::IsLogOpen()
{
    return g_logOpen;
}

void LogFileClass::SetEnabled(bool on)
{
    g_enabled = on;
}

bool LogFileClass::IsEnabled()
{
    return g_enabled;
}

bool LogFileClass::Flush()
{
    return g_logOpen && g_stream && std::fflush(g_stream) == 0;
}

int LogFileClass::GetDescriptor()
{
    return g_logOpen && g_stream ? fileno(g_stream) : -1;
}

const char* LogFileClass::GetLogFileName()
{
    return g_logFileName;
}

bool LogFileClass::WriteLogLine(const char* text)
{
    if (!g_enabled || !g_logOpen || !g_stream)
        return false;
    // The text is an argument, not the format, so a percent sign in it is written as it stands.
    return std::fprintf(g_stream, "%s\n", text ? text : "") >= 0;
}

bool LogFileClass::WriteLogString(const std::string& text)
{
    if (!g_enabled)
        return false;
    char line[1024];
    CopyText(line, text.c_str(), sizeof line);
    return WriteLogLine(line);
}

bool LogFileClass::WriteLogText(const std::string& text)
{
    if (!g_enabled || !g_logOpen || !g_stream)
        return false;
    // No line feed is added and no length limit applies, but the text ends at its first NUL.
    return std::fputs(text.c_str(), g_stream) >= 0;
}

const char* LogFileClass::FormatLogMessage(const char* format, va_list args)
{
    // Only the switch is asked here, so a message is formatted, and readable by GetMessageText,
    // even with no stream open.
    if (!g_enabled)
        return nullptr;
    // Out of memory the line is lost, not the program.
    if (!m_message)
        m_message.reset(new (std::nothrow) char[kMessageSize]);
    if (!m_message)
        return nullptr;
    FormatTextList(m_message.get(), kMessageSize, format, args);
    return m_message.get();
}

void LogFileClass::LogPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatLogMessage(format, args);
    va_end(args);
    if (text != nullptr)
        WriteLogLine(text);
}

void LogFileClass::LogPrintfTrimmed(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatLogMessage(format, args);
    va_end(args);
    if (text != nullptr)
        WriteLogLine(SkipSpaces(text));
}

void LogFileClass::LogPrintfOnce(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = FormatLogMessage(format, args);
    va_end(args);
    if (text == nullptr)
        return;
    // The key is the sum of the formatted text's character codes, those above 127 counting as
    // negative: "ab" gives 97 + 98 = 195.
    int key = 0;
    for (const char* p = text; *p; ++p)
        key += static_cast<signed char>(*p);
    WriteLogLineOnce(text, key);
}

bool LogFileClass::WriteLogLineOnce(const char* text, int key)
{
    // The switch is asked first, so a line offered while logging is off is not remembered and can
    // still come out later.
    if (!g_enabled || HasBeenWritten(key))
        return false;
    return WriteLogLine(text);
}

bool LogFileClass::WriteLogStringOnce(const std::string& text, int key)
{
    if (!g_enabled || HasBeenWritten(key))
        return false;
    return WriteLogString(text);
}

bool LogFileClass::HasBeenWritten(int key)
{
    // Once the memory is full every once-only line is written every time.
    KeyMemory& keys = MadeExtra().OnceKeys;
    if (keys.IsFull()) {
        WriteLogLine("LogFileClass::HasBeenWritten->Exceeded Number of unique Errors");
        return false;
    }
    return keys.Remember(key);
}

void LogFileClass::ResetForTests()
{
    if (g_stream)
        std::fclose(g_stream);
    g_stream = nullptr;
    g_logOpen = false;
    g_enabled = false;
    g_logFileName[0] = '\0';
}
