// The PRINT FUNCTION page and the flight report files it writes into the log folder and prints.
#pragma once

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "mcdu/McduBasePage.h"

class CPrintPage : public CMcduBasePage {
public:
    enum Request : int { kNone = 0, kEndOfFlight = 1, kPreflight = 2, kInFlight = 3 };

    CPrintPage();
    ~CPrintPage() override;

    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    void WriteEndOfFlightReport();
    // Writes the report of a request into `path`; false when it cannot be created.
    bool WriteReport(int request, const std::string& path);
    // The platform's print of a file; false with the print error text set.
    bool OnPrintIt(const std::string& path);
    static const char* PrintErrorText(int code, char* buffer, int size);

    std::string FolderFile(const char* name) const;
    const std::string& GetPrintError() const { return m_printError; }
    int GetReportCount() const { return m_reportCount; }
    // The clock the report's date and time come from, shown in UTC; tests set a fixed one.
    static void SetReportClock(std::function<std::time_t()> clock);

private:
    int GetPrintRequest(McduKey key) const;
    void ManagePrintFunction(McduKey key);
    void WriteBody(std::string& file);
    void WriteLine(std::string& file, const char* text);
    void WriteFourColumnLine(std::string& file, const char* a, const char* b, const char* c, const char* d);
    void WriteTwoColumnLine(std::string& file, const char* a, const char* b);
    static const char* EntryText(const FmcTextEntry& entry);
    void WriteActualRow(std::string& file, const FmcReportEntry& e);
    void WritePredictedRow(std::string& file, int slot);

    bool m_keyReleased = true;
    int m_reportCount = 0;
    std::string m_printError;
};
