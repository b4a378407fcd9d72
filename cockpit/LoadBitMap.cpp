/*
 * Loads a bitmap resource and hands it to a static control in a dialog. The constructor stores the
 * dialog and control id and calls SetPicture, which can be called again later to change the
 * picture. Ownership passes to one map shared by all loader objects and keyed by the control's
 * window handle, so a bitmap lives until the same control gets another or ReleaseAll runs.
 */
#include "cockpit/LoadBitMap.h"

#include <map>
#include <memory>

#include "foundation/VersionIdent.h"
#include "platform/Controls.h"
#include "platform/Window.h"

namespace {
const char* kSourceIdent = "$Id: LoadBitMap.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: LoadBitMap.h kestro 1.0 $";
bool g_identsRegistered = false;
int g_loads = 0;

// The picture each control shows, kept here because the loader objects are
// short-lived and the control must keep showing its picture.
std::map<const void*, std::unique_ptr<CBitmap>>& Shown()
{
    static std::map<const void*, std::unique_ptr<CBitmap>> shown;
    return shown;
}
} // namespace

// A failure in here shows only through IsLoaded and Report, since a constructor returns nothing.
Zelk_LoadBitMap::Zelk_LoadBitMap(CWnd* dialog, int controlId, int resourceId)
{
    RegisterVersionIdents(g_identsRegistered, "Zelk_LoadBitMap", {kSourceIdent, kHeaderIdent});
    m_latch.Set(int32_t{0});
    m_dialog = dialog;
    m_controlId = controlId;
    SetPicture(resourceId);
}

Zelk_LoadBitMap::~Zelk_LoadBitMap() = default;

int Zelk_LoadBitMap::LoadCount()
{
    return g_loads;
}

void Zelk_LoadBitMap::ReleaseAll()
{
    Shown().clear();
}

bool Zelk_LoadBitMap::SetPicture(int resourceId)
{
    if (m_dialog == nullptr) {
        m_report.ReportError("Zelk_LoadBitMap::SetPicture", "No Dialog Pointer");
        return false;
    }
    if (m_controlId == 0) {
        m_report.ReportError("Zelk_LoadBitMap::SetPicture", "Id Ref is invalid", 0);
        return false;
    }
    m_latch.Set(static_cast<int32_t>(resourceId));
    if (!m_latch.Changed())
        return true;
    // A control of another class fails the cast and is reported just like a missing one.
    auto* control = dynamic_cast<CStatic*>(m_dialog->GetDlgItem(m_controlId));
    if (control == nullptr) {
        m_report.ReportError("Zelk_LoadBitMap::SetPicture", "No picture control", m_controlId);
        return false;
    }
    auto bitmap = std::make_unique<CBitmap>();
    // Counted before the load, so failed attempts count too.
    ++g_loads;
    if (!bitmap->LoadBitmap(static_cast<UINT>(resourceId))) {
        m_report.ReportError("Zelk_LoadBitMap::SetPicture", "Bitmap resource not found", resourceId);
        m_loaded = false;
        // Forget the id, so that asking for it again tries again.
        m_latch.Set(int32_t{-1});
        m_latch.Accept();
        return false;
    }
    bitmap->GetBitmap(&m_info);
    // The control takes the new handle before the map entry is replaced, so it has let go of the
    // old bitmap when that is released.
    control->SetBitmap(static_cast<HBITMAP>(bitmap->GetSafeHandle()));
    // The control's previous picture goes now.
    Shown()[control->GetSafeHwnd()] = std::move(bitmap);
    m_loaded = true;
    return true;
}
