// Main dialog's position track: the points the maps draw, taken along the flight.
#include <cmath>

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"
#include "trainer/KestroDlgTrack.h"

// Samples longitude and latitude into a ring of points as simulated time passes. In a turn the
// points are five seconds apart; otherwise the gap depends on height. Both cases share one due
// time, so a turn's last schedule carries over into level flight.
void PositionTrackSampler::Initialise()
{
    m_track.ring.SetCapacity(PositionTrack::kPoints);
    m_track.ring.Reset();
    m_turning = false;
    m_nextTrackSample = 0.0;
}

void PositionTrackSampler::Reset()
{
    m_turning = false;
    m_track.ring.Reset();
}

void PositionTrackSampler::Sample(SimBlock& sim, double now)
{
    auto store = [this, &sim] {
        const int slot = m_track.ring.GetNext();
        if (slot >= 0 && slot < PositionTrack::kPoints) {
            m_track.points[slot][0] = sim.Get(Longitude);
            m_track.points[slot][1] = sim.Get(Latitude);
        }
    };
    if (std::abs(sim.Get(RollValue)) > 5.0) {
        if (!m_turning) {
            m_nextTrackSample = now + 5.0;
            m_turning = true;
        }
        // A turn first seen at 100 s is due at 105, then at 110.
        if (now > m_nextTrackSample) {
            store();
            m_nextTrackSample += 5.0;
        }
    } else {
        m_turning = false;
    }
    if (!m_turning && now > m_nextTrackSample) {
        store();
        double interval = 300.0;
        const double altitude = sim.Get(Altitude);
        // Height above terrain is tested first: 250 above ground at altitude 6000 gives 5 s, not
        // 300.
        if (sim.Get(HeightAboveTerrain) < 300.0)
            interval = 5.0;
        else if (altitude < 200.0)
            interval = 30.0;
        else if (altitude < 1000.0)
            interval = 60.0;
        else if (altitude < 5000.0)
            interval = 100.0;
        m_nextTrackSample += interval;
    }
}
