// Every navigation-data reader over the broken inputs a disk or a hand can
// leave: missing, empty, cut in the middle of a line, binary garbage, a huge
// line and numbers that are no numbers. A broken line is skipped with a
// report naming the file, the good records around it load, and a file that
// cannot serve at all is refused with the file named.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "NavdbTestSupport.h"
#include "common/FedFifo.h"
#include "common/TempFolder.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/NavdbText.h"

namespace {

struct Reader {
    const char* name;
    const char* fileName; // as the reader opens it (the navaids: in the folder)
    std::string header;   // lines before the records
    std::vector<std::string> good;
    std::string cutLine; // a record cut in the middle
    std::string nanLine; // a record with a number that is no number
    // Loads the file (or the folder); the loaded records' count.
    std::function<bool(const std::string& path, std::string& report)> read;
    std::function<int()> count;
};

std::vector<Reader> Readers()
{
    std::vector<Reader> readers;
    readers.push_back({"airports",
                       "PSSAPT.dat",
                       "Airport database\n; $Version$ = 1\n; columns\n",
                       {"1104|43.283333|2.216667|581|-0.2|MOUSSOULENS", "EGLL|51.477500|-0.461389|83|-2.0|HEATHROW"},
                       "LFPG|49.0097",
                       "LFPB|nan|2.441667|218|0.3|LE BOURGET",
                       [](const std::string& path, std::string& report) {
                           AirportManager m;
                           const bool ok = m.ReadDataBase(path.c_str());
                           report = m.GetReport();
                           return ok;
                       },
                       [] {
                           AirportManager m;
                           AirportRecord r{};
                           return int(m.GetAirportByIdent("1104", r)) + int(m.GetAirportByIdent("EGLL", r));
                       }});
    readers.push_back({"runways",
                       "Runways.dat",
                       "Runway database\n; columns\n",
                       {"1104,11,RNV,801,0.00,110.00,43.28456386,2.21202155,177.1,999.00",
                        "EGLL,27R,ILL,3901,110.30,269.72,51.47766,-0.43330,23.5,3.00"},
                       "LFPG,09L,GLE,27",
                       "LFPG,09R,GAU,4200,nan,85.0,49.02,2.51,100.0,3.0",
                       [](const std::string& path, std::string& report) {
                           CRunwayManager m;
                           const bool ok = m.ReadDataBase(path.c_str());
                           report = m.GetReport();
                           return ok;
                       },
                       [] {
                           CRunwayManager m;
                           return m.GetRunwayCount();
                       }});
    readers.push_back({"fixes",
                       "FixData.dat",
                       "FIXNAME|LATITUDE|LONGITUDE\n",
                       {"LARIL|71.989167|30.000000", "ANETI|71.333333|27.597500"},
                       "KONAN|51.1",
                       "SANDY|inf|1.0",
                       [](const std::string& path, std::string& report) {
                           CFixManager m;
                           const bool ok = m.ReadFixDataBase(path.c_str());
                           report = m.GetReport();
                           return ok;
                       },
                       [] {
                           CFixManager m;
                           return m.GetFixCount();
                       }});
    readers.push_back({"VOR",
                       "pssvor.dat",
                       "VOR database\n;AIRAC cycle: 1310\n; columns\n",
                       {"AAL 57.103719 9.995578 116.70 ;AALBORG VOR-DME", "ABB 50.135139 1.854694 108.45 ;ABBEVILLE"},
                       "DVR 51.16",
                       "BIG nan 1.0 114.95 ;BIGGIN",
                       [](const std::string& path, std::string& report) {
                           // The navaids come as a folder with the NDB file beside.
                           const std::string folder = path.substr(0, path.find_last_of('/'));
                           if (FILE* f = std::fopen((folder + "/pssndb.dat").c_str(), "wb")) {
                               std::fputs("NDB database\n;AIRAC\n; columns\n", f);
                               std::fclose(f);
                           }
                           CNavAidManager m;
                           const bool ok = m.ReadDataBase(folder.c_str());
                           report = m.GetReport();
                           return ok;
                       },
                       [] {
                           CNavAidManager m;
                           int found[4];
                           return int(m.FindNavAids("AAL", found, 4)) + int(m.FindNavAids("ABB", found, 4));
                       }});
    return readers;
}

TEST(BrokenNavFiles, BrokenLinesAreSkippedByNameAndWholeFilesRefused)
{
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        std::string records;
        for (const std::string& line : reader.good)
            records += line + "\n";
        struct Case {
            const char* name;
            std::string text;
            bool loads;       // the file serves (its good records)
            const char* says; // in the report, with the file's name
        };
        const Case cases[] = {
            {"whole", reader.header + records, true, ""},
            {"cut in the middle of the last line", reader.header + records + reader.cutLine, true, ""},
            {"number that is no number", reader.header + records + reader.nanLine + "\n", true, ""},
            {"huge line", reader.header + records + std::string(5000, '7') + "\n", true, ""},
            {"binary garbage line", reader.header + records + std::string("\x01\xff\x00\x7f|\x02", 6) + "\n", true, ""},
            {"empty", "", false, ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ResetNavdb();
            TempFolder tmp("navdb_broken");
            const std::string path = tmp.Write(reader.fileName, c.text);
            std::string report;
            const bool ok = reader.read(path, report);
            for (char& ch : report)
                if (ch == '\\')
                    ch = '/'; // files are named with either separator
            if (!c.loads) {
                EXPECT_FALSE(ok && reader.count() > 0) << "nothing to load is no database";
                continue;
            }
            EXPECT_TRUE(ok) << report;
            EXPECT_EQ(reader.count(), 2) << "the good records load, the broken one does not";
            if (c.text != reader.header + records) {
                EXPECT_NE(report.find(path), std::string::npos) << "the report names the file: " << report;
            }
        }
        ResetNavdb();
        std::string report;
        EXPECT_FALSE(reader.read("/no/such/folder/" + std::string(reader.fileName), report));
        for (char& ch : report)
            if (ch == '\\')
                ch = '/';
        EXPECT_NE(report.find("/no/such/folder/"), std::string::npos) << report;
        ResetNavdb();
    }
}

// The readers with the airway and intercept files, which are read on demand,
// each with a file of its own that loads.
struct NamedReader {
    const char* name;
    const char* fileName;
    std::string text;
    std::function<bool(const std::string& path, std::string& report)> read;
};

std::vector<NamedReader> EveryReader()
{
    std::vector<NamedReader> readers;
    for (const Reader& r : Readers()) {
        std::string text = r.header;
        for (const std::string& line : r.good)
            text += line + "\n";
        readers.push_back({r.name, r.fileName, text, r.read});
    }
    readers.push_back({"airways", "Airways.dat",
                       "REGION,AIRWAY\nEUR,UL9,1,AAA,50.0,1.0,0,0,0,hi\nEUR,UL9,2,BBB,50.5,1.5,0,0,0,hi\n",
                       [](const std::string& path, std::string& report) {
                           AirwaysManager m;
                           const bool ok = m.FindAirway(path.c_str(), "UL9", 2);
                           report = m.GetReport();
                           return ok;
                       }});
    readers.push_back({"intercepts", "AirwaysIntercept.dat", "INTERCEPTS VERSION = 1\nUL9|EUR|X|UN14|X|CCC|51.0|2.0\n",
                       [](const std::string& path, std::string& report) {
                           AirwaysInterceptManager m;
                           InterceptQuery q{path.c_str(), "UL9", "UN14", 2, {}};
                           const bool ok = m.FindIntercept(q);
                           report = m.GetReport();
                           return ok;
                       }});
    return readers;
}

// A navigation file's name that is a folder or a FIFO is refused at once by
// every reader, with a report naming the file, in either reading (by lines
// or cut into parts); no reader waits on the FIFO for a writer or for data.
TEST(BrokenNavFiles, NamesOfNoFileAreRefusedWithoutWaiting)
{
    for (int parts : {-1, 0, 3}) {
        navdb::SetReadingPartsForTests(parts);
        for (const NamedReader& reader : EveryReader()) {
            for (const char* kind : {"folder", "FIFO"}) {
                SCOPED_TRACE(std::string(reader.name) + " as a " + kind + ", parts " + std::to_string(parts));
                ResetNavdb();
                AirwaysManager::ResetForTests();
                AirwaysInterceptManager::ResetForTests();
                TempFolder tmp("navdb_no_file");
                const std::string path = tmp.File(reader.fileName);
                std::string report;
                bool ok = false;
                if (std::string(kind) == "folder") {
                    ASSERT_TRUE(std::filesystem::create_directory(path));
                    ok = reader.read(path, report);
                } else {
                    FedFifo fifo(path, reader.text);
                    ASSERT_TRUE(fifo.Made());
                    ok = reader.read(path, report);
                }
                for (char& ch : report)
                    if (ch == '\\')
                        ch = '/'; // files are named with either separator
                EXPECT_FALSE(ok) << "read as a file";
                EXPECT_NE(report.find(path), std::string::npos) << report;
                // The airports' and navaids' reports are their own, for any file they cannot read.
                const std::string name = reader.name;
                const char* why = name == "airports"              ? "Unable to read Airport file"
                                  : name == "VOR"                 ? "Unable to read VOR file"
                                  : std::string(kind) == "folder" ? "A folder, not a file: not read"
                                                                  : "Not a file (a pipe or a device): not read";
                EXPECT_NE(report.find(why), std::string::npos) << report;
            }
        }
    }
    navdb::SetReadingPartsForTests(0);
    ResetNavdb();
    AirwaysManager::ResetForTests();
    AirwaysInterceptManager::ResetForTests();
}

} // namespace
