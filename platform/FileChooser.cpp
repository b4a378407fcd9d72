/*
 * Answers the open and save calls, which all run through RunChooser. It takes the answer from the
 * front of the script queue, else from the installed window, else treats the call as cancelled. It
 * then records the request and writes an accepted path into the caller's structure. The queue, the
 * record, the last error and the window pointer are shared by the whole process and have no lock.
 */
#include "platform/FileChooser.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace plat {

namespace {

// A static inside the function is built on first use, so other static initialisers may call this
// at any time.
std::deque<std::string>& Script()
{
    static std::deque<std::string> s_script;
    return s_script;
}
std::vector<ShownFileDialog>& Record()
{
    static std::vector<ShownFileDialog> s_record;
    return s_record;
}
DWORD g_lastError = 0;
FileChooserWindow g_window = nullptr;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. An empty search text would loop for ever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// "Text\0*.a;*.b\0All\0*.*\0\0" to "Text (*.a *.b);;All (*)".
std::string ChooserFilter(const char* filter)
{
    std::string joined;
    if (filter == nullptr)
        return joined;
    const char* p = filter;
    while (*p != '\0') {
        std::string description = p;
        p += std::strlen(p) + 1;
        // A description without patterns after it ends the list and is dropped.
        if (*p == '\0')
            break;
        std::string patterns = p;
        p += std::strlen(p) + 1;
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        ReplaceAll(patterns, "*.*", "*");
        if (!joined.empty())
            joined += ";;";
        joined += description + " (" + patterns + ")";
    }
    return joined;
}

// Only the last path part counts: "/a.b/run" and "run." have no suffix, while ".cfg" has one.
bool HasSuffix(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    return dot != std::string::npos && dot + 1 < name.size();
}

BOOL RunChooser(OPENFILENAME* ofn, bool open)
{
    // Cleared on each call, so that an earlier failure is not read as the reason for a later
    // cancel.
    g_lastError = 0;
    if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAME)) {
        g_lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    ShownFileDialog shown;
    shown.open = open;
    shown.title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : "";
    shown.initialDir = ofn->lpstrInitialDir != nullptr ? ofn->lpstrInitialDir : "";
    shown.filter = ChooserFilter(ofn->lpstrFilter);
    shown.defaultExt = ofn->lpstrDefExt != nullptr ? ofn->lpstrDefExt : "";

    std::string chosen;
    if (!Script().empty()) {
        chosen = Script().front();
        Script().pop_front();
        shown.scripted = true;
    } else if (g_window != nullptr) {
        chosen = g_window(*ofn, open, shown.filter);
    }
    // Without a window and without a script the chooser counts as cancelled.

    if (!chosen.empty() && !shown.defaultExt.empty() && !HasSuffix(chosen) && !open)
        chosen += '.' + shown.defaultExt;
    // By now a save to "/d/run" with default extension "txt" has become "/d/run.txt". Cancels are
    // recorded too, and so are paths that then prove too long for the caller's buffer.
    shown.answer = chosen;
    Record().push_back(shown);
    if (chosen.empty())
        return FALSE;

    const std::string& path = shown.answer;
    // The ending zero needs a place as well: a buffer of 10 takes a path of at most 9 bytes.
    if (ofn->lpstrFile == nullptr || path.size() + 1 > ofn->nMaxFile) {
        g_lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    size_t slash = path.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    ofn->nFileOffset = (WORD)std::min<size_t>(nameStart, 0xFFFF);
    size_t dot = path.find_last_of('.');
    // For "/d/run.txt" the name starts at 3 and the extension at 7. A dot in a folder name, or one
    // that starts the file name, gives 0.
    ofn->nFileExtension = (WORD)((dot != std::string::npos && dot > nameStart) ? std::min<size_t>(dot + 1, 0xFFFF) : 0);
    if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
        std::string title = path.substr(nameStart);
        // A long title is cut to leave room for its zero, and the call still succeeds.
        size_t n = std::min<size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::memcpy(ofn->lpstrFileTitle, title.data(), n);
        ofn->lpstrFileTitle[n] = '\0';
    }
    return TRUE;
}

} // namespace

void ScriptFileDialogAnswers(const std::vector<std::string>& answers)
{
    for (const std::string& a : answers)
        Script().push_back(a);
}
size_t PendingFileDialogAnswers()
{
    return Script().size();
}
// This is the live record, so a later chooser may move its entries and a clear empties it.
const std::vector<ShownFileDialog>& ShownFileDialogs()
{
    return Record();
}
void ClearFileDialogRecord()
{
    Record().clear();
    Script().clear();
}
FileChooserWindow SetFileChooserWindow(FileChooserWindow window)
{
    FileChooserWindow before = g_window;
    g_window = window;
    return before;
}

} // namespace plat

BOOL GetOpenFileName(OPENFILENAME* ofn)
{
    return plat::RunChooser(ofn, true);
}
BOOL GetSaveFileName(OPENFILENAME* ofn)
{
    return plat::RunChooser(ofn, false);
}
BOOL GetOpenFileNameA(OPENFILENAME* ofn)
{
    return plat::RunChooser(ofn, true);
}
BOOL GetSaveFileNameA(OPENFILENAME* ofn)
{
    return plat::RunChooser(ofn, false);
}
DWORD CommDlgExtendedError()
{
    return plat::g_lastError;
}
