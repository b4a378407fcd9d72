/*
 * Places the WHEEL page's items and draws them from the input record. Layout fixes positions,
 * sides, wheel numbers and legend texts, and Draw then only chooses states and colours. Draw reads
 * the same bytes in two ways: through SdWheelData for the spoilers and the autobrake mode, and by
 * plain offsets for wheels, gear and legend flags. A change in the record's layout must therefore
 * be followed in both.
 */
#include "displays/ecam/sd_pages/DisplayWheels.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

CDisplayWheels::CDisplayWheels()
    : SdPage("%Z% CDisplayWheels Zelk_P_0001_03 DisplayWheels.cpp $Revision: 1.1 $",
             "%Z% CDisplayWheels Zelk_P_0001_03 DisplayWheelsInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayWheels Zelk_P_0001_03 DisplayWheelsUpdate.cpp $Revision: 1.1 $")
{}

void CDisplayWheels::ReportItemVersions()
{
    // The elements of an array share one class, so the first one registers for the rest.
    m_wheels[0].RegisterVersions();
    m_units[0].RegisterVersions();
    m_gear[0].RegisterVersions();
    m_texts[0].RegisterVersions();
    m_doors[0].RegisterVersions();
}

void CDisplayWheels::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 0, 0));
    m_spoilers.InitialiseBox(BoxRecord(90, 15, 6.5, 7));

    static constexpr double kWheelPlaces[10][2] = {{8, 55},  {32, 55}, {58, 55}, {82, 55},   {8, 71},
                                                   {32, 71}, {58, 71}, {82, 71}, {36.5, 24}, {53.5, 24}};
    for (int i = 0; i < 10; ++i) {
        m_wheels[i].InitialiseBox(BoxRecord(10, 15, kWheelPlaces[i][0], kWheelPlaces[i][1]));
        // The first eight wheels are numbered 1 to 8; the last two are the nose wheels, which get
        // -1 and are drawn with DrawNose.
        m_wheels[i].SetNumber(i < 8 ? i + 1 : -1);
    }
    static constexpr double kUnitPlaces[5][2] = {{22, 56}, {72, 56}, {22, 72}, {72, 72}, {47, 24}};
    for (int i = 0; i < 5; ++i)
        m_units[i].InitialiseBox(BoxRecord(6, 13, kUnitPlaces[i][0], kUnitPlaces[i][1]));

    static constexpr double kGearPlaces[6][2] = {{42, 24}, {51, 24}, {17, 45}, {26, 45}, {67, 45}, {76, 45}};
    for (int i = 0; i < 6; ++i) {
        // Even indices are the left half of a gear pair and odd ones the right half, as in the
        // places 42 and 51 of the nose pair.
        m_gear[i].SetSide(i % 2);
        if (i < 2)
            m_gear[i].SetNose();
        m_gear[i].InitialiseBox(BoxRecord(7, 7, kGearPlaces[i][0], kGearPlaces[i][1]));
    }

    struct DoorPlace {
        double width, left;
        bool nose;
    };
    static constexpr DoorPlace kDoors[4] = {
        {8, 39.3333, true}, {8, 52.6667, true}, {25, 14.5, false}, {25, 60.5, false}};
    for (int i = 0; i < 4; ++i) {
        if (kDoors[i].nose)
            m_doors[i].SetNose();
        m_doors[i].SetSide(i % 2);
        // Doors are 2 high and start 3 above their gear symbols (21 against 24, 42 against 45),
        // which leaves a gap of 1.
        m_doors[i].InitialiseBox(BoxRecord(kDoors[i].width, 2, kDoors[i].left, kDoors[i].nose ? 21 : 42));
    }

    struct TextPlace {
        const char* text;
        double left, top;
    };
    // The rows must keep the order of the enum kNormBrake to kGearControl, which Draw uses as
    // index. The text of row 3 is a filler that SetTextAndDraw replaces.
    static constexpr TextPlace kTexts[6] = {{"NORM BRK", 50, 60}, {"ANTI SKID", 50, 65}, {"AUTO BRAKE", 50, 70},
                                            {"XXXXX", 50, 75},    {"NW STRG", 75, 25},   {"L/G CTL", 25, 25}};
    for (int i = 0; i < 6; ++i) {
        m_texts[i].InitialiseBox(BoxRecord(10, 5, kTexts[i].left, kTexts[i].top));
        m_texts[i].SetText(kTexts[i].text, 160);
    }
}

void CDisplayWheels::Draw(const uint8_t* record)
{
    SdWheelData d;
    std::memcpy(&d, record, sizeof d);

    m_title.DrawTitle("WHEEL", true);

    int states[12];
    for (int a = 0; a < 12; ++a) {
        // A spoiler that is not normal gets state 2 whatever its shown flag says; otherwise shown
        // gives 0 and not shown gives 1.
        if (d.spoilers[a].normal == 0)
            states[a] = 2;
        else
            states[a] = d.spoilers[a].shown != 0 ? 0 : 1;
    }
    m_spoilers.Draw(states);

    WheelRecord w[10];
    std::memcpy(w, record, sizeof w);
    for (int i = 0; i < 8; ++i)
        m_wheels[i].Draw(w[i]);
    m_wheels[8].DrawNose(w[8]);
    m_wheels[9].DrawNose(w[9]);

    for (int i = 0; i < 4; ++i)
        m_units[i].DrawLegends();
    m_units[4].DrawPressureLegend();

    int32_t gear[6];
    std::memcpy(gear, record + 200, sizeof gear);
    for (int i = 0; i < 6; ++i)
        m_gear[i].Draw(gear[i]);
    for (int i = 0; i < 4; ++i)
        m_doors[i].Draw(gear[i]);

    if (record[252] != 0)
        m_texts[kAutoBrake].Draw(Green);
    // This comes after the green AUTO BRAKE above, so that mode 3 draws the same legend in amber
    // over it. Modes outside 0 to 3 draw nothing here.
    switch (d.autoBrakeMode) {
    case 0: m_texts[kModeText].SetTextAndDraw("LO", Green); break;
    case 1: m_texts[kModeText].SetTextAndDraw("MED", Green); break;
    case 2: m_texts[kModeText].SetTextAndDraw("MAX", Green); break;
    case 3: m_texts[kAutoBrake].Draw(Amber); break;
    default: break;
    }
    if (record[256] != 0)
        m_texts[kGearControl].Draw(Amber);
    if (record[254] != 0)
        m_texts[kNoseSteering].Draw(Amber);
    // Amber wins when both flags are set, and with neither set the legend stays undrawn.
    if (record[258] != 0)
        m_texts[kNormBrake].Draw(Amber);
    else if (record[253] != 0)
        m_texts[kNormBrake].Draw(Green);
    if (record[257] != 0)
        m_texts[kAntiSkid].Draw(Amber);
}
