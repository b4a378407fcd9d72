/*
 * Decides whether an engine control is powered, which thrust rating applies and what N1 command
 * its two channels give. Lever positions become a detent, SelectRating turns the detent into a
 * rating, and the rating getters look up its N1, EPR or text, calling virtual methods for values
 * that depend on the engine type. UpdateN1Command turns a demand and two channel inputs into
 * output records and then runs Update, whose hooks a derived class fills in. RampCommand works
 * from the channel 1 lever that UpdateN1Command leaves behind, so it belongs after it.
 */
#include "engines/Fadec.h"

#include <algorithm>
#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/VersionIdent.h"

namespace {

constexpr double kLeverPercent[11] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
// N1 in % for each lever percentage above. The constructor uses the pair in both directions, so
// both lists must keep rising and stay equally long.
constexpr double kN1[11] = {21, 28, 38, 47, 55, 58, 65, 78, 92, 98, 102};

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "FADEC", {"%Z% FADEC Zelk0320:01 FADEC $Revision: 1.3 $"});
}

} // namespace

FADEC::FADEC()
    : m_n1ToLever(TableVector{kN1, 11}, TableVector{kLeverPercent, 11}),
      m_leverToN1(TableVector{kLeverPercent, 11}, TableVector{kN1, 11})
{
    RegisterIdents();
}

FADEC::~FADEC() = default;

void FADEC::Update()
{
    MonitorEngine();
    UpdateSecondFault();
}

void FADEC::ResetPowerUp()
{
    // Negative means a reset is running; UpdatePowerUp counts it up to zero over 5 s.
    m_resetTimer = -5.0;
    m_sourceTimer = 0.0;
}

// Powered means that a power reason has lasted without a break for more than 3 s. One step without
// a reason sets the count back to zero.
bool FADEC::UpdatePowerUp(const FadecPowerRecord& p, double dt)
{
    if (p.condition && (p.source1 || p.source2))
        m_sourceTimer += dt;
    else
        m_sourceTimer = 0.0;
    // A source has to hold together with the condition for more than 1 s before it opens the 300 s
    // window, so short dips and spikes do not.
    if (m_sourceLatch.Set(m_sourceTimer > 1.0).BecameSet(true))
        m_powerWindow = 300.0;
    // Switching the master off opens the window again, which keeps the control powered for a while
    // after shutdown.
    if (m_masterLatch.Set(p.engineMaster).BecameClear(true))
        m_powerWindow = 300.0;
    // Must follow the latches: during a reset it closes any window they have just opened, leaving
    // ignition, manual start or the alternator as reasons for power.
    if (m_resetTimer < 0.0) {
        m_powerWindow = -10.0;
        m_resetTimer += dt;
    }
    m_powerWindow -= dt;
    if (m_powerWindow > 0.0 || p.ignition || p.manualStart || p.alternator)
        m_poweredTime += dt;
    else
        m_poweredTime = 0.0;
    return m_poweredTime > 3.0;
}

void FADEC::SetDetent(double lever1, double lever2)
{
    // The higher lever decides for both. A limit value belongs to the detent above it: -10 is idle
    // and 97 is TOGA.
    const double lever = std::max(lever1, lever2);
    if (lever < -10.0)
        m_detent = kReverse;
    else if (lever < 2.0)
        m_detent = kIdle;
    else if (lever < 80.1)
        m_detent = kClimb;
    else if (lever < 97.0)
        m_detent = kFlexMct;
    else
        m_detent = kToga;
}

void FADEC::SetRatingN1(double climb, double mct, double toga)
{
    m_ratingN1[0] = climb;
    m_ratingN1[1] = mct;
    m_ratingN1[2] = toga;
}

void FADEC::SetRatingEpr(double climb, double mct, double toga)
{
    m_ratingEpr[0] = climb;
    m_ratingEpr[1] = mct;
    m_ratingEpr[2] = toga;
}

void FADEC::SetN1LimitSelection(bool a)
{
    m_n1RatingSelection = a;
    m_validityCheckEnabled = !a;
}

double FADEC::GetRatingN1(int rating)
{
    switch (rating) {
    case kToga: return m_ratingN1[2];
    // An active flex rating replaces the MCT value. Idle below shares the climb rating, and
    // reverse falls through to 0.0.
    case kFlexMct: return m_flexActive ? GetFlexN1() : m_ratingN1[1];
    case kClimb:
    case kIdle: return m_ratingN1[0];
    default: return 0.0;
    }
}

double FADEC::GetRatingEpr(double altitude, double temperatureK, int rating, bool ignoreFlex)
{
    // The rating methods take deg C: 300 K is passed on as 26.85.
    const double c = temperatureK - 273.15;
    switch (rating) {
    case kToga: return GetTogaEpr(altitude, c);
    case kFlexMct: return (m_flexActive && !ignoreFlex) ? GetFlexEpr() : GetMctEpr(altitude, c);
    case kClimb:
    case kIdle: return GetClimbEpr(altitude, c);
    default: return 0.0;
    }
}

const char* FADEC::GetRatingText()
{
    const char* text = " XX ";
    switch (m_selectedRating) {
    case kToga: text = "TOGA"; break;
    case kFlexMct: text = m_flexActive ? "FLX" : "MCT"; break;
    case kClimb:
    case kIdle: text = "CL"; break;
    default: break;
    }
    if (m_n1Mode && m_inputsInvalid)
        text = "XX";
    std::strncpy(m_ratingText, text, sizeof m_ratingText - 1);
    // strncpy adds no terminator when the text fills the space. The returned pointer is to a
    // member buffer that the next call overwrites.
    m_ratingText[sizeof m_ratingText - 1] = '\0';
    return m_ratingText;
}

void FADEC::UpdateFuelUsedReset()
{
    if (m_fuelUsedMasterLatch.Set(m_engineMaster).BecameSet(true))
        m_fuelUsed = 0.0;
}

double FADEC::LeverPercent(double v) const
{
    // With the gain of 0.99 an input of 0 gives 1, 50 gives 50.5 and 100 gives 100.
    return LimitValue(1.0, v * m_leverGain + 1.0, 100.0);
}

void FADEC::UpdateN1Command(double n1Demand, bool active, double scale)
{
    // An inactive control marks both records invalid but keeps their last values and still counts
    // the update. Faults are cleared and Update is not run.
    if (!active) {
        for (FadecOutputRecord& out : m_channelOutput) {
            out.status = 0;
            ++out.updateCount;
        }
        m_active = m_engineFailed = m_secondFault = false;
        return;
    }
    m_active = true;
    m_n1Demand = LimitValue(70.0, n1Demand, 110.0);
    // The demand caps both channels on the lever scale. A demand of 92 % N1 is lever 80, so an
    // input of 100 gives 80 on channel 1, and channel 2 converts the same 80 back to 92 % N1.
    const double demandLever = N1ToLever(m_n1Demand);
    m_channel1Lever = std::min(LeverPercent(m_channelInput[0]), demandLever);
    m_channel2N1 = LeverToN1(std::min(LeverPercent(m_channelInput[1]), demandLever));
    m_channelOutput[0].value = m_channel1Lever;
    m_channelOutput[1].value = m_channel2N1;
    for (FadecOutputRecord& out : m_channelOutput) {
        out.status = 3;
        ++out.updateCount;
    }
    // Applied after the records are filled, so output 1 keeps the unscaled lever while RampCommand
    // starts from the scaled one.
    m_channel1Lever = LimitValue(0.0, m_channel1Lever, scale * 100.0);
    Update();
}

double FADEC::RampCommand(bool ramp)
{
    if (ramp)
        m_ramp = std::max(0.0, m_ramp - 0.01);
    else
        m_ramp = m_channel1Lever;
    return m_ramp;
}
