/*
 * Drives a text settings file object through real files in a temporary folder: opening in four
 * modes, reading lines, writing lines and key entries, and comparing the resulting bytes. Mode 0
 * reads, 1 writes from empty, 2 reads and writes an existing file, and 3 appends and creates the
 * file if it is missing. Failures come back as false, mostly with an error text. Writers live in
 * inner scopes, so that they are destroyed before the file's contents are compared.
 */
#include "foundation/SettingsFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common/TempFolder.h"

namespace {

TEST(SettingsFile, NameTooLongIsRefusedAndEmptyNameGivesClosedObjectWithoutReport)
{
    std::string longName(1500, 'a');
    SettingsFileClass f(longName.c_str(), 0);
    EXPECT_EQ(std::strlen(f.GetFileName()), 1023u);
    EXPECT_FALSE(f.IsOpen());
    // Whatever the mode: a cut name would open or replace another file.
    TempFolder tmp;
    // The path comes to 1101 characters: the folder's n, one slash and 1100 - n times b. The
    // folder's own path must not exceed 1100 characters, or the unsigned subtraction would wrap.
    const std::string deep = tmp.Path() + "/" + std::string(1100 - tmp.Path().size(), 'b');
    const std::string cutTo = deep.substr(0, 1023);
    for (int mode : {0, 1, 2, 3}) {
        SCOPED_TRACE(mode);
        SettingsFileClass w(deep, mode);
        EXPECT_FALSE(w.IsOpen());
        EXPECT_NE(std::string(w.GetErrorText()).find("File name longer than 1023 characters"), std::string::npos);
        EXPECT_FALSE(w.WriteLineToSettingsFile("x"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path())) << "nothing made under the cut name " << cutTo;

    SettingsFileClass empty("", 0);
    EXPECT_FALSE(empty.IsOpen());
    EXPECT_STREQ(empty.GetErrorText(), "");
    // An empty name and an unknown mode both leave the object closed with no error text, so a
    // caller has to ask IsOpen and not look for a text.
    SettingsFileClass badMode("x.txt", 7);
    EXPECT_FALSE(badMode.IsOpen());
    EXPECT_STREQ(badMode.GetErrorText(), "");
}

TEST(SettingsFile, OpenFailuresAndModes)
{
    TempFolder tmp;
    const std::string missing = tmp.File("missing.txt");
    SettingsFileClass r(missing, 0);
    EXPECT_FALSE(r.IsOpen());
    EXPECT_EQ(std::string(r.GetErrorText()),
              "SettingsFileClass::OpenFileForReading\nNo such file or directory\n" + missing);

    SettingsFileClass rw(missing, 2);
    EXPECT_FALSE(rw.IsFileOpen());
    EXPECT_NE(std::string(rw.GetErrorText()).find("SettingsFileClass::OpenFileForReadWrite"), std::string::npos);

    {
        SettingsFileClass a(missing, 3);
        EXPECT_TRUE(a.IsOpen());
        EXPECT_TRUE(a.WriteLineToSettingsFile("first"));
    }
    EXPECT_EQ(tmp.Read("missing.txt"), "first\n");
    {
        SettingsFileClass w(missing, 1);
        EXPECT_TRUE(w.IsOpen());
    }
    EXPECT_EQ(tmp.Read("missing.txt"), "");
}

TEST(SettingsFile, KeyWritersAndPrint)
{
    TempFolder tmp;
    const std::string name = tmp.File("out.txt");
    {
        SettingsFileClass w(name, 1);
        EXPECT_TRUE(w.WriteKeyBool("OPTION", true));
        EXPECT_TRUE(w.WriteKeyBool("OTHER", false));
        EXPECT_TRUE(w.WriteKeyInt("COUNT", -12));
        EXPECT_TRUE(w.WriteKeyDouble("LAT", 51.4775));
        // The two limits differ: printing keeps 1024 of the 1500 characters and adds a line end,
        // while WriteToSettingsFile keeps 1023 of the 2000 and adds none.
        EXPECT_TRUE(w.PrintToSettingsFile("%s", std::string(1500, 'x').c_str()));
        std::string s(2000, 'y');
        EXPECT_TRUE(w.WriteToSettingsFile(s));
        // The write shortens the caller's own string to the 1023 characters that went out.
        EXPECT_EQ(s.size(), 1023u);
    }
    const std::string expected = "OPTION = TRUE\nOTHER = FALSE\nCOUNT = -12\nLAT = 51.477500\n" +
                                 std::string(1024, 'x') + "\n" + std::string(1023, 'y');
    EXPECT_EQ(tmp.Read("out.txt"), expected);
}

TEST(SettingsFile, ClosedObjectReportsAndWritesNothing)
{
    SettingsFileClass closed;
    EXPECT_FALSE(closed.WriteToSettingsFile("abc"));
    EXPECT_EQ(std::string(closed.GetErrorText()), "SettingsFileClass::ReadFromSettingsFile\nFile is not opened\n");
    char buf[1024] = "keep";
    EXPECT_FALSE(closed.ReadFromSettingsFile(buf));
    EXPECT_STREQ(buf, "keep");
    EXPECT_FALSE(closed.Rewind());
    char dest[16] = "keep";
    // Unlike the plain read, which leaves the buffer as it was, the long read empties its
    // destination on failure.
    EXPECT_FALSE(closed.ReadFromSettingsFileLong(dest, sizeof dest));
    EXPECT_STREQ(dest, "");
}

TEST(SettingsFile, ReadsLinesCrLfAndEnd)
{
    TempFolder tmp;
    const std::string name = tmp.Write("in.txt", "one\r\ntwo\nthree\r");
    SettingsFileClass r(name, 0);
    ASSERT_TRUE(r.IsOpen());
    char buf[1024];
    ASSERT_TRUE(r.ReadFromSettingsFile(buf));
    EXPECT_STREQ(buf, "one\n");
    ASSERT_TRUE(r.ReadFromSettingsFile(buf));
    EXPECT_STREQ(buf, "two\n");
    ASSERT_TRUE(r.ReadFromSettingsFile(buf));
    // The last line has no line feed, yet its trailing carriage return is still dropped.
    EXPECT_STREQ(buf, "three");
    EXPECT_FALSE(r.ReadFromSettingsFile(buf));
    EXPECT_STREQ(buf, "three");
    EXPECT_NE(std::string(r.GetErrorText()).find("NULL read from file"), std::string::npos);

    ASSERT_TRUE(r.Rewind());
    std::string s = "old";
    ASSERT_TRUE(r.ReadFromSettingsFile(s));
    EXPECT_EQ(s, "one\n");
}

TEST(SettingsFile, LongLinesComeInPieces)
{
    TempFolder tmp;
    const std::string name = tmp.Write("long.txt", std::string(6000, 'a') + "\nnext\n");
    SettingsFileClass r(name, 0);
    std::string dest(8000, '\0');
    ASSERT_TRUE(r.ReadFromSettingsFileLong(dest.data(), 8000));
    // One call yields at most 5119 characters even with room for 8000: 6000 = 5119 + 881, and the
    // 881 left over arrive with the line end on the next call.
    EXPECT_EQ(std::strlen(dest.c_str()), 5119u);
    ASSERT_TRUE(r.ReadFromSettingsFileLong(dest.data(), 8000));
    EXPECT_EQ(std::string(dest.c_str()), std::string(881, 'a') + "\n");

    ASSERT_TRUE(r.Rewind());
    char small[16];
    ASSERT_TRUE(r.ReadFromSettingsFileLong(small, sizeof small));
    // Only 15 characters fit beside the terminating zero, but the call still uses up the whole
    // 5119-character piece. The next call therefore gets the 881-character remainder, and the
    // third reaches the next line.
    EXPECT_EQ(std::string(small), std::string(15, 'a'));
    ASSERT_TRUE(r.ReadFromSettingsFileLong(small, sizeof small)); // the rest of the long line
    ASSERT_TRUE(r.ReadFromSettingsFileLong(small, sizeof small));
    EXPECT_STREQ(small, "next\n");

    ASSERT_TRUE(r.Rewind());
    char buf[1024];
    ASSERT_TRUE(r.ReadFromSettingsFile(buf));
    EXPECT_EQ(std::strlen(buf), 1023u);
}

TEST(SettingsFile, AppendStartsANewLineAfterAnUnfinishedLastLine)
{
    TempFolder tmp;
    const std::string name = tmp.Write("Kestro.ini", "[OPTIONS]\r\nLargeFont = 12");
    {
        SettingsFileClass a(name, 3);
        ASSERT_TRUE(a.IsOpen());
        EXPECT_TRUE(a.WriteLineToSettingsFile("LAYOUT = FMGS_CAPT"));
    }
    EXPECT_EQ(tmp.Read("Kestro.ini"), "[OPTIONS]\r\nLargeFont = 12\nLAYOUT = FMGS_CAPT\n");

    {
        SettingsFileClass a(name, 3);
        // The file now ends in a line end, so this append puts none in front.
        EXPECT_TRUE(a.WriteKeyBool("DONT_ASK", true));
    }
    EXPECT_EQ(tmp.Read("Kestro.ini"), "[OPTIONS]\r\nLargeFont = 12\nLAYOUT = FMGS_CAPT\nDONT_ASK = TRUE\n");
}

TEST(SettingsFile, WindowsPathsAndCaseInsensitiveNames)
{
    TempFolder tmp;
    tmp.Write("Data.TXT", "x\n");
    // The backslash has to be taken as a folder separator and data.txt matched to Data.TXT, also
    // where the file system itself tells the cases apart.
    SettingsFileClass r(tmp.Path() + "\\data.txt", 0);
    ASSERT_TRUE(r.IsOpen());
    char buf[1024];
    ASSERT_TRUE(r.ReadFromSettingsFile(buf));
    EXPECT_STREQ(buf, "x\n");
}

TEST(SettingsFile, BinaryFileReadsWithoutOverrun)
{
    TempFolder tmp;
    std::string bytes;
    // As 37 is odd, i * 37 % 256 runs through all 256 byte values every 256 steps, so zeros,
    // carriage returns and line feeds turn up inside the data.
    for (int i = 0; i < 3000; ++i)
        bytes.push_back(static_cast<char>(i * 37 % 256));
    const std::string name = tmp.Write("bin.dat", bytes);
    SettingsFileClass r(name, 0);
    char buf[1024];
    int lines = 0;
    while (r.ReadFromSettingsFile(buf)) {
        EXPECT_LE(std::strlen(buf), 1023u);
        ++lines;
    }
    EXPECT_GT(lines, 0);
}

} // namespace

namespace {

TEST(SettingsFile, ReadToTheEndThenWriteStartsANewLine)
{
    TempFolder tmp;
    const std::string name = tmp.Write("Kestro.ini", "[OPTIONS]\r\nIterationRate = 30");
    {
        SettingsFileClass f(name, 2);
        ASSERT_TRUE(f.IsOpen());
        char line[1024];
        int lines = 0;
        while (f.ReadFromSettingsFile(line))
            ++lines;
        EXPECT_EQ(lines, 2);
        // The reads stopped behind an unfinished line, so the first write puts a line end in
        // front. The second finds the line closed and adds none; its blank line comes from its own
        // leading line feed.
        EXPECT_TRUE(f.WriteToSettingsFile("LAYOUT\t= FMGS_CAPT_LAYOUT\n"));
        EXPECT_TRUE(f.WriteToSettingsFile("\nDONT_ASK\t= TRUE\n"));
    }
    EXPECT_EQ(tmp.Read("Kestro.ini"),
              "[OPTIONS]\r\nIterationRate = 30\nLAYOUT\t= FMGS_CAPT_LAYOUT\n\nDONT_ASK\t= TRUE\n");

    const std::string ended = tmp.Write("ended.ini", "A = 1\n");
    {
        SettingsFileClass f(ended, 2);
        char line[1024];
        while (f.ReadFromSettingsFile(line)) {}
        EXPECT_TRUE(f.WriteToSettingsFile("B = 2\n"));
    }
    EXPECT_EQ(tmp.Read("ended.ini"), "A = 1\nB = 2\n");

    // Writing in the middle of a file overwrites in place, without an extra line end.
    const std::string middle = tmp.Write("middle.ini", "AAAA\nBBBB\n");
    {
        SettingsFileClass f(middle, 2);
        char line[1024];
        // Reading AAAA and its line end leaves the position at byte 5, so CC replaces the first
        // two of the four Bs.
        ASSERT_TRUE(f.ReadFromSettingsFile(line));
        EXPECT_TRUE(f.WriteToSettingsFile("CC"));
    }
    EXPECT_EQ(tmp.Read("middle.ini"), "AAAA\nCCBB\n");
}

} // namespace
