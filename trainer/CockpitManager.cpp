/*
 * Runs the EFIS, MCDU and FCU panels as one cockpit: places them by one of two layouts, updates
 * them in turns and draws those that changed. It also carries the FCU selections to and from a
 * settings file. Slot 0 of the EFIS and MCDU arrays is the one driven, and an MCDU slot may be
 * empty, so its pointer is tested before each use. Panels report errors to Initialise, which
 * passes the first one on as the manager's own.
 */
#include "trainer/CockpitManager.h"

#include <memory>

#include "cockpit/BaseDisplay.h"
#include "cockpit/ButtonClass.h"
#include "cockpit/DisplaySegment.h"
#include "cockpit/KnobClass.h"
#include "cockpit/LightClass.h"
#include "cockpit/PanelDisplay.h"
#include "cockpit/PanelPosition.h"
#include "cockpit/RotaryKnobClass.h"
#include "cockpit/SwitchClass.h"
#include "foundation/IniFileReader.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SettingsFile.h"
#include "foundation/VersionIdent.h"
#include "simdata/FcuValues.h"

namespace kestro {
namespace {
const char* kSourceIdent = "$Id: CockpitManager.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: CockpitManager.h kestro 1.0 $";
bool g_registered = false;

// left, top, width, height per panel (EFIS, MCDU, FCU).
constexpr PanelPlacement kCaptain[3] = {{0, -4, -4, 330, 203}, {1, 780, 200, 320, 500}, {2, 330, 0, 560, 200}};
// The leading number counts the rows. The MCDU row, for example, puts that panel at left -2, top
// 194.
constexpr PanelPlacement kFirstOfficer[3] = {{0, 560, -4, 330, 203}, {1, -2, 194, 320, 500}, {2, -2, -6, 560, 200}};
// Left, top, right, bottom, unlike the tables above: 213 wide and 179 high. It is the default MCDU
// screen whichever layout is set.
constexpr RECT kCaptainScreen{835, 237, 1048, 416};
} // namespace

CockpitManager::CockpitManager()
{
    // The picture's place and the pointer are shared by all panels: a new
    // cockpit takes none over from the last one.
    CPanelPosition::ResetShared();
    RegisterVersions();
    m_alternate = true;
    // Any value other than 1 selects the captain's table, so this is the captain's layout.
    m_layout = 2;
    FillPlacements();
}

CockpitManager::~CockpitManager() = default;

void CockpitManager::RegisterVersions()
{
    // One of each control, as the configuration report lists them.
    SwitchClass switchControl;
    CButtonClass button;
    LightClass light;
    KnobClass knob;
    CDisplaySegment segment;
    CPanelDisplay display;
    RotaryKnobClass rotary;
    // The flag is shared by all cockpits, so the report is made once per program run, by the first
    // one constructed.
    if (g_registered)
        return;
    BeginConfigSection("03-2000-CockpitManager");
    ReportVersionIdent(kSourceIdent);
    ReportVersionIdent(kHeaderIdent);
    m_efis[0].RegisterVersions();
    if (m_mcdu[0] != nullptr)
        m_mcdu[0]->RegisterVersions();
    switchControl.RegisterVersions();
    button.RegisterVersions();
    light.RegisterVersions();
    knob.RegisterVersions();
    segment.RegisterVersions();
    display.RegisterVersions();
    rotary.RegisterVersions();
    m_fcu.RegisterVersions();
    EndConfigSection();
    g_registered = true;
}

void CockpitManager::FillPlacements()
{
    const PanelPlacement* table = m_layout == 1 ? kFirstOfficer : kCaptain;
    for (int i = 0; i < 3; ++i)
        m_placements[i] = table[i];
}

// Stops at the first panel that fails and takes over its error text; panels set up before it stay
// initialised. The order is EFIS, MCDU, FCU, and an empty MCDU slot is no failure.
bool CockpitManager::Initialise(const char* folder)
{
    // Copied again here so that a layout changed since construction takes effect.
    FillPlacements();
    const int side = m_layout == 1 ? 1 : 0;
    m_efis[0].SetAircraftFit(13);
    m_fcu.SetAircraftFit(13);
    if (m_mcdu[0] != nullptr)
        m_mcdu[0]->SetAircraftFit(13);

    const PanelPlacement& efis = m_placements[EfisEntry];
    // Top is passed before left, the reverse of the order in the placement tables.
    if (!m_efis[0].Initialise(folder, efis.top, efis.left, side)) {
        SetErrorText(m_efis[0].Report().GetErrorText());
        return false;
    }
    const PanelPlacement& mcdu = m_placements[McduEntry];
    if (m_mcdu[0] != nullptr && !m_mcdu[0]->Initialise(folder, mcdu.top, mcdu.left, 0)) {
        SetErrorText(m_mcdu[0]->GetErrorText());
        return false;
    }
    const PanelPlacement& fcu = m_placements[FcuEntry];
    if (!m_fcu.Initialise(folder, fcu.top, fcu.left)) {
        SetErrorText(m_fcu.Report().GetErrorText());
        return false;
    }
    return true;
}

void CockpitManager::SetUpMcduScreen(SimBlock* sim, BaseDisplay* canvas)
{
    SetUpMcduScreen(sim, canvas, kCaptainScreen.left, kCaptainScreen.top, kCaptainScreen.right, kCaptainScreen.bottom);
}

void CockpitManager::SetUpMcduScreen(SimBlock* sim, BaseDisplay* canvas, int left, int top, int right, int bottom)
{
    // A null canvas is accepted and gives scale 0. The record is filled even when there is no MCDU
    // to place.
    m_screen.scale = canvas != nullptr ? canvas->GetScale() : 0.0;
    m_screen.left = left;
    m_screen.top = top;
    m_screen.right = right;
    m_screen.bottom = bottom;
    m_screen.canvas = canvas;
    m_screen.sim = sim;
    if (m_mcdu[0] != nullptr) {
        m_mcdu[0]->SetScreenLinePositions();
        m_mcdu[0]->PlaceScreen(m_screen);
    }
}

// Splits the work over two calls: the MCDU on the first, EFIS and FCU on the second, and so on.
// Each panel is thus updated at half the call rate, 10 times a second for 20 calls, and gets the
// mouse record only on its own turn.
void CockpitManager::StepPanels(const RECT&, const CockpitMouseRecord& mouse)
{
    if (m_alternate) {
        if (m_mcdu[0] != nullptr) {
            m_mcdu[0]->RefreshScreenCopy();
            m_mcdu[0]->Update(&mouse);
        }
    } else {
        m_efis[0].Update(&mouse);
        m_fcu.Update(&mouse);
    }
    m_alternate = !m_alternate;
    // Outside the alternation, so it runs on every call.
    m_efis[0].CopyToOtherSide();
}

// Every panel gets its chance to draw, whatever the others return; the result tells the caller
// which ones did.
CockpitManager::PanelsDrawn CockpitManager::DrawPanels(CDC* dc)
{
    PanelsDrawn drawn;
    drawn.efis = m_efis[0].DrawIfChanged(dc);
    drawn.fcu = m_fcu.DrawIfChanged(dc);
    if (m_mcdu[0] != nullptr)
        drawn.mcdu = m_mcdu[0]->DrawIfChanged(dc);
    return drawn;
}

void CockpitManager::TypeMcduCharacter(char c)
{
    if (m_mcdu[0] != nullptr)
        m_mcdu[0]->TypeCharacter(c);
}

// Covers all EFIS and MCDU slots, not just slot 0, which DrawPanels uses.
void CockpitManager::ForgetDrawn()
{
    for (CNavPanel& efis : m_efis)
        efis.ForgetShown();
    m_fcu.ForgetShown();
    for (auto& mcdu : m_mcdu)
        if (mcdu != nullptr)
            mcdu->ForgetShown();
}

// Draws nothing itself: it replaces the current selections with fixed ones, speed 138, heading 82
// and 4000 feet. The mode fields stay as FcuSelectedValues constructs them.
void CockpitManager::RedrawFcu()
{
    FcuSelectedValues v;
    v.speedKnotsOrMachX1000 = 138;
    v.headingDegrees = 82;
    v.altitudeFeet = 4000;
    v.altitude100Feet = 4000;
    v.vsFeetPerMinuteOrFpaTenths = 0;
    m_fcu.SetSelectedValues(v);
}

// The speed argument holds knots or Mach times 1000, so Mach 0.78 is passed as 780. The one
// altitude fills both altitude fields.
void CockpitManager::SetFcuValues(int speedKnotsOrMachX1000, int headingDegrees, int altitudeFeet,
                                  int vsFeetPerMinuteOrFpaTenths)
{
    FcuSelectedValues v;
    v.speedKnotsOrMachX1000 = speedKnotsOrMachX1000;
    v.headingDegrees = headingDegrees;
    v.altitudeFeet = altitudeFeet;
    v.altitude100Feet = altitudeFeet;
    v.vsFeetPerMinuteOrFpaTenths = vsFeetPerMinuteOrFpaTenths;
    m_fcu.SetSelectedValues(v);
}

bool CockpitManager::WriteFcuSection(SettingsFileClass* file)
{
    if (file == nullptr)
        return false;
    FcuSelectedValues v;
    m_fcu.GetValuesToKeep(v);
    // The header goes first because the keys below belong to it. The &= does not short-circuit, so
    // later lines are still tried after a failure and the result is true only if all succeeded.
    bool ok = file->PrintToSettingsFile("[FCU]");
    ok &= file->PrintToSettingsFile("FCUSPD\t= %d", v.speedKnotsOrMachX1000);
    ok &= file->PrintToSettingsFile("FCUHDG\t= %d", v.headingDegrees);
    ok &= file->PrintToSettingsFile("FCUALT\t= %d", v.altitudeFeet);
    ok &= file->PrintToSettingsFile("FCUA100 = %d", v.altitude100Feet);
    ok &= file->WriteKeyBool("ALT100", v.altitude100Mode != 0);
    ok &= file->WriteKeyBool("MACH", v.machMode != 0);
    ok &= file->WriteKeyBool("FPA", v.trkFpaMode != 0);
    return ok;
}

// Accepts two section layouts and hands the panel one complete set at the end. A null or
// unreadable file leaves the panel untouched.
void CockpitManager::ReadFcuSection(SettingsFileClass* file)
{
    if (file == nullptr)
        return;
    auto reader = std::make_unique<Ini_File_Reader>();
    if (!reader->OpenFile(file->GetFileName()))
        return;
    FcuSelectedValues v;
    // Starts from the current selections, so a key that is absent keeps its present value.
    m_fcu.GetSelectedValues(v);
    int number = 0;
    // This key decides the layout: if it is found, the rest comes from FCU, otherwise everything
    // comes from FCU_DATA.
    if (reader->LookForValue("FCU", "FCUSPD", &number)) {
        v.speedKnotsOrMachX1000 = number;
        if (reader->LookForValue("FCU", "FCUHDG", &number))
            v.headingDegrees = number;
        if (reader->LookForValue("FCU", "FCUALT", &number))
            v.altitudeFeet = number;
        if (reader->LookForValue("FCU", "FCUA100", &number))
            v.altitude100Feet = number;
        bool flag = false;
        if (reader->LookForValue("FCU", "ALT100", &flag))
            v.altitude100Mode = flag ? 1 : 0;
        if (reader->LookForValue("FCU", "MACH", &flag))
            v.machMode = flag ? 1 : 0;
        if (reader->LookForValue("FCU", "FPA", &flag))
            v.trkFpaMode = flag ? 1 : 0;
    } else {
        if (reader->LookForValue("FCU_DATA", "SPD", &number))
            v.speedKnotsOrMachX1000 = number;
        if (reader->LookForValue("FCU_DATA", "HDG", &number))
            v.headingDegrees = number;
        if (reader->LookForValue("FCU_DATA", "VS", &number))
            v.vsFeetPerMinuteOrFpaTenths = number;
        // The file holds hundreds of feet, so 40 means 4000 feet. Limiting first keeps the product
        // within an int: at most 100,000,000.
        if (reader->LookForValue("FCU_DATA", "ALT", &number))
            v.altitudeFeet = FeetOfHundredsOfFeet(LimitInt(-1000000, number, 1000000)); // the panel limits it further
        // No mode key is read from this section, so Mach mode is derived from the speed value
        // itself.
        v.machMode = IsMachForInterface(v.speedKnotsOrMachX1000) ? 1 : 0;
    }
    m_fcu.SetSelectedValues(v);
}

} // namespace kestro
