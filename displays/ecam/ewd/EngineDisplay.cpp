/*
 * Lays out and draws an engine page in two forms, one led by EPR gauges and one by N1 gauges.
 * Initialise places the items of both forms, so the engine type may change from one frame to the
 * next without a new layout. Update picks the form from the record and runs its drawing sequence,
 * which feeds the gauges and then adds limit, fuel, flap and idle texts at anchors stored by
 * Initialise. Values that can't be drawn are replaced before they reach most items, or left to
 * gauges that check them themselves.
 */
#include "displays/ecam/ewd/EngineDisplay.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/ewd/A320EwdValues.h"
#include "displays/ecam/ewd/FlapSlatRecord.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {
constexpr uint16_t kCentre213 = DRF_CENTRE | DRF_FONT213;
constexpr uint16_t kCentre160 = DRF_CENTRE | DRF_FONT160;

// A value from the shared block that cannot be drawn shows as not available.
DisplayValue Checked(const DisplayValue& v)
{
    // Status 1 is the same invalid state that the EGT dial falls back to; the value becomes 0 so
    // that nothing unusable is passed on.
    return IsDrawableValue(v.value) ? v : DisplayValue{0.0f, 1};
}

float CheckedOr(float v, float fallback)
{
    return IsDrawableValue(v) ? v : fallback;
}
} // namespace

void EngineDisplay::Initialise(const DisplayHeadInitRecord& r)
{
    SetUpScreen(r);
    // Pairs: the left item centred on the first centre, the right one on the second.
    auto pair = [&r](auto* items, double size, double left, double right, double top) {
        // The percentages given are centres, while Place wants the left edge: size 20 centred on
        // 25 starts at 15 and ends at 35.
        Place(r, items[0], size, size, left - size / 2, top);
        Place(r, items[1], size, size, right - size / 2, top);
    };
    pair(m_n1EngineN1, 20, 25, 75, 5);
    pair(m_eprEngineN1, 20, 30, 70, 40);
    Place(r, m_n1Centre, 100, 100, 0, 0);
    // Comes before the item is placed and drawn, as the column's setter requires; m_n1Centre keeps
    // the default layout.
    m_eprCentre.SetEprLayout();
    Place(r, m_eprCentre, 100, 100, 0, 0);
    pair(m_n1EngineEgt, 20, 25, 75, 26);
    pair(m_eprEngineEgt, 20, 30, 70, 26);
    Place(r, m_flapSlat, 42, 12, 55, 58);
    pair(m_n2, 10, 25, 75, 43);
    pair(m_ff, 10, 25, 75, 50);
    pair(m_eprDial, 20, 30, 70, 5);
    pair(m_n3, 10, 8, 92, 48);
    pair(m_labelledN2, 10, 8, 92, 48);
    pair(m_eprFf, 10, 10, 90, 30);

    auto at = [&r](int x, int y) {
        // Anchors are in layout units multiplied by the screen's scale and cut to whole pixels
        // before the screen origin is added: x 740 at scale 0.5 lands 370 pixels right of the left
        // edge.
        return POINT{r.left + static_cast<int>(r.scale * x), r.top + static_cast<int>(r.scale * y)};
    };
    // From here on this local type hides the inherited Place function, so items have to be placed
    // above it.
    struct Place {
        Anchor anchor;
        int x, y;
    };
    // Each anchor except IdleText needs an entry; one left out would keep its zero position in the
    // screen's corner.
    static constexpr Place kPlaces[] = {
        {N1LimitText, 740, 10},      {N1LimitValue, 740, 40},
        {N1LimitPercent, 790, 45},   {N1Temperature, 740, 75},
        {N1Celsius, 760, 80},        {EprLimitText, 740, 40},
        {EprLimitValue, 740, 70},    {EprLimitPercent, 773, 70},
        {EprTemperature, 740, 105},  {EprCelsius, 760, 105},
        {ModeFrameTopLeft, 690, 15}, {ModeFrameBottomRight, 792, 135},
        {ModeBlankTopLeft, 688, 45}, {ModeBlankBottomRight, 797, 115},
        {ModeText, 740, 18},         {FobLabel, 10, 510},
        {FobValue, 100, 510},        {FobUnit, 210, 510},
        {AlphaFloorText, 2, 10},
    };
    for (const Place& p : kPlaces)
        m_anchors[p.anchor] = at(p.x, p.y);
    // Centred on the real rectangle, not on a layout x, so it stays in the middle whatever the
    // ratio of width to scale.
    m_anchors[IdleText] = POINT{(r.right - r.left) / 2 + r.left, at(0, 40).y};
    m_initialised = true;
}

void EngineDisplay::DrawText(Anchor at, const char* text, COLORREF colour, uint16_t flags)
{
    DisplayTextRecord t;
    t.x = m_anchors[at].x;
    t.y = m_anchors[at].y;
    t.text = text;
    t.background = Black;
    t.colour = colour;
    t.flags = flags;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
}

N1GaugeRecord EngineDisplay::N1Record(const EwdOutputRecord& e, int i, bool availAllowed) const
{
    return MakeN1Record(e, i, availAllowed, m_epr);
}

EprDialRecord EngineDisplay::EprRecord(const EwdOutputRecord& e, int i)
{
    const DisplayValue epr = Checked(e.epr[i]);
    EprDialRecord r;
    r.epr = epr.value;
    r.status = epr.status;
    // A command with a nonzero status, or one that can't be drawn, becomes target 0.
    r.target = e.thrustCommand[i].status == 0 ? CheckedOr(e.thrustCommand[i].value, 0.0f) : 0.0;
    // The fallback here is -1, not 0 as for the target and the transient, so a missing maximum
    // differs from a zero one.
    r.maximum = CheckedOr(e.n1Max, -1.0f);
    r.transient = CheckedOr(e.eprTransient[i], 0.0f);
    r.available = e.engineAvail[i];
    return r;
}

void EngineDisplay::Update(const EwdOutputRecord& e)
{
    if (!m_initialised || m_canvas == nullptr)
        return;
    switch (e.engineType) {
    case 0:
        // Set before the sequence runs, because N1Record passes m_epr on to the N1 gauges, whose
        // readout box depends on it.
        m_epr = true;
        // Engine type 0 shows N3 in the lower outer positions; type 2 shows N2 there, in items
        // placed on the same spots.
        DrawEprSequence(e, true);
        break;
    case 2:
        m_epr = true;
        DrawEprSequence(e, false);
        break;
    default:
        m_epr = false;
        DrawN1Sequence(e);
        break;
    }
}

void EngineDisplay::DrawN1Sequence(const EwdOutputRecord& e)
{
    m_n1Centre.DrawFrame();
    for (int i = 0; i < 2; ++i)
        m_n1EngineN1[i].Draw(N1Record(e, i, true));
    for (int i = 0; i < 2; ++i)
        m_n1EngineEgt[i].Draw(EgtRecord(e, i));
    DrawFlapSlat(e);
    for (int i = 0; i < 2; ++i) {
        const DisplayValue n2 = Checked(e.n2[i]);
        m_n2[i].DrawValue(n2.value, n2.status);
    }
    for (int i = 0; i < 2; ++i) {
        const DisplayValue ff = Checked(e.fuelFlow[i]);
        m_ff[i].Draw(ff.value, ff.status);
    }
    DrawN1Limit(e);
    DrawFuelOnBoard(e);
    DrawIdle(e);
    if (e.alphaFloor)
        DrawText(AlphaFloorText, "ALPHA FLOOR", Amber, DRF_FONT160);
}

void EngineDisplay::DrawEprSequence(const EwdOutputRecord& e, bool n3)
{
    m_eprCentre.DrawFrame();
    for (int i = 0; i < 2; ++i)
        m_eprDial[i].Draw(EprRecord(e, i));
    for (int i = 0; i < 2; ++i)
        m_eprEngineN1[i].Draw(N1Record(e, i, false));
    for (int i = 0; i < 2; ++i)
        m_eprEngineEgt[i].Draw(EgtRecord(e, i));
    for (int i = 0; i < 2; ++i) {
        if (n3) {
            const DisplayValue v = Checked(e.param73[i]);
            m_n3[i].DrawN3(v.value, v.status);
        } else {
            const DisplayValue v = Checked(e.n2[i]);
            m_labelledN2[i].Draw(v.value, v.status, "N2");
        }
    }
    for (int i = 0; i < 2; ++i) {
        const DisplayValue ff = Checked(e.fuelFlow[i]);
        m_eprFf[i].Draw(ff.value, ff.status);
    }
    DrawEprLimit(e);
    DrawFuelOnBoard(e);
    DrawFlapSlat(e);
    DrawIdle(e);
    if (e.alphaFloor)
        DrawText(AlphaFloorText, "ALPHA FLOOR", Amber, DRF_FONT160);
}

void EngineDisplay::DrawFlapSlat(const EwdOutputRecord& e)
{
    m_flapSlat.Draw(MakeFlapSlatRecord(e, GetSlowFlash() ? 1 : 0));
}

void EngineDisplay::DrawN1Limit(const EwdOutputRecord& e)
{
    // A limit value that cannot be drawn counts as a limit not available.
    if (e.thrustLimitStatus != 0 || !IsDrawableValue(e.thrustLimit))
        return;
    // One byte longer than the record's field, leaving room for a terminator when the text fills
    // the field completely.
    char mode[sizeof e.thrustLimitText + 1];
    CopyTextCount(mode, e.thrustLimitText, sizeof e.thrustLimitText);
    DrawText(N1LimitText, mode, Cyan, kCentre213);
    DisplayValueRecord v;
    v.x = m_anchors[N1LimitValue].x;
    v.y = m_anchors[N1LimitValue].y;
    v.value = e.thrustLimit;
    // A plain 0 is enough, as the status was already tested on entry.
    v.state = 0;
    v.background = Black;
    v.flags = kCentre213 | DRF_TENTHS;
    v.lineColour = White;
    m_canvas->DrawValueRecord(&v);
    DrawText(N1LimitPercent, "%", Cyan, DRF_FONT160);
    if (e.flexShown)
        DrawTemperature(e, N1Temperature, N1Celsius);
}

void EngineDisplay::DrawEprLimit(const EwdOutputRecord& e)
{
    const bool n1Mode = e.bothN1Mode != 0;
    if (n1Mode) {
        const RECT frame{m_anchors[ModeFrameTopLeft].x, m_anchors[ModeFrameTopLeft].y,
                         m_anchors[ModeFrameBottomRight].x, m_anchors[ModeFrameBottomRight].y};
        const RECT blank{m_anchors[ModeBlankTopLeft].x, m_anchors[ModeBlankTopLeft].y,
                         m_anchors[ModeBlankBottomRight].x, m_anchors[ModeBlankBottomRight].y};
        m_canvas->DrawRect(&frame, 1, White);
        // Wipes the middle of the frame's sides: the frame runs from y 15 to 135 and the blank
        // from 45 to 115, slightly wider on both sides, so only bracket-like ends remain. It must
        // come before the limit texts, whose anchors lie partly inside the blanked area.
        m_canvas->DrawSolidRect(&blank, Black);
        DrawText(ModeText, "N1 MODE", White, kCentre160);
    }
    // Tested only after the mode frame, so "N1 MODE" shows even when there is no limit to go with
    // it.
    if (e.thrustLimitStatus != 0 || !IsDrawableValue(e.thrustLimit))
        return;
    char mode[sizeof e.thrustLimitText + 1];
    CopyTextCount(mode, e.thrustLimitText, sizeof e.thrustLimitText);
    DrawText(EprLimitText, mode, Cyan, kCentre213);
    if (e.flexShown)
        DrawTemperature(e, EprTemperature, EprCelsius);
    char value[20];
    // In N1 mode the limit is a percentage with one decimal, such as 87.5; otherwise it is an EPR
    // with three, so 1.45 reads 1.450.
    FormatText(value, sizeof value, n1Mode ? "%5.1f" : "%5.3f", static_cast<double>(e.thrustLimit));
    DrawText(EprLimitValue, value, Green, kCentre213);
    if (n1Mode)
        DrawText(EprLimitPercent, "%", Cyan, DRF_FONT160);
}

void EngineDisplay::DrawTemperature(const EwdOutputRecord& e, Anchor value, Anchor celsius)
{
    // Checked before the conversion below, since casting a non-finite value to int is undefined.
    // The cast cuts the fraction: 54.9 shows as 54.
    if (!IsDrawableValue(e.flexTemperature))
        return;
    char text[20];
    FormatText(text, sizeof text, "%d", static_cast<int>(e.flexTemperature));
    DrawText(value, text, Green, kCentre213);
    DrawText(celsius, m_canvas->GetCelsiusPrefix(), Cyan, DRF_FONT160);
}

void EngineDisplay::DrawFuelOnBoard(const EwdOutputRecord& e)
{
    const DisplayValue fob = Checked(e.fuelOnBoard);
    DisplayValueRecord v;
    v.x = m_anchors[FobValue].x;
    v.y = m_anchors[FobValue].y;
    v.value = fob.value;
    v.state = fob.status;
    v.background = Black;
    v.flags = DRF_FONT213;
    v.lineColour = White;
    m_canvas->DrawValueRecord(&v);
    // Unit and label are drawn whatever the status, so the line keeps its place when the quantity
    // is unavailable.
    DrawText(FobUnit, "kg", Cyan, DRF_FONT160);
    DrawText(FobLabel, "FOB :", White, DRF_FONT213);
}

void EngineDisplay::DrawIdle(const EwdOutputRecord& e)
{
    // IdleShown has to be called on frames without idle too, because those push its deadline
    // forward. If the last such frame has count 1000, the legend flashes up to 1599 and is steady
    // from 1600.
    if (IdleShown(e.idle != 0))
        DrawText(IdleText, "IDLE", Green, kCentre160);
}
