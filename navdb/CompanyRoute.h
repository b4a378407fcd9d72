// Lists the company-route files (".Flp") of the route folder by their names:
// origin_destination_routename.Flp. Reading the route itself is the flight
// plan's business; this only reads a file's summary line.
#pragma once

#include "foundation/ErrorReport.h"

// A route file worth offering: a regular file (a FIFO or a device would hang
// or mislead the reader), not empty, its last line ended (a file cut short is
// not), with a version line and at least one waypoint line. Either separator
// may be used in the path.
bool IsCompleteRouteFile(const char* path);

struct CompanyRouteEntry {
    char title[20]; // file name without its extension, cut to what is shown
    char routeName[12];
    char fileTitle[256]; // the whole file name without its extension, for opening
};

struct CompanyRouteQuery {
    const char* origin;
    const char* destination;
    int max;
    CompanyRouteEntry* list;
};

class CCompanyRoute : public Zelk_ErrorReport {
public:
    static constexpr int kMaxRoutes = 1000;

    CCompanyRoute();
    ~CCompanyRoute() override;

    void SetDirectory(const char* folder);
    bool SearchAndList();
    int ListAll();
    const char* FindRouteById(const char* routeName);
    int SearchByOriginDestination(CompanyRouteQuery& query);
    int SearchByOriginDestination(const char* origin, const char* destination, int max, CompanyRouteEntry* list);
    void GetRoute(int n, char* routeName, char* title);
    // The whole file title of entry n (empty when there is none): the shown
    // title may be cut, this one opens the file.
    const char* GetFileTitle(int n) const;
    const char* ReadSummary(int n);
    const char* GetSummaryOrigin();
    const char* GetSummaryDestination();
    int GetCount() const { return m_count; }

private:
    char m_folder[256];
    CompanyRouteEntry m_list[kMaxRoutes];
    int m_count = 0;
    char m_origin[5];
    char m_destination[5];
    char m_routeName[12];
    int m_mode = 0;
    char m_title[256];
    char m_summary[2048];
    char m_field[2048];
};
