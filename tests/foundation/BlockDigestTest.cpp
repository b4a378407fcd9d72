// The tests' block-digest records: the file only when asked for, one line a
// record with the test's own name, and the cadence over steps counted one by
// one, in frames of several, and at the test's end.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/BlockDigest.h"
#include "common/TempFolder.h"
#include "foundation/SimFields.h"

namespace {

// KESTRO_BLOCK_DIGEST set for the object's life.
struct DigestFile {
    TempFolder folder{"kestro_digest"};
    std::string path = folder.File("digests.txt");
    explicit DigestFile(const std::string& value = "")
    {
        setenv("KESTRO_BLOCK_DIGEST", value.empty() ? path.c_str() : value.c_str(), 1);
    }
    ~DigestFile() { unsetenv("KESTRO_BLOCK_DIGEST"); }
    std::vector<std::string> Lines() const
    {
        std::istringstream in(folder.Read("digests.txt"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

std::string Line(const std::string& test, uint32_t step, const SimBlock& sim)
{
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016" PRIx64, sim.Digest());
    return test + " " + std::to_string(step) + " " + digest;
}

struct BlockDigestFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    void SetUp() override { sim->Clear(); }
};

} // namespace

TEST_F(BlockDigestFixture, NothingIsWrittenUnlessAskedFor)
{
    unsetenv("KESTRO_BLOCK_DIGEST");
    TempFolder folder;
    RecordBlockDigest(*sim, "Any.Test", 60);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    DigestFile file;
    RecordBlockDigest(*sim, "First.Test", 60);
    const std::string first = Line("First.Test", 60, *sim);
    sim->Set(FrameCounter, 7u);
    RecordBlockDigest(*sim, "Second test", 120);
    EXPECT_EQ(file.Lines(), (std::vector<std::string>{first, Line("Second_test", 120, *sim)}))
        << "appended, one word a name";
}

TEST_F(BlockDigestFixture, ARelativeFileIsRefused)
{
    // The dialog tests change their working folder: a relative file would
    // scatter the records.
    DigestFile file("digests.txt");
    EXPECT_NONFATAL_FAILURE(RecordBlockDigest(*sim, "A.Test", 60), "absolute path");
    EXPECT_FALSE(std::filesystem::exists("digests.txt"));
}

TEST_F(BlockDigestFixture, StepsAreRecordedEverySixtyAndAtTheEnd)
{
    const std::string test = "BlockDigestFixture.StepsAreRecordedEverySixtyAndAtTheEnd";
    ASSERT_EQ(CurrentTestName(), test);
    // The block after step n holds n in its frame counter.
    auto lineAt = [&](uint32_t step) {
        sim->Set(FrameCounter, step);
        return Line(test, step, *sim);
    };
    struct Case {
        const char* how;
        std::vector<uint32_t> reached; // empty: `steps` single steps
        uint32_t steps;
        std::vector<uint32_t> recorded;
    };
    const Case cases[] = {
        {"one by one", {}, 130, {60, 120, 130}},
        {"ending on a record", {}, 120, {60, 120}},
        {"frames of 7", {7, 14, 21, 28, 35, 42, 49, 56, 63, 70, 119, 126}, 0, {63, 126}},
        {"frames ending between records", {30, 60, 90, 100}, 0, {60, 100}},
        {"no step", {}, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        DigestFile file;
        BlockDigestSteps steps;
        sim->Set(FrameCounter, 0u);
        for (uint32_t step = 1; step <= c.steps; ++step) {
            sim->Set(FrameCounter, step);
            steps.Step(*sim);
        }
        for (uint32_t step : c.reached) {
            sim->Set(FrameCounter, step);
            steps.Reached(*sim, step);
        }
        steps.Final(*sim);
        std::vector<std::string> expected;
        for (uint32_t step : c.recorded)
            expected.push_back(lineAt(step));
        EXPECT_EQ(file.Lines(), expected);
    }
}

// Each instance of a parameterised test records under a name of its own.
struct BlockDigestNames : ::testing::TestWithParam<int> {};

TEST_P(BlockDigestNames, CarryThePrefixAndTheParameter)
{
    EXPECT_EQ(CurrentTestName(), "Twice/BlockDigestNames.CarryThePrefixAndTheParameter/" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Twice, BlockDigestNames, ::testing::Values(0, 1));
