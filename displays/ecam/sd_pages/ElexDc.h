// The ELEC DC system page: batteries, transformer-rectifiers and DC bus bars
// with the feed lines between them, drawn from the page's input record.
#pragma once

#include "displays/ecam/sd_items/ElecItems.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CElexDc : public SdPage {
public:
    // The feed-path bits of the input record's word.
    enum FeedBits : uint16_t {
        kDc1ToDcBat = 0x0001,
        kDc2ToDcBat = 0x0002,
        kDcBatToDcEss = 0x0004,
        kBat1Discharging = 0x0008,
        kBat2Discharging = 0x0010,
        kTr1ToDc1 = 0x0020,
        kEssTrToDcEss = 0x0040,
        kBat1ToDcEss = 0x0080,
        kBat2ToDcEss = 0x0100,
        kTr2ToDc2 = 0x0200,
        kApuBatToDcApu = 0x0400,
        kApuTrToDcApu = 0x0800,
    };
    enum Bus { kDc1, kDc2, kDcEss, kDcBat, kDcApu, kBusCount };
    enum Rectifier { kTr1, kEssTr, kTr2, kApuTr, kRectifierCount };
    static constexpr int kLineCount = 14;

    CElexDc();

    // A fixed picture for demonstrations: BAT 1 charging and every feed path.
    void SetDemoInput();

    // For tests and owners: the items as placed.
    SystemLine& Line(int number) { return m_lines[number - 1]; }
    ElexBus& BusBar(int bus) { return m_buses[bus]; }
    POINT GetShedPoint() const { return m_shedPoint; }
    POINT GetLandingRecoveryPoint() const { return m_landingRecoveryPoint; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override;

private:
    void DrawFeedLines(const uint8_t* record);

    SdBattery m_batteries[3];
    SystemLine m_lines[kLineCount];
    ElexBus m_buses[kBusCount];
    SdBattery m_rectifiers[kRectifierCount];
    SystemTriangle m_acArrows[kRectifierCount];
    SystemTriangle m_inverterArrow;
    POINT m_shedPoint{};
    POINT m_landingRecoveryPoint{};
};
