/*
 * Feeds vertical speed records to the A320 and A330 scales and checks the recorded needle,
 * readout, labels, flags and advisory zones. A test places the scale, builds a record in feet per
 * minute that is converted to the field's metres per second, and draws it between starting and
 * stopping the recording. The helpers then sort the records by colour and position, since a record
 * does not say which part of the scale it belongs to. White is therefore significant: it marks
 * scale labels and the needle during an advisory, and the needle and readout filters leave it out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/pfd/VerticalSpeed.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/PictureCanvasFixture.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;
using namespace CanvasColour;

class VerticalSpeedTest : public PictureCanvasTest<800, 800> {
protected:
    // The height can be overridden so that a test can place a scale with no vertical extent; the
    // other tests rely on the default.
    void Place(A320Vs& vs, double height = 56.25)
    {
        DisplayBoxRecord b;
        b.width = 5.625;
        b.height = height;
        b.left = 40;
        b.top = 20;
        b.scale = 1.0;
        b.canvas = &m_canvas;
        vs.InitialiseBox(b);
    }
    static PfdOutputRecord Record(double feetPerMinute, int status = 0)
    {
        PfdOutputRecord r{};
        r.verticalSpeed = static_cast<float>(feetPerMinute / kFeetPerMinutePerMetrePerSecond);
        r.verticalSpeedStatus = status;
        return r;
    }
    // Holds just one frame's drawing. State kept inside the scale survives from one call to the
    // next, which the needle colour test depends on.
    void Draw(A320Vs& vs, const PfdOutputRecord& r)
    {
        m_dc.StartRecording();
        vs.Draw(r);
        m_dc.StopRecording();
    }
    // The needle: the one line starting at the needle's inner x.
    std::vector<DrawRecord> Needles(const A320Vs& vs) const
    {
        std::vector<DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Line && r.points.size() == 2 && r.points[0].x == vs.GetNeedleInnerEnd().x &&
                r.penColour != White)
                out.push_back(r);
        return out;
    }
    // Texts other than the white scale labels.
    std::vector<DrawRecord> Readouts() const
    {
        std::vector<DrawRecord> out;
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::Text && r.textColour != White)
                out.push_back(r);
        return out;
    }
    // The rectangle must match on all four edges; a fill that merely covers the area does not
    // count.
    bool HasFill(const RECT& rect, COLORREF colour) const
    {
        for (const auto& r : m_dc.Records())
            if (r.kind == DrawKind::FillRect && r.brushColour == colour && r.rect.left == rect.left &&
                r.rect.top == rect.top && r.rect.right == rect.right && r.rect.bottom == rect.bottom)
                return true;
        return false;
    }
};

// Expected top of the readout. AboveNeedle is one text height above the needle's inner end and
// AtNeedle is level with it; UpperEnd is 30 pixels above the box and LowerEnd 20 below it, used
// when the needle is near the end of the scale.
enum class Where { None, AboveNeedle, AtNeedle, UpperEnd, LowerEnd };

TEST_F(VerticalSpeedTest, NeedleAndReadoutByVerticalSpeed)
{
    // The digits are hundreds of feet per minute, without a sign. 1449 must read 15 and not 14, so
    // the value is not simply rounded to the nearest hundred. The scale is piecewise: 1449 lies at
    // 0.35 + 0.13 * 449 / 500, about 0.467 of the half scale, and 7000 stops at 0.95.
    struct Case {
        bool a320;
        double fpm;
        double percent; // of the half scale, signed
        const char* digits;
        Where where;
    } cases[] = {
        {true, 0, 0, nullptr, Where::None},
        {true, 150, 0.24 * 150 / 500, nullptr, Where::None},
        {true, 250, 0.12, "03", Where::AboveNeedle},
        {true, -1000, -0.35, "10", Where::AtNeedle},
        {true, 1449, 0.35 + 0.13 * 449 / 500, "15", Where::AboveNeedle},
        {true, 7000, 0.95, "70", Where::UpperEnd},
        {true, -6500, -0.95, "65", Where::LowerEnd},
        {false, 2500, 0.95, "25", Where::AboveNeedle},
        {false, -4000, -1.0, "40", Where::LowerEnd},
    };
    for (const Case& c : cases) {
        A320Vs a320;
        A330Vs wide;
        // Binds to the chosen object itself, so an A330Vs is neither copied nor sliced when it is
        // used through the A320Vs reference.
        A320Vs& vs = c.a320 ? a320 : wide;
        Place(vs);
        const RECT box = vs.GetStoredRect();
        const int half = (box.bottom - box.top) / 2;
        const int yc = box.top + half;
        Draw(vs, Record(c.fpm));
        // Screen y grows downwards, so a climb is subtracted. With half = 225, -1000 ft/min gives
        // -78.75, cut to -78, and y = yc + 78. The check below allows one pixel for rounding.
        const int y = yc - static_cast<int>(half * c.percent);
        ASSERT_EQ(Needles(vs).size(), 1u) << c.fpm;
        const DrawRecord needle = Needles(vs)[0];
        EXPECT_NEAR(needle.points[0].y, y, 1) << c.fpm;
        // The outer end lies at half the inner end's distance from the centre line, so the needle
        // flattens towards the centre.
        EXPECT_EQ(needle.points[1].y, yc + (needle.points[0].y - yc) / 2) << c.fpm;
        EXPECT_EQ(needle.penColour, Green) << c.fpm;
        const auto texts = Readouts();
        // Rows without digits must leave the loop body here, because a null pointer cannot be
        // compared with a string.
        if (c.digits == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.fpm;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.fpm;
        EXPECT_EQ(texts[0].text, c.digits) << c.fpm;
        EXPECT_EQ(texts[0].textColour, Green) << c.fpm;
        const int h = m_canvas.GetTextHeight(BaseDisplay::FontSmall, "99");
        const POINT at = texts[0].points[0];
        switch (c.where) {
        case Where::AboveNeedle: EXPECT_EQ(at.y, needle.points[0].y - h) << c.fpm; break;
        case Where::AtNeedle: EXPECT_EQ(at.y, needle.points[0].y) << c.fpm; break;
        case Where::UpperEnd: EXPECT_EQ(at.y, box.top - 30) << c.fpm; break;
        case Where::LowerEnd: EXPECT_EQ(at.y, box.bottom + 20) << c.fpm; break;
        case Where::None: break;
        }
    }
}

TEST_F(VerticalSpeedTest, A320LabelsOnlyOnTheLabelledMarks)
{
    A320Vs vs;
    Place(vs);
    Draw(vs, Record(0));
    std::vector<std::string> labels;
    for (const auto& r : m_dc.Records())
        if (r.kind == DrawKind::Text && r.textColour == White)
            labels.push_back(r.text);
    // The labels come in drawing order, and the middle mark still records a text of one space. The
    // A330 scale below must record no text of any kind.
    EXPECT_EQ(labels, (std::vector<std::string>{"6", "2", "1", " ", "1", "2", "6"}));

    A330Vs wide;
    Place(wide);
    Draw(wide, Record(0));
    for (const auto& r : m_dc.Records())
        EXPECT_NE(r.kind, DrawKind::Text);
}

TEST_F(VerticalSpeedTest, StatusColoursBoxAndFlag)
{
    struct Case {
        int status;
        COLORREF digits;
        bool box;
    } cases[] = {
        {0, Green, false}, {6, Green, true}, {4, Amber, false}, {5, Amber, true}, {3, Red, false},
    };
    for (const Case& c : cases) {
        // A new scale for each row, so the needle colour kept from the previous status cannot leak
        // into this one.
        A320Vs vs;
        Place(vs);
        Draw(vs, Record(1000, c.status));
        ASSERT_EQ(Readouts().size(), 1u) << c.status;
        EXPECT_EQ(Readouts()[0].textColour, c.digits) << c.status;
        bool amberBox = false;
        // Amber lines starting at the needle's inner x are left out, so only the box around the
        // digits can set this.
        for (const auto& r : m_dc.Records())
            amberBox |= r.kind == DrawKind::Line && r.penColour == Amber && r.points[0].x != vs.GetNeedleInnerEnd().x;
        EXPECT_EQ(amberBox, c.box) << c.status;
        // The needle follows the readout's colour one frame later.
        ASSERT_EQ(Needles(vs).size(), 1u);
        EXPECT_EQ(Needles(vs)[0].penColour, Green) << c.status;
        Draw(vs, Record(1000, c.status));
        // Only amber is passed on to the needle: with status 3 the digits are red and the needle
        // stays green.
        EXPECT_EQ(Needles(vs)[0].penColour, c.digits == Amber ? Amber : Green) << c.status;
    }
}

TEST_F(VerticalSpeedTest, FailedSourceShowsOnlyTheFlag)
{
    A320Vs vs;
    Place(vs);
    // Status 1 removes the needle and digits although the record still carries 2000 ft/min.
    Draw(vs, Record(2000, 1));
    EXPECT_TRUE(Needles(vs).empty());
    const auto texts = Readouts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "V/S");
    EXPECT_EQ(texts[0].textColour, Red);
    EXPECT_TRUE(HasFill(vs.GetStoredRect(), Grey));
}

TEST_F(VerticalSpeedTest, ResolutionAdvisoryZones)
{
    struct Case {
        bool climbDirection;
        double target, fpm;
        COLORREF above, below, digits;
    } cases[] = {
        {true, 1500, 500, Green, Red, Red},    // climb asked, climbing too slowly
        {true, 1500, 2500, Green, Red, Green}, // climbing faster than asked
        {false, -1000, 500, Red, Green, Red},  // descent asked, still climbing
    };
    for (const Case& c : cases) {
        A320Vs vs;
        Place(vs);
        PfdOutputRecord r = Record(c.fpm);
        r.tcasResolutionAdvisory = 1;
        r.tcasAdvisoryDirection = c.climbDirection ? 1 : 0;
        r.tcasTargetVerticalSpeed = static_cast<float>(c.target / kFeetPerMinutePerMetrePerSecond);
        Draw(vs, r);
        const RECT box = vs.GetStoredRect();
        const int w = box.right - box.left;
        const int yc = box.top + (box.bottom - box.top) / 2;
        // Halved like the needle's outer end, so the border between the zones lies where a needle
        // at the target speed would end.
        const int yz = yc + (vs.PositionOf(c.target) - yc) / 2;
        // The zones start an eighth of the width inside the right edge and run past it. For w =
        // 45, xs is right - 5 and the far side right + 17; the needle's outer end is also at right
        // - 5.
        const int xs = box.right - (w / 2) / 4;
        EXPECT_TRUE(HasFill(RECT{xs, box.top, xs + w / 2, yz}, c.above)) << c.target;
        EXPECT_TRUE(HasFill(RECT{xs, yz, xs + w / 2, box.bottom}, c.below)) << c.target;
        ASSERT_EQ(Needles(vs).size(), 0u); // white while the advisory is on
        bool whiteNeedle = false;
        for (const auto& d : m_dc.Records())
            whiteNeedle |= d.kind == DrawKind::Line && d.penColour == White &&
                           d.points[0].x == vs.GetNeedleInnerEnd().x && d.points[1].x == box.right - w / 8;
        EXPECT_TRUE(whiteNeedle) << c.target;
        ASSERT_EQ(Readouts().size(), 1u);
        EXPECT_EQ(Readouts()[0].textColour, c.digits) << c.target;
    }
}

TEST_F(VerticalSpeedTest, TcasLettersWithTheAdvisoryLight)
{
    A320Vs vs;
    Place(vs);
    PfdOutputRecord r = Record(0);
    r.tcasAdvisoryLight = 1;
    Draw(vs, r);
    std::string letters;
    // Joined in drawing order, so the check holds whether the word is drawn whole or letter by
    // letter. At zero speed no digits are mixed in.
    for (const auto& d : Readouts())
        letters += d.text;
    EXPECT_EQ(letters, "TCAS");
}

TEST_F(VerticalSpeedTest, ZeroHeightBoxDrawsNothing)
{
    A320Vs vs;
    Place(vs, 0.0);
    Draw(vs, Record(1000));
    EXPECT_TRUE(m_dc.Records().empty());
}

} // namespace
