// STAND-IN: the performance manager of one flight plan, with only the operations the computer's frame calls.
//
// The real manager (its nine-slot cycle, tables, weights, fuel planning,
// speeds and winds) replaces this file and PerformanceManager.cpp in one step:
// same class, same folder, same operations. Until then it predicts nothing.
#pragma once

#include "foundation/ErrorReport.h"

class CRouteManager;
struct RoutePerfInterface;
struct FmcSharedData;

// What a manager is bound to: its plan's route manager and records.
struct PerformanceBinding {
    CRouteManager* RouteManager;
    RoutePerfInterface* RoutePerf;
    FmcSharedData* Shared;
};

// What the frame hands to every update.
struct PerformanceUpdateRecord {
    int PhaseOfFlight;
    double GroundSpeed;      // m/s
    double StandardAltitude; // m
    double Altitude;         // m
};

class CPerformanceManager : public Zelk_ErrorReport {
public:
    CPerformanceManager();
    ~CPerformanceManager() override;
    CPerformanceManager(const CPerformanceManager&) = delete;
    CPerformanceManager& operator=(const CPerformanceManager&) = delete;

    bool Initialise(const PerformanceBinding& binding);
    void SetA320Constants() { m_a320 = true; }
    void SetWideBodyConstants() { m_a320 = false; }
    bool IsA320() const { return m_a320; }
    void PerformanceUpdate(const PerformanceUpdateRecord& record);
    void RequestUpdate() {}
    void UpdateFuelPredictions() {}
    // The periodic fuel-used and weight updates (every 20th frame).
    void BurnFuel(double, int) {}
    void RefreshWeights(double, int) {}
    // The full reset: fuel area of the record, then the manager's state.
    void ClearFuelValues();
    void ResetPredictions() {}
    void SetPerfMessage(const char* text, int code = 0);
    // A pending message into buffer[size] (cut to size - 1), cleared on reading.
    bool GetPerfMessage(char* buffer, int size, int& code);
    double GetZfw() const { return 0.0; }
    double GetFuelOnBoard() const { return 0.0; }
    void SetGrossWeight(double) {}
    void SetFuelOnBoard(double) {}

    long GetUpdateCount() const { return m_updates; }

private:
    PerformanceBinding m_binding{};
    bool m_a320 = false;
    long m_updates = 0;
    char m_message[24]{};
    int m_messageCode = 0;
    bool m_messagePending = false;
};
