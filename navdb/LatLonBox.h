// A latitude-longitude window of the navigation-database look-ups (degrees).
#pragma once

struct LatLonBox {
    double north = 0.0;
    double south = 0.0;
    double west = 0.0;
    double east = 0.0;
};
