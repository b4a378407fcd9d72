// The predicted descent path as the aircraft flies it: its altitude by the
// way still to go, along the legs as flown, to the end of the descent (the
// point after the last descent slot, where the descent walk starts). The
// walk lays its points up from that end; the descent predictions then fly
// it down from the top (DescentPredictions::FlyThePathDown), never above the
// walk. The descent monitor measures the aircraft against it, so that the
// deviation follows the path across the legs and through the bends of one
// (the slowing for the speed limit, a level off at a constraint).
#pragma once

class DescentPath {
public:
    // A new walk ending at the point with this unique id.
    void Begin(int endId);
    // A point of the walk at `toGo` (m, at or beyond the last one): the
    // walk's altitude there, the floor the aircraft levels at beyond it (m;
    // none below 1), the slot of the point whose speed the leg is flown at
    // and the weight (kg). A second point at the same distance is the step a
    // constraint put in the walk at a waypoint. False when the path is full:
    // the walk's points beyond are not kept and the path stays invalid.
    bool Add(double toGo, double altitude, double floor, int slot, double weight);
    // The walk done: the path is valid, as flown the walk capped at the top
    // (m) until SetFlown says otherwise.
    void Finish(double top);
    void Clear();
    bool IsValid() const { return m_valid && m_count >= 2; }
    int GetEndId() const { return m_endId; }
    double GetTop() const { return m_top; }
    // The altitude of the path as flown at `toGo` (m); false without a path.
    // Beyond its far end the path is level at its top, when it reached it.
    bool AltitudeAt(double toGo, double& altitude) const;
    int GetPointCount() const { return m_count; }
    double GetToGo(int i) const { return m_points[i].ToGo; }
    double GetAltitude(int i) const { return m_points[i].Flown; }
    double GetWalked(int i) const { return m_points[i].Walked; }
    double GetFloor(int i) const { return m_points[i].Floor; }
    int GetSlot(int i) const { return m_points[i].Slot; }
    double GetWeight(int i) const { return m_points[i].Weight; }
    void SetFlown(int i, double altitude) { m_points[i].Flown = altitude; }

private:
    struct Point {
        double ToGo;
        double Walked; // the walk's altitude
        double Floor;
        double Flown; // the path's as flown
        int Slot;
        double Weight;
    };
    // Closer points of one leg add nothing the monitor can see.
    static constexpr double kLeastSpacing = 300.0; // m
    static constexpr double kTopReached = 10.0;    // m
    static constexpr int kMostPoints = 6000;
    Point m_points[kMostPoints]{};
    int m_count = 0;
    int m_endId = -1;
    bool m_valid = false;
    bool m_full = false;
    double m_top = 0.0;
};
