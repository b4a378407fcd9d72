/*
 * Lists the airports nearest to the present position with course, distance and a time, and offers
 * a return prompt. Update draws title, headings and list, then handles the key. The list is
 * searched anew at each draw, so it follows the aircraft. Without an airport manager the rows stay
 * empty.
 */
#include "mcdu/pages_data/NearestAirportPage.h"

#include <cstdio>

#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace {

constexpr char kBlock[12][25] = {
    "        BRG   DIST  UTC ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                        ",
    "                        ", "                        ", "                        ", "                 RETURN>",
};

constexpr McduKey kReturnKey = McduKey::kR6;

} // namespace

CNearestAirportPage::CNearestAirportPage()
    : CMcduBasePage("%Z% CNearestAirportPage Zelk_P_0010_66 NearestAirportPage.cpp $Revision: 1.0 $",
                    "%Z% CNearestAirportPage Zelk_P_0010_66 NearestAirportPage.h $Revision: 1.0 $")
{
    // R6 gets the type that Update tests for; that type, not the key itself, sends the page back.
    SetEntryType(kReturnKey, kEntryAlwaysToTarget);
}

CNearestAirportPage::~CNearestAirportPage() = default;

void CNearestAirportPage::ShowPageData()
{
    if (!m_airportManager)
        return;
    const FmsInputBlock& inputs = m_fmcSharedData->FmsInputs;
    NearAirport nearest[kListed]{};
    const int found = m_airportManager->FindNearest(inputs.PresentLatitude, inputs.PresentLongitude, nearest, kListed);
    // Bounded by kListed as well as by the returned count, so the loop stays inside the array
    // whatever FindNearest reports.
    for (int i = 0; i < found && i < kListed; ++i) {
        AirportRecord airport{};
        // A skipped entry leaves its row blank; the airports after it keep their own rows.
        if (nearest[i].index < 0 || !m_airportManager->GetAirport(nearest[i].index, airport))
            continue;
        char ident[sizeof airport.ident + 1];
        // The precision caps the read at four characters, so the record's ident needs no
        // terminator of its own.
        std::snprintf(ident, sizeof ident, "%.4s", airport.ident);
        SendText(Item(ident, kMcduGreen, true, i, 0));
        char text[25];
        // The course is in radians: 1.0 becomes 57.3 degrees and is cut to " 57T".
        std::snprintf(text, sizeof text, "%3dT", static_cast<int>(nearest[i].course * kDegreesPerRadian));
        SendText(Item(text, kMcduGreen, true, i, 6));
        // Metres become nautical miles, cut to whole miles: 12.9 shows as 12.
        std::snprintf(text, sizeof text, "%4d", static_cast<int>(nearest[i].distance / kMetresPerNauticalMileTo1Place));
        SendText(Item(text, kMcduGreen, true, i, 14));
        char eta[6];
        SendText(Item(FormatEtaForDistance(eta, nearest[i].distance), kMcduGreen, true, i, 19));
    }
}

McduPageId CNearestAirportPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock)
        return currentPageId;
    SendTitle(Item("AIRPORTS", kMcduWhite, true, 0, 0));
    SendTextBlock(kBlock, kMcduWhite);
    ShowPageData();
    // Row 4 lies just below the list, which uses rows 0 to 3, so the brackets do not collide with
    // an airport.
    SendText(Item("[", kMcduCyan, true, 4, 0));
    SendText(Item("]", kMcduCyan, true, 4, 5));
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    const bool lineKey = key == McduKey::kNone || IsLineSelectKey(key);
    // The tests run left to right, so the dispatcher is called only while the page is armed, and
    // then for a line key or for no key.
    if (m_keyArmed && lineKey && DispatchLineSelectKey(key, nullptr) == kEntryAlwaysToTarget)
        next = McduPageId::kBack;
    m_keyArmed = key == McduKey::kNone;
    return next;
}
