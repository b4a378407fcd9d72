// What the start-up takes from Kestro.ini, and the layout choice kept there.
#include "trainer/StartUpSettings.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/FileHelpers.h"
#include "foundation/IniFileReader.h"
#include "foundation/IniRead.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/System.h"
#include "trainer/AskMe.h"
#include "trainer/KestroDlg.h"

namespace {
// Characters of the folder and of the reason a start-up message shows, which
// together fit the dialog's message text.
constexpr std::size_t kShownFolder = 300, kShownReason = 500;
} // namespace

bool StartUpSettings::Read(bool& firstOfficerLayout, char* messageText, std::size_t size)
{
    const char* const iniFileName = CKestroDlg::kIniFileName;
    CIniRead* reader = new CIniRead(m_sim, iniFileName);
    if (!reader->ReadIniFile(5, 1)) {
        // The ini file is read from the working folder: name it in the report.
        std::error_code error;
        const std::string found = plat::ResolveCaseInsensitive(iniFileName);
        // A long folder or file name is shortened so that the reason fits whole.
        const std::string folder = ShortenedForMessage(std::filesystem::current_path(error).string(), kShownFolder);
        std::string why = ShortenedForMessage(reader->GetFailureText(), kShownReason);
        if (!std::filesystem::exists(found, error))
            FormatText(messageText, size,
                       "%s was not found in the folder the trainer was started in:\n%s\n"
                       "Start the trainer in its runtime folder (scripts/run does this).",
                       iniFileName, folder.c_str());
        else if (std::filesystem::is_directory(found, error))
            FormatText(messageText, size,
                       "%s in the folder %s is a folder, not a file:\nthe trainer reads its settings from a file of "
                       "that name, and keeps none while it is a folder.",
                       iniFileName, folder.c_str());
        else
            FormatText(messageText, size, "%s in the folder %s could not be read:\n%s", iniFileName, folder.c_str(),
                       why.find_first_not_of(' ') == std::string::npos ? "unreadable" : why.c_str());
        delete reader;
        return false;
    }
    CopyText(m_captainPicture, reader->GetMainPicture(), sizeof m_captainPicture);
    m_sim->GetText(CockpitBitmapFolder, m_cockpitFolder, sizeof m_cockpitFolder);
    CopyText(m_foPicture, reader->GetFoMainPicture(), sizeof m_foPicture);

    LayoutChoice choice;
    bool update = false;
    if (reader->AskAtStartUp()) {
        CAskMe ask(&m_dialog);
        ask.SetChoice(&choice);
        if (ask.DoModal() == IDOK) {
            update = choice.dontAskAgain;
            firstOfficerLayout = choice.firstOfficer;
        } else {
            firstOfficerLayout = reader->GetLayout() != 0;
        }
    } else {
        firstOfficerLayout = reader->GetLayout() != 0;
    }
    delete reader;
    if (update)
        Update(choice);
    return true;
}

void StartUpSettings::Update(const LayoutChoice& choice)
{
    const std::string path = ResolveFileName(CKestroDlg::kIniFileName);
    std::string old, why;
    if (!ReadWholeFile(path, old, why)) {
        const std::string text = std::string("Cant open the ini file\n") + why;
        m_dialog.MessageBox(text.c_str(), "CKestroDlg::UpdateIniFile", MB_ICONEXCLAMATION);
        return;
    }
    int lines = 0;
    for (char c : old)
        lines += c == '\n';
    if (!old.empty() && old.back() != '\n')
        ++lines;
    if (lines <= 10)
        return;
    // The choice goes into the section the reader takes it from, whatever
    // section ends the file, and replaces an earlier choice instead of piling
    // up below it: the file keeps its size from one start to the next.
    const std::string updated =
        SetIniItems(old, "OPTIONS",
                    {{"LAYOUT", choice.firstOfficer ? "FMGS_FO_LAYOUT" : "FMGS_CAPT_LAYOUT"}, {"DONT_ASK", "TRUE"}});
    if (updated != old && !plat::WriteFileSafely(path, updated, &why))
        m_dialog.MessageBox(why.c_str(), "CKestroDlg::UpdateIniFile", MB_ICONEXCLAMATION);
}

void StartUpSettings::ReadFrameRate()
{
    int rate = m_sim ? m_sim->Get(IterationRate) : 30;
    m_frameRate = (rate == 20 || rate == 30 || rate == 50 || rate == 60) ? rate : 30.0;
}
