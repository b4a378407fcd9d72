// The communication radios.
#include "systems/Comms.h"

#include "simdata/SystemFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CComms Zelk_P_0002_90 Comms.cpp $Revision: 1.2 $"};

struct ChannelSetUp {
    int lowestKhz, highestKhz, radioCode;
    double frequency; // MHz
};
// Rows follow the Channel enum, since the constructor uses one index for this table, m_channels
// and the pointer list; a new channel needs its row in the same place.
constexpr ChannelSetUp kChannelSetUp[CComms::kChannelCount] = {{30000, 300000, 0, 121.5}, {30000, 300000, 1, 139.45},
                                                               {30000, 300000, 2, 0.0},   {1000, 8000, 3, 1.535},
                                                               {1000, 8000, 4, 3.132},    {500, 15000, 7, 131.0}};
} // namespace

// Active starts at the bottom of the range and standby 10 kHz above it, so 30000 gives 30000 and
// 30010. The MHz value behind GetFrequency is separate and comes from SetInitialFrequency.
void CommsChanel::Init(int lowestKhz, int highestKhz, int radioCode)
{
    m_lowestKhz = lowestKhz;
    m_highestKhz = highestKhz;
    m_radioCode = radioCode;
    m_activeKhz = lowestKhz;
    m_standbyKhz = lowestKhz + 10;
    m_transferCount = 0;
    m_available = false;
}

// Copies the pointers, not the channels, so the three panels share the same six channels owned by
// CComms.
void CRmp::SetChannels(CommsChanel* const channels[kChannels])
{
    for (int i = 0; i < kChannels; ++i)
        m_channels[i] = channels[i];
}

void CRmp::Configure(int panel, int channel, uint8_t* panelArea, uint8_t* displayArea)
{
    m_panel = panel;
    m_selected = channel;
    m_previous = channel;
    m_panelArea = panelArea;
    m_displayArea = displayArea;
}

CComms::CComms(SimBlock* sim) : SimModel(sim, s_class)
{
    CommsChanel* channels[kChannelCount];
    for (int i = 0; i < kChannelCount; ++i) {
        m_channels[i].Init(kChannelSetUp[i].lowestKhz, kChannelSetUp[i].highestKhz, kChannelSetUp[i].radioCode);
        channels[i] = &m_channels[i];
    }
    for (auto& rmp : m_rmp) {
        rmp = std::make_unique<CRmp>(sim);
        rmp->SetChannels(channels);
    }
    for (int i = 0; i < kChannelCount; ++i)
        m_channels[i].SetInitialFrequency(kChannelSetUp[i].frequency);
    // Type 8 lies outside 10 to 13, so this call binds nothing and the panel and display areas
    // stay null until a later call passes an A320 type.
    SetAircraftType(8);
}

CComms::~CComms() = default;

void CComms::SetAircraftType(int type)
{
    // The wide-body panels are not part of this trainer's block.
    if (type < 10 || type > 13)
        return;
    // Panel i starts on channel i, so the three panels begin on kVhf1, kVhf2 and kVhf3.
    for (uint32_t i = 0; i < 3; ++i)
        m_rmp[i]->Configure(static_cast<int>(i), static_cast<int>(i), m_sim->Record(RmpPanelsA320[i]).bytes,
                            m_sim->Record(RmpDisplaysA320[i]).bytes);
}
