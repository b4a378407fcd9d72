// A lamp: a push-button that only shows its On or Off image.
#pragma once

#include "cockpit/ButtonClass.h"

class LightClass : public CButtonClass {
public:
    LightClass();
    ~LightClass() override;

    bool Initialise(const ButtonSetupRecord& r);
    void SetLight(bool lamp, bool lampTest);
    void SetLightIfEnabled(bool enabled, bool lamp, bool test) { SetLight(enabled && lamp, test); }
    void DrawIfShown(bool shown, CDC* dc)
    {
        if (shown)
            Draw(dc);
    }
    void DrawAt(CDC* dc, int x, int y) { DrawSlotAt(dc, 0, x, y); }
};
