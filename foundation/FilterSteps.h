// One step of a first-order lag, a lead-lag or a washout on a caller-owned
// filter record, for the control laws.
#pragma once

// The lag uses its own output; the lead-lag and the washout share the second
// state, so one record serves a lag and one of the other two at once.
struct FilterStepRecord {
    double lagOutput;
    double state;
    double tau1; // s
    double tau2; // s
    double dt;   // s
};

// Time constants are not guarded: the callers keep them positive.
inline double FirstOrderLag(double x, FilterStepRecord& f)
{
    f.lagOutput += (x - f.lagOutput) * f.dt / f.tau1;
    return f.lagOutput;
}

inline double LeadLagFilter(double x, FilterStepRecord& f)
{
    f.state += (x - f.state) * f.dt / f.tau2;
    return f.state + (x - f.state) * f.tau1 / f.tau2;
}

inline double WashoutFilter(double x, FilterStepRecord& f)
{
    f.state += (x - f.state) * f.dt / f.tau2;
    return (x - f.state) * f.tau1 / f.tau2;
}
