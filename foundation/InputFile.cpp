#include "foundation/InputFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/FileHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {

FILE* g_stream = nullptr;
bool g_open = false;
bool g_closed = true;
int g_users = 0;
bool g_identsRegistered = false;

constexpr int kReadBeforeOpenKey = 54895682;

// The open stream's bytes, read a block at a time: the loaders read the
// world's files line by line, and a character at a time from the stream is
// most of their time.
class StreamBuffer {
public:
    void Reset()
    {
        m_pos = m_end = 0;
        m_eof = false;
    }
    void Release()
    {
        Reset();
        m_data = std::vector<char>();
    }
    // One piece of a line, exactly as ReadTextLine reads it from the stream:
    // up to and with the line feed, at most size - 1 characters, CR LF read
    // as LF, a CR before the end of the stream dropped. Returns the bytes
    // stored (before the terminator), or -1 at the end of the stream.
    int ReadPiece(FILE* stream, char* buffer, int size)
    {
        if (size <= 0)
            return -1;
        const size_t most = static_cast<size_t>(size) - 1;
        Ensure(stream, most + 1);
        if (m_pos == m_end)
            return -1; // the buffer as it was
        const char* p = m_data.data() + m_pos;
        const size_t span = std::min(most, m_end - m_pos);
        const void* feed = std::memchr(p, '\n', span);
        const size_t take = feed ? static_cast<size_t>(static_cast<const char*>(feed) - p) + 1 : span;
        // The whole piece is in the buffer (a piece without its line feed
        // ends at the most it may hold or at the end of the stream), and
        // without a CR it is its bytes as they stand.
        if ((feed || span == most || m_eof) && !std::memchr(p, '\r', take)) {
            std::memcpy(buffer, p, take);
            buffer[take] = '\0';
            m_pos += take;
            return static_cast<int>(take);
        }
        int n = 0;
        while (n < size - 1) {
            int c = Next(stream);
            if (c == EOF)
                break;
            if (c == '\r') {
                const int next = Next(stream);
                if (next == '\n')
                    c = '\n';
                else if (next == EOF)
                    break;
                else
                    --m_pos; // the character after a lone CR starts what follows
            }
            buffer[n++] = static_cast<char>(c);
            if (c == '\n')
                break;
        }
        buffer[n] = '\0';
        return n;
    }

    // The next piece in place when it is a whole line of the stream (up to
    // its line feed) of at most `most` characters without a NUL: its text
    // with the CRs and LFs at its end cut off, NUL-terminated in the buffer;
    // null (nothing read) for any other piece and at the end.
    char* TakeLine(FILE* stream, int most, size_t& length)
    {
        Ensure(stream, kPiece + 1);
        char* p = m_data.data() + m_pos;
        const size_t span = std::min(kPiece, m_end - m_pos);
        const void* feed = span > 0 ? std::memchr(p, '\n', span) : nullptr;
        if (!feed)
            return nullptr;
        const size_t at = static_cast<size_t>(static_cast<const char*>(feed) - p);
        // The piece holds the line feed and what precedes it, a CR before it absorbed.
        const size_t piece = at > 0 && p[at - 1] == '\r' ? at : at + 1;
        if (piece > static_cast<size_t>(most) || std::memchr(p, '\0', at))
            return nullptr;
        size_t end = at;
        while (end > 0 && (p[end - 1] == '\r' || p[end - 1] == '\n'))
            --end;
        p[end] = '\0';
        m_pos += at + 1;
        length = end;
        return p;
    }

private:
    static constexpr size_t kBlock = 1 << 18;
    static constexpr size_t kPiece = InputFileClass::kLineSize - 1;

    int Next(FILE* stream)
    {
        if (m_pos == m_end && !Fill(stream))
            return EOF;
        return static_cast<unsigned char>(m_data[m_pos++]);
    }
    // At least `wanted` bytes ahead, unless the stream ends first.
    void Ensure(FILE* stream, size_t wanted)
    {
        while (m_end - m_pos < wanted && Fill(stream)) {}
    }
    // More of the stream after what is held; false when none came.
    bool Fill(FILE* stream)
    {
        if (m_eof || !stream)
            return false;
        if (m_data.empty())
            m_data.resize(kBlock);
        // Keeps the byte before the read position, for the step back after a lone CR.
        const size_t keep = m_pos > 0 ? m_pos - 1 : 0;
        if (keep > 0) {
            std::memmove(m_data.data(), m_data.data() + keep, m_end - keep);
            m_end -= keep;
            m_pos -= keep;
        }
        if (m_end == m_data.size())
            m_data.resize(m_data.size() * 2);
        const size_t got = std::fread(m_data.data() + m_end, 1, m_data.size() - m_end, stream);
        m_end += got;
        if (got == 0)
            m_eof = true;
        return got > 0;
    }

    std::vector<char> m_data;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_eof = false;
};

StreamBuffer g_buffer;

void CloseStream()
{
    if (g_stream)
        std::fclose(g_stream);
    g_stream = nullptr;
    g_open = false;
    g_closed = true;
    g_buffer.Release();
}

} // namespace

InputFileClass::InputFileClass()
{
    m_nameCopy[0] = m_fileName[0] = m_copy[0] = '\0';
}

InputFileClass::InputFileClass(const char* fileName) : InputFileClass()
{
    Construct(fileName);
}

InputFileClass::InputFileClass(const std::string& fileName) : InputFileClass()
{
    Construct(fileName.c_str());
}

void InputFileClass::Construct(const char* fileName)
{
    RegisterVersionIdents(g_identsRegistered, nullptr,
                          {"%Z% InputFile Zelk0123:01 InputFile $Revision: 1.5 $",
                           "%Z% InputFile Zelk0123:02 InputFileFunctions $Revision: 1.2 $"});
    if (fileName && *fileName)
        CopyText(m_fileName, fileName, sizeof m_fileName);
    else
        m_noFile = true;
    if (!g_open && !m_noFile) {
        g_users = 0;
        OpenInputFile();
    }
    ++g_users;
}

InputFileClass::~InputFileClass()
{
    --g_users;
    if (g_users <= 0 && !g_closed)
        CloseStream();
}

bool InputFileClass::OpenInputFileByName(const char* fileName)
{
    CopyText(m_fileName, fileName ? fileName : "", sizeof m_fileName);
    return OpenInputFile();
}

bool InputFileClass::OpenInputFileByName(const std::string& fileName)
{
    return OpenInputFileByName(fileName.c_str());
}

bool InputFileClass::OpenInputFile()
{
    if (m_fileName[0] == '\0') {
        ReportError("InputFileClass::OpenInputFile", "No valid File name given :>", m_fileName);
        return false;
    }
    if (g_open)
        CloseStream();
    std::string why;
    g_stream = OpenRegularFile(m_fileName, "r", why);
    g_buffer.Reset();
    if (!g_stream) {
        m_openFailed = true;
        ReportError("InputFileClass::OpenInputFile", why.c_str(), m_fileName);
        return false;
    }
    g_open = true;
    g_closed = false;
    return true;
}

bool InputFileClass::ReadFromInputFile(char* buffer)
{
    if (!g_open || !g_stream) {
        ReportOnce("InputFileClass::ReadFromInputFile", "Trying to read before file is opened", m_fileName,
                   kReadBeforeOpenKey);
        return false;
    }
    return g_buffer.ReadPiece(g_stream, buffer, kLineSize) >= 0;
}

char* InputFileClass::TakeLine(int most, size_t& length)
{
    if (!g_open || !g_stream)
        return nullptr;
    return g_buffer.TakeLine(g_stream, most, length);
}

int InputFileClass::ReadPiece(char* buffer)
{
    if (!g_open || !g_stream) {
        ReportOnce("InputFileClass::ReadFromInputFile", "Trying to read before file is opened", m_fileName,
                   kReadBeforeOpenKey);
        return -1;
    }
    return g_buffer.ReadPiece(g_stream, buffer, kLineSize);
}

bool InputFileClass::ReadFromInputFile(std::string& text)
{
    if (!ReadFromInputFile(m_copy)) {
        if (text.size() > static_cast<size_t>(kLineSize - 1))
            text.resize(kLineSize - 1);
        return false;
    }
    text = m_copy;
    return true;
}

bool InputFileClass::Rewind()
{
    if (!g_open || !g_stream)
        return false;
    std::clearerr(g_stream);
    g_buffer.Reset();
    return std::fseek(g_stream, 0, SEEK_SET) == 0;
}

int InputFileClass::GetNumberOfLines()
{
    if (!g_open || !g_stream) {
        ReportError("InputFileClass::GetNumberOfLines", "File not opened yet");
        return 0;
    }
    if (!Rewind()) {
        ReportError("InputFileClass::GetNumberOfLines", "Could not get to the Top of the file");
        return 0;
    }
    int count = 0;
    char line[kLineSize];
    while (g_buffer.ReadPiece(g_stream, line, sizeof line) >= 0)
        ++count;
    Rewind();
    return count;
}

const char* InputFileClass::GetFileName()
{
    CopyText(m_nameCopy, m_fileName, sizeof m_nameCopy);
    return m_nameCopy;
}

void InputFileClass::CloseInputFile()
{
    g_users = 0;
    CloseStream();
}

bool InputFileClass::IsStreamOpen()
{
    return g_open;
}

void InputFileClass::ResetForTests()
{
    g_users = 0;
    CloseStream();
}
