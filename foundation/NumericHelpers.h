// Numeric helpers of the simulation models: limiters, range tests, rate
// limiting, blending, a transfer function of up to second order, a backlash
// element and confirmation and hold timers in seconds of simulated time.
// The argument order differs between the functions and is part of their
// contract: the limiters take the lower limit first, BoundValue takes the
// value first and the lower limit last, IsInRange takes the value in the middle.
#pragma once

#include <cstdint>

struct RateLimitRecord {
    double riseRate; // largest increase per second, positive
    double fallRate; // largest decrease per second, negative
    double timeStep;
};

struct LagFilterRecord {
    double num2, num1, num0;
    double den2, den1, den0;
    double firstIntegrator;
    double secondIntegrator;
    double timeStep;
};

struct HysteresisRecord {
    double bandWidth;
    double gain;
    double previousInput;
    double output;
    double lowerEdge;
    double upperEdge;
    int state; // 0..3
};

struct SecondOrderStepRecord {
    double output;
    double rateState;
    double spare1;
    double spare2;
    double gain;
    double divisor;
    double spare3;
    double stepFactor;
};

// Every model limits values many times a step: kept inline.
inline double LimitValue(double lower, double value, double upper)
{
    if (value >= upper)
        return upper;
    if (value < lower)
        return lower;
    if (value != value) // no number
        return lower;
    return value;
}
// The whole part of a value held to lower..upper before it becomes an int, so
// that a figure from a file or the block never overflows the conversion; a
// value that is no number gives `notANumber`.
int ClampToInt(double value, int lower, int upper, int notANumber);
// A double as a float without an overflowing conversion: held to the float
// range, a value that is no number stays no number.
float ClampToFloat(double value);
int LimitInt(int lower, int value, int upper);
float LimitFloat(float lower, float value, float upper);
double LimitFloatValue(double lower, float value, double upper);
double LimitValueFloatLower(float lower, double value, double upper);
double BoundValue(double value, double upper, double lower);
bool IsInRange(double lower, double value, double upper);
double AbsValue(double x);
double RateLimit(double target, double current, const RateLimitRecord& record);
double BlendByRatio(double a, double b, double part, double whole);
double LimitedFraction(double part, double whole);
double LimitedFractionComplement(double part, double whole);
double LagFilter(double input, double previousOutput, LagFilterRecord& record);
double Hysteresis(double input, HysteresisRecord& record);
bool ConfirmTimer(bool condition, double reloadTime, double& timer, double timeStep);
bool HoldTimer(bool condition, double reloadTime, double& timer, double timeStep);
bool ConfirmTimerStep(bool condition, double reloadTime, double timer, double timeStep);
bool HoldTimerStep(bool condition, double reloadTime, double timer, double timeStep);
bool IsBitSet(const uint16_t* word, uint16_t mask);
double SecondOrderStep(double input, SecondOrderStepRecord& record);
void NoOperation();
