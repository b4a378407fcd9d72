// The A320 WHEEL page (code 26): four main and two nose wheels, paired gear
// triangles, ten numbered spoilers and the A320 brake and steering legends.
#pragma once

#include "displays/TextItems.h"
#include "displays/ecam/sd_items/DoorItems.h"
#include "displays/ecam/sd_items/FltCtlsItems.h"
#include "displays/ecam/sd_items/GearSymbols.h"
#include "displays/ecam/sd_items/Spoilers.h"
#include "displays/ecam/sd_items/UDoor.h"
#include "displays/ecam/sd_items/Wheel.h"
#include "displays/ecam/sd_pages/SdPage.h"
#include "simdata/EcamRecords.h"

class CA320SdWheel : public SdPage {
public:
    // Updates of the autobrake flash after the deceleration stops.
    static constexpr int kFlashUpdates = 20;

    CA320SdWheel();
    int FlashCounter() const { return m_flashCounter; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    enum Texts {
        kSteering,
        kGearControl,
        kAntiSkid,
        kAltnBrake,
        kModeText,
        kNwSteer,
        kAutoBrake,
        kUpLock1,
        kUpLock2,
        kUpLock3,
        kSteerLetter,
        kBscu,
        kGreenLetter,
        kNormBrake,
        kYellowLetter,
        kAccuPress,
        kAccuOnly,
        kTextCount
    };
    void DrawAutoBrake(const SdA320WheelData& d);
    void DrawAlternate(const SdA320WheelData& d);
    void DrawPath(const RECT (&lines)[4]);

    UDoor m_doors[4];
    GearPosInd m_gear[6];
    Wheel m_wheels[6]; // main 1 to 4, then the nose pair
    Spoilers m_spoilers;
    WheelUnits m_units[2];
    Wheel m_hottest[4];
    CTextBox m_texts[kTextCount];
    RECT m_accuPath[4]{};
    RECT m_accuOnlyPath[4]{};
    FltCtlsSysId m_letter;
    CrossItem m_cross;
    int m_flashCounter = 0;
};
