// Square pump or valve symbol of the system pages: a frame with one inner
// line whose direction shows the state, or an amber frame with "LO".
#pragma once

#include "cockpit/BaseDisplayItem.h"

class SystemPump : public BaseDisplayItem {
public:
    SystemPump();

    // After placement: frame and inner line with the normal width.
    void UseThinLines();
    void Draw(int state);
    void DrawLo();

protected:
    void OnInitialise() override;

private:
    RECT m_fullVertical{};
    RECT m_fullHorizontal{};
    RECT m_shortVertical{};
    RECT m_shortHorizontal{};
    RECT m_diagonal{};
    int m_frameWidth = 1;
    int m_lineWidth = 3;
};
