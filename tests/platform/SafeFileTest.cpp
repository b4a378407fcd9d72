/*
 * Checks that a save either replaces a file whole or leaves the old content as it was. Failures
 * come from objects derived from plat::FileSystemCalls, which SetFileSystemCalls puts in place of
 * the system's calls until it is given nullptr. The tests work in a TempFolder and look at the
 * returned result, the error text, the content under the real name and the number of files left in
 * the folder. The last test saves in a forked child, because there the process itself is killed in
 * the middle of the save.
 */
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/TempFolder.h"

namespace {

// Fails one chosen call with a chosen error; the others go to the system.
class FailingCalls : public plat::FileSystemCalls {
public:
    enum Step { WriteStep, SyncStep, CloseStep, RenameStep, ShortWriteStep };
    FailingCalls(Step step, int code) : m_step(step), m_code(code) {}
    ssize_t Write(int fd, const void* data, size_t size) override
    {
        // Takes one byte per call and fails on the last one. If the caller hands over the whole
        // remainder each time, 5000 bytes make 4999 good one-byte writes and an error on the next
        // call. A caller that took a short count for a full write would never meet the error.
        if (m_step == ShortWriteStep)
            return size > 1 ? FileSystemCalls::Write(fd, data, 1) : Fail();
        return m_step == WriteStep ? Fail() : FileSystemCalls::Write(fd, data, size);
    }
    int Sync(int fd) override { return m_step == SyncStep ? Fail() : FileSystemCalls::Sync(fd); }
    int Close(int fd) override
    {
        if (m_step != CloseStep)
            return FileSystemCalls::Close(fd);
        FileSystemCalls::Close(fd); // the descriptor is gone even when close reports an error
        return Fail();
    }
    int Rename(const char* from, const char* to) override
    {
        return m_step == RenameStep ? Fail() : FileSystemCalls::Rename(from, to);
    }

private:
    int Fail()
    {
        // The expected messages end with the text of this code, so errno has to be set before the
        // -1 is returned, as a system call does.
        errno = m_code;
        return -1;
    }
    Step m_step;
    int m_code;
};

// Puts the failing calls in for one test and the system's back after it.
struct CallsInstalled {
    explicit CallsInstalled(plat::FileSystemCalls* calls) { plat::SetFileSystemCalls(calls); }
    // Sets nullptr whatever was in place before, so two of these cannot be nested: the end of the
    // inner one would also end the outer.
    ~CallsInstalled() { plat::SetFileSystemCalls(nullptr); }
};

// Counts direct entries only, folders included. The tests do not know the name of a temporary
// file, so a leftover shows only as a count of 2 instead of 1.
int FilesIn(const std::string& folder)
{
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

TEST(SafeFile, ReplacesTheOldFileAndKeepsItsPermissions)
{
    TempFolder tmp;
    const std::string path = tmp.Write("plan.txt", "old content\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    // Starts with text, so the check below proves that a good save clears the string rather than
    // leaving it alone.
    std::string error = "stale";
    ASSERT_TRUE(plat::WriteFileSafely(path, "new content\n", &error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(tmp.Read("plan.txt"), "new content\n");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(FilesIn(tmp.Path()), 1) << "no temporary file is left";

    // A file that did not exist is made.
    ASSERT_TRUE(plat::WriteFileSafely(tmp.File("fresh.txt"), ""));
    // The content was empty and no error string was passed: zero bytes must still make a file.
    EXPECT_TRUE(std::filesystem::exists(tmp.File("fresh.txt")));
}

TEST(SafeFile, EveryFailingStepKeepsTheOldFileAndNamesFileAndReason)
{
    struct Case {
        FailingCalls::Step step;
        int code;
        const char* what;
    };
    const Case cases[] = {
        {FailingCalls::WriteStep, ENOSPC, "write failed: No space left on device"},
        {FailingCalls::ShortWriteStep, EIO, "write failed: Input/output error"},
        {FailingCalls::SyncStep, EIO, "sync to disk failed: Input/output error"},
        {FailingCalls::CloseStep, EDQUOT, "close failed: Disk quota exceeded"},
        {FailingCalls::RenameStep, EXDEV, "rename failed: Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        const std::string path = tmp.Write("scenario.zelkf", "the lesson saved yesterday\n");
        FailingCalls calls(c.step, c.code);
        // Declared after calls and so destroyed before it: the system's calls are back before the
        // object goes away, also when an assertion leaves the test early.
        CallsInstalled installed(&calls);
        std::string error;
        EXPECT_FALSE(plat::WriteFileSafely(path, std::string(5000, 'x'), &error));
        EXPECT_EQ(error, "Unable to save " + path + ": " + c.what);
        EXPECT_EQ(tmp.Read("scenario.zelkf"), "the lesson saved yesterday\n");
        EXPECT_EQ(FilesIn(tmp.Path()), 1) << "the temporary file is removed";
    }
}

TEST(SafeFile, FolderThatCannotTakeTheFileIsKnownAtOpen)
{
    TempFolder tmp;
    plat::SafeFile file;
    const std::string path = tmp.File("no-such-folder/route.flp");
    EXPECT_FALSE(file.Open(path));
    EXPECT_EQ(file.Error(),
              "Unable to save " + path + ": cannot create a file in its folder: No such file or directory");
    EXPECT_FALSE(file.Write("x"));
    EXPECT_FALSE(file.Commit());

    // An object dropped without Commit leaves the old file as it was.
    const std::string kept = tmp.Write("kept.txt", "old");
    {
        // The inner block ends this object before the checks, so its destructor has to discard the
        // half-written data.
        plat::SafeFile dropped;
        ASSERT_TRUE(dropped.Open(kept));
        ASSERT_TRUE(dropped.Write("half of the new"));
    }
    EXPECT_EQ(tmp.Read("kept.txt"), "old");
    EXPECT_EQ(FilesIn(tmp.Path()), 1);
}

// The process dies after every byte was written and synced but before the
// rename: the old file must still be there, whole.
class KilledBeforeRename : public plat::FileSystemCalls {
public:
    int Rename(const char*, const char*) override
    {
        // SIGKILL cannot be caught, so no destructor or other cleanup runs in the child, as in a
        // real crash.
        kill(getpid(), SIGKILL);
        return -1;
    }
};

TEST(SafeFile, ProcessKilledBetweenWriteAndRenameLeavesTheOldFile)
{
    TempFolder tmp;
    const std::string path = tmp.Write("Kestro.ini", "[DIRECTORY_PATHS]\nLogFilePath = Logs\n");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KilledBeforeRename calls;
        plat::SetFileSystemCalls(&calls);
        plat::WriteFileSafely(path, std::string(100000, 'n'));
        _exit(0); // not reached: the rename kills the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Had the child reached _exit(0), it would count as a normal exit and fail here, so this also
    // proves that the save got as far as the rename.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(tmp.Read("Kestro.ini"), "[DIRECTORY_PATHS]\nLogFilePath = Logs\n");

    // The next save after the crash still works and replaces the file.
    ASSERT_TRUE(plat::WriteFileSafely(path, "[DIRECTORY_PATHS]\n"));
    // The killed child could not remove anything it had made, so this save had to work beside a
    // possible leftover.
    EXPECT_EQ(tmp.Read("Kestro.ini"), "[DIRECTORY_PATHS]\n");
}

} // namespace
