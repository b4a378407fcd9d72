// The navigation files are read in parts side by side; the tables they give
// must be those of one reading by lines, line for line and field for field,
// wherever the reading is cut, and a bad line must be reported as that
// reading reports it.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "NavdbTestSupport.h"
#include "common/TempFolder.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/NavdbText.h"

namespace {

const char* const kFiles[] = {"Runways.dat", "PSSAPT.dat",  "FixData.dat",         "pssvor.dat",
                              "pssndb.dat",  "Airways.dat", "AirwaysIntercept.dat"};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What the start-up's reading leaves: every table's records and the
// readers' reports.
struct Loaded {
    std::vector<uint64_t> digests;
    std::vector<std::string> reports;
    bool operator==(const Loaded&) const = default;
};

Loaded LoadAll(const std::string& folder)
{
    ResetNavdb();
    AirwaysManager::ResetForTests();
    AirwaysInterceptManager::ResetForTests();
    CRunwayManager runways;
    AirportManager airports;
    CFixManager fixes;
    CNavAidManager navaids;
    runways.ReadDataBase((folder + "/Runways.dat").c_str());
    airports.ReadDataBase((folder + "/PSSAPT.dat").c_str());
    fixes.ReadFixDataBase((folder + "/FixData.dat").c_str());
    navaids.ReadDataBase(folder.c_str());
    char airways[AirwaysManager::kMaxPath + 1];
    char intercepts[AirwaysInterceptManager::kMaxPath + 1];
    AirwaysManager::FilePath(folder.c_str(), airways, sizeof airways);
    AirwaysInterceptManager::FilePath(folder.c_str(), intercepts, sizeof intercepts);
    AirwaysManager::ReadDataBase(airways);
    AirwaysInterceptManager::ReadDataBase(intercepts);

    Loaded out;
    navdb::Digest r;
    r.Add(runways.GetRunwayCount(), runways.GetBadLineCount());
    for (int i = 0; i < runways.GetRunwayCount(); ++i) {
        RunwayRecord rec{};
        runways.GetRunway(i, rec);
        r.Add(rec.airport, rec.runway, rec.ilsIdent, rec.length, rec.ilsFrequency, rec.course, rec.glideSlope,
              rec.latitude, rec.longitude, rec.elevation);
    }
    navdb::Digest a;
    a.Add(airports.GetNumberOfAirports());
    for (int i = 0; i < airports.GetNumberOfAirports(); ++i) {
        AirportRecord rec{};
        airports.GetAirport(i, rec);
        // The ident index answers with the last airport of each ident.
        a.Add(rec.ident, rec.name, rec.magneticVariation, rec.latitude, rec.longitude, rec.transitionAltitude,
              rec.elevation, airports.FindAirport(rec.ident));
    }
    navdb::Digest f;
    f.Add(fixes.GetFixCount(), fixes.GetRejectedLineCount());
    for (int i = 0; i < fixes.GetFixCount(); ++i) {
        FixRecord rec{};
        fixes.GetFix(i, rec);
        int found[4];
        char name[sizeof rec.name + 1] = {};
        std::memcpy(name, rec.name, sizeof rec.name);
        fixes.FindFixesExact(name, found, 4);
        f.Add(rec.name, rec.latitude, rec.longitude, found);
    }
    for (double lat = -60; lat <= 60; lat += 5)
        f.Add(fixes.GetBandStart(lat), fixes.GetBandEnd(lat));
    navdb::Digest n;
    n.Add(navaids.GetLastIndex());
    for (int i = 0; i <= navaids.GetLastIndex(); ++i) {
        NavAidRecord rec{};
        navaids.GetNavAid(i, rec);
        n.Add(rec.name, rec.ident, rec.type, rec.latitude, rec.longitude, rec.frequency, rec.range);
    }
    out.digests = {r.Value(),
                   a.Value(),
                   f.Value(),
                   n.Value(),
                   AirwaysManager::TableDigestForTests(airways),
                   AirwaysInterceptManager::TableDigestForTests(intercepts)};
    out.reports = {runways.GetReport(), airports.GetReport(), fixes.GetReport(), navaids.GetReport()};
    ResetNavdb();
    AirwaysManager::ResetForTests();
    AirwaysInterceptManager::ResetForTests();
    return out;
}

// The sample's files, each line passed through `edit` (the header kept).
void WriteEdited(const TempFolder& folder, std::string (*edit)(const std::string& file, const std::string& body))
{
    for (const char* name : kFiles) {
        const std::string text = ReadFile(DataFile("NavData/") + name);
        const size_t body = text.find('\n') + 1;
        folder.Write(name, text.substr(0, body) + edit(name, text.substr(body)));
    }
}

struct ReadingPartsTest : ::testing::Test {
    void TearDown() override { navdb::SetReadingPartsForTests(0); }

    // The tables a reading by lines gives, and those of readings cut into
    // so many parts.
    static void ExpectSameWhereverCut(const std::string& folder)
    {
        navdb::SetReadingPartsForTests(-1);
        const Loaded byLines = LoadAll(folder);
        ASSERT_GT(byLines.digests[2], 0u);
        for (int parts : {0, 1, 2, 3, 7, 16, 61}) {
            SCOPED_TRACE(parts);
            navdb::SetReadingPartsForTests(parts);
            const Loaded cut = LoadAll(folder);
            for (size_t i = 0; i < byLines.digests.size(); ++i)
                EXPECT_EQ(cut.digests[i], byLines.digests[i]) << "table " << i;
            EXPECT_EQ(cut.reports, byLines.reports);
        }
    }
};

TEST_F(ReadingPartsTest, SampleDataReadsTheSameWhereverCut)
{
    ExpectSameWhereverCut(DataFile("NavData"));
}

// Twice the sample, the second copy's names changed, so that every table
// holds about twice what the sample's does and the airways and intercepts
// of a name run on across many places a reading may be cut at.
TEST_F(ReadingPartsTest, ADoubledSetReadsTheSameWhereverCut)
{
    TempFolder folder("navdb_parts_doubled");
    WriteEdited(folder, [](const std::string& file, const std::string& body) {
        std::string second = body;
        const std::string name = file;
        if (name == "Airways.dat" || name == "AirwaysIntercept.dat")
            for (size_t at = 0; (at = second.find("\nU", at)) != std::string::npos; at += 2)
                second[at + 1] = 'Q';
        return body + second;
    });
    ExpectSameWhereverCut(folder.Path());
}

// CR LF line ends, comments and broken lines among the good ones, a line too
// long for the fix reader and a last line without its line end: each is
// read, reported and skipped as one reading by lines does.
TEST_F(ReadingPartsTest, BrokenLinesAreReadAndReportedAsOneReadingDoes)
{
    TempFolder folder("navdb_parts_broken");
    WriteEdited(folder, [](const std::string& file, const std::string& body) {
        std::string out;
        std::istringstream lines(body);
        std::string line;
        for (int i = 0; std::getline(lines, line); ++i) {
            if (i % 997 == 500)
                out += "BROKEN|1.5|x\n";
            if (i % 1499 == 700)
                out += ";a comment\n";
            out += line + (file == std::string("FixData.dat") ? "\r\n" : "\n");
        }
        if (file == std::string("Runways.dat"))
            out += std::string(300, '9') + "\n";
        if (!out.empty() && file != std::string("FixData.dat"))
            out.pop_back(); // the last line without its line end
        return out;
    });
    ExpectSameWhereverCut(folder.Path());
    // And the report names the last bad line by its number in the file.
    navdb::SetReadingPartsForTests(7);
    const Loaded cut = LoadAll(folder.Path());
    EXPECT_NE(cut.reports[2].find("line "), std::string::npos) << cut.reports[2];
}

// The airport file's format is set by its version line: without it, with
// it halfway or naming another format, the parts after the first cannot
// take the bar format for granted.
TEST_F(ReadingPartsTest, AirportsReadTheSameWhereverTheirVersionLineIs)
{
    for (const char* where : {"none", "halfway", "format 2 then 1"}) {
        SCOPED_TRACE(where);
        static std::string s_where;
        s_where = where;
        TempFolder folder("navdb_parts_version");
        WriteEdited(folder, [](const std::string& file, const std::string& body) {
            if (file != std::string("PSSAPT.dat"))
                return body;
            const size_t version = body.find("; $Version$ = 1\n");
            std::string out = body;
            out.erase(version, 16);
            if (s_where == "halfway")
                out.insert(out.find('\n', out.size() / 2) + 1, "; $Version$ = 1\n");
            else if (s_where != "none")
                out = "; $Version$ = 2\n" + out + "; $Version$ = 1\n";
            return out;
        });
        ExpectSameWhereverCut(folder.Path());
    }
}

// A number beyond an int in an integer field is a bad line like any other,
// in every reading: the airway's sequence numbers of ten digits are skipped
// and counted, those at an int's ends kept. An airport file whose version is
// beyond an int names no format it reads (wrapped, 4294967296 would be the
// blank format 0).
TEST_F(ReadingPartsTest, NumbersBeyondAnIntAreBadLinesInEveryReading)
{
    TempFolder folder("navdb_parts_numbers");
    const std::string airways = folder.Write("Airways.dat", "REGION,AIRWAY\n"
                                                            "EUR,A,1,AAA,50.0,1.0,0,0,0,hi\n"
                                                            "EUR,A,9999999999,P,1,1,0,0,0,lo\n"
                                                            "EUR,A,2147483647,CCC,50.2,1.2,0,0,0,hi\n"
                                                            "EUR,A,4294967296,DDD,50.3,1.3,0,0,0,hi\n"
                                                            "EUR,A,2147483648,EEE,50.4,1.4,0,0,0,hi\n"
                                                            "EUR,A,-2147483648,FFF,50.5,1.5,0,0,0,hi\n"
                                                            "EUR,A,-2147483649,GGG,50.6,1.6,0,0,0,hi\n"
                                                            "EUR,A,+3,HHH,50.7,1.7,0,0,0,lo\n");
    const std::string airports = folder.Write("PSSAPT.dat", "Airport database\n; $Version$ = 4294967296\n"
                                                            "EGLL|51.477500|-0.461389|83|-2.0|HEATHROW\n"
                                                            "LFPG|49.009722|2.547778|392|0.3|CHARLES DE GAULLE\n");
    uint64_t byLines = 0;
    for (int parts : {-1, 1, 2, 3, 8}) {
        SCOPED_TRACE(parts);
        navdb::SetReadingPartsForTests(parts);
        ResetNavdb();
        AirwaysManager::ResetForTests();
        AirwaysManager m;
        ASSERT_TRUE(m.FindAirway(airways.c_str(), "A", 2)) << m.GetReport();
        AirwayPointList list{};
        m.CopyPointList(list);
        std::vector<std::pair<std::string, int>> points;
        for (int i = 0; i <= list.lastIndex; ++i)
            points.emplace_back(list.points[i].name, list.points[i].sequence);
        const std::vector<std::pair<std::string, int>> kept = {
            {"AAA", 1}, {"CCC", 2147483647}, {"FFF", -2147483647 - 1}, {"HHH", 3}};
        EXPECT_EQ(points, kept);
        EXPECT_EQ(m.GetBadLineCount(), 4);
        const uint64_t digest = AirwaysManager::TableDigestForTests(airways.c_str());
        if (parts < 0)
            byLines = digest;
        EXPECT_EQ(digest, byLines) << "the table of one reading by lines";

        AirportManager a;
        EXPECT_TRUE(a.ReadDataBase(airports.c_str())) << a.GetReport();
        EXPECT_EQ(a.GetNumberOfAirports(), 0);
        EXPECT_EQ(a.GetBadLineCount(), 0) << "lines of an unknown format are not read, so not bad";
    }
    ResetNavdb();
    AirwaysManager::ResetForTests();
}

TEST(ChunkedLines, LinesAreCutAsTheLineReaderCutsThem)
{
    // Each text read whole by both; the lines must match, or the chunked
    // reading must say it cannot cut the text.
    const std::string texts[] = {
        "head\na\nbb\n",
        "head\r\na\r\nbb\r\n",
        "head\na\nlast",
        "head\na\nlast\r",
        "head\n\n\n",
        std::string("head\na\0b\nc\n", 11),
        "head\n" + std::string(300, 'x') + "\nshort\n",
        "",
        "head",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TempFolder tmp("navdb_chunked");
        const std::string path = tmp.Write("lines.dat", text);
        std::vector<std::string> byLines;
        {
            InputFileClass file(path);
            navdb::LineReader reader(file);
            while (char* line = reader.NextInPlace(256))
                byLines.push_back(line);
        }
        InputFileClass::ResetForTests();
        InputFileClass file(path);
        navdb::ChunkedLines chunked;
        ASSERT_TRUE(chunked.Read(file));
        std::vector<std::string> cut;
        if (char* header = chunked.Header(256))
            cut.push_back(header);
        bool clean = chunked.Clean();
        for (navdb::ChunkedLines::Chunk chunk : chunked.Cut(3))
            while (char* line = chunked.Next(chunk, 256, clean))
                cut.push_back(line);
        if (clean)
            EXPECT_EQ(cut, byLines);
        else
            EXPECT_TRUE(text.find('\0') != std::string::npos || text.find(std::string(300, 'x')) != std::string::npos ||
                        text.back() == '\r')
                << "only a line the line reader does not take in place stops the chunked reading";
        InputFileClass::ResetForTests();
    }
}

} // namespace
