// The A320 rating EPR tables: maximum continuous and climb EPR by altitude (ft)
// and temperature (deg C), one row per temperature.
#pragma once

namespace rating_data {

// First axis of the MCT table. The climb table has other altitudes and temperatures, so the axes
// cannot be exchanged.
inline constexpr double kMctAltitudeFt[] = {-1000.0, 0.0, 1000.0, 3000.0, 5000.0, 7000.0, 9000.0};
inline constexpr double kMctTemperatureC[] = {0.0, 22.0, 30.0, 40.0, 50.0, 60.0, 70.0};
// Rows of seven altitudes that do not follow the source lines. 22 deg C at 5000 ft is row 1,
// column 4, index 11, which is 1.423. The rows for 22, 30 and 40 deg C are equal, so temperature
// has no effect between them.
inline constexpr double kMctEpr[] = {1.378, 1.397, 1.413, 1.455, 1.504, 1.534, 1.573, 1.346, 1.355, 1.363,
                                     1.388, 1.423, 1.441, 1.448, 1.346, 1.355, 1.363, 1.388, 1.423, 1.441,
                                     1.448, 1.346, 1.355, 1.363, 1.388, 1.423, 1.441, 1.448, 1.346, 1.355,
                                     1.363, 1.388, 1.403, 1.401, 1.398, 1.337, 1.337, 1.336, 1.341, 1.354,
                                     1.371, 1.388, 1.295, 1.295, 1.301, 1.323, 1.354, 1.371, 1.388};
inline constexpr double kClimbAltitudeFt[] = {0.0, 2000.0, 8000.0, 17000.0, 20000.0, 31000.0, 39000.0};
inline constexpr double kClimbTemperatureC[] = {-30.0, -10.0, 0.0, 10.0, 20.0, 30.0, 50.0};
// Also seven by seven: 20 deg C at 17000 ft is index 4 * 7 + 3 = 31, which is 1.31. The EPR does
// not rise steadily with altitude in the warmer rows, so it cannot be inverted to find an
// altitude.
inline constexpr double kClimbEpr[] = {1.269, 1.289, 1.333, 1.372, 1.395, 1.448, 1.497, 1.269, 1.289, 1.333,
                                       1.372, 1.395, 1.448, 1.438, 1.269, 1.289, 1.333, 1.372, 1.395, 1.379,
                                       1.39,  1.269, 1.289, 1.328, 1.33,  1.358, 1.33,  1.37,  1.269, 1.289,
                                       1.323, 1.31,  1.318, 1.288, 1.345, 1.269, 1.29,  1.283, 1.261, 1.258,
                                       1.288, 1.345, 1.205, 1.21,  1.234, 1.234, 1.258, 1.288, 1.345};

} // namespace rating_data
