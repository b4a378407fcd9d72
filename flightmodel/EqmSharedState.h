// The values the parts of the quaternion equations of motion share: rates,
// attitude, direction cosines and the accelerations that feed them.
#pragma once

struct EqmSharedState {
    double angularAcceleration[3] = {0.0, 0.0, 0.0}; // p dot, q dot, r dot, rad/s2
    double rate[3] = {0.0, 0.0, 0.0};                // p, q, r, rad/s
    // Roll, heading and pitch rates; roll, heading (0..2 pi) and pitch; cos
    // and sin of pitch, roll and heading.
    double euler[12] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 0.0, 0.0, 0.0};
    double matrix[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}; // earth to body, row by row
    double quaternion[4] = {1.0, 0.0, 0.0, 0.0};                      // normalised, scalar first
    double specificForce[3] = {0.0, 0.0, 0.0};                        // m/s2, body axes
    double groundSpeed = 0.0;
    double trueAirspeed = 0.0;
};

// Positions in EqmSharedState::euler.
enum EulerIndex {
    kRollRate = 0,
    kHeadingRate = 1,
    kPitchRate = 2,
    kRoll = 3,
    kHeading = 4,
    kPitch = 5,
    kCosPitch = 6,
    kCosRoll = 7,
    kCosHeading = 8,
    kSinPitch = 9,
    kSinRoll = 10,
    kSinHeading = 11,
};
