// Scenario files: written and read back, the exact head of the file, the
// refused values, the save that cannot create its file and the file dialog.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "DialogFixture.h"
#include "cockpit/FcuPanel.h"
#include "flightmodel/SimFields.h"
#include "foundation/SimFields.h"
#include "platform/DialogDriver.h"
#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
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
    EXPECT_EQ(fcu.speed, 280);
    EXPECT_EQ(fcu.heading, 245);
    EXPECT_EQ(fcu.altitude, 31000);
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

TEST_F(ScenarioFixture, AirborneScenarioClimbsAndStaysFrozenUntilContinue)
{
    std::string text = ReadAll(Save());
    SetItem(text, "ALT", "3000.0");
    SetItem(text, "HAT", "2900.0");
    SetItem(text, "SPD", "150.0");
    SetItem(text, "GND", "FALSE");
    SetItem(text, "GEN_POF", "6");
    SetItem(text, "ECAM_POF", "6");
    SetItem(text, "FMGS_POF", "4");
    const std::string airborne = m_folder + "/airborne.zelkf";
    std::ofstream(airborne, std::ios::binary) << text;
    ASSERT_TRUE(dlg->LoadScenarioFile(airborne.c_str()));
    // The file's phases reach the aircraft's own phase model, which applies them.
    for (int i = 0; i < 4; ++i)
        dlg->DoModelStep(kDt);
    EXPECT_EQ(sim->Get(GeneralPhase), 6);
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 6);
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

TEST_F(ScenarioFixture, GroundScenarioWaitsForTheTakeOff)
{
    std::string text = ReadAll(Save());
    SetItem(text, "GND", "TRUE");
    const std::string ground = m_folder + "/ground.zelkf";
    std::ofstream(ground, std::ios::binary) << text;
    dlg->SetTakeOffState(4);
    ASSERT_TRUE(dlg->LoadScenarioFile(ground.c_str()));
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
