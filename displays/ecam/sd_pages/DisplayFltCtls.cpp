/*
 * Lays out and draws the flight-control page in two forms from one input record. Layout has to run
 * first: it places the items of both forms and works out the wing end points that DrawWing joins
 * up. Draw and DrawA320 then read the record by fixed byte offsets and share the helpers for
 * spoilers, common letters, texts, pitch trim and rudder. Both use the same four scales, so each
 * sets their stubs and neutral marks before drawing them.
 */
#include "displays/ecam/sd_pages/DisplayFltCtls.h"

#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

namespace {
// Copies the bytes out instead of casting the pointer, so the offset need not be aligned for the
// struct and the caller gets a copy it may change, as DrawA320 does with the elevators.
SdSurfaceRecord SurfaceAt(const uint8_t* a, int offset)
{
    SdSurfaceRecord r;
    std::memcpy(&r, a + offset, sizeof r);
    return r;
}

char Ch(const uint8_t* a, int offset)
{
    return static_cast<char>(a[offset]);
}
} // namespace

CDisplayFltCtls::CDisplayFltCtls()
    : SdPage("%Z% CDisplayFltCtls Zelk_P_0001_03 DisplayFltCtls.cpp $Revision: 1.1 $",
             "%Z% CDisplayFltCtls Zelk_P_0001_03 DisplayFltCtlsInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayFltCtls Zelk_P_0001_03 DisplayFltCtlsUpdate.cpp $Revision: 1.1 $")
{}

// Registers one member per item class, so another SdText needs no line here, whereas an item of a
// new class does.
void CDisplayFltCtls::ReportItemVersions()
{
    m_spoilers.RegisterVersions();
    m_scales[kLeftAileron].RegisterVersions();
    m_letters[kLetPitchTrim].RegisterVersions();
    m_ail[0].RegisterVersions();
    m_prim[0].RegisterVersions();
    m_trimValue.RegisterVersions();
    m_tail.RegisterVersions();
    m_rudder.RegisterVersions();
}

void CDisplayFltCtls::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 5, 2, 0));
    m_spoilers.InitialiseBox(BoxRecord(90, 15, 5, 6));

    static constexpr double kScales[4][2] = {{12, 28}, {80, 28}, {25, 55}, {70, 55}};
    for (int i = 0; i < 4; ++i) {
        m_scales[i].InitialiseBox(BoxRecord(4, 22, kScales[i][0], kScales[i][1]));
    }
    m_scales[kLeftElevator].SetStubRight();

    static constexpr double kLetters[kLetterCount][2] = {{7, 46},  {86, 46}, {18, 46}, {75, 46}, {3, 2},
                                                         {60, 45}, {20, 70}, {76, 70}, {3, 65},  {6, 40},
                                                         {87, 40}, {18, 65}, {79, 65}};
    // Rows of kLetters follow the Letters enum by index, so a row inserted in one without the
    // other shifts the letters after it. This loop stops before the boxed letters, which are
    // placed at the end of Layout.
    for (int i = 0; i < kBoxLeftAileron; ++i)
        m_letters[i].InitialiseBox(BoxRecord(6, 3, kLetters[i][0], kLetters[i][1]));

    // The wing outline hangs off anchors that are never drawn.
    static constexpr double kAnchors[8][2] = {{3, 22},   {92, 22},   {45, 15}, {48.5, 15},
                                              {3, 13.5}, {92, 13.5}, {40, 4},  {55, 4}};
    for (int i = 0; i < 8; ++i)
        m_anchors[i].InitialiseBox(BoxRecord(2, 2, kAnchors[i][0], kAnchors[i][1]));
    POINT top, bottom;
    m_anchors[0].GetTopCentre(&top);
    m_anchors[0].GetBottomCentre(&bottom);
    m_anchorHeight = bottom.y - top.y;
    m_anchors[0].GetLeftMiddle(&m_wing[0]);
    m_anchors[2].GetRightMiddle(&m_wing[1]);
    m_anchors[1].GetRightMiddle(&m_wing[2]);
    m_anchors[3].GetLeftMiddle(&m_wing[3]);
    m_anchors[4].GetLeftMiddle(&m_wing[4]);
    m_anchors[6].GetBottomCentre(&m_wing[5]);
    m_anchors[5].GetRightMiddle(&m_wing[6]);
    m_anchors[7].GetBottomCentre(&m_wing[7]);
    auto s = [this](int n) { return m_title.ScaleLength(n); };
    auto moved = [](POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; };
    // The A320 outline shifts the generic points by scaled amounts: the outer ends of the first
    // two lines move 80 units inward and 10 down, their inner ends move outward and down, and
    // points 4 and 6 stay where they are.
    m_wingA320[0] = moved(m_wing[0], s(80), s(10));
    m_wingA320[1] = moved(m_wing[1], -s(60), s(20));
    m_wingA320[2] = moved(m_wing[2], -s(80), s(10));
    m_wingA320[3] = moved(m_wing[3], s(70), s(20));
    m_wingA320[4] = m_wing[4];
    m_wingA320[5] = moved(m_wing[5], -s(5), 0);
    m_wingA320[6] = m_wing[6];
    m_wingA320[7] = moved(m_wing[7], s(5), 0);

    const SdTextStyle large{1, 0, 0, 0};
    m_ail[0].InitialiseBox(BoxRecord(5, 4, 5, 33));
    m_ail[1].InitialiseBox(BoxRecord(5, 4, 86, 33));
    m_elev[0].InitialiseBox(BoxRecord(9, 4, 15, 60));
    m_elev[1].InitialiseBox(BoxRecord(9, 4, 76, 60));
    m_speedBrake.InitialiseBox(BoxRecord(15, 4, 50 - 15 / 2.0 - 0.5, 20));
    m_pitchTrim.InitialiseBox(BoxRecord(25, 4, 35, 45));
    for (SdText& t : m_ail)
        t.SetText("AIL", large);
    for (SdText& t : m_elev)
        t.SetText("ELEV", large);
    m_speedBrake.SetText("SPD BRK", large);
    m_pitchTrim.SetText("PITCH TRIM", large);
    m_ail[0].GetTopCentre(&top);
    m_ail[0].GetBottomCentre(&bottom);
    // Each label sits one text-box height above its text. The height of m_ail[0] serves for all
    // four, since each of them is laid out 4 units high.
    const int lift = bottom.y - top.y;
    // Left items come first because DrawTexts writes L for indexes 0 and 1 and R for 2 and 3.
    SdText* labelled[4] = {&m_ail[0], &m_elev[0], &m_ail[1], &m_elev[1]};
    for (int i = 0; i < 4; ++i) {
        labelled[i]->GetTopCentre(&m_labelPoints[i]);
        m_labelPoints[i].y -= lift;
    }

    // Boxes 15 wide but only 5 apart overlap: these three start at 20, 25 and 30. That is why the
    // draw methods paint the highest number first and the named box 1 last.
    for (int i = 0; i < 3; ++i)
        m_prim[i].InitialiseBox(BoxRecord(15, 5, 20 + 5 * i, 25 + 1.5 * i));
    for (int i = 0; i < 2; ++i)
        m_sec[i].InitialiseBox(BoxRecord(15, 5, 55 + 5 * i, 25 + 1.5 * i));

    m_trimValue.InitialiseBox(BoxRecord(15, 5, 38, 51));
    m_trimValue.Init(SdValueStyle{0, 1, 0, 0});
    POINT right;
    m_trimValue.GetRightMiddle(&right);
    m_trimValue.GetTopCentre(&top);
    // The corner where the value box's right and top edges meet; DrawPitchTrim places its text
    // from here.
    m_trimPoint = POINT{right.x, top.y};

    m_tail.InitialiseBox(BoxRecord(35, 8, 17.5, 54));
    m_rudder.InitialiseBox(BoxRecord(30, 13, 15, 71));
    for (int i = 0; i < 2; ++i)
        m_elac[i].InitialiseBox(BoxRecord(15, 5, 25 + 5 * i, 25 + 1.5 * i));
    for (int i = 0; i < 3; ++i)
        m_secA320[i].InitialiseBox(BoxRecord(15, 5, 50 + 5 * i, 25 + 1.5 * i));
    // Ten has to match the count DrawA320 hands to DrawSpoilers, which fills only that many
    // states.
    m_spoilersA320.SetCount(10);
    m_spoilersA320.SetNumbered();
    m_spoilersA320.InitialiseBox(BoxRecord(90, 15, 5, 8));
    for (int i = kBoxLeftAileron; i < kLetterCount; ++i)
        m_letters[i].InitialiseBox(BoxRecord(6, 3, kLetters[i][0], kLetters[i][1]));
}

// Turns two bytes per spoiler into one state. A zero second byte wins and gives 2; otherwise the
// first byte picks 0 when nonzero and 1 when zero. Index 3, for example, uses bytes 153 and 154.
// The count must not exceed the 12 entries of states.
void CDisplayFltCtls::DrawSpoilers(Spoilers& row, int count, const uint8_t* a)
{
    int states[12];
    for (int i = 0; i < count; ++i) {
        if (a[148 + 2 * i] == 0)
            states[i] = 2;
        else
            states[i] = a[147 + 2 * i] != 0 ? 0 : 1;
    }
    row.Draw(states);
}

void CDisplayFltCtls::DrawCommonLetters(const uint8_t* a)
{
    m_letters[kLetTopLeft].DrawThree(Ch(a, 171), Ch(a, 172), Ch(a, 173));
    m_letters[kLetPitchTrim].DrawTwo(Ch(a, 100), Ch(a, 101));
}

// Draws four long lines between point pairs, then a stroke of m_anchorHeight at every point: up
// from points 0 to 3, down from 4 to 7. The point order set in Layout therefore decides both
// pairing and direction.
void CDisplayFltCtls::DrawWing(const POINT (&p)[8])
{
    auto line = [this](POINT a, POINT b) { m_canvas->DrawLine(a.x, a.y, b.x, b.y, 1, White); };
    const int h = m_anchorHeight;
    line(p[0], p[1]);
    line(p[2], p[3]);
    line(p[4], p[5]);
    line(p[6], p[7]);
    for (int i : {1, 3, 0, 2})
        line(p[i], POINT{p[i].x, p[i].y - h});
    for (int i : {5, 7, 4, 6})
        line(p[i], POINT{p[i].x, p[i].y + h});
}

void CDisplayFltCtls::DrawTexts()
{
    for (SdText& t : m_ail)
        t.Draw(White);
    for (SdText& t : m_elev)
        t.Draw(White);
    for (int i = 0; i < 4; ++i)
        m_canvas->DrawTextCentre(&m_labelPoints[i], i < 2 ? "L" : "R", Black, White, 213);
    m_speedBrake.Draw(White);
    m_pitchTrim.Draw(White);
}

void CDisplayFltCtls::DrawPitchTrim(const uint8_t* a)
{
    if (IntAt(a, 108) == 1) {
        m_canvas->DrawTextLeft(&m_trimPoint, "XX", Black, Amber, 160);
        return;
    }
    const float trim = FloatAt(a, 96);
    // The sign is shown only as text: -2.5 gives 2.5 with UP, 2.5 gives 2.5 with DN, and zero
    // counts as DN.
    m_trimValue.Update(std::fabs(trim), 0);
    const POINT at{m_trimPoint.x, m_trimPoint.y + m_title.ScaleLength(8)};
    m_canvas->DrawTextLeft(&at, trim < 0.0f ? "UP" : "DN", Black, Green, 160);
}

void CDisplayFltCtls::DrawRudderAndTail(const uint8_t* a)
{
    m_rudder.Draw(a[145] != 0 ? Green : Amber, FloatAt(a, 112), FloatAt(a, 128), FloatAt(a, 132));
    m_letters[kLetRudder].DrawThree(Ch(a, 116), Ch(a, 117), Ch(a, 118));
    m_tail.DrawFrame();
}

void CDisplayFltCtls::Draw(const uint8_t* a)
{
    // Each form sets the scale sides it draws with, so neither depends on the
    // form drawn before it.
    m_scales[kLeftElevator].SetStubRight();
    m_scales[kRightElevator].SetStubLeft();
    m_scales[kLeftAileron].SetStubLeft();
    m_scales[kRightAileron].SetStubLeft();
    for (SdSurfaceLine& s : m_scales)
        s.ClearNeutralMark();

    m_title.DrawTitle("F/CTL", true);
    DrawSpoilers(m_spoilers, 12, a);
    m_scales[kLeftAileron].DrawPair(FloatAt(a, 32), FloatAt(a, 48));
    m_scales[kRightAileron].DrawPair(FloatAt(a, 64), FloatAt(a, 80));
    m_scales[kLeftElevator].DrawSingle(-FloatAt(a, 0));
    m_scales[kRightElevator].DrawSingle(-FloatAt(a, 16));

    m_letters[kLetLeftAileron].DrawTwo(Ch(a, 36), Ch(a, 37));
    m_letters[kLetRightAileron].DrawTwo(Ch(a, 68), Ch(a, 69));
    m_letters[kLetLeftIndex].DrawTwo(Ch(a, 52), Ch(a, 53));
    m_letters[kLetRightIndex].DrawTwo(Ch(a, 84), Ch(a, 85));
    DrawCommonLetters(a);
    m_letters[kLetLeftElevator].DrawTwo(Ch(a, 4), Ch(a, 5));
    m_letters[kLetRightElevator].DrawTwo(Ch(a, 20), Ch(a, 21));

    DrawWing(m_wing);
    DrawTexts();
    // Bytes 136 to 140 feed five boxes in either form, split here as three PRIM and two SEC, but
    // in DrawA320 as two ELAC and three SEC.
    m_prim[2].Draw('3', a[138] != 0);
    m_prim[1].Draw('2', a[137] != 0);
    m_prim[0].DrawNamed("PRIM", '1', a[136] != 0);
    m_sec[1].Draw('2', a[140] != 0);
    m_sec[0].DrawNamed("SEC", '1', a[139] != 0);
    DrawPitchTrim(a);
    DrawRudderAndTail(a);
}

// Draws from m_area and counts only the updates that pass the initialised check, so early calls
// leave m_a320Updates alone.
void CDisplayFltCtls::UpdateA320()
{
    if (!IsInitialised())
        return;
    ++m_a320Updates;
    DrawA320(m_area);
}

void CDisplayFltCtls::DrawA320(const uint8_t* a)
{
    m_title.DrawTitle("F/CTL", true);
    DrawSpoilers(m_spoilersA320, 10, a);

    m_scales[kRightAileron].SetStubRight();
    m_scales[kRightElevator].SetStubRight();
    m_scales[kLeftAileron].SetStubLeft();
    m_scales[kLeftElevator].SetStubLeft();
    m_scales[kLeftAileron].SetNeutralMark(-0.08);
    m_scales[kRightAileron].SetNeutralMark(-0.08);
    m_scales[kLeftElevator].ClearNeutralMark();
    m_scales[kRightElevator].ClearNeutralMark();
    m_scales[kLeftAileron].Draw(SurfaceAt(a, 32), a[143] != 0);
    m_scales[kRightAileron].Draw(SurfaceAt(a, 64), a[144] != 0);
    SdSurfaceRecord left = SurfaceAt(a, 0), right = SurfaceAt(a, 16);
    left.position = -left.position;
    right.position = -right.position;
    m_scales[kLeftElevator].Draw(left, a[141] != 0);
    m_scales[kRightElevator].Draw(right, a[142] != 0);

    // Letters sit 4 and 5 bytes after the start of a surface's data and their box flags 8 and 9
    // bytes after, so the surface at 32 uses 36, 37, 40 and 41.
    m_letters[kBoxLeftAileron].DrawTwoBoxed(Ch(a, 36), Ch(a, 37), a[40] != 0, a[41] != 0);
    m_letters[kBoxRightAileron].DrawTwoBoxed(Ch(a, 68), Ch(a, 69), a[72] != 0, a[73] != 0);
    m_letters[kBoxLeftElevator].DrawTwoBoxed(Ch(a, 4), Ch(a, 5), a[8] != 0, a[9] != 0);
    m_letters[kBoxRightElevator].DrawTwoBoxed(Ch(a, 20), Ch(a, 21), a[24] != 0, a[25] != 0);
    DrawCommonLetters(a);

    DrawWing(m_wingA320);
    DrawTexts();
    m_elac[1].Draw('2', a[137] != 0);
    m_elac[0].DrawNamed("ELAC", '1', a[136] != 0);
    m_secA320[2].Draw('3', a[140] != 0);
    m_secA320[1].Draw('2', a[139] != 0);
    m_secA320[0].DrawNamed("SEC", '1', a[138] != 0);
    DrawPitchTrim(a);
    DrawRudderAndTail(a);
}
