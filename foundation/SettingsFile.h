// Plain text file opened in one of four modes, read a line at a time and
// written as texts, lines and "name = value" lines. Failures are reported
// into the error-report base and answered with false.
//
// A file opened for writing (mode 1) is written safely: the text is gathered
// and, at CloseFile (or destruction), goes to a temporary file beside the
// old one that is synced and renamed over it. Until then the old file stays
// untouched, and a failed save keeps it: CloseFile answers false with the
// file and the reason in the report. Only a true CloseFile means "saved".
#pragma once

#include <cstdio>
#include <string>

#include "foundation/ErrorReport.h"
#include "foundation/TextFunctions.h"
#include "platform/SafeFile.h"

class SettingsFileClass : public Zelk_ErrorReport {
public:
    enum Mode { kRead = 0, kWrite = 1, kReadWrite = 2, kAppend = 3 };
    static constexpr int kLineSize = 1024;
    static constexpr int kLongLineSize = 5120;

    SettingsFileClass();
    SettingsFileClass(const char* fileName, int mode);
    SettingsFileClass(const std::string& fileName, int mode);
    ~SettingsFileClass() override;

    SettingsFileClass(const SettingsFileClass&) = delete;
    SettingsFileClass& operator=(const SettingsFileClass&) = delete;

    // Ends the file; for a file opened for writing, true only when every byte
    // reached the disk under the file's name.
    bool CloseFile();
    // Mode 1: drops what was written; the old file stays as it was.
    void DiscardFile();
    bool IsOpen() const { return m_open; }
    bool IsFileOpen() const { return m_open; }
    bool Rewind();
    const char* GetFileName();

    // Next line with its line feed, at most 1023 characters (a longer line
    // comes in pieces); false at the end of the file, buffer unchanged then.
    bool ReadFromSettingsFile(char* buffer);
    bool ReadFromSettingsFile(char* buffer, int size);
    bool ReadFromSettingsFile(std::string& text);
    // Long-line form: a line of up to 5119 characters, handed over cut to
    // size - 1; the destination is emptied when nothing could be read.
    bool ReadFromSettingsFileLong(char* destination, int size);

    bool WriteToSettingsFile(const char* text);
    bool WriteToSettingsFile(std::string& text);
    bool WriteLineToSettingsFile(const char* text);
    bool WriteLineToSettingsFile(std::string& text);
    bool PrintToSettingsFile(const char* format, ...) KESTRO_PRINTF(2, 3);
    bool WriteKeyBool(const char* name, bool value);
    bool WriteKeyInt(const char* name, int value);
    bool WriteKeyDouble(const char* name, double value);

private:
    void Open(const char* fileName, int mode);
    bool OpenIn(const char* mode, const char* operation);
    bool ReadLine(char* buffer, int size);

    char m_nameCopy[kLineSize];
    char m_line[kLineSize + 1];
    char m_longLine[kLongLineSize];
    FILE* m_file = nullptr;
    bool m_open = false;
    char m_fileName[kLineSize];
    char m_copy[kLineSize];
    bool m_needsLineEnd = false;
    int m_mode = -1;
    bool m_lastOpWasRead = false;

    void PrepareWrite();
    bool Append(const char* text);

    plat::SafeFile m_safe; // mode 1: the temporary file beside the old one
    std::string m_pending; // mode 1: the text written so far
};
