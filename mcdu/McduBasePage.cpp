/*
 * Checks and stores what an MCDU page is bound to, then turns key presses and scratchpad text into
 * typed values in records supplied by the pages. A press runs from HandleKeyEntry through
 * DispatchLineSelectKey and ConvertEntryByType to ConvertParsedEntry for the types that need a
 * parser, and the entry type that comes back decides whether another page is shown. TakeScratchpad
 * has to run before the key is handled, because the conversions read the text it stored. The
 * current page and the aircraft type are static, so the pages of both sides share them until
 * ResetSharedValues restores the start values.
 */
#include "mcdu/McduBasePage.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "environment/MagneticVariation.h"
#include "flightplan/RouteManager.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"
#include "navdb/RunwayManager.h"
#include "simdata/WaypointRecord.h"

namespace {
constexpr const char* kInitialise = "CMcduBasePage::Initialise";
// Tested on both signs in GetMagneticCourse and also the start value there, so an airport that is
// not found takes the same path as one that has no variation.
constexpr double kNoAirportVariation = 99.0; // the airport data's variation at or beyond this: none
// One flag for the whole program: the first page to report sends the base idents and later pages
// skip them, until ResetSharedValues arms the report again.
bool s_baseIdentsReported = false;
} // namespace

McduPageId CMcduBasePage::s_currentPageId = McduPageId::kAcStatus;
int CMcduBasePage::s_aircraftType = 0;

CMcduBasePage::CMcduBasePage() = default;

CMcduBasePage::CMcduBasePage(const char* cppIdent, const char* hIdent)
{
    // Each copy is bounded by the member's own size. A page made with the default constructor
    // keeps both idents empty, and ReportVersions then skips them.
    CopyText(m_cppIdent, cppIdent, sizeof m_cppIdent);
    CopyText(m_hIdent, hIdent, sizeof m_hIdent);
}

CMcduBasePage::~CMcduBasePage() = default;

// Touches static state only. Pages that are already bound keep their sim block, managers and
// scratchpad.
void CMcduBasePage::ResetSharedValues()
{
    s_currentPageId = McduPageId::kAcStatus;
    ResetPilotWaypointCounters();
    s_aircraftType = 0;
    McduWeightEntry::ResetShared();
    McduListScroll::ResetSides();
    s_baseIdentsReported = false;
}

// ------------------------------------------------------------------ virtuals

void CMcduBasePage::ShowReturnPrompt()
{
    SendText(Item("<RETURN", kMcduWhite, true, 5, 0));
}

void CMcduBasePage::ReportVersions()
{
    if (m_cppIdent[0])
        ReportVersionIdent(m_cppIdent);
    if (m_hIdent[0])
        ReportVersionIdent(m_hIdent);
    if (!s_baseIdentsReported) {
        s_baseIdentsReported = true;
        ReportVersionIdent("%Z% CMcduBasePage Zelk_P_0008_01 McduBasePage.cpp $Revision: 1.0 $");
        ReportVersionIdent("%Z% CMcduBasePage Zelk_P_0008_01 McduBasePage.h $Revision: 1.0 $");
    }
}

void CMcduBasePage::ReInitialise()
{
    // The counters do not belong to this page, so reinitialising one page restarts the numbering
    // for the other pages as well.
    ResetPilotWaypointCounters();
}

// ------------------------------------------------------------------ binding

bool CMcduBasePage::Bind(SimBlock* sim, int side, FmcSharedData* shared)
{
    // Bind only checks and reports. It stores nothing, so a refused call leaves an earlier binding
    // as it was.
    if (side < 0) {
        ReportError(kInitialise, "Side Negative ", side);
        return false;
    }
    // Screen and key records exist for the left and the right side only.
    if (side > 1) {
        ReportError(kInitialise, "Side Invalide ", side);
        return false;
    }
    if (!sim) {
        ReportError(kInitialise, "Shared Memory is NULL");
        return false;
    }
    if (!shared) {
        ReportError(kInitialise, "FMC Shared pointer NULL");
        return false;
    }
    return true;
}

bool CMcduBasePage::Initialise(SimBlock* sim, int side, FmcSharedData* shared)
{
    if (!Bind(sim, side, shared))
        return false;
    m_side = side;
    m_simBlock = sim;
    m_fmcSharedData = shared;
    m_notInitialised = false;
    // Target flags and entry flags live in the same set, so both kinds start switched on; a page
    // turns single keys off with SetTargetFlag and SetEntryFlag.
    m_lineKeys.SetAllKeyFlags();
    if (!m_messages.InitialiseMcduManager(sim, shared, side)) {
        SetErrorText(m_messages);
        ReportError(kInitialise, "Type1 Message Init Failure");
        return false;
    }
    return true;
}

bool CMcduBasePage::Initialise(SimBlock* sim, int side, FmcSharedData* shared, WayPointManager* wayPoints)
{
    // The managers this form lacks go in as null and Sec as false. The count 1 limits the checks
    // to the look-up manager, so those nulls are not reported; the next two forms work the same
    // way with 2 and 3.
    return Initialise(sim, McduPageInitRecord{side, false, shared, wayPoints, nullptr, nullptr, nullptr, nullptr}, 1);
}

bool CMcduBasePage::Initialise(SimBlock* sim, int side, FmcSharedData* shared, WayPointManager* wayPoints,
                               AirportManager* airports)
{
    return Initialise(sim, McduPageInitRecord{side, false, shared, wayPoints, airports, nullptr, nullptr, nullptr}, 2);
}

bool CMcduBasePage::Initialise(SimBlock* sim, int side, FmcSharedData* shared, WayPointManager* wayPoints,
                               AirportManager* airports, CRunwayManager* runways)
{
    return Initialise(sim, McduPageInitRecord{side, false, shared, wayPoints, airports, runways, nullptr, nullptr}, 3);
}

bool CMcduBasePage::Initialise(SimBlock* sim, const McduPageInitRecord& record)
{
    return Initialise(sim, record, 5);
}

// A larger count adds checks: with 3, the look-up, airport and runway managers must be there while
// Route and Performance may be null; with 5, all of them are required.
bool CMcduBasePage::Initialise(SimBlock* sim, const McduPageInitRecord& record, int bindings)
{
    if (!Bind(sim, record.Side, record.Shared))
        return false;
    // As far as the form has them: look-up, airports, runways, then the plan's managers.
    const char* missing = nullptr;
    // The chain stops at the first missing manager, so one refused call gives one report even when
    // several are null.
    if (!record.WayPoints)
        missing = "Nav Aid Manager ptr is NULL";
    else if (bindings >= 2 && !record.Airports)
        missing = "Airport Manager ptr is NULL";
    else if (bindings >= 3 && !record.Runways)
        missing = "Runway Manager ptr is NULL";
    else if (bindings >= 5 && !record.Route)
        missing = "Route Manager ptr is NULL";
    else if (bindings >= 5 && !record.Performance)
        missing = "Performance Manager ptr is NULL";
    if (missing) {
        ReportError(kInitialise, missing);
        return false;
    }
    // Copied as they are, null or not: binding a page again with a shorter form takes away the
    // managers that a longer form gave it.
    m_wayPointManager = record.WayPoints;
    m_airportManager = record.Airports;
    m_runwayManager = record.Runways;
    m_routeManager = record.Route;
    m_performanceManager = record.Performance;
    if (!Initialise(sim, record.Side, record.Shared))
        return false;
    // Set after everything else has succeeded. The forms with fewer managers clear it here,
    // whatever the record says.
    m_isSec = bindings >= 5 && record.Sec;
    return true;
}

// ------------------------------------------------------------------ text output

// ------------------------------------------------------------------ text output

bool CMcduBasePage::SendTextBlock(const char lines[12][25], uint8_t colour)
{
    return m_screenText.SendTextBlock(lines, colour, colour);
}

// ------------------------------------------------------------------ keys

McduPageId CMcduBasePage::HandleKeyEntry(McduKey key, void* const destinations[13], const McduPageId targets[kKeys],
                                         McduPageId currentPageId)
{
    // The same index serves both tables, but destinations is read for kNone and the line keys
    // alone. The arrow keys use targets only, which is why that table is the longer one.
    const int index = ToUnderlying(key);
    int type = 0;
    McduPageId target = kNoTarget;
    if (key == McduKey::kNone || IsLineSelectKey(key)) {
        type = DispatchLineSelectKey(key, destinations ? destinations[index] : nullptr);
        target = targets ? targets[index] : kNoTarget;
    } else if (key >= McduKey::kArrowUp && key <= McduKey::kArrowRight) {
        // Arrows leave the scratchpad alone. Giving them the page-prompt type sends them through
        // the same flag and target test as a line key that only opens a page.
        type = kEntryPagePrompt;
        target = targets ? targets[index] : kNoTarget;
    } else {
        return currentPageId;
    }
    // kNoTarget is the id of a real page, kAcStatus, so that page cannot be reached through the
    // table: a key aimed at it keeps the current page.
    if (type == kEntryPagePrompt && m_lineKeys.IsKeyFlagSet(TargetFlag(key)) && target != kNoTarget)
        return target;
    // This type ignores the target flag, and it moves on even if the conversion refused the text,
    // since only the type is looked at here.
    if (type == kEntryAlwaysToTarget && target != kNoTarget)
        return target;
    return currentPageId;
}

int CMcduBasePage::DispatchLineSelectKey(McduKey key, void* destination)
{
    // A key that takes no entry gives 0 and neither converts nor marks anything.
    if (!m_lineKeys.TakesEntry(key))
        return 0;
    const int type = ConvertEntryByType(m_lineKeys.GetEntryType(key), destination);
    // Marked after the attempt, whether or not the text was accepted.
    m_lineKeys.MarkEntryTaken();
    return type;
}

int CMcduBasePage::ConvertEntryByType(int type, void* destination)
{
    // The entry type alone decides what the untyped destination is cast to: McduTextEntry for text
    // and ident, McduIntegerEntry for integers, one byte for the flag. Nothing checks the cast, so
    // SetEntryType and SetDestination must agree for each key.
    switch (type) {
    case kEntryText: {
        if (!destination) {
            ReportError("CMcduBasePage::UpdateFmcSharedInterface", "Argument invalid Pointer");
            break;
        }
        McduTextEntry& entry = *static_cast<McduTextEntry*>(destination);
        // With something typed, the field takes it. With an empty scratchpad the flow turns round,
        // and the field's present text is shown in the scratchpad.
        if (m_scratchpadEntry.HasEntry) {
            CopyText(entry.Text, m_scratchpadEntry.Text, sizeof entry.Text);
            entry.Entered = true;
            entry.Flag = true;
        } else {
            ShowScratchpadText(entry.Text);
        }
        break;
    }
    case kEntryInteger:
    case kEntryInteger16: {
        if (!m_scratchpadEntry.HasEntry)
            break;
        const char* text = m_scratchpadEntry.Text;
        // Starting from the first character makes an empty text fail. A sign, a point or a space
        // fails too, so "-5" and "1.5" bring the help text and store nothing.
        bool digits = text[0] != '\0';
        for (const char* c = text; *c; ++c)
            digits = digits && *c >= '0' && *c <= '9';
        if (!digits) {
            SetHelpMessage("Expected an Integer Entry eg 123 or 5 or 2323");
            break;
        }
        if (!destination) {
            ReportError("CMcduBasePage::UpdateFmcSharedInterface", "Argument invalid Pointer");
            break;
        }
        long value = 0;
        for (const char* c = text; *c && value < 1000000000L; ++c)
            value = value * 10 + (*c - '0');
        m_scratchpadEntry.IntegerValue = static_cast<int32_t>(value);
        McduIntegerEntry& entry = *static_cast<McduIntegerEntry*>(destination);
        entry.Value = m_scratchpadEntry.IntegerValue;
        entry.Valid = true;
        entry.Changed = true;
        break;
    }
    case kEntrySetFlag:
        // A null destination is passed over without a report here, unlike the text and integer
        // types.
        if (destination)
            *static_cast<uint8_t*>(destination) = 1;
        break;
    case kEntryIdent:
        // Recall works only for a field that already holds an entry. In the other cases the parser
        // runs, even on an empty scratchpad.
        if (!m_scratchpadEntry.HasEntry && destination && static_cast<McduTextEntry*>(destination)->Entered) {
            ShowScratchpadText(static_cast<McduTextEntry*>(destination)->Text);
            break;
        }
        ConvertParsedEntry(type, destination);
        break;
    case kEntryKnots:
    case kEntryDecimal:
    case kEntryFlightLevel:
    case kEntryRoutePair:
    case kEntryFuelLoad:
    case kEntryWeight:
    case kEntryTemperature: ConvertParsedEntry(type, destination); break;
    default: break; // 2, 3, 7, 8: nothing stored
    }
    return type;
}

// Works in two passes: the first parses the scratchpad into the entry's own number fields, the
// second copies the result to the destination. A failed parse returns between them, so the
// destination keeps its old value.
bool CMcduBasePage::ConvertParsedEntry(int type, void* destination)
{
    McduScratchpadEntry& entry = m_scratchpadEntry;
    bool ok = false;
    switch (type) {
    case kEntryKnots: ok = ReadKnotsEntry(entry); break;
    case kEntryDecimal: ok = ConvertDecimalEntry(entry); break;
    case kEntryFlightLevel: ok = ConvertFlightLevelEntry(entry); break;
    case kEntryRoutePair:
        ok = ConvertRoutePairEntry(entry);
        if (!ok)
            SetHelpMessage("Origin/Destination entry expected to be XXXX/XXXX, EG KIAD/EDDM");
        break;
    case kEntryIdent: ok = ConvertWaypointEntry(entry); break;
    case kEntryFuelLoad: ok = ConvertFuelLoadEntry(entry); break;
    case kEntryWeight: ok = ConvertWeightEntry(entry); break;
    case kEntryTemperature: {
        int value = 0;
        // GetTemp writes to a local, so IntegerValue changes only when the text was accepted.
        ok = GetTemp(entry.Text, value);
        if (ok)
            entry.IntegerValue = value;
        break;
    }
    default: return false;
    }
    if (!ok)
        return false;
    if (!destination) {
        ReportError("CMcduBasePage::UpdateFmcSharedInterface", "Argument invalid Pointer");
        return false;
    }
    switch (type) {
    case kEntryKnots: {
        McduIntegerEntry& out = *static_cast<McduIntegerEntry*>(destination);
        out.Value = entry.IntegerValue;
        out.Valid = out.Changed = true;
        break;
    }
    // Changed stays as it was for a temperature, while knots set it together with Valid.
    case kEntryTemperature: {
        McduIntegerEntry& out = *static_cast<McduIntegerEntry*>(destination);
        out.Value = entry.IntegerValue;
        out.Valid = true;
        break;
    }
    case kEntryDecimal:
    case kEntryFuelLoad:
    case kEntryWeight: {
        McduDecimalEntry& out = *static_cast<McduDecimalEntry*>(destination);
        out.Value = entry.DecimalValue;
        out.Valid = out.Changed = true;
        break;
    }
    default: { // flight level, city pair, ident: the text as typed
        McduTextEntry& out = *static_cast<McduTextEntry*>(destination);
        CopyText(out.Text, entry.Text, sizeof out.Text);
        out.Entered = out.Flag = true;
        break;
    }
    }
    return true;
}

// ------------------------------------------------------------------ scratchpad and messages

void CMcduBasePage::TakeScratchpad(const char* text)
{
    // Null counts as empty. The limit of 26 leaves 25 characters and the terminator set on the
    // next line; both numbers are zeroed below so that a value parsed from an earlier entry cannot
    // pass for this one.
    CopyText(m_scratchpadEntry.Text, text ? text : "", 26);
    m_scratchpadEntry.Text[25] = '\0';
    m_scratchpadEntry.HasEntry = m_scratchpadEntry.Text[0] != '\0';
    m_scratchpadEntry.DecimalValue = 0.0;
    m_scratchpadEntry.IntegerValue = 0;
}

void CMcduBasePage::ClearScratchpad()
{
    // ClearHeld has one place per side, and only this page's side is released. The parsed numbers
    // stay until the next TakeScratchpad.
    if (m_fmcSharedData)
        m_fmcSharedData->ClearHeld[m_side] = false;
    m_scratchpadEntry.Text[0] = '\0';
    m_scratchpadEntry.HasEntry = false;
}

bool CMcduBasePage::IsClr(const char* text)
{
    // Spaces are ignored here, while IsScratchpadClr accepts exactly "CLR". Null gives false.
    return text && CompareIgnoringSpaces(text, "CLR");
}

void CMcduBasePage::ShowFormatError()
{
    m_messages.SetMessage("FORMAT ERROR", 0);
}

void CMcduBasePage::ShowNotAllowed()
{
    m_messages.SetMessage("NOT ALLOWED", 0);
}

void CMcduBasePage::ShowScratchpadMessage(const char* text, int colour)
{
    m_messages.SetMessage(text, colour);
}

void CMcduBasePage::ShowScratchpadText(const char* text)
{
    m_messages.SetMessage(text);
}

void CMcduBasePage::ClearMessage()
{
    m_messages.ReSetMessage();
}

void CMcduBasePage::ShowNotInDataBase(const char* ident)
{
    if (!ident)
        return;
    char text[25];
    // The fixed part takes 17 characters, so the 25 bytes leave room for an ident of 7 and the
    // terminator; "KIAD" makes 21 characters.
    FormatText(text, sizeof text, "%s NOT IN DATA BASE", ident);
    ShowScratchpadText(text);
    SetLampRequest(1, 1);
}

// ------------------------------------------------------------------ help and log

void CMcduBasePage::SetHelpMessage(const char* text)
{
    // Without a help buffer the text is not logged either, because the log line comes after this
    // return.
    if (!text || !m_fmcSharedData || !m_fmcSharedData->HelpBuffer)
        return;
    FmcHelpBuffer& help = *m_fmcSharedData->HelpBuffer;
    CopyText(help.Text, text, sizeof help.Text);
    help.NewText = true;
    LogPageLine(text);
}

void CMcduBasePage::SetHelpMessageF(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    FormatTextList(text, sizeof text, format, args);
    va_end(args);
    SetHelpMessage(text);
}

void CMcduBasePage::LogPageLine(const char* text)
{
    if (text)
        m_log.WriteLogLine(text);
}

// ------------------------------------------------------------------ shared values and services

void CMcduBasePage::SetSideBusy(int side, int value)
{
    // An unknown side is ignored without a report. The value is narrowed to one byte, so 256 would
    // be stored as 0.
    if (!m_simBlock || (side != 0 && side != 1))
        return;
    m_simBlock->Record(McduScreenRecords[static_cast<uint32_t>(side)]).SideBusy = static_cast<uint8_t>(value);
}

void CMcduBasePage::SetIlsData(const FmcIlsEntry& ils)
{
    if (m_fmcSharedData)
        m_fmcSharedData->Ils = ils;
}

void CMcduBasePage::ClearIlsData()
{
    if (m_fmcSharedData)
        m_fmcSharedData->Ils = FmcIlsEntry{};
}

bool CMcduBasePage::IsA320OrA321() const
{
    if (!m_simBlock)
        return false;
    // Reads the type from the sim block, not the code kept by SetAircraftTypeCode.
    const int type = m_simBlock->Get(AircraftType);
    return type == 10 || type == 11 || type == 13;
}

double CMcduBasePage::GetMagneticCourse(const RunwayRecord& runway) const
{
    double variation = kNoAirportVariation;
    const int airport = m_airportManager ? m_airportManager->FindAirport(runway.airport) : -1;
    if (airport >= 0)
        variation = m_airportManager->GetMagneticVariation(airport);
    if (variation <= -kNoAirportVariation || variation >= kNoAirportVariation)
        variation = MagneticVariationAt(runway.latitude, runway.longitude);
    // North is 360, not 0: an ILS course of 0 reads as none.
    const double course = NormaliseAngle360(runway.course - variation);
    // A runway course of 5 with a variation of 5 gives 0 and is returned as 360; a course of 90
    // with the same variation gives 85.
    return course <= 0.0 ? course + 360.0 : course;
}

// ------------------------------------------------------------------ waypoint kinds

bool CMcduBasePage::IsTemporaryWaypoint(const waypoint& w)
{
    switch (w.Type) {
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
    case TEMP_PPOS_WAYPOINT:
    case TEMP_ALTN_WAYPOINT:
    case TEMP_DEST_WAYPOINT: return true;
    default: return false;
    }
}

bool CMcduBasePage::IsClimbDescentMarker(const waypoint& w)
{
    // DES_DECCEL_WAYPOINT counts here, whereas TEMP_DECCEL_WAYPOINT belongs to
    // IsTemporaryWaypoint.
    return w.Type == TOD_WAYPOINT || w.Type == TOC_WAYPOINT || w.Type == DES_DECCEL_WAYPOINT ||
           w.Type == CLB_ACCELL_WAYPOINT;
}

// ------------------------------------------------------------------ scratchpad tests

bool CMcduBasePage::IsScratchpadClr() const
{
    return strcmp(m_scratchpadEntry.Text, "CLR") == 0;
}

bool CMcduBasePage::IsEntryEmpty() const
{
    return m_scratchpadEntry.Text[0] == '\0';
}

// ------------------------------------------------------------------ small services

void CMcduBasePage::CopyName10(char dst[10], const char* src)
{
    CopyText(dst, src ? src : "", 10);
}

double CMcduBasePage::CourseFromOrigin(double latitude, double longitude) const
{
    if (!m_fmcSharedData)
        return 0.0;
    // LonLatPosition takes longitude first, the reverse of this method's parameters. The start
    // point is the position held in the shared data.
    const LonLatPosition from{m_fmcSharedData->Longitude, m_fmcSharedData->Latitude, 0.0};
    const LonLatPosition to{longitude, latitude, 0.0};
    return CourseBetween(from, to);
}

void CMcduBasePage::ActivateApproachPhase()
{
    if (m_fmcSharedData)
        m_fmcSharedData->ActivateApproachRequest = true;
}

void CMcduBasePage::SplitFromTo()
{
    if (!m_fmcSharedData)
        return;
    FmcSharedData& data = *m_fmcSharedData;
    // "KIAD/EDDM" gives "KIAD" as field 0 and "EDDM" as field 1. A part that cannot be read
    // becomes "----", so no code from an earlier pair is left behind.
    if (!GetSlashField(data.FromTo.Text, data.OriginIcao, sizeof data.OriginIcao, 0))
        CopyText(data.OriginIcao, "----", sizeof data.OriginIcao);
    if (!GetSlashField(data.FromTo.Text, data.DestinationIcao, sizeof data.DestinationIcao, 1))
        CopyText(data.DestinationIcao, "----", sizeof data.DestinationIcao);
}

// Works on the line keys' entry flags; the ProcedureMark records themselves are not changed.
void CMcduBasePage::ClearProcedureMarks()
{
    // No line key takes an entry.
    m_lineKeys.ClearEntryFlags();
}
