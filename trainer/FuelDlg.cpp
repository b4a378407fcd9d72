/*
 * Lets the user set fuel and zero fuel weight with two sliders and shows the ranges, volume and
 * gross weight that follow. OnInitDialog copies the record's values into members, the slider
 * handlers change these copies and refresh the dependent texts, and OnOK writes them to the
 * record's result fields. Weights are held in kilograms throughout and converted only for display.
 * The Show methods that read m_record do not test it, so their callers do.
 */
#include "trainer/FuelDlg.h"

#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/Controls.h"
#include "trainer/KestroResources.h"

namespace {
// Used for the volume text alone: 8300 kg / 0.83 = 10000 litres, shown as 10.0 kilo Litres.
constexpr double kFuelDensity = 0.83; // kg per litre
} // namespace

CFuelDlg::CFuelDlg(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent)
{
    MapNotify(1017, NM_RELEASEDCAPTURE, &CFuelDlg::OnFuelSlider);
    MapNotify(1016, NM_RELEASEDCAPTURE, &CFuelDlg::OnZfwSlider);
    MapCommand(1031, &CFuelDlg::OnFuelFreeze);
}

// A second route to the slider handlers beside the mapped notifications. When both arrive for one
// movement, the second finds the position unchanged and returns.
void CFuelDlg::OnHScroll(UINT code, UINT, CWnd* scrollBar)
{
    if (code != TB_ENDTRACK || !scrollBar)
        return;
    if (scrollBar->GetDlgCtrlID() == 1017)
        OnFuelSlider(nullptr, nullptr);
    else if (scrollBar->GetDlgCtrlID() == 1016)
        OnZfwSlider(nullptr, nullptr);
}

// Without a record the value is returned in kilograms.
double CFuelDlg::ToDisplayUnits(double kilograms) const
{
    return m_record && !m_record->kilograms ? kilograms * kPoundsPerKilogram : kilograms;
}

BOOL CFuelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_record)
        return TRUE;
    m_fuel = m_record->fuelOnBoard;
    m_zeroFuelWeight = m_record->zeroFuelWeight;
    m_zfwMinimum = m_record->zeroFuelWeightMinimum;
    m_zfwMaximum = m_record->zeroFuelWeightMaximum;
    ShowFuel();
    ShowZeroFuelWeight();
    if (CSliderCtrl* fuel = dynamic_cast<CSliderCtrl*>(GetDlgItem(1017))) {
        fuel->SetRange(0, 100);
        // The cast drops the fraction: 5190 of 20000 kg is 25.95 and gives position 25.
        // Remembering the position keeps the exact 5190 kg until the slider is really moved,
        // instead of rounding it to 5000.
        m_fuelPosition = static_cast<int>(m_fuel / m_record->maximumFuel * 100.0);
        fuel->SetPos(m_fuelPosition);
    }
    if (CSliderCtrl* zfw = dynamic_cast<CSliderCtrl*>(GetDlgItem(1016))) {
        zfw->SetRange(0, 100);
        // The slider spans minimum to maximum, not zero to maximum: 45000 kg between 40000 and
        // 60000 is position 25.
        m_zfwPosition = static_cast<int>((m_zeroFuelWeight - m_zfwMinimum) / (m_zfwMaximum - m_zfwMinimum) * 100.0);
        zfw->SetPos(m_zfwPosition);
    }
    ShowRanges();
    ShowVolume();
    ShowGrossWeight();
    // The weight and balance computer's centre of gravity, in percent of the mean aerodynamic chord.
    char cg[32];
    FormatText(cg, sizeof cg, "%4.1f %%MAC", m_record->centreOfGravity);
    SetDlgItemText(1024, cg);
    CheckDlgButton(1031, m_record->fuelFreeze ? 1 : 0);
    return TRUE;
}

void CFuelDlg::ShowFuel()
{
    char text[64];
    FormatText(text, sizeof text, "%5.1f Tons", ToDisplayUnits(m_fuel / 1000.0));
    SetDlgItemText(1018, text);
}

void CFuelDlg::ShowZeroFuelWeight()
{
    char text[64];
    FormatText(text, sizeof text, "%5.1f Tons", ToDisplayUnits(m_zeroFuelWeight / 1000.0));
    SetDlgItemText(1030, text);
}

// The distance is in metres: 200 m per kg with 5000 kg gives 1000000 m, shown as 1000 km and, with
// the fraction cut off, 539 nm. The route distance does not depend on the fuel.
void CFuelDlg::ShowRanges()
{
    const double distance = m_record->rangePerKilogram * m_fuel;
    char text[64];
    FormatText(text, sizeof text, "%d nm", static_cast<int>(distance * kNauticalMilesPerMetre));
    SetDlgItemText(1021, text);
    FormatText(text, sizeof text, "%d km", static_cast<int>(distance / 1000.0));
    SetDlgItemText(1020, text);
    FormatText(text, sizeof text, "%d nm", static_cast<int>(m_record->routeDistance * kNauticalMilesPerMetre));
    SetDlgItemText(1023, text);
}

void CFuelDlg::ShowVolume()
{
    char text[64];
    FormatText(text, sizeof text, "%4.1f kilo Litres", m_fuel / kFuelDensity / 1000.0);
    SetDlgItemText(1019, text);
}

void CFuelDlg::ShowGrossWeight()
{
    const double gross = m_fuel + m_zeroFuelWeight;
    char text[64];
    FormatText(text, sizeof text, "%4.1f Tons", ToDisplayUnits(gross) / 1000.0);
    SetDlgItemText(1026, text);
    // Compared in kilograms whatever the display unit; a gross weight exactly at the maximum gives
    // no warning.
    SetDlgItemText(1028, gross > m_record->maximumRampWeight ? "Above Max Ramp Weight" : " ");
    char zfw[64];
    // The zero fuel weight is copied from the text of control 1030, so ShowZeroFuelWeight has to
    // run before this method.
    GetDlgItemText(1030, zfw, sizeof zfw);
    SetDlgItemText(1025, zfw);
}

void CFuelDlg::OnFuelSlider(NMHDR*, LRESULT*)
{
    if (!m_record)
        return;
    const CSliderCtrl* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(1017));
    const int position = slider ? slider->GetPos() : 0;
    if (position == m_fuelPosition)
        return;
    m_fuelPosition = position;
    // Dividing by 100.0 keeps the fraction that integer division would lose: position 25 of 20000
    // kg gives 5000 kg.
    m_fuel = position / 100.0 * m_record->maximumFuel;
    ShowFuel();
    ShowRanges();
    ShowVolume();
    ShowGrossWeight();
}

void CFuelDlg::OnZfwSlider(NMHDR*, LRESULT*)
{
    if (!m_record)
        return;
    const CSliderCtrl* slider = dynamic_cast<CSliderCtrl*>(GetDlgItem(1016));
    const int position = slider ? slider->GetPos() : 0;
    if (position == m_zfwPosition)
        return;
    m_zfwPosition = position;
    // The inverse of the formula in OnInitDialog: position 25 between 40000 and 60000 kg gives
    // 45000 kg, held within the two limits.
    m_zeroFuelWeight =
        LimitValue(m_zfwMinimum, m_zfwMinimum + (m_zfwMaximum - m_zfwMinimum) * position / 100.0, m_zfwMaximum);
    ShowZeroFuelWeight();
    ShowGrossWeight();
}

// Changes the record at once, so unlike the weights the freeze does not wait for OK.
void CFuelDlg::OnFuelFreeze()
{
    if (!m_record)
        return;
    m_record->fuelFreeze = !m_record->fuelFreeze;
    CheckDlgButton(1031, m_record->fuelFreeze ? 1 : 0);
}

void CFuelDlg::OnOK()
{
    if (m_record) {
        // The results have fields of their own; the fuel and weight the dialog started from stay
        // in the record.
        m_record->resultFuelOnBoard = m_fuel;
        m_record->resultZeroFuelWeight = m_zeroFuelWeight;
    }
    EndDialog(IDOK);
}
