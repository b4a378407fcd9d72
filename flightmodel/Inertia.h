// Mass, weight and moments of inertia of the aircraft body, from a built-in
// table by aircraft type and weight variant.
#pragma once

#include "foundation/Units.h"

class CInertia {
public:
    CInertia();
    CInertia(int typeCode, int variant);
    ~CInertia();

    // Variant 1 or 2 selects that row, any other value row 0. Type codes
    // without a row of their own take the last block.
    void SelectAircraft(int typeCode, int variant);
    // mass = load mass + basic mass.
    void SetLoadMass(double loadMass);
    // Taken only when at least 1 kg; the mass follows at the next SetLoadMass.
    void SetBasicMass(double basicMass);

    double GetMass() const { return m_mass; }
    double GetWeight() const { return m_weight; }
    double GetBasicMass() const { return m_basicMass; }
    double GetIxx() const { return m_ixx; }
    double GetIyy() const { return m_iyy; }
    double GetIzz() const { return m_izz; }
    double GetIxz() const { return m_ixz; }
    const char* GetName() const { return m_name; }

    // Estimates of a moment of inertia from a length, m.
    double EstimateRoll(double d) const;
    double EstimatePitch(double d) const;
    double EstimateYaw(double d) const;
    double EstimateProduct(double d) const;

protected:
    double m_weight = 0.0;
    double m_basicMass = 0.0;
    double m_ixx = 0.0;
    double m_iyy = 0.0;
    double m_izz = 0.0;
    double m_ixz = 0.0;
    double m_mass = 0.0;
    char m_name[16] = {};
};
