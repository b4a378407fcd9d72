// Weight, fuel, CG and fuel-time entries (tonnes of kilograms), held to the aircraft family's
// entry limits, and the weight unit factor of the displays; limits and factor are shared by both sides.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduWeightEntry {
public:
    explicit McduWeightEntry(CMcduBasePage& page);

    // Entry limits of the aircraft family (see EntryLimits).
    static void FillEntryLimits(AircraftFamily family, int code);
    // Weight, fuel, CG and fuel-time entries (tonnes of kilograms).
    double ToKilograms(double v) const;
    double ToDisplayWeight(double v) const;
    bool CheckWeightRange(double min, double tonnes, double max);
    bool ReadWeight(const char* text, double& tonnes);
    bool ReadWeightNoSlash(const char* text, double& tonnes);
    bool ReadWeightEntry(bool slash, const char* text, double& tonnes);
    bool ReadCg(const char* text, double& cg);
    bool ReadSlashCg(const char* text, double& cg);
    bool ReadCgEntry(bool slash, const char* text, double& cg);
    bool CheckCgAndWeight(const char* cgText, const char* weightText, double& cg, double& tonnes);
    bool ReadWeightAndCg(const char* text, double& cg, double& tonnes);
    bool ReadCgAndWeight(const char* text, double& cg, double& tonnes);
    bool ReadGrossWeightAndCg(const char* text, double& tonnes, double& cg);
    bool ReadTaxiFuel(const char* text, double& tonnes);
    bool ReadFuelLoad(const char* text, double& tonnes);
    bool ReadReserveFuel(const char* text, double& out);
    bool ReadFuelValue(const char* text, double& out);
    bool ReadSlashMinutes(const char* text, int& minutes, int max);
    bool ReadFuelOrTime(const char* text, double& out);
    bool ReadFuelOnBoard(const char* text, int& sensor, double& tonnes);
    static const EntryLimits& GetEntryLimits() { return s_entryLimits; }
    static void SetUnitFactor(double factor) { s_unitFactor = factor; }
    static double GetUnitFactor() { return s_unitFactor; }
    // Limits and factor back to the program's start values.
    static void ResetShared();

private:
    CMcduBasePage& m_page;
    static double s_unitFactor;
    static EntryLimits s_entryLimits;
};
