/*
 * Opens, checks and reads files whose names may be written the Windows way, and accepts regular
 * files in place of pipes, folders and devices. OpenTextFile and DataFileProblem pass the name
 * through ResolveFileName, while ReadWholeFile and FileNeedsLineEnd take the path as it stands, so
 * a caller resolves it first. Nothing is shared between calls; a stream handed out belongs to the
 * caller, and ReadTextLine then moves through it line by line.
 */
#include "foundation/FileHelpers.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/System.h"

std::string ResolveFileName(const char* name)
{
    if (!name)
        return {};
    return plat::ResolveCaseInsensitive(name);
}

FILE* OpenRegularFile(const char* name, const char* mode, std::string& why)
{
    why.clear();
    if (!name || !*name || !mode) {
        why = "No file name given";
        return nullptr;
    }
    const std::string path = ResolveFileName(name);
    const bool plus = std::strchr(mode, '+') != nullptr;
    // O_NONBLOCK makes the open of a FIFO return at once. It is wanted for the open alone and is
    // taken off again before the stream is made.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (mode[0]) {
    case 'r': flags |= plus ? O_RDWR : O_RDONLY; break;
    case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT; break;
    case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default: why = std::string("Unknown open mode ") + mode; return nullptr;
    }
    // Looked at before the open as well: a FIFO opened for writing with no
    // reader fails with a device error, which would not say what it is.
    struct stat st {};
    // Captures st by reference, so the text describes what the latest stat or fstat stored.
    const auto notAFile = [&] {
        const char* left = mode[0] == 'r' && !plus ? "not read" : "not opened";
        why = std::string(S_ISDIR(st.st_mode) ? "A folder, not a file: " : "Not a file (a pipe or a device): ") + left;
    };
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        notAFile();
        return nullptr;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        why = plat::SystemErrorText(errno);
        return nullptr;
    }
    // Asked again of the descriptor, because the name can come to mean something else between the
    // stat and the open.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        notAFile();
        ::close(fd);
        return nullptr;
    }
    // Truncated only once known to be a regular file.
    if (mode[0] == 'w' && ::ftruncate(fd, 0) != 0) {
        why = plat::SystemErrorText(errno);
        ::close(fd);
        return nullptr;
    }
    const int now = ::fcntl(fd, F_GETFL);
    // Removes just this one flag; O_APPEND from mode "a" has to stay.
    if (now >= 0)
        ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK);
    // On success the stream owns fd and fclose closes it. fdopen does not truncate for "w", hence
    // the separate ftruncate.
    FILE* stream = ::fdopen(fd, mode);
    if (!stream) {
        why = plat::SystemErrorText(errno);
        ::close(fd);
    }
    return stream;
}

FILE* OpenTextFile(const char* name, const char* mode)
{
    std::string why;
    return OpenRegularFile(name, mode, why);
}

// True can come with an empty buffer: a file holding a lone CR yields "" once, then false. A line
// longer than the buffer arrives in pieces over several calls. On false the buffer is not written.
bool ReadTextLine(FILE* file, char* buffer, int size)
{
    if (!file || !buffer || size <= 0)
        return false;
    int n = 0;
    bool any = false;
    while (n < size - 1) {
        int c = getc(file);
        if (c == EOF)
            break;
        any = true;
        // Looks one character ahead: "ab\r\n" gives "ab\n", while in "a\rb" the b is pushed back
        // and the CR is kept as text.
        if (c == '\r') {
            const int next = getc(file);
            if (next == '\n') {
                c = '\n';
            } else if (next == EOF) {
                break;
            } else {
                ungetc(next, file);
            }
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    if (!any)
        return false;
    buffer[n] = '\0';
    return true;
}

bool FileNeedsLineEnd(const char* resolvedName)
{
    FILE* f = std::fopen(resolvedName, "rb");
    if (!f)
        return false;
    bool needs = false;
    // In an empty file the seek to one byte before the end fails, so the answer stays false.
    if (std::fseek(f, -1, SEEK_END) == 0) {
        const int c = getc(f);
        needs = (c != EOF && c != '\n');
    }
    std::fclose(f);
    return needs;
}

std::string DataFileProblem(const std::string& name)
{
    const std::string path = ResolveFileName(name.c_str());
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return "missing: " + plat::SystemErrorText(errno);
    if (!S_ISREG(st.st_mode))
        return "not a file";
    if (st.st_size == 0)
        return "empty";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return "unreadable: " + plat::SystemErrorText(errno);
    char byte = 0;
    // Reads one byte because a file can open and still fail to read. errno is saved before close
    // can change it; a read of 0 bytes sets no errno, so EIO stands in.
    const ssize_t n = ::read(fd, &byte, 1);
    const int error = errno;
    ::close(fd);
    if (n != 1)
        return "unreadable: " + plat::SystemErrorText(n < 0 ? error : EIO);
    return {};
}

bool ReadWholeFile(const std::string& path, std::string& content, std::string& why)
{
    content.clear();
    // Not blocking: a FIFO of that name must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        why = "Unable to read " + path + ": " + plat::SystemErrorText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = "Unable to read " + path + ": " + plat::SystemErrorText(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        why = path + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a file");
        return false;
    }
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            // A signal interrupted the read before any data came; nothing is lost by trying again.
            if (errno == EINTR)
                continue;
            why = "Unable to read " + path + ": " + plat::SystemErrorText(errno);
            ::close(fd);
            // Drops the part already read, so a failure never leaves half a file in content.
            content.clear();
            return false;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}
