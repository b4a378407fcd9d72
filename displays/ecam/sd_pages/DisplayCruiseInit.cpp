/*
 * Places the items of the CRUISE page and sets their texts, units and number styles. The engine
 * half uses fixed positions, while much of the cabin half is taken from m_cabin, so a page that
 * moves it has to call SetCabinLayout before this runs. The black patch is worked out last because
 * it is measured from the vertical speed dial after that has its box.
 */
#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayCruise.h"

void CDisplayCruise::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 50, 0));
    m_engineTitle.InitialiseBox(BoxRecord(80, 10, 5, 0));
    m_airTitle.InitialiseBox(BoxRecord(80, 10, 5, 45));

    m_legends[kFuelUsed].InitialiseBox(BoxRecord(30, 10, 35, 6));
    m_legends[kFuelUsed].SetTexts("F.USED", "KG");
    m_legends[kOil].InitialiseBox(BoxRecord(30, 10, 35, 20));
    m_legends[kOil].SetTexts("OIL", "QT");
    m_legends[kVib].InitialiseBox(BoxRecord(30, 10, 35, 25));
    m_legends[kVib].SetSingleText("VIB");
    m_legends[kVib].HideDashes();
    const char* rows[3] = {"N1", "N2", "N3"};
    for (int i = 0; i < 3; ++i) {
        m_legends[kN1 + i].InitialiseBox(BoxRecord(30, 10, 35, 30 + 5 * i));
        m_legends[kN1 + i].SetSingleText(rows[i]);
    }

    const SdValueStyle whole{1, 0, 1, 1};
    const SdValueStyle tenths{1, 1, 1, 1};
    for (int e = 0; e < 2; ++e) {
        // With a width of 15 the engine columns are centred on 25 and 75: 17.5 + 7.5 and 67.5 +
        // 7.5. The total below starts at 42.5 and so is centred on 50.
        m_fuelUsed[e].InitialiseBox(BoxRecord(15, 8, 17.5 + 50 * e, 10));
        m_fuelUsed[e].Init(whole);
    }
    m_fuelUsedTotal.InitialiseBox(BoxRecord(15, 8, 42.5, 14));
    m_fuelUsedTotal.Init(whole);
    for (int e = 0; e < 2; ++e) {
        m_oil[e].InitialiseBox(BoxRecord(15, 8, 17.5 + 50 * e, 22));
        m_oil[e].Init(tenths);
    }
    // Numbers 1/2 (N1), 4/5 (N2), 7/8 (N3) of engines 1/2, counted from 1.
    for (int row = 0; row < 3; ++row)
        for (int e = 0; e < 2; ++e) {
            // Each row has three slots but fills two: row 2 with e = 1 gives index 7, the number 8
            // when counted from 1. Draw relies on the same indexes.
            DisplaySdValue& v = m_vibrations[3 * row + e];
            v.InitialiseBox(BoxRecord(15, 10, 17.5 + 50 * e, 33 + 5 * row));
            v.Init(tenths);
        }

    // The labels sit 4 above their values: with the default vsTop of 72 this one is at 68.
    m_cabVsLabel.InitialiseBox(BoxRecord(10, 10, m_cabin.cabinLabelLeft, m_cabin.vsTop - 4));
    m_cabVsLabel.SetText("CAB V/S", SdTextStyle{1, 0, 0, 0});
    m_cabAltLabel.InitialiseBox(BoxRecord(10, 10, m_cabin.cabinLabelLeft, m_cabin.altTop - 4));
    m_cabAltLabel.SetText("CAB ALT", SdTextStyle{1, 0, 0, 0});
    m_cabVs.InitialiseBox(BoxRecord(20, 10, m_cabin.cabinValueLeft, m_cabin.vsTop));
    m_cabVs.SetUnit("FT/MN", SdValueStyle{1, 0, 1, 0});
    m_cabAlt.InitialiseBox(BoxRecord(20, 10, m_cabin.cabinValueLeft, m_cabin.altTop));
    m_cabAlt.SetUnit("FT", SdValueStyle{1, 0, 1, 0});

    // Only the height of this row can be moved through m_cabin; the left positions 50, 65 and 70
    // are fixed.
    m_landingLabel.InitialiseBox(BoxRecord(10, 10, 50, m_cabin.landingTop));
    m_landingLabel.SetText("LDG ELEV", SdTextStyle{1, 1, 0, 0});
    m_modeText.InitialiseBox(BoxRecord(10, 10, 65, m_cabin.landingTop));
    m_modeText.SetText("AUTO", SdTextStyle{1, 1, 0, 0});
    m_landingElevation.InitialiseBox(BoxRecord(20, 10, 70, m_cabin.landingTop));
    m_landingElevation.SetUnit("FT", SdValueStyle{1, 0, 1, 0});

    m_pText.InitialiseBox(BoxRecord(10, 10, m_cabin.pLeft, m_cabin.deltaTop));
    m_pText.SetText("P", SdTextStyle{1, 1, 0, 0});
    m_delta.InitialiseBox(BoxRecord(2, 2, m_cabin.deltaLeft, m_cabin.deltaTop));
    m_delta.SetType(0);
    m_deltaP.InitialiseBox(BoxRecord(20, 10, m_cabin.deltaValueLeft, m_cabin.deltaTop));
    m_deltaP.SetUnit("PSI", SdValueStyle{1, 1, 1, 0});

    m_fuselage.InitialiseBox(BoxRecord(68, 26, 2, 62));
    m_vsArrow.InitialiseBox(BoxRecord(8, 4, m_cabin.arrowLeft, m_cabin.arrowTop));
    m_vsDial.InitialiseBox(BoxRecord(10, 14, m_cabin.dialLeft, m_cabin.dialTop));
    m_vsDial.HideLegends();

    // A black patch over the dial's right edge, from just above its middle down.
    POINT right;
    m_vsDial.GetRightMiddle(&right);
    // Adding 0.5 before the cast rounds to the nearest pixel: a scale of 0.625 gives 62.5 and so
    // 63.
    const int size = static_cast<int>(100.0 * m_scale + 0.5);
    // The patch starts 30 scaled units inside the dial's right edge and runs on past it, and its
    // right and bottom are built from the same size, so it stays square.
    m_blackRect.left = right.x - m_vsDial.ScaleLength(30);
    m_blackRect.top = right.y - m_vsDial.ScaleLength(5);
    m_blackRect.right = m_blackRect.left + size;
    m_blackRect.bottom = m_blackRect.top + size;
}
