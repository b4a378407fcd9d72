// Named shared block over POSIX shared memory; see SharedMemory.h.
#include "platform/SharedMemory.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/System.h"

namespace plat {

namespace {

constexpr uint64_t Magic = 0x4B45535452534842ull; // "KESTRSHB"
constexpr uint32_t HeaderFormat = 1;
constexpr size_t HeaderBytes = 4096; // the caller's bytes start on a page

// The layer's own header in front of the caller's bytes. Only changed while the
// name's lock is held.
struct BlockHeader {
    uint64_t magic;
    uint32_t format;
    uint32_t ready; // 1 once the creator has filled the header
    uint64_t size;  // caller's size
    char version[SharedMemory::MaxVersionText + 1];
    int32_t users[SharedMemory::MaxUsers]; // process id per attachment, 0 = free
    // Added after the first format: zero in a block made before, which reads
    // as "no owner".
    int32_t owner;       // process id of the owner, 0 = none
    uint64_t ownerStart; // its start time, so that a reused id is not taken for it
};
static_assert(sizeof(BlockHeader) <= HeaderBytes);

std::string ErrnoText(const char* what, int code)
{
    return std::string(what) + ": " + SystemErrorText(code);
}

// Where the system keeps a block of this POSIX name, for messages.
std::string BlockPath(const std::string& posixName)
{
    return "/dev/shm" + posixName;
}

// The user name of an owner, or its number when it has none.
std::string UserName(uid_t uid)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return std::string(found->pw_name) + " (uid " + std::to_string(uid) + ")";
    return "uid " + std::to_string(uid);
}

// A block or lock is ours only when this user owns it and nobody else may
// read or write it: another local user must not be able to steer the
// simulation, or read it, through a block made beforehand.
std::string ForeignReason(const struct stat& st, const std::string& what, const std::string& path, bool checkMode)
{
    char mode[16];
    snprintf(mode, sizeof mode, "%04o", (unsigned)(st.st_mode & 07777));
    if (st.st_uid != geteuid())
        return what + " " + path + " belongs to user " + UserName(st.st_uid) + ", not to this user (" +
               UserName(geteuid()) + "): it is not used. Remove it or end the program that made it.";
    if (checkMode && (st.st_mode & 07777) != 0600)
        return what + " " + path + " of user " + UserName(st.st_uid) + " has mode " + mode +
               " instead of 0600: it is not used. Remove it.";
    return {};
}

// The blocks mapped by this process, so that a bus error from a block cut
// short under the trainer by another program ends it with a message instead
// of a crash. Written only outside the handler, read by it.
struct MappedRange {
    uintptr_t begin = 0;
    uintptr_t end = 0;
    char name[256] = {};
};
constexpr int kMaxMapped = 8;
MappedRange g_mapped[kMaxMapped];
struct sigaction g_previousBusAction {};
bool g_busHandlerInstalled = false;

void WriteAll(int fd, const char* text)
{
    size_t n = strlen(text);
    while (n > 0) {
        const ssize_t w = write(fd, text, n);
        if (w <= 0)
            return;
        text += w;
        n -= (size_t)w;
    }
}

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr);
    for (const MappedRange& r : g_mapped) {
        if (r.end != 0 && at >= r.begin && at < r.end) {
            WriteAll(2, "The shared block ");
            WriteAll(2, r.name);
            WriteAll(2, " was cut short by another program while in use; the program ends.\n");
            _exit(1);
        }
    }
    // Not ours: as the system would have it.
    if (g_previousBusAction.sa_flags & SA_SIGINFO) {
        if (g_previousBusAction.sa_sigaction) {
            g_previousBusAction.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previousBusAction.sa_handler != SIG_DFL && g_previousBusAction.sa_handler != SIG_IGN) {
        g_previousBusAction.sa_handler(signal);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigaction(SIGBUS, &fallback, nullptr);
    raise(SIGBUS);
}

void RememberMapping(void* base, size_t length, const std::string& name)
{
    for (MappedRange& r : g_mapped) {
        if (r.end != 0)
            continue;
        snprintf(r.name, sizeof r.name, "%s", name.c_str());
        r.begin = reinterpret_cast<uintptr_t>(base);
        r.end = r.begin + length;
        break;
    }
    if (!g_busHandlerInstalled) {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        if (sigaction(SIGBUS, &action, &g_previousBusAction) == 0)
            g_busHandlerInstalled = true;
    }
}

void ForgetMapping(void* base)
{
    for (MappedRange& r : g_mapped)
        if (r.begin == reinterpret_cast<uintptr_t>(base)) {
            r.end = 0;
            r.begin = 0;
        }
}

// The state letter (field 3) and the start time in clock ticks since boot
// (field 22) of /proc/<pid>/stat; false when the file cannot be read.
bool ReadProcessStat(int32_t pid, char* state, uint64_t* startTime)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[1024];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return false;
    text[n] = '\0';
    // The command name in brackets may hold blanks: count fields after it.
    const char* p = strrchr(text, ')');
    if (p == nullptr || p[1] != ' ' || p[2] == '\0')
        return false;
    *state = p[2];
    *startTime = 0;
    int field = 2;
    for (++p; *p != '\0' && field < 22; ++p)
        if (*p == ' ')
            ++field;
    if (field == 22)
        *startTime = strtoull(p, nullptr, 10);
    return true;
}

// A process that has ended but not yet been reaped (a zombie) holds no
// mapping any more, so it counts as gone.
bool ProcessAlive(int32_t pid)
{
    if (pid <= 0)
        return false;
    if (kill(pid, 0) != 0 && errno != EPERM)
        return false;
    char state = 0;
    uint64_t start = 0;
    return !ReadProcessStat(pid, &state, &start) || (state != 'Z' && state != 'X');
}

// The start time of a process (clock ticks since boot); 0 when unknown.
uint64_t ProcessStartTime(int32_t pid)
{
    char state = 0;
    uint64_t start = 0;
    return ReadProcessStat(pid, &state, &start) ? start : 0;
}

bool OwnerAlive(const BlockHeader* h)
{
    if (h->owner == 0 || !ProcessAlive(h->owner))
        return false;
    const uint64_t now = ProcessStartTime(h->owner);
    return h->ownerStart == 0 || now == 0 || now == h->ownerStart;
}

// Frees the registry slots of processes that have ended; returns the number of
// attachments left.
int PruneAndCount(BlockHeader* h)
{
    int n = 0;
    for (int32_t& pid : h->users) {
        if (pid != 0 && !ProcessAlive(pid))
            pid = 0;
        if (pid != 0)
            ++n;
    }
    return n;
}

// Exclusive advisory lock on the companion object "<name>.lock". The lock
// object is removed by the last user; a process that locked an object removed
// meanwhile sees another inode under the name and locks again.
class NameLock {
public:
    explicit NameLock(const std::string& posixName) : m_name(posixName + ".lock") {}
    ~NameLock() { Release(); }

    int Acquire()
    {
        m_problem.clear();
        for (int attempt = 0; attempt < 100; ++attempt) {
            int fd = shm_open(m_name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0) {
                const int e = errno;
                struct stat st {};
                if (stat(BlockPath(m_name).c_str(), &st) == 0)
                    m_problem = ForeignReason(st, "The shared memory lock", BlockPath(m_name), false);
                return e;
            }
            // A lock made by another user would let that user hold the
            // trainer back or race it: refuse it, by name.
            struct stat mine {};
            if (fstat(fd, &mine) != 0 || mine.st_uid != geteuid()) {
                m_problem = ForeignReason(mine, "The shared memory lock", BlockPath(m_name), false);
                close(fd);
                return EPERM;
            }
            if ((mine.st_mode & 07777) != 0600)
                fchmod(fd, 0600);
            while (flock(fd, LOCK_EX) != 0) {
                if (errno != EINTR) {
                    int e = errno;
                    close(fd);
                    return e;
                }
            }
            struct stat held {
            }, now{};
            int check = shm_open(m_name.c_str(), O_RDWR | O_CLOEXEC, 0600);
            bool same = check >= 0 && fstat(fd, &held) == 0 && fstat(check, &now) == 0 && held.st_ino == now.st_ino &&
                        held.st_dev == now.st_dev;
            if (check >= 0)
                close(check);
            if (same) {
                m_fd = fd;
                return 0;
            }
            close(fd); // removed under us: lock the new one
        }
        return EAGAIN;
    }
    // Why the last Acquire failed, when the lock is not ours; else empty.
    const std::string& Problem() const { return m_problem; }
    // Removes the lock object; call while holding it, before Release.
    void Unlink() { shm_unlink(m_name.c_str()); }
    void Release()
    {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_UN);
            close(m_fd);
            m_fd = -1;
        }
    }

private:
    std::string m_name;
    std::string m_problem;
    int m_fd = -1;
};

} // namespace

std::string SharedMemory::PosixName(const char* name)
{
    std::string out = "/";
    for (const char* p = name ? name : ""; *p; ++p) {
        char c = *p;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            out += c;
    }
    return out.size() > 200 ? out.substr(0, 200) : out;
}

bool SharedMemory::Exists(const char* name)
{
    std::string n = PosixName(name);
    if (n.size() < 2)
        return false;
    int fd = shm_open(n.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

SharedMemory::~SharedMemory()
{
    Close();
}

SharedMemory::Result SharedMemory::Fail(Result r, const std::string& text, int code)
{
    m_lastError = text;
    m_lastErrorCode = code;
    if (code != 0)
        SetLastError((DWORD)code);
    return r;
}

int SharedMemory::UseCount() const
{
    if (!m_base)
        return 0;
    const BlockHeader* h = static_cast<const BlockHeader*>(m_base);
    int n = 0;
    for (int32_t pid : h->users)
        if (pid != 0)
            ++n;
    return n;
}

SharedMemory::Result SharedMemory::Open(const char* name, size_t size, const char* versionText)
{
    m_lastError.clear();
    m_lastErrorCode = 0;
    if (m_data)
        return Fail(Result::Failed, "Shared memory already open", EBUSY);
    m_creator = false;
    m_replacedStale = false;

    std::string posix = PosixName(name);
    if (posix.size() < 2)
        return Fail(Result::Failed, "Shared memory name is empty", EINVAL);
    const char* version = versionText ? versionText : "";
    if (strlen(version) > MaxVersionText)
        return Fail(Result::Failed, "Shared memory version text longer than 64 characters", EINVAL);
    if (size == 0 || size > (size_t(1) << 40))
        return Fail(Result::Failed, "Shared memory size out of range", EINVAL);
    const size_t total = HeaderBytes + size;

    NameLock lock(posix);
    if (int e = lock.Acquire()) {
        if (!lock.Problem().empty())
            return Fail(Result::NotOurs, lock.Problem(), e);
        return Fail(Result::Failed, ErrnoText("Locking shared memory", e), e);
    }

    for (int round = 0; round < 2; ++round) {
        int fd = shm_open(posix.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // First user: size it, map it, fill the header. Mode 0600 whatever
            // the umask, so that the next start of ours accepts it.
            if (fchmod(fd, 0600) != 0 || ftruncate(fd, (off_t)total) != 0) {
                int e = errno;
                close(fd);
                shm_unlink(posix.c_str());
                lock.Unlink();
                return Fail(Result::Failed, ErrnoText("Creating shared memory", e), e);
            }
            void* base = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (base == MAP_FAILED) {
                int e = errno;
                close(fd);
                shm_unlink(posix.c_str());
                lock.Unlink();
                return Fail(Result::Failed, ErrnoText("Mapping shared memory", e), e);
            }
            BlockHeader* h = static_cast<BlockHeader*>(base);
            h->magic = Magic;
            h->format = HeaderFormat;
            h->size = size;
            strncpy(h->version, version, MaxVersionText);
            h->version[MaxVersionText] = '\0';
            h->users[0] = (int32_t)getpid();
            h->ready = 1;
            m_base = base;
            m_data = static_cast<char*>(base) + HeaderBytes;
            m_size = size;
            m_mapped = total;
            m_fd = fd;
            m_ownerPid = (int)getpid();
            m_creator = true;
            m_posixName = posix;
            RememberMapping(base, total, BlockPath(posix));
            return Result::Created;
        }
        if (errno != EEXIST) {
            int e = errno;
            return Fail(Result::Failed, ErrnoText("Creating shared memory", e), e);
        }

        fd = shm_open(posix.c_str(), O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0) {
            int e = errno;
            struct stat st {};
            if (stat(BlockPath(posix).c_str(), &st) == 0) {
                const std::string foreign = ForeignReason(st, "The shared memory", BlockPath(posix), true);
                if (!foreign.empty())
                    return Fail(Result::NotOurs, foreign, e);
            }
            return Fail(Result::Failed, ErrnoText("Opening shared memory", e), e);
        }
        struct stat st {};
        if (fstat(fd, &st) != 0) {
            int e = errno;
            close(fd);
            return Fail(Result::Failed, ErrnoText("Opening shared memory", e), e);
        }
        // Checked before anything of it is read or trusted, and before a
        // stale block would be replaced: another user's block is never ours.
        const std::string foreign = ForeignReason(st, "The shared memory", BlockPath(posix), true);
        if (!foreign.empty()) {
            close(fd);
            return Fail(Result::NotOurs, foreign, EPERM);
        }
        const size_t existing = (size_t)st.st_size;
        void* base = nullptr;
        BlockHeader* h = nullptr;
        if (existing >= HeaderBytes) {
            base = mmap(nullptr, existing, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (base == MAP_FAILED) {
                int e = errno;
                close(fd);
                return Fail(Result::Failed, ErrnoText("Mapping shared memory", e), e);
            }
            h = static_cast<BlockHeader*>(base);
        }
        // A block nobody alive holds, or one that was never finished, is not
        // trusted: its maker crashed. Make it anew.
        bool valid = h && h->magic == Magic && h->format == HeaderFormat && h->ready == 1;
        if (!valid || PruneAndCount(h) == 0) {
            if (base)
                munmap(base, existing);
            close(fd);
            if (round == 0 && shm_unlink(posix.c_str()) == 0) {
                m_replacedStale = true;
                continue;
            }
            return Fail(Result::Failed, "Shared memory left by an ended program could not be replaced", EEXIST);
        }
        const std::string which = BlockPath(posix) + " of user " + UserName(st.st_uid);
        if (h->size != size || existing != HeaderBytes + h->size) {
            std::string text = "Shared memory size mismatch: the block " + which + " holds " + std::to_string(h->size) +
                               " bytes, this program needs " + std::to_string(size);
            munmap(base, existing);
            close(fd);
            return Fail(Result::SizeMismatch, text, 0);
        }
        char theirs[MaxVersionText + 1];
        memcpy(theirs, h->version, MaxVersionText);
        theirs[MaxVersionText] = '\0';
        if (strcmp(theirs, version) != 0) {
            std::string text = "Shared memory version mismatch: the block " + which + " is \"" + theirs +
                               "\", this program is \"" + version + "\"";
            munmap(base, existing);
            close(fd);
            return Fail(Result::VersionMismatch, text, 0);
        }
        int32_t* slot = nullptr;
        for (int32_t& pid : h->users)
            if (pid == 0) {
                slot = &pid;
                break;
            }
        if (!slot) {
            munmap(base, existing);
            close(fd);
            return Fail(Result::Failed, "Shared memory has too many users", EMFILE);
        }
        *slot = (int32_t)getpid();
        m_base = base;
        m_data = static_cast<char*>(base) + HeaderBytes;
        m_size = size;
        m_mapped = existing;
        m_fd = fd;
        m_ownerPid = (int)getpid();
        m_posixName = posix;
        RememberMapping(base, existing, BlockPath(posix));
        return Result::Attached;
    }
    return Fail(Result::Failed, "Shared memory could not be created", EEXIST);
}

bool SharedMemory::ClaimOwnership()
{
    if (!m_base || (int)getpid() != m_ownerPid)
        return false;
    NameLock lock(m_posixName);
    if (int e = lock.Acquire()) {
        Fail(Result::Failed, ErrnoText("Locking shared memory", e), e);
        return false;
    }
    BlockHeader* h = static_cast<BlockHeader*>(m_base);
    if (h->owner != m_ownerPid && OwnerAlive(h)) {
        Fail(Result::Failed, "Shared memory is owned by process " + std::to_string(h->owner), EBUSY);
        return false;
    }
    h->owner = m_ownerPid;
    h->ownerStart = ProcessStartTime(m_ownerPid);
    return true;
}

int SharedMemory::OwnerPid() const
{
    if (!m_base)
        return 0;
    const BlockHeader* h = static_cast<const BlockHeader*>(m_base);
    return OwnerAlive(h) ? h->owner : 0;
}

void SharedMemory::Close()
{
    if (!m_base)
        return;
    if ((int)getpid() == m_ownerPid) {
        NameLock lock(m_posixName);
        bool locked = lock.Acquire() == 0;
        BlockHeader* h = static_cast<BlockHeader*>(m_base);
        if (h->owner == m_ownerPid) {
            h->owner = 0;
            h->ownerStart = 0;
        }
        for (int32_t& pid : h->users)
            if (pid == m_ownerPid) {
                pid = 0;
                break;
            }
        // Only remove the name when it is still our block (a stale-block
        // replacement elsewhere may have put a new one under the name).
        if (locked && PruneAndCount(h) == 0) {
            struct stat mine {
            }, named{};
            int fd = shm_open(m_posixName.c_str(), O_RDONLY | O_CLOEXEC, 0);
            if (fd >= 0) {
                if (fstat(m_fd, &mine) == 0 && fstat(fd, &named) == 0 && mine.st_ino == named.st_ino)
                    shm_unlink(m_posixName.c_str());
                close(fd);
            }
            lock.Unlink();
        }
    }
    ForgetMapping(m_base);
    munmap(m_base, m_mapped);
    close(m_fd);
    m_base = nullptr;
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
    m_fd = -1;
    m_creator = false;
}

} // namespace plat
