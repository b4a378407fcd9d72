#include "foundation/VersionIdent.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/TextFunctions.h"
#include "platform/System.h"

namespace {

FILE* g_report = nullptr;

// Column texts of the last row; a column whose token an ident lacks keeps the
// previous row's text.
char g_product[100];
char g_partNumber[32];
char g_component[1024];
char g_version[36];

void WriteRule(FILE* f)
{
    // Two pieces of 47, as the report has always been written.
    fprintf(f, "%s", std::string(47, '=').c_str());
    fprintf(f, "%s\n", std::string(47, '=').c_str());
}

} // namespace

bool ConfigControl(const char* path)
{
    if (g_report) {
        fclose(g_report);
        g_report = nullptr;
    }
    char copy[1024];
    CopyText(copy, path ? path : "", sizeof copy);
    std::string real = plat::NormalisePath(copy);
    if (real.empty())
        return false;
    FILE* f = fopen(real.c_str(), "w");
    if (!f)
        return false;
    g_product[0] = g_partNumber[0] = g_component[0] = g_version[0] = '\0';
    fprintf(f, "%sBrennick Solutions Ltd. Configuration Control[Zelk0103] Version %s  Report: \n\n",
            std::string(15, ' ').c_str(), "2.3");
    WriteRule(f);
    fprintf(f, " %20s | %22s |%30s | %10s |\n", "Product Name", "Brennick Solutions P/N", "Component name", "Version");
    WriteRule(f);
    fflush(f);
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
    for (char* t = strtok_r(copy, " ", &save); t && count < 9; t = strtok_r(nullptr, " ", &save))
        tokens[count++] = t;

    if (count == 1) {
        fprintf(g_report, "Unrecongnisable Configuration string \n");
        fflush(g_report);
        return;
    }
    if (count >= 2)
        CopyText(g_product, tokens[1], sizeof g_product);
    if (count >= 3)
        CopyText(g_partNumber, tokens[2], sizeof g_partNumber);
    if (count >= 4)
        CopyText(g_component, tokens[3], sizeof g_component);
    if (hasRevisionMarker && count >= 6)
        CopyText(g_version, tokens[5], sizeof g_version);
    else if (count >= 5)
        CopyText(g_version, tokens[4], sizeof g_version);
    fprintf(g_report, " %20s | %22s |%30s | %10s | \n", g_product, g_partNumber, g_component, g_version);
    fflush(g_report);
}

void CloseConfigReport()
{
    if (g_report) {
        fclose(g_report);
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
    registered = true;
}
