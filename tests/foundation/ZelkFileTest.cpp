/*
 * Drives ZelkFile, whose constructor asks for a path through the platform's file chooser and opens
 * what was chosen, after which ReadLine and GetLine deliver the text piece by piece. A test
 * scripts the chooser's answer first, because construction already uses it, and afterwards
 * inspects the record of the dialog shown. That script and record live outside the fixture, so
 * they are cleared both before and after a test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/TempFolder.h"
#include "foundation/ZelkFile.h"
#include "platform/FileChooser.h"
#include "platform/System.h"

namespace {

class ZelkFileTest : public ::testing::Test {
protected:
    void SetUp() override { plat::ClearFileDialogRecord(); }
    void TearDown() override { plat::ClearFileDialogRecord(); }
    std::string Write(const char* name, const std::string& content)
    {
        std::string p = (m_dir / name).string();
        // The unnamed stream is destroyed at the end of this statement, so the content is flushed
        // and the file closed before the path is returned. Binary mode keeps the \r\n of the test
        // data.
        std::ofstream(p, std::ios::binary) << content;
        return p;
    }
    TempFolder m_tmp{"kestro_zf"};
    // Initialised from m_tmp, so it must stay declared after it.
    const std::filesystem::path m_dir{m_tmp.Path()};
};

const FileDialogTexts kScenario{"Scenario File", "Load Scenario", "zelkf"};

} // namespace

TEST_F(ZelkFileTest, ChosenFileIsReadLineByLine)
{
    std::string path = Write("flight.zelkf", "[KEY]\r\nA = 1\nlast line");
    plat::ScriptFileDialogAnswers({path});
    ZelkFile f(ZelkFile::ReadExisting, nullptr, m_dir.string().c_str(), &kScenario);
    ASSERT_TRUE(f.IsValid());
    EXPECT_FALSE(f.IsCancelled());
    EXPECT_EQ(std::string(f.GetName(0)), path);
    EXPECT_EQ(std::string(f.GetName(1)), m_dir.string());
    ASSERT_TRUE(f.ReadLine());
    // The \r\n of the file arrives as a plain \n.
    EXPECT_STREQ(f.GetLine(), "[KEY]\n");
    ASSERT_TRUE(f.ReadLine());
    EXPECT_STREQ(f.GetLine(), "A = 1\n");
    ASSERT_TRUE(f.ReadLine());
    // A last line without a newline still counts as a line. Only the read after it fails, and that
    // one also empties the buffer.
    EXPECT_STREQ(f.GetLine(), "last line");
    EXPECT_FALSE(f.ReadLine());
    EXPECT_STREQ(f.GetLine(), "");
    f.CloseFile();
    // A second close must do no harm, and reading after it reports no line.
    f.CloseFile();
    EXPECT_FALSE(f.ReadLine());

    ASSERT_EQ(plat::ShownFileDialogs().size(), 1u);
    const plat::ShownFileDialog& shown = plat::ShownFileDialogs()[0];
    EXPECT_TRUE(shown.open);
    EXPECT_EQ(shown.title, "Load Scenario");
    EXPECT_EQ(shown.initialDir, m_dir.string());
    EXPECT_EQ(shown.defaultExt, "zelkf");
    EXPECT_NE(shown.filter.find("Scenario File"), std::string::npos);
    EXPECT_NE(shown.filter.find("*.zelkf"), std::string::npos);
}

TEST_F(ZelkFileTest, CancelLeavesItInvalid)
{
    // An empty answer means that the user cancelled.
    plat::ScriptFileDialogAnswers({""});
    ZelkFile f(ZelkFile::ReadExisting, nullptr, nullptr, nullptr);
    EXPECT_FALSE(f.IsValid());
    EXPECT_TRUE(f.IsCancelled());
    EXPECT_FALSE(f.ReadLine());
    ASSERT_EQ(plat::ShownFileDialogs().size(), 1u);
    // Without texts the title falls back to a default, and without a folder the dialog starts in
    // the platform's temporary folder.
    EXPECT_EQ(plat::ShownFileDialogs()[0].title, "Default Text String");
    EXPECT_EQ(plat::ShownFileDialogs()[0].initialDir, plat::TempFolder());
}

TEST_F(ZelkFileTest, UnopenableFileIsInvalidButNotCancelled)
{
    // A path was chosen but nothing is there, so the object is invalid while IsCancelled stays
    // false. Callers can tell the two failures apart this way.
    plat::ScriptFileDialogAnswers({(m_dir / "missing.zelkf").string()});
    ZelkFile f(ZelkFile::ReadExisting, nullptr, m_dir.string().c_str(), &kScenario);
    EXPECT_FALSE(f.IsValid());
    EXPECT_FALSE(f.IsCancelled());
}

TEST_F(ZelkFileTest, SaveModesUseTheSaveChooserAndCreate)
{
    std::string path = (m_dir / "new.zelkf").string();
    plat::ScriptFileDialogAnswers({path});
    {
        ZelkFile f(ZelkFile::CreateForWriting, nullptr, m_dir.string().c_str(), &kScenario);
        EXPECT_TRUE(f.IsValid());
    }
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(plat::ShownFileDialogs().size(), 1u);
    EXPECT_FALSE(plat::ShownFileDialogs()[0].open);
}

TEST_F(ZelkFileTest, FilterIsBuiltFromCutTexts)
{
    // The description is cut to 40 characters and the extension to 6, so abcdefghij becomes
    // *.abcdef.
    std::string desc50(50, 'd');
    FileDialogTexts texts{desc50.c_str(), "T", "abcdefghij"};
    plat::ScriptFileDialogAnswers({""});
    ZelkFile f(ZelkFile::ReadExisting, nullptr, nullptr, &texts);
    const char* p = f.GetFilter();
    EXPECT_EQ(std::string(p), std::string(40, 'd'));
    // The filter is a run of zero-terminated strings closed by an empty one. Adding the length
    // plus one steps over a terminator to the next string.
    p += strlen(p) + 1;
    EXPECT_STREQ(p, "*.abcdef");
    p += strlen(p) + 1;
    EXPECT_STREQ(p, "All Files");
    p += strlen(p) + 1;
    EXPECT_STREQ(p, "*.*");
    p += strlen(p) + 1;
    EXPECT_STREQ(p, "");
}

TEST_F(ZelkFileTest, LongLinesAreReadInPieces)
{
    // One read holds at most 4999 characters. Of the 6000, 1001 remain for the second read,
    // together with the newline.
    std::string longLine(6000, 'x');
    std::string path = Write("long.txt", longLine + "\n");
    plat::ScriptFileDialogAnswers({path});
    ZelkFile f(ZelkFile::ReadExisting, nullptr, nullptr, nullptr);
    ASSERT_TRUE(f.ReadLine());
    EXPECT_EQ(strlen(f.GetLine()), 4999u);
    ASSERT_TRUE(f.ReadLine());
    EXPECT_EQ(std::string(f.GetLine()), std::string(1001, 'x') + "\n");
}
