// The data record of one flight plan shared by the FMC's pages and managers.
#pragma once

#include <cstdint>

#include "fmgc_records/LatRevData.h"
#include "fmgc_records/PerfPageData.h"
#include "fmgc_records/RoutePerfInterface.h"
#include "fmgc_records/RtaRecord.h"
#include "simdata/FmsInputBlock.h"

class SettingsFileClass;

// The data record of one flight plan: the blackboard between the MCDU pages,
// the route manager, the performance manager and the message manager. Plain
// data, cleared to zero at (re)initialisation (see ResetFmcSharedData). Fields
// lie in the order of their areas. Page-state areas that only one page uses
// are laid out as that page needs.

constexpr int kFmcTextSize = 25;
constexpr int kFmcRouteSlots = 250;
constexpr double kFmcDefaultAltitude = 457.2; // 1500 ft

// A text entry of a page: entered flag, a second flag and the text.
struct FmcTextEntry {
    bool Entered;
    bool Flag;
    char Text[kFmcTextSize];
};

// A side's message line under the scratchpad; '@' first means empty.
struct FmcMessageSlot {
    int32_t Colour;
    bool New;
    char Text[kFmcTextSize];
};

struct FmcWindEntry {
    double Direction; // degrees
    double Speed;     // m/s
    double Altitude;  // m
    char Text[kFmcTextSize];
    bool Entered;
};
constexpr int kFmcWindEntries = 5;

struct FmcRadioEntry {
    bool Manual;
    bool Tuned;
    char Ident[8];
    int32_t Frequency; // hundredths of MHz (kHz for an ADF) as the database gives it
    double Course;     // degrees, 400 none
    int32_t DbIndex;   // combined database index of a navaid tuned by hand, -1 none
};

struct FmcIlsEntry {
    int32_t Index;
    bool Set;
    bool Manual;
    char Ident[8];
    int32_t Value;
    double Frequency;
    int32_t TakeOffIndex; // runway index of the take-off runway's ILS, -1 none
    int32_t LandingIndex; // the same for the landing runway
    int16_t Course;       // degrees, 400 none
};

struct FmcSecondIlsEntry {
    int32_t Index;
    bool Set;
    bool Manual;
    char Ident[8];
    double Frequency;
    int16_t Course;
};

// One record per route slot; the first int is -1 while the slot is empty.
struct FmcRoutePageRecord {
    int32_t UniqueId;
    int32_t Value;
};

// A range of plan slots for the F-PLN drawing.
struct FmcSlotRange {
    bool None;
    int32_t First;
    int32_t Last;
};
enum FmcSlotRangeIndex {
    kRangeDeparture = 0,
    kRangeArrival = 1,
    kRangeAlternate = 2,
    kRangeMissedApproach = 3,
    kRangeEnRoute = 4,
    kRangeApproach = 5,
    kSlotRangeCount = 6,
};

// One sequenced waypoint of the flight report.
struct FmcReportEntry {
    char Name[10];
    int32_t Time;         // s
    double Altitude;      // m
    double Fuel;          // kg
    double WindSpeed;     // m/s
    double WindDirection; // degrees
    // The rest of the flight report's row.
    double AlongTrackWind; // m/s, negative = head wind
    double TrueAirspeed;   // m/s
    double Temperature;    // degC
    double Course;         // degrees
    double Distance;       // m flown along the plan
};

struct FmcType1Request {
    bool FormatError;
    bool EntryOutOfRange;
    bool NotAllowed;
    bool TextMessage;
    bool TimeToExit;
    char Text[kFmcTextSize];
};

struct FmcStepEntry {
    double Altitude; // m
    int32_t WaypointId;
    bool Entered;
    bool Climb;
    double Distance;     // m after the reference waypoint; negative before it
    int32_t ReferenceId; // unique id of the reference waypoint
    // What the STEP ALTS page shows of the line, kept here so both MCDU sides show the same steps.
    char Name[10]; // the place, or PDn when the step lies at a distance from it
    char LevelText[6];
    bool PositionValid;
    bool OffsetValid;
    bool TimeShown;
    bool DistanceShown;
    bool LineEnabled;
};

// The cruise Mach segment of the VERT REV page: the Mach and the first and
// last waypoint it is flown between, each with its entered flag.
struct FmcCruiseMachEntry {
    double Mach;
    char First[10];
    char Last[10];
    bool Entered[3]; // Mach, first, last
};

// One line of the ALTERNATES list: an airport with its track, distance and
// extra fuel seen from the destination.
struct FmcAlternateEntry {
    uint8_t SelectionMark;
    char Ident[5];
    int16_t Track;    // degrees true, 0..359
    double ExtraFuel; // kg
    int16_t Distance; // NM
    int32_t AirportIndex;
    double Latitude;  // degrees
    double Longitude; // degrees
    double Elevation; // m
};
constexpr int kFmcAlternateEntries = 7;
constexpr int kFmcOtherAlternate = 6; // the pilot's OTHER ALTN line

// The plan's alternate: what INIT A asked for, what ALTERNATES inserted and
// the list it chose from. INIT A, ALTERNATES, the route manager and the
// ENABLE ALTN prompt all read this one record.
struct FmcAlternateData {
    char DestinationIdent[5];
    int16_t CandidateIndex; // airport index INIT A's ALTN entry found
    char CandidateIdent[5];
    char ShownIdent[5]; // the alternate shown and inserted; INIT A shows it
    bool Initialised;
    bool Inserted;      // an alternate route is in the plan
    bool RouteChosen;   // an alternate company route was chosen for it
    bool Enabled;       // ENABLE ALTN put the diversion to it in the temporary plan
    char RouteName[25]; // the alternate company route chosen on its selection page
    int32_t State;      // 1 none, 2 inserted, 3 a temporary choice
    int16_t SelectedEntry;
    int16_t Count; // alternates listed besides OTHER ALTN
    FmcAlternateEntry Entries[kFmcAlternateEntries];
    FmcAlternateEntry Selected; // copy of the chosen entry, for the route manager
    int16_t SelectedIndex;
    int16_t PreviousEntry;
    FmcAlternateEntry PreviousSelected;
};

// One procedure pick of the DEPARTURES and ARRIVAL pages: empty, selected
// (not yet inserted) or active (inserted).
struct ProcedureMark {
    int32_t Role; // 0 runway or approach, 1 SID or STAR, 3 the fourth kind, 4 transition
    bool Selected;
    bool Active;
    char Name[8];
};
// The four picks of one list kind, in the order runway, fourth kind, SID or STAR, transition.
struct ProcedureSelection {
    ProcedureMark Marks[4];
};
constexpr int kProcedureKinds = 3;
constexpr int kProcedureNamesSize = 112; // four names 27 characters apart, the first at 2

// The trainer-owned help text that pages and managers post.
struct FmcHelpBuffer {
    char Text[500];
    bool NewText;
};

// Where the phases' prediction records keep their managed speeds.
enum ManagedSpeedIndex { kManagedSpeedTas = 0, kManagedSpeedMach = 1, kManagedSpeedCas = 2 };

struct FmcSharedData {
    // 1
    int32_t CurrentPage[2];
    // 2-4 go-around altitudes, m
    double GaThrRedAltitude;
    double GaAccAltitude;
    double GaEoAccAltitude;
    // 5-10 APPROACH page
    bool Conf3Selected;
    char QnhText[7];
    bool QnhEntered;
    int32_t Qnh;
    bool TemperatureEntered;
    int32_t Temperature;
    bool MagWindEntered;
    double WindDirection;
    double WindSpeed;
    double Mda;
    double Dh;
    // 11 PERF DES page
    double DesValue;
    bool DesFlag;
    int32_t DesInt;
    int32_t DesMode;
    int32_t DesMode2;
    double DesSpeed;
    int32_t DesState;
    char DesText[kFmcTextSize];
    // 12 PERF CRZ page
    int32_t CrzInt;
    bool CrzFlag;
    int32_t CrzPreselection;
    // 13 PERF CLB page
    bool ClimbDerateD1;
    bool ClimbDerateD2;
    bool ClbFlag;
    int32_t ClbInt;
    double ClbValue;
    int32_t ClbMode;
    int32_t ClbMode2;
    double ClbSpeed;
    double ClbMach;
    int32_t ClbState[7];
    // 14-17 TAKE OFF speeds, knots
    bool V1Entered;
    int32_t V1;
    bool VrEntered;
    int32_t Vr;
    bool V2Entered;
    int32_t V2;
    bool FlexEntered;
    int32_t FlexTemperature;
    // 18-19 take-off altitudes
    bool EoAccEntered;
    bool ThrRedEntered;
    bool AccEntered;
    double ThrRedAltitude;
    double AccAltitude;
    double EoAccAltitude;
    // 20
    int32_t TakeOffFlaps;
    char TakeOffFlapsText[kFmcTextSize];
    char TakeOffThsText[kFmcTextSize];
    bool TakeOffFlapsEntered;
    bool TakeOffFlag;
    // 21
    FmcMessageSlot MessageSlot[2];
    // 22-26 INIT A texts
    FmcTextEntry CoRte;
    FmcTextEntry FromTo;
    FmcTextEntry Altn;
    FmcTextEntry SpareEntry;
    FmcTextEntry FltNbr;
    // 27-33
    bool CostIndexEntered;
    int32_t CostIndex;
    bool LatitudeEntered;
    double Latitude;
    bool LongitudeEntered;
    double Longitude;
    bool TropoEntered;
    bool TropoFlag;
    int32_t TropoFeet;
    FmcTextEntry CruiseLevelText;
    bool CruiseTempValid;
    bool CruiseTempJustEntered;
    int32_t CruiseTempInt;
    bool IrsAlignRequested;
    bool IrsAlignAcknowledged;
    // 34-42
    double CruiseAltitude;    // m
    double CruiseTemperature; // degC
    bool CityPairSetUp;
    char OriginIcao[5];
    char DestinationIcao[5];
    int32_t OriginAirportIndex;
    int32_t DestinationAirportIndex;
    double CityPairDistance; // m
    int32_t CityPairInt1;
    int32_t CityPairInt2;
    double OriginElevation;      // m
    double DestinationElevation; // m
    // 43-45
    char PreviousDestination[5];
    char PreviousOrigin[5];
    int32_t CoRteState;
    char CoRteTexts[4][kFmcTextSize];
    bool InitBFlag;
    int32_t InitBInt1;
    int32_t InitBInt2;
    // 46-49 INIT B, tonnes
    bool ZfwEntered;
    double ZfwEntry;
    bool ZfwCgEntered;
    double ZfwCgEntry;
    bool BlockEntered;
    double BlockEntry;
    bool TripWindEntered;
    double TripWind;
    // 50-51 DIR TO
    int32_t DirToRadialIn;
    int32_t DirToRadialOut;
    bool DirectToUpdate;
    bool DirToState;
    char DirToText[kFmcTextSize];
    // 52 data pages
    char DataIdent[kFmcTextSize];
    char DataTypeText[2][kFmcTextSize];
    int32_t DataInts[4];
    double DataValues[6];
    // 53-55
    int32_t FplnLineIndex;
    int32_t LatRevWaypoint;
    int32_t VertRevWaypoint;
    // 56
    FmcRoutePageRecord RoutePageTable[kFmcRouteSlots];
    // 57-58
    FmcTextEntry FltPlanSaveName;
    char FltPlanSaveText[kFmcTextSize];
    int32_t FltPlanSaveState;
    int32_t IrsPageState;
    // 59 DEPARTURES
    char DepartureRunwayList[8][7];
    int32_t DepartureSelection;
    bool DepartureExists;
    char DepartureRunway[7];
    char DepartureSid[7];
    char DepartureStar[7];
    char DepartureTransition[7];
    // 60-62 arrival
    char ArrivalLists[8][7];
    int32_t ArrivalSelection[4];
    bool ArrivalFlags[4];
    int32_t ApproachTypeU;
    int32_t ApproachTypeS;
    bool ArrivalExists;
    char ArrivalRunway[7];
    char ArrivalStar[7];
    char ArrivalSid[7];
    char ArrivalVia[7];
    char ArrivalTransition[7];
    double GlidePathAngle; // degrees, of the inserted approach; 0 none
    // 63-65 winds: climb, cruise, descent, history
    FmcWindEntry ClimbWinds[kFmcWindEntries];
    FmcWindEntry CruiseWinds[kFmcWindEntries];
    FmcWindEntry DescentWinds[kFmcWindEntries];
    FmcWindEntry HistoryWinds[kFmcWindEntries];
    int32_t ClimbWindCount;
    int32_t CruiseWindCount;
    int32_t DescentWindCount;
    int32_t WindChangeCount; // one more on every wind insertion
    int32_t WindState[2];
    // 66-70 radio
    bool AirwayPending;
    int32_t VorSelectedLeft;
    int32_t VorSelectedRight;
    FmcRadioEntry Radio[4]; // VOR 1, VOR 2, ADF 1, ADF 2
    FmcIlsEntry Ils;
    FmcSecondIlsEntry SecondIls;
    // 71-74 page states
    char AirwaysRows[10][kFmcTextSize];
    char FixInfoRef[2][kFmcTextSize];
    double FixInfoValues[2][8];
    int32_t FixInfoInts[2][4];
    double VertRevValues[4];
    bool VertRevFlags[4];
    double StepValues[2];
    bool StepFlags[2];
    int32_t StepInts[2];
    FmcStepEntry Steps[4];
    double FinalCruiseAltitude; // m, the altitude of the last valid step; 0 none
    FmcCruiseMachEntry CruiseMachSegment;
    // 75-81
    int32_t CrossingPointCount;
    int32_t CrossingPointInt;
    int32_t NewDestInserted[2]; // per side: a NEW DEST inserted from that side
    bool NewDestinationFlag;
    bool NewDestFlag2;
    double NewDestValues[2];
    FmcAlternateData Alternate;
    bool EtpFlags[2];
    char EtpReference[2][10];
    double EtpValues[6];
    int32_t EtpInts[4];
    bool EtpRemovedByCut; // the ETP was cut out of the plan: stop recomputing it
    bool EtpSuppress;     // no refresh at every cycle end
    bool OffsetActive;
    bool OffsetFlags[2];
    char OffsetText[kFmcTextSize];
    double OffsetDistance; // m
    bool RtaFlags[4];
    int32_t RtaInts[4];
    int32_t TakeOffTime; // s, UTC of the day; 0 none
    double RtaValues[4];
    RtaRecord Rta;
    double RequiredAccuracy;
    double EstimatedAccuracy;
    bool RequiredAccuracyEntered;
    char AccuracyText[5];
    // 82
    FmcSlotRange SlotRanges[kSlotRangeCount];
    // 83-89
    FmcType1Request Type1Requests[2];
    bool LateralDiscontinuityAhead;
    bool StepDeleted;
    bool TakeOffPageFlag;
    bool ApproachPageFlag;
    double TimeToTo;              // s
    double TransitionAltitude;    // m
    double TransitionLevel;       // m
    double RouteDistance;         // m
    double DistanceToDestination; // m
    // 90-92 report
    double ReportCruiseAltitude; // m, at the last sequenced waypoint
    double ReportValues[3];
    int32_t ReportInts[2];
    int32_t ReportCount;
    FmcReportEntry ReportEntries[kFmcRouteSlots];
    int32_t SequencePredCounter;
    bool SequencePredArmed;
    bool SequencePredRequest;
    // 93-94
    bool SuppressCheckGw;
    int32_t OptimumFlightLevel; // hundreds of feet
    int32_t MaxFlightLevel;
    double EfobAtDestination; // kg
    // 95-99 speeds, m/s
    double TakeOffSpeeds[3]; // F, S, green dot
    double ApproachSpeeds[3];
    double GoAroundSpeeds[3];
    double DisplayFuelOnBoard;     // kg
    double DisplayGrossWeight;     // kg
    double DisplayCentreOfGravity; // percent
    double ThrRedAltitudeInUse;    // m
    double AccAltitudeInUse;       // m
    double Vapp;
    double Vls;
    double VappConf3;
    double VappConfFull;
    bool VappEntered;
    double ClimbSpeedLimitSpeed;
    double ClimbSpeedLimitAltitude;
    double DescentSpeedLimitSpeed;
    double DescentSpeedLimitAltitude;
    // 100-110 fuel, kg
    double FuelOnBoard;
    double FuelInputCopy;
    double TaxiFuel;
    double TripFuel;
    double TripAccumulator;
    double RouteReserve;
    double RouteReservePercent;
    double AlternateFuel;
    bool AlternateFuelEntered;
    int32_t AlternateTime; // HHMM
    bool AlternateFlag;
    double ExtraFuel;
    int32_t ExtraTime; // HHMM
    double BlockFuel;
    double FinalReserve;
    bool FinalEnteredAsFuel;
    int32_t FinalTime; // HHMM
    bool FinalEnteredAsTime;
    double PlannedBlockFuel;
    double FuelAtHoldExit;
    int32_t TimeToExit;    // s
    int32_t TripTime;      // HHMM
    int32_t PlanningState; // 0 idle, 1 start, 2 planning, 3 done, 4 failed
    int32_t PlanningWaypointIndex;
    int32_t PlanningWaypointCount;
    int32_t PlanningHoldCounter;
    int32_t PlanningPasses;
    bool FuelPlanningActive;
    bool RouteReserveIsPercent;
    // 111-118 weights
    double Zfw;   // kg
    double ZfwCg; // percent
    double TakeOffWeight;
    double LandingWeight;
    double GrossWeight;
    bool GrossWeightEntered;
    double CentreOfGravity;
    bool CentreOfGravityEntered;
    double VdevRate; // m/s
    double Vdev;     // m
    bool DescentMonitorValid;
    // The managed speeds of each phase, by ManagedSpeedIndex.
    double ClimbPredictions[6];
    double CruisePredictions[6];
    double DescentPredictions[6];
    double TopOfClimbValue;
    double DescentValues[4];
    int32_t DescentInts[2];
    float DescentInterceptLongitude; // -181 none
    float DescentInterceptLatitude;  // -91 none
    double GreenDotTas;
    double GreenDotMach;
    double GreenDotCas;
    bool PredictionsUnavailable;
    // 119
    FmsInputBlock FmsInputs;
    // 120-124
    bool AtNextWaypoint;
    bool ClearHeld[2];
    bool ClearToScratchpad[2];
    bool SequencedTod;
    bool SequencedIlsDecel;
    bool ScreenFlag[2];
    // 125
    SettingsFileClass* TraceFile; // debug output; nothing sets it in a run
    FmcHelpBuffer* HelpBuffer;    // owned by the trainer
    // 126-141
    bool SequencedEndRunway;
    bool SequencedLoc;
    int32_t OwnerWindow;
    bool NearTo;
    bool ActivateApproachRequest;
    char Scratchpad[kFmcTextSize];
    double SteeringCourse; // degrees
    double SteeringDeviation;
    bool InHold;
    bool HoldExitRequested;
    bool HoldFlags[4];
    int32_t HoldState;
    double HoldValues[4];
    double TrackRaw;     // degrees, the IRS track as read
    double TrackHeading; // degrees, the IRS track in reference
    double Track;        // degrees, wrapped 0..360
    double ElapsedTime;  // s
    char DepartureRunwayIdent[kFmcTextSize];
    double DepartureRunwayValue;
    bool DepartureRunwayValid;
    bool InitAFlags[4]; // re-initialise request per side (INIT A raises it), then per side the F-PLN new-plan flag
    bool SecondaryFlag;
    double ArrivalValue;
    bool FuelPredictionRequest;
    int32_t CruiseTemperatureWord;
    bool FixInfoFlags[4];
    int32_t FixInfoResults[4];
    int32_t ToWaypointId;
    // Procedure picks per list kind and the names each kind's list holds.
    ProcedureSelection ProcedureBlocks[kProcedureKinds];
    char ProcedureNames[kProcedureKinds][kProcedureNamesSize];
    char CrossingEntryText[5];  // first field of the last crossing-point entry
    char NavDataBasePeriod[17]; // the active period A/C STATUS shows; the flight reports print it as CYCLE
    PerfPageData PerfPages;
    FmcLatRevData LatRev; // the lateral-revision pages' records
};

// Clears a record as the computer's (re)initialisation does: everything zero,
// then the six take-off and go-around altitudes at 1500 ft.
inline void ResetFmcSharedData(FmcSharedData& data)
{
    data = FmcSharedData{};
    data.GaThrRedAltitude = kFmcDefaultAltitude;
    data.GaAccAltitude = kFmcDefaultAltitude;
    data.GaEoAccAltitude = kFmcDefaultAltitude;
    data.ThrRedAltitude = kFmcDefaultAltitude;
    data.AccAltitude = kFmcDefaultAltitude;
    data.EoAccAltitude = kFmcDefaultAltitude;
}

inline void ResetRoutePerfInterface(RoutePerfInterface& data)
{
    data = RoutePerfInterface{};
}
