// Documents, printing and our own programs through posix_spawn; see Shell.h.
#include "platform/Shell.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/System.h"

extern char** environ;

namespace {

// Result codes of ShellExecuteA.
constexpr intptr_t ShellOk = 42;
constexpr intptr_t ShellFileNotFound = 2;
constexpr intptr_t ShellPathNotFound = 3;
constexpr intptr_t ShellAccessDenied = 5;
constexpr intptr_t ShellOutOfMemory = 8;
constexpr intptr_t ShellNoAssociation = 31;

std::mutex g_recorderLock;
plat::SpawnRecorder g_recorder;

// How long the desktop's opener is watched for a failure: "xdg-open" that
// finds no browser gives up within a fraction of a second; one that started a
// browser runs on as long as the browser does.
constexpr std::chrono::milliseconds kOpenerWatch{1500};

// How a started child ended, told by its reaper to whoever watches it.
struct ChildEnd {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    int status = 0;
};

// The answer to a spawn that needs none: an argument vector without a
// program, or the tests' recorder when they set one.
bool AnsweredWithoutSpawn(const std::vector<std::string>& argv, int& result)
{
    if (argv.empty() || argv[0].empty()) {
        result = EINVAL;
        return true;
    }
    std::lock_guard<std::mutex> lock(g_recorderLock);
    if (!g_recorder)
        return false;
    result = g_recorder(argv);
    return true;
}

// The opener's exit status as an error number ("xdg-open" exits 3 when no
// program for the document is set up).
int OpenerResult(int status)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return 0;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return plat::kErrorNoOpener;
    return plat::kErrorOpenerFailed;
}

bool IsUrl(const std::string& s)
{
    return s.find("://") != std::string::npos || strncasecmp(s.c_str(), "mailto:", 7) == 0;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// An executable file that is a program (machine code or a script with "#!"),
// not a document that happens to carry the execute bit.
bool IsProgram(const std::string& path)
{
    if (!IsRegularFile(path) || access(path.c_str(), X_OK) != 0)
        return false;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    unsigned char head[4] = {};
    size_t n = fread(head, 1, sizeof head, f);
    fclose(f);
    return (n == 4 && memcmp(head,
                             "\x7f"
                             "ELF",
                             4) == 0) ||
           (n >= 2 && head[0] == '#' && head[1] == '!');
}

bool EndsWithExe(const std::string& s)
{
    return s.size() > 4 && strcasecmp(s.c_str() + s.size() - 4, ".exe") == 0;
}

// Finds a local file: as given (either separator, case-insensitively in its
// folder), and for a program name also without ".exe" and beside the running
// program when no folder is given.
std::string Locate(const std::string& given, bool besideProgram)
{
    std::string p = plat::NormalisePath(given);
    if (besideProgram && p.find('/') == std::string::npos)
        p = plat::ProgramFolder() + p;
    std::string found = plat::ResolveCaseInsensitive(p);
    if (Exists(found))
        return found;
    if (EndsWithExe(p)) {
        found = plat::ResolveCaseInsensitive(p.substr(0, p.size() - 4));
        if (Exists(found))
            return found;
    }
    return {};
}

// A file argument that starts with '-' would read as an option.
std::string AsArgument(const std::string& path)
{
    return (!path.empty() && path[0] == '-') ? "./" + path : path;
}

intptr_t CodeFromErrno(int e, bool handler)
{
    switch (e) {
    case 0: return ShellOk;
    case ENOENT: return handler ? ShellNoAssociation : ShellFileNotFound;
    case ENOTDIR: return ShellPathNotFound;
    case EACCES:
    case EPERM: return ShellAccessDenied;
    case ENOMEM: return ShellOutOfMemory;
    case plat::kErrorNoOpener: return ShellNoAssociation;
    default: return 0;
    }
}

// Opens `file` (or starts it when it is a program) with `parameters` as one
// argument; returns a ShellExecute code.
intptr_t OpenRequest(const std::string& file, const std::string& parameters, const std::string& directory)
{
    if (file.empty()) {
        SetLastError(ENOENT);
        return ShellFileNotFound;
    }
    std::vector<std::string> argv;
    bool handler = true;
    if (IsUrl(file)) {
        argv = {"xdg-open", file};
    } else {
        std::string path = Locate(file, false);
        if (path.empty() && EndsWithExe(file))
            path = Locate(file, true);
        if (path.empty()) {
            SetLastError(ENOENT);
            return ShellFileNotFound;
        }
        if (IsProgram(path)) {
            // A program found in the working folder by its bare name must not
            // be looked up in PATH, nor moved by the started one's folder.
            argv = {std::filesystem::absolute(path).lexically_normal().string()};
            if (!parameters.empty())
                argv.push_back(parameters);
            handler = false;
        } else {
            argv = {"xdg-open", AsArgument(path)};
        }
    }
    int e = handler ? plat::SpawnOpener(argv, directory) : plat::Spawn(argv, directory);
    if (e != 0)
        SetLastError((DWORD)e);
    return CodeFromErrno(e, handler);
}

intptr_t PrintRequest(const std::string& file, const std::string& directory)
{
    std::string path = file.empty() ? std::string() : Locate(file, false);
    if (path.empty()) {
        SetLastError(ENOENT);
        return ShellFileNotFound;
    }
    int e = plat::Spawn({"lp", AsArgument(path)}, directory);
    if (e != 0)
        SetLastError((DWORD)e);
    return CodeFromErrno(e, true);
}

intptr_t Execute(LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory)
{
    std::string v = verb ? verb : "";
    std::string f = file ? file : "";
    std::string params = parameters ? parameters : "";
    std::string dir = directory ? plat::NormalisePath(directory) : std::string();
    if (v.empty() || strcasecmp(v.c_str(), "open") == 0)
        return OpenRequest(f, params, dir);
    if (strcasecmp(v.c_str(), "print") == 0)
        return PrintRequest(f, dir);
    SetLastError(EINVAL);
    return ShellNoAssociation;
}

} // namespace

HANDLE ShellExecuteA(void* /*hwnd*/, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int /*show*/)
{
    return reinterpret_cast<HANDLE>(Execute(verb, file, parameters, directory));
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info)
{
    if (!info) {
        SetLastError(EINVAL);
        return FALSE;
    }
    intptr_t code = Execute(info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory);
    info->hInstApp = reinterpret_cast<HANDLE>(code);
    return code > 32 ? TRUE : FALSE;
}

namespace plat {

bool OpenDocumentInFolder(const std::string& path, const std::string& folder)
{
    constexpr const char* kDocumentTypes[] = {".html", ".htm", ".txt", ".pdf"};
    std::error_code error;
    const std::filesystem::path document = std::filesystem::canonical(NormalisePath(path), error);
    if (path.empty() || error) {
        SetLastError(ENOENT);
        return false;
    }
    const std::filesystem::path root = std::filesystem::canonical(NormalisePath(folder), error);
    const std::string inside = root.string() + "/";
    struct stat st {};
    bool allowed = !error && document.string().rfind(inside, 0) == 0 && stat(document.c_str(), &st) == 0 &&
                   S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) == 0;
    bool typed = false;
    for (const char* type : kDocumentTypes)
        typed = typed || strcasecmp(document.extension().c_str(), type) == 0;
    if (!allowed || !typed) {
        SetLastError(EACCES);
        return false;
    }
    const int e = SpawnOpener({"xdg-open", document.string()});
    if (e != 0)
        SetLastError(static_cast<DWORD>(e));
    return e == 0;
}

void SetSpawnRecorder(SpawnRecorder recorder)
{
    std::lock_guard<std::mutex> lock(g_recorderLock);
    g_recorder = std::move(recorder);
}

} // namespace plat

namespace {

// Starts the child without a shell; a reaper thread collects it when it ends
// and, when `end` is given, says how it ended. Returns 0 or an error number.
int StartChild(const std::vector<std::string>& argv, const std::string& directory, std::shared_ptr<ChildEnd> end)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return ENOMEM;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return ENOMEM;
    }
    struct stat st {};
    if (!directory.empty() && stat(directory.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // The child starts with no blocked signals and default handlers, in a
    // session of its own, so it outlives the trainer and ignores its terminal.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    int e = argv[0].find('/') != std::string::npos ? posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ)
                                                   : posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (e != 0)
        return e;

    // Collect the child when it ends, without making anyone wait for it.
    try {
        std::thread([pid, end] {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
            if (end) {
                std::lock_guard<std::mutex> lock(end->lock);
                end->done = true;
                end->status = status;
                end->ended.notify_all();
            }
        }).detach();
    } catch (...) {
        // No thread: the child is collected when the trainer ends, and a
        // watcher learns nothing of it.
    }
    return 0;
}

} // namespace

namespace plat {

int Spawn(const std::vector<std::string>& argv, const std::string& directory)
{
    int answer = 0;
    if (AnsweredWithoutSpawn(argv, answer))
        return answer;
    return StartChild(argv, directory, nullptr);
}

int SpawnOpener(const std::vector<std::string>& argv, const std::string& directory)
{
    int answer = 0;
    if (AnsweredWithoutSpawn(argv, answer))
        return answer;
    auto end = std::make_shared<ChildEnd>();
    const int e = StartChild(argv, directory, end);
    if (e != 0)
        return e;
    std::unique_lock<std::mutex> lock(end->lock);
    if (!end->ended.wait_for(lock, kOpenerWatch, [&end] { return end->done; }))
        return 0;
    return OpenerResult(end->status);
}

bool OpenDocument(const std::string& target)
{
    return OpenRequest(target, {}, {}) > 32;
}

bool OpenDocumentOnly(const std::string& target)
{
    if (IsUrl(target)) {
        const int e = SpawnOpener({"xdg-open", target});
        if (e != 0)
            SetLastError(static_cast<DWORD>(e));
        return e == 0;
    }
    const std::string path = target.empty() ? std::string() : Locate(target, false);
    if (path.empty()) {
        SetLastError(ENOENT);
        return false;
    }
    if (IsProgram(path)) {
        SetLastError(EACCES);
        return false;
    }
    const int e = SpawnOpener({"xdg-open", AsArgument(path)});
    if (e != 0)
        SetLastError((DWORD)e);
    return e == 0;
}

bool PrintFile(const std::string& path)
{
    return PrintRequest(path, {}) > 32;
}

bool StartProgram(const std::string& path, const std::vector<std::string>& args)
{
    std::string program = Locate(path, true);
    if (program.empty()) {
        SetLastError(ENOENT);
        return false;
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    int e = Spawn(argv, {});
    if (e != 0) {
        SetLastError((DWORD)e);
        return false;
    }
    return true;
}

} // namespace plat
