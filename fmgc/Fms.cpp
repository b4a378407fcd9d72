/*
 * Runs the FMS box once per frame between the signal buses and the shared simulation block. Update
 * first gathers IRS, air data, weight and autoflight state into the FmsInputs record, and the
 * later steps work from that record and from members filled along with it, so the gathering has to
 * come first. CG transfer, radio tuning, course and deviation, and the discretes follow, writing
 * to the shared block or to bus 2. The radio search is spread over ten frames, counted by m_slot.
 * Power is judged last: it decides whether the box is marked alive on bus 2 and whether the CG
 * latches survive, and the inputs show it one frame later.
 */
#include "fmgc/Fms.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "foundation/ViewInitialise.h"
#include "navdb/NavFcns.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/McduFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% ZelkP0001_02_Fms Zelk_P_0001_02 Fms.cpp $Revision: 1.9 $",
                      .headerIdent = "%Z% ZelkP0001_02_Fms Zelk_P_0001_02 Fms.h $Revision: 1.9 $",
                      .slot = 25,
                      .tableName = "FMS",
                      .tableVersion = "1.9",
                      .tableDescription = "FM equipment"};

constexpr const char* kVersion = "Zelk-P-0001-02-7039_FMS:: $Revision: 1.9 $";
constexpr int kModelTableSlot = 27;
constexpr int kOutputSignals[] = {76, 77, 78, 79, 87, 80, 81};
constexpr int kFirstTargetSignal = 76; // the four targets, 76 to 79
constexpr int kCourseSignal = 80;
constexpr int kDeviationSignal = 81;
// The IRSs answer at 4, 5 and 6: the loop index 0 to 2 is added to this and also passed on its
// own.
constexpr int kFirstIrsLri = 4;
constexpr int kIrsDiscretes = 30;
constexpr int kClockLri = 60;
constexpr int kEngineLri[2] = {54, 55};
// Beyond this yaw rate, either way, UpdateFmsInputs computes no new wind and the last one stays in
// the record.
constexpr double kMaxYawRate = 2.0;
// The A320 network's buses the two boxes and the MCDUs hang on.
constexpr uint32_t kFms1Bus = 3;
constexpr uint32_t kFms2Bus = 6;
constexpr double kClimbLatchAltitude = 6858.000000027432; // m, 22,500 ft
constexpr double kHighLatchAltitude = 7620.00000003048;   // m, 25,000 ft
constexpr double kDescentAltitude = 7467.600000029871;    // m, 24,500 ft
constexpr double kBelowPath = -167.64000000067057;        // m, 550 ft
constexpr double kBackOnPath = -22.86000000009144;        // m, 75 ft
// Each search box reaches from 0.05 to 1.5 degrees away from the aircraft, which leaves a strip
// 0.1 degree wide between neighbouring boxes.
constexpr double kBoxNear = 0.05;                         // degrees
constexpr double kBoxFar = 1.5;
// Frames a navaid stays tuned after its search result is gone. Twenty frames span two full search
// cycles of ten.
constexpr int kTuneHoldFrames = 20;

// A missing slot and a slot with status 0 count alike as no data. Call this before SlotValue or
// SlotInt, which read through the pointer unchecked.
bool SlotValid(const ArincSignalSlot* slot)
{
    return slot && slot->status != 0;
}

// The slot holds raw bytes, so the double is copied out; a pointer cast could break alignment and
// aliasing rules.
double SlotValue(const ArincSignalSlot* slot)
{
    double v = 0.0;
    std::memcpy(&v, slot->value, sizeof v);
    return v;
}

// The clock sends its time of day as a whole number of seconds, not as a double.
int32_t SlotInt(const ArincSignalSlot* slot)
{
    int32_t v = 0;
    std::memcpy(&v, slot->value, sizeof v);
    return v;
}

// A longitude past the date line becomes the edge value of the other side and the excess is
// dropped: 180.7 gives -179.999.
double WrapLongitude(double lon)
{
    if (lon > 179.999)
        return -179.999;
    if (lon < -179.999)
        return 179.999;
    return lon;
}
} // namespace

ZelkP0001_02_Fms::ZelkP0001_02_Fms(SimBlock* sim) : SimModel(sim, s_class)
{
    {
        ViewInitialise view;
        view.PostInitMessage(kVersion);
    }
    // Supplies 13, 14 and 15 count only outside the A320 family; Update reads the family's power
    // from the electrical bus records instead.
    for (int i = 0; i < 3; ++i)
        m_power[i].ConnectConsumer(sim, 13 + i, 0);
    // The entry must exist before the bus set-up below, since SetUpArincBus and OutputOnBus report
    // their errors through it.
    m_entry = std::make_unique<ZelkP0001_02_InitMessage>(sim, kModelTableSlot);
    m_entry->SetInitError("ZelkP0001_02_Fms::ZelkP0001_02_Fms", kVersion);
    m_bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3));
    m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1));
    m_bus2 = std::make_unique<ZelkP0001_02_ArincBus>(2, ZelkP0001_02_ArincBus::TableOf(sim, 2));
    SetUpArincBus();
    // Has to run while m_constructing is still true, because only then does it record which
    // targets bus 2 carries. UnpoweredClear then marks the box dead on the bus until the first
    // Update finds a supply.
    OutputOnBus();
    UnpoweredClear();
    m_constructing = false;
    m_climbLatch = m_aftRequest = m_highLatch = m_descentForward = m_cgAftLatch = m_forwardRequest = false;
    m_slot = 0;
    m_cursor = 0;
    m_results[0].Navaid = -1;
    m_results[1].Navaid = -1;
    SetAircraftType(8);
}

ZelkP0001_02_Fms::~ZelkP0001_02_Fms() = default;

// Codes 5 to 9 clear the family flag and 10 to 13 set it. Any other code leaves the flag as it
// was, so an unknown type keeps the current power wiring.
void ZelkP0001_02_Fms::SetAircraftType(int code)
{
    if (code >= 5 && code <= 9)
        m_a320Family = false;
    else if (code >= 10 && code <= 13)
        m_a320Family = true;
}

// Registers the box as source of its signals on bus 2. The first refusal ends the loop, so the
// error text kept is that of the first signal refused.
void ZelkP0001_02_Fms::SetUpArincBus()
{
    if (!m_bus2)
        return;
    for (int signal : kOutputSignals)
        if (!m_bus2->SetSource(signal, 0, kLri)) {
            m_entry->SetInitError("ZelkP0001_02_Fms::SetUpArincBus", m_bus2->GetErrorText());
            return;
        }
}

// Marks the box alive on bus 2 and sends the four targets as zero with status 1. The construction
// call offers all four and then notes which ones the bus carries; later calls skip the rest.
void ZelkP0001_02_Fms::OutputOnBus()
{
    if (!m_bus2)
        return;
    const double zero = 0.0;
    // Past construction a target this bus does not carry is not offered again:
    // the write could only fail, and its error text is read only while
    // constructing.
    auto offered = [&](int signal) { return m_constructing || m_targetCarried[signal - kFirstTargetSignal]; };
    // The test of m_constructing stands last on purpose: placed before the write, it would stop
    // the targets from being sent once construction is over.
    for (int signal : {76, 77, 78, 79})
        if (offered(signal) && !m_bus2->SetSignalValue(signal, &zero, ARINC_DOUBLE, kLri, 0) && m_constructing)
            m_entry->SetInitError("ZelkP0001_02_Fms::OutputOnBus", m_bus2->GetErrorText());
    for (int signal : {76, 77, 79, 78})
        if (offered(signal))
            m_bus2->SetSignalStatus(signal, 0, kLri, 1);
    m_bus2->SetLriStatus(1, kLri);
    if (m_constructing)
        for (int k = 0; k < 4; ++k)
            m_targetCarried[k] = m_bus2->IsSignalOnThisBus(kFirstTargetSignal + k);
}

// Besides the power loss path, this is the only way m_highLatch drops again; UpdateCgTransfer
// itself can only set it. The air data zeroed here is read afresh by the next UpdateFmsInputs.
void ZelkP0001_02_Fms::FlightEndClear()
{
    m_climbLatch = m_aftRequest = m_highLatch = m_descentForward = m_cgAftLatch = m_forwardRequest = false;
    m_standardAltitude = m_altitudeRate = m_centreOfGravity = m_weight = 0.0;
}

// Losing power costs the box its CG transfer memory as well as its bus status: a latch set at
// altitude must be earned again once power returns.
void ZelkP0001_02_Fms::UnpoweredClear()
{
    FlightEndClear();
    if (m_bus2)
        m_bus2->SetLriStatus(0, kLri);
    m_powerBytes[0] = 0;
    m_powerBytes[1] = 0;
}

// The order matters. UpdateFmsInputs fills the altitude, rate and CG that UpdateCgTransfer uses
// and the position that the search boxes are built around. CopyManualTuning comes before
// TuneRadios, which passes over a side that is tuned by hand.
void ZelkP0001_02_Fms::Update(double)
{
    UpdateFmsInputs();
    UpdateCgTransfer();
    CopyManualTuning();
    TuneRadios(m_slot);
    OutputCourseAndDeviation();
    WriteDiscretes();
    const double levers[2] = {m_sim->Get(ThrustLeverAngles[0]), m_sim->Get(ThrustLeverAngles[1])};
    // The levers stay in their detent while the autothrust flies idle thrust.
    const bool autothrustIdle = m_sim->Get(AthrActive) != 0 && m_sim->Get(IdleThrustWanted) != 0;
    // One lever below 1.0 is enough, so a single retarded lever already reports idle.
    m_sim->Record(FmsInputs).ThrustIdle = levers[0] < 1.0 || levers[1] < 1.0 || autothrustIdle;
    // The slot runs 0 to 9 and wraps: 0 builds the boxes, 1 to 4 look for VORs, 5 to 8 for NDBs,
    // and 9 searches nothing.
    m_slot = m_slot >= 9 ? 0 : m_slot + 1;

    if (m_a320Family) {
        m_fms1Powered = m_sim->Record(ElectricalBuses12[kFms1Bus]).powered != 0;
        m_fms2Powered = m_sim->Record(ElectricalBuses12[kFms2Bus]).powered != 0;
        m_eitherPowered = m_fms1Powered || m_fms2Powered;
        if (m_eitherPowered)
            OutputOnBus();
        else
            UnpoweredClear();
    } else {
        m_fms1Powered = m_power[0].IsPowered();
        m_fms2Powered = m_power[1].IsPowered();
        // The third supply alone keeps the box alive on the bus, while both power bytes stay 0
        // because neither side has its own supply.
        m_eitherPowered = m_fms1Powered || m_fms2Powered || m_power[2].IsPowered();
        if (m_eitherPowered)
            OutputOnBus();
        else
            UnpoweredClear();
    }
    m_powerBytes[0] = m_fms1Powered ? 1 : 0;
    m_powerBytes[1] = m_fms2Powered ? 1 : 0;
    // Runs on every frame of the Done phase, after the outputs are written, so no CG latch carries
    // over into the next flight.
    if (m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Done))
        FlightEndClear();
}

// A failed read gives 0.0, which the caller cannot tell from a true zero.
double ZelkP0001_02_Fms::ReadBus1(int signal) const
{
    double v = 0.0;
    return m_bus1->GetSignalValue(signal, &v, ARINC_DOUBLE) ? v : 0.0;
}

// Fills the FmsInputs record from the buses and the shared block. What happens to missing data
// differs by field: IRS speed and position keep their last value, headings and surfaces take an
// invalid marker, and most other bus readings become 0.
void ZelkP0001_02_Fms::UpdateFmsInputs()
{
    FmsInputBlock& in = m_sim->Record(FmsInputs);
    const bool trueReference = m_sim->Get(ReferenceSelectA320) != 0;
    in.TrueReference = trueReference ? 1 : 0;
    // Latitude and longitude are counted apart, so each mean uses just the IRSs that sent that
    // value. With 48.00 and 48.02 valid and the third missing, the mean is 48.01.
    double latSum = 0.0, lonSum = 0.0;
    int latCount = 0, lonCount = 0;
    for (int r = 0; r < 3; ++r) {
        FmsIrsInput& irs = in.Irs[r];
        const int lri = kFirstIrsLri + r;
        const bool lriValid = m_bus1->GetLriStatus(lri) != 0;
        irs.LriValid = lriValid;
        irs.InNavigation = lriValid && m_bus1->GetDiscrete(kIrsDiscretes, 3, lri, r);
        irs.Aligning = lriValid && m_bus1->GetDiscrete(kIrsDiscretes, 2, lri, r);
        const ArincSignalSlot* yaw = m_bus1->GetSignalSlot(lri, 26, r);
        m_yawRate = SlotValid(yaw) ? SlotValue(yaw) : 0.0;
        if (const ArincSignalSlot* gs = m_bus1->GetSignalSlot(lri, 23, r); SlotValid(gs))
            irs.GroundSpeed = static_cast<float>(SlotValue(gs));
        if (const ArincSignalSlot* lat = m_bus1->GetSignalSlot(lri, 17, r); SlotValid(lat)) {
            irs.Latitude = SlotValue(lat);
            latSum += irs.Latitude;
            ++latCount;
        }
        if (const ArincSignalSlot* lon = m_bus1->GetSignalSlot(lri, 18, r); SlotValid(lon)) {
            irs.Longitude = SlotValue(lon);
            lonSum += irs.Longitude;
            ++lonCount;
        }
        const ArincSignalSlot* track = m_bus1->GetSignalSlot(lri, 29, r);
        irs.TrackValid = SlotValid(track);
        // The raw track is kept for the wind. The second copy follows the crew's reference:
        // unchanged in true reference, otherwise with the magnetic variation added and the angle
        // normalised.
        if (irs.TrackValid) {
            m_irsTrack = SlotValue(track);
            irs.Track = static_cast<float>(m_irsTrack);
            irs.TrackInReference = static_cast<float>(
                trueReference ? m_irsTrack : NormaliseAngle180(m_sim->Get(MagneticVariation) + m_irsTrack));
        } else {
            irs.TrackInReference = kFmsInvalidHeading;
        }
        const ArincSignalSlot* heading = m_bus1->GetSignalSlot(lri, 20, r);
        irs.Heading = SlotValid(heading) ? static_cast<float>(SlotValue(heading)) : kFmsInvalidHeading;
    }
    // With no valid IRS the old mean stands, so the radio search goes on around the last known
    // position.
    if (latCount > 0)
        m_latitude = latSum / latCount;
    if (lonCount > 0)
        m_longitude = lonSum / lonCount;

    const ArincSignalSlot* clock = m_bus3->GetSignalSlot(kClockLri, 118, 0);
    in.ClockTime = SlotValid(clock) ? SlotInt(clock) : 0;
    in.PresentLatitude = m_sim->Get(Latitude);
    in.PresentLongitude = m_sim->Get(Longitude);
    in.CalibratedAirspeed = static_cast<float>(ReadBus1(44));
    in.GroundSpeed = static_cast<float>(ReadBus1(23));
    in.TrueAirspeed = static_cast<float>(ReadBus1(48));
    m_standardAltitude = ReadBus1(41);
    in.StandardAltitude = static_cast<float>(m_standardAltitude);
    m_altitudeRate = ReadBus1(47);
    in.VerticalSpeed = static_cast<float>(m_altitudeRate);
    // The first IRS with a usable heading wins. The comparison relies on the invalid marker being
    // larger than a real heading.
    in.Heading = kFmsInvalidHeading;
    for (const FmsIrsInput& irs : in.Irs)
        if (irs.Heading < kFmsInvalidHeading) {
            in.Heading = irs.Heading;
            break;
        }
    double value = 0.0;
    m_centreOfGravity = m_bus3->GetSignalValue(120, &value, ARINC_DOUBLE) ? value : 0.0;
    in.CentreOfGravity = m_centreOfGravity;
    m_weight = m_bus3->GetSignalValue(119, &value, ARINC_DOUBLE) ? value : 0.0;
    in.Weight = m_weight;
    in.PhaseOfFlight = m_sim->Get(FmgsPhase);
    in.OnGround = m_sim->Get(OnGroundLeft) != 0 || m_sim->Get(OnGroundRight) != 0;
    // TuneRadios runs later in the frame, so these are the navaids chosen one frame ago.
    in.AutoTunedNavaidLeft = m_autoTuned[0];
    in.AutoTunedNavaidRight = m_autoTuned[1];
    in.TuningInhibitLeft = 0;
    in.TuningInhibitRight = 0;

    // Wind, held while the aircraft turns.
    if (m_yawRate >= -kMaxYawRate && m_yawRate <= kMaxYawRate) {
        // The wind follows from two vectors of the first IRS with a valid track: ground speed
        // along the track and true airspeed along the heading. Without a valid track it is set to
        // zero, whereas a fast turn leaves the last wind in place.
        const FmsIrsInput* irs = nullptr;
        for (const FmsIrsInput& r : in.Irs)
            if (r.TrackValid) {
                irs = &r;
                break;
            }
        if (!irs) {
            in.WindSpeed = 0.0f;
            in.WindDirection = 0.0f;
        } else {
            PolarVectorRecord v{};
            v.magnitudeA = irs->GroundSpeed;
            v.magnitudeB = in.TrueAirspeed;
            v.directionB = irs->Heading;
            v.directionA = irs->Track;
            PolarVectorSum(&v);
            in.WindSpeed = static_cast<float>(v.resultMagnitude);
            in.WindDirection = static_cast<float>(NormaliseAngle360OrInvalid(v.resultDirection));
        }
    }
    in.OutsideAirTemperature = static_cast<float>(ReadBus1(46));
    in.TotalFuelQuantity = m_bus3->GetSignalValue(91, &value, ARINC_DOUBLE) ? static_cast<float>(value) : 0.0f;

    const double fcuAltitudeHundredsOfFeet = m_sim->Get(FcuAltitudeHundredsOfFeet);
    // Limited before the cast because converting a double outside the int16_t range is undefined.
    in.FcuAltitudeHundredsOfFeet = static_cast<int16_t>(LimitValue(-32768.0, fcuAltitudeHundredsOfFeet, 32767.0));
    in.FcuMach = static_cast<float>(m_sim->Get(FcuMachTarget));
    in.FcuSpeedMetresPerSecond = static_cast<float>(FcuSpeedTargetMetresPerSecond(*m_sim));
    const int32_t verticalMode = m_sim->Get(ActivePitchMode);
    in.ManagedProfile = verticalMode == 12;
    in.ManagedSpeed = m_sim->Get(FcuManagedSpeed);
    in.ClimbMode = in.ManagedProfile;
    in.DescentMode = in.ManagedProfile;
    in.Expedite = m_sim->Get(ExpediteShown);
    in.DescentModeActive = 0;
    in.VerticalMode = verticalMode;
    in.LateralMode = m_sim->Get(ActiveRollMode);

    // Both sensors must answer. With one missing the result is the invalid marker and not the
    // other sensor's reading, so 10 and 12 give 11, but 10 alone gives no angle.
    auto pair = [&](int a, int b) {
        double va = 0.0, vb = 0.0;
        const bool okA = m_bus3->GetSignalValue(a, &va, ARINC_DOUBLE);
        const bool okB = m_bus3->GetSignalValue(b, &vb, ARINC_DOUBLE);
        return okA && okB ? static_cast<float>((va + vb) / 2.0) : kFmsInvalidSurface;
    };
    in.FlapAngle = pair(51, 52);
    in.SlatAngle = pair(53, 54);

    // These bytes were set at the end of the previous Update, so a power change reaches the record
    // one frame late.
    in.Fms1Powered = m_powerBytes[0];
    in.Fms2Powered = m_powerBytes[1];
    in.Spare0 = 0;
    const uint8_t left = m_sim->Record(ElectricalBuses12[kFms1Bus]).powered;
    const uint8_t right = m_sim->Record(ElectricalBuses12[kFms2Bus]).powered;
    in.LeftMcduSupply = m_a320Family ? left : (m_power[0].IsPowered() ? 1 : 0);
    in.RightMcduSupply = m_a320Family ? right : (m_power[1].IsPowered() ? 1 : 0);
    // In the A320 family the display shares the left bus; elsewhere it has the third supply to
    // itself.
    in.McduDisplaySupply = m_a320Family ? left : (m_power[2].IsPowered() ? 1 : 0);

    // An engine without valid data adds nothing, so the sum then covers the other engine alone.
    float flow = 0.0f;
    for (int e = 0; e < 2; ++e)
        if (const ArincSignalSlot* s = m_bus3->GetSignalSlot(kEngineLri[e], 63, e); SlotValid(s))
            flow += static_cast<float>(SlotValue(s));
    in.FuelFlow = flow;
    in.Altitude = static_cast<float>(ReadBus1(40));
    // True only when the two engines differ; both stopped gives false, as on the ground before
    // start.
    in.OneEngineOut = (m_sim->Get(Engine1Running) != 0) != (m_sim->Get(Engine2Running) != 0);
}

// Decides whether fuel should move aft or forward to bring the CG towards 35 % MAC. The latches
// give each request separate on and off limits, so small changes of CG or altitude don't toggle
// it. Forward wins when both apply.
void ZelkP0001_02_Fms::UpdateCgTransfer()
{
    const double d = m_centreOfGravity - 35.0;
    const FmsInputBlock& in = m_sim->Record(FmsInputs);
    // Clean means airborne with the flaps in. The lower limit keeps a reading of -90 or less from
    // passing as retracted flaps.
    const bool clean = !in.OnGround && in.FlapAngle > -90.0f && in.FlapAngle < 0.1f;
    const double a = m_standardAltitude;
    const double v = m_altitudeRate;
    // Set by climbing through 22,500 ft and kept in level flight after that, until a forward
    // request clears it.
    m_climbLatch = (a > kClimbLatchAltitude && v > 0.0) || m_climbLatch;
    // The aft request starts below 34.5 and ends above 34.9; between the two it keeps its state. A
    // CG of 34.4 starts it, 34.7 keeps it and 34.95 ends it.
    if (d < -0.5)
        m_aftRequest = clean && m_climbLatch;
    else if (d > -0.1)
        m_aftRequest = false;
    m_highLatch = a > kHighLatchAltitude || m_highLatch;
    // Not a true latch: it is worked out afresh each frame and drops as soon as the descent stops.
    // It needs an earlier passage above 25,000 ft, so a low flight never triggers it.
    m_descentForward = a < kDescentAltitude && v < 0.0 && m_highLatch;
    // Set above 35.01 and held down to 34.52, again only after 25,000 ft has been exceeded.
    m_cgAftLatch = (d > 0.01 || m_cgAftLatch) && d >= -0.48 && m_highLatch;
    const bool ilsAhead = m_sim->Get(FmsApproachWords[0]) != 0;
    m_forwardRequest = m_descentForward || ilsAhead || m_cgAftLatch;
    // Clearing the climb latch keeps an aft request from starting right after the forward one
    // ends, unless the aircraft is climbing above 22,500 ft again.
    if (m_forwardRequest)
        m_climbLatch = false;
    uint8_t aft = 0, forward = 0;
    if (m_forwardRequest)
        forward = 1;
    else if (m_aftRequest)
        aft = 1;
    m_sim->Set(FmsCgTransfer[0], uint8_t{a > kClimbLatchAltitude ? uint8_t{1} : uint8_t{0}});
    m_sim->Set(FmsCgTransfer[1], aft);
    m_sim->Set(FmsCgTransfer[2], forward);
}

// Copies the navaids of a side tuned by hand. A side that isn't is left for TuneRadios, which
// clears its Manual flag; the ILS fields are written either way.
void ZelkP0001_02_Fms::CopyManualTuning()
{
    for (uint32_t side = 0; side < 2; ++side) {
        FmsRadioTuning& r = m_sim->Record(FmsRadioTuningRecords[side]);
        const uint8_t manual = m_sim->Get(FmsManualTuning[side]);
        if (manual) {
            r.Manual = manual;
            r.VorNavaid = m_sim->Get(FmsNavaidIndex[side]);
            r.AdfNavaid = m_sim->Get(FmsNavaidIndex[2 + side]);
        }
        r.IlsIndex = m_sim->Get(FmsIlsWords[0]);
        // A frequency-only ILS tuning reaches both receivers.
        r.FrequencyEntered = m_sim->Get(McduIlsFrequencyRequested);
        // Zero when no frequency was entered, so an old request cannot linger in the record.
        r.Frequency = r.FrequencyEntered ? m_sim->Get(McduIlsFrequencyRequest) : 0.0;
    }
}

// Lays four boxes diagonally around the averaged position. At 48 north, 11 east, box 0 spans
// latitudes 48.05 to 49.5 and longitudes 11.05 to 12.5. The latitude limit keeps an edge from
// passing a pole.
void ZelkP0001_02_Fms::BuildSearchBoxes()
{
    const double lat = m_latitude;
    const double lon = m_longitude;
    auto clampLat = [](double v) { return LimitValue(-89.999, v, 89.999); };
    const double north[2] = {clampLat(lat + kBoxFar), clampLat(lat - kBoxNear)};
    const double south[2] = {clampLat(lat + kBoxNear), clampLat(lat - kBoxFar)};
    const double east[2] = {WrapLongitude(lon + kBoxFar), WrapLongitude(lon - kBoxNear)};
    const double west[2] = {WrapLongitude(lon + kBoxNear), WrapLongitude(lon - kBoxFar)};
    // 0 north-east, 1 north-west, 2 south-east, 3 south-west.
    for (int box = 0; box < 4; ++box) {
        // Halving the number picks north or south and its remainder picks east or west: box 2
        // gives 1 and 0, hence south-east.
        const int ns = box / 2;
        const int ew = box % 2;
        m_boxes[box] = LatLonBox{north[ns], south[ns], west[ew], east[ew]};
    }
}

// Searches the index band between the box's north and south edges. On a miss navaid keeps the
// caller's value, so the return value must be checked.
bool ZelkP0001_02_Fms::SearchBox(int box, bool vor, int& navaid)
{
    const LatLonBox& b = m_boxes[box];
    const int start = m_navAids.GetBandStart(b.north);
    // The band end is exclusive, while the search takes the last index itself.
    const int last = m_navAids.GetBandEnd(b.south) - 1;
    const int found = vor ? m_navAids.FirstVorInBox(b, start, last) : m_navAids.FirstNdbInBox(b, start, last);
    if (found < 0)
        return false;
    navaid = found;
    return true;
}

// Looks into one box per frame for the result the cursor points at. A hit moves the cursor on; a
// miss leaves it, so the next slot tries another box for the same result. Once both results are
// found the remaining slots do nothing, which is why NDBs fill only what the VORs left open.
void ZelkP0001_02_Fms::SearchStep(int first, int second, bool vor)
{
    if (m_cursor < 0)
        m_cursor = 0;
    if (m_cursor > 1)
        return;
    const int box = m_cursor == 0 ? first : second;
    int navaid = -1;
    SearchResult& result = m_results[m_cursor];
    if (SearchBox(box, vor, navaid)) {
        result = SearchResult{vor, navaid};
        ++m_cursor;
    } else {
        // Only the index is dropped. Vor stays, so a navaid still in its hold time keeps going to
        // the right receiver.
        result.Navaid = -1;
    }
}

// Runs one search step, then applies the hold and writes the records of the sides not tuned by
// hand.
void ZelkP0001_02_Fms::TuneRadios(int slot)
{
    // The column is the cursor. If slot 1 finds a VOR in box 0, slot 2 looks for the second one in
    // box 2; if slot 1 finds none, slot 2 tries box 1 for the first.
    static constexpr int kPairs[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    if (slot == 0) {
        m_cursor = 0;
        BuildSearchBoxes();
    } else if (slot >= 1 && slot <= 4) {
        SearchStep(kPairs[slot - 1][0], kPairs[slot - 1][1], true);
    } else if (slot >= 5 && slot <= 8) {
        SearchStep(kPairs[slot - 5][0], kPairs[slot - 5][1], false);
    }
    for (int s = 0; s < 2; ++s) {
        // The hold bridges the gaps between passes. An NDB found in slot 7 loses its result in
        // slot 1 of the next cycle, when the VOR search misses, and regains it in slot 7; the
        // countdown only falls to 14 meanwhile. With no new hit the navaid is dropped on the 21st
        // frame.
        --m_holdCountdown[s];
        if (m_results[s].Navaid >= 0) {
            m_autoTuned[s] = m_results[s].Navaid;
            m_holdCountdown[s] = kTuneHoldFrames;
        }
        if (m_holdCountdown[s] < 0)
            m_autoTuned[s] = -1;
    }
    const FmsInputBlock& in = m_sim->Record(FmsInputs);
    const uint8_t inhibit[2] = {in.TuningInhibitLeft, in.TuningInhibitRight};
    for (uint32_t s = 0; s < 2; ++s) {
        if (inhibit[s])
            continue;
        FmsRadioTuning& r = m_sim->Record(FmsRadioTuningRecords[s]);
        // CopyManualTuning has already filled this side, and writing here would replace the crew's
        // choice.
        if (m_sim->Get(FmsManualTuning[s]))
            continue;
        r.Manual = 0;
        if (m_results[s].Vor) {
            r.VorNavaid = m_autoTuned[s];
            r.AdfNavaid = -1;
        } else {
            r.VorNavaid = -1;
            r.AdfNavaid = m_autoTuned[s];
        }
    }
}

// Publishes course and deviation on bus 2 and in the shared block. Without valid navigation both
// are zero and their bus status is 0, so readers can tell that from a true zero deviation.
void ZelkP0001_02_Fms::OutputCourseAndDeviation()
{
    const bool valid = m_sim->Get(FmsNavValid) != 0;
    double course = 0.0;
    double deviation = 0.0;
    if (valid) {
        course = m_sim->Get(FmsSteeringCourse);
        if (m_sim->Get(FmsDeviationEnabled)) {
            const LonLatPosition p{m_sim->Get(Longitude), m_sim->Get(Latitude), 0.0};
            const LonLatPosition r{m_sim->Get(FmsReferenceLongitude), m_sim->Get(FmsReferenceLatitude), 0.0};
            const double bearing = GreatCircleBetween(&p, &r, 1) * kDegreesPerRadian;
            const double d = FoldedAngleDifference(course, bearing);
            // Softens the deviation close to the reference point, where the bearing swings
            // quickly. With a 4 degree difference, a distance of 1000 gives a factor of 0.5 and a
            // deviation of 2; below 500 the factor stays at 0.25, and from 2000 up at 1.
            const double scale = LimitValue(0.25, std::fabs(GreatCircleDistance(&p, &r)) / 2000.0, 1.0);
            deviation = d * scale;
        }
    }
    const uint8_t status = valid ? 1 : 0;
    m_bus2->SetSignalValue(kCourseSignal, &course, ARINC_DOUBLE, kLri, 0);
    m_bus2->SetSignalValue(kDeviationSignal, &deviation, ARINC_DOUBLE, kLri, 0);
    m_bus2->SetSignalStatus(kCourseSignal, 0, kLri, status);
    m_bus2->SetSignalStatus(kDeviationSignal, 0, kLri, status);
    m_sim->Set(FmsCourse, course);
    m_sim->Set(FmsDeviation, deviation);
}

void ZelkP0001_02_Fms::WriteDiscretes()
{
    for (uint32_t i = 0; i < 3; ++i)
        m_sim->Set(FmSpeeds[i], static_cast<double>(m_sim->Get(FmsTakeOffSpeeds[i])));
    m_sim->Set(FmsDiscretes[0], m_sim->Get(FmsDirectTo));
    // Descent discrete: in DESCENT, held in a hold, else from the vertical path.
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    bool descent = false;
    // A hold reports descent without touching the latch, so the path logic resumes with its former
    // state afterwards.
    if (phase == FmgsPof::Descent && m_sim->Get(FmsInHold)) {
        descent = true;
    } else if (phase == FmgsPof::Descent && m_sim->Get(FmsVdevValid)) {
        const float vdev = m_sim->Get(FmsVdev);
        // Two limits keep the discrete steady: -600 ft sets it, -200 ft keeps it and -50 ft clears
        // it.
        if (vdev < kBelowPath)
            m_descentLatch = true;
        else if (vdev > kBackOnPath)
            m_descentLatch = false;
        descent = m_descentLatch;
    } else {
        // Leaving the descent or losing the path value clears the latch, so the next descent
        // starts without it.
        m_descentLatch = false;
    }
    m_sim->Set(FmsDiscretes[1], uint8_t{descent ? uint8_t{1} : uint8_t{0}});
    m_sim->Set(FmsDiscretes[2], m_sim->Get(FmsApproachWords[3]));
    m_sim->Set(FmsDiscretes[3], m_sim->Get(FmsApproachWords[1]));
    const bool present = m_sim->Get(FmsApproachWords[2]) != 0 && phase == FmgsPof::Approach;
    m_sim->Set(FmsDiscretes[4], uint8_t{present ? uint8_t{1} : uint8_t{0}});
    for (uint32_t i = 0; i < 3; ++i)
        m_sim->Set(FmsGreenDotCopies[i], m_sim->Get(FmsGreenDotSpeeds[i]));
}
