/*
 * Paints the APU page from raw byte offsets in the record, which must reach at least byte 70.
 * Layout places the items for both aircraft variants, and m_a320 picks at draw time which N1, EGT
 * and bleed forms are used. ApuGeneratorFormOf first reduces the generator flags to a form and
 * colours, which Draw stores in m_generatorForm and then uses to choose what the generator box
 * shows.
 */
#include "displays/ecam/sd_pages/DisplayApu.h"

#include <cstring>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

ApuGeneratorForm ApuGeneratorFormOf(const uint8_t* a)
{
    ApuGeneratorForm f;
    const bool available = a[68] != 0;
    const bool normal = a[61] != 0;
    const bool active = a[70] != 0;
    f.loadColour = a[40] != 0 ? Green : Amber;
    f.voltageColour = a[32] != 0 ? Green : Amber;
    f.frequencyColour = a[48] != 0 ? Green : Amber;
    // An inactive generator has a white title whatever its other flags say; byte 61 picks green or
    // amber only when it is active.
    f.titleColour = !active ? White : normal ? Green : Amber;
    // Availability counts only while active: active but unavailable gives the off form, active and
    // available gives values. When inactive, byte 61 alone decides whether values accompany the
    // title.
    if (!available && active)
        f.kind = ApuGeneratorForm::kOff;
    else if (active)
        f.kind = ApuGeneratorForm::kValues;
    else
        f.kind = normal ? ApuGeneratorForm::kValuesAndTitle : ApuGeneratorForm::kTitleOnly;
    return f;
}

CDisplayApu::CDisplayApu()
    : SdPage("%Z% CDisplayApu Zelk_P_0001_03 DisplayApu.cpp $Revision: 1.1 $",
             "%Z% CDisplayApu Zelk_P_0001_03 DisplayApuInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayApu Zelk_P_0001_03 DisplayApuUpdate.cpp $Revision: 1.1 $")
{}

void CDisplayApu::ReportItemVersions()
{
    // Both EGT items are registered whichever variant is in use.
    m_generator.RegisterVersions();
    m_n1.RegisterVersions();
    m_egt.RegisterVersions();
    m_bleed.RegisterVersions();
    m_a320Egt.RegisterVersions();
}

void CDisplayApu::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 46, 0));
    m_n1.InitialiseBox(BoxRecord(22, 22, 19, 40));
    m_egt.InitialiseBox(BoxRecord(22, 22, 19, 62));
    // This shares the box of m_egt, which works because Draw updates only one of the two.
    m_a320Egt.InitialiseBox(BoxRecord(22, 22, 19, 62));
    m_bleed.InitialiseBox(BoxRecord(20, 25, 75, 8));
    m_generator.InitialiseBox(BoxRecord(18, 18, 10, 10));
    m_generator.Initialise("APU GEN");

    m_separatorHeight = 35.0;
    const double H = m_separatorHeight;
    // With the height at 35, the end lines run between 40 and 35 and meet the horizontal one,
    // forming a shallow bracket open at the bottom.
    m_separators[0].InitialisePercent(LineRecord(true, 3, H + 5, 3, H));
    m_separators[1].InitialisePercent(LineRecord(false, 3, H, 97, H));
    m_separators[2].InitialisePercent(LineRecord(true, 97, H + 5, 97, H));

    struct TextPlace {
        CTextBox* box;
        double left, top;
        const char* text;
        int font;
    } texts[] = {
        {&m_n1Legend, 50, 45, "N", 213},
        {&m_n1Unit, 50, 50, "%", 160},
        {&m_egtLegend, 50, 60, "EGT", 213},
        {&m_egtUnit, 50, 65, nullptr, 160},
        {&m_fuelMessage, 75, H + 10, "FUEL LO PR", 213},
        {&m_flapMessage, 75, H + 20, "FLAP OPEN", 213},
        {&m_oilMessage, 75, H + 30, "LOW OIL LEVEL", 213},
        {&m_availMessage, 50, 10, "AVAIL", 213},
    };
    for (const auto& t : texts) {
        t.box->InitialiseBox(BoxRecord(10, 10, t.left, t.top));
        // The EGT unit has no text in the table and gets only a font, since DrawDegreesC supplies
        // its content in Draw.
        if (t.text != nullptr)
            t.box->SetText(t.text, t.font);
        else
            t.box->SetFont(t.font);
    }
    m_generatorArrow.InitialiseBox(BoxRecord(4, 3, 17, 5));
    m_generatorArrow.SetType(0);
}

void CDisplayApu::Draw(const uint8_t* a)
{
    m_title.DrawTitle("APU", true);
    for (SystemLine& l : m_separators)
        l.Draw(White);

    const ApuN1Record n1{FloatAt(a, 8), IntAt(a, 12)};
    if (m_a320)
        m_n1.UpdateA320(n1);
    else
        m_n1.Update(n1);

    const ApuEgtRecord egt{FloatAt(a, 16), IntAt(a, 20), FloatAt(a, 0), IntAt(a, 4)};
    if (m_a320)
        m_a320Egt.Update(egt);
    else
        m_egt.Update(egt);

    if (m_a320)
        m_bleed.UpdateA320(a[67] != 0, FloatAt(a, 24), IntAt(a, 28));
    else
        m_bleed.Update(a[67] != 0, FloatAt(a, 24), IntAt(a, 28));

    // The arrow tests bytes 68 and 61 but not the active byte, so it can appear beside any form
    // that allows both to be set.
    if (a[68] != 0 && a[61] != 0)
        m_generatorArrow.Draw(Green);
    m_generatorForm = ApuGeneratorFormOf(a);
    GeneratorValues v;
    // Each value lies four bytes after the flag that colours it: load 44 after 40, voltage 36
    // after 32, frequency 52 after 48.
    v.load = {FloatAt(a, 44), m_generatorForm.loadColour};
    v.voltage = {FloatAt(a, 36), m_generatorForm.voltageColour};
    v.frequency = {FloatAt(a, 52), m_generatorForm.frequencyColour};
    v.frameColour = White;
    v.titleColour = m_generatorForm.titleColour;
    switch (m_generatorForm.kind) {
    case ApuGeneratorForm::kOff: m_generator.DrawOff(); break;
    case ApuGeneratorForm::kValues: m_generator.DrawValues(v); break;
    case ApuGeneratorForm::kValuesAndTitle:
        m_generator.DrawValues(v);
        // This form arises only when the generator is inactive, so the white here agrees with
        // titleColour.
        m_generator.DrawTitle(White);
        break;
    case ApuGeneratorForm::kTitleOnly: m_generator.DrawTitle(White); break;
    }

    m_n1Legend.SetTextAndDraw("N1", White);
    m_n1Unit.Draw(Cyan);
    m_egtLegend.SetTextAndDraw("EGT", White);
    m_egtUnit.DrawDegreesC(Cyan);

    // The three messages have rows of their own and are tested separately, so they can appear
    // together.
    if (a[66] != 0)
        m_oilMessage.Draw(Amber);
    if (a[65] != 0)
        m_fuelMessage.Draw(Amber);
    if (a[64] != 0)
        m_flapMessage.Draw(Green);
    // This reads the same float as the N1 gauge but ignores its status word. Exactly 95 does not
    // bring up AVAIL.
    if (FloatAt(a, 8) > 95.0f)
        m_availMessage.Draw(Green);
}
