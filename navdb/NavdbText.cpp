#include "navdb/NavdbText.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "foundation/FileHelpers.h"
#include "foundation/TextFunctions.h"

namespace navdb {

int SplitCollapsed(char* text, const char* separators, char** fields, int maxFields)
{
    if (!text || !separators)
        return 0;
    if (separators[0] != '\0' && separators[1] == '\0')
        return SplitOn(text, separators[0], fields, maxFields);
    int count = 0;
    char* p = text;
    while (*p) {
        p += std::strspn(p, separators);
        if (!*p)
            break;
        char* start = p;
        p += std::strcspn(p, separators);
        if (*p)
            *p++ = '\0';
        if (count < maxFields)
            fields[count] = start;
        ++count;
    }
    return count;
}

namespace {

// A plain decimal ("-12.345", no exponent) of at most 15 digits: the integer
// of its digits and the power of ten are exact doubles, so their quotient is
// the correctly rounded value, which strtod gives too. False (nothing
// stored) for any other text, which strtod reads.
bool ParsePlainDecimal(const char* text, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
    const char* p = text;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    // At most 15 digits in all, whose integer is below 2^53 (more, and strtod reads it).
    uint64_t digits = 0;
    const char* first = p;
    for (; digit(*p); ++p)
        digits = digits * 10 + static_cast<uint64_t>(*p - '0');
    const long whole = p - first;
    long decimals = 0;
    if (*p == '.') {
        const char* fraction = ++p;
        for (; digit(*p); ++p)
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
        decimals = p - fraction;
    }
    if (whole + decimals == 0 || whole + decimals > 15)
        return false;
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p)
        return false;
    const double magnitude = static_cast<double>(digits) / kPowers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool ParseNumber(const char* text, double& value)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (!*text)
        return false;
    if (ParsePlainDecimal(text, value))
        return true;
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
    // Up to nine digits with a sign and blanks after: what strtol reads of
    // them. Nine digits cannot leave an int; a tenth goes to strtol, which
    // tells a number out of range.
    {
        const char* p = text;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+')
            ++p;
        int digits = 0;
        int v = 0;
        for (; *p >= '0' && *p <= '9' && digits < 9; ++p, ++digits)
            v = v * 10 + (*p - '0');
        const char* end = p;
        while (*end == ' ' || *end == '\t')
            ++end;
        if (digits > 0 && !(*p >= '0' && *p <= '9') && *end == '\0') {
            value = negative ? -v : v;
            return true;
        }
    }
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseLeadingInteger(const char* text, int& value)
{
    if (!text)
        return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno == ERANGE || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    value = end == text ? 0 : static_cast<int>(v);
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
    const int got = m_file.ReadPiece(m_piece);
    if (got < 0)
        return false;
    ++m_lineNumber;
    // The piece as text: up to a NUL among its bytes.
    const auto textLength = [](const char* piece, int bytes) {
        return std::memchr(piece, '\0', static_cast<size_t>(bytes)) ? std::strlen(piece) : static_cast<size_t>(bytes);
    };
    const size_t n = textLength(m_piece, got);
    bool ended = n > 0 && m_piece[n - 1] == '\n';
    m_cut = false;
    if (size <= 0) {
        CopyText(line, m_piece, size);
        return true;
    }
    // The piece copied as CopyText copies it, zeros after it to the end of
    // the line: where this line held the last one, the zeros after the last
    // one's text are still there (callers cut their line within its text).
    size_t len = std::min(n, static_cast<size_t>(size) - 1);
    std::memcpy(line, m_piece, len);
    const size_t dirty =
        line == m_lastLine && size == m_lastSize ? std::max(m_lastLength, len + 1) : static_cast<size_t>(size);
    std::memset(line + len, 0, dirty - len);
    m_lastLine = line;
    m_lastSize = size;
    m_lastLength = len;
    // A line longer than the input buffer arrives in pieces: drop the rest.
    char rest[InputFileClass::kLineSize];
    size_t restLength = n;
    while (!ended && restLength == static_cast<size_t>(InputFileClass::kLineSize - 1)) {
        m_cut = true;
        const int more = m_file.ReadPiece(rest);
        if (more < 0)
            break;
        restLength = textLength(rest, more);
        ended = restLength > 0 && rest[restLength - 1] == '\n';
    }
    if (len < n && !m_cut)
        m_cut = !(n == len + 1 && m_piece[len] == '\n');
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r'))
        line[--len] = '\0';
    return true;
}

char* LineReader::NextInPlace(int size)
{
    size_t length = 0;
    if (size > 0)
        if (char* text = m_file.TakeLine(size - 1, length)) {
            ++m_lineNumber;
            m_cut = false;
            return text;
        }
    // Any other line as Next reads it: the reader's line holds all that a
    // piece can give.
    return Next(m_line, std::min(size, InputFileClass::kLineSize)) ? m_line : nullptr;
}

void ChunkedLines::Unmap::operator()(char* p) const
{
    munmap(p, bytes);
}

bool ChunkedLines::Read(InputFileClass& file)
{
    m_bytes.reset();
    m_size = 0;
    m_clean = true;
    // Not blocking: should the name have become a FIFO since the input file
    // opened it, the open must not wait for a writer (it is refused below).
    const int fd = open(ResolveFileName(file.GetFileName()).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (read) {
        m_size = static_cast<size_t>(st.st_size);
        void* room = mmap(nullptr, m_size + 1, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED) {
            close(fd);
            return false;
        }
        m_bytes = std::unique_ptr<char[], Unmap>(static_cast<char*>(room), Unmap{m_size + 1});
        m_bytes[m_size] = '\0';
        const int n = ChunkCount(m_size);
        std::vector<char> whole(static_cast<size_t>(n), 0);
        RunSideBySide(n, [&](int k) {
            const size_t from = m_size / static_cast<size_t>(n) * static_cast<size_t>(k);
            const size_t to = k + 1 == n ? m_size : m_size / static_cast<size_t>(n) * static_cast<size_t>(k + 1);
            size_t at = from;
            while (at < to) {
                const ssize_t got = pread(fd, m_bytes.get() + at, to - at, static_cast<off_t>(at));
                if (got <= 0)
                    break;
                at += static_cast<size_t>(got);
            }
            whole[static_cast<size_t>(k)] = at == to ? 1 : 0;
        });
        read = std::find(whole.begin(), whole.end(), 0) == whole.end();
    }
    close(fd);
    if (!read) {
        m_bytes.reset();
        m_size = 0;
        return false;
    }
    m_body = m_bytes.get();
    return true;
}

char* ChunkedLines::Next(Chunk& chunk, int size, bool& clean) const
{
    char* p = chunk.begin;
    const size_t left = static_cast<size_t>(chunk.end - p);
    if (left == 0)
        return nullptr;
    // What InputFileClass::TakeLine takes: a line feed within the first
    // 1023 bytes, the piece before it (a CR before the feed absorbed) at
    // most size - 1 characters, no NUL.
    const size_t span = std::min<size_t>(InputFileClass::kLineSize - 1, left);
    const void* feed = std::memchr(p, '\n', span);
    if (feed) {
        const auto at = static_cast<size_t>(static_cast<const char*>(feed) - p);
        const size_t piece = at > 0 && p[at - 1] == '\r' ? at : at + 1;
        if (size <= 0 || piece > static_cast<size_t>(size - 1) || std::memchr(p, '\0', at)) {
            clean = false;
            return nullptr;
        }
        size_t end = at;
        while (end > 0 && (p[end - 1] == '\r' || p[end - 1] == '\n'))
            --end;
        p[end] = '\0';
        chunk.begin = p + at + 1;
        return p;
    }
    // The file's last line without a line feed: as the line reader reads it
    // when it holds no NUL or CR and is not cut.
    const char* fileEnd = m_bytes.get() + m_size;
    if (chunk.end != fileEnd || size <= 0 ||
        left > std::min<size_t>(static_cast<size_t>(size - 1), InputFileClass::kLineSize - 1) ||
        std::memchr(p, '\0', left) || std::memchr(p, '\r', left)) {
        clean = false;
        return nullptr;
    }
    chunk.begin = chunk.end; // the NUL after the bytes ends it
    return p;
}

char* ChunkedLines::Header(int size)
{
    Chunk all{m_body, m_bytes.get() + m_size};
    char* line = Next(all, size, m_clean);
    m_body = all.begin;
    return line;
}

std::vector<ChunkedLines::Chunk> ChunkedLines::Cut(int most) const
{
    char* const end = m_bytes.get() + m_size;
    std::vector<Chunk> chunks;
    const auto bytes = static_cast<size_t>(end - m_body);
    const size_t n = std::clamp<size_t>(static_cast<size_t>(std::max(most, 1)), 1, std::max<size_t>(bytes, 1));
    char* from = m_body;
    for (size_t k = 1; k <= n && from < end; ++k) {
        char* to = k == n ? end : m_body + bytes / n * k;
        if (to < from)
            to = from;
        // The chunk ends after the line feed at or after its share.
        if (to < end)
            if (const void* feed = std::memchr(to, '\n', static_cast<size_t>(end - to)))
                to = static_cast<char*>(const_cast<void*>(feed)) + 1;
            else
                to = end;
        else
            to = end;
        chunks.push_back({from, to});
        from = to;
    }
    if (chunks.empty())
        chunks.push_back({end, end});
    return chunks;
}

namespace {
int g_readingParts = 0; // written by tests only, between readings
} // namespace

void SetReadingPartsForTests(int parts)
{
    g_readingParts = parts;
}

bool ReadsByLinesOnly()
{
    return g_readingParts < 0;
}

void GiveBackFreedMemory()
{
    malloc_trim(0);
}

int ChunkCount(size_t bytes)
{
    if (g_readingParts > 0)
        return g_readingParts;
    const auto cores = static_cast<size_t>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(std::clamp<size_t>(bytes / ChunkedLines::kMinChunk, 1, std::min<size_t>(cores, 16)));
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
