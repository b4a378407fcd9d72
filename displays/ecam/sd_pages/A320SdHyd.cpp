/*
 * Places and paints a status page for three hydraulic systems. Layout fixes positions once the
 * page size is known, and Draw then reads one record and repaints from it. Indexes 0, 1 and 2 mean
 * green, blue and yellow in the columns, pressures, names and system arrows alike, so the arrays
 * must stay in step. The static helpers turn raw record values into the shown pressure and the PTU
 * symbol state without touching the page.
 */
#include "displays/ecam/sd_pages/A320SdHyd.h"

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

namespace {

// Triangle types: outline even, filled odd.
constexpr int kUpOutline = 0;
constexpr int kUpFilled = 1;
constexpr int kLeftOutline = 4;
constexpr int kLeftFilled = 5;
constexpr int kRightOutline = 6;
constexpr int kRightFilled = 7;

constexpr uint16_t kLabelStyle = DRF_CENTRE | DRF_FONT213;

constexpr const char* kNames[3] = {"GREEN", "BLUE", "YELLOW"};

} // namespace

CA320SdHyd::CA320SdHyd()
    : SdPage("%Z% Zelk-P-0023 Zelk-P-0023-1000 Hyd.cpp $Revision: 1.1 $ ",
             "%Z% Zelk-P-0023 Zelk-P-0023-1000 Init.cpp $Revision: 1.2 $ ",
             "%Z% Zelk-P-0023 Zelk-P-0023-1000 Update.cpp $Revision: 1.2 $ ")
{}

// Rounds to the nearest ten by adding a half and truncating. For 206 bar, psi is about 2987.8, so
// 299.28 truncates to 299 and 2990 is shown.
int CA320SdHyd::ShownPressure(float bar)
{
    // The test below is written as a negated range so that NaN, which fails both comparisons, also
    // returns 0.
    const float psi = bar * kPsiPerBar;
    // Values no int can hold show as 0 rather than overflowing.
    if (!(psi > -1.0e8f && psi < 1.0e8f))
        return 0;
    const int n = static_cast<int>(psi / 10.0f + 0.5f) * 10;
    // The cut-off applies after rounding: 14.5 psi rounds to 10 and shows 0, while 15 psi rounds
    // to 20 and stays. Negative pressures end here as 0 too.
    return n < 20 ? 0 : n;
}

// The order of the tests is the priority: a driving flag wins even when the PTU is flagged
// unavailable, and right wins over left if both are set. State 1 is what remains, available but
// driving neither way.
int CA320SdHyd::PtuState(const SdA320HydData& d)
{
    if (d.ptuDrivingRight != 0)
        return 2;
    if (d.ptuDrivingLeft != 0)
        return 3;
    if (d.ptuAvailable == 0)
        return 4;
    return 1;
}

void CA320SdHyd::Layout()
{
    // The PTU symbol is placed before the columns because its left middle point supplies the
    // height at which the outer columns split.
    m_title.InitialiseBox(BoxRecord(100, 10, 27, 0));
    m_ptu.InitialiseBox(BoxRecord(69.3, 4, 12.9, 25));
    POINT ptuLeft{};
    m_ptu.GetLeftMiddle(&ptuLeft);

    static constexpr double kColumnLeft[3] = {5, 40, 75};
    for (int i = 0; i < 3; ++i) {
        // Only the middle column takes the lowered system box, and it gets no split height. Both
        // settings are made before InitialiseBox.
        m_columns[i].LowerSystemBox(i == 1);
        if (i != 1)
            m_columns[i].SetSplitY(ptuLeft.y);
        m_columns[i].InitialiseBox(BoxRecord(15, 70, kColumnLeft[i], 14));
    }
    static constexpr double kValueLeft[3] = {7.5, 42, 76.5};
    for (int i = 0; i < 3; ++i) {
        m_pressures[i].InitialiseBox(BoxRecord(10, 10, kValueLeft[i], 18));
        m_pressures[i].Init(SdValueStyle{0, 0, 1, 1});
    }
    // The names sit a scaled 60 units above the column tops. The points are fetched afresh from
    // the columns, so running Layout again does not raise them further.
    const int raise = m_columns[0].ScaleLength(60);
    for (int i = 0; i < 3; ++i) {
        m_columns[i].GetTopCentre(&m_namePoints[i]);
        m_namePoints[i].y -= raise;
    }
    static constexpr double kPsiLeft[2] = {33, 66};
    for (int i = 0; i < 2; ++i) {
        m_psi[i].InitialiseBox(BoxRecord(2, 2, kPsiLeft[i], 18.5));
        m_psi[i].SetText("PSI", SdTextStyle{0, 1, 0, 0});
    }
    m_engines[0].InitialiseBox(BoxRecord(2, 2, 18, 53));
    m_engines[1].InitialiseBox(BoxRecord(2, 2, 78, 53));
    m_blueElec.InitialiseBox(BoxRecord(2, 2, 59, 42));
    m_blueOverheat.InitialiseBox(BoxRecord(2, 2, 59, 46));
    m_yellowElec.InitialiseBox(BoxRecord(2, 2, 94, 39));
    m_yellowOverheat.InitialiseBox(BoxRecord(2, 2, 94, 43));
    m_rat.InitialiseBox(BoxRecord(2, 2, 34, 39));
    m_yellowPumpArrow.InitialiseBox(BoxRecord(4, 4, 84, 39));
    m_yellowPumpArrow.SetType(kLeftOutline);
    m_ratArrow.InitialiseBox(BoxRecord(4, 4, 42.5, 39));
    m_ratArrow.SetType(kRightOutline);
    static constexpr double kArrowLeft[3] = {10.5, 45.5, 80.5};
    for (int i = 0; i < 3; ++i)
        m_systemArrows[i].InitialiseBox(BoxRecord(4, 4, kArrowLeft[i], 10.2));
}

void CA320SdHyd::Draw(const uint8_t* a)
{
    m_title.DrawTitle("HYD", true);
    // The three systems are read from this one record, so a pressure, its name colour and its
    // arrow agree within an update.
    const SdA320HydData d = RecordAt<SdA320HydData>(a, 0);
    const HydSysLineRecord* systems = d.systems;
    m_columns[0].UpdateA320(systems[0], true);
    m_columns[1].UpdateA320(systems[1], false);
    m_columns[2].UpdateA320(systems[2], true);

    for (int i = 0; i < 3; ++i)
        m_pressures[i].Update(static_cast<float>(ShownPressure(systems[i].pressureBar)), systems[i].pressureStatus);

    // The names are the one item here drawn straight on the canvas, hence the null test; the other
    // items draw through their own objects.
    if (m_canvas != nullptr)
        for (int i = 0; i < 3; ++i)
            m_canvas->DrawTextCentre(&m_namePoints[i], kNames[i], Black, systems[i].pressureNormal ? White : Amber,
                                     BaseDisplay::FontLarge);
    m_psi[0].Draw(Cyan);
    m_psi[1].Draw(Cyan);

    m_engines[0].DrawString("1", kLabelStyle, d.engineRunning[0] != 0 ? White : Amber);
    m_engines[1].DrawString("2", kLabelStyle, d.engineRunning[1] != 0 ? White : Amber);

    DrawElecPump(d.blueElecPump, m_blueElec, m_blueOverheat);
    DrawElecPump(d.yellowElecPump, m_yellowElec, m_yellowOverheat);
    // Filled or outline tells whether the pump runs; colour tells about pressure only while it
    // does. A stopped pump gives a white outline whatever the pressure.
    if (systems[kSdHydYellow].elecPumpRunning) {
        m_yellowPumpArrow.SetType(kLeftFilled);
        m_yellowPumpArrow.Draw(systems[kSdHydYellow].pressureNormal ? Green : Amber);
    } else {
        m_yellowPumpArrow.SetType(kLeftOutline);
        m_yellowPumpArrow.Draw(White);
    }

    m_rat.DrawString("RAT", kLabelStyle, White);
    // Deployed takes precedence over stowed. With neither flag set no arrow is drawn, and the RAT
    // label stands alone.
    if (d.ratDeployed != 0) {
        m_ratArrow.SetType(kRightFilled);
        m_ratArrow.Draw(d.ratAbnormal != 0 ? Amber : Green);
    } else if (d.ratStowed != 0) {
        m_ratArrow.SetType(kRightOutline);
        m_ratArrow.Draw(White);
    }

    for (int i = 0; i < 3; ++i) {
        m_systemArrows[i].SetType(systems[i].pressureNormal ? kUpFilled : kUpOutline);
        m_systemArrows[i].Draw(systems[i].pressureNormal ? Green : Amber);
    }

    m_ptu.Draw(PtuState(d));
}

// ELEC is white only for a normal pump that is not hot. OVHT joins an amber ELEC when the pump is
// normal but hot; a pump that is not normal shows amber ELEC alone, whatever its overheat flag.
void CA320SdHyd::DrawElecPump(const SdA320HydElecPump& pump, SdText& elec, SdText& overheat)
{
    const bool normal = pump.normal != 0;
    const bool hot = pump.overheat != 0;
    elec.DrawString("ELEC", kLabelStyle, normal && !hot ? White : Amber);
    if (normal && hot)
        overheat.DrawString("OVHT", kLabelStyle, Amber);
}
