/*
 * Limits, blends, filters and times numbers for code that runs in time steps. The functions keep
 * nothing between calls: integrators, hysteresis edges and timers live with the caller, who has to
 * pass the same ones at each step. Several limiters name a result for a value that is no number,
 * since it fails every ordered comparison.
 */
#include "foundation/NumericHelpers.h"

#include <climits>
#include <cmath>
#include <limits>

int ClampToInt(double value, int lower, int upper, int notANumber)
{
    // Tested first because a value that is no number slips past both limits below and has no
    // defined cast. The cast cuts toward zero: 2.9 gives 2, -2.9 gives -2.
    if (std::isnan(value))
        return notANumber;
    if (value <= static_cast<double>(lower))
        return lower;
    if (value >= static_cast<double>(upper))
        return upper;
    return static_cast<int>(value);
}

float ClampToFloat(double value)
{
    // Stays under the largest float, about 3.4e38, so the cast is defined; infinities come out as
    // this value with their sign.
    constexpr double kLargest = 3.0e38;
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(value < -kLargest ? -kLargest : (value > kLargest ? kLargest : value));
}

int LimitInt(int lower, int value, int upper)
{
    const double r = LimitValue(lower, value, upper);
    if (r >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (r <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}

float LimitFloat(float lower, float value, float upper)
{
    // The upper limit is tested first and wins when the limits cross: lower 5, value 4, upper 3
    // gives 3.
    if (value >= upper)
        return upper;
    if (value < lower || std::isnan(value))
        return lower;
    return value;
}

double LimitFloatValue(double lower, float value, double upper)
{
    return LimitValue(lower, static_cast<double>(value), upper);
}

double LimitValueFloatLower(float lower, double value, double upper)
{
    // A value that is no number fails both tests and is returned as it is.
    if (value >= upper)
        return upper;
    if (static_cast<double>(lower) > value)
        return lower;
    return value;
}

double BoundValue(double value, double upper, double lower)
{
    if (value >= upper)
        return upper;
    if (value <= lower || std::isnan(value))
        return lower;
    return value;
}

bool IsInRange(double lower, double value, double upper)
{
    return lower <= value && value <= upper;
}

double AbsValue(double x)
{
    return x < 0.0 ? x * -1.0 : x * 1.0;
}

double RateLimit(double target, double current, const RateLimitRecord& record)
{
    // A zero step moves nothing: the value holds rather than dropping to 0.
    const double t = record.timeStep;
    if (t == 0.0)
        return current;
    const double d = target - current;
    if (target > current) {
        const double step = record.riseRate * t;
        return d > step ? current + step : target;
    }
    // fallRate has to be negative or zero: from 4 towards 0 at -2 with timeStep 0.5, the step is
    // -1 and the result 3.
    const double step = record.fallRate * t;
    return d < step ? current + step : target;
}

double BlendByRatio(double a, double b, double part, double whole)
{
    if (whole == 0.0)
        return a;
    const double r = LimitValue(0.0, part / whole, 1.0);
    return r * a + (1.0 - r) * b;
}

double LimitedFraction(double part, double whole)
{
    if (whole == 0.0)
        return 1.0;
    return LimitValue(0.0, part, whole) / whole;
}

double LimitedFractionComplement(double part, double whole)
{
    // A zero whole gives 1 here as in LimitedFraction, so the two add up to 1 only for other
    // values.
    if (whole == 0.0)
        return 1.0;
    return 1.0 - LimitValue(0.0, part, whole) / whole;
}

namespace {

int OrderMark(double c2, double c1, double c0)
{
    return (c2 != 0.0 ? 4 : 0) + (c1 != 0.0 ? 2 : 0) + (c0 != 0.0 ? 1 : 0);
}

} // namespace

double LagFilter(double input, double previousOutput, LagFilterRecord& r)
{
    if (r.num2 == r.den2 && r.num1 == r.den1 && r.num0 == r.den0)
        return input;
    if (OrderMark(r.num2, r.num1, r.num0) > OrderMark(r.den2, r.den1, r.den0))
        return previousOutput;
    const double u = input;
    const double y = previousOutput;
    const double t = r.timeStep;
    if (r.den2 != 0.0) {
        r.firstIntegrator += (r.num0 * u - r.den0 * y) * t;
        // Uses the first integrator just updated, so the two lines cannot be swapped.
        r.secondIntegrator += (r.num1 * u - r.den1 * y + r.firstIntegrator) * t;
        return (r.num2 * u + r.secondIntegrator) / (r.den2 + 1e-10);
    }
    if (r.den1 != 0.0) {
        r.firstIntegrator += (r.num0 * u - r.den0 * y) * t;
        return (r.num1 * u + r.firstIntegrator) / (r.den1 + 1e-10);
    }
    if (r.den0 != 0.0)
        return r.num0 * u / r.den0;
    return 0.0;
}

double Hysteresis(double x, HysteresisRecord& r)
{
    const double w = r.bandWidth;
    // Acts on the state at entry, so a new state takes effect on the next call. With bandWidth 2,
    // gain 1 and state 3, an input rising to 10 gives edges 8 and 10 and output 9; 9 then gives
    // edges 7 and 9, output 8 and state 0, which holds 8 while the input stays between the edges.
    switch (r.state) {
    case 0:
        if (x < r.lowerEdge)
            r.state = 2;
        if (x > r.upperEdge)
            r.state = 3;
        break;
    case 1:
        if (x > r.upperEdge)
            r.state = 3;
        if (x < r.lowerEdge)
            r.state = 2;
        break;
    case 2:
        if (x > r.previousInput)
            r.state = 1;
        r.lowerEdge = x;
        r.upperEdge = x + w;
        r.output = (x + w / 2.0) * r.gain;
        break;
    case 3:
        if (x < r.previousInput)
            r.state = 0;
        r.lowerEdge = x - w;
        r.upperEdge = x;
        r.output = (x - w / 2.0) * r.gain;
        break;
    default: r.state = 1; break;
    }
    r.previousInput = x;
    return r.output;
}

bool ConfirmTimer(bool condition, double reloadTime, double& timer, double timeStep)
{
    if (condition)
        timer -= timeStep;
    else
        timer = reloadTime;
    // Below 0, not at it: reloadTime 1 and timeStep 0.5 count 0.5, 0, -0.5, so the third call in a
    // row confirms.
    return timer < 0.0;
}

bool HoldTimer(bool condition, double reloadTime, double& timer, double timeStep)
{
    if (condition)
        timer = reloadTime;
    else
        timer -= timeStep;
    return timer > 0.0;
}

bool ConfirmTimerStep(bool condition, double reloadTime, double timer, double timeStep)
{
    if (condition)
        return timer - timeStep < 0.0;
    return reloadTime < 0.0;
}

bool HoldTimerStep(bool condition, double reloadTime, double timer, double timeStep)
{
    if (condition)
        return reloadTime > 0.0;
    return timer - timeStep > 0.0;
}

bool IsBitSet(const uint16_t* word, uint16_t mask)
{
    return word && (*word & mask) != 0;
}

double SecondOrderStep(double x, SecondOrderStepRecord& r)
{
    const double a = r.gain / r.divisor;
    const double b = r.stepFactor / r.divisor;
    // Uses the output of the last step, so it has to come before the output changes.
    r.rateState += b * r.output;
    r.output += b * (a * x - 2.0 * r.output - r.rateState);
    return r.output;
}

void NoOperation() {}
