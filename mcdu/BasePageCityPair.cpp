// Base page: the city-pair check that looks the FROM/TO airports up again whenever their codes change.
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

namespace {

// The airport's index in the table, -1 when the code names none.
int ExactAirport(AirportManager& airports, const char* code, AirportRecord& record)
{
    if (!airports.FindAirportExact(code))
        return -1;
    const int index = airports.GetCurrentIndex();
    return airports.GetAirport(index, record) ? index : -1;
}

} // namespace

void CMcduBasePage::CheckOriginDestination()
{
    if (!m_fmcSharedData || !m_airportManager)
        return;
    FmcSharedData& d = *m_fmcSharedData;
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
        originIndex = ExactAirport(*m_airportManager, d.OriginIcao, origin);
        if (originIndex >= 0) {
            d.Latitude = origin.latitude;
            d.Longitude = origin.longitude;
            d.LatitudeEntered = true;
            d.LongitudeEntered = true;
            d.OriginElevation = origin.elevation;
        } else {
            ShowNotInDataBase(d.OriginIcao);
            d.FromTo.Entered = false;
            d.CoRte.Entered = false;
            SetHelpMessage("Airport is not in the data base of this version of the trainer");
        }
        destinationIndex = ExactAirport(*m_airportManager, d.DestinationIcao, destination);
        if (destinationIndex < 0) {
            ShowNotInDataBase(d.DestinationIcao);
            d.FromTo.Entered = false;
        }
    }
    d.CityPairSetUp = d.FromTo.Entered;
    if (!d.CityPairSetUp)
        return;
    // The route manager takes the start and end records and the transition
    // altitudes from these indexes; the F-PLN opens the destination's LAT REV with them.
    d.OriginAirportIndex = originIndex;
    d.DestinationAirportIndex = destinationIndex;
    const LonLatPosition from{origin.longitude, origin.latitude, 0.0};
    const LonLatPosition to{destination.longitude, destination.latitude, 0.0};
    d.CityPairDistance = GreatCircleDistance(from, to);
    d.DestinationElevation = destination.elevation;
}
