/*
 * Checks how documents, web addresses and programs are handed to other programs: opening goes to
 * xdg-open, printing to lp, and our own programs are started directly, with no shell to split or
 * interpret the arguments. Tests on the ShellTest fixture put in a recorder that stores each
 * argument list and answers with m_result, then compare the stored lists with the expected ones.
 * The ShellSpawn tests have no recorder and start real processes, watching them through a pipe or
 * through a script placed first in PATH.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Shell.h"
#include "platform/System.h"

namespace {

using Argv = std::vector<std::string>;

// A name no shell could take apart safely.
const std::string kNasty = "a b \"c\" 'd';rm -rf x $(id) `id` | & > <";

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder holds a pointer to this fixture, so TearDown has to take it out before the
        // object is destroyed.
        plat::SetSpawnRecorder([this](const Argv& argv) {
            m_calls.push_back(argv);
            return m_result;
        });
    }
    void TearDown() override
    {
        plat::SetSpawnRecorder({});
        for (const Argv& argv : m_calls) {
            // Without a slash rfind gives npos, and npos + 1 wraps to 0, so "lp" stays whole while
            // "/bin/sh" becomes "sh".
            std::string prog = argv[0].substr(argv[0].rfind('/') + 1);
            for (const char* shell : {"sh", "bash", "dash", "zsh", "cmd", "cmd.exe"})
                EXPECT_NE(prog, shell) << "a shell was started";
        }
    }
    std::string MakeFile(const std::string& name, const std::string& content, bool executable = false)
    {
        std::string path = m_dir + "/" + name;
        // The unnamed stream is closed at the end of this statement, so the content is on file
        // before the mode is changed or the path is used.
        std::ofstream(path) << content;
        if (executable)
            chmod(path.c_str(), 0700);
        return path;
    }

    TempFolder m_tmp{"kestro_shell"};
    // Initialised from m_tmp and therefore declared after it: members are built in the order of
    // declaration.
    const std::string m_dir{m_tmp.Path()};
    std::vector<Argv> m_calls;
    // What the recorder answers: 0 for a successful start, otherwise an errno value.
    int m_result = 0;
};

} // namespace

TEST_F(ShellTest, OpenHandsTheTargetToTheDesktopAsOneArgument)
{
    // kNasty has no slash, so it can serve as a single file name in spite of its quotes and
    // blanks.
    std::string doc = MakeFile(kNasty + ".html", "<html/>");
    const std::string url = "https://maps.example.org/page?q=a b&c=\"d\";e";
    struct Case {
        std::string file;
        Argv expected;
    } cases[] = {
        {doc, {"xdg-open", doc}},
        {url, {"xdg-open", url}},
    };
    for (const Case& c : cases) {
        m_calls.clear();
        HANDLE r = ShellExecuteA(nullptr, "open", c.file.c_str(), nullptr, nullptr, 1);
        // As on Windows, a result above 32 means success and smaller values are error codes.
        EXPECT_GT(reinterpret_cast<intptr_t>(r), 32) << c.file;
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_EQ(m_calls[0], c.expected);
    }
    m_calls.clear();
    EXPECT_TRUE(plat::OpenDocument(doc));
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0], (Argv{"xdg-open", doc}));
}

TEST_F(ShellTest, OpeningOurProgramStartsItWithParametersAsOneArgument)
{
    std::string prog = MakeFile("prog", "#!/bin/true\n", true);
    // No file "prog.exe" exists, so the program is found only once the suffix is dropped. The
    // parameter text is not split at its blanks; it arrives as one argument.
    ShellExecuteA(nullptr, "open", (prog + ".exe").c_str(), kNasty.c_str(), nullptr, 1);
    // A null verb acts as "open", and empty parameters add no argument at all.
    ShellExecuteA(nullptr, nullptr, prog.c_str(), "", nullptr, 1);
    ASSERT_EQ(m_calls.size(), 2u);
    EXPECT_EQ(m_calls[0], (Argv{prog, kNasty}));
    EXPECT_EQ(m_calls[1], (Argv{prog}));

    // A document that merely carries the execute bit is opened, not run.
    m_calls.clear();
    std::string doc = MakeFile("doc.html", "<html/>", true);
    ShellExecuteA(nullptr, "open", doc.c_str(), nullptr, nullptr, 1);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0][0], "xdg-open");
}

TEST_F(ShellTest, OurProgramInTheWorkingFolderStartsByItsFullPath)
{
    std::string prog = MakeFile("viewer", "#!/bin/true\n", true);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(m_dir.c_str()), 0);
    HANDLE r = ShellExecuteA(nullptr, "open", "viewer.exe", nullptr, nullptr, 1);
    // The working folder belongs to the whole process. It is set back before the result is
    // checked, so a failed check cannot leave later tests in a folder that is about to be removed.
    ASSERT_EQ(chdir(here), 0);
    EXPECT_GT(reinterpret_cast<intptr_t>(r), 32);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0], (Argv{prog}));
}

TEST_F(ShellTest, PrintGoesToLpWithTheWindowsStyleTempFolder)
{
    std::string report = MakeFile("report.txt", "FLIGHT REPORT");
    // The working folder "C:\\Temp" means nothing on Linux and must not make the print fail.
    HANDLE r = ShellExecuteA(nullptr, "print", report.c_str(), nullptr, "C:\\Temp", 0);
    EXPECT_GT(reinterpret_cast<intptr_t>(r), 32);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0], (Argv{"lp", report}));
    EXPECT_TRUE(plat::PrintFile(report));
}

TEST_F(ShellTest, FailuresAreReportedAndNothingIsStarted)
{
    std::string missing = m_dir + "/no such file.html";
    struct Case {
        const char* verb;
        std::string file;
        intptr_t code;
    } cases[] = {
        {"open", missing, 2},
        {"open", "", 2},
        {"print", missing, 2},
        {"explore", m_dir, 31},
    };
    for (const Case& c : cases) {
        HANDLE r = ShellExecuteA(nullptr, c.verb, c.file.c_str(), nullptr, nullptr, 1);
        EXPECT_EQ(reinterpret_cast<intptr_t>(r), c.code) << c.verb << " " << c.file;
        EXPECT_NE(GetLastError(), 0u);
    }
    EXPECT_EQ(ShellExecuteA(nullptr, "open", nullptr, nullptr, nullptr, 1), reinterpret_cast<HANDLE>(2));
    EXPECT_TRUE(m_calls.empty());

    // Cleared first, so the ENOENT below can only come from this call.
    SetLastError(0);
    EXPECT_FALSE(plat::StartProgram(m_dir + "/Missing.exe"));
    EXPECT_EQ(GetLastError(), (DWORD)ENOENT);
    EXPECT_TRUE(m_calls.empty());

    // A spawn that fails (no desktop handler installed) is a failure, not success.
    std::string doc = MakeFile("doc.html", "<html/>");
    m_result = ENOENT;
    SHELLEXECUTEINFOA info;
    info.lpVerb = "open";
    info.lpFile = doc.c_str();
    EXPECT_FALSE(ShellExecuteExA(&info));
    // The document exists, so the code is 31 and not 2: what failed was the start of the program
    // that should show it.
    EXPECT_EQ(reinterpret_cast<intptr_t>(info.hInstApp), 31);
    m_result = 0;
    EXPECT_TRUE(ShellExecuteExA(&info));
    EXPECT_GT(reinterpret_cast<intptr_t>(info.hInstApp), 32);
}

TEST_F(ShellTest, StartProgramFindsOurProgramBesideTheRunningOne)
{
    // The running test program stands in for one of ours; ".exe" is ignored.
    ASSERT_TRUE(plat::StartProgram("test_platform.exe", {kNasty, "", "--x"}));
    ASSERT_EQ(m_calls.size(), 1u);
    // The empty string in the middle has to stay an argument of its own, or "--x" would move up
    // one place.
    EXPECT_EQ(m_calls[0], (Argv{plat::ProgramFolder() + "test_platform", kNasty, "", "--x"}));
}

TEST(ShellSpawn, RealSpawnPassesArgumentsIntact)
{
    // cp copies a file whose name holds spaces, quotes and ';' into a pipe that
    // the child inherits; the pipe ends when cp ends, so nothing waits on a clock.
    TempFolder tmp("kestro_spawn");
    std::string src = tmp.File(kNasty);
    std::ofstream(src) << "arguments intact";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Only the read end is closed in the started program. The write end has to stay open across
    // the start, because cp reaches it as /dev/fd/N.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ASSERT_TRUE(plat::StartProgram("/bin/cp", {src, "/dev/fd/" + std::to_string(fds[1])}));
    // As long as the parent held its own write end, the loop below would never see the end of the
    // pipe.
    close(fds[1]);
    std::string got;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        got.append(buf, (size_t)n);
    close(fds[0]);
    EXPECT_EQ(got, "arguments intact");

    // Spawn returns the error number itself, also when the program cannot be started at all; an
    // empty list is refused with EINVAL.
    EXPECT_EQ(plat::Spawn({"/nonexistent/kestro-program"}), ENOENT);
    EXPECT_EQ(plat::Spawn({}), EINVAL);
}

// The desktop's opener that finds no browser exits at once with 3; a page it
// cannot show is a failure with its own error number, not a shown page. A
// fake "xdg-open" first in PATH stands in for the desktop's.
TEST(ShellSpawn, TheOpenerThatGivesUpIsAFailure)
{
    TempFolder tmp("kestro_opener");
    const std::string page = tmp.File("page.html");
    std::ofstream(page) << "<html/>";
    const std::string opener = tmp.File("xdg-open");
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // The folder with the fake opener comes first, so it is found before an installed one.
    setenv("PATH", (tmp.Path() + ":" + savedPath).c_str(), 1);
    struct Case {
        const char* script;
        bool shown;
        DWORD error;
    } cases[] = {
        {"#!/bin/sh\nexit 0\n", true, 0},
        {"#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n", false, (DWORD)plat::kErrorNoOpener},
        {"#!/bin/sh\nexit 4\n", false, (DWORD)plat::kErrorOpenerFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each round rewrites the same file, so the next start runs the new script.
        std::ofstream(opener, std::ios::trunc) << c.script;
        chmod(opener.c_str(), 0700);
        SetLastError(0);
        EXPECT_EQ(plat::OpenDocumentOnly(page), c.shown);
        if (!c.shown) {
            EXPECT_EQ(GetLastError(), c.error);
        }
        // The variant with a folder and ShellExecuteExA must judge the opener's exit code in the
        // same way.
        EXPECT_EQ(plat::OpenDocumentInFolder(page, tmp.Path()), c.shown);
        SHELLEXECUTEINFOA info;
        info.lpVerb = "open";
        info.lpFile = page.c_str();
        EXPECT_EQ(ShellExecuteExA(&info) == TRUE, c.shown);
    }
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_NE(plat::SystemErrorText(plat::kErrorNoOpener).find("no web browser"), std::string::npos);
}
