// The managed and economy cruise speeds, with the RTA's offset.
#pragma once

#include "environment/Atmosphere.h"

class PerformanceContext;
class PerformanceWeights;

// Keeps the cruise speeds between calls. The getters return zero until ComputeCruiseSpeeds has run
// with a shared record available.
class CruiseSpeeds {
public:
    CruiseSpeeds(PerformanceContext& context, PerformanceWeights& weights) : m_context(context), m_weights(weights) {}

    void ComputeCruiseSpeeds();
    // Returns false and leaves the shared record untouched when predictions are marked
    // unavailable.
    bool PublishCruiseSpeeds();
    bool AdjustCruiseSpeedForRta(double direction, double step);
    double GetManagedCruiseMach() const { return m_managedCruiseMach; }
    double GetManagedCruiseCas() const { return m_managedCruiseCas; }
    double GetManagedCruiseTas() const { return m_managedCruiseTas; }
    double GetEconomyCruiseMach() const { return m_economyCruiseMach; }
    double GetEconomyCruiseTas() const { return m_economyCruiseTas; }
    double GetCruiseRtaOffset() const { return m_cruiseRtaOffset; }

private:
    double CruiseTas(double mach, double altitude) const;

    // Both are held by reference, so the context and the weights must outlive this object.
    PerformanceContext& m_context;
    PerformanceWeights& m_weights;
    double m_managedCruiseTas = 0.0;
    double m_managedCruiseMach = 0.0;
    // In metres per second, like the CAS limits it is clamped to.
    double m_managedCruiseCas = 0.0;
    bool m_atHighestCruiseCas = false; // the managed Mach would exceed the highest cruise CAS
    // A Mach difference that survives recomputation, so successive RTA adjustments add up until a
    // near-zero direction clears it.
    double m_cruiseRtaOffset = 0.0;
    double m_economyCruiseMach = 0.0;
    double m_economyCruiseTas = 0.0;
    CAtmosphere m_atmosphere;
};
