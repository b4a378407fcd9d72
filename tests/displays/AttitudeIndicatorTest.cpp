#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/SimFields.h"
#include "displays/pfd/AttitudeIndicator.h"
#include "platform/Gdi.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;
using namespace CanvasColour;

constexpr double kDegrees = std::numbers::pi / 180.0;

class AttitudeIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture = plat::Picture(800, 800, Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        DisplayBoxRecord b;
        b.width = 56.25;
        b.height = 56.25;
        b.left = 17.75;
        b.top = 20.5;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        m_adi.InitialiseBox(b);
    }
    static PfdOutputRecord Level()
    {
        PfdOutputRecord r{};
        r.fdPitchBar = 90;
        return r;
    }
    void Draw(const PfdOutputRecord& r)
    {
        m_dc.StartRecording();
        m_adi.Draw(r);
        m_dc.StopRecording();
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text)
                out.push_back(r.text);
        return out;
    }
    int Count(DrawKind kind, COLORREF pen) const
    {
        int n = 0;
        for (const auto& r : m_dc.Records())
            n += r.kind == kind && r.penColour == pen;
        return n;
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
    Adi m_adi;
};

TEST_F(AttitudeIndicatorTest, UnusableAttitudeShowsOnlyTheFlag)
{
    struct Case {
        int status;
        float pitch;
        float fdPitchBar;
        std::vector<std::string> texts; // empty: the full instrument
    } cases[] = {
        {6, 2.0f, 90, {"ATT"}},        {0, 39.0f, 90, {"ATT"}},      {0, -39.0f, 90, {"ATT"}},
        {0, 45.0f, 99, {"ATT", "FD"}}, {4, 5.0f, 90, {"CHECK ATT"}},
    };
    for (const Case& c : cases) {
        PfdOutputRecord r = Level();
        r.pitchStatus = c.status;
        r.pitch = c.pitch;
        r.fdPitchBar = c.fdPitchBar;
        Draw(r);
        std::vector<std::string> texts;
        for (const auto& t : Texts())
            if (t == "ATT" || t == "FD" || t == "CHECK ATT")
                texts.push_back(t);
        EXPECT_EQ(texts, c.texts) << c.pitch;
        const bool sphere = Count(DrawKind::Chord, Black) > 0;
        EXPECT_EQ(sphere, c.texts.size() == 1 && c.texts[0] == "CHECK ATT") << c.pitch;
    }
    // Just inside the limit the whole instrument is drawn.
    PfdOutputRecord r = Level();
    r.pitch = 38.9f;
    Draw(r);
    EXPECT_GT(Count(DrawKind::Chord, Black), 0);
}

TEST_F(AttitudeIndicatorTest, HorizonSitsAtTwiceThePitchOnTheSphere)
{
    const int w = m_adi.GetWidthPixels();
    const int cy = m_adi.GetCentre().y;
    struct Case {
        float pitch;
    } cases[] = {{0.0f}, {10.0f}, {-5.0f}, {15.0f}};
    for (const Case& c : cases) {
        PfdOutputRecord r = Level();
        r.pitch = c.pitch;
        Draw(r);
        const int expected = cy + static_cast<int>((w / 2) * std::sin(2.0 * c.pitch * kDegrees));
        EXPECT_EQ(m_adi.GetSphere()->GetHorizonY(), expected) << c.pitch;
    }
}

TEST_F(AttitudeIndicatorTest, PitchLabelsFollowTheScale)
{
    PfdOutputRecord r = Level();
    r.pitch = 15.0f;
    Draw(r);
    int tens = 0, twenties = 0;
    for (const auto& t : Texts()) {
        tens += t == " 10";
        twenties += t == " 20";
    }
    EXPECT_EQ(tens, 2); // both sides of the 20-degree sphere line
    EXPECT_EQ(twenties, 2);
}

TEST_F(AttitudeIndicatorTest, BankLimitMarksByProtections)
{
    for (int status : {0, 3}) {
        PfdOutputRecord r = Level();
        r.rollStatus = status;
        Draw(r);
        EXPECT_EQ(Count(DrawKind::Line, Green), status == 0 ? 4 : 0) << status;
        EXPECT_EQ(Count(DrawKind::Line, Amber), status == 0 ? 0 : 4) << status;
    }
}

TEST(AttitudeSphereTest, PitchWindowAndGroundOffset)
{
    struct Window {
        double theta;
        int top;
    } windows[] = {{0, 45}, {30, 75}, {0.1, 50}, {-10, 35}, {-25, 30}, {-40, 10}, {61, 110}};
    for (const Window& w : windows)
        EXPECT_EQ(ADIBall::PitchWindowTop(w.theta), w.top) << w.theta;

    plat::Picture picture(400, 400, CanvasColour::Black);
    CDC dc;
    dc.CreatePictureDC(picture);
    AdiBallInitRecord init;
    init.size = 300;
    init.centreX = init.centreY = 200;
    init.lengths[0] = 300;
    init.lengths[6] = 170;
    init.lengths[7] = 250;
    ADIBall ball(init);
    struct Height {
        double feet;
        bool valid;
        double g;
        bool lowerCap;
    } heights[] = {
        {100, true, -22.5, true},
        {30, true, -13.5, false},
        {0.5, true, 0.0, false},
        {5000, false, -22.5, true},
    };
    for (const Height& h : heights) {
        AdiBallFrameRecord f;
        f.dc = &dc;
        f.radioHeight = h.feet * 0.3048;
        f.radioHeightValid = h.valid ? 1 : 0;
        ball.Draw(f);
        EXPECT_NEAR(ball.GetGroundOffset(), h.g, 1e-9) << h.feet;
        EXPECT_EQ(ball.IsLowerCapOn(), h.lowerCap) << h.feet;
    }
}

} // namespace
