/*
 * Checks reading text files line by line through InputFileClass, and whole files or plain FILE
 * handles through the helpers. The loaders share one static stream: a named loader or
 * OpenInputFileByName opens it, further loaders join it as counted users, and it closes when the
 * last user is gone. The helpers share no stream; they return a result and put the reason for a
 * refusal into a string. Files, folders and pipes are made in a temporary folder of each test.
 */
#include "foundation/InputFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "common/FedFifo.h"
#include "common/TempFolder.h"
#include "foundation/FileHelpers.h"

namespace {

class InputFileTest : public ::testing::Test {
protected:
    // The stream state is static and outlives a loader, so it is reset on both sides of a test;
    // otherwise one test's open stream would be taken over by the next.
    void SetUp() override { InputFileClass::ResetForTests(); }
    void TearDown() override { InputFileClass::ResetForTests(); }
    TempFolder m_tmp;
};

TEST_F(InputFileTest, EmptyNameAndMissingFile)
{
    InputFileClass loader;
    EXPECT_FALSE(loader.OpenInputFileByName(""));
    EXPECT_NE(std::string(loader.GetErrorText()).find("No valid File name given :>"), std::string::npos);
    EXPECT_FALSE(InputFileClass::IsStreamOpen());
    // An empty name sets an error text but leaves the loader valid; a name that cannot be opened,
    // as below, makes it invalid.
    EXPECT_TRUE(loader.IsValid());

    EXPECT_FALSE(loader.OpenInputFileByName(m_tmp.File("missing.dat")));
    EXPECT_FALSE(loader.IsValid());
    EXPECT_FALSE(loader.IsFileValid());
}

TEST_F(InputFileTest, ReadBeforeOpenReportsOnce)
{
    InputFileClass loader;
    char buf[1024];
    EXPECT_FALSE(loader.ReadFromInputFile(buf));
    EXPECT_NE(std::string(loader.GetErrorText()).find("Trying to read before file is opened"), std::string::npos);
    // The text is overwritten to show that the second read fails without reporting again: "other"
    // stays. GetNumberOfLines has its own report and still replaces it.
    loader.SetErrorText("other");
    EXPECT_FALSE(loader.ReadFromInputFile(buf));
    EXPECT_STREQ(loader.GetErrorText(), "other");
    EXPECT_EQ(loader.GetNumberOfLines(), 0);
    EXPECT_NE(std::string(loader.GetErrorText()).find("File not opened yet"), std::string::npos);
}

TEST_F(InputFileTest, ReadsLinesAndCountsThem)
{
    // The last line has no line end and must still count as the third.
    const std::string name = m_tmp.Write("three.dat", "HEADER\r\nA,1\r\nB,2");
    InputFileClass loader;
    ASSERT_TRUE(loader.OpenInputFileByName(name));
    // Counting must not move the read position: the loop below still gets all three lines from the
    // start.
    EXPECT_EQ(loader.GetNumberOfLines(), 3);
    char buf[1024];
    int n = 0;
    while (loader.ReadFromInputFile(buf))
        ++n;
    EXPECT_EQ(n, 3);
    // The fourth read fails and leaves the buffer alone, so the last line is still in it.
    EXPECT_STREQ(buf, "B,2");
    // The stream stands at its end after the loop, so a new read needs the rewind.
    ASSERT_TRUE(loader.Rewind());
    std::string line;
    ASSERT_TRUE(loader.ReadFromInputFile(line));
    // The carriage return is dropped and the line feed kept.
    EXPECT_EQ(line, "HEADER\n");
}

TEST_F(InputFileTest, LongLineCountsPerPiece)
{
    const std::string name = m_tmp.Write("long.dat", std::string(2100, 'x') + "\nend\n");
    InputFileClass loader(name);
    // A read takes at most 1023 characters plus the terminator. The 2100 x's come as 1023, 1023
    // and 54 with the line end, so this line counts three times and "end" makes four.
    EXPECT_EQ(loader.GetNumberOfLines(), 4);
    char buf[1024];
    ASSERT_TRUE(loader.ReadFromInputFile(buf));
    EXPECT_EQ(std::strlen(buf), 1023u);
}

TEST_F(InputFileTest, LoadersOneAfterTheOtherCloseTheStream)
{
    const std::string a = m_tmp.Write("a.dat", "a1\n");
    const std::string b = m_tmp.Write("b.dat", "b1\n");
    char buf[1024];
    {
        // The inner scope matters: it is the loader's destructor that closes the stream, and the
        // second loader could not open its own file before that.
        InputFileClass first;
        ASSERT_TRUE(first.OpenInputFileByName(a));
        ASSERT_TRUE(first.ReadFromInputFile(buf));
        EXPECT_STREQ(buf, "a1\n");
    }
    EXPECT_FALSE(InputFileClass::IsStreamOpen());
    {
        InputFileClass second;
        ASSERT_TRUE(second.OpenInputFileByName(b));
        ASSERT_TRUE(second.ReadFromInputFile(buf));
        EXPECT_STREQ(buf, "b1\n");
    }
    EXPECT_FALSE(InputFileClass::IsStreamOpen());

    {
        InputFileClass named1(a);
        InputFileClass named2(b); // stream already open: a counted user, no reopen
        ASSERT_TRUE(named2.ReadFromInputFile(buf));
        // The name b.dat is passed over: named2 reads the first line of a.dat from the stream
        // named1 opened.
        EXPECT_STREQ(buf, "a1\n");
    }
    EXPECT_FALSE(InputFileClass::IsStreamOpen());
}

// A whole file read without a stream: its bytes as they are (a NUL too); a
// folder, a FIFO or a missing file refused with why, never thrown, never
// waited on.
TEST_F(InputFileTest, WholeFilesAreReadAndAnythingElseRefused)
{
    // The length is given because a plain C string would end at the first NUL. The 38 bytes take
    // in the NUL in the middle and the one that closes the literal.
    const std::string text("LAYOUT = FMGS_CAPT_LAYOUT\n\0[OPTIONS]\n", 38);
    std::ofstream(m_tmp.Path() + "/file.ini", std::ios::binary) << text;
    std::ofstream(m_tmp.Path() + "/empty.ini").flush();
    std::filesystem::create_directory(m_tmp.Path() + "/folder.ini");
    // Nothing writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo((m_tmp.Path() + "/fifo.ini").c_str(), 0600), 0);
    struct Case {
        const char* name;
        bool ok;
        const char* why;
    } cases[] = {{"file.ini", true, ""},
                 {"empty.ini", true, ""},
                 {"folder.ini", false, "folder.ini is a folder, not a file"},
                 {"fifo.ini", false, "fifo.ini is not a file"},
                 {"missing.ini", false, "missing.ini: No such file or directory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "old" content shows that a refused read, and an empty file too, empties the string
        // instead of leaving its former value.
        std::string content = "old", why;
        EXPECT_EQ(ReadWholeFile(m_tmp.Path() + "/" + c.name, content, why), c.ok);
        if (c.ok) {
            EXPECT_EQ(content, std::string(c.name) == "file.ini" ? text : "");
        } else {
            EXPECT_EQ(content, "");
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

// Every mode opens only a regular file and never waits: a FIFO (here with a
// reader and a writer, so that an open that took it would not wait but
// succeed) and a folder are refused by what they are; "w" truncates only a
// file, "a" appends, a missing file is created for writing and named by the
// system's text for reading.
TEST_F(InputFileTest, EveryModeOpensOnlyARegularFile)
{
    const std::string file = m_tmp.Write("file.txt", "old\n");
    const std::string fifo = m_tmp.File("fifo.txt");
    // The pipe must stay fed through the whole loop, so fed lives until the end of the test.
    FedFifo fed(fifo, "line\n");
    ASSERT_TRUE(fed.Made());
    std::filesystem::create_directory(m_tmp.File("folder.txt"));
    struct Case {
        const char* name;
        const char* mode;
        const char* why; // "" when it opens
    } cases[] = {
        {"fifo.txt", "r", "Not a file (a pipe or a device): not read"},
        {"fifo.txt", "rb", "Not a file (a pipe or a device): not read"},
        {"fifo.txt", "r+", "Not a file (a pipe or a device): not opened"},
        {"fifo.txt", "w", "Not a file (a pipe or a device): not opened"},
        {"fifo.txt", "a", "Not a file (a pipe or a device): not opened"},
        {"folder.txt", "r", "A folder, not a file: not read"},
        {"folder.txt", "a", "A folder, not a file: not opened"},
        {"missing.txt", "r", "No such file or directory"},
        {"file.txt", "r", ""},
        {"file.txt", "a", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.mode);
        // A fresh string for each case, so that a reason left by an earlier refusal cannot satisfy
        // a later check.
        std::string why;
        FILE* f = OpenRegularFile(m_tmp.File(c.name).c_str(), c.mode, why);
        if (c.why[0] == '\0') {
            ASSERT_NE(f, nullptr) << why;
            if (c.mode[0] == 'a')
                std::fputs("more\n", f);
            std::fclose(f);
        } else {
            EXPECT_EQ(f, nullptr);
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    std::string content, why;
    ASSERT_TRUE(ReadWholeFile(file, content, why));
    // Opening with "r" changed nothing and "a" wrote after the old line.
    EXPECT_EQ(content, "old\nmore\n");
    FILE* w = OpenRegularFile(file.c_str(), "w", why);
    ASSERT_NE(w, nullptr);
    // Nothing is written through w; the open alone empties the file.
    std::fclose(w);
    ASSERT_TRUE(ReadWholeFile(file, content, why));
    EXPECT_EQ(content, "");
    FILE* made = OpenRegularFile(m_tmp.File("new.txt").c_str(), "w", why);
    ASSERT_NE(made, nullptr) << why;
    std::fclose(made);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_tmp.File("new.txt")));
}

} // namespace
