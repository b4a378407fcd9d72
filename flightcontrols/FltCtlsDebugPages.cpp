// The flight-control system's debug pages.
#include "flightcontrols/FltCtlsDebugPages.h"

#include <algorithm>
#include <cstring>

#include "flightcontrols/A320FltCtls.h"
#include "flightcontrols/FlightControlSystemOut.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

// Writes the debug pages as numbered rows of text, one page for each call. WriteFltCtlsDebugPage
// asks the writer which page is showing and hands its number to a short-lived FltCtlsDebugPages
// object, whose Write picks the page function. The page functions read the system's computers, the
// shared record and the simulation block, and change none of them. Small lookup functions turn
// law, mode, controller and status numbers into words, with a fallback text for numbers outside
// their tables.
const char* LawText(int law)
{
    switch (law) {
    case 0: return "DIRECT";
    case 1: return "ALTN";
    case 2: return "NORMAL";
    case 3: return "UNPWRD";
    case 5: return "OFF";
    default: return "INVALID";
    }
}

// Configurations count from 1, so 1 reads CLEAN and 5 reads FULL; 0 is outside the table and gives
// dashes.
const char* FlapText(int configuration)
{
    static const char* const kTexts[] = {"CLEAN", "CNFG 1", "CNFG 2", "CNFG 3", "FULL"};
    return configuration >= 1 && configuration <= 5 ? kTexts[configuration - 1] : "----";
}

// Servo modes start at 5, so the table is read at mode - 5: the computers' initial mode 8 picks
// entry 3, FAILED.
const char* ServoModeText(int mode)
{
    static const char* const kTexts[] = {"ACTIVE", "DAMPING", "CENTER", "FAILED", "SYNC", "N/C"};
    return mode >= 5 && mode <= 10 ? kTexts[mode - 5] : "INVALID";
}

// Controllers are numbered 0 for none, 1 and 2 for the ELACs and 3 to 5 for the SECs. The page
// functions use the same numbering when they look up a computer from a controller.
const char* ControllerText(int controller)
{
    static const char* const kTexts[] = {"N/C", "ELAC 1", "ELAC 2", "SEC 1", "SEC 2", "SEC 3"};
    return controller >= 0 && controller <= 5 ? kTexts[controller] : "INVALID";
}

// The order of the texts must match the mode numbers used by ComputePitchCommand, where 0 and 1
// narrow the pitch limit and 6 runs the autopilot.
const char* PitchModeText(int mode)
{
    static const char* const kTexts[] = {"GROUND", "G=>FLT", "FLIGHT", "F=>FLR", "FLARE", "FLR=>GND", "A/P"};
    return mode >= 0 && mode <= 6 ? kTexts[mode] : "INVALID";
}

// Status codes count from 1, so a block value of 0 reads UNKNOWN rather than NOT POWERED.
const char* StatusText(int status)
{
    static const char* const kTexts[] = {"NOT POWERED", "FAILED", "RESETING", "OPERATIVE", "SW OFF"};
    return status >= 1 && status <= 5 ? kTexts[status - 1] : "UNKNOWN";
}

void FltCtlsPageWriter::Initialise(SimBlock* sim, int pageGroup, int lastSubPage, const char* title)
{
    // Value-initialised, so setup fields not filled below are zero.
    DataScreenPageSetup setup{};
    setup.pageNumber = pageGroup;
    setup.lastSubPage = lastSubPage;
    // The size of the destination goes along, so the copy knows how much room the title has.
    CopyText(setup.title, title, sizeof setup.title);
    setup.data = sim;
    CDataScreenPage::Initialise(setup);
}

// The page functions, with the system's insides at hand.
class FltCtlsDebugPages {
public:
    // Takes references only, so the system, its simulation block and its shared record must exist
    // before a page is written. In the initialiser list the inner w is the parameter and the outer
    // one the member.
    FltCtlsDebugPages(CA320FltCtls& system, FltCtlsPageWriter& w)
        : s(system), w(w), sim(*system.m_sim), shared(*system.m_shared)
    {}

    // Neighbouring page numbers share a function and pass their offset: page 3 is the right
    // spoilers (1), page 9 the left aileron (2), page 17 SEC 1 (2). A new page needs its case here
    // and a last sub-page, given to Initialise, that reaches it.
    void Write(int page)
    {
        switch (page) {
        case 0: Equipment(); break;
        case 1: Surfaces(); break;
        case 2:
        case 3: Spoilers(page - 2); break;
        case 4: StabTrim(); break;
        case 5: Yaw(); break;
        case 6: AlphaSpeeds(); break;
        case 7:
        case 8:
        case 9:
        case 10: Surface(page - 7); break;
        case 11: PitchElevators(); break;
        case 12: RollAilerons(); break;
        case 13: ElacWeights(); break;
        case 14: PitchModes(); break;
        case 15:
        case 16:
        case 17:
        case 18:
        case 19: Computer(page - 15); break;
        case 20: PitchNormalLaw(); break;
        case 21: Modes(); break;
        case 22: FacSideslip(); break;
        case 23: AutopilotRoll(); break;
        case 24: LowEnergyPage(); break;
        case 25: EcamStates(); break;
        case 26: GroundSpoilers(); break;
        case 27: Rudder(); break;
        default: break; // the title alone
        }
    }

private:
    CElacSec* ElacSec(int i) // 0 ELAC 1 .. 4 SEC 3
    {
        // The cast gives both branches the common base pointer type, which the conditional needs
        // because the two arrays hold different classes. The index is not checked, so callers keep
        // it within 0 to 4.
        return i < 2 ? static_cast<CElacSec*>(&s.m_elacs[i]) : &s.m_secs[i - 2];
    }
    int PitchLawOf(int controller)
    {
        // A surface may have no computer driving it; the null pointer then becomes the no-law
        // value instead of being followed.
        const CElacSec* c = s.Controller(controller);
        return c ? c->GetPitchLaw() : int(kLawNone);
    }

    void Equipment()
    {
        w.Text(2, "EQP STATE");
        w.String(4, "ELAC 1 ... %s", LawText(s.m_elacs[0].GetPitchLaw()));
        w.String(5, "ELAC 2 ... %s", LawText(s.m_elacs[1].GetPitchLaw()));
        for (int i = 0; i < 3; ++i) {
            char format[24];
            // The row text is built in two passes: the first puts in the number and turns the
            // doubled percent sign into a single one, leaving SEC 1 ... %s for the writer to fill.
            FormatText(format, sizeof format, "SEC %d ... %%s", i + 1);
            // The SEC rows show the roll law, while the ELAC rows above show the pitch law.
            w.String(6 + i, format, LawText(s.m_secs[i].GetRollLaw()));
        }
        w.Bool(9, "FAC 1 ... %c", s.m_facs[0].IsActive());
        w.Bool(10, "FAC 2 ... %c", s.m_facs[1].IsActive());
        w.Bool(11, "FCDC 1 ... %c", s.m_fcdcs[0].IsPowerOn());
        w.Bool(12, "FCDC 2 ... %c", s.m_fcdcs[1].IsPowerOn());
        // The flags are tested in order and the first one set wins, so alternate hides direct if
        // both are on. With none set the text is NORMAL.
        const char* law = sim[AlternateLawFlag] ? "ALTN"
                          : sim[DirectLawFlag]  ? "DIRECT"
                          : sim[NoLawFlag]      ? "NO CNTL"
                                                : "NORMAL";
        w.String(14, "FLT CTL ... %s", law);
    }

    void Surfaces()
    {
        w.Text(2, "SURFACES");
        const char* const names[] = {"ELV L... %f", "ELV R... %f", "AIL L... %f", "AIL R... %f"};
        // The first four shared surfaces are left and right elevator, then left and right aileron,
        // in the same order as the names.
        for (int i = 0; i < 4; ++i)
            w.Double(4 + i, names[i], shared.surfaces[i].surface.GetPosition());
        // Rudder, spoilers and stabiliser come from the simulation block, unlike the four surfaces
        // above, which are read from the surface objects themselves.
        w.Double(8, "RUDDER... %f", sim[SurfaceDeflections[2]]);
        w.Double(9, "SPLRs L ... %f", sim[SurfaceDeflections[3]]);
        w.Double(10, "SPLRs R ... %f", sim[SurfaceDeflections[4]]);
        w.Double(11, "STAB ... %f", sim[StabiliserPosition]);
        w.Double(13, "SIDESTICK P ... %f", sim[PilotModelCommands[0]]);
        w.Double(14, "SIDESTICK R ... %f", sim[PilotModelCommands[1]]);
        w.Double(15, "RDR PEDALS ... %f", sim[PilotModelCommands[2]]);
    }

    void Spoilers(int side)
    {
        w.Text(2, side == 0 ? "SPOILERS L" : "SPOILERS R");
        char format[24];
        for (int n = 0; n < 5; ++n) {
            // Spoilers follow the four elevator and aileron surfaces in left-right pairs: for
            // spoiler 3 on the right, n is 2 and side is 1, giving entry 9.
            const CControlSurface& spoiler = shared.surfaces[4 + 2 * n + side].surface;
            FormatText(format, sizeof format, "SPOILR %d... %%4.1f", n + 1);
            w.Double(4 + n, format, shared.spoilerPositions[n][side]);
            FormatText(format, sizeof format, "SPOILR %d... %%c", n + 1);
            // Power goes to rows 11 to 15, the positions to rows 4 to 8, so that row 9 is free for
            // the side's overall deflection.
            w.Bool(11 + n, format, spoiler.IsPowered());
        }
        // Entry 3 of the deflections is the left side and entry 4 the right.
        w.Double(9, "GEN SPLR... %4.1f", sim[SurfaceDeflections[3 + static_cast<uint32_t>(side)]]);
    }

    void StabTrim()
    {
        w.Text(2, "STAB TRIM");
        // Entries are channel group x 2 + channel, so entry 2 is group 1, channel 0 and entry 3 is
        // group 1, channel 1. The row labels are fixed and hold only while the computers are given
        // these same channels.
        w.Bool(4, "ELAC 1 VALID ... %c", shared.stabTrimChannels[2].valid);
        w.Bool(5, "ELAC 2 VALID ... %c", shared.stabTrimChannels[0].valid);
        w.Bool(6, "SEC 1 VALID ... %c", shared.stabTrimChannels[3].valid);
        w.Bool(7, "SEC 2 VALID ... %c", shared.stabTrimChannels[4].valid);
        w.Double(9, "TRIM CMD ... %2.1f", s.m_stabTrim.GetCommand());
        // Pressures are in the order green, blue, yellow, so yellow is entry 2.
        w.Double(10, "HYD G ... %5.1f", sim[HydraulicPressures[0]]);
        w.Double(11, "HYD Y ... %5.1f", sim[HydraulicPressures[2]]);
        w.Double(12, "POS ... %5.2f", sim[StabiliserPosition]);
    }

    void Yaw()
    {
        w.Text(2, "YAW:");
        // The block keeps these angles in radians, so they are converted here; the angle of attack
        // from ELAC 1 further down is shown as it comes.
        w.Double(3, "Beta...%+5.2f", sim[SideslipAngle] * kDegreesPerRadian);
        w.Double(4, "BetaDot... %+5.2f", sim[SideslipRate] * kDegreesPerRadian);
        // Moments are divided by 1000 to match the kNm in the label.
        w.Double(5, "Neng kNm... %+10.0f", sim[EngineMoments[2]] / 1000.0);
        w.Double(6, "Naero kNm... %+10.0f", sim[AeroLoads[5]] / 1000.0);
        w.Double(7, "Trim... %+5.2f", sim[RudderTrimPosition]);
        w.Double(8, "Alpha... %+5.2f", s.m_elacs[0].GetAngleOfAttack());
        w.Double(9, "YdGain... %+5.2f", s.m_elacs[0].GetYawDamperGain());
        w.Double(10, "Rdr Lim... %+5.2f", s.m_rudder.GetTravelLimit());
        w.Double(11, "Rdr... %+5.2f", sim[SurfaceDeflections[2]]);
        w.Double(13, "Pdl... %+5.2f", sim[PilotModelCommands[2]]);
        w.Double(14, "Rdr... %+5.2f", sim[SurfaceDeflections[2]]);
    }

    void AlphaSpeeds()
    {
        w.Text(2, "ALPHA SPDS: (KTS)");
        // The stall warning speed is entry 4 and gets its own row; the loop below covers entries 0
        // to 3 in the order of its names.
        w.Double(3, "Stall Warn...%5.2f", sim[CharacteristicSpeeds[4]] * kKnotsPerMetrePerSecond);
        w.Double(4, "Wght... %5.2f", sim[GrossWeight]);
        w.Double(5, "Alpha...%5.2f", sim[EomAngleOfAttack] * kDegreesPerRadian);
        const char* const names[] = {"VLS N...%5.2f", "VLS D... %5.2f", "AlphaProt...%5.2f", "AlphaMax...%5.2f"};
        for (uint32_t i = 0; i < 4; ++i)
            w.Double(6 + int(i), names[i], sim[CharacteristicSpeeds[i]] * kKnotsPerMetrePerSecond);
        w.Bool(10, "On... %c", sim[LowSpeedFlag] != 0);
        w.String(11, "Flaps... %s", FlapText(s.m_elacs[0].GetFlapConfiguration()));
        w.Bool(12, "VMO/MMO Exceed... %c", sim[PitchProtectionActive] != 0);
        double greenDot[6];
        // Fills the six values of the green dot calculation in FAC 1. Four of them are shown, and
        // entry 3 is a mass, which is why it alone is not converted to knots.
        s.m_facs[0].GetGreenDotDebug(greenDot);
        w.Double(14, "Gdot Calc...%5.2f", greenDot[0] * kKnotsPerMetrePerSecond);
        w.Double(15, "Alt Comp...%5.2f", greenDot[1] * kKnotsPerMetrePerSecond);
        w.Double(16, "Mass...%5.2f", greenDot[3]);
        w.Double(17, "G DOT...%5.2f", greenDot[5] * kKnotsPerMetrePerSecond);
    }

    // Shows one elevator or aileron with its first two jacks, each with the two computers that can
    // command it and the servo mode of each.
    void Surface(int index)
    {
        const char* const titles[] = {"LEFT ELEV", "RIGHT ELEV", "LEFT AIL", "RIGHT AIL"};
        w.Text(2, titles[index]);
        ControlSurfaceStatus st{};
        shared.surfaces[index].surface.GetStatus(st);
        w.Double(3, "POS...   %5.2f", st.position);
        // The table lets one loop write both jacks. Its pointers lead into st, so they are good
        // only while st is in scope.
        const struct {
            char letter;
            double pressure;
            const int* ids;
            const int* modes;
        } jacks[] = {{st.firstLetter, st.firstPressure, st.firstControllerIds, st.firstModes},
                     {st.secondLetter, st.secondPressure, st.secondControllerIds, st.secondModes}};
        for (int j = 0; j < 2; ++j) {
            // Each jack takes six rows, 5 to 10 and 12 to 17, with row 11 left between them.
            const int base = j == 0 ? 5 : 12;
            char format[24];
            FormatText(format, sizeof format, "JACK %d... %%c", j + 1);
            w.Char(base, format, jacks[j].letter);
            FormatText(format, sizeof format, "JACK %d PRS... %%3.0f", j + 1);
            w.Double(base + 1, format, jacks[j].pressure);
            // The same label serves two rows: the first names the computer, the second gives its
            // servo mode.
            FormatText(format, sizeof format, "JACK %d A... %%s", j + 1);
            w.String(base + 2, format, ControllerText(jacks[j].ids[0]));
            w.String(base + 3, format, ServoModeText(jacks[j].modes[0]));
            FormatText(format, sizeof format, "JACK %d B... %%s", j + 1);
            w.String(base + 4, format, ControllerText(jacks[j].ids[1]));
            w.String(base + 5, format, ServoModeText(jacks[j].modes[1]));
        }
    }

    // Sets the two elevators side by side: the law and computer of each, its two jacks, then the
    // surface positions and the combined deflection.
    void PitchElevators()
    {
        w.Text(2, "            PITCH ELEV:");
        const SurfaceControllers& c = s.m_controllers;
        const CElacSec* right = s.Controller(c.rightElevator);
        // The phase is taken from the computer on the right elevator. Without one, mode 6 is used
        // and the row reads A/P.
        w.String(3, "PHASE :... %s", PitchModeText(right ? right->GetPitchMode() : 6));
        w.String(5, "L MODE... %s", LawText(PitchLawOf(c.leftElevator)));
        w.String(6, "L CNTL... %s", ControllerText(c.leftElevator));
        w.Double(7, "SRV LL ... %f", shared.surfaces[0].jacks[0].GetPosition());
        w.Double(8, "SRV LR ... %f", shared.surfaces[0].jacks[1].GetPosition());
        w.String(10, "R MODE... %s", LawText(PitchLawOf(c.rightElevator)));
        w.String(11, "R CNTL... %s", ControllerText(c.rightElevator));
        w.Double(12, "SRV RL ... %f", shared.surfaces[1].jacks[0].GetPosition());
        w.Double(13, "SRV RR ... %f", shared.surfaces[1].jacks[1].GetPosition());
        w.Double(15, "L ELEV ... %f", shared.surfaces[0].surface.GetPosition());
        w.Double(16, "R ELEV ... %f", shared.surfaces[1].surface.GetPosition());
        w.Double(17, "ELEV ... %f", sim[SurfaceDeflections[0]]);
    }

    void RollAilerons()
    {
        w.Text(2, "           ROLL AILERON:");
        const SurfaceControllers& c = s.m_controllers;
        // Only controllers 1 and 2 are ELACs, and controller 1 is array entry 0. With a SEC or no
        // controller on the aileron, the row shows the no-law value instead of reading past the
        // two ELACs.
        auto rollLaw = [&](int controller) {
            return controller == 1 || controller == 2 ? s.m_elacs[controller - 1].GetRollLaw() : int(kLawNone);
        };
        w.String(5, "L MODE... %s", LawText(rollLaw(c.leftAileron)));
        w.String(6, "L CNTL... %s", ControllerText(c.leftAileron));
        // Shared surfaces 2 and 3 are the left and right aileron.
        w.Double(7, "SRV LL ... %f", shared.surfaces[2].jacks[0].GetPosition());
        w.Double(8, "SRV LR ... %f", shared.surfaces[2].jacks[1].GetPosition());
        w.String(10, "R MODE... %s", LawText(rollLaw(c.rightAileron)));
        w.String(11, "R CNTL... %s", ControllerText(c.rightAileron));
        w.Double(12, "SRV RL ... %f", shared.surfaces[3].jacks[0].GetPosition());
        w.Double(13, "SRV RR ... %f", shared.surfaces[3].jacks[1].GetPosition());
        w.Double(15, "L AIL ... %f", shared.surfaces[2].surface.GetPosition());
        w.Double(16, "R AIL ... %f", shared.surfaces[3].surface.GetPosition());
        w.Double(17, "AILERON ... %f", sim[SurfaceDeflections[1]]);
    }

    // Shows the ground, flight and flare weights of both ELACs, the first from row 2 and the
    // second from row 11.
    void ElacWeights()
    {
        for (int i = 0; i < 2; ++i) {
            const A320_Elac& e = s.m_elacs[i];
            const int base = i == 0 ? 2 : 11;
            w.Text(base, i == 0 ? "            ELAC  1" : "            ELAC  2");
            w.String(base + 1, "MODE ... %s", LawText(e.GetPitchLaw()));
            w.String(base + 2, "PHASE :... %s", PitchModeText(e.GetPitchMode()));
            // The argument picks the normal set only for the normal law. Under direct law the rows
            // therefore show the alternate set, while ComputePitchCommand itself then gives flight
            // a weight of 1.
            const ModeWeights& m = e.GetModeWeights(e.GetPitchLaw() == kLawNormal);
            w.Double(base + 3, "GRND :... %5.4f", m.x);
            w.Double(base + 6, "FLIGHT :... %5.4f", m.z);
            w.Double(base + 7, "FLARE :... %5.4f", m.y);
        }
    }

    void PitchModes()
    {
        // An ELAC block takes four rows and a SEC block three, so the start rows are 4 apart and
        // then 3. Another row in a block would run into the next title.
        const struct {
            int line;
            const char* title;
        } blocks[] = {{2, "                ELAC  1"},
                      {6, "                ELAC  2"},
                      {10, "                 SEC  1"},
                      {13, "                 SEC  2"},
                      {16, "                 SEC  3"}};
        for (int i = 0; i < 5; ++i) {
            const CElacSec& c = *ElacSec(i);
            w.Text(blocks[i].line, blocks[i].title);
            w.String(blocks[i].line + 1, "MODE ... %s", LawText(c.GetPitchLaw()));
            w.String(blocks[i].line + 2, "PHASE :... %s", PitchModeText(c.GetPitchMode()));
            // The fourth row, which tells whether the flare law is holding, is written for the two
            // ELACs alone.
            if (i < 2)
                w.Bool(blocks[i].line + 3, "FLR MODE :... %c", c.GetFlareLaw().IsHolding());
        }
    }

    void Computer(int index)
    {
        const char* const titles[] = {"                ELAC  1", "                ELAC  2", "               SEC 1",
                                      "               SEC 2", "               SEC 3"};
        const CElacSec& c = *ElacSec(index);
        w.Text(2, titles[index]);
        w.String(3, "MODE ... %s", LawText(c.GetPitchLaw()));
        w.String(4, "PHASE :... %s", PitchModeText(c.GetPitchMode()));
        // The number of weight rows changes from one call to the next, so the four rows are
        // cleared first; otherwise a weight that has gone to zero would stay on the page.
        for (int line = 5; line <= 8; ++line)
            w.Clear(line);
        const LawWeightRecord& r = c.GetLawWeights();
        int line = 5;
        const struct {
            const char* format;
            double value;
        } weights[] = {{"GND :... %6.3f", r.ground},
                       {"FLT :... %6.3f", r.flight},
                       {"A/P :... %6.3f", r.autopilot},
                       {"FLR :... %6.3f", r.flare}};
        // Only weights above zero take a row, and they close up: with flight and autopilot alone
        // in use, flight is on row 5 and A/P on row 6.
        for (const auto& weight : weights)
            if (weight.value > 0.0)
                w.Double(line++, weight.format, weight.value);
        // The autopilot weight is left out of the total because it is mixed in after the blend of
        // the three laws. The sum shows whether those three add up to 1.
        w.Double(10, "TOTAL :... %6.3f", r.ground + r.flight + r.flare);
        w.Double(12, "GND :... %6.3f", r.directOutput);
        // The row holds the output of whichever law is in force: normal, alternate or direct.
        w.Double(13, "FLT :... %6.3f", r.lawOutput);
        w.Double(14, "FLR :... %6.3f", r.flareOutput);
        w.Double(15, "A/P :... %6.3f", r.autopilotOutput);
        // The elevator value of the whole system, not the command of the computer on this page.
        w.Double(17, "CMD :... %6.3f", shared.elevator);
        const PitchMonitor& m = c.GetMonitor();
        if (!m.latched) {
            line = 7;
            const struct {
                bool set;
                const char* text;
            } faults[] = {{m.flightMode, "FAULT FLT MODE"},
                          {m.groundMode, "FAULT GROUND MODE"},
                          {m.over, "FAULT OVER CMD"},
                          {m.under, "FAULT UNDER CMD"},
                          {m.hardOver, "FAULT HARD OVER"}};
            for (const auto& f : faults)
                if (f.set)
                    w.Text(line++, f.text);
        }
    }

    // Follows the normal pitch law of ELAC 1 from the raw stick to the elevator, even when another
    // computer is driving the surfaces.
    void PitchNormalLaw()
    {
        const BaseClaw& law = s.m_elacs[0].GetPitchNormalLaw();
        w.Text(2, "PITCH NORM C LAW:");
        w.Double(5, "INPUT RAW...%5.2f", sim[PilotModelCommands[0]]);
        w.Double(7, "PITCH REF...%5.2f", law.GetPitchReference());
        w.Double(12, "INTEG...%5.2f", law.GetPitchIntegrator());
        // The command after the blend and the autopilot fade, so it can differ from what the
        // normal law alone gives.
        w.Double(14, "FINAL... .%5.2f", s.m_elacs[0].GetPitchCommand());
        w.Double(16, "ELEV... .%5.2f", sim[SurfaceDeflections[0]]);
    }

    void Modes()
    {
        w.Text(1, "MODES");
        const SurfaceControllers& c = s.m_controllers;
        w.String(2, "PITCH CNTL L... %s", ControllerText(c.leftElevator));
        // The system holds one pitch law and one roll law in use, so the left and right rows show
        // the same law even when different computers drive the two sides.
        w.String(3, "MODE...%s", LawText(s.m_pitchLawInUse));
        w.String(4, "PITCH CNTL R... %s", ControllerText(c.rightElevator));
        w.String(5, "MODE...%s", LawText(s.m_pitchLawInUse));
        w.String(6, "ROLL CNTL L... %s", ControllerText(c.leftAileron));
        w.String(7, "MODE...%s", LawText(s.m_rollLawInUse));
        w.String(8, "ROLL CNTL R... %s", ControllerText(c.rightAileron));
        w.String(9, "MODE...%s", LawText(s.m_rollLawInUse));
        const CElacSec* left = s.Controller(c.leftElevator);
        char format[24];
        for (int i = 0; i < 5; ++i) {
            FormatText(format, sizeof format, "FAIL %d...%%c", i + 1);
            // The five reasons are, in order, dual failure, degraded, no FAC, no inertial data and
            // direct. Testing the pointer first makes each row false when no computer drives the
            // left elevator.
            w.Bool(10 + i, format, left && left->GetReason(i));
        }
        if (left) {
            // Dual failure is tested first, so it decides the text even when the law in use is
            // also alternate.
            const char* text = left->GetDualFailureReason() ? "ALTN...PROT LOST"
                               : s.m_pitchLawInUse == 1     ? "ALTN...REDUCED PROT"
                                                            : "ALTN MODE...NOT ON";
            w.Text(16, text);
        }
    }

    // Compares the sideslip and its target for both FACs, on rows 4 to 7 and 9 to 12.
    void FacSideslip()
    {
        w.Text(2, "FAC TGT BETA");
        for (int i = 0; i < 2; ++i) {
            const FacOutputRecord& r = shared.fac[i];
            const int base = i == 0 ? 4 : 9;
            w.Bool(base, i == 0 ? "FAC 1 VALID ... %c" : "FAC 2 VALID ... %c", r.valid != 0);
            w.Bool(base + 1, "ENG OUT ... %c", r.engineOut != 0);
            // The sideslip comes from the FAC object and the target from its record in the shared
            // data. Both are converted from radians.
            w.Double(base + 2, "BETA ... %5.3f", s.m_facs[i].GetSideslip() * kDegreesPerRadian);
            w.Double(base + 3, "BETA_TGT ... %5.3f", r.sideslipTarget * kDegreesPerRadian);
        }
    }

    void AutopilotRoll()
    {
        w.Text(1, "Ap Roll Cntl");
        const int controller = s.m_controllers.leftAileron;
        // Roll autopilot values are shown only while an ELAC drives the left aileron. Otherwise
        // the pointer is null and the rows are written as 0, so no old figures remain.
        const CElacSec* c = controller == 1 || controller == 2 ? ElacSec(controller - 1) : nullptr;
        w.Double(3, "CMD...%6.3f", c ? c->GetAutopilotValue(0) : 0.0);
        w.Double(4, "BANK... %6.3f", c ? c->GetRollAttitude() : 0.0);
        // The error is command minus bank: a command of 20 with a bank of 15 gives 5.
        w.Double(6, "CMD ERROR... %6.3f", c ? c->GetAutopilotValue(0) - c->GetRollAttitude() : 0.0);
        w.Double(7, "INTEGRAL...%6.3f", c ? c->GetAutopilotRollIntegral() : 0.0);
        w.Double(9, "P DOT...%6.3f", c ? c->GetRollRate() : 0.0);
        w.Double(13, "AILERON CMD... %6.3f", c ? c->GetRollCommand() : 0.0);
    }

    void LowEnergyPage()
    {
        w.Text(1, "FAC LOW ENERGY");
        // The conditions come from FAC 1 alone, and the trend, path angle and flap configuration
        // from ELAC 1, whatever the state of the second units.
        const LowEnergyRecord& e = s.m_facs[0].GetLowEnergyRecord();
        w.Bool(3, "AVAILABLE... %c", e.available);
        w.Bool(4, "INHIBITED... %c", e.inhibited);
        w.Bool(5, "SLOWING... %c", e.slowing);
        w.Bool(6, "LOW FPV... %c", e.lowFlightPath);
        w.Bool(7, "LOW STICK... %c", e.lowStick);
        w.Double(9, "CMD MARGIN... %f", e.commandMargin);
        w.Double(10, "VCAS RATE... %f", s.m_elacs[0].GetAirspeedTrend());
        w.Double(11, "GAMMA... %f", s.m_elacs[0].GetFlightPathAngle());
        static const char* const kFlaps[] = {"FLAP CNFG... CLEAN", "FLAP CNFG... 1", "FLAP CNFG... 2", "FLAP CNFG... 3",
                                             "FLAP CNFG... FULL"};
        const int configuration = s.m_elacs[0].GetFlapConfiguration();
        w.Text(13, configuration >= 1 && configuration <= 5 ? kFlaps[configuration - 1] : "FLAP CNFG... X");
        w.Bool(15, "TRIGERED... %c", e.triggered);
        // The flag in the simulation block, set beside the trigger in the FAC's own record so that
        // the two can be compared.
        w.Bool(16, "SHM LOW E... %c", sim[::LowEnergy] != 0);
    }

    void EcamStates()
    {
        w.Text(2, "EQP ECAM BOX STATE");
        // ELAC and SEC codes are read from the simulation block, the same fields that Reconfigure
        // uses to decide which computers are lost. The FAC codes come from the FAC objects.
        w.String(4, "ELAC 1 ... %s", StatusText(sim[ElacStatusCodes[0]]));
        w.String(5, "ELAC 2 ... %s", StatusText(sim[ElacStatusCodes[1]]));
        w.String(6, "SEC 1 ... %s", StatusText(sim[SecStatusCodes[0]]));
        w.String(7, "SEC 2 ... %s", StatusText(sim[SecStatusCodes[1]]));
        w.String(8, "SEC 3 ... %s", StatusText(sim[SecStatusCodes[2]]));
        w.String(9, "FAC 1 ... %s", StatusText(s.m_facs[0].GetStatus()));
        w.String(10, "FAC 2 ... %s", StatusText(s.m_facs[1].GetStatus()));
        w.Text(11, sim[FcdcOperative[0]] ? "FCDC 1... OPERATIVE" : "FCDC 1... OFF");
        w.Text(12, sim[FcdcOperative[1]] ? "FCDC 2... OPERATIVE" : "FCDC 2... OFF");
    }

    void GroundSpoilers()
    {
        w.Text(2, "GND SPLR LOGIC");
        // Starts as zeros, so with no operative SEC each of the eight condition rows below reads
        // false.
        GroundSpoilerRecord r{};
        for (const A320_Sec& sec : s.m_secs)
            if (sec.GetStatus() == kFccOperative) {
                // The first operative SEC in number order supplies the record, so the page moves
                // to SEC 2 when SEC 1 drops out.
                r = sec.GetSpoilerLogic().GetGroundSpoilerRecord();
                break;
            }
        // Armed is taken straight from the lever value being 0, not from the SEC's record.
        w.Bool(4, "GND SPLR ARMED ... %c", sim[SpeedBrakeLever] == 0);
        // The rows must stay in the order of the record's bytes, since the loop pairs them by
        // index. Row numbers 8 and 12 are skipped to set the groups apart.
        const struct {
            int line;
            const char* format;
        } rows[] = {{5, "ARMED AND IDLE ... %c"},  {6, "REVERSE SELECTED ... %c"}, {7, "REQUESTED ... %c"},
                    {9, "WHL SPIN 72 KTS ... %c"}, {10, "FLT 2 GND TRANS ... %c"}, {11, "ALLOWED ... %c"},
                    {13, "EXTEND ... %c"},         {14, "PARTIAL ... %c"}};
        for (int i = 0; i < 8; ++i)
            w.Bool(rows[i].line, rows[i].format, r.bytes[i] != 0);
    }

    void Rudder()
    {
        w.Text(1, "RUDDER SYS");
        w.Bool(2, "FAC 1 VALID... %c", shared.fac[0].valid != 0);
        w.Bool(3, "FAC 2 VALID... %c", shared.fac[1].valid != 0);
        // A circuit counts as valid above 100, so exactly 100 still reads false. The entries are
        // green 0, blue 1 and yellow 2, though the rows run blue, yellow, green.
        w.Bool(4, "HYD B VALID... %c", sim[HydraulicPressures[1]] > 100.0);
        w.Bool(5, "HYD Y VALID... %c", sim[HydraulicPressures[2]] > 100.0);
        w.Bool(6, "HYD G VALID... %c", sim[HydraulicPressures[0]] > 100.0);
        // Three parts of the pedal order are shown first, then the demand, so that a wrong demand
        // can be traced to its part.
        w.Double(8, "PEDAL EO... %5.2f", s.m_engineOutTerm);
        w.Double(9, "PEDAL ALIGN... %5.2f", s.m_alignmentTerm);
        w.Double(10, "PEDAL QUAD... %5.2f", s.m_pedalTerm);
        w.Double(12, "PEDAL POS... %5.2f", s.m_pedalDemand);
        w.Double(13, "TRIM POS... %5.2f", s.m_rudder.GetTrim());
        w.Double(14, "YAW DMP POS... %5.2f", s.m_rudder.GetYawDamperOrder());
        // The rudder object's new position and its current one are followed by the deflection in
        // the block, which shows where a difference arises.
        w.Double(16, "LCL RUDDER... %5.2f", s.m_rudder.GetNewPosition());
        w.Double(17, "RUDDER POS... %5.2f", s.m_rudder.GetPosition());
        w.Double(18, "RUDDER... %5.2f", sim[SurfaceDeflections[2]]);
    }

    CA320FltCtls& s;
    FltCtlsPageWriter& w;
    SimBlock& sim;
    FlightControlSystemOut& shared;
};

void WriteFltCtlsDebugPage(CA320FltCtls& system, FltCtlsPageWriter& writer)
{
    const int page = writer.WriteTitle();
    // A negative number means there is no page to write, so nothing past the title call is done.
    if (page < 0)
        return;
    // The object lives for this one call and keeps nothing between pages; each page reads its
    // values afresh.
    FltCtlsDebugPages(system, writer).Write(page);
}
