// Base of every part of an autopilot channel: its channel's data record, the block, the side, the shared
// message sink and the tests the laws and the engagement logic share.
#pragma once

#include <cstdint>

#include "autoflight/ApData.h"
#include "foundation/LogFile.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"

// Where autopilot messages go: the main dialog's message text and its new-message flag.
struct ApMessageSink {
    char* text = nullptr; // 500 characters
    bool* newMessage = nullptr;
};

class ApBase {
public:
    static constexpr int kMessageSize = 500;

    ApBase();
    ApBase(const char* cppIdent, const char* headerIdent);
    virtual ~ApBase() = default;

    virtual void ReportVersion();
    virtual void Initialise(ApData* data, SimBlock* sim, int side);
    virtual void Initialise(ApData* data, int side);

    void SetSide(int side);
    int GetSide() const { return m_side; }
    int GetOtherSide() const { return m_otherSide; }
    void SetPresetTarget(double value)
    {
        m_presetTarget = value;
        m_presetFlag = 1;
    }
    void ClearPresetTarget() { m_presetFlag = 0; }

    static void SetMessageSink(const ApMessageSink* sink);
    // Formats the message into the sink's text (cut at 499 characters) and raises its flag.
    static void PostMessage(const char* format, ...) KESTRO_PRINTF(1, 2);
    static void PitchModeName(int mode, char* buffer, int size);

    // The speed 10 s ahead lies outside the speed window.
    bool SpeedTrendOutOfRange() const;
    // 50 ft under the minimum (400 ft radio altitude without one); keeps the at-minimum byte.
    bool MinimumsReached();

protected:
    int m_side = 0;
    int m_otherSide = 1;
    uint8_t m_initialised = 0;
    ApData* m_data = nullptr;
    SimBlock* m_sim = nullptr;
    LogFileClass m_log;
    double m_presetTarget = 0.0;
    uint8_t m_presetFlag = 0;
    char m_cppIdent[250] = {};
    char m_headerIdent[250] = {};

private:
    static ApMessageSink s_sink;
    static bool s_sinkBound;
};
