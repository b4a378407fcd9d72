// The trainer's pictures: the resource bitmaps of its dialogs and the two
// main pictures, with the file names under which the picture generator
// (tools/pictures) writes them into the program's "Bitmaps" folder.
#pragma once

namespace kestro {

struct ResourcePicture {
    unsigned id;      // resource number, 0 for the main pictures
    const char* file; // file name in the Bitmaps folder
    int width;
    int height;
};

// Main pictures of the captain's and the first officer's layouts, named by
// "MainPicture" and "FoMainPicture" in Kestro.ini.
// The picture ends a little below its lowest unit (the captain's MCDU, down
// to 700), so that the window holds no empty band.
inline constexpr int kMainPictureWidth = 1196;
inline constexpr int kMainPictureHeight = 720;
inline constexpr const char* kCaptainPicture = "KestroCaptain.bmp";
inline constexpr const char* kFirstOfficerPicture = "KestroFirstOfficer.bmp";

// Resource numbers.
inline constexpr unsigned IDB_FROZEN = 144;
inline constexpr unsigned IDB_RUNNING = 166;
inline constexpr unsigned IDB_FAILED = 145;
inline constexpr unsigned IDB_RESETTING = 167;
inline constexpr unsigned IDB_POS_FRZ = 173;
inline constexpr unsigned IDB_LAMP_ON = 129;
inline constexpr unsigned IDB_LAMP_OFF = 130;
inline constexpr unsigned IDB_BANNER = 131;
// The lever panels: one picture per lever position.
inline constexpr unsigned IDB_THRUST_IDLE = 153;
inline constexpr unsigned IDB_FLAPS_1 = 154;
inline constexpr unsigned IDB_FLAPS_2 = 155;
inline constexpr unsigned IDB_FLAPS_3 = 156;
inline constexpr unsigned IDB_FLAPS_FULL = 157;
inline constexpr unsigned IDB_THRUST_CL = 158;
inline constexpr unsigned IDB_THRUST_TOGA = 159;
inline constexpr unsigned IDB_THRUST_MCT = 160;
inline constexpr unsigned IDB_FLAPS_UP = 161;
inline constexpr unsigned IDB_SPEEDBRAKE_OUT = 162;
inline constexpr unsigned IDB_SPEEDBRAKE_IN = 163;
inline constexpr unsigned IDB_GEAR_UP = 164;
inline constexpr unsigned IDB_GEAR_DOWN = 165;
inline constexpr int kLeverPictureWidth = 36;
inline constexpr int kLeverPictureHeight = 40;
inline constexpr unsigned IDB_LAYOUT_CAPTAIN = 169;
inline constexpr unsigned IDB_LAYOUT_FIRST_OFFICER = 170;
// The altitude tape's rolling digits: single digits one every 16, 24 or 40
// pixels (the drums pick the pitch by the item scale, displays/pfd/AltDigit.h),
// and the last two digits (00, 20, 40, 60, 80) one every 10 pixels.
inline constexpr unsigned IDB_ALTITUDE_DIGITS = 133;
inline constexpr unsigned IDB_ALTITUDE_DIGITS_24 = 135;
inline constexpr unsigned IDB_ALTITUDE_DIGITS_40 = 136;
inline constexpr unsigned IDB_ALTITUDE_TWO_DIGITS = 134;
// The ND's terrain pictures, one per colour band of the terrain item's set:
// 2000 ft and more above the aircraft, 1000 to 2000 ft above, up to 1000 ft
// above, up to 1000 ft below, 1000 to 2000 ft below, no data, the sea, the
// 30-second and 60-second alert areas, near or below the reference.
inline constexpr unsigned IDB_TERRAIN_FIRST = 180;
inline constexpr int kTerrainPictures = 10;
inline constexpr int kTerrainPictureSize = 96; // larger than a cell at any range
// The terrain pattern of each band: colour (0x00BBGGRR) and the share of the
// tile its dots cover, in percent.
struct TerrainBand {
    unsigned colour;
    int coverage;
};
inline constexpr TerrainBand kTerrainBands[kTerrainPictures] = {
    {0x0000FF, 100}, {0x00FFFF, 100}, {0x00FFFF, 50},  {0x00FF00, 50},  {0x00C000, 25},
    {0xFF00FF, 25},  {0xFFFF00, 50},  {0x0000FF, 100}, {0x00FFFF, 100}, {0x000000, 100},
};

inline constexpr ResourcePicture kResourcePictures[] = {
    {IDB_FROZEN, "RunFrozen.bmp", 90, 26},
    {IDB_RUNNING, "RunRunning.bmp", 90, 26},
    {IDB_FAILED, "RunFailed.bmp", 90, 26},
    {IDB_RESETTING, "RunResetting.bmp", 90, 26},
    {IDB_POS_FRZ, "RunPosFrz.bmp", 90, 26},
    {IDB_LAMP_ON, "LampOn.bmp", 30, 30},
    {IDB_LAMP_OFF, "LampOff.bmp", 30, 30},
    {IDB_BANNER, "Banner.bmp", 90, 26},
    {IDB_FLAPS_UP, "LeverFlapsUp.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_FLAPS_1, "LeverFlaps1.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_FLAPS_2, "LeverFlaps2.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_FLAPS_3, "LeverFlaps3.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_FLAPS_FULL, "LeverFlapsFull.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_SPEEDBRAKE_IN, "LeverSpeedBrakeIn.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_SPEEDBRAKE_OUT, "LeverSpeedBrakeOut.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_THRUST_TOGA, "LeverThrustToga.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_THRUST_MCT, "LeverThrustMct.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_THRUST_CL, "LeverThrustCl.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_THRUST_IDLE, "LeverThrustIdle.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_GEAR_UP, "LeverGearUp.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_GEAR_DOWN, "LeverGearDown.bmp", kLeverPictureWidth, kLeverPictureHeight},
    {IDB_LAYOUT_CAPTAIN, "LayoutCaptain.bmp", 240, 190},
    {IDB_LAYOUT_FIRST_OFFICER, "LayoutFirstOfficer.bmp", 240, 190},
    {IDB_ALTITUDE_DIGITS, "AltitudeDigits.bmp", 9, 272},
    {IDB_ALTITUDE_TWO_DIGITS, "AltitudeTwoDigits.bmp", 13, 151},
    {IDB_ALTITUDE_DIGITS_24, "AltitudeDigits24.bmp", 13, 408},
    {IDB_ALTITUDE_DIGITS_40, "AltitudeDigits40.bmp", 22, 680},
    {IDB_TERRAIN_FIRST + 0, "Terrain0.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 1, "Terrain1.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 2, "Terrain2.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 3, "Terrain3.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 4, "Terrain4.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 5, "Terrain5.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 6, "Terrain6.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 7, "Terrain7.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 8, "Terrain8.bmp", kTerrainPictureSize, kTerrainPictureSize},
    {IDB_TERRAIN_FIRST + 9, "Terrain9.bmp", kTerrainPictureSize, kTerrainPictureSize},
};

// The folder of the pictures below the program's folder.
inline constexpr const char* kBitmapFolder = "Bitmaps";

// Places of the drawn units in the main pictures (pixels): the captain's
// layout has the MCDU on the right, the first officer's on the left.
struct PictureRect {
    int left, top, right, bottom;
};
struct MainLayout {
    PictureRect efis, fcu, pfd, nd, mcdu, mcduScreen, status;
};
// Places of the main picture's units. The EFIS control panel, FCU and MCDU
// places are the cockpit manager's panel placements (left, top, width, height)
// and the PFD and ND those of the display manager, so that the drawn panels
// and screens cover their units exactly; the status-line area frames the
// twelve lines drawn from (892, 12) in both layouts.
inline constexpr MainLayout kCaptainLayout = {{-4, -4, 326, 199},   {330, 0, 890, 200},    {27, 228, 364, 565},
                                              {418, 228, 755, 565}, {780, 200, 1100, 700}, {835, 237, 1048, 416},
                                              {892, 12, 1112, 196}};
inline constexpr MainLayout kFirstOfficerLayout = {{560, -4, 890, 199},  {-2, -6, 558, 194},  {690, 218, 1027, 555},
                                                   {328, 218, 665, 555}, {-2, 194, 318, 694}, {50, 233, 263, 412},
                                                   {892, 12, 1112, 196}};

// The FCU's face: a dark band behind its four windows and their legends, in
// pixels from the FCU's top-left corner; the cover the blanked FCU shows
// (at 40, 16 in the FCU's table) is as large.
inline constexpr PictureRect kFcuWindowBand = {40, 16, 520, 56};

// Legends the FCU's face carries for its three small mode buttons (SPD/MACH,
// HDG-V/S / TRK-FPA, metric altitude; the buttons stand at x 27, 265 and 425,
// y 70, 42 pixels wide, in the FCU's button table): each text centred on x
// with its top at y, in pixels from the FCU's top-left corner. They lie below
// the band (down to y 56) that the blanked FCU covers while it has no power.
struct FaceLegend {
    int x, y;
    const char* text;
};
inline constexpr FaceLegend kFcuModeLegends[] = {
    {48, 56, "SPD MACH"}, {286, 56, "HDG V/S TRK FPA"}, {446, 56, "METRIC ALT"}};

} // namespace kestro
