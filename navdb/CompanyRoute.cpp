/*
 * Searches one folder for route files and hands out their names and the origin and destination
 * from their summary lines. The public searches store their filter text and m_mode, then run
 * SearchAndList, which refills m_list; an entry number therefore holds only until the next search.
 * ReadSummary loads one entry's summary line into m_summary and has to run before the two summary
 * getters, which split that line. FindRouteById, ReadSummary and those getters return pointers
 * into buffers of the object, so a later call can change the text behind an earlier result.
 */
#include "navdb/CompanyRoute.h"

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/FileHelpers.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"
#include "navdb/NavdbText.h"
#include "platform/System.h"

bool IsCompleteRouteFile(const char* path)
{
    constexpr off_t kLargestRoute = 4 * 1024 * 1024;
    const std::string name = ResolveFileName(path ? path : "");
    // Not blocking on open: a FIFO put there between the check and the open
    // must not stop the program.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    std::string text;
    // The checks use the open descriptor, so they describe the very file that is read below, even
    // if the name is given to another file meanwhile. The limit is 4 * 1024 * 1024 = 4194304
    // bytes, which also bounds the memory taken here.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= kLargestRoute) {
        text.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
        // A read that ended early leaves zero bytes behind the data; they are cut off so that the
        // last-newline test sees the last byte really read.
        text.resize(got);
    }
    close(fd);
    if (text.empty() || text.back() != '\n')
        return false;
    const size_t firstEnd = text.find('\n');
    const size_t secondEnd = text.find('\n', firstEnd + 1);
    // For "H\nV=1\nName=AAA\n" firstEnd is 1 and secondEnd is 5, so the three characters from
    // position 2, "V=1", are searched for the equals sign. A file of a single line has no
    // secondEnd and is refused.
    const bool versionLine = secondEnd != std::string::npos &&
                             text.substr(firstEnd + 1, secondEnd - firstEnd - 1).find('=') != std::string::npos;
    // The newline in the search text ties "Name=" to the start of a line, so a longer key that
    // merely ends in "Name=" does not count as a waypoint.
    return versionLine && text.find("\nName=") != std::string::npos;
}

// The list is part of the object: 1000 entries of 20 + 12 + 256 = 288 bytes, 288000 bytes in all,
// cleared here along with the texts.
CCompanyRoute::CCompanyRoute()
{
    std::memset(m_folder, 0, sizeof m_folder);
    std::memset(m_list, 0, sizeof m_list);
    std::memset(m_origin, 0, sizeof m_origin);
    std::memset(m_destination, 0, sizeof m_destination);
    std::memset(m_routeName, 0, sizeof m_routeName);
    std::memset(m_title, 0, sizeof m_title);
    std::memset(m_summary, 0, sizeof m_summary);
    std::memset(m_field, 0, sizeof m_field);
}

CCompanyRoute::~CCompanyRoute() = default;

void CCompanyRoute::SetDirectory(const char* folder)
{
    CopyText(m_folder, folder ? folder : "", sizeof m_folder);
}

// Applies whatever filter m_mode holds: 0 takes every route, 1 compares the route name, 2 the
// origin and destination. A direct call repeats the filter of the last search. True with a count
// of 0 means that files were there but none qualified; false, with the error text set, means that
// the pattern found nothing.
bool CCompanyRoute::SearchAndList()
{
    m_count = 0;
    std::string pattern = std::string(m_folder) + "\\*.flp";
    CFileFind finder;
    BOOL more = finder.FindFile(pattern.c_str());
    if (!more) {
        std::string text = std::string("CCompanyRoute::SearchAndList") + "Did not find Directory " + pattern;
        SetErrorText(text);
        return false;
    }
    while (more) {
        // FindNextFile makes the next match current and tells whether another follows, so it runs
        // before the first name is asked for, and the last file is still handled after more has
        // become false.
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        // Empty, cut or special files are not offered as routes.
        if (!IsCompleteRouteFile(finder.GetFilePath().c_str()))
            continue;
        char name[1024];
        CopyText(name, finder.GetFileName().c_str(), sizeof name);
        char* f[4];
        // "AAAA_BBBB_R1.Flp" gives "AAAA", "BBBB" and "R1.Flp"; the extension is then cut from the
        // third part, leaving "R1". Names with fewer than three parts are not routes.
        if (navdb::SplitCollapsed(name, "_", f, 4) < 3)
            continue;
        char route[1024];
        CopyText(route, f[2], sizeof route);
        if (char* ext = std::strstr(route, ".Flp"))
            *ext = '\0';
        bool add = false;
        if (m_mode == 0)
            add = true;
        else if (m_mode == 1)
            add = navdb::SameIgnoringBlanks(route, m_routeName);
        else if (m_mode == 2)
            add = navdb::SameIgnoringBlanks(f[0], m_origin) && navdb::SameIgnoringBlanks(f[1], m_destination);
        // Once the list is full, further matches are dropped and the search still returns true, so
        // a count of 1000 may mean that there are more.
        if (add && m_count < kMaxRoutes) {
            CompanyRouteEntry& e = m_list[m_count++];
            std::memset(&e, 0, sizeof e);
            CopyText(e.title, finder.GetFileTitle().c_str(), sizeof e.title);
            CopyText(e.fileTitle, finder.GetFileTitle().c_str(), sizeof e.fileTitle);
            CopyText(e.routeName, route, sizeof e.routeName);
        }
    }
    return true;
}

// The result of the search is not passed on: a folder without route files and a failed search both
// give 0.
int CCompanyRoute::ListAll()
{
    m_mode = 0;
    SearchAndList();
    return m_count;
}

const char* CCompanyRoute::FindRouteById(const char* routeName)
{
    CopyText(m_routeName, routeName ? routeName : "", sizeof m_routeName);
    m_mode = 1;
    std::memset(m_title, 0, sizeof m_title);
    // When several files carry the same route name, the first one the folder listing gives wins.
    // With no match the returned text is empty, not null.
    if (SearchAndList() && m_count > 0)
        CopyText(m_title, m_list[0].fileTitle, sizeof m_title);
    return m_title;
}

// Returns -1 when the search itself fails and 0 when no route matches. The result counts all
// listed matches, not those copied: with 12 matches and a max of 10, ten entries are filled and 12
// is returned, so the caller must limit its own loop to max.
int CCompanyRoute::SearchByOriginDestination(CompanyRouteQuery& query)
{
    CopyText(m_origin, query.origin ? query.origin : "", sizeof m_origin);
    CopyText(m_destination, query.destination ? query.destination : "", sizeof m_destination);
    m_mode = 2;
    if (!SearchAndList())
        return -1;
    if (query.list)
        for (int i = 0; i < m_count && i < query.max; ++i)
            query.list[i] = m_list[i];
    return m_count;
}

int CCompanyRoute::SearchByOriginDestination(const char* origin, const char* destination, int max,
                                             CompanyRouteEntry* list)
{
    CompanyRouteQuery query{origin, destination, max, list};
    return SearchByOriginDestination(query);
}

// The caller's buffers must hold at least 12 characters for the route name and 20 for the title,
// the sizes of the entry's fields. An entry number out of range leaves both buffers untouched.
void CCompanyRoute::GetRoute(int n, char* routeName, char* title)
{
    if (n < 0 || n >= m_count)
        return;
    if (routeName)
        CopyText(routeName, m_list[n].routeName, sizeof m_list[n].routeName);
    if (title)
        CopyText(title, m_list[n].title, sizeof m_list[n].title);
}

const char* CCompanyRoute::GetFileTitle(int n) const
{
    return n >= 0 && n < m_count ? m_list[n].fileTitle : "";
}

// Null means a bad entry number or a file that does not open, and m_summary then keeps the line
// read before. A file without a summary line gives an empty text instead.
const char* CCompanyRoute::ReadSummary(int n)
{
    if (n < 0 || n >= m_count)
        return nullptr;
    std::string path = std::string(m_folder) + "\\" + m_list[n].fileTitle + ".Flp";
    SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
    if (!file.IsOpen())
        return nullptr;
    std::memset(m_summary, 0, sizeof m_summary);
    char line[SettingsFileClass::kLineSize];
    while (file.ReadFromSettingsFile(line, sizeof line)) {
        if (std::strstr(line, "Summary=")) {
            CopyText(m_summary, line, sizeof m_summary);
            break;
        }
    }
    file.CloseFile();
    return m_summary;
}

const char* CCompanyRoute::GetSummaryOrigin()
{
    char work[2048];
    // The split works on a copy, so m_summary stays whole and the other getter can split it again.
    CopyText(work, m_summary, sizeof work);
    char* f[200];
    std::memset(m_field, 0, sizeof m_field);
    if (navdb::SplitCollapsed(work, "|", f, 200) < 1)
        return m_field;
    const char* eq = std::strchr(f[0], '=');
    // The first field still carries the key: "Summary=AAAA" yields "AAAA". A field without an
    // equals sign is taken whole.
    CopyText(m_field, eq ? eq + 1 : f[0], sizeof m_field);
    return m_field;
}

// Shares m_field with GetSummaryOrigin, so a caller that needs both must copy the first result
// before asking for the second.
const char* CCompanyRoute::GetSummaryDestination()
{
    char work[2048];
    CopyText(work, m_summary, sizeof work);
    char* f[200];
    std::memset(m_field, 0, sizeof m_field);
    int n = navdb::SplitCollapsed(work, "|", f, 200);
    // The count can exceed the pointers stored, so it is limited to the size of f before it serves
    // as an index.
    if (n > 200)
        n = 200;
    if (n < 2)
        return m_field;
    // The destination is the last field but one: "Summary=AAAA|X|BBBB|Y" has four fields, and f[2]
    // is "BBBB".
    CopyText(m_field, f[n - 2], sizeof m_field);
    return m_field;
}
