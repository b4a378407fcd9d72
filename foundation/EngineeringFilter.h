// First-order filter object of the models: a first-order lag (type 0), a
// lead-lag (type 1) or a washout (type 2), with its own state and a time
// step that the owner sets on every update. Free-function forms of the same
// filters work on a caller-owned FilterRecord.
#pragma once

struct FilterParameters {
    int filterType = 0;
    double unused[4] = {0.0, 0.0, 0.0, 0.0};
    double firstConstant = 0.0;
    double secondConstant = 0.0;
    double thirdConstant = 0.0;
    double timeStep = 1.0;
    double fourthConstant = 0.0;
    double fifthConstant = 0.0;
    double coefficients[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

struct FilterRecord {
    double lagState;
    double leadLagState; // lead-lag or washout state
    double unused1;
    double unused2;
    double t1;
    double t2;
    double unused3;
    double timeStep;
};

class EngineeringFilter {
public:
    enum Type { kLag = 0, kLeadLag = 1, kWashout = 2 };

    EngineeringFilter();
    explicit EngineeringFilter(const FilterParameters& parameters);
    explicit EngineeringFilter(double timeConstant);
    // Type 0 selects the washout here.
    EngineeringFilter(int type, double t1, double t2);
    ~EngineeringFilter() = default;

    // Models filter many values a step: the update is inline.
    double FilterUpdate(double input, double timeStep)
    {
        m_timeStep = timeStep;
        return Run(input);
    }
    double Filter(double input, double timeStep) { return FilterUpdate(input, timeStep); }
    double Run(double x)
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
    double FilterPreset(double value);
    void SetTimeStep(double timeStep) { m_timeStep = timeStep; }
    void SetFirstConstant(double value);

    int GetType() const { return m_type; }
    double GetState() const { return m_state; }
    double GetTimeStep() const { return m_timeStep; }
    double GetFirstConstant() const { return m_t1; }
    double GetSecondConstant() const { return m_t2; }

private:
    static constexpr double kGuard = 1e-10;

    double m_coefficients[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    double m_state = 0.0;
    double m_states[3] = {0.0, 0.0, 0.0};
    double m_timeStep = 1.0;
    double m_t1 = 0.0;
    double m_t2 = 0.0;
    double m_t3 = 0.0;
    double m_t4 = 0.0;
    double m_t5 = 0.0;
    int m_type = kLag;
};

double FilterLag(double input, FilterRecord& record);
double FilterLeadLag(double input, FilterRecord& record);
double FilterWashout(double input, FilterRecord& record);
