/*
 * Hands a stored path to the shell's open action and turns a refusal into a report with the
 * system's message. The constructor copies the path and marks the object ready last; ShowHelpFile
 * checks that mark and a busy flag before it calls out. A separate static method words the advice
 * for a page that could not be shown.
 */
#include "foundation/ShellOpenFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "platform/Shell.h"
#include "platform/System.h"

namespace {

bool g_registered = false;
constexpr int kShowNormal = 1; // the window shown in its normal state

} // namespace

Zelk_ShellOpenFile::Zelk_ShellOpenFile(const char* fullPath, void* ownerWindow)
    : m_busy(0), m_owner(ownerWindow), m_wholePath(1), m_ready(0)
{
    RegisterVersionIdents(g_registered, "Shell Open File Class ",
                          {"%Z% Zelk_ShellOpenFile Zelk1010:09 ShellOpenFile.cpp $Revision: 1.2 $",
                           "%Z% Zelk_ShellOpenFile Zelk1010:09 ShellOpenFile.h $Revision: 1.2 $"});
    std::memset(m_folder, 0, sizeof m_folder);
    CopyText(m_path, fullPath ? fullPath : "", sizeof m_path);
    m_ready = 1;
}

Zelk_ShellOpenFile::~Zelk_ShellOpenFile() = default;

bool Zelk_ShellOpenFile::ShowHelpFile()
{
    static const char fn[] = "Zelk_ShellOpenFile::ShowHelpFile";
    if (!m_ready) {
        ReportError(fn, "Called before Help Info available");
        return false;
    }
    SHELLEXECUTEINFOA info;
    // Asks the shell to show no error box of its own; the failure goes into the report instead.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = m_owner;
    info.lpVerb = "open";
    info.lpFile = m_path;
    info.lpParameters = "";
    info.lpDirectory = m_folder[0] ? m_folder : nullptr;
    info.nShow = kShowNormal;

    // Refuses a call made while another is still inside the shell; both ways out below clear the
    // flag again.
    if (m_busy)
        return false;
    m_busy = 1;
    if (!ShellExecuteExA(&info)) {
        char* text = nullptr;
        // The system allocates the message and stores its address in text, hence the cast;
        // LocalFree may release it only after the report has used it. Ignoring inserts leaves
        // marks such as %1 unexpanded.
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, GetLastError(), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                       reinterpret_cast<LPSTR>(&text), 0, nullptr);
        ReportError(fn, text ? text : "", m_path);
        if (text)
            LocalFree(text);
        m_busy = 0;
        return false;
    }
    m_busy = 0;
    return true;
}

std::string Zelk_ShellOpenFile::PageNotShownText(const std::string& page, int error)
{
    struct stat st {};
    // A page that is there and still "not found": the opener itself is missing.
    const std::string why = error == ENOENT && stat(page.c_str(), &st) == 0
                                ? "no program to open web pages was found (install xdg-utils and a web browser)"
                                : plat::SystemErrorText(error);
    return "The page could not be shown: " + why + ".\nOpen it in a web browser by hand:\n" + page;
}
