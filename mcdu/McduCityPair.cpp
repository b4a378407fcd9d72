/*
 * Keeps the flight plan's origin and destination in step with the FROM/TO codes in the shared
 * data. A check compares both codes with the pair seen last time and ends early when neither has
 * changed. Otherwise it resolves them against the airport table and writes position, elevations,
 * table indexes and great-circle distance back to the shared data. CityPairSetUp tells other code
 * whether both airports were found.
 */
#include "mcdu/McduCityPair.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

namespace {

// The airport's index in the table, -1 when the code names none.
int ExactAirport(AirportManager& airports, const char* code, AirportRecord& record)
{
    // The exact search must come first: GetCurrentIndex reads the position that search leaves in
    // the manager.
    if (!airports.FindAirportExact(code))
        return -1;
    const int index = airports.GetCurrentIndex();
    return airports.GetAirport(index, record) ? index : -1;
}

} // namespace

McduCityPair::McduCityPair(CMcduBasePage& page) : m_page(page) {}

void McduCityPair::CheckOriginDestination()
{
    if (!m_page.GetFmcSharedData() || !m_page.GetAirportManager())
        return;
    FmcSharedData& d = *m_page.GetFmcSharedData();
    // Both comparisons are made before the copies below, which would otherwise erase the
    // difference. Since the codes are remembered even when a lookup fails, an unknown airport is
    // reported once, not on each check.
    const bool originChanged = !CompareIgnoringSpaces(d.OriginIcao, d.PreviousOrigin);
    const bool destinationChanged = !CompareIgnoringSpaces(d.DestinationIcao, d.PreviousDestination);
    CopyText(d.PreviousOrigin, d.OriginIcao, sizeof d.PreviousOrigin);
    CopyText(d.PreviousDestination, d.DestinationIcao, sizeof d.PreviousDestination);
    if (!originChanged && !destinationChanged)
        return;
    AirportRecord origin{};
    AirportRecord destination{};
    int originIndex = -1;
    int destinationIndex = -1;
    if (d.FromTo.Entered) {
        originIndex = ExactAirport(*m_page.GetAirportManager(), d.OriginIcao, origin);
        if (originIndex >= 0) {
            d.Latitude = origin.latitude;
            d.Longitude = origin.longitude;
            d.LatitudeEntered = true;
            d.LongitudeEntered = true;
            d.OriginElevation = origin.elevation;
        } else {
            m_page.ShowNotInDataBase(d.OriginIcao);
            d.FromTo.Entered = false;
            d.CoRte.Entered = false;
            m_page.SetHelpMessage("Airport is not in the data base of this version of the trainer");
        }
        // Looked up even when the origin failed, so two unknown codes are both reported.
        destinationIndex = ExactAirport(*m_page.GetAirportManager(), d.DestinationIcao, destination);
        if (destinationIndex < 0) {
            m_page.ShowNotInDataBase(d.DestinationIcao);
            d.FromTo.Entered = false;
        }
    }
    // Still true here only if a pair was entered and neither lookup cleared it, so both indexes
    // below are 0 or higher.
    d.CityPairSetUp = d.FromTo.Entered;
    if (!d.CityPairSetUp)
        return;
    // The route manager takes the start and end records and the transition
    // altitudes from these indexes; the F-PLN opens the destination's LAT REV with them.
    d.OriginAirportIndex = originIndex;
    d.DestinationAirportIndex = destinationIndex;
    // LonLatPosition takes longitude first, the reverse of the latitude/longitude order used
    // above.
    const LonLatPosition from{origin.longitude, origin.latitude, 0.0};
    const LonLatPosition to{destination.longitude, destination.latitude, 0.0};
    d.CityPairDistance = GreatCircleDistance(from, to);
    d.DestinationElevation = destination.elevation;
}
