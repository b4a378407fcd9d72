// Stand-in for the display manager until the PFD and ND are built: keeps the
// layout and its set-up values, draws nothing over the main picture.
#pragma once

#include "foundation/ErrorReport.h"
#include "foundation/SimBlock.h"

class BaseDisplay;
class CDC;

class DisplayManager : public Zelk_ErrorReport {
public:
    DisplayManager();
    ~DisplayManager() override;

    // 1 captain's layout (default), 0 first officer's.
    void SetLayout(int layout) { m_layout = layout; }
    int GetLayout() const { return m_layout; }
    void Prepare() { m_prepared = true; }
    bool Initialise(SimBlock* sim, BaseDisplay* canvas);
    // The ND picture resources, then the PFD altitude-tape bitmaps.
    void SetNdPictures(int first, int second);
    void SetAltitudeTapeBitmaps(int first, int second);
    void Draw(CDC* dc);

    bool IsInitialised() const { return m_initialised; }

private:
    int m_layout = 1;
    bool m_prepared = false;
    bool m_initialised = false;
    int m_ndPictures[2] = {};
    int m_tapeBitmaps[2] = {};
};
