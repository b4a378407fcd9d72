/*
 * Exercises Windows-style system calls on a POSIX host: folder search, path translation, program
 * name, error text, numeric locale and random numbers. The folder tests share a fixture that fills
 * a temporary folder with mixed-case names and collects matches in sets, so the order in which
 * entries are found does not matter. The others work from tables of cases or from caller's
 * buffers, some deliberately too small. The locale test changes process-wide state, and the random
 * test reseeds before each sequence it compares.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "common/TempFolder.h"
#include "platform/System.h"

namespace {

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The bare "flp" has no dot, so "*.flp" must miss it while "*.*" must find it.
        for (const char* name : {"EGLL_LFPG_A.Flp", "LFPG_EDDF_B.FLP", "notes.txt", "Kestro.INI", "flp"})
            std::ofstream(m_dir + "/" + name) << "x";
        // A folder whose name fits "*.flp" shows that a search returns folders as well as files.
        mkdir((m_dir + "/Old.flp").c_str(), 0700);
    }
    // Walks a search the way the simulation does.
    std::set<std::string> Find(const std::string& pattern, std::set<std::string>* dirs = nullptr)
    {
        std::set<std::string> names;
        CFileFind ff;
        BOOL more = ff.FindFile(pattern.c_str());
        // FindFile only tells whether there is a match; FindNextFile loads it and tells whether
        // another follows. The entry must therefore be read even when `more` has just become
        // false, or the last match would be lost.
        while (more) {
            more = ff.FindNextFile();
            if (ff.IsDots())
                continue;
            names.insert(ff.GetFileName());
            // The path is joined with a forward slash even when the pattern used a backslash.
            EXPECT_EQ(ff.GetFilePath(), m_dir + "/" + ff.GetFileName());
            if (dirs && ff.IsDirectory())
                dirs->insert(ff.GetFileName());
        }
        return names;
    }
    TempFolder m_tmp{"kestro_find"};
    // Initialised from m_tmp, so it must stay declared after it.
    const std::string m_dir{m_tmp.Path()};
};

} // namespace

TEST_F(FolderTest, SearchIgnoresCaseAndAcceptsEitherSeparator)
{
    std::set<std::string> dirs;
    using S = std::set<std::string>;
    EXPECT_EQ(Find(m_dir + "\\*.flp", &dirs), (S{"EGLL_LFPG_A.Flp", "LFPG_EDDF_B.FLP", "Old.flp"}));
    EXPECT_EQ(dirs, (S{"Old.flp"}));
    EXPECT_EQ(Find(m_dir + "/egll_*"), (S{"EGLL_LFPG_A.Flp"}));
    EXPECT_EQ(Find(m_dir + "/????_EDDF_?.flp"), (S{"LFPG_EDDF_B.FLP"}));
    // Six is the five files plus Old.flp; Find has already skipped the dot entries.
    EXPECT_EQ(Find(m_dir + "/*.*").size(), 6u) << "\"*.*\" also finds names without a dot";
    EXPECT_EQ(Find(m_dir + "/*.dat"), S{});
    EXPECT_EQ(Find(m_dir + "/missing/*.flp"), S{});

    CFileFind ff;
    EXPECT_FALSE(ff.FindFile((m_dir + "/*.dat").c_str()));
    EXPECT_FALSE(ff.FindNextFile());
    EXPECT_EQ(ff.GetFileName(), "");
    ASSERT_TRUE(ff.FindFile((m_dir + "/notes.TXT").c_str()));
    EXPECT_FALSE(ff.FindNextFile()); // the only match: last at once, still readable
    EXPECT_EQ(ff.GetFileName(), "notes.txt");
    EXPECT_EQ(ff.GetFileTitle(), "notes");
    EXPECT_FALSE(ff.IsDirectory());
}

TEST(Wildcard, MatchesLikeTheFolderSearch)
{
    // A pattern must cover the whole name: "a*b*c" fails on "aXbYcZ" because the Z is left over.
    // "*.*" needs a real dot here, unlike in the folder search.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.flp", "EGLL_LFPG_A.Flp", true}, {"*.flp", "a.flp.bak", false}, {"*", "", true},      {"?", "", false},
        {"a*b*c", "aXbYbZc", true},         {"a*b*c", "aXbYcZ", false},    {"*.*", "x.y", true}, {"*.*", "xy", false},
        {"EGLL?", "egllx", true},           {"**a", "bba", true},          {"x", "X", true},     {"", "x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST_F(FolderTest, FileIsFoundCaseInsensitivelyInItsFolder)
{
    EXPECT_EQ(plat::ResolveCaseInsensitive(m_dir + "/kestro.ini"), m_dir + "/Kestro.INI");
    EXPECT_EQ(plat::ResolveCaseInsensitive(m_dir + "\\KESTRO.ini"), m_dir + "/Kestro.INI");
    EXPECT_EQ(plat::ResolveCaseInsensitive(m_dir + "/notes.txt"), m_dir + "/notes.txt");
    // With no match the path comes back as asked for, so a caller can still use it to create the
    // file.
    EXPECT_EQ(plat::ResolveCaseInsensitive(m_dir + "/absent.ini"), m_dir + "/absent.ini");
    EXPECT_EQ(plat::ResolveCaseInsensitive(""), "");
}

TEST(Paths, NormaliseSeparatorsProgramFolderAndTemp)
{
    const std::string prog = plat::ProgramFolder();
    const std::string tmp = plat::TempFolder();
    // A leading ".." becomes the program folder, whatever the working directory. C:\Temp is
    // replaced only as a whole folder name, in either case: "C:\Temporary" keeps its drive and has
    // just its separators changed.
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Data\\NavData\\airports.dat", "Data/NavData/airports.dat"},
        {"..\\Bitmaps", prog + "Bitmaps"},
        {"../Bitmaps/", prog + "Bitmaps/"},
        {".\\Bitmaps", "./Bitmaps"},
        {"C:\\Temp\\Kestro_LogFile.txt", tmp + "/Kestro_LogFile.txt"},
        {"c:/TEMP", tmp},
        {"C:\\Temporary\\x", "C:/Temporary/x"},
        {"/usr/share/kestro", "/usr/share/kestro"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::NormalisePath(c.in), c.out) << c.in;
}

TEST(Program, FolderAndModuleName)
{
    std::string folder = plat::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');

    char buf[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    // Tied to the test executable's name; renaming the target means changing this too.
    EXPECT_EQ(std::string(buf), folder + "test_platform");
    EXPECT_EQ(n, strlen(buf));

    char small[8];
    // Filled with a non-zero byte so that the terminator checked below can only come from the
    // call. On truncation the result is the buffer's size, 8, for seven characters and the
    // terminator.
    memset(small, 'z', sizeof small);
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 8u);
    EXPECT_EQ(small[7], '\0');
    EXPECT_EQ(std::string(small), std::string(buf, 7));
}

TEST(SystemErrors, CodeAndText)
{
    SetLastError(ENOENT);
    EXPECT_EQ(GetLastError(), (DWORD)ENOENT);
    char* text = nullptr;
    // With ALLOCATE_BUFFER the buffer argument is really the address of a pointer, hence the cast;
    // the call stores its own allocation there, which the caller releases with LocalFree.
    DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ENOENT,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPSTR>(&text), 0, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), strerror(ENOENT));
    EXPECT_EQ(n, strlen(text));
    LocalFree(text);

    char small[6];
    // Truncation here returns the characters written, 5 of a 6-byte buffer, not the buffer's size
    // as GetModuleFileNameA does.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ENOENT, 0, small, sizeof small, nullptr), 5u);
    EXPECT_EQ(std::string(small), std::string(strerror(ENOENT)).substr(0, 5));

    EXPECT_FALSE(plat::SystemErrorText(EACCES).empty());
    EXPECT_FALSE(plat::SystemErrorText(99999).empty());
}

TEST(Locale, NumbersUseAPointAfterReset)
{
    // Takes the first locale installed. A German or French one would print "51,4775" and make
    // strtod stop at 51 if the reset did not work.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"})
        if (setlocale(LC_NUMERIC, name))
            break;
    plat::SetNumericLocaleC();
    char buf[32];
    snprintf(buf, sizeof buf, "%.4f", 51.4775);
    EXPECT_STREQ(buf, "51.4775");
    EXPECT_DOUBLE_EQ(strtod("51.4775", nullptr), 51.4775);
}

TEST(Random, RangeAndRepeatableSequence)
{
    plat::SRand(1234);
    // Each starts at the opposite end of the range, so the first draw replaces both.
    int lo = PLAT_RAND_MAX, hi = 0;
    long long sum = 0;
    const int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        int r = plat::Rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, PLAT_RAND_MAX);
        lo = std::min(lo, r);
        hi = std::max(hi, r);
        sum += r;
    }
    EXPECT_EQ(PLAT_RAND_MAX, 32767);
    EXPECT_LT(lo, 50);
    EXPECT_GT(hi, PLAT_RAND_MAX - 50);
    // The mean of so many even draws strays by about 21 (9459 / sqrt(200000)), so 200 leaves ample
    // room.
    EXPECT_NEAR(double(sum) / draws, PLAT_RAND_MAX / 2.0, 200.0);

    plat::SRand(77);
    int a[5];
    for (int& v : a)
        v = plat::Rand();
    plat::SRand(77);
    for (int v : a)
        EXPECT_EQ(plat::Rand(), v);
    plat::SRand(78);
    bool differs = false;
    // `|=` does not short-circuit, so all five draws are compared in step; one difference is
    // enough.
    for (int v : a)
        differs |= plat::Rand() != v;
    EXPECT_TRUE(differs);
}
