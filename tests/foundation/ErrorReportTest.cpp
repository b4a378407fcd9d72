/*
 * Checks how an error report is put together, cut, copied and held back when it repeats. The parts
 * are joined by newlines into one current report, which the next report replaces. GetReport gives
 * it whole, while GetErrorText gives a shortened text at an address that does not move. ReportOnce
 * and AlreadyReported share one limited memory of keys, and a copied object carries both the
 * report and that memory with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/ErrorReport.h"

TEST(ErrorReport, FreshObjectIsEmpty)
{
    Zelk_ErrorReport r;
    EXPECT_STREQ(r.GetErrorText(), "");
}

TEST(ErrorReport, FormsBuildFunctionMessageAndDetail)
{
    Zelk_ErrorReport r;
    r.ReportError("A::B", "went wrong");
    EXPECT_STREQ(r.GetErrorText(), "A::B\nwent wrong");
    r.ReportError("A::C", "bad file", "x.txt");
    EXPECT_STREQ(r.GetErrorText(), "A::C\nbad file\nx.txt");
    r.ReportError("ZelkP0001_02_ArincBus::SetSource", "Signal < 0", 127);
    EXPECT_STREQ(r.GetErrorText(), "ZelkP0001_02_ArincBus::SetSource\nSignal < 0\n>127<");
    // A literal 0 picks the int form, not the pointer one, so it shows up as a number between the
    // marks.
    r.ReportError("F", "zero", 0);
    EXPECT_STREQ(r.GetErrorText(), "F\nzero\n>0<");
    r.SetErrorText("plain");
    EXPECT_STREQ(r.GetErrorText(), "plain");
    Zelk_ErrorReport other;
    other.ReportError("X", "Y");
    r.SetErrorText(other);
    EXPECT_STREQ(r.GetErrorText(), "X\nY");
    // Null parts count as empty, but the newlines between them stay.
    r.ReportError(nullptr, nullptr, static_cast<const char*>(nullptr));
    EXPECT_STREQ(r.GetErrorText(), "\n\n");
}

TEST(ErrorReport, NumberDetailCoversTheIntRange)
{
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {-1, "F\nM\n>-1<"},
        {2147483647, "F\nM\n>2147483647<"},
        {-2147483647 - 1, "F\nM\n>-2147483648<"},
    };
    Zelk_ErrorReport r;
    for (const auto& c : cases) {
        r.ReportError("F", "M", c.number);
        EXPECT_STREQ(r.GetErrorText(), c.text) << c.number;
    }
}

// A report built from the last one, and the same report repeated, each read
// back whole: the buffers are reused between reports.
TEST(ErrorReport, ReportBuiltFromTheLastAndRepeated)
{
    Zelk_ErrorReport r;
    r.ReportError("A", "long message that needs room of its own");
    // A copy of the text, since the next report replaces the one it is compared with.
    const std::string last = r.GetReport();
    r.ReportError("F", "again", r.GetReport().c_str());
    EXPECT_EQ(r.GetReport(), "F\nagain\n" + last);
    for (int i = 0; i < 3; ++i) {
        r.ReportError("G", "short", i);
        EXPECT_EQ(r.GetReport(), "G\nshort\n>" + std::to_string(i) + "<");
    }
    Zelk_ErrorReport copy = r;
    copy.ReportError("H", "copied");
    EXPECT_STREQ(copy.GetErrorText(), "H\ncopied");
    // Still the last report of the loop, so the copy wrote into its own storage.
    EXPECT_STREQ(r.GetErrorText(), "G\nshort\n>2<");
}

TEST(ErrorReport, ReadingDoesNotClear)
{
    Zelk_ErrorReport r;
    r.ReportError("A", "B");
    r.GetErrorText();
    EXPECT_STREQ(r.GetErrorText(), "A\nB");
}

TEST(ErrorReport, PartsLongerThan1024AreCutTo1023)
{
    // The 2 in the expected size is "F" and its newline. A part of exactly 1024 characters stays
    // whole while one of 1025 drops to 1023, so the longer message gives the shorter report: 1025
    // characters against 1026.
    struct Case {
        size_t len;
        size_t kept;
    };
    for (Case c : {Case{1025, 1023}, Case{1024, 1024}, Case{1023, 1023}, Case{5000, 1023}}) {
        Zelk_ErrorReport r;
        std::string msg(c.len, 'm');
        r.ReportError("F", msg.c_str());
        EXPECT_EQ(r.GetReport().size(), 2 + c.kept) << c.len;
    }
}

TEST(ErrorReport, TextIsCutTo255WhenFetched)
{
    Zelk_ErrorReport r;
    std::string t(300, 'a');
    r.SetErrorText(t.c_str());
    EXPECT_EQ(std::string(r.GetErrorText()), std::string(255, 'a'));
    // Only the fetched text is shortened; the report itself keeps all 300 characters.
    EXPECT_EQ(r.GetReport().size(), 300u);
}

// Callers keep the text they were handed while they fetch another: it stays
// where it was, however long the later report, in a copy too.
TEST(ErrorReport, FetchedTextStaysWhereItWas)
{
    Zelk_ErrorReport r;
    r.SetErrorText("short");
    const char* first = r.GetErrorText();
    r.SetErrorText(std::string(300, 'b'));
    // Compares the addresses, not the characters, so a moved buffer fails here even if the text is
    // right.
    EXPECT_EQ(r.GetErrorText(), first);
    // The pointer fetched for "short" now shows the later text: callers keep the place, not the
    // old words.
    EXPECT_EQ(std::string(first), std::string(255, 'b'));

    Zelk_ErrorReport copy(r);
    const char* copied = copy.GetErrorText();
    copy.SetErrorText(std::string(280, 'c'));
    // The copy has a fixed place of its own, and writing there leaves the text of r as it was.
    EXPECT_EQ(copy.GetErrorText(), copied);
    EXPECT_EQ(std::string(r.GetErrorText()), std::string(255, 'b'));
}

TEST(ErrorReport, ReportOnceRemembersUpTo50KeysThenAlwaysReports)
{
    Zelk_ErrorReport r;
    r.ReportOnce("F", "first", 5);
    EXPECT_STREQ(r.GetErrorText(), "F\nfirst");
    // Key 5 is known by now, so the call is dropped and the earlier report stays. The message
    // plays no part in the comparison.
    r.ReportOnce("F", "second", 5);
    EXPECT_STREQ(r.GetErrorText(), "F\nfirst");
    // The form with a detail uses the same key memory as the form without one.
    r.ReportOnce("F", "detail", "d", 6);
    EXPECT_STREQ(r.GetErrorText(), "F\ndetail\nd");
    r.ReportOnce("F", "again", "d", 6);
    EXPECT_STREQ(r.GetErrorText(), "F\ndetail\nd");

    // 48 further different keys fill the memory (5, 6 and 100..147).
    for (int k = 100; k < 148; ++k)
        r.ReportOnce("F", "fill", k);
    EXPECT_STREQ(r.GetErrorText(), "F\nfill");
    r.ReportError("G", "other");
    // Full: remembered keys report again, every time.
    r.ReportOnce("F", "third", 5);
    EXPECT_STREQ(r.GetErrorText(), "F\nthird");
    r.ReportOnce("F", "fourth", 5);
    EXPECT_STREQ(r.GetErrorText(), "F\nfourth");
    // 147 was stored as the last key, yet a full memory answers false for it too.
    EXPECT_FALSE(r.AlreadyReported(147));
}

TEST(ErrorReport, FiftiethKeyIsStillRemembered)
{
    Zelk_ErrorReport r;
    // Asking also stores the key, so this loop fills 49 of the 50 places.
    for (int k = 1; k <= 49; ++k)
        EXPECT_FALSE(r.AlreadyReported(k));
    EXPECT_FALSE(r.AlreadyReported(50)); // stored as the 50th
    EXPECT_FALSE(r.AlreadyReported(50)); // memory now full: reports again
    EXPECT_FALSE(r.AlreadyReported(1));
}

// A report is made at its first use: a copy of one never used is never used,
// and a copy of one used holds its report and its keys, on its own.
TEST(ErrorReport, CopiesHoldTheReportAndTheKeysOfWhatTheyCopy)
{
    Zelk_ErrorReport used;
    used.ReportOnce("F", "first", 5);
    const Zelk_ErrorReport unused;
    for (const bool fromUsed : {true, false}) {
        const Zelk_ErrorReport& source = fromUsed ? used : unused;
        Zelk_ErrorReport copied(source);
        Zelk_ErrorReport assigned;
        // Gives the target a report of its own, so that assigning from the unused object has
        // something to clear.
        assigned.ReportError("G", "before");
        assigned = source;
        Zelk_ErrorReport assignedFresh;
        assignedFresh = source;
        for (Zelk_ErrorReport* r : {&copied, &assigned, &assignedFresh}) {
            EXPECT_EQ(r->GetReport(), fromUsed ? "F\nfirst" : "") << fromUsed;
            // Key 5 came over with the used source only. Where it is new, the question stores it
            // in this object and not in the source.
            EXPECT_EQ(r->AlreadyReported(5), fromUsed) << fromUsed;
            // Overwrites each copy, so that the checks after the loop would notice storage shared
            // with a source.
            r->ReportError("H", "own");
        }
    }
    EXPECT_STREQ(used.GetErrorText(), "F\nfirst");
    EXPECT_EQ(unused.GetReport(), "");
    Zelk_ErrorReport self;
    self.ReportError("S", "kept");
    // Self-assignment has to keep the report; clearing the target before copying would lose it.
    self = *&self;
    EXPECT_STREQ(self.GetErrorText(), "S\nkept");
}
