/*
 * Checks how NdRouteState builds its waypoint list from an area that holds one record at a time.
 * Each frame the trickle writes the area and ReadFrame then takes in what it holds, so a route
 * needs many frames to arrive. The change counter decides when a new list may replace the old one,
 * and readers must see one complete route or the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/displays/nd/NdFixtures.h"

namespace {

using ndtest::Trickle;
using ndtest::Waypoint;

// Route("A", 4) gives A0 to A3 with ids 100 to 103 in slots 0 to 3. Routes with different tags
// share ids and slots, so only the names tell them apart.
std::vector<NdWaypointRecord> Route(const char* tag, int n)
{
    std::vector<NdWaypointRecord> out;
    for (int i = 0; i < n; ++i) {
        std::string name = std::string(tag) + std::to_string(i);
        out.push_back(Waypoint(static_cast<uint16_t>(100 + i), static_cast<uint16_t>(i), name.c_str(),
                               51.0F + 0.1F * static_cast<float>(i), -0.5F));
    }
    return out;
}

class NdRouteTest : public ::testing::Test {
protected:
    // Names of the listed entries, in order.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < m_route->GetCount(); ++i)
            out.emplace_back(m_route->Entry(i)->Name);
        return out;
    }
    void Frames(int n)
    {
        // Write first, then read: the other way round the list would lag one frame behind.
        for (int i = 0; i < n; ++i) {
            m_trickle.Frame();
            m_route->ReadFrame(m_area);
        }
    }
    static std::vector<std::string> Names(const std::vector<NdWaypointRecord>& route)
    {
        std::vector<std::string> out;
        for (const auto& r : route)
            out.emplace_back(r.Name);
        return out;
    }

    NdFmsData m_area{};
    Trickle m_trickle{&m_area};
    std::unique_ptr<NdRouteState> m_route = std::make_unique<NdRouteState>();
};

TEST_F(NdRouteTest, UnchangedCounterKeepsTheListWhileNewerRecordsArrive)
{
    const auto first = Route("A", 4);
    m_trickle.SetRoute(first);
    Frames(2 * m_trickle.FramesPerCycle());
    ASSERT_EQ(Listed(), Names(first));
    // Records of another route without a counter move (a writer between cycles).
    for (const auto& r : Route("B", 4)) {
        // These records land in the same slots 0 to 3, so only the unmoved counter keeps them out
        // of the list.
        m_area.Record = r;
        m_route->ReadFrame(m_area);
    }
    EXPECT_EQ(Listed(), Names(first));
}

TEST_F(NdRouteTest, AfterAnEditTheCompleteNewRouteAppearsWithinTwoCyclesAndNeverMixed)
{
    const auto first = Route("A", 6);
    m_trickle.SetRoute(first);
    Frames(2 * m_trickle.FramesPerCycle());
    ASSERT_EQ(Listed(), Names(first));

    const auto edited = Route("B", 7);
    m_trickle.SetRoute(edited);
    // Taken after SetRoute, so the limit belongs to the seven new waypoints. Every frame is
    // checked on the way, and an empty list in between would fail too.
    const int limit = 2 * m_trickle.FramesPerCycle();
    bool shown = false;
    for (int f = 0; f < limit && !shown; ++f) {
        Frames(1);
        const auto listed = Listed();
        shown = listed == Names(edited);
        EXPECT_TRUE(shown || listed == Names(first)) << "frame " << f << ": a mixed list";
    }
    EXPECT_TRUE(shown);
}

TEST_F(NdRouteTest, SlotsBeyondTheListAreDroppedAndTheCountIsClamped)
{
    NdFmsData area{};
    area.ChangeCounter = 1;
    area.WaypointCount = 400; // both plans together may pass the list's size
    // Id equals slot here, so a lookup by id shows whether a slot was kept. Slots 250 to 259 lie
    // past the last entry.
    for (int slot = 0; slot < 260; ++slot) {
        area.Record = Waypoint(static_cast<uint16_t>(slot), static_cast<uint16_t>(slot), "W", 50.0F, 1.0F);
        m_route->ReadFrame(area);
    }
    EXPECT_EQ(m_route->GetCount(), NdRouteState::kMaxEntries);
    EXPECT_EQ(m_route->Entry(249)->Id, 249);
    EXPECT_EQ(m_route->Entry(250), nullptr);
    NdWaypointRecord out;
    EXPECT_FALSE(m_route->FindWaypointById(255, &out)) << "slot 255 was dropped";
}

TEST_F(NdRouteTest, LookUpsStayWithinTheListedEntries)
{
    m_trickle.SetRoute(Route("C", 3));
    Frames(2 * m_trickle.FramesPerCycle());
    NdWaypointRecord out;
    EXPECT_TRUE(m_route->GetEntry(2, &out));
    EXPECT_FALSE(m_route->GetEntry(3, &out));
    EXPECT_FALSE(m_route->GetEntry(-1, &out));
    EXPECT_TRUE(m_route->FindWaypointById(101, &out));
    EXPECT_STREQ(out.Name, "C1");
    EXPECT_FALSE(m_route->FindWaypointById(103, &out));
    EXPECT_FALSE(m_route->FindWaypointById(-1, &out));
}

TEST_F(NdRouteTest, AnEmptyRouteAfterAChangeEmptiesTheList)
{
    m_trickle.SetRoute(Route("A", 3));
    Frames(2 * m_trickle.FramesPerCycle());
    m_trickle.SetRoute({});
    // Without waypoints there is no cycle to wait for, so a fixed four frames must do.
    Frames(4);
    EXPECT_EQ(m_route->GetCount(), 0);
}

} // namespace
