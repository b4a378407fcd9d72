// Who may write each field of the block (simdata/Registry.h): the writer check
// (tools/check_sim_writers.py) reads these names through SimFieldsDump.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

#include "simdata/Registry.h"

TEST(SimFieldWriters, EveryFieldNamesFoldersOrFilesOrOutside)
{
    for (const SimFieldRegistry& registry : kSimFieldRegistries)
        for (const SimFieldInfo& f : registry.fields) {
            const char* writers = SimFieldWriters(f.name);
            ASSERT_NE(writers, nullptr) << f.name;
            std::istringstream words(writers);
            std::string word;
            int count = 0;
            bool outside = false;
            while (words >> word) {
                ++count;
                outside = outside || word == kWrittenOutside;
                EXPECT_TRUE(word == kWrittenOutside || word.back() == '/' || word.find('.') != std::string::npos)
                    << registry.subsystem << "::" << f.name << " names " << word;
            }
            EXPECT_GE(count, 1) << registry.subsystem << "::" << f.name;
            EXPECT_TRUE(!outside || count == 1) << registry.subsystem << "::" << f.name << " is written outside and in";
        }
}

TEST(SimFieldWriters, AnAliasHasItsTargetsWritersAndNamesNoneOfItsOwn)
{
    for (const SimFieldRegistry& registry : kSimFieldRegistries)
        for (const SimFieldInfo& f : registry.fields) {
            if (f.role != SimFieldRole::Alias)
                continue;
            EXPECT_EQ(f.writers, nullptr) << f.name;
            EXPECT_STREQ(SimFieldWriters(f.name), SimFieldWriters(f.other)) << f.name;
        }
}

TEST(SimFieldWriters, AFieldsOwnWritersComeBeforeItsGroups)
{
    const struct {
        const char* field;
        const char* writers;
    } cases[] = {
        {"FmsCourse", "fmgc/"},                // its group's
        {"AirData", "environment/"},           // its own, not the flight model's
        {"EngineStart1", "systems/ trainer/"}, // an alias: its target's
        {"FmaColumn2Captain", "autoflight/"},  // inside another group's record: its own group's
        {"BrakePedals", kWrittenOutside},      // no source of the tree
        {"McduScreenRecords", "fmgc/ mcdu/"},  // a group of two writers
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SimFieldWriters(c.field), c.writers) << c.field;
    EXPECT_EQ(SimFieldWriters("NoSuchField"), nullptr);
}
