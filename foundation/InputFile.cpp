#include "foundation/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/FileHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "platform/System.h"

namespace {

FILE* g_stream = nullptr;
bool g_open = false;
bool g_closed = true;
int g_users = 0;
bool g_identsRegistered = false;

constexpr int kReadBeforeOpenKey = 54895682;

void CloseStream()
{
    if (g_stream)
        std::fclose(g_stream);
    g_stream = nullptr;
    g_open = false;
    g_closed = true;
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
    g_stream = OpenTextFile(m_fileName, "r");
    if (!g_stream) {
        const int err = errno;
        m_openFailed = true;
        ReportError("InputFileClass::OpenInputFile", plat::SystemErrorText(err).c_str(), m_fileName);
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
    return ReadTextLine(g_stream, buffer, kLineSize);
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
    while (ReadTextLine(g_stream, line, sizeof line))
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
