// The APU page (code 13): N1 and EGT gauges, bleed, the generator's state and
// the APU messages, in a generic form and an A320 form chosen by a flag.
#pragma once

#include "displays/TextItems.h"
#include "displays/ecam/sd_items/ApuGauges.h"
#include "displays/ecam/sd_items/ElecItems.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

// How the generator box shows, from the generator flags of the page data.
struct ApuGeneratorForm {
    enum Kind { kOff, kValues, kTitleOnly, kValuesAndTitle } kind = kTitleOnly;
    COLORREF titleColour = 0;
    COLORREF loadColour = 0;
    COLORREF voltageColour = 0;
    COLORREF frequencyColour = 0;
};
ApuGeneratorForm ApuGeneratorFormOf(const uint8_t* record);

class CDisplayApu : public SdPage {
public:
    CDisplayApu();
    // Selects the A320 forms of the gauges and the bleed for good.
    void SetA320Flag() { m_a320 = true; }
    bool IsA320() const { return m_a320; }

    const ApuN1& N1Gauge() const { return m_n1; }
    const ApuEgt& EgtGauge() const { return m_egt; }
    const A320ApuEgt& A320EgtGauge() const { return m_a320Egt; }
    const ApuGeneratorForm& GeneratorForm() const { return m_generatorForm; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override;

private:
    ApuN1 m_n1;
    ApuEgt m_egt;
    A320ApuEgt m_a320Egt;
    ApuBleed m_bleed;
    Generator m_generator;
    SystemLine m_separators[3];
    CTextBox m_n1Legend;
    CTextBox m_n1Unit;
    CTextBox m_egtLegend;
    CTextBox m_egtUnit;
    CTextBox m_fuelMessage;
    CTextBox m_oilMessage;
    CTextBox m_flapMessage;
    CTextBox m_availMessage;
    SystemTriangle m_generatorArrow;
    bool m_a320 = false;
    double m_separatorHeight = 0.0;
    ApuGeneratorForm m_generatorForm;
};
