// Base of the main dialog tests: a scratch folder as the working folder (where
// the dialog reads and rewrites Kestro.ini), the dialog's own shared memory,
// and the global records the dialog touches cleared before and after.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

#include "common/TempFolder.h"
#include "foundation/LogFile.h"
#include "platform/Clock.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "trainer/KestroDlg.h"

class DialogFixture : public ::testing::Test {
protected:
    // `name` tells this test's folder and shared memory from the others'.
    explicit DialogFixture(std::string name) : m_name(std::move(name)), m_tmp("kestro_" + m_name) {}

    void SetUp() override
    {
        char cwd[4096];
        m_oldCwd = getcwd(cwd, sizeof cwd);
        ASSERT_EQ(chdir(m_folder.c_str()), 0);
        CKestroDlg::SetSharedMemoryName(m_name + "_" + std::to_string(getpid()));
        plat::SetSleepEnabled(false);
        plat::ClearMessageBoxRecord();
        LogFileClass::ResetForTests();
    }
    void TearDown() override
    {
        CKestroDlg::SetSharedMemoryName("");
        plat::ClearModalScripts();
        plat::ClearMessageBoxRecord();
        LogFileClass::ResetForTests();
        if (chdir(m_oldCwd.c_str()) != 0)
            ADD_FAILURE();
    }
    // An ini file with the sample data and the drawn pictures; `options` ends
    // it. An empty `mainPicture` is the drawn captain's picture.
    void WriteIni(const std::string& options, const std::string& mainPicture = "")
    {
        const std::string data = KESTRO_DATA_DIR;
        const std::string pictures = KESTRO_PICTURE_DIR;
        std::ofstream f(m_folder + "/Kestro.ini", std::ios::binary);
        f << "[DIRECTORY_PATHS]\n"
          << "CockpitPanelBitMaps = " << pictures << "\n"
          << "NavData = " << data << "/NavData\n"
          << "LogFilePath = " << m_folder << "\n\n"
          << "[FILES]\n"
          << "MainPicture = " << (mainPicture.empty() ? pictures + "/KestroCaptain.bmp" : mainPicture) << "\n"
          << "FoMainPicture = " << pictures << "/KestroFirstOfficer.bmp\n"
          << "Runways = " << data << "/NavData/Runways.dat\n"
          << "FixData = " << data << "/NavData/FixData.dat\n\n"
          << "[OPTIONS]\n"
          << "IterationRate = 30\n"
          << options;
    }

private:
    std::string m_name;
    TempFolder m_tmp; // removed after TearDown has left it

protected:
    const std::string m_folder{m_tmp.Path()};
    std::string m_oldCwd;
};

// The main dialog opened in the captain's layout on the sample data and run
// for 45 steps; with `startButtons` its buttons are enabled as the first
// click in the window does.
class RunningDialogFixture : public DialogFixture {
protected:
    RunningDialogFixture(std::string name, bool startButtons)
        : DialogFixture(std::move(name)), m_startButtons(startButtons)
    {}

    void SetUp() override
    {
        DialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        WriteIni("LAYOUT = FMGS_CAPT_LAYOUT\nDONT_ASK = TRUE\n");
        dlg = std::make_unique<CKestroDlg>();
        ASSERT_TRUE(dlg->Create(CKestroDlg::IDD));
        ASSERT_FALSE(dlg->IsStartupFailed()) << dlg->GetMessageText();
        sim = dlg->GetSimBlock();
        if (m_startButtons)
            dlg->EnableStartButtons();
        for (int i = 0; i < 45; ++i)
            dlg->DoModelStep(1.0 / 60.0);
    }
    void TearDown() override
    {
        if (dlg)
            dlg->Shutdown();
        dlg.reset();
        DialogFixture::TearDown();
    }

    std::unique_ptr<CKestroDlg> dlg;
    SimBlock* sim = nullptr;

private:
    bool m_startButtons;
};
