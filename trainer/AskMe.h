// The start-up layout dialog: the captain's or the first officer's layout,
// and whether to stop asking.
#pragma once

#include "platform/Dialog.h"

struct LayoutChoice;

class CAskMe : public CDialog {
public:
    static constexpr UINT IDD = 168;

    explicit CAskMe(CWnd* parent = nullptr);
    void SetChoice(LayoutChoice* choice);
    void OnCaptainLayout();
    void OnFirstOfficerLayout();
    void OnDontAsk();

private:
    LayoutChoice* m_choice = nullptr;
    bool m_layoutSelected = false;
};
