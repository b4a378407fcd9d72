// Stand-in for the autopilot and FD model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CAfcs : public StandInModel {
public:
    explicit CAfcs(SimBlock* sim);
    ~CAfcs() override;
    void SetMessageText(char* text) { m_messageText = text; }
    char* GetMessageText() const { return m_messageText; }

private:
    char* m_messageText = nullptr;
};
