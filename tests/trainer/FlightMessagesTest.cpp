// The flights' check of what the captain's MCDU tells the pilot, on entries
// made at the gate: a refusal the pilot's step causes on purpose is expected
// from that step alone; the same refusal after a plain entry fails the
// flight, with where it came and the step before it; and a message that
// reports a fault is never a flight's expected message.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "FlightFixture.h"

namespace {
using namespace flight;

struct FlightMessages : FlightFixture {
    FlightMessages() : FlightFixture("FlightMessagesTest") {}
};

TEST_F(FlightMessages, ARefusalCausedOnPurposeIsExpectedFromItsStepAlone)
{
    ASSERT_NO_FATAL_FAILURE(ToEgll());
    Page(kInit);
    Run(1.0);
    // INIT A: an airport the database does not hold in FROM/TO; then the
    // city pair without its company route, and letters for the TROPO.
    ASSERT_NO_FATAL_FAILURE(EnterToBeRefused("EGLL/ZZZZ", 7, "ZZZZ NOT IN DATA BASE"));
    Enter("EGLL/LFPG", 7);
    Run(2.0);
    Lsk(6);
    Run(1.0);
    ASSERT_NO_FATAL_FAILURE(EnterToBeRefused("ABC", 12, "FORMAT ERROR"));
    ExpectOnlyTheExpectedMessages();
    ASSERT_FALSE(HasFailure());

    // The same entries again from steps that do not expect their refusal.
    Enter("ABC", 12);
    Run(1.0);
    ClearScratchpad();
    Enter("EGLL/ZZZZ", 7);
    Run(1.0);
    ClearScratchpad();
    EXPECT_NONFATAL_FAILURE(ExpectOnlyTheExpectedMessages(), "FORMAT ERROR, 1 time:\n    shown, PREFLIGHT 101 ft 0 kt");
    EXPECT_NONFATAL_FAILURE(ExpectOnlyTheExpectedMessages(), "s after ABC on R6\n");
    EXPECT_NONFATAL_FAILURE(ExpectOnlyTheExpectedMessages(), "ZZZZ NOT IN DATA BASE, 1 time:");
    EXPECT_NONFATAL_FAILURE(ExpectOnlyTheExpectedMessages(), "s after EGLL/ZZZZ on R1\n");
    mcduMessages.clear();
}

TEST_F(FlightMessages, AFaultMessageIsNeverAFlightsExpectedMessage)
{
    for (const char* fault :
         {"SPD LIM EXCEEDED", "FORMAT ERROR", "NOT ALLOWED", "ENTRY OUT OF RANGE", "LFPG NOT IN DATA BASE"})
        EXPECT_NONFATAL_FAILURE(ExpectMessage(fault, FmgsPof::Descent, FmgsPof::Descent, "listed"), "reports a fault");
    EXPECT_TRUE(expectedMessages.empty());
}

} // namespace
