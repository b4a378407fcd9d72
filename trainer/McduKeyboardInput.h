// The keyboard's end of the first MCDU until the drawn MCDU panel takes its
// place in the cockpit manager: typed characters go into the side's key
// record in the shared block, where the page manager reads the scratchpad and
// the CLR flags. It draws nothing and takes no clicks.
#pragma once

#include "trainer/CockpitManager.h"

struct SimBlock;

class McduKeyboardInput : public kestro::CockpitMcdu {
public:
    static constexpr int kScratchpadLength = 24;

    McduKeyboardInput() = default;
    // The block and the side (0 or 1) whose key record is written.
    void Attach(SimBlock* sim, int side);

    void SetAircraftFit(int) override {}
    bool Initialise(const char*, int, int, int) override { return true; }
    const char* GetErrorText() override { return ""; }
    void PlaceScreen(const kestro::McduScreenPlacement&) override {}
    void RefreshScreenCopy() override {}
    // A panel turn: the CLR flags of a press typed before the previous turn drop.
    void Update(const CockpitMouseRecord* mouse) override;
    void Draw(CDC*) override {}
    // '&' is CLR: it removes the scratchpad's last character, or asks the
    // pages for a CLR when the scratchpad is empty. Others are appended.
    void TypeCharacter(char c) override;

private:
    SimBlock* m_sim = nullptr;
    int m_side = 0;
    bool m_clrTyped = false;
};
