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
