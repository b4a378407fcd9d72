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

// Places of the law gains in the block's gain area.
enum LawGainIndex : uint32_t {
    kGainAltHoldError = 0,
    kGainAltHoldDamping = 1,
    kGainAltHoldSpare = 2,
    kGainVsError = 3,
    kGainVsDamping = 4,
    kGainVsSpare = 5,
    kGainHeadingError = 6,
    kGainHeadingYawRate = 7,
    kGainHeadingSpare = 8,
    kGainAltAcquireSpare = 9,
    kGainSpeedError = 10,
    kGainSpeedErrorLimit = 11,
    kGainSpeedTrend = 12,
    kGainGsDeviation = 13,
    kGainGsRate = 14,
    kGainGsIntegrator = 15,
    kGainFpaError = 16,
    kGainFpaDamping = 17,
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
    // A law gain from the block's gain area, where a peer may have changed it.
    double LawGain(uint32_t index) const;
    void SetLawGain(uint32_t index, double value);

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
