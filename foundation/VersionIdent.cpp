/*
 * Builds a configuration report as a table with one row per version ident, collected in memory and
 * written to disk when the report is closed. ConfigControl starts the report and its heading,
 * ReportVersionIdent splits an ident into columns and appends a row, and CloseConfigReport saves
 * the text and frees the report. They share one current report, so idents registered while none is
 * open leave no row.
 */
#include "foundation/VersionIdent.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/TextFunctions.h"
#include "platform/SafeFile.h"
#include "platform/System.h"

namespace {

// The report being written: the old one stays until the new one is complete
// and synced (at CloseConfigReport).
struct Report {
    plat::SafeFile file;
    std::string text;
};
Report* g_report = nullptr;

void Print(Report* r, const char* format, ...) KESTRO_PRINTF(2, 3);
void Print(Report* r, const char* format, ...)
{
    // A single call adds at most 2047 characters; longer output is cut here.
    char line[2048];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    r->text += line;
}

// Column texts of the last row; a column whose token an ident lacks keeps the
// previous row's text.
char g_product[100];
char g_partNumber[32];
char g_component[1024];
char g_version[36];

void WriteRule(Report* f)
{
    // Two pieces of 47, as the report has always been written.
    Print(f, "%s", std::string(47, '=').c_str());
    Print(f, "%s\n", std::string(47, '=').c_str());
}

} // namespace

bool ConfigControl(const char* path)
{
    // Saves a report that is still open, even if the new path then turns out to be unusable.
    CloseConfigReport();
    char copy[1024];
    CopyText(copy, path ? path : "", sizeof copy);
    std::string real = plat::NormalisePath(copy);
    if (real.empty())
        return false;
    Report* f = new Report;
    if (!f->file.Open(real)) {
        delete f;
        return false;
    }
    // Columns carry over from row to row, so they are cleared to keep the last report's texts out
    // of this one.
    g_product[0] = g_partNumber[0] = g_component[0] = g_version[0] = '\0';
    Print(f, "%sBrennick Solutions Ltd. Configuration Control[Zelk0103] Version %s  Report: \n\n",
          std::string(15, ' ').c_str(), "2.3");
    WriteRule(f);
    Print(f, " %20s | %22s |%30s | %10s |\n", "Product Name", "Brennick Solutions P/N", "Component name", "Version");
    WriteRule(f);
    g_report = f;
    return true;
}

void ReportVersionIdent(const char* ident)
{
    if (!g_report || !ident)
        return;
    char copy[512];
    CopyText(copy, ident, sizeof copy);
    const bool hasRevisionMarker = strstr(copy, "$Revision") != nullptr;

    const char* tokens[9];
    int count = 0;
    char* save = nullptr;
    // Runs of spaces count as one separator, and words after the ninth are ignored. The tokens
    // point into copy, which strtok_r cuts in place.
    for (char* t = strtok_r(copy, " ", &save); t && count < 9; t = strtok_r(nullptr, " ", &save))
        tokens[count++] = t;

    if (count == 1) {
        Print(g_report, "Unrecongnisable Configuration string \n");
        return;
    }
    if (count >= 2)
        CopyText(g_product, tokens[1], sizeof g_product);
    if (count >= 3)
        CopyText(g_partNumber, tokens[2], sizeof g_partNumber);
    if (count >= 4)
        CopyText(g_component, tokens[3], sizeof g_component);
    // The first word is never shown. "a b c d 1.2" gives version 1.2 from the fifth word; in "a b
    // c d $Revision: 1.2" the fifth is the marker, so the sixth is taken.
    if (hasRevisionMarker && count >= 6)
        CopyText(g_version, tokens[5], sizeof g_version);
    else if (count >= 5)
        CopyText(g_version, tokens[4], sizeof g_version);
    Print(g_report, " %20s | %22s |%30s | %10s | \n", g_product, g_partNumber, g_component, g_version);
}

void CloseConfigReport()
{
    if (g_report) {
        // A report that cannot be saved leaves the previous one; the trainer
        // runs on without it.
        if (g_report->file.Write(g_report->text))
            g_report->file.Commit();
        delete g_report;
        g_report = nullptr;
    }
}

void BeginConfigSection(const char*) {}

void EndConfigSection() {}

bool IsConfigReportOpen()
{
    return g_report != nullptr;
}

void RegisterIdentGroup(const char* title, std::initializer_list<const char*> idents)
{
    if (title)
        BeginConfigSection(title);
    for (const char* ident : idents)
        ReportVersionIdent(ident);
    if (title)
        EndConfigSection();
}

void RegisterVersionIdents(bool& registered, const char* title, std::initializer_list<const char*> idents)
{
    if (registered)
        return;
    RegisterIdentGroup(title, idents);
    // Set even when no report was open, so a later call with the same flag adds nothing.
    registered = true;
}
