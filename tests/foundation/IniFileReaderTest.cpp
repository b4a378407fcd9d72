/*
 * Checks the lookup of values in ini files and the rewriting of items in ini text. A reader opens
 * a file once; each lookup then goes to the first line holding the bracketed section name and
 * walks on to the item, up to and including the next line that has a bracket. A found value is
 * converted to the type of the output, and a failure leaves the output alone and writes a report.
 * SetIniItems works on a string, and its result is read back through the reader, so both must
 * agree on what a line, a section and an item are.
 */
#include "foundation/IniFileReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"

namespace {

// The order of the lines matters to the tests. The commented [FILES] stands before the real one,
// 'Large Font' before 'largefont', and 'Cut' with its brackets before 'After'. A new item for
// [OPTIONS] has to go above 'Cut' to be found.
const char kIni[] = "; comment line\n"
                    "; see [FILES]\n"
                    "Early = yes\n"
                    "[MAIN_OPTIONS]\n"
                    "Opt = 1\n"
                    "[OPTIONS]\n"
                    "Large Font = 12\n"
                    "\tSmallFont\t=\t9\n"
                    "largefont = 99\n"
                    "; EcamFont = 7\n"
                    "IterationRate = 3 0\n"
                    "IterationRate = 60\n"
                    "Name =\n"
                    "Flag10 = 10\n"
                    "FlagUntrue = untrue\n"
                    "FlagYes = yes\n"
                    "FlagFalse = FALSE\n"
                    "Short = 70000\n"
                    "Path = a=b\n"
                    "Ratio = 2.5\n"
                    "Text =   inner  blanks  \n"
                    "Cut = a[1]\n"
                    "After = 5\n"
                    "[FILES]\n"
                    "Second = 2\n";

// Gives each test a reader already open on kIni in a folder of its own. The file's path is kept
// because the failure reports quote it. The reader is declared after the folder, so it is
// destroyed first.
class IniFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_name = m_tmp.Write("test.ini", kIni);
        // A fatal failure here keeps the test body from running on a reader without a file.
        ASSERT_TRUE(m_ini.OpenFile(m_name));
    }
    TempFolder m_tmp;
    std::string m_name;
    Ini_File_Reader m_ini;
};

TEST_F(IniFileReaderTest, SectionPatternFoundAnywhereInALine)
{
    std::string v;
    EXPECT_TRUE(m_ini.LookForValue("FILES", "Early", v)); // '; see [FILES]' starts FILES
    EXPECT_EQ(v, "yes");
    // Only the first line holding the pattern counts: the real [FILES] below is never reached.
    EXPECT_FALSE(m_ini.LookForValue("FILES", "Second", v));
    // '[MAIN_OPTIONS]' does not start OPTIONS; the brackets are part of the pattern.
    int i = -7;
    // A match on the bare word OPTIONS would enter [MAIN_OPTIONS] and return 1.
    EXPECT_FALSE(m_ini.LookForValue("OPTIONS", "Opt", &i));
    EXPECT_EQ(i, -7);
}

TEST_F(IniFileReaderTest, NamesIgnoreBlanksAndTabsButNotCase)
{
    int i = 0;
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "LargeFont", &i));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "SmallFont", &i));
    EXPECT_EQ(i, 9);
    i = -1;
    EXPECT_FALSE(m_ini.LookForValue("OPTIONS", "EcamFont", &i)); // its name is ';EcamFont'
    EXPECT_EQ(i, -1);
    // The differently cased name is an item of its own, further down than 'Large Font'.
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "largefont", &i));
    EXPECT_EQ(i, 99);
}

TEST_F(IniFileReaderTest, ValueFormsAndConversions)
{
    int i = 0;
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "IterationRate", &i)); // the first of two wins
    // For a number the blanks inside the value are dropped, so "3 0" reads as 30, while the text
    // form keeps them.
    EXPECT_EQ(i, 30);
    char text[1024];
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "IterationRate", text));
    EXPECT_STREQ(text, "3 0");
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Text", text));
    // Blanks before the value go, those inside and after it stay.
    EXPECT_STREQ(text, "inner  blanks  ");
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Path", text));
    // The first equals sign splits the line; later ones belong to the value.
    EXPECT_STREQ(text, "a=b");

    bool b = true;
    // Neither i nor b starts at what an empty value gives, so the checks prove that 0 and false
    // were really written.
    i = 5;
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Name", text));
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Name", &i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Name", &b));
    EXPECT_FALSE(b);

    // "10" and "untrue" count as true although neither is exactly 1 or true, while "yes" counts as
    // false.
    const struct {
        const char* item;
        bool value;
    } flags[] = {{"Flag10", true}, {"FlagUntrue", true}, {"FlagYes", false}, {"FlagFalse", false}};
    for (const auto& f : flags) {
        // Starts from the opposite value, so a lookup that writes nothing cannot pass.
        b = !f.value;
        EXPECT_TRUE(m_ini.LookForValue("OPTIONS", f.item, &b)) << f.item;
        EXPECT_EQ(b, f.value) << f.item;
    }

    short s = 0;
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Short", &s));
    // 70000 does not fit 16 bits; the low part is kept, 70000 - 65536 = 4464.
    EXPECT_EQ(s, 4464);
    double d = 0;
    float f = 0;
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Ratio", &d));
    EXPECT_DOUBLE_EQ(d, 2.5);
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Ratio", &f));
    EXPECT_FLOAT_EQ(f, 2.5f);
}

TEST_F(IniFileReaderTest, SearchStopsAfterALineWithABracket)
{
    char text[1024];
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Cut", text)); // an item on that line is still found
    EXPECT_STREQ(text, "a[1]");
    int i = -3;
    // 'After' stands below the bracketed line, so it counts as outside the section.
    EXPECT_FALSE(m_ini.LookForValue("OPTIONS", "After", &i));
    EXPECT_EQ(i, -3);
}

TEST_F(IniFileReaderTest, FailuresLeaveOutputAndReport)
{
    char text[16] = "untouched";
    double d = 1.5;
    EXPECT_FALSE(m_ini.LookForValue("NOPE", "X", text));
    EXPECT_STREQ(text, "untouched");
    // A missing section and a missing item have different messages, and both end with the path of
    // the open file.
    EXPECT_EQ(m_ini.GetReport(), "Ini_File_Reader::LookForValue\nDid not find Key [NOPE]\nin file \n" + m_name);
    EXPECT_FALSE(m_ini.LookForValue("OPTIONS", "Missing", &d));
    EXPECT_DOUBLE_EQ(d, 1.5);
    EXPECT_EQ(m_ini.GetReport(),
              "Ini_File_Reader::LookForValue\nDid not find Item <Missing> under Key [OPTIONS]\nin file \n" + m_name);
    // A successful lookup does not clear the last report.
    int i;
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "LargeFont", &i));
    EXPECT_NE(m_ini.GetReport().find("Missing"), std::string::npos);
}

TEST_F(IniFileReaderTest, ValueIsCutToTheCallersBuffer)
{
    char small[8];
    // Leaves no zero byte behind, so the terminator found below must come from the lookup.
    std::memset(small, 'x', sizeof small);
    EXPECT_TRUE(m_ini.LookForValue("OPTIONS", "Text", small, sizeof small));
    // Seven characters and the terminator fill the eight bytes: "inner" and two blanks.
    EXPECT_STREQ(small, "inner  ");
}

TEST(IniFileReader, OpenFailures)
{
    Ini_File_Reader empty;
    EXPECT_FALSE(empty.OpenFile(""));
    EXPECT_EQ(empty.GetReport(), "Ini_File_Reader::OpenFile\nIni_File_Reader::OpenFile - File Name Given was NULL");
    int i = 4;
    // Looking up without an open file fails like any missing value and leaves the output alone.
    EXPECT_FALSE(empty.LookForValue("A", "B", &i));
    EXPECT_EQ(i, 4);

    TempFolder tmp;
    Ini_File_Reader missing;
    EXPECT_FALSE(missing.OpenFile(tmp.File("none.ini").c_str()));
    EXPECT_NE(missing.GetReport().find("SettingsFileClass::OpenFileForReading"), std::string::npos);
    EXPECT_FALSE(missing.LookForValue("A", "B", &i));
}

TEST(IniFileReader, LongLinesCrLfAndBinary)
{
    TempFolder tmp;
    std::string longValue(1500, 'v');
    const std::string text =
        "[S]\r\nLong = " + longValue + "\r\nNext = 7\r\n" + "Line = " + std::string(2000, 'w') + "\r\nAfter = 8\r\n";
    Ini_File_Reader ini;
    ASSERT_TRUE(ini.OpenFile(tmp.Write("crlf.ini", text)));
    char value[1024];
    ASSERT_TRUE(ini.LookForValue("S", "Long", value));
    // "Long = " takes 7 of the 1023 characters, which leaves 1016 for the value.
    EXPECT_EQ(std::strlen(value), 1023u - 7u); // the line is matched on its first 1023 characters
    int i = 0;
    ASSERT_TRUE(ini.LookForValue("S", "Next", &i));
    EXPECT_EQ(i, 7);
    ASSERT_TRUE(ini.LookForValue("S", "After", &i)); // the rest of a long line is not a further line
    EXPECT_EQ(i, 8);
    char crlf[1024];
    ASSERT_TRUE(ini.LookForValue("S", "Next", crlf));
    // The carriage return belongs to the line end and does not reach the value.
    EXPECT_STREQ(crlf, "7");

    // The length is given because the bytes hold zeros; without it the string would end at the
    // first one.
    std::string binary("\x7f\x45\x4c\x46\x00\x01[S]\x00\xff\xfe=\n\x00\x00", 16);
    Ini_File_Reader bin;
    ASSERT_TRUE(bin.OpenFile(tmp.Write("bin.ini", binary)));
    EXPECT_FALSE(bin.LookForValue("S", "X", &i));
    EXPECT_EQ(i, 8);

    Ini_File_Reader empty;
    // An empty file opens without failure; only the lookup reports the missing section.
    ASSERT_TRUE(empty.OpenFile(tmp.Write("empty.ini", "")));
    EXPECT_FALSE(empty.LookForValue("S", "X", &i));
    EXPECT_NE(empty.GetReport().find("Did not find Key [S]"), std::string::npos);
}

TEST(SetIniItems, ItemsLandInTheirSectionInPlaceAndInTheFilesLineEnds)
{
    const std::vector<std::pair<std::string, std::string>> items = {{"LAYOUT", "FMGS_FO_LAYOUT"}, {"DONT_ASK", "TRUE"}};
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // Set items are written as name, tab, equals sign, blank and value. New ones take the line
    // ends found in the text, and a last line without an end gets one before anything follows it.
    const Case cases[] = {
        {"replaced in place, later copy dropped, other sections untouched",
         "[OPTIONS]\nLAYOUT = FMGS_CAPT_LAYOUT\nA = 1\n LAYOUT\t= X\n[FILES]\nLAYOUT = kept\n",
         "[OPTIONS]\nLAYOUT\t= FMGS_FO_LAYOUT\nA = 1\nDONT_ASK\t= TRUE\n[FILES]\nLAYOUT = kept\n"},
        {"added after the section's last item, before its blank lines", "[OPTIONS]\r\nA = 1\r\n\r\n[FILES]\r\n",
         "[OPTIONS]\r\nA = 1\r\nLAYOUT\t= FMGS_FO_LAYOUT\r\nDONT_ASK\t= TRUE\r\n\r\n[FILES]\r\n"},
        {"last line without a line end", "[OPTIONS]\nA = 1",
         "[OPTIONS]\nA = 1\nLAYOUT\t= FMGS_FO_LAYOUT\nDONT_ASK\t= TRUE\n"},
        {"no such section", "[FILES]\nX = 1",
         "[FILES]\nX = 1\n\n[OPTIONS]\nLAYOUT\t= FMGS_FO_LAYOUT\nDONT_ASK\t= TRUE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string after = SetIniItems(c.before, "OPTIONS", items);
        EXPECT_EQ(after, c.after);
        // The written form must be recognised as already set, or each run would add the items
        // again.
        EXPECT_EQ(SetIniItems(after, "OPTIONS", items), after) << "a second pass changes nothing";
    }
}

// A NUL byte ends a line for the reader: the writer takes the sections and
// items where the reader finds them, so that what it sets is read back.
TEST(SetIniItems, WhatIsSetIsWhatTheReaderFindsPastANulByte)
{
    const std::vector<std::pair<std::string, std::string>> items = {{"WINDOW_WIDTH", "900"}};
    // Built from a count, as a literal holding only a zero byte would give an empty string.
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string before;
    } cases[] = {
        {"NUL before the header", "[FILES]\nA = 1\n" + nul + "[OPTIONS]\nB = 2\n"},
        {"header after an item and a NUL", "[FILES]\nA = 1" + nul + "[OPTIONS]\nB = 2\n"},
        {"item name behind a NUL", "[OPTIONS]\nB = 2\n" + nul + "WINDOW_WIDTH = 5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string after = SetIniItems(c.before, "OPTIONS", items);
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text up to and including the NUL is unchanged.
        EXPECT_EQ(after.rfind(c.before.substr(0, c.before.find(nul) + 1), 0), 0u) << "the NUL kept";
        TempFolder folder;
        Ini_File_Reader reader;
        ASSERT_TRUE(reader.OpenFile(folder.Write("nul.ini", after)));
        int width = 0;
        // The reader takes the first of two equal items. Had the writer missed the one behind the
        // NUL and added another, this would give 5.
        EXPECT_TRUE(reader.LookForValue("OPTIONS", "WINDOW_WIDTH", &width));
        EXPECT_EQ(width, 900);
        EXPECT_EQ(SetIniItems(after, "OPTIONS", items), after) << "a second pass changes nothing";
    }
}

} // namespace
