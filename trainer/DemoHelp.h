// The short help shown when the help file cannot be opened: pulling and
// pushing the FCU knobs, and what the take-off automation does.
#pragma once

#include "platform/Dialog.h"

class CDemoHelp : public CDialog {
public:
    static constexpr UINT IDD = 171;

    explicit CDemoHelp(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
};
