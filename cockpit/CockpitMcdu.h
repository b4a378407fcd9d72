// The MCDU panel as the cockpit manager drives it, and where the manager
// places its screen: the interface lives below both so that the MCDU
// framework implements it and the trainer drives it.
#pragma once

#include <cstdint>

#include "cockpit/CockpitMouseRecord.h"

class BaseDisplay;
class CDC;
struct SimBlock;

namespace kestro {

// Where the MCDU panel places its screen text.
struct McduScreenPlacement {
    double scale = 0.0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    BaseDisplay* canvas = nullptr;
    SimBlock* sim = nullptr;
};

class CockpitMcdu {
public:
    virtual ~CockpitMcdu() = default;
    virtual void SetAircraftFit(int fit) = 0;
    virtual bool Initialise(const char* folder, int top, int left, int side) = 0;
    virtual const char* GetErrorText() = 0;
    // The fixed positions of the screen lines, before every placement.
    virtual void SetScreenLinePositions() {}
    virtual void PlaceScreen(const McduScreenPlacement& placement) = 0;
    virtual void RefreshScreenCopy() = 0;
    virtual void Update(const CockpitMouseRecord* mouse) = 0;
    virtual void Draw(CDC* dc) = 0;
    // Draws unless what the panel shows is what it was last drawn with; true when drawn.
    virtual bool DrawIfChanged(CDC* dc)
    {
        Draw(dc);
        return true;
    }
    // The picture under the panel was drawn anew: the next draw is made.
    virtual void ForgetShown() {}
    virtual void TypeCharacter(char c) = 0;
    virtual void RegisterVersions() {}
};

} // namespace kestro
