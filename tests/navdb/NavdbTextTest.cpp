#include <gtest/gtest.h>

#include "foundation/TextFunctions.h"
#include "navdb/NavdbText.h"

TEST(NavdbText, BlankInsensitiveCompareAgreesWithTheTextLibrary)
{
    const char* pairs[][2] = {{"EGLL", "EGLL"}, {" IKL", "IKL"}, {"I K L", "IKL"}, {"IKL", "IKLX"},
                              {"egll", "EGLL"}, {"", ""},        {"   ", ""},      {"A\tB", "AB"}};
    for (auto& p : pairs)
        EXPECT_EQ(navdb::SameIgnoringBlanks(p[0], p[1]), CompareIgnoringSpaces(p[0], p[1])) << p[0] << "|" << p[1];
}

TEST(NavdbText, SplitAndNumbers)
{
    char text[] = "||ABCDE||51.5||-0.25|extra";
    char* f[3];
    EXPECT_EQ(navdb::SplitCollapsed(text, "|", f, 3), 4);
    EXPECT_STREQ(f[0], "ABCDE");
    EXPECT_STREQ(f[2], "-0.25");
    double v = 7;
    EXPECT_TRUE(navdb::ParseNumber(" 51.5 ", v));
    EXPECT_DOUBLE_EQ(v, 51.5);
    for (const char* bad : {"", "5l.5", "51.5x", "nan", "inf", "0x10", "1e999"})
        EXPECT_FALSE(navdb::ParseNumber(bad, v)) << bad;
    int n = 0;
    EXPECT_TRUE(navdb::ParseInteger("42", n));
    EXPECT_FALSE(navdb::ParseInteger("4.2", n));
}

// Every whole number of an int reads; one past either end, or of more digits
// than an int holds, is no number (the fast path of nine digits and the
// slower one of more must agree on where an int ends).
TEST(NavdbText, IntegersOutsideAnIntAreRefused)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, -2147483647 - 1},
        {"-2147483649", false, 0},
        {"4294967296", false, 0},
        {"9999999999", false, 0},
        {"-9999999999", false, 0},
        {"99999999999999999999", false, 0},
        {"999999999", true, 999999999},
        {"-999999999", true, -999999999},
        {"1000000000", true, 1000000000},
        {"+2147483647", true, 2147483647},
        {"00000000000042", true, 42},
        {" +7\t", true, 7},
        {"-0", true, 0},
        {"+-5", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"", false, 0},
        {"12 3", false, 0},
        {"2147483647x", false, 0},
    };
    for (const Case& c : cases) {
        int n = 12345;
        EXPECT_EQ(navdb::ParseInteger(c.text, n), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(n, c.ok ? c.value : 12345) << '"' << c.text << "\": nothing stored when refused";
    }
}

// The airport file's version, read as atoi reads a number; one beyond an int
// is no version (atoi would wrap 4294967296 to 0, the blank format).
TEST(NavdbText, LeadingIntegersAreReadAsAtoiReadsThemWithinAnInt)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {" 1", true, 1},
        {"1 ; comment", true, 1},
        {"none", true, 0},
        {"", true, 0},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483647x", true, 2147483647},
        {"4294967296", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        int n = 12345;
        EXPECT_EQ(navdb::ParseLeadingInteger(c.text, n), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(n, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}
