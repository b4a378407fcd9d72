/*
 * Paints the wheel, brake, gear and spoiler page from one record per update. Layout places the
 * items and works out two arrow paths from text positions; Draw then picks colours and legends,
 * leaving the autobrake and alternate brake parts to helpers. Many legends appear only when
 * something is lost, so a normal page shows few of them. The only state Draw carries from one
 * update to the next by itself is the flash counter, which keeps the autobrake legend blinking for
 * a while after the deceleration state ends.
 */
#include "displays/ecam/sd_pages/A320SdWheel.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

CA320SdWheel::CA320SdWheel()
    : SdPage("%Z% CA320SdWheel Zelk_P_0001_03 A320_SdWheels.cpp $Revision: 1.1 $",
             "%Z% CA320SdWheel Zelk_P_0001_03 A320_SdWheelInit.cpp $Revision: 1.1 $",
             "%Z% CA320SdWheel Zelk_P_0001_03 A320_SdWheelUpdate.cpp $Revision: 1.1 $")
{}

void CA320SdWheel::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 6, 3));
    // Consecutive entries form a pair for one leg, and Draw relies on this: leg g owns entries 2g
    // and 2g + 1.
    static constexpr double kGear[6][2] = {{43, 8.6}, {47, 11.4}, {13, 28.6}, {17, 31.4}, {73, 28.6}, {77, 31.4}};
    for (int i = 0; i < 6; ++i)
        m_gear[i].InitialiseBox(BoxRecord(10, 7, kGear[i][0], kGear[i][1]));

    struct DoorPlace {
        double width, left, top;
        bool nose;
    };
    static constexpr DoorPlace kDoors[4] = {
        {8, 36, 5, true}, {8, 56, 5, true}, {20, 16, 25, false}, {20, 64, 25, false}};
    for (int i = 0; i < 4; ++i) {
        if (kDoors[i].nose)
            m_doors[i].SetNose();
        // Even entries are left doors and odd ones right, matching the left positions in the
        // table.
        m_doors[i].SetSide(i % 2);
        m_doors[i].InitialiseBox(BoxRecord(kDoors[i].width, 2, kDoors[i].left, kDoors[i].top));
    }

    static constexpr double kWheels[6][2] = {{5, 45}, {25, 45}, {65, 45}, {85, 45}, {35, 7}, {55, 7}};
    for (int i = 0; i < 6; ++i) {
        m_wheels[i].InitialiseBox(BoxRecord(10, 15, kWheels[i][0], kWheels[i][1]));
        // The first four are numbered 1 to 4; the nose pair gets -1 in place of a number.
        m_wheels[i].SetNumber(i < 4 ? i + 1 : -1);
    }
    for (int i = 0; i < 4; ++i)
        m_hottest[i].InitialiseBox(BoxRecord(10, 15, kWheels[i][0], 42));

    m_spoilers.SetCount(10);
    m_spoilers.SetNumbered();
    m_spoilers.InitialiseBox(BoxRecord(91, 15, 6.5, 70));
    m_units[0].InitialiseBox(BoxRecord(6, 13, 17, 46));
    m_units[1].InitialiseBox(BoxRecord(6, 13, 77, 46));

    struct TextPlace {
        double width, left, top;
        const char* text;
        int font;
    };
    // The rows must follow the order of the Texts enum, since the enum values index m_texts.
    // Several rows share a place, so Draw decides which of them appear.
    static constexpr TextPlace kTextPlaces[kTextCount] = {
        {6, 50, 30, "STEERING", 213},
        {6, 50, 35, "L/G CTL", 213},
        {6, 50, 40, "ANTI SKID", 213},
        {6, 50, 50, "ALTN BRK", 213},
        {6, 50, 65, "MED", 213},
        {6, 50, 30, "N/W STEER", 213},
        {6, 50, 60, "AUTO BRK", 213},
        {6, 20, 20, "UP LOCK", 160},
        {6, 80, 20, "UP LOCK", 160},
        {6, 75, 7, "UP LOCK", 213},
        {6, 38, 30, "Y", 213},
        {6, 61, 40, "1", 213},
        {0.8, 38, 45, "G", 160},
        {6, 50, 45, "NORM BRK", 213},
        {0.8, 38, 50, "Y", 160},
        {6, 50, 55, "ACCU PR", 160},
        {6, 50, 55, "   ACCU ONLY", 160},
    };
    for (int i = 0; i < kTextCount; ++i) {
        m_texts[i].InitialiseBox(BoxRecord(kTextPlaces[i].width, 3, kTextPlaces[i].left, kTextPlaces[i].top));
        m_texts[i].SetText(kTextPlaces[i].text, kTextPlaces[i].font);
    }
    m_letter.InitialiseBox(BoxRecord(6, 3, 35, 30));
    m_letter.StoreLetter('Y');

    auto s = [this](int n) { return m_title.ScaleLength(n); };
    POINT b, a, c;
    // The path points come from boxes placed above, so this must follow the text loop.
    m_texts[kYellowLetter].GetBottomCentre(&b);
    m_texts[kAccuPress].GetLeftMiddle(&a);
    const int xa = m_texts[kAccuPress].GetStoredRect().left - s(5);
    // Each RECT here holds a line's start and end, not an area. The path drops from the yellow
    // letter to the accumulator row, runs right to just short of the text, and ends in two strokes
    // that form a head pointing right.
    m_accuPath[0] = RECT{b.x, b.y, b.x, a.y};
    m_accuPath[1] = RECT{b.x, a.y, xa, a.y};
    m_accuPath[2] = RECT{xa, a.y, xa - s(8), a.y - s(5)};
    m_accuPath[3] = RECT{xa, a.y, xa - s(8), a.y + s(5)};
    const int xl = m_texts[kAccuOnly].GetStoredRect().left;
    m_texts[kAltnBrake].GetBottomCentre(&c);
    const int yt = c.y + s(3);
    // This path reuses a.y because both accumulator texts have the same top and height. It runs
    // left to the text's edge, climbs to just under the ALTN BRK legend, and ends in a head
    // pointing up.
    m_accuOnlyPath[0] = RECT{xl + s(10), a.y, xl, a.y};
    m_accuOnlyPath[1] = RECT{xl, a.y, xl, yt};
    m_accuOnlyPath[2] = RECT{xl, yt, xl - s(5), yt + s(8)};
    m_accuOnlyPath[3] = RECT{xl, yt, xl + s(5), yt + s(8)};

    m_cross.InitialiseBox(BoxRecord(100, 100, 0, 0));
    m_flashCounter = 0;
}

void CA320SdWheel::DrawPath(const RECT (&lines)[4])
{
    for (const RECT& l : lines)
        m_canvas->DrawLine(l.left, l.top, l.right, l.bottom, 1, Green);
}

void CA320SdWheel::Draw(const uint8_t* a)
{
    m_title.DrawTitle("WHEEL", true);
    const SdA320WheelData d = RecordAt<SdA320WheelData>(a, 0);

    int states[10];
    for (int i = 0; i < 10; ++i) {
        // Validity is tested first, so the extended flag of an invalid spoiler has no effect. The
        // states are 0 extended, 1 not extended and 2 invalid.
        if (d.spoilers[i].valid == 0)
            states[i] = 2;
        else
            states[i] = d.spoilers[i].extended != 0 ? 0 : 1;
    }
    m_spoilers.Draw(states);

    // Both nose leaves follow the nose leg's doors.
    static constexpr int kDoorLeg[4] = {kSdLegNose, kSdLegNose, kSdLegLeftMain, kSdLegRightMain};
    for (int i = 0; i < 4; ++i)
        m_doors[i].Draw(d.doorState[kDoorLeg[i]]);
    for (WheelUnits& u : m_units)
        u.DrawA320Legends();

    // The triangle pairs are placed nose, left main, right main: the legs' order.
    for (int g = 0; g < 3; ++g) {
        const int state = d.gearState[g];
        // The two triangles of a leg show the same gear state but depend on different LGCIUs, so
        // one can be lost while the other still reports.
        m_gear[2 * g].DrawTriangle(state, d.lgciuOperative[0] != 0);
        m_gear[2 * g + 1].DrawHatchedTriangle(state, d.lgciuOperative[1] != 0);
    }

    static_assert(sizeof(WheelRecord) == sizeof(SdWheel));
    // Records 1 and 2 are swapped on the page: record 1 goes to the wheel numbered 3 and record 2
    // to the wheel numbered 2.
    static constexpr int kWheelOfRecord[4] = {0, 2, 1, 3};
    for (int k = 0; k < 4; ++k) {
        WheelRecord r;
        // The bytes are copied between two separate types, which is why the sizes are checked at
        // compile time. A change to one layout must be matched in the other, as equal size does
        // not prove equal field order.
        std::memcpy(&r, &d.wheels[k], sizeof r);
        const int w = kWheelOfRecord[k];
        m_wheels[w].DrawA320(r);
        // The arc colour turns amber only above 300, so exactly 300 is still green.
        if (r.hottest != 0)
            m_hottest[w].DrawArc(r.temperature > 300.0f ? Amber : Green, true);
    }
    m_wheels[4].DrawArc(White, false);
    m_wheels[5].DrawArc(White, false);

    if (d.gearDisagree != 0)
        m_texts[kGearControl].Draw(Amber);

    // Mode 0 is a real selection and shows LO. Mode 3 shows the amber AUTO BRK legend instead of a
    // level, and other values show nothing.
    switch (d.autoBrakeMode) {
    case 0: m_texts[kModeText].SetTextAndDraw("LO", Green); break;
    case 1: m_texts[kModeText].SetTextAndDraw("MED", Green); break;
    case 2: m_texts[kModeText].SetTextAndDraw("MAX", Green); break;
    case 3: m_texts[kAutoBrake].Draw(Amber); break;
    default: break;
    }

    // The legend appears when either condition fails, while the letter beside it reports the
    // supply pressure alone.
    if (!(d.steeringAvailable != 0 && d.steeringSupplyPressurised != 0)) {
        m_letter.DrawStored(d.steeringSupplyPressurised != 0);
        m_texts[kSteering].SetTextAndDraw("N/W STEERING", Amber);
    }

    // Unlike the variable of the same name in DrawAlternate, this one includes alternate braking
    // and leaves out green pressure.
    const bool normalAll =
        d.normalBrakingAvailable != 0 && d.autoBrakeAvailable != 0 && d.alternateBrakingAvailable != 0;
    if (d.antiSkidAvailable != 0 && !normalAll) {
        m_texts[kAntiSkid].Draw(Green);
    } else if (d.antiSkidAvailable == 0) {
        m_texts[kAntiSkid].Draw(Amber);
        const char* channel = "2";
        // The channel bytes are characters, not numbers. '1' then '2' gives 12, '1' then anything
        // else gives 1, and any other first byte gives 2.
        if (d.bscuChannel[0] == '1')
            channel = d.bscuChannel[1] == '2' ? "12" : "1";
        m_texts[kBscu].SetTextAndDraw(channel, Amber);
    }

    // NORM BRK is amber when normal braking or its pressure is lost, green when only autobrake or
    // alternate braking is lost, and otherwise hidden along with its letter.
    bool normDrawn = true;
    if (d.normalBrakingAvailable == 0 || d.greenPressurised == 0)
        m_texts[kNormBrake].Draw(Amber);
    else if (d.autoBrakeAvailable == 0 || d.alternateBrakingAvailable == 0)
        m_texts[kNormBrake].Draw(Green);
    else
        normDrawn = false;
    if (normDrawn) {
        // The letter follows pressure alone, so a green G can stand beside an amber NORM BRK.
        const COLORREF c = d.greenPressurised != 0 ? Green : Amber;
        m_texts[kGreenLetter].DrawBoxed(c, 1, c);
    }

    DrawAutoBrake(d);
    DrawAlternate(d);
}

void CA320SdWheel::DrawAutoBrake(const SdA320WheelData& d)
{
    // Returning here leaves the flash counter as it was, so an unfinished flash resumes if the
    // autobrake becomes available again.
    if (d.autoBrakeAvailable == 0) {
        m_texts[kAutoBrake].Draw(Amber);
        return;
    }
    const int decel = d.autoBrakeState;
    if (decel == 5 || decel == 1) {
        m_texts[kAutoBrake].Draw(Green);
        m_flashCounter = 0;
    } else if (decel == 3) {
        m_texts[kAutoBrake].Draw(Green);
        // The counter is refilled on each update in state 3, so the countdown starts from 20 once
        // that state ends. States 1 and 5 clear it, so no flash follows them.
        m_flashCounter = kFlashUpdates;
    } else if (m_flashCounter > 0) {
        // Counting comes before the blink test, so dark updates use up the count too. From 20, the
        // legend can blink for 20 updates and is gone on the next.
        --m_flashCounter;
        if (m_sim->Get(BlinkPhase30) != 0)
            m_texts[kAutoBrake].Draw(Green);
    } else {
        m_flashCounter = 0;
    }
}

void CA320SdWheel::DrawAlternate(const SdA320WheelData& d)
{
    // Alternate braking is shown when any of these three is lost, or when the record says it is in
    // use.
    const bool normalAll = d.normalBrakingAvailable != 0 && d.greenPressurised != 0 && d.autoBrakeAvailable != 0;
    if (normalAll && d.alternateBraking == 0)
        return;
    m_texts[kAltnBrake].Draw(d.alternateBrakingAvailable != 0 ? Green : Amber);
    const COLORREF y = d.yellowPressurised != 0 ? Green : Amber;
    m_texts[kYellowLetter].DrawBoxed(y, 1, y);
    // The accumulator text follows the current record alone.
    if (d.accumulatorLow != 0 && d.yellowPressurised == 0) {
        m_texts[kAccuPress].SetTextAndDraw("ACCU PRESS", Amber);
    } else if (d.yellowPressurised != 0) {
        m_texts[kAccuPress].SetTextAndDraw("ACCU PR", Green);
        DrawPath(m_accuPath);
    } else {
        m_texts[kAccuOnly].Draw(Green);
        DrawPath(m_accuOnlyPath);
    }
}
