/*
 * Checks memory blocks that several processes open by name, with a count of users, a version text,
 * an optional owner and removal by the last user. The tests open blocks through SharedMemory and
 * compare the result of Open, the bytes, the count and the entry in /dev/shm. Other processes are
 * made with fork; they answer through exit codes and pipes, since a test failure recorded in a
 * child would not reach the parent. Block names are made before the fork so that both sides use
 * the same one, and where the order of events matters, one side blocks on a pipe until the other
 * has written a byte.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/SharedMemory.h"

using plat::SharedMemory;
using Result = SharedMemory::Result;

namespace {

const char* kVersion = " Kestro test block $Revision: 1.0";

// The process id keeps parallel runs apart and the counter keeps the tests of one run apart:
// process 123 gets names ending in _123_1, then _123_2. A forked child would get a different name,
// so the parent has to call this before the fork.
std::string UniqueName()
{
    static int n = 0;
    return "KestroShmTest_" + std::to_string(getpid()) + "_" + std::to_string(++n);
}

bool ShmFileExists(const std::string& name)
{
    // Looks at the folder where Linux keeps shared memory objects, so the answer does not depend
    // on the class being tested.
    return access(("/dev/shm/" + name).c_str(), F_OK) == 0;
}

// Runs `body` in a forked child; returns its exit code (or -1 when it died).
template <class F> int InChild(F body)
{
    pid_t pid = fork();
    // The child leaves with _exit, which skips exit handlers and the flushing of output buffers
    // copied from the parent; otherwise they would run or be printed twice.
    if (pid == 0)
        _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit status keeps only the low 8 bits, so body should return 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(SharedMemory, SecondProcessAttachesAndSharesBytes)
{
    const std::string name = UniqueName();
    SharedMemory first;
    // The size is not a whole number of pages: 31 pages are 126976 bytes, and 1672 more make
    // 128648. Size must give back the requested number, not one rounded up to 131072.
    ASSERT_EQ(first.Open(name.c_str(), 128648, kVersion), Result::Created) << first.LastError();
    EXPECT_TRUE(first.IsCreator());
    EXPECT_EQ(first.UseCount(), 1);
    ASSERT_EQ(first.Size(), 128648u);
    auto* bytes = static_cast<unsigned char*>(first.Data());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % 4096, 0u);
    for (size_t i = 0; i < 128648; ++i)
        ASSERT_EQ(bytes[i], 0) << "new block not clear at " << i;
    memcpy(bytes + 116284, "ABCD", 4);
    // The last byte of the block, at size - 1, so the child also proves that the end is shared.
    bytes[128647] = 0x5A;

    // Each check in the child has its own code, so a failure below tells which one it was: 1 for
    // the attach, 2 for creator flag or count, 3 for the bytes.
    int code = InChild([&] {
        SharedMemory second;
        if (second.Open(name.c_str(), 128648, kVersion) != Result::Attached)
            return 1;
        if (second.IsCreator() || second.UseCount() != 2)
            return 2;
        auto* b = static_cast<unsigned char*>(second.Data());
        if (memcmp(b + 116284, "ABCD", 4) != 0 || b[128647] != 0x5A)
            return 3;
        b[0] = 0x77; // seen by the first process
        second.Close();
        return 0;
    });
    EXPECT_EQ(code, 0);
    // The child wrote through the mapping it opened itself. Ordinary memory is copied on write
    // after a fork, so the new value can only be seen here if the block is really shared.
    EXPECT_EQ(bytes[0], 0x77);
    EXPECT_EQ(first.UseCount(), 1);
    EXPECT_TRUE(SharedMemory::Exists(name.c_str())) << "a detaching second user must not remove the block";
    first.Close();
    EXPECT_FALSE(SharedMemory::Exists(name.c_str()));
}

TEST(SharedMemory, MismatchedSizeOrVersionIsRefusedAndChangesNothing)
{
    // Sizes on both sides of 2048 are tried. The request for 4096 would fit the same memory page
    // as 2048, so the comparison has to be made on exact bytes, not on whole pages. The last two
    // cases have the right size and differ in the version text alone.
    struct Case {
        size_t size;
        const char* version;
        Result expected;
        const char* inReason;
    } cases[] = {
        {1000, kVersion, Result::SizeMismatch, "size"},
        {4096, kVersion, Result::SizeMismatch, "size"},
        {2048, " Kestro test block $Revision: 1.1", Result::VersionMismatch, "1.1"},
        {2048, "", Result::VersionMismatch, "version"},
    };
    const std::string name = UniqueName();
    SharedMemory owner;
    ASSERT_EQ(owner.Open(name.c_str(), 2048, kVersion), Result::Created);
    static_cast<char*>(owner.Data())[10] = 'k';
    for (const Case& c : cases) {
        // A fresh object for each case, so no state of an earlier refusal can affect the next one.
        SharedMemory other;
        EXPECT_EQ(other.Open(name.c_str(), c.size, c.version), c.expected) << c.size << " " << c.version;
        EXPECT_FALSE(other.IsOpen());
        EXPECT_EQ(other.Data(), nullptr);
        EXPECT_NE(other.LastError().find(c.inReason), std::string::npos) << other.LastError();
        // A refused Open must not stay in the count; otherwise the block would outlive its last
        // real user.
        EXPECT_EQ(owner.UseCount(), 1);
        other.Close(); // harmless on a refused object
        EXPECT_TRUE(SharedMemory::Exists(name.c_str()));
    }
    EXPECT_EQ(static_cast<char*>(owner.Data())[10], 'k');
}

TEST(SharedMemory, UseCountFollowsAttachmentsAndLastCloseRemovesTheName)
{
    const std::string name = UniqueName();
    // Three objects in one process count as three users: the count goes by attachment, not by
    // process.
    SharedMemory a, b, c;
    ASSERT_EQ(a.Open(name.c_str(), 64, kVersion), Result::Created);
    ASSERT_EQ(b.Open(name.c_str(), 64, kVersion), Result::Attached);
    ASSERT_EQ(c.Open(name.c_str(), 64, kVersion), Result::Attached);
    EXPECT_EQ(a.UseCount(), 3);
    EXPECT_TRUE(ShmFileExists(name));

    a.Close(); // the creator leaving first does not end the block
    EXPECT_FALSE(a.IsOpen());
    // A closed object reports 0, although the block still has two users.
    EXPECT_EQ(a.UseCount(), 0);
    EXPECT_EQ(b.UseCount(), 2);
    EXPECT_TRUE(ShmFileExists(name));
    c.Close();
    c.Close(); // twice is harmless
    EXPECT_EQ(b.UseCount(), 1);
    EXPECT_TRUE(ShmFileExists(name));
    b.Close();
    EXPECT_FALSE(ShmFileExists(name));
    // The lock is a second object beside the block, with its own name, and has to go with the last
    // user too.
    EXPECT_FALSE(ShmFileExists(name + ".lock"));

    // A new run starts clean.
    SharedMemory again;
    EXPECT_EQ(again.Open(name.c_str(), 64, kVersion), Result::Created);
}

TEST(SharedMemory, BlockLeftByEndedProcessIsReplacedNotTrusted)
{
    const std::string name = UniqueName();
    int code = InChild([&] {
        // Made with new so that no destructor runs when the lambda returns; a local object would
        // have been destroyed in an orderly way.
        auto* shm = new SharedMemory; // never closed: the child "crashes"
        if (shm->Open(name.c_str(), 256, " an older build") != Result::Created)
            return 1;
        // Fills the block with a value other than 0, so any byte kept from it shows up in the loop
        // below.
        memset(shm->Data(), 0xEE, 256);
        return 0;
    });
    ASSERT_EQ(code, 0);
    ASSERT_TRUE(ShmFileExists(name)) << "the ended child left its block behind";

    SharedMemory shm;
    // The block left behind carries another version text, yet the result has to be Created and not
    // VersionMismatch: with its only user ended, it is replaced instead of being compared and
    // refused.
    ASSERT_EQ(shm.Open(name.c_str(), 256, kVersion), Result::Created) << shm.LastError();
    EXPECT_TRUE(shm.IsCreator());
    EXPECT_TRUE(shm.ReplacedStale());
    EXPECT_EQ(shm.UseCount(), 1);
    auto* b = static_cast<unsigned char*>(shm.Data());
    for (size_t i = 0; i < 256; ++i)
        ASSERT_EQ(b[i], 0) << "stale contents kept at " << i;
}

TEST(SharedMemory, ObjectInheritedByForkedChildDoesNotDetachTheParent)
{
    const std::string name = UniqueName();
    SharedMemory shm;
    ASSERT_EQ(shm.Open(name.c_str(), 128, kVersion), Result::Created);
    int code = InChild([&] {
        // The child's copy has the same state as the parent's, but the parent is the process that
        // attached. A Close that did not tell them apart would take the count from 1 to 0 and
        // remove the name while the parent still uses the block.
        shm.Close(); // as a destructor in a forked child would
        return 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(shm.UseCount(), 1);
    EXPECT_TRUE(ShmFileExists(name));
}

TEST(SharedMemory, ConcurrentAttachAndDetachKeepTheCountExact)
{
    // Six processes attach 8 times each at the same moment, hold on until the
    // parent has counted, then detach together.
    const std::string name = UniqueName();
    SharedMemory owner;
    ASSERT_EQ(owner.Open(name.c_str(), 512, kVersion), Result::Created);
    // go starts the children, done carries their two reports, and leave lets them detach. Each
    // byte is meant for one read, so six bytes in a pipe release six children.
    int go[2], done[2], leave[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    ASSERT_EQ(pipe(leave), 0);
    const int kChildren = 6, kEach = 8;
    std::vector<pid_t> children;
    for (int k = 0; k < kChildren; ++k) {
        pid_t pid = fork();
        if (pid == 0) {
            char c;
            if (read(go[0], &c, 1) != 1)
                _exit(2);
            std::vector<SharedMemory> held(kEach);
            // Failures are only counted at this point, so the child still sends both its bytes and
            // the parent is not left waiting in its reads.
            int failures = 0;
            for (SharedMemory& s : held)
                failures += s.Open(name.c_str(), 512, kVersion) != Result::Attached;
            if (write(done[1], "x", 1) != 1 || read(leave[0], &c, 1) != 1)
                _exit(2);
            for (SharedMemory& s : held)
                s.Close();
            if (write(done[1], "y", 1) != 1)
                _exit(2);
            _exit(failures ? 1 : 0);
        }
        children.push_back(pid);
    }
    char buf[kChildren];
    // The text needs at least kChildren characters, so raising that constant means longer strings
    // here and for the leave pipe.
    ASSERT_EQ(write(go[1], "gggggg", kChildren), kChildren);
    for (int k = 0; k < kChildren; ++k)
        ASSERT_EQ(read(done[0], buf, 1), 1);
    // 1 + 6 * 8 = 49. The number is stable here because all children have reported their
    // attachments and none detaches before it gets a leave byte. MaxUsers has to be at least 49
    // for this test.
    EXPECT_EQ(owner.UseCount(), 1 + kChildren * kEach);
    ASSERT_EQ(write(leave[1], "llllll", kChildren), kChildren);
    for (int k = 0; k < kChildren; ++k)
        ASSERT_EQ(read(done[0], buf, 1), 1);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The second round of reports came after the Close calls, so only the owner's own attachment
    // is left.
    EXPECT_EQ(owner.UseCount(), 1);
    EXPECT_TRUE(ShmFileExists(name));
    for (int fd : {go[0], go[1], done[0], done[1], leave[0], leave[1]})
        close(fd);
}

TEST(SharedMemory, BadRequestsFailWithAReason)
{
    const std::string name = UniqueName();
    // One character over the limit; the Open with 64 characters further down shows that the limit
    // itself is still accepted.
    std::string longVersion(65, 'v');
    SharedMemory s;
    EXPECT_EQ(s.Open("", 16, kVersion), Result::Failed);
    EXPECT_FALSE(s.LastError().empty());
    // Has no character that PosixName keeps, so nothing would remain as a name.
    EXPECT_EQ(s.Open("/../..", 16, kVersion), Result::Failed);
    EXPECT_EQ(s.Open(name.c_str(), 16, longVersion.c_str()), Result::Failed);
    EXPECT_EQ(s.Open(name.c_str(), 0, kVersion), Result::Failed);
    // None of the refused requests may leave an object behind, including those with a usable name
    // but a bad version or size.
    EXPECT_FALSE(ShmFileExists(name));
    ASSERT_EQ(s.Open(name.c_str(), 16, std::string(64, 'v').c_str()), Result::Created);
    // A second Open on an open object fails without closing it: the first attachment stays in use.
    EXPECT_EQ(s.Open(name.c_str(), 16, kVersion), Result::Failed) << "already open";
    EXPECT_TRUE(s.IsOpen());

    // One less than the maximum, because s already holds a place. After the loop the table is full
    // and the next Open has to be refused.
    std::vector<SharedMemory> users(SharedMemory::MaxUsers - 1);
    for (SharedMemory& u : users)
        ASSERT_EQ(u.Open(name.c_str(), 16, std::string(64, 'v').c_str()), Result::Attached);
    SharedMemory oneTooMany;
    EXPECT_EQ(oneTooMany.Open(name.c_str(), 16, std::string(64, 'v').c_str()), Result::Failed);
    EXPECT_NE(oneTooMany.LastError().find("too many"), std::string::npos) << oneTooMany.LastError();
    EXPECT_EQ(s.UseCount(), SharedMemory::MaxUsers);
}

TEST(SharedMemory, NameKeepsOnlySafeCharacters)
{
    EXPECT_EQ(SharedMemory::PosixName("GenericSimSharedMemory"), "/GenericSimSharedMemory");
    // Slashes, dots, blanks and the semicolon are dropped while letters, '-' and '_' stay, so
    // "a/../b c;d-e_f.g" becomes "abcd-e_fg" behind the one leading slash. Different inputs can
    // therefore end in the same name.
    EXPECT_EQ(SharedMemory::PosixName("a/../b c;d-e_f.g"), "/abcd-e_fg");
    EXPECT_EQ(SharedMemory::PosixName(nullptr), "/");
}

TEST(SharedMemory, OwnershipIsRefusedWhileAnotherLiveProcessOwnsTheBlock)
{
    const std::string name = UniqueName();
    SharedMemory peer;
    ASSERT_EQ(peer.Open(name.c_str(), 256, kVersion), Result::Created);
    // Creating a block does not make the creator its owner: 0 means that nobody has claimed it.
    EXPECT_EQ(peer.OwnerPid(), 0);
    int ready[2], leave[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(leave), 0);
    pid_t child = fork();
    if (child == 0) {
        auto* owner = new SharedMemory; // never closed: the owner "crashes"
        // Answers 'y' only if both the attach and the claim worked. The child then waits for the
        // leave byte, so it is surely alive while the parent tries the second claim.
        char c = owner->Open(name.c_str(), 256, kVersion) == Result::Attached && owner->ClaimOwnership() ? 'y' : 'n';
        if (write(ready[1], &c, 1) != 1 || read(leave[0], &c, 1) != 1)
            _exit(2);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(peer.OwnerPid(), child);

    // A second would-be owner still attaches, but its claim is refused.
    SharedMemory second;
    ASSERT_EQ(second.Open(name.c_str(), 256, kVersion), Result::Attached);
    EXPECT_FALSE(second.ClaimOwnership());
    // The reason has to name the process that holds the claim.
    EXPECT_NE(second.LastError().find(std::to_string(child)), std::string::npos) << second.LastError();
    EXPECT_EQ(peer.OwnerPid(), child);
    // Peer, the child's object and second: a refused claim does not cost the attachment.
    EXPECT_EQ(peer.UseCount(), 3);

    // Once the owner has ended, its claim passes on, even while the ended
    // process is still a zombie that nobody has reaped.
    ASSERT_EQ(write(leave[1], "l", 1), 1);
    siginfo_t info{};
    // WNOWAIT waits for the end of the child but leaves it unreaped. A zombie still has its
    // process id, and kill with signal 0 still succeeds on it, so that test alone would take the
    // owner for a live one.
    ASSERT_EQ(waitid(P_PID, child, &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(peer.OwnerPid(), 0);
    EXPECT_TRUE(second.ClaimOwnership()) << second.LastError();
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(second.ClaimOwnership()); // the owner's own claim again
    EXPECT_EQ(peer.OwnerPid(), getpid());
    second.Close();
    // Close gives up the claim together with the attachment, which lets peer claim the block next.
    EXPECT_EQ(peer.OwnerPid(), 0);
    EXPECT_TRUE(peer.ClaimOwnership());
    for (int fd : {ready[0], ready[1], leave[0], leave[1]})
        close(fd);
}

// Another local user's block, lock or a block open to others: refused by
// name and owner, never read, replaced or removed. The tests run as root, so
// they hand the objects to another user with chown.
TEST(SharedMemory, BlockOfAnotherUserOrModeIsRefusedByNameAndOwner)
{
    constexpr uid_t kStranger = 4242;
    struct Case {
        const char* name;
        bool live;        // a live process of ours holds the block
        const char* lock; // "" none, else what is done to the lock object
        uid_t owner;
        mode_t mode;
        const char* says;
    };
    // An owner of 0 means that no chown is done, not that the block is handed to root. The second
    // case has no live user, which would otherwise be a reason to replace the block; a foreign
    // owner must rule that out.
    const Case cases[] = {
        {"block of another user", true, "", kStranger, 0600, "belongs to user uid 4242"},
        {"left block of another user", false, "", kStranger, 0600, "belongs to user uid 4242"},
        {"block others may write", true, "", 0, 0666, "has mode 0666 instead of 0600"},
        {"block others may read", true, "", 0, 0640, "has mode 0640 instead of 0600"},
        {"lock of another user", true, "stranger", 0, 0600, ".lock belongs to user uid 4242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Handing a file to another user needs root; the mode cases run for anyone.
        if ((c.owner != 0 || *c.lock) && geteuid() != 0)
            continue;
        const std::string name = UniqueName();
        const std::string path = "/dev/shm/" + name;
        SharedMemory mine;
        if (c.live) {
            ASSERT_EQ(mine.Open(name.c_str(), 2048, kVersion), Result::Created);
            static_cast<char*>(mine.Data())[5] = 'm';
        } else {
            const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(fd, 0);
            // Gives the file 4096 + 2048 = 6144 bytes, all zero, with no process attached to it.
            ASSERT_EQ(ftruncate(fd, 4096 + 2048), 0);
            close(fd);
        }
        if (c.owner != 0) {
            ASSERT_EQ(chown(path.c_str(), c.owner, c.owner), 0);
        }
        // Unlike the mode given to open, the one given to chmod is not reduced by the umask, so
        // 0666 really becomes 0666.
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        if (std::string(c.lock) == "stranger") {
            const std::string lock = path + ".lock";
            // Opened without O_EXCL, because the lock may already exist from the Open of mine.
            const int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
            ASSERT_GE(fd, 0);
            close(fd);
            ASSERT_EQ(chown(lock.c_str(), kStranger, kStranger), 0);
        }
        SharedMemory other;
        EXPECT_EQ(other.Open(name.c_str(), 2048, kVersion), Result::NotOurs);
        EXPECT_FALSE(other.IsOpen());
        EXPECT_NE(other.LastError().find(path), std::string::npos) << other.LastError();
        EXPECT_NE(other.LastError().find(c.says), std::string::npos) << other.LastError();
        EXPECT_EQ(access(path.c_str(), F_OK), 0) << "never removed";
        if (c.live) {
            EXPECT_EQ(static_cast<char*>(mine.Data())[5], 'm');
            EXPECT_EQ(mine.UseCount(), 1);
        }
        // Clean up as the owner would.
        mine.Close();
        // The block that was made by hand has no user to remove it. A name that is already gone
        // only makes unlink fail, and that result is ignored.
        unlink(path.c_str());
        unlink((path + ".lock").c_str());
    }
}

// Another program cuts the block short while this one uses it: the process
// ends with a message naming the block, not with a bus error.
TEST(SharedMemory, BlockCutShortUnderAUserEndsItWithAMessage)
{
    const std::string name = UniqueName();
    int ready[2], go[2], errors[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Sends the child's standard error into the pipe before the block is opened, so the parent
        // can read the final message.
        dup2(errors[1], 2);
        SharedMemory block;
        if (block.Open(name.c_str(), 128648, kVersion) != Result::Created)
            _exit(10);
        char c = 'r';
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1)
            _exit(11);
        // volatile keeps the compiler from dropping a store that nobody reads. Without the
        // handling tested here, touching a mapped page past the end of the object raises SIGBUS.
        static_cast<volatile char*>(block.Data())[128000] = 1; // beyond the cut
        _exit(0);
    }
    // With its own write end closed, the parent's read ends at once if the child has written
    // nothing, instead of waiting for ever.
    close(errors[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    const int fd = shm_open(("/" + name).c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    // Leaves the first 4096 bytes only, so offset 128000 of the data lies far beyond the new end.
    ASSERT_EQ(ftruncate(fd, 4096), 0);
    close(fd);
    ASSERT_EQ(write(go[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    char text[512] = {};
    // One byte is spared and the array starts as zeros, so the text is terminated however much is
    // read.
    const ssize_t n = read(errors[0], text, sizeof text - 1);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    // The child's own early exits use 10 and 11, so 1 can be told apart from them.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(text), "The shared block /dev/shm/" + name +
                                     " was cut short by another program while in use; the program ends.\n");
    shm_unlink(("/" + name).c_str());
    shm_unlink(("/" + name + ".lock").c_str());
    for (int p : {ready[0], ready[1], go[0], go[1], errors[0]})
        close(p);
}
