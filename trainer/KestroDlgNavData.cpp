// The navigation data files checked and the airport and runway databases read.
#include "trainer/KestroDlgNavData.h"

#include <filesystem>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "platform/Window.h"
#include "trainer/KestroDlg.h"

namespace {
// Characters of a file name a message shows: the reason after it fits whole.
constexpr std::size_t kShownName = 600;
} // namespace

bool NavigationDataFiles::Check(char* messageText, std::size_t size) const
{
    // The ini items the navigation data comes from: a file cut before one
    // of them would start a trainer with a dead MCDU. The runway file is not
    // among them: without it the trainer starts with no airports (below).
    const struct {
        SimText<1000> field;
        const char* section;
        const char* item;
    } items[] = {{NavDataFolder, "DIRECTORY_PATHS", "NavData"}, {FixFile, "FILES", "FixData"}};
    for (const auto& i : items)
        if (m_sim->GetText(i.field).empty()) {
            FormatText(messageText, size,
                       "%s has no \"%s\" item in its [%s] section (is the file cut short?):\n"
                       "the navigation data cannot be found and the trainer does not start.",
                       ShortenedForMessage(
                           std::filesystem::absolute(plat::ResolveCaseInsensitive(CKestroDlg::kIniFileName)).string(),
                           kShownName)
                           .c_str(),
                       i.item, i.section);
            return false;
        }
    const std::string folder = m_sim->GetText(NavDataFolder);
    const std::string files[][2] = {{"airport", folder + "\\PSSAPT.dat"},
                                    {"VOR", folder + "\\pssvor.dat"},
                                    {"NDB", folder + "\\pssndb.dat"},
                                    {"fix", m_sim->GetText(FixFile)},
                                    {"airway", folder + "\\Airways.dat"}};
    for (const auto& [kind, name] : files) {
        const std::string problem = DataFileProblem(name);
        if (problem.empty())
            continue;
        FormatText(messageText, size,
                   "The %s file %s is %s.\nThe trainer cannot run without its navigation data and does not start.",
                   kind.c_str(), ShortenedForMessage(ResolveFileName(name.c_str()), kShownName).c_str(),
                   problem.c_str());
        return false;
    }
    return true;
}

bool NavigationDataFiles::ReadDataBases()
{
    // Without the runways the airports are not read either and the trainer
    // starts with an empty airport list, which the message says.
    std::string runways = m_sim->GetText(RunwayFile);
    if (!m_runways.ReadDataBase(runways.c_str())) {
        char text[1400];
        FormatText(text, sizeof text,
                   "%s\nThe airport file is not read either: the trainer starts with an empty airport list.",
                   m_runways.GetErrorText());
        m_dialog.MessageBox(text, "CKestroDlg::InitialiseRunwayDataBase", MB_ICONEXCLAMATION);
        return true;
    }
    const std::string airports = m_sim->GetText(NavDataFolder) + "\\PSSAPT.dat";
    if (!m_airports.ReadDataBase(airports.c_str())) {
        m_dialog.MessageBox(m_airports.GetErrorText(), "CKestroDlg::InitialiseAirportDataBase", MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
