// Placement of the ELEC DC page's items in the reference square.
#include "displays/ecam/sd_pages/ElexDc.h"

#include "foundation/TextFunctions.h"

// Batteries, buses and rectifiers are placed first, because the last six lines and both text
// points are computed from their edges. Moving a bus carries those along, while the eight
// percentage lines have their own coordinates and must be changed by hand.
void CElexDc::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 0, 0));

    struct BoxPlace {
        double left, top;
        const char* name;
    };
    static constexpr BoxPlace kBatteries[] = {{17, 24, "BAT 1"}, {42, 24, "BAT 2"}, {69, 24, "APU"}};
    for (int i = 0; i < 3; ++i) {
        m_batteries[i].InitialiseBox(BoxRecord(13.7, 13.7, kBatteries[i].left, kBatteries[i].top));
        m_batteries[i].SetName(kBatteries[i].name);
    }

    static constexpr ElexBusPlace kBuses[kBusCount] = {
        {3.5, 50, "   DC 1   "},
        {57, 50, "   DC 2   "},
        {23, 50, "         DC ESS         "},
        {24, 14, "        DC BAT        "},
        {70, 14, "     DC APU     "},
    };
    PlaceBuses(m_buses, kBuses, kBusCount, false, m_scale, m_originX, m_originY, m_canvas);

    // The order must match the Rectifier enum: the arrows reuse these places by index, and kApuTr
    // is looked up again for its feed line.
    static constexpr BoxPlace kRectifiers[kRectifierCount] = {
        {3.5, 65, "TR 1"}, {29.5, 65, "ESS TR"}, {55.5, 65, "TR 2"}, {81.5, 65, "APU TR"}};
    static constexpr const char* kAcLabels[kRectifierCount] = {"AC 1", "AC 1", "AC 2", "AC 2"};
    for (int i = 0; i < kRectifierCount; ++i) {
        m_rectifiers[i].InitialiseBox(BoxRecord(13.7, 13.7, kRectifiers[i].left, kRectifiers[i].top));
        m_rectifiers[i].SetName(kRectifiers[i].name);
    }
    for (int i = 0; i < kRectifierCount; ++i) {
        // The arrow's top at 78.5 meets the bottom edge of its rectifier box, at 65 + 13.7 = 78.7.
        m_acArrows[i].InitialiseBox(BoxRecord(3, 3, kRectifiers[i].left + 5, 78.5));
        m_acArrows[i].SetType(0);
        m_acArrows[i].SetLabel(kAcLabels[i]);
    }

    struct LinePlace {
        double x1, y1, x2, y2;
    };
    // These are Line(1) to Line(8), all vertical. The third is given from bottom to top, from the
    // APU battery up to DC APU, unlike the others.
    static constexpr LinePlace kPercentLines[8] = {
        {27, 17.8, 27, 23.5}, {46, 17.8, 46, 23.5}, {75, 23.6, 75, 17.8},   {27, 37.8, 27, 50},
        {46, 37.8, 46, 50},   {10, 52, 10, 65.5},   {36.6, 52, 36.6, 65.5}, {63.2, 52, 63.2, 65.5},
    };
    for (int i = 0; i < 8; ++i) {
        const LinePlace& l = kPercentLines[i];
        m_lines[i].InitialisePercent(LineRecord(true, l.x1, l.y1, l.x2, l.y2));
    }
    auto pixelLine = [this](SystemLine& line, bool vertical, int x1, int y1, int x2, int y2) {
        SetPixelLine(line, x1, y1, x2, y2, vertical);
    };
    POINT batBottom{}, essTop{}, apuTrTop{}, dcApuBottom{}, dc1Top{}, batLeft{}, dc2Top{}, batRight{};
    m_buses[kDcBat].GetBottomCentre(&batBottom);
    m_buses[kDcEss].GetTopCentre(&essTop);
    m_rectifiers[kApuTr].GetTopCentre(&apuTrTop);
    m_buses[kDcApu].GetBottomCentre(&dcApuBottom);
    m_buses[kDc1].GetTopCentre(&dc1Top);
    m_buses[kDcBat].GetLeftMiddle(&batLeft);
    m_buses[kDc2].GetTopCentre(&dc2Top);
    m_buses[kDcBat].GetRightMiddle(&batRight);
    // A vertical line needs one x for both ends, so it takes that of DC BAT and uses only the
    // height of DC ESS.
    pixelLine(m_lines[8], true, batBottom.x, batBottom.y, batBottom.x, essTop.y);
    pixelLine(m_lines[9], true, apuTrTop.x, apuTrTop.y, apuTrTop.x, dcApuBottom.y);
    // The next four lines form two elbows. Each vertical rises from the top of DC 1 or DC 2 to the
    // middle height of DC BAT, where the horizontal meets it at the shared corner, such as
    // (dc1Top.x, batLeft.y).
    pixelLine(m_lines[10], true, dc1Top.x, dc1Top.y, dc1Top.x, batLeft.y);
    pixelLine(m_lines[11], false, dc1Top.x, batLeft.y, batLeft.x, batLeft.y);
    pixelLine(m_lines[12], true, dc2Top.x, dc2Top.y, dc2Top.x, batRight.y);
    pixelLine(m_lines[13], false, batRight.x, batRight.y, dc2Top.x, batRight.y);

    m_inverterArrow.InitialiseBox(BoxRecord(4, 3, 46, 55));
    m_inverterArrow.SetType(2);
    m_inverterArrow.SetLabels("STAT", "INV");

    POINT essLeft{}, essBottom{};
    m_buses[kDcEss].GetLeftMiddle(&essLeft);
    m_buses[kDcEss].GetBottomCentre(&essBottom);
    m_shedPoint = POINT{essLeft.x, essBottom.y};
    int vryWidth = 0;
    int recoveryHeight = 0;
    if (m_canvas != nullptr) {
        vryWidth = m_canvas->GetTextWidth(BaseDisplay::FontSmall, "VRY");
        recoveryHeight = m_canvas->GetTextHeight(BaseDisplay::FontSmall, "LND RCVRY ");
    }
    // Shifts the text left by the width of VRY and down by one text height from the shed point.
    // With a shed point of (200, 300), a width of 24 and a height of 14 this gives (176, 314);
    // without a canvas both points coincide.
    m_landingRecoveryPoint = POINT{essLeft.x - vryWidth, essBottom.y + recoveryHeight};
}
