#include "mcdu/pages_procs/FltPlanSavePage.h"

#include <cctype>
#include <cstring>
#include <string>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

namespace {

// What the page shows of a failed save: for a file that could not be written,
// its name and the reason ("EGLL_LFPG_R1.Flp: write failed: No space left on
// device") rather than a folder path that would fill the three lines; any
// other report as the writer gave it.
std::string FailureText(const std::string& report, const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    const std::string name = (slash == std::string::npos ? path : path.substr(slash + 1)) + ": ";
    const size_t at = report.rfind(name);
    if (at == std::string::npos)
        return report;
    std::string text = report.substr(at);
    const size_t end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}
} // namespace

CFltPlanSavePage::CFltPlanSavePage()
    : CProcBasePage("%Z% CFltPlanSavePage Zelk_P_0010_93 FltPlanSavePage.cpp $Revision: 1.0 $",
                    "%Z% CFltPlanSavePage Zelk_P_0010_93 FltPlanSavePage.h $Revision: 1.0 $")
{}

CFltPlanSavePage::~CFltPlanSavePage() = default;

void CFltPlanSavePage::SetUpPage()
{
    CProcBasePage::SetUpPage();
    EnableKey(McduKey::kL2, false);
}

bool CFltPlanSavePage::IsValidName(const char* name)
{
    if (!name)
        return false;
    const size_t length = std::strlen(name);
    if (length < 1 || length > static_cast<size_t>(kMaxNameLength))
        return false;
    for (size_t i = 0; i < length; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

std::string CFltPlanSavePage::SavePath()
{
    const FmcSharedData& d = *m_fmcSharedData;
    if (!m_simBlock || !d.FltPlanSaveName.Entered || !IsValidName(d.FltPlanSaveName.Text))
        return {};
    const std::string folder = m_simBlock->GetText(CompanyRoutesFolder);
    char origin[5];
    char destination[5];
    CopyText(origin, OriginIdent(), sizeof origin);
    CopyText(destination, DestinationAirport(), sizeof destination);
    // The airport idents come from the database, but they too go into the path: letters and digits only.
    if (folder.empty() || !IsValidName(origin) || !IsValidName(destination))
        return {};
    return folder + "\\" + origin + "_" + destination + "_" + d.FltPlanSaveName.Text + ".Flp";
}

McduPageId CFltPlanSavePage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    SendTitle(Item("FLT PLAN SAVE", kMcduWhite, true, 0, 0));
    static const char* const kBlank[12] = {};
    Template(kBlank);
    TakeScratchpad(scratchpad);
    if (m_keyReady) {
        if (key == McduKey::kL1)
            EnterName();
        else if (key == McduKey::kL2 && KeyEnabled(McduKey::kL2))
            m_fmcSharedData->FltPlanSaveState = 1;
    }
    ShowPageData();
    m_keyReady = key == McduKey::kNone;
    return currentPageId;
}

void CFltPlanSavePage::EnterName()
{
    if (!m_scratchpadEntry.HasEntry || m_scratchpadEntry.Text[0] == '\0')
        return;
    char name[26];
    CopyText(name, m_scratchpadEntry.Text, sizeof name);
    if (!IsValidName(name)) {
        ShowFormatError();
        return;
    }
    FmcTextEntry& entry = m_fmcSharedData->FltPlanSaveName;
    CopyText(entry.Text, name, sizeof entry.Text);
    entry.Entered = true;
    entry.Flag = true;
    m_failure[0] = '\0';
    ClearScratchpad();
}

void CFltPlanSavePage::ShowPageData()
{
    FmcSharedData& d = *m_fmcSharedData;
    const bool valid = d.FltPlanSaveName.Entered && IsValidName(d.FltPlanSaveName.Text);
    if (valid)
        Text(d.FltPlanSaveName.Text, kMcduYellow, true, 0, 0);
    else
        Text("@@@@@@@@@@@@", kMcduYellow, true, 0, 0);
    if (valid) {
        Text("<", kMcduWhite, true, 1, 0);
        Text("SAVE FLIGHT PLAN", kMcduGreen, true, 1, 1);
    }
    EnableKey(McduKey::kL2, valid);
    if (d.FltPlanSaveState != 0)
        Save();
    // A failed save shows why until the next try; it is not tried again by
    // itself, so a full disk is not written to every cycle.
    const int length = static_cast<int>(std::strlen(m_failure));
    for (int row = 0; row < 3 && row * 24 < length; ++row) {
        char piece[25];
        CopyText(piece, m_failure + row * 24, sizeof piece);
        Text(piece, kMcduCyan, true, 2 + row, 0);
    }
    if (m_savedCounter > 0) {
        Text("FLIGHT PLAN SAVED", kMcduCyan, false, 4, 5, true);
        --m_savedCounter;
    }
}

void CFltPlanSavePage::Save()
{
    FmcSharedData& d = *m_fmcSharedData;
    const std::string path = SavePath();
    // One try per request: L2 asks again.
    d.FltPlanSaveState = 0;
    if (path.empty()) {
        CopyText(m_failure, "NO ROUTE FOLDER OR CITY PAIR", sizeof m_failure);
        return;
    }
    SetSideBusy(m_side, 1);
    const bool saved = m_access.SaveFlightPlan(path.c_str(), m_routeManager, m_fmcSharedData);
    SetSideBusy(m_side, 0);
    if (!saved) {
        CopyText(m_failure, FailureText(m_access.GetReport(), path).c_str(), sizeof m_failure);
        return;
    }
    m_failure[0] = '\0';
    m_savedCounter = kSavedCycles;
    LogPageLine(path.c_str());
    d.FltPlanSaveName.Entered = false;
}
