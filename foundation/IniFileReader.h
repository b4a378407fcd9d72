// Reader of sectioned text files: a line holding a key in square brackets
// starts a section, and the lines below it hold "name = value" items. The
// reader keeps no table: every lookup rereads the file from its top, and a
// lookup that fails leaves its output untouched and a report behind.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ErrorReport.h"

class SettingsFileClass;

class Ini_File_Reader : public Zelk_ErrorReport {
public:
    static constexpr int kLineSize = 1024;

    Ini_File_Reader();
    ~Ini_File_Reader() override;

    Ini_File_Reader(const Ini_File_Reader&) = delete;
    Ini_File_Reader& operator=(const Ini_File_Reader&) = delete;

    bool OpenFile(const std::string& name);
    bool OpenFile(const char* name);

    // Text with its blanks kept, cut to the buffer: the plain form takes a
    // buffer of 1024 bytes, the sized form any size.
    bool LookForValue(const char* key, const char* item, char* out);
    bool LookForValue(const char* key, const char* item, char* out, int size);
    bool LookForValue(const char* key, const char* item, std::string& out);
    // Numbers and flags with every blank removed.
    bool LookForValue(const char* key, const char* item, int* out);
    bool LookForValue(const char* key, const char* item, short* out);
    bool LookForValue(const char* key, const char* item, float* out);
    bool LookForValue(const char* key, const char* item, double* out);
    bool LookForValue(const char* key, const char* item, bool* out);

    const std::string& GetFileName() const { return m_fileName; }

private:
    enum class Form { BlanksKept, BlanksRemoved };

    bool Find(const char* key, const char* item, Form form);
    bool FindKey(const char* key);
    bool FindItem(const char* item, Form form);
    bool MatchItem(const char* item, Form form);
    const char* GetValueText();
    void ReportKeyNotFound(const char* key);
    void ReportItemNotFound(const char* item);
    std::string ReportFileName();

    std::string m_fileName;
    char m_valueText[kLineSize] = {};
    char m_line[kLineSize] = {};
    std::string m_currentKey;
    std::unique_ptr<SettingsFileClass> m_reader;
    char m_value[kLineSize] = {};
};

// The text of an ini file with the items of one section set: an item already
// in the section (the first one the reader would find) gets the new value in
// place and any later copy of it in the section goes; an item not there is
// added at the end of the section; a missing section is added at the end.
// The rest of the text is kept byte for byte, in the file's own line ends.
std::string SetIniItems(const std::string& text, const char* section,
                        const std::vector<std::pair<std::string, std::string>>& items);
