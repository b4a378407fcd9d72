#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/ShellOpenFile.h"
#include "platform/Shell.h"

namespace {

class ShellOpenFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() / ("kestro_shell_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        plat::SetSpawnRecorder([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return result;
        });
    }
    void TearDown() override
    {
        plat::SetSpawnRecorder({});
        std::filesystem::remove_all(dir);
    }
    std::string MakeFile(const char* name)
    {
        std::string p = (dir / name).string();
        std::ofstream(p) << "help";
        return p;
    }
    std::filesystem::path dir;
    std::vector<std::vector<std::string>> calls;
    int result = 0;
};

} // namespace

TEST_F(ShellOpenFileTest, OpensTheDocumentAsOneArgumentEveryTime)
{
    std::string help = MakeFile("Help file; rm -rf x.html");
    Zelk_ShellOpenFile open(help.c_str(), nullptr);
    EXPECT_TRUE(open.ShowHelpFile());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"xdg-open", help}));
    EXPECT_TRUE(open.ShowHelpFile()); // asks again
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ShellOpenFileTest, MissingOrEmptyPathIsReportedWithTheSystemMessage)
{
    std::string missing = (dir / "nothere.html").string();
    for (const std::string& path : {missing, std::string()}) {
        Zelk_ShellOpenFile open(path.c_str(), nullptr);
        EXPECT_FALSE(open.ShowHelpFile());
        std::string report = open.GetErrorText();
        EXPECT_EQ(report.rfind("Zelk_ShellOpenFile::ShowHelpFile\n", 0), 0u) << report;
        EXPECT_NE(report.find("No such file"), std::string::npos) << report;
        EXPECT_EQ(report.substr(report.size() - path.size() - 1), "\n" + path);
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(ShellOpenFileTest, SpawnFailureIsReported)
{
    std::string help = MakeFile("help.html");
    result = 13; // EACCES
    Zelk_ShellOpenFile open(help.c_str(), nullptr);
    EXPECT_FALSE(open.ShowHelpFile());
    EXPECT_NE(std::string(open.GetErrorText()).find("Permission denied"), std::string::npos);
    result = 0;
    EXPECT_TRUE(open.ShowHelpFile()); // not left busy
}

TEST_F(ShellOpenFileTest, LongPathIsCutTo511)
{
    std::string longPath(600, 'p');
    Zelk_ShellOpenFile open(longPath.c_str(), nullptr);
    EXPECT_EQ(std::string(open.GetPath()), std::string(511, 'p'));
    Zelk_ShellOpenFile none(nullptr, nullptr);
    EXPECT_FALSE(none.ShowHelpFile());
}
