// Scenario files: written and read back, the exact head of the file, the
// refused values, the save that cannot create its file and the file dialog.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "cockpit/FcuPanel.h"
#include "flightplan/FltPlanAccess.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/DialogDriver.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simulation/A320AircraftModel.h"
#include "trainer/FlightPlanServices.h"
#include "trainer/KestroDlg.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A computer that proposes a name made of MCDU entries.
class NamedPlan : public FlightPlanServices {
public:
    bool MakeScenarioFileName(char* buffer, int size) override
    {
        CopyText(buffer, "../EG LL_LFPG_AFR/1_3.zelkf", size);
        return true;
    }
};

// The text of the last message box shown, for a failure's report.
std::string LastMessage()
{
    return plat::ShownMessageBoxes().empty() ? std::string() : plat::ShownMessageBoxes().back().text;
}

// The trainer names files with the ini file's backslashes.
std::string ReadAll(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct ScenarioFixture : RunningDialogFixture {
    ScenarioFixture() : RunningDialogFixture("ScenarioFilesTest", false) {}
    void SetUp() override
    {
        RunningDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        plat::ClearFileDialogRecord();
    }
    void TearDown() override
    {
        plat::ClearFileDialogRecord();
        RunningDialogFixture::TearDown();
    }
    FcuSelectedValues Fcu()
    {
        FcuSelectedValues v;
        dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
        return v;
    }
    std::string Save()
    {
        dlg->OnSave();
        return dlg->GetScenarioPath();
    }
};

TEST_F(ScenarioFixture, SavedFileStartsWithItsPathAndTheFcuSection)
{
    dlg->GetCockpitManager().SetFcuValues(250, 90, 12000, 0);
    const std::string path = Save();
    const std::string text = ReadAll(path);
    ASSERT_FALSE(text.empty()) << path;
    EXPECT_EQ(text.rfind("Scenario Created :: " + path + "\n \n[FCU]\n", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("FCUSPD\t= 250\n"), std::string::npos);
    EXPECT_NE(text.find("FCUALT\t= 12000\n"), std::string::npos);
    EXPECT_NE(text.find("FCUA100 = 12000\n"), std::string::npos);
    EXPECT_NE(text.find("[AIRCAFT]"), std::string::npos);
    EXPECT_EQ(text.find("[ENVIROMENT]"), std::string::npos);
    std::string line;
    dlg->GetDlgItemText(1041, line);
    EXPECT_EQ(line.rfind("Saved scenario file : ", 0), 0u);
    EXPECT_EQ(line.find(m_folder), std::string::npos) << "the name, not the path";
}

TEST_F(ScenarioFixture, WrittenAndReadBackEqual)
{
    dlg->GetCockpitManager().SetFcuValues(280, 245, 31000, 0);
    const std::string path = Save();
    dlg->GetCockpitManager().SetFcuValues(140, 10, 3000, 0);
    plat::ScriptFileDialogAnswers({path});
    dlg->OnLoad();
    const FcuSelectedValues fcu = Fcu();
    EXPECT_EQ(fcu.speedKnotsOrMachX1000, 280);
    EXPECT_EQ(fcu.headingDegrees, 245);
    EXPECT_EQ(fcu.altitudeFeet, 31000);
    EXPECT_TRUE(dlg->IsContinueMode());
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
}

// Replaces the value of one aircraft item of a scenario text.
void SetItem(std::string& text, const std::string& item, const std::string& value)
{
    const size_t at = text.find("\n" + item + " ");
    ASSERT_NE(at, std::string::npos) << item;
    const size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at - 1, item + " = " + value);
}

// A saved scenario's text put in the air at 3000 m and 150 m/s, with more
// items set, written into the folder; its path.
std::string AirborneScenario(std::string text, const std::string& folder,
                             const std::vector<std::pair<std::string, std::string>>& more)
{
    for (const auto& [item, value] : std::vector<std::pair<std::string, std::string>>{
             {"ALT", "3000.0"}, {"HAT", "2900.0"}, {"SPD", "150.0"}, {"GND", "FALSE"}})
        SetItem(text, item, value);
    for (const auto& [item, value] : more)
        SetItem(text, item, value);
    const std::string airborne = folder + "/airborne.zelkf";
    std::ofstream(airborne, std::ios::binary) << text;
    return airborne;
}

TEST_F(ScenarioFixture, AirborneScenarioClimbsAndStaysFrozenUntilContinue)
{
    const std::string airborne =
        AirborneScenario(ReadAll(Save()), m_folder, {{"GEN_POF", "6"}, {"ECAM_POF", "6"}, {"FMGS_POF", "4"}});
    ASSERT_TRUE(dlg->LoadScenarioFile(airborne.c_str())) << LastMessage();
    // The file's phases at once, before any model steps (not the climb the
    // reposition in flight starts from), and the aircraft's own phase model
    // keeps them.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sim->Get(GeneralPhase), 6);
        EXPECT_EQ(sim->Get(FmgsPhase), 4);
        EXPECT_EQ(sim->Get(EcamFlightPhase), 6);
        dlg->DoModelStep(kDt);
    }
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[0]), 79.75);
    EXPECT_EQ(dlg->GetTakeOffState(), 4);
    EXPECT_EQ(sim->Get(GearLeverUp), 1);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 0.0);
    EXPECT_TRUE(dlg->IsContinueMode());
    int steps = 0;
    while (sim->Get(RepositionFlag) != 0 && steps < 3000) {
        dlg->DoModelStep(kDt);
        ++steps;
    }
    ASSERT_LT(steps, 3000);
    for (int i = 0; i < 100; ++i)
        dlg->DoModelStep(kDt);
    EXPECT_TRUE(dlg->IsContinueMode());
    EXPECT_EQ(sim->Get(PositionFreeze), 1);
}

// CONTINUE lets the aircraft fly on from where the lesson placed it, pressed
// once the load's reset (the placing and trimming, which may take a while)
// is over or while it still runs: then as soon as it is over, not frozen and
// paused by its end.
TEST_F(ScenarioFixture, AirborneScenarioFliesOnAfterContinuePressedDuringOrAfterTheReset)
{
    const std::string airborne = AirborneScenario(ReadAll(Save()), m_folder, {});
    dlg->EnableStartButtons(); // as the first click in the window does
    for (const bool duringTheReset : {false, true}) {
        SCOPED_TRACE(duringTheReset);
        ASSERT_TRUE(dlg->LoadScenarioFile(airborne.c_str())) << LastMessage();
        dlg->DoModelStep(kDt);
        ASSERT_NE(sim->Get(RepositionFlag), 0);
        if (duringTheReset) {
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
            EXPECT_EQ(sim->Get(PositionFreeze), 1) << "held until the reset is over";
        }
        int steps = 0;
        for (; sim->Get(RepositionFlag) != 0 && steps < 3000; ++steps)
            dlg->DoModelStep(kDt);
        ASSERT_LT(steps, 3000);
        dlg->DoModelStep(kDt);
        if (!duringTheReset) {
            EXPECT_TRUE(dlg->IsContinueMode());
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
        }
        const double latitude = sim->Get(Latitude);
        for (int i = 0; i < 60; ++i)
            dlg->DoModelStep(kDt);
        EXPECT_FALSE(dlg->IsContinueMode());
        EXPECT_EQ(sim->Get(PositionFreeze), 0);
        EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
        EXPECT_EQ(dlg->GetDlgItem(1000)->GetWindowText(), "PAUSE");
        EXPECT_NE(sim->Get(Latitude), latitude) << "flying on";
    }
}

// A lesson keeps no autoflight state: loaded in the air or on the ground
// after the pilot pushed the SPD knob, it comes back as after any reset, the
// FCU's speed selected (the lesson's own), not managed.
TEST_F(ScenarioFixture, ALessonLoadedComesBackWithTheFcuSpeedSelected)
{
    dlg->GetCockpitManager().SetFcuValues(250, 90, 12000, 0);
    std::string text = ReadAll(Save());
    dlg->GetCockpitManager().SetFcuValues(140, 10, 3000, 0);
    const std::string airborne = AirborneScenario(text, m_folder, {});
    SetItem(text, "GND", "TRUE");
    const std::string ground = m_folder + "/ground.zelkf";
    std::ofstream(ground, std::ios::binary) << text;
    const kestro::PanelPlacement& fcu = dlg->GetCockpitManager().GetPlacement(2);
    const POINT o = dlg->GetPictureOrigin();
    for (const std::string& lesson : {airborne, ground}) {
        SCOPED_TRACE(lesson);
        plat::SendWheel(dlg.get(), fcu.left + 55 + 20 + o.x, fcu.top + 100 + 20 + o.y, 120); // SPD pushed
        for (int i = 0; i < 60; ++i)
            dlg->DoModelStep(kDt);
        ASSERT_EQ(sim->Get(FcuManagedSpeed), 1);
        ASSERT_TRUE(dlg->LoadScenarioFile(lesson.c_str())) << LastMessage();
        for (int i = 0; i < 8; ++i)
            dlg->DoModelStep(kDt);
        EXPECT_EQ(sim->Get(FcuManagedSpeed), 0);
        EXPECT_EQ(Fcu().speedKnotsOrMachX1000, 250) << "the lesson's";
    }
}

// An airborne lesson starts the engines only when one is not running: a
// quick start would hold running engines at their start's idle for 20 s.
TEST_F(ScenarioFixture, AirborneLoadStartsOnlyEnginesThatDoNotRun)
{
    const std::string airborne = AirborneScenario(ReadAll(Save()), m_folder, {});
    for (const bool bothRunning : {true, false}) {
        SCOPED_TRACE(bothRunning);
        for (int i = 0; i < 30; ++i)
            dlg->DoModelStep(kDt); // any start request of before has cleared
        ASSERT_EQ(sim->Get(QuickEngineStart), 0);
        sim->Record(EngineRecords[0]).running = 1;
        sim->Record(EngineRecords[1]).running = bothRunning ? 1 : 0;
        ASSERT_TRUE(dlg->LoadScenarioFile(airborne.c_str())) << LastMessage();
        EXPECT_EQ(sim->Get(QuickEngineStart), bothRunning ? 0 : 1);
        EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[0]), 79.75);
    }
}

TEST_F(ScenarioFixture, GroundScenarioWaitsForTheTakeOff)
{
    std::string text = ReadAll(Save());
    SetItem(text, "GND", "TRUE");
    const std::string ground = m_folder + "/ground.zelkf";
    std::ofstream(ground, std::ios::binary) << text;
    dlg->SetTakeOffState(4);
    ASSERT_TRUE(dlg->LoadScenarioFile(ground.c_str())) << LastMessage();
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[0]), 0.0);
    EXPECT_EQ(sim->Get(GearLeverUp), 0);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 1.0);
    EXPECT_EQ(dlg->GetTakeOffState(), 1);
}

TEST_F(ScenarioFixture, NamesFromMcduEntriesStayPlainFilesOfTheLogFolder)
{
    dlg->SetFlightPlanServices(std::make_unique<NamedPlan>());
    const std::string path = Save();
    EXPECT_EQ(path, m_folder + "\\___EG_LL_LFPG_AFR_1_3.zelkf");
    std::ifstream f(m_folder + "/___EG_LL_LFPG_AFR_1_3.zelkf");
    EXPECT_TRUE(f.good());
}

TEST_F(ScenarioFixture, ValuesOutsideTheirRangesAreRefused)
{
    const std::string path = Save();
    std::string text = ReadAll(path);
    struct Case {
        const char* item;
        const char* value;
    };
    for (Case c : {Case{"LAT", "95.0"}, Case{"ALT", "nan"}, Case{"FUEL", "-1"}, Case{"SPD", "inf"}}) {
        std::string changed = text;
        const std::string key = std::string("\n") + c.item + " ";
        const size_t at = changed.find(key);
        ASSERT_NE(at, std::string::npos) << c.item;
        const size_t end = changed.find('\n', at + 1);
        changed.replace(at + 1, end - at - 1, std::string(c.item) + " = " + c.value);
        const std::string bad = m_folder + "/bad.zelkf";
        std::ofstream(bad, std::ios::binary) << changed;
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(dlg->LoadScenarioFile(bad.c_str())) << c.item;
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u) << c.item;
        EXPECT_NE(plat::ShownMessageBoxes()[0].text.find(c.item), std::string::npos);
        EXPECT_FALSE(dlg->IsContinueMode());
    }
}

TEST_F(ScenarioFixture, SaveThatCannotCreateItsFileSaysSo)
{
    sim->SetText(LogFileFolder, (m_folder + "/missing/folder").c_str());
    plat::ScriptMessageBoxAnswers({IDOK});
    dlg->OnSave();
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "CKestroDlg::OnSave");
}

TEST_F(ScenarioFixture, PathTooLongIsRefusedNotCut)
{
    const std::string deep = m_folder + "/" + std::string(200, 'd');
    ASSERT_TRUE(std::filesystem::create_directory(deep));
    sim->SetText(LogFileFolder, deep.c_str());
    plat::ScriptMessageBoxAnswers({IDOK});
    dlg->OnSave();
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_NE(LastMessage().find("is longer than 255 characters: nothing is saved"), std::string::npos)
        << LastMessage();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder))
        EXPECT_NE(entry.path().extension(), ".zelkf") << "saved under a cut name: " << entry.path();
}

TEST_F(ScenarioFixture, FileDialogCancelShowsNothingAndAnEmptyFileSaysSo)
{
    plat::ScriptFileDialogAnswers({""});
    dlg->OnLoad();
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    const std::string empty = m_folder + "/empty.zelkf";
    std::ofstream(empty).flush();
    plat::ScriptFileDialogAnswers({empty});
    plat::ScriptMessageBoxAnswers({IDOK});
    dlg->OnLoad();
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text, "Unable to read file");
}

// One waypoint as the pilot sees it on F-PLN: name, kind and constraints.
struct PlanPoint {
    std::string name;
    int type;
    int altConstraint;
    double altWindow;
    double speedConstraint;
    // The numbers go through "%f" in the file.
    bool operator==(const PlanPoint& o) const
    {
        return name == o.name && type == o.type && altConstraint == o.altConstraint &&
               std::fabs(altWindow - o.altWindow) < 1e-3 && std::fabs(speedConstraint - o.speedConstraint) < 1e-3;
    }
};

void PrintTo(const PlanPoint& p, std::ostream* os)
{
    *os << p.name << " type " << p.type << " cstr " << p.altConstraint << " window " << p.altWindow << " spd "
        << p.speedConstraint;
}

std::vector<PlanPoint> PointsOf(CRouteManager& route)
{
    std::vector<PlanPoint> points;
    for (int i = 0; i < route.GetNumberOfWayPoints(); ++i)
        if (CWayPoint* w = route.GetWayPoint(i))
            points.push_back(
                {w->GetName(), w->GetType(), w->GetAltConstraintType(), w->GetAltWindow(), w->GetSpdCstr()});
    return points;
}

struct ScenarioPlans : ScenarioFixture {
    CDualFmc& Fmc() { return *dlg->GetAircraftModel().GetDualFmc(); }

    int Index(CRouteManager& route, const char* ident)
    {
        int found[20];
        const int n = route.GetWayPointManager().CountByIdent(ident, found, 20);
        return n > 0 ? found[0] : -1;
    }
    // origin, a SID of its runway when `sid`, the fixes, destination; the
    // pilot's entries of INIT A and INIT B.
    void Build(CRouteManager& route, FmcSharedData& shared, const char* origin, const char* runway, bool sid,
               std::vector<const char*> fixes, const char* destination, double cruise, double zfw, double block)
    {
        route.ClearFlightPlan();
        route.AddOriginWayPoint(origin);
        route.AddDestinationWayPoint(destination);
        if (sid) {
            CFltPlanAccess access;
            ProcedureListRequest r{};
            std::snprintf(r.FilePath, sizeof r.FilePath, "%s/NavData/SID.dat", KESTRO_DATA_DIR);
            r.Airport = origin;
            r.Runway = runway;
            r.Capacity = 30;
            ASSERT_TRUE(access.GetSidList(r));
            ASSERT_TRUE(access.InsertSid(0, &route));
        }
        for (const char* fix : fixes) {
            const int index = Index(route, fix);
            ASSERT_GE(index, 0) << fix;
            route.InsertWayPoint(route.GetDestinationWaypointPlace(), index);
        }
        route.UpdateAllWayPoints();
        route.InsertTemporaryFlightPlan();
        route.UpdateAllWayPoints();
        CopyText(shared.OriginIcao, origin, sizeof shared.OriginIcao);
        CopyText(shared.DestinationIcao, destination, sizeof shared.DestinationIcao);
        CopyText(shared.DepartureRunway, runway, sizeof shared.DepartureRunway);
        shared.DepartureExists = sid;
        shared.CruiseAltitude = cruise;
        FormatText(shared.CruiseLevelText.Text, sizeof shared.CruiseLevelText.Text, "FL%d",
                   static_cast<int>(cruise / kMetresPerFoot / 100.0 + 0.5));
        shared.ZfwEntry = zfw;
        shared.BlockEntry = block;
        shared.ZfwCgEntry = 25.0;
        shared.FuelOnBoard = block * 1000.0;
    }
};

TEST_F(ScenarioPlans, BothFlightPlansComeBackFromTheScenarioFile)
{
    CDualFmc& fmc = Fmc();
    Build(fmc.GetActiveRoute(), fmc.GetActiveData(), "EGLL", "27R", true, {"KONAN"}, "LFPG", 8839.2, 52.6, 6.0);
    // A pilot's constraint on KONAN: at or above 7000 m, and 250 kt.
    CRouteManager& active = fmc.GetActiveRoute();
    const int konan = active.FindWaypointByName("KONAN");
    ASSERT_GT(konan, 0);
    active.SetTgtAltConstraint(konan, 7000.0, true, false);
    active.GetWayPoint(konan)->SetSpdCstr(128.6);
    active.UpdateAllWayPoints();
    Build(fmc.GetSecondaryRoute(), fmc.GetSecondaryData(), "LFPG", "", false, {"CTL", "KOPOR"}, "EGLL", 10668.0, 58.0,
          9.5);

    const std::vector<PlanPoint> activeBefore = PointsOf(fmc.GetActiveRoute());
    const std::vector<PlanPoint> secondaryBefore = PointsOf(fmc.GetSecondaryRoute());
    ASSERT_GE(activeBefore.size(), 5u);
    ASSERT_GE(secondaryBefore.size(), 4u);
    const std::string sid = fmc.GetActiveData().DepartureSid;
    const std::string path = Save();
    const std::string text = ReadAll(path);
    ASSERT_NE(text.find("\n \n[FMGS_ACT]\n"), std::string::npos);
    ASSERT_NE(text.find("\n \n[FMGS_SEC]\n"), std::string::npos);

    // Another flight in between.
    Build(fmc.GetActiveRoute(), fmc.GetActiveData(), "LFPG", "", false, {"CTL"}, "EGLL", 3000.0, 40.0, 2.0);
    fmc.GetSecondaryRoute().ClearFlightPlan();
    std::string file = path;
    for (char& c : file)
        if (c == '\\')
            c = '/';
    ASSERT_TRUE(dlg->LoadScenarioFile(file.c_str()));

    EXPECT_EQ(PointsOf(fmc.GetActiveRoute()), activeBefore);
    EXPECT_EQ(PointsOf(fmc.GetSecondaryRoute()), secondaryBefore);
    const FmcSharedData& a = fmc.GetActiveData();
    EXPECT_STREQ(a.OriginIcao, "EGLL");
    EXPECT_STREQ(a.DestinationIcao, "LFPG");
    EXPECT_EQ(a.DepartureSid, sid);
    EXPECT_STREQ(a.DepartureRunway, "27R");
    EXPECT_DOUBLE_EQ(a.CruiseAltitude, 8839.2);
    EXPECT_STREQ(a.CruiseLevelText.Text, "FL290");
    EXPECT_DOUBLE_EQ(a.ZfwEntry, 52.6);
    EXPECT_DOUBLE_EQ(a.BlockEntry, 6.0);
    const FmcSharedData& s = fmc.GetSecondaryData();
    EXPECT_STREQ(s.OriginIcao, "LFPG");
    EXPECT_DOUBLE_EQ(s.CruiseAltitude, 10668.0);
    EXPECT_STREQ(s.CruiseLevelText.Text, "FL350");
    EXPECT_DOUBLE_EQ(s.ZfwEntry, 58.0);
    EXPECT_DOUBLE_EQ(s.BlockEntry, 9.5);
}

// The disk fills while the scenario is written: no "Saved", the lesson saved
// before under that name is still whole, and the message names file and reason.
struct FailingWrite : plat::FileSystemCalls {
    ssize_t Write(int, const void*, size_t) override
    {
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(ScenarioFixture, FailedSaveKeepsTheEarlierFileAndSaysWhy)
{
    const std::string path = Save();
    const std::string before = ReadAll(path);
    ASSERT_FALSE(before.empty());
    std::string line;
    dlg->GetDlgItemText(1041, line);
    dlg->GetCockpitManager().SetFcuValues(199, 99, 9000, 0);
    FailingWrite disk;
    plat::SetFileSystemCalls(&disk);
    plat::ClearMessageBoxRecord();
    plat::ScriptMessageBoxAnswers({IDOK});
    dlg->OnSave();
    plat::SetFileSystemCalls(nullptr);
    EXPECT_EQ(ReadAll(path), before);
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    const std::string shown = plat::ShownMessageBoxes()[0].text;
    std::string file = path;
    for (char& c : file)
        if (c == '\\')
            c = '/';
    EXPECT_NE(shown.find(file), std::string::npos) << shown;
    EXPECT_NE(shown.find("No space left on device"), std::string::npos) << shown;
    std::string after;
    dlg->GetDlgItemText(1041, after);
    EXPECT_EQ(after, line) << "no \"Saved\" for a file that was not saved";
}

// Broken scenario files of every kind: each is refused with a message that
// names what is wrong, and the running flight (position, FCU, flight plan)
// stays exactly as it was.
TEST_F(ScenarioPlans, BrokenFilesAreRefusedAndTheFlightStaysAsItWas)
{
    CDualFmc& fmc = Fmc();
    Build(fmc.GetActiveRoute(), fmc.GetActiveData(), "EGLL", "27R", true, {"KONAN"}, "LFPG", 8839.2, 52.6, 6.0);
    Build(fmc.GetSecondaryRoute(), fmc.GetSecondaryData(), "LFPG", "", false, {"CTL"}, "EGLL", 10668.0, 58.0, 9.5);
    dlg->GetCockpitManager().SetFcuValues(250, 90, 12000, 0);
    std::string good = ReadAll(Save());
    ASSERT_NE(good.find("[FMGS_SEC]"), std::string::npos);
    // With an environment section, as files of other trainers have.
    good += "[ENVIROMENT]\nPO = 101325.0\nTO = 288.15\nTERRAIN = 25.0\n";

    auto with = [&good](const std::string& item, const std::string& value, const std::string& section) {
        std::string text = good;
        size_t at = text.find("[" + section + "]");
        at = text.find("\n" + item + " ", at);
        if (at == std::string::npos)
            at = text.find("\n" + item + "\t", text.find("[" + section + "]"));
        const size_t end = text.find('\n', at + 1);
        return text.replace(at + 1, end - at - 1, item + " = " + value);
    };
    const std::string airborneFcu = with("FCUSPD", "280", "FCU");
    const size_t secondary = good.find("[FMGS_SEC]");
    struct Case {
        const char* name;
        std::string text;
        const char* says; // in the message
    };
    const Case cases[] = {
        {"empty file", "", "is empty"},
        {"no aircraft section", good.substr(0, good.find("[AIRCAFT]")), "no [AIRCAFT] section"},
        {"cut inside the aircraft section", good.substr(0, good.find("\nHDG", good.find("[AIRCAFT]"))),
         "[AIRCAFT] has no HDG item"},
        {"cut in the middle of a line of the secondary plan", good.substr(0, good.find("WAYPOINT", secondary) + 14),
         "is not a waypoint line"},
        {"cut before the end of the secondary plan", good.substr(0, good.find("ENDWPT", secondary)),
         "[FMGS_SEC] has no ENDWPT"},
        {"cut between the plans", good.substr(0, secondary), "[FMGS_SEC] is missing"},
        {"binary garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0[AIRCAFT]\n",
                     21),
         "binary data"},
        {"binary garbage inside a good file", good.substr(0, 200) + std::string(1, '\0') + good.substr(200),
         "binary data"},
        {"huge line", good + "X = " + std::string(5000, '9') + "\n", "longer than 1023"},
        {"latitude beyond the pole", with("LAT", "95.0", "AIRCAFT"), "[AIRCAFT] LAT = 95.0"},
        {"altitude not a number", with("ALT", "nan", "AIRCAFT"), "[AIRCAFT] ALT = nan"},
        {"speed infinite", with("SPD", "inf", "AIRCAFT"), "[AIRCAFT] SPD = inf"},
        {"ground flag garbage", with("GND", "MAYBE", "AIRCAFT"), "[AIRCAFT] GND = MAYBE is not TRUE or FALSE"},
        {"FCU speed beyond an int", with("FCUSPD", "99999999999", "FCU"), "[FCU] FCUSPD = 99999999999"},
        {"FCU altitude not a number", with("FCUALT", "NaN", "FCU"), "[FCU] FCUALT = NaN"},
        {"terrain beyond the Earth's", with("TERRAIN", "12000.0", "ENVIROMENT"), "[ENVIROMENT] TERRAIN = 12000.0"},
        {"terrain deeper than the Earth's", with("TERRAIN", "-6000.0", "ENVIROMENT"), "[ENVIROMENT] TERRAIN"},
        {"sea-level pressure infinite", with("PO", "-inf", "ENVIROMENT"), "[ENVIROMENT] PO = -inf"},
        {"temperature not a number", with("TO", "nan", "ENVIROMENT"), "[ENVIROMENT] TO = nan"},
        {"absurd fuel in the active plan", with("FUEL_NOW", "1e300", "FMGS_ACT"), "[FMGS_ACT] FUEL_NOW = 1e300"},
        {"absurd EFOB in the secondary plan", with("EOF", "-4e12", "FMGS_SEC"), "[FMGS_SEC] EOF = -4e12"},
        {"cruise altitude not a number", with("CRZ_ALT", "nan", "FMGS_ACT"), "[FMGS_ACT] CRZ_ALT = nan"},
        {"more waypoints than a plan holds", with("WPTS", "100000", "FMGS_ACT"), "[FMGS_ACT] WPTS = 100000"},
        {"waypoint latitude not a number", with("WAYPOINT1", "1| |DVR|nan|1.0|3|5|3|0.0|0.0|7|0|0|0|0", "FMGS_ACT"),
         "[FMGS_ACT] WAYPOINT1"},
        {"a speed limit no aircraft flies", with("DES_LIM_SPD", "1e9", "FMGS_ACT"), "[FMGS_ACT] DES_LIM_SPD = 1e9"},
        {"glide path not a number", with("APPR_GPA", "nan", "FMGS_SEC"), "[FMGS_SEC] APPR_GPA = nan"},
    };
    const std::vector<PlanPoint> plan = PointsOf(fmc.GetActiveRoute());
    const double latitude = sim->Get(Latitude), longitude = sim->Get(Longitude), altitude = sim->Get(Altitude);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = m_folder + "/broken.zelkf";
        std::ofstream(bad, std::ios::binary) << c.text;
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(dlg->LoadScenarioFile(bad.c_str()));
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        const std::string shown = plat::ShownMessageBoxes()[0].text;
        EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
        EXPECT_NE(shown.find("The scenario is not loaded"), std::string::npos) << shown;
        EXPECT_EQ(PointsOf(fmc.GetActiveRoute()), plan);
        EXPECT_STREQ(fmc.GetActiveData().OriginIcao, "EGLL");
        EXPECT_EQ(Fcu().speedKnotsOrMachX1000, 250);
        EXPECT_DOUBLE_EQ(sim->Get(Latitude), latitude);
        EXPECT_DOUBLE_EQ(sim->Get(Longitude), longitude);
        EXPECT_DOUBLE_EQ(sim->Get(Altitude), altitude);
        EXPECT_FALSE(dlg->IsContinueMode());
    }
    plat::ClearMessageBoxRecord();
    plat::ScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(dlg->LoadScenarioFile((m_folder + "/gone.zelkf").c_str()));
    EXPECT_NE(LastMessage().find("gone.zelkf: No such file or directory"), std::string::npos) << LastMessage();
    EXPECT_EQ(PointsOf(fmc.GetActiveRoute()), plan);

    // The same file unbroken loads, environment section and all.
    const std::string fine = m_folder + "/fine.zelkf";
    std::ofstream(fine, std::ios::binary) << airborneFcu;
    plat::ClearMessageBoxRecord();
    EXPECT_TRUE(dlg->LoadScenarioFile(fine.c_str())) << LastMessage();
    EXPECT_EQ(Fcu().speedKnotsOrMachX1000, 280);
}

TEST_F(ScenarioFixture, SaveOnlyWhileFlyingStraight)
{
    sim->Set(EomGroundSpeed, 100.0);
    sim->Set(BankAngle, 6.0);
    EXPECT_FALSE(dlg->CanSaveScenario());
    sim->Set(BankAngle, 0.0);
    sim->Set(FlightPathAngle, 0.0);
    EXPECT_TRUE(dlg->CanSaveScenario());
    sim->Set(EomGroundSpeed, 0.0);
    sim->Set(BankAngle, 30.0);
    EXPECT_TRUE(dlg->CanSaveScenario());
}

} // namespace
