/*
 * Checks the log file that LogFileClass objects share through static state. The object constructed
 * with a file name opens the log, later objects write into the same file, and the opener closes
 * it. Writing also needs the static switch: with it off, the file is still created but stays
 * empty. The tests write through one or two objects, close through the opener and then compare the
 * file's contents.
 */
#include "foundation/LogFile.h"

#include <gtest/gtest.h>

#include <string>

#include "common/TempFolder.h"

namespace {

class LogFileTest : public ::testing::Test {
protected:
    // Switch, open file and remembered texts are static, so without the reset they would leak from
    // one test into the next.
    void SetUp() override { LogFileClass::ResetForTests(); }
    void TearDown() override { LogFileClass::ResetForTests(); }
    TempFolder m_tmp;
};

int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search moves on by one character, so overlapping matches count too.
    for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1))
        ++n;
    return n;
}

TEST_F(LogFileTest, SwitchOffCreatesEmptyFileAndWritesNothing)
{
    // The old contents must be gone at the end: opening empties the file even while the switch is
    // off.
    const std::string name = m_tmp.Write("Kestro_LogFile.txt", "old contents\n");
    LogFileClass opener(name.c_str());
    EXPECT_TRUE(LogFileClass::IsLogOpen());
    EXPECT_EQ(std::string(LogFileClass::GetLogFileName()), name);
    opener.LogPrintf("hello %d", 1);
    // With the switch off the text is not even formatted into the message buffer.
    EXPECT_STREQ(opener.GetMessageText(), "");
    EXPECT_FALSE(opener.WriteLogLine("x"));
    EXPECT_TRUE(opener.CloseLogFile());
    EXPECT_EQ(m_tmp.Read("Kestro_LogFile.txt"), "");
}

TEST_F(LogFileTest, BannerAndLinesWhenEnabled)
{
    // The switch must be on before the opener is built, because the banner is written at opening.
    LogFileClass::SetEnabled(true);
    const std::string name = m_tmp.File("log.txt");
    LogFileClass opener(name.c_str());
    LogFileClass other;
    other.LogPrintf("Class::Method-> %s", "message");
    other.LogPrintfTrimmed("   trimmed");
    EXPECT_TRUE(other.WriteLogText(std::string("no end")));
    EXPECT_FALSE(other.CloseLogFile()); // only the opener closes
    EXPECT_TRUE(LogFileClass::IsLogOpen());
    EXPECT_TRUE(opener.CloseLogFile());
    EXPECT_FALSE(LogFileClass::IsLogOpen());
    const std::string text = m_tmp.Read("log.txt");
    // Searching backwards from position 0 can match only there, so this means "starts with".
    EXPECT_EQ(text.rfind("//////////////////////////// OPENING LOG FILE", 0), 0u);
    EXPECT_EQ(CountOf(text, "OPENING LOG FILE"), 2);
    // The leading blanks of the trimmed line are gone, and WriteLogText adds no line end of its
    // own.
    EXPECT_NE(text.find("Class::Method-> message\ntrimmed\nno end"), std::string::npos);
}

TEST_F(LogFileTest, EmptyNameNeverOpensAndSecondNamedObjectDoesNotReopen)
{
    LogFileClass::SetEnabled(true);
    LogFileClass unnamed("");
    EXPECT_FALSE(LogFileClass::IsLogOpen());
    EXPECT_FALSE(unnamed.OpenIfNeeded());

    LogFileClass opener(m_tmp.File("a.txt").c_str());
    opener.WriteLogLine("kept");
    LogFileClass second(m_tmp.File("a.txt").c_str());
    second.WriteLogLine("also");
    opener.CloseLogFile();
    const std::string text = m_tmp.Read("a.txt");
    // Had the second object reopened the file, "kept" would be lost or a banner would stand
    // between the two lines.
    EXPECT_NE(text.find("kept\nalso\n"), std::string::npos);
}

TEST_F(LogFileTest, LongLineIsCutTo1024)
{
    LogFileClass::SetEnabled(true);
    LogFileClass opener(m_tmp.File("l.txt").c_str());
    EXPECT_STREQ(opener.GetMessageText(), "");
    opener.LogPrintf("%s", std::string(1500, 'z').c_str());
    EXPECT_EQ(std::string(opener.GetMessageText()), std::string(1024, 'z'));
    opener.LogPrintf("short %d", 2);
    EXPECT_STREQ(opener.GetMessageText(), "short 2");
    opener.CloseLogFile();
    const std::string text = m_tmp.Read("l.txt");
    // The line end comes after the cut, so a full line takes 1025 bytes in the file.
    EXPECT_NE(text.find(std::string(1024, 'z') + "\n"), std::string::npos);
    EXPECT_EQ(text.find(std::string(1025, 'z')), std::string::npos);
}

TEST_F(LogFileTest, OnceOnlyLinesAndFullMemory)
{
    LogFileClass::SetEnabled(true);
    LogFileClass opener(m_tmp.File("o.txt").c_str());
    // This text takes the first of 50 places in the memory and the loop below takes the other 49.
    // By the character sum "dx" is 220 and "dxx" 340, so no two of them share a key.
    opener.LogPrintfOnce("repeat");
    opener.LogPrintfOnce("repeat");
    // The key is the sum of the characters, so the texts differ in length.
    for (int i = 1; i < 50; ++i)
        opener.LogPrintfOnce("d%s", std::string(i, 'x').c_str());
    // With no place left the text cannot be remembered, so both calls write it, each with the
    // report line before it.
    opener.LogPrintfOnce("distinct 050"); // the 51st distinct key
    opener.LogPrintfOnce("distinct 050");
    opener.LogPrintfOnce("repeat"); // remembered, but the memory is full
    opener.CloseLogFile();
    const std::string text = m_tmp.Read("o.txt");
    // Once from the first two calls together and once more after the memory filled up.
    EXPECT_EQ(CountOf(text, "repeat\n"), 2);
    EXPECT_EQ(CountOf(text, "dxxx\n"), 1);
    EXPECT_EQ(CountOf(text, "LogFileClass::HasBeenWritten->Exceeded Number of unique Errors\ndistinct 050\n"), 2);
}

TEST_F(LogFileTest, FailedOpenIsReported)
{
    // The folder is missing, so the open fails; this is reported although the switch is off.
    LogFileClass bad((m_tmp.Path() + "/no/such/folder/log.txt").c_str());
    EXPECT_FALSE(LogFileClass::IsLogOpen());
    EXPECT_NE(std::string(bad.GetErrorText()).find("No such file or directory"), std::string::npos);
}

} // namespace
