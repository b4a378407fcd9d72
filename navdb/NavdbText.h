// Line reading and field parsing shared by the navigation-database readers.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "foundation/ErrorReport.h"
#include "foundation/InputFile.h"

namespace navdb {

// Splits text in place at any of the separators. A run of separators counts as
// one and leading separators are skipped, so no field is empty. Stores at most
// maxFields pointers and returns the number of fields the text holds (which
// may be larger).
int SplitCollapsed(char* text, const char* separators, char** fields, int maxFields);

// The whole text (blanks around it allowed) as a finite number; false for
// empty text, letters, or trailing garbage.
bool ParseNumber(const char* text, double& value);
bool ParseInteger(const char* text, int& value);

// Equal once every blank (' ') is removed from both; case counts. The same
// answer as CompareIgnoringSpaces, without copying: the look-ups call it for
// every slot of their tables.
bool SameIgnoringBlanks(const char* a, const char* b);

// Length without trailing blanks.
int TrimmedLength(const char* text);

// Removes every blank from text in place.
void StripBlanks(char* text);

// Reads lines from an input file. A line comes back without its line end
// (LF or CR LF), cut to size - 1 characters, with zeros after it to the end
// of the buffer; the rest of a line longer than the input buffer is read and
// dropped rather than taken for the next line. A caller may change a line
// within its text (cut it into fields) before it asks for the next.
class LineReader {
public:
    explicit LineReader(InputFileClass& file) : m_file(file) {}
    bool Next(char* line, int size);
    // The next line as Next(line, size) reads it, without the zeros after
    // it, in the reader's own buffers (writable until the next call); null
    // at the end.
    char* NextInPlace(int size);
    int LineNumber() const { return m_lineNumber; }
    bool WasCut() const { return m_cut; }

private:
    InputFileClass& m_file;
    char m_piece[InputFileClass::kLineSize];
    char m_line[InputFileClass::kLineSize];
    int m_lineNumber = 0;
    bool m_cut = false;
    // The buffer of the last line and the length of its text: its zeros
    // after that are still there.
    const char* m_lastLine = nullptr;
    int m_lastSize = 0;
    size_t m_lastLength = 0;
};

// Size and time of change of the file a name opens (found as the input file
// finds it), to tell a file changed on disk from the one read.
struct FileStamp {
    bool found = false;
    off_t size = 0;
    timespec changed{};

    bool operator==(const FileStamp& o) const
    {
        return found && o.found && size == o.size && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};
FileStamp StampOf(const char* name);

// A data file read once into a table (with a FileStamp `stamp`) kept by its
// path, and read again only when it changed on disk: the path's table, filled
// by read(file, table) when it must be read; null, with the report's error
// text, when the file cannot be opened.
template <class Table, class Read>
const Table* ReadOnce(std::map<std::string, std::unique_ptr<Table>>& tables, const char* path, Zelk_ErrorReport& report,
                      Read read)
{
    const auto known = tables.find(path);
    if (known != tables.end()) {
        if (StampOf(path) == known->second->stamp)
            return known->second.get();
        tables.erase(known);
    }
    InputFileClass file(path);
    if (!file.IsValid()) {
        report.SetErrorText(file);
        return nullptr;
    }
    auto table = std::make_unique<Table>();
    table->stamp = StampOf(path);
    read(file, *table);
    return (tables[path] = std::move(table)).get();
}

// The error text for a data-file path that is empty or longer than maxPath,
// or null for a path of a usable length.
const char* PathLengthProblem(const char* path, int maxPath);

// Reports a skipped line into the report: "<why> (line N of <file>)".
void ReportSkippedLine(Zelk_ErrorReport& report, const char* operation, const char* why, int lineNumber,
                       const char* fileName);

} // namespace navdb
