#include "foundation/EngineeringFilter.h"

#include "foundation/VersionIdent.h"

namespace {

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "EngineeringFilter Class ",
                          {"%Z% EngineeringFilter Zelk0125:01 EngineeringFilter $Revision: 1.3 $"});
}

constexpr double kGuard = 1e-10;

} // namespace

EngineeringFilter::EngineeringFilter()
{
    RegisterIdents();
}

EngineeringFilter::EngineeringFilter(const FilterParameters& p)
{
    RegisterIdents();
    m_type = p.filterType;
    m_t1 = p.firstConstant;
    m_t2 = p.secondConstant;
    m_t3 = p.thirdConstant;
    m_timeStep = p.timeStep;
    m_t4 = p.fourthConstant;
    m_t5 = p.fifthConstant;
    for (int i = 0; i < 6; ++i)
        m_coefficients[i] = p.coefficients[i];
}

EngineeringFilter::EngineeringFilter(double timeConstant)
{
    RegisterIdents();
    m_type = kLag;
    m_t1 = timeConstant;
}

EngineeringFilter::EngineeringFilter(int type, double t1, double t2)
{
    RegisterIdents();
    m_type = (type == 0) ? kWashout : type;
    m_t1 = t1;
    m_t2 = t2;
}

double EngineeringFilter::FilterUpdate(double input, double timeStep)
{
    m_timeStep = timeStep;
    return Run(input);
}

double EngineeringFilter::Filter(double input, double timeStep)
{
    return FilterUpdate(input, timeStep);
}

double EngineeringFilter::Run(double x)
{
    const double t = m_timeStep;
    switch (m_type) {
    case kLag:
        if (t > m_t1)
            m_state = x;
        else
            m_state += (x - m_state) * t / m_t1;
        return m_state;
    case kLeadLag: {
        const double t2 = m_t2 + kGuard;
        m_state += (x - m_state) * t / t2;
        return m_state + (x - m_state) * m_t1 / t2;
    }
    case kWashout: {
        const double t2 = m_t2 + kGuard;
        m_state += (x - m_state) * t / t2;
        return (x - m_state) * m_t1 / t2;
    }
    default: return 0.0;
    }
}

double EngineeringFilter::FilterPreset(double value)
{
    m_state = value;
    return value;
}

void EngineeringFilter::SetFirstConstant(double value)
{
    if (value >= 0.0)
        m_t1 = value;
}

double FilterLag(double input, FilterRecord& r)
{
    r.lagState += (input - r.lagState) * r.timeStep / r.t1;
    return r.lagState;
}

double FilterLeadLag(double input, FilterRecord& r)
{
    r.leadLagState += (input - r.leadLagState) * r.timeStep / r.t2;
    return r.leadLagState + (input - r.leadLagState) * r.t1 / r.t2;
}

double FilterWashout(double input, FilterRecord& r)
{
    r.leadLagState += (input - r.leadLagState) * r.timeStep / r.t2;
    return (input - r.leadLagState) * r.t1 / r.t2;
}
