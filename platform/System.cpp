// Program folder, folder search, paths, error texts, locale and random numbers;
// see System.h.
#include "platform/System.h"

#include "platform/Shell.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDirectoryPath(const std::string& path)
{
    // stat follows links, so a link to a folder counts as a folder and a dangling link as missing.
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// Splits "a/b/c" into "a/" and "c"; a name without a folder gives "" and the name.
void SplitFolder(const std::string& path, std::string& folder, std::string& name)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        // The slash stays with the folder, so folder + name gives back the path; "a/b/" leaves an
        // empty name.
        folder = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

// Returns the entry names without their folder, "." and ".." included. An empty folder name means
// the working folder, and a folder that cannot be opened gives an empty list, the same as no match
// to the callers.
std::vector<std::string> ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return names;
    while (dirent* e = readdir(dir))
        names.emplace_back(e->d_name);
    closedir(dir);
    // readdir promises no order; sorting makes searches and the choice between names differing
    // only in case repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Folds ASCII letters only, whatever the locale; bytes of UTF-8 characters pass unchanged.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
}

std::atomic<uint32_t> g_randState{1};

} // namespace

DWORD GetModuleFileNameA(void* /*module*/, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0) {
        errno = EINVAL;
        return 0;
    }
    std::string path = plat::ProgramPath();
    if (path.empty()) {
        buffer[0] = '\0';
        return 0;
    }
    // The terminator needs a byte too, so a path of exactly `size` characters is cut: with 10 and
    // 10, nine characters are copied and 10 is returned. A result equal to `size` therefore means
    // truncated, a smaller one is the full length.
    if (path.size() >= size) {
        memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        errno = ENOBUFS;
        return size;
    }
    memcpy(buffer, path.c_str(), path.size() + 1);
    return (DWORD)path.size();
}

// errno itself is the store, so the code is kept per thread and a later library call may replace
// it; read it directly after the failure.
DWORD GetLastError()
{
    return (DWORD)errno;
}

void SetLastError(DWORD code)
{
    errno = (int)code;
}

DWORD FormatMessageA(DWORD flags, const void* /*source*/, DWORD messageId, DWORD /*languageId*/, LPSTR buffer,
                     DWORD size, void* /*arguments*/)
{
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer)
        return 0;
    std::string text = plat::SystemErrorText((int)messageId);
    // In this mode `buffer` is really the address of a char pointer, which receives a malloc'd
    // text; `size` is ignored and the caller frees the text with LocalFree.
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        char* out = static_cast<char*>(malloc(text.size() + 1));
        if (!out)
            return 0;
        memcpy(out, text.c_str(), text.size() + 1);
        *reinterpret_cast<char**>(buffer) = out;
        return (DWORD)text.size();
    }
    if (size == 0)
        return 0;
    // A text too long for the buffer is cut, keeping one byte for the terminator: size 5 holds
    // four characters.
    size_t n = std::min<size_t>(text.size(), size - 1);
    memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return (DWORD)n;
}

HANDLE LocalFree(HANDLE memory)
{
    free(memory);
    return nullptr;
}

// ---- CFileFind ----

BOOL CFileFind::FindFile(LPCSTR pattern, DWORD /*flags*/)
{
    Close();
    std::string p = plat::NormalisePath(pattern && *pattern ? pattern : "*.*");
    std::string namePattern;
    SplitFolder(p, m_folder, namePattern);
    if (namePattern == "*.*")
        namePattern = "*"; // as on the original system: also names without a dot
    for (const std::string& name : ListFolder(m_folder))
        if (plat::WildcardMatch(namePattern, name))
            m_names.push_back(name);
    return m_names.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_next >= m_names.size())
        return FALSE;
    // Steps to the entry first, then tells whether another follows. With three names the calls
    // return TRUE, TRUE, FALSE, and the third entry is current after that FALSE, so a loop must
    // handle the entry before it tests the result.
    m_current = (long)m_next++;
    return m_next < m_names.size() ? TRUE : FALSE;
}

void CFileFind::Close()
{
    m_folder.clear();
    m_names.clear();
    m_next = 0;
    // -1 marks that no entry is current; the getters test it before indexing m_names.
    m_current = -1;
}

std::string CFileFind::GetFileName() const
{
    return m_current >= 0 ? m_names[(size_t)m_current] : std::string();
}

std::string CFileFind::GetFilePath() const
{
    return m_current >= 0 ? m_folder + m_names[(size_t)m_current] : std::string();
}

std::string CFileFind::GetFileTitle() const
{
    std::string name = GetFileName();
    size_t dot = name.rfind('.');
    // Only the last extension goes ("a.tar.gz" gives "a.tar"), and a name whose only dot leads,
    // such as ".profile", stays whole.
    return (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
}

BOOL CFileFind::IsDirectory() const
{
    return m_current >= 0 && IsDirectoryPath(GetFilePath()) ? TRUE : FALSE;
}

// The listing keeps "." and "..", which "*" matches, so a caller that walks into subfolders uses
// this to skip them.
BOOL CFileFind::IsDots() const
{
    std::string n = GetFileName();
    return (n == "." || n == "..") ? TRUE : FALSE;
}

namespace plat {

std::string ProgramPath()
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    // readlink writes no terminator, so the string is built from the returned length.
    return std::string(buf, (size_t)n);
}

// The result ends with '/', also in the fallback, so callers append a file name directly.
std::string ProgramFolder()
{
    std::string path = ProgramPath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return "./";
    return path.substr(0, slash + 1);
}

std::string TempFolder()
{
    const char* t = getenv("TMPDIR");
    // A relative TMPDIR is ignored. Trailing slashes are dropped, except for "/" itself, because
    // NormalisePath appends a rest that starts with '/'.
    std::string folder = (t && *t == '/') ? t : "/tmp";
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string NormalisePath(const std::string& path)
{
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    // A leading "../" stands for the program's folder itself, not its parent: "..\Data\x.txt"
    // becomes the program folder followed by "Data/x.txt". This depends on the backslashes having
    // been turned first.
    if (p.compare(0, 3, "../") == 0)
        return ProgramFolder() + p.substr(3);
    // The check of the eighth character keeps names such as "c:/temperature" out, while
    // "C:\Temp\log.txt" becomes "/tmp/log.txt" when TMPDIR is unset.
    if (p.size() >= 7 && strncasecmp(p.c_str(), "c:/temp", 7) == 0 && (p.size() == 7 || p[7] == '/'))
        return TempFolder() + p.substr(7);
    return p;
}

// Ignores case in the last path part only; the folder must be spelled exactly. Without a match the
// normalised path comes back, so the caller still has to test that it exists, as Locate in
// Shell.cpp does.
std::string ResolveCaseInsensitive(const std::string& path)
{
    std::string p = NormalisePath(path);
    if (p.empty() || PathExists(p))
        return p;
    std::string folder, name;
    SplitFolder(p, folder, name);
    if (name.empty())
        return p;
    for (const std::string& entry : ListFolder(folder))
        if (strcasecmp(entry.c_str(), name.c_str()) == 0)
            return folder + entry;
    return p;
}

bool WildcardMatch(const std::string& pattern, const std::string& name)
{
    // Iterative match with back-tracking to the last '*'.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last '*' swallows one more character and matching resumes behind
            // it. For "*.txt" and "a.txt.txt" the first ".txt" uses up the pattern too early; the
            // star then grows to "a.txt" and the second one matches.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::string SystemErrorText(int code)
{
    // The desktop opener's own failures (Shell.h).
    if (code == kErrorNoOpener)
        return "No program to show it was found (no web browser is set up)";
    if (code == kErrorOpenerFailed)
        return "The web browser that shows it could not be started";
    char buf[256] = {};
    // The GNU strerror_r returns the text, which may or may not be in buf.
    const char* text = strerror_r(code, buf, sizeof buf);
    return text ? std::string(text) : std::string("Unknown error ") + std::to_string(code);
}

void SetNumericLocaleC()
{
    // Keeps '.' as the decimal point in printf and strtod. The setting holds for the whole
    // process; other locale categories stay as they are.
    setlocale(LC_NUMERIC, "C");
}

int Rand()
{
    // The classic linear congruential generator: the same sequence for a seed
    // on every system, values 0..32767.
    uint32_t s = g_randState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. From state 1 the
        // next state is 2745024, and its bits 16 to 30 give 41. If another thread moved the state
        // meanwhile, the exchange reloads `s` and the step is computed again, so no state is used
        // twice.
        next = s * 214013u + 2531011u;
    } while (!g_randState.compare_exchange_weak(s, next, std::memory_order_relaxed));
    return (int)((next >> 16) & 0x7FFF);
}

void SRand(unsigned seed)
{
    // The state is shared by all threads. Seed 1 equals the starting state, so it replays the
    // sequence of an unseeded run.
    g_randState = seed;
}

} // namespace plat
