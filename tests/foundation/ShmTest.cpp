/*
 * Checks the life of the shared memory block as several users see it. The first object under a
 * name creates the block, clears it and stamps it with a version text, its area table and a use
 * count of 1; a later object attaches to the same bytes and raises the count, provided the version
 * text matches. Destroying an object lowers the count, and the last one removes the block. One
 * test repeats the counting across a fork, with two pipes to keep parent and child in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/Shm.h"
#include "foundation/SimBlockRaw.h"
#include "foundation/SimFields.h"
#include "platform/SharedMemory.h"

namespace {

// A name of this test process only, so that parallel test runs never meet.
std::string TestName(const char* tag)
{
    return std::string("KestroShmTest_") + tag + "_" + std::to_string(getpid());
}

} // namespace

TEST(Shm, FirstProcessCreatesAClearedStampedBlock)
{
    std::string name = TestName("create");
    Zelk_P_0001_02_Shm shm(name.c_str());
    ASSERT_TRUE(shm.IsAttached()) << shm.GetLastReport();
    SimBlock* b = shm.GetBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(shm.GetView(), static_cast<void*>(b));
    EXPECT_EQ(b->GetText(VersionText), " Zelk_P_0001_02_genericSim $Revision: 5.4.0");
    EXPECT_EQ(std::string(Zelk_P_0001_02_Shm::kVersionText).size(), 43u);
    // The text fills 43 of the field's 64 bytes; the rest must be zero.
    for (uint32_t i = 43; i < 64; ++i)
        EXPECT_EQ(SimBlockRaw::Bytes(*b)[i], 0) << i;
    EXPECT_EQ(b->Get(UseCount), 1);
    const uint32_t table[10] = {0, 30088, 67336, 75328, 103552, 108232, 116296, 119312, 0, 1096};
    for (uint32_t i = 0; i < 10; ++i)
        EXPECT_EQ(b->Get(SubAreaTable[i]), table[i]) << i;
    // Everything else is zero.
    size_t nonZero = 0;
    // The scan starts after the 64-byte version text and skips the area table, ten 4-byte entries
    // at 2008 to 2047, and the four bytes of the use count.
    for (uint32_t i = 64; i < SimBlock::kSize; ++i)
        if (SimBlockRaw::Bytes(*b)[i] != 0 && !(i >= 2008 && i < 2048) &&
            !(i >= UseCount.offset && i < UseCount.offset + 4))
            ++nonZero;
    EXPECT_EQ(nonZero, 0u);
}

TEST(Shm, SecondObjectAttachesAndCountsUsers)
{
    std::string name = TestName("attach");
    // Held by pointer so that the last user can be dropped before the check that the block is
    // gone.
    auto first = std::make_unique<Zelk_P_0001_02_Shm>(name.c_str());
    ASSERT_TRUE(first->IsAttached());
    first->GetBlock()->Set(SeaLevelPressure, 1234.5);
    {
        Zelk_P_0001_02_Shm second(name.c_str());
        ASSERT_TRUE(second.IsAttached()) << second.GetLastReport();
        // Set before the second object attached: attaching must not clear a block in use.
        EXPECT_DOUBLE_EQ(second.GetBlock()->Get(SeaLevelPressure), 1234.5);
        EXPECT_EQ(second.GetBlock()->Get(UseCount), 2);
        EXPECT_EQ(second.GetBlock()->Get(SubAreaTable[1]), 30088u);
    }
    // The second detached: count back to 1, the first still works.
    EXPECT_EQ(first->GetBlock()->Get(UseCount), 1);
    EXPECT_DOUBLE_EQ(first->GetBlock()->Get(SeaLevelPressure), 1234.5);
    first.reset();
    // The last user removes the block.
    EXPECT_FALSE(plat::SharedMemory::Exists(name.c_str()));
}

TEST(Shm, OtherVersionIsRefusedAndChangesNothing)
{
    std::string name = TestName("version");
    Zelk_P_0001_02_Shm first(name.c_str());
    ASSERT_TRUE(first.IsAttached());
    first.GetBlock()->Set(FrameCounter, 77u);
    Zelk_P_0001_02_Shm other(name.c_str(), " Zelk_P_0001_02_genericSim $Revision: 5.3.9");
    EXPECT_FALSE(other.IsAttached());
    EXPECT_EQ(other.GetBlock(), nullptr);
    // The report is the function and the message, nothing more; the block,
    // whose it is and both versions are kept for the log.
    EXPECT_EQ(other.GetReport(),
              "Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm\nShared Memory Version Mismatch\nPlease rebuild software");
    const std::string detail = other.GetMismatchDetail();
    EXPECT_EQ(detail.rfind("Shared memory version mismatch: the block /dev/shm/" + name + " of user ", 0), 0u)
        << detail;
    EXPECT_NE(detail.find("$Revision: 5.3.9"), std::string::npos) << detail;
    EXPECT_NE(detail.find("$Revision: 5.4.0"), std::string::npos) << detail;
    EXPECT_EQ(first.GetMismatchDetail(), "");
    EXPECT_EQ(first.GetBlock()->Get(UseCount), 1);
    EXPECT_EQ(first.GetBlock()->Get(FrameCounter), 77u);
}

TEST(Shm, BlockTextDecidesTheVersion)
{
    // Another program stamped the block itself: its first 64 bytes rule.
    std::string name = TestName("stamp");
    Zelk_P_0001_02_Shm first(name.c_str());
    ASSERT_TRUE(first.IsAttached());
    first.GetBlock()->SetText(VersionText, "something else");
    // This object asks for the same version as the first did, so the altered text in the block
    // alone causes the refusal.
    Zelk_P_0001_02_Shm second(name.c_str());
    EXPECT_FALSE(second.IsAttached());
    EXPECT_EQ(second.GetReport(),
              "Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm\nShared Memory Version Mismatch\nPlease rebuild software");
    EXPECT_NE(second.GetMismatchDetail().find("\"something else\""), std::string::npos) << second.GetMismatchDetail();
    EXPECT_EQ(first.GetBlock()->Get(UseCount), 1);
}

TEST(Shm, FailureCarriesTheSystemMessage)
{
    Zelk_P_0001_02_Shm bad("", Zelk_P_0001_02_Shm::kVersionText);
    EXPECT_FALSE(bad.IsAttached());
    std::string report = bad.GetLastReport();
    EXPECT_EQ(report.rfind("Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm\n", 0), 0u) << report;
    EXPECT_GT(report.size(), std::string("Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm\n").size());
}

TEST(Shm, ClearOfZeroBytesChangesNothing)
{
    std::string name = TestName("clear");
    Zelk_P_0001_02_Shm shm(name.c_str());
    ASSERT_TRUE(shm.IsAttached());
    shm.GetBlock()->Set(IterationRate, 30);
    EXPECT_FALSE(shm.Clear(0));
    EXPECT_EQ(shm.GetBlock()->Get(IterationRate), 30);
    // IterationRate has to lie inside the 2068 bytes cleared here.
    EXPECT_TRUE(shm.Clear(2068));
    EXPECT_EQ(shm.GetBlock()->Get(IterationRate), 0);
}

TEST(Shm, UseCountAcrossTwoProcesses)
{
    std::string name = TestName("fork");
    Zelk_P_0001_02_Shm parent(name.c_str());
    ASSERT_TRUE(parent.IsAttached());
    parent.GetBlock()->Set(FrameCounter, 4242u);
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Child: attach, report, wait for the parent's go, detach.
        int code = 0;
        {
            // The inner scope makes the child detach before _exit, which runs no destructors.
            Zelk_P_0001_02_Shm child(name.c_str());
            if (!child.IsAttached())
                code = 1;
            else if (child.GetBlock()->Get(UseCount) != 2)
                code = 2;
            else if (child.GetBlock()->Get(FrameCounter) != 4242u)
                code = 3;
            if (code == 0)
                child.GetBlock()->Set(IterationRate, 60);
            // The byte is sent even after a failed check; otherwise the parent would wait in read
            // for a report that does not come.
            char c = static_cast<char>('0' + code);
            if (write(toParent[1], &c, 1) != 1)
                code = 4;
            if (read(toChild[0], &c, 1) != 1)
                code = 5;
        }
        // Leaves without running the test program's exit handlers and without destroying the
        // child's copy of parent, which would lower the use count a second time.
        _exit(code);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    EXPECT_EQ(c, '0');
    // The child cannot detach until the go byte is written below, so the count holds still at 2
    // while it is checked.
    EXPECT_EQ(parent.GetBlock()->Get(UseCount), 2);
    EXPECT_EQ(parent.GetBlock()->Get(IterationRate), 60);
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // waitpid has returned, so the child's detach is complete; the block stays because the parent
    // still uses it.
    EXPECT_EQ(parent.GetBlock()->Get(UseCount), 1);
    EXPECT_TRUE(plat::SharedMemory::Exists(name.c_str()));
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        close(fd);
}
