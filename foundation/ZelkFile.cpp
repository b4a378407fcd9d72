/*
 * Runs the open or save chooser during construction and opens the chosen path as a stdio text
 * stream. The constructor clears the buffers, builds the filter, resets the state and then runs
 * the chooser; a cancelled chooser or a failed open leaves the object not valid. The stream and
 * its open and closed marks change together when a file is opened or closed. Each read replaces
 * the one line buffer, so a caller must use or copy a line before reading the next.
 */
#include "foundation/ZelkFile.h"

#include <cstring>
#include <string>

#include "foundation/FileHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "platform/FileChooser.h"
#include "platform/System.h"

namespace {

bool g_registered = false;

// Without texts of the caller the chooser shows one entry for every file.
const char kDefaultFilter[] = "Default Text\0*.*\0";

} // namespace

ZelkFile::ZelkFile(int mode, void* ownerWindow, const char* startingFolder, const FileDialogTexts* texts)
    : m_mode(mode), m_owner(ownerWindow), m_texts{"", "", ""}, m_customTexts(texts != nullptr)
{
    RegisterVersionIdents(g_registered, "Zelk File Class ",
                          {"%Z% ZelkFile Zelk1010:11 ZelkFile.cpp $Revision: 1.2 $",
                           "%Z% ZelkFile Zelk1010:11 ZelkFile.h $Revision: 1.2 $"});
    std::memset(m_line, 0, sizeof m_line);
    std::memset(m_fileBuffer, 0, sizeof m_fileBuffer);
    std::memset(m_titleBuffer, 0, sizeof m_titleBuffer);
    // Only the pointers are kept, so the caller's strings must last until the chooser has
    // returned. A null member becomes an empty text, which lets BuildFilter measure it.
    if (texts) {
        m_texts.description = texts->description ? texts->description : "";
        m_texts.title = texts->title ? texts->title : "";
        m_texts.extension = texts->extension ? texts->extension : "";
    }
    BuildFilter();
    // Must run before the chooser: it marks the file closed, so the CloseFile call in
    // OpenChosenFile returns without touching a stream that was never set.
    ResetState();
    // Comes after ResetState, which would overwrite the caller's folder with its default.
    if (startingFolder)
        CopyText(m_startingFolder, startingFolder, sizeof m_startingFolder);
    if (!RunDialog())
        m_valid = 0;
}

ZelkFile::~ZelkFile()
{
    CloseFile();
}

void ZelkFile::BuildFilter()
{
    // The zeros written here end each string, so the steps below only skip over them. "Text" and
    // "txt" give Text, *.txt, All Files and *.*, each with its zero, then one more zero. At the
    // limits of 40 and 6 characters this takes 65 of the 66 bytes.
    std::memset(m_filter, 0, sizeof m_filter);
    if (!m_customTexts)
        return;
    char* p = m_filter;
    size_t n = strnlen(m_texts.description, 40);
    std::memcpy(p, m_texts.description, n);
    p += n + 1;
    size_t e = strnlen(m_texts.extension, 6);
    std::memcpy(p, "*.", 2);
    std::memcpy(p + 2, m_texts.extension, e);
    p += 2 + e + 1;
    std::memcpy(p, "All Files", 9);
    p += 10;
    std::memcpy(p, "*.*", 3);
    // The zero behind "*.*" and the closing zero are already there.
}

void ZelkFile::ResetState()
{
    m_valid = 1;
    m_open = 0;
    m_closed = 1;
    m_fileChosen = 0;
    m_cancelled = 0;
    m_textFile = nullptr;
    CopyText(m_startingFolder, "C:\\Temp", sizeof m_startingFolder);
    m_lastFolder = nullptr;
    std::memset(m_chosenPath, 0, sizeof m_chosenPath);
    std::memset(m_folderText, 0, sizeof m_folderText);
}

void ZelkFile::FillDialogParameters(OPENFILENAME* ofn)
{
    ofn->lStructSize = sizeof(OPENFILENAME);
    ofn->hwndOwner = static_cast<HWND>(m_owner);
    ofn->hInstance = nullptr;
    ofn->lpstrFilter = m_customTexts ? m_filter : kDefaultFilter;
    ofn->lpstrCustomFilter = nullptr;
    ofn->nMaxCustFilter = 0;
    ofn->nFilterIndex = 1;
    ofn->lpstrFile = m_fileBuffer;
    ofn->nMaxFile = sizeof m_fileBuffer;
    ofn->lpstrFileTitle = m_titleBuffer;
    ofn->nMaxFileTitle = sizeof m_titleBuffer;
    ofn->lpstrInitialDir = m_startingFolder;
    ofn->lpstrTitle = m_customTexts ? m_texts.title : "Default Text String";
    ofn->Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_READONLY;
    ofn->lpstrDefExt = m_customTexts ? m_texts.extension : "txt";
    ofn->lCustData = 0;
    ofn->lpfnHook = nullptr;
    ofn->lpTemplateName = nullptr;
}

bool ZelkFile::RunDialog()
{
    if (m_fileChosen && m_lastFolder)
        CopyText(m_startingFolder, m_lastFolder, sizeof m_startingFolder);
    // The chooser gets the folder in this system's form ("C:\Temp" is the
    // temporary folder here).
    std::string start = plat::NormalisePath(m_startingFolder);
    char normalisedStart[sizeof m_startingFolder];
    CopyText(normalisedStart, start.c_str(), sizeof normalisedStart);

    OPENFILENAME ofn;
    std::memset(static_cast<void*>(&ofn), 0, sizeof ofn);
    std::memset(m_fileBuffer, 0, sizeof m_fileBuffer);
    FillDialogParameters(&ofn);
    // Compares addresses, so only the member's own folder is exchanged. The normalised copy is a
    // local of this method and therefore outlives the chooser call.
    if (ofn.lpstrInitialDir == m_startingFolder)
        ofn.lpstrInitialDir = normalisedStart;

    BOOL chosen = m_mode == ReadExisting ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
    if (chosen) {
        const char* path = ofn.lpstrFile ? ofn.lpstrFile : "";
        CopyText(m_folderText, path, sizeof m_folderText);
        char* cut = nullptr;
        // The last separator of either kind wins: "C:\Data\run.txt" leaves "C:\Data". Without a
        // separator the whole text stays.
        for (char* p = m_folderText; *p; ++p)
            if (*p == '\\' || *p == '/')
                cut = p;
        if (cut)
            *cut = '\0';
        m_lastFolder = m_folderText;
        m_fileChosen = 1;
        CopyText(m_chosenPath, path, sizeof m_chosenPath);
        return OpenChosenFile();
    }
    // Zero means the user closed or cancelled the chooser; another value means it failed, and then
    // the object is not valid but not cancelled either.
    if (CommDlgExtendedError() == 0)
        m_cancelled = 1;
    return false;
}

bool ZelkFile::OpenChosenFile()
{
    CloseFile();
    // "r+" keeps the contents and needs an existing file, while "w" creates the file or empties
    // it.
    const char* how = "r";
    if (m_mode == ReadWriteExisting)
        how = "r+";
    else if (m_mode == CreateForWriting)
        how = "w";
    std::string path = plat::ResolveCaseInsensitive(m_chosenPath);
    std::string why;
    m_textFile = path.empty() ? nullptr : OpenRegularFile(path.c_str(), how, why);
    if (!m_textFile) {
        fputs("Unable to open file\n", stderr);
        return false;
    }
    m_open = 1;
    m_closed = 0;
    return true;
}

const char* ZelkFile::GetName(int which) const
{
    return which == 1 ? m_folderText : m_chosenPath;
}

bool ZelkFile::ReadLine()
{
    m_line[0] = '\0';
    if (!m_textFile || !m_open)
        return false;
    // Takes at most 4999 characters, so a longer line arrives in pieces over several calls, and
    // only its last piece can end in a line feed.
    if (!fgets(m_line, sizeof m_line, m_textFile)) {
        m_line[0] = '\0';
        return false;
    }
    size_t n = strlen(m_line);
    // "ab", CR, LF becomes "ab", LF. A CR at the very end of the text is simply dropped.
    if (n >= 2 && m_line[n - 2] == '\r' && m_line[n - 1] == '\n') {
        m_line[n - 2] = '\n';
        m_line[n - 1] = '\0';
    } else if (n >= 1 && m_line[n - 1] == '\r') {
        m_line[n - 1] = '\0';
    }
    return true;
}

void ZelkFile::CloseFile()
{
    // Makes a second call harmless, such as the destructor's after an explicit close; fclose must
    // not see the same stream twice.
    if (m_closed)
        return;
    m_open = 0;
    m_closed = 1;
    if (m_textFile) {
        fclose(m_textFile);
        m_textFile = nullptr;
    }
}
