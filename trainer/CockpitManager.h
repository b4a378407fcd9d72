// Owns the drawn cockpit panels of the trainer (EFIS control panel, MCDU,
// FCU): places them for the captain's layout (MCDU on the right) or the first
// officer's (MCDU on the left), initialises them from the cockpit bitmap
// folder, steps them with the cockpit mouse record, draws them, hands typed
// characters to the MCDU and keeps the FCU selections of scenario files.
//
// It lives in namespace kestro while the trainer still builds its stand-in of
// the same name (trainer/standins); the stand-in goes when the dialog
// switches over.
#pragma once

#include <cstdint>

#include "cockpit/CockpitMcdu.h"
#include "cockpit/CockpitMouseRecord.h"
#include "cockpit/FcuPanel.h"
#include "cockpit/NavPanel.h"
#include "foundation/ErrorReport.h"
#include "platform/WinTypes.h"
#include "simulation/PanelStepper.h"

class BaseDisplay;
class CDC;
class SettingsFileClass;
struct SimBlock;

namespace kestro {

struct PanelPlacement {
    int32_t panel = 0; // 0 EFIS control panel, 1 MCDU, 2 FCU
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

class CockpitManager final : public Zelk_ErrorReport, public PanelStepper {
public:
    enum { EfisEntry = 0, McduEntry = 1, FcuEntry = 2 };

    CockpitManager();
    ~CockpitManager();
    CockpitManager(const CockpitManager&) = delete;
    CockpitManager& operator=(const CockpitManager&) = delete;

    void RegisterVersions();
    // 1 first officer's layout; any other value the captain's.
    void SetLayout(int layout) { m_layout = layout; }
    int GetLayout() const { return m_layout; }
    // The MCDU panels (not owned); either may be null.
    void SetMcduPanels(CockpitMcdu* first, CockpitMcdu* second)
    {
        m_mcdu[0] = first;
        m_mcdu[1] = second;
    }
    bool Initialise(const char* folder);
    // Captain's form: the fixed screen rectangle of the layout.
    void SetUpMcduScreen(SimBlock* sim, BaseDisplay* canvas);
    // First officer's form: the given rectangle.
    void SetUpMcduScreen(SimBlock* sim, BaseDisplay* canvas, int left, int top, int right, int bottom);
    void StepPanels(const RECT& unused, const CockpitMouseRecord& mouse) override;
    // Draws the panels whose picture would change; which ones drew comes back.
    struct PanelsDrawn {
        bool efis = false;
        bool fcu = false;
        bool mcdu = false;
    };
    PanelsDrawn DrawPanels(CDC* dc);
    void TypeMcduCharacter(char c);
    void RedrawFcu() override;
    // The picture under the panels was drawn anew: every part draws again.
    void ForgetDrawn();
    void SetFcuValues(int speedKnotsOrMachX1000, int headingDegrees, int altitudeFeet, int vsFeetPerMinuteOrFpaTenths);
    bool WriteFcuSection(SettingsFileClass* file);
    void ReadFcuSection(SettingsFileClass* file);

    const PanelPlacement& GetPlacement(int entry) const { return m_placements[entry < 0 || entry > 2 ? 0 : entry]; }
    const McduScreenPlacement& GetMcduScreen() const { return m_screen; }
    CNavPanel& GetEfisPanel() { return m_efis[0]; }
    CFcuPanel& GetFcuPanel() { return m_fcu; }
    CockpitMcdu* GetMcdu(int side) const { return m_mcdu[side == 1 ? 1 : 0]; }
    bool GetAlternation() const { return m_alternate; }

private:
    void FillPlacements();

    bool m_alternate = true;
    int32_t m_layout = 2;
    CNavPanel m_efis[2];
    CockpitMcdu* m_mcdu[2] = {nullptr, nullptr};
    CFcuPanel m_fcu;
    PanelPlacement m_placements[3];
    McduScreenPlacement m_screen;
};

} // namespace kestro
