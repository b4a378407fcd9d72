/*
 * Reports the source ident, then the header ident, wrapped in a config section only when one is
 * named.
 */
#include "cockpit/CockpitSupport.h"

#include "foundation/VersionIdent.h"

namespace cockpit {

void ReportIdents(const char* section, const char* sourceIdent, const char* headerIdent)
{
    if (section != nullptr)
        BeginConfigSection(section);
    ReportVersionIdent(sourceIdent);
    ReportVersionIdent(headerIdent);
    if (section != nullptr)
        EndConfigSection();
}

} // namespace cockpit
