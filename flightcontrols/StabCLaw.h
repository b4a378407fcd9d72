// Automatic pitch trim: a sustained elevator demand becomes a stabiliser trim rate.
#pragma once

class StabCLaw {
public:
    StabCLaw() { Init(); }
    void Init();
    void Reset();
    // reduced: the flap lever at UP; limitInput beyond its limit silences the output.
    double Compute(bool reduced, double demand, double dt, double limitInput);
    void ClearTimer() { m_stopTimer = 0.0; }
    bool IsAvailable() const { return true; }

    int GetMode() const { return m_mode; }
    double GetIntegrator() const { return m_integrator; }
    bool IsStopped() const { return m_stopped; }

private:
    int m_mode = 1; // 0 above the upper band, 1 tracking, 2 below the lower band
    double m_threshold = 0.0;
    double m_rate = 0.0;
    double m_integrator = 0.0;
    bool m_stopped = true;
    double m_output = 0.0;
    double m_upperBand = 1.0;
    double m_lowerBand = -1.0;
    double m_noseDownRate = -0.1;
    double m_noseUpRate = 0.1;
    double m_startThreshold = 0.0;
    double m_stopThreshold = 0.0;
    double m_stopTimer = 0.0;
};
