/*
 * Holds the constant data behind the A320 coefficient build-ups and binds each set to its
 * interpolation table. Arrays sharing a stem belong together: X is the first axis, Y the second
 * where there is one, and Data the values. The constructor passes them through Vec to the Table
 * members, which go on referring to them. A new table needs its arrays here, a member, an
 * initialiser in the same order, and a higher kA320AeroTableCount.
 */
#include "flightmodel/A320AeroTables.h"

namespace {

// Breakpoints rise along each axis. The arrays have static storage and constant initialisation, so
// they outlive any A320AeroTables object and are ready before a constructor runs.
constexpr double kCL0X[] = {0.0, 5.0, 10.0, 15.0, 30.0, 40.0};
constexpr double kCL0Data[] = {0.005, 0.006, 0.008, 0.013, 0.02, 0.025};
constexpr double kCLW0X[] = {-25.0, 0.0, 25.0};
constexpr double kCLW0Y[] = {0.0, 0.4, 0.6, 0.9};
constexpr double kCLW0Data[] = {-1.8606, 0.3188, 2.4982, -1.9419, 0.333,  2.8079,
                                -2.0727, 0.3552, 2.7831, -1.9451, 0.3519, 2.6489};
constexpr double kCLW15X[] = {-25.0, 0.0, 25.0};
constexpr double kCLW15Y[] = {0.0, 0.4, 0.6, 0.9};
// Each row is the matching CLW0 row raised by 0.2 at alphaF -25 and by 0.3 at 0 and 25: at Mach 0
// the middle value goes from 0.3188 to 0.6188. Editing one table alone changes what the flap adds.
constexpr double kCLW15Data[] = {-1.6606, 0.6188, 2.7982, -1.7419, 0.633,  3.1079,
                                 -1.8727, 0.6552, 3.0831, -1.7451, 0.6519, 2.9489};
constexpr double kCLW40X[] = {-25.0, 0.0, 25.0};
// Mach stops at 0.4 here, against 0.9 in the flap 0 and 15 tables. A lookup at a higher Mach lies
// off this grid and depends on how Table treats inputs past the last breakpoint.
constexpr double kCLW40Y[] = {0.0, 0.4};
constexpr double kCLW40Data[] = {-1.08, 1.15, 3.0, -1.06, 1.1, 3.2};
constexpr double kCL0FX[] = {0.0, 0.2, 0.4, 0.6, 0.7};
constexpr double kCL0FData[] = {-0.0175, -0.0175, -0.0181, -0.0193, -0.0203};
constexpr double kCLAFX[] = {0.0, 0.2, 0.4, 0.6, 0.7};
constexpr double kCLAFData[] = {0.4568, 0.4568, 0.4699, 0.4975, 0.5226};
constexpr double kCLHX[] = {-35.0, -30.0, -28.0, 0.0, 28.0, 34.0, 40.0};
constexpr double kCLHY[] = {0.0, 0.4, 0.6, 0.9};
constexpr double kCLHData[] = {-0.02, -1.0, -2.0, 0.0, 2.0, 1.1,  0.0011, -0.02,  -1.1, -2.2, 0.0, 2.2, 1.12, 0.0012,
                               -0.02, -1.2, -2.4, 0.0, 2.4, 1.13, 0.0013, -0.023, -1.3, -2.6, 0.0, 2.6, 1.14, 0.0014};
constexpr double kCLDEX[] = {-30.0, -20.0, -5.0, 5.0, 20.0};
constexpr double kCLDEData[] = {-1.2, -0.8, -0.2, 0.2, 0.8};
constexpr double kCD0X[] = {0.1, 0.5, 0.7, 0.75, 0.8, 0.84, 0.86, 0.88, 0.9, 0.95, 1.0};
constexpr double kCD0Data[] = {0.00085, 0.00095, 0.00099, 0.00102, 0.00103, 0.00105,
                               0.00107, 0.0011,  0.0023,  0.005,   0.1};
constexpr double kKDX[] = {0.0, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr double kKDData[] = {1.0, 0.89, 0.85, 0.8, 0.7, 0.57, 0.39, 0.55, 1.0};
constexpr double kCDDSX[] = {-5.0, 10.0, 15.0, 20.0};
constexpr double kCDDSY[] = {0.0, 20.0, 40.0};
// The first four values are the ds 0 row, zero so that retracted spoilers add no drag. The value
// for alphaF 10 and ds 40 sits at index 2 * 4 + 1 = 9, which is 0.1.
constexpr double kCDDSData[] = {0.0, 0.0, 0.0, 0.0, 0.0265, 0.024, 0.019, 0.023, 0.12, 0.1, 0.12, 0.15};
constexpr double kCD0HX[] = {0.0, 0.1, 0.9};
constexpr double kCD0HData[] = {0.0, 0.005, 0.008};
constexpr double kKHX[] = {0.0, 0.1, 0.9};
constexpr double kKHData[] = {1.0, 1.0, 1.0};
constexpr double kCDGEARX[] = {0.0, 0.2, 0.7, 1.0};
// A third of the full value, 0.005 of 0.015, is already reached at g 0.2, so the drag is not
// proportional to gear position.
constexpr double kCDGEARData[] = {0.0, 0.005, 0.01, 0.015};
constexpr double kCMWR0X[] = {-25.0, 0.0, 25.0};
constexpr double kCMWR0Y[] = {0.2, 0.4, 0.6, 0.7};
constexpr double kCMWR0Data[] = {-0.1454, -0.0796, -0.0138, -0.1541, -0.0863, -0.0185,
                                 -0.1742, -0.1016, -0.029,  -0.1931, -0.1164, -0.0397};
constexpr double kCMWR15X[] = {-25.0, 0.0, 25.0};
constexpr double kCMWR15Y[] = {0.2, 0.4, 0.6, 0.7};
// The same twelve values as CMWR0, and CMWR40 repeats the first two Mach rows. The three tables
// therefore agree at Mach 0.2 and 0.4, and a blend whose weights add up to 1 gives the same result
// there at any flap setting.
constexpr double kCMWR15Data[] = {-0.1454, -0.0796, -0.0138, -0.1541, -0.0863, -0.0185,
                                  -0.1742, -0.1016, -0.029,  -0.1931, -0.1164, -0.0397};
constexpr double kCMWR40X[] = {-25.0, 0.0, 25.0};
constexpr double kCMWR40Y[] = {0.2, 0.4};
constexpr double kCMWR40Data[] = {-0.1454, -0.0796, -0.0138, -0.1541, -0.0863, -0.0185};
constexpr double kCM0HX[] = {0.0, 0.2, 0.4, 0.6, 0.7};
// All zero, as is DCMNZE below, so both lookups yield 0 across their grids.
constexpr double kCM0HData[] = {0.0, 0.0, 0.0, 0.0, 0.0};
constexpr double kCMAHX[] = {0.0, 0.2, 0.4, 0.6, 0.7};
constexpr double kCMAHData[] = {0.0, 0.0536, 0.0558, 0.06, 0.0621};
constexpr double kCMDEX[] = {0.0, 0.2, 0.4, 0.6, 0.7};
constexpr double kCMDEData[] = {0.0, -0.427, -0.4565, -0.5229, -0.5562};
constexpr double kDCMNZEX[] = {0.0, 15000.0};
constexpr double kDCMNZEY[] = {0.3, 0.6};
constexpr double kDCMNZEData[] = {0.0, 0.0, 0.0, 0.0};
constexpr double kCYBVERX[] = {0.0, 15000.0};
constexpr double kCYBVERY[] = {0.3, 0.6};
// This factor and the next three, FV, CYDRER and CLPER, share one grid and are 1 at qd 0 in both
// Mach rows, so multiplying by them changes nothing without dynamic pressure. At 15000 Pa and Mach
// 0.3, CYBVER drops to 0.9815 while CLPER rises to 1.0413.
constexpr double kCYBVERData[] = {1.0, 0.9815, 1.0, 0.981};
constexpr double kFVX[] = {0.0, 15000.0};
constexpr double kFVY[] = {0.3, 0.6};
constexpr double kFVData[] = {1.0, 0.9167, 1.0, 0.9104};
constexpr double kCYDRERX[] = {0.0, 15000.0};
constexpr double kCYDRERY[] = {0.3, 0.6};
constexpr double kCYDRERData[] = {1.0, 0.9068, 1.0, 0.8919};
constexpr double kCLPERX[] = {0.0, 15000.0};
constexpr double kCLPERY[] = {0.3, 0.6};
constexpr double kCLPERData[] = {1.0, 1.0413, 1.0, 1.0517};
constexpr double kKDRX[] = {-30.0, -20.0, -10.0, 10.0, 20.0, 30.0};
constexpr double kKDRData[] = {1.0, 0.94, 0.9, 0.9, 0.94, 1.0};
constexpr double kCYBTOX[] = {0.2, 0.6, 0.8};
constexpr double kCYBTOData[] = {-0.5308, -0.6501, -0.8565};
constexpr double kCYBVX[] = {0.2, 0.6, 0.8};
constexpr double kCYBVData[] = {-0.52642, -0.64471, -0.85964};
constexpr double kCYDRX[] = {-20.0, 0.0, 20.0};
constexpr double kCYDRY[] = {-8.0, 4.5, 20.0};
constexpr double kCYDRData[] = {0.1883, 0.1793, 0.1344, 0.0, 0.0, 0.1437, 0.1369, 0.1027, 0.0};
constexpr double kCYRX[] = {-4.0, 0.0, 4.0, 8.0, 12.0};
constexpr double kCYRY[] = {0.0, 0.2, 0.4, 0.6, 0.7};
constexpr double kCYRData[] = {0.6372, 0.6462, 0.5994, 0.5749, 0.5244, 0.6372, 0.6462, 0.5994, 0.5749,
                               0.5244, 0.6597, 0.6693, 0.6209, 0.5956, 0.5432, 0.7025, 0.7127, 0.661,
                               0.6337, 0.5775, 0.7025, 0.7127, 0.661,  0.6337, 0.5775};
constexpr double kCLDAX[] = {-30.0, -25.0, -15.0, -5.0, 0.0, 5.0, 15.0, 25.0, 30.0};
constexpr double kCLDAY[] = {-8.0, 0.0, 7.0, 14.0};
// Each row is odd in da, with 0 in the middle, so opposite deflections give opposite moments; an
// edit must change both halves. At da 30 the value is -0.0287 for alphaF 0, -0.0366 for 7 and
// -0.0268 for 14.
constexpr double kCLDAData[] = {0.02,   0.0177, 0.0106, 0.004,  0.0, -0.004,  -0.0106, -0.0177, -0.02,
                                0.0287, 0.0282, 0.0177, 0.0158, 0.0, -0.0158, -0.0177, -0.0282, -0.0287,
                                0.0366, 0.035,  0.021,  0.018,  0.0, -0.018,  -0.021,  -0.035,  -0.0366,
                                0.0268, 0.0258, 0.016,  0.0142, 0.0, -0.0142, -0.016,  -0.0258, -0.0268};
constexpr double kCLDSX[] = {-5.0, 5.0, 14.0, 20.0};
constexpr double kCLDSY[] = {0.0, 45.0};
// No value is negative, so the table cannot tell which way the spoilers roll the aircraft; the
// model keeps m_spoilerSign separately. At dsr 45 the value halves from 0.1 at alphaF 5 to 0.05 at
// 20.
constexpr double kCLDSData[] = {0.0, 0.0, 0.0, 0.0, 0.1, 0.1, 0.08, 0.05};
constexpr double kCLDRX[] = {-4.0, 0.0, 4.0, 8.0, 12.0};
constexpr double kCLDRY[] = {0.0, 0.2, 0.4, 0.6, 0.7};
constexpr double kCLDRData[] = {0.0864, 0.0642, 0.0401, 0.0199, 0.0015, 0.0864, 0.0642, 0.0401, 0.0199,
                                0.0015, 0.0886, 0.0658, 0.0409, 0.0204, 0.0015, 0.0928, 0.0689, 0.0428,
                                0.0214, 0.0016, 0.0928, 0.0689, 0.0428, 0.0214, 0.0016};
constexpr double kCLPX[] = {-4.0, 0.0, 4.0, 8.0, 12.0};
constexpr double kCLPY[] = {0.0, 0.2, 0.4, 0.6, 0.7};
constexpr double kCLPData[] = {-0.5893, -0.5891, -0.587,  -0.5859, -0.584,  -0.5893, -0.5891, -0.587,  -0.5859,
                               -0.584,  -0.6107, -0.6105, -0.6083, -0.6072, -0.6053, -0.6604, -0.6567, -0.6578,
                               -0.6566, -0.6545, -0.6604, -0.6567, -0.6578, -0.6566, -0.6545};
constexpr double kCLPTOX[] = {-5.0, 0.0, 5.0, 10.0, 15.0};
constexpr double kCLPTOY[] = {0.2, 0.6, 0.75, 0.83, 0.9};
constexpr double kCLPTOData[] = {-0.4734, -0.4665, -0.4562, -0.4429, -0.4269, -0.5248, -0.5156, -0.5033, -0.4883,
                                 -0.471,  -0.5708, -0.5588, -0.5443, -0.5277, -0.5094, -0.6092, -0.5942, -0.5774,
                                 -0.5593, -0.5405, -0.6588, -0.6384, -0.6178, -0.5976, -0.5783};
constexpr double kCLPDOTX[] = {0.0, 9578.0, 19157.0, 26341.0};
constexpr double kCLPDOTY[] = {0.2, 0.75, 0.9};
constexpr double kCLPDOTData[] = {0.0006, 0.0004, 0.0004, 0.0003, 0.0007, 0.0005,
                                  0.0004, 0.0004, 0.0008, 0.0006, 0.0004, 0.0004};
constexpr double kCLRX[] = {-5.0, 0.0, 5.0, 10.0, 15.0};
constexpr double kCLRY[] = {0.2, 0.6, 0.75, 0.83, 0.9};
constexpr double kCLRData[] = {0.0582, 0.0784, 0.0969, 0.1133, 0.1271, 0.0846, 0.1031, 0.1198, 0.1341,
                               0.1456, 0.1159, 0.1316, 0.1451, 0.1559, 0.1637, 0.1501, 0.1619, 0.171,
                               0.1771, 0.1801, 0.2121, 0.2152, 0.2148, 0.211,  0.2039};
constexpr double kCNBTOX[] = {0.2, 0.6, 0.8};
constexpr double kCNBTOData[] = {-0.10617, -0.12849, -0.17132};
constexpr double kCNBVX[] = {0.2, 0.6, 0.8};
constexpr double kCNBVData[] = {0.21057, 0.25788, 0.34386};
constexpr double kCNDRX[] = {-30.0, 0.0, 30.0};
constexpr double kCNDRY[] = {-8.0, 5.0, 20.0};
constexpr double kCNDRData[] = {-0.41, -0.34, -0.3, -0.35, -0.3, -0.28, -0.34, -0.29, -0.26};
constexpr double kCNPX[] = {-5.0, 0.0, 5.0, 10.0, 15.0};
constexpr double kCNPY[] = {0.2, 0.6, 0.75, 0.83, 0.9};
// The trend with alphaF changes with Mach: at 0.2 the value climbs from 0.0008 to 0.0695, while at
// 0.9 it peaks at 0.0122 for alphaF 0 and falls to 0.0009 at 15.
constexpr double kCNPData[] = {0.0008, 0.0208, 0.0393, 0.0557, 0.0695, 0.0003, 0.0188, 0.0355, 0.0498,
                               0.0613, 0.0009, 0.0166, 0.0301, 0.0409, 0.0487, 0.0029, 0.0147, 0.0238,
                               0.0299, 0.0329, 0.0091, 0.0122, 0.0118, 0.008,  0.0009};
constexpr double kCNRX[] = {-5.0, 0.0, 5.0, 10.0, 15.0};
constexpr double kCNRY[] = {0.2, 0.6, 0.75, 0.83, 0.9};
constexpr double kCNRData[] = {-0.2517, -0.245,  -0.2417, -0.2418, -0.2454, -0.3218, -0.3129, -0.3071, -0.3046,
                               -0.3054, -0.4021, -0.3908, -0.3821, -0.3762, -0.3733, -0.4879, -0.4742, -0.4623,
                               -0.4526, -0.4454, -0.6403, -0.6226, -0.6051, -0.5884, -0.5729};

// Taking the array by reference lets the compiler deduce N, so a count cannot disagree with its
// array. Nothing here ties a table's arrays to each other: Data must have as many values as X,
// times the length of Y if there is one, as in 7 * 4 = 28 for CLH.
template <int N> constexpr TableVector Vec(const double (&v)[N])
{
    return {v, N};
}

} // namespace

// Two arguments make a one-axis table; three make a two-axis table in the order first axis, second
// axis, data. Both axes have the same type, so swapping them still compiles but pairs the values
// with the wrong breakpoints.
A320AeroTables::A320AeroTables()
    : CL0(Vec(kCL0X), Vec(kCL0Data)),
      CLW0(Vec(kCLW0X), Vec(kCLW0Y), Vec(kCLW0Data)),
      CLW15(Vec(kCLW15X), Vec(kCLW15Y), Vec(kCLW15Data)),
      CLW40(Vec(kCLW40X), Vec(kCLW40Y), Vec(kCLW40Data)),
      CL0F(Vec(kCL0FX), Vec(kCL0FData)),
      CLAF(Vec(kCLAFX), Vec(kCLAFData)),
      CLH(Vec(kCLHX), Vec(kCLHY), Vec(kCLHData)),
      CLDE(Vec(kCLDEX), Vec(kCLDEData)),
      CD0(Vec(kCD0X), Vec(kCD0Data)),
      KD(Vec(kKDX), Vec(kKDData)),
      CDDS(Vec(kCDDSX), Vec(kCDDSY), Vec(kCDDSData)),
      CD0H(Vec(kCD0HX), Vec(kCD0HData)),
      KH(Vec(kKHX), Vec(kKHData)),
      CDGEAR(Vec(kCDGEARX), Vec(kCDGEARData)),
      CMWR0(Vec(kCMWR0X), Vec(kCMWR0Y), Vec(kCMWR0Data)),
      CMWR15(Vec(kCMWR15X), Vec(kCMWR15Y), Vec(kCMWR15Data)),
      CMWR40(Vec(kCMWR40X), Vec(kCMWR40Y), Vec(kCMWR40Data)),
      CM0H(Vec(kCM0HX), Vec(kCM0HData)),
      CMAH(Vec(kCMAHX), Vec(kCMAHData)),
      CMDE(Vec(kCMDEX), Vec(kCMDEData)),
      DCMNZE(Vec(kDCMNZEX), Vec(kDCMNZEY), Vec(kDCMNZEData)),
      CYBVER(Vec(kCYBVERX), Vec(kCYBVERY), Vec(kCYBVERData)),
      FV(Vec(kFVX), Vec(kFVY), Vec(kFVData)),
      CYDRER(Vec(kCYDRERX), Vec(kCYDRERY), Vec(kCYDRERData)),
      CLPER(Vec(kCLPERX), Vec(kCLPERY), Vec(kCLPERData)),
      KDR(Vec(kKDRX), Vec(kKDRData)),
      CYBTO(Vec(kCYBTOX), Vec(kCYBTOData)),
      CYBV(Vec(kCYBVX), Vec(kCYBVData)),
      CYDR(Vec(kCYDRX), Vec(kCYDRY), Vec(kCYDRData)),
      CYR(Vec(kCYRX), Vec(kCYRY), Vec(kCYRData)),
      CLDA(Vec(kCLDAX), Vec(kCLDAY), Vec(kCLDAData)),
      CLDS(Vec(kCLDSX), Vec(kCLDSY), Vec(kCLDSData)),
      CLDR(Vec(kCLDRX), Vec(kCLDRY), Vec(kCLDRData)),
      CLP(Vec(kCLPX), Vec(kCLPY), Vec(kCLPData)),
      CLPTO(Vec(kCLPTOX), Vec(kCLPTOY), Vec(kCLPTOData)),
      CLPDOT(Vec(kCLPDOTX), Vec(kCLPDOTY), Vec(kCLPDOTData)),
      CLR(Vec(kCLRX), Vec(kCLRY), Vec(kCLRData)),
      CNBTO(Vec(kCNBTOX), Vec(kCNBTOData)),
      CNBV(Vec(kCNBVX), Vec(kCNBVData)),
      CNDR(Vec(kCNDRX), Vec(kCNDRY), Vec(kCNDRData)),
      CNP(Vec(kCNPX), Vec(kCNPY), Vec(kCNPData)),
      CNR(Vec(kCNRX), Vec(kCNRY), Vec(kCNRData))
{}
