// The output half of an autopilot channel's interface: the vertical and lateral columns, the approach cell and
// the message line of the flight mode annunciator, the FCU window requests and the PFD byte.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "autoflight/ApInterface.h"
#include "autoflight/ApVerticalLaws.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FmgcFields.h"
#include "simdata/SimulationFields.h"

namespace {
// The low bits set colour and place, and a box bit is ORed on top without disturbing them: kActive
// with kWhiteBox gives 0x0211. A new attribute has to keep 0x0200 and 0x0400 clear, or it would
// draw a box of its own.
constexpr uint16_t kActive = 0x0011;    // green, centred
constexpr uint16_t kArmed = 0x0101;     // cyan, centred
constexpr uint16_t kArmedLeft = 0x0102; // cyan, left
constexpr uint16_t kMagenta = 0x0081;   // magenta, centred
constexpr uint16_t kMagentaLeft = 0x0082;
constexpr uint16_t kVsFpa = 0x8012; // green, left, value after "@" in cyan
constexpr uint16_t kWhiteBox = 0x0200;
constexpr uint16_t kAmberBox = 0x0400;
constexpr uint16_t kGreen = 0x0010;
constexpr uint16_t kRed = 0x0020;
constexpr uint16_t kAmber = 0x0028;
constexpr uint16_t kWhite = 0x0040;
constexpr uint16_t kNoMode = 0x0041;
constexpr double kBoxSeconds = 10.0;
// Far enough below zero that the box test fails at once. The timer keeps falling from here until a
// mode change loads kBoxSeconds again.
constexpr double kBoxCancelled = -100.0;
constexpr double kBlinkSeconds = 9.0;
// 400 ft in metres (400 x 0.3048), because the radio altitude it is compared with is in metres.
constexpr double k400Feet = 121.92;
constexpr double kCruiseWindow = 15.0;
constexpr double kLevelWindow = 10.0;
// Counted in calls of SetOutputs, not in seconds, so how long a request stays up depends on the
// step rate.
constexpr int kRequestSteps = 10;
constexpr int kFlashSteps = 20;

// Cell places in the annunciator record.
constexpr int kVerticalActive = 0;
constexpr int kVerticalArmed = 1;
constexpr int kLateralActive = 2;
constexpr int kLateralArmed = 3;
} // namespace

// Names the channel whose annunciator both sides show. Sources 0 and 2 give channel 0 and source 1
// gives channel 1; with any other value each side is its own source, so both write their own
// cells.
int ApInterface::FmaSourceChannel() const
{
    switch (m_fmaSource) {
    case 0:
    case 2: return 0;
    case 1: return 1;
    default: return m_side;
    }
}

// Returns a reference into the simulation record, so a write through it is the output itself. A
// cell number other than the three listed lands on the lateral armed cell, and a side other than 0
// counts as the first officer's.
FmaCell& ApInterface::OwnCell(int cell)
{
    const bool captain = m_side == 0;
    switch (cell) {
    case kVerticalActive: return m_sim->Record(captain ? FmaColumn2Captain : FmaColumn2FirstOfficer);
    case kVerticalArmed: return m_sim->Record(captain ? FmaColumn2ArmedCaptain : FmaColumn2ArmedFirstOfficer);
    case kLateralActive: return m_sim->Record((captain ? FmaColumn3Captain : FmaColumn3FirstOfficer)[0]);
    default: return m_sim->Record((captain ? FmaColumn3Captain : FmaColumn3FirstOfficer)[1]);
    }
}

// Same lookup as OwnCell but keyed by the commanding channel. When this side commands, both return
// the same object.
const FmaCell& ApInterface::SourceCell(int cell)
{
    const bool captain = FmaSourceChannel() == 0;
    switch (cell) {
    case kVerticalActive: return m_sim->Record(captain ? FmaColumn2Captain : FmaColumn2FirstOfficer);
    case kVerticalArmed: return m_sim->Record(captain ? FmaColumn2ArmedCaptain : FmaColumn2ArmedFirstOfficer);
    case kLateralActive: return m_sim->Record((captain ? FmaColumn3Captain : FmaColumn3FirstOfficer)[0]);
    default: return m_sim->Record((captain ? FmaColumn3Captain : FmaColumn3FirstOfficer)[1]);
    }
}

FmaWideCell& ApInterface::OwnWide(bool message)
{
    if (m_side == 0)
        return m_sim->Record(message ? FmaMessageLineCaptain : FmaApproachCellCaptain);
    return m_sim->Record(message ? FmaMessageLineFirstOfficer : FmaApproachCellFirstOfficer);
}

const FmaWideCell& ApInterface::SourceWide(bool message)
{
    if (FmaSourceChannel() == 0)
        return m_sim->Record(message ? FmaMessageLineCaptain : FmaApproachCellCaptain);
    return m_sim->Record(message ? FmaMessageLineFirstOfficer : FmaApproachCellFirstOfficer);
}

// Each cell writer ends here, even on a side that does not command: its own text is then dropped
// and the source cell is copied whole, attribute included. The copy holds what the source has at
// that moment, so a source channel that runs later in the step is seen one step late.
void ApInterface::WriteCell(FmaCell& own, const FmaCell& source, const char* text, uint16_t attribute)
{
    // A side whose channel does not command shows the commanding channel's cell.
    if (FmaSourceChannel() == m_side) {
        CopyText(own.text, text, sizeof own.text);
        own.attribute = attribute;
    } else if (&own != &source) {
        own = source;
    }
}

void ApInterface::WriteWideCell(FmaWideCell& own, const FmaWideCell& source, const char* text, uint16_t attribute)
{
    if (FmaSourceChannel() == m_side) {
        CopyText(own.text, text, sizeof own.text);
        own.attribute = attribute;
    } else if (&own != &source) {
        own = source;
    }
}

// Needs at least one of the two autopilots engaged. With neither engaged the result is false
// whatever the speed trend, so the V/S or FPA cell does not flash.
bool ApInterface::SpeedEnvelope() const
{
    if (!m_sim->Get(AutopilotEngaged1) && !m_sim->Get(AutopilotEngaged2))
        return false;
    return SpeedTrendOutOfRange();
}

bool ApInterface::IsVsFpaLimited() const
{
    if (!m_sim || !m_data)
        return false;
    return SpeedEnvelope();
}

// The level change law decides when there is one. Otherwise it is a climb in go-around or when the
// target lies more than 30.1752 m (99 ft) above the aircraft. With a target of 1000 m at 980 m the
// difference is 20 m, so the answer is descent.
bool ApInterface::IsClimb() const
{
    const ApData& d = *m_data;
    if (d.parts.lvlChange)
        return d.parts.lvlChange->IsClimb();
    return d.activePitchMode == PM_GO_AROUND || d.altitudeTargetMetres - d.baroAltitude.value > 30.1752;
}

// The constraint test comes first and wins over cruise. ALT CRZ needs the aircraft within 15 m of
// the cruise altitude and either the cruise phase or a managed altitude: with cruise at 10000 m,
// 9990 m qualifies and 9980 m shows plain ALT.
void ApInterface::AltText(char* text, int size) const
{
    const ApData& d = *m_data;
    const int kind = m_sim->Get(FcuAltitudeKind);
    const double cruiseMetres = FmsCruiseAltitudeMetres(*m_sim);
    const bool cruisePhase = m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Cruise);
    if (kind == 1 && m_managedAltitude)
        CopyText(text, "ALT CST ", size);
    else if (std::fabs(cruiseMetres - d.baroAltitude.value) < kCruiseWindow && (cruisePhase || m_managedAltitude))
        CopyText(text, "ALT CRZ", size);
    else
        CopyText(text, "ALT", size);
}

// Goes by the altitude kind alone, unlike AltText, which measures the distance to the cruise
// altitude. During a capture the aircraft can still be outside that 15 m window.
void ApInterface::AltStarText(char* text, int size) const
{
    const int kind = m_sim->Get(FcuAltitudeKind);
    if (kind == 1 && m_managedAltitude)
        CopyText(text, "ALT CST *", size);
    else if (kind == 3 && m_managedAltitude)
        CopyText(text, "ALT CRZ *", size);
    else
        CopyText(text, "ALT *", size);
}

const char* ApInterface::ManagedClimbText() const
{
    const bool climb = IsClimb();
    if (m_data->expedite)
        return climb ? "EXP CLB" : "EXP DES";
    return climb ? "CLB" : "DES";
}

void ApInterface::VerticalActiveCell()
{
    const ApData& d = *m_data;
    char text[sizeof(FmaCell::text)] = {};
    uint16_t attribute = kActive;
    bool empty = false;
    // Loaded before the step is subtracted, so a change shows the box from this very step and for
    // about ten seconds. A second change within that time starts the ten seconds again.
    if (d.pitchModeChanged)
        m_verticalBoxTimer = kBoxSeconds;
    m_verticalBoxTimer -= d.stepTime;
    switch (d.activePitchMode) {
    case PM_VS:
    case PM_FPA: {
        const bool envelope = SpeedEnvelope();
        const bool fpa = d.activePitchMode == PM_FPA;
        const double feetPerMinuteOrFpaTenths = m_sim->Get(FcuVsFeetPerMinuteOrFpaTenths);
        // Outside the speed envelope the value disappears in the non-zero blink phase and the mode
        // name stays, so the number blinks beside a steady V/S or FPA.
        if (!envelope || m_sim->Get(BlinkPhase60) == 0) {
            // The selected value's text is made when the value changes.
            VsFpaText& shown = m_vsFpaText;
            // The bits are compared rather than the numbers: 0.0 and -0.0 count as different,
            // which matters because the FPA format prints the sign, and a NaN matches itself
            // instead of forcing a new text each step.
            if (!shown.made || shown.fpa != fpa ||
                std::bit_cast<uint64_t>(shown.value) != std::bit_cast<uint64_t>(feetPerMinuteOrFpaTenths)) {
                // The sign is printed for positive values too, and V/S is padded to five places so
                // the digits stay aligned: 700 gives " V/S @ +700" and -1800 gives " V/S @-1800".
                if (fpa)
                    FormatText(shown.text, sizeof shown.text, " FPA @%+3.1f",
                               DegreesOfFpaTenths(feetPerMinuteOrFpaTenths));
                else
                    FormatText(shown.text, sizeof shown.text, " V/S @%+5d", static_cast<int>(feetPerMinuteOrFpaTenths));
                shown.made = true;
                shown.fpa = fpa;
                shown.value = feetPerMinuteOrFpaTenths;
            }
            // The whole buffer is copied by size, so the two arrays must stay equally long;
            // changing one alone stops the build here.
            static_assert(sizeof shown.text == sizeof text);
            std::memcpy(text, shown.text, sizeof text);
        } else {
            CopyText(text, fpa ? " FPA" : " V/S", sizeof text);
        }
        attribute = kVsFpa;
        // m_flashPhase is the value left by the previous step, since SetOutputs advances it after
        // the cells are written.
        if (envelope && m_flashPhase)
            attribute |= kAmberBox;
        break;
    }
    case PM_ALT_HOLD:
    case PM_ALT_HOLD_PB: AltText(text, sizeof text); break;
    case PM_ALT_ACQUIRE: AltStarText(text, sizeof text); break;
    case PM_LEVEL_CHANGE: CopyText(text, IsClimb() ? "OP CLB" : "OP DES", sizeof text); break;
    case PM_GS_CAPTURE: CopyText(text, "G/S *", sizeof text); break;
    case PM_GS: CopyText(text, "G/S", sizeof text); break;
    case PM_FLARE: CopyText(text, "FLARE", sizeof text); break;
    case PM_TAKE_OFF:
    case PM_GO_AROUND: CopyText(text, "SRS", sizeof text); break;
    case PM_VNAV:
        switch (d.vnavSubMode) {
        case 2: AltText(text, sizeof text); break;
        case 3: AltStarText(text, sizeof text); break;
        case 4:
        case 5: CopyText(text, ManagedClimbText(), sizeof text); break;
        default: break;
        }
        break;
    default: empty = true; break;
    }
    // Comes after the mode-change load above and overrides it, so a change to no mode draws no
    // box. PM_FINAL also ends here, because ApproachCell shows it as FINAL APP.
    if (empty)
        m_verticalBoxTimer = kBoxCancelled;
    if (m_verticalBoxTimer > 0.0)
        attribute |= kWhiteBox;
    WriteCell(OwnCell(kVerticalActive), SourceCell(kVerticalActive), text, attribute);
}

// Shows what the aircraft will capture next, combining the armed approach mode with the altitude
// ahead. The text depends on the active pitch mode, since that decides whether the target altitude
// will be met at all.
void ApInterface::VerticalArmedCell()
{
    const ApData& d = *m_data;
    const int kind = m_sim->Get(FcuAltitudeKind);
    const bool gsArmed = d.armedPitchMode == PM_GS;
    const bool finalArmed = d.armedPitchMode == PM_FINAL;
    const bool constraint = kind == 1 && m_managedAltitude;
    const char* text = "";
    uint16_t attribute = kArmed;
    // For modes that will reach the target altitude. An armed G/S wins over FINAL, and both turn
    // magenta for a managed constraint; plain ALT stays cyan and left-aligned whatever the
    // constraint.
    auto captureText = [&] {
        if (gsArmed) {
            text = "G/S ALT";
            attribute = constraint ? kMagenta : kArmed;
        } else if (finalArmed) {
            text = "FINAL ALT";
            attribute = constraint ? kMagenta : kArmed;
        } else {
            text = "ALT";
            attribute = kArmedLeft;
        }
    };
    // For modes that will not reach the target altitude: just the approach mode is named, and with
    // none armed the text stays empty.
    auto approachText = [&] {
        if (gsArmed)
            text = "G/S";
        else if (finalArmed)
            text = "FINAL";
    };
    switch (d.activePitchMode) {
    case PM_NONE:
    case PM_TAKE_OFF:
        if (d.armedPitchMode == PM_VNAV) {
            // With managed climb armed before or during take-off, ALT appears when the target lies
            // below the compared altitude, otherwise CLB. The colour follows the kind alone,
            // without asking for m_managedAltitude.
            text = static_cast<float>(d.altitudeTargetMetres) < m_sim->Get(FmAltitudeCompare) ? "ALT" : "CLB";
            attribute = kind == 1 ? kMagentaLeft : kArmedLeft;
        }
        break;
    case PM_VS:
    case PM_FPA: {
        const double target = d.activePitchMode == PM_VS ? d.fcuVerticalSpeedMetresPerSecond : d.fcuFpaDegrees;
        const bool below = d.baroAltitude.value < d.altitudeTargetMetres;
        // ALT is armed only when the selected path leads towards the target. At 1000 m with a
        // target of 1500 m, +5 m/s shows it and -5 m/s does not. A selected zero counts as
        // descending, so it passes at or above the target and fails below it.
        if ((below && target > 0.0) || (!below && !(target > 0.0)))
            captureText();
        else
            approachText();
        break;
    }
    case PM_ALT_HOLD:
    case PM_ALT_ACQUIRE:
    case PM_ALT_HOLD_PB: approachText(); break;
    case PM_LEVEL_CHANGE:
    case PM_GO_AROUND: captureText(); break;
    case PM_VNAV:
        switch (d.vnavSubMode) {
        case 2:
            if (kind == 1 || kind == 2) {
                // While an intermediate altitude is held, the next move is read from the FCU
                // altitude: at 3000 m with 3500 m selected the difference is -500 m, so CLB is
                // armed. Within 10 m either way no climb or descent is announced.
                const double diff = d.baroAltitude.value - FcuAltitudeMetres(*m_sim);
                if (diff < -kLevelWindow)
                    text = gsArmed ? "G/S CLB" : (finalArmed ? "FINAL CLB" : "CLB");
                else if (diff > kLevelWindow)
                    text = gsArmed ? "G/S DES" : (finalArmed ? "FINAL DES" : "DES");
                else
                    text = gsArmed ? "G/S" : (finalArmed ? "FINAL" : " ");
                attribute = kMagenta;
            }
            break;
        case 3:
            // During a managed capture the active cell already names the altitude, so without an
            // armed approach this cell stays blank.
            if (gsArmed) {
                text = constraint ? "G/S ALT CST" : "G/S ALT";
                attribute = constraint ? kMagenta : kArmed;
            } else if (finalArmed) {
                text = constraint ? "FINAL ALT CST" : "FINAL ALT";
                attribute = constraint ? kMagenta : kArmed;
            }
            break;
        case 4:
        case 5:
            if (gsArmed || finalArmed) {
                captureText();
            } else {
                text = (kind == 3 && !d.a320Fit) ? "ALT CRZ" : "ALT";
                // Kinds 1 and 2 both turn the cell magenta here, while captureText above wants
                // kind 1 together with a managed altitude.
                attribute = (kind == 1 || kind == 2) ? kMagentaLeft : kArmedLeft;
            }
            break;
        default: break;
        }
        break;
    default: break;
    }
    WriteCell(OwnCell(kVerticalArmed), SourceCell(kVerticalArmed), text, attribute);
}

void ApInterface::LateralCells()
{
    ApData& d = *m_data;
    const char* armed = "";
    switch (d.armedRollMode) {
    case RM_HDG: armed = "HDG"; break;
    case RM_HDG_HOLD: armed = "HDG HLD"; break;
    case RM_NAV: armed = "NAV"; break;
    case RM_VOR: armed = "VOR"; break;
    case RM_LOC: armed = "LOC"; break;
    case RM_APP_NAV: armed = "APP NAV"; break;
    default: break;
    }
    WriteCell(OwnCell(kLateralArmed), SourceCell(kLateralArmed), armed, kArmed);

    // The NAV dot on the FCU heading window.
    FcuPanelInputRecord& display = m_sim->Record(m_display);
    const bool navArmed = d.armedRollMode == RM_NAV;
    // The starting value for modes the switch below does not list: the dot is lit on the ground
    // with NAV armed. HDG then clears it, active NAV or APP NAV lights it, and the runway modes
    // follow the armed mode in the air as well.
    display.managedDots[1] = d.onGround && navArmed;
    switch (d.activeRollMode) {
    case RM_HDG: display.managedDots[1] = 0; break;
    case RM_NAV:
    case RM_APP_NAV:
        display.managedDots[1] = 1;
        // Set here and not cleared anywhere in this function, so it outlasts the NAV mode that set
        // it.
        m_navEngaged = true;
        break;
    case RM_RUNWAY:
    case RM_RUNWAY_TRACK: display.managedDots[1] = navArmed; break;
    default: break;
    }

    const char* text = "";
    uint16_t attribute = kActive;
    bool empty = false;
    if (d.rollModeChanged)
        m_lateralBoxTimer = kBoxSeconds;
    m_lateralBoxTimer -= d.stepTime;
    switch (d.activeRollMode) {
    case RM_HDG: text = "HDG"; break;
    case RM_HDG_HOLD: text = "HDG HLD"; break;
    case RM_TRACK: text = "TRACK"; break;
    case RM_NAV:
    case RM_APP_NAV:
        // In PM_FINAL the approach cell's FINAL APP stands for both axes, so the lateral text is
        // left empty.
        if (d.activePitchMode != PM_FINAL)
            text = d.activeRollMode == RM_APP_NAV ? "APP NAV" : "NAV";
        break;
    case RM_VOR: text = "VOR"; break;
    case RM_LOC:
        // d.land is still the previous step's value, because ApproachCell runs after this
        // function. Once it is set, LOC gives way to the approach cell; the zero attribute also
        // keeps the white box off the blank cell.
        if (!d.land && d.rolloutWord == 0)
            text = "LOC";
        else
            attribute = 0;
        break;
    case RM_LOC_CAPTURE: text = "LOC *"; break;
    case RM_RUNWAY: text = "RWY"; break;
    case RM_RUNWAY_TRACK: text = "RWYTRK"; break;
    case RM_GA_TRACK: text = "GA TRK"; break;
    default:
        attribute = kNoMode;
        empty = true;
        break;
    }
    if (empty)
        m_lateralBoxTimer = kBoxCancelled;
    if (m_lateralBoxTimer > 0.0 && attribute != 0)
        attribute |= kWhiteBox;
    WriteCell(OwnCell(kLateralActive), SourceCell(kLateralActive), text, attribute);
}

// The tests run from weakest to strongest and a later one overwrites the text. In a flare at 10 m
// on the localizer, LAND is set first and then replaced by FLARE; a rollout word of 2 beats them
// all.
void ApInterface::ApproachCell()
{
    ApData& d = *m_data;
    const char* text = "";
    // Worked out afresh each step with nothing latched: losing the radio altitude, climbing
    // through 400 ft or leaving LOC drops it at once. LateralCells reads it on the next step.
    d.land = (d.activePitchMode == PM_GS || d.activePitchMode == PM_FLARE) && d.activeRollMode == RM_LOC &&
             d.radioAltitude.valid && d.radioAltitude.value < k400Feet;
    if (d.land)
        text = "LAND";
    if (d.activePitchMode == PM_FLARE)
        text = "FLARE";
    if (d.activePitchMode == PM_FINAL)
        text = "FINAL APP";
    if (d.rolloutWord == 2)
        text = "ROLL OUT";
    WriteWideCell(OwnWide(false), SourceWide(false), text, text[0] ? kGreen : 0);
}

// Keeps the cruise altitude and speed as a reference and decides from them whether DECELERATE is
// shown. Without a valid barometric altitude both the reference and the message are dropped.
void ApInterface::UpdateDecelerate()
{
    const ApData& d = *m_data;
    if (!d.baroAltitude.valid) {
        m_stored = m_decelerate = false;
        return;
    }
    // The reference follows the aircraft as long as the managed cruise altitude is the target,
    // then freezes at the last values when the kind changes.
    if (m_sim->Get(FcuAltitudeKind) == 3 && m_managedAltitude) {
        m_storedAltitude = d.baroAltitude.value;
        m_storedSpeed = d.cas.value;
        m_stored = true;
    }
    if (d.activePitchMode == PM_NONE)
        m_stored = m_decelerate = false;
    // The message asks for the descent while the aircraft stays level: once
    // another vertical mode flies, the descent has begun and it goes.
    if (d.activePitchMode != PM_ALT_HOLD)
        m_decelerate = false;
    // The request only starts the message; after that m_decelerate sustains itself while the test
    // holds. With 10000 m and 230 m/s stored, 9950 m at 229 m/s keeps it, while 9890 m or 227 m/s
    // ends it.
    if (d.activePitchMode == PM_ALT_HOLD && (d.fmgcDecelerate || m_decelerate) && m_stored)
        m_decelerate = std::fabs(d.baroAltitude.value - m_storedAltitude) < 100.0 && d.cas.value > m_storedSpeed - 2.0;
}

void ApInterface::MessageLine()
{
    const ApData& d = *m_data;
    const bool blink = m_sim->Get(BlinkPhase30) != 0;
    // Both timers return to zero as soon as their condition clears, so each new occurrence blinks
    // for the full nine seconds before turning steady.
    m_manPitchTrimOnlyTimer = m_manPitchTrimOnly ? m_manPitchTrimOnlyTimer + d.stepTime : 0.0;
    m_useManPitchTrimTimer = m_useManPitchTrim ? m_useManPitchTrimTimer + d.stepTime : 0.0;
    // Runs before the choice of message, even when a trim warning will win, so that the stored
    // cruise reference does not go stale behind the warning.
    UpdateDecelerate();
    const bool apEngaged = m_sim->Get(AutopilotEngaged1) || m_sim->Get(AutopilotEngaged2);
    const char* text = "";
    uint16_t attribute = 0;
    // One line serves all messages, so the order of these tests is their priority: trim warnings,
    // then DECELERATE, then the disconnect call at minimum, and the FMGC codes last.
    if (m_manPitchTrimOnly) {
        text = (m_manPitchTrimOnlyTimer < kBlinkSeconds && blink) ? "                   " : "MAN PITCH TRIM ONLY";
        attribute = kRed;
    } else if (m_useManPitchTrim) {
        text = (m_useManPitchTrimTimer < kBlinkSeconds && blink) ? "                  " : "USE MAN PITCH TRIM";
        attribute = kAmber;
    } else if (m_decelerate) {
        text = "DECELERATE";
        attribute = kWhite;
    } else if (d.activePitchMode == PM_FINAL && apEngaged && d.minimumReached) {
        text = "DISCONNECT AP FOR LDG";
        attribute = kAmber;
    } else {
        // White is assumed for the listed codes; an unlisted code resets it to zero along with the
        // empty text.
        attribute = kWhite;
        switch (d.fmaMessageCode) {
        case 2: text = "SET MNG SPD"; break;
        case 3: text = "SET HOLD SPD"; break;
        case 4: text = "SET GREEN DOT SPD"; break;
        case 5: text = "VERT DISC AHEAD"; break;
        case 6: text = "CHECK APP SEL"; break;
        case 8: text = "MORE DRAG"; break;
        default: attribute = 0; break;
        }
    }
    WriteWideCell(OwnWide(true), SourceWide(true), text, attribute);
}

// Writes the value, raises the flag and restarts the countdown that will lower it. Nothing is
// written while vsHoldOff is 1 or more, which leaves the window's present value alone.
void ApInterface::RequestVsWindow(double verticalSpeedMetresPerSecond)
{
    if (!m_typed || !m_sim || !m_data || m_data->vsHoldOff >= 1)
        return;
    FcuPanelInputRecord& display = m_sim->Record(m_display);
    display.vsValueFeetPerMinute =
        static_cast<float>(FeetPerMinuteToHundredOfMetresPerSecond(verticalSpeedMetresPerSecond));
    display.vsRequest = 1;
    // One countdown serves all five windows, so a new request also prolongs the flags of those
    // still up.
    m_data->requestCountdown = kRequestSteps;
}

void ApInterface::RequestFpaWindow(double fpaDegrees)
{
    if (!m_typed || !m_sim || !m_data || m_data->vsHoldOff >= 1)
        return;
    FcuPanelInputRecord& display = m_sim->Record(m_display);
    display.fpaValueTenthsOfDegree = static_cast<float>(FpaTenthsOfDegrees(fpaDegrees));
    display.fpaRequest = 1;
    m_data->requestCountdown = kRequestSteps;
}

void ApInterface::RequestSpeedWindow()
{
    if (!m_typed || !m_sim || !m_data)
        return;
    const ApData& d = *m_data;
    double speed = d.cas.value;
    // The lower limit is applied before the 1000 m/s cap, so the cap holds even for an excessive
    // limit.
    if (speed < d.lowerSpeedLimit)
        speed = d.lowerSpeedLimit;
    speed = std::min(speed, 1000.0);
    FcuPanelInputRecord& display = m_sim->Record(m_display);
    // Half a metre per second is added before the conversion, close to one knot: 100 m/s becomes
    // 100.5 m/s, about 195.4 knots.
    display.speedValueKnotsOrMach = static_cast<float>((speed + 0.5) * kKnotsPerMetrePerSecond);
    display.speedRequest = 1;
    m_data->requestCountdown = kRequestSteps;
}

// Puts all five windows back to their starting values. It gives way while an earlier request is
// still counting down, so it does not overwrite a value that was just sent.
void ApInterface::ResetFcuWindows()
{
    if (!m_typed || !m_sim || !m_data || m_data->requestCountdown >= 1)
        return;
    FcuPanelInputRecord& display = m_sim->Record(m_display);
    display.speedValueKnotsOrMach = 100.0f;
    display.headingValueDegrees = 0.0f;
    display.altitudeValueFeet = 0.0f;
    display.fpaValueTenthsOfDegree = 0.0f;
    display.vsValueFeetPerMinute = 0.0f;
    display.speedRequest = display.headingRequest = display.altitudeRequest = 1;
    display.fpaRequest = display.vsRequest = 1;
    m_data->requestCountdown = kRequestSteps;
}

// A request loaded with 10 reaches zero after ten calls and its flags fall on the eleventh. Below
// zero the flags are cleared on every call, so code that raises one must also load the countdown
// or lose it on the next step.
void ApInterface::ExpireRequests()
{
    --m_data->requestCountdown;
    if (m_data->requestCountdown < 0) {
        FcuPanelInputRecord& display = m_sim->Record(m_display);
        display.speedRequest = display.headingRequest = display.altitudeRequest = 0;
        display.fpaRequest = display.vsRequest = 0;
    }
}

// Runs once per step, and the order matters: LateralCells uses the land flag before ApproachCell
// renews it, and ExpireRequests comes before the speed request below so that a fresh request is
// not shortened by a step.
void ApInterface::SetOutputs()
{
    if (!m_sim || !m_data || !m_typed)
        return;
    ApData& d = *m_data;
    VerticalArmedCell();
    VerticalActiveCell();
    LateralCells();
    ApproachCell();
    MessageLine();
    ExpireRequests();
    // The PFD flashes its altitude window with the alert.
    d.pfdFlag = d.altitudeAlert;
    m_sim->Set(m_side == 0 ? PfdApFlag1 : PfdApFlag2, d.pfdFlag);
    // The latch is fed first so that it samples the pulse on every step. A pulse that arrives
    // during loading is used up there and does not fire a late request once loading ends.
    if (m_engagementPulseLatch.Set(m_sim->Get(FcuEngagementPulse) != 0).BecameSet() &&
        !m_sim->Get(ScenarioLoadingByte)) // not while a stored situation loads
        RequestSpeedWindow();
    // The counter runs from 0 to 20, a cycle of 21 steps: the flash phase is true for the first
    // ten and false for the other eleven.
    if (++m_flashCounter > kFlashSteps)
        m_flashCounter = 0;
    m_flashPhase = m_flashCounter < 10;
}
