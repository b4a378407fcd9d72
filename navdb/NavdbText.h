// Line reading and field parsing shared by the navigation-database readers.
#pragma once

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
// (LF or CR LF), cut to size - 1 characters; the rest of a line longer than
// the input buffer is read and dropped rather than taken for the next line.
class LineReader {
public:
    explicit LineReader(InputFileClass& file) : m_file(file) {}
    bool Next(char* line, int size);
    int LineNumber() const { return m_lineNumber; }
    bool WasCut() const { return m_cut; }

private:
    InputFileClass& m_file;
    char m_piece[InputFileClass::kLineSize];
    int m_lineNumber = 0;
    bool m_cut = false;
};

// The error text for a data-file path that is empty or longer than maxPath,
// or null for a path of a usable length.
const char* PathLengthProblem(const char* path, int maxPath);

// Reports a skipped line into the report: "<why> (line N of <file>)".
void ReportSkippedLine(Zelk_ErrorReport& report, const char* operation, const char* why, int lineNumber,
                       const char* fileName);

} // namespace navdb
