// Base of the drawn panels (EFIS control panels, FCU, MCDU): the operations
// through which the cockpit manager drives every panel, and the one pointer
// to the shared simulation block that all panels read.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "platform/WinTypes.h"

struct SimBlock;

class BasePanel {
public:
    BasePanel(const char* sourceIdent, const char* headerIdent);
    // Only for setting the shared block at start-up; clears the shared pointer.
    BasePanel();
    virtual ~BasePanel();
    BasePanel(const BasePanel&) = delete;
    BasePanel& operator=(const BasePanel&) = delete;

    // ---- Virtual operations, in slot order ----
    virtual void RegisterVersions();
    virtual void Notify(int, int, int) {}
    virtual void UpdateIndications() {}
    virtual void ResetControls() {}
    virtual void SetAircraftFit(int fit) { m_aircraftFit = fit; }
    virtual bool IsAircraftFitValid() { return false; }

    static void SetSharedMemory(SimBlock* block) { s_block = block; }
    static SimBlock* GetSharedMemory() { return s_block; }
    void SetScale(double scale);
    double GetScale() const { return m_scale; }
    int GetAircraftFit() const { return m_aircraftFit; }
    void GetPosition(int& x, int& y) const
    {
        x = m_x;
        y = m_y;
    }
    void SetSecondFlag(bool flag) { m_flags[1] = flag; }
    void SetPanelRect(const RECT& rect) { m_panelRect = rect; }
    bool IsInsidePanel(int x, int y) const
    {
        return m_panelRect.left <= x && x <= m_panelRect.right && m_panelRect.top <= y && y <= m_panelRect.bottom;
    }
    const char* GetSourceIdent() const { return m_sourceIdent; }
    const char* GetHeaderIdent() const { return m_headerIdent; }
    Zelk_ErrorReport& Report() { return m_report; }

protected:
    // Before a panel sets up its items: false, with the reason reported as
    // "<owner>::Initialise --> ...", without the shared block or with an
    // aircraft fit the panel does not serve.
    bool ReadyToInitialise(const char* owner);
    // Places an item's set-up record at offset (x, y) of the panel, at the
    // panel's scale.
    template <typename Record> void PlaceItem(Record& r, int x, int y) const
    {
        r.originX = m_x;
        r.originY = m_y;
        r.offsetX = x;
        r.offsetY = y;
        r.scale = m_scale;
    }
    // Initialises an item from its record; on failure the panel reports
    // `error`, or the item's own error text where `error` is null.
    template <typename Item, typename Record>
    bool InitialiseItem(Item& item, const Record& r, const char* error = nullptr)
    {
        if (item.Initialise(r))
            return true;
        m_report.SetErrorText(error != nullptr ? error : item.GetErrorText());
        return false;
    }

    Zelk_ErrorReport m_report;
    int32_t m_x = 0;
    int32_t m_y = 0;
    double m_scale = 1.0;
    bool m_flags[2] = {false, false};
    int32_t m_aircraftFit = 9;
    RECT m_panelRect{};
    char m_sourceIdent[250] = {};
    char m_headerIdent[250] = {};

    static SimBlock* s_block;
};
