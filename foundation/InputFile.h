// Line reader of the navigation-database loaders. One input stream is shared
// by every object, so one input file is read at a time; the stream closes
// when the last object built with a name goes away.
#pragma once

#include <cstddef>
#include <string>

#include "foundation/ErrorReport.h"

class InputFileClass : public Zelk_ErrorReport {
public:
    static constexpr int kLineSize = 1024;

    InputFileClass();
    explicit InputFileClass(const char* fileName);
    explicit InputFileClass(const std::string& fileName);
    ~InputFileClass() override;

    InputFileClass(const InputFileClass&) = delete;
    InputFileClass& operator=(const InputFileClass&) = delete;

    bool OpenInputFileByName(const char* fileName);
    bool OpenInputFileByName(const std::string& fileName);
    bool OpenInputFile();
    // Next line with its line feed, at most 1023 characters; false at the end.
    bool ReadFromInputFile(char* buffer);
    bool ReadFromInputFile(std::string& text);
    // The same piece of a line into buffer[kLineSize], with the number of
    // bytes stored (a NUL among them counts); -1 at the end.
    int ReadPiece(char* buffer);
    // The next line in place, when it is one piece of at most `most`
    // characters with its line feed and without a NUL: its text without the
    // CRs and LFs at its end, NUL-terminated and writable until the next
    // read; null (nothing read) for any other line, which is read by pieces.
    char* TakeLine(int most, size_t& length);
    bool Rewind();
    int GetNumberOfLines();
    const char* GetFileName();
    bool IsValid() const { return !m_openFailed; }
    bool IsFileValid() const { return !m_openFailed; }
    void CloseInputFile();

    static bool IsStreamOpen();
    static void ResetForTests();

private:
    void Construct(const char* fileName);

    char m_nameCopy[kLineSize];
    char m_fileName[kLineSize];
    char m_copy[kLineSize];
    bool m_noFile = false;
    bool m_openFailed = false;
};
