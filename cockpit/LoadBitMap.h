// Puts a bitmap resource of the program into a picture control of a dialog.
// The pictures shown stay in their controls after this object is gone; the
// one a control showed before is released when it gets a new one.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "foundation/Remember.h"
#include "platform/Gdi.h"

class CWnd;

class Zelk_LoadBitMap {
public:
    Zelk_LoadBitMap(CWnd* dialog, int controlId, int resourceId);
    ~Zelk_LoadBitMap();
    Zelk_LoadBitMap(const Zelk_LoadBitMap&) = delete;
    Zelk_LoadBitMap& operator=(const Zelk_LoadBitMap&) = delete;

    bool SetPicture(int resourceId);
    bool IsLoaded() const { return m_loaded; }
    Zelk_ErrorReport& Report() { return m_report; }
    // Number of resource loads so far (tests).
    static int LoadCount();
    // Releases every picture kept for the controls (program end, tests).
    static void ReleaseAll();

private:
    Zelk_ErrorReport m_report;
    bool m_loaded = false;
    Zelk_Remember m_latch;
    CWnd* m_dialog = nullptr;
    int32_t m_controlId = 0;
    BITMAP m_info{};
};
