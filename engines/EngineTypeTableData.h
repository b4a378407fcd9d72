// Performance tables of the PW4000, Trent 700 and CFM-type engines. Two-axis
// data run over the first axis within each row, one row per second-axis
// breakpoint (0, 0.5 and 1 unless said otherwise).
#pragma once

namespace engine_data {

// Second axis of the three-row tables. Their data holds three times as many values as the first
// axis, so adding a breakpoint here means adding a row to each table that uses it.
inline constexpr double kTypeRowsY[] = {0.0, 0.5, 1.0};
// Throttle-angle and ambient-temperature axes of the three fuel-flow demand tables.
inline constexpr double kTypeFuelX[] = {0.0, 20.0, 40.0, 60.0, 70.0, 80.0, 90.0, 100.0};
// Six temperatures by eight throttle angles give 48 values per demand table, the angle running
// first. Angle 60 at -20 deg C is column 3 of row 2, index 2 * 8 + 3 = 19, which is 2400 in the
// PW4000 table.
inline constexpr double kTypeFuelY[] = {-50.0, -30.0, -20.0, 0.0, 20.0, 30.0};
// Fuel flow / 7000 kg/h against the EGT rise, deg C: the same for the three types.
inline constexpr double kTypeEgtX[] = {0.0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.1};
// A row ends after seven values, not at the end of a source line: the second row starts with the
// second 300.0. The three rows are equal, so the second axis has no effect. A flow of 2800 kg/h is
// 2800 / 7000 = 0.4 and gives a rise of 730 deg C.
inline constexpr double kTypeEgtData[] = {300.0, 550.0, 730.0, 770.0, 790.0, 800.0, 810.0, 300.0, 550.0, 730.0, 770.0,
                                          790.0, 800.0, 810.0, 300.0, 550.0, 730.0, 770.0, 790.0, 800.0, 810.0};
// Air density, kg/m3, against the fuel-flow factor: the same for the three types.
inline constexpr double kTypeDensityX[] = {0.0, 0.1, 0.3, 0.4, 0.5, 0.6, 0.7, 0.9, 1.1, 1.3, 1.5};
// A single row of eleven values, one per density. The factor is 1.0 at 1.1 kg/m3, falls to 0.6 at
// zero density and rises to 1.15 at 1.5.
inline constexpr double kTypeDensityData[] = {0.6, 0.75, 0.8, 0.89, 0.9, 0.95, 0.98, 0.99, 1.0, 1.1, 1.15};
// Fuel flow in kg/s, the N1 tables' first axis.
inline constexpr double kTypeN1X[] = {0.0, 0.1, 0.2, 0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5};
// Fuel flow / the type's normalising flow, the N2 (and Trent N3) tables' first axis.
inline constexpr double kTypeSpoolX[] = {0.0, 0.2, 0.4, 0.6, 0.7, 0.8, 1.0};
// Eight points, matching the eight values of the PW4000 and CFM start-fuel rows. The Trent data
// has nine values and needs its own axis, kTrentStartFuelX.
inline constexpr double kTypeStartFuelX[] = {0.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0};

// Nozzle coefficients of the PW4000 and the Trent 700.
inline constexpr double kTypeNozzle[] = {4.5, 0.1, 0.9, 1.0, 3.0, 2.4, 1.0};

// ---- PW4000
inline constexpr double kPw4000EprX[] = {0.0, 20.0, 40.0, 60.0, 70.0, 80.0, 90.0, 95.0, 100.0, 105.0};
// Ten columns in three equal rows, so N1 alone sets the EPR: 1.0 at standstill and 1.65 at 100 %.
// An edit to one row must be repeated in the others to keep it that way.
inline constexpr double kPw4000EprData[] = {1.0, 1.001, 1.05, 1.18, 1.24, 1.41, 1.5, 1.6, 1.65, 1.75,
                                            1.0, 1.001, 1.05, 1.18, 1.24, 1.41, 1.5, 1.6, 1.65, 1.75,
                                            1.0, 1.001, 1.05, 1.18, 1.24, 1.41, 1.5, 1.6, 1.65, 1.75};
// Eleven columns on kTypeN1X. The rows differ in one value, 65.5 instead of 65.0 at 0.5 kg/s in
// the last row. A flow of 1800 kg/h is 0.5 kg/s and so reads 65.0 in the first row.
inline constexpr double kPw4000N1Data[] = {20.0, 22.0, 23.0, 50.0, 65.0, 75.0, 90.0, 95.0, 100.0, 101.0, 102.0,
                                           20.0, 22.0, 23.0, 50.0, 65.0, 75.0, 90.0, 95.0, 100.0, 101.0, 102.0,
                                           20.0, 22.0, 23.0, 50.0, 65.5, 75.0, 90.0, 95.0, 100.0, 101.0, 102.0};
// Rows of seven that do not follow the source lines: they start at 56.0, 57.0 and 58.0. They
// differ in the first two columns and agree from a flow ratio of 0.4 upwards, where N2 is 92 %.
inline constexpr double kPw4000N2Data[] = {56.0, 77.0, 92.0,  95.0, 97.0, 98.0, 101.0, 57.0, 79.0, 92.0, 95.0,
                                           97.0, 98.0, 101.0, 58.0, 82.5, 92.0, 95.0,  97.0, 98.0, 101.0};
// Demand in kg/h, one row per temperature from -50 to 30 deg C. It rises with angle and
// temperature, but the last column stays at 12000 from 0 deg C upwards. Divided by the N2
// normalising flow of 12787 that is 0.938, just short of the end of the N2 axis.
inline constexpr double kPw4000FuelData[] = {320.0, 1100.0, 1900.0, 2000.0, 3200.0, 4800.0, 7500.0, 11320.0, //
                                             322.0, 1150.0, 2000.0, 2200.0, 3500.0, 4860.0, 7600.0, 11600.0, //
                                             324.0, 1200.0, 2100.0, 2400.0, 3700.0, 4900.0, 7800.0, 11800.0, //
                                             326.0, 1220.0, 2200.0, 2600.0, 4200.0, 5200.0, 8200.0, 12000.0, //
                                             328.0, 1250.0, 2350.0, 2800.0, 4400.0, 5300.0, 8400.0, 12000.0, //
                                             330.0, 1270.0, 2400.0, 3000.0, 4600.0, 5500.0, 8800.0, 12000.0};
inline constexpr double kPw4000StartFuelData[] = {0.0, 100.0, 110.0, 120.0, 200.0, 500.0, 400.0, 450.0};

// ---- Trent 700
inline constexpr double kTrentEprX[] = {0.0, 20.0, 40.0, 60.0, 70.0, 80.0, 100.0, 110.0};
// Eight columns in three equal rows, so the second axis has no effect. The axis has no point at 90
// % and runs on to 110 %, so it cannot be exchanged with the PW4000 one.
inline constexpr double kTrentEprData[] = {1.0, 1.01, 1.08, 1.26, 1.31, 1.5, 1.64, 1.85, //
                                           1.0, 1.01, 1.08, 1.26, 1.31, 1.5, 1.64, 1.85, //
                                           1.0, 1.01, 1.08, 1.26, 1.31, 1.5, 1.64, 1.85};
// One point longer than kTypeN1X, which ends at 3.5 kg/s or 12600 kg/h. The Trent demand reaches
// 14000 kg/h, about 3.89 kg/s, and needs the point at 4.0.
inline constexpr double kTrentN1X[] = {0.0, 0.1, 0.2, 0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
// Rows of twelve, so this data goes with kTrentN1X and would be misread on the eleven-point
// kTypeN1X. The rows differ at 4.0 kg/s (103.5, 103.8, 104.0) and, in the last row, at 0.5 kg/s.
inline constexpr double kTrentN1Data[] = {18.0, 20.0, 22.0, 23.0, 50.0, 75.0, 85.0, 90.0, 94.0, 98.0, 101.0, 103.5,
                                          18.0, 20.0, 22.0, 23.0, 50.0, 75.0, 85.0, 90.0, 94.0, 98.0, 101.0, 103.8,
                                          18.0, 20.0, 22.0, 23.0, 50.5, 75.0, 85.0, 90.0, 94.0, 98.0, 101.0, 104.0};
// N2 against N3 %.
inline constexpr double kTrentN2X[] = {0.0, 20.0, 40.0, 60.0, 80.0, 100.0, 110.0};
// Here the second axis matters: at 80 % N3 the N2 is 83, 77 or 75 % by row. The order of the rows
// is not the same in each column; at 40 % N3 the last row is the highest.
inline constexpr double kTrentN2Data[] = {0.0, 21.0, 40.0, 55.0, 83.0, 92.0, 103.0, //
                                          0.0, 20.0, 40.0, 50.0, 77.0, 90.0, 101.0, //
                                          0.0, 17.5, 41.0, 48.0, 75.0, 88.0, 97.0};
// N3 against fuel flow / 14000 kg/h.
inline constexpr double kTrentN3Data[] = {50.0, 82.0, 92.0, 95.0, 97.0, 100.0, 104.0, //
                                          50.0, 82.0, 92.0, 95.0, 97.0, 100.0, 104.0, //
                                          50.0, 82.5, 92.0, 95.0, 97.0, 100.0, 104.0};
// The largest demand, 14000 kg/h at angle 100 and 30 deg C, equals the N3 normalising flow. The
// ratio is then 1.0, the last point of kTypeSpoolX, and N3 reads 104 %.
inline constexpr double kTrentFuelData[] = {500.0, 1100.0, 1900.0, 2000.0, 3200.0, 4000.0, 6000.0, 12220.0, //
                                            540.0, 1150.0, 2000.0, 2200.0, 3500.0, 4300.0, 6500.0, 12500.0, //
                                            580.0, 1200.0, 2100.0, 2400.0, 3700.0, 4600.0, 7000.0, 13200.0, //
                                            600.0, 1220.0, 2200.0, 2600.0, 4200.0, 4900.0, 7500.0, 13400.0, //
                                            670.0, 1250.0, 2350.0, 2800.0, 4400.0, 5200.0, 8000.0, 13600.0, //
                                            700.0, 1270.0, 2400.0, 3000.0, 4600.0, 5400.0, 8500.0, 14000.0};
// Start fuel flow against N3 %.
inline constexpr double kTrentStartFuelX[] = {0.0, 10.0, 20.0, 25.0, 30.0, 40.0, 50.0, 60.0, 70.0};
// No fuel up to 20 % N3, a trace of 15 at 25 %, then a jump to 270 at 30 %. The close points at
// 20, 25 and 30 keep that step from being spread over a wider speed range.
inline constexpr double kTrentStartFuelData[] = {0.0, 0.0, 0.0, 15.0, 270.0, 310.0, 450.0, 700.0, 900.0};
// Start-rate schedules, % per second: A without the flag, B with it.
inline constexpr double kTrentN1StartX[] = {0.0, 5.0, 10.0, 15.0, 20.0, 25.0};
// A and B share one axis and must keep its six points. The final 0.0 ends the schedule's
// acceleration at the last breakpoint, 25.
inline constexpr double kTrentN1StartA[] = {0.1, 0.3, 0.5, 0.3, 0.2, 0.0};
// Equal to A at both ends and faster between them, with 0.7 held from 10 to 15 where A has already
// dropped from 0.5 to 0.3.
inline constexpr double kTrentN1StartB[] = {0.1, 0.4, 0.7, 0.7, 0.3, 0.0};
inline constexpr double kTrentN2StartX[] = {0.0, 5.0, 20.0, 30.0, 35.0, 40.0};
inline constexpr double kTrentN2StartA[] = {0.1, 1.0, 0.8, 0.5, 0.1, 0.0};
// Faster than A at each breakpoint but the last, where both reach zero, so the flag changes how
// quickly the spool runs up and not where the schedule ends.
inline constexpr double kTrentN2StartB[] = {0.5, 1.5, 1.0, 0.8, 0.4, 0.0};
inline constexpr double kTrentN3StartX[] = {0.0, 2.0, 15.0, 25.0, 35.0, 45.0, 50.0, 60.0};
inline constexpr double kTrentN3StartA[] = {0.5, 3.0, 2.0, 1.0, 0.5, 0.2, 0.1, 0.0};
// The same as A up to 25, then slower to fade: 0.6 against 0.2 at 45. Both end at zero at 60.
inline constexpr double kTrentN3StartB[] = {0.5, 3.0, 2.0, 1.0, 0.8, 0.6, 0.4, 0.0};

// ---- CFM type
inline constexpr double kCfmN1Data[] = {18.0, 20.0, 22.0, 23.0, 50.0, 75.0, 85.0, 90.0, 95.0, 98.0, 101.0,
                                        18.0, 20.0, 22.0, 23.0, 50.0, 75.0, 85.0, 90.0, 95.0, 98.0, 101.0,
                                        18.0, 20.0, 22.0, 23.0, 50.5, 75.0, 85.0, 90.0, 95.0, 98.0, 101.0};
// Matches the Trent N3 data except in the first column, 42 instead of 50, the value at zero fuel
// flow.
inline constexpr double kCfmN2Data[] = {42.0, 82.0, 92.0, 95.0, 97.0, 100.0, 104.0, //
                                        42.0, 82.0, 92.0, 95.0, 97.0, 100.0, 104.0, //
                                        42.0, 82.5, 92.0, 95.0, 97.0, 100.0, 104.0};
// Equal to the Trent demand up to angle 60 and higher from 70 to 90, for example 8500 against 6000
// at angle 90 and -50 deg C.
inline constexpr double kCfmFuelData[] = {500.0, 1100.0, 1900.0, 2000.0, 3400.0, 4900.0, 8500.0,  12320.0, //
                                          540.0, 1150.0, 2000.0, 2200.0, 3600.0, 5300.0, 9000.0,  12600.0, //
                                          580.0, 1200.0, 2100.0, 2400.0, 3900.0, 5600.0, 9500.0,  12800.0, //
                                          600.0, 1220.0, 2200.0, 2600.0, 4400.0, 5900.0, 10000.0, 13000.0, //
                                          670.0, 1250.0, 2350.0, 2800.0, 4800.0, 6200.0, 10500.0, 13500.0, //
                                          700.0, 1270.0, 2400.0, 3000.0, 5000.0, 6400.0, 11000.0, 14000.0};
// Eight values on kTypeStartFuelX, rising from zero at the first point to 900 at 70.
inline constexpr double kCfmStartFuelData[] = {0.0, 120.0, 130.0, 150.0, 200.0, 400.0, 700.0, 900.0};

} // namespace engine_data
