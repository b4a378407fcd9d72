// The wind vector in earth axes for the equations of motion.
#pragma once

class Wind {
public:
    Wind();
    ~Wind();

    // The direction-cosine matrix (nine values, row by row, earth to body)
    // the body-axis wind uses; not owned.
    void SetDirectionCosines(const double* matrix) { m_matrix = matrix; }
    void SetWind(double x, double y, double z);
    void GetWind(double out[3]) const;
    void GetBodyWind(double out[3]) const;

    static void RegisterVersions();

private:
    const double* m_matrix = nullptr;
    double m_wind[3] = {0.0, 0.0, 0.0};
};
