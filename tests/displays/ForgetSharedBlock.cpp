// Screens keep the block they were set up with in one process-wide place. A
// test's fixture frees its block when the test ends: no screen of a later
// test in the same run may find that block there.
#include <gtest/gtest.h>

#include "cockpit/BaseDisplayHead.h"

namespace {

class ForgetSharedBlock : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { BaseDisplayHead::SetSharedBlock(nullptr); }
};

const bool kForgetting = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSharedBlock);
    return true;
}();

} // namespace
