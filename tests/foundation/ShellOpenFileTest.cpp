/*
 * Checks how a help document is handed to the desktop's opener and how failures are reported. The
 * fixture installs a recorder for the spawn call: it stores each argument list in m_calls and
 * returns m_result, where 0 means success and a system error number means failure. A test sets
 * m_result before it asks for the document.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "foundation/ShellOpenFile.h"
#include "platform/Shell.h"

namespace {

class ShellOpenFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetSpawnRecorder([this](const std::vector<std::string>& argv) {
            m_calls.push_back(argv);
            return m_result;
        });
    }
    // The recorder captures this fixture, so it must be gone before the fixture is.
    void TearDown() override { plat::SetSpawnRecorder({}); }
    std::string MakeFile(const char* name)
    {
        std::string p = (m_dir / name).string();
        std::ofstream(p) << "help";
        return p;
    }
    // Has to stay above m_dir, which is initialised from it.
    TempFolder m_tmp{"kestro_shell"};
    const std::filesystem::path m_dir{m_tmp.Path()};
    std::vector<std::vector<std::string>> m_calls;
    int m_result = 0;
};

} // namespace

TEST_F(ShellOpenFileTest, OpensTheDocumentAsOneArgumentEveryTime)
{
    // The spaces and the semicolon would split a shell command line; here the name has to arrive
    // as one argument.
    std::string help = MakeFile("Help file; rm -rf x.html");
    Zelk_ShellOpenFile open(help.c_str(), nullptr);
    EXPECT_TRUE(open.ShowHelpFile());
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0], (std::vector<std::string>{"xdg-open", help}));
    EXPECT_TRUE(open.ShowHelpFile()); // asks again
    EXPECT_EQ(m_calls.size(), 2u);
}

TEST_F(ShellOpenFileTest, MissingOrEmptyPathIsReportedWithTheSystemMessage)
{
    std::string missing = (m_dir / "nothere.html").string();
    for (const std::string& path : {missing, std::string()}) {
        Zelk_ShellOpenFile open(path.c_str(), nullptr);
        EXPECT_FALSE(open.ShowHelpFile());
        std::string report = open.GetErrorText();
        EXPECT_EQ(report.rfind("Zelk_ShellOpenFile::ShowHelpFile\n", 0), 0u) << report;
        EXPECT_NE(report.find("No such file"), std::string::npos) << report;
        // For the empty path this checks just the closing line feed.
        EXPECT_EQ(report.substr(report.size() - path.size() - 1), "\n" + path);
    }
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(ShellOpenFileTest, SpawnFailureIsReported)
{
    std::string help = MakeFile("help.html");
    m_result = 13; // EACCES
    Zelk_ShellOpenFile open(help.c_str(), nullptr);
    EXPECT_FALSE(open.ShowHelpFile());
    EXPECT_NE(std::string(open.GetErrorText()).find("Permission denied"), std::string::npos);
    m_result = 0;
    EXPECT_TRUE(open.ShowHelpFile()); // not left busy
}

TEST_F(ShellOpenFileTest, LongPathIsCutTo511)
{
    std::string longPath(600, 'p');
    Zelk_ShellOpenFile open(longPath.c_str(), nullptr);
    EXPECT_EQ(std::string(open.GetPath()), std::string(511, 'p'));
    // A null path can be constructed; the failure comes when the file is to be shown.
    Zelk_ShellOpenFile none(nullptr, nullptr);
    EXPECT_FALSE(none.ShowHelpFile());
}
