// Writing a file so that a failure never costs the old one.
//
// The new content goes to a temporary file in the same folder, is flushed and
// synced to the disk, and only then renamed over the old file: a full disk, a
// failing close or rename, or a crash half way leaves the old file as it was.
// Failures are answered with false and a reason that names the file.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace plat {

// The system calls behind a safe write. Tests put their own in to make a
// write, sync, close or rename fail (or stop the process between them) on
// demand; every call answers as the system does: -1 with errno set on failure.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
};
// Replaces the calls (nullptr: the system's again). Returns the previous ones.
FileSystemCalls* SetFileSystemCalls(FileSystemCalls* calls);

// One file written safely. Open makes the temporary file beside `path` (so a
// folder that cannot be written to is known at once); Write appends; Commit
// writes out, syncs, closes and renames; Discard (and the destructor without a
// Commit) removes the temporary file and leaves the old file alone.
class SafeFile {
public:
    SafeFile() = default;
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    bool Open(const std::string& path);
    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    bool Commit();
    void Discard();

    // "Unable to save <path>: <what failed>: <system's reason>"; empty after success.
    const std::string& Error() const { return m_error; }
    const std::string& Path() const { return m_path; }

private:
    bool Fail(const char* what, int code);

    std::string m_path;
    std::string m_temporary;
    std::string m_error;
    int m_fd = -1;
    bool m_failed = false;
};

// The whole content of `path` written safely; false with the reason in `error`.
bool WriteFileSafely(const std::string& path, const std::string& content, std::string* error = nullptr);

} // namespace plat
