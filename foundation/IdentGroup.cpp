/*
 * Reports the idents in list order, wrapped in a section begin and end when titled.
 */
#include "foundation/IdentGroup.h"

#include "foundation/VersionIdent.h"

void RegisterIdentGroup(const char* title, std::initializer_list<const char*> idents)
{
    if (title)
        BeginConfigSection(title);
    for (const char* ident : idents)
        ReportVersionIdent(ident);
    if (title)
        EndConfigSection();
}
