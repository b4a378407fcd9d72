/*
 * Holds a body's mass, weight and moments of inertia, copied from one row of a built-in table that
 * a type code and a variant pick. A load mass set afterwards raises mass and weight together,
 * while the moments stay as the table gave them. The four estimates stand apart from those stored
 * moments: they work from a length and the current mass, and change nothing.
 */
#include "flightmodel/Inertia.h"

#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;

// SelectAircraft reads the columns by position, so their order must match its assignments.
struct InertiaBlock {
    const char* name;
    double rows[3][5]; // basic mass, Ixx, Iyy, Izz, Ixz
};

// Rows 3 to 5 of each type's block exist in the data but are never selected.
constexpr InertiaBlock kB737{"B737-700 ",
                             {{35277.7, 3224893.2, 12246081.4, 13317118.6, 580055},
                              {37277.7, 3224893.2, 12246081.4, 13317118.6, 580055},
                              {33277.7, 3224893.2, 12246081.4, 13317118.6, 580055}}};
constexpr InertiaBlock kA340{
    "A340-200",
    {{1000, 10000, 10000, 10000, 10000}, {1000, 10000, 10000, 10000, 10000}, {1000, 10000, 10000, 10000, 10000}}};
constexpr InertiaBlock kA330{"A330-200",
                             {{122727, 11500562, 40936378, 48174065, 2723844},
                              {156950, 11500562, 40936378, 48174065, 2723844},
                              {156950, 11500562, 40936378, 48174065, 2723844}}};
constexpr InertiaBlock kA320{"A320-200",
                             {{52600, 1693312, 2442460, 3924823, 1355},
                              {52600, 1693312, 2442460, 3924823, 1355},
                              {52600, 1693312, 2442460, 3924823, 1355}}};
constexpr InertiaBlock kA321{"A321-200",
                             {{62800, 1693312, 2442460, 3924823, 1355},
                              {60000, 1693312, 2442460, 3924823, 1355},
                              {50000, 1693312, 2442460, 3924823, 1355}}};
constexpr InertiaBlock kA319{"A319-100",
                             {{58500, 1693312, 2442460, 3924823, 1355},
                              {56000, 1693312, 2442460, 3924823, 1355},
                              {50000, 1693312, 2442460, 3924823, 1355}}};
constexpr InertiaBlock kA318{"A318-100",
                             {{54500, 1693312, 2442460, 3924823, 1355},
                              {54000, 1693312, 2442460, 3924823, 1355},
                              {50000, 1693312, 2442460, 3924823, 1355}}};
constexpr InertiaBlock kN250{"N250-100",
                             {{13200, 273917, 1006489, 1193421, 70053},
                              {10740, 10000, 10000, 10000, 10000},
                              {10500, 229002, 983254, 1130245, 66743}}};
constexpr InertiaBlock kB747{"B747-400 ",
                             {{765432, 7654321, 35654321, 55654321, 1765432},
                              {600000, 9000000, 35654321, 55654321, 1765432},
                              {500000, 9000000, 35654321, 55654321, 1765432}}};

// Several codes share a block: 7, 8 and 9 give kA330, 10 and 13 give kA320. The blocks are
// constants, so the returned reference stays valid.
const InertiaBlock& BlockOf(int typeCode)
{
    switch (typeCode) {
    case 4: return kB737;
    case 5: return kA340;
    case 7:
    case 8:
    case 9: return kA330;
    case 10:
    case 13: return kA320;
    case 11: return kA321;
    case 12: return kA319;
    case 14: return kA318;
    case 15: return kN250;
    default: return kB747;
    }
}
} // namespace

CInertia::CInertia() = default;

CInertia::CInertia(int typeCode, int variant)
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% CInertia Zelk_P_0001_03 Inertia.cpp $Revision: 1.3 $",
                           "%Z% CInertia Zelk_P_0001_03 Inertia.h $Revision: 1.2 $"});
    SelectAircraft(typeCode, variant);
}

CInertia::~CInertia() = default;

void CInertia::SelectAircraft(int typeCode, int variant)
{
    const InertiaBlock& block = BlockOf(typeCode);
    // Clamping to row 0 keeps the index inside the three rows. Type 11 with variant 2 starts at
    // 50000 kg; with variant 7 it gets row 0, 62800 kg.
    const double* row = block.rows[(variant == 1 || variant == 2) ? variant : 0];
    m_basicMass = row[0];
    m_ixx = row[1];
    m_iyy = row[2];
    m_izz = row[3];
    m_ixz = row[4];
    // Weight and mass restart from the basic mass alone, so a load set earlier is dropped and
    // SetLoadMass has to follow a new selection.
    m_weight = m_basicMass * kGravity;
    CopyText(m_name, block.name, sizeof m_name);
    m_mass = m_basicMass;
}

void CInertia::SetLoadMass(double loadMass)
{
    // The load replaces the previous one and does not add up: 5000 kg given twice on a basic mass
    // of 52600 stays 57600. Weight comes second because it is derived from the new mass.
    m_mass = loadMass + m_basicMass;
    m_weight = m_mass * kGravity;
}

void CInertia::SetBasicMass(double basicMass)
{
    // A smaller value, or NaN, leaves the old basic mass in place.
    if (basicMass >= 1.0)
        m_basicMass = basicMass;
}

double CInertia::EstimateRoll(double d) const
{
    // Mass times the square of a radius proportional to d: with d = 10 and 52600 kg, 1.155 squared
    // times 52600 is about 70170.
    return (0.1155 * d) * (0.1155 * d) * m_mass;
}

double CInertia::EstimatePitch(double d) const
{
    return (0.2179 * d) * (0.2179 * d) * m_mass;
}

double CInertia::EstimateYaw(double d) const
{
    return (0.23615 * d) * (0.23615 * d) * m_mass;
}

// The length is squared, so its sign has no effect; m_ixz is not touched.
double CInertia::EstimateProduct(double d) const
{
    return (0.05615 * d) * (0.05615 * d) * m_mass;
}
