// The company-route viewer's application: runs the main dialog modally.
#pragma once

#include "platform/App.h"

class CVarnholdApp : public CWinApp {
public:
    CVarnholdApp();
    BOOL InitInstance() override;
};
