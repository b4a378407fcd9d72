/*
 * Draws the engine section of the A320 E/WD from one output record per step. Initialise places the
 * gauges of all layouts once, and Update then picks the layout by engine type, draws only its
 * gauges and works out whether the engines are at idle. The record helpers turn raw values into
 * gauge records, replacing those that cannot be shown. The messages come last, with ALPHA FLOOR
 * taking precedence over IDLE.
 */
#include "displays/ecam/ewd/A320EngDisplay.h"

#include <cmath>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

namespace {
constexpr double kEngine1 = 12.0;
constexpr double kEngine2 = 48.0;
constexpr double kCentre = 30.0;
} // namespace

void A320EngDisplay::Initialise(const DisplayHeadInitRecord& r)
{
    SetUpScreen(r);
    const double columns[2] = {kEngine1, kEngine2};
    // Subtracting half the item's width centres it on its engine's column: a width of 20 on column
    // 12 starts at 2.
    for (int i = 0; i < 2; ++i)
        Place(r, m_primaryN1[i], 20, 20, columns[i] - 10, 5);
    for (int i = 0; i < 2; ++i) {
        m_secondaryN1[i].SetA320Style();
        Place(r, m_secondaryN1[i], 20, 20, columns[i] - 10, 40);
    }
    Place(r, m_n1Centre, 100, 100, kCentre - 50, 0);
    m_eprCentre.SetEprLayout();
    Place(r, m_eprCentre, 100, 100, kCentre - 50, 0);
    for (int i = 0; i < 2; ++i)
        Place(r, m_n1EngineEgt[i], 20, 20, columns[i] - 10, 24);
    for (int i = 0; i < 2; ++i) {
        m_eprEngineEgt[i].SetA320Style();
        Place(r, m_eprEngineEgt[i], 20, 20, columns[i] - 10, 22);
    }
    for (int i = 0; i < 2; ++i)
        Place(r, m_n2[i], 10, 10, columns[i] - 5, 62);
    for (int i = 0; i < 2; ++i)
        Place(r, m_eprDial[i], 20, 20, columns[i] - 10, 2);
    const double labelled[2] = {8.0, 92.0};
    for (int i = 0; i < 2; ++i)
        Place(r, m_labelledN2[i], 10, 10, labelled[i] - 5, 48);
    // The message anchors take their x from the EPR centre, which must be placed before this call.
    // At scale 1 IDLE lies 40 pixels below the top of the head and ALPHA FLOOR 15 above that, at
    // 25.
    POINT top{};
    m_eprCentre.GetTopCentre(&top);
    m_idle = POINT{top.x, r.top + static_cast<int>(40 * r.scale)};
    m_alphaFloor = POINT{top.x, m_idle.y - static_cast<int>(15 * r.scale)};
    m_epr = false;
    m_initialised = true;
}

// Reads m_epr, so Update sets that flag for the current engine type before it asks for any N1
// record.
N1GaugeRecord A320EngDisplay::N1Record(const EwdOutputRecord& e, int i, bool availAllowed) const
{
    // With both engines in N1 mode the gauges show as on an N1 engine.
    return MakeN1Record(e, i, availAllowed, m_epr && !e.bothN1Mode);
}

EprDialRecord A320EngDisplay::EprRecord(const EwdOutputRecord& e, int i)
{
    EprDialRecord r;
    r.epr = e.epr[i].value;
    r.status = e.epr[i].status;
    // The command and the limit count only with status 0. Otherwise the target falls back to 0.0
    // and the maximum to -1.0, the same values that wild numbers get below.
    r.target = e.thrustCommand[i].status == 0 ? e.thrustCommand[i].value : 0.0;
    r.maximum = e.thrustLimitStatus == 0 ? e.thrustLimit : -1.0;
    r.transient = e.eprTransient[i];
    r.available = e.engineAvail[i];
    r.reverserUnlocked = e.reverserUnlocked[i];
    r.reverserDeployed = e.reverserActive[i];
    // The dial takes its values as they come: wild ones show as not available.
    if (!std::isfinite(r.epr) || std::fabs(r.epr) > 1.0e7f)
        r.status = 1;
    if (!std::isfinite(r.target) || std::fabs(r.target) > 1.0e7)
        r.target = 0.0;
    if (!std::isfinite(r.maximum) || std::fabs(r.maximum) > 1.0e7)
        r.maximum = -1.0;
    if (!std::isfinite(r.transient) || std::fabs(r.transient) > 1.0e7)
        r.transient = 0.0;
    return r;
}

// Idle needs both engines below the threshold plus one and both burning fuel. With a threshold of
// 23.0, N1 values of 23.5 and 23.8 pass at a flow of 300, while a stopped engine with no flow
// fails. A NaN fails its comparison, so it never counts as idle.
bool A320EngDisplay::N1Idle(const EwdOutputRecord& e, double threshold)
{
    const double limit = threshold + 1.0;
    return e.n1[0].value < limit && e.n1[1].value < limit && e.fuelFlow[0].value > 10.0f && e.fuelFlow[1].value > 10.0f;
}

void A320EngDisplay::Update(const EwdOutputRecord& e)
{
    if (!m_initialised || m_canvas == nullptr)
        return;
    // Pairs the N2 value with its status. A NaN, an infinity or a magnitude of 1.0e7 or more
    // becomes 0.0 with status 1, so the readouts are never handed a wild number.
    auto n2 = [&e](int i) {
        const float v = e.n2[i].value;
        return std::isfinite(v) && std::fabs(v) < 1.0e7f ? std::pair{v, e.n2[i].status} : std::pair{0.0f, 1};
    };
    bool idle = false;
    switch (e.engineType) {
    case 5: // N1-rated engines
        m_epr = false;
        m_n1Centre.DrawFrame();
        for (int i = 0; i < 2; ++i)
            m_primaryN1[i].DrawA320(N1Record(e, i, true));
        for (int i = 0; i < 2; ++i)
            m_n1EngineEgt[i].Draw(EgtRecord(e, i));
        for (int i = 0; i < 2; ++i)
            m_n2[i].DrawValueA320(n2(i).first, n2(i).second);
        idle = N1Idle(e, 23.0);
        break;
    case 6: // EPR-rated, N2 in a labelled readout
        // Set before the N1 records are built below, since N1Record passes it on.
        m_epr = true;
        m_eprCentre.DrawFrame();
        for (int i = 0; i < 2; ++i)
            m_eprDial[i].DrawA320(EprRecord(e, i));
        for (int i = 0; i < 2; ++i)
            m_secondaryN1[i].DrawA320(N1Record(e, i, false));
        for (int i = 0; i < 2; ++i)
            m_eprEngineEgt[i].Draw(EgtRecord(e, i));
        for (int i = 0; i < 2; ++i)
            m_labelledN2[i].Draw(n2(i).first, n2(i).second, "N2");
        idle = N1Idle(e, 22.0);
        break;
    // Every type other than 5 and 6 gets this EPR layout. Its idle state comes straight from the
    // record instead of from N1 and fuel flow.
    default:
        m_epr = true;
        m_eprCentre.DrawWithN2();
        for (int i = 0; i < 2; ++i)
            m_eprDial[i].DrawA320(EprRecord(e, i));
        for (int i = 0; i < 2; ++i)
            m_eprEngineEgt[i].Draw(EgtRecord(e, i));
        for (int i = 0; i < 2; ++i)
            m_secondaryN1[i].DrawA320(N1Record(e, i, false));
        for (int i = 0; i < 2; ++i)
            m_n2[i].DrawValueA320(n2(i).first, n2(i).second);
        idle = e.idle != 0;
        break;
    }
    DrawMessages(e, idle);
}

void A320EngDisplay::DrawMessages(const EwdOutputRecord& e, bool idle)
{
    DisplayTextRecord t;
    t.background = Black;
    t.lineColour = White;
    t.flags = DRF_CENTRE | DRF_FONT160;
    // Returning here keeps IDLE off the screen while alpha floor is active, and IdleShown is not
    // called in those steps.
    if (e.alphaFloor) {
        t.x = m_alphaFloor.x;
        t.y = m_alphaFloor.y;
        t.text = "ALPHA FLOOR";
        t.colour = Amber;
        m_canvas->DrawTextRecord(&t);
        return;
    }
    if (!IdleShown(idle))
        return;
    t.x = m_idle.x;
    t.y = m_idle.y;
    t.text = "IDLE";
    t.colour = Green;
    m_canvas->DrawTextRecord(&t);
}
