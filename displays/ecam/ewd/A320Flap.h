// The A320-family flap and slat indication of the E/WD: wing body, slat and
// flap symbols swinging about their pivots, detent boxes, trails, targets,
// legends and the configuration or lock text.
#pragma once

#include <memory>

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/ewd/FlapSlatRecord.h"
#include "foundation/Table.h"

class A320Flap : public BaseDisplayItem {
public:
    struct Detent {
        RECT box{};
        RECT trail{}; // from (left, top) to (right, bottom)
    };

    A320Flap();
    ~A320Flap() override;

    // Picks the travel scale; call before the item is placed.
    void SetAircraftType(int type);
    void Update(const FlapSlatRecord& r);

    // Read access for tests.
    double GetFlapDetentPercent(int i) const { return m_flapDetents[i & 3]; }
    double GetSlatDetentPercent(int i) const { return m_slatDetents[i & 3]; }
    const Detent& GetFlapDetent(int i) const { return m_flapBoxes[i & 3]; }
    const Detent& GetSlatDetent(int i) const { return m_slatBoxes[i & 3]; }
    POINT GetFlapPivot() const { return m_flapPivot; }
    POINT GetSlatPivot() const { return m_slatPivot; }
    int GetSwingRadius() const { return m_flapRadius; }
    // Pivot-circle points of a surface position in degrees.
    POINT FlapPoint(double v);
    POINT SlatPoint(double v);
    double FlapSwingAngle(double travelPercent) { return m_tables.flapSwing->Lookup1D(travelPercent); }
    double FlapOrientationAngle(double travelPercent) { return m_tables.flapOrientation->Lookup1D(travelPercent); }

protected:
    void OnInitialise() override;

private:
    struct Tables {
        std::unique_ptr<Table> flapOrientation;
        std::unique_ptr<Table> flapSwing;
        std::unique_ptr<Table> slatOrientation;
        std::unique_ptr<Table> slatSwing;
    };
    static Tables MakeTables();

    static POINT Polar(POINT centre, int radius, double degrees);
    void DrawFlapSymbol(double v, COLORREF colour);
    void DrawSlatSymbol(double v, COLORREF colour);
    void DrawWingBody(COLORREF lineColour);
    void DrawTrail(const Detent* boxes, bool slats, int testHeight, POINT stowedA, POINT currentA, COLORREF colour);
    void DrawLegends(const FlapSlatRecord& r);
    void DrawConfiguration(const FlapSlatRecord& r);

    double m_flapFull = 40.0;
    double m_slatFull = 27.0;
    double m_flapDetents[4] = {};
    double m_slatDetents[4] = {};
    POINT m_slatPivot{}, m_flapPivot{}, m_flapLabel{}, m_configText{}, m_fLabel{}, m_sLabel{};
    int m_flapRadius = 0;
    int m_slatRadius = 0;
    int m_symbolSize = 0;
    POINT m_circlePoint{};
    POINT m_stowedSlatB{}, m_stowedSlatA{}, m_stowedFlapB{}, m_stowedFlapA{};
    POINT m_flapA{}, m_slatA{};
    int m_flapTestHeight = 0;
    int m_slatTestHeight = 0;
    Detent m_flapBoxes[4];
    Detent m_slatBoxes[4];
    Tables m_tables;
};
