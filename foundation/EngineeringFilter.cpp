/*
 * Sets up and presets the filter object, whose update runs inline in the header, and steps the
 * same kinds of filter on a caller's record.
 */
#include "foundation/EngineeringFilter.h"

#include "foundation/VersionIdent.h"

namespace {

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "EngineeringFilter Class ",
                          {"%Z% EngineeringFilter Zelk0125:01 EngineeringFilter $Revision: 1.3 $"});
}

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

double EngineeringFilter::FilterPreset(double value)
{
    // With the state equal to a steady input, a lag or lead-lag returns that input at once and a
    // washout returns 0, so there is no starting transient.
    m_state = value;
    return value;
}

void EngineeringFilter::SetFirstConstant(double value)
{
    // A negative value or NaN fails this test and the old constant stays.
    if (value >= 0.0)
        m_t1 = value;
}

double FilterLag(double input, FilterRecord& r)
{
    // With t1 2, timeStep 0.5, state 0 and input 8, the state becomes 2. Unlike Run, nothing here
    // handles a t1 of 0, so the caller must set it.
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
