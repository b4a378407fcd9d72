/*
 * Turns the states of the computers, hydraulics and spoilers into entries of the
 * inoperative-systems list. Update first decides which hydraulic systems count as lost in the
 * present flight phase, then derives the surface entries from those losses and the computer
 * entries from the operative and healthy flags. Show either adds or removes an entry on each
 * update, so an entry goes away once its condition clears. MonitorSpoilers runs as one step of
 * Update, and ComputeLawFlags stands apart, working only from its two law numbers.
 */
#include "flightcontrols/FltCtlsMonitor.h"

#include <cstdio>

#include "foundation/InopSystem.h"

namespace {

// Show adds and removes by key, not by text, so two conditions sharing a number would delete each
// other's entries.
enum InopKey {
    kProtection = 7634223,
    kElacBoth = 1237514,
    kSecAll = 9864621,
    kSecTwo = 474784,
    kSecOne = 8345673,
    kElac1 = 327287,
    kElac2 = 764242,
    kFac1 = 344341,
    kFac2 = 351341,
    kFacBoth = 6432996,
    kYawDamper1 = 1445345,
    kYawDamper2 = 14425345,
    kYawDamperBoth = 32543332,
    kStabiliser = 37743332,
    kSpoilers = 3072437,
    kSpeedBrake = 53746663,
    kElevatorBoth = 23632412,
    kAileronBoth = 23655312,
    kElevatorLeft = 43445676,
    kElevatorRight = 44526676,
    kAileronLeft = 73634599,
    kAileronRight = 83465407,
    kRudderTravel1 = 456337823,
    kRudderTrim1 = 456337824,
    kRudderTravel2 = 256337823,
    kRudderTrim2 = 256337824,
};

void Show(InopSystem& inop, bool condition, const char* text, int key)
{
    if (condition)
        inop.AddInopEntry(text, key);
    else
        inop.RemoveInopEntry(key);
}

// "NAME 1+3" from the listed digits.
void FormatUnits(char (&out)[16], const char* name, const char* digits, int count)
{
    // Each unit takes two characters, and the loop stops while those and the terminator still fit.
    // Five spoilers give "SPLR 1+2+3+4+5", 14 characters in the 16.
    int n = std::snprintf(out, sizeof out, "%s", name);
    for (int i = 0; i < count && n < int(sizeof out) - 2; ++i)
        n += std::snprintf(out + n, sizeof out - n, "%c%c", i == 0 ? ' ' : '+', digits[i]);
}

} // namespace

LawFlags ComputeLawFlags(int pitchLaw, int rollLaw)
{
    LawFlags f;
    f.direct = pitchLaw == 0;
    // Roll law 0 under pitch law 2 gives alternate, but under pitch law 0 the result stays direct,
    // so the two flags exclude each other.
    f.alternate = pitchLaw == 1 || (rollLaw == 0 && !f.direct);
    // Law 4 also clears the alternate flag that a roll law of 0 may just have set.
    if (pitchLaw == 4) {
        f.none = true;
        f.direct = f.alternate = false;
    }
    return f;
}

void FltCtlsMonitor::Update(const MonitorInputs& in, InopSystem& inop)
{
    const EcamPof phase = FromUnderlying<EcamPof>(in.ecamPhase);
    // In these three phases absent pressure does not count as a loss, so notLost stays 3.
    const bool phaseOk = phase != EcamPof::Parked && phase != EcamPof::ShutDown && phase != EcamPof::AtGate;
    int notLost = 0;
    for (int i = 0; i < 3; ++i) {
        m_lost[i] = !in.hydraulic[i] && phaseOk;
        notLost += !m_lost[i];
    }
    const bool green = m_lost[0], blue = m_lost[1], yellow = m_lost[2];

    m_secMessageShown = false;
    m_bothElacsLost = !in.elacOperative[0] && !in.elacOperative[1];
    m_allSecsLost = !in.secOperative[0] && !in.secOperative[1] && !in.secOperative[2];
    char secDigits[3];
    int secCount = 0;
    for (int i = 0; i < 3; ++i)
        if (!in.secOperative[i])
            secDigits[secCount++] = char('1' + i);

    const bool alternate = in.alternateFlag && phaseOk;
    const bool direct = in.directFlag && phaseOk;
    // Direct is tested first, so with both flags set only its levels are raised.
    if (direct)
        inop.RaiseWarningLevels(1, 4, 14);
    else if (alternate)
        inop.RaiseWarningLevels(1, 4, 1);
    // notLost below 2 means that at least two of the three hydraulic systems are gone.
    m_protectionLost = (alternate || direct) && (notLost < 2 || in.highLiftFault || in.dualFailure);
    Show(inop, m_protectionLost, "F/CTLS PROT", kProtection);

    Show(inop, m_bothElacsLost, "ELAC 1+2", kElacBoth);
    Show(inop, !in.elacOperative[0] && !m_bothElacsLost, "ELAC 1", kElac1);
    Show(inop, !in.elacOperative[1] && !m_bothElacsLost, "ELAC 2", kElac2);
    // The text only when one or two SECs are lost: it is shown then only.
    char text[16] = "";
    if (secCount == 1 || secCount == 2)
        FormatUnits(text, "SEC", secDigits, secCount);
    // Each count has its own key, so when a second SEC fails "SEC 1" is removed and "SEC 1+3"
    // added.
    Show(inop, secCount == 3, "SEC 1+2+3", kSecAll);
    Show(inop, secCount == 2, text, kSecTwo);
    Show(inop, secCount == 1, text, kSecOne);
    m_secMessageShown = secCount > 0;

    Show(inop, !in.facHealthy[0] && in.facHealthy[1], "FAC 1", kFac1);
    Show(inop, !in.facHealthy[1] && in.facHealthy[0], "FAC 2", kFac2);
    Show(inop, !in.facHealthy[0] && !in.facHealthy[1], "FAC 1+2", kFacBoth);

    // A FAC that is not healthy shows as a FAC, not as a yaw damper, unless
    // its primary power is off.
    const bool damper1 = phaseOk && ((green && in.facHealthy[0]) || !in.facPrimaryPowered[0]);
    const bool damper2 = phaseOk && ((yellow && in.facHealthy[1]) || !in.facPrimaryPowered[1]);
    Show(inop, damper1 && !damper2, "YAW DAMPER 1", kYawDamper1);
    Show(inop, damper2 && !damper1, "YAW DAMPER 2", kYawDamper2);
    Show(inop, damper1 && damper2, "YAW DAMPER", kYawDamperBoth);

    Show(inop, green && yellow, "STABILISER", kStabiliser);
    MonitorSpoilers(in, inop);

    // Losing green and blue takes the left elevator and both ailerons; the right elevator follows
    // only when yellow goes too.
    const bool leftElevator = green && blue;
    const bool rightElevator = blue && yellow;
    const bool ailerons = green && blue;
    m_aileronsAvailable = !ailerons;
    Show(inop, leftElevator && rightElevator, "L+R ELEV", kElevatorBoth);
    Show(inop, ailerons, "L+R AIL", kAileronBoth);
    Show(inop, leftElevator && !rightElevator, "L ELEV", kElevatorLeft);
    Show(inop, rightElevator && !leftElevator, "R ELEV", kElevatorRight);
    // Both ailerons share their hydraulics, so one never goes alone.
    Show(inop, false, "L AIL", kAileronLeft);
    Show(inop, false, "R AIL", kAileronRight);

    Show(inop, !in.facPrimaryPowered[0], "RUD TRV LIM1", kRudderTravel1);
    Show(inop, !in.facPrimaryPowered[0], "RUD TRIM 1", kRudderTrim1);
    Show(inop, !in.facPrimaryPowered[1], "RUD TRV LIM2", kRudderTravel2);
    Show(inop, !in.facPrimaryPowered[1], "RUD TRIM 2", kRudderTrim2);
}

void FltCtlsMonitor::MonitorSpoilers(const MonitorInputs& in, InopSystem& inop)
{
    char digits[5];
    int count = 0;
    bool faulty[5];
    for (int n = 0; n < 5; ++n) {
        faulty[n] = !in.spoilerAvailable[n][0] || !in.spoilerAvailable[n][1];
        if (faulty[n])
            digits[count++] = char('1' + n);
    }
    // The digits can change under the same key, so the old entry goes before the new text is
    // added. With the engine stopped it stays removed.
    inop.RemoveInopEntry(kSpoilers);
    if (count > 0 && in.engineRunning) {
        char text[16];
        FormatUnits(text, "SPLR", digits, count);
        inop.AddInopEntry(text, kSpoilers);
    }
    // Indices 1 to 3 are spoilers 2, 3 and 4; all three must be faulty.
    Show(inop, faulty[1] && faulty[2] && faulty[3] && in.engineRunning, "SPD BRK", kSpeedBrake);
}
