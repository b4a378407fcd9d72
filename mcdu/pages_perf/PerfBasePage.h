// What the PERF, INIT B and FUEL PRED pages share: the binding to a flight plan, the phase and the page title.
#pragma once

#include "foundation/FlightPhase.h"
#include "mcdu/McduBasePage.h"

class CPerfBasePage : public CMcduBasePage {
public:
    CPerfBasePage(const char* cppIdent, const char* hIdent);
    ~CPerfBasePage() override;

    // A page keeps its own state; the shared values are the manager's to reset.
    void ReInitialise() override {}

    // Binds the page to a side and to the active or the secondary plan.
    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                  CPerformanceManager* performance, bool sec);
    // The id of an active page, or of its SEC copy.
    static McduPageId PageFor(McduPageId active, bool sec);

protected:
    // A line key pressed with an empty scratchpad converts nothing and says nothing.
    bool ConvertParsedEntry(int type, void* destination) override;
    FmgsPof Phase() const;
    // The page's id, or its SEC copy's.
    McduPageId OwnId(McduPageId active) const;
    // "NAME" or "SEC NAME", centred, large; green in the page's own phase.
    void ShowPageTitle(const char* name, FmgsPof greenPhase);
    // The weight unit of the kilogram flag, for pages that show weights.
    void UpdateWeightUnit();
    bool IsKilogramUnit() const;
    // The FCU selected altitude as the FCU publishes it (m).
    double FcuAltitude() const;
    // The RTE RSV, ALTN and FINAL entries that INIT B and FUEL PRED share;
    // the performance manager takes tonnes.
    void EnterRouteReserve(const char* text);
    void EnterAlternateFuel(const char* text);
    void EnterFinalReserve(const char* text);
    // Blanks every label and data line, so the page's fields start from a clean screen.
    void ShowBlankLines();
    void Text(const char* text, uint8_t colour, bool large, int row, int column, bool label = false);
    // The generic entry handling once per key press; the key's release
    // re-arms it. Returns the key's target page or the current one.
    McduPageId RunGenericKeys(McduKey key, McduPageId currentPageId);

    bool m_keyLatch = true; // no key held since the last release
};
