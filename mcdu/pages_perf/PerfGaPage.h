// The PERF GO AROUND page: the go-around F, S and green-dot speeds and the go-around altitudes.
#pragma once

#include <memory>

#include "mcdu/pages_perf/AccelAlts.h"
#include "mcdu/pages_perf/ClbDesPage.h"

class CPerfGaPage : public CClbDesPage {
public:
    CPerfGaPage();
    ~CPerfGaPage() override;

    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    std::unique_ptr<CAccelAlts> m_accelAlts;
};
