// The performance table sets of the two aircraft families: speeds, flight levels, climb and descent rates and fuel
// burn.
#pragma once

#include <memory>

#include "foundation/Table.h"

struct PerformanceTableData;
struct PerformanceBandData;

// What a climb or descent rate is asked for.
struct RateRecord {
    double Altitude; // m
    double Speed;    // m/s
    double Weight;   // kg
    double Factor;   // scales the table rate
};

// One table set over static data. It holds no state of any user, so every
// subsystem that needs the tables builds its own set. Callers pass metres,
// m/s and kg; the tables are read in feet, knots and kg.
class CPerformanceTableSet {
public:
    explicit CPerformanceTableSet(const PerformanceTableData& data);
    ~CPerformanceTableSet();
    CPerformanceTableSet(const CPerformanceTableSet&) = delete;
    CPerformanceTableSet& operator=(const CPerformanceTableSet&) = delete;

    // Rates in m/s (the descent rate positive).
    double GetClimbRate(const RateRecord& record);
    double GetDescentRate(const RateRecord& record);
    // Cruise fuel flow of both engines, kg/s.
    double GetFuelFlow(double weight, double altitude, double mach);
    // Flight-idle flow of both engines, kg/s; 0 when the family has none.
    double GetIdleFuelFlow() const;

    // Plain lookups by weight (kg), in knots.
    double EconomyClimbSpeed(double weight);
    double FSpeed(double weight);
    double SSpeed(double weight);
    double GreenDotSpeed(double weight);
    // Hundreds of feet.
    double OptimumFlightLevel(double weight, double costIndexTenths);
    double CruiseMach(double weight, double altitudeFeet);
    double DescentMach(double weight, double altitudeFeet);

private:
    struct BandTables {
        int Count = 0;
        const double* Bands = nullptr;
        std::unique_ptr<Table> Tables[6];
    };
    void BuildBands(BandTables& out, const PerformanceBandData& in, const TableVector& x, const TableVector& y);
    // The band tables read at (x, y) and blended by the band value.
    static double Blend(BandTables& bands, double value, double x, double y);

    const PerformanceTableData& m_data;
    std::unique_ptr<Table> m_economyClimb;
    std::unique_ptr<Table> m_fSpeed;
    std::unique_ptr<Table> m_sSpeed;
    std::unique_ptr<Table> m_greenDot;
    std::unique_ptr<Table> m_optimumLevel;
    std::unique_ptr<Table> m_cruiseMach;
    std::unique_ptr<Table> m_descentMach;
    BandTables m_climb;
    BandTables m_descent;
    BandTables m_fuel;
};

// The wide-body set.
class CA330PerformanceTables : public CPerformanceTableSet {
public:
    CA330PerformanceTables();
    // Knots.
    double GetGreenDotSpeed(double weight) { return GreenDotSpeed(weight); }
    double GetFSpeed(double weight) { return FSpeed(weight); }
};

// The A320-family set.
class CA320PerformanceTables : public CPerformanceTableSet {
public:
    CA320PerformanceTables();
    // Knots; 15 kt more with the flag.
    double GetFSpeed(bool flag, double weight) { return FSpeed(weight) + (flag ? 15.0 : 0.0); }
};
