// The flight management computer as the aircraft has it: each MCDU side's
// page manager with every page group, handed to the computer, which drives
// them without knowing the pages.
#pragma once

#include <array>
#include <memory>

class CDualFmc;
class CMcduManagement;
class SimBlock;

struct ComposedFmc {
    std::unique_ptr<CDualFmc> fmc;
    // The sides' page managers, left and right, owned by the computer: for
    // those that look into the pages (the tests).
    std::array<CMcduManagement*, 2> mcdu{};
};

// Builds both sides' page managers with their page groups, puts the pages'
// class-wide values back to the program's start (a new computer starts from
// them, not from the last one's) and builds the computer on the block.
ComposedFmc ComposeDualFmc(SimBlock* sim);
