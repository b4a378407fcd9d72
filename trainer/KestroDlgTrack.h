// The aircraft's position track the maps draw: sampled along the flight,
// more often near the ground and in turns.
#pragma once

#include "trainer/Maps2.h"

class SimBlock;

class PositionTrackSampler {
public:
    // An empty track of its full length, the first sample due at once.
    void Initialise();
    // The points dropped (a reposition breaks the track).
    void Reset();
    // A point taken when one is due at the simulated time now.
    void Sample(SimBlock& sim, double now);

    const PositionTrack& GetTrack() const { return m_track; }
    PositionTrack& GetTrack() { return m_track; }

private:
    PositionTrack m_track;
    double m_nextTrackSample = 0.0;
    bool m_turning = false;
};
