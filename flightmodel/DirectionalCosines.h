// Attitude of the body as a quaternion, with its direction-cosine matrix,
// Euler angles and Euler-angle rates.
#pragma once

#include "flightmodel/EqmSharedState.h"
#include "foundation/Angle.h"

class DirectionalCosines {
public:
    explicit DirectionalCosines(EqmSharedState* shared);

    // Angles in radians; the quaternion and the matrix follow.
    void SetAttitude(double pitch, double roll, double heading);
    // One step with the body rates of the shared record; dt limited to 0..1 s.
    void Step(double dt);

    double GetNormalisationError() const { return m_error; }

private:
    void MatrixFromQuaternion();
    void AnglesFromMatrix();

    EqmSharedState* m_shared;
    Angle m_pitch;
    Angle m_roll;
    Angle m_heading;
    double m_q[4] = {1.0, 0.0, 0.0, 0.0}; // integrated, not normalised
    double m_error = 1.0;
    double m_factor = 1.0;
    double m_lambda = 0.0; // drift-correction gain
};
