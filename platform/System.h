// The program's folder, folder search, paths, system error texts, the C
// numeric locale and the simulation's random numbers.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

// Full path of the running program (the module argument is ignored: there is
// one program). Returns the length written, 0 on failure; a buffer too small
// receives a cut, terminated path and the result equals `size`.
DWORD GetModuleFileNameA(void* module, LPSTR buffer, DWORD size);

// The error number of the last failing layer or system call (errno unless the
// layer set one).
DWORD GetLastError();
void SetLastError(DWORD code);

// FormatMessageA subset: FORMAT_MESSAGE_FROM_SYSTEM with or without
// FORMAT_MESSAGE_ALLOCATE_BUFFER. With ALLOCATE_BUFFER, `buffer` is really a
// char** that receives a buffer to free with LocalFree. Returns the length.
#ifndef FORMAT_MESSAGE_ALLOCATE_BUFFER
#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#endif
#ifndef LANG_NEUTRAL
#define LANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(p, s) ((((WORD)(s)) << 10) | (WORD)(p))
#endif
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size,
                     void* arguments);
HANDLE LocalFree(HANDLE memory);

// Folder search with a case-insensitive wildcard pattern ('*' and '?'), as the
// simulation searches "folder\*.flp". Either separator may be used.
class CFileFind {
public:
    CFileFind() = default;
    ~CFileFind() = default;

    // Starts a search; "*.*" when no pattern. TRUE when something matches.
    BOOL FindFile(LPCSTR pattern = nullptr, DWORD flags = 0);
    // Steps to the next match; FALSE when this one was the last (the current
    // match is still valid then, as the caller reads it after the call).
    BOOL FindNextFile();
    void Close();

    std::string GetFileName() const;  // name of the current match
    std::string GetFilePath() const;  // folder + '/' + name
    std::string GetFileTitle() const; // name without extension
    BOOL IsDirectory() const;
    BOOL IsDots() const; // "." or ".."

private:
    std::string m_folder;
    std::vector<std::string> m_names;
    size_t m_next = 0; // index of the match FindNextFile makes current
    long m_current = -1;
};

namespace plat {

// Folder of the running program, with a trailing '/'.
std::string ProgramFolder();
// Full path of the running program.
std::string ProgramPath();

// Turns '\' into '/'; a value that starts with "..\" or "../" is taken from the
// program's folder; "C:\Temp" (any case, either separator, with or without
// more behind it) maps to the system's temporary folder.
std::string NormalisePath(const std::string& path);
// The system's temporary folder without a trailing '/' ($TMPDIR or /tmp).
std::string TempFolder();
// The path if it exists; else the entry of its folder whose name equals its
// last component ignoring case; else the path unchanged. Separators are
// normalised first.
std::string ResolveCaseInsensitive(const std::string& path);
// Case-insensitive match of a name with '*' and '?'.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// Text of a system error number (strerror_r).
std::string SystemErrorText(int code);

// Sets LC_NUMERIC back to "C" (numbers with a '.' whatever the user's locale).
void SetNumericLocaleC();

// The simulation's single pseudo-random sequence: the simulation's rand() and
// srand() calls are written as plat::Rand() and plat::SRand(). Values run from
// 0 to PLAT_RAND_MAX (32767) on every system; a given seed gives the same
// sequence on every system. Not for anything secret.
int Rand();
void SRand(unsigned seed);

} // namespace plat

#define PLAT_RAND_MAX 32767
