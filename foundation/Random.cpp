/*
 * Turns draws from the platform's pseudo-random generator into scaled values, on/off decisions and
 * latched states. A draw yields two different figures: the plain fraction r / PLAT_RAND_MAX, kept
 * in the object, and an entry picked from a fixed table, returned to the caller. The methods
 * differ in which of the two they use, and the latching ones share a single latch.
 */
#include "foundation/Random.h"

#include "foundation/VersionIdent.h"
#include "platform/System.h"

namespace {

const double kPicks[ZelkRandom::kPickCount] = {
    0.05,  0.951, 0.765, 0.212, 0.875, 0.312, 0.452, 0.157, 0.687, 0.317, 0.07,  0.919, 0.565, 0.674, 0.443,
    0.456, 0.89,  0.246, 0.756, 0.456, 0.198, 0.619, 0.243, 0.174, 0.578, 0.486, 0.39,  0.276, 0.956, 0.256,
    0.298, 0.591, 0.343, 0.401, 0.876, 0.991, 0.221, 0.457, 0.672, 0.706, 0.388, 0.419, 0.565, 0.974, 0.234,
    0.456, 0.89,  0.246, 0.756, 0.556, 0.498, 0.319, 0.143, 0.324, 0.978, 0.565, 0.79,  0.446, 0.356, 0.346,
    0.898, 0.291, 0.543, 0.474, 0.576, 0.908, 0.321, 0.757, 0.046, 0.756, 0.658, 0.08,  0.059};

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "ZelkRandom", {"%Z% ZelkRandom Zelk0128:01 ZelkRandom $Revision: 1.2 $"});
}

} // namespace

ZelkRandom::ZelkRandom()
{
    RegisterIdents();
}

double ZelkRandom::PickOf(int r)
{
    // Without the lower bound r = -1 would divide by zero below.
    if (r < 0)
        r = 0;
    if (r > PLAT_RAND_MAX)
        r = PLAT_RAND_MAX;
    // Small draws give large quotients, which the remainder folds into the table. With a maximum
    // of 32767, r = 9999 gives 3 and the entry 0.212; r = 0 gives 32767, folded to 63, and 0.474.
    int q = PLAT_RAND_MAX / (r + 1);
    if (q >= kPickCount)
        q %= kPickCount;
    return kPicks[q];
}

double ZelkRandom::Draw()
{
    const int r = plat::Rand();
    m_value = static_cast<double>(r) / PLAT_RAND_MAX;
    return PickOf(r);
}

double ZelkRandom::NewValue()
{
    return Draw();
}

double ZelkRandom::RandomScaled(double scale)
{
    NewValue();
    return scale * m_value;
}

double ZelkRandom::NewValueEvery(int n, double scale)
{
    // With n = 3 two calls repeat the held value and the third redraws; n of 0 or 1 redraws on
    // each call. Draws by the other methods replace the held value too.
    ++m_counter;
    if (n == 0 || m_counter >= n) {
        m_counter = 0;
        Draw();
    }
    return scale * m_value;
}

bool ZelkRandom::RandomBool()
{
    return Draw() > 0.5;
}

bool ZelkRandom::RandomLatch()
{
    const double pick = Draw();
    if (pick > 0.75)
        m_latch = true;
    else if (pick < 0.25)
        m_latch = false;
    return m_latch;
}

bool ZelkRandom::RandomLatchWide()
{
    const double pick = Draw();
    if (pick > 0.9)
        m_latch = true;
    else if (pick < 0.1)
        m_latch = false;
    return m_latch;
}

double ZelkRandom::GateByLatch(double amount)
{
    return RandomLatch() ? amount : 0.0;
}

double ZelkRandom::InverseGateByLatch()
{
    return RandomLatch() ? 0.0 : 1.0;
}

double ZelkRandom::InverseGateByLatchWide()
{
    return RandomLatchWide() ? 0.0 : 1.0;
}

double ZelkRandom::GateByValueLatch(double amount)
{
    Draw();
    // Tests the stored fraction, not the table pick that RandomLatch and RandomLatchWide use.
    if (m_value > 0.9)
        m_latch = true;
    else if (m_value < 0.1)
        m_latch = false;
    return m_latch ? amount : 0.0;
}

double ZelkRandom::GateByValue(double amount)
{
    Draw();
    return m_value > 0.5 ? amount : 0.0;
}
