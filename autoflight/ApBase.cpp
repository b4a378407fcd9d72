/*
 * Keeps the record and block pointers that Initialise stores and builds the shared services on
 * them: law gains, messages, mode names and the speed and minimum tests. Without a block, gains
 * read 0 and writes to them are dropped; without a record, both tests answer false. The message
 * sink is static, so one binding serves every part.
 */
#include "autoflight/ApBase.h"

#include <cstdarg>
#include <cstdio>

#include "foundation/VersionIdent.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FmgcFields.h"

ApMessageSink ApBase::s_sink;
bool ApBase::s_sinkBound = false;

namespace {
// Metres, the unit in which the minimums and altitudes are compared below.
constexpr double kFiftyFeet = 15.24;
constexpr double kFourHundredFeet = 121.92;
} // namespace

ApBase::ApBase()
{
    CopyText(m_cppIdent, "Not Set Up", sizeof m_cppIdent);
    CopyText(m_headerIdent, "Not Set Up", sizeof m_headerIdent);
    // A part built on its own unbinds the sink: the container binds it after all parts are built.
    s_sinkBound = false;
}

ApBase::ApBase(const char* cppIdent, const char* headerIdent)
{
    CopyText(m_cppIdent, cppIdent ? cppIdent : "", sizeof m_cppIdent);
    CopyText(m_headerIdent, headerIdent ? headerIdent : "", sizeof m_headerIdent);
}

void ApBase::ReportVersion()
{
    ReportVersionIdent(m_cppIdent);
    ReportVersionIdent(m_headerIdent);
}

void ApBase::Initialise(ApData* data, SimBlock* sim, int side)
{
    m_data = data;
    m_initialised = 1;
    m_sim = sim;
    SetSide(side);
}

// Leaves m_sim as it was, so a part set up only this way has no block: LawGain gives 0 and
// MinimumsReached false.
void ApBase::Initialise(ApData* data, int side)
{
    m_data = data;
    SetSide(side);
    m_initialised = 1;
}

double ApBase::LawGain(uint32_t index) const
{
    return m_sim ? m_sim->Get(LawGains[index]) : 0.0;
}

void ApBase::SetLawGain(uint32_t index, double value)
{
    if (m_sim)
        m_sim->Set(LawGains[index], value);
}

void ApBase::SetSide(int side)
{
    // Any number is forced to 0 or 1, so the other side is always the opposite index.
    m_side = side < 0 ? 0 : (side > 1 ? 1 : side);
    m_otherSide = 1 - m_side;
}

void ApBase::SetMessageSink(const ApMessageSink* sink)
{
    // A sink without a text buffer counts as none. Only the pointers are kept, so the text and
    // flag must outlive the binding.
    s_sinkBound = sink && sink->text;
    s_sink = s_sinkBound ? *sink : ApMessageSink{};
}

void ApBase::PostMessage(const char* format, ...)
{
    if (!s_sinkBound)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // The message is built in full locally, then cut to kMessageSize on the way to the sink, whose
    // buffer must have that room.
    FormatTextList(buffer, sizeof buffer, format, args);
    va_end(args);
    CopyText(s_sink.text, buffer, kMessageSize);
    if (s_sink.newMessage)
        *s_sink.newMessage = true;
}

void ApBase::PitchModeName(int mode, char* buffer, int size)
{
    const char* name = "UNKNOWN";
    switch (mode) {
    case PM_NONE: name = "NO PITCH MODE"; break;
    case PM_VS: name = "VERTICAL SPEED"; break;
    case PM_ALT_HOLD: name = "ALT HOLD"; break;
    case PM_ALT_ACQUIRE: name = "ALT ACQUIRE"; break;
    case PM_LEVEL_CHANGE: name = "FLT_LVL_CHG"; break;
    case PM_GS: name = "GLIDE SLOPE"; break;
    case PM_FLARE: name = "FLARE"; break;
    case PM_TAKE_OFF: name = "TAKE OFF"; break;
    case PM_GO_AROUND: name = "GO ARROUND"; break;
    case PM_ALT_HOLD_PB: name = "ALT HOLD PB"; break;
    case PM_VNAV: name = "VNAV"; break;
    case PM_FINAL: name = "APP FINAL"; break;
    default: break;
    }
    FormatText(buffer, size, "%s", name);
}

bool ApBase::SpeedTrendOutOfRange() const
{
    if (!m_data || !m_data->cas.valid || !m_data->speedTrend.valid)
        return false;
    // With 80 m/s and a trend of -1.5 the prediction is 65 m/s. A speed exactly on a limit still
    // counts as inside.
    const double predicted = m_data->cas.value + 10.0 * m_data->speedTrend.value;
    return predicted < m_data->lowerSpeedLimit || predicted > m_data->upperSpeedLimit;
}

bool ApBase::MinimumsReached()
{
    if (!m_data || !m_sim)
        return false;
    const double mda = m_sim->Get(FmsMda);
    const double dh = m_sim->Get(FmsDh);
    double level = 0.0;
    double altitude = 0.0;
    bool usable = false;
    // With both minimums below 1, radio altitude alone decides: minimumReached is set under 137.16
    // m, and the result turns true under 121.92 m.
    if (mda < 1.0 && dh < 1.0) {
        level = kFourHundredFeet;
        altitude = m_data->radioAltitude.value;
        usable = m_data->radioAltitude.valid != 0;
        m_data->minimumReached = (altitude < level + kFiftyFeet) && usable;
        return altitude < level && usable;
    }
    if (mda > -1.0) {
        // Taking 50 ft off here and adding it back for minimumReached gives two thresholds: with
        // an MDA of 200 m the flag is set below 200 and the method returns true below 184.76.
        level = mda - kFiftyFeet;
        altitude = m_data->baroAltitude.value;
        usable = true;
    } else {
        level = dh - kFiftyFeet;
        altitude = m_data->radioAltitude.value;
        usable = m_data->radioAltitude.valid != 0;
    }
    m_data->minimumReached = (altitude < level + kFiftyFeet) && usable;
    return altitude < level && usable;
}
