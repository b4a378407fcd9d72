/*
 * Supplies the coordinates of a fuel-page outline as a table of line ends and hands it to the base
 * class through PlaceLines when the item is initialised.
 */
#include "displays/ecam/sd_items/FuelOutline.h"

FuelOutline::FuelOutline()
    : FuelOutlineLines("%Z% FuelOutline Zelk_P_0001_03 FuelOutline.cpp $Revision: 1.1 $",
                       "%Z% FuelOutline Zelk_P_0001_03 FuelOutline.h $Revision: 1.1 $")
{}

void FuelOutline::OnInitialise()
{
    // Everything hangs off one base value: the lower edge, the centre top and
    // the tips follow from it.
    const double b = 5.0;
    // With b at 5 the lower edge is 55, the centre top 37, the outer top 42 and the tips 47. A
    // larger b moves the whole outline up.
    const double lower = 60 - b;
    const double centreTop = 42 - b;
    const double tipTop = centreTop + 10;
    const double outerTop = centreTop + 5;
    // Each row is x1, y1, x2, y2, mirrored about x = 50.
    const double points[kLineCount][4] = {
        {5, lower, 95, lower},
        {5, lower, 5, tipTop},
        {95, lower, 95, tipTop},
        {21.5, lower, 20, outerTop},
        {37, lower, 40, centreTop},
        {63, lower, 60, centreTop},
        {78.5, lower, 80, outerTop},
        {27, outerTop - 1.1, 27, tipTop - 1.1},
        {73, outerTop - 1.1, 73, tipTop - 1.1},
        {5, tipTop, 20, outerTop},
        {20, outerTop, 40, centreTop},
        {40, centreTop, 60, centreTop},
        {60, centreTop, 80, outerTop},
        {80, outerTop, 95, tipTop},
    };
    PlaceLines(points);
}
