/*
 * Checks that init messages and errors land in fixed records of a simulation block. The block
 * starts filled with a marker byte; a test writes through a ZelkP0001_02_InitMessage built on the
 * block and a slot number, then reads back through the typed records or the raw bytes. Slots 1 to
 * 40 take text, while another slot or a null block must leave the memory as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "foundation/InitMessage.h"
#include "foundation/SimBlockRaw.h"

namespace {

class InitMessageTest : public ::testing::Test {
protected:
    // With 0xAB instead of zeros, a missing terminator or missing padding cannot pass by luck.
    void SetUp() override { std::memset(SimBlockRaw::Bytes(*m_block), 0xAB, SimBlock::kSize); }
    std::unique_ptr<SimBlock> m_block = std::make_unique<SimBlock>();
};

} // namespace

TEST_F(InitMessageTest, SlotTextsAreCutPaddedAndStayInsideTheSlot)
{
    std::vector<uint8_t> before(SimBlockRaw::Bytes(*m_block), SimBlockRaw::Bytes(*m_block) + SimBlock::kSize);
    ZelkP0001_02_InitMessage m(m_block.get(), 40);
    std::string name30(30, 'n');
    std::string version23(23, 'v');
    m.SetInitMessage(name30.c_str(), version23.c_str(), "Statically stable model");
    const InitMessageSlot& s = m_block->Record(ModelTable[40]);
    EXPECT_EQ(std::string(s.name), std::string(27, 'n'));
    EXPECT_EQ(std::string(s.version), version23);
    EXPECT_EQ(std::string(s.description), "Statically stable model");
    // Slot 40 covers bytes 30007 to 30082; a change on either side means a text ran over.
    for (uint32_t i = 0; i < SimBlock::kSize; ++i)
        if (i < 30007 || i >= 30007 + 76) {
            ASSERT_EQ(SimBlockRaw::Bytes(*m_block)[i], before[i]) << i;
        }

    // The shorter name must also wipe the n's left from the first call.
    m.SetInitMessage("A320_Aero", "Version 1.0", "x");
    EXPECT_STREQ(s.name, "A320_Aero");
    for (size_t i = strlen("A320_Aero"); i < sizeof s.name; ++i)
        EXPECT_EQ(s.name[i], 0) << i;
}

TEST_F(InitMessageTest, ErrorsCountAndKeepTheLast)
{
    // The count is expected to reach 2 from the block's own content, so the 0xAB fill must go
    // first.
    m_block->Clear();
    ZelkP0001_02_InitMessage m(m_block.get(), 1);
    m.SetInitError("Aero::Load", "first");
    std::string longText(600, 't');
    m.SetInitError("Aero::Check", longText.c_str());
    const InitErrorRecord& r = m_block->Record(InitErrorRecords[1]);
    EXPECT_EQ(r.count, 2);
    EXPECT_STREQ(r.source, "Aero::Check");
    // 600 characters are cut to 511 plus the terminator.
    EXPECT_EQ(std::string(r.text), std::string(511, 't'));
    EXPECT_EQ(r.newError, 1);
    EXPECT_EQ(m_block->Get(SimField<int32_t>{76672 + 624 + 612}), 2);
}

TEST_F(InitMessageTest, SlotsOutsideOneToFortyWriteNothing)
{
    std::vector<uint8_t> before(SimBlockRaw::Bytes(*m_block), SimBlockRaw::Bytes(*m_block) + SimBlock::kSize);
    for (int slot : {0, 41, -3}) {
        ZelkP0001_02_InitMessage m(m_block.get(), slot);
        EXPECT_FALSE(m.IsEnabled());
        m.SetInitMessage("a", "b", "c");
        m.SetInitError("s", "t");
    }
    ZelkP0001_02_InitMessage none(nullptr, 3);
    none.SetInitMessage(nullptr, nullptr, nullptr);
    EXPECT_EQ(std::memcmp(before.data(), SimBlockRaw::Bytes(*m_block), SimBlock::kSize), 0);
}
