/*
 * Works out the height of the ground under the aircraft, with the surface type and magnetic
 * variation there, and publishes them in the simulation block. Each update first takes over a
 * requested state, then finds the ground from airport elevations or an external source, and last
 * checks whether that source is still counting, so the verdict serves the next update. After a
 * state is set, or while the left gear is on the ground, a settle timer holds the height still.
 * m_terrainHeight carries the ground from one update to the next, and the elevation filter is
 * preset whenever that height is set outright.
 */
#include "environment/Terrain.h"

#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "navdb/NavFcns.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"

namespace {

bool s_registered = false;

constexpr int kDebugPageGroup = 32;
constexpr double kSettleTime = 400.0;            // settle-timer units before the airport blend moves
constexpr double kElevationTimeConstant = 25.0;  // s
constexpr double kVariationTimeConstant = 5.0;   // s
constexpr double kVariationStep = 0.1;           // s
constexpr double kNoAirportDistance = 1000000.0; // m
// This and the next value are indexes into the names of SurfaceTypeName.
constexpr int kSurfaceWater = 5;
constexpr int kSurfaceFields = 7;
constexpr double kFieldsRadius = 50000.0;          // m around the nearest airport
constexpr double kNearAirportForExternal = 6000.0; // m
// Around an airport its runways are the ground: within the first distance of
// the nearest airport the ground is that airport's own elevation, so that an
// aircraft on the glide slope meets the runway where the runway is; from there
// to the second it gives way to the blend of the three nearest airports.
constexpr double kAirportGround = 10000.0;   // m
constexpr double kAirportBlendEnd = 20000.0; // m
constexpr int kWatchdogUpdates = 50;

static_assert(sizeof(NearAirport) == sizeof(NearAirportEntry));

std::unique_ptr<EngineeringFilter> Lag(double timeConstant, double preset)
{
    auto f = std::make_unique<EngineeringFilter>(timeConstant);
    f->FilterPreset(preset);
    return f;
}

constexpr double kBlendNearest = 20000.0;   // m
constexpr double kBlendFarthest = 500000.0; // m
// Three airports at 500 km or more weigh about 0.0005 together. Dividing by 0.1 instead lets the
// blend sink towards zero far from airports and keeps the divisor away from zero.
constexpr double kBlendLeastTotal = 0.1;
constexpr double kBlendMostTotal = 3.0;

} // namespace

// A straight line from 1.0 at 20 km to about 0.00016 at 500 km. The distance is limited first, so
// the weight stays positive however far the airport is.
double AirportElevationWeight(double distance)
{
    return 1.04166 - 2.083e-6 * LimitValue(kBlendNearest, distance, kBlendFarthest);
}

// Distances of 20, 260 and 500 km weigh about 1.0, 0.5 and 0, total 1.5. With elevations of 300, 0
// and 0 m the blend is therefore about 200 m.
double BlendAirportElevations(const double elevation[3], const double distance[3])
{
    double weight[3], total = 0.0;
    for (int i = 0; i < 3; ++i)
        total += weight[i] = AirportElevationWeight(distance[i]);
    total = LimitValue(kBlendLeastTotal, total, kBlendMostTotal);
    double blend = 0.0;
    for (int i = 0; i < 3; ++i)
        blend += elevation[i] * weight[i] / total;
    return blend;
}

CTerrain::CTerrain() = default;

CTerrain::CTerrain(SimBlock* sim) : m_sim(sim), m_full(true)
{
    RegisterVersionIdents(s_registered, "Terrain",
                          {"%Z% CTerrain Zelk_P_0012_26 Terrain.cpp $Revision: 1.0 $",
                           "%Z% CTerrain Zelk_P_0012_26 Terrain.h $Revision: 1.0 $"});
    Initialise();
}

CTerrain::~CTerrain() = default;

void CTerrain::Initialise()
{
    m_terrainHeight = kStartHeight;
    if (m_sim)
        m_sim->Set(TerrainElevation, kStartHeight);
    m_settleTimer = 0.0;
    // With -1 a first counter reading of 0 already counts as an advance in Watchdog.
    m_lastExternalCounter = -1;
    m_watchdogCountdown = 0;
    m_externalAlive = false;
    m_elevationFilter = Lag(kElevationTimeConstant, kStartHeight);
    m_variationFilter = Lag(kVariationTimeConstant, 0.0);
    for (NearbyAirport& a : m_nearby)
        a = NearbyAirport{};
    m_totalWeight = 0.0;
    m_smoothedElevation = 0.0;
    m_blendedElevation = 0.0;
}

// Keeps the whole look-up in m_lookup, from which TerrainStep takes the surface type and the debug
// page the unsmoothed variation. The angle conversions pass through here too, so a call for
// another place replaces what that page shows.
double CTerrain::GetMagneticVariation(double latitude, double longitude)
{
    m_lookup = LookUpMagneticVariation(latitude, longitude);
    return m_lookup.variation;
}

// East variation is positive and is therefore added: 100 degrees magnetic with 5 east is 105 true.
// TrueToMagnetic subtracts it.
double CTerrain::MagneticToTrue(double angle, double latitude, double longitude)
{
    return NormaliseAngle360(angle + GetMagneticVariation(latitude, longitude));
}

double CTerrain::TrueToMagnetic(double angle, double latitude, double longitude)
{
    return NormaliseAngle360(angle - GetMagneticVariation(latitude, longitude));
}

const char* CTerrain::SurfaceTypeName(int type)
{
    static const char* const kNames[] = {"Dry Rnwy", "Wet Rnwy", "Dry Taxi",  "Wet Rnwy", "Grass", "Water",
                                         "Urban",    "Fields",   "Mountains", "Moon",     "Snow",  "Desert"};
    // The bounds match the 12 names above; a type outside them gets the same text as type 9.
    return type >= 0 && type < 12 ? kNames[type] : "Moon";
}

void CTerrain::Update(double dt)
{
    if (!m_sim || !m_full)
        return;
    m_dt = dt;
    if (m_sim->Get(WeatherSetRequest) != 0) {
        const double given = m_sim->Get(StateFileTerrain);
        // A value below kNotGiven means that the state holds no ground height. It is then the
        // aircraft's altitude less its height above the terrain: 1500 m and 300 m give 1200 m.
        if (given < kNotGiven) {
            const SimSetValueEntry& altitude = m_sim->Record(SetValueEntries[2]);
            // A flagged altitude entry takes precedence over the altitude of the state file.
            const double aircraft = altitude.flag != 0 ? altitude.value : m_sim->Get(StateFileAltitude);
            m_terrainHeight = aircraft - m_sim->Get(HeightAboveTerrain);
        } else {
            m_terrainHeight = given;
        }
        // Without the preset the lag would slide from the old ground to the new one. The timer
        // restart below makes GroundHeight hold this height until the settle time has passed.
        m_elevationFilter->FilterPreset(m_terrainHeight);
        m_settleTimer = 0.0;
    }
    m_settleTimer += m_settleStep;
    // Holding the timer at zero keeps the ground from moving under the wheels, and for the settle
    // time after lift-off.
    if (m_sim->Get(OnGroundLeft) != 0)
        m_settleTimer = 0.0;
    TerrainStep();
    PublishIdent();
    // This must follow TerrainStep, which refreshes the elevation read here.
    m_sim->Set(StateFileTerrain, m_sim->Get(TerrainElevation));
    Watchdog();
}

void CTerrain::PublishIdent()
{
    // Five characters, as the block keeps them: an ident of five fills the field
    // with no terminator, so every reader bounds it.
    char ident[5] = {};
    if (m_nearestIndex >= 0) {
        const char* text = m_airports.GetAirportIdent(m_nearestIndex);
        // The length is capped at the field size; a shorter ident leaves zeros behind it, and with
        // no nearest airport the field is all zeros.
        std::memcpy(ident, text, strnlen(text, sizeof ident));
    }
    std::memcpy(m_sim->TextBuffer(NearestAirportIdent), ident, sizeof ident);
}

// Judges the external source by its counter alone. An advance loads the countdown with 50, so the
// source counts as alive for that update and the next 49 without one. A counter that falls back is
// no advance, but it becomes the new reference, so the following increment counts again.
void CTerrain::Watchdog()
{
    const int counter = m_sim->Get(ExternalTerrainCounter);
    if (counter > m_lastExternalCounter)
        m_watchdogCountdown = kWatchdogUpdates;
    else
        --m_watchdogCountdown;
    m_lastExternalCounter = counter;
    m_externalAlive = m_watchdogCountdown > 0;
    m_externalHeight = m_sim->Get(ExternalTerrainHeight);
    m_sim->Set(ExternalTerrainActive, static_cast<uint8_t>(m_externalAlive ? 1 : 0));
}

void CTerrain::TerrainStep()
{
    DebugPages();

    double latitude = m_sim->Get(Latitude);
    double longitude = m_sim->Get(Longitude);
    const SimSetValueEntry& setLongitude = m_sim->Record(SetValueEntries[5]);
    const SimSetValueEntry& setLatitude = m_sim->Record(SetValueEntries[6]);
    if (setLongitude.flag != 0 || setLatitude.flag != 0) {
        latitude = setLatitude.value;
        longitude = setLongitude.value;
        // Opens the gate below. Nothing in these methods closes it again, so the full model runs
        // from the first set position onward.
        m_repositionSeen = true;
    }
    latitude = LimitValue(-89.9, latitude, 89.9);
    longitude = LimitValue(-189.9, longitude, 189.9);

    const double altitude = m_sim->Get(Altitude);
    // Before any position has been set the ground stays at the held height, with surface type and
    // variation 0. The filter is preset on each pass so that it starts from that height once the
    // gate opens.
    if (!m_repositionSeen) {
        m_elevationFilter->FilterPreset(m_terrainHeight);
        m_sim->Set(TerrainElevation, m_terrainHeight);
        m_sim->Set(HeightAboveTerrain, altitude - m_terrainHeight);
        m_sim->Set(SurfaceType, int32_t{0});
        m_sim->Set(MagneticVariation, 0.0);
        return;
    }
    SimSetValueEntry& setHeight = m_sim->Record(SetValueEntries[13]);
    if (setHeight.flag != 0) {
        m_terrainHeight = setHeight.value;
        m_heldGroundTarget = m_terrainHeight;
        m_elevationFilter->FilterPreset(m_terrainHeight);
        // Clearing the flag makes the request act once; the next update goes back to GroundHeight,
        // with the filter starting from the height just set.
        setHeight.flag = 0;
        m_sim->Set(MagneticVariation, 0.0);
        return;
    }
    m_terrainHeight = GroundHeight(latitude, longitude);
    m_sim->Set(TerrainElevation, m_terrainHeight);
    m_sim->Set(HeightAboveTerrain, altitude - m_terrainHeight);

    GetMagneticVariation(latitude, longitude);
    // This lag advances by a fixed 0.1 s per update and not by dt, so its real duration depends on
    // the call rate.
    m_smoothedVariation = m_variationFilter->FilterUpdate(m_lookup.variation, kVariationStep);
    int surface = m_lookup.surfaceType;
    // A grid cell spans 10 degrees, so an airport on a coast can lie in a cell marked as water.
    // Within 50 km of the nearest airport such a cell is reported as fields.
    if (surface == kSurfaceWater && m_nearestIndex >= 0 && m_nearestDistance < kFieldsRadius)
        surface = kSurfaceFields;
    m_sim->Set(SurfaceType, static_cast<int32_t>(surface));
    m_sim->Set(MagneticVariation, m_smoothedVariation);
}

// Returns the new ground height in metres in three stages: refresh the near airports when a scan
// delivers, hold the present height until the timer has settled, then blend and smooth. Only with
// a live external source does the result move towards a target in limited steps instead of
// following the filter.
double CTerrain::GroundHeight(double latitude, double longitude)
{
    if (m_airports.ScanNearAirports(latitude, longitude)) {
        m_airports.CopyNearAirports(m_work, 10);
        const int count = m_airports.GetNumberOfAirports();
        for (int k = 0; k < 10; ++k) {
            NearAirportEntry e{m_work[k].index, 0, m_work[k].distance, m_work[k].course};
            // An index outside the airport table becomes -1 at 1000 km, which the blend limits to
            // 500 km and so gives almost no weight.
            if (e.index < 0 || e.index >= count)
                e = NearAirportEntry{-1, 0, kNoAirportDistance, 0.0};
            m_sim->Record(NearAirports[static_cast<uint32_t>(k)]) = e;
        }
        m_nearestIndex = m_sim->Record(NearAirports[0]).index;
        m_nearestElevation =
            m_nearestIndex >= 0 ? m_airports.GetAirportElevation(m_nearestIndex) * kMetresPerFoot : 0.0;
        m_nearestDistance = m_sim->Record(NearAirports[0]).distance;
        AirportRecord nearest{};
        // The record is fetched only for a valid index. If it is not known, the position below is
        // that of a zeroed record, which AirportGround does not use.
        m_nearestKnown = m_nearestIndex >= 0 && m_airports.GetAirport(m_nearestIndex, nearest);
        m_nearestFrom.MoveTo(LonLatPosition{nearest.longitude, nearest.latitude, 0.0});
    }
    // The scan comes before this return, so the nearest airport stays current even while the
    // height is held.
    if (m_settleTimer < kSettleTime)
        return m_terrainHeight;

    double total = 0.0;
    for (int i = 0; i < 3; ++i) {
        const NearAirportEntry& e = m_sim->Record(NearAirports[static_cast<uint32_t>(i)]);
        NearbyAirport& a = m_nearby[i];
        a.distance = LimitValue(kBlendNearest, e.distance, kBlendFarthest);
        a.weight = AirportElevationWeight(a.distance);
        a.elevation = m_airports.GetAirportElevation(e.index) * kMetresPerFoot;
        total += a.weight;
    }
    m_totalWeight = LimitValue(kBlendLeastTotal, total, kBlendMostTotal);
    m_blendedElevation = 0.0;
    for (NearbyAirport& a : m_nearby) {
        // The shares add up to 1 unless the total was raised to its lower limit.
        a.normalisedWeight = a.weight / m_totalWeight;
        a.weightedElevation = a.elevation * a.normalisedWeight;
        m_blendedElevation += a.weightedElevation;
    }
    // The filter advances even when an external source is in use, so the local height is up to
    // date if that source stops.
    m_smoothedElevation = m_elevationFilter->FilterUpdate(AirportGround(latitude, longitude), m_dt);
    m_sim->Set(NearestAirportElevation, m_nearestElevation);

    if (!m_externalAlive)
        return m_smoothedElevation;
    // Within 6 km the airport's own elevation replaces the external height, so that the ground
    // agrees with the runway.
    m_externalOrLocalTarget = m_nearestDistance < kNearAirportForExternal ? m_nearestElevation : m_externalHeight;
    // The step is in metres per update, 1/500 of the present ground height within 0.25 to 5.
    // Ground at 1000 m moves by at most 2 m, ground at 100 m by 0.25 m.
    const double step = LimitValue(0.25, m_terrainHeight / 500.0, 5.0);
    return m_terrainHeight + LimitValue(-step, m_externalOrLocalTarget - m_terrainHeight, step);
}

// Gives the unsmoothed local ground. The distance is measured afresh on each call, whereas
// m_nearestDistance dates from the last scan.
double CTerrain::AirportGround(double latitude, double longitude) const
{
    if (!m_nearestKnown)
        return m_blendedElevation;
    const LonLatPosition here{longitude, latitude, 0.0};
    // The same bits as GreatCircleDistance(&here, &nearest): its terms do not depend on the order of the two points.
    const double distance = m_nearestFrom.DistanceTo(here);
    // The ratio is 1 at 10 km and 0 at 20 km from the airport; at 15 km it is 5000 / 10000, or one
    // half.
    return BlendByRatio(m_nearestElevation, m_blendedElevation, kAirportBlendEnd - distance,
                        kAirportBlendEnd - kAirportGround);
}

void CTerrain::WriteLine(int line, const char* text)
{
    m_sim->SetText(DebugScreenLines[static_cast<uint32_t>(line)], text);
}

void CTerrain::WriteNearAirportLine(int line, int entry)
{
    const NearAirportEntry& e = m_sim->Record(NearAirports[static_cast<uint32_t>(entry)]);
    char text[64];
    // An empty entry shows as 1000.00 Km with no ident.
    FormatText(text, sizeof text, "%6.2f Km from...%s", e.distance / 1000.0,
               e.index >= 0 ? m_airports.GetAirportIdent(e.index) : "");
    WriteLine(line, text);
}

// Runs at the start of the step, so the pages show results of the previous update.
void CTerrain::DebugPages()
{
    if (m_sim->Get(DataScreenPage) != kDebugPageGroup)
        return;
    // The signed cast turns a sub-page stepped below zero, 65535, into -1, which the range test
    // sends back to page 0. Page 2 is accepted but writes no lines.
    int page = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    if (page < 0 || page > 2) {
        page = 0;
        m_sim->Set(DataScreenSubPage, uint16_t{0});
    }
    m_runwayAltitude = m_sim->Get(RunwayTransmitterAltitude);
    if (page == 0)
        DebugPageTerrain();
    else if (page == 1)
        DebugPageLocal();
}

void CTerrain::DebugPageTerrain()
{
    char text[64];
    const double trueHeading = m_sim->Get(TrueHeadingDegrees);
    WriteLine(0, "     TERRAIN MODEL  (FEET)");
    FormatText(text, sizeof text, "GND ALT ... %6.2f", m_terrainHeight * kFeetPerMetre);
    WriteLine(1, text);
    // This is the raw look-up; the variation published in the block lags behind it.
    FormatText(text, sizeof text, "MAG VAR ... %6.2f", m_lookup.variation);
    WriteLine(2, text);
    FormatText(text, sizeof text, "TYPE ... %10s", SurfaceTypeName(m_sim->Get(SurfaceType)));
    WriteLine(3, text);
    FormatText(text, sizeof text, "MAG HDG ... %6.2f", trueHeading - m_lookup.variation);
    WriteLine(4, text);
    FormatText(text, sizeof text, "TRU HDG ... %6.2f", trueHeading);
    WriteLine(5, text);
    FormatText(text, sizeof text, "HAT ...      %6.2f", m_sim->Get(HeightAboveTerrain) * kFeetPerMetre);
    WriteLine(6, text);
    FormatText(text, sizeof text, "HELD GND TGT ... %6.2f", m_heldGroundTarget * kFeetPerMetre);
    WriteLine(7, text);
    FormatText(text, sizeof text, "APRT ALT ... %6.2f", m_nearestElevation * kFeetPerMetre);
    WriteLine(8, text);
    for (int i = 0; i < 3; ++i)
        WriteNearAirportLine(9 + i, i);
    FormatText(text, sizeof text, "NEAR ... %s", m_nearestIndex >= 0 ? m_airports.GetAirportName(m_nearestIndex) : "");
    WriteLine(12, text);
    FormatText(text, sizeof text, "ICAO ... %s", m_sim->GetText(NearestAirportIdent).c_str());
    WriteLine(13, text);
    FormatText(text, sizeof text, "DIST ... %6.2f", m_debugDistance);
    WriteLine(14, text);
    FormatText(text, sizeof text, "RNW ALT ... %6.2f", m_runwayAltitude * kFeetPerMetre);
    WriteLine(15, text);
}

void CTerrain::DebugPageLocal()
{
    char text[64];
    WriteLine(0, "     LOCAL TERRAIN MODEL  (FT)");
    for (int i = 0; i < 3; ++i) {
        // Four lines are set apart for each airport and two are used: 1 and 2, 5 and 6, 9 and 10.
        WriteNearAirportLine(1 + 4 * i, i);
        FormatText(text, sizeof text, "Apt Alt (ft)...%6.2f", m_nearby[i].elevation * kFeetPerMetre);
        WriteLine(2 + 4 * i, text);
    }
    if (m_externalAlive) {
        WriteLine(12, "Using External Terrain Model");
        FormatText(text, sizeof text, "External ft...%6.2f", m_externalHeight * kFeetPerMetre);
        WriteLine(13, text);
        FormatText(text, sizeof text, "Lcl ft...%6.2f", m_externalOrLocalTarget * kFeetPerMetre);
        WriteLine(14, text);
    } else {
        WriteLine(12, "Using Base Terrain Model");
        // This is the three-airport blend before the nearest airport's own ground and the lag are
        // applied; the next value is after both.
        FormatText(text, sizeof text, "Raw Trn Value ft...%6.2f", m_blendedElevation * kFeetPerMetre);
        WriteLine(13, text);
        FormatText(text, sizeof text, "Elevation...%6.2f", m_smoothedElevation * kFeetPerMetre);
        WriteLine(14, text);
    }
    FormatText(text, sizeof text, "Terrain ft...%6.2f", m_sim->Get(TerrainElevation) * kFeetPerMetre);
    WriteLine(15, text);
    FormatText(text, sizeof text, "Xmtr Alt...%6.2f", m_runwayAltitude * kFeetPerMetre);
    WriteLine(17, text);
}
