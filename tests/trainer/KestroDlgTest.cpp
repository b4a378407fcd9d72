// The main dialog without a screen: start-up, its handshake and failures, the
// layout choice and its ini update, the steps of the first frames, PAUSE and
// the shut-down order.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "DialogFixture.h"
#include "common/FedFifo.h"
#include "foundation/LogFile.h"
#include "foundation/Shm.h"
#include "foundation/SimFields.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "platform/MessagePump.h"
#include "platform/SharedMemory.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimManager.h"
#include "trainer/AskMe.h"
#include "trainer/KestroApp.h"
#include "trainer/KestroDlg.h"
#include "trainer/RealTimeLoop.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct KestroDlgFixture : DialogFixture {
    std::string trace;

    KestroDlgFixture() : DialogFixture("KestroDlgTest") {}
    void SetUp() override
    {
        DialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        CKestroDlg::SetShutdownTrace(&trace);
    }
    void TearDown() override
    {
        CKestroDlg::SetShutdownTrace(nullptr);
        DialogFixture::TearDown();
    }
    std::unique_ptr<CKestroDlg> Open()
    {
        auto dlg = std::make_unique<CKestroDlg>();
        EXPECT_TRUE(dlg->Create(CKestroDlg::IDD));
        return dlg;
    }
};

TEST_F(KestroDlgFixture, StartUpRunsToTheEndWithTheHandshake)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    auto dlg = Open();
    ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
    SimBlock* sim = dlg->GetSimBlock();
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->Get(HandshakeStarted), 1);
    EXPECT_EQ(sim->Get(HandshakeInitialised), 1);
    EXPECT_EQ(sim->Get(HandshakeClosing), 0);
    EXPECT_EQ(dlg->GetBannerProgress(), 80);
    EXPECT_EQ(sim->Get(BannerStartupDone), 1);
    EXPECT_EQ(sim->Get(AircraftType), 10);
    EXPECT_DOUBLE_EQ(sim->Get(SeaLevelPressure), 101325.0);
    EXPECT_DOUBLE_EQ(sim->Get(Latitude), 53.353889);
    // The equations of motion, which keep the position, are asked for the same.
    EXPECT_EQ(sim->Record(SetValueEntries[kSetLatitude]).flag, 1);
    EXPECT_DOUBLE_EQ(sim->Record(SetValueEntries[kSetLatitude]).value, 53.353889);
    EXPECT_EQ(sim->Record(SetValueEntries[kSetLongitude]).flag, 1);
    EXPECT_EQ(dlg->GetAircraftModel().GetModelCount(), 26);
    EXPECT_FALSE(dlg->IsFirstOfficerLayout());
    EXPECT_DOUBLE_EQ(dlg->GetFrameRate(), 30.0);
    ASSERT_NE(dlg->GetRealTimeLoop(), nullptr);
    EXPECT_EQ(dlg->GetRealTimeLoop()->GetState(), RTLoop::STOPPED);
    EXPECT_STREQ(dlg->GetTrainerMessage(), "Welcome to Airbus Kestro");
    // The start-up asked for a quick engine start and ADIRU alignment.
    EXPECT_EQ(sim->Get(QuickEngineStart), 1);
    EXPECT_EQ(sim->Get(QuickInertialAlign), 1);
    // Start-up steps were posted for other programs.
    EXPECT_GE(sim->Get(StartupMessageCount), 6);
    // The start-up's own switch states and the bytes of its quick engine start.
    for (uint32_t i = 0; i < StartSwitchBytes.count; ++i)
        EXPECT_EQ(sim->Get(StartSwitchBytes[i]), (i == 0 || i == 1 || i == 5 || i == 6) ? 1 : 0) << i;
    EXPECT_EQ(sim->Get(OptInitEng), 1);
    for (SimField<uint8_t> start :
         {EngineStart1, EngineStart2, EngineStartSwitch1, EngineStartSwitch2, EngineStartSwitch3})
        EXPECT_EQ(sim->Get(start), 1) << start.offset;
    // PAUSE stays disabled until the simulation starts.
    EXPECT_FALSE(dlg->GetDlgItem(1000)->IsWindowEnabled());
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    // The log file is created (empty: the log switch is off).
    EXPECT_EQ(dlg->GetLogFileNameText(), m_folder + "\\Kestro_LogFile.txt");
    dlg->Shutdown();
}

// A log folder the trainer cannot write to (here a file in its place, which
// holds even for root) is told at the start-up, naming the log; the trainer
// runs on without it.
TEST_F(KestroDlgFixture, LogFolderThatCannotBeWrittenIsTold)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    const std::string blocked = m_folder + "/Logs";
    std::ofstream(blocked) << "a file where the log folder should be";
    std::string ini;
    {
        std::ifstream in(m_folder + "/Kestro.ini");
        ini.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string key = "LogFilePath = " + m_folder + "\n";
    ASSERT_NE(ini.find(key), std::string::npos);
    ini.replace(ini.find(key), key.size(), "LogFilePath = " + blocked + "\n");
    std::ofstream(m_folder + "/Kestro.ini", std::ios::trunc) << ini;
    plat::ScriptMessageBoxAnswers({IDOK});
    auto dlg = Open();
    EXPECT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    const plat::ShownMessageBox& box = plat::ShownMessageBoxes()[0];
    EXPECT_EQ(box.caption, "CKestroDlg::OpenLogFile");
    EXPECT_EQ(box.text.rfind("Cant open a log file\n", 0), 0u) << box.text;
    EXPECT_NE(box.text.find("Kestro_LogFile.txt"), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("runs on without a log"), std::string::npos) << box.text;
    dlg->Shutdown();
}

TEST_F(KestroDlgFixture, ShutDownRunsOnceInOrderAndRemovesTheBlock)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    auto dlg = Open();
    ASSERT_FALSE(dlg->IsStartupFailed());
    dlg->OnClose();
    EXPECT_EQ(trace, "loop deleted;closing;sim manager deleted;log closed;picture released;detached;");
    EXPECT_EQ(dlg->GetSimBlock(), nullptr);
    EXPECT_EQ(dlg->GetSimManager(), nullptr);
    EXPECT_EQ(dlg->GetRealTimeLoop(), nullptr);
    EXPECT_GE(plat::SleptMilliseconds(), 2000u); // the pause after the log closes
    trace.clear();
    dlg->OnDestroy();
    dlg->Shutdown();
    EXPECT_EQ(trace, "");
    // The last user removed the mapping: a new one is created afresh.
    Zelk_P_0001_02_Shm again(("KestroDlgTest_" + std::to_string(getpid())).c_str());
    ASSERT_TRUE(again.IsAttached());
    EXPECT_TRUE(again.WasCreated());
    EXPECT_EQ(again.GetBlock()->Get(HandshakeStarted), 0);
}

// Every end of the trainer leaves its reason in the log, whose switch stays
// off for everything else: the window closed, a failed start-up, the window
// destroyed without a close.
TEST_F(KestroDlgFixture, EveryExitLeavesItsReasonInTheLog)
{
    struct Case {
        const char* picture; // empty: the drawn one
        bool destroyOnly;
        const char* reason;
    };
    for (const Case& c :
         {Case{"", false, "the window was closed"}, Case{"/NoSuchPicture.bmp", false, "the start-up failed: "},
          Case{"", true, "the window was destroyed without being closed"}}) {
        SCOPED_TRACE(c.reason);
        WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n", *c.picture ? m_folder + c.picture : "");
        plat::ScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
        auto dlg = Open();
        if (c.destroyOnly)
            dlg->OnDestroy();
        else
            dlg->OnClose();
        const std::string log = ReadFile(m_folder + "/Kestro_LogFile.txt");
        const size_t at = log.find("CKestroDlg::LogExit-> Kestro ends at ");
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NE(log.find(c.reason, at), std::string::npos) << log;
        // Once: the close after the start-up failure adds nothing.
        EXPECT_EQ(log.find("CKestroDlg::LogExit->", at + 1), std::string::npos) << log;
        EXPECT_FALSE(LogFileClass::IsEnabled());
        dlg.reset();
        plat::ClearMessageBoxRecord();
        LogFileClass::ResetForTests();
    }
}

// Without a display the window cannot open: the program says so and leaves
// the reason in the runtime folder's log instead of the toolkit aborting.
TEST_F(KestroDlgFixture, WithoutADisplayTheReasonIsLogged)
{
    EXPECT_EQ(CKestroApp::EndWithoutDisplay(m_folder + "/"), 1);
    const std::string log = ReadFile(m_folder + "/Kestro_LogFile.txt");
    EXPECT_NE(log.find("no display found"), std::string::npos) << log;
    EXPECT_FALSE(LogFileClass::IsEnabled());
}

TEST_F(KestroDlgFixture, MissingMainPictureFailsTheStartUp)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n", m_folder + "/NoSuchPicture.bmp");
    plat::ScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
    auto dlg = Open();
    EXPECT_TRUE(dlg->IsStartupFailed());
    SimBlock* sim = dlg->GetSimBlock();
    ASSERT_NE(sim, nullptr);
    EXPECT_EQ(sim->Get(RunningState), RS_FAILED);
    EXPECT_EQ(sim->Get(HandshakeInitialised), 0);
    EXPECT_EQ(sim->Get(BannerStartupFailed), 1);
    EXPECT_EQ(dlg->GetRealTimeLoop(), nullptr);
    // The reader refused the ini file, its picture does not exist: the one
    // message names the ini file, its folder and the missing picture.
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "CKestroDlg::ReadIniFile");
    const std::string& text = plat::ShownMessageBoxes()[0].text;
    EXPECT_NE(text.find("Kestro.ini in the folder " + m_folder), std::string::npos) << text;
    EXPECT_NE(text.find(m_folder + "/NoSuchPicture.bmp"), std::string::npos) << text;
    // The program ends instead of showing an empty window.
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->GetEndResult(), IDABORT);
    // A picture that cannot be loaded is reported with its full path, a
    // relative name from the working folder.
    struct {
        std::string name, reported;
    } pictures[] = {{m_folder + "/NoSuchPicture.bmp", m_folder + "/NoSuchPicture.bmp\n"},
                    {"Sub/../NoSuchPicture.bmp", "\n" + m_folder + "/NoSuchPicture.bmp\nNo such file or directory"}};
    for (const auto& p : pictures) {
        EXPECT_FALSE(dlg->LoadPicture(p.name.c_str()));
        EXPECT_NE(std::string(dlg->GetMessageText()).find(p.reported), std::string::npos) << dlg->GetMessageText();
    }
    // PAUSE and the first click do nothing after a failed start-up.
    dlg->OnPause();
    EXPECT_FALSE(dlg->IsPaused());
    dlg->StartSimulation();
    EXPECT_EQ(dlg->GetStepCounter(), 0u);
    dlg->OnClose();
    EXPECT_EQ(dlg->GetSimBlock(), nullptr);
}

TEST_F(KestroDlgFixture, StartedWithoutAnIniFileNamesItAndItsFolderThenEnds)
{
    plat::ScriptMessageBoxAnswers({IDOK, IDOK});
    auto dlg = Open();
    EXPECT_TRUE(dlg->IsStartupFailed());
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    const std::string& text = plat::ShownMessageBoxes()[0].text;
    EXPECT_NE(text.find("Kestro.ini was not found in the folder the trainer was started in:\n" + m_folder + "\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("runtime folder"), std::string::npos) << text;
    EXPECT_EQ(dlg->GetRealTimeLoop(), nullptr);
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(dlg->GetEndResult(), IDABORT);
    dlg->OnClose();
    EXPECT_EQ(dlg->GetSimBlock(), nullptr);
}

// A folder name too long for the settings is refused, and the message says
// why in full: the long folder is shortened in the middle to fit the message.
TEST_F(KestroDlgFixture, ALongFolderIsShortenedSoTheReasonIsShownWhole)
{
    std::string deep = m_folder;
    while (deep.size() < 1100)
        deep += "/" + std::string(200, 'f');
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    ASSERT_EQ(chdir(deep.c_str()), 0);
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    std::string ini = ReadFile(m_folder + "/Kestro.ini");
    const std::string logLine = "LogFilePath = " + m_folder + "\n";
    ASSERT_NE(ini.find(logLine), std::string::npos);
    ini.replace(ini.find(logLine), logLine.size(), "LogFilePath = " + deep + "\n");
    std::ofstream(deep + "/Kestro.ini", std::ios::binary) << ini;
    plat::ScriptMessageBoxAnswers({IDOK});
    auto dlg = Open();
    EXPECT_TRUE(dlg->IsStartupFailed());
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    const std::string& text = plat::ShownMessageBoxes()[0].text;
    EXPECT_LT(text.size(), 1024u);
    EXPECT_NE(text.find("names a path longer than 999 characters; it is not cut to fit and not used"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(m_folder.substr(0, 20)), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(100, 'f') + " could not be read:\n"), std::string::npos) << "the end" << text;
    EXPECT_NE(text.find("..."), std::string::npos) << text;
    dlg->OnClose();
    ASSERT_EQ(chdir(m_folder.c_str()), 0);
}

// Navigation data the trainer cannot run without: every file missing, empty
// or not a file, and an ini file cut before one of the items that name them,
// ends the start-up with a message naming the file; no trainer with a dead
// MCDU is left running. The runway file is not one of them (below).
TEST_F(KestroDlgFixture, BrokenNavigationDataEndsTheStartUpNamingTheFile)
{
    const std::string data = std::string(KESTRO_DATA_DIR) + "/NavData";
    const std::string nav = m_folder + "/Nav";
    struct Case {
        const char* name;
        const char* file; // in the navigation folder
        const char* how;  // "missing", "empty", "folder"
        const char* item; // or: the ini file cut just before this item
        const char* says;
    };
    const Case cases[] = {
        {"airports missing", "PSSAPT.dat", "missing", "", "The airport file %s/PSSAPT.dat is missing"},
        {"VOR file a folder", "pssvor.dat", "folder", "", "The VOR file %s/pssvor.dat is not a file"},
        {"NDB file missing", "pssndb.dat", "missing", "", "The NDB file %s/pssndb.dat is missing"},
        {"fixes empty", "FixData.dat", "empty", "", "The fix file %s/FixData.dat is empty"},
        {"airways missing", "Airways.dat", "missing", "", "The airway file %s/Airways.dat is missing"},
        {"ini cut before FixData", "", "", "FixData", "has no \"FixData\" item in its [FILES] section"},
        {"ini cut before NavData", "", "", "NavData", "Tag >MainPicture< not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(nav);
        std::filesystem::create_directories(nav);
        for (const auto& entry : std::filesystem::directory_iterator(data))
            std::filesystem::create_symlink(entry.path(), nav + "/" + entry.path().filename().string());
        if (*c.file) {
            std::filesystem::remove(nav + "/" + c.file);
            if (std::string(c.how) == "empty")
                std::ofstream(nav + "/" + c.file).flush();
            else if (std::string(c.how) == "folder")
                std::filesystem::create_directory(nav + "/" + c.file);
        }
        WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
        std::string ini = ReadFile(m_folder + "/Kestro.ini");
        for (size_t at = ini.find(data); at != std::string::npos; at = ini.find(data))
            ini.replace(at, data.size(), nav);
        if (*c.item) {
            const size_t at = ini.find(std::string("\n") + c.item + " = ");
            ASSERT_NE(at, std::string::npos);
            ini.resize(at + 1);
        }
        std::ofstream(m_folder + "/Kestro.ini", std::ios::binary) << ini;
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK, IDOK});
        auto dlg = Open();
        EXPECT_TRUE(dlg->IsStartupFailed());
        EXPECT_EQ(dlg->GetEndResult(), IDABORT);
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        const std::string shown = plat::ShownMessageBoxes()[0].text;
        char expected[512];
        std::snprintf(expected, sizeof expected, c.says, nav.c_str());
        EXPECT_NE(shown.find(expected), std::string::npos) << shown;
        if (*c.item) {
            EXPECT_NE(shown.find("Kestro.ini"), std::string::npos) << shown;
            EXPECT_NE(shown.find(m_folder), std::string::npos) << shown;
        }
        dlg->OnClose();
    }
}

// Without its runway file the trainer does not read the airport file either
// and starts with an empty airport list, which its message says; it starts
// and steps all the same. An ini file without the runway item is the same,
// and so is a runway file's name that is a folder or a FIFO, which the
// start-up does not wait on.
TEST_F(KestroDlgFixture, WithoutTheRunwayFileTheStartUpCompletesWithNoAirports)
{
    const std::string data = std::string(KESTRO_DATA_DIR) + "/NavData";
    const std::string runways = ReadFile(data + "/Runways.dat");
    for (const std::string how : {"missing", "not named", "a folder", "a FIFO"}) {
        SCOPED_TRACE(how);
        CRunwayManager::ResetForTests();
        AirportManager::ResetForTests();
        WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
        std::string ini = ReadFile(m_folder + "/Kestro.ini");
        const std::string line = "Runways = " + data + "/Runways.dat\n";
        ASSERT_NE(ini.find(line), std::string::npos);
        const std::string named = m_folder + "/Runways.dat";
        std::filesystem::remove_all(named);
        ini.replace(ini.find(line), line.size(), how == "not named" ? "" : "Runways = " + named + "\n");
        std::ofstream(m_folder + "/Kestro.ini", std::ios::binary) << ini;
        if (how == "a folder")
            std::filesystem::create_directory(named);
        // Fed with the sample's runways: read as a file, they would load.
        std::optional<FedFifo> fifo;
        if (how == "a FIFO") {
            fifo.emplace(named, runways.substr(0, runways.find('\n', 4000) + 1));
            ASSERT_TRUE(fifo->Made());
        }
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK});
        auto dlg = Open();
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "CKestroDlg::InitialiseRunwayDataBase");
        const std::string& text = plat::ShownMessageBoxes()[0].text;
        EXPECT_NE(text.find("the trainer starts with an empty airport list"), std::string::npos) << text;
        if (how != "not named") {
            EXPECT_NE(text.find(named), std::string::npos) << text;
        }
        EXPECT_EQ(AirportManager().GetNumberOfAirports(), 0);
        dlg->EnableStartButtons();
        for (int i = 0; i < 30; ++i)
            dlg->DoModelStep(1.0 / 60.0);
        EXPECT_EQ(dlg->GetStepCounter(), 30u);
        dlg->OnClose();
    }
    // The next dialog reads the sample tables afresh.
    CRunwayManager::ResetForTests();
    AirportManager::ResetForTests();
}

TEST_F(KestroDlgFixture, PanelsThatCannotBeBuiltAreReportedAndTheProgramEnds)
{
    // A cockpit picture folder without the panels' pictures.
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    std::string ini = ReadFile(m_folder + "/Kestro.ini");
    const std::string line = "CockpitPanelBitMaps = " + std::string(KESTRO_PICTURE_DIR);
    ASSERT_NE(ini.find(line), std::string::npos);
    ini.replace(ini.find(line), line.size(), "CockpitPanelBitMaps = " + m_folder);
    std::ofstream(m_folder + "/Kestro.ini", std::ios::binary) << ini;
    plat::ScriptMessageBoxAnswers({IDOK});
    auto dlg = Open();
    EXPECT_TRUE(dlg->IsStartupFailed());
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "CKestroDlg::InitialiseDialog");
    EXPECT_NE(plat::ShownMessageBoxes()[0].text, "");
    EXPECT_STREQ(plat::ShownMessageBoxes()[0].text.c_str(), dlg->GetCockpitManager().GetErrorText());
    EXPECT_EQ(dlg->GetEndResult(), IDABORT);
    dlg->OnClose();
}

// A block another local user made first (or left open to others) is never
// used: the trainer does not start, and says which block and whose it is.
TEST_F(KestroDlgFixture, BlockOfAnotherUserIsRefusedAtStartUp)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    const std::string path = "/dev/shm/KestroDlgTest_" + std::to_string(getpid());
    for (const auto& [owner, mode, says] :
         {std::tuple<uid_t, mode_t, const char*>{4242, 0600, "belongs to user uid 4242"}, {0, 0666, "has mode 0666"}}) {
        SCOPED_TRACE(says);
        if (owner != 0 && geteuid() != 0)
            continue; // handing the block to another user needs root
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 4096 + SimBlock::kSize), 0);
        if (owner != 0) {
            ASSERT_EQ(fchown(fd, owner, owner), 0);
        }
        ASSERT_EQ(fchmod(fd, mode), 0);
        close(fd);
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK});
        auto dlg = Open();
        EXPECT_TRUE(dlg->IsStartupFailed());
        EXPECT_EQ(dlg->GetSimBlock(), nullptr);
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        const std::string shown = plat::ShownMessageBoxes()[0].text;
        EXPECT_NE(shown.find(path), std::string::npos) << shown;
        EXPECT_NE(shown.find(says), std::string::npos) << shown;
        dlg->OnClose();
        dlg.reset();
        EXPECT_EQ(access(path.c_str(), F_OK), 0) << "the other user's block is left alone";
        unlink(path.c_str());
        unlink((path + ".lock").c_str());
    }
}

// A block of another layout version: the message is the block's report as
// it stands (function, message); the block's path, owner and both versions
// go to the log (the temporary folder's, the ini file not being read yet).
TEST_F(KestroDlgFixture, BlockOfAnotherVersionSaysSoAndLogsTheDetail)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    const char* oldTmp = getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    setenv("TMPDIR", m_folder.c_str(), 1);
    const std::string name = "KestroDlgTest_" + std::to_string(getpid());
    {
        Zelk_P_0001_02_Shm older(name.c_str(), " Zelk_P_0001_02_genericSim $Revision: 5.3.9");
        ASSERT_TRUE(older.IsAttached());
        plat::ScriptMessageBoxAnswers({IDOK});
        auto dlg = Open();
        EXPECT_TRUE(dlg->IsStartupFailed());
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(plat::ShownMessageBoxes()[0].text,
                  "Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm\nShared Memory Version Mismatch\nPlease rebuild software");
        EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "CKestroDlg::InitialiseDialog");
        dlg->OnClose();
        dlg.reset();
        EXPECT_EQ(older.GetUseCount(), 1) << "the other block is left as it was";
    }
    LogFileClass::ResetForTests();
    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    const std::string log = ReadFile(m_folder + "/Kestro_LogFile.txt");
    EXPECT_NE(log.find("the start-up failed: Zelk_P_0001_02_Shm::Zelk_P_0001_02_Shm"), std::string::npos) << log;
    EXPECT_NE(log.find("Shared memory version mismatch: the block /dev/shm/" + name + " of user "), std::string::npos)
        << log;
    EXPECT_NE(log.find("\"" + std::string(Zelk_P_0001_02_Shm::kVersionText) + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("$Revision: 5.3.9"), std::string::npos) << log;
}

TEST_F(KestroDlgFixture, SecondTrainerOnTheBlockIsRefusedAndTouchesNothing)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    const std::string name = "KestroDlgTest_" + std::to_string(getpid());
    int ready[2], leave[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(leave), 0);
    // The first trainer, in another process: it owns the block and runs.
    pid_t first = fork();
    if (first == 0) {
        auto* shm = new Zelk_P_0001_02_Shm(name.c_str()); // ends without detaching
        char c = shm->IsAttached() && shm->ClaimOwnership() ? 'y' : 'n';
        if (c == 'y') {
            shm->GetBlock()->Set(HandshakeStarted, uint8_t{1});
            shm->GetBlock()->Set(HandshakeInitialised, uint8_t{1});
            shm->GetBlock()->Set(RunningState, int32_t{RS_NORMAL});
        }
        if (write(ready[1], &c, 1) != 1 || read(leave[0], &c, 1) != 1)
            _exit(2);
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    // A peer that only attaches (as the banner does) is not refused.
    Zelk_P_0001_02_Shm peer(name.c_str());
    ASSERT_TRUE(peer.IsAttached());
    EXPECT_EQ(peer.GetUseCount(), 2);

    plat::ScriptMessageBoxAnswers({IDOK});
    auto second = Open();
    EXPECT_TRUE(second->IsStartupFailed());
    EXPECT_EQ(second->GetSimBlock(), nullptr);
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text,
              "Another Kestro trainer is already running on this computer (process " + std::to_string(first) +
                  ").\nClose it before starting a new one.");
    EXPECT_EQ(second->GetEndResult(), IDABORT);
    second->OnClose();
    // The first trainer's block is as it left it.
    SimBlock* sim = peer.GetBlock();
    EXPECT_EQ(sim->Get(HandshakeInitialised), 1);
    EXPECT_EQ(sim->Get(HandshakeClosing), 0);
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_EQ(peer.GetUseCount(), 2);
    second.reset();

    // Once the first trainer has ended, a new one starts on the block.
    ASSERT_EQ(write(leave[1], "l", 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    plat::ClearMessageBoxRecord();
    auto next = Open();
    EXPECT_FALSE(next->IsStartupFailed()) << next->GetMessageText();
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    next->Shutdown();
    for (int fd : {ready[0], ready[1], leave[0], leave[1]})
        close(fd);
}

TEST_F(KestroDlgFixture, LayoutChoiceIsWrittenIntoTheOptionsSection)
{
    // The last line has no line end: the added lines start on a new one.
    WriteIni("LargeFont = 16\nSmallFont = 12");
    plat::ScriptNextModal([](CDialog& ask) {
        EXPECT_TRUE(plat::ClickButton(&ask, 1075));
        EXPECT_TRUE(plat::ClickButton(&ask, 1076));
        EXPECT_TRUE(plat::ClickButton(&ask, IDOK));
    });
    auto dlg = Open();
    EXPECT_TRUE(dlg->IsFirstOfficerLayout());
    EXPECT_EQ(dlg->GetCockpitManager().GetLayout(), 1);
    EXPECT_EQ(dlg->GetDisplayManager().GetLayout(), 0);
    const std::string ini = ReadFile(m_folder + "/Kestro.ini");
    const std::string tail = "SmallFont = 12\nLAYOUT\t= FMGS_FO_LAYOUT\nDONT_ASK\t= TRUE\n";
    ASSERT_GE(ini.size(), tail.size());
    EXPECT_EQ(ini.substr(ini.size() - tail.size()), tail);
    dlg->Shutdown();
}

TEST_F(KestroDlgFixture, CancelTakesTheIniLayoutAndAShortIniIsNotChanged)
{
    // Ten lines: never changed, even when the user ticks "Dont ask me again.".
    std::ofstream(m_folder + "/Kestro.ini") << "";
    WriteIni("");
    std::string ini = ReadFile(m_folder + "/Kestro.ini");
    ASSERT_EQ(std::count(ini.begin(), ini.end(), '\n'), 13);
    plat::ScriptNextModal([](CDialog& ask) {
        plat::ClickButton(&ask, 1074);
        plat::ClickButton(&ask, IDCANCEL);
    });
    auto dlg = Open();
    // No LAYOUT item: the reader's layout is the first officer's.
    EXPECT_TRUE(dlg->IsFirstOfficerLayout());
    EXPECT_EQ(ReadFile(m_folder + "/Kestro.ini"), ini);
    dlg->Shutdown();

    LayoutChoice choice;
    choice.dontAskAgain = true;
    std::ofstream(m_folder + "/Kestro.ini") << "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
    dlg->UpdateIniFile(choice);
    EXPECT_EQ(ReadFile(m_folder + "/Kestro.ini"), "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n");
    std::ofstream(m_folder + "/Kestro.ini") << "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n";
    dlg->UpdateIniFile(choice);
    EXPECT_EQ(ReadFile(m_folder + "/Kestro.ini"),
              "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n\n[OPTIONS]\nLAYOUT\t= FMGS_CAPT_LAYOUT\nDONT_ASK\t= TRUE\n");
}

// The options section is not the last one: the choice still lands in it, the
// next starts do not ask again, and the file does not grow from start to start.
TEST_F(KestroDlgFixture, DontAskAgainSticksWhateverTheOrderOfTheSections)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = FALSE\nLAYOUT = FMGS_CAPT_LAYOUT\n");
    std::string ini = ReadFile(m_folder + "/Kestro.ini");
    const size_t options = ini.find("[OPTIONS]");
    ASSERT_NE(options, std::string::npos);
    ini = ini.substr(options) + "\n" + ini.substr(0, options);
    std::ofstream(m_folder + "/Kestro.ini", std::ios::binary) << ini;

    int asked = 0;
    plat::ScriptNextModal([&asked](CDialog& ask) {
        ++asked;
        plat::ClickButton(&ask, 1075);
        plat::ClickButton(&ask, 1076);
        plat::ClickButton(&ask, IDOK);
    });
    auto first = Open();
    EXPECT_TRUE(first->IsFirstOfficerLayout());
    first->Shutdown();
    first.reset();
    EXPECT_EQ(asked, 1);
    const std::string chosen = ReadFile(m_folder + "/Kestro.ini");
    EXPECT_EQ(chosen.find("LAYOUT\t= FMGS_FO_LAYOUT\nDONT_ASK\t= TRUE\n"), chosen.find("LAYOUT"))
        << "in the options section, in place of the old items, the copy gone:\n"
        << chosen;
    size_t items = 0;
    for (size_t at = chosen.find("\nLAYOUT"); at != std::string::npos; at = chosen.find("\nLAYOUT", at + 1))
        ++items;
    EXPECT_EQ(items, 1u);

    const int abandoned = plat::AbandonedModalCount();
    for (int start = 0; start < 2; ++start) {
        plat::ClearModalScripts();
        auto again = Open();
        EXPECT_TRUE(again->IsFirstOfficerLayout());
        again->Shutdown();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(plat::AbandonedModalCount(), abandoned) << "not asked again";
    EXPECT_EQ(ReadFile(m_folder + "/Kestro.ini"), chosen);
}

TEST_F(KestroDlgFixture, DontAskBeforeAChoiceIsRefused)
{
    LayoutChoice choice;
    plat::ScriptMessageBoxAnswers({IDOK});
    plat::ScriptNextModal([](CDialog& ask) {
        EXPECT_TRUE(plat::ClickButton(&ask, 1076));
        EXPECT_EQ(ask.IsDlgButtonChecked(1076), 0u);
        plat::ClickButton(&ask, 1075);
        plat::ClickButton(&ask, 1074);
        EXPECT_EQ(ask.IsDlgButtonChecked(1074), 1u);
        EXPECT_EQ(ask.IsDlgButtonChecked(1075), 0u);
        plat::ClickButton(&ask, IDOK);
    });
    CAskMe ask;
    ask.SetChoice(&choice);
    EXPECT_EQ(ask.DoModal(), IDOK);
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "No Layout Selected");
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text, "Please make a slection of layout first");
    EXPECT_FALSE(choice.firstOfficer);
    EXPECT_FALSE(choice.dontAskAgain);
}

TEST_F(KestroDlgFixture, FirstFramesStepsAndPause)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    auto dlg = Open();
    ASSERT_FALSE(dlg->IsStartupFailed());
    SimBlock* sim = dlg->GetSimBlock();
    dlg->EnableStartButtons();
    // First step: frozen, no model runs.
    dlg->DoModelStep(1.0 / 60.0);
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    EXPECT_EQ(sim->Get(FrameCounter), 1u);
    // Steps 2 to 19 only ask for the initial fuel.
    for (int i = 2; i < 20; ++i)
        dlg->DoModelStep(1.0 / 60.0);
    EXPECT_EQ(sim->Record(SetValueEntries[7]).flag, 1);
    EXPECT_EQ(dlg->GetEnvironment().GetUpdateCount(), 0);
    // Two steps a frame at 30 frames a second; the simulation proper runs.
    for (int frame = 0; frame < 8; ++frame)
        dlg->OnFrame();
    EXPECT_EQ(dlg->GetStepCounter(), 35u);
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_EQ(dlg->GetEnvironment().GetUpdateCount(), 16);
    // Sixteen normal steps: the panels had eight turns, so the MCDU's half runs next.
    EXPECT_TRUE(dlg->GetCockpitManager().GetAlternation());
    EXPECT_EQ(sim->Record(SetValueEntries[7]).flag, 0); // the fuel model took it
    // The quick requests of the start-up are withdrawn after 17 normal steps.
    EXPECT_EQ(sim->Get(QuickEngineStart), 1);
    dlg->OnFrame();
    EXPECT_EQ(sim->Get(QuickEngineStart), 0);

    EXPECT_TRUE(plat::ClickButton(dlg.get(), 1000));
    EXPECT_TRUE(dlg->IsPaused());
    EXPECT_EQ(dlg->GetDlgItem(1000)->GetWindowText(), "RUN");
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    long before = dlg->GetEnvironment().GetUpdateCount();
    dlg->OnFrame();
    EXPECT_EQ(dlg->GetEnvironment().GetUpdateCount(), before);
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    EXPECT_TRUE(plat::ClickButton(dlg.get(), 1000));
    EXPECT_EQ(dlg->GetDlgItem(1000)->GetWindowText(), "PAUSE");
    dlg->OnFrame();
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    dlg->Shutdown();
}

} // namespace

namespace {

// Window messages for the dialog's loop: a close after some frames.
struct ScriptedEvents : RTLoopEvents {
    int64_t* clock = nullptr;
    CKestroDlg* dialog = nullptr;
    int closeAfterWaits = 0;
    int waits = 0;
    bool DispatchPending() override
    {
        if (waits == closeAfterWaits && dialog && !dialog->IsShutdownDone()) {
            dialog->OnClose();
            return true;
        }
        return false;
    }
    void Wait(int milliseconds) override
    {
        ++waits;
        *clock += int64_t{milliseconds} * (plat::PerformanceFrequency / 1000);
    }
};

TEST_F(KestroDlgFixture, FirstClickRunsTheLoopUntilTheWindowCloses)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    int64_t ticks = 5'000'000'000;
    plat::SetFakeClock(&ticks);
    auto dlg = Open();
    ASSERT_FALSE(dlg->IsStartupFailed());
    ScriptedEvents events;
    events.clock = &ticks;
    events.dialog = dlg.get();
    events.closeAfterWaits = 30;
    dlg->GetRealTimeLoop()->SetEvents(&events);
    plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, 300, 300);
    plat::SetFakeClock(nullptr);
    EXPECT_TRUE(dlg->IsLoopStarted());
    // One frame at once and one after each wait but the last, which the close
    // message preempts: two steps a frame.
    EXPECT_EQ(dlg->GetStepCounter(), 2u * 30u);
    EXPECT_EQ(trace, "loop stopped;closing;sim manager deleted;log closed;picture released;detached;loop deleted;");
    EXPECT_EQ(dlg->GetRealTimeLoop(), nullptr);
    // The starting click reached the mouse record only after the loop ended.
    EXPECT_EQ(dlg->GetMouseEvent(), 1);
}

} // namespace

namespace {

// Window messages for the dialog's loop: the toolkit's own, with a signal
// raised after some frames.
struct SignalledEvents : RTLoopEvents {
    int64_t* clock = nullptr;
    CKestroDlg* dialog = nullptr;
    int signal = 0;
    int raiseAfterWaits = 0;
    int waits = 0;
    int pumpsAfterRaise = 0;
    bool DispatchPending() override
    {
        if (waits < raiseAfterWaits)
            return false;
        if (waits == raiseAfterWaits && pumpsAfterRaise == 0)
            raise(signal);
        if (++pumpsAfterRaise > 1000 && !dialog->IsShutdownDone()) {
            ADD_FAILURE() << "the signal never reached the window";
            dialog->OnClose();
        }
        return plat::DispatchPendingEvents();
    }
    void Wait(int milliseconds) override
    {
        ++waits;
        *clock += int64_t{milliseconds} * (plat::PerformanceFrequency / 1000);
    }
};

TEST_F(KestroDlgFixture, CtrlCAndTermEndTheTrainerAsClosingTheWindowDoes)
{
    const std::string name = "KestroDlgTest_" + std::to_string(getpid());
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        trace.clear();
        WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
        int64_t ticks = 5'000'000'000;
        plat::SetFakeClock(&ticks);
        auto dlg = Open();
        ASSERT_FALSE(dlg->IsStartupFailed());
        dlg->ShowWindow(SW_SHOW);
        CWinApp app;
        app.m_pMainWnd = dlg.get();
        plat::InstallTerminationHandlers();
        SignalledEvents events;
        events.clock = &ticks;
        events.dialog = dlg.get();
        events.signal = sig;
        events.raiseAfterWaits = 10;
        dlg->GetRealTimeLoop()->SetEvents(&events);
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, 300, 300);
        plat::RemoveTerminationHandlers();
        plat::SetFakeClock(nullptr);
        app.m_pMainWnd = nullptr;
        EXPECT_EQ(dlg->GetStepCounter(), 2u * 10u);
        EXPECT_EQ(trace, "loop stopped;closing;sim manager deleted;log closed;picture released;detached;loop deleted;");
        EXPECT_EQ(dlg->GetSimBlock(), nullptr);
        EXPECT_FALSE(dlg->IsWindowVisible());
        // The block went with its last user.
        EXPECT_FALSE(plat::SharedMemory::Exists(name.c_str()));
        const std::string log = ReadFile(m_folder + "/Kestro_LogFile.txt");
        EXPECT_NE(log.find(std::string("Kestro ends at ")), std::string::npos) << log;
        EXPECT_NE(log.find(std::string("ended by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM")), std::string::npos)
            << log;
        dlg.reset();
        plat::ResetQuitRequest();
    }
}

TEST_F(KestroDlgFixture, CoRoutesButtonStartsTheViewerOrSaysWhyNot)
{
    WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
    auto dlg = Open();
    ASSERT_FALSE(dlg->IsStartupFailed());
    std::vector<std::vector<std::string>> started;
    plat::SetSpawnRecorder([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return 0;
    });
    // The viewer is started by its full path beside the trainer, never from the working folder.
    std::ofstream(m_folder + "/Varnhold") << "#!/bin/true\n";
    chmod((m_folder + "/Varnhold").c_str(), 0700);
    std::string viewer = plat::ProgramFolder();
    viewer += viewer.back() == '/' ? "Varnhold" : "/Varnhold";
    ASSERT_FALSE(std::ifstream(viewer).good()) << viewer;
    std::ofstream(viewer) << "#!/bin/true\n";
    chmod(viewer.c_str(), 0700);
    EXPECT_TRUE(plat::ClickButton(dlg.get(), 1010));
    std::remove(viewer.c_str());
    plat::ScriptMessageBoxAnswers({IDOK});
    EXPECT_TRUE(plat::ClickButton(dlg.get(), 1010));
    plat::SetSpawnRecorder({});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<std::string>{viewer});
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text.rfind("Zelk_ShellOpenFile::ShowHelpFile", 0), 0u);
    dlg->Shutdown();
}

} // namespace
