// Main of every test executable: starts the platform layer off-screen, then runs the tests.
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/App.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication(argc, argv);
    return RUN_ALL_TESTS();
}
