// The A320 FUEL page (code 22) in its two layouts: the A320 form with the
// transfer valves and the APU valve, and the A321 form with the fuel-used
// legend in the centre column, the total fuel flow and an APU arrow. Both
// are placed once; a byte of the page record picks one every frame.
#pragma once

#include "cockpit/DisplayValve.h"
#include "displays/TextItems.h"
#include "displays/ecam/sd_items/A320FuelItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemPump.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"
#include "simdata/EcamRecords.h"

// The first layout; the second derives from it and keeps its shared steps.
class CA320SdFuelLayout : public SdPlacement {
public:
    enum Pump { kL1, kL2, kC1, kC2, kR1, kR2, kPumpCount };
    enum Valve { kCrossfeed, kLp1, kLp2, kApuValve, kValveCount };
    enum Line {
        kEngine1Feed,
        kEngine2Feed,
        kRiserLeft,
        kRiserRight,
        kApuDown,
        kCrossfeedLeft,
        kCrossfeedRight,
        kApuUp,
        kPumpStubL1, // six pump stubs in pump order
        kEngine1Line = kPumpStubL1 + kPumpCount,
        kEngine2Line,
        kCrossfeedStubLeft,
        kCrossfeedStubRight,
        kLineCount,
    };
    enum Tank { kLeftOuter, kLeftInner, kCentre, kRightInner, kRightOuter, kTankCount };
    // The stub line of a pump.
    static constexpr int PumpStub(int pump) { return kPumpStubL1 + pump; }
    // The shown temperatures: left outer, left inner, right inner, right outer.
    static constexpr int kTemperatureCount = 4;

    CA320SdFuelLayout();
    virtual ~CA320SdFuelLayout();
    CA320SdFuelLayout(const CA320SdFuelLayout&) = delete;
    CA320SdFuelLayout& operator=(const CA320SdFuelLayout&) = delete;

    virtual void Initialise(const DisplayHeadInitRecord& r);
    virtual void ReportInitIdent();
    virtual void ReportUpdateIdent();
    // Draws one frame from the page record.
    void Update(const SdA320FuelData& d);

    const SystemLine& GetLine(int line) const { return m_lines[line]; }
    const SystemLine& GetTankTop(int i) const { return m_tankTops[i]; }
    const SystemPump& GetPump(int pump) const { return m_pumps[pump]; }
    const DisplayValve& GetValve(int valve) const { return m_valves[valve]; }
    const A320FuelXfr& GetTransferValve(int side) const { return m_transfer[side]; }
    const DisplaySdValue& GetTemperature(int i) const { return m_temperatures[i]; }
    // Edges 0 to 3 outer, 4 to 7 inner: top, left, right, bottom.
    const RECT& GetFobFrame(int i) const { return i < 4 ? m_fobOuter[i & 3] : m_fobInner[i & 3]; }
    POINT GetQuantityPoint(int tank) const { return m_quantityPoints[tank]; }

protected:
    virtual void PlaceTitle();
    virtual void PlaceOutline();
    virtual void PlaceQuantityPoints();
    virtual void PlacePumps();
    virtual void PlaceValves();
    virtual void PlaceFeedLines();
    virtual void PlaceTankTopLines();
    virtual void PlacePumpLines();
    virtual void PlaceLabels();
    virtual void PlaceFob();
    virtual void PlaceFobFrame();
    virtual void PlaceTemperatures();
    virtual void PlaceFuelUsed();
    virtual void PlaceTransferValves();
    virtual void DrawTransferValve(A320FuelXfr& valve, int state);
    virtual void DrawQuantities(const SdA320FuelData& d);
    virtual void DrawPumps(const SdA320FuelData& d);
    virtual void DrawValves(const SdA320FuelData& d);
    virtual void DrawLines(const SdA320FuelData& d);
    virtual void DrawFob(const SdA320FuelData& d);
    virtual void DrawFuelUsed(const SdA320FuelData& d);
    virtual void DrawLabels(const SdA320FuelData& d);
    virtual void DrawTemperatures(const SdA320FuelData& d);
    virtual void DrawTemperature(DisplaySdValue& item, const SdValue& t);

    // Placement helpers: reference units as pixels from the screen's corner
    // or as a length; the edges of a frame.
    int RefX(int u) const { return m_originX + Units(u); }
    int RefY(int u) const { return m_originY + Units(u); }
    int Units(int u) const { return static_cast<int>(u * m_scale); }
    POINT RefPoint(int x, int y) const { return POINT{RefX(x), RefY(y)}; }
    // Top, left, right and bottom edges of the rectangle as lines.
    static void SetFrameEdges(const RECT& r, RECT (&edges)[4]);
    // The pumps: square boxes of this size at these corners, moved down by shift.
    void PlacePumpBoxes(double size, const double (&corners)[kPumpCount][2], double shift);
    // The engines' fuel-used values, in percent.
    void PlaceFuelUsedAt(double left1, double left2, double top);
    void DrawText(POINT at, const char* text, COLORREF colour, int fontId, bool centred = false);
    const char* MassUnit(const SdA320FuelData& d) const { return d.unitsKg != 0 ? "KG" : "LB"; }
    bool Flash() const;
    void DrawFrameLines(const RECT (&lines)[4], int widthClass, COLORREF colour);

    CSdTitle m_title;
    A320WingOutline m_outline;
    SystemPump m_pumps[kPumpCount];
    DisplayValve m_valves[kValveCount];
    DisplaySdValue m_fuelUsed[2];
    DisplaySdValue m_fob;
    DisplaySdValue m_temperatures[kTemperatureCount];
    CTextBox m_degrees[2];
    A320FuelXfr m_transfer[2];
    SystemLine m_lines[kLineCount];

    POINT m_quantityPoints[kTankCount]{};
    POINT m_pumpTops[kPumpCount]{};
    POINT m_lp1Bottom{};
    POINT m_lp1Top{};
    POINT m_crossfeedLeft{};
    POINT m_crossfeedRight{};
    POINT m_apuBottom{};
    POINT m_apuTop{};
    double m_temperatureTop = 79.5;
    POINT m_fusedPoints[2]{};
    POINT m_fobPoint{};
    POINT m_leftPoint{};
    POINT m_rightPoint{};
    POINT m_centrePoint{};
    POINT m_unitPoint{};
    POINT m_enginePoints[2]{};
    POINT m_apuPoint{};
    int m_wingTopY = 0;
    int m_centreTopY = 0;
    // The FOB frame's top, left, right and bottom edges, outside and inside.
    RECT m_fobOuter[4]{};
    RECT m_fobInner[4]{};

    SystemLine m_tankTops[3]; // left, right, centre
};

// The second layout: the A321 outline, a rearranged page and no transfer
// valves or APU valve.
class CA321SdFuelLayout : public CA320SdFuelLayout {
public:
    enum ExtraLine { kL2Up, kL2Across, kR1Up, kR1Across, kExtraLineCount };

    CA321SdFuelLayout();
    ~CA321SdFuelLayout() override;

    void Initialise(const DisplayHeadInitRecord& r) override;
    void ReportInitIdent() override;
    void ReportUpdateIdent() override;
    void Update(const SdA320FuelData& d);

    const SystemLine& GetExtraLine(int line) const { return m_secondPumpLines[line]; }
    int GetOutlineWideLine() const { return m_wideLine; }
    const SystemTriangle& GetApuArrow() const { return m_apuArrow; }

protected:
    void PlaceTitle() override;
    void PlaceOutline() override;
    void PlaceQuantityPoints() override;
    void PlacePumps() override;
    void PlaceValves() override;
    void PlacePumpLines() override;
    void PlaceLabels() override;
    void PlaceFob() override;
    void PlaceFobFrame() override;
    void PlaceFuelUsed() override;
    void DrawValves(const SdA320FuelData& d) override;
    void DrawFob(const SdA320FuelData& d) override;
    void DrawFuelUsed(const SdA320FuelData& d) override;

private:
    void PlaceFeedAndCrossfeed();
    void DrawLegends(const SdA320FuelData& d);
    void DrawFuelFlow(const SdA320FuelData& d);

    A321WingOutline m_outline321;
    SystemLine m_secondPumpLines[kExtraLineCount];
    POINT m_fusedLegend{};
    POINT m_bothLegend{};
    POINT m_legendUnit{};
    RECT m_legendLines[2]{};
    POINT m_apuLabel{};
    SystemTriangle m_apuArrow;
    POINT m_fuelFlowLabel{};
    POINT m_fuelFlowBoth{};
    POINT m_fuelFlowValue{};
    POINT m_fuelFlowUnit{};
    POINT m_fobLabel{};
    POINT m_fobUnit{};
    int m_wideLine = 3;
    double m_shift = 5.0;
    int m_labelShift = 30;
};

class CA320SdFuel : public SdPage {
public:
    CA320SdFuel();
    ~CA320SdFuel() override;

    CA320SdFuelLayout& First() { return m_first; }
    CA321SdFuelLayout& Second() { return m_second; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override;

private:
    CA320SdFuelLayout m_first;
    CA321SdFuelLayout m_second;
};
