// Background searches of the FIX INFO pages: one short step per visit, where the plan passes abeam a fix or crosses its
// radials.
#pragma once

#include <cstdint>

#include "fmgc_records/FmcSharedData.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "navdb/NavFcns.h"

class CRouteManager;

class CBkgTask : public Zelk_ErrorReport {
public:
    enum State { kIdle = 0, kStart = 1, kWorking = 2, kDone = 3, kFailed = 4, kState5 = 5 };

    CBkgTask() = default;
    ~CBkgTask() override = default;
    CBkgTask(const CBkgTask&) = delete;
    CBkgTask& operator=(const CBkgTask&) = delete;

    virtual void Initialise(FmcSharedData* shared, CRouteManager* route);
    virtual void Run();
    virtual void OnState5() {}
    virtual void OnStart() { m_legIndex = 0; }
    virtual void OnWorking() { ++m_legIndex; }
    virtual void OnFailed() {}
    virtual void OnDone() {}

    int GetLegIndex() const { return m_legIndex; }

protected:
    CRouteManager* m_route = nullptr;
    FmcSharedData* m_shared = nullptr;
    FixInfoRecord* Page(int page) { return m_shared ? &m_shared->LatRev.FixInfo[page] : nullptr; }
    bool m_enabled = false;
    int32_t m_state = 0;
    int32_t m_legIndex = 0;
    int32_t m_waypointCount = 0;
    LogFileClass m_log;
};

class CBkgAbeam : public CBkgTask {
public:
    void Run(int page);
    void OnStart() override;
    void OnWorking() override;

private:
    void Fail(const char* text);
    int m_page = 0;
};

class CBkgRadial : public CBkgTask {
public:
    void Run(int page, int radial);
    void OnStart() override;
    void OnWorking() override;
    // The shorter way round between two angles in degrees, so that 2 and
    // 359 lie 3 apart.
    static double AngleBetween(double a, double b);

private:
    bool LoadLeg();
    int32_t& State();
    int m_page = 0;
    int m_radial = 0;
    LonLatPosition m_point{};
    LonLatPosition m_fix{};
    double m_legLength = 0.0;
    double m_legCourse = 0.0;
    double m_distanceRun = 0.0;
    double m_radialValue = 0.0;
};
