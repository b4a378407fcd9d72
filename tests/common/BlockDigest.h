// Digests of the simulation block along a test's steps, to show that two
// builds run a test alike. With KESTRO_BLOCK_DIGEST naming a file (an
// absolute path: the dialog tests change their working folder), each record
// appends the line "test step digest", the digest in 16 hex digits; without
// it nothing happens. The digest reads the working folder (a dialog test's
// scratch folder), the build folder and the checkout as "@" wherever the
// block's texts name them, so that two runs, and two checkouts, compare.
// Tests running side by side append to the same file, one whole line a
// write, so compare the files sorted.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/SimBlock.h"

// Appends the block's digest at `step` of `test` (one word: blanks become '_').
void RecordBlockDigest(const SimBlock& sim, const char* test, uint32_t step);

// The running test's full name, distinct for every test of a program:
// "Suite.Test", or for a parameterised one "Prefix/Suite.Test/Param"; empty
// outside a test (a benchmark driving a test fixture).
std::string CurrentTestName();

// A test's steps, recorded every kInterval of them under the running test's
// name; outside a test nothing is recorded.
class BlockDigestSteps {
public:
    static constexpr uint32_t kInterval = 60;

    // After one more step of the fixture's own count.
    void Step(const SimBlock& sim) { Reached(sim, m_step + 1); }
    // After the steps up to `step` of a count the caller keeps (a frame runs
    // several): recorded when a multiple of kInterval was reached or passed.
    void Reached(const SimBlock& sim, uint32_t step);
    // The block as the test leaves it, at the last step counted, unless
    // recorded there already.
    void Final(const SimBlock& sim);

private:
    void Record(const SimBlock& sim);

    uint32_t m_step = 0;
    uint32_t m_recorded = 0; // the step last recorded
    bool m_any = false;      // whether anything was recorded
};
