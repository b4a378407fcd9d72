/*
 * Lets the user choose an airport in two ways that meet in ShowAirport, which keeps the position
 * in members; only the accept button copies them to the caller's AirportResult. The region path
 * gathers matching airports in m_entries, then takes them out in key order, building
 * m_listToAirport so that a list row leads back to a database index. The ICAO path looks the
 * airport up directly and leaves the list rows alone.
 */
#include "trainer/AirportInit.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/Controls.h"
#include "trainer/KestroResources.h"

namespace {

// A letter may belong to two regions: M is in both 3 and 4, so an airport whose code starts with M
// can be listed under either.
struct Region {
    int button;
    const char* name;
    const char* letters;
};
// Regions 1 to 6, by the first letter of the ICAO code.
constexpr Region kRegions[6] = {
    {1007, "Europe", "ELB"},
    {1010, "Asia", "VZRWAYN"},
    {1000, "North America & Pacific", "CKPM"},
    {1001, "South America", "SMT"},
    {1009, "Middle East && Russia", "OU"},
    {1008, "Africa", "GDHF"},
};

} // namespace

CAirportInit::CAirportInit(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent)
{
    // Captured by value because the loop variable is gone when a button is pressed; r + 1 turns
    // the table index into the region number.
    for (int r = 0; r < 6; ++r)
        MapCommand(static_cast<UINT>(kRegions[r].button), [this, r] { OnRegion(r + 1); });
    MapControlEvent(1002, CBN_SELCHANGE, &CAirportInit::OnSelectAirport);
    MapCommand(1025, &CAirportInit::OnIcaoCode);
    MapCommand(1003, &CAirportInit::OnInitialisePosition);
}

const char* CAirportInit::RegionName(int region)
{
    return region >= 1 && region <= 6 ? kRegions[region - 1].name : "";
}

BOOL CAirportInit::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Both stay disabled until there is something to pick: a filled list enables both, a code that
    // is found only the button.
    for (int id : {1002, 1003})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(FALSE);
    return TRUE;
}

void CAirportInit::OnRegion(int region)
{
    SetDlgItemText(1023, RegionName(region));
    if (region != 4)
        if (CProgressCtrl* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(1022)))
            progress->SetPos(0);
    if (CWnd* list = GetDlgItem(1002))
        list->EnableWindow(FALSE);
    FillAirportList(region);
}

// Checks the first letter before the runway search, and rejects an airport for which that search
// gives no positive result. A null ident counts as empty.
bool CAirportInit::IsAirportInRegion(int region, const char* ident)
{
    char code[5] = {};
    CopyText(code, ident ? ident : "", sizeof code);
    // strchr also finds the terminator, so without this test an empty code would match every
    // region.
    if (region < 1 || region > 6 || code[0] == '\0')
        return false;
    if (!std::strchr(kRegions[region - 1].letters, code[0]))
        return false;
    return m_runways.FindFirstRunwayOfAirport(code) > 0;
}

void CAirportInit::FillAirportList(int region)
{
    CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(1002));
    if (list)
        list->ResetContent();
    m_entries.clear();
    m_listToAirport.clear();
    const int count = m_airports.GetNumberOfAirports();
    // The limit counts airports accepted for the region, not records scanned.
    for (int i = 0; i < count && static_cast<int>(m_entries.size()) < kMaxListed; ++i) {
        AirportRecord airport{};
        if (!m_airports.GetAirport(i, airport) || !IsAirportInRegion(region, airport.ident))
            continue;
        Entry entry;
        entry.airport = i;
        CopyText(entry.name, airport.name, sizeof entry.name);
        m_entries.push_back(entry);
    }
    const int n = static_cast<int>(m_entries.size());
    if (n == 0)
        return;
    CProgressCtrl* progress = dynamic_cast<CProgressCtrl*>(GetDlgItem(1022));
    // Each pass scans all entries for the next name, so the work grows with the square of n: 5000
    // entries mean 25 million visits.
    for (int k = 0; k < n; ++k) {
        if (progress)
            progress->SetPos(k * 100 / n);
        const int next = NextInOrder(n);
        if (list)
            list->InsertString(k, m_entries[static_cast<size_t>(next)].name);
        // Appended in the same order as the rows, so row k and element k are the same airport.
        m_listToAirport.push_back(m_entries[static_cast<size_t>(next)].airport);
    }
    if (list) {
        std::string first;
        list->GetLBText(0, first);
        list->SetWindowText(first.c_str());
        list->EnableWindow(TRUE);
    }
    if (CWnd* accept = GetDlgItem(1003))
        accept->EnableWindow(TRUE);
}

// One step of a selection sort: returns the unused entry with the smallest key and marks it used,
// so n calls yield each of n entries once. Equal keys keep their entry order because the
// comparison is strict: keys 30, 10, 10 come out as entries 1, 2, 0. With nothing left it returns
// 0.
int CAirportInit::NextInOrder(int count)
{
    int best = -1;
    uint32_t bestKey = 0;
    for (int i = 0; i < count && i < static_cast<int>(m_entries.size()); ++i) {
        Entry& e = m_entries[static_cast<size_t>(i)];
        if (e.used)
            continue;
        const uint32_t key = static_cast<uint32_t>(TextKey(e.name));
        if (best < 0 || key < bestKey) {
            best = i;
            bestKey = key;
        }
    }
    if (best < 0)
        return 0;
    m_entries[static_cast<size_t>(best)].used = true;
    return best;
}

void CAirportInit::OnSelectAirport()
{
    const CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(1002));
    const int item = list ? list->GetCurSel() : -1;
    // No selection gives -1 and is ignored, as is a row beyond the map.
    if (item < 0 || item >= static_cast<int>(m_listToAirport.size()))
        return;
    AirportRecord airport{};
    if (m_airports.GetAirport(m_listToAirport[static_cast<size_t>(item)], airport))
        ShowAirport(airport);
}

void CAirportInit::ShowAirport(const AirportRecord& airport)
{
    if (CWnd* list = GetDlgItem(1002))
        list->SetWindowText(airport.name);
    SetDlgItemText(1004, airport.name);
    char dms[16];
    SetDlgItemText(1005, (std::string("Latitude : ") + FormatDegreesDms(dms, airport.latitude, 0)).c_str());
    SetDlgItemText(1006, (std::string("Longitude : ") + FormatDegreesDms(dms, airport.longitude, 1)).c_str());
    SetDlgItemText(1011, airport.ident);
    char text[80];
    FormatText(text, sizeof text, "Altitude %6.0f ft", airport.elevation * kFeetPerMetre);
    SetDlgItemText(1012, text);
    m_chosen = true;
    m_latitude = airport.latitude;
    m_longitude = airport.longitude;
    m_elevation = airport.elevation;

    int found[10];
    const int n = m_runways.FindRunways(airport.ident, found, 10);
    // Blanks all six lines first, or an airport with fewer runways would still show some of the
    // previous one's.
    for (int id = 1013; id <= 1018; ++id)
        SetDlgItemText(id, "");
    for (int i = 0; i < n && i < 6; ++i) {
        RunwayRecord runway{};
        if (!m_runways.GetRunway(found[i], runway))
            continue;
        FormatText(text, sizeof text, "RNWY: %8s  Length %6.0f meters", runway.runway, runway.length);
        SetDlgItemText(1013 + i, text);
    }
}

void CAirportInit::OnIcaoCode()
{
    std::string code;
    GetDlgItemText(1024, code);
    if (code.empty())
        return;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : code)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    AirportRecord airport{};
    // An unknown code leaves the airport shown before, and its stored position, in force.
    if (!m_airports.GetAirportByIdent(code.c_str(), airport))
        return;
    ShowAirport(airport);
    if (CWnd* accept = GetDlgItem(1003))
        accept->EnableWindow(TRUE);
}

// The caller must test chosen: it is still false if no airport was shown before the button was
// pressed. Without a result object the dialog just closes.
void CAirportInit::OnInitialisePosition()
{
    if (m_result) {
        m_result->latitude = m_latitude;
        m_result->longitude = m_longitude;
        m_result->elevation = m_elevation;
        m_result->chosen = m_chosen;
    }
    EndDialog(IDOK);
}
