// Safe file writes through a temporary file and a rename; see SafeFile.h.
#include "platform/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/System.h"

namespace plat {

namespace {

FileSystemCalls g_systemCalls;
// Not null at any time: SetFileSystemCalls puts the built-in object in for nullptr, so Calls can
// dereference it unchecked.
std::atomic<FileSystemCalls*> g_calls{&g_systemCalls};
std::atomic<unsigned> g_sequence{0};

FileSystemCalls& Calls()
{
    return *g_calls.load();
}

// The folder part of a path: "a.txt" gives ".", "/a.txt" gives "/" and "dir/a.txt" gives "dir".
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

ssize_t FileSystemCalls::Write(int fd, const void* data, size_t size)
{
    return ::write(fd, data, size);
}

int FileSystemCalls::Sync(int fd)
{
    return ::fsync(fd);
}

int FileSystemCalls::Close(int fd)
{
    return ::close(fd);
}

int FileSystemCalls::Rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

FileSystemCalls* SetFileSystemCalls(FileSystemCalls* calls)
{
    FileSystemCalls* previous = g_calls.exchange(calls ? calls : &g_systemCalls);
    // The built-in object is reported as nullptr, so passing the result back in restores the
    // earlier state. Only the pointer is kept: the caller's object must stay alive while it is
    // set.
    return previous == &g_systemCalls ? nullptr : previous;
}

SafeFile::~SafeFile()
{
    Discard();
}

// Records the reason and marks the file failed, so that later Write and Commit calls refuse
// without replacing this message. Closing and removing the temporary file is left to Discard.
bool SafeFile::Fail(const char* what, int code)
{
    m_error = "Unable to save " + m_path + ": " + what + ": " + SystemErrorText(code);
    m_failed = true;
    return false;
}

bool SafeFile::Open(const std::string& path)
{
    Discard();
    m_path = path;
    m_error.clear();
    m_failed = false;
    if (path.empty() || path.back() == '/')
        return Fail("no file name", EINVAL);
    const std::string folder = FolderOf(path);
    const std::string name = NameOf(path);
    // A hidden name of our own beside the file: same folder, so the rename
    // stays on one file system and is atomic. O_EXCL never reuses a file that
    // someone else put there.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        // Process id and counter keep names apart between processes and within one: "a.txt" in
        // process 1234 with the counter at 0 gives ".a.txt.1234.0.tmp".
        std::snprintf(suffix, sizeof suffix, ".%d.%u.tmp", static_cast<int>(getpid()), g_sequence.fetch_add(1));
        std::string temporary = folder + "/." + name + suffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temporary = std::move(temporary);
            // The new file keeps the permissions of the one it replaces.
            struct stat old {};
            if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
                ::fchmod(fd, old.st_mode & 07777);
            return true;
        }
        // Only a taken name is worth another try, since the counter then gives a new one.
        if (errno != EEXIST)
            return Fail("cannot create a file in its folder", errno);
    }
    return Fail("cannot create a file in its folder", EEXIST);
}

bool SafeFile::Write(const void* data, size_t size)
{
    if (m_fd < 0)
        return m_failed ? false : Fail("file not open", EBADF);
    if (m_failed)
        return false;
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = Calls().Write(m_fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A write may take only part of the data, hence the loop. A result of 0 sets no errno, so
        // it is reported as a full disk.
        if (n <= 0)
            return Fail("write failed", n < 0 ? errno : ENOSPC);
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool SafeFile::Commit()
{
    if (m_fd < 0)
        return m_failed ? false : Fail("file not open", EBADF);
    if (m_failed) {
        Discard();
        return false;
    }
    // Synced before the rename, so that the final name does not reach the disk ahead of its
    // content. On failure Fail runs before Discard, whose own system calls may change errno.
    if (Calls().Sync(m_fd) != 0) {
        Fail("sync to disk failed", errno);
        Discard();
        return false;
    }
    const int fd = m_fd;
    // Forgotten before the close, so that Discard after a failed close does not close the same
    // number again, which may by then belong to another file.
    m_fd = -1;
    if (Calls().Close(fd) != 0) {
        Fail("close failed", errno);
        Discard();
        return false;
    }
    if (Calls().Rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        Fail("rename failed", errno);
        Discard();
        return false;
    }
    // The temporary name is gone; cleared so that the destructor has nothing to remove.
    m_temporary.clear();
    // The rename itself reaches the disk with the folder's entry.
    const int folder = ::open(FolderOf(m_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    m_error.clear();
    return true;
}

// Does nothing when repeated, and keeps m_error and m_failed, so the reason can still be read
// after a failed Commit.
void SafeFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool WriteFileSafely(const std::string& path, const std::string& content, std::string* error)
{
    SafeFile file;
    const bool saved = file.Open(path) && file.Write(content) && file.Commit();
    if (error)
        *error = file.Error();
    return saved;
}

} // namespace plat
