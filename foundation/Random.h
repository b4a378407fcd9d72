// Random values for simulated noise: a value in 0..1 from the simulation's
// one pseudo-random sequence, scaled on demand, optionally redrawn only every
// n-th call, and random on/off states with hysteresis. Not for anything secret.
#pragma once

class ZelkRandom {
public:
    static constexpr int kPickCount = 73;

    ZelkRandom();
    ~ZelkRandom() = default;

    double NewValue();
    double RandomScaled(double scale);
    double NewValueEvery(int n, double scale);
    bool RandomBool();
    bool RandomLatch();
    bool RandomLatchWide();
    double GateByLatch(double amount);
    double InverseGateByLatch();
    double InverseGateByLatchWide();
    double GateByValueLatch(double amount);
    double GateByValue(double amount);

    double GetValue() const { return m_value; }
    bool GetLatch() const { return m_latch; }

    // The pick table entry for a draw r of 0..32767.
    static double PickOf(int r);

private:
    // Draws from the generator: keeps the value and returns the pick.
    double Draw();

    bool m_latch = false;
    double m_value = 0.0;
    int m_counter = 0;
};
