/*
 * Checks that SsfResponse::Acknowledge clears the reposition flag and the trim request in its
 * block, and that an object built without a block reports itself unconnected and leaves the
 * reposition flag set.
 */
#include "flightmodel/SsfResponse.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/SimFields.h"

namespace {

TEST(SsfResponse, AcknowledgeClearsTheResetAndTrimRequests)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(RepositionFlag, uint8_t{1});
    sim->Set(TrimRequest, uint8_t{1});
    SsfResponse unconnected;
    unconnected.Acknowledge();
    EXPECT_FALSE(unconnected.IsConnected());
    EXPECT_EQ(sim->Get(RepositionFlag), 1);
    SsfResponse response(sim.get());
    response.Acknowledge();
    EXPECT_EQ(sim->Get(RepositionFlag), 0);
    EXPECT_EQ(sim->Get(TrimRequest), 0);
}

} // namespace
