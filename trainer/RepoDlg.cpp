/*
 * Lets the user pick a place to put the aircraft and hands it to the simulation manager.
 * SetRequest comes first, since OnInitDialog decides from the request which choices are open. A
 * choice fills m_ground or m_inFlight, sets m_mode to tell which one counts, writes the FCU
 * targets into the request's result and ends in EnableConfirm, which shows the target and unlocks
 * the confirm button. OnConfirm then sends the chosen record to the manager and copies the request
 * flags into the result. The phase boxes work apart from this and act at the click.
 */
#include "trainer/RepoDlg.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "environment/Atmosphere.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightModelFields.h"
#include "simulation/A320AircraftModel.h"
#include "trainer/KestroResources.h"

namespace {

constexpr int kPhaseBoxes = 8;
// General, FMGS and ECAM phases of the eight phase boxes (1046 to 1053).
struct BoxPhases {
    GeneralPof general;
    FmgsPof fmgs;
    EcamPof ecam;
};
// Row i belongs to control 1046 + i, so the rows must keep the order of the ids: box 1048 takes
// row 2, the take-off phases with the ECAM still in Taxi.
constexpr BoxPhases kBoxPhases[kPhaseBoxes] = {
    {GeneralPof::Parked, FmgsPof::Preflight, EcamPof::Parked},
    {GeneralPof::Parked, FmgsPof::Preflight, EcamPof::Parked},
    {GeneralPof::TakeOff, FmgsPof::TakeOff, EcamPof::Taxi},
    {GeneralPof::Climb, FmgsPof::Climb, EcamPof::Airborne},
    {GeneralPof::Cruise, FmgsPof::Cruise, EcamPof::Airborne},
    {GeneralPof::Descent, FmgsPof::Descent, EcamPof::Airborne},
    {GeneralPof::Approach, FmgsPof::Approach, EcamPof::Landing},
    {GeneralPof::Approach, FmgsPof::Approach, EcamPof::Landing},
};

struct Preset {
    // Also the key of a preset: m_preset holds this number and OnInAir searches for it, so no two
    // rows may share a height.
    int feet;
    // Used as a true airspeed, so it is not the FCU speed in other units: 121 m/s is about 235 kt,
    // beside 220 for the FCU.
    double speed; // m/s of the reposition
    double fcuSpeedKnots;
    int box;
    const char* text;
};
constexpr Preset kPresets[3] = {
    {5000, 121.0, 220.0, 1107,
     "Reset into air from ground.\nResets to 5000 ft approx 220 Knots on present heading\nRequires engines to be "
     "running"},
    {15000, 160.0, 250.0, 1108,
     "Reset into air from ground.\nResets to 15000 ft approx 250 Knots on present heading\nRequires engines to be "
     "running"},
    {25000, 210.0, 280.0, 1109,
     "Reset into air from ground.\nResets to 25000 ft approx 280 Knots on present heading\nRequires engines to be "
     "running"},
};

double ReadNumber(CWnd& dialog, int id)
{
    std::string text;
    dialog.GetDlgItemText(id, text);
    const double value = std::strtod(text.c_str(), nullptr);
    // Text without a leading number reads as 0. strtod also accepts "inf" and "nan", which are
    // turned into 0 here before they can reach a position.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

// The comma expression registers the resources while the base's arguments are evaluated, so they
// are in place before the CDialog constructor runs.
CRepoDlg::CRepoDlg(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent)
{
    MapCommand(1026, &CRepoDlg::OnTakeOffReset);
    MapCommand(1027, &CRepoDlg::OnCruiseReposition);
    MapCommand(1028, &CRepoDlg::OnTodReposition);
    MapCommand(1029, &CRepoDlg::OnApproachReset);
    MapCommand(1034, &CRepoDlg::OnInAir);
    MapCommand(1035, &CRepoDlg::OnOnGround);
    MapCommand(1044, &CRepoDlg::OnPosition);
    MapCommand(1038, &CRepoDlg::OnConfirm);
    MapControlEvent(1045, CBN_SELCHANGE, &CRepoDlg::OnCruiseWaypoint);
    // Each handler captures its own copy of i, because the click comes long after the loop has
    // ended.
    for (int i = 0; i < 3; ++i)
        MapCommand(static_cast<UINT>(kPresets[i].box), [this, i] { OnPreset(i); });
    for (int i = 0; i < kPhaseBoxes; ++i)
        MapCommand(static_cast<UINT>(1046 + i), [this, i] { OnPhaseBox(i); });
}

void CRepoDlg::SetRequest(ReposRequest* request)
{
    m_request = request;
    // The result lies inside the request and is written as choices are made, so the caller's
    // request must outlive the dialog's use of it.
    m_result = request ? &request->result : nullptr;
    if (request)
        m_phaseOfFlight.SetSimBlock(request->sim);
}

// Adds two stepped tables without interpolating; a value equal to a limit falls into the next
// step. At 121 m/s and a weight of 15000 the speed gives -3.5 and the weight takes off another
// 0.5, so the result is -4.0. From 200 m/s and 22000 upwards it is -2.0.
double CRepoDlg::StabiliserValue(double trueAirspeed, double grossWeight)
{
    double speedTerm = -2.0;
    if (trueAirspeed < 100.0)
        speedTerm = -5.0;
    else if (trueAirspeed < 120.0)
        speedTerm = -4.8;
    else if (trueAirspeed < 150.0)
        speedTerm = -3.5;
    else if (trueAirspeed < 200.0)
        speedTerm = -3.1;
    double weightTerm = 0.0;
    if (grossWeight < 10000.0)
        weightTerm = 2.0;
    else if (grossWeight < 12000.0)
        weightTerm = 1.5;
    else if (grossWeight < 18000.0)
        weightTerm = 0.5;
    else if (grossWeight < 20000.0)
        weightTerm = 0.25;
    else if (grossWeight < 22000.0)
        weightTerm = 0.15;
    return speedTerm - weightTerm;
}

BOOL CRepoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The four resets stay closed until the request shows that their data exists, and the confirm
    // button until a choice has filled a record.
    for (int id : {1027, 1028, 1029, 1026, 1038})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(FALSE);
    if (!m_request || !m_result)
        return TRUE;
    const ReposRequest& r = *m_request;
    auto enable = [this](int id, bool on) {
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on ? TRUE : FALSE);
    };
    SetDlgItemText(1030, r.takeOffResetPossible ? "Position reset to take off position on selected departure runway"
                                                : "No MCDU T/O position data available\nto perform a take off reset\n"
                                                  "Please enter a departure runway in the MCDU");
    enable(1026, r.takeOffResetPossible);
    SetDlgItemText(1031, r.topOfClimb ? "Position reset to just after the T/C waypoint"
                                      : "No T/C waypoint found in the flight plan\nPlease enter all required "
                                        "performance data\nand route data to cause a T/C");
    enable(1027, r.topOfClimb);
    SetDlgItemText(1032, r.topOfDescent ? "Position reset to the wyapoint before the T/D waypoint"
                                        : "No MCDU T/D waypoint data\nPlease enter all required performance "
                                          "data\nand route data to cause a T/D");
    enable(1028, r.topOfDescent);
    std::string runway;
    // Fills m_ils with latitude, longitude, altitude in metres and heading, the order in which
    // OnApproachReset reads them. That button is enabled only when this succeeds.
    const bool ils = r.aircraft && r.aircraft->GetIlsIntercept(m_ils, &runway);
    // The second line names the runway and ILS the aircraft is placed for.
    SetDlgItemText(1033, ils ? ("Position on intercept with the ILS\n" + runway).c_str()
                             : "No MCDU Arrival runway data available\nto perform an approach reposition\nPlease "
                               "enter an arival runway in the MCDU\nor enter an ILS ident on the MCDU RAD NAV page");
    enable(1029, ils);
    SetDlgItemText(1037, "Reset from air to ground.\nResets the aircraft to the ground, at its present "
                         "position\nEnsure Gear lever is down");
    m_result->todReposition = m_result->tocReposition = false;
    m_tocRequest = false;
    // Each position choice sets both request flags before it unlocks the confirm button, so these
    // starting values are replaced by then.
    m_todRequest = true;
    FillCruiseWaypoints();
    CheckPhaseBox(r.generalPhase, r.fmgsPhase);
    // The 5000 ft choice, ticked at the start, with the speed it is flown at.
    m_preset = kPresets[0].feet;
    m_shownSpeed = kPresets[0].fcuSpeedKnots;
    SetDlgItemText(1036, kPresets[0].text);
    CheckDlgButton(1107, 1);
    CheckDlgButton(1108, 0);
    CheckDlgButton(1109, 0);
    // The present position in full: whole degrees alone would move the aircraft by up to 60 nm.
    char text[32];
    FormatText(text, sizeof text, "%.4f", r.latitude);
    SetDlgItemText(1058, text);
    FormatText(text, sizeof text, "%.4f", r.longitude);
    SetDlgItemText(1059, text);
    FormatText(text, sizeof text, "%3.0f", r.heading);
    SetDlgItemText(1062, text);
    return TRUE;
}

void CRepoDlg::FillCruiseWaypoints()
{
    // The plan writes into a buffer of full size, which is then cut to the count it returned.
    // Limiting that count keeps a negative or too large one from reaching resize; without a plan
    // the list is empty.
    m_cruise.assign(kMaxCruiseWaypoints, CruiseWaypoint{});
    const int n = m_request->plan ? m_request->plan->GetCruiseWaypoints(m_cruise.data(), kMaxCruiseWaypoints) : 0;
    m_cruise.resize(static_cast<size_t>(LimitInt(0, n, kMaxCruiseWaypoints)));
    CAtmosphere atmosphere;
    // A target below 1.0 is taken as Mach even without the flag, since 0.78 m/s would be no flying
    // speed. After this loop the target speeds serve as true airspeeds in m/s.
    for (CruiseWaypoint& w : m_cruise)
        // A Mach target is a Mach number: the reposition needs its true airspeed there.
        if (w.machTarget || w.targetSpeed < 1.0)
            w.targetSpeed = atmosphere.MachToTas(w.targetSpeed, w.target.altitude);
    // Each row has the index of its waypoint in m_cruise, and OnCruiseWaypoint relies on that when
    // it reads the selection.
    if (CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(1045)))
        for (size_t i = 0; i < m_cruise.size(); ++i)
            list->InsertString(static_cast<int>(i), m_cruise[i].target.name);
}

// Only ticks a box and sets no phase. Parked and Taxi share two boxes, told apart by the FMGS
// phase: with FMGS TakeOff it is 1047, otherwise 1046. A phase without a case leaves box at -1,
// which unticks all eight.
void CRepoDlg::CheckPhaseBox(GeneralPof general, FmgsPof fmgs)
{
    int box = -1;
    switch (general) {
    case GeneralPof::Parked:
    case GeneralPof::Taxi: box = fmgs == FmgsPof::TakeOff ? 1047 : 1046; break;
    case GeneralPof::TakeOff: box = 1048; break;
    case GeneralPof::InitClimb:
    case GeneralPof::Climb: box = 1049; break;
    case GeneralPof::Cruise: box = 1050; break;
    case GeneralPof::Descent: box = 1051; break;
    case GeneralPof::Approach:
    case GeneralPof::Landing:
    case GeneralPof::RollOut: box = 1052; break;
    default: break;
    }
    for (int id = 1046; id <= 1053; ++id)
        CheckDlgButton(id, id == box ? 1 : 0);
}

// Fills what the in-flight choices have in common. Position, heading and altitude are the caller's
// part and are left alone, so the caller must start from a fresh record.
void CRepoDlg::InFlightCommon(RepositionRecord& r, double trueAirspeed) const
{
    r.fuel = m_request->sim ? m_request->sim->Get(FuelOnBoard) : 0.0;
    r.speed = trueAirspeed;
    r.further1 = 4.4;
    r.further2 = 0.0;
    r.further3 = 0.0742;
    r.stabiliser = StabiliserValue(trueAirspeed, m_request->grossWeight);
}

// Every choice ends here; the approach reset then asks for the plan's approach.
void CRepoDlg::EnableConfirm()
{
    // Drops the approach request of an earlier choice, so that it cannot be confirmed along with a
    // different one.
    m_approachRequest = false;
    ShowTarget();
    if (CWnd* w = GetDlgItem(1038))
        w->EnableWindow(TRUE);
}

void CRepoDlg::OnTakeOffReset()
{
    double point[3] = {};
    // Nothing has been changed yet at this point, so a failure leaves an earlier choice as it was.
    if (!m_request->aircraft || !m_request->aircraft->GetFlightPlanPoint(point, 0)) {
        SetDlgItemText(1030, "Reposition data Failed, Sorry");
        return;
    }
    m_mode = 4;
    m_ground = RepositionRecord{};
    m_ground.latitude = point[0];
    m_ground.longitude = point[1];
    m_ground.heading = point[2];
    const double present = m_request->sim ? m_request->sim->Get(Altitude) : 0.0;
    // Keeps the present altitude when it is within 10 of the runway's, else takes the runway's:
    // with a runway at 100, a present 105 stays 105, while 1500 becomes 100.
    m_ground.altitude = std::fabs(present - m_request->runwayAltitude) > 10.0 ? m_request->runwayAltitude : present;
    m_ground.fuel = m_request->sim ? m_request->sim->Get(FuelOnBoard) : 0.0;
    m_result->todReposition = m_result->tocReposition = false;
    m_tocRequest = m_todRequest = false;
    EnableConfirm();
}

void CRepoDlg::OnCruiseReposition()
{
    if (!m_cruise.empty()) {
        // Takes the first of the plan's cruise waypoints; OnCruiseWaypoint serves the others.
        const CruiseWaypoint& w = m_cruise.front();
        m_inFlight = RepositionRecord{};
        m_inFlight.latitude = w.target.latitude;
        m_inFlight.longitude = w.target.longitude;
        m_inFlight.heading = w.target.heading;
        m_inFlight.altitude = w.target.altitude;
        InFlightCommon(m_inFlight, w.targetSpeed);
        m_result->fcuAltitudeFeet = FeetRoundedOfMetres(w.target.altitude);
        // The FCU gets the indicated speed, while the record above was given the true airspeed for
        // the same point.
        m_result->fcuSpeedKnots = w.indicatedSpeed * kKnotsPerMetrePerSecond;
        m_result->fcuHeadingDegrees = w.target.heading;
        CopyText(m_result->waypoint, w.target.name, sizeof m_result->waypoint);
        m_shownSpeed = m_result->fcuSpeedKnots;
    }
    m_mode = 1;
    m_tocRequest = true;
    m_todRequest = false;
    EnableConfirm();
}

void CRepoDlg::OnTodReposition()
{
    RepositionTarget target;
    // Returns before m_mode or a record is touched, so an earlier choice survives the message.
    if (!m_request->plan || !m_request->plan->GetTodRepositionData(target)) {
        MessageBox("Unable to Reposition A/C", "CRepoDlg::OnTodRepo", MB_ICONEXCLAMATION);
        return;
    }
    m_mode = 1;
    m_inFlight = RepositionRecord{};
    m_inFlight.latitude = target.latitude;
    m_inFlight.longitude = target.longitude;
    m_inFlight.heading = target.heading;
    m_inFlight.altitude = target.altitude;
    InFlightCommon(m_inFlight, target.speed);
    CAtmosphere atmosphere;
    m_result->fcuAltitudeFeet = FeetRoundedOfMetres(target.altitude);
    // The target speed went into the record as a true airspeed; the FCU needs the indicated speed
    // at that altitude, in knots.
    m_result->fcuSpeedKnots = atmosphere.ConvertSpeed(target.speed, target.altitude) * kKnotsPerMetrePerSecond;
    m_result->fcuHeadingDegrees = target.heading;
    m_shownSpeed = m_result->fcuSpeedKnots;
    m_todRequest = true;
    m_tocRequest = false;
    EnableConfirm();
}

void CRepoDlg::OnApproachReset()
{
    constexpr double kTrueAirspeed = 121.0; // m/s
    m_mode = 1;
    m_inFlight = RepositionRecord{};
    // These values date from OnInitDialog; the intercept is not worked out again at the click.
    m_inFlight.latitude = m_ils[0];
    m_inFlight.longitude = m_ils[1];
    m_inFlight.altitude = m_ils[2];
    m_inFlight.heading = m_ils[3];
    InFlightCommon(m_inFlight, kTrueAirspeed);
    // The FCU and the target shown take the indicated speed flown there, in
    // whole knots: 121 m/s is a true airspeed (235 kt), 222 kt indicated at 4000 ft.
    CAtmosphere atmosphere;
    m_result->fcuAltitudeFeet = FeetRoundedOfMetres(m_ils[2]);
    m_result->fcuSpeedKnots = std::round(atmosphere.ConvertSpeed(kTrueAirspeed, m_ils[2]) * kKnotsPerMetrePerSecond);
    m_result->fcuHeadingDegrees = m_ils[3];
    m_result->latitude = m_ils[0];
    m_result->longitude = m_ils[1];
    m_shownSpeed = m_result->fcuSpeedKnots;
    m_tocRequest = m_todRequest = false;
    EnableConfirm();
    // Has to follow EnableConfirm, which clears this flag.
    m_approachRequest = true;
}

void CRepoDlg::OnInAir()
{
    const Preset* preset = &kPresets[0];
    // Looks up the ticked preset by its height; the first one stands if none matches.
    for (const Preset& p : kPresets)
        if (p.feet == m_preset)
            preset = &p;
    m_mode = 1;
    m_inFlight = RepositionRecord{};
    m_inFlight.latitude = m_request->latitude;
    m_inFlight.longitude = m_request->longitude;
    m_inFlight.heading = m_request->heading;
    // The record holds metres: 5000 ft becomes 1524 m.
    m_inFlight.altitude = preset->feet / kFeetPerMetre;
    InFlightCommon(m_inFlight, preset->speed);
    m_result->fcuAltitudeFeet = preset->feet;
    m_result->fcuSpeedKnots = preset->fcuSpeedKnots;
    m_result->fcuHeadingDegrees = m_request->heading;
    m_tocRequest = m_todRequest = false;
    EnableConfirm();
}

void CRepoDlg::OnOnGround()
{
    m_mode = 0;
    m_ground = RepositionRecord{};
    m_ground.latitude = m_request->latitude;
    m_ground.longitude = m_request->longitude;
    m_ground.heading = m_request->heading;
    // Latitude, longitude and heading stay as they are; only the height is brought to the
    // runway's.
    m_ground.altitude = m_request->runwayAltitude;
    m_ground.fuel = m_request->sim ? m_request->sim->Get(FuelOnBoard) : 0.0;
    m_result->todReposition = m_result->tocReposition = false;
    m_tocRequest = m_todRequest = false;
    EnableConfirm();
}

void CRepoDlg::OnPosition()
{
    m_mode = 5;
    m_inFlight = RepositionRecord{};
    // Typed values are held at the limits and not wrapped: a heading of 400 becomes 359, not 40.
    // An empty field reads as 0 and so gives a valid position.
    m_inFlight.latitude = LimitValue(-89.0, ReadNumber(*this, 1058), 89.0);
    m_inFlight.longitude = LimitValue(-179.0, ReadNumber(*this, 1059), 179.0);
    m_inFlight.heading = LimitValue(0.0, ReadNumber(*this, 1062), 359.0);
    // Only the place and the heading come from the fields; altitude and speed are those of the
    // request.
    m_inFlight.altitude = m_request->altitude;
    InFlightCommon(m_inFlight, m_request->speed);
    m_result->keepFcu = true;
    m_result->latitude = m_inFlight.latitude;
    m_result->longitude = m_inFlight.longitude;
    m_result->fcuHeadingDegrees = m_inFlight.heading;
    m_shownSpeed = m_request->speed * kKnotsPerMetrePerSecond;
    // The typed position is the reposition itself, not a re-sequence to the T/D.
    m_tocRequest = m_todRequest = false;
    EnableConfirm();
}

void CRepoDlg::OnCruiseWaypoint()
{
    const CComboBox* list = dynamic_cast<CComboBox*>(GetDlgItem(1045));
    const int i = list ? list->GetCurSel() : -1;
    // The index is -1 when there is no list, and a selection outside m_cruise is ignored as well.
    if (i < 0 || i >= static_cast<int>(m_cruise.size()))
        return;
    const CruiseWaypoint& w = m_cruise[static_cast<size_t>(i)];
    m_mode = 1;
    m_inFlight = RepositionRecord{};
    m_inFlight.latitude = w.target.latitude;
    m_inFlight.longitude = w.target.longitude;
    m_inFlight.heading = w.target.heading;
    m_inFlight.altitude = w.target.altitude;
    InFlightCommon(m_inFlight, w.targetSpeed);
    CAtmosphere atmosphere;
    m_result->fcuAltitudeFeet = FeetRoundedOfMetres(w.target.altitude);
    m_result->fcuSpeedKnots = atmosphere.ConvertSpeed(w.targetSpeed, w.target.altitude) * kKnotsPerMetrePerSecond;
    m_result->fcuHeadingDegrees = w.target.heading;
    m_shownSpeed = m_result->fcuSpeedKnots;
    // Any cruise waypoint can be picked here, so neither the T/C nor the T/D is asked for.
    m_tocRequest = m_todRequest = false;
    EnableConfirm();
}

void CRepoDlg::OnPreset(int index)
{
    const Preset& p = kPresets[index];
    // A click on the chosen box ticks it again, so that the three boxes act as a group with one
    // always on.
    if (p.feet == m_preset) {
        CheckDlgButton(p.box, 1);
        return;
    }
    // Only the choice is noted here; the record is filled from it when OnInAir runs.
    m_preset = p.feet;
    for (const Preset& other : kPresets)
        CheckDlgButton(other.box, other.feet == p.feet ? 1 : 0);
    m_shownSpeed = p.fcuSpeedKnots;
    SetDlgItemText(1036, p.text);
}

// Sets all three phases at the click, without waiting for the confirm button. The result notes
// that a phase was chosen, and which FMGS phase, for the caller.
void CRepoDlg::OnPhaseBox(int box)
{
    for (int id = 1046; id <= 1053; ++id)
        CheckDlgButton(id, 0);
    m_phaseOfFlight.SetGeneralPhase(kBoxPhases[box].general);
    m_phaseOfFlight.SetPhaseOfFlightForFmgs(kBoxPhases[box].fmgs);
    m_phaseOfFlight.SetPhaseOfFlightForEcam(kBoxPhases[box].ecam);
    CheckDlgButton(1046 + box, 1);
    if (m_result) {
        m_result->phaseChosen = true;
        m_result->fmgsPhaseChosen = kBoxPhases[box].fmgs;
    }
}

// The target shows the speed the FCU will be set to (a preset's, a plan
// point's, the approach's), or the present one for a typed position.
void CRepoDlg::ShowTarget()
{
    char text[64];
    // Must agree with the split in OnConfirm, or the target shown would come from a different
    // record than the one sent.
    const bool inFlight = m_mode == 1 || m_mode == 5;
    const RepositionRecord& r = inFlight ? m_inFlight : m_ground;
    // The record's metres are shown as feet: 1524 m reads 5000 ft.
    FormatText(text, sizeof text, "% 5.0f ft", r.altitude * kFeetPerMetre);
    SetDlgItemText(1039, text);
    FormatText(text, sizeof text, "% 5.0f", r.heading);
    SetDlgItemText(1041, text);
    if (inFlight)
        FormatText(text, sizeof text, "% 5.0f Knots", m_shownSpeed);
    else
        CopyText(text, "zero", sizeof text);
    SetDlgItemText(1040, text);
    char dms[16];
    // Both coordinates are formatted in the same buffer, so the latitude has to reach its control
    // before the longitude overwrites it.
    SetDlgItemText(1042, FormatDegreesDms(dms, r.latitude, 0));
    SetDlgItemText(1043, FormatDegreesDms(dms, r.longitude, 1));
}

void CRepoDlg::OnConfirm()
{
    if (!m_request || !m_result)
        return;
    SimManager* manager = m_request->simManager;
    // Modes 0 and 4 put the aircraft on the ground with m_ground; the others listed below place it
    // in flight with m_inFlight.
    if (m_mode == 0 || m_mode == 4) {
        m_result->onGround = true;
        // Without a manager nothing is moved, but the result is still filled in and the dialog
        // closes.
        if (manager)
            manager->RepositionOnGround(m_ground);
    } else if (m_mode == 1 || m_mode == 2 || m_mode == 3 || m_mode == 5) {
        m_result->onGround = false;
        if (manager)
            manager->RepositionInFlight(m_inFlight);
    }
    // The flags of the last choice reach the caller only here.
    m_result->todReposition = m_todRequest;
    m_result->tocReposition = m_tocRequest;
    m_result->approachReset = m_approachRequest;
    EndDialog(IDOK);
}
