// An angle that keeps its degrees, sine, cosine and tangent next to its
// radians, recomputed whenever the angle changes, so that readers pay
// nothing per read.
#pragma once

class Angle {
public:
    Angle();
    ~Angle() = default;
    Angle(const Angle&) = default;
    Angle& operator=(const Angle&) = default;

    double SetRadians(double radians);
    void AddRadians(double radians);
    void SubtractRadians(double radians);
    void AddAngle(const Angle& other);
    void SubtractAngle(const Angle& other);
    void Scale(double factor);
    // Prefix forms return the new radians, postfix forms the radians before the step.
    double StepUp();
    double StepDown();
    double StepUpPostfix();
    double StepDownPostfix();
    Angle& operator++()
    {
        StepUp();
        return *this;
    }
    Angle& operator--()
    {
        StepDown();
        return *this;
    }
    double operator++(int) { return StepUpPostfix(); }
    double operator--(int) { return StepDownPostfix(); }

    double Sum(double radians) const { return m_radians + radians; }
    double Sum(const Angle& other) const { return m_radians + other.m_radians; }
    double Difference(double radians) const { return m_radians - radians; }
    double Difference(const Angle& other) const { return m_radians - other.m_radians; }
    // Copies radians and derived values, not the turn count.
    double Assign(const Angle& other);

    double GetRadians() const { return m_radians; }
    double GetDegrees() const { return m_degrees; }
    double GetSine() const { return m_sine; }
    double GetCosine() const { return m_cosine; }
    double GetTangent() const { return m_tangent; }
    int GetTurns() const { return m_turns; }

    // Into [0, 2pi) for a positive angle, (0, 2pi] for zero or a negative one.
    void Normalise();
    // From the kept sine and cosine; the arc cosine takes the sign of the sine.
    void SetFromCosine();
    // From a given cosine, with the sign of the kept sine.
    void SetFromCosine(double cosine);
    void SetFromSine();
    void SetFromDegrees180();
    void Recompute();

private:
    double m_radians = 0.0;
    double m_degrees = 0.0;
    double m_sine = 0.0;
    double m_cosine = 1.0;
    double m_tangent = 0.0;
    int m_turns = 0;
};
