// Temperature, QNH, radial, wind, derate, cabin-rate, cruise-temperature and tropopause entries.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduEnvironmentEntry {
public:
    explicit McduEnvironmentEntry(CMcduBasePage& page);

    // Temperature, QNH, radial, wind, derate, cabin-rate and cruise entries.
    bool GetTemp(const char* text, int& out);
    bool GetQnh(const char* text, int& hPa);
    bool GetRadial(const char* text, int& out);
    bool GetWind(char* text, double& direction, double& speed);
    bool GetWindComponent(const char* text, double& out);
    bool GetDerate(const char* text, bool& d1, bool& d2);
    bool GetCabinRate(const char* text, double& out);
    bool EnterCruiseTemp(char* text);
    void SetCruiseLevel(double metres);
    void ComputeDefaultCruiseTemp();
    bool EnterTropopause(const char* text);

private:
    CMcduBasePage& m_page;
};
