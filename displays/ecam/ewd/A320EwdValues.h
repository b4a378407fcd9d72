// The A320-family E/WD value items beside the engine section: the thrust
// limit with flexible temperature and N1 MODE frame, the fuel flows and the
// fuel on board.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "simdata/DisplayFields.h"

// A value from the shared block that can safely be drawn as a number.
bool IsDrawableValue(float v);

class A320EngLim : public BaseDisplayItem {
public:
    A320EngLim();
    void Update(const EwdOutputRecord& r);
    bool IsEprForm() const { return m_eprForm; }

protected:
    void OnInitialise() override;

private:
    void DrawText(POINT at, const char* text, COLORREF colour, uint16_t flags);
    void DrawN1Limit(const EwdOutputRecord& r, bool limitValid);
    void DrawEprLimit(const EwdOutputRecord& r, bool limitValid);
    void DrawFlexTemperature(const EwdOutputRecord& r);
    void DrawN1ModeFrame();

    POINT m_n1Value{}, m_n1Text{}, m_n1Percent{}, m_eprValue{}, m_eprText{}, m_eprPercent{};
    POINT m_tempValue{}, m_tempDegree{};
    RECT m_modeOutline{}, m_modeBlank{};
    POINT m_modeText{};
    bool m_eprForm = false;
};

class A320FuelFlow : public BaseDisplayItem {
public:
    A320FuelFlow();
    void Update(int engine, float fuelFlow, int status, bool pounds);

protected:
    void OnInitialise() override;

private:
    POINT m_values[2]{};
    POINT m_legend{}, m_units{};
};

class A320Fob : public BaseDisplayItem {
public:
    A320Fob();
    void Update(float fuelOnBoard, int status, bool pounds);
    POINT GetValuePoint() const { return m_value; }

protected:
    void OnInitialise() override;

private:
    POINT m_label{}, m_value{}, m_units{};
};
