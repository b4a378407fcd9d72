#include "platform/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstring>
#include <deque>

#include "platform/App.h"
#include "platform/AppPrivate.h"
#include "platform/WindowPrivate.h"

namespace plat {

namespace {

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

bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

// "Text\0*.a;*.b\0All\0*.*\0\0" to "Text (*.a *.b);;All (*)".
QString ToolkitFilter(const char* filter, QStringList* patternsOut = nullptr)
{
    QStringList parts;
    if (filter == nullptr)
        return QString();
    const char* p = filter;
    while (*p != '\0') {
        QString description = ToQString(p);
        p += std::strlen(p) + 1;
        if (*p == '\0')
            break;
        QString patterns = ToQString(p);
        p += std::strlen(p) + 1;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        patterns.replace(QLatin1String("*.*"), QLatin1String("*"));
        if (patternsOut != nullptr)
            patternsOut->append(patterns);
        parts << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return parts.join(QStringLiteral(";;"));
}

// A Windows-style folder is taken with either separator.
QString Folder(const char* dir)
{
    if (dir == nullptr || *dir == '\0')
        return QDir::currentPath();
    QString d = ToQString(dir);
    d.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(d).isDir() ? d : QDir::currentPath();
}

BOOL RunChooser(OPENFILENAME* ofn, bool open)
{
    g_lastError = 0;
    if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAME)) {
        g_lastError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    EnsureApplication();
    ShownFileDialog shown;
    shown.open = open;
    shown.title = ofn->lpstrTitle != nullptr ? ofn->lpstrTitle : "";
    shown.initialDir = ofn->lpstrInitialDir != nullptr ? ofn->lpstrInitialDir : "";
    QStringList patterns;
    QString filter = ToolkitFilter(ofn->lpstrFilter, &patterns);
    shown.filter = FromQString(filter);
    shown.defaultExt = ofn->lpstrDefExt != nullptr ? ofn->lpstrDefExt : "";

    QString chosen;
    if (!Script().empty()) {
        chosen = ToQString(Script().front());
        Script().pop_front();
        shown.scripted = true;
    } else if (!Offscreen()) {
        QWidget* parent = IsLiveWindow(ofn->hwndOwner) && ofn->hwndOwner->widget != nullptr
                              ? ofn->hwndOwner->widget->window()
                              : MainWindowWidget();
        QFileDialog dialog(parent, ToQString(shown.title), Folder(ofn->lpstrInitialDir), filter);
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        if (!shown.defaultExt.empty())
            dialog.setDefaultSuffix(ToQString(shown.defaultExt));
        if (!open && (ofn->Flags & OFN_OVERWRITEPROMPT) == 0)
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
        QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        int index = (int)ofn->nFilterIndex - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters[index]);
        if (ofn->lpstrFile != nullptr && ofn->nMaxFile > 0 && ofn->lpstrFile[0] != '\0')
            dialog.selectFile(ToQString(ofn->lpstrFile));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().front();
    }
    // Without a screen and without a script the chooser counts as cancelled.

    if (!chosen.isEmpty() && !shown.defaultExt.empty() && QFileInfo(chosen).suffix().isEmpty() && !open)
        chosen += QLatin1Char('.') + ToQString(shown.defaultExt);
    shown.answer = FromQString(chosen);
    Record().push_back(shown);
    if (chosen.isEmpty())
        return FALSE;

    std::string path = shown.answer;
    if (ofn->lpstrFile == nullptr || path.size() + 1 > ofn->nMaxFile) {
        g_lastError = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    size_t slash = path.find_last_of('/');
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    ofn->nFileOffset = (WORD)std::min<size_t>(nameStart, 0xFFFF);
    size_t dot = path.find_last_of('.');
    ofn->nFileExtension = (WORD)((dot != std::string::npos && dot > nameStart) ? std::min<size_t>(dot + 1, 0xFFFF) : 0);
    if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
        std::string title = path.substr(nameStart);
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
const std::vector<ShownFileDialog>& ShownFileDialogs()
{
    return Record();
}
void ClearFileDialogRecord()
{
    Record().clear();
    Script().clear();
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

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_open(bOpenFileDialog != FALSE)
{
    if (defaultExt != nullptr)
        m_defaultExt = defaultExt;
    if (fileName != nullptr)
        m_fileName = fileName;
    if (filter != nullptr) {
        m_filter = filter;
        for (char& c : m_filter)
            if (c == '|')
                c = '\0';
    }
    m_filter.push_back('\0');
    m_filter.push_back('\0');
    m_buffer.assign(4096, '\0');
    std::strncpy(m_buffer.data(), m_fileName.c_str(), m_buffer.size() - 1);
    m_ofn.hwndOwner = parent != nullptr ? parent->m_hWnd : nullptr;
    m_ofn.Flags = flags;
    m_ofn.lpstrDefExt = m_defaultExt.empty() ? nullptr : m_defaultExt.c_str();
    m_ofn.lpstrFilter = filter != nullptr ? m_filter.c_str() : nullptr;
    m_ofn.lpstrFile = m_buffer.data();
    m_ofn.nMaxFile = (DWORD)m_buffer.size();
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.lpstrFile = m_buffer.data();
    m_ofn.nMaxFile = (DWORD)m_buffer.size();
    BOOL ok = m_open ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    m_path = ok ? std::string(m_buffer.data()) : std::string();
    return ok ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetFileName() const
{
    size_t slash = m_path.find_last_of('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const
{
    std::string name = GetFileName();
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const
{
    std::string name = GetFileName();
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CFileDialog::GetFolderPath() const
{
    size_t slash = m_path.find_last_of('/');
    return slash == std::string::npos ? std::string() : m_path.substr(0, slash);
}
