/*
 * Reads and writes a settings file along two separate paths. Reading, read-write and append work
 * directly on a C stream, while write mode gathers text in memory and hands it to the safe file
 * when closed. The read and write forms end in ReadLine and in the WriteToSettingsFile that takes
 * a character pointer, which check for an open file and report errors. The formatting methods
 * share one line buffer. The destructor closes the file, so gathered text is saved then unless it
 * was discarded.
 */
#include "foundation/SettingsFile.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>

#include "foundation/FileHelpers.h"
#include "foundation/VersionIdent.h"
#include "platform/System.h"

namespace {

const char kNotOpened[] = "File is not opened";

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "SettingsFileClass",
                          {"%Z% SettingsFile Zelk0122:01 SettingsFile $Revision: 1.4 $"});
}

} // namespace

SettingsFileClass::SettingsFileClass()
{
    m_nameCopy[0] = m_line[0] = m_longLine[0] = m_fileName[0] = m_copy[0] = '\0';
}

SettingsFileClass::SettingsFileClass(const char* fileName, int mode) : SettingsFileClass()
{
    Open(fileName, mode);
}

SettingsFileClass::SettingsFileClass(const std::string& fileName, int mode) : SettingsFileClass()
{
    Open(fileName.c_str(), mode);
}

SettingsFileClass::~SettingsFileClass()
{
    CloseFile();
}

void SettingsFileClass::Open(const char* fileName, int mode)
{
    CopyText(m_fileName, fileName ? fileName : "", sizeof m_fileName);
    // An empty name or unknown mode is passed over without a report here; the object stays closed,
    // and later reads or writes report it as not opened.
    if (m_fileName[0] == '\0' || mode < kRead || mode > kAppend)
        return;
    // A cut name would be another file: refused, never opened.
    if (std::strlen(fileName) >= sizeof m_fileName) {
        ReportError("SettingsFileClass::Open", "File name longer than 1023 characters: not opened", m_fileName);
        return;
    }
    m_mode = mode;
    switch (mode) {
    case kRead: m_open = OpenIn("r", "SettingsFileClass::OpenFileForReading"); break;
    case kWrite:
        RegisterIdents();
        m_pending.clear();
        m_open = m_safe.Open(ResolveFileName(m_fileName));
        if (!m_open)
            ReportError("SettingsFileClass::OpenFileForWriting", m_safe.Error().c_str());
        break;
    case kReadWrite: m_open = OpenIn("r+", "SettingsFileClass::OpenFileForReadWrite"); break;
    case kAppend: m_open = OpenIn("a", "SettingsFileClass::OpenFileForAppending"); break;
    }
}

bool SettingsFileClass::OpenIn(const char* mode, const char* operation)
{
    RegisterIdents();
    const std::string path = ResolveFileName(m_fileName);
    // An append onto a last line without a line end would run the new line
    // into it; remember to start a fresh line first.
    m_needsLineEnd = (mode[0] == 'a') && FileNeedsLineEnd(path.c_str());
    std::string why;
    m_file = OpenRegularFile(path.c_str(), mode, why);
    if (!m_file) {
        ReportError(operation, why.c_str(), m_fileName);
        return false;
    }
    return true;
}

bool SettingsFileClass::CloseFile()
{
    if (m_mode == kWrite && m_open) {
        // The open flag drops before the save, so a second call, such as the destructor's, finds
        // nothing to save and answers true even when the first one failed.
        m_open = false;
        // Commit is reached only when the write succeeded, so partly written text does not replace
        // the old file.
        const bool saved = m_safe.Write(m_pending) && m_safe.Commit();
        m_pending.clear();
        if (!saved)
            ReportError("SettingsFileClass::CloseFile", m_safe.Error().c_str());
        return saved;
    }
    if (m_file)
        std::fclose(m_file);
    m_file = nullptr;
    m_open = false;
    return true;
}

void SettingsFileClass::DiscardFile()
{
    if (m_mode != kWrite || !m_open)
        return;
    // Clearing the flag also keeps the destructor's CloseFile from committing.
    m_open = false;
    m_pending.clear();
    m_safe.Discard();
}

bool SettingsFileClass::Rewind()
{
    if (m_mode == kWrite && m_open) {
        // In write mode going back to the start means dropping the gathered text.
        m_pending.clear();
        return true;
    }
    if (!m_open || !m_file)
        return false;
    std::clearerr(m_file);
    return std::fseek(m_file, 0, SEEK_SET) == 0;
}

const char* SettingsFileClass::GetFileName()
{
    // The copy lives in the object: a further call rewrites it, and the pointer ends with the
    // object.
    CopyText(m_nameCopy, m_fileName, sizeof m_nameCopy);
    return m_nameCopy;
}

bool SettingsFileClass::ReadLine(char* buffer, int size)
{
    // Write mode has no stream, so a read there is reported as not opened too.
    if (!m_open || !m_file) {
        ReportError("SettingsFileClass::ReadFromSettingsFile", kNotOpened, m_fileName);
        return false;
    }
    // Set before the read, because a read that fails at the end of the file also has to be
    // followed by a seek before a write.
    m_lastOpWasRead = true;
    if (!ReadTextLine(m_file, buffer, size)) {
        ReportError("SettingsFileClass::ReadFromSettingsFile", "NULL read from file", m_fileName);
        return false;
    }
    return true;
}

bool SettingsFileClass::ReadFromSettingsFile(char* buffer)
{
    return ReadFromSettingsFile(buffer, kLineSize);
}

bool SettingsFileClass::ReadFromSettingsFile(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return false;
    return ReadLine(buffer, size);
}

bool SettingsFileClass::ReadFromSettingsFile(std::string& text)
{
    if (!ReadLine(m_copy, sizeof m_copy)) {
        // The caller's text survives a failed read but is still cut to 1023 characters.
        if (text.size() > static_cast<size_t>(kLineSize - 1))
            text.resize(kLineSize - 1);
        return false;
    }
    text = m_copy;
    return true;
}

bool SettingsFileClass::ReadFromSettingsFileLong(char* destination, int size)
{
    // Reading into the large buffer first consumes a line of up to 5119 characters whole, so what
    // does not fit the destination is dropped rather than left for the next read.
    if (!ReadLine(m_longLine, sizeof m_longLine)) {
        if (destination && size > 0)
            CopyText(destination, "", size);
        return false;
    }
    CopyText(destination, m_longLine, size);
    return true;
}

bool SettingsFileClass::Append(const char* text)
{
    m_pending += text;
    return true;
}

bool SettingsFileClass::WriteToSettingsFile(const char* text)
{
    if (m_mode == kWrite && m_open)
        return Append(text ? text : "");
    if (!m_open || !m_file) {
        ReportError("SettingsFileClass::ReadFromSettingsFile", kNotOpened, m_fileName);
        return false;
    }
    if (!text)
        text = "";
    PrepareWrite();
    // The flag falls only after the line feed went out, so a failed attempt is repeated by the
    // next write.
    if (m_needsLineEnd) {
        if (std::fputc('\n', m_file) == EOF) {
            ReportError("SettingsFileClass::WriteToSettingsFile", "EOF Error On writing", m_fileName);
            return false;
        }
        m_needsLineEnd = false;
    }
    if (std::fputs(text, m_file) == EOF) {
        ReportError("SettingsFileClass::WriteToSettingsFile", "EOF Error On writing", m_fileName);
        return false;
    }
    return true;
}

// A write that follows reads needs a seek in between. A file read to its end
// and written on (the ini file's appended lines) must not run the new text
// into a last line that has no line end.
void SettingsFileClass::PrepareWrite()
{
    if (!m_lastOpWasRead)
        return;
    m_lastOpWasRead = false;
    const long pos = std::ftell(m_file);
    if (pos < 0) {
        std::fseek(m_file, 0, SEEK_CUR);
        return;
    }
    std::fseek(m_file, 0, SEEK_END);
    const long end = std::ftell(m_file);
    // Only a read-write file standing at its end needs the check. If it holds just the three bytes
    // a=1 and was read to the end, pos and end are both 3 and the byte at 2 is no line feed, so
    // one is written first.
    if (m_mode == kReadWrite && pos == end && pos > 0) {
        std::fseek(m_file, pos - 1, SEEK_SET);
        if (std::fgetc(m_file) != '\n')
            m_needsLineEnd = true;
    }
    // Restores the position the reads had reached, and is itself the seek needed between reading
    // and writing.
    std::fseek(m_file, pos, SEEK_SET);
}

bool SettingsFileClass::WriteToSettingsFile(std::string& text)
{
    // The caller's own string is shortened too: 1500 characters come back as 1023.
    if (text.size() > static_cast<size_t>(kLineSize - 1))
        text.resize(kLineSize - 1);
    CopyText(m_copy, text.c_str(), sizeof m_copy);
    return WriteToSettingsFile(static_cast<const char*>(m_copy));
}

bool SettingsFileClass::WriteLineToSettingsFile(const char* text)
{
    if (!WriteToSettingsFile(text))
        return false;
    return WriteToSettingsFile("\n");
}

bool SettingsFileClass::WriteLineToSettingsFile(std::string& text)
{
    if (!WriteToSettingsFile(text))
        return false;
    return WriteToSettingsFile("\n");
}

bool SettingsFileClass::PrintToSettingsFile(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatTextList(m_line, sizeof m_line, format, args);
    va_end(args);
    return WriteLineToSettingsFile(static_cast<const char*>(m_line));
}

bool SettingsFileClass::WriteKeyBool(const char* name, bool value)
{
    FormatText(m_line, sizeof m_line, "%s = %s\n", name ? name : "", value ? "TRUE" : "FALSE");
    return WriteToSettingsFile(static_cast<const char*>(m_line));
}

bool SettingsFileClass::WriteKeyInt(const char* name, int value)
{
    FormatText(m_line, sizeof m_line, "%s = %d\n", name ? name : "", value);
    return WriteToSettingsFile(static_cast<const char*>(m_line));
}

bool SettingsFileClass::WriteKeyDouble(const char* name, double value)
{
    // The format keeps six decimals, so 0.0000001 is written as 0.000000.
    FormatText(m_line, sizeof m_line, "%s = %f\n", name ? name : "", value);
    return WriteToSettingsFile(static_cast<const char*>(m_line));
}
