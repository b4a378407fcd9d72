/*
 * Checks small C-style text helpers: bounded copying and printf-like formatting, in-place
 * cleaning, position and time texts, and splitting into tokens or fields. The usual path is to
 * fill a local buffer, call one helper and compare the text, often with the return value or the
 * bytes after the end. Where those bytes matter the buffer is first filled with 'x', which tells
 * an untouched byte from a zeroed one. Many helpers edit their input, so the text is copied in
 * again before the next such call.
 */
#include "foundation/TextFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Looks at from up to, but not including, size; starting at the terminator it proves that the rest
// of the buffer was zeroed.
bool TailIsZero(const char* buf, int from, int size)
{
    for (int i = from; i < size; ++i)
        if (buf[i] != '\0')
            return false;
    return true;
}

TEST(TextCopyText, CutsTerminatesAndZeroFills)
{
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // Size counts the terminator: 8 bytes keep 7 of the 10 characters.
    EXPECT_EQ(CopyText(buf, "ABCDEFGHIJ", sizeof buf), buf);
    EXPECT_STREQ(buf, "ABCDEFG");

    std::memset(buf, 'x', sizeof buf);
    CopyText(buf, "AB", sizeof buf);
    EXPECT_STREQ(buf, "AB");
    EXPECT_TRUE(TailIsZero(buf, 2, sizeof buf));

    std::memset(buf, 'x', sizeof buf);
    // One byte has room for the terminator only, and buf[1] must stay untouched although the
    // buffer is larger.
    CopyText(buf, "AB", 1);
    EXPECT_EQ(buf[0], '\0');
    EXPECT_EQ(buf[1], 'x');

    std::memset(buf, 'x', sizeof buf);
    // Size 0 is accepted and writes nothing, while a negative size or a null pointer is answered
    // with null.
    EXPECT_EQ(CopyText(buf, "AB", 0), buf);
    EXPECT_EQ(buf[0], 'x');

    EXPECT_EQ(CopyText(buf, "AB", -1), nullptr);
    EXPECT_EQ(CopyText(nullptr, "AB", 4), nullptr);
    EXPECT_EQ(CopyText(buf, nullptr, 4), nullptr);
}

TEST(TextFormatText, CutsAndZeroes)
{
    char buf[8];
    std::memset(buf, 'x', sizeof buf);
    // The result is the uncut length, so 8 in an 8-byte buffer already means that the last
    // character was lost. Only a text longer than the buffer gives -1, as the 11 characters below
    // do.
    EXPECT_EQ(FormatText(buf, sizeof buf, "%s", "ABCDEFGH"), 8); // exactly size characters
    EXPECT_STREQ(buf, "ABCDEFG");

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(FormatText(buf, sizeof buf, "%d", 42), 2);
    EXPECT_STREQ(buf, "42");
    EXPECT_TRUE(TailIsZero(buf, 2, sizeof buf));

    EXPECT_EQ(FormatText(buf, sizeof buf, "%s", "ABCDEFGHIJK"), -1);
    EXPECT_STREQ(buf, "ABCDEFG");
    EXPECT_EQ(FormatText(nullptr, 8, "x"), 0);

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(FormatText(buf, 0, "abc"), 0);
    EXPECT_EQ(buf[0], 'x');
}

// A kept text reads as a fresh print at every change of value or format,
// including the sign of a zero (which prints) and an int whose bits equal a
// double's, and as the last one while nothing changed.
TEST(TextKeptNumberText, PrintsAgainAtEveryChangeOnly)
{
    // One object serves all the steps, so each row is tested against what the row before left
    // behind; the order of the rows matters. 0.0 == -0.0 is true, so comparing by value would miss
    // that change.
    KeptNumberText kept;
    struct Step {
        const char* format;
        bool isDouble;
        double d;
        int i;
    } steps[] = {
        {"% 4.1f", true, 12.34, 0}, {"% 4.1f", true, 12.34, 0},  {"% 4.1f", true, 0.0, 0},
        {"% 4.1f", true, -0.0, 0},  {"% 4.1f", true, 123.45, 0}, {"%5.2f", true, 123.45, 0},
        {"FL%03d", false, 0.0, 0},  {"FL%03d", false, 0.0, 0},   {"FL%03d", false, 0.0, 350},
        {"FL%03d", false, 0.0, -5}, {"%d", false, 0.0, 1234567}, {"%.30f", true, 1.0 / 3.0, 0},
    };
    for (const Step& s : steps) {
        // The last row needs 32 characters, "0." and 30 decimals. It does not fit in 25 bytes, so
        // the length is -1 and the kept text must be cut at 24 characters as well.
        char fresh[25];
        const int length = s.isDouble ? FormatText(fresh, sizeof fresh, s.format, s.d)
                                      : FormatText(fresh, sizeof fresh, s.format, s.i);
        const char* text = s.isDouble ? kept.Format(s.format, s.d) : kept.Format(s.format, s.i);
        EXPECT_STREQ(text, fresh) << s.format;
        EXPECT_EQ(kept.Length(), length) << s.format;
    }
}

TEST(TextFormatText, CountFormTerminatesAtCount)
{
    char buf[512];
    std::memset(buf, 'x', sizeof buf);
    std::string longText(600, 'A');
    // Here the number counts characters without the terminator, which lands at buf[511]; the
    // buffer needs count + 1 bytes. CopyTextCount below follows the same rule with 5 and 6.
    FormatTextV(buf, 511, "%s", longText.c_str());
    EXPECT_EQ(buf[511], '\0');
    EXPECT_EQ(std::strlen(buf), 511u);

    char small[6];
    std::memset(small, 'x', sizeof small);
    CopyTextCount(small, "ABCDEFG", 5);
    EXPECT_STREQ(small, "ABCDE");
}

TEST(TextCleaning, InPlaceFunctions)
{
    struct Case {
        const char* name;
        char* (*fn)(char*);
        const char* in;
        const char* out;
    };
    // The rows fix the edges: CutAtNewline leaves the '\r', CutAtLastBackslash also takes '/',
    // CutTrailingTab removes a single tab, and TrimTrailingSpaces stops at a tab.
    const Case cases[] = {
        {"CutAtNewline", CutAtNewline, "AB\r\nCD", "AB\r"},
        {"CutAtLastBackslash", CutAtLastBackslash, "C:\\Sim\\Bin\\Kestro.exe", "C:\\Sim\\Bin"},
        {"CutAtLastBackslash unix", CutAtLastBackslash, "/opt/kestro/Kestro", "/opt/kestro"},
        {"CutAtLastBackslash none", CutAtLastBackslash, "Kestro", "Kestro"},
        {"CutTrailingTab", CutTrailingTab, "AB\t\t", "AB\t"},
        {"CutTrailingTab empty", CutTrailingTab, "", ""},
        {"TrimTrailingSpaces", TrimTrailingSpaces, "AB \t  ", "AB \t"},
        {"TrimTrailingSpaces all", TrimTrailingSpaces, "    ", ""},
        {"RemoveSpaces", RemoveSpaces, " A B\tC ", "AB\tC"},
        {"TabsToSpaces", TabsToSpaces, "A\tB\t", "A B "},
        {"CollapseTabs", CollapseTabs, "A\t\t\tB\tC\t\t", "A\tB\tC\t"},
    };
    for (const Case& c : cases) {
        char buf[64];
        CopyText(buf, c.in, sizeof buf);
        EXPECT_STREQ(c.fn(buf), c.out) << c.name;
    }

    char buf[64];
    CopyText(buf, "AxBxxC", sizeof buf);
    EXPECT_STREQ(RemoveChar(buf, 'x'), "ABC");
    CopyText(buf, "A..B...C", sizeof buf);
    EXPECT_STREQ(CollapseRepeats(buf, '.'), "A.B.C");
    CopyText(buf, "A B C", sizeof buf);
    EXPECT_STREQ(ReplaceWithUnderscore(buf, ' '), "A_B_C");
    CopyText(buf, "AB", sizeof buf);
    EXPECT_STREQ(CutAtChar(buf, 'x'), "AB");

    const char* spaced = "   KJFK";
    EXPECT_STREQ(SkipSpaces(spaced), "KJFK");
    EXPECT_STREQ(SkipSpaces("   "), "");
}

TEST(TextCleaning, ResultsAreBoundedTo1023)
{
    std::string big(2000, 'A');
    std::string text = big;
    // The text has no spaces, yet it is cut to 1023 characters plus a terminator. The std::string
    // still has size 2000, so the length is taken with strlen.
    RemoveSpaces(text.data());
    EXPECT_EQ(std::strlen(text.c_str()), 1023u);
}

TEST(TextCleaning, BlanksOutsideQuotes)
{
    char buf[64];
    CopyText(buf, "A B \"C D\" E", sizeof buf);
    EXPECT_STREQ(RemoveBlanksOutsideQuotes(buf, 64), "AB\"C D\"E");
    CopyText(buf, "A B C D", sizeof buf);
    // The limit includes the terminator: 3 leaves room for "AB".
    EXPECT_STREQ(RemoveBlanksOutsideQuotes(buf, 3), "AB");

    std::string big(1100, 'A');
    // The length of the input is checked too: 1100 characters are refused with null, even though
    // only 5 bytes of result are wanted.
    EXPECT_EQ(RemoveBlanksOutsideQuotes(big.data(), 5), nullptr);
    EXPECT_EQ(big.size(), 1100u);
}

TEST(TextCleaning, CamelCaseRemoveFirstReplaceAll)
{
    char out[64];
    UnderscoreToCamelCase(out, "fix_data_file_");
    EXPECT_STREQ(out, "fixDataFile");

    // Only the first "BC" goes: "A" and the remaining "ABC" join to "AABC", and the new text is
    // not searched again.
    RemoveFirst("ABCABC", out, "BC");
    EXPECT_STREQ(out, "AABC");
    RemoveFirst("ABC", out, "X");
    EXPECT_STREQ(out, "ABC");

    char text[64];
    CopyText(text, "a-b-c", sizeof text);
    ReplaceAll(text, out, "-", "::");
    EXPECT_STREQ(out, "a::b::c");
    CopyText(text, "aaaa", sizeof text);
    // Matches are taken from left to right without overlap, so "aaaa" holds two of them and not
    // three.
    ReplaceAll(text, out, "aa", "b");
    EXPECT_STREQ(out, "bb");
    CopyText(text, "abc", sizeof text);
    // An empty search text matches nothing and the input is copied as it is.
    ReplaceAll(text, out, "", "x");
    EXPECT_STREQ(out, "abc");
}

TEST(TextTests, LengthsAndKeys)
{
    // The two tests differ on null: IsEmptyText says no, IsZeroLength says yes, so one cannot
    // replace the other.
    EXPECT_FALSE(IsEmptyText(nullptr));
    EXPECT_TRUE(IsEmptyText(""));
    EXPECT_TRUE(IsZeroLength(nullptr));
    EXPECT_FALSE(IsZeroLength("a"));

    char buf[16];
    CopyText(buf, "   ", sizeof buf);
    // IsBlankLine edits its argument, removing spaces and cutting at the newline. The blank line
    // is left as "", for which a second call answers false, so the answer can be asked for only
    // once.
    EXPECT_TRUE(IsBlankLine(buf));
    EXPECT_STREQ(buf, "");
    EXPECT_FALSE(IsBlankLine(buf));
    CopyText(buf, " A B\nC", sizeof buf);
    EXPECT_FALSE(IsBlankLine(buf));
    EXPECT_STREQ(buf, "AB");

    EXPECT_TRUE(CompareIgnoringSpaces("A 320", "A320 "));
    EXPECT_FALSE(CompareIgnoringSpaces("a320", "A320"));
    EXPECT_FALSE(CompareIgnoringSpaces(nullptr, "A"));

    EXPECT_TRUE(ContainsAnyOf("KJFK", "XK"));
    EXPECT_FALSE(ContainsAnyOf("KJFK", "XY"));
    EXPECT_FALSE(ContainsAnyOf("KJFK", ""));

    // The first four characters fill an int from the highest byte down: 65 * 16777216 + 66 * 65536
    // = 1094844416.
    EXPECT_EQ(TextKey("AB"), 1094844416);
    EXPECT_EQ(TextKey(""), 0);
    EXPECT_EQ(TextKey(nullptr), -1);
    // A fifth character is added to the lowest byte again, 68 + 69, so different texts can share a
    // key.
    EXPECT_EQ(TextKey("ABCDE"), 65 * 16777216 + 66 * 65536 + 67 * 256 + 68 + 69);

    EXPECT_EQ(DigitValue('7'), 7);
    EXPECT_EQ(DigitValue('a'), -1);

    EXPECT_EQ(HexTextToInt("0x1F"), 31);
    EXPECT_EQ(HexTextToInt("ff"), 255);
    EXPECT_EQ(HexTextToInt("1G"), -1);
    EXPECT_EQ(HexTextToInt(nullptr), 0);
    EXPECT_EQ(HexTextToInt("0123456789012345678"), -1);

    EXPECT_EQ(BoundedLength(nullptr), 0);
    std::string big(20000, 'A');
    EXPECT_EQ(BoundedLength(big.c_str()), 10000);
    EXPECT_EQ(MaxTextLength(), 1024);
}

TEST(TextFormats, Positions)
{
    struct Case {
        double deg;
        int kind;
        const char* text;
    };
    // Kind 0 gives two degree digits with N or S, kind 1 three with E or W, and any other kind
    // tried here an empty text. Minutes are cut, not rounded: 0.3333 * 60 = 19.998 prints as 19.9.
    // Exactly 360 is still accepted, 361 is not.
    const Case cases[] = {
        {48.1252, 0, "4807.5N"}, {-0.05, 0, "0003.0S"},   {-122.3333, 1, "12219.9W"}, {361.0, 1, ""},
        {360.0, 1, "36000.0E"},  {-360.0, 1, "36000.0W"}, {0.0, 1, "00000.0E"},       {51.4775, 2, ""},
    };
    for (const Case& c : cases) {
        char buf[10];
        std::memset(buf, 'x', sizeof buf);
        FormatLatLong(buf, c.deg, c.kind);
        EXPECT_STREQ(buf, c.text) << c.deg;
        EXPECT_TRUE(TailIsZero(buf, static_cast<int>(std::strlen(c.text)), 10));
    }

    char buf[32];
    FormatLatLongDegreeSign(buf, sizeof buf, 48.1252, 0);
    EXPECT_STREQ(buf, "48^07.5N");
    FormatLatLongDegrees(buf, -122.3333, 1);
    EXPECT_STREQ(buf, "122W");
    // The flag is true for latitude, the reverse of the kind argument, where 0 is latitude.
    FormatLatLongHemisphereFirst(buf, 48.1252, true);
    EXPECT_STREQ(buf, "N4807.5");
    FormatLatLongHemisphereFirst(buf, -122.3333, false);
    EXPECT_STREQ(buf, "W12219.9");

    // Seconds that round up to a whole minute carry on into the minutes and
    // the degrees.
    const struct {
        double degrees;
        int kind;
        const char* text;
    } carries[] = {
        {10.99999, 0, "N011:00:00"},
        {49.0 - 0.1 / 3600.0, 0, "N049:00:00"},
        {49.0 + 59.6 / 3600.0, 0, "N049:01:00"},
        {2.0 + 19.0 / 60.0 + 59.7 / 3600.0, 1, "E002:20:00"},
        {-(0.5 + 29.6 / 3600.0), 1, "W000:30:30"},
        {48.0 + 59.0 / 60.0 + 59.4 / 3600.0, 0, "N048:59:59"},
    };
    // 10.99999 degrees is 10:59:59.964, so the seconds round to 60 and carry twice to 11:00:00. In
    // the last row 59.4 rounds down and nothing carries.
    for (const auto& c : carries) {
        FormatDegreesDms(buf, c.degrees, c.kind);
        EXPECT_STREQ(buf, c.text) << c.degrees;
    }
    FormatDegreesDms(buf, -1.5, 1);
    EXPECT_STREQ(buf, "W001:30:00");
    FormatDegreesDms(buf, 1.5, 7);
    EXPECT_STREQ(buf, "?001:30:00");
    // The input is in arc seconds: 5400 / 3600 = 1.5 degrees. Kind 0 means N here but E in the
    // LonLat form below.
    FormatArcSecondsDms(buf, 5400.0, 0);
    EXPECT_STREQ(buf, "N001:30:00");
    FormatArcSecondsDmsLonLat(buf, 5400.0, 0);
    EXPECT_STREQ(buf, "E001:30:00");
    // 5459.9 is 1:30:59.9, and this form cuts the seconds; rounding would give 1:31:00.
    FormatSignedDms(buf, -5459.9);
    EXPECT_STREQ(buf, "-001:30:59");
    // Even a senseless angle must keep to the 10 characters of a normal result such as N001:30:00.
    FormatDegreesDms(buf, 1e12, 0);
    EXPECT_LT(std::strlen(buf), 11u);
}

TEST(TextFormats, TimesAndNumbers)
{
    char buf[6];
    int32_t t = 0;
    EXPECT_STREQ(FormatUtcTime(buf, &t), "00:00");
    t = 13 * 3600 + 45 * 60 + 59;
    EXPECT_STREQ(FormatUtcTime(buf, &t), "13:45");
    t = -60; // before 1970 still converts through the 64-bit time
    EXPECT_STREQ(FormatUtcTime(buf, &t), "23:59");
    EXPECT_STREQ(FormatUtcTime(buf, static_cast<const int32_t*>(nullptr)), "xx:xx");

    // The text is padded to 10 characters in both cases; of the 9 decimals asked for below, 5 are
    // printed.
    EXPECT_STREQ(FormatFixed(3.14159, 2), "      3.14");
    EXPECT_STREQ(FormatFixed(3.14159, 9), "   3.14159");
    EXPECT_EQ(FormatTrueFalse(true), 'T');
    EXPECT_EQ(FormatTrueFalse(false), 'F');

    char sx[kSexagesimalSize];
    FormatSexagesimalMinutes(sx, 5400.0);
    EXPECT_STREQ(sx, "  +1:30.000");
    // 3690.5 seconds split into 3600 + 60 + 30.5, hence 1, 1 and 30.5.
    FormatSexagesimal(sx, 3600.0 + 90.5);
    EXPECT_STREQ(sx, "    1: 1: 30.50000");
}

TEST(TextTokens, Tokenise)
{
    char text[32];
    char* tok[6];
    CopyText(text, "  KJFK  KBOS ", sizeof text);
    EXPECT_EQ(Tokenise(text, " ", tok, 5), 2);
    EXPECT_STREQ(tok[0], "KJFK");
    EXPECT_STREQ(tok[1], "KBOS");
    EXPECT_EQ(tok[2], nullptr);

    CopyText(text, "", sizeof text);
    // An empty text returns 1 with a null first token, so the count alone does not prove that a
    // token is there.
    EXPECT_EQ(Tokenise(text, " ", tok, 5), 1);
    EXPECT_EQ(tok[0], nullptr);

    CopyText(text, "A B C D", sizeof text);
    char* lim[3];
    // With a limit of 2 a third entry is still written, so the array needs one more element than
    // the limit.
    EXPECT_EQ(Tokenise(text, " ", lim, 2), 2);
    EXPECT_STREQ(lim[1], "B");
    EXPECT_STREQ(lim[2], "C");

    EXPECT_EQ(Tokenise(nullptr, " ", tok, 5), 0);

    CopyText(text, ",A,,B,C,", sizeof text);
    char* all[8];
    // Takes no limit, so the caller's array must hold every token and the closing null.
    EXPECT_EQ(TokeniseAll(text, ",", all), 3);
    EXPECT_STREQ(all[2], "C");
    EXPECT_EQ(all[3], nullptr);
}

TEST(TextTokens, SplitFields)
{
    char text[32];
    char* f[8];
    CopyText(text, "A||B", sizeof text);
    // Unlike Tokenise, two separators in a row give an empty field.
    EXPECT_EQ(SplitFields(text, "|", f, 5), 3);
    EXPECT_STREQ(f[0], "A");
    EXPECT_STREQ(f[1], "");
    EXPECT_STREQ(f[2], "B");

    CopyText(text, "A||B", sizeof text);
    // The limit counts splits, not fields: one split gives two fields, and the rest keeps its
    // separators.
    EXPECT_EQ(SplitFields(text, "|", f, 1), 2);
    EXPECT_STREQ(f[0], "A");
    EXPECT_STREQ(f[1], "|B");

    CopyText(text, "1,2,,4,", sizeof text);
    // The trailing comma opens a fifth, empty field.
    EXPECT_EQ(SplitAllFields(text, ",", f), 5);
    EXPECT_STREQ(f[4], "");
}

TEST(TextFolders, ExeFolder)
{
    char buf[4096];
    GetExeFolder(buf, sizeof buf);
    EXPECT_GT(std::strlen(buf), 0u);
    EXPECT_NE(buf[std::strlen(buf) - 1], '/');
    char small[4];
    GetExeFolder(small, sizeof small);
    // The path is cut to 3 characters and a terminator; this expects the test to run from a folder
    // whose path is at least that long.
    EXPECT_EQ(std::strlen(small), 3u);
}

// A long name in a message keeps its beginning and its end, "..." between.
TEST(TextFunctions, ShortenedForMessageKeepsBothEnds)
{
    const std::string path = "/home/pilot/" + std::string(1100, 'f') + "/Kestro.ini";
    struct Case {
        std::string text;
        size_t most;
        std::string expected;
    } cases[] = {
        {"short", 10, "short"},
        {"exactly10!", 10, "exactly10!"},
        {"abcdefghijklmnop", 10, "ab...lmnop"},
    };
    // A text of exactly the limit stays whole. For 16 letters and a limit of 10, the dots take 3
    // and the other 7 split into 2 at the front and 5 at the end.
    for (const Case& c : cases)
        EXPECT_EQ(ShortenedForMessage(c.text, c.most), c.expected) << c.text;
    const std::string shown = ShortenedForMessage(path, 300);
    EXPECT_EQ(shown.size(), 300u);
    EXPECT_EQ(shown.rfind("/home/pilot/", 0), 0u);
    EXPECT_EQ(shown.substr(shown.size() - 11), "/Kestro.ini");
    EXPECT_NE(shown.find("..."), std::string::npos);
}

} // namespace
