/*
 * Draws the radio tuning page each cycle and turns scratchpad entries into VOR, ADF and ILS
 * settings in the shared FMC data, from which the drawing code reads them back. Update draws
 * first, then takes the scratchpad and dispatches a fresh key press, so an entry shows up one call
 * later. An ident with several matching navaids hands the following calls to the choice page until
 * it reports a result. ILS entries are looked up by ident, by frequency or by both, and a
 * frequency without a nearby runway goes to the simulation block as a request. BindPlan has to
 * come before Update.
 */
#include "mcdu/pages_prog/RadNavPage.h"

#include "mcdu/pages_prog/FullBlock.h"

#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "navdb/AirportManager.h"

namespace {

constexpr char kBlock[12][25] = {
    "VOR1/FREQ      FREQ/VOR2",
    "",
    "CRS                  CRS",
    "",
    "ILS FREQ",
    "",
    "CRS",
    "",
    "ADF1/FREQ      FREQ/ADF2",
    "",
    "",
    "",
};

// Indices into the shared Radio array: the VOR receivers are 0 and 1, the ADF receivers 2 and 3.
// ShowRadio relies on this order to leave out the course line from kAdf1 upwards.
constexpr int kVor1 = 0;
constexpr int kAdf1 = 2;
constexpr int kMaxRunways = 20;
constexpr int kMaxFrequencyRunways = 100;
constexpr double kIlsMinFrequency = 100.0;
constexpr double kIlsMaxFrequency = 114.0;
// Largest difference at which two ILS frequencies still count as equal, since typed decimals and
// stored doubles need not agree exactly: 110.30 matches 110.305 but not 110.35.
constexpr double kFrequencyMatch = 0.01;

// The text before the first slash, at most `size` - 1 characters.
void TextBeforeSlash(char* dst, int size, const char* text)
{
    // The size test keeps one place for the terminator. "IABC/110.3" gives "IABC"; text without a
    // slash is copied up to the limit.
    int n = 0;
    while (text[n] && text[n] != '/' && n < size - 1) {
        dst[n] = text[n];
        ++n;
    }
    dst[n] = '\0';
}

} // namespace

CRadNavPage::CRadNavPage()
    : CMcduBasePage("%Z% CRadNavPage Zelk_P_0010_60 RadNavPage.cpp $Revision: 1.0 $",
                    "%Z% CRadNavPage Zelk_P_0010_60 RadNavPage.h $Revision: 1.0 $")
{
    for (int& c : m_candidates)
        c = -1;
}

CRadNavPage::~CRadNavPage() = default;

// A null route is accepted: navaid entries then end in the not-in-data-base message, while ILS
// lookups do not depend on it because they use this page's own runway manager.
bool CRadNavPage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_wayPointManager = route ? &route->GetWayPointManager() : nullptr;
    m_airportManager = route ? &route->GetAirportManager() : nullptr;
    m_runwayManager = &m_runways;
    return true;
}

LonLatPosition CRadNavPage::AircraftPosition() const
{
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    return LonLatPosition{in.PresentLongitude, in.PresentLatitude, 0.0};
}

McduPageId CRadNavPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_simBlock)
        return currentPageId;
    // Tried again on each call until it succeeds, because the choice page needs the shared data
    // and way point manager that BindPlan supplies.
    if (!m_chooseInitialised) {
        m_chooseInitialised = m_choosePage.Initialise(m_simBlock, GetSide(), m_fmcSharedData, m_wayPointManager);
    }
    // While a choice is open the choice page gets the key, and this page neither draws nor reads
    // the scratchpad. The result is applied on the next call, not on this one. m_keyReleased is
    // still tracked, so the key that made the choice cannot act here as well while it is held
    // down.
    if (m_choosing && m_choiceResult == CChooseNavAidPage::kNone) {
        m_choiceResult = m_choosePage.Update(key, m_wayPointManager, m_candidates);
        m_keyReleased = key == McduKey::kNone;
        return currentPageId;
    }
    if (m_choosing) {
        // A cancelled choice names no navaid.
        if (m_choiceResult >= 0) {
            switch (m_choiceKind) {
            case kChoiceVor1: TuneNavaid(kVor1, m_choiceResult); break;
            case kChoiceVor2: TuneNavaid(kVor1 + 1, m_choiceResult); break;
            case kChoiceAdf2: TuneNavaid(kAdf1 + 1, m_choiceResult); break;
            default: TuneNavaid(kAdf1, m_choiceResult); break;
            }
        }
        m_choosing = false;
        m_choiceResult = CChooseNavAidPage::kNone;
    }
    SendTitle(Item("RADIO NAV", kMcduWhite, true, 0, 0));
    SendFullBlock(*this, kBlock, kMcduWhite);
    ShowPageData();
    ShowPageExtras();
    // Fills m_scratchpadEntry, which HandleKey and the entry methods read, so it has to run before
    // the key is handled.
    TakeScratchpad(scratchpad);
    // Acts once per press: a key held over several calls is ignored until a call with kNone sets
    // m_keyReleased again.
    if (m_keyReleased && key != McduKey::kNone) {
        m_choosing = HandleKey(key);
        if (m_choosing) {
            // The position is handed over once, when the choice opens. SetPosition takes latitude
            // first, while LonLatPosition holds longitude first.
            const LonLatPosition p = AircraftPosition();
            m_choosePage.SetPosition(p.latitude, p.longitude);
        }
    }
    m_keyReleased = key == McduKey::kNone;
    return currentPageId;
}

// Returns true only when an ident needs a choice between several navaids, which makes Update
// switch to the choice page on its next call.
bool CRadNavPage::HandleKey(McduKey key)
{
    if (!m_scratchpadEntry.HasEntry)
        return false;
    switch (key) {
    case McduKey::kL1: return EnterNavaidIdent(true, 0);
    case McduKey::kR1: return EnterNavaidIdent(true, 1);
    case McduKey::kL2: EnterVorCourse(0); break;
    case McduKey::kR2: EnterVorCourse(1); break;
    case McduKey::kL3: EnterIls(); break;
    case McduKey::kL4: EnterIlsCourse(); break;
    case McduKey::kL5: return EnterNavaidIdent(false, 0);
    case McduKey::kR5: return EnterNavaidIdent(false, 1);
    default: break;
    }
    return false;
}

// ------------------------------------------------------------------ drawing

void CRadNavPage::ShowRadio(int radio, int row, bool right, uint8_t separatorColour)
{
    const FmcRadioEntry& r = m_fmcSharedData->Radio[radio];
    const int identColumn = right ? 20 : 0;
    const int separatorColumn = right ? 19 : 4;
    const int frequencyColumn = right ? 13 : 5;
    // Large type marks values tuned by hand and empty fields; small type is left for a tuned radio
    // whose Manual flag is off.
    const bool large = !r.Tuned || r.Manual;
    char text[25];
    if (r.Tuned) {
        FormatText(text, sizeof text, "%.4s", r.Ident);
        SendText(Item(text, kMcduCyan, large, row, identColumn));
        // Radio frequencies are held in hundredths, so 11350 is drawn as 113.50. The ILS entry
        // holds the plain value and is not divided.
        FormatText(text, sizeof text, "%5.2f", r.Frequency / 100.0);
        SendText(Item(text, kMcduCyan, large, row, frequencyColumn));
    } else {
        SendText(Item("---", kMcduCyan, true, row, identColumn));
        SendText(Item("---.--", kMcduCyan, true, row, frequencyColumn));
    }
    SendText(Item("/", separatorColour, true, row, separatorColumn));
    if (radio >= kAdf1)
        return;
    // A course outside 1 to 360 is drawn as empty brackets, and a stored course stays hidden while
    // nothing is tuned.
    const int course = static_cast<int>(r.Course);
    if (r.Tuned && course >= 1 && course <= 360) {
        FormatText(text, sizeof text, "%3d", course);
        SendText(Item(text, kMcduCyan, large, row + 1, identColumn));
    } else {
        SendText(Item("[ ]", kMcduCyan, true, row + 1, identColumn));
    }
}

void CRadNavPage::ShowPageData()
{
    // Rows 0 and 1 hold the VORs, rows 2 and 3 the ILS, and row 4 the ADFs.
    ShowRadio(kVor1, 0, false, kMcduCyan);
    ShowRadio(kVor1 + 1, 0, true, kMcduCyan);
    ShowRadio(kAdf1, 4, false, kMcduWhite);
    ShowRadio(kAdf1 + 1, 4, true, kMcduWhite);
    const FmcIlsEntry& ils = m_fmcSharedData->Ils;
    const bool large = !ils.Set || ils.Manual;
    char text[25];
    if (ils.Set) {
        FormatText(text, sizeof text, "%.4s", ils.Ident);
        SendText(Item(text, kMcduCyan, large, 2, 0));
        if (ils.Frequency > kIlsMinFrequency)
            FormatText(text, sizeof text, "%5.2f", ils.Frequency);
        else
            CopyText(text, "---.--", sizeof text);
        SendText(Item(text, kMcduCyan, large, 2, 5));
    } else {
        SendText(Item("---", kMcduCyan, true, 2, 0));
        SendText(Item("---.--", kMcduCyan, true, 2, 5));
    }
    SendText(Item("/", kMcduCyan, true, 2, 4));
    if (ils.Set && ils.Course >= 1 && ils.Course <= 360) {
        FormatText(text, sizeof text, "%3d", static_cast<int>(ils.Course));
        SendText(Item(text, kMcduCyan, large, 3, 0));
    } else {
        SendText(Item("[ ]", kMcduCyan, true, 3, 0));
    }
}

// ------------------------------------------------------------------ VOR and ADF

bool CRadNavPage::EnterNavaidIdent(bool vor, int receiver)
{
    const int radio = (vor ? kVor1 : kAdf1) + receiver;
    FmcRadioEntry& r = m_fmcSharedData->Radio[radio];
    const char* entry = m_scratchpadEntry.Text;
    // CLR also drops the VOR course, so a later tuning does not bring the old one back; TuneNavaid
    // itself leaves the course alone.
    if (IsClr(entry)) {
        r.Tuned = false;
        r.Manual = false;
        r.DbIndex = -1;
        if (vor)
            r.Course = kNoCourse;
        m_candidates[0] = -1;
        return false;
    }
    if (!m_wayPointManager || !m_wayPointManager->FindFirstByIdent(entry)) {
        ShowNotInDataBase(entry);
        return false;
    }
    int found[kCandidates];
    m_wayPointManager->FindByIdent(entry, found, kCandidates);
    const int wanted = vor ? CNavAidManager::kVor : CNavAidManager::kNdb;
    int count = 0;
    for (int& c : m_candidates)
        c = -1;
    // Matches are filtered by navaid type. Two VORs and an NDB that share an ident, entered on a
    // VOR key, give a count of 2 and open a choice; a single VOR is tuned at once. With none of
    // the wanted type, candidate 0 stays -1 and TuneNavaid changes nothing. The count cannot run
    // past m_candidates, because found has the same size.
    for (int index : found)
        if (index >= 0 && m_wayPointManager->GetPointType(index) == wanted)
            m_candidates[count++] = index;
    if (count > 1) {
        m_choiceKind = vor ? receiver : kChoiceAdf1 + receiver;
        // Must be kNone again before the choice opens, or Update would apply the old result
        // without asking.
        m_choiceResult = CChooseNavAidPage::kNone;
        return true;
    }
    TuneNavaid(radio, m_candidates[0]);
    return false;
}

// The database record is read before the radio is touched, so a negative index or a failed read
// keeps the old tuning whole.
void CRadNavPage::TuneNavaid(int radio, int index)
{
    WayPointRecord point{};
    if (index < 0 || !m_wayPointManager || !m_wayPointManager->GetDataBasePoint(index, point))
        return;
    FmcRadioEntry& r = m_fmcSharedData->Radio[radio];
    CopyText(r.Ident, point.ident, sizeof r.Ident);
    r.Frequency = point.frequency;
    r.Manual = true;
    r.Tuned = true;
    r.DbIndex = index;
}

// Takes 1 to 359; other numbers, and text that does not parse as an integer, leave the course as
// it was.
void CRadNavPage::EnterVorCourse(int receiver)
{
    if (!ParseIntegerEntry(m_scratchpadEntry))
        return;
    const int course = m_scratchpadEntry.IntegerValue;
    if (course > 0 && course < 360)
        m_fmcSharedData->Radio[kVor1 + receiver].Course = course;
}

// Changes the course alone: the Manual flag is not set, so this entry does not protect the ILS
// from ResetIlsTuning.
void CRadNavPage::EnterIlsCourse()
{
    if (!ParseIntegerEntry(m_scratchpadEntry))
        return;
    const int course = m_scratchpadEntry.IntegerValue;
    if (course > 0 && course < 360)
        m_fmcSharedData->Ils.Course = static_cast<int16_t>(course);
}

// ------------------------------------------------------------------ ILS

void CRadNavPage::ClearIls()
{
    // The course and the two runway indices are not touched here; EnterIls resets the course
    // itself after CLR.
    FmcIlsEntry& ils = m_fmcSharedData->Ils;
    ils.Set = false;
    ils.Manual = false;
    ils.Frequency = 0.0;
    ils.Index = -1;
    ils.Ident[0] = '\0';
}

void CRadNavPage::ResetIlsTuning(int kind)
{
    if (!m_fmcSharedData)
        return;
    FmcIlsEntry& ils = m_fmcSharedData->Ils;
    // An ILS tuned by hand survives the reset. The stored runway index of the given side is
    // cleared below in either case.
    if (!ils.Manual)
        ClearIls();
    if (kind == kIlsTakeOff || kind == kIlsBoth)
        ils.TakeOffIndex = -1;
    if (kind == kIlsLanding || kind == kIlsBoth)
        ils.LandingIndex = -1;
}

// Both limits are included: 100.0 and 114.0 pass, 114.01 fails. An out-of-range value may already
// be in `frequency` when this returns false, so use it only after true.
bool CRadNavPage::ReadIlsFrequency(const char* text, double& frequency)
{
    return ReadDecimal(text, frequency) && frequency >= kIlsMinFrequency && frequency <= kIlsMaxFrequency;
}

void CRadNavPage::EnterIls()
{
    FmcSharedData& d = *m_fmcSharedData;
    // Withdraws an earlier bare-frequency request before the entry is read, so it is gone even if
    // the new text is CLR or is rejected. Only TuneIlsByFreq raises it again.
    m_simBlock->Set(McduIlsFrequencyRequest, 0.0);
    m_simBlock->Set(McduIlsFrequencyRequested, uint8_t{0});
    const FmgsPof phase = FromUnderlying<FmgsPof>(d.FmsInputs.PhaseOfFlight);
    int runway = 0;
    const char* airport = "";
    bool landing = false;
    // The flight phase picks the runway and airport to check against: the origin up to take-off
    // and after the flight, the destination from climb to go-around. Any other phase leaves runway
    // at 0, which skips the mismatch test.
    if (phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::TakeOff ||
        phase == FmgsPof::Done) {
        runway = d.Ils.TakeOffIndex;
        airport = d.OriginIcao;
    } else if (phase >= FmgsPof::Climb && phase <= FmgsPof::GoAround) {
        runway = d.Ils.LandingIndex;
        airport = d.DestinationIcao;
        landing = true;
    }
    // One byte longer than the airport field, which leaves room for a terminator after a
    // full-length identifier.
    char airportIdent[sizeof d.OriginIcao + 1];
    CopyText(airportIdent, airport, sizeof airportIdent);
    const char* entry = m_scratchpadEntry.Text;
    if (IsClr(entry) && d.Ils.Set) {
        ClearIls();
        d.Ils.Course = kNoCourse;
        return;
    }
    const char* slash = std::strchr(entry, '/');
    bool ok;
    // A single slash separates ident and frequency: "IABC/110.3" uses both, "/110.3" the frequency
    // alone, and "IABC/" is a format error. Without a slash the whole entry is the ident.
    if (slash && !std::strchr(slash + 1, '/')) {
        if (slash[1] == '\0')
            ok = false;
        else if (slash != entry)
            ok = TuneIlsByIdentAndFreq(entry);
        else
            ok = TuneIlsByFreq(slash + 1);
    } else {
        ok = TuneIlsByIdent(entry, airportIdent);
    }
    // False stands for text of the wrong form. A lookup that finds nothing has shown its own
    // message and returns true, so FORMAT ERROR does not replace it.
    if (!ok) {
        ShowScratchpadMessage("FORMAT ERROR", 0);
        return;
    }
    if (landing && m_lastIdentLookUp && d.ApproachTypeU == 3)
        ShowScratchpadMessage("CHECK APPR GUIDANCE", 0);
    if (runway >= 1) {
        const FmcIlsEntry& ils = d.Ils;
        bool mismatch;
        // Without a database index the frequencies are compared: 110.30 against a runway ILS of
        // 110.50 differs by 0.20 and counts as a mismatch. With an index, it has to be the
        // expected runway's own.
        if (ils.Index == -1)
            mismatch = ils.Manual && std::fabs(ils.Frequency - m_runways.GetIlsFrequency(runway)) > kFrequencyMatch;
        else
            mismatch = ils.Index != runway;
        if (mismatch)
            ShowScratchpadMessage("RWY-ILS MISMATCH", 1);
    }
}

void CRadNavPage::SetIlsFromRunway(const char* ident, int index, const RunwayRecord& runway)
{
    FmcIlsEntry& ils = m_fmcSharedData->Ils;
    const double course = GetMagneticCourse(runway);
    m_lastIlsCourse = course;
    ils.Index = index;
    ils.Frequency = runway.ilsFrequency;
    ils.Course = static_cast<int16_t>(std::lround(course));
    ils.Set = true;
    ils.Manual = true;
    CopyText(ils.Ident, ident, sizeof ils.Ident);
}

bool CRadNavPage::TuneIlsByIdent(const char* ident, const char* airport)
{
    // Cleared first so that a return without a match leaves it false; EnterIls reads it to decide
    // on CHECK APPR GUIDANCE.
    m_lastIdentLookUp = false;
    if (std::strlen(ident) > 4)
        return false;
    int found[kMaxRunways];
    const int count = m_runways.FindRunwaysByIls(ident, found, kMaxRunways);
    char text[24];
    if (count == 0) {
        FormatText(text, sizeof text, "%s NOT IN DBASE", ident);
        ShowScratchpadText(text);
        return true;
    }
    const LonLatPosition position = AircraftPosition();
    RunwayRecord runway{};
    for (int i = 0; i < count; ++i) {
        if (!m_runways.GetRunway(found[i], runway))
            continue;
        char runwayAirport[sizeof runway.airport + 1];
        CopyText(runwayAirport, runway.airport, sizeof runwayAirport);
        // The first usable match wins. A runway at the airport of the current phase counts at any
        // distance, any other only when it is near the aircraft.
        if ((*airport && CompareIgnoringSpaces(runwayAirport, airport)) || m_runways.IsRunwayNear(runway, position)) {
            m_lastIdentLookUp = true;
            SetIlsFromRunway(ident, found[i], runway);
            return true;
        }
    }
    // Offset ILS are tried only after no listed runway qualified. Numbers above 99999 count as a
    // hit, and that number is stored as the ILS index.
    const int offset = m_offsetIls.FindByIdent(position.latitude, position.longitude, ident);
    if (offset > 99999 && m_offsetIls.GetRunwayRecord(offset, runway)) {
        m_lastIdentLookUp = true;
        SetIlsFromRunway(ident, offset, runway);
        return true;
    }
    FormatText(text, sizeof text, "ILS OUT OF RANGE %s %s", ident, airport);
    ShowScratchpadText(text);
    return true;
}

bool CRadNavPage::TuneIlsByIdentAndFreq(const char* entry)
{
    // Relies on EnterIls having found a slash; without one strchr returns null and this pointer
    // would be invalid.
    const char* frequencyText = std::strchr(entry, '/') + 1;
    double frequency = 0.0;
    if (!ReadIlsFrequency(frequencyText, frequency))
        return false;
    char ident[8];
    TextBeforeSlash(ident, sizeof ident, entry);
    int found[kMaxRunways];
    const int count = m_runways.FindRunwaysByIls(ident, found, kMaxRunways);
    char text[24];
    if (count == 0) {
        FormatText(text, sizeof text, "%s %s NOT IN DBASE", ident, frequencyText);
        ShowScratchpadText(text);
        return true;
    }
    RunwayRecord runway{};
    for (int i = 0; i < count; ++i) {
        // No distance test here: ident and frequency together pick the runway. A known ident with
        // no runway within the tolerance ends in DBASE ERROR, an unknown one in NOT IN DBASE
        // above.
        if (!m_runways.GetRunway(found[i], runway) || std::fabs(runway.ilsFrequency - frequency) > kFrequencyMatch)
            continue;
        char runwayIdent[sizeof runway.ilsIdent + 1];
        CopyText(runwayIdent, runway.ilsIdent, sizeof runwayIdent);
        SetIlsFromRunway(runwayIdent, found[i], runway);
        m_fmcSharedData->Ils.Frequency = frequency;
        return true;
    }
    FormatText(text, sizeof text, "DBASE ERROR %s %s", ident, frequencyText);
    ShowScratchpadText(text);
    return true;
}

bool CRadNavPage::TuneIlsByFreq(const char* frequencyText)
{
    double frequency = 0.0;
    if (!ReadIlsFrequency(frequencyText, frequency))
        return false;
    const LonLatPosition position = AircraftPosition();
    int found[kMaxFrequencyRunways];
    const int count = m_runways.FindRunwaysByFrequency(frequency, found, kMaxFrequencyRunways, position);
    RunwayRecord runway{};
    for (int i = 0; i < count; ++i) {
        // Different airports can share an ILS frequency, so a match counts only if its runway is
        // near the aircraft.
        if (!m_runways.GetRunway(found[i], runway) || !m_runways.IsRunwayNear(runway, position))
            continue;
        char runwayIdent[sizeof runway.ilsIdent + 1];
        CopyText(runwayIdent, runway.ilsIdent, sizeof runwayIdent);
        SetIlsFromRunway(runwayIdent, found[i], runway);
        m_fmcSharedData->Ils.Frequency = frequency;
        return true;
    }
    // No runway ILS nearby: the receivers get the bare frequency.
    m_simBlock->Set(McduIlsFrequencyRequest, frequency);
    // Raised after the frequency is in place, so whoever sees the flag finds the new value.
    m_simBlock->Set(McduIlsFrequencyRequested, uint8_t{1});
    FmcIlsEntry& ils = m_fmcSharedData->Ils;
    ils.Set = true;
    ils.Manual = true;
    ils.Frequency = frequency;
    // Blanks overwrite the ident of an earlier ILS, which would otherwise be drawn beside the new
    // frequency.
    CopyText(ils.Ident, "     ", sizeof ils.Ident);
    return true;
}
