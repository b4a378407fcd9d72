// The ident look-ups of airports, navaids and fixes answer from indices built
// at load; these tests hold them to a straight scan of the tables, done here
// through the managers' accessors, on every ident of the sample database.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "foundation/TextFunctions.h"

namespace {

// The navaid reader is given this folder as it stands, while the airport and fix readers get the
// path of a single file built from it; the airport path is joined with a backslash.
const std::string kNav = DataFile("NavData");

// Queries that no table holds, or that probe the edges of the rules: empty,
// blanks only, blanks inside, lower case, one past the longest ident, far
// too long.
std::vector<std::string> EdgeQueries()
{
    // The same query can fall under different rules in the three look-ups. 300 blanks before EGLL
    // shrink to EGLL in the exact airport search, which drops blanks, but the text stays 304
    // characters long for the navaids, where more than five never match. KONANKONA has nine
    // characters, the most a fix name can have; the two after it have ten and eleven.
    return {"",
            " ",
            "    ",
            "ZZZZ",
            "QQQ",
            "Q",
            "egll",
            "dvr",
            "EG LL",
            " EGLL ",
            std::string(300, ' ') + "EGLL",
            " DVR",
            "DVR ",
            "KON AN",
            "EGLLX",
            "DVRXY",
            "KONANKONA",
            "KONANKONAN",
            "KONANKONANK",
            std::string(300, 'A'),
            std::string(300, 'E') + "GLL"};
}

std::string Show(const std::string& text)
{
    // The quotes make leading and trailing blanks visible. Above 24 characters only the first 12
    // are shown, with the full length: the query of 303 characters prints as 'EEEEEEEEEEEE...'
    // (303 chars).
    return text.size() > 24 ? "'" + text.substr(0, 12) + "...' (" + std::to_string(text.size()) + " chars)"
                            : "'" + text + "'";
}

// Every fault found, the first few of them shown when the test fails.
class Mismatches {
public:
    void Add(const std::string& what) { m_list.push_back(what); }
    bool None() const { return m_list.empty(); }
    std::string Text() const
    {
        std::ostringstream s;
        // The count covers the whole list even though at most ten entries are printed below it.
        s << m_list.size() << " mismatches:";
        for (size_t i = 0; i < m_list.size() && i < 10; ++i)
            s << "\n  " << m_list[i];
        return s.str();
    }

private:
    std::vector<std::string> m_list;
};

// ---- airports -------------------------------------------------------------

std::string WithoutBlanks(std::string text)
{
    // Only the blank character goes, wherever it stands, so "EG LL" and " EGLL " both become
    // "EGLL" and a text of blanks becomes empty.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

// The scan over all slots, loaded or not, where the last match wins. Plain
// character arrays keep it quick in unoptimised builds too.
class AirportScan {
public:
    // Room for four characters and the closing zero.
    struct Ident {
        char text[5];
    };

    // Copies the table as it is at this moment. A scan made before a load or a reset would go on
    // answering from the old contents, so a new one has to be built after either.
    explicit AirportScan(AirportManager& m)
    {
        for (int i = 0; i < AirportManager::kTableSize; ++i) {
            AirportRecord r{};
            m.GetAirport(i, r);
            Ident ident{}, bare{};
            CopyText(ident.text, m.GetAirportIdent(i), sizeof ident.text);
            CopyText(bare.text, WithoutBlanks(ident.text).c_str(), sizeof bare.text);
            m_idents.push_back(ident);
            m_bare.push_back(bare);
            // A slot below -90 degrees counts as not valid. Such a slot still takes part in the
            // scans and can be the last match; the callers then expect the look-up to fail.
            m_valid.push_back(r.latitude >= -90.0);
        }
    }
    // Blanks are dropped from both sides: the query here, the slot idents when the scan was built.
    // The loop never stops early because a later slot replaces an earlier match; -1 means no slot
    // matched. An empty query equals a slot whose ident is empty.
    int LastExact(const std::string& ident) const
    {
        const std::string bare = WithoutBlanks(ident);
        const char* q = bare.c_str();
        const Ident* slots = m_bare.data();
        int last = -1;
        for (int i = 0; i < AirportManager::kTableSize; ++i)
            if (slots[i].text[0] == q[0] && std::strcmp(slots[i].text, q) == 0) // most differ at once
                last = i;
        return last;
    }
    // Unlike LastExact this compares the text and the idents with their blanks, so "DVR " is not
    // found in an ident "DVR". An empty text is held by every slot and therefore gives the last
    // index of the table.
    int LastContaining(const std::string& text) const
    {
        const char* q = text.c_str();
        const Ident* slots = m_idents.data();
        int last = -1;
        for (int i = 0; i < AirportManager::kTableSize; ++i)
            // An empty ident holds only the empty text; saves a call per empty slot.
            if (slots[i].text[0] == '\0' ? q[0] == '\0' : std::strstr(slots[i].text, q) != nullptr)
                last = i;
        return last;
    }
    // The index is not checked here, so a result of -1 from the scans has to be sorted out first;
    // the callers test last >= 0 before they ask.
    bool Valid(int i) const { return m_valid[static_cast<size_t>(i)]; }
    std::vector<std::string> Idents() const
    {
        std::vector<std::string> idents;
        for (const Ident& ident : m_idents)
            idents.emplace_back(ident.text);
        return idents;
    }

private:
    // The three lists run in parallel with one entry per table slot, so a position in them is the
    // airport index that the manager reports.
    std::vector<Ident> m_idents;
    std::vector<Ident> m_bare;
    std::vector<bool> m_valid;
};

// Every ident in the table and the queries given.
std::vector<std::string> AirportIdents(const AirportScan& scan, std::vector<std::string> queries)
{
    // Starting the set with the given queries keeps an ident that is among them from being tried
    // twice. It also folds the repeated empty idents of unused slots into one query.
    std::set<std::string> seen(queries.begin(), queries.end());
    for (const std::string& ident : scan.Idents())
        if (seen.insert(ident).second)
            queries.push_back(ident);
    return queries;
}

// Every run of characters of every ident, each once.
std::vector<std::string> AirportIdentRuns(const AirportScan& scan)
{
    // ABC yields A, AB, ABC, B, BC and C; an ident of four characters yields ten runs. An empty
    // ident yields none, so the empty search text has to come from the extra queries.
    std::set<std::string> runs;
    for (const std::string& ident : scan.Idents())
        for (size_t from = 0; from < ident.size(); ++from)
            for (size_t length = 1; from + length <= ident.size(); ++length)
                runs.insert(ident.substr(from, length));
    return {runs.begin(), runs.end()};
}

void ExpectExactAgrees(AirportManager& m, const AirportScan& scan, const std::vector<std::string>& queries)
{
    Mismatches bad;
    for (const std::string& q : queries) {
        // Has to be read before the look-up: a query without a match must leave the current index
        // where it was, and that old value is then the expected one.
        const int before = m.GetCurrentIndex();
        const int last = scan.LastExact(q);
        const bool expected = last >= 0 && scan.Valid(last);
        // The index moves to the last match even if that slot is not valid and the look-up returns
        // false, so it depends on last and not on expected.
        const int expectedIndex = last >= 0 ? last : before;
        const bool found = m.FindAirportExact(q.c_str());
        if (found != expected || m.GetCurrentIndex() != expectedIndex) {
            bad.Add("FindAirportExact " + Show(q) + ": " + std::to_string(found) + " at " +
                    std::to_string(m.GetCurrentIndex()) + ", scan " + std::to_string(expected) + " at " +
                    std::to_string(expectedIndex));
            // Once the search itself disagrees, the look-up by ident is not tried, which keeps the
            // query to one entry in the list.
            continue;
        }
        AirportRecord got{}, want{};
        const bool byIdent = m.GetAirportByIdent(q.c_str(), got);
        // The record is compared only where a match is expected. GetAirport fills want in the
        // middle of this condition, before the fields are read, and its failure counts as a
        // mismatch too.
        if (byIdent != expected || (expected && (!m.GetAirport(last, want) || std::strcmp(got.ident, want.ident) != 0 ||
                                                 std::strcmp(got.name, want.name) != 0 ||
                                                 got.latitude != want.latitude || got.longitude != want.longitude)))
            bad.Add("GetAirportByIdent " + Show(q));
    }
    EXPECT_TRUE(bad.None()) << bad.Text();
}

void ExpectContainingAgrees(AirportManager& m, const AirportScan& scan, const std::vector<std::string>& queries)
{
    Mismatches bad;
    for (const std::string& q : queries) {
        const int before = m.GetCurrentIndex();
        const int last = scan.LastContaining(q);
        // If the last match is not valid the answer is -1; there is no falling back to an earlier
        // valid slot. The current index is still expected to move to that last match.
        const int expected = (last >= 0 && scan.Valid(last)) ? last : -1;
        const int expectedIndex = last >= 0 ? last : before;
        const int got = m.FindAirport(q.c_str());
        // Two things can differ here, but the message carries only the returned index. If both
        // numbers in it are equal, it was the current index that disagreed.
        if (got != expected || m.GetCurrentIndex() != expectedIndex)
            bad.Add("FindAirport " + Show(q) + ": " + std::to_string(got) + ", scan " + std::to_string(expected));
    }
    EXPECT_TRUE(bad.None()) << bad.Text();
}

// Both look-ups on every ident (and every run of characters of one, for the
// substring search) of what is loaded now, plus the queries given.
void ExpectAirportsAgree(const std::vector<std::string>& extra = EdgeQueries())
{
    // The tests load through managers of their own and do not pass them in. This works because the
    // loaded tables are shared by the manager objects rather than held in one of them.
    AirportManager m;
    const AirportScan scan(m);
    const std::vector<std::string> idents = AirportIdents(scan, extra);
    ExpectExactAgrees(m, scan, idents);
    std::vector<std::string> runs = AirportIdentRuns(scan);
    runs.insert(runs.end(), extra.begin(), extra.end());
    ExpectContainingAgrees(m, scan, runs);
}

// The path comes back even if the file could not be opened; the caller notices only through the
// checks that follow its load. Removing the file is left to the caller.
std::string WriteFile(const char* name, const std::string& text)
{
    const std::string path = ::testing::TempDir() + name;
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f)
        return path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
}

// ---- navaids --------------------------------------------------------------

// The scan over the list, first to last index: the first four bytes of the
// ident, zero-padded, must equal those of the list entry.
std::vector<int> ScanNavAids(CNavAidManager& m, const std::string& ident)
{
    std::vector<int> found;
    // Five characters are let through although only four are compared, so "ABCDE" finds ABCD. This
    // check also keeps the copy below within the five bytes of work.
    if (ident.size() > 5)
        return found;
    // The zeros make short idents count in full: "AB" becomes A, B, 0, 0 and does not match ABX. A
    // blank is a character like any other, so "DVR " does not match DVR.
    char work[5] = {0, 0, 0, 0, 0};
    std::memcpy(work, ident.data(), ident.size());
    // GetLastIndex is an index and not a count, hence <=. Before loading it is 0 and the loop
    // still visits the one zero slot, which an empty query matches.
    for (int i = 0; i <= m.GetLastIndex(); ++i) {
        NavAidRecord r{};
        m.GetNavAid(i, r);
        if (std::memcmp(r.ident, work, 4) == 0)
            found.push_back(i);
    }
    return found;
}

std::vector<std::string> NavAidQueries(CNavAidManager& m, std::vector<std::string> queries)
{
    std::set<std::string> seen(queries.begin(), queries.end());
    for (int i = 0; i <= m.GetLastIndex(); ++i) {
        NavAidRecord r{};
        m.GetNavAid(i, r);
        // The length is bounded by the field, so an ident that fills it without a closing zero
        // would not be read past its end.
        const std::string ident(r.ident, strnlen(r.ident, sizeof r.ident));
        // A fifth character is ignored; after a shorter ident it is not.
        for (const std::string& q : {ident, ident + "X", ident + "XY"})
            if (seen.insert(q).second)
                queries.push_back(q);
    }
    return queries;
}

void ExpectNavAidsAgree(const std::vector<std::string>& extra = EdgeQueries())
{
    CNavAidManager m;
    Mismatches bad;
    for (const std::string& q : NavAidQueries(m, extra)) {
        const std::vector<int> all = ScanNavAids(m, q);
        // The small sizes cut off the results of idents held more often; 16 leaves room to spare,
        // so the filling of unused entries is checked as well.
        for (const int max : {1, 3, 16}) {
            std::vector<int> want(static_cast<size_t>(max), -1);
            std::copy_n(all.begin(), std::min<size_t>(all.size(), want.size()), want.begin());
            // Filled with 7, a value the expected array uses only for index 7, so that an entry
            // the search failed to set to -1 shows up as a difference.
            std::vector<int> got(static_cast<size_t>(max), 7);
            const bool found = m.FindNavAids(q.c_str(), got.data(), max);
            // The return value tells whether there is a match at all, however many of them fit
            // into the array.
            if (found != !all.empty() || got != want)
                bad.Add("FindNavAids " + Show(q) + " max " + std::to_string(max));
        }
        if (m.NavAidExists(q.c_str()) != !all.empty())
            bad.Add("NavAidExists " + Show(q));
    }
    EXPECT_TRUE(bad.None()) << bad.Text();
}

// ---- fixes ----------------------------------------------------------------

class FixScan {
public:
    // Sized from the record's own field, so the copy holds as much as a FixRecord name can.
    struct Name {
        char text[sizeof(FixRecord::name)];
    };

    explicit FixScan(CFixManager& m)
    {
        for (int i = 0; i < m.GetFixCount(); ++i) {
            FixRecord r{};
            m.GetFix(i, r);
            Name name{};
            CopyText(name.text, r.name, sizeof name.text);
            m_names.push_back(name);
        }
    }
    // Indices of the fixes with exactly that name, in table order.
    std::vector<int> Exact(const std::string& name) const
    {
        // Blanks and case count here: "KON AN" does not find KONAN, unlike the airport search,
        // which drops blanks.
        const char* q = name.c_str();
        const Name* names = m_names.data();
        const int count = static_cast<int>(m_names.size());
        std::vector<int> found;
        for (int i = 0; i < count; ++i)
            if (names[i].text[0] == q[0] && std::strcmp(names[i].text, q) == 0) // most differ at once
                found.push_back(i);
        return found;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Name& name : m_names)
            names.emplace_back(name.text);
        return names;
    }

private:
    std::vector<Name> m_names;
};

// The flag tells what an unused entry must look like after the search: -1 with a table loaded, the
// untouched 7 without one. It has to match the real state, since the function does not find it out
// itself.
void ExpectFixesAgree(bool loaded, const std::vector<std::string>& extra = EdgeQueries())
{
    CFixManager m;
    const FixScan scan(m);
    std::vector<std::string> queries = extra;
    std::set<std::string> seen(queries.begin(), queries.end());
    for (const std::string& name : scan.Names())
        if (seen.insert(name).second)
            queries.push_back(name);
    Mismatches bad;
    for (const std::string& q : queries) {
        const std::vector<int> all = scan.Exact(q);
        for (const int max : {1, 4, 16}) {
            // Nothing loaded: the array is left as it was.
            std::vector<int> want(static_cast<size_t>(max), loaded ? -1 : 7);
            std::copy_n(all.begin(), std::min<size_t>(all.size(), want.size()), want.begin());
            std::vector<int> got(static_cast<size_t>(max), 7);
            const bool found = m.FindFixesExact(q.c_str(), got.data(), max);
            if (found != !all.empty() || got != want)
                bad.Add("FindFixesExact " + Show(q) + " max " + std::to_string(max));
        }
    }
    EXPECT_TRUE(bad.None()) << bad.Text();
}

} // namespace

class IdentIndexTest : public ::testing::Test {
protected:
    // The tables outlive the manager objects, and a read into a loaded table changes nothing.
    // Without the reset a test would run on the data of the one before it.
    void SetUp() override { ResetNavdb(); }
    void TearDown() override { ResetNavdb(); }

    // The three managers go out of scope on return but what they loaded stays. The reads stop at
    // the first failure, and they take effect only on tables that are not loaded yet.
    static bool LoadSample()
    {
        AirportManager a;
        CNavAidManager n;
        CFixManager f;
        return a.ReadDataBase((kNav + "\\PSSAPT.dat").c_str()) && n.ReadDataBase(kNav.c_str()) &&
               f.ReadFixDataBase((kNav + "/FixData.dat").c_str());
    }
};

TEST_F(IdentIndexTest, SampleDatabaseAgreesWithTheScan)
{
    // Has to end the test on failure: with empty tables the comparisons below could still agree
    // and would prove nothing about the sample.
    ASSERT_TRUE(LoadSample());
    ExpectAirportsAgree();
    ExpectNavAidsAgree();
    ExpectFixesAgree(true);
    // The sample has navaids and fixes that share an ident.
    int idx[16];
    CNavAidManager n;
    CFixManager f;
    // Without a shared ident in the data, the comparisons above would never check the order of
    // several matches. A second entry other than -1 proves there is one; it is read only after a
    // successful search, and the loops stop at the first such ident.
    bool navaidTwice = false, fixTwice = false;
    for (int i = 0; i <= n.GetLastIndex() && !navaidTwice; ++i) {
        NavAidRecord r{};
        n.GetNavAid(i, r);
        navaidTwice = n.FindNavAids(r.ident, idx, 16) && idx[1] != -1;
    }
    for (int i = 0; i < f.GetFixCount() && !fixTwice; ++i) {
        FixRecord r{};
        f.GetFix(i, r);
        fixTwice = f.FindFixesExact(r.name, idx, 16) && idx[1] != -1;
    }
    EXPECT_TRUE(navaidTwice);
    EXPECT_TRUE(fixTwice);
}

TEST_F(IdentIndexTest, NothingLoadedAgreesWithTheScan)
{
    // The empty tables: an empty airport ident names the last empty slot and
    // an empty navaid ident the one zero slot of the list, as the scan finds.
    ExpectAirportsAgree();
    ExpectNavAidsAgree();
    ExpectFixesAgree(false);
    AirportManager a;
    EXPECT_TRUE(a.FindAirportExact(""));
    EXPECT_EQ(a.GetCurrentIndex(), AirportManager::kTableSize - 1);
    CNavAidManager n;
    int idx[2];
    EXPECT_TRUE(n.FindNavAids("", idx, 2));
    EXPECT_EQ(idx[0], 0);
}

TEST_F(IdentIndexTest, DuplicateAirportIdentsGiveTheLastOne)
{
    // DUPA stands first, third and sixth, so THIRD must win. AB is an ident of its own and also
    // lies inside ABC and XABC; XABC is the seventh airport and so has index 6.
    const std::string path = WriteFile("navdb_dup_airports.dat", "header\n; $Version$=1\n"
                                                                 "DUPA|10.0|10.0|1|0|FIRST\n"
                                                                 "AB|11.0|10.0|1|0|SHORT\n"
                                                                 "DUPA|12.0|10.0|1|0|SECOND\n"
                                                                 "ABC|13.0|10.0|1|0|LONGER\n"
                                                                 "BC|14.0|10.0|1|0|INSIDE\n"
                                                                 "DUPA|15.0|10.0|1|0|THIRD\n"
                                                                 "XABC|16.0|10.0|1|0|AROUND\n");
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(path.c_str()));
    ExpectAirportsAgree();
    AirportRecord r{};
    ASSERT_TRUE(m.GetAirportByIdent("DUPA", r));
    EXPECT_STREQ(r.name, "THIRD");
    EXPECT_EQ(m.FindAirport("AB"), 6); // XABC, the last that holds it
    std::remove(path.c_str());
}

TEST_F(IdentIndexTest, FullAirportTableAgreesWithTheScan)
{
    // No empty slot is left, and every ident is held twenty times.
    std::string text = "header\n; $Version$=1\n";
    char line[80];
    // Five lines more than the table holds, and the load must still report success. The idents
    // repeat after a thousand lines: i = 1000 is A000 again, at latitude -79.0 instead of -80.0.
    for (int i = 0; i < AirportManager::kTableSize + 5; ++i) {
        std::snprintf(line, sizeof line, "A%03d|%f|1.0|10|0|AIRPORT %d\n", i % 1000, -80.0 + i * 0.001, i);
        text += line;
    }
    const std::string path = WriteFile("navdb_full_airports.dat", text);
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(path.c_str()));
    ASSERT_TRUE(m.IsTableFull());
    ExpectAirportsAgree();
    // The two searches part here: no slot has an empty ident left to equal the empty query, yet
    // every ident contains the empty text, so the substring search gives the last slot.
    EXPECT_FALSE(m.FindAirportExact(""));
    EXPECT_EQ(m.FindAirport(""), AirportManager::kTableSize - 1);
    std::remove(path.c_str());
}

TEST_F(IdentIndexTest, FixNamesThatDifferOnlyInTheirLastCharacters)
{
    // Nine-character names count in full; ten or more never match.
    const std::string path = WriteFile("navdb_long_fixes.dat", "header\n"
                                                               "ABCDEFGH1|60.0|1.0\n"
                                                               "ABCDEFGH|59.0|1.0\n"
                                                               "ABCDEFGH2|58.0|1.0\n"
                                                               "ABCDEFGH1|57.0|1.0\n"
                                                               "ABCDEFGH12|56.0|1.0\n"
                                                               "A|55.0|1.0\n"
                                                               "ABCDEFGH|54.0|1.0\n");
    CFixManager m;
    ASSERT_TRUE(m.ReadFixDataBase(path.c_str()));
    ASSERT_EQ(m.GetFixCount(), 6); // the ten-character name is refused
    // ABCDEFGH3 differs from loaded names only in its ninth character and ABCDEFG is only the
    // start of some; neither may match. ABCDEFGH12 was refused at loading and must not be found as
    // ABCDEFGH1.
    ExpectFixesAgree(true, {"", "ABCDEFGH", "ABCDEFGH1", "ABCDEFGH2", "ABCDEFGH3", "ABCDEFGH12", "ABCDEFG", "A", "B"});
    int idx[4];
    ASSERT_TRUE(m.FindFixesExact("ABCDEFGH1", idx, 4));
    // ABCDEFGH1 stands on the first and fourth data lines. The refused line comes after both, so
    // it does not shift these indices.
    EXPECT_EQ(idx[0], 0);
    EXPECT_EQ(idx[1], 3);
    EXPECT_EQ(idx[2], -1);
    std::remove(path.c_str());
}

TEST_F(IdentIndexTest, ReloadAfterResetAndFailedLoads)
{
    // A first database, then the reset, failed loads and another database:
    // nothing of the first may still be found.
    AirportManager a;
    CNavAidManager n;
    CFixManager f;
    ASSERT_TRUE(a.ReadDataBase(Fixture("airports.dat").c_str()));
    ASSERT_TRUE(n.ReadDataBase((std::string(KESTRO_FIXTURES_DIR) + "/navdb").c_str()));
    ASSERT_TRUE(f.ReadFixDataBase(Fixture("fixes.dat").c_str()));
    ExpectAirportsAgree();
    ExpectNavAidsAgree();
    ExpectFixesAgree(true);
    int idx[4];
    // Shows that these idents can be found while the first database is loaded; only then do the
    // later checks that they are gone mean something.
    ASSERT_TRUE(a.FindAirportExact("ZZZA"));
    ASSERT_TRUE(n.FindNavAids("EQL2", idx, 4));
    ASSERT_TRUE(f.FindFixesExact("NORTH", idx, 4));

    // Loaded already: a second read changes nothing.
    ASSERT_TRUE(a.ReadDataBase((kNav + "\\PSSAPT.dat").c_str()));
    ASSERT_TRUE(n.ReadDataBase(kNav.c_str()));
    ASSERT_TRUE(f.ReadFixDataBase((kNav + "/FixData.dat").c_str()));
    EXPECT_TRUE(a.FindAirportExact("ZZZA"));
    EXPECT_FALSE(a.FindAirportExact("EDDF"));

    // Needed before the next loads, since a loaded table ignores a further read. The same three
    // manager objects stay in use afterwards.
    ResetNavdb();
    EXPECT_FALSE(a.ReadDataBase(Fixture("no_such_file.dat").c_str()));
    EXPECT_FALSE(n.ReadDataBase("/nonexistent/folder"));
    EXPECT_FALSE(f.ReadFixDataBase(Fixture("missing.dat").c_str()));
    // A fix file without one usable line leaves the table unloaded.
    const std::string noFixes = WriteFile("navdb_no_fixes.dat", "header\nONLY|51.0\n");
    // The read reports success although its only line has two fields and is not taken. The fixes
    // must then behave as with nothing loaded, so the comparison below passes false.
    EXPECT_TRUE(f.ReadFixDataBase(noFixes.c_str()));
    ExpectAirportsAgree();
    ExpectNavAidsAgree();
    ExpectFixesAgree(false);
    EXPECT_FALSE(a.FindAirportExact("ZZZA"));
    EXPECT_FALSE(n.FindNavAids("EQL2", idx, 4));

    ASSERT_TRUE(LoadSample());
    // Idents from the first database, added to the queries so that an index entry left over from
    // it would disagree with the scan of the new tables.
    const std::vector<std::string> firstIdents = {"ZZZA", "EQL1", "EQL2", "NORTH", "ABCDE", "SOUTHFIX"};
    std::vector<std::string> queries = EdgeQueries();
    queries.insert(queries.end(), firstIdents.begin(), firstIdents.end());
    ExpectAirportsAgree(queries);
    ExpectNavAidsAgree(queries);
    ExpectFixesAgree(true, queries);
    EXPECT_FALSE(a.FindAirportExact("ZZZA"));
    EXPECT_FALSE(n.FindNavAids("EQL2", idx, 4));
    EXPECT_FALSE(f.FindFixesExact("SOUTHFIX", idx, 4));
    // The counterpart to the checks above: the fix search does find a name of the new database, so
    // it is not simply failing throughout.
    EXPECT_TRUE(f.FindFixesExact("KONAN", idx, 4));
    std::remove(noFixes.c_str());
}
