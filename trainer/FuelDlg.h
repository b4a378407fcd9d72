// The fuel-and-weight dialog: fuel on board and zero-fuel weight by slider,
// with the fuel volume, the approximate range, the gross weight and the fuel
// freeze.
#pragma once

#include <string>

#include "foundation/SimBlock.h"
#include "platform/Dialog.h"

// Lent by the main dialog: what the dialog shows and, on OK, the results.
struct WeightsRecord {
    double resultZeroFuelWeight = 0.0; // kg
    double zeroFuelWeight = 0.0;       // kg
    double resultFuelOnBoard = 0.0;    // kg
    double fuelOnBoard = 0.0;          // kg
    double routeDistance = 0.0;        // m
    double centreOfGravity = 0.0;
    double maximumFuel = 19087.0;                 // kg
    double rangePerKilogram = 319.3717277486911;  // m
    double zeroFuelWeightMinimum = 42600.0;       // kg
    double zeroFuelWeightMaximum = 73500.0;       // kg
    double maximumRampWeight = 89357.69688387058; // kg (197000 lb)
    SimBlock* sim = nullptr;
    bool fuelFreeze = false;
    bool kilograms = true;
};

class CFuelDlg : public CDialog {
public:
    static constexpr UINT IDD = 146;

    explicit CFuelDlg(CWnd* parent = nullptr);
    void SetRecord(WeightsRecord* record) { m_record = record; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFuelSlider(NMHDR* header, LRESULT* result);
    void OnZfwSlider(NMHDR* header, LRESULT* result);
    // A slider moved with the keyboard ends its move here, as one let go with the mouse.
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar) override;
    void OnFuelFreeze();

    double GetFuel() const { return m_fuel; }
    double GetZeroFuelWeight() const { return m_zeroFuelWeight; }

private:
    double ToDisplayUnits(double kilograms) const;
    void ShowFuel();
    void ShowZeroFuelWeight();
    void ShowRanges();
    void ShowVolume();
    void ShowGrossWeight();

    WeightsRecord* m_record = nullptr;
    double m_fuel = 0.0;
    double m_zeroFuelWeight = 0.0;
    double m_zfwMinimum = 42600.0;
    double m_zfwMaximum = 73500.0;
    // The slider positions that stand for the values shown: a slider let go
    // where it stood (a click on its handle) changes nothing, for a position
    // holds only whole percent of the range.
    int m_fuelPosition = -1;
    int m_zfwPosition = -1;
};
