#include "navdb/NavdbText.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/FileHelpers.h"
#include "foundation/TextFunctions.h"

namespace navdb {

int SplitCollapsed(char* text, const char* separators, char** fields, int maxFields)
{
    int count = 0;
    char* p = text;
    while (p && *p) {
        while (*p && std::strchr(separators, *p))
            ++p;
        if (!*p)
            break;
        char* start = p;
        while (*p && !std::strchr(separators, *p))
            ++p;
        if (*p)
            *p++ = '\0';
        if (count < maxFields)
            fields[count] = start;
        ++count;
    }
    return count;
}

bool ParseNumber(const char* text, double& value)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (!*text)
        return false;
    // Only plain decimal notation: no hex, no "inf" or "nan".
    for (const char* p = text; *p; ++p)
        if (!std::strchr("0123456789+-.eE \t", *p))
            return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v))
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return false;
    value = v;
    return true;
}

bool ParseInteger(const char* text, int& value)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || v > 2147483647L || v < -2147483647L)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool SameIgnoringBlanks(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    for (;;) {
        while (*a == ' ')
            ++a;
        while (*b == ' ')
            ++b;
        if (*a != *b)
            return false;
        if (*a == '\0')
            return true;
        ++a;
        ++b;
    }
}

int TrimmedLength(const char* text)
{
    int n = static_cast<int>(std::strlen(text));
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t'))
        --n;
    return n;
}

void StripBlanks(char* text)
{
    char* w = text;
    for (char* r = text; *r; ++r)
        if (*r != ' ' && *r != '\t')
            *w++ = *r;
    *w = '\0';
}

FileStamp StampOf(const char* name)
{
    FileStamp stamp;
    struct stat st {};
    if (name != nullptr && stat(ResolveFileName(name).c_str(), &st) == 0) {
        stamp.found = true;
        stamp.size = st.st_size;
        stamp.changed = st.st_mtim;
    }
    return stamp;
}

bool LineReader::Next(char* line, int size)
{
    if (!m_file.ReadFromInputFile(m_piece))
        return false;
    ++m_lineNumber;
    size_t n = std::strlen(m_piece);
    bool ended = n > 0 && m_piece[n - 1] == '\n';
    m_cut = false;
    CopyText(line, m_piece, size);
    // A line longer than the input buffer arrives in pieces: drop the rest.
    char rest[InputFileClass::kLineSize];
    while (!ended && n == static_cast<size_t>(InputFileClass::kLineSize - 1)) {
        m_cut = true;
        if (!m_file.ReadFromInputFile(rest))
            break;
        n = std::strlen(rest);
        ended = n > 0 && rest[n - 1] == '\n';
    }
    size_t len = std::strlen(line);
    if (len + 1 < std::strlen(m_piece) + 1 && !m_cut)
        m_cut = std::strlen(m_piece) > len && !(std::strlen(m_piece) == len + 1 && m_piece[len] == '\n');
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'))
        line[--len] = '\0';
    return true;
}

void ReportSkippedLine(Zelk_ErrorReport& report, const char* operation, const char* why, int lineNumber,
                       const char* fileName)
{
    char where[1100];
    std::snprintf(where, sizeof where, "line %d of %s", lineNumber, fileName ? fileName : "");
    report.ReportError(operation, why, where);
}

const char* PathLengthProblem(const char* path, int maxPath)
{
    const size_t n = path ? std::strlen(path) : 0;
    if (n < 1)
        return "File Path seems too small";
    if (n > static_cast<size_t>(maxPath))
        return "File Path seems too big";
    return nullptr;
}

} // namespace navdb
