// Placement of the HYD page's items in the reference square.
#include "displays/ecam/sd_pages/DisplayHydraulics.h"

// The columns are placed before the name points, because each point is read back from the top
// centre of its column.
void CDisplayHydraulics::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 45, 0));
    static constexpr double kColumnLeft[kColumnCount] = {5, 30, 55, 80};
    for (int i = 0; i < kColumnCount; ++i)
        m_columns[i].InitialiseBox(BoxRecord(15, 65, kColumnLeft[i], 20));
    // Columns 0 and 3 are the two GREEN ones: the first links to its right, the last to its left
    // and goes without a reservoir.
    m_columns[0].ShowRightLinks();
    m_columns[0].ShowElecPump();
    m_columns[1].ShowElecPump();
    m_columns[2].ShowElecPump();
    m_columns[3].HideReservoir();
    m_columns[3].ShowLeftLinks();
    m_columns[3].ShowRat();

    static constexpr double kValuePlace[3][2] = {{7.5, 18}, {32, 15}, {57, 15}};
    for (int i = 0; i < 3; ++i) {
        m_pressures[i].InitialiseBox(BoxRecord(10, 10, kValuePlace[i][0], kValuePlace[i][1]));
        m_pressures[i].Init(SdValueStyle{0, 0, 1, 1});
    }
    m_psi.InitialiseBox(BoxRecord(2, 2, 50, 12));
    m_psi.SetText("PSI", SdTextStyle{0, 1, 0, 0});

    static constexpr double kTrianglePlace[3][2] = {{10, 8}, {35, 6}, {60, 6}};
    for (int i = 0; i < 3; ++i) {
        m_triangles[i].InitialiseBox(BoxRecord(2, 2, kTrianglePlace[i][0], kTrianglePlace[i][1]));
        m_triangles[i].SetType(0);
    }
    m_engineTexts[0].InitialiseBox(BoxRecord(2, 2, 25, 55));
    m_engineTexts[1].InitialiseBox(BoxRecord(2, 2, 75, 55));

    static constexpr double kNameLift[kColumnCount] = {60, 90, 90, 60};
    for (int i = 0; i < kColumnCount; ++i) {
        POINT top{};
        m_columns[i].GetTopCentre(&top);
        // Subtracting raises the name above the column, and the lift follows the page scale: at an
        // m_scale of 0.5, a lift of 60 becomes 30 pixels. The cast drops fractions.
        m_namePoints[i] = POINT{top.x, top.y - static_cast<int>(kNameLift[i] * m_scale)};
    }
}
