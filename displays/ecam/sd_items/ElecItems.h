// Electrical items of the ELEC pages: the bus-bar name on its grey bar, the
// generator box with load, voltage and frequency rows, and the battery or
// transformer-rectifier box with voltage and current.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/SystemBox.h"

// True when a value from the shared block can be shown as a whole number.
bool IsPrintableValue(double value);

struct ElexBusRecord {
    char name[32] = {};
    double xPercent = 0.0;
    double yPercent = 0.0;
    uint8_t centred = 0;
    double scale = 0.0;
    int32_t originX = 0;
    int32_t originY = 0;
    BaseDisplay* canvas = nullptr;
};

struct ElexBusPixelRecord {
    char name[32] = {};
    int32_t x = 0;
    int32_t y = 0;
    BaseDisplay* canvas = nullptr;
};

// One bus of a page's table: where its name box stands, in percent of the page.
struct ElexBusPlace {
    double x, y;
    const char* name;
};

class ElexBus;
// Places a page's buses from its table on the page's canvas.
void PlaceBuses(ElexBus* buses, const ElexBusPlace* places, int count, bool centred, double scale, int32_t originX,
                int32_t originY, BaseDisplay* canvas);

class ElexBus : public BaseDisplayItem {
public:
    ElexBus();

    void Initialise(const ElexBusRecord& r);
    void InitialisePixels(const ElexBusPixelRecord& r);

    void Draw(bool powered);
    void DrawColour(COLORREF colour);
    void DrawWithCross(bool powered, bool failed);
    void DrawTopMarker();

    POINT* GetTopCentre(POINT* out) override;
    POINT* GetBottomCentre(POINT* out) override;
    POINT* GetLeftMiddle(POINT* out) override;
    POINT* GetRightMiddle(POINT* out) override;

    const char* GetName() const { return m_name; }
    POINT GetTextPoint() const { return POINT{m_x, m_y}; }

private:
    int NameWidth() const;
    int NameHeight() const;

    char m_name[32] = {};
    int32_t m_x = 0;
    int32_t m_y = 0;
};

struct GeneratorValues {
    struct Row {
        double value = 0.0;
        COLORREF colour = 0;
    } load, voltage, frequency;
    COLORREF frameColour = 0;
    COLORREF titleColour = 0;
};

class Generator : public SystemBox {
public:
    Generator();

    // After the placement.
    void Initialise(const char* title);
    void InitialiseWithFont(const char* title, int fontId);

    void DrawValues(const GeneratorValues& v);
    void DrawOff();
    void DrawOffNumbered(bool numberWhite, int index);
};

class SdBattery : public SystemBox {
public:
    SdBattery();

    void SetName(const char* name);

    void Draw(float volts, int voltsStatus, float amps, int ampsStatus, COLORREF lowColour);
    void DrawBattery(float volts, int voltsStatus, float amps, int ampsStatus);
    void DrawA320(float volts, int voltsStatus, float amps, int ampsStatus);
    void DrawName(COLORREF colour);

protected:
    void OnInitialise() override;

private:
    void DrawRow(const POINT& unitPoint, const char* unit, const POINT& valuePoint, float value, int status,
                 COLORREF colourFor6);
    void DrawOffText();

    char m_name[10] = {};
    POINT m_voltsUnit{};
    POINT m_voltsValue{};
    POINT m_ampsUnit{};
    POINT m_ampsValue{};
    POINT m_namePoint{};
    POINT m_offPoint{};
};
