/*
 * Shows Qt's file chooser for an open or save request, and wraps such requests in CFileDialog.
 * InstallFileChooserWindow must run before unscripted requests can reach ShowChooserWindow.
 * DoModal goes through GetOpenFileName or GetSaveFileName, which fill the object's buffer, and the
 * getters then cut their parts out of the path kept from it. After a cancel or an error that path
 * is empty, and so are their results.
 */
#include "platform/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListView>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <cstring>

#include "platform/App.h"
#include "platform/AppPrivate.h"
#include "platform/WindowPrivate.h"

namespace plat {

namespace {

// These Qt platforms put nothing on a screen, so a modal chooser would wait for a user who cannot
// answer. The platform name is known only once the application object exists, hence
// EnsureApplication first.
bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}

// A Windows-style folder is taken with either separator.
QString Folder(const char* dir)
{
    if (dir == nullptr || *dir == '\0')
        return QDir::currentPath();
    QString d = ToQString(dir);
    d.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path that is missing or names a file falls back to the current folder.
    return QFileInfo(d).isDir() ? d : QDir::currentPath();
}

} // namespace

void LayOutChooser(QFileDialog& dialog, double scale)
{
    // As large as the dialogs on this screen.
    if (scale != 1.0) {
        ScaleWidgetFont(&dialog, scale);
        dialog.resize(dialog.sizeHint() * scale);
    }
    // Once the folder is read, the columns of the file list as wide as their
    // entries and the side bar as wide as its places: their widths at 1:1
    // cut a larger font's names, sizes and dates short. The user may still
    // widen or narrow them.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    // The children are looked up by the object names Qt gives them inside its own dialog. Without
    // the list or its model, only the scaling above takes effect.
    if (view == nullptr || files == nullptr)
        return;
    QFileDialog* chooser = &dialog;
    // Runs for each folder that is read, not just the first. With the view as context object, the
    // connection ends when the view is destroyed, so the captured pointers are not used after
    // that.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [chooser, view, places, splitter] {
        for (int column = 0; column < view->header()->count(); ++column)
            view->resizeColumnToContents(column);
        // The chooser wider for its columns, as far as the screen allows.
        const int missing = view->header()->length() - view->viewport()->width();
        // Columns of 700 in a viewport of 500 widen an 800 dialog to 1000, or to 900 on a screen
        // that wide. The dialog is never made narrower here, even when it already exceeds the
        // screen.
        if (missing > 0) {
            int width = chooser->width() + missing;
            if (const QScreen* screen = chooser->screen())
                width = std::min(width, screen->availableGeometry().width());
            if (width > chooser->width())
                chooser->resize(width, chooser->height());
        }
        if (places == nullptr || splitter == nullptr || splitter->count() != 2)
            return;
        QList<int> sizes = splitter->sizes();
        const int wanted = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                           places->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, places);
        // The side bar takes its extra width from the file list, and only if the list keeps more
        // than half. With 180 wanted, sizes 100 and 500 become 180 and 420, while 100 and 250
        // stay.
        if (sizes[0] < wanted && sizes[0] + sizes[1] > 2 * wanted) {
            sizes[1] -= wanted - sizes[0];
            sizes[0] = wanted;
            splitter->setSizes(sizes);
        }
    });
}

namespace {

// The toolkit's chooser for a record; without a screen it counts as cancelled.
std::string ShowChooserWindow(const OPENFILENAME& ofn, bool open, const std::string& filterText)
{
    EnsureApplication();
    if (Offscreen())
        return std::string();
    // An owner that is gone or has no widget is replaced by the main window.
    QWidget* parent = IsLiveWindow(ofn.hwndOwner) && ofn.hwndOwner->widget != nullptr ? ofn.hwndOwner->widget->window()
                                                                                      : MainWindowWidget();
    const QString filter = ToQString(filterText);
    QFileDialog dialog(parent, ToQString(ofn.lpstrTitle), Folder(ofn.lpstrInitialDir), filter);
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // The layout hooks in before exec, whose event loop delivers the news that the folder is read.
    LayOutChooser(dialog, ScreenScale());
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (ofn.lpstrDefExt != nullptr && *ofn.lpstrDefExt != '\0')
        dialog.setDefaultSuffix(ToQString(ofn.lpstrDefExt));
    // Qt asks before overwriting by default, so a request without the flag has to switch that off.
    if (!open && (ofn.Flags & OFN_OVERWRITEPROMPT) == 0)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    QStringList filters = filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    // The index counts from 1: 2 picks filters[1], while 0 or a number past the end leaves Qt's
    // own choice.
    int index = (int)ofn.nFilterIndex - 1;
    if (index >= 0 && index < filters.size())
        dialog.selectNameFilter(filters[index]);
    if (ofn.lpstrFile != nullptr && ofn.nMaxFile > 0 && ofn.lpstrFile[0] != '\0')
        dialog.selectFile(ToQString(ofn.lpstrFile));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return FromQString(dialog.selectedFiles().front());
    return std::string();
}

} // namespace

void InstallFileChooserWindow()
{
    SetFileChooserWindow(&ShowChooserWindow);
}

} // namespace plat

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
    // Two zeros end the list even when the given filter lacks its closing bars. They are added
    // before c_str() is taken below, since growing the string could move it.
    m_filter.push_back('\0');
    m_filter.push_back('\0');
    m_buffer.assign(4096, '\0');
    // At most 4095 characters are copied, so the last byte keeps its zero from assign.
    std::strncpy(m_buffer.data(), m_fileName.c_str(), m_buffer.size() - 1);
    m_ofn.hwndOwner = parent != nullptr ? parent->m_hWnd : nullptr;
    m_ofn.Flags = flags;
    // The structure holds bare pointers into this object's strings and buffer, so these must stay
    // in place and unchanged while it is used.
    m_ofn.lpstrDefExt = m_defaultExt.empty() ? nullptr : m_defaultExt.c_str();
    m_ofn.lpstrFilter = filter != nullptr ? m_filter.c_str() : nullptr;
    m_ofn.lpstrFile = m_buffer.data();
    m_ofn.nMaxFile = (DWORD)m_buffer.size();
}

INT_PTR CFileDialog::DoModal()
{
    // The buffer carries the initial name in and the chosen path out, so a second call starts from
    // the path accepted before.
    m_ofn.lpstrFile = m_buffer.data();
    m_ofn.nMaxFile = (DWORD)m_buffer.size();
    BOOL ok = m_open ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    m_path = ok ? std::string(m_buffer.data()) : std::string();
    // An error also gives IDCANCEL; CommDlgExtendedError tells it from a cancel.
    return ok ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetFileName() const
{
    size_t slash = m_path.find_last_of('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

// Splits at the last dot: "/d/run.tar.gz" has extension "gz" and title "run.tar".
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

// The folder comes without its closing slash, so a file directly under "/" gives an empty text.
std::string CFileDialog::GetFolderPath() const
{
    size_t slash = m_path.find_last_of('/');
    return slash == std::string::npos ? std::string() : m_path.substr(0, slash);
}
