/*
 * Checks how startup progress, messages and warnings reach the simulation block, and when the
 * separate banner program is launched. BannerLink writes the banner fields through the block it is
 * given, while ViewInitialise posts into a message block shared by its instances. Launches and
 * pauses go through platform hooks that record them, so the tests neither start a process nor
 * wait.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "foundation/BannerLink.h"
#include "foundation/SimBlockRaw.h"
#include "foundation/ViewInitialise.h"
#include "platform/Clock.h"
#include "platform/Shell.h"

namespace {

// The hooks, the program path and the message block outlive a single test, so SetUp and TearDown
// must stay paired.
class StartupLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_block->Clear();
        plat::SetSleepEnabled(false);
        plat::ResetSleptMilliseconds();
        // The recorder captures this and appends to m_spawned, so it must be removed before the
        // fixture is destroyed. Returning 0 stands in for the launch result.
        plat::SetSpawnRecorder([this](const std::vector<std::string>& argv) {
            m_spawned.push_back(argv);
            return 0;
        });
    }
    void TearDown() override
    {
        // The shared pointer leads into m_block, which dies with the fixture; left set, it would
        // dangle in the next test.
        ViewInitialise::SetMessageBlock(nullptr);
        BannerLink::SetProgramPath("");
        plat::SetSpawnRecorder({});
        plat::SetSleepEnabled(true);
    }
    StartupMessageBlock& Messages() { return m_block->Record(StartupMessages); }
    std::unique_ptr<SimBlock> m_block = std::make_unique<SimBlock>();
    std::vector<std::vector<std::string>> m_spawned;
};

} // namespace

TEST_F(StartupLinksTest, BannerAreaFields)
{
    BannerLink banner(m_block.get());
    std::string sixty(60, 't');
    banner.SetTitle(sixty.c_str());
    // Text is cut to fit its field: of 60 characters 49 remain.
    EXPECT_EQ(m_block->GetText(BannerTitle), std::string(49, 't'));
    banner.SetTitle("A320 KESTRO");
    EXPECT_EQ(m_block->GetText(BannerTitle), "A320 KESTRO");
    banner.SetProgress(5);
    banner.AddProgress(10);
    banner.AddProgress(-2);
    // Progress is a running sum that accepts negative steps: 5 + 10 - 2 = 13.
    EXPECT_EQ(m_block->Get(BannerProgress), 13);
    banner.SetProgressText("Loading navigation data");
    EXPECT_EQ(m_block->GetText(BannerProgressText), "Loading navigation data");
    EXPECT_EQ(m_block->Get(BannerStartupDone), 0);
    banner.SetStartupDone();
    banner.SetStartupFailed();
    // The two flags are independent, so reporting failure does not take back done.
    EXPECT_EQ(m_block->Get(BannerStartupDone), 1);
    EXPECT_EQ(SimBlockRaw::Bytes(*m_block)[4883], 0);
    EXPECT_EQ(m_block->Get(BannerStartupFailed), 1);

    BannerLink none(nullptr);
    none.SetTitle("x");
    none.AddProgress(1);
    none.SetStartupDone();
    none.StartBanner();
    EXPECT_TRUE(m_spawned.empty());
}

TEST_F(StartupLinksTest, BannerProgramStartsOnlyWhenInstalled)
{
    TempFolder dir("kestro_banner");
    std::string program = dir.File("KestroBanner");
    BannerLink::SetProgramPath(program);
    BannerLink banner(m_block.get());
    banner.StartBanner();
    // The path is set but no file exists there yet, so the launch is skipped without an error.
    EXPECT_TRUE(m_spawned.empty());
    std::ofstream(program) << "#!/bin/sh\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    banner.StartBanner();
    ASSERT_EQ(m_spawned.size(), 1u);
    EXPECT_EQ(m_spawned[0], std::vector<std::string>{program});
}

TEST_F(StartupLinksTest, MessagesAndWarnings)
{
    ViewInitialise view(&Messages());
    view.PostInitMessage("CIniRead::ReadIniFile", "first");
    view.PostInitMessage("CIniRead::ReadIniFile", "second");
    view.PostInitMessage("third");
    EXPECT_EQ(Messages().messageCount, 3);
    EXPECT_STREQ(Messages().text, "third");
    EXPECT_STREQ(Messages().source, "");
    // Each message pauses for 100 ms, so three add up to 300. Only the latest text is kept, which
    // a pause gives a reader time to see; the counter still records all three.
    EXPECT_EQ(plat::SleptMilliseconds(), 300u);

    std::string longText(600, 'w');
    view.PostInitWarning(longText.c_str(), "failure", "consequence");
    EXPECT_EQ(Messages().warningCount, 1);
    // A warning is cut to 511 characters and has its own counter, so messageCount stays at 3.
    EXPECT_EQ(std::string(Messages().warningText), std::string(511, 'w'));
    EXPECT_STREQ(Messages().failureText, "failure");
    EXPECT_STREQ(Messages().consequence, "consequence");
    EXPECT_EQ(Messages().state, 2);
    EXPECT_EQ(Messages().messageCount, 3);

    std::string longSource(80, 's');
    ViewInitialise other; // shares the block
    other.PostInitMessage(longSource.c_str(), nullptr);
    EXPECT_EQ(std::string(Messages().source), std::string(49, 's'));
    // A null text is stored as an empty string, replacing the earlier message.
    EXPECT_STREQ(Messages().text, "");
}

TEST_F(StartupLinksTest, NoBlockNoPostingNoPause)
{
    ViewInitialise::SetMessageBlock(nullptr);
    ViewInitialise view;
    view.PostInitMessage("a", "b");
    view.PostInitMessage("b");
    view.PostInitWarning("w", "f", "c");
    // With nowhere to post, the pause is skipped too.
    EXPECT_EQ(plat::SleptMilliseconds(), 0u);
    EXPECT_EQ(Messages().messageCount, 0);
    EXPECT_EQ(Messages().warningCount, 0);
}
