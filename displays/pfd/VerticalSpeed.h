// The PFD's vertical-speed indicators: the A320 scale (labelled, +-6000
// ft/min) and the wide-body scale (unlabelled, +-3000 ft/min) built on it,
// with needle, readout, red "V/S" flag, TCAS letters and advisory zones.
#pragma once

#include <memory>

#include "cockpit/BaseDisplayItem.h"
#include "foundation/Table.h"

struct PfdOutputRecord;

class A320Vs : public BaseDisplayItem {
public:
    A320Vs();
    ~A320Vs() override;

    void Draw(const PfdOutputRecord& record);

    const char* GetName() const { return m_name; }
    // Screen height of a vertical speed in ft/min; climbs are above the centre.
    int PositionOf(double feetPerMinute);
    int GetFullScale() const { return m_fullScale; }
    POINT GetNeedleInnerEnd() const { return m_needleInner; }
    bool IsAmber() const { return m_amber; }

protected:
    void OnInitialise() override;

    virtual const char* GetTableIdent() const;
    virtual void CreateTable();
    virtual double LookupPercent(double absFeetPerMinute);
    virtual void DeleteTable();
    virtual void SetConstants();
    virtual void ComputeMarks();
    virtual void DrawMarks();

    // A mark: its value, its height on the scale and its label (null: plain).
    struct Mark {
        int value = 0;
        int y = 0;
        const char* label = nullptr;
    };
    void PlaceMarks(const int* values, const char* const* labels, int count);

    std::unique_ptr<Table> m_table;
    int m_fullScale = 6000;
    int m_needleOffset = 0;
    int m_cornerInset = 0;
    int m_markFrom = 0;
    int m_markTo = 0;
    Mark m_marks[13];
    int m_markCount = 0;
    int m_labelHeight = 0;
    char m_name[11] = {};

private:
    void DrawNormalFrame();
    void DrawZones(int limitedVs, double zoneTarget, bool direction);
    void DrawReadout(const PfdOutputRecord& record, double rawVs, double limitedVs, double zoneTarget);

    int m_half = 0;
    int m_yc = 0;
    POINT m_upperReadout{};
    POINT m_lowerReadout{};
    RECT m_upperCut{};
    RECT m_lowerCut{};
    RECT m_blackStrip{};
    POINT m_letters{};
    int m_letterStep = 0;
    int m_zoneLeft = 0;
    int m_zoneWidth = 0;
    // Carried from frame to frame.
    bool m_amber = false;
    POINT m_needleInner{};
};

class A330Vs : public A320Vs {
public:
    A330Vs();
    ~A330Vs() override;

protected:
    const char* GetTableIdent() const override;
    void CreateTable() override;
    double LookupPercent(double absFeetPerMinute) override;
    void DeleteTable() override;
    void SetConstants() override;
    void ComputeMarks() override;
    void DrawMarks() override;
};
