/*
 * Appends digest lines to the file named by KESTRO_BLOCK_DIGEST and decides at which steps a test
 * does so. Reached and Final choose the moments, and both go through Record, which fetches the
 * running test's name and hands over to RecordBlockDigest. Record writes out m_step, so the count
 * must be updated before it is called. Trouble with the file fails the running test but does not
 * stop it.
 */
#include "common/BlockDigest.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unistd.h>

void RecordBlockDigest(const SimBlock& sim, const char* test, uint32_t step)
{
    const char* path = std::getenv("KESTRO_BLOCK_DIGEST");
    if (path == nullptr || *path == '\0')
        return;
    if (*path != '/') {
        ADD_FAILURE() << "KESTRO_BLOCK_DIGEST must be an absolute path: " << path;
        return;
    }
    std::string line = test != nullptr && *test != '\0' ? test : "-";
    for (char& c : line)
        if (c == ' ' || c == '\t' || c == '\n')
            c = '_';
    // The folders that differ between runs and checkouts: the working folder
    // (a dialog test's scratch folder), the build and the checkout.
    std::error_code ec;
    // Kept in a named string because the list below only views its characters, which must last
    // until Digest has run.
    const std::string cwd = std::filesystem::current_path(ec).string();
    const std::string_view places[] = {cwd, KESTRO_BINARY_DIR, KESTRO_SOURCE_DIR};
    char tail[48];
    std::snprintf(tail, sizeof tail, " %" PRIu32 " %016" PRIx64 "\n", step, sim.Digest(places));
    line += tail;
    // O_APPEND and one write: lines of tests running side by side never mix.
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        ADD_FAILURE() << "cannot append block digests to " << path << ": " << std::strerror(errno);
        return;
    }
    const ssize_t written = write(fd, line.data(), line.size());
    if (written != static_cast<ssize_t>(line.size()))
        ADD_FAILURE() << "cannot append block digests to " << path << ": " << std::strerror(errno);
    close(fd);
}

std::string CurrentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr)
        return "";
    return std::string(info->test_suite_name()) + "." + info->name();
}

void BlockDigestSteps::Reached(const SimBlock& sim, uint32_t step)
{
    // Compares whole intervals, so a jump from 50 to 130 passes both 60 and 120 but records once,
    // at 130.
    const bool passed = step / kInterval > m_step / kInterval;
    m_step = step;
    if (passed)
        Record(sim);
}

void BlockDigestSteps::Final(const SimBlock& sim)
{
    // Both counters start at 0, so without m_any a test that never stepped would seem to be
    // recorded already.
    if (!m_any || m_recorded != m_step)
        Record(sim);
}

void BlockDigestSteps::Record(const SimBlock& sim)
{
    const std::string test = CurrentTestName();
    if (test.empty())
        return;
    RecordBlockDigest(sim, test.c_str(), m_step);
    m_recorded = m_step;
    m_any = true;
}
