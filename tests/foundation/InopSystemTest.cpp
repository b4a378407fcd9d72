/*
 * Checks the list of failed systems, its warning levels and its side tables, all of which live in
 * a simulation block and not in the InopSystem object. The first object after a reset clears the
 * list area, and later objects on the same block work on the same entries. An entry is found by
 * its key and keeps its place until it is removed; a freed place is used again by a later
 * addition. The tests change the list through one object and read it back through another, through
 * the typed record or through the page and header copies.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/InopSystem.h"
#include "foundation/SimBlockRaw.h"

namespace {

class InopSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset must come before the construction below, or that object would not count as the
        // first and the 0x5A fill would stay in the list.
        InopSystem::ResetForTests();
        std::memset(SimBlockRaw::Bytes(*m_block), 0x5A, SimBlock::kSize); // the first object clears the list
        m_inop = std::make_unique<InopSystem>(m_block.get());
    }
    const InopListArea& List() { return m_block->Record(InopList); }
    std::string TextOf(int key)
    {
        for (const InopEntry& e : List().entries)
            if (e.key == key)
                return e.text;
        return "<none>";
    }
    int32_t Level(int i)
    {
        int32_t l[3];
        m_inop->GetWarningLevels(&l[0], &l[1], &l[2]);
        return l[i];
    }
    std::unique_ptr<SimBlock> m_block = std::make_unique<SimBlock>();
    // Declared after the block, so it is destroyed before the block it was given.
    std::unique_ptr<InopSystem> m_inop;
};

} // namespace

TEST_F(InopSystemTest, FirstObjectClearsLaterObjectsShare)
{
    for (uint32_t i = 0; i < sizeof(InopListArea); ++i)
        ASSERT_EQ(SimBlockRaw::Bytes(*m_block)[InopList.offset + i], 0) << i;
    // The bytes just before and just after the area keep the fill, so the clearing has the exact
    // size of the record.
    EXPECT_EQ(SimBlockRaw::Bytes(*m_block)[InopList.offset - 1], 0x5A);
    EXPECT_EQ(SimBlockRaw::Bytes(*m_block)[InopList.offset + sizeof(InopListArea)], 0x5A); // memo area untouched
    m_inop->AddInopEntry("HYD G", 10);
    InopSystem second(m_block.get());
    EXPECT_FALSE(second.IsEmpty());
    second.RemoveInopEntry(10);
    EXPECT_TRUE(m_inop->IsEmpty());
}

TEST_F(InopSystemTest, AddKeepsFirstTextAndIgnoresKeysBelowOne)
{
    // A second addition under a key in use changes nothing. A cleared place has key 0 and a
    // removed one -1, so an entry with a key below 1 could not be told from a free place.
    m_inop->AddInopEntry("FIRST", 7);
    m_inop->AddInopEntry("SECOND", 7);
    EXPECT_EQ(TextOf(7), "FIRST");
    m_inop->AddInopEntry("ZERO", 0);
    m_inop->AddInopEntry("NEG", -1);
    EXPECT_TRUE(m_inop->CountEntries());
    // CountEntries runs before entryCount is read, here and in the tests below.
    EXPECT_EQ(List().entryCount, 1);
    m_inop->AddInopEntry("ABCDEFGHIJKLMNOPQRST", 8);
    // Twenty letters are cut to 15, A to O, plus the terminator.
    EXPECT_EQ(TextOf(8), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(List().entries[1].index, 1);
    m_inop->AddInopEntry(nullptr, 9);
    EXPECT_EQ(TextOf(9), "");
}

TEST_F(InopSystemTest, FullListDropsAdditionsUntilOneIsRemoved)
{
    // The list has 48 places and key k lands in place k - 1, so key 49 finds none and is dropped
    // without a trace.
    for (int k = 1; k <= 49; ++k)
        m_inop->AddInopEntry(("SYS " + std::to_string(k)).c_str(), k);
    EXPECT_EQ(TextOf(48), "SYS 48");
    EXPECT_EQ(TextOf(49), "<none>");
    m_inop->RemoveInopEntry(20);
    EXPECT_EQ(List().entries[19].key, -1);
    EXPECT_EQ(List().entries[19].index, 0xFFFF);
    m_inop->RemoveInopEntry(20); // absent: nothing
    // The place freed by key 20 is the only one left, so key 49 goes into place 19 and its index
    // is set again from 0xFFFF to 19.
    m_inop->AddInopEntry("SYS 49", 49);
    EXPECT_EQ(List().entries[19].key, 49);
    EXPECT_EQ(List().entries[19].index, 19);
}

// Objects on two blocks, used in turn, each find and remove the entries of
// their own block's list only.
TEST_F(InopSystemTest, ListsOfTwoBlocksStayApart)
{
    auto other = std::make_unique<SimBlock>();
    other->Clear();
    InopSystem second(other.get());
    m_inop->AddInopEntry("FCU 1", 11);
    second.AddInopEntry("FMGC 2", 12);
    // Key 11 is now in both lists, at place 0 in the first and place 1 in the second, so a place
    // remembered from the wrong block would show.
    second.AddInopEntry("FCU 1", 11);
    m_inop->RemoveInopEntry(12); // not in the first list
    // False means failed: unit 1 of the pair is out, so key 11 stays and its text turns from "FCU
    // 1" into "ADR 1" in this list alone.
    m_inop->SetInopPair(false, true, "ADR", 11);
    EXPECT_EQ(TextOf(11), "ADR 1");
    EXPECT_EQ(TextOf(12), "<none>");
    const InopListArea& list = other->Record(InopList);
    EXPECT_EQ(list.entries[0].key, 12);
    EXPECT_STREQ(list.entries[1].text, "FCU 1");
    second.RemoveInopEntry(12);
    second.AddInopEntry("ELAC 1", 13); // takes the place freed
    EXPECT_EQ(list.entries[0].key, 13);
    EXPECT_EQ(List().entries[0].key, 11);
}

TEST_F(InopSystemTest, WarningLevelHoldsFiftyStepsAndFallsAtTheFiftyFirst)
{
    EXPECT_EQ(Level(0), 0); // cleared by the first construction
    m_inop->UpdateWarningLatches();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Level(i), 1) << i; // never raised: 1 at the first step
    m_inop->RaiseWarningLevels(3, 1, 1);
    // A lower level does not pull the latched 3 down to 2.
    m_inop->RaiseWarningLevels(2, 1, 1);
    EXPECT_EQ(Level(0), 3);
    // Fifty updates without a new raise still hold the 3; the next one drops it to 1, the resting
    // level, not to 0.
    for (int i = 0; i < 50; ++i)
        m_inop->UpdateWarningLatches();
    EXPECT_EQ(Level(0), 3);
    m_inop->UpdateWarningLatches();
    EXPECT_EQ(Level(0), 1);
    m_inop->AddInopAndWarn("ELEC", 30, 1, 2, 3);
    EXPECT_EQ(TextOf(30), "ELEC");
    EXPECT_EQ(Level(0), 1);
    EXPECT_EQ(Level(1), 2);
    EXPECT_EQ(Level(2), 3);
    m_inop->ResetWarningLevels();
    EXPECT_EQ(Level(2), 1);
}

TEST_F(InopSystemTest, FailedUnitsKeepOneEntry)
{
    struct Case {
        bool s1, s2, s3;
        int key;
        const char* text;
    };
    const Case cases[] = {
        {true, false, false, 102, "ADIRU 2+3"}, {false, false, false, 103, "ADIRU 1+2+3"},
        {true, true, false, 100, "ADIRU 3"},    {false, true, true, 100, "ADIRU 1"},
        {false, false, true, 102, "ADIRU 1+2"},
    };
    // The cases run on one list, so each must replace the entry of the case before. The key tells
    // how many units failed: 100 for one, 102 for two, 103 for three, while the text names them,
    // as "ADIRU 2+3" when only the first works.
    for (const Case& c : cases) {
        m_inop->SetInopUnits(c.s1, c.s2, c.s3, "ADIRU", 100);
        m_inop->CountEntries();
        EXPECT_EQ(List().entryCount, 1) << c.text;
        EXPECT_EQ(TextOf(c.key), c.text);
    }
    m_inop->SetInopUnits(true, true, true, "ADIRU", 100);
    EXPECT_TRUE(m_inop->IsEmpty());
    // Another unit failing in place of the first keeps the entry's place but
    // names the unit that failed now.
    m_inop->AddInopEntry("OTHER", 5);
    m_inop->SetInopUnits(true, false, true, "FCDC", 300);
    m_inop->SetInopUnits(false, true, true, "FCDC", 300);
    EXPECT_EQ(TextOf(300), "FCDC 1");
    EXPECT_EQ(List().entries[1].key, 300);
    // Both units failed, so the key is 200 + 2. The cut at 15 characters leaves no room for the
    // unit numbers.
    m_inop->SetInopPair(false, false, "A VERY LONG SYSTEM NAME", 200);
    EXPECT_EQ(TextOf(202), "A VERY LONG SYS");
    m_inop->SetInopPair(true, false, nullptr, 400);
    EXPECT_EQ(TextOf(400), " 2");
}

TEST_F(InopSystemTest, PagesShowTheUsedEntriesOfTheirOwnPlaces)
{
    for (int k = 1; k <= 20; ++k)
        m_inop->AddInopEntry(("S" + std::to_string(k)).c_str(), k);
    m_inop->RemoveInopEntry(3);
    uint8_t out[16 * 24];
    // A page covers 16 places of the list and a record takes 24 bytes. Page 0 has 15 used places
    // after the removal, and they are packed without a gap, so key 4 comes third.
    EXPECT_EQ(m_inop->GetInopPage(0, out, sizeof out), 15);
    EXPECT_EQ(m_inop->GetEntryCount(), 19);
    EXPECT_EQ(m_inop->GetPageCount(), 1);
    EXPECT_EQ(m_inop->GetPageType(), 0);
    int32_t key;
    std::memcpy(&key, out + 2 * 24 + 4, 4);
    EXPECT_EQ(key, 4); // entry 2 was removed
    EXPECT_STREQ(reinterpret_cast<char*>(out + 2 * 24 + 8), "S4");
    EXPECT_EQ(out[0], 0);
    // Page 1 starts at place 16, where key 17 stands; the removal on page 0 does not pull it
    // forward.
    EXPECT_EQ(m_inop->GetInopPage(1, out, sizeof out), 4);
    std::memcpy(&key, out + 4, 4);
    EXPECT_EQ(key, 17);

    // A small buffer gets only whole records that fit.
    uint8_t small[50];
    std::memset(small, 0xEE, sizeof small);
    // One 24-byte record fits into 40 bytes. The 16 bytes left are zeroed, byte 40 is not touched,
    // and the result is still the 4 used entries of the page, not the records copied.
    EXPECT_EQ(m_inop->GetInopPage(1, small, 40), 4);
    std::memcpy(&key, small + 4, 4);
    EXPECT_EQ(key, 17);
    for (int i = 24; i < 40; ++i)
        EXPECT_EQ(small[i], 0) << i;
    EXPECT_EQ(small[40], 0xEE);

    // 48 places make pages 0 to 2, so 3 is the first page outside; the buffer is then zeroed in
    // full and the page type becomes 3.
    for (int page : {3, 7, -1}) {
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(m_inop->GetInopPage(page, out, sizeof out), 0);
        EXPECT_EQ(m_inop->GetPageType(), 3);
        for (uint8_t b : out)
            ASSERT_EQ(b, 0);
    }
    // A null buffer gets no copy but still yields the count.
    EXPECT_EQ(m_inop->GetInopPage(0, nullptr, 100), 15);
}

TEST_F(InopSystemTest, SideTables)
{
    uint8_t rec[20], back[20];
    for (int i = 0; i < 20; ++i)
        rec[i] = static_cast<uint8_t>(i + 1);
    m_inop->SetPageRecord(32, rec);
    m_inop->SetStatusEntry(34, rec); // ignored
    m_inop->SetStatusEntry(-1, rec); // ignored
    InopSystem other(m_block.get());
    other.GetPageRecord(32, back);
    EXPECT_EQ(std::memcmp(rec, back, 20), 0);
    rec[0] = 99;
    // Index 33 is the last one taken, and the status entry is read back through GetPageRecord:
    // both setters write the same table.
    m_inop->SetStatusEntry(33, rec);
    other.GetPageRecord(33, back);
    EXPECT_EQ(back[0], 99);

    m_inop->RaiseWarningLevels(2, 3, 4);
    m_inop->AddInopEntry("X", 1);
    m_inop->CountEntries();
    uint8_t header[24];
    std::memset(header, 0xEE, sizeof header);
    // The header holds six 32-bit values: the three levels come first and the entry count is the
    // fifth.
    m_inop->GetWarningHeader(header);
    int32_t ints[6];
    std::memcpy(ints, header, 24);
    EXPECT_EQ(ints[0], 2);
    EXPECT_EQ(ints[1], 3);
    EXPECT_EQ(ints[2], 4);
    EXPECT_EQ(ints[4], 1);
    EXPECT_EQ(ints[5], 0);

    uint8_t s[8];
    std::memset(s, 0xEE, sizeof s);
    // Nine bytes are asked for but five are written, so s[5] keeps its fill.
    m_inop->GetShortRecord(0, s, 9);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s[i], 0);
    EXPECT_EQ(s[5], 0xEE);
    m_inop->GetShortRecord(21, s, 5);

    uint8_t cur[24];
    std::memset(cur, 0xEE, sizeof cur);
    m_inop->GetCurrentEntry(cur);
    for (uint8_t b : cur)
        EXPECT_EQ(b, 0);

    std::memset(SimBlockRaw::At(*m_block, StatusMemos.offset), 0x11, 400);
    uint8_t memo[500];
    std::memset(memo, 0, sizeof memo);
    // The memo area ends after 400 bytes, so a request for 500 must stop there.
    m_inop->GetMemoArea(memo, 500);
    EXPECT_EQ(memo[399], 0x11);
    EXPECT_EQ(memo[400], 0);
}
