// The PERF key's page: answers at once with the PERF page of the current flight phase.
#pragma once

#include "mcdu/pages_perf/PerfBasePage.h"

class CPerformancePage : public CPerfBasePage {
public:
    CPerformancePage();
    ~CPerformancePage() override;

    // Draws nothing; key and scratchpad are not used.
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // The page of a phase: A/C STATUS for a phase outside 0..8.
    static McduPageId PageForPhase(FmgsPof phase, bool sec);
};
