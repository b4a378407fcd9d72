// The APU items of the APU page: the EGT gauge in its generic and A320 forms
// with their tables, the N1 gauge and the bleed valve with its pressure box.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/Dial.h"
#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "foundation/Table.h"

struct ApuEgtRecord {
    float egt; // degrees C
    int32_t status;
    float maximum; // degrees C
    int32_t spare;
};
static_assert(sizeof(ApuEgtRecord) == 16);

struct ApuN1Record {
    float n1; // percent
    int32_t status;
};
static_assert(sizeof(ApuN1Record) == 8);

// Where a gauge's needle points, kept by its last update.
struct ApuNeedle {
    bool shown = false;
    double units = 0.0;     // dial units
    double dialAngle = 0.0; // degrees clockwise from up, 0..360
    COLORREF colour = 0;    // the A320 EGT needle's own colour
};

class ApuEgt : public BaseDisplayItem {
public:
    ApuEgt();
    void Update(const ApuEgtRecord& r);
    const ApuNeedle& Needle() const { return m_needle; }
    // The polar angle of the red zone's start; false when no zone is drawn.
    bool LimitAngle(double maximum, double* angle);
    double ScaleUnits(double egt) { return m_scale.Lookup1D(egt); }

protected:
    ApuEgt(const char* sourceIdent, const char* headerIdent);
    void OnInitialise() override;

    struct Mark {
        double angle; // polar degrees
        const char* label;
        int labelPercent; // label radius, percent taken off r
    };
    void LayOut(const Mark* marks, int count);
    void DrawScale();
    POINT At(int radius, double polarDegrees) const;

    int m_r = 0;
    POINT m_centre{};
    POINT m_valuePoint{};
    POINT m_arcStart{}, m_arcEnd{};
    struct MarkPoints {
        POINT outer, tickEnd, label;
        const char* text;
    } m_marks[4]{};
    int m_markCount = 0;
    ApuEgtRecord m_record{};
    ApuNeedle m_needle;
    Dial m_dial;

private:
    Table m_scale;
    Table m_limit;
};

class A320ApuEgt : public ApuEgt {
public:
    A320ApuEgt();
    void Update(const ApuEgtRecord& r);
    double A320ScaleUnits(double egt) { return m_a320Scale.Lookup1D(egt); }
    double A320LimitAngle(double maximum) { return m_a320Limit.Lookup1D(maximum); }
    float ShownEgt() const { return m_record.egt; }

protected:
    void OnInitialise() override;

private:
    Table m_a320Scale;
    Table m_a320Limit;
    Dial m_a320Dial;
    int m_s5 = 0;
};

class ApuN1 : public BaseDisplayItem {
public:
    ApuN1();
    void Update(const ApuN1Record& r);
    void UpdateA320(const ApuN1Record& r) { UpdateWithBand(r); }
    // The band stays for every later update.
    void UpdateWithBand(const ApuN1Record& r);
    const ApuNeedle& Needle() const { return m_needle; }
    bool HasBand() const { return m_band; }

protected:
    void OnInitialise() override;

private:
    POINT At(int radius, double polarDegrees) const;

    int m_r = 0;
    POINT m_centre{};
    POINT m_valuePoint{};
    POINT m_whiteStart{}, m_whiteEnd{}, m_redStart{}, m_redEnd{};
    RECT m_ticks[3]{};
    POINT m_zeroLabel{}, m_tenLabel{};
    bool m_band = false;
    ApuN1Record m_record{};
    ApuNeedle m_needle;
    Dial m_dial;
};

class ApuBleed : public BaseDisplayItem {
public:
    ApuBleed();
    void Draw(bool open, float pressure, int status);
    void DrawA320(bool open, float pressure, int status);
    // The form the page calls for its update.
    void Update(bool open, float pressure, int status) { Draw(open, pressure, status); }
    void UpdateA320(bool open, float pressure, int status) { DrawA320(open, pressure, status); }

protected:
    void OnInitialise() override;

private:
    void DrawValveAndPressure(bool open, float pressure);
    void GreenLine(BaseDisplayItem& from, bool fromTop, BaseDisplayItem& to, bool toTop);

    DisplayValve m_valve;
    SystemBox m_box;
    SystemTriangle m_arrow;
};
