/*
 * Checks the configuration report, a text file that ConfigControl opens and heads, that
 * ReportVersionIdent and RegisterVersionIdents add rows to, and that CloseConfigReport ends. These
 * are free functions with no handle passed between them, so the open report is state shared by the
 * whole process. The tests therefore keep to one order: open, report, close, and then read the
 * file back as a single string.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/TempFolder.h"
#include "foundation/VersionIdent.h"

namespace {

// Binary mode keeps line endings as they are on disk, so comparisons are exact. A file that cannot
// be opened yields an empty string, not an error.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class VersionIdentTest : public ::testing::Test {
protected:
    void SetUp() override { m_path = m_tmp.File("Zelk-P-0025.txt"); }
    // Closes the report even when an ASSERT ended the test early; otherwise the next test would
    // start with a report still open. It runs before m_tmp is destroyed.
    void TearDown() override { CloseConfigReport(); }
    TempFolder m_tmp{"kestro_vi"};
    std::string m_path;
};

// 94 is the length of a data row with its trailing blank: columns of 23, 25 and 32 characters with
// their bars, then 14 for the version.
const std::string kRule = std::string(94, '=') + "\n";

} // namespace

TEST_F(VersionIdentTest, ReportHeadingAndRows)
{
    ASSERT_TRUE(ConfigControl(m_path.c_str()));
    EXPECT_TRUE(IsConfigReportOpen());
    ReportVersionIdent("%Z% BaseSharedMemory Zelk2082:02 BaseSharedMemory $Revision: 1.3 $");
    // No closing dollar sign here, yet the version must still come out as 5.4.0.
    ReportVersionIdent("%Z% Zelk_P_0001_02 Zelk1010 Zelk_P_0001_02_genericSim $Revision: 5.4.0");
    // A marker with nothing after it gives the one-line complaint in place of a row.
    ReportVersionIdent("%Z%");
    // Runs of blanks count as one separator, and a version without the revision keyword is taken
    // as it stands.
    ReportVersionIdent("%Z%   Spaced    Zelk1:1   File.cpp   7.1 ");
    CloseConfigReport();
    EXPECT_FALSE(IsConfigReportOpen());

    std::string expected = std::string(15, ' ') +
                           "Brennick Solutions Ltd. Configuration Control[Zelk0103] Version 2.3  Report: \n\n" + kRule +
                           "         Product Name | Brennick Solutions P/N |                Component name |    "
                           "Version |\n" +
                           kRule +
                           "     BaseSharedMemory |            Zelk2082:02 |              BaseSharedMemory |        "
                           "1.3 | \n"
                           "       Zelk_P_0001_02 |               Zelk1010 |     Zelk_P_0001_02_genericSim |      "
                           "5.4.0 | \n"
                           "Unrecongnisable Configuration string \n"
                           "               Spaced |                Zelk1:1 |                      File.cpp |        "
                           "7.1 | \n";
    EXPECT_EQ(ReadAll(m_path), expected);
}

TEST_F(VersionIdentTest, LongTextsAreWrittenWholeAndMissingColumnsKeepThePreviousRow)
{
    ASSERT_TRUE(ConfigControl(m_path.c_str()));
    ReportVersionIdent("%Z% AVeryLongProductNameBeyondTwenty Zelk9 C $Revision: 2 $");
    // Two words only, so component C and version 2 must be carried over from the row before.
    ReportVersionIdent("%Z% Second Zelk8");
    CloseConfigReport();
    std::string text = ReadAll(m_path);
    // The product column is 20 wide after a leading blank. This name has 32 characters and pushes
    // the row wider without being cut.
    EXPECT_NE(text.find(" AVeryLongProductNameBeyondTwenty |                  Zelk9 |"), std::string::npos) << text;
    EXPECT_NE(
        text.find("               Second |                  Zelk8 |                             C |          2 | \n"),
        std::string::npos)
        << text;
}

TEST_F(VersionIdentTest, RegistrationWritesOncePerClassAndNothingWhileClosed)
{
    bool classA = false, classB = false;
    RegisterVersionIdents(classB, nullptr, {"%Z% Early Zelk1 early.cpp $Revision: 1 $"});
    EXPECT_TRUE(classB); // registered before the report opened: never listed
    ASSERT_TRUE(ConfigControl(m_path.c_str()));
    RegisterVersionIdents(classA, "Class A ", {"%Z% ClassA Zelk2 a.cpp $Revision: 1.0 $"});
    RegisterVersionIdents(classA, "Class A ", {"%Z% ClassA Zelk2 a.cpp $Revision: 1.0 $"});
    // classB was set by the call made while the report was closed, so this repeat writes nothing
    // although the report is now open.
    RegisterVersionIdents(classB, nullptr, {"%Z% Early Zelk1 early.cpp $Revision: 1 $"});
    CloseConfigReport();
    bool classC = false;
    RegisterVersionIdents(classC, nullptr, {"%Z% Late Zelk3 late.cpp $Revision: 1 $"});
    ReportVersionIdent("%Z% Late Zelk3 late.cpp $Revision: 1 $");
    std::string text = ReadAll(m_path);
    EXPECT_EQ(text.find("Early"), std::string::npos);
    EXPECT_EQ(text.find("Late"), std::string::npos);
    size_t first = text.find("ClassA");
    ASSERT_NE(first, std::string::npos);
    // The ident spells ClassA without a blank, so the text "Class A " cannot be mistaken for a
    // second match.
    EXPECT_EQ(text.find("ClassA", first + 1), std::string::npos);
}

TEST_F(VersionIdentTest, UncreatableReportStaysClosed)
{
    // The folder "missing" does not exist, so the file cannot be created in it.
    std::string bad = m_tmp.File("missing/Zelk-P-0025.txt");
    EXPECT_FALSE(ConfigControl(bad.c_str()));
    EXPECT_FALSE(IsConfigReportOpen());
    ReportVersionIdent("%Z% X Zelk1 x $Revision: 1 $"); // no crash, nothing written
    EXPECT_FALSE(ConfigControl(nullptr));
}

TEST_F(VersionIdentTest, WindowsSeparatorsAreAccepted)
{
    // The backslash path must lead to the very file that m_path names.
    std::string winPath = m_tmp.Path() + "\\Zelk-P-0025.txt";
    ASSERT_TRUE(ConfigControl(winPath.c_str()));
    CloseConfigReport();
    EXPECT_TRUE(std::filesystem::exists(m_path));
}
