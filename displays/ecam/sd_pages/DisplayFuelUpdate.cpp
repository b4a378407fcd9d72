/*
 * Draws the fuel page from its record, read by byte offsets. DrawValves turns record codes into
 * m_valveStates, which DrawFeedLines and DrawTail then use to decide the crossfeed and tail lines,
 * so it has to run before them. The outline goes first and DrawTail paints black rectangles, so
 * the order of calls also settles what ends up on top. Among the valve states, only the
 * crossfeed's can carry over from the previous draw.
 */
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayFuel.h"

using namespace CanvasColour;

// Goes through m_pumpRecord because the pumps do not fill consecutive slots: pump 3 maps to slot
// 6, offset 12 + 4 * 6 = 36, and slots 3 to 5 are passed over.
int CDisplayFuel::PumpState(const uint8_t* a, int pump) const
{
    return IntAt(a, 12 + 4 * m_pumpRecord[pump]);
}

void CDisplayFuel::Draw(const uint8_t* a)
{
    m_title.DrawTitle("FUEL", true);
    m_outline.DrawFrame();
    for (int i = 0; i < kPumpCount; ++i)
        m_pumps[i].Draw(PumpState(a, i));
    DrawValves(a);
    DrawTanks(a);
    DrawFeedLines(a);
    DrawTexts(a);
    DrawCyanValues(a);
    DrawTransfers(a);
    DrawTail(a);
    DrawJettison(a);
}

void CDisplayFuel::DrawValves(const uint8_t* a)
{
    m_valveStates[kEngine1Feed] = a[2] != 0 ? kGreenVertical : kAmberHorizontal;
    m_valveStates[kEngine2Feed] = a[3] != 0 ? kGreenVertical : kAmberHorizontal;
    // True unless byte 4 is zero and the codes at 184 and 188 are both 4. A nonzero byte 5 then
    // overrides it: with byte 4 zero and codes 4 and 1, the valve is vertical only while byte 5 is
    // zero.
    const bool transferring = a[4] != 0 || !(IntAt(a, 184) == 4 && IntAt(a, 188) == 4);
    m_valveStates[kTailValve] = transferring && a[5] == 0 ? kGreenVertical : kGreenHorizontal;
    const int code = IntAt(a, 8);
    if (code == 3)
        m_valveStates[kCrossfeed] = kGreenHorizontal;
    else if (code == 4)
        m_valveStates[kCrossfeed] = kGreenVertical;
    else if (code >= 8 && code <= 10)
        m_valveStates[kCrossfeed] = kAmberDiagonal;
    for (Valve v : {kEngine1Feed, kEngine2Feed, kTailValve, kCrossfeed})
        m_valves[v].DrawByState(m_valveStates[v]);
}

void CDisplayFuel::DrawTanks(const uint8_t* a)
{
    for (int k = 0; k < kTankCount; ++k) {
        float quantity = FloatAt(a, 88 + 8 * k);
        int status = IntAt(a, 92 + 8 * k);
        // The inner tanks show their two parts together.
        if (k == 1 || k == 4) {
            // Tank 1 reads 96 and adds the float at 104; tank 4 reads 120 and adds 128. The added
            // part is still drawn on its own as well, at index 2 or 5.
            const float second = FloatAt(a, 88 + 8 * (k + 1));
            quantity += second;
            // The added part and then the sum are both tested; one failing test is enough to
            // replace the record's status.
            if (!IsShowableValue(second))
                status = DisplaySdValue::kInvalidStatus;
        }
        if (!IsShowableValue(quantity))
            status = DisplaySdValue::kInvalidStatus;
        DisplayValueRecord r;
        r.x = m_tankPoints[k].x;
        r.y = m_tankPoints[k].y;
        r.value = quantity;
        r.state = status;
        r.background = Black;
        r.flags = static_cast<uint16_t>(DRF_CENTRE | (k == 2 || k == 5 ? DRF_FONT160 : DRF_FONT213));
        r.lineColour = White;
        m_canvas->DrawValueRecord(&r);
    }
}

void CDisplayFuel::DrawFeedLines(const uint8_t* a)
{
    COLORREF c = 0;
    bool feeding[kPumpCount];
    COLORREF colours[kPumpCount];
    bool anyFeeding = false;
    for (int i = 0; i < kPumpCount; ++i) {
        feeding[i] = FeedColour(PumpState(a, i), &c);
        // FeedColour leaves c at an earlier pump's colour when it returns false, hence the
        // explicit black.
        colours[i] = feeding[i] ? c : Black;
        anyFeeding |= feeding[i];
    }
    m_centrePumpLines[0].DrawIf(colours[6], feeding[6]);
    m_centrePumpLines[1].DrawIf(colours[7], feeding[7]);
    m_risers[1].DrawIf(colours[1], feeding[1]);
    m_risers[2].DrawIf(colours[2], feeding[2]);
    m_headers[2].DrawIf(colours[2], feeding[2]);
    m_risers[0].DrawIf(colours[0], feeding[0]);
    m_headers[0].DrawIf(colours[0], feeding[0]);
    // Pumps 6 and 7 count towards anyFeeding but towards neither leftFeed nor rightFeed.
    const bool leftFeed = feeding[0] || feeding[1] || feeding[2];
    m_engineFeeds[0].DrawIf(Green, leftFeed);
    m_risers[4].DrawIf(colours[4], feeding[4]);
    m_risers[5].DrawIf(colours[5], feeding[5]);
    m_headers[3].DrawIf(colours[5], feeding[5]);
    m_risers[3].DrawIf(colours[3], feeding[3]);
    m_headers[1].DrawIf(colours[3], feeding[3]);
    const bool rightFeed = feeding[3] || feeding[4] || feeding[5];
    m_engineFeeds[1].DrawIf(Green, rightFeed);

    COLORREF crossfeed = 0;
    // State 0, the closed position, leaves the method here, so neither crossfeed nor link lines
    // are drawn.
    switch (m_valveStates[kCrossfeed]) {
    case 1: crossfeed = Green; break;
    case 2:
    case 3:
    case 5: crossfeed = Amber; break;
    default: return;
    }
    if (!anyFeeding)
        return;
    m_crossfeedLines[0].Draw(crossfeed);
    m_crossfeedLines[1].Draw(crossfeed);
    // When the left side feeds, its engine feed line already covers this stretch. If only pump 3
    // feeds and the crossfeed is open, the link completes the path from crossfeed height up to the
    // left valve.
    if (!leftFeed)
        m_feedValveLinks[0].Draw(crossfeed);
    if (!rightFeed)
        m_feedValveLinks[1].Draw(crossfeed);
}

void CDisplayFuel::DrawTexts(const uint8_t* a)
{
    m_canvas->DrawTextLeftXY(m_apuPoint.x, m_apuPoint.y, "APU", Black, White, 160);
    m_apuArrow.Draw(a[4] != 0 ? Green : White);

    m_fuelUsed[0].Update(FloatAt(a, 56), IntAt(a, 60));
    m_fuelUsed[1].Update(FloatAt(a, 64), IntAt(a, 68));
    m_fuelUsed[2].Update(FloatAt(a, 72), IntAt(a, 76));
    m_canvas->DrawTextCentre(&m_engineNumberPoints[0], "1", Black, a[0] != 0 ? White : Amber, 213);
    m_canvas->DrawTextCentre(&m_engineNumberPoints[1], "2", Black, a[1] != 0 ? White : Amber, 213);
    m_canvas->DrawTextCentre(&m_fusedPoint, "F.USED", Black, White, 213);
    m_canvas->DrawTextCentre(&m_kgPoint, "KG", Black, Cyan, 213);

    m_fuelOnBoard.Update(FloatAt(a, 80), IntAt(a, 84));
    m_canvas->DrawTextLeftXY(m_fobPoint.x, m_fobPoint.y, "FOB :", Black, White, 213);
    m_canvas->DrawTextLeftXY(m_fobKgPoint.x, m_fobKgPoint.y, "KG", Black, Cyan, 213);
}

void CDisplayFuel::DrawCyanValues(const uint8_t* a)
{
    char text[24];
    const int offsets[3] = {152, 160, 168};
    for (int i = 0; i < 3; ++i) {
        CyanText(FloatAt(a, offsets[i]), text, sizeof text);
        if (text[0] != '\0')
            m_canvas->DrawTextLeftXY(m_cyanPoints[i].x, m_cyanPoints[i].y, text, Black, Cyan, 160);
    }
    // Averages the first and third values and leaves out the one at 160: 10 and 12 give 11.0. A
    // NaN in either makes the mean NaN, which CyanText turns into an empty text.
    CyanText((FloatAt(a, 152) + FloatAt(a, 168)) / 2.0f, text, sizeof text);
    if (text[0] != '\0')
        m_canvas->DrawTextLeftXY(m_cyanAveragePoint.x, m_cyanAveragePoint.y, text, Black, Cyan, 160);
}

void CDisplayFuel::DrawTransfers(const uint8_t* a)
{
    const int filled[2] = {7, 5};
    const int outline[2] = {6, 4};
    for (int side = 0; side < 2; ++side) {
        SystemTriangle& arrow = m_outerArrows[side];
        // Code 1 gives a green outline, 2 a green filled arrow and 3 an amber outline; other codes
        // draw no arrow. The type is set each time because an earlier draw may have left another
        // one.
        switch (IntAt(a, 176 + 4 * side)) {
        case 1:
            arrow.SetType(outline[side]);
            arrow.Draw(Green);
            break;
        case 2:
            arrow.SetType(filled[side]);
            arrow.Draw(Green);
            break;
        case 3:
            arrow.SetType(outline[side]);
            arrow.Draw(Amber);
            break;
        default: break;
        }
    }
}

void CDisplayFuel::DrawTail(const uint8_t* a)
{
    m_tailLine.DrawIfThick(White, true, true);
    m_tailBox.DrawFrameThick(White, true);
    if (m_valveStates[kTailValve] == kGreenVertical) {
        m_tailLines[0].Draw(Green);
        m_tailLines[1].Draw(Green);
    }
    auto blackOut = [&](const RECT* rects) {
        m_canvas->FillRect(&rects[0], Black);
        m_canvas->FillRect(&rects[1], Black);
    };
    auto arrows = [&](SystemTriangle* pair, int type, COLORREF colour) {
        for (int side = 0; side < 2; ++side) {
            pair[side].SetType(type);
            pair[side].Draw(colour);
        }
    };
    switch (IntAt(a, 184)) {
    case 1:
        m_tailLines[2].Draw(Green);
        m_tailLines[3].Draw(Green);
        blackOut(m_upArrowRects);
        arrows(m_upArrows, 0, Green);
        break;
    case 2:
        blackOut(m_upArrowRects);
        m_tailLines[4].Draw(Green);
        m_centreArrow.SetType(1);
        m_centreArrow.Draw(Green);
        break;
    case 3:
        m_tailLines[2].Draw(Amber);
        m_tailLines[3].Draw(Amber);
        blackOut(m_upArrowRects);
        arrows(m_upArrows, 0, Amber);
        break;
    default: break;
    }
    // Handled after the code at 184 and on the same two lines, so when both codes draw them this
    // one sets the final colour.
    switch (IntAt(a, 188)) {
    case 1:
    case 2:
        m_tailLines[2].Draw(Green);
        m_tailLines[3].Draw(Green);
        blackOut(m_downArrowRects);
        arrows(m_downArrows, IntAt(a, 188) == 1 ? 2 : 3, Green);
        break;
    case 3:
        m_tailLines[2].Draw(Amber);
        m_tailLines[3].Draw(Amber);
        blackOut(m_downArrowRects);
        arrows(m_downArrows, 2, Amber);
        break;
    default: break;
    }

    const int centre = IntAt(a, 192);
    if (centre >= 1 && centre <= 3) {
        const COLORREF arrowColour = centre == 3 ? Amber : Green;
        m_centreTransferArrows[0].Draw(arrowColour);
        m_centreTransferArrows[1].Draw(arrowColour);
        m_centreTransferLine.Draw(Green);
    }
}

void CDisplayFuel::DrawJettison(const uint8_t* a)
{
    for (int side = 0; side < 2; ++side) {
        const uint8_t active = a[196 + 2 * side];
        const uint8_t fault = a[197 + 2 * side];
        // A fault alone is enough to draw, and it outranks active: 0 and 1 draw everything amber,
        // while 1 and 0 draw a green arrow and line with white text. Side 1 uses bytes 198 and
        // 199.
        if (active == 0 && fault == 0)
            continue;
        const COLORREF colour = fault != 0 ? Amber : Green;
        m_jettisonArrows[side].SetType(3);
        m_jettisonArrows[side].Draw(colour);
        m_jettisonLines[side].Draw(colour);
        m_canvas->DrawTextLeftXY(m_jettisonPoints[side].x, m_jettisonPoints[side].y, "JETTISON", Black,
                                 fault != 0 ? Amber : White, 160);
    }
}
