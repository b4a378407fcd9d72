// Line reading and field parsing shared by the navigation-database readers.
#pragma once

#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ErrorReport.h"
#include "foundation/InputFile.h"

namespace navdb {

// Splits text in place at any of the separators. A run of separators counts as
// one and leading separators are skipped, so no field is empty. Stores at most
// maxFields pointers and returns the number of fields the text holds (which
// may be larger).
int SplitCollapsed(char* text, const char* separators, char** fields, int maxFields);

// SplitCollapsed with one separator, for the loops over every line of a file.
inline int SplitOn(char* text, char separator, char** fields, int maxFields)
{
    int count = 0;
    char* p = text;
    for (;;) {
        while (*p == separator)
            ++p;
        if (*p == '\0')
            return count;
        if (count < maxFields)
            fields[count] = p;
        ++count;
        while (*p != '\0' && *p != separator)
            ++p;
        if (*p == '\0')
            return count;
        *p++ = '\0';
    }
}

// The whole text (blanks around it allowed) as a finite number; false for
// empty text, letters, or trailing garbage.
bool ParseNumber(const char* text, double& value);
// A whole number of an int's range; false for any other text, a number out
// of the range among them.
bool ParseInteger(const char* text, int& value);
// The number at the start of text as atoi reads it (blanks, a sign, digits;
// 0 without digits, what follows them ignored); false, nothing stored, for
// one beyond an int's range, which atoi cannot give.
bool ParseLeadingInteger(const char* text, int& value);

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

// A data file's lines after its first, read whole and cut into chunks at
// line ends, so that the chunks can be parsed side by side. A chunk's lines
// are what LineReader::NextInPlace(size) would give for them, as long as
// each is a line the input file takes in place: a file with any other line
// (longer than size - 1, with a NUL, a last line cut with a CR) is read by the
// line reader, which `Clean()` false says.
class ChunkedLines {
public:
    struct Chunk {
        char* begin;
        char* end;
    };

    // The bytes of the file just opened (read again by its name, a part
    // on each of `parts` threads); false when they cannot be read.
    bool Read(InputFileClass& file);
    // The first line as NextInPlace(size) gives it; null at the end (or
    // when it is not clean).
    char* Header(int size);
    // The lines after the header in at most `most` chunks of file order.
    std::vector<Chunk> Cut(int most) const;
    // The next line of a chunk, in place; null at the chunk's end, or with
    // `clean` set false at a line the input file would not take in place.
    char* Next(Chunk& chunk, int size, bool& clean) const;
    bool Clean() const { return m_clean; }
    size_t BodySize() const { return m_size - static_cast<size_t>(m_body - m_bytes.get()); }

    static constexpr size_t kMinChunk = 1 << 18;

private:
    // Mapped rather than allocated: a buffer of a whole file given back to
    // the allocator would make it keep later tables' room after their use.
    struct Unmap {
        size_t bytes;
        void operator()(char* p) const;
    };
    std::unique_ptr<char[], Unmap> m_bytes{nullptr, Unmap{0}}; // and a NUL after them
    size_t m_size = 0;
    char* m_body = nullptr; // after the header
    bool m_clean = true;
};

// Gives the memory freed by a reading back to the system: its parts free
// tens of megabytes at once for a world-size set, which the allocator would
// otherwise keep for later use and the trainer at rest would hold.
void GiveBackFreedMemory();

// How many chunks a reading of `bytes` bytes is cut into: one per core
// (at most 16), fewer for a small file.
int ChunkCount(size_t bytes);

// Test seam: the tables of a file must not depend on where its reading is
// cut, nor differ from what the line reader alone gives. 0: as above; 1 or
// more: that many chunks whatever the size; -1: every file read by the
// line reader on one thread. Set from the main thread between readings.
void SetReadingPartsForTests(int parts);
bool ReadsByLinesOnly();

// Runs work(k) for each k below n, k = 0 on the calling thread and each
// other on a thread of its own, all joined before it returns; the first
// exception of a worker is thrown again after the join. Each work must
// write only what belongs to its k.
template <class Work> void RunSideBySide(int n, Work work)
{
    std::vector<std::exception_ptr> failed(static_cast<size_t>(n > 0 ? n : 0));
    std::vector<std::thread> threads;
    threads.reserve(failed.size());
    const auto run = [&work, &failed](int k) {
        try {
            work(k);
        } catch (...) {
            failed[static_cast<size_t>(k)] = std::current_exception();
        }
    };
    for (int k = 1; k < n; ++k)
        threads.emplace_back(run, k);
    if (n > 0)
        run(0);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& e : failed)
        if (e)
            std::rethrow_exception(e);
}

// Runs ordered by `less` (a total order: no two entries equal) merged into
// one ordered sequence, what sorting all their entries gives; the merges of
// a round side by side.
template <class T, class Less> std::vector<T> MergeRuns(std::vector<std::vector<T>> runs, Less less)
{
    while (runs.size() > 1) {
        std::vector<std::vector<T>> merged((runs.size() + 1) / 2);
        for (size_t k = 0; 2 * k + 1 < runs.size(); ++k)
            merged[k].reserve(runs[2 * k].size() + runs[2 * k + 1].size());
        RunSideBySide(static_cast<int>(merged.size()), [&](int k) {
            std::vector<T>& a = runs[2 * static_cast<size_t>(k)];
            std::vector<T>& out = merged[static_cast<size_t>(k)];
            if (2 * static_cast<size_t>(k) + 1 == runs.size()) {
                out.swap(a);
                return;
            }
            std::vector<T>& b = runs[2 * static_cast<size_t>(k) + 1];
            std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), less);
            a = std::vector<T>();
            b = std::vector<T>();
        });
        runs.swap(merged);
    }
    return runs.empty() ? std::vector<T>() : std::move(runs[0]);
}

// Sorts by `less` (a total order, so the order is what std::sort gives):
// shares sorted side by side, then merged.
template <class T, class Less> void SortSideBySide(std::vector<T>& entries, Less less)
{
    const int n = ChunkCount(entries.size() * sizeof(T));
    std::vector<std::vector<T>> runs(static_cast<size_t>(n));
    for (size_t k = 0; k < runs.size(); ++k)
        runs[k].reserve(entries.size() / static_cast<size_t>(n) + 1);
    RunSideBySide(n, [&](int k) {
        const auto from = entries.begin() +
                          static_cast<std::ptrdiff_t>(entries.size() * static_cast<size_t>(k) / static_cast<size_t>(n));
        const auto to = entries.begin() + static_cast<std::ptrdiff_t>(entries.size() * static_cast<size_t>(k + 1) /
                                                                      static_cast<size_t>(n));
        std::vector<T>& run = runs[static_cast<size_t>(k)];
        run.assign(from, to);
        std::sort(run.begin(), run.end(), less);
    });
    entries = MergeRuns(std::move(runs), less);
}

// The lines of an opened file as the line reader gives them: the first to
// header(line) (null for an empty file), the others cut into parts of file
// order, each part's lines handed to line(part, text) in order on a thread
// of its own. A file with a line that cannot be cut this way is read by the
// line reader from its start into one part, after part.Reserve(bytes) with
// the bytes it is to read (0: unknown) on the calling thread. `line` may write only into its
// part; the caller joins the parts in order. Part k's first line is line
// 2 + the lines of the parts before it (the header being line 1).
template <class Part, class Header, class Line>
void ReadInParts(InputFileClass& file, int size, std::vector<Part>& parts, Header header, Line line)
{
    if (!ReadsByLinesOnly()) {
        ChunkedLines text;
        if (text.Read(file)) {
            char* first = text.Header(size);
            std::vector<ChunkedLines::Chunk> chunks = text.Cut(ChunkCount(text.BodySize()));
            parts.clear();
            parts.resize(chunks.size());
            // The parts' room is made here, so that the workers do not make
            // it: what a thread's own heap held stays with it after the
            // thread ends.
            for (size_t k = 0; k < chunks.size(); ++k)
                parts[k].Reserve(static_cast<size_t>(chunks[k].end - chunks[k].begin));
            std::vector<char> clean(chunks.size(), text.Clean() ? 1 : 0);
            if (text.Clean())
                RunSideBySide(static_cast<int>(chunks.size()), [&](int k) {
                    ChunkedLines::Chunk chunk = chunks[static_cast<size_t>(k)];
                    bool ok = true;
                    while (char* lineText = text.Next(chunk, size, ok))
                        line(parts[static_cast<size_t>(k)], lineText);
                    clean[static_cast<size_t>(k)] = ok ? 1 : 0;
                });
            if (std::find(clean.begin(), clean.end(), 0) == clean.end()) {
                header(first);
                return;
            }
        }
    }
    file.Rewind();
    LineReader reader(file);
    parts.clear();
    parts.resize(1);
    parts[0].Reserve(0);
    header(reader.NextInPlace(size));
    while (char* text = reader.NextInPlace(size))
        line(parts[0], text);
}

// A running FNV-1a digest of values' bytes, for tests that compare tables
// whole.
class Digest {
public:
    void AddBytes(const void* data, size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            m_value = (m_value ^ p[i]) * 1099511628211ull;
    }
    // Each value's bytes in turn.
    template <class... T> void Add(const T&... values) { (AddBytes(&values, sizeof values), ...); }
    template <class T> void AddAll(const std::vector<T>& values)
    {
        Add(values.size());
        if (!values.empty())
            AddBytes(values.data(), values.size() * sizeof(T));
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 14695981039346656037ull; // the FNV-1a offset basis
};

// The lines of a part of a file that fills a table of records: each a
// record or the reason it is refused, by its line in the part (the checks
// that need the records kept before are made when the parts are taken in
// file order).
template <class Record> struct RecordPart {
    struct Entry {
        Record record;
        const char* why; // null for a record
        int line;        // in the part
    };
    std::vector<Entry> entries;
    int lines = 0;

    // A record a line of at least a few characters (untouched room costs
    // no memory).
    void Reserve(size_t bytes) { entries.reserve(bytes / 6 + 1); }
};

// Each part's entries in file order, each with the number of its line in
// the file (the header being line 1): each(part, entry, number). Each part
// is emptied once taken.
template <class Part, class Each> void TakeInFileOrder(std::vector<Part>& parts, Each each)
{
    int first = 2;
    for (Part& part : parts) {
        for (const auto& entry : part.entries)
            each(part, entry, first + entry.line);
        first += part.lines;
        part = Part();
    }
}

// The table a data file was read into, or null.
template <class Table>
const Table* KnownTable(const std::map<std::string, std::unique_ptr<Table>>& tables, const char* path)
{
    const auto it = tables.find(path ? path : "");
    return it == tables.end() ? nullptr : it->second.get();
}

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
