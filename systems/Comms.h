// The communication radios: six radio channels and three radio management
// panels bound to the panel areas of the aircraft type. The trainer builds
// and binds them but does not step them.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Remember.h"
#include "foundation/SimModel.h"

// One radio channel with its frequency range.
class CommsChanel {
public:
    void Init(int lowestKhz, int highestKhz, int radioCode);
    void SetInitialFrequency(double mhz) { m_frequency = mhz; }
    int GetFrequencyKhz() const { return static_cast<int>(m_frequency * 1000.0); }
    double GetFrequency() const { return m_frequency; }
    int GetActiveKhz() const { return m_activeKhz; }
    int GetStandbyKhz() const { return m_standbyKhz; }
    int GetRadioCode() const { return m_radioCode; }

private:
    double m_frequency = 0.0; // MHz
    int m_transferCount = 0;
    bool m_available = false;
    int m_lowestKhz = 0;
    int m_highestKhz = 0;
    int m_activeKhz = 0;
    int m_standbyKhz = 0;
    int m_radioCode = 0;
};

// A radio management panel: its panel and display areas and the channels it tunes.
class CRmp {
public:
    static constexpr int kChannels = 6;

    explicit CRmp(SimBlock* sim) : m_sim(sim) { m_latch.Set(false); }
    void SetChannels(CommsChanel* const channels[kChannels]);
    void Configure(int panel, int channel, uint8_t* panelArea, uint8_t* displayArea);
    int GetPanel() const { return m_panel; }
    int GetSelectedChannel() const { return m_selected; }
    const uint8_t* GetPanelArea() const { return m_panelArea; }
    const uint8_t* GetDisplayArea() const { return m_displayArea; }

private:
    uint8_t* m_panelArea = nullptr;
    uint8_t* m_displayArea = nullptr;
    Zelk_Remember m_latch;
    SimBlock* m_sim;
    CommsChanel* m_channels[kChannels] = {};
    int m_selected = 0;
    int m_previous = 0;
    int m_panel = 0;
    Zelk_Remember m_secondLatch;
};

class CComms : public SimModel {
public:
    enum Channel { kVhf1, kVhf2, kVhf3, kHf1, kHf2, kAm, kChannelCount };

    explicit CComms(SimBlock* sim);
    ~CComms() override;

    // Types 10 to 13 bind the A320 panels; others keep the binding.
    void SetAircraftType(int type);
    const CommsChanel& GetChannel(int i) const { return m_channels[i]; }
    const CRmp& GetPanel(int i) const { return *m_rmp[i]; }

protected:
    void Update(double) override {}

private:
    std::unique_ptr<CRmp> m_rmp[3];
    CommsChanel m_channels[kChannelCount];
};
