/*
 * Drives the flight plan save page by key presses and checks both the screen text and the files
 * left on disk. Each test builds an EGLL to LFPG plan, opens the page, enters a name with L1 and
 * requests the save with L2. The fixture points the simulator's company routes folder at a
 * temporary directory, so a test can redirect it or swap the file system calls to make a save
 * fail.
 */
#include <cerrno>
#include <filesystem>
#include <string>

#include "navdb/CompanyRoute.h"
#include "platform/SafeFile.h"
#include "tests/common/TempFolder.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {} // namespace

struct FltPlanSavePageTest : ProcPagesFixture {
    TempFolder folder{"fltplansave"};
    // Built from folder, so it must stay declared after it: members are initialised in declaration
    // order.
    std::string routes = (std::filesystem::path(folder.Path()) / "Routes").string();

    void SetUp() override
    {
        // The inherited set-up comes first, since the last step here uses the fixture's sim.
        ProcPagesFixture::SetUp();
        std::filesystem::create_directory(routes);
        sim->SetText(CompanyRoutesFolder, routes.c_str());
    }
    // Counts directories as well as files, at every depth below path.
    int FilesIn(const std::string& path)
    {
        int n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(path)) {
            (void)e;
            ++n;
        }
        return n;
    }
};

TEST_F(FltPlanSavePageTest, SavedPlanIsACompanyRouteOfItsCityPair)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kFltPlanSave);
    EXPECT_EQ(Data(0), "@@@@@@@@@@@@            ");
    // No name: L2 does nothing.
    Press(McduKey::kL2);
    EXPECT_EQ(FilesIn(routes), 0);

    Press(McduKey::kL1, 0, "ROUTE1");
    EXPECT_EQ(Data(0), "ROUTE1                  ");
    EXPECT_EQ(Data(1), "<SAVE FLIGHT PLAN       ");
    Press(McduKey::kL2);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(routes) / "EGLL_LFPG_ROUTE1.Flp"));
    EXPECT_EQ(Label(4), "     FLIGHT PLAN SAVED  ");
    EXPECT_EQ(Data(0), "@@@@@@@@@@@@            ");

    // The ROUTE page's lister finds it for the city pair.
    CCompanyRoute lister;
    lister.SetDirectory(routes.c_str());
    CompanyRouteEntry list[10];
    ASSERT_EQ(lister.SearchByOriginDestination("EGLL", "LFPG", 10, list), 1);
    EXPECT_STREQ(list[0].routeName, "ROUTE1");
}

TEST_F(FltPlanSavePageTest, NamesThatCouldLeaveTheFolderAreRefused)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kFltPlanSave);
    // The first five names hold a slash, dot, hyphen or backslash; the last is plain but has 13
    // characters, one more than the twelve boxes.
    for (const char* name : {"../ROUTE1", "A/B", "R.1", "R-1", "\\ROOT", "ROUTE12345678"}) {
        SCOPED_TRACE(name);
        Press(McduKey::kL1, 0, name);
        EXPECT_EQ(Data(0), "@@@@@@@@@@@@            ");
        Press(McduKey::kL2);
    }
    // Counting from the parent of Routes also catches a file written one level too high.
    EXPECT_EQ(FilesIn(folder.Path()), 1); // the Routes folder alone
}

TEST_F(FltPlanSavePageTest, FailedSaveIsShownOnceAndTriedAgainOnlyOnRequest)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    sim->SetText(CompanyRoutesFolder, (routes + "/missing").c_str());
    Show(McduPageId::kFltPlanSave);
    Press(McduKey::kL1, 0, "ROUTE1");
    Press(McduKey::kL2);
    EXPECT_NE(Label(4), "     FLIGHT PLAN SAVED  ");
    // The 22 characters are the file name and ": "; the failure reason after them is not compared.
    EXPECT_EQ(Data(2).substr(0, 22), "EGLL_LFPG_ROUTE1.Flp: ");
    EXPECT_EQ(shared->FltPlanSaveState, 0) << "the request is not left standing";
    // The folder appears: nothing is written until the pilot asks again.
    std::filesystem::create_directory(routes + "/missing");
    Idle();
    Idle();
    const auto file = std::filesystem::path(routes) / "missing" / "EGLL_LFPG_ROUTE1.Flp";
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Data(2).substr(0, 22), "EGLL_LFPG_ROUTE1.Flp: ");
    Press(McduKey::kL2);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Label(4), "     FLIGHT PLAN SAVED  ");
}

// A disk that fills during the save: the route saved before stays whole, the
// page says why once, and the write is not repeated every cycle.
struct FullDisk : plat::FileSystemCalls {
    int writes = 0;
    // Fails as POSIX write does on a full disk, with -1 and errno set, and counts the attempts.
    ssize_t Write(int, const void*, size_t) override
    {
        ++writes;
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(FltPlanSavePageTest, FullDiskKeepsTheEarlierRouteFile)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    const std::string earlier = folder.Write("Routes/EGLL_LFPG_ROUTE1.Flp", "Summary=EGLL|DVR KONAN|LFPG|\n");
    Show(McduPageId::kFltPlanSave);
    Press(McduKey::kL1, 0, "ROUTE1");
    FullDisk disk;
    plat::SetFileSystemCalls(&disk);
    Press(McduKey::kL2);
    Idle();
    Idle();
    // disk is a local object, so its pointer is withdrawn before the test ends.
    plat::SetFileSystemCalls(nullptr);
    EXPECT_EQ(disk.writes, 1);
    EXPECT_EQ(folder.Read("Routes/EGLL_LFPG_ROUTE1.Flp"), "Summary=EGLL|DVR KONAN|LFPG|\n");
    // Three rows of 24 columns make 72: the message takes 59 and 13 spaces pad the rest.
    EXPECT_EQ(Data(2) + Data(3) + Data(4),
              "EGLL_LFPG_ROUTE1.Flp: write failed: No space left on device" + std::string(13, ' '));
    EXPECT_NE(Label(4), "     FLIGHT PLAN SAVED  ");
    EXPECT_EQ(FilesIn(routes), 1) << "no temporary file left";
}
