/*
 * Checks the reading of the start-up ini file into the simulation block. ReadIniFile takes the
 * items that must be present and a depth that decides how much is read; a second form fetches only
 * the log folder into a caller's buffer. Paths, fonts and the iteration rate go into the block,
 * while the main picture, the layout and the start-up question are asked of the CIniRead object.
 * Failures and warnings are posted to the message area inside the same block, which is attached
 * only while a pass runs. The tests reuse one block, so what an earlier pass left there can matter
 * to the next.
 */
#include "foundation/IniRead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "common/FedFifo.h"
#include "common/TempFolder.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/Clock.h"

namespace {

// Holds a cleared block and a folder with two existing files for the ini text to name. The name
// fix.dat is in lower case on purpose, as a test asks for it in capitals.
class IniReadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::SetSleepEnabled(false);
        m_sim = std::make_unique<SimBlock>();
        m_sim->Clear();
        m_tmp.Write("fix.dat", "x\n");
        m_tmp.Write("Main.bmp", "x\n");
    }
    void TearDown() override
    {
        // Detaches the shared message area before the block it lies in is destroyed.
        ViewInitialise::SetMessageBlock(nullptr);
        plat::SetSleepEnabled(true);
    }
    const StartupMessageBlock& Messages() const { return m_sim->Record(StartupMessages); }
    // The file name is the same each time, so a new body replaces the last one. Each reader here
    // finishes its pass before the next body is written.
    std::string Ini(const std::string& body) { return m_tmp.Write("Kestro.ini", body); }
    std::string Text(SimText<1000> f) const { return m_sim->GetText(f); }

    TempFolder m_tmp;
    std::unique_ptr<SimBlock> m_sim;
};

TEST_F(IniReadTest, WholeFileIntoTheBlock)
{
    const std::string name = Ini("[DIRECTORY_PATHS]\r\n"
                                 "CockpitPanelBitMaps = " +
                                 m_tmp.Path() +
                                 "/Bitmaps\r\n"
                                 "ProgramPath = C:\\Sim\\Bin\r\n"
                                 "LogFilePath = C:\\Temp\r\n"
                                 "SoundFiles = Sounds\r\n"
                                 "[FILES]\r\n"
                                 "MainPicture = " +
                                 m_tmp.File("Main.bmp") +
                                 "\r\n"
                                 "FixData = " +
                                 m_tmp.File("FIX.DAT") +
                                 "\r\n"
                                 "[OPTIONS]\r\n"
                                 "LargeFont = 16\r\nSmallFont = 12\r\nEcamFont = 14\r\nTitleFont = 18\r\n"
                                 "FmcLargeFont = 20\r\nFmcSmallFont = 15\r\nIterationRate = 50\r\n"
                                 "LAYOUT = fmgs_capt_layout\r\nDONT_ASK = True\r\n");
    CIniRead ini(m_sim.get(), name.c_str());
    // 5 demands the main picture and the cockpit bitmap folder; depth 1 also reads the log folder
    // and the iteration rate.
    ASSERT_TRUE(ini.ReadIniFile(5, 1));
    EXPECT_EQ(Text(CockpitBitmapFolder), m_tmp.Path() + "/Bitmaps"); // folders are not checked
    EXPECT_EQ(Text(ProgramFolder), "C:\\Sim\\Bin");
    EXPECT_EQ(Text(LogFileFolder), "C:\\Temp");
    EXPECT_EQ(Text(FixFile), m_tmp.File("FIX.DAT")); // found case-insensitively
    // The single item FixData fills both the fix and the waypoint field, with the path as spelled
    // in the ini file.
    EXPECT_EQ(Text(WaypointFile), m_tmp.File("FIX.DAT"));
    EXPECT_EQ(Text(SoundFolder), ""); // depth 1 does not read the sounds
    EXPECT_STREQ(ini.GetMainPicture(), m_tmp.File("Main.bmp").c_str());
    EXPECT_EQ(m_sim->Get(LargeFont), 16);
    EXPECT_EQ(m_sim->Get(FmcSmallFont), 15);
    EXPECT_EQ(m_sim->Get(IterationRate), 50);
    EXPECT_EQ(ini.GetLayout(), 0);
    EXPECT_FALSE(ini.AskAtStartUp());
    EXPECT_EQ(Messages().warningCount, 2); // help file and company routes not named
    // The pass ends detached: further posts reach no message area.
    const int count = Messages().messageCount;
    // A new object posts through the same shared area, so this shows that the area itself was
    // detached, not just the reader.
    ViewInitialise().PostInitMessage("later");
    EXPECT_EQ(Messages().messageCount, count);

    // Same file, greater depth: only now is the sound folder read.
    CIniRead deeper(m_sim.get(), name.c_str());
    ASSERT_TRUE(deeper.ReadIniFile(5, 4));
    EXPECT_EQ(Text(SoundFolder), "Sounds");
}

TEST_F(IniReadTest, ProgramRelativeValues)
{
    const std::string name = Ini("[DIRECTORY_PATHS]\n"
                                 "CockpitPanelBitMaps = ..\\Bitmaps\n"
                                 "ProgramPath =  ..\\Bin\n"
                                 "CompanyRoutes = .\\Routes\n"
                                 "NavData = NavData\n"
                                 "LogFilePath = ../Logs\n");
    CIniRead ini(m_sim.get(), name.c_str());
    // No item is required and the depth is 0, yet the folders are still read.
    ASSERT_TRUE(ini.ReadIniFile(0, 0));
    char exe[1024];
    GetExeFolder(exe, sizeof exe);
    // A leading ".." is replaced by the program's folder and the separator after it becomes a
    // slash. ".\" and bare names stay as written.
    EXPECT_EQ(Text(CockpitBitmapFolder), std::string(exe) + "/Bitmaps");
    EXPECT_EQ(Text(ProgramFolder), std::string(exe) + "/Bin");
    EXPECT_EQ(Text(CompanyRoutesFolder), ".\\Routes");
    EXPECT_EQ(Text(NavDataFolder), "NavData");
    EXPECT_EQ(Text(LogFileFolder), std::string(exe) + "/Logs");
}

TEST_F(IniReadTest, RequiredItemMissingOrNamingAMissingFile)
{
    const std::string name = Ini("[FILES]\nMainPicture = " + m_tmp.File("Absent.bmp") + "\n");
    CIniRead ini(m_sim.get(), name.c_str());
    // Here only the main picture is required, so the missing cockpit folder does not count.
    EXPECT_FALSE(ini.ReadIniFile(CIniRead::kMainPicture, 1));
    EXPECT_STREQ(ini.GetMainPicture(), m_tmp.File("Absent.bmp").c_str()); // the path is still written
    EXPECT_STREQ(Messages().source, "");
    const std::string last = Messages().text;
    EXPECT_NE(last.find("Tag >MainPicture< identifies >"), std::string::npos);
    EXPECT_NE(last.find(" but it appears not to exist"), std::string::npos);

    const std::string noCockpit = Ini("[FILES]\nMainPicture = " + m_tmp.File("Main.bmp") + "\n");
    CIniRead second(m_sim.get(), noCockpit.c_str());
    // The picture exists this time, so the failure comes from the other required item, and the
    // message names both tag and title.
    EXPECT_FALSE(second.ReadIniFile(5, 1));
    EXPECT_EQ(std::string(Messages().text),
              "Tag >CockpitPanelBitMaps< not found under Title >DIRECTORY_PATHS< in initialisation file");

    // Without FixData and with required items 5 the fix fields stay empty and the pass succeeds.
    const std::string noFix =
        Ini("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = B\n[FILES]\nMainPicture = " + m_tmp.File("Main.bmp") + "\n");
    CIniRead third(m_sim.get(), noFix.c_str());
    EXPECT_TRUE(third.ReadIniFile(5, 1));
    EXPECT_EQ(Text(FixFile), "");
    EXPECT_EQ(Text(WaypointFile), "");

    // Read into a block that still holds an earlier start's names (one found
    // still there is attached as it is), an item the file lacks is empty,
    // not the earlier name: the start-up's check of the navigation data then
    // sees the file cut short.
    m_sim->SetText(FixFile, m_tmp.File("fix.dat").c_str());
    // The planted name belongs to an existing file, so a value wrongly kept would look like a good
    // one.
    m_sim->SetText(HelpFile, m_tmp.File("fix.dat").c_str());
    CIniRead fourth(m_sim.get(), noFix.c_str());
    EXPECT_TRUE(fourth.ReadIniFile(5, 1));
    EXPECT_EQ(Text(FixFile), "");
    EXPECT_EQ(Text(HelpFile), "");
}

TEST_F(IniReadTest, LayoutDontAskFontsAndIterationRate)
{
    const struct {
        const char* line;
        int layout;
    } layouts[] = {
        {"LAYOUT = fmgs_capt_layout\n", 0}, {"LAYOUT = CAPTAIN\n", 1}, {"", 1}, {"LAYOUT = FMGS_FO_LAYOUT\n", 1}};
    for (const auto& l : layouts) {
        CIniRead ini(m_sim.get(), Ini(std::string("[OPTIONS]\n") + l.line).c_str());
        ASSERT_TRUE(ini.ReadIniFile(0, 0));
        EXPECT_EQ(ini.GetLayout(), l.layout) << l.line;
    }
    // "1" and "yes" do not count as true, so the question is still asked.
    const struct {
        const char* line;
        bool ask;
    } asks[] = {{"DONT_ASK = TRUE\n", false},
                {"DONT_ASK = True\n", false},
                {"DONT_ASK = 1\n", true},
                {"DONT_ASK = yes\n", true}};
    for (const auto& a : asks) {
        CIniRead ini(m_sim.get(), Ini(std::string("[OPTIONS]\n") + a.line).c_str());
        ASSERT_TRUE(ini.ReadIniFile(0, 0));
        EXPECT_EQ(ini.AskAtStartUp(), a.ask) << a.line;
    }

    // Values that none of the ini texts below contain, to tell a field left alone from one that
    // was written.
    m_sim->Set(SmallFont, 77);
    m_sim->Set(IterationRate, 99);
    {
        CIniRead ini(m_sim.get(), Ini("[OPTIONS]\nLargeFont = 123456789012\nTitleFont = 1\nEcamFont = 2\n"
                                      "FmcLargeFont = 3\nFmcSmallFont = 4\n")
                                      .c_str());
        ASSERT_TRUE(ini.ReadIniFile(0, 0));
        EXPECT_EQ(m_sim->Get(SmallFont), 77);        // missing: kept
        // Twelve digits would not fit an int, but the nine that are kept do.
        EXPECT_EQ(m_sim->Get(LargeFont), 123456789); // cut to 9 characters
        EXPECT_EQ(m_sim->Get(IterationRate), 99);    // depth 0 leaves it
    }
    {
        CIniRead ini(m_sim.get(), Ini("[OPTIONS]\nIterationRate = abc\n").c_str());
        ASSERT_TRUE(ini.ReadIniFile(0, 1));
        // A rate that is no number is stored as 0 without a later warning of its own, so the log
        // folder's is still the last. A missing rate posts its warning after that one.
        EXPECT_EQ(m_sim->Get(IterationRate), 0);
        EXPECT_STREQ(Messages().warningText, "Log File Path not identified in the Ini file"); // the last one
    }
    {
        CIniRead ini(m_sim.get(), Ini("[OPTIONS]\n").c_str());
        ASSERT_TRUE(ini.ReadIniFile(0, 1));
        EXPECT_EQ(m_sim->Get(IterationRate), 0);
        EXPECT_STREQ(Messages().warningText, "Iteration rate no specified");
    }
}

// A path that does not fit its field is refused, never cut to another path;
// one that fits is taken whole, however long.
TEST_F(IniReadTest, PathsTooLongForTheirFieldAreRefusedNotCut)
{
    // 999 characters and the terminator fill a field of 1000 exactly.
    const std::string fits(999, 'p');
    CIniRead whole(m_sim.get(), Ini("[DIRECTORY_PATHS]\nProgramPath = " + fits + "\n").c_str());
    ASSERT_TRUE(whole.ReadIniFile(0, 0));
    EXPECT_EQ(Text(ProgramFolder), fits);

    // 1000 is the first length that leaves no room for the terminator; 5000 is far beyond it.
    for (const size_t length : {1000u, 5000u}) {
        SCOPED_TRACE(length);
        m_sim->SetText(ProgramFolder, "before");
        CIniRead ini(m_sim.get(), Ini("[DIRECTORY_PATHS]\nProgramPath = " + std::string(length, 'q') + "\n").c_str());
        // No item is required here, yet a path that is too long fails the pass all the same.
        EXPECT_FALSE(ini.ReadIniFile(0, 0));
        // The refused path writes nothing, not even an empty string.
        EXPECT_EQ(Text(ProgramFolder), "before");
        EXPECT_NE(ini.GetFailureText().find("Tag >ProgramPath< under Title >DIRECTORY_PATHS< names a path longer "
                                            "than 999 characters"),
                  std::string::npos)
            << ini.GetFailureText();
    }
}

TEST_F(IniReadTest, MissingEmptyAndBinaryFiles)
{
    CIniRead missing(m_sim.get(), m_tmp.File("none.ini").c_str());
    EXPECT_FALSE(missing.ReadIniFile(5, 1));
    EXPECT_STREQ(Messages().source, "CIniRead::ReadIniFile");
    // The reason given by the layer that opens files is carried into the posted text.
    EXPECT_NE(std::string(Messages().text).find("SettingsFileClass::OpenFileForReading"), std::string::npos);
    EXPECT_STREQ(missing.GetMainPicture(), "");
    // Without a file the layout keeps its starting value of 0, whereas a file that lacks the item
    // gives 1.
    EXPECT_EQ(missing.GetLayout(), 0);

    CIniRead empty(m_sim.get(), Ini("").c_str());
    // An empty file can be opened, so this failure is about a required item and not about the
    // file.
    EXPECT_FALSE(empty.ReadIniFile(5, 1));
    EXPECT_NE(std::string(Messages().text).find("not found under Title"), std::string::npos);

    std::string binary;
    for (int i = 0; i < 4000; ++i)
        binary.push_back(static_cast<char>((i * 131) % 256));
    CIniRead bin(m_sim.get(), Ini(binary).c_str());
    EXPECT_FALSE(bin.ReadIniFile(5, 1));
    CIniRead binOptional(m_sim.get(), Ini(binary).c_str());
    // The same bytes pass when nothing is required, even at the greater depth: unreadable content
    // alone is no failure.
    EXPECT_TRUE(binOptional.ReadIniFile(0, 4));
}

// A file the ini names that is a FIFO or a folder is refused by what it is,
// named in the message, and its open does not wait; so is an ini file that
// is a FIFO. The FIFOs have a writer: taken for files they would read.
TEST_F(IniReadTest, NamesOfNoFileAreRefusedWithoutWaiting)
{
    const std::string fifo = m_tmp.File("Main.fifo");
    // The pipe offers the same bytes as the real Main.bmp, so only the kind of file can be the
    // reason for refusing it.
    FedFifo fed(fifo, "x\n");
    ASSERT_TRUE(fed.Made());
    std::filesystem::create_directory(m_tmp.File("Main.folder"));
    for (const std::string& named : {fifo, m_tmp.File("Main.folder")}) {
        SCOPED_TRACE(named);
        const std::string name =
            Ini("[DIRECTORY_PATHS]\nCockpitPanelBitMaps = B\n[FILES]\nMainPicture = " + named + "\n");
        CIniRead ini(m_sim.get(), name.c_str());
        EXPECT_FALSE(ini.ReadIniFile(CIniRead::kMainPicture, 1));
        const std::string last = Messages().text;
        EXPECT_NE(last.find("Tag >MainPicture< identifies >" + named + "<"), std::string::npos) << last;
        // Pipe and folder each have their own wording, so the user learns what the name really
        // stands for.
        EXPECT_NE(last.find(named == fifo ? "Not a file (a pipe or a device)" : "A folder, not a file"),
                  std::string::npos)
            << last;
    }

    const std::string iniFifo = m_tmp.File("Fifo.ini");
    FedFifo fedIni(iniFifo, "[OPTIONS]\nLargeFont = 16\n");
    ASSERT_TRUE(fedIni.Made());
    CIniRead fromFifo(m_sim.get(), iniFifo.c_str());
    EXPECT_FALSE(fromFifo.ReadIniFile(0, 1));
    EXPECT_NE(std::string(Messages().text).find("Not a file (a pipe or a device)"), std::string::npos)
        << Messages().text;
    // 16 is what the pipe would have delivered; finding it here would mean the pipe had been read.
    EXPECT_NE(m_sim->Get(LargeFont), 16);
}

TEST_F(IniReadTest, LogFolderOnly)
{
    const std::string name = Ini("[DIRECTORY_PATHS]\nLogFilePath = C:\\Temp\n");
    CIniRead ini(m_sim.get(), name.c_str());
    char folder[1000];
    // This form takes a buffer and its size instead of required items and depth, and fetches the
    // log folder only.
    ASSERT_TRUE(ini.ReadIniFile(folder, sizeof folder));
    EXPECT_STREQ(folder, "C:\\Temp");
    // The folder needs seven characters and a terminator, twice what this buffer holds; the old
    // text must survive the refusal.
    char small[4] = "old";
    CIniRead cut(m_sim.get(), name.c_str());
    EXPECT_FALSE(cut.ReadIniFile(small, sizeof small)) << "a folder that does not fit is not cut";
    EXPECT_STREQ(small, "old");

    CIniRead negative(m_sim.get(), name.c_str());
    // A size below zero is refused with a message of its own, although the buffer behind it is
    // large enough.
    EXPECT_FALSE(negative.ReadIniFile(folder, -1));
    EXPECT_STREQ(Messages().text, "Given size of path string is too small");

    CIniRead none(m_sim.get(), Ini("[DIRECTORY_PATHS]\n").c_str());
    EXPECT_FALSE(none.ReadIniFile(folder, sizeof folder));
    // The reader's own report is passed on, with the item's name in it.
    EXPECT_NE(std::string(Messages().text).find("Did not find Item <LogFilePath>"), std::string::npos);
}

TEST(IniReadTrueText, Rules)
{
    EXPECT_TRUE(CIniRead::IsTrueText("TRUE"));
    // The word may follow other letters and be in either case.
    EXPECT_TRUE(CIniRead::IsTrueText("istrue"));
    EXPECT_FALSE(CIniRead::IsTrueText("1"));
    EXPECT_FALSE(CIniRead::IsTrueText(""));
    EXPECT_FALSE(CIniRead::IsTrueText("True       x"));
    double d = 7;
    // A double needs its decimal point. Refused text leaves the output as it was, so a caller can
    // set a default beforehand.
    EXPECT_FALSE(CIniRead::ParseDoubleText("5", &d));
    EXPECT_DOUBLE_EQ(d, 7);
    EXPECT_TRUE(CIniRead::ParseDoubleText("5.0", &d));
    EXPECT_DOUBLE_EQ(d, 5);
    int i = 3;
    // Empty text is refused and not read as 0.
    EXPECT_FALSE(CIniRead::ParseIntText("", &i));
    EXPECT_TRUE(CIniRead::ParseIntText("9", &i));
    EXPECT_EQ(i, 9);
}

} // namespace
