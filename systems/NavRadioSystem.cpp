/*
 * Runs the VOR, ADF and ILS receivers of both sides and publishes what they give in one output
 * record. A pass reads bus power, tunes the receivers, then fills needle, VOR, ILS, marker and
 * frequency outputs; later steps read what earlier ones stored, so the order counts. Each side's
 * VOR and ADF follow its own back-up panel or the FMS tuning record, while one panel in back-up
 * moves the ILS of both sides to panel tuning. Both ILS receivers write the same shared ILS block,
 * side 1 last, so values needed per side are also kept in members.
 */
#include "systems/NavRadioSystem.h"

#include <cmath>
#include <cstring>

#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/CockpitFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"

namespace {
// Runs while frozen: the debug page and the first clearing of the output
// come before the freeze test.
SimModelClass s_class{.ident = "%Z% CNavRadioSystem Zelk_P_0002_90 NavRadioSystem.cpp $Revision: 1.4 $",
                      .headerIdent = "%Z% CNavRadioSystem Zelk_P_0002_90 NavRadioSystem.h $Revision: 1.4 $",
                      .slot = 30,
                      .tableName = "CNavRadioSystem",
                      .tableVersion = "$Revision: 1.4 $",
                      .tableDescription = "Multiple A/C Fit",
                      .honoursFreeze = false};

constexpr int kSlot = 30;
constexpr int kConsumers[2] = {68, 69};
constexpr int kDefaultAircraftType = 8;
constexpr int kPanelIlsMode = 7;
constexpr double kNearAirportRange = 60000.0; // m

// INOP entries: ILS and GPS per side.
constexpr int kInopIls1 = 83773361, kInopGps1 = 13773361;
constexpr int kInopIls2 = 83773362, kInopGps2 = 23773361;

// Copies at most N - 1 characters and fills the rest with zeros, so the result is terminated and
// no old characters stay behind a shorter ident. A null source gives an empty text. With a 5-byte
// target, "ABCDE" becomes "ABCD".
template <size_t N> void CopyIdent(char (&to)[N], const char* from)
{
    size_t i = 0;
    for (; i + 1 < N && from && from[i]; ++i)
        to[i] = from[i];
    for (; i < N; ++i)
        to[i] = '\0';
}

// The record number indexes a different table for each fit, so the same number need not mean the
// same bus in both. Callers choose the number to suit the fit they pass.
bool Powered(SimBlock* sim, bool a320, uint32_t record)
{
    return (a320 ? sim->Record(ElectricalBuses12[record]).powered : sim->Record(ElectricalBuses10[record]).powered) !=
           0;
}

// A course word from outside, as a course of 0..359 degrees.
int CourseOf(int32_t value)
{
    // The remainder of a negative number is negative in C++, hence the added 360 and the second
    // remainder: -10 gives -10, then 350, and stays 350; 725 gives 5, then 365, then 5. 360 comes
    // out as 0.
    return static_cast<int>((static_cast<int64_t>(value) % 360 + 360) % 360);
}

// Needle source from a pair of ADF and VOR selections: 0 ADF, 1 VOR, 4 none.
int32_t NeedleSource(uint8_t adf, uint8_t vor)
{
    // Both selected is treated like none selected: the needle has no single source to show.
    if ((adf != 0) == (vor != 0))
        return 4;
    return adf != 0 ? 0 : 1;
}
} // namespace

// The default type 8 selects the generic fit, so bus and EFIS panel lookups have a defined table
// before anyone sets a type. Only the two ILS receivers are switched to ILS mode; the VOR and ADF
// ones keep the navaid mode they start in.
CNavRadioSystem::CNavRadioSystem(SimBlock* sim) : SimModel(sim, s_class)
{
    for (int side = 0; side < 2; ++side)
        m_power[side].ConnectConsumer(m_sim, kConsumers[side]);
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(m_sim, kSlot);
    Rx(0, kIls).SetIlsMode();
    Rx(1, kIls).SetIlsMode();
    SetAircraftType(kDefaultAircraftType);
    m_inop = std::make_unique<InopSystem>(m_sim);
    DataScreenPageSetup setup{30, 6, "NAV RADIO", m_sim};
    m_debugPage.Initialise(setup);
}

// Releases the two helpers in the reverse order of their creation, while the other members still
// exist.
CNavRadioSystem::~CNavRadioSystem()
{
    m_inop.reset();
    m_initMessage.reset();
}

// Types 7 to 9 use the generic tables and 10 to 13 the A320 ones. Any other number is ignored, and
// the previous type and fit stay in force together.
void CNavRadioSystem::SetAircraftType(int type)
{
    if (type >= 7 && type <= 9)
        m_a320Fit = false;
    else if (type >= 10 && type <= 13)
        m_a320Fit = true;
    else
        return;
    m_aircraftType = type;
}

// Any side other than 0 is read as side 1, so the index stays within the two records.
const EfisPanelOutputRecord* CNavRadioSystem::EfisPanel(int side) const
{
    const uint32_t s = side == 0 ? 0 : 1;
    return m_a320Fit ? &m_sim->Record(EfisPanelOutputA320[s]) : &m_sim->Record(EfisPanelOutputFit7[s]);
}

// Fills only what all receivers share in a pass. Power and station index stay 0 here, so each
// caller sets both on its own copy before tuning.
NavTuneRequest CNavRadioSystem::BaseRequest(double dt) const
{
    NavTuneRequest r;
    r.stepTime = dt;
    r.altitude = m_sim->Get(Altitude);
    r.latitude = m_sim->Get(Latitude);
    r.longitude = m_sim->Get(Longitude);
    return r;
}

void CNavRadioSystem::Update(double dt)
{
    WriteDebugPage();
    NavRadioOutputRecord& out = m_sim->Record(NavRadioOutput);
    // Done once only: clearing on later passes would wipe values that are meant to stand, such as
    // the ILS block while no ILS receiver is powered.
    if (!m_initialised) {
        out = NavRadioOutputRecord{};
        m_initialised = true;
    }
    if (m_sim->Get(FreezeByte) != 0)
        return;

    UpdatePower();
    const NavTuneRequest base = BaseRequest(dt);
    // Worked out afresh on each pass, so leaving back-up on both panels returns the ILS to FMS
    // tuning at once. With only the left panel in back-up, the right VOR and ADF still follow the
    // FMS record, but both ILS receivers follow the panel.
    m_inBackup = false;
    for (int side = 0; side < 2; ++side) {
        const RmpNavRecord& panel = m_sim->Record(RmpNavBackup[static_cast<uint32_t>(side)]);
        if (panel.backup != 0) {
            TuneFromPanel(side, base);
            m_inBackup = true;
            m_vorCourse[side] = CourseOf(panel.vorCourse);
        } else {
            TuneFromRecord(side, base);
            m_vorCourse[side] = CourseOf(m_sim->Get(NavSelectedVorCourse[static_cast<uint32_t>(side)]));
        }
    }
    if (m_inBackup) {
        TuneIlsFromPanel(base);
    } else {
        for (int side = 0; side < 2; ++side) {
            const FmsRadioTuning& record = m_sim->Record(FmsRadioTuningRecords[static_cast<uint32_t>(side)]);
            NavTuneRequest r = base;
            r.powered = m_ilsPowered[side] ? 1 : 0;
            // An entered frequency takes precedence over the record's index and is searched again
            // on each pass, so the station found can change as the aircraft moves and the
            // near-airport list changes.
            r.stationIndex = record.FrequencyEntered ? FindIlsByFrequency(record.Frequency, side) : record.IlsIndex;
            m_ilsIndexFms = r.stationIndex;
            Rx(side, kIls).Tune(r);
        }
    }

    UpdateNeedles(out);
    // Both sides have to be tuned by now. With both ILS receivers powered, side 1 overwrites what
    // side 0 put in the shared block; with only side 0 powered, its values remain.
    for (int side = 0; side < 2; ++side) {
        UpdateVorData(side, out);
        ProcessIls(side, out);
    }
    // With neither ILS receiver powered the shared data is the last one's,
    // and no receiver is tuned.
    if (!m_ilsPowered[0] && !m_ilsPowered[1])
        out.ils.tuned = 0;
    // Has to follow both ProcessIls calls, since it copies the finished shared block into each
    // side's record.
    UpdateSideIlsData(out);
    for (uint32_t side = 0; side < 2; ++side) {
        out.tuningManual[side] = m_sim->Record(FmsRadioTuningRecords[side]).Manual;
        out.powered[side][0] = m_adfPowered[side] ? 1 : 0;
        out.powered[side][1] = m_vorPowered[side] ? 1 : 0;
        out.powered[side][2] = m_ilsPowered[side] ? 1 : 0;
    }
    UpdateMarkers(out);
    UpdateInop();
    UpdateFrequencies(out);
}

void CNavRadioSystem::UpdatePower()
{
    // The A320 feeds side 1 from buses 4 (VOR, ILS) and 7 (ADF) and side 2
    // from bus 1; the generic table uses 4, 4 and 1.
    m_vorPowered[0] = m_ilsPowered[0] = Powered(m_sim, m_a320Fit, 4);
    m_adfPowered[0] = Powered(m_sim, m_a320Fit, m_a320Fit ? 7 : 4);
    m_vorPowered[1] = m_ilsPowered[1] = m_adfPowered[1] = Powered(m_sim, m_a320Fit, 1);
}

// One request is reused for both receivers, with power and station replaced before each Tune. An
// unpowered receiver is still tuned, with powered at 0, so that it learns of the power loss.
void CNavRadioSystem::TuneFromRecord(int side, const NavTuneRequest& base)
{
    const FmsRadioTuning& record = m_sim->Record(FmsRadioTuningRecords[static_cast<uint32_t>(side)]);
    NavTuneRequest r = base;
    r.powered = m_vorPowered[side] ? 1 : 0;
    r.stationIndex = record.VorNavaid;
    Rx(side, kVor).Tune(r);
    r.powered = m_adfPowered[side] ? 1 : 0;
    r.stationIndex = record.AdfNavaid;
    Rx(side, kAdf).Tune(r);
}

// Tunes VOR and ADF by frequency. Both values are compared in hundredths: a VOR value of 11350
// stands for 113.50 MHz, and an ADF value of 3500 becomes 35000 for 350.00 kHz. An ADF value too
// large to multiply by ten in 32 bits becomes -1 and is then skipped like any negative value.
void CNavRadioSystem::TuneFromPanel(int side, const NavTuneRequest& base)
{
    const RmpNavRecord& panel = m_sim->Record(RmpNavBackup[static_cast<uint32_t>(side)]);
    struct Tuning {
        ReceiverKind kind;
        int type;
        int32_t value;
        bool powered;
    };
    // The ADF value is in tenths of kHz, the station's field in hundredths.
    const Tuning tunings[2] = {
        {kVor, NavRadio::kSearchVor, panel.vorFrequency, m_vorPowered[side]},
        {kAdf, NavRadio::kSearchNdb, panel.adfValue > INT32_MAX / 10 ? -1 : panel.adfValue * 10, m_adfPowered[side]}};
    for (const Tuning& t : tunings) {
        // No usable value: the receiver is not tuned in this pass and keeps its last state.
        if (t.value < 0)
            continue;
        NavRadio& rx = Rx(side, t.kind);
        // The search box lies round the aircraft, so the position has to be set before the search.
        rx.SetAircraftPosition(base.latitude, base.longitude);
        const int index = rx.FindStationByFrequency(t.type, t.value);
        // Without a match the search itself has already cleared the station to the dialled
        // frequency; a Tune call here would only pass on an index that names no station.
        if (index > 0) {
            NavTuneRequest r = base;
            r.powered = t.powered ? 1 : 0;
            r.stationIndex = index;
            rx.Tune(r);
        }
    }
}

// Chooses the panel that governs the ILS, then tunes both receivers to its frequency. The choice
// is kept between passes, so a panel that leaves its ILS mode goes on supplying frequency and
// course until the other one is chosen.
void CNavRadioSystem::TuneIlsFromPanel(const NavTuneRequest& base)
{
    const RmpNavRecord& left = m_sim->Record(RmpNavBackup[0]);
    const RmpNavRecord& right = m_sim->Record(RmpNavBackup[1]);
    // The left panel has priority: while its ilsSet is above 0 the right one is not looked at,
    // even if the left is in another mode. In that case the earlier choice stands.
    if (left.ilsSet > 0) {
        if (left.mode == kPanelIlsMode)
            m_ilsPanel = kIlsPanelLeft;
    } else if (right.ilsSet > 0 && right.mode == kPanelIlsMode) {
        m_ilsPanel = kIlsPanelRight;
    }
    const RmpNavRecord& panel = m_ilsPanel == kIlsPanelRight ? right : left;
    // Taken before the frequency test, so a course change takes effect even when the panel gives
    // no frequency.
    m_backupIlsCourse = panel.ilsCourse;
    if (panel.ilsFrequency < 0)
        return;
    // Hundredths of a MHz: 11030 becomes 110.30.
    const double frequency = panel.ilsFrequency / 100.0;
    // One search, made through the left receiver, serves both sides, so in back-up they share one
    // station.
    const int index = FindIlsByFrequency(frequency, 0);
    m_ilsIndexBackup = index;
    for (int side = 0; side < 2; ++side) {
        NavRadio& rx = Rx(side, kIls);
        if (index > 0) {
            NavTuneRequest r = base;
            r.powered = m_ilsPowered[side] ? 1 : 0;
            r.stationIndex = index;
            rx.Tune(r);
        } else {
            // No station found: both receivers are given the current position and cleared with the
            // dialled frequency, so the previous runway does not stay tuned.
            rx.SetAircraftPosition(base.latitude, base.longitude);
            rx.ClearIls(frequency);
        }
    }
}

// Tries the near airports in list order and takes the first runway that matches, so the order of
// the list decides between airports sharing a frequency. Offset localisers are tried only after
// all of these fail; their indices start at kOffsetIlsBase, which keeps them apart from runway
// indices.
int CNavRadioSystem::FindIlsByFrequency(double frequency, int side)
{
    NavRadio& rx = Rx(side, kIls);
    for (uint32_t k = 0; k < 10; ++k) {
        // The distance test below is a negated "less than", so a distance that is not a number
        // also rejects the entry.
        const NearAirportEntry& e = m_sim->Record(NearAirports[k]);
        // The list is outside input: an index the table does not hold names
        // no airport.
        if (!(e.distance < kNearAirportRange) || e.index < 0 || e.index >= m_airports.GetNumberOfAirports())
            continue;
        const char* ident = m_airports.GetAirportIdent(e.index);
        if (!ident)
            continue;
        // Four characters and the terminator, which is as much of the ident as the runway search
        // uses.
        char airport[5] = {};
        CopyIdent(airport, ident);
        const int runway = rx.FindRunwayByFrequency(airport, frequency);
        if (runway >= 0)
            return runway;
    }
    return m_offsetIls.FindByFrequency(m_sim->Get(Latitude), m_sim->Get(Longitude), frequency);
}

// Fills the data of two needles per side from the receiver each one is switched to. It reads the
// receivers as they were just tuned and changes none of them.
void CNavRadioSystem::UpdateNeedles(NavRadioOutputRecord& out)
{
    for (int side = 0; side < 2; ++side) {
        const EfisPanelOutputRecord* efis = EfisPanel(side);
        out.needleSources[side].needle1 = NeedleSource(efis->switch1Adf, efis->switch1Vor);
        out.needleSources[side].needle2 = NeedleSource(efis->switch2Adf, efis->switch2Vor);
        for (int needle = 0; needle < 2; ++needle) {
            const int32_t code = needle == 0 ? out.needleSources[side].needle1 : out.needleSources[side].needle2;
            NavNeedleData& data = out.needles[side][needle];
            // Only the range flag is cleared. Frequency, ident, bearing and the rest keep the
            // values of the last source, so a reader has to test inRange first.
            if (code == 4) {
                data.inRange = 0;
                continue;
            }
            if (code != 0 && code != 1)
                continue;
            const NavRadio& rx = Receiver(side, code == 0 ? kAdf : kVor);
            data.inRange = rx.IsInRange() ? 1 : 0;
            data.frequency = static_cast<float>(rx.GetFrequency());
            // Metres to hundredths of a nautical mile: 18520 m is 10 NM and gives 1000. An ADF
            // source gives 0, as an NDB has no DME.
            data.dme = DmeWord(rx.GetDmeDistance());
            CopyIdent(data.ident, rx.GetIdent());
            data.bearing = static_cast<float>(rx.GetBearing());
            data.stationIndex = rx.GetStationIndex();
        }
    }
}

// Uses the course Update stored for this side, already folded to 0..359, for the published course,
// the deviation and the TO flag, so the three agree.
void CNavRadioSystem::UpdateVorData(int side, NavRadioOutputRecord& out)
{
    NavRadio& rx = Rx(side, kVor);
    NavVorData& vor = out.vor[side];
    const int course = m_vorCourse[side];
    vor.course = static_cast<int16_t>(course);
    vor.deviation = static_cast<float>(rx.GetCourseDeviation(course));
    vor.inRange = rx.IsInRange() ? 1 : 0;
    vor.frequency = static_cast<float>(rx.GetFrequency());
    // A float field, but still in whole hundredths of a nautical mile, as in the needle data.
    vor.dme = static_cast<float>(DmeWord(rx.GetDmeDistance()));
    CopyIdent(vor.ident, rx.GetIdent());
    // TO while the bearing is less than 90 degrees from the course; exactly 90 counts as FROM. The
    // difference has to be normalised first: course 350 and bearing 20 differ by -330, which
    // becomes 30 and gives TO.
    vor.to = std::fabs(NormaliseAngle180(rx.GetBearing() - course)) < 90.0 ? 1 : 0;
}

// Turns one ILS receiver's state into the shared block and this side's members. An unpowered side
// returns at once and leaves both as they were, so anything reading the members has to check power
// as well.
void CNavRadioSystem::ProcessIls(int side, NavRadioOutputRecord& out)
{
    if (!m_ilsPowered[side])
        return;
    NavRadio& rx = Rx(side, kIls);
    const RunwayRecord& runway = rx.GetRunway();
    const double frequency = rx.GetFrequency();
    m_ilsIndex = rx.GetStationIndex();
    m_ilsInRange[side] = rx.IsInRange();
    // Valid needs a station, range and a real frequency; tuned, on the next line, drops the range
    // condition, so it can be set far from the runway.
    const bool valid = m_ilsIndex >= 1 && m_ilsInRange[side] && frequency > 1.0;
    m_ilsTuned = m_ilsIndex >= 1 && frequency > 1.0;

    // The course: the panel's in back-up, else the FM's; with neither the
    // tuned runway's own course, so the localiser still reads true.
    const double variation = m_sim->Get(MagneticVariation);
    int course = m_inBackup ? m_backupIlsCourse : m_sim->Get(NavSelectedIlsCourse);
    if (course > 360)
        course = 0; // not a course: none
    // Magnetic course plus variation gives the true course: 90 with a variation of 3 gives 93. The
    // sum may leave 0..360, for example 359 + 3 = 362, which the folded deviation allows for.
    double trueCourse = course + variation;
    // A course of 0 or less means none was selected; north has to be given as 360. The record's
    // course is used only if it lies in 0 up to, but not including, 360.
    if (course <= 0 && m_ilsTuned && runway.course >= 0.0 && runway.course < 360.0) {
        trueCourse = runway.course;
        // Back to magnetic for display: a true course of 2 with a variation of 3 gives -1,
        // normalised to 359.
        course = static_cast<int>(std::lround(NormaliseAngle360(trueCourse - variation)));
        // Zero would read as "no course", so a runway course that comes to 0 is published as 360.
        if (course == 0)
            course = 360;
    }
    m_ilsCourseBySide[side] = course;
    m_ilsTrueCourseBySide[side] = trueCourse;

    NavIlsData& ils = out.ils;
    ils.frequency = static_cast<float>(runway.ilsFrequency);
    if (m_inBackup) {
        // Back-up blanks the DME word and the ident only. The distance in dmeDistance is still
        // filled below, and the marker logic depends on it.
        ils.dme = 0;
        CopyIdent(ils.ident, "");
    } else {
        ils.dme = DmeWord(rx.GetDmeDistance());
        CopyIdent(ils.ident, runway.ilsIdent);
    }
    ils.stationIndex = m_ilsIndex;
    // Kept per side because the other receiver may overwrite the shared block before
    // UpdateSideIlsData runs.
    Deviations& d = m_ilsDeviations[side];
    d.localiser = static_cast<float>(rx.GetCourseDeviation(trueCourse));
    d.glideSlope = static_cast<float>(rx.GetGlideSlopeDeviation());
    d.dme = static_cast<float>(rx.GetDmeDistance());
    ils.localiserDeviation = d.localiser;
    ils.glideSlopeDeviation = d.glideSlope;
    ils.dmeDistance = d.dme;
    ils.courseFloat = static_cast<float>(course);
    ils.course = static_cast<int16_t>(course);
    ils.glideSlopeAngle = static_cast<float>(rx.GetGlideSlopeAngle());
    ils.valid = valid ? 1 : 0;
    // A tuned station in range is received only where its signals reach:
    // never behind the runway nor on the back course.
    d.localiserValid = valid && rx.IsLocaliserCovered();
    d.glideSlopeValid = valid && rx.IsGlideSlopeCovered();
    ils.localiserValid = d.localiserValid ? 1 : 0;
    ils.glideSlopeValid = d.glideSlopeValid ? 1 : 0;
    // Tuned wherever the aircraft is: what the approach modes arm on.
    ils.tuned = m_ilsTuned ? 1 : 0;

    m_ilsTrueCourse = trueCourse;
    m_ilsCourse = course;
    m_ilsRecordCourse = runway.course;
    // The latch limits the airport lookup and the runway copy to a change of station index. It is
    // one latch for both sides, so it compares with the index set last, whichever side that came
    // from.
    m_ilsIndexLatch.Set(m_ilsIndex);
    if (m_ilsIndexLatch.Changed()) {
        char airport[5] = {};
        CopyIdent(airport, runway.airport);
        const int index = airport[0] ? m_airports.FindAirport(airport) : -1;
        // -999.9 marks an airport that was not found; the debug page shows values beyond 99 either
        // way as "None".
        m_airportMagVar = index >= 0 ? m_airports.GetMagneticVariation(index) : -999.9;
        m_interceptRunway = runway;
    }
    // A powered receiver without a valid ILS publishes fixed values instead, so the elevation and
    // distance of the last runway do not linger.
    if (valid) {
        out.ilsRunwayElevation = static_cast<float>(runway.elevation);
        out.ilsDmeHundred = static_cast<float>(rx.GetDmeDistance() * 100.0);
    } else {
        out.ilsRunwayElevation = -1.0f;
        out.ilsDmeHundred = 100000.0f;
    }
}

// Builds each side's record from the shared block, with that side's own distance, deviations and
// course set between the copied head and tail. Frequency and ident therefore come from the
// receiver processed last.
void CNavRadioSystem::UpdateSideIlsData(NavRadioOutputRecord& out)
{
    uint8_t shared[sizeof(NavIlsData)];
    std::memcpy(shared, &out.ils, sizeof shared);
    for (int side = 0; side < 2; ++side) {
        NavSideIlsData& s = out.sideIls[side];
        s.powered = m_ilsPowered[side] ? 1 : 0;
        s.inRange = m_ilsInRange[side] ? 1 : 0;
        // Tested against power again because ProcessIls does not touch the flags of an unpowered
        // side, which may still be set from before the power loss.
        s.localiserValid = s.powered != 0 && m_ilsDeviations[side].localiserValid ? 1 : 0;
        s.glideSlopeValid = s.powered != 0 && m_ilsDeviations[side].glideSlopeValid ? 1 : 0;
        std::memcpy(s.sharedHead, shared, sizeof s.sharedHead);
        s.dmeDistance = m_ilsDeviations[side].dme;
        s.localiserDeviation = m_ilsDeviations[side].localiser;
        s.glideSlopeDeviation = m_ilsDeviations[side].glideSlope;
        s.course = static_cast<float>(m_ilsCourseBySide[side]);
        // The tail starts at byte 36 of NavIlsData. Adding, removing or reordering fields there
        // changes what the head and tail carry, so this offset and both array sizes have to be
        // kept in step with it.
        std::memcpy(s.sharedTail, shared + 36, sizeof s.sharedTail);
    }
}

// Compares the ILS distance of this pass with that of the pass before to see whether the aircraft
// is closing on the runway, so it has to run once per pass and after ProcessIls.
void CNavRadioSystem::UpdateMarkers(NavRadioOutputRecord& out)
{
    // Read before it is overwritten on the next line; otherwise both distances would be equal and
    // no closing could be seen.
    const double previous = m_previousIlsDme;
    m_previousIlsDme = out.ils.dmeDistance;
    const MarkerPassage over = MarkersOver(previous, m_previousIlsDme, out.ils.valid != 0, out.ils.localiserDeviation,
                                           Receiver(0, kIls).GetThresholdDistance());
    out.overMiddleMarker = over.middle ? 1 : 0;
    out.overOuterMarker = over.outer ? 1 : 0;
}

// The GPS entries follow the ILS power of their side. On the ground all four count as working, so
// cold buses before flight raise no entries.
void CNavRadioSystem::UpdateInop()
{
    const bool onGround = m_sim->Get(OnGroundNose) != 0;
    struct Entry {
        bool working;
        const char* text;
        int key;
    };
    const Entry entries[] = {{m_ilsPowered[0] || onGround, "ILS 1", kInopIls1},
                             {m_ilsPowered[0] || onGround, "GPS 1", kInopGps1},
                             {m_ilsPowered[1] || onGround, "ILS 2", kInopIls2},
                             {m_ilsPowered[1] || onGround, "GPS 2", kInopGps2}};
    // Add or remove is called on each pass, not just on a change, so both have to accept repeated
    // calls with the same key.
    for (const Entry& e : entries) {
        if (e.working)
            m_inop->RemoveInopEntry(e.key);
        else
            m_inop->AddInopEntry(e.text, e.key);
    }
}

// Copies from the parts of the record filled earlier in the pass, so it has to come last. Both ILS
// frequencies and courses are taken from the one shared block and are therefore equal.
void CNavRadioSystem::UpdateFrequencies(NavRadioOutputRecord& out)
{
    out.vorFrequency1 = static_cast<float>(Receiver(0, kVor).GetFrequency());
    out.adfFrequency1 = static_cast<float>(Receiver(0, kAdf).GetFrequency());
    out.ilsFrequency1 = out.ils.frequency;
    out.vorCourse1 = out.vor[0].course;
    out.ilsCourse1 = out.ils.course;
    out.vorFrequency2 = static_cast<float>(Receiver(1, kVor).GetFrequency());
    out.adfFrequency2 = static_cast<float>(Receiver(1, kAdf).GetFrequency());
    out.ilsFrequency2 = out.ils.frequency;
    out.vorCourse2 = out.vor[1].course;
    out.ilsCourse2 = out.ils.course;
}

// Works from the runway copied at the last change of station index, not from the receiver's
// present one. It fails without a tuned ILS, with a null record or when no position can be
// computed.
bool CNavRadioSystem::GetIlsIntercept(double record[4]) const
{
    if (!m_ilsTuned || !record)
        return false;
    // Computed in a local array first, so the caller's record stays untouched on failure.
    double work[4];
    if (!IlsInterceptPosition(m_interceptRunway, work))
        return false;
    for (int i = 0; i < 4; ++i)
        record[i] = work[i];
    return true;
}

// Called at the start of Update, so it shows the results of the previous pass, and it goes on
// drawing while the simulation is frozen. A negative sub-page means there is nothing to draw.
void CNavRadioSystem::WriteDebugPage()
{
    const int subPage = m_debugPage.WriteTitle();
    if (subPage < 0)
        return;
    CDataScreenPage& p = m_debugPage;
    auto tf = [](bool v) { return static_cast<int32_t>(CDataScreenPage::BoolChar(v)); };
    switch (subPage) {
    case 0:
        p.WriteLineInt(2, "L ILS PWRD ... %c", tf(m_ilsPowered[0]));
        p.WriteLineInt(3, "L VOR PWRD ... %c", tf(m_vorPowered[0]));
        p.WriteLineInt(4, "L ADF PWRD ... %c", tf(m_adfPowered[0]));
        p.WriteLineInt(6, "R ILS PWRD ... %c", tf(m_ilsPowered[1]));
        p.WriteLineInt(7, "R VOR PWRD ... %c", tf(m_vorPowered[1]));
        p.WriteLineInt(8, "R ADF PWRD ... %c", tf(m_adfPowered[1]));
        break;
    case 1:
    case 2: WriteIlsSidePage(subPage - 1); break;
    case 3: {
        const NavIlsData& ils = m_sim->Record(NavRadioOutput).ils;
        // The zeroed buffer supplies the terminator, since the field is copied as raw bytes; it
        // has to stay longer than the field.
        char ident[6] = {};
        std::memcpy(ident, ils.ident, sizeof ils.ident);
        p.WriteLineText(0, "  ILS DATA  ");
        p.WriteLineString(1, "ILS IDENT ... %s", ident);
        p.WriteLineDouble(2, "G/S DEV ... %6.2f", ils.glideSlopeDeviation);
        p.WriteLineDouble(3, "LOC DEV ... %6.2f", ils.localiserDeviation);
        p.WriteLineDouble(5, "DB RNWY HDG ... %6.2f", m_ilsRecordCourse);
        p.WriteLineDouble(6, "MAG RNWY HDG ... %6.2f", m_ilsCourse);
        if (m_airportMagVar < -99.0 || m_airportMagVar > 99.0)
            p.WriteLineText(8, "APT MAG VAR ... None");
        else
            p.WriteLineDouble(8, "APT MAG VAR ... %6.2f", m_airportMagVar);
        p.WriteLineDouble(9, "PPOS MAG VAR ... %6.2f", m_sim->Get(MagneticVariation));
        break;
    }
    case 4: {
        const NavRadioOutputRecord& out = m_sim->Record(NavRadioOutput);
        char ident[6] = {};
        std::memcpy(ident, out.ils.ident, sizeof out.ils.ident);
        p.WriteLineText(0, "  MARKER DATA  ");
        p.WriteLineString(1, "ILS IDENT ... %s", ident);
        p.WriteLineText(2, out.ils.valid ? "ILS...VAILD" : "ILS...NOT_VAILD");
        p.WriteLineDouble(3, "LOC DEV ... %6.2f", out.ils.localiserDeviation);
        p.WriteLineDouble(4, "DME DIST ... %6.2f", out.ils.dmeDistance);
        p.WriteLineText(5, out.overMiddleMarker ? "OVER MM...ON" : "OVER MM...NOT");
        p.WriteLineText(6, out.overOuterMarker ? "OVER OM...ON" : "OVER OM...NOT");
        break;
    }
    default: {
        const NavRadio& ils1 = Receiver(0, kIls);
        const NavAidRecord& station = ils1.GetStationRecord();
        char name[28] = {}, ident[6] = {};
        std::memcpy(name, station.name, sizeof station.name);
        std::memcpy(ident, station.ident, sizeof station.ident);
        p.WriteLineText(1, m_inBackup ? "In Nav Back Up...ON" : "In Nav Back Up...NOT");
        p.WriteLineInt(2, "ILS INDEX N... %d", m_ilsIndexFms);
        p.WriteLineInt(3, "ILS INDEX B... %d", m_ilsIndexBackup);
        p.WriteLineInt(4, "ILS INDEX ... %d", m_ilsIndex);
        p.WriteLineDouble(5, "ILS FREQ ... %6.2f", ils1.GetFrequency());
        p.WriteLineDouble(6, "ILS CRS T ... %7.3f", m_ilsTrueCourse);
        p.WriteLineInt(7, "ILS CRS M ... %d", static_cast<int32_t>(m_ilsCourse));
        // The last text appears until a panel has been chosen; tuning uses the left panel in that
        // case too.
        p.WriteLineText(8, m_ilsPanel == kIlsPanelLeft    ? "ILS taken from RMP L"
                           : m_ilsPanel == kIlsPanelRight ? "ILS taken from RMP R"
                                                          : "ILS default RMP L");
        p.WriteLineText(9, ils1.IsInRange() ? "ILS WITHIN RANGE" : "ILS OUT OF RANGE");
        p.WriteLineString(10, "%s", name);
        p.WriteLineString(11, "%s", ident);
        p.WriteLineInt(12, "FREQ...%d", station.frequency);
        p.WriteLineInt(13, "HDG T...%d", station.reserved2);
        p.WriteLineInt(14, "RANGE(nm)...%d", station.range);
        p.WriteLineDouble(15, "DISTANCE...%7.1f", ils1.GetDistance());
        p.WriteLineDouble(16, "LOC DEV...%7.3f", m_ilsDeviations[0].localiser);
        break;
    }
    }
}

// Shows one side's tuning input beside what its receiver made of it.
void CNavRadioSystem::WriteIlsSidePage(int side)
{
    CDataScreenPage& p = m_debugPage;
    const FmsRadioTuning& record = m_sim->Record(FmsRadioTuningRecords[static_cast<uint32_t>(side)]);
    const NavRadio& rx = Receiver(side, kIls);
    auto tf = [](bool v) { return static_cast<int32_t>(CDataScreenPage::BoolChar(v)); };
    char ident[6] = {};
    // The ident of the runway the receiver is tuned to, not a text from the tuning record.
    CopyIdent(ident, rx.GetRunway().ilsIdent);
    p.WriteLineInt(1, "BACK UP ILS ... %c", tf(m_inBackup));
    p.WriteLineInt(2, "MANUAL ENTRY ... %c", tf(record.FrequencyEntered != 0));
    p.WriteLineDouble(3, "FREQ ENTERED ... %7.2f", record.Frequency);
    p.WriteLineString(4, "IDENT ENTERED ... %s", ident);
    // The course in use after ProcessIls, which is the runway's own when none was selected.
    p.WriteLineInt(5, "CRS ENTERED ... %d", m_ilsCourseBySide[side]);
    p.WriteLineInt(7, "IN RANGE ... %c", tf(m_ilsInRange[side]));
    p.WriteLineDouble(8, "DISTANCE ... %f", rx.GetDistance());
    p.WriteLineInt(9, "STN INDEX ... %d", rx.GetStationIndex());
    p.WriteLineDouble(11, "LOC DEV ... %f", m_ilsDeviations[side].localiser);
    p.WriteLineDouble(12, "G/S DEV ... %f", m_ilsDeviations[side].glideSlope);
}
