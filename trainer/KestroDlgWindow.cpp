// Main dialog: the size of its window, kept in the runtime folder's settings
// from one run to the next.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/IniFileReader.h"
#include "foundation/LogFile.h"
#include "platform/SafeFile.h"
#include "platform/System.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroDlgWindow.h"
#include "trainer/KestroResources.h"

namespace {

constexpr const char* kSection = "OPTIONS";
constexpr const char* kWidthItem = "WINDOW_WIDTH";
constexpr const char* kHeightItem = "WINDOW_HEIGHT";
constexpr const char* kMaximisedItem = "WINDOW_MAXIMISED";
// A size outside these is not one a window was ever shown at: it is ignored.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 20000;

bool SameSize(const plat::ShownSize& a, const plat::ShownSize& b)
{
    return a.width == b.width && a.height == b.height && a.maximised == b.maximised;
}

} // namespace

bool kestro::SideBelowIsLarger(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // The picture's scale with each arrangement: the window's size against
    // the full size (dialog units at 1.5 and 1.625 pixels each).
    const auto scale = [&](int cx, int cy) { return std::min(width / (cx * 1.5), height / (cy * 1.625)); };
    return scale(kMainWidthBelow, kMainHeightBelow) > scale(kMainWidthBeside, kMainHeightBeside);
}

void CKestroDlg::OnSize(UINT, int cx, int cy)
{
    const bool below = kestro::SideBelowIsLarger(cx, cy);
    if (below == m_sideBelow)
        return;
    m_sideBelow = below;
    for (const kestro::SidePlace& p : kestro::MainSideControls(below)) {
        RECT r{p.x, p.y, p.x + p.cx, p.y + p.cy};
        MapDialogRect(&r);
        if (CWnd* control = GetDlgItem(p.id))
            control->MoveWindow(&r);
    }
    RECT full{0, 0, below ? kestro::kMainWidthBelow : kestro::kMainWidthBeside,
              below ? kestro::kMainHeightBelow : kestro::kMainHeightBeside};
    MapDialogRect(&full);
    plat::SetFullSize(this, full.right, full.bottom);
}

void CKestroDlg::RestoreWindowSize()
{
    m_windowSize.Restore(*this);
}

bool CKestroDlg::SaveWindowSize()
{
    return m_windowSize.Save(*this, m_trainerLog.Get());
}

void WindowSizeSetting::Restore(CWnd& window)
{
    m_storedSize = plat::GetShownSize(&window);
    Ini_File_Reader reader;
    if (!reader.OpenFile(ResolveFileName(CKestroDlg::kIniFileName)))
        return;
    int width = 0, height = 0;
    bool maximised = false;
    if (!reader.LookForValue(kSection, kWidthItem, &width) || !reader.LookForValue(kSection, kHeightItem, &height))
        return;
    reader.LookForValue(kSection, kMaximisedItem, &maximised);
    if (width < kSmallestSide || height < kSmallestSide || width > kLargestSide || height > kLargestSide)
        return;
    plat::SetShownSize(&window, plat::ShownSize{width, height, maximised});
    m_storedSize = plat::ShownSize{width, height, maximised};
}

bool WindowSizeSetting::Save(CWnd& window, LogFileClass* log)
{
    if (!window.IsWindow())
        return true;
    const plat::ShownSize size = plat::GetShownSize(&window);
    if (size.width <= 0 || SameSize(size, m_storedSize))
        return true;
    const std::string path = ResolveFileName(CKestroDlg::kIniFileName);
    std::string old, why;
    if (ReadWholeFile(path, old, why)) {
        const std::string updated = SetIniItems(old, kSection,
                                                {{kWidthItem, std::to_string(size.width)},
                                                 {kHeightItem, std::to_string(size.height)},
                                                 {kMaximisedItem, size.maximised ? "TRUE" : "FALSE"}});
        if (plat::WriteFileSafely(path, updated, &why)) {
            m_storedSize = size;
            return true;
        }
    }
    // The old settings stay as they were. The trainer is closing: no message
    // box, but the log and the terminal say why the size was not kept.
    if (log != nullptr)
        log->LogPrintf("CKestroDlg::SaveWindowSize-> %s", why.c_str());
    std::fprintf(stderr, "Kestro: the window size was not kept. %s\n", why.c_str());
    return false;
}
