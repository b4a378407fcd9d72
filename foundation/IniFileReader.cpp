/*
 * Looks up items in a sectioned text file by scanning it afresh each time, and separately rewrites
 * such a text in memory. A lookup goes through Find: FindKey rewinds and stops just below the
 * section line, FindItem reads on from there, and MatchItem leaves the candidate value in
 * m_valueText for GetValueText to trim. These steps share the file position and the line buffers,
 * so they work only in that order and one lookup at a time. SetIniItems uses no reader object, but
 * follows the same matching so that what it writes can be found again.
 */
#include "foundation/IniFileReader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"

namespace {

// A whole number as atoi reads it, held to the range of an int instead of
// overflowing: a file's "99999999999" reads as the largest int.
int WholeNumber(const char* text)
{
    // strtoll itself stops at the limits of long long, so even longer digit strings still clamp
    // correctly. Text without a leading number gives 0.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

} // namespace

// Defined here, where SettingsFileClass is complete: the unique_ptr member needs the full type to
// delete it, and the header only declares it.
Ini_File_Reader::Ini_File_Reader() = default;

Ini_File_Reader::~Ini_File_Reader() = default;

bool Ini_File_Reader::OpenFile(const std::string& name)
{
    m_fileName = name;
    if (name.empty()) {
        ReportError("Ini_File_Reader::OpenFile", "Ini_File_Reader::OpenFile - File Name Given was NULL");
        return false;
    }
    m_reader = std::make_unique<SettingsFileClass>(name, SettingsFileClass::kRead);
    if (!m_reader->IsOpen()) {
        SetErrorText(m_reader->GetErrorText());
        return false;
    }
    return true;
}

bool Ini_File_Reader::OpenFile(const char* name)
{
    return OpenFile(std::string(name ? name : ""));
}

std::string Ini_File_Reader::ReportFileName()
{
    // Prefers the name the settings file reports; the name as given serves when no reader was
    // made.
    return m_reader ? std::string(m_reader->GetFileName()) : m_fileName;
}

void Ini_File_Reader::ReportKeyNotFound(const char* key)
{
    SetErrorText("Ini_File_Reader::LookForValue\nDid not find Key [" + std::string(key) + "]\nin file \n" +
                 ReportFileName());
}

void Ini_File_Reader::ReportItemNotFound(const char* item)
{
    SetErrorText("Ini_File_Reader::LookForValue\nDid not find Item <" + std::string(item) + "> under Key [" +
                 m_currentKey + "]\nin file \n" + ReportFileName());
}

// Matches the bracketed key anywhere in a line and with its case. The closing bracket keeps key
// "FILE" from matching "[FILES]". On success the next read returns the first line of the section.
bool Ini_File_Reader::FindKey(const char* key)
{
    char pattern[kLineSize];
    // 1021 characters, two brackets and the terminator fill the 1024 bytes exactly.
    FormatText(pattern, sizeof pattern, "[%.1021s]", key);
    if (!m_reader || !m_reader->Rewind())
        return false;
    while (m_reader->ReadFromSettingsFileLong(m_line, sizeof m_line))
        if (std::strstr(m_line, pattern))
            return true;
    return false;
}

bool Ini_File_Reader::FindItem(const char* item, Form form)
{
    // The line is matched before it is tested for "[", so an item whose own value contains a
    // bracket is still found. Any other line with "[" ends the section.
    while (m_reader->ReadFromSettingsFileLong(m_line, sizeof m_line)) {
        const bool matched = MatchItem(item, form);
        if (std::strchr(m_line, '['))
            return matched;
        if (matched)
            return true;
    }
    return false;
}

// Fills m_valueText even when the name differs; that does no harm because FindItem stops at the
// first match, and the value then belongs to that line. The name comparison is exact and ignores
// blanks in the line, so "Large Font = 12" matches "LargeFont".
bool Ini_File_Reader::MatchItem(const char* item, Form form)
{
    if (!std::strchr(m_line, '='))
        return false;
    char work[kLineSize];
    CopyText(work, m_line, sizeof work);
    TabsToSpaces(work);
    char formB[kLineSize];
    CopyText(formB, work, sizeof formB);
    RemoveSpaces(formB);
    char name[kLineSize];
    CopyText(name, formB, sizeof name);
    CutAtChar(name, '=');
    // BlanksKept stores the line from its first non-blank character, name included; BlanksRemoved
    // stores it from "=" on. GetValueText cuts both at the first "=", so "a = b=c" yields "b=c".
    if (form == Form::BlanksKept)
        CopyText(m_valueText, SkipSpaces(work), sizeof m_valueText);
    else
        CopyText(m_valueText, std::strchr(formB, '='), sizeof m_valueText);
    return std::strcmp(name, item) == 0;
}

// The pointer leads into m_value and holds only until the next call, so callers copy or convert at
// once.
const char* Ini_File_Reader::GetValueText()
{
    const char* eq = std::strchr(m_valueText, '=');
    CopyText(m_value, eq ? eq + 1 : "", sizeof m_value);
    CutAtNewline(m_value);
    return SkipSpaces(m_value);
}

bool Ini_File_Reader::Find(const char* key, const char* item, Form form)
{
    if (!key || !item)
        return false;
    // Set before the search because ReportItemNotFound names the section from it.
    m_currentKey = key;
    if (!m_reader || !FindKey(key)) {
        ReportKeyNotFound(key);
        return false;
    }
    if (!FindItem(item, form)) {
        ReportItemNotFound(item);
        return false;
    }
    return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, char* out)
{
    return LookForValue(key, item, out, kLineSize);
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, char* out, int size)
{
    if (!Find(key, item, Form::BlanksKept))
        return false;
    CopyText(out, GetValueText(), size);
    return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, std::string& out)
{
    if (!Find(key, item, Form::BlanksKept))
        return false;
    out = GetValueText();
    return true;
}

// The result tells whether the item was found, not whether it is a number: "abc" stores 0 and
// returns true. A null out makes this a plain test for presence, as in the other number and flag
// forms.
bool Ini_File_Reader::LookForValue(const char* key, const char* item, int* out)
{
    if (!Find(key, item, Form::BlanksRemoved))
        return false;
    if (out)
        *out = WholeNumber(GetValueText());
    return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, short* out)
{
    if (!Find(key, item, Form::BlanksRemoved))
        return false;
    // Keeps the low 16 bits instead of clamping: 40000 is stored as -25536 and 70000 as 4464.
    if (out)
        *out = static_cast<short>(static_cast<uint16_t>(WholeNumber(GetValueText()) & 0xFFFF));
    return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, float* out)
{
    if (!Find(key, item, Form::BlanksRemoved))
        return false;
    if (out)
        *out = static_cast<float>(std::atof(GetValueText()));
    return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, double* out)
{
    if (!Find(key, item, Form::BlanksRemoved))
        return false;
    if (out)
        *out = std::atof(GetValueText());
    return true;
}

bool Ini_File_Reader::LookForValue(const char* key, const char* item, bool* out)
{
    if (!Find(key, item, Form::BlanksRemoved))
        return false;
    const char* v = GetValueText();
    // Searches the whole value, so "10" counts as true because of its 1. A value with none of
    // these is stored as false, and the call still returns true.
    if (out)
        *out = std::strstr(v, "true") || std::strstr(v, "TRUE") || std::strstr(v, "True") || std::strchr(v, '1');
    return true;
}

namespace {

// The item name of a line as the reader compares it: blanks and tabs removed,
// the text before "="; empty for a line without "=".
std::string ItemNameOf(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos)
        return {};
    std::string name;
    for (size_t i = 0; i < eq; ++i)
        if (line[i] != ' ' && line[i] != '\t')
            name += line[i];
    return name;
}

bool IsBlankLine(const std::string& line)
{
    return line.find_first_not_of(" \t\r\n") == std::string::npos;
}

// A line as the reader sees it: its text ends at a NUL byte.
std::string AsRead(const std::string& line)
{
    return line.substr(0, line.find('\0'));
}

} // namespace

std::string SetIniItems(const std::string& text, const char* section,
                        const std::vector<std::pair<std::string, std::string>>& items)
{
    std::vector<std::string> lines;
    // Each piece keeps its own line end, and a last line without one is kept too, so joining the
    // pieces gives back the same text and no piece is empty.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, next - start));
        start = next;
    }
    // One CR LF anywhere makes the new lines end in CR LF; existing lines are not converted.
    const std::string lineEnd = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    auto itemLine = [&](const std::pair<std::string, std::string>& item) {
        return item.first + "\t= " + item.second + lineEnd;
    };
    const std::string header = "[" + std::string(section ? section : "") + "]";
    size_t first = 0;
    // Sections and items are found where the reader finds them.
    while (first < lines.size() && AsRead(lines[first]).find(header) == std::string::npos)
        ++first;
    if (first == lines.size()) {
        std::string out = text;
        if (!out.empty() && out.back() != '\n')
            out += lineEnd;
        // A blank line sets the new section apart: "A=1" with section S and item x = 2 becomes
        // "A=1", an empty line, "[S]" and "x", tab, "= 2".
        out += lineEnd + header + lineEnd;
        for (const auto& item : items)
            out += itemLine(item);
        return out;
    }
    std::vector<bool> placed(items.size(), false);
    std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<long>(first) + 1);
    size_t lastItem = out.size(); // where missing items go: after the section's last non-blank line
    size_t i = first + 1;
    for (; i < lines.size() && AsRead(lines[i]).find('[') == std::string::npos; ++i) {
        const std::string name = ItemNameOf(AsRead(lines[i]));
        bool dropped = false;
        for (size_t k = 0; k < items.size(); ++k) {
            if (name != items[k].first)
                continue;
            if (placed[k]) {
                dropped = true;
            } else {
                std::string line = itemLine(items[k]);
                // The replaced line was the last of a text without a final line end, so the new
                // one goes without it as well.
                if (lines[i].back() != '\n')
                    line.resize(line.size() - lineEnd.size());
                lines[i] = line;
                placed[k] = true;
            }
            break;
        }
        if (dropped)
            continue;
        out.push_back(lines[i]);
        // Blank lines do not move the insertion point, so those before the next section stay below
        // the added items.
        if (!IsBlankLine(lines[i]))
            lastItem = out.size();
    }
    std::vector<std::string> added;
    for (size_t k = 0; k < items.size(); ++k)
        if (!placed[k])
            added.push_back(itemLine(items[k]));
    // Without this, the first added item would run on from an unterminated last line.
    if (!added.empty() && lastItem > 0 && out[lastItem - 1].back() != '\n')
        out[lastItem - 1] += lineEnd;
    // For "[S]", "A=1", a blank line and "[T]", setting A and B puts B at index 2, straight after
    // A. The untouched lines from the next section on follow last.
    out.insert(out.begin() + static_cast<long>(lastItem), added.begin(), added.end());
    out.insert(out.end(), lines.begin() + static_cast<long>(i), lines.end());
    std::string result;
    for (const std::string& line : out)
        result += line;
    return result;
}
