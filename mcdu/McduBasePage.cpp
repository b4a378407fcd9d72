#include "mcdu/McduBasePage.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "navdb/NavFcns.h"
#include "navdb/RunwayManager.h"
#include "simdata/WaypointRecord.h"

namespace {
constexpr const char* kInitialise = "CMcduBasePage::Initialise";
bool s_baseIdentsReported = false;

size_t BoundedLength(const char* text, size_t size)
{
    return text ? strnlen(text, size) : 0;
}
} // namespace

McduPageId CMcduBasePage::s_currentPageId = McduPageId::kAcStatus;
int CMcduBasePage::s_aircraftType = 0;

CMcduBasePage::CMcduBasePage() = default;

CMcduBasePage::CMcduBasePage(const char* cppIdent, const char* hIdent)
{
    CopyText(m_cppIdent, cppIdent, sizeof m_cppIdent);
    CopyText(m_hIdent, hIdent, sizeof m_hIdent);
}

CMcduBasePage::~CMcduBasePage() = default;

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
    ResetPilotWaypointCounters();
}

// ------------------------------------------------------------------ binding

bool CMcduBasePage::Bind(SimBlock* sim, int side, FmcSharedData* shared)
{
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
    for (uint8_t& flag : m_keyFlags)
        flag = 1;
    if (!m_messages.InitialiseMcduManager(sim, shared, side)) {
        SetErrorText(m_messages);
        ReportError(kInitialise, "Type1 Message Init Failure");
        return false;
    }
    return true;
}

bool CMcduBasePage::Initialise(SimBlock* sim, int side, FmcSharedData* shared, WayPointManager* wayPoints)
{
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

bool CMcduBasePage::Initialise(SimBlock* sim, const McduPageInitRecord& record, int bindings)
{
    if (!Bind(sim, record.Side, record.Shared))
        return false;
    // As far as the form has them: look-up, airports, runways, then the plan's managers.
    const char* missing = nullptr;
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
    m_wayPointManager = record.WayPoints;
    m_airportManager = record.Airports;
    m_runwayManager = record.Runways;
    m_routeManager = record.Route;
    m_performanceManager = record.Performance;
    if (!Initialise(sim, record.Side, record.Shared))
        return false;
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

namespace {
// The place of a line key among the entry types: L1, R1, L2, R2, ..., L6, R6.
int EntryTypeIndex(McduKey key)
{
    return KeyRow(key) * 2 + (IsRightKey(key) ? 1 : 0);
}
} // namespace

void CMcduBasePage::SetEntryType(McduKey key, int type)
{
    if (!IsLineSelectKey(key))
        return;
    m_entryTypes[EntryTypeIndex(key)] = type;
}

void CMcduBasePage::SetKeyFlag(int position, bool on)
{
    if (position >= 0 && position < kKeyFlags)
        m_keyFlags[position] = on ? 1 : 0;
}

McduPageId CMcduBasePage::HandleKeyEntry(McduKey key, void* const destinations[13], const McduPageId targets[kKeys],
                                         McduPageId currentPageId)
{
    const int index = ToUnderlying(key);
    int type = 0;
    McduPageId target = kNoTarget;
    if (key == McduKey::kNone || IsLineSelectKey(key)) {
        type = DispatchLineSelectKey(key, destinations ? destinations[index] : nullptr);
        target = targets ? targets[index] : kNoTarget;
    } else if (key >= McduKey::kArrowUp && key <= McduKey::kArrowRight) {
        type = kEntryPagePrompt;
        target = targets ? targets[index] : kNoTarget;
    } else {
        return currentPageId;
    }
    if (type == kEntryPagePrompt && m_keyFlags[TargetFlag(key)] != 0 && target != kNoTarget)
        return target;
    if (type == kEntryAlwaysToTarget && target != kNoTarget)
        return target;
    return currentPageId;
}

int CMcduBasePage::DispatchLineSelectKey(McduKey key, void* destination)
{
    if (key == McduKey::kNone) {
        m_keyHandled = false;
        return 0;
    }
    if (!IsLineSelectKey(key) || m_keyFlags[EntryFlag(key)] == 0 || m_keyHandled)
        return 0;
    const int type = ConvertEntryByType(m_entryTypes[EntryTypeIndex(key)], destination);
    m_keyHandled = true;
    return type;
}

int CMcduBasePage::ConvertEntryByType(int type, void* destination)
{
    switch (type) {
    case kEntryText: {
        if (!destination) {
            ReportError("CMcduBasePage::UpdateFmcSharedInterface", "Argument invalid Pointer");
            break;
        }
        McduTextEntry& entry = *static_cast<McduTextEntry*>(destination);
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
        if (destination)
            *static_cast<uint8_t*>(destination) = 1;
        break;
    case kEntryIdent:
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
    CopyText(m_scratchpadEntry.Text, text ? text : "", 26);
    m_scratchpadEntry.Text[25] = '\0';
    m_scratchpadEntry.HasEntry = m_scratchpadEntry.Text[0] != '\0';
    m_scratchpadEntry.DecimalValue = 0.0;
    m_scratchpadEntry.IntegerValue = 0;
}

void CMcduBasePage::ClearScratchpad()
{
    if (m_fmcSharedData)
        m_fmcSharedData->ClearHeld[m_side] = false;
    m_scratchpadEntry.Text[0] = '\0';
    m_scratchpadEntry.HasEntry = false;
}

bool CMcduBasePage::IsClr(const char* text)
{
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
    FormatText(text, sizeof text, "%s NOT IN DATA BASE", ident);
    ShowScratchpadText(text);
    SetLampRequest(1, 1);
}

// ------------------------------------------------------------------ help and log

void CMcduBasePage::SetHelpMessage(const char* text)
{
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
    const int type = m_simBlock->Get(AircraftType);
    return type == 10 || type == 11 || type == 13;
}

// ------------------------------------------------------------------ common prompts and fields

void CMcduBasePage::ShowReturnInsertPrompt()
{
    SendText(Item("<RETURN          INSERT*", kMcduWhite, true, 5, 0));
}

void CMcduBasePage::ShowReturnAndInsertPrompts()
{
    SendText(Item("<RETURN", kMcduWhite, true, 5, 0));
    SendText(Item("INSERT*", kMcduAmber, true, 5, 17));
}

void CMcduBasePage::ShowEraseInsertPrompt()
{
    SendText(Item("<-ERASE          INSERT*", kMcduAmber, true, 5, 0));
}

void CMcduBasePage::ShowErasePrompt()
{
    char text[25];
    FormatText(text, sizeof text, "%cERASE", '{');
    SendText(Item(text, kMcduAmber, true, 5, 0));
}

void CMcduBasePage::ShowInsertPrompt()
{
    SendText(Item("INSERT*", kMcduAmber, true, 5, 17));
}

void CMcduBasePage::ShowFixInfoPrompt()
{
    SendText(Item("FIX INFO>", kMcduWhite, true, 0, 15));
}

void CMcduBasePage::ShowDestinationHeader(int row)
{
    SendText(Item("DEST    TIME  DIST  EFOB", kMcduWhite, false, row, 0, true));
}

void CMcduBasePage::ShowDestinationLine()
{
    ShowDestinationHeader(5);
    if (!m_routeManager || !m_fmcSharedData)
        return;
    waypoint end{};
    m_routeManager->GetEndWayPointData(end);
    if (end.Name[0] == '\0')
        return;
    char name[11];
    CopyText(name, end.Name, sizeof name);
    SendText(Item(name, kMcduWhite, true, 5, 0));

    char text[25];
    if (CWayPoint* destination = m_routeManager->GetDestinationWaypoint()) {
        const int eta = destination->GetEta();
        if (eta == 0)
            CopyText(text, "-----", sizeof text);
        else
            FormatText(text, sizeof text, "%02d:%02d", (eta / 3600) % 24, (eta / 60) % 60);
        SendText(Item(text, kMcduWhite, true, 5, 8));
    }

    const double miles = m_fmcSharedData->DistanceToDestination * kNauticalMilesPerMetre;
    // Held to what the four cells show before it becomes an int: a restored
    // plan may carry any figure.
    const int whole = ClampToInt(miles, 0, 9999, 0);
    int column = 14;
    if (!(miles >= 0.0)) {
        CopyText(text, "----", sizeof text);
    } else if (miles < 99.9) {
        FormatText(text, sizeof text, "%2d", whole);
        column = 16;
    } else if (miles < 999.9) {
        FormatText(text, sizeof text, "%3d", whole);
        column = 15;
    } else {
        FormatText(text, sizeof text, "%4d", whole);
    }
    SendText(Item(text, kMcduWhite, true, 5, column));
    SendText(Item("NM", m_isSec ? kMcduWhite : kMcduGreen, false, 5, 18));

    // Decided on the value as shown: 9.96 prints as 10.0, which no longer
    // fits its four cells, so it goes the way of 10 and above.
    const double raw = m_fmcSharedData->EfobAtDestination / 1000.0 * GetWeightUnitFactor();
    const double efob = std::floor(LimitValue(-9.9, raw, 999.0) * 10.0 + 0.5) / 10.0;
    if (!std::isfinite(raw))
        CopyText(text, "----", sizeof text);
    else if (efob >= 10.0)
        FormatText(text, sizeof text, "% 4d", ClampToInt(efob, 0, 999, 0));
    else
        FormatText(text, sizeof text, "% 4.1f", efob);
    SendText(Item(text, kMcduWhite, true, 5, 20));
}

void CMcduBasePage::ShowRunwayLine(const RunwayRecord& runway, const char* selectedName, int row)
{
    char runwayName[5];
    CopyText(runwayName, runway.runway, sizeof runwayName);
    char ils[6];
    CopyText(ils, runway.ilsIdent, sizeof ils);
    if (runway.ilsFrequency > 1.0)
        FormatText(m_runwayName, sizeof m_runwayName, "ILS%s", runwayName);
    else if (CompareIgnoringSpaces(ils, "RNV"))
        FormatText(m_runwayName, sizeof m_runwayName, "RNV%s", runwayName);
    else
        CopyText(m_runwayName, runwayName, sizeof m_runwayName);
    const uint8_t colour = selectedName && CompareIgnoringSpaces(m_runwayName, selectedName) ? kMcduGreen : kMcduCyan;
    char text[25];
    FormatText(text, sizeof text, "%c%-6s", '{', m_runwayName);
    SendText(Item(text, colour, true, row, 0));
    FormatText(text, sizeof text, "% 5dm", static_cast<int>(runway.length));
    SendText(Item(text, colour, true, row, 8));
    FormatText(text, sizeof text, "%03d", static_cast<int>(runway.course));
    SendText(Item(text, kMcduCyan, false, row + 1, 3, true));
    if (runway.ilsFrequency > 1.0) {
        FormatText(text, sizeof text, "%4s/%6.2f", ils, runway.ilsFrequency);
        SendText(Item(text, kMcduCyan, true, row + 1, 9, true));
    }
}

void CMcduBasePage::ShowAlternateEnablePrompt()
{
    if (!m_fmcSharedData || !m_fmcSharedData->Alternate.Inserted)
        return;
    SendText(Item("ENABLE", kMcduCyan, false, 3, 1, true));
    char text[25];
    FormatText(text, sizeof text, "%cALTN", '{');
    SendText(Item(text, kMcduCyan, true, 3, 0));
}

void CMcduBasePage::ShowMissingEntry(const char* secBoxes, const char* amberPrompt, int row, int column)
{
    // The secondary plan shows cyan brackets where the active one asks for
    // the entry in amber.
    SendText(m_isSec ? Item(secBoxes, kMcduCyan, true, row, column) : Item(amberPrompt, kMcduAmber, true, row, column));
}

void CMcduBasePage::ShowWeightField(int row, int column)
{
    if (!m_fmcSharedData)
        return;
    char text[25];
    if (m_fmcSharedData->ZfwEntered) {
        FormatText(text, sizeof text, "% 5.1f", m_fmcSharedData->ZfwEntry * GetWeightUnitFactor());
        SendText(Item(text, kMcduCyan, true, row, column));
    } else {
        ShowMissingEntry("[   ]", "@@@.@", row, column);
    }
}

void CMcduBasePage::ShowCgField(int row, int column)
{
    if (!m_fmcSharedData)
        return;
    char text[25];
    if (m_fmcSharedData->ZfwCgEntered) {
        FormatText(text, sizeof text, "% 5.1f", m_fmcSharedData->ZfwCgEntry);
        SendText(Item(text, kMcduCyan, true, row, column));
    } else {
        ShowMissingEntry("[  ]", "@@.@", row, column);
    }
}

void CMcduBasePage::ShowGrossWeightField(int row, int column, uint8_t colour)
{
    if (!m_fmcSharedData)
        return;
    char text[25];
    if (m_fmcSharedData->ZfwEntered) {
        FormatText(text, sizeof text, "% 5.1f", m_fmcSharedData->GrossWeight / 1000.0 * GetWeightUnitFactor());
        SendText(Item(text, colour, m_fmcSharedData->GrossWeightEntered, row, column));
    } else {
        ShowMissingEntry("[   ]", "@@@.@", row, column);
    }
}

void CMcduBasePage::ShowGrossWeightCgField(int row, int column, uint8_t colour)
{
    if (!m_fmcSharedData)
        return;
    char text[25];
    if (m_fmcSharedData->ZfwCgEntered) {
        FormatText(text, sizeof text, "/% 4.1f", m_fmcSharedData->CentreOfGravity);
        SendText(Item(text, colour, m_fmcSharedData->CentreOfGravityEntered, row, column));
    } else {
        ShowMissingEntry("/[  ]", "/@@.@", row, column);
    }
}

void CMcduBasePage::ShowFlightLevel(int row, int column, double altitude)
{
    char text[25];
    FormatText(text, sizeof text, "FL%03d", static_cast<int>(altitude * kFeetPerMetre / 100.0));
    SendText(Item(text, kMcduGreen, true, row, column));
}

namespace {
// Knots, truncated; a speed of no whole knot shows blanks.
void FormatSpeed(char* text, int size, double speed)
{
    const int knots = static_cast<int>(speed * kKnotsPerMetrePerSecond);
    if (knots > 0)
        FormatText(text, size, "%3d", knots);
    else
        CopyText(text, "   ", size);
}

const double* SpeedSet(const FmcSharedData& data, int phase)
{
    switch (phase) {
    case 1: return data.ApproachSpeeds;
    case 2: return data.GoAroundSpeeds;
    default: return data.TakeOffSpeeds;
    }
}
} // namespace

void CMcduBasePage::ShowSpeedOfSet(int phase, int index)
{
    if (!m_fmcSharedData)
        return;
    const double speed = SpeedSet(*m_fmcSharedData, phase)[index];
    char text[25];
    FormatSpeed(text, sizeof text, speed);
    SendText(Item(text, kMcduGreen, true, index, 9));
}

void CMcduBasePage::ShowFSpeed(int phase)
{
    ShowSpeedOfSet(phase, 0);
}

void CMcduBasePage::ShowSSpeed(int phase)
{
    ShowSpeedOfSet(phase, 1);
}

void CMcduBasePage::ShowGreenDotSpeed(int phase)
{
    ShowSpeedOfSet(phase, 2);
}

void CMcduBasePage::ShowNewDestField(int number, const char* text)
{
    const size_t length = BoundedLength(text, 25);
    if (length < 4)
        SendText(Item("[    ]", kMcduCyan, true, 3, 18));
    else if (number > 0)
        SendText(Item(text, kMcduGreen, true, 3, 18));
}

void CMcduBasePage::ShowNextWptField(int row, const char* text)
{
    const int length = static_cast<int>(BoundedLength(text, 25));
    if (length > 3)
        SendText(Item(text, kMcduGreen, true, row, 23 - length));
    else
        SendText(Item("[     ]", kMcduCyan, true, row, 17));
}

bool CMcduBasePage::WritePlaceholder(McduTextItem& item, int length)
{
    const char mark = item.Dashes ? '-' : '@';
    for (int i = 0; i < length; ++i)
        item.Text[i] = mark;
    item.Text[length] = '\0';
    return true;
}

void CMcduBasePage::GetEntryText(McduTextEntry& entry, McduTextItem& item, const char* defaultText)
{
    const char* fallback = defaultText ? defaultText : "";
    if (entry.Entered) {
        CopyText(item.Text, entry.Text, sizeof item.Text);
        if (item.Text[0] == '\0' && BoundedLength(fallback, 26) < 25) {
            CopyText(item.Text, fallback, sizeof item.Text);
            entry.Entered = false;
            entry.Flag = true;
        }
    } else {
        CopyText(item.Text, fallback, sizeof item.Text);
    }
    SendText(item);
}

void CMcduBasePage::GetEntryTextOrPlaceholder(McduTextEntry& entry, McduTextItem& item, int length)
{
    if (length < 0 || length > 24)
        return;
    if (entry.Entered) {
        CopyText(item.Text, entry.Text, length + 1);
        if (item.Text[0] == '\0') {
            item.Dashes = 0;
            WritePlaceholder(item, length);
            entry.Entered = false;
            entry.Flag = true;
        }
    } else {
        WritePlaceholder(item, length);
    }
    SendText(item);
}

void CMcduBasePage::FormatEntryNumber(McduIntegerEntry& entry, McduTextItem& item, int width)
{
    if (width < 0 || width > 24)
        return;
    if (entry.Valid) {
        const int shown = width >= 1 && width <= 6 ? width : 7;
        FormatText(item.Text, sizeof item.Text, "%*d", shown, entry.Value);
    } else {
        WritePlaceholder(item, width);
    }
    SendText(item);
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
    if (!GetSlashField(data.FromTo.Text, data.OriginIcao, sizeof data.OriginIcao, 0))
        CopyText(data.OriginIcao, "----", sizeof data.OriginIcao);
    if (!GetSlashField(data.FromTo.Text, data.DestinationIcao, sizeof data.DestinationIcao, 1))
        CopyText(data.DestinationIcao, "----", sizeof data.DestinationIcao);
}

void CMcduBasePage::ClearProcedureMarks()
{
    // No line key takes an entry.
    for (int i = EntryFlag(McduKey::kL1); i <= EntryFlag(McduKey::kR6); ++i)
        m_keyFlags[i] = 0;
}
