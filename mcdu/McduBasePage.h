// The base of every MCDU page: binding, key handling, scratchpad and messages.
// Screen text, common lines, entry readers and field formatters are
// collaborators of their own (Mcdu*.h); the page forwards to them so the
// pages call one object.
#pragma once

#include <cstdint>

#include "environment/Atmosphere.h"
#include "flightplan/PilotWaypointNumbers.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "fmgc_records/McduPageId.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "mcdu/McduAltitudeEntry.h"
#include "mcdu/McduCityPair.h"
#include "mcdu/McduCommonLines.h"
#include "mcdu/McduCrossingPoints.h"
#include "mcdu/McduDestinationChanges.h"
#include "mcdu/McduEntryFields.h"
#include "mcdu/McduEnvironmentEntry.h"
#include "mcdu/McduFuelFields.h"
#include "mcdu/McduKeyCodes.h"
#include "mcdu/McduLineKeys.h"
#include "mcdu/McduListScroll.h"
#include "mcdu/McduNumericEntry.h"
#include "mcdu/McduPageRecords.h"
#include "mcdu/McduPilotWaypoints.h"
#include "mcdu/McduPositionEntry.h"
#include "mcdu/McduProcedureMarks.h"
#include "mcdu/McduRouteSummary.h"
#include "mcdu/McduScreenText.h"
#include "mcdu/McduSpeedAltitudeText.h"
#include "mcdu/McduTimeFields.h"
#include "mcdu/McduWeightEntry.h"
#include "simdata/McduFields.h"

// Declared by name only, since this class handles them through pointers and references; the source
// file includes the full definitions it works with.
class SimBlock;
class WayPointManager;
class AirportManager;
class CRunwayManager;
class CRouteManager;
struct RunwayRecord;
class CPerformanceManager;
struct waypoint;
struct NavAidRecord;

// A page is made first and bound later: until an Initialise form has accepted its arguments, the
// sim block, shared data and managers are null. The page owns none of them and its destructor
// frees nothing, so they must outlive it. Derived pages fill the key table through SetTarget,
// SetDestination and SetEntryType, override the virtual steps they need, and pass presses to
// HandleKeyEntry.
class CMcduBasePage : public Zelk_ErrorReport {
public:
    // Taken from McduLineKeys, so the table sizes in this interface follow the key table if it
    // changes.
    static constexpr int kLineKeys = McduLineKeys::kLineKeys;
    static constexpr int kKeys = McduLineKeys::kKeys;
    static constexpr int kKeyFlags = McduLineKeys::kKeyFlags;
    // The target of a key that leads to no page.
    static constexpr McduPageId kNoTarget = McduPageId::kAcStatus;
    // The length SetPilotWaypointCounters expects of its array.
    static constexpr int kPilotWaypointKinds = PilotWaypointNumbers::kKinds;

    CMcduBasePage();
    // The two idents are copied, so the caller's strings need not stay alive.
    CMcduBasePage(const char* cppIdent, const char* hIdent);
    ~CMcduBasePage() override;
    // Copying is ruled out because the member objects are built with a reference to their page: a
    // copied McduAltitudeEntry, for one, would go on working on the original page.
    CMcduBasePage(const CMcduBasePage&) = delete;
    CMcduBasePage& operator=(const CMcduBasePage&) = delete;

    // The seven virtual operations, in slot order.
    virtual void ShowReturnPrompt();
    virtual void ReportVersions();
    // The base version restarts the pilot waypoint numbers, which all pages share. An override
    // that does not call it leaves them running.
    virtual void ReInitialise();
    // This and the next three are empty rather than pure, so a page overrides only the steps it
    // has and the base class can be used by itself.
    virtual void SetUpPage() {}
    virtual void ResetSelection() {}
    virtual void ShowPageData() {}
    virtual void ShowPageExtras() {}

    // Binding. A side other than 0 or 1 is refused with a report.
    bool Initialise(SimBlock* sim, int side, FmcSharedData* shared);
    // From here on each longer form demands one more manager and refuses a null one with a report.
    // The managers a form does not take are set to null.
    bool Initialise(SimBlock* sim, int side, FmcSharedData* shared, WayPointManager* wayPoints);
    bool Initialise(SimBlock* sim, int side, FmcSharedData* shared, WayPointManager* wayPoints,
                    AirportManager* airports);
    bool Initialise(SimBlock* sim, int side, FmcSharedData* shared, WayPointManager* wayPoints,
                    AirportManager* airports, CRunwayManager* runways);
    // Demands all five managers in the record, and is the only form that can mark the page as Sec.
    bool Initialise(SimBlock* sim, const McduPageInitRecord& record);
    // Turns true once sim block, side and shared data have passed the checks. Nothing in this
    // class turns it back, so a later refused Initialise does not change the answer.
    bool IsInitialised() const { return !m_notInitialised; }

    // Screen text output into the side's screen record; false and a report
    // under "CMcduBasePage::SendText" when refused, nothing written then.
    bool SendText(const McduTextItem& item) { return m_screenText.SendText(item); }
    bool SendTitle(const McduTextItem& item) { return m_screenText.SendTitle(item); }
    bool SendTitleFrom(int startColumn, const McduTextItem& item)
    {
        return m_screenText.SendTitleFrom(startColumn, item);
    }
    bool SendTitleText(const McduTextItem& item) { return m_screenText.SendTitleText(item); }
    bool SendTitleArrow(int mark, uint8_t colour) { return m_screenText.SendTitleArrow(mark, colour); }
    // Uses the one colour for label and data lines alike. The compiler checks the 25 bytes of a
    // row but not the 12 rows, so a shorter table would be read past its end.
    bool SendTextBlock(const char lines[12][25], uint8_t colour);
    bool SendTextBlock(const char lines[12][25], uint8_t labelColour, uint8_t dataColour)
    {
        return m_screenText.SendTextBlock(lines, labelColour, dataColour);
    }
    // Here the row and the label mark come before the text, whereas Item takes the text first.
    bool SendBlockLine(int row, uint8_t isLabel, const char* text, uint8_t colour)
    {
        return m_screenText.SendBlockLine(row, isLabel, text, colour);
    }
    void SetLampRequest(int pair, int value) { m_screenText.SetLampRequest(pair, value); }

    // Keys.
    McduPageId HandleKeyEntry(McduKey key, void* const destinations[13], const McduPageId targets[kKeys],
                              McduPageId currentPageId);
    // Gives back the key's entry type, or 0 when the key takes no entry. It leaves the page change
    // to HandleKeyEntry, so a page that calls it directly must choose the next page itself.
    int DispatchLineSelectKey(McduKey key, void* destination);
    // The return value is the type passed in, whatever became of the text. To learn whether a
    // value arrived, look at the flags of the destination record.
    int ConvertEntryByType(int type, void* destination);
    // The entry flag must be set too, so the press does not count while the page has switched L6
    // off as an entry key, for instance after ClearProcedureMarks.
    bool IsL6Pressed(McduKey key) const
    {
        return key == McduKey::kL6 && m_lineKeys.IsKeyFlagSet(EntryFlag(McduKey::kL6));
    }
    bool IsR6Pressed(McduKey key) const
    {
        return key == McduKey::kR6 && m_lineKeys.IsKeyFlagSet(EntryFlag(McduKey::kR6));
    }

    // Scratchpad and messages.
    void TakeScratchpad(const char* text);
    // Drops the typed text and this side's ClearHeld mark. A message on display is a separate
    // matter, for ClearMessage.
    void ClearScratchpad();
    // Static and given its text, so it can test a string other than the page's own scratchpad.
    static bool IsClr(const char* text);
    void ShowFormatError();
    void ShowNotAllowed();
    void ShowScratchpadMessage(const char* text, int colour);
    void ShowScratchpadText(const char* text);
    void ClearMessage();
    void ShowNotInDataBase(const char* ident);

    // Help texts and the page log.
    void SetHelpMessage(const char* text);
    // The format is argument 2 for the compiler's check, because the hidden this pointer of a
    // member function counts as argument 1. The finished text is built in a buffer of 1024 bytes
    // before SetHelpMessage takes it.
    void SetHelpMessageF(const char* format, ...) KESTRO_PRINTF(2, 3);
    void LogPageLine(const char* text);

    // Values shared by all pages of both sides.
    static McduPageId GetCurrentPageId() { return s_currentPageId; }
    // Records the id and nothing more; showing the page is up to the caller.
    static void SetCurrentPageId(McduPageId id) { s_currentPageId = id; }
    // The pilot-defined waypoint names' numbers are the plan's (PilotWaypointNumbers).
    static void ResetPilotWaypointCounters() { PilotWaypointNumbers::Reset(); }
    // The array must hold kPilotWaypointKinds values. The size in the parameter is not enforced,
    // since an array parameter is just a pointer.
    static void SetPilotWaypointCounters(const int counters[kPilotWaypointKinds])
    {
        PilotWaypointNumbers::Set(counters);
    }
    static int GetPilotWaypointCounter(int kind) { return PilotWaypointNumbers::Get(kind); }
    static int NextPilotWaypointNumber(int kind) { return PilotWaypointNumbers::Next(kind); }
    // Kept apart from the AircraftType in the sim block: setting this code does not change what
    // IsA320OrA321 answers.
    static void SetAircraftTypeCode(int code) { s_aircraftType = code; }
    static int GetAircraftTypeCode() { return s_aircraftType; }
    // Static like the code above, so one factor applies to the pages of both sides and not just to
    // the page that sets it.
    static void SetWeightUnitFactor(double factor) { McduWeightEntry::SetUnitFactor(factor); }
    static double GetWeightUnitFactor() { return McduWeightEntry::GetUnitFactor(); }
    // Back to the program's start values: for a new computer and for tests.
    static void ResetSharedValues();

    // Other services.
    void SetSide(int side) { m_side = (side == 0 || side == 1) ? side : 0; }
    // Takes the side as an argument and does not look at m_side, so a page can mark the opposite
    // side as busy as well as its own.
    void SetSideBusy(int side, int value);
    // Replaces the whole record in the shared data, so fields the caller leaves unset overwrite
    // what was there. Before binding it does nothing.
    void SetIlsData(const FmcIlsEntry& ils);
    void ClearIlsData();
    // False also before the page is bound, so a false answer does not prove that another type is
    // flown.
    bool IsA320OrA321() const;
    // A runway's ILS course made magnetic, in (0, 360]: with its airport's
    // variation, or the variation model's at the runway where the airport
    // gives none.
    double GetMagneticCourse(const RunwayRecord& runway) const;

    // Common prompts, lines and fields.
    void ShowReturnInsertPrompt() { m_commonLines.ShowReturnInsertPrompt(); }
    void ShowEraseInsertPrompt() { m_commonLines.ShowEraseInsertPrompt(); }
    void ShowErasePrompt() { m_commonLines.ShowErasePrompt(); }
    void ShowInsertPrompt() { m_commonLines.ShowInsertPrompt(); }
    void ShowFixInfoPrompt() { m_commonLines.ShowFixInfoPrompt(); }
    void ShowDestinationHeader(int row) { m_commonLines.ShowDestinationHeader(row); }
    void ShowDestinationLine() { m_commonLines.ShowDestinationLine(); }
    void ShowDestinationValues(int row, const DestinationLineValues& values)
    {
        m_commonLines.ShowDestinationValues(row, values);
    }
    void ShowRunwayLine(const RunwayRecord& runway, const char* selectedName, int row)
    {
        m_commonLines.ShowRunwayLine(runway, selectedName, row);
    }
    void ShowAlternateEnablePrompt() { m_commonLines.ShowAlternateEnablePrompt(); }
    // A field not entered yet: brackets on the secondary plan, amber boxes on the active one.
    void ShowMissingEntry(const char* secBoxes, const char* amberPrompt, int row, int column)
    {
        m_commonLines.ShowMissingEntry(secBoxes, amberPrompt, row, column);
    }
    void ShowWeightField(int row, int column) { m_commonLines.ShowWeightField(row, column); }
    void ShowCgField(int row, int column) { m_commonLines.ShowCgField(row, column); }
    void ShowGrossWeightField(int row, int column, uint8_t colour)
    {
        m_commonLines.ShowGrossWeightField(row, column, colour);
    }
    void ShowGrossWeightCgField(int row, int column, uint8_t colour)
    {
        m_commonLines.ShowGrossWeightCgField(row, column, colour);
    }
    void ShowFlightLevel(int row, int column, double altitude) { m_commonLines.ShowFlightLevel(row, column, altitude); }
    void ShowFSpeed(int phase) { m_commonLines.ShowFSpeed(phase); }
    void ShowSSpeed(int phase) { m_commonLines.ShowSSpeed(phase); }
    void ShowGreenDotSpeed(int phase) { m_commonLines.ShowGreenDotSpeed(phase); }
    void ShowNewDestField(int number, const char* text) { m_commonLines.ShowNewDestField(number, text); }
    void ShowNextWptField(int row, const char* text) { m_commonLines.ShowNextWptField(row, text); }
    // Entry and item both go in as non-const references, so the caller must allow for either being
    // changed.
    void GetEntryText(McduTextEntry& entry, McduTextItem& item, const char* defaultText)
    {
        m_entryFields.GetEntryText(entry, item, defaultText);
    }
    void GetEntryTextOrPlaceholder(McduTextEntry& entry, McduTextItem& item, int length)
    {
        m_entryFields.GetEntryTextOrPlaceholder(entry, item, length);
    }
    void FormatEntryNumber(McduIntegerEntry& entry, McduTextItem& item, int width)
    {
        m_entryFields.FormatEntryNumber(entry, item, width);
    }

    // Entry limits of the aircraft family (see EntryLimits).
    static void FillEntryLimits(AircraftFamily family, int code) { McduWeightEntry::FillEntryLimits(family, code); }
    // One set of limits for the whole program, because FillEntryLimits is static as well: filling
    // it for another aircraft changes the limits for pages already open.
    static const EntryLimits& GetEntryLimits() { return McduWeightEntry::GetEntryLimits(); }

    // Numeric, slash-field and ident entries.
    bool ReadUnsignedInteger(const char* text, int& out) { return m_numericEntry.ReadUnsignedInteger(text, out); }
    bool ReadIntegerText(const char* text, int& out) { return m_numericEntry.ReadIntegerText(text, out); }
    bool ParseIntegerEntry(McduScratchpadEntry& entry) { return m_numericEntry.ParseIntegerEntry(entry); }
    bool ReadSignedInteger(const char* text, int& out) { return m_numericEntry.ReadSignedInteger(text, out); }
    bool ReadDecimal(const char* text, double& out) { return m_numericEntry.ReadDecimal(text, out); }
    static bool IsDecimalText(const char* text) { return McduNumericEntry::IsDecimalText(text); }
    static bool IsAllDigits(const char* text) { return McduNumericEntry::IsAllDigits(text); }
    static bool HasSlash(const char* text) { return McduNumericEntry::HasSlash(text); }
    static bool IsSlashPair(const char* text) { return McduNumericEntry::IsSlashPair(text); }
    // n counts the fields from 0: for "KIAD/EDDM", 0 asks for the origin and 1 for the
    // destination, as SplitFromTo does. When the result is false, the caller has to supply its own
    // text.
    static bool GetSlashField(const char* text, char* dst, int size, int n)
    {
        return McduNumericEntry::GetSlashField(text, dst, size, n);
    }
    static bool GetSlashDecimal(const char* text, double& out, int n)
    {
        return McduNumericEntry::GetSlashDecimal(text, out, n);
    }
    static bool GetSlashInteger(const char* text, int& out, int n)
    {
        return McduNumericEntry::GetSlashInteger(text, out, n);
    }
    // The destination and its size come first here, while GetSlashField starts with the text.
    static bool SplitAtSlash(char* dst, int size, const char* text, bool before)
    {
        return McduNumericEntry::SplitAtSlash(dst, size, text, before);
    }
    static int SplitSlashEntry(const char* text, char* a, int aSize, char* b, int bSize)
    {
        return McduNumericEntry::SplitSlashEntry(text, a, aSize, b, bSize);
    }
    // The value stands between its limits. All three are doubles, so a wrong order compiles
    // without complaint.
    bool CheckRange(double min, double value, double max) { return m_numericEntry.CheckRange(min, value, max); }
    // This reader and the Convert ones below work on the record itself. ConvertParsedEntry expects
    // the knots in IntegerValue, and decimal, fuel-load and weight results in DecimalValue.
    bool ReadKnotsEntry(McduScratchpadEntry& entry) { return m_numericEntry.ReadKnotsEntry(entry); }
    bool ConvertDecimalEntry(McduScratchpadEntry& entry) { return m_numericEntry.ConvertDecimalEntry(entry); }
    // For flight level, route pair and waypoint, ConvertParsedEntry uses the true or false result
    // and then copies the text as typed, not a number.
    bool ConvertFlightLevelEntry(McduScratchpadEntry& entry) { return m_numericEntry.ConvertFlightLevelEntry(entry); }
    bool ConvertRoutePairEntry(McduScratchpadEntry& entry) { return m_numericEntry.ConvertRoutePairEntry(entry); }
    bool ConvertWaypointEntry(McduScratchpadEntry& entry) { return m_numericEntry.ConvertWaypointEntry(entry); }
    bool ConvertFuelLoadEntry(McduScratchpadEntry& entry) { return m_numericEntry.ConvertFuelLoadEntry(entry); }
    bool ConvertWeightEntry(McduScratchpadEntry& entry) { return m_numericEntry.ConvertWeightEntry(entry); }
    // The airport table index of an ident, negative when the table has none.
    int GetAirport(const char* ident) { return m_numericEntry.GetAirport(ident); }
    bool ReadVappEntry(const char* text, int& knots) { return m_numericEntry.ReadVappEntry(text, knots); }

    // Altitude, flight-level, speed and Mach entries (SI results).
    bool GetAltitude(const char* text, double& metres, bool highLimit)
    {
        return m_altitudeEntry.GetAltitude(text, metres, highLimit);
    }
    bool GetAltitudeEntry(const char* text, double& metres) { return m_altitudeEntry.GetAltitudeEntry(text, metres); }
    bool GetDecisionHeight(const char* text, double& metres) { return m_altitudeEntry.GetDecisionHeight(text, metres); }
    bool GetFlightLevel(const char* text, double& metres) { return m_altitudeEntry.GetFlightLevel(text, metres); }
    bool ReadAltitudeEntry(AltitudeConstraintEntry& c) { return m_altitudeEntry.ReadAltitudeEntry(c); }
    bool ReadSpeedOrMach(const McduScratchpadEntry& entry, double& out)
    {
        return m_altitudeEntry.ReadSpeedOrMach(entry, out);
    }
    bool ReadSpeedAltitudePair(const McduScratchpadEntry& entry, double& speed, AltitudeConstraintEntry& c)
    {
        return m_altitudeEntry.ReadSpeedAltitudePair(entry, speed, c);
    }
    bool EnterSpeedAltitudeConstraint(const McduScratchpadEntry& entry, int slot)
    {
        return m_altitudeEntry.EnterSpeedAltitudeConstraint(entry, slot);
    }
    // Gives an int, whereas ReadSpeedOrMach takes a whole scratchpad entry and gives a double.
    bool ReadSpeedOrMachValue(const char* text, int& out) { return m_altitudeEntry.ReadSpeedOrMachValue(text, out); }

    // Speed, Mach and altitude display texts.
    const char* FormatSpeedOrMach(double value, double altitude)
    {
        return m_speedAltitudeText.FormatSpeedOrMach(value, altitude);
    }
    static void FormatFlightLevel(char* buf, int size, double metres)
    {
        McduSpeedAltitudeText::FormatFlightLevel(buf, size, metres);
    }
    // Needs no page, since the caller provides both the buffer and the threshold; FormatAltitude
    // takes no threshold and has to be called on a page.
    static char* FormatAltitudeAgainst(char* buf, int size, double metres, double threshold)
    {
        return McduSpeedAltitudeText::FormatAltitudeAgainst(buf, size, metres, threshold);
    }
    char* FormatAltitude(char* buf, int size, double metres)
    {
        return m_speedAltitudeText.FormatAltitude(buf, size, metres);
    }
    static void FormatFeet(char* buf, int size, int feet) { McduSpeedAltitudeText::FormatFeet(buf, size, feet); }
    const char* FormatPredictedAltitude(const waypoint& w, double threshold)
    {
        return m_speedAltitudeText.FormatPredictedAltitude(w, threshold);
    }
    void FormatSpeedAltitudeColumn(const FplnLineDescription& line, const waypoint& w)
    {
        m_speedAltitudeText.FormatSpeedAltitudeColumn(line, w);
    }

    // Temperature, QNH, radial, wind, derate, cabin-rate and cruise entries.
    bool GetTemp(const char* text, int& out) { return m_environmentEntry.GetTemp(text, out); }
    bool GetQnh(const char* text, int& hPa) { return m_environmentEntry.GetQnh(text, hPa); }
    bool GetRadial(const char* text, int& out) { return m_environmentEntry.GetRadial(text, out); }
    // The text parameter is not const, so pass a writable copy: a string literal or the text from
    // GetScratchpadEntry will not compile. EnterCruiseTemp has the same demand.
    bool GetWind(char* text, double& direction, double& speed)
    {
        return m_environmentEntry.GetWind(text, direction, speed);
    }
    bool GetWindComponent(const char* text, double& out) { return m_environmentEntry.GetWindComponent(text, out); }
    bool GetDerate(const char* text, bool& d1, bool& d2) { return m_environmentEntry.GetDerate(text, d1, d2); }
    bool GetCabinRate(const char* text, double& out) { return m_environmentEntry.GetCabinRate(text, out); }
    bool EnterCruiseTemp(char* text) { return m_environmentEntry.EnterCruiseTemp(text); }
    void ComputeDefaultCruiseTemp() { m_environmentEntry.ComputeDefaultCruiseTemp(); }
    void SetCruiseLevel(double metres) { m_environmentEntry.SetCruiseLevel(metres); }
    bool EnterTropopause(const char* text) { return m_environmentEntry.EnterTropopause(text); }

    // Position entries.
    int GetEntryType(const char* text) { return m_positionEntry.GetEntryType(text); }
    // The results come before the text, latitude first. Both are doubles, so the compiler does not
    // notice when they are exchanged.
    bool GetLatLongPair(double& latitude, double& longitude, const char* text)
    {
        return m_positionEntry.GetLatLongPair(latitude, longitude, text);
    }
    // A latitude (N/S) or, with longitude set, a longitude (E/W): BDDMM.M or DDMM.MB.
    bool GetLatLong(double& out, const char* text, bool longitude)
    {
        return m_positionEntry.GetLatLong(out, text, longitude);
    }
    bool GetPbd(PilotWaypointEntry& e, const char* text) { return m_positionEntry.GetPbd(e, text); }
    bool GetPd(PilotWaypointEntry& e, const char* text) { return m_positionEntry.GetPd(e, text); }
    bool GetOffset(const char* text, double& metres) { return m_positionEntry.GetOffset(text, metres); }
    // Pilot waypoints "PD%02d" and "PBD%02d" and the places they start from.
    int MakePdName(int slot, const PilotWaypointEntry& e, bool flag)
    {
        return m_pilotWaypoints.MakePdName(slot, e, flag);
    }
    int MakePbdName(int slot, const char* place, const PilotWaypointEntry& e, bool flag)
    {
        return m_pilotWaypoints.MakePbdName(slot, place, e, flag);
    }
    bool MakePlacePbdWaypoint(int entryType, int slot, const char* ident, const PilotWaypointEntry& e)
    {
        return m_pilotWaypoints.MakePlacePbdWaypoint(entryType, slot, ident, e);
    }
    bool FindPlaceAirport(const char* ident, waypoint& w) { return m_pilotWaypoints.FindPlaceAirport(ident, w); }
    bool FindPlaceInFlightPlan(const char* ident, waypoint& w)
    {
        return m_pilotWaypoints.FindPlaceInFlightPlan(ident, w);
    }
    bool FindPlaceRecord(const char* ident, NavAidRecord& p) { return m_pilotWaypoints.FindPlaceRecord(ident, p); }

    // Crossing points: [N,S,E,W]XXX/STEP/COUNT along the flight plan.
    bool EnterCrossingPoints(const char* text) { return m_crossingPoints.EnterCrossingPoints(text); }

    // Times.
    const char* FormatUtcHhmm(int time) { return m_timeFields.FormatUtcHhmm(time); }
    // No buffer is passed in, so the returned text does not belong to the caller and must not be
    // freed.
    const char* FormatUtcHhColonMmValue(int time) { return m_timeFields.FormatUtcHhColonMmValue(time); }
    const char* FormatUtcHhmmss(int time) { return m_timeFields.FormatUtcHhmmss(time); }
    // The caller must provide 6 bytes; the size in the parameter is not checked, so a smaller
    // buffer would compile.
    char* FormatTimeIntoField(char field[6], int time) { return m_timeFields.FormatTimeIntoField(field, time); }
    char* FormatEtaForDistance(char field[6], double metres)
    {
        return m_timeFields.FormatEtaForDistance(field, metres);
    }
    bool GetTime(const char* text, TimeEntry& t) { return m_timeFields.GetTime(text, t); }

    // Weight, fuel, CG and fuel-time entries (tonnes of kilograms).
    double ToKilograms(double v) const { return m_weightEntry.ToKilograms(v); }
    double ToDisplayWeight(double v) const { return m_weightEntry.ToDisplayWeight(v); }
    // The weight is in tonnes and stands between the limits, the same order as CheckRange.
    bool CheckWeightRange(double min, double tonnes, double max)
    {
        return m_weightEntry.CheckWeightRange(min, tonnes, max);
    }
    bool ReadWeight(const char* text, double& tonnes) { return m_weightEntry.ReadWeight(text, tonnes); }
    bool ReadWeightNoSlash(const char* text, double& tonnes) { return m_weightEntry.ReadWeightNoSlash(text, tonnes); }
    bool ReadWeightEntry(bool slash, const char* text, double& tonnes)
    {
        return m_weightEntry.ReadWeightEntry(slash, text, tonnes);
    }
    bool ReadSlashCg(const char* text, double& cg) { return m_weightEntry.ReadSlashCg(text, cg); }
    bool ReadCgEntry(bool slash, const char* text, double& cg) { return m_weightEntry.ReadCgEntry(slash, text, cg); }
    bool CheckCgAndWeight(const char* cgText, const char* weightText, double& cg, double& tonnes)
    {
        return m_weightEntry.CheckCgAndWeight(cgText, weightText, cg, tonnes);
    }
    // CG comes out before the weight, although the name has them the other way round. Both are
    // doubles, so check the order at each call.
    bool ReadWeightAndCg(const char* text, double& cg, double& tonnes)
    {
        return m_weightEntry.ReadWeightAndCg(text, cg, tonnes);
    }
    bool ReadCgAndWeight(const char* text, double& cg, double& tonnes)
    {
        return m_weightEntry.ReadCgAndWeight(text, cg, tonnes);
    }
    // The weight comes out first here, the opposite of ReadWeightAndCg and ReadCgAndWeight above.
    bool ReadGrossWeightAndCg(const char* text, double& tonnes, double& cg)
    {
        return m_weightEntry.ReadGrossWeightAndCg(text, tonnes, cg);
    }
    bool ReadTaxiFuel(const char* text, double& tonnes) { return m_weightEntry.ReadTaxiFuel(text, tonnes); }
    bool ReadFuelLoad(const char* text, double& tonnes) { return m_weightEntry.ReadFuelLoad(text, tonnes); }
    bool ReadReserveFuel(const char* text, double& out) { return m_weightEntry.ReadReserveFuel(text, out); }
    bool ReadFuelValue(const char* text, double& out) { return m_weightEntry.ReadFuelValue(text, out); }
    // The limit is the last argument and an int like the result, so minutes and max are easily
    // confused; only minutes is written.
    bool ReadSlashMinutes(const char* text, int& minutes, int max)
    {
        return m_weightEntry.ReadSlashMinutes(text, minutes, max);
    }
    bool ReadFuelOrTime(const char* text, double& out) { return m_weightEntry.ReadFuelOrTime(text, out); }
    bool ReadFuelOnBoard(const char* text, int& sensor, double& tonnes)
    {
        return m_weightEntry.ReadFuelOnBoard(text, sensor, tonnes);
    }

    // Fuel display fields.
    void ShowEfobField(int row, int column, bool isLabel, const waypoint& w)
    {
        m_fuelFields.ShowEfobField(row, column, isLabel, w);
    }
    void ShowReserveFuelPercent(int row) { m_fuelFields.ShowReserveFuelPercent(row); }
    // Starts with the colour and then the row, unlike most field methods here, which start with
    // the row. Each of the two values is followed by its own size flag.
    void ShowFuelAndTime(int colour, int row, double fuel, bool fuelLarge, int time, bool timeLarge)
    {
        m_fuelFields.ShowFuelAndTime(colour, row, fuel, fuelLarge, time, timeLarge);
    }
    void ShowAlternateFuel(int row) { m_fuelFields.ShowAlternateFuel(row); }
    void ShowFinalFuel(int row) { m_fuelFields.ShowFinalFuel(row); }
    void ShowExtraFuel(int row) { m_fuelFields.ShowExtraFuel(row); }
    void ShowFuelValue(const char* label, int row, int column) { m_fuelFields.ShowFuelValue(label, row, column); }
    void ShowMinDestFob(int row) { m_fuelFields.ShowMinDestFob(row); }

    // List scrolling of the page's side, shared by all pages of that side.
    static constexpr int kListViewSize = McduListScroll::kListViewSize;
    void SetScrollList(McduKey key, int min, int count, int visible)
    {
        m_listScroll.SetScrollList(key, min, count, visible);
    }
    int ScrollWrap(McduKey key, int min, int max) { return m_listScroll.ScrollWrap(key, min, max); }
    int ScrollClamp(McduKey key, int min, int max) { return m_listScroll.ScrollClamp(key, min, max); }
    // The position outlives the page, because another page on the same side uses it too. A page
    // that depends on a certain start line should set it when it opens. ResetSharedValues resets
    // both sides.
    void SetScrollPosition(int position) { m_listScroll.SetScrollPosition(position); }
    void ResetScrollList() { m_listScroll.ResetScrollList(); }
    // First line, minimum, maximum, first shown line and the five after it.
    const int32_t* GetListView() const { return m_listScroll.GetListView(); }

    // Small services.
    bool IsScratchpadClr() const;
    // Looks at the first character only, which is also how TakeScratchpad sets HasEntry, so the
    // two agree after either a new or a cleared scratchpad.
    bool IsEntryEmpty() const;
    static constexpr int kSummaryLines = McduRouteSummary::kSummaryLines;
    void ParseRouteSummary(const char* text) { m_routeSummary.ParseRouteSummary(text); }
    void ShowRouteSummaryLines(int firstRow, int lastRow, int firstLine)
    {
        m_routeSummary.ShowRouteSummaryLines(firstRow, lastRow, firstLine);
    }
    int GetRouteSummaryLineCount() const { return m_routeSummary.GetLineCount(); }
    void ClearRouteSummary() { m_routeSummary.Clear(); }
    const char* GetRouteSummaryLine(int i) const { return m_routeSummary.GetLine(i); }
    // The destination must have room for 10 bytes, which the compiler does not check. A null
    // source gives an empty name.
    static void CopyName10(char dst[10], const char* src);
    // Measured from the position in the shared data to the given point. Without shared data the
    // result is 0.0, which cannot be told from a real course of 0.
    double CourseFromOrigin(double latitude, double longitude) const;
    // Only raises a request in the shared data; the phase itself does not change in this call, and
    // nothing is raised before binding.
    void ActivateApproachPhase();
    // Derives both airport codes from the shared FROM/TO text, so it has to run again after that
    // text changes.
    void SplitFromTo();
    // Looks the FROM/TO airports up again when their codes changed since the last check.
    void CheckOriginDestination() { m_cityPair.CheckOriginDestination(); }
    // ENABLE ALTN: the diversion to the inserted alternate after the slot, as a temporary plan.
    bool EnableAlternate(int slot) { return m_destinationChanges.EnableAlternate(slot); }
    // NEW DEST: a known airport becomes the pending destination after a discontinuity behind the revised slot.
    bool NewDestinationEntry(int revisedSlot, const char* ident)
    {
        return m_destinationChanges.NewDestinationEntry(revisedSlot, ident);
    }
    // INSERT of a pending NEW DEST, marked as taken on this side.
    void InsertNewDestinationIfAllowed() { m_destinationChanges.InsertNewDestinationIfAllowed(); }
    // The alternate is gone (diverted to, or dropped): the record and the plan forget it.
    void ResetAlternateSelection() { m_destinationChanges.ResetAlternateSelection(); }

    // Procedure picks of the DEPARTURES and ARRIVAL pages (marks 1 to 4).
    bool SelectProcedureBlock(int kind) { return m_procedureMarks.SelectProcedureBlock(kind); }
    void ResetProcedureBlock(int kind) { m_procedureMarks.ResetProcedureBlock(kind); }
    static void SetProcedureMark(bool active, ProcedureMark& m, const char* name)
    {
        McduProcedureMarks::SetProcedureMark(active, m, name);
    }
    void ClearProcedureMark(int kind, int mark) { m_procedureMarks.ClearProcedureMark(kind, mark); }
    void MarkProcedureSelected(int kind, ProcedureMark& m, const char* name)
    {
        m_procedureMarks.MarkProcedureSelected(kind, m, name);
    }
    void LoadActiveProcedures(int kind) { m_procedureMarks.LoadActiveProcedures(kind); }
    void LoadProcedureNames(int kind, const ActiveProcedureRecord& record)
    {
        m_procedureMarks.LoadProcedureNames(kind, record);
    }
    static void SetProcedureMarkName(const char* name, ProcedureMark& m)
    {
        McduProcedureMarks::SetProcedureMarkName(name, m);
    }
    static bool IsProcedureName(const ProcedureMark& m, const char* name)
    {
        return McduProcedureMarks::IsProcedureName(m, name);
    }
    static int GetProcedureMarkColour(const ProcedureMark& m) { return McduProcedureMarks::GetProcedureMarkColour(m); }
    void ShowProcedureListEntry(int position, const ProcedureMark& m)
    {
        m_procedureMarks.ShowProcedureListEntry(position, m);
    }
    void ShowEndPrompt(int row) { m_procedureMarks.ShowEndPrompt(row); }
    // Switches off the entry flags of the line keys. To clear an actual mark use
    // ClearProcedureMark.
    void ClearProcedureMarks();
    ProcedureMark* GetProcedureMark(int kind, int mark) { return m_procedureMarks.GetProcedureMark(kind, mark); }
    ProcedureSelection* GetCurrentProcedureBlock() const { return m_procedureMarks.GetCurrentProcedureBlock(); }

    // Waypoint kinds the fields treat apart.
    static bool IsTemporaryWaypoint(const waypoint& w);
    // Covers the four types for top of climb and descent, deceleration in descent and acceleration
    // in climb, which IsTemporaryWaypoint does not list.
    static bool IsClimbDescentMarker(const waypoint& w);

    // Rounding rules.
    static int RoundDownTo50(double v) { return McduNumericEntry::RoundDownTo50(v); }
    static int RoundToStep(double v, double step) { return McduNumericEntry::RoundToStep(v, step); }

    int GetSide() const { return m_side; }
    bool IsSec() const { return m_isSec; }
    SimBlock* GetSimBlock() const { return m_simBlock; }
    FmcSharedData* GetFmcSharedData() const { return m_fmcSharedData; }
    // Const, so code outside the page changes the scratchpad through TakeScratchpad and
    // ClearScratchpad, which keep Text and HasEntry in step.
    const McduScratchpadEntry& GetScratchpadEntry() const { return m_scratchpadEntry; }
    CMessages& GetMessages() { return m_messages; }
    // What the field collaborators reach through the page.
    LogFileClass& GetLog() { return m_log; }
    // Hands out the page's own object for changing, not a copy, so the reference is good only as
    // long as the page lives.
    CAtmosphere& GetAtmosphere() { return m_atmosphere; }
    // This and the next four are null until the page is bound, and stay null where its Initialise
    // form does not supply that manager; test them before use.
    WayPointManager* GetWayPointManager() const { return m_wayPointManager; }
    AirportManager* GetAirportManager() const { return m_airportManager; }
    CRunwayManager* GetRunwayManager() const { return m_runwayManager; }
    CRouteManager* GetRouteManager() const { return m_routeManager; }
    CPerformanceManager* GetPerformanceManager() const { return m_performanceManager; }
    McduScreenRecord* Screen() const { return m_screenText.Screen(); }
    // How line key `key` takes the scratchpad.
    void SetEntryType(McduKey key, int type) { m_lineKeys.SetEntryType(key, type); }
    // Whether the key may lead to its target page, and whether the line key takes an entry.
    void SetTargetFlag(McduKey key, bool on) { m_lineKeys.SetKeyFlag(TargetFlag(key), on); }
    void SetEntryFlag(McduKey key, bool on) { m_lineKeys.SetKeyFlag(EntryFlag(key), on); }
    // Tests the key's kind first, so a key that is not a line-select key gives false without a
    // look at the flags. The two setters above pass their key on without such a test.
    bool IsEntryFlagSet(McduKey key) const { return IsLineSelectKey(key) && m_lineKeys.IsKeyFlagSet(EntryFlag(key)); }

protected:
    // The conversions of the entry types that go through a parser (knots,
    // decimal, flight level, city pair, ident, fuel, weight, temperature):
    // true when the destination took the value.
    virtual bool ConvertParsedEntry(int type, void* destination);
    // A text item on the stack: text, colour, large, row, column, label.
    static McduTextItem Item(const char* text, uint8_t colour, bool large, int row, int column, bool label = false)
    {
        return McduScreenText::Item(text, colour, large, row, column, label);
    }
    // Checks side, sim block and shared data and reports the first fault, without storing them.
    // Initialise calls it before it changes the page.
    bool Bind(SimBlock* sim, int side, FmcSharedData* shared);
    // The page the key leads to, and the record its entry goes into.
    void SetTarget(McduKey key, McduPageId page) { m_lineKeys.Targets()[ToUnderlying(key)] = page; }
    // The table keeps the bare pointer, so the record must live as long as the key can be pressed.
    // Its type must be the one that ConvertEntryByType uses for the key's entry type.
    void SetDestination(McduKey key, void* destination) { m_lineKeys.Destinations()[ToUnderlying(key)] = destination; }
    // The key table's targets and destinations, as HandleKeyEntry takes them.
    McduPageId (&Targets())[kKeys] { return m_lineKeys.Targets(); }
    // Returned as a reference to the whole array, so its length stays part of the type and the
    // caller writes into the key table itself.
    void* (&Destinations())[McduLineKeys::kDestinations] { return m_lineKeys.Destinations(); }
    // No line key takes the scratchpad.
    void ClearEntryTypes() { m_lineKeys.ClearEntryTypes(); }
    // The key's place among the key flags.
    static constexpr int TargetFlag(McduKey key) { return McduLineKeys::TargetFlag(key); }
    static constexpr int EntryFlag(McduKey key) { return McduLineKeys::EntryFlag(key); }
    // The forms of Initialise: `bindings` says how many of the record's
    // managers the form has (1 look-up .. 3 runways, 5 the whole record).
    bool Initialise(SimBlock* sim, const McduPageInitRecord& record, int bindings);

    // The sim block and m_side must stay declared above m_screenText, which is built from them:
    // members are initialised in the order of declaration.
    SimBlock* m_simBlock = nullptr;
    FmcSharedData* m_fmcSharedData = nullptr;
    // Open to derived pages. Code that writes Text directly must also set HasEntry, because the
    // conversions go by that flag.
    McduScratchpadEntry m_scratchpadEntry{};
    LogFileClass m_log;
    WayPointManager* m_wayPointManager = nullptr;
    AirportManager* m_airportManager = nullptr;
    CRunwayManager* m_runwayManager = nullptr;
    CRouteManager* m_routeManager = nullptr;
    CPerformanceManager* m_performanceManager = nullptr;
    bool m_isSetUp = false;
    // 0 or 1, used as an index into per-side data such as ClearHeld. Initialise refuses another
    // value, while SetSide turns it into 0. SetSide does not tell m_messages, which received its
    // side at Initialise.
    int m_side = 0;
    // Cleared before the message manager is started, so it speaks for the binding and not for the
    // messages.
    bool m_notInitialised = true;
    char m_cppIdent[250]{};
    char m_hIdent[250]{};
    CMessages m_messages;
    // Written by the Initialise forms that take managers; the plain form with side and shared data
    // leaves it as it was.
    bool m_isSec = false;
    CAtmosphere m_atmosphere;

private:
    // Static, and therefore one page id for the two sides together, not one for each.
    static McduPageId s_currentPageId;
    static int s_aircraftType;

    // The concerns of the page, each with the state only it uses; the members
    // above forward to them.
    McduLineKeys m_lineKeys;
    // At this point the sim block is still null and the side 0; Initialise fills them in later.
    McduScreenText m_screenText{m_simBlock, m_side, *this};
    // This and the following members receive the page while it is still being built, so their
    // constructors may keep the reference but must not call page methods that rely on members
    // declared further down.
    McduEntryFields m_entryFields{*this};
    McduCommonLines m_commonLines{*this};
    McduDestinationChanges m_destinationChanges{*this};
    McduCityPair m_cityPair{*this};
    McduCrossingPoints m_crossingPoints{*this};
    McduWeightEntry m_weightEntry{*this};
    McduPilotWaypoints m_pilotWaypoints{*this};
    McduPositionEntry m_positionEntry{*this};
    McduEnvironmentEntry m_environmentEntry{*this};
    McduAltitudeEntry m_altitudeEntry{*this};
    McduNumericEntry m_numericEntry{*this};
    McduProcedureMarks m_procedureMarks{*this};
    McduRouteSummary m_routeSummary{*this};
    McduListScroll m_listScroll{*this};
    McduFuelFields m_fuelFields{*this};
    McduSpeedAltitudeText m_speedAltitudeText{*this};
    McduTimeFields m_timeFields{*this};
};
